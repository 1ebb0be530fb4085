#pragma once
// Records of the business edition that feed official or outside documents:
// the VAT declaration of a period ('DTVA', 206 bytes) with its balance, the
// options of accounting exports (preference 902, 1944 bytes) with their
// internal-transfers account (906), and imports
// (903, 278 bytes), the accountant's file (1029, 108 bytes) and the five
// period reports (10 bytes each). Stored layouts are exact; see
// ORVRecordLayout.h for the conversions.

#include <cstddef>
#include <string_view>

#include "app/records/ORVBudget.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVRecordLayout.h"
#include "framework/accounting/CPComptaCompte.h"
#include "framework/accounting/CPComptaExport.h"

// Values read by the reports and the accounting formats; stored only here.
using ReportWhichComptes = unsigned char;
using ORVANouveauxMethod = unsigned char;
using ORVLivreComptesType = unsigned char;
typedef unsigned char CPComptaJournal[5];  // journal code, 4 characters
typedef unsigned char NomComptable[64];    // 63 characters

#pragma pack(push, 1)

// The VAT declaration of a month or a quarter, kept in the group's 'DTVA'
// set under the declaration's name. Amounts default to 0.
struct DeclarationTVA {
    CPYear annee = 0;   // the current year
    short periode = 0;  // month or quarter; the current month
    Montant ventes = 0;
    Montant acquisitionCEE = 0;
    Montant livraisonCEE = 0;
    Montant exportHorsCEE = 0;
    Montant baseN = 0;  // normal rate
    Montant tvaN = 0;
    Montant baseR = 0;  // reduced rate
    Montant tvaR = 0;
    Montant tvaAcquisitionCEE = 0;
    Montant tvaDedImmo = 0;               // deductible on fixed assets
    Montant tvaDed = 0;                   // other deductible VAT
    Montant tvaCredit = 0;                // credit brought forward
    Montant tvaDemandeRemboursement = 0;  // refund requested
    Montant tvaDue = 0;                   // computed
    Montant tvaCreditAReporter = 0;       // computed: credit to carry forward
    Montant tvaAReverser = 0;             // computed: VAT to pay
    Montant tvaReversee = 0;
    Montant tvaRemboursee = 0;
    Montant baseN_dom = 0;  // overseas rates
    Montant tvaN_dom = 0;
    Montant baseR_dom = 0;
    Montant tvaR_dom = 0;
    Boolean doNotReportEcart = 0;  // do not carry the difference forward
    unsigned char pad1 = 0;
    Montant achatPrestationCEE = 0;
    Montant tvaAchatPrestationCEE = 0;
    Montant autreOpNonImposable = 0;

    DeclarationTVA();

    // Computes the net VAT, the VAT to pay and the credit to carry, first
    // rounding the bases, taxes, credit and refund to whole units when
    // `arrondi`; answers the net VAT.
    Montant Calculate(bool arrondi);

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Options of an export of accounting entries and of the chart of accounts
// (group and account preference 902). An account's own options carry the
// account's name as the bank account's label.
struct ORVExportComptableInfos {
    static constexpr CPResID kPrefsID = 902;
    static constexpr short kPrefsNameList = 430, kPrefsNameIndex = 32;  // "Export comptable"

    CPExportComptaFormat formatEcritures = 0;
    Boolean exportSelection = 1;  // only the selected operations
    CPDate exportFrom = 0;
    CPDate exportUpto = 0;
    Boolean exportAchatVente = 1;       // purchase and sales journals
    Boolean exportBanque = 1;           // bank journal
    CPComptaJournal journalAchat = {};  // "AC"
    unsigned char pad1 = 0;
    CPComptaJournal journalVente = {};  // "VE"
    unsigned char pad2 = 0;
    CPComptaJournal journalANBanque = {};  // "AN" or "BQ"
    unsigned char pad3 = 0;
    CPComptaJournal journalOD = {};  // "OD"
    unsigned char pad4 = 0;
    CPComptaCompte compteClient;
    CPComptaCompte compteFournisseur;
    CPComptaCompte compteBanque;
    CPComptaCompte compteCharges;
    CPComptaCompte compteProduits;
    CPComptaCompte compteTvaDeductible;
    CPComptaCompte compteTvaRecuperee;
    CPPlanComptableFormat formatPlan = 0;
    ReportWhichComptes whichComptes = 1;
    ORVANouveauxMethod aNouveaux = 0;
    unsigned char pad5 = 0;

    // The opening-balance journal "AN" (true) or the bank journal "BQ"
    // (false) as the third journal.
    explicit ORVExportComptableInfos(bool journalAN = false);

    // Prepares the options for an export dialog: no selection, last year
    // when no dates are set, default labels of the seven accounts.
    void Check();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The account both sides of a transfer between two accounts of the group
// are booked on, so that it clears once both are exported (group
// preference 906). Absent until the user changes it: a group without the
// record books on the default "5800000" "Virements internes".
struct ORVVirementsInternesInfos {
    static constexpr CPResID kPrefsID = 906;
    static constexpr std::string_view kPrefsName = "Virements internes";

    CPComptaCompte compte;

    ORVVirementsInternesInfos();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap() {}
};

// Options of an import of a chart of accounts or of entries (group and
// account preference 903). Nothing is swapped.
struct ORVImportComptableInfos {
    static constexpr CPResID kPrefsID = 903;
    static constexpr short kPrefsNameList = 430, kPrefsNameIndex = 33;  // "Import comptable"

