#include "app/banks/ORVINGStream.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

#include "app/banks/ORVBankFields.h"

namespace {

// The columns of an entry, as its layout has them.
enum class INGColumn : unsigned char { kSkip, kDate, kLabel, kDetail, kAmount, kCurrency };

struct INGTitle {
    const char* title;
    INGColumn column;
};

using C = INGColumn;

constexpr const char kAccountNumber[] = "Num\x8Ero de compte";
constexpr const char kAccountAmount[] = "Montant dans la devise du compte";

constexpr INGTitle kLayout1[] = {{"Num\x8Ero de mouvement", C::kSkip},
                                 {"Date comptable", C::kDate},
                                 {"Date valeur", C::kSkip},
                                 {"D\x8Etail du mouvement", C::kLabel},
                                 {"Montant total du mouvement dans la devise du compte", C::kAmount}};

constexpr INGTitle kLayout2[] = {{kAccountNumber, C::kSkip},
                                 {"Nom du compte", C::kSkip},
                                 {"Num\x8Ero de mouvement", C::kSkip},
                                 {"Date comptable", C::kDate},
                                 {"Date valeur", C::kSkip},
                                 {"Montant de l'attribution", C::kAmount},
                                 {"Devise de l'attribution", C::kCurrency},
                                 {"Rubriques", C::kSkip},
                                 {"Libell\x8E", C::kLabel},
                                 {"D\x8Etail du mouvement", C::kDetail},
                                 {"Remarque", C::kSkip},
                                 {"Date de comptabilisation en budget", C::kSkip},
                                 {"Montant total du mouvement dans la devise du compte", C::kSkip},
                                 {"Devise du compte", C::kSkip}};

constexpr INGTitle kLayout3[] = {{kAccountNumber, C::kSkip},
                                 {"Nom du compte", C::kSkip},
                                 {"Num\x8Ero de mouvement", C::kSkip},
                                 {"Date comptable", C::kDate},
                                 {"Date valeur", C::kSkip},
                                 {kAccountAmount, C::kAmount},
                                 {"Devise du compte", C::kCurrency},
                                 {"Montant dans la devise de contre-valeur", C::kSkip},
                                 {"Devise de contre-valeur", C::kSkip},
                                 {"Rubriques", C::kSkip},
                                 {"Libell\x8E", C::kLabel},
                                 {"D\x8Etail du mouvement", C::kDetail},
                                 {"Remarque", C::kSkip},
                                 {"Date de comptabilisation en budget", C::kSkip}};

struct INGLayout {
    const INGTitle* titles;
    std::size_t count;
};

constexpr INGLayout kLayouts[] = {
    {kLayout1, std::size(kLayout1)}, {kLayout2, std::size(kLayout2)}, {kLayout3, std::size(kLayout3)}};

// The columns of the widest layout.
constexpr std::size_t kMostColumns = std::max({std::size(kLayout1), std::size(kLayout2), std::size(kLayout3)});

// The column that tells layout 3 from layout 2.
constexpr std::size_t kLayoutColumn = 5;

constexpr const char* kBelgiqueTitles[] = {kAccountNumber,
                                           "Nom du compte",
                                           "Compte partie adverse",
                                           "Num\x8Ero de mouvement",
                                           "Date comptable",
                                           "Date valeur",
                                           "Montant",
                                           "Devise",
                                           "Libell\x8Es",
                                           "D\x8Etails du mouvement",
                                           "Message"};

constexpr unsigned char kSpace = ' ';
// The non-breaking space of Mac Roman.
constexpr char kHardSpace = '\xCA';

// ING's titles, compared case and accents aside as read; the Windows
// capitals, which Mac Roman does not take for letters, once converted.
bool INGTitleIs(std::string_view text, const char* title)
{
    return ORVBankEqual(text, title, false) || ORVBankEqual(ORVBankFromWindows(text), title, false);
}

// The label and the detail joined by a space when both are there.
void AppendDetail(std::string& label, std::string_view detail)
{
    if (!label.empty() && !detail.empty())
        label += ' ';
    label += detail;
    if (label.size() > 255)
        label.resize(255);
}

}  // namespace

