// The dialog list on a real QTableView: columns, rows and texts, marks,
// colours, drawn rows, keys and the choice list of the dialog service.

#include "platform/qt/dialogs/CocoaDialogList.h"
#include "platform/qt/dialogs/QtDialogController.h"
#include "platform/qt/dialogs/QtDialogService.h"

#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/dialogs/DialogTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogLists.h"
#include "framework/dialogs/CPDialogLog.h"

#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The two descriptions differ only in the marks flag of their list, item 3, so a test picks a list
// with or without the mark column by its id. The fixture registers both before a test body runs.
constexpr int kPlainList = 7301;
constexpr int kMarkedList = 7302;

// Builds a small dialog with a default button, a cancel button and a list. The count field has to
// agree with the number of entries in items, and the helper ListOf depends on the list staying
// item 3.
CPDialogDescription ListDescription(bool marks, const char* title = "Liste")
{
    CPDialogDescription d;
    d.title = title;
    d.count = 3;
    d.width = 300;
    d.height = 260;
    d.items = {Item(1, kItemTypeDefaultButton, 210, 220, 80, 20, "OK"),
               Item(2, kItemTypeCancelButton, 120, 220, 80, 20, "Annuler"), Item(3, kItemTypeList, 10, 10, 190, 200)};
    // Item numbers start at 1 and the vector at 0, so items[2] is item 3, the list.
    d.items[2].marks = marks;
    return d;
}

// A text list that keeps its own marks and colours the rows it is told to.
class Recorder : public CPDialogTextListItem {
public:
    using CPDialogTextListItem::CPDialogTextListItem;
    // The character code is recorded before the base class acts on it, so a test sees every key
    // that reaches the list item while the selection still moves as in a plain text list.
    void HandleKeyDown(unsigned char key, short modifiers) override
    {
        keys.push_back(key);
        CPDialogTextListItem::HandleKeyDown(key, modifiers);
    }
    // Calls and state are kept apart: markCalls is the history of what the table asked for, marked
    // is what RowIsMarked answers. A test can therefore change the answer without touching the
    // history.
    void MarkRow(std::int64_t r, bool on) override
    {
        markCalls.push_back({r, on});
        if (on)
            marked.insert(r);
        else
            marked.erase(r);
    }
    bool RowIsMarked(std::int64_t r) const override { return marked.count(r) != 0; }
    // Row 1 alone has a colour. For other rows the method returns false and leaves the output
    // untouched, so the caller must not read it then. RGBColor channels have 16 bits: 65535 is
    // full red.
    bool GetRowColor(std::int64_t r, RGBColor* colour) override
    {
        if (r != 1)
            return false;
        *colour = RGBColor{65535, 0, 0};
        return true;
    }
    std::vector<int> keys;
    std::vector<std::pair<std::int64_t, bool>> markCalls;
    std::set<std::int64_t> marked;
};

// A list that draws its rows.
class DrawingList : public CPDialogListItem {
public:
    using CPDialogListItem::CPDialogListItem;
    // The top is expected to be 0 for rows 1 and 2 as well as for row 0, so the rectangle is
    // relative to the row being drawn, not to the table.
    void DrawLine(CPGraphicEnv*, std::int64_t r, Rect rect, bool) override
    {
        drawn.push_back(r);
        EXPECT_EQ(rect.top, 0);
        EXPECT_GT(rect.bottom, 0);
    }
    std::vector<std::int64_t> drawn;
};

class QuitKeyDialog : public CPDialog {
public:
    using CPDialog::CPDialog;
    // Returning true ends the pass with the number stored in item. The descriptions have no item
    // 7, so a result of 7 can only come from this filter. Keys other than q return false and go on
    // their normal way.
    bool FilterProc(unsigned char key, short, short* item) override
    {
        if (key != 'q')
            return false;
        *item = 7;
        return true;
    }
};

