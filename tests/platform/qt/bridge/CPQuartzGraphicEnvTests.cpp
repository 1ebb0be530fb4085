// The QPainter environment: its conversions, and what it draws on an image
// as a window paints.

#include "platform/qt/bridge/CPQuartzGraphicEnv.h"

#include "framework/persistence/CPFileUtils.h"
#include "platform/qt/bridge/CPQtBridge.h"
#include "platform/qt/bridge/QtImagePixels.h"
#include "platform/qt/bridge/QtImages.h"
#include "system/PreferencesDomain.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRedPixel = 0xFFFF0000;
constexpr QRgb kBluePixel = 0xFF0000FF;
// A full component becomes 65535 / 65536, which still rounds to 255 in an 8-bit pixel. The exact
// comparisons with the pixel constants rely on that.
const RGBColor kRedColor{0xFFFF, 0, 0};
const RGBColor kBlueColor{0, 0, 0xFFFF};

TEST(QuartzConversions, RectanglesBecomeFramesOneShortWithoutHalfPixels)
{
    struct Case {
        bool flipped;
        QRectF frame;
        QRectF rect;
    };
    // Rect is given as top, left, bottom, right: 30 wide and 20 high. The frame loses one column
    // on the right and the top row. Unflipped, y grows upwards, so the rectangle starts at 100 -
    // 30 = 70 and the missing row is again the top one.
    const Rect r{10, 20, 30, 50};
    const Case cases[] = {
        {true, QRectF(20, 11, 29, 19), QRectF(20, 10, 30, 20)},
        {false, QRectF(20, 70, 29, 19), QRectF(20, 70, 30, 20)},  // frame bottom 100
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QDRectToCGFrame(r, c.flipped, 100), c.frame) << c.flipped;
        EXPECT_EQ(QDRectToCGRect(r, c.flipped, 100), c.rect) << c.flipped;
        // Only the full rectangle is converted back. The frame is one short each way and could not
        // give the original bounds.
        const Rect back = CGRectToQDRect(c.rect, c.flipped, 100);
        EXPECT_EQ((std::vector<short>{back.top, back.left, back.bottom, back.right}),
                  (std::vector<short>{10, 20, 30, 50}));
    }
    EXPECT_EQ(QDVPosToCGYPos(30, true, 100), 30.0f);
    EXPECT_EQ(QDVPosToCGYPos(30, false, 100), 70.0f);
    // Fractions are cut towards zero: 100 - 30.7 = 69.3 gives 69, and -2.5 gives -2, where
    // rounding down would give -3.
    EXPECT_EQ(CGYPosToQDVPos(30.7f, true, 100), 30);
    EXPECT_EQ(CGYPosToQDVPos(30.7f, false, 100), 69);
    EXPECT_EQ(CGXPosToQDHPos(-2.5f), -2);
    EXPECT_EQ(QDHPosToCGXPos(-7), -7.0f);
}

class OnAnImage : public ::testing::Test {
protected:
    OnAnImage()
    {
        EnsureQtApplication();
        // A new QImage has undefined pixels, so the checks for white depend on this fill. Each
        // test gets its own fixture and so its own blank image.
        image.fill(Qt::white);
    }
    QImage image{100, 100, QImage::Format_ARGB32};
};

TEST_F(OnAnImage, PaintRectFillsTheFrameOfTheRectangle)
{
    QPainter painter(&image);
    CPQuartzGraphicEnv env(painter, Rect{0, 0, 100, 100});
    env.SetForeColor(kRedColor);
    env.PaintRect(Rect{10, 20, 30, 50});  // x 20, y 11, 29 × 19
    // Painting ends before the pixels are read. The environment draws through this painter, so
    // nothing may be drawn with it after this point.
    painter.end();

    // The filled pixels run from 20 to 20 + 29 - 1 = 48 across and from 11 to 11 + 19 - 1 = 29
    // down. The white checks lie one pixel beyond each side.
    EXPECT_EQ(image.pixel(20, 11), kRedPixel);
    EXPECT_EQ(image.pixel(48, 29), kRedPixel);
    EXPECT_EQ(image.pixel(20, 10), kWhite);
    EXPECT_EQ(image.pixel(19, 11), kWhite);
    EXPECT_EQ(image.pixel(49, 29), kWhite);
    EXPECT_EQ(image.pixel(48, 30), kWhite);
}

