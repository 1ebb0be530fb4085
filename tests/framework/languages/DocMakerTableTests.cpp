// The table item of document descriptions.

#include "tests/framework/languages/DocMakerTestSupport.h"

#include "framework/core/CPStringUtils.h"
#include "system/LocaleFormat.h"

#include <cctype>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The title of Lib names TITRE before the SET line gives it a value. A column therefore has to
// keep its title as written until a table draws it, or "Libellé" would not come back in the
// expected calls.
const std::string kColumns =
    "COLUMN\tNAME=Qte,WIDTH=100,TITLE=Q,CONTENT=<Q>\n"
    "COLUMN\tNAME=Lib,WIDTH=REMAINING,TITLE=<TITRE>,CONTENT=<L>,CONTENT_HJUSTIF=left\n"
    "SET\tNAME=TITRE,VALUE=Libellé\n";

class DocMakerTableTest : public DocMakerTest {
protected:
    // Each call makes a whole new document, with the shared columns placed before the given lines,
    // so SET lines passed in `table` run after the columns are declared. The answer keeps drawing
    // order across all the names, not the order of `names`.
    std::vector<std::string> Drawn(const std::string& table, std::initializer_list<std::string_view> names,
                                   CPDocVariablesProvider* provider = nullptr)
    {
        return Calls(MakeDoc(kColumns + table + "\n", provider), names);
    }
};

// Texts are inset by 5 on both sides of their column. In a table from 50 to 550, Qte takes 50 to
// 150 and its text 55 to 145; Lib gets the other 400, so its text runs from 155 to 545. In the
// narrow table the remainder would be 50 - 100, which counts as 0: Lib starts and ends at 150, and
// the insets give 155 and 145.
TEST_F(DocMakerTableTest, RemainingWidthColumnsTakeWhatIsLeftOfAFullTable)
{
    EXPECT_THAT(Drawn("TABLE\tLEFT=50,RIGHT=550,TOP=100,COLUMN=Qte,COLUMN=lib", {"DrawJustifString", "FrameRect"}),
                ElementsAre("DrawJustifString(2,55,145,3,100,120,\"Q\")",
                            "DrawJustifString(2,155,545,3,100,120,\"Libellé\")", "FrameRect(100,50,120,550)"));
    // Every remaining-width column gets the whole remaining width.
    EXPECT_THAT(Drawn("TABLE\tLEFT=50,RIGHT=550,TOP=100,COLUMN=Lib,COLUMN=Lib", {"DrawJustifString"}),
                ElementsAre("DrawJustifString(2,55,545,3,100,120,\"Libellé\")",
                            "DrawJustifString(2,555,1045,3,100,120,\"Libellé\")"));
    // Columns wider than the table leave nothing to share.
    EXPECT_THAT(
        Drawn("TABLE\tLEFT=50,RIGHT=100,COLUMN=Qte,COLUMN=Lib", {"DrawJustifString"}),
        ElementsAre("DrawJustifString(2,55,145,3,0,20,\"Q\")", "DrawJustifString(2,155,145,3,0,20,\"Libellé\")"));
}

