// A customer's account statement in the running program's drawing services:
// written as a PDF by the program's PDF service and read back with its page
// count, and recorded by the print preview, whose first page drawn into an
// offscreen image shows the frame, the column titles and the totals row.
// The statement's own display comes later; here its object is driven as
// that display will drive it.

#include "app/business/parties/ORVCompteTiersReport.h"
#include "framework/core/CPDate.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPOffscreenImage.h"
#include "framework/drawing/CPPdfService.h"
#include "framework/drawing/views/CPPrintPreview.h"
#include "tests/app/business/parties/CompteTiersReportTestSupport.h"
#include "tests/program/ExamplesRunSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr short kMartin = 3;

// Whether any pixel of the region (left, top inclusive; right, bottom
// exclusive) holds dark ink.
bool HasInk(CPOffscreenImage& image, int left, int top, int right, int bottom)
{
    const unsigned char* pixels = image.Pixels();
    for (int y = std::max(top, 0); y < std::min(bottom, image.Height()); ++y)
        for (int x = std::max(left, 0); x < std::min(right, image.Width()); ++x) {
            std::uint32_t p;
            std::memcpy(&p, pixels + y * image.BytesPerRow() + x * 4, 4);
            const unsigned alpha = p >> 24;
            const unsigned grey = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
            // Premultiplied: dark ink has little colour for its alpha; a
            // hairline scaled to the image is partly covered pixels.
            if (alpha >= 32 && grey * 2 < alpha)
                return true;
        }
    return false;
}

class AccountStatementProgram : public ExamplesProgramTest {
protected:
    // A group of one member whose third party "Martin" has `lines` planned
    // operations, made in memory inside the running program; the program's
    // container and current group (none) are back in place afterwards.
    void WithStatement(int lines, const std::function<void(ORVCompteClientReport&)>& use)
    {
        ORVContainer* program = gContainer;
        ASSERT_EQ(gUserPrefs, nullptr) << "the program has no group open";
        {
            std::filesystem::create_directories(root / "statement");
            ReportGroup world(root / "statement");
            world.AddGroupTiers(kMartin, "Martin");
            ReportMember& compte = world.AddMember("Banque", false);
            FakeResourceLists::AddNamed(compte.GetTiers(), 11, "Martin");
            for (int i = 0; i < lines; ++i) {
                Operation op;
                op.montant = 10 + i;
                op.status = kOpPrevue;
                op.date = CPGetDate(3, 2, 2025);
                op.tiers = 11;
                compte.Add(op);
            }
            world.Open("Banque");
            CPPrintFormat format;
            ORVCompteClientReport report(*world.group, kMartin, format);
            use(report);
        }
        gContainer = program;
    }
};

TEST_F(AccountStatementProgram, OneHundredThirtyLinesMakeATwoPagePdfOnPagesOf800Points)
{
    const std::filesystem::path file = root / "Extrait.pdf";
    short pages = 0;
    bool closed = false;
    short counted = -1;
    const int code = Run([&] {
        WithStatement(130, [&](ORVCompteClientReport& report) {
            CPPdfService* pdf = CPGetPdfService();
            ASSERT_NE(pdf, nullptr);
            const Rect rect{0, 0, 800, 560};
            short h = 0;
            bool across = false;
            report.Paginate(rect, &h, &pages, &across);
            std::unique_ptr<CPPdfOutput> output = pdf->CreatePdf(CPFileSpec(file), CPPdfBox{0, 0, 560, 800}, rect);
            ASSERT_NE(output, nullptr);
            CPPrintSession session(report, report.GetFormat());
            CPPrintDoc doc(session, report.GetFormat(), 1, pages, 1, pages);
            for (short p = 1; p <= pages; ++p) {
                CPPrintPage page(session, doc, report.GetFormat(), p, 1, p);
                output->BeginPage();
                report.PrintContents(doc, page, &output->GetGraphicEnv(), rect);
                output->EndPage();
            }
            closed = output->Close();
            counted = pdf->GetPageCount(CPFileSpec(file));
        });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(closed);
    EXPECT_EQ(counted, 2);
}

TEST_F(AccountStatementProgram, ThePreviewsFirstPageShowsTheFrameTheTitlesAndTheTotals)
{
    struct Seen {
        short pages = 0;
        bool image = false;
        bool frameLeft = false, frameRight = false, titles = false, totals = false;
        bool margin = true;  // ink outside the frame, beside it
    } seen;
    const int code = Run([&] {
        WithStatement(20, [&](ORVCompteClientReport& report) {
            CPPlateformWindowOwnerSupervisor supervisor;
            CPPrintPreview preview(supervisor, &report, report.GetFormat(), CPString("Extrait de compte"));
            preview.MakePreview();
            seen.pages = preview.GetNbOfPages();
            const Rect paper = preview.GetPaperRect();
            const Rect r = preview.GetDrawingRect();
            std::unique_ptr<CPOffscreenImage> image =
                CPMakeOffscreenImage(paper.right - paper.left, paper.bottom - paper.top);
            seen.image = image != nullptr;
            if (!image)
                return;
            preview.DrawPage(&image->Environment(), 1, 0, 0, short(image->Width()), short(image->Height()));
            // The page as drawn is the paper at scale 1: the drawing
            // rectangle's points land on its pixels.
            const int frameTop = r.top + 25;
            const int frameBottom = r.bottom - 20;
            const int middle = (frameTop + frameBottom) / 2;
            seen.frameLeft = HasInk(*image, r.left - 1, middle - 5, r.left + 2, middle + 5);
            seen.frameRight = HasInk(*image, r.right - 5, middle - 5, r.right + 1, middle + 5);
            seen.titles = HasInk(*image, r.left + 5, frameTop + 3, r.left + 40, frameTop + 14);
            seen.totals = HasInk(*image, r.left + 5, frameBottom - 17, r.left + 40, frameBottom - 6);
            seen.margin = HasInk(*image, r.right + 3, middle - 50, r.right + 12, middle + 50);
        });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(seen.pages, 1);
    ASSERT_TRUE(seen.image);
    EXPECT_TRUE(seen.frameLeft);
    EXPECT_TRUE(seen.frameRight);
    EXPECT_TRUE(seen.titles);
    EXPECT_TRUE(seen.totals);
    EXPECT_FALSE(seen.margin);
}

}  // namespace
