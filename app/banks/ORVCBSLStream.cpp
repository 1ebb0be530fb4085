#include "app/banks/ORVCBSLStream.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "app/banks/ORVBankFields.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPTextConverter.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

// The first and third layouts' titles; nullptr where any text stands.
constexpr const char* kCBSL1Titles[] = {"Account#", "Date-Posted", "Effective-Date", "Amount",
                                        nullptr,    "Cheque#",     "Description",    nullptr};
constexpr int kCBSL1EntryFields = 6;
constexpr const char* kCBSL3Titles[] = {"Account#", "Date-Posted", "Effective-Date",
                                        "Amount",   "Cheque#",     "Description"};

constexpr const char kCBSL2Account[] = "Account Number";
constexpr const char* kCBSL2Titles[] = {"Transaction Date", "Effective Date", "Amount", "Cheque #", "Description"};
// Two bytes a character, at most 255 bytes a field.
constexpr std::size_t kCBSL2FieldLength = 127;
constexpr unsigned char kCBSL2ByteOrderMark[] = {0xFF, 0xFE};

constexpr std::size_t kCBSLChequeLength = 7;

// Commas group thousands and a point marks the decimals.
double CBSLAmount(std::string_view text)
{
    // Both marks changed in one pass, in place: the text is a field's, short.
    text = ORVBankFieldText(text);
    char amount[256];
    for (std::size_t n = 0; n < text.size(); ++n)
        amount[n] = text[n] == ',' ? ' ' : text[n] == '.' ? ',' : text[n];
    return ORVBankAmount(std::string_view(amount, text.size()));
}

void CBSLEntry(CBSL1Ecriture* entry, std::string_view date, std::string_view amount, std::string_view cheque,
               std::string_view label)
{
    entry->date = ORVBankDate(date);
    entry->amount = CBSLAmount(amount);
    entry->chequeNumber.assign(cheque.substr(0, kCBSLChequeLength));
    entry->label.assign(label);
}

// A field of the two-byte Unicode view: up to a tab or a line end (CR, LF
// or CR LF, one end), in Mac Roman and trimmed. With `prefix`, a field that
// can no longer begin with it once trimmed stops being read: it comes back
// empty, its line ended (a file of one-byte text is one field to this view,
// and would be read whole).
ORVBankField ReadUnicodeField(CPStream& stream, std::string_view prefix = {})
{
    ORVBankField field;
    const auto left = [&] { return stream.GetLength() - std::min(stream.GetMarker(), stream.GetLength()); };
    field.endOfStream = left() < 2;
    std::string text;
    for (;;) {
        if (left() < 2) {
            // A last line without its line end ends there.
            field.endOfLine = true;
            break;
        }
        unsigned char unit[2];
        stream.ReadData(unit, 2u);
        if (unit[1] == 0 && unit[0] == '\t')
            break;
        if (unit[1] == 0 && (unit[0] == '\r' || unit[0] == '\n')) {
            field.endOfLine = true;
            if (unit[0] == '\r' && left() >= 2) {
                stream.ReadData(unit, 2u);
                if (unit[0] != '\n' || unit[1] != 0)
                    stream.SetMarker(-2, kCPFromMarker);
            }
            break;
        }
        if (text.size() < kCBSL2FieldLength)
            text += static_cast<char>(CPUnicodeToMac(unit[0], unit[1]));
        if (!prefix.empty()) {
            // The trimmed text starts at its first character that is no
            // space; once the prefix's length of it is there, or no more
            // can come, it begins with the prefix or never will.
            const std::size_t first = std::min(text.find_first_not_of(' '), text.size());
            const bool settled = text.size() - first >= prefix.size() || text.size() == kCBSL2FieldLength;
            if (settled && std::string_view(text).substr(first, prefix.size()) != prefix) {
                field.endOfLine = true;
                return field;
            }
        }
    }
    field.text = ORVBankTrimmed(text);
    return field;
}

}  // namespace

ORVCBSL1Stream::ORVCBSL1Stream(CPTabCrStream* view) : mView(view) {}

bool ORVCBSL1Stream::IsCBSL1Stream(CPTabCrStream& view)
{
    return ORVBankHeaderReads<ORVCBSL1Stream, CBSL1Header>(view);
}

bool ORVCBSL1Stream::GetHeader(CBSL1Header*)
{
    CPTabCrStream& view = *mView;
    view.SetMarker(0, kCPFromStart);
    for (std::size_t n = 0; n < std::size(kCBSL1Titles); ++n) {
        const ORVBankField field = ORVReadBankField(view);
        const bool last = n + 1 == std::size(kCBSL1Titles);
        if (!ORVBankFieldFits(view, field, last) || (last && !ORVBankFileGoesOn(view, field)) ||
            (kCBSL1Titles[n] && field.text != kCBSL1Titles[n]))
            return false;
    }
    return true;
}

bool ORVCBSL1Stream::GetEcriture(CBSL1Ecriture* entry)
{
    *entry = CBSL1Ecriture();
    std::string fields[kCBSL1EntryFields];
    if (!ORVReadBankLine(*mView, fields, kCBSL1EntryFields, false))
        return false;
    CBSLEntry(entry, fields[2], fields[3], fields[4], ORVBankTrimmed(fields[5]));
    return true;
}

ORVCBSL2Stream::ORVCBSL2Stream(CPTabCrStream* view) : mView(view) {}

bool ORVCBSL2Stream::IsCBSL2Stream(CPTabCrStream& view)
{
    return ORVBankHeaderReads<ORVCBSL2Stream, CBSL2Header>(view);
}

