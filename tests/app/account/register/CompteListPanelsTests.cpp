// The register's balances and totals strips and its bottom bar: what each
// box shows and in which colour, the details a double click opens (through
// a recording detail service), the strips' menus, the amounts in a foreign
// display currency, printing, and the bar's figures, menu and redrawing.

#include <map>

#include "app/account/register/ORVCompteListBars.h"
#include "app/account/register/ORVCompteListPanels.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/totals/ORVTotaux.h"
#include "framework/drawing/CPPrint.h"
#include "tests/app/account/register/RecordingActionMaker.h"
#include "tests/app/account/register/RegisterDisplayTestSupport.h"

namespace {

// Each test builds the strips over an in-memory account and its register, then drives them by
// direct calls: GetPanelValues for the figures, ClickInPanel for the mouse, ListenTo for messages.
// What comes out is read from recorders: RecordingDetails for opened details, PrefsCompte for
// preference panes, the menu host for menus and CPRecordingGraphicEnv for drawing. The panel a
// strip shows and the bar's mode live in the register's preferences, so several tests write
// soldesMode, showMode or clickMode there and let the views follow. MakePanels has to run before a
// strip is used, and the test that adds an operation later preloads the register again.
constexpr short kStripWidth = 600;
constexpr short kStripHeight = 45;

// Writes down each register detail asked of it; the displays' other
// details are not this register's business.
class RecordingDetails : public ORVDisplayDetailService {
public:
    // Installing the recorder returns the service that was in place; the destructor puts that one
    // back, so a test leaves the global service as it found it.
    RecordingDetails() : mPrevious(ORVSetDisplayDetailService(this)) {}
    ~RecordingDetails() override { ORVSetDisplayDetailService(mPrevious); }
    // A copy would carry the same previous service and restore it at its own end, while the first
    // recorder was still meant to be installed.
    RecordingDetails(const RecordingDetails&) = delete;
    RecordingDetails& operator=(const RecordingDetails&) = delete;

    // The strips are expected to reach OpenRegisterDetail alone. This entry and the next three
    // throw, so a click routed to one of them ends the test with an exception instead of leaving a
    // record that is merely empty.
    ORVDetailFilter& GetCellFilter(CPCellViewer&) override { throw 1; }
    ORVModule* CreateDetail(CPPlateformWindowOwnerSupervisor&, CPModelObject*, ORVDetailFilter&, DeviseCode,
                            DeviseCode, ListTotauxViewMode, ORVWindowPosSet&, ORVPageSetupSet&, bool) override
    {
        throw 1;
    }
    ORVModule* OpenDetail(CPLifeControler*, CPPlateformWindowOwnerSupervisor&, CPModelObject*, ORVDetailFilter&,
                          DeviseCode, DeviseCode, ListTotauxViewMode, ORVWindowPosSet&, ORVPageSetupSet&,
                          bool) override
    {
        throw 1;
    }
    std::unique_ptr<ORVMainWindowDisplay> MakeDetailSubDisplay(ORVMainWindow*, short, short, CPContainerView*,
                                                               CPPlateformWindowOwnerSupervisor&, CPModelObject*,
                                                               ORVDetailFilter&, DeviseCode, DeviseCode,
                                                               ListTotauxViewMode, ORVWindowPosSet&,
                                                               ORVPageSetupSet&, bool) override
    {
        throw 1;
    }
    // Flattens the filter and the mode into one string, so that a test case compares the whole
    // request at once. A field that changes by accident fails the case even where the case is
    // about another field.
    void OpenRegisterDetail(ORVCompte&, ORVCompteList&, const ORVRegisterDetailFilter& filter, DeviseCode,
                            DeviseCode, ListTotauxViewMode mode, ORVWindowPosSet&, ORVPageSetupSet&) override
    {
        // Indexed by the numeric value of the filter's kind: the names must stay in the order of
        // that enumeration, 0 to 3.
        static const char* const kinds[] = {"sums", "totals", "balances", "listed"};
        opened.push_back(std::string(kinds[int(filter.kind)]) + " mask " + std::to_string(filter.statusMask) +
                         " type " + std::to_string(filter.montantType) + " ht " + std::to_string(filter.montantHT) +
                         " split " + std::to_string(filter.sousOperations) + " tva " +
                         std::to_string(filter.tvaFilter) + " mode " + std::to_string(mode));
    }
    std::vector<std::string> opened;

private:
    ORVDisplayDetailService* mPrevious;
};

// An account that counts the openings of its preferences, with the pane.
class PrefsCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    // Keeps the pane number in place of opening anything. An empty list afterwards means that the
    // preferences were not asked for.
    void EditParametres(void*) override { prefsPanes.push_back(GetDefaultPrefsPane()); }
    std::vector<short> prefsPanes;
};

