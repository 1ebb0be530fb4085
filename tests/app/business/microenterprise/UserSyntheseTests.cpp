// The micro-entrepreneur's figures: what each operation and split line adds
// where, the periods paid and to declare with their deadlines, the
// contributions by the scales and the reduced rates, the declaration, the
// ceilings, and the model's cache, messages, browser link and commands.

#include "app/business/microenterprise/ORVAutoEntDeclarationSite.h"
#include "app/business/microenterprise/ORVUserSynthese.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPPreferences.h"
#include "framework/persistence/CPResourceSet.h"
#include "system/Calendar.h"
#include "system/RunLoopTimer.h"
#include "system/WebBrowser.h"
#include "tests/app/business/bookkeeping/ReportsTestSupport.h"
#include "tests/system/RecordingSystemDoubles.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Named: the folder's tests share one unit.
namespace synthese_tests {

enum : short {
    kVentes = 1,
    kBIC,
    kBNC,
    kHonoraires,
    kAchats,
    kSociales,
    kChambre,
    kFormation,
    kPrelevement,
    kFrais,
    kAutreRecette,
    kEpargne,
};

// An account that counts its walks and lets a test act inside one.
class CountingCompte : public ReportCompte {
public:
    using ReportCompte::ReportCompte;
    bool GetFirstOperation(Operation* out, unsigned int* id) override
    {
        ++walks;
        if (duringWalk)
            duringWalk();
        return ReportCompte::GetFirstOperation(out, id);
    }
    int walks = 0;
    std::function<void()> duringWalk;
};

class UserSynthese : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        compte = &AddPro("Pro.cpt");
        activite.dateCreation = CPGetDate(1, 2, 2010);
        activite.activiteCommerciale = 1;
        activite.periodiciteDeclaration = 1;
        group->SetPrefs(activite);
    }
    void TearDown() override
    {
        SetClockForTesting(std::nullopt);
        ReportsTest::TearDown();
    }

    // A professional member account with the fixed categories.
    CountingCompte& AddPro(const std::string& name)
    {
        const std::filesystem::path path = root / name;
        Write(path, "account");
        CPFileSpec file(path);
        group->AddCompte(file, 0);
        auto made = std::make_unique<CountingCompte>(name, file);
        CountingCompte& pro = *made;
        container->prepared[file.GetUtf8Path()] = std::move(made);
        short position = 0;
        group->GetCompteIndex(file, &position);
        group->CheckModule(position, 12, true);
        const struct {
            short id;
            TypeOfCategorie type;
            const char* number;
        } categories[] = {
            {kVentes, kCategorieRecette, "700VEN"},      {kBIC, kCategorieRecette, "706bic"},
            {kBNC, kCategorieRecette, "706BNC"},         {kHonoraires, kCategorieRecette, "706HON"},
            {kAchats, kCategorieDepense, "600ACH"},      {kSociales, kCategorieDepense, "646SOC"},
            {kChambre, kCategorieDepense, "635TCH"},     {kFormation, kCategorieDepense, "631FOR"},
            {kPrelevement, kCategorieDepense, "630PRE"}, {kFrais, kCategorieDepense, "625"},
            {kAutreRecette, kCategorieRecette, "706"},   {kEpargne, kCategorieEpargne, "700VEN"},
        };
        for (const auto& c : categories)
            Add(pro.GetCategories(), c.id, "Categorie", Cat(c.type, c.number));
        return pro;
    }

    static Operation Op(CPDate date, double montant, short categorie, OpStatus status = kOpEngagee,
                        unsigned short mois = 0)
    {
        Operation op = ReportCompte::Op(date, montant, "Operation", categorie);
        op.status = status;
        op.mois = mois ? mois : CPGetMonth(date);
        return op;
    }
    static Operation Reconciled(CPDate date, CPDate cashed, double montant, short categorie)
    {
        Operation op = Op(date, montant, categorie, kOpPointee);
        op.datePointe = cashed;
        return op;
    }
    static SousOperation Line(double montant, short categorie, unsigned short mois)
    {
        SousOperation line = ReportCompte::Split(montant, "Ligne", categorie);
        line.mois = mois;
        return line;
    }

    void SetActivite(const std::function<void(ORVUserAutoEntActivitePrefs&)>& change)
    {
        change(activite);
        group->SetPrefs(activite);
    }
    ORVAutoEntSyntheseInfos Calculate(CPDate today, bool calculerTout = false)
    {
        ORVAutoEntSyntheseInfos infos;
        ORVUserSynthese::sCalculate(*group, nullptr, today, calculerTout, &infos, &nonPointees);
        return infos;
    }
    static void SetToday(CPDate today) { SetClockForTesting(CPDateToUnixSeconds(today)); }

    CountingCompte* compte = nullptr;
    ORVUserAutoEntActivitePrefs activite;
    bool nonPointees = false;
};

