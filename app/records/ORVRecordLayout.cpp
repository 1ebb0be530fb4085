#include "app/records/ORVRecordLayout.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

unsigned char* bytesOf(void* record, const ORVField& field)
{
    return static_cast<unsigned char*>(record) + field.offset;
}

// How many of the first bytes of a converted text fit in `capacity` without
// splitting a character of `encoding`.
unsigned wholeCharacters(const unsigned char* text, unsigned capacity, CPDataStringEncoding encoding)
{
    unsigned length = text[0];
    if (length <= capacity)
        return length;
    unsigned n = capacity;
    if (encoding == kCPUTF8Strings) {
        // text[n + 1] is the first byte left out: while it continues a
        // sequence, the character before the cut is incomplete.
        while (n > 0 && (text[n + 1] & 0xC0) == 0x80)
            --n;
    } else if (encoding == kCPUnicodeStrings) {
        n &= ~1u;
    }
    return n;
}

void convertText(unsigned char* field, unsigned size, CPDataStringEncoding from, CPDataStringEncoding to)
{
    const unsigned capacity = size - 1;
    if (field[0] > capacity)
        field[0] = static_cast<unsigned char>(capacity);
    if (from == to)
        return;
    unsigned char text[256];
    std::memcpy(text, field, field[0] + 1u);
    CPEncodeString(text, from, to);
    unsigned length = wholeCharacters(text, capacity, to);
    field[0] = static_cast<unsigned char>(length);
    std::memcpy(field + 1, text + 1, length);
    std::memset(field + 1 + length, 0, capacity - length);
}

template <class U>
U byteSwapped(U v)
{
    if constexpr (sizeof(U) == 2)
        return __builtin_bswap16(v);
    else if constexpr (sizeof(U) == 4)
        return __builtin_bswap32(v);
    else
        return __builtin_bswap64(v);
}

template <class U>
void swapEach(unsigned char* bytes, unsigned size)
{
    for (unsigned at = 0; at < size; at += sizeof(U)) {
        U v;
        std::memcpy(&v, bytes + at, sizeof v);
        v = byteSwapped(v);
        std::memcpy(bytes + at, &v, sizeof v);
    }
}

// Reverses each `unit`-byte value of a field in place.
void swapUnits(unsigned char* bytes, unsigned size, unsigned unit)
{
    switch (unit) {
        case 2: swapEach<std::uint16_t>(bytes, size); break;
        case 4: swapEach<std::uint32_t>(bytes, size); break;
        case 8: swapEach<std::uint64_t>(bytes, size); break;
        default:
            for (unsigned at = 0; at < size; at += unit)
                std::reverse(bytes + at, bytes + at + unit);
    }
}

void convertDateField(unsigned char* bytes, unsigned size, CPDataDateEncoding from, CPDataDateEncoding to)
{
    for (unsigned at = 0; at < size; at += sizeof(CPDate)) {
        CPDate date;
        std::memcpy(&date, bytes + at, sizeof date);
        date = CPEncodeDate(date, from, to);
        std::memcpy(bytes + at, &date, sizeof date);
    }
}

// Little-endian fields are brought between the host's order and the stored
// one by the same reversal both ways: nothing to do on a little-endian host.
constexpr bool kLittleEndianHost = std::endian::native == std::endian::little;

bool isSwapped(ORVFieldKind kind)
{
    return kind == kORVInteger || kind == kORVDouble || kind == kORVDate;
}

}  // namespace

void ORVByteSwapFields(void* record, ORVFieldTable fields)
{
    for (const ORVField& field : fields) {
        if (isSwapped(field.kind))
            swapUnits(bytesOf(record, field), field.size, field.unit);
    }
}

// Each field in one pass, in the order that undoes (or makes) the stored
// form: byte order first and text and date origin last when decoding, the
// reverse when encoding.
void ORVEncodeFields(void* record, ORVFieldTable fields, const CPDataEncoding& to)
{
    const bool swap = CPNeedByteSwapping(to);
    const bool dates = to.fDateEncoding != kCP1904Dates;
    for (const ORVField& field : fields) {
        unsigned char* bytes = bytesOf(record, field);
        if (field.kind == kORVText) {
            convertText(bytes, field.size, kCPMacRomanStrings, to.fStringEncoding);
            continue;
        }
        if (field.kind == kORVDate && dates)
            convertDateField(bytes, field.size, kCP1904Dates, to.fDateEncoding);
        if (swap && isSwapped(field.kind))
            swapUnits(bytes, field.size, field.unit);
        if (!kLittleEndianHost && field.kind == kORVLittleEndian)
            swapUnits(bytes, field.size, field.unit);
    }
}

void ORVDecodeFields(void* record, ORVFieldTable fields, const CPDataEncoding& from)
{
    const bool swap = CPNeedByteSwapping(from);
    const bool dates = from.fDateEncoding != kCP1904Dates;
    for (const ORVField& field : fields) {
        unsigned char* bytes = bytesOf(record, field);
        if (!kLittleEndianHost && field.kind == kORVLittleEndian)
            swapUnits(bytes, field.size, field.unit);
        if (swap && isSwapped(field.kind))
            swapUnits(bytes, field.size, field.unit);
        if (field.kind == kORVText)
            convertText(bytes, field.size, from.fStringEncoding, kCPMacRomanStrings);
        else if (field.kind == kORVDate && dates)
            convertDateField(bytes, field.size, from.fDateEncoding, kCP1904Dates);
    }
}

unsigned char* ORVReadTextField(const unsigned char* field, std::size_t size, unsigned char* out)
{
    std::size_t length = std::min<std::size_t>(field[0], size - 1);
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, field + 1, length);
    return out;
}
