#include "app/banks/ORVOFXStream.h"

#include <algorithm>
#include <bit>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

#include "app/banks/ORVBankFields.h"
#include "app/banks/ORVStatementRefusals.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPTextConverter.h"
#include "framework/persistence/CPStream.h"
#include "system/ByteSearch.h"

namespace {

constexpr short kOFXErrors = 258;
constexpr short kOFXBadDate = 9;
constexpr short kOFXBadAmount = 11;
// The texts of a record hold at most this.
constexpr std::size_t kOFXTextLength = 127;

constexpr std::string_view kOFXLineEnds = "\r\n\t";

std::string_view OFXTrimmed(std::string_view text)
{
    // Values are short, and most have no space at either end.
    std::size_t first = 0, last = text.size();
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    return text.substr(first, last - first);
}

// ASCII letters in capitals: the tags are compared without case.
constexpr char OFXFolded(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool OFXSameLetter(char a, char b)
{
    return OFXFolded(a) == OFXFolded(b);
}

std::size_t OFXFindIgnoringCase(std::string_view text, std::string_view tag)
{
    if (tag.empty() || tag.size() > text.size())
        return std::string_view::npos;
    const char first = tag.front();
    const bool letter = OFXFolded(first) >= 'A' && OFXFolded(first) <= 'Z';
    for (std::size_t at = 0; at + tag.size() <= text.size(); ++at) {
        // Tags start with "<": the search goes from one to the next.
        if (!letter) {
            at = text.find(first, at);
            if (at == std::string_view::npos || at + tag.size() > text.size())
                return std::string_view::npos;
        }
        std::size_t i = 0;
        while (i < tag.size() && OFXSameLetter(text[at + i], tag[i]))
            ++i;
        if (i == tag.size())
            return at;
    }
    return std::string_view::npos;
}

bool OFXHolds(std::string_view line, std::string_view tag)
{
    return OFXFindIgnoringCase(line, tag) != std::string_view::npos;
}

bool OFXEqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), OFXSameLetter);
}

// The tags the reader looks for, each known by its number in this list
// (0 is any other tag): a line's tags are named once, as it is read, and a
// search compares numbers.
constexpr std::string_view kOFXKnownTags[] = {
    "",
    "<OFX>", "</OFX>", "<SIGNONMSGSRSV1>", "<SIGNONMSGSRSV2>", "</SIGNONMSGSRSV1>", "</SIGNONMSGSRSV2>",
    "<BANKMSGSRSV1>", "<BANKMSGSRSV2>", "<CREDITCARDMSGSRSV1>", "<CREDITCARDMSGSRSV2>", "</BANKMSGSRSV1>",
    "</BANKMSGSRSV2>", "</CREDITCARDMSGSRSV1>", "</CREDITCARDMSGSRSV2>", "<SEVERITY>", "<MESSAGE>", "</STATUS>",
    "<CCSTMTTRNRS>", "</CCSTMTTRNRS>", "<CCSTMTRS>", "</CCSTMTRS>", "<CURDEF>", "<CCACCTFROM>", "</CCACCTFROM>",
    "<ACCTID>", "<BANKTRANLIST>", "</BANKTRANLIST>", "<STMTTRNRS>", "</STMTTRNRS>", "<STMTRS>", "</STMTRS>",
    "<BANKACCTFROM>", "</BANKACCTFROM>", "<ACCTTYPE>", "<STMTTRN>", "</STMTTRN>", "<TRNAMT>", "<DTPOSTED>",
    "<NAME>", "<MEMO>", "<CHECKNUM>", "<LEDGERBAL>", "</LEDGERBAL>", "<BALAMT>", "<FITID>", "<BANKID>", "<BRANCHID>",
};
constexpr std::size_t kOFXTagSlots = 256;
constexpr std::size_t kOFXLongestTag = [] {
    std::size_t longest = 0;
    for (const std::string_view tag : kOFXKnownTags)
        longest = std::max(longest, tag.size());
    return longest;
}();
constexpr std::size_t kOFXShortestTag = [] {
    std::size_t shortest = kOFXLongestTag;
    for (const std::string_view tag : kOFXKnownTags)
        shortest = tag.empty() ? shortest : std::min(shortest, tag.size());
    return shortest;
}();
static_assert(kOFXShortestTag >= 4);

// The number of a tag of the list.
constexpr unsigned char OFXKnown(std::string_view tag)
{
    for (std::size_t n = 1; n < std::size(kOFXKnownTags); ++n)
        if (kOFXKnownTags[n] == tag)
            return static_cast<unsigned char>(n);
    throw "not a tag of the list";
}
constexpr unsigned char kOFXSeverity = OFXKnown("<SEVERITY>");

// Sets of the list's tags, a bit for each number.
static_assert(std::size(kOFXKnownTags) <= 64);
constexpr std::uint64_t OFXTagBit(unsigned char number)
{
    return std::uint64_t(1) << number;
}
constexpr std::uint64_t OFXTagSet(std::initializer_list<std::string_view> tags)
{
    std::uint64_t set = 0;
    for (const std::string_view tag : tags)
        set |= OFXTagBit(OFXKnown(tag));
    return set;
}
// Where a message set ends at the latest, whatever ends are left out: the
// start or end of any set, or the file's end.
constexpr std::uint64_t kOFXSetBounds =
    OFXTagSet({"<BANKMSGSRSV1>", "<BANKMSGSRSV2>", "<CREDITCARDMSGSRSV1>", "<CREDITCARDMSGSRSV2>", "</BANKMSGSRSV1>",
               "</BANKMSGSRSV2>", "</CREDITCARDMSGSRSV1>", "</CREDITCARDMSGSRSV2>", "</OFX>"});
// Where a statement ends at the latest: its set's bounds, or the start or
// end of a statement's set of one, of either kind.
constexpr std::uint64_t kOFXStatementBounds =
    kOFXSetBounds | OFXTagSet({"<STMTTRNRS>", "</STMTTRNRS>", "<CCSTMTTRNRS>", "</CCSTMTTRNRS>"});

// The slot of a tag: its length and two of its letters, case aside (each
// letter's low five bits); the tags of the list are at least five bytes.
constexpr std::size_t OFXTagHash(std::string_view tag)
{
    const auto bits = [&](std::size_t at) { return static_cast<std::size_t>(tag[at] & 0x1F); };
    return (tag.size() + bits(2) * 19 + bits(tag.size() - 2)) % kOFXTagSlots;
}

// Open addressing over the slots of the tags: each holds a tag's number, 0
// when free.
constexpr auto kOFXTagSlotsTable = [] {
    std::array<unsigned char, kOFXTagSlots> slots{};
    for (std::size_t n = 1; n < std::size(kOFXKnownTags); ++n) {
        std::size_t at = OFXTagHash(kOFXKnownTags[n]);
        while (slots[at] != 0)
            at = (at + 1) % kOFXTagSlots;
        slots[at] = static_cast<unsigned char>(n);
    }
    return slots;
}();
static_assert(std::size(kOFXKnownTags) < 256);

// The word's ASCII letters in capitals, eight bytes at once.
constexpr std::uint64_t OFXFoldedWord(std::uint64_t word)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    const std::uint64_t low = word & (0x7F * ones);
    const std::uint64_t fromA = low + (0x80 - 'a') * ones;
    const std::uint64_t pastZ = low + (0x80 - 'z' - 1) * ones;
    const std::uint64_t small = fromA & ~pastZ & ~word & (0x80 * ones);
    return word - (small >> 2);
}

