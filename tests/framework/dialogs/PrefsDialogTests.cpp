/*
 * Plays scripted user actions on preference dialogs and checks which panes run, in what order, and
 * which ones save. A pane joins its dialog when it is constructed on it; Display then runs panes
 * until a scripted button press ends the dialog. The fixture supplies the descriptions of the
 * dialog and of the pane items, while the panes write their runs and saves to a log. The tests
 * queue a script before they build the dialog it is meant for. Later tests check the parts below
 * the dialog: appended items, the sorted list and the pane array.
 */
#include "framework/dialogs/CPPrefsDialog.h"
#include "system/SystemFeedback.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Step = ScriptedHostFactory::Step;
constexpr short kPrefsDialog = 5302;

// A dialog whose panes' items are always in place.
class InstallingDialog : public CPPrefsDialog {
public:
    InstallingDialog() : CPPrefsDialog(kPrefsDialog, nullptr, false, false) {}
    // Answering true is what lets a pane run. The base class installs none, so with it Display
    // would return without running any pane, as the test of sorted panes shows.
    bool InstallPane(CPPrefsPane*) override { return true; }
};

// A pane that may change its settings while it runs and writes down what
// happens to it.
class LoggingPane : public CPPrefsPane {
public:
    // The name is used twice: as the pane's title and, after "About ", as the comment that the
    // dialog shows in item 5. The first 0 stands where ItemsPane passes the number of a described
    // item list, so this pane brings no items of its own.
    LoggingPane(CPPrefsDialog* dialog, short id, const char* name, std::vector<std::string>& log, bool changes)
        : CPPrefsPane(dialog, id, PStr(name), 0, 0, PStr(std::string("About ") + name)),
          mLog(log),
          mChanges(changes),
          mName(name)
    {
    }
    short Process(short ownItems, void* data) override
    {
        mLog.push_back("run " + mName + (data ? " with data" : ""));
        // The fixture's description has seven items, and this pane adds none, so the dialog's own
        // count must be 7 on each run.
        EXPECT_EQ(ownItems, 7);
        // The pane becomes dirty before the base class takes over, so the change is already there
        // when the script switches panes or ends the dialog.
        if (mChanges)
            SetDirty(true);
        return CPPrefsPane::Process(ownItems, data);
    }
    // Only the call is logged, which lets a test compare both the set of saved panes and their
    // order.
    void SaveSettings() override { mLog.push_back("save " + mName); }

private:
    // A reference to a log owned by the fixture or test, so that entries outlive the panes that
    // wrote them. The log must be declared before the panes.
    std::vector<std::string>& mLog;
    bool mChanges;
    std::string mName;
};

constexpr short kSoundPane = 5310;
constexpr short kFolderPane = 5311;
constexpr short kPagesPane = 5312;
constexpr short kPopUpPane = 5313;

// A dialog whose panes are described: each pane's items come after the
// dialog's own while it runs.
class DescribedPanesDialog : public CPPrefsDialog {
public:
    DescribedPanesDialog() : CPPrefsDialog(kPrefsDialog, nullptr, false, false) {}
    bool InstallPane(CPPrefsPane* pane) override
    {
        // Keeps the number given to the pane's first item. With seven items in the dialog this is
        // 8 for each pane, provided the previous pane's items were removed first.
        firsts.push_back(AppendPaneItems(*pane));
        return true;
    }
    void RemovePane(CPPrefsPane*) override { RemovePaneItems(); }
    // Reached when a pane is constructed on the dialog, before Display: the test finds both pane
    // numbers here as soon as the panes exist.
    void HidePaneItems(short paneID) override { added.push_back(paneID); }

    std::vector<short> firsts;
    std::vector<short> added;
};

