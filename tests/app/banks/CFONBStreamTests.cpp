// Reading CFONB statements: the signed amounts of the fixed-width records.

#include <gtest/gtest.h>

#include <string>

#include "app/banks/ORVCFONB2Stream.h"
#include "framework/core/CPException.h"

namespace {

TEST(CFONBStreamTest, TheLastCharacterOfAnAmountGivesItsLastDigitAndSign)
{
    // "{" and "A" to "I" end an amount with the digit 0 to 9 and a plus, "}" and "J" to "R" with
    // the same digits and a minus: "0000000001234R" is 12349 taken negative, which two decimals
    // make -123.49. Nine decimals leave 12345 unscaled, and blanks before the sign character read
    // as zero.
    const struct {
        const char* field;
        int decimals;
        double amount;
    } cases[] = {
        {"0000000012345{", 2, 1234.50}, {"0000000012345}", 2, -1234.50}, {"0000000001234E", 2, 123.45},
        {"0000000001234A", 2, 123.41},  {"0000000001234I", 2, 123.49},   {"0000000001234J", 2, -123.41},
        {"0000000001234R", 2, -123.49}, {"0000000001234E", 0, 12345},    {"0000000001234E", 3, 12.345},
        {"0000000001234E", 4, 1.2345},  {"0000000001234E", 1, 1234.5},   {"0000000001234E", 9, 12345},
        {"             {", 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ORVCFONB2Stream::ReadAmount(c.field, c.decimals), c.amount) << c.field << " " << c.decimals;
}

TEST(CFONBStreamTest, AnAmountWithoutItsSignCharacterDoesNotRead)
{
    // In turn: a plain digit at the end, the letter just past R, a lower-case letter, a letter
    // among the digits, and an empty field.
    for (const char* field : {"00000000012345", "0000000001234S", "0000000001234a", "00000000X1234{", ""}) {
        try {
            ORVCFONB2Stream::ReadAmount(field, 2);
            ADD_FAILURE() << field;
        } catch (const CPException& error) {
            EXPECT_EQ(error.GetError(), 1) << field;
        }
    }
}

}  // namespace
