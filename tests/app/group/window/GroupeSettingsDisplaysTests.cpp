// The group's settings and exchange-rate update in a main window on
// recording hosts: the tab shown kept by the window, and the update run
// from its assistant with a script runner that gives the rows a test sets,
// handing over to the currencies list when asked.

#include "app/group/assistants/ORVUserDevisesUpdater.h"
#include "app/group/assistants/ORVUserPrefsTabFormView.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/group/window/ORVMainWindowGroupePrefsDisplay.h"
#include "app/group/window/ORVMainWindowUpdateDevisesDisplay.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "framework/forms/CPAssistantForm.h"
#include "framework/forms/CPFormViewItems.h"
#include "framework/internet/CPInternetScripts.h"
#include "tests/app/group/assistants/RatesScriptDouble.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The web service names the rates script, or none.
class RatesAddressContainer : public TestContainer {
public:
    // Empty stands for a service that names no script; the rates test sets it so to make the
    // update fail.
    std::string scriptURL;
    bool GetDevisesUpdateScriptURL(unsigned char* url) override
    {
        // The caller's buffer is left untouched when the answer is false.
        if (scriptURL.empty())
            return false;
        CPUtf8ToPString(scriptURL, url);
        return true;
    }
};

// Adds to the group window a container that names the rates script and a runner that plays it.
// Both are members of the fixture, so they are still there when TearDown deletes the window.
class GroupeSettingsDisplays : public GroupeWindowFixture {
protected:
    void SetUp() override
    {
        // The base sets gContainer to its own container, so it has to run before rates takes that
        // place below. OpenWindow still builds the window on the base's container.
        GroupeWindowFixture::SetUp();
        rates.scriptURL = "https://h/p/taux.txt";
        gContainer = &rates;
        // The service replaced is kept so that TearDown can put it back; otherwise the global
        // would go on pointing at this fixture's script after it is destroyed.
        previousScripts = CPSetInternetScriptService(&script);
        RecordDisplays(1001, 1003);
        // 1902 is the currencies list the update hands over to. The displays under test, 1901 and
        // 1909, lie outside both recorded ranges and come from the registrations below.
        RecordDisplays(1902, 1902, "devises");
        ORVRegisterGroupeItem(registry);
        ORVRegisterGroupePrefsDisplay(registry);
        ORVRegisterUpdateDevisesDisplay(registry);
        OpenWindow();
        ShowGroup();
    }
    void TearDown() override
    {
        CPSetInternetScriptService(previousScripts);
        GroupeWindowFixture::TearDown();
    }
    // Selects without forcing and gives null when the display is of another class. The window
    // notes this selection too, which matters to a test that compares the noted list.
    template <class D>
    D* Show(short displayID)
    {
        window->SelectDisplay(displayID, false);
        return dynamic_cast<D*>(window->GetCurrentDisplay());
    }
    // A null form gives false, so a closed assistant fails the caller's assertion instead of
    // crashing.
    static bool Push(CPAssistantForm* form, unsigned int button)
    {
        return form && form->GetNavigationButton(button)->Push();
    }
    // Asked again before each push, because a push can close the assistant or put another in its
    // place; null when none is open.
    static CPAssistantForm* Open(ORVMainWindowUpdateDevisesDisplay& display) { return display.GetOpenAssistant(); }

    RatesAddressContainer rates;
    RatesScript script;

private:
    CPInternetScriptService* previousScripts = nullptr;
};

// Settings ---------------------------------------------------------------------------------------

TEST_F(GroupeSettingsDisplays, TheTabShownIsKeptByItsPaneIdAndAStateWithoutOneLeavesTheFirstTab)
{
    auto* display = Show<ORVMainWindowGroupePrefsDisplay>(1901);
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->GetForm(), nullptr);
    EXPECT_EQ(display->GetScroller()->GetScrollingView(), display->GetForm());
    const short first = display->GetForm()->GetPaneID();
    EXPECT_EQ(first, 23) << "\"Activité\"";

    struct Case {
        short pane;
        const char* tab;
    };
    // The second round starts on tab 2 and ends on tab 1, which is why the checks after the loop
    // expect 1 and not the opening 23.
    for (const Case& c : {Case{2, "Groupe"}, Case{1, "Identité"}}) {
        SCOPED_TRACE(c.tab);
        display->GetForm()->SetPaneID(c.pane, nullptr);
        // Read while the display is still current: it is the key to the state the window keeps
        // once the display is left.
        const long ref = display->GetStateRef();
        window->SelectDisplay(1001, false);
        const ORVDisplayState* kept = window->FindDisplaySate(ORVMainWindow::kGroupDocument, 1901, ref);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->paneID, c.pane);
        display = Show<ORVMainWindowGroupePrefsDisplay>(1901);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->GetForm()->GetPaneID(), c.pane);
    }

    // A state that never held a tab, or one naming no tab, changes nothing.
    for (std::int32_t pane : {0, 99, 70000}) {
        SCOPED_TRACE(pane);
        ORVDisplayState state;
        // 70000 does not fit in a short: cut to 16 bits it would be 4464. Like 0 and 99, it has to
        // leave tab 1 in place.
        state.paneID = pane;
        display->SetState(state);
        EXPECT_EQ(display->GetForm()->GetPaneID(), 1);
    }
    // Leaving and coming back restores tab 1 from the window's state, and the blank state set
    // afterwards must not move the form back to tab 23.
    window->SelectDisplay(1001, false);
    ORVDisplayState fresh;
    display = Show<ORVMainWindowGroupePrefsDisplay>(1901);
    ASSERT_NE(display, nullptr);
    display->SetState(fresh);
    EXPECT_EQ(display->GetForm()->GetPaneID(), 1) << "the window's own state brought it back first";
}

// Rates ------------------------------------------------------------------------------------------

TEST_F(GroupeSettingsDisplays, TheUpdateAssistantOpensAtOnceAndACancelLeavesABlankPage)
{
    auto* display = Show<ORVMainWindowUpdateDevisesDisplay>(1909);
    ASSERT_NE(display, nullptr);
    ASSERT_NE(dynamic_cast<ORVUserDevisesUpdateAssistantForm*>(Open(*display)), nullptr);
    EXPECT_EQ(display->GetStartPage()[0], 0) << "a blank page";
    // Quitting closes the assistant before any script runs, and the display stays current with
    // 1909 selected.
    ASSERT_TRUE(Push(Open(*display), kCPAssistantQuitItem));
    EXPECT_EQ(Open(*display), nullptr);
    EXPECT_EQ(script.runs, 0);
    EXPECT_EQ(window->GetCurrentDisplay(), display);
    EXPECT_EQ(window->GetSelectedDisplayItem(), 1909);

    // 2021: always enabled here, back to the currencies list.
    bool enabled = false;
    bool marked = false;
    ASSERT_TRUE(display->GetCommandState(kORVUserUpdateDevisesCommand, &enabled, &marked));
    EXPECT_TRUE(enabled);
    // Show has already noted its selection of 1909, so the list is emptied to leave just what the
    // command selects: 1902, not forced.
    window->selections.clear();
    EXPECT_TRUE(display->DoCommand(kORVUserUpdateDevisesCommand));
    EXPECT_EQ(window->selections, (std::vector<std::pair<short, bool>>{{1902, false}}));
    EXPECT_EQ(window->GetSelectedDisplayItem(), 1902);
}

TEST_F(GroupeSettingsDisplays, SuiteOnTheLastPanelDoneOrErrorShowsTheCurrenciesAndQuitterLeavesThePage)
{
    script.rows = {{"USD", "Dollar US", 1.08}};
    struct Case {
        std::string url;  // empty: the update cannot take place
        unsigned int button;
        short shown;
    };
    // An address or none is crossed with the two buttons. The button alone decides what is shown:
    // Next gives 1902 and Quit 1909, whether the update worked or failed.
    const std::vector<Case> cases = {{"https://h/p/taux.txt", kCPAssistantNextItem, 1902},
                                     {"https://h/p/taux.txt", kCPAssistantQuitItem, 1909},
                                     {"", kCPAssistantNextItem, 1902},
                                     {"", kCPAssistantQuitItem, 1909}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " " + std::to_string(c.button));
        rates.scriptURL = c.url;
        auto* display = Show<ORVMainWindowUpdateDevisesDisplay>(1909);
        ASSERT_NE(display, nullptr);
        // The result assistant is already open when the second push returns, so the test has no
        // events to wait for.
        ASSERT_TRUE(Push(Open(*display), kCPAssistantNextItem));
        ASSERT_TRUE(Push(Open(*display), kCPAssistantNextItem));
        auto* result = dynamic_cast<ORVUserDevisesUpdateParamsAssistantForm*>(Open(*display));
        ASSERT_NE(result, nullptr) << "the result assistant follows the run";
        // With an empty address the run must report failure; with one, success.
        EXPECT_EQ(result->GetParams().failed, c.url.empty());
        if (!c.url.empty()) {
            EXPECT_EQ(script.view, display->GetWebView()) << "the rate pages show in the display";
        }
        ASSERT_TRUE(Push(result, c.button));
        EXPECT_EQ(window->GetSelectedDisplayItem(), c.shown);
        // Only after Quit is the same display expected to remain, so its pointer is compared in
        // that case alone.
        if (c.shown == 1909) {
            EXPECT_EQ(window->GetCurrentDisplay(), display);
        }
        // After Quit, 1909 is still selected with its assistant closed. Leaving it lets the next
        // round's Show open the display and its assistant anew.
        window->SelectDisplay(1001, false);
    }
}

}  // namespace