TEST_F(OnAnImage, TheFramesCornerIsTheOriginAtEachPlacement)
{
    QPainter painter(&image);
    // Top 10, left 20: the point (h 20, v 10) lands on pixel (0, 0).
    CPQuartzGraphicEnv env(painter, Rect{10, 20, 110, 120});
    env.SetForeColor(kRedColor);
    // Constructing the environment has already placed the origin, so the first fill needs no call
    // to PlaceDrawingRect.
    env.PaintRect(Rect{20, 30, 40, 60});  // pixels x 10..38, y 11..29
    // A new page starts from the painter's identity, not from the above.
    env.PlaceDrawingRect();
    env.SetForeColor(kBlueColor);
    // x is 90 - 20 = 70 and y is 80 - 10 + 1 = 71. If the second placement were added to the
    // first, the fill would start at (50, 61) instead.
    env.PaintRect(Rect{80, 90, 90, 100});  // pixels x 70..78, y 71..79
    painter.end();

    EXPECT_EQ(image.pixel(10, 11), kRedPixel);
    EXPECT_EQ(image.pixel(38, 29), kRedPixel);
    EXPECT_EQ(image.pixel(39, 29), kWhite);
    EXPECT_EQ(image.pixel(10, 10), kWhite);
    EXPECT_EQ(image.pixel(70, 71), kBluePixel);
    EXPECT_EQ(image.pixel(78, 79), kBluePixel);
    EXPECT_EQ(image.pixel(79, 79), kWhite);
}

TEST_F(OnAnImage, ColoursAreDividedBy65536AndEraseKeepsTheForeColour)
{
    QPainter painter(&image);
    CPQuartzGraphicEnv env(painter, Rect{0, 0, 100, 100});
    env.SetForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    EXPECT_NEAR(env.FillColor().redF(), 65535.0 / 65536.0, 1e-6);
    // Dividing by 65535 would give exactly 1.0 and fail here, while the tolerance above would let
    // it pass.
    EXPECT_LT(env.FillColor().redF(), 1.0);
    EXPECT_LT(env.StrokeColor().blueF(), 1.0);

    env.SetForeColor(kRedColor);
    env.SetBackColor(kBlueColor);
    env.EraseRect(Rect{0, 0, 20, 20});
    // If EraseRect left the back colour in place, this rectangle would come out blue.
    env.PaintRect(Rect{50, 50, 60, 60});
    EXPECT_EQ(env.FillColor().red(), 255);
    EXPECT_EQ(env.FillColor().blue(), 0);
    painter.end();

    EXPECT_EQ(image.pixel(5, 5), kBluePixel);
    EXPECT_EQ(image.pixel(55, 55), kRedPixel);
}

TEST_F(OnAnImage, HiliteRectBlendsTheSelectionBlueOneLineTaller)
{
    QPainter painter(&image);
    CPQuartzGraphicEnv env(painter, Rect{0, 0, 100, 100});
    env.SetForeColor(kRedColor);
    // The highlight starts at the top row itself, 10, where PaintRect would start at 11: 20 rows
    // instead of 19.
    env.HiliteRect(Rect{10, 20, 30, 50});  // x 20..48, y 10..29
    env.PaintRect(Rect{60, 60, 70, 70});   // still the fore colour
    painter.end();

    const QColor blended = image.pixelColor(20, 10);
    // Four tenths of the blue (56, 117, 215) over white: red is 153 + 22.4, about 175, green about
    // 200 and blue 239. The tolerance of 2 covers rounding in the blend.
    EXPECT_NEAR(blended.red(), 255 * 0.6 + 56 * 0.4, 2);
    EXPECT_NEAR(blended.green(), 255 * 0.6 + 117 * 0.4, 2);
    EXPECT_NEAR(blended.blue(), 255 * 0.6 + 215 * 0.4, 2);
    EXPECT_EQ(image.pixelColor(48, 29), blended);
    EXPECT_EQ(image.pixel(20, 9), kWhite);
    EXPECT_EQ(image.pixel(49, 29), kWhite);
    EXPECT_EQ(image.pixel(20, 30), kWhite);
    EXPECT_EQ(image.pixel(65, 65), kRedPixel);
}

