// The accounting lines of an account's operations: the two passes of the
// double-entry lines (purchases and sales, then bank), the straight booking
// to the bank, split lines, void operations spread over third parties, the
// anomalies reported, the progress dialogs, the register's operations, and
// the expense and receipt book lines with their three-line form.

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/business/bookkeeping/ORVExportComptable.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/accounting/CPComptaCompte.h"
#include "framework/accounting/CPComptaRecords.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPBridge.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "system/Calendar.h"
#include "tests/app/account/register/CompteListTestSupport.h"

namespace {

// Reads an account's number alone, which is what most tests compare; its title and its remaining
// bytes are checked apart where they matter.
std::string Numero(const CPComptaCompte& compte)
{
    return Bytes(compte.numero);
}

// One line as the tests read it.
struct Line {
    // An amount stands on one side and the other side holds 0, so {"VE", "411C", 120, 0} reads as
    // the customer's account debited by 120 in the sales journal. The amounts are never negative
    // in the expected lines, whatever the sign of the operation.
    std::string journal, compte;
    double debit, credit;
};

// Holds one account with its categories, third parties, VAT rates, a payment mode and an
// assignment, and the export settings. A test adds operations, changes the settings it is about,
// calls one of the Run methods, then compares the lines gathered and the report. Run and RunLivre
// empty their lines first and each reading of the report replaces the last one, so a test can run
// several times in a row; the settings and the operations stay until the test changes them.
class ExportComptable : public CompteListTest {
protected:
    // The ids start at 1 because operations and split lines refer to these records by id and the
    // tests pass 0 for none. They have to agree with the tables of SetUp, which give each id its
    // record.
    enum : short { kVentes = 1, kAchats, kEpargne, kHorsAchatVente, kSansTiers, kDivers, kFournitures };
    enum : short { kClient = 1, kFournisseur, kAssocie, kTiersSansNumero };
    enum : short { kTva20 = 1, kAcquisition, kTvaSansNumero };

    void SetUp() override
    {
        CompteListTest::SetUp();
        // A constant clock keeps elapsed time out of the progress dialogs, whose exact values some
        // tests compare. TearDown takes it off again so that it does not reach the tests of other
        // fixtures.
        CPDialDialog::SetClockForTesting([] { return std::uint32_t(3600); });
        // The account's name opens each record of the report, which is why Record puts "Pro"
        // before the fields it is given.
        compte->SetName("Pro");
        compte->devise = ORVDeviseCode("EUR");
        // Each category stands for one way of routing an operation: through the third party, to
        // the bank alone, or straight to the bank without third party. "Divers" has no account
        // number, which makes the export fall back on a default account and report it.
        const struct {
            short id;
            const char* name;
            TypeOfCategorie type;
            const char* numero;
            bool sansTiers, horsAchatVente;
        } categories[] = {{kVentes, "Ventes", kCategorieRecette, "706000", false, false},
                          {kAchats, "Achats", kCategorieDepense, "601000", false, false},
                          {kEpargne, "Livret", kCategorieEpargne, "508000", false, false},
                          {kHorsAchatVente, "Emprunt", kCategorieDepense, "164000", false, true},
                          {kSansTiers, "Frais bancaires", kCategorieDepense, "627000", true, false},
                          {kDivers, "Divers", kCategorieDepense, "", false, false},
                          {kFournitures, "Fournitures", kCategorieDepense, "606000", false, false}};
        for (const auto& c : categories) {
            Categorie record;
            record.type = c.type;
            SetPascal(record.noCompte, c.numero);
            record.dontExportTiers = c.sansTiers;
            record.dontExportAchatVente = c.horsAchatVente;
            AddListRecord(compte->GetCategories(), c.id, c.name, record);
        }
        // "Tiers X" has no number, so its lines take the default suppliers' account. The others
        // have numbers unlike the default accounts 4110000 and 4010000, so a test can tell from a
        // line whether the third party's own account was used.
        const struct {
            short id;
            const char* name;
            TypeOfTiers type;
            const char* numero;
        } parties[] = {{kClient, "Client C", kTiersClient, "411C"},
                       {kFournisseur, "Fournisseur F", kTiersFournisseur, "401F"},
                       {kAssocie, "Associe A", 5, "455A"},
                       {kTiersSansNumero, "Tiers X", kTiersFournisseur, ""}};
        for (const auto& p : parties) {
            UserTiers record;
            record.type = p.type;
            SetPascal(record.noCompte, p.numero);
            AddListRecord(compte->GetTiers(), p.id, p.name, record);
        }
        // The three rates have the same percentage and differ by their assignment and number. With
        // 1 the VAT goes to one side; with 5 the acquisition test expects it on both sides of the
        // same account.
        const struct {
            short id;
            const char* name;
            AffectationTVA affectation;
            const char* numero;
        } rates[] = {{kTva20, "TVA 20", 1, "445710"},
                     {kAcquisition, "Acquisition CEE", 5, "445200"},
                     {kTvaSansNumero, "TVA sans compte", 1, ""}};
        for (const auto& r : rates) {
            TauxTVA record;
            // A percentage and not a fraction: 1000 at this rate gives the 200 of VAT that the
            // acquisition test expects.
            record.taux = 20;
            record.affectation = r.affectation;
            SetPascal(record.noCompte, r.numero);
            AddListRecord(compte->GetTVAs(), r.id, r.name, record);
        }
        // Accented letters are written as single bytes in octal, and the tests compare the texts
        // byte for byte, so the source must not hold them as multi-byte characters.
        AddListRecord(compte->GetModes(), 1, "Ch\217que", Mode());
        // The name carries both the analytic account's number, its first word, and its title, the
        // rest. The analytic test and the digest test rely on this form.
        AddListRecord(compte->GetAffectations(), 1, "AN01 Atelier du port", Affectation());

        // The settings' texts come from the string lists installed above.
        infos = ORVExportComptableInfos(false);
        // With the selection off, the period decides which operations are taken. The year 2024
        // holds both days of the operations that Pointee makes, so a test that leaves the dates
        // alone gets them in both passes.
        infos.exportSelection = 0;
        infos.exportFrom = CPGetDate(1, 1, 2024);
        infos.exportUpto = CPGetDate(31, 12, 2024);
    }
    void TearDown() override
    {
        CPDialDialog::SetClockForTesting(nullptr);
        CompteListTest::TearDown();
    }

