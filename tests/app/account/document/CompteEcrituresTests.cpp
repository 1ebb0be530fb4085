// The accounting lines of operations and split lines: amounts and their
// sides, movement numbers and dates, the accounts the lists give, the
// nothing-to-book threshold, void operations, the intra-EU VAT pair, the
// euro amounts of a foreign account, and the expense and receipt book line.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/account/document/ORVAccountingLines.h"
#include "app/account/document/ORVEcrituresCache.h"
#include "app/account/document/ORVReusedEcriture.h"

#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/accounting/CPComptaCompte.h"
#include "framework/accounting/CPComptaRecords.h"
#include "framework/core/CPDate.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Turns both texts into length-prefixed strings, the form an account stores: byte 0 of `numero`
// and of `intitule` is the length, which the byte-level tests below rely on. The `PStr`
// temporaries end with the statement, so the account has to hold the texts itself.
CPComptaCompte Account(const std::string& numero, const std::string& intitule)
{
    return CPComptaCompte(PStr(numero).bytes, PStr(intitule).bytes);
}

std::string Numero(const CPComptaCompte& compte)
{
    return Bytes(compte.numero);
}

std::string Intitule(const CPComptaCompte& compte)
{
    return Bytes(compte.intitule);
}

// Gives each test one euro account with small lists of categories, VAT rates, third parties and
// payment modes, plus the default accounts a caller hands to the converters. The list records
// cover the lookup cases: with an account number and without one. An id that no list holds covers
// the third case.
class CompteEcritures : public CompteFixture {
protected:
    // Ids of the records added in `SetUp`. Tests pick an unused id, such as 9 for a category or 12
    // for a rate, to stand for a record that does not exist, and 0 for none, so a new record must
    // not take one of those ids.
    enum : short { kAchats = 1, kSansCompte = 2 };
    enum : short { kTva20 = 1, kAcquisition = 2, kTvaTiers = 3, kTvaSansCompte = 4 };
    enum : short { kFournisseur = 1, kClientSansCompte = 2 };

    void SetUp() override
    {
        CompteFixture::SetUp();
        compte = MakeCompte("Courant.cpt", "Courant");
        // The account's own currency is the euro here, so the expected `montantEuro` has the same
        // size as the amount booked. Only the tests that set another currency need rates in the
        // group.
        compte->devise = ORVDeviseCode("EUR");
        Categorie achats;
        SetPascal(achats.noCompte, "601000");
        AddListRecord(compte->GetCategories(), kAchats, "Achats", achats);
        AddListRecord(compte->GetCategories(), kSansCompte, "Divers", Categorie());
        // Four rates at the same 20 percent that differ in kind and account number. `kTvaTiers` is
        // the one whose account can stand in for a third party, `kAcquisition` the one used for
        // self-assessed VAT, and `kTvaSansCompte` has an empty number so that the fallback to the
        // default account can be seen.
        struct {
            short id;
            const char* name;
            AffectationTVA affectation;
            const char* numero;
        } rates[] = {{kTva20, "TVA 20", 1, "445660"},
                     {kAcquisition, "Acquisition CEE", 5, "445200"},
                     {kTvaTiers, "Tiers par TVA", 7, "467000"},
                     {kTvaSansCompte, "TVA sans compte", 1, ""}};
        for (const auto& rate : rates) {
            TauxTVA record;
            // A percentage, not a fraction: a base of 1000 gives 200 of VAT in the acquisition
            // test.
            record.taux = 20;
            record.affectation = rate.affectation;
            SetPascal(record.noCompte, rate.numero);
            AddListRecord(compte->GetTVAs(), rate.id, rate.name, record);
        }
        UserTiers fournisseur;
        SetPascal(fournisseur.noCompte, "401A");
        // The number 401A differs from the collective account 401000, so a test can tell the third
        // party's own account from the one it is grouped under.
        AddListRecord(compte->GetTiers(), kFournisseur, "Fournisseur A", fournisseur);
        AddListRecord(compte->GetTiers(), kClientSansCompte, "Client B", UserTiers());
        AddListRecord(compte->GetModes(), 1, "Cheque", Mode());
    }

    // `montant` includes the VAT and both amounts carry the same sign, negative for an expense:
    // `MakeOp(-120, -20)` is 100 before VAT plus 20 of VAT. The id 7 fixes the movement numbers
    // the tests expect, 2 * 7 = 14 and 2 * 7 + 1 = 15. Category, rate, third party, mode and
    // reconciliation date are left unset, and tests count on that meaning none.
    static Operation MakeOp(double montant, double montantTva = 0)
    {
        Operation op;
        op.header.dataID = 7;
        // Earlier than the operation date, so a line that mixed up its creation date and its
        // accounting date would fail.
        op.header.creation = CPGetDate(2, 1, 2024);
        op.date = CPGetDate(10, 3, 2024);
        op.montant = montant;
        op.montantTva = montantTva;
        SetPascal(op.libelle, "Facture");
        return op;
    }

    // The label is joined to the operation's on the lines made from it, giving "Facture/Ligne". A
    // split line has no date of its own here; its accounting lines take the operation's.
    static SousOperation MakeLine(double montant, double montantTva = 0)
    {
        SousOperation line;
        line.montant = montant;
        line.montantTva = montantTva;
        SetPascal(line.libelle, "Ligne");
        return line;
    }

