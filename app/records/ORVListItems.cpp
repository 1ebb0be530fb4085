/*
 * Builds the group keys that sort a list of operations or invoices under headings, decides whether
 * two list entries or two keys stand for the same thing, and converts these records to and from
 * another byte order. A constructor takes the sort key and a record, then fills only the part of
 * the key that this sort uses. The type, kind or sort key stored beside the variable part later
 * tells the comparison which member to read and tells Encode and Decode which field table applies.
 * A new sort key therefore has to be handled consistently in the constructor, in the key form and
 * in the field tables. Date keys hold a group relative to the current day, not the date itself.
 */
#include "app/records/ORVListItems.h"
#include "app/records/ORVRecordTables.h"

#include <cstring>

#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "system/Calendar.h"

namespace {

// Relative date groups.

// The local day of a date (the time fields stay 0), by the day table the
// date comparisons share: date groups are asked for every operation.
CalendarFields fieldsOf(CPDate date)
{
    unsigned short day = 0, month = 0, year = 0;
    CPGetDayMonthYear(date, &day, &month, &year);
    CalendarFields fields;
    fields.year = year;
    fields.month = month;
    fields.day = day;
    return fields;
}

// Before, same, after: -1, 0, 1.
int order(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// One step of the ladder: the previous unit, earlier, the same, the next
// one, later.
ORVListGroupDateValue step(int value, int now, ORVListGroupDateValue previous, ORVListGroupDateValue earlier,
                           ORVListGroupDateValue next, ORVListGroupDateValue later)
{
    // The neighbours are tested before the plain comparison, which would otherwise swallow them.
    // With `now` at 2024, 2023 gives `previous`, 2020 `earlier`, 2025 `next` and 2030 `later`. An
    // equal value would fall through to `later`, so callers rule equality out first.
    if (value == now - 1)
        return previous;
    if (value < now)
        return earlier;
    return value == now + 1 ? next : later;
}

// The largest unit that differs decides, so groups follow calendar boundaries and not elapsed
// days. Seen from 1 January 2024, 31 December 2023 is last year and not yesterday; seen from 1
// May, 30 April is last month.
ORVListGroupDateValue dateGroup(const CalendarFields& d, const CalendarFields& today)
{
    if (d.year != today.year)
        return step(d.year, today.year, kDateGroupLastYear, kDateGroupEarlierYear, kDateGroupNextYear,
                    kDateGroupLaterYear);
    if (d.month != today.month)
        return step(d.month, today.month, kDateGroupLastMonth, kDateGroupEarlierMonth, kDateGroupNextMonth,
                    kDateGroupLaterMonth);
    if (order(d.day, today.day) == 0)
        return kDateGroupToday;
    return step(d.day, today.day, kDateGroupYesterday, kDateGroupEarlierDay, kDateGroupTomorrow, kDateGroupLaterDay);
}

// The variable parts, as field tables chosen by type or key: the conversions
// of the record pattern then apply to what the form uses and nothing else.

constexpr ORVField kNoFields[] = {{0, 1, kORVUnswapped, 1}};
// For variants with nothing to convert. The array behind it has one placeholder entry because C++
// has no empty arrays, and the count of 0 keeps that entry from being used.
constexpr ORVFieldTable kNone{kNoFields, 0};

constexpr ORVField kListOpFields[] = {ORV_FIELD(ListDataItem, data.op.op, kORVInteger)};
constexpr ORVField kListSousOpFields[] = {
    ORV_FIELD(ListDataItem, data.sousOp.sousOp, kORVInteger),
    ORV_FIELD(ListDataItem, data.sousOp.op, kORVInteger),
};
// One four-byte integer at offset 2. The entries written out by hand give the offset, the length
// in bytes, the conversion and the size of each element.
constexpr ORVField kFacturesItemFields[] = {{2, 4, kORVInteger, 4}};

// Shared by the sort keys whose value is a single short, since they all keep it in `data.id`.
constexpr ORVField kGroupShortFields[] = {ORV_FIELD(ORVCompteListGroupPref, data.id, kORVInteger)};
constexpr ORVField kGroupMonthFields[] = {
    ORV_FIELD(ORVCompteListGroupPref, data.budget.mois, kORVInteger),
    ORV_FIELD(ORVCompteListGroupPref, data.budget.year, kORVInteger),
};
constexpr ORVField kGroupChequeFields[] = {ORV_FIELD(ORVCompteListGroupPref, data.noCheque, kORVText)};
constexpr ORVField kGroupReleveFields[] = {ORV_FIELD(ORVCompteListGroupPref, data.releve, kORVText)};
static_assert(ORVFieldsFit(kGroupChequeFields, sizeof(ORVCompteListGroupPref)));
static_assert(ORVFieldsFit(kGroupReleveFields, sizeof(ORVCompteListGroupPref)));

// Stored files hold the sort key of an invoice group little-endian in
// every byte order.
constexpr ORVField kFacturesClassementFields[] = {
    ORV_FIELD(ORVFacturesGroupPref, classement, kORVLittleEndian),
};
// A single short at offset 4.
constexpr ORVField kFacturesShortFields[] = {{4, 2, kORVInteger, 2}};
// The same offset as two separate shorts. Converting the four bytes as one integer would also
// exchange the two halves.
constexpr ORVField kFacturesTwoShortsFields[] = {{4, 4, kORVInteger, 2}};

// The rectangle is converted in elements of two bytes, one per coordinate, so the coordinates keep
// their order.
constexpr ORVField kNoteFields[] = {
    {offsetof(ORVSmallNoteInfos, position), sizeof(Rect), kORVInteger, 2},
    ORV_FIELD(ORVSmallNoteInfos, color, kORVInteger),
};
static_assert(ORVFieldsFit(kNoteFields, sizeof(ORVSmallNoteInfos)));

// The type is not in the tables it selects, so it reads the same before and after a conversion and
// picks the same table in Encode and in Decode.
ORVFieldTable listItemFields(ListDataType type)
{
    switch (type) {
        case kListOperation:
        case kListGroup: return kListOpFields;
        case kListSousOperation:
        case kListRemainder: return kListSousOpFields;
        default: return kNone;
    }
}

ORVFieldTable facturesItemFields(FacturesDataKind kind)
{
    return kind == kFacturesDocument || kind == kFacturesGroup ? ORVFieldTable(kFacturesItemFields) : kNone;
}

// How a register group compares its key, and so how it converts it.
// Pair: two values that must both match (a budget month and its year; a
// document kind and its quote state).
enum class KeyForm { None, Byte, Short, Pair, Text, Code };

// Both the comparison and the choice of field table start here. A key that is not listed gets
// None: it converts nothing, and two groups with that key never compare equal, even when
// identical.
KeyForm compteKeyForm(Classement key)
{
    switch (key) {
        case kClassementDate:
        case kClassementDatePointe:
        case kClassementStatus:
        case kClassementCreation:
        case kClassementModification: return KeyForm::Byte;
        case kClassementNoCheque:
        case kClassementReleve: return KeyForm::Text;
        case kClassementCategorie:
        case kClassementMode:
        case kClassementTva:
        case kClassementVirement:
        case kClassementTiers:
        case kClassementAffaire:
        case kClassementAffectation:
        case kClassementTitre: return KeyForm::Short;
        case kClassementMois: return KeyForm::Pair;
        case kClassementMontantDevise: return KeyForm::Code;
        default: return KeyForm::None;
    }
}

// Byte, Code and None forms go through unconverted. The Text form needs two tables because the
// cheque number and the statement reference are distinct fields.
ORVFieldTable compteKeyFields(Classement key)
{
    switch (compteKeyForm(key)) {
        case KeyForm::Short: return kGroupShortFields;
        case KeyForm::Pair: return kGroupMonthFields;
        case KeyForm::Text:
            return key == kClassementNoCheque ? ORVFieldTable(kGroupChequeFields) : ORVFieldTable(kGroupReleveFields);
        default: return kNone;
    }
}

// Key 22 compares one short but swaps two, as stored files expect.
KeyForm facturesKeyForm(ClassementFactures key)
{
    // The Byte keys are the date groups and the settled flag of key 17. The Short keys hold ids,
    // the reminder count (18) and the month (22).
    switch (key) {
        case 1:
        case 7:
        case 9:
        case 11:
        case 13:
        case 14:
        case 15:
        case 17:
        case 19: return KeyForm::Byte;
        case 4:
        case 18:
        case 20:
        case 21:
        case 22:
        case 23:
        case 30: return KeyForm::Short;
        case 6: return KeyForm::Pair;
        case 26: return KeyForm::Code;
        default: return KeyForm::None;
    }
}

ORVFieldTable facturesKeyFields(ClassementFactures key)
{
    // This must come before the form is looked at: key 22 has the Short form and would otherwise
    // get the table with one short. The Pair form of key 6, unlike the month pair of the register,
    // converts nothing.
    if (key == 22)
        return kFacturesTwoShortsFields;
    return facturesKeyForm(key) == KeyForm::Short ? ORVFieldTable(kFacturesShortFields) : kNone;
}

// A text field into a key of the same size: its clamped length, its
// characters and zeros behind them.
template <std::size_t N>
void copyText(const unsigned char (&from)[N], unsigned char (&to)[N])
{
    // The text starts with its length byte, so 256 bytes hold the longest one. The same byte
    // explains the `+ 1u` below: a text of four characters copies five bytes, and the rest of the
    // field stays zero.
    unsigned char text[256];
    ORVReadTextField(from, N, text);
    std::memset(to, 0, N);
    std::memcpy(to, text, text[0] + 1u);
}

template <std::size_t N>
bool sameText(const unsigned char (&a)[N], const unsigned char (&b)[N])
{
    // Each side needs its own buffer because both texts are in use during the one comparison.
    // Reading them through the clamped form keeps a bad length byte from running past the field.
    unsigned char textA[256];
    unsigned char textB[256];
    return CPStrEqual(ORVReadTextField(a, N, textA), ORVReadTextField(b, N, textB), true);
}

}  // namespace

// Relative date groups

ORVListGroupDateValue GetDateGroup(CPDate date)
{
    // The result depends on the day of the call: the same date moves from today to yesterday
    // overnight.
    return GetDateGroup(date, CPGetDate());
}

ORVListGroupDateValue GetDateGroup(CPDate date, CPDate today)
{
    // 0 means no date and has a group of its own; it must not reach the day conversion, which
    // would file it under a real day.
    if (date == 0)
        return kDateGroupNone;
    return dateGroup(fieldsOf(date), fieldsOf(today));
}

bool IsTheSameDateGroup(CPDate a, CPDate b)
{
    // A missing date matches only another missing date.
    if (a == 0 || b == 0)
        return a == b;
    // Read once, so that both dates are measured from the same day even if midnight passes during
    // the call.
    const CalendarFields today = fieldsOf(CPGetDate());
    const CalendarFields fieldsA = fieldsOf(a);
    const CalendarFields fieldsB = fieldsOf(b);
    const ORVListGroupDateValue group = dateGroup(fieldsA, today);
    if (group != dateGroup(fieldsB, today))
        return false;
    // These two groups span many years, so the years must match as well. In 2024, both 2019 and
    // 2020 are earlier years, yet they are not the same group here, although GetDateGroup gives
    // one value for both. Earlier months of the current year are not split this way.
    if (group == kDateGroupEarlierYear || group == kDateGroupLaterYear)
        return fieldsA.year == fieldsB.year;
    return true;
}

// ListDataItem

bool ListDataItem::sEqualItems(const ListDataItem& a, const ListDataItem& b, unsigned int, void*)
{
    if (a.type != b.type)
        return false;
    // A remainder is identified by its operation alone, a sub-operation by its own value alone.
    // Any other type is unequal even to itself.
    switch (a.type) {
        case kListOperation:
        case kListSousOperation:
        case kListGroup: return a.data.sousOp.sousOp == b.data.sousOp.sousOp;  // the value at offset 2
        case kListRemainder: return a.data.sousOp.op == b.data.sousOp.op;
        default: return false;
    }
}

void ListDataItem::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, listItemFields(type), to);
}
void ListDataItem::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, listItemFields(type), from);
}

