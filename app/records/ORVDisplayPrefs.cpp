/*
 * Converts the group's display and general settings between memory and stored form, driven by
 * constexpr field tables that give the offset, size and kind of the fields to convert. Each record
 * hands its own table to the shared field functions, and a record that contains others delegates
 * to them: ORVProUserPrefs to its display settings, and those to the colours. The static_asserts
 * tie the larger tables to the record sizes at compile time. The UserColors constructor builds the
 * default palette, and ORVDisplayPrefsFieldTables publishes most of the tables by record.
 */
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVRecordTables.h"

#include <array>

#include "framework/core/CPStringUtils.h"

namespace {

// Each colour: its name, then its three components.
constexpr std::array<ORVField, 2 * kUserColorsCount> colorFields()
{
    // Two entries per colour, 64 in all. Colour 1 starts at byte 28, so its name is the 21 bytes
    // from 28 and its components the 6 bytes from 50; the pad byte between them is left out.
    std::array<ORVField, 2 * kUserColorsCount> fields{};
    for (int i = 0; i < kUserColorsCount; ++i) {
        const auto item = static_cast<std::uint16_t>(i * sizeof(UserColorItem));
        fields[2 * i] = {static_cast<std::uint16_t>(item + offsetof(UserColorItem, name)), sizeof(ColorName), kORVText,
                         sizeof(ColorName)};
        // The element size is that of one component, so the 6 bytes convert as three 16-bit values
        // and not as a single number.
        fields[2 * i + 1] = {static_cast<std::uint16_t>(item + offsetof(UserColorItem, color)), sizeof(RGBColor),
                             kORVInteger, sizeof(unsigned short)};
    }
    return fields;
}
constexpr auto kColorFields = colorFields();
static_assert(ORVFieldsFit(kColorFields, sizeof(UserColors)));

// The colours convert through their own table.
using Std = ORVStdUserPrefs;
// Only multi-byte values are listed; the Booleans are single bytes with no order to change. The
// toolbar position is given as two shorts, since swapping it as one 4-byte value would exchange v
// and h.
constexpr ORVField kStdFields[] = {
    ORV_FIELD(Std, decimales, kORVInteger),      ORV_FIELD(Std, toolBarPos.v, kORVInteger),
    ORV_FIELD(Std, toolBarPos.h, kORVInteger),   ORV_FIELD(Std, titresQtyDecimals, kORVInteger),
    ORV_FIELD(Std, resultDecimals, kORVInteger),
};
static_assert(ORVFieldsFit(kStdFields, sizeof(Std)));

// passWord converts like the texts around it, as the peers reading the
// exchange file expect; a hash is plain ASCII and comes through unchanged.
// The header and the display settings convert through their own tables.
using Pro = ORVProUserPrefs;
constexpr ORVField kProFields[] = {
    ORV_FIELD(Pro, autoIncrement, kORVInteger), ORV_FIELD(Pro, nbOfFactures, kORVInteger),
    ORV_FIELD(Pro, historiqueDate, kORVDate),   ORV_FIELD(Pro, historiqueOffset, kORVInteger),
    ORV_FIELD(Pro, lastReloadDate, kORVDate),   ORV_FIELD(Pro, mark, kORVInteger),
    ORV_FIELD(Pro, passWord, kORVText),
};
// The bound is the start of `display`, not the size of the record: a field reaching into the
// display settings would be converted here and again by their own Encode or Decode.
static_assert(ORVFieldsFit(kProFields, offsetof(Pro, display)));

constexpr ORVField kModuleDisplayFields[] = {ORV_FIELD(ORVModuleDisplayPrefs, dividerPos, kORVInteger)};
constexpr ORVField kDataViewerFields[] = {ORV_FIELD(ORVDataViewerPrefs, sortColumn, kORVInteger)};
constexpr ORVField kGlobalFields[] = {ORV_FIELD(ORVGlobalPrefs, userFileRefId, kORVInteger)};

struct DefaultColor {
    unsigned short red, green, blue;
};

// The first eleven colours; the others are black.
constexpr DefaultColor kNamedColors[] = {
    {0, 0, 0},      {0x9999, 0, 0}, {0, 0, 0x7777},      {0x9999, 0, 0x9999}, {0, 0x5555, 0}, {0, 0, 0x7777},
    {0, 0, 0x7777}, {0x9999, 0, 0}, {0x9999, 0, 0x9999}, {0, 0x5555, 0},      {0, 0, 0x7777},
};
// Also picks the list entry of the numbered names, so adding a colour to the table above moves
// that entry from 12 to 13 and needs the string list changed with it.
constexpr int kNamedColorsCount = static_cast<int>(std::size(kNamedColors));

}  // namespace

