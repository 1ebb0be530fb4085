#include "app/editors/ORVScheduleItems.h"

#include "app/editors/ORVEmpruntPlacementEditor.h"
#include "app/records/ORVRecordLayout.h"
#include "app/records/ORVUserInterface.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/core/CPStringUtils.h"

bool ORVLinkScheduleToLoan(PlacementEmprunt& loan, bool showCancel, const ORVLoanScheduleItems& items,
                           const ORVUserInterface& group)
{
    constexpr short kMonthEntry = 3;
    if (!ORVRunEmpruntPlacementDialog(&loan, showCancel, group.GetDecimals(), group.GetThousands()))
        return false;
    items.periode.SetLong(1);
    items.periodeUnit.SetValue(kMonthEntry);
    items.hasNbrLimit.SetValue(true);
    items.numberLimit.SetLong(ORVEmpruntPlacementMonths(loan));
    switch (loan.type) {
        case kORVPlacementSimple:
        case kORVPlacementMensuel:
        case kORVEmprunt: items.debCred.SetValue(static_cast<short>(kMontantDebit + 1)); break;
        case kORVPlacementRevenus: items.debCred.SetValue(static_cast<short>(kMontantCredit + 1)); break;
        default: return true;
    }
    unsigned char text[256];
    items.montant.SetText(MacNumToStr(loan.resultat, text, group.GetDecimals(), group.GetThousands()));
    return true;
}

void ORVUpdateDateLimit(const CPDialogCheckBox& box, CPDialogDateTextItem& limit, CPDate next)
{
    limit.SetDateMini(box.GetValue() && next != 0 ? next : 0);
    limit.SetNotEmpty(box.GetValue());
}

void ORVDateLimitClicked(CPDialog& dialog, CPDialogCheckBox& box, CPDialogDateTextItem& limit)
{
    dialog.HandleDefaultAction(box.GetItemNumber());
    if (box.GetValue())
        limit.SelectAllText();
    limit.SetNotEmpty(box.GetValue());
}
