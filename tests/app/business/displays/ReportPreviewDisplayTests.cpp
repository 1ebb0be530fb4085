// The report preview display over a report of a few pages, in a main
// window of recording hosts: the strip and its nine buttons, the commands
// the display answers and runs (the print button on an empty preview, page
// setup from its button, the settings, the zoom marks), its "Aperçu" menu,
// and a display whose strip was never made.

#include "app/business/displays/ORVMainWindowGroupePrintPreviewDisplayDefs.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "tests/app/business/displays/ReportPreviewTestSupport.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "tests/framework/core/CPRecordingDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// `pages` pages down; it counts its paginations.
class PagesReport : public CPPrintable, public CPPrintHandler {
public:
    // CPPrintable comes first among the bases, so that part is already built when CPPrintHandler
    // receives the object as its printable.
    PagesReport(ORVUserPreferences&, CPPrintFormat& format) : CPPrintHandler(*this, format) {}
    void Paginate(Rect, short* hPages, short* vPages, bool* acrossFirst) override
    {
        ++paginations;
        *hPages = 1;
        *vPages = pages;
        *acrossFirst = false;
    }
    void PrintContents(CPPrintDoc&, CPPrintPage&, CPGraphicEnv* env, Rect r) override { env->FrameRect(r); }

    short pages = 3;
    int paginations = 0;
};

class PagesDisplay : public ORVMainWindowGroupePrintPreviewDisplay_T<PagesReport> {
public:
    // With makeStrip false the panes are never made, and the toolbar and the buttons stay null.
    PagesDisplay(ORVMainWindow* window, short documentID, short displayID, CPContainerView* view,
                 ORVUserPreferences* group, bool makeStrip)
        : ORVMainWindowGroupePrintPreviewDisplay_T(window, documentID, displayID, view, group, CPString("Essai"))
    {
        if (makeStrip)
            MakePreviewPanes();
    }
    // Counts the request in place of any assistant, so a click on the settings button can be
    // checked without a dialog.
    void DisplaySetupAssistant() override { ++setups; }
    int setups = 0;
};

// The receipts book's id: one the main window builds.
constexpr short kPagesDisplay = 3900;

class ReportPreviewDisplay : public GroupeWindowFixture {
protected:
    void SetUp() override
    {
        GroupeWindowFixture::SetUp();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        // The recorded range ends at 1003: it holds 1001, where a test goes to leave the preview,
        // and stays clear of kPagesDisplay, 3900.
        RecordDisplays(1, 1003);
        ORVRegisterGroupeItem(registry);
        // The maker runs when the window needs the display, and notes the object in `made`.
        // Nothing resets `made` when the window moves on, so a test may use it only while the
        // preview is shown.
        registry.RegisterDisplays(kPagesDisplay, kPagesDisplay, [this](const ORVDisplayMakeArgs& args) {
            made = new PagesDisplay(&args.window, args.documentID, args.displayID, args.container, group.get(), true);
            return static_cast<ORVMainWindowDisplay*>(made);
        });
        OpenWindow();
        ShowGroup();
        window->SelectDisplay(kPagesDisplay, false);
        // A fatal failure in SetUp keeps googletest from running the test body, which uses `made`
        // unchecked.
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(window->GetCurrentDisplay(), static_cast<ORVMainWindowDisplay*>(made));
    }
    // The display as the main window and the menu bar ask it.
    std::pair<bool, bool> State(unsigned long command)
    {
        // Returns enabled first, marked second. An unanswered command fails the test, so commands
        // that may be refused outright are asked through GetCommandState directly.
        bool enabled = false;
        bool marked = false;
        EXPECT_TRUE(window->GetCurrentDisplay()->GetCommandState(command, &enabled, &marked)) << command;
        return {enabled, marked};
    }
    long Count(long menu)
    {
        const std::vector<long> ids = MenuIDs(menus.bar);
        return std::count(ids.begin(), ids.end(), menu);
    }

    void TearDown() override
    {
        // Checked before the fixture comes down, so only messages shown up to the end of the test
        // body are reported.
        for (const auto& shown : dialogs.shown)
            ADD_FAILURE() << "unexpected message: " << shown.message;
        GroupeWindowFixture::TearDown();
    }