    // A reconciled operation of 10 March 2024, reconciled on the 20th.
    static Operation Pointee(double montant, double montantTva, CPResID categorie, CPResID tiers, CPResID tva,
                             const std::string& label = "Facture")
    {
        // Amount and VAT carry the same sign, and the amount includes the VAT: -120 with -20 is a
        // purchase whose net charge is 100. The operation's day and its reconciliation day differ,
        // so the date of a line shows which of the two the export used.
        Operation op = Op(10, 3, 2024, montant, label, kOpPointee);
        op.montantTva = montantTva;
        op.categorie = categorie;
        op.tiers = tiers;
        op.tva = tva;
        op.datePointe = CPGetDate(20, 3, 2024);
        return op;
    }
    // A split line has its own category, third party and rate, and 0 for any of them leaves it
    // without one. Its label is joined to the operation's in the export, as in "Facture/Papier".
    static SousOperation Split(double montant, double montantTva, CPResID categorie, CPResID tiers, CPResID tva,
                               const std::string& label)
    {
        SousOperation line = Sous(montant, categorie);
        line.montantTva = montantTva;
        line.tiers = tiers;
        line.tva = tva;
        SetPascal(line.libelle, label);
        return line;
    }
    // Adds the operation with its split lines, their VAT summed too.
    unsigned int AddWithTva(Operation op, std::vector<SousOperation> lines)
    {
        // The sum is kept on the operation beside its own VAT: split lines of -12 and -8 give -20.
        // The operation is a copy, so the caller's object keeps its former sum and can be added
        // again.
        for (const SousOperation& line : lines)
            op.montantTvaSousOp = op.montantTvaSousOp + line.montantTva;
        return Add(op, lines);
    }

    // Gives back the export's own result, which is false when an anomaly was found, and leaves the
    // lines and the report in the fixture. Without a register the operations come from the account
    // itself.
    bool Run(ORVCompteList* register_ = nullptr)
    {
        // The export appends to the array it is given, so without this a second run in the same
        // test would find the lines of the first before its own.
        ecritures.Clear();
        bool result;
        CPHandleStream stream(true, true);
        {
            // This local stream hides the fixture's member of the same name, which ReadReport
            // fills afterwards. The inner block ends the stream before its bytes are read from the
            // handle stream behind it.
            CPTabCrStream report(&stream, true);
            result = ORVExportComptableEcritures(*compte, register_, infos, ecritures, report);
        }
        ReadReport(stream);
        return result;
    }
    // The same course as Run for the expense and receipt book, with the lines kept in an array of
    // their own.
    bool RunLivre()
    {
        lignes.Clear();
        bool result;
        CPHandleStream stream(true, true);
        {
            CPTabCrStream report(&stream, true);
            result = ORVExportComptableDepensesRecettes(*compte, nullptr, infos, lignes, report);
        }
        ReadReport(stream);
        return result;
    }
    // The three-line form goes to the caller's array, which is not emptied here: the split
    // operation's test needs to see that a successful run replaces what was in it and that a
    // failed one leaves it alone.
    bool RunLivreEcritures(CPArray_T<CPComptaDepRecEcriture>& out)
    {
        bool result;
        CPHandleStream stream(true, true);
        {
            CPTabCrStream report(&stream, true);
            result = ORVExportComptableDepensesRecettes(*compte, nullptr, infos, out, report);
        }
        ReadReport(stream);
        return result;
    }

    void ReadReport(CPHandleStream& stream)
    {
        // Cuts the text into records at each carriage return and into fields at each tab, so
        // "Pro", a tab, "Divers" and a carriage return give one record of two fields. An empty
        // field at the end of a record is not kept, since getline finds nothing after the last
        // tab.
        report.clear();
        Handle handle = stream.GetHandleCopy();
        const auto data = CPHandleToData(handle);
        // The handle is a copy made for this call and has to be disposed of here. The text is
        // built afterwards from data, not from the handle.
        CPDisposeHandle(handle);
        std::stringstream in(std::string(data.begin(), data.end()));
        std::string record;
        while (std::getline(in, record, '\r')) {
            std::vector<std::string> fields;
            std::stringstream fieldsIn(record);
            std::string field;
            while (std::getline(fieldsIn, field, '\t'))
                fields.push_back(field);
            report.push_back(fields);
        }
    }

    // Indexes start at 1, as in the arrays of the framework, while the vector that Lines returns
    // starts at 0: At(1) is the line that Lines gives as element 0.
    CPComptaEcriture At(unsigned int index) const
    {
        CPComptaEcriture line;
        ecritures.GetArrayItem(index, &line);
        return line;
    }
    std::vector<Line> Lines() const
    {
        std::vector<Line> out;
        for (unsigned int i = 1; i <= ecritures.GetNumItems(); ++i) {
            const CPComptaEcriture line = At(i);
            out.push_back({Bytes(line.journal), Numero(line.compte), line.debit, line.credit});
        }
        return out;
    }
    void ExpectLines(const std::vector<Line>& expected) const
    {
        const std::vector<Line> lines = Lines();
        // The sizes come first because the loop reads both vectors by the same index. A failure
        // here leaves this helper alone; the calling test goes on, and its later reads of single
        // lines may then fail too.
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i].journal, expected[i].journal);
            EXPECT_EQ(lines[i].compte, expected[i].compte);
            // Net amounts and VAT come from floating-point arithmetic, so they are compared within
            // a margin far below a cent.
            EXPECT_NEAR(lines[i].debit, expected[i].debit, 1e-9);
            EXPECT_NEAR(lines[i].credit, expected[i].credit, 1e-9);
        }
    }
    std::vector<std::string> Record(const std::vector<std::string>& fields) const
    {
        std::vector<std::string> out{"Pro"};
        out.insert(out.end(), fields.begin(), fields.end());
        return out;
    }

    // Set up afresh for each test with the whole of 2024 and no selection; the tests change single
    // settings on it between runs.
    ORVExportComptableInfos infos;
    CPArray_T<CPComptaEcriture> ecritures;
    CPArray_T<CPComptaDepenseRecette> lignes;
    // One vector of fields for each record of the last run, in the order they were written. It is
    // empty when the export had nothing to say.
    std::vector<std::vector<std::string>> report;
};

TEST_F(ExportComptable, AReconciledSaleGivesItsSalesEntryThenItsPaymentAndPomoPutsTheBankFirst)
{
    // The id is kept because the movement numbers derive from it: 2 * id for the entry of the
    // sales pass and 2 * id + 1 for that of the bank pass.
    const unsigned int id = Add(Pointee(120, 20, kVentes, kClient, kTva20));
    ASSERT_TRUE(Run());
    EXPECT_TRUE(report.empty());
    // The customer owes 120, of which 20 goes to VAT and 100 to sales; the payment then clears
    // 411C against the bank. Over the five lines the customer's account comes to 120 - 120 = 0,
    // and each of the two entries balances by itself.
    ExpectLines({{"VE", "411C", 120, 0},
                 {"VE", "445710", 0, 20},
                 {"VE", "706000", 0, 100},
                 {"BQ", "411C", 0, 120},
                 {"BQ", "5120000", 120, 0}});
    for (unsigned int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const CPComptaEcriture line = At(i);
        EXPECT_EQ(line.mouvement, 2 * id + (i > 3 ? 1 : 0));
        EXPECT_EQ(line.date, i > 3 ? CPGetDate(20, 3, 2024) : CPGetDate(10, 3, 2024));
    }
    // A third party's line names the collective account and keeps the party's own number as the
    // auxiliary. A category's line has no auxiliary, and its collective account is its own number.
    EXPECT_EQ(Numero(At(1).centralisateur), "4110000");
    EXPECT_EQ(Numero(At(1).auxiliaire), "411C");
    EXPECT_EQ(Numero(At(3).centralisateur), "706000");
    EXPECT_EQ(Numero(At(3).auxiliaire), "");

    // In this format the two lines of the payment change places; their accounts are checked to
    // show that the bank now comes before the customer.
    infos.formatEcritures = kCPExportPomo;
    ASSERT_TRUE(Run());
    ASSERT_EQ(ecritures.GetNumItems(), 5u);
    EXPECT_EQ(Numero(At(4).compte), "5120000");
    EXPECT_EQ(Numero(At(5).compte), "411C");
}

