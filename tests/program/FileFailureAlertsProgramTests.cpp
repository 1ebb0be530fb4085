// What the running program says when the system refuses a file for a known
// cause (simulated under the file operations the program's readers and
// writers go through): a new group made on a full disk, or where the files
// may not be written or are in use by another application, and a group
// opened that may not be read or is in use, bring an alert that keeps the
// code and says what happened.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/business/displays/ORVMainWindowSyntheseDisplays.h"
#include "app/business/microenterprise/ORVUserSyntheseView.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/planning/ORVUserEcheancier.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPFileStream.h"
#include "platform/services/CalendarStore.h"
#include "system/Calendar.h"
#include "system/FileAccess.h"
#include "system/FileSystem.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/SampleAccountSupport.h"
#include "tests/system/FaultyFileAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace {

// The real file system, but each write (or each opening) ends with `code`.
class RefusingFileAccess : public FileAccess {
public:
    RefusingFileAccess(bool onOpen, int code) : mOnOpen(onOpen), mCode(code) {}
    int Open(const std::filesystem::path& file, int access, int* descriptor) override
    {
        return mOnOpen ? mCode : FileAccess::Open(file, access, descriptor);
    }
    int CreateTemporary(const std::filesystem::path& file, std::filesystem::path* temporary, int* descriptor) override
    {
        return mOnOpen ? mCode : FileAccess::CreateTemporary(file, temporary, descriptor);
    }
    int Write(int descriptor, const void* data, std::size_t count, std::size_t* moved) override
    {
        if (mOnOpen)
            return FileAccess::Write(descriptor, data, count, moved);
        *moved = 0;
        return mCode;
    }

private:
    bool mOnOpen;
    int mCode;
};

// The real file system in a folder the program may not write in (every
// folder unless one is named), though its files may be written in place:
// no file is made, replaced or removed beside them, as the system answers
// for such a folder.
class ReadOnlyFolderAccess : public FileAccess {
public:
    explicit ReadOnlyFolderAccess(std::filesystem::path folder = {}) : mFolder(std::move(folder)) {}
    int CreateTemporary(const std::filesystem::path& file, std::filesystem::path* temporary, int* descriptor) override
    {
        return InFolder(file) ? FolderErrorFromErrno(EACCES) : FileAccess::CreateTemporary(file, temporary, descriptor);
    }
    int ReplaceWith(const std::filesystem::path& temporary, const std::filesystem::path& file) override
    {
        return InFolder(file) ? FolderErrorFromErrno(EACCES) : FileAccess::ReplaceWith(temporary, file);
    }
    int Remove(const std::filesystem::path& file) override
    {
        std::error_code ec;
        if (!InFolder(file))
            return FileAccess::Remove(file);
        return std::filesystem::exists(file, ec) ? FolderErrorFromErrno(EACCES) : 0;
    }

private:
    bool InFolder(const std::filesystem::path& file) const
    {
        std::error_code ec;
        return mFolder.empty() || std::filesystem::equivalent(file.parent_path(), mFolder, ec);
    }

    std::filesystem::path mFolder;
};

// The real file system, but `file` may not be opened for writing, as the
// system answers for a file the user may not write.
class NotWritableFileAccess : public FileAccess {
public:
    explicit NotWritableFileAccess(std::filesystem::path file) : mFile(std::move(file)) {}
    int Open(const std::filesystem::path& file, int access, int* descriptor) override
    {
        std::error_code ec;
        if ((access & kFileChannelWrite) != 0 && std::filesystem::equivalent(file, mFile, ec))
            return FileErrorFromErrno(EACCES);
        return FileAccess::Open(file, access, descriptor);
    }

private:
    std::filesystem::path mFile;
};

