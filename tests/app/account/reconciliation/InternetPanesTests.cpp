// The reconciliation display's balances strip and selection summary: the
// totals of each panel and their colours, what a double click does, the
// strip following the module's view, the summary of the two lists'
// selections, and the module's slots once the views are gone.

#include "app/account/reconciliation/ORVInternetPanes.h"
#include <array>

#include "app/details/ORVCompteDetailFilters.h"
#include "app/details/ORVDetail.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVMontant.h"
#include "framework/drawing/CPPrint.h"
#include "tests/framework/drawing/CPRecordingCursors.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "tests/app/account/reconciliation/ReconciliationListsSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

namespace {

// Checks the panes around the reconciliation lists against a real module and an in-memory account,
// with drawing, dialogs, beeps and cursors recorded instead of shown. The fixture opens the module
// first, then builds the balances strip and the summary bar over it; building them fills the
// module's view slots. Tests then change the module's totals, flags or selections and read the
// result back from the panes or from the recorded drawing calls. The later tests put their own
// recording views in the module's slots to follow printing, sorting and refreshing. Panes refer to
// the module and the account, so they have to go before either.
constexpr short kStripWidth = 600;
constexpr short kStripHeight = 50;

// A pane drawn without colours, as on a black and white page.
class MonochromeEnv : public CPRecordingGraphicEnv {
public:
    bool CanUseColors() override { return false; }
};

// The strip with the details it opens kept, to be looked at and closed.
class DetailKeepingStrip : public ORVInternetSoldesView {
public:
    using ORVInternetSoldesView::ORVInternetSoldesView;
    // The vector owns each opened detail and the caller gets a plain pointer, which is valid only
    // until `opened` is cleared.
    ORVDetail* OpenDetail() override
    {
        opened.emplace_back(ORVInternetSoldesView::OpenDetail());
        return opened.back().get();
    }
    std::vector<std::unique_ptr<ORVDetail>> opened;
};

class InternetPanesTest : public ReconciliationListsTest {
protected:
    void TearDown() override
    {
        // Both panes hold the module and empty its slots when they go, so they are released before
        // the base class destroys the module and then the account.
        bottom.reset();
        soldes.reset();
        ReconciliationListsTest::TearDown();
    }
    void MakePanes(const std::vector<Operation>& operations = {})
    {
        Open(operations, "");
        soldes = std::make_unique<DetailKeepingStrip>(*compte, *module, nullptr, nullptr, 1, 0, 0, kStripWidth,
                                                         kStripHeight, 0x14);
        bottom = std::make_unique<ORVInternetBottomView>(*compte, *module, nullptr, nullptr, 1, 0, 0, kStripWidth,
                                                         16, 0x30, false);
    }
    // The centred texts of one panel, caption and value of each total.
    std::vector<std::string> Drawn(CPRecordingGraphicEnv& env, short panel)
    {
        // The strip less 8 points at each side and 6 above and below: top 6, left 8, bottom 44,
        // right 592, so 584 wide.
        Rect area{6, 8, short(kStripHeight - 6), short(kStripWidth - 8)};
        soldes->DrawPanel(&env, panel, area);
        return env.Calls({"DrawCenterString"});
    }
    // The colour in force when each centred text was drawn.
    static std::vector<std::string> ColoursOfTexts(const CPRecordingGraphicEnv& env)
    {
        std::vector<std::string> out;
        std::string colour;
        // Replays the log in order, keeping the last colour set. A text drawn before any colour
        // was set yields an empty string, which matches no expected colour.
        for (const std::string& call : env.Log()) {
            if (call.rfind("SetForeColor", 0) == 0)
                colour = call;
            else if (call.rfind("DrawCenterString", 0) == 0)
                out.push_back(colour);
        }
        return out;
    }
    // Clicks the centre of the box of total 1, 2 or 3 in the first panel, with a click count of 2.
    // A Point takes its vertical part first: for the box from 206 to 394, the horizontal part is
    // 300.
    void DoubleClick(short total)
    {
        Rect area{6, 8, short(kStripHeight - 6), short(kStripWidth - 8)};
        Rect box{};
        ORVSlidingPanels::GetNthRect(area, total, 3, &box);
        Point where{short((box.top + box.bottom) / 2), short((box.left + box.right) / 2)};
        soldes->ClickInPanel(where, 1, area, where, kCPClickPrimary, 2, 0);
    }

