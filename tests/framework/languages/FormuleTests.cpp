/*
 * Runs formula texts through the evaluator and checks the value, the error code and the stretch of
 * text blamed for a failure. Evaluate() takes the cases of the tables one by one, together with a
 * functions provider: the standard functions, the date functions, a small provider chained to the
 * standard ones, or none. The fixture's separators, time zone and clock decide how numbers are
 * read and what the current date is, so the expected values hold only under it. Further tests
 * cover function descriptions, name comparison and selection dates, the last also through an
 * installed selection service.
 */
#include "framework/languages/CPFormule.h"

#include "framework/persistence/CPDataUtils.h"

#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/languages/FormuleTestSupport.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

class FormuleTest : public FrenchCalendarTest {};

struct Outcome {
    bool ok;
    double value;
    short error, position, length;
};

Outcome Evaluate(const std::string& formula, CPFunctionsProvider* provider)
{
    PStr text(formula);
    // The starting values are markers: no table expects -1 as an error, position or length, and
    // -12345 lets a test prove that a failed formula wrote no value.
    Outcome out{false, -12345, -1, -1, -1};
    out.ok = CPEvaluateFormule(text, provider, &out.value, &out.error, &out.position, &out.length);
    return out;
}

struct ValueCase {
    const char* formula;
    double value;
};

TEST_F(FormuleTest, ComputesAsArithmeticDoes)
{
    // Powers group from the right, so 2^3^2 is 2^9 = 512, while divisions group from the left, so
    // 8/4/2 is 1. A leading minus binds tighter than a power: -2^2 is (-2)^2 = 4, but 2-3^2 is 2-9
    // = -7. ENT drops the decimals towards zero, so -2 and 2 add up to 0. HT takes the tax out,
    // 119,6/1,196 = 100, and TVA gives the tax itself, 19,6.
    const ValueCase cases[] = {
        {"", 0},
        {"   ", 0},
        {"5+", 5},  // a trailing operator is ignored
        {"2+3*4", 14},
        {"2*(3+4)", 14},
        {"2^3^2", 512},
        {"8/4/2", 1},
        {"8/4*2", 4},
        {"10-2-3", 5},
        {"2-3^2", -7},
        {"2^-1", 0.5},
        {"2*-3", -6},
        {"2--3", 5},
        {"-2^2", 4},
        {"-(2+3)", -5},
        {"1 234,5", 1234.5},
        {",5", 0.5},
        {"1.5", 1.5},  // a point is a decimal point too
        {"0,1+0,2", 0.1 + 0.2},
        {"1+2+3+4+5+6+7+8+9", 45},
        {"1+2+3+4+5+6+7+8+9+10", 55},  // no limit of nine operands
        {"(1+2+3+4+5+6+7+8+9)+10", 55},
        {"abs(-2)", 2},
        {"MIN(3;;1)", 1},
        {"MAX(1;-2;ABS(-7);3)", 7},
        {"ENT(-2,7)+ENT(2,7)", 0},
        {"TVA(119,6;19,6)", 19.6},
        {"HT(119,6;19,6)", 100},
    };
    CPStandardFunctions standard;
    for (const ValueCase& c : cases) {
        const Outcome out = Evaluate(c.formula, &standard);
        EXPECT_TRUE(out.ok) << c.formula << " error " << out.error << " at " << out.position;
        // Decimal fractions such as 119,6 have no exact binary form, so the comparison allows a
        // few units in the last place.
        EXPECT_DOUBLE_EQ(out.value, c.value) << c.formula;
        EXPECT_EQ(out.error, 0) << c.formula;
    }
}

struct ErrorCase {
    const char* formula;
    short error, position, length;
};

