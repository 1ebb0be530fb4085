// The register shown in a main window: its panes and toolbar, its menus,
// the state it leaves and finds again with the changes made meanwhile, the
// day's events, the offer to adjust the reconciliation dates and the jump
// to the other side of a transfer.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/account/register/ORVCompteListBars.h"
#include "app/account/register/ORVCompteListPanels.h"
#include "app/account/register/ORVCompteListView.h"
#include "app/mainwindow/ORVMainWindowMessageView.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPViewToolbarView.h"
#include "tests/app/account/displays/CompteDisplaysTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The register display noting how often it handled the day's events.
class CountingListDisplay : public ORVMainWindowCompteListDisplay {
public:
    // The counter belongs to the caller and is held by reference, so it must outlive the display.
    // The fixture passes its own member, which lets one count run on while registers come and go.
    CountingListDisplay(const ORVDisplayMakeArgs& args, ORVCompte& account, int& handled)
        : ORVMainWindowCompteListDisplay(&args.window, args.documentID, args.displayID, args.container, account),
          mHandled(handled)
    {
    }
    // Counts the call in place of the base class's handling, which is not called, so the tests see
    // when the day's events would be handled without any of them being carried out.
    void DoUserHandleTodayEvents(bool) override { ++mHandled; }

private:
    int& mHandled;
};

// A menu bar host noting the ids of the menus it removes.
class RemovalsHost : public CPRecordingMenuBarHost {
public:
    bool RemoveMenu(long ref) override
    {
        // The id is read before the base class removes the menu, while the ref still stands for
        // it. It is noted whatever the removal then returns.
        removed.push_back(GetMenuID(ref));
        return CPRecordingMenuBarHost::RemoveMenu(ref);
    }
    std::vector<long> removed;
};

class CompteListDisplayTest : public CompteWindowFixture {
protected:
    void SetUp() override
    {
        CompteWindowFixture::SetUp();
        ORVInstallMenuDescriptions();
        // Starts at 2002 so that 2001 stays free for the register registered below.
        RecordDisplays(2002, 2999);
        // As the container tells the window when the accounts open.
        window->CompteOpened(first.AsDocument());
        window->CompteOpened(second.AsDocument());
        // One registration serves both accounts: the account comes from the arguments of each
        // request, and the captured fixture supplies the counter that the displays share.
        registry.RegisterDisplays(2001, 2001, [this](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
            return new CountingListDisplay(args, *ORVCompteOf(args.compte), todayEvents);
        });
    }

    // Looks the display up afresh at each call, so call it again after a switch of display or
    // account. It throws because the fatal gtest assertions need a function returning void; gtest
    // reports the exception as a failure of the test.
    ORVMainWindowCompteListDisplay& Shown()
    {
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        if (!display)
            throw std::logic_error("the register is not shown");
        return *display;
    }
    // An operation of that day of March 2024.
    static Operation Op(int day, double montant, OpStatus status = kOpEngagee)
    {
        // The header keeps its default data id. A test that passes the operation to
        // ModifyOperation sets header.dataID to the id of the operation being replaced first.
        Operation op;
        op.date = CPGetDate(static_cast<unsigned short>(day), 3, 2024);
        op.montant = montant;
        op.status = status;
        return op;
    }
    // The operations the register lists, in order.
    static std::vector<unsigned int> Listed(ORVCompteList& list)
    {
        std::vector<unsigned int> ids;
        Operation op;
        unsigned int id = 0;
        unsigned int line = 0;
        // The first call opens the walk and the later ones continue it until one returns false, so
        // an empty register gives an empty vector. The line number is required by the calls and
        // not used here.
        for (bool more = list.GetFirstOperation(&op, &id, &line); more; more = list.GetNextOperation(&op, &id, &line))
            ids.push_back(id);
        return ids;
    }
    // A tuple can be compared and printed by the assertions as one value, so a failure shows the
    // four numbers of the frame together.
    static std::tuple<double, double, double, double> Frame(CPPane* pane)
    {
        const CPHostRect r = FrameOf(pane);
        return {r.x, r.y, r.width, r.height};
    }

