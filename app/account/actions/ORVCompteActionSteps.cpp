/*
 * Operations are re-read from the account by position before each decision, so every step sees the
 * split-line totals as they stand after the step before it. The editor's answers, kept in
 * ORVOperationEditing, decide whether split lines are typed in or made from a predefined list; the
 * VAT is then compared and the editor may reopen. Writes go through the ORVCompteAction passed in,
 * which makes them undoable, and an exception raised here travels up to its DoAction, which takes
 * back what was recorded.
 */
#include "app/account/actions/ORVCompteActionSteps.h"

#include <cmath>

#include "app/account/actions/ORVCompteAction.h"
#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/datasets/ORVCompteSetsAccount.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVPredefinedSplitLines.h"
#include "app/account/document/ORVTransfers.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr short kTvaQuestionList = 629;
constexpr short kTvaQuestion = 22;  // "Souhaitez-vous calculer la TVA de l'opération pour qu'elle soit égale ..."

}  // namespace

// The comparison is strict and ignores the sign: a difference of 0.00005 or -0.00005 counts as
// zero, one of 0.01 does not.
bool ORVActionIsZero(double value)
{
    return std::fabs(value) < kORVActionTolerance;
}

Operation ORVActionReadOperation(ORVCompte& compte, unsigned int position)
{
    Operation op;
    if (!ORVCompteStoreOf(compte).GetOperation(position, &op))
        throw CPException(short(1));
    return op;
}

std::vector<ORVStoredSousOperation> ORVActionReadSousOperations(ORVCompte& compte, Operation& op)
{
    std::vector<ORVStoredSousOperation> lines;
    SousOperation line;
    unsigned int at = 0;
    ORVCompteModuleHost& host = ORVCompteModuleHostOf(compte);
    // Each call refills the same `line` and `at`, so push_back must copy them before the next one.
    // An operation without split lines gives an empty vector.
    for (bool found = host.GetFirstSousOperation(op, &line, &at); found;
         found = host.GetNextSousOperation(op, &line, &at))
        lines.push_back({at, line});
    return lines;
}

bool ORVOperationEditing::Edit(ORVCompteOperationDialog& dialog, bool isNew, bool duplicate, short predefined,
                               unsigned int position, Operation& op, short* move)
{
    // The three answers are reset so that none survives from the previous opening, while the
    // ticket, text and VAT list carry over. `again` goes in as true: ORVEditAskedSousOperations
    // keeps looping until a confirmed opening leaves it false or the user cancels.
    again = true;
    splitRequest = false;
    predefinedList = 0;
    return dialog.EditOperation(isNew, duplicate, false, predefined, position, &op, &again, &splitRequest,
                                &predefinedList, &ticket, &ticketFlag, &vatList, text, move);
}

bool ORVEditNewOperation(ORVCompteAction& action, ORVCompteOperationDialog& dialog, ORVOperationEditing& editing,
                         short predefined, Operation& op)
{
    bool confirmed = editing.Edit(dialog, true, false, predefined, 0, op, nullptr);
    while (confirmed && !action.CanAddOperation(op, true))
        confirmed = editing.Edit(dialog, true, false, 0, 0, op, nullptr);
    return confirmed;
}

bool ORVEditAskedSousOperations(ORVCompteAction& action, ORVCompteOperationDialog& dialog, unsigned int position,
                                ORVOperationEditing& editing)
{
    // When `again` is already false on entry, nothing opens and the answer is true.
    bool confirmed = true;
    while (confirmed && editing.again) {
        // The lines are added before the operation is read, so that the editor shows totals that
        // include them.
        ORVAddAskedSousOperations(action, position, editing);
        Operation op = ORVActionReadOperation(action.GetCompte(), position);
        editing.vatList.Clear();
        // The editor writes into `op`, so the lock rule needs this untouched copy to compare with.
        const Operation stored = op;
        confirmed = editing.Edit(dialog, false, false, 0, 0, op, nullptr);
        while (confirmed && !action.CanModifyOperation(stored, op, true))
            confirmed = editing.Edit(dialog, false, false, 0, 0, op, nullptr);
        // A cancel drops only the edits in `op`; split lines added earlier in the loop stay
        // recorded in the action.
        if (confirmed)
            action.ModifyOperation(position, op, true);
    }
    return confirmed;
}

void ORVPresetUnsplit(const Operation& op, SousOperation& line)
{
    // With an amount of 100 and lines totalling 60, the new line opens at 40. Lines that exceed
    // the amount give a difference of the opposite sign.
    line.montant = op.montant - op.montantSousOp;
    line.montantTva = op.montantTva - op.montantTvaSousOp;
}

bool ORVAddSousOperationsByHand(ORVCompteAction& action, unsigned int position, bool withOperationInAction)
{
    ORVCompte& compte = action.GetCompte();
    // The editors open where the group keeps its dialogs.
    Point where = ORVCompteSetsAccountOf(compte).GetEnumerationPos();
    ORVCompteSsOperationDialog dialog(ORVCurrentUserDocument(), &ORVCompteInterfaceOf(compte), &where);
    bool added = false;
    for (;;) {
        // Read again on each pass because the line just added changes what remains. Reaching a
        // remainder of 0 does not end the loop; only a cancel does.
        Operation op = ORVActionReadOperation(compte, position);
        SousOperation line(op);
        ORVPresetUnsplit(op, line);
        if (!dialog.EditSousOperation(true, false, op, 0, &line))
            break;
        unsigned int linePosition = 0;
        action.AddSousOperation(position, line, &linePosition, withOperationInAction);
        added = true;
    }
    return added;
}

bool ORVAddPredefinedSousOperations(ORVCompteAction& action, unsigned int position, short predefined,
                                    bool withOperationInAction)
{
    ORVCompte& compte = action.GetCompte();
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    if (predefined == 0 || !store.GetOpPredSousOps().ResourceExists(predefined))
        return false;
    CPArray_T<short> ids;
    if (!store.GetOpPredSousOps().LoadArray(predefined, ids))
        return false;
    return ORVPredefinedSplitLinesOf(compte).CreateListOfSousOps(action, position, ids, withOperationInAction);
}

void ORVAlignSousOperationsTva(ORVCompteAction& action, unsigned int position)
{
    Operation op = ORVActionReadOperation(action.GetCompte(), position);
    if (op.tva != 0 || !ORVActionIsZero(op.montant - op.montantSousOp) ||
        ORVActionIsZero(op.montantTva - op.montantTvaSousOp))
        return;
    if (!CPYesOrNotDialog(kTvaQuestionList, kTvaQuestion))
        return;
    op.montantTva = op.montantTvaSousOp;
    action.ModifyOperation(position, op, false);
}

void ORVAddAskedSousOperations(ORVCompteAction& action, unsigned int position, const ORVOperationEditing& editing)
{
    // A request for entry by hand takes precedence over a predefined list. With neither,
    // predefinedList is 0, nothing is added and the VAT is left alone.
    const bool added = editing.splitRequest
                           ? ORVAddSousOperationsByHand(action, position, true)
                           : ORVAddPredefinedSousOperations(action, position, editing.predefinedList, true);
    if (added)
        ORVAlignSousOperationsTva(action, position);
}

void ORVFollowOperationVirement(ORVCompteAction& action, unsigned int position)
{
    ORVCompte& compte = action.GetCompte();
    Operation op = ORVActionReadOperation(compte, position);
    // The handler works on the local copy `op`; only a true answer stores that copy, through the
    // action.
    if (ORVTransfersOf(compte).HandleOperationVirement(position, &op, true, false, true, true))
        action.ModifyOperation(position, op, true);
}
