#pragma once
// The print preview: the pages of a printable recorded once into a PDF kept
// in memory, shown side by side in a scrolling page view at one of four
// zoom levels, with a toolbar to go through the pages, zoom, print and save
// the recording as a PDF file.
//
// CPPrintPreview is the preview window's owner. A print handler's
// MakePrintPreview makes a subclass, which makes the window (its owner is
// the preview), a CPPrintPreviewScrollerView filling it and a
// CPPrintPreviewView inside that, then calls IPrintPreview. The preview is
// deleted with its window, as window owners are; the subclass owns the two
// panes and deletes them first.
//
// The preview broadcasts 'PREV' 1 when the current page was set, 2 when the
// zoom changed and 4 when the page setup changed.

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPString.h"
#include "framework/drawing/CPPdfService.h"
#include "framework/drawing/CPPrint.h"
#include "framework/ui/CPScrollingView.h"
#include "framework/ui/CPWindowOwner.h"

#include <vector>

class CPPrintPreviewScrollerView;
class CPPrintPreviewView;
class CPWindow;

inline constexpr unsigned int kCPPrintPreviewMessage = 'PREV';
enum CPPrintPreviewMessageCode : unsigned int {
    kCPPreviewPageChanged = 1,
    kCPPreviewZoomChanged = 2,
    kCPPreviewPageSetupChanged = 4,
};

// The preview's commands beside page setup (8), print (9) and the preview
// itself (930).
enum CPPrintPreviewCommand : unsigned long {
    kCPPreviewSaveAsCommand = 6,
    kCPPreviewFirstPageCommand = 931,
    kCPPreviewLastPageCommand = 932,
    kCPPreviewPreviousPageCommand = 933,
    kCPPreviewNextPageCommand = 934,
    kCPPreviewZoomInCommand = 935,
    kCPPreviewZoomOutCommand = 936,
    kCPPreviewZoom2Command = 937,
    kCPPreviewZoom1Command = 938,
    kCPPreviewZoom0Command = 939,
    kCPPreviewZoomMinus1Command = 940,
};

