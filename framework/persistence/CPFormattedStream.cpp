#include "framework/persistence/CPFormattedStream.h"

#include "framework/core/CPString.h"
#include "system/ByteSearch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <utility>
#include <string>

namespace {

constexpr unsigned int kWindow = 255;

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

void Append(unsigned char* field, unsigned char c)
{
    if (field[0] < 255)
        field[++field[0]] = c;
}

// Puts the stream's position back on leaving, when asked.
class MarkerKeeper {
public:
    MarkerKeeper(CPStream& stream, bool restore) : mStream(stream), mSaved(stream.GetMarker()), mRestore(restore) {}
    ~MarkerKeeper()
    {
        if (mRestore)
            mStream.SetMarker(static_cast<int>(mSaved), kCPFromStart);
    }

private:
    CPStream& mStream;
    unsigned int mSaved;
    bool mRestore;
};

// Counts the fields that `readOne` reads from the position, up to the one
// after which it says the record does not go on.
template <class ReadOne>
unsigned int CountFields(CPStream& stream, bool restore, bool* endOfStream, ReadOne readOne)
{
    MarkerKeeper keeper(stream, restore);
    unsigned int count = 0;
    bool atEnd = false;
    bool goesOn = true;
    while (goesOn) {
        goesOn = readOne(&atEnd);
        ++count;
    }
    if (endOfStream)
        *endOfStream = atEnd;
    return count;
}

}  // namespace

namespace {

// The field at the start of `window` (the next `remaining` bytes of the
// stream, at most kWindow) into `field`: where its terminator stands in the
// window, -1 when the window holds none.
long ScanWindow(const unsigned char* window, unsigned int remaining, unsigned char* field, bool csv,
                unsigned char separator)
{
    // The run before the first quote or terminator is the field as it
    // stands; most fields end there.
    unsigned int plain = 0;
    while (plain < remaining) {
        const unsigned char c = window[plain];
        if (c == separator || IsLineEnd(static_cast<char>(c)) || (csv && c == '"'))
            break;
        ++plain;
    }
    std::memcpy(field + 1 + field[0], window, plain);
    field[0] = static_cast<unsigned char>(field[0] + plain);
    if (plain == remaining)
        return -1;
    if (window[plain] != '"')
        return static_cast<long>(plain);
    bool inQuotes = false;
    bool escaped = false;
    for (unsigned int i = plain; i < remaining; ++i) {
        const unsigned char c = window[i];
        if (csv && c == '"') {
            if (i == 0) {
                inQuotes = true;
            } else if (inQuotes && escaped) {
                escaped = false;  // the second quote of a pair
            } else if (inQuotes && i + 1 < remaining && window[i + 1] == '"') {
                Append(field, '"');
                escaped = true;
            } else {
                inQuotes = false;  // closing quote, or a stray one outside quotes: dropped
            }
            continue;
        }
        if ((c == separator || IsLineEnd(static_cast<char>(c))) && !(csv && inQuotes))
            return static_cast<long>(i);
        Append(field, c);
    }
    return -1;
}

unsigned char DefaultSeparator(CPTextFormat format, unsigned char separator)
{
    if (separator != 0)
        return separator;
    return format == kCPCSVTextFormat ? ';' : '\t';
}

}  // namespace

