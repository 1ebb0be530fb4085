#pragma once
// The values a new operation of an account starts from (account preference
// record 901). 14 bytes, no text and no date.

#include <cstddef>

#include "app/records/ORVRecordLayout.h"

// Budget month rule: -3 the month before the current one, -2 the current
// month, -1 the month after, 1 to 12 that month.
using DefaultMonth = short;

#pragma pack(push, 1)

struct ORVCompteDefaultValues {
    MontantType debCred = kMontantDebit;  // default direction
    OpStatus status = kOpEngagee;
    CPResID mode = 0;
    CPResID categorie = 0;
    DefaultMonth mois = -2;
    CPResID tvaDep = 0;  // VAT rate of expenses
    CPResID tvaRec = 0;  // VAT rate of receipts
    CPResID affectation = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

#pragma pack(pop)

static_assert(sizeof(ORVCompteDefaultValues) == 14);
static_assert(offsetof(ORVCompteDefaultValues, mode) == 2);
static_assert(offsetof(ORVCompteDefaultValues, mois) == 6);
static_assert(offsetof(ORVCompteDefaultValues, affectation) == 12);
