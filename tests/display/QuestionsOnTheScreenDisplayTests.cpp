// What the screen shows around the program's questions and panels, on a
// real display with a window manager: while a question is up it stands
// above the window it asks over and is the active window; once it is
// answered, the window under it shows on the screen as it renders itself
// again (the box's picture gone, the change it made drawn), and no warning
// of the drawing classes was logged on the way.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteListView.h"
#include "app/displays/ORVMainWindowWebDisplay.h"
#include "framework/ui/CPWebView.h"
#include "framework/core/CPDate.h"
#include "tests/display/ScreenSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

const QString kDeleteQuestion = QStringLiteral("Confirmez-vous la suppression d'une ou plusieurs opérations ?");

class QuestionsOnTheScreen : public GroupProgramTest {
protected:
    // The program starts on its home page, a web page, as it does for a
    // user: the web engine in the main window chooses how the window's
    // drawing reaches the screen. The engine starts once a process: each
    // test runs the program once.
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-logging");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "data").string()));
        const char* pages = std::getenv("ORV_PAGES");
        ASSERT_NE(pages, nullptr) << "ORV_PAGES names the program's pages";
        const std::filesystem::path folder = root / "bin" / "Documentation" / "Documentation HTML";
        std::filesystem::create_directories(folder.parent_path());
        std::filesystem::copy(pages, folder, std::filesystem::copy_options::recursive);
        for (const ORVWiringRow& row : ORVWiringTable())
            if (std::string(row.seam).rfind("ORVMainWindowRegistry::RegisterDisplays 1-2,", 0) == 0)
                row.install();
        warnings.emplace();
    }
    void TearDown() override
    {
        EXPECT_EQ(DrawingWarnings::Seen(), std::vector<std::string>{}) << "warnings of the drawing classes";
        warnings.reset();
        ORVSetCompteListActionMaker(nullptr);
        ORVSetRecordDialogs(nullptr);
        GroupProgramTest::TearDown();
    }

    // Whether the window is up on the screen, drawn as it renders itself,
    // in front of the window it stands over and active.
    static bool UpInFrontOf(QWidget& window, QWidget& under, const char* what)
    {
        if (!ScreenShowsWindow(window, what))
            return false;
        if (!InFrontOnTheScreen(window) || !StacksAbove(window, under)) {
            ADD_FAILURE() << what << " is not in front of its window; " << DescribeStacking();
            return false;
        }
        return true;
    }

    // The register of the sample account, with one operation, its line
    // clicked by the user; null with a failure when it does not show.
    QAbstractItemView* RegisterWithAClickedLine(ORVMainWindow*& window, ORVCompte*& compte)
    {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker"});
        if (!HomePageLoaded())
            return nullptr;
        window = ShowSampleAccount();
        auto* display = window ? dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()) : nullptr;
        if (!display) {
            ADD_FAILURE() << "the register does not show";
            return nullptr;
        }
        compte = &display->ORVCompteList::GetCompte();
        Operation op;
        op.date = CPGetDate(5, 3, 2024);
        op.montant = -650.0;
        SetPascal(op.libelle, "Loyer");
        unsigned int position = 0;
        compte->AddOperation(op, &position, false);
        DeliverQueuedEvents();
        return ClickedLine(*display, position);
    }

    // The register's line of the operation at `position`, clicked by the
    // user; null with a failure when it does not show.
    static QAbstractItemView* ClickedLine(ORVMainWindowCompteListDisplay& display, unsigned int position)
    {
        QWidget* widget = WidgetOf(*display.GetListPane());
        auto* table = qobject_cast<QAbstractItemView*>(widget);
        if (!table)
            table = widget->findChild<QAbstractItemView*>();
        if (!table || !display.ShowOperation(position, false)) {
            ADD_FAILURE() << "the operation's line does not show";
            return nullptr;
        }
        DeliverQueuedEvents();
        const QModelIndexList rows = table->selectionModel()->selectedRows();
        if (rows.size() != 1) {
            ADD_FAILURE() << "the operation's line is not selected";
            return nullptr;
        }
        const QModelIndex cell = table->model()->index(rows.front().row(), table->model()->columnCount() / 2);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        DeliverQueuedEvents();
        return table;
    }

    // The home page the program starts on, loaded in the web engine; false
    // with a failure when it does not come.
    static bool HomePageLoaded()
    {
        auto* main = Window();
        auto* home = main ? dynamic_cast<ORVMainWindowWebDisplay*>(main->GetCurrentDisplay()) : nullptr;
        if (!home) {
            ADD_FAILURE() << "the program does not start on its home page";
            return false;
        }
        return WaitForEvent([home] {
            unsigned char status[256] = {0};
            home->GetWebView()->GetStatus(status);
            return !home->GetWebView()->IsLoading() &&
                   std::string(reinterpret_cast<const char*>(status + 1), status[0]) == "Chargement termin\x8E";
        });
    }

    static unsigned int OperationsOf(ORVCompte& compte)
    {
        unsigned int count = 0;
        Operation op;
        unsigned int position = 0;
        for (bool more = compte.GetFirstOperation(&op, &position); more; more = compte.GetNextOperation(&op, &position))
            ++count;
        return count;
    }

    std::optional<DrawingWarnings> warnings;
};