    int todayEvents = 0;
};

TEST_F(CompteListDisplayTest, ThePanesStackUpAndTheBalancesSwitchMovesTheRestUpAndBack)
{
    window->SelectDocumentItem(1001, false, true);
    ORVMainWindowCompteListDisplay& display = Shown();
    const CPHostRect container = FrameOf(display.GetContainerView());
    const double width = container.width;
    EXPECT_EQ(Frame(display.GetSoldesStrip()), std::make_tuple(0.0, 0.0, width, 50.0));
    EXPECT_EQ(Frame(display.GetToolbar()), std::make_tuple(0.0, 50.0, width, 34.0));
    // The list starts at 83, one below the toolbar's end at 50 + 34 = 84, so the two overlap by
    // one, and 35 are kept for the totals. In a container 600 high the list gets 600 - 83 - 35 =
    // 482 and the totals strip ends at 83 + 482 + 35 = 600.
    const double listHeight = container.height - 83 - 35;
    EXPECT_EQ(Frame(display.GetListPane()), std::make_tuple(0.0, 83.0, width, listHeight));
    EXPECT_EQ(Frame(display.GetTotauxStrip()), std::make_tuple(0.0, 83.0 + listHeight, width, 35.0))
        << "right under the list";
    EXPECT_EQ(display.GetBottomBar()->GetParent(), window->GetBottomView());
    // The register works with the display's panes.
    EXPECT_EQ(display.GetListView(), display.GetListPane());
    EXPECT_EQ(display.GetSoldesView(), display.GetSoldesStrip());

    // The frames are kept before the first switch, so that the second one can be checked to bring
    // back the exact layout, the corner view included, and not merely a similar one.
    std::vector<std::tuple<double, double, double, double>> before;
    std::vector<CPPane*> panes = {display.GetSoldesStrip(), display.GetToolbar(), display.GetListPane(),
                                  display.GetCornerView(), display.GetTotauxStrip()};
    for (CPPane* pane : panes)
        before.push_back(Frame(pane));
    display.DoUserSwitchSoldes();
    EXPECT_FALSE(display.GetSoldesStrip()->IsVisible());
    EXPECT_EQ(Frame(display.GetToolbar()), std::make_tuple(0.0, 1.0, width, 34.0)) << "up by the strip's height - 1";
    // The list rises by 49, from 83 to 34, and grows by the same 49, so its bottom edge stays at
    // 83 + listHeight, where the totals strip begins.
    EXPECT_EQ(Frame(display.GetListPane()), std::make_tuple(0.0, 34.0, width, listHeight + 49));
    EXPECT_EQ(display.GetPrefs().showSoldes, 0);
    display.DoUserSwitchSoldes();
    EXPECT_TRUE(display.GetSoldesStrip()->IsVisible());
    EXPECT_EQ(display.GetPrefs().showSoldes, 1);
    for (std::size_t n = 0; n < panes.size(); ++n)
        EXPECT_EQ(Frame(panes[n]), before[n]) << "pane " << n;
    Tick(*window);
}

