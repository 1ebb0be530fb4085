// The account statements of a third party over open member accounts held in
// memory: the lines gathered by name across the accounts, their order and
// letters, the pages they are cut into and what each page draws, printed
// page by page and through the print preview of the drawing layer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/business/parties/ORVCompteTiersReport.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPPdfService.h"
#include "framework/drawing/views/CPPrintPreview.h"
#include "tests/app/business/parties/CompteTiersReportTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

// Ids of the group's own set. The member accounts hold the same names under other ids (11 and 12
// unless told), so a statement that compared ids instead of names would find none of their
// operations.
constexpr short kMartin = 3;   // in the group's set
constexpr short kDurand = 4;
constexpr short kAbsent = 9;   // in no set
// Member() files the mode "Chèque" under this id. An operation carrying another mode number, such
// as 7, has no name to print.
constexpr short kCheque = 2;   // a payment mode of the accounts

// The page most tests draw: 800 points high, 560 wide.
constexpr Rect kPage{0, 0, 800, 560};
// Where that page draws: the baseline of line i (from 0), the totals row,
// and the columns' x positions.
constexpr short LineBaseline(int i)
{
    return short(25 + 20 + 11 * i + 10);
}
// The frame ends at 780, 20 above the bottom of the page, and the totals are written 8 above that
// edge, at 772.
constexpr short kTotalsBaseline = 780 - 8;
// The three amount columns are right-aligned, so these are the right edges of their texts: 430,
// 490 and 550. The letters and the label below are left-aligned, and theirs are starting
// positions.
constexpr short kDebit = 560 - 130;
constexpr short kCredit = 560 - 70;
constexpr short kBalance = 560 - 10;
constexpr short kLetters = 560 - 210;
constexpr short kLabel = 115;

// `tiers` is an id in the account's own set, not in the group's. The statement turns the sign
// round: an amount of 100 here comes out as -100, a debit, and a negative one as a credit.
Operation MakeOp(double montant, OpStatus status, CPDate date, short tiers, const char* libelle = "Facture")
{
    Operation op;
    op.montant = montant;
    op.status = status;
    op.date = date;
    op.tiers = tiers;
    SetPascal(op.libelle, libelle);
    return op;
}

// The line of a split operation. The accounts' Add takes these as a second argument, beside the
// operation whose amount they share out.
SousOperation MakeLine(double montant, short tiers, const char* libelle = "Part")
{
    SousOperation line;
    line.montant = montant;
    line.tiers = tiers;
    SetPascal(line.libelle, libelle);
    return line;
}

