#pragma once
// Content lines of iCalendar text (RFC 5545) on a stream that it refers to
// and does not own: a name (with its parameters, "DTSTART;VALUE=DATE"), ":"
// and a value.
//
// Writing: values are length-prefixed Mac Roman, written as UTF-8 with ","
// ";" and "\" escaped, a CR as "\n" and an LF dropped; the line ends with
// CR LF. A line is folded after 75 bytes (name, ":" and the first bytes of
// the value), each further line carrying a space and at most 75 bytes, and a
// fold never splits a UTF-8 sequence. Nothing is cut.
//
// Reading: a line ends at LF, CR LF or a lone CR; a line that begins with a
// space or a tab continues the one before. Names are compared whole
// (parameters included), case ignored.

#include "framework/core/CPDate.h"

#include <string>
#include <string_view>

class CPStream;

class MacAppleiCalStream {
public:
    explicit MacAppleiCalStream(CPStream& stream) : mStream(stream) {}

    // One physical line without its line end; false when no byte is left.
    bool ReadLine(std::string* line);

    enum class Field {
        End,      // nothing left
        Content,  // name and raw value read
        Other,    // a line (and its continuations) holding no ":", a blank line
    };
    // One content line with its continuation lines, unfolded; the stream is
    // left at the start of the next line that is not a continuation.
    Field ReadField(std::string* name, std::string* rawValue);

    void WriteField(std::string_view name, const unsigned char* value);
    // An already encoded value (see EncodeValue), folded.
    void WriteEncodedField(std::string_view name, std::string_view encoded);
    // A date: the local year, month and day, "20240305".
    void WriteDateField(std::string_view name, CPDate date);
    // A local date-time, "20240305T143000".
    void WriteDateTimeField(std::string_view name, CPDate date);
    // A UTC date-time, "20240305T133000Z", as DTSTAMP wants.
    void WriteTimeStampField(std::string_view name, CPDate date);
    // Bytes written as they are.
    void WriteText(std::string_view bytes);

    static std::string EncodeValue(const unsigned char* value);
    static std::string EncodeUtf8Value(std::string_view utf8);
    // The whole folded line, CR LF included.
    static std::string FoldedLine(std::string_view name, std::string_view encoded);
    // The escapes "\," "\;" "\\" and "\n" (or "\N", which gives CR LF) made
    // plain; any other backslash stays with what follows it. UTF-8 in, out.
    static std::string DecodeValue(std::string_view raw);
    // The same into a length-prefixed Mac Roman text of 256 bytes (a
    // character Mac Roman lacks gives "?"); returns `out`.
    static unsigned char* DecodeValue(std::string_view raw, unsigned char* out);
    // Whole names, ASCII case ignored (other bytes compared as Mac Roman text,
    // case and accents ignored).
    static bool SameName(std::string_view a, std::string_view b);

    static std::string DateValue(CPDate date);
    static std::string DateTimeValue(CPDate date);
    static std::string TimeStampValue(CPDate date);

private:
    // The byte at the position, left unread; -1 at the end.
    int NextByte();

    CPStream& mStream;
};
