/*
 * Checks building, reading, comparing, parsing and formatting of dates held as seconds in local
 * time. A date built from day, month and year stands at noon, and many expected results are
 * themselves built with CPGetDate, so its own test comes first. Where a test sets no zone or
 * locale, the expected values are those of Paris and of French. Tests that depend on the current
 * day fix it with SetToday before calling anything that reads the clock.
 */
#include "framework/core/CPDate.h"

#include "tests/framework/core/DateTestSupport.h"

#include <gtest/gtest.h>

namespace {

using DateTest = CalendarFixture;

// The fields are signed and unchecked, so the tables can hold impossible days such as 0, -1 or
// month 13.
struct Day {
    int day, month, year;
};

// Reads the date back through the three separate getters; the context names the table row in a
// failure.
void ExpectDay(CPDate date, Day expected, const std::string& context = "")
{
    EXPECT_EQ(CPGetDayOfMonth(date), expected.day) << context;
    EXPECT_EQ(CPGetMonth(date), expected.month) << context;
    EXPECT_EQ(CPGetYear(date), expected.year) << context;
}

TEST_F(DateTest, BuiltDatesStandAtNoonLocalTime)
{
    // 5 March 2024 12:00 in Paris is 11:00 UTC.
    EXPECT_EQ(CPGetDate(5, 3, 24), CPDate(1709636400 + kCPDateUnixOffset));
    unsigned char text[256];
    EXPECT_EQ(PText(CPTimeToStr(CPGetDate(5, 7, 2024), text)), "12:00:00");

    // Two-digit years up to 49 belong to the 2000s and from 50 to the 1900s: 39 is 2039, 50 is
    // 1950. Months outside 1 to 12 carry into the year, so month 0 of 2024 is December 2023 and
    // month 24 of 2023 is December 2024. A day the month lacks runs on: 31 April becomes 1 May.
    struct Case {
        Day given;
        Day expected;
    } cases[] = {
        {{5, 3, 24}, {5, 3, 2024}},    {{1, 1, 39}, {1, 1, 2039}},    {{1, 1, 50}, {1, 1, 1950}},
        {{1, 13, 2023}, {1, 1, 2024}}, {{1, 0, 2024}, {1, 12, 2023}}, {{1, 24, 2023}, {1, 12, 2024}},
        {{31, 4, 2024}, {1, 5, 2024}}, {{1, 1, 1904}, {1, 1, 1904}},  {{5, 2, 2040}, {5, 2, 2040}},
    };
    for (const Case& c : cases) {
        CPDate date = CPGetDate(c.given.day, c.given.month, c.given.year);
        ExpectDay(
            date, c.expected,
            std::to_string(c.given.day) + "/" + std::to_string(c.given.month) + "/" + std::to_string(c.given.year));
    }
}

// CPGetValidDate is the strict counterpart of CPGetDate: what the latter would carry over into
// another month is refused here.
TEST_F(DateTest, ADayReadFromATextIsRefusedWhenTheMonthLacksIt)
{
    // 6 February 2040 is day 49710 from the start of 1904. Its noon in Paris is second 4294983600,
    // past the 4294967295 that 32 bits can hold, whereas noon of the 5th still fits.
    const struct {
        Day given;
        bool valid;
    } cases[] = {
        {{31, 1, 2024}, true},  {{29, 2, 2024}, true},  {{29, 2, 2023}, false}, {{31, 4, 2024}, false},
        {{45, 5, 2024}, false}, {{0, 5, 2024}, false},  {{1, 0, 2024}, false},  {{1, 13, 2024}, false},
        {{-1, 5, 2024}, false}, {{5, 3, 24}, true},     {{1, 1, 1903}, false},  {{6, 2, 2040}, false},
        {{1, 1, 49}, false},    {{31, 12, 99}, true},
    };
    for (const auto& c : cases) {
        const std::string context =
            std::to_string(c.given.day) + "/" + std::to_string(c.given.month) + "/" + std::to_string(c.given.year);
        // 7 is a marker: a refusal must leave the caller's date as it was.
        CPDate date = 7;
        EXPECT_EQ(CPGetValidDate(c.given.day, c.given.month, c.given.year, &date), c.valid) << context;
        if (c.valid)
            EXPECT_EQ(date, CPGetDate(c.given.day, c.given.month, c.given.year)) << context;
        else
            EXPECT_EQ(date, 7u) << context;
    }
}

TEST_F(DateTest, DatesOutsideTheHeldRangeAreRefusedNotWrapped)
{
    // Two-digit year 49 is 2049, which a date cannot hold (1949 would be a
    // wrong answer, not a refusal).
    for (Day day : {Day{1, 1, 49}, Day{6, 2, 2040}, Day{1, 1, 2041}, Day{31, 12, 1903}}) {
        try {
            // The result is ignored because the call is expected to throw; the next line is
            // reached only if it does not.
            CPGetDate(day.day, day.month, day.year);
            ADD_FAILURE() << day.year << " was accepted";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetError(), 9);
            // The first byte of the message is its length, so this asks for a text that is not
            // empty.
            EXPECT_GT(e.GetErrorStr()[0], 0);
        }
    }
    EXPECT_THROW(CPSetYear(CPGetDate(1, 3, 2024), 2050), CPDateOutOfRange);
    // One second before date 0, the first value that cannot be held; a conversion to unsigned
    // would turn it into a date at the far end of the range.
    EXPECT_THROW(CPDateFromUnixSeconds(-kCPDateUnixOffset - 1), CPDateOutOfRange);
    EXPECT_EQ(CPDateFromUnixSeconds(0), CPDate(kCPDateUnixOffset));
}