TEST_F(OnAnImage, AShadowFallsUnderLaterFillsUntilTurnedOff)
{
    QPainter painter(&image);
    CPQuartzGraphicEnv env(painter, Rect{0, 0, 100, 100});
    env.SetForeColor(kRedColor);
    env.SetShadow(true, 5, 5, 3);
    env.PaintRect(Rect{10, 10, 30, 30});  // x 10..28, y 11..29; shadow to 33, 34
    // The offsets are the same as before, so it is the flag alone that turns the shadow off.
    env.SetShadow(false, 5, 5, 3);
    env.PaintRect(Rect{60, 60, 70, 70});
    painter.end();

    EXPECT_EQ(image.pixel(20, 20), kRedPixel);
    // This pixel is outside the rectangle, which ends at (28, 29), but inside it once moved by 5
    // each way. Equal red and blue mean that the shadow is grey and does not take the red of the
    // fill; the bounds keep it darker than the white page yet well short of black.
    const QColor shadow = image.pixelColor(31, 32);
    EXPECT_EQ(shadow.red(), shadow.blue());
    EXPECT_LT(shadow.red(), 230);
    EXPECT_GT(shadow.red(), 100);
    // A shadow of the second rectangle, x 60 to 68 and y 61 to 69, would reach (73, 74) and so
    // cover this pixel.
    EXPECT_EQ(image.pixel(71, 72), kWhite);
}

TEST_F(OnAnImage, ArcsPolygonsAndTheDrawingModeClearing)
{
    QPainter painter(&image);
    CPQuartzGraphicEnv env(painter, Rect{0, 0, 100, 100});
    // Without smoothing, edge pixels are either fully coloured or untouched, which suits exact
    // comparisons.
    env.SetAntiAliasing(false);
    env.SetForeColor(kRedColor);
    env.PaintArc(Rect{0, 0, 41, 41}, 0, 90);  // the top-right quarter
    env.EraseArc(Rect{0, 0, 41, 41}, 0, 360);
    env.FrameArc(Rect{0, 0, 41, 41}, 0, 360);
    // The corners are the same with their two coordinates swapped, so this triangle does not
    // depend on which one comes first. FramePoly gets a count of 0 and has to cope with a polygon
    // without points.
    Point triangle[] = {{60, 60}, {60, 90}, {90, 60}};
    env.FramePoly(triangle, 0);
    env.ClearDrawingMode();  // back to black on white, through the setters
    env.PaintPoly(triangle, 3);
    painter.end();

    EXPECT_EQ(image.pixel(30, 10), kRedPixel);
    EXPECT_EQ(image.pixel(10, 10), kWhite);
    EXPECT_EQ(image.pixel(30, 30), kWhite);
    EXPECT_EQ(image.pixel(10, 30), kWhite);
    // The triangle holds the points whose distances from (60, 60) add up to less than 30: 5 + 5 is
    // inside, while 25 + 25 lies beyond the slanted side. Black rather than red shows that
    // ClearDrawingMode replaced the fore colour.
    EXPECT_EQ(image.pixel(65, 65), 0xFF000000u);
    EXPECT_EQ(image.pixel(85, 85), kWhite);
}

TEST_F(OnAnImage, TheClipIsRememberedNotApplied)
{
    QPainter painter(&image);
    CPQuartzGraphicEnv env(painter, Rect{0, 0, 100, 100});
    env.SetForeColor(kRedColor);
    env.SetClipRect(Rect{50, 50, 60, 60});
    EXPECT_EQ(env.ClipRect().bottom, 60);
    // Wholly outside the clip set above, and still painted: the last check expects red at (20,
    // 20).
    env.PaintRect(Rect{10, 10, 30, 30});
    env.PlaceDrawingRect();
    // A new placement resets the remembered clip to the whole drawing rectangle, whose bottom is
    // 100.
    EXPECT_EQ(env.ClipRect().bottom, 100);
    painter.end();
    EXPECT_EQ(image.pixel(20, 20), kRedPixel);
}