    MenuBarScope menus;
    // Members outlive TearDown, so the fake PDF and print services are still installed while the
    // fixture is dismantled.
    ReportPreviewServices services;
    CPRecordingDialogs dialogs;
    // Declared after `dialogs` because it refers to it: members are destroyed in reverse order, so
    // the scope ends first.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    PagesDisplay* made = nullptr;
};

TEST_F(ReportPreviewDisplay, TheStripHoldsTheNineButtonsLeftToRightOverThePreviewContainer)
{
    CPViewToolbarView* strip = made->GetToolbarView();
    ASSERT_NE(strip, nullptr);
    const CPHostRect container = made->GetContainerView()->GetCocoaView()->Frame();
    const CPHostRect top = strip->GetCocoaView()->Frame();
    EXPECT_EQ(top.y, 0);
    EXPECT_EQ(top.height, 34);
    EXPECT_EQ(top.width, container.width);
    ASSERT_NE(made->GetPreviewContainerView(), nullptr);
    const CPHostRect below = made->GetPreviewContainerView()->GetCocoaView()->Frame();
    EXPECT_EQ(below.y, 34);
    EXPECT_EQ(below.y + below.height, container.height);
    EXPECT_EQ(made->GetHostPane(), made->GetPreviewContainerView()) << "the preview's panes are in the container";
    EXPECT_NE(made->GetScroller(), nullptr);

    EXPECT_EQ(StripIDs(*strip), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // Indexed by button number less one: button 1 runs 8 and button 3 runs 941. The order is the
    // one on screen, so 932 comes after 934.
    const unsigned long commands[] = {8, 9, 941, 931, 933, 934, 932, 935, 936};
    std::vector<double> lefts;
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        CPImageButton* button = made->GetButton(n);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetCommand(), commands[n - 1]);
        lefts.push_back(button->GetCocoaView()->Frame().x);
    }
    // Each button starts 55 after the one before: 5 for the first, 5 + 8 × 55 = 445 for the ninth.
    EXPECT_EQ(lefts, (std::vector<double>{5, 60, 115, 170, 225, 280, 335, 390, 445}));
}

TEST_F(ReportPreviewDisplay, AnEmptyPreviewGreysPrintButItsButtonStaysLiveAndPrintsNothing)
{
    EXPECT_EQ(made->ORVPrintPreview::GetNbOfPages(), 0) << "no page before the first rebuild";
    EXPECT_FALSE(State(9).first);
    // The click goes through because the button is still enabled, although State(9) says no. The
    // refusal must therefore come from the command itself, before a print panel opens or a
    // document starts.
    EXPECT_TRUE(made->GetButton(2)->IsEnabled()) << "the buttons keep the state they were made with";
    EXPECT_TRUE(made->GetButton(2)->HandleClick());
    EXPECT_EQ(services.print.printPanels, 0) << "no empty job reaches the printer";
    EXPECT_EQ(services.print.documents, 0);

    EXPECT_TRUE(State(941).first) << "the settings are asked whatever the report holds";
    EXPECT_TRUE(made->GetButton(3)->HandleClick());
    EXPECT_EQ(made->setups, 1);

    // Once there are pages, print prints them.
    made->ORVPrintPreview::MakePreview();
    ASSERT_EQ(made->ORVPrintPreview::GetNbOfPages(), 3);
    EXPECT_TRUE(State(9).first);
    EXPECT_TRUE(made->GetButton(2)->HandleClick());
    EXPECT_EQ(services.print.documents, 1);
    EXPECT_EQ(services.print.printedPages, 3);
}

TEST_F(ReportPreviewDisplay, PageSetupIsGreyedInTheMenuButItsButtonSetsThePageUpAndRebuildsOnPageOne)
{
    // The preview is moved to page 3 and zoom 2 first, so that the return to page 1 and the kept
    // zoom can both be seen.
    made->ORVPrintPreview::MakePreview();
    made->ORVPrintPreview::GoToPage(3);
    made->ORVPrintPreview::ZoomTo(2);
    // Read after the moves, so a pagination they might cause is not charged to page setup.
    const int before = made->paginations;
    EXPECT_FALSE(State(8).first);
    EXPECT_TRUE(made->GetButton(1)->HandleClick());
    EXPECT_EQ(services.print.pageSetups, 1);
    EXPECT_EQ(made->paginations, before + 1) << "the preview is made again";
    EXPECT_EQ(made->ORVPrintPreview::GetCurrentPage(), 1);
    EXPECT_EQ(made->ORVPrintPreview::GetZoom(), 2) << "the zoom is kept";
}