// Unlike CPGetDate, which runs 31 April on to 1 May, the setters hold the day at the last one of
// the target month.
TEST_F(DateTest, SettingAFieldKeepsTheDayWithinTheMonth)
{
    struct Case {
        const char* name;
        CPDate result;
        Day expected;
    } cases[] = {
        {"31 Jan to February", CPSetMonth(CPGetDate(31, 1, 2023), 2), {28, 2, 2023}},
        {"31 Jan to February of a leap year", CPSetMonth(CPGetDate(31, 1, 2024), 2), {29, 2, 2024}},
        {"29 Feb to 2023", CPSetYear(CPGetDate(29, 2, 2024), 2023), {28, 2, 2023}},
        {"day 31 of April", CPSetDayOfMonth(CPGetDate(15, 4, 2024), 31), {30, 4, 2024}},
        {"day 1", CPSetDayOfMonth(CPGetDate(15, 4, 2024), 1), {1, 4, 2024}},
        {"last day of February", CPGetLastDayOfMonth(CPGetDate(3, 2, 2024)), {29, 2, 2024}},
        {"last day of December", CPGetLastDayOfMonth(CPGetDate(3, 12, 2024)), {31, 12, 2024}},
        // March 2024 ends on a Sunday, August 2024 on a Saturday.
        {"last working day of March", CPGetLastJourOuvreOfMonth(CPGetDate(3, 3, 2024)), {29, 3, 2024}},
        {"last working day of August", CPGetLastJourOuvreOfMonth(CPGetDate(3, 8, 2024)), {30, 8, 2024}},
        {"last working day of January", CPGetLastJourOuvreOfMonth(CPGetDate(3, 1, 2024)), {31, 1, 2024}},
    };
    for (const Case& c : cases) {
        ExpectDay(c.result, c.expected, c.name);
        // Comparing the whole value, not just the fields, also proves that the result stands at
        // noon.
        EXPECT_EQ(c.result, CPGetDate(c.expected.day, c.expected.month, c.expected.year)) << c.name;
    }
    // Noon, even when the input had another time of day.
    SetToday(10, 12, 2024);
    EXPECT_EQ(CPSetDayOfMonth(CPGetDate(), 10), CPGetDate(10, 12, 2024));
}