class CocoaDialogLists : public ::testing::Test {
protected:
    // The host factory and the description provider are process-wide, so both are set here, before
    // a test body constructs its first dialog. Each setter returns the value it replaces, which is
    // kept for the destructor.
    CocoaDialogLists()
    {
        EnsureQtApplication();
        mPreviousFactory = CPSetDialogHostFactory(&mFactory);
        mPreviousProvider = CPSetDialogDescriptionProvider(&descriptions);
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        descriptions.Add(kPlainList, ListDescription(false));
        descriptions.Add(kMarkedList, ListDescription(true));
        // The bytes C3 A9 are é in UTF-8. The hex escape ends at the r, which is no hex digit, so
        // this literal needs no split.
        descriptions.Add(907, ListDescription(false, "Enum\xC3\xA9ration"));
    }
    // Dialogs local to a test body are gone by now. Widgets they released are deleted first, while
    // the factory and the sink are still installed. The factory and the description table are
    // members, so the global pointers must be put back before these are destroyed.
    ~CocoaDialogLists() override
    {
        DeleteReleasedWidgets();
        CPSetDialogLogSink(mPreviousSink);
        CPSetDialogDescriptionProvider(mPreviousProvider);
        CPSetDialogHostFactory(mPreviousFactory);
    }

    // The index is the item number, counted from 1. The cast is unchecked and holds because item 3
    // is a list in both descriptions.
    static CocoaDialogList& ListOf(CPDialog& d)
    {
        return static_cast<CocoaDialogList&>(*d.GetCocoaDialogController()->GetDialogItemAtIndex(3));
    }
    // Reads the text through the model, as the table itself does. The column is asked for because
    // it is 0 in a plain list and 1 behind a mark column.
    static QString Shown(CocoaDialogList& list, int row)
    {
        QAbstractItemModel* model = list.TableView()->model();
        return model->data(model->index(row, list.TextColumn())).toString();
    }
    // The event is delivered synchronously and straight to the widget, so neither focus nor a
    // visible window is needed. Only the press is sent, no release.
    static void Press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(widget, &event);
    }

    // One WaitForAction in which `during` acts once the loop turns.
    static short Wait(CPDialog& dialog, std::function<void()> during)
    {
        // This must be scheduled before WaitForAction, which blocks until the pass ends; the zero
        // timer then fires from inside its loop.
        QTimer::singleShot(0, qApp, std::move(during));
        QTimer guard;
        guard.setSingleShot(true);
        // If nothing ends the pass within five seconds, the test fails and the pass is ended with
        // -99, a result that no test expects. The guard is local, so it dies on return and cannot
        // fire into a later pass.
        QObject::connect(&guard, &QTimer::timeout, [&dialog] {
            ADD_FAILURE() << "the pass did not end";
            dialog.GetCocoaDialogController()->DidReceiveQuit(-99);
        });
        guard.start(5000);
        return dialog.WaitForAction();
    }

    CPDialogDescriptionTable descriptions;

private:
    QtDialogHostFactory mFactory;
    CPDialogHostFactory* mPreviousFactory;
    CPDialogDescriptionProvider* mPreviousProvider;
    CPDialogLogSink mPreviousSink;
};

// The mark column takes index 0 and pushes the text to column 1. Its width is fixed, so resizing
// the header cannot change the 20 pixels.
TEST_F(CocoaDialogLists, TheMarkColumnComesFirstTwentyWide)
{
    CPDialog plain(kPlainList, nullptr, nullptr, 1, 2, 0, 0, 12);
    CPDialog marked(kMarkedList, nullptr, nullptr, 1, 2, 0, 0, 12);
    EXPECT_EQ(ListOf(plain).TableView()->model()->columnCount(), 1);
    CocoaDialogList& list = ListOf(marked);
    QTableView* table = list.TableView();
    ASSERT_EQ(table->model()->columnCount(), 2);
    EXPECT_EQ(list.TextColumn(), 1);
    EXPECT_EQ(table->columnWidth(0), 20);
    EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_TRUE(table->model()->flags(table->model()->index(0, 0)) == Qt::NoItemFlags);  // no rows yet
}

TEST_F(CocoaDialogLists, RowsTheirTextsAndTheirOrder)
{
    CPDialog dialog(kPlainList, nullptr, nullptr, 1, 2, 0, 0, 12);
    CPDialogTextListItem text(&dialog, 3);
    CocoaDialogList& list = ListOf(dialog);
    for (const char* row : {"b", "B", "a"})
        text.AddStringRow(PStr(row), false);
    // The expected order B, a, b is not a case-blind one: capital B (0x42) comes before a (0x61),
    // as in a comparison by character code.
    list.SortRows();
    EXPECT_EQ(Shown(list, 0), "B");
    EXPECT_EQ(Shown(list, 1), "a");
    EXPECT_EQ(Shown(list, 2), "b");

    // A row added after the sort goes to the end, here index 3; the list is not sorted again. Of
    // the 300 characters 254 are shown.
    list.AddRow(CPDialogListRow::Text(std::string(300, 'x')));
    EXPECT_EQ(Shown(list, 3).size(), 254);
    list.AddRow(CPDialogListRow::Text("\x8E"));  // Mac Roman
    EXPECT_EQ(Shown(list, 4), QString::fromUtf8("\xC3\xA9"));

    // The list's own count and the model's row count are checked separately, since the table draws
    // from the model.
    list.DeleteAllRows();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.TableView()->model()->rowCount(), 0);
}

