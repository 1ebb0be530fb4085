/*
 * Checks rectangle arithmetic and the text, colour and icon helpers of the graphic environment by
 * recording the drawing calls they end in. Each character has a fixed width, so expected positions
 * and cuts can be worked out by hand. Placement tests compare the recorded DrawLeftString calls,
 * while fitting tests compare the string, which is shortened in place. Text that reads as a figure
 * is treated apart: when too wide it turns into marks, so that a cut number is not mistaken for a
 * smaller one.
 */
#include "framework/core/CPString.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Geometry, InsetAndOffsetMoveEachEdge)
{
    // The fields run top, left, bottom, right, while the functions take the horizontal amount
    // first. Insetting by 5 and 3 therefore moves top from 10 to 13 and left from 20 to 25;
    // negative amounts grow the rectangle back.
    Rect r{10, 20, 110, 220};
    CPInsetRect(r, 5, 3);
    EXPECT_EQ((std::tuple(r.top, r.left, r.bottom, r.right)), std::tuple(13, 25, 107, 215));
    CPInsetRect(r, -5, -3);
    EXPECT_EQ((std::tuple(r.top, r.left, r.bottom, r.right)), std::tuple(10, 20, 110, 220));
    CPOffsetRect(r, -20, 7);
    EXPECT_EQ((std::tuple(r.top, r.left, r.bottom, r.right)), std::tuple(17, 0, 117, 200));
}

TEST(GraphicEnv, TextStyleMembersChangeOneAtATime)
{
    CPRecordingGraphicEnv env;
    env.SetTextStyle(7, 18, 2, 1);
    // Despite its name this resets size and face as well as font: 18 goes back to 12 and the face
    // to 0.
    env.ClearTextFont();
    EXPECT_EQ(env.GetTextFont(), 0);
    EXPECT_EQ(env.GetTextSize(), 12);
    EXPECT_EQ(env.GetTextFace(), 0);

    env.SetTextSize(9);
    env.SetTextFont(3);
    env.SetTextFace(1);
    EXPECT_EQ(env.GetTextFont(), 3);
    EXPECT_EQ(env.GetTextSize(), 9);
    EXPECT_EQ(env.GetTextFace(), 1);
}

TEST(GraphicEnv, ClearingModesFollowsTheColourScheme)
{
    // The last constructor argument selects the dark scheme, which swaps the black and white
    // defaults restored by the clear.
    CPRecordingGraphicEnv light(Rect{0, 0, 100, 100}, false);
    CPRecordingGraphicEnv dark(Rect{0, 0, 100, 100}, true);
    for (CPRecordingGraphicEnv* env : {&light, &dark}) {
        env->SetForeColor(RGBColor{1, 2, 3});
        env->SetBackColor(RGBColor{4, 5, 6});
        env->ClearGraphicMode();
    }
    EXPECT_EQ(light.GetForeColor(), (RGBColor{0, 0, 0}));
    EXPECT_EQ(light.GetBackColor(), (RGBColor{65535, 65535, 65535}));
    EXPECT_EQ(dark.GetForeColor(), (RGBColor{65535, 65535, 65535}));
    EXPECT_EQ(dark.GetBackColor(), (RGBColor{0, 0, 0}));
    EXPECT_EQ(dark.GetDefaultHilitedTextColor(), (RGBColor{65535, 65535, 65535}));
}

