// The calendar store in memory that the tests and benchmarks install: the
// order of saving kept through removals and replacements, an event moved
// to another calendar found there only, a removed uid gone for good and
// saved again at the end.

#include "platform/services/MemoryCalendarStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CalendarStoreEvent On(const std::string& uid, const std::string& calendarUid, int day)
{
    CalendarStoreEvent event;
    event.uid = uid;
    event.calendarUid = calendarUid;
    event.start = event.end = CalendarStoreTime{2024, 6, day, 9, 0, 0};
    return event;
}

std::vector<std::string> Uids(const MemoryCalendarItems<CalendarStoreEvent>& events)
{
    std::vector<std::string> uids;
    for (const CalendarStoreEvent& event : events)
        uids.push_back(event.uid);
    return uids;
}

std::vector<std::string> Uids(const std::optional<std::vector<CalendarStoreEvent>>& events)
{
    std::vector<std::string> uids;
    for (const CalendarStoreEvent& event : events.value())
        uids.push_back(event.uid);
    return uids;
}

TEST(MemoryCalendarStore, RemovalsAndReplacementsKeepTheOrderOfSavingAndEachCalendarItsOwnEvents)
{
    MemoryCalendarStore store;
    store.events = {On("a", "c1", 1), On("b", "c1", 2), On("c", "c2", 3), On("d", "c1", 4)};
    const CalendarStoreTime from{2024, 1, 1};
    const CalendarStoreTime to{2024, 12, 31};

    EXPECT_TRUE(store.RemoveEvent(On("b", "c1", 2), CalendarStoreSpan::ThisOccurrence, nullptr));
    EXPECT_FALSE(store.RemoveEvent(On("b", "c1", 2), CalendarStoreSpan::ThisOccurrence, nullptr));
    EXPECT_EQ(store.events.size(), 3u);
    // "d" moves to the other calendar in its place; "b" saved again comes
    // last.
    EXPECT_TRUE(store.SaveEvent(On("d", "c2", 1), CalendarStoreSpan::ThisOccurrence, nullptr));
    EXPECT_TRUE(store.SaveEvent(On("b", "c1", 2), CalendarStoreSpan::ThisOccurrence, nullptr));
    EXPECT_EQ(Uids(store.Events("c1", from, to, nullptr)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Uids(store.Events("c2", from, to, nullptr)), (std::vector<std::string>{"d", "c"})) << "by start";
    EXPECT_EQ(Uids(store.events), (std::vector<std::string>{"a", "c", "d", "b"}));
    EXPECT_EQ(store.events[2].calendarUid, "c2");

    // Read in order after the holes closed, the uids are still found.
    EXPECT_TRUE(store.RemoveEvent(On("a", "c1", 1), CalendarStoreSpan::ThisOccurrence, nullptr));
    EXPECT_EQ(Uids(store.events), (std::vector<std::string>{"c", "d", "b"}));
    EXPECT_TRUE(store.RemoveEvent(On("d", "c2", 1), CalendarStoreSpan::ThisOccurrence, nullptr));
    EXPECT_EQ(Uids(store.Events("c2", from, to, nullptr)), (std::vector<std::string>{"c"}));
    EXPECT_EQ(Uids(store.events), (std::vector<std::string>{"c", "b"}));
    EXPECT_TRUE(store.Events("c3", from, to, nullptr)->empty());
}

}  // namespace
