// The twelve segment bars of the business sections, each built on its own
// in a main window on recording hosts: the section id, the segment shown
// first, the segments' labels and displays in order, and the tabs kept
// centred in the strip.

#include "app/business/displays/ORVBusinessSegmentBars.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bar = std::unique_ptr<ORVMainWindowSegmentTopView>;
using MakeBar = std::function<Bar(ORVMainWindow&, short displayID, CPPaneContainer*, CPPane*, long width)>;

// Wraps the construction of one bar class in a function of a common type, so that a single table
// can hold twelve unrelated constructors. Only the window, the id, the parents and the width vary;
// the other arguments are the same for all the bars.
template <class B>
MakeBar Maker()
{
    return [](ORVMainWindow& window, short displayID, CPPaneContainer* paneWindow, CPPane* parent, long width) {
        return std::make_unique<B>(window, displayID, paneWindow, parent, 5, 0, 0, width, -1, 48);
    };
}

// In each row shownFirst is the id of the first segment listed, and the section's own id is never
// among the segments. The segments follow the order on screen, which need not be that of the ids:
// the deals end with 3061.
struct BarCase {
    const char* name;
    MakeBar make;
    short section;
    short shownFirst;
    std::vector<std::pair<std::string, short>> segments;
};

const std::vector<BarCase>& Bars()
{
    // Built once, on the first call, then shared. The tests below pick the customers as row 2 and
    // the receipts as row 7, so a row inserted before those would shift them.
    static const std::vector<BarCase> bars = {
        {"invoices",
         Maker<ORVMainWindowFacturesSegmentTopView>(),
         3011,
         3012,
         {{"Devis / BL / Factures", 3012}, {"Articles", 3013}}},
        {"sales",
         Maker<ORVMainWindowVentesSegmentTopView>(),
         3020,
         3021,
         {{"Ventes par articles", 3021}, {"Par clients", 3022}}},
        {"customers",
         Maker<ORVMainWindowClientsSegmentTopView>(),
         3030,
         3031,
         {{"Clients", 3031}, {"Suivi par mois", 3032}, {"Encours", 3033}, {"Extrait de compte", 3034}}},
        {"suppliers",
         Maker<ORVMainWindowFournisseursSegmentTopView>(),
         3040,
         3041,
         {{"Fournisseurs", 3041}, {"Suivi par mois", 3042}, {"Encours", 3043}, {"Extrait de compte", 3044}}},
        {"other parties",
         Maker<ORVMainWindowAutresTiersSegmentTopView>(),
         3057,
         3058,
         {{"Autres tiers", 3058}, {"Suivi par mois", 3059}}},
        {"deals",
         Maker<ORVMainWindowAffairesSegmentTopView>(),
         3060,
         3062,
         {{"Affaires par mois", 3062}, {"Par catégories", 3063}, {"Par affectations", 3064}, {"Affaires", 3061}}},
        {"assignments",
         Maker<ORVMainWindowAffectationsSegmentTopView>(),
         3070,
         3072,
         {{"Affectations par mois", 3072}, {"Par catégories", 3073}, {"Par affaires", 3074}, {"Affectations", 3071}}},
        {"receipts",
         Maker<ORVMainWindowRecettesSegmentTopView>(),
         3080,
         3082,
         {{"Recettes par mois", 3082}, {"Par clients", 3085}, {"Encours", 3086}, {"Catégories de recettes", 3081}}},
        {"expenses",
         Maker<ORVMainWindowDepensesSegmentTopView>(),
         3090,
         3092,
         {{"Dépenses par mois", 3092},
          {"Par fournisseurs", 3095},
          {"Encours", 3096},
          {"Catégories de dépenses", 3091}}},
        {"result",
         Maker<ORVMainWindowResultatSegmentTopView>(),
         3100,
         3102,
         {{"Résultat par mois", 3102}, {"Catégories", 3101}}},
        {"budget",
         Maker<ORVMainWindowBudgetSegmentTopView>(),
         3110,
         3111,
         {{"Budget", 3111}, {"Catégories", 3112}, {"Postes budgétaires", 3113}}},
        // Built for its section it shows "Totaux par catégories", 3132.
        {"closing",
         Maker<ORVMainWindowClotureSegmentTopView>(),
         3130,
         3132,
         {{"Totaux par catégories", 3132}, {"Totaux par tiers", 3133}}},
    };
    return bars;
}

class BusinessSegmentBars : public GroupeWindowFixture {
protected:
    void SetUp() override
    {
        GroupeWindowFixture::SetUp();
        // The window has to be open before any bar is made, because Make takes its pane container
        // and its right container as parents.
        OpenWindow();
    }
    // The caller owns the bar, which is not installed as the window's own. Only the test on
    // centring passes a width; the others keep -1.
    Bar Make(const BarCase& bar, short displayID, long width = -1)
    {
        return bar.make(*window, displayID, window->GetWindow(), window->GetRightContainer(), width);
    }
    static CPRecordingSegmentedControlHost& Tabs(ORVMainWindowSegmentTopView& bar)
    {
        return *CPRecordingSegmentedControlHostOf(*bar.GetSegmentedControl());
    }
    // The label the tabs show for a title: Mac Roman, one space before and
    // two after.
    static std::string Label(const std::string& title)
    {
        // Room for the length byte and up to 255 characters, the most a Pascal string can hold.
        unsigned char text[256];
        // "Clients" becomes " Clients  ", ten bytes. An accented letter takes one byte in Mac
        // Roman, so the UTF-8 title can't be compared directly.
        return CPPascalBytes(CPUtf8ToPString(" " + title + "  ", text));
    }
};

