#pragma once
// The records an account group keeps for the group as a whole: the header
// of its data blocks, the entry of each member account, the currencies, the
// schedule copies of the member accounts, the deals, the articles and the
// families of categories; and the in-memory entry of its securities list.
// Stored layouts are exact; see ORVRecordLayout.h for the conversions every
// record follows.

#include <cstddef>
#include <cstdint>

#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPCryptUtils.h"

class ORVCompte;

// The kind of a data block of the group file.
using UserFileDataType = unsigned char;
enum : UserFileDataType {
    kUserHeaderData = 1,  // the group's header block
    kFactureHeaderData = 2,
    kFactureFacturationData = 3,  // billing address
    kFactureLivraisonData = 4,    // delivery address
    kFactureExtraData = 5,
    kLigneFactureData = 6,
    kUserEndOfData = 7,
};

// 1 an operation, 2 the balance crossing a threshold.
using ORVUserEcheancierType = unsigned char;
enum : ORVUserEcheancierType { kEcheancierOperation = 1, kEcheancierSolde = 2 };

// Length-prefixed texts: one byte more than the longest text.
typedef unsigned char Monnaie[32];
typedef unsigned char DevSymbol[5];
typedef unsigned char ReferenceArticle[13];
typedef unsigned char CodeBarreArticle[32];
typedef unsigned char OwnerName[33];
typedef unsigned char EcheancierLibelle[33];

#pragma pack(push, 1)

// Opens every data block of the group file (18 bytes): the same layout and
// conversions as the blocks of an account file. The default constructor
// leaves the type for the owner to set.
struct UserDataHeader : CompteDataHeader {
    UserDataHeader() = default;
    explicit UserDataHeader(UserFileDataType blockType) : CompteDataHeader(blockType) {}
};

