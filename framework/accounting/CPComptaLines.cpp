/*
 * Cuts a stream into lines and parses the texts found in them: separated fields, trimmed texts,
 * dates and runs of digits. The stream's marker is the reading state between calls: ReadLine
 * leaves it just past the line end, so a new reader made on the same stream goes on with the next
 * line. The reader itself keeps the start of the last line, from which LineNumber counts and which
 * Fail puts in its message. The free functions hold no state.
 */
#include "framework/accounting/CPComptaLines.h"

#include <algorithm>
#include <cstring>

#include "framework/core/CPException.h"
#include "framework/persistence/CPStream.h"
#include "system/MacRoman.h"

namespace {

constexpr unsigned int kLineChunk = 512;

// The number of a run of digits of `min` to `max` characters at `pos`,
// which it passes; -1 when there is no such run.
int readDateNumber(std::string_view text, std::size_t& pos, std::size_t min, std::size_t max)
{
    const std::size_t start = pos;
    int value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < max)
        value = value * 10 + (text[pos++] - '0');
    const std::size_t count = pos - start;
    // A longer run is refused, not cut: with `max` 2, "123" stops after "12", meets the digit 3
    // and gives -1.
    if (count < min || (pos < text.size() && text[pos] >= '0' && text[pos] <= '9'))
        return -1;
    return value;
}

}  // namespace

CPComptaLineReader::CPComptaLineReader(CPStream& stream) : mStream(stream), mLineStart(stream.GetMarker()) {}

bool CPComptaLineReader::ReadLine(std::string& line)
{
    line.clear();
    const unsigned int length = mStream.GetLength();
    unsigned int pos = mStream.GetMarker();
    mLineStart = pos;
    if (pos >= length)
        return false;
    char buffer[kLineChunk];
    // A chunk usually reaches beyond the line, so the marker must be set back to `next` once the
    // line end is found.
    while (pos < length) {
        const unsigned int count = std::min(kLineChunk, length - pos);
        mStream.ReadData(buffer, count);
        for (unsigned int i = 0; i < count; ++i) {
            const char c = buffer[i];
            if (c != '\r' && c != '\n') {
                line += c;
                continue;
            }
            unsigned int next = pos + i + 1;
            // The LF of a CR LF pair belongs to this line end; left unread, it would come back as
            // an empty line. When the CR is the last byte of the chunk, the byte after it is
            // fetched on its own.
            if (c == '\r' && next < length) {
                char following = 0;
                if (i + 1 < count) {
                    following = buffer[i + 1];
                } else {
                    mStream.SetMarker(static_cast<int>(next), kCPFromStart);
                    mStream.ReadData(&following, 1);
                }
                if (following == '\n')
                    ++next;
            }
            mStream.SetMarker(static_cast<int>(next), kCPFromStart);
            return true;
        }
        pos += count;
    }
    // The last line has no line end: what was gathered is still a line, and the next call answers
    // false.
    return true;
}

bool CPComptaLineReader::ReadFilledLine(std::string& line)
{
    while (ReadLine(line)) {
        if (!line.empty())
            return true;
    }
    return false;
}

unsigned int CPComptaLineReader::LineNumber() const
{
    // Counted only when a fault is raised: the lines before the last one.
    const unsigned int here = mStream.GetMarker();
    unsigned int number = 1;
    mStream.SetMarker(0, kCPFromStart);
    char buffer[kLineChunk];
    char previous = 0;
    // A CR counts at once and an LF only when no CR precedes it. In "a\r\nb\nc", the line "c"
    // starts at offset 5 and two ends lie before it, which gives 3. `previous` outlives the chunk,
    // so a pair split between two chunks counts once.
    for (unsigned int pos = 0; pos < mLineStart;) {
        const unsigned int count = std::min(kLineChunk, mLineStart - pos);
        mStream.ReadData(buffer, count);
        for (unsigned int i = 0; i < count; ++i) {
            const char c = buffer[i];
            if (c == '\r' || (c == '\n' && previous != '\r'))
                ++number;
            previous = c;
        }
        pos += count;
    }
    // The marker goes back where it was, so that counting does not move the reading position.
    mStream.SetMarker(static_cast<int>(here), kCPFromStart);
    return number;
}

void CPComptaLineReader::Fail(std::string_view what) const
{
    const std::string text = Utf8ToMacRoman("Ligne " + std::to_string(LineNumber()) + " : " + std::string(what));
    unsigned char message[256];
    // The message is a length-prefixed string, so one byte holds the length and the text is cut at
    // 255. The cut follows the conversion from UTF-8 and so cannot split a character.
    message[0] = static_cast<unsigned char>(std::min<std::size_t>(text.size(), 255));
    std::memcpy(message + 1, text.data(), message[0]);
    throw CPException(message);
}

std::vector<std::string> CPComptaSplit(std::string_view line, char separator)
{
    // There is always one field more than there are separators: an empty line gives one empty
    // field, and "a;" split at ';' gives "a" and an empty one.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == separator)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::string_view CPComptaTrim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view CPComptaTrimEnd(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

bool CPComptaReadDate(std::string_view text, CPDate* date)
{
    text = CPComptaTrim(text);
    std::size_t pos = 0;
    const int day = readDateNumber(text, pos, 1, 2);
    if (day < 0 || pos >= text.size() || text[pos++] != '/')
        return false;
    const int month = readDateNumber(text, pos, 1, 2);
    if (month < 0 || pos >= text.size() || text[pos++] != '/')
        return false;
    const std::size_t yearStart = pos;
    int year = readDateNumber(text, pos, 2, 4);
    // The year must end the text and have two or four digits; readDateNumber would let three
    // through.
    if (year < 0 || pos != text.size() || pos - yearStart == 3)
        return false;
    CPDate value = 0;
    // Without this test "01/01/0024" would pass the number 24 on, just as the two-digit year "24"
    // does.
    if (year < 1904 && pos - yearStart == 4)
        return false;
    // 0 stands for no date, so it is refused too. `*date` is written on success alone; after a
    // refusal the caller's value is unchanged.
    if (!CPGetValidDate(day, month, year, &value) || value == 0)
        return false;
    *date = value;
    return true;
}

bool CPComptaAllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
