// What the register hears of its account, the variables of the documents
// made for its lines, and the cutting of its lines into printed pages.

#include <array>
#include <cstring>

#include "app/account/document/ORVCompteMessages.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPPrint.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "framework/ui/CPView.h"
#include "tests/app/account/register/CompteListTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Lays the register out on a page 400 high and 600 wide, and checks each page record against the
// lines themselves. MakePrintedList prepares the register, Paginate has it cut its lines and
// returns the records, and Bounds and SumOfLines turn records and lines into values to compare.
// For printing, small panes that note the rectangles they receive take the place of the real
// strips, and are attached to the register only for the length of a test. Other tests send the
// register its account's messages through ListenTo and look at the lines, the preferences or the
// calls that result.
constexpr Rect kPage{0, 0, 400, 600};

using Band = std::array<short, 4>;  // top, left, bottom, right

// Turns rectangles into arrays, which EXPECT_EQ can compare as whole lists.
std::vector<Band> Bands(const std::vector<Rect>& rects)
{
    std::vector<Band> out;
    for (const Rect& r : rects)
        out.push_back({r.top, r.left, r.bottom, r.right});
    return out;
}

// A pane that records where it is printed.
class PrintedPane : public CPView {
public:
    // The height matters: the register derives the bands on the page and the shifts on screen from
    // it.
    explicit PrintedPane(long height) : CPView(nullptr, nullptr, 2, 0, 0, 300, height, 0) {}
    // Draws nothing and leaves the graphic environment alone, which lets the printing test pass a
    // null one.
    void Print(CPPrintDoc&, CPPrintPage&, CPGraphicEnv*, Rect r) override { printed.push_back(r); }
    std::vector<Rect> printed;
};

class SoldesPanel : public PrintedPane, public ORVCompteListSoldesPanel {
public:
    // At 40 high, the five printed rows of balances take 200.
    SoldesPanel() : PrintedPane(40) {}
    CPPane& GetSoldesPane() override { return *this; }
    short SetCurrentPanel(short panel) override { return panel; }
};

class TotauxPanel : public PrintedPane, public ORVCompteListTotauxPanel {
public:
    TotauxPanel() : PrintedPane(30) {}
    CPPane& GetTotauxPane() override { return *this; }
    // Keeps a copy of each set, so a test can see both what was handed over and how many times.
    void SetSubTotaux(const ExtMontantSet& totaux, const TvaMontant&) override { given.push_back(totaux); }
    std::vector<ExtMontantSet> given;
};

// The list view as printing sees it: the pages it is given, where it
// prints.
class PagedList : public CPListWithHeaderView, public ORVCompteListPageView {
public:
    PagedList() : CPListWithHeaderView(nullptr, nullptr, 3, 0, 0, 300, 200, 0, nullptr) {}
    CPListHeader* GetHeader() override { return nullptr; }
    CPListWithHeaderView& GetPagedList() override { return *this; }
    void SetPageInfos(const ListPageInfos& page) override { given.push_back(page); }
    void Print(CPPrintDoc&, CPPrintPage&, CPGraphicEnv*, Rect r) override { printed.push_back(r); }
    std::vector<ListPageInfos> given;
    std::vector<Rect> printed;
};

