// The opening events, transfer and selection dialogs on Qt widgets
// (offscreen): each row of the events list shows its state right-aligned at
// its right end, the transfer options react to a real click, and the
// group's search opens the selection editor through the installed record
// dialogs with its thirteen criteria.

#include "app/editors/ORVCompteEventsDialog.h"
#include "app/editors/ORVEditorDialogs.h"
#include "app/editors/ORVVirementDialogs.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/totals/ORVSelectionMaskEditor.h"
#include "framework/core/CPStringUtils.h"
#include "platform/qt/dialogs/CocoaDialogButtons.h"
#include "platform/qt/dialogs/CocoaDialogList.h"
#include "system/MacRoman.h"
#include "tests/program/EditorQtSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <map>
#include <vector>

namespace {

// Drives three modal dialogs from inside their own event loops and checks what they draw, enable
// and return. Each test queues a zero-delay timer, then makes the call that runs the dialog and
// blocks. The timer fires once the dialog is up, reads the widgets through the host kept in
// `factory.last`, and clicks a button so that the call returns. Results travel through locals
// captured by reference and are checked afterwards. The click has to come last in the callback,
// since it ends the dialog whose widgets are being read.
class ChoiceDialogsQt : public EditorQtTest {
protected:
    CocoaDialogItem* ItemOf(int n) const
    {
        // The cast gives null for an item of another class. `factory.last` is set when a dialog's
        // host is made, so this works only after a dialog has been opened.
        return dynamic_cast<CocoaDialogItem*>(factory.last->GetDialogItemAtIndex(n));
    }
    void Click(int n) const
    {
        auto* button = dynamic_cast<CocoaDialogButton*>(ItemOf(n));
        ASSERT_NE(button, nullptr) << n;
        QTest::mouseClick(button->Button(), Qt::LeftButton);
    }
    // The columns of `area` that hold a pixel of another colour than the
    // area's most frequent one: first and last, or (-1, -1).
    static std::pair<int, int> InkColumns(const QImage& image, const QRect& area)
    {
        std::map<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ++counts[image.pixel(x, y)];
        QRgb background = 0;
        int most = 0;
        // The strict comparison keeps the first of two equally frequent colours, which is the
        // lower value because the map is ordered.
        for (const auto& [colour, count] : counts)
            if (count > most) {
                most = count;
                background = colour;
            }
        std::pair<int, int> ink{-1, -1};
        // Columns are walked left to right, so `first` is set once and `second` moves with each
        // inked column: ink from column 40 to 75 gives (40, 75).
        for (int x = area.left(); x <= area.right(); ++x)
            for (int y = area.top(); y <= area.bottom(); ++y)
                if (image.pixel(x, y) != background) {
                    if (ink.first < 0)
                        ink.first = x;
                    ink.second = x;
                    break;
                }
        return ink;
    }
};

TEST_F(ChoiceDialogsQt, EachEventRowShowsItsStateAtItsRightEnd)
{
    CPArray_T<ORVOpenEvent> events;
    for (int n = 0; n < 3; ++n) {
        ORVOpenEvent event(kOpenEventScheduled, kOpenEventCreatePlanned);
        event.sourceID = static_cast<CPResID>(n + 1);
        event.date = CPGetDate(static_cast<unsigned short>(n + 1), 3, 2026);
        event.label = CPString("Eau");
        // Row 0 is neither postponed nor deleted, row 1 is postponed and row 2 deleted, so the
        // three rows show three different states.
        event.postponed = n == 1;
        event.deleted = n == 2;
        events.AddItem(event);
    }
    QImage grab;
    std::vector<QRect> rows;
    QTimer::singleShot(0, [&] {
        QWidget* window = factory.last->Window();
        auto* list = dynamic_cast<CocoaDialogList*>(ItemOf(kORVEventsList));
        ASSERT_NE(list, nullptr);
        QTableView* table = list->TableView();
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            const QRect cell = table->visualRect(table->model()->index(r, list->TextColumn()));
            // Cell rectangles are relative to the viewport, while the grab covers the whole
            // window, so they are mapped before being kept.
            rows.emplace_back(table->viewport()->mapTo(window, cell.topLeft()), cell.size());
        }
        grab = window->grab().toImage();
        Click(kORVEventsLater);
    });
    EXPECT_FALSE(ORVRunCompteEventsDialog(&compte->AsCompteInterface(), events));
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_FALSE(grab.isNull());
    std::vector<std::pair<int, int>> states;
    for (const QRect& row : rows) {
        // The last 120 pixels of the row hold nothing but the state.
        const QRect right(row.right() - 120, row.top() + 1, 120, row.height() - 2);
        states.push_back(InkColumns(grab, right));
        SCOPED_TRACE(states.size());
        ASSERT_GE(states.back().first, 0) << "no state drawn";
        EXPECT_GE(states.back().second, row.right() - 12) << "the state ends at the row's right end";
        EXPECT_LT(row.right() - states.back().first, 90);
    }
    // "Activé", "Reporté", "Supprimé": each wider than the one before, all
    // ending at the same place.
    EXPECT_GT(states[0].first, states[2].first);
    EXPECT_LE(std::abs(states[0].second - states[2].second), 2);
}

