/*
 * Runs a print preview by recording the pages of a printable into an in-memory PDF and showing
 * them as a scrollable grid of paper cells. MakePreview paginates the source, opens a recording
 * with StartPreview, draws each page into it with PreviewPage and installs the result with
 * EndPreview; after that the grid, the page count and the rectangles are updated together. The
 * preview holds the zoom level and this layout, and the view reads them back through the getters
 * each time it sizes, scrolls or draws. Commands and keys end in GoToPage or ZoomTo, which move
 * the view directly and broadcast a message that the view hears in ListenTo. Because the view asks
 * the preview for its scroller while being constructed, the scroller has to be made first.
 */
#include "framework/drawing/views/CPPrintPreview.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/ui/CPPaneHost.h"
#include "framework/ui/CPWindow.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Texts are Mac Roman (0x8E é, 0x8F è, 0x8D ç).
const unsigned char* P(const char* text)
{
    return reinterpret_cast<const unsigned char*>(text);
}

// The three texts carry their length in the first byte, as P only casts the pointer and adds
// nothing.
struct ToolbarButton {
    const char* label;
    const char* toolTip;
    const char* image;
    unsigned long command;
};

// The array order is the order in the toolbar. Some literals are split in two because a hex escape
// takes in every hex digit that follows: "\x8E" written directly before "c" would read as one
// longer escape. The same holds for "\x08" before the D of "Dernière". When a text changes, its
// length byte must change with it.
const ToolbarButton kToolbarButtons[] = {
    {"\x08Imprimer", "\x08Imprimer", "\x0Aprint.tiff", 9},
    {"\x08Premi\x8Fre", "\x0DPremi\x8Fre page", "\x12tb_page_first.tiff", kCPPreviewFirstPageCommand},
    {"\x0APr\x8E"
     "c\x8E"
     "dente",
     "\x0FPage pr\x8E"
     "c\x8E"
     "dente",
     "\x15tb_page_previous.tiff", kCPPreviewPreviousPageCommand},
    {"\x08Suivante", "\x0DPage suivante", "\x11tb_page_next.tiff", kCPPreviewNextPageCommand},
    {"\x08"
     "Derni\x8Fre",
     "\x0D"
     "Derni\x8Fre page",
     "\x11tb_page_last.tiff", kCPPreviewLastPageCommand},
    {"\x0AZoom avant", "\x0AZoom avant", "\x0Ftb_zoom_in.tiff", kCPPreviewZoomInCommand},
    {"\x0CZoom arri\x8Fre", "\x0CZoom arri\x8Fre", "\x10tb_zoom_out.tiff", kCPPreviewZoomOutCommand},
};

// An error of this unit: code 1 with the text (length byte first).
[[noreturn]] void Fail(const char* text)
{
    throw CPException(static_cast<short>(1), P(text));
}

[[noreturn]] void FailRecording()
{
    Fail(
        "\x2C"
        "L'aper\x8Du ne peut pas \x90tre enregistr\x8E en PDF.");
}