class CompteListPrintTest : public CompteListTest {
protected:
    // Groups are switched off so that each line is an operation, a split line or a remainder, and
    // printed balances so that page 1 is a list page. The preferences are set before Preload,
    // which builds the lines from them.
    void MakePrintedList()
    {
        MakeList();
        list->GetPrefs().displayGroups = 0;
        list->GetPrefs().printTotaux = 0;
        list->Preload();
        SyncView();
    }
    // Starts from values that a correct answer must replace: the last page at -1 and the flag at
    // true. The number of the last page goes to the fixture's pages, since it can exceed the
    // number of records when the balances take a page of their own.
    std::vector<ListPageInfos> Paginate()
    {
        short first = 0;
        short last = -1;
        bool flag = true;
        list->Paginate(kPage, &first, &last, &flag);
        EXPECT_EQ(first, 1);
        EXPECT_FALSE(flag);
        pages = last;
        return list->GetPages();
    }
    // The first and last line of each page.
    static std::vector<std::pair<short, short>> Bounds(const std::vector<ListPageInfos>& pages)
    {
        std::vector<std::pair<short, short>> out;
        for (const ListPageInfos& page : pages)
            out.emplace_back(page.firstLine, page.lastLine);
        return out;
    }
    double SumOfLines(int from, int to)
    {
        // Adds the amounts one by one, both ends included, as a reference independent of the
        // totals that the pagination keeps. A line without an amount fails the test here.
        double sum = 0;
        for (int line = from; line <= to; ++line) {
            double amount = 0;
            EXPECT_TRUE(list->GetLineMontant(static_cast<unsigned int>(line), &amount));
            sum += amount;
        }
        return sum;
    }
    short LinesPerPage()
    {
        // The result can be zero or negative when a line is taller than the room for the list.
        ListPrintInfos infos;
        list->UpdatePrintInfos(kPage, &infos);
        return infos.linesPerPage;
    }
    std::string Variable(const ListDataItem& item, const std::string& name, bool* known = nullptr)
    {
        // The variable is resolved against the account, the register and the line together. The
        // answer comes back in the text's own bytes, and known tells a variable that is empty from
        // a name that is not recognised.
        ORVCompteListDocContext context{compte.get(), list.get(), item};
        unsigned char value[256] = {0};
        const bool answered = ORVCompteList::sCompteDocVariables(PStr(name).bytes, value, &context, sizeof value);
        if (known)
            *known = answered;
        return Bytes(value);
    }

    short pages = 0;
};

TEST_F(CompteListPrintTest, AnEmptyRegisterPrintsNoListPageButTheBalancesPage)
{
    MakePrintedList();
    EXPECT_TRUE(Paginate().empty());
    // The last page is 0 while the first stays 1, which is how an empty range is expressed.
    EXPECT_EQ(pages, 0);
    list->GetPrefs().printTotaux = 1;
    Paginate();
    EXPECT_EQ(pages, 1);
}

TEST_F(CompteListPrintTest, FullPagesCarryTheTotalsOfThePagesBefore)
{
    // The register is made once only to measure how many lines a page holds, and again after the
    // operations are added.
    MakePrintedList();
    const short perPage = LinesPerPage();
    ASSERT_GT(perPage, 1);
    // Two lines more than a page holds, to force a short second page. Days stay within 1 to 28,
    // valid in any month, and the dates increase with n. Amounts and statuses change at different
    // rhythms, 2 and 3, so that each status receives both signs.
    for (int n = 0; n < perPage + 2; ++n)
        Add(Op(1 + n % 28, 1 + n / 28, 2024, n % 2 ? 10 : -4, "", n % 3 ? kOpEngagee : kOpPointee));
    MakePrintedList();

    const std::vector<ListPageInfos> result = Paginate();
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(Bounds(result), (std::vector<std::pair<short, short>>{{1, perPage}, {perPage + 1, perPage + 2}}));
    EXPECT_EQ(result[0].breakReason, 0);
    EXPECT_TRUE(result[0].report.IsNull());
    // Page 2 carries, by status, what page 1 ended with.
    const ExtMontantSet& end1 = result[0].totaux;
    // Compared status by status: equal grand totals could hide an amount carried under the wrong
    // one.
    EXPECT_DOUBLE_EQ(result[1].report.engage, end1.Engage());
    EXPECT_DOUBLE_EQ(result[1].report.pointe, end1.Pointe());
    EXPECT_DOUBLE_EQ(result[1].report.Total(), SumOfLines(1, perPage));
    // The totals of a page include its report: page 2 ends with the sum of all the lines, not of
    // its own two.
    EXPECT_DOUBLE_EQ(static_cast<double>(result[1].totaux), SumOfLines(1, perPage + 2));
    list->GetPrefs().printTotaux = 1;
    Paginate();
    // Two list pages and the page of balances; the records themselves do not count the latter.
    EXPECT_EQ(pages, 3);
}

