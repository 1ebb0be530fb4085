#include "app/banks/ORVQIFStream.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/banks/ORVBankFields.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/core/CPTextConverter.h"
#include "framework/persistence/CPStream.h"
#include "system/ByteSearch.h"

namespace {

// The text without the UTF-8 mark some banks put first (`utf8Mark` says
// whether it was there).
std::string_view WithoutMark(std::string_view bytes, bool* utf8Mark)
{
    const bool marked = bytes.substr(0, 3) == std::string_view("\xEF\xBB\xBF");
    if (marked)
        bytes.remove_prefix(3);
    if (utf8Mark)
        *utf8Mark = marked;
    return bytes;
}

// The stream's whole text, read into `owned`, without the UTF-8 mark; the
// stream is put back at its start.
std::string_view ReadAll(CPStream& stream, std::string& owned, bool* utf8Mark = nullptr)
{
    owned = ORVBankStreamBytes(stream);
    return WithoutMark(owned, utf8Mark);
}

// Where the line that starts at `from` ends: its CR or LF, or the end of the
// text.
std::size_t LineEnd(std::string_view text, std::size_t from)
{
    return ORVFirstBankMark<'\r', '\n'>(text.data(), std::min(from, text.size()), text.size());
}

// Whether every byte of the text is ASCII, eight at a time.
bool IsAllASCII(std::string_view text)
{
    std::uint64_t seen = 0;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        seen |= word;
    }
    for (; at < text.size(); ++at)
        seen |= static_cast<unsigned char>(text[at]);
    return (seen & 0x8080808080808080ull) == 0;
}

// Where the next line starts after the line end at `stop`: CR, LF and CR LF
// end a line alike.
std::size_t AfterLineEnd(std::string_view text, std::size_t stop)
{
    if (stop < text.size() && text[stop] == '\r')
        ++stop;
    if (stop < text.size() && text[stop] == '\n')
        ++stop;
    return stop;
}

// Lines of a text, CR, LF and CR LF ending them alike.
class Lines {
public:
    explicit Lines(std::string_view text) : mText(text) {}
    bool AtEnd() const { return mAt >= mText.size(); }
    bool Next(std::string* line)
    {
        std::string_view view;
        if (!Next(&view))
            return false;
        line->assign(view);
        return true;
    }
    // The line where it stands in the text.
    bool Next(std::string_view* line)
    {
        if (AtEnd())
            return false;
        const std::size_t stop = LineEnd(mText, mAt);
        *line = mText.substr(mAt, stop - mAt);
        mAt = AfterLineEnd(mText, stop);
        return true;
    }

private:
    std::string_view mText;
    std::size_t mAt = 0;
};

// A line written in UTF-8 shows one of the lead bytes of the accented
// letters and the signs French texts use: 0xC2 or 0xC3 (alone too: a field
// cut inside a letter still tells), 0xE0 or 0xE2 before a continuation byte
// (alone they are the Windows "\u00E0" and "\u00E2").
bool LooksLikeUTF8(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == 0xC2 || c == 0xC3)
            return true;
        const bool continued = i + 1 < line.size() && (static_cast<unsigned char>(line[i + 1]) & 0xC0) == 0x80;
        if ((c == 0xE0 || c == 0xE2) && continued)
            return true;
    }
    return false;
}

std::string ToMacRoman(std::string_view line, QIFEncoding encoding)
{
    // Most lines are ASCII, which both character sets keep.
    if (std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(line);
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 0x80) {
            out += char(c);
            ++i;
        } else if (encoding == kQIFUTF8) {
            auto at = [&](std::size_t k) { return k < line.size() ? static_cast<unsigned char>(line[k]) : 0; };
            int count = 1;
            out += char(CPUTF8ToMac(c, at(i + 1), at(i + 2), count));
            i += count > 0 ? std::size_t(count) : 1;
        } else {
            out += char(CPWinToMac(c));
            ++i;
        }
    }
    return out;
}

