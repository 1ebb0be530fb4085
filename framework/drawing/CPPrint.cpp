/*
 * Runs a print job over the installed print system, and turns page formats into rectangles and
 * stored bytes. PrintDocument asks the printable for its grid of pages, has the session settle the
 * range, then begins and ends the document and each page through session objects nested in scope.
 * Format, settings and range live in the CPPrintFormat, which is changed in place, so choices made
 * in a panel outlast the job. Status codes of the platform become CPException, and session
 * destructors end what an error left started, a page before its document.
 */
#include "framework/drawing/CPPrint.h"

#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPStoredPageFormat.h"
#include "system/ByteOrder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

CPPrintSystem* gPrintSystem = nullptr;

// Sides in the order top, left, bottom, right: 600 wide and 400 high, with 20 kept free on each
// side for drawing.
const Rect kDefaultPaperRect{0, 0, 400, 600};
const Rect kDefaultDrawingRect{20, 20, 380, 580};

// Cuts toward zero: 841.9 becomes 841. The value must fit 16 bits; ReadPageRects refuses larger
// page and paper sides.
short TruncateToShort(double value)
{
    return static_cast<short>(std::trunc(value));
}

bool IsLandscape(short orientation)
{
    return orientation == kCPLandscape || orientation == kCPReverseLandscape;
}

// The paper and the printable area of a page format, relative to the top
// left of the printable area. False when the format gives no page.
bool ReadPageRects(const CPPageFormat* format, CPPrintRect* paper, CPPrintRect* page)
{
    if (!format)
        return false;
    // Only the paper's sides swap when the page is turned, not the margins. Paper of 595 by 842
    // with margins of 18 gives, in landscape, a printable area 806 wide and 559 high, and a paper
    // rectangle of -18, -18, 577, 824.
    const bool landscape = IsLandscape(format->orientation);
    const double width = landscape ? format->paperHeight : format->paperWidth;
    const double height = landscape ? format->paperWidth : format->paperHeight;
    const double pageWidth = width - format->marginLeft - format->marginRight;
    const double pageHeight = height - format->marginTop - format->marginBottom;
    // Rectangles hold the paper and the page in 16 bits.
    if (!(pageWidth > 0 && pageHeight > 0) || pageWidth > 32767 || pageHeight > 32767 || width > 32767 ||
        height > 32767)
        return false;
    *paper = {-format->marginTop, -format->marginLeft, height - format->marginTop, width - format->marginLeft};
    *page = {0, 0, pageHeight, pageWidth};
    return true;
}

Rect PaperRectOf(const CPPageFormat* format)
{
    CPPrintRect paper, page;
    if (!ReadPageRects(format, &paper, &page))
        return kDefaultPaperRect;
    return Rect{0, 0, TruncateToShort(paper.bottom - paper.top), TruncateToShort(paper.right - paper.left)};
}

// Stored form: big-endian fields at the offsets of CPStoredPageFormat.

std::int32_t ToStoredLength(double points)
{
    // Rounds to the nearest unit, so a length read back is off by at most half a unit.
    return static_cast<std::int32_t>(std::lround(points * kCPStoredPageFormatUnit));
}

