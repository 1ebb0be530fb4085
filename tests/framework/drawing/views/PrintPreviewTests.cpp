/*
 * Drives a print preview from recording to saving, with fakes in place of the PDF service, print
 * system, window hosts, dialogs and file panels. The fixture installs the fakes globally, and its
 * Preview helper builds a window with a scroller and a page view, then has a grid source recorded
 * into a small text "PDF" holding a page count. The tests then act on the preview and read the
 * outcome back from the preview itself or from the counters and logs the fakes keep. Fakes must be
 * in place before a preview exists and must outlive it, so member order in the fixture matters.
 */
#include "framework/core/CPException.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/drawing/views/CPPrintPreview.h"
#include "framework/ui/CPWindow.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// The opened documents of the fake PDF service below.
class CPPDFDocument {
public:
    int pages = 0;
};

namespace {

// Only the pointer type changes, so the literal must itself begin with a byte giving the number of
// characters that follow: "\x10" before the 16 characters of "Disque illisible".
const unsigned char* LengthPrefixed(const char* text)
{
    return reinterpret_cast<const unsigned char*>(text);
}

// Fields come out as top, left, bottom, right, so a Letter page 612 wide and 792 high reads
// "0,0,792,612", height before width.
std::string Text(const Rect& r)
{
    return std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
           std::to_string(r.right);
}

// A PDF service whose "PDF" is the text "PDF <pages>".
class FakePdfService : public CPPdfService {
public:
    class Output : public CPPdfOutput {
    public:
        // Keeps a reference to the service and a bare pointer to the caller's bytes, so both must
        // outlive this object.
        Output(FakePdfService& service, std::vector<unsigned char>* data) : mService(service), mData(data) {}
        CPGraphicEnv& GetGraphicEnv() override { return mEnv; }
        void BeginPage() override { ++mPages; }
        void EndPage() override {}
        bool Close() override
        {
            // Checked before the bytes are touched, so a failed close leaves the target vector as
            // it was. The flag is read at close time, which lets a test set it after a first
            // preview has succeeded.
            if (mService.failClose)
                return false;
            // Nothing reaches the data until the close; six BeginPage calls give "PDF 6", the text
            // that OpenDocument parses back to 6.
            const std::string text = "PDF " + std::to_string(mPages);
            mData->assign(text.begin(), text.end());
            return true;
        }

    private:
        FakePdfService& mService;
        std::vector<unsigned char>* mData;
        CPRecordingGraphicEnv mEnv;
        int mPages = 0;
    };

    std::unique_ptr<CPPdfOutput> CreatePdf(const CPFileSpec&, const CPPdfBox&, Rect) override { return nullptr; }
    short GetPageCount(const CPFileSpec&) override { return 0; }
    bool GetPageBox(const CPFileSpec&, short, CPPdfBox*) override { return false; }
    std::unique_ptr<CPPdfOutput> CreatePdfData(std::vector<unsigned char>* data, const CPPdfBox& mediaBox,
                                               Rect drawingRect) override
    {
        // Both arguments are kept in call order, so index 0 describes the first recording a test
        // makes.
        mediaBoxes.push_back(mediaBox);
        drawingRects.push_back(drawingRect);
        return std::make_unique<Output>(*this, data);
    }
    CPPDFDocument* OpenDocument(const std::vector<unsigned char>& data) override
    {
        const std::string text(data.begin(), data.end());
        // With a start limit of 0, rfind tests for a prefix. Data without the header, empty data
        // included, yields null and is not counted as opened.
        if (text.rfind("PDF ", 0) != 0)
            return nullptr;
        ++opened;
        // The document belongs to the caller until CloseDocument deletes it. The number starts
        // after the four characters of the header, and stoi throws if no digits are found there.
        auto* document = new CPPDFDocument;
        document->pages = std::stoi(text.substr(4));
        return document;
    }
    short GetDocumentPageCount(CPPDFDocument* document) override { return document ? document->pages : 0; }
    void CloseDocument(CPPDFDocument* document) override
    {
        ++closed;
        delete document;
    }