// FacturesDataItem

bool FacturesDataItem::sEqualItems(const FacturesDataItem& a, const FacturesDataItem& b, unsigned int, void*)
{
    // The kinds are already known to match, so testing that of `a` covers both. Entries of any
    // other kind never compare equal.
    return a.kind == b.kind && (a.kind == kFacturesDocument || a.kind == kFacturesGroup) && a.facture == b.facture;
}

void FacturesDataItem::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, facturesItemFields(kind), to);
}
void FacturesDataItem::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, facturesItemFields(kind), from);
}

// ORVCompteListGroupPref

ORVCompteListGroupPref::ORVCompteListGroupPref(Classement key, Operation op, bool unfolded)
    : classement(key), extended(unfolded)
{
    // Date keys are fixed at construction, relative to that day. Keys built on different days can
    // therefore compare equal for different dates: yesterday's "today" matches today's.
    switch (key) {
        case kClassementDate: data.dateGroup = GetDateGroup(op.date); break;
        case kClassementDatePointe: data.dateGroup = GetDateGroup(op.GetDatePointe()); break;
        case kClassementNoCheque: copyText(op.noCheque, data.noCheque); break;
        case kClassementCategorie: data.id = op.categorie; break;
        case kClassementMode: data.id = op.mode; break;
        // The year is worked out from the budget month and the date together, not read from the
        // date alone. Both values are kept so that the same month of two years makes two groups.
        case kClassementMois:
            data.budget.mois = op.mois;
            data.budget.year = MonthDateToYear(op.mois, op.date);
            break;
        case kClassementStatus: data.status = op.status; break;
        case kClassementReleve: copyText(op.releve, data.releve); break;
        case kClassementTva: data.id = op.tva; break;
        case kClassementVirement: data.id = op.virementId; break;
        case kClassementMontantDevise: data.devise = op.deviseOrigine; break;
        case kClassementCreation: data.dateGroup = GetDateGroup(op.header.creation); break;
        case kClassementModification: data.dateGroup = GetDateGroup(op.header.modification); break;
        case kClassementTiers: data.id = op.tiers; break;
        case kClassementAffaire: data.id = op.affaire; break;
        case kClassementAffectation: data.id = op.affectation; break;
        case kClassementTitre: data.id = op.titre; break;
        default: break;
    }
}