void EncodeStoredFormat(const CPPageFormat& format, const CPPrintSettings& settings, unsigned char* out)
{
    // Clears the reserved field too, which DecodeStoredFormat accepts only as 0, and gives the
    // bytes after a short paper name a fixed value.
    std::memset(out, 0, sizeof(CPStoredPageFormat));
    ByteOrder::WriteBig(out + offsetof(CPStoredPageFormat, tag), kCPStoredPageFormatTag, 4);
    ByteOrder::WriteBig(out + offsetof(CPStoredPageFormat, version), kCPStoredPageFormatVersion, 2);
    ByteOrder::WriteBig(out + offsetof(CPStoredPageFormat, orientation), static_cast<std::uint16_t>(format.orientation),
                        2);
    // Stored as a length byte and up to 31 bytes of text: a name of 40 bytes reads back cut to 31.
    const std::size_t nameLength = std::min<std::size_t>(format.paperName.size(), 31);
    unsigned char* name = out + offsetof(CPStoredPageFormat, paperName);
    name[0] = static_cast<unsigned char>(nameLength);
    std::memcpy(name + 1, format.paperName.data(), nameLength);
    const struct {
        std::size_t offset;
        double points;
    } lengths[] = {
        {offsetof(CPStoredPageFormat, paperWidth), format.paperWidth},
        {offsetof(CPStoredPageFormat, paperHeight), format.paperHeight},
        {offsetof(CPStoredPageFormat, marginTop), format.marginTop},
        {offsetof(CPStoredPageFormat, marginLeft), format.marginLeft},
        {offsetof(CPStoredPageFormat, marginBottom), format.marginBottom},
        {offsetof(CPStoredPageFormat, marginRight), format.marginRight},
    };
    for (const auto& length : lengths)
        ByteOrder::WriteBig(out + length.offset, static_cast<std::uint32_t>(ToStoredLength(length.points)), 4);
    ByteOrder::WriteBig(out + offsetof(CPStoredPageFormat, copies), settings.copies, 2);
    ByteOrder::WriteBig(out + offsetof(CPStoredPageFormat, firstPage),
                        static_cast<std::uint32_t>(static_cast<std::int32_t>(settings.firstPage)), 4);
    // Passing through a signed 32-bit value keeps a last page of -1 intact: it is stored as
    // 0xFFFFFFFF and read back as -1.
    ByteOrder::WriteBig(out + offsetof(CPStoredPageFormat, lastPage),
                        static_cast<std::uint32_t>(static_cast<std::int32_t>(settings.lastPage)), 4);
}

// Reads a stored form into the outputs only when every field is one a page
// can have; otherwise leaves them untouched and answers false.
bool DecodeStoredFormat(Handle handle, CPPageFormat* format, CPPrintSettings* settings)
{
    // The exact size is checked before any byte is read, so the field offsets below lie inside the
    // block.
    if (!handle || CPGetHandleSize(handle) != static_cast<long>(sizeof(CPStoredPageFormat)))
        return false;
    CPStackHandleLock lock(handle);
    const unsigned char* in = reinterpret_cast<const unsigned char*>(static_cast<char*>(lock));
    if (ByteOrder::ReadBig(in + offsetof(CPStoredPageFormat, tag), 4) != kCPStoredPageFormatTag ||
        ByteOrder::ReadBig(in + offsetof(CPStoredPageFormat, version), 2) != kCPStoredPageFormatVersion ||
        ByteOrder::ReadBig(in + offsetof(CPStoredPageFormat, reserved), 2) != 0)
        return false;

    CPPageFormat read;
    read.orientation = static_cast<short>(ByteOrder::ReadBig(in + offsetof(CPStoredPageFormat, orientation), 2));
    if (read.orientation < kCPPortrait || read.orientation > kCPReverseLandscape)
        return false;
    const unsigned char* name = in + offsetof(CPStoredPageFormat, paperName);
    // A length byte above 31 would make the assign below run past the name into the fields after
    // it.
    if (name[0] > 31)
        return false;
    read.paperName.assign(reinterpret_cast<const char*>(name + 1), name[0]);

    double* const lengths[] = {&read.paperWidth, &read.paperHeight,  &read.marginTop,
                               &read.marginLeft, &read.marginBottom, &read.marginRight};
    // The six lengths are read as consecutive 4-byte fields, so the pointers above must keep the
    // field order of CPStoredPageFormat; otherwise margins or sides would be exchanged unnoticed.
    const std::size_t firstLength = offsetof(CPStoredPageFormat, paperWidth);
    for (std::size_t i = 0; i < 6; ++i) {
        const auto stored = static_cast<std::int32_t>(ByteOrder::ReadBig(in + firstLength + 4 * i, 4));
        if (stored < 0)
            return false;
        *lengths[i] = stored / kCPStoredPageFormatUnit;
    }
    CPPrintRect paper, page;
    if (read.paperWidth <= 0 || read.paperHeight <= 0 || !ReadPageRects(&read, &paper, &page))
        return false;

    CPPrintSettings readSettings;
    readSettings.copies = static_cast<unsigned short>(ByteOrder::ReadBig(in + offsetof(CPStoredPageFormat, copies), 2));
    readSettings.firstPage =
        static_cast<std::int32_t>(ByteOrder::ReadBig(in + offsetof(CPStoredPageFormat, firstPage), 4));
    readSettings.lastPage =
        static_cast<std::int32_t>(ByteOrder::ReadBig(in + offsetof(CPStoredPageFormat, lastPage), 4));
    // A last page below the first is accepted: for 5 to 3, PrintDocument raises the last page to
    // 5, then caps it at the page count.
    if (readSettings.copies < 1 || readSettings.copies > 9999 || readSettings.firstPage < 1 ||
        readSettings.lastPage < -1 || readSettings.lastPage == 0)
        return false;

    *format = read;
    *settings = readSettings;
    return true;
}