// A tag of the list's lengths as words: for a tag of eight bytes or more,
// its first eight, the next eight when it is longer than sixteen, and its
// last eight (so that each byte is in a word, some in two); for a shorter
// one, its first four and its last four. Each word is read at once.
static_assert(kOFXLongestTag <= 24);
struct OFXTagText {
    std::uint64_t first = 0, middle = 0, last = 0;
    bool operator==(const OFXTagText&) const = default;
};
constexpr OFXTagText OFXTagWords(std::string_view tag)
{
    // The bytes in the machine's order, as one read of the word gives them.
    const auto read = [&](std::size_t at, auto word) {
        constexpr std::size_t bytes = sizeof word;
        if (!std::is_constant_evaluated()) {
            std::memcpy(&word, tag.data() + at, bytes);
            return static_cast<std::uint64_t>(word);
        }
        std::uint64_t made = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            const std::size_t place = std::endian::native == std::endian::little ? i : bytes - 1 - i;
            made |= static_cast<std::uint64_t>(static_cast<unsigned char>(tag[at + i])) << (8 * place);
        }
        return made;
    };
    const std::size_t size = tag.size();
    if (size < 8)
        return {OFXFoldedWord(read(0, std::uint32_t()) | read(size - 4, std::uint32_t()) << 32), 0, 0};
    return {OFXFoldedWord(read(0, std::uint64_t())), size > 16 ? OFXFoldedWord(read(8, std::uint64_t())) : 0,
            OFXFoldedWord(read(size - 8, std::uint64_t()))};
}
constexpr auto kOFXKnownWords = [] {
    std::array<OFXTagText, std::size(kOFXKnownTags)> made{};
    for (std::size_t n = 1; n < made.size(); ++n)
        made[n] = OFXTagWords(kOFXKnownTags[n]);
    return made;
}();

// The number of a tag ("<NAME>", case aside); 0 for any tag the reader
// never looks for.
unsigned char OFXTagNumber(std::string_view tag)
{
    if (tag.size() > kOFXLongestTag || tag.size() < kOFXShortestTag)
        return 0;
    std::size_t at = OFXTagHash(tag);
    // The tag's words are made only when a tag of its length is in a slot
    // it may take.
    std::size_t candidate = at;
    while (kOFXTagSlotsTable[candidate] != 0 && kOFXKnownTags[kOFXTagSlotsTable[candidate]].size() != tag.size())
        candidate = (candidate + 1) % kOFXTagSlots;
    if (kOFXTagSlotsTable[candidate] == 0)
        return 0;
    const OFXTagText folded = OFXTagWords(tag);
    const auto& known = kOFXKnownWords;
    for (at = candidate;; at = (at + 1) % kOFXTagSlots) {
        const unsigned char number = kOFXTagSlotsTable[at];
        if (number == 0)
            return 0;
        if (kOFXKnownTags[number].size() == tag.size() && known[number] == folded)
            return number;
    }
}

// Whether a value (its first 255 bytes) is the same text in the program's
// character set: ASCII is the same text in every character set; only three
// dots in a row would become an ellipsis.
// Inline: each value of each transaction is looked at.
[[gnu::always_inline]] inline bool OFXKeepsItsText(std::string_view value)
{
    value = value.substr(0, 255);
    // Eight bytes looked at at once for a high bit and for a dot, the last
    // few one by one; the dots are looked at again only when there is one.
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    std::uint64_t dots = 0;
    const auto look = [&](std::uint64_t word) {
        if ((word & highs) != 0)
            return false;
        // Not zero exactly when a byte is a dot (the bytes are ASCII).
        const std::uint64_t other = word ^ ('.' * ones);
        dots |= (other - ones) & ~other & highs;
        return true;
    };
    const std::size_t size = value.size();
    const char* const bytes = value.data();
    if (size >= 8) {
        std::uint64_t word = 0;
        for (std::size_t at = 0; at + 8 <= size; at += 8) {
            std::memcpy(&word, bytes + at, 8);
            if (!look(word))
                return false;
        }
        // The last eight bytes, some of them looked at already.
        std::memcpy(&word, bytes + size - 8, 8);
        if (!look(word))
            return false;
    } else if (size >= 4) {
        // The first four bytes and the last four, in one word.
        std::uint32_t first = 0, last = 0;
        std::memcpy(&first, bytes, 4);
        std::memcpy(&last, bytes + size - 4, 4);
        if (!look(first | std::uint64_t(last) << 32))
            return false;
    } else {
        for (std::size_t at = 0; at < size; ++at) {
            if (static_cast<unsigned char>(bytes[at]) >= 0x80)
                return false;
            dots |= bytes[at] == '.' ? 1 : 0;
        }
    }
    return dots == 0 || value.find("...") == std::string_view::npos;
}

// A value in the program's character set: from UTF-8 when it is, otherwise
// from the Windows character set.
std::string OFXToMacRoman(std::string_view value)
{
    if (OFXKeepsItsText(value))
        return std::string(value.substr(0, 255));
    value = value.substr(0, 255);
    unsigned char text[256];
    CPSetPascalBytes(text, value.substr(0, 255));
    if (IsUTF8String(text))
        CPUTF8ToMac(text);
    else
        CPWinToMac(text);
    return CPPascalBytes(text);
}

// Every run of spaces as one space, in place.
void OFXReduceSpaces(std::string* text)
{
    // Eight bytes looked at at once for two spaces in a row, each word one
    // byte into the one before, so that every two bytes in a row are in a
    // word; a short text byte by byte.
    const char* const bytes = text->data();
    const std::size_t size = text->size();
    const auto hasTwoSpaces = [](std::uint64_t word) {
        constexpr std::uint64_t ones = 0x0101010101010101ull;
        constexpr std::uint64_t highs = 0x8080808080808080ull;
        const std::uint64_t other = word ^ (' ' * ones);
        // The high bit of every space, and maybe of a byte just above one
        // (a borrow): two spaces in a row always show, and the bytes
        // themselves settle what shows.
        const std::uint64_t spaces = (other - ones) & ~other & highs;
        if ((spaces & (spaces >> 8)) == 0)
            return false;
        for (std::size_t at = 0; at + 1 < 8; ++at)
            if ((word >> (8 * at) & 0xFF) == ' ' && (word >> (8 * at + 8) & 0xFF) == ' ')
                return true;
        return false;
    };
    bool found = false;
    if (std::endian::native == std::endian::little && size >= 8) {
        std::uint64_t word = 0;
        for (std::size_t at = 0; at + 8 <= size && !found; at += 7) {
            std::memcpy(&word, bytes + at, 8);
            found = hasTwoSpaces(word);
        }
        if (!found) {
            std::memcpy(&word, bytes + size - 8, 8);
            found = hasTwoSpaces(word);
        }
    } else {
        for (std::size_t run = 1; run < size && !found; ++run)
            found = bytes[run] == ' ' && bytes[run - 1] == ' ';
    }
    if (!found)
        return;
    std::size_t kept = 0;
    for (const char c : *text)
        if (c != ' ' || kept == 0 || (*text)[kept - 1] != ' ')
            (*text)[kept++] = c;
    text->resize(kept);
}

