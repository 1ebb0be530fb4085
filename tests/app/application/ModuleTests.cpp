// The module base: its print format kept per module id, its window, its
// display currency and conversions, what it listens to, its default commands
// and its object-model answers; and the module windows that keep their place.

#include "app/application/ORVModule.h"
#include "app/application/ORVResourceSets.h"
#include "app/application/ORVWindow.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/drawing/CPPrintSystem.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/application/ContainerTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A print system whose page setup panel turns the page to landscape and
// answers as told.
class FakePrintSystem : public CPPrintSystem {
public:
    // Read when the panel is shown, so a test can change it between two page setups.
    bool confirmPageSetup = true;

    // Defined after FakeSession, because building one needs the complete class.
    std::unique_ptr<CPPrintSystemSession> CreateSession() override;
    bool GetCurrentPrinterName(unsigned char*) override { return false; }
    bool PrinterExists(const unsigned char*) override { return false; }
    bool SetCurrentPrinter(const unsigned char*) override { return false; }
};

class FakeSession : public CPPrintSystemSession {
public:
    explicit FakeSession(FakePrintSystem& system) : mSystem(system) {}
    void GetDefaultPageFormat(CPPageFormat&) override {}
    void GetDefaultPrintSettings(CPPrintSettings&) override {}
    bool ValidatePageFormat(CPPageFormat&) override { return true; }
    bool ValidatePrintSettings(CPPrintSettings&) override { return true; }
    // A refusal returns before the format is touched. The landscape set on confirmation is what
    // later makes Paysage() true, so tests can tell a confirmed setup from the defaults.
    bool PageSetupPanel(CPPageFormat& format) override
    {
        if (!mSystem.confirmPageSetup)
            return false;
        format.orientation = kCPLandscape;
        return true;
    }
    bool PrintPanel(CPPageFormat&, CPPrintSettings&) override { return false; }
    short BeginDocument(const CPPageFormat&, const CPPrintSettings&) override { return kCPPrintCancelled; }
    short EndDocument(bool) override { return 0; }
    short BeginPage(std::unique_ptr<CPGraphicEnv>&) override { return kCPPrintCancelled; }
    short EndPage() override { return 0; }

private:
    // A reference to the system, not a copy of its flag, so a later change of `confirmPageSetup`
    // reaches a session that already exists.
    FakePrintSystem& mSystem;
};

std::unique_ptr<CPPrintSystemSession> FakePrintSystem::CreateSession()
{
    return std::make_unique<FakeSession>(*this);
}

// Module windows as the main window frame makes them, noted.
class NotingWindowFactory : public ORVWindowFactory {
public:
    // Keeps the arguments of one call for comparison. The pointers are not owned, and `window`
    // must not be followed once its module has deleted it.
    struct Made {
        ORVWindowPosSet* positions;
        short windowID;
        CPWindowKind kind;
        std::string title;
        long attributes;
        CPWindow* window;
    };
    std::vector<Made> made;

    CPWindow* MakeWindow(ORVWindowPosSet& positions, short windowID, CPWindowOwner& owner, CPWindowKind kind,
                         const unsigned char* title, long attributes, CPWindowPos* position) override
    {
        auto* window = new ORVWindow(positions, windowID, owner, kind, title, attributes, position);
        // The title is turned into a std::string here, so the note does not depend on the caller's
        // buffer after the call.
        made.push_back({&positions, windowID, kind, Bytes(title), attributes, window});
        return window;
    }
};

class TestModule : public ORVModule {
public:
    using ORVModule::ORVModule;
    // The same value must come back through the 'Type' property of the object model.
    unsigned int GetModuleType() const override { return 'eLis'; }
};

// What a module tells its views.
class ModuleListener : public CPListener {
public:
    std::vector<unsigned int> codes;
    std::vector<unsigned int> currencies;  // the code each 'MODU' 1 pointed to