    bool failClose = false;
    int opened = 0;
    int closed = 0;
    std::vector<CPPdfBox> mediaBoxes;
    std::vector<Rect> drawingRects;
};

// A print system whose default format is a US Letter page (612 x 792)
// with margins of 36 and 18; it counts the pages printed.
class LetterPrintSystem : public CPPrintSystem {
public:
    // Sessions hold no counts of their own: they write to the system that created them, so a test
    // can read the totals after a session is gone.
    class Session : public CPPrintSystemSession {
    public:
        explicit Session(LetterPrintSystem& system) : mSystem(system) {}
        void GetDefaultPageFormat(CPPageFormat& format) override
        {
            format = CPPageFormat{};
            format.paperName = "Letter";
            format.paperWidth = 612;
            format.paperHeight = 792;
            // Top and bottom margins leave 792 - 36 - 36 = 720 points of height. The side margins
            // keep the values of a fresh CPPageFormat; the width of 576 expected by the tests
            // means they take 36 points together.
            format.marginTop = 36;
            format.marginBottom = 36;
        }
        void GetDefaultPrintSettings(CPPrintSettings& settings) override { settings = CPPrintSettings{}; }
        bool ValidatePageFormat(CPPageFormat&) override { return true; }
        bool ValidatePrintSettings(CPPrintSettings&) override { return true; }
        bool PageSetupPanel(CPPageFormat& format) override
        {
            // Counted before the answer is chosen, so cancelled panels count too. The format
            // changes only on confirmation, and the landscape orientation is what a test can look
            // for afterwards.
            ++mSystem.pageSetups;
            if (mSystem.confirmPageSetup)
                format.orientation = kCPLandscape;
            return mSystem.confirmPageSetup;
        }
        bool PrintPanel(CPPageFormat&, CPPrintSettings&) override { return true; }
        short BeginDocument(const CPPageFormat&, const CPPrintSettings&) override { return 0; }
        short EndDocument(bool) override { return 0; }
        short BeginPage(std::unique_ptr<CPGraphicEnv>& env) override
        {
            ++mSystem.printedPages;
            // Each page gets a new recording environment, owned by the caller through the
            // reference; what is drawn there is not kept, only the page count.
            env = std::make_unique<CPRecordingGraphicEnv>();
            return 0;
        }
        short EndPage() override { return 0; }

    private:
        LetterPrintSystem& mSystem;
    };

    std::unique_ptr<CPPrintSystemSession> CreateSession() override { return std::make_unique<Session>(*this); }
    bool GetCurrentPrinterName(unsigned char*) override { return false; }
    bool PrinterExists(const unsigned char*) override { return false; }
    bool SetCurrentPrinter(const unsigned char*) override { return false; }

    int printedPages = 0;
    int pageSetups = 0;
    bool confirmPageSetup = true;
};

// A grid of pages; it notes each page's place as the pipeline gave it.
class GridSource : public CPPrintable {
public:
    GridSource(short h, short v, bool across) : hPages(h), vPages(v), acrossFirst(across) {}
    void Paginate(Rect, short* h, short* v, bool* across) override
    {
        ++paginations;
        *h = hPages;
        *v = vPages;
        *across = acrossFirst;
    }
    void PrintContents(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv* env, Rect r) override
    {
        // The throw comes before the page is noted, so places lists only pages that were reached
        // without failure. Page numbers start at 1, which makes the default of 0 mean no failure.
        if (page.GetPageNbr() == throwOnPage)
            throw CPException(static_cast<short>(-36), LengthPrefixed("\x10"
                                                                      "Disque illisible"));
        places.push_back({page.GetPageNbr(), page.GetHPageNbr(), page.GetVPageNbr()});
        env->FrameRect(r);
    }

    struct Place {
        short page, h, v;
        // Lets a whole vector of places be compared in one expectation, which checks the order of
        // the pages as well as their positions.
        bool operator==(const Place&) const = default;
    };
    short hPages, vPages;
    bool acrossFirst;
    short throwOnPage = 0;
    int paginations = 0;
    std::vector<Place> places;
};

// The preview window as an application would make it, 600 x 400, filled by
// the scroller and its page view.
class TestPreview : public CPPrintPreview {
public:
    // The pieces are built from the outside in, since the scroller takes a pointer to the window
    // and the view takes pointers to both.
    TestPreview(CPPlateformWindowOwnerSupervisor& supervisor, CPPrintable& source, const CPPrintFormat& format)
        : CPPrintPreview(supervisor, &source, format,
                         CPString(LengthPrefixed("\x06"
                                                 "Aper\x8Du")))
    {
        window = std::make_unique<CPWindow>(*this, 1, LengthPrefixed("\x00"), kCPWindowResizable | kCPWindowClosable,
                                            nullptr);
        SetWindow(window.get());
        // The window is zoomed to the screen: one smaller than a page lets
        // any page's cell come to the top left.
        CPRecordingHostOf(*window)->SetWindowsArea(CPHostRect{0, 0, 600, 400});
        scroller = std::make_unique<CPPrintPreviewScrollerView>(*this, window.get(), nullptr, 1, 0, 0, -1, -1, 0x30);
        view = std::make_unique<CPPrintPreviewView>(*this, window.get(), scroller.get(), 2, 0, 0, -1, -1, 0x30);
    }
    // Closing would delete the preview: the tests only note it.
    bool CloseAsked() override { return false; }

