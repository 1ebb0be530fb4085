// The group's business dashboard in the running program: the sample group
// with a member account holding a few months of operations; "Activité >
// Tableau de bord" (the bar's while the main window shows the group)
// selects the dashboard display in the main window, under the result section's bar:
// the 34-pixel strip, the table over the upper two thirds of the split and
// the hint below, grabbed for a look. Its header bands draw the eighteen
// row titles, six of them bold, the months and "Total"; its menu "Suivi"
// is on the bar. Another display takes its place and the dashboard goes.

#include "app/business/displays/ORVMainWindowGroupeTableauDeBordDisplay.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/account/document/ORVCompte.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserServices.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The screen's drawing environment, keeping each text drawn and whether it
// was drawn bold.
class TdBDrawnTexts : public CPQuartzGraphicEnv {
public:
    using CPQuartzGraphicEnv::CPQuartzGraphicEnv;
    struct Drawn {
        std::string text;
        bool bold;
    };
    // One entry per text, in drawing order. The test makes a new environment for each header item,
    // so the list starts empty each time and is copied out before the environment goes.
    std::vector<Drawn> drawn;

    // Keeps the text, then hands it to the base so that it is still painted. Both drawing calls
    // are overridden because a header may use either; a text kept twice would do no harm, as the
    // test looks only for the first match.
    void DrawLeftString(short h, short v, const unsigned char* s) override
    {
        Keep(s);
        CPQuartzGraphicEnv::DrawLeftString(h, v, s);
    }
    void DrawJustifString(CPHJustif hj, short left, short right, CPVJustif vj, short top, short bottom,
                          const unsigned char* s) override
    {
        Keep(s);
        CPQuartzGraphicEnv::DrawJustifString(hj, left, right, vj, top, bottom, s);
    }

private:
    // The style is read at the moment of drawing, since it belongs to the environment and not to
    // the text. Bold is the lowest bit of the face: a face of 1 or 3 counts as bold, 0 or 2 does
    // not.
    void Keep(const unsigned char* s)
    {
        unsigned short font = 0, size = 0, mode = 0;
        unsigned char face = 0;
        GetTextStyle(&font, &size, &face, &mode);
        drawn.push_back({CPQtStringFromPString(s).toStdString(), (face & 1) != 0});
    }
};

