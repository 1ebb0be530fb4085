/*
 * Keeps the one installed PDF service and supplies the fallbacks with which a service that handles
 * only files turns down documents and output in memory. An opened document carries the service it
 * came from, so its page count and its closing go there even after CPSetPdfService has put in
 * another; a service must therefore outlive its documents.
 */
#include "framework/drawing/CPPdfService.h"

namespace {

CPPdfService* gPdfService = nullptr;

}  // namespace

CPPdfService* CPSetPdfService(CPPdfService* service)
{
    CPPdfService* previous = gPdfService;
    gPdfService = service;
    return previous;
}

CPPdfService* CPGetPdfService()
{
    return gPdfService;
}

std::unique_ptr<CPPdfOutput> CPPdfService::CreatePdfData(std::vector<unsigned char>*, const CPPdfBox&, Rect)
{
    return nullptr;
}

CPPDFDocument* CPPdfService::OpenDocument(const std::vector<unsigned char>&)
{
    return nullptr;
}

short CPPdfService::GetDocumentPageCount(CPPDFDocument*)
{
    return 0;
}

bool CPPdfService::GetDocumentPageBox(CPPDFDocument*, short, CPPdfBox*)
{
    return false;
}

void CPPdfService::CloseDocument(CPPDFDocument*) {}

void CPPdfDocumentCloser::operator()(CPPDFDocument* document) const
{
    if (service && document)
        service->CloseDocument(document);
}

CPPdfDocumentRef CPOpenPdfDocument(const std::vector<unsigned char>& data)
{
    CPPdfService* service = gPdfService;
    // With no service in the closer, the page count is 0 and nothing is closed.
    if (!service)
        return CPPdfDocumentRef(nullptr, CPPdfDocumentCloser{});
    return CPPdfDocumentRef(service->OpenDocument(data), CPPdfDocumentCloser{service});
}

short CPGetPdfDocumentPageCount(const CPPdfDocumentRef& document)
{
    if (!document || !document.get_deleter().service)
        return 0;
    return document.get_deleter().service->GetDocumentPageCount(document.get());
}