    // The accounts the line converters are given.
    struct LineDefaults {
        // The first four are dereferenced for each set of lines and must not be null. The analytic
        // accounts are passed on as pointers and may be null, which means no analytic account.
        const CPComptaCompte* charges;
        const CPComptaCompte* tva;
        const CPComptaCompte* fournisseurs;
        const CPComptaCompte* banque;
        const CPComptaCompte* analytic[2];  // an operation's, without and with its flag
        const CPComptaCompte* sousAnalytic;  // a split line's
    };
    // Every accounting line of `op`, then of each of its split lines: each
    // converter fills what `into()` gives (a line, or a line filled again),
    // then `keep` takes whether the line was made.
    template <class Into, class Keep>
    void EveryLine(const Operation& op, const std::vector<SousOperation>& parts, const LineDefaults& d, Into&& into,
                   Keep&& keep)
    {
        // With no split line this makes nine calls: four converters for each of the two flag
        // values, then the bank. Each split line adds five, so two of them give 9 + 10 = 19.
        // `keep` is called even when no line was made, which lets two runs be compared position by
        // position; changing the order here changes it for both sides.
        const ORVAccountingLines& lines = compte->AccountingLines();
        // One flag drives two arguments at once: the first asks for the reconciliation date, or
        // the settlement side for a third party, and the last leaves out the part covered by split
        // lines. The mixed combinations are therefore not run by this helper.
        for (const bool flag : {false, true}) {
            // `into()` is an argument of the converter, whose result is in turn the argument of
            // `keep`. That nesting guarantees the order: get the line, fill it, then look at it.
            keep(lines.ConvertToEcritureChargeProduit(op, flag, into(), journal.bytes, *d.charges, d.analytic[flag],
                                                      flag));
            keep(lines.ConvertToEcritureTva(op, flag, into(), journal.bytes, *d.tva, flag));
            keep(lines.ConvertToEcritureTvaAcquiCEE(op, flag, into(), journal.bytes, flag));
            keep(lines.ConvertToEcritureTiers(op, flag, into(), journal.bytes, *d.fournisseurs, flag));
        }
        keep(lines.ConvertToEcritureBanque(op, into(), journal.bytes, *d.banque));
        for (const SousOperation& part : parts) {
            keep(lines.ConvertToEcritureChargeProduit(op, part, into(), journal.bytes, *d.charges, d.sousAnalytic));
            keep(lines.ConvertToEcritureTva(op, part, into(), journal.bytes, *d.tva));
            keep(lines.ConvertToEcritureTvaAcquiCEE(op, part, into(), journal.bytes));
            // A split line's third party is booked on both sides, first the debt and then its
            // settlement, as the flag loop does for the operation itself.
            for (const bool settlement : {false, true})
                keep(lines.ConvertToEcritureTiers(op, part, settlement, into(), journal.bytes, *d.fournisseurs));
        }
    }
    // The same over new lines, each made by `fresh()`; `keep` takes whether
    // the line was made and the line.
    template <class Fresh, class Keep>
    void EveryNewLine(const Operation& op, const std::vector<SousOperation>& parts, const LineDefaults& d,
                      Fresh&& fresh, Keep&& keep)
    {
        // Shared by the two lambdas below: the first resets it and hands out its address, the
        // second passes on what the converter left in it. `keep` must copy what it needs, since
        // the next call overwrites the same object.
        CPComptaEcriture out;
        EveryLine(
            op, parts, d,
            [&] {
                out = fresh();
                return &out;
            },
            [&](bool made) { keep(made, out); });
    }

    std::unique_ptr<MemoryCompte> compte;
    // The default numbers differ from those in the lists (600000 against 601000, 445600 against
    // 445660, 401000 against 401A), so each expectation shows whether the default or the record's
    // account was used.
    const CPComptaCompte charges = Account("600000", "Charges");
    const CPComptaCompte tvaDeductible = Account("445600", "TVA deductible");
    const CPComptaCompte fournisseurs = Account("401000", "Fournisseurs");
    const CPComptaCompte banque = Account("512000", "Banque");
    PStr journal{"AC"};
};

TEST_F(CompteEcritures, AReceiptWithoutVatGivesAProductCreditAndNoVatLine)
{
    // A positive amount is a receipt and goes to the credit side, even though the default account
    // passed in is the charges one: the sign picks the side, the account does not.
    const Operation op = MakeOp(100, 0);
    CPComptaEcriture line;
    EXPECT_FALSE(compte->AccountingLines().ConvertToEcritureTva(op, false, &line, journal.bytes, tvaDeductible, false));
    ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureChargeProduit(op, false, &line, journal.bytes, charges,
                                                                         nullptr, false));
    EXPECT_EQ(line.credit, 100);
    EXPECT_EQ(line.debit, 0);
    EXPECT_EQ(Numero(line.compte), "600000");
    EXPECT_EQ(line.montantEuro, 100);
}

TEST_F(CompteEcritures, AnExpenseGivesItsFourLinesOnTheirAccountsSidesAndMovements)
{
    // Worked through: the charge takes -120 - (-20) = -100, a debit of 100, and the VAT a debit of
    // 20. The third party gets the full 120 as a credit, so the three lines of movement 14 balance
    // at 120.
    Operation op = MakeOp(-120, -20);
    op.categorie = kAchats;
    op.tva = kTva20;
    op.tiers = kFournisseur;
    // Only the cheque number is filled in; `noPiece` stays empty so that the fallback on the lines
    // can be checked.
    SetPascal(op.noCheque, "1234567");
    op.datePointe = CPGetDate(15, 3, 2024);
    const CPComptaCompte analytic = Account("A1", "Atelier");

    CPComptaEcriture charge, tva, tiers, bank;
    ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureChargeProduit(op, false, &charge, journal.bytes, charges,
                                                                         &analytic, false));
    ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureTva(op, false, &tva, journal.bytes, tvaDeductible, false));
    ASSERT_TRUE(
        compte->AccountingLines().ConvertToEcritureTiers(op, false, &tiers, journal.bytes, fournisseurs, false));
    // The bank line goes to its own journal and takes the odd movement number, 15, and the
    // reconciliation date, since it belongs to the payment and not to the invoice.
    ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureBanque(op, &bank, PStr("BQ").bytes, banque));

    // `montantEuro` keeps the sign of the operation's amount whichever side is booked: -100 on the
    // debited charge and -120 on the credited third party. It cannot be summed to check that a
    // movement balances. The collective account repeats the line's account except for the third
    // party, where it stays at the default 401000 and the auxiliary account holds 401A.
    struct Expected {
        const CPComptaEcriture* line;
        double debit, credit, euro;
        const char *numero, *intitule, *centralisateur, *auxiliaire;
        std::uint32_t mouvement;
        CPDate date;
    } const expected[] = {
        {&charge, 100, 0, -100, "601000", "Achats", "601000", "", 14, op.date},
        {&tva, 20, 0, -20, "445660", "TVA 20", "445660", "", 14, op.date},
        {&tiers, 0, 120, -120, "401A", "Fournisseur A", "401000", "401A", 14, op.date},
        {&bank, 0, 120, -120, "512000", "Banque", "512000", "", 15, op.datePointe},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.numero);
        // Compared with a tolerance of a few units in the last place, because the amounts come out
        // of subtractions and a currency conversion.
        EXPECT_DOUBLE_EQ(e.line->debit, e.debit);
        EXPECT_DOUBLE_EQ(e.line->credit, e.credit);
        EXPECT_DOUBLE_EQ(e.line->montantEuro, e.euro);
        EXPECT_EQ(Numero(e.line->compte), e.numero);
        EXPECT_EQ(Intitule(e.line->compte), e.intitule);
        EXPECT_EQ(Numero(e.line->centralisateur), e.centralisateur);
        EXPECT_EQ(Numero(e.line->auxiliaire), e.auxiliaire);
        EXPECT_EQ(e.line->mouvement, e.mouvement);
        EXPECT_EQ(e.line->date, e.date);
        EXPECT_EQ(e.line->creation, CPDate(op.header.creation));
        EXPECT_EQ(Bytes(e.line->libelle), "Facture");
        EXPECT_EQ(Bytes(e.line->devise), "EUR");
        // Without a piece number, the cheque number.
        EXPECT_EQ(Bytes(e.line->noPiece), "1234567");
    }
    EXPECT_EQ(Bytes(charge.journal), "AC");
    EXPECT_EQ(Bytes(bank.journal), "BQ");
    // The analytic account was given to the charge converter alone; the VAT converter has no
    // parameter for one, and its line must show an empty number.
    EXPECT_EQ(Numero(charge.analytique), "A1");
    EXPECT_EQ(Numero(tva.analytique), "");
    // The collective account keeps the default's label, not the name of the third party that
    // replaced it as the line's account.
    EXPECT_EQ(Intitule(tiers.centralisateur), "Fournisseurs");
}

TEST_F(CompteEcritures, AnAmountBooksFromOneTenThousandthAndAShorterOneLeavesTheLineUntouched)
{
    // The limit applies to the absolute value and is inclusive: 0.0001 books and 0.00009 does not,
    // for receipts and expenses alike.
    const struct {
        double montant;
        bool books;
    } cases[] = {{0.0001, true}, {-0.0001, true}, {0.00009, false}, {-0.00009, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.montant);
        const Operation op = MakeOp(c.montant, 0);
        CPComptaEcriture line;
        // A marker no converter would write here: operation 7 gives 14 or 15. If it is still 99
        // after three refusals, none of them touched the movement number before returning false.
        line.mouvement = 99;
        EXPECT_EQ(compte->AccountingLines().ConvertToEcritureChargeProduit(op, false, &line, journal.bytes, charges,
                                                                           nullptr, false),
                  c.books);
        EXPECT_EQ(compte->AccountingLines().ConvertToEcritureTiers(op, true, &line, journal.bytes, fournisseurs, false),
                  c.books);
        EXPECT_EQ(compte->AccountingLines().ConvertToEcritureBanque(op, &line, journal.bytes, banque), c.books);
        if (!c.books) {
            EXPECT_EQ(line.mouvement, 99u);
        }
    }
}

TEST_F(CompteEcritures, AVoidOperationHasNoThirdPartyOrBankLineOfItsOwnButItsSplitLinesHave)
{
    Operation op = MakeOp(-120, -20);
    // Marks the operation as void. Its charge and VAT are still booked, while its own third-party
    // and bank lines are refused, although an amount and a third party are both present.
    op.fictive = 1;
    op.tiers = kFournisseur;
    CPComptaEcriture line;
    EXPECT_TRUE(compte->AccountingLines().ConvertToEcritureChargeProduit(op, false, &line, journal.bytes, charges,
                                                                         nullptr, false));
    EXPECT_TRUE(compte->AccountingLines().ConvertToEcritureTva(op, false, &line, journal.bytes, tvaDeductible, false));
    EXPECT_FALSE(
        compte->AccountingLines().ConvertToEcritureTiers(op, false, &line, journal.bytes, fournisseurs, false));
    EXPECT_FALSE(compte->AccountingLines().ConvertToEcritureBanque(op, &line, journal.bytes, banque));
    // The void mark does not reach the third-party line of a split line: the same operation that
    // was refused above is accepted here, for the split line's 50.
    const SousOperation sous = MakeLine(-50);
    ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureTiers(op, sous, false, &line, journal.bytes, fournisseurs));
    EXPECT_EQ(Bytes(line.libelle), "Facture/Ligne");
    EXPECT_EQ(line.credit, 50);
}

