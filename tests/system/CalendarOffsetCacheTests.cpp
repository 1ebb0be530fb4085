#include "system/Calendar.h"

#include "tests/system/CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using CalendarOffsetCacheTest = CalendarFixture;

// Instants that test the offset intervals of a zone in a year: every hour of
// the year, and the seconds around each change of offset found on the way.
std::vector<int64_t> InstantsOfYear(int year)
{
    std::vector<int64_t> instants;
    const int64_t begin = DaysFromCivil(year, 1, 1) * 86400;
    const int64_t end = DaysFromCivil(year + 1, 1, 1) * 86400;
    int previous = UncachedLocalOffsetAt(begin);
    for (int64_t hour = begin; hour < end; hour += 3600) {
        instants.push_back(hour);
        const int offset = UncachedLocalOffsetAt(hour);
        if (offset == previous)
            continue;
        previous = offset;
        // The change lies within the last hour: find its second.
        int64_t low = hour - 3600, high = hour;
        while (high - low > 1) {
            const int64_t middle = (low + high) / 2;
            (UncachedLocalOffsetAt(middle) == offset ? high : low) = middle;
        }
        for (int64_t delta : {-7200, -3601, -3600, -1, 0, 1, 1799, 3599, 3600, 7199})
            instants.push_back(high + delta);
    }
    return instants;
}

TEST_F(CalendarOffsetCacheTest, CachedOffsetsAndFieldsAgreeWithTheZoneAtEveryInstant)
{
    // Two hemispheres with daylight saving, the farthest zones east and west
    // without it, and UTC.
    const struct {
        const char* zone;
        int changesPerYear;
    } zones[] = {
        {"Europe/Paris", 2}, {"America/Santiago", 2}, {"Pacific/Kiritimati", 0}, {"Pacific/Pago_Pago", 0}, {"UTC", 0},
    };
    std::mt19937 random(121);
    for (const auto& zone : zones) {
        SetTimeZoneForTesting(zone.zone);
        for (int year : {2024, 2030}) {
            std::vector<int64_t> instants = InstantsOfYear(year);
            // Hourly plus ten around each change: the changes were all found.
            EXPECT_EQ(instants.size() - (DaysFromCivil(year + 1, 1, 1) - DaysFromCivil(year, 1, 1)) * 24,
                      size_t(zone.changesPerYear * 10))
                << zone.zone << " " << year;
            // In order, then shuffled so that the intervals are evicted and
            // found again.
            for (int pass = 0; pass < 2; ++pass) {
                if (pass == 1)
                    std::shuffle(instants.begin(), instants.end(), random);
                for (int64_t instant : instants) {
                    const int expected = UncachedLocalOffsetAt(instant);
                    ASSERT_EQ(LocalOffsetAt(instant), expected) << zone.zone << " at " << instant;
                    ASSERT_EQ(LocalSeconds(instant), instant + expected) << zone.zone << " at " << instant;
                    const CalendarFields cached = LocalFields(instant);
                    const CalendarFields reference = UncachedLocalFields(instant);
                    ASSERT_EQ(std::make_tuple(cached.year, cached.month, cached.day, cached.hour, cached.minute,
                                              cached.second, cached.dayOfWeek),
                              std::make_tuple(reference.year, reference.month, reference.day, reference.hour,
                                              reference.minute, reference.second, reference.dayOfWeek))
                        << zone.zone << " at " << instant;
                }
            }
        }
    }
}

// Wall times read through the day tables give the instant the zone gives,
// those a change of offset skips or repeats among them.
TEST_F(CalendarOffsetCacheTest, CachedInstantsOfWallTimesAgreeWithTheZone)
{
    std::mt19937 random(7);
    for (const char* zone : {"Europe/Paris", "America/Santiago", "Australia/Lord_Howe", "Pacific/Kiritimati",
                             "Pacific/Pago_Pago", "UTC"}) {
        SetTimeZoneForTesting(zone);
        for (int year : {2024, 2030}) {
            std::vector<int64_t> walls;
            for (const int64_t instant : InstantsOfYear(year))
                for (const int delta : {-3600, -1800, -1, 0, 1, 1800, 3600})
                    walls.push_back(instant + UncachedLocalOffsetAt(instant) + delta);
            // The year's first days first, then in any order.
            for (int pass = 0; pass < 2; ++pass) {
                if (pass == 1)
                    std::shuffle(walls.begin(), walls.end(), random);
                for (const int64_t wall : walls) {
                    const CalendarFields f = FieldsOfLocalSeconds(wall);
                    ASSERT_EQ(LocalInstant(f.year, f.month, f.day, f.hour, f.minute, f.second),
                              UncachedLocalInstant(f.year, f.month, f.day, f.hour, f.minute, f.second))
                        << zone << " " << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute
                        << ":" << f.second;
                }
            }
        }
    }
    // Fields that carry read as the same wall time.
    EXPECT_EQ(LocalInstant(2024, 13, 1, 12, 0, 0), UncachedLocalInstant(2025, 1, 1, 12, 0, 0));
}

TEST_F(CalendarOffsetCacheTest, ChangingTheZoneDropsTheCachedIntervals)
{
    // 1 June 2024 23:30 UTC.
    const int64_t instant = DaysFromCivil(2024, 6, 1) * 86400 + 23 * 3600 + 1800;
    EXPECT_EQ(LocalOffsetAt(instant), 2 * 3600);
    EXPECT_EQ(LocalFields(instant).day, 2);
    SetTimeZoneForTesting("America/New_York");
    EXPECT_EQ(LocalOffsetAt(instant), -4 * 3600);
    EXPECT_EQ(LocalFields(instant).day, 1);
    SetTimeZoneForTesting("Pacific/Kiritimati");
    EXPECT_EQ(LocalOffsetAt(instant), 14 * 3600);
    SetTimeZoneForTesting("Europe/Paris");
    EXPECT_EQ(LocalOffsetAt(instant), 2 * 3600);
}

}  // namespace