void CPReadText(CPStream& stream, unsigned char* field, char* terminator, bool* endOfStream, CPTextFormat format,
                unsigned char separator)
{
    // A block in memory is read where it stands.
    if (typeid(stream) == typeid(CPPtrStream)) {
        CPReadTextInPlace(static_cast<CPPtrStream&>(stream), field, terminator, endOfStream, format, separator);
        return;
    }
    separator = DefaultSeparator(format, separator);
    field[0] = 0;
    *terminator = 0;
    *endOfStream = false;

    const unsigned int start = stream.GetMarker();
    const unsigned int length = stream.GetLength();
    const unsigned int remaining = start < length ? std::min(length - start, kWindow) : 0;
    if (remaining == 0) {
        *endOfStream = true;
        return;
    }
    unsigned char window[kWindow];
    stream.ReadData(window, remaining);

    const long at = ScanWindow(window, remaining, field, format == kCPCSVTextFormat, separator);
    if (at >= 0) {
        stream.SetMarker(static_cast<int>(start + at + 1), kCPFromStart);
        *terminator = static_cast<char>(window[at]);
    } else if (remaining == kWindow) {
        // Longer than a field holds: skip to the terminator, a piece of the
        // stream at a time (a line of a whole file is read once, not byte by
        // byte).
        unsigned int position = start + remaining;
        unsigned char piece[4096];
        while (position < length && *terminator == 0) {
            const unsigned int count = std::min<unsigned int>(length - position, sizeof piece);
            stream.ReadData(piece, count);
            for (unsigned int i = 0; i < count; ++i) {
                const unsigned char c = piece[i];
                if (c == separator || IsLineEnd(static_cast<char>(c))) {
                    *terminator = static_cast<char>(c);
                    stream.SetMarker(static_cast<int>(position + i + 1), kCPFromStart);
                    break;
                }
            }
            position += count;
        }
        if (*terminator == 0)
            return;
    } else {
        return;  // the last field, with no line end after it
    }

    *endOfStream = stream.GetMarker() >= length;
    if (*terminator == '\r' && !*endOfStream) {
        const unsigned int afterCR = stream.GetMarker();
        unsigned char next = 0;
        stream.ReadData(&next, 1);
        if (next == '\n')
            *endOfStream = stream.GetMarker() >= length;
        else
            stream.SetMarker(static_cast<int>(afterCR), kCPFromStart);
    }
}

void CPReadTextInPlace(CPPtrStream& stream, unsigned char* field, char* terminator, bool* endOfStream,
                       CPTextFormat format, unsigned char separator)
{
    separator = DefaultSeparator(format, separator);
    field[0] = 0;
    *terminator = 0;
    *endOfStream = false;

    const unsigned char* const bytes = stream.Block();
    const unsigned int start = stream.GetMarker();
    const unsigned int length = stream.GetLength();
    const unsigned int remaining = start < length ? std::min(length - start, kWindow) : 0;
    if (remaining == 0) {
        *endOfStream = true;
        return;
    }
    // Where the reading stops: the stream is moved there once.
    unsigned int position = start + remaining;
    const long at = ScanWindow(bytes + start, remaining, field, format == kCPCSVTextFormat, separator);
    if (at >= 0) {
        position = start + static_cast<unsigned int>(at) + 1;
        *terminator = static_cast<char>(bytes[position - 1]);
    } else if (remaining == kWindow) {
        // Longer than a field holds: the rest up to the terminator is skipped.
        for (; position < length; ++position) {
            const unsigned char c = bytes[position];
            if (c == separator || IsLineEnd(static_cast<char>(c))) {
                *terminator = static_cast<char>(c);
                ++position;
                break;
            }
        }
    }
    if (*terminator != 0) {
        *endOfStream = position >= length;
        if (*terminator == '\r' && !*endOfStream && bytes[position] == '\n')
            *endOfStream = ++position >= length;
    }
    stream.CPPtrStream::SetMarker(static_cast<int>(position), kCPFromStart);
}

void CPReadText(CPStream& stream, CPString& field, char* terminator, bool* endOfStream, CPTextFormat format,
                unsigned char separator)
{
    unsigned char text[256];
    CPReadText(stream, text, terminator, endOfStream, format, separator);
    field = text;
}

// ---------------------------------------------------------------------------

bool CPFormattedStream::ReadFieldView(unsigned char* text, std::string_view* field, bool* endOfRecord,
                                      bool* nothingLeft)
{
    *nothingLeft = GetMarker() >= GetLength();
    const bool endOfStream = ReadField(text, endOfRecord);
    *field = std::string_view(reinterpret_cast<const char*>(text + 1), text[0]);
    return endOfStream;
}

void CPFormattedStream::WriteFixWidthField(const unsigned char* text, bool endOfRecord, short width, bool padAfter,
                                           unsigned char pad)
{
    const int size = std::clamp<int>(width, 0, 255);
    const int kept = std::min<int>(text[0], size);
    unsigned char field[256];
    field[0] = static_cast<unsigned char>(size);
    const int padding = size - kept;
    unsigned char* textStart = field + 1 + (padAfter ? 0 : padding);
    std::memcpy(textStart, text + 1, static_cast<std::size_t>(kept));
    std::memset(padAfter ? field + 1 + kept : field + 1, pad, static_cast<std::size_t>(padding));
    WriteField(field, endOfRecord);
}

