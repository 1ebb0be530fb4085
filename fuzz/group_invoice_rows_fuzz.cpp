// The invoice-list rows that the group totals engine keeps, read from their
// stream form in either byte order (the first byte picks it). A stream
// refused leaves the kept rows and their flag as they were; one read is
// valid and writes again into the bytes it was read from.

#include <cstring>
#include <vector>

#include "app/group/analyses/ORVUserFacturesRows.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPException.h"
#include "fuzz/FuzzTarget.h"

namespace {

CPDataEncoding EncodingOf(unsigned char first)
{
    return (first & 1) ? CPDataEncoding(CPMacIntelEncoding()) : CPDataEncoding(CPMacPowerPCEncoding());
}

FuzzBytes Written(ORVUserFacturesRows& rows, const CPDataEncoding& encoding)
{
    CPHandleStream stream(true, true);
    rows.PutTo(stream, encoding);
    Handle handle = stream;
    const auto* start = reinterpret_cast<const unsigned char*>(*handle);
    return FuzzBytes(start, start + stream.GetLength());
}

FuzzBytes Seed(bool intel, const std::vector<FacturesDataItem>& items)
{
    ORVUserFacturesRows rows;
    CPArray_T<FacturesDataItem> given;
    for (const FacturesDataItem& item : items)
        given.AddItem(item);
    rows.SetRows(given);
    FuzzBytes bytes(1, intel ? 1 : 0);
    const FuzzBytes stream = Written(rows, EncodingOf(intel ? 1 : 0));
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    return bytes;
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    if (size == 0)
        return;
    const CPDataEncoding encoding = EncodingOf(data[0]);
    FuzzBytes input(data + 1, data + size);

    ORVUserFacturesRows rows;
    FacturesDataItem before;
    before.kind = kFacturesDocument;
    before.facture = 7;
    CPArray_T<FacturesDataItem> one;
    one.AddItem(before);
    rows.SetRows(one);

    CPPtrStream stream(input.data(), static_cast<unsigned int>(input.size()));
    try {
        rows.GetFrom(stream, encoding);
    } catch (...) {
        FacturesDataItem kept;
        FuzzCheck(rows.Rows().GetNumItems() == 1, "a refused stream keeps the rows");
        rows.Rows().GetArrayItem(1, &kept);
        FuzzCheck(std::memcmp(&kept, &before, sizeof kept) == 0, "a refused stream keeps the rows as they were");
        FuzzCheck(!rows.IsValid(), "a refused stream leaves the flag");
        throw;
    }
    FuzzCheck(rows.IsValid(), "a stream read makes the rows valid");
    const FuzzBytes again = Written(rows, encoding);
    const unsigned int read = stream.GetMarker();
    FuzzCheck(again.size() == read && std::memcmp(again.data(), input.data(), read) == 0,
              "rows read write again into the same bytes");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    FacturesDataItem invoice;
    invoice.kind = kFacturesDocument;
    invoice.facture = 0x01020304;
    FacturesDataItem group;
    group.kind = kFacturesGroup;
    group.facture = 12;
    group.unused[1] = 3;
    return {Seed(false, {}), Seed(true, {}), Seed(false, {invoice, group}), Seed(true, {group, invoice, invoice})};
}
