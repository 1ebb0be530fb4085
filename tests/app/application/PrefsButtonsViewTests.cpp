// The bar of the preferences form's buttons: its three buttons in place,
// sending their commands to the form, and its background.

#include "app/application/ORVPrefsButtonsView.h"
#include "framework/forms/CPFormView.h"
#include "framework/ui/CPButtons.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/ControlTestSupport.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives the tests a form whose commands end in a scripted handler, so a click on the bar can be
// followed through the form to a command number in target.done.
class PrefsButtonsBar : public RecordingHostsTest {
protected:
    PrefsButtonsBar() { form.SetCommandTarget(&target); }

    // Declared before the form, so it is destroyed after it: the form keeps a pointer to this
    // handler.
    ScriptedHandler target;
    CPFormView form{nullptr, nullptr, 1, 0, 0, 400, 300, 12, nullptr};
};

}  // namespace

TEST_F(PrefsButtonsBar, ButtonsStandFromTheRightEdgeAndSendTheirCommandsToTheForm)
{
    ORVPrefsButtonsView bar(&form, nullptr, nullptr, 2, 0, 0, 500, 34, 0x10);
    // Titles are compared as bytes, and 0x8E is é in Mac Roman. The literal is cut after it
    // because the hex escape would otherwise take in the f and a that follow.
    struct Case {
        CPButton* button;
        std::string title;
        unsigned long command;
        // The buttons are 100 wide and touch one another from the right edge: 500 - 100 = 400,
        // then 300, then 200.
        double x;
    } const cases[] = {
        {bar.GetSaveButton(), "Enregistrer", 800, 400},
        {bar.GetRevertButton(), "Revenir", 803, 300},
        {bar.GetDefaultButton(),
         "Par d\x8E"
         "faut",
         804, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(c.button->GetParent(), &bar);
        const CPHostRect frame = FrameOf(*c.button);
        EXPECT_EQ(frame.x, c.x);
        EXPECT_EQ(frame.y, 5);
        EXPECT_EQ(frame.width, 100);
        EXPECT_EQ(frame.height, 24);
        CPRecordingButtonHost* host = CPRecordingButtonHostOf(*c.button);
        EXPECT_EQ(host->StringValue(), c.title);
        host->Click();
        // Stops the test before back() is called on an empty list.
        ASSERT_FALSE(target.done.empty());
        EXPECT_EQ(target.done.back(), c.command);
    }
    // One command for a click: three clicks, three entries.
    EXPECT_EQ(target.done.size(), 3u);

    // They keep their distance to the right edge.
    CPRecordingViewOf(bar)->SetFrame(CPHostRect{0, 0, 600, 34});
    // The bar grew from 500 to 600, so Save moves from 400 to 500.
    EXPECT_EQ(FrameOf(*bar.GetSaveButton()).x, 500);
}

TEST_F(PrefsButtonsBar, TheBackgroundFillsTheWholeBar)
{
    ORVPrefsButtonsView bar(&form, nullptr, nullptr, 2, 0, 0, 500, 34, 0x10);
    CPRecordingGraphicEnv env;
    CPHostDrawView(bar, &env, 500, 34);
    // One picture covers the bar from 0,0. The recorded text gives the height, 34, before the
    // width, 500.
    EXPECT_EQ(env.Calls({"DrawPicture"}),
              std::vector<std::string>{"DrawPicture(\"viewtoolbar_background.png\",0,0,34,500)"});
}
