// The account view base: running count and totals fed by the account's
// change messages, the 'CMOD' messages it sends, its commands and the
// scripting object that asks an account for one of its views.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/application/ORVResourceSets.h"
#include "framework/core/CPCollaborators.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/ui/CPPaneHost.h"

namespace {

class TestModule;

// An account in memory: its operations in storage order, each with the
// split lines the account stores for it.
class MemoryCompte : public ORVCompteModuleHost {
public:
    // The lines held here and the count in op.sousOpsNbr are independent, which lets a test store
    // more lines than the operation announces.
    struct Stored {
        unsigned int id;
        Operation op;
        std::vector<SousOperation> lines;
    };
    std::vector<Stored> operations;
    // Pointers that the account doesn't own: views add themselves and have to be removed before
    // they are destroyed.
    std::vector<ORVModule*> modules;
    // Filled by both GetCommandState and DoCommand, so it shows each time a command reached the
    // account, whether or not it was handled.
    std::vector<unsigned long> commandsAsked;
    unsigned long handledCommand = 0;  // the one command the account answers
    CPBroadcaster broadcaster;

    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return mSupervisor; }
    CPModelObject& GetModelObject() override { return mNode; }
    CPLifeControler& GetLifeControler() override { return mLife; }
    CPBroadcaster& GetBroadcaster() override { return broadcaster; }
    ORVWindowPosSet& GetWindowPos() const override { return mWindowPos; }
    ORVPageSetupSet& GetPageSetup() const override { return mPageSetup; }
    void GetFileSpec(CPFileSpec* out) const override { *out = CPFileSpec("/tmp/Compte.cpt"); }
    DeviseCode GetCompteDevise() const override { return 'EUR '; }
    bool GetFirstOperation(Operation* op, unsigned int* id) override
    {
        // Only the position is reset; the shared reading code then handles an empty account by
        // answering false.
        mNext = 0;
        return GetNextOperation(op, id);
    }
    bool GetNextOperation(Operation* op, unsigned int* id) override
    {
        if (mNext >= operations.size())
            return false;
        // mNext already points past the operation handed out, so mCurrent remembers which one it
        // was. The split-line walk depends on it.
        mCurrent = mNext++;
        *op = operations[mCurrent].op;
        *id = operations[mCurrent].id;
        return true;
    }
    bool GetFirstSousOperation(Operation& op, SousOperation* line, unsigned int* id) override
    {
        mNextLine = 0;
        return GetNextSousOperation(op, line, id);
    }
    // The operation argument is ignored: lines come from the operation last returned by the
    // operation walk. That walk must therefore have succeeded first, or mCurrent may not index
    // anything.
    bool GetNextSousOperation(Operation&, SousOperation* line, unsigned int* id) override
    {
        const auto& lines = operations[mCurrent].lines;
        if (mNextLine >= lines.size())
            return false;
        *line = lines[mNextLine];
        *id = static_cast<unsigned int>(++mNextLine);
        return true;
    }
    void AddModule(ORVModule* module) override
    {
        // Adding a view twice keeps a single entry, so its index stays unique.
        if (std::find(modules.begin(), modules.end(), module) == modules.end())
            modules.push_back(module);
    }
    // Later views move down one place, so an index obtained earlier may no longer be right.
    void RemoveModule(ORVModule* module) override { std::erase(modules, module); }
    bool GetModuleIndex(ORVModule* module, unsigned int* index) const override
    {
        // The index given out starts at 1: the first view gets 0 + 1. For an unknown view, index
        // is left unchanged.
        auto found = std::find(modules.begin(), modules.end(), module);
        if (found == modules.end())
            return false;
        *index = static_cast<unsigned int>(found - modules.begin() + 1);
        return true;
    }
    // Records the request without creating a view, so GetCompteModule can find only views that a
    // test built itself.
    void ShowCompteModule(unsigned int type) override { shown.push_back(type); }
    ORVCompteModule* GetCompteModule(unsigned int type) const override;
    bool GetCommandState(unsigned long command, bool* enabled, bool*) override
    {
        commandsAsked.push_back(command);
        // A false answer means the account doesn't know the command; enabled is then left as the
        // caller set it.
        if (command != handledCommand)
            return false;
        *enabled = true;
        return true;
    }
    bool DoCommand(unsigned long command) override
    {
        commandsAsked.push_back(command);
        return command == handledCommand;
    }

