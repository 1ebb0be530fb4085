// The views around a detail's list: the totals strip (its values and
// colours, a second currency, clicks and sliding) and the bottom bar.

#include "app/account/datasets/ORVPrintPreview.h"
#include "app/application/ORVWindow.h"
#include "app/details/ORVDetailListHeader.h"
#include "app/details/ORVDetailListView.h"
#include "app/details/ORVDetailViews.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPPrint.h"
#include "framework/ui/CPWindow.h"
#include "system/LocaleFormat.h"
#include "tests/app/details/DetailTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Its Preload is what fills the detail with the account's operations. It keeps a reference, so the
// account must outlive the filter and the detail that owns it.
class ViewsFilter : public ORVDetailFilter {
public:
    explicit ViewsFilter(ORVCompte& compte)
        : ORVDetailFilter(false, true, kORVStatusAll, kMontantBoth, kTvaFilterTTC), mCompte(compte)
    {
    }
    unsigned char* GetOwnerName(unsigned char* name) override { return CPUtf8ToPString("Courant", name); }
    void Preload() override { PreloadCompte(mCompte); }

private:
    ORVCompte& mCompte;
};

// Notes the totals opened instead of opening them.
class ViewsDetail : public ORVDetail {
public:
    using ORVDetail::ORVDetail;
    void OpenSubDetail(short value) override { opened.push_back(value); }
    std::vector<short> opened;
};

// Notes what a preview is made with and makes none.
class NotingPreviews : public ORVPrintPreviewMaker {
public:
    // It returns null, so a caller gets no preview object; the test looks at the two recorded
    // arguments instead.
    CPPrintPreviewBase* MakePrintPreview(CPPlateformWindowOwnerSupervisor&, CPLifeControler& controler, CPPrintable&,
                                         CPPrintFormat&, const unsigned char* title, ORVWindowPosSet&) override
    {
        controlers.push_back(&controler);
        titles.push_back(CPPStringToUtf8(title));
        return nullptr;
    }
    std::vector<CPLifeControler*> controlers;
    std::vector<std::string> titles;
};

// The fixture holds one open detail at a time. Strip, Bar and Summary go through it without a
// check, so a test calls OpenViews before any of them.
class DetailViews : public detail_testing::DetailWindowFixture {
protected:
    void TearDown() override
    {
        // The detail goes before the base fixture is torn down, because it was built on that
        // fixture's account and supervisor. Deleting null is harmless when a test opened nothing.
        delete detail;
        DetailWindowFixture::TearDown();
    }
    ViewsDetail& OpenViews(ListTotauxViewMode mode = kTotauxByStatus, DeviseCode main = 0, DeviseCode shown = 0)
    {
        // A second call replaces the detail, so references a test took from Strip, Bar or
        // GetListView before it are dangling afterwards and must be fetched again.
        delete detail;
        // The filter is allocated here and the final true passes its ownership to the detail, so
        // nothing in the fixture deletes it.
        detail = new ViewsDetail(supervisor, nullptr, *new ViewsFilter(*compte), main, shown, mode,
                                 compte->GetWindowPos(), compte->GetPageSetup(), true);
        // With no window given, the detail makes and owns one, which goes when the detail is
        // deleted.
        detail->IDetail(nullptr, nullptr, nullptr);
        return *detail;
    }
    ORVDetailTotauxView& Strip() { return *dynamic_cast<ORVDetailTotauxView*>(detail->GetTotauxView()); }
    ORVDetailBottomView& Bar() { return *dynamic_cast<ORVDetailBottomView*>(detail->GetBottomView()); }
    std::string Summary()
    {
        unsigned char text[256] = {0};
        return CPPStringToUtf8(Bar().GetSummaryText(text));
    }
    // It turns the caption index that GetPanelValues hands back into text from string list 375.
    // The result is UTF-8, which is why the expected captions spell é as two bytes, while drawn
    // strings have the single Mac Roman byte 8E.
    static std::string Caption(short index)
    {
        unsigned char text[256] = {0};
        return CPPStringToUtf8(CPStrGet(375, index, text));
    }
    DeviseCode AddCurrency(short id, const char* code, const char* symbol, double taux, double base)
    {
        Devise devise;
        SetPascal(devise.monnaie, code);
        SetPascal(devise.symbol, symbol);
        devise.taux = taux;
        devise.base = base;
        // The currency has to be in the group's set before the next line looks its code up by
        // name.
        group->GetDevises().AddResource(id, PStr(code), devise, nullptr);
        return group->DeviseNameToCode(PStr(code));
    }

