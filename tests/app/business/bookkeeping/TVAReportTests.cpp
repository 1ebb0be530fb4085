// The VAT report: the date each line's VAT counts on, the lines an
// operation and its split lines give, the treatments and months it groups
// them by, the rates it prints and pages drawn alone or again.

#include "app/business/bookkeeping/ORVTVAReport.h"
#include "app/records/ORVProPrefs.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/business/bookkeeping/ReportsTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The numbering starts at 1 because an operation with rate 0 has no rate and gives no line.
enum : short { kBiens = 1, kServices, kReduit, kPaiement, kAcq1, kAcq1Immo, kAcq2, kAcq2Immo };

// Gives each test one account with eight VAT rates. Operations name a rate by its number, and the
// rate's kind, type and due date rule decide whether the report takes them, on which date and
// under which treatment.
class TVAReport : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // The account must exist before the first call to Rate, which writes into its list.
        compte = &AddMember("Pro.cpt");
        Rate(kBiens, "Biens 20", 1, 1, 1);
        // The last argument, 2, makes the VAT count on payment, marked E. With 1 it counts on the
        // operation's date, marked D.
        Rate(kServices, "Services 20", 1, 1, 2);
        Rate(kReduit, "Reduit 5,5", 1, 2, 1);
        // Kind 7 is a payment of VAT, and its operations give no line in the report.
        Rate(kPaiement, "Paiement", 7, 1, 1);
        Rate(kAcq1, "Acq 1", 5, 1, 1);
        Rate(kAcq1Immo, "Acq 1 immo", 5, 1, 1, true);
        Rate(kAcq2, "Acq 2", 5, 2, 1);
        Rate(kAcq2Immo, "Acq 2 immo", 5, 2, 1, true);
        settings.debut = CPGetDate(1, 1, 2024);
        settings.fin = CPGetDate(31, 12, 2024);
        settings.whichComptes = 0;
        settings.sortByDateTva = 1;
    }
    void Rate(short id, const char* name, AffectationTVA kind, TypeOfTauxTVA type, TypeOfTVA when,
              bool immobilisation = false)
    {
        TauxTVA rate;
        rate.affectation = kind;
        rate.typeOfTaux = type;
        rate.typeOfTVA = when;
        rate.immobilisation = immobilisation;
        Add(compte->GetTVAs(), id, name, rate);
    }
    // Two things are called tva here. The parameter is the amount, passed on to ReportCompte::Op,
    // while the field op.tva set below is the number of the rate. A reconciled date of 0 means
    // there is none.
    static Operation Op(CPDate date, double montant, double tva, const char* label, short rate,
                        OpStatus status = kOpEngagee, CPDate reconciled = 0)
    {
        Operation op = ReportCompte::Op(date, montant, label, 0, 0, tva);
        op.tva = rate;
        op.status = status;
        op.datePointe = reconciled;
        return op;
    }
    static SousOperation Split(double montant, double tva, const char* label, short rate)
    {
        SousOperation line = ReportCompte::Split(montant, label, 0, 0, tva);
        line.tva = rate;
        return line;
    }
    // The label and the D or E mark of every line drawn.
    static std::vector<std::string> Lines(const std::vector<Page>& pages)
    {
        std::vector<std::string> lines;
        for (const Page& page : pages) {
            // A mark holds for the labels drawn after it until another mark replaces it, and each
            // page starts without one.
            std::string mark;
            for (const std::string& entry : page.log) {
                const std::size_t open = entry.find('"');
                if (open == std::string::npos)
                    continue;
                // The text is converted to UTF-8 so that the accented column title can be compared
                // with the literal below.
                const std::string text =
                    CPPStringToUtf8(CPString(entry.substr(open + 1, entry.size() - open - 3).c_str()));
                if (entry.rfind("DrawCenterString(105,125,", 0) == 0 || entry.rfind("DrawLeftString(", 0) == 0) {
                    if (text == "D" || text == "E")
                        mark = text;
                }
                // The column title is drawn at the same place as the labels, so it has to be left
                // out by its text.
                if (entry.rfind("DrawLeftString(125,", 0) == 0 && text != "Libellé")
                    lines.push_back(mark + " " + text);
            }
        }
        return lines;
    }
    std::string Money(double value) const
    {
        unsigned char text[256];
        MacNumToStr(value, text, group->GetDecimals(), group->GetThousands());
        return CPPStringToUtf8(CPString(text));
    }

    ReportCompte* compte = nullptr;
    ORVTVAReportInfos settings;
};

