// What the running program does when its writes start failing while a
// group is open with two accounts (the disk fills up, a folder may no
// longer be written in) and the user then quits, closes the last window,
// closes the accounts or makes a dated copy: one message each, the program
// ends normally (or stays up with the accounts list showing the members),
// and no file on disk is damaged: each opens again without a word.

#include "app/account/displays/ORVMainWindowCompteInternetDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/displays/ORVMainWindowWebDisplay.h"
#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "framework/core/CPBridge.h"
#include "system/FileAccess.h"
#include "system/FileSystem.h"
#include "tests/program/ColumnRowSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The real file system, but while `full` holds, the files below `under`
// (everywhere when empty) are on a full disk: a write lets through what is
// left of `room` (the start of it, as a real disk takes) and fails for the
// rest; a file may shrink, which needs no room, but not grow. A descriptor
// is judged by the file it is open on at each write, not by what it was
// opened on through this access: a number closed through another access
// (another thread's) comes back for any file, an account's among them.
// Workers may write through it too: what it counts is locked.
class FillingDisk : public FileAccess {
public:
    explicit FillingDisk(std::filesystem::path under = {})
        : mUnder(under.empty() ? std::string() : std::filesystem::weakly_canonical(under).string())
    {
    }

    bool full = true;
    std::size_t room = 0;
    // When not empty, only these files are on the disk.
    std::vector<std::string> files;

    // The bytes written to the files counted, and those written up to the
    // end of the first write that made `watched` grow.
    std::size_t written = 0;
    std::filesystem::path watched;
    std::size_t watchedGrowthEnd = 0;

    int Write(int descriptor, const void* data, std::size_t count, std::size_t* moved) override
    {
        const std::filesystem::path file = FileOf(descriptor);
        const bool counted = Below(file);
        const bool grows = Grows(descriptor, count);
        const std::lock_guard lock(mMutex);
        int code = 0;
        if (full && counted) {
            const std::size_t part = std::min(count, room);
            *moved = 0;
            if (part != 0)
                code = FileAccess::Write(descriptor, data, part, moved);
            room -= *moved;
            if (code == 0 && *moved < count)
                code = kFileDiskFullError;
        } else {
            code = FileAccess::Write(descriptor, data, count, moved);
        }
        if (counted) {
            written += *moved;
            if (grows && watchedGrowthEnd == 0 && !watched.empty() &&
                file == std::filesystem::weakly_canonical(watched))
                watchedGrowthEnd = written;
        }
        return code;
    }
    int SetLength(int descriptor, int64_t length) override
    {
        struct stat now {};
        const bool grows = ::fstat(descriptor, &now) != 0 || length > int64_t(now.st_size);
        return full && grows && Below(FileOf(descriptor)) ? kFileDiskFullError
                                                          : FileAccess::SetLength(descriptor, length);
    }

private:
    static std::filesystem::path FileOf(int descriptor)
    {
        std::error_code ec;
        return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), ec);
    }
    bool Below(const std::filesystem::path& file) const
    {
        const std::string path = file.string();
        if (!mUnder.empty() && (path.compare(0, mUnder.size(), mUnder) != 0 ||
                                (path.size() != mUnder.size() && path[mUnder.size()] != '/')))
            return false;
        return files.empty() || std::find(files.begin(), files.end(), file.filename().string()) != files.end();
    }
    // Whether a write of `count` bytes at the descriptor's place goes past
    // the file's end.
    static bool Grows(int descriptor, std::size_t count)
    {
        struct stat now {};
        const off_t at = ::lseek(descriptor, 0, SEEK_CUR);
        return at >= 0 && ::fstat(descriptor, &now) == 0 && int64_t(at) + int64_t(count) > int64_t(now.st_size);
    }

    std::string mUnder;
    std::mutex mMutex;
};

// The real file system, but nothing may be made, replaced or removed in
// `folder`, as the system answers for a folder the user may not write in.
class ReadOnlyFolder : public FileAccess {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : mFolder(std::move(folder)) {}

