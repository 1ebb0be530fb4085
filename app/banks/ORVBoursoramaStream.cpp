/*
 * Turns three ";"-separated statement exports into records, one line per call. In each reader
 * GetHeader rewinds the view and checks the title line, which leaves the view at the first entry;
 * GetEcriture must follow it and reads on from where the view stands. ReadLineOf checks the shape
 * of a line and hands its fields to a lambda that compares titles or fills the record. False means
 * the line does not fit, while a date or an amount that does not read throws.
 */
#include "app/banks/ORVBoursoramaStream.h"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/banks/ORVBankFields.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

constexpr const char* kBoursoramaTitles[] = {"dateOp", "dateVal",    "label",        "category",
                                             "amount", "accountNum", "accountLabel", "accountBalance"};
// Mac Roman bytes (8E is e acute, A1 the degree sign), since GetHeader converts the fields before
// it compares them; the Macif titles are compared unconverted.
constexpr const char* kCarrefourTitles[] = {"Date", "Libell\x8E", "Montant", "Mode", "N\xA1 carte"};
// As written in the Windows character set.
constexpr const char* kMacifTitles[] = {"Date d'op\xE9ration", "Libell\xE9 de l'op\xE9ration", "Date de valeur",
                                        "D\xE9"
                                        "bit (EUR)",
                                        "Cr\xE9"
                                        "dit (EUR)"};

// The `count` fields of a line, the last one ending it; false otherwise.
// `each` sees every field as it is read.
template <class Each>
bool ReadLineOf(CPCSVStream& view, int count, bool title, Each each)
{
    for (int n = 1; n <= count; ++n) {
        ORVBankFieldView field;
        ORVReadBankField(view, &field);
        if (field.endOfStream || (n < count && field.endOfLine))
            return false;
        // A title line needs a real line end, so a file that stops right after its titles is
        // refused; an entry line may also end with the file. With a count of 5, a line of four
        // fields fails at the fourth, one of six here at the fifth.
        if (n == count && (title ? !field.endOfLine : !ORVBankEndsLine(view, field)))
            return false;
        // The text may lie in `field`, which goes at the end of this turn: a callback that keeps
        // it must copy it.
        each(n, field.text);
    }
    return true;
}

// Digits, "-", "," and "." only.
std::string CarrefourAmountText(const std::string& text)
{
    // ORVBankAmount throws unless the whole text is a number, so a currency sign or other stray
    // characters have to go first: "-1 234,50 EUR" gives "-1234,50".
    std::string kept;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '-' || c == ',' || c == '.')
            kept += c;
    return kept;
}

}  // namespace

ORVBoursoramaStream::ORVBoursoramaStream(CPCSVStream* view) : mView(view) {}

bool ORVBoursoramaStream::IsGoodStream(CPCSVStream& view)
{
    view.SetSepChar(';');
    return ORVBankHeaderReads<ORVBoursoramaStream, ORVBoursoramaHeader>(view);
}

bool ORVBoursoramaStream::GetHeader(ORVBoursoramaHeader*)
{
    mView->SetMarker(0, kCPFromStart);
    bool good = true;
    return ReadLineOf(*mView, 8, true,
                      [&](int n, std::string_view text) {
                          good = good && ORVBankFromWindows(text) == kBoursoramaTitles[n - 1];
                      }) &&
           good;
}

bool ORVBoursoramaStream::GetEcriture(ORVBoursoramaEcriture* entry)
{
    // An empty record, whose label keeps its room for this entry's: the
    // caller reads every entry into the same record.
    entry->date = 0;
    entry->label.clear();
    entry->amount = 0;
    entry->balance = 0;
    const auto take = [&](int n, std::string_view text) {
        switch (n) {
            case 1: entry->date = ORVBankDate(ORVBankTrimmedView(text)); break;
            case 3:
                // Most labels read the same in Mac Roman: those are not
                // converted.
                if (const std::string_view plain = ORVBankFieldText(text); ORVBankPlainWindowsText(plain))
                    entry->label.assign(plain);
                else
                    entry->label = ORVBankFromWindows(text);
                break;
            case 5: entry->amount = ORVBankAmount(ORVBankTrimmedView(text)); break;
            case 8: entry->balance = ORVBankAmount(ORVBankTrimmedView(text)); break;
            default: break;
        }
    };
    // A plain line is split at once.
    std::string_view texts[8];
    if (mView->ReadRecordViews(texts, 8)) {
        for (const int n : {1, 3, 5, 8})
            take(n, texts[n - 1]);
        return true;
    }
    // Fields are converted as they are read: a line found too short at its fourth field has
    // already set the date and the label, and a bad date throws before the shape is known.
    return ReadLineOf(*mView, 8, false, take);
}

