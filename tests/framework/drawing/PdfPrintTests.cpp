// Printing a PDF document's pages through the print pipeline: the paper its
// first page asks for, one printed page a page of the document, and what
// the caller is told when nothing went out.

#include "framework/drawing/CPPdfPrint.h"
#include "framework/drawing/CPPdfService.h"
#include "framework/drawing/CPPrint.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The documents of the PDF service below.
class CPPDFDocument {
public:
    // OpenDocument refuses counts below 1, so a document that is handed out has at least one page.
    short pages = 0;
    // One box serves the whole document: GetDocumentPageBox gives it for page 1 and page 2 alike.
    CPPdfBox box;
};

namespace {

// "PDF" bytes: the text "<pages> <width> <height>" of the first page.
std::vector<unsigned char> FakePdf(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

// Reads FakePdf text instead of real PDF data. The calls that take a file specification are inert,
// so a test has to go through OpenDocument and the calls that take its pointer.
class SizedPdfService : public CPPdfService {
public:
    std::unique_ptr<CPPdfOutput> CreatePdf(const CPFileSpec&, const CPPdfBox&, Rect) override { return nullptr; }
    short GetPageCount(const CPFileSpec&) override { return 0; }
    bool GetPageBox(const CPFileSpec&, short, CPPdfBox*) override { return false; }
    // Gives up ownership of the document with release(), so the caller must hand the pointer back
    // to CloseDocument, which deletes it.
    CPPDFDocument* OpenDocument(const std::vector<unsigned char>& data) override
    {
        std::istringstream in(std::string(data.begin(), data.end()));
        auto document = std::make_unique<CPPDFDocument>();
        // Empty data fails at the first read. "0 595 842" reads well but has no page, so it is
        // refused as well; both must look like something that is not a PDF.
        if (!(in >> document->pages >> document->box.width >> document->box.height) || document->pages < 1)
            return nullptr;
        return document.release();
    }
    short GetDocumentPageCount(CPPDFDocument* document) override { return document ? document->pages : 0; }
    bool GetDocumentPageBox(CPPDFDocument* document, short page, CPPdfBox* box) override
    {
        // Pages count from 1. On a refusal the caller's box is left untouched.
        if (!document || page < 1 || page > document->pages)
            return false;
        *box = document->box;
        return true;
    }
    void CloseDocument(CPPDFDocument* document) override { delete document; }
};

// Each printed page's drawing calls, kept once the page is done with.
class PageLog : public CPRecordingGraphicEnv {
public:
    explicit PageLog(std::vector<std::string>& drawn) : mDrawn(drawn) {}
    // Runs when the owner of the page's environment drops it. The recorded calls live in the base
    // class, which is still whole while this body runs, so they can be copied out before they
    // vanish with the page.
    ~PageLog() override
    {
        for (const std::string& call : Calls({"DrawDocumentPage"}))
            mDrawn.push_back(call);
    }

private:
    // Refers to the job's list, which must outlive the page environment because the destructor
    // writes to it.
    std::vector<std::string>& mDrawn;
};

// Links the test to the sessions: the test sets panelAnswer beforehand, and the sessions fill in
// the rest while printing.
struct PrintedJob {
    bool panelAnswer = true;
    CPPageFormat panelFormat;
    int documentsBegun = 0;
    std::vector<std::string> drawn;
};

class JobSession : public CPPrintSystemSession {
public:
    explicit JobSession(PrintedJob& job) : mJob(job) {}
    void GetDefaultPageFormat(CPPageFormat& format) override { format = CPPageFormat(); }
    void GetDefaultPrintSettings(CPPrintSettings& settings) override { settings = CPPrintSettings(); }
    bool ValidatePageFormat(CPPageFormat&) override { return true; }
    bool ValidatePrintSettings(CPPrintSettings&) override { return true; }
    bool PageSetupPanel(CPPageFormat&) override { return false; }
    bool PrintPanel(CPPageFormat& format, CPPrintSettings&) override
    {
        // Kept before answering, so the paper offered to the panel is on record even when the
        // panel is cancelled.
        mJob.panelFormat = format;
        return mJob.panelAnswer;
    }
    short BeginDocument(const CPPageFormat&, const CPPrintSettings&) override
    {
        ++mJob.documentsBegun;
        return 0;
    }
    short EndDocument(bool) override { return 0; }
    short BeginPage(std::unique_ptr<CPGraphicEnv>& env) override
    {
        // A fresh environment for each page keeps the pages' calls apart, and they reach job.drawn
        // in the order the environments are destroyed.
        env = std::make_unique<PageLog>(mJob.drawn);
        return 0;
    }
    short EndPage() override { return 0; }

private:
    PrintedJob& mJob;
};

class JobPrintSystem : public CPPrintSystem {
public:
    explicit JobPrintSystem(PrintedJob& job) : mJob(job) {}
    std::unique_ptr<CPPrintSystemSession> CreateSession() override { return std::make_unique<JobSession>(mJob); }
    bool GetCurrentPrinterName(unsigned char* name) override
    {
        // A zero length byte makes this an empty Pascal string, so the buffer is well formed
        // although the answer is false.
        name[0] = 0;
        return false;
    }
    bool PrinterExists(const unsigned char*) override { return false; }
    bool SetCurrentPrinter(const unsigned char*) override { return false; }

private:
    PrintedJob& mJob;
};

class PdfPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        mPreviousPdf = CPSetPdfService(&pdf);
        mPreviousPrint = CPSetPrintSystem(&system);
    }
    // Puts the former services back before the fixture's members are destroyed; otherwise the
    // global pointers would be left on dead objects.
    void TearDown() override
    {
        CPSetPrintSystem(mPreviousPrint);
        CPSetPdfService(mPreviousPdf);
    }