// UserColors

UserColors::UserColors()
{
    for (int i = 0; i < kUserColorsCount; ++i) {
        // Length-prefixed text: one length byte and up to 255 characters, cut to the shorter
        // ColorName only at the end.
        unsigned char name[256];
        if (i < kNamedColorsCount) {
            // List entries count from 1, the array from 0.
            CPStrGet(kUserColorNamesList, i + 1, name);
            const DefaultColor& c = kNamedColors[i];
            items[i].color = {c.red, c.green, c.blue};
        } else {
            unsigned char number[256];
            // Every remaining colour shares this one pattern and is told apart by its number,
            // counted from 1: index 11 gets 12 and index 31 gets 32. Its `color` is not assigned
            // here and keeps what RGBColor starts with.
            CPStrGet(kUserColorNamesList, kNamedColorsCount + 1, name);
            CPStrInsertVar(name, 1, CPLongToString(i + 1, number));
        }
        // Mac Roman has one byte a character: the cut never splits one.
        CPStrCopy(name, items[i].name, static_cast<short>(sizeof(ColorName) - 1));
    }
}

void UserColors::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kColorFields, to);
}

void UserColors::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kColorFields, from);
}

void UserColors::ByteSwap()
{
    ORVByteSwapFields(this, kColorFields);
}

// ORVStdUserPrefs

void ORVStdUserPrefs::Encode(const CPDataEncoding& to)
{
    // The colours and kStdFields cover separate bytes, so no field is converted twice. A field
    // added to the record must go into exactly one of the two tables.
    colors.Encode(to);
    ORVEncodeFields(this, kStdFields, to);
}

void ORVStdUserPrefs::Decode(const CPDataEncoding& from)
{
    colors.Decode(from);
    ORVDecodeFields(this, kStdFields, from);
}

void ORVStdUserPrefs::ByteSwap()
{
    colors.ByteSwap();
    ORVByteSwapFields(this, kStdFields);
}

// ORVProUserPrefs

void ORVProUserPrefs::Encode(const CPDataEncoding& to)
{
    // Three disjoint parts in stored order: the header, the fields before offset 306, then the
    // display settings, which in turn convert the colours.
    header.Encode(to);
    ORVEncodeFields(this, kProFields, to);
    display.Encode(to);
}

void ORVProUserPrefs::Decode(const CPDataEncoding& from)
{
    header.Decode(from);
    ORVDecodeFields(this, kProFields, from);
    display.Decode(from);
}

void ORVProUserPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kProFields);
    display.ByteSwap();
}

// The small view records

void ORVModuleDisplayPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kModuleDisplayFields, to);
}

void ORVModuleDisplayPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kModuleDisplayFields, from);
}

void ORVModuleDisplayPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kModuleDisplayFields);
}

void ORVDataViewerPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kDataViewerFields, to);
}

void ORVDataViewerPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kDataViewerFields, from);
}

void ORVDataViewerPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kDataViewerFields);
}

void ORVGlobalPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kGlobalFields, to);
}

void ORVGlobalPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kGlobalFields, from);
}

void ORVGlobalPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kGlobalFields);
}

ORVRecordFieldTables ORVDisplayPrefsFieldTables()
{
    // Static, so the tables outlive the call. The ORVStdUserPrefs and ORVProUserPrefs entries list
    // only those records' direct fields; the colours have an entry of their own.
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(ORVStdUserPrefs, kStdFields),   ORV_RECORD_TABLE(ORVProUserPrefs, kProFields),
        ORV_RECORD_TABLE(UserColors, kColorFields),      ORV_RECORD_TABLE(ORVDataViewerPrefs, kDataViewerFields),
        ORV_RECORD_TABLE(ORVGlobalPrefs, kGlobalFields),
    };
    return kTables;
}