ORVCarteCarrefourStream::ORVCarteCarrefourStream(CPCSVStream* view) : mView(view)
{
    mView->SetSepChar(';');
}

bool ORVCarteCarrefourStream::IsGoodStream(CPCSVStream& view)
{
    return ORVBankHeaderReads<ORVCarteCarrefourStream, ORVCarteCarrefourHeader>(view);
}

bool ORVCarteCarrefourStream::GetHeader(ORVCarteCarrefourHeader*)
{
    mView->SetMarker(0, kCPFromStart);
    bool good = true;
    return ReadLineOf(*mView, 5, true,
                      [&](int n, std::string_view text) {
                          good = good &&
                                 ORVBankEqual(ORVBankFromWindows(ORVBankTrimmed(text)), kCarrefourTitles[n - 1], false);
                      }) &&
           good;
}

bool ORVCarteCarrefourStream::GetEcriture(const ORVCarteCarrefourHeader&, ORVCarteCarrefourEcriture* entry)
{
    *entry = ORVCarteCarrefourEcriture();
    std::vector<std::string> fields;
    // Copied first, converted after: a line of the wrong shape gives false before any date or
    // amount in it can throw.
    if (!ReadLineOf(*mView, 5, false, [&](int, std::string_view text) { fields.emplace_back(text); }))
        return false;
    entry->date = ORVBankDate(fields[0]);
    entry->label = ORVBankFromWindows(fields[1]);
    entry->amount = ORVBankAmount(CarrefourAmountText(fields[2]));
    // Compared in the Windows bytes, untrimmed; any other text leaves the mode at 0. The second
    // literal is split because its "d" would otherwise be read as part of the hex escape.
    if (fields[3] == "Diff\xE9r\xE9")
        entry->mode = 2;
    else if (fields[3] ==
             "Imm\xE9"
             "diat")
        entry->mode = 1;
    entry->cardNumber = ORVBankFromWindows(fields[4]);
    return true;
}

ORVMacifSocramBanqueStream::ORVMacifSocramBanqueStream(CPCSVStream* view) : mView(view)
{
    mView->SetSepChar(';');
}

bool ORVMacifSocramBanqueStream::IsGoodStream(CPCSVStream& view)
{
    return ORVBankHeaderReads<ORVMacifSocramBanqueStream, ORVMacifSocramBanqueHeader>(view);
}

bool ORVMacifSocramBanqueStream::GetHeader(ORVMacifSocramBanqueHeader*)
{
    mView->SetMarker(0, kCPFromStart);
    bool good = true;
    return ReadLineOf(*mView, 5, true,
                      [&](int n, std::string_view text) { good = good && text == kMacifTitles[n - 1]; }) &&
           good;
}

bool ORVMacifSocramBanqueStream::GetEcriture(const ORVMacifSocramBanqueHeader&, ORVMacifSocramBanqueEcriture* entry)
{
    *entry = ORVMacifSocramBanqueEcriture();
    bool debited = false;
    // The sixth field, after the extra separator, is only there to end the line. A filled debit
    // settles the amount: "12,50" gives -12.5 and the credit is passed over; with an empty debit,
    // a credit of "30,00" gives 30.
    return ReadLineOf(*mView, 6, false, [&](int n, std::string_view text) {
        switch (n) {
            case 1: entry->date = ORVBankDate(text); break;
            case 2: entry->label = text; break;
            case 4:
                if (!text.empty()) {
                    entry->amount = -ORVBankAmount(ORVBankTrimmedView(text));
                    debited = true;
                }
                break;
            case 5:
                if (!debited && !text.empty())
                    entry->amount = ORVBankAmount(ORVBankTrimmedView(text));
                break;
            default: break;
        }
    });
}
