// Pop-up and pull-down buttons over their recording hosts.

#include "framework/ui/CPMenuControls.h"

#include "framework/core/CPCommand.h"
#include "framework/ui/CPLocalMenus.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/ControlTestSupport.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Local menus 13 (one item) and 40 (a text, an empty text, a text),
// installed for the scope.
class LocalMenuFixtures {
public:
    LocalMenuFixtures()
        : mPrevious(CPSetLocalMenuItemSource([this](short menu, short item, unsigned char* text) {
              const auto found = menus.find(menu);
              if (found == menus.end() || item < 1 || item > static_cast<short>(found->second.size()))
                  return false;
              const std::string& entry = found->second[static_cast<std::size_t>(item - 1)];
              text[0] = static_cast<unsigned char>(entry.size());
              entry.copy(reinterpret_cast<char*>(text + 1), entry.size());
              return true;
          }))
    {
    }
    ~LocalMenuFixtures() { CPSetLocalMenuItemSource(mPrevious); }

    std::map<short, std::vector<std::string>> menus{{13, {kUndefinedChoice}}, {40, {"Un", "", "Deux"}}};

private:
    CPLocalMenuItemSource mPrevious;
};

class MenuControlsTest : public RecordingHostsTest {
protected:
    static std::vector<std::string> Titles(CPRecordingPopUpButtonHost& host)
    {
        std::vector<std::string> titles;
        for (const auto& item : host.Items().items)
            titles.push_back(item.separator ? "-" : item.title);
        return titles;
    }

    LocalMenuFixtures local;
    ScriptedHandler handler;
    CPBroadcaster owner;
};

TEST_F(MenuControlsTest, PopUpOfALocalMenuHoldsItsDefaultItemsAndIgnoresValuesBeyondThem)
{
    CPPopUpButton popUp(13, &handler, nullptr, 77, nullptr, nullptr, 1, 0, 0, 120, 20, 0, 0, 0);
    CPRecordingPopUpButtonHost& host = *CPRecordingPopUpButtonHostOf(popUp);
    EXPECT_EQ(std::vector<std::string>{kUndefinedChoice}, Titles(host));
    EXPECT_EQ(13, popUp.GetMenuID());
    EXPECT_EQ(0, popUp.GetValue());

    ASSERT_TRUE(host.Choose(0));
    EXPECT_EQ(1, popUp.GetValue());
    EXPECT_EQ(std::vector<unsigned long>{77}, handler.done);
    unsigned char title[256] = {0};
    EXPECT_EQ(kUndefinedChoice, FromPString(popUp.GetValue(title)));

    for (int value : {0, 2, -1}) {
        popUp.SetValue(value);
        EXPECT_EQ(1, popUp.GetValue()) << value;
    }
    EXPECT_EQ(1u, handler.done.size());  // setting a value sends nothing
}

TEST_F(MenuControlsTest, PullDownTurnsAnEmptyDefaultTextIntoASeparatorUnderItsFace)
{
    CPPullDownButton pullDown(40, &handler, nullptr, 78, nullptr, nullptr, 1, 0, 0, 120, 20, 0, 0, 0);
    CPRecordingPopUpButtonHost& host = *CPRecordingPopUpButtonHostOf(pullDown);
    ASSERT_EQ(4, host.NumberOfItems());
    EXPECT_FALSE(host.Items().items[1].separator);
    EXPECT_TRUE(host.Items().items[2].separator);
    EXPECT_EQ("Deux", host.Items().items[3].title);

    ASSERT_TRUE(host.Choose(3));
    EXPECT_EQ(3, pullDown.GetValue());
    EXPECT_EQ(std::vector<unsigned long>{78}, handler.done);
    unsigned char title[256] = {0};
    EXPECT_EQ("Deux", FromPString(pullDown.GetValue(title)));

    // Past the three choosable items (the face does not count) nothing
    // changes.
    for (int value : {9, 4, 0}) {
        pullDown.SetValue(value);
        EXPECT_EQ(3, pullDown.GetValue()) << value;
    }
    pullDown.SetValue(1);
    EXPECT_EQ(1, pullDown.GetValue());

    // The pop-up of the same menu keeps the empty text as an item.
    CPPopUpButton popUp(40, &handler, nullptr, 79, nullptr, nullptr, 2, 0, 0, 120, 20, 0, 0, 0);
    CPRecordingPopUpButtonHost& popUpHost = *CPRecordingPopUpButtonHostOf(popUp);
    ASSERT_EQ(3, popUpHost.NumberOfItems());
    EXPECT_FALSE(popUpHost.Items().items[1].separator);
    EXPECT_EQ("", popUpHost.Items().items[1].title);
}

