#include "framework/dialogs/CPStackDialog.h"

#include "framework/core/CPException.h"
#include "framework/dialogs/CPDialog.h"

CPStackDialog::CPStackDialog(CPDialog* dialog) : mGuardedDialog(dialog)
{
    if (!mGuardedDialog)
        throw CPException(short{2});
}

CPStackDialog::~CPStackDialog() = default;

CPStackDialogPos::CPStackDialogPos(CPDialog* dialog, Point* position) : mGuardedDialog(dialog), mSavedPosition(position)
{
    mGuardedDialog->SetPosition(*mSavedPosition);
}

CPStackDialogPos::~CPStackDialogPos()
{
    *mSavedPosition = mGuardedDialog->GetPosition();
}
