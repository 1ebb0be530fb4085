#include "platform/qt/pdf/QtPdfReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QString>
#include <QStringList>

#include <memory>

namespace {

// Each run of text is drawn in this face and size, then stretched onto the
// box the page gives it: only its place and its characters matter.
constexpr int kTextLayerPixels = 100;

class QtPdfReader final : public CPPDFDocument {
public:
    int PageCount() const override { return mDocument.pageCount(); }
    QSizeF PagePointSize(int page) const override { return mDocument.pagePointSize(page); }
    QImage Render(int page, QSize pixels) override { return mDocument.render(page, pixels); }

    void DrawTextLayer(int page, QPainter& painter, const QRectF& target) override
    {
        const QSizeF size = mDocument.pagePointSize(page);
        if (size.isEmpty() || target.isEmpty())
            return;
        const QString text = mDocument.getAllText(page).text();
        if (text.trimmed().isEmpty())
            return;
        painter.save();
        painter.translate(target.topLeft());
        painter.scale(target.width() / size.width(), target.height() / size.height());
        // Fully transparent: the text is there for readers, not for eyes.
        painter.setPen(QColor(0, 0, 0, 0));
        QFont font;
        font.setPixelSize(kTextLayerPixels);
        painter.setFont(font);
        const QFontMetricsF metrics(font, painter.device());
        // A line whose text the page keeps in one box is drawn whole; a
        // line of separate parts (a label on the left, an amount on the
        // right) word by word, each in its own box.
        int at = 0;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const int start = at;
            at += int(line.size()) + 1;
            const QString shown = QString(line).remove(QLatin1Char('\r'));
            if (shown.trimmed().isEmpty())
                continue;
            const QPdfSelection whole = mDocument.getSelectionAtIndex(page, start, int(line.size()));
            if (whole.bounds().size() == 1) {
                DrawRun(painter, metrics, shown.trimmed(), whole.boundingRectangle());
                continue;
            }
            for (int i = 0; i < line.size();) {
                if (line[i].isSpace()) {
                    ++i;
                    continue;
                }
                int end = i;
                while (end < line.size() && !line[end].isSpace())
                    ++end;
                const QPdfSelection word = mDocument.getSelectionAtIndex(page, start + i, end - i);
                DrawRun(painter, metrics, line.mid(i, end - i), word.boundingRectangle());
                i = end;
            }
        }
        painter.restore();
    }

    QPdfDocument mDocument;

private:
    // The run stretched onto its box, its baseline on the box's bottom.
    static void DrawRun(QPainter& painter, const QFontMetricsF& metrics, const QString& run, const QRectF& box)
    {
        const double width = metrics.horizontalAdvance(run);
        const double height = metrics.ascent();
        if (run.isEmpty() || box.isEmpty() || width <= 0 || height <= 0)
            return;
        painter.save();
        painter.translate(box.left(), box.bottom());
        painter.scale(box.width() / width, box.height() / height);
        painter.drawText(QPointF(0, 0), run);
        painter.restore();
    }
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