    ViewsDetail* detail = nullptr;
};

using detail_testing::AddOp;
using detail_testing::MakeOp;

TEST_F(DetailViews, TheStripShowsTheDetailsTotalsWithTheirColourKinds)
{
    // Two expenses with different statuses: the sign panel must merge them into -15, while the
    // status panel keeps -10 and -5 apart.
    AddOp(*compte, MakeOp(-10, 0, kOpEngagee));
    AddOp(*compte, MakeOp(-5, 0, kOpPointee));
    OpenViews(kTotauxBySign);
    ORVDetailTotauxView& strip = Strip();
    // Opening in a mode already puts its panel in front: by sign is panel 2. The cases below can
    // still ask for the values of panels that aren't in front.
    EXPECT_EQ(strip.GetCurrentPanel(), 2);
    struct Case {
        // Panels and boxes both count from 1.
        short panel;
        short box;
        double amount;
        std::string caption;
        short color;
    };
    // Expenses only: the receipts are 0 in their own colour, the total
    // takes the expenses' colour.
    const Case cases[] = {
        {2, 1, -15, "D\xC3\xA9pense", 1}, {2, 2, 0, "Recette", 2},        {2, 3, -15, "Total", 1},
        {1, 1, -5, "Point\xC3\xA9", 5},   {1, 2, -10, "Engag\xC3\xA9", 4}, {1, 3, 0, "Pr\xC3\xA9vu", 3},
        {1, 4, -15, "Total", 1},          {3, 3, -15, "TTC", 1},
    };
    for (const Case& c : cases) {
        // The 99 is no expected amount, so a call that returned true without filling the output
        // would fail.
        double amount = 99;
        short caption = 0, color = 0;
        ASSERT_TRUE(strip.GetPanelValues(c.panel, c.box, &amount, &caption, &color)) << c.panel << " " << c.box;
        EXPECT_DOUBLE_EQ(amount, c.amount) << c.panel << " " << c.box;
        EXPECT_EQ(Caption(caption), c.caption) << c.panel << " " << c.box;
        EXPECT_EQ(color, c.color) << c.panel << " " << c.box;
    }
    // Outside a panel's range the outputs stay as they were.
    for (const auto& [panel, box] : {std::pair<short, short>{2, 4}, {1, 0}, {0, 1}, {4, 1}}) {
        // The four pairs are one box past panel 2's three, box 0, and the panels just below and
        // just above the range 1 to 3. Recognisable start values show that a refused call writes
        // nothing.
        double amount = 99;
        short caption = 7, color = 8;
        EXPECT_FALSE(strip.GetPanelValues(panel, box, &amount, &caption, &color)) << panel << " " << box;
        EXPECT_EQ(amount, 99);
        EXPECT_EQ(caption, 7);
        EXPECT_EQ(color, 8);
    }
    // A total of exactly 0 takes the expenses' colour.
    AddOp(*compte, MakeOp(15, 0, kOpPrevue));
    // The detail is already open, so it is emptied and loaded again to take in the new operation:
    // -10 - 5 + 15 = 0.
    detail->Reset();
    detail->Preload();
    double amount = 99;
    short caption = 0, color = 0;
    ASSERT_TRUE(strip.GetPanelValues(1, 4, &amount, &caption, &color));
    // An exact comparison is fine here, since small whole amounts add up in a double without
    // rounding.
    EXPECT_EQ(amount, 0);
    EXPECT_EQ(color, 1);
}

