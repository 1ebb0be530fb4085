/*
 * Runs CPPrintHandler, CPPrintFormat, CPPrintSession and CPPrinter against a fake print system and
 * checks page order, ranges, errors, rectangles, previews and stored formats. The Printing fixture
 * installs a FakePrintSystem, whose CreateSession makes FakeSession objects that append to the
 * system's one event list. GridPrintable stands at the other end and notes the pages it is asked
 * to draw. Tests set the answers first, call the handler, then compare events with pages. Events
 * pile up across the sessions of a test unless it clears them, and the system must outlive its
 * sessions.
 */
#include "framework/core/CPException.h"
#include "framework/drawing/CPPrint.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// A print system that writes down sessions, documents and pages.
class FakePrintSystem : public CPPrintSystem {
public:
    Events events;
    bool available = true;
    bool panelAnswer = true;
    // Empty leaves the settings as the handler passed them. A value replaces first and last page,
    // even if the panel then answers false.
    std::optional<std::pair<long, long>> panelRange;
    short beginDocumentStatus = 0;
    CPPageFormat defaults;

    // Defined after FakeSession, because creating one needs the complete class.
    std::unique_ptr<CPPrintSystemSession> CreateSession() override;
    bool GetCurrentPrinterName(unsigned char* name) override
    {
        // Writes a Pascal string: the length byte 6, then six letters, seven bytes in all without
        // a terminator. The literal is split because B is a hex digit and "\x06B" would be read as
        // a single character.
        std::memcpy(name,
                    "\x06"
                    "Bureau",
                    7);
        return true;
    }
    // Compares just the length byte: "Bureau" with 6 exists, "Lab" with 3 does not.
    bool PrinterExists(const unsigned char* name) override { return name[0] == 6; }
    bool SetCurrentPrinter(const unsigned char*) override { return true; }

    // Matches whole strings, so "EndDocument" does not count "EndDocument aborted", and a
    // document's event has to be asked for with its range.
    long count(const std::string& event) const { return std::count(events.begin(), events.end(), event); }
};

class FakeSession : public CPPrintSystemSession {
public:
    explicit FakeSession(FakePrintSystem& system) : mSystem(system) {}
    // Written by the destructor, so the event marks the moment the session's owner lets go of it,
    // also while an exception unwinds.
    ~FakeSession() override { mSystem.events.push_back("ReleaseSession"); }

    void GetDefaultPageFormat(CPPageFormat& format) override { format = mSystem.defaults; }
    void GetDefaultPrintSettings(CPPrintSettings& settings) override { settings = CPPrintSettings(); }
    bool ValidatePageFormat(CPPageFormat&) override { return true; }
    bool ValidatePrintSettings(CPPrintSettings&) override { return true; }
    bool PageSetupPanel(CPPageFormat& format) override
    {
        mSystem.events.push_back("PageSetupPanel");
        // The format changes only on a true answer, so a refused panel can be told from an
        // accepted one by the orientation.
        if (mSystem.panelAnswer)
            format.orientation = kCPLandscape;
        return mSystem.panelAnswer;
    }
    bool PrintPanel(CPPageFormat&, CPPrintSettings& settings) override
    {
        // Noted before panelRange overwrites the settings, so the event holds the range the panel
        // was offered, not the one chosen in it.
        mSystem.events.push_back("PrintPanel " + std::to_string(settings.firstPage) + "-" +
                                 std::to_string(settings.lastPage));
        if (mSystem.panelRange)
            std::tie(settings.firstPage, settings.lastPage) = *mSystem.panelRange;
        return mSystem.panelAnswer;
    }
    short BeginDocument(const CPPageFormat&, const CPPrintSettings& settings) override
    {
        // Noted even when a failing status follows, so this event tells that a document was asked
        // for, not that it opened.
        mSystem.events.push_back("BeginDocument " + std::to_string(settings.firstPage) + "-" +
                                 std::to_string(settings.lastPage));
        return mSystem.beginDocumentStatus;
    }
    short EndDocument(bool aborted) override
    {
        mSystem.events.push_back(aborted ? "EndDocument aborted" : "EndDocument");
        return 0;
    }
    short BeginPage(std::unique_ptr<CPGraphicEnv>& env) override
    {
        mSystem.events.push_back("BeginPage");
        env = std::make_unique<CPRecordingGraphicEnv>();
        return 0;
    }
    short EndPage() override
    {
        mSystem.events.push_back("EndPage");
        return 0;
    }

private:
    FakePrintSystem& mSystem;
};