// The busy cursor for a scope.
class BusyCursor {
public:
    // The pop sits in the destructor so that it also runs when an exception leaves the scope.
    // Copying is deleted because a copy would pop once more than was pushed.
    BusyCursor() { CPPushCursor(2); }
    ~BusyCursor() { CPPopCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The smallest n with n * n >= count.
long CeilingSquareRoot(long count)
{
    // The floating-point root is only a first guess, corrected in whole numbers by the two loops.
    // For 11 the guess is 3, the first loop leaves it, and the second raises it to 4 because 9 <
    // 11. The count must not be negative.
    long root = static_cast<long>(std::sqrt(double(count)));
    while (root > 0 && root * root > count)
        --root;
    while (root * root < count)
        ++root;
    return root;
}

long CeilingQuotient(long count, long divisor)
{
    // Integer division rounds down, so one is added when a remainder is left: 11 / 4 gives 2, and
    // 8 < 11 makes it 3, while 12 / 4 stays 3. The divisor must not be zero.
    const long quotient = count / divisor;
    return quotient * divisor < count ? quotient + 1 : quotient;
}

short ToShortClamped(double value)
{
    // Clamping comes before the cast, since converting a double outside the range of short is
    // undefined. 40000.7 becomes 32767, and -3.8 becomes -3 because the fraction is cut towards
    // zero.
    return static_cast<short>(std::clamp(std::trunc(value), double(SHRT_MIN), double(SHRT_MAX)));
}

// The column and row (0-based) of page p in a grid of the given order.
void CellOfPage(short page, short hPages, short vPages, bool acrossFirst, long* column, long* row)
{
    // Page 6 in a grid 4 wide and 3 high is at column 1, row 1 when going across first, and at
    // column 1, row 2 when going down first. Pages count from 1 and both grid sizes must be above
    // zero. CPPrintPreviewView::GetCurrentPage holds the inverse formula, so the two must change
    // together.
    if (acrossFirst) {
        *column = (page - 1) % hPages;
        *row = (page - 1) / hPages;
    } else {
        *column = (page - 1) / vPages;
        *row = (page - 1) % vPages;
    }
}

// The creator code of a file no application claims ("????").
constexpr unsigned int kUnknownCreator = 0x3F3F3F3F;

// Writes the bytes into the file; an existing file is replaced only once
// the new content is whole, and a new file that could not be written is
// removed again.
void WritePdfFile(const CPFileSpec& file, const std::vector<unsigned char>& data)
{
    bool existed = false;
    try {
        CPFileStream stream(file);
        existed = stream.Exists();
        stream.Create(kUnknownCreator, 'PDF ', true, false);
        stream.Open(kCPWriteAccess);
        unsigned int count = static_cast<unsigned int>(data.size());
        stream.WriteData(data.data(), &count);
        stream.Close();
    } catch (...) {
        // The stream declared in the try block is already destroyed when this handler runs, so a
        // second one is made on the same file. A file that was there before is left alone.
        if (!existed) {
            CPFileStream partial(file);
            if (partial.Exists())
                partial.Delete();
        }
        throw;
    }
}

}  // namespace

// What is being recorded: the new PDF goes here until it is complete.
struct CPPrintPreview::Recording {
    // The output writes into this vector. Members are destroyed in reverse order, so with data
    // declared first the output goes away while its target still exists.
    std::vector<unsigned char> data;
    std::unique_ptr<CPPdfOutput> output;
};

// ---------------------------------------------------------------------------
// The preview

CPPrintPreview::CPPrintPreview(CPPlateformWindowOwnerSupervisor& supervisor, CPPrintable* source,
                               const CPPrintFormat& format, const CPString& title)
    : CPWindowOwner(supervisor),
      CPPrintable(),
      CPPrintHandler(static_cast<CPPrintable&>(*this), mFormat),
      mSource(source),
      mFormat(format),
      mTitle(title)
{
}

// Defaulted here and not in the header because the unique_ptr to Recording needs the complete type
// to delete it, and Recording is defined only in this source file.
CPPrintPreview::~CPPrintPreview() = default;

double CPPrintPreview::ZoomFactor(short zoom)
{
    // Levels below 1 shrink by a whole divisor: level 0 divides by 2 and level -1 by 3. A level of
    // 1 or more is itself the factor.
    return zoom >= 1 ? double(zoom) : 1.0 / double(2 - zoom);
}

bool CPPrintPreview::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kCPPreviewSaveAsCommand: *enabled = true; return true;
        case 8:  // page setup: the recording would not follow it
        case 930: *enabled = false; return true;
        case 9: *enabled = GetNbOfPages() > 0; return true;
        // Without a view GetCurrentPage gives 0, which leaves these two disabled.
        case kCPPreviewFirstPageCommand:
        case kCPPreviewPreviousPageCommand: *enabled = GetCurrentPage() > 1; return true;
        case kCPPreviewLastPageCommand:
        case kCPPreviewNextPageCommand: *enabled = GetCurrentPage() < GetNbOfPages(); return true;
        case kCPPreviewZoomInCommand: *enabled = CanZoomBy(true); return true;
        case kCPPreviewZoomOutCommand: *enabled = CanZoomBy(false); return true;
        // The four zoom commands are numbered consecutively from the highest level down, so the
        // level is 2 less the distance from the first: 937 gives 2, 939 gives 0 and 940 gives -1.
        // Inserting or reordering values in the enum would break this here and in DoCommand.
        case kCPPreviewZoom2Command:
        case kCPPreviewZoom1Command:
        case kCPPreviewZoom0Command:
        case kCPPreviewZoomMinus1Command:
            *enabled = true;
            *checked = mZoom == short(2 - long(command - kCPPreviewZoom2Command));
            return true;
        default: return CPWindowOwner::GetCommandState(command, enabled, checked);
    }
}