TEST_F(ChoiceDialogsQt, TickingTheSameAmountBoxDisablesAndUnticksTheLinkBox)
{
    // Starts at the opposite of what is expected, so a callback that never reached its reads fails
    // the test.
    bool linkEnabled = true;
    bool linkTicked = true;
    QTimer::singleShot(0, [&] {
        auto* same = dynamic_cast<CocoaDialogCheckBox*>(ItemOf(kORVVirementSameSign));
        ASSERT_NE(same, nullptr);
        // Clicks 4 pixels from the left edge, at mid-height, rather than at the widget's centre.
        QTest::mouseClick(same->CheckBox(), Qt::LeftButton, {}, QPoint(4, same->CheckBox()->height() / 2));
        // The link box is read 50 ms later, to let the dialog react to the click first.
        QTimer::singleShot(50, [&] {
            auto* link = dynamic_cast<CocoaDialogCheckBox*>(ItemOf(kORVVirementKeepLink));
            ASSERT_NE(link, nullptr);
            linkEnabled = link->CheckBox()->isEnabled();
            linkTicked = link->CheckBox()->isChecked();
            Click(kORVVirementOK);
        });
    });
    bool sameSign = false;
    bool keepLink = true;
    ASSERT_TRUE(ORVRunVirementDialog(&sameSign, &keepLink));
    EXPECT_FALSE(linkEnabled);
    EXPECT_FALSE(linkTicked);
    EXPECT_TRUE(sameSign);
    EXPECT_FALSE(keepLink);
}

TEST_F(ChoiceDialogsQt, TheGroupSearchOpensTheSelectionEditorThroughTheRecordDialogs)
{
    // The installed dialogs are global, so the previous ones are kept and put back after the
    // search returns.
    ORVRecordDialogs* previous = ORVSetRecordDialogs(&ORVGetEditorDialogs());
    std::string title;
    int rows = 0;
    bool listDrawn = false;
    QTimer::singleShot(0, [&] {
        QWidget* window = factory.last->Window();
        title = window->windowTitle().toStdString();
        auto* list = dynamic_cast<CocoaDialogList*>(ItemOf(kORVSelListItem));
        ASSERT_NE(list, nullptr);
        rows = list->TableView()->model()->rowCount();
        const QImage grab = window->grab().toImage();
        const QRect area(list->View()->mapTo(window, QPoint(0, 0)), list->View()->size());
        // An empty region counts as one colour; more than two means that something is drawn in the
        // list.
        listDrawn = Colours(grab, area) > 2;
        Click(kORVSelCancelItem);
    });
    group->DoUserFind();
    ORVSetRecordDialogs(previous);
    unsigned char expected[256];
    // The expected title comes from the string resources as MacRoman, and is converted to UTF-8 to
    // match the window's.
    CPStrGet(407, 8, expected);
    EXPECT_EQ(title, MacRomanToUtf8(Bytes(expected)));
    EXPECT_EQ(rows, 13);
    EXPECT_TRUE(listDrawn);
}

}  // namespace
