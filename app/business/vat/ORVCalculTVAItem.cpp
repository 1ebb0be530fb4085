/*
 * Cuts the calendar into VAT periods and keeps the computed amounts of one of them. A period is a
 * type, a year and a number, from which its first day, its end and its printed name are derived; a
 * number the type does not cut gives date 0 and leaves the name untouched. Amounts enter as
 * millionths: AddToBox adds to the exact sum, then rewrites the matching field of the computed
 * declaration, so the sums lead and the fields follow. ORVTVADate picks an operation's date, which
 * IsConcerned can test against a period.
 */
#include "app/business/vat/ORVCalculTVAItem.h"

#include <cmath>
#include <cstring>

#include "app/records/ORVDateOffset.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kTVAStrings = 630;
constexpr short kYearName = 33;     // "^1"
constexpr short kMonthName = 34;    // "^1 ^2"
// Shares 34 with the month name without clashing, as quarters count from 1: the strings read are
// 35 to 38.
constexpr short kQuarterName = 34;  // + the quarter: "1er trim. ^1" ...

// Indexed by ORVTVABox, so the order must be the enum's: kBoxTvaN is 7 and finds `tvaN`, the
// eighth entry. An entry left out would shift the later boxes onto wrong fields, with no compile
// error.
constexpr ORVTVAField kBoxFields[kORVTVABoxCount] = {
    offsetof(DeclarationTVA, ventes),
    offsetof(DeclarationTVA, acquisitionCEE),
    offsetof(DeclarationTVA, achatPrestationCEE),
    offsetof(DeclarationTVA, livraisonCEE),
    offsetof(DeclarationTVA, exportHorsCEE),
    offsetof(DeclarationTVA, autreOpNonImposable),
    offsetof(DeclarationTVA, baseN),
    offsetof(DeclarationTVA, tvaN),
    offsetof(DeclarationTVA, baseR),
    offsetof(DeclarationTVA, tvaR),
    offsetof(DeclarationTVA, baseN_dom),
    offsetof(DeclarationTVA, tvaN_dom),
    offsetof(DeclarationTVA, baseR_dom),
    offsetof(DeclarationTVA, tvaR_dom),
    offsetof(DeclarationTVA, tvaAcquisitionCEE),
    offsetof(DeclarationTVA, tvaAchatPrestationCEE),
    offsetof(DeclarationTVA, tvaDedImmo),
    offsetof(DeclarationTVA, tvaDed),
    offsetof(DeclarationTVA, tvaReversee),
    offsetof(DeclarationTVA, tvaRemboursee),
};

unsigned char* YearText(unsigned short year, unsigned char* out)
{
    return NumToString(year, out);
}

// Whether the period number is one the type cuts (a stored declaration may
// name any).
bool ValidPeriod(TypeDeclarationTVA type, short period)
{
    switch (type) {
        case kDeclarationMensuelle: return period >= 1 && period <= 12;
        case kDeclarationTrimestrielle: return period >= 1 && period <= 4;
        case kDeclarationAnnuelle: return period == 1;
        default: return false;
    }
}

}  // namespace

std::int64_t ORVTVAMillionths(double amount)
{
    // std::llround's rule, half away from zero, worked out here for the
    // amounts an int64 holds: the statement rounds every box of every
    // period at each change. What lies below the unit is exact (Sterbenz).
    const double scaled = amount * 1e6;
    // Negated so that NaN, which fails both comparisons, also stays clear of the cast below.
    if (!(scaled > -9.0e18 && scaled < 9.0e18))
        return std::llround(scaled);
    std::int64_t whole = static_cast<std::int64_t>(scaled);
    // The cast cuts toward zero, so the rest has the amount's sign: -2.5 millionths gives -2 and
    // -0.5, hence -3.
    const double rest = scaled - static_cast<double>(whole);
    if (rest >= 0.5)
        ++whole;
    else if (rest <= -0.5)
        --whole;
    return whole;
}

double ORVTVAFromMillionths(std::int64_t millionths)
{
    // Up to 2^53 the count is exact as a double, so dividing gives the double closest to the
    // decimal amount; multiplying by 1e-6, itself inexact, would not always do so.
    return static_cast<double>(millionths) / 1e6;
}

ORVTVAField ORVTVABoxField(ORVTVABox box)
{
    return kBoxFields[box];
}

double ORVTVAGet(const DeclarationTVA& declaration, ORVTVAField field)
{
    double value = 0;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&declaration) + field, sizeof value);
    return value;
}

void ORVTVASet(DeclarationTVA& declaration, ORVTVAField field, double value)
{
    std::memcpy(reinterpret_cast<unsigned char*>(&declaration) + field, &value, sizeof value);
}

ORVCalculTVAItem::ORVCalculTVAItem() : ORVCalculTVAItem(kDeclarationMensuelle, CPGetCurrentYear(), CPGetCurrentMonth())
{
}

ORVCalculTVAItem::ORVCalculTVAItem(TypeDeclarationTVA type, unsigned short year, unsigned short month)
    : type(type), year(year)
{
    period = CalculatePeriod(month);
}