    void ScrollPosition(long* h, long* v) { view->GetScrollPosition(h, v); }
    bool Enabled(unsigned long command)
    {
        bool enabled = false, checked = false;
        // Also expects the preview to recognise the command. Without this, a command it does not
        // know would read as disabled and let an EXPECT_FALSE pass for the wrong reason.
        EXPECT_TRUE(GetCommandState(command, &enabled, &checked)) << command;
        return enabled;
    }
    bool Checked(unsigned long command)
    {
        bool enabled = false, checked = false;
        GetCommandState(command, &enabled, &checked);
        return checked;
    }

    // Members are destroyed in reverse order: the view first, then the scroller, then the window
    // that both were given. Keep this order, as the inner ones are built on the outer ones.
    std::unique_ptr<CPWindow> window;
    std::unique_ptr<CPPrintPreviewScrollerView> scroller;
    std::unique_ptr<CPPrintPreviewView> view;
};

// Keeps the codes of preview messages in order of arrival and drops other messages. Tests attach
// it after Preview has returned, so the log starts empty whatever the first recording broadcast.
class MessageLog : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kCPPrintPreviewMessage)
            codes.push_back(code);
    }
    std::vector<unsigned int> codes;
};

class PrintPreviewTest : public ::testing::Test {
protected:
    // The setters return what was installed before, kept for the destructor. Taking the addresses
    // here relies on the fakes being declared ahead of the mPrevious fields, so that they are
    // already constructed.
    PrintPreviewTest()
        : mPreviousFactory(CPSetHostFactory(&hosts)),
          mPreviousPdf(CPSetPdfService(&pdf)),
          mPreviousPrint(CPSetPrintSystem(&printSystem)),
          mDialogsScope(dialogs)
    {
    }
    // Undoes the installation in reverse order. The body runs before any member is destroyed, so
    // the global settings stop pointing at the fakes while these still exist.
    ~PrintPreviewTest() override
    {
        CPSetPrintSystem(mPreviousPrint);
        CPSetPdfService(mPreviousPdf);
        CPSetHostFactory(mPreviousFactory);
    }

    // The preview comes back with its first recording made: the source has been paginated once and
    // its pages printed once. Later counts in the tests start from there.
    std::unique_ptr<TestPreview> Preview(CPPrintable& source)
    {
        CPPrintFormat format;
        auto preview = std::make_unique<TestPreview>(supervisor, source, format);
        preview->IPrintPreview(nullptr, nullptr, true);
        return preview;
    }

    // Declared first: they outlive every pane.
    CPRecordingHostFactory hosts;
    FakePdfService pdf;
    LetterPrintSystem printSystem;
    CPRecordingDialogs dialogs;
    CPPlateformWindowOwnerSupervisor supervisor;

private:
    CPHostFactory* mPreviousFactory;
    CPPdfService* mPreviousPdf;
    CPPrintSystem* mPreviousPrint;
    CPRecordingDialogs::Scope mDialogsScope;
};

TEST_F(PrintPreviewTest, RecordsEveryPageOnThePaper)
{
    GridSource source(2, 3, true);
    auto preview = Preview(source);

    EXPECT_EQ(preview->GetNbOfPages(), 6);
    EXPECT_EQ(std::string(preview->GetPdfData().begin(), preview->GetPdfData().end()), "PDF 6");
    EXPECT_EQ(Text(preview->GetPaperRect()), "0,0,792,612");
    EXPECT_EQ(Text(preview->GetDrawingRect()), "0,0,720,576");
    ASSERT_EQ(pdf.mediaBoxes.size(), 1u);
    // The box and the drawing rectangle cover the full sheet, not the 576 x 720 area inside the
    // margins that GetDrawingRect gives.
    EXPECT_EQ(pdf.mediaBoxes[0].width, 612);
    EXPECT_EQ(pdf.mediaBoxes[0].height, 792);
    EXPECT_EQ(Text(pdf.drawingRects[0]), "0,0,792,612") << "the page's point (0, 0) is the paper's corner";
    // Across first: along each row of pages, then down.
    EXPECT_EQ(source.places,
              (std::vector<GridSource::Place>{{1, 1, 1}, {2, 2, 1}, {3, 1, 2}, {4, 2, 2}, {5, 1, 3}, {6, 2, 3}}));
    EXPECT_TRUE(dialogs.shown.empty());
}