TEST_F(ExportComptable, EachOperationOfAPassIsOneBookingAndAGatheringArrayGoesOnCounting)
{
    Add(Pointee(120, 20, kVentes, kClient, kTva20));
    // This category goes without third party, so the bank pass has nothing left to book for it:
    // the first pass makes its three lines, and the last booking belongs to the sale alone.
    Add(Pointee(-120, -20, kSansTiers, kFournisseur, kTva20));
    ASSERT_TRUE(Run());
    // The sale, the charge booked straight to the bank (its bank line of
    // the other movement number among them), then the sale's payment.
    const std::vector<std::uint32_t> bookings = {1, 1, 1, 2, 2, 2, 3, 3};
    ASSERT_EQ(ecritures.GetNumItems(), bookings.size());
    for (unsigned int i = 1; i <= bookings.size(); ++i)
        EXPECT_EQ(At(i).booking, bookings[i - 1]) << i;
    EXPECT_NE(At(4).mouvement, At(6).mouvement);

    // A second account's lines in the same array take bookings of their own.
    CPHandleStream stream(true, true);
    // The array still holds the eight lines of the first run, because this call goes past Run and
    // its clearing. This stream also hides the fixture's report, which keeps what the first run
    // left.
    CPTabCrStream report(&stream, true);
    ASSERT_TRUE(ORVExportComptableEcritures(*compte, nullptr, infos, ecritures, report));
    ASSERT_EQ(ecritures.GetNumItems(), 2 * bookings.size());
    for (unsigned int i = 1; i <= bookings.size(); ++i) {
        EXPECT_EQ(At(bookings.size() + i).booking, bookings[i - 1] + 3) << i;
        EXPECT_EQ(At(bookings.size() + i).mouvement, At(i).mouvement) << i;
    }
}

TEST_F(ExportComptable, WithoutOperationsInThePeriodEachPassEndsAtAHundredAndWithoutPassesNothingIsShown)
{
    Add(Pointee(120, 20, kVentes, kClient, kTva20));
    // The one operation is of 2024, so both passes run and find nothing to take. They still open
    // their dialogs and bring them to 100.
    infos.exportFrom = CPGetDate(1, 1, 2025);
    infos.exportUpto = CPGetDate(31, 12, 2025);
    ASSERT_TRUE(Run());
    EXPECT_EQ(ecritures.GetNumItems(), 0u);
    EXPECT_TRUE(report.empty());
    ASSERT_EQ(dialogs.progress.size(), 2u);
    EXPECT_EQ(dialogs.progress[0].message, "Comptes de charges et produits...");
    EXPECT_EQ(dialogs.progress[1].message, "Comptes de banque...");
    for (const auto& progress : dialogs.progress) {
        ASSERT_FALSE(progress.values.empty());
        EXPECT_EQ(progress.values.back(), 100);
        EXPECT_TRUE(progress.closed);
    }

    infos.exportAchatVente = 0;
    infos.exportBanque = 0;
    infos.exportFrom = CPGetDate(1, 1, 2024);
    infos.exportUpto = CPGetDate(31, 12, 2024);
    // The dialogs of the first run have to be forgotten, or the list could not be empty even if
    // this run opened none.
    dialogs.progress.clear();
    ASSERT_TRUE(Run());
    EXPECT_EQ(ecritures.GetNumItems(), 0u);
    EXPECT_TRUE(report.empty());
    EXPECT_TRUE(dialogs.progress.empty());
}

// Each pass takes an operation by its own day: a sale dated 10 March and
// paid 20 March gives its sales entry to a period holding the first day
// and its payment to one holding the second, whichever other day the
// period leaves out.
TEST_F(ExportComptable, EachPassTakesAnOperationByItsOwnDayWhateverThePeriodLeavesOfTheOther)
{
    const std::vector<Line> sale = {{"VE", "411C", 120, 0}, {"VE", "445710", 0, 20}, {"VE", "706000", 0, 100}};
    const std::vector<Line> payment = {{"BQ", "411C", 0, 120}, {"BQ", "5120000", 120, 0}};
    std::vector<Line> both = sale;
    both.insert(both.end(), payment.begin(), payment.end());
    // The two empty cases lie just outside the operation's days: one period begins the day after
    // the 20th, the other ends the day before the 10th.
    const struct {
        int fromDay, fromMonth, uptoDay, uptoMonth;
        std::vector<Line> lines;
    } cases[] = {{1, 1, 31, 12, both},
                 {15, 3, 31, 12, payment},
                 {1, 1, 15, 3, sale},
                 {21, 3, 31, 12, {}},
                 {1, 1, 9, 3, {}}};
    Add(Pointee(120, 20, kVentes, kClient, kTva20));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromDay) + "/" + std::to_string(c.fromMonth));
        infos.exportFrom = CPGetDate(c.fromDay, c.fromMonth, 2024);
        infos.exportUpto = CPGetDate(c.uptoDay, c.uptoMonth, 2024);
        EXPECT_TRUE(Run());
        ExpectLines(c.lines);
    }
}

TEST_F(ExportComptable, ProgressCountsTheOperationsDoneBeforeEachOne)
{
    for (int n = 0; n < 4; ++n)
        Add(Pointee(-10, 0, kAchats, kFournisseur, 0));
    // With one pass there is one dialog, whose values can be compared as a whole.
    infos.exportBanque = 0;
    ASSERT_TRUE(Run());
    ASSERT_EQ(dialogs.progress.size(), 1u);
    // Four operations make steps of a quarter: 1 of 4 is done before the second operation, which
    // gives 25, then 50 and 75, and 100 at the end. No 0 is expected for the first operation.
    EXPECT_EQ(dialogs.progress[0].values, (std::vector<short>{25, 50, 75, 100}));
}