    std::vector<unsigned int> shown;

private:
    CPPlateformWindowOwnerSupervisor mSupervisor;
    CPCustomModelObject mNode{nullptr, 'Cpte'};
    CPLifeControler mLife;
    // Declared ahead of the two sets built on it, since members are initialised in this order.
    CPMemoryResourceStorage mStorage;
    // Mutable because the const getters hand out non-const references to these sets.
    mutable ORVWindowPosSet mWindowPos{mStorage};
    mutable ORVPageSetupSet mPageSetup{mStorage};
    std::size_t mNext = 0;
    std::size_t mCurrent = 0;
    std::size_t mNextLine = 0;
};

// A register-like view that keeps the shown statuses.
class TestModule : public ORVCompteModule {
public:
    explicit TestModule(MemoryCompte& compte) : ORVCompteModule(compte, 1000) {}
    unsigned int GetModuleType() const override { return 'eLis'; }
    void SetShowStatus(bool planned, bool committed, bool reconciled) override
    {
        shown = {planned, committed, reconciled};
        // The flags are stored before the base is called, so if the base asks ShowPrevu,
        // ShowEngage or ShowPointe it already sees the new state.
        ORVCompteModule::SetShowStatus(planned, committed, reconciled);
    }
    bool ShowPrevu() override { return shown[0]; }
    bool ShowEngage() override { return shown[1]; }
    bool ShowPointe() override { return shown[2]; }

    // Initialised after the base constructor has run, so every status counts as shown once a view
    // is complete.
    std::array<bool, 3> shown{true, true, true};
};

ORVCompteModule* MemoryCompte::GetCompteModule(unsigned int type) const
{
    // Returns the first registered view of the kind. The cast gives null if a matching module
    // isn't an account view.
    for (ORVModule* module : modules)
        if (module->GetModuleType() == type)
            return dynamic_cast<ORVCompteModule*>(module);
    return nullptr;
}

// The 'CMOD' codes a module sends.
class ModuleMessages : public CPListener {
public:
    std::vector<unsigned int> codes;
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        // Other messages sent by the view are dropped, so the expected code lists hold 'CMOD'
        // codes alone.
        if (message == kORVCompteModuleMessage)
            codes.push_back(code);
    }
};

Operation MakeOperation(double amount, OpStatus status, short lines = 0)
{
    Operation op;
    op.montant = amount;
    op.status = status;
    // Sets only the announced number of split lines; the lines themselves have to be stored with
    // the account separately.
    op.sousOpsNbr = lines;
    return op;
}

class CompteModule : public ::testing::Test {
protected:
    void SetUp() override { module.AddListener(&messages, true); }
    // Sends an account message as the account does.
    void Send(CPBroadcaster& from, unsigned int code, ORVCompteModuleOperation record)
    {
        // Registers the view on every call. Two sends through one broadcaster are expected to give
        // codes 5 and 6 once each, so registering again must not deliver a message twice.
        from.AddListener(&module, true);
        from.BroadcastMessage(kORVCompteMessage, code, &record);
    }
    void SendLine(unsigned int code, ORVCompteModuleSousOperation record)
    {
        compte.broadcaster.AddListener(&module, true);
        compte.broadcaster.BroadcastMessage(kORVCompteMessage, code, &record);
    }
    ExtMontantSet Totals()
    {
        ExtMontantSet totals;
        module.GetTotaux(&totals);
        return totals;
    }

    MemoryCompte compte;
    // Registers with compte during construction, so the account has to be declared first.
    TestModule module{compte};
    ModuleMessages messages;
};

TEST_F(CompteModule, RegistersWithItsAccountWhileItLives)
{
    unsigned int index = 0;
    EXPECT_TRUE(module.GetObjectIndex(&index));
    EXPECT_EQ(index, 1u);
    {
        // The inner scope ends this view's life before the account is checked again; its
        // destruction must take it off the list.
        TestModule second(compte);
        EXPECT_TRUE(second.GetObjectIndex(&index));
        EXPECT_EQ(index, 2u);
    }
    EXPECT_EQ(compte.modules, std::vector<ORVModule*>{&module});
    EXPECT_EQ(module.GetMainDeviseCode(), static_cast<unsigned int>('EUR '));
}

