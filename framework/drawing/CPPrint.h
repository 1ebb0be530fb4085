#pragma once
// The print pipeline. A CPPrintable says how many pages it needs across and
// down and draws one page when asked; a CPPrintHandler runs one job of one
// printable with one CPPrintFormat. The session, document and page objects
// pair each start of the print system with its end: each is ended by its
// destructor, so an exception unwinds through every end call.

#include "framework/core/CPGeometry.h"
#include "framework/core/CPMemory.h"
#include "framework/drawing/CPPrintSystem.h"

#include <memory>

class CPGraphicEnv;
class CPPrintDoc;
class CPPrintPage;
class CPPrintSession;
class CPPrintDocSession;
class CPPrintPageSession;
class CPWindow;
class CPPane;

class CPPrintable {
public:
    virtual ~CPPrintable() = default;
    // hPages across (columns of pages), vPages down; acrossFirst numbers the
    // pages along a row first. The default is one page, down first.
    virtual void Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst);
    virtual void PreparePrinting(CPPrintDoc& doc, CPPrintPage& page);
    virtual void PrintingDone(CPPrintDoc& doc);
    // PreparePrinting, PrintContents, PrintingDone.
    virtual void Print(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r);
    virtual void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r);
};

// The place in the grid of pages (1-based h and v) of page p.
void CPPageOrder(long p, short hPages, short vPages, bool acrossFirst, short* hPage, short* vPage);

class CPPlatformPrintFormat {};

// One page format and print settings. Without a print system both are
// absent and nothing can be printed.
class CPPrintFormat : public CPPlatformPrintFormat {
public:
    // The print system's defaults.
    CPPrintFormat();
    CPPrintFormat(const CPPrintFormat& other);
    CPPrintFormat& operator=(const CPPrintFormat&) = delete;
    virtual ~CPPrintFormat();

    CPPageFormat* GetPageFormat() const { return mPageFormat.get(); }
    CPPrintSettings* GetPrintSettings() const { return mPrintSettings.get(); }
    bool FormatAvailable() const { return mPageFormat != nullptr; }

    // (0, 0, paper height, paper width) as oriented; (0, 0, 400, 600)
    // without a page format.
    Rect GetPaperRect() const;
    // The printable area, top left at 0, 0; (20, 20, 380, 580) without one.
    Rect GetDrawingRect() const;
    bool Paysage() const;
    // The page setup panel; true when the user confirmed it.
    bool PageSetup();

    // The stored form of the page format and print settings, owned by the
    // format and valid until the next call; null without a page format.
    Handle GetFormatHandle();
    // Restores a stored form and disposes the handle. A block that is not a
    // stored form of ours changes nothing and answers false.
    bool SetFormatHandle(Handle handle);
    // Whether the block is a stored form of ours; the handle stays the
    // caller's.
    bool ValidateFormat(Handle handle) const;

private:
    std::unique_ptr<CPPageFormat> mPageFormat;
    std::unique_ptr<CPPrintSettings> mPrintSettings;
    Handle mFormatHandle = nullptr;
};

// What a print handler knows of the print preview window that its
// MakePrintPreview makes (the preview derives from it).
class CPPrintPreviewBase {
public:
    virtual ~CPPrintPreviewBase() = default;
    // Without a window, makes its own; `make` records the pages.
    virtual void IPrintPreview(CPWindow* window, CPPane* pane, bool make) = 0;
};

class CPPrintHandler {
public:
    // Neither is owned.
    CPPrintHandler(CPPrintable& printable, CPPrintFormat& format);
    virtual ~CPPrintHandler() = default;