TEST_F(CompteEcritures, AccountsComeFromNumberedRecordsAndTheThirdPartyLookupGoesInItsOrder)
{
    // A category without number, or one that no longer exists, keeps the
    // default account with its label.
    for (short categorie : {short(kSansCompte), short(9)}) {
        // Both cases end on the caller's account as a whole. For `kSansCompte` the label stays
        // "Charges" and does not become "Divers", so number and label are never taken from
        // different records.
        Operation op = MakeOp(-10);
        op.categorie = categorie;
        CPComptaEcriture line;
        ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureChargeProduit(op, false, &line, journal.bytes, charges,
                                                                             nullptr, false));
        EXPECT_EQ(Numero(line.compte), "600000");
        EXPECT_EQ(Intitule(line.compte), "Charges");
    }
    // A VAT rate without number keeps the default VAT account.
    {
        // The VAT amount is given on the operation, -2, so the line can still be booked without an
        // account number on the rate; only the account falls back.
        Operation op = MakeOp(-12, -2);
        op.tva = kTvaSansCompte;
        CPComptaEcriture line;
        ASSERT_TRUE(
            compte->AccountingLines().ConvertToEcritureTva(op, false, &line, journal.bytes, tvaDeductible, false));
        EXPECT_EQ(Numero(line.compte), "445600");
    }

    // The third party of a split line: its own, else a rate of the third-
    // party kind, else its operation's; a third party without number gives
    // its name and an empty number.
    Operation op = MakeOp(-100);
    op.tiers = kFournisseur;
    // The cases run down the lookup order while the operation's own third party stays set. In the
    // first, the split line's third party wins over the rate even though it has no number. In the
    // second, with no third party, the rate's account is used. In the third, the plain 20 percent
    // rate does not count and the operation's supplier is reached.
    const struct {
        short tiers, tva;
        const char *numero, *intitule;
    } cases[] = {{kClientSansCompte, kTvaTiers, "", "Client B"},
                 {0, kTvaTiers, "467000", "Tiers par TVA"},
                 {0, kTva20, "401A", "Fournisseur A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intitule);
        SousOperation sous = MakeLine(-40);
        sous.tiers = c.tiers;
        sous.tva = c.tva;
        CPComptaEcriture line;
        ASSERT_TRUE(
            compte->AccountingLines().ConvertToEcritureTiers(op, sous, false, &line, journal.bytes, fournisseurs));
        // Unlike a category, a third party without a number does not fall back to the default
        // account. The line carries an empty number with the name "Client B", and the collective
        // account alone still tells where it belongs.
        EXPECT_EQ(Numero(line.compte), c.numero);
        EXPECT_EQ(Intitule(line.compte), c.intitule);
        EXPECT_EQ(Intitule(line.auxiliaire), c.intitule);
        EXPECT_EQ(Numero(line.centralisateur), "401000");
    }
    // An operation without third party and a plain rate keeps the
    // collective account.
    Operation plain = MakeOp(-100);
    // The rate is set on purpose: a rate of the ordinary kind has an account number, 445660, and
    // must not be taken for a third party's account.
    plain.tva = kTva20;
    CPComptaEcriture line;
    ASSERT_TRUE(
        compte->AccountingLines().ConvertToEcritureTiers(plain, false, &line, journal.bytes, fournisseurs, false));
    EXPECT_EQ(Numero(line.compte), "401000");
}

TEST_F(CompteEcritures, ASettlementTakesTheReconciliationDateAndTheNextMovementOnTheChargeSide)
{
    // No reconciliation date yet, so the settlement falls back to the operation's date. It is
    // booked on the debit side, against the credit the same expense gives as a debt, and under 15
    // so that it sits in the bank line's movement.
    Operation op = MakeOp(-120);
    CPComptaEcriture line;
    ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureTiers(op, true, &line, journal.bytes, fournisseurs, false));
    EXPECT_EQ(line.date, CPDate(op.date));
    EXPECT_EQ(line.mouvement, 15u);
    EXPECT_EQ(line.debit, 120);
    // Same operation, now reconciled: only the date of the settlement should change.
    op.datePointe = CPGetDate(20, 3, 2024);
    ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureTiers(op, true, &line, journal.bytes, fournisseurs, false));
    EXPECT_EQ(line.date, CPDate(op.datePointe));
    // The reconciliation date on request, the operation's on split lines.
    ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureChargeProduit(op, true, &line, journal.bytes, charges,
                                                                         nullptr, false));
    EXPECT_EQ(line.date, CPDate(op.datePointe));
    // Asking for the reconciliation date moves the charge line's date but not its movement: it
    // stays at 14, with the VAT and the debt.
    EXPECT_EQ(line.mouvement, 14u);
    // This overload has no date flag, so even with a reconciliation date set the split line's
    // charge keeps the operation's date.
    ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureChargeProduit(op, MakeLine(-10), &line, journal.bytes,
                                                                         charges, nullptr));
    EXPECT_EQ(line.date, CPDate(op.date));
}

TEST_F(CompteEcritures, WithoutItsSplitPartAWhollySplitOperationBooksNothingOfItsOwn)
{
    // The split totals are fields of the operation, so the test sets them directly and needs no
    // split lines. With the last argument true the converters subtract them: -120 - (-120) and -20
    // - (-20) both leave zero, which is under the booking threshold.
    Operation op = MakeOp(-120, -20);
    op.montantSousOp = -120;
    op.montantTvaSousOp = -20;
    CPComptaEcriture line;
    EXPECT_FALSE(compte->AccountingLines().ConvertToEcritureChargeProduit(op, false, &line, journal.bytes, charges,
                                                                          nullptr, true));
    EXPECT_FALSE(compte->AccountingLines().ConvertToEcritureTva(op, false, &line, journal.bytes, tvaDeductible, true));
    EXPECT_FALSE(compte->AccountingLines().ConvertToEcritureTiers(op, false, &line, journal.bytes, fournisseurs, true));
    // Partly split: the remainder.
    op.montantSousOp = -60;
    // What remains is -60 including -10 of VAT. The charge is booked for 60 - 10 = 50 and the
    // third party for the full 60.
    op.montantTvaSousOp = -10;
    ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureChargeProduit(op, false, &line, journal.bytes, charges,
                                                                         nullptr, true));
    EXPECT_DOUBLE_EQ(line.debit, 50);
    ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureTiers(op, false, &line, journal.bytes, fournisseurs, true));
    EXPECT_DOUBLE_EQ(line.credit, 60);
}

