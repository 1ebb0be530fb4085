/*
 * Presents securities as typed properties, with the array of splits shown and edited as one text.
 * Plain fields are handled by the base class from the table; the splits go through
 * GetComputedProperty, which formats the stored entries, and SetComputedProperty, which parses a
 * text and replaces them. Both work on the raw bytes of the record and share one rule: the stored
 * count says how many of the places, filled from the first on, are valid.
 */
#include "app/properties/ORVTitreDataStructure.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>

#include "app/properties/ORVSetPropertyTable.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPStringUtils.h"

namespace {

// 'spli' is row 9 of the table, plus one for the name.
constexpr short kSplitsIndex = 10;
constexpr std::size_t kSplitCountOffset = offsetof(Titre, nbOfSplits);
constexpr std::size_t kSplitsOffset = offsetof(Titre, splits);

#define TITRE(field) offsetof(Titre, field)

constexpr ORVSetPropertyDefinition kTitreProperties[] = {
    ORVSetValueProperty('isin', kCPPStringProperty, TITRE(codeISIN), 13),
    ORVSetValueProperty('sico', kCPPStringProperty, TITRE(codeSICOVAM), 11),
    ORVSetValueProperty('iqty', kCPNumProperty, TITRE(initialQuantity), 8),
    ORVSetValueProperty('isol', kCPNumProperty, TITRE(initialSolde), 8),
    ORVSetValueProperty('ipmp', kCPNumProperty, TITRE(initialPAMP), 8),
    ORVSetValueProperty('acha', kCPNumProperty, TITRE(coursAchat), 8),
    ORVSetValueProperty('vent', kCPNumProperty, TITRE(coursVente), 8),
    ORVSetValueProperty('updt', kCPDateProperty, TITRE(dateMAJ), 4),
    ORVSetComputedProperty('spli', kCPPStringProperty, kSplitsOffset, 256),
};

// Eight splits of 8 bytes run from 72 to 135 and end the 136-byte record, so a ninth would be
// written past it.
static_assert(sizeof(Titre) == 136 && sizeof(TitreSplit) == 8);
static_assert(TITRE(initialQuantity) == 12 && TITRE(initialSolde) == 20 && TITRE(initialPAMP) == 28);
static_assert(TITRE(coursAchat) == 36 && TITRE(coursVente) == 44 && TITRE(dateMAJ) == 52);
static_assert(TITRE(codeISIN) == 56 && kSplitCountOffset == 70 && kSplitsOffset == 72);

#undef TITRE

// Only leading rows are kept, so 'spli' has to stay the last one. Eight rows and the name make 9
// properties, nine rows make 10.
constexpr std::span<const ORVSetPropertyDefinition> Table(bool withoutSplits)
{
    return std::span<const ORVSetPropertyDefinition>(kTitreProperties).first(withoutSplits ? 8 : 9);
}

// n counts from 0 and is not checked here, so the caller must keep it below kMaxSplits. Split 2
// lies at 72 + 2 * 8 = 88.
TitreSplit ReadSplit(const unsigned char* record, int n)
{
    TitreSplit split;
    std::memcpy(&split, record + kSplitsOffset + n * sizeof(TitreSplit), sizeof split);
    return split;
}

void WriteSplit(unsigned char* record, int n, const TitreSplit& split)
{
    std::memcpy(record + kSplitsOffset + n * sizeof(TitreSplit), &split, sizeof split);
}

void AppendNumber(std::string& out, long value)
{
    out += std::to_string(value);
}

// One item of a splits text, without its braces; false when it is skipped.
bool ReadItem(const std::string& item, short previousFrom, TitreSplit* split)
{
    const std::size_t comma = item.find(',');
    if (comma == std::string::npos)
        return false;
    unsigned char text[256];
    CPDate date = 0;
    if (!CPStrToDate(CPSetPascalBytes(text, item.substr(0, comma)), &date, false))
        return false;
    const std::string rest = item.substr(comma + 1);
    const std::size_t second = rest.find(',');
    // split is filled only once the date has been read, so a false return leaves it untouched.
    // With a previousFrom of 1, "date,5" gives 1 to 5 and "date,2,5" gives 2 to 5.
    split->date = date;
    if (second == std::string::npos) {
        split->from = previousFrom;
        split->to = static_cast<short>(CPStringToLong(CPSetPascalBytes(text, rest)));
    } else {
        split->from = static_cast<short>(CPStringToLong(CPSetPascalBytes(text, rest.substr(0, second))));
        split->to = static_cast<short>(CPStringToLong(CPSetPascalBytes(text, rest.substr(second + 1))));
    }
    return true;
}

}  // namespace

ORVTitreDataStructure::ORVTitreDataStructure(CPResourceSet* titres, bool withoutSplits)
    : ORVResourceDataStructure(titres, Table(withoutSplits), 391, sizeof(Titre))
{
}

void ORVTitreDataStructure::GetComputedProperty(short, const unsigned char* record, short index, void* value) const
{
    auto* text = static_cast<unsigned char*>(value);
    CPStrClear(text);
    if (index != kSplitsIndex)
        return;
    short count = 0;
    std::memcpy(&count, record + kSplitCountOffset, sizeof count);
    // A stored count is trusted no further than the eight places there are.
    count = std::clamp<short>(count, 0, Titre::kMaxSplits);
    std::string out;
    for (int n = 0; n < count; ++n) {
        const TitreSplit split = ReadSplit(record, n);
        // Zeroed, so that a split without a date has a length byte of 0 and reads as "{,1,2}".
        unsigned char date[256] = {};
        if (split.date != 0)
            CPDateToStr(split.date, date);
        out += '{';
        out.append(reinterpret_cast<const char*>(date + 1), date[0]);
        out += ',';
        AppendNumber(out, split.from);
        out += ',';
        AppendNumber(out, split.to);
        out += '}';
    }
    CPSetPascalBytes(text, out);
}

bool ORVTitreDataStructure::SetComputedProperty(short, unsigned char* record, short index, const void* value) const
{
    if (index != kSplitsIndex)
        return false;
    const auto* text = static_cast<const unsigned char*>(value);
    const std::string all(reinterpret_cast<const char*>(text + 1), text[0]);
    short count = 0;
    // Carries "from" to the next item: "{d1,1,2}{d2,5}" is stored as 1 to 2, then 1 to 5. A first
    // item without "from" gets 0.
    short previousFrom = 0;
    std::size_t start = 0;
    while (start < all.size() && count < Titre::kMaxSplits) {
        std::size_t end = all.find('}', start);
        end = end == std::string::npos ? all.size() : end + 1;
        const std::string item = all.substr(start, end - start);
        start = end;
        // Below three characters there is nothing between the braces. The cut that follows takes
        // one character off each end.
        if (item.size() < 3)
            continue;
        TitreSplit split;
        if (!ReadItem(item.substr(1, item.size() - 2), previousFrom, &split))
            continue;
        // count moves on only for accepted items, so skipped ones leave no gap.
        WriteSplit(record, count++, split);
        previousFrom = split.from;
    }
    // The text replaces the whole list: an empty one stores 0. Places past the count keep their
    // old bytes, which reading ignores.
    std::memcpy(record + kSplitCountOffset, &count, sizeof count);
    return true;
}
