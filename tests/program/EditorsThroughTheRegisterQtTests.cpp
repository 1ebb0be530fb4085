// The register's editors in the running program, reached the user's way:
// lines picked in the sample account's register with the mouse, then the
// register's items of the menu bar; each dialog that comes up is read and
// answered on its Qt widgets. Settling and reconciling two operations, a
// split line typed and the disclosure triangle of a line with split lines,
// and a category and a payment mode made from the operation editor's combo
// boxes and taken by the new operations.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteListActionMaker.h"
#include "app/account/register/ORVCompteListHeader.h"
#include "app/account/register/ORVCompteListView.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "platform/qt/views/QtControlHosts.h"
#include "system/MacRoman.h"
#include "system/LocaleFormat.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/RegisterProgramSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

// Plays a user's session on the sample account inside the running program and checks the account's
// records and the register's drawing afterwards. The tests hand `Run` a callback that shows the
// register and adds operations; those that go through an editor then click lines or trigger a menu
// item, with `AnswerDialogs` polling for the dialogs this opens. What the callback finds is stored
// in locals of the test and checked once the program has ended. Operations are known by their
// position in the account, which `FindOperation` turns into a line of the register. Queued events
// have to be delivered between a change to the account and a look at the register.
class EditorsThroughTheRegister : public SampleAccountProgramTest {
protected:
    // Amounts as a French user writes them.
    void SetUp() override
    {
        SampleAccountProgramTest::SetUp();
        // Set after the base fixture's own set-up and undone before its tear-down. The texts
        // compared below, such as "100,00" and "(-80,00)", depend on the decimal comma.
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
    }
    void TearDown() override
    {
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        SampleAccountProgramTest::TearDown();
    }

    static ORVMainWindowCompteListDisplay* Register(ORVMainWindow* window) { return ShownRegister(window); }
    static QAbstractItemView* Table(ORVMainWindowCompteListDisplay& display) { return RegisterTable(display); }

    // A payment mode of the account, paid on the day; its ID.
    static short AddMode(ORVCompte& compte, const char* name)
    {
        Mode mode;
        // The ID is taken before the mode is added, and is what an operation's `mode` field is
        // later compared with.
        const short id = compte.GetModes().GetUniqueID();
        compte.GetModes().AddResource(id, PStr(name).bytes, &mode, sizeof mode, nullptr);
        return id;
    }

    // The register's line of the operation as drawn; null when it has none.
    static QImage LineImage(ORVMainWindowCompteListDisplay& display, unsigned int position)
    {
        unsigned int line = 0;
        QAbstractItemView* table = Table(display);
        if (!table || !display.FindOperation(position, &line))
            return {};
        const QModelIndex index = table->model()->index(int(line) - 1, 0);
        // The strip spans the viewport's whole width at the height of the line. `visualRect`
        // answers in viewport coordinates, so the line has to be scrolled into view for the
        // picture to show it.
        const QRect row(0, table->visualRect(index).top(), table->viewport()->width(),
                        table->visualRect(index).height());
        return table->viewport()->grab(row).toImage();
    }

    // Adds an operation to the account and answers its position.
    static unsigned int AddOperation(ORVCompte& compte, const char* libelle, double montant, OpStatus status,
                                     short mode = 0)
    {
        Operation op;
        // A fixed day, 5 March 2024, keeps the operations independent of the day the tests run.
        op.date = CPGetDate(5, 3, 2024);
        op.montant = montant;
        op.status = status;
        op.mode = mode;
        SetPascal(op.libelle, libelle);
        // `AddOperation` fills in the position, which the tests keep to find the operation again
        // after the dialogs have changed it.
        unsigned int position = 0;
        compte.AddOperation(op, &position, false);
        return position;
    }