TEST_F(OnAnImage, TextSitsOnItsBaselineAndMovesThePen)
{
    // Without a font the widths and the ink counted below would say nothing about the environment.
    if (QFontDatabase::families().isEmpty())
        GTEST_SKIP() << "no font installed";
    QPainter painter(&image);
    CPQuartzGraphicEnv env(painter, Rect{0, 0, 100, 100});
    env.SetTextStyle(0, 20, 0, 0);
    env.MoveTo(3, 4);
    // The first byte is a length of zero, so this is an empty Pascal string. It draws nothing and
    // must leave the pen where MoveTo put it, not carry it to (10, 50).
    env.DrawLeftString(10, 50, reinterpret_cast<const unsigned char*>("\0"));
    short h = 0, v = 0;
    env.GetPenLocation(&h, &v);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(v, 4);

    const unsigned char text[] = {3, 'H', 'H', 'H'};
    const short width = env.GetStringWidth(text);
    EXPECT_GT(width, 10);
    env.DrawLeftString(10, 50, text);
    env.GetPenLocation(&h, &v);
    // The pen ends after the text, at the start plus its width. One unit of slack is allowed
    // because both values are rounded to whole numbers.
    EXPECT_NEAR(h, 10 + width, 1);
    EXPECT_EQ(v, 50);
    // The height is ascent plus descent alone, without the gap between lines.
    EXPECT_EQ(env.CurrentFontHeight(), env.CurrentFontAscent() + env.CurrentFontDescent());
    painter.end();

    int inkAbove = 0, inkBelow = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                (y < 50 ? inkAbove : inkBelow) += 1;
    EXPECT_GT(inkAbove, 20);
    EXPECT_EQ(inkBelow, 0);  // capitals stand on the baseline
}

TEST_F(OnAnImage, ScreensFollowTheDarkModeAndPaperNever)
{
    // Preferences in memory keep a forced light appearance in the user's own settings from
    // deciding the result.
    auto previous = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
    const QPalette light = QGuiApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(20, 20, 20));
    QGuiApplication::setPalette(dark);
    // The answer is cached, so the new palette counts only after this call.
    CPQtUpdateDarkMode();
    {
        QPainter painter(&image);
        CPQuartzGraphicEnv env(painter, Rect{0, 0, 100, 100});
        EXPECT_TRUE(env.IsDarkMode());
        env.ClearDrawingMode();
        EXPECT_EQ(env.FillColor().red(), 255);  // white text on dark
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter pdf(&writer);
    CPQuartzPDFGraphicEnv page(pdf, Rect{0, 0, 100, 100});
    // The cached answer is still dark here, as no update has run since the screen check, so the
    // PDF environment has to decide by itself.
    EXPECT_FALSE(page.IsDarkMode());
    pdf.end();

    QGuiApplication::setPalette(light);
    InstallPreferencesDomain(std::move(previous));
    // The update comes after the palette and preferences are restored, or later tests in this
    // process would still see dark mode. The EXPECT checks above do not leave the test when they
    // fail, so this clean-up runs in that case too.
    CPQtUpdateDarkMode();
}

