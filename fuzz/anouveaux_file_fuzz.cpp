// The opening-entries text file of a period, as the journals, the ledger
// and the trial balance read it: either every line that is not the heading
// and not empty is an account line, or the reading stops at a faulty line
// that it names, which lies in the file.

#include <string>
#include <string_view>

#include "app/business/bookkeeping/ORVANouveauxFile.h"
#include "fuzz/FuzzTarget.h"

void FuzzOne(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ORVANouveauxContent content = ORVReadANouveauxFile(bytes);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < size; ++at)
        if (bytes[at] == '\n' || (bytes[at] == '\r' && (at + 1 == size || bytes[at + 1] != '\n')))
            ++lines;
    if (size > 0 && bytes.back() != '\n' && bytes.back() != '\r')
        ++lines;
    FuzzCheck(content.lines.size() <= lines, "at most one account a line");
    if (content.fault == ORVANouveauxFault::none)
        FuzzCheck(content.faultLine == 0, "no fault, no faulty line");
    else
        FuzzCheck(content.faultLine >= 2 && content.faultLine <= lines, "the faulty line is in the file, after the heading");
    for (const ORVANouveauxLine& line : content.lines) {
        FuzzCheck(line.compte.numero[0] <= 14, "numbers cut to 14 characters");
        FuzzCheck(line.debit == line.debit && line.credit == line.credit, "amounts are numbers");
    }
}

std::vector<FuzzBytes> FuzzSeeds()
{
    return {FuzzBytesOf("Compte\tLibell\216\tD\216bit\tCr\216dit\r"),
            FuzzBytesOf("Compte\tLibell\216\tD\216bit\tCr\216dit\r411000\tClients\t100\t40\r512000\tBanque\t\t60,50\r"),
            FuzzBytesOf("Compte\tLibell\216\tD\216bit\tCr\216dit\r\n\r\n411000\tClients\t1 000.25\t0\r\n"),
            FuzzBytesOf("Compte\tLibell\216\tD\216bit\tCr\216dit\n411000\tClients\t1O0\t40\n")};
}