ORVINGCopy::ORVINGCopy(CPStream& source, unsigned int firstBytes)
    : mSqueezed(Squeeze(source, firstBytes, &mWhole)),
      mBytes(mSqueezed.bytes.get(), mSqueezed.size),
      mView(&mBytes, ';', false)
{
}

ORVINGCopy::Squeezed ORVINGCopy::Squeeze(CPStream& source, unsigned int firstBytes, bool* whole)
{
    source.SetMarker(0, kCPFromStart);
    const unsigned int length = std::min(source.GetLength(), firstBytes);
    *whole = length == source.GetLength();
    Squeezed squeezed;
    squeezed.bytes.reset(new unsigned char[length == 0 ? 1 : length]);
    unsigned char* const bytes = squeezed.bytes.get();
    if (length != 0)
        source.ReadData(bytes, length);
    // Squeezed where they stand: a space after a space goes. The squeezed
    // first bytes of a file are the first bytes of the squeezed file. The
    // bytes up to each space are moved as one run, the spaces after it
    // passed over.
    std::size_t kept = 0;
    for (std::size_t at = 0; at < length;) {
        const void* space = std::memchr(bytes + at, kSpace, length - at);
        const std::size_t end =
            space ? static_cast<std::size_t>(static_cast<const unsigned char*>(space) - bytes) + 1 : length;
        if (kept != at)
            std::memmove(bytes + kept, bytes + at, end - at);
        kept += end - at;
        at = end;
        while (space && at < length && bytes[at] == kSpace)
            ++at;
    }
    squeezed.size = static_cast<unsigned int>(kept);
    return squeezed;
}

namespace {

// What a title line takes: the title line is first read from a copy of the
// file's first bytes, and from a copy of the whole file only when that
// reading came near their end.
constexpr unsigned int kINGTitleBytes = 64 * 1024;

template <class Reader, class Header>
bool INGHeaderReads(CPCSVStream& source)
{
    try {
        source.SetMarker(0, kCPFromStart);
        Reader reader(&source, kINGTitleBytes);
        Header header;
        const bool good = reader.GetHeader(&header);
        if (reader.ReadAsWhole()) {
            source.SetMarker(0, kCPFromStart);
            return good;
        }
    } catch (...) {
        // The whole copy tells.
    }
    return ORVBankHeaderReads<Reader, Header>(source);
}

}  // namespace

ORVINGStream::ORVINGStream(CPCSVStream* source, unsigned int firstBytes)
    : mCopy((source->SetSepChar(';'), *source), firstBytes)
{
}

bool ORVINGStream::IsINGStream(CPCSVStream& source)
{
    source.SetSepChar(';');
    return INGHeaderReads<ORVINGStream, INGHeader>(source);
}

bool ORVINGStream::GetHeader(INGHeader* header)
{
    CPCSVStream& view = View();
    view.SetMarker(0, kCPFromStart);
    header->layout = 1;
    for (std::size_t n = 0; n < kLayouts[header->layout - 1].count; ++n) {
        ORVBankFieldView field;
        ORVReadBankField(view, &field);
        if (n == 0 && INGTitleIs(field.text, kAccountNumber))
            header->layout = 2;
        // Only a line with the account columns has the third layout.
        if (n == kLayoutColumn && header->layout == 2 && INGTitleIs(field.text, kAccountAmount))
            header->layout = 3;
        const INGLayout& layout = kLayouts[header->layout - 1];
        if (!ORVBankFieldFits(view, field, n + 1 == layout.count) || !INGTitleIs(field.text, layout.titles[n].title))
            return false;
    }
    return true;
}