TEST_F(CocoaDialogLists, ACheckBoxClickGoesToTheListItemAndShowsItsAnswer)
{
    CPDialog dialog(kMarkedList, nullptr, nullptr, 1, 2, 0, 0, 12);
    Recorder rows(&dialog, 3);
    rows.EnableMarks(true);
    for (const char* row : {"a", "b", "c"})
        rows.AddStringRow(PStr(row), false);
    // Writing the check state calls Recorder::MarkRow, and reading it asks RowIsMarked, so the
    // tick always reflects the list item's answer.
    QAbstractItemModel* model = ListOf(dialog).TableView()->model();
    // What the table does when its check box is clicked.
    EXPECT_TRUE(model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    // Exactly one call is expected, with the zero-based row number that the table uses.
    EXPECT_EQ(rows.markCalls, (std::vector<std::pair<std::int64_t, bool>>{{2, true}}));
    EXPECT_EQ(model->data(model->index(2, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    // A list item that refuses the mark: the box shows what it answers.
    rows.marked.clear();
    // The set was emptied without a MarkRow call, so an unchecked box proves that the model holds
    // no copy of the mark.
    EXPECT_EQ(model->data(model->index(2, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsUserCheckable);
}

TEST_F(CocoaDialogLists, ARowWithoutAColourTakesTheNormalTextColour)
{
    CPDialog dialog(kPlainList, nullptr, nullptr, 1, 2, 0, 0, 12);
    Recorder rows(&dialog, 3);
    for (const char* row : {"a", "b", "c"})
        rows.AddStringRow(PStr(row), false);
    CocoaDialogList& list = ListOf(dialog);
    list.TableView()->resize(200, 100);
    QAbstractItemModel* model = list.TableView()->model();
    // In a plain list the text column is 0, so index(1, 0) is the text of the one row Recorder
    // colours.
    const QVariant red = model->data(model->index(1, 0), Qt::ForegroundRole);
    ASSERT_TRUE(red.isValid());
    // The 16-bit channel 65535 becomes 255 in the 8-bit QColor.
    EXPECT_EQ(red.value<QColor>(), QColor(255, 0, 0));
    // An invalid variant for the foreground role makes the view fall back to its palette's text
    // colour. A black QColor would instead override the palette.
    EXPECT_FALSE(model->data(model->index(2, 0), Qt::ForegroundRole).isValid());
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::ForegroundRole).isValid());
}

TEST_F(CocoaDialogLists, AListThatIsNotATextListDrawsItsRows)
{
    CPDialog dialog(kPlainList, nullptr, nullptr, 1, 2, 0, 0, 12);
    DrawingList rows(&dialog, 3);
    // These rows are added by number only, without text, so what appears in them is up to
    // DrawLine.
    rows.AddRows(3);
    QTableView* table = ListOf(dialog).TableView();
    table->resize(200, 100);
    // Grabbing renders the widget at once, without showing it, and so calls DrawLine before it
    // returns. The size set above has to leave room for all three rows, since a table paints only
    // what is visible.
    table->grab();
    EXPECT_EQ(rows.drawn, (std::vector<std::int64_t>{0, 1, 2}));
}

TEST_F(CocoaDialogLists, KeysGoToTheListItemOrEndThePass)
{
    QuitKeyDialog dialog(kPlainList, nullptr, nullptr, 1, 2, 0, 0, 12);
    Recorder rows(&dialog, 3);
    // Five rows give row 2 a neighbour on both sides, so Up and Down can both really move.
    for (int i = 0; i < 5; ++i)
        rows.AddStringRow(PStr("row " + std::to_string(i)), false);
    QTableView* table = ListOf(dialog).TableView();
    rows.SelectOneRow(2);
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        Press(table, key);
    // The arrows arrive as the character codes 28 to 31, in the order left, right, up, down. From
    // row 2, Up selects row 1 and Down returns to row 2.
    EXPECT_EQ(rows.keys, (std::vector<int>{28, 29, 30, 31}));
    std::int64_t r = -1;
    ASSERT_TRUE(rows.GetFirstSelectedRow(&r));
    EXPECT_EQ(r, 2);  // up then down, by the list item; the table moved nothing
    EXPECT_EQ(table->currentIndex().row(), -1);

    // The filter sees the key first and ends the pass with its own number, 7. For Return it
    // answers false, and the pass ends with item 1, the default button.
    EXPECT_EQ(Wait(dialog, [&] { Press(table, Qt::Key_Q, Qt::NoModifier, "q"); }), 7);
    EXPECT_EQ(Wait(dialog, [&] { Press(table, Qt::Key_Return, Qt::NoModifier, "\r"); }), 1);
    // Still the four arrows: neither q nor Return was handed on to the list item.
    EXPECT_EQ(rows.keys.size(), 4u);
}

TEST_F(CocoaDialogLists, OnlyTheUsersSelectionIsReported)
{
    CPDialog dialog(kPlainList, nullptr, nullptr, 1, 2, 0, 0, 12);
    CPDialogTextListItem rows(&dialog, 3);
    for (const char* row : {"a", "b", "c"})
        rows.AddStringRow(PStr(row), false);
    CocoaDialogList& list = ListOf(dialog);
    QTableView* table = list.TableView();
    // The table needs a size and a visible window for visualRect to give a point that the click
    // can hit.
    table->resize(200, 100);
    dialog.Show();
    const short hit = Wait(dialog, [&] {
        rows.SelectOneRow(0);  // the program's: not reported
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(1, 0)).center());
    });
    EXPECT_EQ(hit, 3);
    // The click on row 1 replaced the program's selection of row 0. NextSelectedRow answers -1
    // when no selected row follows the given one.
    EXPECT_EQ(list.FirstSelectedRow(), 1);
    EXPECT_EQ(list.NextSelectedRow(1), -1);

    // Mode 0 allows several rows, so row 2 joins row 1. Going back to mode 1 cuts the selection
    // down to its first row: 1 stays and 2 is dropped.
    rows.SetSelectionMode(0);
    rows.SelectRow(2, true);
    EXPECT_EQ(list.NextSelectedRow(1), 2);
    rows.SetSelectionMode(1);
    EXPECT_EQ(list.FirstSelectedRow(), 1);
    EXPECT_EQ(list.NextSelectedRow(1), -1);
}

TEST_F(CocoaDialogLists, TheDialogServiceAnswersTheChoiceListWithAChooser)
{
    QtDialogService service;
    QString title;
    QTimer guard;
    guard.setSingleShot(true);
    // RunChooseItem blocks in a loop of its own, so a chooser left open would hang the whole run.
    // Escape, sent to the table of each visible dialog, lets it return.
    QObject::connect(&guard, &QTimer::timeout, [] {
        ADD_FAILURE() << "the chooser did not end";
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
                QTest::keyClick(dialog->findChild<QTableView*>(), Qt::Key_Escape);
    });
    guard.start(5000);
    // Scheduled before the blocking call, this runs once the chooser is up. The chooser's window
    // is not handed out, so it is found as the visible top-level window that holds a table.
    QTimer::singleShot(0, qApp, [&] {
        QTableView* table = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                if (auto* found = window->findChild<QTableView*>()) {
                    table = found;
                    title = window->windowTitle();
                }
        ASSERT_NE(table, nullptr);
        // The nested timer copies the table pointer and the index, because this lambda has
        // returned by the time that timer fires.
        const QModelIndex row = table->model()->index(1, 0);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(row).center());
        // The second click of the pair, in the next pass, as the table
        // reports it.
        QTimer::singleShot(0, table, [table, row] { emit table->doubleClicked(row); });
    });
    // Starting at -1 tells an unwritten result from row 0. Row 1 is Epargne, so the answer counts
    // from 0.
    int chosen = -1;
    EXPECT_TRUE(service.RunChooseItem(PStr("Compte"), {"Courant", "Epargne"}, nullptr, &chosen));
    EXPECT_EQ(chosen, 1);
    // The title was copied while the chooser was open, as its window can no longer be asked here.
    EXPECT_EQ(title, "Compte");
}

}  // namespace
