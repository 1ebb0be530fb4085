// Matching downloaded lines with the operations that wait for
// reconciliation, and what a bank's label tells of a cheque or a date.

#include "app/account/reconciliation/ORVInternetLabelText.h"
#include "tests/app/account/reconciliation/ReconciliationTestSupport.h"

namespace {

using CompteTelSearchTest = ReconciliationTest;

// The operations, in list order (by date, as added), then the search.
struct SingleCase {
    const char* what;
    std::vector<Operation> operations;
    ORVInternetDataItem line;
    // Strict asks for a close match: an operation of -42.05 does not match a line of -42 in strict
    // mode, but does in loose mode.
    bool strict;
    int found;  // 1-based place in the list; 0 none
};

// Op takes the amount, the status, the cheque number, the third party and the day; a case leaves
// out the trailing ones it does not need. Places are 1-based, so a found of 2 means the second Op
// of the case.
TEST_F(CompteTelSearchTest, OneOperationIsFoundByItsAmountThenByStatusNumberAndDate)
{
    const CPDate june10 = CPGetDate(10, 6, 2024);
    // In the nearest date case the line is of the 10th and the operations are of days 1 and 9, so
    // the second one wins. The last four cases bound the loose tolerance: 0.5 away is accepted, 1
    // away is refused, and strict mode refuses even 0.05.
    const SingleCase cases[] = {
        {"the one operation of the amount, whatever its date",
         {Op(-5, kOpEngagee, "", 0, 1), Op(-42, kOpEngagee, "", 0, 2)},
         Line(-42, "", CPGetDate(30, 6, 2024)),
         true,
         2},
        {"the committed one before the planned one",
         {Op(-42, kOpPrevue, "", 0, 1), Op(-42, kOpEngagee, "", 0, 2)},
         Line(-42),
         true,
         2},
        {"two committed without numbers: the first",
         {Op(-42, kOpEngagee, "", 0, 1), Op(-42, kOpEngagee, "", 0, 2)},
         Line(-42),
         true,
         1},
        {"the one of the line's cheque number",
         {Op(-42, kOpEngagee, "0000001", 0, 1), Op(-42, kOpEngagee, "0000002", 0, 2)},
         Line(-42, "0000002"),
         true,
         2},
        {"otherwise the nearest date",
         {Op(-42, kOpEngagee, "1", 0, 1), Op(-42, kOpEngagee, "2", 0, 9)},
         Line(-42, "", june10),
         true,
         2},
        {"0.05 away: not in strict mode", {Op(-42.05)}, Line(-42), true, 0},
        {"0.05 away: in loose mode", {Op(-42.05)}, Line(-42), false, 1},
        {"0.5 away: the third tolerance", {Op(-42.5)}, Line(-42), false, 1},
        {"1 away: never", {Op(-43)}, Line(-42), false, 0},
    };
    for (const SingleCase& c : cases) {
        compte = MakeCompte("Courant.cpt");
        for (const Operation& op : c.operations)
            Add(op);
        RecordingCompteTel& tel = MakeModule();
        tel.Preload();
        unsigned int position = 1;
        EXPECT_EQ(tel.FindOperation(c.line, c.strict, &position), c.found != 0) << c.what;
        if (c.found) {
            EXPECT_EQ(position, static_cast<unsigned int>(c.found)) << c.what;
        }
        // The module has to go before the next pass puts a new account in compte.
        module.reset();
    }
}

struct GroupCase {
    const char* what;
    std::vector<Operation> operations;
    ORVInternetDataItem line;
    bool strict;
    // These rows are 0-based, while the position given back beside them is 1-based.
    std::vector<long> rows;  // empty: none found
};

TEST_F(CompteTelSearchTest, AGroupOfOperationsAddsUpToTheLine)
{
    // In the strict case the cheques add up as 100 + 200 + 50 = 350, and the 5 without a number is
    // passed over, hence rows 0, 2 and 3. In the last case 1 + 2 + 4 + 8 + 16 = 31 takes five
    // operations, and no other subset gives 31, so the expected rows are the one possible answer.
    const GroupCase cases[] = {
        {"three cheques of one number paid in together, strict",
         {Op(100, kOpEngagee, "7654321", 0, 1), Op(5, kOpEngagee, "", 0, 2), Op(200, kOpEngagee, "7654321", 0, 3),
          Op(50, kOpEngagee, "7654321", 0, 4)},
         Line(350),
         true,
         {0, 2, 3}},
        {"no number: not in strict mode", {Op(100), Op(250)}, Line(350), true, {}},
        {"two of one third party",
         {Op(-100, kOpEngagee, "", 3, 1), Op(-250, kOpEngagee, "", 3, 2)},
         Line(-350),
         false,
         {0, 1}},
        {"an expense of two third parties",
         {Op(-100, kOpEngagee, "", 3, 1), Op(-250, kOpEngagee, "", 4, 2)},
         Line(-350),
         false,
         {}},
        {"a receipt of two third parties",
         {Op(100, kOpEngagee, "", 3, 1), Op(250, kOpEngagee, "", 4, 2)},
         Line(350),
         false,
         {0, 1}},
        {"five operations", {Op(1), Op(2), Op(4), Op(8), Op(16), Op(100)}, Line(31), false, {0, 1, 2, 3, 4}},
    };
    for (const GroupCase& c : cases) {
        compte = MakeCompte("Courant.cpt");
        for (const Operation& op : c.operations)
            Add(op);
        RecordingCompteTel& tel = MakeModule();
        tel.Preload();
        unsigned int position = 1;
        std::vector<long> rows;
        EXPECT_EQ(tel.FindOperations(c.line, c.strict, &position, rows), !c.rows.empty()) << c.what;
        if (!c.rows.empty()) {
            EXPECT_EQ(rows, c.rows) << c.what;
            // The position names the first operation of the group: rows 0, 2 and 3 give position
            // 1.
            EXPECT_EQ(position, static_cast<unsigned int>(c.rows.front() + 1)) << c.what;
        }
        module.reset();
    }
}

TEST_F(CompteTelSearchTest, TheGroupSearchStopsWhenItsBudgetRunsOut)
{
    // No combination reaches the line: the search would try them all.
    for (int i = 0; i < 40; ++i)
        Add(Op(1000 + i));
    RecordingCompteTel& tel = MakeModule();
    tel.Preload();
    SteppingClock clock;
    tel.SetSearchClock(clock.Clock());
    unsigned int position = 1;
    std::vector<long> rows;
    // Loose mode is needed here, since a strict group has to share a cheque number and these
    // operations have none. Amounts from 1000 to 1039 cannot add up to 1.
    EXPECT_FALSE(tel.FindOperations(Line(1), false, &position, rows));
    // The clock reads of one exhausted search are the yardstick for the search over several lines
    // below.
    const int oneSearch = clock.reads;
    EXPECT_LE(oneSearch, 10);  // a second a read: past six seconds, it stops

    // One budget for a whole search over the lines.
    Show({Line(1), Line(2), Line(3), Line(4), Line(5)});
    clock.reads = 0;
    unsigned int dataPosition = 0;
    position = 1;
    EXPECT_FALSE(tel.FindNextValidData(&dataPosition, false, &position, rows));
    // With a budget for each line, five lines would read the clock about five times as often as
    // one line; staying under twice shows that the budget is shared.
    EXPECT_LT(clock.reads, 2 * oneSearch);  // the lines after the first stop at once
}

TEST_F(CompteTelSearchTest, SteppingWalksTheShownLinesAndTheirMatches)
{
    const unsigned int a = Add(Op(-10, kOpEngagee, "", 0, 1));
    Add(Op(-20, kOpEngagee, "", 0, 2));
    const unsigned int c = Add(Op(-10, kOpEngagee, "", 0, 3));
    RecordingCompteTel& tel = MakeModule();
    tel.Preload();
    // The list order fixes the rows used below: the two operations of -10 are rows 0 and 2, and
    // the -20 is row 1.
    ASSERT_EQ(Listed(), (std::vector<unsigned int>{a, 2, c}));
    ORVInternetDataItem forgotten = Line(-20);
    forgotten.forgotten = true;
    Show({Line(-99), forgotten, Line(-10, "", CPGetDate(1, 6, 2024))});

    unsigned int position = 0;
    std::vector<long> rows;
    EXPECT_FALSE(tel.FindFirstValidOperation(1, true, &position, rows));
    EXPECT_TRUE(tel.FindFirstValidOperation(3, true, &position, rows));
    EXPECT_EQ(rows, std::vector<long>{0});
    // The search goes on from the position the last call left, so it passes the -20 of row 1 and
    // stops at row 2. A further call finds no third -10 and fails.
    EXPECT_TRUE(tel.FindNextValidOperation(3, true, &position, rows));
    EXPECT_EQ(rows, std::vector<long>{2});
    EXPECT_FALSE(tel.FindNextValidOperation(3, true, &position, rows));

    // The next line with a match: forgotten lines are not skipped here...
    unsigned int dataPosition = 1;
    position = 1;
    rows.clear();
    EXPECT_TRUE(tel.FindNextValidData(&dataPosition, true, &position, rows));
    EXPECT_EQ(dataPosition, 2u);
    // ...but the first line to reconcile skips them.
    LinesView lines;
    lines.SetNbOfLines(3);
    tel.SetDataListView(&lines);
    EXPECT_TRUE(tel.DoUserFindFirstValidData(false));
    std::vector<long> selected;
    lines.GetSelection(selected);
    EXPECT_EQ(selected, std::vector<long>{2});
    // What is left is a line that matches but is forgotten and a line that matches nothing, so
    // there is nothing to select.
    Show({forgotten, Line(-99)});
    EXPECT_FALSE(tel.DoUserFindFirstValidData(false));
    // The view is a local of this test and the module outlives it, so the module must let go of
    // the pointer first.
    tel.SetDataListView(nullptr);
}

TEST(InternetLabelTextTest, AChequeNumberIsTheFirstRunOfSevenDigits)
{
    struct Case {
        const char* text;
        const char* number;  // null: none
    };
    // The first byte of a label is its length. A literal is split after that byte when the text
    // starts with a hex digit, such as the C of CHEQUE, which the escape would otherwise swallow.
    // Of the ten digits 0012345678 the last seven are kept, giving 2345678; six digits are too
    // few.
    for (const Case& c : {Case{"\x13REF 123 CHQ 1234567", nullptr},
                          Case{"\x0F"
                               "CHEQUE 1234567",
                               "1234567"},
                          Case{"\x12"
                               "CHEQUE 0012345678X",
                               "2345678"},
                          Case{"\x0D"
                               "CHEQUE 123456",
                               nullptr},
                          Case{"\x07"
                               "1234567",
                               "1234567"}}) {
        unsigned char number[256] = {0};
        const bool found = ORVFindNoPiece(reinterpret_cast<const unsigned char*>(c.text), number);
        EXPECT_EQ(found, c.number != nullptr) << c.text;
        if (c.number) {
            EXPECT_EQ(Text(number), c.number) << c.text;
        }
    }
}

TEST_F(CompteTelSearchTest, ADateIsReadInALabel)
{
    // Today is 15 June 2024.
    struct Case {
        const char* text;
        CPDate date;  // 0: none
    };
    // Days come before months, so 12/03 is 12 March. The text 1203 has no year and takes 2024 from
    // today's date. A fourth part, as in 12/03/24/99, makes the text no date, and 0304 followed by
    // 2020 is refused where 2024 is accepted.
    for (const Case& c : {Case{"\x16PAIEMENT 12/03/2024 CB", CPGetDate(12, 3, 2024)},
                          Case{"\x10RETRAIT 12/03/24", CPGetDate(12, 3, 2024)},
                          Case{"\x0D"
                               "CB 1203 MAGAS",
                               CPGetDate(12, 3, 2024)},
                          Case{"\x0E"
                               "CB 12/03/24/99",
                               0},
                          Case{"\x0F"
                               "CHEQUE 1234567",
                               0},
                          Case{"\x0F"
                               "ACHAT 0304 2024",
                               CPGetDate(3, 4, 2024)},
                          Case{"\x0F"
                               "ACHAT 0304 2020",
                               0}}) {
        CPDate date = 0;
        const bool found = ORVFindDate(reinterpret_cast<const unsigned char*>(c.text), &date);
        EXPECT_EQ(found, c.date != 0) << c.text;
        // The date is compared just for labels that hold one; for the others the returned false is
        // the whole answer.
        if (c.date) {
            EXPECT_TRUE(CPAreSameDates(date, c.date, false)) << c.text;
        }
    }
}

}  // namespace