TEST_F(TVAReport, TheVATDateDecidesWhichLinesAreTakenAndTheirMarks)
{
    // 300 at the goods rate, 60 and 90 of it split at the reduced one.
    compte->Add(Op(CPGetDate(5, 3, 2024), 300, 50, "Vente", kBiens),
                {Split(60, 3, "a", kReduit), Split(90, 4, "b", kReduit)});
    // Wholly split: no remainder.
    compte->Add(Op(CPGetDate(6, 3, 2024), 100, 10, "Partagee", kBiens), {Split(100, 10, "tout", kReduit)});
    // Not reconciled, so its VAT is not yet due and the operation gives no line until all VAT is
    // on debits, further down.
    compte->Add(Op(CPGetDate(7, 3, 2024), 120, 20, "Service du", kServices));
    // Its VAT counts on 2 April, the reconciliation date. It therefore comes after the March
    // lines, although it is dated before two of them.
    compte->Add(Op(CPGetDate(8, 3, 2024), 240, 40, "Service encaisse", kServices, kOpPointee, CPGetDate(2, 4, 2024)));
    compte->Add(Op(CPGetDate(9, 3, 2024), 60, 10, "Service sans date", kServices, kOpPointee));
    compte->Add(Op(CPGetDate(10, 3, 2024), 12, 2, "Prevue", kBiens, kOpPrevue));
    compte->Add(Op(CPGetDate(11, 3, 2024), -500, 0, "Reglement TVA", kPaiement, kOpPointee));
    compte->Add(Op(CPGetDate(12, 3, 2024), 1, 0, "Sans taux", 0));

    ORVTVAReport report(*group, settings, format);
    const std::vector<Page> pages = DrawAll(report, kPage);
    // The lines at the normal type of rate come first, by VAT date: 5, 9 and 10 March, then 2
    // April. Those at the reduced type follow as a second treatment.
    EXPECT_EQ(Lines(pages),
              (std::vector<std::string>{"D Vente", "E Service sans date", "D Prevue", "E Service encaisse", "D Vente/a",
                                        "D Vente/b", "D Partagee/tout"}));
    const std::vector<ORVTVAReportItem>& lines = report.GetLines();
    ASSERT_EQ(lines.size(), 7u);
    // What the split lines leave: 300 - 60 - 90 = 150 gross, 50 - 3 - 4 = 43 VAT, and 150 - 43 =
    // 107 net.
    EXPECT_DOUBLE_EQ(lines[0].montantTTC, 150);
    EXPECT_DOUBLE_EQ(lines[0].montantTva, 43);
    EXPECT_DOUBLE_EQ(lines[0].montantHT, 107);
    EXPECT_EQ(lines[1].dateTva, CPGetDate(9, 3, 2024)) << "reconciled without a date: its own date";
    EXPECT_EQ(lines[3].dateTva, CPGetDate(2, 4, 2024));
    EXPECT_EQ(pages.size(), 2u) << "sales at each type of rate are a treatment of their own";
    // The group's name in bold 10, the title in 9, today in 10, the page
    // number in 11: the styles texts are drawn in (a style set only to
    // measure a text draws none).
    std::vector<std::string> sizes;
    std::string style;
    for (const std::string& entry : pages[0].log) {
        if (entry.rfind("SetTextStyle(", 0) == 0)
            style = entry.substr(entry.find(',') + 1);
        else if (entry.rfind("Draw", 0) == 0 && !style.empty() && sizes.size() < 4) {
            sizes.push_back(style);
            // Emptied after the first text, so that further texts in the same style are not
            // counted as new styles.
            style.clear();
        }
    }
    EXPECT_EQ(sizes, (std::vector<std::string>{"10,1,1)", "9,0,1)", "10,0,1)", "11,0,1)"}));

    // All VAT on debits: the services are due on their dates too.
    ORVUserCalculTVAPrefs prefs;
    prefs.tvaSurDebits = 1;
    // The preferences must be in the group before the second report is built from it.
    group->SetPrefs(prefs);
    ORVTVAReport debits(*group, settings, format);
    const std::vector<std::string> due = Lines(DrawAll(debits, kPage));
    // The seven lines of before and "Service du", whose VAT is now due without a payment. "Service
    // encaisse" changes its mark from E to D.
    EXPECT_EQ(due.size(), 8u);
    EXPECT_NE(std::find(due.begin(), due.end(), "D Service du"), due.end());
    EXPECT_NE(std::find(due.begin(), due.end(), "D Service encaisse"), due.end());
}