TEST_F(OnAnImage, PicturesAreReadOnceAndALaterPaintDrawsWhatIsHeld)
{
    // "app.png", 32 x 32, drawn as a picture at (10, 10) and as a named
    // image at (50, 50); the same painted straight from the resource.
    const auto paint = [](QImage& on, bool held) {
        on.fill(Qt::white);
        QPainter painter(&on);
        if (held) {
            CPQuartzGraphicEnv env(painter, Rect{0, 0, 100, 100});
            Rect r{10, 10, 42, 42};
            // The first byte is the length of the name, 7. The literal is in two pieces because a
            // hexadecimal escape takes every digit that follows, and the "a" of "app" would be
            // read as part of it.
            env.DrawPicture(reinterpret_cast<const unsigned char*>("\x07" "app.png"), r);
            env.DrawNamedImage("app.png", CPFloatRect{50, 50, 32, 32}, 1.0);
        } else {
            const QImage image = QtApplicationImage(QStringLiteral("app.png"));
            painter.drawImage(QRectF(10, 10, 32, 32), image);
            painter.drawImage(QRectF(50, 50, 32, 32), image);
        }
    };
    paint(image, true);
    // Taken after the first paint, which may read the file. From here to the check the count must
    // stay still, so the direct drawing, which asks for the image itself, comes only afterwards.
    const unsigned long reads = QtApplicationImageReads();
    QImage again(image.size(), image.format());
    paint(again, true);
    EXPECT_EQ(QtApplicationImageReads(), reads);
    QImage straight(image.size(), image.format());
    paint(straight, false);
    // Equality with the direct drawing also shows that a 32 by 32 Rect gives the picture its full
    // 32 pixels, not a frame one short.
    EXPECT_EQ(again, straight);
    // Both are drawn: each square has ink.
    for (const QPoint corner : {QPoint(10, 10), QPoint(50, 50)}) {
        // Two blank images would be equal as well, so the comparison above proves something only
        // if there is ink.
        int inked = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                inked += again.pixel(corner.x() + x, corner.y() + y) != kWhite;
        EXPECT_GT(inked, 50) << corner.x();
    }
}

TEST(ApplicationImages, APictureStoredWithAPaletteIsHandedOutInTrueColourWithItsPixels)
{
    EnsureQtApplication();
    // The first start's assistant's background is stored with a palette,
    // which decodes in fewer steps; its drawing expects the format a
    // true-colour picture has, and the same pixels.
    QtInitImages();
    const QImage stored(QStringLiteral(":/images/assistant_background.png"));
    // Guards the premise: if the picture were saved again without a palette, the checks below
    // would pass without testing the conversion.
    ASSERT_EQ(stored.format(), QImage::Format_Indexed8);
    const QImage handed = QtApplicationImage(QStringLiteral("assistant_background.png"));
    EXPECT_EQ(handed.format(), QImage::Format_RGB32);
    EXPECT_EQ(handed, stored.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(QtPaintedImage(QStringLiteral("assistant_background.png")).format(), QImage::Format_RGB32);
}

TEST(ApplicationImages, TheFirstStartsBackgroundShipsDecodedWithTheSamePixels)
{
    // Its first drawing refers to these, the program's own data, instead of
    // inflating the PNG into memory of its own: they are what the PNG
    // decodes to, pixel for pixel.
    QtInitImages();
    const QtImagePixelsEntry* entry = nullptr;
    for (std::size_t n = 0; n < kQtImagePixelsCount; ++n)
        if (std::strcmp(kQtImagePixels[n].name, "assistant_background.png") == 0)
            entry = &kQtImagePixels[n];
    // Stops the test when the table has no such picture, as the last check reads through this
    // pointer.
    ASSERT_NE(entry, nullptr);
    // Decoded directly from the PNG resource, so the reference does not pass through the table
    // being tested.
    const QImage png = QImage(QStringLiteral(":/images/assistant_background.png")).convertToFormat(QImage::Format_RGB32);
    const QImage handed = QtApplicationImage(QStringLiteral("assistant_background.png"));
    EXPECT_EQ(handed.format(), QImage::Format_RGB32);
    EXPECT_EQ(handed, png);
    // Compared by itself because QImage's equality looks at the pixels, not at the resolution.
    EXPECT_EQ(handed.dotsPerMeterX(), png.dotsPerMeterX());
    // The same address, not just the same content: the image stands on the program's data right
    // after the header, and no copy is made. constBits() is needed, since bits() may detach the
    // image and copy it.
    EXPECT_EQ(handed.constBits(), entry->bytes + sizeof(QtImagePixelsHeader));
}

TEST(ApplicationImages, AToolbarPictureShippedAtItsDrawnSizeDrawsWhatScalingItThereDraws)
{
    // Its icon draws the pixels the build scaled it to instead of scaling
    // it: in every mode they are what the icon of the picture itself draws
    // at that size, and at another size it scales the picture as before.
    EnsureQtApplication();
    QtInitImages();
    int shipped = 0;
    for (std::size_t n = 0; n < kQtImagePixelsCount; ++n) {
        const QString entry = QString::fromLatin1(kQtImagePixels[n].name);
        const qsizetype at = entry.indexOf(QLatin1Char('@'));
        // Only names with an "@" are scaled pictures. A name such as "x.png@24" splits into the
        // picture "x.png" and a side of 24; entries without the mark are skipped.
        if (at < 0)
            continue;
        ++shipped;
        const QString png = entry.left(at);
        const int side = entry.mid(at + 1).toInt();
        // Asked for by the name the toolbar uses, the picture's stem.
        const QString name = png.chopped(4) + QStringLiteral(".tiff");
        const QIcon icon = QtApplicationIcon(name);
        // The reference icon knows only the full picture, so Qt scales it at each drawing.
        const QIcon scaledWhenDrawn(QPixmap::fromImage(QtApplicationImage(name)));
        // Only the first size matches the shipped pixels. The two around it make sure that the
        // icon does not stretch or shrink the shipped copy, but starts again from the full
        // picture.
        for (const QSize size : {QSize(side, side), QSize(side - 2, side - 2), QSize(side + 2, side + 2)})
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                const QImage drawn = icon.pixmap(size, mode).toImage();
                // QIcon does not enlarge a pixmap, so a request beyond the picture's 32 pixels
                // gives 32: with a side of 32, asking for 34 yields 32.
                ASSERT_EQ(drawn.size(), size.boundedTo(QSize(32, 32))) << entry.toStdString();
                EXPECT_EQ(drawn, scaledWhenDrawn.pixmap(size, mode).toImage())
                    << entry.toStdString() << " at " << size.width() << ", mode " << int(mode);
            }
    }
    // Without this, a table with no scaled pictures would skip the whole loop and pass.
    EXPECT_GE(shipped, 8);
}

