#pragma once
// Categories ('CATE', 40 bytes), assignments ('AFFE', 10 bytes) and the
// settings of an account's totals-by-assignment view and category-by-
// assignment cross table (account preference records 1038 and 1039, 22 bytes
// each). Stored layouts are exact; see ORVRecordLayout.h for the conversions.

#include <cstddef>

#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPString.h"

// 1 expense, 2 receipt, 3 savings.
using TypeOfCategorie = unsigned char;
enum : TypeOfCategorie { kCategorieDepense = 1, kCategorieRecette = 2, kCategorieEpargne = 3 };

#pragma pack(push, 1)

// A period of stored settings: first and last day, each a date at noon.
struct PeriodRec {
    CPDate begin = 0;
    CPDate end = 0;
};

struct Categorie {
    TypeOfCategorie type = kCategorieDepense;
    unsigned char reserved[9] = {};
    Montant objectif = 0;  // budget objective
    CPResID colorID = 0;
    // The accounting account number; also marks the special business
    // categories below.
    CPComptaNoCompte noCompte = {};
    Boolean dontExportTiers = 0;       // no third-party entries in accounting exports
    Boolean dontExportAchatVente = 0;  // left out of the purchases and sales journals
    unsigned char pad1 = 0;
    short iconID = 0;  // 0 none; kept in its stored byte order

    // The special business categories: a test is true when `type` and the
    // exact number (case and accents significant) are those of the setter.
    bool IsVente() const;
    bool IsPrestationBNC() const;
    bool IsPrestationBIC() const;
    bool IsHonoraires() const;
    bool IsAchat() const;
    bool IsCotisationSociale() const;
    bool IsTaxeChambre() const;
    bool IsFormationProfessionnelle() const;
    bool IsPrelevementLiberatoire() const;
    void SetVente();
    void SetPrestationBNC();
    void SetPrestationBIC();
    void SetHonoraires();
    void SetAchat();
    void SetCotisationSociale();
    void SetTaxeChambre();
    void SetFormationProfessionnelle();
    void SetPrelevementLiberatoire();

    // Sets `type` and forgets the accounting number.
    void ClearType(TypeOfCategorie newType);
    // Chooses iconID from words of the category's name; false, with iconID
    // 0, when no word is found.
    bool SetDefaultIconID(const CPString& name);

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();

private:
    bool isSpecial(TypeOfCategorie specialType, const char* number) const;
    void setSpecial(TypeOfCategorie specialType, const char* number);
};

struct Affectation {
    Montant objectif = 0;  // budget objective
    CPResID colorID = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The layout shared by the two view-setting records below.
struct ORVCompteTotalsViewPrefs {
    DeviseCode devise = 0;  // display currency; 0 the account's
    Boolean showPrevu = 1;
    Boolean showEngage = 1;
    Boolean showPointe = 1;
    Boolean showCumul = 1;
    Boolean showObjectifs = 0;
    unsigned char pad1 = 0;
    short displayMode = 1;
    PeriodRec period;         // the current calendar year by default
    Boolean display_ttc = 0;  // amounts including tax
    unsigned char pad2 = 0;

    ORVCompteTotalsViewPrefs();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Settings of the totals-by-assignment view (record 1038).
struct ORVCompteAffectationsPrefs : ORVCompteTotalsViewPrefs {};
// Settings of the category-by-assignment cross table (record 1039).
struct ORVCompteBilanCroisePrefs : ORVCompteTotalsViewPrefs {};

#pragma pack(pop)

static_assert(sizeof(PeriodRec) == 8);

static_assert(sizeof(Categorie) == 40);
static_assert(offsetof(Categorie, objectif) == 10);
static_assert(offsetof(Categorie, colorID) == 18);
static_assert(offsetof(Categorie, noCompte) == 20);
static_assert(offsetof(Categorie, dontExportTiers) == 35);
static_assert(offsetof(Categorie, iconID) == 38);

static_assert(sizeof(Affectation) == 10);
static_assert(offsetof(Affectation, colorID) == 8);

static_assert(sizeof(ORVCompteTotalsViewPrefs) == 22);
static_assert(sizeof(ORVCompteAffectationsPrefs) == 22);
static_assert(sizeof(ORVCompteBilanCroisePrefs) == 22);
static_assert(offsetof(ORVCompteTotalsViewPrefs, showObjectifs) == 8);
static_assert(offsetof(ORVCompteTotalsViewPrefs, displayMode) == 10);
static_assert(offsetof(ORVCompteTotalsViewPrefs, period) == 12);
static_assert(offsetof(ORVCompteTotalsViewPrefs, display_ttc) == 20);