// Destructors end what is still started only while an error unwinds; that
// first error is the one to report, so a failing end is dropped.
template <typename End>
void EndQuietly(End end)
{
    // Destructors are noexcept by default, so an exception let out here would end the program.
    try {
        end();
    } catch (...) {
    }
}

// A status of 0 is success. Any other travels in the CPException, where PrintDocument compares it
// with kCPPrintCancelled to tell a cancel from a failure.
void ThrowOnStatus(short status)
{
    if (status != 0)
        throw CPException(status);
}

}  // namespace

CPPrintSystem* CPSetPrintSystem(CPPrintSystem* system)
{
    CPPrintSystem* previous = gPrintSystem;
    gPrintSystem = system;
    return previous;
}

CPPrintSystem* CPGetPrintSystem()
{
    return gPrintSystem;
}

// Printable.

void CPPrintable::Paginate(Rect, short* hPages, short* vPages, bool* acrossFirst)
{
    *hPages = 1;
    *vPages = 1;
    *acrossFirst = false;
}

void CPPrintable::PreparePrinting(CPPrintDoc&, CPPrintPage&) {}

void CPPrintable::PrintingDone(CPPrintDoc&) {}

// Runs once for each printed page, not once for the job, and so do PreparePrinting and
// PrintingDone. An exception from PrintContents skips PrintingDone.
void CPPrintable::Print(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    PreparePrinting(doc, page);
    PrintContents(doc, page, env, r);
    PrintingDone(doc);
}

void CPPrintable::PrintContents(CPPrintDoc&, CPPrintPage&, CPGraphicEnv*, Rect) {}

// Pages, rows and columns count from 1, and hPages and vPages must be above 0 since they divide.
// On a grid 2 wide and 3 high, page 4 is column 2, row 2 across first, but column 2, row 1 down
// first.
void CPPageOrder(long p, short hPages, short vPages, bool acrossFirst, short* hPage, short* vPage)
{
    if (acrossFirst) {
        *hPage = static_cast<short>((p - 1) % hPages + 1);
        *vPage = static_cast<short>((p - 1) / hPages + 1);
    } else {
        *hPage = static_cast<short>((p - 1) / vPages + 1);
        *vPage = static_cast<short>((p - 1) % vPages + 1);
    }
}

// Format.

CPPrintFormat::CPPrintFormat()
{
    // Page format and settings are made together or both stay null; the methods below test for
    // that and answer defaults, false or null.
    if (!gPrintSystem)
        return;
    std::unique_ptr<CPPrintSystemSession> session = gPrintSystem->CreateSession();
    if (!session)
        return;
    mPageFormat = std::make_unique<CPPageFormat>();
    mPrintSettings = std::make_unique<CPPrintSettings>();
    session->GetDefaultPageFormat(*mPageFormat);
    session->GetDefaultPrintSettings(*mPrintSettings);
}