TEST_F(MenuControlsTest, PullDownFaceSendsTheCommandAndFollowsItsState)
{
    handler.answers[80] = CommandAnswer{true, false, false};
    CPPullDownButton pullDown(40, &handler, nullptr, 80, nullptr, nullptr, 1, 0, 0, 120, 20, 0, 0, 0);
    CPRecordingPopUpButtonHost& host = *CPRecordingPopUpButtonHostOf(pullDown);
    host.Items().Open();
    EXPECT_FALSE(host.Items().items[0].enabled);
    handler.answers[80].enabled = true;
    ASSERT_TRUE(host.Choose(0));
    EXPECT_EQ(std::vector<unsigned long>{80}, handler.done);
}

TEST_F(MenuControlsTest, DisabledCommandDisablesTheWholePopUpAndItsItemsKeepTheirState)
{
    handler.answers[81] = CommandAnswer{true, false, false};
    CPPopUpButton popUp(40, &handler, &owner, 81, nullptr, nullptr, 1, 0, 0, 120, 20, 0, 0, 0);
    popUp.EnableItem(2, false);
    CPRecordingPopUpButtonHost& host = *CPRecordingPopUpButtonHostOf(popUp);
    ASSERT_TRUE(host.IsEnabled());

    owner.BroadcastMessage(kCPCommandsChangedMessage, kCPCommandStatesChanged, nullptr);
    EXPECT_FALSE(host.IsEnabled());
    host.Items().Open();  // the platform does not validate the items
    EXPECT_TRUE(host.Items().items[0].enabled);
    EXPECT_FALSE(host.Items().items[1].enabled);
    EXPECT_TRUE(host.Items().items[2].enabled);

    handler.answers[81].enabled = true;
    owner.BroadcastMessage(kCPCommandsChangedMessage, kCPCommandStatesChanged, nullptr);
    EXPECT_TRUE(host.IsEnabled());
}

TEST_F(MenuControlsTest, RemoveItemsKeepsExactlyTheDefaultItemsEvenWhenTheMenuIsDescribed)
{
    // A description of menu 13 with entries of its own must not widen the
    // fixed part of the control.
    MenuFixtures descriptions;
    descriptions.tables.Add(CPMenuDescription{"Local", 13, 2, {{}, {}}});
    CPPopUpButton popUp(13, &handler, nullptr, 77, nullptr, nullptr, 1, 0, 0, 120, 20, 0, 0, 0);
    popUp.AddItem(PString("Compte A"), true, false, false);
    popUp.AddItem(PString("Compte B"), true, false, false);
    ASSERT_EQ(3, popUp.GetNbOfItems());

    popUp.RemoveItems();
    EXPECT_EQ(std::vector<std::string>{kUndefinedChoice}, Titles(*CPRecordingPopUpButtonHostOf(popUp)));
}

TEST_F(MenuControlsTest, ImagePullDownShowsItsImageAndToolTip)
{
    CPImagePullDownButton button(PString("gear.png"),
                                 PString("R\x8E"
                                         "glages"),
                                 40, &handler, nullptr, 82, nullptr, nullptr, 1, 0, 0, 30, 20, 0, 0, 0);
    CPRecordingPopUpButtonHost& host = *CPRecordingPopUpButtonHostOf(button);
    EXPECT_EQ("gear.png", host.FaceImageName());
    EXPECT_EQ(
        "R\x8E"
        "glages",
        host.ToolTip());
    EXPECT_EQ(4, host.NumberOfItems());
}

}  // namespace