TEST_F(ReportPreviewDisplay, TheZoomItemsAreMarkedByTheirLevelAndTheOthersAreThePreviews)
{
    made->ORVPrintPreview::MakePreview();
    // Each zoom level marks one item and leaves the other three bare. The levels run from -1 to 2:
    // at 2 command 935 is off, at -1 command 936 is off, and at 0 and 1 both are on.
    const struct {
        short zoom;
        unsigned long marked;
    } levels[] = {{2, 937}, {1, 938}, {0, 939}, {-1, 940}};
    for (const auto& level : levels) {
        SCOPED_TRACE(level.zoom);
        made->ORVPrintPreview::ZoomTo(level.zoom);
        for (unsigned long command = 937; command <= 940; ++command) {
            const auto [enabled, marked] = State(command);
            EXPECT_TRUE(enabled);
            EXPECT_EQ(marked, command == level.marked) << command;
        }
        EXPECT_EQ(State(935).first, level.zoom < 2);
        EXPECT_EQ(State(936).first, level.zoom >= 0);
    }
    EXPECT_FALSE(State(931).first) << "on page 1";
    EXPECT_TRUE(State(934).first);
    EXPECT_TRUE(State(6).first) << "save as";
    // `enabled` starts true, so a call that left it untouched would fail. The return value is not
    // checked: these commands may be greyed or not answered at all.
    for (unsigned long command : {930ul, 2ul, 1024ul}) {
        bool enabled = true, marked = false;
        window->GetCurrentDisplay()->GetCommandState(command, &enabled, &marked);
        EXPECT_FALSE(enabled) << command;
    }
}

TEST_F(ReportPreviewDisplay, ItsMenuStandsOnceBeforeMenu3AndGoesWithItLeavingTheStandardEditMenu)
{
    std::vector<long> ids = MenuIDs(menus.bar);
    const auto preview = std::find(ids.begin(), ids.end(), 9100);
    ASSERT_NE(preview, ids.end());
    // Guards the read of the entry after the preview's menu: were that menu last in the bar, there
    // would be nothing to read.
    ASSERT_LT(preview + 1, ids.end());
    EXPECT_EQ(*(preview + 1), 3);
    EXPECT_EQ(Count(9100), 1);
    const std::vector<std::string> items = ItemsOf(menus.bar, 9100);
    ASSERT_EQ(items.size(), 13u);
    EXPECT_EQ(items.front(), "Première page");
    EXPECT_EQ(items[3], "Page précédente");
    EXPECT_EQ(items.back(), "25 %");
    long ref = 0;
    ASSERT_TRUE(menus.bar.GetMenuByID(9100, &ref));
    EXPECT_EQ(made->GetPreviewMenu(), ref);

    // Removed twice, as a replaced display is: harmless.
    made->UninstallMenus();
    made->UninstallMenus();
    EXPECT_EQ(Count(9100), 0);
    EXPECT_EQ(ItemsOf(menus.bar, 2).size(), 7u);
    made->InstallMenus();
    EXPECT_EQ(Count(9100), 1);

    window->SelectDisplay(1001, false);
    EXPECT_EQ(Count(9100), 0);
    EXPECT_EQ(ItemsOf(menus.bar, 2).size(), 7u);
}

TEST_F(ReportPreviewDisplay, ADisplayWhoseStripWasNeverMadeGoesCleanly)
{
    // The test owns both objects: the display is built by hand, outside the registry, in a
    // container of its own. It is deleted first, while its container still exists, and the
    // container is detached from its parent before it goes.
    auto* container = new CPContainerView(window->GetWindow(), nullptr, 7, 0, 0, 300, 200, 48);
    auto* bare = new PagesDisplay(window, 0, kPagesDisplay, container, group.get(), false);
    EXPECT_EQ(bare->GetToolbarView(), nullptr);
    EXPECT_EQ(bare->GetButton(1), nullptr);
    delete bare;
    container->DetachFromParent();
    delete container;
}

}  // namespace
