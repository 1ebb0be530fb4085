#pragma once
// The stored blocks of a business document (quote, delivery note or
// invoice) in the account-group file: its header, its two addresses, its
// comments and its lines; the VAT totals of its computation; and the postal
// identity of a business. Stored layouts are exact; see ORVRecordLayout.h for
// the conversions every record follows.

#include <cstddef>
#include <cstdint>

#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserRecords.h"

class CPResourceSet;
class ORVSortKey;
class ORVUserInterface;

// 1 quote, 2 delivery note, 3 invoice.
using EtatFacture = unsigned char;
enum : EtatFacture { kEtatDevis = 1, kEtatBonLivraison = 2, kEtatFacture = 3 };
using EtatDevis = unsigned char;
using ModaliteReglement = unsigned char;  // payment terms, 1 to 15

// Sort key of invoice lists, 1 to 29; every other value sorts as equal.
using ClassementFactures = unsigned short;

// What GetSpecialItem answers for a line.
enum : short {
    kLigneArticle = 0,    // an ordinary reference, or "=" and an unknown code
    kLigneTexte = 1,      // no reference
    kLigneZero = 2,       // "=ZERO"
    kLigneSousTotal = 3,  // "=SSTOT"
    kLigneTotal = 4,      // "=TOTAL"
};

// Length-prefixed texts: one byte more than the longest text.
typedef unsigned char NumeroFacture[13];
typedef unsigned char ReferenceFacture[13];
typedef unsigned char NumeroDevis[13];
typedef unsigned char NumeroBonLivraison[13];
typedef unsigned char LibelleLigneFacture[100];
typedef unsigned char CodeNII[32];
typedef unsigned char CommentaireFacture[64];
typedef unsigned char Societe[32];
typedef unsigned char Nom[32];
typedef unsigned char Prenom[32];
typedef unsigned char Pays[31];
typedef unsigned char Str31[32];
typedef unsigned char Str63[64];
typedef unsigned char CPSocieteNumeroSIREN[10];
typedef unsigned char CPSocieteEtablissement[6];
typedef unsigned char CPSocieteCodeAPE[6];

#pragma pack(push, 1)

// Block type 2 (272 bytes).
struct FactureHeader {
    UserDataHeader header{kFactureHeaderData};
    CPDate date = 0;
    NumeroFacture numero = {};
    unsigned char pad1 = 0;
    Libelle libelle = {};
    ReferenceFacture reference = {};
    unsigned char pad2 = 0;
    CPResID client = 0;        // a party of the group
    Boolean hasLivraison = 0;  // the document has its own delivery address
    EtatFacture etat = kEtatFacture;
    CPDate date_devis = 0;
    NumeroDevis no_devis = {};
    unsigned char pad3 = 0;
    CPDate date_bl = 0;
    NumeroBonLivraison no_bl = {};
    unsigned char pad4 = 0;
    DeviseCode devise = 0;
    Montant total_ht = 0;
    Montant total_tva = 0;
    Montant total_ttc = 0;
    ModaliteReglement modalite = 1;
    unsigned char pad5 = 0;
    CPDate echeance = 0;
    Montant solde = 0;  // still to be paid
    Boolean soldee = 0;
    unsigned char pad6 = 0;
    short relances = 0;  // reminders sent
    CPDate relance1 = 0;
    CPDate relance2 = 0;
    CPDate relance3 = 0;
    CPResID compte = 0;          // member account of the payment operation
    std::int32_t operation = 0;  // the payment operation in that account
    CPResID mode = 0;
    Boolean prevu = 0;  // the payment is planned
    unsigned char pad7 = 0;
    CPResID affaire = 0;
    CPMonth mois = 1;  // budget month
    CPResID note = 0;
    CPResID pj = 0;  // attached document
    CPResID affectation = 0;
    EtatDevis etatDevis = 1;
    Boolean precompte = 0;  // withholding applies
    short regimeTva = 0;

    FactureHeader() = default;
    // The group is not consulted: a new document is the same in every group.
    explicit FactureHeader(ORVUserInterface& group);

    // The date, or the number, of the document by its kind.
    CPDate GetDate() const;
    // Into a buffer of at least 13 bytes; empty for an unknown kind.
    unsigned char* GetNumero(unsigned char* out) const;

    // Negative, 0 or positive as `a` sorts before, with or after `b` on one
    // key; each header's references are named in its own group.
    static std::int64_t sCompare(ORVUserInterface& groupA, const FactureHeader& a, ORVUserInterface& groupB,
                                 const FactureHeader& b, ClassementFactures key);
    // Appends the header's key for one order: the keys of two headers order
    // (CPCompareSortKeys) as sCompare does on that key.
    static void sAddSortKey(ORVUserInterface& group, const FactureHeader& h, ClassementFactures key, ORVSortKey& out);
    // Two references by the names of their records; an id without a record
    // counts as none, and none sorts first.
    static std::int64_t sCompare(CPResourceSet& setA, short idA, CPResourceSet& setB, short idB);
    // Negative amounts first by increasing magnitude, then the others
    // in increasing order.
    static std::int64_t sCompare(double a, double b);

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Block type 6 (172 bytes).
struct LigneFacture {
    UserDataHeader header{kLigneFactureData};
    DataID facture = 0;                // the header block of the document
    LibelleLigneFacture libelle = {};  // "!" in front hides the line when printed
    ReferenceArticle reference = {};   // or the code of a special line
    unsigned char pad1 = 0;
    CPResID article = 0;  // 0: a line without amount
    numeric quantity = 0;
    Montant pu = 0;      // unit price before tax, eco-participation included
    numeric remise = 0;  // discount in percent
    CPResID tauxTVA = 0;
    Montant ecoParticipation = 0;  // per unit, never discounted