    // Only the module's own messages are noted. `data` is read for a currency change alone, since
    // only there does it point to a code, and the code is copied during the call.
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message != kORVModuleMessage)
            return;
        codes.push_back(code);
        if (code == kORVModuleDeviseChanged)
            currencies.push_back(*static_cast<unsigned int*>(data));
    }
};

// An action that notes its undo and redo.
class NotingAction : public CPAction {
public:
    // The log is borrowed and has to be alive whenever one of the callbacks runs.
    explicit NotingAction(std::vector<std::string>& log) : CPAction(1, 2, 3, 4), mLog(log) {}
    bool DoAction() override { return true; }
    bool UndoAction() override
    {
        mLog.push_back("undo");
        return true;
    }
    bool RedoAction() override
    {
        mLog.push_back("redo");
        return true;
    }
    // Noted separately from undo and redo, so a test can tell whether the handler released the
    // action at the module's ending or merely deleted it.
    void LetGo() override { mLog.push_back("let go"); }

private:
    std::vector<std::string>& mLog;
};

constexpr DeviseCode kEUR = ORVDeviseCode("EUR");
constexpr DeviseCode kUSD = ORVDeviseCode("USD");
constexpr DeviseCode kCHF = ORVDeviseCode("CHF");
// The base for derived ids as well: the module's window gets 1015, which is this plus 15.
constexpr short kModuleID = 1000;

class ModuleTest : public ContainerFixture {
protected:
    // The previous print system, host factory and window factory are kept for TearDown, as the new
    // ones are members of this fixture.
    void SetUp() override
    {
        ContainerFixture::SetUp();
        mPreviousPrintSystem = CPSetPrintSystem(&printSystem);
        mPreviousHosts = CPSetHostFactory(&hosts);
        mPreviousFactory = ORVSetWindowFactory(&windows);
        // The number is the worth of one unit in euros: a dollar is 0.5 and a franc 2. Order
        // matters too, since the currency ids follow it and the franc is number 3.
        group.devises = {{kEUR, 1.0, "Euro"}, {kUSD, 0.5, "Dollar"}, {kCHF, 2.0, "Franc suisse"}};
        gUserPrefs = &group;
    }
    void TearDown() override
    {
        // The group is withdrawn first, then the installed systems are restored in the reverse of
        // their order in SetUp, before the base fixture ends.
        gUserPrefs = nullptr;
        ORVSetWindowFactory(mPreviousFactory);
        CPSetHostFactory(mPreviousHosts);
        CPSetPrintSystem(mPreviousPrintSystem);
        ContainerFixture::TearDown();
    }

    // The modules a test makes share the same stores, so a second one with the same id reads what
    // the first one saved. No window exists until IModule is called or one is set.
    std::unique_ptr<TestModule> MakeModule(short id = kModuleID)
    {
        return std::make_unique<TestModule>(supervisor, &group.node, id, positions, pageSetups);
    }
    // The stored bytes of the page setup of `id`.
    std::vector<unsigned char> StoredPageSetup(short id)
    {
        Handle handle = nullptr;
        // No record gives an empty vector, which no stored format in these tests equals.
        if (!pageSetups.ReadResource(id, &handle))
            return {};
        // The handle read belongs to this function and is disposed of on return. The lock below is
        // declared after it, so it is released first, and it keeps the block in place while the
        // bytes are copied.
        CPStackHandle owned(handle);
        CPStackHandleLock lock(handle);
        const auto* bytes = reinterpret_cast<const unsigned char*>(static_cast<char*>(lock));
        return std::vector<unsigned char>(bytes, bytes + CPGetHandleSize(handle));
    }
    void StorePageSetup(short id, const std::vector<unsigned char>& bytes, const char* name = "")
    {
        unsigned char text[256];
        pageSetups.AddResource(id, CPUtf8ToPString(name, text), bytes.data(), unsigned(bytes.size()), nullptr);
    }