class CPPrintPreview : public CPWindowOwner,
                       public CPPrintable,
                       public CPPrintHandler,
                       public CPBroadcaster,
                       public CPPrintPreviewBase {
public:
    // The source is not owned and must outlive the recording; the format is
    // copied.
    CPPrintPreview(CPPlateformWindowOwnerSupervisor& supervisor, CPPrintable* source, const CPPrintFormat& format,
                   const CPString& title);
    ~CPPrintPreview() override;

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    // Home, End, the page keys and the arrows go through the pages.
    bool HandleKeyDown(unsigned char key, short modifiers) override;

    // Without a window given, dresses the preview's own: title, toolbar,
    // saved position, zoomed, shown. `make` then records the pages.
    void IPrintPreview(CPWindow* window, CPPane* pane, bool make) override;
    // Paginates the source and records every page. A failure is reported to
    // the user and the previous recording stays shown.
    virtual void MakePreview();
    virtual void StartPreview(CPPrintDoc& doc);
    virtual void EndPreview(CPPrintDoc& doc);
    virtual void PreviewPage(CPPrintSession& session, CPPrintDoc& doc, CPPrintPage& page);
    // The recorded page scaled into (top, left, top + height, left + width).
    virtual void DrawPage(CPGraphicEnv* env, short page, long left, long top, short width, short height);
    // The recorded pages; 0 before a recording.
    virtual short GetNbOfPages();
    // Clamped to the recorded pages.
    virtual void GoToPage(short page);
    virtual short GetCurrentPage();
    virtual bool CanZoomBy(bool in);
    virtual void ZoomBy(bool in);
    // Clamped to -1 ... 2; the scroll position follows in proportion.
    virtual void ZoomTo(short zoom);
    virtual short GetZoom();
    // The page setup panel; 'PREV' 4 when the user confirmed it. The pages
    // are not recorded again.
    virtual bool DoPageSetup();
    // Writes the recording into a file the user chooses.
    virtual void DoCmdSaveAs();
    // As a printable, the recorded pages one under the other. A preview
    // that prints from its source has the source draw each page again onto
    // the printed one, as it drew the recording: a printer or a PDF file then
    // gets the pages as drawn (their texts as texts), not as pictures of the
    // recording.
    void Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;

    // 1/3, 1/2, 1 and 2 for the zoom levels -1, 0, 1 and 2.
    static double ZoomFactor(short zoom);

    // The page grid as laid out (a long single row or column goes into a
    // near-square grid), the order and the rectangles of the recording.
    short GetHPages() const { return mHPages; }
    short GetVPages() const { return mVPages; }
    short GetPageCount() const { return mPageCount; }
    bool IsAcrossFirst() const { return mAcrossFirst; }
    Rect GetDrawingRect() const { return mDrawingRect; }
    Rect GetPaperRect() const { return mPaperRect; }
    // The recorded PDF, empty before a recording.
    const std::vector<unsigned char>& GetPdfData() const { return mPdfData; }
    CPPDFDocument* GetPdfDocument() const { return mPdfDocument.get(); }
    CPPrintFormat& GetPreviewFormat() { return mFormat; }
    // The title its own window takes.
    const CPString& GetTitle() const { return mTitle; }
    void SetTitle(const CPString& title) { mTitle = title; }
    CPPrintable* GetSource() const { return mSource; }

    // Kept by the panes themselves.
    void SetScroller(CPPrintPreviewScrollerView* scroller) { mScroller = scroller; }
    CPPrintPreviewScrollerView* GetScroller() const { return mScroller; }
    void SetView(CPPrintPreviewView* view) { mView = view; }
    CPPrintPreviewView* GetView() const { return mView; }

protected:
    // For a preview that lives no longer than its source (a display that is
    // its own source): its printing then draws from the source.
    void PrintFromSource() { mPrintFromSource = true; }

private:
    struct Recording;

    CPPrintable* mSource;
    bool mPrintFromSource = false;
    // The source's own grid of the recording, before it was laid out for
    // the screen.
    short mSourceHPages = 0;
    short mSourceVPages = 0;
    CPPrintFormat mFormat;
    CPString mTitle;
    short mHPages = 0;
    short mVPages = 0;
    bool mAcrossFirst = false;
    short mPageCount = 0;
    Rect mDrawingRect{};
    Rect mPaperRect{};
    short mZoom = 1;
    CPPrintPreviewScrollerView* mScroller = nullptr;  // not owned
    CPPrintPreviewView* mView = nullptr;              // not owned
    std::vector<unsigned char> mPdfData;
    CPPdfDocumentRef mPdfDocument;
    // Only while pages are being recorded.
    std::unique_ptr<Recording> mRecording;
};

// The scroller that fills the preview window.
class CPPrintPreviewScrollerView : public CPScrollerView {
public:
    CPPrintPreviewScrollerView(CPPrintPreview& preview, CPWindow* window, CPPane* parent, unsigned int paneId,
                               long left, long top, long width, long height, long resizing);
    ~CPPrintPreviewScrollerView() override;

    // Ten times the wheel's distance.
    void MouseWheel(CPGraphicEnv* env, Point where, bool vertical, long delta, short modifiers) override;
    CPScrollingView* GetScrollingView() override;

private:
    CPPrintPreview& mPreview;
};

// The pages in their grid, one cell of (paper + 20) x zoom factor each.
class CPPrintPreviewView : public CPScrollingView, public CPListener {
public:
    CPPrintPreviewView(CPPrintPreview& preview, CPWindow* window, CPPane* parent, unsigned int paneId, long left,
                       long top, long width, long height, long resizing);
    ~CPPrintPreviewView() override;

    void UpdateCursor(Point where, Rect* region) override;
    // Dragging moves the content with the hand, never past the origin.
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
    CPScrollerView* GetScrollerView() override;

    // Scrolls to the cell of the page.
    virtual void GoToPage(short page);
    // The page whose cell is at the top left of the visible part; the last
    // column (row) when the view shows the image's right (bottom) end.
    virtual short GetCurrentPage();
    virtual void UpdatePageSize();
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    // The width and height of one cell at the current zoom.
    double CellWidth() const;
    double CellHeight() const;
    void VisibleSize(long* width, long* height);

    CPPrintPreview& mPreview;
};
