/*
 * Reads a CCP statement line by line, header first and entries after. GetHeader rewinds the view,
 * takes the account number and the kind of statement, then reads on to the balance or, for a card,
 * to the title line. It leaves the view where GetEcriture takes one line a call, so the header has
 * to be read before the entries. A line's first field goes through ReadField, which passes over
 * blank lines; its other fields do not.
 */
#include "app/banks/ORVCCPStream.h"

#include "app/banks/ORVBankFields.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

// A first field as CCPStream reads it.
struct CCPFirst {
    std::string text;
    bool endOfLine = false;
    bool endOfStream = false;
};

CCPFirst CCPReadFirst(ORVCCPStream& reader)
{
    unsigned char text[256];
    CCPFirst first;
    first.endOfStream = reader.ReadField(text, &first.endOfLine);
    first.text = CPPascalBytes(text);
    return first;
}

// Case and accents aside, written as read, in Windows or in UTF-8.
bool CCPTitleIs(const std::string& field, std::initializer_list<const char*> titles)
{
    const std::string text = ORVBankTrimmed(field);
    // A Windows file meets the Mac Roman title once converted; a UTF-8 file meets its own spelling
    // only as read, since the conversion would change the accent's two bytes.
    const std::string converted = ORVBankFromWindows(text);
    for (const char* title : titles)
        if (ORVBankEqual(text, title, false) || ORVBankEqual(converted, title, false))
            return true;
    return false;
}

bool CCPIsCard(const std::string& field)
{
    return ORVBankBeginsWith(field, "Encours carte", false) || ORVBankBeginsWith(field, "Carte", false);
}

// Only the digits, "-" and "," of the text.
std::string CCPNumber(const std::string& text)
{
    std::string kept;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '-' || c == ',')
            kept += c;
    return kept;
}

}  // namespace

ORVCCPStream::ORVCCPStream(CPFormattedStream* view) : mView(view) {}

bool ORVCCPStream::IsCCPStream(CPTabCrStream& view)
{
    return ORVBankHeaderReads<ORVCCPStream, CCPHeader>(view);
}

bool ORVCCPStream::IsCCPStream(CPCSVStream& view)
{
    return ORVBankHeaderReads<ORVCCPStream, CCPHeader>(view);
}

bool ORVCCPStream::ReadField(unsigned char* text, bool* endOfLine)
{
    for (;;) {
        const ORVBankField field = ORVReadBankField(*mView);
        CPSetPascalBytes(text, field.text);
        *endOfLine = field.endOfLine;
        if (field.endOfStream)
            return true;
        // An empty field that ends its line is a blank line, so the loop goes on; an empty one
        // with another field after it is returned.
        if (!field.text.empty() || !field.endOfLine)
            return false;
    }
}

bool ORVCCPStream::GetHeader(CCPHeader* header)
{
    *header = CCPHeader();
    mView->SetMarker(0, kCPFromStart);
    // A line of two fields; its second field's text.
    std::string first;
    const auto line = [&](std::string* second) {
        const CCPFirst field = CCPReadFirst(*this);
        if (field.endOfStream || field.endOfLine)
            return false;
        first = field.text;
        // Read without ReadField: an empty value here also ends its line and would be taken for a
        // blank line, shifting the header by one line.
        const ORVBankField next = ORVReadBankField(*mView);
        if (next.endOfStream || !next.endOfLine)
            return false;
        *second = next.text;
        return true;
    };
    std::string second;
    if (!line(&second) || !CCPTitleIs(first, {"Num Compte", "Num\x8Ero Compte", "Num\xC3\xA9ro Compte"}))
        return false;
    header->accountNumber = ORVBankTrimmed(second);
    if (!line(&second) || !CCPTitleIs(first, {"Libell\x8E", "Type"}))
        return false;
    header->card = CCPIsCard(second);
    if (!line(&second))
        return false;
    if (header->card) {
        for (;;) {
            const CCPFirst field = CCPReadFirst(*this);
            if (field.endOfStream)
                return false;
            // The rest of the line goes before the test, so that on "Date" the view already stands
            // at the first entry.
            if (!field.endOfLine && !ORVSkipBankLine(*mView))
                return false;
            if (ORVBankEqual(field.text, "Date", false))
                return true;
        }
    }
    // Read only to keep the count, like the line before it: blank lines aside, the balance is on
    // the fifth line and one more precedes the titles.
    if (!line(&second))
        return false;
    if (!line(&second))
        return false;
    header->balance = ORVBankAmount(CCPNumber(second));
    if (!line(&second))
        return false;
    // The four titles.
    const CCPFirst title = CCPReadFirst(*this);
    if (title.endOfStream || title.endOfLine)
        return false;
    for (int n = 2; n <= 4; ++n) {
        const ORVBankField field = ORVReadBankField(*mView);
        // Fields two and three must not end the line and the fourth must, so three or five titles
        // are refused.
        if (field.endOfStream || field.endOfLine != (n == 4))
            return false;
    }
    return true;
}

bool ORVCCPStream::GetEcriture(const CCPHeader&, CCPEcriture* entry)
{
    *entry = CCPEcriture();
    const CCPFirst date = CCPReadFirst(*this);
    if (date.endOfStream || date.endOfLine)
        return false;
    ORVBankField label = ORVReadBankField(*mView);
    if (label.endOfStream || label.endOfLine)
        return false;
    const ORVBankField amount = ORVReadBankField(*mView);
    if (amount.endOfStream || amount.endOfLine)
        return false;
    const ORVBankField last = ORVReadBankField(*mView);
    if (!last.endOfStream && !ORVBankEndsLine(*mView, last))
        return false;
    // A line break held in quotes is one space.
    for (std::size_t at = label.text.find("\r\n"); at != std::string::npos; at = label.text.find("\r\n", at))
        label.text.erase(at, 1);
    // Each "\r\n" has lost its "\r" by now, so "A\r\nB" becomes "A B" with one space, not two.
    for (char& c : label.text)
        if (c == '\r' || c == '\n')
            c = ' ';
    entry->label = ORVBankFromWindows(ORVBankTrimmed(label.text));
    entry->date = ORVBankDate(ORVBankTrimmedView(date.text));
    entry->amount = ORVBankAmount(ORVBankTrimmedView(CCPNumber(amount.text)));
    return true;
}
