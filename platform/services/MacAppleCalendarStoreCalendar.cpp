/*
 * Serves numbered events and to-dos of one store calendar, chosen by Open, through two cached
 * lists that deletions and saves throw away. Each item object works on its own copy of a record
 * and goes back through the calendar for the store and the error text, so the calendar must
 * outlive its items. Without a successful Open nothing is listed, added or deleted. Close comes
 * last, because it commits what deletions and flushes have changed.
 */
#include "platform/services/MacAppleCalendarStoreCalendar.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"

#include <cstring>

namespace {

// Every date a store may hold.
constexpr CalendarStoreTime kEarliest{0, 0, 0, 0, 0, 0};
constexpr CalendarStoreTime kLatest{9999, 12, 31, 23, 59, 59};

CalendarStoreTime StartOfDay(CPDate date)
{
    return CalendarStoreTime{CPGetYear(date), CPGetMonth(date), CPGetDayOfMonth(date), 0, 0, 0};
}

// Noon of the day; 0 (no date) for a day that a CPDate cannot hold.
CPDate DayOf(const CalendarStoreTime& time)
{
    // The ranges are tested before the casts below, which could turn an impossible value into a
    // plausible one: as an unsigned short, month 65537 would be 1.
    if (time.year < 1904 || time.month < 1 || time.month > 12 || time.day < 1 || time.day > 31)
        return 0;
    try {
        return CPGetDate(static_cast<unsigned short>(time.day), static_cast<unsigned short>(time.month),
                         static_cast<unsigned short>(time.year));
    } catch (const CPDateOutOfRange&) {
        return 0;
    }
}

unsigned char* ReadText(const std::optional<std::string>& text, unsigned char* out)
{
    // A caller that needs an empty result for a missing text must put one in `out` beforehand.
    if (text)
        CPUtf8ToPString(*text, out);
    return out;
}

unsigned char* ReadId(const std::string& uid, unsigned char* out)
{
    return CPUtf8ToPString(uid, out);
}

}  // namespace

MacAppleCalendarStoreCalendar::MacAppleCalendarStoreCalendar(const unsigned char* name, const unsigned char*)
    : mStore(CurrentCalendarStore())
{
    // name[0] is the length of a Pascal string, so "Home" copies 5 bytes, and the longest one, 255
    // characters, just fills mName.
    std::memcpy(mName, name, name[0] + 1);
}

MacAppleCalendarStoreCalendar::~MacAppleCalendarStoreCalendar() = default;

bool MacAppleCalendarStoreCalendar::Open(const unsigned char*, const unsigned char*)
{
    // The previous calendar and its lists go first, so after a failed Open the other calls answer
    // 0 or false.
    ForgetQueries();
    mCalendar.reset();
    const auto calendars = mStore.Calendars(&mLastError);
    if (!calendars)
        return false;
    for (const auto& calendar : *calendars) {
        unsigned char title[256];
        CPUtf8ToPString(calendar.title, title);
        if (CPStrEqual(title, mName, false)) {
            mCalendar = calendar;
            return true;
        }
    }
    CalendarStoreCalendar made{"", CPPStringToUtf8(mName)};
    if (!mStore.SaveCalendar(&made, &mLastError))
        return false;
    // Copied only after the save, which had the record by address, so that anything the store
    // wrote into it is kept; later queries use its uid.
    mCalendar = made;
    return true;
}

void MacAppleCalendarStoreCalendar::Close()
{
    if (!mCalendar)
        return;
    // Cleared before the commit: if that throws, the calendar is closed all the same, and a second
    // Close returns without another commit.
    mCalendar.reset();
    ForgetQueries();
    if (!mStore.Commit(&mLastError)) {
        unsigned char message[256];
        CPUtf8ToPString(mLastError, message);
        throw CPException(static_cast<short>(1), message);
    }
}

void MacAppleCalendarStoreCalendar::ForgetQueries()
{
    // This destroys the vectors that AllEvents and AllTasks point to, so no pointer or reference
    // obtained from them may be used afterwards.
    mEvents.reset();
    mTasks.reset();
}

const std::vector<CalendarStoreEvent>* MacAppleCalendarStoreCalendar::AllEvents()
{
    if (!mCalendar)
        return nullptr;
    // An empty optional means no answer yet, an empty vector an answer with no events. A calendar
    // without events is therefore asked once, while a failed query is tried again at the next
    // call.
    if (!mEvents)
        mEvents = mStore.Events(mCalendar->uid, kEarliest, kLatest, &mLastError);
    return mEvents ? &*mEvents : nullptr;
}