std::unique_ptr<CPPrintSystemSession> FakePrintSystem::CreateSession()
{
    // Returns before anything is noted, so an unavailable system leaves the event list empty.
    if (!available)
        return nullptr;
    events.push_back("CreateSession");
    return std::make_unique<FakeSession>(*this);
}

// A grid of pages that writes down which page it drew where.
class GridPrintable : public CPPrintable {
public:
    short across = 1, down = 1;
    // Empty tests the value the caller put in the flag before calling Paginate.
    std::optional<bool> acrossFirst;  // empty: the flag is left alone
    std::function<void(short page)> onPage;
    std::vector<std::pair<short, short>> printed;
    std::vector<short> pageNumbers;
    Rect drawingRect;
    short nbOfPages = 0;
    bool hadEnvironment = true;

    void Paginate(Rect r, short* h, short* v, bool* order) override
    {
        *h = across;
        *v = down;
        if (acrossFirst)
            *order = *acrossFirst;
    }
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override
    {
        // Everything is noted before onPage runs, so a page whose callback throws still appears in
        // printed and pageNumbers.
        printed.emplace_back(page.GetHPageNbr(), page.GetVPageNbr());
        pageNumbers.push_back(page.GetPageNbr());
        drawingRect = r;
        nbOfPages = doc.GetNbOfPages();
        // Accumulates over the pages: one page without an environment, or not in colour, leaves it
        // false for good.
        hadEnvironment = hadEnvironment && env != nullptr && page.IsColorPage();
        if (onPage)
            onPage(page.GetPageNbr());
    }
};

// Each test gets its own FakePrintSystem, and TearDown takes it out again before it is destroyed.
class Printing : public ::testing::Test {
protected:
    void SetUp() override { mPrevious = CPSetPrintSystem(&system); }
    void TearDown() override { CPSetPrintSystem(mPrevious); }

    FakePrintSystem system;

private:
    CPPrintSystem* mPrevious = nullptr;
};

using Grid = std::vector<std::pair<short, short>>;