TEST_F(CompteModule, AChangedOperationMovesItsAmountBetweenSidesAndStatuses)
{
    // 50 counts as a planned receipt and -20 as a committed expense, so the change crosses both
    // side and status.
    Operation planned = MakeOperation(50, kOpPrevue);
    Operation committed = MakeOperation(-20, kOpEngagee);
    Send(compte.broadcaster, kORVCompteOperationAdded, {7, &planned, nullptr});
    Send(compte.broadcaster, kORVCompteOperationModified, {7, &planned, &committed});

    const ExtMontantSet totals = Totals();
    // The old 50 has to be taken out completely, not just offset by the new amount elsewhere.
    EXPECT_DOUBLE_EQ(totals.recette.prevu, 0);
    EXPECT_DOUBLE_EQ(totals.depense.engage, -20);
    EXPECT_DOUBLE_EQ(totals.recette.engage + totals.depense.prevu, 0);
    // A change replaces an operation, so the count stays at 1.
    EXPECT_EQ(module.GetOperationsNbr(), 1u);
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{5, 6}));
}

TEST_F(CompteModule, RemovalsTakeTheAmountFromTheSideItWasCountedOn)
{
    // A zero is counted as an expense; changing it into a receipt and
    // deleting a receipt must each leave only what remains.
    Operation zero = MakeOperation(0, kOpPointee);
    Operation receipt = MakeOperation(0.01, kOpPointee);
    // These calls go straight to the view, without a message from the account.
    module.AddOperation(1, zero);
    module.AddOperation(2, receipt);
    module.DeleteOperation(2, receipt);
    // Takes 0 from the expense side and adds 0.01 to the receipts, which the deletion had brought
    // back to 0. The count is 2 additions less 1 deletion, so 1.
    module.ModifyOperation(1, zero, receipt);
    const ExtMontantSet totals = Totals();
    EXPECT_DOUBLE_EQ(totals.recette.pointe, 0.01);
    EXPECT_DOUBLE_EQ(totals.depense.pointe, 0);
    EXPECT_EQ(module.GetOperationsNbr(), 1u);
}

TEST_F(CompteModule, DeletingAtACountOfZeroKeepsZero)
{
    Operation op = MakeOperation(-5, kOpEngagee);
    module.DeleteOperation(3, op);
    // The count is unsigned: taking one from 0 would wrap to a huge number. The deletion message
    // is still sent.
    EXPECT_EQ(module.GetOperationsNbr(), 0u);
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{7}));
}

TEST_F(CompteModule, PreloadFeedsOperationsAndOnlyTheSplitLinesTheirCountAnnounces)
{
    // An empty account sends only the end of the preload.
    module.Preload();
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{2}));
    EXPECT_EQ(module.GetOperationsNbr(), 0u);

    messages.codes.clear();
    // Stores one line but announces none, so that line must not be fed.
    compte.operations.push_back({1, MakeOperation(-10, kOpEngagee, 0), {SousOperation{}}});
    compte.operations.push_back({2, MakeOperation(30, kOpPrevue, 2), {SousOperation{}, SousOperation{}}});
    module.Preload();
    // Two operations (5, 5), the two lines of the second one (8, 8), then the end of the preload
    // (2). A third 8 would mean the unannounced line got through.
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{5, 5, 8, 8, 2}));
    EXPECT_EQ(module.GetOperationsNbr(), 2u);
    // The -10 is on the expense side and doesn't reduce the receipts.
    EXPECT_DOUBLE_EQ(Totals().recette.prevu, 30);

    module.Reset();
    EXPECT_EQ(module.GetOperationsNbr(), 0u);
    EXPECT_DOUBLE_EQ(static_cast<double>(Totals()), 0);
    EXPECT_EQ(messages.codes.back(), 1u);
}

TEST_F(CompteModule, SplitLineChangesAreRelayedWithoutTouchingCountOrTotals)
{
    Operation op = MakeOperation(-40, kOpEngagee, 1);
    module.AddOperation(1, op);
    messages.codes.clear();
    SousOperation line;
    SousOperation changed;
    changed.montant = -25;
    // The record holds the operation's ID and data, then the line's ID, its current state and, for
    // a change, its new state.
    SendLine(kORVCompteSousOpAdded, {1, &op, 1, &line, nullptr});
    SendLine(kORVCompteSousOpModified, {1, &op, 1, &line, &changed});
    // After the change the current state of the line is the modified one, so the deletion passes
    // that.
    SendLine(kORVCompteSousOpDeleted, {1, &op, 1, &changed, nullptr});
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{8, 9, 10}));
    EXPECT_EQ(module.GetOperationsNbr(), 1u);
    // Still the operation's own -40. The line amount of -25 is already part of the operation and
    // must not be counted again.
    EXPECT_DOUBLE_EQ(Totals().depense.engage, -40);
}

