// The articles display and the sales by article and by customer as displays
// of a main window of recording hosts, over a group in memory with two
// articles, a customer and sales totals made by hand (15 June 2024): the
// panes and strips, the menus each puts up and takes down, the detail
// command switched off, the mode controls following the model, the saved
// states and layout records, and the invoices request that opening a sales
// cell or asking the list leaves for the invoices display.

#include "app/business/displays/ORVBusinessDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeArticlesDisplay.h"
#include "app/business/displays/ORVMainWindowGroupeFacturesDisplay.h"
#include "app/business/displays/ORVMainWindowGroupeVentesDisplays.h"
#include "app/displays/ORVTableView.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPViewToolbarView.h"
#include "system/Calendar.h"
#include "tests/app/business/invoicing/HandMadeVentes.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A group in memory whose sales totals are filled in by the test instead of being computed from
// invoices.
class SalesGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    ORVUserTotaux* GetTotaux() const override { return &sales; }
    // Mutable because GetTotaux is const and yet hands out a pointer through which the totals can
    // be changed.
    mutable HandMadeVentes sales;
};

// The real descriptions, but for an edit description of the test's own.
class EditItemsProvider : public CPMenuDescriptionProvider {
public:
    // The pointer returned for 9201 leads into the optional itself, so own must be set before a
    // display asks for its menus and left alone while they are in use.
    const CPMenuDescription* GetMenuDescription(int menuId) override
    {
        if (menuId == 9201 && own)
            return &*own;
        return ORVMenuDescriptionProvider().GetMenuDescription(menuId);
    }
    std::optional<CPMenuDescription> own;
};

// Holds what GetFacturesDetail gives back. The zeros it starts with are also what a request
// carries for what it leaves open: a request for article 7 has client 0.
struct Request {
    EtatFacture kind = 0;
    bool flags[4] = {};
    short article = 0, client = 0;
    unsigned short dates[4] = {};
};

