/*
 * Checks the accounting records on three sides: the values they start with, the arithmetic and
 * repairs they perform, and the bytes they take in storage. The storage tests hand a record to
 * Encoded, which changes a copy, so the untouched original can supply the expected values.
 * Whole-record round trips come last, after tests that pin single bytes, because a field forgotten
 * by both Encode and Decode would still round trip. The expected dates are literals, so the
 * current day that the records see must lie in June 2024.
 */
#include "app/records/ORVComptaRecords.h"

#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/app/records/ProPrefsTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Deriving from the fixture gives the suite its own name. Each test gets a fresh fixture object.
class ComptaRecords : public BusinessRecordsFixture {};

TEST_F(ComptaRecords, KeyOffsetsOfTheStoredLayouts)
{
    // The layout is packed: autreOpNonImposable starts at byte 198, not a multiple of 8, and its
    // eight bytes end the record at 206. Offsets are checked beside the size because exchanging
    // two fields of equal width leaves the size unchanged.
    EXPECT_EQ(sizeof(DeclarationTVA), 206u);
    EXPECT_EQ(offsetof(DeclarationTVA, tvaDue), 108u);
    EXPECT_EQ(offsetof(DeclarationTVA, autreOpNonImposable), 198u);
    EXPECT_EQ(sizeof(ORVExportComptableInfos), 1944u);
    EXPECT_EQ(offsetof(ORVExportComptableInfos, compteClient), 36u);
    // The accounts lie between the two offsets: 1940 - 36 = 1904 bytes, which is seven times the
    // 272 bytes of ORVVirementsInternesInfos. The big-endian test below compares exactly this
    // span.
    EXPECT_EQ(offsetof(ORVExportComptableInfos, formatPlan), 1940u);
    EXPECT_EQ(sizeof(ORVImportComptableInfos), 278u);
    EXPECT_EQ(sizeof(ORVVirementsInternesInfos), 272u);
    EXPECT_EQ(sizeof(ORVDossierComptableInfos), 108u);
    EXPECT_EQ(sizeof(ORVLivreComptesInfos), 10u);
}

struct Declaration {
    // Inputs of one case, copied into a fresh record.
    double tvaN, tvaDed, tvaCredit, remboursement;
    // Expected results: the signed balance, then its split into an amount to pay and a credit to
    // carry, of which at most one is nonzero in the cases below.
    double due, aReverser, creditAReporter;
};

TEST_F(ComptaRecords, TheBalanceOfADeclaration)
{
    // The balance is tax minus deductions minus earlier credit, and the refund does not enter it.
    // In the second row 100 - 400 = -300, so nothing is payable and 300 - 100 = 200 is carried. In
    // the last row 500 - 200 - 400 = -100 carries 100.
    const Declaration cases[] = {
        {1000, 300, 0, 0, 700, 700, 0},
        {100, 400, 0, 100, -300, 0, 200},
        // A refund larger than the credit carries nothing, never a debt.
        {100, 400, 0, 400, -300, 0, 0},
        {100, 400, 0, 500, -300, 0, 0},
        {500, 200, 300, 0, 0, 0, 0},
        {500, 200, 400, 0, -100, 0, 100},
    };
    for (const Declaration& c : cases) {
        DeclarationTVA d;
        d.tvaN = c.tvaN;
        d.tvaDed = c.tvaDed;
        d.tvaCredit = c.tvaCredit;
        d.tvaDemandeRemboursement = c.remboursement;
        d.tvaAReverser = 999;  // left from an earlier computation
        d.tvaCreditAReporter = 999;
        const std::string label = "tvaN " + std::to_string(c.tvaN) + " refund " + std::to_string(c.remboursement);
        // Calculate has to run first, because the three checks after it read fields that it
        // writes. The 999 values prove that both halves of the split are overwritten, even when
        // the result is 0.
        EXPECT_DOUBLE_EQ(d.Calculate(false), c.due) << label;
        // The unary plus makes a plain value of the field. The macros take their arguments by
        // reference, and a reference must not bind to a misaligned member of a packed record.
        EXPECT_DOUBLE_EQ(+d.tvaDue, c.due) << label;
        EXPECT_DOUBLE_EQ(+d.tvaAReverser, c.aReverser) << label;
        EXPECT_DOUBLE_EQ(+d.tvaCreditAReporter, c.creditAReporter) << label;
    }
}

