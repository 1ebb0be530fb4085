// The group's detail in the running program: chosen in the group's
// displays column, "Détail" shows its command strip of six controls over
// the detail's list, with the detail's "Détail" menu on the bar, and asks
// the criteria at once (no selection dialog stands in this run, so the
// list stays empty).

#include "app/group/window/ORVMainWindowGroupeDetailDisplay.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QImage>
#include <QTest>
#include <QWidget>

namespace {

class GroupDetailTest : public GroupProgramTest {};

TEST_F(GroupDetailTest, TheGroupsDetailShowsItsStripAndMenuFromTheDisplaysColumn)
{
    bool shown = false;
    unsigned int controls = 0;
    bool searchEnabled = false;
    bool detailMenu = false;
    bool listShown = false;
    const int code = Run([&] {
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        QTest::qWait(50);
        // The "Détail" entry of the displays column, as a click chooses it.
        ASSERT_TRUE(window->GetDisplayView()->SelectItemByID(1500));
        window->SelectDisplay(1500, false);
        QTest::qWait(100);
        auto* display = dynamic_cast<ORVMainWindowGroupeDetailDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        shown = window->GetSelectedDisplayItem() == 1500;
        controls = display->GetToolbar()->GetNbOfItems();
        bool marked = false;
        display->GetCommandState(4400, &searchEnabled, &marked);
        detailMenu = MenuBarItem(QStringLiteral("Nouvelle recherche")) != nullptr;
        listShown = display->GetListView() != nullptr;
        if (auto* view = dynamic_cast<QtHostView*>(window->GetRightContainer()->GetCocoaView()))
            view->Widget()->grab().toImage().save(QString::fromStdString(TestOutputPath("group_detail.png")));
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(shown);
    EXPECT_EQ(controls, 6u);
    EXPECT_TRUE(searchEnabled) << "a new search is offered before any search";
    EXPECT_TRUE(detailMenu) << "the \"Détail\" menu";
    EXPECT_TRUE(listShown);
}

}  // namespace
