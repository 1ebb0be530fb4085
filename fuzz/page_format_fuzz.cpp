// Stored page formats, as a document's page-setup record is read: checked,
// then taken by a print format, whose stored form must read back the same.

#include <memory>

#include "framework/core/CPMemory.h"
#include "framework/drawing/CPPrint.h"
#include "framework/drawing/CPPrintSystem.h"
#include "fuzz/FuzzTarget.h"
#include "tests/framework/drawing/CPDefaultsPrintSystem.h"

namespace {

void InstallPrintSystem()
{
    static CPDefaultsPrintSystem system;
    CPSetPrintSystem(&system);
}

FuzzBytes BytesOf(Handle h)
{
    auto* bytes = reinterpret_cast<unsigned char*>(*h);
    return FuzzBytes(bytes, bytes + CPGetHandleSize(h));
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    InstallPrintSystem();
    CPPrintFormat format;
    Handle stored = CPNewHandle(data, static_cast<long>(size));
    const bool valid = format.ValidateFormat(stored);
    // The format takes the handle over.
    FuzzCheck(format.SetFormatHandle(stored) == valid, "a format takes what is valid");
    const Rect drawing = format.GetDrawingRect();
    const Rect paper = format.GetPaperRect();
    FuzzCheck(drawing.left <= drawing.right && drawing.top <= drawing.bottom, "the printable area is a rectangle");
    FuzzCheck(paper.right >= 0 && paper.bottom >= 0, "the paper is a rectangle");
    if (!valid)
        return;
    const FuzzBytes written = BytesOf(format.GetFormatHandle());
    CPPrintFormat again;
    FuzzCheck(again.SetFormatHandle(CPNewHandle(written.data(), static_cast<long>(written.size()))),
              "a format read writes a valid one");
    FuzzCheck(BytesOf(again.GetFormatHandle()) == written, "a written format reads back the same");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    InstallPrintSystem();
    std::vector<FuzzBytes> seeds;
    CPPrintFormat format;
    seeds.push_back(BytesOf(format.GetFormatHandle()));
    CPPageFormat* page = format.GetPageFormat();
    page->orientation = kCPLandscape;
    page->paperName = "US Letter";
    page->paperWidth = 612;
    page->paperHeight = 792;
    page->marginLeft = 36.5;
    CPPrintSettings* settings = format.GetPrintSettings();
    settings->copies = 3;
    settings->firstPage = 2;
    settings->lastPage = 5;
    seeds.push_back(BytesOf(format.GetFormatHandle()));
    return seeds;
}
