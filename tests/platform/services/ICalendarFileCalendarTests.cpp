/*
 * Writes small iCalendar files, opens them through MacAppleiCalCalendar, changes some items and
 * compares the bytes found after Close. An item takes part in that only if Flush was called on it,
 * and Close is what brings the changes to the file. Items handed out by the add, get and find
 * calls belong to the caller, so the tests hold them in unique_ptrs. Wherever possible the whole
 * text is compared, because everything the calendar did not change has to stay byte for byte.
 */
#include "platform/services/MacAppleiCalCalendar.h"

#include "framework/core/CPException.h"
#include "tests/platform/services/CalendarTestSupport.h"
#include "tests/system/FaultyFileAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The tests share one calendar name, which also gives the file its name, and one property,
// X-ORVID, in which items carry their ID.
class ICalendarFileCalendarTest : public CalendarFolderTest {
protected:
    // Gives a new calendar that is not open yet, so a test can write the file first.
    std::unique_ptr<MacAppleiCalCalendar> Calendar()
    {
        return std::make_unique<MacAppleiCalCalendar>(PStr("Famille"), PStr("X-ORVID"));
    }
    std::filesystem::path File() const { return root / "Famille.ics"; }

    // The ID also serves as summary and UID, so a mix-up between two events shows in any of these
    // fields.
    static std::string Event(const std::string& id)
    {
        return Crlf({"BEGIN:VEVENT", "DTSTART;VALUE=DATE:20240305", "SUMMARY:" + id, "UID:" + id, "X-ORVID:" + id,
                     "END:VEVENT"});
    }
    // Has neither UID nor date, so X-ORVID is the property that identifies it.
    static std::string ToDo(const std::string& id)
    {
        return Crlf({"BEGIN:VTODO", "SUMMARY:" + id, "X-ORVID:" + id, "END:VTODO"});
    }
    // Names another producer, so a header rewritten by the calendar would be noticed in the
    // comparisons.
    static std::string Header() { return Crlf({"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Other//EN"}); }
    static std::string Closing() { return Crlf({"END:VCALENDAR"}); }

    static std::string IdOf(CPCalendarItem& item)
    {
        PStr id;
        item.GetID(id);
        return id.Text();
    }
};

TEST_F(ICalendarFileCalendarTest, ANewCalendarIsWrittenWithItsHeaderAndFlushedEvents)
{
    auto calendar = Calendar();
    // There is no file yet, and Open succeeds all the same with an empty calendar.
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    EXPECT_EQ(calendar->GetNbOfEvents(), 0u);
    CPCalendarEvent* added = nullptr;
    ASSERT_TRUE(calendar->AddEvent(&added));
    std::unique_ptr<CPCalendarEvent> event(added);
    event->SetDate(CPGetDate(5, 3, 2024));
    event->SetSummary(PStr("Loyer"));
    event->SetComment(PStr("Mars, 2e"));
    ASSERT_TRUE(event->Flush());
    const std::string id = IdOf(*event);
    // The ID starts with the low 28 bits of the date and then the tick count, both held still by
    // the fixture. The last part is not fixed, so it is taken from the ID itself and only the
    // first two are really checked.
    EXPECT_EQ(id, std::to_string(CPGetDate() & 0x0FFFFFFF) + "-1234-" + id.substr(id.rfind('-') + 1));
    calendar->Close();

    // The whole file is compared, so the order of the properties counts too. DTEND is the day
    // after DTSTART because the end of an all-day event is exclusive, and the comma in the comment
    // is escaped with a backslash.
    EXPECT_EQ(Read(File()), Crlf({"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:Orvalis", "X-WR-CALNAME:Famille",
                                  "X-WR-TIMEZONE;VALUE=TEXT:Europe/Paris", "CALSCALE:GREGORIAN", "BEGIN:VEVENT",
                                  "DTSTART;VALUE=DATE:20240305", "DTEND;VALUE=DATE:20240306", "SUMMARY:Loyer",
                                  "UID:" + id, "SEQUENCE:1", "DTSTAMP:20240301T100000Z", "X-ORVID:" + id,
                                  "DESCRIPTION:Mars\\, 2e", "END:VEVENT", "END:VCALENDAR"}));
    EXPECT_EQ(Names(root), std::vector<std::string>{"Famille.ics"});
}

