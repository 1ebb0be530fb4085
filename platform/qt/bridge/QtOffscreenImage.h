#pragma once
// The off-screen image of the Qt drawing platform: a QImage in premultiplied
// 32-bit ARGB (the format Qt paints fastest) with a QPainter environment
// over it.

#include "framework/drawing/CPOffscreenImage.h"

#include <QImage>
#include <QPainter>

#include <memory>

class CPQuartzGraphicEnv;

class QtOffscreenImage final : public CPOffscreenImage {
public:
    // Null when the image's memory cannot be had.
    static std::unique_ptr<QtOffscreenImage> Make(int width, int height);
    ~QtOffscreenImage() override;

    int Width() const override { return mImage.width(); }
    int Height() const override { return mImage.height(); }
    CPGraphicEnv& Environment() override;
    const unsigned char* Pixels() override { return mImage.constBits(); }
    long BytesPerRow() const override { return long(mImage.bytesPerLine()); }
    const QImage& Image() const { return mImage; }

private:
    explicit QtOffscreenImage(QImage image);

    QImage mImage;
    QPainter mPainter;
    std::unique_ptr<CPQuartzGraphicEnv> mEnvironment;
};