bool ORVCompteListGroupPref::sEqualItems(const ORVCompteListGroupPref& a, const ORVCompteListGroupPref& b, unsigned int,
                                         void*)
{
    // Only the sort key and its value count. `extended` is left out, so a folded group still
    // matches its unfolded copy.
    if (a.classement != b.classement)
        return false;
    switch (compteKeyForm(a.classement)) {
        // One test serves the date groups and the status: it reads the first byte of the shared
        // storage, whichever member the constructor wrote.
        case KeyForm::Byte: return a.data.bytes[0] == b.data.bytes[0];
        case KeyForm::Short: return a.data.id == b.data.id;
        case KeyForm::Pair: return a.data.budget.mois == b.data.budget.mois && a.data.budget.year == b.data.budget.year;
        case KeyForm::Code: return a.data.devise == b.data.devise;
        case KeyForm::Text:
            return a.classement == kClassementNoCheque ? sameText(a.data.noCheque, b.data.noCheque)
                                                       : sameText(a.data.releve, b.data.releve);
        default: return false;
    }
}

void ORVCompteListGroupPref::Encode(const CPDataEncoding& to)
{
    // `classement` is in none of the register tables, so it can be read at any point, in both
    // directions.
    ORVEncodeFields(this, compteKeyFields(classement), to);
}

