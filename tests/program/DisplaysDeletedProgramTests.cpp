// No display, nor the module it shows, writes as it is deleted: what it
// keeps (its settings, its order, the group's calendar) is written by its
// ending, where a failure is told. Every display the program's registry
// builds for a group and for an account is made in the main window over the
// sample group, its sub-view shown, then deleted without its ending (as a
// teardown deletes it) under a file access that refuses every write: no
// write reaches the file access, no file changes on disk, none of the
// documents' settings held in memory for their next save is written (each
// is marked first, so that a write of what it held shows too), and nothing
// is told.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVViewSettings.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/planning/ORVUserEcheancier.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "framework/core/CPException.h"
#include "platform/services/CalendarStore.h"
#include "system/FileAccess.h"
#include "system/FileSystem.h"
#include "tests/program/ModalDialogSupport.h"
#include "tests/program/ProgramAtStartSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The real file system for reading; every change of a file or a folder
// (opening for writing, a write, a length, a sync, a temporary file, a
// rename, a removal, a new folder) is noted and refused as on a full disk.
class RefusingEveryWrite : public FileAccess {
public:
    int Open(const std::filesystem::path& file, int access, int* descriptor) override
    {
        if ((access & kFileChannelWrite) != 0)
            return Refuse("open for writing " + file.string());
        return FileAccess::Open(file, access, descriptor);
    }
    int CreateTemporary(const std::filesystem::path& file, std::filesystem::path*, int*) override
    {
        return Refuse("temporary for " + file.string());
    }
    int Write(int, const void*, std::size_t, std::size_t* moved) override
    {
        *moved = 0;
        return Refuse("write");
    }
    int SetLength(int, int64_t) override { return Refuse("length"); }
    int Sync(int) override { return Refuse("sync"); }
    int ReplaceWith(const std::filesystem::path&, const std::filesystem::path& file) override
    {
        return Refuse("rename over " + file.string());
    }
    int Remove(const std::filesystem::path& file) override { return Refuse("removal of " + file.string()); }
    int CreateFolder(const std::filesystem::path& folder) override { return Refuse("folder " + folder.string()); }

    std::vector<std::string> refused;

private:
    int Refuse(std::string what)
    {
        refused.push_back(std::move(what));
        return kFileDiskFullError;
    }
};

// The bytes and time of every file under the folders, by path.
std::map<std::string, std::string> FilesUnder(const std::vector<std::filesystem::path>& folders)
{
    std::map<std::string, std::string> files;
    for (const std::filesystem::path& folder : folders) {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file())
                continue;
            std::ifstream in(it->path(), std::ios::binary);
            std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            const auto time = std::filesystem::last_write_time(it->path(), ec).time_since_epoch().count();
            files[it->path().string()] = std::to_string(time) + ":" + bytes;
        }
    }
    return files;
}

// The documents' settings held in memory for their next save, each set to
// a mark no module writes (every byte 0xA5) while a display is deleted, so
// that a write shows even when it writes what was held; put back as they
// were afterwards. The group's preference blocks and the account's view
// settings, but for the register's and the schedule's, whose setters tell
// the account's views (those are compared as they are).
class MarkedSettings {
public:
    MarkedSettings(ORVUserPreferences& group, ORVCompte* compte)
    {
        static_assert(std::is_trivially_copyable_v<ORVUserPrefsBlocks>);
        ORVUserPrefsBlocks& blocks = ORVGroupPreferenceBlocksOf(group).Blocks();
        const ORVUserPrefsBlocks held = blocks;
        std::memset(static_cast<void*>(&blocks), kMark, sizeof blocks);
        mRestore.push_back([&blocks, held] { blocks = held; });
        mChecks.push_back({"the group's preference blocks", [&blocks] { return Marked(blocks); }});
        if (!compte)
            return;
        ORVViewSettings& settings = ORVViewSettingsOf(*compte);
        Mark<ORVCompteBilanPrefs>(settings, "the balance sheets' settings");
        Mark<ORVCompteAffectationsPrefs>(settings, "the assignments' settings");
        Mark<ORVCompteBilanCroisePrefs>(settings, "the cross balance's settings");
        Mark<ORVCompteFiltresPrefs>(settings, "the filters' settings");
        Mark<ORVCompteTresorPrefs>(settings, "the treasury's settings");
        Mark<ORVCompteTitresPrefs>(settings, "the securities' settings");
        Mark<ORVCompteInternetPrefs>(settings, "the reconciliation's settings");
        Mark<ORVCompteNotesPrefs>(settings, "the notes' settings");
        Mark<ORVCompteRelevesPrefs>(settings, "the statements' settings");
        Same<ORVCompteListPrefs>(settings, "the register's settings");
        Same<ORVCompteEcheancierPrefs>(settings, "the schedule's settings");
        CPEncodableArray_T<ORVCompteListGroupPref> groups{5};
        settings.Get(&groups);
        mChecks.push_back({"the register's groups' states", [&settings, before = Bytes(groups)] {
                               CPEncodableArray_T<ORVCompteListGroupPref> now{5};
                               settings.Get(&now);
                               return Bytes(now) == before;
                           }});
    }
    ~MarkedSettings()
    {
        for (auto restore = mRestore.rbegin(); restore != mRestore.rend(); ++restore)
            (*restore)();
    }
    MarkedSettings(const MarkedSettings&) = delete;
    MarkedSettings& operator=(const MarkedSettings&) = delete;

