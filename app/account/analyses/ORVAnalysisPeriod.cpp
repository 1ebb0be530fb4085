/*
 * Changes an analysis period and turns the shared command numbers into modes, lengths and menu
 * states. Each change is a function handed to ORVChangeMonthPeriod, whose answer goes back to the
 * caller. The number translations answer 0 for a command that is not theirs, which lets the state
 * function try one group after another.
 */
#include "app/account/analyses/ORVAnalysisPeriod.h"

#include <array>

#include "app/displays/ORVPeriodPrompts.h"
#include "app/records/ORVPeriodUtils.h"
#include "framework/core/CPPeriod.h"

namespace {

// In the order of commands 9110 to 9114. No entry may be 0, which stands for another command.
constexpr std::array<short, 5> kAnalysisLengths = {3, 6, 9, 12, 24};

}  // namespace

bool ORVAnalysisStepPeriod(CPMonthPeriod& period, bool forward)
{
    return ORVChangeMonthPeriod(period, forward ? ORVMoveToNextPeriod : ORVMoveToPreviousPeriod);
}

bool ORVAnalysisAskPeriodBegin(CPMonthPeriod& period)
{
    // The length is read before anything changes and set again after the new begin date, so it
    // holds whatever SetBeginDate does to the end.
    const int months = period.GetNbOfMonths();
    CPDate begin = 0;
    if (!ORVAskPeriodBegin(period, &begin))
        return false;
    return ORVChangeMonthPeriod(period, [&](CPMonthPeriod& changed) {
        changed.SetBeginDate(begin);
        changed.SetNbOfMonths(months);
    });
}

bool ORVAnalysisAskPeriodLength(CPMonthPeriod& period)
{
    int months = 0;
    return ORVAskPeriodLength(period, &months) && ORVAnalysisSetPeriodLength(period, months);
}

bool ORVAnalysisSetPeriodLength(CPMonthPeriod& period, int months)
{
    return ORVChangeMonthPeriod(period, [&](CPMonthPeriod& changed) { changed.SetNbOfMonths(months); });
}

short ORVAnalysisModeOfCommand(unsigned long command)
{
    // 9102 gives mode 3; adding 1 keeps the first mode apart from the 0 of a foreign command.
    return command >= 9100 && command <= 9104 ? static_cast<short>(command - 9100 + 1) : 0;
}

short ORVAnalysisLengthOfCommand(unsigned long command)
{
    // 9113 reads index 3 and gives 12 months.
    return command >= 9110 && command <= 9114 ? kAnalysisLengths[command - 9110] : 0;
}

bool ORVAnalysisCommandState(unsigned long command, short mode, int months, bool* enabled, bool* checked)
{
    if (const short commandMode = ORVAnalysisModeOfCommand(command)) {
        *enabled = true;
        *checked = mode == commandMode;
        return true;
    }
    if (const short length = ORVAnalysisLengthOfCommand(command)) {
        *enabled = true;
        *checked = months == length;
        return true;
    }
    // These commands are always enabled and have no mark, so the caller's checked value stays as
    // it came.
    switch (command) {
        case 9105:
        case 9106:
        case 9108:
        case 9109:
        case 9200: *enabled = true; return true;
        default: return false;
    }
}