    FakePrintSystem printSystem;
    CPRecordingHostFactory hosts;
    NotingWindowFactory windows;
    TestGroup group;
    // Window positions and page setups are two sets over this one storage, which is declared
    // before them so that it is destroyed after them.
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    ORVWindowPosSet positions{storage};
    ORVPageSetupSet pageSetups{storage};
    CPPlateformWindowOwnerSupervisor supervisor;

private:
    CPPrintSystem* mPreviousPrintSystem = nullptr;
    CPHostFactory* mPreviousHosts = nullptr;
    ORVWindowFactory* mPreviousFactory = nullptr;
};

// Print format ---------------------------------------------------------------

TEST_F(ModuleTest, WithoutARecordTheModuleStartsWithTheDefaultsAndLeavesThemUnderItsIdWhenItEnds)
{
    auto module = MakeModule();
    EXPECT_EQ(module->GetModuleID(), kModuleID);
    EXPECT_EQ(module->GetPageSetups(), &pageSetups);
    EXPECT_TRUE(module->FormatAvailable());
    EXPECT_FALSE(module->Paysage());
    // Making a module writes no record by itself; the defaults stay in memory until Ending.
    EXPECT_FALSE(pageSetups.ResourceExists(kModuleID));
    // Deleted without its ending (a teardown), it writes nothing.
    MakeModule().reset();
    EXPECT_FALSE(pageSetups.ResourceExists(kModuleID));
    // This is the step that writes. The deletion on the next line adds nothing, so exactly one
    // record is counted below.
    module->Ending();
    module.reset();

    ASSERT_EQ(pageSetups.GetResourcesCount(), 1);
    unsigned char name[256];
    EXPECT_EQ(Bytes(pageSetups.GetResourceName(kModuleID, name)), "");
    // The size of the application's own stored form, which the test with a foreign record uses to
    // recognise a replaced one.
    EXPECT_EQ(StoredPageSetup(kModuleID).size(), 76u);
}

// A module whose writes fail while it ends: a closing tried again writes
// them again, and warns of nothing a second time.
TEST_F(ModuleTest, AnEndingWhoseWriteFailedWritesWhenTriedAgainAndWarnsOnce)
{
    // Counts the two overridable steps of an ending and makes the writing step throw the first
    // time only.
    class FailingOnce : public TestModule {
    public:
        using TestModule::TestModule;
        int warnings = 0;
        int writes = 0;
        int failures = 1;

    protected:
        void ModuleEndingWarnings() override { ++warnings; }
        void ModuleEnding() override
        {
            // Counted before the throw, so the failed attempt is included in the expected total of
            // 2.
            ++writes;
            if (failures > 0) {
                --failures;
                throw CPException(short(-34));
            }
        }
    };
    FailingOnce module(supervisor, &group.node, kModuleID, positions, pageSetups);
    // The exception leaves Ending with the module not ended and its page setup unwritten, which is
    // what allows another try.
    EXPECT_THROW(module.Ending(), CPException);
    EXPECT_FALSE(module.HasEnded());
    EXPECT_FALSE(pageSetups.ResourceExists(kModuleID));

    module.Ending();
    EXPECT_TRUE(module.HasEnded());
    EXPECT_TRUE(pageSetups.ResourceExists(kModuleID));
    // A third call, after success, does nothing: warnings stay at 1 and writes at 2.
    module.Ending();
    EXPECT_EQ(module.warnings, 1);
    EXPECT_EQ(module.writes, 2);
}

TEST_F(ModuleTest, AStoredFormatOfOursIsLoadedAndAReleasedModuleWritesNothing)
{
    auto first = MakeModule();
    // The confirmed page setup is saved by the command itself: `first` is then deleted without its
    // ending, and the next module still finds landscape.
    first->DoCommand(kCPPageSetupCommand);
    ASSERT_TRUE(first->Paysage());
    first.reset();

    auto second = MakeModule();
    EXPECT_TRUE(second->Paysage());
    // Passing true also releases the page setups, so the module has no store left to write to
    // afterwards.
    second->SavePrintFormat(true);
    EXPECT_EQ(second->GetPageSetups(), nullptr);
    EXPECT_TRUE(pageSetups.ResourceExists(kModuleID));
    // Removed by hand so that a late write by the released module would show up as a count of 1.
    pageSetups.RemoveResource(kModuleID);
    second.reset();
    EXPECT_EQ(pageSetups.GetResourcesCount(), 0);
}

