/*
 * Converts five record types to and from their stored form, and works out when scheduled
 * operations and forecast lines fall due. Each record has a field table that its Encode, Decode
 * and ByteSwap hand to shared routines. The date and month rules are templates to which
 * OperationAuto and Simulation both forward, so a change there alters schedules and forecast
 * alike. Checking and stepping are separate: SetNextDate consults neither the limits nor the month
 * filter and leaves `number` alone, so the caller has to combine them.
 */
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVRecordTables.h"

#include "framework/core/CPDefines.h"

namespace {

// Field tables.

constexpr ORVField kOperationAutoFields[] = {
    ORV_FIELD(OperationAuto, next, kORVDate),
    ORV_FIELD(OperationAuto, nextDay, kORVInteger),
    ORV_FIELD(OperationAuto, periode, kORVInteger),
    ORV_FIELD(OperationAuto, monthFilter, kORVInteger),
    ORV_FIELD(OperationAuto, dateLimit, kORVDate),
    ORV_FIELD(OperationAuto, numberLimit, kORVInteger),
    ORV_FIELD(OperationAuto, number, kORVInteger),
    ORV_FIELD(OperationAuto, before, kORVInteger),
    ORV_FIELD(OperationAuto, libelle, kORVText),
    ORV_FIELD(OperationAuto, montant, kORVText),
    ORV_FIELD(OperationAuto, tva, kORVInteger),
    ORV_FIELD(OperationAuto, mode, kORVInteger),
    ORV_FIELD(OperationAuto, categorie, kORVInteger),
    ORV_FIELD(OperationAuto, mois, kORVInteger),
    ORV_FIELD(OperationAuto, sousOpsID, kORVInteger),
    ORV_FIELD(OperationAuto, placementEmpruntID, kORVInteger),
    ORV_FIELD(OperationAuto, tiers, kORVInteger),
    ORV_FIELD(OperationAuto, affaire, kORVInteger),
    ORV_FIELD(OperationAuto, virement, kORVInteger),
    ORV_FIELD(OperationAuto, affectation, kORVInteger),
    ORV_FIELD(OperationAuto, virementDestID, kORVInteger),
};
// One-byte members (units, flags, debCred, padding) have no row, as they hold neither text nor a
// value with a byte order. monthFilter is four bytes wide yet has the same kind as the two-byte
// ids, so the kind alone does not give a width.
static_assert(ORVFieldsFit(kOperationAutoFields, sizeof(OperationAuto)));

constexpr ORVField kSimulationFields[] = {
    ORV_FIELD(Simulation, resID, kORVInteger),
    ORV_FIELD(Simulation, next, kORVDate),
    ORV_FIELD(Simulation, nextDay, kORVInteger),
    ORV_FIELD(Simulation, periode, kORVInteger),
    ORV_FIELD(Simulation, monthFilter, kORVInteger),
    ORV_FIELD(Simulation, dateLimit, kORVDate),
    ORV_FIELD(Simulation, numberLimit, kORVInteger),
    ORV_FIELD(Simulation, number, kORVInteger),
    ORV_FIELD(Simulation, libelle, kORVText),
    ORV_FIELD(Simulation, montant, kORVText),
    ORV_FIELD(Simulation, placementEmpruntID, kORVInteger),
};
static_assert(ORVFieldsFit(kSimulationFields, sizeof(Simulation)));

constexpr ORVField kGenerateAutoFields[] = {
    ORV_FIELD(GenerateAuto, dateEngage, kORVDate),
    ORV_FIELD(GenerateAuto, dataID, kORVInteger),
    ORV_FIELD(GenerateAuto, libelle, kORVText),
};
static_assert(ORVFieldsFit(kGenerateAutoFields, sizeof(GenerateAuto)));

constexpr ORVField kOpPredefinieFields[] = {
    ORV_FIELD(OpPredefinie, libelle, kORVText),     ORV_FIELD(OpPredefinie, montant, kORVText),
    ORV_FIELD(OpPredefinie, tva, kORVInteger),      ORV_FIELD(OpPredefinie, date, kORVDate),
    ORV_FIELD(OpPredefinie, mode, kORVInteger),     ORV_FIELD(OpPredefinie, categorie, kORVInteger),
    ORV_FIELD(OpPredefinie, mois, kORVInteger),     ORV_FIELD(OpPredefinie, sousOpsID, kORVInteger),
    ORV_FIELD(OpPredefinie, tiers, kORVInteger),    ORV_FIELD(OpPredefinie, affaire, kORVInteger),
    ORV_FIELD(OpPredefinie, virement, kORVInteger), ORV_FIELD(OpPredefinie, affectation, kORVInteger),
};
static_assert(ORVFieldsFit(kOpPredefinieFields, sizeof(OpPredefinie)));

constexpr ORVField kSousOpPredefinieFields[] = {
    ORV_FIELD(SousOpPredefinie, libelle, kORVText),    ORV_FIELD(SousOpPredefinie, montant, kORVText),
    ORV_FIELD(SousOpPredefinie, tva, kORVInteger),     ORV_FIELD(SousOpPredefinie, categorie, kORVInteger),
    ORV_FIELD(SousOpPredefinie, mois, kORVInteger),    ORV_FIELD(SousOpPredefinie, tiers, kORVInteger),
    ORV_FIELD(SousOpPredefinie, affaire, kORVInteger), ORV_FIELD(SousOpPredefinie, affectation, kORVInteger),
};
static_assert(ORVFieldsFit(kSousOpPredefinieFields, sizeof(SousOpPredefinie)));

// The rules shared by scheduled operations and forecast lines, over the
// members both name alike.

std::uint32_t monthBit(unsigned short month)
{
    // January gives 1 and December 0x800. Any other number gives 0, which also keeps month 0 from
    // producing a negative shift.
    return month >= 1 && month <= 12 ? std::uint32_t{1} << (month - 1) : 0;
}

template <class R>
bool isValidMonth(const R& record, unsigned short month)
{
    // The cast turns kEveryMonth (-1) into all ones, so months 1 to 12 pass. Month 0 or 13 has no
    // bit and fails even then.
    return (static_cast<std::uint32_t>(record.monthFilter) & monthBit(month)) != 0;
}

template <class R>
void setMonthFilter(R& record, unsigned short month, bool on)
{
    std::uint32_t filter = static_cast<std::uint32_t>(record.monthFilter);
    // Clearing March from kEveryMonth removes 0x4 and leaves -5; setting it again gives back -1.
    // An out-of-range month changes nothing.
    filter = on ? filter | monthBit(month) : filter & ~monthBit(month);
    record.monthFilter = static_cast<AutoMonthFilter>(filter);
}

template <class R>
bool canBeGenerated(const R& record)
{
    // Each limit counts only while its flag is set. An occurrence falling on dateLimit itself is
    // still allowed.
    if (record.hasDateLimit && record.dateLimit < record.next)
        return false;
    // With numberLimit 12, number 11 allows one more occurrence and number 12 none.
    return !record.hasNbrLimit || record.number < record.numberLimit;
}

// Week steps, for instance, are excluded: moving the result to a fixed day of the month would
// break their seven-day spacing.
bool keepsDayOfMonth(TimeUnit unit)
{
    return unit == kUnitMonth || unit == kUnitQuarter || unit == kUnitYear;
}

// `n` units after `next`; month, quarter and year steps come back to `day`
// (the last day of a shorter month), so that a short month does not pull
// every later occurrence to its end.
CPDate nextDate(CPDate next, unsigned short day, short n, TimeUnit unit)
{
    if (day == 0)
        day = CPGetDayOfMonth(next);
    CPDate date = DateOffset(next, n, unit);
    // From 28 February with day 31, a step of one month is set to 31 March; without this it would
    // stay on the 28th.
    if (keepsDayOfMonth(unit) && day != 0)
        date = CPSetDayOfMonth(date, day);
    return date;
}

template <class R>
CPDate setNextDate(R& record)
{
    // The day has to be saved before `next` moves. Starting on 31 January, nextDay becomes 31 and
    // survives the February step. Once nonzero it is not refreshed, so assigning another date to
    // `next` alone leaves month, quarter and year steps on the old day.
    if (record.nextDay == 0)
        record.nextDay = CPGetDayOfMonth(record.next);
    record.next = nextDate(record.next, record.nextDay, record.periode, record.periodeUnit);
    return record.next;
}

}  // namespace

