#pragma once
// The calendar store: calendars with their events and tasks, kept outside
// the application's documents. This system has no shared calendar store, so
// the store is an installable service: by default one iCalendar file per
// calendar in the calendars folder (ICalendarFileStore.h); tests install an
// in-memory store (MemoryCalendarStore.h).
//
// Texts are UTF-8. Times are wall-clock times with no time zone, as the user
// reads them. Changes are seen at once by every reader of the store and
// reach its files at Commit. Every operation that fails says why in *error
// (when given).

#include <compare>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct CalendarStoreTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const CalendarStoreTime&) const = default;
};

struct CalendarStoreCalendar {
    std::string uid;  // empty for a calendar not saved yet
    std::string title;
};

struct CalendarStoreEvent {
    std::string uid;
    std::string calendarUid;
    std::optional<std::string> title;  // nothing: the store holds none
    std::optional<std::string> notes;
    CalendarStoreTime start;
    CalendarStoreTime end;
    bool allDay = false;
};

struct CalendarStoreTask {
    std::string uid;
    std::string calendarUid;
    std::optional<std::string> title;
    std::optional<std::string> notes;
    std::optional<CalendarStoreTime> due;
};

// Which occurrences of a repeating event a change covers.
enum class CalendarStoreSpan { ThisOccurrence, AllOccurrences };

class CalendarStore {
public:
    virtual ~CalendarStore() = default;

    // The calendars in the store's order; nothing when the store cannot tell.
    virtual std::optional<std::vector<CalendarStoreCalendar>> Calendars(std::string* error) = 0;
    // Saves the calendar; a new one (empty uid) is given its uid.
    virtual bool SaveCalendar(CalendarStoreCalendar* calendar, std::string* error) = 0;

    // A new identifier for an event or a task that is not saved yet.
    virtual std::string NewItemUid() = 0;

    // The calendar's events that meet the span from `from` to `to`, by start.
    virtual std::optional<std::vector<CalendarStoreEvent>> Events(const std::string& calendarUid,
                                                                  const CalendarStoreTime& from,
                                                                  const CalendarStoreTime& to, std::string* error) = 0;
    virtual std::optional<std::vector<CalendarStoreTask>> Tasks(const std::string& calendarUid, std::string* error) = 0;

    // Adds the item, or replaces the saved item of the same uid.
    virtual bool SaveEvent(const CalendarStoreEvent& event, CalendarStoreSpan span, std::string* error) = 0;
    virtual bool RemoveEvent(const CalendarStoreEvent& event, CalendarStoreSpan span, std::string* error) = 0;
    virtual bool SaveTask(const CalendarStoreTask& task, std::string* error) = 0;
    virtual bool RemoveTask(const CalendarStoreTask& task, std::string* error) = 0;

    // Writes the changes made since the last commit.
    virtual bool Commit(std::string* error) = 0;
};

// The store in use: the one installed, else the iCalendar files of the
// calendars folder.
CalendarStore& CurrentCalendarStore();
// Puts a store in place of the default one (null: the default again);
// returns the one installed before.
std::unique_ptr<CalendarStore> InstallCalendarStore(std::unique_ptr<CalendarStore> store);

// The preference key (UTF-8) of the calendars folder, which both calendar
// bridges use. Unset: "Calendars" in the application's data folder, made
// when missing. A configured folder that does not exist is not made: the
// answer is then false.
inline constexpr const char* kCalendarsFolderKey = "CalendarsFolder";
bool CalendarsFolder(std::filesystem::path* out, std::string* error = nullptr);

// The name of a calendar's file in that folder, without ".ics": the title
// with "/" (which no file name may hold) written as "-".
std::string CalendarFileStem(const std::string& title);
