/*
 * Writes PDF files with a QPainter on a QPdfWriter, and reads page counts and page sizes back
 * through QPdfDocument. CreatePdf hands out an output whose file is already open; the caller runs
 * BeginPage for each page, draws through GetGraphicEnv and finishes with Close, the one place that
 * commits the file. Painter and environment belong to the output, so drawing has to fall between
 * BeginPage and Close.
 */
#include "platform/qt/PdfGraphicEnv.h"

#include "framework/persistence/CPFileUtils.h"
#include "platform/qt/CPQuartzGraphicEnv.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <memory>

namespace {

QString PathOf(const CPFileSpec& file)
{
    return QString::fromStdString(file.GetUtf8Path());
}

// The file is written through a save file, so it appears whole on Close
// or not at all.
class QtPdfOutput : public CPPdfOutput {
public:
    QtPdfOutput(const QString& path, const CPPdfBox& mediaBox, Rect drawingRect)
        : mFile(path), mEnv(mPainter, drawingRect), mMediaBox(mediaBox)
    {
    }
    ~QtPdfOutput() override
    {
        if (mPainter.isActive())
            mPainter.end();
        // An uncommitted save file leaves the earlier file as it was.
        mFile.cancelWriting();
    }

    bool Open()
    {
        if (mMediaBox.width <= 0 || mMediaBox.height <= 0 || !mFile.open(QIODevice::WriteOnly))
            return false;
        mWriter = std::make_unique<QPdfWriter>(&mFile);
        // At 72 units an inch one painter unit is one point: a media box of 612 by 792 spans 612
        // by 792 drawing units.
        mWriter->setResolution(72);
        mWriter->setCreator(QStringLiteral("Orvalis"));
        const QPageSize size(QSizeF(mMediaBox.width, mMediaBox.height), QPageSize::Point, QString(),
                             QPageSize::ExactMatch);
        return mWriter->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    }

    CPGraphicEnv& GetGraphicEnv() override { return mEnv; }

    void BeginPage() override
    {
        if (!mPainter.isActive()) {
            // A painter begun on the writer already stands on page one, so newPage is needed from
            // the second page on. After Close the count is above 0, which keeps the painter from
            // starting again.
            if (mPages > 0 || !mPainter.begin(mWriter.get()))
                return;
        } else if (mPages > 0 && !mWriter->newPage()) {
            return;
        }
        ++mPages;
        mEnv.PlaceDrawingRect();
    }
    void EndPage() override {}

    bool Close() override
    {
        if (mPages == 0)
            BeginPage();
        if (!mPainter.isActive())
            return false;
        // Ending the painter writes out the rest of the PDF, so it must come before the commit.
        const bool ended = mPainter.end();
        return ended && mFile.commit();
    }

private:
    // Members are destroyed in reverse order: the painter goes before its writer, and the writer
    // before the file it writes to.
    QSaveFile mFile;
    std::unique_ptr<QPdfWriter> mWriter;
    QPainter mPainter;
    CPQuartzPDFGraphicEnv mEnv;
    CPPdfBox mMediaBox;
    int mPages = 0;
};

}  // namespace

std::unique_ptr<CPPdfOutput> QtPdfService::CreatePdf(const CPFileSpec& file, const CPPdfBox& mediaBox, Rect drawingRect)
{
    if (file.IsEmpty())
        return nullptr;
    auto output = std::make_unique<QtPdfOutput>(PathOf(file), mediaBox, drawingRect);
    if (!output->Open())
        return nullptr;
    return output;
}

short QtPdfService::GetPageCount(const CPFileSpec& file)
{
    QPdfDocument document;
    if (file.IsEmpty() || document.load(PathOf(file)) != QPdfDocument::Error::None)
        return 0;
    return short(std::min(document.pageCount(), 32767));
}

bool QtPdfService::GetPageBox(const CPFileSpec& file, short page, CPPdfBox* box)
{
    QPdfDocument document;
    if (file.IsEmpty() || page < 1 || document.load(PathOf(file)) != QPdfDocument::Error::None ||
        page > document.pageCount())
        return false;
    // Callers count pages from 1 and Qt from 0, so page 1 reads index 0. On failure the box is
    // left untouched.
    const QSizeF size = document.pagePointSize(page - 1);
    *box = CPPdfBox{0, 0, size.width(), size.height()};
    return true;
}

QtPdfService& TheQtPdfService()
{
    static QtPdfService service;
    return service;
}