std::string Caption(short index)
{
    // A Pascal string: one length byte and up to 255 characters. The conversion to UTF-8 is why
    // the expected captions are spelt with two bytes for an accented letter, while menu titles and
    // drawn text stay in one-byte Mac Roman.
    unsigned char text[256] = {0};
    return CPPStringToUtf8(CPStrGet(375, index, text));
}

class RegisterPanelsTest : public RegisterDisplayTest {
protected:
    // Puts a PrefsCompte where the base fixture's account was. This must happen before MakePanels,
    // because the register and the panels are built on whatever account is in place then.
    void SetUp() override
    {
        RegisterDisplayTest::SetUp();
        auto account = std::make_unique<PrefsCompte>("Compte", CPFileSpec(root / "Courant.cpt"));
        // Taken before the move, since the unique_ptr gives up its pointer there. The fixture owns
        // the account through compte; prefsCompte only gives access to the added member.
        prefsCompte = account.get();
        compte = std::move(account);
    }
    // The panels were built on references to the account and the register, so they go first, in
    // the reverse order of their making, and the base fixture takes down the rest.
    void TearDown() override
    {
        bottom.reset();
        totaux.reset();
        soldes.reset();
        RegisterDisplayTest::TearDown();
    }
    void MakePanels(short width = kStripWidth)
    {
        // The register comes first: the three constructors below take it by dereferencing list.
        MakeRegister();
        soldes = std::make_unique<ORVCompteListSoldesView>(*compte, *list, nullptr, nullptr, 4, 0, 0, width,
                                                           kStripHeight, 0);
        totaux = std::make_unique<ORVCompteListTotauxView>(*compte, *list, nullptr, nullptr, 5, 0, 0, width,
                                                           kStripHeight, 0);
        bottom = std::make_unique<ORVCompteListBottomView>(*compte, *list, nullptr, nullptr, 6, 0, 0, width, 16, 0,
                                                           true);
    }
    // A double click in the middle of box n of `count` of the current panel.
    template <class Strip>
    void DoubleClick(Strip& strip, short n, short count, short margin)
    {
        // A Rect is top, left, bottom, right. The panel is inset by the margin above and below and
        // by 8 at each side, so a strip 600 wide leaves 8 to 592. The callers pass a margin of 6
        // for the balances and 5 for the totals.
        Rect area{margin, 8, short(kStripHeight - margin), short(strip.GetWidth() - 8)};
        Rect box{};
        // The box comes from the same division that the panels use, so the click stays in box n
        // when the width or the number of boxes changes.
        ORVSlidingPanels::GetNthRect(area, n, count, &box);
        Point where{short((box.top + box.bottom) / 2), short((box.left + box.right) / 2)};
        // The panel clicked is the one the preferences select at this moment, so a test sets the
        // mode before calling. The 2 after the button is the number of clicks.
        strip.ClickInPanel(where, strip.GetCurrentPanel(), area, where, kCPClickPrimary, 2, 0);
    }
    // A currency of the group with its symbol (Mac Roman) and rate.
    DeviseCode AddCurrency(short id, const char* code, const char* symbol, double taux, double base)
    {
        Devise devise;
        SetPascal(devise.monnaie, code);
        SetPascal(devise.symbol, symbol);
        // The two figures act as a ratio, amount x base / taux: with 10 and 11, an amount of 100
        // in a currency of 1 and 1 shows as 110.
        devise.taux = taux;
        devise.base = base;
        group->GetDevises().AddResource(id, PStr(code), devise, nullptr);
        // Looked up again by name, because the code that the register works with is not the
        // resource number given above.
        return group->DeviseNameToCode(PStr(code));
    }
    std::vector<long> SelectRows(const std::vector<long>& rows)
    {
        // Clears the former selection first, so that the rows given are the whole selection. Rows
        // count from 0 here, while the register's lines count from 1.
        listView->SelectAllLines(false);
        for (const long row : rows)
            listView->SelectLine(row, true);
        return rows;
    }
    // The items ticked in each menu shown, into `ticked`.
    void WatchTicks()
    {
        // Emptied at the start of each menu, so ticked describes the last menu shown. If no menu
        // appears it keeps its former content. The handler captures the fixture and has to be set
        // before the click.
        hosts.onMenu = [this](CPRecordingMenuHost&, const CPRecordingPlatformMenu& menu) {
            ticked.clear();
            for (const CPRecordingPlatformMenu::Item& item : menu.items)
                if (item.checked)
                    ticked.push_back(item.title);
        };
    }
    // The bar's text as it would be drawn, without the name of the mode that stands before it.
    std::string Figure()
    {
        unsigned char text[256] = {0};
        return CPPStringToUtf8(bottom->GetFigureText(text));
    }