TEST_F(BusinessSegmentBars, EachBarShowsItsSegmentsInOrderAndSelectsTheOneItWasBuiltFor)
{
    ASSERT_EQ(Bars().size(), 12u);
    for (const BarCase& bar : Bars()) {
        SCOPED_TRACE(bar.name);
        // Built for the section's id, the bar reports the first segment's id as its display and
        // keeps the section's id as its main one: 3011 gives 3012 and 3011.
        const Bar forSection = Make(bar, bar.section);
        EXPECT_EQ(forSection->GetMainDisplayID(), bar.section);
        EXPECT_EQ(forSection->GetDisplayID(), bar.shownFirst);
        std::vector<std::string> labels;
        for (const auto& segment : Tabs(*forSection).Segments())
            labels.push_back(segment.label);
        std::vector<std::string> expected;
        // Becomes the position, counted from 1, of the segment to show first. It would stay at 0,
        // no selection, if the row named an id absent from its segments.
        short shownFirst = 0;
        for (std::size_t n = 0; n < bar.segments.size(); ++n) {
            expected.push_back(Label(bar.segments[n].first));
            if (bar.segments[n].second == bar.shownFirst)
                shownFirst = static_cast<short>(n + 1);
        }
        EXPECT_EQ(labels, expected);
        EXPECT_EQ(forSection->GetSegmentedControl()->GetSelectedSegment(), shownFirst);

        // A click on each segment asks the window for that segment's display.
        for (std::size_t n = 0; n < bar.segments.size(); ++n) {
            // Cleared before each click, so that the comparison sees exactly one request and not
            // those of the earlier tabs.
            window->selections.clear();
            // Clicks count from 0, whereas the selected segment counts from 1.
            Tabs(*forSection).Click(static_cast<int>(n));
            EXPECT_EQ(window->selections, (std::vector<std::pair<short, bool>>{{bar.segments[n].second, false}}))
                << "segment " << n + 1;
        }

        for (std::size_t n = 0; n < bar.segments.size(); ++n) {
            // A new bar for each segment checks the selection made on construction, apart from any
            // click. Built for 3061, the deals bar must start on segment 4.
            const Bar forSegment = Make(bar, bar.segments[n].second);
            EXPECT_EQ(forSegment->GetMainDisplayID(), bar.section);
            EXPECT_EQ(forSegment->GetDisplayID(), bar.segments[n].second);
            EXPECT_EQ(forSegment->GetSegmentedControl()->GetSelectedSegment(), static_cast<short>(n + 1));
        }
    }
    const Bar customers = Make(Bars()[2], 3030);
    // The label is written out in full here, as a check that does not go through Label, which the
    // comparisons above share.
    EXPECT_EQ(Tabs(*customers).Segments()[2].label, " Encours  ");
}

TEST_F(BusinessSegmentBars, TheTabsStayCentredInTheStripAndAnIdOfNoSegmentKeepsTheSelection)
{
    // The strip is given a known width of 600, so that the positions can be computed.
    const Bar bar = Make(Bars()[7], 3080, 600);
    ORVMainWindowTopOfViewSegmentedControl& tabs = *bar->GetSegmentedControl();
    EXPECT_EQ(tabs.GetSelectedSegment(), 1);
    EXPECT_EQ(FrameOf(&tabs).x, (600 - tabs.GetWidth()) / 2) << "centred when built";

    tabs.ResizeTo(301, 25, false);
    // The resize alone is not what is checked: selecting a display places the tabs again as well
    // as choosing the segment.
    bar->SelectDisplay(3085);
    EXPECT_EQ(tabs.GetSelectedSegment(), 2);
    // (600 - 301) / 2 is 149.5, and the integer division drops the half.
    EXPECT_EQ(FrameOf(&tabs).x, 149);
    EXPECT_EQ(FrameOf(&tabs).y, 0);

    // Wider than the strip: still centred, from a negative left.
    tabs.ResizeTo(700, 25, false);
    bar->SelectDisplay(3083);
    EXPECT_EQ(tabs.GetSelectedSegment(), 2) << "3083 has no segment";
    // (600 - 700) / 2 gives -50. The tabs are placed again even though 3083 left the selection
    // alone.
    EXPECT_EQ(FrameOf(&tabs).x, -50);
    // On construction the section's id chose segment 1, as checked at the top of this test. On an
    // existing bar it chooses nothing, so 2 remains.
    bar->SelectDisplay(3080);
    EXPECT_EQ(tabs.GetSelectedSegment(), 2) << "nor has the section's own id";
}

}  // namespace
