/*
 * Reads a statement line by line through a view that splits at tabs, and cuts the lines itself at
 * fixed places and at ";". ReadLine joins a line's fields again for both GetHeader, which rewinds
 * and consumes ten lines, and GetEcriture, which must follow it and takes one line a call.
 */
#include "app/banks/ORVCAStream.h"

#include "app/banks/ORVBankFields.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

constexpr std::size_t kCALabelLength = 127;
constexpr std::size_t kCANumberLength = 127;
constexpr char kCATitles[] = "Date operation;Date de Valeur;Libelle;Montant;Devise";

}  // namespace

ORVCAStream::ORVCAStream(CPTabCrStream* view) : mView(view) {}

bool ORVCAStream::IsCAStream(CPTabCrStream& view)
{
    return ORVBankHeaderReads<ORVCAStream, CAHeader>(view);
}

bool ORVCAStream::ReadLine(std::string* line)
{
    line->clear();
    for (bool first = true;; first = false) {
        const ORVBankField field = ORVReadBankField(*mView);
        if (field.endOfStream)
            return false;
        // The view has split the line at its tabs; putting them back keeps the positions GetHeader
        // counts on.
        if (!first)
            *line += '\t';
        *line += field.text;
        if (ORVBankEndsLine(*mView, field))
            return true;
    }
}

bool ORVCAStream::GetHeader(CAHeader* header)
{
    *header = CAHeader();
    mView->SetMarker(0, kCPFromStart);
    std::string lines[10];
    for (std::string& line : lines)
        if (!ReadLine(&line))
            return false;
    if (!lines[1].empty() || !lines[3].empty())
        return false;
    const std::size_t space = lines[2].find(' ');
    if (space != std::string::npos)
        header->accountNumber = lines[2].substr(0, std::min(space, kCANumberLength));
    const std::size_t colon = lines[4].find(':');
    if (colon == std::string::npos || lines[4].substr(0, colon + 1) != "Ancien Solde :")
        return false;
    if (lines[6].compare(0, 8, "Solde au") != 0 || lines[6].size() < 8 || lines[8] != kCATitles)
        return false;
    // Nine characters from index 19, just past a text such as "Solde au 31/01/2024": " 1234,56"
    // there gives 1234.56. A line of 19 characters or fewer gives an empty text, so a balance of
    // 0.
    header->balance = ORVBankAmount(ORVBankTrimmedView(lines[6].size() > 19 ? lines[6].substr(19, 9) : ""));
    return true;
}

bool ORVCAStream::GetEcriture(CAEcriture* entry)
{
    *entry = CAEcriture();
    std::string line;
    if (!ReadLine(&line))
        return false;
    std::string parts[4];
    std::size_t from = 0;
    for (std::string& part : parts) {
        const std::size_t semicolon = line.find(';', from);
        if (semicolon == std::string::npos)
            return false;
        part = line.substr(from, semicolon - from);
        from = semicolon + 1;
    }
    entry->date = ORVBankDate(parts[0]);
    entry->label = ORVBankTrimmed(parts[2].substr(0, kCALabelLength));
    entry->amount = ORVBankAmount(parts[3]);
    // What follows the fourth ";" is the currency: "EUR" becomes "EUR " and an empty rest four
    // blanks.
    entry->currency = ORVBankCode(line.substr(from));
    return true;
}