// Writes down the items after the dialog's own while it runs, as
// "number kind title", and ticks its first item through a wrapper.
class ItemsPane : public CPPrefsPane {
public:
    ItemsPane(CPPrefsDialog* dialog, short id, short paneID, std::vector<std::string>& seen)
        : CPPrefsPane(dialog, id, PStr("P" + std::to_string(id)), paneID, 0, PStr("")), mSeen(seen)
    {
    }
    short Process(short ownItems, void* data) override
    {
        CPPrefsDialog* dialog = GetDialog();
        // The cast relies on the fixture's factory, which gives each dialog a recording host.
        auto* host = static_cast<CPRecordingDialogHost*>(dialog->GetCocoaDialogController());
        // Starts just after the dialog's own items. For the sound pane that is 8 and 9, for the
        // folder pane 8 alone.
        for (short n = static_cast<short>(ownItems + 1); n <= dialog->GetNbOfItems(); ++n) {
            CPRecordingDialogItem* item = host->Item(n);
            mSeen.push_back(std::to_string(n) + " " + std::to_string(item ? item->Type() : 0) + " " +
                            (item ? item->title : std::string()));
        }
        // The wrapper on the first added item lives until Process returns, so it covers the whole
        // run of the base class. Items cannot be cut off while a wrapper stands on one of them, so
        // removal has to wait for that return.
        CPDialogItem first(dialog, static_cast<short>(ownItems + 1));
        first.Hide();
        return CPPrefsPane::Process(ownItems, data);
    }

private:
    std::vector<std::string>& mSeen;
};

Step ClickPane(std::int64_t row)
{
    // Item 6 is the pane list. Its rows count from 0, so ClickPane(1) picks the second pane,
    // whatever that pane's id is.
    return [row](CPRecordingDialogHost& h) { h.Item(6)->UserClickRow(row); };
}
class PrefsDialogs : public ::testing::Test, public ListDialogFixture {
protected:
    PrefsDialogs()
    {
        CPDialogDescription d;
        d.count = 7;
        d.width = 500;
        d.height = 300;
        // The title of item 3 is split after \x8E because a hex escape swallows every hex digit
        // that follows: the "fa" of "faut" would become part of the character.
        d.items = {Item(1, kItemTypeDefaultButton, 400, 260, 80, 20, "OK"),
                   Item(2, kItemTypeCancelButton, 300, 260, 80, 20, "Annuler"),
                   Item(3, kItemTypeButton, 10, 260, 80, 20,
                        "D\x8E"
                        "faut"),
                   Item(4, kItemTypeButton, 100, 260, 80, 20,
                        "R\x8E"
                        "tablir"),
                   Item(5, kItemTypeStaticText, 150, 10, 300, 16),
                   Item(6, kItemTypeList, 10, 10, 120, 240),
                   Item(7, kItemTypeUserItem, 140, 30, 350, 1)};
        table.Add(kPrefsDialog, d);

        CPDialogDescription sound;
        sound.count = 2;
        sound.items = {Item(1, kItemTypeCheckBox, 150, 40, 200, 18, "Son"),
                       Item(2, kItemTypeEditText, 150, 70, 60, 20)};
        table.Add(kSoundPane, sound);
        CPDialogDescription folder;
        folder.count = 1;
        // A scale that differs from the dialog's, so that a test can tell whether appended items
        // use their own: a left edge of 100 must come out as 200.
        folder.hScale = 2.0f;
        folder.items = {Item(1, kItemTypeStaticText, 100, 40, 100, 16, "Dossier")};
        table.Add(kFolderPane, folder);
        CPDialogDescription pages;
        pages.count = 3;
        pages.items = {Item(1, kItemTypeTabView, 150, 40, 300, 200), Item(2, kItemTypeTabItemBegin, 0, 0, 0, 0, "Page"),
                       Item(3, kItemTypeTabItemEnd, 0, 0, 0, 0)};
        // Index 2 is item 3, the end of the tab page. Its tab field names the tab view by its
        // number within this description, 1, which has to be shifted when the items are appended
        // elsewhere.
        pages.items[2].tab = 1;
        table.Add(kPagesPane, pages);
        CPDialogDescription popUp;
        popUp.count = 1;
        popUp.items = {Item(1, kItemTypePopUpItem, 150, 40, 200, 20, "Banque")};
        popUp.items[0].offset = 200;
        table.Add(kPopUpPane, popUp);
    }

    std::vector<std::string> log;
};