TEST_F(QuestionsOnTheScreen, AfterTheDeleteQuestionTheScreenShowsTheRegisterAgain)
{
    // Declined first, the line stays; then confirmed, the line goes.
    const struct {
        const char* name;
        bool confirm;
        unsigned int left;
    } answers[] = {{"declined", false, 1}, {"confirmed", true, 0}};
    const auto* answer = &answers[0];
    int asked = 0;
    bool boxInFront = true;
    QPointer<QWidget> main;
    ProgramBoxAnswering boxes([&](QMessageBox& box) {
        if (box.text() != kDeleteQuestion)
            return false;
        ++asked;
        // The box is answered once the user can see it, over the window.
        boxInFront = boxInFront && main && UpInFrontOf(box, *main, "the question");
        for (QAbstractButton* button : box.buttons())
            if ((box.buttonRole(button) == QMessageBox::AcceptRole) == answer->confirm) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        return false;
    });
    const int code = Run([&] {
        ORVMainWindow* window = nullptr;
        ORVCompte* compte = nullptr;
        QAbstractItemView* table = RegisterWithAClickedLine(window, compte);
        ASSERT_NE(table, nullptr);
        main = table->window();
        ASSERT_TRUE(ScreenShowsWindow(*main, "the register before the question"));
        for (const auto& each : answers) {
            SCOPED_TRACE(each.name);
            answer = &each;
            const int before = asked;
            QTest::keyClick(table, Qt::Key_Delete);
            ASSERT_TRUE(WaitForEvent([&] { return asked > before && QApplication::activeModalWidget() == nullptr; }));
            EXPECT_EQ(OperationsOf(*compte), each.left);
            EXPECT_TRUE(ScreenShowsWindow(*main, "the register after the question"))
                << "the screen still shows the question or the line as it was";
        }
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(boxInFront);
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

TEST_F(QuestionsOnTheScreen, AfterTheOpenAndImportPanelsTheScreenShowsTheWindowAgain)
{
    const char* const panels[] = {"Ouvrir un groupe de comptes", "Importer"};
    std::vector<std::string> seen;
    const int code = Run([&] {
        ORVMainWindow* window = nullptr;
        ORVCompte* compte = nullptr;
        InstallRows({"ORVSetCompteListServices"});
        QAbstractItemView* table = RegisterWithAClickedLine(window, compte);
        ASSERT_NE(table, nullptr);
        QWidget* main = table->window();
        ASSERT_TRUE(ScreenShowsWindow(*main, "the register before the panels"));
        for (const char* item : panels) {
            SCOPED_TRACE(item);
            bool inFront = false;
            FilePanelCancel cancel([&](QFileDialog& panel) { inFront = UpInFrontOf(panel, *main, "the panel"); }, 20);
            ASSERT_TRUE(ChooseMenuItemByHand(QString::fromUtf8(item)));
            ASSERT_TRUE(WaitForEvent([&] { return cancel.Seen() && QApplication::activeModalWidget() == nullptr; }));
            seen.push_back(item);
            EXPECT_TRUE(inFront);
            EXPECT_TRUE(ScreenShowsWindow(*main, "the register after the panel"))
                << "the screen still shows the panel or the menu it came from";
        }
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(seen.size(), std::size(panels));
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

TEST_F(QuestionsOnTheScreen, AfterTheTransfersQuestionTheScreenShowsTheRegisterAgain)
{
    // An operation of "Courant" that is a transfer to "Livret", made with
    // its counterpart there; its line deleted with the Delete key asks the
    // delete question, then the transfer's, both answered yes.
    const std::vector<std::string> expected = {
        kDeleteQuestion.toStdString(),
        "Supprimer l'opération «\u00A0Vers le livret\u00A0» dans le compte Livret\u00A0?"};
    std::vector<std::string> asked;
    bool inFront = true, redrawn = false;
    QPointer<QWidget> main;
    ProgramBoxAnswering boxes([&](QMessageBox& box) {
        // Before the register is shown, the transfer's making is answered
        // at once.
        if (main) {
            asked.push_back(box.text().toStdString());
            inFront = UpInFrontOf(box, *main, "the question") && inFront;
        }
        for (QAbstractButton* button : box.buttons())
            if (box.buttonRole(button) == QMessageBox::YesRole || box.buttonRole(button) == QMessageBox::AcceptRole) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        return false;
    });
    unsigned int courantLeft = 99, livretLeft = 99;
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003"});
        ASSERT_TRUE(HomePageLoaded());
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant", "Livret"});
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, true));
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr) << "the register does not show";
        ORVCompte& courant = display->ORVCompteList::GetCompte();
        CPFileSpec livretFile(examples / "Livret");
        unsigned char livret[256] = "\x06Livret";
        short target = 0;
        CompteTarget link;
        ASSERT_TRUE(courant.AddCompteTarget(livretFile, livret, &target, &link));
        Operation op;
        op.date = CPGetDate(12, 3, 2024);
        op.montant = -50;
        op.virementId = target;
        SetPascal(op.libelle, "Vers le livret");
        unsigned int position = 0;
        courant.AddOperation(op, &position, false);
        ASSERT_TRUE(courant.HandleOperationVirement(position, &op, true, false, true, true));
        courant.ModifyOperation(position, op);
        DeliverQueuedEvents();
        QAbstractItemView* table = ClickedLine(*display, position);
        ASSERT_NE(table, nullptr);
        main = table->window();
        ASSERT_TRUE(ScreenShowsWindow(*main, "the register before the questions"));
        QTest::keyClick(table, Qt::Key_Delete);
        ASSERT_TRUE(WaitForEvent(
            [&] { return asked.size() >= expected.size() && QApplication::activeModalWidget() == nullptr; }));
        courantLeft = OperationsOf(courant);
        redrawn = ScreenShowsWindow(*main, "the register after the questions");
        // The other account's register, chosen in the documents column.
        if (window->SelectDocumentItem(ORVMainWindow::kFirstMember + 1, false, true))
            if (auto* other = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()))
                livretLeft = OperationsOf(other->ORVCompteList::GetCompte());
        LeaveWithoutServices(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(asked, expected);
    EXPECT_TRUE(inFront);
    EXPECT_TRUE(redrawn) << "the screen still shows a question or the line as it was";
    EXPECT_EQ(courantLeft, 0u);
    EXPECT_EQ(livretLeft, 0u) << "the counterpart stays in the other account";
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace
