#pragma once
// The business preference records of the account group, each one numbered
// resource of the group's preferences set ('PREF'): VAT statement view,
// third-party, deal and dashboard views, chart of accounts, invoices and
// their numbering, purchase numbering, sales by article and by customer,
// fixed assets, synchronisation and the web-shop link. Each record carries
// its resource id, name and stored size. Stored layouts are exact; see
// ORVRecordLayout.h for the conversions.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/records/ORVFacture.h"
#include "app/records/ORVTotalsViewLayout.h"

typedef unsigned char FormatNoFacture[32];        // numbering pattern, 31 characters
typedef unsigned char LibelleCommentFacture[32];  // caption, 31 characters
using TypeDeclarationTVA = unsigned char;         // frequency, read by the VAT views

#pragma pack(push, 1)

// The VAT statement view (1021).
struct ORVUserCalculTVAPrefs {
    static constexpr CPResID kPrefsID = 1021;
    static constexpr std::string_view kPrefsName = "Calcul de TVA";

    DeviseCode devise = 0;
    Boolean tvaSurDebits = 0;  // VAT due on invoicing rather than on receipts
    unsigned char pad1 = 0;
    Montant encours = 0;  // outstanding amount the view starts from
    TypeDeclarationTVA frequence = 0;
    Boolean showDeclarations = 1;
    Boolean showEncours = 1;
    Boolean previsionnel = 0;
    Boolean dom = 0;  // overseas-department rates
    Boolean showTaux = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The third-party view (1022) and the deal view (1023): targets in the view
// flag, and amounts with or without VAT.
struct ORVUserTiersPrefs : ORVTotalsViewLayout {
    static constexpr CPResID kPrefsID = 1022;
    static constexpr std::string_view kPrefsName = "Tiers";

    Boolean display_ttc = 0;
    unsigned char pad2 = 0;
};

struct ORVUserAffairesPrefs : ORVTotalsViewLayout {
    static constexpr CPResID kPrefsID = 1023;
    static constexpr std::string_view kPrefsName = "Affaires";

    Boolean display_ttc = 0;
    unsigned char pad2 = 0;
};

// The chart of accounts (1024): no settings, stored as one meaningless byte.
struct ORVUserPlanPrefs {
    static constexpr CPResID kPrefsID = 1024;
    static constexpr std::string_view kPrefsName = "Plan comptable";

    unsigned char unused = 0;

    void Encode(const CPDataEncoding&) {}
    void Decode(const CPDataEncoding&) {}
    void ByteSwap() {}
};

// The business dashboard (1026): averages in the view flag.
struct ORVUserTdBPrefs : ORVTotalsViewLayout {
    static constexpr CPResID kPrefsID = 1026;
    static constexpr std::string_view kPrefsName = "Tableau de bord";
};

// The invoice list and the numbering of quotes, delivery notes and invoices
// (1027). The counters are read and advanced by the group's numbering.
struct ORVUserFacturesPrefs {
    static constexpr CPResID kPrefsID = 1027;
    static constexpr std::string_view kPrefsName = "Factures";

    DeviseCode devise = 0;
    // Never swapped: stored files hold the sort keys little-endian in every
    // byte order.
    ClassementFactures classement1 = 1;
    ClassementFactures classement2 = 1;
    Boolean rupture1 = 0;  // subtotals on the first key
    Boolean rupture2 = 0;
    unsigned char colorMode = 0;  // colouring of the lines
    unsigned char pad1 = 0;
    short printFont = 0;
    short printSize = 12;
    Boolean printRupture1 = 0;
    Boolean printRupture2 = 0;
    std::int32_t nextNoDevis = 1;
    FormatNoFacture formatNoDevis = {};  // "D«AA»«MM»«NNNN»"
    std::int32_t nextNoBL = 1;
    FormatNoFacture formatNoBL = {};  // "BL«AA»«MM»«NNNN»"
    std::int32_t nextNoFacture = 1;
    FormatNoFacture formatNoFacture = {};     // "F«AA»«MM»«NNNN»"
    CPResID defaultCompte = 0;                // account in which invoices are booked
    Boolean oldDefaultPrevu = 1;              // earlier form of a setting, kept
    Boolean createOpPrevuSiBL = 0;            // a planned operation for a delivery note
    Boolean oldConvertEngageSiReglement = 0;  // earlier form of a setting, kept
    unsigned char pad2 = 0;
    LibelleCommentFacture libelle1 = {};  // captions of the free texts
    LibelleCommentFacture libelle2 = {};
    LibelleCommentFacture libelle3 = {};
    LibelleCommentFacture libelle4 = {};
    Boolean displayGroups = 1;  // group titles in the list
    Boolean ascendant1 = 1;
    Boolean ascendant2 = 1;
    unsigned char pad3 = 0;

    ORVUserFacturesPrefs();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Sales by article (1028) and by customer (1086).
struct ORVUserVentesPrefs {
    PeriodRec period;  // the current calendar year
    short displayMode = 1;
    Boolean showCumul = 1;
    Boolean showMoyenne = 0;
    DeviseCode devise = 0;

    ORVUserVentesPrefs();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

struct ORVUserVentesParArticlesPrefs : ORVUserVentesPrefs {
    static constexpr CPResID kPrefsID = 1028;
    static constexpr std::string_view kPrefsName = "Ventes par articles";
};

struct ORVUserVentesParClientsPrefs : ORVUserVentesPrefs {
    static constexpr CPResID kPrefsID = 1086;
    static constexpr std::string_view kPrefsName = "Ventes par clients";
};

// The fixed-asset register (1031).
struct ORVUserImmosPrefs {
    static constexpr CPResID kPrefsID = 1031;
    static constexpr std::string_view kPrefsName = "Immobilisations";