const std::vector<CalendarStoreTask>* MacAppleCalendarStoreCalendar::AllTasks()
{
    if (!mCalendar)
        return nullptr;
    if (!mTasks)
        mTasks = mStore.Tasks(mCalendar->uid, &mLastError);
    return mTasks ? &*mTasks : nullptr;
}

unsigned long MacAppleCalendarStoreCalendar::GetNbOfEvents()
{
    const auto* events = AllEvents();
    return events ? events->size() : 0;
}

bool MacAppleCalendarStoreCalendar::GetNthEvent(unsigned long n, CPCalendarEvent** event)
{
    const auto* events = AllEvents();
    // n counts from 1, so n = 1 reads index 0; 0 is refused before n - 1 can wrap round. The
    // object made below holds a copy of the record, and since the calendar keeps no pointer to it,
    // it belongs to the caller.
    if (!events || n == 0 || n > events->size())
        return false;
    *event = new MacAppleCalendarStoreEvent(*this, (*events)[n - 1]);
    return true;
}

bool MacAppleCalendarStoreCalendar::AddEvent(CPCalendarEvent** event)
{
    if (!mCalendar)
        return false;
    CalendarStoreEvent made;
    made.uid = mStore.NewItemUid();
    made.calendarUid = mCalendar->uid;
    made.start = made.end = StartOfDay(CPGetDate());
    *event = new MacAppleCalendarStoreEvent(*this, std::move(made));
    ForgetQueries();
    return true;
}

bool MacAppleCalendarStoreCalendar::DeleteEvent(unsigned long n)
{
    const auto* events = AllEvents();
    if (!events || n == 0 || n > events->size())
        return false;
    // The record passed lies in the cached list, so the list may be dropped only after the
    // removal. Just the occurrence at n goes, whereas DeleteAllEvents removes whole series.
    const bool removed = mStore.RemoveEvent((*events)[n - 1], CalendarStoreSpan::ThisOccurrence, &mLastError);
    ForgetQueries();
    return removed;
}

bool MacAppleCalendarStoreCalendar::DeleteAllEvents()
{
    const auto* found = AllEvents();
    if (!found)
        return false;
    // A copy, because ForgetQueries destroys the vector behind `found`. Dropping the lists before
    // the loop also means that an early return leaves no outdated list.
    const std::vector<CalendarStoreEvent> events = *found;
    ForgetQueries();
    for (const auto& event : events) {
        if (!mStore.RemoveEvent(event, CalendarStoreSpan::AllOccurrences, &mLastError))
            return false;
    }
    return true;
}

unsigned long MacAppleCalendarStoreCalendar::GetNbOfToDo()
{
    const auto* tasks = AllTasks();
    return tasks ? tasks->size() : 0;
}

bool MacAppleCalendarStoreCalendar::GetNthToDo(unsigned long n, CPCalendarToDo** todo)
{
    const auto* tasks = AllTasks();
    if (!tasks || n == 0 || n > tasks->size())
        return false;
    *todo = new MacAppleCalendarStoreToDo(*this, (*tasks)[n - 1]);
    return true;
}

bool MacAppleCalendarStoreCalendar::AddToDo(CPCalendarToDo** todo)
{
    if (!mCalendar)
        return false;
    // Unlike a new event, a new to-do is given no day here; GetDate answers 0 for a task without
    // one.
    CalendarStoreTask made;
    made.uid = mStore.NewItemUid();
    made.calendarUid = mCalendar->uid;
    *todo = new MacAppleCalendarStoreToDo(*this, std::move(made));
    ForgetQueries();
    return true;
}

bool MacAppleCalendarStoreCalendar::DeleteToDo(unsigned long n)
{
    const auto* tasks = AllTasks();
    if (!tasks || n == 0 || n > tasks->size())
        return false;
    const bool removed = mStore.RemoveTask((*tasks)[n - 1], &mLastError);
    ForgetQueries();
    return removed;
}

bool MacAppleCalendarStoreCalendar::DeleteAllToDo()
{
    const auto* found = AllTasks();
    if (!found)
        return false;
    // Copied for the same reason as the events in DeleteAllEvents.
    const std::vector<CalendarStoreTask> tasks = *found;
    ForgetQueries();
    for (const auto& task : tasks) {
        if (!mStore.RemoveTask(task, &mLastError))
            return false;
    }
    return true;
}

