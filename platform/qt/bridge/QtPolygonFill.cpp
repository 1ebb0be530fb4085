// The chart figures' scan converter: each row of a figure is a handful of
// cells where its edges cross, with the signed area and height of the edge
// in each; a sweep along the row adds them up into the coverage of each
// pixel and of the runs between the cells.

#include "platform/qt/bridge/QtPolygonFill.h"

#include <QGradient>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr int kGradientTableSize = 1024;
// Figures this far out are left to the painter.
constexpr double kFarCoordinate = 1.0e6;

// The painter's per-channel product of a premultiplied colour and an
// alpha, rounded as it rounds.
inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    // Spreads the four channels into 16-bit lanes of one 64-bit word: blue and red in the low
    // half, green and alpha in the high half. A product is at most 255 * 255 = 65025, so no lane
    // runs over into the next.
    std::uint64_t t = ((std::uint64_t(x)) | (std::uint64_t(x) << 24)) & 0x00ff00ff00ff00ffULL;
    t *= a;
    // Divides each lane by 255 with rounding. For channel 200 and alpha 128: 25600 + 100 + 128 =
    // 25828, and shifted down by 8 that is 100.
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return std::uint32_t(t) | std::uint32_t(t >> 24);
}

inline void blendSolid(std::uint32_t* dest, int length, std::uint32_t color, int coverage)
{
    // The bitwise and gives 255 only when coverage and alpha are both 255; such a run hides what
    // is below it and is a plain fill.
    if ((coverage & int(color >> 24)) == 255) {
        std::fill(dest, dest + length, color);
        return;
    }
    if (coverage != 255)
        color = byteMul(color, std::uint32_t(coverage));
    // Source over destination. A premultiplied channel is at most its alpha, and the destination
    // is scaled to at most 255 minus that alpha, so the sums below stay within a byte and carry
    // nothing into the next channel.
    const std::uint32_t inverse = 255u - (color >> 24);
    int i = 0;
#ifdef __SSE2__
    // Four pixels at a time, rounded as byteMul rounds.
    const __m128i colors = _mm_set1_epi32(int(color));
    const __m128i alpha = _mm_set1_epi16(short(inverse));
    const __m128i mask = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    for (; i + 4 <= length; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + i));
        __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(d, 8), alpha);
        __m128i rb = _mm_mullo_epi16(_mm_and_si128(d, mask), alpha);
        rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
        // Alpha and green are wanted in the high byte of their lanes, so the low byte is masked
        // off instead of shifting down and up again.
        ag = _mm_andnot_si128(mask, _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), _mm_add_epi32(colors, _mm_or_si128(ag, rb)));
    }
#endif
    for (; i < length; ++i)
        dest[i] = color + byteMul(dest[i], inverse);
}

inline void blendOne(std::uint32_t& dest, std::uint32_t s, int coverage)
{
    // At full coverage an opaque colour replaces the pixel, and an all-zero one leaves it as it
    // is.
    if (coverage == 255) {
        if (s >= 0xff000000u)
            dest = s;
        else if (s != 0)
            dest = s + byteMul(dest, 255u - (s >> 24));
        return;
    }
    s = byteMul(s, std::uint32_t(coverage));
    dest = s + byteMul(dest, 255u - (s >> 24));
}

// What the figures are painted with: a colour, or a gradient's table and
// its position (in table entries) as a function of the pixel.
struct Paint {
    bool gradient = false;
    std::uint32_t color = 0;
    // Points into the calling thread's paint cache, which keeps ownership. It stays good while a
    // figure is painted, as the cache changes only while the paint is set up.
    const std::uint32_t* table = nullptr;
    // t = tx * (x + 0.5) + ty * (y + 0.5) + t0
    double tx = 0.0;
    double ty = 0.0;
    double t0 = 0.0;
};