bool ORVINGStream::GetEcriture(const INGHeader& header, INGEcriture* entry)
{
    // An empty record, whose label keeps its room for this entry's: the
    // caller reads every entry into the same record.
    std::string label = std::move(entry->label);
    *entry = INGEcriture();
    label.clear();
    entry->label = std::move(label);
    if (mCopy.AtEnd())
        return false;
    CPCSVStream& view = View();
    const INGLayout& layout = kLayouts[header.layout - 1];
    const auto take = [&](std::size_t n, std::string_view text) {
        switch (layout.titles[n].column) {
            case C::kDate: entry->date = ORVBankDate(text); break;
            case C::kLabel: entry->label = text; break;
            case C::kDetail: AppendDetail(entry->label, text); break;
            case C::kCurrency: entry->currency = ORVBankCode(text); break;
            case C::kAmount: {
                // The points that group thousands go, and in the third
                // layout the spaces too, in one pass over a field's room.
                text = ORVBankFieldText(text);
                char kept[256];
                std::size_t length = 0;
                for (const char c : text)
                    if (c != '.' && (header.layout != 3 || (c != ' ' && c != kHardSpace)))
                        kept[length++] = c;
                entry->amount = ORVBankAmount(std::string_view(kept, length));
                break;
            }
            case C::kSkip: break;
        }
    };
    // A plain line of the layout's fields is split at once; any other is
    // read field by field.
    std::string_view texts[kMostColumns];
    if (view.ReadRecordViews(texts, static_cast<int>(layout.count))) {
        for (std::size_t n = 0; n < layout.count; ++n)
            take(n, texts[n]);
        return true;
    }
    for (std::size_t n = 0; n < layout.count; ++n) {
        ORVBankFieldView field;
        ORVReadBankField(view, &field);
        if (!ORVBankFieldFits(view, field, n + 1 == layout.count))
            return false;
        take(n, field.text);
    }
    return true;
}

ORVINGBelgiqueStream::ORVINGBelgiqueStream(CPCSVStream* source, unsigned int firstBytes)
    : mCopy((source->SetSepChar(';'), *source), firstBytes)
{
}

bool ORVINGBelgiqueStream::IsINGBelgiqueStream(CPCSVStream& source)
{
    // The whole title line: a file that only begins as ING Belgium's is left
    // to the layouts after it, not taken and left unread.
    source.SetSepChar(';');
    return INGHeaderReads<ORVINGBelgiqueStream, INGBelgiqueHeader>(source);
}

bool ORVINGBelgiqueStream::GetHeader(INGBelgiqueHeader*)
{
    CPCSVStream& view = View();
    view.SetMarker(0, kCPFromStart);
    for (std::size_t n = 0; n < std::size(kBelgiqueTitles); ++n) {
        ORVBankFieldView field;
        ORVReadBankField(view, &field);
        if (!ORVBankFieldFits(view, field, n + 1 == std::size(kBelgiqueTitles)) ||
            !ORVBankEqual(ORVBankFromWindows(field.text), kBelgiqueTitles[n], false))
            return false;
    }
    return true;
}

bool ORVINGBelgiqueStream::GetEcriture(const INGBelgiqueHeader&, INGBelgiqueEcriture* entry)
{
    *entry = INGBelgiqueEcriture();
    if (mCopy.AtEnd())
        return false;
    CPCSVStream& view = View();
    for (int n = 1; n <= 9; ++n) {
        ORVBankFieldView field;
        ORVReadBankField(view, &field);
        if (!ORVBankFieldFits(view, field, false))
            return false;
        switch (n) {
            case 5: entry->date = ORVBankDate(field.text); break;
            case 7: entry->amount = ORVBankAmount(ORVBankWithout(field.text, '.')); break;
            case 8: entry->currency = ORVBankCode(field.text); break;
            case 9: entry->label = ORVBankTrimmed(ORVBankFromWindows(field.text)); break;
            default: break;
        }
    }
    for (;;) {
        ORVBankFieldView field;
        ORVReadBankField(view, &field);
        if (field.endOfStream)
            return false;
        entry->label = (entry->label + ' ' + ORVBankTrimmed(ORVBankFromWindows(field.text))).substr(0, 255);
        if (ORVBankEndsLine(view, field))
            return true;
    }
}
