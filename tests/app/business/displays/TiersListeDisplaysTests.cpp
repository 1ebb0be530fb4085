// The group's lists of third parties, customers and suppliers as displays
// of a main window of recording hosts, over a group in memory whose two
// member accounts hold the parties' operations (one member closed until a
// detail needs it): the lower pane following the one selected party, the
// divider and lower pane kept in the group, the strips, the menus and the
// account statement of the selected customer or supplier.

#include "app/business/displays/ORVBusinessDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeAutresTiersParMoisDisplay.h"
#include "app/business/displays/ORVMainWindowGroupeTiersDisplays.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPViewToolbarView.h"
#include "system/MacRoman.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/details/DetailTestSupport.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "app/group/document/ORVUserPreferencesOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Opens the accounts a test prepared for a file, as the program opens a
// member's file.
class TiersOpeningContainer : public MemberContainer {
public:
    using MemberContainer::MemberContainer;
    // Accounts waiting to be opened, keyed by the UTF-8 path of their file. An entry is removed
    // when its account is opened, so a second request for the same path goes to the base class.
    std::map<std::string, std::unique_ptr<MemoryCompte>> closed;
    // File names in the order they were opened. Only accounts taken from `closed` are noted, so a
    // test can tell whether and when a detail needed a closed member.
    std::vector<std::string> openings;

    // A path that was not prepared is handled by MemberContainer as usual. A prepared one is
    // handed over, started with ICompte as AddMember does for an open member, and returned through
    // `compte`.
    bool OpenCompte(CPFileSpec& spec, ORVCompteDocumentInterface** compte, bool show, bool flag) override
    {
        const auto found = closed.find(spec.GetUtf8Path());
        if (found == closed.end())
            return MemberContainer::OpenCompte(spec, compte, show, flag);
        // The account is released before its entry is erased: erasing first would delete the
        // account along with the map's unique_ptr.
        MemoryCompte* made = found->second.release();
        closed.erase(found);
        // The name without its folder, so that expectations do not depend on where `root` lies.
        openings.push_back(spec.GetPath().filename().string());
        // The container owns it from here on.
        made->ICompte(false, true, false, false);
        *compte = &made->AsDocument();
        return true;
    }
};

// The customers' list whose detail has no filter for one party.
class NoFilterClientsDisplay : public ORVMainWindowGroupeClientsDisplay {
public:
    using ORVMainWindowGroupeClientsDisplay::ORVMainWindowGroupeClientsDisplay;
    // The party that gets no filter. It is static because the registered maker builds the display
    // itself, so a test has no object to set it on beforehand. 0 is the id of none of the parties
    // here.
    static inline short sWithout = 0;
    ORVDetailFilter* GetFilter(short tiersID) override
    {
        // Null for the chosen party only; the other ids get the real filter, so one display can go
        // from an empty pane to a filled one.
        return tiersID == sWithout ? nullptr : ORVMainWindowGroupeClientsDisplay::GetFilter(tiersID);
    }
};

// A text as the program keeps it (Mac Roman).
std::string KeptTiersText(const char* utf8)
{
    // A Pascal string: one length byte and at most 255 characters.
    unsigned char text[256];
    return Bytes(CPUtf8ToPString(utf8, text));
}

// The same ids serve in the group, in each member's copy of the parties and in Operation::tiers.
// That shared number is what ties an operation in a member to a line of the group's lists.
constexpr short kDurand = 1;   // customer
constexpr short kMartin = 2;   // customer
constexpr short kLenoir = 3;   // supplier
constexpr short kBernard = 4;  // other party
// Id of the layout record that the customers' list, display 3031, reads when shown and writes when
// left.
constexpr short kCustomersRecord = 1040;