// A remaining-width column is stored with width -1, so Qte and Lib add up to 100 - 1 = 99. From
// the left, 50 + 99 gives 149; from the right, 500 - 99 gives 401.
TEST_F(DocMakerTableTest, OtherJustificationsSumTheStoredWidths)
{
    // Centring halves with truncation: the middle of 0 to 301 is 150 and half of 99 is 49, hence
    // 101 to 199. An unknown justification falls back to the full LEFT to RIGHT span, whatever the
    // columns measure. FrameRect lists top, left, bottom, right.
    const struct {
        const char* options;
        const char* frame;
    } cases[] = {
        {"HJUSTIF=left,LEFT=50", "FrameRect(0,50,20,149)"},
        {"HJUSTIF=RIGHT,RIGHT_R=80", "FrameRect(0,401,20,500)"},
        {"HJUSTIF=center,LEFT=0,RIGHT=301", "FrameRect(0,101,20,199)"},
        {"HJUSTIF=nowhere,LEFT=10,RIGHT=20,TOP_B=80", "FrameRect(300,10,320,20)"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(Drawn(std::string("TABLE\tCOLUMN=Qte,COLUMN=Lib,") + c.options, {"FrameRect"}),
                    ElementsAre(c.frame))
            << c.options;
    }
    // The remaining-width column is empty at the table's end.
    EXPECT_THAT(
        Drawn("TABLE\tHJUSTIF=left,LEFT=50,COLUMN=Qte,COLUMN=Lib", {"DrawJustifString"}),
        ElementsAre("DrawJustifString(2,55,145,3,0,20,\"Q\")", "DrawJustifString(2,155,145,3,0,20,\"Libellé\")"));
}

// Header and lines are 20 high by default, so two lines make a table from 100 to 160. Separators
// stop one unit before the frame's far edge, at 159 and 549.
TEST_F(DocMakerTableTest, LinesAndSeparators)
{
    // The frame, the line under the header, the separators of columns.
    EXPECT_THAT(
        Drawn("TABLE\tLEFT=50,RIGHT=550,TOP=100,LINES=2,COLUMN=Qte,COLUMN=Lib", {"MoveTo", "LineTo", "FrameRect"}),
        ElementsAre("MoveTo(150,100)", "LineTo(150,159)", "MoveTo(50,120)", "LineTo(549,120)",
                    "FrameRect(100,50,160,550)"));
    // No lines: titles and frame only.
    EXPECT_THAT(Drawn("TABLE\tLEFT=50,RIGHT=550,TOP=100,LINES=0,CSEP=non,COLUMN=Qte,COLUMN=Lib",
                      {"MoveTo", "LineTo", "FrameRect", "DrawJustifString"}),
                ElementsAre("DrawJustifString(2,55,145,3,100,120,\"Q\")",
                            "DrawJustifString(2,155,545,3,100,120,\"Libellé\")", "FrameRect(100,50,120,550)"));
    // Separators of lines on request, in their own colour; an empty CSEP keeps
    // the separators of columns.
    EXPECT_EQ(Drawn("TABLE\tLEFT=50,RIGHT=550,TOP=100,LINES=3,HHEIGHT=10,LHEIGHT=15,LSEP=OUI,CSEP=,"
                    "LCOLOR=red,COLOR=blue,COLUMN=Qte,COLUMN=Lib",
                    {"MoveTo", "LineTo", "SetForeColor"})
                  .front(),
              "SetForeColor((56683,2242,1698))");
    // The header ends at 110 and the lines at 125, 140 and 155. Separators are drawn at 125 and
    // 140, since 155 is the bottom of the frame. Line separators come before those of columns and
    // the header line, which is why their red is the first colour set above.
    EXPECT_THAT(Drawn("TABLE\tLEFT=50,RIGHT=550,TOP=100,LINES=3,HHEIGHT=10,LHEIGHT=15,LSEP=OUI,CSEP=,"
                      "COLUMN=Qte,COLUMN=Lib",
                      {"MoveTo", "LineTo"}),
                ElementsAre("MoveTo(50,125)", "LineTo(549,125)", "MoveTo(50,140)", "LineTo(549,140)", "MoveTo(150,100)",
                            "LineTo(150,154)", "MoveTo(50,110)", "LineTo(549,110)"));
}

// Later fills cover earlier ones, so the order table, header, column matters. The header fill
// reaches 121 and the column fill 151, one unit past their nominal edges of 120 and 150. The
// unreadable LBKGCOLOR paints nothing.
TEST_F(DocMakerTableTest, BackgroundsAreFilledInOrderAndForegroundGoesBackToBlack)
{
    // The components of C1BKGCOLOR are quoted because a bare comma would end the option.
    const auto calls = Drawn(
        "SET\tNAME=FOND,VALUE=white\nTABLE\tLEFT=50,RIGHT=550,TOP=100,LINES=1,"
        "BKGCOLOR=<FOND>,HBKGCOLOR=gray,LBKGCOLOR=nothing,C1BKGCOLOR=\"0,0,255\",COLUMN=Qte",
        {"PaintRect", "SetForeColor"});
    // This must stop the test when calls are missing, because the slice below takes nine elements
    // without checking.
    ASSERT_GE(calls.size(), 9u);
    // A component is multiplied by 255, so 255 becomes 65025, while the named white is the full
    // 65535.
    EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 9),
                ElementsAre("SetForeColor((65535,65535,65535))", "PaintRect(100,50,140,550)", "SetForeColor((0,0,0))",
                            "SetForeColor((34952,34952,34952))", "PaintRect(100,50,121,550)", "SetForeColor((0,0,0))",
                            "SetForeColor((0,0,65025))", "PaintRect(100,50,140,151)", "SetForeColor((0,0,0))"));
    EXPECT_EQ(calls.back(), "SetForeColor((0,0,0))");
}

