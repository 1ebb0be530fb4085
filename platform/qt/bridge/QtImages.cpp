#include "platform/qt/bridge/QtImages.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <mutex>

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

}  // namespace

QImage QtApplicationImage(const QString& name)
{
    QtInitImages();
    if (name.isEmpty())
        return QImage();
    const auto replaced = ReplacedImages().constFind(name);
    if (replaced != ReplacedImages().constEnd())
        return *replaced;
    const QString base = QStringLiteral(":/images/");
    QStringList candidates{base + name};
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    if (dot < 0 || name.mid(dot).compare(QLatin1String(".tiff"), Qt::CaseInsensitive) == 0 ||
        name.mid(dot).compare(QLatin1String(".tif"), Qt::CaseInsensitive) == 0)
        candidates << base + stem + QStringLiteral(".png");
    for (const QString& path : candidates)
        if (QFile::exists(path)) {
            QImage image(path);
            if (!image.isNull())
                return image;
        }
    return QImage();
}

void QtReplaceApplicationImageForTesting(const QString& name, const QImage& image)
{
    if (image.isNull())
        ReplacedImages().remove(name);
    else
        ReplacedImages().insert(name, image);
}
