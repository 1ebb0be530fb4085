/*
 * Checks the sorted container behind the category totals, which holds one entry per identifier,
 * year and month. Entries are made or found through FindOrInsert, read through Find, From and
 * ForEach, and written and read as a counted array of fixed-size records. Sample builds a shared
 * set of seven keys in mixed order, and Keys turns a container into a plain list to compare. A
 * read that fails must leave the container as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "app/totals/ORVGroupedArray.h"
#include "app/totals/ORVTotaux.h"
#include "app/totals/ORVTotauxRecords.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/records/CompteRecordsTestSupport.h"

namespace {

using Key = std::tuple<short, unsigned short, unsigned short>;  // identifier, year, month

// Takes the identifier first, whereas the record's constructor takes the month first. The sign of
// the amount picks the side: zero and above go to receipts, the rest to expenses.
CatTotalItem Entry(short id, unsigned short year, unsigned short month, double amount)
{
    CatTotalItem item(month, year, id);
    item.montant.Add(kOpEngagee, amount, amount >= 0);
    return item;
}

std::vector<Key> Keys(const CategoriesTotaux& totals)
{
    std::vector<Key> keys;
    totals.ForEach([&](const CatTotalItem& item) { keys.emplace_back(item.categorie, item.year, item.month); });
    return keys;
}

// Keys in an order that mixes groups and goes back in time, as a walk over
// an account does when an old operation comes late.
CategoriesTotaux Sample()
{
    CategoriesTotaux totals;
    for (Key k : {Key{5, 2024, 1}, Key{4, 2030, 1}, Key{5, 2023, 12}, Key{-2, 2024, 6}, Key{5, 2024, 3},
                  Key{0, 2024, 2}, Key{5, 2024, 2}}) {
        bool inserted = false;
        CatTotalItem& entry =
            totals.FindOrInsert(CatTotalItem(std::get<2>(k), std::get<1>(k), std::get<0>(k)), &inserted);
        EXPECT_TRUE(inserted);
        // The amount is derived from the key, so a wrong entry shows in its value: identifier 5 in
        // January gives 51, and -2 in June gives -14. All of them go to the receipt side, even the
        // negative one.
        entry.montant.Add(kOpEngagee, std::get<0>(k) * 10.0 + std::get<2>(k), true);
    }
    return totals;
}

}  // namespace

TEST(GroupedArray, KeepsOneEntryPerKeyInKeyOrderWhateverTheInsertionOrder)
{
    CategoriesTotaux totals = Sample();
    // The identifier weighs more than the date: 4 in 2030 comes before 5 in 2023.
    const std::vector<Key> expected{{-2, 2024, 6}, {0, 2024, 2}, {4, 2030, 1}, {5, 2023, 12},
                                    {5, 2024, 1},  {5, 2024, 2}, {5, 2024, 3}};
    EXPECT_EQ(Keys(totals), expected);
    EXPECT_EQ(totals.GetNumItems(), 7u);

    // Starts as true so that the test fails if FindOrInsert leaves the flag untouched for a key it
    // already has.
    bool inserted = true;
    CatTotalItem& again = totals.FindOrInsert(CatTotalItem(1, 2024, 5), &inserted);
    EXPECT_FALSE(inserted);
    // The unary plus hands EXPECT_EQ a plain value, so no reference is bound to a field inside the
    // record.
    EXPECT_EQ(+again.montant.recette.engage, 51.0);
    EXPECT_EQ(totals.GetNumItems(), 7u);

    ASSERT_NE(totals.Find(CatTotalItem(12, 2023, 5)), nullptr);
    EXPECT_EQ(totals.Find(CatTotalItem(12, 2024, 5)), nullptr);
    EXPECT_EQ(totals.Find(CatTotalItem(1, 2024, 6)), nullptr);

    // The walk from a month that has no entry starts at the next one of the
    // same identifier and stops at the identifier's last.
    const auto from = totals.From(CatTotalItem(11, 2023, 5));
    // December 2023, then January to March 2024.
    ASSERT_EQ(from.size(), 4u);
    EXPECT_EQ(+from[0].year, 2023);
    EXPECT_EQ(+from[0].month, 12);
    EXPECT_EQ(totals.From(CatTotalItem(2, 2024, 5)).size(), 2u);
    // Identifier 4 has nothing after January 2030. The walk must end there and not run on into the
    // entries of identifier 5.
    EXPECT_TRUE(totals.From(CatTotalItem(4, 2024, 5)).empty());
    EXPECT_TRUE(totals.From(CatTotalItem(1, 2024, 9)).empty());

    EXPECT_EQ(totals.RemoveIf([](const CatTotalItem& item) { return item.categorie == 5 && item.year == 2024; }), 3u);
    EXPECT_EQ(Keys(totals), (std::vector<Key>{{-2, 2024, 6}, {0, 2024, 2}, {4, 2030, 1}, {5, 2023, 12}}));
    EXPECT_EQ(totals.GetNumItems(), 4u);
}

TEST(GroupedArray, StreamFormIsTheEncodableArrayOfTheEntriesInKeyOrder)
{
    CategoriesTotaux totals = Sample();
    CPHandleStream stream(true, true);
    totals.PutTo(stream, CPMacPowerPCEncoding());
    // Two four-byte numbers, the count and the record size, come before seven records of 54 bytes.
    ASSERT_EQ(stream.GetLength(), 8u + 7 * 54);

    std::vector<unsigned char> bytes(stream.GetLength());
    stream.SetMarker(0, kCPFromStart);
    stream.ReadData(bytes.data(), unsigned(bytes.size()));
    EXPECT_EQ(BigEndian32At(bytes.data(), 0), 7u);
    EXPECT_EQ(BigEndian32At(bytes.data(), 4), 54u);
    // The first record is (-2, 2024, 6), big-endian: month, year, identifier.
    EXPECT_EQ(BigEndian16At(bytes.data(), 8), 6u);
    EXPECT_EQ(BigEndian16At(bytes.data(), 10), 2024u);
    // -2 as a 16-bit two's complement number.
    EXPECT_EQ(BigEndian16At(bytes.data(), 12), 0xFFFEu);
    EXPECT_EQ(BigEndian16At(bytes.data(), 8 + 54 + 4), 0u);  // then identifier 0

    CategoriesTotaux read;
    stream.SetMarker(0, kCPFromStart);
    read.GetFrom(stream, CPMacPowerPCEncoding());
    EXPECT_EQ(Keys(read), Keys(totals));
    EXPECT_EQ(+read.Find(CatTotalItem(6, 2024, -2))->montant.recette.engage, -14.0);
    EXPECT_EQ(+read.Find(CatTotalItem(6, 2024, -2))->montant.depense.engage, 0.0);
    // Still sorted by group: a later insertion lands in place.
    read.FindOrInsert(CatTotalItem(11, 2023, 5));
    // November 2023 takes index 3, after the identifiers -2, 0 and 4 and just before December 2023
    // of the same identifier.
    EXPECT_EQ(std::get<2>(Keys(read)[3]), 11);
}

TEST(GroupedArray, RefusesStoredEntriesOutOfOrderOrTwiceAndKeepsItsOwn)
{
    // Writes the count, the record size and the raw records by hand, since a container could not
    // hold entries out of order or twice. The marker goes back to the start so that GetFrom reads
    // from the header.
    const auto stored = [](std::vector<CatTotalItem> items) {
        auto* stream = new CPHandleStream(true, true);
        stream->WriteLong(unsigned(items.size()));
        stream->WriteLong(unsigned(sizeof(CatTotalItem)));
        for (const CatTotalItem& item : items)
            stream->WriteData(&item, sizeof item);
        stream->SetMarker(0, kCPFromStart);
        return std::unique_ptr<CPHandleStream>(stream);
    };
    // In turn: months going backwards within an identifier, the same key twice, and identifiers
    // going backwards.
    for (const auto& items : {std::vector<CatTotalItem>{Entry(5, 2024, 2, 1), Entry(5, 2024, 1, 1)},
                              std::vector<CatTotalItem>{Entry(5, 2024, 2, 1), Entry(5, 2024, 2, 3)},
                              std::vector<CatTotalItem>{Entry(6, 2020, 1, 1), Entry(5, 2024, 2, 3)}}) {
        CategoriesTotaux totals = Sample();
        auto stream = stored(items);
        try {
            totals.GetFrom(*stream, CPWindowsEncoding());
            ADD_FAILURE() << "accepted";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetError(), kORVDamagedTotals);
            EXPECT_GT(e.GetErrorStr()[0], 0);
        }
        EXPECT_EQ(totals.GetNumItems(), 7u);
    }

    // A stream that ends inside the records is refused the same way.
    auto truncated = stored({Entry(1, 2024, 1, 1)});
    // Keeps the 8-byte header and 20 bytes of the only record, so the count promises more than the
    // stream holds.
    truncated->SetLength(8 + 20);
    CategoriesTotaux totals = Sample();
    EXPECT_THROW(totals.GetFrom(*truncated, CPWindowsEncoding()), CPException);
    EXPECT_EQ(totals.GetNumItems(), 7u);
}

// A walk in date order whose budget months run a month either side of the
// dates: each key is found again (the last, the one before it, an older
// one) or made at its place (a month skipped comes after the next), and
// every amount lands on its own key.
TEST(GroupedArray, FindsEachKeyAgainWhereverTheWalkComesBack)
{
    CategoriesTotaux totals;
    std::map<Key, double> expected;
    const unsigned short months[] = {1, 1, 2, 1, 2, 3, 2, 3, 1, 4, 3, 4, 12, 4, 5, 4, 5, 6, 5, 6, 6, 2, 7, 9, 8, 9, 8};
    // The second identifier is lower than the first, so its whole group has to be placed in front
    // of the existing one.
    for (const short id : {short(3), short(-1)}) {
        int step = 0;
        for (const unsigned short month : months) {
            const unsigned short year = month == 12 ? 2023 : 2024;
            const Key key{id, year, month};
            bool inserted = false;
            CatTotalItem& entry = totals.FindOrInsert(CatTotalItem(month, year, id), &inserted);
            // Compared before `expected[key]` is touched below, because that access would create
            // the key and make every insertion look like a repeat.
            EXPECT_EQ(inserted, expected.count(key) == 0) << id << " " << year << "/" << month;
            // These three stop the test before the amount is added to an entry with another key.
            ASSERT_EQ(+entry.categorie, id);
            ASSERT_EQ(+entry.year, year);
            ASSERT_EQ(+entry.month, month);
            // Each step adds a different amount, so a misplaced one changes two sums. August, for
            // instance, is reached at steps 25 and 27 and must end at 52.
            const double amount = ++step;
            entry.montant.Add(kOpEngagee, amount, true);
            expected[key] += amount;
        }
    }
    std::vector<Key> keys;
    for (const auto& [key, amount] : expected) {
        keys.push_back(key);
        const CatTotalItem* entry = totals.Find(CatTotalItem(std::get<2>(key), std::get<1>(key), std::get<0>(key)));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(+entry->montant.recette.engage, amount);
    }
    // The tuples compare by identifier, year and month, so the map's order is the one the
    // container must keep.
    EXPECT_EQ(Keys(totals), keys);
    EXPECT_EQ(totals.GetNumItems(), keys.size());
}