TEST(GraphicEnv, JustifiedTextIsPlacedByTheCodes)
{
    // "abc" is 21 wide, so half of it truncates to 10; the text size is 12.
    struct Case {
        // Centring halves the sum of the edges: (10 + 101) / 2 = 55, less 10, gives 45, and (20 +
        // 51) / 2 = 35, plus half the text size, gives 41. Top places the baseline one text size
        // down, 20 + 12 = 32. Codes 0 and 4 act as left and bottom.
        short hj, left, right, vj, top, bottom;
        std::string placed;
    } cases[] = {
        {1, 10, 101, 1, 20, 51, "DrawLeftString(10,32,\"abc\")"},
        {2, 10, 101, 2, 20, 51, "DrawLeftString(80,51,\"abc\")"},
        {3, 10, 101, 3, 20, 51, "DrawLeftString(45,41,\"abc\")"},
        {4, 10, 101, 4, 20, 51, "DrawLeftString(10,51,\"abc\")"},
        {0, 10, 101, 0, 20, 51, "DrawLeftString(10,51,\"abc\")"},
        // Integer halves truncate towards zero.
        {3, -31, 0, 3, -41, 0, "DrawLeftString(-25,-14,\"abc\")"},
    };
    for (const Case& c : cases) {
        CPRecordingGraphicEnv env;
        env.SetDefaultCharWidth(7);
        env.DrawJustifString(CPHJustif(c.hj), c.left, c.right, CPVJustif(c.vj), c.top, c.bottom, CPString("abc"));
        EXPECT_EQ(env.Calls({"DrawLeftString"}), std::vector<std::string>{c.placed}) << "h " << c.hj << " v " << c.vj;
    }

    CPRecordingGraphicEnv env;
    env.DrawJustifString(kCPHJustifLeft, 0, 100, kCPVJustifTop, 0, 20, CPString(""));
    EXPECT_TRUE(env.Calls({"DrawLeftString"}).empty());
}

TEST(GraphicEnv, PlacedTextAndThePen)
{
    CPRecordingGraphicEnv env;
    env.SetDefaultCharWidth(7);
    // Over the same span of -31 to 0 this lands on -26, one unit left of the centred justified
    // text above, so the two roundings are not interchangeable.
    env.DrawCenterString(-31, 0, 5, CPString("abc"));
    env.DrawRightString(100, 6, CPString("abc"));
    // Each string drawn moves the pen on by its width: 3 + 14 = 17, then 24, then 31 after the
    // single character.
    env.MoveTo(3, 4);
    env.DrawString(CPString("ab"));
    env.DrawString(CPString("c"));
    env.DrawChar(static_cast<unsigned char>('d'));
    EXPECT_EQ(env.Calls({"DrawLeftString"}),
              (std::vector<std::string>{"DrawLeftString(-26,5,\"abc\")", "DrawLeftString(79,6,\"abc\")",
                                        "DrawLeftString(3,4,\"ab\")", "DrawLeftString(17,4,\"c\")",
                                        "DrawLeftString(24,4,\"d\")"}));
    // An empty string leaves the pen where it was.
    env.DrawString(CPString(""));
    EXPECT_EQ(env.GetPen().h, 31);
}

TEST(GraphicEnv, SizeOnWidthAddsThreeDotsOnlyWhenItCut)
{
    // Characters are 6 wide: "abcdef" takes 36, the dots 18.
    struct Case {
        // At 35 the dots take 18 and leave 17, room for two characters; without dots five fit. At
        // zero or negative width the dots are still returned, though they do not fit.
        short width;
        bool ellipsis;
        std::string fitted;
    } cases[] = {
        {0, true, "..."},    {0, false, ""},       {36, true, "abcdef"},
        {35, true, "ab..."}, {35, false, "abcde"}, {-5, true, "..."},
    };
    for (const Case& c : cases) {
        CPRecordingGraphicEnv env;
        CPString s("abcdef");
        EXPECT_EQ(Bytes(env.SizeOnWidthString(s, c.width, false, c.ellipsis)), c.fitted)
            << c.width << " " << c.ellipsis;
    }
}

TEST(GraphicEnv, SizeOnWidthKeepsAFullStringWithin255Characters)
{
    CPRecordingGraphicEnv env;
    unsigned char s[256];
    s[0] = 255;
    std::fill(s + 1, s + 256, 'x');
    // Narrow dots: dropping one character leaves room for them.
    env.SetCharWidth('.', 1);
    // The width is 1529, one short of the full string. Less 3 for the dots, 254 characters would
    // fit, but with the dots that makes 257, more than a length byte can hold. The text is
    // therefore cut to 252.
    env.SizeOnWidthString(s, 255 * 6 - 1, false, true);
    ASSERT_EQ(s[0], 255);
    EXPECT_EQ(Bytes(s).substr(252), "...");
    EXPECT_EQ(Bytes(s).substr(0, 252), std::string(252, 'x'));
}