TEST_F(UserSynthese, EachCategoryAddsToItsFieldOnACashBasis)
{
    compte->Add(Reconciled(CPGetDate(31, 12, 2023), CPGetDate(2, 1, 2024), 100, kVentes));
    compte->Add(Op(CPGetDate(31, 12, 2023), 40, kVentes, kOpPointee));
    compte->Add(Op(CPGetDate(5, 2, 2024), 10, kBIC, kOpPointee));
    compte->Add(Op(CPGetDate(5, 2, 2024), 20, kBNC, kOpPointee));
    compte->Add(Op(CPGetDate(5, 2, 2024), 30, kHonoraires, kOpPointee));
    compte->Add(Op(CPGetDate(6, 2, 2024), -15, kAchats, kOpPointee));
    compte->Add(Op(CPGetDate(6, 2, 2024), -7, kFrais, kOpPointee));
    compte->Add(Op(CPGetDate(6, 2, 2024), 2, kFrais, kOpPointee));  // a refund lowers the expenses
    compte->Add(Op(CPGetDate(7, 2, 2024), 500, kAutreRecette, kOpPointee));
    compte->Add(Op(CPGetDate(7, 2, 2024), 600, kEpargne, kOpPointee));
    compte->Add(Op(CPGetDate(8, 2, 2024), 900, kVentes, kOpPrevue));
    compte->Add(Op(CPGetDate(8, 2, 2024), 0.00005, kVentes, kOpPointee));
    compte->Add(Op(CPGetDate(8, 2, 2022), 800, kVentes, kOpPointee));

    const ORVAutoEntSyntheseInfos infos = Calculate(CPGetDate(15, 6, 2024));
    EXPECT_EQ(infos.annee, 2024);
    EXPECT_DOUBLE_EQ(infos.moisN[0].ventes, 100) << "cashed in January";
    EXPECT_TRUE(infos.moisN[0].avecRecettes);
    EXPECT_DOUBLE_EQ(infos.moisN_1[11].ventes, 40) << "no reconciliation date: its own date";
    const ORVAutoEntSynthesePeriodItem& february = infos.moisN[1];
    EXPECT_DOUBLE_EQ(february.ventes, 0);
    EXPECT_DOUBLE_EQ(february.prestationsBIC, 10);
    EXPECT_DOUBLE_EQ(february.prestationsBNC, 20);
    EXPECT_DOUBLE_EQ(february.honoraires, 30);
    EXPECT_DOUBLE_EQ(february.achats, 15);
    EXPECT_DOUBLE_EQ(february.autresDepenses, 5);
    EXPECT_TRUE(february.avecRecettes);
    EXPECT_FALSE(infos.moisN[2].avecRecettes);
    EXPECT_DOUBLE_EQ(infos.totalN.ventes + infos.totalN_1.ventes, 140) << "planned, tiny and old ones left out";
    EXPECT_FALSE(nonPointees);
}