CPPrintFormat::CPPrintFormat(const CPPrintFormat& other) : CPPlatformPrintFormat(other)
{
    if (other.mPageFormat)
        mPageFormat = std::make_unique<CPPageFormat>(*other.mPageFormat);
    if (other.mPrintSettings)
        mPrintSettings = std::make_unique<CPPrintSettings>(*other.mPrintSettings);
}

CPPrintFormat::~CPPrintFormat()
{
    CPDisposeHandle(mFormatHandle);
}

Rect CPPrintFormat::GetPaperRect() const
{
    return PaperRectOf(mPageFormat.get());
}

Rect CPPrintFormat::GetDrawingRect() const
{
    CPPrintRect paper, page;
    if (!ReadPageRects(mPageFormat.get(), &paper, &page))
        return kDefaultDrawingRect;
    return Rect{TruncateToShort(page.top), TruncateToShort(page.left), TruncateToShort(page.bottom),
                TruncateToShort(page.right)};
}

bool CPPrintFormat::Paysage() const
{
    return mPageFormat && IsLandscape(mPageFormat->orientation);
}

bool CPPrintFormat::PageSetup()
{
    if (!mPageFormat || !gPrintSystem)
        return false;
    std::unique_ptr<CPPrintSystemSession> session = gPrintSystem->CreateSession();
    return session && session->PageSetupPanel(*mPageFormat);
}

// The handle stays owned by the format and is a snapshot of it. The next call disposes it and
// makes another, so a caller must neither dispose it nor keep it across calls.
Handle CPPrintFormat::GetFormatHandle()
{
    if (!mPageFormat || !mPrintSettings)
        return nullptr;
    unsigned char stored[sizeof(CPStoredPageFormat)];
    EncodeStoredFormat(*mPageFormat, *mPrintSettings, stored);
    Handle handle = CPNewHandle(stored, sizeof stored);
    CPDisposeHandle(mFormatHandle);
    mFormatHandle = handle;
    return mFormatHandle;
}

bool CPPrintFormat::SetFormatHandle(Handle handle)
{
    // The handle may be the one GetFormatHandle lent out: it is disposed once.
    if (handle == mFormatHandle)
        mFormatHandle = nullptr;
    // The handle is taken over on every path, also when its content is refused; format and
    // settings then stay as they were.
    CPStackHandle owned(handle);
    if (!mPageFormat || !mPrintSettings)
        return false;
    return DecodeStoredFormat(handle, mPageFormat.get(), mPrintSettings.get());
}

bool CPPrintFormat::ValidateFormat(Handle handle) const
{
    CPPageFormat format;
    CPPrintSettings settings;
    return DecodeStoredFormat(handle, &format, &settings);
}

// Handler.

CPPrintHandler::CPPrintHandler(CPPrintable& printable, CPPrintFormat& format) : mPrintable(&printable), mFormat(&format)
{
}

bool CPPrintHandler::PrintSetupAvailable()
{
    return mFormat->FormatAvailable();
}

bool CPPrintHandler::PrintSetup(short, short)
{
    return false;
}

void CPPrintHandler::PreviewDocument()
{
    if (!mFormat->FormatAvailable())
        return;
    if (CPPrintPreviewBase* preview = MakePrintPreview(*mPrintable, *mFormat))
        preview->IPrintPreview(nullptr, nullptr, true);
}

CPPrintPreviewBase* CPPrintHandler::MakePrintPreview(CPPrintable&, CPPrintFormat&)
{
    return nullptr;
}