// The painter's fixed-point stepping along a span of a linear gradient.
void blendGradient(std::uint32_t* dest, int x, int y, int length, const Paint& paint, int coverage)
{
    constexpr double kFixed = 256.0;
    const double t = paint.tx * (x + 0.5) + paint.ty * (y + 0.5) + paint.t0;
    const double inc = paint.tx;
    // Positions carry 8 fractional bits, and adding 128 rounds to the nearest entry: 10.6 becomes
    // 2713, then 2841 >> 8 = 11. Positions outside the table take its first or last colour, which
    // is the pad spread.
    const auto entry = [&paint](int fixed) {
        const int i = (fixed + 128) >> 8;
        return paint.table[i < 0 ? 0 : i > kGradientTableSize - 1 ? kGradientTableSize - 1 : i];
    };
    // 2^22 entries times 256 is 2^30, which still fits an int.
    const double limit = double(1 << 22);
    if (inc > -1e-5 && inc < 1e-5) {
        const std::uint32_t s =
            std::abs(t) < limit ? entry(int(t * kFixed)) : paint.table[t < 0.0 ? 0 : kGradientTableSize - 1];
        // One colour along the span, blended as a plain colour is.
        blendSolid(dest, length, s, coverage);
        return;
    }
    // Start, step and end are all tested, so the running sum cannot overflow anywhere along the
    // span.
    if (std::abs(t) < limit && std::abs(inc) < limit && std::abs(inc * length + t) < limit) {
        int fixed = int(t * kFixed);
        const int step = int(inc * kFixed);
        for (int i = 0; i < length; ++i, fixed += step)
            blendOne(dest[i], entry(fixed), coverage);
        return;
    }
    // Steeper or farther gradients are stepped in doubles, and each position is clamped before it
    // is made an int.
    for (int i = 0; i < length; ++i) {
        const double at = t + inc * i;
        const int index = at <= 0.0 ? 0 : at >= kGradientTableSize - 1 ? kGradientTableSize - 1 : int(at + 0.5);
        blendOne(dest[i], paint.table[index], coverage);
    }
}

// Colours and gradient tables as the painter makes them, painted once a
// thread into a strip in source mode and kept for the next figures.
struct SolidEntry {
    QRgba64 color;
    int opacity;
    std::uint32_t premultiplied;
};
struct TableEntry {
    QGradientStops stops;
    QGradient::InterpolationMode mode;
    int opacity;
    std::array<std::uint32_t, kGradientTableSize> table;
};
struct PaintCache {
    std::vector<SolidEntry> solids;
    // Held by pointer, so that a table's address stays the same when the vector grows or its
    // entries are reordered.
    std::vector<std::unique_ptr<TableEntry>> tables;
};
constexpr std::size_t kCachedSolids = 32;
constexpr std::size_t kCachedTables = 16;

PaintCache& paintCache()
{
    // One cache a thread, so no lock is needed.
    thread_local PaintCache cache;
    return cache;
}

std::uint32_t solidColor(const QColor& color, double opacity, int intOpacity)
{
    PaintCache& cache = paintCache();
    const QRgba64 rgba = color.rgba64();
    // Opacity is compared in steps of 1/256, so 0.5 is looked up as 128.
    for (const SolidEntry& e : cache.solids)
        if (e.color == rgba && e.opacity == intOpacity)
            return e.premultiplied;
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&pixel);
        // Source mode writes over the new pixel, whose memory is not initialised, and leaves the
        // painter's own premultiplied value to be read back.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setOpacity(opacity);
        p.fillRect(QRect(0, 0, 1, 1), color);
    }
    const std::uint32_t value = reinterpret_cast<const std::uint32_t*>(pixel.constBits())[0];
    // When full, the colour added first makes room; a hit above does not change the order.
    if (cache.solids.size() >= kCachedSolids)
        cache.solids.erase(cache.solids.begin());
    cache.solids.push_back(SolidEntry{rgba, intOpacity, value});
    return value;
}

