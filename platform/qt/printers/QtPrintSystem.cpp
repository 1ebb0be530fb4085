/*
 * A session wraps one QPrinter and one QPainter and moves page formats and print settings between
 * the caller and the printer. Formats go onto the printer through ApplyFormat and are read back
 * through ReadFormat, so the caller ends up with what the printer accepted and not what was asked.
 * Printing runs BeginDocument, then BeginPage and EndPage for each page, then EndDocument, and an
 * active painter marks an open document. The print system owns the panels and the chosen printer's
 * name, and hands both to each session it creates.
 */
#include "platform/qt/printers/QtPrintSystem.h"

#include "platform/qt/printers/QtPrintModule.h"

#include "framework/drawing/CPGraphicEnv.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "system/RunLoop.h"

#include <QApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace {

bool IsLandscape(short orientation)
{
    return orientation == kCPLandscape || orientation == kCPReverseLandscape;
}

// The format's paper as Qt knows it: a standard size when the name or the
// size is one, else a custom size of exactly those points.
QPageSize PageSizeOf(const CPPageFormat& format)
{
    // Both the key and the size must agree, within one point each way. A format named A4 but
    // measuring 500 by 700 falls through to the custom size below.
    const QSizeF points(format.paperWidth, format.paperHeight);
    for (int id = 0; id < int(QPageSize::LastPageSize); ++id) {
        const QPageSize standard(static_cast<QPageSize::PageSizeId>(id));
        if (standard.key() == QString::fromStdString(format.paperName)) {
            const QSizeF size = standard.size(QPageSize::Point);
            if (std::abs(size.width() - points.width()) < 1 && std::abs(size.height() - points.height()) < 1)
                return standard;
        }
    }
    return QPageSize(points, QPageSize::Point, QString::fromStdString(format.paperName), QPageSize::FuzzyMatch);
}

// What the printer holds, into the format; a reversed orientation stays
// reversed while the printer keeps its landscape or portrait sense.
void ReadFormat(const QPrinter& printer, CPPageFormat& format)
{
    const QPageLayout layout = printer.pageLayout();
    const QSizeF paper = layout.pageSize().size(QPageSize::Point);
    // The paper is stored upright whatever the orientation: a sheet reported as 842 by 595 is kept
    // as 595 wide and 842 high. BeginPage swaps the two again for landscape.
    format.paperWidth = std::min(paper.width(), paper.height());
    format.paperHeight = std::max(paper.width(), paper.height());
    format.paperName = layout.pageSize().key().toStdString().substr(0, 31);
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    // Qt has just two orientations, so the format's own value is replaced only when the sense
    // differs. A reverse landscape format read from a landscape printer keeps its value.
    if (landscape != IsLandscape(format.orientation))
        format.orientation = landscape ? kCPLandscape : kCPPortrait;
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    format.marginTop = margins.top();
    format.marginLeft = margins.left();
    format.marginBottom = margins.bottom();
    format.marginRight = margins.right();
}

// The format onto the printer: the page with its margins when the printer
// takes them, else the page alone with the printer's own margins.
bool ApplyFormat(QPrinter& printer, const CPPageFormat& format)
{
    if (!(format.paperWidth > 0 && format.paperHeight > 0))
        return false;
    const QPageSize size = PageSizeOf(format);
    const QPageLayout::Orientation orientation =
        IsLandscape(format.orientation) ? QPageLayout::Landscape : QPageLayout::Portrait;
    // QMarginsF takes left, top, right, bottom, which is not the order of the format's fields in
    // ReadFormat.
    const QMarginsF margins(format.marginLeft, format.marginTop, format.marginRight, format.marginBottom);
    if (printer.setPageLayout(QPageLayout(size, orientation, margins, QPageLayout::Point)))
        return true;
    // After this fallback the printer's margins differ from the format's, so callers that need the
    // true margins must call ReadFormat next.
    return printer.setPageSize(size) && printer.setPageOrientation(orientation);
}

