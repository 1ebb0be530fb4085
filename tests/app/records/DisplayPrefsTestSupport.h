#pragma once
// What the preference record tests share: a fixed calendar (15 June 2024 in
// Paris) and the application's string lists, with the colour names of list
// 377 added when the application's table does not hold them yet.

#include "app/records/ORVCompteViewPrefs.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPStringTables.h"
#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// The colour names, Mac Roman.
inline constexpr std::string_view kColorNames377[] = {
    "Uni",
    "D\x8Epense",
    "Recette",
    "Pr\x8Evu",
    "Engag\x8E",
    "Point\x8E",
    "Budg\x8Et\x8E",
    "R\x8E"
    "alis\x8E",
    "P\x8Eriode N",
    "P\x8Eriode N-1",
    "P\x8Eriode N-2",
    "Couleur ^1",
};

// The application's lists with `extra` in its place (replacing a list of
// the same id).
class StringTableWith {
public:
    explicit StringTableWith(CPStringList extra)
    {
        const CPStringTable& app = ORVApplicationStringTable();
        for (std::size_t i = 0; i < app.count; ++i) {
            if (app.lists[i].id != extra.id)
                mLists.push_back(app.lists[i]);
        }
        mLists.insert(std::upper_bound(mLists.begin(), mLists.end(), extra,
                                       [](const CPStringList& a, const CPStringList& b) { return a.id < b.id; }),
                      extra);
        mTable = {mLists.data(), mLists.size()};
    }
    const CPStringTable& Table() const { return mTable; }

private:
    std::vector<CPStringList> mLists;
    CPStringTable mTable{};
};

class PrefsRecordsFixture : public CalendarFixture {
protected:
    void SetUp() override
    {
        CalendarFixture::SetUp();
        SetToday(15, 6, 2024);
        Install(mStrings);
    }
    void TearDown() override
    {
        ORVInstallApplicationStringTable();
        CalendarFixture::TearDown();
    }
    static void Install(const StringTableWith& strings) { CPSetApplicationStringTable(&strings.Table()); }

private:
    // List 377 from the application's table when it has it.
    static CPStringList colorNames()
    {
        if (const CPStringList* list = CPFindStringList(ORVApplicationStringTable(), 377))
            return *list;
        return {377, kColorNames377, static_cast<int>(std::size(kColorNames377))};
    }
    StringTableWith mStrings{colorNames()};
};

// The resource name of a table entry, as UTF-8.
inline std::string EntryName(const ORVPrefsEntry& entry)
{
    unsigned char name[256];
    return CPPStringToUtf8(entry.GetName(name));
}

struct PrefsTableCase {
    CPResID id;
    const char* name;  // UTF-8
    std::uint32_t size;
    const ORVPrefsRecordType* record;
};

// The table holds exactly these entries, in this order.
inline void ExpectPrefsTable(ORVPrefsTable table, const std::vector<PrefsTableCase>& expected)
{
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(table[i].id, expected[i].id);
        EXPECT_EQ(EntryName(table[i]), expected[i].name);
        EXPECT_EQ(table[i].size, expected[i].size);
        EXPECT_EQ(table[i].record, expected[i].record);
        if (table[i].record != nullptr) {
            EXPECT_EQ(table[i].record->size, expected[i].size);
        }
        EXPECT_EQ(ORVFindPrefsEntry(table, expected[i].id), &table[i]);
    }
}