void ORVCompteListGroupPref::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, compteKeyFields(classement), from);
}

// ORVFacturesGroupPref

ORVFacturesGroupPref::ORVFacturesGroupPref(ClassementFactures k, FactureHeader header, bool unfolded)
    : classement(k), extended(unfolded)
{
    switch (k) {
        // This key takes the date from GetDate, while keys 7, 9 and 11 each read one fixed date
        // field of the header.
        case 1: key.dateGroup = GetDateGroup(header.GetDate()); break;
        case 4: key.id = header.client; break;
        case 6:
            key.etats.etat = header.etat;
            key.etats.etatDevis = header.etatDevis;
            break;
        case 7: key.dateGroup = GetDateGroup(header.date_devis); break;
        case 9: key.dateGroup = GetDateGroup(header.date_bl); break;
        case 11: key.dateGroup = GetDateGroup(header.date); break;
        case 13: key.dateGroup = GetDateGroup(header.header.creation); break;
        case 14: key.dateGroup = GetDateGroup(header.header.modification); break;
        case 15: key.dateGroup = GetDateGroup(header.echeance); break;
        case 17: key.soldee = header.soldee; break;
        case 18: key.number = header.relances; break;
        case 19: {
            // The latest reminder that has a date, looked for from the third back to the first.
            // With the first two set and the third at 0, it is the second; with none set, `last`
            // is 0 and the group is kDateGroupNone.
            CPDate last =
                header.relance3 != 0 ? header.relance3 : (header.relance2 != 0 ? header.relance2 : header.relance1);
            key.dateGroup = GetDateGroup(last);
            break;
        }
        case 20: key.id = header.mode; break;
        case 21: key.id = header.compte; break;
        // Only this one short is set and compared, although the conversion of key 22 covers the
        // two bytes after it as well.
        case 22: key.number = static_cast<short>(header.mois); break;
        case 23: key.id = header.affaire; break;
        case 26: key.devise = header.devise; break;
        case 30: key.id = header.affectation; break;
        default: break;
    }
}