    // The settings written since the marks were set, each in brackets.
    std::string Written() const
    {
        std::string written;
        for (const auto& [what, unchanged] : mChecks)
            if (!unchanged())
                written += " [" + what + " written]";
        return written;
    }

private:
    static constexpr int kMark = 0xA5;

    template <class Record>
    static bool Marked(const Record& record)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
        return std::all_of(bytes, bytes + sizeof record, [](unsigned char byte) { return byte == kMark; });
    }
    static std::string Bytes(const CPEncodableArray_T<ORVCompteListGroupPref>& groups)
    {
        std::string bytes;
        for (unsigned int n = 1; n <= groups.GetNumItems(); ++n) {
            ORVCompteListGroupPref item;
            groups.GetArrayItem(n, &item);
            bytes.append(reinterpret_cast<const char*>(&item), sizeof item);
        }
        return bytes;
    }
    template <class Record>
    void Mark(ORVViewSettings& settings, const std::string& what)
    {
        static_assert(std::is_trivially_copyable_v<Record>);
        Record held;
        settings.Get(&held);
        Record marked;
        std::memset(static_cast<void*>(&marked), kMark, sizeof marked);
        settings.Set(marked);
        mRestore.push_back([&settings, held] { settings.Set(held); });
        mChecks.push_back({what, [&settings] {
                               Record now;
                               settings.Get(&now);
                               return Marked(now);
                           }});
    }
    template <class Record>
    void Same(ORVViewSettings& settings, const std::string& what)
    {
        Record held;
        settings.Get(&held);
        mChecks.push_back({what, [&settings, held] {
                               Record now;
                               settings.Get(&now);
                               return std::memcmp(&now, &held, sizeof now) == 0;
                           }});
    }

    std::vector<std::function<void()>> mRestore;
    std::vector<std::pair<std::string, std::function<bool()>>> mChecks;
};

// Whether a window runs modally, or is about to (its host's timer
// "modalStart" runs).
bool ModalRunning()
{
    if (QApplication::activeModalWidget())
        return true;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (const auto* start = top->findChild<QTimer*>(QStringLiteral("modalStart"), Qt::FindDirectChildrenOnly);
            start && start->isActive())
            return true;
    return false;
}

class DisplaysDeleted : public ProgramAtStartTest, public testing::WithParamInterface<ORVMainWindow::DisplaySubject> {};

