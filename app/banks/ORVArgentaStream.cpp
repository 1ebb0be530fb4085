/*
 * Reads Argenta, CBC and BCI statement exports from a view the caller owns. In each reader
 * GetHeader rewinds the view, checks the layout and, when it succeeds, leaves the view at the
 * first entry; GetEcriture then takes one entry a call until it returns false. The view's marker
 * is the state that carries from call to call, so the header has to be read first. Argenta and CBC
 * share ReadBelgianLine, which gathers a line's fields, while BCI goes field by field because
 * empty lines may stand between its parts. Dates, amounts and currencies go through the ORVBank
 * helpers, whose exceptions pass through GetEcriture.
 */
#include "app/banks/ORVArgentaStream.h"

#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/banks/ORVAXABelgiqueStream.h"
#include "app/banks/ORVBankFields.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

// In the order of the columns, so a title's place is also the index GetEcriture uses: 3 is the
// amount, 5 the operation's date. Both \216 and \x8E are the Mac Roman é; the octal form is needed
// before an "f", which a hexadecimal escape would take as one more digit.
constexpr const char* kArgentaTitles[] = {"Date valeur",
                                          "R\216f\216rence de l'op\216ration",
                                          "Description",
                                          "Montant de l'op\x8Eration",
                                          "Devise",
                                          "Date d'op\x8Eration",
                                          "Compte de contrepartie",
                                          "Nom de la contrepartie :",
                                          "Communication 1 :",
                                          "Communication 2 :"};
constexpr const char* kBCITitles[] = {"DATE OPERATION",      "MONTANT",    "DEVISE", "LIBELLE",
                                      "INFO COMPLEMENTAIRE", "DATE VALEUR"};

// Trimmed, case and accents aside.
bool BelgianTitleIs(const std::string& field, const char* title)
{
    // The titles above are Mac Roman, so the field is converted first: a Windows é (0xE9) would
    // not match 0x8E byte for byte.
    return ORVBankEqual(ORVBankFromWindows(ORVBankTrimmed(field)), title, false);
}

// The `count` fields of a line, none but the last ending it; `lastEnds`
// asks the last to end it.
bool ReadBelgianLine(CPCSVStream& view, std::size_t count, bool lastEnds, std::vector<std::string>* fields)
{
    fields->clear();
    for (std::size_t n = 1; n <= count; ++n) {
        ORVBankFieldView field;
        ORVReadBankField(view, &field);
        // A line end before the last field means a line that is too short; going on would take
        // fields from the next line.
        if (field.endOfStream || (n < count && field.endOfLine))
            return false;
        // ORVBankEndsLine also accepts a last field with nothing after it, so a final line without
        // its line end still reads.
        if (n == count && lastEnds && !ORVBankEndsLine(view, field))
            return false;
        fields->emplace_back(field.text);
        // Columns beyond `count` are passed over here; otherwise they would be read as the first
        // fields of the next line.
        if (n == count && !lastEnds && !field.endOfLine)
            ORVSkipBankLine(view);
    }
    return true;
}

}  // namespace

ORVArgentaStream::ORVArgentaStream(CPCSVStream* view) : mView(view)
{
    mView->SetSepChar(';');
}

bool ORVArgentaStream::IsArgentaStream(CPCSVStream& view)
{
    return ORVBankHeaderReads<ORVArgentaStream, ArgentaHeader>(view);
}

bool ORVArgentaStream::GetHeader(ArgentaHeader* header)
{
    *header = ArgentaHeader();
    mView->SetMarker(0, kCPFromStart);
    std::vector<std::string> fields;
    // Columns after the third are tolerated on the account line, whereas the title line below must
    // stop at its tenth.
    if (!ReadBelgianLine(*mView, 3, false, &fields) || fields.size() != 3 ||
        !BelgianTitleIs(fields[0], "Num\x8Ero du compte :"))
        return false;
    header->accountNumber = fields[1];
    header->second = fields[2];
    if (!ReadBelgianLine(*mView, std::size(kArgentaTitles), true, &fields))
        return false;
    for (std::size_t n = 0; n < fields.size(); ++n)
        if (!BelgianTitleIs(fields[n], kArgentaTitles[n]))
            return false;
    return true;
}

bool ORVArgentaStream::GetEcriture(const ArgentaHeader&, ArgentaEcriture* entry)
{
    // An empty record, whose label keeps its room for this entry's: the
    // caller reads every entry into the same record.
    std::string label = std::move(entry->label);
    *entry = ArgentaEcriture();
    // The label is built with += below, so the previous entry's text has to go first; clearing
    // keeps the capacity.
    label.clear();
    entry->label = std::move(label);
    // A plain line is split at once, where its bytes stand; any other is
    // read field by field into the reader's room.
    std::string_view fields[10];
    // The views point into the view's own bytes or into mFields, so they are used up before the
    // next line is read. The fallback starts reading from wherever the failed attempt left the
    // marker.
    if (!mView->ReadRecordViews(fields, 10)) {
        if (!ReadBelgianLine(*mView, 10, true, &mFields))
            return false;
        for (std::size_t n = 0; n < 10; ++n)
            fields[n] = mFields[n];
    }
    entry->date = ORVBankDate(ORVBankTrimmedView(fields[5]));
    // Description, reference, counterparty's name, then its account. Index 2 comes first and takes
    // no separator; an empty field still gets one, so "ACHAT", "R12", "SHOP" and "" give "ACHAT /
    // R12 / SHOP / ".
    for (const std::size_t n : {2, 1, 7, 6}) {
        if (n != 2)
            entry->label += " / ";
        entry->label += fields[n];
    }
    // Cut after joining, so the counterparty's account, which comes last, is the first to be lost.
    if (entry->label.size() > 255)
        entry->label.resize(255);
    // The points that group thousands go, in place: the text is a field's,
    // short.
    const std::string_view amount = ORVBankTrimmedView(fields[3]);
    char kept[256];
    std::size_t length = 0;
    // "1.234,56" becomes "1234,56" before it is read as a number.
    for (const char c : amount)
        if (c != '.')
            kept[length++] = c;
    entry->amount = ORVBankAmount(std::string_view(kept, length));
    entry->currency = ORVBankCode(fields[4]);
    return true;
}

ORVCBCStream::ORVCBCStream(CPCSVStream* view) : mView(view)
{
    mView->SetSepChar(';');
}

bool ORVCBCStream::IsCBCStream(CPCSVStream& view)
{
    return ORVBankHeaderReads<ORVCBCStream, ORVCBCHeader>(view);
}

bool ORVCBCStream::GetHeader(ORVCBCHeader* header)
{
    *header = ORVCBCHeader();
    mView->SetMarker(0, kCPFromStart);
    std::vector<std::string> fields;
    if (!ReadBelgianLine(*mView, kORVBelgianAccountTitles, false, &fields))
        return false;
    // ReadBelgianLine returned true, so there are exactly as many fields as titles and the index
    // stays within both.
    for (std::size_t n = 0; n < fields.size(); ++n)
        if (!BelgianTitleIs(fields[n], ORVBelgianAccountTitles()[n]))
            return false;
    return true;
}

bool ORVCBCStream::GetEcriture(const ORVCBCHeader&, ORVCBCEcriture* entry)
{
    *entry = ORVCBCEcriture();
    std::vector<std::string> fields;
    if (!ReadBelgianLine(*mView, 10, false, &fields))
        return false;
    // The whole line has been consumed by now, so when a date or an amount throws, the view
    // already stands after this line.
    entry->date = ORVBankDate(ORVBankTrimmedView(fields[5]));
    entry->label = fields[6];
    entry->amount = ORVBankAmount(ORVBankTrimmedView(fields[8]));
    entry->balance = ORVBankAmount(ORVBankTrimmedView(fields[9]));
    entry->currency = ORVBankCode(fields[3]);
    return true;
}

