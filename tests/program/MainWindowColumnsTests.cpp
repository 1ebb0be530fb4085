// The program's main window with its real container and columns on the
// offscreen platform: the sample group, chosen in the window, heads the
// documents column with its account below it (the heading drawn in upper
// case above the account's row), and choosing the account in the column
// opens it, lists its displays in the displays column and shows its
// register on the right, where a double click on the real balance opens the
// account's detail window until the register goes, and the register's
// "Atteindre…" and "Montrer…" open the account's selection dialog, and its
// "Prédéfinir…" and "Automatiser…" store the selected operation through
// their dialogs and its payment notices open the mail form.

#include "app/account/document/ORVCompte.h"
#include "app/account/displays/ORVCompteDisplays.h"
#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteListActionMaker.h"
#include "app/account/register/ORVCompteListPanels.h"
#include "app/account/register/ORVCompteListView.h"
#include "app/application/ORVWindow.h"
#include "app/details/ORVCompteDetail.h"
#include "app/editors/ORVSendMailDialog.h"
#include "framework/ui/CPWindow.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/main/ORVWiring.h"
#include "app/mainwindow/ORVSlidingPanels.h"
#include "framework/core/CPDate.h"
#include "tests/framework/core/StringTestSupport.h"
#include "framework/ui/CPViewToolbarView.h"
#include "app/application/ORVAssistants.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "framework/ui/CPButtons.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "platform/qt/host/QtApplicationRun.h"
#include "platform/qt/views/QtControlHosts.h"
#include "platform/qt/windows/QtApplicationMenu.h"
#include "app/business/displays/ORVBusinessDisplays.h"
#include "app/mainwindow/ORVMainWindowItems.h"
#include "tests/app/shell/ApplicationTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The tests gather what they see into locals inside the function given to Run and check those
// locals after it. A failed ASSERT in that function leaves just the function, not the test, so the
// locals start with values that fail the later checks, such as -1, false or an empty rectangle.
class MainWindowColumnsTest : public SampleAccountProgramTest {
protected:
    // Of the columns of `rect` that hold ink of the text drawn there
    // (pixels far from the row's colour at its right end, whatever the
    // row's colours), the share that reaches the top quarter of the ink's
    // height: nearly all for capitals, few for small letters. -1 without
    // ink.
    static double CapitalsShare(const QImage& image, const QRect& rect)
    {
        // The row's colour is sampled two pixels in from the right edge at half height, so the
        // text must end before that point and `rect` must lie inside the image.
        const QColor background = image.pixelColor(rect.right() - 2, rect.center().y());
        // The three channel differences are summed, at most 765, and faint edge smoothing is left
        // out. On white, a grey of 200 gives 3 x 55 = 165 and is no ink, while a grey of 150 gives
        // 3 x 105 = 315 and is.
        auto inked = [&](int x, int y) {
            const QColor pixel = image.pixelColor(x, y);
            return std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green()) +
                       std::abs(pixel.blue() - background.blue()) >
                   240;
        };
        // The bounds start crossed so that the first ink pixel sets both. For rows 10 to 29 they
        // start at 30 and 9, and without ink they stay that way, which the test after the loop
        // recognises.
        int top = rect.bottom() + 1;
        int bottom = rect.top() - 1;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (inked(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        if (bottom < top)
            return -1;
        // With ink from row 10 to row 22 this is 10 + 12 / 4 = 13, so a column reaches the top
        // when it has ink in rows 10 to 13. Measuring from the ink rather than from `rect` makes
        // the result independent of the row's padding.
        const int quarter = top + (bottom - top) / 4;
        int columns = 0;
        int reaching = 0;
        for (int x = rect.left(); x <= rect.right(); ++x) {
            bool any = false;
            bool high = false;
            for (int y = top; y <= bottom; ++y) {
                if (inked(x, y)) {
                    any = true;
                    high = high || y <= quarter;
                }
            }
            columns += any ? 1 : 0;
            reaching += high ? 1 : 0;
        }
        // At least one column has ink once the bounds are in order, so the divisor is not zero.
        // The cast comes before the division to keep the fraction: 45 of 60 columns give 0.75.
        return double(reaching) / columns;
    }
};

// The group is checked twice: as the flat list of items the view holds, and as the tree drawn on
// the screen, where the account is a child of the heading.
TEST_F(MainWindowColumnsTest, TheSampleGroupHeadsTheDocumentsColumnAndItsAccountIsChosenThere)
{
    std::vector<std::string> rows;
    short chosen = 0;
    bool compteOpen = false;
    double heading = -1;
    double account = -1;
    const int code = Run([&] {
        MakeSampleGroup();
        ORVMainWindow* window = Window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        DeliverQueuedEvents();
        // Items are numbered from 1, so the loop includes the count itself. Each is kept as its id
        // and name, which lets one comparison after the run cover order, ids and names.
        for (long line = 1; line <= window->GetDocumentsView()->GetNbOfItems(); ++line) {
            CPHierarchicViewItem item;
            window->GetDocumentsView()->GetNthItem(line, &item, nullptr, nullptr, nullptr);
            rows.push_back(std::to_string(item.id) + " " + CPPStringToUtf8(item.name));
        }

        // The tree as the user sees it: the heading's row, then the
        // account's.
        QTreeView* tree = nullptr;
        // The tree is recognised by its content: the second top row must read "EXEMPLE". The row
        // count is tested before that row is read. The item itself is named "Exemple", so the
        // capitals belong to what the tree shows and not to the stored name.
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* view = qobject_cast<QTreeView*>(widget);
            if (view && view->isVisible() && view->model()->rowCount() > 1 &&
                view->model()->index(1, 0).data().toString() == QStringLiteral("EXEMPLE"))
                tree = view;
        }
        ASSERT_NE(tree, nullptr) << "no tree shows the group's heading";
        const QModelIndex headingIndex = tree->model()->index(1, 0);
        const QModelIndex compteIndex = tree->model()->index(0, 0, headingIndex);
        ASSERT_TRUE(compteIndex.isValid());
        const QImage image = tree->viewport()->grab().toImage();
        // A grab is measured in device pixels, while visualRect gives logical ones. At a ratio of
        // 2, a row at 0,20 of 150 by 18 has to be read at 0,40 of 300 by 36.
        const qreal ratio = image.devicePixelRatio();
        auto scaled = [ratio](QRect rect) {
            return QRect(int(rect.left() * ratio), int(rect.top() * ratio), int(rect.width() * ratio),
                         int(rect.height() * ratio));
        };
        heading = CapitalsShare(image, scaled(tree->visualRect(headingIndex)));
        account = CapitalsShare(image, scaled(tree->visualRect(compteIndex)));
        // QRect's bottom is the last row inside the rectangle, so the strict comparison means that
        // the two rows share no pixel line.
        EXPECT_LT(tree->visualRect(headingIndex).bottom(), tree->visualRect(compteIndex).top());

        // The user picks the account in the column.
        tree->setCurrentIndex(compteIndex);
        DeliverQueuedEvents();
        // The selection and the open account are read after the queued events, since the effect of
        // a choice in the tree may arrive through them.
        chosen = window->GetSelectedDocumentItem();
        compteOpen = window->GetCompte() != nullptr && gContainer->GetNbOfComptes() == 1;
    });
    EXPECT_EQ(code, 0);
    // The message after << is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    // The unnamed first item with id 0 is why the heading is looked for at row 1 of the tree and
    // not at row 0.
    EXPECT_EQ(rows, (std::vector<std::string>{"0 ", "6 Exemple", "1001 Courant"}));
    EXPECT_EQ(chosen, 1001);
    EXPECT_TRUE(compteOpen);
    // The heading's text is in capitals, the account's row below it in
    // small letters.
    EXPECT_GT(heading, 0.6);
    // The gap matters as well as the two limits: 0.9 against 0.3 passes, while 0.65 against 0.48
    // meets both limits but differs by just 0.17 and fails.
    EXPECT_GT(heading, account + 0.2);
    EXPECT_GE(account, 0);
    EXPECT_LT(account, 0.5);
}