// Expected amounts are written by MacNumToStr instead of being typed in the tests, which keeps
// them free of separators. The result is a Pascal string: its length is in text[0] and its
// characters start at text + 1.
std::string Amount(double value)
{
    unsigned char text[256] = {0};
    MacNumToStr(value, text, 2, true);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

std::string Text(const unsigned char* s)
{
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// The text a call drew at (x, baseline), or "<none>".
std::string DrawnAt(const std::vector<std::string>& log, const std::string& call, short x, short v)
{
    // A log entry reads like DrawLeftString(115,55,"Facture"). The head runs up to the opening
    // quote, and the two characters dropped at the end are the closing quote and parenthesis. The
    // first match wins.
    const std::string head = call + "(" + std::to_string(x) + "," + std::to_string(v) + ",\"";
    for (const std::string& entry : log)
        if (entry.rfind(head, 0) == 0)
            return entry.substr(head.size(), entry.size() - head.size() - 2);
    // Kept distinct from an empty result, which means that the call was made with an empty string.
    // The test of the planned operation relies on that difference for its letters.
    return "<none>";
}

int Count(const std::vector<std::string>& log, const std::string& prefix)
{
    // An entry counts when it starts with the prefix. Callers end the prefix on a comma or a
    // closing quote so that "DrawLeftString(5," does not also match an x of 55.
    int n = 0;
    for (const std::string& entry : log)
        n += entry.rfind(prefix, 0) == 0;
    return n;
}

// Each test gets a group with Martin and Durand but no account. Tests add members, fill them with
// operations, then build a report and paginate it, since the items they read are gathered by
// Paginate.
class CompteTiersReport : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // ReportGroup writes Groupe.grp into the folder as soon as it is built, so the folder has
        // to be there first.
        TemporaryFolderTest::SetUp();
        world = std::make_unique<ReportGroup>(root);
        group = world->group.get();
        world->AddGroupTiers(kMartin, "Martin");
        world->AddGroupTiers(kDurand, "Durand");
    }
    void TearDown() override
    {
        // The accounts and the group go before the folder that holds their files.
        world.reset();
        TemporaryFolderTest::TearDown();
    }

    // A member holding "Martin" and "Durand" under its own ids (Martin's id
    // is `martin`) and the payment mode "Chèque"; open unless told.
    ReportMember& Member(const std::string& name, short martin = 11, bool open = true)
    {
        // Added closed on purpose: the names and the mode are put in the account before Open lets
        // the group see it. With the default id Martin is 11 and Durand 12.
        ReportMember& compte = world->AddMember(name, false);
        FakeResourceLists::AddNamed(compte.GetTiers(), martin, "Martin");
        FakeResourceLists::AddNamed(compte.GetTiers(), short(martin + 1), "Durand");
        FakeResourceLists::AddNamed(compte.GetModes(), kCheque, "Ch\x8Fque");
        if (open)
            world->Open(name);
        return compte;
    }

    // Paginates `report` on `r` and draws page `number`.
    std::vector<std::string> PrintPage(ORVCompteClientReport& report, short number, Rect r = kPage)
    {
        short h = 0, v = 0;
        bool across = false;
        // The pages are cut for this rectangle, so the same one must be passed on to the drawing.
        // The page count comes back in v and becomes the last page of the print document.
        report.Paginate(r, &h, &v, &across);
        return DrawPage(report, number, v, r);
    }
    // Draws page `number` of the last pagination.
    std::vector<std::string> DrawPage(ORVCompteClientReport& report, short number, short pages, Rect r = kPage)
    {
        // Nothing is paginated here, so the report must have been paginated before with the same
        // rectangle. The recording environment is new at each call, and the log returned holds the
        // calls of this one page.
        CPPrintSession session(report, format);
        CPPrintDoc doc(session, format, 1, pages, 1, pages);
        CPPrintPage page(session, doc, format, number, 1, number);
        CPRecordingGraphicEnv env;
        report.PrintContents(doc, page, &env, r);
        return env.Log();
    }
    short Pages(ORVCompteClientReport& report, Rect r = kPage)
    {
        // Checks on the way that the statement is one page wide and that its pages run across,
        // which must hold even when there is no line and the count is 0.
        short h = 0, v = 0;
        bool across = false;
        report.Paginate(r, &h, &v, &across);
        EXPECT_EQ(h, 1);
        EXPECT_TRUE(across);
        return v;
    }
    std::vector<ORVCompteTiersReportItem> Items(const ORVCompteClientReport& report)
    {
        std::vector<ORVCompteTiersReportItem> items;
        // The array counts from 1, hence the inclusive bound. Each item is copied out, so the
        // vector stays as it was when the report is paginated again.
        for (unsigned int i = 1; i <= report.GetItems().GetNumItems(); ++i) {
            ORVCompteTiersReportItem item;
            report.GetItems().GetArrayItem(i, &item);
            items.push_back(item);
        }
        return items;
    }

    std::unique_ptr<ReportGroup> world;
    MemoryGroup* group = nullptr;
    CPPrintFormat format;
    // Arguments are day, month, year: 3 and 10 February 2025. Dates count in seconds, which is why
    // tests add 3600 for an hour or 86400 for a day.
    const CPDate day1 = CPGetDate(3, 2, 2025);
    const CPDate day2 = CPGetDate(10, 2, 2025);
};

