// Printing and the print preview on Qt: the PDF service in memory, the
// print system over QPrinter (sent to PDF files), and a preview window
// drawn offscreen.

#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/dialogs/CPPrintableWindowOwner.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/views/CPPrintPreview.h"
#include "framework/ui/CPWindow.h"
#include "platform/qt/print/PdfGraphicEnv.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/printers/QtPrintSystem.h"
#include "system/PreferencesDomain.h"
#include "system/RunLoop.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QtCore/QFile>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPdf/QPdfDocument>
#include <QtPdf/QPdfSelection>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Only the signedness of the pointer changes; no length is added. The literal must start with its
// own length byte, so "\x00" is the empty string.
const unsigned char* P(const char* text)
{
    return reinterpret_cast<const unsigned char*>(text);
}

// A file left by an earlier run is removed, so a test can't pass on old output. A file that isn't
// there is no error.
std::string TempPath(const std::string& name)
{
    const std::string path = TestOutputPath(name);
    std::filesystem::remove(path);
    return path;
}

// The print panels of a test: the printer writes a PDF file, the print
// panel chooses a range, the page setup panel an A4 page in landscape.
class FakePanels : public QtPrintPanels {
public:
    // With a PDF file as its output the job needs no real printer. The fixture sets the path
    // before a test prints.
    void PreparePrinter(QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(output));
    }
    bool RunPageSetup(QPrinter& printer) override
    {
        // The state is sampled while the panel is up; the tests then check that it has ended once
        // the command returns.
        setupWasModal = InModalRun();
        // The margins are left, top, right, bottom in points, so they take 40 off the width and 60
        // off the height.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(20, 30, 20, 30),
                                          QPageLayout::Point));
        return true;
    }
    bool RunPrint(QPrinter& printer, int lastPage) override
    {
        printWasModal = InModalRun();
        offeredLastPage = lastPage;
        // With from at 0 the printer keeps its default range and the whole document is printed.
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        }
        // False stands for a panel that was cancelled.
        return confirm;
    }

    std::string output;
    int from = 0;
    int to = 0;
    bool confirm = true;
    int offeredLastPage = -1;
    // Whether timer ticks were held while the panel was up.
    bool setupWasModal = false;
    bool printWasModal = false;
};

// Pages one under the other, each saying its number in large letters.
class NumberedPages : public CPPrintable {
public:
    explicit NumberedPages(short count) : mCount(count) {}
    void Paginate(Rect, short* hPages, short* vPages, bool* acrossFirst) override
    {
        *hPages = 1;
        *vPages = mCount;
        *acrossFirst = false;
    }
    // The throw comes before the page is noted, so drawn lists only pages that got past it. With
    // throwOnPage at 0 no page throws, since pages count from 1.
    void PrintContents(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv* env, Rect r) override
    {
        if (page.GetPageNbr() == throwOnPage)
            throw CPException(throwCode);
        drawn.push_back(page.GetPageNbr());
        unsigned char text[] = "\x06Page 0";
        // Byte 0 is the length and bytes 1 to 6 are the text, so byte 6 is the digit. Only the
        // last digit is shown: page 10 would read "Page 0".
        text[6] = static_cast<unsigned char>('0' + page.GetPageNbr() % 10);
        env->SetTextStyle(0, 48, 1, 0);
        env->DrawLeftString(static_cast<short>(r.left + 20), static_cast<short>(r.top + 80), text);
        env->FrameRect(r);
    }

    short mCount;
    short throwOnPage = 0;
    short throwCode = 0;
    std::vector<short> drawn;
};

// Both calls are passed on to pages held by reference, so a test can read what was drawn and set
// failures while the owner exists. The pages must outlive the owner.
class PrintableOwner : public CPPrintableWindowOwner {
public:
    PrintableOwner(CPPlateformWindowOwnerSupervisor& supervisor, NumberedPages& pages)
        : CPPrintableWindowOwner(supervisor), mPages(pages)
    {
    }
    void Paginate(Rect r, short* hPages, short* vPages, bool* acrossFirst) override
    {
        mPages.Paginate(r, hPages, vPages, acrossFirst);
    }
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override
    {
        mPages.PrintContents(doc, page, env, r);
    }

private:
    NumberedPages& mPages;
};

// The preview window an application makes, on the Qt hosts.
class QtTestPreview : public CPPrintPreview {
public:
    QtTestPreview(CPPlateformWindowOwnerSupervisor& supervisor, CPPrintable& source, const CPPrintFormat& format)
        : CPPrintPreview(supervisor, &source, format,
                         CPString(P("\x06"
                                    "Aper\x8Du")))
    {
        // Each part needs the one before it: the scroller is made in the window and the view in
        // the scroller. The members are declared in the same order, so they are destroyed from the
        // view outwards.
        window = std::make_unique<CPWindow>(*this, 1, P("\x00"), kCPWindowResizable | kCPWindowClosable, nullptr);
        SetWindow(window.get());
        scroller = std::make_unique<CPPrintPreviewScrollerView>(*this, window.get(), nullptr, 1, 0, 0, -1, -1, 0x30);
        view = std::make_unique<CPPrintPreviewView>(*this, window.get(), scroller.get(), 2, 0, 0, -1, -1, 0x30);
    }
    bool CloseAsked() override { return false; }

    std::unique_ptr<CPWindow> window;
    std::unique_ptr<CPPrintPreviewScrollerView> scroller;
    std::unique_ptr<CPPrintPreviewView> view;
};

// Every global service the print code uses is replaced for the length of a test and the previous
// one kept. Members are initialised in the order they are declared: the application first, then
// the factory and the other services, then the panels before the print system that takes them
// over, and the dialog scope last.
class QtPrintTest : public ::testing::Test {
protected:
    QtPrintTest()
        : mPreviousFactory(CPSetHostFactory(&hosts)),
          mPreviousPreferences(InstallPreferencesDomain(MakeMemoryPreferencesDomain())),
          mPreviousPdf(CPSetPdfService(&TheQtPdfService())),
          mPanels(new FakePanels),
          printSystem(std::unique_ptr<QtPrintPanels>(mPanels)),
          mPreviousPrint(CPSetPrintSystem(&printSystem)),
          mDialogsScope(dialogs)
    {
        panels.output = TempPath("printed.pdf");
    }
    // The services are put back in reverse order. This body runs before the members are destroyed,
    // so no global still points to printSystem or hosts when they go.
    ~QtPrintTest() override
    {
        CPSetPrintSystem(mPreviousPrint);
        CPSetPdfService(mPreviousPdf);
        InstallPreferencesDomain(std::move(mPreviousPreferences));
        CPSetHostFactory(mPreviousFactory);
        DeleteReleasedWidgets();
    }

    // Reads the bytes with Qt's own PDF reader, apart from the service under test, and answers -1
    // if they don't load. The file is closed first so that everything written is on disk when the
    // document opens it.
    static int PageCountOf(const QByteArray& bytes, QSizeF* firstPageSize = nullptr)
    {
        QFile file(QString::fromStdString(TempPath("read.pdf")));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();
        QPdfDocument document;
        if (document.load(file.fileName()) != QPdfDocument::Error::None)
            return -1;
        if (firstPageSize)
            *firstPageSize = document.pagePointSize(0);
        return document.pageCount();
    }
    // A file that can't be opened gives an empty array, which then fails the comparison in the
    // test.
    static QByteArray ReadFile(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    // The comma expression makes the application exist before any later member is built; the value
    // true itself has no use.
    bool mApplication = (EnsureQtApplication(), true);

protected:
    QtHostFactory hosts;

private:
    CPHostFactory* mPreviousFactory;
    std::unique_ptr<PreferencesDomain> mPreviousPreferences;
    CPPdfService* mPreviousPdf;
    FakePanels* mPanels;  // owned by the print system

protected:
    // A short name for the panels the print system owns, valid as long as printSystem is. It must
    // be declared after mPanels, which it dereferences.
    FakePanels& panels = *mPanels;
    QtPrintSystem printSystem;

private:
    CPPrintSystem* mPreviousPrint;

protected:
    CPRecordingDialogs dialogs;
    CPPlateformWindowOwnerSupervisor supervisor;

private:
    CPRecordingDialogs::Scope mDialogsScope;
};

TEST_F(QtPrintTest, APdfInMemoryOpensAsADocumentOfItsPages)
{
    // The old contents act as a marker: they must survive an output that is destroyed without
    // being closed.
    std::vector<unsigned char> data{'o', 'l', 'd'};
    {
        // The box gives a width of 300 and a height of 200. The Rect says the same in the order
        // top, left, bottom, right.
        std::unique_ptr<CPPdfOutput> abandoned =
            TheQtPdfService().CreatePdfData(&data, CPPdfBox{0, 0, 300, 200}, Rect{0, 0, 200, 300});
        ASSERT_TRUE(abandoned);
        abandoned->BeginPage();
    }
    EXPECT_EQ(data, (std::vector<unsigned char>{'o', 'l', 'd'})) << "only a closed output hands its bytes over";

    std::unique_ptr<CPPdfOutput> output =
        TheQtPdfService().CreatePdfData(&data, CPPdfBox{0, 0, 300, 200}, Rect{0, 0, 200, 300});
    for (int page = 0; page < 3; ++page) {
        output->BeginPage();
        output->GetGraphicEnv().FrameRect(Rect{10, 10, 190, 290});
        output->EndPage();
    }
    // The bytes are in data only after this call, and they replace the marker.
    ASSERT_TRUE(output->Close());

    CPPdfDocumentRef document = CPOpenPdfDocument(data);
    ASSERT_TRUE(document);
    EXPECT_EQ(CPGetPdfDocumentPageCount(document), 3);
    CPPdfBox box;
    // Pages count from 1 here, so 3 is the last and 4 is refused.
    ASSERT_TRUE(TheQtPdfService().GetDocumentPageBox(document.get(), 3, &box));
    EXPECT_NEAR(box.width, 300, 0.5);
    EXPECT_NEAR(box.height, 200, 0.5);
    EXPECT_FALSE(TheQtPdfService().GetDocumentPageBox(document.get(), 4, &box));

    // Bytes that aren't a PDF, and no bytes at all, both give a null document.
    EXPECT_FALSE(CPOpenPdfDocument(std::vector<unsigned char>{'n', 'o', 't', ' ', 'a', ' ', 'P', 'D', 'F'}));
    EXPECT_FALSE(CPOpenPdfDocument({}));
}

TEST_F(QtPrintTest, ThePreviewRecordsEveryPageOnThePaperAndSavesThoseBytes)
{
    NumberedPages pages(4);
    CPPrintFormat format;
    ASSERT_TRUE(format.FormatAvailable());
    QtTestPreview preview(supervisor, pages, format);
    preview.IPrintPreview(nullptr, nullptr, true);

    ASSERT_EQ(preview.GetNbOfPages(), 4);
    const std::vector<unsigned char>& data = preview.GetPdfData();
    // QByteArray copies the bytes, so the comparison with the saved file does not depend on what
    // the preview does later.
    const QByteArray bytes(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
    QSizeF size;
    EXPECT_EQ(PageCountOf(bytes, &size), 4);
    const Rect paper = format.GetPaperRect();
    // The page is as large as the whole paper, margins included, not just the drawing area.
    EXPECT_NEAR(size.width(), paper.right, 1);
    EXPECT_NEAR(size.height(), paper.bottom, 1);

    CPRecordingFilePanels filePanels;
    CPRecordingFilePanels::Scope scope(filePanels);
    const std::string target = TempPath("saved.pdf");
    // The answer is queued before the command, because the recording panel replies from this list
    // instead of asking anyone.
    filePanels.answers.push_back(CPFileSpec(target));
    preview.DoCommand(kCPPreviewSaveAsCommand);
    EXPECT_EQ(ReadFile(target), bytes);
    EXPECT_TRUE(dialogs.shown.empty());

    // A source that fails on page 2 is reported; the recording stays.
    CPPDFDocument* shown = preview.GetPdfDocument();
    // The document pointer was noted above. After the failure it must be the same one, still with
    // 4 pages, so a new recording may replace the old one only once it is complete.
    pages.throwOnPage = 2;
    pages.throwCode = -39;
    preview.MakePreview();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message.find("-39"), std::string::npos);
    EXPECT_EQ(preview.GetPdfDocument(), shown);
    EXPECT_EQ(preview.GetNbOfPages(), 4);
}

TEST_F(QtPrintTest, PrintingPrintsThePagesChosenInThePrintPanel)
{
    NumberedPages pages(5);
    PrintableOwner owner(supervisor, pages);
    panels.from = 2;
    panels.to = 3;
    EXPECT_TRUE(owner.DoCommand(kCPPrintCommand));

    // The panel is offered the last page found by Paginate: 1 across by 5 down makes 5.
    EXPECT_EQ(panels.offeredLastPage, 5);
    EXPECT_TRUE(panels.printWasModal);
    EXPECT_FALSE(InModalRun());
    // Pages outside the range are not even asked to draw.
    EXPECT_EQ(pages.drawn, (std::vector<short>{2, 3}));
    EXPECT_TRUE(dialogs.shown.empty());
    QPdfDocument printed;
    ASSERT_EQ(printed.load(QString::fromStdString(panels.output)), QPdfDocument::Error::None);
    ASSERT_EQ(printed.pageCount(), 2);
    // The file counts its pages from 0 and holds only the chosen ones, so its page 0 is the
    // document's page 2.
    EXPECT_TRUE(printed.getAllText(0).text().contains(QStringLiteral("Page 2")))
        << printed.getAllText(0).text().toStdString();
    EXPECT_TRUE(printed.getAllText(1).text().contains(QStringLiteral("Page 3")));
}

TEST_F(QtPrintTest, ACancelledPageEndsTheJobQuietly)
{
    NumberedPages pages(5);
    pages.throwOnPage = 2;
    pages.throwCode = kCPPrintCancelled;
    PrintableOwner owner(supervisor, pages);
    EXPECT_TRUE(owner.DoCommand(kCPPrintCommand));
    // No range is set, so all five pages are due. Page 1 is drawn, page 2 throws, and pages 3 to 5
    // are never reached.
    EXPECT_EQ(pages.drawn, (std::vector<short>{1}));
    // This code ends the job without a message, whereas the preview test expects -39 to be shown.
    EXPECT_TRUE(dialogs.shown.empty());

    // A cancelled print panel prints nothing.
    panels.confirm = false;
    // The first job left page 1 in the list, which would hide whether the second one drew
    // anything.
    pages.drawn.clear();
    owner.DoCommand(kCPPrintCommand);
    EXPECT_TRUE(pages.drawn.empty());
}

TEST_F(QtPrintTest, ThePageSetupChosenSurvivesItsStoredForm)
{
    NumberedPages pages(1);
    PrintableOwner owner(supervisor, pages);
    // The upright default is checked first, so that the change below can only come from the panel.
    EXPECT_FALSE(owner.Paysage());
    EXPECT_TRUE(owner.DoCommand(kCPPageSetupCommand));
    EXPECT_TRUE(panels.setupWasModal);
    EXPECT_FALSE(InModalRun());
    EXPECT_TRUE(owner.Paysage());
    const Rect paper = owner.GetPaperRect();
    EXPECT_NEAR(paper.right, 842, 1);  // A4 across
    EXPECT_NEAR(paper.bottom, 595, 1);
    const Rect drawing = owner.GetDrawingRect();
    // Compared with the paper actually reported, this can be exact, while the A4 size itself is
    // rounded to whole points.
    EXPECT_EQ(drawing.right, paper.right - 40);  // the margins chosen
    EXPECT_EQ(drawing.bottom, paper.bottom - 60);

    Handle stored = owner.GetFormatHandle();
    ASSERT_NE(stored, nullptr);
    Handle copy = CPNewHandle(stored);

    // The second owner starts from its own upright default and receives nothing but the stored
    // handle, so whatever matches afterwards has come through it.
    PrintableOwner other(supervisor, pages);
    EXPECT_FALSE(other.Paysage());
    EXPECT_TRUE(other.SetFormatHandle(copy));
    EXPECT_TRUE(other.Paysage());
    EXPECT_EQ(other.GetPaperRect().right, paper.right);
    EXPECT_EQ(other.GetPaperRect().bottom, paper.bottom);
    EXPECT_EQ(other.GetDrawingRect().right, drawing.right);
}

TEST_F(QtPrintTest, ThePreviewWindowShowsWhitePagesOnTheDarkBackground)
{
    // Without a print system the paper is 600 x 400 and the drawing area
    // (20, 20, 380, 580): each cell is 620 x 420, the first page's frame at
    // (10, 10), the page drawn into (30, 30, 390, 590).
    CPSetPrintSystem(nullptr);
    NumberedPages pages(2);
    // The format is made after the print system has been taken away, so it gets the fallback
    // paper. The fixture's destructor puts the earlier system back.
    CPPrintFormat format;
    QtTestPreview preview(supervisor, pages, format);
    preview.IPrintPreview(nullptr, nullptr, true);
    ASSERT_EQ(preview.GetNbOfPages(), 2);

    QWidget* view = WidgetOf(*preview.view);
    ASSERT_GE(view->width(), 620);
    // 440 high takes in the first cell of 420 and the start of the second row.
    const QImage image = view->grab(QRect(0, 0, 620, 440)).toImage();
    image.save(QString::fromStdString(TestOutputPath("preview.png")));

    const QColor background = image.pixelColor(5, 5);
    EXPECT_NEAR(background.red(), 0x87, 2);
    EXPECT_NEAR(background.green(), 0x87, 2);
    EXPECT_EQ(image.pixelColor(5, 430), background) << "between the rows of pages";
    // The paper covers 10 to 610 across and 10 to 410 down, and the drawing area 30 to 590 and 30
    // to 390. Both (15, 15) and (600, 400) therefore lie in the margin, at opposite corners.
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::white)) << "paper outside the drawing area";
    EXPECT_EQ(image.pixelColor(600, 400), QColor(Qt::white));
    int frame = 255;
    // The darkest of four rows is taken, since the line may fall a pixel to either side of y = 10.
    for (int y = 9; y <= 12; ++y)
        frame = std::min(frame, image.pixelColor(300, y).lightness());
    EXPECT_LT(frame, 100) << "the page's frame";

    // The first page's text lies in the drawing area's upper left.
    int dark = 0;
    // The text starts at 30 + 20 = 50 across and 30 + 80 = 110 down, inside this window. The
    // page's own rectangle, drawn at 30, stays outside it and isn't counted.
    for (int y = 40; y < 140; ++y)
        for (int x = 40; x < 300; ++x)
            dark += image.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(dark, 200);
    int elsewhere = 0;
    // This part lies inside the drawing area, clear of its edges and of the text, so a single dark
    // pixel would mean that something was drawn in the wrong place or at the wrong size.
    for (int y = 180; y < 360; ++y)
        for (int x = 300; x < 540; ++x)
            elsewhere += image.pixelColor(x, y).lightness() < 100;
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace
