// The business sections' segment bars in the running program: the sample
// group, with the program's rows of its displays column and of the bars
// installed; "Recettes" chosen under "Activité" shows the receipts bar,
// its four segments centred in a strip 25 pixels high, above an empty
// container, as no receipts display is built yet. Before that, "Groupe >
// Résultat > Liste des catégories" shows the group's categories under the
// result bar, its "Catégories" tab chosen.

#include "app/group/window/ORVMainWindowGroupeListeDisplays.h"
#include "app/mainwindow/ORVMainWindowItems.h"
#include "framework/ui/CPButtons.h"
#include "platform/qt/bridge/QtHostView.h"
#include "platform/qt/views/QtControlHosts.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QRect>
#include <QWidget>

#include <vector>

namespace {

// Drives one run of the program from the group's result section to its receipts section, and
// checks what each leaves in the main window. The callback given to Run does all the clicking and
// measuring while the window exists, and copies what it finds into locals of the test. The checks
// after Run read only those copies, so they need no live window or widget. Positions are all
// brought into the coordinates of the right side's widget, which is also what the image shows, so
// rectangles and pixels can be compared.
class BusinessBarsProgram : public GroupProgramTest {
protected:
    // The item reading `text` in the submenu `submenu` of the visible menu
    // bar's "Groupe" menu, or null.
    static QAction* GroupeItem(const QString& submenu, const QString& text)
    {
        // Menu texts can hold "&" to mark a shortcut letter, so it is taken out before comparing:
        // "&Groupe" matches "Groupe". text() returns a copy, so the menus themselves keep their
        // marks.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* bar = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
                for (QAction* menu : bar->actions())
                    if (menu->menu() && menu->text().remove(QLatin1Char('&')) == QStringLiteral("Groupe"))
                        for (QAction* item : menu->menu()->actions())
                            if (item->menu() && item->text().remove(QLatin1Char('&')) == submenu)
                                for (QAction* inner : item->menu()->actions())
                                    if (inner->text().remove(QLatin1Char('&')) == text)
                                        return inner;
        return nullptr;
    }
};

TEST_F(BusinessBarsProgram, TheReceiptsSectionShowsItsBarWithFourCentredSegmentsAboveAnEmptyContainer)
{
    // These starting values fail the checks below. An ASSERT inside the callback leaves only the
    // callback, so the test goes on after Run with whatever was not yet measured.
    short section = 0;
    bool noDisplay = false;
    bool inTheBar = false;
    int segments = 0;
    QRect strip;
    QRect tabs;
    QRect right;
    std::vector<QRect> labels;
    QImage image;
    short resultSection = 0;
    short resultSegment = 0;
    bool categoriesInTheBar = false;
    const int code = Run([&] {
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        InstallRows({"ORVMainWindowRegistry::RegisterSegmentBar", "ORVSetDisplayDetailService",
                     "ORVMainWindowRegistry::RegisterDisplays 1902-1909 3071 3101 3112 3113"});
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();

        // From the accounts list, whose menus hold "Groupe".
        QAction* item = GroupeItem(QStringLiteral("Résultat"), QStringLiteral("Liste des catégories"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        DeliverQueuedEvents();
        // Without a bar this stays 0, which the check at the end refuses, instead of a null
        // pointer being followed.
        resultSection = window->GetSegmentBar() ? window->GetSegmentBar()->GetMainDisplayID() : 0;
        resultSegment =
            window->GetSegmentBar() ? window->GetSegmentBar()->GetSegmentedControl()->GetSelectedSegment() : 0;
        auto* categories = dynamic_cast<ORVMainWindowGroupeCategoriesDisplay*>(window->GetCurrentDisplay());
        // Being the current display is not enough: its container must also be a direct child of
        // the bar's content view.
        categoriesInTheBar = categories && window->GetSegmentBar() &&
                             categories->GetContainerView()->GetParent() == window->GetSegmentBar()->GetContentView();

        // A window wide enough for the four segments.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Orvalis")))
                top->resize(1400, 800);
        DeliverQueuedEvents();

        ORVMainWindowDisplayView& column = *window->GetDisplayView();
        long ref = 0;
        ASSERT_TRUE(column.FindItemByID(1200, &ref, nullptr)) << "the \"Activité\" section";
        if (!column.IsExpanded(ref))
            column.ExpandItem(ref, true);
        ASSERT_TRUE(ClickDisplayEntry(*window, 3080));
        DeliverQueuedEvents();

        // Asked for anew after the click, not kept from the result section.
        ORVMainWindowSegmentTopView* bar = window->GetSegmentBar();
        ASSERT_NE(bar, nullptr);
        section = bar->GetMainDisplayID();
        noDisplay = window->GetCurrentDisplay() == nullptr;
        inTheBar = window->GetDisplayContainer() && window->GetDisplayContainer()->GetParent() == bar->GetContentView();
        auto* host = dynamic_cast<QtSegmentedControlHost*>(bar->GetSegmentedControl()->GetPlatformSegmentedControl());
        ASSERT_NE(host, nullptr);
        QWidget* control = host->Widget();
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->parentWidget(), nullptr);
        auto* side = dynamic_cast<QtHostView*>(window->GetRightContainer()->GetCocoaView());
        ASSERT_NE(side, nullptr);
        QWidget* top = side->Widget();
        image = top->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("receipts-bar.png")));
        const QWidget* background = control->parentWidget();
        // mapTo needs `top` to be an ancestor of the widget it is called on. The strip is taken to
        // be the segmented control's direct parent.
        strip = QRect(background->mapTo(top, QPoint(0, 0)), background->size());
        tabs = QRect(control->mapTo(top, QPoint(0, 0)), control->size());
        right = top->rect();
        segments = host->SegmentCount();
        // Segment rectangles are relative to the control, so each is shifted by the control's own
        // place in the right side.
        for (int n = 0; n < segments; ++n)
            labels.push_back(host->SegmentRect(n).translated(tabs.topLeft()));

        // Comes after the measuring, since it changes what the window shows.
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
    });
    EXPECT_EQ(code, 0);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(section, 3080);
    EXPECT_TRUE(noDisplay);
    EXPECT_TRUE(inTheBar) << "the empty container lies in the bar's content view";
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(strip.height(), 25);
    EXPECT_EQ(strip.top(), 0);
    EXPECT_EQ(strip.width(), right.width()) << "the strip spans the right side";
    // Compares twice the centres, which avoids halving: a difference of 2 is one pixel off centre.
    // Tabs from 299 to 699 in a strip from 0 to 999 give 998 against 999, which passes.
    EXPECT_LE(std::abs((tabs.left() + tabs.right()) - (strip.left() + strip.right())), 2)
        << tabs.left() << " to " << tabs.right() << " in " << strip.left() << " to " << strip.right();
    ASSERT_EQ(segments, 4);
    const qreal ratio = image.devicePixelRatio();
    // Widget rectangles are in logical pixels, the image in device pixels. At a ratio of 2, a
    // rectangle at (10, 5) of 80 by 20 becomes one at (20, 10) of 160 by 40.
    const auto scaled = [ratio](const QRect& r) {
        return QRect(int(r.left() * ratio), int(r.top() * ratio), int(r.width() * ratio), int(r.height() * ratio));
    };
    for (std::size_t n = 0; n < labels.size(); ++n) {
        ASSERT_FALSE(labels[n].isEmpty()) << "segment " << n + 1;
        EXPECT_TRUE(tabs.contains(labels[n].center())) << "segment " << n + 1;
        EXPECT_TRUE(right.contains(labels[n])) << "segment " << n + 1 << " wholly shown";
        // The label's ink, inside the segment's borders.
        EXPECT_GT(InkIn(image, scaled(labels[n].adjusted(4, 4, -4, -4))), 15) << "segment " << n + 1;
    }
    // Nothing is drawn under the strip: the container is empty.
    EXPECT_EQ(InkIn(image, scaled(QRect(0, strip.bottom() + 10, right.width(), right.height() - 40))), 0);

    EXPECT_EQ(resultSection, 3100);
    EXPECT_EQ(resultSegment, 2);
    EXPECT_TRUE(categoriesInTheBar);
}

}  // namespace
