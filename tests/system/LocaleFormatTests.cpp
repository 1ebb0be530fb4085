/*
 * Checks that separators set for testing show up in the next read, that a second pair replaces the
 * first, and that a reset brings back the system's own.
 */
#include "system/LocaleFormat.h"

#include <gtest/gtest.h>

TEST(LocaleFormat, SeparatorsSetForTestingHoldUntilReset)
{
    ResetLocaleSeparators();
    const LocaleSeparators system = CurrentLocaleSeparators();
    EXPECT_FALSE(system.decimalSeparator.empty());
    EXPECT_NE(system.decimalSeparator, system.groupingSeparator);

    // The no-break space takes two bytes in UTF-8, which a single char could not hold.
    SetLocaleSeparatorsForTesting({",", "\u00A0"});
    EXPECT_EQ(CurrentLocaleSeparators().decimalSeparator, ",");
    EXPECT_EQ(CurrentLocaleSeparators().groupingSeparator, "\u00A0");
    SetLocaleSeparatorsForTesting({".", "'"});
    EXPECT_EQ(CurrentLocaleSeparators().decimalSeparator, ".");
    EXPECT_EQ(CurrentLocaleSeparators().groupingSeparator, "'");

    ResetLocaleSeparators();
    EXPECT_EQ(CurrentLocaleSeparators().decimalSeparator, system.decimalSeparator);
    EXPECT_EQ(CurrentLocaleSeparators().groupingSeparator, system.groupingSeparator);
}
