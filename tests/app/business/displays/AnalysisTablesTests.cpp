// The group's tables by assignment, its customers and suppliers by month and
// its deal analyses as displays of a main window of recording hosts, over a
// group in memory with assignments, categories, deals and third parties and
// an open member account: the list each list command shows in their place
// (or the settings pane the deal cross tables open), their menus, the
// layout records each family shares, the split, the bars they stand under
// and what a customer's cell shows below.

#include "app/business/displays/ORVBusinessDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeAffairesDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeAffectationsDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeClientsParMoisDisplays.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVUserRecords.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPSplitView.h"
#include "system/Calendar.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/details/DetailTestSupport.h"
#include "tests/app/group/document/ORVRecordingUserReports.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "app/group/document/ORVUserPreferencesOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The same two ids serve in the group and in the member account AddMember makes, so an operation's
// tiers field names the same third party in both.
constexpr short kAnalysisCustomer = 1;  // customer
constexpr short kAnalysisSupplier = 2;  // supplier

// The tests drive the window and then read what it did: Show and Leave change the display, After
// runs a command through to the idle time, Items and Count read the recording menu bar, and Below
// names the pane under the table. Records must be in the group before SetUp opens the window; an
// account from AddMember joins later, but before the table that counts it is shown.
class AnalysisTables : public GroupeWindowFixture {
protected:
    // The zone, the locale and the clock are fixed before the base set-up, so whatever it or the
    // displays date from the current day falls on 15 June 2024, and the operations of March and
    // April 2024 lie in the current year.
    void SetUp() override
    {
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetClockForTesting(LocalInstant(2024, 6, 15, 10, 0, 0));
        GroupeWindowFixture::SetUp();
        UserTiers client;
        client.type = kTiersClient;
        group->GetTiers().AddResource(kAnalysisCustomer, PStr("Durand"), &client, sizeof client, nullptr);
        UserTiers fournisseur;
        fournisseur.type = kTiersFournisseur;
        group->GetTiers().AddResource(kAnalysisSupplier, PStr("Lenoir"), &fournisseur, sizeof fournisseur, nullptr);
        Affectation chantier;
        group->GetAffectations().AddResource(1, PStr("Chantier"), &chantier, sizeof chantier, nullptr);
        Categorie loyer;
        group->GetCategories().AddResource(1, PStr("Loyer"), &loyer, sizeof loyer, nullptr);
        UserAffaire salon;
        group->GetAffaires().AddResource(1, PStr("Salon"), &salon, sizeof salon, nullptr);
        // The call returns the service it replaces, kept so that TearDown can put it back.
        previousDetails = ORVSetDisplayDetailService(&details);
        ORVInstallApplicationStringTable();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        // The range takes in 1001, the display Leave goes to. The tables under test have ids from
        // 3032 up, outside it, and are left to the registrations that follow.
        RecordDisplays(1, 1003);
        ORVRegisterGroupeItem(registry);
        ORVRegisterBusinessSegmentBars(registry);
        ORVRegisterBusinessDisplays(registry);
        OpenWindow();
        ShowGroup();
    }
    // The base goes first, so that whatever it closes still finds the detail service and the fixed
    // clock. The service is a global pointer to a member of this fixture: left in place, it would
    // dangle once the fixture is gone.
    void TearDown() override
    {
        GroupeWindowFixture::TearDown();
        ORVSetDisplayDetailService(previousDetails);
        SetClockForTesting(std::nullopt);
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
    }
    // Null when nothing is shown or when the display is of another class than D, so one ASSERT_NE
    // on the result checks both that the id is registered and what it makes.
    template <class D = ORVMainWindowDisplay>
    D* Show(short displayID)
    {
        window->SelectDisplay(displayID, false);
        return dynamic_cast<D*>(window->GetCurrentDisplay());
    }
    // Going to a display outside the tables makes the one shown save its layout and take its menus
    // down; the tests read stored records and the plain menu 2 after this call.
    void Leave() { window->SelectDisplay(1001, false); }
    // The display the window goes to at its next idle time, none before.
    short After(ORVMainWindowDisplay& display, unsigned long command)
    {
        // Emptied first, so that what is read at the end comes from this command and not from the
        // Show before it. The command must just queue the change, which RunNextDocumentAndDisplay
        // then carries out; 0 means that no display followed.
        window->selections.clear();
        EXPECT_TRUE(display.DoCommand(command)) << command;
        EXPECT_TRUE(window->selections.empty()) << command << " waits for the idle time";
        window->RunNextDocumentAndDisplay();
        return window->selections.empty() ? 0 : window->selections.front().first;
    }
    std::vector<std::string> Items(long menu) { return ItemsOf(menus.bar, menu); }
    // Each item's state asked, as validating the menu does.
    static void Validate(ORVMainWindowDisplay& display, std::initializer_list<unsigned long> commands)
    {
        // The answers are dropped: the states are asked for what asking does to the items, as the
        // titles of menu 6600 are read right after.
        bool enabled = false, marked = false;
        for (unsigned long command : commands)
            display.GetCommandState(command, &enabled, &marked);
    }
    // Counts occurrences rather than presence, so a menu put up twice gives 2 and fails a test
    // that expects 1.
    long Count(long menu)
    {
        const std::vector<long> ids = MenuIDs(menus.bar);
        return std::count(ids.begin(), ids.end(), menu);
    }
    // With no pane below, the casts of a null pointer all give null and the last line answers
    // "nothing"; "other" is a pane of a class not named here.
    static std::string Below(ORVMainWindowDisplay& display)
    {
        ORVMainWindowDisplay* sub = display.GetSubDisplay();
        if (dynamic_cast<ORVMainWindowMessageSubDisplay*>(sub))
            return "hint";
        if (dynamic_cast<ORVMainWindowDetailSubDisplay*>(sub))
            return "detail";
        if (dynamic_cast<ORVMainWindowGraphSubDisplay*>(sub))
            return "chart";
        return sub ? "other" : "nothing";
    }
    // An open member account taking part in the third parties' tracking.
    MemoryCompte& AddMember(const std::string& fileName)
    {
        Write(root / fileName, "account");
        auto made = std::make_unique<MemoryCompte>(fileName, CPFileSpec(root / fileName));
        UserTiers tiers;
        made->GetTiers().AddResource(kAnalysisCustomer, PStr("Durand"), &tiers, sizeof tiers, nullptr);
        made->GetTiers().AddResource(kAnalysisSupplier, PStr("Lenoir"), &tiers, sizeof tiers, nullptr);
        // AddCompte answers an id while CheckModule takes a position in the group's list, hence
        // the lookup between them. The tracking module is switched on before ICompte opens the
        // account.
        const short id = group->AddCompte(made->file, 0);
        short position = 0;
        EXPECT_TRUE(group->GetCompteIndex(id, &position));
        group->CheckModule(position, kORVUserTiersSuiviModule, true);
        MemoryCompte& compte = *made;
        // The reference is taken before release(), since the unique_ptr holds null afterwards; the
        // account then lives on as an open one, outside this function's ownership.
        made.release()->ICompte(false, true, false, false);
        return compte;
    }

