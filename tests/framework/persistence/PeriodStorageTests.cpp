#include "framework/persistence/CPPeriodStorage.h"

#include "system/Calendar.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class PeriodStorageTest : public ::testing::Test {
protected:
    void SetUp() override { SetTimeZoneForTesting("Europe/Paris"); }
    void TearDown() override { SetTimeZoneForTesting(""); }
};

TEST_F(PeriodStorageTest, StoredBytesFollowTheEncoding)
{
    // 1 January 1970 00:00 UTC and 2 January: 0 and 86400 with the 1970
    // origin.
    const CPPeriod period(kCPDateUnixOffset, kCPDateUnixOffset + 86400);
    unsigned char bytes[kCPPeriodStoredSize];

    CPPeriodToStoredForm(period, CPDataEncoding(kCPBigEndianIntegers, kCPMacRomanStrings, kCP1970Dates), bytes);
    const unsigned char big1970[] = {0, 0, 0, 0, 0x00, 0x01, 0x51, 0x80};
    EXPECT_EQ(std::memcmp(bytes, big1970, 8), 0);

    CPPeriodToStoredForm(period, CPMacIntelEncoding(), bytes);
    // 2082844800 = 0x7C25B080 and 2082931200 = 0x7C270200, low byte first.
    const unsigned char little1904[] = {0x80, 0xB0, 0x25, 0x7C, 0x00, 0x02, 0x27, 0x7C};
    EXPECT_EQ(std::memcmp(bytes, little1904, 8), 0);
}

TEST_F(PeriodStorageTest, APeriodRoundTripsThroughEveryEncoding)
{
    const CPDataEncoding encodings[] = {
        CPDataEncoding(kCPLittleEndianIntegers, kCPMacRomanStrings, kCP1904Dates),
        CPDataEncoding(kCPBigEndianIntegers, kCPMacRomanStrings, kCP1904Dates),
        CPDataEncoding(kCPLittleEndianIntegers, kCPMacRomanStrings, kCP1970Dates),
        CPDataEncoding(kCPBigEndianIntegers, kCPMacRomanStrings, kCP1970Dates),
    };
    const CPPeriod periods[] = {
        CPPeriod(CPGetDate(1, 1, 2024), CPGetDate(31, 12, 2024) + 3723),
        CPPeriod(CPGetDate(5, 3, 1950), CPGetDate(5, 2, 2040)),  // before 1970 too
        CPPeriod(0, 0),                                          // no dates
    };
    for (const CPDataEncoding& encoding : encodings) {
        for (const CPPeriod& period : periods) {
            unsigned char bytes[kCPPeriodStoredSize];
            CPPeriodToStoredForm(period, encoding, bytes);
            CPPeriod back(1, 2);
            CPPeriodFromStoredForm(back, encoding, bytes);
            EXPECT_EQ(back, period) << int(encoding.fIntegerEncoding) << "/" << int(encoding.fDateEncoding);
        }
    }
}

TEST_F(PeriodStorageTest, ReadingAMonthPeriodKeepsItsMonthFields)
{
    CPMonthPeriod period(3, 2024, 5, 2024);
    unsigned char bytes[kCPPeriodStoredSize];
    CPPeriodToStoredForm(CPPeriod(CPGetDate(1, 1, 2020), CPGetDate(1, 12, 2020)), CPMacPowerPCEncoding(), bytes);
    CPPeriodFromStoredForm(period, CPMacPowerPCEncoding(), bytes);
    EXPECT_EQ(period.GetBeginDate(), CPGetDate(1, 1, 2020));
    EXPECT_EQ(period.GetEndDate(), CPGetDate(1, 12, 2020));
    EXPECT_EQ(period.GetNbOfMonths(), 3);
    EXPECT_TRUE(period.IsInPeriod(4, 2024));
}

TEST_F(PeriodStorageTest, StreamsCarryTheStoredForm)
{
    const CPPeriod period(CPGetDate(1, 1, 2024), CPGetDate(31, 12, 2024));
    unsigned char block[12] = {};
    CPPtrStream out(block, sizeof block);
    CPPeriodPutTo(period, out, CPMacPowerPCEncoding());
    EXPECT_EQ(out.GetMarker(), 8u);
    unsigned char expected[kCPPeriodStoredSize];
    CPPeriodToStoredForm(period, CPMacPowerPCEncoding(), expected);
    EXPECT_EQ(std::memcmp(block, expected, 8), 0);

    CPPtrStream in(block, sizeof block);
    CPPeriod back(1, 2);
    CPPeriodGetFrom(back, in, CPMacPowerPCEncoding());
    EXPECT_EQ(back, period);

    // Four bytes left: the read fails and the period keeps its dates.
    CPPtrStream shortStream(block, 4);
    CPPeriod untouched(1, 2);
    EXPECT_THROW(CPPeriodGetFrom(untouched, shortStream, CPMacPowerPCEncoding()), CPException);
    EXPECT_EQ(untouched, CPPeriod(1, 2));
}

}  // namespace