// Three pages across and two down. The flag changes which cell comes next, (2,1) or (1,2), while
// page numbers run from 1 to 6 in printing order either way.
TEST_F(Printing, PagesFollowThePageOrder)
{
    struct Case {
        std::optional<bool> acrossFirst;
        Grid order;
    } cases[] = {
        {true, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
        {false, {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}}},
        // Left alone, the flag prints across first.
        {std::nullopt, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
    };
    for (const Case& c : cases) {
        CPPrintFormat format;
        GridPrintable printable;
        printable.across = 3;
        printable.down = 2;
        printable.acrossFirst = c.acrossFirst;
        CPPrintHandler handler(printable, format);
        handler.PrintDocument(false);
        EXPECT_EQ(printable.printed, c.order);
        EXPECT_EQ(printable.pageNumbers, (std::vector<short>{1, 2, 3, 4, 5, 6}));
        EXPECT_TRUE(printable.hadEnvironment);
    }
}

// With five pages, 0-99 is cut to 1-5 and a last page of -1 means up to the end. In 4-2 the last
// page lies before the first, and page 4 alone is printed; 7-9 starts past the end and prints
// nothing.
TEST_F(Printing, ChosenRangeIsClampedToTheDocument)
{
    struct Case {
        long first, last;
        std::vector<short> pages;
    } cases[] = {
        {0, 99, {1, 2, 3, 4, 5}}, {2, -1, {2, 3, 4, 5}}, {4, 2, {4}}, {3, 3, {3}}, {7, 9, {}},
    };
    for (const Case& c : cases) {
        system.panelRange = std::pair(c.first, c.last);
        CPPrintFormat format;
        GridPrintable printable;
        printable.across = 5;
        CPPrintHandler handler(printable, format);
        handler.PrintDocument(true);
        EXPECT_EQ(printable.pageNumbers, c.pages) << c.first << "-" << c.last;
        // PrintContents is what sets nbOfPages, so it stays 0 when no page is drawn. Otherwise it
        // is the size of the document, 5, and not that of the chosen range.
        if (!c.pages.empty()) {
            EXPECT_EQ(printable.nbOfPages, 5);
        }
    }
    // The panel was offered the whole document.
    EXPECT_EQ(system.count("PrintPanel 1-5"), 5);
}

TEST_F(Printing, NoPageOrACancelledPanelOpensNoDocument)
{
    // Negative counts need their own case: -2 times -3 is 6, so a check on the product alone would
    // let them through.
    const std::pair<short, short> grids[] = {{0, 3}, {3, 0}, {-2, -3}};
    for (const auto& [across, down] : grids) {
        CPPrintFormat format;
        GridPrintable printable;
        printable.across = across;
        printable.down = down;
        CPPrintHandler handler(printable, format);
        handler.PrintDocument(false);
        EXPECT_TRUE(printable.printed.empty());
    }
    system.panelAnswer = false;
    CPPrintFormat format;
    GridPrintable printable;
    CPPrintHandler handler(printable, format);
    handler.PrintDocument(true);
    EXPECT_TRUE(printable.printed.empty());
    EXPECT_EQ(system.count("BeginDocument 1-1"), 0);
    // rfind with position 0 matches at the start only, so this catches a document opened with any
    // range, including those of the grids above.
    for (const std::string& e : system.events)
        EXPECT_EQ(e.rfind("BeginDocument", 0), std::string::npos) << e;
    // A job that ends early must still release the session it opened.
    EXPECT_EQ(system.count("CreateSession"), system.count("ReleaseSession"));
}

TEST_F(Printing, AnErrorOnPageThreeOfSixEndsTheJob)
{
    // A cancellation returns normally; any other error reaches the caller.
    struct Case {
        const char* what;
        std::function<void()> fail;
        bool reachesCaller;
    } cases[] = {
        {"cancel", [] { throw CPException(kCPPrintCancelled); }, false},
        {"bare cancel", [] { throw short(kCPPrintCancelled); }, false},
        {"error 5", [] { throw CPException(short(5)); }, true},
        {"bare 7", [] { throw short(7); }, true},
        {"other", [] { throw std::runtime_error("disk"); }, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, as the page count and the last three events below belong to a
        // single job.
        system.events.clear();
        CPPrintFormat format;
        GridPrintable printable;
        printable.across = 6;
        // Captures the case by reference, which holds because the printable does not outlive this
        // turn of the loop.
        printable.onPage = [&](short page) {
            if (page == 3)
                c.fail();
        };
        CPPrintHandler handler(printable, format);
        bool reached = false;
        try {
            // The bare short values are not exception objects, so the handler below has to catch
            // everything.
            handler.PrintDocument(false);
        } catch (...) {
            reached = true;
        }
        EXPECT_EQ(reached, c.reachesCaller) << c.what;
        // Page 3 is listed because it was noted before it failed; pages 4 to 6 were never started.
        EXPECT_EQ(printable.pageNumbers, (std::vector<short>{1, 2, 3})) << c.what;
        EXPECT_EQ(system.count("BeginPage"), 3) << c.what;
        // Guards the end() - 3 below, which needs at least three events.
        ASSERT_GE(system.events.size(), 3u);
        // The order matters: the open page is closed first, then the document is ended as aborted,
        // and the session goes last. This holds whether or not the error reaches the caller.
        EXPECT_EQ(Events(system.events.end() - 3, system.events.end()),
                  (Events{"EndPage", "EndDocument aborted", "ReleaseSession"}))
            << c.what;
    }
}

// Checks the type and the code: a CPException with 5 has to arrive as a CPException with 5.
TEST_F(Printing, TheErrorReachesTheCallerUnchanged)
{
    CPPrintFormat format;
    GridPrintable printable;
    CPPrintHandler handler(printable, format);
    printable.onPage = [](short) { throw CPException(short(5)); };
    try {
        handler.PrintDocument(false);
        // Reached only if PrintDocument returns. It records a failure without throwing, so the
        // catch below is not involved.
        ADD_FAILURE() << "the error was swallowed";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetError(), 5);
    }
}

// The status -30 given by BeginDocument comes out as the error of a CPException. As no document
// was opened, none may be ended, neither normally nor aborted, but the session is still released.
TEST_F(Printing, DocumentThatCannotBeginThrowsItsStatus)
{
    system.beginDocumentStatus = -30;
    CPPrintFormat format;
    GridPrintable printable;
    CPPrintHandler handler(printable, format);
    try {
        handler.PrintDocument(false);
        ADD_FAILURE() << "the error was swallowed";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetError(), -30);
    }
    EXPECT_TRUE(printable.printed.empty());
    EXPECT_EQ(system.count("EndDocument aborted") + system.count("EndDocument"), 0);
    EXPECT_EQ(system.count("CreateSession"), system.count("ReleaseSession"));
}

