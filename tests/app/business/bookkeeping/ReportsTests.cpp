// The category and third party reports: what they collect from the member
// accounts over the period, the order of their groups, the page each group
// begins, the totals they print, and pages drawn alone or out of order.

#include "app/business/bookkeeping/ORVCategoriesReport.h"
#include "app/business/bookkeeping/ORVTiersReport.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/business/bookkeeping/ReportsTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The same numbers serve in the group's list and in the account's. kInconnue, 4, goes into the
// account's list alone, so that its lines find no category of that name in the group.
enum : short { kVentes = 1, kAchats, kLivret, kInconnue };
// Neither family is numbered 0, because 0 is what a line gets when the group has no family for it.
enum : short { kProduits = 10, kCharges = 20 };

// Gives each test a group with three categories in two families, and one account holding the same
// category names plus one more. A test adds its operations to compte, changes settings where it
// needs to, and then builds its own report from the group and those settings.
class CategoriesReport : public ReportsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the lines below already use group.
        ReportsTest::SetUp();
        Add(group->GetCategories(), kVentes, "Ventes", Cat(kCategorieRecette));
        // This is the one category with a number, and its header prints it before the name: "601 -
        // Achats".
        Add(group->GetCategories(), kAchats, "Achats", Cat(kCategorieDepense, "601"));
        Add(group->GetCategories(), kLivret, "Livret", Cat(kCategorieEpargne));
        // Products come first in the outline, charges first by number.
        AddFamily(kProduits, "Produits", "70", {kVentes});
        AddFamily(kCharges, "Charges", "60", {kAchats, kLivret});
        compte = &AddMember("Pro.cpt");
        Add(compte->GetCategories(), kVentes, "Ventes", Cat(kCategorieRecette));
        Add(compte->GetCategories(), kAchats, "Achats", Cat(kCategorieDepense));
        Add(compte->GetCategories(), kLivret, "Livret", Cat(kCategorieEpargne));
        // With no match in the group, a line under this category gets category 0 and family 0, and
        // is drawn under "Autres" on the last page.
        Add(compte->GetCategories(), kInconnue, "Inconnue", Cat(kCategorieDepense));
        settings.debut = CPGetDate(1, 1, 2024);
        settings.fin = CPGetDate(31, 12, 2024);
        // With 0 the lines of every member account are read, whether or not CheckModule has marked
        // it.
        settings.whichComptes = 0;
    }
    // The labels of the lines drawn, page after page.
    static std::vector<std::string> Labels(const std::vector<Page>& pages)
    {
        std::vector<std::string> labels;
        for (const Page& page : pages)
            for (const std::string& entry : page.log)
                if (entry.rfind("DrawLeftString(55,", 0) == 0) {
                    // An entry reads DrawLeftString(55,100,"Fin"): the quote is at 22 and the
                    // length is 28, so 28 - 22 - 3 = 3 characters are kept. The 3 taken off are
                    // the two quotes and the closing parenthesis. Column 55 holds the labels and
                    // nothing else that these tests expect.
                    const std::size_t open = entry.find('"');
                    labels.push_back(entry.substr(open + 1, entry.size() - open - 3));
                }
        return labels;
    }
    // Formats an amount with the group's own decimals and thousands settings, so that the expected
    // text follows the same settings as the report.
    std::string Money(double value) const
    {
        // A Pascal string needs up to 256 bytes: one for the length, then at most 255 characters.
        unsigned char text[256];
        MacNumToStr(value, text, group->GetDecimals(), group->GetThousands());
        return CPPStringToUtf8(CPString(text));
    }

    // Points to the account AddMember returned. The fixture does not delete it, and a test that
    // closes it must not use it afterwards.
    ReportCompte* compte = nullptr;
    ORVCategoriesReportInfos settings;
};

