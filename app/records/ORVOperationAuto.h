#pragma once
// The records that produce operations rather than record them: scheduled
// operations ('AUTO', 572 bytes, split lines in 'AUSO' under their
// sousOpsID), the occurrences waiting to be confirmed ('GNRT', 266 bytes),
// predefined operations ('PDEF', 542 bytes, split lines under their
// sousOpsID) with their predefined split lines ('SPDF', 534 bytes), and the
// lines of the treasury forecast ('SIMU', 546 bytes). Stored layouts are
// exact; see ORVRecordLayout.h for the conversions.
//
// The amount of these records is a text: a number, or a formula that the
// account evaluates when it makes the operation.

#include <cstddef>
#include <cstdint>

#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVDateOffset.h"

// Bit m-1 allows month m (1-12); -1 allows every month.
using AutoMonthFilter = std::int32_t;
inline constexpr AutoMonthFilter kEveryMonth = -1;

// Budget month of an operation made from the record: -3 the month before
// its date's (12 before January), -2 its date's, -1 the month after (1 after
// December), 1 to 12 that month.
using OpAutoMonth = short;
using OpPredMonth = short;
using SsOpPredMonth = short;
inline constexpr short kMonthOfDate = -2;

// What a treasury simulation line stands for; also the kind of a Simulation
// record (0 the line itself, 1 and 2 the stored state of a scheduled
// operation or a category objective).
using TresorSimuDataType = unsigned char;
enum : TresorSimuDataType {
    kTresorSimuSimulation = 0,
    kTresorSimuAuto = 1,
    kTresorSimuCategorie = 2,
};

// A predefined split line's debCred when it is neither debit nor credit.
inline constexpr MontantType kMontantNeither = 2;

#pragma pack(push, 1)

struct OperationAuto {
    CPDate next = 0;  // the next occurrence
    // Day of the month that month, quarter and year steps come back to; 0:
    // taken from `next` at the first step.
    unsigned short nextDay = 0;
    short periode = 1;
    TimeUnit periodeUnit = kUnitMonth;
    unsigned char pad1 = 0;
    AutoMonthFilter monthFilter = kEveryMonth;
    Boolean hasDateLimit = 0;
    unsigned char pad2 = 0;
    CPDate dateLimit = 0;  // the last date allowed
    Boolean hasNbrLimit = 0;
    unsigned char pad3 = 0;
    short numberLimit = 0;
    short number = 0;          // occurrences made
    Boolean createBefore = 0;  // occurrences are made ahead of their date
    unsigned char pad4 = 0;
    short before = 2;
    TimeUnit beforeUnit = kUnitWeek;
    unsigned char pad5 = 0;
    Str255 libelle = {};
    MontantType debCred = kMontantDebit;
    unsigned char pad6 = 0;
    Str255 montant = {};  // number or formula
    CPResID tva = 0;
    CPResID mode = 0;
    CPResID categorie = 0;
    OpAutoMonth mois = kMonthOfDate;
    CPResID sousOpsID = 0;
    CPResID placementEmpruntID = 0;  // the loan or investment it repays
    Boolean fictive = 0;
    unsigned char pad7 = 0;
    CPResID tiers = 0;
    CPResID affaire = 0;
    CPResID virement = 0;  // transfer target
    CPResID affectation = 0;
    // 0: each generated operation waits as a GenerateAuto for the user's
    // confirmation.
    Boolean doNotConvert = 0;
    unsigned char pad8 = 0;
    CPResID virementDestID = 0;  // the matching schedule of the transfer's target

    // A new record takes its own id as its split lines' id.
    explicit OperationAuto(CPResID id = 0) : sousOpsID(id) {}

    bool IsValidMonth(unsigned short month) const;
    void SetMonthFilter(unsigned short month, bool on);
    // Whether another occurrence may be made: `next` not after the date
    // limit, and fewer occurrences made than the number limit.
    bool CanBeGenerated() const;
    // `n` units after `next`, under the day-of-month rule; the record is
    // unchanged.
    CPDate GetNextDate(short n, TimeUnit unit) const;
    // Moves `next` one period forward (recording nextDay when it was 0)
    // and returns it.
    CPDate SetNextDate();
    // Whether the amount is a formula rather than a number.
    bool HasFormule() const;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

struct Simulation {
    TresorSimuDataType type = 0;
    Boolean enabled = 1;  // takes part in the forecast
    CPResID resID = 0;    // the record the line stands for
    CPDate next = 0;
    unsigned short nextDay = 0;
    short periode = 1;
    TimeUnit periodeUnit = kUnitMonth;
    unsigned char pad1 = 0;
    AutoMonthFilter monthFilter = kEveryMonth;
    Boolean hasDateLimit = 0;
    unsigned char pad2 = 0;
    CPDate dateLimit = 0;
    Boolean hasNbrLimit = 0;
    unsigned char pad3 = 0;
    short numberLimit = 0;
    short number = 0;
    Str255 libelle = {};
    MontantType debCred = kMontantDebit;
    unsigned char pad4 = 0;
    Str255 montant = {};
    CPResID placementEmpruntID = 0;

