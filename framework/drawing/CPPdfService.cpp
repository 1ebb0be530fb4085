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