// The across flag picks the side that gets the rounded-up square root; the other side gets the
// pages divided by it, rounded up. For 17 pages across, ceil(sqrt 17) = 5 columns and ceil(17 / 5)
// = 4 rows. The grid may hold more cells than pages, here 20 for 17, while the page count stays
// that of the source. A row or column of 10 is left alone and one of 11 is folded.
TEST_F(PrintPreviewTest, LongSingleRowsAndColumnsGoIntoANearSquareGrid)
{
    const struct {
        short h, v;
        bool across;
        short gridH, gridV;
    } cases[] = {
        {1, 12, false, 3, 4},  // 4 rows of ceil(sqrt 12), 3 columns
        {1, 10, false, 1, 10}, {12, 1, true, 4, 3},   {11, 1, false, 3, 4},
        {1, 17, true, 5, 4},   {2, 12, false, 2, 12},  // not a single column
    };
    for (const auto& c : cases) {
        GridSource source(c.h, c.v, c.across);
        auto preview = Preview(source);
        EXPECT_EQ(preview->GetHPages(), c.gridH) << c.h << " x " << c.v;
        EXPECT_EQ(preview->GetVPages(), c.gridV) << c.h << " x " << c.v;
        EXPECT_EQ(preview->GetPageCount(), c.h * c.v);
    }
}

// Two numberings are at work. The source still sees its own single column, so page 6 is at (1, 6).
// On screen the 12 pages fill 4 rows by 3 columns going down: page 6 has 5 before it, 5 / 4 = 1
// full column and 1 left over, hence column 2, row 2.
TEST_F(PrintPreviewTest, PageSixOfTwelveDownIsRecordedInPlaceAndShownInColumnTwoRowTwo)
{
    GridSource source(1, 12, false);
    auto preview = Preview(source);
    // Stops the test here if pages are lacking, since the next line indexes the sixth place.
    ASSERT_EQ(source.places.size(), 12u);
    EXPECT_EQ(source.places[5], (GridSource::Place{6, 1, 6}));

    preview->GoToPage(6);
    long h = 0, v = 0;
    preview->ScrollPosition(&h, &v);
    EXPECT_EQ(h, 632);  // column 2: one cell of 612 + 20
    EXPECT_EQ(v, 812);  // row 2: one cell of 792 + 20
    EXPECT_EQ(preview->GetCurrentPage(), 6);
}

TEST_F(PrintPreviewTest, GoingToPagesScrollsToTheirCells)
{
    GridSource source(1, 3, false);
    auto preview = Preview(source);
    MessageLog log;
    preview->AddListener(&log, true);

    preview->GoToPage(3);
    // Starting from -1 shows that the 0 expected for h was really written by the call.
    long h = -1, v = -1;
    preview->ScrollPosition(&h, &v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 2 * 812);
    EXPECT_EQ(preview->GetCurrentPage(), 3);
    EXPECT_EQ(log.codes, (std::vector<unsigned int>{kCPPreviewPageChanged}));

    GridSource five(1, 5, false);
    auto fivePages = Preview(five);
    // A number past the end is brought back to the last page instead of being refused.
    fivePages->GoToPage(99);
    EXPECT_EQ(fivePages->GetCurrentPage(), 5);
    fivePages->GoToPage(2);
    EXPECT_EQ(fivePages->GetCurrentPage(), 2);
}

