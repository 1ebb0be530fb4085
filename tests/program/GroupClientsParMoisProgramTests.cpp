// The customers by month in the running program: the sample group with
// "Courant", whose customer "Durand" is named by an expense of January;
// the group's command 2101 shows the customers by month under their bar,
// the customer's row holding the expense in its month, drawn in the
// group's colour of expenses.

#include "app/account/document/ORVCompte.h"
#include "app/business/displays/ORVMainWindowGroupeClientsParMoisDisplays.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableCellsView.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/lists/CPTableView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "app/group/document/ORVUserPreferencesOf.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include <QApplication>
#include <QImage>
#include <QWidget>

namespace {

// The pane's place in its top-level widget.
QRect PanePlace(CPPane* pane)
{
    auto* host = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    QWidget* widget = host ? host->Widget() : nullptr;
    // The rectangle is relative to the top-level window, the same origin as the grab in which the
    // pixels are counted. When the pane, its host or its widget is missing it is empty, and the
    // regions built on it start from (0, 0).
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

// Where entry `index` of the view's header of that kind lies along it.
std::pair<int, int> SpanOf(CPTableView& view, CPTableHeaderKind kind, int index)
{
    CPTableHeaderView* header = view.GetHeaderView(kind);
    // The pair is the offset and the length along the header. A missing header gives a length of
    // 0, which makes every region built from it empty.
    return header ? std::pair<int, int>(header->HeaderToOffset(index), header->GetHeaderLength(index))
                  : std::pair<int, int>(0, 0);
}

// The region of cell (column, row) in the window, the view unscrolled.
QRect CellRegion(CPTableView& view, int column, int row)
{
    const QRect cells = PanePlace(view.GetCellsView());
    const auto across = SpanOf(view, kCPTableColumnHeaderKind, column);
    const auto down = SpanOf(view, kCPTableRowHeaderKind, row);
    // The column header gives the horizontal part and the row header the vertical one. With the
    // cells at left 200, a column at offset 60 and 80 wide covers x from 260 to 339.
    return QRect(cells.left() + across.first, cells.top() + down.first, across.second, down.second);
}

// The region of column header `column`.
QRect ColumnHeaderRegion(CPTableView& view, int column)
{
    const QRect band = PanePlace(view.GetHeaderView(kCPTableColumnHeaderKind));
    const auto across = SpanOf(view, kCPTableColumnHeaderKind, column);
    // Only the horizontal span comes from the column; the height is that of the whole header band.
    return QRect(band.left() + across.first, band.top(), across.second, band.height());
}

// Pixels of `area` clearly darker than its lightest one: drawn text.
int DarkInk(const QImage& image, const QRect& area)
{
    // Clipping to the image keeps pixelColor within its bounds. An area that is empty or wholly
    // outside leaves nothing to loop over, and the result is 0.
    const QRect inside = area.intersected(image.rect());
    int ground = 0;
    // A first pass finds the lightest pixel, taken as the background, so the count works on
    // whatever shade the header is drawn in.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ground = std::max(ground, image.pixelColor(x, y).lightness());
    int ink = 0;
    // Each comparison adds 0 or 1. With a background of lightness 240, a pixel of 159 counts and
    // one of 160 does not, which leaves out soft shading and faint lines.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += image.pixelColor(x, y).lightness() < ground - 80;
    return ink;
}

// The pixels of `area` of `image` within a few steps of `color`.
int PixelsOf(const QImage& image, const QRect& area, const QColor& color)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // All three channels must be within 23 of the wanted colour: for a red of 200, values
            // from 177 to 223 pass. The margin takes in slight differences of drawing, while
            // blends further from the colour are not counted.
            if (std::abs(pixel.red() - color.red()) < 24 && std::abs(pixel.green() - color.green()) < 24 &&
                std::abs(pixel.blue() - color.blue()) < 24)
                ++count;
        }
    return count;
}

class GroupClientsParMoisProgram : public GroupProgramTest {};