TEST_F(ComptaRecords, EveryRateEntersTheBalanceButNotTheVATOnEUPurchases)
{
    DeclarationTVA d;
    d.tvaN = 100;
    d.tvaR = 20;
    d.tvaN_dom = 8;
    d.tvaR_dom = 2;
    d.tvaDed = 30;
    d.tvaDedImmo = 10;
    d.tvaCredit = 5;
    d.tvaAcquisitionCEE = 1000;
    d.tvaAchatPrestationCEE = 500;
    // 100 + 20 + 8 + 2 = 130 of tax, less 30 + 10 deducted and 5 of earlier credit, gives 85. The
    // 1000 and 500 on EU purchases are large enough to show at once if they were added.
    EXPECT_DOUBLE_EQ(d.Calculate(false), 85);
    EXPECT_DOUBLE_EQ(+d.tvaAcquisitionCEE, 1000);
}

TEST_F(ComptaRecords, RoundingTheDeclarationUsesWholeUnits)
{
    DeclarationTVA rounded;
    rounded.tvaN = 100.6;
    rounded.baseN = 502.5;
    rounded.tvaDed = 20.4;
    rounded.tvaAcquisitionCEE = 10.55;  // not among the rounded amounts
    // The amounts are rounded before the subtraction: 100.6 becomes 101 and 20.4 becomes 20,
    // giving 81. Rounding only the difference, 80.2, would give 80.
    EXPECT_DOUBLE_EQ(rounded.Calculate(true), 81);
    EXPECT_DOUBLE_EQ(+rounded.tvaN, 101);
    // A half rounds up here: 502.5 becomes 503, where rounding to even would give 502.
    EXPECT_DOUBLE_EQ(+rounded.baseN, 503);
    EXPECT_DOUBLE_EQ(+rounded.tvaAcquisitionCEE, 10.55);

    DeclarationTVA kept;
    kept.tvaN = 100.6;
    // Without the flag neither the result nor the stored amount is rounded.
    EXPECT_DOUBLE_EQ(kept.Calculate(false), 100.6);
    EXPECT_DOUBLE_EQ(+kept.tvaN, 100.6);
}

TEST_F(ComptaRecords, ANewDeclarationIsForTheCurrentMonth)
{
    DeclarationTVA d;
    EXPECT_EQ(+d.annee, 2024);
    EXPECT_EQ(+d.periode, 6);
    EXPECT_DOUBLE_EQ(+d.tvaDue, 0);
}

TEST_F(ComptaRecords, TheThirdJournalOfNewExportOptionsFollowsTheFlag)
{
    // The flag changes the default code of this one journal. The temporaries live until the end of
    // the statement, and TextOf returns a string of its own.
    EXPECT_EQ(TextOf(ORVExportComptableInfos(false).journalANBanque), "BQ");
    EXPECT_EQ(TextOf(ORVExportComptableInfos(true).journalANBanque), "AN");

    const ORVExportComptableInfos infos;
    EXPECT_EQ(TextOf(infos.journalAchat), "AC");
    EXPECT_EQ(TextOf(infos.journalVente), "VE");
    EXPECT_EQ(TextOf(infos.journalOD), "OD");
    // The rows hold references into infos, so infos must outlive the table. Binding the accounts
    // by reference also avoids copying them.
    const struct {
        const CPComptaCompte& compte;
        const char* numero;
        const char* intitule;
    } comptes[] = {
        {infos.compteClient, "4110000", "Clients"},
        {infos.compteFournisseur, "4010000", "Fournisseurs"},
        {infos.compteBanque, "5120000", "Banque"},
        {infos.compteCharges, "6000000", "Charges à affecter"},
        {infos.compteProduits, "7000000", "Produits à affecter"},
        {infos.compteTvaDeductible, "4456600", "TVA déductible"},
        {infos.compteTvaRecuperee, "4457100", "TVA récupérée"},
    };
    for (const auto& c : comptes) {
        EXPECT_EQ(TextOf(c.compte.numero), c.numero);
        EXPECT_EQ(TextOf(c.compte.intitule), c.intitule);
    }
    EXPECT_EQ(+infos.exportSelection, 1);
    EXPECT_EQ(+infos.whichComptes, 1);

    const ORVImportComptableInfos import;
    EXPECT_EQ(TextOf(import.compteBanque.numero), "5120000");
    EXPECT_EQ(TextOf(import.compteBanque.intitule), "Banque");
    EXPECT_EQ(+import.formatPlan, 1);

    // What a group without the record books its internal transfers on.
    const ORVVirementsInternesInfos virements;
    EXPECT_EQ(TextOf(virements.compte.numero), "5800000");
    EXPECT_EQ(TextOf(virements.compte.intitule), "Virements internes");
}

