// The container's main windows and other windows: the two lists, the user
// window's place, closing them all, the front window and the re-fitting
// after a change of screen.

#include "tests/app/application/ContainerTestSupport.h"

#include "app/application/ORVWindow.h"
#include "framework/core/CPException.h"
#include "framework/ui/CPWindowOwner.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

namespace {

constexpr short kModuleWindow = 1015;

// A main window that notes the items it is asked to select.
class RecordingMainWindow : public ORVMainWindowInterface {
public:
    explicit RecordingMainWindow(std::vector<std::string>& log, std::string name) : mLog(log), mName(std::move(name)) {}
    bool SelectDocumentItem(short item, bool select, bool show) override
    {
        mLog.push_back(mName + " " + std::to_string(item) + " " + std::to_string(select) + " " + std::to_string(show));
        return true;
    }
    void SelectDisplay(short, bool) override {}
    void GoHome() override {}
    void GoAssistance() override {}
    bool DoCommand(unsigned long) override { return false; }

private:
    std::vector<std::string>& mLog;
    std::string mName;
};

// A window that notes its deletion.
class TestWindow : public ORVWindow {
public:
    TestWindow(short id, CPWindowOwner& owner, int* deleted)
        : ORVWindow(id, owner, 1, nullptr, 0, nullptr), mDeleted(deleted)
    {
    }
    ~TestWindow() override { ++*mDeleted; }

private:
    int* mDeleted;
};

class Windows : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        gContainer = &container;
    }
    void TearDown() override
    {
        container.CloseAllWindows();
        ContainerFixture::TearDown();
    }

    // A window registered by its constructor; the container or the test
    // kills it.
    TestWindow* Make(short id) { return new TestWindow(id, owner, &deleted); }

    TestContainer container;
    CPPlateformWindowOwnerSupervisor supervisor;
    CPWindowOwner owner{supervisor};
    int deleted = 0;
};

TEST_F(Windows, MainWindowsAreListedOnceAndEachSelectsTheItem)
{
    std::vector<std::string> log;
    RecordingMainWindow first(log, "first");
    RecordingMainWindow second(log, "second");

    container.SelectMainWindowsDocumentItem(6);  // none yet: nothing happens
    EXPECT_TRUE(log.empty());

    EXPECT_TRUE(container.AddMainWindow(&first));
    EXPECT_FALSE(container.AddMainWindow(&first));
    EXPECT_TRUE(container.AddMainWindow(&second));
    container.SelectMainWindowsDocumentItem(6);
    EXPECT_EQ(log, (std::vector<std::string>{"first 6 0 1", "second 6 0 1"}));

    EXPECT_TRUE(container.RemoveMainWindow(&first));
    EXPECT_FALSE(container.RemoveMainWindow(&first));
    log.clear();
    container.SelectMainWindowsDocumentItem(1);
    EXPECT_EQ(log, (std::vector<std::string>{"second 1 0 1"}));
}

TEST_F(Windows, TheUserWindowKeepsEntryOneWhichStaysCountedWhenEmpty)
{
    TestWindow* user = Make(ORVWindow::kUserWindowID);
    EXPECT_TRUE(user->IsUserWindow());
    ASSERT_EQ(container.GetNbOfWindows(), 1);
    EXPECT_EQ(container.GetWindow(1), user);
    user->Show();
    EXPECT_EQ(container.GetNbrOfVisibleWindows(), 1);
    EXPECT_TRUE(container.HasVisibleWindows());

    TestWindow* module = Make(kModuleWindow);
    module->Show();
    user->Kill();
    EXPECT_EQ(deleted, 1);
    ASSERT_EQ(container.GetNbOfWindows(), 2);
    EXPECT_EQ(container.GetWindow(1), nullptr);
    EXPECT_EQ(container.GetWindow(2), module);
    EXPECT_EQ(container.GetNbrOfVisibleWindows(), 1);

    // The next user window takes the empty place.
    TestWindow* again = Make(ORVWindow::kUserWindowID);
    EXPECT_EQ(container.GetNbOfWindows(), 2);
    EXPECT_EQ(container.GetWindow(1), again);

    again->Kill();
    module->Kill();
    EXPECT_EQ(container.GetNbOfWindows(), 1);  // the user window's place
    EXPECT_EQ(container.GetNbrOfVisibleWindows(), 0);
    EXPECT_FALSE(container.HasVisibleWindows());
}