TEST_F(ModuleTest, AForeignPageSetupSurvivesUntilTheUserConfirmsOne)
{
    // 120 bytes in a varying pattern (3, 10, 17 and so on, wrapping at 256), so both a changed
    // length and a changed byte would be noticed.
    std::vector<unsigned char> foreign(120);
    for (size_t i = 0; i < foreign.size(); ++i)
        foreign[i] = static_cast<unsigned char>(i * 7 + 3);
    StorePageSetup(kModuleID, foreign, "Format");

    // Loaded, refused, saved again: the record is as it was.
    auto module = MakeModule();
    // A record that can't be read as a format gives the portrait default, and saving that default
    // must not overwrite the record.
    EXPECT_FALSE(module->Paysage());
    module->SavePrintFormat(false);
    module.reset();
    EXPECT_EQ(StoredPageSetup(kModuleID), foreign);

    // A cancelled page setup changes nothing either.
    printSystem.confirmPageSetup = false;
    module = MakeModule();
    module->DoCommand(kCPPageSetupCommand);
    module.reset();
    EXPECT_EQ(StoredPageSetup(kModuleID), foreign);

    // A confirmed one replaces it with our stored form.
    printSystem.confirmPageSetup = true;
    module = MakeModule();
    module->DoCommand(kCPPageSetupCommand);
    module.reset();
    const std::vector<unsigned char> stored = StoredPageSetup(kModuleID);
    ASSERT_EQ(stored.size(), 76u);
    Handle handle = CPNewHandle(stored.data(), long(stored.size()));
    CPPrintFormat check;
    // A separate format object reads the stored bytes, which proves that they are valid and carry
    // the landscape, not only that their size is right.
    EXPECT_TRUE(check.SetFormatHandle(handle));
    EXPECT_TRUE(check.Paysage());
}

TEST_F(ModuleTest, WithoutAPrintSystemNothingIsWritten)
{
    // Removed before the module is built, so it never has a format to save. Even a proper ending
    // then leaves the set empty.
    CPSetPrintSystem(nullptr);
    auto module = MakeModule();
    module->Ending();
    module.reset();
    EXPECT_EQ(pageSetups.GetResourcesCount(), 0);
}

// Window ---------------------------------------------------------------------

TEST_F(ModuleTest, WithoutAWindowTheModuleMakesItsOwnThroughTheFactory)
{
    // Held by a plain pointer because the test deletes it partway, to watch what happens to its
    // window.
    auto* module = new TestModule(supervisor, &group.node, kModuleID, positions, pageSetups);
    ModuleListener listener;
    // Attached before IModule, or the currency message sent while the module is being initialised
    // would be missed.
    module->AddListener(&listener, false);
    module->IModule(nullptr);

    ASSERT_EQ(windows.made.size(), 1u);
    const NotingWindowFactory::Made& made = windows.made[0];
    EXPECT_EQ(made.positions, &positions);
    // 1000, the module's id, plus 15.
    EXPECT_EQ(made.windowID, 1015);
    EXPECT_EQ(made.kind, 1);
    EXPECT_EQ(made.title, "");
    EXPECT_EQ(made.attributes, 14);
    EXPECT_EQ(module->GetWindow(), made.window);
    EXPECT_TRUE(module->OwnsWindow());
    CPRecordingWindowHost* host = CPRecordingHostOf(*made.window);
    EXPECT_EQ(host->MinimumWidth(), 1000);
    EXPECT_EQ(host->MinimumHeight(), 500);
    // The views start in the current currency.
    EXPECT_EQ(listener.currencies, std::vector<unsigned int>{kEUR});

    // The guard turns false when the host is destroyed, so after the deletion it shows that the
    // module took its own window and host with it.
    const CPGuardedHost<CPRecordingWindowHost> guard(host);
    delete module;
    EXPECT_FALSE(guard);
}