TEST(ApplicationImages, DecodedPixelsAreReadOnlyWhenTheirHeaderAndBytesAgree)
{
    // A 3 x 2 picture with an alpha channel, each pixel its own.
    const auto stored = [](auto edit) {
        QtImagePixelsHeader header{};
        std::memcpy(header.magic, kQtImagePixelsMagic, sizeof header.magic);
        header.width = 3;
        header.height = 2;
        // Three pixels of 4 bytes, with no padding at the end of a row.
        header.bytesPerLine = 12;
        header.format = kQtImagePixelsARGB32;
        header.dotsPerMeter = 2835;
        std::vector<std::uint32_t> pixels{0x80FF0000, 0xFF00FF00, 0x000000FF, 0xFFFFFFFF, 0x12345678, 0xFF000000};
        edit(header, pixels);
        QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
        bytes.append(reinterpret_cast<const char*>(pixels.data()), qsizetype(pixels.size() * 4));
        return bytes;
    };
    // The images refer to the bytes: these outlive them.
    const QByteArray goodBytes = stored([](auto&, auto&) {});
    const QImage good = QtImageFromDecodedPixels(goodBytes);
    ASSERT_EQ(good.size(), QSize(3, 2));
    EXPECT_EQ(good.format(), QImage::Format_ARGB32);
    EXPECT_EQ(good.pixel(0, 0), 0x80FF0000u);
    // Rows follow one another, so pixel (1, 1) is number 1 × 3 + 1 = 4 of the list. Its
    // half-transparent colour comes back unchanged, as the format is not premultiplied.
    EXPECT_EQ(good.pixel(1, 1), 0x12345678u);
    EXPECT_EQ(good.dotsPerMeterY(), 2835);
    // A picture that states no resolution takes the screen's, as a PNG does.
    const QByteArray unstatedBytes = stored([](auto& header, auto&) { header.dotsPerMeter = 0; });
    EXPECT_EQ(QtImageFromDecodedPixels(unstatedBytes).dotsPerMeterX(), QImage(1, 1, QImage::Format_ARGB32).dotsPerMeterX());

    struct Case {
        const char* what;
        void (*edit)(QtImagePixelsHeader&, std::vector<std::uint32_t>&);
    };
    // The good picture needs 2 rows × 12 bytes = 24, and each case breaks one agreement with that.
    // Three rows would need 36 bytes, and rows of 16 would need 32. The overflowing width × 4
    // wraps to 4 in 32 bits, which would look narrow enough for a row of 12 bytes.
    const Case cases[] = {
        {"one pixel short", [](QtImagePixelsHeader&, std::vector<std::uint32_t>& p) { p.pop_back(); }},
        {"one pixel over", [](QtImagePixelsHeader&, std::vector<std::uint32_t>& p) { p.push_back(0); }},
        {"more rows than stored", [](QtImagePixelsHeader& h, std::vector<std::uint32_t>&) { h.height = 3; }},
        {"rows wider than the picture", [](QtImagePixelsHeader& h, std::vector<std::uint32_t>&) { h.bytesPerLine = 16; }},
        {"a size that overflows", [](QtImagePixelsHeader& h, std::vector<std::uint32_t>&) { h.width = 0x40000001; }},
        {"no width", [](QtImagePixelsHeader& h, std::vector<std::uint32_t>&) { h.width = 0; }},
        {"another mark", [](QtImagePixelsHeader& h, std::vector<std::uint32_t>&) { h.magic[3] = '2'; }},
        {"a palette's format", [](QtImagePixelsHeader& h, std::vector<std::uint32_t>&) { h.format = 3; }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(QtImageFromDecodedPixels(stored(c.edit)).isNull()) << c.what;
    // Too few bytes for a header have to be refused before any of its fields is trusted.
    EXPECT_TRUE(QtImageFromDecodedPixels(goodBytes.left(23)).isNull()) << "a cut header";
    // Rows an image cannot stand on as they are.
    const QByteArray shifted = QByteArray(1, '\0') + goodBytes;
    // The content is the good picture's, moved one byte along in memory. The view keeps that odd
    // address, whereas a QByteArray of its own could be aligned again. QImage needs rows that
    // start on a 4-byte boundary when it uses outside memory.
    EXPECT_TRUE(QtImageFromDecodedPixels(QByteArrayView(shifted).sliced(1)).isNull()) << "rows off their alignment";
}

class Documents : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        // This override replaces the base's SetUp, which therefore has to be called here by name.
        TemporaryFolderTest::SetUp();
    }
};