// ---------------------------------------------------------------------------
// Tab-separated and CSV streams

namespace {

CPPtrStream* InPlace(CPStream* stream)
{
    return stream && typeid(*stream) == typeid(CPPtrStream) ? static_cast<CPPtrStream*>(stream) : nullptr;
}

}  // namespace

CPDelimitedStream::CPDelimitedStream(CPStream* stream, CPTextFormat format, unsigned char separator)
    : CPFormattedStream(stream), mFormat(format), mSeparator(separator), mInPlace(InPlace(stream))
{
}

CPDelimitedStream::FieldEnd CPDelimitedStream::ReadOne(unsigned char* text)
{
    FieldEnd end;
    if (mInPlace)
        CPReadTextInPlace(*mInPlace, text, &end.terminator, &end.endOfStream, mFormat, mSeparator);
    else
        CPReadText(*mStream, text, &end.terminator, &end.endOfStream, mFormat, mSeparator);
    return end;
}

CPDelimitedStream::FieldEnd CPDelimitedStream::SkipRecord()
{
    unsigned char text[256];
    FieldEnd end;
    do
        end = ReadOne(text);
    while (IsSeparator(end));
    return end;
}

unsigned int CPDelimitedStream::GetNbOfRecords(bool restore)
{
    MarkerKeeper keeper(*this, restore);
    SetMarker(0, kCPFromStart);
    unsigned int count = 1;
    for (;;) {
        const FieldEnd end = SkipRecord();
        if (end.endOfStream || !IsLineEnd(end.terminator))
            break;
        ++count;
    }
    return count;
}

bool CPDelimitedStream::GoToRecord(unsigned int record)
{
    SetMarker(0, kCPFromStart);
    for (unsigned int r = 1; r < record; ++r) {
        const FieldEnd end = SkipRecord();
        if (end.endOfStream || !IsLineEnd(end.terminator))
            return false;
    }
    return true;
}

unsigned int CPDelimitedStream::GetNbOfFields(bool restore, bool* endOfStream)
{
    return CountFields(*this, restore, endOfStream, [this](bool* atEnd) {
        unsigned char text[256];
        const FieldEnd end = ReadOne(text);
        *atEnd = end.endOfStream;
        return IsSeparator(end);
    });
}

bool CPDelimitedStream::GoToField(long field)
{
    unsigned char text[256];
    for (long f = 1; f < field; ++f)
        if (!IsSeparator(ReadOne(text)))
            return false;
    return true;
}

bool CPDelimitedStream::ReadField(unsigned char* text, bool* endOfRecord)
{
    const FieldEnd end = ReadOne(text);
    *endOfRecord = end.endOfStream || IsLineEnd(end.terminator);
    return end.endOfStream;
}

bool CPDelimitedStream::ReadFieldView(unsigned char* text, std::string_view* field, bool* endOfRecord,
                                      bool* nothingLeft)
{
    if (mInPlace) {
        const char* const bytes = reinterpret_cast<const char*>(mInPlace->Block());
        const unsigned int start = mInPlace->CPPtrStream::GetMarker();
        const unsigned int length = mInPlace->CPPtrStream::GetLength();
        const unsigned int remaining = start < length ? std::min(length - start, kWindow) : 0;
        const char separator = static_cast<char>(DefaultSeparator(mFormat, mSeparator));
        const char quote = mFormat == kCPCSVTextFormat ? '"' : separator;
        // The run that CPReadTextInPlace copies before its terminator: when a
        // separator or a line end ends it within the window, that run is the
        // field; a quote or a longer field is read by the rules of ReadField.
        const char* const window = bytes + start;
        const auto firstMark = [&] {
            unsigned int plain = 0;
            if constexpr (kSysByteMatches16) {
                for (; plain + 16 <= remaining; plain += 16)
                    if (const std::uint32_t found = SysByteMatches16Of(window + plain, separator, '\r', '\n', quote);
                        found != 0)
                        return plain + static_cast<unsigned int>(std::countr_zero(found));
            }
            while (plain < remaining && window[plain] != separator && !IsLineEnd(window[plain]) &&
                   window[plain] != quote)
                ++plain;
            return plain;
        };
        if (const unsigned int plain = firstMark(); plain < remaining && window[plain] != '"') {
            const char terminator = window[plain];
            unsigned int position = start + plain + 1;
            bool endOfStream = position >= length;
            if (terminator == '\r' && !endOfStream && bytes[position] == '\n')
                endOfStream = ++position >= length;
            mInPlace->CPPtrStream::SetMarker(static_cast<int>(position), kCPFromStart);
            *field = std::string_view(window, plain);
            *nothingLeft = false;  // the read began before the end
            *endOfRecord = endOfStream || IsLineEnd(terminator);
            return endOfStream;
        }
    }
    return CPFormattedStream::ReadFieldView(text, field, endOfRecord, nothingLeft);
}