    std::unique_ptr<DetailKeepingStrip> soldes;
    std::unique_ptr<ORVInternetBottomView> bottom;
};

TEST_F(InternetPanesTest, EachPanelComparesItsTwoTotalsAndColoursTheDifferenceBySign)
{
    compte->sums = MontantSet(0, 0, 100);
    MakePanes();
    // `values` and `shown` hold one entry per total; `differenceColour` is that of the third total
    // alone, the other two being expected in colour 5.
    struct Case {
        const char* name;
        short panel;
        double internet, card, ticked;
        bool cards, deferred;
        std::vector<double> values;
        std::vector<bool> shown;
        short titleBase;
        short differenceColour;
    };
    // The third total is the first less the second: 100 - 150 = -50 takes colour 1, 80 - 30 = 50
    // takes colour 2, and an exact zero counts with the positive ones. In the "cards" case 30 is
    // ticked, yet the last two totals come back as 0 and not shown.
    const std::vector<Case> cases = {
        {"balances agree", 1, 100, 0, 0, false, false, {100, 100, 0}, {true, true, true}, 62, 2},
        {"bank above", 1, 150, 0, 0, false, false, {100, 150, -50}, {true, true, true}, 62, 1},
        {"cards", 2, 0, 80, 30, true, false, {80, 0, 0}, {true, false, false}, 65, 2},
        {"deferred debit", 2, 0, 80, 30, true, true, {80, 30, 50}, {true, true, true}, 68, 2},
        {"overticked", 2, 0, 80, 95, true, true, {80, 95, -15}, {true, true, true}, 68, 1},
    };
    for (const Case& c : cases) {
        // One module serves all the cases, so every input is set again each time and nothing is
        // left over from the case before.
        module->SetSolde(CPGetDate(), c.internet);
        module->SetViewFlags(c.cards, c.deferred);
        module->SetCardTotal(c.card);
        module->SetTickedTotal(c.ticked);
        // Totals are numbered from 1, the expected vectors from 0.
        for (short index = 1; index <= 3; ++index) {
            // No case expects -1, so a value that is never written fails the comparison.
            double value = -1;
            bool shown = false;
            short titleBase = 0, colour = 0;
            soldes->GetPanelValues(c.panel, index, &value, &shown, &titleBase, &colour);
            EXPECT_DOUBLE_EQ(value, c.values[index - 1]) << c.name << " " << index;
            EXPECT_EQ(shown, c.shown[index - 1]) << c.name << " " << index;
            EXPECT_EQ(titleBase, c.titleBase) << c.name;
            EXPECT_EQ(colour, index == 3 ? c.differenceColour : 5) << c.name << " " << index;
        }
    }
    // There is no fourth total: an index past 3 must leave the caller's variables as they were,
    // hence the recognisable 7 and 9.
    double value = 7;
    bool shown = false;
    short titleBase = 0, colour = 9;
    soldes->GetPanelValues(1, 4, &value, &shown, &titleBase, &colour);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(colour, 9);
}

TEST_F(InternetPanesTest, TheStripDrawsCaptionsAndValuesInTheGroupColoursOrBlackWithoutColours)
{
    compte->sums = MontantSet(0, 0, 100);
    MakePanes();
    // With 100 in the account and 150 at the bank, the difference is -50, which brings in the
    // colour for negative amounts.
    module->SetSolde(CPGetDate(), 150);
    // Boxes of (584 - 20) / 3 = 188 from 8, 10 apart; values 31 down, captions 14.
    CPRecordingGraphicEnv colours;
    EXPECT_EQ(Drawn(colours, 1), (std::vector<std::string>{
                                     "DrawCenterString(8,196,37,\"100,00\")",
                                     "DrawCenterString(8,196,20,\"Solde en banque\")",
                                     "DrawCenterString(206,394,37,\"150,00\")",
                                     "DrawCenterString(206,394,20,\"Solde sur internet\")",
                                     "DrawCenterString(404,592,37,\"-50,00\")",
                                     "DrawCenterString(404,592,20,\"Ecart de solde\")",
                                 }));
    RGBColor red{}, blue{};
    auto* group = ORVUserPreferencesOf(gUserPrefs);
    ASSERT_NE(group, nullptr);
    // The numbers 1 and 5 are the colour numbers that GetPanelValues returns for a negative
    // difference and for the first two totals.
    group->GetColor(1, &red, nullptr);
    group->GetColor(5, &blue, nullptr);
    // Caption and value of a total in its colour: blue, blue, red.
    std::vector<std::string> expectedColours;
    // Each expected entry is taken from a recorder given the same colour, so the test does not
    // depend on how the log spells a colour. It goes in twice because a total draws two texts.
    for (const RGBColor& c : {blue, blue, red}) {
        CPRecordingGraphicEnv one;
        one.SetForeColor(c);
        expectedColours.insert(expectedColours.end(), 2, one.Log().back());
    }
    EXPECT_EQ(ColoursOfTexts(colours), expectedColours);

    // Outside a deferred debit, the card view hides what is ticked.
    module->SetViewFlags(true, false);
    module->SetCardTotal(80);
    MonochromeEnv black;
    const std::vector<std::string> cards = Drawn(black, 2);
    // Stops the test here if texts are missing, since the lines below index into the vector.
    ASSERT_EQ(cards.size(), 6u);
    EXPECT_EQ(cards[0], "DrawCenterString(8,196,37,\"80,00\")");
    EXPECT_EQ(cards[1], "DrawCenterString(8,196,20,\"Total de l'encours\")");
    // A total that is not shown still draws its box, with dashes in place of the amount.
    EXPECT_EQ(cards[2], "DrawCenterString(206,394,37,\"-,--\")");
    EXPECT_EQ(cards[4], "DrawCenterString(404,592,37,\"-,--\")");
    CPRecordingGraphicEnv blackOne;
    blackOne.SetForeColor(kCPBlackColor);
    // The difference is drawn in black like the rest: without colours, the sign no longer chooses
    // the colour.
    EXPECT_EQ(ColoursOfTexts(black), std::vector<std::string>(6, blackOne.Log().back()));

    module->SetViewFlags(true, true);
    CPRecordingGraphicEnv deferred;
    const std::vector<std::string> titles = Drawn(deferred, 2);
    ASSERT_EQ(titles.size(), 6u);
    // Captions are at the odd indexes, because each value is drawn before its caption.
    EXPECT_EQ(titles[1], "DrawCenterString(8,196,20,\"Encours \x88 pointer\")");
    EXPECT_EQ(titles[3], "DrawCenterString(206,394,20,\"Encours point\x8E\")");
    EXPECT_EQ(titles[5], "DrawCenterString(404,592,20,\"Ecart de pointage\")");
}

TEST_F(InternetPanesTest, ADoubleClickOnTheBalancesOpensTheReconciledOperationsAsksTheBankBalanceOrBeeps)
{
    MakePanes({Op(-5, kOpPointee), Op(7, kOpPointee), Op(-9, kOpEngagee)});
    DoubleClick(1);
    ASSERT_EQ(soldes->opened.size(), 1u);
    // This reference is good only until `opened` is cleared below.
    ORVDetail& detail = *soldes->opened[0];
    ASSERT_NE(dynamic_cast<ORVCompteSoldeDetailFilter*>(&detail.GetFilter()), nullptr);
    unsigned char name[256] = {0};
    EXPECT_EQ(Text(detail.GetFilter().GetFilterName(name)), "En banque");
    // Both reconciled operations, whatever their sign; not the committed
    // one (summary lines have no operation).
    std::vector<unsigned int> operations;
    // Detail items are numbered from 1; a position of 0 marks a line that stands for no operation.
    for (unsigned int i = 1; i <= detail.GetNbOfItems(); ++i) {
        DetailItem item;
        detail.GetDetailItem(i, &item);
        if (item.opPosition != 0)
            operations.push_back(item.opPosition);
    }
    EXPECT_EQ(operations, (std::vector<unsigned int>{positions[0], positions[1]}));
    soldes->opened.clear();

    // The difference is computed from the other two totals, so there is nothing to open or type:
    // one beep and no dialog.
    DoubleClick(3);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(dialogs.shown.empty());

    // The dialogs are scripted, so the typed text and the accepting answer have to be queued
    // before the click that asks for them.
    dialogs.typed = {"42"};
    dialogs.answers = {true};
    DoubleClick(2);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Veuillez entrer le solde lu sur Internet :");
    ORVCompteInternetPrefs prefs;
    compte->GetPrefs(&prefs);
    // The typed balance ends up in the account's own preferences, not only in the module.
    EXPECT_EQ(prefs.solde, 42);

    // A single click, or one in the card panel, does nothing.
    Rect area{6, 8, 44, 592};
    // Vertical 20, horizontal 500 lies in the third box, 404 to 592, where a double click on the
    // balances beeps. A beep count still at 1 thus shows that both clicks were ignored.
    Point where{20, 500};
    soldes->ClickInPanel(where, 1, area, where, kCPClickPrimary, 1, 0);
    soldes->ClickInPanel(where, 2, area, where, kCPClickPrimary, 2, 0);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(InternetPanesTest, TheStripAndTheModulesViewFollowEachOther)
{
    MakePanes();
    EXPECT_EQ(soldes->GetCurrentPanel(), 1);
    // The strip passes the choice on to the module, so the module's view flag changes along with
    // the panel.
    EXPECT_EQ(soldes->SetCurrentPanel(2), 2);
    EXPECT_TRUE(module->GetEncours());
    EXPECT_EQ(soldes->GetCurrentPanel(), 2);
    // The module's announcement slid the strip to the second panel.
    short h = 0, v = 0;
    soldes->GetScrollPosition(&h, &v);
    // The second panel starts one strip width less 8 along: 600 - 8 = 592.
    EXPECT_EQ(h, kStripWidth - 8);

    soldes->SetCurrentPanel(1);
    EXPECT_FALSE(module->GetEncours());
    soldes->GetScrollPosition(&h, &v);
    EXPECT_EQ(h, 0);
}

TEST_F(InternetPanesTest, TheSummarySumsTheSelectedLinesAndOperationsWithoutSplitLines)
{
    MakePanes({Op(-12), Op(-30)});
    // These go straight into the module's shown lines, with no data file read.
    Show({Line(-10), Line(-5), Line(-7)});
    unsigned char text[256] = {0};
    // Each selection told to the module, as the lists tell it when the user
    // selects: the line then holds the summary it draws.
    const auto select = [&](const std::vector<long>& lineRows, const std::vector<long>& opRows) {
        // Rows count from 0, while the module's arrays count from 1.
        Select(lineRows, opRows);
        module->UserSelectionChanged();
    };
    select({}, {});
    // With nothing selected the Pascal string has length 0, and the bar then draws no text at all.
    EXPECT_EQ(bottom->GetSummaryText(text)[0], 0);
    CPRecordingGraphicEnv blank;
    bottom->DrawContents(&blank, Rect{0, 0, 16, 600}, Rect{0, 0, 16, 600});
    EXPECT_TRUE(blank.Calls({"DrawString"}).empty());

    const std::vector<unsigned int> listed = Listed();
    ASSERT_EQ(listed.size(), 2u);
    // The list's order is not assumed: the row of the -12 operation is looked up.
    const long twelve = Stored(listed[0]).montant == -12 ? 0 : 1;
    select({0, 1}, {twelve});
    // Lines -10 and -5 make -15, and -15 - (-12) = -3. The literals are cut after \x8E because the
    // following "e" is a hexadecimal digit and would be read as part of the escape.
    EXPECT_EQ(Text(bottom->GetSummaryText(text)),
              "Ecritures s\x8Electionn\x8E" "es : -15,00 - Op\x8Erations s\x8Electionn\x8E" "es : -12,00 - Diff\x8Erence : -3,00");
    CPRecordingGraphicEnv drawn;
    bottom->DrawContents(&drawn, Rect{0, 0, 16, 600}, Rect{0, 0, 16, 600});
    ASSERT_FALSE(drawn.Calls({"MoveTo"}).empty());
    EXPECT_EQ(drawn.Calls({"MoveTo"}).front(), "MoveTo(6,14)");

    // A split-line entry adds nothing.
    ORVStdListData split;
    // The copy keeps the first entry's operation and changes only the type, so its amount would
    // show up if it were counted. It becomes the third entry, row 2, and as something is selected
    // the text shows zeros instead of being empty.
    module->GetOpList().GetArrayItem(1, &split);
    split.type = kORVStdListSousOperation;
    module->GetOpList().AddItem(split);
    select({}, {2});
    EXPECT_EQ(Text(bottom->GetSummaryText(text)),
              "Ecritures s\x8Electionn\x8E" "es : 0,00 - Op\x8Erations s\x8Electionn\x8E" "es : 0,00 - Diff\x8Erence : 0,00");
}

TEST_F(InternetPanesTest, ViewsLeaveTheModulesSlotsEmptyWhenTheyGo)
{
    MakePanes();
    EXPECT_EQ(module->GetBalancesView(), soldes.get());
    EXPECT_EQ(module->GetBottomView(), bottom.get());
    soldes.reset();
    bottom.reset();
    EXPECT_EQ(module->GetBalancesView(), nullptr);
    EXPECT_EQ(module->GetBottomView(), nullptr);
    // The module's announcements after the views went reach no freed pane.
    module->SetSolde(CPGetDate(), 3);
    module->DoEventShowEncours();
}

}  // namespace

namespace {

using Band = std::array<short, 4>;  // top, left, bottom, right

// An array can be compared with ==, which the vector comparisons below rely on.
Band BandOf(const Rect& r)
{
    return {r.top, r.left, r.bottom, r.right};
}

// A pane that records where it is printed.
class PrintedPane : public CPView {
public:
    // The height matters: it decides where the list can start on the first page.
    explicit PrintedPane(long height) : CPView(nullptr, nullptr, 1, 0, 0, 600, height, 0) {}
    void Print(CPPrintDoc&, CPPrintPage&, CPGraphicEnv*, Rect r) override { printed.push_back(BandOf(r)); }
    std::vector<Band> printed;
};

// The downloaded lines as printing sees them: two pages.
class PrintedLines : public LinesView {
public:
    void Paginate(Rect r, short* hPages, short* vPages, bool* acrossFirst) override
    {
        paginated.push_back(BandOf(r));
        *hPages = 1;
        *vPages = 2;
        *acrossFirst = false;
    }
    void Print(CPPrintDoc&, CPPrintPage&, CPGraphicEnv*, Rect r) override { printed.push_back(BandOf(r)); }
    std::vector<Band> paginated;
    std::vector<Band> printed;
};

// Whether one of the texts drawn holds `text`.
bool DrewText(const CPRecordingGraphicEnv& env, const std::string& text)
{
    // Searches every recorded call, whatever its kind, not only the text drawing ones.
    for (const std::string& call : env.Log())
        if (call.find(text) != std::string::npos)
            return true;
    return false;
}

TEST_F(InternetPanesTest, OnlyThePrintedFirstPageCarriesTheBalancesAndEveryPageTheHeaderAndFooter)
{
    // Opens the module without the fixture's panes, leaving the slots to the two recording views.
    Open({}, "");
    PrintedPane balances(50);
    PrintedLines printedLines;
    module->SetBalancesView(&balances);
    module->SetDataListView(&printedLines);
    const Rect page{0, 0, 400, 600};
    short across = 0, down = 0;
    bool acrossFirst = true;
    // On a page 400 high, the balances run from 21 to 21 + 50 = 71, so the list starts at 70 and
    // ends at 400 - 20 = 380. The number of pages down is the list's own answer.
    module->Paginate(page, &across, &down, &acrossFirst);
    // Header 21 high, footer 20, the list from one point above the balances' bottom.
    EXPECT_EQ(printedLines.paginated, (std::vector<Band>{{70, 0, 380, 600}}));
    EXPECT_EQ(down, 2);

    unsigned char name[256] = {0};
    compte->GetName(name);
    CPPrintSession session(*module, *module);
    CPPrintDoc doc(session, *module, 1, 2, 1, 2);
    for (short number = 1; number <= 2; ++number) {
        CPPrintPage printed(session, doc, *module, number, 1, number);
        CPRecordingGraphicEnv env;
        module->PrintContents(doc, printed, &env, page);
        EXPECT_TRUE(DrewText(env, Text(name))) << number;
        EXPECT_TRUE(DrewText(env, "Page " + std::to_string(number) + "/2")) << number;
    }
    EXPECT_EQ(balances.printed, (std::vector<Band>{{21, 0, 71, 600}}));
    // The second page has no balances, so its list starts at 20, one point above the header's
    // bottom, and gains 50 points of height.
    EXPECT_EQ(printedLines.printed, (std::vector<Band>{{70, 0, 380, 600}, {20, 0, 380, 600}}));
    // Both views are locals and the module outlives them, so its slots must stop pointing to them
    // before the test returns.
    module->SetBalancesView(nullptr);
    module->SetDataListView(&lines);
}

}  // namespace

namespace {

// The cursors pushed and popped.
class StackedCursors : public CPRecordingCursors {
public:
    void PushCursor(CPPlatformCursor cursor) override { calls.push_back("push " + std::to_string(int(cursor))); }
    void PopCursor() override { calls.push_back("pop"); }
    std::vector<std::string> calls;
};

// The operations list's 'STDL' messages.
class SortMessages : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kORVStdListMessage)
            codes.push_back(code);
    }
    std::vector<unsigned int> codes;
};

