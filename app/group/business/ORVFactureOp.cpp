/*
 * Supplies the match and the ordering by which a sorted array of pairs is searched and filled.
 */
#include "app/group/business/ORVFactureOp.h"

#include <cmath>
#include <limits>

bool FactureOp::sSearchItems(const FactureOp& key, const FactureOp& item, unsigned int, void*)
{
    return key.categorie == item.categorie && key.tva == item.tva;
}

std::int64_t FactureOp::sCompareItems(const FactureOp& key, const FactureOp& item, unsigned int, void* context)
{
    const bool increasing = context != nullptr && *static_cast<const bool*>(context);
    // Swapping the operands reverses the order: nets 100 and 250 give -150 when increasing, 150
    // when decreasing.
    const double difference = increasing ? key.ht - item.ht : item.ht - key.ht;
    // Kept within what the conversion can hold; amounts never come near.
    constexpr double kLimit = 9.0e18;
    // Without this test fmin would replace a NaN by the limit.
    if (std::isnan(difference))
        return 0;
    return static_cast<std::int64_t>(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, difference))));
}
