#pragma once
// The previous-period and next-period steps of the views that show a range
// of months, and the fixed correspondences between a few enumerations and
// the items of the pop-up menus that choose them (items count from 1).

#include <functional>

#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"

class CPMonthPeriod;

// 0 result (income and expenses), 1 expenses, 2 receipts, 3 savings.
using TypeOfBilan = unsigned char;

// How the lines of a list are coloured. Operation lists use 0 to 4, 7 and
// 8; the invoices list uses 0, 1 and 5 to 8.
using ColorMode = unsigned char;
enum : ColorMode {
    kColorUnie = 0,
    kColorDepenseRecette = 1,
    kColorEtat = 2,  // planned, committed, reconciled
    kColorCategorie = 3,
    kColorMode = 4,
    kColorDocument = 5,  // quote, delivery note, invoice
    kColorClient = 6,
    kColorAffaire = 7,
    kColorAffectation = 8,
};

// Step `period` as the modifier keys held now say (read once per call):
// with Option, one month back or forward, keeping its length; else with
// Shift, one month shorter (never below one) or longer, keeping its begin;
// else by its own length. The end always follows the begin.
void ORVMoveToPreviousPeriod(CPMonthPeriod& period);
void ORVMoveToNextPeriod(CPMonthPeriod& period);

// The one guard of every view that steps or sets a month period: `change`
// runs on a copy, which replaces `period` only when it still spans at least
// one month and every date it made fits a CPDate (1904 to February 2040).
// Otherwise the alert sounds and `period` stays as it was. True when kept.
bool ORVChangeMonthPeriod(CPMonthPeriod& period, const std::function<void(CPMonthPeriod&)>& change);

// 1, 2 and 3 map to themselves, anything else to 0.
TypeOfBilan TypeOfCategorie2Bilan(TypeOfCategorie type);
TypeOfCategorie TypeOfBilan2Categorie(TypeOfBilan type);

// Rank of an account type when accounts are sorted by liquidity; it is also
// the type's item in the account-type pop-up (any other type counts as a
// cheque account).
short TypeOfCompte2LiquiditeOrder(ORVTypeOfCompte type);
short TypeOfCompte2MenuItem(ORVTypeOfCompte type);
// An item outside 1 to 7 gives a cheque account.
ORVTypeOfCompte MenuItem2TypeOfCompte(short item);

// The operation-colouring pop-up: a mode it does not offer shows item 2, an
// unknown item gives colouring by expense or receipt.
short ORVOperationColor2MenuItem(ColorMode mode);
ColorMode ORVMenuItem2OperationColor(short item);
// The invoice-colouring pop-up: a mode it does not offer shows item 1, an
// unknown item gives colouring by document kind.
short ORVFactureColor2MenuItem(ColorMode mode);
ColorMode ORVMenuItem2FactureColor(short item);

// The eight bytes of `value` in reverse order.
unsigned long long _OSSwapInt64(unsigned long long value);