// The tests show a display, act on it, then look at two separate outcomes: TakeRequest reads the
// invoices request left in the window, and NextSelected runs the idle time and tells which display
// was chosen. StoreLayout and StoredLayout go round the displays, straight to the group's records.
class ArticlesVentesDisplays : public GroupeWindowFixture {
protected:
    void SetUp() override
    {
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetClockForTesting(LocalInstant(2024, 6, 15, 10, 0, 0));
        GroupeWindowFixture::SetUp();
        // The base set-up has already made a plain group. It is let go before another is built
        // over the same storage, and the new one must be in place before the records are added and
        // the window opens.
        group.reset();
        auto made = std::make_unique<SalesGroup>(storage);
        // The typed pointer is kept before the move, since made is null afterwards and the
        // hand-made totals are reached through SalesGroup.
        sales = made.get();
        group = std::move(made);
        // The global still referred to the group just destroyed, so it is pointed at the new one
        // before the displays can use it.
        gUserPrefs = &group->AsUserDocument();
        Article article;
        group->GetArticles().AddResource(7, PStr("Vis"), &article, sizeof article, nullptr);
        group->GetArticles().AddResource(8, PStr("Planche"), &article, sizeof article, nullptr);
        UserTiers durand;
        durand.type = kTiersClient;
        group->GetTiers().AddResource(3, PStr("Durand"), &durand, sizeof durand, nullptr);
        // The single sale of the set-up: article 7, year 2024, month 3. The 15 is the figure the
        // table shows for March in the test that opens that cell.
        sales->sales.articles[{7, 2024, 3}] = {10, 15};
        ORVInstallApplicationStringTable();
        // Set before the window opens, so that menus put up from then on are described by the
        // test's provider.
        CPSetMenuDescriptionProvider(&provider);
        RecordDisplays(1, 1003);
        ORVRegisterGroupeItem(registry);
        ORVRegisterBusinessSegmentBars(registry);
        ORVRegisterBusinessDisplays(registry);
        OpenWindow();
        ShowGroup();
    }
    // The window and the group are closed by the base while the clock, zone and locale are still
    // fixed; these are global and would otherwise carry over into the next test.
    void TearDown() override
    {
        GroupeWindowFixture::TearDown();
        SetClockForTesting(std::nullopt);
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
    }
    template <class D>
    D* Show(short displayID)
    {
        window->SelectDisplay(displayID, false);
        return dynamic_cast<D*>(window->GetCurrentDisplay());
    }
    void Leave() { window->SelectDisplay(1001, false); }
    // Reading a request uses it up: a second call straight after gives nullopt. Call it once and
    // keep the result.
    std::optional<Request> TakeRequest()
    {
        Request r;
        // The arguments are not in the order of the struct: the fourth flag comes after the
        // article and the client, just before the dates.
        if (!window->GetFacturesDetail(&r.kind, &r.flags[0], &r.flags[1], &r.flags[2], &r.article, &r.client,
                                       &r.flags[3], &r.dates[0], &r.dates[1], &r.dates[2], &r.dates[3]))
            return std::nullopt;
        return r;
    }
    // The display the window selects at its next idle time, 0 for none.
    short NextSelected()
    {
        // Cleared first, so that a selection made by Show is not mistaken for the one the idle
        // time makes.
        window->selections.clear();
        window->RunNextDocumentAndDisplay();
        return window->selections.empty() ? 0 : window->selections.front().first;
    }
    // Puts values in the record that the displays under test do not write themselves, so a later
    // read can tell a record written on leaving from one left as it was.
    void StoreLayout(short id, std::uint8_t shown, std::int32_t divider)
    {
        ORVModuleDisplayPrefs prefs;
        prefs.showSecondPane = shown;
        prefs.dividerPos = divider;
        unsigned char noName[256] = {0};
        group->GetModuleDisplayPrefs().WriteResource(id, noName, prefs);
    }
    std::pair<int, int> StoredLayout(short id)
    {
        ORVModuleDisplayPrefs prefs;
        // If the record is missing the expectation fails, and the result is then made of the
        // defaults of a fresh ORVModuleDisplayPrefs.
        EXPECT_TRUE(group->GetModuleDisplayPrefs().ReadResource(id, &prefs, sizeof prefs));
        const int shown = prefs.showSecondPane;
        const int divider = prefs.dividerPos;
        return {shown, divider};
    }
    // A pane's id is asked of its parent, so it has meaning within that container alone; 0 stands
    // for a pane without a parent.
    static unsigned int PaneID(CPPane& pane)
    {
        unsigned int id = 0;
        if (CPPaneContainer* parent = pane.GetParent())
            parent->GetSubPaneID(pane, &id);
        return id;
    }
    // Goes from the id to the menu's reference, then to the menu recorded under it; an empty
    // string comes back when either step finds nothing.
    std::string MenuTitle(long id)
    {
        long ref = 0;
        if (!menus.bar.GetMenuByID(id, &ref))
            return {};
        const CPRecordingMenuBarHost::Menu* menu = menus.menus.Find(ref);
        if (!menu)
            return {};
        unsigned char title[256] = {0};
        // The recorded title is rebuilt as a Pascal string, whose first byte is the length, hence
        // the limit of 255. The conversion to UTF-8 then lets accented titles compare with the
        // literals of this source.
        title[0] = static_cast<unsigned char>(std::min<size_t>(menu->title.size(), 255));
        std::memcpy(title + 1, menu->title.data(), title[0]);
        return CPPStringToUtf8(title);
    }
    // The ids around the group menu: what stands just after it, then what
    // stands after that.
    // The two menus after the group's ("Groupe", "Activité",
    // "Comptabilité").
    std::vector<long> AfterGroupMenu()
    {
        const std::vector<long> ids = MenuIDs(menus.bar);
        // Written as n + 4 < size because size() - 4 would wrap round to a huge number on a bar of
        // fewer than four menus. With the group's three menus followed by 9200 and 3, the result
        // is {9200, 3}; if the three do not stand in a row, it is empty.
        for (size_t n = 0; n + 4 < ids.size(); ++n)
            if (ids[n] == ORVMainWindowGroupeDisplay::kGroupeMenu &&
                ids[n + 1] == ORVMainWindowGroupeDisplay::kActiviteMenu &&
                ids[n + 2] == ORVMainWindowGroupeDisplay::kComptabiliteMenu)
                return {ids[n + 3], ids[n + 4]};
        return {};
    }