const std::uint32_t* gradientTable(const QGradient& gradient, double opacity, int intOpacity)
{
    PaintCache& cache = paintCache();
    const QGradientStops stops = gradient.stops();
    for (std::size_t i = 0; i < cache.tables.size(); ++i) {
        TableEntry& e = *cache.tables[i];
        if (e.opacity == intOpacity && e.mode == gradient.interpolationMode() && e.stops == stops) {
            // The most recent last.
            if (i + 1 != cache.tables.size())
                std::rotate(cache.tables.begin() + std::ptrdiff_t(i), cache.tables.begin() + std::ptrdiff_t(i) + 1,
                            cache.tables.end());
            return cache.tables.back()->table.data();
        }
    }
    auto entry = std::make_unique<TableEntry>();
    entry->stops = stops;
    entry->mode = gradient.interpolationMode();
    entry->opacity = intOpacity;
    // Pixel x of the strip shows entry x of the table.
    QImage strip(kGradientTableSize, 1, QImage::Format_ARGB32_Premultiplied);
    {
        // The ends lie on the centres of the first and last pixels: pixel 0 samples position 0 and
        // pixel 1023 position 1, so the table holds both end colours.
        QLinearGradient along(QPointF(0.5, 0.0), QPointF(kGradientTableSize - 0.5, 0.0));
        along.setStops(stops);
        along.setSpread(QGradient::PadSpread);
        along.setInterpolationMode(gradient.interpolationMode());
        QPainter p(&strip);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setOpacity(opacity);
        p.fillRect(QRect(0, 0, kGradientTableSize, 1), along);
    }
    std::copy_n(reinterpret_cast<const std::uint32_t*>(strip.constBits()), kGradientTableSize, entry->table.begin());
    // Hits move a table to the back, so the front one is the least recently used.
    if (cache.tables.size() >= kCachedTables)
        cache.tables.erase(cache.tables.begin());
    cache.tables.push_back(std::move(entry));
    return cache.tables.back()->table.data();
}

// Fills in the paint for a solid brush or a padded linear gradient in logical coordinates. Any
// other brush gives false, before a pixel has been touched.
bool setUpPaint(QPainter& painter, const QBrush& brush, Paint* paint)
{
    const double opacity = painter.opacity();
    const int intOpacity = int(std::lround(opacity * 256.0));
    if (brush.style() == Qt::SolidPattern) {
        paint->color = solidColor(brush.color(), opacity, intOpacity);
        return true;
    }
    if (brush.style() != Qt::LinearGradientPattern || !brush.gradient())
        return false;
    const QGradient& gradient = *brush.gradient();
    if (gradient.spread() != QGradient::PadSpread || gradient.coordinateMode() != QGradient::LogicalMode ||
        gradient.stops().isEmpty())
        return false;
    const auto& linear = static_cast<const QLinearGradient&>(gradient);
    // From device pixels to the gradient's space, as the painter places a
    // brush (its tiny offset rounds the same way).
    QTransform toBrush = painter.deviceTransform();
    toBrush.translate(painter.brushOrigin().x(), painter.brushOrigin().y());
    // Qt applies the left matrix first: the brush's own transform, then the brush origin, then the
    // painter's transform to the device.
    toBrush = brush.transform() * toBrush;
    bool invertible = false;
    const QTransform fromDevice = (QTransform::fromTranslate(1.0 / 65536, 1.0 / 65536) * toBrush).inverted(&invertible);
    // With a perspective transform the position would not change evenly along a row, which tx and
    // ty depend on.
    if (!invertible || fromDevice.isAffine() == false)
        return false;
    double dx = linear.finalStop().x() - linear.start().x();
    double dy = linear.finalStop().y() - linear.start().y();
    // A point's position is its projection on the line from start to stop, divided by the squared
    // length. From (10, 0) to (110, 0), dx becomes 0.01 and off -0.1, so x = 60 lies at 0.5, table
    // position 511.5. When both ends coincide all terms stay 0 and the first entry is used.
    const double l = dx * dx + dy * dy;
    double off = 0.0;
    if (l != 0.0) {
        dx /= l;
        dy /= l;
        off = -dx * linear.start().x() - dy * linear.start().y();
    }
    constexpr double kLast = kGradientTableSize - 1;
    paint->gradient = true;
    // Qt maps x' = m11 * x + m21 * y + dx and y' = m12 * x + m22 * y + dy, so a step of one device
    // pixel in x gathers m11 and m12, and one in y gathers m21 and m22.
    paint->tx = (dx * fromDevice.m11() + dy * fromDevice.m12()) * kLast;
    paint->ty = (dx * fromDevice.m21() + dy * fromDevice.m22()) * kLast;
    paint->t0 = (dx * fromDevice.dx() + dy * fromDevice.dy() + off) * kLast;
    paint->table = gradientTable(gradient, opacity, intOpacity);
    return true;
}