// An operation is in the period when its local day is, both ends
// included: dates every hour and a half over five days around each end,
// in zones whose clocks change on those days (in the night, or at
// midnight, back onto the day before) and one that once skipped a whole
// day, are taken exactly when their local day lies in the period; in the
// bank pass by their reconciliation dates.
TEST_F(ExportComptable, AnOperationIsInThePeriodWhenItsLocalDayIs)
{
    // The destructor resets the time zone however the test ends, so that the last zone of the
    // table does not stay for the tests that follow.
    struct ZoneBack {
        ~ZoneBack() { SetTimeZoneForTesting(""); }
    } zoneBack;
    struct Case {
        const char* zone;
        int fromDay, fromMonth, fromYear, uptoDay, uptoMonth, uptoYear;
    };
    const Case cases[] = {{"Europe/Paris", 31, 3, 2024, 27, 10, 2024},
                          {"America/Havana", 10, 3, 2024, 3, 11, 2024},
                          {"America/Asuncion", 6, 10, 2019, 22, 3, 2020},
                          {"Pacific/Apia", 30, 12, 2011, 2, 1, 2012}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        SetTimeZoneForTesting(c.zone);
        for (const bool banque : {false, true}) {
            SCOPED_TRACE(banque);
            // The lines' labels tell which operations were taken, and numbering restarts for each
            // pass, so operations of the round before must be gone. The split lines are held apart
            // from the operations and are cleared with them.
            compte->operations.clear();
            compte->sousOperations.clear();
            // The ends are made anew after the zone is set, since the same calendar day begins at
            // another moment in each zone.
            infos.exportFrom = CPGetDate(c.fromDay, c.fromMonth, c.fromYear);
            infos.exportUpto = CPGetDate(c.uptoDay, c.uptoMonth, c.uptoYear);
            // One pass at a time: the first round judges the operations by their own dates, the
            // second by their reconciliation dates.
            infos.exportAchatVente = !banque;
            infos.exportBanque = banque;
            const long from = CPGetDayNumber(infos.exportFrom);
            const long upto = CPGetDayNumber(infos.exportUpto);
            std::vector<std::string> expected;
            int number = 0;
            for (const CPDate end : {infos.exportFrom, infos.exportUpto}) {
                // Dates count seconds. Ten days in steps of 5400 give 160 operations around each
                // end, 320 in all. In the last case the ends are so near each other that the two
                // ranges overlap; the running number still keeps the labels distinct.
                for (CPDate date = end - 5 * 86400; date < end + 5 * 86400; date += 5400) {
                    const std::string label = std::to_string(++number);
                    Operation op = Pointee(-10, 0, kAchats, kFournisseur, 0, label);
                    // The date under test moves while the other one stays on an end of the period,
                    // so an operation is not left out because of the date that this pass should
                    // not look at.
                    op.date = banque ? end : date;
                    op.datePointe = banque ? date : end;
                    Add(op);
                    // The expectation is made from day numbers, not from seconds, so days of 23 or
                    // 25 hours are judged like the others. For a date late on the last day the
                    // seconds are past exportUpto, but the day number is still equal to upto.
                    const long day = CPGetDayNumber(date);
                    if (day >= from && day <= upto)
                        expected.push_back(label);
                }
            }
            // The result is not looked at, since this test is about which operations are taken and
            // not about the anomalies.
            Run();
            std::vector<std::string> taken;
            for (unsigned int i = 1; i <= ecritures.GetNumItems(); ++i) {
                const std::string label = Bytes(At(i).libelle);
                // An operation gives several lines in a row with the same label; they count once.
                // The comparison that follows also holds the operations to the order in which they
                // were added.
                if (taken.empty() || taken.back() != label)
                    taken.push_back(label);
            }
            EXPECT_EQ(taken, expected);
            // Guards against a pass that takes nothing agreeing with an expectation that holds
            // nothing.
            EXPECT_FALSE(expected.empty());
        }
    }
}

TEST_F(ExportComptable, SavingsAndCategoriesOutOfThePurchasesAndSalesJournalsGoOnlyToTheBank)
{
    // A savings category's sign gives the side without third party.
    Add(Pointee(-50, 0, kEpargne, 0, 0));
    // Neither savings operation has a third party, so the sign chooses the default account: -50
    // goes through the suppliers' 4010000 and 30 through the customers' 4110000. The excluded
    // category below has a third party and uses its number, 401F.
    Add(Pointee(30, 0, kEpargne, 0, 0));
    Add(Pointee(-80, 0, kHorsAchatVente, kFournisseur, 0));
    ASSERT_TRUE(Run());
    EXPECT_TRUE(report.empty());
    ExpectLines({{"BQ", "4010000", 50, 0},
                 {"BQ", "5120000", 0, 50},
                 {"BQ", "4110000", 0, 30},
                 {"BQ", "5120000", 30, 0},
                 {"BQ", "401F", 80, 0},
                 {"BQ", "5120000", 0, 80}});
}

TEST_F(ExportComptable, ACategoryWithoutThirdPartyIsBookedOnceStraightToTheBankWhenBothPassesTakeIt)
{
    const unsigned int id = Add(Pointee(-120, -20, kSansTiers, kFournisseur, kTva20));
    ASSERT_TRUE(Run());
    EXPECT_TRUE(report.empty());
    // The third party is given on the operation but appears on no line: 100 of charge and 20 of
    // VAT stand directly against the 120 that left the bank.
    ExpectLines({{"BQ", "627000", 100, 0}, {"BQ", "445710", 20, 0}, {"BQ", "5120000", 0, 120}});
    const CPDate reconciled = CPGetDate(20, 3, 2024);
    // The charge and VAT lines keep the number of the purchases pass and the bank line that of the
    // bank pass, though the three are made together and all bear the reconciliation date.
    const std::uint32_t mouvements[] = {2 * id, 2 * id, 2 * id + 1};
    for (unsigned int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(i).date, reconciled);
        EXPECT_EQ(At(i).mouvement, mouvements[i - 1]);
    }

    // Without the bank pass, or reconciled after the period, it goes through
    // the third party.
    const struct {
        bool banque;
        CPDate upto;
        std::vector<Line> expected;
    } cases[] = {
        {false, CPGetDate(31, 12, 2024), {{"AC", "401F", 0, 120}, {"AC", "445710", 20, 0}, {"AC", "627000", 100, 0}}},
        {true, CPGetDate(15, 3, 2024), {{"AC", "401F", 0, 120}, {"AC", "445710", 20, 0}, {"AC", "627000", 100, 0}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banque);
        infos.exportBanque = c.banque;
        infos.exportUpto = c.upto;
        EXPECT_TRUE(Run());
        ExpectLines(c.expected);
        EXPECT_EQ(At(1).date, CPGetDate(10, 3, 2024));
    }
}