TEST_F(DateTest, MonthsAddedCarryWholeYears)
{
    // Counting months from zero, May 2024 less 17 is 4 - 17 = -13. That is two years back and
    // month 11, so December 2022. Division that rounds towards zero would give the wrong year for
    // such negative totals.
    struct Case {
        unsigned short month, year;
        long delta;
        unsigned short outMonth, outYear;
    } cases[] = {
        {1, 2024, -2, 11, 2023}, {12, 2024, 1, 1, 2025},  {5, 2024, -17, 12, 2022},
        {3, 2024, 24, 3, 2026},  {1, 2024, -12, 1, 2023}, {6, 2024, 0, 6, 2024},
    };
    for (const Case& c : cases) {
        unsigned short month = 0, year = 0;
        CPAddMonthsToMonthYear(c.month, c.year, c.delta, &month, &year);
        EXPECT_EQ(month, c.outMonth) << c.month << "/" << c.year << " + " << c.delta;
        EXPECT_EQ(year, c.outYear) << c.month << "/" << c.year << " + " << c.delta;
    }
}

TEST_F(DateTest, WeekdaysQuartersAndShortYears)
{
    // Weekdays run from 1 for Monday to 7 for Sunday.
    EXPECT_EQ(CPGetDayOfWeek(CPGetDate(5, 3, 2024)), 2);   // Tuesday
    EXPECT_EQ(CPGetDayOfWeek(CPGetDate(10, 3, 2024)), 7);  // Sunday
    EXPECT_EQ(CPGetDayOfWeek(CPGetDate(1, 1, 1904)), 5);   // Friday
    SetToday(10, 12, 2024);
    EXPECT_EQ(CPGetCurrentDayOfWeek(), 2);
    EXPECT_EQ(CPGetCurrentDayOfMonth(), 10);
    EXPECT_EQ(CPGetCurrentMonth(), 12);
    EXPECT_EQ(CPGetCurrentYear(), 2024);
    EXPECT_TRUE(CPAreSameDates(CPGetDate(), CPGetDate(10, 12, 2024), false));
    // The day is the same, but the current time set by SetToday is not the noon of CPGetDate.
    EXPECT_FALSE(CPAreSameDates(CPGetDate(), CPGetDate(10, 12, 2024), true));

    for (unsigned short day = 1; day <= 7; ++day) {
        // Saturday is what separates the two: day 6 is ouvrable but not ouvre, and Sunday is
        // neither.
        EXPECT_EQ(CPIsJourOuvre(day), day <= 5) << day;
        EXPECT_EQ(CPIsJourOuvrable(day), day <= 6) << day;
    }
    // The entry at 0 only fills the place before January, so that the month can be used as the
    // index.
    const unsigned short quarters[13] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    for (unsigned short month = 1; month <= 12; ++month)
        EXPECT_EQ(CPGetQuarterForMonth(month), quarters[month]) << month;
    EXPECT_EQ(CPGetQuarterForDate(CPGetDate(31, 12, 2024)), 4);

    unsigned char text[256];
    // The leading zero is kept: 2005 gives two characters, not one.
    EXPECT_EQ(PText(CPGetShortYear(2005, text)), "05");
    EXPECT_EQ(PText(CPGetShortYear(1999, text)), "99");
    EXPECT_EQ(CPGetDateSepChar(), '/');
}