TEST_F(CompteEcritures, AnIntraEuAcquisitionBooksItsSelfAssessedVatOnTheRatesAccount)
{
    // No VAT amount is given: the supplier charged none, so the converter works it out from the
    // base and the rate, 1000 * 20 / 100 = 200.
    Operation op = MakeOp(-1000);
    op.tva = kAcquisition;
    CPComptaEcriture line;
    ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureTvaAcquiCEE(op, false, &line, PStr("BANQUE").bytes, false));
    EXPECT_DOUBLE_EQ(line.debit, 200);
    EXPECT_DOUBLE_EQ(line.montantEuro, -200);
    EXPECT_EQ(Numero(line.compte), "445200");
    EXPECT_EQ(Intitule(line.compte), "Acquisition CEE");
    // The journal code on a line holds four characters; a longer one is cut, not refused.
    EXPECT_EQ(Bytes(line.journal), "BANQ");
    // The converter makes one half of the pair. The other half is the same line with its sides
    // swapped and its euro amount negated, so the two cancel out.
    line.SwitchDebCred();
    EXPECT_DOUBLE_EQ(line.credit, 200);
    EXPECT_DOUBLE_EQ(line.debit, 0);
    EXPECT_DOUBLE_EQ(line.montantEuro, 200);

    // The split-line form at the split line's rate.
    SousOperation sous = MakeLine(-500);
    // The base is the split line's own amount: 500 * 20 / 100 = 100, not the 200 of the whole
    // operation.
    sous.tva = kAcquisition;
    ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureTvaAcquiCEE(op, sous, &line, journal.bytes));
    EXPECT_DOUBLE_EQ(line.debit, 100);

    // No rate, a rate without number, or no base: nothing.
    for (short tva : {short(0), short(kTvaSansCompte), short(12)}) {
        // This converter is given no default account, so a rate without a number means no line,
        // where the ordinary VAT line would fall back to the caller's account.
        op.tva = tva;
        EXPECT_FALSE(compte->AccountingLines().ConvertToEcritureTvaAcquiCEE(op, false, &line, journal.bytes, false));
    }
    op.tva = kAcquisition;
    // The split part equals the whole amount, so with the last argument true the base is -1000 -
    // (-1000) = 0 and no VAT is due.
    op.montantSousOp = -1000;
    EXPECT_FALSE(compte->AccountingLines().ConvertToEcritureTvaAcquiCEE(op, false, &line, journal.bytes, true));
}

TEST_F(CompteEcritures, AForeignAccountsLinesCarryItsCodeAndEuroAmountsThroughTheGroupsRates)
{
    // The rates are added to the group, not to the account. The euro needs its own entry, at 1,
    // beside the dollar at 0.5.
    for (auto [id, code, taux] : {std::tuple<short, const char*, double>{1, "EUR", 1}, {2, "USD", 0.5}}) {
        Devise devise;
        devise.taux = taux;
        group->GetDevises().AddResource(id, PStr(code).bytes, devise, nullptr);
    }
    compte->devise = ORVDeviseCode("USD");
    CPComptaEcriture line;
    ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureBanque(MakeOp(-1000), &line, journal.bytes, banque));
    // Debit and credit stay in the account's currency, here 1000 dollars; only `montantEuro` is
    // converted, -1000 * 0.5 = -500, with the sign of the operation.
    EXPECT_EQ(Bytes(line.devise), "USD");
    EXPECT_DOUBLE_EQ(line.credit, 1000);
    EXPECT_DOUBLE_EQ(line.montantEuro, -500);
}

TEST_F(CompteEcritures, TheBookLineTakesItsRecordsNamesAndLeavesANothingOperationAlone)
{
    Operation op = MakeOp(-120, -20);
    op.categorie = kAchats;
    op.tva = kTva20;
    op.tiers = kFournisseur;
    op.mode = 1;
    op.status = kOpPointee;
    op.datePointe = CPGetDate(15, 3, 2024);
    SetPascal(op.noPiece, "F-12");
    const CPComptaCompte produits = Account("700000", "Produits");
    const CPComptaCompte tiers = Account("411000", "Clients");

    CPComptaDepenseRecette book;
    // Preset to a value other than the expected 100, to show that the converter writes the
    // percentage itself.
    book.pourcentage = 50;
    ASSERT_TRUE(
        compte->AccountingLines().ConvertToDepenseRecette(op, &book, journal.bytes, produits, tiers, banque, false));
    // The book line uses the operation's id as it is, 7, where the accounting lines double it.
    EXPECT_EQ(book.mouvement, 7u);
    EXPECT_EQ(book.date, CPDate(op.date));
    // One signed amount including VAT, with the VAT beside it: no debit and credit sides, and no
    // subtraction as on the charge line.
    EXPECT_DOUBLE_EQ(book.montant, -120);
    EXPECT_DOUBLE_EQ(book.montantTva, -20);
    EXPECT_DOUBLE_EQ(book.tauxTva, 20);
    EXPECT_EQ(Bytes(book.codeTva), "TVA 20");
    EXPECT_EQ(Numero(book.compte), "601000");
    EXPECT_EQ(Numero(book.tiers), "401A");
    EXPECT_EQ(Bytes(book.nomTiers), "Fournisseur A");
    EXPECT_EQ(Bytes(book.modePaiement), "Cheque");
    EXPECT_EQ(Bytes(book.noPiece), "F-12");
    EXPECT_EQ(Numero(book.banque), "512000");
    EXPECT_EQ(book.pourcentage, 100);
    EXPECT_TRUE(book.pointe);
    EXPECT_EQ(book.datePointe, CPDate(op.datePointe));

    // Reconciled only for status 2.
    for (OpStatus status : {kOpPrevue, kOpEngagee}) {
        // The reconciliation date stays set while the status changes, so the flag is shown to
        // follow the status and not the presence of a date.
        op.status = status;
        ASSERT_TRUE(compte->AccountingLines().ConvertToDepenseRecette(op, &book, journal.bytes, produits, tiers, banque,
                                                                      false));
        EXPECT_FALSE(book.pointe);
    }

    // A split line without a third party of its own: the default account,
    // named by its operation's third party, dated as its operation.
    SousOperation sous = MakeLine(-60, -10);
    CPComptaDepenseRecette split;
    ASSERT_TRUE(
        compte->AccountingLines().ConvertToDepenseRecette(op, sous, &split, journal.bytes, produits, tiers, banque));
    EXPECT_EQ(Bytes(split.libelle), "Facture/Ligne");
    // The split line has no category, and the operation's `kAchats` is not borrowed: the account
    // is the default 700000, not 601000. The third party's number is likewise the default; only
    // the name comes from the operation.
    EXPECT_EQ(Numero(split.compte), "700000");
    EXPECT_EQ(Numero(split.tiers), "411000");
    EXPECT_EQ(Bytes(split.nomTiers), "Fournisseur A");
    EXPECT_EQ(split.datePointe, CPDate(op.datePointe));
    EXPECT_DOUBLE_EQ(split.montant, -60);

    // Nothing to book: the record as the caller left it.
    CPComptaDepenseRecette untouched;
    // As in the threshold test, 99 shows that a refusal happens before anything is written to the
    // movement number.
    untouched.mouvement = 99;
    EXPECT_FALSE(compte->AccountingLines().ConvertToDepenseRecette(MakeOp(0.00005, 0.00005), &untouched, journal.bytes,
                                                                   produits, tiers, banque, false));
    // The operation itself is large enough to book, but a split line is judged on its own amounts,
    // and these are zero.
    EXPECT_FALSE(compte->AccountingLines().ConvertToDepenseRecette(op, MakeLine(0, 0), &untouched, journal.bytes,
                                                                   produits, tiers, banque));
    EXPECT_EQ(untouched.mouvement, 99u);
}