TEST_F(ExportComptable, SplitLinesRepeatingTheOperationAddNothingAndDistinctOnesAreBookedOneByOne)
{
    infos.exportBanque = 0;
    // Both split lines have the operation's category, third party and rate, and their amounts add
    // up to it: -72 - 48 = -120 and -12 - 8 = -20. The export then makes one entry from the
    // operation and keeps its plain label.
    AddWithTva(Pointee(-120, -20, kAchats, kFournisseur, kTva20),
               {Split(-72, -12, kAchats, kFournisseur, kTva20, "Papier"),
                Split(-48, -8, kAchats, kFournisseur, kTva20, "Encre")});
    ASSERT_TRUE(Run());
    EXPECT_TRUE(report.empty());
    ExpectLines({{"AC", "401F", 0, 120}, {"AC", "445710", 20, 0}, {"AC", "601000", 100, 0}});
    EXPECT_EQ(Bytes(At(1).libelle), "Facture");

    // Operations and split lines are held in separate containers, so both are cleared before the
    // next book is built.
    compte->operations.clear();
    compte->sousOperations.clear();
    // One different category is enough to have the lines booked apart. Each is then an entry that
    // balances: 72 = 12 + 60 for the first and 48 = 8 + 40 for the second.
    AddWithTva(Pointee(-120, -20, kAchats, kFournisseur, kTva20),
               {Split(-72, -12, kAchats, kFournisseur, kTva20, "Papier"),
                Split(-48, -8, kFournitures, kFournisseur, kTva20, "Encre")});
    ASSERT_TRUE(Run());
    EXPECT_TRUE(report.empty());
    ExpectLines({{"AC", "401F", 0, 72},
                 {"AC", "445710", 12, 0},
                 {"AC", "601000", 60, 0},
                 {"AC", "401F", 0, 48},
                 {"AC", "445710", 8, 0},
                 {"AC", "606000", 40, 0}});
    EXPECT_EQ(Bytes(At(1).libelle), "Facture/Papier");
    EXPECT_EQ(Bytes(At(6).libelle), "Facture/Encre");

    // A split line's journal follows its category, or in the Ciel PC
    // formats the operation's.
    compte->operations.clear();
    compte->sousOperations.clear();
    // The second split line has a purchase category but a positive amount, so the customer is
    // still debited and the charge account credited. The accounts and sides stay the same in the
    // three formats; the journal of that line is what changes.
    AddWithTva(Pointee(100, 0, kVentes, kClient, 0),
               {Split(60, 0, kVentes, kClient, 0, "Conseil"), Split(40, 0, kAchats, kClient, 0, "Frais")});
    const CPExportComptaFormat formats[] = {0, kCPExportCielPC, kCPExportCielPCAnalytique};
    for (CPExportComptaFormat format : formats) {
        SCOPED_TRACE(int(format));
        infos.formatEcritures = format;
        ASSERT_TRUE(Run());
        const std::string frais = format == 0 ? "AC" : "VE";
        ExpectLines({{"VE", "411C", 60, 0}, {"VE", "706000", 0, 60}, {frais, "411C", 40, 0}, {frais, "601000", 0, 40}});
    }
}

TEST_F(ExportComptable, AVoidOperationSpreadOverOtherThirdPartiesMovesEachSplitLineBetweenThem)
{
    infos.exportBanque = 0;
    // The operation itself has no category and no VAT. Its third party is the side that each split
    // line is set against.
    Operation op = Pointee(100, 0, 0, kClient, 0);
    op.fictive = 1;
    // The 100 on the customer is divided between the two others: each share credits its own third
    // party and debits 411C, so the customer's debits come to 60 + 40 = 100.
    AddWithTva(op, {Split(60, 0, 0, kAssocie, 0, "Part A"), Split(40, 0, 0, kFournisseur, 0, "Part F")});
    ASSERT_TRUE(Run());
    EXPECT_TRUE(report.empty());
    // Without category the split lines stay in the miscellaneous journal.
    ExpectLines({{"OD", "455A", 0, 60}, {"OD", "411C", 60, 0}, {"OD", "401F", 0, 40}, {"OD", "411C", 40, 0}});
}

TEST_F(ExportComptable, AnOperationNotReconciledOrVoidIsOnlyPartlyExported)
{
    // The bank pass runs alone, since that is where an operation without reconciliation, or a void
    // one, cannot be booked in full.
    infos.exportAchatVente = 0;
    // The operations still to reconcile are dated after the 20th, the day of the last
    // reconciliation. An earlier date would bring the other message, that the reconciliation dates
    // are not adjusted, which the next test covers.
    Add(Op(25, 3, 2024, -50, "Engagee", kOpEngagee));
    Add(Op(27, 3, 2024, 40, "Recette", kOpPrevue));
    Operation voidOp = Pointee(-30, 0, kAchats, kFournisseur, 0, "Fictive");
    voidOp.fictive = 1;
    Add(voidOp);
    // An amount below a ten-thousandth books nothing and lacks nothing.
    Add(Op(26, 3, 2024, 0.00005, "Rien", kOpEngagee));
    EXPECT_FALSE(Run());
    EXPECT_EQ(ecritures.GetNumItems(), 0u);
    // An octal escape takes at most three digits, so the letter after \216 stays a letter. A
    // hexadecimal escape would take in a following "e" as one more digit.
    const std::string partial = "Op\216ration que partiellement export\216e";
    ASSERT_EQ(report.size(), 4u);
    // The last reconciliation (the void operation's) is before an operation
    // still to reconcile: the dates are adjusted, the reconciliation behind.
    EXPECT_EQ(report[0], Record({"Le pointage n'est pas \210 jour au 31/12/24."}));
    // The records follow the order in which the operations were added, not their dates: the void
    // operation of the 10th comes last. Each names the journal, day, label and signed amount; the
    // operation of 0.00005 has none.
    EXPECT_EQ(report[1], Record({partial, "BQ", "25/03/24", "Engagee", "-50,00"}));
    EXPECT_EQ(report[2], Record({partial, "BQ", "27/03/24", "Recette", "40,00"}));
    EXPECT_EQ(report[3], Record({partial, "BQ", "10/03/24", "Fictive", "-30,00"}));
}

TEST_F(ExportComptable, UnadjustedReconciliationDatesAreReportedOncePerCallEvenWithoutOperations)
{
    Add(Pointee(-30, 0, kAchats, kFournisseur, 0));
    // Not reconciled, but dated before the last reconciliation.
    Operation late = Op(15, 3, 2024, -10, "Oubli", kOpEngagee);
    late.categorie = kAchats;
    Add(late);
    // Neither operation is in this period. The record therefore comes from the state of the
    // account and not from an operation being exported.
    infos.exportFrom = CPGetDate(1, 1, 2025);
    infos.exportUpto = CPGetDate(31, 12, 2025);
    EXPECT_FALSE(Run());
    EXPECT_EQ(
        report,
        (std::vector<std::vector<std::string>>{Record({"Les dates de pointage du compte ne sont pas ajust\216es."})}));
    // The reconciliation dates matter to the bank pass alone, so the same account raises no
    // anomaly without it.
    infos.exportBanque = 0;
    EXPECT_TRUE(Run());
}

TEST_F(ExportComptable, AnIntraCommunityAcquisitionBooksItsVatBothWaysAndStillBalances)
{
    infos.exportBanque = 0;
    // The operation carries no VAT of its own, so the 200 comes from the rate, 20 percent of 1000.
    // Booked as a debit and as a credit on 445200 it cancels out: each side totals 1200, and the
    // supplier is owed 1000.
    Add(Pointee(-1000, 0, kAchats, kFournisseur, kAcquisition));
    ASSERT_TRUE(Run());
    EXPECT_TRUE(report.empty());
    ExpectLines(
        {{"AC", "401F", 0, 1000}, {"AC", "445200", 200, 0}, {"AC", "445200", 0, 200}, {"AC", "601000", 1000, 0}});
}

