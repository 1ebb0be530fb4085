// What the screen shows around the program's questions and panels, on a
// real display with a window manager, the register's line clicked and its
// keys pressed through the server: while a question is up it stands above
// the window it asks over and is the active window; once it is answered,
// the window under it shows on the screen as it renders itself again (the
// box's picture gone), the screen's pixels show the change it made (the
// deleted line's place without text, a declined deletion's line as it
// was), and no warning of the drawing classes was logged on the way.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteListView.h"
#include "framework/core/CPDate.h"
#include "tests/display/GroupOnTheScreen.h"
#include "tests/display/ProgramOnTheScreen.h"
#include "tests/display/ScreenSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QColor>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <cstdlib>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

const QString kDeleteQuestion = QStringLiteral("Confirmez-vous la suppression d'une ou plusieurs opérations ?");

class QuestionsOnTheScreen : public GroupOnTheScreenTest {
protected:
    void TearDown() override
    {
        ORVSetCompteListActionMaker(nullptr);
        ORVSetRecordDialogs(nullptr);
        GroupOnTheScreenTest::TearDown();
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
    // user through the server, the register then holding the keyboard;
    // null with a failure when it does not show.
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
        if (!ClickOnTheScreen(*table->viewport(), table->visualRect(cell).center()) ||
            !WaitForEvent([table] { return table->hasFocus(); }))
            return nullptr;
        return table;
    }

    // The place of the register's selected line in its window, the
    // register's whole width.
    static QRect SelectedLineIn(const QAbstractItemView& table)
    {
        const QModelIndexList rows = table.selectionModel()->selectedRows();
        if (rows.size() != 1)
            return {};
        const QRect line = table.visualRect(rows.front());
        const QPoint at = table.viewport()->mapTo(table.window(), QPoint(0, line.top()));
        return QRect(at, QSize(table.viewport()->width(), line.height()));
    }

    // The place of the register's first operation in its window, the
    // register's whole width: the line under its year's heading.
    static QRect FirstOperationIn(const QAbstractItemView& table)
    {
        const QRect heading = table.visualRect(table.model()->index(0, 0));
        const QPoint at = table.viewport()->mapTo(table.window(), QPoint(0, heading.bottom() + 1));
        return QRect(at, QSize(table.viewport()->width(), heading.height()));
    }

    // The register of the account of that name shown in the window, once
    // it is drawn; null while it is not.
    static QAbstractItemView* ShownRegister(ORVMainWindow& window, const char* name)
    {
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window.GetCurrentDisplay());
        if (!display)
            return nullptr;
        unsigned char shown[256] = {0};
        display->ORVCompteList::GetCompte().GetName(shown);
        if (std::string(reinterpret_cast<const char*>(shown + 1), shown[0]) != name)
            return nullptr;
        QWidget* widget = WidgetOf(*display->GetListPane());
        auto* table = qobject_cast<QAbstractItemView*>(widget);
        if (!table)
            table = widget->findChild<QAbstractItemView*>();
        return table && table->isVisible() ? table : nullptr;
    }

    // The screen's picture of that place of the window.
    static QImage OnTheScreen(QWidget& window, const QRect& place) { return ScreenPictureOf(window).copy(place); }

    // Whether the screen comes to show text at that place of the window (a
    // line's label and amount drawn there, not only its ground), or no
    // text when `shown` is false; the failure says so and keeps the
    // picture.
    static bool ScreenShowsTextAt(QWidget& window, const QRect& place, bool shown, const char* what)
    {
        QImage picture;
        if (QTest::qWaitFor(
                [&] {
                    picture = OnTheScreen(window, place);
                    return (TextInkIn(picture) > 20) == shown;
                },
                kScreenLimitMs))
            return true;
        ADD_FAILURE() << "the screen " << (shown ? "does not show " : "still shows ") << what;
        KeepPicture(picture, what, "screen");
        return false;
    }

    // Whether the screen comes to show that place of the window as it was
    // in `before`; the failure says so and keeps the picture.
    static bool ScreenShowsAgain(QWidget& window, const QRect& place, const QImage& before, const char* what)
    {
        QImage picture;
        if (QTest::qWaitFor(
                [&] {
                    picture = OnTheScreen(window, place);
                    return DifferingPixels(picture, before) == 0;
                },
                kScreenLimitMs))
            return true;
        ADD_FAILURE() << "the screen no longer shows " << what << " as it was";
        KeepPicture(picture, what, "screen");
        KeepPicture(before, what, "before");
        return false;
    }

    // How many pixels of the picture of a line are text: pixels that
    // differ clearly from its ground (its top-left pixel's colour), the
    // grid's lines aside, which cross it from one edge to the other.
    static int TextInkIn(const QImage& picture)
    {
        if (picture.isNull())
            return 0;
        const QColor ground = picture.pixelColor(0, 0);
        const auto inked = [&](int x, int y) {
            const QColor c = picture.pixelColor(x, y);
            return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                       std::abs(c.blue() - ground.blue()) >
                   120;
        };
        std::vector<int> down(std::size_t(picture.width()), 0), across(std::size_t(picture.height()), 0);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (inked(x, y)) {
                    ++down[std::size_t(x)];
                    ++across[std::size_t(y)];
                }
        int text = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (inked(x, y) && down[std::size_t(x)] < picture.height() - 1 &&
                    across[std::size_t(y)] < picture.width() * 9 / 10)
                    ++text;
        return text;
    }
};