TEST_F(TVAReport, AcquisitionsMakeFourTreatmentsEachOnAPageAndANetOfZeroPrintsNoRate)
{
    // Added in the reverse of the order expected, so that the order has to come from the report's
    // sort.
    compte->Add(Op(CPGetDate(1, 2, 2024), -120, -20, "Acq 2 immo", kAcq2Immo));
    compte->Add(Op(CPGetDate(1, 2, 2024), -120, -20, "Acq 2", kAcq2));
    compte->Add(Op(CPGetDate(1, 2, 2024), -120, -20, "Acq 1 immo", kAcq1Immo));
    compte->Add(Op(CPGetDate(1, 2, 2024), -120, -20, "Acq 1", kAcq1));
    // VAT alone: a net of 0 at the same rate as "Acq 1".
    compte->Add(Op(CPGetDate(2, 2, 2024), -5, -5, "Tva seule", kAcq1));

    ORVTVAReport report(*group, settings, format);
    const std::vector<Page> pages = DrawAll(report, kPage);
    ASSERT_EQ(pages.size(), 4u) << "every treatment begins a page";
    // From each treatment to the next the fixed asset flag changes. That is what begins the page,
    // since for kind 5 the type of rate alone does not separate two lines.
    const std::vector<std::vector<std::string>> expected = {
        {"D Acq 1", "D Tva seule"}, {"D Acq 1 immo"}, {"D Acq 2"}, {"D Acq 2 immo"}};
    for (std::size_t n = 0; n < pages.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Lines({pages[n]}), expected[n]);
        EXPECT_TRUE(pages[n].Has("Acquisitions CE"));
        EXPECT_TRUE(pages[n].Has("Total Acquisitions CE"));
    }
    unsigned char rate[256];
    const std::string twenty = CPPStringToUtf8(CPString(MacNumToStr(100.0 * 20 / 100, rate, 2, false)));
    // "Acq 1" makes 20 %, "Tva seule" none; with it the month and the
    // treatment make 25 %.
    EXPECT_EQ(std::count(pages[0].texts.begin(), pages[0].texts.end(), twenty), 1);
    EXPECT_TRUE(pages[3].Has("Total général"));
    // The VAT of all the lines: four times -20, and -5.
    EXPECT_TRUE(pages[3].Has(Money(-80 - 5)));
    EXPECT_EQ(Draw(report, kPage, {3})[0].log, pages[2].log) << "a page drawn alone";
    EXPECT_EQ(DrawAll(report, kPage)[3].log, pages[3].log) << "a print after a preview";
}

TEST_F(TVAReport, ByOperationDateTheMonthsFollowTheOperationDates)
{
    // A service of January paid in February, taken on its VAT date.
    compte->Add(Op(CPGetDate(30, 1, 2024), 120, 20, "Janvier", kServices, kOpPointee, CPGetDate(2, 2, 2024)));
    compte->Add(Op(CPGetDate(3, 2, 2024), 120, 20, "Fevrier", kServices, kOpPointee, CPGetDate(3, 2, 2024)));
    // Dated 2023 but paid on 4 January 2024. The VAT date alone selects the lines, so it is in the
    // report under both settings.
    compte->Add(Op(CPGetDate(20, 12, 2023), 120, 20, "Decembre", kServices, kOpPointee, CPGetDate(4, 1, 2024)));

    for (bool byVATDate : {true, false}) {
        SCOPED_TRACE(byVATDate);
        settings.sortByDateTva = byVATDate;
        ORVTVAReport report(*group, settings, format);
        const std::vector<Page> pages = DrawAll(report, kPage);
        ASSERT_EQ(pages.size(), 1u);
        std::size_t months = 0;
        // Adds 1 for each total line that names a month of 2024; the comparison counts as 0 or 1.
        for (const std::string& text : pages[0].texts)
            months += text.rfind("Total ", 0) == 0 && text.find("2024") != std::string::npos;
        const std::size_t december = std::count_if(
            pages[0].texts.begin(), pages[0].texts.end(),
            [](const std::string& t) { return t.rfind("Total ", 0) == 0 && t.find("2023") != std::string::npos; });
        // The order is the same both ways: 4 January, 2 and 3 February by VAT date; 20 December,
        // 30 January and 3 February by operation date.
        EXPECT_EQ(Lines(pages), (std::vector<std::string>{"E Decembre", "E Janvier", "E Fevrier"}));
        EXPECT_EQ(months, 2u) << "January and February";
        EXPECT_EQ(december, byVATDate ? 0u : 1u) << "taken on its VAT date, grouped by its own";
        ASSERT_EQ(report.GetLines().size(), 3u);
        EXPECT_EQ(report.GetLines()[1].dateTva, CPGetDate(2, 2, 2024));
        // The setting changes date, by which the months are grouped, while dateTva stays the
        // payment date in both cases.
        EXPECT_EQ(report.GetLines()[1].date, byVATDate ? CPGetDate(2, 2, 2024) : CPGetDate(30, 1, 2024));
    }
}

