/*
 * Reads, writes, streams and describes fixed-layout records through a table of properties,
 * numbered from 1, that a derived structure supplies as identifier, type, offset and size. The raw
 * GetProperty and SetProperty copy bytes between a record and a value buffer; the text forms, the
 * stream form and the Mac/Windows text conversions go through them. A stream carries each
 * property's identifier and type, so StreamToData can match what it reads to the present layout.
 * The SQL part turns the same descriptions into a CREATE TABLE statement. The companions at the
 * end tie a structure to a resource set or bind one property.
 */
#include "framework/persistence/CPDataStructure.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPTextConverter.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"

namespace {

// The bare short thrown for a date or number text that does not read.
constexpr short kCPBadTextError = 9;

// What a structure says of one property. The defaults describe a property without bytes in the
// record, which InRecord refuses.
struct PropertyInfo {
    unsigned int identifier = kCPUnknownProperty;
    unsigned int type = kCPUnknownProperty;
    int offset = 0;
    unsigned int size = 0;
};

PropertyInfo InfoOf(const CPDataStructure& structure, short index)
{
    PropertyInfo info;
    structure.GetPropertyInfos(index, &info.identifier, &info.type, &info.offset, &info.size);
    return info;
}

// Asks for the layout as held in the record, which the in-place conversions go by. The base class
// answers the same as GetPropertyInfos, but the identifier is not filled in here and stays
// kCPUnknownProperty.
PropertyInfo StorageOf(const CPDataStructure& structure, short index)
{
    PropertyInfo info;
    structure.GetPropertyStorage(index, &info.type, &info.offset, &info.size);
    return info;
}

// A negative offset or a zero size marks a property with no bytes in the record, such as the name
// in CPResourceStructure, whose offset is -1. The raw accessors and EndianSwap pass over it.
bool InRecord(const PropertyInfo& info)
{
    return info.offset >= 0 && info.size > 0;
}

std::string Decimal(long value)
{
    return std::to_string(value);
}

// A length-prefixed text stored in `capacity` bytes keeps capacity - 1
// characters; the length byte of the source is not trusted beyond them.
void CopyCutText(const unsigned char* src, unsigned char* dst, unsigned int capacity)
{
    // `capacity` must be at least 1, or capacity - 1 would wrap; both callers make sure of it by
    // testing InRecord first. With a capacity of 32 and a length byte of 40, 31 characters are
    // copied and the new length byte is 31.
    unsigned int n = std::min<unsigned int>(src[0], capacity - 1);
    std::memmove(dst + 1, src + 1, n);
    dst[0] = static_cast<unsigned char>(n);
}

// A value of any type in a buffer large enough for the property's size and
// for a whole length-prefixed text.
struct ValueBuffer {
    // Zero-filled, so a property with no bytes in the record reads as 0 or as an empty text when
    // the raw GetProperty leaves the buffer alone. A size of 4 gives 264 bytes, a size of 600
    // gives 608.
    explicit ValueBuffer(unsigned int size) : bytes(std::max<unsigned int>(size, 256) + 8, 0) {}
    void* data() { return bytes.data(); }
    unsigned char* text() { return bytes.data(); }
    template <class T>
    T get() const
    {
        T value;
        std::memcpy(&value, bytes.data(), sizeof value);
        return value;
    }
    template <class T>
    void put(T value)
    {
        std::memcpy(bytes.data(), &value, sizeof value);
    }
    std::vector<unsigned char> bytes;
};

// Goes through a local value with memcpy because the offset of a field need not be aligned for T.
template <class T>
void SwapAt(unsigned char* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    value = CPByteSwap(value);
    std::memcpy(p, &value, sizeof value);
}

// `letter` in `text` at `position` replaced by `value`.
std::string Replaced(const std::string& text, std::size_t position, const std::string& value)
{
    return text.substr(0, position) + value + text.substr(position + 1);
}

// `preferred` wins wherever it stands: in "Y/A", asking for 'A' then 'Y' gives 2, not 0. The
// answer is npos when neither letter is there.
std::size_t FindFirstOf(const std::string& text, char preferred, char other)
{
    std::size_t p = text.find(preferred);
    return p != std::string::npos ? p : text.find(other);
}

// Tries the text on a copy of its own and drops the date, so DateOfText can test one day after
// another without touching the caller's text.
bool ReadsAsDate(const std::string& text)
{
    unsigned char buffer[256];
    CPSetPascalBytes(buffer, text);
    CPDate date;
    return CPStrToDate(buffer, &date, false);
}

// The letters of a date text that stand for parts of today, replaced in
// `text`; then the text read as a typed date.
CPDate DateOfText(unsigned char* text)
{
    // Month and year go in before the day, because the end-of-month search needs both to tell
    // which days exist. Where dates read day first, "F/M/A" in April 2023 becomes "F/4/2023"; 31
    // is refused, and "30/4/2023" is kept. Only the first occurrence of a letter is replaced, and
    // 'J' or 'D' is looked for only when there is no 'F' or 'E'.
    std::string t = CPPascalBytes(text);
    std::size_t p = t.find('M');
    if (p != std::string::npos)
        t = Replaced(t, p, Decimal(CPGetCurrentMonth()));
    p = FindFirstOf(t, 'A', 'Y');
    if (p != std::string::npos)
        t = Replaced(t, p, Decimal(CPGetCurrentYear()));
    p = FindFirstOf(t, 'F', 'E');
    if (p != std::string::npos) {
        // The end of the month: 31, lowered until the month has that day.
        int day = 31;
        std::string candidate = Replaced(t, p, Decimal(day));
        // Each try starts again from `t`, which still has the letter at `p`. Day 1 is taken
        // without a test, so a text that is wrong for another reason ends the loop and is refused
        // by the final reading below.
        while (day > 1 && !ReadsAsDate(candidate))
            candidate = Replaced(t, p, Decimal(--day));
        t = candidate;
    } else {
        p = FindFirstOf(t, 'J', 'D');
        if (p != std::string::npos)
            t = Replaced(t, p, Decimal(CPGetCurrentDayOfMonth()));
    }
    // The caller's text is rewritten before it is read, so it stays changed even when the reading
    // fails. Its buffer needs room for a longer text, since one letter can become a four-digit
    // year.
    CPSetPascalBytes(text, t);
    CPDate date = 0;
    if (!CPStrToDate(text, &date, false))
        throw kCPBadTextError;
    return date;
}

// Mac Roman characters of property names and what they become in SQL
// column names: '_', removed (0), or a plain letter.
unsigned char SQLNameCharacter(unsigned char c, bool* keep)
{
    *keep = true;
    // The cases are Mac Roman bytes, so a name must get here before any conversion to another
    // encoding. A byte without a case passes unchanged. `keep` tells a removed character apart
    // from a replaced one.
    switch (c) {
        case ' ':
        case '&':
        case '\'':
        case 0xA4: /* § */ return '_';
        case '!':
        case '"':
        case '$':
        case '%':
        case '(':
        case ')':
        case '?':
        case 0xDB: /* € */ *keep = false; return 0;
        case 0x80:
        case 0xCB:
        case 0xE5: return 'A';  // Ä À Â
        case 0x83:
        case 0xE6:
        case 0xE8:
        case 0xE9: return 'E';  // É Ê Ë È
        case 0xEB:
        case 0xEC: return 'I';  // Î Ï
        case 0x85:
        case 0xEF: return 'O';  // Ö Ô
        case 0x86:
        case 0xF3: return 'U';  // Ü Û
        case 0x88:
        case 0x89:
        case 0x8A: return 'a';  // à â ä
        case 0x8E:
        case 0x8F:
        case 0x90:
        case 0x91: return 'e';  // é è ê ë
        case 0x94:
        case 0x95: return 'i';  // î ï
        case 0x99:
        case 0x9A:
        case 0xA1: return 'o';  // ô ö °
        case 0x9D:
        case 0x9F: return 'u';  // ù ü
        default: return c;
    }
}

// An identifier between back-quotes; a back-quote inside it is doubled so
// that it cannot end the identifier.
std::string BackQuoted(const std::string& name)
{
    std::string out = "`";
    for (char c : name) {
        out += c;
        if (c == '`')
            out += '`';
    }
    return out + "`";
}

void WriteLine(CPTextStream& stream, const std::string& line)
{
    // A length-prefixed text holds at most 255 bytes, so a line of 600 goes out as 255, 255 and
    // 90. The end of line is written once, after the last piece; an empty line gives that alone.
    for (std::size_t from = 0; from < line.size(); from += 255) {
        unsigned char chunk[256];
        CPSetPascalBytes(chunk, line.substr(from, 255));
        stream.WriteText(chunk, false);
    }
    stream.WriteEndOfLine(false);
}

}  // namespace

