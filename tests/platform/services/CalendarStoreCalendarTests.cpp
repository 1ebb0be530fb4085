/*
 * Drives the store-backed calendar against two stores: one in memory, whose content and refusals
 * the tests set directly, and one that keeps .ics files. Opening a calendar finds or makes its
 * entry in the installed store; events and to-dos are then added as objects, filled and flushed,
 * and with the file store, Close brings the file up to date. The installed store is a single
 * shared slot, so each test swaps its own in and the fixture puts the earlier one back.
 */
#include "platform/services/GroupCalendar.h"
#include "platform/services/ICalendarFileStore.h"
#include "platform/services/MacAppleCalendarStoreCalendar.h"
#include "platform/services/MacAppleiCalCalendar.h"
#include "platform/services/MemoryCalendarStore.h"

#include "framework/core/CPException.h"
#include "tests/platform/services/CalendarTestSupport.h"
#include "tests/system/FaultyFileAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class StoreCalendarTest : public CalendarFolderTest {
protected:
    void SetUp() override
    {
        CalendarFolderTest::SetUp();
        auto memory = std::make_unique<MemoryCalendarStore>();
        // Taken before the move, which leaves the unique_ptr null. The slot owns the store from
        // then on, and this pointer only borrows it: once a test installs another store, it must
        // not be used again.
        store = memory.get();
        mPrevious = InstallCalendarStore(std::move(memory));
    }
    void TearDown() override
    {
        // The store handed back here is dropped, which destroys the test's own store before its
        // folder goes.
        InstallCalendarStore(std::move(mPrevious));
        CalendarFolderTest::TearDown();
    }

    static std::unique_ptr<MacAppleCalendarStoreCalendar> Calendar(const std::string& name = "Famille")
    {
        return std::make_unique<MacAppleCalendarStoreCalendar>(PStr(name), PStr("X-ORVID"));
    }
    // An event to put straight into the store, bypassing the calendar. The title repeats the uid,
    // and start and end are the same moment, so only the uid, the calendar and the year tell such
    // events apart.
    static CalendarStoreEvent StoredEvent(const std::string& uid, const std::string& calendarUid, int year)
    {
        CalendarStoreEvent event;
        event.uid = uid;
        event.calendarUid = calendarUid;
        event.title = uid;
        event.start = event.end = CalendarStoreTime{year, 6, 1, 9, 0, 0};
        return event;
    }
    // Adds, fills and flushes one event on the day.
    static void AddEvent(CPCalendar& calendar, CPDate day, const std::string& summary, const std::string& comment)
    {
        CPCalendarEvent* added = nullptr;
        ASSERT_TRUE(calendar.AddEvent(&added));
        // The calendar hands over a raw pointer that the caller must delete.
        std::unique_ptr<CPCalendarEvent> event(added);
        event->SetDate(day);
        event->SetSummary(PStr(summary));
        event->SetComment(PStr(comment));
        // Setting the fields changes only the event object; Flush is what carries them to the
        // store.
        ASSERT_TRUE(event->Flush());
    }

    MemoryCalendarStore* store = nullptr;

private:
    std::unique_ptr<CalendarStore> mPrevious;
};

TEST_F(StoreCalendarTest, TheGroupsCalendarIsFoundByTitleCaseIgnored)
{
    // Two titles match once case is ignored. The first in the store's order wins, c2, although c3
    // matches exactly.
    store->calendars = {{"c1", "Travail"}, {"c2", "famille"}, {"c3", "Famille"}};
    auto calendar = Calendar();
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    EXPECT_EQ(calendar->GetCalendar()->uid, "c2");
    // Still three: a calendar that was found must not be made a second time.
    EXPECT_EQ(store->calendars.size(), 3u);
}

TEST_F(StoreCalendarTest, AMissingCalendarIsMadeAndARefusedOneFailsTheOpening)
{
    auto calendar = MakeGroupCalendar(PStr("Famille"));
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    ASSERT_EQ(store->calendars.size(), 1u);
    EXPECT_EQ(store->calendars[0].title, "Famille");

    store->refuseCalendarSaves = true;
    // "Travail" is not in the store, so opening it needs a save, which is refused.
    EXPECT_FALSE(Calendar("Travail")->Open(nullptr, nullptr));
    store->refuseQueries = true;
    // "Famille" was made above and needs no save, so this failure comes from the refused query
    // alone.
    EXPECT_FALSE(Calendar()->Open(nullptr, nullptr));
}