// The bytes of every file of the folder, by name.
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[std::filesystem::relative(entry.path(), folder).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

using FileFailureAlertsProgram = SampleAccountProgramTest;

TEST_F(FileFailureAlertsProgram, ANewGroupRefusedByTheSystemSaysWhy)
{
    struct Case {
        const char* cause;
        bool onOpen;
        int code;
        const char* alert;
    };
    const Case cases[] = {
        {"a full disk", false, kFileDiskFullError, "Erreur : -34, Le disque est plein\u00a0!"},
        {"no permission", true, kFilePermissionError,
         "Erreur : -54, Vous n'avez pas l'autorisation d'accéder à ce fichier\u00a0!"},
        {"a file in use", true, kFileBusyError, "Erreur : -47, Le fichier est utilisé par une autre application\u00a0!"},
    };
    std::vector<std::vector<std::string>> seen;
    const int code = Run([&] {
        for (const Case& c : cases) {
            alerts.clear();
            RefusingFileAccess refusing(c.onOpen, c.code);
            {
                FileAccessScope scope(refusing);
                FilePanelAnswer answer(root / (std::string("Groupe ") + c.cause));
                QAction* item = MenuBarItem(QStringLiteral("Nouveau groupe de comptes"));
                ASSERT_NE(item, nullptr);
                item->trigger();
                EXPECT_TRUE(QTest::qWaitFor([&] { return !alerts.empty(); }, kProgramEventLimitMs));
            }
            seen.push_back(alerts);
        }
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t n = 0; n < seen.size(); ++n) {
        SCOPED_TRACE(cases[n].cause);
        EXPECT_NE(std::find(seen[n].begin(), seen[n].end(), std::string(cases[n].alert)), seen[n].end())
            << ::testing::PrintToString(seen[n]);
    }
}

TEST_F(FileFailureAlertsProgram, AGroupTheSystemWillNotOpenSaysWhy)
{
    struct Case {
        const char* cause;
        int code;
        const char* alert;
    };
    const Case cases[] = {
        {"no permission to read it", kFilePermissionError,
         "Erreur : -54, Vous n'avez pas l'autorisation d'accéder à ce fichier\u00a0!"},
        {"in use", kFileBusyError, "Erreur : -47, Le fichier est utilisé par une autre application\u00a0!"},
    };
    std::vector<std::vector<std::string>> seen;
    const int code = Run([&] {
        MakeSampleGroup();
        for (const Case& c : cases) {
            alerts.clear();
            RefusingFileAccess refusing(true, c.code);
            {
                FileAccessScope scope(refusing);
                FilePanelAnswer answer(examples / "Exemple");
                QAction* item = MenuBarItem(QStringLiteral("Ouvrir un groupe de comptes"));
                ASSERT_NE(item, nullptr);
                item->trigger();
                EXPECT_TRUE(QTest::qWaitFor([&] { return !alerts.empty(); }, kProgramEventLimitMs));
            }
            seen.push_back(alerts);
        }
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t n = 0; n < seen.size(); ++n) {
        SCOPED_TRACE(cases[n].cause);
        EXPECT_EQ(seen[n], std::vector<std::string>{cases[n].alert});
    }
}

TEST_F(FileFailureAlertsProgram, AGroupRefusedForWantOfSpaceOrOfAWritableFolderSaysSoOnceAndChangesNothing)
{
    struct Case {
        const char* cause;
        std::function<std::unique_ptr<FileAccess>()> access;
        int daysLater;  // the opening's day, after the group's last writing
        const char* alert;
    };
    // The opening writes the currency's rate into the resources, and on
    // another day its date into the group's header first.
    const Case cases[] = {
        {"a full disk", [] { return std::make_unique<FaultyFileAccess>(FileFault::NoSpace, 1); }, 0,
         "Erreur : -34, Le disque est plein\u00a0!"},
        {"a full disk, another day", [] { return std::make_unique<FaultyFileAccess>(FileFault::NoSpace, 1); }, 1,
         "Erreur : -34, Le disque est plein\u00a0!"},
        {"a folder that may not be written in, another day", [] { return std::make_unique<ReadOnlyFolderAccess>(); },
         1, "Erreur : -5000, Vous n'avez pas l'autorisation d'écrire dans ce dossier\u00a0!"},
    };
    const std::int64_t written = LocalInstant(2031, 3, 14, 10, 0, 0);
    std::vector<std::vector<std::string>> seen;
    std::vector<bool> unchanged;
    const int code = Run([&] {
        SetClockForTesting(written);
        MakeSampleGroup();
        // A group whose opening writes: its reference currency's rate to
        // set back to 1.
        CPFileSpec groupFile(examples / "Exemple");
        ASSERT_TRUE(gContainer->ChangeUserPreferences(groupFile, false, false));
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        Devise euro;
        group->GetDevises().GetResource(1, &euro);
        euro.taux = 2;
        group->GetDevises().SetResource(1, euro);
        gContainer->CloseUserPreferences(&gUserPrefs);
        for (const Case& c : cases) {
            SetClockForTesting(written + c.daysLater * 86400);
            alerts.clear();
            const auto before = FolderBytes(examples);
            {
                const std::unique_ptr<FileAccess> access = c.access();
                FileAccessScope scope(*access);
                FilePanelAnswer answer(examples / "Exemple");
                QAction* item = MenuBarItem(QStringLiteral("Ouvrir un groupe de comptes"));
                ASSERT_NE(item, nullptr);
                item->trigger();
                EXPECT_TRUE(WaitForEvent([&] { return !alerts.empty(); }));
                DeliverQueuedEvents();
            }
            EXPECT_EQ(ORVCurrentUserDocument(), nullptr);
            seen.push_back(alerts);
            unchanged.push_back(FolderBytes(examples) == before);
        }
        SetClockForTesting(std::nullopt);
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t n = 0; n < seen.size(); ++n) {
        SCOPED_TRACE(cases[n].cause);
        EXPECT_EQ(seen[n], std::vector<std::string>{cases[n].alert});
        EXPECT_TRUE(unchanged[n]) << "a refused group changes none of its files";
    }
}

// The sample group's account, chosen in the documents column, when its file
// may not be written, and when another program holds it: one alert each,
// which says which, and the account stays closed.
TEST_F(FileFailureAlertsProgram, AMemberAccountThatCannotBeWrittenSaysWhetherItIsHeldOrForbidden)
{
    struct Case {
        const char* cause;
        bool held;  // by another program, else not writable
        const char* alert;
    };
    const Case cases[] = {
        {"not writable", false, "Vous n'avez pas l'autorisation de modifier ce compte !"},
        {"held by another program", true, "Le compte est d\u00E9j\u00E0 ouvert par une autre application !"},
    };
    std::vector<std::vector<std::string>> seen;
    std::vector<short> open;
    const int code = Run([&] {
        MakeSampleGroup();
        ORVMainWindow* window = Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        DeliverQueuedEvents();
        const std::filesystem::path courant = examples / "Courant";
        for (const Case& c : cases) {
            alerts.clear();
            NotWritableFileAccess notWritable(courant);
            std::optional<FileAccessScope> scope;
            std::optional<CPFileStream> other;
            if (c.held) {
                // Another program's lock on the file.
                other.emplace(CPFileSpec(courant));
                other->Open(kCPReadWriteAccess);
            } else {
                scope.emplace(notWritable);
            }
            window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, true);
            DeliverQueuedEvents();
            scope.reset();
            other.reset();
            seen.push_back(alerts);
            open.push_back(gContainer->GetNbOfComptes());
            window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true);
            DeliverQueuedEvents();
        }
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t n = 0; n < seen.size(); ++n) {
        SCOPED_TRACE(cases[n].cause);
        EXPECT_EQ(seen[n], std::vector<std::string>{cases[n].alert});
        EXPECT_EQ(open[n], 0) << "the account stays closed";
    }
}

// The group's displays and the summary under its accounts list, which opens
// the members on its own timer, as the program installs them.
class MemberOpeningsProgram : public GroupProgramTest {
protected:
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetGroupeSyntheseFactory"});
        ORVRegisterCompteDisplays(registry);
    }
    void TearDown() override
    {
        ORVSetGroupeSyntheseFactory({});
        GroupProgramTest::TearDown();
    }

    // Whether the summary under the front window's accounts list has
    // computed its figures, the group's members opened for them.
    static bool SummaryComputed()
    {
        ORVMainWindow* window = Window();
        auto* comptes =
            window ? dynamic_cast<ORVMainWindowGroupeComptesDisplay*>(window->GetCurrentDisplay()) : nullptr;
        auto* summary = comptes ? dynamic_cast<ORVMainWindowSyntheseDisplay*>(comptes->GetSubDisplay()) : nullptr;
        ORVAutoEntSyntheseInfos infos;
        bool nonPointees = false;
        return summary && summary->GetHeldInfos(&infos, &nonPointees);
    }
};

// The group and its account both on the command line, the account's file
// one the user may not write: the refusal the command line's opening told
// is not told again when the summary under the accounts list opens the
// group's members.
TEST_F(MemberOpeningsProgram, AnAccountThatCannotBeWrittenNamedBesideItsGroupIsToldOnce)
{
    ASSERT_EQ(Run([&] { MakeSampleGroup(); }), 0);
    const std::filesystem::path courant = examples / "Courant";
    for (const std::vector<std::filesystem::path>& files :
         {std::vector{examples / "Exemple", courant}, std::vector{courant, examples / "Exemple"}}) {
        SCOPED_TRACE(files.front().filename().string() + " first");
        alerts.clear();
        NotWritableFileAccess notWritable(courant);
        FileAccessScope scope(notWritable);
        short open = -1;
        bool computed = false;
        const int code = Run(
            [&] {
                QCoreApplication::processEvents();
                if (ORVMainWindow* window = Window(); window && !SummaryComputed())
                    window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true);
                computed = WaitForEvent(&SummaryComputed);
                open = gContainer ? gContainer->GetNbOfComptes() : -1;
            },
            {files[0].string(), files[1].string()});
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(computed) << "the summary computed nothing";
        EXPECT_EQ(open, 0) << "the account stays closed";
        EXPECT_EQ(alerts, std::vector<std::string>{"Vous n'avez pas l'autorisation de modifier ce compte !"});
    }
}

// The group's schedule writes the group's calendar as the user leaves it
// when its automatic synchronisation is on (and as the group closes with it
// shown), never as it is deleted; a calendars folder the program may not
// write in is told once by the command that left the schedule, and the
// calendar stays as it was.
using ScheduleCalendarProgram = GroupProgramTest;

TEST_F(ScheduleCalendarProgram, TheCalendarIsWrittenAsTheScheduleIsLeftAndAFolderThatRefusesItIsToldOnce)
{
    std::filesystem::path calendar;
    std::string written;
    std::vector<std::string> refusedAlerts;
    std::string refusedBytes;
    ino_t leftFile = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserServices",
                     "ORVMainWindowRegistry::RegisterDisplays 1004-1005"});
        ORVRegisterCompteDisplays(registry);
        // A planned rent past the account's threshold: one alert, which
        // each synchronisation writes again.
        const auto fill = [](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            Operation op;
            op.date = CPGetDate();
            op.montant = -80;
            op.status = kOpPrevue;
            SetPascal(op.libelle, "Loyer");
            unsigned int index = 0;
            compte->AddOperation(op, &index, false);
            group.CheckModule(position, kORVUserEcheancierKind, true);
            ORVUserEcheancierPrefs schedule;
            schedule.synchronize = 1;
            group.SetPrefs(schedule);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        std::filesystem::path folder;
        ASSERT_TRUE(CalendarsFolder(&folder));
        // The calendars as they stand, by file (an earlier run in the same
        // home may have left the group's).
        const auto calendars = [&folder] {
            std::map<std::filesystem::path, std::string> found;
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.path().extension() == ".ics")
                    found[entry.path()] = Read(entry.path());
            return found;
        };
        const auto showAndLeave = [&] {
            const auto shown = calendars();
            ASSERT_TRUE(ChooseMenuPath({"Groupe", "Trésorerie", "Echéancier"}));
            DeliverQueuedEvents();
            ASSERT_EQ(window->GetDisplayID(), 1004);
            EXPECT_EQ(calendars(), shown) << "written as it is shown";
            ASSERT_TRUE(ChooseMenuPath({"Groupe", "Trésorerie", "Trésorerie globale"}));
            DeliverQueuedEvents();
            ASSERT_EQ(window->GetDisplayID(), 1005);
        };

        const auto before = calendars();
        showAndLeave();
        std::vector<std::filesystem::path> made;
        for (const auto& [file, bytes] : calendars())
            if (!before.count(file) || before.at(file) != bytes)
                made.push_back(file);
        ASSERT_EQ(made.size(), 1u);
        calendar = made[0];
        written = Read(calendar);
        EXPECT_NE(written.find("SUMMARY:Loyer"), std::string::npos) << written;
        EXPECT_EQ(alerts, std::vector<std::string>{});

        {
            ReadOnlyFolderAccess readOnly(folder);
            FileAccessScope scope(readOnly);
            showAndLeave();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !alerts.empty(); }, kProgramEventLimitMs));
            DeliverQueuedEvents();
        }
        refusedAlerts = alerts;
        refusedBytes = Read(calendar);
        alerts.clear();

        // Shown as the program quits: the group's closing ends it.
        ASSERT_TRUE(ChooseMenuPath({"Groupe", "Trésorerie", "Echéancier"}));
        DeliverQueuedEvents();
        struct stat info {};
        ASSERT_EQ(::stat(calendar.c_str(), &info), 0);
        leftFile = info.st_ino;
    });
    EXPECT_EQ(code, 0);
    ASSERT_FALSE(calendar.empty());
    ASSERT_EQ(refusedAlerts.size(), 1u) << ::testing::PrintToString(refusedAlerts);
    EXPECT_NE(refusedAlerts[0].find("Le calendrier « " + calendar.string() + " » ne peut être écrit"),
              std::string::npos)
        << refusedAlerts[0];
    EXPECT_EQ(refusedBytes, written) << "the calendar as it was";
    struct stat info {};
    ASSERT_EQ(::stat(calendar.c_str(), &info), 0);
    EXPECT_NE(info.st_ino, leftFile) << "written again as the group closed";
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace
