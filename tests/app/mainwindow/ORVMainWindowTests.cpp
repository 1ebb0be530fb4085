// The main window: its platform window, its registration with the
// container, the front main window, its own commands and what it leaves to
// the container.

#include "app/mainwindow/ORVMainWindow.h"
#include "framework/ui/CPWindow.h"
#include "tests/app/application/ContainerTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

namespace {

// Knows commands 1 (enabled) and 2 (disabled) and notes what it is sent.
class CommandContainer : public TestContainer {
public:
    bool GetCommandState(unsigned long command, bool* enabled, bool*) override
    {
        // An unknown command returns before *enabled is written, so the caller's value stays as it
        // was.
        if (command != 1 && command != 2)
            return false;
        *enabled = command == 1;
        return true;
    }
    bool DoCommand(unsigned long command) override
    {
        // Noted before the answer is given, so refused commands such as 77 show up in the list
        // too.
        done.push_back(command);
        return command == 1;
    }
    std::vector<unsigned long> done;
};

// The recording hosts are installed by a member initializer, so they are in force before the
// container and the supervisor are built. The destructor body puts the earlier factory back while
// hosts still exists. Keep hosts declared ahead of previousHosts, which takes its address and
// installs it.
class ORVMainWindowTest : public ContainerFixture {
protected:
    void TearDown() override
    {
        gFrontMainWindow = nullptr;
        ContainerFixture::TearDown();
    }

    // Whether the container lists the window.
    bool Listed(ORVMainWindow& window)
    {
        // The container numbers its main windows from 1, so the count itself is a valid index.
        for (unsigned int n = 1; n <= container.GetNbOfMainWindows(); ++n) {
            if (container.GetMainWindow(n) == &window)
                return true;
        }
        return false;
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = CPSetHostFactory(&hosts);
    CommandContainer container;
    CPPlateformWindowOwnerSupervisor supervisor;

public:
    ~ORVMainWindowTest() override { CPSetHostFactory(previousHosts); }
};

TEST_F(ORVMainWindowTest, AMainWindowIsAShownOrvalisWindowListedAndCountedWhileItLives)
{
    // Made with new because a main window deletes itself when it is closed; a test that does not
    // close its window has to delete it.
    auto* window = new ORVMainWindow(container, supervisor);
    ASSERT_NE(window->GetWindow(), nullptr);
    CPRecordingWindowHost* host = CPRecordingHostOf(*window->GetWindow());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Kind(), 1);
    EXPECT_EQ(host->Attributes(), 14);
    EXPECT_EQ(host->Title(), "Orvalis Mirolda");
    EXPECT_TRUE(host->IsVisible());
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 1);
    // A new main window becomes the front one without being activated by the test.
    EXPECT_EQ(gFrontMainWindow, window);
    EXPECT_TRUE(Listed(*window));

    delete window;
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 0);
    EXPECT_EQ(gFrontMainWindow, nullptr);
}

TEST_F(ORVMainWindowTest, TheFrontMainWindowIsTheOneThatCameToFrontLast)
{
    auto* first = new ORVMainWindow(container, supervisor);
    auto* second = new ORVMainWindow(container, supervisor);
    EXPECT_EQ(gFrontMainWindow, second);
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 2);

    // Activating the host stands for the user bringing the window forward; the global and
    // IsInFront of both windows must follow.
    CPRecordingHostOf(*first->GetWindow())->Activate();
    EXPECT_EQ(gFrontMainWindow, first);
    EXPECT_TRUE(first->IsInFront());
    EXPECT_FALSE(second->IsInFront());

    // Another main window going leaves the front one in place.
    delete second;
    EXPECT_EQ(gFrontMainWindow, first);
    EXPECT_TRUE(Listed(*first));
    delete first;
    EXPECT_EQ(gFrontMainWindow, nullptr);
}

TEST_F(ORVMainWindowTest, ClosingTheWindowByCommandOrCloseBoxDeletesTheMainWindow)
{
    auto* byCommand = new ORVMainWindow(container, supervisor);
    bool enabled = false;
    bool checked = false;
    ASSERT_TRUE(byCommand->GetCommandState(kCPCloseCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);
    // The guard turns null when the host is destroyed, so it can still be asked after the main
    // window, and the way to its host, are gone.
    const CPGuardedHost<CPRecordingWindowHost> host(CPRecordingHostOf(*byCommand->GetWindow()));
    // The main window is deleted inside this call, so byCommand must not be used after it.
    EXPECT_TRUE(byCommand->DoCommand(kCPCloseCommand));
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 0);
    EXPECT_FALSE(host) << "the platform window stayed";

    auto* byCloseBox = new ORVMainWindow(container, supervisor);
    // The second way to close starts from the host, as a click in the close box would, and must
    // end in the same deletion.
    CPRecordingHostOf(*byCloseBox->GetWindow())->UserClose();
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 0);
    EXPECT_EQ(gFrontMainWindow, nullptr);
    // The window dealt with both closings itself; had the close command been passed on, the
    // container would have noted it.
    EXPECT_TRUE(container.done.empty());
}

TEST_F(ORVMainWindowTest, CommandsTheWindowDoesNotKnowAreTheContainers)
{
    auto* window = new ORVMainWindow(container, supervisor);
    struct Case {
        unsigned long command;
        bool known;
        bool enabled;
    };
    // Commands 1 and 2 get the container's answers through the window. Nobody knows 77, so enabled
    // keeps the false it was set to just before the call.
    for (const Case& test : {Case{1, true, true}, Case{2, true, false}, Case{77, false, false}}) {
        SCOPED_TRACE(test.command);
        bool enabled = false;
        bool checked = false;
        EXPECT_EQ(window->GetCommandState(test.command, &enabled, &checked), test.known);
        EXPECT_EQ(enabled, test.enabled);
    }
    // The window returns what the container answers, true for 1 and false for 77, and both reach
    // the container in that order.
    EXPECT_TRUE(window->DoCommand(1));
    EXPECT_FALSE(window->DoCommand(77));
    EXPECT_EQ(container.done, (std::vector<unsigned long>{1, 77}));

    // The support information is the window's own.
    bool enabled = false;
    bool checked = false;
    // The container would refuse 9903, so a true answer can come only from the window.
    EXPECT_TRUE(window->GetCommandState(9903, &enabled, &checked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(window->DoCommand(9903));
    EXPECT_EQ(window->GetDisplayID(), ORVMainWindow::kSupportDisplay);
    EXPECT_EQ(window->GetSelectedDocumentItem(), 1);
    // Still the 1 and 77 sent above: 9903 was not passed on as well.
    EXPECT_EQ(container.done.size(), 2u);
    delete window;
}

TEST_F(ORVMainWindowTest, TheContextIsTheCurrentGroupWhenThereIsOne)
{
    auto* window = new ORVMainWindow(container, supervisor);
    // With no current group the window falls back on the first document item and display 1, and
    // holds no preferences.
    window->SetContext();
    EXPECT_EQ(window->GetSelectedDocumentItem(), 1);
    EXPECT_EQ(window->GetDisplayID(), 1);
    EXPECT_EQ(window->GetUserPreferences(), nullptr);

    TestGroup group;
    gUserPrefs = &group;
    window->SetContext();
    EXPECT_EQ(window->GetUserPreferences(), &group);
    // The group is a local, so both the global and the window let go of it before the window is
    // deleted and the group goes out of scope.
    gUserPrefs = nullptr;
    window->SetUserPreferences(nullptr, true);
    delete window;
}

}  // namespace