std::string_view TrimmedView(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Trimmed(std::string_view text)
{
    return std::string(TrimmedView(text));
}

// Whether Trimmed gives nothing of it.
bool IsBlankText(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string WithoutSpaces(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

bool EqualsIgnoringCase(std::string_view a, const char* b)
{
    if (a.size() != std::strlen(b))
        return false;
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The three numbers of a date text (spaces passed over, the first
// apostrophe a "/"): one to four digits each, a "/", "-" or "." between
// them, one more after the last at most; false when it holds anything else.
// Read where it stands, in one pass, part after part.
bool DateParts(std::string_view text, long parts[3])
{
    const char* at = text.data();
    const char* const end = at + text.size();
    bool apostrophe = false;
    for (int count = 0; count < 3; ++count) {
        long value = 0;
        int digits = 0;
        for (; at != end; ++at) {
            if (const unsigned digit = static_cast<unsigned char>(*at) - unsigned('0'); digit < 10) {
                // No part has more than four digits.
                if (digits == 4)
                    return false;
                value = value * 10 + long(digit);
                ++digits;
            } else if (*at != ' ') {
                break;
            }
        }
        // A part has digits, and a separator follows them or the text ends.
        if (digits == 0)
            return false;
        parts[count] = value;
        if (at == end)
            return count == 2;
        const char separator = *at++;
        if (separator == '\'') {
            if (apostrophe)
                return false;
            apostrophe = true;
        } else if (separator != '/' && separator != '-' && separator != '.') {
            return false;
        }
    }
    // After the last part's separator only spaces: no fourth part starts.
    for (; at != end; ++at)
        if (*at != ' ')
            return false;
    return true;
}

int DaysInMonth(long month, long year)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

QIFSecurityAction ActionOf(std::string_view text)
{
    static const struct {
        const char* name;
        QIFSecurityAction action;
    } actions[] = {{"Buy", kQIFBuy},           {"Sell", kQIFSell},       {"Div", kQIFDiv},
                   {"StkSplit", kQIFStkSplit}, {"RtrnCap", kQIFRtrnCap}, {"ShrsIn", kQIFShrsIn},
                   {"ShrsOut", kQIFShrsOut},   {"MiscInc", kQIFMiscInc}, {"MiscExp", kQIFMiscExp}};
    // Every action starts with one of these letters: a number is none.
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    const char first = at == text.size() ? '\0' : static_cast<char>(text[at] | 0x20);  // a capital in lower case
    if (first != 'b' && first != 's' && first != 'd' && first != 'r' && first != 'm')
        return kQIFNoAction;
    const std::string_view name = TrimmedView(text);
    for (const auto& each : actions) {
        if (EqualsIgnoringCase(name, each.name))
            return each.action;
        if (!name.empty() && (name.back() == 'X' || name.back() == 'x') &&
            EqualsIgnoringCase(name.substr(0, name.size() - 1), each.name))
            return each.action;
    }
    return kQIFNoAction;
}

// The action of a transaction's number: none, without looking it up, for a
// number that starts with a digit or is empty, as most are.
// Inline: every transaction asks it.
[[gnu::always_inline]] inline QIFSecurityAction ActionOfNumber(const std::string& number)
{
    if (number.empty() || static_cast<unsigned char>(number[0]) - unsigned('0') < 10)
        return kQIFNoAction;
    return ActionOf(number);
}

// Whether a Mac Roman text is `word`, case and accents aside (every
// accented e is an e: "Ch\u00E8que", "CH\u00C8QUE" and "Cheque" alike).
bool IsWordIgnoringCaseAndAccents(const std::string& text, const char* word)
{
    unsigned char a[256];
    unsigned char b[256];
    return CPStrEqual(CPSetPascalBytes(a, text), CPSetPascalBytes(b, std::string_view(word)), false, false);
}

// The payment kinds of the bank variants, as Mac Roman.
bool IsPaymentKind(const std::string& text)
{
    const std::string kind = Trimmed(text);
    // Most memos are no kind: their length tells before any comparison.
    if (kind.size() < 5 || kind.size() > 7)
        return false;
    return IsWordIgnoringCaseAndAccents(kind, "Carte") || IsWordIgnoringCaseAndAccents(kind, "Cheque") ||
           IsWordIgnoringCaseAndAccents(kind, "Prelvmt");
}

// The bit of a split line's letter ("S", "E" or "$").
unsigned SplitLetterBit(char letter)
{
    return letter == 'S' ? 1u : letter == 'E' ? 2u : 4u;
}

// The text made `more`, in the room it has. Inline, as Append: each
// transaction's texts are made by them.
[[gnu::always_inline]] inline void SetText(std::string* text, std::string_view more)
{
    text->clear();
    text->append(more);
}

[[gnu::always_inline]] inline void Append(std::string* text, std::string_view more)
{
    if (more.empty())
        return;
    if (!text->empty())
        *text += ' ';
    *text += more;
}

bool ReadQIFNumber(std::string_view text, std::size_t firstFromEnd, double* value);

// The common amount in one pass: a "-" first or none, digits and spaces,
// then a decimal mark and one to four digits to the end, or no mark at all;
// fifteen digits at most. False for any other text. Its mark is then the one
// ReadQIFNumber finds, and the value the one it reads.
[[gnu::always_inline]] inline bool ReadPlainQIFNumber(std::string_view text, double* value)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4};
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool negative = at != end && *at == '-';
    at += negative ? 1 : 0;
    std::uint64_t whole = 0;
    const char* const first = at;
    std::size_t spaces = 0;
    for (; at != end; ++at) {
        if (const unsigned digit = static_cast<unsigned char>(*at) - unsigned('0'); digit < 10)
            whole = whole * 10 + digit;
        else if (*at == ' ')
            ++spaces;
        else
            break;
    }
    const std::size_t integer = static_cast<std::size_t>(at - first) - spaces;
    if (integer == 0)
        return false;
    std::size_t fraction = 0;
    if (at != end) {
        if (*at != ',' && *at != '.' && *at != ';')
            return false;
        fraction = static_cast<std::size_t>(end - ++at);
        if (fraction == 0 || fraction > 4)
            return false;
        for (; at != end; ++at) {
            const unsigned digit = static_cast<unsigned char>(*at) - unsigned('0');
            if (digit >= 10)
                return false;
            whole = whole * 10 + digit;
        }
    }
    if (integer + fraction > 15)
        return false;
    const double read = static_cast<double>(whole) / kPowersOfTen[fraction];
    *value = negative ? -read : read;
    return true;
}

// `beep`: the refusal sounds the alert first.
[[gnu::noinline]] double ReadOtherNumberOrThrow(std::string_view text, bool beep, bool quantity)
{
    double value = 0;
    if (!ReadQIFNumber(text, quantity ? 2 : 1, &value)) {
        if (beep)
            CPBeep();
        throw CPException(258, 11);
    }
    return value;
}

// The common amount read inline, any other out of line.
[[gnu::always_inline]] inline double ReadNumberOrThrow(std::string_view text, bool beep, bool quantity = false)
{
    double value = 0;
    if (ReadPlainQIFNumber(text, &value))
        return value;
    return ReadOtherNumberOrThrow(text, beep, quantity);
}

bool StartsWithIgnoringCase(const std::string& text, const char* prefix)
{
    const std::size_t length = std::char_traits<char>::length(prefix);
    return text.size() >= length && EqualsIgnoringCase(text.substr(0, length), prefix);
}

// A header a QIF file opens with: a type of account or list the reader
// knows, an account block or an option.
bool IsOpeningHeader(const std::string& line)
{
    const std::string header = Trimmed(line);
    for (const char* type : {"!Type:", "!Type\xA0:", "!Type\xC2\xA0:"}) {
        if (StartsWithIgnoringCase(header, type))
            return ORVQIFStream::GetAccountType(header.substr(header.find(':') + 1)) != kQIFUnknown;
    }
    return EqualsIgnoringCase(header, "!Account") || EqualsIgnoringCase(header, "!Compte") ||
           StartsWith(header, "!Option:");
}

// Where the QIF of a text starts: at its start when its first line is a
// header; after the lines of free text some programs write first (a title,
// a comment) when the first header is one a QIF file opens with; npos
// otherwise.
std::size_t QIFStart(std::string_view text)
{
    if (text.empty())
        return std::string_view::npos;
    if (text[0] == '!')
        return 0;
    for (std::size_t at = text.find('!'); at != std::string_view::npos; at = text.find('!', at + 1)) {
        if (text[at - 1] != '\r' && text[at - 1] != '\n')
            continue;
        const std::size_t end = LineEnd(text, at);
        return IsOpeningHeader(std::string(text.substr(at, end - at))) ? at : std::string_view::npos;
    }
    return std::string_view::npos;
}

}  // namespace

namespace {

// The three numbers of a date, as QIFReadDate reads them: day, month and
// year; false when they are none.
bool QIFDateOfParts(const long parts[3], bool americanDates, long* dayOf, long* monthOf, long* yearOf)
{
    long day = americanDates ? parts[1] : parts[0];
    long month = americanDates ? parts[0] : parts[1];
    long year = parts[2];
    if (parts[0] > 31) {  // year first
        year = parts[0];
        month = parts[1];
        day = parts[2];
    }
    if (year < 100)
        year += year < 50 ? 2000 : 1900;
    // Every month has 28 days: only a later day needs the month's length.
    if (month < 1 || month > 12 || day < 1 || (day > 28 && day > DaysInMonth(month, year)))
        return false;
    // Dates are seconds since 1904 on 32 bits: beyond 2039 they would wrap.
    if (year < 1904 || year > 2039)
        return false;
    *dayOf = day;
    *monthOf = month;
    *yearOf = year;
    return true;
}

bool QIFDateOf(std::string_view text, bool americanDates, long* dayOf, long* monthOf, long* yearOf)
{
    long parts[3] = {0, 0, 0};
    return DateParts(text, parts) && QIFDateOfParts(parts, americanDates, dayOf, monthOf, yearOf);
}

}  // namespace

struct ORVQIFStream::Findings {
    Findings(QIFEncoding first, bool allASCII) : encoding(first), ascii(allASCII) {}

    // One more line of the text, where it stands in it.
    void See(std::string_view line);
    // Whether See looks at a line that starts with `letter` when the text
    // is ASCII alone: a header, or a letter its switch reads.
    static bool LooksAt(char letter)
    {
        constexpr auto bit = [](char c) { return std::uint64_t(1) << (c - ' '); };
        constexpr std::uint64_t kLetters = bit('!') | bit('D') | bit('N') | bit('M') | bit('P') | bit('I') |
                                           bit('O') | bit('Q') | bit('Y') | bit('^');
        const unsigned offset = static_cast<unsigned char>(letter) - unsigned(' ');
        return offset < 64 && ((kLetters >> offset) & 1) != 0;
    }
    // A line of a record whose letter LooksAt and that moves neither the
    // date order nor the variant: "N", "M", "P", "I", "O", "Q" or "Y".
    void SeeField(char letter, std::string_view rest)
    {
        if (QIFIsList(current) || current == kQIFUnknown)
            return;
        open = true;
        switch (letter) {
            case 'N': n = rest; break;
            case 'M': m = rest; break;
            case 'P': hasP = true; break;
            default: securityLetters = true; break;
        }
    }
    // A date line, read where it stands, whose numbers `monthFirstShown`
    // can only be read month first, as See sees it in a text of ASCII alone.
    void SeeDate(bool monthFirstShown)
    {
        if (QIFIsList(current) || current == kQIFUnknown)
            return;
        open = true;
        american = american || monthFirstShown;
    }
    // The "^" that ends a record, as See sees it.
    void SeeEnd()
    {
        if (!QIFIsList(current) && current != kQIFUnknown)
            EndOfRecord();
    }
    // A header line, which ends the record it cuts as its "^" would, and
    // the "^" that ends a record.
    [[gnu::noinline]] void SeeHeader(std::string_view line);
    [[gnu::always_inline]] inline void EndOfRecord();
    // The variant a record without both a payee and a memo shows, if any.
    [[gnu::noinline]] void LookForVariant();

    QIF_AccountType type = kQIFUnknown;  // in force at the last transaction
    QIFDialect dialect = kQIFPlain;
    QIFEncoding encoding;
    bool american = false;
    bool securities = false;
    // The date text last read for its numbers, where it stands, and them.
    const char* datePartsOf = nullptr;
    std::size_t datePartsSize = 0;
    bool datePartsRead = false;
    long dateParts[3] = {0, 0, 0};

private:
    // A text of ASCII alone has no line of UTF-8 to look for.
    bool ascii;
    QIF_AccountType current = kQIFUnknown;
    bool dialectFound = false;
    bool hasP = false, securityLetters = false;
    bool open = false;  // a line of a record was seen since its last end
    // Views into the text; what is decided already is not looked for again.
    std::string_view n, m;
};

bool QIFReadDate(const std::string& text, bool americanDates, unsigned int* date)
{
    long day = 0, month = 0, year = 0;
    if (!QIFDateOf(text, americanDates, &day, &month, &year))
        return false;
    *date = CPGetDate(static_cast<unsigned short>(day), static_cast<unsigned short>(month),
                      static_cast<unsigned short>(year));
    return true;
}

unsigned int ORVQIFStream::MadeDay(long day, long month, long year)
{
    // A statement has few dates, each made once and kept by its day's
    // number from 1904 on: a year's days fall in as many places.
    const auto key = static_cast<unsigned int>(((year - 1904) * 12 + month - 1) * 31 + day);
    MadeDate& kept = mDates[key % mDates.size()];
    if (kept.key != key) {
        kept.key = key;
        kept.date = CPGetDate(static_cast<unsigned short>(day), static_cast<unsigned short>(month),
                              static_cast<unsigned short>(year));
    }
    return kept.date;
}

namespace {

// The first `count` bytes of a word read from memory, the others zero.
std::uint64_t FirstBytes(std::uint64_t word, std::size_t count)
{
    if (count >= 8)
        return word;
    if (count == 0)
        return 0;
    const unsigned drop = unsigned(64 - 8 * count);
    return std::endian::native == std::endian::little ? word << drop >> drop : word >> drop << drop;
}

}  // namespace

[[gnu::always_inline]] inline ORVQIFStream::DateText* ORVQIFStream::DateTextOf(std::string_view text)
{
    const std::size_t from = static_cast<std::size_t>(text.data() - mText.data());
    const std::size_t size = text.size();
    if (size > 16 || from + 16 > mText.size())
        return nullptr;
    std::uint64_t low = 0, high = 0;
    std::memcpy(&low, text.data(), 8);
    std::memcpy(&high, text.data() + 8, 8);
    low = FirstBytes(low, size);
    high = size > 8 ? FirstBytes(high, size - 8) : 0;
    const std::uint64_t mixed = (low ^ (high * 0x9E3779B97F4A7C15ull) ^ size) * 0xFF51AFD7ED558CCDull;
    const std::size_t place = static_cast<std::size_t>(mixed >> 56) * 2 % mDateTexts.size();
    DateText* const pair = &mDateTexts[place];
    for (DateText* known : {pair, pair + 1})
        if (known->size == size && known->bytes[0] == low && known->bytes[1] == high)
            return known;
    return ReadDateText(text, low, high, place);
}

ORVQIFStream::DateText* ORVQIFStream::ReadDateText(std::string_view text, std::uint64_t low, std::uint64_t high,
                                                   std::size_t place)
{
    // The text read now goes first, the one it follows second.
    mDateTexts[place + 1] = mDateTexts[place];
    DateText& known = mDateTexts[place];
    known = DateText{};
    known.bytes[0] = low;
    known.bytes[1] = high;
    known.size = static_cast<std::uint8_t>(text.size());
    long parts[3] = {0, 0, 0};
    if (!DateParts(text, parts))
        return &known;
    known.monthFirstShown = parts[0] >= 1 && parts[0] <= 12 && parts[1] > 12 && parts[1] <= 31;
    for (const bool monthFirst : {false, true}) {
        long day = 0, month = 0, year = 0;
        if (QIFDateOfParts(parts, monthFirst, &day, &month, &year)) {
            known.made[monthFirst] = true;
            known.date[monthFirst] = MadeDay(day, month, year);
        }
    }
    return &known;
}

bool ORVQIFStream::ReadOtherDate(std::string_view text, unsigned int* date)
{
    long day = 0, month = 0, year = 0;
    // The numbers the findings just read in the same line are not read
    // again.
    if (mFindings && mFindings->datePartsOf == text.data() && mFindings->datePartsSize == text.size()) {
        if (!mFindings->datePartsRead || !QIFDateOfParts(mFindings->dateParts, mAmericanDates, &day, &month, &year))
            return false;
    } else if (!QIFDateOf(text, mAmericanDates, &day, &month, &year)) {
        return false;
    }
    *date = MadeDay(day, month, year);
    return true;
}

[[gnu::always_inline]] inline bool ORVQIFStream::ReadDate(std::string_view text, unsigned int* date,
                                                          const DateText* known)
{
    mDatesRead = true;
    if (!known)
        return ReadOtherDate(text, date);
    if (!known->made[mAmericanDates])
        return false;
    *date = known->date[mAmericanDates];
    return true;
}

namespace {

// "[-]digits[.digits]" of fifteen digits at most, digits after a "."
// included: N / 10^k is then the double nearest its value, which
// std::from_chars gives (a "-0" stays "-0"). False for any other text.
bool ReadFewDigits(std::string_view plain, double* value)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t at = plain.empty() || plain[0] != '-' ? 0 : 1;
    const bool negative = at == 1;
    std::uint64_t whole = 0;
    std::size_t digits = 0, integer = 0, fraction = 0;
    bool point = false;
    for (; at < plain.size(); ++at) {
        const char c = plain[at];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
        ++digits;
        ++(point ? fraction : integer);
    }
    if (integer == 0 || (point && fraction == 0) || digits > 15)
        return false;
    const double read = static_cast<double>(whole) / kPowersOfTen[fraction];
    *value = negative ? -read : read;
    return true;
}

// Blanks that may stand after the digits, or after the decimal mark.
bool IsQIFBlank(char c)
{
    const unsigned char b = static_cast<unsigned char>(c);
    return c == ' ' || b == 0xA0 || b == 0xCA || b == 0xC2 || b == 0xE5;
}

// The reading below in one pass, for the numbers whose plain text (the
// sign, the digits and the decimal mark they keep) ReadFewDigits reads:
// false for any other, which the reading below reads. Before the mark (or
// without one) a sign may only come first of what is kept; after it only
// digits and blanks may stand.
bool ReadQIFNumberAtOnce(std::string_view text, std::size_t mark, double* value)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool point = mark != std::string::npos;
    const std::size_t integerEnd = point ? mark : text.size();
    bool negative = false;
    std::uint64_t whole = 0;
    std::size_t integer = 0, fraction = 0;
    for (std::size_t i = 0; i < integerEnd; ++i) {
        const char c = text[i];
        // Digits first, the most of any amount.
        if (const unsigned digit = static_cast<unsigned char>(c) - unsigned('0'); digit < 10) {
            whole = whole * 10 + digit;
            ++integer;
        } else if (c == '-') {
            if (integer != 0 || negative)
                return false;
            negative = true;
        } else if (!point && !IsQIFBlank(c)) {
            // Without a mark only blanks may stand beside the digits; before
            // one, the rest groups thousands or names the currency.
            return false;
        }
    }
    if (point) {
        for (std::size_t i = mark + 1; i < text.size(); ++i) {
            const char c = text[i];
            if (const unsigned digit = static_cast<unsigned char>(c) - unsigned('0'); digit < 10) {
                whole = whole * 10 + digit;
                ++fraction;
            } else if (!IsQIFBlank(c)) {
                return false;
            }
        }
    }
    if (integer == 0 || (point && fraction == 0) || integer + fraction > 15)
        return false;
    const double read = static_cast<double>(whole) / kPowersOfTen[fraction];
    *value = negative ? -read : read;
    return true;
}

bool ReadQIFNumber(std::string_view text, std::size_t firstFromEnd, double* value)
{
    if (ReadPlainQIFNumber(text, value))
        return true;
    std::size_t mark = std::string::npos;
    for (std::size_t back = firstFromEnd; back <= 5 && back <= text.size(); ++back) {
        const char c = text[text.size() - back];
        if (c == '.' || c == ',' || c == ';') {
            mark = text.size() - back;
            break;
        }
    }
    if (ReadQIFNumberAtOnce(text, mark, value))
        return true;
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == mark)
            plain += '.';
        else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-')
            plain += c;
        else if (mark == std::string::npos || i > mark) {
            // Without a mark, or after it, only blanks may stand.
            if (!IsQIFBlank(c))
                return false;
        }
    }
    // An empty value is 0, as banks write it for a transaction without amount.
    if (plain.empty()) {
        *value = 0;
        return true;
    }
    if (plain.find_first_of("0123456789") == std::string::npos)
        return false;
    // One leading sign at most.
    const std::size_t signs = std::count(plain.begin(), plain.end(), '-');
    if (signs > 1 || (signs == 1 && plain[0] != '-'))
        return false;
    double parsed = 0;
    // Digits few enough to be read exactly from them, as the standard
    // reading reads them to the nearest double.
    if (ReadFewDigits(plain, value))
        return true;
    const char* end = plain.data() + plain.size();
    const auto [stop, error] = std::from_chars(plain.data(), end, parsed);
    if (error != std::errc() || stop != end)
        return false;
    *value = parsed;
    return true;
}

}  // namespace

