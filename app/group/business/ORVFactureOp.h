#pragma once
// One pair of category and VAT rate of a business document while it is
// booked into an account (in memory only): the pair's net amount and VAT,
// and the rate's record as the group holds it.

#include <cstdint>

#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPCollections.h"

struct FactureOp {
    CPResID categorie = 0;  // a category of the group, 0 for none
    CPResID tva = 0;        // a VAT rate of the group, 0 for none
    TauxTVA taux;           // the rate's record
    double ht = 0;          // net amount
    double montantTva = 0;  // VAT

    // The percentage the pair bears: 0 without a rate, or for a rate whose
    // assignment bears no VAT (as the document's totals count it).
    double GetTaux() const { return tva != 0 ? taux.GetTaux() : 0; }

    // Two pairs match when both category and VAT rate are equal.
    static bool sSearchItems(const FactureOp& key, const FactureOp& item, unsigned int index, void* context);
    // By net amount; `context` points to a bool: true for increasing nets
    // (left minus right), false for decreasing ones. The difference is
    // truncated towards zero, so nets less than one unit apart are equal.
    static std::int64_t sCompareItems(const FactureOp& key, const FactureOp& item, unsigned int index,
                                      void* context);
};

using FactureOpArray = CPArray_T<FactureOp>;
