/*
 * Checks how a Titre turns its list of splits into one ratio, and how Titre and PlacementEmprunt
 * records look once encoded. The fixture fills a heap-held Titre through AddSplit, then queries it
 * with Until or Between, whose result ExpectSplit compares as a whole. Splits must be added before
 * the query, and a test that starts a second list first replaces the Titre with a new one. The
 * record tests use no fixture: they fill a record, round-trip it, then read chosen offsets of its
 * encoded bytes.
 */
#include "app/records/ORVTitre.h"
#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct SplitValues {
    bool counted;
    unsigned from, to;
};

// The three checks do not stop at the first mismatch, and the label tells which call failed, since
// the reported line lies in this helper.
void ExpectSplit(const SplitValues& v, bool counted, unsigned from, unsigned to, const char* what)
{
    EXPECT_EQ(v.counted, counted) << what;
    EXPECT_EQ(v.from, from) << what;
    EXPECT_EQ(v.to, to) << what;
}

class TitreSplits : public CalendarFixture {
protected:
    // Held on the heap so that a read past the eight splits is caught.
    std::unique_ptr<Titre> titre = std::make_unique<Titre>();

    // Appends at nbOfSplits, then raises it, with no bound of its own: a test may add at most
    // kMaxSplits to one Titre.
    void AddSplit(CPDate date, short from, short to)
    {
        titre->splits[titre->nbOfSplits++] = TitreSplit{date, from, to};
    }
    SplitValues Until(CPDate date) const
    {
        // The 99s are marks: a result of 0 and 0 then proves that GetSplitValues writes both
        // outputs even when it returns false.
        SplitValues v{true, 99, 99};
        v.counted = titre->GetSplitValues(date, &v.from, &v.to);
        return v;
    }
    SplitValues Between(CPDate after, CPDate until) const
    {
        SplitValues v{true, 99, 99};
        v.counted = titre->GetSplitValues(after, until, &v.from, &v.to);
        return v;
    }
};

}  // namespace

TEST_F(TitreSplits, SplitCountsFromItsCalendarDay)
{
    const CPDate june1 = CPGetDate(1, 6, 2010);
    AddSplit(june1, 1, 2);
    ExpectSplit(Until(CPGetDate(31, 5, 2010)), false, 0u, 0u, "day before");
    ExpectSplit(Until(june1), true, 1u, 2u, "its day");
    // Dates count seconds, so this is eleven hours earlier; it stays on 1 June only if CPGetDate
    // gives a time of 11:00 or later.
    ExpectSplit(Until(june1 - 11 * 3600), true, 1u, 2u, "its day, before its hour");
    ExpectSplit(Until(CPGetDate(1, 1, 2020)), true, 1u, 2u, "later");

    // Only the first nbOfSplits splits count.
    titre->splits[1] = TitreSplit{CPGetDate(1, 1, 2011), 1, 3};
    ExpectSplit(Until(CPGetDate(1, 1, 2020)), true, 1u, 2u, "second split beyond the count");
}

TEST_F(TitreSplits, IntervalExcludesItsStartAndIncludesItsEnd)
{
    const CPDate june1 = CPGetDate(1, 6, 2010);
    AddSplit(june1, 1, 2);
    // Leaving out the start and keeping the end means that two intervals sharing a bound count a
    // split on that day once.
    ExpectSplit(Between(june1, CPGetDate(1, 1, 2020)), false, 0u, 0u, "split on after");
    ExpectSplit(Between(CPGetDate(31, 5, 2010), june1), true, 1u, 2u, "split on until");
    ExpectSplit(Between(CPGetDate(1, 1, 2009), CPGetDate(31, 5, 2010)), false, 0u, 0u, "split after until");
}

TEST_F(TitreSplits, SeveralSplitsComposeTheirRatios)
{
    AddSplit(CPGetDate(1, 6, 2010), 1, 2);
    AddSplit(CPGetDate(1, 3, 2012), 1, 3);
    AddSplit(CPGetDate(1, 3, 2013), 0, 5);  // a split with an empty side is skipped
    // The sides multiply separately: 1 x 1 to 2 x 3 gives 1:6. Multiplying in the 0:5 split would
    // make the first side 0.
    ExpectSplit(Until(CPGetDate(1, 1, 2020)), true, 1u, 6u, "1:2 then 1:3");
    ExpectSplit(Between(CPGetDate(1, 1, 2011), CPGetDate(1, 1, 2020)), true, 1u, 3u, "second only");
    ExpectSplit(Between(CPGetDate(1, 1, 2013), CPGetDate(1, 1, 2020)), false, 0u, 0u, "empty split only");

    // One split keeps its own values; products too large for 32 bits are
    // reduced by their common divisor.
    titre = std::make_unique<Titre>();
    AddSplit(CPGetDate(1, 6, 2010), 2, 4);
    ExpectSplit(Until(CPGetDate(1, 1, 2020)), true, 2u, 4u, "one split");
    titre = std::make_unique<Titre>();
    for (int i = 0; i < Titre::kMaxSplits; ++i)
        AddSplit(CPGetDate(1, 1, static_cast<unsigned short>(2001 + i)), 30000, 20000);
    // Each 30000:20000 is 3:2, so eight of them make 6561:256. The cross product below accepts any
    // multiple of that ratio, and 64 bits keep it from overflowing.
    const SplitValues reduced = Until(CPGetDate(1, 1, 2020));
    EXPECT_TRUE(reduced.counted);
    EXPECT_EQ(std::uint64_t{reduced.from} * 256, std::uint64_t{reduced.to} * 6561) << "exactly 3^8 : 2^8";
}