bool QIFIsList(QIF_AccountType type)
{
    return type >= kQIFCat && type <= kQIFSecurity;
}

CPException QIFNoOperationError()
{
    unsigned char text[256];
    return CPException(1, CPSetPascalBytes(text, std::string_view("Ce fichier QIF ne contient aucune op\x8Eration.")));
}

bool QIFIsUTF16(std::string_view bytes)
{
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        return true;
    // Without the mark: the first pairs, a zero and a letter each, the zero
    // always on the same side.
    constexpr std::size_t kLookedAt = 64;
    const std::size_t pairs = std::min(bytes.size(), kLookedAt) / 2;
    if (pairs < 2)
        return false;
    for (const std::size_t zero : {std::size_t{0}, std::size_t{1}}) {
        bool all = true;
        for (std::size_t n = 0; n < pairs && all; ++n)
            all = bytes[2 * n + zero] == '\0' && bytes[2 * n + 1 - zero] != '\0';
        if (all)
            return true;
    }
    return false;
}

CPException QIFUTF16Error()
{
    unsigned char text[256];
    return CPException(
        1, CPSetPascalBytes(text, std::string_view("Ce fichier QIF est en UTF-16, que le programme ne lit pas : "
                                                   "enregistrez-le en UTF-8 ou en texte Windows pour l'importer.")));
}