TEST_F(ModuleTest, AGivenWindowIsTheModulesWithoutBeingItsOwn)
{
    auto module = MakeModule();
    CPWindow window(*module, nullptr);
    module->IModule(&window);
    EXPECT_EQ(module->GetWindow(), &window);
    EXPECT_FALSE(module->OwnsWindow());
    EXPECT_TRUE(windows.made.empty());
    // The window is local and is destroyed before the module, which was declared earlier, so the
    // module has to forget it first.
    module->SetWindow(nullptr);
}

TEST_F(ModuleTest, WithoutAFactoryMakingAWindowFailsClearly)
{
    // TearDown puts the earlier factory back. The failure must be an exception that leaves the
    // module without a window, not with a partly made one.
    ORVSetWindowFactory(nullptr);
    auto module = MakeModule();
    EXPECT_THROW(module->IModule(nullptr), CPException);
    EXPECT_EQ(module->GetWindow(), nullptr);
}

TEST_F(ModuleTest, AModuleWindowKeepsItsPlaceUnderItsIdNamedAfterItsTitle)
{
    CPPlateformWindowOwnerSupervisor owners;
    CPWindowOwner owner(owners);
    unsigned char title[256];
    auto* window = new ORVWindow(positions, 1015, owner, 1, CPUtf8ToPString("Relevé", title), 14, nullptr);
    owner.SetWindow(window);
    // Top, left, bottom, right. The same four numbers must be in the record once the window has
    // been killed.
    window->SetPosition(Rect{120, 80, 520, 780});
    window->Kill();

    CPWindowPos kept{};
    ASSERT_TRUE(positions.ReadResource(1015, &kept));
    EXPECT_EQ(kept.top, 120);
    EXPECT_EQ(kept.left, 80);
    EXPECT_EQ(kept.bottom, 520);
    EXPECT_EQ(kept.right, 780);
    unsigned char name[256];
    // The record's name is compared byte for byte with the title, in the encoding the window was
    // given.
    EXPECT_EQ(Bytes(positions.GetResourceName(1015, name)), Bytes(title));

    // Has the same id as the killed window and a null initial position, so the place checked below
    // comes from the record that LoadPosition finds.
    ORVWindow again(positions, 1015, owner, 1, title, 14, nullptr);
    owner.SetWindow(&again);
    ASSERT_TRUE(again.LoadPosition());
    Rect placed;
    again.GetPosition(&placed);
    EXPECT_EQ(placed.top, 120);
    EXPECT_EQ(placed.left, 80);
    // `again` is a local destroyed before its owner, so the owner lets go of it here.
    owner.SetWindow(nullptr);

    // Another id has no record: the window stays where it is.
    ORVWindow elsewhere(positions, 1016, owner, 1, title, 14, nullptr);
    EXPECT_FALSE(elsewhere.LoadPosition());
}

// Currency ---------------------------------------------------------------------

TEST_F(ModuleTest, WithNoChoiceTheReferenceCurrencyIsReportedButNoId)
{
    auto module = MakeModule();
    EXPECT_EQ(module->GetDeviseCode(), kEUR);
    // The code falls back to the reference currency, but the id does not: it is 0, meaning no
    // choice, although the euro is in the list.
    EXPECT_EQ(module->GetDeviseID(), 0);
    EXPECT_EQ(module->GetMainDeviseCode(), kEUR);

    module->SetDeviseCode(kCHF);
    EXPECT_EQ(module->GetDeviseCode(), kCHF);
    // The franc is the third currency of the fixture's group.
    EXPECT_EQ(module->GetDeviseID(), 3);
    unsigned char name[256];
    module->GetDeviseName(name);
    EXPECT_EQ(Bytes(name), "Franc suisse");

    // A code the group does not know is accepted, but it has no id.
    module->SetDeviseCode(ORVDeviseCode("XXX"));
    EXPECT_EQ(module->GetDeviseID(), 0);
}