TEST_F(DetailViews, ASecondCurrencyFollowsTheAmountOrTakesANarrowBoxAloneAndOnlyLabelsAreCut)
{
    const DeviseCode euro = AddCurrency(3, "EUR", "\xDB", 1, 1);
    // The rate and base give the converted amount: 100,00 in the main currency becomes 100 x 11 /
    // 10 = 110,00 $.
    const DeviseCode dollar = AddCurrency(4, "USD", "$", 10, 11);
    OpenViews(kTotauxByStatus, euro, dollar);
    // Box 1 of four: from 8 to 71 at 300, to 296 at 1200; characters are
    // 6 wide. The label is drawn only beside the two amounts.
    struct Case {
        // At 300 the area runs from 8 to 292 and a quarter of it is 71, so box 1 is 63 wide. Both
        // amounts together are 19 characters, or 114, and don't fit; "110,00 $" is 8 characters,
        // or 48, and does. At 1200 the box is 288 wide and holds both.
        short width;
        std::vector<std::string> centred;
        std::vector<std::string> right;
        bool label;
    };
    const Case cases[] = {
        {300, {"DrawCenterString(8,71,22,\"110,00 $\")"}, {}, false},
        {1200, {}, {"DrawRightString(288,22,\"100,00 \xDB (110,00 $)\")"}, true},
    };
    for (const Case& c : cases) {
        CPRecordingGraphicEnv drawn;
        // A Rect lists top, left, bottom, right, so the width under test goes into the last field,
        // less a margin of 8.
        Strip().DrawTotalText(&drawn, Rect{5, 8, 40, short(c.width - 8)}, 1, 4, 100, 31, 5);
        EXPECT_EQ(drawn.Calls({"DrawCenterString"}), c.centred) << c.width;
        EXPECT_EQ(drawn.Calls({"DrawRightString"}), c.right) << c.width;
        const std::vector<std::string> left = drawn.Calls({"DrawLeftString"});
        // The label is counted among the left-aligned strings rather than compared with the whole
        // list, so other left-aligned text would not upset the case.
        EXPECT_EQ(std::count(left.begin(), left.end(), "DrawLeftString(16,22,\"Point\x8E\")"), c.label ? 1 : 0)
            << c.width;
    }
    // In one currency a label wider than the room the amount leaves is cut
    // to that room (a box of 70, less 20, less the amount's 36: 14); the
    // amount is whole.
    OpenViews(kTotauxByStatus, euro, euro);
    // With the same code for both currencies the amount is drawn once, without a conversion in
    // brackets. The label's six characters need 36, more than the 14 left, so it has to be
    // shortened.
    CPRecordingGraphicEnv one;
    Strip().DrawTotalText(&one, Rect{5, 8, 40, 78}, 1, 1, 100, 31, 5);
    EXPECT_EQ(one.Calls({"DrawRightString"}), std::vector<std::string>{"DrawRightString(70,22,\"100,00\")"});
    EXPECT_EQ(one.Calls({"SizeOnWidthString"}),
              std::vector<std::string>{"SizeOnWidthString(\"Point\x8E\",14,false,true)"});
}