int OFXDaysInMonth(int month, int year)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The number of the digits text[from, from + count); -1 when one is none.
int OFXDigitsAt(std::string_view text, std::size_t from, std::size_t count)
{
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The copy read for a file whose tags stand on one line: a CR before every
// "<".
std::string OFXOneTagALine(std::string_view text)
{
    std::string copy;
    copy.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '<')
            copy += '\r';
        copy += c;
    }
    return copy;
}

bool OFXIsOneLineFile(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find_first_of(kOFXLineEnds, at), text.size());
        const std::string_view line(text.data() + at, end - at);
        const std::size_t open = OFXFindIgnoringCase(line, "<OFX>");
        if (open != std::string_view::npos) {
            const std::size_t after = open + 5;
            const bool last = text.find_first_not_of(" \r\n\t", end) == std::string_view::npos;
            return (after < line.size() && line[after] == '<') || last;
        }
        if (OFXHolds(line, "</OFX>"))
            return false;
        at = end + 1;
    }
    return false;
}

}  // namespace

bool ORVOFXStream::IsOFXStream(CPStream& stream)
{
    try {
        stream.SetMarker(0, kCPFromStart);
        ORVOFXStream reader(stream);
        const bool found = reader.GoToTag("<OFX>", "</OFX>");
        stream.SetMarker(0, kCPFromStart);
        return found;
    } catch (...) {
        return false;
    }
}

bool ORVOFXStream::IsOFXStream(std::string_view bytes)
{
    // The tag is searched on the file's lines: bytes that do not hold it
    // anywhere are no OFX, and need not be read line by line (twice).
    if (OFXFindIgnoringCase(bytes, "<OFX>") == std::string_view::npos)
        return false;
    try {
        ORVOFXStream reader(bytes);
        return reader.GoToTag("<OFX>", "</OFX>");
    } catch (...) {
        return false;
    }
}

bool ORVOFXStream::HasOFXSignature(std::string_view bytes)
{
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return false;
    const std::string_view head = bytes.substr(start, 1024);
    const auto begins = [&](std::string_view prefix) {
        return head.size() >= prefix.size() && OFXEqualsIgnoringCase(head.substr(0, prefix.size()), prefix);
    };
    // An SGML file's header, or an XML file's processing instruction.
    return begins("OFXHEADER:") || begins("<OFX>") ||
           (begins("<?xml") && OFXFindIgnoringCase(head, "<?OFX") != std::string_view::npos);
}