// The pane's place in its top-level widget.
QRect TdBPlaceOf(CPPane* pane)
{
    // Positions are in the top-level widget's coordinates, so several panes can be compared with
    // each other and with a grab of the whole window. A null pane, or one without a host widget,
    // gives an empty rectangle, which the size and ink checks then refuse.
    auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    QWidget* widget = view ? view->Widget() : nullptr;
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

using GroupTdBProgram = GroupProgramTest;

// The steps inside Run only gather what they see into the locals, and most expectations follow
// once the program has ended. An ASSERT inside the lambda leaves the lambda alone, so the checks
// after Run still execute, on the starting values of whatever was not reached.
TEST_F(GroupTdBProgram, TheGroupsCommandShowsTheDashboardInTheMainWindow)
{
    bool hint = false, menuInstalled = false, goneAfter = false;
    int rows = 0, months = 0, headers = 0, tableInk = 0, hintInk = 0;
    QRect strip, table, below, split;
    std::vector<TdBDrawnTexts::Drawn> texts;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVSetGroupeDisplayCommands", "ORVSetDisplayDetailService",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        const unsigned short year = CPGetCurrentYear();
        const auto fill = [&](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            for (unsigned short month = 1; month <= 3; ++month) {
                Operation op;
                op.mois = month;
                op.date = CPGetDate(10, month, year);
                // January and March each bring in 900 and February takes out 350, so the account
                // has both receipts and an expense, 1450 net over the three months.
                op.montant = month == 2 ? -350.0 : 900.0;
                op.status = kOpPointee;
                SetPascal(op.libelle, month == 2 ? "Loyer" : "Vente");
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
            }
            group.CheckModule(position, kORVUserTdBKind, true);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();

        ASSERT_TRUE(ChooseMenuPath({"Activité", "Tableau de bord"}));
        auto* tdb = dynamic_cast<ORVMainWindowGroupeTableauDeBordDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(tdb, nullptr);
        // The group keeps a pointer to its dashboard. The same pointer serves at the end to see
        // that the dashboard has gone.
        EXPECT_EQ(group->GetUserTdB(), tdb) << "the display is the group's dashboard";
        QWidget* top = static_cast<QWidget*>(nullptr);
        {
            auto* view = dynamic_cast<QtHostView*>(tdb->GetTableView()->GetCocoaView());
            ASSERT_NE(view, nullptr);
            top = view->Widget()->window();
        }
        ASSERT_TRUE(WaitForEvent([&] { return top->isVisible(); }));
        rows = tdb->GetRows().GetNbOfHeaders();
        months = tdb->GetColumns().GetNbOfDataHeaders();
        headers = tdb->GetColumns().GetNbOfHeaders();
        // Looked up while the dashboard is still the current display, because the test leaves that
        // display further down.
        menuInstalled = MenuBarItem(QString::fromUtf8("Montants")) != nullptr;
        hint = dynamic_cast<ORVMainWindowMessageSubDisplay*>(tdb->GetSubDisplay()) != nullptr;
        strip = TdBPlaceOf(tdb->GetToolbar());
        table = TdBPlaceOf(tdb->GetTableView());
        below = TdBPlaceOf(tdb->GetSubViewContainer());
        split = TdBPlaceOf(tdb->GetSplitView());

        const QImage grab = top->grab().toImage();
        grab.save(QString::fromStdString(TestOutputPath("group_tdb_display.png")));
        // A grab counts device pixels while widget rectangles are logical. On a screen of ratio 2,
        // the 34-pixel strip covers 68 rows of the image, so rectangles are scaled before any
        // pixel is read.
        const double ratio = grab.width() / double(top->width());
        const auto scaled = [&](const QRect& r) {
            return QRect(int(r.x() * ratio), int(r.y() * ratio), int(r.width() * ratio), int(r.height() * ratio));
        };
        tableInk = InkIn(grab, scaled(table));
        // The hint is drawn light on the pane's grey.
        {
            // Clipped to the image so that the loops below never ask for a pixel outside it.
            const QRect area = scaled(below).intersected(grab.rect());
            // One point, 10 pixels in from the corner, stands for the background. A pixel counts
            // as ink when it is more than 12 levels lighter: over a ground of 200, 213 counts and
            // 212 does not.
            const int ground = grab.pixelColor(area.topLeft() + QPoint(10, 10)).lightness();
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (grab.pixelColor(x, y).lightness() > ground + 12)
                        ++hintInk;
        }
        // The header bands as they paint: the rows down, the columns across.
        CPTableView& view = *tdb->GetTableView();
        // Only the texts matter here; the pixels of this image are never read. Its 400 by 60 size
        // matches the rectangles below, which are given as top, left, bottom, right.
        QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
        for (CPTableHeaderKind kind : {kCPTableRowHeaderKind, kCPTableColumnHeaderKind}) {
            CPTableHeaderView* header = view.GetHeaderView(kind);
            ASSERT_NE(header, nullptr);
            const int count = kind == kCPTableRowHeaderKind ? rows : headers;
            // Header items are numbered from 1, so the last index is the count itself.
            for (int index = 1; index <= count; ++index) {
                // A new painter and environment for each item keep one title's bold face from
                // carrying over to the next.
                QPainter painter(&image);
                TdBDrawnTexts env(painter, Rect{0, 0, 60, 400});
                header->DrawHeaderItem(&env, index, Rect{0, 0, 60, 400}, true);
                texts.insert(texts.end(), env.drawn.begin(), env.drawn.end());
            }
        }

        // The window lets the display it left go at its next idle tick.
        window->SelectDisplay(1001, false);
        // The group must still be open here, as its pointer is read on each try; the accounts are
        // closed only afterwards.
        goneAfter = WaitForEvent([&] { return group->GetUserTdB() == nullptr; });
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        // Takes back the services installed at the start, which are set globally and would
        // otherwise outlast this test.
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    // The streamed message is evaluated only when the check fails, that is when there is at least
    // one alert, so front() is never called on an empty list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(rows, 18);
    EXPECT_EQ(months, 12);
    // The twelve months and the "Total" column, which the count of data headers above leaves out.
    EXPECT_EQ(headers, 13);
    EXPECT_TRUE(menuInstalled);
    EXPECT_TRUE(hint);
    // The strip along the top, the table under it down to two thirds of the
    // split, the hint below.
    EXPECT_EQ(strip.height(), 34);
    // QRect::bottom() is the last row inside the rectangle: a strip from 0 with height 34 ends at
    // 33, and the table starts at 34.
    EXPECT_EQ(table.top(), strip.bottom() + 1);
    // With a split 600 high, the table must end between 388 and 412 below the split's top.
    EXPECT_NEAR(table.bottom() - split.top(), split.height() * 2 / 3, 12);
    EXPECT_GE(below.top(), table.bottom());
    EXPECT_GT(tableInk, 200);
    EXPECT_GT(hintInk, 200) << "the hint's three lines";
    // The whole text must match, since several titles begin with "Suivi" and a search by prefix
    // could return the wrong row with the wrong face.
    const auto find = [&](const std::string& text) {
        return std::find_if(texts.begin(), texts.end(), [&](const auto& d) { return d.text == text; });
    };
    // Listed in row order: the position in this array, plus one, is the row number used by the
    // bold list below.
    const char* const titles[] = {"Suivi des recettes",
                                  "Suivi des dépenses",
                                  "Suivi de l'épargne",
                                  "Suivi",
                                  "Suivi cumulé",
                                  "Suivi des clients",
                                  "Suivi des fournisseurs",
                                  "Suivi des associés",
                                  "Suivi des autres tiers",
                                  "Suivi de tous les tiers",
                                  "Encours clients (comptes)",
                                  "Encours fournisseurs (comptes)",
                                  "Différence encours",
                                  "Chiffre d'affaires",
                                  "Total devis",
                                  "Devis concrétisés (%)",
                                  "Encours factures",
                                  "Encours factures échues"};
    const std::vector<int> bold = {4, 5, 10, 13, 14, 18};
    for (int row = 1; row <= 18; ++row) {
        SCOPED_TRACE(titles[row - 1]);
        const auto found = find(titles[row - 1]);
        // Must stop the test when a title is missing, because the next line dereferences the
        // iterator.
        ASSERT_NE(found, texts.end());
        EXPECT_EQ(found->bold, std::find(bold.begin(), bold.end(), row) != bold.end());
    }
    EXPECT_NE(find("Total"), texts.end());
    // The month's title carries the last two digits of the year: in 2031 it reads "Janvier 31".
    EXPECT_NE(find("Janvier " + std::to_string(CPGetCurrentYear() % 100)), texts.end());
    EXPECT_TRUE(goneAfter) << "another display ends the dashboard";
}

}  // namespace