TEST_F(CategoriesReport, ThePeriodTheSplitLinesAndTheCategoriesDecideTheLines)
{
    // The last day of the period counts, and the operation of the next day does not: "Fin" is
    // expected below, "Lendemain" is not.
    compte->Add(ReportCompte::Op(CPGetDate(31, 12, 2024), 100, "Fin", kVentes));
    compte->Add(ReportCompte::Op(CPGetDate(1, 1, 2025), 50, "Lendemain", kVentes));
    // Wholly split: only its split lines, each under its own category.
    compte->Add(ReportCompte::Op(CPGetDate(10, 3, 2024), -100, "Split", kAchats),
                {ReportCompte::Split(-60, "a", kAchats), ReportCompte::Split(-40, "b", kVentes)});
    // A savings category gives no line of its own; its split line does.
    compte->Add(ReportCompte::Op(CPGetDate(11, 3, 2024), -200, "Epargne", kLivret),
                {ReportCompte::Split(-50, "frais", kAchats)});
    // Nothing gross, VAT all the same.
    compte->Add(ReportCompte::Op(CPGetDate(12, 3, 2024), 0, "Tva seule", kAchats, 0, 0.5));
    // The account knows this category but the group does not, so the line is kept with number 0.
    // The next operation has no category at all and gives no line.
    compte->Add(ReportCompte::Op(CPGetDate(13, 3, 2024), -10, "Hors groupe", kInconnue));
    compte->Add(ReportCompte::Op(CPGetDate(14, 3, 2024), -10, "Sans categorie"));

    ORVCategoriesReport report(*group, settings, format);
    const std::vector<Page> pages = DrawAll(report, kPage);
    // Charges, number 60, come before Produits, number 70, and the lines without a family come
    // last. Within a category the dates decide: 10, 11 and 12 March for Achats. A split line's
    // label is the operation's and its own, joined by a slash.
    EXPECT_EQ(Labels(pages), (std::vector<std::string>{"Split/a", "Epargne/frais", "Tva seule", "Split/b", "Fin",
                                                        "Hors groupe"}));
    const std::vector<ORVCategoriesReportItem>& lines = report.GetLines();
    // The assertion stops the test here if lines are lacking, so that the indexes below stay
    // within the vector.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].date, CPGetDate(11, 3, 2024)) << "a split line takes its operation's date";
    EXPECT_DOUBLE_EQ(lines[2].montantTTC, 0);
    // The net is the gross less the VAT: 0 - 0.5 = -0.5. That VAT is why a line with no gross
    // amount is still listed.
    EXPECT_DOUBLE_EQ(lines[2].montantHT, -0.5);
    EXPECT_EQ(lines[5].categorieID, 0) << "no namesake in the group";
    EXPECT_EQ(lines[5].familyID, 0);
}

TEST_F(CategoriesReport, ByReconciliationDateALineWithoutOneIsPlacedByItsOwnDate)
{
    // The two reconciled operations cross the limits of the year in opposite directions. This one
    // is dated 2024 but reconciled in 2025, so it drops out; the next is dated 2023 but reconciled
    // on 2 January 2024, so it comes in.
    Operation reconciledLater = ReportCompte::Op(CPGetDate(20, 12, 2024), -1, "Pointee en 2025", kAchats);
    reconciledLater.datePointe = CPGetDate(5, 1, 2025);
    Operation reconciledIn = ReportCompte::Op(CPGetDate(28, 12, 2023), -2, "Pointee en 2024", kAchats);
    reconciledIn.datePointe = CPGetDate(2, 1, 2024);
    compte->Add(reconciledLater);
    compte->Add(reconciledIn);
    compte->Add(ReportCompte::Op(CPGetDate(31, 12, 2024), -3, "Jamais pointee", kAchats));

    // Has to be set before the report is built from settings. It changes the date that selects a
    // line, the date printed for it and the end of the title.
    settings.datePointage = true;
    ORVCategoriesReport report(*group, settings, format);
    const std::vector<Page> pages = DrawAll(report, kPage);
    EXPECT_EQ(Labels(pages), (std::vector<std::string>{"Pointee en 2024", "Jamais pointee"}));
    ASSERT_EQ(report.GetLines().size(), 2u);
    EXPECT_EQ(report.GetLines()[0].date, CPGetDate(2, 1, 2024)) << "the reconciliation date is printed";
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages[0].Has("Totaux par catégories du 01/01/24 au 31/12/24 (en date de pointage)"));
}