bool QIFReadNumber(const std::string& text, double* value)
{
    return ReadQIFNumber(text, 1, value);
}

bool QIFReadQuantity(const std::string& text, double* value)
{
    return ReadQIFNumber(text, 2, value);
}

bool ORVQIFStream::IsQIFStream(CPStream& stream, QIF_AccountType* accountType, QIFDialect* dialect,
                               QIFEncoding* encoding, bool* americanDates, bool* hasSecurities)
{
    std::string owned;
    ReadAll(stream, owned);
    return IsQIFStream(std::string_view(owned), accountType, dialect, encoding, americanDates, hasSecurities);
}

void ORVQIFStream::Findings::SeeHeader(std::string_view line)
{
    if (open)
        EndOfRecord();
    const std::string header(line);
    if (StartsWithIgnoringCase(header, "!Type:") || StartsWithIgnoringCase(header, "!Type\xA0:") ||
        StartsWithIgnoringCase(header, "!Type\xC2\xA0:")) {
        current = GetAccountType(header.substr(header.find(':') + 1));
    }
}

void ORVQIFStream::Findings::LookForVariant()
{
    const bool hasM = !IsBlankText(m);
    if (!IsBlankText(n)) {
        if (hasM && IsPaymentKind(ToMacRoman(m, encoding))) {
            dialect = kQIFKindInMemo;
            dialectFound = true;
        } else if (hasP && IsPaymentKind(ToMacRoman(n, encoding))) {
            dialect = kQIFKindInNumber;
            dialectFound = true;
        }
    }
}