    // Built with the fixture, so the recording service is already in place when SetUp runs.
    RecordingDetails details;
    RecordingMaker maker;
    PrefsCompte* prefsCompte = nullptr;
    std::vector<std::string> ticked;
    std::unique_ptr<ORVCompteListSoldesView> soldes;
    std::unique_ptr<ORVCompteListTotauxView> totaux;
    std::unique_ptr<ORVCompteListBottomView> bottom;
};

TEST_F(RegisterPanelsTest, BalanceBoxesShowTheAccountsAmountsByStatusUnderTheirCaptions)
{
    // The arguments run planned, engaged, reconciled, the reverse of the boxes: the 3 given last
    // here is what box 1 must show.
    compte->reports = MontantSet(1, 2, 3);
    compte->sums = MontantSet(10, 20, 30);
    MakePanels();
    // Where an "e" follows the accented letter the literal is cut in two. A hexadecimal escape
    // takes in every hexadecimal digit after it, so \xA9 followed directly by e would be read as
    // one number.
    const std::vector<std::vector<std::string>> captions = {
        {"Report point\xC3\xA9", "Report engag\xC3\xA9", "Report pr\xC3\xA9vu"},
        {"Somme point\xC3\xA9" "e", "Somme engag\xC3\xA9" "e", "Somme pr\xC3\xA9vue"},
        {"Plus-value point\xC3\xA9" "e", "Plus-value engag\xC3\xA9" "e", "Plus-value pr\xC3\xA9vue"},
        {"Total point\xC3\xA9", "Total engag\xC3\xA9", "Total pr\xC3\xA9vu"},
        {"Solde en banque", "Solde r\xC3\xA9" "el", "Solde final"},
    };
    // Reports + sums (no securities), and the balances running from the
    // reconciled amounts.
    const std::vector<std::vector<double>> amounts = {
        {3, 2, 1}, {30, 20, 10}, {0, 0, 0}, {33, 22, 11}, {33, 55, 66}};
    for (short panel = 1; panel <= 5; ++panel) {
        for (short box = 1; box <= 3; ++box) {
            // Starts at a value that no box shows, so the zeros of the securities panel prove that
            // the amount was really written.
            double amount = -1;
            short caption = 0, color = 0;
            ASSERT_TRUE(soldes->GetPanelValues(panel, box, &amount, &caption, &color));
            EXPECT_EQ(Caption(caption), captions[panel - 1][box - 1]) << panel << " " << box;
            // The totals add the reports and the sums, 3 + 30 = 33 for box 1. The balances then
            // accumulate from left to right: 33, 33 + 22 = 55, 55 + 11 = 66.
            EXPECT_DOUBLE_EQ(amount, amounts[panel - 1][box - 1]) << panel << " " << box;
            // Colours go down as the boxes go up: 5 reconciled, 4 engaged, 3 planned.
            EXPECT_EQ(color, 6 - box) << panel << " " << box;
        }
    }
    double amount = 0;
    short caption = 0, color = 0;
    // Panels run from 1 to 5 and boxes from 1 to 3; one past either end is refused by the return
    // value.
    EXPECT_FALSE(soldes->GetPanelValues(6, 1, &amount, &caption, &color));
    EXPECT_FALSE(soldes->GetPanelValues(1, 4, &amount, &caption, &color));

    // Choosing a panel goes through the register, and the strip slides there.
    EXPECT_EQ(soldes->SetCurrentPanel(3), 3);
    // The choice is stored in the register's preferences, which is where the strip reads its panel
    // from.
    EXPECT_EQ(list->GetPrefs().soldesMode, 3);
    short h = 0, v = 0;
    soldes->GetScrollPosition(&h, &v);
    // Panels lie side by side, each as wide as the strip less 8, so panel 3 begins after two of
    // them: 2 x 592 = 1184.
    EXPECT_EQ(h, 2 * (kStripWidth - 8));
}