TEST_F(PrintPreviewTest, NavigationCommandsAndKeysFollowTheCurrentPage)
{
    GridSource source(1, 5, false);
    auto preview = Preview(source);
    MessageLog log;
    preview->AddListener(&log, true);

    ASSERT_EQ(preview->GetCurrentPage(), 1);
    EXPECT_FALSE(preview->Enabled(kCPPreviewFirstPageCommand));
    EXPECT_FALSE(preview->Enabled(kCPPreviewPreviousPageCommand));
    EXPECT_TRUE(preview->Enabled(kCPPreviewNextPageCommand));
    EXPECT_TRUE(preview->Enabled(kCPPreviewLastPageCommand));

    // Home on page 1: command 931 is disabled, nothing moves.
    EXPECT_TRUE(preview->HandleKeyDown(1, 0));
    EXPECT_TRUE(log.codes.empty());
    EXPECT_EQ(preview->GetCurrentPage(), 1);

    // The steps form a chain, each starting from the page the one before reached, so a row cannot
    // be moved or removed without changing the pages expected after it.
    const struct {
        unsigned char key;
        short page;
    } keys[] = {{29, 2}, {31, 3}, {12, 4}, {4, 5}, {28, 4}, {30, 3}, {11, 2}, {1, 1}};
    for (const auto& k : keys) {
        preview->HandleKeyDown(k.key, 0);
        EXPECT_EQ(preview->GetCurrentPage(), k.page) << int(k.key);
    }
    preview->GoToPage(5);
    EXPECT_FALSE(preview->Enabled(kCPPreviewNextPageCommand));
    EXPECT_FALSE(preview->Enabled(kCPPreviewLastPageCommand));
    EXPECT_TRUE(preview->Enabled(kCPPreviewPreviousPageCommand));
    EXPECT_FALSE(preview->HandleKeyDown('a', 0)) << "other keys are not the preview's";
}

TEST_F(PrintPreviewTest, ZoomStaysWithinItsFourLevels)
{
    GridSource source(1, 3, false);
    auto preview = Preview(source);
    EXPECT_EQ(preview->GetZoom(), 1);
    EXPECT_TRUE(preview->Checked(kCPPreviewZoom1Command));

    // Levels run from -1 to 2 and requests outside are clamped: 7 gives 2 and -4 gives -1. At
    // either end the command leading further out of the range is disabled.
    preview->ZoomTo(7);
    EXPECT_EQ(preview->GetZoom(), 2);
    EXPECT_FALSE(preview->Enabled(kCPPreviewZoomInCommand));
    EXPECT_TRUE(preview->Enabled(kCPPreviewZoomOutCommand));
    EXPECT_TRUE(preview->Checked(kCPPreviewZoom2Command));
    EXPECT_FALSE(preview->Checked(kCPPreviewZoom1Command));

    preview->ZoomTo(-4);
    EXPECT_EQ(preview->GetZoom(), -1);
    EXPECT_FALSE(preview->Enabled(kCPPreviewZoomOutCommand));
    EXPECT_TRUE(preview->Enabled(kCPPreviewZoomInCommand));
    EXPECT_TRUE(preview->Checked(kCPPreviewZoomMinus1Command));

    // From -1, zooming in moves one level, to 0; the command for level 2 then goes straight there,
    // past level 1.
    preview->DoCommand(kCPPreviewZoomInCommand);
    EXPECT_EQ(preview->GetZoom(), 0);
    preview->DoCommand(kCPPreviewZoom2Command);
    EXPECT_EQ(preview->GetZoom(), 2);

    EXPECT_DOUBLE_EQ(CPPrintPreview::ZoomFactor(-1), 1.0 / 3);
    EXPECT_DOUBLE_EQ(CPPrintPreview::ZoomFactor(0), 0.5);
}

TEST_F(PrintPreviewTest, ZoomingResizesTheImageAndKeepsTheScrollPositionInProportion)
{
    GridSource source(1, 3, false);
    auto preview = Preview(source);
    EXPECT_EQ(preview->view->GetImageWidth(), 632);
    EXPECT_EQ(preview->view->GetImageHeight(), 3 * 812);

    preview->GoToPage(2);
    preview->ZoomTo(2);
    // The gap between pages scales with the paper: a cell of 792 + 20 = 812 becomes 1624 at level
    // 2, and 406 at level 0, where the factor is 1/2.
    EXPECT_EQ(preview->view->GetImageHeight(), 3 * 1624);
    long h = 0, v = 0;
    preview->ScrollPosition(&h, &v);
    EXPECT_EQ(v, 1624);
    EXPECT_EQ(preview->GetCurrentPage(), 2);

    // Goes from factor 2 straight to 1/2, so the position is multiplied by a quarter: 1624 becomes
    // 406, still the top of page 2.
    preview->ZoomTo(0);
    EXPECT_EQ(preview->view->GetImageHeight(), 3 * 406);
    preview->ScrollPosition(&h, &v);
    EXPECT_EQ(v, 406);
    EXPECT_EQ(preview->GetCurrentPage(), 2);
}

