/*
 * Writes and reads a line-based tagged text format in which a line opens a section, closes one, or
 * holds a value between its two tags. Writers build each line in one shared buffer, and a depth
 * counter moved by the section calls gives the number of leading tabs. Readers take one line at a
 * time through CPXMD_ImportLine. The header comes first because its character set tells how to
 * read the rest. A resource set is a count followed by one section per record, holding its ID and
 * then its data, and the reader depends on that order. In memory, texts are length-prefixed Mac
 * Roman strings, converted at the stream's edge.
 */
#include "framework/persistence/CPXMD.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/CPDate.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPTextConverter.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// The longest text that a string with a one-byte length can hold.
constexpr std::size_t kMaxText = 255;
// A line is looked for a line end within this many bytes.
constexpr std::size_t kMaxLine = 510;

bool Is(const unsigned char* text, const char* literal)
{
    return CPPascalBytes(text) == literal;
}

void Write(CPStream& stream, const std::string& bytes)
{
    stream.WriteData(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

const char* LineEnd(CPPlatform platform)
{
    return platform == kCPWindowsPlatform ? "\r\n" : "\r";
}

// Appends Mac Roman text as the file holds it: Windows characters, a CR
// becoming CR LF, for Windows.
void AppendName(std::string& out, const unsigned char* name, CPPlatform platform)
{
    // Byte 0 is the length and the characters start at 1. Unlike values, names are not escaped.
    for (int i = 1; i <= name[0]; ++i) {
        const unsigned char u = name[i];
        if (platform != kCPWindowsPlatform)
            out += static_cast<char>(u);
        else if (u == '\r')
            out += "\r\n";
        else
            out += static_cast<char>(CPMacToWin(u));
    }
}

void AppendTag(std::string& out, const unsigned char* name, bool closing, CPPlatform platform)
{
    out += closing ? "</" : "<";
    AppendName(out, name, platform);
    out += '>';
}

// Appends a value as the file holds it (as AppendName) and escaped: at most
// 255 characters, cut before the first character or escape sequence that
// would not fit whole.
void AppendValue(std::string& out, const unsigned char* value, CPPlatform platform)
{
    // Counts this value's characters alone, since the output string already holds the tabs and the
    // opening tag.
    std::size_t written = 0;
    auto put = [&](char c) {
        const char* piece = c == '\r' ? "<CR>" : c == '\n' ? "<LF>" : c == '\t' ? "<TAB>" : nullptr;
        const std::size_t length = piece ? std::strlen(piece) : 1;
        // A tab takes 5 characters when escaped. After 253 characters it would reach 258, so it is
        // refused and the callers stop there, even if a later plain character would still fit.
        if (written + length > kMaxText)
            return false;
        written += length;
        if (piece)
            out += piece;
        else
            out += c;
        return true;
    };
    for (int i = 1; i <= value[0]; ++i) {
        const unsigned char u = value[i];
        if (platform != kCPWindowsPlatform) {
            if (!put(static_cast<char>(u)))
                return;
        } else if (u == '\r') {
            // One CR becomes two escapes of 4 characters, each tested by itself. With 250
            // characters written the first reaches 254 and fits, while the second would reach 258
            // and is left out.
            if (!put('\r') || !put('\n'))
                return;
        } else if (!put(static_cast<char>(CPMacToWin(u)))) {
            return;
        }
    }
}

// The line being written, kept from one line to the next so that writing
// a large document allocates once.
std::string& LineBuffer()
{
    // Each call empties and returns the same string of the current thread, so a caller must hand
    // its line to the stream before any other function here asks for the buffer.
    thread_local std::string line;
    line.clear();
    return line;
}

void WriteSectionLine(CPStream& stream, short depth, const unsigned char* name, bool closing, CPPlatform platform)
{
    std::string& line = LineBuffer();
    // A negative depth converted to an unsigned size would ask for an enormous number of tabs, so
    // it counts as 0.
    line.append(static_cast<std::size_t>(std::max<short>(depth, 0)), '\t');
    AppendTag(line, name, closing, platform);
    line += LineEnd(platform);
    Write(stream, line);
}

// Lets a literal be passed where a length-prefixed string is wanted. The temporary lives until the
// end of the full call expression, long enough for the writer but not for keeping the pointer.
struct PName {
    explicit PName(const char* text) { CPSetPascalBytes(bytes, text); }
    operator const unsigned char*() const { return bytes; }
    unsigned char bytes[256];
};

// A text read from a file, back to Mac Roman.
void FromFile(unsigned char* text, CPPlatform platform)
{
    if (platform == kCPWindowsPlatform)
        CPWinToMac(text);
}

}  // namespace

// ---------------------------------------------------------------------------
// Writers

void CPXMD_ExportSection(CPStream& stream, short* depth, const unsigned char* name, CPPlatform platform)
{
    WriteSectionLine(stream, *depth, name, false, platform);
    // Raised after the tag is written, so the tag stands at the old depth and its contents one tab
    // deeper.
    ++*depth;
}

void CPXMD_ExportUnSection(CPStream& stream, short* depth, const unsigned char* name, CPPlatform platform)
{
    // Lowered before writing, so the closing tag lines up with its opening tag.
    --*depth;
    WriteSectionLine(stream, *depth, name, true, platform);
}

void CPXMD_ExportTag(CPStream& stream, short depth, const unsigned char* name, CPPlatform platform)
{
    // Leaves the line open: no line end is written, so the caller can stream the content and
    // finish with CPXMD_ExportUnTag.
    std::string& line = LineBuffer();
    line.append(static_cast<std::size_t>(std::max<short>(depth, 0)), '\t');
    AppendTag(line, name, false, platform);
    Write(stream, line);
}

void CPXMD_ExportUnTag(CPStream& stream, short, const unsigned char* name, CPPlatform platform)
{
    // Adds no tabs because it continues the line begun by CPXMD_ExportTag; the line end comes
    // here.
    std::string& line = LineBuffer();
    AppendTag(line, name, true, platform);
    line += LineEnd(platform);
    Write(stream, line);
}

void CPXMD_ExportValue(CPStream& stream, short depth, const unsigned char* name, const unsigned char* value,
                       CPPlatform platform)
{
    std::string& line = LineBuffer();
    line.append(static_cast<std::size_t>(std::max<short>(depth, 0)), '\t');
    AppendTag(line, name, false, platform);
    // Only the value is escaped and limited to 255 characters. Both tags are written whole, since
    // the reader needs the closing tag to match the opening one.
    AppendValue(line, value, platform);
    AppendTag(line, name, true, platform);
    line += LineEnd(platform);
    Write(stream, line);
}

namespace {

// The integer overloads meet here, so all of them are written as signed 32-bit decimal text.
void ExportNumber(CPStream& stream, short depth, const unsigned char* name, std::int32_t value, CPPlatform platform)
{
    unsigned char text[256];
    CPXMD_ExportValue(stream, depth, name, CPLongToString(value, text), platform);
}

}  // namespace

void CPXMD_ExportValue(CPStream& stream, short depth, const unsigned char* name, short value, CPPlatform platform)
{
    ExportNumber(stream, depth, name, value, platform);
}

void CPXMD_ExportValue(CPStream& stream, short depth, const unsigned char* name, unsigned short value,
                       CPPlatform platform)
{
    ExportNumber(stream, depth, name, value, platform);
}

void CPXMD_ExportValue(CPStream& stream, short depth, const unsigned char* name, int value, CPPlatform platform)
{
    ExportNumber(stream, depth, name, value, platform);
}

void CPXMD_ExportValue(CPStream& stream, short depth, const unsigned char* name, unsigned int value,
                       CPPlatform platform)
{
    // Values above 2147483647 come out negative: 4294967295 is written as -1. The bits are kept
    // for a reader that converts back to an unsigned 32-bit value.
    ExportNumber(stream, depth, name, static_cast<std::int32_t>(value), platform);
}

void CPXMD_ExportValue(CPStream& stream, short depth, const unsigned char* name, bool value, CPPlatform platform)
{
    CPXMD_ExportValue(stream, depth, name, PName(value ? "YES" : "NO"), platform);
}

void CPXMD_ExportValue(CPStream& stream, short depth, const unsigned char* name, double value, short decimals,
                       CPPlatform platform)
{
    unsigned char text[256];
    CPXMD_ExportValue(stream, depth, name, MacNumToStr(value, text, decimals, false), platform);
}

void CPXMD_ExportHeader(CPStream& stream, const unsigned char* creator, const unsigned char* contentType,
                        const unsigned char* contentVersion, CPPlatform platform)
{
    // The header closes its own section but leaves the outer one open, so content written next
    // belongs at depth 1 and CPXMD_ExportFooter must be called at the end.
    short depth = 0;
    CPXMD_ExportSection(stream, &depth, PName("XMD"), platform);
    CPXMD_ExportSection(stream, &depth, PName("HEADER"), platform);
    // CPXMD_ImportHeader refuses a document whose version is another number.
    CPXMD_ExportValue(stream, depth, PName("VERSION"), 1, platform);
    // Written near the top because the reader learns from it how to convert the texts that follow
    // the header.
    CPXMD_ExportValue(stream, depth, PName("CHARSET"), PName(platform == kCPMacPlatform ? "MAC" : "WIN"), platform);
    CPXMD_ExportValue(stream, depth, PName("CREATOR"), creator, platform);
    CPXMD_ExportValue(stream, depth, PName("CONTENT_TYPE"), contentType, platform);
    CPXMD_ExportValue(stream, depth, PName("CONTENT_VERS"), contentVersion, platform);
    unsigned char date[256];
    CPXMD_ExportValue(stream, depth, PName("DATE"), CPDateToStr(CPGetDate(), date), platform);
    CPXMD_ExportUnSection(stream, &depth, PName("HEADER"), platform);
}

void CPXMD_ExportFooter(CPStream& stream, CPPlatform platform)
{
    // Uses depth 0 directly, matching the outermost tag opened by CPXMD_ExportHeader.
    WriteSectionLine(stream, 0, PName("XMD"), true, platform);
}

void CPXMD_ExportList(CPStream& stream, short* depth, const unsigned char* name, unsigned int count,
                      CPPlatform platform)
{
    CPXMD_ExportSection(stream, depth, name, platform);
    // The count must be the first line inside the list: CPXMD_ImportList reads exactly one line
    // and expects it there.
    CPXMD_ExportValue(stream, *depth, PName("COUNT"), count, platform);
}

void CPXMD_ExportUnList(CPStream& stream, short* depth, const unsigned char* name, CPPlatform platform)
{
    CPXMD_ExportUnSection(stream, depth, name, platform);
}

void CPXMD_ExportData(CPStream& stream, short* depth, void* record, const CPDataStructure& structure,
                      CPPlatform platform)
{
    CPXMD_ExportSection(stream, depth, PName("DATA"), platform);
    for (short i = 1; i <= structure.GetNbOfProperties(); ++i) {
        unsigned char name[256], text[256];
        // Properties are stored by name, so the reader finds them by name and does not depend on
        // their number or sequence.
        structure.GetPropertyName(i, name);
        structure.GetProperty(record, i, text);
        CPXMD_ExportValue(stream, *depth, name, text, platform);
    }
    CPXMD_ExportUnSection(stream, depth, PName("DATA"), platform);
}

void CPXMD_ExportResourceSet(CPStream& stream, short* depth, unsigned int type, const CPResourceStructure& structure,
                             CPPlatform platform)
{
    CPResourceSet& set = *structure.GetResourceSet();
    // A position without a record is left out, so the count stays the
    // number of records written.
    std::vector<short> ids;
    for (short i = 1, count = set.GetResourcesCount(); i <= count; ++i) {
        short id = set.GetNthResource(i, true);
        if (id != 0)
            ids.push_back(id);
    }
    CPDataTypeString listName(type);
    CPXMD_ExportList(stream, depth, listName, static_cast<unsigned int>(ids.size()), platform);
    for (short id : ids) {
        CPXMD_ExportSection(stream, depth, PName("RESOURCE"), platform);
        CPXMD_ExportValue(stream, *depth, PName("ID"), id, platform);
        // For a resource structure the record argument is the address of the ID, not of the
        // record's bytes; CPXMD_ImportResourceSet passes it the same way.
        CPXMD_ExportData(stream, depth, &id, structure, platform);
        CPXMD_ExportUnSection(stream, depth, PName("RESOURCE"), platform);
    }
    CPXMD_ExportUnList(stream, depth, listName, platform);
}

// ---------------------------------------------------------------------------
// Readers

namespace {

// Most lines of a document are short: a first read of this many bytes
// finds their end, and only a longer line reads on to kMaxLine.
constexpr std::size_t kFirstRead = 96;

// The next line without its line end (CR, CR LF or LF), the stream set
// after it; `line` points into `buffer`. False at the end of the stream,
// or when no line end comes within kMaxLine bytes before the end (the
// stream is then left after the bytes looked at).
bool ReadRawLine(CPStream& stream, char (&buffer)[kMaxLine + 1], std::string_view* line, bool* atEnd)
{
    const unsigned int start = stream.GetMarker();
    const unsigned int remaining = stream.GetRemainingLength();
    if (remaining == 0) {
        *atEnd = true;
        return false;
    }
    // One byte more than a line may hold, to see the LF of a CR LF.
    const std::size_t available = std::min<std::size_t>(remaining, kMaxLine + 1);
    // have is the number of bytes in the buffer and searched the number already examined, so the
    // second search goes on where the first stopped.
    std::size_t have = 0, searched = 0;
    const char* end = nullptr;
    auto readUpTo = [&](std::size_t want) {
        unsigned int count = static_cast<unsigned int>(want - have);
        stream.ReadData(buffer + have, &count);
        have += count;
    };
    auto search = [&] {
        // The limit keeps the extra byte of the buffer out of the search; it serves only to
        // recognise the LF of a pair.
        for (const std::size_t limit = std::min(have, kMaxLine); searched < limit && !end; ++searched)
            if (buffer[searched] == '\r' || buffer[searched] == '\n')
                end = buffer + searched;
    };
    readUpTo(std::min(available, kFirstRead));
    search();
    if (!end && have < available) {
        readUpTo(available);
        search();
    }
    // If 96 bytes were read and the CR is the last of them, one more byte is fetched. Otherwise
    // its LF would be taken for an empty line on the next call.
    if (end && *end == '\r' && end + 1 == buffer + have && have < available)
        readUpTo(have + 1);  // the LF of a CR LF may follow
    if (!end) {
        // With 600 bytes left and no line end, the stream moves on by 510 and the call fails. With
        // 300 left, those bytes are the last line.
        if (remaining > kMaxLine) {
            stream.SetMarker(static_cast<int>(start + kMaxLine), kCPFromStart);
            *atEnd = stream.GetRemainingLength() == 0;
            return false;
        }
        *line = std::string_view(buffer, have);  // the last line may lack its end
        stream.SetMarker(static_cast<int>(start + have), kCPFromStart);
    } else {
        const std::size_t length = static_cast<std::size_t>(end - buffer);
        std::size_t consumed = length + 1;
        if (*end == '\r' && consumed < have && buffer[consumed] == '\n')
            ++consumed;
        *line = std::string_view(buffer, length);
        // Reading usually went past this line, so the marker is set back to the first byte of the
        // next one.
        stream.SetMarker(static_cast<int>(start + consumed), kCPFromStart);
    }
    *atEnd = stream.GetMarker() >= start + remaining;
    return true;
}

// The text of a value between its tags into `out`, escape sequences turned
// back into their characters, at most 255 characters kept.
void SetUnescaped(unsigned char* out, std::string_view body)
{
    std::size_t n = 0;
    // Stopping at 255 keeps the last write at index 255 of the output. A bracket that starts none
    // of the three escapes is copied as an ordinary character.
    for (std::size_t i = 0; i < body.size() && n < kMaxText;) {
        char c = body[i];
        if (c == '<' && body.compare(i, 4, "<CR>") == 0) {
            c = '\r';
            i += 4;
        } else if (c == '<' && body.compare(i, 4, "<LF>") == 0) {
            c = '\n';
            i += 4;
        } else if (c == '<' && body.compare(i, 5, "<TAB>") == 0) {
            c = '\t';
            i += 5;
        } else {
            ++i;
        }
        out[1 + n++] = static_cast<unsigned char>(c);
    }
    out[0] = static_cast<unsigned char>(n);
}

// The result of the latest line plus the end-of-stream state, which the readers carry from one
// call to the next.
struct Line {
    unsigned char name[256] = {};
    unsigned char value[256] = {};
    bool isSection = false;
    bool isEnd = false;
    bool atEnd = false;
    bool parsed = false;

    bool Read(CPStream& stream, CPPlatform platform)
    {
        // Cleared before each read because CPXMD_ImportLine leaves these untouched when it fails,
        // does not set isEnd for a value line and does not set the value for a section line.
        isSection = isEnd = false;
        value[0] = 0;
        parsed = CPXMD_ImportLine(stream, platform, name, &isSection, &isEnd, value, &atEnd);
        return parsed;
    }
    // parsed is part of each test because after a failed read the name may still be that of an
    // earlier line.
    bool IsOpening(const char* n) const { return parsed && isSection && !isEnd && Is(name, n); }
    bool IsClosing(const char* n) const { return parsed && isSection && isEnd && Is(name, n); }
    bool IsValue(const char* n) const { return parsed && !isSection && Is(name, n); }
};

}  // namespace

bool CPXMD_ImportLine(CPStream& stream, CPPlatform platform, unsigned char* name, bool* isSection, bool* isEnd,
                      unsigned char* value, bool* atEnd)
{
    char buffer[kMaxLine + 1];
    std::string_view line;
    bool ended = false;
    // The end state is passed on even when the line is refused, so a caller's loop can stop after
    // a bad last line.
    const bool read = ReadRawLine(stream, buffer, &line, &ended);
    if (atEnd)
        *atEnd = ended;
    if (!read)
        return false;

    // Only tabs are indentation; a line starting with a blank fails the bracket test below.
    const std::size_t first = line.find_first_not_of('\t');
    line.remove_prefix(first == std::string_view::npos ? line.size() : first);
    const std::size_t close = line.find('>');
    if (line.empty() || line[0] != '<' || close == std::string_view::npos)
        return false;
    const std::string_view tag = line.substr(0, close + 1);
    const bool closing = tag.size() > 1 && tag[1] == '/';
    const std::string_view rest = line.substr(close + 1);

    if (rest.empty()) {
        // Cuts off the brackets and, for a closing tag, the slash. For HEADER the opening tag has
        // 8 bytes and the closing tag 9; both leave the 6 bytes of the name.
        CPSetPascalBytes(name, tag.substr(closing ? 2 : 1, tag.size() - (closing ? 3 : 2)));
        FromFile(name, platform);
        if (isSection)
            *isSection = true;
        if (isEnd)
            *isEnd = closing;
        return true;
    }
    // Text after a closing tag fits none of the three line forms.
    if (closing)
        return false;

    // Only a closing tag that ends the line ends the value: "</" and the
    // opening tag without its "<".
    const std::string_view inner = tag.substr(1);
    // For the name AGE, inner is the name and its bracket, 4 bytes, so at least 6 must follow the
    // opening tag. With the value 5 there are 7, which leaves 7 - 4 - 2 = 1 byte of value. The
    // length is tested first so that the subtractions cannot wrap below zero.
    if (rest.size() < inner.size() + 2 || rest.substr(rest.size() - inner.size()) != inner ||
        rest.substr(rest.size() - inner.size() - 2, 2) != "</")
        return false;
    CPSetPascalBytes(name, tag.substr(1, tag.size() - 2));
    FromFile(name, platform);
    if (value) {
        // Escapes are resolved on the file's bytes first, and the finished text is then converted
        // to Mac Roman.
        SetUnescaped(value, rest.substr(0, rest.size() - inner.size() - 2));
        FromFile(value, platform);
    }
    if (isSection)
        *isSection = false;
    return true;
}

bool CPXMD_ImportHeader(CPStream& stream, unsigned char* creator, unsigned char* contentType,
                        unsigned char* contentVersion, CPPlatform* platform, unsigned int* date)
{
    Line line;
    // The character set is not known yet, so the header is read without conversion; its tag names
    // and keywords are plain ASCII and read alike either way. A stream that ends right after an
    // opening tag is refused.
    if (!line.Read(stream, kCPMacPlatform) || !line.IsOpening("XMD") || line.atEnd)
        return false;
    if (!line.Read(stream, kCPMacPlatform) || !line.IsOpening("HEADER") || line.atEnd)
        return false;
    // Creator, platform and date receive defaults here. The content type and version are written
    // only when their lines are found and otherwise keep what the caller had in them.
    if (creator)
        CPStrClear(creator);
    if (platform)
        *platform = kCPMacPlatform;
    if (date)
        *date = 0;
    // The lines may come in any sequence, and values with other names are passed over.
    while (line.Read(stream, kCPMacPlatform) && !line.IsClosing("HEADER")) {
        if (line.IsValue("VERSION")) {
            if (CPStringToLong(line.value) != 1)
                return false;
        } else if (line.IsValue("CHARSET")) {
            if (platform && Is(line.value, "WIN"))
                *platform = kCPWindowsPlatform;
            else if (platform && Is(line.value, "MAC"))
                *platform = kCPMacPlatform;
        } else if (line.IsValue("CREATOR")) {
            if (creator)
                CPStrCopy(line.value, creator);
        } else if (line.IsValue("CONTENT_TYPE")) {
            if (contentType)
                CPStrCopy(line.value, contentType);
        } else if (line.IsValue("CONTENT_VERS")) {
            if (contentVersion)
                CPStrCopy(line.value, contentVersion);
        } else if (line.IsValue("DATE")) {
            // Parsed into a local first, so an unreadable date leaves the caller's 0 in place.
            CPDate read = 0;
            if (date && CPStrToDate(line.value, &read, false))
                *date = read;
        }
        if (line.atEnd)
            break;
    }
    return true;
}

bool CPXMD_ImportFooter(CPStream&, CPPlatform)
{
    return true;
}

bool CPXMD_ImportList(CPStream& stream, CPPlatform platform, long* count, bool* atEnd)
{
    Line line;
    // The list's opening tag must already have been read by the caller, who chooses the set from
    // it; the very next line has to be the count.
    bool ok = line.Read(stream, platform) && line.IsValue("COUNT");
    if (atEnd)
        *atEnd = line.atEnd;
    // On failure the caller's count keeps its value.
    if (ok && count)
        *count = CPStringToLong(line.value);
    return ok;
}

void CPXMD_SetPropertyText(const CPDataStructure& structure, void* record, short index, unsigned char* text)
{
    unsigned int identifier = 0, type = 0, size = 0;
    int offset = 0;
    structure.GetPropertyInfos(index, &identifier, &type, &offset, &size);
    // An empty text means no date and is stored as the value 0. The cast to a void pointer selects
    // the overload that takes a binary value instead of a text.
    if (type == kCPDateProperty && text[0] == 0) {
        CPDate none = 0;
        structure.SetProperty(record, index, static_cast<void*>(&none));
        return;
    }
    structure.SetProperty(record, index, text);
}

bool CPXMD_PropertyTextReadable(const CPDataStructure& structure, short index, const unsigned char* text)
{
    unsigned int identifier = 0, type = 0, size = 0;
    int offset = 0;
    structure.GetPropertyInfos(index, &identifier, &type, &offset, &size);
    unsigned char copy[256];
    // The parsers are given a copy, so the caller's const text is not exposed to them.
    CPStrCopy(text, copy);
    if (type == kCPNumProperty) {
        double number = 0;
        return CPFileStrToNum(copy, &number, CPFileDecimalSign::either, kCPFileBlankGrouping);
    }
    // An empty date counts as readable, in agreement with CPXMD_SetPropertyText, which stores it
    // as 0. Types other than number and date accept any text.
    if (type == kCPDateProperty && copy[0] != 0) {
        CPDate date = 0;
        return CPStrToDate(copy, &date, false);
    }
    return true;
}

bool CPXMD_ImportData(CPStream& stream, void* record, const CPDataStructure& structure, CPPlatform platform,
                      bool* atEnd)
{
    Line line;
    bool opened = line.Read(stream, platform) && line.IsOpening("DATA");
    // Ends at the closing tag, at a line that does not parse or at the end of the stream.
    // Properties are set as they are read, so those before such a stop remain in the record.
    while (opened && !line.atEnd && line.Read(stream, platform) && !line.IsClosing("DATA")) {
        unsigned int index = 0;
        // Names the structure does not know are skipped, which lets a document with additional
        // properties be read.
        if (!line.isSection && structure.FindPropertyIndex(line.name, &index))
            CPXMD_SetPropertyText(structure, record, static_cast<short>(index), line.value);
    }
    if (atEnd)
        *atEnd = line.atEnd;
    return opened;
}

bool CPXMD_ImportResourceSet(CPStream& stream, const CPResourceStructure& structure, CPPlatform platform, bool* atEnd)
{
    CPResourceSet& set = *structure.GetResourceSet();
    long count = 0;
    bool ended = false;
    if (!CPXMD_ImportList(stream, platform, &count, &ended)) {
        if (atEnd)
            *atEnd = ended;
        return false;
    }
    Line line;
    // Carries over the end state, so a list whose count was the last line does not enter the loop.
    line.atEnd = ended;
    // Past the end of the stream no item can be read any more: a damaged
    // count must not keep the reader turning.
    for (long item = 0; item < count && !line.atEnd; ++item) {
        if (line.Read(stream, platform) && !line.IsOpening("RESOURCE"))
            return false;
        if (line.Read(stream, platform) && line.IsValue("ID")) {
            // Checked as a long before narrowing: 70000 cast to a short would quietly become 4464
            // and address another record.
            long stored = CPStringToLong(line.value);
            // 0 never names a record, and IDs are 16-bit.
            if (stored == 0 || stored < SHRT_MIN || stored > SHRT_MAX)
                return false;
            short id = static_cast<short>(stored);
            // A new record takes its name from its data. It is made under
            // the set's new-record name followed by its ID, free at once:
            // the new-record name alone would be made unique by a search
            // through every number the records before took. One whose data
            // gives no name then takes the new-record name, made unique.
            unsigned char placeholder[256] = {0};
            // An existing record is updated in place, and properties missing from the data keep
            // their values.
            const bool made = !set.ResourceExists(id);
            if (made) {
                set.GetNewResourceName(placeholder);
                const std::string suffix = " #" + std::to_string(stored);
                // The longest suffix is that of -32768, 8 characters, so 16 bytes are enough.
                unsigned char number[16];
                number[0] = static_cast<unsigned char>(suffix.size());
                std::memcpy(number + 1, suffix.data(), suffix.size());
                CPStrConcat(placeholder, number, 255);
                unsigned int size = set.GetResourceSize();
                // A variable-size set has no fixed length, so the record starts empty. The block
                // is still at least one byte long, which gives AddResource a real pointer.
                if (size == kCPVariableSize)
                    size = 0;
                std::vector<unsigned char> block(std::max({size, set.GetDefaultSize(), 1u}), 0);
                unsigned char name[256];
                CPStrCopy(placeholder, name);
                set.AddResource(id, name, block.data(), size, nullptr);
                // The name is read back because the comparison after the data must use what the
                // set actually stored.
                CPStrCopy(set.GetResourceName(id, name), placeholder);
            }
            if (!CPXMD_ImportData(stream, &id, structure, platform, &line.atEnd))
                return false;
            unsigned char name[256] = {0};
            // An unchanged placeholder means the data brought no name. This can be judged only
            // after the import, which may have set one.
            if (made && CPStrEqual(set.GetResourceName(id, name), placeholder, true))
                set.SetResourceName(id, set.GetNewResourceName(name));
        }
        // At the end of the stream the closing tag is not demanded, so a document cut off there
        // keeps the records read so far.
        if (!line.atEnd && line.Read(stream, platform) && !line.IsClosing("RESOURCE"))
            return false;
    }
    if (atEnd)
        *atEnd = line.atEnd;
    return true;
}