// A width that cannot be read as a number falls back to 1.
TEST_F(DocMakerTableTest, PenWidthIsReadWithTheSystemDecimalSeparator)
{
    SetLocaleSeparatorsForTesting({",", "\u00A0"});
    CPResetSystemSeparatorsForTesting();
    // The comma is both the decimal separator and the end of an option, so it is quoted inside the
    // value, which reads as 0,5.
    const auto half = Drawn("TABLE\tPENWIDTH=0\",\"5,COLUMN=Qte", {"SetPenWidth"});
    const auto unreadable = Drawn("TABLE\tPENWIDTH=mince,COLUMN=Qte", {"SetPenWidth"});
    // The locale is put back before the results are compared, so nothing after this point runs
    // with the comma separator.
    ResetLocaleSeparators();
    CPResetSystemSeparatorsForTesting();
    EXPECT_THAT(half, ElementsAre("SetPenWidth(0.5)"));
    EXPECT_THAT(unreadable, ElementsAre("SetPenWidth(1)"));
}

TEST_F(DocMakerTableTest, CellsUseTheVariablesOfTheirLine)
{
    MapProvider provider;
    provider.values = {{"Q3", "trois"}, {"L3", "ligne 3"}};
    EXPECT_THAT(
        Drawn("SET\tNAME=L,VALUE=sans numéro\nTABLE\tLEFT=50,RIGHT=550,LINES=2,FIRSTLINE=2,COLUMN=Qte,COLUMN=Lib",
              {"DrawJustifString"}, &provider),
        ElementsAre("DrawJustifString(2,55,145,3,0,20,\"Q\")", "DrawJustifString(2,155,545,3,0,20,\"Libellé\")",
                    "DrawJustifString(2,55,145,3,20,40,\"<Q>\")", "DrawJustifString(1,155,545,3,20,40,\"sans numéro\")",
                    "DrawJustifString(2,55,145,3,40,60,\"trois\")", "DrawJustifString(1,155,545,3,40,60,\"ligne 3\")"));
}

// The names the cells asked with a line number.
std::vector<std::string> Numbered(const std::vector<std::string>& asked)
{
    std::vector<std::string> numbered;
    for (const std::string& name : asked) {
        // A name that is a lone digit is not counted as numbered. The cast is needed because
        // accented bytes may be negative as char, which isdigit does not accept.
        if (name.size() > 1 && std::isdigit(static_cast<unsigned char>(name.back())))
            numbered.push_back(name);
    }
    return numbered;
}

// The provider has no values, but it records a name before looking it up, so `asked` shows which
// line numbers the tables used.
TEST_F(DocMakerTableTest, ContinuationGoesOnFromTheLastLineOfTheSameDocumentOnly)
{
    MapProvider provider;
    MakeDoc(kColumns + "TABLE\tLINES=10,COLUMN=Qte\nNEWPAGE\nTABLE\tFIRSTLINE=continue,LINES=2,COLUMN=Qte\n",
            &provider);
    EXPECT_THAT(Numbered(provider.asked),
                ElementsAre("Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7", "Q8", "Q9", "Q10", "Q11", "Q12"));

    // Another document starts again: before any table, line 0 has no number.
    provider.asked.clear();
    MakeDoc(kColumns + "TABLE\tFIRSTLINE=CONTINUE,LINES=1,COLUMN=Qte\n", &provider);
    EXPECT_THAT(Numbered(provider.asked), IsEmpty());
    EXPECT_EQ(provider.asked.back(), "Q");
}

// A table whose columns are all unknown still draws its frame, with the default header height of
// 20.
TEST_F(DocMakerTableTest, UnknownColumnsAndPropertiesAreIgnored)
{
    EXPECT_THAT(Drawn("TABLE\tLEFT=50,RIGHT=550,COLUMN=Autre,BIDULE=3,NAME=T", {"DrawJustifString"}), IsEmpty());
    EXPECT_THAT(Drawn("TABLE\tLEFT=50,RIGHT=550,COLUMN=Autre", {"FrameRect"}), ElementsAre("FrameRect(0,50,20,550)"));
}

}  // namespace