    MenuBarScope menus;
    EditItemsProvider provider;
    // Borrowed: group owns the object, so this is of no use once the base TearDown has run.
    SalesGroup* sales = nullptr;
};

// The articles --------------------------------------------------------------------------------

TEST_F(ArticlesVentesDisplays, TheArticlesListStandsInItsContentContainerTheSameUnderTheBarOrAlone)
{
    // The same class serves both ids, and the checks below must hold for either one.
    for (short id : {ORVMainWindowGroupeArticlesDisplay::kSegmentDisplayID,
                     ORVMainWindowGroupeArticlesDisplay::kDisplayID}) {
        SCOPED_TRACE(id);
        auto* display = Show<ORVMainWindowGroupeArticlesDisplay>(id);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->GetDisplayID(), id);
        CPContainerView* content = display->GetContentContainer();
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->GetParent(), display->GetContainerView());
        EXPECT_EQ(PaneID(*content), 2u);
        // The toolbar and the list hang from the content container, not from the display's own,
        // and 21 and 22 are their ids in there; the container itself is 2 one level up.
        for (const auto& [pane, paneID] : std::vector<std::pair<CPPane*, unsigned int>>{
                 {display->GetToolbar(), 21}, {display->GetListView(), 22}}) {
            ASSERT_NE(pane, nullptr);
            EXPECT_EQ(pane->GetParent(), content);
            EXPECT_EQ(PaneID(*pane), paneID);
        }
        EXPECT_NE(display->GetCornerView(), nullptr);
        EXPECT_EQ(StripIDs(*display->GetToolbar()), (std::vector<std::string>{"1", "2", "3", "4", "|", "5"}));
        EXPECT_EQ(display->GetLines().GetNumItems(), 2u) << "both articles listed";
        Leave();
    }
}

TEST_F(ArticlesVentesDisplays, TheArticlesEditMenuEndsWithSupprimerAndItsMenuReadsArticles)
{
    auto* display = Show<ORVMainWindowGroupeArticlesDisplay>(ORVMainWindowGroupeArticlesDisplay::kDisplayID);
    ASSERT_NE(display, nullptr);
    const std::vector<std::string> edit = ItemsOf(menus.bar, 2);
    // Supprimer comes last because the account update and the detail are taken out of this menu;
    // the test with its own description shows that removal by itself.
    ASSERT_EQ(edit.size(), 12u);
    EXPECT_EQ(edit.back(), "Supprimer");
    EXPECT_EQ(AfterGroupMenu(), (std::vector<long>{9200, 3}));
    EXPECT_EQ(MenuTitle(9200), "Articles");
    EXPECT_EQ(ItemsOf(menus.bar, 9200).front(), "Nouveau…");

    // The detail: disabled, and nothing comes of it.
    bool enabled = true, marked = false;
    EXPECT_TRUE(display->GetCommandState(9050, &enabled, &marked));
    EXPECT_FALSE(enabled);
    display->GetListView()->SetSelection({0});
    display->UserSelectionChanged();
    // The command is accepted, with a row selected, and still has no effect: no request is left
    // and no display is queued.
    EXPECT_TRUE(display->DoCommand(9050));
    EXPECT_FALSE(TakeRequest().has_value());
    EXPECT_EQ(NextSelected(), 0);

    // Leaving gives menu 2 its plain items back and takes "Articles" out.
    Leave();
    EXPECT_EQ(ItemsOf(menus.bar, 2).size(), 7u);
    long ref = 0;
    EXPECT_FALSE(menus.bar.GetMenuByID(9200, &ref));
}

