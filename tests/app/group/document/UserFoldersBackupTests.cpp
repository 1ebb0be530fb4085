// The group's automatic backup and the shipped models a kind's folder takes
// (its models folders and its password question over the store alone:
// GroupModelsFoldersTests.cpp, GroupPasswordTests.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/group/document/ORVUserBackup.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "system/Calendar.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/group/document/TestGroupContext.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"
#include "app/group/document/ORVGroupFolders.h"
#include "app/records/ORVUserViewPrefs.h"

namespace {

namespace fs = std::filesystem;

// A MemoryGroup whose name a test can change. The day folder and the group's copy inside it are
// both called the date followed by this name.
class NamedGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    // Writes a length byte and then the characters, with no terminator: "Famille" gives 7 and its
    // seven letters. The caller's buffer must hold name.size() + 1 bytes.
    unsigned char* GetName(unsigned char* out) const override
    {
        out[0] = static_cast<unsigned char>(name.size());
        std::memcpy(out + 1, name.data(), name.size());
        return out;
    }
    std::string name = "Famille";
};

// Seconds since 1970 of a day and hour (the tests run in UTC).
std::int64_t At(unsigned short day, unsigned short month, unsigned short year, int hour)
{
    // Taking off the remainder of 86400 drops whatever time of day CPGetDate gave and leaves
    // midnight UTC. The hour is added to that, so hour 10 is midnight + 36000 seconds.
    return CPDateToUnixSeconds(CPGetDate(day, month, year)) - CPDateToUnixSeconds(CPGetDate(day, month, year)) % 86400 +
           hour * 3600;
}

// Names of the direct entries, without going into subfolders. A missing folder gives an empty
// list, just as an empty folder does.
std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> names;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    // A directory_iterator has no fixed order, so the names are sorted to compare with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// Each test works under root: "Groupes" holds the group file and its accounts, "home" receives the
// backups. A test adds members, sets the clock through Backup or Run, then reads the folders, the
// preferences and the recorded alerts.
class GroupFolders : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        SetTimeZoneForTesting("UTC");
        fs::create_directories(root / "Groupes");
        group = std::make_unique<NamedGroup>(storage);
        group->groupFile = CPFileSpec(root / "Groupes" / "Famille");
        group->writesCopies = true;
        Write(root / "Groupes" / "Famille", "group");
        fs::create_directories(root / "home");
        // The hook captures this fixture, so TearDown has to replace it with an empty one before
        // the fixture is destroyed.
        ORVSetBackupHomeFolder([this](CPFileSpec* out) {
            *out = CPFileSpec(root / "home");
            return true;
        });
    }
    void TearDown() override
    {
        // The container was built on the group's raw pointer, so it goes before the group.
        container.reset();
        group.reset();
        gContainer = nullptr;
        ORVSetBackupHomeFolder({});
        SetClockForTesting(std::nullopt);
        SetTimeZoneForTesting("");
        TemporaryFolderTest::TearDown();
    }

    // Writes a file whose text carries the account's name, so that a copy can be recognised, then
    // registers it. With save false the account stays in the group but takes no part in the
    // backup.
    short AddMember(const std::string& name, bool save = true)
    {
        Write(root / "Groupes" / name, "account " + name);
        CPFileSpec file(root / "Groupes" / name);
        const short id = group->AddCompte(file, 0);
        // The entry AddCompte made is read, changed and stored again, which keeps its other
        // fields.
        UserCompte entry;
        group->GetComptes().GetResource(id, &entry);
        entry.save = save ? 1 : 0;
        group->GetComptes().SetResource(id, entry);
        return id;
    }
    // Turns backups on and runs one at that time. The delay is in days: 7 on 5 March gives 12
    // March as the next date.
    void Backup(std::int64_t when, std::uint32_t delay)
    {
        ORVUserBackupPrefs prefs;
        group->GetPrefs(&prefs);
        prefs.enabled = 1;
        // A date of 0 is already past, so the backup is due at once.
        prefs.nextDate = 0;
        prefs.delay = delay;
        group->SetPrefs(prefs);
        Run(when);
    }
    // Leaves the preferences alone, so a second Run meets the next date the previous one stored.
    // The clock must be set before AutoBackup reads it.
    void Run(std::int64_t when)
    {
        SetClockForTesting(when);
        group->AutoBackup();
    }
    ORVUserBackupPrefs Prefs()
    {
        ORVUserBackupPrefs prefs;
        group->GetPrefs(&prefs);
        return prefs;
    }
    // Alerts pile up over all the runs of a test. Other kinds of dialog are left out.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert)
                texts.push_back(shown.message);
        return texts;
    }
    // Made on first use and kept until TearDown. Some tests call it just so that a container
    // exists before they add members.
    MemberContainer& Container()
    {
        if (!container)
            container = std::make_unique<MemberContainer>(group.get());
        return *container;
    }
    fs::path Day(const std::string& name) const { return root / "home" / "Sauvegardes" / name; }

    // Declared before the group that is built on it, so it is destroyed after the group.
    CPMemoryResourceStorage storage;
    std::unique_ptr<NamedGroup> group;
    std::unique_ptr<MemberContainer> container;
    CPRecordingDialogs dialogs;
    // Built from dialogs, so it must stay declared after it: members are initialised in
    // declaration order and destroyed in reverse.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