TEST_P(DisplaysDeleted, NoDisplayNorItsModuleWritesAsItIsDeleted)
{
    const ORVMainWindow::DisplaySubject subject = GetParam();
    const bool ofCompte = subject == ORVMainWindow::DisplaySubject::kCompte;
    std::vector<short> registered;
    std::string made;
    std::string unmade;
    std::string wrote;
    const int code = Run([&] {
        InstallDisplaysButWebPages();
        InstallAsAtStart();
        // A display that asks something as it is made (the search's
        // criteria, a customer, a book's accounts) is left as a user leaves
        // it, one way after the other.
        QPointer<QWidget> asking;
        int attempts = 0;
        QTimer leave;
        QObject::connect(&leave, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->inherits("QMessageBox"))
                return;
            if (modal != asking) {
                asking = modal;
                attempts = 0;
            }
            if (!Dismiss(modal, attempts++))
                ADD_FAILURE() << "\"" << modal->windowTitle().toStdString() << "\" does not close";
        });
        leave.start(20);
        // The account holds securities and an operation, so that every
        // display of it has something to show, and takes part in the
        // group's schedule, which synchronises the group's calendar on its
        // own.
        const auto fill = [](ORVCompteDocumentInterface& document, ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&document);
            if (!compte)
                return false;
            compte->SetHasTitres(true, false);
            group.CheckModule(position, kORVUserEcheancierKind, true);
            ORVUserEcheancierPrefs schedule;
            schedule.synchronize = 1;
            group.SetPrefs(schedule);
            AddSampleOperation(*compte, "Librairie", -42.5);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ofCompte ? ORVMainWindow::kFirstMember : ORVMainWindow::kGroupDocument,
                                               false, true));
        DeliverQueuedEvents();
        ORVUserPreferences* group = ORVCurrentGroup();
        ASSERT_NE(group, nullptr);
        ORVCompte* compte = ofCompte ? ORVCompteOf(window->GetCompte()) : nullptr;
        ASSERT_TRUE(!ofCompte || compte);
        std::filesystem::path calendars;
        ASSERT_TRUE(CalendarsFolder(&calendars));
        std::vector<std::filesystem::path> folders = {root, calendars};
        if (const auto preferences = StandardFolderPath(StandardFolder::Preferences))
            folders.push_back(*preferences / "Orvalis");

        for (const short id : registry.DisplayIDs()) {
            if (ORVMainWindow::SubjectOf(id) != subject || IsWebPage(id) || StandsFor(id) != id)
                continue;
            registered.push_back(id);
            window->SelectDisplay(id, false);
            DeliverQueuedEvents();
            // What it asks has been answered before it goes.
            ASSERT_TRUE(WaitForEvent([] { return !ModalRunning(); })) << id;
            ORVMainWindowDisplay* display = window->GetCurrentDisplay();
            if (!display || display->GetDisplayID() != id) {
                unmade += " " + std::to_string(id);
                continue;
            }
            if (display->HasSubView() && !display->IsSubViewVisible()) {
                display->ShowSubView(true);
                DeliverQueuedEvents();
            }
            made += " " + std::to_string(id);
            const std::map<std::string, std::string> files = FilesUnder(folders);
            const std::size_t alertsBefore = alerts.size();
            CPTakeKeptFailure();
            RefusingEveryWrite refusing;
            std::string what;
            {
                MarkedSettings settings(*group, compte);
                FileAccessScope scope(refusing);
                delete display;
                what = settings.Written();
            }
            for (const std::string& refused : refusing.refused)
                what += " [" + refused + "]";
            if (CPTakeKeptFailure())
                what += " [a failure kept to be told]";
            if (alerts.size() != alertsBefore)
                what += " [an alert: " + alerts.back() + "]";
            if (FilesUnder(folders) != files)
                what += " [a file changed on disk]";
            if (window->GetCurrentDisplay() != nullptr)
                what += " [the window still shows it]";
            if (!what.empty())
                wrote += "\n  " + std::to_string(id) + ":" + what;
        }
        LeaveWithoutServices(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(wrote, "") << "deleted without its ending, a display wrote";
    // The registry of the program was walked, and each display it makes for
    // the document was made: those it makes nothing for here are named.
    EXPECT_TRUE(std::count(registered.begin(), registered.end(), ofCompte ? 2001 : 1001)) << made;
    EXPECT_EQ(unmade, "") << "registered, but made nothing over the sample (made:" << made << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryDocument, DisplaysDeleted,
                         testing::Values(ORVMainWindow::DisplaySubject::kGroup, ORVMainWindow::DisplaySubject::kCompte),
                         [](const testing::TestParamInfo<ORVMainWindow::DisplaySubject>& info) {
                             return info.param == ORVMainWindow::DisplaySubject::kCompte ? std::string("Compte")
                                                                                         : std::string("Groupe");
                         });

}  // namespace