bool OperationAuto::IsValidMonth(unsigned short month) const
{
    return isValidMonth(*this, month);
}

void OperationAuto::SetMonthFilter(unsigned short month, bool on)
{
    setMonthFilter(*this, month, on);
}

bool OperationAuto::CanBeGenerated() const
{
    return canBeGenerated(*this);
}

// Takes its step from the arguments, not from periode and periodeUnit, and does not fill in
// nextDay when it is 0.
CPDate OperationAuto::GetNextDate(short n, TimeUnit unit) const
{
    return nextDate(next, nextDay, n, unit);
}

CPDate OperationAuto::SetNextDate()
{
    return setNextDate(*this);
}

bool OperationAuto::HasFormule() const
{
    // The characters an amount is written with; the locale's digit grouping
    // (a non-breaking space in French) counts as one of them.
    const unsigned char grouping = CPGetThousandSep();
    // Byte 0 of a Str255 holds the length and the text starts at 1. The index is wider than a byte
    // so that the loop ends for a length of 255. An empty amount counts as a number.
    for (unsigned i = 1; i <= montant[0]; ++i) {
        const unsigned char c = montant[i];
        // "-1 250,50" passes, while "1250*2" stops at the asterisk. A grouping of 0 is ignored, or
        // a zero byte in the text would pass as a separator.
        const bool numeric = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == ' ' || c == '.' || c == ',' ||
                             (grouping != 0 && c == grouping);
        if (!numeric)
            return true;
    }
    return false;
}

