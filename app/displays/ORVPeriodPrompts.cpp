/*
 * Asks for the first day or the length of a period of months and applies the answer through
 * ORVChangeMonthPeriod. Asking and setting are separate, so a caller can use either half or the
 * combined functions at the end.
 */
#include "app/displays/ORVPeriodPrompts.h"

#include <cstdint>

#include "app/records/ORVPeriodUtils.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPPeriod.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPAskDialogs.h"

namespace {

constexpr short kPeriodPrompts = 353;
constexpr short kPeriodBeginPrompt = 56;
constexpr short kPeriodLengthPrompt = 57;

}  // namespace

bool ORVAskPeriodBegin(const CPMonthPeriod& period, CPDate* begin)
{
    unsigned char answer[256] = {0};
    CPDateToStr(period.GetBeginDate(), answer);
    if (!CPAskDialog(kPeriodPrompts, kPeriodBeginPrompt, answer))
        return false;
    return CPStrToDate(answer, begin, false);
}

bool ORVAskPeriodLength(const CPMonthPeriod& period, int* months)
{
    // Held in 64 bits so that a large answer is limited rather than wrapped: 40000 becomes 32767.
    // Zero and negative answers pass through to the caller.
    std::int64_t asked = period.GetNbOfMonths();
    if (!CPAskLongDialog(kPeriodPrompts, kPeriodLengthPrompt, &asked))
        return false;
    *months = asked < -0x7FFF ? -0x7FFF : (asked > 0x7FFF ? 0x7FFF : static_cast<int>(asked));
    return true;
}

bool ORVSetPeriodBegin(CPMonthPeriod& period, CPDate begin)
{
    // Counted before the change and set again after the new first day, so twelve months moved from
    // January to March remain twelve.
    const int months = period.GetNbOfMonths();
    return ORVChangeMonthPeriod(period, [&](CPMonthPeriod& changed) {
        changed.SetBeginDate(begin);
        changed.SetNbOfMonths(months);
    });
}

bool ORVSetPeriodLength(CPMonthPeriod& period, int months)
{
    return ORVChangeMonthPeriod(period, [&](CPMonthPeriod& changed) { changed.SetNbOfMonths(months); });
}

bool ORVAskAndSetPeriodBegin(CPMonthPeriod& period)
{
    // Only a starting value: the && below skips the change unless the question gave a date.
    CPDate begin = 0;
    return ORVAskPeriodBegin(period, &begin) && ORVSetPeriodBegin(period, begin);
}

bool ORVAskAndSetPeriodLength(CPMonthPeriod& period)
{
    int months = 0;
    return ORVAskPeriodLength(period, &months) && ORVSetPeriodLength(period, months);
}
