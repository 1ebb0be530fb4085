#pragma once
// The records that describe an account rather than its operations: the
// header block of an account file, its bank details, its VAT rates, payment
// modes, cheque books and transfer targets, and two small settings records
// embedded elsewhere. Stored layouts are exact; see ORVRecordLayout.h for the
// conversions every record follows.

#include <cstddef>

#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPCryptUtils.h"

using FileVersion = unsigned char;
using ApplicationVersion = unsigned char;
// 1 current (cheque), 2 savings, 3 investment, 4 assets, 5 cash, 6 credit,
// 7 non-bank operations; 0 not set.
using ORVTypeOfCompte = unsigned char;

// Where the VAT of a rate goes, its kind of rate and its kind of VAT: the
// four fields that the assignment codes 1 to 23 stand for.
using AffectationTVA = unsigned char;
using TypeOfTauxTVA = unsigned char;
using TypeOfTVA = unsigned char;

// 0 other, 1 cheque, 2 credit card, 3 store card, 4 transfer, 5 deposit.
using TypeOfMode = unsigned char;
enum : TypeOfMode {
    kModeAutres = 0,
    kModeCheque = 1,
    kModeCarteCredit = 2,
    kModeCarteMagasin = 3,
    kModeVirement = 4,
    kModeRemise = 5,
};

// The kind of a value-date rule: 1 shifted by a number of days, 2 deferred debit.
using TypeOfDebitCredit = unsigned char;
enum : TypeOfDebitCredit { kModeTypeDelta = 1, kModeTypeDiffered = 2 };

// Length-prefixed texts: one byte more than the longest text.
typedef unsigned char Str255[256];
typedef unsigned char CPBanqueName[51];
typedef unsigned char CPBanqueEtablissement[6];
typedef unsigned char CPBanqueGuichet[6];
typedef unsigned char CPBanqueNumeroCompte[12];
typedef unsigned char CPBanqueCleRIB[3];
typedef unsigned char Adresse[71];
typedef unsigned char CodePostal[9];
typedef unsigned char Ville[31];
typedef unsigned char Horaires[101];
typedef unsigned char CBNumber[20];
typedef unsigned char CPBanqueBIC[12];
typedef unsigned char CPBanquePrefixIBAN[5];
typedef unsigned char CPBanqueNumeroEmetteur[14];
typedef unsigned char CPComptaNoCompte[15];
typedef unsigned char CPComptaNoCarte[21];
typedef unsigned char CPComptaTitulaireCarte[31];
typedef unsigned char CPComptaNoAppelCarte[15];
typedef unsigned char ChequierPrefix[7];

#pragma pack(push, 1)