// The same window is grabbed before and after the message, and single points of the two images are
// compared. Queued events are delivered before each grab so that pending layout and painting do
// not show up as a difference.
TEST_F(MainWindowColumnsTest, TheMessageBarIsA25PixelStripAboveTheDisplayWithItsText)
{
    QImage before;
    QImage with;
    QRect right;
    const int code = Run([&] {
        ORVMainWindow* window = Window();
        ASSERT_NE(window, nullptr);
        QWidget* widget = QApplication::activeWindow();
        // The active window is a fallback. A visible top-level window whose title starts with the
        // program's name replaces it, and the last such window found is kept.
        for (QWidget* candidate : QApplication::topLevelWidgets()) {
            if (candidate->isVisible() && candidate->windowTitle().startsWith(QStringLiteral("Orvalis")))
                widget = candidate;
        }
        ASSERT_NE(widget, nullptr);
        DeliverQueuedEvents();
        before = widget->grab().toImage();
        unsigned char text[256];
        window->ShowMessage(1, CPUtf8ToPString("Un relevé attend d'être importé", text), nullptr, nullptr, 0);
        DeliverQueuedEvents();
        with = widget->grab().toImage();
        // Where the right side lies in the window.
        for (QWidget* child : widget->findChildren<QWidget*>()) {
            // The strip is found by its shape alone: visible, exactly 25 pixels high and wider
            // than half the window, so more than 500 in a window of 1000. Its place is mapped to
            // the window, which is also the origin of both grabs.
            if (child->isVisible() && child->height() == 25 && child->width() > widget->width() / 2)
                right = QRect(child->mapTo(widget, QPoint(0, 0)), child->size());
        }
    });
    EXPECT_EQ(code, 0);
    ASSERT_FALSE(right.isNull()) << "no 25-pixel strip across the right side";
    ASSERT_EQ(before.size(), with.size());
    const qreal ratio = with.devicePixelRatio();
    // Takes logical coordinates and scales them to the grab's pixels. The ratio of the second
    // image serves for both, which is why their sizes are asserted equal first.
    auto at = [ratio](const QImage& image, int x, int y) { return image.pixelColor(int(x * ratio), int(y * ratio)); };
    // The strip has the message's colours where the display's area was
    // plain, and the text in white on its left.
    const QColor strip = at(with, right.right() - 60, right.top() + 12);
    // The strip must be clearly warm in colour: (230, 120, 40) passes with a difference of 190,
    // while any grey has a difference of 0 and fails. The point lies 12 rows down, the middle of
    // 25, and near the right end, away from the text.
    EXPECT_GT(strip.red(), strip.blue() + 60) << strip.name().toStdString();
    EXPECT_NE(strip, at(before, right.right() - 60, right.top() + 12));
    int white = 0;
    // Looks at 154 columns by 18 rows, 2772 points, leaving out the strip's edges. More than 20 of
    // them must be nearly white, which a strip without text in this colour does not give.
    for (int x = right.left() + 6; x < right.left() + 160; ++x) {
        for (int y = right.top() + 4; y < right.top() + 22; ++y)
            white += at(with, x, y).lightness() > 230 ? 1 : 0;
    }
    EXPECT_GT(white, 20) << "the text";
    // Below the strip, the display's area is as it was 25 pixels higher.
    EXPECT_EQ(at(with, right.right() - 60, right.bottom() + 40), at(before, right.right() - 60, right.bottom() + 40));
}

