/*
 * Turns a painted figure into a soft-edged image of one colour and draws that image in the
 * figure's place. A shadow settles its device rectangle when constructed; the first Paint, or an
 * earlier Make, renders the figure there, keeps only its alpha, blurs that along the rows and then
 * down the columns, and colours the result. Later paints reuse the image. Make runs under a once
 * flag, so painters on several threads wait for one rendering and then only read it. Where no
 * image could be made, Paint falls back to the plain figure or draws nothing.
 */
#include "platform/qt/bridge/QtShadowBlur.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Shadows are made of at most this many pixels a side; a larger one is
// painted sharp rather than held in memory.
constexpr int kLargestShadowSide = 8192;

// One box pass over `count` values `stride` apart, zero outside them.
void boxPass(const std::uint8_t* from, std::uint8_t* to, int count, std::ptrdiff_t stride, int radius)
{
    // The window is the value itself and radius neighbours on each side. The sum is at most 255 *
    // width, so sum * scale plus the rounding half is at most 4,286,578,688 and fits in 32 bits.
    // Radius 1 over 0, 255, 0 writes 85 three times.
    const std::uint32_t width = std::uint32_t(2 * radius + 1);
    // The division by the width as a multiplication, rounded.
    const std::uint32_t scale = (1u << 24) / width;
    std::uint32_t sum = 0;
    for (int i = 0; i < std::min(radius, count - 1) + 1; ++i)
        sum += from[i * stride];
    for (int i = 0; i < count; ++i) {
        to[i * stride] = std::uint8_t(std::min<std::uint32_t>(255, (sum * scale + (1u << 23)) >> 24));
        if (i + radius + 1 < count)
            sum += from[(i + radius + 1) * stride];
        // This value is read after its own place in the output was written, so from and to must be
        // separate buffers.
        if (i - radius >= 0)
            sum -= from[(i - radius) * stride];
    }
}

// One box pass down the columns of a `width` × `height` plane, row by row
// so that it reads the plane in order; zero above and below it.
void boxPassDown(const std::uint8_t* from, std::uint8_t* to, int width, int height, int radius,
                 std::vector<std::uint32_t>& sums)
{
    const std::uint32_t scale = (1u << 24) / std::uint32_t(2 * radius + 1);
    // One running sum for each column, cleared here because the caller hands the same vector to
    // every pass.
    sums.assign(std::size_t(width), 0);
    const auto row = [&](int y) { return from + std::ptrdiff_t(y) * width; };
    for (int y = 0; y < std::min(radius, height - 1) + 1; ++y) {
        const std::uint8_t* in = row(y);
        for (int x = 0; x < width; ++x)
            sums[std::size_t(x)] += in[x];
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = to + std::ptrdiff_t(y) * width;
        for (int x = 0; x < width; ++x)
            out[x] = std::uint8_t(std::min<std::uint32_t>(255, (sums[std::size_t(x)] * scale + (1u << 23)) >> 24));
        if (y + radius + 1 < height) {
            const std::uint8_t* in = row(y + radius + 1);
            for (int x = 0; x < width; ++x)
                sums[std::size_t(x)] += in[x];
        }
        if (y - radius >= 0) {
            const std::uint8_t* in = row(y - radius);
            for (int x = 0; x < width; ++x)
                sums[std::size_t(x)] -= in[x];
        }
    }
}

}  // namespace

double QtShadowSigma(double blur, const QTransform& toDevice)
{
    if (!std::isfinite(blur) || blur <= 0.0)
        return 0.0;
    // The determinant is the scale of areas, so its root is the geometric mean of unequal scales:
    // a blur of 8 under scales 1 and 4 gives 0.5 * 8 * 2 = 8.
    const double scale = std::sqrt(std::abs(toDevice.determinant()));
    return std::isfinite(scale) ? 0.5 * blur * scale : 0.0;
}

bool QtShadowBlurs(double sigma)
{
    return std::isfinite(sigma) && sigma >= 0.25;
}