TEST_F(CompteListDisplayTest, TheToolbarHoldsTheTenItemsInOrderAndTheirMenusReachTheRegister)
{
    window->SelectDocumentItem(1001, false, true);
    ORVMainWindowCompteListDisplay& display = Shown();
    CPViewToolbarView& toolbar = *display.GetToolbar();
    struct Expected {
        unsigned long command;
        ORVViewToolbarItemPosition place;
        bool listensToList;
    };
    // Listed in toolbar order: eight items on the left, then two on the right. The position in
    // this table plus one is the item's number in the toolbar.
    const Expected expected[] = {
        {3124, kORVViewToolbarLeft, false}, {3125, kORVViewToolbarLeft, false}, {3110, kORVViewToolbarLeft, false},
        {3111, kORVViewToolbarLeft, true},  {3117, kORVViewToolbarLeft, true},  {3112, kORVViewToolbarLeft, true},
        {3126, kORVViewToolbarLeft, true},  {3107, kORVViewToolbarLeft, false}, {9200, kORVViewToolbarRight, false},
        {600, kORVViewToolbarRight, false},
    };
    // Fatal on a mismatch, because the loop below runs to the toolbar's own count and indexes this
    // table with it; an eleventh item would read past its end.
    ASSERT_EQ(toolbar.GetNbOfItems(), std::size(expected));
    CPCommandHandler* list = display.GetListPane();
    for (unsigned int n = 1; n <= toolbar.GetNbOfItems(); ++n) {
        SCOPED_TRACE(n);
        CPViewToolbarViewItem item;
        ASSERT_TRUE(toolbar.GetItem(n, &item));
        EXPECT_EQ(item.control->GetCommand(), expected[n - 1].command);
        EXPECT_EQ(item.position, expected[n - 1].place);
        // Toolbar items count from 1, so item 10 is the last entry of the table, command 600. The
        // comparison checks both ways: item 10 must have the list pane as its handler and items 1
        // to 9 must not.
        EXPECT_EQ(item.control->GetCommandHandler() == list, n == 10) << "only the columns button talks to the list";
        unsigned int pane = 0;
        EXPECT_TRUE(toolbar.GetSubPaneID(*item.control, &pane));
        // The sub-pane id found for a control equals its item number, so the two numberings can be
        // used for one another here.
        EXPECT_EQ(pane, n);
    }
    // The register reaches each menu through its getter.
    EXPECT_NE(display.GetSelectionsMenuControl(), nullptr);
    EXPECT_NE(display.GetDeviseMenuControl(), nullptr);
    EXPECT_NE(display.GetEnclosuresPopUpMenu(), nullptr);
    EXPECT_EQ(display.GetPointerButton()->GetCommand(), 3107u);
    Tick(*window);
}

TEST_F(CompteListDisplayTest, MenusGoInBeforeMenuThreeAndComeOutInReverse)
{
    for (bool titres : {false, true}) {
        SCOPED_TRACE(titres);
        MenuBarScope scope;
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        // Takes the place of the scope's own host for this pass, since the order of removal has to
        // be observed as well as the menus left standing.
        RemovalsHost removals;
        CPSetMenuBarHost(&removals);
        first.hasTitres = titres;
        ORVDisplayMakeArgs args{*window, 1001, 2001, window->GetDisplayContainer(), nullptr, nullptr, 0};
        {
            // Built directly and not through the window, so that the test itself decides when the
            // menus go in and come out. The inner block ends the display's life while the removals
            // host is still the current one.
            ORVMainWindowCompteListDisplay display(&args.window, 1001, 2001, args.container, first);
            display.InstallMenus();
            // The account's securities decide which list menu is installed: 2110, opening with
            // command 3102, when it holds some, and 2100, opening with command 3100, when it does
            // not.
            const long list = titres ? 2110 : 2100;
            EXPECT_EQ(removals.MenuIds(), (std::vector<long>{1, 2, 1000, 2000, 212, list, 3, 4}));
            const std::vector<unsigned long> edit = removals.Commands(removals.GetMenuRef(2));
            EXPECT_EQ(edit.size(), 37u) << "the register's \"Édition\"";
            EXPECT_EQ(removals.Commands(removals.GetMenuRef(list)).front(), titres ? 3102u : 3100u);
            display.UninstallMenus();
            // Exactly the four menus that were inserted between 2 and 3, last one first. Menus 1,
            // 2, 3 and 4 are not removed; menu 2 has its commands exchanged instead, from 37 back
            // to 7.
            EXPECT_EQ(removals.removed, (std::vector<long>{list, 212, 2000, 1000}));
            EXPECT_EQ(removals.Commands(removals.GetMenuRef(2)).size(), 7u) << "\"Édition\" as it was";
        }
        // The host is a plain pointer to a local of this pass. The scope's host goes back before
        // the local is destroyed at the closing brace, otherwise the menu bar would point at a
        // dead object.
        CPSetMenuBarHost(&scope.menus);
    }
}