    MenuBarScope menus;
    ORVDetailsDisplayService details;
    // What SetUp found installed, which may be null; TearDown hands it back as it was.
    ORVDisplayDetailService* previousDetails = nullptr;
    ORVRecordingUserPrefsDialog settings;
    // Declared after settings because members are built in order and destroyed in reverse: the
    // scope starts on a dialog that exists and ends before it goes.
    ORVRecordingUserPrefsDialog::Scope settingsScope{settings};
};

// The month table has one list command, 4110, for its rows. The cross tables have two: 4610 goes
// to 3071 for the rows in all three, and 4612 goes to a list that depends on the columns, 1903 for
// the categories for instance.
TEST_F(AnalysisTables, TheAssignmentTablesShowTheListsBehindTheirRowsAndColumnsInTheirPlace)
{
    // 3070 is the section's own id: the same table by month.
    auto* section = Show<ORVMainWindowGroupeAffectationsParMoisDisplay>(3070);
    ASSERT_NE(section, nullptr);
    auto* parMois = Show<ORVMainWindowGroupeAffectationsParMoisDisplay>(3072);
    ASSERT_NE(parMois, nullptr);
    ASSERT_NE(window->GetSegmentBar(), nullptr);
    const std::vector<std::string> suivi = Items(6500);
    // An ASSERT rather than an EXPECT, because the lines below index into the vector and a shorter
    // menu would be read past its end.
    ASSERT_EQ(suivi.size(), 23u);
    EXPECT_EQ(suivi[9], "Affectations…");
    EXPECT_EQ(suivi[13], "HT");
    EXPECT_EQ(suivi[14], "TTC");
    // Indexes count from 0. Menu 2 has seven items once the table is left, as the end of the test
    // checks, so index 8 is an item the display added.
    EXPECT_EQ(Items(2)[8], "Editer…");
    EXPECT_EQ(menus.menus.Commands(menus.menus.GetMenuRef(2))[8], 4100u);
    EXPECT_EQ(After(*parMois, 4110), 3071);

    const struct {
        short display;
        const char* columns;
        short columnsList;
    } cases[] = {{3073, "Catégories", 1903}, {3074, "Affaires", 3061}, {3075, "Tiers", 3051}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        ORVMainWindowDisplay* display = Show(c.display);
        ASSERT_NE(display, nullptr);
        Validate(*display, {4610, 4611, 4612, 4613});
        const std::vector<std::string> items = Items(6600);
        ASSERT_EQ(items.size(), 22u);
        EXPECT_EQ(items[9], "Affectations");
        EXPECT_EQ(items[12], c.columns);
        EXPECT_EQ(menus.menus.Commands(menus.menus.GetMenuRef(2))[8], 4600u);
        EXPECT_EQ(After(*display, 4610), 3071);
        // The command before has moved the window to 3071, so the old pointer no longer stands for
        // the current display; the table is shown again before its second command.
        display = Show(c.display);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(After(*display, 4612), c.columnsList);
    }
    // The same two commands open a settings pane in the deal cross tables, so this tells the two
    // families apart.
    EXPECT_TRUE(settings.opened.empty()) << "no settings dialog";

    // Leaving gives menu 2 its plain items back, without "Suivi" nor "Groupe".
    Leave();
    EXPECT_EQ(menus.menus.Commands(menus.menus.GetMenuRef(2)).size(), 7u);
    // Counts cannot be negative, so a sum of 0 means that none of the three menus is left.
    EXPECT_EQ(Count(6500) + Count(6600) + Count(1000), 0);
}