// Automatic backup

TEST_F(GroupFolders, ADayFolderHoldsTheGroupCopyAndEachAccountTakingPart)
{
    Container();
    AddMember("Courant");
    AddMember("Epargne");
    AddMember("Ignore", false);
    FakeMemberCompte* open = static_cast<FakeMemberCompte*>(group->OpenCompte(2, false, false));
    ASSERT_NE(open, nullptr);

    Backup(At(5, 3, 2012, 10), 7);

    const fs::path day = Day("2012-03-05 Famille");
    // Ignore is absent because its save flag is off. Epargne is absent because the fake open
    // account notes the copy it is asked for without writing a file.
    EXPECT_EQ(Listing(day), (std::vector<std::string>{"2012-03-05 Famille", "Courant"}));
    EXPECT_EQ(Read(day / "2012-03-05 Famille"), "backup off") << "the copy must not back itself up";
    EXPECT_EQ(Read(day / "Courant"), "account Courant");
    ASSERT_EQ(open->copies.size(), 1u) << "an open account writes its own copy";
    EXPECT_EQ(fs::path(open->copies[0].path), day / "Epargne");
    EXPECT_TRUE(Alerts().empty());

    const ORVUserBackupPrefs prefs = Prefs();
    EXPECT_TRUE(prefs.enabled);
    // 5 March plus 7 days. Day numbers are compared so that the hour stored in the date does not
    // matter.
    EXPECT_EQ(CPGetDayNumber(prefs.nextDate), CPGetDayNumber(CPGetDate(12, 3, 2012)));
}

TEST_F(GroupFolders, ABackupIsDueFromAnyHourOfItsDay)
{
    Backup(At(5, 3, 2012, 10), 7);
    ASSERT_TRUE(fs::exists(Day("2012-03-05 Famille")));

    // 23:00 plus 3599 seconds is 23:59:59 on 11 March, the last second before the due day. One
    // second later, at midnight, the backup must run.
    Run(At(11, 3, 2012, 23) + 3599);
    EXPECT_EQ(Listing(root / "home" / "Sauvegardes"), std::vector<std::string>{"2012-03-05 Famille"});
    Run(At(12, 3, 2012, 0));
    EXPECT_TRUE(fs::exists(Day("2012-03-12 Famille") / "2012-03-12 Famille"));
}

TEST_F(GroupFolders, ASecondBackupOnTheSameDayIsRefusedAndKeepsTheDate)
{
    // A delay of 0 leaves the next date on the same day, so the 18:00 run is due and finds that
    // day's folder already there.
    Backup(At(5, 3, 2012, 9), 0);
    const CPDate next = Prefs().nextDate;
    Run(At(5, 3, 2012, 18));
    // Comparing the whole list also shows that the first run, at 9:00, raised no alert.
    EXPECT_EQ(Alerts(), std::vector<std::string>{
                            PStr("Sauvegarde automatique : Une sauvegarde pour ce jour existe d\x8Ej\x88 !").Text()});
    const CPDate after = Prefs().nextDate;
    EXPECT_EQ(after, next);
    EXPECT_TRUE(Prefs().enabled);
}

TEST_F(GroupFolders, AMissingAccountIsReportedByNameAndTheOthersAreCopied)
{
    Container();
    AddMember("Perdu");
    AddMember("Courant");
    // The account stays in the group's list while its file is gone. It was added first, so
    // Courant's copy proves that the loop goes on after the failure.
    fs::remove(root / "Groupes" / "Perdu");

    Backup(At(5, 3, 2012, 10), 7);

    EXPECT_EQ(Alerts(), std::vector<std::string>{"Impossible de trouver le compte Perdu !"});
    EXPECT_EQ(Listing(Day("2012-03-05 Famille")), (std::vector<std::string>{"2012-03-05 Famille", "Courant"}));
}

