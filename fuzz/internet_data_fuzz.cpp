// An account's downloaded-data file, as the reconciliation module reads it
// and rewrites it with the lines it read: the rewrite read again gives every
// line that was not deleted, rewriting it again changes nothing, and what
// the rewrite reads of the bytes as it goes is what a reading gives, and a
// reading given the decimals tells whether the rewrite gives the bytes
// again. Read in two pieces as a load joins them (the bytes up to any
// point, then the rest from the start of a last record without its line
// end), it gives what one reading gives.

#include "app/account/reconciliation/ORVInternetDataFile.h"
#include "framework/core/CPDate.h"
#include "fuzz/FuzzTarget.h"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// The lines read, by id.
struct HeldLines {
    explicit HeldLines(const ORVInternetDataReading& reading)
    {
        for (unsigned int index = 1; index <= reading.lines.GetNumItems(); ++index)
            byId.emplace(reading.lines.PackedAt(index).id, reading.lines.GetLine(index));
    }
    ORVInternetLineLookup Lookup() const
    {
        return [this](std::int32_t id) -> const ORVInternetDataItem* {
            const auto found = byId.find(id);
            return found == byId.end() ? nullptr : &found->second;
        };
    }
    std::unordered_map<std::int32_t, ORVInternetDataItem> byId;
};

bool SameLine(const ORVInternetDataItem& a, const ORVInternetDataItem& b)
{
    return a.deleted == b.deleted && a.marked == b.marked && a.forgotten == b.forgotten && a.added == b.added &&
           a.id == b.id && a.kind == b.kind && a.date == b.date &&
           std::memcmp(&a.amount, &b.amount, sizeof a.amount) == 0 &&
           std::memcmp(a.number, b.number, sizeof a.number) == 0 &&
           std::memcmp(a.label, b.label, sizeof a.label) == 0 && std::memcmp(a.label2, b.label2, sizeof a.label2) == 0;
}

bool SameReading(const ORVInternetDataReading& a, const ORVInternetDataReading& b)
{
    if (a.lines.GetNumItems() != b.lines.GetNumItems() || a.hasSolde != b.hasSolde || a.complete != b.complete ||
        (a.hasSolde && (a.soldeDate != b.soldeDate || std::memcmp(&a.solde, &b.solde, sizeof a.solde) != 0)))
        return false;
    for (unsigned int index = 1; index <= a.lines.GetNumItems(); ++index)
        if (!SameLine(a.lines.GetLine(index), b.lines.GetLine(index)))
            return false;
    return true;
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CPDate now = CPGetDate(15, 6, 2024);
    const ORVInternetDataReading reading = ORVReadInternetData(bytes, now);
    std::size_t kept = 0;
    bool plainAmounts = true;
    std::int64_t previous = -1;
    for (unsigned int index = 1; index <= reading.lines.GetNumItems(); ++index) {
        const ORVInternetDataItem line = reading.lines.GetLine(index);
        FuzzCheck(line.id > previous && static_cast<std::size_t>(line.id) < size, "ids follow the records");
        previous = line.id;
        FuzzCheck(line.label[0] <= kORVInternetLabelMax && line.label2[0] <= kORVInternetLabelMax &&
                      line.number[0] <= kORVInternetNumberMax,
                  "texts are cut to their fields");
        kept += line.deleted ? 0 : 1;
        plainAmounts = plainAmounts && std::fabs(line.amount) < 1e9;
    }

    if (size != 0) {
        const std::size_t split = data[0] % (size + 1);
        ORVInternetDataReading joined = ORVReadInternetData(bytes.substr(0, split), now);
        const std::size_t tail = ORVInternetDataTailStart(bytes.substr(0, split));
        ORVReadMoreInternetData(bytes.substr(tail), tail, now, joined);
        FuzzCheck(SameReading(joined, reading), "two pieces read as the whole");
    }

    const HeldLines held(reading);
    // The rewrite reads each record once, for its reading as for itself.
    ORVInternetDataReading readByRewrite;
    const std::string rewritten = ORVRewriteInternetData(bytes, held.Lookup(), 2, &readByRewrite, now);
    FuzzCheck(SameReading(readByRewrite, reading), "the rewrite reads the bytes as a reading does");
    // A reading that knows the decimals tells whether the rewrite gives the
    // bytes again.
    const ORVInternetDataReading told = ORVReadInternetData(bytes, now, 2);
    FuzzCheck(SameReading(told, reading), "the decimals change nothing of the reading");
    FuzzCheck(told.asRewritten == (rewritten == bytes), "a reading tells whether the bytes are their own rewrite");
    const ORVInternetDataReading again = ORVReadInternetData(rewritten, now);
    if (!plainAmounts)
        return;  // an amount too large for plain decimals need not read back
    FuzzCheck(again.lines.GetNumItems() == kept, "the rewrite keeps every line not deleted");
    const HeldLines heldAgain(again);
    FuzzCheck(ORVRewriteInternetData(rewritten, heldAgain.Lookup(), 2) == rewritten,
              "a second rewrite changes nothing");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    return {
        FuzzBytesOf("SOLD\t01/06/24\t1234,50\rOPER\t02/06/24\tCB SHOP\t-12,50\t\t\r"
                    "OPER\t03/06/24\t(OUBLI)\t-7,00\t\tsecond\r\n"),
        FuzzBytesOf("ECCB\t05/06/24\t{ACHAT}\t-3,00\t[4970]\t\rBCCE\t05/04/24\t(X)\t-1\t[1]\t\r"),
        FuzzBytesOf("XXXX\ta\tb\r\nREPO\t04/06/24\tCHEQUE 1234567\t100\t\t\rOPER\t07/06/24\tCOUPE\t-1\r"),
        FuzzBytesOf("OPER\t08/06/24\tAPRES\t-2,00\t\t"),
        FuzzBytesOf("(OPER\t08/06/24\tAVANT\t-2,00\t\t\rOPER\t09/06/24\tAPRES\t-3,00\t\t\r"),
        // Their own rewrites, whichever decimal sign the machine's locale
        // writes.
        FuzzBytesOf("OPER\t08/06/24\tA\t-2.00\t\t\rECCB\t09/06/24\t{B}\t0.50\t[4970]\t\rXXXX\ta\r"),
        FuzzBytesOf("OPER\t08/06/24\tA\t-2,00\t\t\rECCB\t09/06/24\t(B)\t1234567,05\t\tc\rXXXX\ta\r"),
    };
}
