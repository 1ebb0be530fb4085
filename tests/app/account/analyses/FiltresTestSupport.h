/*
 * Lets a test drive a filters module by commands and read the outcome back through its table,
 * headers, command states and pop-up titles. FiltresFixture installs the recording hosts first,
 * fills the account's filters and sheets, and only then does MakeFiltres construct and initialise
 * a TestFiltres. The module reaches its pop-ups through ButtonControl, while its change
 * notifications end in plain counters. SelectionEditor and SheetChooser put themselves in place of
 * a global service for as long as they live, and take scripted answers from the front of a list;
 * an empty list means Cancel.
 */
#pragma once
// What the filters-module tests share: a module whose pop-ups are real
// pop-up buttons on recording hosts, an account with filters and sheets,
// and an editor double for the filters' selections.

#include <memory>
#include <string>
#include <vector>

#include "app/account/analyses/ORVCompteFiltres.h"
#include "app/account/analyses/ORVCompteFiltresTable.h"
#include "app/account/datasets/ORVSelectionMask.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPMenuControls.h"
#include "tests/app/account/analyses/BilanTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/ui/CPRecordingHosts.h"

// The platform control of a pop-up: what the button shows.
class ButtonControl : public CPMenuControlController {
public:
    // Keeps the address of the caller's button pointer, not the button, so the pointer may still
    // be null now and be set later. That pointer variable must outlive the control.
    explicit ButtonControl(CPMenuButton*& button) : CPMenuControlController(nullptr), mButton(&button) {}
    void SetValue(int v) override
    {
        if (*mButton)
            (*mButton)->SetValue(v);
    }
    // Without a button the value reads as 0, and SetValue above does nothing.
    int GetValue() override { return *mButton ? (*mButton)->GetValue() : 0; }
    unsigned char* SetTitle(unsigned char* text) override
    {
        // The title is only recorded; the button itself is left as it was.
        title = Bytes(text);
        return text;
    }
    std::string title;

private:
    CPMenuButton** mButton;
};

class TestFiltres : public ORVCompteFiltres {
public:
    // The pop-ups exist only once this body has run, and the overrides below do not apply while
    // the base constructor runs. That is why MakeFiltres calls ICompteFiltres as a separate step
    // afterwards.
    TestFiltres(ORVCompte& compte, bool registered) : ORVCompteFiltres(compte, registered)
    {
        sets = std::make_unique<CPPopUpButton>(nullptr, nullptr, kFiltresMenuSelectCommand, nullptr, nullptr, 0, 0, 0,
                                               100, 20, 0, 0, CPControlStyle{});
        // These titles take positions 1 to 3, ahead of whatever the module appends, so changing
        // their number would shift the items that tests select by position.
        for (const char* item : {"Nouvelle feuille", "Supprimer la feuille", "Renommer la feuille"})
            sets->AddItem(PStr(item), true, false, true);
        setsButton = sets.get();
        actions = std::make_unique<CPPopUpButton>(nullptr, nullptr, kFiltresActionsCommand, nullptr, nullptr, 0, 0, 0,
                                                  100, 20, 0, 0, CPControlStyle{});
        for (const char* item : {"Nouveau", "Modifier", "Renommer", "Supprimer"})
            actions->AddItem(PStr(item), true, false, true);
        actionsButton = actions.get();
    }
    CPMenuControlController* GetFiltersSetsMenuControl() override { return &setsControl; }
    CPPopUpButton* GetFiltersSetPopUpMenu() override { return sets.get(); }
    CPMenuControlController* GetActionsMenuControl() override { return &actionsControl; }
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
    // This override and the two after it count the call and do not pass it on to the base class.
    void PeriodChanged() override { ++periodChanges; }
    void SelectionChanged() override { ++selectionChanges; }
    void DisplayModeChanged() override { ++modeChanges; }

