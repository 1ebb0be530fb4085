// Real PDF files through Qt: written by the PDF service, read back with
// QtPdf, and checked by page count, page size and rendered pixels.

#include "platform/qt/print/PdfGraphicEnv.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/languages/CPDocMaker.h"
#include "framework/persistence/CPFileUtils.h"
#include "tests/system/FileSystemTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>

#include <cstring>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Builds a length-prefixed string: the length goes in byte 0, the characters after it. The buffer
// is static, so the next call overwrites the result; use each one before asking for another. The
// length has a single byte, so the text may have at most 255 bytes.
const unsigned char* Text(const char* text)
{
    static unsigned char buffer[256];
    buffer[0] = static_cast<unsigned char>(std::strlen(text));
    std::memcpy(buffer + 1, text, buffer[0]);
    return buffer;
}

// Puts the Qt PDF service in place for each test and offers the means to read a finished file
// back. The installed service is shared by the whole program, so the one found at the start is put
// back at the end.
class PdfTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // The Qt application has to exist before fonts and painting are used, so it comes before
        // anything else.
        EnsureQtApplication();
        TemporaryFolderTest::SetUp();
        previous = CPSetPdfService(&TheQtPdfService());
    }
    void TearDown() override
    {
        CPSetPdfService(previous);
        TemporaryFolderTest::TearDown();
    }

    struct Pages {
        int count = 0;
        std::vector<QSizeF> sizes;
    };
    // A file that does not load gives a count of 0 and no sizes, so callers see a failed
    // comparison and need no error path. This name hides the folder fixture's own Read, which is
    // why a test wanting the raw bytes calls TemporaryFolderTest::Read.
    static Pages Read(const fs::path& file)
    {
        QPdfDocument document;
        Pages pages;
        if (document.load(QString::fromStdString(file.string())) != QPdfDocument::Error::None)
            return pages;
        pages.count = document.pageCount();
        for (int i = 0; i < pages.count; ++i)
            pages.sizes.push_back(document.pagePointSize(i));
        return pages;
    }
    // Page 1 at one pixel a point.
    static QImage Render(const fs::path& file)
    {
        QPdfDocument document;
        document.load(QString::fromStdString(file.string()));
        // The image gets as many pixels as the page has points: a page of 300 by 200 points gives
        // 300 by 200 pixels, so a point's page coordinates are also its pixel coordinates.
        const QSizeF size = document.pagePointSize(0);
        const QImage page = document.render(0, QSize(int(size.width()), int(size.height())));
        // Unpainted parts of a page render transparent: show them on paper.
        QImage paper(page.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        painter.drawImage(0, 0, page);
        return paper;
    }
    // Rendered colours can differ a little from those asked for, so each channel may be off by up
    // to 39. Red against white still fails clearly, as green and blue differ by more than 200.
    static bool Near(QColor a, QColor b)
    {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
               std::abs(a.blue() - b.blue()) < 40;
    }

    // A one-page PDF of the size, filled with the colour.
    void MakeFilled(const fs::path& file, double width, double height, const RGBColor& color)
    {
        // A Rect lists top, left, bottom, right, so height comes before width, while the media box
        // takes width first. Swapping them would go unnoticed only on square pages.
        auto out = TheQtPdfService().CreatePdf(CPFileSpec(file), CPPdfBox{0, 0, width, height},
                                               Rect{0, 0, short(height), short(width)});
        ASSERT_TRUE(out);
        out->BeginPage();
        out->GetGraphicEnv().SetForeColor(color);
        out->GetGraphicEnv().PaintRect(Rect{0, 0, short(height), short(width)});
        out->EndPage();
        // The file takes its place only on Close, so callers can use it once this has succeeded. A
        // failed ASSERT here leaves this helper alone; the calling test runs on.
        ASSERT_TRUE(out->Close());
    }

    CPPdfService* previous = nullptr;
};

TEST_F(PdfTest, PagesHaveTheMediaBoxAndShowWhatWasDrawn)
{
    const fs::path file = root / "out.pdf";
    // Drawing coordinates from (20, 10): the page starts there.
    auto out = TheQtPdfService().CreatePdf(CPFileSpec(file), CPPdfBox{0, 0, 300, 200}, Rect{10, 20, 210, 320});
    ASSERT_TRUE(out);
    CPGraphicEnv& env = out->GetGraphicEnv();
    // Drawing goes between BeginPage and EndPage, and each such pair makes one page of the file.
    out->BeginPage();
    env.SetForeColor(kCPRedColor);
    env.PaintRect(Rect{40, 70, 90, 170});  // page 50..150 across, 30..80 down
    env.SetForeColor(kCPBlackColor);
    env.SetTextStyle(0, 14, 1, 1);
    env.DrawJustifString(kCPHJustifLeft, 30, 30, kCPVJustifBottom, 180, 180, Text("Facture n\x8F 12"));
    EXPECT_GT(env.GetStringWidth(Text("Facture")), 20);
    EXPECT_GT(env.CurrentFontAscent(), 5);
    out->EndPage();
    out->BeginPage();
    env.SetPenWidth(2);
    env.FrameRect(Rect{20, 30, 100, 200});
    out->EndPage();
    ASSERT_TRUE(out->Close());

    const Pages pages = Read(file);
    ASSERT_EQ(pages.count, 2);
    for (const QSizeF& size : pages.sizes)
        EXPECT_EQ(size, QSizeF(300, 200));
    const QImage image = Render(file);
    // The centre of the red rectangle, then a point ten pixels right of it, then one just outside
    // its top left corner. If the origin (20, 10) were not taken off, the rectangle would cover 70
    // to 170 across and 40 to 90 down, and the second point would be red.
    EXPECT_TRUE(Near(image.pixelColor(100, 55), QColor(0xDD, 0x08, 0x06)));
    EXPECT_TRUE(Near(image.pixelColor(160, 55), Qt::white));
    EXPECT_TRUE(Near(image.pixelColor(45, 25), Qt::white));
}

TEST_F(PdfTest, AnOutputNotClosedLeavesTheEarlierFile)
{
    const fs::path file = root / "out.pdf";
    Write(file, "earlier");
    {
        // The block ends with the page still open and no Close, so the output is destroyed half
        // made. The file already there must keep its content.
        auto out = TheQtPdfService().CreatePdf(CPFileSpec(file), CPPdfBox{0, 0, 100, 100}, Rect{0, 0, 100, 100});
        ASSERT_TRUE(out);
        out->BeginPage();
        out->GetGraphicEnv().PaintRect(Rect{0, 0, 50, 50});
    }
    EXPECT_EQ(TemporaryFolderTest::Read(file), "earlier");
    // The folder's listing also shows that the abandoned output left no working file behind.
    EXPECT_EQ(Names(root), std::vector<std::string>{"out.pdf"});

    // An output that cannot be made is refused at once with a null result: here the folder does
    // not exist, and below the page has no height.
    EXPECT_FALSE(TheQtPdfService().CreatePdf(CPFileSpec(root / "none" / "x.pdf"), CPPdfBox{0, 0, 100, 100},
                                             Rect{0, 0, 100, 100}));
    EXPECT_FALSE(
        TheQtPdfService().CreatePdf(CPFileSpec(root / "flat.pdf"), CPPdfBox{0, 0, 100, 0}, Rect{0, 0, 0, 100}));
}

