// The accounting lines of operations and split lines: amounts and their
// sides, movement numbers and dates, the accounts the lists give, the
// nothing-to-book threshold, void operations, the intra-EU VAT pair, the
// expense and receipt book line (the euro amounts of a foreign account and
// the export's cache, which need the account: CompteEcrituresCacheTests.cpp).

#include <gtest/gtest.h>

#include <string>
#include <cstdint>
#include <vector>

#include "app/account/document/ORVAccountingLines.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/accounting/CPComptaCompte.h"
#include "framework/accounting/CPComptaRecords.h"
#include "framework/core/CPDate.h"
#include "tests/app/account/document/AccountingLinesTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// The lines alone, over an account's store in memory.
class CompteEcritures : public ::testing::Test, protected AccountingLinesCases {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        store.BuildSets();
        FillLists(store);
    }
    ORVAccountingLines& Lines() override { return lines; }

    MemoryCompteStore store{"Courant"};
    ORVAccountingLines lines{store};
};

TEST_F(CompteEcritures, AReceiptWithoutVatGivesAProductCreditAndNoVatLine)
{
    const Operation op = MakeOp(100, 0);
    CPComptaEcriture line;
    EXPECT_FALSE(lines.ConvertToEcritureTva(op, false, &line, journal.bytes, tvaDeductible, false));
    ASSERT_TRUE(lines.ConvertToEcritureChargeProduit(op, false, &line, journal.bytes, charges,
                                                                         nullptr, false));
    EXPECT_EQ(line.credit, 100);
    EXPECT_EQ(line.debit, 0);
    EXPECT_EQ(Numero(line.compte), "600000");
    EXPECT_EQ(line.montantEuro, 100);
}

TEST_F(CompteEcritures, AnExpenseGivesItsFourLinesOnTheirAccountsSidesAndMovements)
{
    Operation op = MakeOp(-120, -20);
    op.categorie = kAchats;
    op.tva = kTva20;
    op.tiers = kFournisseur;
    SetPascal(op.noCheque, "1234567");
    op.datePointe = CPGetDate(15, 3, 2024);
    const CPComptaCompte analytic = Account("A1", "Atelier");

    CPComptaEcriture charge, tva, tiers, bank;
    ASSERT_TRUE(lines.ConvertToEcritureChargeProduit(op, false, &charge, journal.bytes, charges,
                                                                         &analytic, false));
    ASSERT_TRUE(lines.ConvertToEcritureTva(op, false, &tva, journal.bytes, tvaDeductible, false));
    ASSERT_TRUE(
        lines.ConvertToEcritureTiers(op, false, &tiers, journal.bytes, fournisseurs, false));
    ASSERT_TRUE(lines.ConvertToEcritureBanque(op, &bank, PStr("BQ").bytes, banque));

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
    EXPECT_EQ(Numero(charge.analytique), "A1");
    EXPECT_EQ(Numero(tva.analytique), "");
    EXPECT_EQ(Intitule(tiers.centralisateur), "Fournisseurs");
}

TEST_F(CompteEcritures, AnAmountBooksFromOneTenThousandthAndAShorterOneLeavesTheLineUntouched)
{
    const struct {
        double montant;
        bool books;
    } cases[] = {{0.0001, true}, {-0.0001, true}, {0.00009, false}, {-0.00009, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.montant);
        const Operation op = MakeOp(c.montant, 0);
        CPComptaEcriture line;
        line.mouvement = 99;
        EXPECT_EQ(lines.ConvertToEcritureChargeProduit(op, false, &line, journal.bytes, charges,
                                                                           nullptr, false),
                  c.books);
        EXPECT_EQ(lines.ConvertToEcritureTiers(op, true, &line, journal.bytes, fournisseurs, false),
                  c.books);
        EXPECT_EQ(lines.ConvertToEcritureBanque(op, &line, journal.bytes, banque), c.books);
        if (!c.books) {
            EXPECT_EQ(line.mouvement, 99u);
        }
    }
}