namespace {

// The quoted field that begins at `start` (its opening quote), when it is
// quoted whole with no quote inside and its terminator stands before
// `limit`: where that terminator stands, the field's text between the
// quotes in `field`. 0 (never a terminator's place after a quote) for any
// other field.
unsigned int QuotedWhole(const char* bytes, unsigned int start, unsigned int limit, char separator,
                         std::string_view* field)
{
    const void* const close = std::memchr(bytes + start + 1, '"', limit - start - 1);
    if (!close)
        return 0;
    const auto closing = static_cast<unsigned int>(static_cast<const char*>(close) - bytes);
    const unsigned int mark = closing + 1;
    if (mark >= limit || (bytes[mark] != separator && !IsLineEnd(bytes[mark])))
        return 0;
    *field = std::string_view(bytes + start + 1, closing - start - 1);
    return mark;
}

}  // namespace

bool CPDelimitedStream::ReadRecordViews(std::string_view* fields, int count)
{
    if (!mInPlace || count <= 0)
        return false;
    const char* const bytes = reinterpret_cast<const char*>(mInPlace->Block());
    const unsigned int length = mInPlace->CPPtrStream::GetLength();
    const char separator = static_cast<char>(DefaultSeparator(mFormat, mSeparator));
    const bool csv = mFormat == kCPCSVTextFormat;
    const char quote = csv ? '"' : separator;
    const auto isMark = [&](char c) { return c == separator || IsLineEnd(c) || c == quote; };
    // The byte that opens a quoted field; none (no byte is 256) without
    // quotes.
    const unsigned int quoteByte = csv ? '"' : 256;
    const bool separatorEndsLine = IsLineEnd(separator);
    unsigned int fieldStart = mInPlace->CPPtrStream::GetMarker();
    std::string_view* field = fields;
    std::string_view* const last = fields + (count - 1);
    unsigned int at = fieldStart;
    // An empty line (the one field of a spacer line) needs no window.
    if (at < length && IsLineEnd(bytes[at])) {
        if (count != 1)
            return false;
        *field = std::string_view();
        at += bytes[at] == '\r' && at + 1 < length && bytes[at + 1] == '\n' ? 2 : 1;
        mInPlace->CPPtrStream::SetMarker(static_cast<int>(at), kCPFromStart);
        return true;
    }
    // The marks of the bytes from `at`, sixteen at a time where the processor
    // can, one bit each: every field of the record is cut at the next of them.
    // They all lie before the stream's end, and none before the field's start.
    // The separators before the window's first line end or quote, when no
    // field there can reach the window's limit, end plain fields: each is
    // cut at once, and the other marks are looked at one by one. A tab-
    // separated stream has no quote (its separator stands for one).
    const char otherQuote = csv ? '"' : '\r';
    while (at < length) {
        unsigned int end = at + 16;
        std::uint32_t marks = 0;
        if (kSysByteMatches16 && end <= length) {
            const std::uint32_t separators = SysByteMatches16Of(bytes + at, separator, separator, separator, separator);
            const std::uint32_t others = SysByteMatches16Of(bytes + at, '\r', '\n', otherQuote, otherQuote);
            marks = separators | others;
            if (end - fieldStart <= kWindow) {
                // The marks below the first of the others.
                const std::uint32_t before = (others & (0u - others)) - 1;
                std::uint32_t plain = separators & before;
                marks &= ~before;
                for (; plain != 0; plain &= plain - 1) {
                    // A record of fewer fields is left to the one-by-one
                    // reading.
                    if (field == last)
                        return false;
                    const unsigned int mark = at + static_cast<unsigned int>(std::countr_zero(plain));
                    *field++ = std::string_view(bytes + fieldStart, mark - fieldStart);
                    fieldStart = mark + 1;
                }
            }
        } else {
            end = std::min(end, length);
            for (unsigned int n = at; n < end; ++n)
                marks |= isMark(bytes[n]) ? 1u << (n - at) : 0u;
        }
        bool quoted = false;
        for (; marks != 0; marks &= marks - 1) {
            unsigned int mark = at + static_cast<unsigned int>(std::countr_zero(marks));
            // The field's terminator stands before the window's end, as the
            // field's own reading finds it.
            if (mark - fieldStart >= kWindow)
                return false;
            char terminator = bytes[mark];
            if (static_cast<unsigned char>(terminator) == quoteByte) {
                // A quoted field alone, its quotes around it and none inside.
                if (mark != fieldStart)
                    return false;
                mark = QuotedWhole(bytes, mark, std::min(length, fieldStart + kWindow), separator, field);
                if (mark == 0)
                    return false;
                terminator = bytes[mark];
                quoted = true;
            } else {
                *field = std::string_view(bytes + fieldStart, mark - fieldStart);
            }
            fieldStart = mark + 1;
            // The terminator is the separator or a line end.
            if (terminator != separator || separatorEndsLine) {
                if (field != last)
                    return false;
                if (terminator == '\r' && fieldStart < length && bytes[fieldStart] == '\n')
                    ++fieldStart;
                mInPlace->CPPtrStream::SetMarker(static_cast<int>(fieldStart), kCPFromStart);
                return true;
            }
            if (field == last)
                return false;
            ++field;
            // The marks are looked for again after the closing quote.
            if (quoted)
                break;
        }
        at = quoted ? fieldStart : end;
    }
    return false;
}