TEST_F(CompteModule, AnotherAccountsMessagesChangeNothing)
{
    CPBroadcaster other;
    Operation op = MakeOperation(12, kOpEngagee);
    // Send also registers the view with this broadcaster, so the message does arrive. The view has
    // to compare the sender with its own account to ignore it.
    Send(other, kORVCompteOperationAdded, {1, &op, nullptr});
    EXPECT_EQ(module.GetOperationsNbr(), 0u);
    EXPECT_TRUE(messages.codes.empty());
}

TEST_F(CompteModule, StatusCommandsToggleOneStatusAndShowAll)
{
    // Starts as true, so the false expected below must have been written by the call.
    bool enabled = true;
    bool checked = false;
    ASSERT_TRUE(module.GetCommandState(ORVCompteModule::kShowAllCommand, &enabled, &checked));
    EXPECT_FALSE(enabled) << "every status is already shown";

    ASSERT_TRUE(module.DoCommand(ORVCompteModule::kShowPrevuCommand));
    // Only the planned status flips; the other two keep their values.
    EXPECT_EQ(module.shown, (std::array<bool, 3>{false, true, true}));
    ASSERT_TRUE(module.GetCommandState(ORVCompteModule::kShowPrevuCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(checked);
    ASSERT_TRUE(module.GetCommandState(ORVCompteModule::kShowAllCommand, &enabled, &checked));
    // With one status hidden, showing all has something to do again.
    EXPECT_TRUE(enabled);

    ASSERT_TRUE(module.DoCommand(ORVCompteModule::kShowAllCommand));
    EXPECT_EQ(module.shown, (std::array<bool, 3>{true, true, true}));
    EXPECT_TRUE(compte.commandsAsked.empty()) << "the status commands stay in the module";
}

TEST_F(CompteModule, OtherCommandsGoToTheModuleBaseThenTheAccount)
{
    bool enabled = false;
    bool checked = false;
    // 12 is one the module base disables itself: the account is not asked.
    ASSERT_TRUE(module.GetCommandState(12, &enabled, &checked));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(compte.commandsAsked.empty());

    compte.handledCommand = 4242;
    ASSERT_TRUE(module.GetCommandState(4242, &enabled, &checked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(module.DoCommand(4242));
    // The account is asked here too and declines, so the log ends with 4243.
    EXPECT_FALSE(module.DoCommand(4243)) << "nobody handles it without a group";
    // One entry for the state query and one for each DoCommand; command 12 left none.
    EXPECT_EQ(compte.commandsAsked, (std::vector<unsigned long>{4242, 4242, 4243}));

    // Saving is on for an account view although the module base turns it off.
    enabled = false;
    EXPECT_TRUE(module.GetCommandState(ORVCompteModule::kSaveCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);
}

TEST_F(CompteModule, OnlyOperationsAreCountedAsSubModels)
{
    Operation op = MakeOperation(1, kOpEngagee);
    module.AddOperation(1, op);
    module.AddOperation(2, op);
    // Starts at an unlikely value to show that the count is set to 0 even when the kind is
    // refused.
    unsigned int count = 99;
    EXPECT_FALSE(module.GetSubModelCount('cwin', &count));
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(module.GetSubModelCount(ORVCompteModule::kOperationsModelType, &count));
    // One operation was added under two IDs and counts twice, because the view counts additions.
    EXPECT_EQ(count, 2u);
}

TEST_F(CompteModule, TheCreatorAnswersTheViewOfTheKindAsked)
{
    ORVCompteModuleCreatorObject creator(compte);
    EXPECT_EQ(creator.GetPlatformModelObject(), nullptr) << "no kind asked";
    EXPECT_TRUE(compte.shown.empty());

    // The answer is false although the kind is taken, as the next call shows.
    EXPECT_FALSE(creator.SetObjectProperty('Type', static_cast<long>('eLis')));
    // Asking for the object is what makes the account show the view; the view is then looked up by
    // kind.
    EXPECT_EQ(creator.GetPlatformModelObject(), module.GetPlatformModelObject());
    EXPECT_EQ(compte.shown, std::vector<unsigned int>{'eLis'});

    // A known kind is passed on to the account, which records the request, but no such view is
    // registered and the result is null.
    creator.SetObjectProperty('Type', static_cast<long>('eNot'));
    EXPECT_EQ(creator.GetPlatformModelObject(), nullptr) << "the account has no notes view";
    creator.SetObjectProperty('Type', static_cast<long>('zzzz'));
    EXPECT_EQ(creator.GetPlatformModelObject(), nullptr);
    // The two requests are 'eLis' and 'eNot'; 'zzzz' is turned down before the account is
    // involved.
    EXPECT_EQ(compte.shown.size(), 2u) << "an unknown kind shows nothing";
}

}  // namespace
