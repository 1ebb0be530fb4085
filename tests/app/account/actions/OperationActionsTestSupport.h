#pragma once
// An account in memory with the action handler, scripted record dialogs
// and helpers to store and read operations and split lines, for the tests
// of the actions on operations.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/account/actions/ORVCompteAction.h"
#include "framework/core/CPAction.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

inline Operation MakeOperation(const char* libelle, double montant, double montantTva = 0, OpStatus status = kOpEngagee)
{
    Operation op;
    SetPascal(op.libelle, libelle);
    op.montant = montant;
    op.montantTva = montantTva;
    op.status = status;
    op.date = CPGetDate(10, 3, 2025);
    return op;
}

// What the scripted operation editor answers.
using OperationAnswer = ORVRecordingRecordDialogs::OperationAnswer;

inline SousOperation MakeLine(const char* libelle, double montant, double montantTva = 0)
{
    SousOperation line;
    SetPascal(line.libelle, libelle);
    line.montant = montant;
    line.montantTva = montantTva;
    return line;
}

// What a test compares of a split line.
struct LineValues {
    std::string libelle;
    double montant;
    double montantTva;
    // Amounts agree to a billionth: they are sums and differences of
    // rounded values.
    bool operator==(const LineValues& other) const
    {
        return libelle == other.libelle && std::fabs(montant - other.montant) < 1e-9 &&
               std::fabs(montantTva - other.montantTva) < 1e-9;
    }
};
inline std::ostream& operator<<(std::ostream& out, const LineValues& line)
{
    return out << '{' << line.libelle << ", " << line.montant << ", " << line.montantTva << '}';
}

class OperationActionsFixture : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        group->SetDecimals(2);
        compte = MakeCompte("Courant.cpt");
        compte->AddListener(&messages, true);
    }

    unsigned int Store(Operation op, const std::vector<SousOperation>& lines = {})
    {
        unsigned int position = 0;
        compte->AddOperation(op, &position, false);
        for (SousOperation line : lines) {
            unsigned int at = 0;
            compte->AddSousOperation(position, line, &at);
        }
        return position;
    }
    Operation Stored(unsigned int position)
    {
        Operation op;
        EXPECT_TRUE(compte->GetOperation(position, &op)) << position;
        return op;
    }
    bool Exists(unsigned int position)
    {
        Operation op;
        return compte->GetOperation(position, &op);
    }
    // The live split lines of the operation at `position`, in stored order;
    // each carries the operation's number (checked).
    std::vector<LineValues> Lines(unsigned int position)
    {
        Operation op;
        std::vector<LineValues> values;
        if (!compte->GetOperation(position, &op))
            return values;
        SousOperation line;
        unsigned int at = 0;
        for (bool more = compte->GetFirstSousOperation(op, &line, &at); more;
             more = compte->GetNextSousOperation(op, &line, &at)) {
            EXPECT_EQ(line.operation, static_cast<unsigned short>(op.header.dataID));
            values.push_back({Bytes(line.libelle), line.montant, line.montantTva});
        }
        return values;
    }
    std::vector<unsigned int> LinePositions(unsigned int position)
    {
        Operation op = Stored(position);
        std::vector<unsigned int> positions;
        SousOperation line;
        unsigned int at = 0;
        for (bool more = compte->GetFirstSousOperation(op, &line, &at); more;
             more = compte->GetNextSousOperation(op, &line, &at))
            positions.push_back(at);
        return positions;
    }
    // The live operations' labels, in stored order.
    std::vector<std::string> Labels()
    {
        std::vector<std::string> labels;
        Operation op;
        unsigned int at = 0;
        for (bool more = compte->GetFirstOperation(&op, &at); more; more = compte->GetNextOperation(&op, &at))
            labels.push_back(Bytes(op.libelle));
        return labels;
    }
    // The position of the live operation with that label; 0 when none.
    unsigned int Find(const std::string& libelle)
    {
        Operation op;
        unsigned int at = 0;
        for (bool more = compte->GetFirstOperation(&op, &at); more; more = compte->GetNextOperation(&op, &at))
            if (Bytes(op.libelle) == libelle)
                return at;
        return 0;
    }
    // The messages of the standard dialogs shown, in order.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            texts.push_back(shown.message);
        return texts;
    }
    static std::string Text(short list, short index, const char* name = nullptr)
    {
        PStr text;
        CPStrGet(list, index, text);
        if (name)
            CPStrInsertVar(text, 1, PStr(name));
        return text.Text();
    }
    bool Post(std::unique_ptr<CPAction> action) { return handler.PostToDoAction(std::move(action)); }

    std::unique_ptr<MemoryCompte> compte;
    CompteMessages messages;
    ORVRecordingRecordDialogs recordDialogs;
    ORVRecordingRecordDialogs::Scope recordDialogsScope{recordDialogs};
    CPActionHandler handler{nullptr};  // deleted before the account
};
