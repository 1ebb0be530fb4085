// The display base: command routing to the sub-display, the sub-view and
// its split view, and a display's deletion.

#include "framework/core/CPCommand.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"

#include <gtest/gtest.h>

namespace {

// Handles and enables every command, noting those it runs.
template <class Base>
class Eager_T : public Base {
public:
    using Base::Base;
    // The marked flag is left untouched, so whoever asks has to initialise it first.
    bool GetCommandState(unsigned long, bool* enabled, bool*) override
    {
        *enabled = true;
        return true;
    }
    bool DoCommand(unsigned long command) override
    {
        // The order of the calls is kept too, so a test can compare the whole list with one
        // expectation.
        done.push_back(command);
        return true;
    }
    std::vector<unsigned long> done;
};

class ModuleBase : public CPCommandHandler {
public:
    // Being told to become the target changes nothing here, so a module has no state but the list
    // of commands it ran.
    void BecomeTheTarget() override {}
};

using EagerDisplay = Eager_T<ORVMainWindowDisplay>;
// A module that handles every command as well.
using EagerModule = Eager_T<ModuleBase>;

// The pane that receives the sub-view containers; notes its transitions
// and lets a test act while its size changes.
class SubViewHost : public CPContainerView {
public:
    using CPContainerView::CPContainerView;
    // Counted first and then passed on, so the panes really change hands and a test can look at
    // the result as well as the count.
    void Transition(CPPane* from, CPPane* to) override
    {
        ++transitions;
        CPContainerView::Transition(from, to);
    }
    // The base runs first, so the hook finds the view already at its new size. Without a hook this
    // is the plain resize.
    void SizeChanged(short width, short height) override
    {
        CPContainerView::SizeChanged(width, height);
        if (onResize)
            onResize();
    }
    int transitions = 0;
    std::function<void()> onResize;
};

// A display with a split view whose sub-views are eager displays, and
// which notes the split view's notices.
class SplitDisplay : public ORVMainWindowDisplay_T<EagerModule> {
public:
    SplitDisplay(ORVMainWindow& window, CPContainerView& container, EagerModule& module)
        : ORVMainWindowDisplay_T(&window, 1, 1004, &container, &module)
    {
        // The split view comes before the two panes, which both take it as their parent.
        mSplitView = std::make_unique<ORVMainWindowSplitView>(*this, window.GetWindow(), &container, 1, 0, 0, -1, -1,
                                                              48, true, 2);
        auto* main = new CPContainerView(window.GetWindow(), mSplitView.get(), 1, 0, 0, -1, 200, 48);
        mMain.reset(main);
        // The plain pointer is taken before the move empties host. The inherited mSubViewHost owns
        // the pane from then on, and subViewHost only gives the tests its counter and its hook.
        auto host = std::make_unique<SubViewHost>(window.GetWindow(), mSplitView.get(), 2, 0, 0, -1, -1, 48);
        subViewHost = host.get();
        mSubViewHost = std::move(host);
    }
    // mMain is a member of this class while the split view belongs to the base, so mMain is
    // destroyed first. It is taken out of its parent here, while the split view still exists.
    ~SplitDisplay() override
    {
        if (mMain)
            mMain->DetachFromParent();
    }

    // Id 0 stands for no sub-view. Ids 1, 2 and 3 in the tests build the same kind of display, so
    // they are told apart by GetSubViewID and not by what was made.
    ORVMainWindowDisplay* MakeSubView(short subViewID, CPContainerView& container) override
    {
        if (subViewID == 0)
            return nullptr;
        return new EagerDisplay(GetMainWindow(), 1, 0, &container);
    }
    // The four notices go into one list, so their order relative to one another is checked as well
    // as their number.
    void SubViewBeingCollapsed() override { notices.push_back("being collapsed"); }
    void SubViewCollapsed() override { notices.push_back("collapsed"); }
    void SubViewBeingUncollapsed() override { notices.push_back("being uncollapsed"); }
    void SubViewUncollapsed() override { notices.push_back("uncollapsed"); }

