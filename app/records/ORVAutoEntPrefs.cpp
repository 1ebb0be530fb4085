/*
 * Converts the activity and scale records in place between their memory and stored forms. One
 * field table per record drives its Encode, Decode and ByteSwap, so the three can't disagree on
 * the layout. The activity's pension fund is the exception: the table marks it unswapped, and
 * Encode and Decode handle it in a step of their own.
 */
#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVRecordTables.h"

#include <bit>

namespace {

using Activite = ORVUserAutoEntActivitePrefs;
// The one-byte flags and the padding have no entry, as a single byte has no order to convert.
constexpr ORVField kActiviteFields[] = {
    ORV_FIELD(Activite, dateCreation, kORVDate),
    ORV_FIELD(Activite, activiteCommerciale, kORVInteger),
    ORV_FIELD(Activite, prestationServicesBIC, kORVInteger),
    ORV_FIELD(Activite, prestationServicesBNC, kORVInteger),
    ORV_FIELD(Activite, activiteLiberale, kORVInteger),
    ORV_FIELD(Activite, autre, kORVInteger),
    ORV_FIELD(Activite, nombrePart, kORVDouble),
    ORV_FIELD(Activite, revenuReference, kORVDouble),
    ORV_FIELD(Activite, periodiciteDeclaration, kORVInteger),
    ORV_FIELD(Activite, formationProfessionnelle, kORVInteger),
    ORV_FIELD(Activite, assuranceVieillesse, kORVUnswapped),
};
static_assert(ORVFieldsFit(kActiviteFields, sizeof(Activite)));

// Stored files hold the pension fund little-endian in every encoding.
std::int32_t LittleEndian(std::int32_t value)
{
    // Swapping is its own inverse, so the same call serves both directions. On a big-endian
    // machine fund 1, bytes 00 00 00 01, becomes 01 00 00 00; on a little-endian one nothing
    // changes.
    return std::endian::native == std::endian::little ? value : CPByteSwap(value);
}

// Every scale is a double but the update flag and date, which sit between
// the two runs of doubles; the date keeps its origin in every encoding.
using Bareme = ORVUserAutoEntBaremePrefs;
// The first run ends at 248 + 8 = 256, which makes 32 doubles; the later one goes from 262 to 350,
// which makes 11. A double placed outside both runs needs its own entry.
constexpr std::uint16_t kFirstRatesEnd = offsetof(Bareme, formationProLiberalRSI) + sizeof(double);
constexpr std::uint16_t kLaterRatesBegin = offsetof(Bareme, cotSocACCRE1ActiviteLiberaleCIPAV);
constexpr ORVField kBaremeFields[] = {
    {0, kFirstRatesEnd, kORVDouble, 8},
    ORV_FIELD(Bareme, lastUpdate, kORVInteger),
    {kLaterRatesBegin, sizeof(Bareme) - kLaterRatesBegin, kORVDouble, 8},
};
static_assert(ORVFieldsFit(kBaremeFields, sizeof(Bareme)));

}  // namespace

void ORVUserAutoEntActivitePrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kActiviteFields, to);
    assuranceVieillesse = LittleEndian(assuranceVieillesse);
}

void ORVUserAutoEntActivitePrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kActiviteFields, from);
    assuranceVieillesse = LittleEndian(assuranceVieillesse);
}

void ORVUserAutoEntActivitePrefs::ByteSwap()
{
    // No step for the pension fund here: its stored order doesn't follow that of the other fields.
    ORVByteSwapFields(this, kActiviteFields);
}

void ORVUserAutoEntBaremePrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kBaremeFields, to);
}
void ORVUserAutoEntBaremePrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kBaremeFields, from);
}
void ORVUserAutoEntBaremePrefs::ByteSwap()
{
    ORVByteSwapFields(this, kBaremeFields);
}

ORVRecordFieldTables ORVAutoEntPrefsFieldTables()
{
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(ORVUserAutoEntActivitePrefs, kActiviteFields),
        ORV_RECORD_TABLE(ORVUserAutoEntBaremePrefs, kBaremeFields),
    };
    return kTables;
}