bool CPPrintPreview::DoCommand(unsigned long command)
{
    switch (command) {
        case kCPPreviewSaveAsCommand: DoCmdSaveAs(); return true;
        case 8: DoPageSetup(); return true;
        // A failure while printing is reported here and goes no further; the command still counts
        // as handled.
        case 9: try { PrintDocument(true);
            } catch (...) {
                CPReportCurrentException();
            }
            return true;
        case 930: return false;
        // The page commands do no range check of their own, as GoToPage clamps: "previous" on page
        // 1 asks for page 0 and lands on 1 again.
        case kCPPreviewFirstPageCommand: GoToPage(1); return true;
        case kCPPreviewLastPageCommand: GoToPage(GetNbOfPages()); return true;
        case kCPPreviewPreviousPageCommand: GoToPage(static_cast<short>(GetCurrentPage() - 1)); return true;
        case kCPPreviewNextPageCommand: GoToPage(static_cast<short>(GetCurrentPage() + 1)); return true;
        case kCPPreviewZoomInCommand: ZoomBy(true); return true;
        case kCPPreviewZoomOutCommand: ZoomBy(false); return true;
        case kCPPreviewZoom2Command:
        case kCPPreviewZoom1Command:
        case kCPPreviewZoom0Command:
        case kCPPreviewZoomMinus1Command: ZoomTo(short(2 - long(command - kCPPreviewZoom2Command))); return true;
        default: return CPWindowOwner::DoCommand(command);  // may delete this owner
    }
}

bool CPPrintPreview::HandleKeyDown(unsigned char key, short modifiers)
{
    // Keys are translated into the toolbar's page commands, so both take the same path. A
    // translated key is consumed even when the page cannot change, for instance Home on page 1;
    // other keys go to the base class.
    unsigned long command = 0;
    switch (key) {
        case 1:  // home
            command = kCPPreviewFirstPageCommand;
            break;
        case 4:  // end
            command = kCPPreviewLastPageCommand;
            break;
        case 11:  // page up
        case 28:  // left
        case 30:  // up
            command = kCPPreviewPreviousPageCommand;
            break;
        case 12:  // page down
        case 29:  // right
        case 31:  // down
            command = kCPPreviewNextPageCommand;
            break;
        default: return CPWindowOwner::HandleKeyDown(key, modifiers);
    }
    ExecuteCommand(command);
    return true;
}

void CPPrintPreview::IPrintPreview(CPWindow* window, CPPane*, bool make)
{
    // A caller that passes a window has it left as it is. Otherwise the preview's own window is
    // dressed, with its position loaded before it is shown, so that it does not appear elsewhere
    // first. If there is no such window either, only the recording below takes place.
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            own->SetName(mTitle);
            own->EnableToolbar(P("\x0CPrintPreview"));
            long index = 1;
            for (const ToolbarButton& button : kToolbarButtons)
                own->AddToolbarButton(index++, P(button.label), P(button.toolTip), P(button.image), button.command,
                                      true);
            own->SetToolbar();
            own->LoadPosition();
            own->Zoom(true);
            own->Show();
        }
    }
    if (make)
        MakePreview();
}

void CPPrintPreview::MakePreview()
{
    try {
        CPPrintSession session(*this, mFormat);
        // Declared inside the try block, so the normal cursor is back before the handler below
        // reports an error.
        BusyCursor busy;

        const Rect drawingRect = mFormat.GetDrawingRect();
        // Pagination works on local copies. The members describe what is on screen and must keep
        // their values if anything below throws.
        short hPages = mHPages, vPages = mVPages;
        bool acrossFirst = mAcrossFirst;
        mSource->Paginate(drawingRect, &hPages, &vPages, &acrossFirst);
        // The product is taken in long because page numbers are shorts: 300 by 300 gives 90000,
        // which is above 32767 and is refused. A grid with a zero or negative side counts as no
        // pages at all.
        const long pageCount = (hPages > 0 && vPages > 0) ? long(hPages) * vPages : 0;
        if (pageCount > SHRT_MAX)
            Fail(
                "\x2A"
                "Le document a trop de pages pour l'aper\x8Du.");
        const Rect paperRect = mFormat.GetPaperRect();
        // The source's grid is kept before the screen layout may change it. PrintContents needs it
        // later to tell the source which of its pages to draw.
        const short sourceHPages = hPages, sourceVPages = vPages;

        if (pageCount > 0) {
            CPPrintDoc doc(session, mFormat, hPages, vPages, 1, static_cast<short>(pageCount));
            CPPrintDocSession docSession(*this, session, doc, mFormat);
            StartPreview(doc);
            // A long single row or column is shown as a near-square grid.
            if ((hPages == 1 && vPages > 10) || (hPages > 10 && vPages == 1)) {
                // Eleven pages in a single row become 4 across, the rounded-up root, and 3 down,
                // leaving one of the 12 cells empty. The direction that is filled first gets the
                // root. Since this branch needs more than 10 pages, the divisor is never zero.
                if (acrossFirst) {
                    hPages = static_cast<short>(CeilingSquareRoot(pageCount));
                    vPages = static_cast<short>(CeilingQuotient(pageCount, hPages));
                } else {
                    vPages = static_cast<short>(CeilingSquareRoot(pageCount));
                    hPages = static_cast<short>(CeilingQuotient(pageCount, vPages));
                }
            }
            // The counter is a long because pageCount may be 32767: a short could not go past it
            // to end the loop.
            for (long p = 1; p <= pageCount; ++p) {
                short h, v;
                // The position is worked out from the grid sizes held by doc, not from hPages and
                // vPages, which may by now describe the near-square screen grid that the source
                // knows nothing about.
                CPPageOrder(p, doc.GetNbOfHPages(), doc.GetNbOfVPages(), acrossFirst, &h, &v);
                CPPrintPage page(session, doc, mFormat, static_cast<short>(p), h, v);
                CPPrintPageSession pageSession(*this, session, doc, page, mFormat);
                PreviewPage(session, doc, page);
                // Reached only when the page was drawn without an exception; the same goes for
                // EndPrintingDoc after the last page.
                pageSession.EndPrintingPage();
            }
            EndPreview(doc);
            docSession.EndPrintingDoc();
        } else {
            // With nothing to show, the document is let go before the bytes it was opened from.
            mPdfDocument.reset();
            mPdfData.clear();
        }

        // Only a complete recording replaces what is shown.
        mSourceHPages = pageCount > 0 ? sourceHPages : 0;
        // The source grid, the screen grid, the order, the count and the rectangles belong
        // together: the view combines them to place cells, so they are set in one go before it is
        // told to resize.
        mSourceVPages = pageCount > 0 ? sourceVPages : 0;
        mHPages = pageCount > 0 ? hPages : 0;
        mVPages = pageCount > 0 ? vPages : 0;
        mAcrossFirst = acrossFirst;
        mPageCount = static_cast<short>(pageCount);
        mDrawingRect = drawingRect;
        mPaperRect = paperRect;
        if (mView)
            mView->UpdatePageSize();
        // This has to follow UpdatePageSize, as the image needs its new size before a scroll
        // position in it makes sense. The broadcast it sends also makes the view redraw.
        GoToPage(1);
    } catch (...) {
        // Drops the unfinished pages. mPdfData and mPdfDocument are not touched until EndPreview
        // has opened the new document.
        mRecording.reset();
        CPReportCurrentException();
    }
}

