// A CSV1 reader gives a date text it read before the date it gave then,
// never a refusal kept, and reads again after the calendar's settings
// change.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/banks/ORVBankFields.h"
#include "app/banks/ORVCSV1Stream.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "system/Calendar.h"

namespace {

const char kHeader[] =
    "Account name:,Compte,12-34-56\r\nAccount balance:,1500.25\r\nAvailable balance:,1500.25\r\n"
    "Date,Transactions,Debits,Credits,Balance\r\n\r\n";

// The dates of the entries, read one after the other by one reader, each
// from its line's start; between two of them, `between` runs; a refused
// entry gives -1.
std::vector<long long> Dates(const std::vector<std::string>& dates, const std::function<void(std::size_t)>& between)
{
    std::string text = kHeader;
    std::vector<unsigned int> starts;
    for (const std::string& date : dates) {
        starts.push_back(static_cast<unsigned int>(text.size()));
        text += date + ",Livres,,1.00,2.00\r\n";
    }
    CPPtrStream stream(text.data(), static_cast<unsigned int>(text.size()));
    CPCSVStream view(&stream, ',', false);
    ORVCSV1Stream reader(&view);
    CSV1Header header;
    EXPECT_TRUE(reader.GetHeader(&header));
    std::vector<long long> read;
    CSV1Ecriture entry;
    for (std::size_t n = 0; n < dates.size(); ++n) {
        between(n);
        view.SetMarker(static_cast<int>(starts[n]), kCPFromStart);
        try {
            EXPECT_TRUE(reader.GetEcriture(header, &entry)) << dates[n];
            read.push_back(entry.date);
        } catch (const CPException&) {
            read.push_back(-1);
        }
    }
    return read;
}

TEST(CSV1DatesTest, ADateTextReadAgainGivesItsDateAndARefusalIsRefusedAgain)
{
    // More texts than the reader keeps, twice over, so that texts meet at
    // the same place; a month that is none and a day the month lacks, each
    // twice.
    static const char* const months[] = {"Jan", "feb", "MAR", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::vector<std::string> dates;
    std::vector<long long> expected;
    for (int round = 0; round < 2; ++round)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= 28; ++day) {
                dates.push_back(std::to_string(day) + " " + months[month - 1] + " 2021");
                expected.push_back(ORVBankDayDate(day, month, 2021));
            }
    for (const char* refused : {"3 Foo 2021", "3 Foo 2021", "31 Feb 2021", "31 Feb 2021"}) {
        dates.push_back(refused);
        expected.push_back(-1);
    }
    EXPECT_EQ(Dates(dates, [](std::size_t) {}), expected);
}

TEST(CSV1DatesTest, ADateTextIsReadAgainOnceTheTimeZoneChanged)
{
    SetTimeZoneForTesting("Europe/Paris");
    const long long paris = ORVBankDayDate(3, 2, 2021);
    SetTimeZoneForTesting("America/New_York");
    const long long newYork = ORVBankDayDate(3, 2, 2021);
    ASSERT_NE(paris, newYork);
    SetTimeZoneForTesting("Europe/Paris");
    const std::vector<long long> read = Dates({"3 Feb 2021", "3 Feb 2021"}, [](std::size_t n) {
        if (n == 1)
            SetTimeZoneForTesting("America/New_York");
    });
    SetTimeZoneForTesting("");
    EXPECT_EQ(read, (std::vector<long long>{paris, newYork}));
}

}  // namespace
