// What "Importer…" of a QIF file into a new account leaves when it does not
// end as it should. A program killed as the import builds its account or
// fills it leaves files that the group's next opening takes away, so that
// the same import made again goes through; killed once the account has
// joined the group, it leaves a member the group keeps. The user's own
// files beside the group stay as they are, an account that is no member
// among them. A SIGTERM (a logout, a shutdown) that comes during the
// import ends the program as "Quitter" does once the import is in: the
// group and the new account are saved and open again without a word. An
// import that its file refuses leaves no row in the documents column and no
// file in the group's folder.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QMessageBox>
#include <QTreeView>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <signal.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* const kBankQIF =
    "!Type:Bank\r\nD05/03/2024\r\nT-12.50\r\nPBoulangerie\r\n^\r\n"
    "D06/03/2024\r\nT1500.00\r\nPSalaire\r\n^\r\n";
const std::string kCreateQuestion = "Cr\u00E9er un nouveau compte et importer le fichier QIF ?";
// Where a run in a process of its own finds the test's folders.
constexpr const char* kParentRootVariable = "ORV_INTERRUPTED_IMPORT_ROOT";

// Answers every question and alert with its accepting button, its text
// noted.
class AcceptingEverything {
public:
    explicit AcceptingEverything(std::vector<std::string>& said)
        : mAnswering([&said](QMessageBox& box) {
              said.push_back(box.text().toStdString());
              for (QAbstractButton* button : box.buttons())
                  if (box.buttonRole(button) == QMessageBox::AcceptRole ||
                      box.buttonRole(button) == QMessageBox::YesRole) {
                      button->click();
                      return true;
                  }
              return false;
          })
    {
    }

private:
    ProgramBoxAnswering mAnswering;
};