    // The pop-up's item titles.
    std::vector<std::string> Items()
    {
        std::vector<std::string> titles;
        // Items are numbered from 1, so the last one is included.
        for (short n = 1; n <= sets->GetNbOfItems(); ++n) {
            unsigned char title[256] = {0};
            titles.push_back(Bytes(sets->GetItem(n, title)));
        }
        return titles;
    }

    std::unique_ptr<CPPopUpButton> sets;
    std::unique_ptr<CPPopUpButton> actions;
    CPMenuButton* setsButton = nullptr;
    CPMenuButton* actionsButton = nullptr;
    // Bound while setsButton is still null; the constructor body fills in the pointer and the
    // control sees it from then on.
    ButtonControl setsControl{setsButton};
    ButtonControl actionsControl{actionsButton};
    int periodChanges = 0, selectionChanges = 0, modeChanges = 0;
};

// The selection editor: records what it was offered, answers from a script
// (OK with the mask given, or Cancel).
class SelectionEditor : public ORVRecordingRecordDialogs {
public:
    // Installs the double and remembers the one it replaced, which the destructor puts back.
    // Nested doubles must therefore be destroyed in reverse order.
    SelectionEditor() : mPrevious(ORVSetRecordDialogs(this)) {}
    ~SelectionEditor() override { ORVSetRecordDialogs(mPrevious); }
    bool EditCompteSelection(ORVCompteInterface*, unsigned char* name, ORVSelectionMask* mask, bool, bool, bool,
                             bool) override
    {
        offered.push_back(Bytes(name));
        // Each call uses up one answer. The mask is never touched, so OK accepts it as it was
        // offered.
        const bool ok = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        // A new name is used up only on OK. With answers {false, true} and one rename, the first
        // call cancels and the second returns the name. The caller's buffer must hold 256 bytes.
        if (ok && !renames.empty()) {
            SetPascal(name, 256, renames.front());
            renames.erase(renames.begin());
        }
        return ok;
    }
    std::vector<std::string> offered;
    std::vector<bool> answers;
    std::vector<std::string> renames;

private:
    ORVRecordDialogs* mPrevious;
};

// A chooser that records its title and answers a scripted id (none: Cancel).
class SheetChooser : public CPResourceChooserService {
public:
    SheetChooser() : mPrevious(CPSetResourceChooserService(this)) {}
    ~SheetChooser() override { CPSetResourceChooserService(mPrevious); }
    bool ChooseResource(unsigned char* title, CPResourceSet&, short* id, bool flag, Point*, bool) override
    {
        titles.push_back(Bytes(title));
        undefinedRows.push_back(flag);
        // The starting id is noted before a choice overwrites it. On Cancel the caller's id stays
        // as it was, and a scripted choice is not checked against the set.
        starts.push_back(*id);
        if (choices.empty())
            return false;
        *id = choices.front();
        choices.erase(choices.begin());
        return true;
    }
    std::vector<std::string> titles;
    std::vector<bool> undefinedRows;
    std::vector<short> starts;
    std::vector<short> choices;

private:
    CPResourceChooserService* mPrevious;
};

class FiltresFixture : public BilanFixture {
protected:
    static constexpr short kAffA = 1, kAffB = 2;

    void SetUp() override
    {
        // The base fixture goes first because compte is used just below. The host factory must be
        // replaced before a test builds a module with its pop-ups.
        BilanFixture::SetUp();
        previousHosts = CPSetHostFactory(&hosts);
        Affectation affectation;
        compte->GetAffectations().AddResource(kAffA, PStr("Maison"), &affectation, sizeof affectation, nullptr);
        compte->GetAffectations().AddResource(kAffB, PStr("Travail"), &affectation, sizeof affectation, nullptr);
    }
    void TearDown() override
    {
        // The base is torn down while the recording hosts are still installed; only then does the
        // former factory return.
        BilanFixture::TearDown();
        CPSetHostFactory(previousHosts);
    }