    // Clicks the operations' lines in the register, the later ones with
    // Ctrl held, as a user picks several; false when a line is missing.
    static bool ClickLines(ORVMainWindowCompteListDisplay& display, const std::vector<unsigned int>& positions)
    {
        QAbstractItemView* table = Table(display);
        if (!table)
            return false;
        // The first click carries no modifier and so replaces any earlier selection; the following
        // ones hold Ctrl and add to it.
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        for (const unsigned int position : positions) {
            unsigned int line = 0;
            if (!display.FindOperation(position, &line))
                return false;
            const QModelIndex index = table->model()->index(int(line) - 1, 1);
            // Scrolling comes before `visualRect`, because the click needs the place the cell has
            // once it is visible.
            table->scrollTo(index);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, table->visualRect(index).center());
            modifiers = Qt::ControlModifier;
        }
        // Lets the register take in the new selection before the caller triggers a menu item that
        // works on it.
        DeliverQueuedEvents();
        return true;
    }

    // Answers each modal dialog that comes up while `run` runs, once, by
    // `answer` (handed the dialog; it clicks a button); message boxes are
    // left to the alert watch.
    static void AnswerDialogs(const std::function<void(QWidget&)>& answer, const std::function<void()>& run)
    {
        // `run` blocks while a modal dialog is up, so the answers come from a timer, which goes on
        // firing in the dialog's own event loop.
        QTimer poll;
        // A QPointer turns null when its widget is destroyed, so a new dialog that happens to get
        // the same address still counts as new.
        QPointer<QWidget> last;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // A dialog already answered may stay up for several polls, for instance while a 50 ms
            // delayed click is pending, and must not be answered twice.
            if (!modal || modal == last || modal->inherits("QMessageBox"))
                return;
            // Only the latest dialog is remembered. One that comes back to the front after another
            // has closed is therefore answered again, which the test of the operation editor's
            // combos relies on.
            last = modal;
            answer(*modal);
        });
        poll.start(20);
        run();
        // No dialog is answered once `run` has returned, so a `run` whose dialogs come up later
        // has to wait for them itself.
        poll.stop();
    }

    // Picks the entry `entry` of the dialog's visible combo box that lists
    // it, as a user picks it in the pop-up; false without one.
    static bool Pick(QWidget& dialog, const QString& entry)
    {
        for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
            // `findText` looks for the exact text and gives -1 when it is not listed; hidden combo
            // boxes are treated the same way and skipped.
            const int index = combo->isVisible() ? combo->findText(entry) : -1;
            if (index >= 0) {
                combo->setCurrentIndex(index);
                // `setCurrentIndex` does not emit `activated`, which Qt keeps for a choice made by
                // the user, so the signal is emitted by hand for the code that listens to it.
                emit combo->activated(index);
                return true;
            }
        }
        return false;
    }

    // Picks the first entry of the dialog's visible combo boxes that starts
    // with `start`; its text, empty without one.
    static QString PickStartingWith(QWidget& dialog, const QString& start)
    {
        // Compares the start only, so an entry that carries more text after the name, such as an
        // ellipsis, is found too.
        for (QComboBox* combo : dialog.findChildren<QComboBox*>())
            for (int index = 0; combo->isVisible() && index < combo->count(); ++index)
                if (combo->itemText(index).startsWith(start)) {
                    // The text is copied before the signal goes out, since what listens to it may
                    // change the combo's entries.
                    const QString text = combo->itemText(index);
                    combo->setCurrentIndex(index);
                    emit combo->activated(index);
                    return text;
                }
        return {};
    }

    // The visible text field right of the combo box showing `text`, on its
    // row, or null.
    static QLineEdit* FieldRightOf(QWidget& dialog, const QString& text)
    {
        // Stays null when no visible combo box shows the text; the loop below then skips all
        // fields and the answer is null.
        QRect combo;
        for (QComboBox* box : dialog.findChildren<QComboBox*>())
            if (box->isVisible() && box->currentText() == text)
                combo = QRect(box->mapTo(&dialog, QPoint(0, 0)), box->size());
        QLineEdit* nearest = nullptr;
        int distance = 0;
        for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
            // An editable combo box holds a line edit of its own, which is not a field of the
            // dialog and is left out.
            if (combo.isNull() || !field->isVisible() || qobject_cast<QComboBox*>(field->parentWidget()))
                continue;
            const QRect at(field->mapTo(&dialog, QPoint(0, 0)), field->size());
            // The row is judged by the vertical centres: for a combo box 24 pixels high, a field
            // whose centre is less than 12 pixels away is on its row. Among those starting right
            // of the combo box the nearest wins.
            if (at.left() > combo.right() && std::abs(at.center().y() - combo.center().y()) < combo.height() / 2 &&
                (!nearest || at.left() - combo.right() < distance)) {
                nearest = field;
                distance = at.left() - combo.right();
            }
        }
        return nearest;
    }

    // The dialog's visible text field showing `text`, or null.
    static QLineEdit* FieldShowing(QWidget& dialog, const QString& text)
    {
        for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
            if (field->isVisible() && field->text() == text)
                return field;
        return nullptr;
    }

    // The dialog's visible and enabled button titled `title`, clicked; false
    // without one.
    static bool Click(QWidget& dialog, const QString& title)
    {
        // The `&` that marks a shortcut is taken out before comparing, so "&OK" matches "OK". A
        // disabled button is not clicked and counts as missing.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->isVisible() && button->isEnabled() && button->text().remove(QLatin1Char('&')) == title) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        return false;
    }
};