TEST_F(PrefsDialogs, WithoutPanesDisplayShowsTheDialogAndReturns)
{
    CPPrefsDialog dialog(kPrefsDialog, nullptr, false, false);
    short id = 5;
    dialog.Display(&id, nullptr);
    EXPECT_EQ(HostOf(dialog)->showCount, 1);
    EXPECT_EQ(HostOf(dialog)->passCount, 0);
    // With no pane to look for, the id is left as it came. An unknown id in a dialog that has
    // panes is set to 0 instead.
    EXPECT_EQ(id, 5);
}

TEST_F(PrefsDialogs, AnUnknownFirstIdShowsTheFirstPaneAndGivesBackZero)
{
    int data = 0;
    {
        factory.scripts.push_back({Press(1)});
        InstallingDialog dialog;
        LoggingPane a(&dialog, 10, "A", log, false);
        LoggingPane b(&dialog, 20, "B", log, false);
        short id = 99;
        dialog.Display(&id, &data);
        // Pane A ran only as a fallback for the unknown id 99. As the user chose no pane, 0 comes
        // back and not A's id 10; in the next block a click on B gives 20.
        EXPECT_EQ(id, 0);
        EXPECT_EQ(HostOf(dialog)->Item(5)->Text(), "About A");
        // Once Display has returned, no pane is current.
        EXPECT_EQ(dialog.GetCurrentPane(), -1);
    }
    {
        // The data go to the first pane that runs only.
        factory.scripts.push_back({ClickPane(1), Press(1)});
        InstallingDialog dialog;
        LoggingPane a(&dialog, 10, "A", log, false);
        LoggingPane b(&dialog, 20, "B", log, false);
        short id = 99;
        dialog.Display(&id, &data);
        EXPECT_EQ(id, 20);
    }
    // The log spans both blocks: one run from the first, two from the second. B gets no data
    // because A has already taken them.
    EXPECT_EQ(log, (std::vector<std::string>{"run A with data", "run A with data", "run B"}));
}

TEST_F(PrefsDialogs, OKSavesTheDirtyPanesInListOrderCancelSavesNone)
{
    // Item 2 is Cancel and item 1 is OK. The log is cleared for each round, because the fixture's
    // log would otherwise carry over the entries of the first.
    for (const short ending : {short{2}, short{1}}) {
        SCOPED_TRACE(ending);
        log.clear();
        // A runs first and changes; C is switched to and changes; B stays
        // clean. Clicking the pane already shown keeps it running.
        factory.scripts.push_back({ClickPane(0), ClickPane(2), Press(ending)});
        InstallingDialog dialog;
        LoggingPane a(&dialog, 1, "A", log, true);
        LoggingPane b(&dialog, 2, "B", log, false);
        LoggingPane c(&dialog, 3, "C", log, true);
        short id = 1;
        dialog.Display(&id, nullptr);
        // The id of the last pane shown comes back after Cancel as well as after OK.
        EXPECT_EQ(id, 3);
        std::vector<std::string> expected = {"run A", "run C"};
        // Saving waits until the dialog ends with OK: A was left long before, yet its save comes
        // after the run of C.
        if (ending == 1) {
            expected.push_back("save A");
            expected.push_back("save C");
        }
        EXPECT_EQ(log, expected);
    }
}

TEST_F(PrefsDialogs, ItemsThreeAndFourFollowTheShownPane)
{
    // Both panes say that they can revert, so a difference in item 4 can come only from the dirty
    // mark. Nothing is overridden for defaults, and item 3 stays disabled for both.
    class RevertingPane : public CPPrefsPane {
    public:
        using CPPrefsPane::CPPrefsPane;
        bool CanRevertSettings() override { return true; }
    };
    struct Look {
        bool defaults, revert;
        bool operator==(const Look&) const = default;
    };
    std::vector<Look> looks;
    const auto look = [&](CPRecordingDialogHost& h) {
        looks.push_back({h.Item(3)->IsEnabled(), h.Item(4)->IsEnabled()});
    };
    factory.scripts.push_back({[&](CPRecordingDialogHost& h) {
                                   // The look is taken before the click, while the first pane is
                                   // still the one shown.
                                   look(h);
                                   ClickPane(1)(h);
                               },
                               [&](CPRecordingDialogHost& h) {
                                   look(h);
                                   Press(2)(h);
                               }});
    InstallingDialog dialog;
    RevertingPane dirty(&dialog, 1, PStr("P"), 0, 0, PStr(""));
    RevertingPane clean(&dialog, 2, PStr("Q"), 0, 0, PStr(""));
    dirty.SetDirty(true);
    short id = 1;
    dialog.Display(&id, nullptr);
    EXPECT_EQ(looks, (std::vector<Look>{{false, true}, {false, false}}));
}

