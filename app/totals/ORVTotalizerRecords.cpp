/*
 * Converts the month and pair totals field by field; Encode, Decode and ByteSwap of a record share
 * one table, so they cannot disagree on its layout.
 */
#include "app/totals/ORVTotalizerRecords.h"

namespace {

// Fields follow the record's packed order: three 2-byte integers, then the doubles from offset 6.
constexpr ORVField kResTimeFields[] = {
    ORV_FIELD(ORVResTimeTotalItem, month, kORVInteger),
    ORV_FIELD(ORVResTimeTotalItem, year, kORVInteger),
    ORV_FIELD(ORVResTimeTotalItem, resource, kORVInteger),
    ORV_FIELD(ORVResTimeTotalItem, montant, kORVDouble),
};
static_assert(ORVFieldsFit(kResTimeFields, sizeof(ORVResTimeTotalItem)));

// Two signed identifiers, then the doubles from offset 4; a field added to the record needs its
// row here.
constexpr ORVField kPairFields[] = {
    ORV_FIELD(ORV2ResTotalItem, resource1, kORVInteger),
    ORV_FIELD(ORV2ResTotalItem, resource2, kORVInteger),
    ORV_FIELD(ORV2ResTotalItem, montant, kORVDouble),
};
static_assert(ORVFieldsFit(kPairFields, sizeof(ORV2ResTotalItem)));

}  // namespace

void ORVResTimeTotalItem::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kResTimeFields, to);
}
void ORVResTimeTotalItem::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kResTimeFields, from);
}
void ORVResTimeTotalItem::ByteSwap()
{
    ORVByteSwapFields(this, kResTimeFields);
}

void ORV2ResTotalItem::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kPairFields, to);
}
void ORV2ResTotalItem::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kPairFields, from);
}
void ORV2ResTotalItem::ByteSwap()
{
    ORVByteSwapFields(this, kPairFields);
}
