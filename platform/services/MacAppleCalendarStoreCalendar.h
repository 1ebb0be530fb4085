#pragma once
// The calendar as one calendar of the calendar store (CalendarStore.h),
// chosen by title (case and accents ignored, the first in the store's
// order) and made when missing. Events and to-dos are the store's events
// and tasks, identified by the store's uid; the id key is not used. Only
// days travel: a date set becomes 00:00 of its day, a date read back noon
// of its day.
//
// Changes made through an item object stay in the object until its Flush
// saves it; deletions act on the store at once. The store's answers are
// asked once and kept until this calendar changes the store. Close commits
// the store's changes.

#include "framework/ui/CPCalendar.h"
#include "platform/services/CalendarStore.h"

#include <optional>
#include <string>
#include <vector>

class MacAppleCalendarStoreCalendar : public CPCalendar {
public:
    MacAppleCalendarStoreCalendar(const unsigned char* name, const unsigned char* idKey);
    ~MacAppleCalendarStoreCalendar() override;

    // The two texts are not used. False when the store cannot list its
    // calendars or cannot save the new one.
    bool Open(const unsigned char* name, const unsigned char* key) override;
    // Throws CPException with the store's message when its changes cannot
    // be written.
    void Close() override;

    // Events of every date, by start; 0 and false when the store gives no
    // answer.
    unsigned long GetNbOfEvents() override;
    bool GetNthEvent(unsigned long n, CPCalendarEvent** event) override;
    // A new event on today, which reaches the store only at its Flush.
    bool AddEvent(CPCalendarEvent** event) override;
    // The store's answer.
    bool DeleteEvent(unsigned long n) override;
    // Every event with all its occurrences; false at the first refusal (the
    // events removed before it stay removed) or when the store gives no
    // answer.
    bool DeleteAllEvents() override;

    unsigned long GetNbOfToDo() override;
    bool GetNthToDo(unsigned long n, CPCalendarToDo** todo) override;
    bool AddToDo(CPCalendarToDo** todo) override;
    bool DeleteToDo(unsigned long n) override;
    bool DeleteAllToDo() override;

    // The store calendar in use; null before Open and after Close.
    const CalendarStoreCalendar* GetCalendar() const { return mCalendar ? &*mCalendar : nullptr; }
    CalendarStore& GetStore() { return mStore; }
    // What the store said at its last refusal.
    const std::string& GetLastError() const { return mLastError; }
    // Drops the answers kept, after a change of the store.
    void ForgetQueries();
    std::string* ErrorSink() { return &mLastError; }

private:
    const std::vector<CalendarStoreEvent>* AllEvents();
    const std::vector<CalendarStoreTask>* AllTasks();

    CalendarStore& mStore;
    unsigned char mName[256];
    std::optional<CalendarStoreCalendar> mCalendar;
    std::optional<std::vector<CalendarStoreEvent>> mEvents;
    std::optional<std::vector<CalendarStoreTask>> mTasks;
    std::string mLastError;
};

// The part common to events and to-dos.
class MacAppleCalendarStoreItem {
public:
    explicit MacAppleCalendarStoreItem(MacAppleCalendarStoreCalendar& calendar) : mCalendar(calendar) {}
    virtual ~MacAppleCalendarStoreItem() = default;

protected:
    MacAppleCalendarStoreCalendar& mCalendar;  // not owned
};

class MacAppleCalendarStoreEvent : public CPCalendarEvent, public MacAppleCalendarStoreItem {
public:
    MacAppleCalendarStoreEvent(MacAppleCalendarStoreCalendar& calendar, CalendarStoreEvent event);

    unsigned char* GetID(unsigned char* out) override;
    unsigned int GetBegin() override;
    void SetBegin(unsigned int date) override;
    unsigned int GetEnd() override;
    void SetEnd(unsigned int date) override;
    // Start and end at 00:00 of that day.
    void SetDate(unsigned int date) override;
    bool GetEntireDay() override;
    bool SetEntireDay(bool entireDay) override;
    // A text the store does not hold leaves `out` as it was.
    unsigned char* GetSummary(unsigned char* out) override;
    const unsigned char* SetSummary(const unsigned char* summary) override;
    unsigned char* GetComment(unsigned char* out) override;
    void SetComment(const unsigned char* comment) override;
    // Saves this occurrence; false when the store refuses.
    bool Flush() override;

    const CalendarStoreEvent& GetStoreEvent() const { return mEvent; }

private:
    CalendarStoreEvent mEvent;
};

class MacAppleCalendarStoreToDo : public CPCalendarToDo, public MacAppleCalendarStoreItem {
public:
    MacAppleCalendarStoreToDo(MacAppleCalendarStoreCalendar& calendar, CalendarStoreTask task);

    unsigned char* GetID(unsigned char* out) override;
    unsigned int GetDate() override;
    void SetDate(unsigned int date) override;
    unsigned char* GetSummary(unsigned char* out) override;
    const unsigned char* SetSummary(const unsigned char* summary) override;
    unsigned char* GetComment(unsigned char* out) override;
    void SetComment(const unsigned char* comment) override;
    bool Flush() override;

    const CalendarStoreTask& GetStoreTask() const { return mTask; }

private:
    CalendarStoreTask mTask;
};