TEST_F(QuestionsOnTheScreen, AfterTheDeleteQuestionTheScreenShowsTheRegisterAgain)
{
    // The Delete key pressed on the clicked line: declined first, the
    // screen shows the line as it was; then confirmed, the line's place
    // shows no text any more.
    const struct {
        const char* name;
        bool confirm;
    } answers[] = {{"declined", false}, {"confirmed", true}};
    const auto* answer = &answers[0];
    int asked = 0;
    bool boxInFront = true;
    QPointer<QWidget> main;
    QPointer<QMessageBox> answered;
    ProgramBoxAnswering boxes([&](QMessageBox& box) {
        if (box.text() != kDeleteQuestion)
            return false;
        // The click made through the server reaches the box a few events
        // later.
        if (&box == answered)
            return true;
        ++asked;
        answered = &box;
        // The box is answered once the user can see it, over the window.
        boxInFront = boxInFront && main && UpInFrontOf(box, *main, "the question");
        for (QAbstractButton* button : box.buttons())
            if ((box.buttonRole(button) == QMessageBox::AcceptRole) == answer->confirm)
                return ClickOnTheScreen(*button);
        return false;
    });
    const int code = Run([&] {
        ORVMainWindow* window = nullptr;
        ORVCompte* compte = nullptr;
        QAbstractItemView* table = RegisterWithAClickedLine(window, compte);
        ASSERT_NE(table, nullptr);
        main = table->window();
        ASSERT_TRUE(ScreenShowsWindow(*main, "the register before the question"));
        const QRect line = SelectedLineIn(*table);
        const QImage before = OnTheScreen(*main, line);
        ASSERT_TRUE(ScreenShowsTextAt(*main, line, true, "the line"));
        for (const auto& each : answers) {
            SCOPED_TRACE(each.name);
            answer = &each;
            const int earlier = asked;
            ASSERT_TRUE(PressKeysOnTheScreen("Delete"));
            ASSERT_TRUE(WaitForEvent([&] { return asked > earlier && QApplication::activeModalWidget() == nullptr; }));
            EXPECT_TRUE(ScreenShowsWindow(*main, "the register after the question"))
                << "the screen still shows the question or the line as it was";
            if (each.confirm)
                EXPECT_TRUE(ScreenShowsTextAt(*main, line, false, "the deleted line"));
            else
                EXPECT_TRUE(ScreenShowsAgain(*main, line, before, "the line"));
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
            ASSERT_TRUE(ChooseMenuItemOnTheScreen(QString::fromUtf8(item)));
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
    // delete question, then the transfer's, both answered yes. The screen
    // then shows neither line, in either register.
    const std::vector<std::string> expected = {
        kDeleteQuestion.toStdString(),
        "Supprimer l'opération «\u00A0Vers le livret\u00A0» dans le compte Livret\u00A0?"};
    std::vector<std::string> asked;
    bool inFront = true, redrawn = false, lineGone = false, counterpartGone = false;
    QPointer<QWidget> main;
    QPointer<QMessageBox> answered;
    ProgramBoxAnswering boxes([&](QMessageBox& box) {
        if (&box == answered)
            return true;
        // Before the register is shown, the transfer's making is answered
        // at once.
        if (main) {
            asked.push_back(box.text().toStdString());
            inFront = UpInFrontOf(box, *main, "the question") && inFront;
        }
        answered = &box;
        for (QAbstractButton* button : box.buttons())
            if (box.buttonRole(button) == QMessageBox::YesRole || box.buttonRole(button) == QMessageBox::AcceptRole) {
                if (main)
                    return ClickOnTheScreen(*button);
                button->click();
                return true;
            }
        return false;
    });
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003"});
        ASSERT_TRUE(HomePageLoaded());
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant", "Livret"});
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(ClickColumnRowOnTheScreen(*window->GetDocumentsView(), QStringLiteral("Courant")));
        ASSERT_TRUE(WaitForEvent([&] { return ShownRegister(*window, "Courant") != nullptr; }));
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
        main = WidgetOf(*display->GetListPane())->window();

        // Livret's register first, chosen in the documents column: the
        // counterpart's line shows.
        ASSERT_TRUE(ClickColumnRowOnTheScreen(*window->GetDocumentsView(), QStringLiteral("Livret")));
        QAbstractItemView* other = nullptr;
        ASSERT_TRUE(WaitForEvent([&] { return (other = ShownRegister(*window, "Livret")) != nullptr; }));
        ASSERT_TRUE(ScreenShowsWindow(*main, "the other register before the questions"));
        const QRect counterpart = FirstOperationIn(*other);
        ASSERT_TRUE(ScreenShowsTextAt(*main, counterpart, true, "the counterpart's line"));

        // Courant's line, clicked and deleted.
        ASSERT_TRUE(ClickColumnRowOnTheScreen(*window->GetDocumentsView(), QStringLiteral("Courant")));
        ASSERT_TRUE(WaitForEvent([&] { return ShownRegister(*window, "Courant") != nullptr; }));
        display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        QAbstractItemView* table = ClickedLine(*display, position);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(ScreenShowsWindow(*main, "the register before the questions"));
        const QRect line = SelectedLineIn(*table);
        ASSERT_TRUE(ScreenShowsTextAt(*main, line, true, "the line"));
        ASSERT_TRUE(PressKeysOnTheScreen("Delete"));
        ASSERT_TRUE(WaitForEvent(
            [&] { return asked.size() >= expected.size() && QApplication::activeModalWidget() == nullptr; }));
        redrawn = ScreenShowsWindow(*main, "the register after the questions");
        lineGone = ScreenShowsTextAt(*main, line, false, "the deleted line");

        // Livret's register again.
        ASSERT_TRUE(ClickColumnRowOnTheScreen(*window->GetDocumentsView(), QStringLiteral("Livret")));
        ASSERT_TRUE(WaitForEvent([&] { return ShownRegister(*window, "Livret") != nullptr; }));
        EXPECT_TRUE(ScreenShowsWindow(*main, "the other register after the questions"));
        counterpartGone = ScreenShowsTextAt(*main, counterpart, false, "the counterpart in the other account");
        LeaveWithoutServices(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(asked, expected);
    EXPECT_TRUE(inFront);
    EXPECT_TRUE(redrawn) << "the screen still shows a question or the line as it was";
    EXPECT_TRUE(lineGone);
    EXPECT_TRUE(counterpartGone);
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace
