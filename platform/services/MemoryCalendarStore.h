#pragma once
// A calendar store held in memory, for tests: it keeps calendars, events and
// tasks in the order they were saved, and can be told to refuse.

#include "platform/services/CalendarStore.h"

#include <set>

class MemoryCalendarStore : public CalendarStore {
public:
    std::optional<std::vector<CalendarStoreCalendar>> Calendars(std::string* error) override;
    bool SaveCalendar(CalendarStoreCalendar* calendar, std::string* error) override;
    std::string NewItemUid() override;
    std::optional<std::vector<CalendarStoreEvent>> Events(const std::string& calendarUid, const CalendarStoreTime& from,
                                                          const CalendarStoreTime& to, std::string* error) override;
    std::optional<std::vector<CalendarStoreTask>> Tasks(const std::string& calendarUid, std::string* error) override;
    bool SaveEvent(const CalendarStoreEvent& event, CalendarStoreSpan span, std::string* error) override;
    bool RemoveEvent(const CalendarStoreEvent& event, CalendarStoreSpan span, std::string* error) override;
    bool SaveTask(const CalendarStoreTask& task, std::string* error) override;
    bool RemoveTask(const CalendarStoreTask& task, std::string* error) override;
    bool Commit(std::string* error) override;

    // What the store holds, in its order.
    std::vector<CalendarStoreCalendar> calendars;
    std::vector<CalendarStoreEvent> events;
    std::vector<CalendarStoreTask> tasks;

    // Refusals: saving a calendar, answering queries, removing the items of
    // these uids.
    bool refuseCalendarSaves = false;
    bool refuseQueries = false;
    std::set<std::string> refusedRemovals;

    // Calls made, for the tests that count them.
    int eventSaves = 0;
    int eventRemovals = 0;
    int commits = 0;
    std::vector<CalendarStoreSpan> removalSpans;

private:
    int mNextUid = 0;
};
