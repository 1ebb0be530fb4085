#include "app/records/ORVOperationAuto.h"

#include "framework/core/CPDefines.h"

namespace {

// Field tables.

using A = OperationAuto;
constexpr ORVField kOperationAutoFields[] = {
    ORV_FIELD(A, next, kORVDate),
    ORV_FIELD(A, nextDay, kORVInteger),
    ORV_FIELD(A, periode, kORVInteger),
    ORV_FIELD(A, monthFilter, kORVInteger),
    ORV_FIELD(A, dateLimit, kORVDate),
    ORV_FIELD(A, numberLimit, kORVInteger),
    ORV_FIELD(A, number, kORVInteger),
    ORV_FIELD(A, before, kORVInteger),
    ORV_FIELD(A, libelle, kORVText),
    ORV_FIELD(A, montant, kORVText),
    ORV_FIELD(A, tva, kORVInteger),
    ORV_FIELD(A, mode, kORVInteger),
    ORV_FIELD(A, categorie, kORVInteger),
    ORV_FIELD(A, mois, kORVInteger),
    ORV_FIELD(A, sousOpsID, kORVInteger),
    ORV_FIELD(A, placementEmpruntID, kORVInteger),
    ORV_FIELD(A, tiers, kORVInteger),
    ORV_FIELD(A, affaire, kORVInteger),
    ORV_FIELD(A, virement, kORVInteger),
    ORV_FIELD(A, affectation, kORVInteger),
    ORV_FIELD(A, virementDestID, kORVInteger),
};
static_assert(ORVFieldsFit(kOperationAutoFields, sizeof(A)));

using S = Simulation;
constexpr ORVField kSimulationFields[] = {
    ORV_FIELD(S, resID, kORVInteger),
    ORV_FIELD(S, next, kORVDate),
    ORV_FIELD(S, nextDay, kORVInteger),
    ORV_FIELD(S, periode, kORVInteger),
    ORV_FIELD(S, monthFilter, kORVInteger),
    ORV_FIELD(S, dateLimit, kORVDate),
    ORV_FIELD(S, numberLimit, kORVInteger),
    ORV_FIELD(S, number, kORVInteger),
    ORV_FIELD(S, libelle, kORVText),
    ORV_FIELD(S, montant, kORVText),
    ORV_FIELD(S, placementEmpruntID, kORVInteger),
};
static_assert(ORVFieldsFit(kSimulationFields, sizeof(S)));

using G = GenerateAuto;
constexpr ORVField kGenerateAutoFields[] = {
    ORV_FIELD(G, dateEngage, kORVDate),
    ORV_FIELD(G, dataID, kORVInteger),
    ORV_FIELD(G, libelle, kORVText),
};
static_assert(ORVFieldsFit(kGenerateAutoFields, sizeof(G)));

using P = OpPredefinie;
constexpr ORVField kOpPredefinieFields[] = {
    ORV_FIELD(P, libelle, kORVText),    ORV_FIELD(P, montant, kORVText),      ORV_FIELD(P, tva, kORVInteger),
    ORV_FIELD(P, date, kORVDate),       ORV_FIELD(P, mode, kORVInteger),      ORV_FIELD(P, categorie, kORVInteger),
    ORV_FIELD(P, mois, kORVInteger),    ORV_FIELD(P, sousOpsID, kORVInteger), ORV_FIELD(P, tiers, kORVInteger),
    ORV_FIELD(P, affaire, kORVInteger), ORV_FIELD(P, virement, kORVInteger),  ORV_FIELD(P, affectation, kORVInteger),
};
static_assert(ORVFieldsFit(kOpPredefinieFields, sizeof(P)));

using SP = SousOpPredefinie;
constexpr ORVField kSousOpPredefinieFields[] = {
    ORV_FIELD(SP, libelle, kORVText),      ORV_FIELD(SP, montant, kORVText),        ORV_FIELD(SP, tva, kORVInteger),
    ORV_FIELD(SP, categorie, kORVInteger), ORV_FIELD(SP, mois, kORVInteger),        ORV_FIELD(SP, tiers, kORVInteger),
    ORV_FIELD(SP, affaire, kORVInteger),   ORV_FIELD(SP, affectation, kORVInteger),
};
static_assert(ORVFieldsFit(kSousOpPredefinieFields, sizeof(SP)));

// The rules shared by scheduled operations and forecast lines, over the
// members both name alike.

std::uint32_t monthBit(unsigned short month)
{
    return month >= 1 && month <= 12 ? std::uint32_t{1} << (month - 1) : 0;
}

template <class R>
bool isValidMonth(const R& record, unsigned short month)
{
    return (static_cast<std::uint32_t>(record.monthFilter) & monthBit(month)) != 0;
}

template <class R>
void setMonthFilter(R& record, unsigned short month, bool on)
{
    std::uint32_t filter = static_cast<std::uint32_t>(record.monthFilter);
    filter = on ? filter | monthBit(month) : filter & ~monthBit(month);
    record.monthFilter = static_cast<AutoMonthFilter>(filter);
}

template <class R>
bool canBeGenerated(const R& record)
{
    if (record.hasDateLimit && record.dateLimit < record.next)
        return false;
    return !record.hasNbrLimit || record.number < record.numberLimit;
}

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
    if (keepsDayOfMonth(unit) && day != 0)
        date = CPSetDayOfMonth(date, day);
    return date;
}

template <class R>
CPDate setNextDate(R& record)
{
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
    for (unsigned i = 1; i <= montant[0]; ++i) {
        const unsigned char c = montant[i];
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