TEST_F(StoreCalendarTest, SetDatePlacesTheEventAtTheStartOfItsDay)
{
    auto calendar = Calendar();
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    // CPGetDate takes day, month, year: this is 5 March 2024.
    AddEvent(*calendar, CPGetDate(5, 3, 2024), "Loyer", "Mars");
    ASSERT_EQ(store->events.size(), 1u);
    const CalendarStoreEvent& saved = store->events[0];
    EXPECT_EQ(saved.start, (CalendarStoreTime{2024, 3, 5, 0, 0, 0}));
    // The event has no length, yet it is not marked as lasting all day; readers of the store must
    // not take the midnight start for that.
    EXPECT_EQ(saved.end, saved.start);
    EXPECT_FALSE(saved.allDay);
    EXPECT_EQ(saved.title, "Loyer");
    EXPECT_EQ(saved.notes, "Mars");

    CPCalendarEvent* fetched = nullptr;
    // Events are numbered from 1.
    ASSERT_TRUE(calendar->GetNthEvent(1, &fetched));
    std::unique_ptr<CPCalendarEvent> event(fetched);
    EXPECT_EQ(event->GetBegin(), CPGetDate(5, 3, 2024));  // noon of that day
    EXPECT_FALSE(event->GetEntireDay());
    PStr id;
    EXPECT_EQ(Bytes(event->GetID(id)), saved.uid);
}

TEST_F(StoreCalendarTest, DeleteAllEventsRemovesTheEventsOfEveryYear)
{
    store->calendars = {{"c1", "Famille"}, {"c2", "Autre"}};
    // The years lie far apart on purpose: a search through a short span of dates would miss some
    // of them. "d" belongs to the other calendar and has to survive.
    store->events = {StoredEvent("a", "c1", 2023), StoredEvent("b", "c1", 2024), StoredEvent("c", "c1", 2031),
                     StoredEvent("d", "c2", 2024)};
    auto calendar = Calendar();
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    EXPECT_EQ(calendar->GetNbOfEvents(), 3u);
    EXPECT_TRUE(calendar->DeleteAllEvents());
    EXPECT_EQ(calendar->GetNbOfEvents(), 0u);
    ASSERT_EQ(store->events.size(), 1u);
    EXPECT_EQ(store->events[0].uid, "d");
    // One removal for each of the three events, each covering all its occurrences. Deleting a
    // single event by number asks for ThisOccurrence instead.
    EXPECT_EQ(store->removalSpans, std::vector<CalendarStoreSpan>(3, CalendarStoreSpan::AllOccurrences));
}

TEST_F(StoreCalendarTest, AnEventNeverFlushedNeverReachesTheStore)
{
    auto calendar = Calendar();
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    CPCalendarEvent* added = nullptr;
    ASSERT_TRUE(calendar->AddEvent(&added));
    added->SetSummary(PStr("Brouillon"));
    // Deleting the object without a Flush drops the draft; the destructor must not save it.
    delete added;
    calendar->Close();
    EXPECT_TRUE(store->events.empty());
    EXPECT_EQ(store->eventSaves, 0);
    // Opening and closing together make one commit, even with no event to save.
    EXPECT_EQ(store->commits, 1);
}