bool ORVCBSL2Stream::GetHeader(CBSL2Header*)
{
    CPStream& stream = *mView;
    stream.SetMarker(0, kCPFromStart);
    unsigned char mark[2] = {};
    if (stream.GetLength() >= 2)
        stream.ReadData(mark, 2u);
    if (!std::equal(std::begin(mark), std::end(mark), std::begin(kCBSL2ByteOrderMark)))
        stream.SetMarker(0, kCPFromStart);
    ORVBankField field = ReadUnicodeField(stream, kCBSL2Account);
    if (field.endOfStream || field.endOfLine || !ORVBankBeginsWith(field.text, kCBSL2Account, true))
        return false;
    for (const char* title : kCBSL2Titles) {
        field = ReadUnicodeField(stream);
        if (field.endOfStream || field.endOfLine || field.text != title)
            return false;
    }
    // What follows the tab after "Description" ends the line, and entries
    // follow.
    field = ReadUnicodeField(stream);
    return !field.endOfStream && field.endOfLine && stream.GetMarker() < stream.GetLength();
}

bool ORVCBSL2Stream::GetEcriture(CBSL2Ecriture* entry)
{
    *entry = CBSL2Ecriture();
    CPStream& stream = *mView;
    std::string fields[kCBSL1EntryFields];
    for (int n = 0; n < kCBSL1EntryFields; ++n) {
        const ORVBankField field = ReadUnicodeField(stream);
        if (field.endOfStream || field.endOfLine)
            return false;
        fields[n] = field.text;
    }
    // The field after the label's tab, up to the line end; a file may stop
    // right after that tab.
    const ORVBankField last = ReadUnicodeField(stream);
    if (!last.endOfStream && !last.endOfLine)
        return false;
    CBSLEntry(entry, fields[2], fields[3], fields[4], fields[5]);
    return true;
}

ORVCBSL3Stream::ORVCBSL3Stream(CPTabCrStream* view) : mView(view) {}

bool ORVCBSL3Stream::IsGoodStream(CPTabCrStream& view)
{
    return ORVBankHeaderReads<ORVCBSL3Stream, CBSL3Header>(view);
}

namespace {

// The six columns of a line of at most 255 characters, trimmed, from the
// column `from` (0-based; those before it are left empty).
void CBSL3Columns(bool titleLine, std::string_view text, std::string_view (&columns)[6], std::size_t from = 0)
{
    // Where each column starts (from 0) and where the next does.
    const std::size_t fourth = titleLine ? 43 : 39;
    const std::size_t starts[] = {0, 14, 26, fourth, 57, 68, 255};
    for (std::size_t n = from; n < std::size(columns); ++n) {
        const std::string_view column =
            starts[n] < text.size() ? text.substr(starts[n], starts[n + 1] - starts[n]) : std::string_view();
        columns[n] = ORVBankTrimmedView(column);
    }
}

}  // namespace

bool ORVCBSL3Stream::GetLineItems(bool titleLine, const unsigned char* line, unsigned char* account,
                                  unsigned char* posted, unsigned char* effective, unsigned char* amount,
                                  unsigned char* cheque, unsigned char* description)
{
    unsigned char* out[] = {account, posted, effective, amount, cheque, description};
    std::string_view columns[6];
    CBSL3Columns(titleLine, std::string_view(reinterpret_cast<const char*>(line + 1), line[0]), columns);
    for (std::size_t n = 0; n < std::size(out); ++n)
        CPSetPascalBytes(out[n], columns[n]);
    return true;
}

namespace {

// A line of the fixed columns: one field that holds no tab and is not
// blank, cut into its six columns (from the column `from`), over the line's
// bytes where they lie in memory, else over the field's room.
bool CBSL3Line(CPTabCrStream& view, bool titleLine, ORVBankFieldView& field, std::string_view (&columns)[6],
               std::size_t from)
{
    std::string_view line;
    if (view.ReadRecordViews(&line, 1)) {
        if (ORVBankTrimmedView(line).empty())
            return false;
    } else {
        ORVReadBankField(view, &field);
        if (!ORVBankFieldFits(view, field, true) || ORVBankTrimmedView(field.text).empty())
            return false;
        line = field.text;
    }
    CBSL3Columns(titleLine, ORVBankFieldText(line), columns, from);
    return true;
}

}  // namespace

bool ORVCBSL3Stream::GetHeader(CBSL3Header*)
{
    mView->SetMarker(0, kCPFromStart);
    ORVBankFieldView field;
    std::string_view columns[6];
    if (!CBSL3Line(*mView, true, field, columns, 0))
        return false;
    for (std::size_t n = 0; n < std::size(kCBSL3Titles); ++n)
        if (columns[n] != kCBSL3Titles[n])
            return false;
    return true;
}

bool ORVCBSL3Stream::GetEcriture(CBSL3Ecriture* entry)
{
    // An empty record, whose texts keep their room for this entry's: the
    // caller reads every entry into the same record.
    std::string label = std::move(entry->label), cheque = std::move(entry->chequeNumber);
    *entry = CBSL3Ecriture();
    label.clear();
    cheque.clear();
    entry->label = std::move(label);
    entry->chequeNumber = std::move(cheque);
    ORVBankFieldView field;
    std::string_view columns[6];
    // An entry takes its dates, amount, cheque and description: the
    // account and the posting date are not cut out.
    if (!CBSL3Line(*mView, false, field, columns, 2))
        return false;
    CBSLEntry(entry, columns[2], columns[3], columns[4], columns[5]);
    return true;
}