// ---------------------------------------------------------------------------
// Description and raw values

CPDataStructure::CPDataStructure(short count) : mCount(count) {}

CPDataStructure::~CPDataStructure() = default;

// Property numbers run from 1 up to and including this count, as the loops below do.
short CPDataStructure::GetNbOfProperties() const
{
    return mCount;
}

// The base class names no property and places none in the record. Until a derived structure
// describes its own, the raw accessors do nothing and the text form is empty.
unsigned char* CPDataStructure::GetPropertyName(short, unsigned char* name) const
{
    return CPStrClear(name);
}

void CPDataStructure::GetPropertyInfos(short, unsigned int* identifier, unsigned int* type, int* offset,
                                       unsigned int* size) const
{
    *identifier = kCPUnknownProperty;
    *type = kCPUnknownProperty;
    *offset = 0;
    *size = 0;
}

void CPDataStructure::GetPropertyStorage(short index, unsigned int* type, int* offset, unsigned int* size) const
{
    unsigned int identifier = 0;
    GetPropertyInfos(index, &identifier, type, offset, size);
}

// `value` needs room for the property's size, or for up to 256 bytes when it is a text. A property
// outside the record leaves `value` as it was, so a caller that wants a default must put it there
// first, as ValueBuffer does with its zeros.
void CPDataStructure::GetProperty(void* record, short index, void* value) const
{
    PropertyInfo info = InfoOf(*this, index);
    if (!InRecord(info))
        return;
    const unsigned char* field = static_cast<const unsigned char*>(record) + info.offset;
    if (info.type == kCPPStringProperty)
        CopyCutText(field, static_cast<unsigned char*>(value), std::min<unsigned int>(info.size, 256));
    else
        std::memcpy(value, field, info.size);
}

