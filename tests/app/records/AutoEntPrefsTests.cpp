/*
 * Checks the defaults, the stored layout and the date handling of two preference records, one for
 * an activity and one for its scales of rates. The layout tests fill a record, encode a copy for a
 * given platform and read its raw bytes at fixed offsets, so moving or resizing a field makes them
 * fail. The activity tests set today's date before they build a record, because the creation date
 * is taken from it. The last test writes a shortened record to a storage in memory and reads it
 * back through a set that lets the record convert itself.
 */
#include "app/records/ORVAutoEntPrefs.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The double stored big-endian at `offset`.
double BigEndianDoubleAt(const unsigned char* bytes, std::size_t offset)
{
    // Copied byte by byte because some offsets, such as 262, are not aligned for a double. The
    // swap then gives the host's order, which holds on a little-endian machine.
    double value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return EndianNum_Swap(value);
}

std::vector<unsigned char> BytesAt(const unsigned char* bytes, std::size_t offset, std::size_t count)
{
    return {bytes + offset, bytes + offset + count};
}

// The group's preferences set as far as the scales are concerned.
class BaremeSet : public CPResourceSet_T<ORVUserAutoEntBaremePrefs> {
public:
    using Base = CPResourceSet_T<ORVUserAutoEntBaremePrefs>;
    using Base::Base;
    using Base::DecodeResource;
    using Base::EncodeResource;
    // The two overrides ignore the identifier and leave the conversion to the record. The using
    // declarations above keep the base's other overloads from being hidden by them.
    void EncodeResource(short, ORVUserAutoEntBaremePrefs* r, const CPDataEncoding& e) override { r->Encode(e); }
    void DecodeResource(short, ORVUserAutoEntBaremePrefs* r, const CPDataEncoding& e) override { r->Decode(e); }
};

}  // namespace

class AutoEntActivite : public CalendarFixture {};

TEST_F(AutoEntActivite, ANewActivityIsQuarterlyWithFlatRateTaxOneShareNoActivityAndRSI)
{
    SetToday(3, 2, 2022);
    const ORVUserAutoEntActivitePrefs prefs;
    EXPECT_EQ(+prefs.dateCreation, CPGetDate());
    EXPECT_EQ(+prefs.periodiciteDeclaration, 2);
    EXPECT_EQ(prefs.prelevementLiberatoire, 1);
    EXPECT_EQ(+prefs.nombrePart, 1.0);
    EXPECT_EQ(+prefs.revenuReference, 0.0);
    for (std::int32_t activity : {+prefs.activiteCommerciale, +prefs.prestationServicesBIC,
                                  +prefs.prestationServicesBNC, +prefs.activiteLiberale, +prefs.autre})
        EXPECT_EQ(activity, 0);
    EXPECT_EQ(+prefs.formationProfessionnelle, 0);
    EXPECT_EQ(prefs.accre, 0);
    EXPECT_EQ(+prefs.assuranceVieillesse, 0);  // RSI
}

TEST_F(AutoEntActivite, BigEndianStorageSwapsAllButThePensionFundWhichStaysLittleEndian)
{
    SetToday(3, 2, 2022);
    ORVUserAutoEntActivitePrefs prefs;
    prefs.activiteCommerciale = 1;
    prefs.prestationServicesBIC = 2;
    prefs.autre = 0x01020304;
    prefs.nombrePart = 2.5;
    prefs.revenuReference = 31250.75;
    prefs.periodiciteDeclaration = 1;
    prefs.formationProfessionnelle = 3;
    prefs.accre = 1;
    prefs.assuranceVieillesse = 1;  // CIPAV
    ExpectRoundTrips(prefs);

    const ORVUserAutoEntActivitePrefs stored = Encoded(prefs, CPMacPowerPCEncoding());
    const unsigned char* bytes = RawBytes(stored);
    EXPECT_EQ(BigEndian32At(bytes, 0), +prefs.dateCreation);
    EXPECT_EQ(BigEndian32At(bytes, 4), 1u);
    EXPECT_EQ(BigEndian32At(bytes, 8), 2u);
    EXPECT_EQ(BigEndian32At(bytes, 20), 0x01020304u);
    EXPECT_EQ(BigEndianDoubleAt(bytes, 24), 2.5);
    EXPECT_EQ(BigEndianDoubleAt(bytes, 32), 31250.75);
    EXPECT_EQ(bytes[40], 1);
    // The field starts at 42, not 41: after the one-byte flag at 40 the next field goes to the
    // following even byte. The same happens between the flag at 50 and the fund at 52.
    EXPECT_EQ(BigEndian32At(bytes, 42), 1u);
    EXPECT_EQ(BigEndian32At(bytes, 46), 3u);
    EXPECT_EQ(bytes[50], 1);
    // A swapped 1 would be stored as 00 00 00 01. Decoding must pass over this field as well, or
    // the 1 would come back as 16777216.
    EXPECT_EQ(BytesAt(bytes, 52, 4), (std::vector<unsigned char>{0x01, 0x00, 0x00, 0x00}));

    ORVUserAutoEntActivitePrefs back = stored;
    back.Decode(CPMacPowerPCEncoding());
    EXPECT_EQ(+back.assuranceVieillesse, 1);

    ORVUserAutoEntActivitePrefs swapped = prefs;
    // The exception lies in ByteSwap itself: it turns the period around but leaves the fund at 1.
    swapped.ByteSwap();
    EXPECT_EQ(+swapped.assuranceVieillesse, 1);
    EXPECT_EQ(+swapped.periodiciteDeclaration, CPByteSwap(std::int32_t{1}));
}

TEST_F(AutoEntActivite, CreationDateMovesWithTheDateOrigin)
{
    SetToday(3, 2, 2022);
    const ORVUserAutoEntActivitePrefs prefs;
    // Windows dates count from a later origin, so the same day is stored as a smaller number.
    EXPECT_EQ(+Encoded(prefs, CPWindowsEncoding()).dateCreation, prefs.dateCreation - kCPDateUnixOffset);
}

TEST(AutoEntBareme, DefaultsAreTheScalesOfTheTable)
{
    const ORVUserAutoEntBaremePrefs prefs;
    const struct {
        double value;
        double expected;
    } cases[] = {
        {prefs.caMaxiActiviteCommerciale, 81500.0},
        {prefs.caMaxiPrestationServicesBNC, 32600.0},
        {prefs.cotSocActiviteCommerciale, 13.3},
        {prefs.preLibActiviteLiberaleCIPAV, 2.2},
        {prefs.quotientFamilial, 26764.0},
        {prefs.cotSocACCRE1ActiviteCommerciale, 3.4},
        {prefs.cotSocACCRE3ActiviteLiberaleRSI, 17.4},
        {prefs.formationProCommercant, 0.1},
        {prefs.formationProLiberalCIPAV, 0.2},
        {prefs.taxeFraisChambreActiviteCommerciale, 0.015},
        {prefs.taxeFraisChambrePrestationsServicesBIC, 0.48},
        {prefs.taxeFraisChambrePrestationsServicesBNC, 0.044},
        {prefs.taxeFraisChambreArtisansAchatRevente, 0.22},
        {prefs.taxeFraisChambreArtisansDoubleActivite, 0.007},
    };
    // Exact comparison is fine here, since no arithmetic stands between a default and the literal
    // it is compared with.
    for (const auto& c : cases)
        EXPECT_EQ(c.value, c.expected);
    EXPECT_EQ(prefs.autoUpdate, 1);
    EXPECT_EQ(+prefs.lastUpdate, 0u);
}