    int CreateTemporary(const std::filesystem::path& file, std::filesystem::path* temporary, int* descriptor) override
    {
        return Inside(file) ? FolderErrorFromErrno(EACCES) : FileAccess::CreateTemporary(file, temporary, descriptor);
    }
    int ReplaceWith(const std::filesystem::path& temporary, const std::filesystem::path& file) override
    {
        return Inside(file) ? FolderErrorFromErrno(EACCES) : FileAccess::ReplaceWith(temporary, file);
    }
    int CreateFolder(const std::filesystem::path& folder) override
    {
        std::error_code ec;
        if (Inside(folder) && !std::filesystem::is_directory(folder, ec))
            return FolderErrorFromErrno(EACCES);
        return FileAccess::CreateFolder(folder);
    }

private:
    bool Inside(const std::filesystem::path& file) const
    {
        return file.parent_path().lexically_normal() == mFolder.lexically_normal();
    }

    std::filesystem::path mFolder;
};

// The bytes of the documents of the folder, by name: the locks that say who
// has them open aside.
std::map<std::string, std::string> DocumentBytes(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || (name.size() > 5 && name.compare(name.size() - 5, 5, ".lock") == 0))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

const QString kRetryAnswer = QStringLiteral("Réessayer");
const QString kQuitWithoutSavingAnswer = QStringLiteral("Quitter sans enregistrer");

class ClosingOnAFullDisk : public GroupProgramTest {
protected:
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        InstallRows({"ORVSetUserCommandServices"});
    }

    // The sample group with "Courant" and "Livret", both opened from the
    // documents column, then the group chosen again: its accounts list shows.
    ORVMainWindow* ShowListWithBothAccountsOpen()
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant", "Livret"});
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true))
            return nullptr;
        DeliverQueuedEvents();
        return gContainer->GetNbOfComptes() == 2 ? window : nullptr;
    }

    // What the accounts list of the front main window shows, drawn first: each
    // member's name, with " (ouvert)" when its account is open.
    static std::vector<std::string> ListedMembers()
    {
        std::vector<std::string> members;
        ORVMainWindow* window = Window();
        auto* display =
            window ? dynamic_cast<ORVMainWindowGroupeComptesDisplay*>(window->GetCurrentDisplay()) : nullptr;
        if (!display) {
            ADD_FAILURE() << "the accounts list is not shown";
            return members;
        }
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Orvalis")))
                top->grab();
        ORVMainWindowGroupeComptesList& list = *display->GetList();
        for (long row = 1; row <= static_cast<long>(display->GetRows().GetNumItems()); ++row) {
            if (!display->GetRow(row).IsCompte())
                continue;
            unsigned char text[256] = {0};
            list.Prepare(row);
            list.GetLineString(row, 1, text);
            members.push_back(CPPStringToUtf8(text) + (list.Prepared().open ? " (ouvert)" : ""));
        }
        return members;
    }

    // Opens the sample group and both its accounts in a run of its own;
    // what that run said (nothing, when the files are sound).
    std::vector<std::string> ReopenedSaying()
    {
        alerts.clear();
        bool opened = false;
        const int code = Run([&] {
            ORVRegisterCompteDisplays(registry);
            InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                         "ORVMainWindowRegistry::RegisterDocumentItem group"});
            CPFileSpec groupFile(examples / "Exemple");
            ASSERT_TRUE(gContainer->ChangeUserPreferences(groupFile, false, false));
            for (const char* name : {"Courant", "Livret"}) {
                CPFileSpec file(examples / name);
                ORVCompteDocumentInterface* compte = nullptr;
                ASSERT_TRUE(gContainer->OpenCompte(file, &compte, false, false)) << name;
            }
            opened = gContainer->GetNbOfComptes() == 2;
        });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(opened);
        return alerts;
    }

    // A fresh examples folder for each case of a test.
    void EmptyExamples()
    {
        std::filesystem::remove_all(examples);
        std::filesystem::create_directories(examples);
    }
};

// The question asked when the documents could not be written as the program
// ends: its text is noted among the alerts, `meanwhile` runs, then the
// button reading `answer` is clicked. Other boxes are left to the run.
class CloseQuestionAnswer {
public:
    CloseQuestionAnswer(std::vector<std::string>& alerts, QString answer, std::function<void()> meanwhile = {})
        : mAnswering([&alerts, answer, meanwhile](QMessageBox& box) {
              QAbstractButton* chosen = nullptr;
              for (QAbstractButton* button : box.buttons())
                  if (button->text() == answer)
                      chosen = button;
              if (!chosen)
                  return false;
              alerts.push_back(box.text().toStdString());
              if (meanwhile)
                  meanwhile();
              chosen->click();
              return true;
          })
    {
    }

private:
    ProgramBoxAnswering mAnswering;
};

bool AlertSays(const std::string& alert, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (alert.find(word) == std::string::npos)
            return false;
    return true;
}