void CPPrintPreview::StartPreview(CPPrintDoc& doc)
{
    // A recording left open by an interruption is dropped.
    mRecording.reset();
    CPPdfService* service = CPGetPdfService();
    const Rect paper = doc.GetFormat().GetPaperRect();
    // Built in a local and handed to mRecording only once it has an output, because PreviewPage
    // uses the output without testing it. The output is given the address of data; moving the
    // unique_ptr does not move the Recording itself, so that address stays valid.
    auto recording = std::make_unique<Recording>();
    if (service) {
        const CPPdfBox mediaBox{0, 0, double(paper.right - paper.left), double(paper.bottom - paper.top)};
        recording->output = service->CreatePdfData(&recording->data, mediaBox, paper);
    }
    if (!recording->output)
        FailRecording();
    mRecording = std::move(recording);
}

void CPPrintPreview::EndPreview(CPPrintDoc&)
{
    if (!mRecording)
        return;
    // Taking the recording out of the member first means that no open recording is left behind,
    // whichever way this method ends.
    const std::unique_ptr<Recording> recording = std::move(mRecording);
    // The output is closed and released before the bytes are read, since the PDF counts as
    // complete only after a successful Close.
    if (!recording->output->Close())
        FailRecording();
    recording->output.reset();
    CPPdfDocumentRef document = CPOpenPdfDocument(recording->data);
    if (!document)
        FailRecording();
    // A swap keeps both buffers where they are, so the new document still finds its bytes at the
    // address it was opened with. The old bytes stay alive in the local recording until return,
    // after the assignment below has let go of the old document.
    mPdfData.swap(recording->data);
    mPdfDocument = std::move(document);
}

void CPPrintPreview::PreviewPage(CPPrintSession&, CPPrintDoc& doc, CPPrintPage& page)
{
    if (!mRecording)
        return;
    CPPdfOutput& output = *mRecording->output;
    output.BeginPage();
    CPGraphicEnv& env = output.GetGraphicEnv();
    env.ClearDrawingMode();
    // The source asks the page for its environment (colour or not).
    page.SetGraphicContext(&env);
    try {
        mSource->Print(doc, page, &env, doc.GetFormat().GetDrawingRect());
    } catch (...) {
        // The environment belongs to the PDF output, so the page must not keep pointing to it,
        // whether drawing succeeds or fails. After a failure the exception travels on to
        // MakePreview, which discards the whole recording.
        page.SetGraphicContext(nullptr);
        throw;
    }
    page.SetGraphicContext(nullptr);
    output.EndPage();
}