// A table by category whose columns' list is the payment modes'.
class ModesInsteadDisplay : public ORVMainWindowGroupeAffectationsParCategoriesDisplay {
public:
    using ORVMainWindowGroupeAffectationsParCategoriesDisplay::ORVMainWindowGroupeAffectationsParCategoriesDisplay;
    // Replaces the operation and leaves the command's handling to the base class. It takes effect
    // if DoCommand reaches the list through this virtual call; a base that went to 1903 directly
    // would pass it by.
    void DoCmdCategories() override { ShowNext(1907); }
};

TEST_F(AnalysisTables, TheColumnsCommandGoesThroughTheOperationADerivedTableRedirects)
{
    // Registered after SetUp's own registrations and for the single id 3073. The stock table
    // answers 4612 with 1903, so getting 1907 shows both that this maker was used and that the
    // override ran.
    registry.RegisterDisplays(3073, 3073, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        return new ModesInsteadDisplay(&args.window, args.documentID, args.displayID, args.container,
                                       *ORVUserPreferencesOf(args.group));
    });
    ORVMainWindowDisplay* display = Show(3073);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(After(*display, 4612), 1907);
}

// A layout is written when a display is left and read when one is shown, so each step goes through
// Leave() before the next display is looked at.
TEST_F(AnalysisTables, EachFamilyKeepsOneLayoutRecord)
{
    // The assignments: a divider moved by category is found by deal.
    ORVMainWindowDisplay* display = Show(3073);
    ASSERT_NE(display, nullptr);
    Rect frame{};
    display->GetSplitView()->GetFrame(&frame);
    const short moved = static_cast<short>((frame.bottom - frame.top) / 3);
    // Without a real move, the comparisons below would hold on the default position alone and
    // prove no sharing.
    ASSERT_NE(moved, display->GetSplitView()->GetPosition(1));
    display->GetSplitView()->SetPosition(1, moved);
    Leave();
    for (short id : {short(3074), short(3072)}) {
        display = Show(id);
        ASSERT_NE(display, nullptr) << id;
        EXPECT_EQ(display->GetSplitView()->GetPosition(1), moved) << id;
        Leave();
    }
    ORVModuleDisplayPrefs stored;
    // Read straight from the group's records: the divider moved under 3073 is stored under the one
    // id that 3074 and 3072 use as well.
    ASSERT_TRUE(group->GetModuleDisplayPrefs().ReadResource(kORVUserAffectationsPrintFormat, &stored, sizeof stored));
    EXPECT_EQ(std::int32_t(stored.dividerPos), moved);

    // The customers collapsed, the suppliers open collapsed; the deals, the
    // month tables and the assignments keep theirs.
    display = Show(3032);
    ASSERT_NE(display, nullptr);
    display->GetSplitView()->CollapseSubView(2, false);
    Leave();
    // 3042 and 3059 must follow what 3032 stored, while 3062, 3082 and 3073 must still be open.
    // For 3073 the earlier steps moved the divider without collapsing the pane, so false is right
    // there too.
    for (auto [id, collapsed] : {std::pair{short(3042), true}, std::pair{short(3059), true},
                                 std::pair{short(3062), false}, std::pair{short(3082), false},
                                 std::pair{short(3073), false}}) {
        display = Show(id);
        ASSERT_NE(display, nullptr) << id;
        EXPECT_EQ(display->GetSplitView()->IsSubViewCollapsed(2), collapsed) << id;
        Leave();
    }

    // The deals: collapsed by month, collapsed across the other lists.
    display = Show(3062);
    ASSERT_NE(display, nullptr);
    display->GetSplitView()->CollapseSubView(2, false);
    Leave();
    // None of these three is collapsed by hand: they can get it from the record 3062 wrote on
    // leaving, and from nothing else in this test.
    for (short id : {short(3063), short(3064), short(3065)}) {
        display = Show(id);
        ASSERT_NE(display, nullptr) << id;
        EXPECT_TRUE(display->GetSplitView()->IsSubViewCollapsed(2)) << id;
        Leave();
    }
}