// The header block of an account file (382 bytes).
struct CompteInfos {
    CompteDataHeader header{kCompteInfosData};
    FileVersion fileVersion = 0;
    ApplicationVersion creatorAppVersion = 9;
    ApplicationVersion modificationAppVersion = 9;
    // The form of passWord; the account layer alone sets and checks the
    // password. Encoding converts passWord like any text.
    CPCryptStringVersion crypt = kCPCryptScrambled;
    Str255 passWord = {};
    MontantSet report;  // carried forward from the previous period
    MontantSet total;
    TvaMontant tvaTotaux;
    // Last data id given to an operation.
    unsigned short autoIncrement = 0;
    unsigned short nbOfOperations = 0;
    Boolean autoGenerate = 1;  // scheduled operations are generated automatically
    Boolean linked = 0;
    CPResID linkID = 0;
    Boolean compteTVA = 1;
    Boolean compteTitres = 0;
    CPDate historiqueDate = 0;        // operations up to it form the history
    CPDataSize historiqueOffset = 0;  // of the operation blocks behind the header
    DeviseCode devise = 0;
    Boolean reload = 0;  // the data is verified at the next opening
    unsigned char pad1 = 0;
    CPDate lastReloadDate = 0;
    std::uint32_t reserved = 0;
    Boolean converted = 0;  // produced by a conversion, may be out of date
    ORVTypeOfCompte typeOfCompte = 0;
    CPDate lockDate = 0;        // operations up to it can no longer be changed
    Boolean compteNoPiece = 1;  // accounting piece numbers are used
    unsigned char pad2 = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// A contact at the bank (96 bytes).
struct ORVCompteBanqueContact {
    unsigned char Function[41] = {};
    unsigned char pad1 = 0;
    unsigned char Name[31] = {};
    unsigned char pad2 = 0;
    unsigned char Phone[21] = {};
    unsigned char pad3 = 0;
};

// The account's bank details (account preference record 900, 657 bytes).
struct ORVCompteBanqueInfos {
    CPBanqueName banque = {};
    unsigned char pad1 = 0;
    CPBanqueEtablissement etablissement = {};
    CPBanqueGuichet guichet = {};
    CPBanqueNumeroCompte numeroCompte = {};
    CPBanqueCleRIB cleRIB = {};
    unsigned char pad2 = 0;
    Adresse adresse = {};
    unsigned char pad3 = 0;
    CodePostal cp = {};
    unsigned char pad4 = 0;
    Ville ville = {};
    unsigned char pad5 = 0;
    Horaires horaires = {};
    unsigned char pad6 = 0;
    // Card numbers of older files, kept exactly as stored: never converted.
    CBNumber oldCB1 = {};
    CBNumber oldCB2 = {};
    ORVCompteBanqueContact contacts[3];
    CPBanqueBIC bic = {};
    CPBanquePrefixIBAN prefixIBAN = {};
    unsigned char pad7 = 0;
    CPBanqueNumeroEmetteur noEmetteur = {};  // issuer number for payment files
    unsigned char pad8 = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap() {}  // nothing but texts
};

// A VAT rate (30 bytes).
struct TauxTVA {
    numeric taux = 20.0;       // percent
    CPResID oldCategorie = 0;  // of older files; kept in its stored byte order
    AffectationTVA affectation = 1;
    TypeOfTauxTVA typeOfTaux = 1;
    TypeOfTVA typeOfTVA = 1;
    Boolean immobilisation = 0;  // VAT on fixed assets
    CPComptaNoCompte noCompte = {};
    unsigned char pad1 = 0;

    // False for the assignments that bear no VAT (2, 3, 5 to 9).
    bool HasTVA() const;
    // taux, or 0 when the rate bears no VAT.
    double GetTaux() const;
    // The assignment code (1 to 23) of the four fields; 1 when none matches.
    short GetAffectation() const;
    // Writes the four fields of `code`; a code outside 1 to 23 changes nothing.
    void SetAffectation(short code);

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The value-date rule of a payment mode (6 bytes). Which of the shorts at
// offset 2 is meant follows ModeType, and so does its byte swap.
struct ModeTypeInfo {
    Boolean Enabled = 0;
    TypeOfDebitCredit ModeType = 0;
    union {
        struct {
            short DeltaDay;  // days added to the operation date
        } Delta;
        struct {
            short MonthDay;  // day the deferred amount is debited; -1 last working day
            short StopDay;   // closing day of the card period
        } Differed;
    } Types = {.Differed = {0, 0}};
};

// A payment mode (98 bytes).
struct Mode {
    Boolean askForChequier = 0;
    unsigned char pad1 = 0;
    CPResID chequierID = 0;
    Boolean askForVirement = 0;
    unsigned char pad2 = 0;
    CPResID virementID = 0;  // transfer target
    CPResID colorID = 0;
    ModeTypeInfo debitModeType;
    ModeTypeInfo creditModeType;
    TypeOfMode type = kModeAutres;
    Boolean releveSepare = 0;  // the mode has its own statement
    CPComptaNoCarte noCarte = {};
    unsigned char pad3 = 0;
    CPDate expirationCarte = 0;
    CPComptaTitulaireCarte titulaireCarte = {};
    unsigned char pad4 = 0;
    CPComptaNoAppelCarte noAppelCarte = {};
    unsigned char pad5 = 0;