// Holds one group, its members' container and a window showing the group. The three refer to each
// other by plain pointers, so TearDown takes them down in a fixed order: window, global
// preferences, container, group.
class TiersListeDisplays : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        group = std::make_unique<MemoryGroup>(groupStorage);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        // The group itself lives in memory; this only puts a file at the path it was given.
        Write(root / "Groupe.grp", "group");
        Devise euro;
        CPStrCopy(PStr("Euro"), euro.monnaie);
        group->GetDevises().AddResource(1, PStr("EUR"), euro, nullptr);
        members = std::make_unique<TiersOpeningContainer>(group.get());
        // A global pointer into the group. TearDown clears it before the group goes, so it never
        // outlives what it points to.
        gUserPrefs = &group->AsUserDocument();
        // The kind of a party is set here, in the group's record, and nowhere else: the copies
        // made by AddMember keep the default kind. The lists are therefore told apart by the
        // group's data.
        for (const auto& [id, name, kind] : kParties) {
            UserTiers tiers;
            tiers.type = kind;
            group->GetTiers().AddResource(id, PStr(name), &tiers, sizeof tiers, nullptr);
        }
        // The service is global to the program; the previous one is kept so that TearDown can put
        // it back for the tests that follow.
        previousDetails = ORVSetDisplayDetailService(&details);
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        RecordDisplays(1001, 1003);
        // Recording displays take the place of the two account statements, so a test can check
        // that the window goes there without building a statement.
        RecordDisplays(3034, 3034, "client statement");
        RecordDisplays(3044, 3044, "supplier statement");
        ORVRegisterGroupeItem(registry);
        ORVRegisterBusinessSegmentBars(registry);
        ORVRegisterBusinessDisplays(registry);
        window = new NotingWindow(container, supervisor);
        // The window gets the group's preferences before its group item is selected, since that
        // selection shows the group.
        window->SetUserPreferences(&group->AsUserDocument(), false);
        EXPECT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
    }
    void TearDown() override
    {
        // The window lets go of the group and is then deleted while the group still exists,
        // because its displays work on the group's records.
        window->SetUserPreferences(nullptr, false);
        delete window;
        gUserPrefs = nullptr;
        // The container was built on the group's address, so it goes first.
        members.reset();
        group.reset();
        ORVSetDisplayDetailService(previousDetails);
        MainWindowFixture::TearDown();
    }

    // A member with copies of every party, taking part in the parties'
    // tracking: open, or prepared for the container to open.
    MemoryCompte* AddMember(const std::string& fileName, bool open)
    {
        Write(root / fileName, "account");
        auto made = std::make_unique<MemoryCompte>(fileName, CPFileSpec(root / fileName));
        for (const auto& [id, name, kind] : kParties) {
            UserTiers tiers;
            // Id and name match the group's party; the rest of the record keeps its defaults.
            made->GetTiers().AddResource(id, PStr(name), &tiers, sizeof tiers, nullptr);
        }
        // AddCompte gives an id, while CheckModule wants a position in the group, hence the lookup
        // between the two.
        const short id = group->AddCompte(made->file, 0);
        short position = 0;
        EXPECT_TRUE(group->GetCompteIndex(id, &position));
        group->CheckModule(position, kORVUserTiersSuiviModule, true);
        // Taken before ownership moves. Both branches keep the same object alive, either in the
        // container or in `closed`, so the pointer stays good after either one.
        MemoryCompte* compte = made.get();
        if (open)
            made.release()->ICompte(false, true, false, false);
        else
            members->closed[made->file.GetUtf8Path()] = std::move(made);
        // The caller does not own the account. For a closed member it is the way to put operations
        // in before the container opens it.
        return compte;
    }
    // `montant` is in whole currency units, negative for money going out: -20 is later read back
    // by Lines as 2000 cents.
    static void Add(MemoryCompte& compte, double montant, short tiers)
    {
        Operation op = MakeOp(montant);
        op.tiers = tiers;
        AddOp(compte, op);
    }
    // Null when the window shows another class of display than D, which is why callers assert on
    // the result before using it.
    template <class D>
    D* Show(short displayID)
    {
        window->SelectDisplay(displayID, false);
        return dynamic_cast<D*>(window->GetCurrentDisplay());
    }
    // Goes to a recording display. Leaving is what makes the current display store its layout, so
    // records are read back only after this call.
    void Leave() { window->SelectDisplay(1001, false); }
    // The list's lines selected, as a click does, then the display told.
    template <class D>
    static ORVMainWindowDisplay* Select(D& display, std::vector<long> rows)
    {
        // Rows count from 0. The returned sub-view belongs to the display and may be replaced at
        // the next change of selection; it is null when the lower pane is empty.
        display.GetListView()->SetSelection(rows);
        display.UserSelectionChanged();
        return display.GetSubDisplay();
    }
    static bool ShowsTheHint(ORVMainWindowDisplay& display)
    {
        // An empty pane or a sub-view of another class gives false, not a failure. The text is
        // compared in Mac Roman because the hint holds accented letters.
        auto* hint = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display.GetSubDisplay());
        return hint && Bytes(hint->GetMessageView()->GetMessage()) ==
                           KeptTiersText("Cliquez sur une ligne pour voir les opérations associées.");
    }
    // The line of the list that shows party `id`, counted from 0.
    template <class D>
    static long LineOf(D& display, short id)
    {
        CPResourceSet_T<UserTiers>& shown = display.GetShownTiers();
        for (unsigned int line = 1; line <= display.GetLines().GetNumItems(); ++line)
            if (shown.GetNthResource(static_cast<short>(display.ListToDataIndex(line)), true) == id)
                return static_cast<long>(line) - 1;
        return -1;
    }
    // The accounts and amounts (cents, without their sign) of a detail's
    // lines.
    static std::multiset<std::pair<std::string, long>> Lines(ORVMainWindowDetailSubDisplay& detail)
    {
        // A multiset, because two operations may share account and amount, and because the order
        // of the detail is not under test.
        std::multiset<std::pair<std::string, long>> lines;
        for (unsigned int n = 1; n <= detail.GetNbOfItems(); ++n) {
            DetailItem line;
            detail.GetDetailItem(n, &line);
            unsigned char name[256] = {0};
            if (line.compte)
                line.compte->GetName(name);
            double amount = 0;
            // Filled by the call but not looked at.
            bool positive = false;
            bool vat = false;
            detail.GetDetailItemInfos(line, &amount, &positive, &vat);
            // Rounded, not cut: 0.29 * 100 is slightly under 29 in a double and would become 28. A
            // line without an account is entered under an empty name.
            lines.emplace(Bytes(name), std::lround(std::fabs(amount) * 100));
        }
        return lines;
    }
    void StoreLayout(short id, std::uint8_t shown, std::int32_t divider)
    {
        // Fields other than the two set below keep their defaults.
        ORVModuleDisplayPrefs prefs;
        prefs.showSecondPane = shown;
        prefs.dividerPos = divider;
        unsigned char noName[1] = {0};
        group->GetModuleDisplayPrefs().WriteResource(id, noName, &prefs, sizeof prefs);
    }
    ORVModuleDisplayPrefs StoredLayout(short id)
    {
        // A missing record fails the test, yet the function still returns, with the default
        // values.
        ORVModuleDisplayPrefs prefs;
        EXPECT_TRUE(group->GetModuleDisplayPrefs().ReadResource(id, &prefs, sizeof prefs));
        return prefs;
    }
    // The display the window goes to at its next idle time.
    short Next()
    {
        // Earlier selections are dropped so that only what this idle run chooses is reported. 0
        // means the window had nowhere to go.
        window->selections.clear();
        window->RunNextDocumentAndDisplay();
        return window->selections.empty() ? 0 : window->selections.front().first;
    }

    struct Party {
        short id;
        const char* name;
        TypeOfTiers kind;
    };
    // The mix gives each list its own length: two lines for customers, one for suppliers, one for
    // other parties and four in the list of them all.
    static constexpr Party kParties[] = {{kDurand, "Durand", kTiersClient},
                                         {kMartin, "Martin", kTiersClient},
                                         {kLenoir, "Lenoir", kTiersFournisseur},
                                         {kBernard, "Bernard", kTiersAutre}};

    // Declared before the group, and so destroyed after it, since the group is built over this
    // storage.
    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<TiersOpeningContainer> members;  // deleted before the group
    // Created in SetUp and deleted by hand in TearDown.
    NotingWindow* window = nullptr;
    ORVDetailsDisplayService details;
    ORVDisplayDetailService* previousDetails = nullptr;
};