    // As in OperationAuto.
    bool IsValidMonth(unsigned short month) const;
    void SetMonthFilter(unsigned short month, bool on);
    bool CanBeGenerated() const;
    CPDate GetNextDate(short n, TimeUnit unit) const;
    CPDate SetNextDate();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// An occurrence of a scheduled operation waiting to be confirmed.
struct GenerateAuto {
    Boolean toBeDeleted = 0;
    unsigned char pad1 = 0;
    CPDate dateEngage = 0;  // date of the occurrence
    Boolean confirmation = 0;
    unsigned char pad2 = 0;
    short dataID = 0;  // the operation concerned
    Str255 libelle = {};

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

struct OpPredefinie {
    Str255 libelle = {};
    MontantType debCred = kMontantDebit;
    Boolean askForMontant = 1;  // the amount is asked when the model is applied
    Str255 montant = {};
    Boolean fictive = 0;
    unsigned char pad1 = 0;
    CPResID tva = 0;
    Boolean askForDate = 1;  // the date is asked when the model is applied
    unsigned char pad2 = 0;
    CPDate date = 0;
    OpStatus status = kOpEngagee;
    unsigned char pad3 = 0;
    CPResID mode = 0;
    CPResID categorie = 0;
    OpPredMonth mois = kMonthOfDate;
    CPResID sousOpsID = 0;
    CPResID tiers = 0;
    CPResID affaire = 0;
    CPResID virement = 0;
    CPResID affectation = 0;

    // A new record takes its own id as its split lines' id.
    explicit OpPredefinie(CPResID id = 0) : sousOpsID(id) {}

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// A predefined split line: where an op... flag is set, that reference is
// taken from the operation rather than from the line.
struct SousOpPredefinie {
    Str255 libelle = {};
    MontantType debCred = kMontantNeither;
    Boolean askForMontant = 1;
    Str255 montant = {};
    CPResID tva = 0;
    Boolean opCategorie = 1;
    unsigned char pad1 = 0;
    CPResID categorie = 0;
    SsOpPredMonth mois = kMonthOfDate;
    Boolean opTiers = 1;
    unsigned char pad2 = 0;
    CPResID tiers = 0;
    Boolean opAffaire = 1;
    unsigned char pad3 = 0;
    CPResID affaire = 0;
    Boolean opTva = 1;
    Boolean opAffectation = 1;
    CPResID affectation = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

#pragma pack(pop)

static_assert(sizeof(OperationAuto) == 572);
static_assert(offsetof(OperationAuto, monthFilter) == 10);
static_assert(offsetof(OperationAuto, dateLimit) == 16);
static_assert(offsetof(OperationAuto, before) == 28);
static_assert(offsetof(OperationAuto, libelle) == 32);
static_assert(offsetof(OperationAuto, montant) == 290);
static_assert(offsetof(OperationAuto, tva) == 546);
static_assert(offsetof(OperationAuto, sousOpsID) == 554);
static_assert(offsetof(OperationAuto, tiers) == 560);
static_assert(offsetof(OperationAuto, virementDestID) == 570);

static_assert(sizeof(Simulation) == 546);
static_assert(offsetof(Simulation, next) == 4);
static_assert(offsetof(Simulation, monthFilter) == 14);
static_assert(offsetof(Simulation, number) == 28);
static_assert(offsetof(Simulation, libelle) == 30);
static_assert(offsetof(Simulation, montant) == 288);
static_assert(offsetof(Simulation, placementEmpruntID) == 544);

static_assert(sizeof(GenerateAuto) == 266);
static_assert(offsetof(GenerateAuto, dateEngage) == 2);
static_assert(offsetof(GenerateAuto, dataID) == 8);
static_assert(offsetof(GenerateAuto, libelle) == 10);

static_assert(sizeof(OpPredefinie) == 542);
static_assert(offsetof(OpPredefinie, montant) == 258);
static_assert(offsetof(OpPredefinie, tva) == 516);
static_assert(offsetof(OpPredefinie, date) == 520);
static_assert(offsetof(OpPredefinie, sousOpsID) == 532);
static_assert(offsetof(OpPredefinie, affectation) == 540);

static_assert(sizeof(SousOpPredefinie) == 534);
static_assert(offsetof(SousOpPredefinie, montant) == 258);
static_assert(offsetof(SousOpPredefinie, categorie) == 518);
static_assert(offsetof(SousOpPredefinie, tiers) == 524);
static_assert(offsetof(SousOpPredefinie, opTva) == 530);
static_assert(offsetof(SousOpPredefinie, affectation) == 532);
