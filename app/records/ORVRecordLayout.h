#pragma once
// How every stored record of the finance model is laid out and converted.
//
// A record is a packed struct (#pragma pack(push, 1)) whose members sit at
// the offsets of its stored layout, pad bytes spelled out as members, with
// static_asserts on its size and key offsets. Its default constructor gives
// every member (pads included) a value, so nothing unset is ever written.
// Fields of two bytes or more may lie at any even offset, so they may be
// misaligned in memory: use them by value, never bind a reference or a
// pointer to one (write `+op.montant` where a const reference is taken).
//
// Beside the struct, its .cpp keeps one small field table: the offset,
// size and kind of every field that is not a plain byte. That table alone
// drives the record's conversions:
//   Encode(to):   embedded header first, then texts, then dates, then the
//                 byte swap when `to` is big-endian, and the little-endian
//                 fields written little-endian;
//   Decode(from): embedded header first, the little-endian fields read
//                 back, then the byte swap, then texts, then dates (dates
//                 always convert in native order);
//   ByteSwap():   every integer, double and date of the table.
// A record therefore writes, for example:
//   const ORVField kFields[] = {ORV_FIELD(Chequier, prefix, kORVText), ...};
//   static_assert(ORVFieldsFit(kFields, sizeof(Chequier)));
//   void Chequier::Encode(const CPDataEncoding& e) { ORVEncodeFields(this, kFields, e); }

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>

#include "framework/core/CPDate.h"
#include "framework/persistence/CPDataUtils.h"
#include "framework/persistence/CPResourceStorage.h"

// Field types of the stored records.
using Montant = double;  // an amount in the account's currency
using numeric = double;
using CPMonth = unsigned short;     // 1 to 12
using OpStatus = unsigned char;     // 0 planned, 1 committed, 2 reconciled
using MontantType = unsigned char;  // 0 debit (expense), 1 credit (receipt), 2 both
using Boolean = unsigned char;
using DataID = std::uint32_t;
using DataMarker = std::uint32_t;
using VirementKey = std::uint32_t;
using CPDataSize = std::uint32_t;
// Four characters held as a 32-bit value ('EUR '), 0 = none; stored in the
// machine's order and never swapped.
using DeviseCode = std::uint32_t;

// The code of a currency name of up to four characters, padded with spaces:
// the first character in the least significant byte, so the code's bytes in
// memory read as the name.
constexpr DeviseCode ORVDeviseCode(const char (&name)[4])
{
    return DeviseCode(static_cast<unsigned char>(name[0])) | DeviseCode(static_cast<unsigned char>(name[1])) << 8 |
           DeviseCode(static_cast<unsigned char>(name[2])) << 16 | DeviseCode(' ') << 24;
}

enum : OpStatus { kOpPrevue = 0, kOpEngagee = 1, kOpPointee = 2 };
enum : MontantType { kMontantDebit = 0, kMontantCredit = 1, kMontantBoth = 2 };

enum ORVFieldKind : unsigned char {
    kORVInteger,    // 2, 4 or 8-byte integers (an array holds several): swapped
    kORVDouble,     // 8-byte doubles, or an embedded amount type: swapped
    kORVDate,       // CPDate: moved to the date origin, then swapped
    kORVText,       // length byte + characters; size = capacity + 1; converted
    kORVUnswapped,  // kept as the machine holds it (currency codes ...)
    // Integers that stored files hold little-endian whatever their byte
    // order: never swapped by the byte order, brought to and from the host's
    // order by Encode and Decode.
    kORVLittleEndian,
};

struct ORVField {
    std::uint16_t offset;
    std::uint16_t size;  // whole field
    ORVFieldKind kind;
    std::uint16_t unit;  // bytes reversed together by the swap
};

using ORVFieldTable = std::span<const ORVField>;

template <class T>
constexpr std::uint16_t ORVFieldUnit(ORVFieldKind kind)
{
    switch (kind) {
        case kORVDouble: return 8;
        case kORVDate: return 4;
        case kORVInteger:
        case kORVLittleEndian: return sizeof(std::remove_all_extents_t<T>);
        default: return sizeof(T);
    }
}

// The entry of one member of a record.
#define ORV_FIELD(Record, member, kind)                                           \
    ORVField                                                                      \
    {                                                                             \
        offsetof(Record, member), sizeof(Record::member), kind,                   \
            ORVFieldUnit<std::remove_reference_t<decltype(Record::member)>>(kind) \
    }

// A table is sound when its fields lie inside the record in increasing,
// non-overlapping order and each field's size and unit suit its kind.
constexpr bool ORVFieldsFit(ORVFieldTable fields, std::size_t recordSize)
{
    std::size_t end = 0;
    for (const ORVField& f : fields) {
        if (f.offset < end || f.offset + f.size > recordSize || f.size == 0 || f.unit == 0 || f.size % f.unit != 0)
            return false;
        if ((f.kind == kORVInteger || f.kind == kORVLittleEndian) && f.unit != 2 && f.unit != 4 && f.unit != 8)
            return false;
        if ((f.kind == kORVDouble && f.unit != 8) || (f.kind == kORVDate && f.unit != 4))
            return false;
        if (f.kind == kORVText && (f.size < 2 || f.size > 256 || f.unit != f.size))
            return false;
        end = f.offset + f.size;
    }
    return true;
}