bool CPPrintHandler::StartPrinting(CPPrintSession& session)
{
    // The answers of both checks are dropped, so this step does not stop a job; in
    // CPPrintSession::PrintSetup a refused page format does.
    if (CPPrintSystemSession* platform = session.GetPrintSession()) {
        if (CPPageFormat* format = mFormat->GetPageFormat())
            platform->ValidatePageFormat(*format);
        if (CPPrintSettings* settings = mFormat->GetPrintSettings())
            platform->ValidatePrintSettings(*settings);
    }
    return true;
}

void CPPrintHandler::EndPrinting(CPPrintSession&) {}

bool CPPrintHandler::StartPrintingDoc(CPPrintDocSession& docSession)
{
    CPSetCursor(1);
    return docSession.GetPrintDoc().StartPrinting();
}

void CPPrintHandler::EndPrintingDoc(CPPrintDocSession& docSession, bool aborted)
{
    docSession.GetPrintDoc().EndPrinting(aborted);
}

bool CPPrintHandler::StartPrintingPage(CPPrintPageSession& pageSession)
{
    return pageSession.GetPrintPage().StartPrinting();
}

void CPPrintHandler::EndPrintingPage(CPPrintPageSession& pageSession)
{
    pageSession.GetPrintPage().EndPrinting();
}

void CPPrintHandler::PrintPage(CPPrintDoc& doc, CPPrintPage& page, Rect r)
{
    mPrintable->Print(doc, page, page.GetGraphicContext(), r);
}

void CPPrintHandler::PrintDocument(bool withDialog)
{
    Rect drawingRect;
    short hPages = 1, vPages = 1;
    bool acrossFirst = true;
    {
        // This session serves only the measuring and closes before the printing one opens; the
        // handler's EndPrinting runs for it too. The grid must be known before the panel, which is
        // offered the page count as its range.
        CPPrintSession measure(*this, *mFormat);
        drawingRect = measure.GetDrawingRect();
        mPrintable->Paginate(drawingRect, &hPages, &vPages, &acrossFirst);
    }
    // A grid with no row or no column has no page.
    const long total = (hPages > 0 && vPages > 0) ? long(hPages) * vPages : 0;

    CPPrintSession session(*this, *mFormat);
    session.SetPrintRange(1, static_cast<unsigned short>(std::min<long>(total, USHRT_MAX)));
    if (withDialog ? !session.PrintSetup() : !session.DefaultSetup())
        return;
    if (total <= 0)
        return;

    // Brings the chosen range inside the grid. With 12 pages, 0 to -1 becomes 1 to 12, 5 to 40
    // becomes 5 to 12, and 5 to 3 becomes 5 to 5.
    long first = session.GetFirstPageToPrint();
    long last = session.GetLastPageToPrint();
    if (first < 1)
        first = 1;
    // Must come before the comparison with first, which would take -1 for a low page number and
    // leave a single page to print.
    if (last == -1)
        last = total;
    if (last < first)
        last = first;
    if (last > total)
        last = total;
    // Written back because CPPrintDoc::StartPrinting hands these settings to BeginDocument, which
    // thus gets the range the loop prints.
    session.SetPrintRange(static_cast<unsigned short>(std::min<long>(first, USHRT_MAX)),
                          static_cast<unsigned short>(last));

    CPPrintDoc doc(session, *mFormat, hPages, vPages, static_cast<short>(std::min<long>(first, SHRT_MAX)),
                   static_cast<short>(std::min<long>(last, SHRT_MAX)));
    // Declared after session and doc and so destroyed before them: when an exception passes
    // through, its destructor ends the document while the platform session still exists.
    CPPrintDocSession docSession(*this, session, doc, *mFormat);
    if (docSession.StartPrintingDoc()) {
        for (long p = first; p <= last; ++p) {
            // After a cancel the remaining numbers are only counted through; EndPrintingDoc below
            // still closes the document, as aborted.
            if (docSession.PrintingAborted())
                continue;
            try {
                short h, v;
                CPPageOrder(p, hPages, vPages, acrossFirst, &h, &v);
                CPPrintPage page(session, doc, *mFormat, static_cast<short>(p), h, v);
                // Created after the page and so gone before it: if drawing throws, its destructor
                // ends the page before the catch blocks run and before the document ends.
                CPPrintPageSession pageSession(*this, session, doc, page, *mFormat);
                if (pageSession.StartPrintingPage())
                    PrintPage(doc, page, drawingRect);
                pageSession.EndPrintingPage();
            } catch (const CPException& e) {
                // Set before anything is rethrown, so that the destructor of docSession ends the
                // document as aborted. A cancel is swallowed here; other codes go on to the
                // caller.
                docSession.SetPrintingAborted();
                if (e.GetError() != kCPPrintCancelled)
                    throw;
            } catch (short code) {
                docSession.SetPrintingAborted();
                if (code != kCPPrintCancelled)
                    throw;
            } catch (...) {
                docSession.SetPrintingAborted();
                throw;
            }
        }
    }
    docSession.EndPrintingDoc();
}

