#pragma once
// The reconciliation module started over an account, with its two lists
// (downloaded lines and operations), the scripted dialogs and record
// dialogs, and the beeps counted: what its commands and actions work on.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "system/SystemFeedback.h"
#include "tests/app/account/reconciliation/ReconciliationTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/ui/FeedbackTestSupport.h"

// The module's command ids.
enum : unsigned long {
    kDelete = 15,
    kAdd = 3400,
    kDater = 3401,
    kRemember = 3403,
    kPointer = 3402,
    kFindNext = 3405,
    kEdit = 3406,
    kAddDirect = 3407,
    kLoadData = 3410,
    kSwitchEncours = 3411,
    kSwitchDebitDiffere = 3412,
    kLibellesBancaires = 3413,
    kInternetPrefs = 3414,
    kShowEnclosure = 3415,
    kOpenEnclosure = 3416,
    kOpenNote = 3417,
    kColors = 3419,
    kShowInList = 3420,
    kInitLastDate = 3421,
    kForget = 3422,
    kLastDateBack = 3423,
    kAdded = 3425,
    kFrais = 3426,
    kAcompte = 3427,
    kErreur = 3428,
};

// The account, noting what it is asked to show of its records: note
// windows and enclosures by operation and split line (0 for the
// operation's own), and operations shown in the register. An enclosure is
// found when `enclosures` holds its file.
class NotingCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    using Record = std::pair<unsigned int, unsigned int>;

    void EditNote(unsigned int op) override { notes.push_back({op, 0}); }
    void EditNote(unsigned int op, unsigned int line) override { notes.push_back({op, line}); }
    bool GetEnclosure(unsigned int op, CPFileSpec* out, bool ask, unsigned char* prompt, unsigned int* types,
                      short typeCount) override
    {
        return GetEnclosure(op, 0, out, ask, prompt, types, typeCount);
    }
    bool GetEnclosure(unsigned int op, unsigned int line, CPFileSpec* out, bool ask, unsigned char*, unsigned int*,
                      short) override
    {
        enclosureAsks.push_back({{op, line}, ask});
        const auto found = enclosures.find({op, line});
        if (found == enclosures.end())
            return false;
        *out = CPFileSpec(found->second);
        return true;
    }
    bool ShowOperation(unsigned int position, bool flag) override
    {
        shownOperations.push_back({position, flag});
        return true;
    }

    std::vector<Record> notes;
    std::map<Record, std::filesystem::path> enclosures;
    std::vector<std::pair<Record, bool>> enclosureAsks;  // and whether the user was to be asked
    std::vector<std::pair<unsigned int, bool>> shownOperations;
};

inline std::string Message(short list, short index)
{
    unsigned char text[256];
    return Text(CPStrGet(list, index, text));
}

class ReconciliationListsTest : public ReconciliationTest {
protected:
    void TearDown() override
    {
        if (module)
            module->SetDataListView(nullptr);
        ops.reset();
        InstallSystemFeedback(std::move(previousFeedback));
        ReconciliationTest::TearDown();
    }

    // The module over these operations and downloaded records, with its
    // two lists.
    RecordingCompteTel& Open(const std::vector<Operation>& operations, const std::string& records)
    {
        for (const Operation& op : operations)
            positions.push_back(Add(op));
        WriteData(records);
        RecordingCompteTel& tel = MakeModule();
        // Started, it follows the account's changes.
        tel.ICompteTel(nullptr);
        tel.SetDataListView(&lines);
        ops = std::make_unique<OperationsView>(tel);
        return tel;
    }
    // A new account and no module, for the next case of a table.
    void Fresh()
    {
        if (module)
            module->SetDataListView(nullptr);
        ops.reset();
        module.reset();
        compte = MakeCompte("Courant.cpt");
        positions.clear();
    }
    // A new account that notes what it is asked to show, and no module.
    NotingCompte& UseNotingCompte()
    {
        Fresh();
        auto noting = std::make_unique<NotingCompte>("Compte", compte->file);
        NotingCompte& held = *noting;
        compte = std::move(noting);
        return held;
    }
    void Select(const std::vector<long>& lineRows, const std::vector<long>& opRows)
    {
        lines.SetNbOfLines(static_cast<long>(module->GetShownLines().GetNumItems()));
        ops->SetNbOfLines(static_cast<long>(module->GetOpList().GetNumItems()));
        lines.SetSelection(lineRows);
        ops->SetSelection(opRows);
    }
    std::vector<long> SelectedLines()
    {
        std::vector<long> rows;
        lines.GetSelection(rows);
        return rows;
    }
    Operation Stored(unsigned int position) const
    {
        Operation op;
        EXPECT_TRUE(compte->GetOperation(position, &op));
        return op;
    }
    // Every operation of the account, in storage order.
    std::vector<Operation> AllOperations() const
    {
        std::vector<Operation> out;
        Operation op;
        unsigned int position = 0;
        for (bool found = compte->GetFirstOperation(&op, &position); found;
             found = compte->GetNextOperation(&op, &position))
            out.push_back(op);
        return out;
    }
    void SetInternetPrefs(bool tick, bool deleteAfterDater)
    {
        ORVCompteInternetPrefs prefs;
        compte->GetPrefs(&prefs);
        prefs.defaultActionPointer = tick;
        prefs.deleteAfterDater = deleteAfterDater;
        compte->SetPrefs(prefs);
    }

    ModuleWindows windows;
    LinesView lines;
    std::unique_ptr<OperationsView> ops;
    std::vector<unsigned int> positions;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    ORVRecordingRecordDialogs recordDialogs;
    ORVRecordingRecordDialogs::Scope recordScope{recordDialogs};
    int beeps = 0;
    std::unique_ptr<SystemFeedback> previousFeedback = InstallSystemFeedback(std::make_unique<CountedBeeps>(beeps));
};

