// The record-dialog service's entries for the opening events, the account
// choosers, the transfer dialogs and the selection editors.

#include "app/account/document/ORVCompteAccess.h"
#include "app/editors/ORVCompteChoosers.h"
#include "app/editors/ORVCompteEventsDialog.h"
#include "app/editors/ORVEditorDialogs.h"
#include "app/editors/ORVOpSelectionMaskDialog.h"
#include "app/editors/ORVVirementDialogs.h"
#include "app/group/document/ORVGroupAccess.h"

bool ORVEditorDialogs::EditCompteEvents(ORVCompteInterface* compte, CPArray_T<ORVOpenEvent>& events)
{
    // The null test comes first, so without an account no dialog runs and the caller gets the same
    // false as for a cancel. `events` goes by reference: whatever the dialog changes in the array,
    // the caller sees.
    return compte && ORVRunCompteEventsDialog(compte, events);
}

bool ORVEditorDialogs::ChooseCompte(CPObjectArray_T<ORVCompteDocumentInterface>& comptes,
                                    ORVCompteDocumentInterface** chosen, bool exclude)
{
    return ORVRunChooseCompteDialog(comptes, chosen, exclude);
}

bool ORVEditorDialogs::ChooseComptes(const CPFileSpecArray& all, CPFileSpecArray& chosen)
{
    return ORVRunChooseComptesDialog(all, chosen);
}

bool ORVEditorDialogs::EditCompteVirement(bool* sameSign, bool* keepLink)
{
    return ORVRunVirementDialog(sameSign, keepLink);
}

bool ORVEditorDialogs::ChooseCompteVirement(ORVCompteInterface* compte, bool atEntry, short* targetID,
                                            unsigned char* name, CompteTarget* target, Point* position)
{
    // The chooser needs the account behind the interface. A null result here ends the call as a
    // cancel, before `targetID`, `name`, `target` or `position` is handed on.
    auto* account = ORVCompteOf(compte);
    return account && ORVRunChooseVirementDialog(account, atEntry, targetID, name, target, position);
}

bool ORVEditorDialogs::EditUserSelection(ORVUserDocumentInterface* group, unsigned char* name, ORVSelectionMask* mask,
                                         bool named, bool listModes, bool splitLines, bool forceSplitLines)
{
    // The editor works on the group's preferences rather than on the interface passed in. Without
    // them the && stops, and `name` and `mask` stay as the caller filled them.
    auto* preferences = ORVUserPreferencesOf(group);
    return preferences &&
           ORVRunUserSelectionDialog(preferences, name, mask, named, listModes, splitLines, forceSplitLines);
}

bool ORVEditorDialogs::EditCompteSelection(ORVCompteInterface* compte, unsigned char* name, ORVSelectionMask* mask,
                                           bool named, bool listModes, bool splitLines, bool forceSplitLines)
{
    auto* account = ORVCompteOf(compte);
    // The flags are four adjacent bools, in the same order as for the group's editor above; a
    // swapped pair would still compile.
    return account && ORVRunCompteSelectionDialog(account, name, mask, named, listModes, splitLines, forceSplitLines);
}