TEST_F(StoreCalendarTest, ARefusedDeletionAnswersFalse)
{
    store->calendars = {{"c1", "Famille"}};
    store->events = {StoredEvent("a", "c1", 2024), StoredEvent("b", "c1", 2025), StoredEvent("c", "c1", 2026)};
    store->refusedRemovals = {"b"};
    auto calendar = Calendar();
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    // Number 2 is "b", the one the store refuses to remove.
    EXPECT_FALSE(calendar->DeleteEvent(2));
    EXPECT_EQ(store->removalSpans.back(), CalendarStoreSpan::ThisOccurrence);
    // Goes through the events in order: "a" is removed, "b" is refused and ends the run, so "c" is
    // not reached.
    EXPECT_FALSE(calendar->DeleteAllEvents());
    EXPECT_EQ(calendar->GetLastError(), "removal refused");
    // Removed before the refusal, and kept from it on.
    ASSERT_EQ(store->events.size(), 2u);
    EXPECT_EQ(store->events[0].uid, "b");
    // Numbers follow what is left: with "b" and "c" remaining, 2 is now "c". Once it is gone only
    // "b" is left, so the same number is refused.
    EXPECT_TRUE(calendar->DeleteEvent(2));
    EXPECT_FALSE(calendar->DeleteEvent(2));
}

TEST_F(StoreCalendarTest, ToDosAreTheCalendarsTasks)
{
    store->calendars = {{"c1", "Famille"}, {"c2", "Autre"}};
    store->tasks = {{"t1", "c2", "autre", std::nullopt, std::nullopt}};
    auto calendar = Calendar();
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    CPCalendarToDo* found = nullptr;
    // The task exists but belongs to c2, so a search through c1's calendar must not find it.
    EXPECT_FALSE(calendar->FindToDo(PStr("t1"), &found));

    CPCalendarToDo* added = nullptr;
    ASSERT_TRUE(calendar->AddToDo(&added));
    std::unique_ptr<CPCalendarToDo> todo(added);
    todo->SetDate(CPGetDate(1, 3, 2024));
    PStr id;
    // The identifier is there before the first Flush, and the to-do is found under it afterwards.
    todo->GetID(id);
    ASSERT_TRUE(todo->Flush());
    ASSERT_TRUE(calendar->FindToDo(id, &found));
    std::unique_ptr<CPCalendarToDo> again(found);
    EXPECT_EQ(again->GetDate(), CPGetDate(1, 3, 2024));
    // Texts the store does not hold leave the caller's text alone.
    PStr summary("kept");
    EXPECT_EQ(Bytes(again->GetSummary(summary)), "kept");
    EXPECT_TRUE(calendar->DeleteAllToDo());
    // The one left is t1 of the other calendar.
    EXPECT_EQ(store->tasks.size(), 1u);
}

TEST_F(StoreCalendarTest, TheFileStoreGivesBackWhatWasSaved)
{
    // Replaces the memory store, which is destroyed with the dropped result; from here on the
    // fixture's store pointer is dangling.
    InstallCalendarStore(std::make_unique<ICalendarFileStore>(root));
    {
        auto calendar = Calendar();
        ASSERT_TRUE(calendar->Open(nullptr, nullptr));
        // Comma, semicolon and backslash have a meaning of their own in iCalendar text and need
        // escaping, so they show whether writing and reading agree.
        AddEvent(*calendar, CPGetDate(5, 3, 2024), "Loyer", "Mars, \"avec\" ; et \\");
        // 200 characters are more than the 75 bytes iCalendar advises for a line, so the text has
        // to come back whole even if it was folded.
        AddEvent(*calendar, CPGetDate(1, 1, 2030), "Imp\x99t\r", std::string(200, 'x'));
        calendar->Close();
    }
    EXPECT_EQ(Names(root), std::vector<std::string>{"Famille.ics"});

    InstallCalendarStore(std::make_unique<ICalendarFileStore>(root));  // nothing kept in memory
    // The other case must still lead to Famille.ics. If it did not, an empty calendar would be
    // made and the count below would be 0.
    auto calendar = Calendar("FAMILLE");
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    ASSERT_EQ(calendar->GetNbOfEvents(), 2u);
    struct Expected {
        CPDate day;
        std::string summary, comment;
    };
    // The lone carriage return of the second summary comes back as a carriage return and line
    // feed; everything else returns unchanged.
    const std::vector<Expected> expected = {{CPGetDate(5, 3, 2024), "Loyer", "Mars, \"avec\" ; et \\"},
                                            {CPGetDate(1, 1, 2030), "Imp\x99t\r\n", std::string(200, 'x')}};
    for (unsigned long n = 1; n <= 2; ++n) {
        CPCalendarEvent* fetched = nullptr;
        ASSERT_TRUE(calendar->GetNthEvent(n, &fetched));
        std::unique_ptr<CPCalendarEvent> event(fetched);
        PStr summary, comment;
        EXPECT_EQ(event->GetBegin(), expected[n - 1].day);
        EXPECT_EQ(event->GetEnd(), expected[n - 1].day);
        EXPECT_EQ(Bytes(event->GetSummary(summary)), PStr(expected[n - 1].summary).Text());
        EXPECT_EQ(Bytes(event->GetComment(comment)), expected[n - 1].comment);
    }
    EXPECT_TRUE(calendar->DeleteAllEvents());
    calendar->Close();
    // The file itself stays, without any event in it.
    EXPECT_EQ(Read(root / "Famille.ics").find("VEVENT"), std::string::npos);
}