// Events ----------------------------------------------------------------------

MacAppleCalendarStoreEvent::MacAppleCalendarStoreEvent(MacAppleCalendarStoreCalendar& calendar,
                                                       CalendarStoreEvent event)
    : MacAppleCalendarStoreItem(calendar), mEvent(std::move(event))
{
}

unsigned char* MacAppleCalendarStoreEvent::GetID(unsigned char* out)
{
    return ReadId(mEvent.uid, out);
}

unsigned int MacAppleCalendarStoreEvent::GetBegin()
{
    return DayOf(mEvent.start);
}

void MacAppleCalendarStoreEvent::SetBegin(unsigned int date)
{
    // Any hour is lost: setting 5 May on an event that began at 14:30 gives 5 May 00:00. The end
    // stays as it was.
    mEvent.start = StartOfDay(date);
}

unsigned int MacAppleCalendarStoreEvent::GetEnd()
{
    return DayOf(mEvent.end);
}

void MacAppleCalendarStoreEvent::SetEnd(unsigned int date)
{
    mEvent.end = StartOfDay(date);
}

void MacAppleCalendarStoreEvent::SetDate(unsigned int date)
{
    mEvent.start = mEvent.end = StartOfDay(date);
}

bool MacAppleCalendarStoreEvent::GetEntireDay()
{
    return mEvent.allDay;
}

bool MacAppleCalendarStoreEvent::SetEntireDay(bool entireDay)
{
    mEvent.allDay = entireDay;
    return entireDay;
}

unsigned char* MacAppleCalendarStoreEvent::GetSummary(unsigned char* out)
{
    return ReadText(mEvent.title, out);
}

const unsigned char* MacAppleCalendarStoreEvent::SetSummary(const unsigned char* summary)
{
    // An empty summary is stored as an empty text, not as a missing one, so GetSummary will then
    // write to its buffer.
    mEvent.title = CPPStringToUtf8(summary);
    return summary;
}

unsigned char* MacAppleCalendarStoreEvent::GetComment(unsigned char* out)
{
    return ReadText(mEvent.notes, out);
}

void MacAppleCalendarStoreEvent::SetComment(const unsigned char* comment)
{
    mEvent.notes = CPPStringToUtf8(comment);
}

bool MacAppleCalendarStoreEvent::Flush()
{
    // A refusal leaves its message in the calendar's mLastError. Saving is not committing, which
    // waits for Close. The cached lists go because they still hold the record as it was read.
    const bool saved = mCalendar.GetStore().SaveEvent(mEvent, CalendarStoreSpan::ThisOccurrence, mCalendar.ErrorSink());
    mCalendar.ForgetQueries();
    return saved;
}

// To-dos ----------------------------------------------------------------------

MacAppleCalendarStoreToDo::MacAppleCalendarStoreToDo(MacAppleCalendarStoreCalendar& calendar, CalendarStoreTask task)
    : MacAppleCalendarStoreItem(calendar), mTask(std::move(task))
{
}

unsigned char* MacAppleCalendarStoreToDo::GetID(unsigned char* out)
{
    return ReadId(mTask.uid, out);
}

unsigned int MacAppleCalendarStoreToDo::GetDate()
{
    // 0 stands both for a task without a due date and for a due day that DayOf cannot express.
    return mTask.due ? DayOf(*mTask.due) : 0;
}

void MacAppleCalendarStoreToDo::SetDate(unsigned int date)
{
    mTask.due = StartOfDay(date);
}

unsigned char* MacAppleCalendarStoreToDo::GetSummary(unsigned char* out)
{
    return ReadText(mTask.title, out);
}

const unsigned char* MacAppleCalendarStoreToDo::SetSummary(const unsigned char* summary)
{
    mTask.title = CPPStringToUtf8(summary);
    return summary;
}

unsigned char* MacAppleCalendarStoreToDo::GetComment(unsigned char* out)
{
    return ReadText(mTask.notes, out);
}

void MacAppleCalendarStoreToDo::SetComment(const unsigned char* comment)
{
    mTask.notes = CPPStringToUtf8(comment);
}

bool MacAppleCalendarStoreToDo::Flush()
{
    const bool saved = mCalendar.GetStore().SaveTask(mTask, mCalendar.ErrorSink());
    mCalendar.ForgetQueries();
    return saved;
}
