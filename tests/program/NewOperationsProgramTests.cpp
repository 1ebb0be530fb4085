// The register's "Nouvelles opérations…" in the running program, with its
// real editors on the offscreen platform: the operation typed into the
// editor that comes up is stored in the account and gets its line in the
// register, and cancelling the next editor ends the entry.

#include "app/account/displays/ORVCompteDisplays.h"
#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteListActionMaker.h"
#include "app/account/register/ORVCompteListView.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/editors/ORVOperationDialog.h"
#include "app/main/ORVWiring.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialogHost.h"
#include "platform/qt/dialogs/CocoaDialogItem.h"
#include "platform/qt/dialogs/QtDialogController.h"
#include "platform/qt/views/QtControlHosts.h"
#include "system/LocaleFormat.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/DialogWindowsSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the running program through its "Nouvelles opérations" menu item and checks what reaches
// the account, the register's lines and the editor's amount field. The fixture fixes the number
// separators and finds the register and its table. Each test then passes Run a lambda that starts
// a polling timer, triggers the menu item, and lets the timer act on whichever modal window is up,
// one step a tick. Results go into variables declared outside the lambda, and most expectations
// read them once Run has returned. The menu item must be triggered only after the timer has
// started, because the timer is stopped as soon as the trigger returns.
class NewOperationsProgramTest : public SampleAccountProgramTest {
protected:
    // Amounts typed as a French user types them.
    void SetUp() override
    {
        // Comma for decimals and a space for thousands: with these, "12,50" is expected to be
        // stored as 12.5. They are set before the base SetUp, and TearDown undoes them after the
        // base TearDown, so they hold for the whole life of the fixture.
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
        SampleAccountProgramTest::SetUp();
    }
    void TearDown() override
    {
        SampleAccountProgramTest::TearDown();
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
    }

    // The sample group's account chosen in the main window; its register,
    // or null with a failure.
    ORVMainWindowCompteListDisplay* ShowSampleRegister()
    {
        ORVMainWindow* window = ShowSampleAccount();
        if (!window)
            return nullptr;
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        if (!display)
            ADD_FAILURE() << "the register does not show";
        return display;
    }

    // The register's table of lines.
    static QAbstractItemView* TableOf(ORVMainWindowCompteListDisplay& display)
    {
        // The pane may itself be the item view or only hold one, so both are tried; null when
        // neither is the case.
        QWidget* pane = WidgetOf(*display.GetListPane());
        auto* table = qobject_cast<QAbstractItemView*>(pane);
        return table ? table : pane->findChild<QAbstractItemView*>();
    }
};