TEST_F(DetailViews, ClicksOpenTotalsHideTheStripAndTheModeSlidesIt)
{
    AddOp(*compte, MakeOp(-10));
    OpenViews(kTotauxBySign);
    ORVDetailTotauxView& strip = Strip();
    const short width = strip.GetWidth();
    // Built from the strip's real size with the insets of 5 and 8 used for drawing, so that the
    // box computed from it is one the click handler can find again.
    Rect area{5, 8, short(strip.GetHeight() - 5), short(width - 8)};
    Rect box{};
    ORVSlidingPanels::GetNthRect(area, 3, 3, &box);
    // A Point takes the vertical coordinate first. The middle of the box keeps the click clear of
    // its borders.
    Point where{short((box.top + box.bottom) / 2), short((box.left + box.right) / 2)};
    // The two clicks differ only in their count, 2 and then 1. A single entry in the list shows
    // that just one of them opens the total, under the number of the box hit, 3.
    strip.ClickInPanel(where, 2, area, where, kCPClickPrimary, 2, 0);
    strip.ClickInPanel(where, 2, area, where, kCPClickPrimary, 1, 0);
    EXPECT_EQ(detail->opened, std::vector<short>{3});

    // 'DETL' 4 slides the strip to the mode's panel.
    long h = -1, v = -1;
    // Status is the first panel, so the strip scrolls back to 0; the VAT mode after it must move
    // the strip right, to panel 3.
    detail->SetDisplayMode(kTotauxByStatus);
    strip.GetScrollPosition(&h, &v);
    EXPECT_EQ(h, 0);
    detail->SetDisplayMode(kTotauxByTva);
    strip.GetScrollPosition(&h, &v);
    EXPECT_GT(h, 0);
    EXPECT_EQ(strip.GetCurrentPanel(), 3);

    // "Masquer les totaux": the strip hides and the list grows by its
    // height (less the line they share); hiding again moves nothing.
    ORVDetailListView& list = *detail->GetListView();
    const short listHeight = list.GetHeight();
    // The recording host answers the next menu with this item number, so a contextual click runs
    // through without a user.
    hosts.nextChoice = 4;
    strip.ClickInPanel(where, 2, area, where, kCPClickContextual, 1, 0);
    EXPECT_FALSE(strip.IsVisible());
    EXPECT_FALSE(detail->GetShowTotaux());
    EXPECT_EQ(list.GetHeight(), listHeight + strip.GetHeight() - 1);
    // The totals are already hidden. Growing the list on each call instead of on a change would
    // push it past its place, so the height is compared with the same value again.
    detail->SetShowTotaux(false);
    EXPECT_EQ(list.GetHeight(), listHeight + strip.GetHeight() - 1);
    // Item 2 shows expenses and receipts.
    hosts.nextChoice = 2;
    // The mode was last set to VAT, so the change to the sign mode can only come from this menu
    // choice.
    strip.ClickInPanel(where, 1, area, where, kCPClickContextual, 1, 0);
    EXPECT_EQ(detail->GetDisplayMode(), kTotauxBySign);
}

TEST_F(DetailViews, TheBottomBarCountsTheLinesAndTotalsTheSelection)
{
    OpenViews();
    // Zero lines take the singular. The literal is split after \xA9 because a hex escape swallows
    // every hex digit that follows, and the e of the ending is one.
    EXPECT_EQ(Summary(), "0 ligne, 0 s\xC3\xA9lectionn\xC3\xA9" "e pour un total de 0,00 (-0,00 ; +0,00)");
    AddOp(*compte, MakeOp(-10, 0, kOpEngagee, 1));
    // The detail is opened again after each added operation, so that the bar counts a freshly
    // loaded list. Nothing is selected in the new one, hence a total of 0,00 beside 1 line.
    OpenViews();
    EXPECT_EQ(Summary(), "1 ligne, 0 s\xC3\xA9lectionn\xC3\xA9" "e pour un total de 0,00 (-0,00 ; +0,00)");
    AddOp(*compte, MakeOp(25, 0, kOpEngagee, 2));
    OpenViews();
    // Both lines enter the total: -10 + 25 = 15, with the expenses and receipts also given
    // separately in the brackets.
    detail->GetListView()->SelectAllLines(true);
    EXPECT_EQ(Summary(),
              "2 lignes, 2 s\xC3\xA9lectionn\xC3\xA9" "e(s) pour un total de 15,00 (-10,00 ; +25,00)");
    CPRecordingGraphicEnv drawn;
    Bar().DrawContents(&drawn, Rect{0, 0, 16, 400}, Rect{0, 0, 16, 400});
    const std::vector<std::string> texts = drawn.Calls({"DrawLeftString"});
    ASSERT_EQ(texts.size(), 1u);
    // rfind with position 0 is a prefix test: it fixes the place and the start of the text and
    // leaves the rest of the drawn string open.
    EXPECT_EQ(texts[0].rfind("DrawLeftString(6,14,\"2 lignes", 0), 0u) << texts[0];
}

