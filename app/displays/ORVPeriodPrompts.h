#pragma once
// The questions a module with a period of months asks before it changes
// that period: its first day, or its number of months.

#include "framework/core/CPDate.h"

class CPMonthPeriod;

// The first day asked of the user over the period's own; the day read, or
// false when the question was cancelled or its answer is no date.
bool ORVAskPeriodBegin(const CPMonthPeriod& period, CPDate* begin);
// The number of months asked of the user over the period's own, kept to 16
// bits; false when the question was cancelled.
bool ORVAskPeriodLength(const CPMonthPeriod& period, int* months);

// The period changed through the period guard (ORVChangeMonthPeriod): to
// begin on `begin` with its number of months, or to last `months`; true
// when the change was kept.
bool ORVSetPeriodBegin(CPMonthPeriod& period, CPDate begin);
bool ORVSetPeriodLength(CPMonthPeriod& period, int months);
// The question, then the change; false when either did not happen.
bool ORVAskAndSetPeriodBegin(CPMonthPeriod& period);
bool ORVAskAndSetPeriodLength(CPMonthPeriod& period);