TEST_F(CompteListDisplayTest, ChangesMadeWhileAnotherDisplayShowsAreReplayedAndTheTotalsAreTheAccounts)
{
    // Enough lines before the three watched ones for the list to scroll.
    std::vector<unsigned int> earlier;
    // The days run from 1 to 28 February and start again, so n = 0, 28 and 56 all fall on the 1st.
    // All sixty come before the March operations, which therefore end the list.
    for (int n = 0; n < 60; ++n) {
        Operation op = Op(1, -1);
        op.date = CPGetDate(static_cast<unsigned short>(n % 28 + 1), 2, 2024);
        earlier.push_back(first.AddMemoryOperation(op));
    }
    const unsigned int kept = first.AddMemoryOperation(Op(1, -30));
    const unsigned int changed = first.AddMemoryOperation(Op(2, -40));
    const unsigned int gone = first.AddMemoryOperation(Op(3, 500, kOpPointee));
    window->SelectDocumentItem(1001, false, true);
    ORVMainWindowCompteListDisplay& before = Shown();
    const std::vector<unsigned int> listed = Listed(before);
    ASSERT_EQ(listed.size(), 63u);
    // Checks the starting order before relying on it: the comparisons further down treat the last
    // three lines as the watched ones.
    ASSERT_EQ(std::vector<unsigned int>(listed.end() - 3, listed.end()),
              (std::vector<unsigned int>{kept, changed, gone}));
    const long bottom = before.GetListPane()->GetScrollPosition();
    before.GetListPane()->ScrollTo(bottom / 2);
    const long scroll = before.GetListPane()->GetScrollPosition();
    ASSERT_GT(scroll, 0);
    ASSERT_NE(scroll, bottom) << "a place of its own, not where a register opens";
    // Row 20 lies among the February lines, ahead of everything changed below, so the same row
    // number still means the same operation after the replay.
    before.GetListPane()->SetSelection({20});

    window->SelectDisplay(2002, false);
    Tick(*window);
    // Elsewhere: one operation added, one changed, one deleted.
    Operation added = Op(4, 70);
    unsigned int addedAt = 0;
    first.AddOperation(added, &addedAt, false);
    Operation now = Op(2, -90);
    // The replacement carries the id of the operation it replaces; a freshly made one has no link
    // to it.
    now.header.dataID = changed;
    first.ModifyOperation(changed, now);
    first.DeleteOperation(gone);
    // A state is looked up by document item, display and a key, which for a register is the
    // address of the account's document. All three have to match.
    ORVDisplayState* state = window->FindDisplaySate(1001, 2001, reinterpret_cast<long>(&first.AsDocument()));
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->addedOperations, nullptr) << "the window recorded the changes";

    window->SelectDisplay(2001, false);
    ORVMainWindowCompteListDisplay& after = Shown();
    std::vector<unsigned int> expected = earlier;
    // The deleted operation is missing and the added one, dated 4 March, follows the changed one,
    // still dated 2 March: 60 + 3 = 63 lines, as many as before.
    expected.insert(expected.end(), {kept, changed, addedAt});
    std::vector<unsigned int> shown = Listed(after);
    // February operations share days, so their order among themselves is not what is tested and
    // both sides are sorted. The last three stay unsorted, which keeps their order under test.
    std::sort(shown.begin(), shown.end() - 3);
    std::sort(expected.begin(), expected.end() - 3);
    EXPECT_EQ(shown, expected);
    std::vector<long> selection;
    after.GetListPane()->GetSelection(selection);
    EXPECT_EQ(selection, std::vector<long>{20}) << "the selection as it was left";
    EXPECT_EQ(after.GetListPane()->GetScrollPosition(), scroll) << "the scroll as it was left";
    EXPECT_EQ(state->addedOperations, nullptr) << "replayed once";
    EXPECT_EQ(state->modifiedOperations, nullptr);
    EXPECT_EQ(state->deletedOperations, nullptr);

    ExtMontantSet totals;
    after.ORVCompteModule::GetTotaux(&totals);
    // Sixty operations of -1, the untouched -30 and the changed one at its new amount: -60 - 30 -
    // 90 = -180. Had the old -40 been left in, or not taken out, the sum would differ.
    EXPECT_DOUBLE_EQ(totals.depense.engage, -180);
    EXPECT_DOUBLE_EQ(totals.recette.engage, 70);
    EXPECT_DOUBLE_EQ(totals.recette.pointe, 0) << "the deleted operation counts no more";
    EXPECT_EQ(after.GetOperationsNbr(), 63u);
    Tick(*window);
}