TEST_F(CompteTiersReport, APlannedOperationIsOneDebitLineWithoutLetters)
{
    Member("Banque").Add(MakeOp(100, kOpPrevue, day1, 11));
    ORVCompteClientReport report(*group, kMartin, format);
    const std::vector<std::string> page = PrintPage(report, 1);

    ASSERT_EQ(report.GetItems().GetNumItems(), 1u);
    const ORVCompteTiersReportItem item = Items(report)[0];
    EXPECT_DOUBLE_EQ(item.amount, -100);
    EXPECT_EQ(item.pairNumber, 0u);
    EXPECT_EQ(DrawnAt(page, "DrawRightString", kDebit, LineBaseline(0)), Amount(100));
    EXPECT_EQ(DrawnAt(page, "DrawRightString", kCredit, LineBaseline(0)), "<none>");
    EXPECT_EQ(DrawnAt(page, "DrawRightString", kBalance, LineBaseline(0)), Amount(-100));
    EXPECT_EQ(DrawnAt(page, "DrawLeftString", kLetters, LineBaseline(0)), "");
    // The statement's own font, "Arial", plain at 8 for the lines.
    EXPECT_GT(Count(page, "SetTextStyle(" + std::to_string(CPImpGetTextFont(PStr("Arial"))) + ",8,0,1)"), 0);
}

