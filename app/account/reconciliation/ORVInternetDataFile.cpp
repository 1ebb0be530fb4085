#include "app/account/reconciliation/ORVInternetDataFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "app/account/reconciliation/ORVInternetDataFormat.h"
#include "app/account/reconciliation/ORVInternetLabelText.h"
#include "framework/core/CPStringUtils.h"

namespace {

using namespace ORVInternetDataFormat;

// One record as it stands in the bytes. Only the first fields a known tag
// needs are kept; `count` counts them all.
struct DataRecord {
    static constexpr int kKept = 1 + kLineFields;
    std::size_t start = 0;
    std::size_t contentEnd = 0;  // where its line end (or the data) begins
    std::size_t next = 0;        // where the next record begins
    bool ended = false;          // a line end closes it
    int count = 0;
    std::string_view fields[kKept];
};

DataRecord ScanRecord(std::string_view bytes, std::size_t start)
{
    DataRecord record;
    record.start = start;
    std::size_t field = start;
    for (std::size_t at = start;; ++at) {
        if (at == bytes.size()) {
            if (record.count < DataRecord::kKept)
                record.fields[record.count] = bytes.substr(field, at - field);
            ++record.count;
            record.contentEnd = record.next = at;
            return record;
        }
        const unsigned char c = static_cast<unsigned char>(bytes[at]);
        if (c != kFieldSeparator && c != kRecordEnd && c != kLineFeed)
            continue;
        if (record.count < DataRecord::kKept)
            record.fields[record.count] = bytes.substr(field, at - field);
        ++record.count;
        field = at + 1;
        if (c == kFieldSeparator)
            continue;
        record.ended = true;
        record.contentEnd = at;
        record.next = at + 1;
        if (c == kRecordEnd && record.next < bytes.size() && bytes[record.next] == static_cast<char>(kLineFeed))
            ++record.next;
        return record;
    }
}

bool IsTag(std::string_view field, const char* tag)
{
    return field == std::string_view(tag);
}

enum class Kind { Solde, Line, Card, Other };

Kind KindOf(std::string_view tag)
{
    if (IsTag(tag, kSoldeTag))
        return Kind::Solde;
    if (IsTag(tag, kLineTag) || IsTag(tag, kLineTagBackwards))
        return Kind::Line;
    if (IsTag(tag, kCardTag) || IsTag(tag, kCardTagBackwards))
        return Kind::Card;
    return Kind::Other;
}

// A field as a length-prefixed text (at most 255 characters).
void ToPString(std::string_view field, unsigned char* text)
{
    const std::size_t length = std::min<std::size_t>(field.size(), 255);
    text[0] = static_cast<unsigned char>(length);
    std::memcpy(text + 1, field.data(), length);
}

// Dates read once per text: a file holds few distinct dates.
class DateTexts {
public:
    bool Read(std::string_view field, CPDate* date)
    {
        const auto known = mRead.find(field);
        if (known != mRead.end()) {
            *date = known->second.date;
            return known->second.read;
        }
        Entry entry;
        entry.read = ORVReadInternetDate(field, &entry.date);
        mRead.emplace(field, entry);
        *date = entry.date;
        return entry.read;
    }

private:
    struct Entry {
        bool read = false;
        CPDate date = 0;
    };
    std::unordered_map<std::string_view, Entry> mRead;  // views into the bytes read
};

bool ReadAmount(std::string_view field, double* amount)
{
    return ORVReadInternetAmount(field, amount);
}

// Whether the record has its tag's form; its date and amount when so.
bool ReadsAsLine(const DataRecord& record, DateTexts& dates, CPDate* date, double* amount)
{
    return record.ended && record.count == 1 + kLineFields && dates.Read(record.fields[1], date) &&
           ReadAmount(record.fields[3], amount);
}

bool ReadsAsSolde(const DataRecord& record, DateTexts& dates, CPDate* date, double* amount)
{
    return record.ended && record.count == 1 + kSoldeFields && dates.Read(record.fields[1], date) &&
           ReadAmount(record.fields[2], amount);
}

bool IsWrapped(std::string_view text, char open, char close)
{
    return text.size() >= 2 && text.front() == open && text.back() == close;
}

// Takes the marker off: true when it was there.
bool Unwrap(std::string_view* text, char open, char close)
{
    if (!IsWrapped(*text, open, close))
        return false;
    *text = text->substr(1, text->size() - 2);
    return true;
}

std::string Wrap(std::string_view text, char open, char close, bool flag)
{
    if (flag == IsWrapped(text, open, close))
        return std::string(text);
    if (flag)
        return open + std::string(text) + close;
    return std::string(text.substr(1, text.size() - 2));
}

// A field as a length-prefixed text cut to `max` bytes.
void CopyCut(std::string_view text, unsigned char* out, std::size_t max)
{
    const std::size_t length = std::min(text.size(), max);
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, text.data(), length);
}

