#include "app/records/ORVRecordLayout.h"

#include <algorithm>
#include <bit>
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

void convertTexts(void* record, ORVFieldTable fields, CPDataStringEncoding from, CPDataStringEncoding to)
{
    for (const ORVField& field : fields) {
        if (field.kind == kORVText)
            convertText(bytesOf(record, field), field.size, from, to);
    }
}

void convertDates(void* record, ORVFieldTable fields, CPDataDateEncoding from, CPDataDateEncoding to)
{
    if (from == to)
        return;
    for (const ORVField& field : fields) {
        if (field.kind != kORVDate)
            continue;
        unsigned char* bytes = bytesOf(record, field);
        for (unsigned at = 0; at < field.size; at += sizeof(CPDate)) {
            CPDate date;
            std::memcpy(&date, bytes + at, sizeof date);
            date = CPEncodeDate(date, from, to);
            std::memcpy(bytes + at, &date, sizeof date);
        }
    }
}

// Little-endian fields between the host's order and the stored one: the
// same reversal both ways, and nothing to do on a little-endian host.
void convertLittleEndian(void* record, ORVFieldTable fields)
{
    if constexpr (std::endian::native == std::endian::little)
        return;
    for (const ORVField& field : fields) {
        if (field.kind != kORVLittleEndian)
            continue;
        unsigned char* bytes = bytesOf(record, field);
        for (unsigned at = 0; at < field.size; at += field.unit)
            std::reverse(bytes + at, bytes + at + field.unit);
    }
}

}  // namespace

void ORVByteSwapFields(void* record, ORVFieldTable fields)
{
    for (const ORVField& field : fields) {
        if (field.kind != kORVInteger && field.kind != kORVDouble && field.kind != kORVDate)
            continue;
        unsigned char* bytes = bytesOf(record, field);
        for (unsigned at = 0; at < field.size; at += field.unit)
            std::reverse(bytes + at, bytes + at + field.unit);
    }
}

void ORVEncodeFields(void* record, ORVFieldTable fields, const CPDataEncoding& to)
{
    convertTexts(record, fields, kCPMacRomanStrings, to.fStringEncoding);
    convertDates(record, fields, kCP1904Dates, to.fDateEncoding);
    if (CPNeedByteSwapping(to))
        ORVByteSwapFields(record, fields);
    convertLittleEndian(record, fields);
}

void ORVDecodeFields(void* record, ORVFieldTable fields, const CPDataEncoding& from)
{
    convertLittleEndian(record, fields);
    if (CPNeedByteSwapping(from))
        ORVByteSwapFields(record, fields);
    convertTexts(record, fields, from.fStringEncoding, kCPMacRomanStrings);
    convertDates(record, fields, from.fDateEncoding, kCP1904Dates);
}

unsigned char* ORVReadTextField(const unsigned char* field, std::size_t size, unsigned char* out)
{
    std::size_t length = std::min<std::size_t>(field[0], size - 1);
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, field + 1, length);
    return out;
}
