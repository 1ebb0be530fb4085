/*
 * Keeps one maker pointer for the whole program and runs the dialog it makes over a caller's mask,
 * passing back the dialog's own answer.
 */
#include "app/business/records/ORVFacturesSelection.h"

#include "app/records/ORVUserInterface.h"

namespace {

ORVFacturesSelMaskDialogMaker* gFacturesSelMaskDialogMaker = nullptr;

}  // namespace

ORVFacturesSelMaskDialogMaker* ORVSetFacturesSelMaskDialogMaker(ORVFacturesSelMaskDialogMaker* maker)
{
    // The old pointer is saved before it is overwritten, so a caller can reinstall it later.
    ORVFacturesSelMaskDialogMaker* previous = gFacturesSelMaskDialogMaker;
    gFacturesSelMaskDialogMaker = maker;
    return previous;
}

ORVFacturesSelMaskDialogMaker* ORVGetFacturesSelMaskDialogMaker()
{
    return gFacturesSelMaskDialogMaker;
}

bool ORVFacturesSelectionDialog(ORVUserInterface& group, unsigned char* name, ORVFacturesSelMask* mask,
                                bool editSaved)
{
    if (mask == nullptr || gFacturesSelMaskDialogMaker == nullptr)
        return false;
    std::unique_ptr<ORVFacturesSelMaskDialogBase> dialog =
        gFacturesSelMaskDialogMaker->MakeFacturesSelMaskDialog(group, editSaved);
    if (!dialog)
        return false;
    // The place must be set before EditSelectionMask, which runs the dialog until it is answered.
    dialog->SetDialogPosition(group.GetOperationDialogPos());
    return dialog->EditSelectionMask(name, mask);
}