TEST_F(DateTest, ComparingAndCountingByCalendarDay)
{
    EXPECT_EQ(CPCompareDates(CPGetDate(1, 1, 2026), CPGetDate(1, 1, 2024), false), 2);
    EXPECT_EQ(CPCompareDates(CPGetDate(1, 1, 2024), CPGetDate(1, 1, 2026), false), -2);
    EXPECT_LT(CPCompareDates(CPGetDate(30, 1, 2024), CPGetDate(1, 2, 2024), false), 0);
    const CPDate noon = CPGetDate(5, 3, 2024);
    // An hour more on the same day counts only when the time is asked for, and then as a
    // difference of 1 in the hour field, not 3600 seconds.
    EXPECT_EQ(CPCompareDates(noon + 3600, noon, false), 0);
    EXPECT_EQ(CPCompareDates(noon + 3600, noon, true), 1);
    EXPECT_EQ(CPCompareDates(noon, noon, true), 0);

    // Summer time starts on 31 March: the month still counts 31 days.
    EXPECT_EQ(CPGetDaysBetweenDates(CPGetDate(1, 3, 2024), CPGetDate(1, 4, 2024)), 31);
    // The clock loses an hour on 31 March, so 2674800 seconds really pass between the two noons.
    // The expected 2678400 is 31 full days, which means the change of offset does not enter the
    // result.
    EXPECT_EQ(CPGetSecondsBetweenDates(CPGetDate(1, 3, 2024), CPGetDate(1, 4, 2024)), 31 * 86400);
    // The order of the arguments gives the sign: an earlier second date counts negative.
    EXPECT_EQ(CPGetDaysBetweenDates(CPGetDate(1, 4, 2024), CPGetDate(1, 3, 2024)), -31);
    EXPECT_EQ(CPGetDaysBetweenDates(CPGetDate(1, 1, 1904), CPGetDate(5, 2, 2040)), 49709);
    // Hours of one day are the same day, whichever side of noon.
    const CPDate morning = CPDateFromUnixSeconds(LocalInstant(2024, 3, 5, 0, 30, 0));
    const CPDate evening = CPDateFromUnixSeconds(LocalInstant(2024, 3, 5, 23, 30, 0));
    EXPECT_EQ(CPGetDaysBetweenDates(morning, evening), 0);
    // From 00:30 to noon of the next day is 35 and a half hours, yet one calendar day.
    EXPECT_EQ(CPGetDaysBetweenDates(morning, CPGetDate(6, 3, 2024)), 1);
}

TEST_F(DateTest, DaysStayTheLocalDayFarFromUtc)
{
    // At UTC+14 noon is 22:00 UTC the day before; at UTC-11 it is 23:00 UTC.
    for (const char* zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago", "Pacific/Auckland"}) {
        // Each zone is set before the dates are built, since the same day and noon are different
        // seconds in each.
        SetTimeZoneForTesting(zone);
        unsigned char text[256];
        CPDate date = CPGetDate(5, 3, 2024);
        ExpectDay(date, {5, 3, 2024}, zone);
        EXPECT_EQ(PText(CPDateToStr(date, text)), "05/03/24") << zone;
        EXPECT_EQ(CPGetDaysBetweenDates(date, CPGetDate(6, 3, 2024)), 1) << zone;
        // 31 days of January, 29 of February and 4 of March make 64.
        EXPECT_EQ(CPGetDaysBetweenDates(CPGetDate(1, 1, 2024), date), 64) << zone;
        EXPECT_EQ(CPGetDayNumber(date) - CPGetDayNumber(CPGetDate(4, 3, 2024)), 1) << zone;
    }
}

TEST_F(DateTest, ParsingTheUsersDates)
{
    // All the guesses for a missing month or year below are made from this day.
    SetToday(10, 12, 2024);
    // Without a year, the text takes the one that brings its month nearest to the reference month.
    // From December 2024, July is 5 months back and so 2024. June is 6 months away on either side,
    // and the tie goes to the later year, 2025. With previousMonth the reference is November, June
    // is then 5 months back, and 2024 wins. A day alone falls in the reference month.
    struct Case {
        const char* text;
        bool previousMonth;
        bool ok;
        Day expected;
    } cases[] = {
        {"5/1", false, true, {5, 1, 2025}},
        {"5/6", false, true, {5, 6, 2025}},
        {"5/7", false, true, {5, 7, 2024}},
        {"5/6", true, true, {5, 6, 2024}},  // the reference month is November
        {"5", false, true, {5, 12, 2024}},
        {"5", true, true, {5, 11, 2024}},
        {"05/03/2024", false, true, {5, 3, 2024}},
        {"  5/3/24 ", false, true, {5, 3, 2024}},
        {"5.3.1999", false, true, {5, 3, 1999}},
        {"050324", false, true, {5, 3, 2024}},
        {"29/2/24", false, true, {29, 2, 2024}},
        {"5/2/2040", false, true, {5, 2, 2040}},
        {"32/1/24", false, false, {}},
        {"1/13/24", false, false, {}},
        {"0/1/24", false, false, {}},
        {"31/4/24", false, false, {}},  // April has 30 days
        {"29/2/23", false, false, {}},
        {"1/1/2041", false, false, {}},
        {"1/1/1850", false, false, {}},
        {"abc", false, false, {}},
        {"/", false, false, {}},
    };
    for (const Case& c : cases) {
        CPDate date = 1;
        PBuffer text(c.text);
        EXPECT_EQ(CPStrToDate(text.bytes, &date, c.previousMonth), c.ok) << c.text;
        // Only accepted texts have their date checked; rejected rows leave the expected day empty.
        if (c.ok && c.expected.day != 0) {
            EXPECT_EQ(date, CPGetDate(c.expected.day, c.expected.month, c.expected.year)) << c.text;
        }
    }
    // A blank text is accepted and means no date, which is stored as 0; CPDateToStr turns 0 back
    // into an empty text.
    for (const char* empty : {"", "   "}) {
        CPDate date = 1;
        EXPECT_TRUE(CPStrToDate(PBuffer(empty).bytes, &date, false));
        EXPECT_EQ(date, 0u);
    }
}