TEST_F(ModuleTest, SettingTheCurrencyAlwaysTellsTheViews)
{
    auto module = MakeModule();
    ModuleListener listener;
    module->AddListener(&listener, false);
    module->SetDeviseCode(kUSD);
    // The same currency again must still send a message, hence two entries with code 1 before the
    // 2 from the status change.
    module->SetDeviseCode(kUSD);
    module->SetShowStatus(true, false, true);
    EXPECT_EQ(listener.codes, (std::vector<unsigned int>{1, 1, 2}));
    EXPECT_EQ(listener.currencies, (std::vector<unsigned int>{kUSD, kUSD}));
    EXPECT_TRUE(module->ShowPrevu());
    EXPECT_TRUE(module->ShowEngage());
    EXPECT_TRUE(module->ShowPointe());
}

TEST_F(ModuleTest, AmountsConvertThroughTheReferenceCurrency)
{
    auto module = MakeModule();
    module->SetDeviseCode(kUSD);  // one dollar is worth half a euro
    // 10 euros divided by 0.5 are 20 dollars; the next line multiplies 20 by 0.5 to come back.
    EXPECT_DOUBLE_EQ(module->MontantToDevise(10.0), 20.0);
    EXPECT_DOUBLE_EQ(module->DeviseToMontant(20.0), 10.0);

    // One conversion to the display currency. The known pair is an amount already at hand in some
    // currency, and 99 is chosen so that its use can't be confused with a computed result.
    struct Case {
        const char* what;
        DeviseCode local;
        double localAmount;
        DeviseCode known;
        double knownAmount;
        double toDevise;
    };
    // The order of preference: the local amount if it is already in dollars, then the known one if
    // that is, else a computation. For 7 francs that is 7 × 2 = 14 euros, then 14 / 0.5 = 28
    // dollars. A known amount in euros is ignored, even though that is the reference.
    const Case cases[] = {
        {"local is the display currency", kUSD, 7.0, kUSD, 99.0, 7.0},
        {"known is the display currency", kCHF, 7.0, kUSD, 99.0, 99.0},
        {"no known pair", kCHF, 7.0, 0, 99.0, 28.0},
        {"known pair in another currency", kCHF, 7.0, kEUR, 99.0, 28.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(module->LocalDeviseToDevise(c.local, c.localAmount, c.known, c.knownAmount), c.toDevise);
    }

    // Back: the known pair counts when it is in the local currency.
    EXPECT_DOUBLE_EQ(module->DeviseToLocalDevise(kUSD, 7.0, kCHF, 99.0), 7.0);
    // The known amount is in francs, the target, so it is returned as it is. Without it, 28
    // dollars are 14 euros, or 7 francs.
    EXPECT_DOUBLE_EQ(module->DeviseToLocalDevise(kCHF, 28.0, kCHF, 99.0), 99.0);
    EXPECT_DOUBLE_EQ(module->DeviseToLocalDevise(kCHF, 28.0, 0, 99.0), 7.0);

    // With none chosen a stored code of 0 never matches a known code of 0.
    module->SetDeviseCode(0);
    // With no choice the amounts are shown in euros: 5 euros stay 5 and 5 francs become 10.
    // Comparing the raw codes would match 0 with 0 and return 99.
    EXPECT_DOUBLE_EQ(module->LocalDeviseToDevise(kEUR, 5.0, 0, 99.0), 5.0);
    EXPECT_DOUBLE_EQ(module->LocalDeviseToDevise(kCHF, 5.0, 0, 99.0), 10.0);

    // The account forms use the account's currency and no known pair.
    TestCompte compte("Courant", nullptr);
    compte.devise = kCHF;
    module->SetDeviseCode(kUSD);
    // The known pair passed here is in dollars, the display currency, and would give 99 if it were
    // used. The computed 28 shows that the account form leaves it out.
    EXPECT_DOUBLE_EQ(module->LocalDeviseToDevise(compte, 7.0, kUSD, 99.0), 28.0);
    EXPECT_DOUBLE_EQ(module->DeviseToLocalDevise(compte, 28.0, kCHF, 99.0), 7.0);
}

// Listening --------------------------------------------------------------------

TEST_F(ModuleTest, AGroupOpenedTwiceRegistersTheModuleOnce)
{
    auto module = MakeModule();
    ModuleListener listener;
    module->AddListener(&listener, false);
    // Container message 1 makes the module register with the group and with its currencies. It is
    // sent twice to show that the second does not add another registration.
    module->ListenTo(nullptr, kORVContainerMessage, 1, nullptr);
    module->ListenTo(nullptr, kORVContainerMessage, 1, nullptr);
    EXPECT_TRUE(group.IsListening(module.get()));
    EXPECT_TRUE(group.GetDevises().IsListening(module.get()));
    // The openings themselves may have sent messages, so counting starts afresh here.
    listener.codes.clear();

    // Each broadcaster reaches it once.
    short id = 1;
    // Registered twice, the module would answer this single broadcast with two messages.
    group.GetDevises().BroadcastMessage(kCPResourceMessage, kCPResourceChanged, &id);
    EXPECT_EQ(listener.codes, std::vector<unsigned int>{1});
    group.BroadcastMessage(kORVContainerMessage, 1, nullptr);
    EXPECT_EQ(listener.codes, (std::vector<unsigned int>{1, 1}));

    // Other messages change nothing.
    module->ListenTo(nullptr, kORVContainerMessage, 3, nullptr);
    // A resource message counts only when it comes from the currencies: here the sender is the
    // group, and the total stays at 2.
    module->ListenTo(&group, kCPResourceMessage, kCPResourceChanged, &id);
    EXPECT_EQ(listener.codes.size(), 2u);
}

TEST_F(ModuleTest, ACurrencyChangeReappliesTheChoiceAndIsIgnoredWithoutAGroup)
{
    auto module = MakeModule();
    module->SetDeviseCode(kCHF);
    ModuleListener listener;
    module->AddListener(&listener, false);
    short id = 3;
    // The chosen franc is sent to the views again, although the choice itself did not change.
    module->ListenTo(&group.GetDevises(), kCPResourceMessage, kCPResourceRenamed, &id);
    EXPECT_EQ(listener.currencies, std::vector<unsigned int>{kCHF});

    // With no group there are no currencies to look up, so the same message must be dropped
    // without a broadcast.
    gUserPrefs = nullptr;
    module->ListenTo(&group.GetDevises(), kCPResourceMessage, kCPResourceRenamed, &id);
    EXPECT_EQ(listener.currencies.size(), 1u);
}

// Commands ---------------------------------------------------------------------

TEST_F(ModuleTest, UndoFollowsTheModulesActionHandler)
{
    auto module = MakeModule();
    bool enabled = true;
    // True means the command is known here; whether it can be used is in `enabled`, which is false
    // while no action is kept.
    ASSERT_TRUE(module->GetCommandState(11, &enabled, nullptr));
    EXPECT_FALSE(enabled);

    std::vector<std::string> log;
    ASSERT_TRUE(module->GetActionHandler().PostToDoAction(std::make_unique<NotingAction>(log)));
    ASSERT_TRUE(module->GetCommandState(11, &enabled, nullptr));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(module->DoCommand(11));
    // The same command goes back and forth: after an undo, the next call redoes.
    EXPECT_TRUE(module->DoCommand(11));
    EXPECT_EQ(log, (std::vector<std::string>{"undo", "redo"}));
}

// What the module's last action still writes is written as the module
// ends; deleted without its ending (a teardown), the module lets go of
// nothing.
TEST_F(ModuleTest, TheLastActionIsLetGoAsTheModuleEndsAndNotAsItIsDeleted)
{
    for (const bool ended : {false, true}) {
        // Declared before the module so that it is still there when the module and its last action
        // are destroyed.
        std::vector<std::string> log;
        auto module = MakeModule();
        ASSERT_TRUE(module->GetActionHandler().PostToDoAction(std::make_unique<NotingAction>(log)));
        if (ended) {
            module->Ending();
            // The handler must no longer hold the action, so the deletion that follows can't
            // release it a second time.
            EXPECT_EQ(module->GetActionHandler().GetLastAction(), nullptr);
        }
        module.reset();
        // Without an ending the log stays empty; with one it holds a single entry.
        EXPECT_EQ(log, ended ? std::vector<std::string>{"let go"} : std::vector<std::string>{}) << ended;
    }
}

TEST_F(ModuleTest, EditSaveImportAndExportAreDisabledAndStopAtTheModule)
{
    auto module = MakeModule();
    for (unsigned long command : {12ul, 13ul, 14ul, 15ul, 16ul, 18ul, 500ul, 501ul}) {
        SCOPED_TRACE(command);
        bool enabled = true;
        bool checked = true;
        // A true answer with `enabled` false stops the search at the module, so nothing further on
        // can enable the command. `checked` keeps the value it had.
        EXPECT_TRUE(module->GetCommandState(command, &enabled, &checked));
        EXPECT_FALSE(enabled);
        EXPECT_TRUE(checked);
        EXPECT_FALSE(module->DoCommand(command));
    }

    // 17 is not among them: the window owner, which does not know it.
    bool enabled = true;
    // False means nobody here knows the command, and `enabled` is then left as the caller set it.
    EXPECT_FALSE(module->GetCommandState(17, &enabled, nullptr));
    EXPECT_TRUE(enabled);

    // No help in this application; the command is answered all the same.
    EXPECT_TRUE(module->GetCommandState(100, &enabled, nullptr));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(module->DoCommand(100));

    // Page setup and print are the printable owner's.
    EXPECT_TRUE(module->GetCommandState(kCPPageSetupCommand, &enabled, nullptr));
    EXPECT_TRUE(enabled);
}

// Object model -----------------------------------------------------------------

TEST_F(ModuleTest, TheModuleAnswersItsTypeAndItsWindowAsTheOnlySubModel)
{
    auto* module = new TestModule(supervisor, &group.node, kModuleID, positions, pageSetups);
    EXPECT_EQ(module->GetObjectType(), kORVModuleObjectType);

    long value = 0;
    EXPECT_TRUE(module->GetObjectProperty('Type', value));
    EXPECT_EQ(value, long('eLis'));

    unsigned char name[256];
    EXPECT_EQ(Bytes(module->GetObjectName(name)), "");

    unsigned int count = 0;
    EXPECT_TRUE(module->GetSubModelCount('cwin', &count));
    // The count is 1 even before there is a window, while asking for the window itself fails below
    // until IModule has made it.
    EXPECT_EQ(count, 1u);
    // Preset so that an unknown kind can be seen to leave the caller's count alone.
    count = 7;
    EXPECT_FALSE(module->GetSubModelCount('cpte', &count));
    EXPECT_EQ(count, 7u);

    CPModelObject* sub = nullptr;
    EXPECT_FALSE(module->GetSubModelByAbsolutePosition('cwin', 1, &sub));

    // Makes the window through the factory. From here on the module's name is the window's title.
    module->IModule(nullptr);
    unsigned char title[256];
    module->GetWindow()->SetName(CPUtf8ToPString("Compte courant", title));
    EXPECT_EQ(Bytes(module->GetObjectName(name)), "Compte courant");
    // Positions count from 1, so 2 is already past the only window.
    EXPECT_TRUE(module->GetSubModelByAbsolutePosition('cwin', 1, &sub));
    EXPECT_EQ(sub, static_cast<CPModelObject*>(module->GetWindow()));
    EXPECT_FALSE(module->GetSubModelByAbsolutePosition('cwin', 2, &sub));
    delete module;
}

}  // namespace