TEST_F(TiersListeDisplays, ACustomersLinesShowBelowTheListInEveryMemberAndFollowTheSelection)
{
    // Durand has operations in both members and Lenoir only in the closed one, so a detail that
    // skipped either member would miss lines.
    MemoryCompte* courant = AddMember("Courant.cpt", true);
    MemoryCompte* livret = AddMember("Livret.cpt", false);
    Add(*courant, 700, kDurand);
    Add(*courant, -20, kDurand);
    Add(*courant, 50, kMartin);
    Add(*livret, 5, kDurand);
    Add(*livret, -9, kLenoir);

    auto* display = Show<ORVMainWindowGroupeClientsDisplay>(3031);
    ASSERT_NE(display, nullptr);
    // The customers only; the list over a third, the hint below.
    EXPECT_EQ(display->GetLines().GetNumItems(), 2u);
    // A third of the split's height in whole pixels: a height of 400 puts the divider at 133.
    Rect frame{};
    display->GetSplitView()->GetFrame(&frame);
    EXPECT_EQ(display->GetSplitView()->GetDividerPosition(), static_cast<short>((frame.bottom - frame.top) / 3));
    EXPECT_TRUE(ShowsTheHint(*display));
    // Showing the list alone opens no member; the files are opened only once a detail needs them.
    EXPECT_TRUE(members->openings.empty());

    // One customer: the closed member opens; its lines of both members
    // with their running balance.
    const long durand = LineOf(*display, kDurand);
    const long martin = LineOf(*display, kMartin);
    ASSERT_GE(durand, 0);
    ASSERT_GE(martin, 0);
    auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(Select(*display, {durand}));
    ASSERT_NE(detail, nullptr);
    // Comparing the whole vector also checks that Livret was opened once and nothing else was.
    EXPECT_EQ(members->openings, std::vector<std::string>{"Livret.cpt"});
    EXPECT_EQ(display->GetSelectedRecord(), kDurand);
    EXPECT_TRUE(detail->GetShowSolde());
    EXPECT_EQ(Lines(*detail), (std::multiset<std::pair<std::string, long>>{
                                  {"Courant.cpt", 70000}, {"Courant.cpt", 2000}, {"Livret.cpt", 500}}));

    // The same line again: nothing rebuilt; another: rebuilt for it.
    display->UserSelectionChanged();
    // The same address means the same object: telling the display about an unchanged selection
    // must not build the detail again.
    EXPECT_EQ(display->GetSubDisplay(), detail);
    auto* other = dynamic_cast<ORVMainWindowDetailSubDisplay*>(Select(*display, {martin}));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(display->GetSelectedRecord(), kMartin);
    EXPECT_EQ(Lines(*other), (std::multiset<std::pair<std::string, long>>{{"Courant.cpt", 5000}}));

    // Two lines, then none: the hint, the party forgotten; clearing again
    // while the hint shows changes nothing.
    Select(*display, {durand, martin});
    EXPECT_TRUE(ShowsTheHint(*display));
    // 0 stands for no party. Forgetting Martin here is what lets a later choice of Martin count as
    // a change and build the detail again.
    EXPECT_EQ(display->GetSelectedRecord(), 0);
    ORVMainWindowDisplay* hint = Select(*display, {});
    EXPECT_TRUE(ShowsTheHint(*display));
    EXPECT_EQ(Select(*display, {}), hint);
    EXPECT_NE(dynamic_cast<ORVMainWindowDetailSubDisplay*>(Select(*display, {martin})), nullptr);

    // The suppliers' list shows the supplier alone, and its lines.
    auto* fournisseurs = Show<ORVMainWindowGroupeFournisseursDisplay>(3041);
    ASSERT_NE(fournisseurs, nullptr);
    EXPECT_EQ(fournisseurs->GetLines().GetNumItems(), 1u);
    auto* lenoir = dynamic_cast<ORVMainWindowDetailSubDisplay*>(Select(*fournisseurs, {0}));
    ASSERT_NE(lenoir, nullptr);
    // Livret was opened for Durand and stays open, so Lenoir's -9 is found there, as 900 cents.
    EXPECT_EQ(Lines(*lenoir), (std::multiset<std::pair<std::string, long>>{{"Livret.cpt", 900}}));
    // Every party in the third parties' list.
    auto* tous = Show<ORVMainWindowGroupeTiersDisplay>(3051);
    ASSERT_NE(tous, nullptr);
    EXPECT_EQ(tous->GetLines().GetNumItems(), 4u);
}