    virtual bool PrintSetupAvailable();
    virtual bool PrintSetup(short, short);
    virtual void PreviewDocument();
    // Paginates, asks for the job (the print panel, or the defaults), prints
    // the chosen range in page order. A cancellation ends the job quietly;
    // any other error reaches the caller once page and document are ended.
    virtual void PrintDocument(bool withDialog);
    // Null: no preview. An owner that offers one makes it here.
    virtual CPPrintPreviewBase* MakePrintPreview(CPPrintable& printable, CPPrintFormat& format);
    virtual bool StartPrinting(CPPrintSession& session);
    virtual void EndPrinting(CPPrintSession& session);
    virtual bool StartPrintingDoc(CPPrintDocSession& docSession);
    virtual void EndPrintingDoc(CPPrintDocSession& docSession, bool aborted);
    virtual bool StartPrintingPage(CPPrintPageSession& pageSession);
    virtual void EndPrintingPage(CPPrintPageSession& pageSession);
    virtual void PrintPage(CPPrintDoc& doc, CPPrintPage& page, Rect r);

    CPPrintable& GetPrintable() const { return *mPrintable; }
    CPPrintFormat& GetFormat() const { return *mFormat; }

private:
    CPPrintable* mPrintable;
    CPPrintFormat* mFormat;
};

// A platform print session, open from construction to destruction when the
// print system could open one.
class CPPrintSession {
public:
    CPPrintSession(CPPrintHandler& handler, CPPrintFormat& format);
    virtual ~CPPrintSession();
    CPPrintSession(const CPPrintSession&) = delete;
    CPPrintSession& operator=(const CPPrintSession&) = delete;

    virtual bool StartPrintingSession();
    // Releases the platform session, then tells the handler.
    virtual void EndPrintingSession();
    virtual bool PrintingAvailable();
    virtual void SetPrintRange(unsigned short first, unsigned short last);
    virtual void SetNbOfCopies(unsigned short copies);
    virtual bool DefaultSetup();
    // The print panel; false when the user cancels or the format does not
    // fit the printer.
    virtual bool PrintSetup();
    // 1 and -1 (up to the end) when the settings cannot be read.
    virtual long GetFirstPageToPrint();
    virtual long GetLastPageToPrint();
    virtual short GetNbOfCopiesToPrint();

    // The printable area placed on the paper: top 0, left the left margin;
    // (20, 20, 380, 580) without a page format.
    Rect GetDrawingRect() const;
    Rect GetPaperRect() const;
    CPPrintSystemSession* GetPrintSession() const { return mPlatformSession.get(); }
    CPPrintFormat& GetFormat() const { return *mFormat; }
    bool IsStarted() const { return mStarted; }

private:
    CPPrintHandler* mHandler;
    CPPrintFormat* mFormat;
    bool mStarted = false;
    std::unique_ptr<CPPrintSystemSession> mPlatformSession;
};

class CPPrintDoc {
public:
    CPPrintDoc(CPPrintSession& session, CPPrintFormat& format, short hPages, short vPages, short firstPrintedPage,
               short lastPrintedPage);
    virtual ~CPPrintDoc() = default;
    CPPrintDoc(const CPPrintDoc&) = delete;
    CPPrintDoc& operator=(const CPPrintDoc&) = delete;

    virtual CPPrintSession& GetSession();
    virtual CPPrintFormat& GetFormat();
    // hPages x vPages, whatever range is printed.
    virtual short GetNbOfPages();
    virtual short GetNbOfHPages();
    virtual short GetNbOfVPages();
    virtual short GetFirstPrintedPage();
    virtual short GetLastPrintedPage();
    // Begins the platform document; false without a platform session; a
    // platform error throws CPException with its status.
    virtual bool StartPrinting();
    // A platform error of a document that was not aborted throws.
    virtual void EndPrinting(bool aborted);

private:
    CPPrintSession* mSession;
    CPPrintFormat* mFormat;
    short mHPages;
    short mVPages;
    short mFirstPrintedPage;
    short mLastPrintedPage;
};

class CPPrintPage {
public:
    // The printing area starts as the format's drawing rectangle.
    CPPrintPage(CPPrintSession& session, CPPrintDoc& doc, CPPrintFormat& format, short page, short hPage, short vPage);
    virtual ~CPPrintPage() = default;
    CPPrintPage(const CPPrintPage&) = delete;
    CPPrintPage& operator=(const CPPrintPage&) = delete;