TEST_F(Windows, AUserWindowAddedWhileEntryOneIsTakenKeepsBothListed)
{
    TestWindow* module = Make(kModuleWindow);
    TestWindow* user = Make(ORVWindow::kUserWindowID);
    ASSERT_EQ(container.GetNbOfWindows(), 2);
    EXPECT_EQ(container.GetWindow(1), user);
    EXPECT_EQ(container.GetWindow(2), module);

    // A second user window goes in front too; the first one, now behind,
    // leaves its own entry when it goes.
    TestWindow* second = Make(ORVWindow::kUserWindowID);
    user->Kill();
    ASSERT_EQ(container.GetNbOfWindows(), 2);
    EXPECT_EQ(container.GetWindow(1), second);
    EXPECT_EQ(container.GetWindow(2), module);

    container.CloseAllWindows();
    EXPECT_EQ(container.GetNbOfWindows(), 0);
    EXPECT_EQ(deleted, 3);
}

TEST_F(Windows, ClosingAllDropsTheEmptyPlaceAndKillsTheOthers)
{
    Make(ORVWindow::kUserWindowID)->Kill();
    Make(kModuleWindow);
    Make(kModuleWindow);
    ASSERT_EQ(container.GetNbOfWindows(), 3);
    EXPECT_EQ(container.GetWindow(1), nullptr);

    container.CloseAllWindows();
    EXPECT_EQ(container.GetNbOfWindows(), 0);
    EXPECT_EQ(deleted, 3);
}

TEST_F(Windows, AWindowThatGoesIsNeitherListedNorInFront)
{
    TestWindow* first = Make(kModuleWindow);
    TestWindow* second = Make(kModuleWindow);
    EXPECT_EQ(container.GetFrontWindow(), nullptr);

    first->MovedToFront();
    EXPECT_EQ(container.GetFrontWindow(), first);
    second->MovedToBack();  // not the front window: nothing changes
    EXPECT_EQ(container.GetFrontWindow(), first);
    first->MovedToBack();
    EXPECT_EQ(container.GetFrontWindow(), nullptr);

    second->MovedToFront();
    delete second;  // without being killed
    EXPECT_EQ(container.GetFrontWindow(), nullptr);
    ASSERT_EQ(container.GetNbOfWindows(), 1);
    EXPECT_EQ(container.GetWindow(1), first);

    EXPECT_THROW(container.GetWindow(2), CPException);
    EXPECT_THROW(container.GetWindow(0), CPException);
}

TEST_F(Windows, SetWindowReplacesAnEntry)
{
    TestWindow* first = Make(kModuleWindow);
    TestWindow* second = Make(kModuleWindow);
    container.SetWindow(1, *second);
    EXPECT_EQ(container.GetWindow(1), second);
    EXPECT_EQ(container.GetWindow(2), second);
    EXPECT_THROW(container.SetWindow(3, *first), CPException);
    container.SetWindow(1, *first);
}

TEST_F(Windows, AChangeOfScreenBringsFarWindowsBackToTheCorner)
{
    struct Case {
        Rect before;  // top, left, bottom, right
        Rect after;
    };
    const Case cases[] = {
        {{10, 150, 400, 650}, {24, 2, 414, 502}},     // too far across, too high
        {{30, 50, 400, 650}, {30, 50, 400, 650}},     // inside the band: left alone
        {{10, 50, 750, 650}, {24, 50, 750, 650}},     // bottom near the area's: kept
        {{30, -40, 400, 300}, {30, 2, 400, 342}},     // off the left side
        {{200, 150, 790, 1150}, {24, 2, 790, 1150}},  // far edges near the area's
    };
    Make(ORVWindow::kUserWindowID)->Kill();  // an empty place is skipped
    std::vector<TestWindow*> windows;
    for (const Case& c : cases) {
        TestWindow* window = Make(kModuleWindow);
        CPRecordingHostOf(*window)->SetWindowsArea(CPHostRect{0, 0, 1200, 800});
        window->SetPosition(c.before);
        windows.push_back(window);
    }

    container.ScreenAreaChanged();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        Rect position{};
        windows[i]->GetPosition(&position);
        const Rect& expected = cases[i].after;
        EXPECT_EQ((std::vector<short>{position.top, position.left, position.bottom, position.right}),
                  (std::vector<short>{expected.top, expected.left, expected.bottom, expected.right}))
            << "case " << i;
    }
}

}  // namespace