TEST_F(ArticlesVentesDisplays, OnlyASeparatorAboveTheDetailAndTheAccountUpdateGoesWithThem)
{
    // The item above each command is not a separator here: it stays.
    CPMenuDescription own;
    // The id must be 9201, the one the provider answers with the test's description.
    own.title = "Édition";
    own.id = 9201;
    // An ordinary item stands above both commands to be removed: Supprimer above 9051, and 9051
    // above 9050. If the line above were dropped without a look at its type, Supprimer would go
    // too and just Annuler would remain.
    for (const auto& [title, command] : std::vector<std::pair<std::string, unsigned long>>{
             {"Annuler", 11}, {"Supprimer", 952}, {"Mettre à jour les comptes…", 9051}, {"Détail", 9050}}) {
        CPMenuDescriptionItem item;
        item.type = "line";
        item.title = title;
        item.command = command;
        own.items.push_back(item);
    }
    // Set before Show, as the edit menu is put up when the display is shown.
    provider.own = own;
    ASSERT_NE(Show<ORVMainWindowGroupeArticlesDisplay>(ORVMainWindowGroupeArticlesDisplay::kDisplayID), nullptr);
    EXPECT_EQ(ItemsOf(menus.bar, 2), (std::vector<std::string>{"Annuler", "Supprimer"}));
}

TEST_F(ArticlesVentesDisplays, TheListsInvoicesRequestGoesToTheInvoicesDisplay)
{
    auto* display = Show<ORVMainWindowGroupeArticlesDisplay>(ORVMainWindowGroupeArticlesDisplay::kSegmentDisplayID);
    ASSERT_NE(display, nullptr);
    display->ShowFactures(0, false, false, false, 7, 0, false, 0, 0, 0, 0);
    // Taken before NextSelected, which shows the display the request is meant for. ShowFactures
    // leaves two things behind, the request and a change of display that waits for the idle time,
    // and they are checked apart.
    const std::optional<Request> request = TakeRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->kind, 0);
    EXPECT_EQ(request->article, 7);
    EXPECT_EQ(request->client, 0);
    EXPECT_FALSE(request->flags[0] || request->flags[1] || request->flags[2] || request->flags[3]);
    EXPECT_FALSE(TakeRequest().has_value()) << "read once";
    EXPECT_EQ(NextSelected(), ORVMainWindowGroupeArticlesDisplay::kFacturesDisplayID);
}

TEST_F(ArticlesVentesDisplays, TheArticlesSelectionComesBackAndEveryVisitWritesAnEmptyLayoutRecord)
{
    // A record unlike the expected {0, -1}, so that finding {0, -1} after the visit proves it was
    // written.
    StoreLayout(1045, 1, 300);
    auto* display = Show<ORVMainWindowGroupeArticlesDisplay>(ORVMainWindowGroupeArticlesDisplay::kDisplayID);
    ASSERT_NE(display, nullptr);
    display->GetListView()->SetSelection({1});
    Leave();
    EXPECT_EQ(StoredLayout(1045), (std::pair<int, int>{0, -1}));
    // Stored again before the second visit: otherwise the {0, -1} of the first would still be
    // there, and the last check would pass with nothing written.
    StoreLayout(1045, 1, 300);
    display = Show<ORVMainWindowGroupeArticlesDisplay>(ORVMainWindowGroupeArticlesDisplay::kDisplayID);
    ASSERT_NE(display, nullptr);
    std::vector<long> rows;
    display->GetListView()->GetSelection(rows);
    // Rows count from 0, so this is the second of the two articles. Row 0 would prove less, as a
    // list might start on it anyway.
    EXPECT_EQ(rows, (std::vector<long>{1}));
    Leave();
    EXPECT_EQ(StoredLayout(1045), (std::pair<int, int>{0, -1})) << "written again, nothing having changed";
}