TEST_F(Documents, APageIsDrawnOnlyWhenTheDocumentHasIt)
{
    // Page 1 blank, page 2 black.
    const std::filesystem::path file = root / "deux.pdf";
    {
        QPdfWriter writer(QString::fromStdString(file.string()));
        // At 72 dots an inch one painter unit is one point, so the 100 by 100 fill covers the page
        // exactly.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(100, 100), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        // Called before anything is drawn, which leaves page 1 blank and puts the fill on page 2.
        // The painter and then the writer are destroyed at the end of this block, which completes
        // the file before it is opened.
        writer.newPage();
        painter.fillRect(QRectF(0, 0, 100, 100), Qt::black);
    }
    std::unique_ptr<CPPDFDocument> document = CPPDFDocument::Open(CPFileSpec(file));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->PageCount(), 2);
    EXPECT_FALSE(CPPDFDocument::Open(CPFileSpec(root / "absent.pdf")));

    struct Case {
        short page;
        bool inked;
    };
    // Pages count from 1. Numbers below 1 or past the last page draw nothing, rather than falling
    // back to a page that exists.
    for (const Case c : {Case{2, true}, Case{1, false}, Case{0, false}, Case{3, false}, Case{-1, false}}) {
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CPQuartzGraphicEnv env(painter, Rect{0, 0, 100, 100});
        Rect r{10, 10, 51, 51};
        env.DrawDocument(document.get(), r, c.page);
        // No document at all must be accepted and must leave the picture drawn just before it
        // unchanged.
        env.DrawDocument(nullptr, r, 1);
        painter.end();
        EXPECT_EQ(qGray(image.pixel(30, 30)) < 64, c.inked) << c.page;
        EXPECT_EQ(image.pixel(80, 80), kWhite);
    }
}

}  // namespace

