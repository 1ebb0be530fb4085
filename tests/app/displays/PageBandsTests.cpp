// The standard page header and footer of the printed reports: their bands
// and their texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/displays/ORVPageBands.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/drawing/CPPrint.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/system/CalendarTestSupport.h"
#include "tests/app/displays/DisplayTestSupport.h"

namespace {

class PageBands : public CalendarFixture {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        // 5 March 2024 at 09:15, so that a time in the header would show.
        SetToday(5, 3, 2024);
    }

    // The texts drawn, each with where it was drawn.
    static std::vector<std::string> Drawn(const CPRecordingGraphicEnv& env) { return env.Calls({"DrawCenterString"}); }

    CPPrintable printable;
    CPPrintFormat format;
    CPPrintHandler handler{printable, format};
    CPPrintSession session{handler, format};
    CPPrintDoc doc{session, format, 1, 12, 1, 12};
    CPPrintPage page{session, doc, format, 3, 1, 3};
    CPRecordingGraphicEnv env;
};

TEST_F(PageBands, TheBandsAreCutFromThePageTopAndBottom)
{
    const Rect printable{30, 20, 800, 580};
    Rect header{};
    Rect footer{};
    ORVGetDefaultHeaderRect(printable, &header);
    ORVGetDefaultFooterRect(printable, &footer);
    EXPECT_EQ(RectSides(header), (std::vector<short>{30, 20, 51, 580}));
    EXPECT_EQ(RectSides(footer), (std::vector<short>{780, 20, 800, 580}));
}

TEST_F(PageBands, TheHeaderShowsTheTitleTheDateAndAnyGivenSubtitle)
{
    struct Case {
        const char* title;
        const unsigned char* subtitle;
        std::string drawn;
    };
    PStr empty("");
    PStr period("janvier");
    PStr caret("^1");
    const Case cases[] = {
        // No time shows, though one is offered to the text.
        {"Relev\x8E", nullptr, "Relev\x8E - 05/03/24"},
        {"Relev\x8E", empty, "Relev\x8E - 05/03/24 []"},
        {"Relev\x8E", period, "Relev\x8E - 05/03/24 [janvier]"},
        // The caller's texts are written as they stand.
        {"Total ^2", caret, "Total ^2 - 05/03/24 [^1]"},
    };
    const Rect header{30, 20, 51, 580};
    for (const Case& c : cases) {
        env.ClearLog();
        ORVPrintDefaultHeader(doc, page, &env, header, PStr(c.title), c.subtitle);
        EXPECT_EQ(Drawn(env), (std::vector<std::string>{"DrawCenterString(20,580,43,\"" + c.drawn + "\")"})) << c.title;
        EXPECT_EQ(env.Calls({"ClearDrawingMode", "SetTextStyle"}),
                  (std::vector<std::string>{"ClearDrawingMode()", "SetTextStyle(3,9,0,1)"}));
    }
}

TEST_F(PageBands, TheFooterShowsThePageAndTheCount)
{
    ORVPrintDefaultFooter(doc, page, &env, Rect{780, 20, 800, 580});
    EXPECT_EQ(env.Calls({"ClearDrawingMode", "SetTextStyle", "DrawCenterString"}),
              (std::vector<std::string>{"ClearDrawingMode()", "SetTextStyle(3,9,0,1)",
                                        "DrawCenterString(20,580,797,\"Page 3/12\")"}));
}

TEST_F(PageBands, WithoutAnEnvironmentThePageOneIsUsed)
{
    page.SetGraphicContext(&env);
    ORVPrintDefaultFooter(doc, page, nullptr, Rect{780, 20, 800, 580});
    page.SetGraphicContext(nullptr);
    EXPECT_EQ(Drawn(env), (std::vector<std::string>{"DrawCenterString(20,580,797,\"Page 3/12\")"}));
    // Nothing to draw in: nothing happens.
    ORVPrintDefaultHeader(doc, page, nullptr, Rect{30, 20, 51, 580}, PStr("Relev\x8E"), nullptr);
}

}  // namespace

TEST(PageBandsName, ANameBeforeACentredTitleIsCutShortOfIt)
{
    // A band from 20 to 580 (centre 300), six units a character: a title of
    // 200 starts at 200 and a name may take 172, up to 192.
    struct Case {
        const char* name;
        short titleWidth;
        std::string shown;
    };
    const Case cases[] = {
        {"Comptes Durand", 200, "Comptes Durand"},
        {"Comptes Auto-Entrepreneur SARL", 200, "Comptes Auto-Entrepreneur S\xC9"},  // 27 characters and the ellipsis
        {"Comptes Auto-Entrepreneur SARL", 560, "\xC9"},                             // no room at all
        {"Comptes Auto-Entrepreneur SARL", 0, "Comptes Auto-Entrepreneur SARL"},
    };
    const Rect band{30, 20, 51, 580};
    for (const Case& c : cases) {
        CPRecordingGraphicEnv env;
        CPString name(c.name);
        EXPECT_EQ(Bytes(ORVFitBeforeCentredTitle(env, name, band, c.titleWidth)), c.shown) << c.name;
    }
}