TEST_F(PdfTest, PagesOfOtherFilesAreCountedMeasuredAndDrawn)
{
    MakeFilled(root / "logo.pdf", 80, 40, kCPBlueColor);
    Write(root / "notes.txt", "not a PDF");
    QtPdfService& service = TheQtPdfService();
    EXPECT_EQ(service.GetPageCount(CPFileSpec(root / "logo.pdf")), 1);
    // A file that is not a PDF and one that does not exist both count as 0 pages, not as an error.
    EXPECT_EQ(service.GetPageCount(CPFileSpec(root / "notes.txt")), 0);
    EXPECT_EQ(service.GetPageCount(CPFileSpec(root / "missing.pdf")), 0);
    CPPdfBox box;
    ASSERT_TRUE(service.GetPageBox(CPFileSpec(root / "logo.pdf"), 1, &box));
    EXPECT_DOUBLE_EQ(box.width, 80);
    EXPECT_DOUBLE_EQ(box.height, 40);
    // Pages are numbered from 1 here, so 2 is already past the end of this one-page file.
    // QPdfDocument, used by the helpers above, counts from 0.
    EXPECT_FALSE(service.GetPageBox(CPFileSpec(root / "logo.pdf"), 2, &box));

    // A PNG picture and the other PDF's page, side by side.
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    green.save(&buffer, "PNG");
    // The same PNG behind a ten-byte header, a second form the drawing call must accept. The
    // length 10 is given explicitly because the header starts with a zero byte, at which a plain C
    // string would end.
    std::string picture = std::string("\x00\x10\x00\x00\x00\x00\x00\x08\x00\x08", 10) + png.toStdString();

    const fs::path file = root / "out.pdf";
    auto out = service.CreatePdf(CPFileSpec(file), CPPdfBox{0, 0, 200, 100}, Rect{0, 0, 100, 200});
    ASSERT_TRUE(out);
    out->BeginPage();
    // 80 wide and 40 high, the logo page's own size.
    Rect left{10, 10, 50, 90};
    CPFileSpec logo(root / "logo.pdf");
    out->GetGraphicEnv().DrawDocument(logo, left);
    Rect right{10, 110, 50, 190};
    out->GetGraphicEnv().DrawPictureData(png.constData(), png.size(), right);
    Rect stored{60, 110, 90, 190};
    out->GetGraphicEnv().DrawPictureData(picture.data(), long(picture.size()), stored);
    out->EndPage();
    ASSERT_TRUE(out->Close());

    const QImage image = Render(file);
    // Each of the first three points is the centre of one drawn rectangle: (50, 30) of the logo,
    // (150, 30) of the plain PNG, (150, 75) of the one with the header. The last lies below the
    // logo, where nothing was drawn.
    EXPECT_TRUE(Near(image.pixelColor(50, 30), QColor(0, 0, 0xD4)));
    EXPECT_TRUE(Near(image.pixelColor(150, 30), Qt::green));
    EXPECT_TRUE(Near(image.pixelColor(150, 75), Qt::green));
    EXPECT_TRUE(Near(image.pixelColor(50, 75), Qt::white));
}

class PdfDocMakerTest : public PdfTest {
protected:
    // Runs a description through the document maker and reads the resulting PDF back. Each call
    // reuses the same two file names, so a second call in one test replaces the first one's
    // description and output.
    int MakePages(const std::string& description, Pages* pages)
    {
        Write(root / "desc.txt", description);
        CPSimpleScriptRef script(CPFileSpec(root / "desc.txt"));
        CPFileContainer container{CPFileSpec(root)};
        CPDocMaker maker(nullptr, &container, &script, CPPrintFormat(), nullptr);
        CPFileSpec output(root / "facture");
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
        // function returning int.
        EXPECT_TRUE(maker.MakeDoc(&output));
        // The maker writes the final path back into the caller's file: "facture" goes in,
        // "facture.pdf" comes out.
        EXPECT_EQ(output.GetPath(), root / "facture.pdf");
        *pages = Read(root / "facture.pdf");
        return pages->count;
    }
};

TEST_F(PdfDocMakerTest, DescriptionsMakePdfFiles)
{
    // The expected page size is the drawing area of a default print format, the same format
    // MakePages hands to the maker.
    const Rect rect = CPPrintFormat().GetDrawingRect();
    const QSizeF size(rect.right - rect.left, rect.bottom - rect.top);
    Pages pages;
    // Two texts with no NEWPAGE between them share a page.
    EXPECT_EQ(MakePages("TEXT\tTEXT=Bonjour,HPOS=30,VPOS=40\nTEXT\tTEXT=Suite,HPOS=30,VPOS=60,SIZE=18\n", &pages), 1);
    // at() throws on an empty list, so a PDF that could not be read fails the test instead of
    // reading past the end.
    EXPECT_EQ(pages.sizes.at(0), size);

    // The logo must exist before the description that names it is run. It lies in root, the folder
    // the maker gets as its container.
    MakeFilled(root / "logo.pdf", 100, 50, kCPBlueColor);
    // Two NEWPAGE lines split this into three pages: the table, the placed logo, the text.
    EXPECT_EQ(MakePages("COLUMN\tNAME=A,WIDTH=100,TITLE=Titre\nTABLE\tCOLUMN=A,LINES=3,LSEP=OUI\nNEWPAGE\n"
                        "DOC\tFILE=logo.pdf,HNBR=INF\nNEWPAGE\nTEXT\tTEXT=<NOPAGE>,HPOS=10,VPOS=20\n",
                        &pages),
              3);
    // The page showing the logo, which is only 100 by 50, keeps the full format size like the
    // others.
    for (const QSizeF& page : pages.sizes)
        EXPECT_EQ(page, size);
}

}  // namespace