bool CPDelimitedStream::SkipPlainRecord()
{
    if (!mInPlace)
        return false;
    const char* const bytes = reinterpret_cast<const char*>(mInPlace->Block());
    const unsigned int length = mInPlace->CPPtrStream::GetLength();
    // Without quotes every field ends at the next separator or line end, so
    // the record's last ends at the first line end, whatever its fields.
    const char quote = mFormat == kCPCSVTextFormat ? '"' : '\r';
    unsigned int at = mInPlace->CPPtrStream::GetMarker();
    if constexpr (kSysByteMatches16) {
        for (; at + 16 <= length; at += 16)
            if (const std::uint32_t found = SysByteMatches16Of(bytes + at, '\r', '\n', quote, quote); found != 0) {
                at += static_cast<unsigned int>(std::countr_zero(found));
                break;
            }
    }
    while (at < length && !IsLineEnd(bytes[at]) && bytes[at] != quote)
        ++at;
    if (at >= length || !IsLineEnd(bytes[at]))
        return false;
    if (bytes[at++] == '\r' && at < length && bytes[at] == '\n')
        ++at;
    mInPlace->CPPtrStream::SetMarker(static_cast<int>(at), kCPFromStart);
    return true;
}

CPTabCrStream::CPTabCrStream(CPStream* stream, bool crOnly)
    : CPDelimitedStream(stream, kCPTabTextFormat, '\t'), mCROnly(crOnly)
{
}

void CPTabCrStream::WriteField(const unsigned char* text, bool endOfRecord)
{
    WriteField(std::string_view(reinterpret_cast<const char*>(text + 1), text[0]), endOfRecord);
}