TEST_F(RegisterPanelsTest, ADoubleClickInABalanceBoxOpensWhatLiesBehindIt)
{
    MakePanels();
    // The register's mode is passed on to the detail, hence "mode 1" in the expected strings.
    list->GetPrefs().showMode = 1;
    struct Case {
        short panel;
        short box;
        std::vector<std::string> opened;
        std::vector<short> prefs;
        int portfolios;
    };
    // The status mask has 4 for reconciled, 2 for engaged and 1 for planned. A sum or a total asks
    // for the status of its own box, but a balance includes the boxes before it: box 2 of panel 5
    // asks for 4 + 2 = 6. The reports open pane 2 of the preferences and the securities panel
    // shows the portfolio, neither of them through the detail service.
    const std::vector<Case> cases = {
        {5, 2, {"balances mask 6 type 2 ht 0 split 0 tva 2 mode 1"}, {}, 0},  // "Solde réel"
        {5, 1, {"balances mask 4 type 2 ht 0 split 0 tva 2 mode 1"}, {}, 0},
        {2, 2, {"sums mask 2 type 2 ht 0 split 0 tva 2 mode 1"}, {}, 0},  // "Somme engagée"
        {4, 3, {"totals mask 1 type 2 ht 0 split 0 tva 2 mode 1"}, {}, 0},
        {1, 2, {}, {2}, 0},
        {3, 1, {}, {}, 1},
    };
    for (const Case& c : cases) {
        // All three records are emptied for each case, so that a click opening two things at once,
        // or the wrong one, is caught.
        details.opened.clear();
        prefsCompte->prefsPanes.clear();
        compte->portefeuilleShown = 0;
        list->GetPrefs().soldesMode = c.panel;
        DoubleClick(*soldes, c.box, 3, 6);
        EXPECT_EQ(details.opened, c.opened) << c.panel << " " << c.box;
        EXPECT_EQ(prefsCompte->prefsPanes, c.prefs) << c.panel << " " << c.box;
        EXPECT_EQ(compte->portefeuilleShown, c.portfolios) << c.panel << " " << c.box;
    }
}

TEST_F(RegisterPanelsTest, TotalBoxesFollowTheModeWithTheTotalColouredByItsSign)
{
    // The first operation holds 20 of VAT within its 100, so the two make 70 with tax and 50
    // without.
    Operation receipt = Op(1, 1, 2024, 100, "R", kOpPointee);
    receipt.montantTva = 20;
    Add(receipt);
    Add(Op(2, 1, 2024, -30, "D", kOpEngagee));
    MakePanels();
    // The panel by status has a fourth box for the total; the two others reach their total in the
    // third.
    EXPECT_EQ(totaux->GetNbOfValues(1), 4);
    EXPECT_EQ(totaux->GetNbOfValues(2), 3);
    EXPECT_EQ(totaux->GetNbOfValues(3), 3);
    struct Case {
        short panel;
        short box;
        double amount;
        std::string caption;
        short color;
    };
    // The status boxes keep their own colours whatever the sign: -30 engaged stays in colour 4. A
    // total takes 2 when it is positive, like the receipts.
    const std::vector<Case> cases = {
        {1, 1, 100, "Point\xC3\xA9", 5}, {1, 2, -30, "Engag\xC3\xA9", 4}, {1, 3, 0, "Pr\xC3\xA9vu", 3},
        {1, 4, 70, "Total", 2},          {2, 1, -30, "D\xC3\xA9pense", 1}, {2, 2, 100, "Recette", 2},
        {2, 3, 70, "Total", 2},          {3, 1, 50, "HT", 2},             {3, 2, 20, "TVA", 2},
        {3, 3, 70, "TTC", 2},
    };
    for (const Case& c : cases) {
        double amount = 0;
        short caption = 0, color = 0;
        ASSERT_TRUE(totaux->GetPanelValues(c.panel, c.box, &amount, &caption, &color)) << c.panel << c.box;
        EXPECT_DOUBLE_EQ(amount, c.amount) << c.panel << " " << c.box;
        EXPECT_EQ(Caption(caption), c.caption) << c.panel << " " << c.box;
        EXPECT_EQ(color, c.color) << c.panel << " " << c.box;
    }
    double amount = 0;
    short caption = 0, color = 0;
    EXPECT_FALSE(totaux->GetPanelValues(2, 4, &amount, &caption, &color));
    // A net expense: the total takes the expenses' colour.
    Add(Op(3, 1, 2024, -200, "Big", kOpPrevue));
    // The operation was added after the register had been made, so the totals are brought up to
    // date before they are read: 70 - 200 = -130.
    list->Preload();
    ASSERT_TRUE(totaux->GetPanelValues(1, 4, &amount, &caption, &color));
    EXPECT_DOUBLE_EQ(amount, -130);
    EXPECT_EQ(color, 1);
}