TEST_F(ClosingOnAFullDisk, EndingTheProgramAsksOnceThenQuitsWithoutSavingOrSavesOnceThereIsRoom)
{
    struct Case {
        const char* how;
        std::vector<const char*> path;  // the menu bar item chosen
        QString answer;
    };
    const Case cases[] = {
        {"Quitter, without saving", {"Fichier", "Quitter"}, kQuitWithoutSavingAnswer},
        {"Quitter, saved once there is room", {"Fichier", "Quitter"}, kRetryAnswer},
        {"Fermer on the last window, without saving", {"Fichier", "Fermer"}, kQuitWithoutSavingAnswer},
        {"Fermer on the last window, saved once there is room", {"Fichier", "Fermer"}, kRetryAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        EmptyExamples();
        alerts.clear();
        std::map<std::string, std::string> before;
        bool ended = false;
        // In place from before the opening, as the disk is.
        FillingDisk disk;
        disk.full = false;
        FileAccessScope scope(disk);
        const int code = Run([&] {
            ASSERT_NE(ShowListWithBothAccountsOpen(), nullptr);
            before = DocumentBytes(examples);
            disk.full = true;
            // Asked, the user frees space and tries again, or quits as it is.
            CloseQuestionAnswer answer(alerts, c.answer, [&disk, &c] { disk.full = c.answer != kRetryAnswer; });
            QAction* item = c.path.size() == 2 ? MenuPathItem({c.path[0], c.path[1]}) : nullptr;
            ASSERT_NE(item, nullptr);
            item->trigger();
            ended = WaitForEvent([] { return gCocoaApplication == nullptr; });
        });
        disk.full = false;
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(ended);
        ASSERT_EQ(alerts.size(), 1u) << ::testing::PrintToString(alerts);
        EXPECT_TRUE(AlertSays(alerts[0], {"n'a pas pu être enregistré", "Le disque est plein"})) << alerts[0];
        if (c.answer == kQuitWithoutSavingAnswer)
            EXPECT_EQ(DocumentBytes(examples), before) << "quitting without saving writes nothing";
        else
            EXPECT_NE(DocumentBytes(examples), before) << "the retry saved the documents";
        EXPECT_EQ(ReopenedSaying(), std::vector<std::string>{});
    }
}

// A real full disk takes the start of a write and refuses the rest: with the
// disk filling after any number of bytes of the closing, quitting without
// saving leaves every file as the next opening reads it without a question.
TEST_F(ClosingOnAFullDisk, QuittingWithoutSavingAfterAWriteCutAtAnyByteLeavesTheFilesSound)
{
    // The bytes the quit writes up to the end of the first account's
    // closing image, and the files it leaves, measured on a disk with room.
    std::size_t image = 0;
    std::map<std::string, std::string> saved;
    // The disk of the accounts' data: what else the program writes as it
    // ends (the group's and the accounts' settings, written whole, and its
    // own) comes before or after, in no fixed order.
    {
        EmptyExamples();
        FillingDisk disk(examples);
        disk.files = {"Courant", "Livret"};
        disk.full = false;
        FileAccessScope scope(disk);
        const int code = Run([&] {
            ASSERT_NE(ShowListWithBothAccountsOpen(), nullptr);
            disk.watched = examples / "Courant";
            disk.written = 0;
            ASSERT_TRUE(ChooseMenuPath({"Fichier", "Quitter"}));
            WaitForEvent([] { return gCocoaApplication == nullptr; });
        });
        ASSERT_EQ(code, 0);
        image = disk.watchedGrowthEnd;
        ASSERT_GT(image, 18u);
        saved = DocumentBytes(examples);
    }
    for (const std::size_t room : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(10), std::size_t(50),
                                   std::size_t(600), image + 1}) {
        SCOPED_TRACE(testing::Message() << room << " bytes go");
        EmptyExamples();
        alerts.clear();
        std::map<std::string, std::string> before;
        bool ended = false;
        // In place before the opening, as the disk is.
        FillingDisk disk(examples);
        disk.files = {"Courant", "Livret"};
        disk.full = false;
        FileAccessScope scope(disk);
        const int code = Run([&] {
            ASSERT_NE(ShowListWithBothAccountsOpen(), nullptr);
            before = DocumentBytes(examples);
            disk.full = true;
            disk.room = room;
            CloseQuestionAnswer answer(alerts, kQuitWithoutSavingAnswer);
            ASSERT_TRUE(ChooseMenuPath({"Fichier", "Quitter"}));
            ended = WaitForEvent([] { return gCocoaApplication == nullptr; });
        });
        disk.full = false;
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(ended);
        ASSERT_EQ(alerts.size(), 1u) << ::testing::PrintToString(alerts);
        EXPECT_TRUE(AlertSays(alerts[0], {"n'a pas pu être enregistré", "Le disque est plein"})) << alerts[0];
        // Each account's data as it was, or as the closing writes it whole:
        // never a part of what it appends.
        const std::map<std::string, std::string> after = DocumentBytes(examples);
        for (const char* name : {"Courant", "Livret"}) {
            const std::size_t length = after.at(name).size();
            EXPECT_TRUE(length == before.at(name).size() || length == saved.at(name).size())
                << name << ": " << before.at(name).size() << " -> " << length;
        }
        EXPECT_EQ(ReopenedSaying(), std::vector<std::string>{});
    }
}

