#pragma once
// The records of the group's sales and dashboard totals: one month of the
// sales of an article or a customer, one month of the business dashboard,
// and the keys their change messages carry. These totals are rebuilt from
// the invoices and the member accounts whenever their family is switched
// on; they are never stored.

#include <cstddef>
#include <cstdint>

#include "app/records/ORVMontant.h"
#include "framework/core/CPCollections.h"

// 'TOTO' codes of the group's own families.
enum : unsigned int {
    kTotauxVentesChanged = 11,  // VentesItemChange*
    kTotauxTdBChanged = 12,     // TdBItemChange*
};

// One month of the sales of an article (or of a customer): the quantity
// sold and the amount before tax, in the invoices' own figures.
struct VentesTotalItem {
    unsigned short month = 0;  // 1 to 12
    unsigned short year = 0;
    short id = 0;  // 0: lines without article, invoices without customer
    double quantity = 0;
    double amount = 0;

    VentesTotalItem() = default;
    VentesTotalItem(unsigned short month, unsigned short year, short id) : month(month), year(year), id(id) {}
};
static_assert(sizeof(VentesTotalItem) == 24);
static_assert(offsetof(VentesTotalItem, id) == 4);
static_assert(offsetof(VentesTotalItem, quantity) == 8);
static_assert(offsetof(VentesTotalItem, amount) == 16);

struct VentesItemChange {
    unsigned short month = 0;
    unsigned short year = 0;
    short id = 0;

    VentesItemChange(unsigned short month, unsigned short year, short id) : month(month), year(year), id(id) {}
};

// One month of the dashboard: nine sums of operations (by kind of category:
// 0 expense, 1 receipt, 2 savings, 3 any; by kind of third party: 4
// customer, 5 supplier, 6 associate, 7 other, 8 any) and five counters with
// their amounts over the invoices and quotes.
struct TdBTotalItem {
    unsigned short month = 0;
    unsigned short year = 0;
    ExtMontantSet sums[9];
    std::int64_t factures = 0;
    double facturesAmount = 0;
    std::int64_t devis = 0;
    double devisAmount = 0;
    std::int64_t devisConvertis = 0;
    double devisConvertisAmount = 0;
    std::int64_t impayes = 0;
    double impayesAmount = 0;
    std::int64_t retards = 0;
    double retardsAmount = 0;

    TdBTotalItem() = default;
    TdBTotalItem(unsigned short month, unsigned short year) : month(month), year(year) {}
};

// Month and year 0; every sum, count and amount added part by part.
TdBTotalItem operator+(const TdBTotalItem& a, const TdBTotalItem& b);

struct TdBItemChange {
    unsigned short month = 0;
    unsigned short year = 0;

    TdBItemChange(unsigned short month, unsigned short year) : month(month), year(year) {}
};

// Invoice ids; each swapped when the encoding asks for it.
class ORVFacturesRefArray : public CPArray_T<unsigned int> {
public:
    explicit ORVFacturesRefArray(unsigned int blockSize = 5) : CPArray_T<unsigned int>(blockSize) {}
    using CPArray_T<unsigned int>::EncodeItem;
    using CPArray_T<unsigned int>::DecodeItem;
    void EncodeItem(unsigned int* item, const CPDataEncoding& encoding) const override;
    void DecodeItem(unsigned int* item, const CPDataEncoding& encoding) const override;
};