    SubViewHost* subViewHost = nullptr;
    std::vector<std::string> notices;

private:
    std::unique_ptr<CPContainerView> mMain;
};

class DisplayBaseTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window = Open();
        // Placed in the window's right container, with the real window as its owner, but never
        // handed to the window as its current display container.
        container = std::make_unique<CPContainerView>(window->GetWindow(), window->GetRightContainer(), 9, 0, 0, -1, -1,
                                                      48);
    }
    void TearDown() override
    {
        // The order matters: the display's split view sits in the container, and the container
        // sits in the window. Each goes before what holds it, and the container leaves its parent
        // before it is destroyed.
        display.reset();
        container->DetachFromParent();
        container.reset();
        delete window;
        MainWindowFixture::TearDown();
    }

    ORVMainWindow* window = nullptr;
    std::unique_ptr<CPContainerView> container;
    // Declared before the display, which is given its address.
    EagerModule module;
    std::unique_ptr<SplitDisplay> display;
};

TEST_F(DisplayBaseTest, CommandsOfTheMainDisplaysModuleNeverReachTheSubDisplay)
{
    display = std::make_unique<SplitDisplay>(*window, *container, module);
    display->SetSubView(1, false);
    auto* sub = dynamic_cast<EagerDisplay*>(display->GetSubDisplay());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(display->HasSubView());

    // Seven commands that the base must refuse, and 77 as an ordinary one that it passes on.
    for (unsigned long command : {8ul, 9ul, 17ul, 18ul, 500ul, 501ul, 930ul, 77ul}) {
        SCOPED_TRACE(command);
        bool enabled = false;
        bool marked = false;
        // The qualified call skips virtual dispatch and asks the base alone, which answers true
        // just for 77. The unqualified calls below go through the whole display, where the module
        // answers for the rest.
        EXPECT_EQ(display->ORVMainWindowDisplay::GetCommandState(command, &enabled, &marked), command == 77);
        EXPECT_TRUE(display->GetCommandState(command, &enabled, &marked));
        EXPECT_TRUE(display->DoCommand(command));
    }
    // The module would have taken 77 as well, so its absence from the module's list shows that the
    // sub-display comes first.
    EXPECT_EQ(sub->done, (std::vector<unsigned long>{77}));
    EXPECT_EQ(module.done, (std::vector<unsigned long>{8, 9, 17, 18, 500, 501, 930}));

    // Without a sub-display nothing is handled by the base.
    display->SetSubView(0, false);
    EXPECT_FALSE(display->HasSubView());
    bool enabled = false;
    bool marked = false;
    EXPECT_FALSE(display->ORVMainWindowDisplay::GetCommandState(77, &enabled, &marked));
}

TEST_F(DisplayBaseTest, ASubViewChangedWhileItExpandsReplacesTheOldOneWithoutTransition)
{
    display = std::make_unique<SplitDisplay>(*window, *container, module);
    display->SetSubView(1, false);
    display->SetSubView(2, true);
    EXPECT_EQ(display->subViewHost->transitions, 1) << "animated outside an expansion";

    // Collapsed without animation, so that ShowSubView below has a real expansion to run.
    display->GetSplitView()->CollapseSubView(2, false);
    int resizedWhileExpanding = 0;
    display->subViewHost->onResize = [&] {
        // Size changes that come outside the expansion are let through without acting on them.
        if (!display->GetSplitView()->IsSubViewExpanding(2))
            return;
        ++resizedWhileExpanding;
        display->subViewHost->onResize = nullptr;
        display->SetSubView(3, true);
    };
    display->ShowSubView(true);
    ASSERT_EQ(resizedWhileExpanding, 1);
    // Still the one transition from before the collapse: sub-view 3 replaced sub-view 2 directly,
    // although its change was asked for with animation.
    EXPECT_EQ(display->subViewHost->transitions, 1);
    EXPECT_EQ(display->GetSubViewID(), 3);
    EXPECT_TRUE(display->IsSubViewVisible());
    unsigned int panes = 0;
    // Sub-panes are numbered from 1. The loop asks for the one after the last found, so panes ends
    // as their count.
    for (CPPane* pane = nullptr; display->subViewHost->GetNthSubPane(panes + 1, &pane);)
        ++panes;
    EXPECT_EQ(panes, 1u) << "the old container went";
}