// One print job's state. It refers to the print system's panels without owning them, so a session
// must not outlive the system that created it.
class QtPrintSession final : public CPPrintSystemSession {
public:
    QtPrintSession(QtPrintPanels& panels, const std::string& printerName)
        : mPanels(panels), mPrinter(QPrinter::HighResolution)
    {
        if (!printerName.empty())
            mPrinter.setPrinterName(QString::fromStdString(printerName));
        // With full page off, the painter's origin is the corner of the printable area, not of the
        // paper. BeginPage counts on this when it adds no top or left offset.
        mPrinter.setFullPage(false);
        // This comes last so that the panels can override the name and the page mode set above.
        mPanels.PreparePrinter(mPrinter);
    }
    ~QtPrintSession() override
    {
        // Reached with an active painter when the document was begun but not ended. The job is
        // dropped, and the painter ends while its printer still exists.
        if (mPainter.isActive()) {
            mPrinter.abort();
            mPainter.end();
        }
    }

    void GetDefaultPageFormat(CPPageFormat& format) override
    {
        // The reset matters because ReadFormat looks at the orientation already in the format; a
        // reversed one left by the caller would otherwise survive.
        format = CPPageFormat{};
        ReadFormat(mPrinter, format);
    }
    void GetDefaultPrintSettings(CPPrintSettings& settings) override
    {
        settings = CPPrintSettings{};
        settings.copies = static_cast<unsigned short>(std::clamp(mPrinter.copyCount(), 1, 9999));
    }
    bool ValidatePageFormat(CPPageFormat& format) override
    {
        if (!ApplyFormat(mPrinter, format))
            return false;
        // Reading back gives the caller the margins and paper the printer settled on. On failure
        // the format is left as it came.
        ReadFormat(mPrinter, format);
        return true;
    }
    bool ValidatePrintSettings(CPPrintSettings& settings) override
    {
        // Zero copies become 1 and 12000 become 9999.
        settings.copies = std::clamp<unsigned short>(settings.copies, 1, 9999);
        return true;
    }

    bool PageSetupPanel(CPPageFormat& format) override
    {
        ApplyFormat(mPrinter, format);
        {
            // Timer ticks wait while the panel is up, as for any dialog.
            const ModalRun modal;
            if (!mPanels.RunPageSetup(mPrinter))
                return false;
        }
        ReadFormat(mPrinter, format);
        return true;
    }

    bool PrintPanel(CPPageFormat& format, CPPrintSettings& settings) override
    {
        ApplyFormat(mPrinter, format);
        mPrinter.setCopyCount(std::max<int>(settings.copies, 1));
        mPrinter.setPrintRange(QPrinter::AllPages);
        // Clears the range of an earlier panel, so that each panel starts from all pages.
        mPrinter.setFromTo(0, 0);
        // A last page of zero or less means unknown and is passed on as 0; 100000 is cut to 32767.
        const int lastPage = settings.lastPage > 0 ? int(std::min<long>(settings.lastPage, 32767)) : 0;
        {
            const ModalRun modal;
            if (!mPanels.RunPrint(mPrinter, lastPage))
                return false;
        }
        ReadFormat(mPrinter, format);
        // The result for all pages is 1 to -1, where -1 stands for no upper limit. If the user
        // picks pages 3 to 5, the lines below replace this with 3 and 5.
        settings.firstPage = 1;
        settings.lastPage = -1;
        if (mPrinter.printRange() == QPrinter::PageRange && mPrinter.fromPage() > 0) {
            settings.firstPage = mPrinter.fromPage();
            settings.lastPage = mPrinter.toPage() > 0 ? mPrinter.toPage() : -1;
        }
        settings.copies = static_cast<unsigned short>(std::clamp(mPrinter.copyCount(), 1, 9999));
        return true;
    }

    short BeginDocument(const CPPageFormat& format, const CPPrintSettings& settings) override
    {
        // A second document cannot begin while one is open, since both would share the painter.
        if (mPainter.isActive() || !ApplyFormat(mPrinter, format))
            return kQtPrintFailed;
        mPrinter.setCopyCount(std::max<int>(settings.copies, 1));
        mFormat = format;
        // The printer may have replaced the margins, and BeginPage measures its frame from this
        // copy, so it must hold what the printer really uses.
        ReadFormat(mPrinter, mFormat);
        if (!mPainter.begin(&mPrinter))
            return kQtPrintFailed;
        mPagesBegun = 0;
        return 0;
    }

    short EndDocument(bool aborted) override
    {
        // Aborting when nothing is open counts as done, while a normal end without an open
        // document is an error.
        if (!mPainter.isActive())
            return aborted ? 0 : kQtPrintFailed;
        if (aborted)
            mPrinter.abort();
        const bool ended = mPainter.end();
        return aborted || ended ? 0 : kQtPrintFailed;
    }