TEST_F(RegisterPanelsTest, TheTotalsMenuTicksItsPanelButNotVatAndOpensTheListedLines)
{
    MakePanels();
    WatchTicks();
    const Rect area{5, 8, short(kStripHeight - 5), short(kStripWidth - 8)};
    Point where{10, 20};
    // Titles are in the menu's own Mac Roman bytes. Mode 2, the VAT panel, expects an empty list:
    // no item is ticked for it.
    const std::map<ListTotauxViewMode, std::vector<std::string>> expected = {
        {0, {"Total pr\x8Evu/engag\x8E/point\x8E"}}, {1, {"Total d\x8Epenses/recettes"}}, {2, {}}};
    for (const auto& [mode, items] : expected) {
        list->GetPrefs().showMode = mode;
        // A fresh copy for each click, which keeps area unchanged for the next one.
        Rect panelArea = area;
        // Panels count from 1 and modes from 0, so mode 0 is panel 1.
        totaux->ClickInPanel(where, totaux->GetCurrentPanel(), panelArea, where, kCPClickContextual, 1, 0);
        EXPECT_EQ(ticked, items) << int(mode);
    }
    // "Masquer les totaux" hides the strip; item 2 chooses expenses and receipts.
    hosts.choice = 4;
    Rect panelArea = area;
    totaux->ClickInPanel(where, 3, panelArea, where, kCPClickContextual, 1, 0);
    EXPECT_FALSE(totaux->IsVisible());
    EXPECT_EQ(list->GetPrefs().showTotaux, 0);
    // The strip is hidden by now, but the click is sent to it directly, so the choice still
    // reaches the preferences: item 2 sets mode 1.
    hosts.choice = 2;
    totaux->ClickInPanel(where, 3, panelArea, where, kCPClickContextual, 1, 0);
    EXPECT_EQ(list->GetPrefs().showMode, 1);

    struct Case {
        ListTotauxViewMode mode;
        short box;
        std::string opened;
    };
    // The total by status asks for all three, 4 + 2 + 1 = 7. In mode 1 the amount type is 0 for
    // expenses and 1 for receipts, and 2 where both count. The VAT panel also asks for amounts
    // without tax and for split lines, and its first box differs from its last by the VAT filter,
    // 0 against 2.
    const std::vector<Case> cases = {
        {0, 1, "listed mask 4 type 2 ht 0 split 0 tva 2 mode 0"},
        {0, 4, "listed mask 7 type 2 ht 0 split 0 tva 2 mode 0"},
        {1, 1, "listed mask 7 type 0 ht 0 split 0 tva 2 mode 1"},
        {1, 2, "listed mask 7 type 1 ht 0 split 0 tva 2 mode 1"},
        {2, 1, "listed mask 7 type 2 ht 1 split 1 tva 0 mode 2"},
        {2, 3, "listed mask 7 type 2 ht 1 split 1 tva 2 mode 2"},
    };
    for (const Case& c : cases) {
        details.opened.clear();
        list->GetPrefs().showMode = c.mode;
        // The number of boxes is read from the strip, since a click aimed with a count of 3 would
        // miss the boxes of the panel that has four.
        DoubleClick(*totaux, c.box, totaux->GetNbOfValues(totaux->GetCurrentPanel()), 5);
        EXPECT_EQ(details.opened, std::vector<std::string>{c.opened}) << int(c.mode) << " " << c.box;
    }
}