// One member account of the group, set 'CPTE' (456 bytes); the resource name
// is the account's name.
struct UserCompte {
    CPDate historique = 0;  // the account's history date
    CPResID alias = 0;      // locates the account file
    // The group modules the account takes part in.
    Boolean save = 1;  // automatic backup
    Boolean solde = 1;
    Boolean bilan = 1;
    Boolean filters = 1;
    Boolean budget = 1;
    Boolean tresor = 1;
    Boolean titres = 1;
    Boolean pro = 1;
    MontantSet reports;  // carried forward, by status
    MontantSet sums;
    MontantSet plusValues;
    CPResID devise = 0;  // in the group's set 'DEVI'
    Boolean hasPassword = 0;
    // The form of password; the account layer alone sets and checks the
    // password. Encoding converts password like any text.
    CPCryptStringVersion crypt = kCPCryptScrambled;
    Str255 password = {};
    Montant encours = 0;     // deferred card amount outstanding
    Boolean echeancier = 1;  // feeds the group schedule
    ORVTypeOfCompte type = 1;
    OwnerName ownerName = {};
    unsigned char pad1 = 0;
    CPBanqueName bankName = {};
    unsigned char pad2 = 0;
    CPDate lockDate = 0;
    Montant soldeInternet = 0;   // of the last online statement
    unsigned char reserved = 0;  // read by nothing; written back as read
    unsigned char pad3 = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// One currency of the group, set 'DEVI' (54 bytes); the resource name is the
// currency code.
struct Devise {
    numeric taux = 1.0;    // exchange rate
    numeric base = 1.0;    // base of the rate
    Monnaie monnaie = {};  // stored as held (Mac Roman) whatever the encoding
    DevSymbol symbol = {};
    unsigned char pad1 = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The record of a set whose entries are their names alone (the word
// dictionary, set 'TIER'): one byte, never read.
struct CPNullStruct {
    unsigned char unused = 0;
};

// Heads a member account's copy of its schedule events, set 'CEVT' (40 bytes).
struct ORVUserEcheancierHeader {
    std::int32_t version = 1;
    CPDate date = 0;  // when the copy was made
    std::int32_t reserved[8] = {};

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// One event of that copy (66 bytes).
struct ORVUserEcheancierItem {
    ORVUserEcheancierType type = 0;
    unsigned char pad1 = 0;
    CPResID compteID = 0;
    DataID dataID = 0;  // the operation; 0 for a balance event
    CPDate date = 0;
    EcheancierLibelle libelle = {};  // or the account's name for a balance event
    unsigned char pad2 = 0;
    Montant montant = 0;  // the operation's amount or the balance
    OpStatus status = 0;
    unsigned char pad3 = 0;
    short position = 0;
    std::int32_t extra = 0;  // balance event: 1 above the upper threshold, -1 below the lower
    std::int32_t reserved = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// One deal of the group, set 'AFFA' (10 bytes); the resource name is its name.
struct UserAffaire {
    Montant objectif = 0;  // target amount
    CPResID colorID = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// One article of the catalogue, set 'ARTI' (80 bytes); the resource name is
// its designation.
struct Article {
    ReferenceArticle reference = {};
    unsigned char pad1 = 0;
    Montant pu = 0;  // unit price
    CPResID tva = 0;
    CPResID categorie = 0;
    Boolean catalogue = 1;  // listed in the catalogue
    unsigned char pad2 = 0;
    CPResID colorID = 0;
    CodeBarreArticle codeBarre = {};
    Montant prixAchat = 0;  // purchase price
    Montant ecoParticipation = 0;
    // Decimals of quantities, -1 unset. Stored files hold it little-endian
    // whatever their byte order: it is never swapped.
    short decimalesQte = -1;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// One family of categories, set 'FCAT' (18 bytes); the resource name is its
// name.
struct UserCatFamily {
    CPComptaNoCompte noCompte = {};  // accounting account number
    unsigned char pad1 = 0;
    CPResID colorID = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

#pragma pack(pop)

// An entry of the group's securities list, in memory only.
struct UserTitre {
    ORVCompte* compte = nullptr;  // not owned
    CPResID titre = 0;            // the security in that account
};

static_assert(sizeof(CPNullStruct) == 1);
static_assert(sizeof(UserDataHeader) == 18);
static_assert(offsetof(UserDataHeader, type) == 4);
static_assert(offsetof(UserDataHeader, dataID) == 14);

static_assert(sizeof(UserCompte) == 456);
static_assert(offsetof(UserCompte, reports) == 14);
static_assert(offsetof(UserCompte, devise) == 86);
static_assert(offsetof(UserCompte, crypt) == 89);
static_assert(offsetof(UserCompte, password) == 90);
static_assert(offsetof(UserCompte, encours) == 346);
static_assert(offsetof(UserCompte, echeancier) == 354);
static_assert(offsetof(UserCompte, ownerName) == 356);
static_assert(offsetof(UserCompte, bankName) == 390);
static_assert(offsetof(UserCompte, lockDate) == 442);
static_assert(offsetof(UserCompte, soldeInternet) == 446);
static_assert(offsetof(UserCompte, reserved) == 454);

static_assert(sizeof(Devise) == 54);
static_assert(offsetof(Devise, monnaie) == 16);
static_assert(offsetof(Devise, symbol) == 48);

static_assert(sizeof(ORVUserEcheancierHeader) == 40);
static_assert(offsetof(ORVUserEcheancierHeader, reserved) == 8);

static_assert(sizeof(ORVUserEcheancierItem) == 66);
static_assert(offsetof(ORVUserEcheancierItem, dataID) == 4);
static_assert(offsetof(ORVUserEcheancierItem, libelle) == 12);
static_assert(offsetof(ORVUserEcheancierItem, montant) == 46);
static_assert(offsetof(ORVUserEcheancierItem, position) == 56);
static_assert(offsetof(ORVUserEcheancierItem, reserved) == 62);

static_assert(sizeof(UserAffaire) == 10);
static_assert(offsetof(UserAffaire, colorID) == 8);

static_assert(sizeof(Article) == 80);
static_assert(offsetof(Article, pu) == 14);
static_assert(offsetof(Article, catalogue) == 26);
static_assert(offsetof(Article, codeBarre) == 30);
static_assert(offsetof(Article, prixAchat) == 62);
static_assert(offsetof(Article, decimalesQte) == 78);

static_assert(sizeof(UserCatFamily) == 18);
static_assert(offsetof(UserCatFamily, colorID) == 16);