TEST_F(EditorsThroughTheRegister, SettlingTwoPlannedOperationsCommitsBothThroughTheSettlementDialog)
{
    // These live outside the callback because they are checked after the program has quit. An
    // ASSERT that fails inside the callback leaves the callback alone, and the checks below then
    // see the starting values.
    std::vector<std::string> titles;
    Operation settled[3];
    QImage before[2];
    QImage after[2];
    short mode = 0;
    int selected = 0;
    bool picked = false;
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker"});
        ORVMainWindowCompteListDisplay* display = Register(ShowSampleAccount());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        mode = AddMode(compte, "Virement");
        // The third operation is never clicked; it shows that the settlement touches the selected
        // lines and no other.
        const unsigned int positions[3] = {AddOperation(compte, "Garage", -30.0, kOpPrevue),
                                           AddOperation(compte, "Librairie", -50.0, kOpPrevue),
                                           AddOperation(compte, "Salaire", 1200.0, kOpPrevue)};
        // The register needs the queued events to list the new operations before their lines can
        // be found and clicked.
        DeliverQueuedEvents();
        ASSERT_TRUE(ClickLines(*display, {positions[0], positions[1]}));
        // Drawn after the lines are picked and before the menu item is triggered, to be compared
        // with the same lines after the settlement.
        for (int n = 0; n < 2; ++n)
            before[n] = LineImage(*display, positions[n]);
        selected = int(Table(*display)->selectionModel()->selectedRows().size());
        QAction* item = MenuBarItem(QStringLiteral("Régler"));
        ASSERT_NE(item, nullptr) << "no \"Régler…\" in the menu bar";
        AnswerDialogs(
            [&](QWidget& dialog) {
                // The mode chosen, then OK once the dialog has taken it.
                titles.push_back(dialog.windowTitle().toStdString());
                picked = Pick(dialog, QStringLiteral("Virement"));
                // OK waits 50 ms for the dialog to take the mode. With the dialog as the timer's
                // context, the click is dropped if the dialog is gone by then.
                QTimer::singleShot(50, &dialog, [&dialog] { Click(dialog, QStringLiteral("OK")); });
            },
            [&] { item->trigger(); });
        DeliverQueuedEvents();
        // Read back from the account by position, so the checks bear on what was stored and not on
        // what the dialog showed.
        for (int n = 0; n < 3; ++n)
            compte.GetOperation(positions[n], &settled[n]);
        for (int n = 0; n < 2; ++n)
            after[n] = LineImage(*display, positions[n]);
        // The window leaves the register for the home document first, and then the action maker
        // and the record dialogs are removed, while the program is still running.
        Window()->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        ORVSetCompteListActionMaker(nullptr);
        ORVSetRecordDialogs(nullptr);
    });
    EXPECT_EQ(code, 0);
    // The message after `<<` is evaluated only when the check fails, so `front()` is never called
    // on an empty list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(selected, 2);
    ASSERT_EQ(titles.size(), 1u) << "the settlement dialog alone";
    EXPECT_TRUE(picked) << "no mode combo lists \"Virement\"";
    // The title ends with the sum of the two picked lines: -30 and -50 give -80,00. The unpicked
    // 1200 would have changed it.
    EXPECT_TRUE(titles[0].ends_with(" (-80,00)")) << titles[0];
    // Both committed with the mode chosen, paid on the day the dialog
    // proposed for that mode, paid at once: today.
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(+settled[n].status, +kOpEngagee);
        EXPECT_EQ(settled[n].mode, mode);
        // Compares day numbers, so a time of day held in either date plays no part.
        EXPECT_EQ(CPGetDayNumber(settled[n].datePointe), CPGetDayNumber(CPGetDate()));
        ASSERT_FALSE(before[n].isNull());
        EXPECT_EQ(after[n].size(), before[n].size());
        EXPECT_NE(after[n], before[n]) << "the register's line shows the change";
    }
    EXPECT_EQ(+settled[2].status, +kOpPrevue) << "a line not picked is left";
}