TEST_F(RegisterPanelsTest, AForeignDisplayCurrencyFollowsTheAmountOrTakesTheNarrowBoxAlone)
{
    const DeviseCode euro = AddCurrency(3, "EUR", "\xDB", 1, 1);
    const DeviseCode dollar = AddCurrency(4, "USD", "$", 10, 11);
    compte->devise = euro;
    // Only the reconciled sum is set, so the first box of the sums panel is the one with the
    // amount to look for.
    compte->sums = MontantSet(0, 0, 100);
    Add(Op(1, 1, 2024, 100, "R", kOpPointee));
    MakePanels();
    list->SetDeviseCode(dollar);

    list->GetPrefs().soldesMode = 2;
    CPRecordingGraphicEnv env;
    Rect panel{6, 8, 39, 592};
    soldes->DrawPanel(&env, 2, panel);
    const std::vector<std::string> texts = env.Calls({"DrawCenterString"});
    // Three boxes with a centred caption and a centred amount each; index 1 is therefore the
    // amount of the first box.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_NE(texts[1].find("\"100,00 \xDB (110,00 $)\""), std::string::npos) << texts[1];

    // Box 1 of four: from 8 to 71 at 300, to 296 at 1200; characters are
    // 6 wide. The caption is drawn only beside the two amounts.
    struct Case {
        short width;
        std::vector<std::string> centred;
        std::vector<std::string> right;
        bool caption;
    };
    // Both amounts together are 19 characters, 19 x 6 = 114. That exceeds the 63 between 8 and 71,
    // so the display currency stands alone and centred; it fits the 288 of the wide box, where the
    // text ends 8 before the right edge, at 288.
    const std::vector<Case> cases = {
        {300, {"DrawCenterString(8,71,22,\"110,00 $\")"}, {}, false},
        {1200, {}, {"DrawRightString(288,22,\"100,00 \xDB (110,00 $)\")"}, true},
    };
    for (const Case& c : cases) {
        CPRecordingGraphicEnv drawn;
        Rect strip{5, 8, 40, short(c.width - 8)};
        totaux->DrawTotalText(&drawn, strip, 1, 4, 100, 31, 5);
        EXPECT_EQ(drawn.Calls({"DrawCenterString"}), c.centred) << c.width;
        EXPECT_EQ(drawn.Calls({"DrawRightString"}), c.right) << c.width;
        const std::vector<std::string> left = drawn.Calls({"DrawLeftString"});
        // Counts exact matches only, as other left-aligned strings may be drawn in the same pass.
        EXPECT_EQ(std::count(left.begin(), left.end(), "DrawLeftString(16,22,\"Point\x8E\")"), c.caption ? 1 : 0)
            << c.width;
    }

    // In the account's own currency, a caption wider than the room the
    // amount leaves is cut to that room: a box of 70, less 20, less the
    // amount's 36, leaves 14 for "Pointé" (36).
    list->SetDeviseCode(euro);
    CPRecordingGraphicEnv own;
    // One box of one, so the strip's own edges, 8 and 78, are those of the box.
    totaux->DrawTotalText(&own, Rect{5, 8, 40, 78}, 1, 1, 100, 31, 5);
    EXPECT_EQ(own.Calls({"DrawRightString"}), std::vector<std::string>{"DrawRightString(70,22,\"100,00\")"});
    EXPECT_EQ(own.Calls({"SizeOnWidthString"}),
              std::vector<std::string>{"SizeOnWidthString(\"Point\x8E\",14,false,true)"});
    const std::vector<std::string> left = own.Calls({"DrawLeftString"});
    // The full caption must not be drawn besides the shortened one.
    EXPECT_EQ(std::count(left.begin(), left.end(), "DrawLeftString(16,22,\"Point\x8E\")"), 0);
}

TEST_F(RegisterPanelsTest, PrintedBalancesAreFiveRowsOfThreeAndPrintedTotalsThePagesOwn)
{
    compte->sums = MontantSet(0, 0, 12);
    // An amount that would stand out: the printed totals must not contain it.
    Add(Op(1, 1, 2024, 999, "R", kOpPointee));
    MakePanels();
    CPPrintable printable;
    CPPrintFormat format;
    CPPrintHandler handler(printable, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage page(session, doc, format, 1, 1, 1);

    CPRecordingGraphicEnv paper;
    soldes->PreparePrinting(doc, page);
    // The height given is five strips, 5 x 45 = 225 from a top of 100, one for each panel of
    // balances.
    soldes->PrintContents(doc, page, &paper, Rect{100, 0, short(100 + 5 * kStripHeight), kStripWidth});
    soldes->PrintingDone(doc);
    std::map<std::string, int> rows;  // boxes by top
    // The text of a call up to its first comma holds the top of the box, which groups the boxes by
    // row.
    for (const std::string& call : paper.Calls({"Draw3DSubPlacardBackground"}))
        ++rows[call.substr(0, call.find(','))];
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& [top, boxes] : rows)
        EXPECT_EQ(boxes, 3) << top;
    // Five rows of three boxes, each with a caption and an amount: 15 x 2 = 30.
    EXPECT_EQ(paper.Calls({"DrawCenterString"}).size(), 30u);

    ExtMontantSet pageTotals;
    pageTotals.Add(kOpPointee, 40, true);
    pageTotals.Add(kOpEngagee, -15, false);
    // Handed over before printing starts, as the totals strip prints these figures instead of the
    // register's: 40 - 15 = 25 in the last box.
    totaux->SetSubTotaux(pageTotals, TvaMontant(0, 0));
    CPRecordingGraphicEnv printed;
    totaux->PreparePrinting(doc, page);
    totaux->PrintContents(doc, page, &printed, Rect{0, 0, kStripHeight, kStripWidth});
    totaux->PrintingDone(doc);
    std::string amounts;
    // Keeps what lies between the first and the last quotation mark, the text without its
    // position.
    for (const std::string& call : printed.Calls({"DrawRightString"}))
        amounts += call.substr(call.find('"'), call.rfind('"') - call.find('"') + 1) + " ";
    EXPECT_EQ(amounts, "\"40,00\" \"-15,00\" \"0,00\" \"25,00\" ");
}

TEST_F(RegisterPanelsTest, TheBottomBarsFigureFollowsTheClickMode)
{
    // The split lines add up to their operation, -20 - 30 = -50 and 5 + 15 = 20, so no remainder
    // line appears among the rows below.
    Add(Op(1, 1, 2024, -50, "A"), {Sous(-20), Sous(-30)});
    Add(Op(2, 1, 2024, 20, "B"), {Sous(5), Sous(15)});
    Add(Op(3, 1, 2024, 7, "C"));
    Add(Op(4, 1, 2024, 8, "D"));
    MakePanels();
    list->ExtendOperations(true);
    ASSERT_EQ(Shown(), (std::vector<unsigned int>{1, 1001, 1001, 2, 1002, 1002, 3, 4}));
    struct Case {
        ListClickMode mode;
        std::vector<long> rows;
        std::string figure;
    };
    // Rows 1 and 2 are split lines of the first operation, so the five rows of the first case
    // count as three operations. In mode 2 the sum -50 + 20 = -30 is followed by its expenses and
    // receipts; with nothing selected the parenthesis is left out.
    const std::vector<Case> cases = {
        // Split lines are not counted.
        {3, {0, 1, 2, 3, 6}, "Op\xC3\xA9rations : 3 s\xC3\xA9lectionn\xC3\xA9" "es et 4 montr\xC3\xA9" "es sur 4"},
        {2, {0, 3}, "Total s\xC3\xA9lectionn\xC3\xA9 : -30,00 (-50,00 \xE2\x80\xA2 +20,00)"},
        {2, {}, "Total s\xC3\xA9lectionn\xC3\xA9 : 0,00"},
    };
    for (const Case& c : cases) {
        list->SetListClickMode(c.mode);
        SelectRows(c.rows);
        EXPECT_EQ(Figure(), c.figure) << int(c.mode);
    }
    // Drawn after the mode's name, beyond the pop-up part.
    CPRecordingGraphicEnv env;
    bottom->DrawContents(&env, Rect{0, 0, 16, kStripWidth}, Rect{0, 0, 16, kStripWidth});
    const std::vector<std::string> texts = env.Calls({"DrawLeftString"});
    // The loop ends in mode 2 with no selection, which is the state drawn here.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "DrawLeftString(6,14,\"Addition\")");
    EXPECT_EQ(texts[1].rfind("DrawLeftString(85,14,\"Total s", 0), 0u) << texts[1];
    EXPECT_EQ(env.Calls({"Draw3DPopUpTarget"}), std::vector<std::string>{"Draw3DPopUpTarget(65,9,7,true)"});
}

TEST_F(RegisterPanelsTest, TheBottomBarsMenuSetsTheModeOrResetsItAndSelectionRedrawsOnlyItsFigures)
{
    Add(Op(1, 1, 2024, -50, "A"));
    Add(Op(2, 1, 2024, 20, "B"));
    MakePanels();
    WatchTicks();
    list->SetListClickMode(2);
    SelectRows({0, 1});
    // The item's place in the menu is not the mode's number: item 7 clears the selection and item
    // 2 sets mode 4.
    hosts.choice = 7;  // "Remise à zéro"
    bottom->ClickInside(nullptr, Point{5, 5}, kCPClickPrimary, 1, 0);
    EXPECT_EQ(ticked, std::vector<std::string>{"Addition"});
    std::vector<long> selected;
    listView->GetSelection(selected);
    EXPECT_TRUE(selected.empty());
    hosts.choice = 2;
    bottom->ClickInside(nullptr, Point{5, 5}, kCPClickPrimary, 1, 0);
    EXPECT_EQ(list->GetListClickMode(), 4);
    // The figure part has no menu.
    const int menus = hosts.menus;
    // At 200 the click lies beyond the pop-up part at the left, so the number of menus shown must
    // not move.
    bottom->ClickInside(nullptr, Point{5, 200}, kCPClickPrimary, 1, 0);
    EXPECT_EQ(hosts.menus, menus);

    CPRecordingView& bar = *CPRecordingViewOf(*bottom);
    for (ListClickMode mode = 0; mode <= 4; ++mode) {
        list->SetListClickMode(mode);
        // Cleared after the mode is set, so that a redraw caused by the change of mode is not
        // taken for one caused by the selection.
        bar.ClearNeedsDisplay();
        list->UserSelectionChanged();
        // Modes 2 and 3 are the ones whose figure depends on the selection.
        EXPECT_EQ(bar.NeedsDisplay(), mode == 2 || mode == 3) << int(mode);
    }
}