TEST_F(TitreSplits, DamagedCountReadsAtMostTheEightSplits)
{
    for (int i = 0; i < Titre::kMaxSplits; ++i)
        AddSplit(CPGetDate(1, 1, static_cast<unsigned short>(2001 + i)), 1, 2);
    titre->nbOfSplits = 200;
    // 256 is 2 to the eighth: each stored split is applied once and the count of 200 adds nothing.
    ExpectSplit(Until(CPGetDate(1, 1, 2020)), true, 1u, 256u, "count 200");
    titre->nbOfSplits = -3;
    ExpectSplit(Until(CPGetDate(1, 1, 2020)), false, 0u, 0u, "negative count");
}

TEST_F(TitreSplits, SplitsSortByCalendarDay)
{
    const TitreSplit morning{CPGetDate(1, 6, 2010) - 3 * 3600, 1, 2};
    const TitreSplit noon{CPGetDate(1, 6, 2010), 1, 3};
    const TitreSplit later{CPGetDate(2, 6, 2010), 1, 3};
    // Both the hour and the ratio differ here, yet the two compare equal, because only the
    // calendar day decides.
    EXPECT_EQ(TitreSplit::sCompare(morning, noon, 0, nullptr), 0);
    EXPECT_LT(TitreSplit::sCompare(noon, later, 0, nullptr), 0);
    EXPECT_GT(TitreSplit::sCompare(later, morning, 0, nullptr), 0);
}

TEST(Titre, SplitDatesAreSwappedButNeverMovedToAnotherOrigin)
{
    Titre titre;
    SetText(titre.codeISIN, "FR0000120271");
    SetText(titre.codeSICOVAM, "12027é");
    titre.initialQuantity = 10;
    titre.coursVente = 45.5;
    titre.dateMAJ = 3'400'000'000u;
    titre.nbOfSplits = 2;
    titre.splits[0] = TitreSplit{3'300'000'000u, 1, 2};
    // Slot 7 lies beyond the count of 2, so its bytes show that encoding swaps the unused slots
    // too.
    titre.splits[7] = TitreSplit{3'350'000'000u, 0x0102, 0x0304};
    ExpectRoundTrips(titre);

    for (const CPDataEncoding& encoding : {CPDataEncoding(CPMacPowerPCEncoding()),
                                           CPDataEncoding(kCPBigEndianIntegers, kCPMacRomanStrings, kCP1970Dates)}) {
        const Titre stored = Encoded(titre, encoding);
        const unsigned char* bytes = RawBytes(stored);
        EXPECT_EQ(BigEndian16At(bytes, 70), 2u);
        EXPECT_EQ(BigEndian32At(bytes, 72), 3'300'000'000u);
        // A split takes 8 bytes from offset 72, with its second number 6 bytes in: 72 + 6 = 78
        // here, and 72 + 56 + 6 = 134 for slot 7.
        EXPECT_EQ(BigEndian16At(bytes, 78), 2u);
        EXPECT_EQ(BigEndian32At(bytes, 72 + 7 * 8), 3'350'000'000u);
        EXPECT_EQ(BigEndian16At(bytes, 72 + 7 * 8 + 6), 0x0304u);
        // Unlike the split dates above, this date does move by kCPDateUnixOffset when the encoding
        // counts from 1970.
        const std::uint32_t dateMAJ =
            encoding.fDateEncoding == kCP1970Dates ? 3'400'000'000u - kCPDateUnixOffset : 3'400'000'000u;
        EXPECT_EQ(BigEndian32At(bytes, 52), dateMAJ);
    }
}

TEST(PlacementEmprunt, NewRecordIsAHundredThousandAtFivePercentOverTwelveYears)
{
    PlacementEmprunt loan;
    EXPECT_EQ(loan.type, 3);
    EXPECT_EQ(+loan.montant, 100000.0);
    EXPECT_EQ(+loan.taux, 5.0);
    EXPECT_EQ(loan.tauxUnit, 7);
    EXPECT_EQ(+loan.duree, 12);
    EXPECT_EQ(loan.dureeUnit, 7);
    EXPECT_EQ(+loan.resultat, 0.0);

    loan.frais = 150.0;
    loan.assurance = 0.36;
    loan.resultat = 943.56;
    ExpectRoundTrips(loan);
    const PlacementEmprunt stored = Encoded(loan, CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian32At(RawBytes(stored), 22), 12u);
    // Swapping the stored double once more gives its value back.
    EXPECT_EQ(EndianNum_Swap(stored.resultat), 943.56);
    EXPECT_EQ(EndianNum_Swap(stored.montant), 100000.0);
}
