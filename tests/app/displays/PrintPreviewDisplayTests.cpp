// The application's print preview: the window it makes for itself, the
// commands it refuses, and the preview display that finds its page and
// zoom again when the user comes back to it.

#include "app/application/ORVResourceSets.h"
#include "app/application/ORVWindow.h"
#include "app/displays/ORVPrintPreviewDisplay.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/ui/CPView.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A report display over a preview of twelve pages: the pages are not
// recorded, the preview only keeps the page and the zoom it is sent to.
class TwelvePagesDisplay : public ORVMainWindowPrintPreviewDisplay {
public:
    // The two numbers from the make arguments are handed to the base as document and display. The
    // supervisor, life controller, printable and positions are held by the caller and must outlive
    // this display.
    TwelvePagesDisplay(const ORVDisplayMakeArgs& args, CPPlateformWindowOwnerSupervisor& supervisor,
                       CPLifeControler& life, CPPrintable& printable, ORVWindowPosSet& positions)
        : ORVMainWindowPrintPreviewDisplay(&args.window, args.documentID, args.displayID, args.container, supervisor,
                                           life, &printable, CPPrintFormat(), CPString("Relev\x8E"), positions)
    {
        auto* pane = new CPContainerView(args.window.GetWindow(), args.container, 1, 0, 0, -1, -1, 48);
        // Giving the window and a pane makes the preview settle in the main window. With null for
        // both, as the last test does, it makes a window of its own.
        IPrintPreview(args.window.GetWindow(), pane, false);
    }
    short GetNbOfPages() override { return 12; }
    // A page outside 1 to 12 is brought to the nearer end, so 4 is kept as it is and 40 would
    // become 12.
    void GoToPage(short page) override { mPage = std::clamp<short>(page, 1, 12); }
    short GetCurrentPage() override { return mPage; }
    void ZoomTo(short zoom) override { mZoom = std::clamp<short>(zoom, -1, 2); }
    short GetZoom() override { return mZoom; }

private:
    // These starting values, page 1 and zoom 0, are what a report never shown before must still
    // have after it is selected.
    short mPage = 1;
    short mZoom = 0;
};

class PrintPreviewDisplay : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        gContainer = &container;
        RecordDisplays(1, 2);
        // The maker runs again for each showing of 201 or 202 and leaves its newest display in
        // `preview`, so a pointer copied earlier may be dead after a change of display.
        registry.RegisterDisplays(201, 202, [this](const ORVDisplayMakeArgs& args) {
            preview = new TwelvePagesDisplay(args, supervisor, life, printable, positions);
            return static_cast<ORVMainWindowDisplay*>(preview);
        });
        window = Open();
    }
    void TearDown() override
    {
        // The window goes first, since the displays in it refer to the members below, and those
        // members last until the fixture itself is destroyed.
        delete window;
        MainWindowFixture::TearDown();
    }

    CPLifeControler life;
    CPPrintable printable;
    // Declared before `positions`, which is built on it and must be destroyed before it.
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    ORVWindowPosSet positions{storage};
    TwelvePagesDisplay* preview = nullptr;
    ORVMainWindow* window = nullptr;
};

TEST_F(PrintPreviewDisplay, ComingBackToAReportShowsThePageAndZoomItWasLeftAt)
{
    window->SelectDisplay(201, false);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetCurrentPage(), 1) << "a first showing keeps the preview's own start";
    // Page 4 and zoom 1 both differ from the starting 1 and 0 and lie within the clamps, so
    // finding them later can't come from a fresh display's own values.
    preview->GoToPage(4);
    preview->ZoomTo(1);

    window->SelectDisplay(1, false);
    // Cleared so that the assertion after the next selection proves a new display was made,
    // instead of reading the one that was left.
    preview = nullptr;
    window->SelectDisplay(201, false);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetCurrentPage(), 4);
    EXPECT_EQ(preview->GetZoom(), 1);

    // Another report keeps its own.
    window->SelectDisplay(202, false);
    // No clearing is needed here: a display left over from 201 would answer 4.
    EXPECT_EQ(preview->GetCurrentPage(), 1);
}

TEST_F(PrintPreviewDisplay, ThePreviewShowsInTheMainWindowAndRefusesToMakeDocuments)
{
    window->SelectDisplay(201, false);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetWindow(), window->GetWindow());
    EXPECT_EQ(CPPStringToUtf8(preview->GetTitle()), "Relevé {Aperçu}");
    ASSERT_NE(preview->GetScroller(), nullptr);
    ASSERT_NE(preview->GetView(), nullptr);

    ORVMainWindowDisplay& display = *window->GetCurrentDisplay();
    for (unsigned long command : {2ul, 3ul, 1024ul, 1025ul, 1030ul, 100ul, 8ul, 930ul}) {
        // Starts as true, so that the false expected below has to be written by the call. The call
        // still returns true, meaning the display answers for the command itself.
        bool enabled = true;
        bool marked = false;
        EXPECT_TRUE(display.GetCommandState(command, &enabled, &marked)) << command;
        EXPECT_FALSE(enabled) << command;
    }
    // The reverse start: the zoom command has to switch this on.
    bool enabled = false;
    bool marked = false;
    EXPECT_TRUE(display.GetCommandState(kCPPreviewZoom1Command, &enabled, &marked));
    EXPECT_TRUE(enabled);

    // The window is the main window's: it outlives the preview.
    window->SelectDisplay(1, false);
    EXPECT_NE(CPRecordingHostOf(*window->GetWindow()), nullptr);
    EXPECT_FALSE(WindowHost(*window).IsClosed());
}

TEST_F(PrintPreviewDisplay, APreviewOfItsOwnMakesAPlacedWindowThatGoesWithIt)
{
    CPPrintFormat format;
    // Counted beforehand because the fixture may already hold windows; the test relies on the
    // difference of one.
    const short windowsBefore = container.GetNbOfWindows();
    // Not deleted by the test: the life controller does that at the end. After that call `own`,
    // `placed` and `host` must not be used, and the window count alone is read.
    auto* own = new ORVPrintPreview(supervisor, life, &printable, format, CPString("Relev\x8E"), positions);
    own->IPrintPreview(nullptr, nullptr, false);
    auto* placed = dynamic_cast<ORVWindow*>(own->GetWindow());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetPositionID(), 1015);
    CPRecordingWindowHost& host = *CPRecordingHostOf(*placed);
    EXPECT_EQ(host.MinimumWidth(), 1000);
    EXPECT_EQ(host.MinimumHeight(), 500);
    // The host keeps the title in Mac Roman bytes, where 8E is é and 8D is ç, so it is compared
    // without conversion to UTF-8.
    EXPECT_EQ(host.Title(), "Relev\x8E {Aper\x8Du}");
    EXPECT_TRUE(host.IsVisible());
    EXPECT_EQ(container.GetNbOfWindows(), windowsBefore + 1);

    // Its document goes: the preview and its window go with it.
    life.DeleteAllDependants();
    EXPECT_EQ(container.GetNbOfWindows(), windowsBefore);
}

}  // namespace
