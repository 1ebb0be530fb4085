// The deals by month in the running program: the sample group with
// "Courant", whose deals "Chantier" and "Salon" (each in a colour of the
// group) are named by operations of January; "Groupe > Affaires > Suivi
// des affaires par mois" shows the deals by month under the deals' bar: each deal's row named in
// its colour and, in mode 3, the marks of the planned, committed and
// reconciled lines in front of them.

#include "app/account/document/ORVCompte.h"
#include "app/business/displays/ORVMainWindowGroupeAffairesDisplays.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableCellsView.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/lists/CPTableView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "app/group/document/ORVUserPreferencesOf.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QWidget>

namespace {

// The helpers turn panes into rectangles of their top window and count the pixels of a given
// colour there. The test gives the group two deals of different colours and amounts, opens the
// deals by month from the menu, then compares the table's figures and the colours drawn in a grab
// of the window. It then switches to mode 3 and grabs again, since the first picture still shows
// the former lines. Results are kept in locals and checked once Run has returned. A pane without a
// Qt widget gives an empty rectangle, in which no pixel is counted.
QRect PlaceOf(CPPane* pane)
{
    auto* host = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    QWidget* widget = host ? host->Widget() : nullptr;
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

// The region of the row header's entry `row` in the window, unscrolled.
QRect RowHeaderRegion(CPTableView& view, int row)
{
    // Without a row header the region is empty, so PixelsOf finds nothing and the expectations of
    // ink fail.
    CPTableHeaderView* rows = view.GetHeaderView(kCPTableRowHeaderKind);
    if (!rows)
        return QRect();
    const QRect band = PlaceOf(rows);
    // HeaderToOffset counts from the header's own top, so the band's place in the window is added
    // to it.
    return QRect(band.left(), band.top() + rows->HeaderToOffset(row), band.width(), rows->GetHeaderLength(row));
}

// The pixels of `area` within a few steps of `color`.
int PixelsOf(const QImage& image, const QRect& area, const RGBColor& color)
{
    // An RGBColor has 16 bits a channel and a QColor here 8: the shift turns 0xFFFF into 255.
    const QColor wanted(color.red >> 8, color.green >> 8, color.blue >> 8);
    int count = 0;
    // Clipped to the picture, since pixelColor must not be asked for a point outside it.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel may differ by up to 23: a wanted red of 200 accepts 177 to 223. This
            // lets in part of the smoothed edges of letters, provided the two deals' colours stay
            // further apart than that.
            if (std::abs(pixel.red() - wanted.red()) < 24 && std::abs(pixel.green() - wanted.green()) < 24 &&
                std::abs(pixel.blue() - wanted.blue()) < 24)
                ++count;
        }
    return count;
}

class GroupAffairesParMoisProgram : public GroupProgramTest {};

TEST_F(GroupAffairesParMoisProgram, CommandTwoThousandOneHundredFiveShowsTheDealsInTheirColours)
{
    short displayID = 0;
    bool registered = false;
    double chantier = 0;
    int chantierInk = 0, chantierInSalonsColour = 0, salonInk = 0;
    std::string marks;
    int markInk[3] = {0, 0, 0};
    unsigned short day = 0, month = 0, year = 0;
    // The year alone is used, to date the operations in January of the current year; the day and
    // the month are there because the call fills all three.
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
            group.CheckModule(position, kORVUserAffairesModule, true);
            auto& deals = dynamic_cast<CPResourceSet_T<UserAffaire>&>(group.GetAffaires());
            // The deals differ in colour and in sign of amount, so a mix-up of the two shows both
            // in the figures and in the pixels.
            const struct {
                const char* name;
                short colorID;
                double amount;
            } made2[] = {{"Chantier", 1, -250}, {"Salon", 2, 400}};
            for (const auto& deal : made2) {
                unsigned char name[256];
                CPUtf8ToPString(deal.name, name);
                UserAffaire record;
                record.colorID = deal.colorID;
                // The group's deal is added when the name is not there yet, so running this for a
                // further account would not make a second one.
                if (!deals.ResourceExists(name))
                    deals.AddResource(deals.GetUniqueID(), name, record, nullptr);
                // The account numbers its deals apart from the group. The operation must carry
                // this number and not the group's, while the rows of the group's table are looked
                // up further down by the group's own.
                const short id = compte->GetAffaires().GetUniqueID();
                compte->GetAffaires().AddResource(id, name, &record, sizeof record, nullptr);
                Operation op;
                op.date = CPGetDate(12, 1, year);
                // The month is stored next to the date and must agree with it: 12 January goes
                // with 1.
                op.mois = 1;
                op.montant = deal.amount;
                op.affaire = id;
                SetPascal(op.libelle, deal.name);
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
            }
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        // The main window is picked among the visible top-level widgets by the start of its title
        // and given a fixed size, so the regions measured later do not depend on the size it
        // opened with.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Orvalis")))
                top->resize(1400, 900);
        ASSERT_TRUE(ChooseMenuPath({"Groupe", "Affaires", "Suivi des affaires par mois"}));
        auto* deals = dynamic_cast<ORVMainWindowGroupeAffairesParMoisDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(deals, nullptr);
        displayID = deals->GetDisplayID();
        // The cast moves the pointer to the display's ORVUserAffaires part, so that both sides
        // compare the same base object.
        registered = group->GetUserAffaires() == static_cast<ORVUserAffaires*>(deals);
        auto& set = dynamic_cast<CPResourceSet_T<UserAffaire>&>(group->GetAffaires());
        // Rows are found through the group's resource IDs, so the test does not depend on the
        // order in which the deals are listed.
        const int chantierRow = deals->GetRows().GetHeaderIndex(set.GetResourceID(PStr("Chantier")));
        const int salonRow = deals->GetRows().GetHeaderIndex(set.GetResourceID(PStr("Salon")));
        // Column 1 is January, which holds the single operation of "Chantier": -250.
        chantier = deals->GetTable().GetNumData(chantierRow, 1, 1, nullptr, nullptr, nullptr);
        CPTableView* view = deals->GetFrontTableView();
        ASSERT_NE(view, nullptr);
        RGBColor colour1{}, colour2{};
        group->GetColor(1, &colour1, nullptr);
        group->GetColor(2, &colour2, nullptr);
        DeliverQueuedEvents();
        auto* side = dynamic_cast<QtHostView*>(view->GetCocoaView());
        ASSERT_NE(side, nullptr);
        // The whole top window is grabbed because PlaceOf gives places relative to it; the regions
        // are used on the picture as they are, at one pixel a point.
        QWidget* shown = side->Widget()->window();
        QImage grab = shown->grab().toImage();
        chantierInk = PixelsOf(grab, RowHeaderRegion(*view, chantierRow), colour1);
        // The counter-check: the other deal's colour must be absent from this row, which shows
        // that the match is not so wide as to accept both colours.
        chantierInSalonsColour = PixelsOf(grab, RowHeaderRegion(*view, chantierRow), colour2);
        salonInk = PixelsOf(grab, RowHeaderRegion(*view, salonRow), colour2);

        // Mode 3 from the menu: three lines a deal, each marked.
        deals->DoCommand(9102);
        DeliverQueuedEvents();
        grab = shown->grab().toImage();
        // Measured again after the change of mode, since the entry now holds three lines and its
        // height may differ from before.
        const QRect header = RowHeaderRegion(*view, chantierRow);
        for (short line = 1; line <= 3; ++line) {
            RGBColor colour{};
            // One call gives both the mark, gathered in `marks`, and the colour to look for in the
            // grab.
            marks += static_cast<char>(deals->GetTable().GetLineSymbol(line, &colour));
            // The mark stands at the right of its third of the entry.
            const int slice = header.height() / 3;
            const QRect place(header.left() + header.width() / 2, header.top() + (line - 1) * slice,
                              header.width() / 2, slice);
            markInk[line - 1] = PixelsOf(grab, place, colour);
        }
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(displayID, 3062);
    EXPECT_TRUE(registered);
    EXPECT_DOUBLE_EQ(chantier, -250);
    EXPECT_GT(chantierInk, 0) << "Chantier is named in its colour";
    EXPECT_EQ(chantierInSalonsColour, 0);
    EXPECT_GT(salonInk, 0) << "Salon is named in its colour";
    EXPECT_EQ(marks, "?\xA5\xC3");
    for (int line = 0; line < 3; ++line)
        EXPECT_GT(markInk[line], 0) << "the mark of line " << line + 1 << " is drawn in the line's colour";
}

}  // namespace