    // quantity × ((pu − eco) × (100 − remise) / 100 + eco), rounded once.
    Montant GetTotalHT(short decimals) const;
    bool IsSpecialItem() const;
    short GetSpecialItem() const;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Block type 5 (288 bytes); the file layer writes its block header.
struct FactureExtra {
    CodeNII nii = {};  // the customer's intra-community VAT number
    CommentaireFacture commentaire1 = {};
    CommentaireFacture commentaire2 = {};
    CommentaireFacture commentaire3 = {};
    CommentaireFacture commentaire4 = {};

    bool IsEmpty() const;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap() {}  // nothing but texts
};

// Block types 3 (billing) and 4 (delivery), 314 bytes; also part of a party.
struct FactureAddress {
    Societe societe = {};
    Nom nom = {};
    Prenom prenom = {};
    Adresse adresse1 = {};
    unsigned char pad1 = 0;
    Adresse adresse2 = {};
    unsigned char pad2 = 0;
    CodePostal cp = {};
    unsigned char pad3 = 0;
    Ville ville = {};
    unsigned char pad4 = 0;
    Pays pays = {};
    unsigned char pad5 = 0;

    bool IsEmpty() const;
    // The n-th non-empty line of: company; first and last name; address 1;
    // address 2; postcode and town; country. Cleared when there is none.
    // Always true. `out` holds 256 bytes.
    bool GetAddressLine(short n, unsigned char* out) const;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
};

// All eight texts equal, case and accents counting.
bool operator==(const FactureAddress& a, const FactureAddress& b);

// One VAT rate of a document's computation (24 bytes, in memory only).
struct FactureTVATotal {
    numeric taux = 0;      // percent
    Montant totalHT = 0;   // the rounded line totals at this rate
    Montant totalTVA = 0;  // rounded
};

// The postal and contact identity of a business or an account holder
// (406 bytes).
struct ORVUserAddress {
    Str31 company = {};
    Str31 lastName = {};
    Str31 firstName = {};
    Str31 address1 = {};
    Str31 address2 = {};
    Str31 cp = {};
    Str31 town = {};
    Str31 country = {};
    Str31 phone = {};
    Str31 fax = {};
    Str63 email = {};
    CPSocieteNumeroSIREN siren = {};
    CPSocieteEtablissement etablissement = {};  // the SIRET is siren then this
    CPSocieteCodeAPE codeAPE = {};

    bool IsEmpty() const;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap() {}  // nothing but texts
};

#pragma pack(pop)

static_assert(sizeof(FactureHeader) == 272);
static_assert(offsetof(FactureHeader, date) == 18);
static_assert(offsetof(FactureHeader, libelle) == 36);
static_assert(offsetof(FactureHeader, client) == 150);
static_assert(offsetof(FactureHeader, etat) == 153);
static_assert(offsetof(FactureHeader, date_bl) == 172);
static_assert(offsetof(FactureHeader, devise) == 190);
static_assert(offsetof(FactureHeader, modalite) == 218);
static_assert(offsetof(FactureHeader, relances) == 234);
static_assert(offsetof(FactureHeader, operation) == 250);
static_assert(offsetof(FactureHeader, mois) == 260);
static_assert(offsetof(FactureHeader, etatDevis) == 268);
static_assert(offsetof(FactureHeader, regimeTva) == 270);

static_assert(sizeof(LigneFacture) == 172);
static_assert(offsetof(LigneFacture, facture) == 18);
static_assert(offsetof(LigneFacture, reference) == 122);
static_assert(offsetof(LigneFacture, article) == 136);
static_assert(offsetof(LigneFacture, tauxTVA) == 162);
static_assert(offsetof(LigneFacture, ecoParticipation) == 164);

static_assert(sizeof(FactureExtra) == 288);
static_assert(offsetof(FactureExtra, commentaire4) == 224);

static_assert(sizeof(FactureAddress) == 314);
static_assert(offsetof(FactureAddress, adresse2) == 168);
static_assert(offsetof(FactureAddress, cp) == 240);
static_assert(offsetof(FactureAddress, ville) == 250);
static_assert(offsetof(FactureAddress, pays) == 282);

static_assert(sizeof(FactureTVATotal) == 24);

static_assert(sizeof(ORVUserAddress) == 406);
static_assert(offsetof(ORVUserAddress, email) == 320);
static_assert(offsetof(ORVUserAddress, siren) == 384);
static_assert(offsetof(ORVUserAddress, etablissement) == 394);
static_assert(offsetof(ORVUserAddress, codeAPE) == 400);
