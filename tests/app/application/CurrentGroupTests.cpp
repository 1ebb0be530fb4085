// The current account group: changing it (with recovery), the load
// operations, group files, the recent groups and new groups.

#include "tests/app/application/ContainerTestSupport.h"

#include "app/application/ORVCategorieDataStructure.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPDataStructure.h"
#include "system/FileSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <type_traits>

namespace {

using Events = std::vector<std::string>;

// Adds the 'CONT' codes to the container's events.
class EventListener : public CPListener {
public:
    explicit EventListener(std::vector<std::string>& events) : mEvents(events) {}
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* datum) override
    {
        if (message != kORVContainerMessage)
            return;
        mEvents.push_back("CONT " + std::to_string(code));
        data.push_back(datum);
    }
    std::vector<void*> data;

private:
    // A reference, so the listener can write into another log. Given the container's own events,
    // it puts codes and openings into one sequence.
    std::vector<std::string>& mEvents;
};

// A group that hands out its interface as a member, as the group document
// does: releasing that interface deletes the whole group. The interface is
// not the first member, so deleting it as if it were the group frees an
// address that was never allocated.
struct HeldGroup;
class HeldGroupSide : public TestGroup {
public:
    // The holder is still being constructed when it passes itself here, so the reference is only
    // stored. The null flag leaves the logging of the deletion to the holder's destructor.
    HeldGroupSide(HeldGroup& holder, const CPFileSpec& spec) : TestGroup(nullptr, spec), mHolder(holder) {}
    void DeleteGroup() override;

private:
    HeldGroup& mHolder;
};
struct HeldGroup {
    HeldGroup(std::vector<std::string>& log, const CPFileSpec& spec) : log(log), side(*this, spec) {}
    // The body of a destructor runs before the members are destroyed, so `side` can still be asked
    // for its file name.
    ~HeldGroup() { log.push_back("delete held " + side.file.GetPath().filename().string()); }
    std::vector<std::string>& log;
    HeldGroupSide side;
};
// Defined after HeldGroup because deleting needs the complete type. The call destroys the object
// that contains this one, so no member may be touched after the delete.
void HeldGroupSide::DeleteGroup()
{
    delete &mHolder;
}

// A container whose groups are held groups; the initialiser of a group of
// `throwing` fails.
class HoldingContainer : public TestContainer {
public:
    // The pointer returned refers to the `side` member, while the HeldGroup itself came from
    // `new`, so releasing must go through DeleteGroup. The failure is armed before the return,
    // since the container runs the initialiser afterwards.
    ORVUserDocumentPtr OpenUserPreferences(CPFileSpec* spec, bool* created) override
    {
        *created = false;
        auto* held = new HeldGroup(events, *spec);
        held->side.initThrows = *spec == throwing;
        return ORVUserDocumentPtr(&held->side);
    }
    CPFileSpec throwing;
};

// Only the group releases itself: an interface may be one of its members.
static_assert(!std::is_destructible_v<ORVUserInterface>);
// is_destructible_v is false when the destructor cannot be reached from outside, so a `delete`
// through either interface does not compile. Making such a destructor public stops the build here.
static_assert(!std::is_destructible_v<ORVUserDocumentInterface>);

// Binds the structure to the set it is given, which lets the new-group test check that the models
// go into the group's own categories.
std::unique_ptr<CPResourceStructure> MakeStructure(CPResourceSet& categories)
{
    return std::make_unique<CPResourceStructure>(1, &categories);
}