TEST_F(PrintPreviewTest, TheWheelScrollsTenTimesFaster)
{
    GridSource source(1, 3, false);
    auto preview = Preview(source);
    // Starts from page 2, at 812, to leave room for scrolling up; a wheel amount of 3 then moves
    // 30.
    preview->GoToPage(2);
    CPRecordingGraphicEnv env;
    preview->scroller->MouseWheel(&env, Point{}, true, 3, 0);
    long h = 0, v = 0;
    preview->ScrollPosition(&h, &v);
    EXPECT_EQ(v, 812 - 30);
}

TEST_F(PrintPreviewTest, AFailingSourceIsReportedAndThePreviousRecordingStays)
{
    GridSource source(1, 3, false);
    auto preview = Preview(source);
    CPPDFDocument* shown = preview->GetPdfDocument();
    // A copy, not a reference, so that the later comparison is with the bytes as they were before
    // the failed attempts.
    const std::vector<unsigned char> data = preview->GetPdfData();

    // The grid grows to 5 rows and the failure falls on page 2, after one page has been recorded.
    // A preview that took over the new grid or the partial recording too early would show 5 rows
    // or another document.
    source.vPages = 5;
    source.throwOnPage = 2;
    preview->MakePreview();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message.find("-36"), std::string::npos) << dialogs.shown[0].message;
    EXPECT_NE(dialogs.shown[0].message.find("Disque illisible"), std::string::npos) << dialogs.shown[0].message;
    EXPECT_EQ(preview->GetPdfDocument(), shown);
    EXPECT_EQ(preview->GetPdfData(), data);
    EXPECT_EQ(preview->GetNbOfPages(), 3);
    EXPECT_EQ(preview->GetVPages(), 3) << "the grid stays that of the shown recording";

    // A PDF that cannot be finished is reported the same way.
    source.throwOnPage = 0;
    pdf.failClose = true;
    preview->MakePreview();
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(preview->GetPdfDocument(), shown);
}

// Zero pages is a valid result, not an error: no document, no dialog, and the print and navigation
// commands disabled.
TEST_F(PrintPreviewTest, ASourceWithoutPagesGivesAnEmptyPreview)
{
    GridSource source(0, 0, false);
    auto preview = Preview(source);
    EXPECT_EQ(preview->GetNbOfPages(), 0);
    EXPECT_EQ(preview->GetPdfDocument(), nullptr);
    EXPECT_FALSE(preview->Enabled(9));
    for (unsigned long command : {kCPPreviewFirstPageCommand, kCPPreviewLastPageCommand, kCPPreviewPreviousPageCommand,
                                  kCPPreviewNextPageCommand})
        EXPECT_FALSE(preview->Enabled(command)) << command;
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PrintPreviewTest, IPrintPreviewDressesTheWindow)
{
    GridSource source(1, 1, false);
    auto preview = Preview(source);
    CPRecordingWindowHost* host = CPRecordingHostOf(*preview->window);
    ASSERT_NE(host, nullptr);
    // The count byte is gone from the title, and the remaining bytes are compared as they are,
    // without conversion to another encoding.
    EXPECT_EQ(host->Title(), "Aper\x8Du");
    EXPECT_EQ(host->ToolbarIdentifier(), "PrintPreview");
    EXPECT_TRUE(host->IsVisible());
    EXPECT_TRUE(host->IsZoomed());
    const std::vector<std::string>& identifiers = host->DefaultToolbarItems();
    // The loop below indexes the expected table by position, so the count must be exact before
    // going on.
    ASSERT_EQ(identifiers.size(), 7u);
    std::vector<CPRecordingWindowHost::ToolbarItem> items;
    for (const std::string& identifier : identifiers) {
        ASSERT_NE(host->FindToolbarItem(identifier), nullptr);
        items.push_back(*host->FindToolbarItem(identifier));
    }
    const struct {
        const char* image;
        unsigned long command;
    } expected[] = {{"print.tiff", 9},          {"tb_page_first.tiff", 931}, {"tb_page_previous.tiff", 933},
                    {"tb_page_next.tiff", 934}, {"tb_page_last.tiff", 932},  {"tb_zoom_in.tiff", 935},
                    {"tb_zoom_out.tiff", 936}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].iconName, expected[i].image);
        EXPECT_EQ(items[i].command, expected[i].command);
    }
    EXPECT_EQ(items[0].name, "Imprimer");
    // Split after each escape because the c and the d that follow are hex digits and would be read
    // as part of it. The r after the escape in the last name is not one, so that literal can stay
    // whole.
    EXPECT_EQ(items[2].toolTip,
              "Page pr\x8E"
              "c\x8E"
              "dente");
    EXPECT_EQ(items[6].name, "Zoom arri\x8Fre");
}