TEST_F(FormuleTest, ReportsTheFaultyStretch)
{
    // Positions count characters from 1. An unclosed parenthesis is reported one past the end, 5
    // for the four characters of "(1+2", and a failed operation at its operator, 4 for the slash
    // of "3+1/(2-2)". A wrong call is reported over the function's name. For "2+ABS(1+#)" the sign
    // is third within the parentheses and six characters come before them, hence 9.
    const ErrorCase cases[] = {
        {"2+#", 3, 3, 1},
        {"5%", 3, 2, 1},
        {"2\t", 3, 2, 1},
        {"(2)(3)", 3, 4, 1},  // two operands without an operator
        {"2 (3)", 3, 3, 1},
        {"ABS(1)2", 3, 7, 1},
        {"1,2,3", 3, 4, 1},  // a second decimal separator
        // A literal is read whole: no grouping mark where no group of three
        // ends, no lone decimal sign.
        {"12 34+1", 3, 1, 5},
        {"2*1 2345", 3, 3, 6},
        {"2+,", 3, 3, 1},
        {"(1+2", 5, 5, 1},
        {"1+2)", 5, 4, 1},
        {"ABS(1", 5, 6, 1},
        {"ABS", 7, 1, 3},
        {"2+ABS", 7, 3, 3},
        {"ABS(1;2)", 10, 1, 3},
        {"ABS()", 10, 1, 3},
        {"FOO(1)", 6, 1, 3},
        {"ABS (2)", 6, 1, 4},  // the space belongs to the name
        {"MAX(1;2;3;4;5;6;7;8;9)", 8, 1, 3},
        {"2+ABS(1+#)", 3, 9, 1},  // inner position translated
        {"1+(2*(3+#))", 3, 9, 1},
        {"1/0", 4, 2, 1},
        {"3+1/(2-2)", 4, 4, 1},
        {"0^-1", 4, 2, 1},
        {"10^400", 4, 3, 1},
        {"TVA(1;-100)", 4, 1, 3},
        {"5EUR", 6, 2, 3},  // a unit no provider converts
    };
    CPStandardFunctions standard;
    for (const ErrorCase& c : cases) {
        const Outcome out = Evaluate(c.formula, &standard);
        EXPECT_FALSE(out.ok) << c.formula;
        EXPECT_EQ(out.value, -12345) << c.formula << ": no partial result";
        EXPECT_EQ(out.error, c.error) << c.formula;
        EXPECT_EQ(out.position, c.position) << c.formula;
        EXPECT_EQ(out.length, c.length) << c.formula;
    }
}

TEST_F(FormuleTest, CallsWithoutAProviderAreUnknown)
{
    // The provider is needed only to look up names: without one ABS is unknown, while plain
    // arithmetic still works.
    const Outcome out = Evaluate("1+ABS(2)", nullptr);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.error, kCPFormuleUnknownFunction);
    EXPECT_TRUE(Evaluate("1+2", nullptr).ok);
}

TEST_F(FormuleTest, CurrentDateFunctions)
{
    CPStandardFunctions standard;
    // The three results come from the fixture's clock, 12 March 2024; with the real clock they
    // would change from day to day.
    EXPECT_EQ(Evaluate("ANNEE()", &standard).value, 2024);
    EXPECT_EQ(Evaluate("MOIS(1;2)", &standard).value, 3);  // arguments ignored
    EXPECT_EQ(Evaluate("JOUR()", &standard).value, 12);
}

// A provider of three functions chained to the standard ones: TRIPLE, ABS
// (which shadows the standard one) and the unit "F" (francs into euros).
class ThreeFunctions : public CPFunctionsProvider {
public:
    // The 3 is the number of functions this provider adds itself; the total asked for in the test
    // below also counts those of the parent.
    explicit ThreeFunctions(CPFunctionsProvider* parent) : CPFunctionsProvider(parent, 3) {}
    bool EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok) override
    {
        // The name is a Pascal string: its first byte is the length and the characters start after
        // it, so the length must be passed explicitly.
        const std::string n(reinterpret_cast<const char*>(name + 1), name[0]);
        // The return value tells whether the name is known, *ok whether the call is valid. A known
        // name with a wrong number of arguments still returns true, so the parent is not asked. A
        // unit arrives as a function whose one parameter is the number before it: 655,957F becomes
        // 655.957 / 6.55957 = 100.
        if (n == "TRIPLE" || n == "ABS" || n == "F") {
            *ok = params->count == 1;
            *result = n == "TRIPLE" ? 3 * params->params[0] : n == "ABS" ? -1 : params->params[0] / 6.55957;
            return true;
        }
        // Names not handled above go on to the parent through the base class; MAX and MIN are
        // answered this way.
        return CPFunctionsProvider::EvaluateFunction(name, params, result, ok);
    }
};

