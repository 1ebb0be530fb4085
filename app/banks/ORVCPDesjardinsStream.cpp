#include "app/banks/ORVCPDesjardinsStream.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "app/banks/ORVBankFields.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

constexpr int kDesjardinsFields = 14;

double DesjardinsAmount(std::string_view text)
{
    // The point made a comma in place: the text is a field's, short.
    text = ORVBankFieldText(text);
    char amount[256];
    for (std::size_t n = 0; n < text.size(); ++n)
        amount[n] = text[n] == '.' ? ',' : text[n];
    return ORVBankAmount(std::string_view(amount, text.size()));
}

// Each run of spaces made one, in place for a field's short text. Whether
// the text is plain (ASCII without a line feed or three points in a row: its
// own Mac Roman) is the same before and after, as one space of each run
// stays.
std::string DesjardinsLabel(std::string_view field)
{
    char room[256];
    std::string longer;
    if (field.size() > sizeof room)
        longer.resize(field.size());
    char* const text = longer.empty() ? room : longer.data();
    const bool plain = ORVBankPlainWindowsText(field);
    std::size_t size = 0;
    bool afterSpace = false;
    for (const char c : field) {
        const bool space = c == ' ';
        text[size] = c;
        size += space && afterSpace ? 0 : 1;
        afterSpace = space;
    }
    const std::string_view collapsed(text, size);
    return plain ? std::string(ORVBankFieldText(collapsed)) : ORVBankFromWindows(collapsed);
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

bool ORVCPDesjardinsStream::IsGoodStream(CPCSVStream& view, std::vector<CPDesjardinsEcriture>* entries,
                                         unsigned int* stop)
{
    if (entries)
        entries->clear();
    try {
        ORVCPDesjardinsStream reader(&view);
        view.SetMarker(0, kCPFromStart);
        CPDesjardinsHeader header;
        if (!reader.GetHeader(&header)) {
            view.SetMarker(0, kCPFromStart);
            return false;
        }
        CPDesjardinsEcriture entry;
        std::string first, second;
        unsigned int start = view.GetMarker();
        // The same text as the entry before (most entries') needs no other
        // comparing; another is kept for the next entry.
        const auto same = [](const std::string& text, std::string& before) {
            if (text == before)
                return true;
            if (!before.empty() && !ORVBankEqual(text, before, false))
                return false;
            before = text;
            return true;
        };
        while (reader.GetEcriture(&entry)) {
            if (entry.number <= 0 || !same(entry.firstText, first) || !same(entry.secondText, second)) {
                if (entries)
                    entries->clear();
                return false;
            }
            if (entries) {
                // Room for as many entries again as the first one's bytes go
                // into the rest, made once rather than grown and moved; no
                // entry takes fewer than twenty bytes, so the room is at most
                // a few times the file's size, and only what is used is touched.
                if (entries->empty()) {
                    const unsigned int used = view.GetMarker() - start;
                    const unsigned int rest = view.GetLength() - view.GetMarker();
                    entries->reserve(1 + rest / std::max(used, 1u));
                }
                entries->push_back(std::move(entry));
            }
            start = view.GetMarker();
        }
        if (stop)
            *stop = start;
        view.SetMarker(0, kCPFromStart);
        return true;
    } catch (...) {
        if (entries)
            entries->clear();
        return false;
    }
}

bool ORVCPDesjardinsStream::GetHeader(CPDesjardinsHeader*)
{
    const ORVBankField field = ORVReadBankField(*mView);
    return !field.endOfStream && field.endOfLine && field.text.empty();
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
    std::string_view texts[kDesjardinsFields + 1];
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
    entry->firstText = texts[1];
    entry->secondText = texts[2];
    entry->number = ORVBankLong(texts[5]);
    entry->label = DesjardinsLabel(texts[6]);
    entry->balance = DesjardinsAmount(texts[kDesjardinsFields]);
    const std::string_view date = texts[4], amount = texts[8];
    const std::size_t slash = date.find('/');
    const std::size_t next = slash == std::string_view::npos ? slash : date.find('/', slash + 1);
    if (next == std::string_view::npos)
        return false;
    // Year, month, day.
    entry->date = ORVBankDayDate(ORVBankDatePart(date.substr(next + 1)),
                                 ORVBankDatePart(date.substr(slash + 1, next - slash - 1)),
                                 ORVBankDatePart(date.substr(0, slash)));
    entry->amount = DesjardinsAmount(amount);
    return true;
}
