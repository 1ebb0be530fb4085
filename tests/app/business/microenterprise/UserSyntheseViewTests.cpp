// The micro-entrepreneur summary page drawn into a recording environment
// over the group's own figures: the rows and their height by the
// activities declared, the ceilings and their colours, the lower cells of
// the months still to come, the deadline's days left and colours, and the
// two click areas.

#include "app/business/microenterprise/ORVUserSynthese.h"
#include "app/business/microenterprise/ORVUserSyntheseView.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/languages/CPDocMaker.h"
#include "tests/app/business/microenterprise/AutoEntTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The page's ordinary text colour, which the deadline test expects of a caption and of a month
// with nothing to declare. It is compared exactly with what was drawn, so it must change together
// with the page's colour.
constexpr RGBColor kText{23, 32, 41};

// Each text placed, where, in which colour and face; a right-aligned text
// keeps the point it ends at.
struct PageText {
    std::string text;
    short h, v;
    bool right;
    RGBColor colour;
    unsigned char face;
};

// What a drawing left: its texts and the pictures it drew.
struct Page {
    using Text = PageText;
    std::vector<Text> texts;
    std::vector<std::string> pictures;
    // Matches the whole string and gives the first text drawn that equals it, or null. The pointer
    // goes into `texts`, so it dangles once another drawing is assigned to the same page variable.
    const Text* Find(const std::string& text) const
    {
        for (const Text& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    // The texts placed left at `h` with a baseline from `fromV` to before
    // `toV`, in order.
    std::vector<std::string> LeftAt(short h, short fromV, short toV) const
    {
        // `toV` itself is left out, so ranges that meet, such as 97 to 294 and 294 to 489, share
        // no text. The result keeps the order of the drawing calls, not that of the heights.
        std::vector<std::string> found;
        for (const Text& t : texts)
            if (!t.right && t.h == h && t.v >= fromV && t.v < toV)
                found.push_back(t.text);
        return found;
    }
    std::vector<const Text*> RightAt(short h, short v) const
    {
        // `h` is the point where the texts end, and both coordinates must match exactly. An empty
        // result means that the cell was not written at all, which is how the tests tell a blank
        // month from a zero.
        std::vector<const Text*> found;
        for (const Text& t : texts)
            if (t.right && t.h == h && t.v == v)
                found.push_back(&t);
        return found;
    }
};

class PageEnv : public CPRecordingGraphicEnv {
public:
    // A Rect is top, left, bottom, right, so the page is 489 high and 984 wide.
    PageEnv() : CPRecordingGraphicEnv(Rect{0, 0, 489, 984}) {}
    void DrawLeftString(short h, short v, const unsigned char* s) override
    {
        // While a right-aligned text is being drawn, a left draw made on its behalf by the base
        // class is not kept. Otherwise the same text could enter the page twice, once at its
        // computed left edge.
        if (!mInRight)
            Keep(h, v, s, false);
        CPRecordingGraphicEnv::DrawLeftString(h, v, s);
    }
    void DrawRightString(short h, short v, const unsigned char* s) override
    {
        // Kept before the base class draws, with the end point the page asked for. The flag is
        // raised just around the base call, so the next left-aligned text is kept again.
        Keep(h, v, s, true);
        mInRight = true;
        CPRecordingGraphicEnv::DrawRightString(h, v, s);
        mInRight = false;
    }
    Page page;

private:
    void Keep(short h, short v, const unsigned char* s, bool right)
    {
        // Colour and face are copied from the environment's state at this moment. They belong to
        // this text even when the page changes them for the next one.
        page.texts.push_back({CPPStringToUtf8(s), h, v, right, GetForeColor(), GetTextFace()});
    }
    bool mInRight = false;
};

Page DrawView(ORVUserSyntheseView& view)
{
    // The environment lives for this one drawing, so the page returned is a copy that holds a
    // single pass. The view outlives it and keeps its state, such as the year shown and its click
    // areas, between calls.
    PageEnv env;
    view.DrawContents(&env, Rect{0, 0, 489, 984}, Rect{0, 0, 489, 984});
    env.page.pictures = env.Calls({"DrawPicture"});
    return env.page;
}

// Stands in for the model so that a click on the declaration link adds to a counter and does not
// run the real command.
class CountingSynthese : public ORVUserSynthese {
public:
    using ORVUserSynthese::ORVUserSynthese;
    void DoGoToDeclaration() override { ++declarations; }
    int declarations = 0;
};

class UserSyntheseView : public AutoEntFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the account is added to its group. The host factory
        // in place is remembered, and TearDown puts it back before the base fixture is taken down.
        AutoEntFixture::SetUp();
        mPreviousHosts = CPSetHostFactory(&hosts);
        pro = Member("Pro.cpt");
    }
    void TearDown() override
    {
        CPSetHostFactory(mPreviousHosts);
        AutoEntFixture::TearDown();
    }
    // The page as drawn now, for the settings stored.
    Page Draw()
    {
        // The order matters: the settings are stored before the model computes its figures, and
        // the view then draws that model. Both are built anew at each call, so a test may change
        // settings, bookings or the clock and simply draw again.
        StoreSettings();
        CountingSynthese model(*group);
        model.UpdateInfos();
        ORVUserSyntheseView view(model, nullptr, nullptr, 2, 0, 0, 984, 489, 0);
        return DrawView(view);
    }
    static std::string Date(CPDate date)
    {
        unsigned char text[256];
        return CPPStringToUtf8(CPDateToStr(date, text));
    }
    static RGBColor ValueColour(const Page& env, const std::string& text)
    {
        // An absent text fails the test with the list of what was drawn, then yields a default
        // colour so that the remaining checks still run without following a null pointer.
        const Page::Text* found = env.Find(text);
        EXPECT_NE(found, nullptr) << text << " not among: " << [&] {
            std::string all;
            for (const Page::Text& t : env.texts)
                all += t.text + " | ";
            return all;
        }();
        return found ? found->colour : RGBColor{};
    }
    // As the page writes amounts: the group's result decimals and grouping.
    std::string Amount(double value) const
    {
        // The expected strings are built with the group's own format, so a change of its decimals
        // or grouping does not break the comparisons.
        unsigned char text[256];
        return CPPStringToUtf8(MacNumToStr(value, text, group->GetResultsDecimals(), group->GetThousands()));
    }