TEST_F(FormuleTest, TheFirstProviderOfTheChainThatKnowsANameAnswers)
{
    CPStandardFunctions standard;
    ThreeFunctions three(&standard);
    // Arguments go through the same chain: the parent gives MIN(4;2) = 2, then TRIPLE makes it 6.
    EXPECT_EQ(Evaluate("TRIPLE(MIN(4;2))", &three).value, 6);
    EXPECT_EQ(Evaluate("ABS(-5)", &three).value, -1);
    EXPECT_EQ(Evaluate("MAX(1;9)", &three).value, 9);
    EXPECT_DOUBLE_EQ(Evaluate("655,957F+1", &three).value, 101);
    EXPECT_EQ(Evaluate("NOPE(1)", &three).error, kCPFormuleUnknownFunction);

    // Three own functions and the parent's nine make 12. Indexes start at 1 with the provider's
    // own functions, so 5 is the parent's second one, and 13 lies past the end and gives an empty
    // name.
    EXPECT_EQ(three.GetNbOfFunctions(), 12);
    FunctionInfos infos;
    three.GetFunctionsInfos(5, &infos);
    EXPECT_EQ(Bytes(infos.name), "MIN");
    EXPECT_EQ(Bytes(infos.syntax), "val1;val2..valn");
    EXPECT_EQ(Bytes(infos.help), "Valeur mini");
    three.GetFunctionsInfos(2, &infos);  // no descriptions of its own
    EXPECT_EQ(Bytes(infos.name), "");
    three.GetFunctionsInfos(13, &infos);
    EXPECT_EQ(Bytes(infos.name), "");
}

TEST_F(FormuleTest, DescriptionsSplitIntoThreeFields)
{
    struct Case {
        const char* text;
        const char* name;
        const char* syntax;
        const char* help;
    };
    // With one bar the help repeats the syntax, and with none all three fields receive the text,
    // cut to 31 characters. A help after two bars can be cut sooner, here to 19 characters. The
    // literals are broken after \x8E because the following "e" is a hexadecimal digit and would be
    // taken into the escape.
    const Case cases[] = {
        {"Date|[j;[m;[a]]]|Date (courante) : date", "Date", "[j;[m;[a]]]", "Date (courante) : d"},
        {"ANNEE||Ann\x8E"
         "e courante",
         "ANNEE", "",
         "Ann\x8E"
         "e courante"},
        {"NOM|syntaxe seule", "NOM", "syntaxe seule", "syntaxe seule"},
        {"une description sans barre aucune", "une description sans barre aucu", "une description sans barre aucu",
         "une description sans barre aucu"},
    };
    for (const Case& c : cases) {
        FunctionInfos infos;
        // Filling the structure first makes a field that the split leaves unwritten fail its
        // comparison.
        std::memset(&infos, 0x55, sizeof infos);
        CPStrToFunctionInfo(PStr(c.text), &infos);
        EXPECT_EQ(Bytes(infos.name), c.name) << c.text;
        EXPECT_EQ(Bytes(infos.syntax), c.syntax) << c.text;
        EXPECT_EQ(Bytes(infos.help), c.help) << c.text;
    }

    CPStdDateFxDateFunctions dates;
    EXPECT_EQ(dates.GetNbOfFunctions(), 8);
    FunctionInfos infos;
    dates.GetFunctionsInfos(4, &infos);
    EXPECT_EQ(Bytes(infos.help), "Date (courante) : d");
}

