/*
 * Checks the small records that hold totals by month: their sort order, constructors and
 * big-endian form, and the mapping from a module number to its flag. The sort functions take the
 * identifier first, then the year, then the month, while the constructors take month, year,
 * identifier, so the tests build keys through a helper that reorders them. The byte-level checks
 * rely on records without padding and on a little-endian machine.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/totals/ORVTotaux.h"
#include "app/totals/ORVTotauxRecords.h"
#include "framework/core/CPDataEncoding.h"
#include "tests/app/records/CompteRecordsTestSupport.h"

namespace {

// The fields are in sorting order, so the cases below read from the most significant part to the
// least.
struct MonthKey {
    short id;
    unsigned short year;
    unsigned short month;
};

CatTotalItem Item(MonthKey k)
{
    return CatTotalItem(k.month, k.year, k.id);
}

}  // namespace

TEST(TotauxRecords, MonthTotalsSortByIdentifierThenYearThenMonth)
{
    // Each pair in order: the first sorts strictly before the second.
    const struct {
        MonthKey before, after;
    } cases[] = {
        {{5, 2023, 12}, {5, 2024, 1}},    {{4, 2030, 1}, {5, 2023, 12}}, {{4, 2030, 1}, {5, 2024, 1}},
        {{-1, 2040, 12}, {0, 0, 0}},  // the default entry comes after negative identifiers
        {{0, 0, 0}, {0, 2024, 1}},    // and before every real month of identifier 0
        {{-300, 2024, 1}, {-2, 2024, 1}}, {{7, 2024, 2}, {7, 2024, 11}},
    };
    // Identifiers compare as signed numbers: read as unsigned, -1 would be 65535 and sort after 0.
    // The identifier outweighs the year, so 4 in 2030 comes before 5 in 2023.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before.id << "/" << c.before.year << "/" << c.before.month << " < "
                                        << c.after.id << "/" << c.after.year << "/" << c.after.month);
        EXPECT_LT(ORVTotaux::sCompareCategoriesTotalItem(Item(c.before), Item(c.after), 0, nullptr), 0);
        EXPECT_GT(ORVTotaux::sCompareCategoriesTotalItem(Item(c.after), Item(c.before), 0, nullptr), 0);
        // The search function reports equality, not order, so it must be false for neighbours that
        // differ only in the month.
        EXPECT_FALSE(ORVTotaux::sSearchCategoriesTotalItem(Item(c.before), Item(c.after), 0, nullptr));
    }
    EXPECT_EQ(ORVTotaux::sCompareCategoriesTotalItem(CatTotalItem(), CatTotalItem(0, 0, 0), 0, nullptr), 0);
    EXPECT_TRUE(ORVTotaux::sSearchTiersTotalItem(TiersTotalItem(3, 2024, 9), TiersTotalItem(3, 2024, 9), 0, nullptr));
    // With identifier and year equal, the result is the difference of the months, 2 - 5 = -3;
    // callers should rely on its sign and not expect -1 or 1.
    EXPECT_EQ(ORVTotaux::sComparePostesTotalItem(PosteTotalItem(1, 2024, 2), PosteTotalItem(1, 2024, 5), 0, nullptr),
              -3);
    EXPECT_LT(
        ORVTotaux::sCompareAffaireTotalItem(AffaireTotalItem(12, 2024, 1), AffaireTotalItem(1, 2024, 2), 0, nullptr),
        0);
}

TEST(TotauxRecords, ConstructorsKeepFieldOrderAndChangeKeysTheirOwn)
{
    const TiersTotalItem item(3, 2024, -7);
    // The unary plus makes a copy of the field. The test macros take references, which cannot bind
    // to a field of a packed record.
    EXPECT_EQ(+item.month, 3);
    EXPECT_EQ(+item.year, 2024);
    EXPECT_EQ(+item.tiers, -7);
    EXPECT_EQ(double(item.montant), 0.0);

    const BudgetItemChange budget(4, 2025, 12);
    EXPECT_EQ(+budget.poste, 12);  // identifier first, then month and year
    EXPECT_EQ(+budget.month, 4);
    EXPECT_EQ(+budget.year, 2025);
    const CatMonthItemChange change(4, 2025, 12);
    EXPECT_EQ(+change.month, 4);
    EXPECT_EQ(+change.id, 12);
}

TEST(TotauxRecords, BigEndianFormSwapsEveryFieldAndComesBack)
{
    // The identifier has two different bytes, so a missed swap would show, and both amounts are
    // exact in binary, which allows comparison without a tolerance.
    CatTotalItem item(11, 2023, 0x0102);
    item.montant.Add(kOpEngagee, -80.5, false);
    item.montant.Add(kOpPointee, 12.25, true);
    unsigned char before[sizeof item];
    std::memcpy(before, &item, sizeof item);

    CatTotalItem stored = item;
    stored.Encode(CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian16At(RawBytes(stored), 0), 11u);
    EXPECT_EQ(BigEndian16At(RawBytes(stored), 2), 2023u);
    EXPECT_EQ(BigEndian16At(RawBytes(stored), 4), 0x0102u);
    // The committed expense is the second double, the reconciled receipt the sixth.
    double committed = 0;
    // Three 2-byte fields take the first 6 bytes, then come three expense amounts and three
    // receipts. The second double is therefore at 6 + 8 and the sixth at 6 + 40.
    std::memcpy(&committed, RawBytes(stored) + 6 + 8, 8);
    EXPECT_EQ(EndianNum_Swap(committed), -80.5);
    double reconciled = 0;
    std::memcpy(&reconciled, RawBytes(stored) + 6 + 40, 8);
    EXPECT_EQ(EndianNum_Swap(reconciled), 12.25);

    stored.Decode(CPMacPowerPCEncoding());
    // Comparing the whole record also covers the amounts left at zero and shows that Decode
    // exactly undoes Encode.
    EXPECT_EQ(std::memcmp(&stored, before, sizeof item), 0);

    // The machine's own order changes nothing either way.
    AffaireTotalItem native(2, 2020, 3);
    native.montant.Add(kOpPrevue, 1.5, true);
    unsigned char nativeBefore[sizeof native];
    std::memcpy(nativeBefore, &native, sizeof native);
    native.Encode(CPWindowsEncoding());
    EXPECT_EQ(std::memcmp(&native, nativeBefore, sizeof native), 0);
    native.Decode(CPWindowsEncoding());
    EXPECT_EQ(std::memcmp(&native, nativeBefore, sizeof native), 0);
}

// The first three modules do not follow the order of the flags: 1 sets the third, 2 the first and
// 3 the second. From 4 to 9 number and position agree.
TEST(TotauxRecords, OneModuleNumberGivesOnlyItsFlag)
{
    auto flags = [](const ORVTotauxModules& m) {
        // This order defines the positions used in the table below, which count from 1.
        return std::vector<bool>{m.categories, m.filtres,  m.tresor, m.titres,   m.postes,
                                 m.tiers,      m.affaires, m.ventes, m.dashboard};
    };
    // Module number → position of its flag (0: none).
    const struct {
        TotauxModule module;
        int position;
    } cases[] = {{1, 3}, {2, 1}, {3, 2}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {0, 0}, {10, 0}, {-1, 0}};
    // Numbers outside 1 to 9 must leave all flags off, so an unknown module selects nothing.
    for (const auto& c : cases) {
        std::vector<bool> expected(9, false);
        if (c.position)
            expected[c.position - 1] = true;
        EXPECT_EQ(flags(ORVTotauxModulesOf(c.module)), expected) << "module " << c.module;
    }
    // Built without a number, the record has all nine flags set.
    EXPECT_EQ(flags(ORVTotauxModules()), std::vector<bool>(9, true));
}