class CurrentGroup : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        container = std::make_unique<TestContainer>();
        container->examplesFolder = Spec("Exemples");
        container->IContainer();
        container->events.clear();
        container->AddListener(&listener, true);
    }
    void TearDown() override
    {
        // Fixture members are destroyed only after TearDown. The container has to go first, while
        // the listener it broadcasts to and whatever the base fixture takes down still exist.
        container.reset();
        // The trash a test installs writes into a vector local to that test, which no longer
        // exists here.
        InstallTrash(nullptr);
        ContainerFixture::TearDown();
    }

    // A group file of the test folder, made when asked.
    CPFileSpec GroupFile(const std::string& name, bool make = true, unsigned int type = 'SOC3')
    {
        const CPFileSpec spec = Spec(name);
        if (make) {
            Write(spec.GetPath(), "group");
            CPSetFileType(spec, type);
        }
        return spec;
    }
    // Null both without a group and when the current one is not a TestGroup, so a null result does
    // not by itself prove that gUserPrefs is null.
    TestGroup* Current() { return dynamic_cast<TestGroup*>(gUserPrefs); }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const auto& shown : dialogs.shown)
            messages.push_back(shown.message);
        return messages;
    }
    static std::string Entry(short list, short index) { return Bytes(CPString(list, index)); }
    std::vector<std::string> RecentNames()
    {
        CPFileSpecArray recent;
        container->GetRecentUserPrefs(recent);
        std::vector<std::string> names;
        for (const CPFileSpec& spec : recent)
            names.push_back(spec.GetPath().filename().string());
        return names;
    }

    Events& events() { return eventLog; }

    std::unique_ptr<TestContainer> container;
    Events eventLog;  // the 'CONT' codes heard
    EventListener listener{eventLog};
};

TEST_F(CurrentGroup, ChangingToTheCurrentGroupsFileBringsItForward)
{
    CPFileSpec a = GroupFile("A.soc");
    ASSERT_TRUE(container->ChangeUserPreferences(a, true, false));
    TestGroup* group = Current();
    ASSERT_NE(group, nullptr);
    // Across the tests the first flag is true for a new group, the second follows the import
    // argument, and the third is false for a sample.
    EXPECT_EQ(group->inits, (std::vector<GroupInit>{{false, false, true}}));
    EXPECT_EQ(events(), (Events{"CONT 1"}));
    EXPECT_EQ(listener.data.back(), static_cast<void*>(gUserPrefs));

    // The extra "." makes the path differ as text though it names the same file. The comparison
    // has to see through that: the group is neither initialised nor announced again, only brought
    // forward.
    CPFileSpec same(root / "." / "A.soc");
    EXPECT_TRUE(container->ChangeUserPreferences(same, true, false));
    EXPECT_EQ(Current(), group);
    EXPECT_EQ(group->broughtToFront, 1);
    EXPECT_EQ(events(), (Events{"CONT 1"}));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CurrentGroup, ASwitchOpensTheNewGroupBeforeClosingTheOld)
{
    CPFileSpec a = GroupFile("A.soc");
    CPFileSpec b = GroupFile("B.soc");
    ASSERT_TRUE(container->ChangeUserPreferences(a, true, false));
    ORVUserInterface* first = gUserPrefs;
    container->events.clear();
    events().clear();
    listener.data.clear();

    // An import into a new group tells its initialiser, whatever was current.
    ASSERT_TRUE(container->ChangeUserPreferences(b, true, true));
    Events all = container->events;
    // B's initialiser runs only once A is deleted, so the old group is already gone when it
    // starts.
    EXPECT_EQ(all, (Events{"open B.soc", "delete A.soc", "init B.soc"}));
    EXPECT_EQ(events(), (Events{"CONT 2", "CONT 3", "CONT 1"}));
    EXPECT_EQ(listener.data, (std::vector<void*>{first, nullptr, gUserPrefs}));
    EXPECT_EQ(Current()->inits, (std::vector<GroupInit>{{false, true, true}}));
    EXPECT_EQ(Current()->file, b);
    EXPECT_EQ(RecentNames(), (std::vector<std::string>{"B.soc", "A.soc"}));
}

TEST_F(CurrentGroup, AFileOpenElsewhereIsRefused)
{
    CPFileSpec a = GroupFile("A.soc");
    CPFileSpec b = GroupFile("B.soc");
    // Holds the lock until the end of the test, so both attempts below meet a file in use.
    DocumentLock otherApplication(b.GetPath());
    ASSERT_EQ(otherApplication.TryLock(), DocumentLock::Outcome::Acquired);

    EXPECT_FALSE(container->ChangeUserPreferences(b, true, false));
    EXPECT_EQ(Messages(), (std::vector<std::string>{Entry(351, 19)}));
    EXPECT_EQ(gUserPrefs, nullptr);
    // No "open" event: the refusal comes before the opener is called.
    EXPECT_TRUE(container->events.empty());

    // With a group current, that group is back and announced.
    dialogs.shown.clear();
    ASSERT_TRUE(container->ChangeUserPreferences(a, true, false));
    container->events.clear();
    events().clear();
    EXPECT_FALSE(container->ChangeUserPreferences(b, true, false));
    EXPECT_EQ(Messages(), (std::vector<std::string>{Entry(351, 19)}));
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->file, a);
    // The group in use is closed and reopened even though B was not opened. Pointers to the group
    // taken before a refused change are stale afterwards, hence the fresh calls of Current()
    // above.
    EXPECT_EQ(events(), (Events{"CONT 2", "CONT 3", "CONT 1"}));
}