TEST_F(ICalendarFileCalendarTest, ANewToDoCarriesALocalStartAndAUtcStamp)
{
    auto calendar = Calendar();
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    CPCalendarToDo* added = nullptr;
    ASSERT_TRUE(calendar->AddToDo(&added));
    std::unique_ptr<CPCalendarToDo> todo(added);
    todo->SetSummary(PStr("Soldes"));
    todo->Flush();
    calendar->Close();
    // The item is still readable after Close, as it belongs to the test and not to the calendar.
    const std::string id = IdOf(*todo);
    // The clock stands at 10:00 UTC, which is 11:00 in Paris on 1 March, before summer time. The
    // start is written as local time with its zone, the stamp as UTC with a Z.
    EXPECT_NE(Read(File()).find(
                  Crlf({"BEGIN:VTODO", "DTSTART;TZID=Europe/Paris:20240301T110000", "SUMMARY:Soldes", "UID:" + id,
                        "SEQUENCE:1", "DTSTAMP:20240301T100000Z", "DESCRIPTION:", "X-ORVID:" + id, "END:VTODO"})),
              std::string::npos);
}

TEST_F(ICalendarFileCalendarTest, OpenAndCloseWithoutChangeLeaveTheFileAsItWas)
{
    // LF line ends, lower-case names, text after the calendar.
    const std::string content = "begin:vcalendar\nbegin:vevent\nuid:1\nend:vevent\nend:vcalendar\nnotes\n";
    Write(File(), content);
    auto calendar = Calendar();
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    EXPECT_EQ(calendar->GetNbOfEvents(), 1u);
    // The working copy is there as soon as the calendar is open, even if nothing is changed, and
    // the list of names below shows that Close removes it.
    EXPECT_TRUE(std::filesystem::exists(calendar->GetWorkingCopy()));
    calendar->Close();
    // A close without changes must not tidy the file: rewriting it would turn LF into CR LF, alter
    // the case of names or drop the text after the end.
    EXPECT_EQ(Read(File()), content);
    EXPECT_EQ(Names(root), std::vector<std::string>{"Famille.ics"});
}

