/*
 * Turns iCalendar property lines into name and value pairs, and back, on a CPStream. Reading goes
 * from bytes to a physical line to an unfolded field, with one byte peeked to tell whether a
 * continuation follows; the raw value keeps its escapes until DecodeValue is called on it. Writing
 * encodes a value, folds it into one string and hands that to the stream in one call. The
 * encoding, folding, comparing and date helpers touch no stream, so they also work on text held in
 * memory.
 */
#include "platform/services/MacAppleiCalStream.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPStream.h"
#include "system/Calendar.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// Bytes of a line: name, ":" and value on the first, space and value on
// the others, before the CR LF.
constexpr std::size_t kFoldedLineBytes = 75;

// True for 0x80 to 0xBF, the bytes after the first of a UTF-8 character; a fold must not come
// before one of them.
bool IsUtf8Continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Changes A to Z alone, whatever the locale; bytes from 0x80 up pass unchanged.
unsigned char AsciiLower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

std::string TwoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Zero padding keeps the width fixed: 2024, 3 and 5 give "20240305".
std::string DigitsOf(int year, int month, int day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return text;
}

}  // namespace

// Reads ahead in chunks, then moves the marker back to just after the line end, so the stream must
// be able to seek backwards. An empty line gives true, and so does a last line without a line end.
bool MacAppleiCalStream::ReadLine(std::string* line)
{
    line->clear();
    bool readAny = false;
    unsigned char chunk[256];
    for (;;) {
        // Never ask past the end: a file stream throws on a short read.
        unsigned int count = std::min<unsigned int>(sizeof chunk, mStream.GetRemainingLength());
        if (count != 0)
            mStream.ReadData(chunk, &count);
        if (count == 0)
            return readAny;
        readAny = true;
        for (unsigned int i = 0; i < count; ++i) {
            if (chunk[i] != '\n' && chunk[i] != '\r')
                continue;
            line->append(reinterpret_cast<const char*>(chunk), i);
            unsigned int end = i + 1;
            if (chunk[i] == '\r') {
                // A CR LF split between two chunks: look at the byte after.
                if (end < count) {
                    if (chunk[end] == '\n')
                        ++end;
                } else if (NextByte() == '\n') {
                    // The LF was only peeked; left there it would be read as one more, blank line.
                    mStream.SetMarker(1, kCPFromMarker);
                }
            }
            // Gives back what was read too far: with 256 bytes read and an LF at index 9, end is
            // 10 and the marker moves by -246.
            mStream.SetMarker(static_cast<int>(end) - static_cast<int>(count), kCPFromMarker);
            return true;
        }
        line->append(reinterpret_cast<const char*>(chunk), count);
    }
}

// Returns an int so that the byte 0xFF (255) stays distinct from -1.
int MacAppleiCalStream::NextByte()
{
    if (mStream.GetRemainingLength() == 0)
        return -1;
    unsigned char next = 0;
    unsigned int one = 1;
    mStream.PeekData(&next, &one);
    return one == 1 ? next : -1;
}

// On End and Other the two strings keep what they held before, so callers must look at the result
// first.
MacAppleiCalStream::Field MacAppleiCalStream::ReadField(std::string* name, std::string* rawValue)
{
    std::string line;
    if (!ReadLine(&line))
        return Field::End;
    // Continuations belong to this line whatever it is, so that a broken line
    // is passed over whole.
    for (;;) {
        const int next = NextByte();
        if (next != ' ' && next != '\t')
            break;
        std::string continuation;
        ReadLine(&continuation);
        // Drops only the one blank that marks the fold; further blanks belong to the value. The
        // peek has shown that this character exists, which a start position of 1 relies on.
        line.append(continuation, 1, std::string::npos);
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos)
        return Field::Other;
    // The first colon divides the line, so a value may hold colons of its own, as a URL does.
    name->assign(line, 0, colon);
    rawValue->assign(line, colon + 1, std::string::npos);
    return Field::Content;
}

void MacAppleiCalStream::WriteField(std::string_view name, const unsigned char* value)
{
    WriteEncodedField(name, EncodeValue(value));
}

void MacAppleiCalStream::WriteEncodedField(std::string_view name, std::string_view encoded)
{
    WriteText(FoldedLine(name, encoded));
}

void MacAppleiCalStream::WriteDateField(std::string_view name, CPDate date)
{
    WriteEncodedField(name, DateValue(date));
}

void MacAppleiCalStream::WriteDateTimeField(std::string_view name, CPDate date)
{
    WriteEncodedField(name, DateTimeValue(date));
}

void MacAppleiCalStream::WriteTimeStampField(std::string_view name, CPDate date)
{
    WriteEncodedField(name, TimeStampValue(date));
}