TEST_F(TiersListeDisplays, APartyWithoutFilterLeavesTheLowerPaneEmptyAndTheNextOneTriesAgain)
{
    // Registered after the displays of SetUp, this maker takes over 3031 from the real customers'
    // list; the cast in Show confirms it.
    registry.RegisterDisplays(3031, 3031, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        return new NoFilterClientsDisplay(&args.window, args.documentID, args.displayID, args.container,
                                          *ORVUserPreferencesOf(args.group));
    });
    NoFilterClientsDisplay::sWithout = kDurand;
    MemoryCompte* courant = AddMember("Courant.cpt", true);
    Add(*courant, 10, kMartin);
    auto* display = Show<NoFilterClientsDisplay>(3031);
    ASSERT_NE(display, nullptr);
    // No filter, so no sub-view is made. The lower view's id and the party are noted all the same,
    // and choosing Martin next is then a change that builds a detail.
    EXPECT_EQ(Select(*display, {LineOf(*display, kDurand)}), nullptr);
    EXPECT_EQ(display->GetSubViewID(), 1);
    EXPECT_EQ(display->GetSelectedRecord(), kDurand);
    auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(Select(*display, {LineOf(*display, kMartin)}));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Lines(*detail), (std::multiset<std::pair<std::string, long>>{{"Courant.cpt", 1000}}));
}

