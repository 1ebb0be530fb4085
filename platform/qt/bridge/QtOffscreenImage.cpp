/*
 * Makes a transparent image and keeps a painter and a drawing environment open on it for the
 * object's life. Make returns null when the image cannot be allocated.
 */
#include "platform/qt/bridge/QtOffscreenImage.h"

#include "platform/qt/bridge/CPQuartzGraphicEnv.h"

std::unique_ptr<QtOffscreenImage> QtOffscreenImage::Make(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return nullptr;
    image.fill(Qt::transparent);
    return std::unique_ptr<QtOffscreenImage>(new QtOffscreenImage(std::move(image)));
}

QtOffscreenImage::QtOffscreenImage(QImage image) : mImage(std::move(image))
{
    mPainter.begin(&mImage);
    mEnvironment = std::make_unique<CPQuartzGraphicEnv>(mPainter, CPLongRect{0, 0, mImage.height(), mImage.width()});
    mEnvironment->PlaceDrawingRect();
}

QtOffscreenImage::~QtOffscreenImage()
{
    // Built on the painter, so it goes before the painter ends.
    mEnvironment.reset();
    mPainter.end();
}

CPGraphicEnv& QtOffscreenImage::Environment()
{
    return *mEnvironment;
}
