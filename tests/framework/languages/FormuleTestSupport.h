#pragma once
// French separators (decimal ",", thousands space), the Paris time zone and
// a fixed clock (12 March 2024, 10:00 in Paris) for formula and variable
// tests; everything is put back afterwards.

#include "system/Calendar.h"
#include "system/LocaleFormat.h"
#include "framework/core/CPStringUtils.h"

#include <gtest/gtest.h>

class FrenchCalendarTest : public ::testing::Test {
protected:
    static constexpr int64_t kNow = 1710234000;  // 2024-03-12 09:00 UTC

    void SetUp() override
    {
        SetLocaleSeparatorsForTesting({",", "\u00A0"});
        CPResetSystemSeparatorsForTesting();
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetClockForTesting(kNow);
    }

    void TearDown() override
    {
        SetClockForTesting(std::nullopt);
        SetCalendarLocaleForTesting("");
        SetTimeZoneForTesting("");
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
    }
};