TEST_F(DateTest, ParsingFollowsTheLocalesDateOrder)
{
    SetToday(10, 12, 2024);
    // The order is 0 for month first, 1 for day first and 2 for year first. The day is 13
    // throughout, which cannot be a month, so a wrong order would be refused rather than pass
    // unnoticed.
    struct Case {
        const char* locale;
        short order;
        const char* text;
        Day expected;
    } cases[] = {
        {"en_US", 0, "1/13/24", {13, 1, 2024}},
        {"fr_FR", 1, "13/1/24", {13, 1, 2024}},
        {"de_DE", 1, "13.1.24", {13, 1, 2024}},
        {"ja_JP", 2, "2024/1/13", {13, 1, 2024}},
    };
    for (const Case& c : cases) {
        SetCalendarLocaleForTesting(c.locale);
        EXPECT_EQ(CPGetDateOrder(), c.order) << c.locale;
        CPDate date = 0;
        EXPECT_TRUE(CPStrToDate(PBuffer(c.text).bytes, &date, false)) << c.locale;
        EXPECT_EQ(date, CPGetDate(c.expected.day, c.expected.month, c.expected.year)) << c.locale;
    }
    SetCalendarLocaleForTesting("en_US");
    CPDate date = 0;
    // Month 13 is refused; the parser does not try the day-first order instead.
    EXPECT_FALSE(CPStrToDate(PBuffer("13/1/24").bytes, &date, false));
}

TEST_F(DateTest, FormattingInTheUsersStyle)
{
    unsigned char text[256];
    const CPDate date = CPGetDate(5, 3, 2024);
    EXPECT_EQ(PText(CPDateToStr(date, text)), "05/03/24");
    // Date 0 stands for no date and prints as nothing, not as the first day of 1904.
    EXPECT_EQ(PText(CPDateToStr(0, text)), "");
    EXPECT_EQ(PText(CPDateToShortString(date, text)), "05/03/2024");
    EXPECT_EQ(PText(CPDateToAbbrevString(date, text)), "5 mars 2024");
    EXPECT_EQ(PText(CPDateToLongString(date, text)), "5 mars 2024");
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds after noon.
    EXPECT_EQ(PText(CPTimeToStr(date + 3723, text)), "13:02:03");

    // Month names start with a capital; texts are Mac Roman.
    EXPECT_EQ(PText(CPGetMonthName(2, text)), "F\x8Evrier");
    EXPECT_EQ(PText(CPGetMonthName(8, text)), "Ao\x9Et");
    // Months outside 1 to 12 give an empty name.
    EXPECT_EQ(PText(CPGetMonthName(0, text)), "");
    EXPECT_EQ(PText(CPGetMonthName(13, text)), "");
    EXPECT_EQ(PText(CPGetDayName(1, text)), "lundi");
    EXPECT_EQ(PText(CPGetDayName(6, text)), "samedi");
    EXPECT_EQ(PText(CPGetDayName(7, text)), "dimanche");
    // Sunday answers to both 0 and 7.
    EXPECT_EQ(PText(CPGetDayName(0, text)), "dimanche");

    SetCalendarLocaleForTesting("en_US");
    EXPECT_EQ(PText(CPDateToStr(date, text)), "3/5/24");
    EXPECT_EQ(PText(CPDateToAbbrevString(date, text)), "Mar 5, 2024");
    EXPECT_EQ(PText(CPGetMonthName(3, text)), "March");
}