// The line of a record, its id `offset` bytes on from the record's start,
// added to `lines`.
void AddLine(const DataRecord& record, Kind kind, CPDate date, double amount, CPDate now, std::size_t offset,
             ORVInternetLines& lines)
{
    ORVAddInternetLine(static_cast<std::int32_t>(record.start) + static_cast<std::int32_t>(offset), kind == Kind::Card,
                       date, amount, record.fields[2], record.fields[4], record.fields[5], now, lines);
}

}  // namespace

bool ORVReadInternetDate(std::string_view field, CPDate* date)
{
    unsigned char text[256];
    ToPString(field, text);
    return CPStrToDate(text, date, false);
}

bool ORVReadInternetAmount(std::string_view field, double* amount)
{
    // Written under any locale: "." and "," are both decimal signs here. A
    // field is read as its first 255 bytes.
    if (field.size() <= 255)
        return CPFileStrToNum(field, amount, CPFileDecimalSign::either, kCPFileBlankGrouping);
    unsigned char text[256];
    ToPString(field, text);
    return CPFileStrToNum(text, amount, CPFileDecimalSign::either, kCPFileBlankGrouping);
}

bool ORVWriteInternetAmount(double amount, short decimals, unsigned char* text, double* read)
{
    return ORVWriteInternetAmount(amount, decimals, MacGetSystemDecimalChar(), text, read);
}

bool ORVWriteInternetAmount(double amount, short decimals, unsigned char decimalChar, unsigned char* text,
                            double* read)
{
    // Most amounts are written from their units at once, and read back from
    // them as the reading of so few digits does: the units over the power of
    // ten of their decimals, with no "-0".
    std::uint64_t units = 0;
    bool negative = false;
    const char point = decimalChar == 0 ? '.' : static_cast<char>(decimalChar);
    if ((point == '.' || point == ',') && CPFixedUnits(amount, decimals, &units, &negative)) {
        static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
        // Fewer than 1e13 units: exact through a signed conversion, one
        // instruction where an unsigned one takes several.
        const double whole = static_cast<double>(static_cast<std::int64_t>(units)) / kPowersOfTen[decimals];
        text[0] = static_cast<unsigned char>(
            CPFixedUnitsText(units, negative, decimals, point, reinterpret_cast<char*>(text + 1)));
        *read = whole == 0 ? 0 : (negative ? -whole : whole);
        return true;
    }
    MacNumToStr(amount, text, decimals, false);
    return ORVReadInternetAmount(std::string_view(reinterpret_cast<const char*>(text + 1), text[0]), read);
}