TEST_F(InternetPanesTest, SortingTheOperationsShowsTheBusyCursorAndTellsTheList)
{
    Open({Op(-1, kOpEngagee, "", 0, 20), Op(-2, kOpEngagee, "", 0, 5)}, "");
    StackedCursors cursors;
    // The recorder is a local, so the previous platform is put back as soon as the sort is done.
    CPDrawingPlatform* previous = CPSetDrawingPlatform(&cursors);
    SortMessages messages;
    // The cast selects the list owner's side of the module, whose listeners receive the list
    // messages.
    static_cast<ORVStdListOwner&>(*module).AddListener(&messages, true);
    module->SetClassement(kClassementDate, false, kClassementLibelle, true);
    CPSetDrawingPlatform(previous);
    // Exactly one push and one pop: a missing pop would leave the busy cursor on.
    EXPECT_EQ(cursors.calls, (std::vector<std::string>{"push " + std::to_string(int(CPPlatformCursor::Busy)), "pop"}));
    EXPECT_EQ(messages.codes, std::vector<unsigned int>{1});
    Classement key1 = 0, key2 = 0;
    // Both flags start opposite to what is expected, so GetClassement has to write them for the
    // checks to pass.
    bool up1 = true, up2 = false;
    module->GetClassement(&key1, &up1, &key2, &up2);
    EXPECT_EQ(key1, kClassementDate);
    EXPECT_FALSE(up1);
    EXPECT_EQ(key2, kClassementLibelle);
    EXPECT_TRUE(up2);
}