// Sessions.

CPPrintSession::CPPrintSession(CPPrintHandler& handler, CPPrintFormat& format) : mHandler(&handler), mFormat(&format)
{
    // Called during construction, so this class's own version runs, whatever a derived session
    // defines. Without a print system mStarted is false and the destructor ends nothing.
    mStarted = StartPrintingSession();
}

CPPrintSession::~CPPrintSession()
{
    if (mStarted)
        EndQuietly([this] { EndPrintingSession(); });
}

bool CPPrintSession::StartPrintingSession()
{
    if (gPrintSystem)
        mPlatformSession = gPrintSystem->CreateSession();
    return mPlatformSession != nullptr;
}

void CPPrintSession::EndPrintingSession()
{
    // The platform session is already released when the handler's EndPrinting runs. With mStarted
    // cleared before that call, an EndPrinting that throws is not repeated by the destructor.
    mPlatformSession.reset();
    mStarted = false;
    mHandler->EndPrinting(*this);
}

bool CPPrintSession::PrintingAvailable()
{
    return true;
}

void CPPrintSession::SetPrintRange(unsigned short first, unsigned short last)
{
    if (CPPrintSettings* settings = mFormat->GetPrintSettings()) {
        settings->firstPage = first;
        settings->lastPage = last;
    }
}

void CPPrintSession::SetNbOfCopies(unsigned short copies)
{
    if (CPPrintSettings* settings = mFormat->GetPrintSettings())
        settings->copies = copies;
}

// Agrees even without a platform session; CPPrintDoc::StartPrinting then answers false and no page
// goes out.
bool CPPrintSession::DefaultSetup()
{
    return true;
}

bool CPPrintSession::PrintSetup()
{
    CPPageFormat* format = mFormat->GetPageFormat();
    CPPrintSettings* settings = mFormat->GetPrintSettings();
    if (!mPlatformSession || !format || !settings)
        return false;
    if (!mPlatformSession->ValidatePageFormat(*format))
        return false;
    return mPlatformSession->PrintPanel(*format, *settings);
}

long CPPrintSession::GetFirstPageToPrint()
{
    const CPPrintSettings* settings = mFormat->GetPrintSettings();
    return settings ? settings->firstPage : 1;
}

long CPPrintSession::GetLastPageToPrint()
{
    // -1 stands for the last page there is; PrintDocument replaces it with the page count.
    const CPPrintSettings* settings = mFormat->GetPrintSettings();
    return settings ? settings->lastPage : -1;
}

short CPPrintSession::GetNbOfCopiesToPrint()
{
    return 1;
}

Rect CPPrintSession::GetDrawingRect() const
{
    CPPrintRect paper, page;
    if (!ReadPageRects(mFormat->GetPageFormat(), &paper, &page))
        return kDefaultDrawingRect;
    // Margin and width are cut separately, so the width agrees with CPPrintFormat::GetDrawingRect:
    // a margin of 18.6 and a width of 558.8 give left 18 and right 576, not the 577 of the cut
    // sum.
    const short left = TruncateToShort(page.left - paper.left);
    return Rect{0, left, TruncateToShort(page.bottom - page.top),
                static_cast<short>(left + TruncateToShort(page.right - page.left))};
}

