/*
 * Checks what new budget records start with, then encodes each kind for a big-endian Mac and reads
 * the numbers back at their offsets, using values whose bytes differ so that a missing swap shows.
 */
#include "app/records/ORVBudget.h"
#include "tests/app/records/CompteRecordsTestSupport.h"

#include <gtest/gtest.h>

TEST(Budget, MonthRecordsStartFromTheirMonthAndYear)
{
    const BudgetItem item(3, 2024);
    EXPECT_EQ(+item.month, 3);
    EXPECT_EQ(+item.year, 2024);
    EXPECT_EQ(+item.montant, 0.0);

    const PosteExtraItem extra(12, 2023);
    EXPECT_EQ(+extra.month, 12);
    EXPECT_EQ(+extra.year, 2023);
    EXPECT_EQ(+extra.note, 0);
    // Byte 0 of a Pascal string is its length, so this means an empty formula.
    EXPECT_EQ(extra.formula[0], 0);
}

TEST(Budget, RecordsSwapEveryNumberAndConvertTheFormula)
{
    Poste poste;
    poste.colorID = 0x0102;
    poste.reserved5 = 0x03040506;
    ExpectRoundTrips(poste);
    const Poste storedPoste = Encoded(poste, CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian16At(RawBytes(storedPoste), 0), 0x0102u);
    EXPECT_EQ(BigEndian32At(RawBytes(storedPoste), 18), 0x03040506u);

    BudgetItem item(11, 2022);
    item.montant = -1250.75;
    ExpectRoundTrips(item);
    const BudgetItem storedItem = Encoded(item, CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian16At(RawBytes(storedItem), 0), 11u);
    EXPECT_EQ(BigEndian16At(RawBytes(storedItem), 2), 2022u);
    EXPECT_EQ(EndianNum_Swap(storedItem.montant), -1250.75);

    PosteExtra extra;
    extra.reserved1 = 0x0A0B0C0D;
    ExpectRoundTrips(extra);
    EXPECT_EQ(BigEndian32At(RawBytes(Encoded(extra, CPMacPowerPCEncoding())), 0), 0x0A0B0C0Du);

    PosteExtraItem month(2, 2021);
    month.note = 0x0102;
    month.reserved4 = 0x01020304;
    SetText(month.formula, "Loyer * 1,02 + Électricité");
    ExpectRoundTrips(month);
    const PosteExtraItem storedMonth = Encoded(month, CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian16At(RawBytes(storedMonth), 4), 0x0102u);
    EXPECT_EQ(BigEndian32At(RawBytes(storedMonth), 16), 0x01020304u);
    const PosteExtraItem windows = Encoded(month, CPWindowsEncoding());
    // The last character sits at the index given by the length byte. Électricité has eleven
    // letters and ends the formula, so its É is ten places before that. Finding C9 there shows
    // that the text was converted too.
    EXPECT_EQ(windows.formula[month.formula[0] - 10], 0xC9);  // É in Windows Latin 1
}
