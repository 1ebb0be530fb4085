// The fees report: which payments it lists, the order and headers of its
// supplier blocks, the amounts it prints and where a block starts a page.

#include "app/business/bookkeeping/ORVHonorairesReport.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/business/bookkeeping/ReportsTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Group ids start at 1, and AddParty and Paid add 100 to reach the same party in the account, so
// kMartin is 1 in the group and 101 in the account. An id added here must keep that shift free of
// clashes.
enum : short { kMartin = 1, kDupont, kDupontMinuscule, kClient, kSansHonoraires };

// Each test gets an account with five parties and a period covering the whole of 2024. The tests
// add payments with Paid, draw the report, then read the result both from the logged drawing
// calls, through Labels and Money, and from the report's own lines.
class HonorairesReport : public ReportsTest {
protected:
    // The account must exist before the first AddParty, which writes to its parties as well as to
    // the group's.
    void SetUp() override
    {
        ReportsTest::SetUp();
        compte = &AddMember("Pro.cpt");
        AddParty(kMartin, "Martin", Supplier());
        AddParty(kDupont, "Dupont", Supplier());
        AddParty(kDupontMinuscule, "dupont", Supplier());
        // This party keeps the fees flag and differs from a listed supplier by its type alone. The
        // next one keeps the supplier type and loses only the flag, so each exclusion is tested by
        // itself.
        UserTiers client = Supplier();
        client.type = kTiersClient;
        AddParty(kClient, "Client", client);
        UserTiers plain = Supplier();
        plain.honoraires = 0;
        AddParty(kSansHonoraires, "Plombier", plain);
        settings.debut = CPGetDate(1, 1, 2024);
        settings.fin = CPGetDate(31, 12, 2024);
        settings.whichComptes = 0;
    }
    static UserTiers Supplier()
    {
        UserTiers record = Tiers(kTiersFournisseur);
        record.honoraires = 1;
        return record;
    }
    // The party in the group and, under the same name, in the account.
    void AddParty(short id, const char* name, const UserTiers& record)
    {
        Add(group->GetTiers(), id, name, record);
        // The account's record is built from the type alone, so names, numbers and the honoraires
        // flag set by a test reach the group's record only.
        Add(compte->GetTiers(), short(id + 100), name, Tiers(record.type));
    }
    // The date given to Op is the same for all payments and lies inside the period. Only
    // datePointe varies, so a payment left out for its date is left out by its reconciliation.
    static Operation Paid(CPDate reconciled, double montant, const char* label, short party)
    {
        Operation op = ReportCompte::Op(CPGetDate(1, 1, 2024), montant, label, 0, short(party + 100));
        op.status = kOpPointee;
        op.datePointe = reconciled;
        return op;
    }
    // Labels are recognised by their left position, 70, and come back in drawing order over the
    // pages, which lets a test check selection and sorting at once.
    static std::vector<std::string> Labels(const std::vector<Page>& pages)
    {
        std::vector<std::string> labels;
        for (const Page& page : pages)
            for (const std::string& entry : page.log)
                if (entry.rfind("DrawLeftString(70,", 0) == 0) {
                    const std::size_t open = entry.find('"');
                    // Drops everything up to the opening quote and the last two characters, the
                    // closing quote and parenthesis: an entry ending in "Fin") gives Fin.
                    labels.push_back(
                        CPPStringToUtf8(CPString(entry.substr(open + 1, entry.size() - open - 3).c_str())));
                }
        return labels;
    }
    // Formats with the group's own decimals and thousands settings, so the expected text follows
    // them instead of being fixed here.
    std::string Money(double value) const
    {
        unsigned char text[256];
        MacNumToStr(value, text, group->GetDecimals(), group->GetThousands());
        return CPPStringToUtf8(CPString(text));
    }

    // Not owned: it points to the account that AddMember returned by reference, and is null until
    // SetUp has run.
    ReportCompte* compte = nullptr;
    ORVHonorairesReportInfos settings;
};

TEST_F(HonorairesReport, ReconciledPaymentsToFeesSuppliersInThePeriodAreListed)
{
    // Reconciled on the very last day, this one is listed, while the next, a day later, is not:
    // the end of the period is included.
    compte->Add(Paid(CPGetDate(31, 12, 2024), -100, "Fin", kMartin));
    compte->Add(Paid(CPGetDate(1, 1, 2025), -50, "Lendemain", kMartin));
    Operation engaged = Paid(CPGetDate(10, 6, 2024), -20, "Non pointee", kMartin);
    // Its reconciliation date stays inside the period, so the status alone keeps it out.
    engaged.status = kOpEngagee;
    compte->Add(engaged);
    compte->Add(Paid(CPGetDate(11, 6, 2024), 30, "Recette", kMartin));
    compte->Add(Paid(CPGetDate(12, 6, 2024), -40, "Client", kClient));
    compte->Add(Paid(CPGetDate(13, 6, 2024), -45, "Sans honoraires", kSansHonoraires));
    // Split to two fees suppliers; 20 are covered by no split line.
    compte->Add(
        Paid(CPGetDate(14, 6, 2024), -100, "Partage", kMartin),
        {ReportCompte::Split(-30, "avocat", 0, kDupont + 100), ReportCompte::Split(-50, "expert", 0, kMartin + 100),
         ReportCompte::Split(5, "avoir", 0, kMartin + 100)});

    ORVHonorairesReport report(*group, settings, format);
    const std::vector<Page> pages = DrawAll(report, kPage);
    // "Dupont" then "Martin", each by reconciliation date.
    EXPECT_EQ(Labels(pages), (std::vector<std::string>{"Partage/avocat", "Partage/expert", "Fin"}));
    const std::vector<ORVHonorairesReportItem>& lines = report.GetLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].date, CPGetDate(14, 6, 2024)) << "a split line takes its operation's reconciliation date";
    EXPECT_EQ(lines[0].tiersID, kDupont);
    EXPECT_EQ(lines[0].compteTiersID, kDupont + 100);
    EXPECT_NE(lines[0].sousOperationID, 0u);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].Has("Honoraires versés du 01/01/24 au 31/12/24"));
    EXPECT_TRUE(pages[0].Has(Money(-30)));
    // The total is -50 from the split line plus -100 from "Fin". Counting the split line of 5
    // would give -145.
    EXPECT_TRUE(pages[0].Has(Money(-150))) << "Martin's total, negative";
    EXPECT_EQ(pages[0].Count("FrameRect"), 6u) << "each block: its header, its total and its frame";
    // The first block's header runs from the body's top (25) for 33; the
    // frame of its lines starts a point above their top.
    EXPECT_NE(std::find(pages[0].log.begin(), pages[0].log.end(), "FrameRect(25,0,58,600)"), pages[0].log.end());
    EXPECT_NE(std::find_if(pages[0].log.begin(), pages[0].log.end(),
                           [](const std::string& e) { return e.rfind("FrameRect(57,0,", 0) == 0; }),
              pages[0].log.end());
}