// The window keeps each account's register state under that account: the
// second account's register neither finds nor takes the first one's.
TEST_F(CompteListDisplayTest, ARegisterStateIsFoundAgainOnlyForItsOwnAccount)
{
    // Both accounts get five lines, so row 1 exists in either register. A state applied to the
    // wrong account would then show up as a selected row and not be hidden by a shorter list.
    for (int day = 1; day <= 5; ++day) {
        first.AddMemoryOperation(Op(day, -day));
        second.AddMemoryOperation(Op(day, day));
    }
    const auto selected = [this] {
        std::vector<long> rows;
        Shown().GetListPane()->GetSelection(rows);
        return rows;
    };
    window->SelectDocumentItem(1001, false, true);
    Shown().GetListPane()->SetSelection({1});
    window->SelectDocumentItem(1002, false, true);
    EXPECT_EQ(second.GetCompteList(), static_cast<ORVCompteList*>(&Shown()));
    EXPECT_EQ(selected(), std::vector<long>{}) << "the second account's register opens with nothing selected";

    const long firstKey = reinterpret_cast<long>(&first.AsDocument());
    const long secondKey = reinterpret_cast<long>(&second.AsDocument());
    EXPECT_NE(window->FindDisplaySate(1001, 2001, firstKey), nullptr);
    // The second register is still showing and has left no state yet. The crossed lookups, one
    // account's item with the other's key, must find nothing either.
    EXPECT_EQ(window->FindDisplaySate(1001, 2001, secondKey), nullptr);
    EXPECT_EQ(window->FindDisplaySate(1002, 2001, firstKey), nullptr);

    window->SelectDocumentItem(1001, false, true);
    EXPECT_EQ(selected(), std::vector<long>{1}) << "the first account's own state";
    // Leaving the second register has now stored its state, under its own item and its own key.
    EXPECT_NE(window->FindDisplaySate(1002, 2001, secondKey), nullptr);
    EXPECT_EQ(window->FindDisplaySate(1002, 2001, firstKey), nullptr);
    window->SelectDocumentItem(1002, false, true);
    EXPECT_EQ(selected(), std::vector<long>{});
    Tick(*window);
}

TEST_F(CompteListDisplayTest, WithoutItsKeptLinesTheRegisterListsEverythingAndLeavesTheChangesRecorded)
{
    const unsigned int a = first.AddMemoryOperation(Op(1, -30));
    window->SelectDocumentItem(1001, false, true);
    window->SelectDisplay(2002, false);
    Operation added = Op(4, 70);
    unsigned int addedAt = 0;
    first.AddOperation(added, &addedAt, false);
    // Something else took the lines the register kept.
    CPBroadcastArray_T<ListDataItem> taken{5};
    // Claims the kept lines from the account's totals, so that the register finds none when it is
    // shown again. The assertion makes sure there were lines to take; without that the test would
    // prove nothing.
    ASSERT_TRUE(first.GetTotaux()->GetPreloadListArray(taken));

    window->SelectDisplay(2001, false);
    // The list is built from the account, which already holds the added operation. Replaying the
    // recorded addition on top of it would list that operation twice.
    EXPECT_EQ(Listed(Shown()), (std::vector<unsigned int>{a, addedAt})) << "every operation of the account";
    ORVDisplayState* state = window->FindDisplaySate(1001, 2001, reinterpret_cast<long>(&first.AsDocument()));
    ASSERT_NE(state, nullptr);
    EXPECT_NE(state->addedOperations, nullptr) << "not replayed, not cleared";
    Tick(*window);
}

