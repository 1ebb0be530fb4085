// The group's deal analyses, tables by assignment and customers and
// suppliers by month in the running program: the sample group with
// "Courant", whose operation of January names the group's deal "Chantier",
// assignment "Atelier" and customer "Durand". "Groupe > Affaires > Suivi
// des affaires par mois" shows the deals' bar with "Affaires par mois" over the deals by month: the
// strip with its four controls and the adjust button, the table with the
// deal's January, the hint below; the grab is kept for a look. The bar's
// "Par catégories" shows the deals by category; the items of "Groupe >
// Affaires", "Affectations", "Clients" and "Fournisseurs" show the others,
// each with its lists' entries.

#include "app/account/document/ORVCompte.h"
#include "app/business/displays/ORVMainWindowGroupeAffairesDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeAffectationsDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeClientsParMoisDisplays.h"
#include "app/business/parties/ORVUserAffairesFilters.h"
#include "app/business/parties/ORVUserTiersFilters.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/group/analyses/ORVUserAffectationDetailFilters.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserServices.h"
#include "app/mainwindow/ORVMainWindowItems.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "platform/qt/views/QtControlHosts.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The two helpers give a pane's place in its top window and count the pixels lighter than the
// ground. The test gives one operation a deal, an assignment and a customer, then opens the deals
// by month and measures the strip, the table and the hint in a grab of the window. After that it
// goes through eight more displays, the first by a click in the bar and the others from the menu,
// and notes for each a short text with its ID. The texts and measures are checked after Run has
// returned.
QRect AnalysisPlaceOf(CPPane* pane)
{
    auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    QWidget* widget = view ? view->Widget() : nullptr;
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

// Pixels of `area` clearly lighter than the colour at its top-left corner:
// the hint's light letters on the pane's grey.
int LightInkIn(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    // An empty region has no corner to take the ground colour from, so it counts as no ink.
    if (inside.isEmpty())
        return 0;
    // The corner pixel stands for the ground, so the region must start on bare ground. With a
    // ground of 100, a pixel counts from lightness 113.
    const int ground = image.pixelColor(inside.topLeft()).lightness();
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += image.pixelColor(x, y).lightness() > ground + 12;
    return ink;
}

using GroupAnalysisDisplaysProgram = GroupProgramTest;

TEST_F(GroupAnalysisDisplaysProgram, TheDealsCommandShowsTheDealsByMonthUnderTheirBarAndTheOthersTheirLists)
{
    short shown = 0, segment = 0, section = 0;
    double january = 0;
    bool hint = false;
    unsigned int stripItems = 0;
    std::vector<int> controlInk;
    int tableInk = 0, hintInk = 0;
    QRect strip, table, below;
    std::vector<std::string> reached;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVSetGroupeDisplayCommands", "ORVSetDisplayDetailService",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        // The operation is dated in the current year, the one whose January the table is expected
        // to show when it opens.
        const unsigned short year = CPGetCurrentYear();
        const auto fill = [&](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            // Each kind of follow-up is a module of its own, switched on for this account: one
            // each for the deals, the assignments and the customers and suppliers opened below.
            for (ModuleGlobal module : {kORVUserAffairesModule, kORVUserAffectationsModule, kORVUserTiersSuiviModule})
                group.CheckModule(position, module, true);
            // The numbers 30, 31 and 32 are what the operation below uses to name its deal,
            // assignment and customer; change them in both places together. As they differ, a
            // number read against the wrong set would find nothing added here.
            AddNamed(group.GetAffaires(), compte->GetAffaires(), "Chantier", 30, UserAffaire());
            AddNamed(group.GetAffectations(), compte->GetAffectations(), "Atelier", 31, Affectation());
            UserTiers durand;
            // Made a customer, so "Durand" is looked for among the "Clients" by month and not
            // among the "Fournisseurs".
            durand.type = kTiersClient;
            AddNamed(group.GetTiers(), compte->GetTiers(), "Durand", 32, durand);
            Operation op;
            op.date = CPGetDate(12, 1, year);
            op.mois = 1;
            op.montant = -250;
            op.affaire = 30;
            op.affectation = 31;
            op.tiers = 32;
            SetPascal(op.libelle, "Chantier");
            unsigned int index = 0;
            compte->AddOperation(op, &index, false);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Orvalis")))
                top->resize(1400, 900);
        // Lets the resize and the layout that follows it take place before a display is opened and
        // measured.
        DeliverQueuedEvents();

        ASSERT_TRUE(ChooseMenuPath({"Groupe", "Affaires", "Suivi des affaires par mois"}));
        auto* deals = dynamic_cast<ORVMainWindowGroupeAffairesParMoisDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(deals, nullptr);
        shown = deals->GetDisplayID();
        ORVMainWindowSegmentTopView* bar = window->GetSegmentBar();
        ASSERT_NE(bar, nullptr);
        section = bar->GetMainDisplayID();
        // Read before the click below, which changes the selected segment.
        segment = bar->GetSegmentedControl()->GetSelectedSegment();
        hint = dynamic_cast<ORVMainWindowMessageSubDisplay*>(deals->GetSubDisplay()) != nullptr;
        const int row = deals->GetRows().GetHeaderIndex(group->GetAffaires().GetResourceID(PStr("Chantier")));
        // Entries count from 1, so an index above 0 means that the deal has its row. The reads of
        // the table that follow need a valid one.
        ASSERT_GT(row, 0);
        // The figures may arrive after the display does, so the test waits for a value other than
        // 0 before reading it; an early read could give 0 instead of -250.
        ASSERT_TRUE(WaitForEvent([&] { return deals->GetTable().GetNumData(row, 1, 1, nullptr, nullptr, nullptr) != 0; }));
        january = deals->GetTable().GetNumData(row, 1, 1, nullptr, nullptr, nullptr);

        // The regions of the strip's controls, the table and the hint.
        CPViewToolbarView* toolbar = deals->GetToolbar();
        ASSERT_NE(toolbar, nullptr);
        auto* side = dynamic_cast<QtHostView*>(deals->GetTableView()->GetCocoaView());
        ASSERT_NE(side, nullptr);
        QWidget* top = side->Widget()->window();
        const QImage grab = top->grab().toImage();
        grab.save(QString::fromStdString(TestOutputPath("deals_by_month.png")));
        // On a dense screen the grab has more pixels than the window has points: 2800 for a width
        // of 1400 gives 2, and a region at x 10 with width 100 is then read at x 20 with width
        // 200.
        const double ratio = grab.width() / double(top->width());
        const auto scaled = [&](const QRect& r) {
            return QRect(int(r.x() * ratio), int(r.y() * ratio), int(r.width() * ratio), int(r.height() * ratio));
        };
        // Places stay in points for the comparisons with one another; they go through `scaled`
        // just where the picture is read.
        strip = AnalysisPlaceOf(toolbar);
        stripItems = toolbar->GetNbOfItems();
        // Toolbar items count from 1, up to and including the number of items.
        for (unsigned int n = 1; n <= stripItems; ++n) {
            CPViewToolbarViewItem item;
            toolbar->GetItem(n, &item);
            const QRect place = AnalysisPlaceOf(item.control);
            // A control that is not wholly within the strip is noted as -1, which fails the same
            // expectation as a control with no ink.
            controlInk.push_back(strip.contains(place) ? InkIn(grab, scaled(place)) : -1);
        }
        table = AnalysisPlaceOf(deals->GetTableView());
        below = AnalysisPlaceOf(deals->GetSubViewContainer());
        tableInk = InkIn(grab, scaled(table));
        // The hint is light on a darker ground, hence LightInkIn here and InkIn for the table and
        // the controls.
        hintInk = LightInkIn(grab, scaled(below));

        // "Par catégories" chosen in the bar.
        auto* host = dynamic_cast<QtSegmentedControlHost*>(bar->GetSegmentedControl()->GetPlatformSegmentedControl());
        ASSERT_NE(host, nullptr);
        // The click goes to the segment's widget as a user's would. SegmentRect(1) is "Par
        // catégories", while GetSelectedSegment gave 1 for "Affaires par mois" just before: the
        // host counts segments from 0 and the control from 1.
        QTest::mouseClick(host->Widget(), Qt::LeftButton, Qt::NoModifier, host->SegmentRect(1).center());
        DeliverQueuedEvents();
        // The display may change after the click's own events are handled, so the test waits until
        // the new one is current.
        ASSERT_TRUE(WaitForEvent([&] {
            return dynamic_cast<ORVMainWindowGroupeAffairesParCategoriesDisplay*>(window->GetCurrentDisplay()) !=
                   nullptr;
        }));

        // Each of the others by its item of the menu bar, with the entries of
        // its lists.
        const auto crossed = [&](auto* display, const char* rows, const char* columns) {
            // A display of another type reaches this as null from the dynamic_cast and is noted as
            // "none", so one wrong display spoils its own entry and the rest are still tried.
            if (!display)
                return std::string("none");
            // GetSet1 names the rows and GetSet2 the columns. A null `columns` skips the second
            // lookup, as for the tables by category, where no category is checked.
            const bool listed = display->GetRows().GetHeaderIndex(display->GetSet1().GetResourceID(PStr(rows))) > 0 &&
                                (!columns || display->GetColumns().GetHeaderIndex(
                                                 display->GetSet2().GetResourceID(PStr(columns))) > 0);
            return std::to_string(display->GetDisplayID()) + (listed ? " listed" : " without its entries");
        };
        // A table by month has months for columns, so the caller hands over the one set that names
        // its rows.
        const auto byMonth = [&](auto* display, CPResourceSet& set, const char* name) {
            if (!display)
                return std::string("none");
            const bool listed = display->GetRows().GetHeaderIndex(set.GetResourceID(PStr(name))) > 0;
            return std::to_string(display->GetDisplayID()) + (listed ? " listed" : " without its entries");
        };
        // The result of the menu choice is not looked at here: if the item is not found, the
        // former display stays current, its type does not match the next cast and the entry reads
        // "none".
        const auto after = [&](std::initializer_list<const char*> path) {
            ChooseMenuPath(path);
            return window->GetCurrentDisplay();
        };
        // No menu path is needed for this one, since the click in the bar has already brought it
        // up.
        reached.push_back(crossed(dynamic_cast<ORVMainWindowGroupeAffairesParCategoriesDisplay*>(
                                      window->GetCurrentDisplay()),
                                  "Chantier", nullptr));
        reached.push_back(
            crossed(dynamic_cast<ORVMainWindowGroupeAffairesParAffectationsDisplay*>(after({"Groupe", "Affaires", "Suivi des affaires par affectations"})), "Chantier", "Atelier"));
        reached.push_back(
            crossed(dynamic_cast<ORVMainWindowGroupeAffairesParTiersDisplay*>(after({"Groupe", "Affaires", "Suivi des affaires par tiers"})), "Chantier", "Durand"));
        reached.push_back(byMonth(dynamic_cast<ORVMainWindowGroupeAffectationsParMoisDisplay*>(after({"Groupe", "Affectations", "Suivi des affectations par mois"})),
                                  group->GetAffectations(), "Atelier"));
        reached.push_back(crossed(dynamic_cast<ORVMainWindowGroupeAffectationsParCategoriesDisplay*>(after({"Groupe", "Affectations", "Suivi des affectations par catégories"})),
                                  "Atelier", nullptr));
        // The same pair as the deals by assignment with the axes swapped: "Atelier" is now looked
        // for in the rows and "Chantier" in the columns.
        reached.push_back(
            crossed(dynamic_cast<ORVMainWindowGroupeAffectationsParAffairesDisplay*>(after({"Groupe", "Affectations", "Suivi des affectations par affaires"})), "Atelier", "Chantier"));
        reached.push_back(
            crossed(dynamic_cast<ORVMainWindowGroupeAffectationsParTiersDisplay*>(after({"Groupe", "Affectations", "Suivi des affectations par tiers"})), "Atelier", "Durand"));
        reached.push_back(
            byMonth(dynamic_cast<ORVMainWindowGroupeClientsParMoisDisplay*>(after({"Groupe", "Clients", "Suivi des clients par mois"})), group->GetTiers(), "Durand"));
        // The ID alone is noted, without a lookup of entries, since the sample's one third party
        // is a customer.
        auto* fournisseurs = dynamic_cast<ORVMainWindowGroupeFournisseursParMoisDisplay*>(after({"Groupe", "Fournisseurs", "Suivi des fournisseurs par mois"}));
        reached.push_back(fournisseurs ? std::to_string(fournisseurs->GetDisplayID()) : "none");

        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        // The services set up by InstallRows are withdrawn last, after the accounts have been
        // closed.
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(shown, 3062);
    // The bar carries the ID of the section, 3060, while the display shown within it has its own,
    // 3062.
    EXPECT_EQ(section, 3060);
    EXPECT_EQ(segment, 1) << "\"Affaires par mois\"";
    EXPECT_TRUE(hint);
    EXPECT_DOUBLE_EQ(january, -250);
    // The lines, the period, its text, the currency and the adjust button,
    // each drawn within the strip.
    EXPECT_EQ(stripItems, 5u);
    for (std::size_t n = 0; n < controlInk.size(); ++n)
        EXPECT_GT(controlInk[n], 0) << "control " << n + 1;
    // QRect's bottom is its last row, top + height - 1: a strip at 0 with height 34 has bottom 33,
    // and a table that starts right under it at 34 passes.
    EXPECT_GE(table.top(), strip.bottom());
    EXPECT_GE(below.top(), table.bottom());
    EXPECT_GT(tableInk, 200);
    EXPECT_GT(hintInk, 500) << "the hint's lines";
    // The nine texts are compared in the order of the visits above, so a display added to the tour
    // needs its text at the same position here.
    EXPECT_EQ(reached, (std::vector<std::string>{"3063 listed", "3064 listed", "3065 listed", "3072 listed",
                                                 "3073 listed", "3074 listed", "3075 listed", "3032 listed", "3042"}));
}

}  // namespace
