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
    std::vector<CalendarStoreEvent> found;
    for (const auto& event : events) {
        if (event.calendarUid == calendarUid && event.start <= to && std::max(event.start, event.end) >= from)
            found.push_back(event);
    }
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
    std::vector<CalendarStoreTask> found;
    for (const auto& task : tasks) {
        if (task.calendarUid == calendarUid)
            found.push_back(task);
    }
    return found;
}

bool MemoryCalendarStore::SaveEvent(const CalendarStoreEvent& event, CalendarStoreSpan, std::string*)
{
    ++eventSaves;
    auto it = FindByUid(events, event.uid);
    if (it == events.end())
        events.push_back(event);
    else
        *it = event;
    return true;
}

bool MemoryCalendarStore::RemoveEvent(const CalendarStoreEvent& event, CalendarStoreSpan span, std::string* error)
{
    ++eventRemovals;
    removalSpans.push_back(span);
    auto it = FindByUid(events, event.uid);
    if (refusedRemovals.count(event.uid) || it == events.end()) {
        SetCalendarStoreError(error, "removal refused");
        return false;
    }
    events.erase(it);
    return true;
}

bool MemoryCalendarStore::SaveTask(const CalendarStoreTask& task, std::string*)
{
    auto it = FindByUid(tasks, task.uid);
    if (it == tasks.end())
        tasks.push_back(task);
    else
        *it = task;
    return true;
}

bool MemoryCalendarStore::RemoveTask(const CalendarStoreTask& task, std::string* error)
{
    auto it = FindByUid(tasks, task.uid);
    if (refusedRemovals.count(task.uid) || it == tasks.end()) {
        SetCalendarStoreError(error, "removal refused");
        return false;
    }
    tasks.erase(it);
    return true;
}

bool MemoryCalendarStore::Commit(std::string*)
{
    ++commits;
    return true;
}
