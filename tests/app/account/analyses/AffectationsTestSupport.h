#pragma once
// What the assignments tests share: the balance-sheet fixture (an account
// opened on 15 June 2024 with categories of each kind) over an account
// whose reference operations are the account's own, three assignments,
// operations written through the account as the register writes them, and
// analyses whose currency pop-up is the test's.

#include "app/account/analyses/ORVCompteAffectations.h"
#include "tests/app/account/analyses/BilanTestSupport.h"
#include "tests/app/account/document/CompteReferencesTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"

#include <deque>

using Affectations = TestSheet<ORVCompteAffectations>;

// The record chosen in the resource chooser, in turn; none left cancels.
class PickedRecords : public CPResourceChooserService {
public:
    bool ChooseResource(unsigned char*, CPResourceSet&, short* id, bool, Point*, bool) override
    {
        if (picks.empty())
            return false;
        *id = picks.front();
        picks.pop_front();
        return true;
    }
    std::deque<short> picks;
};

// A module's table view, as its display gives it; taken back from the
// module as it goes, before the module.
template <class Module>
struct ModuleView {
    explicit ModuleView(Module& module)
        : module(module),
          view(module.GetTable(), module.GetTopLeft(), module.GetColumns(), module.GetRows(), nullptr, nullptr, 1, 0, 0,
               800, 300, 0)
    {
        view.ITableView();
        module.SetTableView(&view);
    }
    ~ModuleView() { module.SetTableView(nullptr); }
    // Whole rows or columns of those indexes.
    void Select(CPTableSelectionKind kind, std::vector<int> indexes)
    {
        CPArray_T<CPTableSelectionItem> items;
        CPTableSelectionItem last;
        for (int index : indexes) {
            last = kind == kCPTableRowsSelection ? CPTableSelectionItem(0, index) : CPTableSelectionItem(index, 0);
            items.AddItem(last);
        }
        view.GetSelection()->LoadSelection(items, last);
    }
    Module& module;
    CPTableView view;
};

class AffectationsFixture : public BilanFixture {
protected:
    static constexpr short kVacances = 1, kTravaux = 2, kVoiture = 3;

    void SetUp() override
    {
        BilanFixture::SetUp();
        AddAffectation(kVacances, "Vacances");
        AddAffectation(kTravaux, "Travaux");
        AddAffectation(kVoiture, "Voiture");
        mPreviousHosts = CPSetHostFactory(&hosts);
        mPreviousChooser = CPSetResourceChooserService(&chooser);
    }
    void TearDown() override
    {
        CPSetResourceChooserService(mPreviousChooser);
        CPSetHostFactory(mPreviousHosts);
        BilanFixture::TearDown();
    }
    std::unique_ptr<MemoryCompte> MakeSheetCompte() override
    {
        Write(root / "Courant.cpt", "account");
        return std::make_unique<ReferencesCompte>("Courant", CPFileSpec(root / "Courant.cpt"));
    }
    ReferencesCompte& Refs() { return static_cast<ReferencesCompte&>(*compte); }

    void AddAffectation(short id, const std::string& name, double objectif = 0, CPResID color = 0)
    {
        Affectation affectation;
        affectation.objectif = objectif;
        affectation.colorID = color;
        compte->GetAffectations().AddResource(id, PStr(name), &affectation, sizeof affectation, nullptr);
    }
    Affectation ReadAffectation(short id)
    {
        Affectation affectation;
        compte->GetAffectations().GetResource(id, &affectation, sizeof affectation);
        return affectation;
    }
    // An operation of the 15th of that month, written through the account.
    unsigned int Write(double amount, short affectation, int month, int year = 2024, OpStatus status = kOpEngagee,
                       short categorie = 0, double tva = 0)
    {
        Operation op;
        op.montant = amount;
        op.montantTva = tva;
        op.status = status;
        op.date = CPGetDate(15, static_cast<unsigned short>(month), static_cast<unsigned short>(year));
        op.mois = static_cast<CPMonth>(month);  // the budget month, as the register sets it
        op.affectation = affectation;
        op.categorie = categorie;
        unsigned int position = 0;
        compte->AddOperation(op, &position, false);
        return position;
    }
    using BilanFixture::Write;
    std::unique_ptr<Affectations> MakeAffectations(bool registered = true)
    {
        auto module = std::make_unique<Affectations>(*compte, registered);
        module->ICompteAffectations(nullptr);
        return module;
    }
    static double Cell(ORVCompteAffectations& module, int row, int column, short line = 1)
    {
        return module.GetTable().GetNumData(row, column, line, nullptr, nullptr, nullptr);
    }
    static double Total(ORVCompteAffectations& module, int column, short line = 1)
    {
        return module.GetTable().GetNumTotal(column, line, nullptr, nullptr, nullptr);
    }
    static double Cumul(ORVCompteAffectations& module, int column, short line = 1)
    {
        return module.GetTable().GetNumCumul(column, line, nullptr, nullptr, nullptr);
    }
    static int RowOf(ORVCompteAffectations& module, short id) { return module.GetRows().GetHeaderIndex(id); }
    std::string Title(ORVModule& module)
    {
        unsigned char title[256] = {0};
        return module.GetWindow() ? Bytes(module.GetWindow()->GetName(title)) : std::string();
    }

    CPRecordingHostFactory hosts;
    PickedRecords chooser;

private:
    CPHostFactory* mPreviousHosts = nullptr;
    CPResourceChooserService* mPreviousChooser = nullptr;
};