    CPRecordingHostFactory hosts;
    MemoryCompte* pro = nullptr;

private:
    CPHostFactory* mPreviousHosts = nullptr;
};

TEST_F(UserSyntheseView, TheRowsAndTheirHeightFollowTheActivities)
{
    // `rows` and `ceilings` are the captions expected in drawing order, and `height` is the step
    // from one row's baseline to the next.
    struct Case {
        const char* name;
        int commerciale, bic, bnc, liberale, formation;
        bool liberatoire;
        std::vector<std::string> rows;
        short height;
        std::vector<std::string> ceilings;
    };
    // The case with nine rows needs the smaller step: 97 + 9 x 22 = 295 would pass the limit of
    // 294 where the ceilings begin, while 97 + 9 x 16 = 241 stays above it. The cases of four and
    // six rows keep 22.
    const Case cases[] = {
        {"goods only", 1, 0, 0, 0, 0, false,
         {"Ventes", "Achats", "Autres dépenses", "Cotisations", "Taxe chambre", "Résultat"}, 22,
         {"Ventes de marchandises :", "Total :"}},
        {"a liberal profession alone", 0, 0, 0, 1, 0, false,
         {"Honoraires", "Dépenses", "Cotisations", "Résultat"}, 22, {"Honoraires :", "Total :"}},
        {"every kind, flat-rate tax and training", 1, 1, 1, 1, 1, true,
         {"Ventes", "Prestations (BIC)", "Prestations (BNC)", "Honoraires", "Achats", "Autres dépenses",
          "Cotis. + Form.", "Prél. libératoire", "Résultat"},
         16,
         {"Ventes de marchandises :", "Prestations de services :", "Total :"}},
        {"BIC services alone with training", 0, 1, 0, 0, 1, false,
         {"Prestations (BIC)", "Dépenses", "Cotis. sociales", "Formation pro.", "Taxe chambre", "Résultat"}, 22,
         {"Prestations de services :", "Total :"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings(1);
        // All the activity fields are written in each case, so none carries over from the case
        // before.
        settings.activiteCommerciale = c.commerciale;
        settings.prestationServicesBIC = c.bic;
        settings.prestationServicesBNC = c.bnc;
        settings.activiteLiberale = c.liberale;
        settings.formationProfessionnelle = c.formation;
        settings.prelevementLiberatoire = c.liberatoire ? 1 : 0;
        const Page env = Draw();
        // The whole lists are compared, so a row too many fails as well as a missing one. The
        // captions start at 41, and the baseline 294 parts the rows from the ceilings.
        EXPECT_EQ(env.LeftAt(41, 97, 294), c.rows);
        const std::vector<std::string> ceilings = env.LeftAt(41, 294, 489);
        EXPECT_EQ(ceilings, c.ceilings);
        const Page::Text* first = env.Find(c.rows.front());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->v, 97 + c.height);
        const Page::Text* result = env.Find("Résultat");
        ASSERT_NE(result, nullptr);
        // The result closes the table: with six rows of 22 its baseline is 97 + 132 = 229.
        // Checking the first and the last row ties the step to the number of rows.
        EXPECT_EQ(result->v, 97 + c.height * static_cast<short>(c.rows.size()));
        EXPECT_EQ(result->face, 1) << "the result is bold";
    }
}

TEST_F(UserSyntheseView, ASumAboveItsCeilingIsRedAndAZeroCeilingIsNone)
{
    // BIC services as the main activity: its ceiling is the year's.
    ORVUserAutoEntBaremePrefs bareme;
    // The group's scale is read first and a single ceiling replaced, so the other values go back
    // as they were.
    group->GetPrefs(&bareme);
    bareme.caMaxiPrestationServicesBIC = 1000;
    group->SetPrefs(static_cast<const ORVUserAutoEntBaremePrefs&>(bareme));
    Settings(1).prestationServicesBIC = 1;
    settings.activiteCommerciale = 0;
    // The sales equal the ceiling exactly, the last amount that must not turn red.
    Book(*pro, CPGetDate(3, 2, 2024), 1000, kAutoEntBIC);
    Page env = Draw();
    const std::string sum = Amount(1000) + " €";
    const std::string ceiling = "(" + Amount(1000) + " € maximum)";
    // 341 is the baseline of the first ceiling line, and its sum ends at 41 + 280 = 321.
    for (const Page::Text* t : env.RightAt(41 + 280, 341))
        EXPECT_FALSE(t->colour == kCPRedColor) << "equal to its ceiling";
    ASSERT_NE(env.Find(ceiling), nullptr) << [&] {
        std::string all;
        for (const Page::Text& t : env.texts)
            all += t.text + " | ";
        return all;
    }();
    EXPECT_FALSE(ValueColour(env, ceiling) == kCPRedColor);

    // Half a euro more makes 1000.50 against 1000, enough to turn both the sum and the ceiling
    // beside it red.
    Book(*pro, CPGetDate(4, 2, 2024), 0.5, kAutoEntBIC);
    env = Draw();
    // These pointers go into `env`, so they must be used before it is drawn again below.
    const std::vector<const Page::Text*> over = env.RightAt(41 + 280, 341);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_TRUE(over.front()->colour == kCPRedColor);
    EXPECT_TRUE(ValueColour(env, ceiling) == kCPRedColor);
    // The total stands 25 below the first line, at 366, and its caption stays black even with the
    // first line in red.
    EXPECT_TRUE(env.LeftAt(41, 366, 367) == std::vector<std::string>{"Total :"});
    EXPECT_TRUE(env.Find("Total :")->colour == kCPBlackColor) << "the lines after the first are black";

    // Goods alone have no ceiling: never red, no maximum written.
    Settings(1).prestationServicesBIC = 0;
    Book(*pro, CPGetDate(5, 2, 2024), 900000, kAutoEntVentes);
    env = Draw();
    for (const Page::Text& t : env.texts) {
        EXPECT_EQ(t.text.find("maximum"), std::string::npos) << t.text;
        // The check starts at the first ceiling line because month cells higher up have a red of
        // their own, for a late declaration.
        if (t.v >= 341) {
            EXPECT_FALSE(t.colour == kCPRedColor) << t.text;
        }
    }
}

TEST_F(UserSyntheseView, InJanuaryOnlyJanuaryAndFebruaryHaveTheirLowerCellsAndThePreviousYearHasAll)
{
    // The clock is set before the model computes its figures, since the months to come depend on
    // today's date.
    SetClockForTesting(LocalInstant(2024, 1, 15, 10, 0, 0));
    Settings(1);
    StoreSettings();
    CountingSynthese model(*group);
    model.UpdateInfos();
    // Model and view are built here and not through Draw(), because the click below changes this
    // view and the next drawing must show the change.
    ORVUserSyntheseView view(model, nullptr, nullptr, 2, 0, 0, 984, 489, 0);
    Page env = DrawView(view);
    ASSERT_TRUE(env.Find("Cotisations") && env.Find("Ventes"));
    const short cotisations = env.Find("Cotisations")->v;
    const short ventes = env.Find("Ventes")->v;
    for (short m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        // Month cells end 62 apart: January at 204, February at 266, December at 886. The total
        // column ends at 954.
        const short right = static_cast<short>(142 + 62 * m);
        EXPECT_EQ(env.RightAt(right, ventes).size(), 1u);
        // On 15 January the lower cells are written up to the month after the current one. The
        // sales row above is written for all twelve.
        EXPECT_EQ(env.RightAt(right, cotisations).size(), m <= 2 ? 1u : 0u);
    }
    EXPECT_EQ(env.RightAt(954, cotisations).size(), 1u) << "the total column is whole";
    EXPECT_NE(env.Find("au " + Date(CPGetDate())), nullptr);

    // A click on the switch's very corner shows the previous year.
    EXPECT_FALSE(view.ClickInside(nullptr, Point{0, 765}, 0, 1, 0));
    EXPECT_FALSE(view.ShowsCurrentYear());
    env = DrawView(view);
    for (short m = 1; m <= 12; ++m)
        EXPECT_EQ(env.RightAt(static_cast<short>(142 + 62 * m), cotisations).size(), 1u) << m;
    const std::string heading = "au " + Date(CPGetDate(31, 12, 2023));
    EXPECT_NE(env.Find(heading), nullptr);
    // Makes sure that the expected heading really carries the year 2023, whatever date format is
    // in use.
    EXPECT_EQ(heading.substr(heading.size() - 2), "23");
    ASSERT_EQ(env.pictures.size(), 1u);
    EXPECT_NE(env.pictures.front().find("autoEnt_synthese_N_1.png"), std::string::npos);

    // An activity begun this year shows nothing of the year before: the
    // page's picture and its captions alone.
    settings.dateCreation = CPGetDate(2, 1, 2024);
    StoreSettings();
    env = DrawView(view);
    EXPECT_NE(env.Find("Synthèse micro-entrepreneur"), nullptr);
    EXPECT_EQ(env.Find("Ventes"), nullptr);
    EXPECT_EQ(env.Find(heading), nullptr);
    EXPECT_EQ(env.pictures.size(), 1u);
}

TEST_F(UserSyntheseView, TheDeadlineTellsTheDaysLeftAndALateDeclarationIsRed)
{
    // September sold and not declared: due on 31 October (at noon, as
    // dates of a day are).
    Settings(1);
    // Booked once, then seen by all the cases below and by the quarterly part.
    Book(*pro, CPGetDate(10, 9, 2024), 1000, kAutoEntVentes);
    const std::string deadline = Date(CPGetDate(31, 10, 2024));
    struct Case {
        int day, hour;
        std::string value;
    };
    // Whole days of 24 hours are counted, with at least one until the day itself: 69 hours give 2,
    // 47 give 1 and 21 still give 1. On the 31st the calendar day decides, so 20:00 is not yet
    // late though noon has passed.
    const Case cases[] = {
        {30, 15, "le " + deadline + ", il reste 1 jour"},      // 21 hours ahead
        {28, 15, "le " + deadline + ", il reste 2 jours"},     // 69 hours ahead
        {29, 13, "le " + deadline + ", il reste 1 jour"},      // 47 hours ahead
        {31, 20, "le " + deadline + ", c'est aujourd'hui !"},  // passed hours ago, same day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Set before Draw(), whose new model works out the days left from this clock.
        SetClockForTesting(LocalInstant(2024, 10, c.day, c.hour, 0, 0));
        const Page env = Draw();
        EXPECT_TRUE(ValueColour(env, c.value) == kCPGreenColor);
        EXPECT_TRUE(ValueColour(env, "Prochaine déclaration :") == kText);
        const Page::Text* ventes = env.Find("Ventes");
        ASSERT_NE(ventes, nullptr);
        // September's cell ends at 142 + 62 x 9 = 700, on the sales row.
        const std::vector<const Page::Text*> september = env.RightAt(142 + 62 * 9, ventes->v);
        ASSERT_EQ(september.size(), 1u);
        EXPECT_TRUE(september.front()->colour == kCPGreenColor) << "the month to declare";
    }

    // Quarterly, the third quarter left undeclared on 1 November.
    SetClockForTesting(LocalInstant(2024, 11, 1, 10, 0, 0));
    // The deadline is the same as for September alone, but the whole quarter is now late. July,
    // August and September turn red although the sale lies in September.
    Settings(2);
    const Page env = Draw();
    EXPECT_TRUE(ValueColour(env, "le " + deadline + ", c'est passé !") == kCPRedColor);
    const Page::Text* ventes = env.Find("Ventes");
    ASSERT_NE(ventes, nullptr);
    for (short m = 7; m <= 9; ++m) {
        const std::vector<const Page::Text*> cells = env.RightAt(static_cast<short>(142 + 62 * m), ventes->v);
        ASSERT_EQ(cells.size(), 1u);
        EXPECT_TRUE(cells.front()->colour == kCPRedColor) << m;
    }
    // June, which ends at 514, belongs to the quarter before and keeps the ordinary colour.
    EXPECT_TRUE(env.RightAt(142 + 62 * 6, ventes->v).front()->colour == kText);
}

TEST_F(UserSyntheseView, TheLinkAsksTheModelForTheDeclarationAndTheSwitchComesFirst)
{
    Settings(1);
    StoreSettings();
    CountingSynthese model(*group);
    model.UpdateInfos();
    ORVUserSyntheseView view(model, nullptr, nullptr, 2, 0, 0, 984, 489, 0);
    view.ClickInside(nullptr, Point{305, 867}, 0, 1, 0);
    EXPECT_EQ(model.declarations, 0) << "no area before the first drawing";
    // The page returned is not needed: the drawing is what sets the click areas, and the same
    // click counts from here on.
    DrawView(view);
    view.ClickInside(nullptr, Point{305, 867}, 0, 1, 0);
    // A second point near the far end of the link, 11 lower and 100 further right, shows that the
    // area covers the link's width.
    view.ClickInside(nullptr, Point{316, 967}, 0, 1, 0);
    EXPECT_EQ(model.declarations, 2);
    EXPECT_TRUE(view.ShowsCurrentYear());
    // The switch answers here too, 75 below and 200 to the right of the corner clicked in the
    // January test, and the declaration count does not move.
    view.ClickInside(nullptr, Point{75, 965}, 0, 1, 0);
    EXPECT_FALSE(view.ShowsCurrentYear());
    // A click outside both areas changes neither the year nor the count.
    view.ClickInside(nullptr, Point{200, 500}, 0, 1, 0);
    EXPECT_FALSE(view.ShowsCurrentYear());
    EXPECT_EQ(model.declarations, 2);
}

}  // namespace