TEST_F(ComptaRecords, CheckingExportOptionsForADialog)
{
    // Check fills in the dates only when both are zero, and then with the whole of last year. If
    // one bound is set, the zero on the other side is kept, as the first two rows show.
    const struct {
        CPDate from, upto;
        CPDate expectedFrom, expectedUpto;
    } cases[] = {
        {0, CPGetDate(30, 4, 2024), 0, CPGetDate(30, 4, 2024)},
        {CPGetDate(1, 2, 2024), 0, CPGetDate(1, 2, 2024), 0},
        {0, 0, CPGetDate(1, 1, 2023), CPGetDate(31, 12, 2023)},
    };
    for (const auto& c : cases) {
        ORVExportComptableInfos infos;
        infos.exportFrom = c.from;
        infos.exportUpto = c.upto;
        infos.Check();
        // New options start with 1 here, so the 0 is the work of Check.
        EXPECT_EQ(+infos.exportSelection, 0);
        EXPECT_EQ(+infos.exportFrom, c.expectedFrom);
        EXPECT_EQ(+infos.exportUpto, c.expectedUpto);
    }

    // Check puts back the standard account titles but keeps the numbers and journal codes that
    // were typed: "Mes clients" becomes "Clients" again while "411CLI" stays.
    ORVExportComptableInfos edited;
    SetText(edited.compteClient.numero, "411CLI");
    SetText(edited.compteClient.intitule, "Mes clients");
    SetText(edited.compteTvaRecuperee.intitule, "TVA");
    SetText(edited.journalVente, "VT");
    edited.Check();
    EXPECT_EQ(TextOf(edited.compteClient.numero), "411CLI");
    EXPECT_EQ(TextOf(edited.compteClient.intitule), "Clients");
    EXPECT_EQ(TextOf(edited.compteTvaRecuperee.intitule), "TVA récupérée");
    EXPECT_EQ(TextOf(edited.journalVente), "VT");
}

TEST_F(ComptaRecords, TheAccountantsFileKeepsItsDatesUnderEveryOrigin)
{
    ORVDossierComptableInfos dossier;
    dossier.debutExercice = CPGetDate(1, 1, 2024);
    dossier.finExercice = CPGetDate(31, 12, 2024);

    // These dates are not moved to the origin of the encoding, unlike those of the period reports
    // tested next. The Windows form therefore holds the same numbers.
    const ORVDossierComptableInfos windows = Encoded(dossier, CPWindowsEncoding());
    EXPECT_EQ(+windows.debutExercice, +dossier.debutExercice);
    EXPECT_EQ(+windows.finExercice, +dossier.finExercice);

    // Asks for the 1970 origin together with swapping, so that the bytes show the swap alone: the
    // dates stay as held and are written high byte first at 0 and 4.
    const ORVDossierComptableInfos bigEndian =
        Encoded(dossier, CPDataEncoding(kCPBigEndianIntegers, kCPMacRomanStrings, kCP1970Dates));
    EXPECT_EQ(BigEndian32At(RawBytes(bigEndian), 0), +dossier.debutExercice);
    EXPECT_EQ(BigEndian32At(RawBytes(bigEndian), 4), +dossier.finExercice);
}

TEST_F(ComptaRecords, PeriodReportsCoverLastYearAndKeepTheirOwnByte)
{
    const ORVCategoriesReportInfos categories;
    EXPECT_EQ(+categories.debut, CPGetDate(1, 1, 2023));
    EXPECT_EQ(+categories.fin, CPGetDate(31, 12, 2023));
    EXPECT_EQ(+categories.datePointage, 0);
    EXPECT_EQ(+ORVTVAReportInfos().sortByDateTva, 1);
    EXPECT_EQ(+ORVLivreComptesInfos().type, 0);
    EXPECT_EQ(+ORVTiersReportInfos().whichComptes, 0);

    ORVTVAReportInfos tva;
    const ORVTVAReportInfos windows = Encoded(tva, CPWindowsEncoding());
    // This record does move its dates: the Windows form counts from 1970, so the offset is
    // subtracted.
    EXPECT_EQ(+windows.debut, tva.debut - kCPDateUnixOffset);
    // Byte 9 lies beyond fin, which fills bytes 4 to 7, so neither swapping nor moving the dates
    // may disturb it.
    EXPECT_EQ(RawBytes(windows)[9], 1);
    const ORVTVAReportInfos mac = Encoded(tva, CPMacPowerPCEncoding());
    // The PowerPC preset swaps the date but leaves its origin alone.
    EXPECT_EQ(BigEndian32At(RawBytes(mac), 4), +tva.fin);
}