TEST_F(HonorairesReport, SuppliersInPlainOrderHeadedByTheirNamesAndNumbers)
{
    // Added first and dated a day earlier, yet expected second, so neither insertion order nor
    // date can produce the expected result.
    compte->Add(Paid(CPGetDate(2, 2, 2024), -10, "Minuscule", kDupontMinuscule));
    compte->Add(Paid(CPGetDate(3, 2, 2024), -20, "Majuscule", kDupont));
    UserTiers dupont = Supplier();
    SetPascal(dupont.nom, "Durand");
    SetPascal(dupont.siren, "123456789");
    // Replaces the record that SetUp stored under this id. It has no etablissement, hence the
    // SIREN heading expected below, where the other supplier, which has one, gets a SIRET.
    group->GetTiers().SetResource(kDupont, &dupont, sizeof dupont);
    UserTiers minuscule = Supplier();
    SetPascal(minuscule.facturation.societe, "Cabinet Petit");
    SetPascal(minuscule.prenom, "Jean");
    SetPascal(minuscule.nom, "Petit");
    SetPascal(minuscule.siren, "987654321");
    SetPascal(minuscule.etablissement, "00012");
    SetPascal(minuscule.noCompte, "4011");
    group->GetTiers().SetResource(kDupontMinuscule, &minuscule, sizeof minuscule);

    ORVHonorairesReport report(*group, settings, format);
    const std::vector<Page> pages = DrawAll(report, kPage);
    EXPECT_EQ(Labels(pages), (std::vector<std::string>{"Majuscule", "Minuscule"})) << "'D' sorts before 'd'";
    const std::vector<ORVHonorairesReportItem>& lines = report.GetLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(ORVHonorairesReportItem::sCompareItems(&lines[0], &lines[1], 0, &*group), 0);
    EXPECT_GT(ORVHonorairesReportItem::sCompareItems(&lines[1], &lines[0], 0, &*group), 0);
    EXPECT_EQ(ORVHonorairesReportItem::sCompareItems(&lines[1], &lines[1], 0, &*group), 0);
    // A copy dated before lines[0], which is of 3 February, must still sort after it.
    ORVHonorairesReportItem earlier = lines[1];
    earlier.date = CPGetDate(1, 1, 2024);
    EXPECT_GT(ORVHonorairesReportItem::sCompareItems(&earlier, &lines[0], 0, &*group), 0) << "the name first";
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    EXPECT_TRUE(page.Has("Durand")) << "the last name alone, without a leading space";
    EXPECT_TRUE(page.Has("N° de SIREN : 123456789 "));
    EXPECT_TRUE(page.Has("Cabinet Petit")) << "the company before the names";
    EXPECT_TRUE(page.Has(" (4011)"));
    EXPECT_TRUE(page.Has("N° de SIRET : 987654321 00012"));
}

TEST_F(HonorairesReport, ABlockThatDoesNotFitStartsThePageAndPagesDrawAlikeAlone)
{
    for (int n = 1; n <= 30; ++n)
        compte->Add(Paid(CPGetDate(1, 3, 2024), -1, ("A" + std::to_string(n)).c_str(), kDupont));
    // 15 payments of -2 make -30, the same total as the 30 payments of -1 in the other block.
    for (int n = 1; n <= 15; ++n)
        compte->Add(Paid(CPGetDate(1, 3, 2024), -2, ("B" + std::to_string(n)).c_str(), kMartin));

    ORVHonorairesReport report(*group, settings, format);
    const std::vector<Page> pages = DrawAll(report, kPage);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Labels({pages[0]}).size(), 30u);
    EXPECT_EQ(Labels({pages[1]}).size(), 15u);
    EXPECT_TRUE(pages[0].Has(Money(-30))) << "the first page ends with its block's total";
    // -60 would show up if one block's total ran on into the next.
    EXPECT_FALSE(pages[0].Has(Money(-30 - 30)));
    EXPECT_TRUE(pages[1].Has(Money(-30)));
    // Page 2 is requested alone, so it is at index 0 of the result. Its log must match the one
    // from the full run, which means a page cannot rely on the previous page having just been
    // drawn.
    EXPECT_EQ(Draw(report, kPage, {2})[0].log, pages[1].log);
    // A preview then a print: the same pages.
    EXPECT_EQ(DrawAll(report, kPage)[1].log, pages[1].log);

    ORVHonorairesReport empty(*group, format);
    EXPECT_EQ(Paginate(empty, kPage), 0) << "default settings read last year";
}

}  // namespace
