// The factory of module windows that the main window frame installs: the
// windows it makes are listed with the container and open where they were.

#include "app/application/ORVResourceSets.h"
#include "app/application/ORVWindow.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "framework/core/CPBridge.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/application/ContainerTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

namespace {

// Checks that building an ORVMainWindow fills the program's window factory slot when it is empty
// and leaves a factory already there alone. The fixture empties the slot and puts recording hosts
// in place before the test, keeping what both setters return so that TearDown can put it back. The
// window under test is made through ORVMakeWindow, which is given positions held in memory.
class ModuleWindowFactoryTest : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        mPreviousFactory = ORVSetWindowFactory(nullptr);
        mPreviousHosts = CPSetHostFactory(&hosts);
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test before its main window is deleted, so the global is
        // cleared here to keep it from pointing into the next test.
        gFrontMainWindow = nullptr;
        CPSetHostFactory(mPreviousHosts);
        ORVSetWindowFactory(mPreviousFactory);
        ContainerFixture::TearDown();
    }

    CPRecordingHostFactory hosts;
    TestContainer container;
    CPPlateformWindowOwnerSupervisor supervisor;
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    ORVWindowPosSet positions{storage};

private:
    ORVWindowFactory* mPreviousFactory = nullptr;
    CPHostFactory* mPreviousHosts = nullptr;
};

TEST_F(ModuleWindowFactoryTest, TheFirstMainWindowInstallsAFactoryOfPlacedModuleWindows)
{
    EXPECT_EQ(ORVGetWindowFactory(), nullptr);
    auto* mainWindow = new ORVMainWindow(container, supervisor);
    ORVWindowFactory* installed = ORVGetWindowFactory();
    ASSERT_NE(installed, nullptr);

    unsigned char title[256];
    // The position is stored under 1015 before the window is made, since the window is expected to
    // open at this top of 100 and left of 60.
    positions.WriteResource(1015, CPUtf8ToPString("Opérations", title), CPWindowPos{100, 60, 500, 760, {}});
    CPWindowOwner owner(supervisor);
    CPWindow* made = ORVMakeWindow(positions, 1015, owner, 1, title, 14, nullptr);
    owner.SetWindow(made);
    auto* window = dynamic_cast<ORVWindow*>(made);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetPositionID(), 1015);
    EXPECT_EQ(window->GetWindowPositions(), &positions);
    Rect placed;
    window->GetPosition(&placed);
    EXPECT_EQ(placed.top, 100);
    EXPECT_EQ(placed.left, 60);

    made->Kill();
    delete mainWindow;

    // A factory already there stays.
    class OtherFactory : public ORVWindowFactory {
    public:
        CPWindow* MakeWindow(ORVWindowPosSet&, short, CPWindowOwner&, CPWindowKind, const unsigned char*, long,
                             CPWindowPos*) override
        {
            return nullptr;
        }
    } other;
    ORVSetWindowFactory(&other);
    // Building and deleting in one go shows that neither the constructor nor the destructor
    // touches the slot.
    delete new ORVMainWindow(container, supervisor);
    EXPECT_EQ(ORVGetWindowFactory(), &other);
}

}  // namespace