void CPPrintPreview::DrawPage(CPGraphicEnv* env, short page, long left, long top, short width, short height)
{
    if (!env)
        return;
    // The sums are made in double and then clamped, so a far edge cannot wrap round: left 32700
    // with width 600 gives 32767. Rect takes top, left, bottom, right, in contrast to the order of
    // the parameters.
    Rect r{ToShortClamped(double(top)), ToShortClamped(double(left)), ToShortClamped(double(top) + height),
           ToShortClamped(double(left) + width)};
    env->DrawDocument(mPdfDocument.get(), r, page);
}

short CPPrintPreview::GetNbOfPages()
{
    // Counts the pages of the opened PDF, whereas the view uses mPageCount from the pagination.
    return CPGetPdfDocumentPageCount(mPdfDocument);
}

void CPPrintPreview::GoToPage(short page)
{
    const short count = GetNbOfPages();
    // The upper limit is applied before the lower one, so an empty preview turns any request into
    // page 1 and not 0. The view then ignores the call because it has no pages, but the message is
    // sent all the same.
    if (page > count)
        page = count;
    if (page < 1)
        page = 1;
    if (mView)
        mView->GoToPage(page);
    BroadcastMessage(kCPPrintPreviewMessage, kCPPreviewPageChanged, nullptr);
}

short CPPrintPreview::GetCurrentPage()
{
    return mView ? mView->GetCurrentPage() : 0;
}

bool CPPrintPreview::CanZoomBy(bool in)
{
    return in ? mZoom < 2 : mZoom >= 0;
}

void CPPrintPreview::ZoomBy(bool in)
{
    ZoomTo(in ? static_cast<short>(std::min(mZoom + 1, 2)) : static_cast<short>(std::max(mZoom - 1, -1)));
}

void CPPrintPreview::ZoomTo(short zoom)
{
    zoom = std::clamp<short>(zoom, -1, 2);
    long h = 0, v = 0;
    // The position is read before the broadcast, because the view resizes its image on that
    // message and the old position is lost. mZoom also changes before the broadcast, as the view
    // computes its cell size from it. Going from level 1 to 2 gives a ratio of 2, so a position of
    // 100 becomes 200.
    if (mView)
        mView->GetScrollPosition(&h, &v);
    const double ratio = ZoomFactor(zoom) / ZoomFactor(mZoom);
    mZoom = zoom;
    // The image takes its new size first (which scrolls it back to the
    // origin); the position is then set in proportion.
    BroadcastMessage(kCPPrintPreviewMessage, kCPPreviewZoomChanged, nullptr);
    if (mView)
        mView->ScrollTo(static_cast<long>(std::trunc(double(h) * ratio)),
                        static_cast<long>(std::trunc(double(v) * ratio)), true);
}

short CPPrintPreview::GetZoom()
{
    return mZoom;
}

bool CPPrintPreview::DoPageSetup()
{
    bool confirmed = false;
    try {
        confirmed = mFormat.PageSetup();
    } catch (...) {
        CPReportCurrentException();
        return false;
    }
    // Sent only for a confirmed panel; cancelling and failing both return false. The view lays out
    // from the paper and drawing rectangles stored by the recording, so its cells keep their size
    // after a change of format.
    if (confirmed)
        BroadcastMessage(kCPPrintPreviewMessage, kCPPreviewPageSetupChanged, nullptr);
    return confirmed;
}

void CPPrintPreview::DoCmdSaveAs()
{
    if (mPdfData.empty()) {
        CPAlertDialog(
            P("\x19"
              "L'aper\x8Du n'a aucune page."));
        return;
    }
    unsigned char prompt[256];
    // Copies 30 bytes: the length byte and the 29 characters it announces.
    std::memcpy(prompt,
                "\x1D"
                "Enregistrer l'aper\x8Du en PDF :",
                30);
    // The title less what would not leave room for the extension.
    unsigned char name[256];
    const unsigned char* title = mTitle;
    // A length byte can state at most 255, so the title is cut to 251 characters to leave room for
    // the four of ".pdf". A title of 255 gives a name of exactly 255; a shorter one such as 10
    // gives 14.
    const std::size_t titleLength = std::min<std::size_t>(title[0], 255 - 4);
    std::memcpy(name + 1, title + 1, titleLength);
    std::memcpy(name + 1 + titleLength, ".pdf", 4);
    name[0] = static_cast<unsigned char>(titleLength + 4);

    CPFileSpec file;
    bool replace = false;
    if (!CPStandardSaveFile(prompt, name, nullptr, 'PDF ', &file, &replace, GetWindow()))
        return;
    try {
        WritePdfFile(file, mPdfData);
    } catch (...) {
        CPReportCurrentException();
    }
}

void CPPrintPreview::Paginate(Rect, short* hPages, short* vPages, bool* acrossFirst)
{
    *hPages = 1;
    *vPages = mPageCount;
    *acrossFirst = mAcrossFirst;
}