// An export reads the account's records and currency through its cache:
// every line it makes is, byte for byte, the line made without the cache,
// for operations and split lines on every kind of record (numbered or not,
// missing, a rate of the third-party kind, an intra-EU acquisition), in
// euros and in another currency; a change of a list the cache read is seen
// by the next line.
TEST_F(CompteEcritures, TheExportsCacheMakesTheLinesMadeWithoutItAndSeesAChangedList)
{
    // 0.7 has no exact binary form, so converted amounts get rounded. A cached rate that went
    // through another calculation would show up in the byte comparison, which a rate like 0.5
    // could hide.
    for (auto [id, code, taux] : {std::tuple<short, const char*, double>{1, "EUR", 1}, {2, "USD", 0.7}}) {
        Devise devise;
        devise.taux = taux;
        group->GetDevises().AddResource(id, PStr(code).bytes, devise, nullptr);
    }
    const CPComptaCompte produits = Account("700000", "Produits");
    const CPComptaCompte clients = Account("411000", "Clients");
    // A fixed seed repeats the same operations from run to run, so the operation number in a
    // failure message can be looked into again.
    std::mt19937 random(23);
    std::uniform_int_distribution<int> pick(0, 99);
    // Every line of an operation, then of each of its split lines, as bytes.
    auto linesOf = [&](const Operation& op, const std::vector<SousOperation>& parts) {
        std::vector<std::vector<unsigned char>> all;
        // Takes both record types, accounting and book lines. The result is appended as a last
        // byte, so a refused line and a made one differ even when their contents match; refused
        // lines are compared in full here too.
        auto keep = [&all](bool made, const auto& record) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
            all.emplace_back(bytes, bytes + sizeof record);
            all.back().push_back(made ? 1 : 0);
        };
        // Clears the object as raw memory, because the comparison covers every byte, including any
        // the constructor may leave unset. The cast to `void*` states that overwriting a class
        // object this way is intended.
        auto line = [] {
            CPComptaEcriture out;
            std::memset(static_cast<void*>(&out), 0, sizeof out);
            return out;
        };
        auto book = [] {
            CPComptaDepenseRecette out;
            std::memset(static_cast<void*>(&out), 0, sizeof out);
            return out;
        };
        EveryNewLine(op, parts, {&charges, &tvaDeductible, &fournisseurs, &banque, {&banque, &banque}, nullptr}, line,
                     keep);
        for (const bool flag : {false, true}) {
            CPComptaDepenseRecette entry = book();
            // `entry` is bound by reference, so `keep` reads it after the converter has filled it,
            // in whatever order the compiler evaluates the two arguments.
            keep(compte->AccountingLines().ConvertToDepenseRecette(op, &entry, journal.bytes, produits, clients, banque,
                                                                   flag),
                 entry);
        }
        for (const SousOperation& part : parts) {
            CPComptaDepenseRecette entry = book();
            keep(compte->AccountingLines().ConvertToDepenseRecette(op, part, &entry, journal.bytes, produits, clients,
                                                                   banque),
                 entry);
        }
        return all;
    };
    for (const DeviseCode devise : {ORVDeviseCode("EUR"), ORVDeviseCode("USD")}) {
        SCOPED_TRACE(devise);
        // Set before the reference lines are made and before the cache is built, so both work in
        // the same currency.
        compte->devise = devise;
        std::vector<std::pair<Operation, std::vector<SousOperation>>> operations;
        for (int n = 0; n < 60; ++n) {
            // Amounts run from -60 * 3.25 = -195 to 39 * 3.25 = 126.75 and include zero, so both
            // sides and the nothing-to-book case occur. About one operation in three has VAT.
            Operation op = MakeOp((pick(random) - 60) * 3.25, pick(random) % 3 ? 0 : -1.5);
            op.categorie = short(pick(random) % 4);  // 3: none in the list
            op.tva = short(pick(random) % 6);        // 5: none in the list
            // Id 3 is again not in the list, and for the mode below id 2 is not; 0 means none.
            op.tiers = short(pick(random) % 4);
            op.mode = short(pick(random) % 3);
            op.status = OpStatus(pick(random) % 3);
            // Dates count in seconds, so this is zero to four days after the operation.
            op.datePointe = op.date + 86400 * (pick(random) % 5);
            std::vector<SousOperation> parts;
            for (int l = 0, count = pick(random) % 3; l < count; ++l) {
                // The parts need not add up to the operation, and its split totals are not filled
                // in: each converter is compared with itself, with and without the cache, and no
                // amounts are checked.
                SousOperation part = MakeLine(op.montant / 3, op.montantTva / 3);
                part.categorie = short(pick(random) % 4);
                part.tva = short(pick(random) % 6);
                part.tiers = short(pick(random) % 4);
                parts.push_back(part);
            }
            operations.emplace_back(op, parts);
        }
        std::vector<std::vector<std::vector<unsigned char>>> without;
        for (const auto& [op, parts] : operations)
            without.push_back(linesOf(op, parts));
        // Takes effect by existing: `linesOf` is not told about it. The reference lines have to be
        // made before this point, and the cache ends with the loop body, so the next currency's
        // reference is again made without one.
        ORVEcrituresCache cache(*compte);
        for (int round = 0; round < 2; ++round)  // read, then kept
            for (std::size_t n = 0; n < operations.size(); ++n)
                ASSERT_EQ(linesOf(operations[n].first, operations[n].second), without[n]) << "operation " << n;
    }

    // A category given a number while the cache lives.
    ORVEcrituresCache cache(*compte);
    Operation op = MakeOp(-10);
    op.categorie = kSansCompte;
    CPComptaEcriture line;
    // This first line makes the cache read the category while it has no number. Without it the
    // change below would come before any read and would prove nothing.
    ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureChargeProduit(op, false, &line, journal.bytes, charges,
                                                                         nullptr, false));
    EXPECT_EQ(Numero(line.compte), "600000");
    Categorie numbered;
    SetPascal(numbered.noCompte, "606300");
    // Replaces the record under the same id. A cache that kept the old record or the account found
    // for it would still give 600000 on the next line.
    compte->GetCategories().SetResource(kSansCompte, &numbered, sizeof numbered);
    ASSERT_TRUE(compte->AccountingLines().ConvertToEcritureChargeProduit(op, false, &line, journal.bytes, charges,
                                                                         nullptr, false));
    EXPECT_EQ(Numero(line.compte), "606300");
}

}  // namespace

