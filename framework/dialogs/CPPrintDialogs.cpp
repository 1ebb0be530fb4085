/*
 * Gives print dialogs a shared base that holds the format and converts item numbers, with hooks a
 * subclass can override. Page setup alone runs a modal loop here, sending OK and Cancel to
 * HandleCloseAction and other hits to HandleItemAction; the print job dialog accepts at once.
 */
#include "framework/dialogs/CPPrintDialogs.h"

CPPrintDialog::CPPrintDialog(CPPrintFormat& format, short dialogId, CPDialogFilterProc filter)
    : CPDialog(dialogId, filter, nullptr, 0, 0, 0, 0, 0), mFormat(&format), mDialogId(dialogId)
{
}

void CPPrintDialog::InstallCustomDialog()
{
    InitCustomDialog();
}

void CPPrintDialog::InitCustomDialog() {}

bool CPPrintDialog::Display()
{
    return false;
}

void CPPrintDialog::HandleItemAction(short item)
{
    HandleDefaultAction(item);
}

bool CPPrintDialog::HandleCloseAction(bool accepted)
{
    return accepted;
}

short CPPrintDialog::CustomToDialogItem(short n) const
{
    // With the first custom item at 3, custom item 1 is dialog item 3 and custom item 2 is item 4;
    // the first custom item must be set before either conversion means anything.
    return static_cast<short>(n + mFirstCustomItem - 1);
}

short CPPrintDialog::DialogToCustomItem(short item) const
{
    return static_cast<short>(item - mFirstCustomItem + 1);
}

CPPageSetupDialog::CPPageSetupDialog(CPPrintFormat& format, short dialogId, CPDialogFilterProc filter)
    : CPPrintDialog(format, dialogId, filter)
{
    if (GetNbOfItems() >= 2) {
        SetDefaultItem(1);
        SetCancelItem(2);
    }
    if (GetNbOfItems() >= 3)
        SetFirstCustomItem(3);
}

bool CPPageSetupDialog::Display()
{
    if (GetNbOfItems() < 2)
        return false;
    Show();
    for (;;) {
        const short hit = WaitForAction();
        // Zero or negative hits name no item.
        if (hit <= 0)
            continue;
        if (hit == 1 || hit == 2) {
            // OK or Cancel closes the dialog just when the default handling agrees; otherwise the
            // loop goes on.
            if (HandleDefaultAction(hit))
                return HandleCloseAction(hit == 1);
            continue;
        }
        HandleItemAction(hit);
    }
}

void CPPageSetupDialog::InitCustomDialog()
{
    CPPrintDialog::InitCustomDialog();
}

CPPrintJobDialog::CPPrintJobDialog(CPPrintFormat& format, short dialogId, CPDialogFilterProc filter)
    : CPPrintDialog(format, dialogId, filter)
{
}

void CPPrintJobDialog::InitCustomDialog()
{
    CPPrintDialog::InitCustomDialog();
}

bool CPPrintJobDialog::Display()
{
    return true;
}
