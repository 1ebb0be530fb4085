// The module window base: where a window opens the first time and again,
// the name its place is kept under, what killing it does, and the view it
// asks for when it comes forward.

#include "tests/app/application/ContainerTestSupport.h"

#include "app/application/ORVResourceSets.h"
#include "app/application/ORVWindow.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/ui/CPWindowOwner.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

namespace {

// When neither the user window nor its sample is involved, a module window asks for the view event
// with its own ID, so the last test compares GetShowViewEvent with this same constant.
constexpr short kPlainModuleWindow = 1015;

// The members declared last depend on the earlier ones: owner is built from supervisor and
// positions from storage, so their order matters. Members outlive TearDown, which means the
// windows are closed and the container goes while owner and positions still exist.
class ModuleWindowTest : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        container = std::make_unique<TestContainer>();
        container->examplesFolder = Spec("Exemples");
        container->IContainer();
    }
    void TearDown() override
    {
        container->CloseAllWindows();
        container.reset();
        ContainerFixture::TearDown();
    }

    // Hands back a bare pointer that no test deletes; closing goes through Kill or through
    // CloseAllWindows in TearDown. The 256 bytes hold a Pascal string, a length byte and up to 255
    // characters, and last only for this call.
    ORVWindow* Make(short positionID, const std::string& title)
    {
        unsigned char name[256];
        return new ORVWindow(positions, positionID, owner, 1, CPUtf8ToPString(title, name), 14, nullptr);
    }

    // The first sample group, made and opened as the current group.
    void OpenFirstSample()
    {
        // The file name comes from string 7 of list 361 plus ".soc", and the folder must be the
        // one SetUp gave as examplesFolder. A failing ASSERT_TRUE leaves only this helper, not the
        // test that called it.
        std::filesystem::create_directories(root / "Exemples");
        const CPFileSpec sample(root / "Exemples" / (CPPStringToUtf8(CPString(361, 7)) + ".soc"));
        Write(sample.GetPath(), "sample");
        CPSetFileType(sample, 'SOC3');
        ASSERT_TRUE(container->LoadSampleUserPrefs(1));
    }

    std::unique_ptr<TestContainer> container;
    CPPlateformWindowOwnerSupervisor supervisor;
    CPWindowOwner owner{supervisor};
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    ORVWindowPosSet positions{storage};
};

TEST_F(ModuleWindowTest, AFirstOpeningKeepsTheWindowsOwnPlaceCheckedAgainstTheScreen)
{
    ORVWindow* window = Make(kPlainModuleWindow, "Relevé");
    // Too narrow, too short and left of the screen.
    const Rect own{40, -600, 60, -550};
    window->SetPosition(own);
    // The expected place comes from CheckPosition itself, which keeps the test independent of the
    // screen size. If the check moved nothing, the comparison below would prove nothing, hence the
    // ASSERT_NE.
    Rect expected = own;
    window->CheckPosition(&expected);
    ASSERT_NE(expected.left, own.left);

    // False means that no place was kept under this ID, yet the window has still been moved to the
    // checked place.
    EXPECT_FALSE(window->LoadPosition());
    Rect placed{};
    window->GetPosition(&placed);
    EXPECT_EQ((std::vector<short>{placed.top, placed.left, placed.bottom, placed.right}),
              (std::vector<short>{expected.top, expected.left, expected.bottom, expected.right}));
    CPWindowPos none{};
    EXPECT_FALSE(positions.ReadResource(kPlainModuleWindow, &none));
}

TEST_F(ModuleWindowTest, KillingUnlistsTheWindowAndKeepsItsPlaceUnderItsLatestName)
{
    ORVWindow* window = Make(kPlainModuleWindow, "Relevé");
    window->SetPosition(Rect{120, 80, 520, 780});
    unsigned char renamed[256];
    // Renaming after creation shows that the name is taken when the window is killed, not when it
    // is made.
    window->SetName(CPUtf8ToPString("Relevé de mars", renamed));
    ASSERT_EQ(container->GetNbOfWindows(), 1);

    window->Kill();
    EXPECT_EQ(container->GetNbOfWindows(), 0);
    CPWindowPos kept{};
    ASSERT_TRUE(positions.ReadResource(kPlainModuleWindow, &kept));
    EXPECT_EQ((std::vector<short>{kept.top, kept.left, kept.bottom, kept.right}),
              (std::vector<short>{120, 80, 520, 780}));
    unsigned char name[256];
    EXPECT_EQ(CPPStringToUtf8(positions.GetResourceName(kPlainModuleWindow, name)), "Relevé de mars");

    // The next window of that kind opens there.
    ORVWindow* again = Make(kPlainModuleWindow, "Relevé");
    EXPECT_TRUE(again->LoadPosition());
    Rect placed{};
    again->GetPosition(&placed);
    EXPECT_EQ((std::vector<short>{placed.top, placed.left, placed.bottom, placed.right}),
              (std::vector<short>{120, 80, 520, 780}));
}

TEST_F(ModuleWindowTest, TheUserWindowAsksForItsSampleViewOnlyWhileTheFirstSampleIsOpen)
{
    // The plain window is made before the user window, so finding the user window at index 1 shows
    // that creation order alone does not decide the list.
    ORVWindow* module = Make(kPlainModuleWindow, "Module");
    ORVWindow* user = Make(ORVWindow::kUserWindowID, "Utilisateur");
    ORVWindow* showsUser = Make(kPlainModuleWindow, "Analyse");
    // This window keeps ID 1015 but must answer like the user window from here on: 998 with the
    // sample, 1014 with another group.
    showsUser->SetShowViewID(ORVWindow::kUserWindowID);
    // The user's window goes first in the container's list.
    EXPECT_EQ(container->GetWindow(1), user);
    EXPECT_EQ(container->GetWindow(2), module);

    EXPECT_EQ(user->GetShowViewEvent(), 1014);  // no group open

    OpenFirstSample();
    EXPECT_EQ(user->GetShowViewEvent(), 998);
    EXPECT_EQ(showsUser->GetShowViewEvent(), 998);
    EXPECT_EQ(module->GetShowViewEvent(), kPlainModuleWindow);

    // A second group with the same file type shows that the sample itself counts, not just any
    // open group. The same windows change their answer, so it follows the current group.
    CPFileSpec other = Spec("Famille.soc");
    Write(other.GetPath(), "group");
    CPSetFileType(other, 'SOC3');
    ASSERT_TRUE(container->ChangeUserPreferences(other, false, false));
    EXPECT_EQ(user->GetShowViewEvent(), 1014);
    EXPECT_EQ(showsUser->GetShowViewEvent(), 1014);
}

}  // namespace