TEST_F(ComptaRecords, BigEndianStorageSwapsWhatEachRecordNames)
{
    DeclarationTVA d;
    d.annee = 2024;
    d.periode = 3;
    d.autreOpNonImposable = -2.0;  // C0 00 ...
    const DeclarationTVA stored = Encoded(d, CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian16At(RawBytes(stored), 0), 2024u);
    EXPECT_EQ(BigEndian16At(RawBytes(stored), 2), 3u);
    // As a big-endian double, -2.0 begins with its sign and exponent byte, C0, at the offset of
    // the field.
    EXPECT_EQ(RawBytes(stored)[198], 0xC0);

    ORVExportComptableInfos infos;
    infos.exportFrom = CPGetDate(1, 1, 2024);
    const ORVExportComptableInfos exported = Encoded(infos, CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian32At(RawBytes(exported), 2), +infos.exportFrom);
    // The 1904 bytes from 36 stop just before formatPlan at 1940. The PowerPC preset keeps Mac
    // Roman texts, so they must come through unchanged.
    EXPECT_EQ(std::memcmp(RawBytes(exported) + 36, RawBytes(infos) + 36, 1904), 0);  // texts only
}

TEST_F(ComptaRecords, AccountLabelsConvertToWindowsText)
{
    const ORVExportComptableInfos infos;
    const ORVExportComptableInfos windows = Encoded(infos, CPWindowsEncoding());
    // "é" is 0x8E in Mac Roman and 0xE9 in Windows Latin 1.
    EXPECT_EQ(windows.compteTvaDeductible.intitule[6], 0xE9);
    // Index 0 is the length byte, which puts the é of "TVA déductible" at index 6. The source
    // still holds 0x8E because Encoded converted a copy.
    EXPECT_EQ(infos.compteTvaDeductible.intitule[6], 0x8E);
}

TEST_F(ComptaRecords, EveryRecordRoundTripsInBothByteOrders)
{
    // Fields near both ends of the record get nonzero values, since a zero looks the same in
    // either byte order.
    DeclarationTVA d;
    d.tvaN = 1234.5;
    d.baseR_dom = 3.25;
    d.doNotReportEcart = 1;
    d.autreOpNonImposable = 8;
    ExpectRoundTrips(d);

    ORVExportComptableInfos exportInfos(true);
    exportInfos.exportFrom = CPGetDate(1, 1, 2024);
    exportInfos.exportUpto = CPGetDate(31, 3, 2024);
    exportInfos.formatPlan = 4;
    exportInfos.aNouveaux = 2;
    ExpectRoundTrips(exportInfos);

    ORVImportComptableInfos importInfos;
    importInfos.createTva = 1;
    ExpectRoundTrips(importInfos);

    ORVVirementsInternesInfos virements;
    SetText(virements.compte.intitule, "Virements de trésorerie");
    ExpectRoundTrips(virements);
    // Its title goes to the other texts' encoding as theirs does.
    const ORVVirementsInternesInfos windows = Encoded(virements, CPWindowsEncoding());
    // A title that neither direction converted would pass the round trip too. The é in
    // "trésorerie" makes the conversion visible, so the bytes must differ.
    EXPECT_NE(std::memcmp(windows.compte.intitule, virements.compte.intitule, sizeof windows.compte.intitule), 0);

    ORVDossierComptableInfos dossier;
    dossier.finExercice = CPGetDate(30, 9, 2024);
    SetText(dossier.cabinet, "Cabinet Dupré");
    SetText(dossier.comptable, "Hélène Martin");
    ExpectRoundTrips(dossier);

    ExpectRoundTrips(ORVHonorairesReportInfos());
    ExpectRoundTrips(ORVCategoriesReportInfos());
    ExpectRoundTrips(ORVTiersReportInfos());
    ExpectRoundTrips(ORVTVAReportInfos());
    ExpectRoundTrips(ORVLivreComptesInfos());
}

}  // namespace