    short BeginPage(std::unique_ptr<CPGraphicEnv>& env) override
    {
        if (!mPainter.isActive())
            return kQtPrintFailed;
        if (mPrinter.printerState() == QPrinter::Aborted)
            return kCPPrintCancelled;
        // Starting the painter already opened the first page, so newPage is called from the second
        // page on. Calling it for the first would leave a blank sheet in front.
        if (mPagesBegun > 0 && !mPrinter.newPage())
            return kQtPrintFailed;
        ++mPagesBegun;
        // Points, from the printable area's top-left corner.
        mPainter.resetTransform();
        // At 600 dots per inch the scale is 8.33. Without the reset above, the second page would
        // be scaled by that factor twice.
        const double scale = mPrinter.resolution() / 72.0;
        mPainter.scale(scale, scale);
        const double left = mFormat.marginLeft;
        const bool landscape = IsLandscape(mFormat.orientation);
        // An upright sheet of 595 by 842 points with margins of 18 gives a width of 559 and a
        // height of 806, so the frame is top 0, left 18, bottom 806, right 577. In landscape the
        // width comes from the paper's height.
        const double width = (landscape ? mFormat.paperHeight : mFormat.paperWidth) - left - mFormat.marginRight;
        const double height =
            (landscape ? mFormat.paperWidth : mFormat.paperHeight) - mFormat.marginTop - mFormat.marginBottom;
        const Rect frame{0, static_cast<short>(std::trunc(left)), static_cast<short>(std::trunc(height)),
                         static_cast<short>(std::trunc(left + width))};
        env = std::make_unique<CPQuartzGraphicEnv>(mPainter, frame);
        return 0;
    }

    short EndPage() override
    {
        // The page is not turned here but by the next BeginPage, so the last page is not followed
        // by an empty one.
        if (mPrinter.printerState() == QPrinter::Error)
            return kQtPrintFailed;
        return 0;
    }

private:
    QtPrintPanels& mPanels;
    QPrinter mPrinter;
    QPainter mPainter;
    CPPageFormat mFormat;
    int mPagesBegun = 0;
};

}  // namespace

void QtPrintPanels::PreparePrinter(QPrinter&) {}

bool QtPrintPanels::RunPageSetup(QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrintPanels::RunPrint(QPrinter& printer, int lastPage)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (lastPage > 0)
        dialog.setMinMax(1, lastPage);
    return dialog.exec() == QDialog::Accepted;
}

QtPrintSystem::QtPrintSystem() : QtPrintSystem(std::make_unique<QtPrintPanels>()) {}

QtPrintSystem::QtPrintSystem(std::unique_ptr<QtPrintPanels> panels) : mPanels(std::move(panels)) {}

QtPrintSystem::~QtPrintSystem() = default;

std::unique_ptr<CPPrintSystemSession> QtPrintSystem::CreateSession()
{
    // The name is passed at creation, so choosing another printer later affects new sessions and
    // not those already open.
    return std::make_unique<QtPrintSession>(*mPanels, mPrinterName);
}

bool QtPrintSystem::GetCurrentPrinterName(unsigned char* name)
{
    const QString current =
        mPrinterName.empty() ? QPrinterInfo::defaultPrinterName() : QString::fromStdString(mPrinterName);
    // With no printer chosen and no system default, the caller's buffer is left untouched.
    if (current.isEmpty())
        return false;
    CPQtStringToPString(current, name);
    return true;
}

bool QtPrintSystem::PrinterExists(const unsigned char* name)
{
    // The first byte is the length of the Pascal string, so an empty name is refused before Qt is
    // asked.
    return name && name[0] > 0 && !QPrinterInfo::printerInfo(CPQtStringFromPString(name)).isNull();
}

bool QtPrintSystem::SetCurrentPrinter(const unsigned char* name)
{
    // An unknown name leaves the earlier choice in place.
    if (!PrinterExists(name))
        return false;
    mPrinterName = CPQtStringFromPString(name).toStdString();
    return true;
}

// C linkage keeps the symbol's name plain, so that it matches the entry name the loader looks up.
extern "C" CPPrintSystem* ORVMakePrintSystem()
{
    return new QtPrintSystem;
}