TEST_F(NewOperationsProgramTest, TheRegistersNouvellesOperationsEntersAnOperationThatGetsItsLine)
{
    std::string itemText;
    std::string titles[2];
    std::string typeShown;
    int editors = 0;
    unsigned int opsBefore = 0;
    unsigned int opsAfter = 0;
    // The counts start at -1, which no real count can be. An ASSERT inside the lambda leaves only
    // the lambda, so the checks after Run still execute and would then see these starting values.
    int rowsBefore = -1;
    int rowsAfter = -1;
    long linesBefore = -1;
    long linesAfter = -1;
    std::string lineLabel;
    std::vector<std::string> others;
    std::vector<std::string> labels;
    Operation stored;
    bool found = false;
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker"});
        ORVMainWindowCompteListDisplay* display = ShowSampleRegister();
        ASSERT_NE(display, nullptr);
        // The qualified name picks the GetCompte of ORVCompteList.
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        // Pending events are delivered before the first counts, so that a late refresh is not
        // taken for an effect of the new operation.
        DeliverQueuedEvents();
        QAbstractItemView* table = TableOf(*display);
        ASSERT_NE(table, nullptr);
        ORVCompteList& list = *display;
        opsBefore = compte.GetNbOfOperations();
        rowsBefore = table->model()->rowCount();
        linesBefore = long(list.GetLines().GetNumItems());

        QAction* chosen = MenuBarItem(QStringLiteral("Nouvelles opérations"));
        ASSERT_NE(chosen, nullptr) << "no \"Nouvelles opérations…\" in the menu bar";
        // Qt marks a menu's shortcut letter with '&' inside the text, so it is removed before
        // comparing.
        itemText = chosen->text().remove(QLatin1Char('&')).toStdString();

        // Each editor that comes up: the first is filled and confirmed a
        // step a tick, as a user would, the second (the entry goes on with
        // the next operation) cancelled. Any other dialog is cancelled.
        QTimer poll;
        // A QPointer turns null when its widget is destroyed, so a second editor counts as new
        // even if it is allocated at the address of the first.
        QPointer<QWidget> handled;
        int step = 0;
        WatchingHostFactory hosts;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* widget = QApplication::activeModalWidget();
            if (!widget)
                return;
            auto* dialog = dynamic_cast<ORVOperationDialog*>(hosts.DialogOf(widget));
            if (!dialog) {
                // The title is kept so that the final check on others can name the unexpected
                // window.
                others.push_back(widget->windowTitle().toStdString());
                for (QPushButton* button : widget->findChildren<QPushButton*>())
                    if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QStringLiteral("Annuler")) {
                        button->click();
                        return;
                    }
                // Reached only when no visible "Annuler" button was found.
                widget->close();
                return;
            }
            if (widget != handled) {
                handled = widget;
                step = 0;
                // The array holds two titles, but the count goes on past two, so a third editor
                // fails the check on editors instead of writing out of bounds.
                if (editors < 2)
                    titles[editors] = widget->windowTitle().toStdString();
                ++editors;
            }
            // Tested before the fields are looked up: every editor after the first is cancelled
            // without being filled.
            if (editors > 1) {
                ClickDialogItem(*dialog, kORVOpCancel);
                return;
            }
            QWidget* libelle = TypedFieldOf(ViewOf(*dialog, kORVOpLibelle));
            QWidget* montant = TypedFieldOf(ViewOf(*dialog, kORVOpMontant));
            if (!libelle || !montant) {
                ADD_FAILURE() << "the label or the amount has no field";
                ClickDialogItem(*dialog, kORVOpCancel);
                return;
            }
            // One action per tick: the first tick reads the type and focuses the label, the fifth
            // presses OK. Further ticks on the same editor do nothing.
            switch (step++) {
                case 0:
                    typeShown = ShownTextOf(ViewOf(*dialog, kORVOpType)).toStdString();
                    libelle->setFocus();
                    break;
                case 1: QTest::keyClicks(libelle, QStringLiteral("Boulangerie")); break;
                case 2: montant->setFocus(); break;
                case 3:
                    // Over the zero the field shows, selected as by the mouse.
                    if (auto* field = qobject_cast<QLineEdit*>(montant))
                        field->selectAll();
                    QTest::keyClicks(montant, QStringLiteral("12,50"));
                    break;
                case 4: ClickDialogItem(*dialog, kORVOpOK); break;
                default: break;
            }
        });
        poll.start(20);
        chosen->trigger();
        poll.stop();
        // Lets queued updates reach the register and its table before they are counted again.
        DeliverQueuedEvents();

        opsAfter = compte.GetNbOfOperations();
        rowsAfter = table->model()->rowCount();
        linesAfter = long(list.GetLines().GetNumItems());
        Operation op;
        unsigned int position = 0;
        unsigned int storedAt = 0;
        // The position is filled by the first call and handed on to each next one. The value it
        // has at the first "Boulangerie" is kept in storedAt for the register lookup; all labels
        // are collected for the failure message.
        for (bool more = compte.GetFirstOperation(&op, &position); more;
             more = compte.GetNextOperation(&op, &position)) {
            labels.push_back(CPPStringToUtf8(op.libelle));
            if (!found && labels.back() == "Boulangerie") {
                stored = op;
                storedAt = position;
                found = true;
            }
        }
        // The register's line of that operation (its table draws no text
        // of its own to read).
        unsigned int line = 0;
        Operation shown;
        // FindOperation turns the operation's position in the account into a line number of the
        // register, which GetLineData needs. If either fails, lineLabel stays empty and its check
        // fails.
        if (found && list.FindOperation(storedAt, &line) &&
            list.GetLineData(line, nullptr, &shown, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
            lineLabel = CPPStringToUtf8(shown.libelle);
        dynamic_cast<ORVMainWindow*>(gFrontMainWindow)->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        ORVSetCompteListActionMaker(nullptr);
        ORVSetRecordDialogs(nullptr);
    });
    EXPECT_EQ(code, 0);
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    // rfind with position 0 matches only at the start, which makes this a prefix test and leaves
    // the item's ending free.
    EXPECT_EQ(itemText.rfind("Nouvelles opérations", 0), 0u) << itemText;
    EXPECT_EQ(editors, 2) << "the editor, then the next one";
    EXPECT_TRUE(others.empty()) << others.front();
    EXPECT_EQ(titles[0], "Nouvelle opération");
    EXPECT_EQ(titles[1], "Nouvelle opération");
    EXPECT_EQ(opsAfter, opsBefore + 1);
    // Stops the test here when nothing was found, as stored would then hold no operation read from
    // the account.
    ASSERT_TRUE(found) << "no operation labelled \"Boulangerie\" among " << testing::PrintToString(labels);
    // The amount carries the sign of the type the editor showed.
    ASSERT_TRUE(typeShown == "Dépense" || typeShown == "Recette") << typeShown;
    // The field takes 12,50 without a sign: "Dépense" must store -12.5, "Recette" 12.5.
    EXPECT_DOUBLE_EQ(stored.montant, typeShown == "Dépense" ? -12.5 : 12.5);
    // Its line, under the title of its group when the register groups.
    EXPECT_GE(linesAfter, linesBefore + 1) << "the operation gets its line";
    // One line for the operation and at most one for a group title: from 10 lines, 11 or 12 are
    // accepted.
    EXPECT_LE(linesAfter, linesBefore + 2);
    EXPECT_EQ(lineLabel, "Boulangerie");
    // The table shows the new line (and whatever rows it draws around it).
    EXPECT_EQ(rowsAfter - rowsBefore, linesAfter - linesBefore) << rowsBefore << " then " << rowsAfter;
}

}  // namespace

namespace {

// Types "12", presses Ctrl+A, then types "7". The field must show "7"; had the shortcut selected
// nothing, the new digit would join the old ones, as in "127".
TEST_F(NewOperationsProgramTest, CtrlAInTheAmountFieldSelectsItsTextSoTypingReplacesIt)
{
    QString typed;
    bool reached = false;
    std::vector<std::string> others;
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker"});
        ORVMainWindowCompteListDisplay* display = ShowSampleRegister();
        ASSERT_NE(display, nullptr);
        // The later keys go to QApplication::focusWidget(), which is null while the application
        // has no active window.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, kProgramEventLimitMs));
        QAction* chosen = MenuBarItem(QStringLiteral("Nouvelles opérations"));
        ASSERT_NE(chosen, nullptr);
        QTimer poll;
        int step = 0;
        QPointer<QWidget> editor;
        WatchingHostFactory hosts;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* widget = QApplication::activeModalWidget();
            auto* dialog = widget ? dynamic_cast<ORVOperationDialog*>(hosts.DialogOf(widget)) : nullptr;
            if (widget && !dialog) {
                others.push_back(widget->windowTitle().toStdString());
                widget->close();
                return;
            }
            if (!dialog)
                return;
            // Follows the latest editor, so that the wait after the trigger can tell when it has
            // been destroyed.
            editor = widget;
            QWidget* montant = TypedFieldOf(ViewOf(*dialog, kORVOpMontant));
            // Cancelling here leaves reached false, so a missing field fails the test rather than
            // stalling it.
            if (!montant) {
                ClickDialogItem(*dialog, kORVOpCancel);
                return;
            }
            switch (step++) {
                case 0: montant->setFocus(); break;
                case 1: QTest::keyClicks(montant, QStringLiteral("12")); break;
                // Sent to whichever widget has the focus, not to montant directly, so the shortcut
                // takes the path of a real key press.
                case 2: QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier); break;
                case 3: QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7")); break;
                case 4:
                    // Tells a text that was read from one that never was. The text is taken before
                    // the cancel, while the field still exists.
                    reached = true;
                    typed = ShownTextOf(montant);
                    ClickDialogItem(*dialog, kORVOpCancel);
                    break;
                // step is not reset for a new editor, so any that follows is cancelled at once.
                default: ClickDialogItem(*dialog, kORVOpCancel); break;
            }
        });
        poll.start(20);
        chosen->trigger();
        poll.stop();
        // The editor's window goes before the watch over the hosts does.
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.isNull(); }, kProgramEventLimitMs));
        ORVSetCompteListActionMaker(nullptr);
        ORVSetRecordDialogs(nullptr);
    });
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(reached);
    EXPECT_EQ(typed, QStringLiteral("7")) << typed.toStdString();
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(others.empty()) << others.front();
}

}  // namespace