void MacAppleiCalStream::WriteText(std::string_view bytes)
{
    mStream.WriteData(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

std::string MacAppleiCalStream::EncodeValue(const unsigned char* value)
{
    return EncodeUtf8Value(CPPStringToUtf8(value));
}

// Can go byte by byte because the characters it looks for are ASCII and never occur inside a
// longer UTF-8 sequence. A CR LF pair comes out as one "\n" escape.
std::string MacAppleiCalStream::EncodeUtf8Value(std::string_view utf8)
{
    std::string encoded;
    encoded.reserve(utf8.size() + 8);
    for (const char c : utf8) {
        switch (c) {
            case '\n': break;
            case '\r': encoded += "\\n"; break;
            case ',': encoded += "\\,"; break;
            case ';': encoded += "\\;"; break;
            case '\\': encoded += "\\\\"; break;
            default: encoded += c; break;
        }
    }
    return encoded;
}

std::string MacAppleiCalStream::FoldedLine(std::string_view name, std::string_view encoded)
{
    std::string line(name);
    line += ':';
    // Bytes of the value that still fit on the first line: "SUMMARY:" takes 8 and leaves 67. A
    // name of 74 bytes or more leaves none, and the value then starts on the next line.
    std::size_t room = line.size() < kFoldedLineBytes ? kFoldedLineBytes - line.size() : 0;
    std::size_t placed = 0;
    while (encoded.size() - placed > room) {
        // encoded[placed + take] is the byte that would open the next line, and it exists because
        // more than `room` bytes are left. With room for 67 and a three-byte character at 66 to
        // 68, take drops to 66 and the character moves down whole.
        std::size_t take = room;
        // Back to the start of the character the fold would cut.
        while (take > 0 && IsUtf8Continuation(static_cast<unsigned char>(encoded[placed + take])))
            --take;
        line.append(encoded, placed, take);
        line += "\r\n ";
        placed += take;
        room = kFoldedLineBytes;
    }
    line.append(encoded, placed, std::string_view::npos);
    line += "\r\n";
    return line;
}

// Works in one pass and skips both characters of an escape, so that an escaped backslash followed
// by "n" stays a backslash and an "n"; replacing one escape after another would make a line break
// of it. A backslash at the very end is kept.
std::string MacAppleiCalStream::DecodeValue(std::string_view raw)
{
    std::string value;
    value.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        const char next = raw[i + 1];
        switch (next) {
            case ',':
            case ';':
            case '\\': value += next; break;
            case 'n':
            case 'N': value += "\r\n"; break;
            default:
                value += '\\';
                value += next;
                break;
        }
        ++i;
    }
    return value;
}

unsigned char* MacAppleiCalStream::DecodeValue(std::string_view raw, unsigned char* out)
{
    return CPUtf8ToPString(DecodeValue(raw), out);
}

bool MacAppleiCalStream::SameName(std::string_view a, std::string_view b)
{
    bool ascii = true;
    for (const std::string_view text : {a, b}) {
        for (const char c : text)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    if (ascii) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (AsciiLower(static_cast<unsigned char>(a[i])) != AsciiLower(static_cast<unsigned char>(b[i])))
                return false;
        }
        return true;
    }
    // Each buffer holds a length byte and 255 characters, so longer names are compared exactly,
    // case included.
    if (a.size() > 255 || b.size() > 255)
        return a == b;
    unsigned char left[256];
    unsigned char right[256];
    CPUtf8ToPString(a, left);
    CPUtf8ToPString(b, right);
    return CPStrEqual(left, right, false);
}

std::string MacAppleiCalStream::DateValue(CPDate date)
{
    return DigitsOf(CPGetYear(date), CPGetMonth(date), CPGetDayOfMonth(date));
}

std::string MacAppleiCalStream::DateTimeValue(CPDate date)
{
    const CalendarFields local = LocalFields(CPDateToUnixSeconds(date));
    return DigitsOf(local.year, local.month, local.day) + "T" + TwoDigits(local.hour) + TwoDigits(local.minute) +
           TwoDigits(local.second);
}

std::string MacAppleiCalStream::TimeStampValue(CPDate date)
{
    using namespace std::chrono;
    const sys_seconds instant{seconds{CPDateToUnixSeconds(date)}};
    // floor, as a cast would round towards zero: one second before 1970 must give 31 December 1969
    // and 23:59:59, not 1 January and a negative time.
    const sys_days day = floor<days>(instant);
    const year_month_day civil{day};
    const hh_mm_ss<seconds> time{instant - day};
    return DigitsOf(int(civil.year()), unsigned(civil.month()), unsigned(civil.day())) + "T" +
           TwoDigits(int(time.hours().count())) + TwoDigits(int(time.minutes().count())) +
           TwoDigits(int(time.seconds().count())) + "Z";
}