void ORVAddInternetLine(std::int32_t id, bool card, CPDate date, double amount, std::string_view label,
                        std::string_view number, std::string_view detail, CPDate now, ORVInternetLines& lines)
{
    const Kind kind = card ? Kind::Card : Kind::Line;
    // The line's fields go to the lines as they are, not as a record made
    // here (AddLine).
    const std::uint32_t lineKind = card ? kORVInternetCardKind : kORVInternetLineKind;
    std::uint8_t flags = 0;
    if (kind == Kind::Card) {
        const bool added = Unwrap(&label, '{', '}');
        const bool forgotten = !added && Unwrap(&label, '(', ')');
        const bool marked = Unwrap(&number, '[', ']');
        const bool deleted = ORVInternetLineIsOld(lineKind, marked, date, now);
        flags = static_cast<std::uint8_t>(
            (added ? ORVInternetLines::kAdded : 0) | (forgotten ? ORVInternetLines::kForgotten : 0) |
            (marked ? ORVInternetLines::kMarked : 0) | (deleted ? ORVInternetLines::kDeleted : 0));
    } else if (Unwrap(&label, '(', ')')) {
        flags = ORVInternetLines::kForgotten;
    }
    unsigned char found[kORVInternetNumberMax + 1] = {0};
    if (kind == Kind::Line && number.empty()) {
        // The piece number read in the labels, as they are held.
        unsigned char text[kORVInternetLabelMax + 1];
        CopyCut(label, text, kORVInternetLabelMax);
        if (!ORVFindNoPiece(text, found)) {
            CopyCut(detail, text, kORVInternetLabelMax);
            ORVFindNoPiece(text, found);
        }
        number = std::string_view(reinterpret_cast<const char*>(found + 1),
                                  std::min<std::size_t>(found[0], kORVInternetNumberMax));
    }
    lines.AddLine(id, lineKind, date, amount, flags, label, detail, number);
}

namespace {

// What one record is, read once: its kind, and its date and amount when it
// has its tag's form.
struct ReadRecord {
    Kind kind = Kind::Other;
    bool solde = false;  // a balance's record of its form
    bool line = false;   // a line's or a card line's record of its form
    CPDate date = 0;
    double amount = 0;
};

ReadRecord ReadOnce(const DataRecord& record, DateTexts& dates)
{
    ReadRecord read;
    read.kind = KindOf(record.fields[0]);
    if (read.kind == Kind::Solde)
        read.solde = ReadsAsSolde(record, dates, &read.date, &read.amount);
    else if (read.kind == Kind::Line || read.kind == Kind::Card)
        read.line = ReadsAsLine(record, dates, &read.date, &read.amount);
    return read;
}

// What a reading takes of one record read; its lines' ids `offset` bytes on.
void TakeRecord(const DataRecord& record, const ReadRecord& read, CPDate now, std::size_t offset,
                ORVInternetDataReading& reading)
{
    if (read.solde) {
        reading.hasSolde = true;
        reading.soldeDate = read.date;
        reading.solde = read.amount;
    } else if (read.line) {
        AddLine(record, read.kind, read.date, read.amount, now, offset, reading.lines);
    }
}

// Room in `lines` for the lines of `bytes`: a line's record holds
// kLineFields tabs, and its texts with their lengths take fewer bytes than
// the record.
void ReserveFor(std::string_view bytes, ORVInternetLines& lines)
{
    lines.Reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\t')) / kLineFields, bytes.size());
}

void AppendField(std::string& out, std::string_view field, bool last)
{
    out.append(field);
    out.push_back(static_cast<char>(last ? kRecordEnd : kFieldSeparator));
}

void AppendAsItStands(std::string& out, std::string_view bytes, const DataRecord& record)
{
    out.append(bytes.substr(record.start, record.contentEnd - record.start));
    if (record.ended)
        out.push_back(static_cast<char>(kRecordEnd));
}

// `text` with the marker put on (`flag`) or taken off, appended to `out`
// as Wrap gives it.
void AppendWrapped(std::string& out, std::string_view text, char open, char close, bool flag)
{
    if (flag == IsWrapped(text, open, close)) {
        out.append(text);
    } else if (flag) {
        out.push_back(open);
        out.append(text);
        out.push_back(close);
    } else {
        out.append(text.substr(1, text.size() - 2));
    }
}

void AppendLine(std::string& out, const DataRecord& record, Kind kind, const ORVInternetDataItem* held, short decimals)
{
    static const ORVInternetDataItem kNoFlags;
    const ORVInternetDataItem& line = held ? *held : kNoFlags;
    AppendField(out, kind == Kind::Card ? kCardTag : kLineTag, false);
    AppendField(out, record.fields[1], false);
    if (kind == Kind::Card) {
        // The mark of a line added inside that of a line forgotten.
        const std::string_view label = record.fields[2];
        const bool added = IsWrapped(label, '{', '}');
        if (added == line.added) {
            AppendWrapped(out, label, '(', ')', line.forgotten);
        } else {
            AppendWrapped(out, Wrap(label, '{', '}', line.added), '(', ')', line.forgotten);
        }
    } else {
        AppendWrapped(out, record.fields[2], '(', ')', line.forgotten);
    }
    out.push_back(static_cast<char>(kFieldSeparator));
    if (held) {
        unsigned char text[256];
        MacNumToStr(held->amount, text, decimals, false);
        out.append(reinterpret_cast<const char*>(text + 1), text[0]);
    } else {
        out.append(record.fields[3]);
    }
    out.push_back(static_cast<char>(kFieldSeparator));
    if (kind == Kind::Card)
        AppendWrapped(out, record.fields[4], '[', ']', line.marked);
    else
        out.append(record.fields[4]);
    out.push_back(static_cast<char>(kFieldSeparator));
    AppendField(out, record.fields[5], true);
}

}  // namespace

