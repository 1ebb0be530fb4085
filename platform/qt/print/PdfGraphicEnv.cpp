/*
 * Writes PDFs by painting through a QPainter on a QPdfWriter, and answers page counts and page
 * sizes of existing PDFs through CPPDFDocument. An output is opened over its device first, then
 * takes pages, and Close ends the painting and commits the result. Until that commit the target
 * file or byte vector keeps what it had, so an output destroyed early delivers nothing. The
 * service hands out only outputs that opened; otherwise it returns null.
 */
#include "platform/qt/print/PdfGraphicEnv.h"

#include "framework/persistence/CPFileUtils.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <memory>

namespace {

// The PDF goes to a device: a save file, so that the file appears whole on
// Close or not at all, or a buffer whose bytes are handed over on Close.
class QtPdfOutput : public CPPdfOutput {
public:
    QtPdfOutput(const CPPdfBox& mediaBox, Rect drawingRect) : mEnv(mPainter, drawingRect), mMediaBox(mediaBox) {}
    ~QtPdfOutput() override { EndPainting(); }

    CPGraphicEnv& GetGraphicEnv() override { return mEnv; }

    void BeginPage() override
    {
        if (!mWriter)
            return;
        if (!mPainter.isActive()) {
            // An idle painter with pages already counted means the output was ended, so a late
            // page is dropped instead of starting the document over. Beginning the painter opens
            // page one by itself; newPage is needed only from the second page on.
            if (mPages > 0 || !mPainter.begin(mWriter.get()))
                return;
        } else if (mPages > 0 && !mWriter->newPage()) {
            return;
        }
        ++mPages;
        mEnv.PlaceDrawingRect();
    }
    // A page ends when the next one begins or when Close ends the painter.
    void EndPage() override {}

    bool Close() override
    {
        // An output without pages still gets one blank page. If even that cannot start, the
        // painter stays inactive and Close fails.
        if (mPages == 0)
            BeginPage();
        if (!mPainter.isActive())
            return false;
        // Ending the painter makes the writer finish the document on the device, so it must come
        // before Commit.
        const bool ended = mPainter.end();
        return ended && Commit();
    }

protected:
    // The device belongs to the derived output, which ends the painting in
    // its own destructor, before the device goes.
    void EndPainting()
    {
        if (mPainter.isActive())
            mPainter.end();
    }
    // The writer over the opened device.
    bool OpenWriter(QIODevice* device)
    {
        if (mMediaBox.width <= 0 || mMediaBox.height <= 0)
            return false;
        mWriter = std::make_unique<QPdfWriter>(device);
        // At 72 dots per inch one painter unit is one point: a 612 by 792 box is painted in 612 by
        // 792 units.
        mWriter->setResolution(72);
        mWriter->setCreator(QStringLiteral("Orvalis"));
        // ExactMatch keeps an unusual size from being swapped for a standard one close to it.
        const QPageSize size(QSizeF(mMediaBox.width, mMediaBox.height), QPageSize::Point, QString(),
                             QPageSize::ExactMatch);
        return mWriter->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    }
    virtual bool Commit() = 0;

private:
    // Declared in order of use: the environment goes first, then the painter, then the writer it
    // paints on.
    std::unique_ptr<QPdfWriter> mWriter;
    QPainter mPainter;
    CPQuartzPDFGraphicEnv mEnv;
    CPPdfBox mMediaBox;
    int mPages = 0;
};

class QtPdfFileOutput final : public QtPdfOutput {
public:
    QtPdfFileOutput(const QString& path, const CPPdfBox& mediaBox, Rect drawingRect)
        : QtPdfOutput(mediaBox, drawingRect), mFile(path)
    {
    }
    ~QtPdfFileOutput() override
    {
        EndPainting();
        // An uncommitted save file leaves the earlier file as it was.
        mFile.cancelWriting();
    }
    // When the box is refused the file is already open; the destructor then cancels it.
    bool Open() { return mFile.open(QIODevice::WriteOnly) && OpenWriter(&mFile); }

private:
    bool Commit() override { return mFile.commit(); }

    QSaveFile mFile;
};

class QtPdfDataOutput final : public QtPdfOutput {
public:
    QtPdfDataOutput(std::vector<unsigned char>* data, const CPPdfBox& mediaBox, Rect drawingRect)
        : QtPdfOutput(mediaBox, drawingRect), mData(data), mBuffer(&mBytes)
    {
    }
    ~QtPdfDataOutput() override { EndPainting(); }
    bool Open() { return mBuffer.open(QIODevice::WriteOnly) && OpenWriter(&mBuffer); }

private:
    bool Commit() override
    {
        mBuffer.close();
        // Replaces the vector's contents, so the vector must outlive the output until Close.
        mData->assign(mBytes.constBegin(), mBytes.constEnd());
        return true;
    }

    std::vector<unsigned char>* mData;
    QByteArray mBytes;
    QBuffer mBuffer;
};

}  // namespace

std::unique_ptr<CPPdfOutput> QtPdfService::CreatePdf(const CPFileSpec& file, const CPPdfBox& mediaBox, Rect drawingRect)
{
    if (file.IsEmpty())
        return nullptr;
    auto output = std::make_unique<QtPdfFileOutput>(CPQtPathFromFileSpec(file), mediaBox, drawingRect);
    if (!output->Open())
        return nullptr;
    return output;
}

short QtPdfService::GetPageCount(const CPFileSpec& file)
{
    const std::unique_ptr<CPPDFDocument> document = CPPDFDocument::Open(file);
    // Held to the range of short: 40000 pages are reported as 32767.
    return document ? short(std::min(document->PageCount(), 32767)) : 0;
}

bool QtPdfService::GetPageBox(const CPFileSpec& file, short page, CPPdfBox* box)
{
    const std::unique_ptr<CPPDFDocument> document = CPPDFDocument::Open(file);
    // A file that did not open arrives as null and gives false.
    return GetDocumentPageBox(document.get(), page, box);
}

std::unique_ptr<CPPdfOutput> QtPdfService::CreatePdfData(std::vector<unsigned char>* data, const CPPdfBox& mediaBox,
                                                         Rect drawingRect)
{
    if (!data)
        return nullptr;
    auto output = std::make_unique<QtPdfDataOutput>(data, mediaBox, drawingRect);
    if (!output->Open())
        return nullptr;
    return output;
}

CPPDFDocument* QtPdfService::OpenDocument(const std::vector<unsigned char>& data)
{
    // Ownership passes to the caller, who gives the document back through CloseDocument.
    return CPPDFDocument::Read(data.data(), data.size()).release();
}

short QtPdfService::GetDocumentPageCount(CPPDFDocument* document)
{
    return document ? short(std::min(document->PageCount(), 32767)) : 0;
}

bool QtPdfService::GetDocumentPageBox(CPPDFDocument* document, short page, CPPdfBox* box)
{
    if (!document || page < 1 || page > document->PageCount())
        return false;
    // Pages count from 1 here and from 0 in the document: page 1 reads index 0. On false the box
    // is left untouched.
    const QSizeF size = document->PagePointSize(page - 1);
    *box = CPPdfBox{0, 0, size.width(), size.height()};
    return true;
}

void QtPdfService::CloseDocument(CPPDFDocument* document)
{
    delete document;
}

QtPdfService& TheQtPdfService()
{
    static QtPdfService service;
    return service;
}