namespace {

// The lightest of the darkest pixels of each box: 255 when a box is blank.
int LightestInk(const QImage& image, const std::vector<QRect>& boxes)
{
    // With no boxes the result is 0, the darkest value. With boxes whose darkest pixels are 40 and
    // 200 it is 200, so a single faint sign is enough to raise it.
    int lightest = 0;
    for (const QRect& box : boxes) {
        int darkest = 255;
        // Boxes are cut to the image, and a box wholly outside it counts as blank, 255. QRect's
        // bottom and right are the last pixels inside, hence the "<=".
        for (int y = std::max(0, box.top()); y <= std::min(image.height() - 1, box.bottom()); ++y)
            for (int x = std::max(0, box.left()); x <= std::min(image.width() - 1, box.right()); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        lightest = std::max(lightest, darkest);
    }
    return lightest;
}

}  // namespace

TEST_F(Documents, AMinusSignOfAPageKeepsItsInkAtEveryPreviewScale)
{
    // An A4 page of minus signs alone, 9 points, at places that fall
    // across the pixel grid at every scale a preview shows (1/3, 1/2, 1,
    // 2): each sign keeps dark pixels.
    const std::filesystem::path file = root / "moins.pdf";
    const QSizeF a4(595, 842);
    const QFont font(QStringLiteral("Arial"), 9);
    std::vector<QRectF> signs;  // in points
    {
        QPdfWriter writer(QString::fromStdString(file.string()));
        writer.setResolution(72);
        writer.setPageSize(QPageSize(a4, QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        painter.setFont(font);
        // Measured for the writer, not the screen, because a size in points gives other widths at
        // another resolution.
        const QFontMetricsF metrics(font, &writer);
        const double width = metrics.horizontalAdvance(QLatin1Char('-'));
        for (int line = 0; line < 60; ++line) {
            const QPointF baseline(40 + (line % 7) * 71.3, 60 + line * 12.37);
            painter.drawText(baseline, QStringLiteral("-"));
            signs.emplace_back(baseline.x() - 2, baseline.y() - metrics.ascent(), width + 4,
                               metrics.ascent() + metrics.descent());
        }
    }
    std::unique_ptr<CPPDFDocument> document = CPPDFDocument::Open(CPFileSpec(file));
    ASSERT_TRUE(document);
    struct Case {
        double scale;
        int ratio;  // device pixels a unit
    };
    for (const Case c : {Case{1.0 / 3, 1}, Case{0.5, 1}, Case{1.0, 1}, Case{2.0, 1}, Case{0.5, 2}}) {
        // Rounded to whole units: at 1/3 the page is 198 by 281.
        const int width = int(std::lround(a4.width() * c.scale)), height = int(std::lround(a4.height() * c.scale));
        // Ten units of margin on each side, counted in device pixels here. The environment's
        // rectangle below is in units, and the image's pixel ratio makes the painter convert
        // between them.
        QImage image((width + 20) * c.ratio, (height + 20) * c.ratio, QImage::Format_ARGB32);
        image.setDevicePixelRatio(c.ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        CPQuartzGraphicEnv env(painter, Rect{0, 0, short(height + 20), short(width + 20)});
        // One more than the page each way, because a frame is one short of its rectangle; the page
        // is then drawn at the intended scale.
        Rect r{10, 10, short(10 + height + 1), short(10 + width + 1)};
        env.DrawDocument(document.get(), r, 1);
        painter.end();
        std::vector<QRect> boxes;
        const double toPixels = c.scale * c.ratio;
        for (const QRectF& sign : signs)
            boxes.push_back(QRectF(10 * c.ratio + sign.x() * toPixels, 10 * c.ratio + sign.y() * toPixels,
                                   sign.width() * toPixels, sign.height() * toPixels)
                                .toAlignedRect());
        EXPECT_LT(LightestInk(image, boxes), 160) << "at " << c.scale << " on " << c.ratio << " pixels a unit";
    }
}