TEST_F(CurrentGroup, AGroupWhoseInitialiserThrowsIsDeleted)
{
    CPFileSpec a = GroupFile("A.soc");
    container->openings[a.GetUtf8Path()] = TestContainer::Opening::InitialiserThrows;
    EXPECT_FALSE(container->ChangeUserPreferences(a, true, false));
    EXPECT_EQ(gUserPrefs, nullptr);
    EXPECT_EQ(container->events, (Events{"open A.soc", "init A.soc", "delete A.soc"}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{Entry(351, 3)}));
    // The failed group was deleted before code 1 would have announced it, and its file is not
    // among the recent ones. A file is entered there only once its group's initialiser has
    // succeeded.
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(RecentNames().empty());
}

TEST_F(CurrentGroup, EveryWayOutReleasesAGroupHeldThroughAMemberInterfaceWhole)
{
    // The fixture's container goes before the other is made: both set gContainer, and the end of
    // one would clear what the other had set.
    container.reset();
    auto holding = std::make_unique<HoldingContainer>();
    holding->examplesFolder = Spec("Exemples");
    holding->IContainer();
    CPFileSpec a = GroupFile("A.soc");
    CPFileSpec b = GroupFile("B.soc");
    CPFileSpec c = GroupFile("C.soc");
    holding->throwing = c;

    ASSERT_TRUE(holding->ChangeUserPreferences(a, true, false));
    // Switching closes the previous group, a failed initialiser deletes the
    // new one (the previous one is reopened) and closing releases the last.
    ASSERT_TRUE(holding->ChangeUserPreferences(b, true, false));
    EXPECT_FALSE(holding->ChangeUserPreferences(c, true, false));
    holding->CloseUserPreferences(&gUserPrefs);
    EXPECT_EQ(gUserPrefs, nullptr);
    const std::vector<std::string> deleted = [&] {
        std::vector<std::string> out;
        for (const std::string& event : holding->events)
            if (event.rfind("delete held ", 0) == 0)
                out.push_back(event.substr(12));
        return out;
    }();
    // The switch to B deletes A, the change to C closes B, C goes when its initialiser throws,
    // then B is reopened in its place and goes at the final close. Hence B appears twice, as two
    // objects.
    EXPECT_EQ(deleted, (std::vector<std::string>{"A.soc", "B.soc", "C.soc", "B.soc"}));
}

