// Drop shadows in the running program: what a chart draws with a shadow
// (a filled figure, a stroked curve, a label) casts it blurred by the
// shadow's radius, drawn at once or through a chart's banded drawing, in the
// images the program's drawing environment makes: across the shadow's edge
// the darkness falls off over several pixels instead of stopping at once as
// a sharp copy of the figure would.

#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPOffscreenImage.h"
#include "tests/program/ExamplesRunSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 200;
const CPRGBAColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};

struct ShadowCase {
    const char* name;
    std::function<void(CPGraphicEnv&)> draw;  // in white, the shadow set
    bool row;                                 // scanned along a row (else a column)
    int line;                                 // that row's or column's number
};

// Pixels along the line that hold a partial level of the shadow's dark
// colour: between a tenth and nine tenths of the darkest seen there. The
// figure's own white pixels (its smoothed edges too) do not count.
int PartialShadowLevels(const unsigned char* pixels, long bytesPerRow, bool row, int line)
{
    std::vector<std::uint32_t> seen;
    for (int i = 0; i < kSide; ++i) {
        const int x = row ? i : line;
        const int y = row ? line : i;
        std::uint32_t pixel;
        std::memcpy(&pixel, pixels + y * bytesPerRow + x * 4, 4);
        seen.push_back(pixel);
    }
    auto dark = [](std::uint32_t p) { return ((p >> 16) & 0xFF) * 4 < (p >> 24); };
    unsigned darkest = 0;
    for (std::uint32_t p : seen)
        if (dark(p))
            darkest = std::max(darkest, unsigned(p >> 24));
    int partial = 0;
    for (std::uint32_t p : seen)
        if (dark(p) && (p >> 24) * 10 > darkest && (p >> 24) * 10 < darkest * 9)
            ++partial;
    return darkest > 40 ? partial : -1;
}

using ChartShadowsProgram = ExamplesProgramTest;

TEST_F(ChartShadowsProgram, AShadowIsBlurredByItsRadiusNotASharpCopy)
{
    const ShadowCase cases[] = {
        {"a filled square",
         [](CPGraphicEnv& env) {
             env.SetFillColor(kWhite);
             env.BeginPath();
             env.MoveToPoint({40, 40});
             env.AddLineToPoint({100, 40});
             env.AddLineToPoint({100, 100});
             env.AddLineToPoint({40, 100});
             env.ClosePath();
             env.FillPath();
         },
         true, 70},
        {"a stroked curve",
         [](CPGraphicEnv& env) {
             env.SetStrokeColor(kWhite);
             env.SetLineWidth(4.0);
             env.BeginPath();
             env.MoveToPoint({20, 60});
             env.AddLineToPoint({100, 62});
             env.AddLineToPoint({180, 60});
             env.StrokePath();
         },
         false, 100},
        {"a label",
         [](CPGraphicEnv& env) {
             env.SetFillColor(kWhite);
             env.DrawTextAtAngle("IIII", {40, 120}, 0.0, CPTextFont{"Helvetica", 60.0, true}, false);
         },
         true, 100},
    };
    struct Seen {
        std::string name;
        int partial;
    };
    std::vector<Seen> seen;
    const int code = Run([&] {
        for (const ShadowCase& c : cases) {
            for (bool banded : {false, true}) {
                std::unique_ptr<CPOffscreenImage> image = CPMakeOffscreenImage(kSide, kSide);
                ASSERT_NE(image, nullptr);
                CPGraphicEnv& env = image->Environment();
                auto draw = [&] {
                    env.SaveGraphicState();
                    env.SetDropShadow(6.0, 6.0, 8.0, CPRGBAColor{0.0f, 0.0f, 0.0f, 0.8f});
                    c.draw(env);
                    env.RestoreGraphicState();
                };
                if (banded)
                    env.DrawAtOnce(draw);
                else
                    draw();
                seen.push_back({std::string(c.name) + (banded ? ", banded" : ""),
                                PartialShadowLevels(image->Pixels(), image->BytesPerRow(), c.row, c.line)});
            }
        }
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(seen.size(), 6u);
    // A blur of radius 8 spreads an edge over about ten pixels; a sharp copy
    // has at most the one its smoothing leaves.
    for (const Seen& s : seen)
        EXPECT_GE(s.partial, 5) << s.name;
}

}  // namespace