TEST_F(UserSynthese, ACommittedOperationOfTheTwoYearsIsUnreconciledWhateverItsCategory)
{
    const struct {
        Operation op;
        bool nonPointees;
    } cases[] = {
        {Op(CPGetDate(3, 3, 2024), 10, 0), true},
        {Op(CPGetDate(3, 3, 2023), 10, 99), true},
        {Op(CPGetDate(3, 3, 2024), 10, kEpargne), true},
        {Op(CPGetDate(3, 1, 2025), -10, kSociales, kOpEngagee, 12), true},
        {Op(CPGetDate(3, 3, 2024), 10, kVentes, kOpPrevue), false},
        {Op(CPGetDate(3, 3, 2021), 10, kVentes), false},
        {Op(CPGetDate(3, 3, 2024), 10, kVentes, kOpPointee), false},
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        if (n > 0)
            compte->Remove(n - 1);
        compte->Add(cases[n].op);
        Calculate(CPGetDate(15, 6, 2024));
        EXPECT_EQ(nonPointees, cases[n].nonPointees) << n;
    }
}

TEST_F(UserSynthese, SplitLinesCountWithTheirOwnCategoryAndBudgetMonth)
{
    compte->Add(Op(CPGetDate(10, 3, 2024), 100, kVentes, kOpPointee),
                {Line(30, kBIC, 3), Line(-12, kSociales, 2), Line(-4, 0, 3)});
    compte->Add(Op(CPGetDate(10, 3, 2024), 50, kVentes, kOpPrevue), {Line(50, kBIC, 3)});
    // A budget month that is no month counts nowhere by its budget month.
    Operation odd = Op(CPGetDate(11, 3, 2024), -60, kSociales, kOpPointee);
    odd.mois = 13;
    compte->Add(odd, {Line(-6, kSociales, 0)});

    const ORVAutoEntSyntheseInfos infos = Calculate(CPGetDate(15, 6, 2024));
    EXPECT_DOUBLE_EQ(infos.moisN[2].ventes, 86) << "100 less the 14 of the lines";
    EXPECT_DOUBLE_EQ(infos.moisN[2].prestationsBIC, 30);
    EXPECT_FALSE(infos.moisN[2].cotisationsPayees);
    EXPECT_TRUE(infos.moisN[1].cotisationsPayees) << "the line's own budget month";
    EXPECT_EQ(infos.dernierMoisPaye, 2);
    EXPECT_EQ(infos.derniereAnneePayee, 2024);
    EXPECT_DOUBLE_EQ(infos.moisN[1].cotisationsSociales, 12);
    EXPECT_DOUBLE_EQ(infos.moisN[0].cotisationsSociales + infos.totalN_1.cotisationsSociales, 0);
}

TEST_F(UserSynthese, AContributionBookedInJanuaryForDecemberPaysTheWholePreviousYear)
{
    for (unsigned short year : {2024, 2025}) {
        SCOPED_TRACE(year);
        if (year == 2025)
            compte->Remove(0);
        compte->Add(Op(CPGetDate(15, 1, year), -250, kSociales, kOpPointee, 12));

        const ORVAutoEntSyntheseInfos infos = Calculate(CPGetDate(20, 1, year));
        EXPECT_DOUBLE_EQ(infos.moisN_1[11].cotisationsSociales, 250);
        EXPECT_DOUBLE_EQ(infos.moisN[0].cotisationsSociales, 0);
        EXPECT_EQ(infos.dernierMoisPaye, 12);
        EXPECT_EQ(infos.derniereAnneePayee, year - 1);
        for (const ORVAutoEntSynthesePeriodItem& month : infos.moisN_1)
            EXPECT_TRUE(month.cotisationsPayees);
        EXPECT_FALSE(infos.moisN[0].cotisationsPayees);
        EXPECT_EQ(infos.moisDeclaration, 1);
        EXPECT_EQ(infos.anneeDeclaration, year);
        EXPECT_TRUE(CPAreSameDates(infos.dateDeclaration, CPGetDate(year == 2024 ? 29 : 28, 2, year), false));
    }
}

