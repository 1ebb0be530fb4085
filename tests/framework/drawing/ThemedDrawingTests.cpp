/*
 * Checks themed drawing by comparing the calls a recording environment noted with the expected
 * text. Each test draws into a CPRecordingGraphicEnv, through its methods or through the free
 * functions that take an environment, then reads the calls back with Calls, which picks out the
 * named ones in order. ClearLog separates two drawings in the same environment but is not relied
 * on to reset colours or modes. Where the final state matters, the tests ask the environment for
 * its colour or anti-aliasing instead.
 */
#include "framework/core/CPString.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// In the order top, left, bottom, right: 20 high and 40 wide. MoveTo and LineTo take the
// horizontal position first, so the numbers appear swapped in their calls.
const Rect kRect{10, 20, 30, 60};

TEST(ThemedDrawing, Plain3DRectangleErasesThenFramesInBlack)
{
    struct Case {
        bool pushed;
        std::string erase;
    } cases[] = {{true, "SetBackColor((0,0,0))"}, {false, "SetBackColor((65535,65535,65535))"}};
    for (const Case& c : cases) {
        CPRecordingGraphicEnv env;
        env.Draw3DRect(kRect, false, c.pushed);
        // PaintRect is asked for although none is expected, so a fill by painting instead of
        // erasing would fail the test.
        EXPECT_EQ(
            env.Calls({"SetBackColor", "SetForeColor", "EraseRect", "PaintRect", "FrameRect", "ClearDrawingMode"}),
            (Calls{c.erase, "EraseRect(10,20,30,60)", "SetForeColor((0,0,0))", "FrameRect(10,20,30,60)",
                   "ClearDrawingMode()"}));
        // Anti-aliasing is switched off for the drawing and on again afterwards.
        EXPECT_EQ(env.Calls({"SetAntiAliasing"}), (Calls{"SetAntiAliasing(false)", "SetAntiAliasing(true)"}));
    }
}

TEST(ThemedDrawing, ActiveRectanglesAreFilledAndLit)
{
    CPRecordingGraphicEnv env;
    env.Draw3DRect(kRect, true, false);
    // The light line runs one pixel inside the frame: up the left side from (21,29) to (21,11),
    // then along the top to 60. The black frame comes last, over the ends of the line.
    EXPECT_EQ(
        env.Calls({"SetForeColor", "PaintRect", "MoveTo", "LineTo", "FrameRect"}),
        (Calls{"SetForeColor((52428,52428,52428))", "PaintRect(10,20,30,60)", "SetForeColor((65535,65535,65535))",
               "MoveTo(21,29)", "LineTo(21,11)", "LineTo(60,11)", "SetForeColor((0,0,0))", "FrameRect(10,20,30,60)"}));

    env.ClearLog();
    env.Draw3DRect(kRect, true, true);
    // Pushed in, the rectangle gets a second line along the right and bottom, two pixels inside at
    // 58 and 28, drawn before the darker one at the left and top.
    EXPECT_EQ(env.Calls({"SetForeColor", "PaintRect", "MoveTo", "LineTo"}),
              (Calls{"SetForeColor((40000,40000,40000))", "PaintRect(10,20,30,60)", "SetForeColor((52428,52428,52428))",
                     "MoveTo(58,11)", "LineTo(58,28)", "LineTo(21,28)", "SetForeColor((34734,34734,34734))",
                     "MoveTo(21,29)", "LineTo(21,11)", "LineTo(60,11)", "SetForeColor((0,0,0))"}));
}

TEST(ThemedDrawing, PopUpTargetRowsNarrowDownwards)
{
    CPRecordingGraphicEnv env;
    env.Draw3DPopUpTarget(10, 20, 7, false);
    // Each row starts one pixel further right and lower and is two shorter: 7, 5, 3, 1. Line is
    // relative, so its first number is the length.
    EXPECT_EQ(env.Calls({"MoveTo", "Line"}), (Calls{"MoveTo(10,20)", "Line(7,0)", "MoveTo(11,21)", "Line(5,0)",
                                                    "MoveTo(12,22)", "Line(3,0)", "MoveTo(13,23)", "Line(1,0)"}));
    EXPECT_EQ(env.GetForeColor(), kCPBlackColor);
}

TEST(ThemedDrawing, ToolBarSliderBars)
{
    CPRecordingGraphicEnv env;
    env.Draw3DToolBarSlider(kRect, true, 0, false, false);
    // With no bars, the complete log shows that nothing is painted.
    EXPECT_EQ(env.Log(), (Calls{"Draw3DToolBarSlider(10,20,30,60,true,0,false,false)", "ClearDrawingMode()",
                                "ClearDrawingMode()"}));

    env.ClearLog();
    env.Draw3DToolBarSlider(kRect, true, 2, false, false);
    // The two bars touch and are three wide, 20 to 23 and 23 to 26. With the first flag false they
    // are stacked from the top instead, 10 to 13 and 13 to 16.
    EXPECT_EQ(env.Calls({"PaintRect"}), (Calls{"PaintRect(10,20,30,23)", "PaintRect(10,23,30,26)"}));
    env.ClearLog();
    env.Draw3DToolBarSlider(kRect, false, 2, false, false);
    EXPECT_EQ(env.Calls({"PaintRect"}), (Calls{"PaintRect(10,20,13,60)", "PaintRect(13,20,16,60)"}));
}