// The size in the property table, not the caller, decides how many bytes are read from `value`. A
// text is cut to its field, and only its length byte and characters are written, so bytes of a
// longer former text can remain after it.
void CPDataStructure::SetProperty(void* record, short index, void* value) const
{
    PropertyInfo info = InfoOf(*this, index);
    if (!InRecord(info))
        return;
    unsigned char* field = static_cast<unsigned char*>(record) + info.offset;
    if (info.type == kCPPStringProperty)
        CopyCutText(static_cast<const unsigned char*>(value), field, std::min<unsigned int>(info.size, 256));
    else
        std::memcpy(field, value, info.size);
}

// ---------------------------------------------------------------------------
// Text values

unsigned char* CPDataStructure::GetProperty(void* record, short index, unsigned char* text) const
{
    // The raw value is read with value.data(), whose void* type picks the raw overload; an
    // unsigned char* there would pick this method again and recurse without end. A type with no
    // text form gives an empty text.
    PropertyInfo info = InfoOf(*this, index);
    ValueBuffer value(info.size);
    CPStrClear(text);
    switch (info.type) {
        case kCPBoolProperty:
            GetProperty(record, index, value.data());
            return CPStrGet(257, value.get<unsigned char>() ? 1 : 2, text);
        case kCPCharProperty:
            GetProperty(record, index, value.data());
            return CPStrConcat(text, value.get<unsigned char>());
        case kCPDateProperty: {
            GetProperty(record, index, value.data());
            // A date of 0 stands for no date and gives an empty text.
            CPDate date = value.get<CPDate>();
            return date ? CPDateToStr(date, text) : text;
        }
        case kCPEnumProperty:
            GetProperty(record, index, value.data());
            return CPLongToString(value.get<unsigned char>(), text);
        case kCPLongProperty:
            GetProperty(record, index, value.data());
            return CPLongToString(value.get<std::int32_t>(), text);
        case kCPNumProperty:
            GetProperty(record, index, value.data());
            return MacNumToStr(value.get<double>(), text, 2, false);
        case kCPPStringProperty: GetProperty(record, index, value.data()); return CPStrCopy(value.text(), text);
        case kCPResIDProperty:
        case kCPShortProperty:
            GetProperty(record, index, value.data());
            return CPLongToString(value.get<short>(), text);
        default: return text;
    }
}