namespace {

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether `text`, which reads as `amount`, is the text a rewrite writes for
// it with `decimals`: told from its form ("-" only before a digit other than
// zero, no leading zero, the decimal sign and exactly `decimals` digits)
// when its digits are few enough to read exactly, otherwise by writing it.
bool AmountAsWritten(std::string_view text, double amount, short decimals)
{
    const unsigned char systemDecimal = MacGetSystemDecimalChar();
    const char decimal = systemDecimal != 0 ? static_cast<char>(systemDecimal) : '.';
    // A reading takes "." and "," alone for decimal signs.
    if (decimals >= 0 && decimals <= 6 && (decimals == 0 || decimal == '.' || decimal == ',')) {
        const bool negative = !text.empty() && text[0] == '-';
        std::size_t at = negative ? 1 : 0;
        const std::size_t integer = at;
        while (at < text.size() && IsDecimalDigit(text[at]))
            ++at;
        const std::size_t integerDigits = at - integer;
        bool formed = integerDigits > 0 && (integerDigits == 1 || text[integer] != '0');
        std::size_t fractionDigits = 0;
        if (formed && decimals > 0) {
            formed = at < text.size() && text[at] == decimal;
            const std::size_t fraction = ++at;
            while (at < text.size() && IsDecimalDigit(text[at]))
                ++at;
            fractionDigits = at - fraction;
            formed = formed && fractionDigits == static_cast<std::size_t>(decimals);
        }
        // Twelve digits at most: the amount read is then the digits over a
        // power of ten, which the rewrite writes back digit for digit.
        formed = formed && at == text.size() && integerDigits + fractionDigits <= 12;
        const bool zero = formed && text.find_first_not_of(std::string_view("-0.,", 4)) == std::string_view::npos;
        if (formed && !(negative && zero))
            return true;
    }
    unsigned char written[256];
    MacNumToStr(amount, written, decimals, false);
    return text == std::string_view(reinterpret_cast<const char*>(written + 1), written[0]);
}

// Whether a rewrite of the lines as read writes the record, just read into
// `lines` (which held `before` lines), as it stands.
bool RecordAsRewritten(std::string_view bytes, const DataRecord& record, const ReadRecord& read, DateTexts& dates,
                       const ORVInternetLines& lines, unsigned int before, short decimals)
{
    // Every record kept ends with a CR alone.
    if (record.ended &&
        (bytes[record.contentEnd] != static_cast<char>(kRecordEnd) || record.next != record.contentEnd + 1))
        return false;
    const std::string_view tag = record.fields[0];
    CPDate date = 0;
    double amount = 0;
    // A balance record of its form goes.
    if (read.solde || (IsTag(tag, kSoldeTagBackwards) && ReadsAsSolde(record, dates, &date, &amount)))
        return false;
    if (!read.line)
        return true;
    // A line's record is written with its tag forwards, without a deleted
    // line, and its amount as the rewrite writes it.
    if (!IsTag(tag, kLineTag) && !IsTag(tag, kCardTag))
        return false;
    if (lines.GetNumItems() != before + 1 ||
        ORVInternetLines::HasFlag(lines.PackedAt(lines.GetNumItems()), ORVInternetLines::kDeleted))
        return false;
    return AmountAsWritten(record.fields[3], read.amount, decimals);
}

// The records of `bytes` read on into `reading`; with `decimals`, whether
// the bytes are their own rewrite too.
void ReadRecords(std::string_view bytes, std::size_t start, CPDate now, ORVInternetDataReading& reading,
                 const short* decimals)
{
    if (decimals)
        reading.asRewritten = true;
    if (bytes.empty())
        return;
    DateTexts dates;
    ReserveFor(bytes, reading.lines);
    bool lastEnded = false;
    for (std::size_t at = 0; at < bytes.size();) {
        const DataRecord record = ScanRecord(bytes, at);
        at = record.next;
        lastEnded = record.ended;
        const ReadRecord once = ReadOnce(record, dates);
        const unsigned int before = reading.lines.GetNumItems();
        TakeRecord(record, once, now, start, reading);
        if (decimals && reading.asRewritten)
            reading.asRewritten = RecordAsRewritten(bytes, record, once, dates, reading.lines, before, *decimals);
    }
    reading.complete = lastEnded;
}

}  // namespace