TEST(ThemedDrawing, ListLineBackgrounds)
{
    // Without stripes the line is white, highlighted or not; with stripes the highlight wins over
    // odd and even. Line -3 counts as odd, which a test for a remainder of 1 would miss, as -3 % 2
    // is -1 in C++.
    struct Case {
        bool hilited, striped;
        short line;
        RGBColor back;
    } cases[] = {
        {true, false, 1, kCPWhiteColor},         {false, false, 2, kCPWhiteColor},
        {true, true, 2, kCPListHiliteLineColor}, {false, true, 1, kCPListBlueLineColor},
        {false, true, 2, kCPListWhiteLineColor}, {false, true, -3, kCPListBlueLineColor},
    };
    for (const Case& c : cases) {
        CPRecordingGraphicEnv env;
        env.Draw3DListLineBackground(kRect, false, c.hilited, c.striped, c.line);
        EXPECT_EQ(env.GetBackColor(), c.back) << c.hilited << c.striped << c.line;
        EXPECT_EQ(env.Calls({"EraseRect"}), Calls{"EraseRect(10,20,30,60)"});
    }
}

TEST(ThemedDrawing, TableHeaders)
{
    // A flat column header is framed from one pixel further left, 19, and a flat row header from
    // one pixel higher, 9, so that the frame overlaps the edge before it. Headers that are not
    // flat are drawn from a picture.
    struct Case {
        CPTablePart part;
        bool hilited, flat;
        std::string drawn;
    } cases[] = {
        {kCPTableCorner, false, true, "FrameRect(10,20,30,60)"},
        {kCPTableColumnHeader, false, true, "FrameRect(10,19,30,60)"},
        {kCPTableRowHeader, true, true, "FrameRect(9,20,30,60)"},
        {kCPTableCorner, true, false, "DrawPicture(\"table_topleft_header_bkg.tiff\",10,20,30,60)"},
        {kCPTableColumnHeader, true, false, "DrawPicture(\"table_hilited_column_header_bkg.tiff\",10,20,30,60)"},
        {kCPTableRowHeader, false, false, "DrawPicture(\"table_row_header_bkg.tiff\",10,20,30,60)"},
    };
    for (const Case& c : cases) {
        CPRecordingGraphicEnv env;
        env.Draw3DTableHeaderBackground(kRect, c.part, false, false, c.hilited, c.flat);
        EXPECT_EQ(env.Calls({"FrameRect", "DrawPicture"}), Calls{c.drawn});
    }
    CPRecordingGraphicEnv env;
    // A value other than the three parts above draws neither frame nor picture.
    env.Draw3DTableHeaderBackground(kRect, CPTablePart(7), false, false, false, false);
    EXPECT_TRUE(env.Calls({"FrameRect", "DrawPicture"}).empty());
}

TEST(ThemedDrawing, DisclosureTriangleIsCentredVertically)
{
    CPRecordingGraphicEnv env;
    env.DrawHierarchicDisclosure(kRect, false, true);
    env.DrawHierarchicDisclosure(kRect, false, false);
    // The picture is 12 high in a rectangle of 20, so it starts (20 - 12) / 2 = 4 below the top,
    // at 14. Horizontally it stays at the left edge.
    EXPECT_EQ(env.Calls({"DrawPicture"}), (Calls{"DrawPicture(\"list_disclosure_open.tiff\",14,20,26,32)",
                                                 "DrawPicture(\"list_disclosure_closed.tiff\",14,20,26,32)"}));
}

TEST(ThemedDrawing, AutomaticPalette)
{
    RGBColor first, c;
    CPImpGetAutomaticColor(0, &first);
    // The palette repeats after 13 colours: 13 gives colour 0 again, and 18 below gives colour 5.
    CPImpGetAutomaticColor(13, &c);
    EXPECT_EQ(c, first);
    CPImpGetAutomaticColor(5, &c);
    EXPECT_EQ(c, (RGBColor{60947, 5898, 7864}));
    CPImpGetAutomaticColor(3, &c);
    EXPECT_EQ(c, (RGBColor{65535, 60292, 5898}));

    CPRecordingGraphicEnv env;
    CPImpAutomaticColor(&env, 18, &c);
    EXPECT_EQ(c, (RGBColor{60947, 5898, 7864}));
    // This form also makes the colour the current one, besides returning it.
    EXPECT_EQ(env.GetForeColor(), c);
}

