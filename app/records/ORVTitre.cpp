/*
 * Converts Titre and PlacementEmprunt records between memory and stored form, and composes stock
 * splits into one ratio. Constant field tables, checked at compile time, drive Encode, Decode and
 * ByteSwap, which change the record in place. Both GetSplitValues forms go through composeSplits,
 * which reads nbOfSplits and splits in the host's byte order, so a stored record must be decoded
 * first.
 */
#include "app/records/ORVTitre.h"
#include "app/records/ORVRecordTables.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

constexpr ORVField shifted(ORVField field, std::size_t by)
{
    field.offset = static_cast<std::uint16_t>(field.offset + by);
    return field;
}

// The split dates are integers here, not dates: they are swapped but never
// moved to another date origin.
constexpr ORVField kSplitFields[] = {
    ORV_FIELD(TitreSplit, date, kORVInteger),
    ORV_FIELD(TitreSplit, from, kORVInteger),
    ORV_FIELD(TitreSplit, to, kORVInteger),
};
constexpr ORVField kTitreHeadFields[] = {
    ORV_FIELD(Titre, codeSICOVAM, kORVText),    ORV_FIELD(Titre, initialQuantity, kORVDouble),
    ORV_FIELD(Titre, initialSolde, kORVDouble), ORV_FIELD(Titre, initialPAMP, kORVDouble),
    ORV_FIELD(Titre, coursAchat, kORVDouble),   ORV_FIELD(Titre, coursVente, kORVDouble),
    ORV_FIELD(Titre, dateMAJ, kORVDate),        ORV_FIELD(Titre, codeISIN, kORVText),
    ORV_FIELD(Titre, nbOfSplits, kORVInteger),
};

// The nine head entries are followed by three per split for all eight slots, 33 in all, whatever
// nbOfSplits says; `from` of the second split lands at 72 + 8 + 4 = 84. planOf keeps its plan
// under the table's address, so the table needs static storage.
constexpr auto kTitreFields = [] {
    constexpr std::size_t head = std::size(kTitreHeadFields);
    constexpr std::size_t perSplit = std::size(kSplitFields);
    std::array<ORVField, head + perSplit * Titre::kMaxSplits> fields{};
    std::copy(std::begin(kTitreHeadFields), std::end(kTitreHeadFields), fields.begin());
    for (std::size_t i = 0; i < Titre::kMaxSplits; ++i) {
        for (std::size_t k = 0; k < perSplit; ++k)
            fields[head + i * perSplit + k] =
                shifted(kSplitFields[k], offsetof(Titre, splits) + i * sizeof(TitreSplit));
    }
    return fields;
}();
static_assert(ORVFieldsFit(kTitreFields, sizeof(Titre)));

// With no text or date here, Encode and Decode come down to the byte swap.
constexpr ORVField kPlacementEmpruntFields[] = {
    ORV_FIELD(PlacementEmprunt, montant, kORVDouble),   ORV_FIELD(PlacementEmprunt, taux, kORVDouble),
    ORV_FIELD(PlacementEmprunt, duree, kORVInteger),    ORV_FIELD(PlacementEmprunt, frais, kORVDouble),
    ORV_FIELD(PlacementEmprunt, assurance, kORVDouble), ORV_FIELD(PlacementEmprunt, resultat, kORVDouble),
};
static_assert(ORVFieldsFit(kPlacementEmpruntFields, sizeof(PlacementEmprunt)));

constexpr std::uint64_t kMax32 = 0xFFFFFFFFu;

// Keeps a composed ratio within 32 bits: first by the common divisor, which
// keeps it exact, then, for ratios no real security reaches, by scaling both
// sides down alike.
void fitInto32Bits(std::uint64_t& from, std::uint64_t& to)
{
    // A pair that fits is left unreduced: 1:2 then 2:1 gives 2:2, not 1:1.
    if (from <= kMax32 && to <= kMax32)
        return;
    const std::uint64_t divisor = std::gcd(from, to);
    from /= divisor;
    to /= divisor;
    const std::uint64_t larger = std::max(from, to);
    if (larger <= kMax32)
        return;
    // Rounded up so that the larger side fits. For 1:8589934592 the factor is 3: `to` becomes
    // 2863311531, and `from` would round to 0 without the floor of 1.
    const std::uint64_t factor = (larger + kMax32 - 1) / kMax32;
    from = std::max<std::uint64_t>(1, (from + factor / 2) / factor);
    to = std::max<std::uint64_t>(1, (to + factor / 2) / factor);
    from = std::min(from, kMax32);
    to = std::min(to, kMax32);
}

}  // namespace

// TitreSplit

std::int64_t TitreSplit::sCompare(const TitreSplit& a, const TitreSplit& b, unsigned int, void*)
{
    return CPCompareDates(a.date, b.date, false);
}

// Titre

bool Titre::composeSplits(const CPDate* after, CPDate until, unsigned* from, unsigned* to) const
{
    // A damaged count never reads past the eight stored splits.
    const int count = std::clamp<int>(nbOfSplits, 0, kMaxSplits);
    std::uint64_t composedFrom = 1;
    std::uint64_t composedTo = 1;
    bool counted = false;
    for (int i = 0; i < count; ++i) {
        const TitreSplit& split = splits[i];
        // A zero would wipe out the product, and a negative would turn huge in the unsigned cast.
        if (split.from <= 0 || split.to <= 0)
            continue;
        // Exclusive here, inclusive below: with `after` on the 10th and `until` on the 20th, a
        // split of the 10th is left out and one of the 20th counts. The loop skips rather than
        // stops, so the splits need no order.
        if (after && CPCompareDates(split.date, *after, false) <= 0)
            continue;
        if (CPCompareDates(split.date, until, false) > 0)
            continue;
        // Each side is below 2^32 before the multiplication and a positive short adds at most 15
        // bits, so 64 bits hold the product.
        composedFrom *= static_cast<std::uint64_t>(split.from);
        composedTo *= static_cast<std::uint64_t>(split.to);
        fitInto32Bits(composedFrom, composedTo);
        counted = true;
    }
    *from = counted ? static_cast<unsigned>(composedFrom) : 0;
    *to = counted ? static_cast<unsigned>(composedTo) : 0;
    return counted;
}

bool Titre::GetSplitValues(CPDate date, unsigned* from, unsigned* to) const
{
    return composeSplits(nullptr, date, from, to);
}

bool Titre::GetSplitValues(CPDate after, CPDate until, unsigned* from, unsigned* to) const
{
    return composeSplits(&after, until, from, to);
}

void Titre::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kTitreFields, to);
}

void Titre::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kTitreFields, from);
}

void Titre::ByteSwap()
{
    ORVByteSwapFields(this, kTitreFields);
}

// PlacementEmprunt

void PlacementEmprunt::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kPlacementEmpruntFields, to);
}

void PlacementEmprunt::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kPlacementEmpruntFields, from);
}

void PlacementEmprunt::ByteSwap()
{
    ORVByteSwapFields(this, kPlacementEmpruntFields);
}

ORVRecordFieldTables ORVTitreFieldTables()
{
    // The returned span points at this array, so it must outlive the call.
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(Titre, kTitreFields),
        ORV_RECORD_TABLE(PlacementEmprunt, kPlacementEmpruntFields),
    };
    return kTables;
}
