#include "framework/drawing/CPPdfPrint.h"

#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPPdfService.h"
#include "framework/drawing/CPPrint.h"

#include <algorithm>
#include <cmath>

namespace {

// The document's pages one under the other, one printed page each.
class PdfPagesPrintable final : public CPPrintable {
public:
    PdfPagesPrintable(CPPDFDocument* document, short pages) : mDocument(document), mPages(pages) {}

    void Paginate(Rect, short* hPages, short* vPages, bool* acrossFirst) override
    {
        *hPages = 1;
        *vPages = mPages;
        *acrossFirst = false;
    }
    void PrintContents(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv* env, Rect r) override
    {
        if (env)
            env->DrawDocument(mDocument, r, page.GetPageNbr());
    }

private:
    CPPDFDocument* mDocument;
    short mPages;
};

// Tells a job that went out from one the user called off at the panel.
class PdfPagesPrintHandler final : public CPPrintHandler {
public:
    using CPPrintHandler::CPPrintHandler;
    bool StartPrintingDoc(CPPrintDocSession& docSession) override
    {
        started = true;
        return CPPrintHandler::StartPrintingDoc(docSession);
    }
    bool started = false;
};

// The paper of the document's page: upright in the format, turned by the
// orientation when the page is wider than high. Margins stay the printer's.
void TakePaperOfPage(const CPPdfBox& box, CPPageFormat& format)
{
    if (!(box.width > 0 && box.height > 0))
        return;
    const bool landscape = box.width > box.height;
    const double width = std::min(box.width, box.height);
    const double height = std::max(box.width, box.height);
    if (std::abs(width - format.paperWidth) >= 1 || std::abs(height - format.paperHeight) >= 1) {
        // The print system knows the paper by its size.
        format.paperName.clear();
        format.paperWidth = width;
        format.paperHeight = height;
    }
    format.orientation = landscape ? kCPLandscape : kCPPortrait;
}

}  // namespace

CPPdfPrintOutcome CPPrintPdfDocument(const std::vector<unsigned char>& pdf)
{
    const CPPdfDocumentRef document = CPOpenPdfDocument(pdf);
    const short pages = CPGetPdfDocumentPageCount(document);
    if (pages < 1)
        return CPPdfPrintOutcome::kNotPdf;
    if (!CPGetPrintSystem())
        return CPPdfPrintOutcome::kNoPrinting;
    CPPrintFormat format;
    if (!format.FormatAvailable())
        return CPPdfPrintOutcome::kNoPrinting;
    CPPdfBox box;
    if (document.get_deleter().service->GetDocumentPageBox(document.get(), 1, &box))
        TakePaperOfPage(box, *format.GetPageFormat());

    PdfPagesPrintable printable(document.get(), pages);
    PdfPagesPrintHandler handler(printable, format);
    handler.PrintDocument(true);
    return handler.started ? CPPdfPrintOutcome::kPrinted : CPPdfPrintOutcome::kCancelled;
}