TEST_F(Printing, RectanglesOfTheFormat)
{
    // Set before the format is built, so that these values are what it gets when it asks a session
    // for the defaults.
    system.defaults.paperWidth = 600;
    system.defaults.paperHeight = 800;
    system.defaults.marginTop = 10;
    system.defaults.marginLeft = 20;
    system.defaults.marginBottom = 30;
    system.defaults.marginRight = 40;
    CPPrintFormat format;
    GridPrintable printable;
    CPPrintHandler handler(printable, format);

    // Turns a Rect into a tuple in the order top, left, bottom, right, so that it can be compared
    // and printed.
    auto edges = [](Rect r) { return std::tuple(r.top, r.left, r.bottom, r.right); };
    EXPECT_FALSE(format.Paysage());
    EXPECT_EQ(edges(format.GetPaperRect()), std::tuple(0, 0, 800, 600));
    // The format's rectangle starts at 0,0 and has the size left by the margins: 800 - 10 - 30 =
    // 760 high and 600 - 20 - 40 = 540 wide.
    EXPECT_EQ(edges(format.GetDrawingRect()), std::tuple(0, 0, 760, 540));
    {
        // The session's rectangle has the same size but starts at the left margin, 20, and so ends
        // at 560; its top stays 0. The scope ends this session before PrintDocument runs.
        CPPrintSession session(handler, format);
        EXPECT_EQ(edges(session.GetDrawingRect()), std::tuple(0, 20, 760, 560));
        EXPECT_EQ(edges(session.GetPaperRect()), std::tuple(0, 0, 800, 600));
    }
    handler.PrintDocument(false);
    // The printable is given the session's rectangle, not the format's.
    EXPECT_EQ(edges(printable.drawingRect), std::tuple(0, 20, 760, 560));

    // Turning the page swaps width and height but not the margins: 600 - 10 - 30 = 560 high and
    // 800 - 20 - 40 = 740 wide. The rectangles follow the change without any further call.
    format.GetPageFormat()->orientation = kCPReverseLandscape;
    EXPECT_TRUE(format.Paysage());
    EXPECT_EQ(edges(format.GetPaperRect()), std::tuple(0, 0, 600, 800));
    EXPECT_EQ(edges(format.GetDrawingRect()), std::tuple(0, 0, 560, 740));
}

