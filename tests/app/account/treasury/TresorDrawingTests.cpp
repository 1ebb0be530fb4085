// What the treasury views draw on a recording environment: the graph's
// axis, months, today line and step curves, the rule's labels and the
// header's texts.

#include <algorithm>
#include <string>
#include <vector>

#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVUserRecords.h"
#include "system/MacRoman.h"
#include "tests/app/account/treasury/TresorTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

std::string Color(const RGBColor& c)
{
    return "SetForeColor((" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) +
           "))";
}

std::string GroupColor(short id)
{
    RGBColor color{};
    EXPECT_TRUE(ORVCurrentGroup()->GetColor(id, &color, nullptr));
    return Color(color);
}

const std::string kGrey = Color(RGBColor{0x87AE, 0x87AE, 0x87AE});

// The text of a logged string call: what stands between its last quotes.
std::string Quoted(const std::string& call)
{
    const auto last = call.rfind('"');
    const auto first = call.rfind('"', last - 1);
    return call.substr(first + 1, last - first - 1);
}

std::size_t Find(const std::vector<std::string>& log, const std::string& call, std::size_t from = 0)
{
    return std::size_t(std::find(log.begin() + std::ptrdiff_t(std::min(from, log.size())), log.end(), call) -
                       log.begin());
}

class TresorDrawing : public TresorFixture {
protected:
    std::vector<std::string> DrawGraph(Tresor& t)
    {
        CPRecordingGraphicEnv env;
        Rect image{};
        t.graph->GetImageFrame(&image);
        t.graph->DrawContents(&env, image, image);
        return env.Log();
    }
};

TEST_F(TresorDrawing, TheYearOfAnAccountHasItsAxisMonthsTodayAndThreeStepCurves)
{
    Tresor t = MakeTresor();
    TresorDrawingData data;
    t.module->GetDrawingData(&data);
    const std::vector<std::string> log = DrawGraph(t);
    const std::string Z = std::to_string(data.zeroOffset);
    // The curves and the axis run to the column of the period's last day.
    const std::int32_t W = CPGetDaysBetweenDates(data.beginDate, data.endDate) - 1;

    // The zero axis across the image.
    const std::size_t axis = Find(log, "MoveTo(0," + Z + ")");
    ASSERT_LT(axis + 1, log.size());
    EXPECT_EQ(log[axis + 1], "LineTo(" + std::to_string(W - 1) + "," + Z + ")");

    // Today: a grey line over the image's height at its column.
    const std::int32_t today = ORVTresorDateToColumn(data, Day(15, 6));
    const std::size_t grey = Find(log, "MoveTo(" + std::to_string(today) + ",0)");
    ASSERT_LT(grey + 1, log.size());
    EXPECT_EQ(log[grey - 1], kGrey);
    EXPECT_EQ(log[grey + 1], "Line(0," + std::to_string(data.height) + ")");

    // The curves in the palette's colours 3, 4 and 5; the in-bank one steps
    // on 10 February from 1000 to 600.
    const std::size_t prevu = Find(log, GroupColor(3), grey);
    const std::size_t engage = Find(log, GroupColor(4), prevu);
    const std::size_t pointe = Find(log, GroupColor(5), engage);
    ASSERT_LT(pointe, log.size());
    const std::string x = std::to_string(ORVTresorDateToColumn(data, Day(10, 2)));
    const std::string y1000 = std::to_string(ORVTresorAmountToRow(data, 1000));
    const std::string y600 = std::to_string(ORVTresorAmountToRow(data, 600));
    std::vector<std::string> bank(log.begin() + std::ptrdiff_t(pointe) + 1, log.begin() + std::ptrdiff_t(pointe) + 5);
    EXPECT_EQ(bank, (std::vector<std::string>{"MoveTo(0," + y1000 + ")", "LineTo(" + x + "," + y1000 + ")",
                                              "LineTo(" + x + "," + y600 + ")",
                                              "LineTo(" + std::to_string(W - 1) + "," + y600 + ")"}));

    // Month names below the axis; the first, partly hidden, cut to one
    // character; January also carries its year.
    std::vector<std::string> names;
    for (const std::string& call : log)
        if (call.rfind("DrawCenterString(", 0) == 0)
            names.push_back(Quoted(call));
    ASSERT_GE(names.size(), 13u);
    EXPECT_EQ(names[0].size(), 1u);
    EXPECT_NE(std::find(names.begin(), names.end(), "2024"), names.end());
}

TEST_F(TresorDrawing, APeriodWithoutTodayDrawsNoTodayLine)
{
    Tresor t = MakeTresor();
    t.module->DoCommand(kTresorNextPeriodCommand);
    TresorDrawingData data;
    t.module->GetDrawingData(&data);
    const std::vector<std::string> log = DrawGraph(t);
    for (std::size_t i = 0; i + 2 < log.size(); ++i) {
        if (log[i] == kGrey) {
            EXPECT_NE(log[i + 2], "Line(0," + std::to_string(data.height) + ")") << i;
        }
    }
}