TEST_F(ClosingOnAFullDisk, ClosingTheAccountsSaysWhyOnceAndTheListAndTheQuitStaySound)
{
    EmptyExamples();
    std::map<std::string, std::string> before;
    std::vector<std::string> closing, quitting;
    std::vector<std::string> listedAfter;
    FillingDisk disk;
    disk.full = false;
    FileAccessScope scope(disk);
    const int code = Run([&] {
        ASSERT_NE(ShowListWithBothAccountsOpen(), nullptr);
        before = DocumentBytes(examples);
        disk.full = true;
        alerts.clear();
        ASSERT_TRUE(ChooseMenuPath({"Fichier", "Fermer les comptes"}));
        closing = alerts;
        listedAfter = ListedMembers();
        alerts.clear();
        CloseQuestionAnswer answer(alerts, kQuitWithoutSavingAnswer);
        ASSERT_TRUE(ChooseMenuPath({"Fichier", "Quitter"}));
        WaitForEvent([] { return gCocoaApplication == nullptr; });
        quitting = alerts;
    });
    disk.full = false;
    EXPECT_EQ(code, 0);
    ASSERT_EQ(closing.size(), 1u) << ::testing::PrintToString(closing);
    EXPECT_TRUE(AlertSays(closing[0], {"n'a pas pu être enregistré", "Le disque est plein"})) << closing[0];
    EXPECT_EQ(listedAfter.size(), 2u) << ::testing::PrintToString(listedAfter);
    ASSERT_EQ(quitting.size(), 1u) << ::testing::PrintToString(quitting);
    EXPECT_TRUE(AlertSays(quitting[0], {"n'a pas pu être enregistré", "Le disque est plein"})) << quitting[0];
    EXPECT_EQ(DocumentBytes(examples), before);
    EXPECT_EQ(ReopenedSaying(), std::vector<std::string>{});
}

// The account's reconciliation shown as the program quits on a full disk:
// its downloaded lines cannot be written as it ends, which the quit's one
// question tells; "Réessayer" once there is room writes them with the rest.
TEST_F(ClosingOnAFullDisk, TheDownloadedLinesThatCouldNotBeWrittenAreWrittenByTheRetryOfTheQuit)
{
    EmptyExamples();
    alerts.clear();
    // A balance record, which the reconciliation's ending moves to the
    // account's settings as it writes the lines.
    const std::string held = "SOLD\t01/06/24\t1234,5\rOPER\t02/06/24\tCB SHOP\t-12,5\t\t\r";
    std::filesystem::path dataFile;
    bool ended = false;
    FillingDisk disk;
    disk.full = false;
    FileAccessScope scope(disk);
    const int code = Run([&] {
        ORVMainWindow* window = ShowListWithBothAccountsOpen();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(ClickColumnRow(*window->GetDocumentsView(), "Courant"));
        ASSERT_TRUE(WaitForEvent([&] { return window->GetCompte() != nullptr; }));
        ORVCompte* compte = ORVCompteOf(window->GetCompte());
        ASSERT_NE(compte, nullptr);
        CPFileSpec spec;
        compte->GetInternetDataFileSpec(&spec);
        dataFile = spec.GetPath();
        std::ofstream(dataFile, std::ios::binary) << held;

        ASSERT_TRUE(ClickDisplayEntry(*window, ORVMainWindowCompteInternetDisplay::kDisplayID));
        ASSERT_TRUE(WaitForEvent([&] {
            return dynamic_cast<ORVMainWindowCompteInternetDisplay*>(window->GetCurrentDisplay()) != nullptr;
        }));
        disk.full = true;
        CloseQuestionAnswer answer(alerts, kRetryAnswer, [&disk] { disk.full = false; });
        ASSERT_TRUE(ChooseMenuPath({"Fichier", "Quitter"}));
        ended = WaitForEvent([] { return gCocoaApplication == nullptr; });
    });
    disk.full = false;
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ended);
    ASSERT_EQ(alerts.size(), 1u) << ::testing::PrintToString(alerts);
    // The first write refused is told: the lines' own, or the lists'
    // columns written beside them, which say the disk is full.
    EXPECT_TRUE(AlertSays(alerts[0], {"n'a pas pu être enregistré", "n'ont pas pu"}) ||
                AlertSays(alerts[0], {"n'a pas pu être enregistré", "Le disque est plein"}))
        << alerts[0];
    // Rewritten: the line stays, the balance record is gone.
    std::ifstream read(dataFile, std::ios::binary);
    const std::string written(std::istreambuf_iterator<char>(read), {});
    EXPECT_EQ(written.rfind("OPER\t02/06/24\tCB SHOP\t-12", 0), 0u) << written;
    EXPECT_EQ(written.find("SOLD"), std::string::npos) << written;
    EXPECT_EQ(ReopenedSaying(), std::vector<std::string>{});
}