    DeviseCode devise = 0;
    CPDate finExercice = 0;  // 31 December of the current year

    ORVUserImmosPrefs();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Three numbering series of purchase pieces (1059).
struct ORVUserAchatsPrefs {
    static constexpr CPResID kPrefsID = 1059;
    static constexpr std::string_view kPrefsName = "Achats";

    std::int32_t next1 = 1;
    FormatNoFacture format1 = {};  // "A«AA»«MM»«NNNN»"
    std::int32_t next2 = 1;
    FormatNoFacture format2 = {};
    std::int32_t next3 = 1;
    FormatNoFacture format3 = {};

    ORVUserAchatsPrefs();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Kept and reloaded by the group; no view reads it (1092).
struct ORVUserSynchroPrefs {
    static constexpr CPResID kPrefsID = 1092;
    static constexpr std::string_view kPrefsName = "Synchronisation";

    Boolean flag = 0;
    unsigned char value = 0;
    short number = 0;
    Str255 text = {};

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The link with the web-shop service whose orders become invoices (1093).
struct ORVUserSiteMarchandPrefs {
    static constexpr CPResID kPrefsID = 1093;
    static constexpr std::string_view kPrefsName = "Site marchand";

    Boolean divu = 0;         // the link is active
    Str255 divuWebSite = {};  // the shop's address; a setting gives the default
    Str255 divuKey = {};      // access key issued by the service
    unsigned char pad1 = 0;
    std::int32_t divuIndex = 0;  // order index of the order import
    Boolean divuFactures = 1;    // orders become invoices
    unsigned char pad2 = 0;
    CPResID divuComptePaypal = 0;
    CPResID divuCompteOgone = 0;

    ORVUserSiteMarchandPrefs();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

#pragma pack(pop)

// The setting that holds the shop address of a new link.
inline constexpr std::string_view kORVSiteMarchandDefaultWebSiteKey = "ORVSiteMarchand:DefaultWebSite";
inline constexpr std::string_view kORVSiteMarchandDefaultWebSite = "https://divu.orvalis.fr/";

static_assert(sizeof(ORVUserCalculTVAPrefs) == 20);
static_assert(offsetof(ORVUserCalculTVAPrefs, encours) == 6);
static_assert(offsetof(ORVUserCalculTVAPrefs, frequence) == 14);
static_assert(offsetof(ORVUserCalculTVAPrefs, showTaux) == 19);

// The tails follow the 20 bytes of the layout.
static_assert(sizeof(ORVUserTiersPrefs) == 22);
static_assert(sizeof(ORVUserAffairesPrefs) == 22);
static_assert(sizeof(ORVUserTdBPrefs) == 20);
static_assert(sizeof(ORVUserPlanPrefs) == 1);

static_assert(sizeof(ORVUserFacturesPrefs) == 264);
static_assert(offsetof(ORVUserFacturesPrefs, classement1) == 4);
static_assert(offsetof(ORVUserFacturesPrefs, printFont) == 12);
static_assert(offsetof(ORVUserFacturesPrefs, nextNoDevis) == 18);
static_assert(offsetof(ORVUserFacturesPrefs, formatNoDevis) == 22);
static_assert(offsetof(ORVUserFacturesPrefs, nextNoFacture) == 90);
static_assert(offsetof(ORVUserFacturesPrefs, formatNoFacture) == 94);
static_assert(offsetof(ORVUserFacturesPrefs, defaultCompte) == 126);
static_assert(offsetof(ORVUserFacturesPrefs, libelle1) == 132);
static_assert(offsetof(ORVUserFacturesPrefs, libelle4) == 228);
static_assert(offsetof(ORVUserFacturesPrefs, displayGroups) == 260);

static_assert(sizeof(ORVUserVentesPrefs) == 16);
static_assert(sizeof(ORVUserVentesParArticlesPrefs) == 16);
static_assert(sizeof(ORVUserVentesParClientsPrefs) == 16);
static_assert(offsetof(ORVUserVentesPrefs, displayMode) == 8);
static_assert(offsetof(ORVUserVentesPrefs, devise) == 12);

static_assert(sizeof(ORVUserImmosPrefs) == 8);
static_assert(offsetof(ORVUserImmosPrefs, finExercice) == 4);

static_assert(sizeof(ORVUserAchatsPrefs) == 108);
static_assert(offsetof(ORVUserAchatsPrefs, format1) == 4);
static_assert(offsetof(ORVUserAchatsPrefs, next2) == 36);
static_assert(offsetof(ORVUserAchatsPrefs, next3) == 72);
static_assert(offsetof(ORVUserAchatsPrefs, format3) == 76);

static_assert(sizeof(ORVUserSynchroPrefs) == 260);
static_assert(offsetof(ORVUserSynchroPrefs, number) == 2);
static_assert(offsetof(ORVUserSynchroPrefs, text) == 4);

static_assert(sizeof(ORVUserSiteMarchandPrefs) == 524);
static_assert(offsetof(ORVUserSiteMarchandPrefs, divuWebSite) == 1);
static_assert(offsetof(ORVUserSiteMarchandPrefs, divuKey) == 257);
static_assert(offsetof(ORVUserSiteMarchandPrefs, divuIndex) == 514);
static_assert(offsetof(ORVUserSiteMarchandPrefs, divuFactures) == 518);
static_assert(offsetof(ORVUserSiteMarchandPrefs, divuComptePaypal) == 520);
static_assert(offsetof(ORVUserSiteMarchandPrefs, divuCompteOgone) == 522);
