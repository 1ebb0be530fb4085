/*
 * Adds, orders and matches the monthly sales and dashboard totals, and passes invoice ids through
 * the number encoding. Each compare function looks at the same fields as its search counterpart,
 * so two items match exactly when their order is 0; a field added to one key must be added to both
 * functions.
 */
#include "app/group/document/ORVUserVentesTotaux.h"

#include "app/group/document/ORVUserTotaux.h"
#include "framework/core/CPDataEncoding.h"

namespace {

std::int64_t Order(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

TdBTotalItem operator+(const TdBTotalItem& a, const TdBTotalItem& b)
{
    TdBTotalItem sum;
    // The bound is the length of the sums array in TdBTotalItem. The addition names each field, so
    // one added to the record and not here would stay 0 in every sum.
    for (int k = 0; k < 9; ++k)
        sum.sums[k] = a.sums[k] + b.sums[k];
    sum.factures = a.factures + b.factures;
    sum.facturesAmount = a.facturesAmount + b.facturesAmount;
    sum.devis = a.devis + b.devis;
    sum.devisAmount = a.devisAmount + b.devisAmount;
    sum.devisConvertis = a.devisConvertis + b.devisConvertis;
    sum.devisConvertisAmount = a.devisConvertisAmount + b.devisConvertisAmount;
    sum.impayes = a.impayes + b.impayes;
    sum.impayesAmount = a.impayesAmount + b.impayesAmount;
    sum.retards = a.retards + b.retards;
    sum.retardsAmount = a.retardsAmount + b.retardsAmount;
    return sum;
}

void ORVFacturesRefArray::EncodeItem(unsigned int* item, const CPDataEncoding& encoding) const
{
    *item = CPEncodeNumber(*item, encoding);
}

void ORVFacturesRefArray::DecodeItem(unsigned int* item, const CPDataEncoding& encoding) const
{
    *item = CPDecodeNumber(*item, encoding);
}

std::int64_t ORVUserTotaux::sCompareVentesTotalItem(const VentesTotalItem& a, const VentesTotalItem& b, unsigned int,
                                                    void*)
{
    if (a.id != b.id)
        return Order(a.id, b.id);
    // Year is settled before month: for one id, 12/2023 comes before 1/2024.
    if (a.year != b.year)
        return Order(a.year, b.year);
    return Order(a.month, b.month);
}

std::int64_t ORVUserTotaux::sCompareTdBTotalItem(const TdBTotalItem& a, const TdBTotalItem& b, unsigned int, void*)
{
    if (a.year != b.year)
        return Order(a.year, b.year);
    return Order(a.month, b.month);
}

bool ORVUserTotaux::sSearchVentesTotalItem(const VentesTotalItem& a, const VentesTotalItem& b, unsigned int, void*)
{
    // Quantity and amount play no part, so an item built from its key alone finds the full one.
    return a.month == b.month && a.year == b.year && a.id == b.id;
}

bool ORVUserTotaux::sSearchTdBTotalItem(const TdBTotalItem& a, const TdBTotalItem& b, unsigned int, void*)
{
    return a.month == b.month && a.year == b.year;
}
