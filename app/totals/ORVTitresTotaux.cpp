/*
 * Converts the securities totals between memory and stored byte order, driving each conversion
 * from a field table that describes the packed record.
 */
#include "app/totals/ORVTitresTotaux.h"
#include "app/totals/ORVTotalsTables.h"

namespace {

// The nine amount sets are doubles from end to end.
constexpr ORVField kValuesFields[] = {
    ORVField{0, sizeof(TitreTotalValues), kORVDouble, 8},
};
// Stops the build if the table no longer fits the record, so a new amount set cannot go
// unconverted unnoticed.
static_assert(ORVFieldsFit(kValuesFields, sizeof(TitreTotalValues)));

constexpr ORVField kItemFields[] = {
    ORV_FIELD(TitreTotalItem, titre, kORVInteger),
    ORV_FIELD(TitreTotalItem, period, kORVDouble),
    ORV_FIELD(TitreTotalItem, total, kORVDouble),
};
static_assert(ORVFieldsFit(kItemFields, sizeof(TitreTotalItem)));

}  // namespace

void TitreTotalValues::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kValuesFields, to);
}

void TitreTotalValues::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kValuesFields, from);
}

void TitreTotalValues::ByteSwap()
{
    ORVByteSwapFields(this, kValuesFields);
}

void TitreTotalItem::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kItemFields, to);
}

void TitreTotalItem::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kItemFields, from);
}

void TitreTotalItem::ByteSwap()
{
    ORVByteSwapFields(this, kItemFields);
}

ORVRecordFieldTables ORVTitresTotauxFieldTables()
{
    // Static, so the tables are still there after the return for a result that refers to them.
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(TitreTotalValues, kValuesFields),
        ORV_RECORD_TABLE(TitreTotalItem, kItemFields),
    };
    return kTables;
}