TEST_F(CompteTiersReport, ASettledOperationIsPairedWithItsPaymentOnItsReconciliationDay)
{
    struct Case {
        CPDate datePointe;
        short mode;
        const char* cheque;
        CPDate paymentDate;
        std::string label;
    };
    // The payment's day is the reconciliation date, and falls back on the operation's own date
    // when that is 0, as in the second case. An empty cheque number adds nothing to the label, and
    // neither does mode 7, which the account does not hold.
    const Case cases[] = {
        {day2, kCheque, "1234567", day2, "R\x8F" "glement de Facture par Ch\x8F" "que 1234567"},
        {0, kCheque, "", day1, "R\x8F" "glement de Facture par Ch\x8F" "que"},
        // A mode missing from the account is left out.
        {day2, 7, "42", day2, "R\x8F" "glement de Facture 42"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Members are prepared under the path of their file, so each case takes another name:
        // Banque0, Banque1, Banque2.
        ReportMember& compte = Member("Banque" + std::to_string(n++));
        Operation op = MakeOp(100, kOpPointee, day1, 11);
        op.datePointe = c.datePointe;
        op.mode = c.mode;
        SetPascal(op.noCheque, c.cheque);
        compte.Add(op);
        ORVCompteClientReport report(*group, kMartin, format);
        const std::vector<std::string> page = PrintPage(report, 1);
        const std::vector<ORVCompteTiersReportItem> items = Items(report);
        ASSERT_EQ(items.size(), 2u) << c.label;
        EXPECT_FALSE(items[0].payment);
        EXPECT_TRUE(items[1].payment);
        EXPECT_EQ(items[1].date, c.paymentDate);
        EXPECT_EQ(DrawnAt(page, "DrawLeftString", kLabel, LineBaseline(0)), "Facture");
        unsigned char label[256] = {0};
        // The whole label is asked from the report because the drawn one may be cut. The first
        // case has 39 characters, which at 6 units each take 234 of the column's 230. The
        // comparison of the drawn text therefore stops at 20 characters, the length of "Règlement
        // de Facture".
        report.GetItemLabel(items[1], label);
        EXPECT_EQ(Text(label), c.label);
        // Drawn as fitted to its column.
        EXPECT_EQ(DrawnAt(page, "DrawLeftString", kLabel, LineBaseline(1)).substr(0, 20), c.label.substr(0, 20));
        EXPECT_EQ(DrawnAt(page, "DrawRightString", kCredit, LineBaseline(1)), Amount(100));
        EXPECT_EQ(DrawnAt(page, "DrawLeftString", kLetters, LineBaseline(0)), "A");
        EXPECT_EQ(DrawnAt(page, "DrawLeftString", kLetters, LineBaseline(1)), "A");
        // The payment brings the running balance back to zero: -100 for the operation, then +100.
        EXPECT_EQ(DrawnAt(page, "DrawRightString", kBalance, LineBaseline(1)), Amount(0));
        MemberContainer::Close(&compte);  // the next case has its own member alone
    }
}

TEST_F(CompteTiersReport, SplitLinesGiveTheirPartOfTheOperation)
{
    ReportMember& compte = Member("Banque");
    // Martin's operation of 100 with 30 for Durand: Martin's 70.
    compte.Add(MakeOp(100, kOpPrevue, day1, 11, "Vente"), {MakeLine(30, 12), MakeLine(70, 11)});
    // Durand's operation with a split line of 40 for Martin.
    compte.Add(MakeOp(90, kOpPrevue, day1, 12, "Vente"), {MakeLine(50, 12), MakeLine(40, 11, "Acompte")});
    // Martin's operation whose split lines all go to others: nothing left.
    compte.Add(MakeOp(100, kOpPrevue, day1, 11, "Rien"), {MakeLine(60, 12), MakeLine(40.00005, 12)});
    // A split line of 0 for Martin.
    compte.Add(MakeOp(20, kOpPrevue, day1, 12, "Nul"), {MakeLine(20, 12), MakeLine(0, 11, "Z")});

    ORVCompteClientReport report(*group, kMartin, format);
    const std::vector<std::string> page = PrintPage(report, 1);
    const std::vector<ORVCompteTiersReportItem> items = Items(report);
    // Four operations give three lines. The third leaves 100 - 60 - 40.00005 = -0.00005 for
    // Martin, which counts as nothing, so it has no line.
    ASSERT_EQ(items.size(), 3u);
    // What the operation's own party keeps is the total less the lines given to others: 100 - 30 =
    // 70, shown as a debit.
    EXPECT_DOUBLE_EQ(items[0].amount, -70);
    EXPECT_EQ(items[0].sousOpMarker, 0u);
    EXPECT_DOUBLE_EQ(items[1].amount, -40);
    // A line that comes from a split line carries the position of its operation as marker, and one
    // that comes from the operation itself carries 0. The label follows the same difference:
    // "Vente/Acompte" joins the two texts.
    EXPECT_EQ(items[1].sousOpMarker, items[1].opPosition);
    EXPECT_NE(items[1].sousOpMarker, 0u);
    // A split line of 0 that names Martin keeps its place, unlike an operation of which nothing is
    // left.
    EXPECT_DOUBLE_EQ(items[2].amount, 0);
    EXPECT_EQ(DrawnAt(page, "DrawLeftString", kLabel, LineBaseline(1)), "Vente/Acompte");
    EXPECT_EQ(DrawnAt(page, "DrawLeftString", kLabel, LineBaseline(2)), "Nul/Z");
    // An amount of zero is written in neither column, yet the balance is still drawn: -70 - 40 - 0
    // = -110.
    EXPECT_EQ(DrawnAt(page, "DrawRightString", kDebit, LineBaseline(2)), "<none>");
    EXPECT_EQ(DrawnAt(page, "DrawRightString", kCredit, LineBaseline(2)), "<none>");
    EXPECT_EQ(DrawnAt(page, "DrawRightString", kBalance, LineBaseline(2)), Amount(-110));
}

TEST_F(CompteTiersReport, LinesOfOneDayPutTheOperationBeforeThePaymentAndKeepFileOrder)
{
    ReportMember& first = Member("Banque");
    ReportMember& second = Member("Caisse");
    // Paid on day 2, before the operations of day 2 in the files.
    Operation paid = MakeOp(10, kOpPointee, day1, 11, "Paye");
    // This one operation gives two lines, "Paye" on day 1 and "Paye+" on day 2. Though added
    // first, its payment must come after the three operations of day 2.
    paid.datePointe = day2;
    first.Add(paid);
    first.Add(MakeOp(20, kOpPrevue, day2 + 3600, 11, "Un"));
    // An hour before day2 must still fall on the same day: taken as the day before, "Deux" would
    // come ahead of "Un". It is also added before "Trois" but listed after it, because the first
    // account's lines come first.
    second.Add(MakeOp(30, kOpPrevue, day2 - 3600, 11, "Deux"));
    first.Add(MakeOp(40, kOpPrevue, day2, 11, "Trois"));

    ORVCompteClientReport report(*group, kMartin, format);
    Pages(report);
    std::vector<std::string> order;
    for (const ORVCompteTiersReportItem& item : Items(report))
        order.push_back(Text(item.operation.libelle) + (item.payment ? "+" : ""));
    // The time of day does not count; equal lines keep the order of the
    // accounts and of each file.
    EXPECT_EQ(order, (std::vector<std::string>{"Paye", "Un", "Trois", "Deux", "Paye+"}));
    // Twice the same statement.
    Pages(report);
    // The second pagination must gather the lines afresh. Had it added to the first list, there
    // would be ten entries instead of five.
    std::vector<std::string> again;
    for (const ORVCompteTiersReportItem& item : Items(report))
        again.push_back(Text(item.operation.libelle) + (item.payment ? "+" : ""));
    EXPECT_EQ(again, order);
}

TEST_F(CompteTiersReport, PairsAreLetteredInTheOrderTheyFirstAppear)
{
    struct Case {
        int pairs;
        std::vector<std::string> expected;  // first, second, last
    };
    // The number of letters is set for the whole statement by its number of pairs: one up to 25,
    // two from 26 on, even for the first pair. With 30 pairs the last has index 29 = 1 x 26 + 3,
    // which gives B then D.
    const Case cases[] = {
        {3, {"A", "B", "C"}},
        {25, {"A", "B", "Y"}},
        {26, {"AA", "AB", "AZ"}},
        {30, {"AA", "AB", "BD"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        ReportMember& compte = Member("Banque" + std::to_string(n++));
        // Added last day first: the sort, not the file, decides the order.
        for (int i = c.pairs; i >= 1; --i) {
            // Committed operations are paired too. Pair i falls i days after 1 January and has the
            // amount i, so no two pairs share a day.
            Operation op = MakeOp(i, kOpEngagee, CPGetDate(1, 1, 2025) + CPDate(i) * 86400, 11);
            compte.Add(op);
        }
        ORVCompteClientReport report(*group, kMartin, format);
        Pages(report);
        std::vector<std::string> letters;
        std::vector<ORVCompteTiersReportItem> items = Items(report);
        ASSERT_EQ(items.size(), std::size_t(2 * c.pairs));
        // Operation and payment fall on the same day here, so the sort leaves them side by side
        // and the loop can step by two.
        for (std::size_t i = 0; i < items.size(); i += 2) {
            EXPECT_EQ(Text(items[i].letters), Text(items[i + 1].letters)) << c.pairs;
            letters.push_back(Text(items[i].letters));
        }
        EXPECT_EQ((std::vector<std::string>{letters[0], letters[1], letters.back()}), c.expected) << c.pairs;
        MemberContainer::Close(&compte);
    }
}

TEST_F(CompteTiersReport, PagesHoldTheirLinesAndTheTotalsOfEveryLineUpToTheirEnd)
{
    ReportMember& compte = Member("Banque");
    for (int i = 1; i <= 66; ++i)
        compte.Add(MakeOp(i % 2 ? i : -i, kOpPrevue, day1, 11));
    double debit65 = 0, credit65 = 0, debit66 = 0, credit66 = 0;
    for (int i = 1; i <= 66; ++i) {
        const double amount = -(i % 2 ? i : -i);
        (amount < 0 ? debit66 : credit66) += std::abs(amount);
        if (i <= 65)
            (amount < 0 ? debit65 : credit65) += std::abs(amount);
    }

    ORVCompteClientReport report(*group, kMartin, format);
    // A page of 800 keeps 85 for header, titles, totals and footer, and 715 / 11 = 65 lines fit.
    // The 66th opens a second page.
    ASSERT_EQ(Pages(report), 2);
    const std::vector<std::string> one = DrawPage(report, 1, 2);
    const std::vector<std::string> two = DrawPage(report, 2, 2);
    EXPECT_EQ(Count(one, "DrawLeftString(5,"), 67) << "65 dates, the date title and the totals label";
    EXPECT_EQ(Count(two, "DrawLeftString(5,"), 3);
    EXPECT_EQ(DrawnAt(one, "DrawRightString", kDebit, kTotalsBaseline), Amount(debit65));
    EXPECT_EQ(DrawnAt(one, "DrawRightString", kCredit, kTotalsBaseline), Amount(credit65));
    // The balance is credits less debits: 1056 - 1089 = -33 at the end of page 1.
    EXPECT_EQ(DrawnAt(one, "DrawRightString", kBalance, kTotalsBaseline), Amount(credit65 - debit65));
    EXPECT_EQ(DrawnAt(two, "DrawRightString", kDebit, kTotalsBaseline), Amount(debit66));
    EXPECT_EQ(Count(two, "DrawCenterString(0,560,795,\"- 2 -\")"), 1);

    // Printing pages 2 to 2 draws page 2 alone, with the totals of all 66.
    const std::vector<std::string> alone = PrintPage(report, 2);
    EXPECT_EQ(Count(alone, "DrawLeftString(5,"), 3);
    EXPECT_EQ(DrawnAt(alone, "DrawRightString", kDebit, kTotalsBaseline), Amount(debit66));
    EXPECT_EQ(DrawnAt(alone, "DrawRightString", kCredit, kTotalsBaseline), Amount(credit66));
    // The first balance of page 2 goes on from page 1 although that page was not drawn: -33 + 66 =
    // 33. A balance restarted on each page would show 66.
    EXPECT_EQ(DrawnAt(alone, "DrawRightString", kBalance, LineBaseline(0)), Amount(credit66 - debit66));
    // A page drawn again after a later one shows the same.
    EXPECT_EQ(DrawPage(report, 1, 2), one);

    // A page too short for a line still takes one.
    const Rect small{0, 0, 90, 560};
    // Of a height of 90 only 5 is left after the fixed 85, less than one line of 11. The count of
    // lines per page is held at one at least, giving 66 pages instead of a division by zero.
    ASSERT_EQ(Pages(report, small), 66);
    const std::vector<std::string> last = DrawPage(report, 66, 66, small);
    EXPECT_EQ(Count(last, "DrawLeftString(5,"), 3);
}

TEST_F(CompteTiersReport, APageDrawsItsHeaderFrameTitlesFooterAndTotals)
{
    ReportMember& compte = Member("Banque");
    compte.Add(MakeOp(100, kOpPrevue, day1, 11, "Une facture dont le libell\x8E est bien trop long pour tenir"));
    ORVUserAddress address;
    SetPascal(address.company, "Atelier Dupuis");
    group->SetUserAddress(address);
    ORVCompteClientReport report(*group, kMartin, format);
    const std::vector<std::string> page = PrintPage(report, 1);

    EXPECT_EQ(DrawnAt(page, "DrawLeftString", 0, 15), "Atelier Dupuis");
    EXPECT_EQ(Count(page, "DrawCenterString(0,560,15,\"Compte client Martin\")"), 1);
    EXPECT_EQ(Count(page, "DrawCenterString(0,560,795,\"- 1 -\")"), 1);
    // The arguments are top, left, bottom, right. The rule at 44 closes the title row just above
    // the lines, which start at 45, and the one at 761 follows the last of the 65 lines, which
    // ends at 45 + 715 = 760.
    EXPECT_EQ(Count(page, "FrameRect(25,0,780,560)"), 1);
    EXPECT_EQ(Count(page, "LineTo(559,44)"), 1);
    EXPECT_EQ(Count(page, "LineTo(559,761)"), 1);
    EXPECT_EQ(DrawnAt(page, "DrawLeftString", 115, 37), "Libell\x8E");
    // The literal is cut after the escape because "b" is a hexadecimal digit and would be read as
    // part of it.
    EXPECT_EQ(DrawnAt(page, "DrawRightString", kDebit, 37), "D\x8E" "bit");
    EXPECT_EQ(DrawnAt(page, "DrawLeftString", 5, kTotalsBaseline), "Totaux");
    // The label is fitted to its column by the environment's measure.
    EXPECT_EQ(Count(page, "SizeOnWidthString(\"Une facture"), 1);
    EXPECT_NE(Count(page, "SizeOnWidthString(\"Une facture dont le libell\x8E est bien trop long pour tenir\"," +
                              std::to_string((560 - 215) - 115) + ","),
              0);
    const std::string label = DrawnAt(page, "DrawLeftString", kLabel, LineBaseline(0));
    // The label column runs from 115 to 345, a width of 230. Counting 6 units a character, 38
    // characters fit at most, the three dots included.
    EXPECT_LE(int(label.size()) * 6, (560 - 215) - 115);
    EXPECT_EQ(label.substr(label.size() - 3), "...");

    // Without a company the group's name heads the page.
    group->SetUserAddress(ORVUserAddress());
    // The same report is printed again after the address is emptied, so the heading must follow
    // the group's present address and not one kept from the first printing.
    EXPECT_EQ(DrawnAt(PrintPage(report, 1), "DrawLeftString", 0, 15), "Groupe");
}

TEST_F(CompteTiersReport, ThePartyIsGatheredByNameFromEveryOpenMember)
{
    Member("Banque", 11).Add(MakeOp(10, kOpPrevue, day1, 11));
    Member("Caisse", 21).Add(MakeOp(20, kOpPrevue, day1, 21));
    Member("Ferme", 31, false).Add(MakeOp(30, kOpPrevue, day1, 31));
    // An account without Martin's name: Durand's id there is Martin's elsewhere.
    ReportMember& other = Member("Livret", 40);
    // Martin was 40 and Durand 41 in this account. With 40 removed, neither the operation of
    // Durand nor the one on id 11, which is Martin's id in Banque, may reach the statement.
    other.GetTiers().RemoveResource(40);
    other.Add(MakeOp(40, kOpPrevue, day1, 41));
    other.Add(MakeOp(50, kOpPrevue, day1, 11));

    // This constructor takes no party: the statement stays empty until SetTiers names one.
    ORVCompteClientReport report(*group, format);
    EXPECT_EQ(Pages(report), 0) << "no third party yet";
    report.SetTiers(kMartin);
    // The constructor with a party opened the closed member.
    ORVCompteClientReport opening(*group, kMartin, format);
    Pages(opening);
    // The three operations share a day, so their amounts come in the order of the accounts. The 40
    // and 50 of Livret must be absent.
    std::vector<double> amounts;
    for (const ORVCompteTiersReportItem& item : Items(opening))
        amounts.push_back(item.amount);
    EXPECT_EQ(amounts, (std::vector<double>{-10, -20, -30}));

    // No party and a party unknown to the group are treated alike: no page, no item and no
    // failure.
    for (short missing : {short(0), kAbsent}) {
        report.SetTiers(missing);
        EXPECT_EQ(Pages(report), 0) << missing;
        EXPECT_EQ(report.GetItems().GetNumItems(), 0u);
    }
}

TEST_F(CompteTiersReport, TheSupplierStatementDiffersOnlyByItsHeading)
{
    ReportMember& compte = Member("Banque");
    compte.Add(MakeOp(100, kOpEngagee, day1, 11));
    compte.Add(MakeOp(-40, kOpPrevue, day2, 11));
    ORVCompteClientReport client(*group, kMartin, format);
    ORVCompteFournisseurReport fournisseur(*group, kMartin, format);
    // Apart from the calls that draw or measure the heading, the same calls.
    const auto without = [](std::vector<std::string> log, const std::string& heading) {
        // The log is taken by value, so the callers keep theirs whole. Entries are dropped when
        // they hold the quoted heading, whether they draw it or measure it, since its width
        // differs between the two statements.
        std::erase_if(log, [&](const std::string& entry) { return entry.find(heading) != std::string::npos; });
        return log;
    };
    const std::vector<std::string> a = PrintPage(client, 1);
    const std::vector<std::string> b = PrintPage(fournisseur, 1);
    EXPECT_EQ(Count(a, "DrawCenterString(0,560,15,\"Compte client Martin\")"), 1);
    EXPECT_EQ(Count(b, "DrawCenterString(0,560,15,\"Compte fournisseur Martin\")"), 1);
    EXPECT_EQ(without(a, "\"Compte client Martin\""), without(b, "\"Compte fournisseur Martin\""));
    // Guards the comparison above, which two nearly empty logs would also pass.
    EXPECT_GT(a.size(), 40u);
}

// A PDF service that records every page drawn into one environment.
class RecordingPdfService : public CPPdfService {
public:
    // Draws into the service's environment instead of one of its own, so the log gathers the pages
    // of the whole document and can still be read after the output is gone.
    class Output : public CPPdfOutput {
    public:
        Output(RecordingPdfService& service, std::vector<unsigned char>* data) : mService(service), mData(data) {}
        CPGraphicEnv& GetGraphicEnv() override { return mService.env; }
        void BeginPage() override { ++mPages; }
        void EndPage() override {}
        bool Close() override
        {
            // The document's data is just its page count as text, "PDF 2" for two pages.
            // OpenDocument skips the four characters of "PDF " and reads the number back, so the
            // two must keep the same form.
            const std::string text = "PDF " + std::to_string(mPages);
            mData->assign(text.begin(), text.end());
            return true;
        }

    private:
        RecordingPdfService& mService;
        std::vector<unsigned char>* mData;
        int mPages = 0;
    };

    // The calls that work on files answer with nothing. The preview is served by CreatePdfData and
    // OpenDocument, which work in memory.
    std::unique_ptr<CPPdfOutput> CreatePdf(const CPFileSpec&, const CPPdfBox&, Rect) override { return nullptr; }
    short GetPageCount(const CPFileSpec&) override { return 0; }
    bool GetPageBox(const CPFileSpec&, short, CPPdfBox*) override { return false; }
    std::unique_ptr<CPPdfOutput> CreatePdfData(std::vector<unsigned char>* data, const CPPdfBox&, Rect) override
    {
        return std::make_unique<Output>(*this, data);
    }
    CPPDFDocument* OpenDocument(const std::vector<unsigned char>& data) override
    {
        pages = std::stoi(std::string(data.begin() + 4, data.end()));
        // The handle is the address of the page count, used as a non-null token. It must not be
        // read as a real document: GetDocumentPageCount merely tests it and answers from `pages`.
        return reinterpret_cast<CPPDFDocument*>(&pages);
    }
    short GetDocumentPageCount(CPPDFDocument* document) override { return document ? short(pages) : 0; }
    void CloseDocument(CPPDFDocument*) override {}

    CPRecordingGraphicEnv env;
    int pages = 0;
};

TEST_F(CompteTiersReport, ThePrintPreviewRecordsEveryPageOfTheStatement)
{
    ReportMember& compte = Member("Banque");
    RecordingPdfService pdf;
    // The service is global and `pdf` is local, so the previous one is put back at the end, after
    // the inner block has destroyed the preview and the report.
    CPPdfService* previous = CPSetPdfService(&pdf);
    // More lines than the default drawing rectangle holds on one page.
    const Rect drawing = format.GetDrawingRect();
    // The same fixed 85 and line height of 11 as on the 800 high page, applied to the format's own
    // rectangle. One line more than fits forces a second page whatever the paper.
    const int perPage = (drawing.bottom - drawing.top - 85) / 11;
    for (int i = 0; i < perPage + 1; ++i)
        compte.Add(MakeOp(10, kOpPrevue, day1, 11));
    {
        ORVCompteClientReport report(*group, kMartin, format);
        CPPlateformWindowOwnerSupervisor supervisor;
        CPPrintPreview preview(supervisor, &report, format, CPString("Extrait"));
        preview.MakePreview();
        EXPECT_EQ(preview.GetNbOfPages(), 2);
        const std::vector<std::string>& log = pdf.env.Log();
        // The footer stands 5 above the bottom of the rectangle, as 795 does on a page of 800. The
        // page text is added by the two checks, each of which wants a single match.
        const std::string footer = "DrawCenterString(" + std::to_string(drawing.left) + "," +
                                   std::to_string(drawing.right) + "," + std::to_string(drawing.bottom - 5);
        EXPECT_EQ(Count(log, footer + ",\"- 1 -\")"), 1);
        EXPECT_EQ(Count(log, footer + ",\"- 2 -\")"), 1);
        EXPECT_EQ(Count(log, "DrawLeftString(" + std::to_string(drawing.left + 5) + ","),
                  perPage + 1 + 2 + 2)
            << "the dates, and the date title and the totals label of both pages";
    }
    CPSetPdfService(previous);
}

}  // namespace
