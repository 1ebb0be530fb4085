#include "platform/qt/bridge/QtImages.h"

#include "platform/qt/bridge/QtImagePixels.h"

#include <QFile>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPixmap>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <utility>
#include <mutex>
#include <vector>

static_assert(kQtImagePixelsRGB32 == QImage::Format_RGB32 && kQtImagePixelsARGB32 == QImage::Format_ARGB32 &&
              kQtImagePixelsPremultiplied == QImage::Format_ARGB32_Premultiplied);

// Q_INIT_RESOURCE names a function of the global namespace.
static void RegisterImages()
{
    Q_INIT_RESOURCE(orv_images);
}

void QtInitImages()
{
    static std::once_flag once;
    std::call_once(once, RegisterImages);
}

namespace {

QHash<QString, QImage>& ReplacedImages()
{
    static QHash<QString, QImage> images;
    return images;
}

std::atomic<unsigned long> gImageReads{0};
std::atomic<unsigned long> gImageDecodes{0};

// What the draw calls paint, by name and height; painting may happen on a
// printing thread too.
struct PaintedImages {
    std::mutex mutex;
    QHash<QString, QImage> images;
};

PaintedImages& ThePaintedImages()
{
    static PaintedImages painted;
    return painted;
}

}  // namespace

namespace {

constexpr QLatin1String kImagesBase(":/images/");

// The resources an image of a name may be read from, in order.
QStringList ImageResources(const QString& name)
{
    const QString base = kImagesBase;
    QStringList candidates{base + name};
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    if (dot < 0 || name.mid(dot).compare(QLatin1String(".tiff"), Qt::CaseInsensitive) == 0 ||
        name.mid(dot).compare(QLatin1String(".tif"), Qt::CaseInsensitive) == 0)
        candidates << base + stem + QStringLiteral(".png");
    return candidates;
}

// The pixels the build decoded under an entry's name; a null image when it
// decoded none.
QImage ShippedPixels(QStringView entry)
{
    for (std::size_t n = 0; n < kQtImagePixelsCount; ++n)
        if (entry == QLatin1String(kQtImagePixels[n].name))
            return QtImageFromDecodedPixels(QByteArrayView(reinterpret_cast<const char*>(kQtImagePixels[n].bytes),
                                                           static_cast<qsizetype>(kQtImagePixels[n].size)));
    return QImage();
}

// The pixels the build decoded from the PNG of a resource; a null image
// when it decoded none (the PNG is read instead).
QImage DecodedPixels(const QString& path)
{
    if (!path.startsWith(kImagesBase))
        return QImage();
    return ShippedPixels(QStringView(path).mid(kImagesBase.size()));
}

// The pixels the build scaled an application image's icon to for a size,
// as the icon's drawing at that size scales them; null when it shipped none
// or a test put another image in its place.
QImage ShippedIconPixels(const QString& name, int size)
{
    if (ReplacedImages().contains(name))
        return QImage();
    for (const QString& path : ImageResources(name))
        if (path.startsWith(kImagesBase))
            if (QImage pixels =
                    ShippedPixels(path.mid(kImagesBase.size()) + QLatin1Char('@') + QString::number(size));
                !pixels.isNull())
                return pixels;
    return QImage();
}

// An icon that reads its image when it is first drawn or measured, then
// answers as an icon made of that image would. Drawn at a size the build
// scaled its picture to (a toolbar's), it draws those pixels, which are
// what scaling the picture there would give, instead of scaling it.
class ApplicationIconEngine : public QIconEngine {
public:
    explicit ApplicationIconEngine(QString name) : mName(std::move(name)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (const QIcon scaled = ScaledIcon(size); !scaled.isNull())
            return scaled.pixmap(size, mode, state);
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QIconEngine* clone() const override
    {
        auto* copy = new ApplicationIconEngine(mName);
        copy->mIcon = mIcon;
        copy->mPixmapFormat = mPixmapFormat;
        copy->mRead = mRead;
        copy->mScaled = mScaled;
        return copy;
    }
    QString key() const override { return QStringLiteral("ApplicationIconEngine"); }

private:
    const QIcon& Icon()
    {
        if (!mRead) {
            mRead = true;
            const QImage image = QtApplicationImage(mName);
            if (!image.isNull()) {
                const QPixmap pixmap = QPixmap::fromImage(image);
                mPixmapFormat = pixmap.toImage().format();
                mIcon = QIcon(pixmap);
            }
        }
        return mIcon;
    }

    // The icon of the pixels shipped scaled to a square size; null when
    // none were, or when this screen's pixmaps take another form than the
    // one they were scaled in.
    QIcon ScaledIcon(const QSize& size)
    {
        if (size.width() != size.height())
            return QIcon();
        for (const auto& [side, icon] : mScaled)
            if (side == size.width())
                return icon;
        QIcon icon;
        const QImage pixels = ShippedIconPixels(mName, size.width());
        if (!pixels.isNull() && !Icon().isNull() && pixels.format() == mPixmapFormat)
            icon = QIcon(QPixmap::fromImage(pixels));
        mScaled.emplace_back(size.width(), icon);
        return icon;
    }

    QString mName;
    QIcon mIcon;
    QImage::Format mPixmapFormat = QImage::Format_Invalid;
    bool mRead = false;
    std::vector<std::pair<int, QIcon>> mScaled;
};

}  // namespace

QImage QtApplicationImage(const QString& name)
{
    QtInitImages();
    if (name.isEmpty())
        return QImage();
    const auto replaced = ReplacedImages().constFind(name);
    if (replaced != ReplacedImages().constEnd())
        return *replaced;
    for (const QString& path : ImageResources(name))
        if (QFile::exists(path)) {
            gImageReads.fetch_add(1, std::memory_order_relaxed);
            if (QImage decoded = DecodedPixels(path); !decoded.isNull())
                return decoded;
            gImageDecodes.fetch_add(1, std::memory_order_relaxed);
            QImage image(path);
            // A picture stored with a palette (a third of the bytes to
            // inflate) is handed out as the true-colour image a PNG of the
            // same pixels decodes to, so that its drawing converts nothing.
            if (image.format() == QImage::Format_Indexed8)
                image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            if (!image.isNull())
                return image;
        }
    return QImage();
}

QIcon QtApplicationIcon(const QString& name)
{
    QtInitImages();
    if (name.isEmpty())
        return QIcon();
    bool found = ReplacedImages().contains(name);
    for (const QString& path : ImageResources(name))
        found = found || QFile::exists(path);
    return found ? QIcon(new ApplicationIconEngine(name)) : QIcon();
}

void QtReplaceApplicationImageForTesting(const QString& name, const QImage& image)
{
    {
        PaintedImages& painted = ThePaintedImages();
        const std::lock_guard<std::mutex> lock(painted.mutex);
        painted.images.clear();
    }
    if (image.isNull())
        ReplacedImages().remove(name);
    else
        ReplacedImages().insert(name, image);
}

QImage QtPaintedImage(const QString& name, int height)
{
    if (name.isEmpty())
        return QImage();
    const QString key = height > 0 ? name + QLatin1Char('\n') + QString::number(height) : name;
    PaintedImages& painted = ThePaintedImages();
    {
        const std::lock_guard<std::mutex> lock(painted.mutex);
        const auto held = painted.images.constFind(key);
        if (held != painted.images.constEnd())
            return *held;
    }
    // Decoded outside the lock; of two first uses at once, the first kept
    // is the one held. A name with no image is held too, as a null image.
    QImage image = QtApplicationImage(name);
    if (height > 0 && image.height() > height)
        image = image.scaledToHeight(height, Qt::SmoothTransformation);
    const std::lock_guard<std::mutex> lock(painted.mutex);
    const auto held = painted.images.constFind(key);
    if (held != painted.images.constEnd())
        return *held;
    painted.images.insert(key, image);
    return image;
}

QImage QtImageFromDecodedPixels(QByteArrayView stored)
{
    QtImagePixelsHeader header{};
    if (stored.size() < qsizetype(sizeof header))
        return QImage();
    std::memcpy(&header, stored.data(), sizeof header);
    const qsizetype pixels = stored.size() - qsizetype(sizeof header);
    if (std::memcmp(header.magic, kQtImagePixelsMagic, sizeof header.magic) != 0 ||
        (header.format != kQtImagePixelsRGB32 && header.format != kQtImagePixelsARGB32 &&
         header.format != kQtImagePixelsPremultiplied) ||
        header.width == 0 ||
        header.height == 0 || header.width > 32767 || header.height > 32767 || header.bytesPerLine != header.width * 4 ||
        pixels != qsizetype(header.bytesPerLine) * qsizetype(header.height))
        return QImage();
    const auto* rows = reinterpret_cast<const uchar*>(stored.data()) + sizeof header;
    if (reinterpret_cast<std::uintptr_t>(rows) % alignof(std::uint32_t) != 0)
        return QImage();
    // Read-only over the bytes: a change to it detaches a copy of its own.
    QImage image(rows, int(header.width), int(header.height), qsizetype(header.bytesPerLine),
                 QImage::Format(header.format));
    // Without a stated resolution, the screen's, as a PNG without one gets.
    if (header.dotsPerMeter > 0) {
        image.setDotsPerMeterX(header.dotsPerMeter);
        image.setDotsPerMeterY(header.dotsPerMeter);
    }
    return image;
}

unsigned long QtApplicationImageReads()
{
    return gImageReads.load(std::memory_order_relaxed);
}

unsigned long QtApplicationImageDecodes()
{
    return gImageDecodes.load(std::memory_order_relaxed);
}
