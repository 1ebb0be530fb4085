/*
 * Two fakes take the place of the PDF and printing back ends, and a scope object swaps them in and
 * puts the previous ones back. A preview is recorded through an output that only counts pages and,
 * on closing, writes that count as text into the caller's buffer; opening the text gives a handle
 * holding the same number. Printing runs through sessions that confirm their panels and add to
 * counters kept in the print system, so a test can still read the totals once a session is gone.
 * The counters start at zero and are not reset between jobs.
 */
#pragma once
// What a report preview display needs in the tests: a PDF service whose
// recordings open as documents, and a print system that counts its page
// setups and the documents it was asked to print. Both are installed for
// the scope's life.

#include "framework/drawing/CPPdfService.h"
#include "framework/drawing/CPPrint.h"
#include "framework/drawing/CPPrintSystem.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <memory>
#include <string>
#include <vector>

// The recording is the text "PDF <pages>"; any such text opens. It
// counts the recordings begun.
class ReportPreviewPdfService : public CPPdfService {
public:
    class Output : public CPPdfOutput {
    public:
        explicit Output(std::vector<unsigned char>* data) : mData(data) {}
        CPGraphicEnv& GetGraphicEnv() override { return mEnv; }
        void BeginPage() override { ++mPages; }
        void EndPage() override {}
        bool Close() override
        {
            // Three pages give "PDF 3". The caller's buffer is written only here, so it must
            // outlive the output, and an output that is never closed leaves it as it was.
            const std::string text = "PDF " + std::to_string(mPages);
            mData->assign(text.begin(), text.end());
            return true;
        }

    private:
        std::vector<unsigned char>* mData;
        CPRecordingGraphicEnv mEnv;
        int mPages = 0;
    };

    std::unique_ptr<CPPdfOutput> CreatePdf(const CPFileSpec&, const CPPdfBox&, Rect) override { return nullptr; }
    short GetPageCount(const CPFileSpec&) override { return 0; }
    bool GetPageBox(const CPFileSpec&, short, CPPdfBox*) override { return false; }
    std::unique_ptr<CPPdfOutput> CreatePdfData(std::vector<unsigned char>* data, const CPPdfBox&, Rect) override
    {
        ++recordings;
        return std::make_unique<Output>(data);
    }
    // The document is its page count.
    CPPDFDocument* OpenDocument(const std::vector<unsigned char>& data) override
    {
        const std::string text(data.begin(), data.end());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; empty data gives null.
        if (text.rfind("PDF ", 0) != 0)
            return nullptr;
        // The handle is really a short on the heap: "PDF 3" gives one holding 3. It lives until
        // CloseDocument, which deletes it under the same type.
        return reinterpret_cast<CPPDFDocument*>(new short(static_cast<short>(std::stoi(text.substr(4)))));
    }
    short GetDocumentPageCount(CPPDFDocument* document) override
    {
        return document ? *reinterpret_cast<short*>(document) : 0;
    }
    void CloseDocument(CPPDFDocument* document) override { delete reinterpret_cast<short*>(document); }

    int recordings = 0;  // the previews made
};

// The default format; page setup and the print panel are confirmed;
// printing starts documents and pages it only counts.
class ReportPreviewPrintSystem : public CPPrintSystem {
public:
    class Session : public CPPrintSystemSession {
    public:
        explicit Session(ReportPreviewPrintSystem& system) : mSystem(system) {}
        void GetDefaultPageFormat(CPPageFormat& format) override { format = CPPageFormat{}; }
        void GetDefaultPrintSettings(CPPrintSettings& settings) override { settings = CPPrintSettings{}; }
        bool ValidatePageFormat(CPPageFormat&) override { return true; }
        bool ValidatePrintSettings(CPPrintSettings&) override { return true; }
        bool PageSetupPanel(CPPageFormat&) override
        {
            ++mSystem.pageSetups;
            return true;
        }
        bool PrintPanel(CPPageFormat&, CPPrintSettings&) override
        {
            ++mSystem.printPanels;
            return true;
        }
        short BeginDocument(const CPPageFormat&, const CPPrintSettings&) override
        {
            ++mSystem.documents;
            return 0;
        }
        short EndDocument(bool) override { return 0; }
        short BeginPage(std::unique_ptr<CPGraphicEnv>& env) override
        {
            ++mSystem.printedPages;
            // Each page gets a recording environment of its own, and the zero returned lets the
            // job go on.
            env = std::make_unique<CPRecordingGraphicEnv>();
            return 0;
        }
        short EndPage() override { return 0; }

    private:
        ReportPreviewPrintSystem& mSystem;
    };

    std::unique_ptr<CPPrintSystemSession> CreateSession() override { return std::make_unique<Session>(*this); }
    bool GetCurrentPrinterName(unsigned char*) override { return false; }
    bool PrinterExists(const unsigned char*) override { return false; }
    bool SetCurrentPrinter(const unsigned char*) override { return false; }

    int pageSetups = 0;
    int printPanels = 0;
    int documents = 0;
    int printedPages = 0;
};

class ReportPreviewServices {
public:
    // The fakes are declared before the saved pointers, so they are already built when their
    // addresses are installed.
    ReportPreviewServices() : mPreviousPdf(CPSetPdfService(&pdf)), mPreviousPrint(CPSetPrintSystem(&print)) {}
    ~ReportPreviewServices()
    {
        // The destructor's body runs before the members are destroyed, so the previous services
        // are back before the fakes go.
        CPSetPrintSystem(mPreviousPrint);
        CPSetPdfService(mPreviousPdf);
    }
    ReportPreviewServices(const ReportPreviewServices&) = delete;
    ReportPreviewServices& operator=(const ReportPreviewServices&) = delete;

    ReportPreviewPdfService pdf;
    ReportPreviewPrintSystem print;

private:
    CPPdfService* mPreviousPdf;
    CPPrintSystem* mPreviousPrint;
};