// One side of a figure, stored with its upper end first (y0 < y1). The direction it was drawn in
// survives in dir, 1 for down and -1 for up, and dxdy is its change in x per row.
struct Edge {
    double x0, y0, x1, y1;
    double dxdy;
    float dir;
};

struct Cell {
    int x;
    float cover;
    float area;
};

// The cells of one row, in storage kept from row to row.
struct CellRow {
    std::vector<Cell>& store;
    Cell* data;
    std::size_t size = 0;
    std::size_t capacity;

    // The vector's size serves as the capacity, while the cells in use are counted apart, so a new
    // row starts empty without freeing or clearing.
    explicit CellRow(std::vector<Cell>& s) : store(s), data(s.data()), capacity(s.size()) {}
    void push(int x, float cover, float area)
    {
        if (size == capacity) [[unlikely]]
            grow();
        data[size++] = Cell{x, cover, area};
    }
    [[gnu::noinline]] void grow()
    {
        // Resizing keeps the cells pushed so far but may move them, so data is read again.
        store.resize(std::max<std::size_t>(64, capacity * 2));
        data = store.data();
        capacity = store.size();
    }
};

// A stretch of one coverage along a row, as the sweep paints it.
struct Run {
    int x;
    int length;
    int coverage;
};

struct Scratch {
    std::vector<Edge> edges;
    // Points into edges, which must not grow or be sorted again once this is filled.
    std::vector<const Edge*> active;
    std::vector<Cell> cells;
    std::vector<Run> runs;
};

Scratch& scratch()
{
    // Kept per thread, so that later figures reuse the memory.
    thread_local Scratch s;
    return s;
}

// Rounded down, for coordinates within kFarCoordinate (or a little
// beyond): moved to the positive side, where truncating rounds down.
inline int floorInt(double x)
{
    constexpr double kShift = 4194304.0;
    // For -2.5: 4194301.5 truncates to 4194301, and taking the shift off gives -3, where a plain
    // cast would give -2.
    return int(x + kShift) - int(kShift);
}

// The cells of an edge's piece within one row, from (xa, ya) to (xb, yb).
inline void addPiece(CellRow& cells, float& carry, int width, double xa, double ya, double xb, double yb,
                     float dir)
{
    const double height = yb - ya;
    if (height <= 0.0)
        return;
    // Walked from left to right whichever way the edge slants, as its height and mean distance
    // within a column are the same both ways.
    const double lo = std::min(xa, xb), hi = std::max(xa, xb);
    const int first = floorInt(lo);
    const int last = floorInt(hi);
    if (first == last && first >= 0 && first < width) {
        const float cover = float(dir * height);
        cells.push(first, cover, float(cover * ((lo - first) + (hi - first)) * 0.5));
        return;
    }
    auto add = [&](int c, double from, double to, double dy) {
        const float cover = float(dir * dy);
        // Left of the image only the height counts, as every pixel of the row lies to its right.
        if (c < 0) {
            carry += cover;
            return;
        }
        // Right of the image an edge changes no visible pixel, so it is dropped.
        if (c >= width)
            return;
        const float area = float(cover * ((from - c) + (to - c)) * 0.5);
        cells.push(c, cover, area);
    };
    if (first == last || hi - lo <= 0.0) {
        add(first, lo, hi, height);
        return;
    }
    // Height per unit of x, by which the piece is shared among its columns. A piece from x = -2 to
    // 2 of height 1 gives 0.25 per column: 0.5 goes to the carry, and columns 0 and 1 get 0.25
    // each.
    const double perX = height / (hi - lo);
    // Columns left of the image add up into one carry.
    int c = first;
    double from = lo;
    if (c < 0) {
        const double to = std::min(hi, 0.0);
        carry += float(dir * (to - from) * perX);
        from = to;
        c = 0;
        if (from >= hi)
            return;
    }
    for (; c <= last && c < width; ++c) {
        // When the piece ends on a whole x, the last column has no width and the test below leaves
        // it out.
        const double to = std::min(hi, double(c + 1));
        if (to > from)
            add(c, from, to, (to - from) * perX);
        from = to;
    }
}

inline int coverageByte(float a)
{
    // The sign tells only the direction of drawing, so it is dropped. 0.5 gives 128, and 1 or more
    // gives 255, so overlapping figures drawn the same way do not count twice. Less than 1/256
    // gives 0.
    const float c = std::abs(a) * 256.0f;
    return c >= 255.0f ? 255 : int(c);
}

void paintSpan(std::uint32_t* row, int x, int y, int length, const Paint& paint, int coverage)
{
    if (length <= 0 || coverage <= 0)
        return;
    // A single pixel of plain colour is scaled first and blended as if fully covered, which gives
    // blendSolid's result without its set-up for longer runs.
    if (length == 1 && !paint.gradient) {
        blendOne(row[x], coverage == 255 ? paint.color : byteMul(paint.color, std::uint32_t(coverage)), 255);
        return;
    }
    if (paint.gradient)
        blendGradient(row + x, x, y, length, paint, coverage);
    else
        blendSolid(row + x, length, paint.color, coverage);
}

}  // namespace

bool QtFillsOnPainter(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    // The fill writes straight into the image's memory, so it takes only painters whose clip, mode
    // and smoothing it can match without asking them.
    if (!painter.isActive() || !device || device->devType() != QInternal::Image || painter.hasClipping() ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        !painter.testRenderHint(QPainter::Antialiasing))
        return false;
    const QImage& image = *static_cast<QImage*>(device);
    // The blending works on premultiplied 32-bit words, with one device pixel to each image pixel.
    return image.format() == QImage::Format_ARGB32_Premultiplied && image.devicePixelRatio() == 1.0;
}

// Paints all the figures as one shape in device pixels, their edges added up together. False means
// that nothing was painted, as each refusal comes before the first write; true includes figures
// with nothing to show in the image.
bool QtFillDevicePolygons(QPainter& painter, const QList<QPolygonF>& figures, const QBrush& brush, QPointF offset)
{
    if (!QtFillsOnPainter(painter))
        return false;
    QImage& image = *static_cast<QImage*>(painter.device());
    Scratch& s = scratch();
    s.edges.clear();
    double top = kFarCoordinate, bottom = -kFarCoordinate;
    for (const QPolygonF& figure : figures) {
        const qsizetype n = figure.size();
        for (qsizetype i = 0; i < n; ++i) {
            // The last point joins the first, so open figures are closed. Each point is a once, so
            // testing a alone covers them all.
            const QPointF a = figure[i] + offset, b = figure[i + 1 < n ? i + 1 : 0] + offset;
            // Written so that a coordinate that is not a number fails it too.
            if (!(std::abs(a.x()) < kFarCoordinate && std::abs(a.y()) < kFarCoordinate))
                return false;
            // A level edge has no height and adds no coverage; leaving it out also keeps the slope
            // below from dividing by zero.
            if (a.y() == b.y())
                continue;
            Edge e;
            const bool down = a.y() < b.y();
            const QPointF p = down ? a : b, q = down ? b : a;
            e.x0 = p.x();
            e.y0 = p.y();
            e.x1 = q.x();
            e.y1 = q.y();
            e.dxdy = (q.x() - p.x()) / (q.y() - p.y());
            e.dir = down ? 1.0f : -1.0f;
            s.edges.push_back(e);
            top = std::min(top, e.y0);
            bottom = std::max(bottom, e.y1);
        }
    }
    Paint paint;
    if (!setUpPaint(painter, brush, &paint))
        return false;
    if (s.edges.empty())
        return true;
    const int width = image.width();
    // Edges from 2.3 to 5.1 touch rows 2 to 5, so endRow, which is not painted, is 6; both ends
    // are kept within the image.
    const int firstRow = std::max(0, int(std::floor(top)));
    const int endRow = std::min(image.height(), int(std::ceil(bottom)));
    if (firstRow >= endRow || width <= 0)
        return true;
    // Ordered by upper end, so that next moves through the list once as the rows go down.
    std::sort(s.edges.begin(), s.edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    s.active.clear();
    std::size_t next = 0;
    while (next < s.edges.size() && s.edges[next].y1 <= firstRow)
        ++next;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // Where the first of the active edges ends.
    double firstEnd = kFarCoordinate;
    for (int y = firstRow; y < endRow; ++y) {
        const double rowTop = y, rowBottom = y + 1.0;
        // Edges that reach into the row join; those that ended leave.
        while (next < s.edges.size() && s.edges[next].y0 < rowBottom) {
            if (s.edges[next].y1 > rowTop) {
                s.active.push_back(&s.edges[next]);
                firstEnd = std::min(firstEnd, s.edges[next].y1);
            }
            ++next;
        }
        // Until the earliest end is reached no active edge can have finished, so the list is
        // searched only then.
        if (rowTop >= firstEnd) {
            s.active.erase(std::remove_if(s.active.begin(), s.active.end(),
                                          [rowTop](const Edge* e) { return e->y1 <= rowTop; }),
                           s.active.end());
            firstEnd = kFarCoordinate;
            for (const Edge* e : s.active)
                firstEnd = std::min(firstEnd, e->y1);
        }
        // A gap between figures: later edges may still join further down, and with none left the
        // work is done.
        if (s.active.empty()) {
            if (next >= s.edges.size())
                break;
            continue;
        }
        // Rows crossed only by upright edges that pass through them all,
        // with none joining, cover their pixels alike: the runs of this
        // one are painted again on the rows down to `same`.
        int same = y + 1;
        if (std::all_of(s.active.begin(), s.active.end(),
                        [rowTop](const Edge* e) { return e->dxdy == 0.0 && e->y0 <= rowTop; })) {
            // Upright edges from 2.0 to 9.5 with nothing joining: row 2 is worked out once and
            // painted on rows 2 to 8, and row 9, covered by half, is worked out by itself.
            double until = next < s.edges.size() ? std::min(firstEnd, s.edges[next].y0) : firstEnd;
            until = std::min(until, double(endRow));
            same = std::max(same, floorInt(until));
        }
        // The active edges kept in the order of their crossings: from row
        // to row it seldom changes, and the cells come nearly sorted.
        const double middle = rowTop + 0.5;
        const auto crossing = [middle](const Edge* e) { return e->x0 + (middle - e->y0) * e->dxdy; };
        // This order only saves time, as the cells are sorted by column afterwards. It is checked
        // first, and the insertion sort runs only when two edges have changed places.
        bool sorted = true;
        for (std::size_t k = 1; k < s.active.size() && sorted; ++k)
            sorted = crossing(s.active[k - 1]) <= crossing(s.active[k]);
        for (std::size_t k = 1; !sorted && k < s.active.size(); ++k) {
            const Edge* e = s.active[k];
            const double key = crossing(e);
            std::size_t j = k;
            for (; j > 0 && crossing(s.active[j - 1]) > key; --j)
                s.active[j] = s.active[j - 1];
            s.active[j] = e;
        }
        CellRow cells(s.cells);
        float carry = 0.0f;
        for (const Edge* e : s.active) {
            const double ya = std::max(e->y0, rowTop), yb = std::min(e->y1, rowBottom);
            if (yb <= ya)
                continue;
            // Taken from the edge's upper end for each row, so that rounding errors do not build
            // up down a long edge.
            const double xa = e->x0 + (ya - e->y0) * e->dxdy;
            const double xb = e->x0 + (yb - e->y0) * e->dxdy;
            addPiece(cells, carry, width, xa, ya, xb, yb, e->dir);
        }
        const std::size_t count = cells.size;
        // Read after the last push, which may have moved the cells.
        Cell* const cell = cells.data;
        // Nothing visible in this row or in those like it; the loop's own step then leads to same.
        if (count == 0 && std::abs(carry) * 256.0f < 1.0f) {
            y = same - 1;
            continue;
        }
        // A few cells a row: sorted in place.
        if (count > 32) {
            std::sort(cell, cell + count, [](const Cell& a, const Cell& b) { return a.x < b.x; });
        } else {
            // The order among cells of one column does not matter, as the sweep adds them
            // together.
            for (std::size_t k = 1; k < count; ++k) {
                const Cell c = cell[k];
                std::size_t j = k;
                for (; j > 0 && cell[j - 1].x > c.x; --j)
                    cell[j] = cell[j - 1];
                cell[j] = c;
            }
        }
        // A figure going down at x = 1.5 and up at 4.25 gives cells (1, 1, 0.5) and (4, -1,
        // -0.25). The sweep turns them into pixel 1 at 128, pixels 2 and 3 at 255 and pixel 4 at
        // 64.
        s.runs.clear();
        // The signed height of all edges to the left of the current column, starting with those
        // left of the image.
        float acc = carry;
        int x = 0;
        std::size_t i = 0;
        while (i < count) {
            const int cx = cell[i].x;
            float cover = 0.0f, area = 0.0f;
            for (; i < count && cell[i].x == cx; ++i) {
                cover += cell[i].cover;
                area += cell[i].area;
            }
            if (cx > x) {
                const int between = coverageByte(acc);
                if (between > 0)
                    s.runs.push_back(Run{x, cx - x, between});
            }
            const int at = coverageByte(acc + cover - area);
            if (at > 0)
                s.runs.push_back(Run{cx, 1, at});
            acc += cover;
            x = cx + 1;
        }
        // Edges beyond the right side left no cells, so a figure reaching past it still has height
        // here and is filled to the image's edge.
        if (x < width) {
            const int rest = coverageByte(acc);
            if (rest > 0)
                s.runs.push_back(Run{x, width - x, rest});
        }
        const int firstCell = count ? cell[0].x : 0;
        for (int r = y; r < same; ++r) {
            auto* const row = reinterpret_cast<std::uint32_t*>(bits + stride * r);
            // A gradient across the rows has one colour a row, taken where
            // the painter takes it, at the start of the row's spans.
            Paint rowPaint = paint;
            if (paint.gradient && paint.tx > -1e-5 && paint.tx < 1e-5) {
                const double t = paint.tx * (firstCell + 0.5) + paint.ty * (r + 0.5) + paint.t0;
                // The same rounding as in blendGradient. Positions too far out for an int are put
                // just outside the table, and the clamp below brings them to its first or last
                // entry.
                const int fixed =
                    std::abs(t) < double(1 << 22) ? int(t * 256.0) : (t < 0.0 ? -256 : 256 * kGradientTableSize);
                const int index = (fixed + 128) >> 8;
                // From here the row is a plain colour, so its runs take the solid paths.
                rowPaint.gradient = false;
                rowPaint.color =
                    paint.table[index < 0 ? 0 : index > kGradientTableSize - 1 ? kGradientTableSize - 1 : index];
            }
            for (const Run& run : s.runs)
                paintSpan(row, run.x, r, run.length, rowPaint, run.coverage);
        }
        // The rows down to same are painted, and the loop's step goes on from there.
        y = same - 1;
    }
    return true;
}