short ORVCalculTVAItem::CalculatePeriod(unsigned short month) const
{
    switch (type) {
        case kDeclarationMensuelle: return static_cast<short>(month);
        // August: (8 - 1) / 3 + 1 = 3, the third quarter.
        case kDeclarationTrimestrielle: return static_cast<short>((month - 1) / 3 + 1);
        case kDeclarationAnnuelle: return 1;
        default: return 0;
    }
}

CPDate ORVCalculTVAItem::GetFirstDay() const
{
    if (!ValidPeriod(type, period))
        return 0;
    switch (type) {
        case kDeclarationMensuelle: return CPGetDate(1, static_cast<unsigned short>(period), year);
        case kDeclarationTrimestrielle: return CPGetDate(1, static_cast<unsigned short>(3 * (period - 1) + 1), year);
        case kDeclarationAnnuelle: return CPGetDate(1, 1, year);
        default: return 0;
    }
}

// The period's exclusive end: the fourth quarter of 2024 starts on 1 October, and three months on
// gives 1 January 2025.
CPDate ORVCalculTVAItem::GetFirstNextDay() const
{
    if (!ValidPeriod(type, period))
        return 0;
    switch (type) {
        case kDeclarationMensuelle: return DateOffset(GetFirstDay(), 1, kUnitMonth);
        case kDeclarationTrimestrielle: return DateOffset(GetFirstDay(), 3, kUnitMonth);
        case kDeclarationAnnuelle: return CPGetDate(1, 1, static_cast<unsigned short>(year + 1));
        default: return 0;
    }
}

CPDate ORVCalculTVAItem::GetLastDay() const
{
    const CPDate next = GetFirstNextDay();
    // Stepping back from the next period's start spares a table of month lengths and leap years; 0
    // is passed on, not offset.
    return next == 0 ? 0 : DateOffset(next, -1, kUnitDay);
}

bool ORVCalculTVAItem::IsConcerned(CPDate date) const
{
    return IsConcerned(CPGetMonth(date), CPGetYear(date));
}

bool ORVCalculTVAItem::IsConcerned(unsigned short month, unsigned short inYear) const
{
    // The month is first cut by the item's own type: May becomes 2 in a quarterly item and matches
    // the second quarter only.
    return inYear == year && CalculatePeriod(month) == period;
}

unsigned char* ORVCalculTVAItem::GetName(unsigned char* text) const
{
    if (!ValidPeriod(type, period))
        return text;
    unsigned char yearText[256] = {0};
    YearText(year, yearText);
    switch (type) {
        case kDeclarationMensuelle: {
            unsigned char month[256] = {0};
            CPStrGet(kTVAStrings, kMonthName, text);
            CPStrInsertVar(text, 1, CPGetMonthName(static_cast<unsigned short>(period), month));
            CPStrInsertVar(text, 2, yearText);
            break;
        }
        case kDeclarationTrimestrielle:
            CPStrGet(kTVAStrings, kQuarterName + period, text);
            CPStrInsertVar(text, 1, yearText);
            break;
        case kDeclarationAnnuelle:
            CPStrGet(kTVAStrings, kYearName, text);
            CPStrInsertVar(text, 1, yearText);
            break;
        default: break;
    }
    return text;
}

void ORVCalculTVAItem::AddToBox(ORVTVABox box, std::int64_t millionths)
{
    // A line is taken out by adding its negated millionths. The field is rewritten from the whole
    // sum, so no rounding piles up, and a value written straight to it is lost at the next call
    // for that box.
    sums[box] += millionths;
    ORVTVASet(computed, kBoxFields[box], ORVTVAFromMillionths(sums[box]));
}

// January and the first quarter of the same year compare equal, so the order tells periods apart
// only among items of one type.
std::int64_t sCompareTVAItems(const ORVCalculTVAItem& a, const ORVCalculTVAItem& b, unsigned int, void*)
{
    if (a.year != b.year)
        return a.year < b.year ? -1 : 1;
    if (a.period != b.period)
        return a.period < b.period ? -1 : 1;
    return 0;
}

bool ORVTVADate(const TauxTVA& rate, const Operation& op, bool tvaSurDebits, bool forecast, CPDate* date)
{
    // Tested before the status, so goods already reconciled keep the operation's own date.
    if (rate.affectation == kTVAPaiement || tvaSurDebits || rate.typeOfTVA == kTVABiens) {
        *date = op.date;
        return true;
    }
    if (op.status == kOpPointee) {
        *date = op.GetDatePointe();
        return true;
    }
    // `*date` stays unwritten on this path; callers may read it only after true.
    if (!forecast)
        return false;
    // Compared by calendar day; today at noon, so that its month does not
    // depend on the hour.
    const CPDate expected = op.GetDatePointe();
    // Expected on the 3rd with today the 10th gives the 10th: an overdue line moves forward with
    // today.
    const CPDate today = CPGetDate(CPGetCurrentDayOfMonth(), CPGetCurrentMonth(), CPGetCurrentYear());
    *date = CPGetDayNumber(expected) > CPGetDayNumber(today) ? expected : today;
    return true;
}
