#pragma once
// The invoice selection editor: the selection-mask dialog over one invoice
// selection mask and the group's saved invoice selections, which the
// invoice window's "show" and "find" commands and the editing of a saved
// selection open. The invoicing folder makes the dialog with its criteria
// through the maker the program installs; the editing loop is the
// selection-mask editor's. Without a maker nothing opens and the answer is
// false.

#include <memory>

#include "app/totals/ORVSelectionMaskEditor.h"

class ORVUserInterface;
// The invoice selection criteria, a record of the group's business data,
// and the group's saved selections of them; this folder only hands them on.
struct ORVFacturesSelMask;
class ORVUserFacturesSelSet;

// The dialog over one invoice selection mask and the saved selections.
using ORVFacturesSelMaskDialogBase = ORVSelectionMaskDialog_T<ORVFacturesSelMask, ORVUserFacturesSelSet>;

class ORVFacturesSelMaskDialogMaker {
public:
    virtual ~ORVFacturesSelMaskDialogMaker() = default;
    // The dialog over the group's saved invoice selections, its choosers
    // at the group's list-choice place; `editSaved` shows "Renommer"
    // instead of "Mémoriser". Null when it cannot be made.
    virtual std::unique_ptr<ORVFacturesSelMaskDialogBase> MakeFacturesSelMaskDialog(ORVUserInterface& group,
                                                                                     bool editSaved) = 0;
};

// Installs `maker` (not owned; null removes it) and returns the previous one.
ORVFacturesSelMaskDialogMaker* ORVSetFacturesSelMaskDialogMaker(ORVFacturesSelMaskDialogMaker* maker);
ORVFacturesSelMaskDialogMaker* ORVGetFacturesSelMaskDialogMaker();

// Edits `mask` (written on OK only) under `name` (256 bytes, may be null:
// the title and the saved selection edited; "Renommer" changes it in
// place), the dialog at the group's operation-dialog place for the whole
// call and its last place stored back there. True on OK; false, nothing
// opened, without a mask or a maker.
bool ORVFacturesSelectionDialog(ORVUserInterface& group, unsigned char* name, ORVFacturesSelMask* mask,
                                bool editSaved);