TEST_F(CompteEcritures, AVoidOperationHasNoThirdPartyOrBankLineOfItsOwnButItsSplitLinesHave)
{
    Operation op = MakeOp(-120, -20);
    op.fictive = 1;
    op.tiers = kFournisseur;
    CPComptaEcriture line;
    EXPECT_TRUE(lines.ConvertToEcritureChargeProduit(op, false, &line, journal.bytes, charges,
                                                                         nullptr, false));
    EXPECT_TRUE(lines.ConvertToEcritureTva(op, false, &line, journal.bytes, tvaDeductible, false));
    EXPECT_FALSE(
        lines.ConvertToEcritureTiers(op, false, &line, journal.bytes, fournisseurs, false));
    EXPECT_FALSE(lines.ConvertToEcritureBanque(op, &line, journal.bytes, banque));
    const SousOperation sous = MakeLine(-50);
    ASSERT_TRUE(lines.ConvertToEcritureTiers(op, sous, false, &line, journal.bytes, fournisseurs));
    EXPECT_EQ(Bytes(line.libelle), "Facture/Ligne");
    EXPECT_EQ(line.credit, 50);
}

TEST_F(CompteEcritures, AccountsComeFromNumberedRecordsAndTheThirdPartyLookupGoesInItsOrder)
{
    // A category without number, or one that no longer exists, keeps the
    // default account with its label.
    for (short categorie : {short(kSansCompte), short(9)}) {
        Operation op = MakeOp(-10);
        op.categorie = categorie;
        CPComptaEcriture line;
        ASSERT_TRUE(lines.ConvertToEcritureChargeProduit(op, false, &line, journal.bytes, charges,
                                                                             nullptr, false));
        EXPECT_EQ(Numero(line.compte), "600000");
        EXPECT_EQ(Intitule(line.compte), "Charges");
    }
    // A VAT rate without number keeps the default VAT account.
    {
        Operation op = MakeOp(-12, -2);
        op.tva = kTvaSansCompte;
        CPComptaEcriture line;
        ASSERT_TRUE(
            lines.ConvertToEcritureTva(op, false, &line, journal.bytes, tvaDeductible, false));
        EXPECT_EQ(Numero(line.compte), "445600");
    }

    // The third party of a split line: its own, else a rate of the third-
    // party kind, else its operation's; a third party without number gives
    // its name and an empty number.
    Operation op = MakeOp(-100);
    op.tiers = kFournisseur;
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
            lines.ConvertToEcritureTiers(op, sous, false, &line, journal.bytes, fournisseurs));
        EXPECT_EQ(Numero(line.compte), c.numero);
        EXPECT_EQ(Intitule(line.compte), c.intitule);
        EXPECT_EQ(Intitule(line.auxiliaire), c.intitule);
        EXPECT_EQ(Numero(line.centralisateur), "401000");
    }
    // An operation without third party and a plain rate keeps the
    // collective account.
    Operation plain = MakeOp(-100);
    plain.tva = kTva20;
    CPComptaEcriture line;
    ASSERT_TRUE(
        lines.ConvertToEcritureTiers(plain, false, &line, journal.bytes, fournisseurs, false));
    EXPECT_EQ(Numero(line.compte), "401000");
}

TEST_F(CompteEcritures, ASettlementTakesTheReconciliationDateAndTheNextMovementOnTheChargeSide)
{
    Operation op = MakeOp(-120);
    CPComptaEcriture line;
    ASSERT_TRUE(lines.ConvertToEcritureTiers(op, true, &line, journal.bytes, fournisseurs, false));
    EXPECT_EQ(line.date, CPDate(op.date));
    EXPECT_EQ(line.mouvement, 15u);
    EXPECT_EQ(line.debit, 120);
    op.datePointe = CPGetDate(20, 3, 2024);
    ASSERT_TRUE(lines.ConvertToEcritureTiers(op, true, &line, journal.bytes, fournisseurs, false));
    EXPECT_EQ(line.date, CPDate(op.datePointe));
    // The reconciliation date on request, the operation's on split lines.
    ASSERT_TRUE(lines.ConvertToEcritureChargeProduit(op, true, &line, journal.bytes, charges,
                                                                         nullptr, false));
    EXPECT_EQ(line.date, CPDate(op.datePointe));
    EXPECT_EQ(line.mouvement, 14u);
    ASSERT_TRUE(lines.ConvertToEcritureChargeProduit(op, MakeLine(-10), &line, journal.bytes,
                                                                         charges, nullptr));
    EXPECT_EQ(line.date, CPDate(op.date));
}