TEST_F(DateTest, ImportedDateTextChecks)
{
    // The three checks are independent. The first looks at the characters, so hyphens or a
    // trailing letter fail it. The other two look at the numbers, and these still read the
    // hyphenated text as 12, 3 and 2024. A date with both numbers up to 12 may be of either form;
    // with 25 in one place only one form remains.
    struct Case {
        const char* text;
        bool valid, french, american;
        const char* switched;
    } cases[] = {
        {"12/03/2024", true, true, true, "3/12/2024"},
        {"25/12/2024", true, true, false, "12/25/2024"},
        {"12/25/2024", true, false, true, "25/12/2024"},
        {"12-03-2024", false, true, true, "3/12/2024"},
        {"12/03/2024a", false, true, true, "3/12/2024"},
        {"5/1", true, true, true, "1/5/0"},
        {"123", true, false, false, "0/12/0"},
        {"0/0/0", true, false, false, "0/0/0"},
        {"", true, false, false, "0/0/0"},
    };
    for (const Case& c : cases) {
        PBuffer text(c.text);
        EXPECT_EQ(CPIsValidDateStr(text.bytes), c.valid) << c.text;
        EXPECT_EQ(CPDateMayBeFrenchFormat(text.bytes), c.french) << c.text;
        EXPECT_EQ(CPDateMayBeAmericanFormat(text.bytes), c.american) << c.text;
        // Switching swaps the first two numbers, drops leading zeros and writes 0 for a missing
        // one: 5/1 becomes 1/5/0.
        EXPECT_EQ(PText(CPDateSwitchFrenchAmericanFormat(text.bytes)), c.switched) << c.text;
    }
    // A digit more than two places after a separator starts the next
    // number and is lost; the third takes every later digit; the switched
    // text keeps 255 characters.
    const struct {
        std::string text, switched;
    } switches[] = {
        {"12312024", "12/12/24"},
        {"007/08/0009", "0/0/80009"},
        {"1/2/3/4", "2/1/34"},
        {"//" + std::string(253, '1'), ("0/0/" + std::string(253, '1')).substr(0, 255)},
    };
    for (const auto& c : switches) {
        PBuffer text(c.text.c_str());
        EXPECT_EQ(PText(CPDateSwitchFrenchAmericanFormat(text.bytes)), c.switched) << c.text;
    }
}

TEST_F(DateTest, RecordsMadeInABatchTakeTheInstantItBeganAndOthersReadTheClock)
{
    SetToday(2, 1, 2025);
    const CPDate first = CPGetDate();
    EXPECT_EQ(CPRecordDate(), first);
    {
        const CPStackRecordClock batch;
        // The clock moves on a day while the batch is open, so a record date read from the clock
        // would now differ.
        SetToday(3, 1, 2025);
        EXPECT_EQ(CPRecordDate(), first);
        {
            const CPStackRecordClock inner;  // the outermost batch decides
            EXPECT_EQ(CPRecordDate(), first);
        }
        // The end of the inner batch must not end the outer one: its instant still holds.
        EXPECT_EQ(CPRecordDate(), first);
        // CPGetDate is not bound by the batch and follows the clock.
        EXPECT_NE(CPGetDate(), first);
    }
    // With the outer batch gone, record dates follow the clock again.
    EXPECT_EQ(CPRecordDate(), CPGetDate());
    EXPECT_NE(CPRecordDate(), first);
}

}  // namespace