    SizedPdfService pdf;
    PrintedJob job;
    // Declared after job because it is built with a reference to it, and members are initialized
    // in declaration order.
    JobPrintSystem system{job};

private:
    CPPdfService* mPreviousPdf = nullptr;
    CPPrintSystem* mPreviousPrint = nullptr;
};

TEST_F(PdfPrinting, EachPageOfTheDocumentGoesOnAPrintedPageOfItsPaper)
{
    struct Case {
        std::string pdf;
        double paperWidth, paperHeight;
        short orientation;
        std::string paperName;
    } cases[] = {
        // A4 as a PDF gives it keeps the printer's A4.
        {"2 595 842", 595.276, 841.89, kCPPortrait, "A4"},
        // A wider page turns the paper, which stays upright in the format.
        {"2 842 595", 595.276, 841.89, kCPLandscape, "A4"},
        // Another paper (Letter) is asked for by its size.
        {"2 612 792", 612, 792, kCPPortrait, ""},
    };
    for (const Case& c : cases) {
        // Assigned in place, so the reference held by the print system stays valid while the pages
        // of the previous case are forgotten.
        job = PrintedJob();
        ASSERT_EQ(CPPrintPdfDocument(FakePdf(c.pdf)), CPPdfPrintOutcome::kPrinted);
        // The tolerance is tight enough to tell the printer's A4 from the document's own numbers:
        // 595 is 0.276 away from 595.276 and would fail.
        EXPECT_NEAR(job.panelFormat.paperWidth, c.paperWidth, 0.01);
        EXPECT_NEAR(job.panelFormat.paperHeight, c.paperHeight, 0.01);
        EXPECT_EQ(job.panelFormat.orientation, c.orientation);
        EXPECT_EQ(job.panelFormat.paperName, c.paperName);
        // Must stop the test here on a wrong count, since the lines below index both entries.
        ASSERT_EQ(job.drawn.size(), 2u);
        // The document's page 1, then page 2, each on its printed page.
        EXPECT_EQ(job.drawn[0].substr(job.drawn[0].rfind(',')), ",1)") << job.drawn[0];
        // The text from the last comma on is the call's final argument, so ",2)" means that page 2
        // was drawn.
        EXPECT_EQ(job.drawn[1].substr(job.drawn[1].rfind(',')), ",2)") << job.drawn[1];
    }
}

TEST_F(PdfPrinting, NothingGoesOutForACancelledPanelNoPdfOrNoPrintSystem)
{
    // Stays false for the whole test, so the later calls show that their own outcomes are told
    // instead of a cancellation.
    job.panelAnswer = false;
    EXPECT_EQ(CPPrintPdfDocument(FakePdf("1 595 842")), CPPdfPrintOutcome::kCancelled);
    EXPECT_EQ(CPPrintPdfDocument(FakePdf("0 595 842")), CPPdfPrintOutcome::kNotPdf);
    EXPECT_EQ(CPPrintPdfDocument({}), CPPdfPrintOutcome::kNotPdf);
    // The PDF service stays installed and the text is a valid document, so the missing print
    // system is what decides the outcome. TearDown still restores the former one.
    CPSetPrintSystem(nullptr);
    EXPECT_EQ(CPPrintPdfDocument(FakePdf("1 595 842")), CPPdfPrintOutcome::kNoPrinting);
    // Covers all the calls above together, since the job is not reset between them.
    EXPECT_EQ(job.documentsBegun, 0);
    EXPECT_TRUE(job.drawn.empty());
}

}  // namespace
