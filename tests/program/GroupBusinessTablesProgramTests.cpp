// The group's receipts by month in the running program: the sample group
// with a member account holding fees of this year under a receipts
// category; "Recettes" chosen under "Activité" shows the receipts bar with
// "Recettes par mois" over the table of the receipts by month, the hint
// below. A cell of the fees' row chosen shows, below the table, the detail
// of the operations behind it; the grab is kept for a look.

#include "app/account/document/ORVCompte.h"
#include "app/business/displays/ORVBusinessTables.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserServices.h"
#include "app/mainwindow/ORVMainWindowItems.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

namespace {

// Gives the pane's rectangle in the coordinates of its top-level window, so the places of several
// panes can be compared with each other and used to cut up one grab of that window. A null pane, a
// view that is not a QtHostView, or a host without a widget gives an empty QRect.
QRect BusinessTablePlaceOf(CPPane* pane)
{
    auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    QWidget* widget = view ? view->Widget() : nullptr;
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

using GroupBusinessTablesProgram = GroupProgramTest;

// The work runs inside the lambda given to Run and leaves its findings in the locals declared
// here, which the expectations read afterwards. A failed ASSERT returns from the lambda alone, so
// those expectations still run, against whatever the locals hold by then.
TEST_F(GroupBusinessTablesProgram, TheReceiptsSectionShowsItsMonthTableWhoseCellShowsItsOperationsBelow)
{
    short segment = 0, shown = 0;
    bool hint = false;
    long lines = 0;
    int tableInk = 0, detailInk = 0;
    QRect table, below, split;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVSetGroupeDisplayCommands", "ORVSetDisplayDetailService",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        const unsigned short year = CPGetCurrentYear();
        // Returns false when the document made is not an ORVCompte, before anything has been added
        // to it.
        const auto fill = [&](ORVCompteDocumentInterface& made, ORVUserPreferences&, short) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            Categorie honoraires;
            honoraires.type = kCategorieRecette;
            // The id 40 belongs to the account's own set of categories and is what the operations
            // below carry. The group's id for the same name is looked up separately once the
            // window is open.
            compte->GetCategories().AddResource(40, PStr("Honoraires"), &honoraires, sizeof honoraires, nullptr);
            // Two operations, on the 5th and the 20th of February, fall in the same month and
            // category. They therefore share one cell of the table and make the two detail lines
            // expected at the end.
            for (unsigned short day : {5, 20}) {
                Operation op;
                op.mois = 2;
                op.date = CPGetDate(day, 2, year);
                op.montant = 600;
                op.categorie = 40;
                op.status = kOpPointee;
                SetPascal(op.libelle, "Honoraires");
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
            }
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        // The window gets a fixed size before the display is chosen, so the layout and the ink
        // measured later do not depend on the size it opened with.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Orvalis")))
                top->resize(1400, 900);
        DeliverQueuedEvents();

        ORVMainWindowDisplayView& column = *window->GetDisplayView();
        long ref = 0;
        ASSERT_TRUE(column.FindItemByID(1200, &ref, nullptr)) << "the \"Activité\" section";
        // Entry 3080 is reached by a click in the column, so its section has to be open first. An
        // already open one is left as it is.
        if (!column.IsExpanded(ref))
            column.ExpandItem(ref, true);
        ASSERT_TRUE(ClickDisplayEntry(*window, 3080));
        DeliverQueuedEvents();
        auto* recettes = dynamic_cast<ORVMainWindowGroupeRecettesParMoisDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(recettes, nullptr);
        shown = recettes->GetDisplayID();
        // Without a bar, segment keeps its 0 and the later comparison with 1 fails, instead of a
        // null pointer being followed here.
        if (ORVMainWindowSegmentTopView* bar = window->GetSegmentBar())
            segment = bar->GetSegmentedControl()->GetSelectedSegment();
        // Has to be read before a cell is selected: the same GetSubDisplay call is expected to
        // give the detail once the selection is made.
        hint = dynamic_cast<ORVMainWindowMessageSubDisplay*>(recettes->GetSubDisplay()) != nullptr;

        // February of the fees' row.
        const short id = group->GetCategories().GetResourceID(PStr("Honoraires"));
        // The row is found through the group's id for the name, not through the account's 40,
        // because the table's rows follow the group's categories.
        const int row = recettes->GetRows().GetHeaderIndex(id);
        ASSERT_GT(row, 0);
        // Column 2 matches the month 2 given to the operations.
        recettes->GetTableView()->GetSelection()->SelectCell(2, row, 0);
        DeliverQueuedEvents();
        auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(recettes->GetSubDisplay());
        ASSERT_NE(detail, nullptr);
        // Waits for at least two lines rather than exactly two, so a surplus line ends the wait at
        // once and is reported by the exact count below.
        ASSERT_TRUE(WaitForEvent([&] { return detail->GetNbOfItems() >= 2; }));
        lines = detail->GetNbOfItems();
        // The three places are taken after the detail has its lines and before the grab, so they
        // describe the same layout as the image.
        table = BusinessTablePlaceOf(recettes->GetTableView());
        below = BusinessTablePlaceOf(recettes->GetSubViewContainer());
        split = BusinessTablePlaceOf(recettes->GetSplitView());
        auto* side = dynamic_cast<QtHostView*>(recettes->GetTableView()->GetCocoaView());
        ASSERT_NE(side, nullptr);
        QWidget* top = side->Widget()->window();
        const QImage grab = top->grab().toImage();
        grab.save(QString::fromStdString(TestOutputPath("receipts_by_month.png")));
        // A grab may hold more pixels than the widget has units. If a window 1400 wide gives an
        // image 2800 wide, the ratio is 2 and a pane at x = 100 is looked for at pixel 200.
        const double ratio = grab.width() / double(top->width());
        const auto scaled = [&](const QRect& r) {
            return QRect(int(r.x() * ratio), int(r.y() * ratio), int(r.width() * ratio), int(r.height() * ratio));
        };
        tableInk = InkIn(grab, scaled(table));
        detailInk = InkIn(grab, scaled(below));

        // The group is left and the queued events are handled before the accounts are closed. The
        // user services are taken away last, so they are still there while the display goes.
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(shown, 3080);
    EXPECT_EQ(segment, 1) << "\"Recettes par mois\"";
    EXPECT_TRUE(hint);
    EXPECT_EQ(lines, 2);
    // The table over the upper two thirds of the split, the detail below.
    EXPECT_NEAR(table.bottom() - split.top(), split.height() * 2 / 3, 12);
    // QRect::bottom() is top + height - 1, the last row inside the rectangle, so a detail starting
    // right under the table passes.
    EXPECT_GE(below.top(), table.bottom());
    // The two ink thresholds tell a drawn pane from a blank one; they do not check what the text
    // says.
    EXPECT_GT(tableInk, 200);
    EXPECT_GT(detailInk, 100) << "the detail's lines";
}

}  // namespace