namespace {

// Where the next "<![CDATA[" starts in the text from `from`; npos when none
// does. Its "!" is rare in a statement where "<" starts every line and a
// "[" stands in most dates ("[+1:CET]"): a search for it runs through the
// text at the pace of memchr rather than stopping at each tag or date.
std::size_t OFXFindCDATA(std::string_view text, std::size_t from)
{
    constexpr std::string_view kOpen = "<![CDATA[";
    for (std::size_t at = text.find('!', from + 1); at != std::string_view::npos; at = text.find('!', at + 1))
        if (text.compare(at - 1, kOpen.size(), kOpen) == 0)
            return at - 1;
    return std::string_view::npos;
}

// The text with each CDATA section replaced by what it holds:
// "<NAME><![CDATA[ALDI STORE]]></NAME>" reads as "<NAME>ALDI STORE</NAME>".
// The section is one value: its line ends and tabs become spaces. A section
// that is never closed is left as it stands.
std::string OFXWithoutCDATA(std::string_view text)
{
    constexpr std::string_view kOpen = "<![CDATA[", kClose = "]]>";
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (std::size_t open = OFXFindCDATA(text, 0); open != std::string_view::npos; open = OFXFindCDATA(text, at)) {
        const std::size_t from = open + kOpen.size();
        const std::size_t close = text.find(kClose, from);
        if (close == std::string_view::npos)
            break;
        out.append(text.substr(at, open - at));
        for (const char c : text.substr(from, close - from))
            out += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
        at = close + kClose.size();
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace

ORVOFXStream::ORVOFXStream(CPStream& stream) : mOwned(ORVBankStreamBytes(stream)), mText(mOwned)
{
    Prepare();
}

ORVOFXStream::ORVOFXStream(std::string_view bytes) : mText(bytes)
{
    Prepare();
}

void ORVOFXStream::Prepare()
{
    if (OFXFindCDATA(mText, 0) != std::string_view::npos) {
        std::string plain = OFXWithoutCDATA(mText);
        mOwned = std::move(plain);
        mText = mOwned;
    }
    if (OFXIsOneLineFile(mText)) {
        mFileLastLine = ORVLastLineNumber(mText);
        mOwned = OFXOneTagALine(mText);
        mText = mOwned;
    }
}

void ORVOFXStream::RefuseCutText() const
{
    const unsigned long last = mFileLastLine != 0 ? mFileLastLine : ORVLastLineNumber(mText);
    throw ORVCutStatementError("ligne " + std::to_string(last));
}

namespace {

// Where the first of the bytes ReadLine stops at (a line end, a tab, "<" or
// ">") stands in the text from `from`; the text's size when there is none.
std::size_t OFXNextMark(const char* text, std::size_t from, std::size_t size)
{
    return ORVFirstBankMark<'\r', '\n', '\t', '<', '>'>(text, from, size);
}

// The bytes that end a line.
constexpr auto kOFXLineEnd = [] {
    std::array<bool, 256> ends{};
    ends['\r'] = ends['\n'] = ends['\t'] = true;
    return ends;
}();

}  // namespace

// Called for every line, as TagNumber is: a call would cost about as much as
// its work.
inline bool ORVOFXStream::TakeLine(std::string_view taken, std::size_t next, std::string_view* line)
{
    const std::size_t start = mAt;
    mAt = next;
    *line = taken;
    // Each line is looked at once for the answer's status, in the order of
    // the file, however often a search reads it again.
    if (start >= mWatchedTo) {
        // Most lines hold one tag: a plain loop over the line's tags.
        bool severity = mLineCrowded && OFXHolds(taken, "<SEVERITY>");
        for (std::size_t n = 0; n < mLineTagCount; ++n)
            severity = severity || mLineTags[n] == kOFXSeverity;
        if (mStatusError || severity)
            WatchStatus(taken);
        mWatchedTo = mAt;
    }
    return true;
}

[[gnu::always_inline]] inline unsigned char ORVOFXStream::TagNumber(std::string_view tag)
{
    const std::size_t size = tag.size();
    if (size < kOFXShortestTag || size > 16)
        return OFXTagNumber(tag);
    // The tag's bytes as two words, as they are (each byte in one of them):
    // a tag met before is known again by them, case and all.
    std::uint64_t first = 0, last = 0;
    if (size >= 8) {
        std::memcpy(&first, tag.data(), 8);
        std::memcpy(&last, tag.data() + size - 8, 8);
    } else {
        std::uint32_t low = 0, high = 0;
        std::memcpy(&low, tag.data(), 4);
        std::memcpy(&high, tag.data() + size - 4, 4);
        first = low | std::uint64_t(high) << 32;
    }
    constexpr int kSlotBits = std::bit_width(std::size(decltype(mTagCache){}) - 1);
    static_assert(std::size(decltype(mTagCache){}) == std::size_t(1) << kSlotBits);
    // Two slots a tag may take, side by side: a tag is rarely put out by
    // another that shares them.
    const std::size_t slot = ((first ^ last ^ size) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits);
    const auto holds = [&](const CachedTag& cached) {
        return cached.size == size && cached.first == first && cached.last == last;
    };
    if (holds(mTagCache[slot]))
        return mTagCache[slot].number;
    if (holds(mTagCache[slot ^ 1]))
        return mTagCache[slot ^ 1].number;
    CachedTag& cached =
        mTagCache[slot].size == 0 || mTagCache[slot ^ 1].size != 0 ? mTagCache[slot] : mTagCache[slot ^ 1];
    cached.first = first;
    cached.last = last;
    cached.size = static_cast<unsigned char>(size);
    cached.number = OFXTagNumber(tag);
    return cached.number;
}

// Most lines are one element, "<TAG>value" up to the line end, or one tag
// followed by another: they are taken without looking at each byte, here
// when the tag's ">" and the mark after it are in the next 16 bytes, or 32
// when the first 16 do not hold both, and by ReadOtherLine otherwise.
// Inline where it is called: a call costs a good part of a line's work.
[[gnu::always_inline]] inline bool ORVOFXStream::ReadLine(std::string_view* line)
{
    const std::size_t size = mText.size();
    if (mAt >= size)
        return false;
    const char* const text = mText.data();
    mValueAt = 0;
    if (text[mAt] == '<' && mAt + 33 <= size) {
        std::uint32_t marks = SysByteMatches16<'\r', '\n', '\t', '<', '>'>(text + mAt + 1);
        if ((marks & (marks - 1)) == 0)
            marks |= SysByteMatches16<'\r', '\n', '\t', '<', '>'>(text + mAt + 17) << 16;
        // Two marks at least (a test of the count itself would call a
        // library function where the processor is not known to count).
        if ((marks & (marks - 1)) != 0) {
            const std::size_t close = mAt + 1 + static_cast<std::size_t>(std::countr_zero(marks));
            marks &= marks - 1;
            const std::size_t end = mAt + 1 + static_cast<std::size_t>(std::countr_zero(marks));
            if (TakeElementLine(close, end, line))
                return true;
        }
    }
    return ReadOtherLine(line);
}

[[gnu::always_inline]] inline bool ORVOFXStream::TakeElementLine(std::size_t close, std::size_t end,
                                                                 std::string_view* line)
{
    const std::size_t size = mText.size();
    const char* const text = mText.data();
    if (close >= size || text[close] != '>')
        return false;
    const bool paired = close + 1 < size && text[close + 1] == '<';
    if (!paired && end != size && !kOFXLineEnd[static_cast<unsigned char>(text[end])])
        return false;
    const unsigned char number = TagNumber(std::string_view(text + mAt, close + 1 - mAt));
    mLineTags[0] = number;
    mLineTagCount = number != 0 ? 1 : 0;
    mLineCrowded = false;
    std::size_t next = end;
    if (!paired && end < size) {
        ++next;
        if (text[end] == '\r' && next < size && text[next] == '\n')
            ++next;
    }
    std::size_t stop = end;
    while (stop > close + 1 && text[stop - 1] == ' ')
        --stop;
    mValueAt = close + 1;
    return TakeLine(std::string_view(text + mAt, stop - mAt), next, line);
}

bool ORVOFXStream::ReadOtherLine(std::string_view* line)
{
    const std::size_t size = mText.size();
    const char* const text = mText.data();
    // One pass over the line: its first byte other than a space, its end,
    // where a tag first follows a tag on it when it starts with one
    // (several tags on a line are read one after the other), which ends it
    // there, and the tags it holds.
    if (text[mAt] == '<') {
        // A line of one element whose marks are further, or near the end.
        const std::size_t close = OFXNextMark(text, mAt + 1, size);
        const std::size_t end = close < size ? OFXNextMark(text, close + 1, size) : size;
        if (TakeElementLine(close, end, line))
            return true;
    }
    std::size_t lead = mAt;
    while (lead < size && text[lead] == ' ')
        ++lead;
    const bool tagFirst = lead < size && text[lead] == '<';
    // 1 for the bytes that end a line, 2 for ">", 3 for "<", 0 for any
    // other.
    static constexpr auto kBytes = [] {
        std::array<unsigned char, 256> kinds{};
        kinds['\r'] = kinds['\n'] = kinds['\t'] = 1;
        kinds['>'] = 2;
        kinds['<'] = 3;
        return kinds;
    }();
    std::size_t end = lead;
    std::size_t pair = std::string_view::npos;
    // A tag runs from a "<" to the first ">" after it; only the last "<"
    // before that ">" can start one of the tags the reader knows, which hold
    // no other "<".
    std::size_t open = std::string_view::npos;
    mLineTagCount = 0;
    mLineCrowded = false;
    for (; end < size; ++end) {
        const unsigned char kind = kBytes[static_cast<unsigned char>(text[end])];
        if (kind == 0) {
            // On to the byte before the next that counts.
            end = OFXNextMark(text, end + 1, size) - 1;
            continue;
        }
        if (kind == 1)
            break;
        if (kind == 3) {
            open = end;
            continue;
        }
        if (open != std::string_view::npos) {
            const unsigned char number = TagNumber(std::string_view(text + open, end + 1 - open));
            if (number != 0) {
                if (mLineTagCount < kLineTags)
                    mLineTags[mLineTagCount++] = number;
                else
                    mLineCrowded = true;
            }
            open = std::string_view::npos;
        }
        if (tagFirst && end + 1 < size && text[end + 1] == '<') {
            pair = end;
            break;
        }
    }
    std::size_t next = end;
    std::size_t stop = end;
    if (pair != std::string_view::npos) {
        stop = pair + 1;
        next = pair + 1;
    } else if (end < size) {
        ++next;
        if (text[end] == '\r' && next < size && text[next] == '\n')
            ++next;
    }
    // The line's trailing spaces are no part of it.
    while (stop > lead && text[stop - 1] == ' ')
        --stop;
    return TakeLine(lead < stop ? std::string_view(text + lead, stop - lead) : std::string_view(), next, line);
}

inline bool ORVOFXStream::Holds(std::string_view line, std::string_view tag, unsigned char number) const
{
    if (number == 0 || mLineCrowded)
        return OFXHolds(line, tag);
    for (std::size_t n = 0; n < mLineTagCount; ++n)
        if (mLineTags[n] == number)
            return true;
    return false;
}

bool ORVOFXStream::Holds(std::string_view line, std::string_view tag) const
{
    return Holds(line, tag, OFXTagNumber(tag));
}

std::string_view ORVOFXStream::BoundOf(std::string_view line, std::uint64_t bounds) const
{
    if (!mLineCrowded) {
        for (std::size_t n = 0; n < mLineTagCount; ++n)
            if ((bounds & OFXTagBit(mLineTags[n])) != 0)
                return kOFXKnownTags[mLineTags[n]];
        return {};
    }
    // More tags than are noted: the line is searched for each bound.
    std::string_view first;
    std::size_t firstAt = std::string_view::npos;
    for (std::size_t number = 1; number < std::size(kOFXKnownTags); ++number) {
        if ((bounds & OFXTagBit(static_cast<unsigned char>(number))) == 0)
            continue;
        if (const std::size_t at = OFXFindIgnoringCase(line, kOFXKnownTags[number]); at < firstAt) {
            firstAt = at;
            first = kOFXKnownTags[number];
        }
    }
    return first;
}

void ORVOFXStream::BackToBound()
{
    mAt = mText.rfind('<', mAt - 1);
}

// Inline where it is called: in the search for each transaction, and in the
// two functions through which every other search goes.
[[gnu::always_inline]] inline bool ORVOFXStream::GoToTag(std::string_view tag, unsigned char tagNumber,
                                                         std::string_view stop, unsigned char stopNumber,
                                                         std::uint64_t bounds, bool* atBound)
{
    std::string_view line;
    while (ReadLine(&line)) {
        const bool holdsTag = Holds(line, tag, tagNumber);
        if (holdsTag && line.size() == tag.size())
            return true;
        bool holdsStop = Holds(line, stop, stopNumber);
        // A bound counts as the stop where it comes first.
        bool boundFirst = false;
        if (const std::string_view bound = bounds != 0 ? BoundOf(line, bounds) : std::string_view(); !bound.empty()) {
            boundFirst = !holdsStop || OFXFindIgnoringCase(line, bound) < OFXFindIgnoringCase(line, stop);
            if (boundFirst)
                stop = bound;
            holdsStop = true;
        }
        if (!holdsTag && !holdsStop)
            continue;
        if (!holdsTag && line.size() == stop.size()) {
            if (boundFirst)
                *atBound = true;
            return false;
        }
        // On a line of more than the tag or the stop, the first of them
        // counts, and the reader goes on right after it: what follows on
        // the line (the next aggregate's tags, a list's first transaction,
        // the balance after the list) is read by the next search.
        const std::size_t tagAt = holdsTag ? OFXFindIgnoringCase(line, tag) : std::string_view::npos;
        const std::size_t stopAt = holdsStop ? OFXFindIgnoringCase(line, stop) : std::string_view::npos;
        const bool found = holdsTag && (!holdsStop || tagAt < stopAt);
        const std::size_t at = found ? tagAt : stopAt;
        const std::size_t past = at + (found ? tag : stop).size();
        if (at != std::string_view::npos && past < line.size())
            mAt = static_cast<std::size_t>(line.data() - mText.data()) + past;
        if (!found && boundFirst)
            *atBound = true;
        return found;
    }
    // Bounds end every search inside a message set, the file's end among
    // them: a text that ends first was cut.
    if (bounds != 0)
        RefuseCutText();
    return false;
}

bool ORVOFXStream::GoToTag(std::string_view tag, std::string_view stop)
{
    return GoToTag(tag, OFXTagNumber(tag), stop, OFXTagNumber(stop));
}

bool ORVOFXStream::GoToTagWithin(std::string_view tag, std::string_view stop, std::uint64_t bounds, bool* atBound)
{
    const unsigned char tagNumber = OFXTagNumber(tag);
    return GoToTag(tag, tagNumber, stop, OFXTagNumber(stop), bounds & ~OFXTagBit(tagNumber), atBound);
}

bool ORVOFXStream::GetNextTag(std::string* tag, std::string* value, std::string_view stop)
{
    // Lines without a tag (a value going on past its line's end, a title)
    // are passed over; each line read moves the reader on.
    std::string_view line;
    std::size_t open = std::string_view::npos;
    while (open == std::string_view::npos) {
        if (!ReadLine(&line))
            return false;
        open = line.find('<');
    }
    line = line.substr(open);
    // The line's tags are taken one after the other: the stop counts where
    // it stands among them.
    if (!stop.empty() && line.size() >= stop.size() && OFXEqualsIgnoringCase(line.substr(0, stop.size()), stop))
        return false;
    const std::size_t close = line.find('>');
    const std::size_t cut = close == std::string_view::npos ? line.size() : close + 1;
    tag->assign(line.substr(0, cut));
    value->assign(line.substr(cut));
    // On a line of more than the tag, the reader goes on right after it.
    if (cut < line.size())
        mAt = static_cast<std::size_t>(line.data() - mText.data()) + cut;
    return true;
}

namespace {

// Where "</" and the name of `tag` ("<TAG>") first stand in the text, case
// aside: its closing tag, found without being made.
std::size_t OFXFindClosing(std::string_view text, std::string_view tag)
{
    const std::string_view name = tag.substr(tag.empty() ? 0 : 1);
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (at + 2 + name.size() > text.size())
            return std::string_view::npos;
        if (text[at + 1] == '/' && OFXEqualsIgnoringCase(text.substr(at + 2, name.size()), name))
            return at;
    }
    return std::string_view::npos;
}

// Whether a tag ("<NAME>" or "</NAME>", a name of letters, digits, dots and
// underscores) starts at `at`.
bool OFXTagStartsAt(std::string_view text, std::size_t at)
{
    std::size_t k = at + 1;
    if (k < text.size() && text[k] == '/')
        ++k;
    const std::size_t name = k;
    const auto inName = [](char c) {
        c = OFXFolded(c);
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    };
    while (k < text.size() && inName(text[k]))
        ++k;
    return k > name && k < text.size() && text[k] == '>';
}

// The value of an element whose tag ends before `from`: up to the next tag
// or the line's end, since SGML lets several elements share a line.
std::string_view OFXValueToNextTag(std::string_view line, std::size_t from)
{
    std::size_t end = line.find('<', from);
    while (end != std::string_view::npos && !OFXTagStartsAt(line, end))
        end = line.find('<', end + 1);
    return OFXTrimmed(line.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
}

// The value of an element whose tag `text` follows, as the file writes it:
// up to its closing tag when the text holds one, otherwise up to the next
// tag.
std::string_view OFXElementValue(std::string_view text, std::string_view tag)
{
    const std::size_t closing = OFXFindClosing(text, tag);
    if (closing != std::string_view::npos)
        return OFXTrimmed(text.substr(0, closing));
    return OFXValueToNextTag(text, 0);
}

// The value of the element of a line holding its tag, as the file writes
// it.
std::string_view OFXRawValueOf(std::string_view line, std::string_view tag)
{
    const std::size_t at = OFXFindIgnoringCase(line, tag);
    return OFXElementValue(line.substr(at == std::string_view::npos ? line.size() : at + tag.size()), tag);
}

// The same in the program's character set.
std::string OFXValueOf(std::string_view line, std::string_view tag)
{
    return OFXToMacRoman(OFXRawValueOf(line, tag));
}

// A value as the file writes it in the program's character set: where it
// stands when it keeps its text, otherwise made in `room`.
std::string_view OFXInCharacterSet(std::string_view raw, std::string& room)
{
    if (OFXKeepsItsText(raw))
        return raw.substr(0, 255);
    room = OFXToMacRoman(raw);
    return room;
}

// The refusal of a value, as a QIF refusal names its line: "Montant
// incorrect ! (TRNAMT de l'opération FITID 42 : «abc»)", or "(TRNAMT absent
// de l'opération FITID 42)" for a value not given (`value` null). `where`
// names what the element belongs to (" de l'opération FITID 42"); texts
// are Mac Roman.
[[noreturn]] void OFXRefuse(short index, std::string_view element, const std::string& where,
                            const std::string_view* value)
{
    const CPException error(kOFXErrors, index);
    const unsigned char* const message = error.GetErrorStr();
    std::string text(reinterpret_cast<const char*>(message + 1), message[0]);
    text += " (";
    text += element;
    if (!value) {
        text += " absent" + where + ")";
    } else {
        // A long value is shown by its start, as the message holds 255
        // characters.
        constexpr std::size_t kShownLength = 60;
        std::string shown(value->substr(0, kShownLength));
        if (value->size() > kShownLength)
            shown += '\xC9';  // the Mac Roman ellipsis
        text += where + " : \xC7" + shown + "\xC8)";
    }
    unsigned char out[256];
    throw CPException(error.GetError(), CPSetPascalBytes(out, std::string_view(text).substr(0, 255)));
}

// What a refusal of a value of a statement names: the statement's account,
// when it has one.
std::string OFXStatementNamed(const std::string& accountId)
{
    return accountId.empty() ? std::string() : " du relev\x8E " + accountId;
}

}  // namespace

bool ORVOFXStream::GetValue(std::string_view tag, std::string_view stop, std::string* value, bool restore)
{
    return GetValueWithin(tag, stop, 0, value, restore);
}

bool ORVOFXStream::GetValueWithin(std::string_view tag, std::string_view stop, std::uint64_t bounds, std::string* value,
                                  bool restore)
{
    const std::size_t start = mAt;
    const unsigned char tagNumber = OFXTagNumber(tag), stopNumber = OFXTagNumber(stop);
    bool found = false, ended = false;
    std::string_view line;
    while (!found && !ended && ReadLine(&line)) {
        if (const std::string_view bound = bounds != 0 ? BoundOf(line, bounds) : std::string_view(); !bound.empty()) {
            // What stands before the bound on its line is still searched.
            line = line.substr(0, OFXFindIgnoringCase(line, bound));
            found = OFXHolds(line, tag);
            ended = true;
        } else {
            found = Holds(line, tag, tagNumber);
            ended = Holds(line, stop, stopNumber);
        }
        if (found)
            *value = OFXValueOf(line, tag);
    }
    if (restore)
        mAt = start;
    return found;
}

bool ORVOFXStream::GetDate(std::string_view tag, std::string_view stop, CPDate* date, bool restore)
{
    std::string value;
    if (!GetValue(tag, stop, &value, restore))
        return false;
    if (!OFXReadDate(value, date))
        throw CPException(kOFXErrors, kOFXBadDate);
    return true;
}

bool ORVOFXStream::OFXReadDate(std::string_view value, CPDate* date)
{
    // A value is trimmed: a blank one is empty, and no date.
    if (value.empty())
        return false;
    // The slot of the value's first eight bytes, when it has them.
    DateHead* byHead = nullptr;
    std::uint64_t head = 0;
    if (value.size() > 7) {
        std::memcpy(&head, value.data(), 8);
        constexpr int kSlotBits = std::bit_width(std::size(decltype(mDateHeads){}) - 1);
        static_assert(std::size(decltype(mDateHeads){}) == std::size_t(1) << kSlotBits);
        byHead = &mDateHeads[(head * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
        if (head != 0 && byHead->head == head) {
            *date = byHead->date;
            return true;
        }
    }
    const int year = value.size() > 7 ? OFXDigitsAt(value, 0, 4) : -1;
    if (year >= 2000) {
        const int month = OFXDigitsAt(value, 4, 2);
        const int day = OFXDigitsAt(value, 6, 2);
        if (month < 1 || month > 12 || day < 1 || day > OFXDaysInMonth(month, year))
            return false;
        // A statement has few dates, each made once.
        const int key = (year * 100 + month) * 100 + day;
        // The dates read last, each in the slot of its day of the year (the
        // days of a year have slots apart), before the map.
        static_assert(std::size(decltype(mRecentDates){}) > 31 * 13);
        RecentDate& recent = mRecentDates[static_cast<std::size_t>(day + 31 * month)];
        if (recent.key != key) {
            recent.key = key;
            if (const auto made = mDates.find(key); made != mDates.end()) {
                recent.date = made->second;
            } else {
                recent.date = CPGetDate(static_cast<unsigned short>(day), static_cast<unsigned short>(month),
                                        static_cast<unsigned short>(year));
                mDates.emplace(key, recent.date);
            }
        }
        *date = recent.date;
        // Only this form's dates are made by those bytes alone.
        byHead->head = head;
        byHead->date = recent.date;
        return true;
    }
    unsigned char text[256];
    CPDate read = 0;
    if (!CPStrToDate(CPSetPascalBytes(text, value), &read, false))
        return false;
    *date = read;
    return true;
}

bool ORVOFXStream::GetMontant(std::string_view tag, std::string_view stop, double* amount, bool restore)
{
    std::string value;
    if (!GetValue(tag, stop, &value, restore))
        return false;
    if (!OFXReadMontant(value, amount))
        throw CPException(kOFXErrors, kOFXBadAmount);
    return true;
}

bool ORVOFXStream::OFXReadMontant(std::string_view value, double* amount)
{
    // The file chooses "." or "," for its decimal sign and groups no digits:
    // the machine's locale plays no part. A value is trimmed: a blank one
    // is empty, and no number, not 0.
    return !value.empty() && CPFileStrToNum(value, amount, CPFileDecimalSign::either);
}

bool ORVOFXStream::GetHeader(OFXHeader*)
{
    mAt = 0;
    if (!GoToTag("<OFX>", "</OFX>"))
        return false;
    const std::size_t afterOFX = mAt;
    bool signedOn = false;
    if (GoToTag("<SIGNONMSGSRSV1>", "</OFX>")) {
        mVersion = 1;
        signedOn = GoToTag("</SIGNONMSGSRSV1>", "</OFX>");
    } else {
        mAt = afterOFX;
        if (GoToTag("<SIGNONMSGSRSV2>", "</OFX>")) {
            mVersion = 2;
            signedOn = GoToTag("</SIGNONMSGSRSV2>", "</OFX>");
        }
    }
    // A text that ends inside its sign-on, or before it, without "</OFX>"
    // was cut.
    if (!signedOn && OFXFindIgnoringCase(mText.substr(afterOFX), "</OFX>") == std::string_view::npos)
        RefuseCutText();
    return signedOn;
}

bool ORVOFXStream::GetSegment(OFX_SegmentType* segment)
{
    static const struct {
        const char* tag;
        int version;
        OFX_SegmentType segment;
    } sets[] = {{"<BANKMSGSRSV1>", 1, kOFXBankSegment},
                {"<BANKMSGSRSV2>", 2, kOFXBankSegment},
                {"<CREDITCARDMSGSRSV1>", 1, kOFXCreditCardSegment},
                {"<CREDITCARDMSGSRSV2>", 2, kOFXCreditCardSegment}};
    const std::size_t from = mAt;
    std::string tag, value;
    while (GetNextTag(&tag, &value, "</OFX>")) {
        for (const auto& set : sets) {
            if (OFXEqualsIgnoringCase(tag, set.tag)) {
                mVersion = set.version;
                *segment = set.segment;
                return true;
            }
        }
    }
    // The search ends at "</OFX>": a file without one after its last set
    // was cut.
    if (mAt >= mText.size() && OFXFindIgnoringCase(mText.substr(from), "</OFX>") == std::string_view::npos)
        RefuseCutText();
    return false;
}

namespace {

const char* OFXMessageSetEnd(OFX_SegmentType segment, int version)
{
    if (segment == kOFXCreditCardSegment)
        return version == 1 ? "</CREDITCARDMSGSRSV1>" : "</CREDITCARDMSGSRSV2>";
    return version == 1 ? "</BANKMSGSRSV1>" : "</BANKMSGSRSV2>";
}

}  // namespace

std::uint32_t OFXCurrencyCode(const std::string& text)
{
    std::uint32_t code = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const unsigned char c = k < text.size() ? static_cast<unsigned char>(text[k]) : ' ';
        code = code << 8 | static_cast<unsigned char>(std::toupper(c));
    }
    return code;
}

void ORVOFXStream::WatchStatus(std::string_view line)
{
    constexpr std::string_view severity = "<SEVERITY>", message = "<MESSAGE>", statusEnd = "</STATUS>";
    // Where on the line the error status's elements may follow.
    std::size_t from = 0;
    if (!mStatusError) {
        while (true) {
            const std::size_t found = OFXFindIgnoringCase(line.substr(from), severity);
            if (found == std::string_view::npos)
                return;
            from += found + severity.size();
            if (OFXEqualsIgnoringCase(OFXToMacRoman(OFXValueToNextTag(line, from)), "ERROR"))
                break;
        }
        mStatusError = mInErrorStatus = true;
    }
    if (!mInErrorStatus)
        return;
    // The status's message comes before its end.
    const std::string_view rest = line.substr(from);
    const std::size_t end = OFXFindIgnoringCase(rest, statusEnd);
    if (mStatusMessage.empty()) {
        const std::size_t found = OFXFindIgnoringCase(rest.substr(0, end), message);
        if (found != std::string_view::npos)
            mStatusMessage = OFXToMacRoman(OFXValueToNextTag(rest, found + message.size()));
    }
    if (end != std::string_view::npos)
        mInErrorStatus = false;
}

bool ORVOFXStream::GetStatusError(std::string* message) const
{
    if (!mStatusError)
        return false;
    *message = mStatusMessage;
    return true;
}

bool ORVOFXStream::GetAccount(OFX_SegmentType segment, OFXAccount* account)
{
    *account = OFXAccount();
    const bool card = segment == kOFXCreditCardSegment;
    const char* const setEnd = OFXMessageSetEnd(segment, mVersion);
    const char* const setOfOneEnd = card ? "</CCSTMTTRNRS>" : "</STMTTRNRS>";
    const char* const end = card ? "</CCSTMTRS>" : "</STMTRS>";
    // A set whose end is left out ends at the next set's start or the
    // file's end, which the next search reads again.
    bool atBound = false;
    while (true) {
        if (!GoToTagWithin(card ? "<CCSTMTTRNRS>" : "<STMTTRNRS>", setEnd, kOFXSetBounds, &atBound)) {
            if (atBound)
                BackToBound();
            return false;
        }
        if (GoToTagWithin(card ? "<CCSTMTRS>" : "<STMTRS>", setOfOneEnd, kOFXStatementBounds, &atBound))
            break;
        // A set of one that holds no statement (its status alone) leaves
        // the next to come.
        if (atBound)
            BackToBound();
        atBound = false;
    }
    mStatementEnd = OFXKnown(end);
    // The statement's searches stop at its end, or at the bounds its
    // block ends at when its end is left out.
    const std::uint64_t within = kOFXStatementBounds | OFXTagBit(mStatementEnd);
    const std::size_t start = mAt;
    std::string value;
    // An empty CURDEF names no currency.
    if (GetValueWithin("<CURDEF>", end, within, &value, true) && !value.empty())
        account->currency = OFXCurrencyCode(value);
    // A statement that names no account is read from its start: its search
    // has gone past its list (and stopped at the end of its block when its
    // own end is left out too).
    const char* const from = card ? "<CCACCTFROM>" : "<BANKACCTFROM>";
    const char* const fromEnd = card ? "</CCACCTFROM>" : "</BANKACCTFROM>";
    if (GoToTagWithin(from, end, kOFXStatementBounds, &atBound)) {
        if (GetValueWithin("<ACCTID>", fromEnd, within, &value, true))
            account->id = value.substr(0, kOFXTextLength);
        if (!card) {
            if (GetValueWithin("<ACCTTYPE>", fromEnd, within, &value, true))
                account->type = value.substr(0, kOFXTextLength);
            if (GetValueWithin("<BANKID>", fromEnd, within, &value, true))
                account->bankId = value.substr(0, kOFXTextLength);
            if (GetValueWithin("<BRANCHID>", fromEnd, within, &value, true))
                account->branchId = value.substr(0, kOFXTextLength);
        }
    } else {
        mAt = start;
    }
    mAccountId = account->id;
    mTransactionCount = 0;
    GoToTransactionList(start, setOfOneEnd);
    return true;
}

void ORVOFXStream::GoToTransactionList(std::size_t start, std::string_view stop)
{
    bool atBound = false;
    mHasList = GoToTagWithin("<BANKTRANLIST>", stop, kOFXStatementBounds, &atBound);
    // The search has gone past the statement's balance and end.
    if (!mHasList)
        mAt = start;
}

bool ORVOFXStream::GetEcriture(OFXEcriture* transaction)
{
    transaction->Clear();
    // Without a list, the search would run into the next statement's.
    if (!mHasList)
        return false;
    // The tags' numbers are known before the reader runs. A list without
    // its end ends with its statement: the search stops there too, and the
    // balance and the statement's end are then searched from where the last
    // transaction ended.
    constexpr unsigned char startNumber = OFXKnown("<STMTTRN>"), listNumber = OFXKnown("</BANKTRANLIST>");
    const std::size_t from = mAt;
    bool atStatementEnd = false;
    if (!GoToTag("<STMTTRN>", startNumber, "</BANKTRANLIST>", listNumber,
                 kOFXStatementBounds | OFXTagBit(mStatementEnd), &atStatementEnd)) {
        if (atStatementEnd) {
            mAt = from;
            mHasList = false;
        }
        return false;
    }
    // One pass over the transaction's elements, from its start to its end,
    // the next transaction's start or the list's end (SGML lets the
    // transaction's end be left out: it reads as it would with it): each
    // element's value is the first one given. A line may hold several
    // elements, each value running up to its closing tag or the next tag;
    // when the transaction or the list ends amid a line, the reader goes on
    // from that end, so that the next transaction, or the balance and the
    // statement's end, may follow there.
    enum { kAmount, kDate, kName, kMemo, kCheck, kFitid, kElements };
    // What each tag is to the transaction: one of its elements, another
    // tag, or one of the tags that end it: its end, the list's, the next
    // transaction's start, or a tag of the statement after its list, or of
    // its block's bounds, when the list's end is left out too.
    enum : unsigned char { kOther = kElements, kEnd, kListEnd, kNext, kPastList };
    static constexpr std::string_view tags[kElements] = {"<TRNAMT>",   "<DTPOSTED>", "<NAME>",
                                                         "<MEMO>",     "<CHECKNUM>", "<FITID>"};
    static constexpr auto kindOf = [] {
        std::array<unsigned char, std::size(kOFXKnownTags)> of{};
        of.fill(kOther);
        for (int element = 0; element < kElements; ++element)
            of[OFXKnown(tags[element])] = static_cast<unsigned char>(element);
        of[OFXKnown("</STMTTRN>")] = kEnd;
        of[OFXKnown("</BANKTRANLIST>")] = kListEnd;
        of[OFXKnown("<STMTTRN>")] = kNext;
        for (const std::string_view past : {"<LEDGERBAL>", "</STMTRS>", "</CCSTMTRS>"})
            of[OFXKnown(past)] = kPastList;
        for (std::size_t number = 1; number < of.size(); ++number)
            if ((kOFXStatementBounds & OFXTagBit(static_cast<unsigned char>(number))) != 0)
                of[number] = kPastList;
        return of;
    }();
    bool found[kElements] = {};
    // The values as the file writes them.
    std::string_view raws[kElements];
    // The tag that ended the transaction; kOther until one does.
    unsigned char ended = kOther;
    // Where the reader goes on when the transaction or the list ends amid a
    // line, or the next transaction starts.
    std::size_t resume = std::string::npos;
    const auto take = [&](unsigned char element, std::string_view value) {
        if (!found[element]) {
            found[element] = true;
            raws[element] = value;
        }
    };
    // The tags of a line, or of the part of it after the transaction's
    // start, in their order up to the tag that ends it.
    const auto walk = [&](std::string_view part) {
        for (std::size_t open = part.find('<'); open != std::string_view::npos; open = part.find('<', open + 1)) {
            const std::size_t close = part.find('>', open + 1);
            if (close == std::string_view::npos)
                return;
            const std::string_view tag = part.substr(open, close - open + 1);
            const unsigned char kind = kindOf[TagNumber(tag)];
            if (kind < kElements) {
                take(kind, OFXElementValue(part.substr(close + 1), tag));
                continue;
            }
            if (kind == kOther)
                continue;
            ended = kind;
            const std::size_t at = static_cast<std::size_t>(part.data() - mText.data());
            // The next transaction's start, or the statement's tag, is read
            // again by the next search. After a transaction's end, only a
            // tag may start the next one; after the list's, whatever follows
            // is left to the searches for the balance and the statement's
            // end.
            if (kind == kNext || kind == kPastList)
                resume = at + open;
            else if (kind == kEnd ? part.find('<', close + 1) != std::string_view::npos : close + 1 < part.size())
                resume = at + close + 1;
            return;
        }
    };
    // The search has left the reader right after the start: what follows
    // it on its line is read first.
    std::string_view line;
    while (ended == kOther && ReadLine(&line)) {
        if (mLineCrowded || mLineTagCount > 1) {
            walk(line);
        } else if (mLineTagCount == 1) {
            const unsigned char number = mLineTags[0];
            const unsigned char kind = kindOf[number];
            if (kind < kElements) {
                // The value is the rest of the line when it holds no other
                // mark.
                const char* const value = mText.data() + mValueAt;
                take(kind, mValueAt != 0 ? OFXTrimmed(std::string_view(value, line.data() + line.size() - value))
                                         : OFXRawValueOf(line, kOFXKnownTags[number]));
            } else if (kind != kOther) {
                ended = kind;
                // The next transaction's line, or the statement's, is read
                // again by the next search.
                if (kind == kNext || kind == kPastList)
                    resume = static_cast<std::size_t>(line.data() - mText.data());
            }
        }
    }
    if (resume != std::string::npos)
        mAt = resume;
    // The text ended inside the transaction: the next search tells it.
    if (ended == kOther)
        return false;
    ++mTransactionCount;
    // Values read where they stand when they keep their text.
    std::string room;
    const auto valueOf = [&](int element) { return OFXInCharacterSet(raws[element], room); };
    // A refusal names the transaction by its FITID, or else by its place in
    // its statement.
    const auto refuse = [&](short index, int element) {
        std::string where;
        if (std::string fitid; found[kFitid] && !(fitid = std::string(valueOf(kFitid))).empty())
            where = " de l'op\x8Eration FITID " + fitid.substr(0, 40);
        else
            where = " de l'op\x8Eration n\xBC " + std::to_string(mTransactionCount) + OFXStatementNamed(mAccountId);
        const std::string_view tag = tags[element].substr(1, tags[element].size() - 2);
        if (!found[element])
            OFXRefuse(index, tag, where, nullptr);
        const std::string value(valueOf(element));
        const std::string_view shown = value;
        OFXRefuse(index, tag, where, &shown);
    };
    // A transaction without its amount or its date gives no line.
    if (!found[kAmount] || !OFXReadMontant(valueOf(kAmount), &transaction->amount))
        refuse(kOFXBadAmount, kAmount);
    if (!found[kDate] || !OFXReadDate(valueOf(kDate), &transaction->date))
        refuse(kOFXBadDate, kDate);
    std::string* const texts[kElements] = {nullptr, nullptr, &transaction->name, &transaction->memo,
                                           &transaction->checkNumber};
    // The texts were emptied above: each is appended, cut to its length.
    for (int element = kName; element <= kCheck; ++element)
        if (found[element])
            texts[element]->append(valueOf(element).substr(0, kOFXTextLength));
    OFXReduceSpaces(&transaction->name);
    OFXReduceSpaces(&transaction->memo);
    // Past the list's end, a search for a transaction would run into the
    // next statement's list.
    if (ended == kListEnd || ended == kPastList)
        mHasList = false;
    return true;
}

bool ORVOFXStream::GetSolde(double* balance)
{
    const std::size_t start = mAt;
    // The searches stop at the next statement's start too: its balance is
    // not this one's when this one's ends are left out.
    bool atBound = false;
    if (!GoToTagWithin("<LEDGERBAL>", "</STMTTRNRS>", kOFXStatementBounds, &atBound)) {
        // The statement's end is still to come for GoToNextAccount.
        mAt = start;
        return false;
    }
    const std::size_t inside = mAt;
    if (!GoToTagWithin("</LEDGERBAL>", "</STMTTRNRS>", kOFXStatementBounds, &atBound)) {
        // A balance without its end is not taken (its amount may be another
        // aggregate's, or cut), and the search has gone past the
        // statement's end.
        mAt = inside;
        return false;
    }
    // A balance without its amount, or with an empty or blank one, is none.
    const std::size_t past = mAt;
    mAt = inside;
    std::string value;
    const bool given = GetValue("<BALAMT>", "</LEDGERBAL>", &value, false) && !value.empty();
    mAt = past;
    if (given && !OFXReadMontant(value, balance)) {
        const std::string_view shown = value;
        OFXRefuse(kOFXBadAmount, "BALAMT", OFXStatementNamed(mAccountId), &shown);
    }
    return given;
}

bool ORVOFXStream::GoToNextAccount(OFX_SegmentType segment)
{
    const bool card = segment == kOFXCreditCardSegment;
    const char* const setEnd = OFXMessageSetEnd(segment, mVersion);
    const char* const end = card ? "</CCSTMTRS>" : "</STMTRS>";
    const char* const setOfOne = card ? "</CCSTMTTRNRS>" : "</STMTTRNRS>";
    // The bounds of the statement's block end it when its ends are left
    // out: the next search reads the bound again.
    bool atBound = false;
    const auto backToBound = [&] {
        BackToBound();
        return true;
    };
    if (GoToTagWithin(end, setOfOne, kOFXStatementBounds, &atBound))
        return GoToTagWithin(setOfOne, setEnd, kOFXStatementBounds, &atBound) || (atBound && backToBound());
    // A statement without its end, stopped at the end of its set of one.
    return !atBound || backToBound();
}