// The sales -----------------------------------------------------------------------------------

TEST_F(ArticlesVentesDisplays, TheGroupsCommandsSelectTheSalesAndTheArticles)
{
    for (const auto& [command, id] :
         std::vector<std::pair<unsigned long, short>>{{2024, 3021}, {2030, 3022}, {2152, 3200}}) {
        SCOPED_TRACE(command);
        window->selections.clear();
        EXPECT_TRUE(ORVMainWindowGroupeDisplay::sDoCommand(window, command));
        // Unlike the list's invoices request, these commands select the display at once, with no
        // idle time to run.
        ASSERT_FALSE(window->selections.empty());
        EXPECT_EQ(window->selections.front().first, id);
        ASSERT_NE(window->GetCurrentDisplay(), nullptr);
        EXPECT_EQ(window->GetCurrentDisplay()->GetDisplayID(), id);
    }
    // The loop ends on 2152, so the articles are the display still shown here.
    EXPECT_NE(dynamic_cast<ORVMainWindowGroupeArticlesDisplay*>(window->GetCurrentDisplay()), nullptr);
}

TEST_F(ArticlesVentesDisplays, TheSalesPanesByArticleAndByCustomer)
{
    auto* articles = Show<ORVMainWindowGroupeVentesParArticlesDisplay>(3021);
    ASSERT_NE(articles, nullptr);
    // The sales by article put their panes straight into the display's container, as 1 and 2. The
    // sales by customer, further down, go through a content container with the ids 21 and 22.
    EXPECT_EQ(articles->GetContentContainer(), nullptr);
    EXPECT_EQ(articles->GetToolbar()->GetParent(), articles->GetContainerView());
    EXPECT_EQ(PaneID(*articles->GetToolbar()), 1u);
    EXPECT_EQ(PaneID(*articles->GetTableView()), 2u);
    EXPECT_EQ(articles->GetFrontTableView(), articles->GetTableView());
    // The cast turns the display into the base the group keeps, so both sides of the comparison
    // have the same pointer type.
    EXPECT_EQ(group->GetUserVentesParArticles(), static_cast<ORVUserModule*>(articles));
    // The mode controls, the period, its text; the currency rightmost, the
    // sizes button to its left.
    EXPECT_EQ(StripIDs(*articles->GetToolbar()), (std::vector<std::string>{"1", "1", "1", "2", "|", "3", "4"}));
    EXPECT_NE(articles->GetDeviseMenuControl(), nullptr);

    auto* clients = Show<ORVMainWindowGroupeVentesParClientsDisplay>(3022);
    ASSERT_NE(clients, nullptr);
    // A display that has been left is destroyed here, and the group's pointer to it is cleared at
    // the same time. The variable articles must not be used after this line.
    window->DeleteLeftDisplays();
    EXPECT_EQ(group->GetUserVentesParArticles(), nullptr) << "the sales by article went with their display";
    EXPECT_EQ(group->GetUserVentesParClients(), static_cast<ORVUserModule*>(clients));
    CPContainerView* content = clients->GetContentContainer();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(PaneID(*content), 2u);
    EXPECT_EQ(clients->GetToolbar()->GetParent(), content);
    EXPECT_EQ(clients->GetTableView()->GetParent(), content);
    EXPECT_EQ(PaneID(*clients->GetToolbar()), 21u);
    EXPECT_EQ(PaneID(*clients->GetTableView()), 22u);
    EXPECT_EQ(clients->GetRows().GetNbOfHeaders(), 3) << "the customer, Total and Cumul";
}