namespace {

// Every converter fills the whole line it is given: what the line held
// before leaves no byte in it. The default accounts given carry bytes past
// their texts, which their lines carry too.
TEST_F(CompteEcritures, ALineIsTheSameWhateverItsBytesHeldBefore)
{
    std::mt19937 random(41);
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_int_distribution<int> byte(0, 255);
    // A default account whose bytes past its texts are not cleared.
    auto untidy = [&](CPComptaCompte account) {
        auto* bytes = reinterpret_cast<unsigned char*>(&account);
        for (std::size_t n = 1 + account.numero[0]; n < sizeof account.numero; ++n)
            bytes[n] = static_cast<unsigned char>(byte(random));
        account.pad = 0x5A;
        for (std::size_t n = 1 + account.intitule[0]; n < sizeof account.intitule; ++n)
            account.intitule[n] = static_cast<unsigned char>(byte(random));
        return account;
    };
    const CPComptaCompte chargesU = untidy(charges), tvaU = untidy(tvaDeductible),
                         fournisseursU = untidy(fournisseurs), banqueU = untidy(banque), analytic = untidy(banque);
    // `fill` says what a line holds before it is converted: -1 for zeros, 0 to 255 for that byte
    // throughout, and 256 for random bytes.
    auto linesOf = [&](const Operation& op, const std::vector<SousOperation>& parts, int fill) {
        std::vector<std::vector<unsigned char>> all;
        auto fresh = [&] {
            CPComptaEcriture out;
            std::memset(static_cast<void*>(&out), fill < 0 ? 0 : fill, sizeof out);
            // 256 does not fit in a byte, so the `memset` above has only cleared the line; the
            // random content is written here.
            if (fill == 256) {
                auto* bytes = reinterpret_cast<unsigned char*>(&out);
                for (std::size_t n = 0; n < sizeof out; ++n)
                    bytes[n] = static_cast<unsigned char>(byte(random));
            }
            return out;
        };
        auto keep = [&all](bool made, const CPComptaEcriture& line) {
            // Only a line made is a line.
            if (!made) {
                // A refused line keeps its starting bytes, which differ between fills by design,
                // so its content cannot be compared. The single byte holds its place in the
                // sequence and cannot equal a made line, which has `sizeof line` bytes.
                all.push_back({0});
                return;
            }
            const auto* bytes = reinterpret_cast<const unsigned char*>(&line);
            all.emplace_back(bytes, bytes + sizeof line);
        };
        // The analytic account is null for the first flag value and set for the second, so both an
        // empty and a filled analytic account must be written over the old bytes.
        EveryNewLine(op, parts, {&chargesU, &tvaU, &fournisseursU, &banqueU, {nullptr, &analytic}, &analytic}, fresh,
                     keep);
        return all;
    };
    for (int n = 0; n < 80; ++n) {
        SCOPED_TRACE(n);
        Operation op = MakeOp((pick(random) - 60) * 3.25, pick(random) % 3 ? 0 : -1.5);
        op.categorie = short(pick(random) % 4);  // 3: none in the list
        op.tva = short(pick(random) % 6);        // 5: none in the list
        op.tiers = short(pick(random) % 4);
        op.status = OpStatus(pick(random) % 3);
        op.datePointe = op.date + 86400 * (pick(random) % 5);
        // Labels of every length, up to the field's.
        const std::string label(std::size_t(pick(random) * 255 / 99), 'x');
        // The draw gives lengths from 0 to 255, cut to 99 here. A draw of 38 gives 97 characters,
        // one of 39 gives 100 and is cut, so more than half of the labels have the full 99.
        SetPascal(op.libelle, label.substr(0, std::min<std::size_t>(label.size(), 99)));
        SetPascal(op.noPiece, std::string(std::size_t(pick(random) % 12), '7'));
        std::vector<SousOperation> parts;
        for (int l = 0, count = pick(random) % 3; l < count; ++l) {
            SousOperation part = MakeLine(op.montant / 3, op.montantTva / 3);
            part.categorie = short(pick(random) % 4);
            part.tva = short(pick(random) % 6);
            part.tiers = short(pick(random) % 4);
            // Up to 89 characters. Joined to the operation's label, this can come to 99 + 1 + 89 =
            // 189.
            SetPascal(part.libelle, std::string(std::size_t(pick(random) % 90), 'y'));
            parts.push_back(part);
        }
        // The reference starts from zeroed lines with no cache in place. The cache below is built
        // inside the loop body for that reason: it is gone before the next operation's reference
        // is made.
        const auto expected = linesOf(op, parts, -1);
        // Over lines full of other bytes, with and without the export's
        // cache (which keeps the lines' accounts once found).
        EXPECT_EQ(linesOf(op, parts, 0xFF), expected);
        EXPECT_EQ(linesOf(op, parts, 256), expected);
        ORVEcrituresCache cache(*compte);
        // The first round finds the accounts and the second meets those already kept. Both random
        // and zeroed starting lines are tried in each.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(linesOf(op, parts, 256), expected);
            EXPECT_EQ(linesOf(op, parts, -1), expected);
        }
    }
}