TEST_F(TiersListeDisplays, TheStoredLayoutPlacesTheDividerAtFiftyAtLeastAndLeavingStoresIt)
{
    struct Case {
        std::uint8_t shown;
        std::int32_t divider;
        short expected;
    };
    // 20 and -1 are both raised to the minimum of 50, while 300 is kept as it is, even with the
    // lower pane hidden.
    for (const Case& c : {Case{1, 20, 50}, Case{0, 300, 300}, Case{1, -1, 50}}) {
        SCOPED_TRACE(c.divider);
        StoreLayout(kCustomersRecord, c.shown, c.divider);
        auto* display = Show<ORVMainWindowGroupeClientsDisplay>(3031);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->GetSplitView()->GetDividerPosition(), c.expected);
        EXPECT_EQ(display->GetSplitView()->IsSubViewCollapsed(2), c.shown == 0);
        // Leaving writes the layout record. It comes before the next round's StoreLayout, which
        // would otherwise be overwritten by the display on its way out.
        Leave();
    }
    // Collapsed when leaving: stored hidden, with the divider from before.
    StoreLayout(kCustomersRecord, 1, 140);
    auto* display = Show<ORVMainWindowGroupeClientsDisplay>(3031);
    ASSERT_NE(display, nullptr);
    // The divider has to be stored as it was before the collapse: 140 comes back, not the place a
    // collapsed pane would give.
    display->GetSplitView()->CollapseSubView(2, false);
    Leave();
    const ORVModuleDisplayPrefs stored = StoredLayout(kCustomersRecord);
    EXPECT_EQ(stored.showSecondPane, 0);
    EXPECT_EQ(std::int32_t(stored.dividerPos), 140);
}