void CPPrintPreview::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    const short printed = page.GetPageNbr();
    // The recorded picture is printed unless the preview was set to print from its source, and
    // also for a page number outside the recording. Drawing from the source requires that it is
    // still alive.
    if (!mPrintFromSource || !mSource || printed < 1 || printed > mPageCount) {
        DrawPage(env, printed, r.left, r.top, static_cast<short>(r.right - r.left),
                 static_cast<short>(r.bottom - r.top));
        return;
    }
    // The page of the source's grid, as the recording numbered it.
    short h = 1, v = 1;
    // As a printable, the preview offers its pages in one column, so the position in the page
    // passed in is not the one the source expects. It is worked out afresh from the source's own
    // grid, and sourceDoc describes that grid in the same session and format.
    CPPageOrder(printed, mSourceHPages, mSourceVPages, mAcrossFirst, &h, &v);
    CPPrintDoc sourceDoc(doc.GetSession(), doc.GetFormat(), mSourceHPages, mSourceVPages, 1, mPageCount);
    const short hPrinted = page.GetHPageNbr(), vPrinted = page.GetVPageNbr();
    page.SetPageNbr(printed, h, v);
    try {
        mSource->Print(sourceDoc, page, env, r);
    } catch (...) {
        // The page belongs to the caller, which must find its own column and row again after a
        // failure as well as after success.
        page.SetPageNbr(printed, hPrinted, vPrinted);
        throw;
    }
    page.SetPageNbr(printed, hPrinted, vPrinted);
}

// ---------------------------------------------------------------------------
// The scroller

CPPrintPreviewScrollerView::CPPrintPreviewScrollerView(CPPrintPreview& preview, CPWindow* window, CPPane* parent,
                                                       unsigned int paneId, long left, long top, long width,
                                                       long height, long resizing)
    : CPScrollerView(window, parent, paneId, left, top, width, height, resizing), mPreview(preview)
{
    mPreview.SetScroller(this);
}

CPPrintPreviewScrollerView::~CPPrintPreviewScrollerView()
{
    // Clears the pointer only if it still names this scroller, so that destroying an old one does
    // not unhook its replacement.
    if (mPreview.GetScroller() == this)
        mPreview.SetScroller(nullptr);
}

void CPPrintPreviewScrollerView::MouseWheel(CPGraphicEnv* env, Point where, bool vertical, long delta, short modifiers)
{
    CPScrollerView::MouseWheel(env, where, vertical, delta * 10, modifiers);
}

CPScrollingView* CPPrintPreviewScrollerView::GetScrollingView()
{
    return mPreview.GetView();
}

// ---------------------------------------------------------------------------
// The page view

CPPrintPreviewView::CPPrintPreviewView(CPPrintPreview& preview, CPWindow* window, CPPane* parent, unsigned int paneId,
                                       long left, long top, long width, long height, long resizing)
    : CPScrollingView(window, parent, paneId, left, top, width, height, resizing), mPreview(preview)
{
    mPreview.SetView(this);
    mPreview.AddListener(this, true);
    // The scroller is linked here only if its constructor has already registered it with the
    // preview.
    if (CPScrollerView* scroller = mPreview.GetScroller())
        scroller->SetScrollingView(this);
}

CPPrintPreviewView::~CPPrintPreviewView()
{
    // If another view has taken over, its registration and its link to the scroller are left as
    // they are. Otherwise both pointers are cleared so that neither the preview nor the scroller
    // reaches a destroyed view.
    if (mPreview.GetView() == this) {
        if (CPScrollerView* scroller = mPreview.GetScroller())
            scroller->SetScrollingView(nullptr);
        mPreview.SetView(nullptr);
    }
}

CPScrollerView* CPPrintPreviewView::GetScrollerView()
{
    return mPreview.GetScroller();
}

double CPPrintPreviewView::CellWidth() const
{
    const Rect paper = mPreview.GetPaperRect();
    // Computed in double and not rounded, so that multiplying by a column number does not add up
    // rounding losses. Paper 600 wide gives 620 at level 1 and about 206.67 at level -1.
    return double(paper.right - paper.left + 20) * CPPrintPreview::ZoomFactor(mPreview.GetZoom());
}

double CPPrintPreviewView::CellHeight() const
{
    const Rect paper = mPreview.GetPaperRect();
    return double(paper.bottom - paper.top + 20) * CPPrintPreview::ZoomFactor(mPreview.GetZoom());
}

void CPPrintPreviewView::VisibleSize(long* width, long* height)
{
    if (CPScrollerView* scroller = GetScrollerView()) {
        // The clip frame of the scroller's host is preferred; the pane's own size serves when
        // there is no scroller or its controller is of another type.
        if (auto* host = dynamic_cast<CPScrollerViewHost*>(scroller->GetCocoaController())) {
            const CPHostRect clip = host->ClipFrame();
            *width = static_cast<long>(clip.width);
            *height = static_cast<long>(clip.height);
            return;
        }
    }
    *width = GetWidth();
    *height = GetHeight();
}

