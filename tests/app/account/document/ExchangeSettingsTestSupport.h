#pragma once
// The French settings the exchange files' tests read and write dates and
// numbers in, and the system's settings again.

#include <optional>

#include "framework/core/CPStringUtils.h"
#include "system/LocaleFormat.h"
#include "tests/system/CalendarTestSupport.h"

// Paris time, the French calendar, the clock at 14 March 2024 9:15, and
// numbers with a decimal comma and no-break-space thousands.
inline void SetFrenchExchangeSettingsForTesting()
{
    SetTimeZoneForTesting("Europe/Paris");
    SetCalendarLocaleForTesting("fr_FR");
    SetClockForTesting(LocalInstant(2024, 3, 14, 9, 15, 0));
    SetLocaleSeparatorsForTesting({",", "\u00A0"});
    CPResetSystemSeparatorsForTesting();
}

inline void ResetFrenchExchangeSettingsForTesting()
{
    ResetLocaleSeparators();
    CPResetSystemSeparatorsForTesting();
    SetClockForTesting(std::nullopt);
    SetCalendarLocaleForTesting("");
    SetTimeZoneForTesting("");
}
