#pragma once
// What the operations an account makes from its stored records (scheduled
// operations, predefined split lines) share: the longest label they take,
// the message of a formula that fails, and their budget month.

#include "app/records/ORVOperation.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVRecordLayout.h"

inline constexpr short kLibelleMax = sizeof(Libelle) - 1;

// "Impossible d'évaluer la formule : ^1 !" of the framework's error list.
inline constexpr short kFormuleErrorEntry = 10;

// The month codes around kMonthOfDate: the month before and after the date's.
inline constexpr OpAutoMonth kMonthBefore = -3;
inline constexpr OpAutoMonth kMonthAfter = -1;

// The budget month that month code `mois` gives an operation of month
// `dateMonth`; 1 to 12 stand for themselves.
inline CPMonth ORVBudgetMonth(OpAutoMonth mois, CPMonth dateMonth)
{
    switch (mois) {
        case kMonthBefore: return dateMonth <= 1 ? CPMonth(12) : CPMonth(dateMonth - 1);
        case kMonthOfDate: return dateMonth;
        case kMonthAfter: return dateMonth >= 12 ? CPMonth(1) : CPMonth(dateMonth + 1);
        default: return static_cast<CPMonth>(mois);
    }
}