TEST_F(Printing, WithoutAPrintSystemNothingPrints)
{
    // Must come before the format is built, so that the format never gets a session.
    system.available = false;
    CPPrintFormat format;
    GridPrintable printable;
    CPPrintHandler handler(printable, format);
    EXPECT_FALSE(handler.PrintSetupAvailable());
    EXPECT_FALSE(format.PageSetup());
    EXPECT_EQ(format.GetFormatHandle(), nullptr);
    // Without a session the format still gives usable rectangles: a paper 400 high and 600 wide,
    // and a drawing area 20 inside it on every side.
    const Rect drawing = format.GetDrawingRect();
    const Rect paper = format.GetPaperRect();
    EXPECT_EQ(std::tuple(drawing.top, drawing.left, drawing.bottom, drawing.right), std::tuple(20, 20, 380, 580));
    EXPECT_EQ(std::tuple(paper.top, paper.left, paper.bottom, paper.right), std::tuple(0, 0, 400, 600));
    handler.PrintDocument(false);
    handler.PrintDocument(true);
    EXPECT_TRUE(printable.printed.empty());
    // Neither a session nor a panel was reached, since both would have left an event.
    EXPECT_TRUE(system.events.empty());
}

TEST_F(Printing, PageSetupAnswersWhatThePanelAnswers)
{
    CPPrintFormat format;
    EXPECT_TRUE(format.PageSetup());
    EXPECT_TRUE(format.Paysage());
    system.panelAnswer = false;
    // A second format is needed, since the first one is already landscape and could not show that
    // a refused panel changes nothing.
    CPPrintFormat other;
    EXPECT_FALSE(other.PageSetup());
    EXPECT_FALSE(other.Paysage());
}

class RecordingPreview : public CPPrintPreviewBase {
public:
    std::vector<std::string> calls;
    void IPrintPreview(CPWindow* window, CPPane* pane, bool make) override
    {
        // Tells whether each pointer was null, so a call with neither window nor pane and make set
        // reads "none none make".
        calls.push_back(std::string(window ? "window" : "none") + (pane ? " pane" : " none") + (make ? " make" : ""));
    }
};

class PreviewingHandler : public CPPrintHandler {
public:
    using CPPrintHandler::CPPrintHandler;
    RecordingPreview preview;
    // Returns the address of a member, so the preview belongs to the handler and must not be
    // deleted by whoever receives it.
    CPPrintPreviewBase* MakePrintPreview(CPPrintable&, CPPrintFormat&) override { return &preview; }
};

TEST_F(Printing, PreviewOpensWhatTheOwnerMakes)
{
    CPPrintFormat format;
    GridPrintable printable;
    PreviewingHandler handler(printable, format);
    handler.PreviewDocument();
    EXPECT_EQ(handler.preview.calls, std::vector<std::string>{"none none make"});

    // The base handler, without the override, must get through the same call without throwing.
    CPPrintHandler plain(printable, format);
    EXPECT_NO_THROW(plain.PreviewDocument());

    system.available = false;
    CPPrintFormat unavailable;
    PreviewingHandler without(printable, unavailable);
    // With no print system the preview is never opened, although this handler could make one.
    without.PreviewDocument();
    EXPECT_TRUE(without.preview.calls.empty());
}

TEST_F(Printing, StoredPageFormatRoundTrips)
{
    CPPrintFormat format;
    CPPageFormat& page = *format.GetPageFormat();
    page.orientation = kCPLandscape;
    page.paperName = "A4";
    page.paperWidth = 595.276;
    page.paperHeight = 841.89;
    page.marginTop = 36;
    page.marginLeft = 28.5;
    page.marginBottom = 40;
    page.marginRight = 20.25;
    format.GetPrintSettings()->copies = 3;
    format.GetPrintSettings()->firstPage = 2;
    // A negative value checks that the sign survives storing.
    format.GetPrintSettings()->lastPage = -1;

    Handle stored = format.GetFormatHandle();
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(CPGetHandleSize(stored), 76);
    // Big-endian whatever the machine: the tag, then version 1.
    EXPECT_EQ(std::string(*stored, 6), std::string("OPGS\0\1", 6));
    EXPECT_TRUE(format.ValidateFormat(stored));

    CPPrintFormat restored;
    // Works on a new handle, leaving the block lent by the first format alone; the lent block
    // itself is tried at the end.
    ASSERT_TRUE(restored.SetFormatHandle(CPNewHandle(stored)));
    const CPPageFormat& back = *restored.GetPageFormat();
    EXPECT_TRUE(restored.Paysage());
    EXPECT_EQ(back.paperName, "A4");
    EXPECT_DOUBLE_EQ(back.paperWidth, 595.276);
    EXPECT_DOUBLE_EQ(back.paperHeight, 841.89);
    // These margins are exact in binary, so plain equality will do; the paper sizes are not and
    // are compared with a tolerance.
    EXPECT_EQ(std::tuple(back.marginTop, back.marginLeft, back.marginBottom, back.marginRight),
              std::tuple(36.0, 28.5, 40.0, 20.25));
    EXPECT_EQ(restored.GetPrintSettings()->copies, 3);
    EXPECT_EQ(restored.GetPrintSettings()->firstPage, 2);
    EXPECT_EQ(restored.GetPrintSettings()->lastPage, -1);

    // Handing back the block it lent out restores it too.
    EXPECT_TRUE(restored.SetFormatHandle(restored.GetFormatHandle()));
    EXPECT_TRUE(restored.Paysage());
}