TEST_F(ArticlesVentesDisplays, TheModeControlsShowTheModeTheModelSettlesOn)
{
    ORVUserVentesParArticlesPrefs prefs;
    // The present preferences are read first and one field is changed, so the rest go back as they
    // were. The mode is set before Show, to see the controls take it up as they are built.
    group->GetPrefs(&prefs);
    prefs.displayMode = 5;
    group->SetPrefs(prefs);
    auto* display = Show<ORVMainWindowGroupeVentesParArticlesDisplay>(3021);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetAmountsControl()->GetSelectedSegment(), 2) << "Q";
    EXPECT_EQ(display->GetYearsControl()->GetSelectedSegment(), 2) << "N/N-1";
    EXPECT_EQ(display->GetTableView()->GetNbOfLines(), 2);

    // One click and its result: the mode it starts from, the control and segment clicked, then the
    // mode, both segments and the lines in a row that must follow.
    struct Step {
        const char* what;
        short before;
        bool amounts;  // a click on the amount/quantity control, else on the years'
        short segment;
        short after, amountsSegment, yearsSegment, lines;
    };
    // A click keeps the other control's choice where a mode exists for the pair. From mode 2, Q on
    // one year, the third years segment gives mode 7: Q stays on segment 2 and a row takes three
    // lines. M/Q goes with one year alone, so from mode 4 the years fall back to segment 1.
    const Step steps[] = {
        // A segment's command skips the command state ("M/Q" is disabled in
        // modes 4 to 7): mode 3, both controls on it.
        {"M/Q from mode 4", 4, true, 3, 3, 3, 1, 2},
        {"N from mode 6", 6, false, 1, 1, 1, 1, 1},
        {"N/N-2 from mode 2", 2, false, 3, 7, 2, 3, 3},
        {"M from mode 5", 5, true, 1, 4, 1, 2, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Each step sets its own starting mode, so it does not depend on where the step before
        // ended.
        display->SetDisplayMode(step.before);
        // The cast on one arm gives the conditional the common base type, so that either control
        // can be bound to the same reference.
        CPSegmentedControl& control = step.amounts ? static_cast<CPSegmentedControl&>(*display->GetAmountsControl())
                                                   : *display->GetYearsControl();
        // Two calls replay a click: the segment is selected first, then its handler is told. The
        // display must then set both controls from the mode, including the one that was not
        // clicked.
        control.SelectSegment(step.segment);
        EXPECT_TRUE(control.HandleSegmentSelection(step.segment));
        EXPECT_EQ(display->GetDisplayMode(), step.after);
        EXPECT_EQ(display->GetAmountsControl()->GetSelectedSegment(), step.amountsSegment);
        EXPECT_EQ(display->GetYearsControl()->GetSelectedSegment(), step.yearsSegment);
        EXPECT_EQ(display->GetTableView()->GetNbOfLines(), step.lines);
    }

    // From the menu, through the window's command road.
    display->SetDisplayMode(6);
    EXPECT_TRUE(window->DoCommand(9100));
    EXPECT_EQ(display->GetDisplayMode(), 1);
    EXPECT_EQ(display->GetTableView()->GetNbOfLines(), 1) << "one line a row";
    EXPECT_EQ(display->GetYearsControl()->GetSelectedSegment(), 1);
    bool enabled = true, marked = false;
    // In mode 4 the command for M/Q is disabled, although a click on its segment is obeyed, as the
    // first step above shows. As enabled starts at true, the false is the answer of the command
    // state.
    display->SetDisplayMode(4);
    EXPECT_TRUE(window->GetCommandState(7002, &enabled, &marked));
    EXPECT_FALSE(enabled);
}