TEST_F(AnalysisTables, TheCustomersAndSuppliersTiersItemShowsTheirListAndACellItsOperations)
{
    MemoryCompte& courant = AddMember("Courant.cpt");
    // Two operations belong to the customer in March, 700 and -20. The 55 of April and the
    // supplier's -9 of March are there to be left out, one by its month and the other by its third
    // party.
    for (const auto& [amount, tiers, month] : {std::tuple{700.0, kAnalysisCustomer, 3}, std::tuple{-20.0, kAnalysisCustomer, 3},
                                               std::tuple{55.0, kAnalysisCustomer, 4}, std::tuple{-9.0, kAnalysisSupplier, 3}}) {
        Operation op = MakeOp(amount, 0, kOpEngagee, 10);
        // The date and the month field are set from the same number, so the operation falls in one
        // column whichever of the two the table counts by.
        op.date = CPGetDate(10, static_cast<unsigned short>(month), 2024);
        op.mois = static_cast<unsigned short>(month);
        op.tiers = tiers;
        AddOp(courant, op);
    }

    auto* clients = Show<ORVMainWindowGroupeClientsParMoisDisplay>(3032);
    ASSERT_NE(clients, nullptr);
    EXPECT_EQ(Items(5700).size(), 23u);
    EXPECT_EQ(Items(5700)[9], "Tiers…");
    EXPECT_EQ(Items(2).back(), "Regrouper…");
    EXPECT_EQ(Below(*clients), "hint");

    // Durand's cell of March: its two operations of March below, with the
    // "Détail" menu; its row header: its chart.
    CPCell cell;
    // Asserted because the cell is used twice: its column and row for the operations, then its row
    // alone for the chart.
    ASSERT_TRUE(clients->GetTable().DataToCell(3, 2024, kAnalysisCustomer, &cell));
    clients->GetTableView()->GetSelection()->SelectCell(cell.fColumn, cell.fRow, 0);
    auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(clients->GetSubDisplay());
    ASSERT_NE(detail, nullptr);
    std::vector<long> cents;
    // The detail's items are numbered from 1 up to and including the count.
    for (unsigned int n = 1; n <= detail->GetNbOfItems(); ++n) {
        DetailItem line;
        detail->GetDetailItem(n, &line);
        double amount = 0;
        bool positive = false, vat = false;
        detail->GetDetailItemInfos(line, &amount, &positive, &vat);
        // Whole cents compare exactly where doubles might not, and the absolute value leaves the
        // sign aside: -20 gives 2000 and 700 gives 70000. They are sorted next, so the order of
        // the lines is not part of the test.
        cents.push_back(std::lround(std::fabs(amount) * 100));
    }
    std::sort(cents.begin(), cents.end());
    EXPECT_EQ(cents, (std::vector<long>{2000, 70000}));
    EXPECT_EQ(Count(9000), 1);
    clients->GetTableView()->GetSelection()->SelectRow(cell.fRow, 0);
    EXPECT_EQ(Below(*clients), "chart");
    EXPECT_EQ(Count(133), 1);
    // The menu of the detail must go with it when the chart takes its place, not stay beside the
    // chart's.
    EXPECT_EQ(Count(9000), 0);

    EXPECT_EQ(After(*clients, 4110), 3031);
    auto* fournisseurs = Show<ORVMainWindowGroupeFournisseursParMoisDisplay>(3042);
    ASSERT_NE(fournisseurs, nullptr);
    // The group has two third parties, one of each type, so a count of 1 shows that the table
    // keeps to the suppliers.
    EXPECT_EQ(static_cast<ORVUserSubTiersResourceSet&>(*fournisseurs).GetResourcesCount(), 1) << "Lenoir alone";
    EXPECT_EQ(After(*fournisseurs, 4110), 3041);
    EXPECT_TRUE(settings.opened.empty()) << "no settings dialog";
}