TEST_F(CompteListDisplayTest, TheDaysEventsAreHandledOnTheFirstRegisterOfTheAccountOnly)
{
    window->SelectDocumentItem(1001, false, true);
    EXPECT_EQ(todayEvents, 1);
    window->SelectDisplay(2002, false);
    window->SelectDisplay(2001, false);
    // The count lives in the fixture, so a register made anew for the same account would still be
    // caught adding to it.
    EXPECT_EQ(todayEvents, 1) << "shown again";
    window->SelectDocumentItem(1002, false, true);
    EXPECT_EQ(todayEvents, 2) << "another account's first";
    Tick(*window);
}

TEST_F(CompteListDisplayTest, TheDatesMessageComesOnceWhenAChangeUnadjustsThemAndAdjustingHidesIt)
{
    // Unadjusted from the start: no offer at opening.
    first.AddMemoryOperation(Op(10, -5, kOpPointee));
    // The engaged operation of 2 March stands before the ticked one of 10 March, which counts as
    // unadjusted. Moving it to the 20th adjusts the dates, and moving it back to the 2nd undoes
    // that; the rest of the test switches between these two.
    const unsigned int early = first.AddMemoryOperation(Op(2, -8));
    window->SelectDocumentItem(1001, false, true);
    ORVMainWindowCompteListDisplay& display = Shown();
    EXPECT_FALSE(window->MessageVisible());
    display.DoUserEdit();
    EXPECT_FALSE(window->MessageVisible()) << "not seen adjusted yet";

    // Adjusted, then unadjusted by an edit: the offer comes once.
    Operation later = Op(20, -8);
    later.header.dataID = early;
    first.ModifyOperation(early, later);
    // This command makes the register see the dates adjusted. Without it the later change would be
    // just like the opening, where unadjusted dates bring no offer.
    display.DoUserEdit();
    EXPECT_FALSE(window->MessageVisible());
    Operation back = Op(2, -8);
    back.header.dataID = early;
    first.ModifyOperation(early, back);
    // A different command from the other steps, showing that the check does not hang on editing
    // alone.
    display.DoUserDuplicate();
    ASSERT_TRUE(window->MessageVisible());
    EXPECT_EQ(window->GetMessageID(), 1);
    window->HideMessage();
    display.DoUserEdit();
    EXPECT_FALSE(window->MessageVisible()) << "once only";

    // "Ajuster" sends 3109 to the register, which hides the bar.
    first.ModifyOperation(early, later);
    // Seeing the dates adjusted again arms the offer once more, so that the next change to
    // unadjusted dates can bring it back after it was shown and hidden.
    display.DoUserEdit();
    first.ModifyOperation(early, back);
    display.DoUserEdit();
    ASSERT_TRUE(window->MessageVisible());
    window->GetMessageBar()->GetButton()->HandleClick();
    EXPECT_FALSE(window->MessageVisible());

    // The offer goes with the register it sends to.
    first.ModifyOperation(early, later);
    display.DoUserEdit();
    first.ModifyOperation(early, back);
    display.DoUserEdit();
    ASSERT_TRUE(window->MessageVisible());
    window->SelectDisplay(2002, false);
    Tick(*window);
    EXPECT_FALSE(window->MessageVisible());
}