TEST_F(DetailViews, ATopViewGivenToTheDetailMovesWithTheTotalsAndLeavesItsSlotAsItGoes)
{
    OpenViews();
    // The constructor itself puts the view in the detail's slot, as the next check shows; there is
    // no separate call to set it.
    auto top = std::make_unique<ORVDetailTopView>(*detail, nullptr, nullptr, 9, 0, 40, 200, 20, 0);
    EXPECT_EQ(detail->GetTopView(), top.get());
    short h = 0, v = 0;
    top->GetPosition(&h, &v);
    detail->SetShowTotaux(false);
    short hidden = 0;
    top->GetPosition(&h, &hidden);
    // The strip keeps its height while hidden, so the distance can still be computed from it. The
    // one point less is the line it shares with its neighbour, as for the list.
    EXPECT_EQ(hidden, v - (Strip().GetHeight() - 1));
    top.reset();
    EXPECT_EQ(detail->GetTopView(), nullptr);
}

TEST_F(DetailViews, AColumnTitleViewDrawsThePicturesAndTakesItsPlaceOnThePage)
{
    OpenViews();
    // Like the top view, it registers itself on construction. Its height of 18 returns below as
    // the height of the column band on the page.
    auto titles = std::make_unique<ORVDetailListHeaderView>(*detail, nullptr, nullptr, 8, 0, 35, 600, 18, 0);
    EXPECT_EQ(detail->GetColumnHeaderView(), titles.get());
    EXPECT_EQ(titles->GetListView(), detail->GetListView());
    struct Case {
        CPListHeaderColumnID id;
        std::string icon;
    };
    const Case cases[] = {{kOperationFieldNote, "DrawIcon(10016,14,27,16)"},
                          {kOperationFieldPieceJointe, "DrawIcon(10018,15,27,16)"}};
    for (const Case& c : cases) {
        CPRecordingGraphicEnv drawn;
        // The title "x" is passed for both columns, yet an icon must be drawn: the column's id
        // decides, not its text.
        titles->DrawColumn(&drawn, 1, c.id, PStr("x"), 0, 0, true, Rect{22, 10, 40, 30});
        EXPECT_EQ(drawn.Calls({"DrawIcon"}), std::vector<std::string>{c.icon});
    }
    // On the page the titles come under the totals and the lines under them.
    Rect header{}, totaux{}, columns{}, list{}, footer{};
    detail->GetPageInfos(Rect{0, 0, 500, 600}, &header, &totaux, &columns, &list, &footer);
    EXPECT_EQ(columns.top, totaux.bottom);
    EXPECT_EQ(columns.bottom, totaux.bottom + 18);
    // The list starts one point above the bottom of the titles, so that the two bands share their
    // border line.
    EXPECT_EQ(list.top, columns.bottom - 1);
    // Destroying the view must clear the detail's slot, or a later layout would reach a deleted
    // view.
    titles.reset();
    EXPECT_EQ(detail->GetColumnHeaderView(), nullptr);
}

// Corner menu ----------------------------------------------------------------------