// The program's invoices bar, over a plain display.
TEST_F(MainWindowColumnsTest, ASegmentBarShowsItsTabsCentredAboveTheDisplay)
{
    ORVMainWindowRegistry registry;
    ORVRegisterBusinessSegmentBars(registry);
    ORVMainWindowSegmentTopView* made = nullptr;
    registry.RegisterDisplays(3011, 3013, [](const ORVDisplayMakeArgs& args) {
        return new ORVMainWindowDisplay(&args.window, args.documentID, args.displayID, args.container);
    });
    // The registry is a local of this test and the program is given its address, so it must
    // outlive the run. The pointer returned here is kept to be put back afterwards.
    ORVMainWindowRegistry* previous = ORVSetMainWindowRegistryForTesting(&registry);
    QImage image;
    QRect bar;
    QRect tabs;
    const int code = Run([&] {
        MakeSampleGroup();
        ORVMainWindow* window = Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        window->SelectDisplay(3011, false);
        made = window->GetSegmentBar();
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->GetMainDisplayID(), 3011);
        DeliverQueuedEvents();
        // The framework's control leads to its Qt widget through the platform host. The cast gives
        // null if the host is of another kind, and the assertion then stops before the widget is
        // used.
        auto* host = dynamic_cast<QtSegmentedControlHost*>(made->GetSegmentedControl()->GetPlatformSegmentedControl());
        ASSERT_NE(host, nullptr);
        QWidget* control = host->Widget();
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->parentWidget(), nullptr);
        QWidget* top = control->window();
        image = top->grab().toImage();
        // The control's parent stands for the whole bar and gives the horizontal extent. The
        // control's own rectangle is later used just for the height to scan, because it may be
        // wider than the tabs drawn in it.
        const QWidget* strip = control->parentWidget();
        bar = QRect(strip->mapTo(top, QPoint(0, 0)), strip->size());
        tabs = QRect(control->mapTo(top, QPoint(0, 0)), control->size());
        // Home is chosen while the test's registry is still set, so the display made through it is
        // left before the former registry comes back.
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    // Put back before the first ASSERT of the test's own body. A failure there returns at once and
    // would leave the program with a pointer to a registry that no longer exists.
    ORVSetMainWindowRegistryForTesting(previous);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_FALSE(image.isNull());
    ASSERT_GT(bar.width(), image.width() / 2) << "the bar spans the right side";
    const qreal ratio = image.devicePixelRatio();
    auto at = [&](int x, int y) { return image.pixelColor(int(x * ratio), int(y * ratio)); };
    // The columns of the bar, over the tabs' height, that differ from the
    // bar's own background at its left end: the tabs' ink.
    int left = bar.right();
    // The two bounds start crossed, at the opposite ends of the bar. If no pixel differs they stay
    // so, and the assertion that left is below right reports that no tabs were drawn.
    int right = bar.left();
    for (int y = tabs.top() + 2; y < tabs.bottom() - 1; ++y) {
        // The background is taken afresh for each row, so a bar shaded from top to bottom does not
        // count as ink. The scan starts and ends 10 pixels inside the bar, clear of this sample
        // and of the edges.
        const QColor background = at(bar.left() + 4, y);
        for (int x = bar.left() + 10; x < bar.right() - 10; ++x) {
            const QColor pixel = at(x, y);
            // The limit is low enough for pale fills and borders: 20 on each channel sums to 60
            // and is not counted, 21 on each gives 63 and is.
            if (std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green()) +
                    std::abs(pixel.blue() - background.blue()) >
                60) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_LT(left, right) << "no tabs drawn";
    EXPECT_GT(right - left, 100) << "two labelled tabs";
    EXPECT_LT(right - left, bar.width() - 100) << "the tabs do not fill the bar";
    // Compares the middle of the ink with the middle of the bar. For a bar from 200 with a width
    // of 800 the middle is 600, and ink from 480 to 722 has its middle at 601, within the 4 pixels
    // allowed.
    EXPECT_NEAR((left + right) / 2.0, bar.left() + bar.width() / 2.0, 4.0)
        << left << " to " << right << " in " << bar.left() << " + " << bar.width();
}

}  // namespace

