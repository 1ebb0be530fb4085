#pragma once
// Operations (the entries of an account), their split lines and the header
// that opens every data block of an account file. Stored layouts are exact;
// see ORVRecordLayout.h for the conversions every record follows.

#include <cstddef>

#include "app/records/ORVRecordLayout.h"

class CPResourceSet;
class ORVCompteInterface;
class ORVSortKey;

// Sort key of operation lists, 0 to 26; every other value sorts as equal.
using Classement = unsigned char;
enum : Classement {
    kClassementDate = 0,  // by calendar day
    kClassementDatePointe = 1,
    kClassementNoCheque = 2,
    kClassementLibelle = 3,
    kClassementCategorie = 4,
    kClassementMode = 5,
    kClassementMois = 6,
    kClassementMontant = 7,
    kClassementStatus = 8,
    kClassementReleve = 9,
    kClassementTva = 10,
    kClassementMontantTva = 11,
    kClassementMontantHT = 12,
    kClassementVirement = 13,
    kClassementMontantDevise = 14,  // compared as the amount
    kClassementCreation = 15,
    kClassementModification = 16,
    kClassementQuantity = 17,
    kClassementNote = 18,
    kClassementPieceJointe = 19,
    kClassementTiers = 20,
    kClassementAffaire = 21,
    kClassementAffectation = 22,
    kClassementCompte = 23,
    kClassementTitre = 24,
    kClassementNoPiece = 25,
    kClassementPourcentageTva = 26,  // 100 x VAT / amount without VAT
};

using CompteFileDataType = unsigned char;
enum : CompteFileDataType {
    kCompteInfosData = 1,  // the account header
    kOperationData = 2,
    kSousOperationData = 3,
    kEndOfData = 4,
};

inline constexpr DataMarker kCompteDataMarker = 0xA5B1C91D;

// Length-prefixed texts: one byte more than the longest text.
typedef unsigned char Libelle[100];
typedef unsigned char NoCheque[8];
typedef unsigned char Releve[6];
typedef unsigned char NumeroPiece[13];

#pragma pack(push, 1)

struct CompteDataHeader {
    DataMarker marker = kCompteDataMarker;
    CompteFileDataType type = 0;
    Boolean deleted = 0;
    CPDate creation = CPRecordDate();  // the clock read once per batch of records
    CPDate modification = creation;
    DataID dataID = 0;  // the block's id in its file; a split line's number in its operation

    CompteDataHeader() = default;
    explicit CompteDataHeader(CompteFileDataType blockType) : type(blockType) {}

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

struct Operation {
    CompteDataHeader header{kOperationData};
    CPDate date = CPRecordDate();
    Libelle libelle = {};
    Boolean fictive = 0;  // left out of the bank statements
    unsigned char pad1 = 0;
    Montant montant = 0;  // negative: expense; positive: receipt
    CPResID tva = 0;
    Montant montantTva = 0;  // VAT included in montant
    short sousOpsNbr = 0;
    Montant montantSousOp = 0;
    CPResID mode = 0;
    NoCheque noCheque = {};
    CPResID categorie = 0;
    CPMonth mois = 1;  // budget month
    OpStatus status = kOpEngagee;
    unsigned char pad2 = 0;
    CPDate datePointe = 0;
    Releve releve = {};
    Boolean isATitre = 0;
    unsigned char pad3 = 0;
    CPResID titre = 0;
    numeric quantity = 1.0;
    CPResID virementId = 0;  // transfer target
    VirementKey virementKey = 0;
    VirementKey virementTargetKey = 0;
    CPResID note = 0;
    CPResID pj = 0;
    Montant montantTvaSousOp = 0;
    CPResID tiers = 0;
    CPResID affaire = 0;
    DeviseCode deviseOrigine = 0;
    numeric montantOrigine = 0;
    DataID facture = 0;
    CPResID affectation = 0;
    CPResID automatique = 0;  // the scheduled operation that made it
    NumeroPiece noPiece = {};
    unsigned char pad4 = 0;
    unsigned short pourcentagePerso = 0;

    Operation() = default;
    // A new operation of `compte`, from the account's default values, dated
    // now (whatever batch of records it is made in).
    Operation(const ORVCompteInterface& compte, bool isATitre);

    // datePointe, or the date when not reconciled.
    CPDate GetDatePointe() const;
    // The cheque (statement) number with spaces in front up to 7 (5)
    // characters, into a 256-byte buffer.
    unsigned char* GetFilledNoCheque(unsigned char* out) const;
    unsigned char* GetFilledReleve(unsigned char* out) const;
    static unsigned char* sGetFilledNoCheque(const unsigned char* text, unsigned char* out);
    static unsigned char* sGetFilledReleve(const unsigned char* text, unsigned char* out);
    MontantType GetMontantType() const;