TEST_F(ICalendarFileCalendarTest, ASecondCalendarOpenedInsideTheFirstEndsTheReadingAndIsKeptAsItStands)
{
    // The second calendar has an event and a to-do of its own. Neither may be counted, and none of
    // this text may be lost, including the two closings.
    const std::string rest = Crlf({"BEGIN:VCALENDAR"}) + Event("b") + ToDo("t") + Closing() + Closing();
    const struct {
        const char* name;
        std::string before;  // the items read before the second calendar opens
        // The events expected are those completed before the second calendar begins, so one that
        // is still open at that point counts as 0.
        unsigned long events;
    } cases[] = {
        {"after an event", Header() + Event("a"), 1},
        {"inside an open event", Header() + Crlf({"BEGIN:VEVENT", "UID:open"}), 0},
        {"before any item", Header(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string content = c.before + rest;
        Write(File(), content);
        auto calendar = Calendar();
        ASSERT_TRUE(calendar->Open(nullptr, nullptr));
        EXPECT_EQ(calendar->GetNbOfEvents(), c.events);
        EXPECT_EQ(calendar->GetNbOfToDo(), 0u);
        calendar->Close();
        EXPECT_EQ(Read(File()), content);

        // A new event goes before the kept bytes, which stay whole.
        ASSERT_TRUE(calendar->Open(nullptr, nullptr));
        CPCalendarEvent* added = nullptr;
        ASSERT_TRUE(calendar->AddEvent(&added));
        std::unique_ptr<CPCalendarEvent> event(added);
        event->SetSummary(PStr("Loyer"));
        ASSERT_TRUE(event->Flush());
        calendar->Close();
        const std::string written = Read(File());
        // Checked first because the sizes are unsigned: if the file had shrunk, the subtraction
        // below could wrap around and give a position far past the end.
        ASSERT_GE(written.size(), content.size());
        // The old text must be split exactly where the second calendar begins: what stood before
        // comes first, the remainder comes last, and the new event lies between them.
        EXPECT_EQ(written.substr(0, c.before.size()), c.before);
        EXPECT_EQ(written.substr(written.size() - rest.size()), rest);
        EXPECT_NE(written.find("SUMMARY:Loyer\r\n"), std::string::npos);
        EXPECT_EQ(Names(root), std::vector<std::string>{"Famille.ics"});
    }
}

TEST_F(ICalendarFileCalendarTest, AnEventNeverFlushedIsNotWritten)
{
    const std::string content = Header() + Event("a") + Closing();
    Write(File(), content);
    auto calendar = Calendar();
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    CPCalendarEvent* added = nullptr;
    ASSERT_TRUE(calendar->AddEvent(&added));
    // The event is dropped without a Flush. AddEvent alone must leave no trace in the file, not
    // even an empty event.
    delete added;
    calendar->Close();
    EXPECT_EQ(Read(File()), content);
}

TEST_F(ICalendarFileCalendarTest, DeletingAnEventKeepsEverythingAroundItInPlace)
{
    // Holds what the calendar does not treat as an event or a to-do: a blank line, a time zone, a
    // journal entry and a line that is no property. All of it must survive the deletion beside it.
    const std::string between = "\r\n" + Crlf({"BEGIN:VTIMEZONE", "TZID:Europe/Paris", "END:VTIMEZONE",
                                               "BEGIN:VJOURNAL", "SUMMARY:note", "END:VJOURNAL", "not a content line"});
    Write(File(), Header() + Event("a") + between + Event("b") + ToDo("t") + Closing());
    auto calendar = Calendar();
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    ASSERT_EQ(calendar->GetNbOfEvents(), 2u);  // the blank line ends no reading
    ASSERT_EQ(calendar->GetNbOfToDo(), 1u);
    // Places count from 1 and close up at once: with the first of two events gone, the other is
    // number 1 and there is no number 2.
    ASSERT_TRUE(calendar->DeleteEvent(1));
    EXPECT_FALSE(calendar->DeleteEvent(2));
    calendar->Close();
    EXPECT_EQ(Read(File()), Header() + between + Event("b") + ToDo("t") + Closing());

    // The last event goes the same way; the to-do and what stood before stay.
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    // The file was written and read again in between, so this deletion works on places found anew
    // and not on those of the first opening.
    ASSERT_TRUE(calendar->DeleteAllEvents());
    calendar->Close();
    EXPECT_EQ(Read(File()), Header() + between + ToDo("t") + Closing());
}

TEST_F(ICalendarFileCalendarTest, FindToDoFindsTheThirdOfFiveAndDeletesNoStoredToDo)
{
    // An event stands between the second and third to-do, so the search must count to-dos apart
    // from events.
    Write(File(), Header() + ToDo("1") + ToDo("2") + Event("e") + ToDo("3") + ToDo("4") + ToDo("5") + Closing());
    auto calendar = Calendar();
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    CPCalendarToDo* found = nullptr;
    ASSERT_TRUE(calendar->FindToDo(PStr("3"), &found));
    std::unique_ptr<CPCalendarToDo> todo(found);
    PStr summary;
    EXPECT_EQ(Bytes(todo->GetSummary(summary)), "3");
    // Finding an item only reads it; all five to-dos are still counted.
    EXPECT_EQ(calendar->GetNbOfToDo(), 5u);
    EXPECT_FALSE(calendar->FindToDo(PStr("6"), &found));
}

TEST_F(ICalendarFileCalendarTest, PropertiesMatchWholeNamesWithCaseIgnored)
{
    Write(File(), Header() +
                      Crlf({"BEGIN:VEVENT", "dtstart;value=date:20240101", "SUMMARY;LANGUAGE=fr:Loyer", "END:VEVENT"}) +
                      Closing());
    auto calendar = Calendar();
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    CPCalendarEvent* fetched = nullptr;
    ASSERT_TRUE(calendar->GetNthEvent(1, &fetched));
    std::unique_ptr<CPCalendarEvent> event(fetched);
    PStr summary("unchanged");
    // The name looked for is SUMMARY on its own, and the file's line has a LANGUAGE parameter, so
    // it does not match. The text given in advance is replaced by an empty one instead of being
    // left.
    EXPECT_EQ(Bytes(event->GetSummary(summary)), "");
    event->SetBegin(CPGetDate(2, 1, 2024));
    event->SetSummary(PStr("Rent"));
    event->Flush();
    calendar->Close();
    // The date matched despite its lower-case letters, so its line is replaced in place. The
    // summary did not match, so the French line stays and a new one is added before the end of the
    // event.
    EXPECT_EQ(Read(File()), Header() +
                                Crlf({"BEGIN:VEVENT", "DTSTART;VALUE=DATE:20240102", "SUMMARY;LANGUAGE=fr:Loyer",
                                      "SUMMARY:Rent", "END:VEVENT"}) +
                                Closing());
}

TEST_F(ICalendarFileCalendarTest, ItemsAreFoundByPlaceAfterAnyDeletions)
{
    // Events and to-dos mixed; random deletions checked against a plain list.
    std::string content = Header();
    std::vector<std::string> events, todos;
    // The fixed seed gives the same mix and the same deletions on each run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 120; ++i) {
        const std::string id = std::to_string(i);
        if (random() % 3 == 0) {
            content += ToDo(id);
            todos.push_back(id);
        } else {
            content += Event(id);
            events.push_back(id);
        }
    }
    Write(File(), content + Closing());
    auto calendar = Calendar();
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    while (!events.empty()) {
        // The calendar counts from 1 and the vector from 0, hence the + 1 here and the n - 1 in
        // the erase below.
        const unsigned long n = random() % events.size() + 1;
        ASSERT_TRUE(calendar->DeleteEvent(n));
        events.erase(events.begin() + long(n - 1));
        ASSERT_EQ(calendar->GetNbOfEvents(), events.size());
        CPCalendarEvent* event = nullptr;
        if (events.empty()) {
            // Once the last event is deleted, even number 1 must be refused. The loop stops here
            // because the places tested below need at least one event.
            EXPECT_FALSE(calendar->GetNthEvent(1, &event));
            break;
        }
        // Tests the first, middle and last places, where a wrong shift would show: with 5 events
        // left these are 1, 3 and 5. With a single event all three are 1.
        for (unsigned long k : {1ul, (events.size() + 1) / 2, static_cast<unsigned long>(events.size())}) {
            ASSERT_TRUE(calendar->GetNthEvent(k, &event));
            std::unique_ptr<CPCalendarEvent> owned(event);
            EXPECT_EQ(IdOf(*owned), events[k - 1]);
        }
    }
    // All the events between the to-dos are gone by now, yet the count of to-dos and the last
    // one's place must be unaffected.
    ASSERT_EQ(calendar->GetNbOfToDo(), todos.size());
    CPCalendarToDo* last = nullptr;
    ASSERT_TRUE(calendar->GetNthToDo(todos.size(), &last));
    std::unique_ptr<CPCalendarToDo> owned(last);
    EXPECT_EQ(IdOf(*owned), todos.back());
}

TEST_F(ICalendarFileCalendarTest, AConfiguredFolderThatIsMissingRefusesToOpen)
{
    // Replaces the folder set by SetUp with one that does not exist. Open must fail and not create
    // it, as the last check shows.
    SetFolder(root / "missing");
    auto calendar = Calendar();
    EXPECT_FALSE(calendar->Open(nullptr, nullptr));
    EXPECT_FALSE(std::filesystem::exists(root / "missing"));
}

TEST_F(ICalendarFileCalendarTest, AFailedWriteLeavesTheCalendarAndReports)
{
    const std::string content = Header() + Event("a") + Closing();
    Write(File(), content);
    auto calendar = Calendar();
    ASSERT_TRUE(calendar->Open(nullptr, nullptr));
    CPCalendarEvent* added = nullptr;
    ASSERT_TRUE(calendar->AddEvent(&added));
    std::unique_ptr<CPCalendarEvent> event(added);
    // The long summary makes the new event far larger than the ten spare bytes allowed below, so
    // writing the changed calendar is sure to exceed the limit.
    event->SetSummary(PStr(std::string(200, 'x')));
    event->Flush();
    {
        // The limit applies inside this block only, so the checks after it and the clean-up of the
        // folder work with normal file access.
        FileFaultsScope limit;
        limit.LimitSize(content.size() + 10);
        EXPECT_THROW(calendar->Close(), CPException);
    }
    // The old calendar must be whole and not cut short at the limit. The working copy also stays
    // after the failed close, unlike after a successful one.
    EXPECT_EQ(Read(File()), content);
    EXPECT_TRUE(std::filesystem::exists(calendar->GetWorkingCopy()));
}

}  // namespace