void QtBlurShadowImage(QImage& image, double sigma, const QColor& color, const QImage* inside)
{
    const int width = image.width();
    const int height = image.height();
    if (width <= 0 || height <= 0 || image.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    if (inside && (inside->size() != image.size() || inside->format() != QImage::Format_ARGB32_Premultiplied))
        inside = nullptr;
    // Three passes of a box of this width spread as a Gaussian of sigma.
    const double box = std::sqrt(4.0 * sigma * sigma + 1.0);
    // A box of width w has the variance (w * w - 1) / 12, and three of them add up to sigma
    // squared. Sigma 2 gives a box of 4.12 and radius 2, so five pixels; the minimum of 1 keeps a
    // small sigma from giving passes that change nothing.
    const int radius = std::max(1, int(std::lround((box - 1.0) / 2.0)));
    std::vector<std::uint8_t> alpha(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint8_t* out = alpha.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            out[x] = std::uint8_t(qAlpha(line[x]));
    }
    std::vector<std::uint8_t> other(alpha.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            const std::size_t row = std::size_t(y) * std::size_t(width);
            boxPass(alpha.data() + row, other.data() + row, width, 1, radius);
        }
        // The latest pass is in alpha again, where the next pass and the colouring look for it.
        std::swap(alpha, other);
    }
    std::vector<std::uint32_t> sums;
    for (int pass = 0; pass < 3; ++pass) {
        boxPassDown(alpha.data(), other.data(), width, height, radius, sums);
        std::swap(alpha, other);
    }
    const int red = color.red(), green = color.green(), blue = color.blue();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint8_t* in = alpha.data() + std::size_t(y) * std::size_t(width);
        const auto* kept = inside ? reinterpret_cast<const QRgb*>(inside->constScanLine(y)) : nullptr;
        for (int x = 0; x < width; ++x) {
            // Only the red, green and blue of the colour are used, as the figure was painted with
            // its opacity already in the alpha. Red 200 at alpha 128 is stored premultiplied as
            // 100.
            const int a = kept ? (in[x] * qAlpha(kept[x]) + 127) / 255 : in[x];
            line[x] = qRgba((red * a + 127) / 255, (green * a + 127) / 255, (blue * a + 127) / 255, a);
        }
    }
}

QtBlurredShadow::QtBlurredShadow(std::function<void(QPainter&)> figure, const QRectF& bounds,
                                 const QTransform& toDevice, double sigma, const QColor& color, qreal pixelRatio,
                                 std::function<void(QPainter&)> inside)
    : mFigure(std::move(figure)), mInside(std::move(inside)), mToDevice(toDevice), mSigma(sigma), mColor(color),
      mPixelRatio(pixelRatio > 0.0 ? pixelRatio : 1.0)
{
    // Three deviations hold all but a level of the blurred edge.
    const double reach = std::ceil(3.0 * sigma) + 1.0;
    const QRectF device = toDevice.mapRect(bounds).adjusted(-reach, -reach, reach, reach);
    // Rounded outwards, so the image starts on a whole pixel: with sigma 2 the reach is 7, and a
    // span from 10.3 to 20.6 becomes 3 to 28.
    mDeviceRect = QRectF(QPointF(std::floor(device.left()), std::floor(device.top())),
                         QPointF(std::ceil(device.right()), std::ceil(device.bottom())));
}

QRectF QtBlurredShadow::Reach() const
{
    return mToDevice.isInvertible() ? mToDevice.inverted().mapRect(mDeviceRect) : QRectF();
}

void QtBlurredShadow::Make()
{
    std::call_once(mOnce, [this] {
        // A wide blur loses nothing made from fewer pixels, each of them
        // about a third of the deviation, and laid smoothed.
        const double ratio = mPixelRatio / std::max(1.0, std::floor(mSigma * mPixelRatio / 3.0));
        // Sigma 12 at pixel ratio 1 gives a ratio of 0.25: one image pixel covers four across, and
        // the blur below runs with sigma 3.
        const double width = std::ceil(mDeviceRect.width() * ratio);
        const double height = std::ceil(mDeviceRect.height() * ratio);
        // Put as a negation so that a NaN size fails too. The once flag counts this return as
        // done, so the image stays null and later paints do not try again.
        if (!(width >= 1.0 && height >= 1.0 && width <= kLargestShadowSide && height <= kLargestShadowSide))
            return;
        mImage = QImage(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
        if (mImage.isNull())
            return;
        mImage.fill(Qt::transparent);
        mImage.setDevicePixelRatio(ratio);
        // Maps to device pixels first, then moves the rectangle's corner to the image's origin.
        // The ratio is left out because the painter applies the image's own device pixel ratio.
        const QTransform placed = mToDevice * QTransform::fromTranslate(-mDeviceRect.left(), -mDeviceRect.top());
        auto paint = [&placed](QImage& image, const std::function<void(QPainter&)>& figure) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setWorldTransform(placed);
            figure(painter);
        };
        paint(mImage, mFigure);
        QImage inside;
        if (mInside) {
            inside = QImage(mImage.size(), QImage::Format_ARGB32_Premultiplied);
            inside.fill(Qt::transparent);
            inside.setDevicePixelRatio(ratio);
            paint(inside, mInside);
        }
        QtBlurShadowImage(mImage, mSigma * ratio, mColor, mInside ? &inside : nullptr);
    });
}

void QtBlurredShadow::Paint(QPainter& painter)
{
    Make();
    // Tested before the null image, so a transform that flattens the figure draws nothing rather
    // than the sharp figure.
    if (!mToDevice.isInvertible())
        return;
    if (mImage.isNull()) {
        // Too large to blur: the figure as it is, unless it must be kept
        // inside an area, which its makers keep small enough.
        if (!mInside)
            mFigure(painter);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The image is placed in device pixels, so mToDevice is undone first. If the painter still has
    // that transform the product is the identity; a band's shift remains a plain shift.
    painter.setWorldTransform(mToDevice.inverted() * painter.worldTransform());
    painter.drawImage(mDeviceRect.topLeft(), mImage);
    painter.restore();
}