TEST_F(CategoriesReport, FamiliesByNumberEachOnAPageOthersLastWithTheirRoundedTotals)
{
    // The third decimal tells two ways of adding apart. To two decimals, the lines print as 10.10
    // and 20.10 and make 30.20, whereas the exact sum, 30.208, would print as 30.21. The totals
    // must agree with the lines as printed.
    compte->Add(ReportCompte::Op(CPGetDate(2, 2, 2024), 10.104, "Vente 1", kVentes));
    compte->Add(ReportCompte::Op(CPGetDate(3, 2, 2024), 20.104, "Vente 2", kVentes));
    compte->Add(ReportCompte::Op(CPGetDate(4, 2, 2024), -5.5, "Achat", kAchats));
    compte->Add(ReportCompte::Op(CPGetDate(5, 2, 2024), -1.25, "Inconnue", kInconnue));

    ORVCategoriesReport report(*group, settings, format);
    const std::vector<Page> pages = DrawAll(report, kPage);
    ASSERT_EQ(pages.size(), 3u) << "every family begins a page";
    EXPECT_TRUE(pages[0].Has("60 - Charges"));
    EXPECT_TRUE(pages[0].Has("601 - Achats"));
    EXPECT_TRUE(pages[0].Has("Total Charges"));
    EXPECT_TRUE(pages[1].Has("70 - Produits"));
    EXPECT_TRUE(pages[1].Has("Total Ventes"));
    EXPECT_TRUE(pages[2].Has("Autres")) << "family 0 comes last";
    EXPECT_TRUE(pages[2].Has("Total")) << "its footer names no family";
    EXPECT_TRUE(pages[2].Has("Total ")) << "its category footer names no category";
    EXPECT_TRUE(pages[2].Has("Total général"));
    for (const Page& page : pages) {
        EXPECT_FALSE(page.Has("TTC") || page.Has("HT") || page.Has("TVA")) << "without VAT, gross amounts alone";
        // The loop variable is a reference, so comparing addresses picks out the last page. That
        // page alone has a fourth rectangle, around the report total.
        EXPECT_EQ(page.Count("FrameRect"), 3u + (&page == &pages.back() ? 1u : 0u))
            << "the family's frame, header and footer (and the report total)";
    }
    // The products: two lines, then the category and family totals, both the
    // rounded sum of the lines; the report total is the rounded sum of all.
    const std::vector<std::string>& produits = pages[1].texts;
    // 30.2 stands twice because the category total and the family total are equal. The loop keeps
    // just the texts found in this list, in the order drawn, so a missing, repeated or misplaced
    // amount makes the comparison fail.
    const std::vector<std::string> expected{Money(10.104), Money(20.104), Money(30.2), Money(30.2)};
    std::vector<std::string> amounts;
    for (const std::string& text : produits)
        if (std::find(expected.begin(), expected.end(), text) != expected.end())
            amounts.push_back(text);
    EXPECT_EQ(amounts, expected);
    // 30.20 - 5.50 - 1.25 = 23.45. The exact amounts would make 23.458 and print as 23.46.
    EXPECT_TRUE(pages[2].Has(Money(30.2 - 5.5 - 1.25))) << "Total général";
    EXPECT_TRUE(pages[0].Has("- 1 -"));
    EXPECT_TRUE(pages[2].Has("- 3 -"));
}

TEST_F(CategoriesReport, APageDrawnAloneIsThePageDrawnInOrder)
{
    // One category taller than four pages.
    for (int n = 1; n <= 280; ++n)
        compte->Add(ReportCompte::Op(CPGetDate(1, 1, 2024) + n * 3600, -1, ("Achat " + std::to_string(n)).c_str(),
                                     kAchats));
    ORVCategoriesReport report(*group, settings, format);
    // The page counts in TheTotalsNeverRunIntoThePageFooter show 59 lines on a single page and 68
    // more for a further one. Four pages would thus hold 59 + 3 x 68 = 263 lines, and 280 need a
    // fifth.
    ASSERT_EQ(Paginate(report, kPage), 5);
    const std::vector<Page> inOrder = Draw(report, kPage, {1, 2, 3, 4, 5});
    // Page 3 is asked for without pages 1 and 2, so its first line and its totals cannot depend on
    // what an earlier page left behind in the same call.
    const std::vector<Page> alone = Draw(report, kPage, {3});
    EXPECT_EQ(alone[0].log, inOrder[2].log);
    // Page 5 carries the totals. If drawing added to sums kept from the time before, the second
    // copy would show other amounts.
    const std::vector<Page> last = Draw(report, kPage, {5, 5});
    EXPECT_EQ(last[0].log, inOrder[4].log);
    EXPECT_EQ(last[1].log, inOrder[4].log) << "drawn twice, the same page";
    EXPECT_TRUE(inOrder[4].Has(Money(-280)));

    // Every line once, in order; the headers are not repeated on the pages
    // the block goes on to.
    std::vector<std::string> labels = Labels(inOrder);
    // The count is checked before the loop indexes labels up to 279.
    ASSERT_EQ(labels.size(), 280u);
    for (int n = 1; n <= 280; ++n)
        EXPECT_EQ(labels[n - 1], "Achat " + std::to_string(n));
    EXPECT_FALSE(inOrder[1].Has("601 - Achats"));
    EXPECT_FALSE(inOrder[1].Has("60 - Charges"));
    // Nothing drawn below the body's bottom.
    for (const Page& page : inOrder)
        for (const std::string& entry : page.log)
            if (entry.rfind("DrawLeftString(55,", 0) == 0) {
                // The first 18 characters are "DrawLeftString(55,", so the vertical position
                // starts there, and stoi stops at the comma after it. The limit is 780.
                EXPECT_LE(std::stoi(entry.substr(18)), 800 - 20) << entry;
            }
}