TEST_F(AnalysisTables, TheDealsTableShowsTheirListAndTheCrossTablesOpenTheirListsSettings)
{
    // The bar made for the section's id selects "Affaires par mois".
    auto* section = Show<ORVMainWindowGroupeAffairesParMoisDisplay>(3060);
    ASSERT_NE(section, nullptr);
    ORVMainWindowSegmentTopView* bar = window->GetSegmentBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetSegmentedControl()->GetSelectedSegment(), 1);
    auto* parMois = Show<ORVMainWindowGroupeAffairesParMoisDisplay>(3062);
    ASSERT_NE(parMois, nullptr);
    const std::vector<std::string> suivi = Items(5800);
    ASSERT_EQ(suivi.size(), 23u);
    EXPECT_EQ(suivi[9], "Affaires…");
    EXPECT_EQ(menus.menus.Commands(menus.menus.GetMenuRef(2))[8], 4100u);
    EXPECT_EQ(After(*parMois, 4110), 3061);
    EXPECT_TRUE(settings.opened.empty());

    const struct {
        short display;
        short columnsPane;
    } cases[] = {{3063, 6}, {3064, 7}, {3065, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        ORVMainWindowDisplay* display = Show(c.display);
        ASSERT_NE(display, nullptr);
        Validate(*display, {4610, 4611, 4612, 4613});
        EXPECT_EQ(Items(6600)[9], "Affaires");
        // Both pairs must deduce the same type for the braces to form a list, hence the ul suffix
        // and the short cast. The rows' pane is 17 for the three tables, while the columns' pane
        // changes with the table.
        for (auto [command, pane] : {std::pair{4610ul, short(17)}, std::pair{4612ul, c.columnsPane}}) {
            settings.opened.clear();
            window->selections.clear();
            EXPECT_TRUE(display->DoCommand(command));
            ASSERT_EQ(settings.opened.size(), 1u) << command;
            EXPECT_EQ(settings.opened[0].paneShown, pane) << command;
            // The idle time is run to show that no change of display was queued. As the table
            // stays, both commands can go to the same pointer, unlike in the assignment tables.
            window->RunNextDocumentAndDisplay();
            EXPECT_TRUE(window->selections.empty()) << "the table stays";
        }
    }

    // By third party under the deals' bar, whose segment stays.
    Show(3064);
    bar = window->GetSegmentBar();
    ASSERT_NE(bar, nullptr);
    const short selected = bar->GetSegmentedControl()->GetSelectedSegment();
    EXPECT_NE(Show<ORVMainWindowGroupeAffairesParTiersDisplay>(3065), nullptr);
    // Compares addresses: the bar must be the very object that stood over 3064, not a new one
    // looking the same.
    EXPECT_EQ(window->GetSegmentBar(), bar);
    EXPECT_EQ(bar->GetSegmentedControl()->GetSelectedSegment(), selected);

    Leave();
    EXPECT_EQ(menus.menus.Commands(menus.menus.GetMenuRef(2)).size(), 7u);
    EXPECT_EQ(Count(5800) + Count(6600) + Count(1000), 0);
}

