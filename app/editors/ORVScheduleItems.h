#pragma once
// What the schedule editors (scheduled operations and simulations) share:
// the twelve month boxes of a month filter, and the items a linked loan or
// investment fills in.

#include <array>
#include <memory>

#include "app/records/ORVTitre.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/dialogs/CPDialogTextItems.h"

class ORVUserInterface;

// Boxes `first` to `first` + 11, January to December.
class ORVMonthFilterBoxes {
public:
    template <class Record>
    ORVMonthFilterBoxes(CPDialog* dialog, short first, const Record& record)
    {
        for (unsigned short m = 1; m <= 12; ++m)
            mBoxes[m - 1] =
                std::make_unique<CPDialogCheckBox>(dialog, static_cast<short>(first + m - 1), record.IsValidMonth(m));
    }
    template <class Record>
    void Write(Record& record) const
    {
        for (unsigned short m = 1; m <= 12; ++m)
            record.SetMonthFilter(m, mBoxes[m - 1]->GetValue());
    }

private:
    std::array<std::unique_ptr<CPDialogCheckBox>, 12> mBoxes;
};

// The items a loan or investment accepted in the loan dialog fills in.
struct ORVLoanScheduleItems {
    CPDialogLongTextItem& periode;
    CPDialogPopUpItem& periodeUnit;
    CPDialogCheckBox& hasNbrLimit;
    CPDialogLongTextItem& numberLimit;
    CPDialogComboItem& debCred;
    CPDialogTextItem& montant;
};

// Runs the loan dialog on `loan` (with "Annuler" when `showCancel`); when
// the user accepts it, fills the items: every month, the number limit on
// with the loan's duration in months, an expense for the investments with
// deposits and the loan, a receipt for the monthly income, with the loan's
// result as amount written as the group writes amounts. The next date
// stays. True when the loan was accepted.
bool ORVLinkScheduleToLoan(PlacementEmprunt& loan, bool showCancel, const ORVLoanScheduleItems& items,
                           const ORVUserInterface& group);

// Before each wait: the limit date may not come before the next date, nor
// be empty, while its box is on.
void ORVUpdateDateLimit(const CPDialogCheckBox& box, CPDialogDateTextItem& limit, CPDate next);
// The limit's box was clicked: the default handling, then the limit date
// selected when the box is now on.
void ORVDateLimitClicked(CPDialog& dialog, CPDialogCheckBox& box, CPDialogDateTextItem& limit);

// Menu description 19: the time units day to year, entry = unit - 2.
inline constexpr short kORVTimeUnitsMenu = 19;