Rect CPPrintSession::GetPaperRect() const
{
    return mFormat->GetPaperRect();
}

// Document and page.

CPPrintDoc::CPPrintDoc(CPPrintSession& session, CPPrintFormat& format, short hPages, short vPages,
                       short firstPrintedPage, short lastPrintedPage)
    : mSession(&session),
      mFormat(&format),
      mHPages(hPages),
      mVPages(vPages),
      mFirstPrintedPage(firstPrintedPage),
      mLastPrintedPage(lastPrintedPage)
{
}

CPPrintSession& CPPrintDoc::GetSession()
{
    return *mSession;
}

CPPrintFormat& CPPrintDoc::GetFormat()
{
    return *mFormat;
}

short CPPrintDoc::GetNbOfPages()
{
    return static_cast<short>(mHPages * mVPages);
}

short CPPrintDoc::GetNbOfHPages()
{
    return mHPages;
}

short CPPrintDoc::GetNbOfVPages()
{
    return mVPages;
}

short CPPrintDoc::GetFirstPrintedPage()
{
    return mFirstPrintedPage;
}

short CPPrintDoc::GetLastPrintedPage()
{
    return mLastPrintedPage;
}

bool CPPrintDoc::StartPrinting()
{
    CPPrintSystemSession* platform = mSession->GetPrintSession();
    const CPPageFormat* format = mFormat->GetPageFormat();
    const CPPrintSettings* settings = mFormat->GetPrintSettings();
    // Answers false when there is nothing to print with, and PrintDocument passes over the pages.
    // A refusal by the print system throws instead, and leaves PrintDocument, as only the page
    // loop catches.
    if (!platform || !format || !settings)
        return false;
    ThrowOnStatus(platform->BeginDocument(*format, *settings));
    return true;
}

void CPPrintDoc::EndPrinting(bool aborted)
{
    CPPrintSystemSession* platform = mSession->GetPrintSession();
    if (!platform)
        return;
    // An aborted job is ended as well, but its status is dropped: what stopped the job matters
    // more.
    const short status = platform->EndDocument(aborted);
    if (!aborted)
        ThrowOnStatus(status);
}

CPPrintPage::CPPrintPage(CPPrintSession& session, CPPrintDoc& doc, CPPrintFormat& format, short page, short hPage,
                         short vPage)
    : mSession(&session),
      mDoc(&doc),
      mFormat(&format),
      mPrintingArea(doc.GetFormat().GetDrawingRect()),
      mPageNbr(page),
      mHPageNbr(hPage),
      mVPageNbr(vPage)
{
}

CPPrintDoc& CPPrintPage::GetPrintDoc()
{
    return *mDoc;
}

void CPPrintPage::SetPrintingArea(Rect r)
{
    mPrintingArea = r;
}

short CPPrintPage::GetWidth()
{
    return static_cast<short>(mPrintingArea.right - mPrintingArea.left);
}

short CPPrintPage::GetHeight()
{
    return static_cast<short>(mPrintingArea.bottom - mPrintingArea.top);
}

void CPPrintPage::SetPageNbr(short page, short hPage, short vPage)
{
    mPageNbr = page;
    mHPageNbr = hPage;
    mVPageNbr = vPage;
}

short CPPrintPage::GetPageNbr()
{
    return mPageNbr;
}

short CPPrintPage::GetHPageNbr()
{
    return mHPageNbr;
}

short CPPrintPage::GetVPageNbr()
{
    return mVPageNbr;
}