// The figures and headers are read from the display's own table first, then the same cells are
// looked for in a grab of the window. A wrong value and a wrong drawing thus fail different
// expectations.
TEST_F(GroupClientsParMoisProgram, CommandTwoThousandOneHundredOneShowsTheCustomersByMonthWithTheCustomersExpense)
{
    short displayID = 0;
    bool registered = false;
    double expense = 0;
    std::string firstHeader, totalHeader;
    int expenseInk = 0, februaryInk = 0, januaryHeaderInk = 0, totalHeaderInk = 0;
    QRect januaryCell;
    unsigned short day = 0, month = 0, year = 0;
    // The year is taken once, outside the run, because both the operation's date and the expected
    // header text are built from it.
    CPGetDayMonthYear(CPGetDate(), &day, &month, &year);
    const int code = Run([&] {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetWindowFactory", "ORVSetUserServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVSetDisplayDetailService",
                     "ORVMainWindowRegistry::RegisterSegmentBar", "ORVMainWindowRegistry::RegisterDisplays 3011-3902"});
        ORVRegisterCompteDisplays(registry);
        const auto fill = [&](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            // The module is set for the account at this position in the group, before the customer
            // and the operation are added.
            group.CheckModule(position, kORVUserTiersSuiviModule, true);
            unsigned char name[256];
            CPUtf8ToPString("Durand", name);
            UserTiers record;
            record.type = kTiersClient;
            // A cast to a reference throws std::bad_cast if the group's set is of another type, so
            // no null check follows.
            auto& groupTiers = dynamic_cast<CPResourceSet_T<UserTiers>&>(group.GetTiers());
            // The name is added to the group only if it is not there yet, which avoids a second
            // "Durand". The account's set receives its own record in either case.
            if (!groupTiers.ResourceExists(name))
                groupTiers.AddResource(groupTiers.GetUniqueID(), name, record, nullptr);
            // Ids are given by each set on its own, so the account's id may differ from the
            // group's. The operation must carry the account's one, since it is stored in that
            // account.
            const short id = compte->GetTiers().GetUniqueID();
            compte->GetTiers().AddResource(id, name, &record, sizeof record, nullptr);
            Operation op;
            op.date = CPGetDate(10, 1, year);
            op.mois = 1;
            // The negative sign is what makes this an expense, and the table is expected to give
            // back the same -120.
            op.montant = -120;
            op.tiers = id;
            SetPascal(op.libelle, "Achat");
            unsigned int index = 0;
            compte->AddOperation(op, &index, false);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Orvalis")))
                top->resize(1400, 900);
        // The command goes through the window as a menu choice would. The display is read only
        // after the queued events have been handled.
        window->DoCommand(2101);
        DeliverQueuedEvents();
        auto* tiers = dynamic_cast<ORVMainWindowGroupeClientsParMoisDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(tiers, nullptr);
        displayID = tiers->GetDisplayID();
        // The cast moves the pointer to the ORVUserTiers part of the display, so the comparison
        // tells whether the group's customers are held by this very object and not merely by one
        // of the same type.
        registered = group->GetUserTiers(kTiersClient) == static_cast<ORVUserTiers*>(tiers);
        // The table opens on this year, January first.
        const int row = tiers->GetRows().GetHeaderIndex(
            dynamic_cast<CPResourceSet_T<UserTiers>&>(group->GetTiers()).GetResourceID(PStr("Durand")));
        // Column 1 is January and the row was found by the customer's name in the group's set. The
        // value is read before the period is changed below.
        expense = tiers->GetTable().GetNumData(row, 1, 1, nullptr, nullptr, nullptr);
        unsigned char header[256] = {0};
        // Each name is turned into a std::string at once, since the same buffer is passed again
        // for the next header.
        firstHeader = MacRomanToUtf8(Bytes(tiers->GetColumns().GetHeaderName(1, header, nullptr, nullptr)));
        // With the whole year shown, columns 1 to 12 are the months and 13 is the total.
        totalHeader = MacRomanToUtf8(Bytes(tiers->GetColumns().GetHeaderName(13, header, nullptr, nullptr)));
        RGBColor depense{};
        group->GetColor(1, &depense, nullptr);
        // Three months from the toolbar, so that the Total column shows.
        tiers->DoCommand(9110);
        DeliverQueuedEvents();
        auto* side = dynamic_cast<QtHostView*>(tiers->GetTableView()->GetCocoaView());
        ASSERT_NE(side, nullptr);
        const QImage grab = side->Widget()->window()->grab().toImage();
        // An RGBColor channel has 16 bits and a QColor one 8, so the high byte is kept: 65535
        // becomes 255.
        const QColor ink(depense.red >> 8, depense.green >> 8, depense.blue >> 8);
        CPTableView* view = tiers->GetFrontTableView();
        ASSERT_NE(view, nullptr);
        // The row found before the change of period is still used, as that change affects the
        // columns only.
        januaryCell = CellRegion(*view, 1, row);
        expenseInk = PixelsOf(grab, januaryCell, ink);
        // February of the same row serves as a control: if the expense colour came from the row's
        // background or a border, it would turn up here too.
        februaryInk = PixelsOf(grab, CellRegion(*view, 2, row), ink);
        januaryHeaderInk = DarkInk(grab, ColumnHeaderRegion(*view, 1));
        // Three months are now shown in columns 1 to 3, which puts the total at column 4 instead
        // of 13.
        totalHeaderInk = DarkInk(grab, ColumnHeaderRegion(*view, 4));
        // The display is left and its events are handled before the accounts it draws from are
        // closed.
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(displayID, 3032);
    EXPECT_TRUE(registered);
    EXPECT_DOUBLE_EQ(expense, -120);
    // Adding 100 and dropping the first digit keeps two digits for the year: 2007 gives 107, then
    // "07", where 7 alone would lose its zero.
    EXPECT_EQ(firstHeader, "Janvier " + std::to_string(year % 100 + 100).substr(1));
    EXPECT_EQ(totalHeader, "Total");
    // An empty region would hold no pixel of any colour, and the February check for 0 would then
    // pass without having looked at anything.
    ASSERT_FALSE(januaryCell.isEmpty());
    EXPECT_GT(expenseInk, 0) << "the expense is drawn in the group's colour of expenses in its cell";
    EXPECT_EQ(februaryInk, 0) << "February holds no expense";
    EXPECT_GT(januaryHeaderInk, 0) << "the month's header is drawn";
    EXPECT_GT(totalHeaderInk, 0) << "the Total header is drawn";
}

}  // namespace