TEST_F(CurrentGroup, AFailedChangeReopensThePreviousGroup)
{
    struct Case {
        const char* name;
        TestContainer::Opening opening;
        Events opened;
        std::vector<std::string> shown;
    };
    // In the first case B has been opened, so its opening and deletion appear; an opener that
    // refuses or throws leaves no such event. The ending is the same in all three: A opened,
    // initialised and announced with 1.
    const std::vector<Case> cases = {
        {"initialiser throws",
         TestContainer::Opening::InitialiserThrows,
         {"open B.soc", "CONT 2", "delete A.soc", "CONT 3", "init B.soc", "delete B.soc", "open A.soc", "init A.soc",
          "CONT 1"},
         {Entry(351, 3)}},
        {"opener refuses",
         TestContainer::Opening::Refuses,
         {"CONT 2", "delete A.soc", "CONT 3", "open A.soc", "init A.soc", "CONT 1"},
         {}},
        {"opener throws",
         TestContainer::Opening::Throws,
         {"CONT 2", "delete A.soc", "CONT 3", "open A.soc", "init A.soc", "CONT 1"},
         {CPRecordingDialogs::Text(CPException(1).GetErrorStr())}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPFileSpec a = GroupFile("A.soc");
        CPFileSpec b = GroupFile("B.soc");
        container->openings[b.GetUtf8Path()] = c.opening;
        ASSERT_TRUE(container->ChangeUserPreferences(a, true, false));
        dialogs.shown.clear();
        // Both logs in one, in order.
        container->events.clear();
        EventListener merged(container->events);
        container->RemoveListener(&listener);
        container->AddListener(&merged, true);

        EXPECT_FALSE(container->ChangeUserPreferences(b, true, false));
        EXPECT_EQ(container->events, c.opened);
        EXPECT_EQ(Messages(), c.shown);
        ASSERT_NE(Current(), nullptr);
        EXPECT_EQ(Current()->file, a);
        EXPECT_EQ(merged.data.back(), static_cast<void*>(gUserPrefs));
        EXPECT_EQ(RecentNames().front(), "A.soc");

        // `merged` ends with the loop body while the container lives on, so it must be taken off
        // before the close below broadcasts again.
        container->RemoveListener(&merged);
        container->AddListener(&listener, true);
        // Each case has to start without a group: with A still current, the next change to A would
        // only bring it forward.
        container->CloseUserPreferences(&gUserPrefs);
    }
}

TEST_F(CurrentGroup, SamplesAreNeverRememberedAndTheFirstNeverRecent)
{
    std::filesystem::create_directories(root / "Exemples");
    // The sample's file name comes from the string list, so the file made here is the one the
    // container looks for.
    const std::string sampleName = CPPStringToUtf8(CPString(361, 7)) + ".soc";
    Write(root / "Exemples" / sampleName, "sample");
    CPSetFileType(CPFileSpec(root / "Exemples" / sampleName), 'SOC3');

    ASSERT_TRUE(container->LoadSampleUserPrefs(1));
    EXPECT_EQ(Current()->inits, (std::vector<GroupInit>{{false, false, false}}));
    EXPECT_TRUE(RecentNames().empty());
    CPFileSpec sample = Current()->file;
    // Adding it by hand has no effect either: the refusal lies in AddRecentUserPrefs, not just in
    // the loading.
    container->AddRecentUserPrefs(sample);
    EXPECT_TRUE(RecentNames().empty());
    EXPECT_FALSE(gGlobalPrefs->HasUserFileSpec());

    // Sample 2 is not shipped.
    EXPECT_FALSE(container->LoadSampleUserPrefs(2));
    EXPECT_FALSE(container->LoadSampleUserPrefs(3));
}

TEST_F(CurrentGroup, TheRecentListKeepsExistingGroupFilesMostRecentFirst)
{
    std::filesystem::create_directories(root / "Dossier.soc");
    CPFileSpec folder = Spec("Dossier.soc");
    CPFileSpec missing = GroupFile("Disparu.soc", false);
    CPFileSpec old = GroupFile("Ancien.grp", true, 'USR3');
    CPFileSpec a = GroupFile("A.soc");
    CPFileSpec b = GroupFile("B.soc");
    // Five candidates, two kept: the folder, the missing file and the 'USR3' file are dropped.
    // Later entries come first, so B precedes A.
    for (CPFileSpec* spec : {&a, &folder, &missing, &old, &b})
        container->AddRecentUserPrefs(*spec);
    EXPECT_EQ(RecentNames(), (std::vector<std::string>{"B.soc", "A.soc"}));

    // Opening again moves a file to the front without doubling it.
    container->AddRecentUserPrefs(a);
    EXPECT_EQ(RecentNames(), (std::vector<std::string>{"A.soc", "B.soc"}));

    // The list keeps the ten most recent.
    for (int i = 1; i <= 12; ++i) {
        // With A and B that makes 14 files for 10 places: G12 to G3 stay, while G2, G1, A and B
        // fall off the end.
        CPFileSpec spec = GroupFile("G" + std::to_string(i) + ".soc");
        container->AddRecentUserPrefs(spec);
    }
    const std::vector<std::string> names = RecentNames();
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "G12.soc");
    EXPECT_EQ(names.back(), "G3.soc");

    container->ClearRecentUserPrefs();
    EXPECT_TRUE(RecentNames().empty());
}

