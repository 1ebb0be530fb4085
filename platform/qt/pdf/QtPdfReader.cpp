#include "platform/qt/pdf/QtPdfReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>
#include <QString>

#include <memory>

namespace {

class QtPdfReader final : public CPPDFDocument {
public:
    int PageCount() const override { return mDocument.pageCount(); }
    QSizeF PagePointSize(int page) const override { return mDocument.pagePointSize(page); }
    QImage Render(int page, QSize pixels) override { return mDocument.render(page, pixels); }

    QPdfDocument mDocument;
};

}  // namespace

CPPDFDocument* ORVOpenPdfFile(const QString& path)
{
    auto document = std::make_unique<QtPdfReader>();
    if (document->mDocument.load(path) != QPdfDocument::Error::None)
        return nullptr;
    return document.release();
}

CPPDFDocument* ORVReadPdfBytes(const unsigned char* bytes, std::size_t size)
{
    if (!bytes || size == 0)
        return nullptr;
    auto document = std::make_unique<QtPdfReader>();
    // The document reads its pages from the buffer as it draws them: the
    // buffer is its child and goes with it.
    auto* buffer = new QBuffer(&document->mDocument);
    buffer->setData(reinterpret_cast<const char*>(bytes), qsizetype(size));
    if (!buffer->open(QIODevice::ReadOnly))
        return nullptr;
    // A buffer is read at once: the document is ready, or the bytes are no
    // PDF.
    document->mDocument.load(buffer);
    if (document->mDocument.status() != QPdfDocument::Status::Ready ||
        document->mDocument.error() != QPdfDocument::Error::None || document->mDocument.pageCount() < 1)
        return nullptr;
    return document.release();
}