void CPTabCrStream::WriteField(std::string_view text, bool endOfRecord)
{
    // A tab or line end inside the text would cut the field or the record.
    std::string bytes(text);
    std::replace_if(
        bytes.begin(), bytes.end(), [](char c) { return c == '\t' || IsLineEnd(c); }, ' ');
    bytes += endOfRecord ? (mCROnly ? "\r" : "\r\n") : "\t";
    WriteBytes(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

CPCSVStream::CPCSVStream(CPStream* stream, unsigned char separator, bool quoting)
    : CPDelimitedStream(stream, kCPCSVTextFormat, separator ? separator : ';'), mQuoting(quoting)
{
}

unsigned char CPCSVStream::SetSepChar(unsigned char separator)
{
    return std::exchange(mSeparator, separator);
}

bool CPCSVStream::SetExportGuillements(bool quoting)
{
    return std::exchange(mQuoting, quoting);
}

void CPCSVStream::WriteField(const unsigned char* text, bool endOfRecord)
{
    WriteField(std::string_view(reinterpret_cast<const char*>(text + 1), text[0]), endOfRecord);
}

void CPCSVStream::WriteField(std::string_view value, bool endOfRecord)
{
    const bool quote = mQuoting || value.find_first_of(std::string{static_cast<char>(mSeparator), '"', '\r', '\n'}) !=
                                       std::string_view::npos;
    std::string bytes;
    if (quote) {
        bytes += '"';
        for (char c : value) {
            bytes += c;
            if (c == '"')
                bytes += '"';
        }
        bytes += '"';
    } else {
        bytes = value;
    }
    WriteFieldAsIs(bytes, endOfRecord);
}

void CPCSVStream::WriteFieldAsIs(std::string_view bytes, bool endOfRecord)
{
    std::string field(bytes);
    if (endOfRecord)
        field += "\r\n";
    else
        field += static_cast<char>(mSeparator);
    WriteBytes(field.data(), static_cast<unsigned int>(field.size()));
}

// ---------------------------------------------------------------------------
// QIF

CPQIFStream::CPQIFStream(CPStream* stream) : CPFormattedStream(stream), mInPlace(InPlace(stream)) {}

CPQIFStream::Line CPQIFStream::ReadLine(unsigned char* text)
{
    // Only line ends end a field: the separator is CR itself.
    char terminator = 0;
    Line line;
    if (mInPlace)
        CPReadTextInPlace(*mInPlace, text, &terminator, &line.endOfStream, kCPTabTextFormat, '\r');
    else
        CPReadText(*mStream, text, &terminator, &line.endOfStream, kCPTabTextFormat, '\r');
    line.closesRecord = text[0] > 0 && text[1] == '^';
    line.lineEnded = IsLineEnd(terminator);
    return line;
}

unsigned int CPQIFStream::GetNbOfRecords(bool restore)
{
    MarkerKeeper keeper(*this, restore);
    SetMarker(0, kCPFromStart);
    unsigned char text[256];
    unsigned int count = 0;
    for (;;) {
        const Line line = ReadLine(text);
        if (line.closesRecord)
            ++count;
        if (line.endOfStream || !line.lineEnded)
            break;
    }
    return count;
}

bool CPQIFStream::GoToRecord(unsigned int record)
{
    SetMarker(0, kCPFromStart);
    unsigned char text[256];
    for (unsigned int r = 1; r < record; ++r) {
        Line line;
        do
            line = ReadLine(text);
        while (line.GoesOn());
        if (!line.closesRecord || !line.lineEnded || line.endOfStream)
            return false;
    }
    return true;
}

unsigned int CPQIFStream::GetNbOfFields(bool restore, bool* endOfStream)
{
    return CountFields(*this, restore, endOfStream, [this](bool* atEnd) {
        unsigned char text[256];
        const Line line = ReadLine(text);
        *atEnd = line.endOfStream;
        return line.GoesOn();
    });
}

bool CPQIFStream::GoToField(long field)
{
    unsigned char text[256];
    for (long f = 1; f < field; ++f) {
        if (!ReadLine(text).GoesOn())
            return false;
    }
    return true;
}

void CPQIFStream::WriteField(const unsigned char* text, bool endOfRecord)
{
    std::string bytes(reinterpret_cast<const char*>(text + 1), text[0]);
    std::replace_if(bytes.begin(), bytes.end(), IsLineEnd, ' ');
    bytes += "\r\n";
    if (endOfRecord)
        bytes += "^\r\n";
    WriteBytes(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

bool CPQIFStream::ReadField(unsigned char* text, bool* endOfRecord)
{
    const Line line = ReadLine(text);
    *endOfRecord = line.closesRecord || line.endOfStream;
    return line.endOfStream;
}

// ---------------------------------------------------------------------------

void CPTextStream::WriteText(const unsigned char* text, bool)
{
    mStream->WriteData(text + 1, text[0]);
}

void CPTextStream::WriteEndOfLine(bool)
{
    mStream->WriteChar('\r');
}

void CPTextStream::WriteIntAsText(int value, bool)
{
    unsigned char text[256];
    WriteText(CPLongToString(value, text), false);
}
