#pragma once
// Totals of the operation totalizers and the keys of their change messages.
// They live in memory only; the conversions exist for the stream form of the
// containers.
//
// Total of one resource for one month, 54 bytes, packed (the layout of the
// engine's month totals):
//   offset 0  2 bytes   budget month (1 to 12), unsigned
//   offset 2  2 bytes   year of that budget month, unsigned
//   offset 4  2 bytes   resource identifier (0 is an ordinary key), signed
//   offset 6  48 bytes  amounts: expenses then receipts, each planned,
//                       committed, reconciled (ExtMontantSet)
// Sorted by identifier (signed), then year, then month; one per key.
//
// Total of one pair of resources, 52 bytes, packed:
//   offset 0  2 bytes   first identifier (the row), signed
//   offset 2  2 bytes   second identifier (the column), signed
//   offset 4  48 bytes  amounts, as above
// Sorted by the first identifier, then the second, both signed; one per pair.
//
// Change keys ('TOTO' 21): (month, year, identifier), or (first, second).

#include <cstddef>
#include <cstdint>

#include "app/records/ORVBudget.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVRecordLayout.h"

#pragma pack(push, 1)

struct ORVResTimeTotalItem {
    CPMonth month = 0;
    CPYear year = 0;
    CPResID resource = 0;
    ExtMontantSet montant;

    ORVResTimeTotalItem() = default;
    ORVResTimeTotalItem(unsigned short month, unsigned short year, short resource)
        : month(month), year(year), resource(resource)
    {
    }
    short GetID() const { return resource; }

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

struct ORVResTimeTotalChange {
    CPMonth month = 0;
    CPYear year = 0;
    CPResID resource = 0;

    ORVResTimeTotalChange() = default;
    ORVResTimeTotalChange(unsigned short month, unsigned short year, short resource)
        : month(month), year(year), resource(resource)
    {
    }
};

struct ORV2ResTotalItem {
    CPResID resource1 = 0;
    CPResID resource2 = 0;
    ExtMontantSet montant;

    ORV2ResTotalItem() = default;
    ORV2ResTotalItem(short resource1, short resource2) : resource1(resource1), resource2(resource2) {}

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

struct ORV2ResTotalChange {
    CPResID resource1 = 0;
    CPResID resource2 = 0;

    ORV2ResTotalChange() = default;
    ORV2ResTotalChange(short resource1, short resource2) : resource1(resource1), resource2(resource2) {}
};

#pragma pack(pop)

static_assert(sizeof(ORVResTimeTotalItem) == 54);
static_assert(offsetof(ORVResTimeTotalItem, year) == 2 && offsetof(ORVResTimeTotalItem, resource) == 4);
static_assert(offsetof(ORVResTimeTotalItem, montant) == 6);
static_assert(sizeof(ORVResTimeTotalChange) == 6 && offsetof(ORVResTimeTotalChange, resource) == 4);
static_assert(sizeof(ORV2ResTotalItem) == 52);
static_assert(offsetof(ORV2ResTotalItem, resource2) == 2 && offsetof(ORV2ResTotalItem, montant) == 4);
static_assert(sizeof(ORV2ResTotalChange) == 4 && offsetof(ORV2ResTotalChange, resource2) == 2);

// The key of the pair totals in an ORVGroupedArray_T: the first identifier
// is the group, the second (signed) the order within it.
struct ORV2ResTotalKey {
    static short Group(const ORV2ResTotalItem& item) { return item.resource1; }
    static std::uint32_t Order(const ORV2ResTotalItem& item)
    {
        return std::uint32_t(std::int32_t(item.resource2) + 32768);
    }
};
