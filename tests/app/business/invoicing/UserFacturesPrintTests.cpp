// Printing the invoices list: the layout of a page from the list view's
// heights, the cutting of the lines into pages (filled, or broken where the
// customer or another grouping key changes), the totals each page carries,
// and the drawing of a page: its footer numbering and its totals box; the
// two page-break boxes of the print options.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/business/invoicing/ORVFacturesPrintDialog.h"
#include "framework/dialogs/CPDialogDescription.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/drawing/CPPrint.h"
#include "system/MacRoman.h"
#include "tests/app/business/invoicing/InvoicingTestSupport.h"
#include "tests/framework/dialogs/DialogTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

namespace {

// Screen lines of 10 points print 11 high under titles 13 high: a page of
// 115 points holds three lines between its bands.
constexpr short kScreenLine = 10;
const Rect kThreeLines{0, 0, 115, 500};

class FacturesPrint : public InvoicingTest {
protected:
    // Documents of customers A, A, B, B, B, C (ids 1 to 6, one day apart),
    // the second document of B paid by another mode; sorted by customer.
    void AddCustomers()
    {
        const short a = AddTiers("A"), b = AddTiers("B"), c = AddTiers("C");
        const short customers[] = {a, a, b, b, b, c};
        for (unsigned int n = 1; n <= 6; ++n) {
            FactureHeader header = Invoice(Day(int(n), 3, 2024), 10.0 * n);
            header.client = customers[n - 1];
            header.total_tva = double(n);
            header.mode = n == 5 ? 2 : 1;
            Add(n, header);
        }
        Open();
        view->SetLineHeight(kScreenLine);
        module->SetClassement(4, true, 20, true);
    }
    struct Page {
        short first, last, reason;
        bool operator==(const Page& o) const { return first == o.first && last == o.last && reason == o.reason; }
    };
    std::vector<Page> Paginate(Rect rect = kThreeLines)
    {
        short across = 0, down = 0;
        bool acrossFirst = true;
        module->Paginate(rect, &across, &down, &acrossFirst);
        EXPECT_EQ(across, 1);
        EXPECT_FALSE(acrossFirst);
        std::vector<Page> pages;
        for (const FacturesPageInfos& p : module->GetPages())
            pages.push_back({p.firstLine, p.lastLine, p.breakReason});
        EXPECT_EQ(std::size_t(down), pages.size());
        return pages;
    }
    void SetBreaks(ClassementFactures key1, bool rupture1, ClassementFactures key2, bool rupture2)
    {
        ORVUserFacturesPrefs& prefs = module->GetPrefs();
        prefs.classement1 = key1;
        prefs.classement2 = key2;
        prefs.rupture1 = rupture1;
        prefs.rupture2 = rupture2;
    }
};

TEST_F(FacturesPrint, PagesBreakOnlyWhereTheBreakFlagsAndTheGroupingKeysSay)
{
    AddCustomers();
    ASSERT_EQ(Lines(), (std::vector<long>{1, 2, 3, 4, 5, 6}));
    const struct {
        const char* what;
        ClassementFactures key1;
        bool rupture1;
        ClassementFactures key2;
        bool rupture2;
        std::vector<Page> pages;
    } cases[] = {
        // Page 2 is full when C comes: page 3 starts with it.
        {"a new page at each customer", 4, true, 20, false, {{1, 2, 1}, {3, 5, 0}, {6, 6, 0}}},
        {"and at each mode within a customer", 4, true, 20, true, {{1, 2, 1}, {3, 4, 2}, {5, 5, 1}, {6, 6, 0}}},
        {"filled without the flag", 4, false, 20, false, {{1, 3, 0}, {4, 6, 0}}},
        {"the second flag alone never breaks", 4, false, 20, true, {{1, 3, 0}, {4, 6, 0}}},
        {"dates never break", 1, true, 11, true, {{1, 3, 0}, {4, 6, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetBreaks(c.key1, c.rupture1, c.key2, c.rupture2);
        EXPECT_TRUE(Paginate() == c.pages);
    }
}

TEST_F(FacturesPrint, PagesCarryTheTotalsAndGroupLinesAddNothing)
{
    AddCustomers();
    module->InsertGroups();
    ASSERT_EQ(Lines(), (std::vector<long>{-1, 1, 2, -3, 3, 4, 5, -6, 6}));
    SetBreaks(4, true, 1, false);
    // B's group line starts page 2 and C's a page of its own.
    EXPECT_TRUE(Paginate() == (std::vector<Page>{{1, 3, 0}, {4, 6, 0}, {7, 7, 1}, {8, 9, 0}}));
    const std::vector<FacturesPageInfos>& pages = module->GetPages();
    EXPECT_EQ(pages[2].client, pages[1].client) << "B's values over page 3";
    EXPECT_NE(pages[3].client, pages[2].client);
    double ht = 0, tva = 0;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_DOUBLE_EQ(pages[n].totalTop.ht, ht);
        EXPECT_DOUBLE_EQ(pages[n].totalTop.tva, tva);
        for (short line = pages[n].firstLine; line <= pages[n].lastLine; ++line) {
            const long id = Lines()[std::size_t(line - 1)];
            ht += id > 0 ? 10.0 * id : 0;
            tva += id > 0 ? double(id) : 0;
        }
        EXPECT_DOUBLE_EQ(pages[n].totalBottom.ht, ht);
        EXPECT_DOUBLE_EQ(pages[n].totalBottom.tva, tva);
    }
    EXPECT_DOUBLE_EQ(ht, 210);
    EXPECT_DOUBLE_EQ(tva, 21);
}

TEST_F(FacturesPrint, TheLayoutFollowsTheListViewAndEveryPageTakesALine)
{
    AddCustomers();
    FacturesPrintInfos infos;
    module->UpdatePrintInfos(kThreeLines, &infos);
    EXPECT_EQ(infos.header.bottom, 21);
    EXPECT_EQ(infos.columnsTop, 26);
    EXPECT_EQ(infos.columnsBottom, 39);
    EXPECT_EQ(infos.listTop, 38);
    EXPECT_EQ(infos.lineHeight, 11);
    EXPECT_EQ(infos.footer.top, 95);
    EXPECT_EQ(infos.totalsBottom, 90);
    EXPECT_EQ(infos.totalsTop, 70);
    EXPECT_EQ(infos.listBottom, 71);
    EXPECT_EQ(infos.linesPerPage, 3);

    view->SetLineHeight(3);
    module->UpdatePrintInfos(kThreeLines, &infos);
    EXPECT_EQ(infos.lineHeight, 5) << "raised before the lines are counted";
    EXPECT_EQ(infos.linesPerPage, (71 - infos.listTop) / 5);

    // No room for a line: one line a page all the same.
    SetBreaks(4, true, 20, true);
    const std::vector<Page> pages = Paginate(Rect{0, 0, 40, 500});
    ASSERT_EQ(pages.size(), 6u);
    for (short n = 0; n < 6; ++n)
        EXPECT_EQ(pages[std::size_t(n)].first, n + 1);

    module->GetLines().Clear();
    EXPECT_TRUE(Paginate().empty()) << "an empty list makes no page";
}

TEST_F(FacturesPrint, EachPageIsNumberedAndItsBoxShowsTheTotalsUpToIt)
{
    AddCustomers();
    SetBreaks(4, false, 20, false);
    ASSERT_EQ(Paginate().size(), 2u);
    // A third page past the records draws its bands only.
    CPPrintSession session(*module, *module);
    CPPrintDoc doc(session, *module, 1, 3, 1, 3);
    std::vector<std::vector<std::string>> drawn;
    for (short n = 1; n <= 3; ++n) {
        CPPrintPage page(session, doc, *module, n, 1, n);
        CPRecordingGraphicEnv env;
        module->PrintContents(doc, page, &env, kThreeLines);
        drawn.push_back(env.Calls({"DrawLeftString", "DrawCenterString", "DrawRightString", "FrameRect"}));
    }
    const auto has = [](const std::vector<std::string>& calls, const std::string& text) {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& call) { return call.find(text) != std::string::npos; });
    };
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(has(drawn[std::size_t(n)], "\"Page " + std::to_string(n + 1) + "/3\")"));
    }
    // The box: the frame around it and one around each of its three boxes;
    // labels 8 points in from a box's left, values 8 points in from its
    // right, on the line 4 points above the inner bottom.
    const std::vector<std::string>& last = drawn[1];
    for (const char* call : {"FrameRect(70,0,90,500)", "FrameRect(72,2,88,163)", "FrameRect(72,169,88,330)",
                             "FrameRect(72,336,88,497)", "DrawLeftString(10,84,\"HT\")",
                             "DrawLeftString(177,84,\"TVA\")", "DrawLeftString(344,84,\"TTC\")",
                             "DrawRightString(155,84,\"210,00\")", "DrawRightString(322,84,\"21,00\")",
                             "DrawRightString(489,84,\"231,00\")"})
        EXPECT_TRUE(has(last, call)) << call;
    EXPECT_TRUE(has(drawn[0], "DrawRightString(155,84,\"60,00\")")) << "page 1 carries its own lines";
    EXPECT_FALSE(has(drawn[2], "\"HT\"")) << "no box past the last page";
}

