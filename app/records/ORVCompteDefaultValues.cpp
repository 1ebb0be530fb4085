/*
 * Converts an account's default values for new operations through one table of six shorts, which
 * the three conversions share and the last function gives out.
 */
#include "app/records/ORVCompteDefaultValues.h"
#include "app/records/ORVRecordTables.h"

namespace {

using R = ORVCompteDefaultValues;
// debCred and status are single bytes and need no entry. mois is signed, but swapping its two
// bytes works the same for -2 as for 12.
constexpr ORVField kFields[] = {
    ORV_FIELD(R, mode, kORVInteger),   ORV_FIELD(R, categorie, kORVInteger), ORV_FIELD(R, mois, kORVInteger),
    ORV_FIELD(R, tvaDep, kORVInteger), ORV_FIELD(R, tvaRec, kORVInteger),    ORV_FIELD(R, affectation, kORVInteger),
};
static_assert(ORVFieldsFit(kFields, sizeof(R)));

}  // namespace

void ORVCompteDefaultValues::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kFields, to);
}

void ORVCompteDefaultValues::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kFields, from);
}

void ORVCompteDefaultValues::ByteSwap()
{
    ORVByteSwapFields(this, kFields);
}

ORVRecordFieldTables ORVCompteDefaultValuesFieldTables()
{
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(ORVCompteDefaultValues, kFields),
    };
    return kTables;
}