TEST_F(CompteEcritures, WithoutItsSplitPartAWhollySplitOperationBooksNothingOfItsOwn)
{
    Operation op = MakeOp(-120, -20);
    op.montantSousOp = -120;
    op.montantTvaSousOp = -20;
    CPComptaEcriture line;
    EXPECT_FALSE(lines.ConvertToEcritureChargeProduit(op, false, &line, journal.bytes, charges,
                                                                          nullptr, true));
    EXPECT_FALSE(lines.ConvertToEcritureTva(op, false, &line, journal.bytes, tvaDeductible, true));
    EXPECT_FALSE(lines.ConvertToEcritureTiers(op, false, &line, journal.bytes, fournisseurs, true));
    // Partly split: the remainder.
    op.montantSousOp = -60;
    op.montantTvaSousOp = -10;
    ASSERT_TRUE(lines.ConvertToEcritureChargeProduit(op, false, &line, journal.bytes, charges,
                                                                         nullptr, true));
    EXPECT_DOUBLE_EQ(line.debit, 50);
    ASSERT_TRUE(lines.ConvertToEcritureTiers(op, false, &line, journal.bytes, fournisseurs, true));
    EXPECT_DOUBLE_EQ(line.credit, 60);
}

TEST_F(CompteEcritures, AnIntraEuAcquisitionBooksItsSelfAssessedVatOnTheRatesAccount)
{
    Operation op = MakeOp(-1000);
    op.tva = kAcquisition;
    CPComptaEcriture line;
    ASSERT_TRUE(lines.ConvertToEcritureTvaAcquiCEE(op, false, &line, PStr("BANQUE").bytes, false));
    EXPECT_DOUBLE_EQ(line.debit, 200);
    EXPECT_DOUBLE_EQ(line.montantEuro, -200);
    EXPECT_EQ(Numero(line.compte), "445200");
    EXPECT_EQ(Intitule(line.compte), "Acquisition CEE");
    EXPECT_EQ(Bytes(line.journal), "BANQ");
    line.SwitchDebCred();
    EXPECT_DOUBLE_EQ(line.credit, 200);
    EXPECT_DOUBLE_EQ(line.debit, 0);
    EXPECT_DOUBLE_EQ(line.montantEuro, 200);

    // The split-line form at the split line's rate.
    SousOperation sous = MakeLine(-500);
    sous.tva = kAcquisition;
    ASSERT_TRUE(lines.ConvertToEcritureTvaAcquiCEE(op, sous, &line, journal.bytes));
    EXPECT_DOUBLE_EQ(line.debit, 100);

    // No rate, a rate without number, or no base: nothing.
    for (short tva : {short(0), short(kTvaSansCompte), short(12)}) {
        op.tva = tva;
        EXPECT_FALSE(lines.ConvertToEcritureTvaAcquiCEE(op, false, &line, journal.bytes, false));
    }
    op.tva = kAcquisition;
    op.montantSousOp = -1000;
    EXPECT_FALSE(lines.ConvertToEcritureTvaAcquiCEE(op, false, &line, journal.bytes, true));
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
    book.pourcentage = 50;
    ASSERT_TRUE(
        lines.ConvertToDepenseRecette(op, &book, journal.bytes, produits, tiers, banque, false));
    EXPECT_EQ(book.mouvement, 7u);
    EXPECT_EQ(book.date, CPDate(op.date));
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
        op.status = status;
        ASSERT_TRUE(lines.ConvertToDepenseRecette(op, &book, journal.bytes, produits, tiers, banque,
                                                                      false));
        EXPECT_FALSE(book.pointe);
    }

    // A split line without a third party of its own: the default account,
    // named by its operation's third party, dated as its operation.
    SousOperation sous = MakeLine(-60, -10);
    CPComptaDepenseRecette split;
    ASSERT_TRUE(
        lines.ConvertToDepenseRecette(op, sous, &split, journal.bytes, produits, tiers, banque));
    EXPECT_EQ(Bytes(split.libelle), "Facture/Ligne");
    EXPECT_EQ(Numero(split.compte), "700000");
    EXPECT_EQ(Numero(split.tiers), "411000");
    EXPECT_EQ(Bytes(split.nomTiers), "Fournisseur A");
    EXPECT_EQ(split.datePointe, CPDate(op.datePointe));
    EXPECT_DOUBLE_EQ(split.montant, -60);

    // Nothing to book: the record as the caller left it.
    CPComptaDepenseRecette untouched;
    untouched.mouvement = 99;
    EXPECT_FALSE(lines.ConvertToDepenseRecette(MakeOp(0.00005, 0.00005), &untouched, journal.bytes,
                                                                   produits, tiers, banque, false));
    EXPECT_FALSE(lines.ConvertToDepenseRecette(op, MakeLine(0, 0), &untouched, journal.bytes,
                                                                   produits, tiers, banque));
    EXPECT_EQ(untouched.mouvement, 99u);
}

}  // namespace
