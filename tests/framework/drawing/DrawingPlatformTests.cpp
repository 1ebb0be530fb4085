/*
 * Checks the drawing functions that go through a replaceable platform object, with a scripted
 * double standing in for the real one. The fixture installs the double before each test and puts
 * the previous platform back afterwards, because the installed platform is global state. A test
 * fills the script fields, calls the free CP functions, then compares the returned values or the
 * recorded cursor calls. The last test installs a null platform instead and expects resting
 * answers.
 */
#include "framework/core/CPString.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Answers from a script and writes down what it was asked to do.
class ScriptedPlatform : public CPDrawingPlatform {
public:
    std::vector<std::string> cursors;
    // Left empty, the screen query answers false and leaves the four outputs unwritten.
    std::optional<std::tuple<double, double, double, double>> screen;
    std::deque<bool> mouseEvents;  // true a drag, false the release
    double mouseX = 0, mouseY = 0;
    std::map<std::string, unsigned short> fonts;

    void SetCursor(CPPlatformCursor c) override { cursors.push_back(name(c)); }
    void PushCursor(CPPlatformCursor c) override { cursors.push_back("push " + name(c)); }
    void PopCursor() override { cursors.push_back("pop"); }
    bool GetMainScreenFrame(double* x, double* y, double* w, double* h) override
    {
        if (!screen)
            return false;
        std::tie(*x, *y, *w, *h) = *screen;
        return true;
    }
    bool WaitForLeftDragOrRelease() override
    {
        // An exhausted script answers like a release, so a loop waiting on drags ends instead of
        // spinning.
        if (mouseEvents.empty())
            return false;
        const bool drag = mouseEvents.front();
        mouseEvents.pop_front();
        return drag;
    }
    void GetMousePosition(double* x, double* y) override
    {
        *x = mouseX;
        *y = mouseY;
    }
    unsigned short GetFontNumber(const unsigned char* name) override
    {
        auto it = fonts.find(Bytes(name));
        return it == fonts.end() ? 0 : it->second;
    }
    bool GetFontName(unsigned short font, unsigned char* name) override
    {
        // A linear search by number over a map sorted by name, so if two fonts shared a number the
        // alphabetically first name would be returned.
        for (const auto& [fontName, number] : fonts)
            if (number == font) {
                CPStrCopy(CPString(fontName.c_str()), name);
                return true;
            }
        return false;
    }

private:
    static std::string name(CPPlatformCursor c)
    {
        switch (c) {
            case CPPlatformCursor::Arrow: return "arrow";
            case CPPlatformCursor::Busy: return "busy";
            case CPPlatformCursor::MoveColumn: return "move column";
            case CPPlatformCursor::ResizeColumn: return "resize column";
        }
        return "?";
    }
};

class DrawingPlatform : public ::testing::Test {
protected:
    // The installed pointer refers to a member of this fixture, so TearDown must put the old one
    // back before the fixture dies.
    void SetUp() override { mPrevious = CPSetDrawingPlatform(&platform); }
    void TearDown() override { CPSetDrawingPlatform(mPrevious); }

    ScriptedPlatform platform;

private:
    CPDrawingPlatform* mPrevious = nullptr;
};

TEST_F(DrawingPlatform, EachCursorNumberShowsItsPlatformCursor)
{
    // Only 1, 5 and 7 have a cursor of their own here. The other numbers tried, 0 and 6 included,
    // fall back to busy, for setting and pushing alike.
    const std::pair<int, const char*> cases[] = {
        {1, "arrow"}, {2, "busy"}, {3, "busy"}, {0, "busy"}, {6, "busy"}, {5, "move column"}, {7, "resize column"},
    };
    for (const auto& [number, shown] : cases) {
        platform.cursors.clear();
        CPSetCursor(number);
        CPPushCursor(number);
        EXPECT_EQ(platform.cursors, (std::vector<std::string>{shown, std::string("push ") + shown})) << number;
    }
    platform.cursors.clear();
    CPPopCursor();
    EXPECT_EQ(platform.cursors, std::vector<std::string>{"pop"});
}