TEST_F(RegisterPanelsTest, HelpTagsNameWhatEachPartShows)
{
    MakePanels();
    struct Case {
        CPPane* pane;
        ListClickMode clickMode;
        short panel;
        Point where;
        std::string start;
    };
    // A Point is vertical first: {5, 20} falls on the bar's pop-up part and {5, 200} on its
    // figure. In mode 4 the figure has no help text, yet GetHelp still answers true.
    const std::vector<Case> cases = {
        {soldes.get(), 0, 1, {20, 100}, "Reports du compte"},
        {soldes.get(), 0, 5, {20, 100}, "Soldes du compte"},
        {totaux.get(), 0, 1, {20, 100}, "Total des montants des op\xC3\xA9rations pr\xC3\xA9sentes"},
        {bottom.get(), 0, 1, {5, 20}, "Menu local permettant de choisir le mode de calcul"},
        {bottom.get(), 0, 1, {5, 200}, "Total des montants ajout\xC3\xA9s"},
        {bottom.get(), 3, 1, {5, 200}, "Nombre de lignes s\xC3\xA9lectionn\xC3\xA9" "es"},
        {bottom.get(), 4, 1, {5, 200}, ""},
    };
    for (const Case& c : cases) {
        list->GetPrefs().clickMode = c.clickMode;
        list->GetPrefs().soldesMode = c.panel;
        unsigned char text[256] = {0};
        Rect area{};
        EXPECT_TRUE(c.pane->GetHelp(c.where, text, &area));
        const std::string help = CPPStringToUtf8(text);
        EXPECT_EQ(help.substr(0, c.start.size()), c.start) << help;
        // Any text begins with an empty string, so the comparison above proves nothing for the
        // last case; this one does.
        EXPECT_EQ(help.empty(), c.start.empty()) << help;
    }
}

TEST_F(RegisterPanelsTest, StripsRedrawOnTheChangesTheyShowAndTheRegisterKnowsItsBars)
{
    MakePanels();
    {
        // The view makes itself known to the register when built and withdraws when it leaves this
        // block. Without the withdrawal the register would keep a pointer to a dead view.
        ORVCompteListTopView top(*compte, *list, nullptr, nullptr, 7, 0, 0, kStripWidth, 20, 0);
        EXPECT_EQ(list->GetTopView(), &top);
        EXPECT_EQ(list->GetBottomView(), bottom.get());
        EXPECT_EQ(list->GetSoldesView(), soldes.get());
        EXPECT_EQ(list->GetTotauxView(), totaux.get());
    }
    EXPECT_EQ(list->GetTopView(), nullptr);

    CPRecordingView& balances = *CPRecordingViewOf(*soldes);
    CPRecordingView& totals = *CPRecordingViewOf(*totaux);
    struct Case {
        unsigned int message;
        unsigned int code;
        bool soldesRedrawn;
        bool totauxRedrawn;
    };
    // The balances answer to the account and to its totals, the totals strip to the module and the
    // list. A change of currency concerns both; new list preferences or a new selection, neither.
    const std::vector<Case> cases = {
        {kORVCompteMessage, kORVCompteOperationAdded, true, false},
        {kORVCompteMessage, kORVCompteReportValuesChanged, true, false},
        {kORVCompteMessage, kORVCompteListPrefsChanged, false, false},
        {kORVTotauxMessage, kTotauxTitresChanged, true, false},
        {kORVModuleMessage, kORVModuleDeviseChanged, true, true},
        {kORVCompteModuleMessage, kORVCompteModuleOperationDeleted, false, true},
        // A new set of totals (a search) is shown at once.
        {kORVCompteModuleMessage, kORVCompteModuleTotalsSet, false, true},
        {kORVCompteListMessage, kORVCompteListTvaChanged, false, true},
        {kORVCompteListMessage, kORVCompteListSelectionChanged, false, false},
    };
    for (const Case& c : cases) {
        // Both flags are cleared for each message, since a redraw asked for by the one before
        // would hide a missing one.
        balances.ClearNeedsDisplay();
        totals.ClearNeedsDisplay();
        soldes->ListenTo(nullptr, c.message, c.code, nullptr);
        totaux->ListenTo(nullptr, c.message, c.code, nullptr);
        EXPECT_EQ(balances.NeedsDisplay(), c.soldesRedrawn) << c.message << " " << c.code;
        EXPECT_EQ(totals.NeedsDisplay(), c.totauxRedrawn) << c.message << " " << c.code;
    }
}

}  // namespace