[[gnu::always_inline]] inline void ORVQIFStream::Findings::EndOfRecord()
{
    type = current;
    securities = securities || securityLetters;
    // A record with both a payee and a memo is of neither variant.
    if (!dialectFound && !(hasP && !IsBlankText(m)))
        LookForVariant();
    hasP = securityLetters = open = false;
    n = {};
    m = {};
}

[[gnu::always_inline]] inline void ORVQIFStream::Findings::See(std::string_view line)
{
    if (!ascii && encoding != kQIFUTF8 && LooksLikeUTF8(line))
        encoding = kQIFUTF8;
    if (line.empty())
        return;
    if (line[0] == '!') {
        SeeHeader(line);
        return;
    }
    if (QIFIsList(current) || current == kQIFUnknown)
        return;
    const char letter = line[0];
    const std::string_view rest = line.substr(1);
    switch (letter) {
        case 'D': {
            open = true;
            if (american)
                break;
            datePartsOf = rest.data();
            datePartsSize = rest.size();
            datePartsRead = DateParts(rest, dateParts);
            const long* parts = dateParts;
            if (datePartsRead && parts[0] >= 1 && parts[0] <= 12 && parts[1] > 12 && parts[1] <= 31)
                american = true;
            break;
        }
        case 'N':
        case 'M':
        case 'P':
        case 'I':
        case 'O':
        case 'Q':
        case 'Y': SeeField(letter, rest); break;
        case '^': EndOfRecord(); break;
        default: break;
    }
}

bool ORVQIFStream::IsQIFStream(std::string_view bytes, QIF_AccountType* accountType, QIFDialect* dialect,
                               QIFEncoding* encoding, bool* americanDates, bool* hasSecurities)
{
    bool utf8Mark = false;
    const std::string_view text = WithoutMark(bytes, &utf8Mark);
    if (QIFStart(text) == std::string_view::npos)
        return false;
    Findings found(utf8Mark ? kQIFUTF8 : kQIFWindows, IsAllASCII(text));
    Lines lines(text);
    std::string_view line;
    while (lines.Next(&line))
        found.See(line);
    *accountType = found.type;
    *dialect = found.dialect;
    *encoding = found.encoding;
    *americanDates = found.american;
    *hasSecurities = found.securities;
    return true;
}

bool ORVQIFStream::StartsAsQIF(std::string_view bytes)
{
    return QIFStart(WithoutMark(bytes, nullptr)) != std::string_view::npos;
}

ORVQIFStream::ORVQIFStream(CPStream& stream, QIFDialect dialect, QIFEncoding encoding, bool americanDates)
    : mText(ReadAll(stream, mOwned)),
      mDialect(dialect),
      mEncoding(encoding),
      mAmericanDates(americanDates),
      mASCII(IsAllASCII(mText))
{
    mNextZero = mText.find('\0');
}

ORVQIFStream::ORVQIFStream(std::string_view bytes, QIFDialect dialect, QIFEncoding encoding, bool americanDates)
    : mText(WithoutMark(bytes, nullptr)),
      mDialect(dialect),
      mEncoding(encoding),
      mAmericanDates(americanDates),
      mASCII(IsAllASCII(mText))
{
    mNextZero = mText.find('\0');
}

ORVQIFStream::ORVQIFStream(std::string_view bytes, bool americanDates)
    : mText(WithoutMark(bytes, nullptr)),
      mDialect(kQIFPlain),
      mEncoding(kQIFWindows),
      mAmericanDates(americanDates),
      mASCII(IsAllASCII(mText)),
      // What it refuses is refused again by a reading with the findings of
      // the whole text, which sounds the alert.
      mQuiet(true)
{
    mNextZero = mText.find('\0');
    const std::size_t start = QIFStart(mText);
    if (start == std::string_view::npos)
        return;
    // A line of UTF-8 anywhere makes the whole text UTF-8; the findings
    // start with what the free text before the first header shows.
    const bool utf8Mark = mText.size() != bytes.size();
    if (utf8Mark || (!mASCII && LooksLikeUTF8(mText)))
        mEncoding = kQIFUTF8;
    const bool before = utf8Mark || (!mASCII && LooksLikeUTF8(mText.substr(0, start)));
    mFindings = std::make_unique<Findings>(before ? kQIFUTF8 : kQIFWindows, mASCII);
    mSeenTo = start;
}

ORVQIFStream::~ORVQIFStream() = default;

std::uint64_t ORVQIFStream::WindowMarks(const char* bytes)
{
    std::uint64_t marks = 0;
    for (std::size_t part = 0; part < kLineWindow; part += 16)
        marks |= std::uint64_t(SysByteMatches16<'\r', '\n'>(bytes + part)) << part;
    return marks;
}

std::size_t ORVQIFStream::NextLineEnd(std::size_t from)
{
    const std::size_t size = mText.size();
    if constexpr (kSysByteMatches16) {
        while (from + kLineWindow <= size || (from < mWindow + kLineWindow && from >= mWindow)) {
            if (from < mWindow || from >= mWindow + kLineWindow) {
                mWindow = from;
                mWindowMarks = WindowMarks(mText.data() + from);
            }
            if (const std::uint64_t ahead = mWindowMarks >> (from - mWindow); ahead != 0)
                return from + static_cast<std::size_t>(std::countr_zero(ahead));
            from = mWindow + kLineWindow;
        }
    }
    return LineEnd(mText, from);
}

[[gnu::noinline]] void ORVQIFStream::Settle(std::string_view raw)
{
    mFindings->See(raw);
    if (mFindings->american && !mAmericanDates) {
        if (mDatesRead)
            mUnsettled = true;
        mAmericanDates = true;
    }
    if (mFindings->dialect != mDialect) {
        if (mHandedOut)
            mUnsettled = true;
        mDialect = mFindings->dialect;
    }
}

bool ORVQIFStream::PeekLine(std::string* line)
{
    const std::size_t at = mAt, lineStart = mLineStart;
    const bool found = ReadLine(line);
    mAt = at;
    mLineStart = lineStart;
    return found;
}

unsigned long ORVQIFStream::LineNumberAt(std::size_t lineStart) const
{
    // Lines are counted as they are read: CR, LF and CR LF each end one.
    unsigned long number = 1;
    for (std::size_t i = 0; i < lineStart && i < mText.size(); ++i)
        if (mText[i] == '\n' || (mText[i] == '\r' && (i + 1 >= mText.size() || mText[i + 1] != '\n')))
            ++number;
    return number;
}

