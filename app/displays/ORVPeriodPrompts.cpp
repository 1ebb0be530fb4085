#include "app/displays/ORVPeriodPrompts.h"

#include <cstdint>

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
    std::int64_t asked = period.GetNbOfMonths();
    if (!CPAskLongDialog(kPeriodPrompts, kPeriodLengthPrompt, &asked))
        return false;
    *months = asked < -0x7FFF ? -0x7FFF : (asked > 0x7FFF ? 0x7FFF : static_cast<int>(asked));
    return true;
}