TEST_F(CategoriesReport, TheTotalsNeverRunIntoThePageFooter)
{
    // 59 lines and their totals fill the body; with 60 the block still fits
    // the body, but not with the gaps after its totals: its last line goes
    // on with the totals on a second page.
    const struct {
        // The cases stand on either side of a page break: 59 and 60 lines around the first, 127
        // and 128 around the second. The 68 lines between 59 and 127 are what one more body holds.
        int lines;
        short pages;
    } cases[] = {{59, 1}, {60, 2}, {127, 2}, {128, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        // Each case has an account of its own. The fixture's account stays without operations, so
        // the totals come from this one alone.
        ReportCompte& extra = AddMember("Compte " + std::to_string(c.lines));
        Add(extra.GetCategories(), kAchats, "Achats", Cat(kCategorieDepense));
        for (int n = 0; n < c.lines; ++n)
            extra.Add(ReportCompte::Op(CPGetDate(3, 3, 2024), -1, "Achat", kAchats));
        short position = 0;
        CPFileSpec file(root / ("Compte " + std::to_string(c.lines)));
        // Finds the account's place among the members from its file, because RemoveCompte below
        // takes a position and not an account.
        group->GetCompteIndex(file, &position);
        ORVCategoriesReport report(*group, settings, format);
        const std::vector<Page> pages = DrawAll(report, kPage);
        EXPECT_EQ(pages.size(), std::size_t(c.pages));
        std::size_t drawn = 0;
        for (const Page& page : pages) {
            drawn += Labels({page}).size();
            for (const std::string& entry : page.log) {
                if (entry.rfind("DrawLeftString(", 0) != 0)
                    continue;
                const std::size_t comma = entry.find(',');
                const int v = std::stoi(entry.substr(comma + 1));
                // Leaves out the page number, such as "- 1 -", which is the text meant to stand in
                // the page footer, below the limit.
                if (entry.find("\"- ") == std::string::npos) {
                    EXPECT_LE(v, 800 - 20) << entry;
                }
            }
        }
        // Counted over all the pages, this catches a line lost or drawn twice where the block is
        // broken.
        EXPECT_EQ(drawn, std::size_t(c.lines));
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(pages.back().Has("Total général"));
        EXPECT_TRUE(pages.back().Has(Money(-c.lines)));
        // The account is closed and then taken out of the group. Left in, its lines would be added
        // to those of the next case.
        MemberContainer::Close(&extra);
        group->RemoveCompte(position, false);
    }
}

TEST_F(CategoriesReport, WithoutRoomOrLinesThereIsNoPage)
{
    ORVCategoriesReport empty(*group, settings, format);
    EXPECT_EQ(Paginate(empty, kPage), 0);
    compte->Add(ReportCompte::Op(CPGetDate(2, 2, 2024), 10, "Vente", kVentes));
    ORVCategoriesReport report(*group, settings, format);
    // The rectangle is top, left, bottom, right, so this page is 40 high. The same report then
    // paginates to one page at the normal size: a result of 0 does not stick.
    EXPECT_EQ(Paginate(report, Rect{0, 0, 40, 600}), 0) << "no body under the page header";
    EXPECT_EQ(Paginate(report, kPage), 1);
}

TEST_F(CategoriesReport, AnAccountClosedSinceThePaginationPrintsItsLinesWithoutALabel)
{
    compte->Add(ReportCompte::Op(CPGetDate(2, 2, 2024), 10, "Vente", kVentes));
    ORVCategoriesReport report(*group, settings, format);
    ASSERT_EQ(Paginate(report, kPage), 1);
    // The label is looked up when the page is drawn and comes out empty once the account is
    // closed. The amount was kept with the line, so it still prints. compte is not used after
    // this.
    MemberContainer::Close(compte);
    const std::vector<Page> pages = Draw(report, kPage, {1});
    EXPECT_EQ(Labels(pages), std::vector<std::string>{""});
    EXPECT_TRUE(pages[0].Has(Money(10)));
}

TEST_F(CategoriesReport, TheSettingsReadTheProfessionalAccountsOrEveryMember)
{
    ReportCompte& perso = AddMember("Perso.cpt");
    Add(perso.GetCategories(), kVentes, "Ventes", Cat(kCategorieRecette));
    perso.Add(ReportCompte::Op(CPGetDate(2, 2, 2024), 7, "Perso", kVentes));
    compte->Add(ReportCompte::Op(CPGetDate(2, 2, 2024), 9, "Pro", kVentes));
    // Marks Pro.cpt and unmarks Perso.cpt, the difference that the setting 1 below depends on.
    for (const auto& [name, pro] : {std::pair{"Pro.cpt", true}, std::pair{"Perso.cpt", false}}) {
        short position = 0;
        CPFileSpec file(root / name);
        group->GetCompteIndex(file, &position);
        group->CheckModule(position, 12, pro);
    }

    const struct {
        ReportWhichComptes which;
        std::vector<std::string> labels;
    } cases[] = {{0, {"Pro", "Perso"}}, {1, {"Pro"}}, {2, {"Pro", "Perso"}}, {3, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.which));
        settings.whichComptes = c.which;
        ORVCategoriesReport report(*group, settings, format);
        EXPECT_EQ(Labels(DrawAll(report, kPage)), c.labels);
    }
}

