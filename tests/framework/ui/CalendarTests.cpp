/*
 * Checks the search and bulk deletion that CPCalendar builds on its overridable count, fetch and
 * delete calls, and the defaults it gives when nothing is overridden. ListCalendar keeps one list
 * of identifiers and serves it both as events and as to-dos, so a deletion through either
 * interface shortens both. Fetched items are new heap objects separate from the list, and an event
 * reports its own destruction to the calendar that made it. The tests compare these records with
 * the list to tell a destroyed object from a deleted entry.
 */
#include "framework/ui/CPCalendar.h"

#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A calendar over a list of identifiers that counts what the base class
// asks of it and which item objects die.
class ListCalendar : public CPCalendar {
public:
    struct Event : CPCalendarEvent {
        Event(ListCalendar& owner, std::string id) : owner(owner), id(std::move(id)) {}
        // Writes into the calendar, so the calendar must outlive each event it hands out. The
        // tests declare it before the owning pointer, which is therefore destroyed first.
        ~Event() override { owner.deleted.push_back(id); }
        unsigned char* GetID(unsigned char* out) override { return SetPascal(out, 256, id); }
        ListCalendar& owner;
        std::string id;
    };
    struct ToDo : CPCalendarToDo {
        explicit ToDo(std::string id) : id(std::move(id)) {}
        unsigned char* GetID(unsigned char* out) override { return SetPascal(out, 256, id); }
        std::string id;
    };

    unsigned long GetNbOfEvents() override { return ids.size(); }
    bool GetNthEvent(unsigned long n, CPCalendarEvent** event) override
    {
        // Recorded before the range check, so a request for item 0 or for one past the end would
        // show up too.
        fetched.push_back(n);
        if (n == 0 || n > ids.size())
            return false;
        *event = new Event(*this, ids[n - 1]);
        return true;
    }
    bool DeleteEvent(unsigned long n) override
    {
        // Positions count from 1. Zero has to be refused here, because n - 1 on an unsigned value
        // would wrap round to a huge index.
        if (refuseDeletion || n == 0 || n > ids.size())
            return false;
        // With pretendDeletion set, the call reports success and leaves the list as it was.
        if (!pretendDeletion)
            ids.erase(ids.begin() + long(n - 1));
        return true;
    }
    unsigned long GetNbOfToDo() override { return ids.size(); }
    bool GetNthToDo(unsigned long n, CPCalendarToDo** todo) override
    {
        if (n == 0 || n > ids.size())
            return false;
        *todo = new ToDo(ids[n - 1]);
        return true;
    }
    bool DeleteToDo(unsigned long n) override { return DeleteEvent(n); }

    std::vector<std::string> ids;
    std::vector<unsigned long> fetched;
    std::vector<std::string> deleted;
    bool refuseDeletion = false;
    bool pretendDeletion = false;
};

TEST(CalendarTest, FindEventOnAnEmptyCalendarAsksForNoEvent)
{
    ListCalendar calendar;
    CPCalendarEvent* event = nullptr;
    EXPECT_FALSE(calendar.FindEvent(PStr("a"), &event));
    EXPECT_EQ(event, nullptr);
    EXPECT_TRUE(calendar.fetched.empty());
}

TEST(CalendarTest, FindEventDeletesTheObjectsPassedAndHandsOverTheMatch)
{
    ListCalendar calendar;
    calendar.ids = {"e1", "e2", "e3", "e4", "e5"};
    CPCalendarEvent* event = nullptr;
    ASSERT_TRUE(calendar.FindEvent(PStr("e3"), &event));
    std::unique_ptr<CPCalendarEvent> found(event);
    // The search goes upwards from 1 and stops at the match: items 4 and 5 are not fetched.
    EXPECT_EQ(calendar.fetched, (std::vector<unsigned long>{1, 2, 3}));
    // "e3" is missing from the deaths because the match now belongs to the caller, here through
    // the unique_ptr.
    EXPECT_EQ(calendar.deleted, (std::vector<std::string>{"e1", "e2"}));
    EXPECT_EQ(Bytes(found->GetID(PStr())), "e3");
    EXPECT_EQ(calendar.ids.size(), 5u);  // no stored event was touched
}

TEST(CalendarTest, FindComparesIdentifiersExactly)
{
    ListCalendar calendar;
    calendar.ids = {"Abc", "abc"};
    CPCalendarToDo* todo = nullptr;
    ASSERT_TRUE(calendar.FindToDo(PStr("abc"), &todo));
    std::unique_ptr<CPCalendarToDo> found(todo);
    EXPECT_EQ(Bytes(found->GetID(PStr())), "abc");
    EXPECT_FALSE(calendar.FindToDo(PStr("ABC"), &todo));
}

TEST(CalendarTest, DeleteAllEventsStopsAtTheFirstRefusal)
{
    ListCalendar calendar;
    calendar.ids = {"e1", "e2"};
    calendar.refuseDeletion = true;
    EXPECT_FALSE(calendar.DeleteAllEvents());
    EXPECT_EQ(calendar.ids.size(), 2u);

    calendar.refuseDeletion = false;
    // Goes through DeleteToDo, which forwards to DeleteEvent, so it empties the same two-entry
    // list the refused call left intact.
    EXPECT_TRUE(calendar.DeleteAllToDo());
    EXPECT_TRUE(calendar.ids.empty());
}

TEST(CalendarTest, DeleteAllEventsGivesUpOnADeletionThatRemovesNothing)
{
    ListCalendar calendar;
    calendar.ids = {"e1"};
    calendar.pretendDeletion = true;
    // The count stays at 1 after a reported success, so a loop relying on the return value alone
    // would never end.
    EXPECT_FALSE(calendar.DeleteAllEvents());
}

TEST(CalendarTest, BaseClassesAnswerAsAnEmptyStore)
{
    struct PlainEvent : CPCalendarEvent {
        unsigned char* GetID(unsigned char* out) override { return SetPascal(out, 256, ""); }
    } event;
    PStr summary("x");
    EXPECT_TRUE(event.GetEntireDay());
    EXPECT_FALSE(event.SetEntireDay(false));
    EXPECT_EQ(event.GetBegin(), 0u);
    EXPECT_EQ(event.GetEnd(), 0u);
    EXPECT_EQ(Bytes(event.GetSummary(summary)), "");
    // The result is the caller's own buffer, compared by address and not by content.
    EXPECT_EQ(event.SetSummary(summary), static_cast<const unsigned char*>(summary));
    EXPECT_FALSE(event.Flush());
    EXPECT_EQ(event.GetRef(), 0u);

    CPCalendar calendar;
    CPCalendarEvent* none = nullptr;
    EXPECT_FALSE(calendar.Open(nullptr, nullptr));
    EXPECT_EQ(calendar.GetNbOfEvents(), 0u);
    EXPECT_FALSE(calendar.AddEvent(&none));
    EXPECT_EQ(none, nullptr);
    // Succeeds because there is nothing to remove, unlike AddEvent and Open, which fail on the
    // base class.
    EXPECT_TRUE(calendar.DeleteAllEvents());
}

}  // namespace