// A summary bar that counts its refreshes.
class CountedSummary : public ORVInternetBottomView {
public:
    using ORVInternetBottomView::ORVInternetBottomView;
    // Counts without calling the base class, so nothing is redrawn.
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
};

TEST_F(InternetPanesTest, TheSummaryRedrawsWhenTheAccountsOperationsChange)
{
    MakePanes();
    CountedSummary summary(*compte, *module, nullptr, nullptr, 2, 0, 0, 600, 16, 0x30, false);
    // Each code with the refreshes it should cause: 6, 7, 8, 12 and 14 cause one, while 9 and 5
    // cause none.
    const std::vector<std::pair<unsigned int, int>> codes = {{6, 1}, {7, 1}, {8, 1}, {12, 1}, {14, 1}, {9, 0}, {5, 0}};
    for (const auto& [code, refreshes] : codes) {
        summary.refreshes = 0;
        summary.ListenTo(compte.get(), kORVCompteMessage, code, nullptr);
        EXPECT_EQ(summary.refreshes, refreshes) << code;
    }
    // An operation added in the account reaches the bar by itself.
    summary.refreshes = 0;
    Operation op = Op(-3);
    unsigned int position = 0;
    compte->AddOperation(op, &position, false);
    // At least one, because adding an operation may announce more than one change.
    EXPECT_GE(summary.refreshes, 1);
    // Points the module's slot at the fixture's own bar again before the local one goes out of
    // scope.
    module->SetBottomView(bottom.get());
}

}  // namespace