namespace {

// A text shown in a message, cut with an ellipsis past sixty characters.
std::string ShownText(std::string text)
{
    constexpr std::size_t kShownLength = 60;
    if (text.size() > kShownLength) {
        text.resize(kShownLength);
        text += '\xC9';  // the Mac Roman ellipsis
    }
    return text;
}

}  // namespace

CPException ORVQIFStream::AtLine(const CPException& error, std::size_t lineStart) const
{
    const std::size_t end = LineEnd(mText, lineStart);
    const std::string line = ShownText(ToMacRoman(mText.substr(lineStart, end - lineStart), mEncoding));
    const unsigned char* message = error.GetErrorStr();
    // "Montant incorrect ! (ligne 12 : «T12,5x»)", within a text's 255 bytes.
    std::string text(reinterpret_cast<const char*>(message + 1), message[0]);
    text += " (ligne " + std::to_string(LineNumberAt(lineStart)) + " : \xC7" + line + "\xC8)";
    unsigned char out[256];
    return CPException(error.GetError(), CPSetPascalBytes(out, text));
}

[[gnu::always_inline]] inline bool ORVQIFStream::ReadLine(std::string_view* line, std::string* room)
{
    const std::size_t at = mAt;
    if (at >= mText.size())
        return false;
    // The line GetNextDataType looked at is not looked for again; else its
    // end is in the window of line ends most of the time.
    std::size_t stop = mPeekedStop;
    if (at != mPeekedAt) {
        const std::uint64_t ahead = at >= mWindow && at < mWindow + kLineWindow ? mWindowMarks >> (at - mWindow) : 0;
        stop = ahead != 0 ? at + static_cast<std::size_t>(std::countr_zero(ahead)) : NextLineEnd(at);
    }
    mPeekedAt = at;
    mPeekedStop = stop;
    mLineStart = at;
    const std::string_view raw(mText.data() + at, stop - at);
    const std::size_t next = AfterLineEnd(mText, stop);
    mAt = next;
    // Each line once, in order, whether read or looked at first.
    if (mFindings && at >= mSeenTo) {
        mSeenTo = next;
        // The other lines of a text of ASCII alone leave the findings as
        // they are.
        if (!mASCII || (!raw.empty() && Findings::LooksAt(raw[0])))
            Settle(raw);
    }
    if (mASCII) {
        *line = raw;
        return true;
    }
    ConvertLine(raw, line, room);
    return true;
}

void ORVQIFStream::ConvertLine(std::string_view raw, std::string_view* line, std::string* room) const
{
    if (std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        *line = raw;
    } else {
        *room = ToMacRoman(raw, mEncoding);
        *line = *room;
    }
}

bool ORVQIFStream::ReadLine(std::string* line)
{
    std::string_view view;
    std::string room;
    if (!ReadLine(&view, &room))
        return false;
    line->assign(view);
    return true;
}

bool ORVQIFStream::GetNextLineType(QIF_DataType* kind)
{
    if (mAt >= mText.size())
        return false;
    // The next line looked at where it stands, the position kept.
    const std::size_t at = mAt, lineStart = mLineStart;
    std::string_view line;
    std::string room;
    const bool found = ReadLine(&line, &room);
    mAt = at;
    mLineStart = lineStart;
    if (!found)
        return false;
    // Headers start with "!", options with "!Option:".
    if (line.empty() || line[0] != '!')
        *kind = kQIFDataLine;
    else
        *kind = line.substr(0, 8) == std::string_view("!Option:") ? kQIFOptionLine : kQIFHeaderLine;
    return true;
}

short ORVQIFStream::GetHeader(std::string* text)
{
    std::string line;
    ReadLine(&line);
    text->clear();
    const std::string header = Trimmed(line);
    if (header == "!")
        return 1;
    // The no-break space is 0xCA once in Mac Roman.
    if (StartsWithIgnoringCase(header, "!Type:") || StartsWithIgnoringCase(header, "!Type\xCA:") ||
        StartsWithIgnoringCase(header, "!Option:")) {
        *text = header.substr(header.find(':') + 1);
        return 2;
    }
    if (EqualsIgnoringCase(header, "!Account") || EqualsIgnoringCase(header, "!Compte"))
        return 3;
    return 4;
}

QIF_AccountType ORVQIFStream::GetAccountType(const std::string& name)
{
    static const struct {
        const char* name;
        QIF_AccountType type;
    } types[] = {{"Bank", kQIFBank},   {"Banque", kQIFBank},         {"Cash", kQIFCash},        {"CCard", kQIFCCard},
                 {"Invst", kQIFInvst}, {"OthA", kQIFOthA},           {"OthL", kQIFOthL},        {"Cat", kQIFCat},
                 {"Class", kQIFClass}, {"Memorized", kQIFMemorized}, {"Security", kQIFSecurity}};
    const std::string plain = WithoutSpaces(name);
    for (const auto& each : types)
        if (EqualsIgnoringCase(plain, each.name))
            return each.type;
    return kQIFUnknown;
}

bool ORVQIFStream::GetAccount(QIFAccount* block)
{
    const std::size_t from = mAt;
    bool read = false;
    try {
        read = ReadAccount(block);
    } catch (const CPException& error) {
        throw AtLine(error);
    }
    if (read)
        RefuseZeroByte(from, mAt);
    return read;
}

void ORVQIFStream::RefuseZeroByte(std::size_t from, std::size_t to)
{
    // The text is looked through once: past records are not looked at again.
    if (mNextZero != std::string_view::npos && mNextZero < from)
        mNextZero = mText.find('\0', from);
    if (mNextZero >= to)
        return;
    std::size_t lineStart = mNextZero;
    while (lineStart > 0 && mText[lineStart - 1] != '\r' && mText[lineStart - 1] != '\n')
        --lineStart;
    std::string line = ShownText(ToMacRoman(mText.substr(lineStart, LineEnd(mText, lineStart) - lineStart), mEncoding));
    std::replace(line.begin(), line.end(), '\0', '?');
    const std::string text =
        "Ce fichier QIF contient un caract\x8Fre nul, qu'aucun texte ne contient : il est sans "
        "doute ab\x94m\x8E (ligne " +
        std::to_string(LineNumberAt(lineStart)) + " : \xC7" + line + "\xC8)";
    unsigned char out[256];
    throw CPException(1, CPSetPascalBytes(out, std::string_view(text).substr(0, 255)));
}

bool ORVQIFStream::ReadAccount(QIFAccount* block)
{
    std::string line;
    while (PeekLine(&line) && !(line.size() > 0 && line[0] == '!')) {
        ReadLine(&line);
        if (line.empty())
            continue;
        if (line[0] == '^')
            return true;
        if (line[0] == 'N') {
            block->name = line.substr(1, 127);
        } else if (line[0] == '/') {
            mDatesRead = true;
            if (!QIFReadDate(line.substr(1), mAmericanDates, &block->balanceDate))
                throw CPException(258, 9);
        } else if (line[0] == '$') {
            // An empty balance gives none, not a balance of 0.
            const std::string_view value = std::string_view(line).substr(1);
            if (std::all_of(value.begin(), value.end(), IsQIFBlank))
                continue;
            block->balance = ReadNumberOrThrow(value, !mQuiet);
            block->hasBalance = true;
        }
    }
    return false;
}