TEST_F(PrefsDialogs, ADescribedPanesItemsComeAfterTheDialogsOwnWhileItRuns)
{
    std::vector<std::string> seen;
    factory.scripts.push_back({ClickPane(1), Press(1)});
    DescribedPanesDialog dialog;
    ItemsPane sound(&dialog, 1, kSoundPane, seen);
    ItemsPane folder(&dialog, 2, kFolderPane, seen);
    // Constructing the panes has reported both item lists, in the order of construction and before
    // any pane runs.
    EXPECT_EQ(dialog.added, (std::vector<short>{kSoundPane, kFolderPane}));
    short id = 1;
    dialog.Display(&id, nullptr);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(dialog.firsts, (std::vector<short>{8, 8}));
    // The sound pane's two items, then the folder pane's one in their place.
    EXPECT_EQ(seen, (std::vector<std::string>{"8 4 Son", "9 7 ", "8 6 Dossier"}));
    EXPECT_EQ(dialog.GetNbOfItems(), 7);
    EXPECT_EQ(dialog.GetItemCount(), 7);
    EXPECT_EQ(dialog.GetCocoaDialogItem(8), nullptr);
    EXPECT_EQ(dialog.GetCocoaDialogItem(9), nullptr);
}

TEST_F(PrefsDialogs, AppendedItemsKeepTheirOwnScaleAndTabViewAndEndOnlyWithoutWrappers)
{
    CPDialog dialog(kPrefsDialog, nullptr, nullptr, 1, 2, 0, 0, 12);
    // The number returned is that of the first item added: seven are there already, so 8.
    EXPECT_EQ(dialog.AppendDialogItems(kFolderPane), 8);
    Rect r;
    dialog.GetItemRect(8, &r);
    // The folder description doubles its horizontal positions: 100 becomes 200, and the right edge
    // 100 + 100 becomes 400. The dialog's own scale stays 1.
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.right, 400);
    EXPECT_EQ(dialog.GetHScale(), 1.0);

    EXPECT_EQ(dialog.AppendDialogItems(kPagesPane), 9);
    EXPECT_EQ(dialog.GetNbOfItems(), 11);
    EXPECT_EQ(HostOf(dialog)->Item(9)->tabs, (std::vector<std::string>{"Page"}));
    // The tab view was item 1 of its description and is now item 9, so the link is moved by the 8
    // items in front of it: 1 + 8 = 9.
    EXPECT_EQ(HostOf(dialog)->Item(11)->tabIndex, 9);
    // A missing description appends nothing.
    EXPECT_EQ(dialog.AppendDialogItems(5399), 12);
    // The call still answers 12, the number a next item would have. Only the unchanged count shows
    // that nothing was added.
    EXPECT_EQ(dialog.GetNbOfItems(), 11);

    {
        CPDialogItem wrapper(&dialog, 9);
        // The wrapper on item 9 blocks the whole cut. The refusal comes before anything is
        // removed, so item 8, which has no wrapper, survives too.
        EXPECT_THROW(dialog.ShortenDialogItems(7), std::logic_error);
        EXPECT_EQ(dialog.GetNbOfItems(), 11);
        EXPECT_NE(dialog.GetCocoaDialogItem(8), nullptr);
    }
    dialog.ShortenDialogItems(7);
    EXPECT_EQ(dialog.GetNbOfItems(), 7);
    EXPECT_EQ(dialog.GetCocoaDialogItem(8), nullptr);
    EXPECT_NE(dialog.GetCocoaDialogItem(7), nullptr);

    // A pop-up's label goes with its pop-up.
    EXPECT_EQ(dialog.AppendDialogItems(kPopUpPane), 8);
    // The label of pop-up 8 is reached under the negative number -8.
    ASSERT_NE(dialog.GetCocoaDialogItem(-8), nullptr);
    dialog.ShortenDialogItems(7);
    EXPECT_EQ(dialog.GetCocoaDialogItem(-8), nullptr);
    EXPECT_EQ(dialog.GetCocoaDialogItem(8), nullptr);
}

