#pragma once
// A customer, supplier or other party of the account group, set 'CLFO'
// (1596 bytes); the resource name is the party's display name and its
// company name is the `societe` of its billing address. Stored layouts are
// exact; see ORVRecordLayout.h for the conversions. The mandate fields sit
// outside them: `numeroMandat` stays Mac Roman whatever the text encoding,
// and `dateMandat` keeps the origin of 1904 and is stored little-endian in
// every file.

#include <cstddef>

#include "app/records/ORVExternLink.h"
#include "app/records/ORVFacture.h"
#include "framework/persistence/CPResourceSet.h"

// 1 customer, 2 supplier, 3 employee, 4 other party, 5 partner; 0 is never
// stored and stands for every kind in filters.
using TypeOfTiers = unsigned char;
enum : TypeOfTiers {
    kTiersTous = 0,
    kTiersClient = 1,
    kTiersFournisseur = 2,
    kTiersEmploye = 3,
    kTiersAutre = 4,
    kTiersAssocie = 5,
};

// Length-prefixed texts: one byte more than the longest text.
typedef unsigned char CPCodeTiers[11];
typedef unsigned char Genre[16];
typedef unsigned char Telephone[31];
typedef unsigned char Email[101];
typedef unsigned char WebURL[101];
typedef unsigned char CPBanqueNumeroMandat[128];

// The rank of a kind in the order of the lists of third parties: employees
// (and kinds above 5) first, then customers, suppliers, partners, other
// parties, and kind 0 last.
int ORVTiersKindRank(TypeOfTiers type);

// The group's identifiers of parties in outside address books ('EXID').
using ORVExternIDResourceSet = CPResourceSet_T<ORVExternID>;

#pragma pack(push, 1)

struct UserTiers {
    TypeOfTiers type = kTiersClient;
    unsigned char pad1 = 0;
    CPComptaNoCompte noCompte = {};  // accounting account number
    unsigned char pad2 = 0;
    Montant objectif = 0;  // target amount
    CPResID colorID = 0;
    short remise = 0;            // discount
    CodeNII nii = {};            // intra-community VAT number
    FactureAddress facturation;  // billing address
    Boolean hasLivraison = 0;
    unsigned char pad3 = 0;
    FactureAddress livraison;  // delivery address
    Boolean honoraires = 0;    // payments to the party are fees
    unsigned char pad4 = 0;
    CPSocieteNumeroSIREN siren = {};
    CPSocieteEtablissement etablissement = {};  // completes the SIREN into a SIRET
    CPResID externLinkID = 0;                   // the party's directory (ORVExternLink)
    CPResID personExternID = 0;                 // the person's identifier in 'EXID'
    CPResID companyExternID = 0;                // the company's identifier in 'EXID'
    CPCodeTiers code = {};
    unsigned char pad5 = 0;
    Str255 conditions = {};  // terms of payment
    Genre genre = {};        // form of address
    Nom nom = {};
    Prenom prenom = {};
    Telephone telephone = {};
    unsigned char pad6 = 0;
    Telephone portable = {};
    unsigned char pad7 = 0;
    Telephone fax = {};
    unsigned char pad8 = 0;
    Email email = {};
    unsigned char pad9 = 0;
    WebURL web = {};
    unsigned char pad10 = 0;
    CPBanqueName banqueName = {};
    unsigned char pad11 = 0;
    CPBanqueBIC banqueBIC = {};
    CPBanquePrefixIBAN banquePrefixIBAN = {};  // country code and check digits
    unsigned char pad12 = 0;
    CPBanqueEtablissement banqueEtablissement = {};  // bank code
    CPBanqueGuichet banqueGuichet = {};              // branch code
    CPBanqueNumeroCompte banqueNoCompte = {};
    CPBanqueCleRIB banqueCleRIB = {};
    Boolean generique = 0;                   // generic party
    CPResID directoryID = 0;                 // set together with externLinkID
    CPBanqueNumeroMandat numeroMandat = {};  // direct-debit mandate
    CPDate dateMandat;                       // the moment the party is made

    UserTiers();

    // 256-byte buffers. The SIRET is the SIREN, a space and the
    // establishment; the RIB the bank, branch, account and key, one space
    // apart; the IBAN its prefix and the RIB's four parts in groups of four.
    unsigned char* GetSIREN(unsigned char* out) const;
    unsigned char* GetSIRET(unsigned char* out) const;
    unsigned char* GetRIB(unsigned char* out) const;
    unsigned char* GetIBAN(unsigned char* out) const;

    // The identifier text of the person (or the company) when its record is
    // in the set; false, `out` untouched, otherwise.
    bool GetPersonExternID(ORVExternIDResourceSet& set, unsigned char* out) const;
    bool GetCompanyExternID(ORVExternIDResourceSet& set, unsigned char* out) const;
    // Keeps the identifier in the set: replaces the party's record, or adds
    // one under a new id named after the party (a person by its last name,
    // else its billing last name; a company by its billing company). An
    // empty text removes the record and clears the party's id; false when
    // there was none to remove.
    bool SetPersonExternID(ORVExternIDResourceSet& set, const unsigned char* id);
    bool SetCompanyExternID(ORVExternIDResourceSet& set, const unsigned char* id);

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

#pragma pack(pop)

static_assert(sizeof(UserTiers) == 1596);
static_assert(offsetof(UserTiers, noCompte) == 2);
static_assert(offsetof(UserTiers, objectif) == 18);
static_assert(offsetof(UserTiers, nii) == 30);
static_assert(offsetof(UserTiers, facturation) == 62);
static_assert(offsetof(UserTiers, hasLivraison) == 376);
static_assert(offsetof(UserTiers, livraison) == 378);
static_assert(offsetof(UserTiers, siren) == 694);
static_assert(offsetof(UserTiers, externLinkID) == 710);
static_assert(offsetof(UserTiers, companyExternID) == 714);
static_assert(offsetof(UserTiers, conditions) == 728);
static_assert(offsetof(UserTiers, nom) == 1000);
static_assert(offsetof(UserTiers, email) == 1160);
static_assert(offsetof(UserTiers, banqueName) == 1364);
static_assert(offsetof(UserTiers, banquePrefixIBAN) == 1428);
static_assert(offsetof(UserTiers, banqueCleRIB) == 1458);
static_assert(offsetof(UserTiers, directoryID) == 1462);
static_assert(offsetof(UserTiers, numeroMandat) == 1464);
static_assert(offsetof(UserTiers, dateMandat) == 1592);