TEST_F(FormuleTest, NamesCompareWithoutCaseAndDiacriticsUpToTheBar)
{
    EXPECT_TRUE(CPFunctionCompare(PStr("annee"), PStr("ANN\x83"
                                                      "E|x|y")));  // É
    // The whole name up to the bar must match: ANNEES has one letter more than ANNEE and is
    // refused.
    EXPECT_FALSE(CPFunctionCompare(PStr("ANNEES"), PStr("ANNEE|x|y")));
    EXPECT_TRUE(CPFunctionCompare(PStr("Jour"), PStr("Jour")));
    EXPECT_FALSE(CPFunctionCompare(PStr("jour"), PStr("Jour")));  // no bar: exact
    EXPECT_TRUE(CPFunctionCompare(PStr("FinM"), kCPFunctionsList, 15));
}

// Day numbers count days from 1 January 1904.
constexpr double k1Jan2021 = 42735, k1Dec2019 = 42338, k29Feb2024 = 43889, k12Mar2024 = 43901, k1Jan2024 = 43830;

TEST_F(FormuleTest, DateFunctionsWorkInDayNumbers)
{
    // Months outside 1 to 12 carry into the neighbouring years: month 13 of 2020 is January 2021,
    // month 0 is December 2019, and FinM(14;2023) ends February 2024. Arguments left out come from
    // the fixture's clock. FinA(2019) is 31 December 2019: 366 days of 2020 and one more before 1
    // January 2021, hence the 367.
    const ValueCase
        cases[] =
            {
                {"Date(1;13;2020)", k1Jan2021},
                {"Date(1;0;2020)", k1Dec2019},
                {"Date(29;2;24)", k29Feb2024},
                {"FinM(2;2024)", k29Feb2024},
                {"FinM(14;2023)", k29Feb2024},
                {"Date()", k12Mar2024},
                {"Date(12)", k12Mar2024},
                {"Date(12;3)", k12Mar2024},
                {"DebM()", k12Mar2024 - 11},
                {"DebM(2)", k29Feb2024 - 28},
                {"FinM()", k12Mar2024 + 19},
                {"DebA()", k1Jan2024},
                {"DebA(2021)", k1Jan2021},
                {"FinA(2019)", k1Jan2021 - 367},
                {"Jour(Date(29;2;2024))", 29},
                {"Mois(FinM(2;2024))", 2},
                {"An(DebA(2021))", 2021},
                {"Jour()+Mois()*100+An()*10000", 20240312},
                {"Date()-30", k12Mar2024 - 30},
                {"Date(1;13;39)", 49674},  // a two-digit year is read before the month carries: January 2040
            };
    CPStdDateFxDateFunctions dates;
    for (const ValueCase& c : cases) {
        const Outcome out = Evaluate(c.formula, &dates);
        EXPECT_TRUE(out.ok) << c.formula << " error " << out.error;
        EXPECT_EQ(out.value, c.value) << c.formula;
    }

    // A refused date is blamed on the function that was asked for it, so the position is that of
    // the name and the length its number of letters.
    const ErrorCase refused[] = {
        {"Jour(1;2)", 10, 1, 4},       {"Date(1;2;3;4)", 10, 1, 4}, {"DebA(1;2)", 10, 1, 4},
        {"Date(1;1;1800)", 10, 1, 4},                                                     // outside what a date holds
        {"Date(1;1;99999)", 10, 1, 4}, {"Jour(-1)", 10, 1, 4},      {"ABS(1)", 6, 1, 3},  // the date provider alone
    };
    for (const ErrorCase& c : refused) {
        const Outcome out = Evaluate(c.formula, &dates);
        EXPECT_FALSE(out.ok) << c.formula;
        EXPECT_EQ(out.error, c.error) << c.formula;
        EXPECT_EQ(out.position, c.position) << c.formula;
        EXPECT_EQ(out.length, c.length) << c.formula;
    }
}