TEST_F(ExportComptable, MissingNumbersAreReportedForEachOperationOrSplitLineAndTheLinesStillMade)
{
    infos.exportBanque = 0;
    // The category, the third party and the rate all lack a number here, so one operation brings
    // three records, in that order.
    Add(Pointee(-120, -20, kDivers, kTiersSansNumero, kTvaSansNumero, "Sans numeros"));
    // The split lines differ from the operation by their category and are booked one by one, each
    // with its own record. They have no third party, and their lines take the operation's, 401F.
    AddWithTva(Pointee(-100, 0, kAchats, kFournisseur, 0),
               {Split(-60, 0, kDivers, 0, 0, "Un"), Split(-40, 0, kDivers, 0, 0, "Deux")});
    EXPECT_FALSE(Run());
    const std::string categorie = "Cat\216gorie sans no de compte";
    // The category's lines on the default charge account, which its
    // records name.
    const std::vector<std::string> parDefaut =
        Record({categorie + ", pass\216e au compte par d\216faut", "Divers", "6000000", "Charges \210 affecter"});
    // The third party's line on the default suppliers' account, which its
    // record names.
    EXPECT_EQ(
        report,
        (std::vector<std::vector<std::string>>{
            parDefaut,
            Record({"Tiers sans no de compte, pass\216 au compte par d\216faut", "Tiers X", "4010000", "Fournisseurs"}),
            Record({"Taux de TVA sans no de compte", "TVA sans compte"}), parDefaut, parDefaut}));
    // The default suppliers', VAT and charge accounts.
    ExpectLines({{"AC", "4010000", 0, 120},
                 {"AC", "4456600", 20, 0},
                 {"AC", "6000000", 100, 0},
                 {"AC", "401F", 0, 60},
                 {"AC", "6000000", 60, 0},
                 {"AC", "401F", 0, 40},
                 {"AC", "6000000", 40, 0}});
    // With no auxiliary account: the third party has none.
    EXPECT_EQ(Bytes(At(1).compte.intitule), "Fournisseurs");
    // On the collective default account nothing would tell the third party apart, and the
    // auxiliary stays empty instead of repeating the default number.
    EXPECT_EQ(Numero(At(1).auxiliaire), "");

    // The category alone is no anomaly: its lines go to the default
    // account, and a default account without number makes it one again.
    compte->operations.erase(compte->operations.begin());
    EXPECT_TRUE(Run());
    EXPECT_EQ(report, (std::vector<std::vector<std::string>>{parDefaut, parDefaut}));
    // The account is kept aside because the bank pass below runs with the default number back in
    // place.
    const CPComptaCompte charges = infos.compteCharges;
    SetPascal(infos.compteCharges.numero, "");
    EXPECT_FALSE(Run());
    // With no default account to name, the record is cut down to the category and its name, and
    // the export fails.
    EXPECT_EQ(report,
              (std::vector<std::vector<std::string>>{Record({categorie, "Divers"}), Record({categorie, "Divers"})}));
    infos.compteCharges = charges;
    // Added again behind the split operation, which is then the first and is the one erased below.
    // The bank pass thus meets a single operation, the one that lacks the three numbers.
    Add(Pointee(-120, -20, kDivers, kTiersSansNumero, kTvaSansNumero, "Sans numeros"));

    // The bank pass words its records its own way; it books nothing on
    // the category.
    compte->operations.erase(compte->operations.begin());
    infos.exportAchatVente = 0;
    infos.exportBanque = 1;
    EXPECT_FALSE(Run());
    // Even with the default charge account restored, the category's record names no account,
    // because this pass makes no line that would use it.
    EXPECT_EQ(report, (std::vector<std::vector<std::string>>{
                          Record({categorie + " : ", "Divers"}),
                          Record({"Tiers sans no de compte :", "Tiers X", "4010000", "Fournisseurs"}),
                          Record({"Taux de TVA sans no de compte :", "TVA sans compte"})}));
}

TEST_F(ExportComptable, AnEntryThatDoesNotBalanceIsReportedWithItsJournalAndItsLinesKept)
{
    infos.exportBanque = 0;
    // VAT without rate: the charge carries the amount less its VAT, and
    // nothing carries the VAT.
    Add(Pointee(-120, -20, kAchats, kFournisseur, 0, "Sans taux"));
    EXPECT_FALSE(Run());
    // The debit of 100 stands against a credit of 120. The lines are kept as they came out,
    // without a balancing line, and the false result with its record is what tells the caller.
    ExpectLines({{"AC", "401F", 0, 120}, {"AC", "601000", 100, 0}});
    EXPECT_EQ(report, (std::vector<std::vector<std::string>>{
                          Record({"Ecritures non \216quilibr\216es", "AC", "10/03/24", "Sans taux", "-120,00"})}));
}

TEST_F(ExportComptable, AnalyticAccountsComeFromTheAssignmentsName)
{
    infos.exportBanque = 0;
    Operation op = Pointee(-100, 0, kAchats, kFournisseur, 0);
    // The id of the assignment whose name SetUp gave as "AN01 Atelier du port".
    op.affectation = 1;
    Add(op);
    // The next operation, without assignment, carries none of it.
    Add(Pointee(-50, 0, kAchats, kFournisseur, 0));
    ASSERT_TRUE(Run());
    ASSERT_EQ(ecritures.GetNumItems(), 4u);
    // The analytic account goes to the charge line, the second one, and not to the supplier's line
    // before it.
    EXPECT_EQ(Numero(At(2).analytique), "AN01");
    EXPECT_EQ(Bytes(At(2).analytique.intitule), "Atelier du port");
    EXPECT_EQ(Numero(At(1).analytique), "");
    // The fourth line is the second operation's charge, the one that would show an assignment
    // carried over. Its analytic account is compared with a new one over the whole structure, so
    // bytes left past an empty text would be found too.
    const CPComptaEcriture next = At(4);
    const CPComptaCompte none;
    EXPECT_EQ(std::memcmp(&next.analytique, &none, sizeof none), 0);
}

TEST_F(ExportComptable, TheRegistersOperationsAreExportedWhateverTheirDates)
{
    Add(Pointee(120, 20, kVentes, kClient, kTva20));
    // The sale is of 2024 and this period leaves it out, so lines can come only from the
    // register's own operations.
    infos.exportFrom = CPGetDate(1, 1, 2025);
    infos.exportUpto = CPGetDate(31, 12, 2025);
    MakeList();
    // The list is made after the operation has been added and is loaded without display groups, so
    // it holds the operation itself when the export reads it.
    list->GetPrefs().displayGroups = 0;
    list->Preload();
    // Both the register and this setting are needed. The second half passes the same register with
    // the setting off, and the period applies again.
    infos.exportSelection = 1;
    ASSERT_TRUE(Run(list.get()));
    EXPECT_EQ(ecritures.GetNumItems(), 5u);
    // Without the selection setting, the period holds.
    infos.exportSelection = 0;
    ASSERT_TRUE(Run(list.get()));
    EXPECT_EQ(ecritures.GetNumItems(), 0u);
}