// One line filled again and again, as an export fills its own, holds after
// each fill every byte a new line's fill gives: nothing of the line before
// lingers, whatever accounts come and go (kept as they stand or not, with
// bytes past their texts or none, more of them kept than the line has room
// for) and whatever the lengths of the labels.
TEST_F(CompteEcritures, ALineFilledAgainHoldsWhatANewLineWould)
{
    std::mt19937 random(57);
    std::uniform_int_distribution<int> pick(0, 99);
    // Starts at 1, so a byte placed past a text is never zero and cannot be mistaken for a cleared
    // one.
    std::uniform_int_distribution<int> byte(1, 255);
    // Accounts of labels of every length, every third with bytes past it.
    std::vector<CPComptaCompte> accounts;
    // Numbers 600000 to 600047 with labels of 0, 5, 10 and so on up to 235 characters. A long
    // label followed by a short one is what would leave old text behind in a reused line.
    for (int n = 0; n < 48; ++n) {
        CPComptaCompte account = Account(std::to_string(600000 + n), std::string(std::size_t(n * 5 % 255), 'a'));
        // A different value for each account, so a line that kept this byte from an earlier
        // account would not match.
        account.pad = static_cast<unsigned char>(n);
        if (n % 3 == 0)
            for (std::size_t k = 1 + account.intitule[0]; k < sizeof account.intitule; k += 5)
                account.intitule[k] = static_cast<unsigned char>(byte(random));
        accounts.push_back(account);
    }
    // A copy with an address of its own that stays the same while its content is replaced during
    // the test. It covers the case where recognising an account by its address alone would give
    // old content.
    CPComptaCompte changing = accounts[1];
    ORVReusedEcriture reused;
    // Kept as they stand: the one that changes, told again at each change,
    // and more than the line has room for.
    reused.Keeps(changing);
    // The list must not grow after this: adding an account could move the others and leave the
    // pointers from `some` dangling.
    for (const CPComptaCompte& account : accounts)
        reused.Keeps(account);
    // Draws 0 to 99 are reduced modulo 48, so accounts 0 to 3 come up slightly more often than the
    // rest; no account is left out.
    const auto some = [&] { return &accounts[std::size_t(pick(random)) % accounts.size()]; };

    for (int n = 0; n < 120; ++n) {
        SCOPED_TRACE(n);
        Operation op = MakeOp((pick(random) - 60) * 3.25, pick(random) % 3 ? 0 : -1.5);
        op.categorie = short(pick(random) % 4);
        op.tva = short(pick(random) % 6);
        op.tiers = short(pick(random) % 4);
        op.status = OpStatus(pick(random) % 3);
        op.datePointe = op.date + 86400 * (pick(random) % 5);
        SetPascal(op.libelle, std::string(std::size_t(pick(random)), 'x'));
        std::vector<SousOperation> parts;
        for (int l = 0, count = pick(random) % 3; l < count; ++l) {
            SousOperation part = MakeLine(op.montant / 3, op.montantTva / 3);
            part.categorie = short(pick(random) % 4);
            part.tva = short(pick(random) % 6);
            part.tiers = short(pick(random) % 4);
            SetPascal(part.libelle, std::string(std::size_t(pick(random)), 'y'));
            parts.push_back(part);
        }
        // The content changes in rounds 0, 4, 8 and so on, and `Keeps` is called straight after,
        // before any line is filled from it. Leaving the call out would break the promise made
        // above that the account stays as it stands.
        if (n % 4 == 0) {
            changing = *some();
            reused.Keeps(changing);
        }
        // The braces evaluate from left to right, so the random draws come in a fixed order.
        // `changing` is the split lines' analytic account in each round and the suppliers' account
        // in odd rounds, which lets one address turn up in two places of a line.
        const LineDefaults d{some(), some(), n % 2 ? &changing : some(), some(), {nullptr, some()}, &changing};
        std::vector<std::vector<unsigned char>> expected;
        EveryNewLine(
            op, parts, d,
            [] {
                CPComptaEcriture out;
                std::memset(static_cast<void*>(&out), 0, sizeof out);
                return out;
            },
            [&](bool made, const CPComptaEcriture& line) {
                const auto* bytes = reinterpret_cast<const unsigned char*>(&line);
                // A refused line is stored as an empty sequence, made from two null pointers, so
                // the index still advances with the calls.
                expected.emplace_back(made ? bytes : nullptr, made ? bytes + sizeof line : nullptr);
            });
        // Through the export's cache every other operation.
        std::optional<ORVEcrituresCache> cache;
        // Built after the expected lines, which are thus made without it, and destroyed at the end
        // of the round. The reused line outlives it and goes on to a round with no cache.
        if (n % 2)
            cache.emplace(*compte);
        std::size_t at = 0;
        // The return type is written out because a lambda would otherwise return a copy, and the
        // converters would fill a temporary while `reused` stayed as it was.
        EveryLine(
            op, parts, d, [&]() -> ORVReusedEcriture& { return reused; },
            [&](bool made) {
                // Inside a lambda this leaves only the lambda, not the test. It guards the
                // indexing below; the count check after the run reports the opposite case, too few
                // lines.
                ASSERT_LT(at, expected.size());
                SCOPED_TRACE(at);
                if (made) {
                    // Read after each fill, before the next one, because the same object serves
                    // for the whole test: up to 19 lines in a round and 120 rounds.
                    const auto* bytes = reinterpret_cast<const unsigned char*>(&reused.Line());
                    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + sizeof reused.Line()), expected[at]);
                } else {
                    // Both runs must refuse the same calls. The content of the reused line is not
                    // looked at here, since it may still be that of the line before.
                    EXPECT_TRUE(expected[at].empty());
                }
                ++at;
            });
        EXPECT_EQ(at, expected.size());
    }
}

}  // namespace