// Third parties -----------------------------------------------------------------------------------

class TiersReport : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // Client A has the lower number and comes first here, but its accounting number 411A sorts
        // after 411. An order taken from the ids or names would therefore fail the test.
        const struct {
            short id;
            const char* name;
            TypeOfTiers type;
            const char* number;
        } parties[] = {{1, "Client A", 1, "411A"}, {2, "Client B", 1, "411"}, {3, "Fournisseur F", 2, ""},
                       {4, "Salarie S", 3, ""},    {5, "Autre O", 4, ""},     {6, "Associe P", 5, ""}};
        compte = &AddMember("Pro.cpt");
        for (const auto& p : parties) {
            // The party goes into both lists under the same name, so that a line of the account
            // finds its third party in the group.
            Add(group->GetTiers(), p.id, p.name, Tiers(p.type, p.number));
            Add(compte->GetTiers(), p.id, p.name, Tiers(p.type, p.number));
        }
        // A supplier the group does not know.
        Add(compte->GetTiers(), 7, "Inconnu", Tiers(2));
        settings.debut = CPGetDate(1, 1, 2024);
        settings.fin = CPGetDate(31, 12, 2024);
        settings.whichComptes = 0;
    }
    // The kind headers, page after page: the first text in bold 9 after
    // the page footer.
    static std::vector<std::string> Headers(const std::vector<Page>& pages)
    {
        std::vector<std::string> headers;
        for (const Page& page : pages)
            headers.push_back(page.texts.size() > 4 ? page.texts[4] : "");
        return headers;
    }

    ReportCompte* compte = nullptr;
    ORVTiersReportInfos settings;
};