    CPResourceSet& Filters() { return compte->GetFilters(); }
    CPResourceSet& Sets() { return compte->GetFiltersSets(); }
    CPResourceSet_T<ORVSelectionMask>& Masks()
    {
        // The account hands out the untyped set, but adding a mask needs the typed one. A set of
        // another type would throw std::bad_cast here.
        return dynamic_cast<CPResourceSet_T<ORVSelectionMask>&>(compte->GetFilters());
    }
    // A filter over one category, in the base sheet until moved.
    short AddFilter(short id, const std::string& name, short categorie)
    {
        ORVSelectionMask mask;
        mask.categories.SetIds({categorie});
        mask.sousOps = false;
        Masks().AddResource(id, PStr(name), mask, nullptr);
        return id;
    }
    short AddSet(short id, const std::string& name)
    {
        Sets().AddResource(id, PStr(name), nullptr, 0, nullptr);
        return id;
    }
    // Filing order matters, since the sheet's rows follow it.
    void FileUnder(short filter, short set) { Sets().SetSupResourceID(filter, set); }
    void AddOp(double montant, short categorie, int month, int year, OpStatus status = kOpEngagee,
               short affectation = 0)
    {
        Operation op;
        op.montant = montant;
        op.categorie = categorie;
        op.affectation = affectation;
        // The month is stored on its own as well as in the date, and both come from the same
        // argument so that they agree. The day is always the 10th.
        op.mois = static_cast<unsigned short>(month);
        op.date = CPGetDate(10, static_cast<unsigned short>(month), static_cast<unsigned short>(year));
        op.status = status;
        compte->AddOperation(op, nullptr, false);
    }
    // An unregistered module is unknown to the account and leaves its stored preferences alone.
    std::unique_ptr<TestFiltres> MakeFiltres(bool registered = true)
    {
        auto module = std::make_unique<TestFiltres>(*compte, registered);
        module->ICompteFiltres(nullptr);
        return module;
    }
    // The module's front table view; it leaves the module when it goes.
    struct OwnedView {
        OwnedView(ORVCompteFiltres& module)
            : module(&module),
              view(std::make_unique<CPTableView>(module.GetTable(), module.GetTopLeft(), module.GetColumns(),
                                                 module.GetRows(), nullptr, nullptr, 1, 0, 0, 600, 300, 0))
        {
            view->ITableView();
            module.SetTableView(view.get());
        }
        // Runs before the view member is destroyed, so the module never keeps a pointer to a dead
        // view.
        ~OwnedView() { module->SetTableView(nullptr); }
        CPTableView& operator*() { return *view; }
        ORVCompteFiltres* module;
        std::unique_ptr<CPTableView> view;
    };
    static std::unique_ptr<OwnedView> MakeView(ORVCompteFiltres& module) { return std::make_unique<OwnedView>(module); }
    std::vector<std::string> FilterRows(ORVCompteFiltres& module)
    {
        std::vector<std::string> names;
        // Data headers leave out the Total and Cumul rows: one filter gives 1 here, while
        // GetNbOfHeaders gives 3.
        for (int row = 1; row <= module.GetRows().GetNbOfDataHeaders(); ++row) {
            unsigned char name[256] = {0};
            module.GetRows().GetHeaderName(row, name, nullptr, nullptr);
            names.push_back(Bytes(name));
        }
        return names;
    }
    static double FCell(ORVCompteFiltres& module, int row, int column, short line = 1)
    {
        return module.GetTable().GetNumData(row, column, line, nullptr, nullptr, nullptr);
    }
    static std::string FColumn(ORVCompteFiltres& module, int column)
    {
        unsigned char name[256] = {0};
        module.GetColumns().GetHeaderName(column, name, nullptr, nullptr);
        return Bytes(name);
    }
    static bool Enabled(ORVCompteFiltres& module, unsigned long command, bool* checked = nullptr)
    {
        // Both start as false, so a command the module does not answer counts as disabled and
        // unmarked.
        bool enabled = false, mark = false;
        module.GetCommandState(command, &enabled, &mark);
        if (checked)
            *checked = mark;
        return enabled;
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
};