TEST_F(CurrentGroup, GroupFileOperations)
{
    CPFileSpec missing = GroupFile("Disparu.soc", false);
    EXPECT_FALSE(container->DeleteUserPrefsFile(missing));
    EXPECT_TRUE(dialogs.shown.empty());

    CPFileSpec a = GroupFile("A.soc");
    CPFileSpec folder = Spec("");
    EXPECT_TRUE(container->CopyUserPrefsFile(a, folder, PStr("Copie.soc")));
    EXPECT_EQ(Read(root / "Copie.soc"), "group");
    // The name is taken: the user is told.
    EXPECT_FALSE(container->CopyUserPrefsFile(a, folder, PStr("Copie.soc")));
    EXPECT_EQ(Messages(), (std::vector<std::string>{Entry(258, 1)}));

    CPFileSpec copy = Spec("Copie.soc");
    EXPECT_TRUE(container->DeleteUserPrefsFile(copy));
    EXPECT_FALSE(std::filesystem::exists(root / "Copie.soc"));
}

TEST_F(CurrentGroup, WithNoKnownGroupTheFirstAccountsAssistantRuns)
{
    EXPECT_FALSE(container->LoadUserUserPrefs());
    EXPECT_EQ(assistants.newComptes, 1);
    EXPECT_TRUE(panels.shown.empty());

    // A known group is opened and stays the last one.
    CPFileSpec a = GroupFile("A.soc");
    gGlobalPrefs->SetUserFileSpec(a);
    EXPECT_TRUE(container->LoadUserUserPrefs());
    EXPECT_EQ(Current()->file, a);
    EXPECT_EQ(assistants.newComptes, 1);
}