    virtual CPPrintDoc& GetPrintDoc();
    virtual void SetPrintingArea(Rect r);
    virtual short GetWidth();
    virtual short GetHeight();
    virtual void SetPageNbr(short page, short hPage, short vPage);
    virtual short GetPageNbr();
    virtual short GetHPageNbr();
    virtual short GetVPageNbr();
    // Begins a platform page and makes its drawing environment; false
    // without a platform session; a platform error throws.
    virtual bool StartPrinting();
    // Deletes the environment and ends the platform page; an error throws.
    virtual void EndPrinting();
    // The page's environment while it is being printed, else the one lent by
    // SetGraphicContext, else null.
    virtual CPGraphicEnv* GetGraphicContext();
    // Lends an environment (not owned; null takes it back) to a page drawn
    // elsewhere than on a platform page, such as a preview's recording.
    void SetGraphicContext(CPGraphicEnv* env) { mLentEnv = env; }
    virtual bool IsColorPage();

    Rect GetPrintingArea() const { return mPrintingArea; }

private:
    CPPrintSession* mSession;
    CPPrintDoc* mDoc;
    CPPrintFormat* mFormat;
    std::unique_ptr<CPGraphicEnv> mEnv;
    CPGraphicEnv* mLentEnv = nullptr;
    Rect mPrintingArea;
    short mPageNbr;
    short mHPageNbr;
    short mVPageNbr;
};

// Started by StartPrintingDoc when the handler agrees; ended explicitly or
// by the destructor.
class CPPrintDocSession {
public:
    CPPrintDocSession(CPPrintHandler& handler, CPPrintSession& session, CPPrintDoc& doc, CPPrintFormat& format);
    virtual ~CPPrintDocSession();
    CPPrintDocSession(const CPPrintDocSession&) = delete;
    CPPrintDocSession& operator=(const CPPrintDocSession&) = delete;

    virtual bool StartPrintingDoc();
    virtual void EndPrintingDoc();

    bool PrintingAborted() const { return mAborted; }
    void SetPrintingAborted() { mAborted = true; }
    bool IsStarted() const { return mStarted; }
    CPPrintSession& GetSession() const { return *mSession; }
    CPPrintDoc& GetPrintDoc() const { return *mDoc; }

private:
    CPPrintHandler* mHandler;
    CPPrintSession* mSession;
    CPPrintDoc* mDoc;
    CPPrintFormat* mFormat;
    bool mStarted = false;
    bool mAborted = false;
};

class CPPrintPageSession {
public:
    CPPrintPageSession(CPPrintHandler& handler, CPPrintSession& session, CPPrintDoc& doc, CPPrintPage& page,
                       CPPrintFormat& format);
    virtual ~CPPrintPageSession();
    CPPrintPageSession(const CPPrintPageSession&) = delete;
    CPPrintPageSession& operator=(const CPPrintPageSession&) = delete;

    virtual bool StartPrintingPage();
    virtual void EndPrintingPage();

    bool IsStarted() const { return mStarted; }
    CPPrintSession& GetSession() const { return *mSession; }
    CPPrintDoc& GetPrintDoc() const { return *mDoc; }
    CPPrintPage& GetPrintPage() const { return *mPage; }

private:
    CPPrintHandler* mHandler;
    CPPrintSession* mSession;
    CPPrintDoc* mDoc;
    CPPrintPage* mPage;
    CPPrintFormat* mFormat;
    bool mStarted = false;
};

// A printer by name. Nothing in the program makes one; this platform has no
// printer drivers, so a driver name is the printer's name.
class CPPrinter {
public:
    // The current printer.
    CPPrinter();
    CPPrinter(const unsigned char* name, bool isDriverName);
    virtual ~CPPrinter() = default;

    virtual void SetName(const unsigned char* name, bool isDriverName);
    virtual bool Exists();
    virtual bool GetCurrentPrinter();
    // Makes it the current printer.
    virtual bool InstallPrinter();
    static void DriverToPrinter(const unsigned char* driver, unsigned char* printer);

    const unsigned char* GetName() const { return mName; }

private:
    unsigned char mName[256];
};