TEST_F(PrefsDialogs, SortedPanesAndTheirLookups)
{
    // The last argument asks for a sorted list: Zeta is added first but must end up below Alpha.
    CPPrefsDialog dialog(kPrefsDialog, nullptr, false, true);
    LoggingPane zeta(&dialog, 1, "Zeta", log, false);
    LoggingPane alpha(&dialog, 2, "Alpha", log, false);
    short id = 1;
    // The base installs no pane: nothing runs.
    dialog.Display(&id, nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(HostOf(dialog)->passCount, 0);

    unsigned char text[256];
    EXPECT_EQ(Bytes(dialog.GetPaneList().GetStringRow(0, text)), "Alpha");
    EXPECT_EQ(Bytes(dialog.GetPaneList().GetStringRow(1, text)), "Zeta");
    EXPECT_EQ(Bytes(dialog.GetPaneList().GetStringRow(2, text)), "");
    CPPrefsItemArray& panes = dialog.GetPanes();
    // Indexes into the pane array count from 1, while list rows count from 0. Alpha, with id 2, is
    // thus row 0 and index 1. An index outside 1 to 2 gives 0.
    EXPECT_EQ(panes.PaneIndexToID(1), 2);
    EXPECT_EQ(panes.PaneIDtoIndex(1), 2);
    EXPECT_EQ(panes.PaneIndexToID(0), 0);
    EXPECT_EQ(panes.PaneIndexToID(3), 0);
    EXPECT_EQ(dialog.GetPane(3), nullptr);
}

TEST_F(PrefsDialogs, TheItemArrayOnItsOwn)
{
    CPPrefsItemArray items;
    items.AddItem(CPPrefsItem(7, PStr("Comptes")));
    items.AddItem(CPPrefsItem(4, PStr("Banques")));
    items.AddItem(CPPrefsItem(7, PStr("Autres")));
    // Id 7 occurs twice and the first entry wins. An id that is not there gives 0, which cannot be
    // mistaken for an index, as these start at 1.
    EXPECT_EQ(items.PaneIDtoIndex(7), 1);
    EXPECT_EQ(items.PaneIDtoIndex(5), 0);
    items.SortArray(nullptr, &CPPrefsItem::sCompareItems);
    // Sorting goes by name: Autres (7), Banques (4), Comptes (7).
    EXPECT_EQ(items.PaneIndexToID(1), 7);
    EXPECT_EQ(items.PaneIndexToID(2), 4);
    CPPrefsItem first;
    items.GetArrayItem(1, &first);
    EXPECT_EQ(Bytes(first.name), "Autres");
    EXPECT_EQ(first.pane, nullptr);
}

TEST_F(PrefsDialogs, APaneNameIsCutTo31Characters)
{
    CPPrefsDialog dialog(kPrefsDialog, nullptr, false, false);
    const std::string longName(40, 'n');
    CPPrefsPane pane(&dialog, 1, PStr(longName), 0, 0, PStr("comment"));
    // Room for the longest Pascal string: a length byte and 255 characters.
    unsigned char name[256];
    EXPECT_EQ(Bytes(pane.GetName(name)), std::string(31, 'n'));
    CPPrefsItem item;
    dialog.GetPanes().GetArrayItem(1, &item);
    EXPECT_EQ(Bytes(item.name), std::string(31, 'n'));
    // The array entry points at the caller's own pane, not at a copy.
    EXPECT_EQ(item.pane, &pane);
}

}  // namespace