class InterruptedImport : public GroupProgramTest {
protected:
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        UseFoldersOf(root);
    }

    void UseFoldersOf(const fs::path& folder)
    {
        root = folder;
        examples = root / "bin" / "Exemples";
        downloads = root / "T\u00E9l\u00E9chargements";
        fs::create_directories(examples);
        fs::create_directories(downloads);
    }

    // The sample group shown with the rows the import takes, made first
    // when `make`, else as an earlier run left it.
    ORVMainWindow* ShowGroup(bool make)
    {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker",
                     "ORVSetCompteListServices", "ORVSetUserExchangeService", "ORVSetCompteServices",
                     "ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group"});
        ORVRegisterCompteDisplays(registry);
        if (make)
            MakeSampleGroup();
        ORVMainWindow* window = Window();
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true))
            return nullptr;
        DeliverQueuedEvents();
        return window;
    }

    // "Importer…" of the accounts list, `file` chosen in its panel.
    static void Import(const fs::path& file)
    {
        FilePanelAnswer panel(file);
        QAction* item = MenuBarItem(QStringLiteral("Importer"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        DeliverQueuedEvents();
        EXPECT_TRUE(panel.Seen());
    }

    static unsigned int OperationsOf(const std::string& member)
    {
        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        for (short n = 1; group && n <= group->GetNbOfComptes(); ++n) {
            CPFileSpec file;
            ORVCompteDocumentInterface* compte = nullptr;
            if (group->GetNthCompte(n, &file, false) && file.GetPath().filename() == member &&
                group->GetNthCompte(n, &compte, false))
                if (ORVCompte* open = ORVCompteOf(compte))
                    return open->GetNbOfOperations();
        }
        return 0;
    }

    // The names in the group's folder, hidden ones included; the locks of
    // the documents open at that moment aside unless asked for.
    std::vector<std::string> FolderItems(bool locks = false) const
    {
        std::vector<std::string> items;
        for (const auto& item : fs::directory_iterator(examples)) {
            const std::string name = item.path().filename().string();
            if (locks || !name.ends_with(".lock"))
                items.push_back(name);
        }
        std::sort(items.begin(), items.end());
        return items;
    }

    std::string BytesOf(const std::string& name) const
    {
        std::ifstream in(examples / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The rows of the window's documents column as it shows them, each
    // heading marked.
    static std::vector<std::string> ColumnRows(ORVMainWindow& window)
    {
        std::vector<std::string> rows;
        auto* tree = qobject_cast<QTreeView*>(WidgetOf(*window.GetDocumentsView()));
        if (!tree) {
            ADD_FAILURE() << "the documents column is no tree";
            return rows;
        }
        const QAbstractItemModel& model = *tree->model();
        for (int top = 0; top < model.rowCount(); ++top) {
            const QModelIndex heading = model.index(top, 0);
            rows.push_back("[" + heading.data().toString().toStdString() + "]");
            for (int row = 0; row < model.rowCount(heading); ++row)
                rows.push_back(model.index(row, 0, heading).data().toString().toStdString());
        }
        return rows;
    }

    // `steps` run in a process of their own (a death test's) on this
    // test's folders, as a program started again on them finds them; the
    // process must end as `ends` says.
    template <class Ends>
    void RunInAProcessOfItsOwn(const std::function<void()>& steps, Ends ends)
    {
        setenv(kParentRootVariable, root.c_str(), 0);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(
            {
                UseFoldersOf(std::getenv(kParentRootVariable));
                steps();
            },
            ends, "");
        unsetenv(kParentRootVariable);
    }

    fs::path downloads;
};

// Moments of the import of a new account.
enum class ImportMoment { Building, Filling, Joined };

// Sends the program `signal` once, at that moment of the import of its
// account: SIGKILL as a crash or `kill -9` would end it, SIGTERM as a
// logout asks it to end.
class SignalDuringTheImport : public CPListener {
public:
    SignalDuringTheImport(ImportMoment moment, int signal) : mMoment(moment), mSignal(signal)
    {
        gContainer->AddListener(this, true);
        if (ORVUserDocumentInterface* group = ORVCurrentUserDocument())
            group->GetUserBroadcaster()->AddListener(this, true);
    }
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message == kORVContainerMessage && code == kORVCompteOpened && data) {
            auto* opened = static_cast<ORVCompteDocumentInterface*>(data);
            CPFileSpec file;
            opened->GetFileSpec(&file);
            // The account is built under a temporary name, then opened
            // under its own.
            const bool temporary = file.GetPath().filename().string().front() == '.';
            if (mMoment == ImportMoment::Building && temporary)
                Send();
            // Filling is the bulk change of the account under its own name:
            // the one it is built in (its group's lists taken) is building.
            if (ORVCompte* compte = ORVCompteOf(opened); compte && !temporary)
                compte->AddListener(this, true);
        } else if ((mMoment == ImportMoment::Filling && message == kORVCompteMessage && code == kORVCompteLoadStarts) ||
                   (mMoment == ImportMoment::Joined && message == kORVUserMessage && code == kORVUserCompteAdded)) {
            Send();
        }
    }
    bool sent = false;

private:
    void Send()
    {
        if (std::exchange(sent, true))
            return;
        ::kill(::getpid(), mSignal);
    }

    ImportMoment mMoment;
    int mSignal;
};

// Where the import is killed, and whether its account was a member by then,
// which the group keeps: else it goes at the next opening and the import is
// made again.
struct KilledImportCase {
    ImportMoment at;
    bool member;
    const char* leftover;  // a file of the import's the kill leaves
};

void PrintTo(const KilledImportCase& c, std::ostream* out)
{
    *out << "killed at moment " << static_cast<int>(c.at) << (c.member ? ", a member" : ", no member");
}

class KilledImport : public InterruptedImport, public testing::WithParamInterface<KilledImportCase> {};

TEST_P(KilledImport, LeavesNothingTheGroupDoesNotNameForTheNextOpening)
{
    const KilledImportCase& c = GetParam();
    std::ofstream(downloads / "Neuf.qif", std::ios::binary) << kBankQIF;
    // The run that is killed, in a process of its own on this test's
    // folders. Beside the group, before the import: an account of the
    // user's that is no member, and a file of the user's named after the
    // new account.
    RunInAProcessOfItsOwn(
        [&] {
            std::vector<std::string> said;
            Run([&] {
                ASSERT_NE(ShowGroup(true), nullptr);
                ORVCompteDocumentInterface* made = nullptr;
                CPFileSpec placements(examples / "Placements");
                ASSERT_TRUE(gContainer->CreateCompte(placements, &made, false));
                gContainer->CloseAllComptes();
                std::ofstream(examples / "Neuf.txt", std::ios::binary) << "mes notes";
                AcceptingEverything answers(said);
                SignalDuringTheImport kill(c.at, SIGKILL);
                Import(downloads / "Neuf.qif");
            });
            std::fputs("the import was not killed\n", stderr);
            std::_Exit(3);
        },
        testing::KilledBySignal(SIGKILL));

    // The kill left the import's files beside the group, and the user's.
    const std::vector<std::string> left = FolderItems();
    ASSERT_TRUE(std::any_of(left.begin(), left.end(), [&](const std::string& name) {
        return name.starts_with(c.leftover);
    })) << testing::PrintToString(left);
    const std::map<std::string, std::string> users = {{"Placements", BytesOf("Placements")},
                                                      {"Placements.rsrc", BytesOf("Placements.rsrc")},
                                                      {"Neuf.txt", BytesOf("Neuf.txt")}};

    if (!c.member) {
        std::vector<std::string> opened, said, members;
        unsigned int operations = 0;
        const int code = Run([&] {
            ASSERT_NE(ShowGroup(false), nullptr);
            opened = FolderItems(true);
            AcceptingEverything answers(said);
            Import(downloads / "Neuf.qif");
            members = GroupMemberFiles();
            operations = OperationsOf("Neuf");
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(alerts, std::vector<std::string>{});
        // Nothing of the killed import is left once the group is open.
        for (const std::string& name : opened)
            EXPECT_TRUE(name.find("Neuf") == std::string::npos || name == "Neuf.txt")
                << name << " is left in " << testing::PrintToString(opened);
        // The same import then makes the account.
        EXPECT_EQ(said, std::vector<std::string>{kCreateQuestion});
        EXPECT_EQ(members, (std::vector<std::string>{"Courant", "Neuf"}));
        EXPECT_EQ(operations, 2u);
    }

    // The next opening finds the new member whole and says nothing; the
    // import's mark is gone, the user's files are as they were.
    alerts.clear();
    std::vector<std::string> again;
    unsigned int reopened = 0;
    std::map<std::string, std::string> usersAfter;
    const int second = Run([&] {
        ASSERT_NE(ShowGroup(false), nullptr);
        ORVCurrentUserDocument()->OpenAllComptes(1, false);
        again = GroupMemberFiles();
        reopened = OperationsOf("Neuf");
        gContainer->CloseAllComptes();
        for (const auto& [name, bytes] : users)
            usersAfter[name] = BytesOf(name);
    });
    EXPECT_EQ(second, 0);
    EXPECT_EQ(alerts, std::vector<std::string>{});
    EXPECT_EQ(again, (std::vector<std::string>{"Courant", "Neuf"}));
    EXPECT_EQ(reopened, 2u);
    EXPECT_EQ(usersAfter, users) << "the user's files are kept as they were";
    const std::vector<std::string> kept = FolderItems();
    EXPECT_EQ(std::count(kept.begin(), kept.end(), ".Neuf.import"), 0) << testing::PrintToString(kept);
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, KilledImport,
                         testing::Values(KilledImportCase{ImportMoment::Building, false, ".Neuf.tmp-"},
                                         KilledImportCase{ImportMoment::Filling, false, "Neuf.rsrc"},
                                         KilledImportCase{ImportMoment::Joined, true, "Neuf.rsrc"}),
                         [](const testing::TestParamInfo<KilledImportCase>& info) {
                             switch (info.param.at) {
                                 case ImportMoment::Building: return std::string("AsItsAccountIsBuilt");
                                 case ImportMoment::Filling: return std::string("AsItFillsItsAccount");
                                 case ImportMoment::Joined: return std::string("OnceItsAccountJoinedTheGroup");
                             }
                             return std::string();
                         });

// The process ends with 0 once the import is in, its documents closed as
// "Quitter" closes them (their closing records written, their locks and the
// group's journal gone), and the next opening finds the new member whole
// without a word.
TEST_F(InterruptedImport, ASIGTERMDuringTheImportEndsTheProgramAsQuitterDoesOnceTheImportIsIn)
{
    std::ofstream(downloads / "Neuf.qif", std::ios::binary) << kBankQIF;
    RunInAProcessOfItsOwn(
        [&] {
            std::vector<std::string> said;
            bool sent = false;
            bool ended = false;
            const int code = Run([&] {
                ASSERT_NE(ShowGroup(true), nullptr);
                AcceptingEverything answers(said);
                SignalDuringTheImport terminate(ImportMoment::Filling, SIGTERM);
                Import(downloads / "Neuf.qif");
                sent = terminate.sent;
                ended = WaitForEvent([] { return gCocoaApplication == nullptr; });
            });
            if (!sent || !ended)
                std::fputs(!sent ? "no SIGTERM was sent\n" : "the program did not end\n", stderr);
            std::exit(code == 0 && sent && ended && alerts.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0));

    std::vector<std::string> members;
    unsigned int operations = 0;
    const std::vector<std::string> items = FolderItems(true);
    for (const std::string& name : items)
        EXPECT_FALSE(name.ends_with(".lock") || name.ends_with(".journal")) << name << " is left";
    const int code = Run([&] {
        ASSERT_NE(ShowGroup(false), nullptr);
        ORVCurrentUserDocument()->OpenAllComptes(1, false);
        members = GroupMemberFiles();
        operations = OperationsOf("Neuf");
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(alerts, std::vector<std::string>{});
    EXPECT_EQ(members, (std::vector<std::string>{"Courant", "Neuf"}));
    EXPECT_EQ(operations, 2u);
    EXPECT_EQ(std::count(items.begin(), items.end(), ".Neuf.import"), 0) << testing::PrintToString(items);
}

// Files whose import makes an account and then brings nothing, each alone
// in its folder: the account made goes, and with it every trace of it, in
// the folder and in the documents column.
TEST_F(InterruptedImport, ARefusedImportLeavesNoRowInTheDocumentsColumnNorAnyFile)
{
    const char* fixtures = std::getenv("ORV_FIXTURES");
    const struct {
        const char* file;
        const char* told;
    } cases[] = {
        {"montant/Vide.qif", "Montant incorrect"},
        {"listes/Listes.qif", "ne contient aucune op\u00E9ration"},
    };
    fs::create_directories(downloads / "montant");
    fs::create_directories(downloads / "listes");
    std::ofstream(downloads / cases[0].file, std::ios::binary)
        << "!Type:Bank\r\nD05/03/2024\r\nT\r\nPBoulangerie\r\n^\r\n";
    fs::copy_file(fs::path(fixtures ? fixtures : "tests/fixtures") / "statements" / "listes-seules.qif",
                  downloads / cases[1].file);
    constexpr std::size_t kCases = std::size(cases);
    std::vector<std::string> rowsBefore[kCases], rowsAfter[kCases], itemsBefore[kCases], itemsAfter[kCases],
        said[kCases];
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroup(true);
        ASSERT_NE(window, nullptr);
        for (std::size_t n = 0; n < kCases; ++n) {
            rowsBefore[n] = ColumnRows(*window);
            itemsBefore[n] = FolderItems();
            AcceptingEverything answers(said[n]);
            Import(downloads / cases[n].file);
            rowsAfter[n] = ColumnRows(*window);
            itemsAfter[n] = FolderItems();
        }
    });
    EXPECT_EQ(code, 0);
    for (std::size_t n = 0; n < kCases; ++n) {
        SCOPED_TRACE(cases[n].file);
        ASSERT_EQ(said[n].size(), 2u) << testing::PrintToString(said[n]);
        EXPECT_EQ(said[n][0], kCreateQuestion);
        EXPECT_NE(said[n][1].find(cases[n].told), std::string::npos) << said[n][1];
        EXPECT_EQ(rowsAfter[n], rowsBefore[n]);
        EXPECT_EQ(itemsAfter[n], itemsBefore[n]);
    }
}

}  // namespace