    // Gives a mode without a kind the kind its settings suggest; true when
    // it set one.
    bool SetDefaultTypeOfMode();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// A cheque book (16 bytes).
struct Chequier {
    ChequierPrefix prefix = {};
    unsigned char pad1 = 0;
    std::int32_t first = 1000000;  // first cheque number
    short number = 50;             // cheques in the book
    short next = 1;                // next cheque to use

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// A transfer target (2 bytes): the account's stored reference to the other
// account's file.
struct CompteTarget {
    CPResID aliasID = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// Cheque-deposit settings (12 bytes); the record that embeds them converts them.
struct RemiseInfos {
    NoCheque no = {};          // deposit number
    Boolean group = 1;         // one operation for the deposited cheques
    Boolean copyNoRemise = 0;  // the deposit number into the cheque number
    Boolean copyNoPiece = 0;   // the cheque number at the start of the label
    Boolean edit = 0;          // produce a deposit document
};

// Reconciliation settings (12 bytes); no Encode of their own.
struct PointageInfos {
    Boolean removeOp = 0;
    Boolean keepDate = 0;
    CPDate date = 0;
    Releve releve = {};
};

#pragma pack(pop)

static_assert(sizeof(CompteInfos) == 382);
static_assert(offsetof(CompteInfos, crypt) == 21);
static_assert(offsetof(CompteInfos, passWord) == 22);
static_assert(offsetof(CompteInfos, report) == 278);
static_assert(offsetof(CompteInfos, tvaTotaux) == 326);
static_assert(offsetof(CompteInfos, autoIncrement) == 342);
static_assert(offsetof(CompteInfos, historiqueOffset) == 356);
static_assert(offsetof(CompteInfos, devise) == 360);
static_assert(offsetof(CompteInfos, lastReloadDate) == 366);
static_assert(offsetof(CompteInfos, lockDate) == 376);
static_assert(offsetof(CompteInfos, compteNoPiece) == 380);

static_assert(sizeof(ORVCompteBanqueContact) == 96);
static_assert(offsetof(ORVCompteBanqueContact, Name) == 42);
static_assert(offsetof(ORVCompteBanqueContact, Phone) == 74);

static_assert(sizeof(ORVCompteBanqueInfos) == 657);
static_assert(offsetof(ORVCompteBanqueInfos, etablissement) == 52);
static_assert(offsetof(ORVCompteBanqueInfos, adresse) == 80);
static_assert(offsetof(ORVCompteBanqueInfos, horaires) == 194);
static_assert(offsetof(ORVCompteBanqueInfos, oldCB1) == 296);
static_assert(offsetof(ORVCompteBanqueInfos, oldCB2) == 316);
static_assert(offsetof(ORVCompteBanqueInfos, contacts) == 336);
static_assert(offsetof(ORVCompteBanqueInfos, bic) == 624);
static_assert(offsetof(ORVCompteBanqueInfos, prefixIBAN) == 636);
static_assert(offsetof(ORVCompteBanqueInfos, noEmetteur) == 642);

static_assert(sizeof(TauxTVA) == 30);
static_assert(offsetof(TauxTVA, oldCategorie) == 8);
static_assert(offsetof(TauxTVA, affectation) == 10);
static_assert(offsetof(TauxTVA, noCompte) == 14);

static_assert(sizeof(ModeTypeInfo) == 6);
static_assert(offsetof(ModeTypeInfo, Types) == 2);

static_assert(sizeof(Mode) == 98);
static_assert(offsetof(Mode, virementID) == 6);
static_assert(offsetof(Mode, debitModeType) == 10);
static_assert(offsetof(Mode, creditModeType) == 16);
static_assert(offsetof(Mode, type) == 22);
static_assert(offsetof(Mode, noCarte) == 24);
static_assert(offsetof(Mode, expirationCarte) == 46);
static_assert(offsetof(Mode, titulaireCarte) == 50);
static_assert(offsetof(Mode, noAppelCarte) == 82);

static_assert(sizeof(Chequier) == 16);
static_assert(offsetof(Chequier, first) == 8);
static_assert(offsetof(Chequier, next) == 14);

static_assert(sizeof(CompteTarget) == 2);

static_assert(sizeof(RemiseInfos) == 12);
static_assert(offsetof(RemiseInfos, group) == 8);
static_assert(offsetof(RemiseInfos, edit) == 11);

static_assert(sizeof(PointageInfos) == 12);
static_assert(offsetof(PointageInfos, date) == 2);
static_assert(offsetof(PointageInfos, releve) == 6);
