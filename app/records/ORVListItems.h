#pragma once
// The small records of the operation and invoice lists: the reference of
// one line, the state of one group of lines with the key that gathers an
// operation or an invoice under it, the relative date groups ("Hier",
// "Le dernier mois" ...), the values shared by the selected lines of the
// register, and the window of a sticky note.
//
// The line and group records hold a variable part whose form follows their
// type or key; they swap only what that form uses, and copy any other type
// or key unchanged.

#include <cstddef>
#include <cstdint>

#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPGeometry.h"

// The group of a date against today (local calendar).
using ORVListGroupDateValue = unsigned char;
enum : ORVListGroupDateValue {
    kDateGroupNone = 0,
    kDateGroupEarlierYear = 1,  // before last year
    kDateGroupLastYear = 2,
    kDateGroupEarlierMonth = 4,  // of this year
    kDateGroupLastMonth = 5,
    kDateGroupEarlierDay = 6,  // of this month
    kDateGroupYesterday = 7,
    kDateGroupToday = 8,
    kDateGroupTomorrow = 9,
    kDateGroupLaterDay = 10,  // of this month
    kDateGroupNextMonth = 11,
    kDateGroupLaterMonth = 12,  // of this year
    kDateGroupNextYear = 13,
    kDateGroupLaterYear = 14,  // after next year
};

ORVListGroupDateValue GetDateGroup(CPDate date);
// The same against a `today` read once for many dates.
ORVListGroupDateValue GetDateGroup(CPDate date, CPDate today);
// Same group; two dates of the earlier or later years also need one year.
bool IsTheSameDateGroup(CPDate a, CPDate b);

using OpRefnum = std::uint32_t;

using ListDataType = unsigned char;
enum : ListDataType {
    kListOperation = 1,
    kListSousOperation = 2,
    kListRemainder = 3,  // what the split lines of an unfolded operation leave
    kListGroup = 4,      // a group title
};

using FacturesDataKind = unsigned char;
enum : FacturesDataKind { kFacturesDocument = 1, kFacturesGroup = 2 };

#pragma pack(push, 1)

// One line of the register (10 bytes).
struct ListDataItem {
    ListDataType type = 0;
    unsigned char pad1 = 0;
    union Data {
        unsigned char bytes[8];
        struct {
            OpRefnum op;
            Boolean extended;  // the line is unfolded
            unsigned char pad[3];
        } op;  // types 1 and 4 (group: the group's first operation)
        struct {
            OpRefnum sousOp;  // 0 for a remainder line
            OpRefnum op;
        } sousOp;  // types 2 and 3
        // Type 4 under its own name: the same bytes as `op`.
        struct {
            OpRefnum op;
            Boolean extended;
            unsigned char pad[3];
        } group;
    } data{};

    static bool sEqualItems(const ListDataItem& a, const ListDataItem& b, unsigned int, void*);
    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
};

// One line of the invoices list (8 bytes).
struct FacturesDataItem {
    FacturesDataKind kind = 0;
    unsigned char pad1 = 0;
    DataID facture = 0;  // for a group title, a document of the group
    unsigned char unused[2] = {};

    static bool sEqualItems(const FacturesDataItem& a, const FacturesDataItem& b, unsigned int, void*);
    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
};

// The state of one group of the register (10 bytes); the register keeps an
// array of them in the account's preferences.
struct ORVCompteListGroupPref {
    Classement classement = kClassementDatePointe;
    Boolean extended = 1;  // the group is unfolded
    // The group key, by classement; unused bytes are 0.
    union Key {
        unsigned char bytes[8];
        ORVListGroupDateValue dateGroup;  // 0, 1, 15, 16
        OpStatus status;                  // 8
        NoCheque noCheque;                // 2
        Releve releve;                    // 9
        CPResID id;                       // 4, 5, 10, 13, 20, 21, 22, 24
        struct {
            CPMonth mois;
            unsigned short year;
        } budget;           // 6
        DeviseCode devise;  // 14
        // Forms of the stored layout that no classement of the register
        // fills: a date and a quantity key.
        CPDate date;
        double quantity;
    } data{};