TEST(GraphicEnv, TruncationFromEitherEnd)
{
    CPRecordingGraphicEnv env;
    CPString s("abcdef");
    EXPECT_EQ(Bytes(env.TruncString(s, 36, false, true)), "abcdef");
    // Here the ellipsis is one character 6 wide, which leaves 19 of the 25 and so three letters.
    // Without it four fit.
    EXPECT_EQ(Bytes(env.TruncString(s, 25, false, true)), "abc\xC9");
    s = CPString("abcdef");
    EXPECT_EQ(Bytes(env.TruncString(s, 25, false, false)), "abcd");
    s = CPString("abcdef");
    EXPECT_EQ(Bytes(env.TruncStrLeft(s, 25)), "cdef");
    // The string already holds "cdef" from the previous call, and a negative width empties it.
    EXPECT_EQ(Bytes(env.TruncStrLeft(s, -1)), "");
}

TEST(GraphicEnv, AFigureThatDoesNotFitBecomesMarksInsteadOfBeingCut)
{
    // Six units a character: "-123 456,78" takes 66.
    enum Fit { kTrunc, kTruncEllipsis, kLeft, kSize };
    struct Case {
        const char* text;
        short width;
        Fit fit;
        const char* shown;
    };
    // The number of marks is the width divided by 6, rounded down but at least one: 65 gives 10,
    // 30 gives 5 and 2 gives 1. Letters or a lack of digits make it ordinary text, as with "Compte
    // 12" and "- + %". The literal split after \xCA keeps the digits that follow out of the hex
    // escape.
    const Case cases[] = {
        {"-123 456,78", 66, kTrunc, "-123 456,78"},  // it fits
        {"-123 456,78", 65, kTrunc, "##########"},
        {"-123 456,78", 30, kTruncEllipsis, "#####"},
        {"-123 456,78", 30, kLeft, "#####"},
        {"-123 456,78", 30, kSize, "#####"},
        {"12/03/2024", 30, kTrunc, "#####"},
        {"(1\xCA""200.50 \xDB)", 30, kTrunc, "#####"},
        {"20,5 %", 12, kTrunc, "##"},
        {"-123 456,78", 2, kTrunc, "#"},  // one mark at least
        // Texts keep their cuts.
        {"Compte 12", 30, kTrunc, "Compt"},
        {"Compte 12", 30, kTruncEllipsis, "Comp\xC9"},
        {"Compte 12", 30, kLeft, "te 12"},
        {"- + %", 12, kTrunc, "- "},
    };
    for (const Case& c : cases) {
        // A fresh environment and string for each case, since the fitting calls change the string
        // in place.
        CPRecordingGraphicEnv env;
        CPString text(c.text);
        switch (c.fit) {
            case kTrunc: env.TruncString(text, c.width, false, false); break;
            case kTruncEllipsis: env.TruncString(text, c.width, false, true); break;
            case kLeft: env.TruncStrLeft(text, c.width); break;
            case kSize: env.SizeOnWidthString(text, c.width, false, true); break;
        }
        EXPECT_EQ(Bytes(text), c.shown) << c.text << " in " << c.width;
    }
    // At least one digit is needed, so an empty string and a lone sign are not figures.
    EXPECT_FALSE(CPIsFigureText(CPString("")));
    EXPECT_FALSE(CPIsFigureText(CPString("-")));
}

TEST(GraphicEnv, NamedIconIsThePictureInItsSquare)
{
    CPRecordingGraphicEnv env;
    const CPString name("i.png");
    // The position is given as top then left, but recorded left first. Adding the side of 16 to
    // each gives the far edges, 36 and 26.
    env.DrawIcon(static_cast<const unsigned char*>(name), 10, 20, 16);
    EXPECT_EQ(env.Calls({"DrawPicture"}), std::vector<std::string>{"DrawPicture(\"i.png\",20,10,36,26)"});
}

}  // namespace