ORVInternetDataReading ORVReadInternetData(std::string_view bytes, CPDate now)
{
    ORVInternetDataReading reading;
    ReadRecords(bytes, 0, now, reading, nullptr);
    return reading;
}

ORVInternetDataReading ORVReadInternetData(std::string_view bytes, CPDate now, short decimals)
{
    ORVInternetDataReading reading;
    ReadRecords(bytes, 0, now, reading, &decimals);
    return reading;
}

void ORVReadMoreInternetData(std::string_view bytes, std::size_t start, CPDate now, ORVInternetDataReading& reading)
{
    ReadRecords(bytes, start, now, reading, nullptr);
}

std::size_t ORVInternetDataTailStart(std::string_view bytes)
{
    if (bytes.empty() || bytes.back() == static_cast<char>(kRecordEnd) || bytes.back() == static_cast<char>(kLineFeed))
        return bytes.size();
    const std::size_t lineEnd = bytes.find_last_of(std::string_view("\r\n", 2));
    return lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
}

std::string ORVRewriteInternetData(std::string_view bytes, const ORVInternetLineLookup& lookup, short decimals,
                                   ORVInternetDataReading* read, CPDate now, ORVInternetRecordMoves* moved)
{
    if (moved)
        moved->clear();
    std::string out;
    out.reserve(bytes.size());
    DateTexts dates;
    if (read) {
        read->lines.Clear();
        read->hasSolde = false;
        read->soldeDate = 0;
        read->solde = 0;
        read->complete = false;
        ReserveFor(bytes, read->lines);
    }
    bool lastEnded = false;
    for (std::size_t at = 0; at < bytes.size();) {
        const DataRecord record = ScanRecord(bytes, at);
        at = record.next;
        lastEnded = record.ended;
        // Each record read once, for the reading and for the rewrite.
        const ReadRecord once = ReadOnce(record, dates);
        if (read)
            TakeRecord(record, once, now, 0, *read);
        const std::string_view tag = record.fields[0];
        CPDate date = 0;
        double amount = 0;
        if (IsTag(tag, kSoldeTag) ? once.solde : IsTag(tag, kSoldeTagBackwards) && ReadsAsSolde(record, dates, &date, &amount))
            continue;  // the balance lives in the account's settings
        const Kind kind = once.kind;
        if (once.line) {
            const ORVInternetDataItem* held = lookup ? lookup(static_cast<std::int32_t>(record.start)) : nullptr;
            if (!held || !held->deleted) {
                if (moved)
                    moved->emplace_back(static_cast<std::int32_t>(record.start), static_cast<std::int32_t>(out.size()));
                AppendLine(out, record, kind, held, decimals);
            }
            continue;
        }
        AppendAsItStands(out, bytes, record);
    }
    if (read)
        read->complete = lastEnded;
    return out;
}

void ORVAppendInternetRecord(std::string& out, std::initializer_list<std::string_view> fields)
{
    std::size_t index = 0;
    for (std::string_view field : fields)
        AppendField(out, field, ++index == fields.size());
}
