#include "app/records/ORVPeriodUtils.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "app/records/ORVDateOffset.h"
#include "framework/core/CPPeriod.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/persistence/CPDataUtils.h"
#include "system/SystemFeedback.h"

namespace {

// Moves the begin by `months` (the new begin is computed first, so a date out
// of range leaves the period as it was), then spans `count` months from it.
void ShiftPeriod(CPMonthPeriod& period, int months, int count)
{
    if (months != 0)
        period.SetBeginDate(DateOffset(period.GetBeginDate(), static_cast<short>(months), kUnitMonth));
    period.SetNbOfMonths(count);
}

// direction: -1 previous, +1 next.
void MovePeriod(CPMonthPeriod& period, int direction)
{
    const unsigned short modifiers = CPGetKeyModifiers();
    const int count = period.GetNbOfMonths();
    if (modifiers & kModifierOption)
        ShiftPeriod(period, direction, count);
    else if (modifiers & kModifierShift)
        ShiftPeriod(period, 0, std::max(1, count + direction));
    else
        ShiftPeriod(period, direction * count, count);
}

// Item of each account type 1 to 7 in the account-type pop-up, which is also
// its liquidity rank.
constexpr std::array<short, 7> kCompteItems = {1, 3, 5, 6, 2, 4, 7};

// Colouring mode of each item (from 1) of the two pop-ups.
constexpr std::array<ColorMode, 7> kOperationColors = {
    kColorUnie, kColorDepenseRecette, kColorEtat, kColorCategorie, kColorAffaire, kColorAffectation, kColorMode,
};
constexpr std::array<ColorMode, 6> kFactureColors = {
    kColorUnie, kColorDepenseRecette, kColorDocument, kColorClient, kColorAffaire, kColorAffectation,
};

// The item showing `mode`, or `fallback` when the pop-up does not offer it.
template <std::size_t N>
short ItemOfColor(const std::array<ColorMode, N>& colors, ColorMode mode, short fallback)
{
    const auto found = std::find(colors.begin(), colors.end(), mode);
    return found == colors.end() ? fallback : static_cast<short>(found - colors.begin() + 1);
}

template <std::size_t N>
ColorMode ColorOfItem(const std::array<ColorMode, N>& colors, short item, ColorMode fallback)
{
    return item >= 1 && static_cast<std::size_t>(item) <= N ? colors[item - 1] : fallback;
}

}  // namespace

void ORVMoveToPreviousPeriod(CPMonthPeriod& period)
{
    MovePeriod(period, -1);
}
void ORVMoveToNextPeriod(CPMonthPeriod& period)
{
    MovePeriod(period, +1);
}

bool ORVChangeMonthPeriod(CPMonthPeriod& period, const std::function<void(CPMonthPeriod&)>& change)
{
    CPMonthPeriod changed(period);
    try {
        change(changed);
    } catch (const CPDateOutOfRange&) {
        CPBeep();
        return false;
    }
    if (changed.GetNbOfMonths() < 1) {
        CPBeep();
        return false;
    }
    period = changed;
    return true;
}

TypeOfBilan TypeOfCategorie2Bilan(TypeOfCategorie type)
{
    return type >= 1 && type <= 3 ? type : 0;
}
TypeOfCategorie TypeOfBilan2Categorie(TypeOfBilan type)
{
    return type >= 1 && type <= 3 ? type : 0;
}

short TypeOfCompte2LiquiditeOrder(ORVTypeOfCompte type)
{
    return TypeOfCompte2MenuItem(type);
}

short TypeOfCompte2MenuItem(ORVTypeOfCompte type)
{
    return type >= 1 && type <= kCompteItems.size() ? kCompteItems[type - 1] : 1;
}

ORVTypeOfCompte MenuItem2TypeOfCompte(short item)
{
    const auto found = std::find(kCompteItems.begin(), kCompteItems.end(), item);
    return found == kCompteItems.end() ? 1 : static_cast<ORVTypeOfCompte>(found - kCompteItems.begin() + 1);
}

short ORVOperationColor2MenuItem(ColorMode mode)
{
    return ItemOfColor(kOperationColors, mode, 2);
}
ColorMode ORVMenuItem2OperationColor(short item)
{
    return ColorOfItem(kOperationColors, item, kColorDepenseRecette);
}
short ORVFactureColor2MenuItem(ColorMode mode)
{
    return ItemOfColor(kFactureColors, mode, 1);
}
ColorMode ORVMenuItem2FactureColor(short item)
{
    return ColorOfItem(kFactureColors, item, kColorDocument);
}

unsigned long long _OSSwapInt64(unsigned long long value)
{
    return CPByteSwap(value);
}