    // Negative, 0 or positive as `a` sorts before, with or after `b` on one
    // key; each side's references are named in its own account.
    static long sCompare(const ORVCompteInterface& compteA, const Operation& a, const ORVCompteInterface& compteB,
                         const Operation& b, Classement key);
    // Appends the operation's key for one order: the keys of two operations
    // order (CPCompareSortKeys) as sCompare does on that key.
    static void sAddSortKey(const ORVCompteInterface& compte, const Operation& op, Classement key, ORVSortKey& out);
    // Two references by the names of their records; an id without a record
    // counts as none, and none sorts first.
    static long sCompare(CPResourceSet& setA, short idA, CPResourceSet& setB, short idB);
    // Expenses first, smallest first, then receipts, smallest first.
    static long sCompare(double a, double b);

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
    // Only what the totals by key read, from the stored (encoded) record
    // at `stored`, as Decode decodes it: the header, date, amount, VAT,
    // split count and sums, category, budget month, status, third party
    // and deal. The other fields hold their stored bytes, not decoded.
    void DecodeTotalsKeys(const unsigned char* stored, const CPDataEncoding& from);
    // Only the amount of the stored record at `stored`, as Decode decodes
    // it; nothing else of the record is read.
    static double DecodeMontant(const unsigned char* stored, const CPDataEncoding& from);
};

struct SousOperation {
    CompteDataHeader header{kSousOperationData};
    unsigned short operation = 0;  // low 16 bits of the operation's data id
    Libelle libelle = {};
    Montant montant = 0;
    CPResID tva = 0;
    Montant montantTva = 0;
    CPResID categorie = 0;
    CPMonth mois = 1;
    Boolean pieceJointe = 0;
    unsigned char pad1 = 0;
    CPResID tiers = 0;
    CPResID affaire = 0;
    DeviseCode deviseOrigine = 0;
    numeric montantOrigine = 0;
    CPResID affectation = 0;
    CPResID note = 0;
    CPResID pj = 0;
    unsigned short pourcentagePerso = 0;

    SousOperation() = default;
    // The next split line of `op`.
    explicit SousOperation(const Operation& op);

    MontantType GetMontantType() const;

    // Two split lines with their operations.
    static long sCompare(const ORVCompteInterface& compteA, const Operation& opA, const SousOperation& a,
                         const ORVCompteInterface& compteB, const Operation& opB, const SousOperation& b,
                         Classement key);
    // A split line against an operation, and the reverse.
    static long sCompare(const ORVCompteInterface& compteA, const Operation& opA, const SousOperation& a,
                         const ORVCompteInterface& compteB, const Operation& b, Classement key);
    static long sCompare(const ORVCompteInterface& compteA, const Operation& a, const ORVCompteInterface& compteB,
                         const Operation& opB, const SousOperation& b, Classement key);
    // Appends the split line's key for one order, comparable with the keys
    // of operations and of other split lines as sCompare compares them.
    static void sAddSortKey(const ORVCompteInterface& compte, const Operation& op, const SousOperation& line,
                            Classement key, ORVSortKey& out);
    static long sCompare(CPResourceSet& setA, short idA, CPResourceSet& setB, short idB);
    static long sCompare(double a, double b);

    // Same content; the header, notes and attachments are not compared.
    static bool sEqual(const SousOperation& a, const SousOperation& b);

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
    // The same for a split line: its header, operation number, amount,
    // VAT, category, budget month, third party and deal.
    void DecodeTotalsKeys(const unsigned char* stored, const CPDataEncoding& from);
};

#pragma pack(pop)

static_assert(sizeof(CompteDataHeader) == 18);
static_assert(offsetof(CompteDataHeader, creation) == 6);
static_assert(offsetof(CompteDataHeader, dataID) == 14);

static_assert(sizeof(Operation) == 252);
static_assert(offsetof(Operation, date) == 18);
static_assert(offsetof(Operation, montant) == 124);
static_assert(offsetof(Operation, montantTva) == 134);
static_assert(offsetof(Operation, noCheque) == 154);
static_assert(offsetof(Operation, status) == 166);
static_assert(offsetof(Operation, datePointe) == 168);
static_assert(offsetof(Operation, quantity) == 182);
static_assert(offsetof(Operation, deviseOrigine) == 216);
static_assert(offsetof(Operation, noPiece) == 236);
static_assert(offsetof(Operation, pourcentagePerso) == 250);

static_assert(sizeof(SousOperation) == 168);
static_assert(offsetof(SousOperation, libelle) == 20);
static_assert(offsetof(SousOperation, montant) == 120);
static_assert(offsetof(SousOperation, pieceJointe) == 142);
static_assert(offsetof(SousOperation, deviseOrigine) == 148);
static_assert(offsetof(SousOperation, pourcentagePerso) == 166);

// One line of a VAT breakdown over several rates: the rate, then the amount
// before VAT and the VAT, whose sum is the line's amount including VAT.
struct ORVTVAMultipleItem {
    short tva = 0;
    double montant = 0;
    double montantTva = 0;
};

// Filled by the operation entry dialog only; never stored.
struct ORVOperationTicket {
    Boolean used = 0;
    Libelle libelle = {};
    NoCheque noCheque = {};
    Montant montant = 0;
};

// The year budget month `mois` of an operation dated `date` belongs to: the
// month is placed from five months before to six months after the date's.
unsigned short MonthDateToYear(unsigned short mois, CPDate date);
// The same from the date's own month and year.
unsigned short MonthDateToYear(unsigned short mois, unsigned short dateMonth, unsigned short dateYear);