bool ORVQIFStream::NextRecordIsAccount()
{
    const std::size_t at = mAt, lineStart = mLineStart;
    bool account = true;
    std::string line;
    while (account && ReadLine(&line) && !(line.size() > 0 && (line[0] == '!' || line[0] == '^'))) {
        if (line.size() < 2)
            continue;
        // An account's "D" describes it and its "T" names its type: neither
        // reads as a transaction's date or amount.
        const std::string value = Trimmed(std::string_view(line).substr(1));
        unsigned int date = 0;
        double amount = 0;
        if (line[0] == 'D')
            account = !QIFReadDate(value, false, &date) && !QIFReadDate(value, true, &date);
        else if (line[0] == 'T')
            account = value.empty() || !QIFReadNumber(value, &amount);
    }
    mAt = at;
    mLineStart = lineStart;
    return account;
}

void ORVQIFStream::GetOption(std::string* text)
{
    ReadLine(text);
}

void ORVQIFStream::SkipLeadingText()
{
    const std::size_t start = QIFStart(mText);
    if (start != std::string_view::npos && start > mAt)
        mAt = start;
}

void ORVQIFStream::SkipLine()
{
    std::string line;
    ReadLine(&line);
}

bool ORVQIFStream::GetTransaction(QIF_AccountType accountType, QIFTransaction* transaction, bool* isOpeningBalance)
{
    bool read = false;
    try {
        read = ReadTransaction(accountType, transaction, isOpeningBalance);
    } catch (const CPException& error) {
        throw AtLine(error);
    }
    // A record that gives nothing is passed over, whatever bytes it holds.
    if (read)
        RefuseZeroByte(mRecordStart, mAt);
    mHandedOut = mHandedOut || read;
    return read;
}

bool ORVQIFStream::GaveUpRecord(CPException* error) const
{
    if (mGivenUpAt == std::string_view::npos)
        return false;
    if (!mGivenUpUnpaid) {
        *error = AtLine(CPException(258, mGivenUpDated ? 11 : 9), mGivenUpAt);
        return true;
    }
    // No amount line at all: the record is named by its lines and its payee
    // (its date line when it has none), "Montant absent ! (aucune ligne T
    // dans l'opération des lignes 5 à 7 : «Loyer»)"; a security's without
    // any figure, "Montant absent ! (ni montant, ni quantité, ni cours dans
    // l'opération sur titres des lignes 5 à 9 : «Acme»)".
    std::string named = Trimmed(mGivenUpPayee);
    if (named.empty()) {
        const std::size_t end = LineEnd(mText, mGivenUpAt);
        named = ToMacRoman(mText.substr(mGivenUpAt, end - mGivenUpAt), mEncoding);
    }
    const char* const what = mGivenUpFigureless
                                 ? "ni montant, ni quantit\x8E, ni cours dans l'op\x8Eration sur titres des lignes "
                                 : "aucune ligne T dans l'op\x8Eration des lignes ";
    const std::string text = "Montant absent ! (" + std::string(what) + std::to_string(LineNumberAt(mGivenUpFrom)) +
                             " \x88 " + std::to_string(LineNumberAt(mGivenUpTo)) + " : \xC7" + ShownText(named) +
                             "\xC8)";
    unsigned char out[256];
    *error = CPException(1, CPSetPascalBytes(out, std::string_view(text).substr(0, 255)));
    return true;
}

void QIFTransaction::Clear()
{
    date = 0;
    amount = 0;
    cleared.clear();
    payee.clear();
    memo.clear();
    number.clear();
    category.clear();
    address.clear();
    security.clear();
    quantity = price = commission = 0;
    hasPrice = isSecurity = false;
    action = kQIFNoAction;
    splits.clear();
}