unsigned char* CPDataStructure::SetProperty(void* record, short index, unsigned char* text) const
{
    // The text is converted in full before the record is touched, so a date or number that does
    // not read leaves the field as it was. What is thrown then is a short, which a handler for
    // CPException does not catch. A type with no text form returns without writing.
    PropertyInfo info = InfoOf(*this, index);
    ValueBuffer value(info.size);
    switch (info.type) {
        case kCPBoolProperty: {
            unsigned char no[256];
            CPStrGet(257, 2, no);
            // False is an empty text or the exact bytes of string 2 of list 257, the one
            // GetProperty gives for false; any other text gives 1, another spelling included. The
            // lengths are compared first so that memcmp stays inside both texts.
            bool isFalse = text[0] == 0 || (text[0] == no[0] && std::memcmp(text + 1, no + 1, no[0]) == 0);
            value.put<unsigned char>(isFalse ? 0 : 1);
            break;
        }
        // An empty text stores 0; of a longer one only the first character is kept.
        case kCPCharProperty: value.put<unsigned char>(text[0] ? text[1] : 0); break;
        case kCPDateProperty: value.put<CPDate>(DateOfText(text)); break;
        case kCPEnumProperty: value.put<unsigned char>(static_cast<unsigned char>(CPStringToLong(text))); break;
        case kCPLongProperty: value.put<std::int32_t>(CPStringToLong(text)); break;
        case kCPNumProperty: {
            // Property texts come from files written under any locale: "."
            // and "," are both decimal signs there.
            double number = 0;
            if (!CPFileStrToNum(text, &number, CPFileDecimalSign::either, kCPFileBlankGrouping))
                throw kCPBadTextError;
            value.put<double>(number);
            break;
        }
        case kCPPStringProperty: CPStrCopy(text, value.text()); break;
        case kCPResIDProperty:
        case kCPShortProperty: value.put<short>(static_cast<short>(CPStringToLong(text))); break;
        default: return text;
    }
    SetProperty(record, index, value.data());
    return text;
}

// ---------------------------------------------------------------------------
// Records of a set by name

unsigned char* CPDataStructure::GetProperty(CPResourceSet& set, short id, unsigned char* name) const
{
    // An id of 0 means no record. An id whose record is no longer in the set gives an empty name
    // too, without asking the set for it.
    if (id != 0 && set.ResourceExists(id))
        return set.GetResourceName(id, name);
    return CPStrClear(name);
}

unsigned char* CPDataStructure::SetProperty(CPResourceSet& set, unsigned char* name, short* id, bool create,
                                            void* defaultRecord) const
{
    *id = 0;
    // An empty name stands for no record: *id stays 0 and nothing is created, even with `create`
    // set.
    if (name[0] == 0)
        return name;
    if (set.ResourceExists(name)) {
        *id = set.GetResourceID(name);
    } else if (create && defaultRecord) {
        // Reached only when no record has this name. MakeUniqueName works on the caller's buffer,
        // which is also what this method returns. The length passed with `defaultRecord` is
        // GetDefaultSize(), so it must hold that many bytes. *id is set last and stays 0 if adding
        // the record throws.
        short newID = set.GetUniqueID();
        set.MakeUniqueName(name);
        set.AddResource(newID, name, defaultRecord, set.GetDefaultSize(), nullptr);
        *id = newID;
    }
    return name;
}

bool CPDataStructure::FindPropertyIndex(const unsigned char* name, unsigned int* index) const
{
    // Names are compared byte for byte, so case and accents count. The first match wins when two
    // properties share a name, and *index is left alone when none matches.
    unsigned char candidate[256];
    for (short i = 1; i <= GetNbOfProperties(); ++i) {
        GetPropertyName(i, candidate);
        if (candidate[0] == name[0] && std::memcmp(candidate + 1, name + 1, name[0]) == 0) {
            *index = static_cast<unsigned int>(i);
            return true;
        }
    }
    return false;
}