TEST_F(DetailViews, TheCornerMenuShowsAndHidesColumnsSetsTheSizeAndRestoresTheLayout)
{
    OpenViews();
    auto& corner = *dynamic_cast<ORVDetailDisplayView*>(detail->GetDisplayView());
    ORVDetailListHeader& header = detail->GetListHeader();
    const auto visible = [&header](CPListHeaderColumnID id) { return header.ColumnIsVisible(header.IdToColumn(id)); };
    // It looks in the items of the last menu shown and gives a menu number counted from 1, or 0 if
    // the item is missing. A menu must therefore have been shown first.
    const auto position = [this](const std::string& item) {
        const auto at = std::find(hosts.shownItems.begin(), hosts.shownItems.end(), item);
        return at == hosts.shownItems.end() ? 0 : int(at - hosts.shownItems.begin()) + 1;
    };
    // A first look: the first column, chosen twice, is as it was. Titles
    // are Mac Roman.
    hosts.nextChoice = 1;
    // These two clicks also fill shownItems, from which the item numbers below are taken; the
    // second undoes what the first toggled.
    EXPECT_FALSE(corner.ClickInside(nullptr, Point{0, 0}, kCPClickPrimary, 1, 0));
    corner.ClickInside(nullptr, Point{0, 0}, kCPClickPrimary, 1, 0);
    // The "[x] " mark stands for a visible column. Dépense is looked up without it, so finding
    // both proves that Montant starts shown and Dépense hidden.
    const int montant = position("[x] Montant");
    const int depense = position("D\x8Epense");
    ASSERT_NE(montant, 0);
    ASSERT_NE(depense, 0);
    EXPECT_NE(position("Recette"), 0);

    hosts.nextChoice = depense;
    // Choosing Dépense swaps the single amount column for the pair: Recette appears with it and
    // Montant goes, although neither was chosen.
    corner.ClickInside(nullptr, Point{0, 0}, kCPClickPrimary, 1, 0);
    EXPECT_TRUE(visible(kOperationFieldDepense));
    EXPECT_TRUE(visible(kOperationFieldRecette));
    EXPECT_FALSE(visible(kOperationFieldMontant));

    // "Police", "Taille", then the layouts after their separator.
    const int sizes = position("Taille");
    ASSERT_GT(sizes, montant);
    CPTextSizesMenu sizeItems;
    hosts.nextChoice = sizes;
    hosts.nextSubChoice = 3;
    corner.ClickInside(nullptr, Point{0, 0}, kCPClickPrimary, 1, 0);
    // Cleared so that the layout choice below isn't answered with an item of a submenu.
    hosts.nextSubChoice = 0;
    EXPECT_EQ(detail->GetTextSize(false), sizeItems.GetTextSize(3));
    // The lines follow the text size, with 5 points added to it.
    EXPECT_EQ(detail->GetListView()->GetLineHeight(), sizeItems.GetTextSize(3) + 5);

    // "Présentation d'origine" follows the layouts' separator.
    hosts.nextChoice = sizes + 2;
    corner.ClickInside(nullptr, Point{0, 0}, kCPClickPrimary, 1, 0);
    EXPECT_TRUE(visible(kOperationFieldMontant));
    EXPECT_FALSE(visible(kOperationFieldDepense));
    EXPECT_FALSE(visible(kOperationFieldRecette));
}

// Printing -------------------------------------------------------------------------