TEST_F(UserSynthese, QuarterlyAPaymentPaysTheWholeQuarterAndTheMonthsBefore)
{
    SetActivite([](ORVUserAutoEntActivitePrefs& a) { a.periodiciteDeclaration = 2; });
    compte->Add(Op(CPGetDate(20, 5, 2024), -80, kSociales, kOpPointee, 5));

    const ORVAutoEntSyntheseInfos infos = Calculate(CPGetDate(15, 8, 2024));
    EXPECT_EQ(infos.dernierMoisPaye, 6);
    EXPECT_EQ(infos.derniereAnneePayee, 2024);
    for (int month = 0; month < 12; ++month)
        EXPECT_EQ(infos.moisN[month].cotisationsPayees, month < 6) << month + 1;
    EXPECT_EQ(infos.moisDeclaration, 9);
    EXPECT_TRUE(CPAreSameDates(infos.dateDeclaration, CPGetDate(31, 10, 2024), false));
    EXPECT_TRUE(infos.trimestresN[2].aDeclarer);
    EXPECT_TRUE(infos.moisN[6].aDeclarer && infos.moisN[7].aDeclarer && infos.moisN[8].aDeclarer);
    EXPECT_FALSE(infos.moisN[5].aDeclarer);
}

TEST_F(UserSynthese, MonthlyTheLateMonthWithTurnoverIsDeclaredFirstAndEachDeadlineEndsTheNextMonth)
{
    compte->Add(Op(CPGetDate(10, 1, 2024), -20, kSociales, kOpPointee, 1));
    compte->Add(Op(CPGetDate(12, 2, 2024), 700, kVentes, kOpPointee));
    ORVAutoEntSyntheseInfos infos = Calculate(CPGetDate(15, 3, 2024));
    EXPECT_EQ(infos.moisDeclaration, 2);
    EXPECT_TRUE(CPAreSameDates(infos.dateDeclaration, CPGetDate(31, 3, 2024), false));
    EXPECT_TRUE(infos.moisN[1].aDeclarer);
    EXPECT_FALSE(infos.moisN[2].aDeclarer);
    EXPECT_DOUBLE_EQ(infos.declVentes, 700);
    EXPECT_DOUBLE_EQ(infos.declCotisationsSociales, 93);

    compte->Remove(1);
    const struct {
        CPDate today;
        unsigned short month;
        CPDate deadline;
    } cases[] = {
        {CPGetDate(15, 3, 2024), 3, CPGetDate(30, 4, 2024)},
        {CPGetDate(15, 10, 2024), 10, CPGetDate(30, 11, 2024)},
        {CPGetDate(15, 12, 2024), 12, CPGetDate(31, 1, 2025)},
    };
    for (const auto& c : cases) {
        infos = Calculate(c.today);
        EXPECT_EQ(infos.moisDeclaration, c.month);
        EXPECT_EQ(infos.anneeDeclaration, 2024);
        EXPECT_TRUE(CPAreSameDates(infos.dateDeclaration, c.deadline, false)) << c.month;
        EXPECT_TRUE(infos.moisN[c.month - 1].aDeclarer);
        EXPECT_DOUBLE_EQ(infos.declVentes, 0);
    }
}

TEST_F(UserSynthese, AFirstMonthlyDeclarationCoversTheCreationMonthAndTheNext)
{
    SetActivite([](ORVUserAutoEntActivitePrefs& a) { a.dateCreation = CPGetDate(5, 3, 2024); });
    compte->Add(Op(CPGetDate(10, 3, 2024), 1000, kVentes, kOpPointee));
    compte->Add(Op(CPGetDate(2, 4, 2024), 500.4, kBIC));
    compte->Add(Op(CPGetDate(2, 5, 2024), 300, kVentes));

    const ORVAutoEntSyntheseInfos infos = Calculate(CPGetDate(20, 3, 2024));
    EXPECT_EQ(infos.moisDeclaration, 4);
    EXPECT_EQ(infos.anneeDeclaration, 2024);
    EXPECT_TRUE(CPAreSameDates(infos.dateDeclaration, CPGetDate(31, 5, 2024), false));
    EXPECT_TRUE(infos.moisN[2].aDeclarer);
    EXPECT_TRUE(infos.moisN[3].aDeclarer);
    EXPECT_FALSE(infos.moisN[4].aDeclarer);
    EXPECT_DOUBLE_EQ(infos.declVentes, 1000);
    EXPECT_DOUBLE_EQ(infos.declPrestationsBIC, 500.4);
    EXPECT_DOUBLE_EQ(infos.declPrestations, 500.4);
    // 13.3 % of 1000 and 22.9 % of 500.
    EXPECT_DOUBLE_EQ(infos.declCotisationsSociales, 133 + 115);
    EXPECT_DOUBLE_EQ(infos.declCotisationsSociales,
                     infos.moisN[2].cotisationsSociales + infos.moisN[3].cotisationsSociales);
    EXPECT_TRUE(nonPointees);
}