TEST_F(ExportComptable, BookLinesNeedThePurchasesAndSalesSetting)
{
    Add(Pointee(-120, -20, kAchats, kFournisseur, kTva20));
    infos.exportAchatVente = 0;
    // Switching the setting off is no anomaly: the call succeeds with no line, and no dialog is
    // opened either.
    ASSERT_TRUE(RunLivre());
    EXPECT_EQ(lignes.GetNumItems(), 0u);
    EXPECT_TRUE(dialogs.progress.empty());
}

TEST_F(ExportComptable, AnExpenseGivesOneBookLineWithItsRateThirdPartyModeAndReconciliation)
{
    Operation op = Pointee(-120, -20, kAchats, kFournisseur, kTva20);
    // Only the book line shows the payment mode, by its name; the double-entry tests leave it
    // unset.
    op.mode = 1;
    Add(op);
    ASSERT_TRUE(RunLivre());
    EXPECT_TRUE(report.empty());
    ASSERT_EQ(lignes.GetNumItems(), 1u);
    CPComptaDepenseRecette ligne;
    lignes.GetArrayItem(1, &ligne);
    EXPECT_EQ(Bytes(ligne.journal), "AC");
    // A book line keeps the signs of the operation and has no debit or credit side: the expense
    // stays -120, VAT included, with -20 of VAT.
    EXPECT_DOUBLE_EQ(ligne.montant, -120);
    EXPECT_DOUBLE_EQ(ligne.montantTva, -20);
    EXPECT_DOUBLE_EQ(ligne.tauxTva, 20);
    EXPECT_EQ(Bytes(ligne.codeTva), "TVA 20");
    EXPECT_EQ(Numero(ligne.compte), "601000");
    EXPECT_EQ(Numero(ligne.tiers), "401F");
    EXPECT_EQ(Bytes(ligne.nomTiers), "Fournisseur F");
    EXPECT_EQ(Bytes(ligne.modePaiement), "Ch\217que");
    EXPECT_EQ(Numero(ligne.banque), "5120000");
    EXPECT_TRUE(ligne.pointe);
    EXPECT_EQ(ligne.datePointe, CPGetDate(20, 3, 2024));
    // The book is made in a single pass, under the same message as the purchases and sales pass of
    // the entries.
    ASSERT_EQ(dialogs.progress.size(), 1u);
    EXPECT_EQ(dialogs.progress[0].message, "Comptes de charges et produits...");
    EXPECT_EQ(dialogs.progress[0].values.back(), 100);
}

TEST_F(ExportComptable, ABookLineOfAThirdPartyWithoutNumberTakesTheDefaultAccountAndTheReportSaysSo)
{
    Add(Pointee(-120, -20, kAchats, kTiersSansNumero, kTva20));
    // Falling back on the default account is reported and still counts as success, so a report
    // that is not empty does not mean that the call failed.
    ASSERT_TRUE(RunLivre());
    ASSERT_EQ(lignes.GetNumItems(), 1u);
    CPComptaDepenseRecette ligne;
    lignes.GetArrayItem(1, &ligne);
    EXPECT_EQ(Numero(ligne.tiers), "4010000");
    // The line keeps the third party's name beside the default number; without it the book could
    // not tell whose expense this was.
    EXPECT_EQ(Bytes(ligne.nomTiers), "Tiers X");
    EXPECT_EQ(
        report,
        (std::vector<std::vector<std::string>>{Record(
            {"Tiers sans no de compte, pass\216 au compte par d\216faut", "Tiers X", "4010000", "Fournisseurs"})}));
}

TEST_F(ExportComptable, ASplitOperationGivesABookLinePerSplitLineAndThreeAccountingLinesEach)
{
    Operation op = Pointee(100, 10, kVentes, kClient, 0);
    op.mode = 1;
    // The operation has no rate while the first split line has one, so the rates checked below
    // come from the split lines. The mode and the reconciliation are set on the operation alone,
    // and both lines show them.
    AddWithTva(op, {Split(60, 10, kVentes, kClient, kTva20, "Conseil"), Split(40, 0, kAchats, kClient, 0, "Frais")});
    ASSERT_TRUE(RunLivre());
    EXPECT_TRUE(report.empty());
    ASSERT_EQ(lignes.GetNumItems(), 2u);
    const struct {
        const char *libelle, *journal, *compte;
        double montant;
    } expected[] = {{"Facture/Conseil", "VE", "706000", 60}, {"Facture/Frais", "AC", "601000", 40}};
    for (unsigned int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        CPComptaDepenseRecette ligne;
        lignes.GetArrayItem(i, &ligne);
        EXPECT_EQ(Bytes(ligne.libelle), expected[i - 1].libelle);
        EXPECT_EQ(Bytes(ligne.journal), expected[i - 1].journal);
        EXPECT_EQ(Numero(ligne.compte), expected[i - 1].compte);
        EXPECT_DOUBLE_EQ(ligne.montant, expected[i - 1].montant);
        EXPECT_EQ(Bytes(ligne.modePaiement), "Ch\217que");
        EXPECT_TRUE(ligne.pointe);
        EXPECT_EQ(ligne.datePointe, CPGetDate(20, 3, 2024));
    }

    CPArray_T<CPComptaDepRecEcriture> out;
    // A blank line whose presence would make the count 7. This output is replaced, unlike the
    // array of the double-entry lines, which goes on gathering.
    out.AddItem(CPComptaDepRecEcriture());  // replaced
    ASSERT_TRUE(RunLivreEcritures(out));
    ASSERT_EQ(out.GetNumItems(), 6u);
    const char* comptes[] = {"5120000", "411C", "706000", "5120000", "411C", "601000"};
    for (unsigned int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        CPComptaDepRecEcriture ecriture;
        out.GetArrayItem(i, &ecriture);
        // Each book line gives three lines: the bank, the third party and the category. The first
        // of the three, at i = 1 and i = 4, carries the amounts, and the two others hold 0, so
        // adding up the amounts of the six gives 60 + 40 without counting anything twice.
        const bool first = i % 3 == 1;
        EXPECT_EQ(Numero(ecriture.compte), comptes[i - 1]);
        EXPECT_DOUBLE_EQ(ecriture.montant, first ? (i == 1 ? 60 : 40) : 0);
        EXPECT_DOUBLE_EQ(ecriture.montantTva, first && i == 1 ? 10 : 0);
        EXPECT_DOUBLE_EQ(ecriture.tauxTva, first && i == 1 ? 20 : 0);
        // The VAT code is repeated on the three lines of a group, unlike the amount, VAT and
        // percentage, which stand on the first.
        EXPECT_EQ(Bytes(ecriture.codeTva), i <= 3 ? "TVA 20" : "");
        // The movement number here is the operation's id as it is, shared by its six lines, and
        // not twice the id as in the double-entry lines.
        EXPECT_EQ(ecriture.mouvement, compte->operations[0].first);
        EXPECT_EQ(Bytes(ecriture.journal), i <= 3 ? "VE" : "AC");
        EXPECT_TRUE(ecriture.pointe);
    }

    // Any anomaly reported leaves the output as it was.
    compte->sousOperations.begin()->second[1].tva = kTvaSansNumero;
    EXPECT_FALSE(RunLivreEcritures(out));
    EXPECT_EQ(out.GetNumItems(), 6u);
    EXPECT_EQ(report,
              (std::vector<std::vector<std::string>>{Record({"Taux de TVA sans no de compte", "TVA sans compte"})}));
}