TEST_F(TiersListeDisplays, ComingBackWithOneSavedCustomerShowsItsLinesWithoutAClick)
{
    MemoryCompte* courant = AddMember("Courant.cpt", true);
    Add(*courant, 30, kMartin);
    auto* display = Show<ORVMainWindowGroupeClientsDisplay>(3031);
    ASSERT_NE(display, nullptr);
    const long martin = LineOf(*display, kMartin);
    // The selection made here is what leaving saves.
    ASSERT_NE(dynamic_cast<ORVMainWindowDetailSubDisplay*>(Select(*display, {martin})), nullptr);
    Leave();
    display = Show<ORVMainWindowGroupeClientsDisplay>(3031);
    ASSERT_NE(display, nullptr);
    // The test selects nothing on this second showing, so the party and its detail can only come
    // from the saved state.
    EXPECT_EQ(display->GetSelectedRecord(), kMartin);
    auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Lines(*detail), (std::multiset<std::pair<std::string, long>>{{"Courant.cpt", 3000}}));
}

TEST_F(TiersListeDisplays, TheStripsHoldTheirButtonsAndTheStatementShowsTheSelectedParty)
{
    struct Case {
        short display;
        std::vector<std::string> ids;
        // One entry for each control of the strip, in order. The "|" among the ids is a gap and
        // has no entry: eight ids for seven tips. The empty tip is the statement button's, which
        // carries a text instead.
        std::vector<std::string> tips;  // the image buttons'
        bool statement;
    };
    const std::vector<Case> cases = {
        {3051,
         {"1", "2", "3", "4", "5", "|", "6"},
         {"Ajouter un nouveau tiers", "Supprimer un tiers", "Modifier un tiers", "Trier par ordre alphabétique",
          "Envoyer un email", "Présentation d'origine"},
         false},
        {3031,
         {"1", "2", "3", "4", "5", "6", "|", "7"},
         {"Ajouter un nouveau client", "Supprimer un client", "Modifier un client", "Trier par ordre alphabétique",
          "Envoyer un email", "", "Présentation d'origine"},
         true},
        {3041,
         {"1", "2", "3", "4", "5", "6", "|", "7"},
         {"Ajouter un nouveau fournisseur", "Supprimer un fournisseur", "Modifier un fournisseur",
          "Trier par ordre alphabétique", "Envoyer un email", "", "Présentation d'origine"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        window->SelectDisplay(c.display, false);
        ORVMainWindowDisplay* display = window->GetCurrentDisplay();
        ASSERT_NE(display, nullptr);
        // The strip is reached through each display's own class, as the window hands back only the
        // general one.
        auto* liste = dynamic_cast<ORVMainWindowGroupeListeWithSubViewDisplay_T<ORVUserListeAllTiers>*>(display);
        CPViewToolbarView* strip = nullptr;
        if (liste)
            strip = liste->GetToolbar();
        else if (auto* clients = dynamic_cast<ORVMainWindowGroupeClientsDisplay*>(display))
            strip = clients->GetToolbar();
        else if (auto* fournisseurs = dynamic_cast<ORVMainWindowGroupeFournisseursDisplay*>(display))
            strip = fournisseurs->GetToolbar();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(StripIDs(*strip), c.ids);
        std::vector<std::string> tips;
        // Found by its text, and left null when the strip has no such button.
        CPRecordingButtonHost* extrait = nullptr;
        for (unsigned int n = 1; n <= strip->GetNbOfItems(); ++n) {
            CPViewToolbarViewItem item;
            strip->GetItem(n, &item);
            CPRecordingButtonHost* host = CPRecordingButtonHostOf(*item.control);
            tips.push_back(host->ToolTip());
            if (host->StringValue() == KeptTiersText("Extrait de compte"))
                extrait = host;
        }
        std::vector<std::string> expected;
        for (const std::string& tip : c.tips)
            expected.push_back(KeptTiersText(tip.c_str()));
        EXPECT_EQ(tips, expected);
        EXPECT_EQ(extrait != nullptr, c.statement);
        if (!c.statement) {
            // No statement of a party here: the command changes nothing.
            display->DoCommand(kORVUserTiersExtraitCommand);
            EXPECT_EQ(Next(), 0);
            continue;
        }
        // The selected party becomes the window's current id, its
        // statement shows at the next idle time.
        ASSERT_NE(extrait, nullptr);
        // A cast sideways: the same object is both a display and a list of parties, and
        // GetShownTiers belongs to the latter.
        auto* viewer = dynamic_cast<ORVUserListeTiers*>(display);
        ASSERT_NE(viewer, nullptr);
        // The list's selection is enough for the statement; UserSelectionChanged is not called
        // here.
        dynamic_cast<CPDataViewer*>(display)->GetListView()->SetSelection({0});
        const short party = viewer->GetShownTiers().GetNthResource(
            static_cast<short>(viewer->ListToDataIndex(1)), true);
        extrait->Click();
        short current = 0;
        EXPECT_TRUE(window->GetCurrentID(&current));
        EXPECT_EQ(current, party);
        EXPECT_EQ(Next(), c.display == 3031 ? 3034 : 3044);
    }
}

TEST_F(TiersListeDisplays, TheListsMenuIsNamedAfterItsPartiesAndLeavingGivesThePlainEditionBack)
{
    MenuBarScope scope;
    CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    for (const auto& [id, title] : {std::pair<short, const char*>{3051, "Tiers"}, {3031, "Clients"},
                                    {3041, "Fournisseurs"}}) {
        SCOPED_TRACE(id);
        window->SelectDisplay(id, false);
        const std::vector<long> ids = scope.menus.MenuIds();
        const auto group = std::find(ids.begin(), ids.end(), 1103);
        ASSERT_NE(group, ids.end());
        // Stops the test before the next line would read past the end of the menus.
        ASSERT_NE(group + 1, ids.end());
        EXPECT_EQ(*(group + 1), 9200) << "after the group's menus";
        const auto* menu = scope.menus.Find(scope.menus.GetMenuRef(9200));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title, KeptTiersText(title));
        const std::vector<unsigned long> edit = scope.menus.Commands(scope.menus.GetMenuRef(2));
        // With the list shown, menu 2 holds 23 commands, its last being 9050; once the list is
        // left, it is back to 7.
        ASSERT_EQ(edit.size(), 23u);
        EXPECT_NE(std::find(edit.begin(), edit.end(), 603ul), edit.end());
        EXPECT_EQ(edit.back(), 9050ul);
        Leave();
        // A reference of 0 means the menu is no longer in the bar.
        EXPECT_EQ(scope.menus.GetMenuRef(9200), 0);
        EXPECT_EQ(scope.menus.Commands(scope.menus.GetMenuRef(2)).size(), 7u);
    }
}

TEST_F(TiersListeDisplays, TheOtherPartiesShowTheirListUnderTheirBarWithTheirMenus)
{
    MenuBarScope scope;
    CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    MemoryCompte* courant = AddMember("Courant.cpt", true);
    // Bernard's is the only operation expected below; Durand's 40 lies in the same account to show
    // that the detail filters by party.
    Add(*courant, -15, kBernard);
    Add(*courant, 40, kDurand);
    // Both ids show the same class of display. Each round ends by leaving, so the second one
    // starts from the plain menus again.
    for (short id : {short(3057), short(3058)}) {
        SCOPED_TRACE(id);
        auto* display = Show<ORVMainWindowGroupeAutresTiersDisplay>(id);
        ASSERT_NE(display, nullptr);
        ASSERT_NE(window->GetSegmentBar(), nullptr);
        EXPECT_EQ(window->GetSegmentBar()->GetSegmentedControl()->GetSelectedSegment(), 1) << "\"Autres tiers\"";
        EXPECT_EQ(display->GetLines().GetNumItems(), 1u) << "Bernard alone";
        Rect frame{};
        display->GetSplitView()->GetFrame(&frame);
        EXPECT_EQ(display->GetSplitView()->GetDividerPosition(), static_cast<short>((frame.bottom - frame.top) / 3));
        EXPECT_TRUE(ShowsTheHint(*display));
        EXPECT_EQ(StripIDs(*display->GetToolbar()), (std::vector<std::string>{"1", "1", "1", "4", "|", "4"}));
        auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(Select(*display, {0}));
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(Lines(*detail), (std::multiset<std::pair<std::string, long>>{{"Courant.cpt", 1500}}));
        const auto* menu = scope.menus.Find(scope.menus.GetMenuRef(9200));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title, KeptTiersText("Autres tiers"));
        EXPECT_EQ(scope.menus.Commands(scope.menus.GetMenuRef(2)).size(), 16u);
        Leave();
        EXPECT_EQ(scope.menus.Commands(scope.menus.GetMenuRef(2)).size(), 7u);
    }
}