    ORVCompteListGroupPref() = default;
    // The group of `op` for `key`.
    ORVCompteListGroupPref(Classement key, Operation op, bool extended);

    static bool sEqualItems(const ORVCompteListGroupPref& a, const ORVCompteListGroupPref& b, unsigned int, void*);
    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
};

// The state of one group of the invoices list (8 bytes).
struct ORVFacturesGroupPref {
    // Stored files hold it little-endian whatever their byte order: it is
    // never swapped, and Decode reads the key's form from it.
    ClassementFactures classement = 1;
    Boolean extended = 1;
    unsigned char pad1 = 0;
    // The group key, by classement; unused bytes are 0.
    union Key {
        unsigned char bytes[4];
        ORVListGroupDateValue dateGroup;  // 1, 7, 9, 11, 13, 14, 15, 19
        Boolean soldee;                   // 17
        CPResID id;                       // 4, 20, 21, 23, 30
        short number;                     // 18 (reminders), 22 (budget month)
        struct {
            EtatFacture etat;
            EtatDevis etatDevis;
        } etats;            // 6
        DeviseCode devise;  // 26
    } key{};

    ORVFacturesGroupPref() = default;
    // The group of `header` for `key`.
    ORVFacturesGroupPref(ClassementFactures key, FactureHeader header, bool extended);

    static bool sEqualItems(const ORVFacturesGroupPref& a, const ORVFacturesGroupPref& b, unsigned int, void*);
    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
};

// The window of one sticky note, set 'NotI' (12 bytes).
struct ORVSmallNoteInfos {
    Rect position{0, 0, 200, 250};
    std::int32_t color = 128;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

#pragma pack(pop)

// The values that every selected line of the register shares; each `same`
// flag is true when all lines hold that value. Never stored.
struct ApplyRecord {
    Boolean sameLibelle = 0;
    Str255 libelle = {};
    Boolean sameDebCred = 0;
    MontantType debCred = kMontantDebit;
    Boolean sameStatus = 0;
    OpStatus status = kOpEngagee;
    Boolean sameMode = 0;
    CPResID mode = 0;
    Boolean sameTva = 0;
    CPResID tva = 0;
    Boolean sameDate = 0;
    CPDate date = 0;
    Boolean sameDatePointe = 0;
    CPDate datePointe = 0;
    Boolean sameReleve = 0;
    Releve releve = {};
    Boolean sameCategorie = 0;
    CPResID categorie = 0;
    Boolean sameAffectation = 0;
    CPResID affectation = 0;
    Boolean sameMois = 0;
    CPMonth mois = 1;
    Boolean sameVirementId = 0;
    CPResID virementId = 0;
    Boolean sameTiers = 0;
    CPResID tiers = 0;
    Boolean sameAffaire = 0;
    CPResID affaire = 0;
};

static_assert(sizeof(ListDataItem) == 10);
static_assert(offsetof(ListDataItem, data) == 2);
static_assert(offsetof(ListDataItem::Data, sousOp.op) == 4);

static_assert(sizeof(FacturesDataItem) == 8);
static_assert(offsetof(FacturesDataItem, facture) == 2);

static_assert(sizeof(ORVCompteListGroupPref) == 10);
static_assert(offsetof(ORVCompteListGroupPref, data) == 2);

static_assert(sizeof(ORVFacturesGroupPref) == 8);
static_assert(offsetof(ORVFacturesGroupPref, extended) == 2);
static_assert(offsetof(ORVFacturesGroupPref, key) == 4);

static_assert(sizeof(ORVSmallNoteInfos) == 12);
static_assert(offsetof(ORVSmallNoteInfos, color) == 8);