void CPPrintPreviewView::UpdatePageSize()
{
    // The image is kept in 16-bit coordinates: a larger grid is cut at the
    // edge, its last cells not reachable.
    const double width = std::min(double(mPreview.GetHPages()) * CellWidth(), double(SHRT_MAX));
    const double height = std::min(double(mPreview.GetVPages()) * CellHeight(), double(SHRT_MAX));
    ResizeImageTo(static_cast<long>(width), static_cast<long>(height), true);
    // One unit per step makes scroll positions equal to image coordinates. DrawContents depends on
    // that, as it compares the position with the cell edges directly.
    SetScrollUnits(1, 1);
}

void CPPrintPreviewView::GoToPage(short page)
{
    // Without pages the grid sizes are zero, and CellOfPage would divide by them.
    if (mPreview.GetPageCount() < 1)
        return;
    long column = 0, row = 0;
    CellOfPage(page, mPreview.GetHPages(), mPreview.GetVPages(), mPreview.IsAcrossFirst(), &column, &row);
    short hUnit = 1, vUnit = 1;
    GetScrollUnits(&hUnit, &vUnit);
    ScrollTo(static_cast<long>(std::trunc(double(column) * CellWidth() / hUnit)),
             static_cast<long>(std::trunc(double(row) * CellHeight() / vUnit)), true);
}

short CPPrintPreviewView::GetCurrentPage()
{
    const short hPages = mPreview.GetHPages();
    const short vPages = mPreview.GetVPages();
    const short count = mPreview.GetPageCount();
    if (count < 1 || hPages < 1 || vPages < 1)
        return 0;
    long h = 0, v = 0;
    GetScrollPosition(&h, &v);
    short hUnit = 1, vUnit = 1;
    GetScrollUnits(&hUnit, &vUnit);
    // The 10 added makes up for the fraction GoToPage cuts off. With cells 206.67 wide, column 1
    // is scrolled to 206, which alone would still fall into column 0; 216 falls into column 1.
    long column = static_cast<long>(std::trunc(double((h + 10) * hUnit) / CellWidth()));
    long row = static_cast<long>(std::trunc(double((v + 10) * vUnit) / CellHeight()));
    long visibleWidth = 0, visibleHeight = 0;
    VisibleSize(&visibleWidth, &visibleHeight);
    // At the far end the image cannot scroll further, so the last column or row may never reach
    // the top left corner. It is taken as current once the end of the image is in sight, which is
    // also the case when everything fits in the view.
    if (h + visibleWidth >= GetImageWidth())
        column = hPages - 1;
    if (v + visibleHeight >= GetImageHeight())
        row = vPages - 1;
    column = std::clamp<long>(column, 0, hPages - 1);
    row = std::clamp<long>(row, 0, vPages - 1);
    const long page = mPreview.IsAcrossFirst() ? row * hPages + column + 1 : column * vPages + row + 1;
    // The last cells of a near-square grid may hold no page.
    return static_cast<short>(std::min<long>(page, count));
}