// StreamToData uses this to find where a stored property now lives, so an identifier should belong
// to one property: the first match hides later ones. *index is left alone on false.
bool CPDataStructure::FindProperty(unsigned int identifier, unsigned int* index) const
{
    for (short i = 1; i <= GetNbOfProperties(); ++i) {
        if (InfoOf(*this, i).identifier == identifier) {
            *index = static_cast<unsigned int>(i);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Self-describing stream form

void CPDataStructure::DataToStream(void* record, CPStream& stream, const CPDataEncoding& encoding)
{
    // The form is the count, then for each property its identifier, its type and, when the type
    // has one, its value. StreamToData relies on this order and on the width of each value, so a
    // change here needs the same change there. Identifiers and types are written without
    // CPEncodeNumber; the count and the numeric values go through it.
    std::int32_t count = GetNbOfProperties();
    stream.WriteLong(CPEncodeNumber(count, encoding));
    for (short i = 1; i <= GetNbOfProperties(); ++i) {
        PropertyInfo info = InfoOf(*this, i);
        stream.WriteLong(info.identifier);
        stream.WriteLong(info.type);
        ValueBuffer value(info.size);
        switch (info.type) {
            case kCPBoolProperty:
                GetProperty(record, i, value.data());
                stream.WriteBool(value.get<unsigned char>() != 0);
                break;
            case kCPCharProperty:
                GetProperty(record, i, value.data());
                stream.WriteChar(static_cast<char>(CPEncodeChar(value.get<unsigned char>(), encoding)));
                break;
            case kCPDateProperty:
                GetProperty(record, i, value.data());
                // The date is converted first and the resulting number encoded after; the reader
                // undoes the two in the opposite order.
                stream.WriteLong(CPEncodeNumber(CPEncodeDate(value.get<CPDate>(), encoding), encoding));
                break;
            case kCPEnumProperty:
                GetProperty(record, i, value.data());
                // The one-byte value is widened to a short in the stream, and the reader narrows
                // it again.
                stream.WriteShort(CPEncodeNumber(static_cast<short>(value.get<unsigned char>()), encoding));
                break;
            case kCPLongProperty:
                GetProperty(record, i, value.data());
                stream.WriteLong(CPEncodeNumber(value.get<std::int32_t>(), encoding));
                break;
            case kCPNumProperty:
                GetProperty(record, i, value.data());
                stream.WriteDouble(CPEncodeNumber(value.get<double>(), encoding));
                break;
            case kCPPStringProperty:
                GetProperty(record, i, value.text());
                // The encoding works on the buffer's text, so the record keeps its own.
                stream.WriteString(CPEncodeString(value.text(), encoding));
                break;
            case kCPResIDProperty:
            case kCPShortProperty:
                GetProperty(record, i, value.data());
                stream.WriteShort(CPEncodeNumber(value.get<short>(), encoding));
                break;
            // The property is still counted, and its identifier and type are already written. The
            // reader meets the same type, takes no value and goes on to the next property.
            default: break;
        }
    }
}

void CPDataStructure::StreamToData(CPStream& stream, void* record, const CPDataEncoding& encoding)
{
    // `stored` is the count of the structure that wrote the stream, not of this one: a stream of
    // 12 properties is read through all 12 even when this structure has 10. Properties the stream
    // lacks keep the value they have in `record`, so the caller should fill in defaults first.
    std::int32_t stored = 0;
    stream.ReadLong(&stored);
    stored = CPDecodeNumber(stored, encoding);
    for (std::int32_t n = 0; n < stored; ++n) {
        unsigned int identifier = 0, type = 0;
        stream.ReadFourCharCode(&identifier);
        stream.ReadFourCharCode(&type);
        ValueBuffer value(256);
        switch (type) {
            case kCPBoolProperty: {
                unsigned char b = 0;
                stream.ReadBool(&b);
                value.put<unsigned char>(b ? 1 : 0);
                break;
            }
            case kCPCharProperty: {
                char c = 0;
                stream.ReadChar(&c);
                value.put<unsigned char>(CPDecodeChar(static_cast<unsigned char>(c), encoding));
                break;
            }
            case kCPDateProperty: {
                unsigned int date = 0;
                stream.ReadLong(&date);
                value.put<CPDate>(CPDecodeDate(CPDecodeNumber(date, encoding), encoding));
                break;
            }
            case kCPEnumProperty: {
                short widened = 0;
                stream.ReadShort(&widened);
                value.put<unsigned char>(static_cast<unsigned char>(CPDecodeNumber(widened, encoding)));
                break;
            }
            case kCPLongProperty: {
                std::int32_t v = 0;
                stream.ReadLong(&v);
                value.put<std::int32_t>(CPDecodeNumber(v, encoding));
                break;
            }
            case kCPNumProperty: {
                double v = 0;
                stream.ReadDouble(&v);
                value.put<double>(CPDecodeNumber(v, encoding));
                break;
            }
            case kCPPStringProperty:
                stream.ReadPString(value.text());
                CPDecodeString(value.text(), encoding);
                break;
            case kCPResIDProperty:
            case kCPShortProperty: {
                short v = 0;
                stream.ReadShort(&v);
                value.put<short>(CPDecodeNumber(v, encoding));
                break;
            }
            default: continue;  // a type without a stream value
        }
        unsigned int index = 0;
        // The value has been read by now even if nobody wants it, which leaves the stream at the
        // next property. An identifier this structure does not have, or one whose type has
        // changed, is dropped and the record keeps what it had.
        if (!FindProperty(identifier, &index) || InfoOf(*this, static_cast<short>(index)).type != type)
            continue;
        if (type == kCPPStringProperty)
            SetProperty(record, static_cast<short>(index), value.text());
        else
            SetProperty(record, static_cast<short>(index), value.data());
    }
}

// ---------------------------------------------------------------------------
// In-place conversions

void CPDataStructure::EndianSwap(void* record)
{
    // Works in the record itself, and a second call undoes the first. Nothing in the record tells
    // which order it is in, so the caller has to know.
    unsigned char* bytes = static_cast<unsigned char*>(record);
    for (short i = 1; i <= GetNbOfProperties(); ++i) {
        PropertyInfo info = StorageOf(*this, i);
        if (!InRecord(info))
            continue;
        unsigned char* field = bytes + info.offset;
        switch (info.type) {
            case kCPDateProperty:
            case kCPLongProperty:
                // The size tests here and below keep a swap from reaching past a field narrower
                // than its type.
                if (info.size >= 4)
                    SwapAt<std::uint32_t>(field);
                break;
            case kCPResIDProperty:
            case kCPShortProperty:
                if (info.size >= 2)
                    SwapAt<std::uint16_t>(field);
                break;
            case kCPColorProperty:
                // Three 16-bit parts, swapped one by one as far as the size goes: 6 bytes give all
                // three, 4 bytes the first two.
                for (unsigned int c = 0; c < 3 && 2 * c + 2 <= info.size; ++c)
                    SwapAt<std::uint16_t>(field + 2 * c);
                break;
            default: break;
        }
    }
}

void CPDataStructure::MacWinSwap(void* record)
{
    EndianSwap(record);
}

namespace {

void ConvertTexts(CPDataStructure& structure, void* record, unsigned char* (*convert)(unsigned char*))
{
    for (short i = 1; i <= structure.GetNbOfProperties(); ++i) {
        if (StorageOf(structure, i).type != kCPPStringProperty)
            continue;
        unsigned char text[256];
        // The casts to void* pick the raw accessors. The conversion runs on a copy, and storing it
        // back cuts the text to its field again.
        structure.GetProperty(record, i, static_cast<void*>(text));
        convert(text);
        structure.SetProperty(record, i, static_cast<void*>(text));
    }
}

}  // namespace

// Converts the record in place, numbers first and texts after, so it must run once per record.
// WinToMac makes the same byte swap, which is its own inverse, with the opposite text conversion.
void CPDataStructure::MacToWin(void* record)
{
    MacWinSwap(record);
    ConvertTexts(*this, record, &CPMacToWin);
}

void CPDataStructure::WinToMac(void* record)
{
    MacWinSwap(record);
    ConvertTexts(*this, record, &CPWinToMac);
}

// ---------------------------------------------------------------------------
// SQL

unsigned char* CPDataStructure::GetPropertySQLType(short index, unsigned char* type)
{
    // The size of a text counts its length byte, so a field of 32 bytes gives varchar(32) though
    // it holds 31 characters. A type with no case gives an empty text.
    PropertyInfo info = InfoOf(*this, index);
    const char* fixed = nullptr;
    switch (info.type) {
        case kCPBoolProperty: fixed = "tinyint(1)"; break;
        case kCPCharProperty: fixed = "varchar(1)"; break;
        case kCPCodeProperty: fixed = "varchar(4)"; break;
        case kCPColorProperty: fixed = "varchar(30)"; break;
        case kCPDateProperty: fixed = "datetime"; break;
        case kCPEnumProperty:
        case kCPLongProperty:
        case kCPResIDProperty:
        case kCPShortProperty: fixed = "int(11)"; break;
        case kCPFileSpecProperty: fixed = "varchar(256)"; break;
        case kCPNumProperty: fixed = "float"; break;
        case kCPPStringProperty: CPSetPascalBytes(type, "varchar(" + std::to_string(info.size) + ")"); return type;
        default: return CPStrClear(type);
    }
    CPSetPascalBytes(type, fixed);
    return type;
}

void CPDataStructure::GetPropertySQLInfos(short index, unsigned char* name, bool* notNull, unsigned char* defaultText,
                                          CPSQLKey* key)
{
    // The column name is the property name passed through SQLNameCharacter: "Date d'achat (%)"
    // becomes "Date_d_achat_", the spaces and the apostrophe turned into "_" and the last three
    // characters removed. The base answer allows nulls and gives no default and no key.
    unsigned char propertyName[256];
    GetPropertyName(index, propertyName);
    std::string column;
    for (int i = 1; i <= propertyName[0]; ++i) {
        bool keep = true;
        unsigned char c = SQLNameCharacter(propertyName[i], &keep);
        if (keep)
            column += static_cast<char>(c);
    }
    CPSetPascalBytes(name, column);
    *notNull = false;
    CPStrClear(defaultText);
    *key = kCPSQLNoKey;
}

unsigned char* CPDataStructure::GetPropertySQLData(void* record, short index, unsigned char* text)
{
    // This is the plain text form, neither quoted nor escaped; CPSQLWriteQuotedText does both.
    return GetProperty(record, index, text);
}

void CPDataStructure::CreateSQLTable(unsigned char* table, CPTextStream& stream, bool drop, bool withID,
                                     long autoIncrement)
{
    short count = GetNbOfProperties();
    // With no property and no id, nothing would stand between the parentheses of the statement.
    if (count <= 0 && !withID)
        throw CPException(2, 258, 5);
    const std::string tableName = BackQuoted(CPPascalBytes(table));

    // The lines between the parentheses, each followed by a comma but the last.
    std::vector<std::string> lines;
    // Kept apart so that the key lines follow all the columns, whatever property asked for them.
    std::vector<std::string> keys;
    std::map<std::string, int> uses;
    if (withID)
        lines.push_back("  `id` int(11) NOT NULL auto_increment");
    for (short i = 1; i <= count; ++i) {
        unsigned char name[256], type[256], defaultText[256];
        bool notNull = false;
        CPSQLKey key = kCPSQLNoKey;
        GetPropertySQLInfos(i, name, &notNull, defaultText, &key);
        GetPropertySQLType(i, type);
        // A name met before in the table takes "_2", "_3" and on, so that
        // every column can be told apart.
        std::string plain = CPPascalBytes(name);
        // The count of a new name starts at 0, so the first "Nom" stays as it is, the second
        // becomes "Nom_2" and the third "Nom_3". The key lines use the changed name too.
        if (const int seen = ++uses[plain]; seen > 1)
            plain += "_" + std::to_string(seen);
        const std::string column = BackQuoted(plain);
        std::string line = "  " + column + " " + CPPascalBytes(type);
        if (notNull)
            line += " NOT NULL";
        // The default goes in exactly as given, so GetPropertySQLInfos must supply it as SQL, with
        // its quotes when it is a text.
        if (defaultText[0])
            line += " default " + CPPascalBytes(defaultText);
        lines.push_back(line);
        if (key == kCPSQLKey)
            keys.push_back("  KEY " + column + " (" + column + ")");
        else if (key == kCPSQLUniqueKey)
            keys.push_back("  UNIQUE KEY " + column + " (" + column + ")");
    }
    if (withID)
        lines.push_back("  UNIQUE KEY `id` (`id`)");
    lines.insert(lines.end(), keys.begin(), keys.end());

    if (drop)
        WriteLine(stream, "DROP TABLE IF EXISTS " + tableName + ";");
    WriteLine(stream, "CREATE TABLE " + tableName + " (");
    // The commas wait until columns and keys are all gathered, because only then is the last line
    // known.
    for (std::size_t i = 0; i < lines.size(); ++i)
        WriteLine(stream, i + 1 < lines.size() ? lines[i] + "," : lines[i]);
    std::string end = ")";
    // Only the id column is declared auto_increment, so the starting value is given only with it;
    // zero or less leaves the clause out.
    if (withID && autoIncrement > 0)
        end += " AUTO_INCREMENT=" + std::to_string(autoIncrement);
    WriteLine(stream, end + ";");
}

void CPDataStructure::InsertSQLData(void*, CPTextStream&) {}

std::string CPSQLEscapeText(const unsigned char* text)
{
    // Quotes and backslashes are doubled, so "l'an" becomes "l''an". The backslash needs it
    // because MySQL takes it as an escape by default, and one at the end of a text would otherwise
    // swallow the closing quote.
    std::string out;
    out.reserve(text[0] + 8);
    for (int i = 1; i <= text[0]; ++i) {
        char c = static_cast<char>(text[i]);
        out += c;
        if (c == '\'' || c == '\\')
            out += c;
    }
    return out;
}

void CPSQLWriteQuotedText(CPStream& stream, const unsigned char* text)
{
    // Written as bytes in one call because the result can outgrow a length-prefixed text: 255
    // quotes make 510 bytes, 512 with the outer pair. An empty text gives just the two quotes.
    std::string quoted = "'" + CPSQLEscapeText(text) + "'";
    stream.WriteData(quoted.data(), static_cast<unsigned int>(quoted.size()));
}

// ---------------------------------------------------------------------------
// Companions

CPResourceStructure::CPResourceStructure(short count, CPResourceSet* set) : CPDataStructure(count), mSet(set) {}

unsigned char* CPResourceStructure::GetPropertyName(short index, unsigned char* name) const
{
    return CPStrGet(274, index, name);
}

void CPResourceStructure::GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                                           unsigned int* size) const
{
    // Property 1 is the record's name, which lives in the set and not in the record. Its offset of
    // -1 keeps the base accessors and EndianSwap away from the record's bytes, and 256 is the room
    // of a whole length-prefixed text.
    if (index != 1) {
        CPDataStructure::GetPropertyInfos(index, identifier, type, offset, size);
        return;
    }
    *identifier = 'name';
    *type = kCPPStringProperty;
    *offset = -1;
    *size = 256;
}

namespace {

short RecordID(const void* record)
{
    // The record must begin with its own id, a short in the processor's byte order; the name is
    // looked up and changed through it.
    short id;
    std::memcpy(&id, record, sizeof id);
    return id;
}

}  // namespace

void CPResourceStructure::GetProperty(void* record, short index, void* value) const
{
    if (index != 1) {
        CPDataStructure::GetProperty(record, index, value);
        return;
    }
    // The qualified call reaches the base overload that takes a set, which gives an empty name for
    // an id of 0 or a missing record. `value` must have room for the whole name.
    CPDataStructure::GetProperty(*mSet, RecordID(record), static_cast<unsigned char*>(value));
}

void CPResourceStructure::SetProperty(void* record, short index, void* value) const
{
    if (index != 1) {
        CPDataStructure::SetProperty(record, index, value);
        return;
    }
    // Setting property 1 renames the resource in the set and leaves the record's bytes alone. The
    // name passes through a local copy, so SetResourceName never gets the caller's buffer.
    unsigned char name[256];
    CPStrCopy(static_cast<const unsigned char*>(value), name);
    mSet->SetResourceName(RecordID(record), name);
}

CPObjectStructure::CPObjectStructure(short count, CPModelObject* object, unsigned int type)
    : CPDataStructure(count), mObject(object), mType(type)
{
}

// Binds a structure and one property number, so that code holding the accessor can read or write
// that property in any record of this layout.
CPDataPropertyAccessor::CPDataPropertyAccessor(const CPDataStructure& structure, short index)
    : mStructure(structure), mIndex(index)
{
}

unsigned int CPDataPropertyAccessor::GetType()
{
    return InfoOf(mStructure, mIndex).type;
}

unsigned int CPDataPropertyAccessor::GetSize()
{
    return InfoOf(mStructure, mIndex).size;
}

// The type of the last argument chooses the form: void* here and in SetValue copies raw bytes,
// while the unsigned char* of the GetProperty and SetProperty below converts to and from text.
void CPDataPropertyAccessor::GetValue(void* record, void* value)
{
    mStructure.GetProperty(record, mIndex, value);
}

void CPDataPropertyAccessor::SetValue(void* record, void* value)
{
    mStructure.SetProperty(record, mIndex, value);
}

unsigned char* CPDataPropertyAccessor::GetProperty(void* record, unsigned char* text) const
{
    return mStructure.GetProperty(record, mIndex, text);
}

unsigned char* CPDataPropertyAccessor::SetProperty(void* record, unsigned char* text) const
{
    return mStructure.SetProperty(record, mIndex, text);
}