TEST_F(TVAReport, TreatmentsAndMonthsALineBelongsTo)
{
    // Fills just the fields these comparisons are about and leaves the others as the item's
    // constructor sets them.
    auto line = [](AffectationTVA kind, TypeOfTauxTVA type, bool immobilisation, CPDate date) {
        ORVTVAReportItem item;
        item.affectation = kind;
        item.typeOfTaux = type;
        item.immobilisation = immobilisation;
        item.date = date;
        return item;
    };
    const CPDate march = CPGetDate(15, 3, 2024);
    // For kind 1 the type of rate separates treatments and the fixed asset flag does not. For kind
    // 4 the flag does, and for kinds 0 and 2 neither matters. A month is the same only within the
    // same year: March 2023 is not March 2024.
    const struct {
        ORVTVAReportItem current, line;
        bool sameTreatment, sameMonth;
    } cases[] = {
        {line(1, 1, false, march), line(1, 2, false, CPGetDate(31, 3, 2024)), false, true},
        {line(1, 1, false, march), line(1, 1, true, CPGetDate(1, 3, 2024)), true, true},
        {line(2, 1, false, march), line(2, 2, true, CPGetDate(1, 4, 2024)), true, false},
        {line(4, 0, false, march), line(4, 0, true, march), false, true},
        {line(5, 1, true, march), line(5, 2, true, CPGetDate(15, 3, 2023)), true, false},
        {line(4, 0, false, march), line(5, 0, false, march), false, true},
        {line(0, 0, false, march), line(0, 1, true, march), true, true},
    };
    for (const auto& c : cases) {
        // Shows both kinds as one number: 45 is a current line of kind 4 against a line of kind 5.
        SCOPED_TRACE(int(c.current.affectation) * 10 + int(c.line.affectation));
        EXPECT_EQ(ORVTVAReport::HasCurrentAffectation(c.current, c.line), c.sameTreatment);
        EXPECT_EQ(ORVTVAReport::HasCurrentMonth(c.current, c.line), c.sameMonth);
    }
    ORVTVAReportItem first = line(1, 1, false, march);
    ORVTVAReportItem second = first;
    // The two lines are alike in all but this flag, so nothing else can decide the comparison.
    second.encaissement = true;
    EXPECT_LT(ORVTVAReportItem::sCompareItems(&first, &second, 0, nullptr), 0) << "D before E";
    // The second line is dated two months earlier and still comes after, so the fixed asset flag
    // weighs more than the date.
    second = line(1, 1, true, CPGetDate(1, 1, 2024));
    EXPECT_LT(ORVTVAReportItem::sCompareItems(&first, &second, 0, nullptr), 0) << "fixed assets after";
}

TEST_F(TVAReport, TreatmentNames)
{
    const struct {
        AffectationTVA kind;
        TypeOfTauxTVA type;
        bool immobilisation;
        const char* name;
    } cases[] = {{1, 1, false, "Ventes, prestations de service - TVA taux normal France"},
                 {1, 4, false, "Ventes, prestations de service - TVA taux réduit DOM"},
                 {2, 0, false, "Livraisons CE"},
                 {4, 0, true, "TVA déductible / immobilisés"},
                 {4, 0, false, "TVA déductible"},
                 {9, 0, false, "Autres op. non imposbales"},
                 {7, 0, false, "inchangé"}};
    for (const auto& c : cases) {
        unsigned char name[256];
        // The buffer is filled beforehand because kind 7 has no name of its own and leaves it as
        // it was. For the other kinds the text must be overwritten.
        CPUtf8ToPString("inchangé", name);
        EXPECT_EQ(
            CPPStringToUtf8(CPString(ORVTVAReport::GetTVAAffectationName(c.kind, c.type, c.immobilisation, name))),
            c.name);
    }
    // All three start with values other than those expected, so the checks pass only if the call
    // writes each of them.
    AffectationTVA kind = 0;
    TypeOfTauxTVA type = 9;
    bool immobilisation = false;
    // The sixteenth treatment is deductible VAT on fixed assets, with the rate type set to 0.
    ORVTVAReport::GetNthTVAAffectation(16, &kind, &type, &immobilisation);
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(type, 0);
    EXPECT_TRUE(immobilisation);
}

}  // namespace
