#pragma once
// The commands the analysis modules share: display modes 9100 to 9104,
// period begin and length 9105 and 9106, previous and next period 9108 and
// 9109, lengths of 3, 6, 9, 12 and 24 months 9110 to 9114, and the display
// currency 9200. A period change goes through the period guard: a change
// that would leave no month or a date out of range beeps and changes
// nothing.

class CPMonthPeriod;

// Each true when the period changed.
bool ORVAnalysisStepPeriod(CPMonthPeriod& period, bool forward);
// Asks the begin date; the number of months is kept.
bool ORVAnalysisAskPeriodBegin(CPMonthPeriod& period);
bool ORVAnalysisAskPeriodLength(CPMonthPeriod& period);
bool ORVAnalysisSetPeriodLength(CPMonthPeriod& period, int months);

// The state of one of the shared commands but 9107 (each module marks its
// own); false for another command.
bool ORVAnalysisCommandState(unsigned long command, short mode, int months, bool* enabled, bool* checked);
// The mode of 9100 to 9104, the length of 9110 to 9114; 0 for another.
short ORVAnalysisModeOfCommand(unsigned long command);
short ORVAnalysisLengthOfCommand(unsigned long command);

// Runs one of the shared commands but 9107 on `module`; false for another.
template <class Module>
bool ORVAnalysisDoCommand(Module& module, unsigned long command)
{
    if (const short mode = ORVAnalysisModeOfCommand(command)) {
        module.SetDisplayMode(mode);
        return true;
    }
    if (const short months = ORVAnalysisLengthOfCommand(command)) {
        module.DoCmdDefinePeriodLength(months);
        return true;
    }
    switch (command) {
        case 9105: module.DoCmdDefinePeriodBegin(); return true;
        case 9106: module.DoCmdDefinePeriodLength(); return true;
        case 9108: module.GoToPrevPeriod(); return true;
        case 9109: module.GoToNextPeriod(); return true;
        case 9200: module.SetDeviseCode(module.GetMenuDevise()); return true;
        default: return false;
    }
}
