/*
 * Checks the arithmetic of the amount types and their byte order. ExtMontant keeps receipts and
 * expenses apart as positive numbers and gives their difference as its value, while the MontantSet
 * types split an amount by status into prevu, engage and pointe. An ExtMontantSet has one such set
 * for each side, keeps the signs and gives the sum. Several operators change their own operand, so
 * the order of the statements matters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/records/ORVMontant.h"

namespace {

// EXPECT_DOUBLE_EQ allows a difference of a few units in the last place, so results of a division
// can be compared too.
void ExpectSet(const MontantSet& set, double prevu, double engage, double pointe)
{
    EXPECT_DOUBLE_EQ(+set.prevu, prevu);
    EXPECT_DOUBLE_EQ(+set.engage, engage);
    EXPECT_DOUBLE_EQ(+set.pointe, pointe);
}

TEST(ExtMontant, AssignmentSplitsTheSign)
{
    ExtMontant m(3, 4);
    // Assignment replaces both sides: the old 3 and 4 are gone, and the negative amount becomes an
    // expense of 12.5.
    m = -12.5;
    EXPECT_EQ(+m.recette, 0);
    EXPECT_EQ(+m.depense, 12.5);
    EXPECT_EQ(static_cast<double>(m), -12.5);
    m = 8;
    EXPECT_EQ(+m.recette, 8);
    EXPECT_EQ(+m.depense, 0);
}

TEST(ExtMontant, SubtractingRemovesWhatAddingPut)
{
    ExtMontant m(10, 4);
    m += -3;
    EXPECT_EQ(+m.recette, 10);
    EXPECT_EQ(+m.depense, 7);
    // The sign of the operand picks the side. Subtracting -3 takes 3 off the expenses, from 7 back
    // to 4, and does not add 3 to the receipts.
    m -= -3;
    EXPECT_EQ(+m.recette, 10);
    EXPECT_EQ(+m.depense, 4);
    m += 0;
    EXPECT_EQ(+m.recette, 10);
    EXPECT_EQ(+m.depense, 4);
    m + 5;  // changes the amount itself
    EXPECT_EQ(+m.recette, 15);
    m - 5;
    EXPECT_EQ(+m.recette, 10);
}

TEST(ExtMontant, SumsAndNegation)
{
    ExtMontant sum = ExtMontant(1, 2) + ExtMontant(10, 20);
    EXPECT_EQ(+sum.recette, 11);
    EXPECT_EQ(+sum.depense, 22);
    ExtMontant scaled = ExtMontant(1, 2) * 3;
    EXPECT_EQ(+scaled.recette, 3);
    EXPECT_EQ(+scaled.depense, 6);
    -scaled;
    // The negation above works on the object itself: 3 - 6 = -3 has become 3.
    EXPECT_EQ(static_cast<double>(scaled), 3);
}

TEST(YearExtMontant, MonthByMonth)
{
    YearExtMontant a;
    YearExtMontant b;
    a[0] = 10;
    a[11] = -4;
    b[0] = 5;
    b[6] = -1;
    YearExtMontant sum = a + b;
    EXPECT_EQ(static_cast<double>(sum[0]), 15);
    EXPECT_EQ(static_cast<double>(sum[6]), -1);
    EXPECT_EQ(static_cast<double>(sum[11]), -4);
    // January is 15 * 2 = 30 and turns into -30; December is -4 * 2 = -8 and turns into 8.
    YearExtMontant negated = -(sum * 2);
    EXPECT_EQ(static_cast<double>(negated[0]), -30);
    EXPECT_EQ(static_cast<double>(negated[11]), 8);
    negated.Clear();
    for (int month = 0; month < 12; ++month)
        EXPECT_EQ(static_cast<double>(negated[month]), 0);
}

TEST(TvaMontant, PartsAndTotal)
{
    TvaMontant t(100, 20);
    t.Add(10, 2);
    EXPECT_EQ(t.TTC(), 132);
    // The parts are added before doubling: (110 + 1) * 2 = 222 and (22 + 1) * 2 = 46.
    TvaMontant u = (t + TvaMontant(1, 1)) * 2;
    EXPECT_EQ(+u.ht, 222);
    EXPECT_EQ(+u.tva, 46);
    EXPECT_EQ(static_cast<double>(u), 268);
}

TEST(MontantSet, IsNullWithinTheTolerance)
{
    // Each part must be closer to zero than 0.0001, on either side; the limit itself no longer
    // counts as null.
    struct Case {
        MontantSet set;
        bool null;
    } cases[] = {
        {{0.00005, -0.00009, 0}, true},
        {{0.0001, 0, 0}, false},
        {{0, -0.0001, 0}, false},
        {{0, 0, 12}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.set.IsNull(), c.null) << c.set.prevu << " " << c.set.engage << " " << c.set.pointe;
}

TEST(MontantSet, DivisionGuardsEachPart)
{
    // 0.00001 is too close to zero to divide by, so that part becomes 0 and not 2,000,000. The
    // other parts are divided as usual.
    ExpectSet(MontantSet(10, 20, 30) / MontantSet(2, 0.00001, -5), 5, 0, -6);
    ExpectSet(MontantSet(10, 20, 30) / 10.0, 1, 2, 3);
}

TEST(MontantSet, PartByPartOperators)
{
    MontantSet a(1, 2, 3);
    MontantSet b(10, 20, 30);
    ExpectSet(a + b, 11, 22, 33);
    ExpectSet(b - a, 9, 18, 27);
    ExpectSet(a * b, 10, 40, 90);
    ExpectSet(-a, -1, -2, -3);
    ExpectSet(a + 1.0, 2, 3, 4);
    ExpectSet(a - 1.0, 0, 1, 2);
    ExpectSet(a * 2.0, 2, 4, 6);
    EXPECT_EQ(b.Total(), 60);
    // Filter clears the parts marked false in the set itself, so the total has to be read before
    // it.
    b.Filter(true, false, true);
    ExpectSet(b, 10, 0, 30);
}

TEST(MontantSet, AddTouchesOnlyTheStatusPart)
{
    MontantSet set;
    set.Add(2, 7);
    ExpectSet(set, 0, 0, 7);
    set.Add(0, 1);
    ExpectSet(set, 1, 0, 7);
    // Statuses other than 0, 1 and 2 have no part and are ignored.
    set.Add(3, 100);
    set.Add(255, 100);
    ExpectSet(set, 1, 0, 7);
}

TEST(ExtMontantSet, AddKeepsTheSign)
{
    ExtMontantSet set;
    // The last argument picks the side, true for receipts. The sign is kept, so -40 and 100 add up
    // to 60.
    set.Add(1, -40, false);
    set.Add(1, 100, true);
    EXPECT_EQ(static_cast<double>(set), 60);
    EXPECT_EQ(set.Engage(), 60);
    EXPECT_EQ(set.Prevu(), 0);
    ExpectSet(set.depense, 0, -40, 0);
    ExpectSet(set.recette, 0, 100, 0);
    ExpectSet(static_cast<MontantSet>(set), 0, 60, 0);
    EXPECT_FALSE(set.IsNull());
    set.Clear();
    EXPECT_TRUE(set.IsNull());
}

TEST(ExtMontantSet, ReceiptsComeFirstInTheConstructor)
{
    ExtMontantSet set(MontantSet(1, 2, 3), MontantSet(-4, -5, -6));
    ExpectSet(set.recette, 1, 2, 3);
    ExpectSet(set.depense, -4, -5, -6);
    ExtMontantSet doubled = (set + set) * 0.5;
    ExpectSet(doubled.recette, 1, 2, 3);
    ExpectSet(doubled.depense, -4, -5, -6);
}

TEST(AmountTypes, ByteSwapReversesEachDoubleAndTwiceRestores)
{
    MontantSet set(1.5, -2.25, 1e10);
    MontantSet swapped = set;
    swapped.ByteSwap();
    unsigned char bytes[24];
    // The swapped values are read as bytes and not as doubles, since they are no longer meaningful
    // numbers.
    std::memcpy(bytes, &swapped, sizeof bytes);
    // 1.5 is 3F F8 00 .. 00 in big-endian order.
    EXPECT_EQ(bytes[0], 0x3F);
    EXPECT_EQ(bytes[1], 0xF8);
    EXPECT_EQ(bytes[7], 0x00);
    swapped.ByteSwap();
    EXPECT_EQ(std::memcmp(&swapped, &set, sizeof set), 0);

    ExtMontantSet ext(MontantSet(1, 2, 3), MontantSet(4, 5, 6));
    ext.ByteSwap();
    unsigned char extBytes[48];
    std::memcpy(extBytes, &ext, sizeof extBytes);
    // In memory the expenses come first, although the constructor takes the receipts first.
    EXPECT_EQ(extBytes[0], 0x40);  // depense.prevu = 4.0 = 40 10 00 ..
    EXPECT_EQ(extBytes[1], 0x10);
    ext.ByteSwap();
    EXPECT_EQ(+ext.recette.pointe, 3);

    YearExtMontant year;
    year[11] = -2;
    year.ByteSwap();
    year.ByteSwap();
    EXPECT_EQ(static_cast<double>(year[11]), -2);
}

}  // namespace