TEST_F(CompteListDisplayTest, ATransferShowsTheOtherAccountsRegisterOnItsOperation)
{
    second.AddMemoryOperation(Op(1, 10));
    // The second of two operations, so a register that merely selected its first line would fail.
    const unsigned int other = second.AddMemoryOperation(Op(2, 20));
    window->SelectDocumentItem(1001, false, true);
    EXPECT_TRUE(Shown().DoUserShowVirement(second, other));
    EXPECT_EQ(window->GetSelectedDocumentItem(), 1002);
    ORVMainWindowCompteListDisplay& shown = Shown();
    EXPECT_EQ(second.GetCompteList(), static_cast<ORVCompteList*>(&shown));
    std::vector<long> rows;
    shown.GetListPane()->GetSelection(rows);
    ASSERT_EQ(rows.size(), 1u);
    ListDataItem item;
    // The pane's selection counts rows from 0 and the register's items count from 1, hence the +
    // 1. The item's type is checked before its operation data is read.
    ASSERT_TRUE(shown.GetListItem(static_cast<unsigned int>(rows.front() + 1), &item));
    EXPECT_EQ(item.type, kListOperation);
    const unsigned int selected = item.data.op.op;
    EXPECT_EQ(selected, other);
    Tick(*window);

    TypedCompte outside{"Ailleurs"};
    // An account that is not in the window makes the call return false, and the document shown
    // before stays selected.
    EXPECT_FALSE(Shown().DoUserShowVirement(outside, 1)) << "not a member the window lists";
    EXPECT_EQ(window->GetSelectedDocumentItem(), 1002);
    Tick(*window);
}

TEST_F(CompteListDisplayTest, TheSubDisplayIsTheRegisterWithoutStripsAndKeepsItsPlaceInTheSubFields)
{
    for (int n = 1; n <= 30; ++n)
        first.AddMemoryOperation(Op(n % 28 + 1, -n));
    window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, false);
    // Acts as the display that the sub-display belongs to. It is declared outside the block, so it
    // outlives the sub-display that is given its address.
    RecordingDisplay host(ORVDisplayMakeArgs{*window, 6, 1001, window->GetDisplayContainer(), nullptr, nullptr, 0},
                          log);
    {
        ORVMainWindowCompteListSubDisplay sub(window, 6, 0, window->GetDisplayContainer(), first, &host);
        CPViewToolbarView& toolbar = *sub.GetToolbar();
        ASSERT_EQ(toolbar.GetNbOfItems(), 9u) << "no reconciliation button";
        CPViewToolbarViewItem item;
        // With the pointer button 3107 gone, the items after it move up by one: 9200 is item 8
        // here and item 9 in the full register.
        ASSERT_TRUE(toolbar.GetItem(8, &item));
        EXPECT_EQ(item.control->GetCommand(), 9200u);
        EXPECT_EQ(sub.GetPointerButton(), nullptr);
        EXPECT_EQ(sub.GetSoldesView(), nullptr);
        EXPECT_EQ(sub.GetTotauxView(), nullptr);
        // With neither strip present the toolbar is at the top and the list takes all the height
        // below its 34.
        EXPECT_EQ(Frame(sub.GetListPane()), std::make_tuple(0.0, 34.0, FrameOf(window->GetDisplayContainer()).width,
                                                            FrameOf(window->GetDisplayContainer()).height - 34));
        EXPECT_EQ(Listed(sub).size(), 30u);

        sub.GetListPane()->SetSelection({3, 4});
        std::unique_ptr<ORVDisplayState> state(sub.GetState());
        // A display and its sub-display can share one state object because each writes its own
        // fields; if the sub-display used listSelection it would overwrite its host's selection.
        EXPECT_EQ(state->subListSelection.GetNumItems(), 2u);
        EXPECT_EQ(state->listSelection.GetNumItems(), 0u) << "the display's own fields untouched";
        // Cleared first, so that finding rows 3 and 4 again can come from SetState alone.
        sub.GetListPane()->SetSelection({});
        sub.SetState(*state);
        std::vector<long> rows;
        sub.GetListPane()->GetSelection(rows);
        EXPECT_EQ(rows, (std::vector<long>{3, 4}));
    }
}

}  // namespace