TEST_F(GroupFolders, AFailedGroupCopyIsShownAndLeavesBackupsOnForTheNextOpening)
{
    group->copyFailure = CPException(short(-34), PStr("Disque plein").bytes);

    Backup(At(5, 3, 2012, 10), 7);
    const CPDate before = 0;  // as Backup left it

    const auto alerts = Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("Disque plein"), std::string::npos);
    EXPECT_NE(alerts[0].find("-34"), std::string::npos);
    EXPECT_TRUE(Prefs().enabled);
    const CPDate after = Prefs().nextDate;
    // Backup stored 0 and the failed run did not move it, so the backup is still due.
    EXPECT_EQ(after, before);

    // The next opening tries again and succeeds.
    group->copyFailure.reset();
    // The retry falls on the same day, and a day folder already present makes a run refuse.
    // Clearing the backups lets this one start afresh.
    fs::remove_all(root / "home" / "Sauvegardes");
    Run(At(5, 3, 2012, 11));
    EXPECT_TRUE(fs::exists(Day("2012-03-05 Famille") / "2012-03-05 Famille"));
}

TEST_F(GroupFolders, TheDayNameIsCutToThirtyOneCharacters)
{
    group->name = std::string(30, 'x');
    Backup(At(5, 3, 2012, 10), 7);
    // The date and its space take 11 characters, which leaves 20 of the name's 30 to reach 31. The
    // folder and the copy inside it are cut alike.
    const std::string cut = "2012-03-05 " + std::string(20, 'x');
    EXPECT_EQ(Listing(root / "home" / "Sauvegardes"), std::vector<std::string>{cut});
    EXPECT_TRUE(fs::exists(Day(cut) / cut));
}

TEST_F(GroupFolders, NothingHappensWhenBackupsAreOffOrNotDue)
{
    // The date of 0 would be due, so the switch alone holds this run back. The second half turns
    // backups on and leaves the date alone to do it: 23:00 on the 5th is still before the 6th.
    ORVUserBackupPrefs prefs = Prefs();
    prefs.enabled = 0;
    prefs.nextDate = 0;
    group->SetPrefs(prefs);
    Run(At(5, 3, 2012, 10));
    EXPECT_FALSE(fs::exists(root / "home" / "Sauvegardes"));

    prefs.enabled = 1;
    prefs.nextDate = CPGetDate(6, 3, 2012);
    group->SetPrefs(prefs);
    Run(At(5, 3, 2012, 23));
    EXPECT_FALSE(fs::exists(root / "home" / "Sauvegardes"));
}

// Password

// Models

// An application object whose models of every kind are in one folder.
class ShippingContainer : public MemberContainer {
public:
    using MemberContainer::GetModelsFolder;
    // Gives the same folder whatever kind is asked for. Declaring this override would hide the
    // base's other GetModelsFolder overloads, hence the using line.
    bool GetModelsFolder(ModelsFolder, CPFileSpec* out) override
    {
        *out = shipped;
        return true;
    }
    CPFileSpec shipped;
};

TEST_F(GroupFolders, AKindsFolderMissingOrHoldingNothingTakesTheShippedModels)
{
    const fs::path shipped = root / "shipped";
    fs::create_directories(shipped);
    Write(shipped / "Facture.txt", "modele");
    ShippingContainer container;
    gContainer = nullptr;  // the folders ask their context only
    container.shipped = CPFileSpec(shipped);
    TestGroupContext context;
    context.container = &container;
    ORVGroupFolders folders(*group, context);
    const fs::path kind = root / "Groupes" / "Documents" / "Mod\xC3\xA8les" / "Factures";
    // Each row gives the state of the folder before the call and whether the shipped model must
    // then appear in it. A row that holds a file needs made to be true, since Write follows the
    // folder's creation.
    const struct {
        bool made;
        const char* held;  // already in the folder, or null
        bool filled;
    } cases[] = {
        {false, nullptr, true},
        {true, nullptr, true},          // made before models were shipped
        {true, ".directory", true},     // what only the desktop keeps there
        {true, "Ma facture.txt", false},
        {true, "_ancienne.txt", false},  // set aside by the user, still theirs
    };
    for (const auto& c : cases) {
        // Removes what the previous row left, or a model copied then would count as the user's own
        // now.
        fs::remove_all(kind);
        if (c.made)
            fs::create_directories(kind);
        if (c.held)
            Write(kind / c.held, "x");
        CPFileSpec folder;
        ASSERT_TRUE(folders.GetModelsFolder(kModelsFactures, &folder, false));
        // The path is the same whether or not models were copied in.
        EXPECT_EQ(folder.GetPath(), kind);
        EXPECT_EQ(fs::exists(kind / "Facture.txt"), c.filled) << (c.held ? c.held : "nothing");
        if (c.held) {
            // Filling the folder must not remove what was already there.
            EXPECT_TRUE(fs::exists(kind / c.held));
        }
    }
}

}  // namespace