TEST_F(TiersListeDisplays, TheOtherPartiesByMonthStandUnderTheSameBarAndTiersShowsTheirList)
{
    MenuBarScope scope;
    CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    auto* liste = Show<ORVMainWindowGroupeAutresTiersDisplay>(3058);
    ASSERT_NE(liste, nullptr);
    // Kept to compare addresses after the switch: between displays of the same section the bar is
    // not rebuilt, only its selected segment moves, from 1 to 2.
    ORVMainWindowSegmentTopView* bar = window->GetSegmentBar();
    ASSERT_NE(bar, nullptr);
    auto* parMois = Show<ORVMainWindowGroupeAutresTiersParMoisDisplay>(3059);
    ASSERT_NE(parMois, nullptr);
    EXPECT_EQ(window->GetSegmentBar(), bar) << "the bar stays";
    EXPECT_EQ(bar->GetSegmentedControl()->GetSelectedSegment(), 2) << "\"Suivi par mois\"";
    // The cast names the base class whose count is wanted.
    EXPECT_EQ(static_cast<ORVUserSubTiersResourceSet&>(*parMois).GetResourcesCount(), 1) << "Bernard alone";
    Rect frame{};
    parMois->GetSplitView()->GetFrame(&frame);
    // Two thirds go to the table here, against one third for the list. Multiplying first matters
    // for the rounding: 401 gives 267, where dividing first would give 266.
    EXPECT_EQ(parMois->GetSplitView()->GetPosition(1), static_cast<short>((frame.bottom - frame.top) * 2 / 3));
    EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(parMois->GetSubDisplay()), nullptr) << "the table's hint";
    const auto* menu = scope.menus.Find(scope.menus.GetMenuRef(5700));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title, KeptTiersText("Suivi"));
    EXPECT_EQ(scope.menus.Commands(scope.menus.GetMenuRef(2)).size(), 11u);
    // "Tiers…": the list at the next idle time, nothing else shown before.
    window->selections.clear();
    // The command only asks for the display. Nothing is selected while it runs, so the display
    // handling it is not replaced in the middle of its own call.
    EXPECT_TRUE(parMois->DoCommand(4110));
    EXPECT_TRUE(window->selections.empty());
    // 3058, not 3057, though both show the same class of list.
    EXPECT_EQ(Next(), 3058);
    // The window is asked again, since `parMois` is no longer the current display after the
    // switch.
    EXPECT_NE(dynamic_cast<ORVMainWindowGroupeAutresTiersDisplay*>(window->GetCurrentDisplay()), nullptr);
}

}  // namespace