TEST_F(CurrentGroup, LoadFailuresAreReportedThenEndSilently)
{
    auto* preferences = static_cast<TestGlobalPreferences*>(gGlobalPrefs);
    CPFileSpec a = GroupFile("A.soc");
    // A file that would load, so that the injected failure is the only reason for an error.
    gGlobalPrefs->SetUserFileSpec(a);
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::string last;  // what LoadLastUserPrefs shows
        std::string user;  // what LoadUserUserPrefs shows
    };
    // Split because a hex escape takes in every hex digit that follows: in one literal, the "b" of
    // "branch" would be read as part of \x8E.
    const std::string text =
        "Disque d\x8E"
        "branch\x8E";
    // The same failure is worded differently: LoadLastUserPrefs shows the list entry where
    // LoadUserUserPrefs shows the exception's own text. A short has no text, so both show the
    // entry; code 0 shows nothing.
    const std::vector<Case> cases = {
        {"exception 1", [&] { throw CPException(PStr(text).bytes); }, Entry(351, 3), text},
        {"short 1", [] { throw short(1); }, Entry(351, 3), Entry(351, 3)},
        {"exception 0", [] { throw CPException(0); }, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preferences->failLastFile = c.raise;
        // Each load has to report and then throw a plain short 0, whatever was raised inside it.
        // The original failure, a CPException or a short 1, must not come through, so the caller
        // can tell that nothing is left to report.
        for (auto [load, expected] :
             {std::pair<bool (ORVContainer::*)(), std::string>{&ORVContainer::LoadLastUserPrefs, c.last},
              {&ORVContainer::LoadUserUserPrefs, c.user}}) {
            dialogs.shown.clear();
            try {
                (container.get()->*load)();
                ADD_FAILURE() << "no bare short 0";
            } catch (short code) {
                EXPECT_EQ(code, 0);
            }
            EXPECT_EQ(Messages(), expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
        }
    }
    // Any other exception is not the load's to report.
    preferences->failLastFile = [] { throw std::runtime_error("x"); };
    EXPECT_THROW(container->LoadLastUserPrefs(), std::runtime_error);
    preferences->failLastFile = nullptr;
    EXPECT_TRUE(container->LoadLastUserPrefs());
}

TEST_F(CurrentGroup, NewAndOpenAskWhereFirst)
{
    EXPECT_FALSE(container->DoOpenUserPreferences());
    container->DoNewUserPreferences();
    // Both panels were cancelled, as no answer was queued, yet both are recorded: index 0 is the
    // open panel, index 1 the save panel.
    ASSERT_EQ(panels.shown.size(), 2u);
    EXPECT_EQ(panels.shown[0].types, (std::vector<unsigned int>{'SOC3', 'USR3'}));
    EXPECT_EQ(panels.shown[1].kind, CPRecordingFilePanels::Kind::Save);
    EXPECT_EQ(panels.shown[1].text, Entry(407, 1));
    EXPECT_EQ(panels.shown[1].defaultName, Entry(359, 1));
    EXPECT_EQ(gUserPrefs, nullptr);

    CPFileSpec a = GroupFile("A.soc");
    panels.answers = {a};
    ASSERT_TRUE(container->DoOpenUserPreferences());
    EXPECT_EQ(Current()->file, a);
    container->DoUserPreferencesShow();
    EXPECT_EQ(Current()->broughtToFront, 1);

    // A file of no group type that the panel let through (untyped, or of
    // another type) is refused with a message; the current group stays.
    for (const unsigned int type : {0u, unsigned('CPT3'), unsigned('TEXT')}) {
        SCOPED_TRACE(type);
        dialogs.shown.clear();
        panels.answers = {GroupFile("Notes", true, type)};
        EXPECT_FALSE(container->DoOpenUserPreferences());
        EXPECT_EQ(Messages(), std::vector<std::string>{Entry(351, 3)});
        EXPECT_EQ(Current()->file, a);
    }
}

TEST_F(CurrentGroup, ANewGroupOverAFolderPutsTheFolderInTheTrash)
{
    std::vector<std::filesystem::path> trashed;
    // With false the trash accepts the folder; true, in the next test, makes it refuse.
    InstallTrash(std::make_unique<FolderTrash>(root / "Corbeille", false, trashed));
    // The maker is a global setting; the previous one is kept to be put back at the end.
    const ORVCategorieDataStructureMaker previousMaker = ORVSetCategorieDataStructureMaker(MakeStructure);

    std::filesystem::create_directories(root / "Mes comptes");
    Write(root / "Mes comptes" / "ancien.txt", "kept");
    CPFileSpec place = Spec("Mes comptes");
    ASSERT_TRUE(container->DoNewUserPreferences(place, false));

    EXPECT_EQ(trashed, (std::vector<std::filesystem::path>{root / "Mes comptes"}));
    EXPECT_EQ(Read(root / "Corbeille" / "Mes comptes" / "ancien.txt"), "kept");
    TestGroup* group = Current();
    ASSERT_NE(group, nullptr);
    // The name chosen becomes a folder with the group file of the same name inside, which is why
    // the old folder had to be moved away first.
    EXPECT_EQ(group->file.GetPath(), root / "Mes comptes" / "Mes comptes");
    EXPECT_EQ(group->inits, (std::vector<GroupInit>{{true, false, true}}));
    ASSERT_EQ(group->loads.size(), 1u);
    EXPECT_EQ(group->loads[0].kind, kModelsCategories);
    EXPECT_EQ(group->loads[0].name, Entry(422, 2));
    // Addresses are compared: the models go straight into the group's own set, not into a copy.
    EXPECT_EQ(group->loads[0].set, &group->GetCategories());
    EXPECT_EQ(group->loads[0].structureSet, &group->GetCategories());
    EXPECT_TRUE(group->mCategories.sorted);
    EXPECT_EQ(assistants.newGroup, (std::vector<ORVUserDocumentInterface*>{group}));
    EXPECT_TRUE(dialogs.shown.empty());

    ORVSetCategorieDataStructureMaker(previousMaker);
}

TEST_F(CurrentGroup, ANewGroupStopsWhenTheOldFolderCannotGo)
{
    std::vector<std::filesystem::path> trashed;
    InstallTrash(std::make_unique<FolderTrash>(root / "Corbeille", true, trashed));
    std::filesystem::create_directories(root / "Mes comptes");
    Write(root / "Mes comptes" / "ancien.txt", "kept");
    CPFileSpec place = Spec("Mes comptes");

    // The trash is tried before anything is made, so a refusal leaves the old folder as it was,
    // opens no group and starts no assistant.
    EXPECT_FALSE(container->DoNewUserPreferences(place, false));
    EXPECT_EQ(Messages(), (std::vector<std::string>{Entry(258, 22)}));
    EXPECT_EQ(Read(root / "Mes comptes" / "ancien.txt"), "kept");
    EXPECT_EQ(gUserPrefs, nullptr);
    EXPECT_TRUE(assistants.newGroup.empty());
}

}  // namespace