bool CPPrintPage::StartPrinting()
{
    CPPrintSystemSession* platform = mSession->GetPrintSession();
    if (!platform)
        return false;
    ThrowOnStatus(platform->BeginPage(mEnv));
    if (!mEnv) {
        // A page begun without a place to draw is ended undrawn.
        ThrowOnStatus(platform->EndPage());
        // False tells CPPrintPageSession that nothing is started, so the page just ended is not
        // ended a second time.
        return false;
    }
    return true;
}

void CPPrintPage::EndPrinting()
{
    // Released before EndPage, so that no environment is left over a page already closed.
    mEnv.reset();
    if (CPPrintSystemSession* platform = mSession->GetPrintSession())
        ThrowOnStatus(platform->EndPage());
}

CPGraphicEnv* CPPrintPage::GetGraphicContext()
{
    // The page's own environment comes first, then the lent one. Both may be missing, so callers
    // must expect null, as IsColorPage does.
    return mEnv ? mEnv.get() : mLentEnv;
}

bool CPPrintPage::IsColorPage()
{
    CPGraphicEnv* env = GetGraphicContext();
    return env && env->CanUseColors();
}

CPPrintDocSession::CPPrintDocSession(CPPrintHandler& handler, CPPrintSession& session, CPPrintDoc& doc,
                                     CPPrintFormat& format)
    : mHandler(&handler), mSession(&session), mDoc(&doc), mFormat(&format)
{
}

CPPrintDocSession::~CPPrintDocSession()
{
    if (mStarted)
        EndQuietly([this] { EndPrintingDoc(); });
}

bool CPPrintDocSession::StartPrintingDoc()
{
    mStarted = mHandler->StartPrintingDoc(*this);
    return mStarted;
}

void CPPrintDocSession::EndPrintingDoc()
{
    if (!mStarted)
        return;
    // Cleared first, so that a failing end is not tried again by the
    // destructor.
    mStarted = false;
    mHandler->EndPrintingDoc(*this, mAborted);
}

CPPrintPageSession::CPPrintPageSession(CPPrintHandler& handler, CPPrintSession& session, CPPrintDoc& doc,
                                       CPPrintPage& page, CPPrintFormat& format)
    : mHandler(&handler), mSession(&session), mDoc(&doc), mPage(&page), mFormat(&format)
{
}

CPPrintPageSession::~CPPrintPageSession()
{
    if (mStarted)
        EndQuietly([this] { EndPrintingPage(); });
}

bool CPPrintPageSession::StartPrintingPage()
{
    mStarted = mHandler->StartPrintingPage(*this);
    return mStarted;
}

void CPPrintPageSession::EndPrintingPage()
{
    if (!mStarted)
        return;
    // Cleared before the handler runs: if ending the page throws, the destructor would otherwise
    // end it a second time.
    mStarted = false;
    mHandler->EndPrintingPage(*this);
}

// Printer.

CPPrinter::CPPrinter()
{
    CPStrClear(mName);
    GetCurrentPrinter();
}

CPPrinter::CPPrinter(const unsigned char* name, bool isDriverName)
{
    CPStrClear(mName);
    SetName(name, isDriverName);
}

void CPPrinter::SetName(const unsigned char* name, bool isDriverName)
{
    if (isDriverName)
        DriverToPrinter(name, mName);
    else
        CPStrCopy(name, mName);
}

bool CPPrinter::Exists()
{
    // The first byte of a name is its length, so the print system is not asked about an empty
    // name.
    return gPrintSystem && mName[0] > 0 && gPrintSystem->PrinterExists(mName);
}

bool CPPrinter::GetCurrentPrinter()
{
    return gPrintSystem && gPrintSystem->GetCurrentPrinterName(mName);
}

bool CPPrinter::InstallPrinter()
{
    return gPrintSystem && mName[0] > 0 && gPrintSystem->SetCurrentPrinter(mName);
}

void CPPrinter::DriverToPrinter(const unsigned char* driver, unsigned char* printer)
{
    // A driver name serves as the printer name unchanged, so SetName stores the same text for both
    // kinds.
    CPStrCopy(driver, printer);
}