// Checks a chain of two editors opened by one menu item: the first is filled in and confirmed, the
// second cancelled, which must leave exactly one split line.
TEST_F(EditorsThroughTheRegister, NewSplitLinesOfTheSelectedOperationAreTypedInTheSplitLineEditor)
{
    std::vector<std::string> titles;
    bool typed = false;
    std::vector<double> lines;
    double split = 0;
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker"});
        ORVMainWindowCompteListDisplay* display = Register(ShowSampleAccount());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        const unsigned int position = AddOperation(compte, "Courses", -100.0, kOpEngagee);
        DeliverQueuedEvents();
        ASSERT_TRUE(ClickLines(*display, {position}));
        QAction* item = MenuBarItem(QStringLiteral("Nouvelles sous-opérations"));
        ASSERT_NE(item, nullptr) << "no \"Nouvelles sous-opérations…\" in the menu bar";
        // The first line is typed and confirmed; the editor then comes up
        // for the next one, which is cancelled.
        AnswerDialogs(
            [&](QWidget& dialog) {
                titles.push_back(dialog.windowTitle().toStdString());
                // The title has just been added, so a size of 2 means the second editor, where
                // nothing is typed.
                if (titles.size() > 1) {
                    Click(dialog, QStringLiteral("Annuler"));
                    return;
                }
                // The amount field proposes what the lines leave of the
                // operation: all of it, selected with Ctrl+A and typed over.
                if (QLineEdit* amount = FieldShowing(dialog, QStringLiteral("100,00"))) {
                    amount->setFocus();
                    QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(amount, QStringLiteral("40"));
                    typed = true;
                }
                Click(dialog, QStringLiteral("OK"));
            },
            [&] {
                item->trigger();
                // Keeps `run` going until the second editor has been seen. Without the wait the
                // polling could stop after the first one and leave the next unanswered.
                WaitForEvent([&] { return !(titles.size() < 2); });
            });
        Operation op;
        compte.GetOperation(position, &op);
        split = op.montantSousOp;
        SousOperation line;
        unsigned int at = 0;
        // Walks the operation's split lines, with `at` carrying the place from one call to the
        // next; an operation without any gives an empty list.
        for (bool more = compte.GetFirstSousOperation(op, &line, &at); more;
             more = compte.GetNextSousOperation(op, &line, &at))
            lines.push_back(double(line.montant));
        Window()->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        ORVSetCompteListActionMaker(nullptr);
        ORVSetRecordDialogs(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(typed) << "no amount field proposing 100,00 in the split-line editor";
    EXPECT_EQ(titles.size(), 2u) << "the editor for the first line, then for the next";
    // Typed as a positive amount, the line takes the expense's sign.
    EXPECT_EQ(lines, (std::vector<double>{-40.0}));
    // The operation's own total of split lines has to follow: one line of -40, out of an amount of
    // -100.
    EXPECT_EQ(split, -40.0);
}

TEST_F(EditorsThroughTheRegister, AnOperationWithSplitLinesShowsItsDisclosureTriangle)
{
    // The ink in the disclosure cell of the operation's line, as drawn.
    int before = -1;
    // -1 stands for a line that could not be found, which keeps it apart from 0, a cell that was
    // found but is empty.
    int after = -1;
    const int code = Run([&] {
        ORVMainWindowCompteListDisplay* display = Register(ShowSampleAccount());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        const unsigned int position = AddOperation(compte, "Courses", -100.0, kOpEngagee);
        DeliverQueuedEvents();
        // The header counts visible columns from 1, so position 1 becomes column 0. A position of
        // 0 becomes -1, which the check below refuses.
        const int column =
            int(display->ORVCompteList::GetHeader().GetVisibleColumnPosition(kCompteColumnDisclosure)) - 1;
        ASSERT_GE(column, 0) << "the register shows no disclosure column";
        auto disclosureInk = [&] {
            QAbstractItemView* table = Table(*display);
            unsigned int line = 0;
            if (!table || !display->FindOperation(position, &line))
                return -1;
            // Scrolls to the cell itself, not just to the line, since the column has to be in view
            // for its rectangle to fall within the picture.
            table->scrollTo(table->model()->index(int(line) - 1, column));
            DeliverQueuedEvents();
            const QImage image = LineImage(*display, position);
            const QRect cell = table->visualRect(table->model()->index(int(line) - 1, column));
            // Both measurements write to the same name, so the picture left at the end is the one
            // taken with the split line.
            image.save(QString::fromStdString(TestOutputPath("register_line_with_split_lines.png")));
            // On a screen with a higher pixel ratio the grab holds more pixels than the viewport's
            // width says. A viewport of 800 grabbed as 1600 gives a scale of 2, and a cell at x =
            // 10 is read from 20.
            const double scale = image.width() / double(table->viewport()->width());
            // The top is 0 because the picture starts at the line's own top. One pixel is taken
            // off each side to keep the cell's borders out of the count: a cell 20 wide is read
            // over 18.
            const QRect inside = QRect(cell.left(), 0, cell.width(), cell.height()).adjusted(1, 1, -1, -1);
            return InkIn(image, QRect(int(inside.x() * scale), int(inside.y() * scale), int(inside.width() * scale),
                                      int(inside.height() * scale)));
        };
        // Measured before the split line is added, so the same cell of the same operation gives
        // both values.
        before = disclosureInk();
        SousOperation split;
        split.montant = -40.0;
        unsigned int at = 0;
        compte.AddSousOperation(position, split, &at);
        // The register hears of the split line through queued events; they have to run before the
        // cell is measured again.
        DeliverQueuedEvents();
        after = disclosureInk();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(before, 0) << "a line without split lines shows no triangle";
    EXPECT_GT(after, 6) << "the triangle of a line with split lines is not drawn";
}

// The two picked operations start in different states, one committed and one planned, and both
// must end up pointed; the third, committed and not picked, must stay as it is.
TEST_F(EditorsThroughTheRegister, ReconcilingTwoOperationsFromTheRegisterPointsBoth)
{
    std::vector<std::string> titles;
    OpStatus status[3] = {};
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker"});
        ORVMainWindowCompteListDisplay* display = Register(ShowSampleAccount());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        const unsigned int positions[3] = {AddOperation(compte, "Garage", -25.0, kOpEngagee),
                                           AddOperation(compte, "Librairie", -35.0, kOpPrevue),
                                           AddOperation(compte, "Salaire", 1200.0, kOpEngagee)};
        DeliverQueuedEvents();
        ASSERT_TRUE(ClickLines(*display, {positions[0], positions[1]}));
        QAction* item = MenuBarItem(QStringLiteral("Pointer"));
        ASSERT_NE(item, nullptr) << "no \"Pointer…\" in the menu bar";
        AnswerDialogs(
            [&](QWidget& dialog) {
                titles.push_back(dialog.windowTitle().toStdString());
                Click(dialog, QStringLiteral("OK"));
            },
            [&] { item->trigger(); });
        DeliverQueuedEvents();
        for (int n = 0; n < 3; ++n) {
            // A fresh record is read for each position and only its status is kept, as nothing
            // else is checked here.
            Operation op;
            compte.GetOperation(positions[n], &op);
            status[n] = op.status;
        }
        Window()->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        ORVSetCompteListActionMaker(nullptr);
        ORVSetRecordDialogs(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_EQ(titles.size(), 1u);
    // -25 and -35 make the -60,00 of the title.
    EXPECT_TRUE(titles[0].ends_with(" (-60,00)")) << titles[0];
    EXPECT_EQ(+status[0], +kOpPointee);
    EXPECT_EQ(+status[1], +kOpPointee);
    EXPECT_EQ(+status[2], +kOpEngagee);
}

TEST_F(EditorsThroughTheRegister, TheReconciliationDateProposedIsNeverBeforeTheOperationsItReconciles)
{
    // Two operations of the first days of January, reconciled together.
    std::vector<QString> proposed;
    Operation reconciled[2];
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker"});
        ORVMainWindowCompteListDisplay* display = Register(ShowSampleAccount());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        unsigned int positions[2] = {};
        for (int n = 0; n < 2; ++n) {
            Operation op;
            // Gives 1 and 2 January 2027, with amounts of -25 and -26, so that the later date can
            // be told from the earlier one.
            op.date = CPGetDate(static_cast<unsigned short>(1 + n), 1, 2027);
            op.montant = -25.0 - n;
            op.status = kOpEngagee;
            SetPascal(op.libelle, n == 0 ? "Garage" : "Librairie");
            compte.AddOperation(op, &positions[n], false);
        }
        DeliverQueuedEvents();
        ASSERT_TRUE(ClickLines(*display, {positions[0], positions[1]}));
        QAction* item = MenuBarItem(QStringLiteral("Pointer"));
        ASSERT_NE(item, nullptr);
        AnswerDialogs(
            [&](QWidget& dialog) {
                // A date field is recognised by its two slashes. All visible ones are collected,
                // so a second date in the dialog would make the comparison below fail.
                for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
                    if (edit->isVisible() && edit->text().count(QLatin1Char('/')) == 2)
                        proposed.push_back(edit->text());
                Click(dialog, QStringLiteral("OK"));
            },
            [&] { item->trigger(); });
        DeliverQueuedEvents();
        for (int n = 0; n < 2; ++n)
            compte.GetOperation(positions[n], &reconciled[n]);
        Window()->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        ORVSetCompteListActionMaker(nullptr);
        ORVSetRecordDialogs(nullptr);
    });
    EXPECT_EQ(code, 0);
    // The statement holds the later one too: dated no earlier than it.
    EXPECT_EQ(proposed, std::vector<QString>{QStringLiteral("02/01/27")});
    for (const Operation& op : reconciled) {
        EXPECT_EQ(+op.status, +kOpPointee);
        // Both operations get the date proposed, including the one of 1 January, which is thus
        // reconciled a day after its own date.
        EXPECT_EQ(op.datePointe, CPGetDate(2, 1, 2027));
    }
}

TEST_F(EditorsThroughTheRegister, ACategoryOrAModeMadeFromTheOperationEditorsCombosIsStoredAndTaken)
{
    // What one new operation with a record made from its editor gave.
    struct Made {
        std::string typed;
        QString proposed;
        QString entry;
        bool named = false;
        QString shown;
        std::vector<std::string> titles;
        short added = -1;
        short id = 0;
    };
    // Only the typed name is given; the other members keep their defaults. `added` starts at -1
    // and `id` at 0, values the checks below refuse.
    Made made[2] = {{"Loisirs"}, {"Carte"}};
    struct Stored {
        short categorie, mode;
        double montant;
    };
    std::vector<Stored> operations;
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker"});
        ORVMainWindowCompteListDisplay* display = Register(ShowSampleAccount());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        // The program's window in front, as the user works in it.
        QWidget* top = Table(*display)->window();
        // Activated explicitly before the menu item is used, because the typing that follows
        // depends on keyboard focus.
        top->activateWindow();
        QApplication::setActiveWindow(top);
        DeliverQueuedEvents();
        QAction* item = MenuBarItem(QStringLiteral("Nouvelles opérations"));
        ASSERT_NE(item, nullptr) << "no \"Nouvelles opérations…\" in the menu bar";
        // In the same order as `made`: index 0 makes a category, index 1 a payment mode.
        CPResourceSet* sets[2] = {&compte.GetCategories(), &compte.GetModes()};
        for (int n = 0; n < 2; ++n) {
            Made& m = made[n];
            CPResourceSet& set = *sets[n];
            const QString typed = QString::fromStdString(m.typed);
            const short before = set.GetResourcesCount();
            unsigned char name[256];
            // The name the set would give a new record is asked for beforehand. It serves twice:
            // to find the combo's entry that starts with it, and to find the field of the record's
            // editor that shows it.
            m.proposed = QString::fromStdString(MacRomanToUtf8(Bytes(set.GetNewResourceName(name))));
            // The operation's editor: the combo's entry that adds a
            // record. The record's editor: its name typed over the
            // proposed one, OK. The operation's editor again, showing the
            // new record: an amount, OK; then the editor of the next
            // operation, cancelled.
            AnswerDialogs(
                [&](QWidget& dialog) {
                    m.titles.push_back(dialog.windowTitle().toStdString());
                    // The title was added just above, so the count tells which step this is: 1 is
                    // the operation's editor, 2 the record's, 3 the operation's again, 4 the next
                    // operation's.
                    switch (m.titles.size()) {
                        case 1:
                            m.entry = PickStartingWith(dialog, m.proposed);
                            // Without the entry no second editor would come up, so the dialog is
                            // cancelled to let the menu item's call go on.
                            if (m.entry.isEmpty())
                                Click(dialog, QStringLiteral("Annuler"));
                            break;
                        case 2:
                            if (QLineEdit* field = FieldShowing(dialog, m.proposed)) {
                                field->setFocus();
                                field->selectAll();
                                QTest::keyClicks(field, typed);
                                m.named = true;
                            }
                            // If OK is missing or disabled the editor is cancelled, so that no
                            // modal dialog stays up and blocks the rest of the run.
                            if (!Click(dialog, QStringLiteral("OK")))
                                Click(dialog, QStringLiteral("Annuler"));
                            break;
                        case 3:
                            for (QComboBox* combo : dialog.findChildren<QComboBox*>())
                                if (combo->isVisible() && combo->currentText() == typed)
                                    m.shown = combo->currentText();
                            // The amount, right of the expense's combo.
                            if (QLineEdit* amount = FieldRightOf(dialog, QStringLiteral("Dépense"))) {
                                amount->setFocus();
                                amount->selectAll();
                                QTest::keyClicks(amount, QStringLiteral("12"));
                                // Tab takes the focus out of the amount field, so that its editing
                                // is finished before OK is clicked.
                                QTest::keyClick(amount, Qt::Key_Tab);
                            }
                            QTimer::singleShot(50, &dialog, [&dialog] {
                                if (!Click(dialog, QStringLiteral("OK")))
                                    Click(dialog, QStringLiteral("Annuler"));
                            });
                            break;
                        // The editor for the next operation is cancelled, so each round adds one
                        // operation.
                        default: Click(dialog, QStringLiteral("Annuler")); break;
                    }
                },
                [&] {
                    item->trigger();
                    // Waits for the fourth dialog, the one that is cancelled, so that the polling
                    // does not stop while an editor is still to come.
                    WaitForEvent([&] { return !(m.titles.size() < 4); });
                });
            m.added = short(set.GetResourcesCount() - before);
            // Resources are numbered from 1 here. The new one is looked up by the name typed, and
            // `id` stays 0 if none carries it.
            for (short k = 1; k <= set.GetResourcesCount(); ++k) {
                const short id = set.GetNthResource(k, true);
                if (Bytes(set.GetResourceName(id, name)) == m.typed)
                    m.id = id;
            }
        }
        // Collects all the account's operations, not just the new ones; the size check below
        // therefore also says that the account holds no others.
        compte.ForEachOperation([&](const Operation& op) {
            // Copied out of the packed record.
            operations.push_back({short(op.categorie), short(op.mode), double(op.montant)});
        });
        Window()->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        ORVSetCompteListActionMaker(nullptr);
        ORVSetRecordDialogs(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    for (const Made& m : made) {
        SCOPED_TRACE(m.typed);
        EXPECT_FALSE(m.entry.isEmpty()) << "no entry of the operation editor's combos adds \""
                                        << m.proposed.toStdString() << "\"";
        EXPECT_TRUE(m.named) << "no field of the record's editor proposes the new name";
        EXPECT_EQ(m.titles.size(), 4u);
        EXPECT_EQ(m.added, 1);
        EXPECT_NE(m.id, 0) << "not stored under the name typed";
        EXPECT_EQ(m.shown.toStdString(), m.typed) << "the operation editor's combo shows the new record";
    }
    // Each operation took the record made from its editor.
    ASSERT_EQ(operations.size(), 2u);
    // The first operation was made with the new category and the second with the new mode, so only
    // that one field is compared in each.
    EXPECT_EQ(operations[0].categorie, made[0].id);
    EXPECT_EQ(operations[1].mode, made[1].id);
    // 12 was typed beside "Dépense", so the stored amount is -12.
    EXPECT_EQ(operations[0].montant, -12.0);
    EXPECT_EQ(operations[1].montant, -12.0);
}

}  // namespace
