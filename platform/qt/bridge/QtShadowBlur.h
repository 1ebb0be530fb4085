#pragma once
// Drop shadows as a blur spreads them: the figure is painted once into an
// image of its own pixels, grown by the blur's reach, that image blurred by
// three box passes on each axis (close to a Gaussian of half the blur
// radius, whatever the radius costs the same a pixel; a wide blur on fewer
// pixels, each a third of its deviation), and the result laid where the
// figure's shadow falls. A radius too small to soften a pixel paints the
// figure as it is.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <functional>
#include <mutex>

class QPainter;

// The standard deviation, in pixels, of the blur of that radius in a space
// that toDevice maps to pixels.
double QtShadowSigma(double blur, const QTransform& toDevice);
// Whether a blur of that deviation changes what is drawn.
bool QtShadowBlurs(double sigma);

// Blurs the image's alpha by a Gaussian of about `sigma` pixels and gives
// every pixel `color` at that alpha (the image premultiplied, 32-bit),
// times the alpha of `inside` (of the same size) when given.
void QtBlurShadowImage(QImage& image, double sigma, const QColor& color, const QImage* inside = nullptr);

// One shadow, made once by whoever paints it first (a band of a recorded
// drawing or the drawing itself) and laid by each painting.
class QtBlurredShadow {
public:
    // `figure` paints the shadow's figure, already offset, in the shadow's
    // colour, in the drawing's space; `bounds` holds what it inks there.
    // `inside`, when given, paints where the shadow shows (opaque), within
    // `bounds`: the shadow is then kept there, and the figure may reach
    // beyond.
    QtBlurredShadow(std::function<void(QPainter&)> figure, const QRectF& bounds, const QTransform& toDevice,
                    double sigma, const QColor& color, qreal pixelRatio,
                    std::function<void(QPainter&)> inside = {});

    // What the blurred shadow may ink, in the drawing's space.
    QRectF Reach() const;
    void Make();
    // Lays the shadow on the painter, whose space is the drawing's as
    // toDevice was (a band of a recorded drawing only moves it), under
    // the painter's clip.
    void Paint(QPainter& painter);

private:
    std::once_flag mOnce;
    std::function<void(QPainter&)> mFigure;
    std::function<void(QPainter&)> mInside;
    QRectF mDeviceRect;  // the image's place in the painter's pixels
    QTransform mToDevice;
    double mSigma;
    QColor mColor;
    qreal mPixelRatio;
    QImage mImage;
};