bool ORVQIFStream::ReadTransaction(QIF_AccountType accountType, QIFTransaction* transaction, bool* isOpeningBalance)
{
    transaction->Clear();
    *isOpeningBalance = false;
    transaction->isSecurity = accountType == kQIFInvst;
    bool clearedFirst = false;
    bool dated = false, amounted = false;
    // The lines of the date and of the amount: "T"'s, else the first split
    // amount's; npos until one.
    std::size_t dateLine = 0, amountLine = std::string_view::npos;
    bool inSplits = false;
    unsigned seen = 0;  // the letters of the current split line, as SplitLetterBit gives them
    // The record's first and last lines, and its "T" line when that holds
    // no amount at all (npos until one).
    std::size_t recordStart = std::string_view::npos, recordEnd = 0;
    std::size_t blankAmountLine = std::string_view::npos;
    mGivenUpAt = std::string_view::npos;
    // A record that has only one of its date and amount is no transaction:
    // it is given up and told by the line it has, or by its lines when it
    // has no amount line. Split amounts are amounts a record without a date
    // carries too.
    // A security's amount, quantity, price or commission, given with a
    // value: a record of one without any moves nothing.
    bool figured = false;
    const auto givenUp = [&] {
        mGivenUpDated = dated;
        mGivenUpUnpaid = dated && !amounted;
        mGivenUpFigureless = false;
        mGivenUpAt = dated ? dateLine : amountLine;
        mGivenUpFrom = recordStart;
        mGivenUpTo = recordEnd;
        mGivenUpPayee = transaction->payee;
        return false;
    };
    const auto figureless = [&] {
        if (!transaction->isSecurity || figured)
            return false;
        givenUp();
        mGivenUpUnpaid = mGivenUpFigureless = true;
        mGivenUpAt = dateLine;
        if (Trimmed(mGivenUpPayee).empty())
            mGivenUpPayee = transaction->security;
        return true;
    };
    // An empty "T" is no amount of 0: a bank's record with one is refused
    // by that line; a security's, which needs no amount, keeps 0.
    const auto emptyAmount = [&] {
        if (blankAmountLine == std::string_view::npos || transaction->isSecurity)
            return false;
        mGivenUpDated = true;
        mGivenUpUnpaid = false;
        mGivenUpFigureless = false;
        mGivenUpAt = blankAmountLine;
        return true;
    };
    const auto cut = [&] {
        // A transaction cut before its "^" still counts when it has its date
        // and amount, a security's too.
        if (!dated && amountLine == std::string_view::npos)
            return false;
        if (!dated || !amounted)
            return givenUp();
        if (emptyAmount() || figureless())
            return false;
        transaction->action = ActionOfNumber(transaction->number);
        return true;
    };
    std::string_view line;
    std::string room;
    // A text of ASCII alone is read where it stands, as ReadLine reads it,
    // its place and its window of line ends kept here from line to line: the
    // texts the lines are copied into change none of them.
    const bool ascii = mASCII;
    Findings* const findings = mFindings.get();
    const char* const text = mText.data();
    const std::size_t size = mText.size();
    std::size_t at = mAt;
    std::size_t window = mWindow;
    std::uint64_t marks = mWindowMarks;
    // Whether the findings have yet to see the line read.
    bool fresh = false;
    const auto nextASCIILine = [&] {
        if (at >= size)
            return false;
        std::size_t stop = 0;
        // The window holds the line's start when it is less than a window's
        // length past the window's start (counting round past zero).
        if (const std::uint64_t ahead = at - window < kLineWindow ? marks >> (at - window) : 0; ahead != 0) {
            stop = at + static_cast<std::size_t>(std::countr_zero(ahead));
        } else if (at == mPeekedAt) {
            stop = mPeekedStop;
        } else if (kSysByteMatches16 && at + kLineWindow <= size &&
                   (marks = WindowMarks(text + at)) != 0) {
            // The next window, from the line's start, holds its end.
            window = mWindow = at;
            mWindowMarks = marks;
            stop = at + static_cast<std::size_t>(std::countr_zero(marks));
        } else {
            stop = NextLineEnd(at);
            window = mWindow;
            marks = mWindowMarks;
        }
        // The line ends at a CR or LF, a CR LF taken as one, or at the end.
        std::size_t next = stop;
        if (stop < size) {
            next = stop + 1;
            if (text[stop] == '\r' && next < size && text[next] == '\n')
                ++next;
        }
        mLineStart = at;
        mAt = next;
        line = std::string_view(text + at, stop - at);
        // Each line once to the findings, as ReadLine hands them: the
        // letter's case below shows a new line to them.
        fresh = findings && at >= mSeenTo;
        if (fresh)
            mSeenTo = next;
        at = next;
        return true;
    };
    while (ascii ? nextASCIILine() : ReadLine(&line, &room)) {
        if (line.empty())
            continue;
        const char letter = line[0];
        const std::string_view rest = line.substr(1);
        if (letter != '!') {
            if (recordStart == std::string_view::npos)
                recordStart = mRecordStart = mLineStart;
            recordEnd = mLineStart;
        }
        // Only a date, the end of a record and a header can settle
        // anything; the other letters the findings look at are noted.
        if (fresh && letter != 'D' && letter != '^' && letter != '!' && Findings::LooksAt(letter))
            findings->SeeField(letter, rest);
        switch (letter) {
            case '!':
                if (fresh)
                    Settle(line);
                // A header ends the record as the end of the file would: it
                // is read next, as itself.
                mAt = mLineStart;
                return cut();
            case '^':
                if (fresh) {
                    // The end of a record moves only the variant.
                    findings->SeeEnd();
                    if (findings->dialect != mDialect) {
                        if (mHandedOut)
                            mUnsettled = true;
                        mDialect = findings->dialect;
                    }
                }
                // A record without a date or an amount (a bare "^", as some
                // programs end their lists) carries nothing: the next one is
                // read.
                if (!dated) {
                    if (amountLine != std::string_view::npos)
                        return givenUp();
                    transaction->Clear();
                    transaction->isSecurity = accountType == kQIFInvst;
                    *isOpeningBalance = false;
                    clearedFirst = amounted = inSplits = figured = false;
                    seen = 0;
                    recordStart = blankAmountLine = std::string_view::npos;
                    break;
                }
                // A security's record needs no amount, but some figure.
                if (!amounted && !transaction->isSecurity)
                    return givenUp();
                if (emptyAmount() || figureless())
                    return false;
                transaction->action = ActionOfNumber(transaction->number);
                return true;
            case 'D': {
                DateText* const known = ascii ? DateTextOf(rest) : nullptr;
                if (fresh) {
                    // A date moves only the date order.
                    if (known) {
                        findings->SeeDate(known->monthFirstShown);
                        if (findings->american && !mAmericanDates) {
                            if (mDatesRead)
                                mUnsettled = true;
                            mAmericanDates = true;
                        }
                    } else {
                        Settle(line);
                    }
                }
                // A date among the split lines is the split's, which keeps
                // none: the transaction's own date stays.
                if (inSplits)
                    break;
                if (!ReadDate(rest, &transaction->date, known))
                    throw CPException(258, 9);
                dated = true;
                dateLine = mLineStart;
                break;
            }
            case 'T':
                if (double value = 0; ReadPlainQIFNumber(rest, &value)) {
                    transaction->amount = value;
                    figured = true;
                } else if (std::all_of(rest.begin(), rest.end(), IsQIFBlank)) {
                    transaction->amount = 0;
                    blankAmountLine = mLineStart;
                } else {
                    transaction->amount = ReadOtherNumberOrThrow(rest, !mQuiet, false);
                    figured = true;
                }
                amounted = true;
                amountLine = mLineStart;
                break;
            case 'C':
                transaction->cleared = Trimmed(rest);
                if (transaction->payee.empty() && transaction->cleared == "X")
                    clearedFirst = true;
                break;
            case 'P':
                Append(&transaction->payee, rest);
                if (clearedFirst && (TrimmedView(rest) == "Solde initial" || TrimmedView(rest) == "Opening Balance"))
                    *isOpeningBalance = true;
                break;
            case 'M': Append(&transaction->memo, rest); break;
            case 'A': Append(&transaction->address, rest); break;
            case 'N': SetText(&transaction->number, rest); break;
            case 'L': SetText(&transaction->category, rest); break;
            case 'Y':
                transaction->security = Trimmed(rest);
                transaction->isSecurity = true;
                break;
            case 'Q':
                transaction->quantity = ReadNumberOrThrow(rest, !mQuiet, true);
                transaction->isSecurity = true;
                figured = figured || !std::all_of(rest.begin(), rest.end(), IsQIFBlank);
                break;
            case 'O':
                transaction->commission = ReadNumberOrThrow(rest, !mQuiet);
                transaction->isSecurity = true;
                figured = figured || !std::all_of(rest.begin(), rest.end(), IsQIFBlank);
                break;
            case 'I':
                if (transaction->isSecurity) {
                    transaction->price = ReadNumberOrThrow(rest, !mQuiet);
                    transaction->hasPrice = true;
                    figured = figured || !std::all_of(rest.begin(), rest.end(), IsQIFBlank);
                }
                break;
            case 'S':
            case 'E':
            case '$': {
                if (transaction->isSecurity)
                    break;
                const unsigned bit = SplitLetterBit(letter);
                if (!inSplits || (seen & bit) != 0) {
                    transaction->splits.emplace_back();
                    seen = 0;
                    inSplits = true;
                }
                seen |= bit;
                QIFSplit& split = transaction->splits.back();
                if (letter == 'S')
                    SetText(&split.category, rest);
                else if (letter == 'E')
                    SetText(&split.memo, rest);
                else {
                    split.amount = ReadNumberOrThrow(rest, !mQuiet);
                    if (amountLine == std::string_view::npos)
                        amountLine = mLineStart;
                }
                break;
            }
            default: break;
        }
    }
    return cut();
}