TEST_F(DetailViews, APageHasItsBandsTheTotalsOnTheFirstOnlyAndTheLinesBetween)
{
    // Sixty lines are enough to need a second page. The modulo keeps the day between 1 and 28: 27
    // gives 28, and 28 starts again at 1.
    for (int day = 1; day <= 60; ++day)
        AddOp(*compte, MakeOp(-day, 0, kOpEngagee, static_cast<unsigned short>(day % 28 + 1)));
    OpenViews();
    const Rect sheet{0, 0, 500, 600};
    Rect header{}, totaux{}, columns{}, list{}, footer{};
    detail->GetPageInfos(sheet, &header, &totaux, &columns, &list, &footer);
    const auto tuple = [](const Rect& r) { return std::vector<int>{r.top, r.left, r.bottom, r.right}; };
    // The bands stack down a sheet 500 high: 21 for the header, 35 for the totals, 20 for the
    // footer. That leaves the list 425, from 55 to 480, with the one point shared with the totals.
    EXPECT_EQ(tuple(header), (std::vector<int>{0, 0, 21, 600}));
    EXPECT_EQ(tuple(totaux), (std::vector<int>{21, 0, 56, 600}));
    // No column-title view: an empty band, and the lines from one point
    // above the totals' bottom.
    EXPECT_EQ(tuple(columns), (std::vector<int>{56, 0, 56, 600}));
    EXPECT_EQ(tuple(list), (std::vector<int>{55, 0, 480, 600}));
    EXPECT_EQ(tuple(footer), (std::vector<int>{480, 0, 500, 600}));

    short hPages = 0, vPages = 0;
    bool across = true;
    detail->Paginate(sheet, &hPages, &vPages, &across);
    // An ASSERT, because the rest of the test prints page 2 and would mean nothing without it.
    ASSERT_GE(vPages, 2);
    EXPECT_EQ(hPages, 1);

    // Handler, session and document are built on one another in this order and stay alive for both
    // pages printed below.
    CPPrintHandler handler(*detail, *detail);
    CPPrintSession session(handler, *detail);
    CPPrintDoc doc(session, *detail, 1, vPages, 1, vPages);
    struct Printed {
        std::vector<std::string> centred;
        int labels = 0;
        int firstLine = 0;  // the baseline of the list's first texts
    };
    const auto print = [&](short number) {
        CPPrintPage page(session, doc, *detail, number, 1, number);
        // A new recording for each page, so that the labels and strings counted belong to that
        // page alone.
        CPRecordingGraphicEnv paper;
        detail->PrintContents(doc, page, &paper, sheet);
        Printed printed;
        printed.centred = paper.Calls({"DrawCenterString"});
        // The status label shows whether the totals were printed. The baseline is the number after
        // the first comma: from DrawLeftString(6,70,"Date") stoi reads 70 and stops at the next
        // comma.
        for (const std::string& call : paper.Calls({"DrawLeftString"})) {
            if (call.find("\"Point\x8E\"") != std::string::npos)
                ++printed.labels;
            // The list starts with its column titles.
            if (call.find(",\"Date\")") != std::string::npos && printed.firstLine == 0)
                printed.firstLine = std::stoi(call.substr(call.find(',') + 1));
        }
        return printed;
    };
    const Printed one = print(1);
    const Printed two = print(2);
    const std::string count = std::to_string(vPages);
    EXPECT_EQ(one.labels, 1);
    EXPECT_EQ(two.labels, 0);
    ASSERT_FALSE(two.centred.empty());
    // The page number is the last centred string, so it is looked for at the back of the list.
    EXPECT_NE(two.centred.back().find("\"Page 2/" + count + "\""), std::string::npos) << two.centred.back();
    EXPECT_GT(one.firstLine, totaux.bottom);
    // Page 2 starts its lines higher by the totals' height.
    EXPECT_EQ(one.firstLine - two.firstLine, totaux.bottom - totaux.top);
}

TEST_F(DetailViews, ThePreviewIsTitledAsTheWindowAndGoesWithTheDetail)
{
    auto owned = std::make_unique<NotingPreviews>();
    // The reference is taken before the pointer is moved away. It stays valid because the maker is
    // only handed over, first to the installer and then to back.
    NotingPreviews& previews = *owned;
    std::unique_ptr<ORVPrintPreviewMaker> previous = ORVInstallPrintPreviewMaker(std::move(owned));
    OpenViews();
    detail->MakePrintPreview(*detail, *detail);
    // This restores the earlier maker ahead of the checks, so a failing ASSERT can't leave the
    // test's maker installed. Holding the returned one in back keeps previews alive while it is
    // read.
    const std::unique_ptr<ORVPrintPreviewMaker> back = ORVInstallPrintPreviewMaker(std::move(previous));
    ASSERT_EQ(previews.controlers.size(), 1u);
    // The cast matters because a base part of an object can have another address than the whole;
    // both sides must be compared as the same base.
    EXPECT_EQ(previews.controlers[0], static_cast<CPLifeControler*>(detail));
    unsigned char name[256] = {0};
    EXPECT_EQ(previews.titles[0], CPPStringToUtf8(detail->GetName(name)));
}

}  // namespace