namespace {

// The texts of the tree's rows, each child after its parent, children
// indented by two spaces.
void TreeRows(const QAbstractItemModel& model, const QModelIndex& parent, const std::string& indent,
              std::vector<std::string>& rows)
{
    // Goes through the model depth first, in column 0. A row is added before its children are
    // visited, which puts a parent ahead of them, and a row without children ends the recursion.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        rows.push_back(indent + index.data().toString().toStdString());
        TreeRows(model, index, indent + "  ", rows);
    }
}

TEST_F(MainWindowColumnsTest, ChoosingTheAccountListsItsDisplaysInTheDisplaysColumn)
{
    std::vector<std::string> shown;
    const int code = Run([&] {
        ASSERT_NE(ShowSampleAccount(), nullptr);
        DeliverQueuedEvents();
        // The displays column as drawn: the tree that holds the register's
        // entry.
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* view = qobject_cast<QTreeView*>(widget);
            if (!view || !view->isVisible())
                continue;
            std::vector<std::string> rows;
            TreeRows(*view->model(), QModelIndex(), "", rows);
            // The two leading spaces are the indent TreeRows adds for one level, so the entry must
            // stand directly under a heading. A tree that holds this text as a top row does not
            // match.
            if (std::find(rows.begin(), rows.end(), "  Liste des opérations") != rows.end())
                shown = rows;
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty());
    // A new account is a cheque account without securities; headings are
    // shown as their text, blank rows as empty ones.
    std::vector<std::string> texts;
    for (const std::string& row : shown) {
        // A blank row below a heading holds its indent, so testing for an empty string would miss
        // it. Both "" and "  " are dropped, while "  Détail" keeps its indent for the searches
        // that follow.
        if (row.find_first_not_of(' ') != std::string::npos)
            texts.push_back(row);
    }
    // This must come before the searches: the check that "  Portefeuille" is absent would also
    // pass on an empty list.
    ASSERT_FALSE(texts.empty()) << "no tree shows the account's displays";
    EXPECT_NE(std::find(texts.begin(), texts.end(), "  Courbe de trésorerie"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "  Libellés bancaires"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "  Portefeuille"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "  Détail"), texts.end());
}

// The program runs once to collect four rectangles, the last line's place and one image. Geometry
// and colours are then checked on these, after the window has gone back to home.
TEST_F(MainWindowColumnsTest, ChoosingTheAccountShowsItsRegisterWithBalancesToolbarLinesAndTotals)
{
    short displayID = 0;
    QImage image;
    QRect soldes, toolbar, list, totaux, opRow;
    int rows = 0;
    const int code = Run([&] {
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        displayID = window->GetDisplayID();
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr) << "the register shows first";
        // An operation entered while the register shows gets its line.
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        Operation op;
        op.date = CPGetDate(12, 3, 2024);
        op.montant = -42.5;
        SetPascal(op.libelle, "Boulangerie");
        unsigned int position = 0;
        compte.AddOperation(op, &position, false);
        // The new line reaches the table and its layout through queued events, so they are
        // delivered before rows are counted and rectangles taken.
        DeliverQueuedEvents();

        // The four regions are mapped to one window, the toolbar's, so that they can be compared
        // with each other and with the grab of that window.
        QWidget* top = WidgetOf(*display->GetToolbar())->window();
        auto region = [top](CPPane& pane) {
            QWidget* widget = WidgetOf(pane);
            // A hidden pane gives an empty rectangle instead of a leftover place, and the isEmpty
            // assertions after the run then fail for it.
            return widget->isVisible() ? QRect(widget->mapTo(top, QPoint(0, 0)), widget->size()) : QRect();
        };
        soldes = region(*display->GetSoldesStrip());
        toolbar = region(*display->GetToolbar());
        list = region(*display->GetListPane());
        totaux = region(*display->GetTotauxStrip());
        auto* table = qobject_cast<QAbstractItemView*>(WidgetOf(*display->GetListPane()));
        // The pane's widget may be the item view itself or a container around it, so the view is
        // searched for among its children when the cast gives null.
        if (!table)
            table = WidgetOf(*display->GetListPane())->findChild<QAbstractItemView*>();
        ASSERT_NE(table, nullptr);
        rows = table->model()->rowCount();
        if (rows > 0) {
            // The last row's first cell supplies the height, and the viewport supplies the width,
            // so that ink in any visible column of the line counts. Without rows the rectangle
            // stays empty.
            const QRect cell = table->visualRect(table->model()->index(rows - 1, 0));
            opRow = QRect(table->viewport()->mapTo(top, QPoint(0, cell.top())),
                          QSize(table->viewport()->width(), cell.height()));
        }
        // The grab has to precede the choice of home, which takes the register off the screen.
        image = top->grab().toImage();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(displayID, 2001);
    ASSERT_FALSE(image.isNull());
    for (const QRect* area : {&soldes, &toolbar, &list, &totaux})
        ASSERT_FALSE(area->isEmpty());
    // Top to bottom, each right under the one above, across the same width.
    EXPECT_EQ(toolbar.top(), soldes.bottom() + 1);
    EXPECT_LE(list.top(), toolbar.bottom() + 1);
    // Together with the line above, this allows two positions. If the toolbar's last row is 99,
    // the list may start at 100, right below it, or at 99, sharing that row.
    EXPECT_GE(list.top(), toolbar.bottom());
    EXPECT_EQ(totaux.top(), list.bottom() + 1);
    EXPECT_EQ(soldes.width(), totaux.width());
    EXPECT_GT(list.height(), totaux.height());
    EXPECT_GE(rows, 1) << "the operation has its line";

    const qreal ratio = image.devicePixelRatio();
    auto scaled = [ratio](const QRect& r) {
        return QRect(int(r.left() * ratio), int(r.top() * ratio), int(r.width() * ratio), int(r.height() * ratio));
    };
    EXPECT_GT(InkIn(image, scaled(soldes)), 50) << "the balances' captions and amounts";
    EXPECT_GT(InkIn(image, scaled(toolbar)), 50) << "the toolbar's buttons";
    // The buttons show their images: the colours' red swatch, the green
    // plus of the new operations and the check mark of the pointing mode.
    int red = 0;
    int green = 0;
    // Clipped to the image because the scaled rectangle may pass its edge, and pixelColor needs a
    // position inside.
    const QRect bar = scaled(toolbar).intersected(image.rect());
    for (int y = bar.top(); y <= bar.bottom(); ++y) {
        for (int x = bar.left(); x <= bar.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The whole chain of && is the condition of the ?:, so each pixel adds 1 or 0. (200,
            // 40, 40) counts as red, while the orange (200, 120, 40) fails on its green.
            red += c.red() > 170 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
            green += c.green() > 120 && c.red() < 90 && c.blue() < 110 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(green, 30);
    EXPECT_GT(InkIn(image, scaled(opRow)), 20) << "the operation's line";
    EXPECT_GT(InkIn(image, scaled(totaux)), 50) << "the totals' captions and amounts";
}

TEST_F(MainWindowColumnsTest, ADoubleClickOnTheRegistersRealBalanceOpensTheAccountDetailUntilTheRegisterGoes)
{
    bool opened = false;
    bool balanceFilter = false;
    bool closedWithRegister = false;
    const int code = Run([&] {
        // The program's rows that open detail windows.
        InstallRows({"ORVSetWindowFactory", "ORVSetDisplayDetailService"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        // Naming ORVCompteList picks that class's own GetCompte and bypasses virtual dispatch.
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        Operation op;
        op.date = CPGetDate(12, 3, 2024);
        op.montant = -42.5;
        SetPascal(op.libelle, "Boulangerie");
        unsigned int position = 0;
        compte.AddOperation(op, &position, false);

        // The balances strip on its balances panel; a double click in the
        // middle of its second box, the real balance.
        ORVCompteListSoldesView& soldes = *display->GetSoldesStrip();
        soldes.SetCurrentPanel(5);
        DeliverQueuedEvents();
        QWidget* strip = WidgetOf(soldes);
        const short margin = 8;
        const short vertical = 6;
        // Rect takes top, left, bottom, right, unlike QRect. A strip of 600 by 50 gives {6, 8, 44,
        // 592}. The margins have to agree with the strip's own layout, or the box computed from
        // them is not the one drawn; clicking its middle leaves some room.
        const Rect area{vertical, margin, short(strip->height() - vertical), short(strip->width() - margin)};
        Rect box;
        ORVSlidingPanels::GetNthRect(area, 2, 3, &box);
        const QPoint middle((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        // Taken before the click, so that the window found by the wait below is one that was not
        // there earlier.
        const TopLevelWindows before;
        QTest::mouseDClick(strip, Qt::LeftButton, Qt::NoModifier, middle);

        // A QPointer turns null when its widget is destroyed, so the later wait can tell a deleted
        // window from a hidden one without touching freed memory.
        QPointer<QWidget> shown;
        opened = QTest::qWaitFor(
            [&] {
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (!before.contains(widget) && widget->isVisible())
                        shown = widget;
                return shown != nullptr;
            },
            kProgramEventLimitMs);
        CPModelObject* module = nullptr;
        // Positions start at 1 and the loop ends at the first one without a module. Modules that
        // are not account details are passed over, and with several details the last decides the
        // result.
        for (short n = 1; compte.GetSubModelByAbsolutePosition(kORVModuleObjectType, n, &module); ++n)
            if (auto* detail = dynamic_cast<ORVCompteDetail*>(module))
                balanceFilter = dynamic_cast<ORVCompteSoldeDetailFilter*>(&detail->GetFilter()) != nullptr;

        // Leaving the register for home closes its details.
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        // `opened` is tested first because a window that never came leaves `shown` null, which the
        // wait would take for a closed one.
        closedWithRegister = opened && QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }, kProgramEventLimitMs);
        // The services belong to the whole program, so they are cleared once the register and its
        // detail windows have been left.
        ORVSetDisplayDetailService(nullptr);
        ORVSetWindowFactory(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(opened) << "no detail window";
    EXPECT_TRUE(balanceFilter) << "the account's detail over its balance";
    EXPECT_TRUE(closedWithRegister);
}

TEST_F(MainWindowColumnsTest, TheRegistersAtteindreAndMontrerOpenTheAccountsSelectionDialog)
{
    // This order is the index for the texts, titles and flags below: 0 for the first item, 1 for
    // the second.
    const QString items[] = {QStringLiteral("Atteindre"), QStringLiteral("Montrer")};
    std::string itemTexts[2];
    std::string dialogTitles[2];
    bool cancelled[2] = {false, false};
    const int code = Run([&] {
        // The program's rows of the dialog descriptions and record editors.
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()), nullptr);
        DeliverQueuedEvents();

        for (int n = 0; n < 2; ++n) {
            // The item in the menu bar, as the register installed it.
            QAction* chosen = MenuBarItem(items[n]);
            // A missing item leaves its text empty, and the check after the run then names it
            // through SCOPED_TRACE, while the other item is still tried.
            if (!chosen)
                continue;
            // Qt marks a menu shortcut with & inside the text, so it is removed before comparing.
            itemTexts[n] = chosen->text().remove(QLatin1Char('&')).toStdString();

            // The dialog is modal: read it and cancel it once it is up.
            QTimer poll;
            // trigger() does not return while the modal dialog is up, so the dialog has to be
            // handled from the event loop it runs. The timer is therefore connected and started
            // before the trigger, and ticks until a modal window exists.
            QObject::connect(&poll, &QTimer::timeout, [&, n] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal)
                    return;
                // Stopped before the button is clicked, so that no further tick handles the same
                // dialog while it closes.
                poll.stop();
                dialogTitles[n] = modal->windowTitle().toStdString();
                for (QPushButton* button : modal->findChildren<QPushButton*>())
                    if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QStringLiteral("Annuler")) {
                        cancelled[n] = true;
                        button->click();
                        return;
                    }
                // Without a visible "Annuler" the dialog is closed all the same, so that trigger()
                // can return. The flag stays false and the test reports it.
                modal->close();
            });
            poll.start(20);
            chosen->trigger();
            // Covers the case where no dialog came up and the timer is still running.
            poll.stop();
        }
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        ORVSetRecordDialogs(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(items[n].toStdString());
        // Searching backwards from position 0 can match just at the start, so this tests for a
        // prefix: the item may go on after the word, as with an ellipsis. An empty text gives npos
        // and fails.
        EXPECT_EQ(itemTexts[n].rfind(items[n].toStdString(), 0), 0u) << "no such item in the menu bar";
        EXPECT_NE(dialogTitles[n].find(items[n].toStdString()), std::string::npos) << dialogTitles[n];
        EXPECT_TRUE(cancelled[n]) << "the dialog had no \"Annuler\" button";
    }
}

TEST_F(MainWindowColumnsTest, TheRegistersPredefinirAndAutomatiserStoreTheSelectedOperationThroughTheirDialogs)
{
    const QString items[] = {QStringLiteral("Prédéfinir"), QStringLiteral("Automatiser")};
    std::vector<std::string> dialogTitles[2];
    // -1 differs from the expected 1, so an item that is not in the menu bar fails the count as
    // well.
    long added[2] = {-1, -1};
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        Operation op;
        op.date = CPGetDate(5, 3, 2024);
        op.montant = -650.0;
        SetPascal(op.libelle, "Loyer");
        unsigned int position = 0;
        compte.AddOperation(op, &position, false);
        DeliverQueuedEvents();
        // In the same order as `items`: predefined operations first, automatic ones second. The
        // counts of the wrong set would not change if the two were swapped.
        CPResourceSet* sets[2] = {&compte.GetOpPredefinies(), &compte.GetOpAutomatiques()};

        for (int n = 0; n < 2; ++n) {
            // The operation is selected anew in each pass, as the menu commands work on the
            // selection and the previous pass went through dialogs. `position` is the value
            // AddOperation filled in.
            ASSERT_TRUE(display->ShowOperation(position, false));
            QAction* chosen = MenuBarItem(items[n]);
            if (!chosen)
                continue;
            const long before = long(sets[n]->GetResourcesCount());
            // Each dialog that comes up (the name, then the operation's
            // editor) is confirmed as it stands.
            QTimer poll;
            // Remembers the dialog confirmed last, since a tick may find it still closing. It
            // turns null when that dialog is destroyed, so a later one at the same address is not
            // mistaken for it.
            QPointer<QWidget> last;
            QObject::connect(&poll, &QTimer::timeout, [&, n] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || modal == last)
                    return;
                for (QPushButton* button : modal->findChildren<QPushButton*>())
                    if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QStringLiteral("OK")) {
                        // The dialog and its title are recorded before the click, because the
                        // click may bring up the next dialog before it returns. The timer keeps
                        // running for that one.
                        last = modal;
                        dialogTitles[n].push_back(modal->windowTitle().toStdString());
                        QTest::mouseClick(button, Qt::LeftButton);
                        return;
                    }
            });
            poll.start(20);
            chosen->trigger();
            // The record may be stored after trigger() has returned, so the count is waited for
            // with the timer still active, ready for a dialog that comes up late.
            WaitForEvent([&] { return !(long(sets[n]->GetResourcesCount()) == before); });
            poll.stop();
            added[n] = long(sets[n]->GetResourcesCount()) - before;
        }
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        ORVSetCompteListActionMaker(nullptr);
        ORVSetRecordDialogs(nullptr);
    });
    EXPECT_EQ(code, 0);
    // Predefining asks whether the amount is left to the moment of entry.
    for (const std::string& alert : alerts)
        EXPECT_EQ(alert, "Souhaitez-vous que le montant soit défini au moment de la saisie ?");
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(items[n].toStdString());
        EXPECT_EQ(added[n], 1) << "one record made of the selected operation";
        // Two or more titles are accepted, so a further dialog confirmed on the way does not fail
        // the test.
        EXPECT_GE(dialogTitles[n].size(), 2u) << "the name asked, then the editor";
    }
}

TEST_F(MainWindowColumnsTest, TheRegistersPaymentNoticesOpenTheMailForm)
{
    bool opened = false;
    bool formSeen = false;
    const int code = Run([&] {
        // The program's rows of the dialog descriptions and record editors.
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        // A settled expense whose third party has an address.
        UserTiers tiers;
        SetPascal(tiers.email, "jean@exemple.fr");
        unsigned char name[256];
        SetPascal(name, "Dupont");
        CPResourceSet& set = compte.GetTiers();
        // The id comes from the set itself, so it does not clash with a third party already there.
        // The same id goes into the operation, which is how the notice can be traced to the
        // address.
        const short id = set.GetUniqueID();
        set.AddResource(id, name, &tiers, sizeof tiers, nullptr);
        Operation op;
        op.date = CPGetDate(5, 3, 2024);
        op.montant = -80.0;
        op.tiers = id;
        SetPascal(op.libelle, "Facture");
        unsigned int position = 0;
        compte.AddOperation(op, &position, false);
        CPArray_T<ListDataItem> lines{1};
        ListDataItem item;
        // The type tells which part of `data` is filled, so it has to be set along with the
        // operation's position.
        item.type = kListOperation;
        item.data.op.op = position;
        lines.AddItem(item);

        // As the settle action ends when notices were asked: the form
        // comes up; it is left without sending.
        QTimer::singleShot(0, [&] {
            // This runs from the event loop once the form is up. The modal window is tested before
            // its owner is asked for, and the cast gives null for a dialog of another kind, in
            // which case nothing is clicked.
            auto* form = CPWindow::sModalWindow
                             ? dynamic_cast<ORVSendMailDialog*>(CPWindow::sModalWindow->GetWindowOwner())
                             : nullptr;
            if (!form)
                return;
            // Set before the button is looked up, so the form counts as seen even if it has no
            // cancel button to press.
            formSeen = true;
            if (auto* cancel = form->GetItems().cancel ? qobject_cast<QPushButton*>(WidgetOf(*form->GetItems().cancel))
                                                       : nullptr)
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        // The timer above has to be queued before this call, which brings up the form. Its result
        // and `formSeen` are checked separately: one is what the call reports, the other that a
        // form was really on the screen.
        opened = display->DisplaySendReglementsEmailsDialog(lines);
        DeliverQueuedEvents();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        ORVSetRecordDialogs(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(formSeen) << "no mail form came up";
}

}  // namespace