void OperationAuto::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kOperationAutoFields, to);
}

void OperationAuto::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kOperationAutoFields, from);
}

// Works on this object in place. While its members are in the other byte order, the date, month
// and limit methods would read scrambled values.
void OperationAuto::ByteSwap()
{
    ORVByteSwapFields(this, kOperationAutoFields);
}

bool Simulation::IsValidMonth(unsigned short month) const
{
    return isValidMonth(*this, month);
}

void Simulation::SetMonthFilter(unsigned short month, bool on)
{
    setMonthFilter(*this, month, on);
}

bool Simulation::CanBeGenerated() const
{
    return canBeGenerated(*this);
}

CPDate Simulation::GetNextDate(short n, TimeUnit unit) const
{
    return nextDate(next, nextDay, n, unit);
}

// Steps the line's own `next` and nextDay; the record that resID refers to is not touched.
CPDate Simulation::SetNextDate()
{
    return setNextDate(*this);
}

void Simulation::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kSimulationFields, to);
}

void Simulation::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kSimulationFields, from);
}

void Simulation::ByteSwap()
{
    ORVByteSwapFields(this, kSimulationFields);
}

void GenerateAuto::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kGenerateAutoFields, to);
}

void GenerateAuto::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kGenerateAutoFields, from);
}

void GenerateAuto::ByteSwap()
{
    ORVByteSwapFields(this, kGenerateAutoFields);
}

void OpPredefinie::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kOpPredefinieFields, to);
}

void OpPredefinie::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kOpPredefinieFields, from);
}

void OpPredefinie::ByteSwap()
{
    ORVByteSwapFields(this, kOpPredefinieFields);
}

void SousOpPredefinie::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kSousOpPredefinieFields, to);
}

void SousOpPredefinie::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kSousOpPredefinieFields, from);
}

void SousOpPredefinie::ByteSwap()
{
    ORVByteSwapFields(this, kSousOpPredefinieFields);
}

ORVRecordFieldTables ORVOperationAutoFieldTables()
{
    // Static storage keeps the array alive after the return, since the result may refer to it.
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(OperationAuto, kOperationAutoFields),
        ORV_RECORD_TABLE(Simulation, kSimulationFields),
        ORV_RECORD_TABLE(GenerateAuto, kGenerateAutoFields),
        ORV_RECORD_TABLE(OpPredefinie, kOpPredefinieFields),
        ORV_RECORD_TABLE(SousOpPredefinie, kSousOpPredefinieFields),
    };
    return kTables;
}