TEST_F(TiersReport, KindsInOrderThenTheLinesWithoutAThirdPartyOfTheGroup)
{
    CPDate day = CPGetDate(1, 3, 2024);
    // The parties are used almost in reverse order of their kinds, each a day later than the one
    // before, so the order expected below cannot come from the dates. Party 99 is in no list.
    for (short tiers : {6, 5, 4, 3, 1, 2, 7, 99})
        compte->Add(ReportCompte::Op(day += 86400, -10, ("Op " + std::to_string(tiers)).c_str(), 0, tiers));
    compte->Add(ReportCompte::Op(day += 86400, 5, "Sans rien"));

    ORVTiersReport report(*group, settings, format);
    const std::vector<Page> pages = DrawAll(report, kPage);
    ASSERT_EQ(pages.size(), 7u) << "every kind on a page of its own";
    EXPECT_EQ(Headers(pages), (std::vector<std::string>{"Clients", "Fournisseurs", "Autres tiers", "Autres tiers",
                                                        "Associés", "Autres tiers", "Fournisseurs"}));
    // Customers by accounting number.
    const std::vector<std::string>& clients = pages[0].texts;
    const auto b = std::find(clients.begin(), clients.end(), "411 - Client B");
    const auto a = std::find(clients.begin(), clients.end(), "411A - Client A");
    // Both must be found before their positions are compared, or a missing text would stand for
    // the end of the list.
    ASSERT_NE(b, clients.end());
    ASSERT_NE(a, clients.end());
    EXPECT_LT(b, a);
    EXPECT_TRUE(pages[0].Has("Total Client B"));
    // A kind's footer: its label alone, in bold 8.
    EXPECT_EQ(std::count(clients.begin(), clients.end(), "Clients"), 2);
    EXPECT_FALSE(pages[0].Has("Total Clients"));
    // Employees and other third parties: two kinds, both "Autres tiers".
    EXPECT_TRUE(pages[2].Has("Salarie S"));
    EXPECT_TRUE(pages[3].Has("Autre O"));
    // No third party of the group: kind 0 first, then the unknown supplier,
    // both under "Autres tiers" with a footer "Total".
    const std::vector<ORVTiersReportItem>& lines = report.GetLines();
    // Eight lines come from the loop and one from "Sans rien". The first six belong to third
    // parties of the group, the last three do not.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[6].tiersID, 0);
    EXPECT_EQ(lines[6].tiersType, 0);
    EXPECT_EQ(lines[7].tiersType, 0) << "a third party the account's list lacks";
    EXPECT_EQ(lines[8].tiersID, 0);
    EXPECT_EQ(lines[8].tiersType, 2);
    EXPECT_TRUE(pages[5].Has("Total"));
    EXPECT_EQ(std::count(pages[6].texts.begin(), pages[6].texts.end(), "Autres tiers"), 1)
        << "the third party header of the unknown supplier";
    EXPECT_TRUE(pages[6].Has("Totaux par tiers du 01/01/24 au 31/12/24 (en date d'opération)"));
    EXPECT_TRUE(pages[6].Has("Total général"));
}

TEST_F(TiersReport, EveryOperationAndSplitLineIsListedWhateverItsCategory)
{
    Add(compte->GetCategories(), 1, "Livret", Cat(kCategorieEpargne));
    // The split line takes 30 of the 100 to party 1, which leaves -70 for party 3. The savings
    // category, which would keep the operation out of the category report, changes nothing here.
    compte->Add(ReportCompte::Op(CPGetDate(2, 2, 2024), -100, "Virement", 1, 3),
                {ReportCompte::Split(-30, "part", 1, 1)});
    compte->Add(ReportCompte::Op(CPGetDate(3, 2, 2024), 0, "Nul"));
    ORVTiersReport report(*group, settings, format);
    // One page for the customer and one for the employee.
    EXPECT_EQ(Paginate(report, kPage), 2);
    const std::vector<ORVTiersReportItem>& lines = report.GetLines();
    ASSERT_EQ(lines.size(), 2u) << "the zero operation is left out";
    EXPECT_EQ(lines[0].tiersID, 1);
    EXPECT_DOUBLE_EQ(lines[0].montantTTC, -30);
    EXPECT_EQ(lines[1].tiersID, 3);
    EXPECT_DOUBLE_EQ(lines[1].montantTTC, -70);

    // Paginated and drawn twice, the same totals.
    const std::vector<Page> first = DrawAll(report, kPage);
    // The same report is paginated and drawn again, so lines or totals kept from the first run
    // would show up as a difference in the logs.
    const std::vector<Page> second = DrawAll(report, kPage);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t n = 0; n < first.size(); ++n)
        EXPECT_EQ(first[n].log, second[n].log);
}

}  // namespace
