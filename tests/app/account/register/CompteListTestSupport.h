#pragma once
// The register's fixture: an account in memory under a French calendar and
// a comma as the decimal sign, the register over it with a headless list
// view, and the helpers that make operations and read the lines back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVCompteModelObjects.h"
#include "app/account/register/ORVCompteList.h"
#include "app/records/ORVCategorie.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPListView.h"
#include "framework/ui/CPControl.h"
#include "system/Calendar.h"
#include "system/LocaleFormat.h"
#include "tests/app/account/document/CompteTestSupport.h"

// Every message of one kind, with its code.
class Codes : public CPListener {
public:
    explicit Codes(unsigned int message) : mMessage(message) {}
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == mMessage)
            codes.push_back(code);
    }
    std::vector<unsigned int> codes;

private:
    unsigned int mMessage;
};

// A pull-down whose value the test sets and reads back.
class PullDown : public CPMenuControlController {
public:
    PullDown() : CPMenuControlController(nullptr) {}
    void SetValue(int v) override { value = v; }
    int GetValue() override { return value; }
    int value = 0;
};

// A register whose new-operation pull-down is a test double, and whose
// selection can be refused its conversion.
class TestList : public ORVCompteList {
public:
    using ORVCompteList::ORVCompteList;
    CPMenuControlController* GetNewOpMenuControl() override { return &newOp; }
    // Counts the titles taken out or put back, as a change that makes them
    // all again does.
    bool ShowGroups(bool show) override
    {
        ++groupSwitches;
        return ORVCompteList::ShowGroups(show);
    }
    PullDown newOp;
    bool refuseSelection = false;
    int groupSwitches = 0;

protected:
    bool ConvertSelection(const ORVSelectionMask& mask, Handle* selection, const CPDataEncoding& encoding) override
    {
        return !refuseSelection && ORVCompteList::ConvertSelection(mask, selection, encoding);
    }
};

// The list view of the register: the rows follow its lines.
class RegisterView : public CPListView {
public:
    RegisterView() : CPListView(nullptr, nullptr, 1, 0, 0, 300, 200, 0, nullptr) {}
};

// An account whose type and balances the test chooses.
class TypedCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    ORVTypeOfCompte GetType() const override { return type; }
    void GetSoldesValues(MontantSet* balances) override { *balances = soldes; }
    // The register's settings meet a full disk that many times first.
    using MemoryCompte::SetPrefs;
    void SetPrefs(const ORVCompteListPrefs& prefs) override
    {
        if (failingWrites > 0) {
            --failingWrites;
            throw CPException(short(-34));
        }
        MemoryCompte::SetPrefs(prefs);
    }
    ORVTypeOfCompte type = 1;
    MontantSet soldes;
    int failingWrites = 0;
};

class CompteListTest : public CompteFixture {
protected:
    void SetUp() override
    {
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
        CompteFixture::SetUp();
        compte = MakeCompte("Courant.cpt");
    }
    void TearDown() override
    {
        list.reset();
        compte.reset();
        CompteFixture::TearDown();
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
    }

    // An operation of that day, amount and label (Mac Roman).
    static Operation Op(int day, int month, int year, double montant, const std::string& label = "",
                        OpStatus status = kOpEngagee)
    {
        Operation op;
        op.date = CPGetDate(day, month, year);
        op.montant = montant;
        op.status = status;
        SetPascal(op.libelle, label);
        return op;
    }
    static SousOperation Sous(double montant, CPResID categorie = 0)
    {
        SousOperation line;
        line.montant = montant;
        line.categorie = categorie;
        return line;
    }
    // Adds an operation with its split lines, their sum kept in it.
    unsigned int Add(Operation op, std::vector<SousOperation> lines = {})
    {
        op.sousOpsNbr = static_cast<short>(lines.size());
        for (const SousOperation& line : lines)
            op.montantSousOp = op.montantSousOp + line.montant;
        const unsigned int id = compte->AddMemoryOperation(op, {});
        for (SousOperation& line : lines)
            line.operation = static_cast<unsigned short>(id);
        compte->sousOperations[id] = lines;
        return id;
    }
    void MakeList()
    {
        list = std::make_unique<TestList>(*compte);
        list->SetListView(&view);
    }
    // The operations of the lines; split, remainder and group lines as
    // their owner's id with 1000, 2000 or 3000 added.
    std::vector<unsigned int> Shown() const
    {
        std::vector<unsigned int> out;
        const auto& lines = list->GetLines();
        for (unsigned int i = 1; i <= lines.GetNumItems(); ++i) {
            ListDataItem item;
            lines.GetArrayItem(i, &item);
            const unsigned int base[] = {0, 0, 1000, 2000, 3000};
            out.push_back(base[item.type] + ORVLineOperation(item));
        }
        return out;
    }
    void SyncView() { view.SetNbOfLines(list->GetLines().GetNumItems()); }
    void SetKeys(Classement key1, bool ascending1, Classement key2, bool ascending2)
    {
        list->GetPrefs().classement1 = key1;
        list->GetPrefs().ascendant1 = ascending1;
        list->GetPrefs().classement2 = key2;
        list->GetPrefs().ascendant2 = ascending2;
    }

    std::unique_ptr<MemoryCompte> compte;
    RegisterView view;
    std::unique_ptr<TestList> list;  // goes before the account
};

inline ListDataItem Item(ListDataType type, std::uint32_t first, std::uint32_t op = 0, bool extended = false)
{
    ListDataItem item;
    item.type = type;
    if (type == kListSousOperation || type == kListRemainder) {
        item.data.sousOp.sousOp = first;
        item.data.sousOp.op = op;
    } else {
        item.data.op.op = first;
        item.data.op.extended = extended;
    }
    return item;
}
