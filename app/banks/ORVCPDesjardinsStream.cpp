#include "app/banks/ORVCPDesjardinsStream.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/banks/ORVBankFields.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

constexpr int kDesjardinsFields = 14;

double DesjardinsAmount(std::string_view text)
{
    // The plain form reads "." and "," alike when the grouping is blanks,
    // so most amounts need no copy; the others have the point made a comma
    // in place (the text is a field's, short).
    double read = 0;
    if (CPFilePlainStrToNum(text, &read, CPFileDecimalSign::either, kCPFileBlankGrouping))
        return read;
    text = ORVBankFieldText(text);
    char amount[256];
    for (std::size_t n = 0; n < text.size(); ++n)
        amount[n] = text[n] == '.' ? ',' : text[n];
    return ORVBankAmount(std::string_view(amount, text.size()));
}

// The transaction's number: digits alone (most numbers) are read here, any
// other text as every whole number of a statement is.
long DesjardinsNumber(std::string_view text)
{
    if (text.empty() || text.size() > 9)
        return ORVBankLong(text);
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return ORVBankLong(text);
        value = value * 10 + (c - '0');
    }
    return value;
}

// Each run of spaces made one, the label added at the end of `out`, in
// place: no other text is made for a plain one. Whether the text is plain
// (ASCII without a line feed or three points in a row: its own Mac Roman) is
// the same before and after, as one space of each run stays.
void AppendDesjardinsLabel(std::string_view field, std::string& out)
{
    const std::size_t start = out.size();
    out.resize(start + field.size());
    char* const text = out.data() + start;
    const bool plain = ORVBankPlainWindowsText(field);
    std::size_t size = 0;
    bool afterSpace = false;
    for (const char c : field) {
        const bool space = c == ' ';
        text[size] = c;
        size += space && afterSpace ? 0 : 1;
        afterSpace = space;
    }
    if (plain) {
        out.resize(start + ORVBankFieldText(std::string_view(text, size)).size());
        return;
    }
    const std::string converted = ORVBankFromWindows(std::string_view(text, size));
    out.resize(start);
    out += converted;
}

// Year, month, day; false for a text without two slashes. A day that does
// not exist throws (258, 9).
bool DesjardinsDate(std::string_view date, CPDate* day)
{
    // One to four digits between the slashes, nothing else (most dates), are
    // read in one pass; what reads them as parts gives the same numbers.
    const char* at = date.data();
    const char* const end = at + date.size();
    const auto part = [&](long* value) {
        const char* const first = at;
        long read = 0;
        unsigned int digit = 0;
        while (at != end && at - first < 4 && (digit = static_cast<unsigned int>(*at - '0')) <= 9) {
            read = read * 10 + digit;
            ++at;
        }
        *value = read;
        return at != first;
    };
    const auto slashed = [&] { return at != end && *at++ == '/'; };
    long year = 0, month = 0, dayOfMonth = 0;
    if (part(&year) && slashed() && part(&month) && slashed() && part(&dayOfMonth) && at == end) {
        *day = ORVBankDayDate(dayOfMonth, month, year);
        return true;
    }
    const std::size_t slash = date.find('/');
    const std::size_t next = slash == std::string_view::npos ? slash : date.find('/', slash + 1);
    if (next == std::string_view::npos)
        return false;
    *day = ORVBankDayDate(ORVBankDatePart(date.substr(next + 1)),
                          ORVBankDatePart(date.substr(slash + 1, next - slash - 1)),
                          ORVBankDatePart(date.substr(0, slash)));
    return true;
}

}  // namespace

ORVCPDesjardinsStream::ORVCPDesjardinsStream(CPCSVStream* view) : mView(view)
{
    mView->SetSepChar(',');
}

bool ORVCPDesjardinsStream::IsGoodStream(CPCSVStream& view)
{
    return IsGoodStream(view, nullptr, nullptr);
}

