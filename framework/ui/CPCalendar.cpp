#include "framework/ui/CPCalendar.h"

#include <cstring>
#include <memory>

namespace {

bool SameIdentifier(const unsigned char* a, const unsigned char* b)
{
    return a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0;
}

// The first item whose identifier is `id`, through the count, fetch and
// identifier of the store. Objects that do not match are deleted at once.
template <typename Item, typename Count, typename Fetch>
bool FindItem(const unsigned char* id, Item** found, Count count, Fetch fetch)
{
    const unsigned long total = count();
    for (unsigned long n = 1; n <= total; ++n) {
        Item* fetched = nullptr;
        if (!fetch(n, &fetched) || !fetched)
            continue;
        std::unique_ptr<Item> item(fetched);
        unsigned char itemId[256] = {0};
        item->GetID(itemId);
        if (SameIdentifier(itemId, id)) {
            *found = item.release();
            return true;
        }
    }
    return false;
}

}  // namespace

unsigned long CPCalendarItem::GetRef()
{
    return 0;
}

unsigned int CPCalendarEvent::GetBegin()
{
    return 0;
}

void CPCalendarEvent::SetBegin(unsigned int) {}

unsigned int CPCalendarEvent::GetEnd()
{
    return 0;
}

void CPCalendarEvent::SetEnd(unsigned int) {}

void CPCalendarEvent::SetDate(unsigned int) {}

bool CPCalendarEvent::GetEntireDay()
{
    return true;
}

bool CPCalendarEvent::SetEntireDay(bool entireDay)
{
    return entireDay;
}

unsigned char* CPCalendarEvent::GetSummary(unsigned char* out)
{
    out[0] = 0;
    return out;
}

const unsigned char* CPCalendarEvent::SetSummary(const unsigned char* summary)
{
    return summary;
}

unsigned char* CPCalendarEvent::GetComment(unsigned char* out)
{
    out[0] = 0;
    return out;
}

void CPCalendarEvent::SetComment(const unsigned char*) {}

bool CPCalendarEvent::Flush()
{
    return false;
}

unsigned int CPCalendarToDo::GetDate()
{
    return 0;
}

void CPCalendarToDo::SetDate(unsigned int) {}

unsigned char* CPCalendarToDo::GetSummary(unsigned char* out)
{
    out[0] = 0;
    return out;
}

const unsigned char* CPCalendarToDo::SetSummary(const unsigned char* summary)
{
    return summary;
}

unsigned char* CPCalendarToDo::GetComment(unsigned char* out)
{
    out[0] = 0;
    return out;
}

void CPCalendarToDo::SetComment(const unsigned char*) {}

bool CPCalendarToDo::Flush()
{
    return false;
}

bool CPCalendar::Open(const unsigned char*, const unsigned char*)
{
    return false;
}

void CPCalendar::Close() {}

unsigned long CPCalendar::GetNbOfEvents()
{
    return 0;
}

bool CPCalendar::GetNthEvent(unsigned long, CPCalendarEvent**)
{
    return false;
}

bool CPCalendar::AddEvent(CPCalendarEvent**)
{
    return false;
}

bool CPCalendar::FindEvent(const unsigned char* id, CPCalendarEvent** event)
{
    return FindItem(
        id, event, [this] { return GetNbOfEvents(); },
        [this](unsigned long n, CPCalendarEvent** out) { return GetNthEvent(n, out); });
}

bool CPCalendar::DeleteEvent(unsigned long)
{
    return false;
}

bool CPCalendar::DeleteAllEvents()
{
    // A store that answers true without removing anything must not hold
    // this loop forever.
    for (unsigned long count = GetNbOfEvents(); count != 0;) {
        if (!DeleteEvent(1))
            return false;
        const unsigned long left = GetNbOfEvents();
        if (left >= count)
            return false;
        count = left;
    }
    return true;
}

unsigned long CPCalendar::GetNbOfToDo()
{
    return 0;
}

bool CPCalendar::GetNthToDo(unsigned long, CPCalendarToDo**)
{
    return false;
}

bool CPCalendar::AddToDo(CPCalendarToDo**)
{
    return false;
}

bool CPCalendar::FindToDo(const unsigned char* id, CPCalendarToDo** todo)
{
    return FindItem(
        id, todo, [this] { return GetNbOfToDo(); },
        [this](unsigned long n, CPCalendarToDo** out) { return GetNthToDo(n, out); });
}

bool CPCalendar::DeleteToDo(unsigned long)
{
    return false;
}

bool CPCalendar::DeleteAllToDo()
{
    // A store that answers true without removing anything must not hold
    // this loop forever.
    for (unsigned long count = GetNbOfToDo(); count != 0;) {
        if (!DeleteToDo(1))
            return false;
        const unsigned long left = GetNbOfToDo();
        if (left >= count)
            return false;
        count = left;
    }
    return true;
}