TEST_F(FormuleTest, DayNumbersKeepTheLocalDayInEveryTimeZone)
{
    CPStdDateFxDateFunctions dates;
    // The zones lie on both sides of UTC, so a day taken from the UTC instant would slip in one of
    // them: midnight of 5 March in Kiritimati is still 10:00 on 4 March in UTC.
    for (const char* zone : {"America/Montreal", "Pacific/Honolulu", "Asia/Tokyo", "Pacific/Kiritimati"}) {
        SetTimeZoneForTesting(zone);
        EXPECT_EQ(Evaluate("Jour(Date(5;3;2024))", &dates).value, 5) << zone;
        EXPECT_EQ(Evaluate("FinM(2;2024)", &dates).value, k29Feb2024) << zone;
        EXPECT_EQ(CPGetDayOfMonth(CPEvaluateSelectionDate(PStr("Date(5;3;2024)"))), 5) << zone;
    }
}

TEST_F(FormuleTest, SelectionDatesReadADateTextOrADateFormula)
{
    EXPECT_EQ(CPEvaluateSelectionDate(PStr("12/03/2024")), CPGetDate(12, 3, 2024));
    EXPECT_EQ(CPEvaluateSelectionDate(PStr("DebA()")), CPGetDate(1, 1, 2024));
    EXPECT_EQ(CPEvaluateSelectionDate(PStr("Date()-30")), CPGetDate(11, 2, 2024));
    // A text that is neither a date nor a formula the date functions can evaluate falls back to
    // CPGetDate(); only the empty text gives 0, no date.
    EXPECT_EQ(CPEvaluateSelectionDate(PStr("xyz(")), CPGetDate());
    EXPECT_EQ(CPEvaluateSelectionDate(PStr("ANNEE()")), CPGetDate());  // no standard functions here
    EXPECT_EQ(CPEvaluateSelectionDate(PStr("")), 0u);
}

}  // namespace

namespace {

TEST_F(FormuleTest, StoredSelectionsReadDateFormulasAndForeignTexts)
{
    CPFormuleSelectionService service;
    // The service is a local object installed for the whole program, so the previous one must be
    // put back before this test returns.
    CPSelectionService* previous = CPSetSelectionService(&service);
    const CPWindowsEncoding windows;
    const CPDate date = CPGetDate(5, 3, 2024);
    struct Case {
        Handle param;
        CPDate expected;
    };
    PStr formula("DebM(2)+3");
    PStr windowsDate("05/03/2024");
    // A CPDate counts seconds from 1904 and a Windows parameter from 1970; the 24107 days between
    // them make 2082844800 seconds.
    const CPDate unixDate = date - 2082844800u;
    // Each size is the text's length plus one, since the length byte is stored too. DebM(2)+3 is 1
    // February plus three days, so 4 February.
    const Case cases[] = {
        {NewSelectionParam(kCPSelectionText, formula.bytes, formula.bytes[0] + 1u, windows), CPGetDate(4, 2, 2024)},
        {NewSelectionParam(kCPSelectionText, windowsDate.bytes, windowsDate.bytes[0] + 1u, windows), date},
        {NewSelectionParam(kCPSelectionDate, &unixDate, 4, windows), date},
    };
    for (const Case& c : cases) {
        Handle param = c.param;
        CPSelectionParam header;
        int offset = 0;
        // The header has to be read first: it moves the offset to where the date's data is then
        // read.
        GetSelectionParam(param, windows, &header, &offset);
        EXPECT_EQ(GetSelectionParamDate(param, windows, header, &offset), c.expected);
        CPDisposeHandle(param);
    }

    PStr text("Cr\xE8me");  // "Crème" in Windows characters
    Handle param = NewSelectionParam(kCPSelectionText, text.bytes, text.bytes[0] + 1u, windows);
    CPSelectionParam header;
    int offset = 0;
    GetSelectionParam(param, windows, &header, &offset);
    unsigned char out[256];
    GetSelectionParamString(param, windows, header, out, sizeof out, &offset);
    // The stored bytes stay in the Windows encoding; reading converts them, so è turns from \xE8
    // into \x8F.
    EXPECT_EQ(Bytes(out),
              "Cr\x8F"
              "me");
    CPDisposeHandle(param);
    CPSetSelectionService(previous);
}

}  // namespace