TEST_F(UserSynthese, TheCeilingsFollowTheMainActivityAndTheCreationMonth)
{
    const struct {
        int commerciale, bic, bnc, liberale;
        CPDate creation;
        double prestationsN, totalN, prestationsN_1, totalN_1;
    } cases[] = {
        {1, 0, 0, 0, CPGetDate(1, 2, 2010), 0, 0, 0, 0},
        {0, 0, 0, 1, CPGetDate(1, 2, 2010), 0, 0, 0, 0},
        {0, 1, 0, 0, CPGetDate(1, 2, 2010), 32600, 32600, 32600, 32600},
        {1, 2, 0, 0, CPGetDate(1, 2, 2010), 32600, 81500, 32600, 81500},
        {1, 0, 2, 0, CPGetDate(1, 2, 2010), 32600, 81500, 32600, 81500},
        {0, 1, 0, 0, CPGetDate(15, 4, 2024), 32600 * 9 / 12.0, 32600 * 9 / 12.0, 0, 0},
        {1, 2, 0, 0, CPGetDate(15, 10, 2023), 32600, 81500, 32600 * 3 / 12.0, 81500 * 3 / 12.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        SetActivite([&c](ORVUserAutoEntActivitePrefs& a) {
            a.activiteCommerciale = c.commerciale;
            a.prestationServicesBIC = c.bic;
            a.prestationServicesBNC = c.bnc;
            a.activiteLiberale = c.liberale;
            a.dateCreation = c.creation;
        });
        const ORVAutoEntSyntheseInfos infos = Calculate(CPGetDate(15, 6, 2024));
        EXPECT_DOUBLE_EQ(infos.caMaxiPrestationsN, c.prestationsN);
        EXPECT_DOUBLE_EQ(infos.caMaxiTotalN, c.totalN);
        EXPECT_DOUBLE_EQ(infos.caMaxiPrestationsN_1, c.prestationsN_1);
        EXPECT_DOUBLE_EQ(infos.caMaxiTotalN_1, c.totalN_1);
        EXPECT_EQ(infos.caMaxiVentesN + infos.caMaxiVentesN_1, 0);
    }
}

TEST_F(UserSynthese, TheReducedRatesGoByStepsFromTheCreationQuarter)
{
    SetActivite([](ORVUserAutoEntActivitePrefs& a) {
        a.dateCreation = CPGetDate(12, 5, 2015);
        a.accre = 1;
    });
    // 1000 of sales each month of 2015 to 2018, at 3.4, 6.7, 10 then 13.3 %.
    for (unsigned short year = 2015; year <= 2018; ++year)
        for (unsigned short month = 1; month <= 12; ++month)
            compte->Add(Op(CPGetDate(10, month, year), 1000, kVentes, kOpPointee));
    const struct {
        CPDate today;
        unsigned short year, month;
        double sociales;
    } cases[] = {
        {CPGetDate(15, 12, 2016), 2015, 6, 34},  {CPGetDate(15, 12, 2016), 2016, 3, 34},
        {CPGetDate(15, 12, 2016), 2016, 4, 67},  {CPGetDate(15, 12, 2017), 2017, 3, 67},
        {CPGetDate(15, 12, 2017), 2017, 4, 100}, {CPGetDate(15, 12, 2018), 2018, 3, 100},
        {CPGetDate(15, 12, 2018), 2018, 4, 133},
    };
    for (const auto& c : cases) {
        const ORVAutoEntSyntheseInfos infos = Calculate(c.today);
        const ORVAutoEntSynthesePeriodItem& month =
            c.year == infos.annee ? infos.moisN[c.month - 1] : infos.moisN_1[c.month - 1];
        EXPECT_DOUBLE_EQ(month.cotisationsSociales, c.sociales) << c.month << "/" << c.year;
    }
    SetActivite([](ORVUserAutoEntActivitePrefs& a) { a.accre = 0; });
    EXPECT_DOUBLE_EQ(Calculate(CPGetDate(15, 12, 2016)).moisN[0].cotisationsSociales, 133);
}

TEST_F(UserSynthese, ContributionsRoundAsEachYearAndQuarterDoes)
{
    SetActivite([](ORVUserAutoEntActivitePrefs& a) {
        a.formationProfessionnelle = 1;  // 0.1 %
        a.activiteCommerciale = 1;
    });
    // 149.5 of sales: 1.495 of flat-rate tax, 1.5 once the sales are whole.
    compte->Add(Op(CPGetDate(10, 1, 2023), 149.5, kVentes, kOpPointee));
    compte->Add(Op(CPGetDate(10, 1, 2024), 149.5, kVentes, kOpPointee));
    compte->Add(Op(CPGetDate(10, 2, 2024), 2000.4, kVentes, kOpPointee));
    compte->Add(Op(CPGetDate(10, 3, 2024), 2000.4, kVentes, kOpPointee));

    const ORVAutoEntSyntheseInfos infos = Calculate(CPGetDate(15, 6, 2024));
    EXPECT_DOUBLE_EQ(infos.moisN_1[0].prelevementLiberatoire, 1);
    EXPECT_DOUBLE_EQ(infos.moisN[0].prelevementLiberatoire, 2);
    EXPECT_DOUBLE_EQ(infos.moisN[0].cotisationsSociales, 20) << "13.3 % of 150";
    EXPECT_DOUBLE_EQ(infos.moisN[1].taxeChambre, 0) << "0.015 % of 2000.4";
    EXPECT_DOUBLE_EQ(infos.moisN[1].formationProfessionnelle, 2);
    // The quarter: 4150.3 of sales, whole before its contributions.
    const ORVAutoEntSynthesePeriodItem& quarter = infos.trimestresN[0];
    EXPECT_DOUBLE_EQ(quarter.ventes, 4150);
    EXPECT_DOUBLE_EQ(quarter.cotisationsSociales, 552);
    EXPECT_DOUBLE_EQ(quarter.prelevementLiberatoire, 42);
    EXPECT_DOUBLE_EQ(quarter.taxeChambre, 1);
    EXPECT_DOUBLE_EQ(infos.totalN.ventes, 4150.3);
    EXPECT_DOUBLE_EQ(
        infos.totalN.cotisationsSociales,
        infos.moisN[0].cotisationsSociales + infos.moisN[1].cotisationsSociales + infos.moisN[2].cotisationsSociales);
}

TEST_F(UserSynthese, OldYearsKeepWhatWasPaidAndCalculerToutRecomputesPaidMonths)
{
    SetActivite([](ORVUserAutoEntActivitePrefs& a) { a.formationProfessionnelle = 2; });  // 0.3 %
    for (unsigned short year : {2010, 2011, 2014, 2015}) {
        compte->Add(Op(CPGetDate(10, 6, year), 10000, kVentes, kOpPointee));
        compte->Add(Op(CPGetDate(20, 6, year), -7, kFormation, kOpPointee, 6));
        compte->Add(Op(CPGetDate(20, 6, year), -5, kChambre, kOpPointee, 6));
    }
    const struct {
        CPDate today;
        bool inN;
        double formation, chambre;
    } cases[] = {
        {CPGetDate(1, 7, 2011), false, 7, 5},   // 2010
        {CPGetDate(1, 7, 2011), true, 30, 5},   // 2011
        {CPGetDate(1, 7, 2015), false, 30, 5},  // 2014
        {CPGetDate(1, 7, 2015), true, 30, 2},   // 2015: 0.015 % of 10000
    };
    for (const auto& c : cases) {
        const ORVAutoEntSyntheseInfos infos = Calculate(c.today);
        const ORVAutoEntSynthesePeriodItem& june = c.inN ? infos.moisN[5] : infos.moisN_1[5];
        SCOPED_TRACE(infos.annee - !c.inN);
        EXPECT_DOUBLE_EQ(june.formationProfessionnelle, c.formation);
        EXPECT_DOUBLE_EQ(june.taxeChambre, c.chambre);
        EXPECT_DOUBLE_EQ(june.cotisationsSociales, 1330);
    }

    // A paid month keeps its payments unless everything is computed.
    compte->Add(Op(CPGetDate(15, 7, 2015), -900, kSociales, kOpPointee, 6));
    EXPECT_DOUBLE_EQ(Calculate(CPGetDate(1, 8, 2015)).moisN[5].cotisationsSociales, 900);
    const ORVAutoEntSyntheseInfos all = Calculate(CPGetDate(1, 8, 2015), true);
    EXPECT_DOUBLE_EQ(all.moisN[5].cotisationsSociales, 1330);
    EXPECT_EQ(all.moisDeclaration, 8);
}

TEST_F(UserSynthese, TheCacheIsReadAgainOnlyAfterAChangeOrOnAnotherDay)
{
    compte->Add(Op(CPGetDate(10, 3, 2024), 100, kVentes, kOpPointee));
    SetToday(CPGetDate(15, 6, 2024));
    auto synthese = std::make_unique<ORVUserSynthese>(*group);
    ORVAutoEntSyntheseInfos infos;
    bool unreconciled = true;
    ASSERT_TRUE(synthese->GetInfos(false, &infos, &unreconciled));
    EXPECT_DOUBLE_EQ(infos.moisN[2].ventes, 100);
    EXPECT_FALSE(unreconciled);
    ASSERT_TRUE(synthese->GetInfos(false, &infos, &unreconciled));
    EXPECT_EQ(compte->walks, 1);

    ORVCompteModuleOperation change;
    Operation changed;
    change.operation = &changed;
    const std::vector<std::pair<std::string, std::function<void()>>> events = {
        {"an operation changed", [&] { compte->GetBroadcaster().BroadcastMessage(kORVCompteMessage, 7, &change); }},
        {"a split line deleted", [&] { compte->GetBroadcaster().BroadcastMessage(kORVCompteMessage, 11, &change); }},
        {"a category changed",
         [&] {
             Categorie record = Cat(kCategorieRecette, "700VEN");
             compte->GetCategories().SetResource(kVentes, &record, sizeof record);
         }},
        {"the activity stored", [&] { group->SetPrefs(activite); }},
        {"the scales stored", [&] { group->SetPrefs(ORVUserAutoEntBaremePrefs()); }},
        {"a member no longer professional",
         [&] {
             short position = 0;
             CPFileSpec file(root / "Pro.cpt");
             group->GetCompteIndex(file, &position);
             group->CheckModule(position, 12, false);
             group->CheckModule(position, 12, true);
         }},
        {"the next day", [&] { SetToday(CPGetDate(16, 6, 2024)); }},
    };
    for (const auto& [what, event] : events) {
        const int before = compte->walks;
        event();
        ASSERT_TRUE(synthese->GetInfos(false, &infos, &unreconciled)) << what;
        EXPECT_EQ(compte->walks, before + 1) << what;
    }

    // Other messages leave the figures alone.
    const int before = compte->walks;
    compte->GetBroadcaster().BroadcastMessage(kORVCompteMessage, 1, nullptr);
    SetToday(CPGetDate(16, 6, 2024) + 3600);
    ASSERT_TRUE(synthese->GetInfos(false, &infos, &unreconciled));
    EXPECT_EQ(compte->walks, before);

    // A question asked from inside the calculation gets no answer.
    bool inside = true;
    compte->duringWalk = [&] {
        ORVAutoEntSyntheseInfos ignored;
        bool flag = false;
        inside = synthese->GetInfos(false, &ignored, &flag);
    };
    compte->GetBroadcaster().BroadcastMessage(kORVCompteMessage, 6, &change);
    ASSERT_TRUE(synthese->GetInfos(false, &infos, &unreconciled));
    EXPECT_FALSE(inside);
    compte->duringWalk = nullptr;
    synthese.reset();
    compte->GetBroadcaster().BroadcastMessage(kORVCompteMessage, 7, &change);  // no listener left behind
}

TEST_F(UserSynthese, TheHeldFiguresAreComputedAtTheNextTurnOfTheLoopAndNeverWhenAsked)
{
    auto timers = std::make_unique<ManualRunLoopTimers>();
    ManualRunLoopTimers& loop = *timers;
    auto previous = InstallRunLoopTimerFactory(std::move(timers));
    compte->Add(Op(CPGetDate(10, 3, 2024), 100, kVentes, kOpPointee));
    SetToday(CPGetDate(15, 6, 2024));
    {
        ORVUserSynthese synthese(*group);
        ORVAutoEntSyntheseInfos infos;
        bool unreconciled = true;
        EXPECT_FALSE(synthese.GetHeldInfos(&infos, &unreconciled)) << "nothing held before the first calculation";
        EXPECT_EQ(compte->walks, 0);
        loop.Advance(0);
        EXPECT_EQ(compte->walks, 1);
        ASSERT_TRUE(synthese.GetHeldInfos(&infos, &unreconciled));
        EXPECT_DOUBLE_EQ(infos.moisN[2].ventes, 100);

        // Changes in a row: the figures held stay until one calculation
        // after them.
        ORVCompteModuleOperation change;
        Operation changed;
        change.operation = &changed;
        compte->Add(Op(CPGetDate(11, 3, 2024), 50, kVentes, kOpPointee));
        for (unsigned int code : {6u, 7u, 6u})
            compte->GetBroadcaster().BroadcastMessage(kORVCompteMessage, code, &change);
        ASSERT_TRUE(synthese.GetHeldInfos(&infos, &unreconciled));
        EXPECT_DOUBLE_EQ(infos.moisN[2].ventes, 100);
        EXPECT_EQ(compte->walks, 1);
        loop.Advance(0);
        EXPECT_EQ(compte->walks, 2);
        ASSERT_TRUE(synthese.GetHeldInfos(&infos, &unreconciled));
        EXPECT_DOUBLE_EQ(infos.moisN[2].ventes, 150);

        // Another day: asking for the figures asks for their calculation.
        SetToday(CPGetDate(16, 6, 2024));
        ASSERT_TRUE(synthese.GetHeldInfos(&infos, &unreconciled));
        EXPECT_EQ(compte->walks, 2);
        loop.Advance(0);
        EXPECT_EQ(compte->walks, 3);
    }
    EXPECT_EQ(loop.ActiveTimers(), 0) << "no calculation outlives the model";
    InstallRunLoopTimerFactory(std::move(previous));
}

TEST_F(UserSynthese, TheDeclarationLinkOpensTheSiteOfItsSettingAndCommandsGoOnToTheGroup)
{
    std::vector<std::string> opened;
    std::unique_ptr<WebBrowser> previous = InstallWebBrowser(std::make_unique<RecordingWebBrowser>(opened));
    unsigned char key[256], value[256];
    CPUtf8ToPString(kORVAutoEntDeclarationSiteKey, key);
    CPPreferences preferences(key);
    ORVUserSynthese synthese(*group);

    preferences.RemovePreference(key);
    synthese.DoGoToDeclaration();
    preferences.WritePreference(key, CPUtf8ToPString("http://declaration.example/", value));
    synthese.DoGoToDeclaration();
    preferences.WritePreference(key, CPUtf8ToPString("https://declaration.example/", value));
    synthese.DoGoToDeclaration();
    EXPECT_EQ(opened, (std::vector<std::string>{std::string(kORVAutoEntDeclarationSiteDefault),
                                                "https://declaration.example/"}));
    preferences.RemovePreference(key);
    InstallWebBrowser(std::move(previous));

    // The group's command that does nothing, enabled through the chain.
    bool enabled = false, checked = false;
    EXPECT_TRUE(synthese.GetCommandState(kORVUserGrandLivreCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(synthese.DoCommand(kORVUserGrandLivreCommand));
    EXPECT_FALSE(synthese.GetCommandState(kCPCloseCommand, &enabled, &checked) && enabled) << "no window to close";
}

}  // namespace synthese_tests
