/*
 * Answers calendar store calls from vectors and indexed collections in memory, with each change
 * taking effect at once. Queries return copies, so a caller changes the store only by saving or
 * removing. The public refuse flags and refusedRemovals are read on each call they govern, so a
 * test can switch them between calls, while the counters record calls for it to check.
 */
#include "platform/services/MemoryCalendarStore.h"

#include "platform/services/CalendarStoreError.h"

#include <algorithm>

namespace {

template <typename Item>
auto FindByUid(std::vector<Item>& items, const std::string& uid)
{
    return std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.uid == uid; });
}

}  // namespace

std::optional<std::vector<CalendarStoreCalendar>> MemoryCalendarStore::Calendars(std::string* error)
{
    if (refuseQueries) {
        SetCalendarStoreError(error, "store unavailable");
        return std::nullopt;
    }
    return calendars;
}

bool MemoryCalendarStore::SaveCalendar(CalendarStoreCalendar* calendar, std::string* error)
{
    if (refuseCalendarSaves) {
        SetCalendarStoreError(error, "calendar refused");
        return false;
    }
    // The new uid is written into the caller's calendar before the copy is stored, so both carry
    // it and a second save replaces the entry instead of adding another.
    if (calendar->uid.empty()) {
        calendar->uid = "calendar-" + std::to_string(++mNextUid);
        calendars.push_back(*calendar);
        return true;
    }
    auto it = FindByUid(calendars, calendar->uid);
    if (it == calendars.end())
        calendars.push_back(*calendar);
    else
        *it = *calendar;
    return true;
}

std::string MemoryCalendarStore::NewItemUid()
{
    // The counter is shared with SaveCalendar: after "calendar-1" the next item gets "item-2".
    return "item-" + std::to_string(++mNextUid);
}

std::optional<std::vector<CalendarStoreEvent>> MemoryCalendarStore::Events(const std::string& calendarUid,
                                                                           const CalendarStoreTime& from,
                                                                           const CalendarStoreTime& to,
                                                                           std::string* error)
{
    if (refuseQueries) {
        SetCalendarStoreError(error, "store unavailable");
        return std::nullopt;
    }
    std::vector<CalendarStoreEvent> found = events.InCalendar(calendarUid, [&](const CalendarStoreEvent& event) {
        // Both bounds are inclusive, and an event that ends before it starts counts as a moment at
        // its start: start 10, end 5 is found by the range 10 to 12.
        return event.start <= to && std::max(event.start, event.end) >= from;
    });
    // Stable, so events with equal starts stay in the order of saving.
    std::stable_sort(found.begin(), found.end(),
                     [](const CalendarStoreEvent& a, const CalendarStoreEvent& b) { return a.start < b.start; });
    return found;
}

std::optional<std::vector<CalendarStoreTask>> MemoryCalendarStore::Tasks(const std::string& calendarUid,
                                                                         std::string* error)
{
    if (refuseQueries) {
        SetCalendarStoreError(error, "store unavailable");
        return std::nullopt;
    }
    return tasks.InCalendar(calendarUid, [](const CalendarStoreTask&) { return true; });
}

bool MemoryCalendarStore::SaveEvent(const CalendarStoreEvent& event, CalendarStoreSpan, std::string*)
{
    ++eventSaves;
    events.Save(event);
    return true;
}

bool MemoryCalendarStore::RemoveEvent(const CalendarStoreEvent& event, CalendarStoreSpan span, std::string* error)
{
    // Counted and recorded before the outcome is known, so refused removals are included.
    ++eventRemovals;
    removalSpans.push_back(span);
    // A refused uid short-circuits the test, leaving the event held; an unknown uid fails with the
    // same message.
    if (refusedRemovals.count(event.uid) || !events.Remove(event.uid)) {
        SetCalendarStoreError(error, "removal refused");
        return false;
    }
    return true;
}

bool MemoryCalendarStore::SaveTask(const CalendarStoreTask& task, std::string*)
{
    tasks.Save(task);
    return true;
}

bool MemoryCalendarStore::RemoveTask(const CalendarStoreTask& task, std::string* error)
{
    if (refusedRemovals.count(task.uid) || !tasks.Remove(task.uid)) {
        SetCalendarStoreError(error, "removal refused");
        return false;
    }
    return true;
}

bool MemoryCalendarStore::Commit(std::string*)
{
    ++commits;
    return true;
}