    Boolean notUsed1 = 1;
    CPPlanComptableFormat formatPlan = 1;
    Boolean importExistingComptes = 0;
    Boolean createTva = 0;  // create the VAT rates met
    Boolean notUsed2 = 1;
    CPImportComptaFormat formatEcritures = 0;
    CPComptaCompte compteBanque;  // "5120000", "Banque"

    ORVImportComptableInfos();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap() {}
};

// The accountant's file (group preference 1029). Its dates are swapped with
// the byte order but keep their origin whatever the encoding.
struct ORVDossierComptableInfos {
    static constexpr CPResID kPrefsID = 1029;
    static constexpr std::string_view kPrefsName = "Dossier comptable";

    CPDate debutExercice = 0;
    CPDate finExercice = 0;
    Societe cabinet = {};         // accounting firm
    NomComptable comptable = {};  // accountant
    Boolean optionLetter = 1;     // covering letter
    Boolean optionListePieces = 1;
    Boolean optionModificationsTVA = 1;
    Boolean optionEmployes = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The layout of the period reports: last calendar year by default.
struct ORVPeriodReportInfos {
    CPDate debut = 0;
    CPDate fin = 0;
    ReportWhichComptes whichComptes = 0;

    ORVPeriodReportInfos();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Fees (group preference 1030).
struct ORVHonorairesReportInfos : ORVPeriodReportInfos {
    static constexpr CPResID kPrefsID = 1030;
    static constexpr std::string_view kPrefsName = "Honoraires";
    unsigned char pad1 = 0;
};

// Totals by category (1032).
struct ORVCategoriesReportInfos : ORVPeriodReportInfos {
    static constexpr CPResID kPrefsID = 1032;
    static constexpr std::string_view kPrefsName = "Totaux par Cat\x8Egories";
    Boolean datePointage = 0;  // by reconciliation dates
};

// Totals by third party (1033).
struct ORVTiersReportInfos : ORVPeriodReportInfos {
    static constexpr CPResID kPrefsID = 1033;
    static constexpr std::string_view kPrefsName = "Totaux par Tiers";
    Boolean datePointage = 0;  // by reconciliation dates
};

// Totals by VAT rate (1034).
struct ORVTVAReportInfos : ORVPeriodReportInfos {
    static constexpr CPResID kPrefsID = 1034;
    static constexpr std::string_view kPrefsName = "Totaux par TVA";
    Boolean sortByDateTva = 1;
};

// The receipts book or the purchases book (1043).
struct ORVLivreComptesInfos : ORVPeriodReportInfos {
    static constexpr CPResID kPrefsID = 1043;
    static constexpr std::string_view kPrefsName = "Livre de comptes";
    ORVLivreComptesType type = 0;
};

#pragma pack(pop)

static_assert(sizeof(DeclarationTVA) == 206);
static_assert(offsetof(DeclarationTVA, periode) == 2);
static_assert(offsetof(DeclarationTVA, ventes) == 4);
static_assert(offsetof(DeclarationTVA, tvaN) == 44);
static_assert(offsetof(DeclarationTVA, tvaDue) == 108);
static_assert(offsetof(DeclarationTVA, tvaR_dom) == 172);
static_assert(offsetof(DeclarationTVA, doNotReportEcart) == 180);
static_assert(offsetof(DeclarationTVA, achatPrestationCEE) == 182);
static_assert(offsetof(DeclarationTVA, autreOpNonImposable) == 198);

static_assert(sizeof(ORVExportComptableInfos) == 1944);
static_assert(offsetof(ORVExportComptableInfos, exportFrom) == 2);
static_assert(offsetof(ORVExportComptableInfos, exportUpto) == 6);
static_assert(offsetof(ORVExportComptableInfos, journalAchat) == 12);
static_assert(offsetof(ORVExportComptableInfos, journalVente) == 18);
static_assert(offsetof(ORVExportComptableInfos, journalANBanque) == 24);
static_assert(offsetof(ORVExportComptableInfos, journalOD) == 30);
static_assert(offsetof(ORVExportComptableInfos, compteClient) == 36);
static_assert(offsetof(ORVExportComptableInfos, compteBanque) == 580);
static_assert(offsetof(ORVExportComptableInfos, compteTvaRecuperee) == 1668);
static_assert(offsetof(ORVExportComptableInfos, formatPlan) == 1940);
static_assert(offsetof(ORVExportComptableInfos, aNouveaux) == 1942);

static_assert(sizeof(ORVVirementsInternesInfos) == sizeof(CPComptaCompte));

static_assert(sizeof(ORVImportComptableInfos) == 278);
static_assert(offsetof(ORVImportComptableInfos, formatEcritures) == 5);
static_assert(offsetof(ORVImportComptableInfos, compteBanque) == 6);

static_assert(sizeof(ORVDossierComptableInfos) == 108);
static_assert(offsetof(ORVDossierComptableInfos, cabinet) == 8);
static_assert(offsetof(ORVDossierComptableInfos, comptable) == 40);
static_assert(offsetof(ORVDossierComptableInfos, optionLetter) == 104);

static_assert(sizeof(ORVPeriodReportInfos) == 9);
static_assert(sizeof(ORVHonorairesReportInfos) == 10);
static_assert(sizeof(ORVCategoriesReportInfos) == 10);
static_assert(sizeof(ORVTiersReportInfos) == 10);
static_assert(sizeof(ORVTVAReportInfos) == 10);
static_assert(sizeof(ORVLivreComptesInfos) == 10);