bool ORVCPDesjardinsStream::IsGoodStream(CPCSVStream& view, ORVDesjardinsEntries* entries, unsigned int* stop)
{
    if (entries) {
        entries->entries.clear();
        entries->labels.clear();
    }
    try {
        ORVCPDesjardinsStream reader(&view);
        view.SetMarker(0, kCPFromStart);
        CPDesjardinsHeader header;
        if (!reader.GetHeader(&header)) {
            view.SetMarker(0, kCPFromStart);
            return false;
        }
        std::string first, second;
        unsigned int start = view.GetMarker();
        // The same text as the entry before (most entries') needs no other
        // comparing; another is kept for the next entry.
        const auto same = [](std::string_view text, std::string& before) {
            if (text == before)
                return true;
            if (!before.empty() && !ORVBankEqual(text, before, false))
                return false;
            before = text;
            return true;
        };
        // The labels go where they are kept, or to one text used again.
        std::string unkept;
        std::string& labels = entries ? entries->labels : unkept;
        std::string_view texts[kDesjardinsFields + 1];
        // Each entry is read as GetEcriture reads it, its fields in the same
        // order, so that the same one throws or stops the reading.
        while (reader.ReadFields(texts)) {
            if (!entries)
                labels.clear();
            const long number = DesjardinsNumber(texts[5]);
            const std::size_t labelStart = labels.size();
            AppendDesjardinsLabel(texts[6], labels);
            const double balance = DesjardinsAmount(texts[kDesjardinsFields]);
            CPDate date = 0;
            if (!DesjardinsDate(texts[4], &date)) {
                labels.resize(labelStart);
                break;
            }
            const double amount = DesjardinsAmount(texts[8]);
            if (number <= 0 || !same(texts[1], first) || !same(texts[2], second)) {
                if (entries) {
                    entries->entries.clear();
                    entries->labels.clear();
                }
                return false;
            }
            if (entries) {
                // Room for as many entries again as the first one's bytes go
                // into the rest, made once rather than grown and moved; no
                // entry takes fewer than twenty bytes, so the room is at most
                // a few times the file's size, and only what is used is
                // touched. The labels get room for each a little longer
                // than the first.
                if (entries->entries.empty()) {
                    const unsigned int used = view.GetMarker() - start;
                    const unsigned int rest = view.GetLength() - view.GetMarker();
                    const std::size_t more = 1 + rest / std::max(used, 1u);
                    entries->entries.reserve(more);
                    labels.reserve(labels.size() + more * (labels.size() + 8));
                }
                entries->entries.push_back({amount, balance, date, static_cast<unsigned int>(labelStart),
                                            static_cast<unsigned int>(labels.size() - labelStart)});
            }
            start = view.GetMarker();
        }
        if (stop)
            *stop = start;
        view.SetMarker(0, kCPFromStart);
        return true;
    } catch (...) {
        if (entries) {
            entries->entries.clear();
            entries->labels.clear();
        }
        return false;
    }
}

bool ORVCPDesjardinsStream::GetHeader(CPDesjardinsHeader*)
{
    const ORVBankField field = ORVReadBankField(*mView);
    return !field.endOfStream && field.endOfLine && field.text.empty();
}

bool ORVCPDesjardinsStream::ReadFields(std::string_view* texts)
{
    CPCSVStream& view = *mView;
    // A line of one field goes before each entry.
    std::string_view spacer;
    if (!view.ReadRecordViews(&spacer, 1)) {
        const ORVBankField field = ORVReadBankField(view);
        if (field.endOfStream || !field.endOfLine)
            return false;
    }
    // The fields are read where they stand: the line's bytes do not change
    // while it is read. A plain line is split at once.
    if (!view.ReadRecordViews(texts + 1, kDesjardinsFields)) {
        // Rooms for a line read field by field, made once rather than for
        // every line; the texts are taken from them before the next line.
        static thread_local ORVBankFieldView fields[kDesjardinsFields + 1];
        for (int n = 1; n <= kDesjardinsFields; ++n) {
            ORVBankFieldView& field = fields[n];
            ORVReadBankField(view, &field);
            const bool last = n == kDesjardinsFields;
            if (field.endOfStream || (!last && field.endOfLine) || (last && !ORVBankEndsLine(view, field)))
                return false;
            texts[n] = field.text;
        }
    }
    return true;
}

bool ORVCPDesjardinsStream::GetEcriture(CPDesjardinsEcriture* entry)
{
    // Every field emptied where it stands, no new entry made and moved in.
    entry->firstText.clear();
    entry->secondText.clear();
    entry->number = 0;
    entry->date = 0;
    entry->label.clear();
    entry->amount = 0;
    entry->balance = 0;
    std::string_view texts[kDesjardinsFields + 1];
    if (!ReadFields(texts))
        return false;
    entry->firstText = texts[1];
    entry->secondText = texts[2];
    entry->number = DesjardinsNumber(texts[5]);
    AppendDesjardinsLabel(texts[6], entry->label);
    entry->balance = DesjardinsAmount(texts[kDesjardinsFields]);
    if (!DesjardinsDate(texts[4], &entry->date))
        return false;
    entry->amount = DesjardinsAmount(texts[8]);
    return true;
}