TEST_F(ClosingOnAFullDisk, ADatedCopyThatFailsSaysWhyOnceAndTheMembersStayListed)
{
    struct Case {
        const char* cause;
        bool groupDiskFull;  // else only the copy's folder refuses
        bool readOnly;       // the copy's folder may not be written in
        std::vector<const char*> words;
        bool membersOpen;  // the accounts closed for the copy are open again
        std::size_t room = 0;  // what the copy's disk still takes
    };
    const Case cases[] = {
        {"the copy's disk full", false, false, {"Erreur : -34, Le disque est plein"}, true},
        {"the copy's disk filling part-way", false, false, {"Erreur : -34"}, true, 3000},
        {"the copy's folder read-only", false, true,
         {"Erreur : -5000, Vous n'avez pas l'autorisation d'écrire dans ce dossier"}, true},
        {"the group's disk full", true, false, {"n'a pas pu être enregistré", "Le disque est plein"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        EmptyExamples();
        const std::filesystem::path copies = root / "Copies";
        std::filesystem::remove_all(copies);
        std::filesystem::create_directories(copies);
        alerts.clear();
        std::map<std::string, std::string> before;
        std::vector<std::string> told, listed;
        FillingDisk disk(c.groupDiskFull ? std::filesystem::path() : copies);
        disk.full = false;
        FileAccessScope diskScope(disk);
        const int code = Run([&] {
            ASSERT_NE(ShowListWithBothAccountsOpen(), nullptr);
            before = DocumentBytes(examples);
            ReadOnlyFolder readOnly(copies);
            {
                disk.full = !c.readOnly;
                disk.room = c.room;
                FileAccessScope scope(c.readOnly ? static_cast<FileAccess&>(readOnly) : disk);
                FilePanelAnswer panel(copies / "Sauvegarde");
                ASSERT_TRUE(ChooseMenuPath({"Fichier", "Sauvegarder…"}));
                told = alerts;
                listed = ListedMembers();
                disk.full = false;
            }
            alerts.clear();
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(alerts, std::vector<std::string>{}) << "nothing more is said as the program ends";
        ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
        for (const char* word : c.words)
            EXPECT_TRUE(AlertSays(told[0], {word})) << told[0];
        const std::vector<std::string> expected =
            c.membersOpen ? std::vector<std::string>{"Courant (ouvert)", "Livret (ouvert)"}
                          : std::vector<std::string>{"Courant", "Livret"};
        if (c.membersOpen)
            EXPECT_EQ(listed, expected);
        else
            EXPECT_EQ(listed.size(), 2u) << ::testing::PrintToString(listed);
        EXPECT_EQ(ReopenedSaying(), std::vector<std::string>{});
        // A copy that failed leaves no file of it, whole or cut.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(copies))
            EXPECT_FALSE(entry.is_regular_file()) << entry.path();
    }
}

// "Sauvegarder…" onto the group's disk as it fills, after any number of
// bytes: the accounts' closing for the copy, the copies of the group and of
// the accounts, and the accounts' opening again after it each meet the full
// disk, whichever comes first; the command says why once.
TEST_F(ClosingOnAFullDisk, ADatedCopyOnADiskThatFillsAtAnyByteSaysWhyOnce)
{
    const std::filesystem::path copies = root / "Copies";
    for (std::size_t room = 0; room <= 7200; room += 600) {
        SCOPED_TRACE(testing::Message() << room << " bytes go");
        EmptyExamples();
        std::filesystem::remove_all(copies);
        std::filesystem::create_directories(copies);
        alerts.clear();
        std::vector<std::string> told;
        FillingDisk disk;
        disk.full = false;
        FileAccessScope scope(disk);
        const int code = Run([&] {
            ASSERT_NE(ShowListWithBothAccountsOpen(), nullptr);
            disk.full = true;
            disk.room = room;
            FilePanelAnswer panel(copies / "Sauvegarde");
            ASSERT_TRUE(ChooseMenuPath({"Fichier", "Sauvegarder…"}));
            told = alerts;
            disk.full = false;
            alerts.clear();
        });
        EXPECT_EQ(code, 0);
        ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
        EXPECT_TRUE(AlertSays(told[0], {"Erreur : -34"})) << told[0];
        EXPECT_EQ(alerts, std::vector<std::string>{}) << "nothing more is said as the program ends";
    }
}

// A session that showed the home page, the web engine's, with the group and
// its accounts open, quit on a full disk and saved by "Réessayer" once there
// is room: the process then ends as the program's does, through every
// destructor and the checkers' end-of-process reports, and ends well. The
// engine starts once a process, so the session runs in a process of its own.
TEST_F(ClosingOnAFullDisk, ASessionThatShowedTheHomePageEndsWellAfterASaveTriedAgain)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // The engine without sandbox nor GPU, its profile in the test's
            // folder, and the program's pages beside it.
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-logging");
            qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "data").string()));
            const char* pages = std::getenv("ORV_PAGES");
            if (pages == nullptr) {
                std::fputs("ORV_PAGES names the program's pages\n", stderr);
                std::_Exit(1);
            }
            const std::filesystem::path pagesFolder = root / "bin" / "Documentation" / "Documentation HTML";
            std::filesystem::create_directories(pagesFolder.parent_path());
            std::filesystem::copy(pages, pagesFolder, std::filesystem::copy_options::recursive);
            InstallRows({"ORVMainWindowRegistry::RegisterDisplays 1-2, 101-499, 901, 2000, 3151-3152"});
            std::string problems;
            const auto check = [&problems](bool holds, const char* what) {
                if (!holds)
                    problems += std::string(what) + "\n";
            };
            bool ended = false;
            const int code = Run([&] {
                ORVMainWindow* window = Window();
                auto* home = window ? dynamic_cast<ORVMainWindowWelcomeDisplay*>(window->GetCurrentDisplay()) : nullptr;
                const auto loaded = [&home] {
                    unsigned char status[256] = {0};
                    home->GetWebView()->GetStatus(status);
                    return !home->GetWebView()->IsLoading() && CPPStringToUtf8(status) == "Chargement terminé";
                };
                if (!home || !WaitForEvent(loaded))
                    return check(false, "the home page did not load");
                window = ShowListWithBothAccountsOpen();
                if (!window)
                    return check(false, "the group's accounts did not open");
                // Back to the home page, then "Quitter" on a full disk; asked,
                // the user frees space and tries again.
                window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
                DeliverQueuedEvents();
                check(dynamic_cast<ORVMainWindowWelcomeDisplay*>(window->GetCurrentDisplay()) != nullptr,
                      "the home page is not shown at the quit");
                FillingDisk disk;
                FileAccessScope scope(disk);
                CloseQuestionAnswer answer(alerts, kRetryAnswer, [&disk] { disk.full = false; });
                if (!ChooseMenuPath({"Fichier", "Quitter"}))
                    return check(false, "no Quitter in the menu bar");
                ended = WaitForEvent([] { return gCocoaApplication == nullptr; });
            });
            check(code == 0, "the run did not end with 0");
            check(ended, "the program did not end");
            check(alerts.size() == 1 && AlertSays(alerts[0], {"n'a pas pu être enregistré", "Le disque est plein"}),
                  "the quit did not ask once about the full disk");
            std::fputs(problems.c_str(), stderr);
            std::fflush(stderr);
            // The process ends as the program's does.
            std::exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