TEST_F(PrintPreviewTest, DrawsWhitePagesOnTheDarkBackgroundWithTheDrawingAreaCentred)
{
    GridSource source(2, 1, true);
    auto preview = Preview(source);
    preview->ZoomTo(0);
    CPRecordingGraphicEnv env;
    preview->view->DrawContents(&env, Rect{0, 0, 500, 800}, Rect{0, 0, 500, 800});

    // Calls filters by name, so index 0 is the first PaintRect, the background, whatever other
    // kinds of call surround it.
    const std::vector<std::string> paints = env.Calls({"PaintRect"});
    ASSERT_FALSE(paints.empty());
    EXPECT_EQ(paints[0], "PaintRect(-1,0,32000,32000)");
    // Paper 612 x 792 at 1/2: 306 x 396 from (10, 10); the next cell 306 +
    // 10 further on.
    EXPECT_EQ(env.Calls({"FrameRect"}),
              (std::vector<std::string>{"FrameRect(10,10,406,316)", "FrameRect(10,326,406,632)"}));
    // The drawing area 576 x 720 at 1/2 (288 x 360), centred on the paper.
    const std::vector<std::string> pages = env.Calls({"DrawDocumentPage"});
    ASSERT_EQ(pages.size(), 2u);
    // Matches only the end of the call: top, left, bottom, right, then the page number. Left is 10
    // + (306 - 288) / 2 = 19 and top 10 + (396 - 360) / 2 = 28; the second page is one cell of 316
    // to the right, at 335.
    EXPECT_NE(pages[0].find("28,19,388,307,1)"), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find("28,335,388,623,2)"), std::string::npos) << pages[1];
}

TEST_F(PrintPreviewTest, PrintingPrintsTheRecordedPages)
{
    GridSource source(1, 4, false);
    auto preview = Preview(source);
    EXPECT_TRUE(preview->Enabled(9));
    preview->DoCommand(9);
    // The source noted 4 places while the preview was recorded; still finding 4 after 4 pages went
    // to the printer shows that PrintContents was not called again.
    EXPECT_EQ(printSystem.printedPages, 4);
    EXPECT_EQ(source.places.size(), 4u) << "printing draws the recording, not the source";
}

TEST_F(PrintPreviewTest, PageSetupBroadcastsOnlyWhenConfirmedAndRecordsNothingAgain)
{
    GridSource source(1, 2, false);
    auto preview = Preview(source);
    MessageLog log;
    preview->AddListener(&log, true);
    // The command is disabled, yet the method can be called directly, as is done below to exercise
    // both answers of the panel.
    EXPECT_FALSE(preview->Enabled(8));

    printSystem.confirmPageSetup = false;
    EXPECT_FALSE(preview->DoPageSetup());
    EXPECT_TRUE(log.codes.empty());

    printSystem.confirmPageSetup = true;
    EXPECT_TRUE(preview->DoPageSetup());
    EXPECT_EQ(log.codes, (std::vector<unsigned int>{kCPPreviewPageSetupChanged}));
    EXPECT_TRUE(preview->GetPreviewFormat().Paysage());
    // The single pagination is the one made by Preview: the format is now landscape, but the
    // recording has not been renewed.
    EXPECT_EQ(source.paginations, 1);
    EXPECT_EQ(printSystem.pageSetups, 2);
}

// The mouse held down and moved through the points given (in the
// coordinates of the topmost views), then released.
class DraggingMouse : public CPDrawingPlatform {
public:
    // Installs itself as the drawing platform for as long as it lives and puts the previous one
    // back when destroyed, so it belongs in the scope of one test.
    explicit DraggingMouse(CPRecordingHostFactory& hosts) : mHosts(hosts), mPrevious(CPSetDrawingPlatform(this)) {}
    ~DraggingMouse() override { CPSetDrawingPlatform(mPrevious); }

