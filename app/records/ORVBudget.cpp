/*
 * Converts budget items, their monthly amounts and their extra data in place between memory and
 * stored form. A table per record gives the kind of each field, and Encode, Decode and ByteSwap
 * only pass that table to the shared field routines. A change of layout is therefore made in the
 * struct and its table, not in the methods.
 */
#include "app/records/ORVBudget.h"
#include "app/records/ORVRecordTables.h"

namespace {

// The entries cover all 22 bytes: 2 for colorID and 5 x 4 for the reserved fields, which are
// converted too so that a value in them survives a change of byte order.
constexpr ORVField kPosteFields[] = {
    ORV_FIELD(Poste, colorID, kORVInteger),   ORV_FIELD(Poste, reserved1, kORVInteger),
    ORV_FIELD(Poste, reserved2, kORVInteger), ORV_FIELD(Poste, reserved3, kORVInteger),
    ORV_FIELD(Poste, reserved4, kORVInteger), ORV_FIELD(Poste, reserved5, kORVInteger),
};
static_assert(ORVFieldsFit(kPosteFields, sizeof(Poste)));

// Two bytes each for month and year and 8 for montant make up the 12 bytes, with no gap.
constexpr ORVField kBudgetItemFields[] = {
    ORV_FIELD(BudgetItem, month, kORVInteger),
    ORV_FIELD(BudgetItem, year, kORVInteger),
    ORV_FIELD(BudgetItem, montant, kORVDouble),
};
static_assert(ORVFieldsFit(kBudgetItemFields, sizeof(BudgetItem)));

constexpr ORVField kPosteExtraFields[] = {
    ORV_FIELD(PosteExtra, reserved1, kORVInteger), ORV_FIELD(PosteExtra, reserved2, kORVInteger),
    ORV_FIELD(PosteExtra, reserved3, kORVInteger), ORV_FIELD(PosteExtra, reserved4, kORVInteger),
    ORV_FIELD(PosteExtra, reserved5, kORVInteger),
};
static_assert(ORVFieldsFit(kPosteExtraFields, sizeof(PosteExtra)));

using X = PosteExtraItem;
// kORVInteger serves both widths here: four fields of 2 bytes, then three of 4. With the 64 bytes
// of formula, converted as text, that gives 8 + 12 + 64 = 84.
constexpr ORVField kPosteExtraItemFields[] = {
    ORV_FIELD(X, month, kORVInteger),     ORV_FIELD(X, year, kORVInteger),      ORV_FIELD(X, note, kORVInteger),
    ORV_FIELD(X, reserved1, kORVInteger), ORV_FIELD(X, reserved2, kORVInteger), ORV_FIELD(X, reserved3, kORVInteger),
    ORV_FIELD(X, reserved4, kORVInteger), ORV_FIELD(X, formula, kORVText),
};
static_assert(ORVFieldsFit(kPosteExtraItemFields, sizeof(X)));

}  // namespace

// Works on the record itself: afterwards its fields are in the target's form and must not be used
// as values until Decode has run with the same encoding.
void Poste::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kPosteFields, to);
}
void Poste::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kPosteFields, from);
}
void Poste::ByteSwap()
{
    ORVByteSwapFields(this, kPosteFields);
}

void BudgetItem::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kBudgetItemFields, to);
}
void BudgetItem::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kBudgetItemFields, from);
}
void BudgetItem::ByteSwap()
{
    ORVByteSwapFields(this, kBudgetItemFields);
}

void PosteExtra::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kPosteExtraFields, to);
}
void PosteExtra::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kPosteExtraFields, from);
}
void PosteExtra::ByteSwap()
{
    ORVByteSwapFields(this, kPosteExtraFields);
}

void PosteExtraItem::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kPosteExtraItemFields, to);
}
void PosteExtraItem::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kPosteExtraItemFields, from);
}
void PosteExtraItem::ByteSwap()
{
    ORVByteSwapFields(this, kPosteExtraItemFields);
}

ORVRecordFieldTables ORVBudgetFieldTables()
{
    // Static storage keeps the array alive after the return, for callers that still refer to it.
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(Poste, kPosteFields),
        ORV_RECORD_TABLE(BudgetItem, kBudgetItemFields),
        ORV_RECORD_TABLE(PosteExtra, kPosteExtraFields),
        ORV_RECORD_TABLE(PosteExtraItem, kPosteExtraItemFields),
    };
    return kTables;
}