TEST_F(Printing, ForeignStoredBlocksAreRefused)
{
    CPPrintFormat source;
    // Landscape differs from the default, so a block wrongly taken over would show in the
    // orientation checks below.
    source.GetPageFormat()->orientation = kCPLandscape;
    Handle good = source.GetFormatHandle();
    // Copied out of the handle, so the variants below are made from the bytes and leave the block
    // as it is.
    const std::string bytes(*good, 76);

    auto swapped = bytes;  // every field in the other byte order
    // Reverses the four bytes of the tag and the two-byte fields at 4 and 6; version 00 01 becomes
    // 01 00, for example.
    for (std::size_t offset : {0, 4, 6})
        std::reverse(swapped.begin() + offset, swapped.begin() + offset + (offset == 0 ? 4 : 2));
    // Returns a copy with one byte changed, so each variant differs from a good block in a single
    // place. Setting byte 5 to 2, for instance, turns version 1 into version 2.
    auto mutated = [&](std::size_t offset, char value) {
        std::string b = bytes;
        b[offset] = value;
        return b;
    };
    const std::pair<const char*, std::string> blocks[] = {
        {"empty", ""},
        {"short", bytes.substr(0, 75)},
        {"long", bytes + '\0'},
        {"swapped", swapped},
        {"other tag", mutated(0, 'X')},
        {"version 2", mutated(5, 2)},
        {"orientation 5", mutated(7, 5)},
        {"name of 40", mutated(8, 40)},
        {"negative paper", mutated(40, '\x80')},
        {"margins over the page", mutated(49, '\x7F')},
        {"no copies", mutated(65, 0)},
        {"foreign block", std::string(120, '\x11')},
    };
    for (const auto& [what, block] : blocks) {
        CPPrintFormat format;
        // A copy, not a reference, or the comparisons below would compare the format with itself.
        const CPPageFormat before = *format.GetPageFormat();
        Handle h = CPNewHandle(block.data(), static_cast<long>(block.size()));
        EXPECT_FALSE(format.ValidateFormat(h)) << what;
        // Tried after ValidateFormat on the same handle: a refusal must leave the format as it
        // was, with nothing half taken over.
        EXPECT_FALSE(format.SetFormatHandle(h)) << what;
        EXPECT_EQ(format.GetPageFormat()->orientation, before.orientation) << what;
        EXPECT_EQ(format.GetPageFormat()->marginTop, before.marginTop) << what;
        EXPECT_FALSE(format.Paysage()) << what;
    }
    CPPrintFormat format;
    EXPECT_FALSE(format.SetFormatHandle(nullptr));
}

TEST_F(Printing, PrinterByName)
{
    // Built without a name, it takes the current printer's from the print system.
    CPPrinter current;
    // The first byte is the length, so the text starts one byte further on.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(current.GetName() + 1), current.GetName()[0]), "Bureau");
    EXPECT_TRUE(current.Exists());
    CPPrinter driver(reinterpret_cast<const unsigned char*>("\x03"
                                                            "Lab"),
                     true);
    EXPECT_FALSE(driver.Exists());
    EXPECT_EQ(driver.GetName()[0], 3);
}

}  // namespace