TEST_F(CompteListPrintTest, TheFirstSortKeyBreaksPagesAtTheLineThatChangesIt)
{
    Categorie categorie;
    compte->GetCategories().AddResource(3, PStr("Loyer"), &categorie, sizeof categorie, nullptr);
    compte->GetCategories().AddResource(4, PStr("Courses"), &categorie, sizeof categorie, nullptr);
    Operation rent = Op(5, 1, 2024, -700, "Loyer");
    rent.categorie = 3;
    Operation food = Op(6, 1, 2024, -50, "Courses");
    food.categorie = 4;
    // The categories alternate in date order, so the lines of one category come together only once
    // the register is sorted by it.
    Add(rent);
    Add(food);
    Add(rent);
    Add(food);
    MakePrintedList();
    // Asks for a page break on the first sort key; it has no effect while that key is the date,
    // and the four lines stay on one page.
    list->GetPrefs().rupture1 = 1;

    // Sorted by date: the key is not one that breaks.
    EXPECT_EQ(Bounds(Paginate()), (std::vector<std::pair<short, short>>{{1, 4}}));

    SetKeys(kClassementCategorie, true, kClassementDate, true);
    // The lines are sorted again before paginating, because breaks are found by going through them
    // in order.
    list->Preload();
    const std::vector<ListPageInfos> result = Paginate();
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(Bounds(result), (std::vector<std::pair<short, short>>{{1, 2}, {3, 4}}));
    // The reason belongs to the page that the break ended. The last page ends because there are no
    // more lines, so it has 0.
    EXPECT_EQ(result[0].breakReason, 1);
    EXPECT_EQ(result[1].breakReason, 0);
    Operation firstOp;
    Operation thirdOp;
    // The categories are read from the lines themselves, so the test does not depend on which one
    // is sorted first.
    list->GetLineData(1, nullptr, &firstOp, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    list->GetLineData(3, nullptr, &thirdOp, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(result[0].categorie, firstOp.categorie);
    EXPECT_EQ(result[1].categorie, thirdOp.categorie);
    EXPECT_NE(firstOp.categorie, thirdOp.categorie);
    // The breaking line was not counted on the page it ended.
    EXPECT_DOUBLE_EQ(result[1].report.Total(), SumOfLines(1, 2));
}

TEST_F(CompteListPrintTest, ALineTallerThanTheBandMakesPagesOfOneLineAndEnds)
{
    Add(Op(1, 1, 2024, -1));
    Add(Op(2, 1, 2024, -2));
    Add(Op(3, 1, 2024, -3));
    MakePrintedList();
    // A line of 500 cannot fit on a page of 400, so the computed number of lines is no use as a
    // step. Each page must still take one line, or the pagination would not advance.
    view.SetLineHeight(500);
    EXPECT_LE(LinesPerPage(), 0);
    EXPECT_EQ(Bounds(Paginate()), (std::vector<std::pair<short, short>>{{1, 1}, {2, 2}, {3, 3}}));
}

TEST_F(CompteListPrintTest, TheLayoutStacksHeaderColumnsListTotalsAndFooter)
{
    MakePrintedList();
    view.SetLineHeight(17);
    ListPrintInfos infos;
    list->UpdatePrintInfos(kPage, &infos);
    // The footer mirrors the header: 21 high at one unit from the top, and beginning 21 above the
    // bottom, 400 - 21 = 379.
    EXPECT_EQ(infos.header.top, 1);
    EXPECT_EQ(infos.header.bottom, 22);
    EXPECT_EQ(infos.footer.top, 379);
    EXPECT_EQ(infos.columnsTop, 27);
    // Scaled heights are cut to whole units: 19 x 1.1 = 20.9 gives 20, and 17 x 1.1 = 18.7 gives
    // 18.
    EXPECT_EQ(infos.columnsBottom, 27 + 20);  // 19 x 110 %
    EXPECT_EQ(infos.lineHeight, 18);          // 17 x 110 %
    // One unit above the bottom of the columns, so the two bands share an edge.
    EXPECT_EQ(infos.listTop, 46);
    // The totals band is empty here, which lets the list run down to 375, 4 above the footer.
    EXPECT_EQ(infos.totauxTop, infos.totauxBottom);
    EXPECT_EQ(infos.listBottom, 375);
    // (375 - 46 - 19) / 18 = 310 / 18, cut to 17 whole lines.
    EXPECT_EQ(infos.linesPerPage, (375 - 46 - 19) / 18);
}

TEST_F(CompteListPrintTest, BulkLoadingHidesTheGroupsAndGivesBackGroupsAndScrollPosition)
{
    // Spread over three months, so that there are groups to hide, and numerous enough for the list
    // to scroll.
    for (int n = 0; n < 30; ++n)
        Add(Op(1 + n % 28, 1 + n / 10, 2024, -1));
    MakeList();
    list->GetPrefs().displayGroups = 1;
    list->Preload();
    SyncView();
    const std::vector<unsigned int> before = Shown();
    view.ScrollTo(6);
    const long scroll = view.GetScrollPosition();
    // With a position of 0 the comparison at the end would hold even if nothing were restored.
    ASSERT_GT(scroll, 0);

    list->ListenTo(compte.get(), kORVCompteMessage, kORVCompteLoadStarts, nullptr);
    // Between the two messages the register holds no group line; these checks go through its
    // lines, not through the view.
    for (unsigned int line = 1; line <= list->GetLines().GetNumItems(); ++line)
        EXPECT_NE(list->GetListItemType(line), kListGroup);
    list->ListenTo(compte.get(), kORVCompteMessage, kORVCompteLoadEnds, nullptr);
    // The view learns the number of lines again before its position is compared.
    SyncView();

    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(view.GetScrollPosition(), scroll);
}

// Split lines given to an operation in a bulk change (an import) show
// once it ends, laid out in one pass: the operation unfolded, each line
// once and in its order, then the remainder where they do not add up; the
// lines of the same change outside a bulk change show the same.
TEST_F(CompteListPrintTest, SplitLinesAddedInABulkChangeShowUnfoldedOnceItEnds)
{
    std::vector<unsigned int> shown[2];
    // The same change runs twice, first between the two load messages and then without them.
    for (const bool bulk : {true, false}) {
        // The register goes before the account it was built on is replaced. The new account makes
        // both passes start from the same state.
        list.reset();
        compte = std::make_unique<MemoryCompte>();
        const unsigned int split = Add(Op(4, 3, 2024, -100, "Loyer"));
        const unsigned int other = Add(Op(5, 3, 2024, -10));
        MakeList();
        list->GetPrefs().displayGroups = 0;
        list->Preload();
        if (bulk)
            list->ListenTo(compte.get(), kORVCompteMessage, kORVCompteLoadStarts, nullptr);
        Operation op;
        unsigned int position = 0;
        ASSERT_TRUE(compte->FindOperation(split, &op, &position));
        // Three times -30 make -90 of the -100, so a remainder of -10 must close the operation.
        for (int n = 0; n < 3; ++n) {
            SousOperation line = Sous(-30);
            unsigned int at = 0;
            // The account takes the line before the register is told. The operation is then read
            // again, as its copy and its position date from before the addition.
            compte->AddSousOperation(position, line, &at);
            // What the account tells its register of the new line.
            ASSERT_TRUE(compte->FindOperation(split, &op, &position));
            list->AddSousOperation(split, op, line.header.dataID, line);
        }
        if (bulk)
            list->ListenTo(compte.get(), kORVCompteMessage, kORVCompteLoadEnds, nullptr);
        shown[bulk ? 0 : 1] = Shown();
        // Split lines show as 1000 plus the number of their operation and remainders as 2000 plus
        // it. The other operation must still follow, after the unfolded one.
        EXPECT_EQ(shown[bulk ? 0 : 1], (std::vector<unsigned int>{split, 1000 + split, 1000 + split, 1000 + split,
                                                                  2000 + split, other}))
            << (bulk ? "in bulk" : "one by one");
    }
    EXPECT_EQ(shown[0], shown[1]);
}

TEST_F(CompteListPrintTest, NewPreferencesOfTheAccountReplaceTheRegistersOnlyWithARecord)
{
    MakePrintedList();
    // The message without a record leaves the sort keys as they were.
    list->ListenTo(compte.get(), kORVCompteMessage, kORVCompteListPrefsChanged, nullptr);
    EXPECT_EQ(list->GetPrefs().classement1, 1);
    ORVCompteListPrefs prefs;
    prefs.classement1 = kClassementTiers;
    prefs.rupture1 = 1;
    list->ListenTo(compte.get(), kORVCompteMessage, kORVCompteListPrefsChanged, &prefs);
    EXPECT_EQ(list->GetPrefs().classement1, kClassementTiers);
    EXPECT_EQ(list->GetPrefs().rupture1, 1);
}

TEST_F(CompteListPrintTest, DocumentVariablesOfOperationsSplitLinesAndRemainders)
{
    UserTiers tiers;
    SetPascal(tiers.facturation.adresse1, "1 rue de la Paix");
    SetPascal(tiers.facturation.adresse2, "Batiment B");
    compte->GetTiers().AddResource(9, PStr("Dupont"), &tiers, sizeof tiers, nullptr);
    Operation op = Op(4, 3, 2024, -100, "Loyer");
    op.tiers = 9;
    SousOperation part = Sous(-30);
    SetPascal(part.libelle, "Charges");
    // The parts make -80 of the -100, which leaves the remainder -20 looked for below.
    const unsigned int id = Add(op, {part, Sous(-50)});
    MakePrintedList();
    list->ExtendOperation(1, true);
    ListDataItem opItem, splitItem, remainder;
    list->GetListItem(1, &opItem);
    list->GetListItem(2, &splitItem);
    list->GetListItem(4, &remainder);
    ASSERT_EQ(remainder.type, kListRemainder);
    ASSERT_EQ(ORVLineOperation(opItem), id);

    // Names are matched without regard to case.
    EXPECT_EQ(Variable(opItem, "op lib"), "Loyer");
    EXPECT_EQ(Variable(opItem, "OP LIB"), "Loyer");
    // The same name answers from the line it is asked for: a split line gives its own label, a
    // remainder a fixed word.
    EXPECT_EQ(Variable(splitItem, "OP LIB"), "Charges");
    EXPECT_EQ(Variable(remainder, "OP LIB"), "Compl\x8Ement");
    unsigned char amount[256];
    // Formatted with the account's own separators, so the expected text follows its settings.
    MacNumToStr(-20, amount, compte->GetDecimals(), compte->GetThousands());
    EXPECT_EQ(Variable(remainder, "OP MONTANT"), Bytes(amount));
    EXPECT_EQ(Variable(opItem, "OP TIERS"), "Dupont");
    bool known = false;
    // The number after the name picks a line of the address. 0 and 9 lie outside it: the variable
    // is still recognised, but its value is empty.
    EXPECT_EQ(Variable(opItem, "OP TIERS0", &known), "");
    EXPECT_TRUE(known);
    EXPECT_EQ(Variable(opItem, "OP TIERS2"), "Batiment B");
    EXPECT_EQ(Variable(opItem, "OP TIERS9"), "");
    Variable(opItem, "PAS UNE VARIABLE", &known);
    EXPECT_FALSE(known);
}

TEST_F(CompteListPrintTest, PageOneIsTheBalancesAndEachListPageHandsItsRecordToThePanes)
{
    Add(Op(1, 1, 2024, -1));
    Add(Op(2, 1, 2024, 2));
    MakePrintedList();
    SoldesPanel soldes;
    TotauxPanel totaux;
    PagedList paged;
    PrintedPane columns(20);
    list->SetSoldesView(&soldes);
    list->SetTotauxView(&totaux);
    list->SetPageView(&paged);
    list->SetHeaderView(&columns);
    list->GetPrefs().printTotaux = 1;
    // The totals strip has to be shown as well as attached for its band to take the 30 of its
    // height.
    list->GetPrefs().showTotaux = 1;
    const std::vector<ListPageInfos> result = Paginate();
    ASSERT_EQ(pages, 2);
    ListPrintInfos infos;
    list->UpdatePrintInfos(kPage, &infos);
    EXPECT_EQ(infos.soldesBottom - infos.soldesTop, 5 * 40);
    EXPECT_EQ(infos.totauxBottom - infos.totauxTop, 30);

    // The register serves both as what is printed and as its page format.
    CPPrintSession session(*list, *list);
    CPPrintDoc doc(session, *list, 1, pages, 1, pages);
    CPPrintPage first(session, doc, *list, 1, 1, 1);
    list->PrintContents(doc, first, nullptr, kPage);
    // Page 1 gives the balances the full width of the page and leaves the list untouched.
    EXPECT_EQ(Bands(soldes.printed), (std::vector<Band>{{infos.soldesTop, 0, infos.soldesBottom, 600}}));
    EXPECT_TRUE(paged.printed.empty());

    CPPrintPage second(session, doc, *list, 2, 1, 2);
    list->PrintContents(doc, second, nullptr, kPage);
    EXPECT_EQ(Bands(columns.printed), (std::vector<Band>{{infos.columnsTop, 0, infos.columnsBottom, 600}}));
    // The record must reach the list along with its rectangle, since it tells the list which lines
    // to print there.
    ASSERT_EQ(paged.given.size(), 1u);
    EXPECT_EQ(paged.given[0].firstLine, 1);
    EXPECT_EQ(paged.given[0].lastLine, 2);
    EXPECT_EQ(Bands(paged.printed), (std::vector<Band>{{infos.listTop, 0, infos.listBottom, 600}}));
    ASSERT_EQ(totaux.given.size(), 1u);
    // Receipts and expenses are handed over apart, 2 and -1, rather than as their sum of 1.
    EXPECT_DOUBLE_EQ(totaux.given[0].recette.engage, 2);
    EXPECT_DOUBLE_EQ(totaux.given[0].depense.engage, -1);
    EXPECT_EQ(Bands(totaux.printed), (std::vector<Band>{{infos.totauxTop, 0, infos.totauxBottom, 600}}));

    // A page beyond the last prints none of the panes.
    CPPrintPage beyond(session, doc, *list, 5, 1, 5);
    list->PrintContents(doc, beyond, nullptr, kPage);
    // Still the one rectangle from page 2.
    EXPECT_EQ(paged.printed.size(), 1u);
    // The panes are local to the test and die before the fixture's register, which must not keep
    // pointers to them.
    list->SetSoldesView(nullptr);
    list->SetTotauxView(nullptr);
    list->SetPageView(nullptr);
    list->SetHeaderView(nullptr);
}

TEST_F(CompteListPrintTest, SwitchingTheBalancesPanelMovesThePanesUnderItAndTheTotalsResizeTheList)
{
    MakePrintedList();
    SoldesPanel soldes;
    TotauxPanel totaux;
    PrintedPane columns(20);
    list->SetSoldesView(&soldes);
    list->SetTotauxView(&totaux);
    list->SetHeaderView(&columns);
    Rect listFrame;
    view.GetFrame(&listFrame);
    short h = 0, v = 0, listH = 0, listV = 0;
    columns.GetPosition(&h, &v);
    view.GetPosition(&listH, &listV);
    // Whether the strip is shown at the start is read, not assumed; the expected direction of the
    // shift follows from it.
    const bool shown = soldes.IsVisible();

    list->DoCommand(3105);
    EXPECT_NE(soldes.IsVisible(), shown);
    short movedV = 0, movedListV = 0;
    columns.GetPosition(&h, &movedV);
    view.GetPosition(&listH, &movedListV);
    // One less than the pane's 40, as neighbouring panes overlap by one unit. Hiding the balances
    // moves what lies under them up by 39, and showing them moves it down.
    const short step = shown ? -39 : 39;
    EXPECT_EQ(movedV - v, step);
    EXPECT_EQ(movedListV - listV, step);
    Rect moved;
    view.GetFrame(&moved);
    // The bottom of the list stays where it was: what the list loses at its top it loses in
    // height, and the reverse.
    EXPECT_EQ((moved.bottom - moved.top) - (listFrame.bottom - listFrame.top), -step);
    EXPECT_EQ(list->GetPrefs().showSoldes, shown ? 0 : 1);

    // The same command again brings the panes back, so the next measurement can use the first
    // frame as its reference.
    list->DoCommand(3105);
    columns.GetPosition(&h, &movedV);
    EXPECT_EQ(movedV, v);

    const bool totauxShown = totaux.IsVisible();
    list->DoCommand(3106);
    view.GetFrame(&moved);
    // The totals change the height of the list by 30 - 1 = 29.
    EXPECT_EQ((moved.bottom - moved.top) - (listFrame.bottom - listFrame.top), totauxShown ? 29 : -29);
    EXPECT_EQ(list->GetPrefs().showTotaux, totauxShown ? 0 : 1);
    list->SetSoldesView(nullptr);
    list->SetTotauxView(nullptr);
    list->SetHeaderView(nullptr);
}

// A register that counts what its sets' changes rebuild, and says when it
// goes.
class ListeningList : public TestList {
public:
    // The flag lives outside the object, because it is read after the register has been deleted.
    ListeningList(ORVCompte& compte, bool* destroyed) : TestList(compte), mDestroyed(destroyed) {}
    ~ListeningList() override { *mDestroyed = true; }
    // These three overrides note the call and rebuild nothing.
    void SelectionsChanged() override { rebuilt.push_back("selections"); }
    void OpPredefiniesChanged() override { rebuilt.push_back("operations"); }
    void SousOpPredefiniesChanged() override { rebuilt.push_back("split lines"); }
    std::vector<std::string> rebuilt;

private:
    bool* mDestroyed;
};

TEST_F(CompteListPrintTest, EachSetChangeRebuildsItsPullDownAndClosingTheWindowDeletesTheAccount)
{
    bool destroyed = false;
    auto* listening = new ListeningList(*compte, &destroyed);
    listening->ListenTo(&compte->GetOpPredefinies(), kCPResourceMessage, 1, nullptr);
    listening->ListenTo(&compte->GetSelections(), kCPResourceMessage, 1, nullptr);
    listening->ListenTo(&compte->GetSousOpPredefinies(), kCPResourceMessage, 1, nullptr);
    listening->ListenTo(&compte->GetCategories(), kCPResourceMessage, 1, nullptr);
    // Four sets send a change but three names are expected, in the order of the messages: the
    // categories have no pull-down of this kind to rebuild.
    EXPECT_EQ(listening->rebuilt, (std::vector<std::string>{"operations", "selections", "split lines"}));

    // The account goes, and takes its register with it.
    compte.release();
    // The window is told not to close by itself, as the register has already gone with the
    // account. From here on listening must not be used, and the flag alone tells what happened.
    EXPECT_FALSE(listening->CloseAsked());
    EXPECT_TRUE(destroyed);
}

}  // namespace