TEST(ThemedDrawing, PictureWithBordersDrawsNinePieces)
{
    CPRecordingGraphicEnv env;
    CPDrawPictureWithBorders(&env, CPString("b.x.png"), Rect{0, 0, 100, 200}, 10, 20);
    // The pieces go clockwise from the top left, with the centre last. Borders are 10 high and 20
    // wide, so the centre is 10,20,90,180. The suffix goes before the last dot: "b.x.png" becomes
    // "b.x_tl.png".
    EXPECT_EQ(env.Calls({"DrawPicture"}),
              (Calls{"DrawPicture(\"b.x_tl.png\",0,0,10,20)", "DrawPicture(\"b.x_t.png\",0,20,10,180)",
                     "DrawPicture(\"b.x_tr.png\",0,180,10,200)", "DrawPicture(\"b.x_r.png\",10,180,90,200)",
                     "DrawPicture(\"b.x_br.png\",90,180,100,200)", "DrawPicture(\"b.x_b.png\",90,20,100,180)",
                     "DrawPicture(\"b.x_bl.png\",90,0,100,20)", "DrawPicture(\"b.x_l.png\",10,0,90,20)",
                     "DrawPicture(\"b.x_c.png\",10,20,90,180)"}));

    env.ClearLog();
    // A name without a dot gets the suffix at its end.
    CPDrawPictureWithBorders(&env, CPString("frame"), Rect{0, 0, 100, 200}, 10, 20);
    const Calls drawn = env.Calls({"DrawPicture"});
    ASSERT_EQ(drawn.size(), 9u);
    EXPECT_EQ(drawn.front(), "DrawPicture(\"frame_tl\",0,0,10,20)");
    EXPECT_EQ(drawn.back(), "DrawPicture(\"frame_c\",10,20,90,180)");
}

TEST(ThemedDrawing, DragFeedbackInExclusiveOr)
{
    CPRecordingGraphicEnv env;
    // The position 0 draws no line, so just the one at 50 appears, and the mode is set back to 8
    // afterwards.
    CPImpDrawDragVertLine(&env, 0, 50, 10, 90);
    EXPECT_EQ(env.Calls({"SetDrawMode", "MoveTo", "LineTo"}),
              (Calls{"SetDrawMode(10)", "MoveTo(50,10)", "LineTo(50,90)", "SetDrawMode(8)"}));

    env.ClearLog();
    // In this call the second position is the one without a line, -1. In the same way the line of
    // four zeros and the null rectangle below draw nothing.
    CPImpDrawDragHoriLine(&env, 5, -1, 0, 40);
    CPImpDrawDragLine(&env, 0, 0, 0, 0, 1, 2, 3, 4);
    const Rect a{1, 2, 3, 4};
    CPImpDrawDragRect(&env, nullptr, &a);
    EXPECT_EQ(env.Calls({"MoveTo", "LineTo", "FrameRect"}),
              (Calls{"MoveTo(0,5)", "LineTo(40,5)", "MoveTo(1,2)", "LineTo(3,4)", "FrameRect(1,2,3,4)"}));

    CPRecordingGraphicEnv dark(Rect{0, 0, 100, 100}, true);
    // A colour other than white is set first, to show that the caret picks its own on a dark
    // environment. It leaves both white and mode 10 in force.
    dark.SetForeColor(kCPListBlueLineColor);
    CPImpDrawCaret(&dark, 7, 8, 12);
    EXPECT_EQ(dark.Calls({"SetDrawMode", "MoveTo", "Line"}), (Calls{"SetDrawMode(10)", "MoveTo(7,8)", "Line(0,12)"}));
    EXPECT_EQ(dark.GetForeColor(), kCPWhiteColor);
}

TEST(ThemedDrawing, FreeFormsDrawLikeTheDefaults)
{
    CPRecordingGraphicEnv env;
    CPImplDraw3DSubRect(&env, kRect, false);
    // The free form leaves the anti-aliasing off.
    EXPECT_FALSE(env.GetAntiAliasing());
    // Has to be switched on again by hand, or the check after the method form would start from the
    // state the free form left.
    env.SetAntiAliasing(true);
    env.Draw3DSubRect(kRect, false);
    EXPECT_TRUE(env.GetAntiAliasing());

    env.ClearLog();
    CPImplDrawHierarchicDisclosure(&env, kRect, false, true);
    CPImplDrawHierarchicDisclosure(&env, kRect, false, false);
    // The free form draws icons where the method draws pictures, with one icon number for open and
    // another for closed.
    EXPECT_EQ(env.Calls({"DrawIcon"}), (Calls{"DrawIcon(10014,22,18,16)", "DrawIcon(10010,22,18,16)"}));
}

}  // namespace