TEST_F(ArticlesVentesDisplays, TheSalesMenuStandsAfterTheGroupMenuAndLeavesMenuTwoAlone)
{
    auto* display = Show<ORVMainWindowGroupeVentesParArticlesDisplay>(3021);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(AfterGroupMenu(), (std::vector<long>{6300, 3}));
    EXPECT_EQ(ItemsOf(menus.bar, 6300).front(), "Début de période…");
    // Copied while the display's menus are up, to compare with menu 2 once they are down: the
    // sales add nothing to it and take nothing from it.
    const std::vector<std::string> edit = ItemsOf(menus.bar, 2);
    display->UninstallMenus();
    long ref = 0;
    EXPECT_FALSE(menus.bar.GetMenuByID(6300, &ref));
    EXPECT_FALSE(menus.bar.GetMenuByID(ORVMainWindowGroupeDisplay::kGroupeMenu, &ref));
    EXPECT_EQ(ItemsOf(menus.bar, 2), edit);
    // Put back so that the display ends the test with its menus up, as it had them before they
    // were taken down by hand.
    display->InstallMenus();
}

TEST_F(ArticlesVentesDisplays, OpeningAMonthOfAnArticlesRowRequestsItsInvoicesOfThatMonth)
{
    auto* display = Show<ORVMainWindowGroupeVentesParArticlesDisplay>(3021);
    ASSERT_NE(display, nullptr);
    // The table goes by the article's position in the group, the request by its id: the position
    // found here opens the cell, and 7 must come back in the request.
    const int vis = group->GetArticles().GetResourceIndex(7);
    EXPECT_DOUBLE_EQ(display->GetTable().GetNumData(vis, 3, 1, nullptr, nullptr, nullptr), 15);
    display->GetTable().OpenCell(vis, 3, 1, true);
    const std::optional<Request> request = TakeRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->kind, 3) << "invoices";
    EXPECT_EQ(request->article, 7);
    EXPECT_EQ(request->client, 0);
    EXPECT_TRUE(request->flags[3]) << "by sales month";
    // The year and the month of the cell fill the first two values, and the other two stay 0.
    EXPECT_EQ(std::vector<unsigned short>(request->dates, request->dates + 4),
              (std::vector<unsigned short>{2024, 3, 0, 0}));
    // The idle time comes after the request has been read, because it replaces the sales with the
    // invoices display.
    EXPECT_EQ(NextSelected(), 3012);
    auto* factures = dynamic_cast<ORVMainWindowGroupeFacturesDisplay*>(window->GetCurrentDisplay());
    ASSERT_NE(factures, nullptr) << "the invoices display";
    EXPECT_FALSE(TakeRequest().has_value()) << "taken by the invoices display";
}

TEST_F(ArticlesVentesDisplays, TheSalesKeepTheirPlaceAndWriteAnEmptyLayoutRecordAtEveryVisit)
{
    // Each display goes with the id of its own layout record, so the two visits do not check each
    // other's writing.
    for (const auto& [displayID, record] : std::vector<std::pair<short, short>>{{3021, 1027}, {3022, 1074}}) {
        SCOPED_TRACE(displayID);
        // Filled with other values first; without this, a record already at {0, -1} would pass
        // whether the visit wrote it or not.
        StoreLayout(record, 1, 250);
        window->SelectDisplay(displayID, false);
        ORVMainWindowDisplay* display = window->GetCurrentDisplay();
        ASSERT_NE(display, nullptr);
        Leave();
        EXPECT_EQ(StoredLayout(record), (std::pair<int, int>{0, -1}));
    }

    auto* display = Show<ORVMainWindowGroupeVentesParArticlesDisplay>(3021);
    ASSERT_NE(display, nullptr);
    // No cell is selected when the display opens for the first time in this test, so the one found
    // after coming back must have been saved on leaving.
    display->GetTableView()->GetSelection()->SelectCell(2, 1, 0);
    Leave();
    display = Show<ORVMainWindowGroupeVentesParArticlesDisplay>(3021);
    ASSERT_NE(display, nullptr);
    CPArray_T<CPTableSelectionItem> items(5);
    CPTableSelectionItem current;
    // SaveSelection serves here as a way to read the selection. The check is on the number of
    // items, one, and not on which cell it is.
    display->GetTableView()->GetSelection()->SaveSelection(items, &current);
    EXPECT_EQ(items.GetNumItems(), 1u) << "the selected cell back";
}

}  // namespace