class TresorWithoutOperations : public TresorDrawing {
protected:
    void SetUp() override
    {
        operations.clear();
        TresorDrawing::SetUp();
    }
};

TEST_F(TresorWithoutOperations, ACurveWithoutPointIsOneLevelLine)
{
    Tresor t = MakeTresor();
    t.module->SetShowStatus(true, false, false);
    TresorDrawingData data;
    t.module->GetDrawingData(&data);
    const std::vector<std::string> log = DrawGraph(t);
    const std::size_t prevu = Find(log, GroupColor(3));
    ASSERT_LT(prevu + 2, log.size());
    const std::string y = std::to_string(ORVTresorAmountToRow(data, 1000));
    EXPECT_EQ(log[prevu + 1], "MoveTo(0," + y + ")");
    const std::int32_t W = CPGetDaysBetweenDates(data.beginDate, data.endDate) - 1;
    EXPECT_EQ(log[prevu + 2], "LineTo(" + std::to_string(W - 1) + "," + y + ")");
    EXPECT_EQ(Find(log, GroupColor(4)), log.size());
}

TEST_F(TresorDrawing, RuleLabelsBelowTheAxisArePositive)
{
    Tresor t = MakeTresor();
    TresorDrawingData data;
    t.module->GetDrawingData(&data);
    ASSERT_LT(data.axisBottom, 0);
    CPRecordingGraphicEnv env;
    Rect image{};
    t.rule->GetImageFrame(&image);
    t.rule->DrawContents(&env, image, image);
    EXPECT_EQ(env.Log().front(), "DrawPicture(\"picture_treso_rule_bkg.tiff\"," + std::to_string(image.top - 1) + "," +
                                     std::to_string(image.left) + "," + std::to_string(image.bottom + 1) + "," +
                                     std::to_string(image.right) + ")");
    int above = 0;
    int below = 0;
    for (const std::string& call : env.Log()) {
        if (call.rfind("DrawRightString(", 0) != 0)
            continue;
        const std::string text = Quoted(call);
        if (text.empty())
            continue;  // the currency symbol of no currency
        EXPECT_EQ(text.find('-'), std::string::npos) << call;
        const int baseline = std::stoi(call.substr(call.find(',') + 1));
        (baseline - 4 > data.zeroOffset ? below : above) += 1;
    }
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
}

TEST_F(TresorDrawing, TheHeaderShowsTheBalancesOfTheDayOrTheRangeAndAForeignCurrency)
{
    Tresor t = MakeTresor();
    auto texts = [&] {
        CPRecordingGraphicEnv env;
        t.header->DrawContents(&env, Rect{0, 0, 40, 1000}, Rect{0, 0, 40, 1000});
        std::vector<std::string> drawn;
        for (const std::string& call : env.Log())
            if (call.rfind("DrawString(", 0) == 0)
                drawn.push_back(MacRomanToUtf8(Quoted(call)));
        return drawn;
    };
    EXPECT_EQ(t.header->GetSecondDate(), 0u);
    EXPECT_DOUBLE_EQ(t.header->GetBalances().pointe, 600);
    EXPECT_DOUBLE_EQ(t.header->GetBalances().engage, 3100);
    std::vector<std::string> day = texts();
    ASSERT_EQ(day.size(), 4u);
    EXPECT_EQ(day[0].rfind("Date : ", 0), 0u);
    EXPECT_EQ(day[1].rfind("Solde en banque : 600", 0), 0u);

    t.module->SetSelection(Day(1, 2), Day(28, 2));
    t.module->SelectionChanged();
    EXPECT_NE(t.header->GetSecondDate(), 0u);
    EXPECT_DOUBLE_EQ(t.header->GetMinimum(), 600);
    EXPECT_DOUBLE_EQ(t.header->GetMaximum(), 1000);
    std::vector<std::string> range = texts();
    ASSERT_EQ(range.size(), 2u);
    EXPECT_EQ(range[0].rfind("Du ", 0), 0u);
    EXPECT_EQ(range[1].rfind("Solde en banque mini : 600", 0), 0u);

    Devise dollar;
    dollar.taux = 2;
    SetPascal(dollar.symbol, "$");
    ORVUserPreferences* group = ORVCurrentGroup();
    group->GetDevises().AddResource(300, PStr("USD").bytes, &dollar, sizeof dollar, nullptr);
    t.module->SetDeviseCode(group->DeviseNameToCode(PStr("USD").bytes));
    std::vector<std::string> foreign = texts();
    ASSERT_FALSE(foreign.empty());
    EXPECT_EQ(foreign.back(), " ($)");
}

}  // namespace