TEST_F(ExportComptable, SavingsOrExcludedCategoriesGiveNoBookLineButAMissingNumberIsReported)
{
    Add(Pointee(-50, 0, kEpargne, 0, 0));
    Add(Pointee(-80, 0, kHorsAchatVente, kTiersSansNumero, 0));
    Operation fictive = Pointee(-70, 0, kAchats, kFournisseur, 0);
    fictive.fictive = 1;
    // The void operation gives no line for itself. Its split line has another category and gives
    // the one book line expected, with the joined label.
    AddWithTva(fictive, {Split(-70, 0, kFournitures, 0, 0, "Stylos")});
    // Told, and no anomaly: nothing is booked on the third party.
    EXPECT_TRUE(RunLivre());
    ASSERT_EQ(lignes.GetNumItems(), 1u);
    CPComptaDepenseRecette ligne;
    lignes.GetArrayItem(1, &ligne);
    EXPECT_EQ(Bytes(ligne.libelle), "Facture/Stylos");
    // The third party of the excluded category is named without a default account, since no line
    // takes one. The short form of the record goes with the successful result.
    EXPECT_EQ(report, (std::vector<std::vector<std::string>>{Record({"Tiers sans no de compte", "Tiers X"})}));
}

}  // namespace

// Every byte of every line the passes make over a varied book, in each form
// a caller takes them (the gathering array, the lines handed one by one),
// in several formats and with the bank pass or without it: the digest of
// them all, recorded from the lines as the export made them when it
// cleared and copied every field of each line whole. The book holds what
// fills a line's fields differently: default accounts with bytes past
// their texts, labels long and short or none, split lines, analytic
// assignments, an intra-Community acquisition, third parties and rates
// without numbers, a void operation spread over third parties.
TEST_F(ExportComptable, EveryByteOfEveryLineStaysWhatTheExportMadeOfAVariedBook)
{
    // Defaults as a stored file may hold them: bytes left past their texts
    // and pad bytes set.
    const auto stale = [](CPComptaCompte& account, unsigned char seed) {
        account.pad = seed;
        account.numero[14] = seed;
        for (int n = 200; n < 256; n += 7)
            account.intitule[n] = static_cast<unsigned char>(seed + n);
    };
    stale(infos.compteClient, 0x11);
    stale(infos.compteBanque, 0x22);
    stale(infos.compteCharges, 0x33);
    stale(infos.compteTvaDeductible, 0x44);
    // The longest text a Pascal string can hold, as its length is one byte. The title then has no
    // unused bytes.
    SetPascal(infos.compteFournisseur.intitule, std::string(255, 'F'));

    // Long enough that joining it to another label, or copying it into a line, puts the handling
    // of long labels into the digest.
    const std::string longLabel(99, 'L');
    // Gives each operation of the book the same creation date, so that nothing taken from it can
    // depend on the day the test is run.
    const auto dated = [](Operation op) {
        op.header.creation = CPGetDate(2, 1, 2024);
        return op;
    };
    Operation sale = Pointee(120, 20, kVentes, kClient, kTva20, longLabel);
    sale.affectation = 1;
    Add(dated(sale));
    Add(dated(Pointee(-60, -10, kSansTiers, kFournisseur, kTva20, "Frais")));
    Add(dated(Pointee(-120, -20, kDivers, kTiersSansNumero, kTvaSansNumero, "")));
    Add(dated(Pointee(-1000, 0, kAchats, kFournisseur, kAcquisition, "Import")));
    Operation split = Pointee(-300, -50, kAchats, kFournisseur, kTva20, "Partage");
    SetPascal(split.noPiece, "P-17");
    // The amounts add up to the operation's, -200 - 100 = -300 with -50 of VAT, but the lines
    // differ in category, third party, rate and assignment, so they cannot be gathered into one
    // entry.
    SousOperation withAssignment = Split(-100, 0, kFournitures, kAssocie, 0, std::string(99, 'S'));
    withAssignment.affectation = 1;
    AddWithTva(dated(split), {Split(-200, -50, kAchats, kTiersSansNumero, kAcquisition, "Un"), withAssignment});
    Operation spread = Pointee(100, 0, 0, kClient, 0, "Ventilation");
    spread.fictive = 1;
    AddWithTva(dated(spread), {Split(60, 0, 0, kAssocie, 0, "Part A"), Split(40, 0, 0, kFournisseur, 0, "")});
    // Neither label nor third party is given here, and the cheque number is the one text of the
    // operation that could stand in for them.
    Operation noLabel = Pointee(75, 0, kVentes, 0, 0, "");
    SetPascal(noLabel.noCheque, "1234567");
    Add(dated(noLabel));
    // Not reconciled, though it has a category and a third party: the purchases pass can book it,
    // while the bank pass has no reconciliation to book.
    Operation waiting = Op(12, 3, 2024, -45, "En attente", kOpEngagee);
    waiting.categorie = kAchats;
    waiting.tiers = kFournisseur;
    Add(dated(waiting));
    Add(dated(Pointee(-15, 0, 0, 0, 0, "Sans rien")));

    // FNV-1a over the bytes, in order.
    std::uint64_t digest = 14695981039346656037ull;
    unsigned int count = 0;
    const auto take = [&](const CPComptaEcriture& line) {
        // Reads the line as raw memory, pad bytes included, and covers its whole size. The digest
        // therefore depends on the layout of CPComptaEcriture: a field added, moved or resized
        // changes it even when the accounting content is the same.
        const auto* bytes = reinterpret_cast<const unsigned char*>(&line);
        for (std::size_t n = 0; n < sizeof line; ++n)
            digest = (digest ^ bytes[n]) * 1099511628211ull;
        ++count;
    };
    // Changing the order of these runs, or adding one, changes the digest too, since a single
    // value runs on through them all.
    const struct {
        CPExportComptaFormat format;
        bool banque;
    } runs[] = {{0, true}, {kCPExportFEC, true}, {kCPExportPomo, true}, {kCPExportCielPCAnalytique, false}};
    for (const auto& run : runs) {
        infos.formatEcritures = run.format;
        infos.exportBanque = run.banque;
        // The result is not checked: the book lacks numbers in several places, and its lines are
        // wanted in spite of the anomalies.
        Run();
        for (unsigned int i = 1; i <= ecritures.GetNumItems(); ++i)
            take(At(i));
        CPHandleStream stream(true, true);
        CPTabCrStream report(&stream, true);
        // The same export with a function in place of the array. Its lines go into the digest
        // right after those of the array form, so each run counts in both forms.
        ORVExportComptableEcritures(*compte, nullptr, infos, take, report);
    }
    // The count covers both forms over the four runs. It tells the two kinds of failure apart: a
    // wrong count means lines gained or lost, and a right count with a wrong digest means that
    // some byte or the order has changed.
    EXPECT_EQ(count, 270u);
    EXPECT_EQ(digest, 17627504964992833358ull);
}