// The conversions of the pattern, over the fields of a record in memory.
void ORVByteSwapFields(void* record, ORVFieldTable fields);
void ORVEncodeFields(void* record, ORVFieldTable fields, const CPDataEncoding& to);
void ORVDecodeFields(void* record, ORVFieldTable fields, const CPDataEncoding& from);

// The decoding of the account and group files' own encoding (big-endian,
// Mac Roman, dates from 1904), written out at compile time from a table:
// what ORVDecodeFields does for that encoding (every value of the table
// reversed, each text's length cut to its field), without reading the
// table at run time. The walks of an account decode records by the hundred
// thousand. ORVDecodesByReversal tells whether `from` is that encoding.
bool ORVDecodesByReversal(const CPDataEncoding& from);
template <const auto& Fields>
void ORVDecodeReversedFields(unsigned char* record);

namespace orv_record_layout {

template <std::uint16_t Unit>
inline void ReverseValueAt(unsigned char* at)
{
    if constexpr (Unit == 2) {
        std::uint16_t v;
        std::memcpy(&v, at, 2);
        v = __builtin_bswap16(v);
        std::memcpy(at, &v, 2);
    } else if constexpr (Unit == 4) {
        std::uint32_t v;
        std::memcpy(&v, at, 4);
        v = __builtin_bswap32(v);
        std::memcpy(at, &v, 4);
    } else if constexpr (Unit == 8) {
        std::uint64_t v;
        std::memcpy(&v, at, 8);
        v = __builtin_bswap64(v);
        std::memcpy(at, &v, 8);
    } else {
        for (std::uint16_t low = 0, high = Unit - 1; low < high; ++low, --high)
            std::swap(at[low], at[high]);
    }
}

template <const auto& Fields, std::size_t I>
inline void DecodeReversedField(unsigned char* record)
{
    constexpr ORVField field = Fields[I];
    if constexpr (field.kind == kORVInteger || field.kind == kORVDouble || field.kind == kORVDate) {
        for (unsigned at = field.offset; at < unsigned(field.offset) + field.size; at += field.unit)
            ReverseValueAt<field.unit>(record + at);
    } else if constexpr (field.kind == kORVText) {
        if (record[field.offset] > field.size - 1)
            record[field.offset] = static_cast<unsigned char>(field.size - 1);
    }
    // Little-endian and unswapped fields stay as they are on this
    // (little-endian) host.
}

}  // namespace orv_record_layout

template <const auto& Fields>
void ORVDecodeReversedFields(unsigned char* record)
{
    [record]<std::size_t... I>(std::index_sequence<I...>) {
        (orv_record_layout::DecodeReversedField<Fields, I>(record), ...);
    }(std::make_index_sequence<std::size(Fields)>());
}

// The same conversions for a record whose converted fields are texts and
// 16-bit numbers, walked by `forEach(record, text, number)`: it calls
// text(unsigned char*, size) for each text field and number(short&) for
// each number.
template <class Record, class ForEach>
void ORVEncodeTextsAndShorts(Record& record, ForEach&& forEach, const CPDataEncoding& to)
{
    forEach(
        record,
        [&](unsigned char* text, std::size_t size) {
            const ORVField field{0, static_cast<std::uint16_t>(size), kORVText, static_cast<std::uint16_t>(size)};
            ORVEncodeFields(text, ORVFieldTable(&field, 1), to);
        },
        [&](short& number) { number = CPEncodeNumber(number, to); });
}

template <class Record, class ForEach>
void ORVDecodeTextsAndShorts(Record& record, ForEach&& forEach, const CPDataEncoding& from)
{
    forEach(
        record,
        [&](unsigned char* text, std::size_t size) {
            const ORVField field{0, static_cast<std::uint16_t>(size), kORVText, static_cast<std::uint16_t>(size)};
            ORVDecodeFields(text, ORVFieldTable(&field, 1), from);
        },
        [&](short& number) { number = CPDecodeNumber(number, from); });
}

template <class Record, class ForEach>
void ORVByteSwapShorts(Record& record, ForEach&& forEach)
{
    forEach(
        record, [](unsigned char*, std::size_t) {}, [](short& number) { number = CPByteSwap(number); });
}

// Reads a text field whatever its length byte says: the length is clamped to
// the field's capacity (size - 1) and the text copied into a 256-byte buffer.
unsigned char* ORVReadTextField(const unsigned char* field, std::size_t size, unsigned char* out);

template <std::size_t N>
unsigned char* ORVReadTextField(const unsigned char (&field)[N], unsigned char* out)
{
    return ORVReadTextField(field, N, out);
}