TEST_F(DrawingPlatform, ButtonStillDownUntilTheReleaseIsTaken)
{
    platform.mouseEvents = {true, true, false, true};
    EXPECT_TRUE(CPButtonStillDown());
    EXPECT_TRUE(CPButtonStillDown());
    EXPECT_FALSE(CPButtonStillDown());
    // The release was consumed; the next event is the following one.
    EXPECT_EQ(platform.mouseEvents.size(), 1u);
    // This takes the last scripted true. The queue is then empty, which the next call sees as a
    // release.
    EXPECT_TRUE(CPButtonStillDown());
    EXPECT_FALSE(CPButtonStillDown());
}

TEST_F(DrawingPlatform, ScreenAndMouseAreTruncated)
{
    // Starts non-zero so that the zeros expected below prove the rectangle was written even though
    // no screen was scripted.
    Rect r{1, 1, 1, 1};
    CPGetScreenRect(&r);
    EXPECT_EQ((std::tuple(r.top, r.left, r.bottom, r.right)), std::tuple(0, 0, 0, 0));

    // Edges are added as doubles and truncated last: right is 10.9 + 1440.7 = 1451.6, giving 1451,
    // where truncating first would give 1450. Bottom is 20.5 + 900.9 = 921.4, giving 921.
    platform.screen = std::tuple(10.9, 20.5, 1440.7, 900.9);
    CPGetScreenRect(&r);
    EXPECT_EQ((std::tuple(r.top, r.left, r.bottom, r.right)), std::tuple(20, 10, 921, 1451));
    CPGetMainScreenRect(&r);
    EXPECT_EQ(r.bottom, 921);

    platform.mouseX = 12.9;
    platform.mouseY = 34.2;
    Point p;
    CPGetMousePos(&p);
    EXPECT_EQ(p.h, 12);
    EXPECT_EQ(p.v, 34);
}

TEST_F(DrawingPlatform, FontNamesAndNumbers)
{
    // Only Helvetica is in the script, so the numbers of System, Geneva and Arial must come from
    // the tested functions themselves. 0x8a12 is above 32767 and would turn negative in a signed
    // short. An unknown name gives 0, the same number as System.
    platform.fonts = {{"Helvetica", 0x8a12}};
    EXPECT_EQ(CPImpGetTextFont(CPString("System")), 0);
    EXPECT_EQ(CPImpGetTextFont(CPString("Geneva")), 3);
    EXPECT_EQ(CPImpGetTextFont(CPString("Arial")), 5);
    EXPECT_EQ(CPImpGetTextFont(CPString("Helvetica")), 0x8a12);
    EXPECT_EQ(CPImpGetTextFont(CPString("Nowhere Sans")), 0);

    unsigned char name[256];
    const std::pair<unsigned short, std::string> names[] = {
        {0, "System"}, {3, "Geneva"}, {5, "Arial"}, {0x8a12, "Helvetica"}, {42, ""}};
    for (const auto& [font, expected] : names) {
        CPImpGetTextFontName(font, name);
        EXPECT_EQ(Bytes(name), expected) << font;
    }
}

TEST_F(DrawingPlatform, SizesAsText)
{
    // Text that is empty, negative or above 65535 gives 0. Without the range check 70000 would
    // wrap to 4464 in an unsigned short.
    const std::pair<const char*, unsigned short> sizes[] = {{"12", 12}, {"9", 9}, {"", 0}, {"-3", 0}, {"70000", 0}};
    for (const auto& [written, size] : sizes)
        EXPECT_EQ(CPImpGetTextSize(CPString(written)), size) << written;
    unsigned char out[256];
    CPImpGetTextSizeName(18, out);
    EXPECT_EQ(Bytes(out), "18");
}

TEST(DrawingWithoutPlatform, EverythingAnswersAtRest)
{
    // The built-in font names still resolve without a platform, while Helvetica, known only
    // through one, gives 0.
    CPDrawingPlatform* previous = CPSetDrawingPlatform(nullptr);
    CPSetCursor(2);
    EXPECT_FALSE(CPButtonStillDown());
    Point p{5, 5};
    CPGetMousePos(&p);
    EXPECT_EQ(p.h, 0);
    EXPECT_EQ(CPImpGetTextFont(CPString("Geneva")), 3);
    EXPECT_EQ(CPImpGetTextFont(CPString("Helvetica")), 0);
    CPSetDrawingPlatform(previous);
}

}  // namespace
