#pragma once
// The calendar store kept as one iCalendar file per calendar, "<uid>.ics" in
// the calendars folder, the calendar's title in its "X-WR-CALNAME" line. A
// file is read when first used (again when it changed on disk and this store
// holds no change of it) and rewritten whole at Commit through a temporary
// file and a rename. Whatever the store does not use (other properties and
// components, blank lines, an alarm) stays in the file as it stood.
//
// Events with a time are written as local times with no zone; a whole-day
// event as dates. An end that is not after the start is not written (the
// event then ends where it begins).

#include "platform/services/CalendarStore.h"

#include <map>

class ICalendarFileStore : public CalendarStore {
public:
    // The calendars folder of the preferences, looked up at each use.
    ICalendarFileStore();
    explicit ICalendarFileStore(std::filesystem::path folder);
    ~ICalendarFileStore() override;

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

private:
    struct File;

    bool Folder(std::filesystem::path* out, std::string* error);
    // The calendar's file, read when needed; null (and *error) when it
    // cannot be read or does not exist.
    File* Load(const std::string& calendarUid, std::string* error);
    bool Write(File& file, std::string* error);
    bool Remove(unsigned char kind, const std::string& calendarUid, const std::string& uid, bool allOccurrences,
                std::string* error);

    std::optional<std::filesystem::path> mFixedFolder;
    std::map<std::filesystem::path, std::unique_ptr<File>> mFiles;
};