ORVBCIStream::ORVBCIStream(CPCSVStream* view) : mView(view) {}

bool ORVBCIStream::IsGoodStream(CPCSVStream& view)
{
    return ORVBankHeaderReads<ORVBCIStream, ORVBCIHeader>(view);
}

bool ORVBCIStream::GetHeader(ORVBCIHeader* header)
{
    *header = ORVBCIHeader();
    CPCSVStream& view = *mView;
    view.SetMarker(0, kCPFromStart);
    ORVBankField field = ORVReadBankField(view);
    // An empty line reads as one empty field that ends its line. Two are passed over at most; a
    // third fails the test below.
    for (int blank = 0; blank < 2 && !field.endOfStream && field.endOfLine && field.text.empty(); ++blank)
        field = ORVReadBankField(view);
    if (field.endOfStream || field.endOfLine)
        return false;
    field = ORVReadBankField(view);
    if (field.endOfStream || !field.endOfLine)
        return false;
    header->account = field.text;
    field = ORVReadBankField(view);
    if (!field.endOfStream && field.endOfLine && field.text.empty())
        field = ORVReadBankField(view);
    // The first title is already in `field`, read while looking for the optional empty line, so
    // reading resumes at the second.
    for (std::size_t n = 0; n < std::size(kBCITitles); ++n) {
        if (n > 0)
            field = ORVReadBankField(view);
        const bool last = n + 1 == std::size(kBCITitles);
        // Compared byte for byte, without trimming or case folding. The sixth title must have a
        // real line end, and none of the others may have one.
        if (field.endOfStream || field.endOfLine != last || field.text != kBCITitles[n])
            return false;
    }
    return true;
}

bool ORVBCIStream::GetEcriture(ORVBCIEcriture* entry)
{
    *entry = ORVBCIEcriture();
    CPCSVStream& view = *mView;
    ORVBankField field = ORVReadBankField(view);
    if (!field.endOfStream && field.endOfLine && field.text.empty())
        field = ORVReadBankField(view);
    if (field.endOfStream || field.endOfLine)
        return false;
    if (field.text.empty()) {
        // A line of three fields, passed over.
        const ORVBankField second = ORVReadBankField(view);
        // When the second field ends the line or the view, it stands in for the third, so nothing
        // is read from the following line.
        const ORVBankField third = second.endOfStream || second.endOfLine ? second : ORVReadBankField(view);
        if (second.endOfStream || second.endOfLine || third.endOfStream || !third.endOfLine)
            return false;
        // One such line is passed over a call; what follows it has to be an entry.
        field = ORVReadBankField(view);
        if (field.endOfStream || field.endOfLine)
            return false;
    }
    entry->date = ORVBankDate(ORVBankTrimmedView(field.text));
    std::vector<std::string> fields;
    // `n` counts the line's fields from 1 and the date was the first, so fields[0] is the amount
    // and fields[3] the complementary information. The sixth, the value date, is read only to
    // finish the line.
    for (int n = 2; n <= 6; ++n) {
        field = ORVReadBankField(view);
        if (field.endOfStream || (n < 6 && field.endOfLine) || (n == 6 && !ORVBankEndsLine(view, field)))
            return false;
        fields.push_back(field.text);
    }
    entry->amount = ORVBankAmount(ORVBankTrimmedView(fields[0]));
    entry->currency = ORVBankCode(fields[1]);
    std::string label = fields[2];
    std::string info = fields[3];
    for (char& c : info)
        if (c == '\r' || c == '\n')
            c = ' ';
    if (!info.empty())
        label += ' ' + info;
    // The search resumes at the same place, so longer runs shrink one blank at a time: "A   B"
    // becomes "A  B", then "A B".
    for (std::size_t at = label.find("  "); at != std::string::npos; at = label.find("  ", at))
        label.erase(at + 1, 1);
    // Cut after the blanks are reduced, so that they do not use up the 255 characters.
    entry->label = label.substr(0, 255);
    return true;
}
