// The vector drawing of the QPainter environment and the off-screen images
// of the Qt drawing platform, read back from the image's pixels.

#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPOffscreenImage.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "platform/qt/bridge/QtDrawingPlatform.h"
#include "platform/qt/bridge/QtOffscreenImage.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Draws through the environment of an off-screen image and reads the pixels back, so a failure
// shows as a wrong colour or coverage and not as a wrong call. The early tests check single pixels
// chosen inside or just outside a figure. The later ones draw a scene two ways, by the environment
// and by a reference (the base class's steps, the same calls without DrawAtOnce, or a plain
// QPainter), then compare whole images. Those comparisons count inked pixels too, because two
// empty images would also agree. The last two tests cover how off-screen images are made and drawn
// into one another.
const CPRGBAColor kOpaqueRed{1.0f, 0.0f, 0.0f, 1.0f};
const CPRGBAColor kOpaqueBlue{0.0f, 0.0f, 1.0f, 1.0f};

// The largest difference of two pixels' components.
int PixelDifference(QRgb a, QRgb b)
{
    // The result is the worst single channel, not a sum: (255, 0, 0, 255) against (250, 0, 0, 248)
    // gives 7. Alpha counts like a colour, so a figure missing on one side shows up even where its
    // colour is black.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// Holds the image under test. A test that needs another size assigns a new one to `image`, and the
// helpers follow it, since they look the image up at each call.
class VectorDrawing : public ::testing::Test {
protected:
    VectorDrawing()
    {
        // Comes before the image is made, because measuring and drawing text in Qt needs an
        // application object.
        EnsureQtApplication();
        image = QtOffscreenImage::Make(100, 100);
    }
    // The reference belongs to the current image. Assigning `image` destroys the old one and its
    // environment with it, so a reference kept from before must not be used afterwards.
    CPGraphicEnv& env() { return image->Environment(); }
    // pixelColor gives components that are not multiplied by alpha: half-transparent red reads as
    // red 255 with alpha 128, not as red 128.
    QColor At(int x, int y) { return image->Image().pixelColor(x, y); }
    // Builds the path and paints nothing. The caller fills it or clips to it next, with whatever
    // colour, opacity and shadow are set by then.
    void Rectangle(double x, double y, double w, double h)
    {
        env().BeginPath();
        env().MoveToPoint({x, y});
        env().AddLineToPoint({x + w, y});
        env().AddLineToPoint({x + w, y + h});
        env().AddLineToPoint({x, y + h});
        env().ClosePath();
    }
    std::unique_ptr<QtOffscreenImage> image;
};

TEST_F(VectorDrawing, PathsAreFilledStrokedAndClippedToInTheEnvironmentsSpace)
{
    EXPECT_EQ(At(50, 50).alpha(), 0);  // a new image is transparent
    // The rectangle covers x 10 to 40 and y 10 to 30, with y growing downwards. So (20, 15) lies
    // inside, and (20, 35) is five rows below its lower edge.
    Rectangle(10, 10, 30, 20);
    env().SetFillColor(kOpaqueRed);
    env().FillPath();
    EXPECT_EQ(At(20, 15), QColor(Qt::red));
    EXPECT_EQ(At(20, 35).alpha(), 0);

    // The clip keeps x 50 to 100, so the blue fill of the whole image that follows may reach (75,
    // 50) but must leave the red at (20, 15) alone.
    env().SaveGraphicState();
    Rectangle(50, 0, 50, 100);
    env().ClipToPath();
    Rectangle(0, 0, 100, 100);
    env().SetFillColor(kOpaqueBlue);
    env().FillPath();
    env().RestoreGraphicState();
    EXPECT_EQ(At(75, 50), QColor(Qt::blue));
    EXPECT_EQ(At(20, 15), QColor(Qt::red));

    // The clip went with the state; the fill colour came back.
    Rectangle(0, 80, 50, 20);
    // No colour is set here on purpose: red has to come from the state before the save. The
    // rectangle ends at x 50, where the former clip began, so a clip left in place would hide it
    // entirely.
    env().FillPath();
    EXPECT_EQ(At(10, 90), QColor(Qt::red));

    env().BeginPath();
    env().MoveToPoint({0, 60});
    env().AddLineToPoint({40, 60});
    // A width of 4 around y 60 covers rows 58 to 62, which is why row 61 is inked and row 64 is
    // not.
    env().SetLineWidth(4);
    env().SetStrokeColor(kOpaqueBlue);
    env().StrokePath();
    EXPECT_EQ(At(20, 61), QColor(Qt::blue));
    EXPECT_EQ(At(20, 64).alpha(), 0);
    env().RestoreGraphicState();  // nothing saved: nothing happens
}

TEST_F(VectorDrawing, GlobalAlphaAndDropShadowsReachWhatIsDrawnNext)
{
    // Half of 255 is 127.5; the tolerance of 2 leaves room for rounding either way.
    env().SetGlobalAlpha(0.5);
    Rectangle(0, 0, 20, 20);
    env().SetFillColor(kOpaqueRed);
    env().FillPath();
    EXPECT_NEAR(At(10, 10).alpha(), 128, 2);

    env().SetGlobalAlpha(1.0);
    // The square spans 40 to 60, so its shadow spans 50 to 70. (50, 50) lies in both and must show
    // the square on top; (65, 65) lies in the shadow alone, far enough inside it for the blur of 3
    // not to lighten it.
    env().SetDropShadow(10, 10, 3, CPRGBAColor{0.0f, 0.0f, 0.0f, 1.0f});
    Rectangle(40, 40, 20, 20);
    env().FillPath();
    EXPECT_EQ(At(50, 50), QColor(Qt::red));
    EXPECT_EQ(At(65, 65), QColor(Qt::black));  // the shadow, down and right
    env().ClearDropShadow();
    Rectangle(40, 80, 10, 10);
    env().FillPath();
    // With the shadow still set, this square's shadow would span x 50 to 60 and y 90 to 100, and
    // this point is its middle.
    EXPECT_EQ(At(55, 95).alpha(), 0);
}

TEST_F(VectorDrawing, SavedStatesGiveBackTheOpacityWhicheverLevelChangedIt)
{
    // Each step: an opaque red square filled after the calls, and the alpha
    // it shows.
    struct Case {
        const char* name;
        std::function<void(CPGraphicEnv&)> calls;
        int alpha;
    };
    // The filled square's alpha shows which opacity is in force after the calls: 255 for 1.0 and
    // 128 for 0.5.
    const Case cases[] = {
        {"changed inside the inner of two states, both restored",
         [](CPGraphicEnv& e) {
             e.SaveGraphicState();
             e.SaveGraphicState();
             e.SetGlobalAlpha(0.5);
             e.RestoreGraphicState();
             e.RestoreGraphicState();
         },
         255},
        {"changed inside the outer state, the inner restored",
         [](CPGraphicEnv& e) {
             // The opacity is set before the inner save, so the inner restore goes back to 0.5 and
             // not to 1.0. The outer state stays open when the square is drawn.
             e.SaveGraphicState();
             e.SetGlobalAlpha(0.5);
             e.SaveGraphicState();
             e.RestoreGraphicState();
         },
         128},
        {"changed inside the inner state, the inner restored",
         [](CPGraphicEnv& e) {
             e.SaveGraphicState();
             e.SaveGraphicState();
             e.SetGlobalAlpha(0.25);
             e.RestoreGraphicState();
         },
         255},
        {"changed on the painter itself inside a state",
         [](CPGraphicEnv& e) {
             e.SaveGraphicState();
             // Sets the opacity behind the environment's back, without SetGlobalAlpha, so a
             // restore that relied on the environment's own record of changes would miss it. The
             // cast holds because these environments come from QtOffscreenImage.
             static_cast<CPQuartzGraphicEnv&>(e).Painter().setOpacity(0.5);
             e.RestoreGraphicState();
         },
         255},
        {"more restored than saved",
         [](CPGraphicEnv& e) {
             // There is no matching save, so the restore must leave the 0.5 as it is and not reset
             // it.
             e.SetGlobalAlpha(0.5);
             e.RestoreGraphicState();
         },
         128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new image for each case, since some cases leave a state open or an opacity changed,
        // which would carry over into the next one.
        image = QtOffscreenImage::Make(40, 40);
        c.calls(env());
        Rectangle(0, 0, 20, 20);
        env().SetFillColor(kOpaqueRed);
        env().FillPath();
        EXPECT_NEAR(At(10, 10).alpha(), c.alpha, 2);
    }
}

TEST_F(VectorDrawing, AnOutlinedFacePaintsWhatItsStepsPaint)
{
    // Faces drawn by the environment against the same drawn through the
    // saved state, clip, shading and stroke they stand for, at once and
    // played in bands of rows; then a square, which no shadow or clip of
    // the face reaches.
    auto faceOf = [](std::initializer_list<CPFloatPoint> corners, double alpha, double blur = 0.0) {
        // Corners are copied with no check on their number, so pass exactly the four that the axis
        // below reads.
        CPOutlinedFace face;
        std::copy(corners.begin(), corners.end(), face.corners);
        // The axis is vertical, at the fourth corner's x, and runs from the greater y of corners 0
        // and 3 to the lesser y of corners 1 and 2. For the slanted side that is (20.3, 1250.6) to
        // (20.3, 300.4).
        face.axisFrom = {face.corners[3].x, std::max(face.corners[0].y, face.corners[3].y)};
        face.axisTo = {face.corners[3].x, std::min(face.corners[1].y, face.corners[2].y)};
        // The function is asked for negative values too: at t = -1 it gives red 0.9 and blue 0.
        // Blue passes 1 once t exceeds 2/3, so a component beyond its range must come out alike in
        // both drawings.
        face.shading.start = -1.0;
        face.shading.color = [alpha](double t) {
            return CPRGBAColor{float(0.5 - 0.4 * t), 0.2f, float(0.6 + 0.6 * t), float(alpha)};
        };
        face.outlineWidth = 0.5;
        face.outline = CPRGBAColor{0.6f, 0.6f, 0.6f, 1.0f};
        face.shadowDx = 2.0;
        face.shadowDy = -2.0;
        face.shadowBlur = blur;
        face.shadowColor = CPRGBAColor{1.0f, 1.0f, 1.0f, 0.5f};
        return face;
    };
    struct Case {
        const char* name;
        CPOutlinedFace face;
        bool clipped;
    };
    // Many coordinates fall between pixels so that smoothed edges are compared as well. The
    // crossed corners of "not convex" and the single line of "flat" are shapes that a shortcut for
    // plain quadrilaterals could get wrong.
    const Case cases[] = {
        {"slanted side", faceOf({{20.3, 1250.6}, {70.1, 1200.8}, {70.1, 300.4}, {20.3, 350.2}}, 0.8), false},
        {"thin bar", faceOf({{100.4, 1300}, {100.4, 200.3}, {101.5, 200.3}, {101.5, 1300}}, 0.8), false},
        {"opaque top", faceOf({{150.2, 400.5}, {200.2, 350.5}, {201.3, 350.5}, {151.3, 400.5}}, 1.0), false},
        {"under a clip", faceOf({{20.3, 1250.6}, {70.1, 1200.8}, {70.1, 300.4}, {20.3, 350.2}}, 0.8), true},
        {"not convex", faceOf({{20, 900}, {120, 100}, {20, 100}, {120, 900}}, 0.8), false},
        {"flat", faceOf({{20, 900}, {20, 600}, {20, 300}, {20, 100}}, 0.8), false},
        // A blurred shadow: one layer for a run of faces, against the
        // shadow of each step kept inside the face.
        {"slanted side, blurred", faceOf({{20.3, 1250.6}, {70.1, 1200.8}, {70.1, 300.4}, {20.3, 350.2}}, 0.8, 3.0),
         false},
        {"thin bar, blurred", faceOf({{100.4, 1300}, {100.4, 200.3}, {101.5, 200.3}, {101.5, 1300}}, 0.8, 3.0), false},
    };
    auto draw = [](CPGraphicEnv& e, const Case& c, bool byEnvironment) {
        // Set before the face and not again, so the closing square also shows whether drawing the
        // face changed the fill colour.
        e.SetFillColor(CPRGBAColor{0.0f, 0.5f, 0.0f, 0.5f});
        if (c.clipped) {
            e.SaveGraphicState();
            e.BeginPath();
            e.MoveToPoint({0, 0});
            e.AddLineToPoint({300, 0});
            e.AddLineToPoint({300, 800});
            e.AddLineToPoint({0, 800});
            e.ClosePath();
            e.ClipToPath();
        }
        // The plain call is virtual and reaches the environment's own way of drawing a face. The
        // qualified one skips that override and runs the base class's version on the same
        // environment, which serves as the reference.
        if (byEnvironment)
            e.DrawOutlinedFace(c.face);
        else
            e.CPGraphicEnv::DrawOutlinedFace(c.face);
        if (c.clipped)
            e.RestoreGraphicState();
        // The square lies at y 1000 to 1060, below the clip's edge at 800. A clip left behind
        // would remove it, and a shadow left behind would add ink beside it.
        e.BeginPath();
        e.MoveToPoint({200, 1000});
        e.AddLineToPoint({260, 1000});
        e.AddLineToPoint({260, 1060});
        e.AddLineToPoint({200, 1060});
        e.ClosePath();
        e.FillPath();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool banded : {false, true}) {
            SCOPED_TRACE(banded ? "in bands" : "at once");
            auto byEnvironment = QtOffscreenImage::Make(300, 1400);
            auto bySteps = QtOffscreenImage::Make(300, 1400);
            ASSERT_TRUE(byEnvironment && bySteps);
            // Both images go through the same mode, banded or not, so any difference comes from
            // how the face is drawn and not from the bands.
            for (auto* target : {byEnvironment.get(), bySteps.get()}) {
                CPGraphicEnv& e = target->Environment();
                const bool own = target == byEnvironment.get();
                if (banded)
                    e.DrawAtOnce([&] { draw(e, c, own); });
                else
                    draw(e, c, own);
            }
            int inked = 0, apart = 0, worst = 0;
            for (int y = 0; y < 1400; ++y)
                for (int x = 0; x < 300; ++x) {
                    const QRgb a = byEnvironment->Image().pixel(x, y), b = bySteps->Image().pixel(x, y);
                    inked += qAlpha(b) > 0;
                    apart += a != b;
                    worst = std::max(worst, PixelDifference(a, b));
                }
            // The closing square alone inks 60 × 60 = 3600 pixels, so this floor holds for the
            // flat face too.
            EXPECT_GT(inked, 3000);
            // Without blur the two ways must agree to the last bit. With blur the shadow is worked
            // out differently, so up to 3 levels are allowed and the number of differing pixels is
            // printed on failure.
            if (c.face.shadowBlur == 0.0)
                EXPECT_EQ(apart, 0);
            else
                EXPECT_LE(worst, 3) << apart;
        }
    }
}

TEST_F(VectorDrawing, ShadingsFollowTheirFunctionWhereItClamps)
{
    // Red rises twice as fast as the axis and stays full from the middle on.
    CPShading shading;
    // At x 25 of 100, t is 0.25 and red 0.5, hence about 128. At x 52 the function gives 1.04,
    // which must be held at full red and neither wrap round nor be stretched over the axis.
    shading.color = [](double t) { return CPRGBAColor{float(2.0 * t), 0.0f, 0.0f, 1.0f}; };
    env().DrawAxialShading({0, 0}, {100, 0}, shading);
    EXPECT_NEAR(At(25, 50).red(), 128, 4);
    EXPECT_GE(At(52, 50).red(), 250);
    EXPECT_EQ(At(90, 50).red(), 255);

    // Not extended beyond its end: nothing past x 50.
    auto second = QtOffscreenImage::Make(100, 100);
    shading.extendEnd = false;
    second->Environment().DrawAxialShading({0, 0}, {50, 0}, shading);
    EXPECT_EQ(second->Image().pixelColor(40, 10).alpha(), 255);
    EXPECT_EQ(second->Image().pixelColor(60, 10).alpha(), 0);

    // A shading of no extent paints nothing.
    auto third = QtOffscreenImage::Make(10, 10);
    // The start and end coincide here, and both radii are 0 in the next call, so there is no
    // direction or distance to work out t from.
    third->Environment().DrawAxialShading({5, 5}, {5, 5}, shading);
    third->Environment().DrawRadialShading({5, 5}, 0, {5, 5}, 0, shading);
    EXPECT_EQ(third->Image().pixelColor(5, 5).alpha(), 0);

    // Pixel (50, 75) is about 25 from the centre: t is 25 / 40 = 0.625, red would be 1.25 and is
    // held at 255. The centre stays nearly black, t being close to 0 there. The shading is opaque,
    // so the earlier one does not show through.
    shading.extendEnd = true;
    env().DrawRadialShading({50, 50}, 0, {50, 50}, 40, shading);
    EXPECT_LT(At(50, 50).red(), 20);
    EXPECT_EQ(At(50, 75).red(), 255);
}

TEST_F(VectorDrawing, TextTurnsAroundItsBaselinePointAndMissingFamiliesFallBack)
{
    auto wide = QtOffscreenImage::Make(200, 200);
    CPGraphicEnv& env = wide->Environment();
    // The family is meant not to exist. Four capitals at size 20 must still measure wider than 20,
    // which shows that a real font stood in for it.
    const CPTextFont font{"A family no system has", 20.0, false};
    const CPTextMetrics metrics = env.MeasureText("HHHH", font);
    EXPECT_GT(metrics.width, 20.0);
    EXPECT_GT(metrics.ascent, 5.0);
    EXPECT_GT(env.MeasureText("HHHH", CPTextFont{"Times", 20.0, true}).width, 20.0);

    env.SetFillColor(CPRGBAColor{0.0f, 0.0f, 0.0f, 1.0f});
    env.DrawTextAtAngle("HHHH", {100, 100}, 90.0, font, false);
    // Upright: the ink rises above the point and stays left of it.
    const QImage& pixels = wide->Image();
    // `right` counts all ink outside the allowed area, below the point as well as to the right of
    // it. Columns 100 and 101 are allowed for smoothed edges.
    int above = 0, right = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (pixels.pixelColor(x, y).alpha() > 0)
                (y < 100 && x <= 101 ? above : right)++;
    EXPECT_GT(above, 20);
    EXPECT_EQ(right, 0);
}

TEST_F(VectorDrawing, AWholeDrawingIsDoneWhenItReturnsAndItsFailureReachesTheCaller)
{
    // Fills tall enough for the painter to split them across threads.
    image = QtOffscreenImage::Make(400, 2000);
    // The pixels are read straight after this call, so work still running on other threads when it
    // returned would show as missing ink. The stroke runs from x 150 to 350 but the clip keeps 200
    // to 300: (250, 1000) is blue and (170, 1000) stays empty.
    env().DrawAtOnce([this] {
        env().SetFillColor(kOpaqueRed);
        Rectangle(10, 10, 100, 1900);
        env().FillPath();
        env().SaveGraphicState();
        Rectangle(200, 0, 100, 2000);
        env().ClipToPath();
        env().BeginPath();
        env().MoveToPoint({150, 1000});
        env().AddLineToPoint({350, 1000});
        env().SetStrokeColor(kOpaqueBlue);
        env().SetLineWidth(20);
        env().StrokePath();
        env().RestoreGraphicState();
    });
    EXPECT_EQ(At(60, 1500), QColor(Qt::red));
    EXPECT_EQ(At(250, 1000), QColor(Qt::blue));
    EXPECT_EQ(At(170, 1000).alpha(), 0) << "the stroke is cut by the clip";
    // Nested, in place.
    int depth = 0;
    // The inner drawing must run within the outer one, exactly once: a depth of 0 would mean it
    // was dropped or put off, and 2 that it was repeated.
    env().DrawAtOnce([&] { env().DrawAtOnce([&] { ++depth; }); });
    EXPECT_EQ(depth, 1);

    // Played in bands of rows, a drawing inks the pixels it inks at once,
    // each within a few levels (a shading's steps and a long line's edges
    // are worked out from each band's rows):
    // figures across the bands' edges, half transparent over each other,
    // under a clip, shaded, turned text, a stroke with its shadow.
    auto drawing = [](CPGraphicEnv& e) {
        // Takes the environment as a parameter so that the very same calls can go to both images.
        e.SetFillColor(CPRGBAColor{1.0f, 0.0f, 0.0f, 0.6f});
        e.BeginPath();
        e.AddOvalInRect({20, 100, 300, 900});
        e.FillPath();
        e.SaveGraphicState();
        e.BeginPath();
        e.MoveToPoint({50, 300});
        e.AddLineToPoint({380, 500});
        e.AddLineToPoint({100, 1700});
        e.ClosePath();
        e.ClipToPath();
        CPShading shading;
        shading.color = [](double t) { return CPRGBAColor{0.0f, float(t), 1.0f, 0.7f}; };
        e.DrawAxialShading({0, 0}, {0, 2000}, shading);
        e.RestoreGraphicState();
        e.BeginPath();
        e.MoveToPoint({10, 10});
        e.AddLineToPoint({390, 1990});
        e.SetLineWidth(7);
        e.SetStrokeColor(CPRGBAColor{0.0f, 0.0f, 0.0f, 1.0f});
        e.SetDropShadow(4, -4, 2, CPRGBAColor{0.5f, 0.5f, 0.5f, 0.5f});
        e.StrokePath();
        e.ClearDropShadow();
        e.SetFillColor(CPRGBAColor{0.0f, 0.0f, 0.0f, 1.0f});
        e.DrawTextAtAngle("Recettes et dépenses", {200, 1400}, 90.0, CPTextFont{"Lucida Grande", 30.0, true}, false);
    };
    auto banded = QtOffscreenImage::Make(400, 2000);
    auto direct = QtOffscreenImage::Make(400, 2000);
    banded->Environment().DrawAtOnce([&] { drawing(banded->Environment()); });
    drawing(direct->Environment());
    int inked = 0, drawn = 0, worst = 0;
    for (int y = 0; y < 2000; ++y)
        for (int x = 0; x < 400; ++x) {
            const QRgb a = banded->Image().pixel(x, y), b = direct->Image().pixel(x, y);
            // `inked` counts the reference and `drawn` the banded image. A lost or doubled piece
            // changes the total or the colours, so both are checked.
            inked += qAlpha(b) > 0;
            drawn += qAlpha(a) > 0;
            worst = std::max(worst, PixelDifference(a, b));
        }
    EXPECT_GT(inked, 100000);
    // The allowance is a thousandth of the reference: for 200000 inked pixels, 200 may differ
    // along the edges.
    EXPECT_NEAR(drawn, inked, inked / 1000);
    EXPECT_LE(worst, 6);
    // The exception starts inside the callback and must come out of DrawAtOnce with its type kept,
    // so that a caller can catch it as if it had drawn directly.
    EXPECT_THROW(env().DrawAtOnce([] { throw std::runtime_error("no room"); }), std::runtime_error);
}

TEST_F(VectorDrawing, ALongPathIsStrokedAndFilledAsThePainterDoesIt)
{
    // A zigzag of 200 points and circles over 300 rows, with its shadow,
    // against the painter's own stroke of the same path.
    image = QtOffscreenImage::Make(400, 300);
    QPainterPath path;
    env().BeginPath();
    for (int i = 0; i < 200; ++i) {
        // x runs from 5 to 393.05 in steps of 1.95. Even points lie near the top and odd ones near
        // the bottom, so nearly every segment crosses most of the rows; the remainders keep the
        // peaks from lining up.
        const QPointF p(5 + i * 1.95, i % 2 ? 290.0 - (i % 7) * 3.3 : 10.0 + (i % 5) * 4.1);
        if (i == 0) {
            env().MoveToPoint({p.x(), p.y()});
            path.moveTo(p);
        } else {
            env().AddLineToPoint({p.x(), p.y()});
            path.lineTo(p);
        }
        // Ten circles, at points 0, 20 and so on to 180. In Qt the next line starts from the
        // circle's rightmost point and not from the zigzag's, so AddOvalInRect has to leave its
        // current point in the same place for the two to match.
        if (i % 20 == 0) {
            env().AddOvalInRect({p.x() - 4, p.y() - 4, 8, 8});
            path.addEllipse(QRectF(p.x() - 4, p.y() - 4, 8, 8));
        }
    }
    env().SetLineWidth(2);
    env().SetStrokeColor(kOpaqueBlue);
    // A sharp shadow, to compare with the painter's stroke.
    env().SetDropShadow(3, -3, 0, CPRGBAColor{0.0f, 0.0f, 0.0f, 0.5f});
    env().StrokePath();
    env().ClearDropShadow();
    // The same zigzag closed along the bottom and filled, half transparent.
    QPainterPath area;
    // QPainterPath fills by the odd-even rule unless told otherwise; FillPath is compared with the
    // winding rule.
    area.setFillRule(Qt::WindingFill);
    env().BeginPath();
    env().MoveToPoint({5, 299});
    area.moveTo(5, 299);
    for (int i = 0; i < 200; ++i) {
        const QPointF p(5 + i * 1.95, i % 2 ? 250.0 - (i % 7) * 3.3 : 30.0 + (i % 5) * 4.1);
        env().AddLineToPoint({p.x(), p.y()});
        area.lineTo(p);
    }
    env().AddLineToPoint({393, 299});
    area.lineTo(393, 299);
    env().ClosePath();
    area.closeSubpath();
    env().SetFillColor(CPRGBAColor{1.0f, 0.0f, 0.0f, 0.5f});
    env().FillPath();

    QImage expected(400, 300, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        // Flat caps and mitred joins are spelled out because QPen's defaults are square caps and
        // bevelled joins, which would differ at the ends and at each sharp turn.
        QPen pen(QColor(0, 0, 0, 128), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        // Same order as above: shadow, stroke, then the half-transparent area. Another order would
        // blend to other colours.
        painter.strokePath(path.translated(3, -3), pen);
        pen.setColor(Qt::blue);
        painter.strokePath(path, pen);
        painter.fillPath(area, QColor(255, 0, 0, 128));
    }
    int inked = 0, drawn = 0, worst = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const QRgb a = image->Image().pixel(x, y), b = expected.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            inked += qAlpha(b) > 0;
            drawn += qAlpha(a) > 0;
            worst = std::max(worst, d);
        }
    EXPECT_GT(inked, 10000);
    // The same pixels inked, each within a few levels: no seam, no piece
    // missing or drawn twice.
    EXPECT_LE(worst, 8);
    EXPECT_NEAR(drawn, inked, inked / 200);
}

TEST_F(VectorDrawing, StrokesAndFillsUnderAClipMatchThePaintersOwnClip)
{
    // Convex clips (cut before filling), two in a row, one that is not convex
    // and one flat: each against the painter clipping the same figures.
    struct Case {
        const char* name;
        std::vector<std::vector<QPointF>> clips;
    };
    const Case cases[] = {
        {"triangle", {{{20, 10}, {180, 40}, {60, 190}}}},
        {"two quadrilaterals",
         {{{10, 10}, {190, 20}, {170, 180}, {30, 160}}, {{100, 0}, {200, 100}, {100, 200}, {0, 100}}}},
        {"not convex", {{{10, 10}, {190, 10}, {190, 190}, {100, 100}, {10, 190}}}},
        {"flat", {{{10, 10}, {100, 100}, {190, 190}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image = QtOffscreenImage::Make(200, 200);
        QImage expected(200, 200, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        // One save covers all the clips of a case, so the single restore at the end removes them
        // together.
        env().SaveGraphicState();
        for (const auto& corners : c.clips) {
            env().BeginPath();
            QPainterPath clip;
            for (std::size_t i = 0; i < corners.size(); ++i) {
                if (i == 0) {
                    env().MoveToPoint({corners[i].x(), corners[i].y()});
                    clip.moveTo(corners[i]);
                } else {
                    env().AddLineToPoint({corners[i].x(), corners[i].y()});
                    clip.lineTo(corners[i]);
                }
            }
            env().ClosePath();
            clip.closeSubpath();
            env().ClipToPath();
            // ClipToPath narrows the clip already there, so the painter must intersect from the
            // second clip on. The two quadrilaterals test this: replacing the first would let ink
            // out beyond it.
            painter.setClipPath(clip, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        }
        // A half-transparent square with its shadow, then a thick ring.
        Rectangle(30, 30, 120, 120);
        env().SetFillColor(CPRGBAColor{1.0f, 0.0f, 0.0f, 0.5f});
        // A sharp shadow, to compare with the painter's fill.
        env().SetDropShadow(6, -6, 0, CPRGBAColor{0.0f, 0.0f, 0.0f, 0.5f});
        env().FillPath();
        env().ClearDropShadow();
        QPainterPath square;
        square.addRect(QRectF(30, 30, 120, 120));
        painter.fillPath(square.translated(6, -6), QColor(0, 0, 0, 128));
        painter.fillPath(square, QColor(255, 0, 0, 128));
        env().BeginPath();
        env().AddOvalInRect({20, 20, 160, 160});
        env().SetLineWidth(12);
        env().SetStrokeColor(kOpaqueBlue);
        env().StrokePath();
        QPainterPath ring;
        ring.addEllipse(QRectF(20, 20, 160, 160));
        painter.strokePath(ring, QPen(Qt::blue, 12, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        env().RestoreGraphicState();
        // Finishes the reference before its pixels are read.
        painter.end();

        int inked = 0, drawn = 0, apart = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const QRgb a = image->Image().pixel(x, y), b = expected.pixel(x, y);
                inked += qAlpha(b) > 0;
                drawn += qAlpha(a) > 0;
                apart += PixelDifference(a, b) > 8;
            }
        // Three points on one line enclose nothing, so a clip to them must hide everything and not
        // be taken for no clip at all. The checks below expect ink and are skipped.
        if (std::string(c.name) == "flat") {
            EXPECT_EQ(inked, 0);
            EXPECT_EQ(drawn, 0);
            continue;
        }
        // Differences are judged by their number here and not by the worst level: with 10000 inked
        // pixels, fewer than 400 may be more than 8 levels apart.
        EXPECT_GT(inked, 5000);
        // Pixels apart only along the clip's sides, where the cut figure's
        // edge is smoothed and the painter's clip is not.
        EXPECT_LT(apart, inked / 25);
        EXPECT_NEAR(drawn, inked, inked / 25);
    }
}

TEST(OffscreenImages, MadeByTheQtPlatformWithinTheirLimits)
{
    EnsureQtApplication();
    InstallQtDrawingPlatform();
    struct Case {
        int width, height;
        bool made;
    };
    // 32768 × 1 is small but refused for its width. 20000 × 20000 has shorter sides and is refused
    // all the same: at four bytes a pixel it would take 1.6 GB.
    const Case cases[] = {{800, 500, true}, {1, 1, true},      {0, 10, false},
                          {10, -1, false},  {32768, 1, false}, {20000, 20000, false}};
    for (const Case& c : cases) {
        std::unique_ptr<CPOffscreenImage> image = CPMakeOffscreenImage(c.width, c.height);
        EXPECT_EQ(image != nullptr, c.made) << c.width << "x" << c.height;
        if (image) {
            EXPECT_EQ(image->Width(), c.width);
            // At least, not exactly: a row may be padded, so code walking the rows must step by
            // BytesPerRow and not by 4 × width.
            EXPECT_EQ(image->BytesPerRow() >= 4L * c.width, true);
        }
    }
    // CPMakeOffscreenImage depends on the installed platform. Once it is removed, even a size
    // within the limits gives null.
    RemoveQtDrawingPlatform();
    EXPECT_EQ(CPMakeOffscreenImage(10, 10), nullptr);
}

TEST(OffscreenImages, DrawIntoAnotherImageOverOrInPlaceOfItsPixels)
{
    EnsureQtApplication();
    struct Case {
        CPImageCompositing compositing;
        QColor expected;
    };
    // Half-transparent red over opaque blue gives 128 red and 127 blue, still opaque. Copy drops
    // the blue and takes the source's alpha of 128 with it; red then reads 255, as the components
    // are not multiplied by alpha.
    const Case cases[] = {{CPImageCompositing::Over, QColor(128, 0, 127)},
                          {CPImageCompositing::Copy, QColor(255, 0, 0, 128)}};
    for (const Case& c : cases) {
        auto source = QtOffscreenImage::Make(20, 20);
        source->Environment().SetFillColor(CPRGBAColor{1.0f, 0.0f, 0.0f, 0.5f});
        source->Environment().BeginPath();
        // A circle of radius 150 around (50, 50). The farthest corner of either small image is
        // about 71 away, so it covers the image entirely, with no smoothed edge in it.
        source->Environment().AddOvalInRect({-100, -100, 300, 300});
        source->Environment().FillPath();

        auto target = QtOffscreenImage::Make(40, 40);
        CPGraphicEnv& env = target->Environment();
        env.SetFillColor(kOpaqueBlue);
        env.BeginPath();
        env.AddOvalInRect({-100, -100, 300, 300});
        env.FillPath();
        // The source's left half, stretched over the target's right half.
        source->DrawInto(env, {20, 0, 20, 40}, {0, 0, 10, 20}, 1.0, c.compositing);
        // The 10 × 20 source part is doubled to 20 × 40 at x 20. (30, 20) is the middle of that
        // area, away from edges that scaling might blend; (10, 20) lies outside it and must stay
        // blue.
        const QColor pixel = target->Image().pixelColor(30, 20);
        EXPECT_NEAR(pixel.red(), c.expected.red(), 3);
        EXPECT_NEAR(pixel.blue(), c.expected.blue(), 3);
        EXPECT_NEAR(pixel.alpha(), c.expected.alpha(), 3);
        EXPECT_EQ(target->Image().pixelColor(10, 20), QColor(Qt::blue));
    }
}

}  // namespace
