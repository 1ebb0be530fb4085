// The counts the room's messages give (the payees kept, the split lines
// refused) are grouped as the locale groups figures, as every other
// message of the program does: an account's message and its group's about
// the same import never write the same count two ways.

#include <gtest/gtest.h>

#include "app/account/document/ORVCompteRoom.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "system/LocaleFormat.h"

namespace {

class CompteRoomMessages : public ::testing::Test {
protected:
    void TearDown() override
    {
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
    }
};

TEST_F(CompteRoomMessages, CountsAreGroupedAsTheLocaleGroupsFigures)
{
    const struct {
        const char* decimal;
        const char* grouping;
        const char* thousands;  // 5,420 written
    } locales[] = {{",", "\xC2\xA0", "5 420"}, {".", ",", "5,420"}, {",", ".", "5.420"}, {",", "'", "5'420"}};
    for (const auto& locale : locales) {
        SCOPED_TRACE(locale.thousands);
        SetLocaleSeparatorsForTesting({locale.decimal, locale.grouping});
        CPResetSystemSeparatorsForTesting();
        EXPECT_EQ(ORVThousands(5420), locale.thousands);
        EXPECT_EQ(ORVThousands(999), "999");
        unsigned char text[256];
        EXPECT_EQ(ORVThousands(1234567), CPPStringToUtf8(MacNumToStr(1234567.0, text, 0, true)));
    }
}

}  // namespace
