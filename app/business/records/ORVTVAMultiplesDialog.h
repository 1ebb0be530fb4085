#pragma once
// The split of an amount including VAT over several VAT rates, on dialog
// 1510: up to nine rated rows, each a rate with its base, VAT and total,
// the row after the last rated one showing what remains to be split, and a
// line with the amounts to reach. A row whose rate is chosen or whose
// amount is typed works its other amounts out from the rate; "Ajuster"
// puts what remains into the last rated row.

#include "app/records/ORVOperation.h"
#include "framework/core/CPCollections.h"
#include "framework/persistence/CPResourceSet.h"

class ORVUserInterface;
struct TauxTVA;

// Items of the dialog: rows r = 1 to 10 each hold the rate pop-up 4r+2 and
// the base, VAT and total fields 4r+3 to 4r+5.
enum : short {
    kORVTVAMultOK = 1,
    kORVTVAMultCancel = 2,
    kORVTVAMultRows = 10,
    kORVTVAMultRemainderBase = 46,  // 47 VAT, 48 total
    kORVTVAMultTotalTitle = 49,
    kORVTVAMultTargetBase = 50,  // 51 VAT, 52 total
    kORVTVAMultAdjust = 53,
};
constexpr short ORVTVAMultRateItem(short row)
{
    return static_cast<short>(4 * row + 2);
}
constexpr short ORVTVAMultBaseItem(short row)
{
    return static_cast<short>(4 * row + 3);
}
constexpr short ORVTVAMultVATItem(short row)
{
    return static_cast<short>(4 * row + 4);
}
constexpr short ORVTVAMultTotalItem(short row)
{
    return static_cast<short>(4 * row + 5);
}

// Splits `total` (including VAT) over the rates of `rates`, amounts at the
// group's decimals and grouping. `vatTotal` is the VAT to reach; below
// 0.0001 in size the VAT to reach follows the rows. `items` is the split
// shown at opening (its first ten entries; an entry without rate ends the
// rated rows) and, on OK, the result: one entry per rated row, then one
// without rate for a remainder that is not zero; `vatSum` and `totalSum`
// (may be null) then take the rated rows' VAT and totals. OK is refused,
// with the field's message, while a field holds a text that is no number.
// True on OK; false after "Annuler", nothing written.
bool ORVTVAMultiplesDialog(ORVUserInterface& group, CPResourceSet_T<TauxTVA>& rates, double vatTotal, double total,
                           CPArray_T<ORVTVAMultipleItem>& items, double* vatSum, double* totalSum);