TEST_F(DisplayBaseTest, TheSplitViewKeepsThePositionFromBeforeACollapse)
{
    display = std::make_unique<SplitDisplay>(*window, *container, module);
    ORVMainWindowSplitView& split = *display->GetSplitView();
    split.SetPosition(1, 150);

    // Animated, without a sub-view container: nothing, nobody told.
    split.CollapseSubView(2, true);
    EXPECT_FALSE(split.IsSubViewCollapsed(2));
    EXPECT_TRUE(display->notices.empty());
    EXPECT_TRUE(static_cast<CPRecordingSplitViewHost*>(CPRecordingHostOf(split))->Animations().empty());

    split.CollapseSubView(2, false);
    EXPECT_TRUE(split.IsSubViewCollapsed(2));
    // Two positions are compared: the remembered one stays at 150, while the divider of the
    // underlying split view, read by the qualified call, has moved to the full height and leaves
    // the second pane no room.
    EXPECT_EQ(split.GetDividerPosition(), 150);
    EXPECT_EQ(split.CPSplitView::GetPosition(1), split.GetHeight());
    split.UncollapseSubView(2, false);
    // Exactly four entries, so the refused animated collapse above added none.
    EXPECT_EQ(display->notices,
              (std::vector<std::string>{"being collapsed", "collapsed", "being uncollapsed", "uncollapsed"}));
    EXPECT_TRUE(display->IsSubViewVisible());
}

TEST_F(DisplayBaseTest, DeletingADisplayThatIsNotShownLeavesTheWindowsDisplay)
{
    RecordDisplays(101, 101);
    window->SelectDisplay(101, false);
    RecordingDisplay* shown = made;
    ASSERT_NE(shown, nullptr);
    log.clear();
    // Built and deleted at once while display 101 is shown. The log was emptied just before, so
    // any call on the shown display would appear in it.
    delete new ORVMainWindowDisplay(window, 1, 1005, container.get());
    EXPECT_EQ(window->GetCurrentDisplay(), shown);
    EXPECT_TRUE(log.empty()) << "the shown display kept its menus";

    // The shown display's deletion makes the window forget it.
    delete shown;
    EXPECT_EQ(window->GetCurrentDisplay(), nullptr);
    // Deletion alone is logged: the window does not call back into a display that is being
    // destroyed, not even to remove its menus.
    EXPECT_EQ(log, (std::vector<std::string>{"101 deleted"}));
}

TEST_F(DisplayBaseTest, TheBaseFillsTheFileAndEditMenusThatTheBarHolds)
{
    MenuBarScope scope;
    CPRecordingMenuBarHost& menus = scope.menus;
    CPMenuBar& bar = scope.bar;
    scope.descriptions.Add({"Fichier", 129, 1, {{1, "line", "Fermer", 4, "w", 0x100, 0}}});
    scope.descriptions.Add({"Édition", 130, 1, {{1, "line", "Copier", 13, "c", 0x100, 0}}});
    long file = 0;
    long edit = 0;
    ASSERT_TRUE(bar.GetMenuByID(1, &file));
    ASSERT_TRUE(bar.GetMenuByID(2, &edit));
    // Removed after its id was looked up, so the bar holds the first menu and lacks the second.
    // The list of ids taken next would show a menu added by InstallMenus.
    bar.RemoveMenu(edit);
    const std::vector<long> held = menus.MenuIds();

    ORVMainWindowDisplay display(window, 1, 1004, container.get());
    display.InstallMenus();
    EXPECT_EQ(menus.Commands(file), (std::vector<unsigned long>{4}));
    EXPECT_EQ(menus.MenuIds(), held) << "no menu 2 made";
    unsigned char title[256];
    // The second menu is put back by hand under id 2, and the next InstallMenus finds and fills
    // it. The buffer holds a length byte and up to 255 characters.
    edit = bar.InsertMenu(CPUtf8ToPString("Édition", title), 2, 3);
    display.InstallMenus();
    EXPECT_EQ(menus.Commands(edit), (std::vector<unsigned long>{13}));

    // Uninstalled twice, as a replaced display is: the bar as it was.
    display.UninstallMenus();
    display.UninstallMenus();
    // A single 4, although InstallMenus ran twice: filling a menu again does not double its
    // commands.
    EXPECT_EQ(menus.Commands(file), (std::vector<unsigned long>{4}));
    EXPECT_EQ(menus.Commands(edit), (std::vector<unsigned long>{13}));
}

}  // namespace