void CPPrintPreviewView::DrawContents(CPGraphicEnv* env, Rect update, Rect)
{
    env->ClearDrawingMode();
    if (IsPrinting())
        return;
    env->SetForeColor(k3DDarkSideColor);
    // The background is painted first, from just above the update area to a fixed far edge, and
    // the paper cells are then drawn over it.
    env->PaintRect(Rect{static_cast<short>(update.top - 1), update.left, 32000, 32000});

    const double f = CPPrintPreview::ZoomFactor(mPreview.GetZoom());
    // The paper cell, its top left at (10, 10).
    const Rect paperRect = mPreview.GetPaperRect();
    Rect paper = paperRect;
    paper.right = ToShortClamped(paper.left + (paper.right - paper.left) * f);
    paper.bottom = ToShortClamped(paper.top + (paper.bottom - paper.top) * f);
    CPOffsetRect(paper, static_cast<short>(10 - paper.left), static_cast<short>(10 - paper.top));
    // The drawing area, scaled alike and centred on the paper.
    Rect area = mPreview.GetDrawingRect();
    area.right = ToShortClamped(area.left + (area.right - area.left) * f);
    area.bottom = ToShortClamped(area.top + (area.bottom - area.top) * f);
    // Half the difference between the sums of opposite edges is the distance between the centres.
    // With paper from 10 to 610 and an area from 0 to 540, (620 - 540) / 2 moves the area by 40 to
    // 40...580, leaving 30 on either side.
    const short dh = static_cast<short>(((paper.left + paper.right) - (area.left + area.right)) / 2);
    const short dv = static_cast<short>(((paper.top + paper.bottom) - (area.top + area.bottom)) / 2);
    CPOffsetRect(area, dh, dv);

    // The paper is already scaled, so only the gap of 20 is multiplied: paper 600 wide at level 2
    // gives 1200 + 40 = 1240.
    const long hStep = static_cast<long>(std::trunc((paper.right - paper.left) + 20 * f));
    const long vStep = static_cast<long>(std::trunc((paper.bottom - paper.top) + 20 * f));
    // Only the cells in sight are drawn: each draws a whole PDF page.
    long scrollH = 0, scrollV = 0, visibleWidth = 0, visibleHeight = 0;
    GetScrollPosition(&scrollH, &scrollV);
    VisibleSize(&visibleWidth, &visibleHeight);

    const short hPages = mPreview.GetHPages();
    const short vPages = mPreview.GetVPages();
    const short count = mPreview.GetPageCount();
    const bool acrossFirst = mPreview.IsAcrossFirst();
    for (long i = 1; i <= hPages; ++i) {
        for (long j = 1; j <= vPages; ++j) {
            const long page = acrossFirst ? (j - 1) * hPages + i : (i - 1) * vPages + j;
            if (page > count)
                continue;
            const long offsetH = (i - 1) * hStep;
            const long offsetV = (j - 1) * vStep;
            // The offsets stay in long until this test, as the casts to short further down would
            // wrap. With a step of 1240 and a right edge of 1210, column 26 ends at 32210 and is
            // drawn; column 27 would end at 33450 and is skipped.
            if (long(paper.right) + offsetH > SHRT_MAX || long(paper.bottom) + offsetV > SHRT_MAX)
                continue;
            if (long(paper.right) + offsetH < scrollH || long(paper.left) + offsetH > scrollH + visibleWidth ||
                long(paper.bottom) + offsetV < scrollV || long(paper.top) + offsetV > scrollV + visibleHeight)
                continue;
            env->ClearDrawingMode();
            Rect cell = paper;
            CPOffsetRect(cell, static_cast<short>(offsetH), static_cast<short>(offsetV));
            env->SetClipRect(cell);
            // Paper is white in any colour scheme.
            env->SetBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
            env->EraseRect(cell);
            env->SetForeColor(RGBColor{0, 0, 0});
            env->FrameRect(cell);
            Rect pageArea = area;
            CPOffsetRect(pageArea, static_cast<short>(offsetH), static_cast<short>(offsetV));
            // The clip is narrowed from the whole paper to the drawing area, so the page content
            // cannot run over the margins or the frame.
            env->SetClipRect(pageArea);
            mPreview.DrawPage(env, static_cast<short>(page), pageArea.left, pageArea.top,
                              static_cast<short>(pageArea.right - pageArea.left),
                              static_cast<short>(pageArea.bottom - pageArea.top));
        }
    }
}

void CPPrintPreviewView::UpdateCursor(Point, Rect*)
{
    CPSetCursor(3);
}

bool CPPrintPreviewView::ClickInside(CPGraphicEnv*, Point where, short kind, short clickCount, short modifiers)
{
    short hUnit = 1, vUnit = 1;
    GetScrollUnits(&hUnit, &vUnit);
    // Units of 1 let the drag follow the mouse in single steps. The former units are put back
    // after the loop, and the position is then divided by them: 100 with a unit of 10 becomes 10.
    SetScrollUnits(1, 1);
    // The click action of a pane never tells a drag from a click before the
    // button moves: a plain click is a drag as long as the button is held
    // and moved, and ends at once when it is released.
    const short action = GetClickAction(where, kind, clickCount, modifiers);
    if (action == kCPDragClick || action == kCPShortClick) {
        while (CPButtonStillDown()) {
            Point mouse;
            GetMousePos(&mouse);
            long h = 0, v = 0;
            GetScrollPosition(&h, &v);
            if (mouse.h != where.h || mouse.v != where.v)
                ScrollBy(std::max<long>(where.h - mouse.h, -h), std::max<long>(where.v - mouse.v, -v), true);
        }
    }
    SetScrollUnits(hUnit, vUnit);
    long h = 0, v = 0;
    GetScrollPosition(&h, &v);
    ScrollTo(h / hUnit, v / vUnit, true);
    return false;
}

void CPPrintPreviewView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    // Messages from other broadcasters, or of another kind, are ignored.
    if (from != static_cast<CPBroadcaster*>(&mPreview) || message != kCPPrintPreviewMessage)
        return;
    switch (code) {
        // A redraw is enough here, as the preview's GoToPage has already scrolled the view itself.
        case kCPPreviewPageChanged: Refresh(); break;
        case kCPPreviewZoomChanged:
        case 3:
        case kCPPreviewPageSetupChanged:
            UpdatePageSize();
            Refresh();
            break;
        default: break;
    }
}