TEST_F(StoreCalendarTest, TheFileStoreReadsAndKeepsTheFileCalendarsFile)
{
    // Given no folder, the store must work in the one the file calendar writes to, as both are to
    // share Famille.ics.
    InstallCalendarStore(std::make_unique<ICalendarFileStore>());
    // A kind of entry these calendars have no object for. It has to pass through a rewrite byte
    // for byte.
    const std::string journal = Crlf({"BEGIN:VJOURNAL", "SUMMARY:note", "END:VJOURNAL"});
    {
        MacAppleiCalCalendar file(PStr("Famille"), PStr("X-ORVID"));
        ASSERT_TRUE(file.Open(nullptr, nullptr));
        AddEvent(file, CPGetDate(5, 3, 2024), "Loyer", "");
        file.Close();
        std::string content = Read(root / "Famille.ics");
        // Goes in just before the closing line, so that it lies inside the calendar.
        content.insert(content.find("END:VCALENDAR"), journal);
        Write(root / "Famille.ics", content);
    }
    auto calendar = Calendar();
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    // The journal entry does not count as an event.
    ASSERT_EQ(calendar->GetNbOfEvents(), 1u);
    CPCalendarEvent* fetched = nullptr;
    ASSERT_TRUE(calendar->GetNthEvent(1, &fetched));
    std::unique_ptr<CPCalendarEvent> event(fetched);
    // The file calendar writes whole-day events, unlike the store calendar, and reading must keep
    // that difference.
    EXPECT_TRUE(event->GetEntireDay());
    EXPECT_EQ(event->GetBegin(), CPGetDate(5, 3, 2024));
    PStr summary;
    EXPECT_EQ(Bytes(event->GetSummary(summary)), "Loyer");
    event->SetSummary(PStr("Loyer pay\x8E"));  // Mac Roman é
    ASSERT_TRUE(event->Flush());
    calendar->Close();
    const std::string content = Read(root / "Famille.ics");
    // The Mac Roman byte 8E set above is written as UTF-8, the encoding of this literal.
    EXPECT_NE(content.find("SUMMARY:Loyer payé\r\n"), std::string::npos);
    // The property the file calendar added is still there after the store's rewrite.
    EXPECT_NE(content.find("X-ORVID:"), std::string::npos);
    EXPECT_NE(content.find(journal), std::string::npos);
}

TEST_F(StoreCalendarTest, AFileStoreThatCannotWriteReportsAtClose)
{
    InstallCalendarStore(std::make_unique<ICalendarFileStore>(root));
    auto calendar = Calendar();
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    // Opening has already made the file, so this is the calendar without events.
    const std::string before = Read(root / "Famille.ics");
    // Flush succeeds here: with the file store, a failed write shows only at Close.
    AddEvent(*calendar, CPGetDate(5, 3, 2024), std::string(200, 's'), "");
    FileFaultsScope limit;
    // Leaves room for 20 bytes more than the present file, while the summary alone needs 200, so
    // the write runs out partway.
    limit.LimitSize(before.size() + 20);
    EXPECT_THROW(calendar->Close(), CPException);
    // The failed write must leave the earlier file whole, neither cut short nor half replaced.
    EXPECT_EQ(Read(root / "Famille.ics"), before);
}

}  // namespace