TEST_F(AnalysisTables, AModeChosenFromTheMenuShowsOnTheLinesControl)
{
    // A generic lambda, as it is handed displays of five different classes. A failed Show gives
    // -1, which fails the comparison with 3 instead of dereferencing null.
    const auto modeShown = [&](auto* display) {
        if (!display)
            return -1;
        display->DoCommand(9102);
        // Read before Leave, since the control belongs to the display being left.
        const int segment = display->GetLinesControl()->GetSelectedSegment();
        Leave();
        return segment;
    };
    EXPECT_EQ(modeShown(Show<ORVMainWindowGroupeAffectationsParMoisDisplay>(3072)), 3);
    EXPECT_EQ(modeShown(Show<ORVMainWindowGroupeAffectationsParCategoriesDisplay>(3073)), 3);
    EXPECT_EQ(modeShown(Show<ORVMainWindowGroupeClientsParMoisDisplay>(3032)), 3);
    EXPECT_EQ(modeShown(Show<ORVMainWindowGroupeAffairesParMoisDisplay>(3062)), 3);
    EXPECT_EQ(modeShown(Show<ORVMainWindowGroupeAffairesParTiersDisplay>(3065)), 3);
}

TEST_F(AnalysisTables, TheDealsTableGivesTwoThirdsOfAFourHundredPixelSplitToItsTable)
{
    auto* shown = Show<ORVMainWindowGroupeAffairesParMoisDisplay>(3062);
    ASSERT_NE(shown, nullptr);
    Leave();
    // A container of known height makes the position exact: two thirds of 400 is 266.67, cut down
    // to 266.
    CPContainerView pane(window->GetWindow(), window->GetContainerView(), 9, 0, 0, 600, 400, 0);
    {
        // The inner block ends the display before the pane it was built in is detached and
        // destroyed.
        ORVMainWindowGroupeAffairesParMoisDisplay display(window, 1, 3062, &pane, *group);
        Rect frame{};
        display.GetSplitView()->GetFrame(&frame);
        ASSERT_EQ(frame.bottom - frame.top, 400);
        EXPECT_EQ(display.GetSplitView()->GetPosition(1), 266);
        EXPECT_EQ(Below(display), "hint");
    }
    // The pane is a local variable, so it is taken out of the window's container before it goes
    // out of scope.
    pane.DetachFromParent();
}

}  // namespace