bool ORVFacturesGroupPref::sEqualItems(const ORVFacturesGroupPref& a, const ORVFacturesGroupPref& b, unsigned int,
                                       void*)
{
    if (a.classement != b.classement)
        return false;
    switch (facturesKeyForm(a.classement)) {
        case KeyForm::Byte: return a.key.bytes[0] == b.key.bytes[0];
        // Keys 18 and 22 were written through `key.number` and are read here through `key.id`, so
        // the two members must keep the same place and size.
        case KeyForm::Short: return a.key.id == b.key.id;
        case KeyForm::Pair:
            return a.key.etats.etat == b.key.etats.etat && a.key.etats.etatDevis == b.key.etats.etatDevis;
        case KeyForm::Code: return a.key.devise == b.key.devise;
        default: return false;
    }
}

// The key's form follows the sort key as the host holds it: the key first,
// the sort key last on the way out, and the other way round on the way in.
void ORVFacturesGroupPref::Encode(const CPDataEncoding& to)
{
    // The table is chosen while `classement` is still in host order. Once converted on a
    // big-endian host, it could match no case of the key form, and the value would go out
    // unconverted.
    ORVEncodeFields(this, facturesKeyFields(classement), to);
    ORVEncodeFields(this, kFacturesClassementFields, to);
}

void ORVFacturesGroupPref::Decode(const CPDataEncoding& from)
{
    // Until this line has run, `classement` is in stored order and cannot be used to choose a
    // table.
    ORVDecodeFields(this, kFacturesClassementFields, from);
    ORVDecodeFields(this, facturesKeyFields(classement), from);
}

// ORVSmallNoteInfos

void ORVSmallNoteInfos::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kNoteFields, to);
}
void ORVSmallNoteInfos::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kNoteFields, from);
}
void ORVSmallNoteInfos::ByteSwap()
{
    // Uses the same table as Encode and Decode, so a field added there is covered by all three.
    ORVByteSwapFields(this, kNoteFields);
}

// A record whose variable part has several forms is listed once per form, with the table for that
// form. The array is static so that it outlives the call.
ORVRecordFieldTables ORVListItemsFieldTables()
{
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(ListDataItem, kListOpFields),
        ORV_RECORD_TABLE(ListDataItem, kListSousOpFields),
        ORV_RECORD_TABLE(ORVCompteListGroupPref, kGroupShortFields),
        ORV_RECORD_TABLE(ORVCompteListGroupPref, kGroupMonthFields),
        ORV_RECORD_TABLE(ORVCompteListGroupPref, kGroupChequeFields),
        ORV_RECORD_TABLE(ORVCompteListGroupPref, kGroupReleveFields),
        ORV_RECORD_TABLE(ORVSmallNoteInfos, kNoteFields),
    };
    return kTables;
}