// Over a layout of our own: OK, cancel and the two boxes.
TEST_F(FacturesPrint, ThePrintOptionsBindTheirBoxesToTheBreakFlagsOfKeysThatGroup)
{
    CPDialogDescriptionTable table;
    CPDialogDescription d;
    d.count = 4;
    d.width = 380;
    d.height = 120;
    d.items = {Item(1, kItemTypeDefaultButton, 230, 80, 90, 20, "OK"),
               Item(2, kItemTypeCancelButton, 130, 80, 90, 20, "Annuler"),
               Item(3, kItemTypeCheckBox, 15, 12, 300, 18, "Saut de page par "),
               Item(4, kItemTypeCheckBox, 15, 40, 300, 18, "Saut de page par ")};
    table.Add(kORVFacturesPrintOptions, d);
    CPDialogDescriptionProvider* previous = CPSetDialogDescriptionProvider(&table);
    auto previousSink = CPSetDialogLogSink([](const std::string&) {});
    AddCustomers();
    ORVUserFacturesPrefs prefs = module->GetPrefs();
    prefs.classement1 = 4;   // customer: groups
    prefs.classement2 = 28;  // total before tax: no groups
    prefs.rupture1 = 0;
    prefs.rupture2 = 1;
    {
        ORVFacturesPageSetupDialog dialog(*module, &prefs);
        auto* boxA = dynamic_cast<CPDialogCheckBox*>(dialog.GetDialogItem(3));
        auto* boxB = dynamic_cast<CPDialogCheckBox*>(dialog.GetDialogItem(4));
        ASSERT_TRUE(boxA && boxB);
        EXPECT_TRUE(boxA->IsEnabled());
        EXPECT_FALSE(boxB->IsEnabled());
        EXPECT_FALSE(boxA->GetValue());
        EXPECT_TRUE(boxB->GetValue());
        unsigned char title[256];
        EXPECT_EQ(Bytes(boxA->GetTitle(title)), "Saut de page par Client");
        EXPECT_EQ(Bytes(boxB->GetTitle(title)), "Saut de page par Total HT");
        boxA->SetValue(true);
        boxB->SetValue(false);
        dialog.HandleItemAction(3);
    }
    EXPECT_EQ(prefs.rupture1, 1);
    EXPECT_EQ(prefs.rupture2, 0);
    EXPECT_EQ(module->GetPrefs().rupture1, 0) << "a copy until confirmed";
    CPSetDialogLogSink(previousSink);
    CPSetDialogDescriptionProvider(previous);
}

}  // namespace