    void SetCursor(CPPlatformCursor) override {}
    void PushCursor(CPPlatformCursor) override {}
    void PopCursor() override {}
    bool GetMainScreenFrame(double*, double*, double*, double*) override { return false; }
    bool WaitForLeftDragOrRelease() override
    {
        // True means the button is still down and the mouse has moved to the next point; false
        // means it was released. Points are used up as they are read, so moves must be filled
        // again for each drag.
        if (moves.empty())
            return false;
        mHosts.SetMouseLocation(moves.front().first, moves.front().second);
        moves.pop_front();
        return true;
    }
    void GetMousePosition(double* x, double* y) override { *x = *y = 0; }
    unsigned short GetFontNumber(const unsigned char*) override { return 0; }
    bool GetFontName(unsigned short, unsigned char*) override { return false; }

    std::deque<std::pair<double, double>> moves;

private:
    CPRecordingHostFactory& mHosts;
    CPDrawingPlatform* mPrevious;
};

TEST_F(PrintPreviewTest, DraggingMovesTheContentWithTheHandNeverPastTheOrigin)
{
    GridSource source(1, 3, false);
    auto preview = Preview(source);
    preview->GoToPage(2);
    long h = 0, v = 0;
    preview->ScrollPosition(&h, &v);
    ASSERT_EQ(v, 812);

    DraggingMouse mouse(hosts);
    CPRecordingGraphicEnv env;
    // Pressed at (100, 188) of the window, the view's (100, 1000); the hand
    // goes up 50, then down 100 from where it started.
    mouse.moves = {{100, 138}, {100, 288}};
    // Point takes the vertical coordinate first. With the view scrolled to 812, its 1000 is 188 in
    // the window. The last move, to 288, is 100 below that, so the position ends at 812 - 100 =
    // 712 and the earlier move up leaves no trace.
    EXPECT_FALSE(preview->view->ClickInside(&env, Point{1000, 100}, 1, 1, 0));
    preview->ScrollPosition(&h, &v);
    EXPECT_EQ(v, 712);
    EXPECT_EQ(h, 0);

    // The press is again at 188 in the window, 900 - 712. Moving to 2188 asks for 712 - 2000 =
    // -1288, which is held at 0.
    mouse.moves = {{100, 2188}};
    preview->view->ClickInside(&env, Point{900, 100}, 1, 1, 0);
    preview->ScrollPosition(&h, &v);
    EXPECT_EQ(v, 0);

    // A click released at once scrolls nothing.
    preview->GoToPage(3);
    preview->ScrollPosition(&h, &v);
    preview->view->ClickInside(&env, Point{100, 100}, 1, 1, 0);
    long afterH = 0, afterV = 0;
    preview->ScrollPosition(&afterH, &afterV);
    EXPECT_EQ(afterV, v);
}

class SaveAsTest : public PrintPreviewTest {
protected:
    SaveAsTest() : mPanelsScope(panels)
    {
        // The folder carries the name of the running test, so tests of this fixture do not share
        // files. It is emptied first in case an interrupted run left something behind.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("preview-save-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~SaveAsTest() override { std::filesystem::remove_all(folder); }

    static std::string Read(const std::filesystem::path& path)
    {
        // Binary mode keeps line endings from being translated. A file that cannot be opened reads
        // as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    CPRecordingFilePanels panels;
    std::filesystem::path folder;

private:
    CPRecordingFilePanels::Scope mPanelsScope;
};

TEST_F(SaveAsTest, WritesTheRecordedBytesReplacingAnEarlierFile)
{
    GridSource source(1, 2, false);
    auto preview = Preview(source);
    const std::filesystem::path target = folder / "aper.pdf";
    // The temporary stream is closed at the end of this statement, so the old content is on disk
    // before the save. It is longer than "PDF 2", and any tail left over from it would show in the
    // comparison.
    std::ofstream(target) << "older content";

    panels.answers.push_back(CPFileSpec(target));
    panels.replacing = true;
    EXPECT_TRUE(preview->Enabled(kCPPreviewSaveAsCommand));
    EXPECT_TRUE(preview->DoCommand(kCPPreviewSaveAsCommand));

    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].defaultName, "Aper\x8Du.pdf");
    EXPECT_EQ(Read(target), "PDF 2");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SaveAsTest, AFailedWriteIsReportedAndLeavesNoFile)
{
    GridSource source(1, 2, false);
    auto preview = Preview(source);
    // The "missing" folder is not created, so the file cannot be opened for writing there.
    const std::filesystem::path target = folder / "missing" / "aper.pdf";
    panels.answers.push_back(CPFileSpec(target));
    preview->DoCmdSaveAs();
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(target));

    // A cancelled panel writes nothing and says nothing.
    preview->DoCmdSaveAs();
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

}  // namespace
