#pragma once
// The period the views over a year start with: the current calendar year.

#include "app/records/ORVCategorie.h"
#include "framework/core/CPDate.h"

inline PeriodRec ORVCurrentYearPeriod()
{
    const unsigned short year = CPGetCurrentYear();
    return {CPGetDate(1, 1, year), CPGetDate(31, 12, year)};
}