TEST(AutoEntBareme, BigEndianStorageSwapsEveryRateAndTheUpdateDate)
{
    ORVUserAutoEntBaremePrefs prefs;
    prefs.caMaxiActiviteCommerciale = 176200.0;
    prefs.formationProLiberalRSI = 0.25;
    prefs.lastUpdate = 0x0A0B0C0D;
    prefs.cotSocACCRE1ActiviteLiberaleCIPAV = 6.1;
    ExpectRoundTrips(prefs);

    const ORVUserAutoEntBaremePrefs stored = Encoded(prefs, CPMacPowerPCEncoding());
    const unsigned char* bytes = RawBytes(stored);
    // Bytes 0 to 255 have room for 32 doubles, the last at 31 * 8 = 248. The flag follows at 256,
    // the update date at 258, and from 262 to 349 eleven more doubles, the last at 342, which
    // still has its default here.
    EXPECT_EQ(BigEndianDoubleAt(bytes, 0), 176200.0);
    EXPECT_EQ(BigEndianDoubleAt(bytes, 248), 0.25);
    EXPECT_EQ(BytesAt(bytes, 256, 2), (std::vector<unsigned char>{1, 0}));
    EXPECT_EQ(BigEndian32At(bytes, 258), 0x0A0B0C0Du);
    EXPECT_EQ(BigEndianDoubleAt(bytes, 262), 6.1);
    EXPECT_EQ(BigEndianDoubleAt(bytes, 342), 0.007);
}

TEST(AutoEntBareme, LastUpdateKeepsItsValueUnderThe1970Origin)
{
    ORVUserAutoEntBaremePrefs prefs;
    // The value is above 2147483647, so it also shows that the field is unsigned. Unlike the
    // creation date of an activity, it is not moved to the other origin; only its byte order
    // changes.
    prefs.lastUpdate = 3'600'000'000u;
    EXPECT_EQ(+Encoded(prefs, CPWindowsEncoding()).lastUpdate, +prefs.lastUpdate);
    const CPDataEncoding bigEndian1970(kCPBigEndianIntegers, kCPMacRomanStrings, kCP1970Dates);
    EXPECT_EQ(BigEndian32At(RawBytes(Encoded(prefs, bigEndian1970)), 258), +prefs.lastUpdate);
}

TEST(AutoEntBareme, ARecordStoredWithoutItsCIPAVAndChamberRatesReadsTheirDefaults)
{
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    ORVUserAutoEntBaremePrefs written;
    written.cotSocActiviteCommerciale = 12.8;
    written.autoUpdate = 0;
    written.lastUpdate = 3'500'000'000u;
    // Values that must not come back: the stored record ends before them.
    written.cotSocACCRE1ActiviteLiberaleCIPAV = 99;
    written.taxeFraisChambreArtisansDoubleActivite = 99;
    // The storage is given raw bytes, so the record is encoded by hand first, in the encoding
    // declared to the storage.
    written.Encode(CPMacPowerPCEncoding());
    const unsigned long long ref = storage.OpenResourceSet('PREF');
    const unsigned char name[] = {7, 'B', 'a', 'r', 0x8F, 'm', 'e', 's'};
    short position = 0;
    // The length of 262 cuts the record right after the update date, 258 + 4, so neither 99 is
    // stored.
    storage.AddResource(ref, ORVUserAutoEntBaremePrefs::kPrefsID, CPMacPowerPCEncoding(), name, &written, 262,
                        &position);
    storage.CloseResourceSet(ref);

    BaremeSet set(storage, 'PREF');
    ORVUserAutoEntBaremePrefs read;
    set.GetResource(ORVUserAutoEntBaremePrefs::kPrefsID, &read);
    EXPECT_EQ(+read.cotSocActiviteCommerciale, 12.8);
    EXPECT_EQ(read.autoUpdate, 0);
    EXPECT_EQ(+read.lastUpdate, 3'500'000'000u);
    EXPECT_EQ(+read.cotSocACCRE1ActiviteLiberaleCIPAV, 5.8);
    EXPECT_EQ(+read.cotSocACCRE2ActiviteLiberaleCIPAV, 11.6);
    EXPECT_EQ(+read.cotSocACCRE3ActiviteLiberaleCIPAV, 17.4);
    const ORVUserAutoEntBaremePrefs defaults;
    // The 88 bytes compared are the eleven doubles missing from the stored record. They must equal
    // the defaults in the host's order, so swapping them along with the stored part would fail
    // here.
    EXPECT_EQ(std::memcmp(RawBytes(read) + 262, RawBytes(defaults) + 262, 350 - 262), 0);
}
