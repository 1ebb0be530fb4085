/*
 * Carries out the actions on single operations and split lines: adding, editing, deleting, and
 * moving overdue dates forward. Each action keeps positions, not records, and reads the operation
 * afresh when it runs; every change goes through the base action's add, modify and delete steps.
 * RecordAction answers whether something was done, so a cancel after a first accepted change still
 * counts as done. Deletions and date changes ask for confirmation first. Where several records are
 * concerned, what to change is gathered before the first change, since walking the operations and
 * changing them must not overlap.
 */
#include "app/account/actions/ORVCompteOperationActions.h"

#include "app/account/actions/ORVCompteActionLists.h"
#include "app/account/actions/ORVCompteActionSteps.h"

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/datasets/ORVCompteSetsAccount.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/account/document/ORVStackCompteLoad.h"
#include "app/account/document/ORVTransfers.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/persistence/CPResourceSet.h"
#include "system/SystemFeedback.h"

namespace {

// Indexes in kCompteOperationsUndoList, which holds the confirmation questions of the date actions
// as well as the undo and redo texts. The deletion question is the exception: it is read from
// kCompteQuestionsList.
constexpr short kRedoEditOperation = 5;
constexpr short kUndoEditOperation = 6;
constexpr short kRedoEditSousOperation = 7;
constexpr short kUndoEditSousOperation = 8;
constexpr short kAdjustDatesPointageQuestion = 9;  // "Reporter les dates de pointage des opérations prévues ..."
constexpr short kRedoAdjustDatesPointage = 10;
constexpr short kUndoAdjustDatesPointage = 11;
constexpr short kAdjustOpPrevuesQuestion = 14;  // "Reporter les dates des opérations prévues après ce jour ?"
constexpr short kRedoAdjustOpPrevues = 15;
constexpr short kUndoAdjustOpPrevues = 16;
constexpr short kDeleteQuestion = 53;  // "Confirmez-vous la suppression d'une ou plusieurs opérations ?"

// Read at the moment of the call. The two date actions use it to skip their confirmation question.
bool OptionKeyHeld()
{
    return (CPGetKeyModifiers() & kModifierOption) != 0;
}

// The positions of an operation's live split lines, in their stored order.
// Gathered before anything changes them: a walk does not survive a change.
std::vector<unsigned int> LinePositions(ORVCompte& compte, Operation& op)
{
    // The positions stay usable while the lines are deleted one after another, which the host's
    // first/next walk would not.
    std::vector<unsigned int> positions;
    SousOperation line;
    unsigned int at = 0;
    ORVCompteModuleHost& host = ORVCompteModuleHostOf(compte);
    for (bool found = host.GetFirstSousOperation(op, &line, &at); found;
         found = host.GetNextSousOperation(op, &line, &at))
        positions.push_back(at);
    return positions;
}

// Deletes the operation at `position` with its split lines, each recorded,
// its transfer counterpart first when `withVirement`.
void DeleteWholeOperation(ORVCompteAction& action, unsigned int position, Operation& op, bool withVirement)
{
    // The operation goes last because the steps before it still refer to it by position. Only live
    // lines are listed, so a split line deleted earlier in the same action is not recorded a
    // second time. A single deletion passes true for `withVirement`, the deletion of detail lines
    // passes false.
    ORVCompte& compte = action.GetCompte();
    for (const unsigned int linePosition : LinePositions(compte, op))
        action.DeleteSousOperation(position, linePosition, true);
    if (withVirement)
        ORVTransfersOf(compte).HandleOperationVirementDelete(position, op, true, true);
    action.DeleteOperation(position);
}

}  // namespace

// New operations

ORVCompteAddOperationsAction::ORVCompteAddOperationsAction(ORVCompte& compte, bool securities)
    : ORVCompteAction(kCompteOperationsUndoList, kUndoNewOperations, kCompteOperationsUndoList, kRedoNewOperations,
                      compte),
      mSecurities(securities)
{
}

// The outer loop creates operations one after another until the dialog is cancelled. The inner
// loop keeps reopening the dialog on the operation just added for as long as the user asks for
// split lines. Cancelling there ends both loops, but the operation and its lines stay, and the
// action still counts as done.
bool ORVCompteAddOperationsAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    // The dialogs open where the group keeps its dialogs.
    Point where = ORVCompteSetsAccountOf(compte).GetEnumerationPos();
    ORVCompteOperationDialog dialog(ORVCurrentUserDocument(), &ORVCompteInterfaceOf(compte), false, &where);
    bool added = false;
    bool confirmed = true;
    while (confirmed) {
        // A fresh record on each pass, so nothing typed for the previous operation carries over;
        // the securities choice applies to all of them.
        Operation op(ORVCompteInterfaceOf(compte), mSecurities);
        ORVOperationEditing editing;
        confirmed = editing.Edit(dialog, true, false, 0, 0, op, nullptr);
        if (!confirmed)
            break;
        unsigned int position = 0;
        // Added before any split line is asked for, because the lines need the position of a
        // stored operation.
        AddOperation(op, &position);
        added = true;

        while (confirmed && editing.again) {
            ORVAddAskedSousOperations(*this, position, editing);
            // Read back because adding split lines may have changed the stored operation; editing
            // the older copy would overwrite those changes.
            op = ORVActionReadOperation(compte, position);
            confirmed = editing.Edit(dialog, false, false, 0, 0, op, nullptr);
            if (confirmed)
                ModifyOperation(position, op, true);
        }
        // Reached after a cancelled reopening too, since the operation is already in the account,
        // and done once its amount and lines are final.
        ORVFollowOperationVirement(*this, position);
    }
    return added;
}

// New split lines

ORVCompteAddSsOperationAction::ORVCompteAddSsOperationAction(ORVCompte& compte, unsigned int position)
    : ORVCompteAction(kCompteOperationsUndoList, kUndoNewSousOperations, kCompteOperationsUndoList,
                      kRedoNewSousOperations, compte),
      mPosition(position)
{
}

// The VAT is aligned only after lines were really added; when none was, the action ends with
// nothing done.
bool ORVCompteAddSsOperationAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    ORVActionReadOperation(compte, mPosition);
    if (!ORVAddSousOperationsByHand(*this, mPosition, false))
        return false;
    ORVAlignSousOperationsTva(*this, mPosition);
    return true;
}

// Editing

ORVCompteEditOperationAction::ORVCompteEditOperationAction(ORVCompte& compte, unsigned int position, short* move)
    : ORVCompteAction(kCompteOperationsUndoList, kUndoEditOperation, kCompteOperationsUndoList, kRedoEditOperation,
                      compte),
      mPosition(position),
      mMove(move)
{
}

bool ORVCompteEditOperationAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    // The dialogs open where the group keeps its dialogs.
    Point where = ORVCompteSetsAccountOf(compte).GetEnumerationPos();
    ORVCompteOperationDialog dialog(ORVCurrentUserDocument(), &ORVCompteInterfaceOf(compte), false, &where);
    // Two copies with different roles: `stored` is the operation as the account has it, the
    // reference for the lock rule, and `record` is what the dialog edits.
    Operation stored = ORVActionReadOperation(compte, mPosition);
    Operation record = stored;
    ORVOperationEditing editing;
    bool modified = false;
    for (;;) {
        // A cancel drops only what was typed since the last accepted pass; changes stored by
        // earlier passes remain, and `modified` keeps the action alive for undo.
        if (!editing.Edit(dialog, false, false, 0, mPosition, record, mMove))
            break;
        // A refusal is shown and the dialog reopens on what the user typed.
        if (!CanModifyOperation(stored, record, true))
            continue;
        // Stored before the split lines are handled, so that they are added to the operation as
        // just edited and not to its former state.
        ModifyOperation(mPosition, record, true);
        modified = true;
        if (!editing.again)
            break;
        // Reopening was asked for one of two reasons: lines entered by hand, followed by the VAT
        // alignment if any was added, or a predefined list chosen in the dialog.
        if (editing.splitRequest) {
            if (ORVAddSousOperationsByHand(*this, mPosition, true))
                ORVAlignSousOperationsTva(*this, mPosition);
        } else {
            ORVAddPredefinedSousOperations(*this, mPosition, editing.predefinedList, false);
        }
        // The dialog reopens on the operation as it is now stored, which the
        // lock rule is checked against from then on.
        stored = ORVActionReadOperation(compte, mPosition);
        record = stored;
    }
    // The transfer is followed once, after the last pass, rather than after each intermediate
    // state, and not at all when no change was accepted.
    if (modified)
        ORVFollowOperationVirement(*this, mPosition);
    return modified;
}

ORVCompteEditSsOperationAction::ORVCompteEditSsOperationAction(ORVCompte& compte, unsigned int position,
                                                               unsigned int linePosition)
    : ORVCompteAction(kCompteOperationsUndoList, kUndoEditSousOperation, kCompteOperationsUndoList,
                      kRedoEditSousOperation, compte),
      mPosition(position),
      mLinePosition(linePosition)
{
}

bool ORVCompteEditSsOperationAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    Operation op = ORVActionReadOperation(compte, mPosition);
    SousOperation line;
    // A deleted line can still be read from the store, hence the test of its flag. A missing or
    // deleted line raises an exception instead of a quiet false, as there is nothing to open the
    // dialog on.
    if (!ORVCompteStoreOf(compte).GetSousOperation(mLinePosition, &line) || line.header.deleted)
        throw CPException(short(1));
    // The dialogs open where the group keeps its dialogs.
    Point where = ORVCompteSetsAccountOf(compte).GetEnumerationPos();
    ORVCompteSsOperationDialog dialog(ORVCurrentUserDocument(), &ORVCompteInterfaceOf(compte), &where);
    // The dialog edits the local copy in place, so a cancel simply drops it.
    if (!dialog.EditSousOperation(false, false, op, 0, &line))
        return false;
    ModifySousOperation(mPosition, line, mLinePosition, false);
    return true;
}

// Deleting

ORVCompteDeleteOperationAction::ORVCompteDeleteOperationAction(ORVCompte& compte, unsigned int position)
    : ORVCompteAction(kCompteEditUndoList, kUndoDelete, kCompteEditUndoList, kRedoDelete, compte), mPosition(position)
{
}

bool ORVCompteDeleteOperationAction::RecordAction()
{
    // Asked before the operation is even read; a refusal leaves nothing recorded.
    if (!CPConfirmDialog(kCompteQuestionsList, kDeleteQuestion))
        return false;
    ORVCompte& compte = GetCompte();
    return ORVInCompteLoad(compte, [&] {
        Operation op = ORVActionReadOperation(compte, mPosition);
        // The lock rule is checked on the whole operation before its first split line goes,
        // otherwise a refusal could leave it stripped of its lines.
        if (!CanDeleteOperation(op, true))
            return false;
        DeleteWholeOperation(*this, mPosition, op, true);
        return true;
    });
}

ORVCompteDeleteSousOperationAction::ORVCompteDeleteSousOperationAction(ORVCompte& compte, unsigned int position,
                                                                       unsigned int linePosition)
    : ORVCompteAction(kCompteEditUndoList, kUndoDelete, kCompteEditUndoList, kRedoDelete, compte),
      mPosition(position),
      mLinePosition(linePosition)
{
}

bool ORVCompteDeleteSousOperationAction::RecordAction()
{
    if (!CPConfirmDialog(kCompteQuestionsList, kDeleteQuestion))
        return false;
    return ORVInCompteLoad(GetCompte(), [&] {
        DeleteSousOperation(mPosition, mLinePosition, true);
        return true;
    });
}

ORVCompteDeleteDetailItemsAction::ORVCompteDeleteDetailItemsAction(ORVCompte& compte,
                                                                   const CPArray_T<DetailItem>& lines)
    : ORVCompteAction(kCompteEditUndoList, kUndoDelete, kCompteEditUndoList, kRedoDelete, compte)
{
    // The lines are copied, so the action does not depend on the caller's array once it is built.
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        DetailItem item;
        lines.GetArrayItem(index, &item);
        mLines.AddItem(item);
    }
}

// Two passes over the selection: split lines first, then operations. With an operation and one of
// its lines both selected, the line goes in the first pass, and the second finds only the lines
// still live, so none is deleted twice.
bool ORVCompteDeleteDetailItemsAction::RecordAction()
{
    if (!CPConfirmDialog(kCompteQuestionsList, kDeleteQuestion))
        return false;
    ORVCompte& compte = GetCompte();
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    return ORVInCompteLoad(compte, [&] {
        std::vector<DetailItem> lines;
        for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
            DetailItem item;
            mLines.GetArrayItem(index, &item);
            lines.push_back(item);
        }
        // A record can be met twice (its line and its VAT line): each goes once,
        // so that undo brings each back once.
        std::set<unsigned int> linesDone;
        std::set<unsigned int> operationsDone;  // deleted, or refused by the lock date
        bool deleted = false;

        for (const DetailItem& item : lines) {
            if (item.type != kORVDetailSousOperation && item.type != kORVDetailSousOperationTVA)
                continue;
            SousOperation line;
            Operation op;
            // The set is tested first, so the second line naming a record stops there. With a
            // split line at position 7 and its VAT line both selected, the first deletes it and
            // the second is passed over.
            if (!linesDone.insert(item.sousOpPosition).second || !store.GetOperation(item.opPosition, &op) ||
                !store.GetSousOperation(item.sousOpPosition, &line) || line.header.deleted)
                continue;
            DeleteSousOperation(item.opPosition, item.sousOpPosition, false);
            deleted = true;
        }
        for (const DetailItem& item : lines) {
            if (item.type != kORVDetailOperation && item.type != kORVDetailOperationTVA)
                continue;
            Operation op;
            // The position is noted before the lock rule is asked, so an operation refused on its
            // own line is not asked about again, with a second alert, on its VAT line.
            if (!operationsDone.insert(item.opPosition).second || !store.GetOperation(item.opPosition, &op))
                continue;
            // A refusal skips this operation only; the others still go, and the action counts as
            // done if at least one record was deleted.
            if (!CanDeleteOperation(op, true))
                continue;
            DeleteWholeOperation(*this, item.opPosition, op, false);
            deleted = true;
        }
        return deleted;
    });
}

// Adjusting dates

ORVCompteAdjustDatesPointageAction::ORVCompteAdjustDatesPointageAction(ORVCompte& compte)
    : ORVCompteAction(kCompteOperationsUndoList, kUndoAdjustDatesPointage, kCompteOperationsUndoList,
                      kRedoAdjustDatesPointage, compte)
{
}

bool ORVCompteAdjustDatesPointageAction::RecordAction()
{
    const CPDate today = CPGetDate();
    ORVCompte& compte = GetCompte();
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    return ORVInCompteLoad(compte, [&] {
        CPResourceSet& modes = store.GetModes();
        if (!OptionKeyHeld() && !CPConfirmDialog(kCompteOperationsUndoList, kAdjustDatesPointageQuestion))
            return false;
        unsigned int lastPointe = 0;
        // Without a last pointing date there is no day to move the operations past, so nothing is
        // changed.
        if (!ORVPointingDatesOf(compte).GetLastDatePointe(&lastPointe))
            return false;
        // Comparisons are made on day numbers, so the time of day held in the dates plays no part.
        const long todayDay = CPGetDayNumber(today);
        const long lastDay = CPGetDayNumber(lastPointe);

        // The changes are gathered first and stored once nothing walks the file.
        std::vector<std::pair<unsigned int, Operation>> changes;
        Operation op;
        unsigned int position = 0;
        for (bool found = store.GetFirstOperation(&op, &position); found;
             found = store.GetNextOperation(&op, &position)) {
            bool changed = false;
            // First rule: a planned operation whose pointing date is today or earlier moves to
            // tomorrow. The second rule below then looks at the date this one has just set. With
            // today the 10th and the last pointing on the 15th, a planned operation pointed on the
            // 5th goes to the 11th, then, with no deferred mode, to the 16th; with the last
            // pointing on the 5th it stays at the 11th.
            if (op.status == kOpPrevue && CPGetDayNumber(op.GetDatePointe()) <= todayDay) {
                op.datePointe = today + kCPSecondsPerDay;
                changed = true;
            }
            if (op.status != kOpPointee && CPGetDayNumber(op.GetDatePointe()) <= lastDay) {
                bool byMode = false;
                Mode mode;
                // A mode number of 0 means no mode, and one that no longer exists or cannot be
                // read is treated alike: the operation takes the plain rule, the day after the
                // last pointing.
                if (op.mode != 0 && modes.ResourceExists(op.mode) && modes.ReadResource(op.mode, &mode, sizeof mode)) {
                    const ModeTypeInfo* rule = nullptr;
                    // The sign of the amount chooses between the mode's debit and credit rule. An
                    // amount of zero has neither and takes the day after the last pointing.
                    if (op.montant < 0)
                        rule = &mode.debitModeType;
                    else if (op.montant > 0)
                        rule = &mode.creditModeType;
                    // Only an enabled rule of the deferred type gives its own date, worked out
                    // from the last pointing date and not from the operation's date.
                    if (rule && rule->Enabled && rule->ModeType == kModeTypeDiffered) {
                        op.datePointe = ORVPointingDatesOf(compte).DateToDatePointe(lastPointe, *rule);
                        byMode = true;
                    }
                }
                if (!byMode)
                    op.datePointe = lastPointe + kCPSecondsPerDay;
                changed = true;
            }
            if (changed)
                changes.emplace_back(position, op);
        }
        // The walk is over at this point, so storing the records cannot disturb it.
        for (auto& [where, changedOp] : changes)
            ModifyOperation(where, changedOp, true);
        // An empty list reports nothing done, so no undo step remains for an account whose dates
        // were already right.
        return !changes.empty();
    });
}

ORVCompteAdjustOpPrevuesAction::ORVCompteAdjustOpPrevuesAction(ORVCompte& compte)
    : ORVCompteAction(kCompteOperationsUndoList, kUndoAdjustOpPrevues, kCompteOperationsUndoList, kRedoAdjustOpPrevues,
                      compte)
{
}

// Moves every planned operation dated today or earlier to tomorrow, keeping its pointing date.
// With today the 10th, those of the 3rd and the 10th go to the 11th and one of the 12th stays. A
// second run on the same day finds nothing left to move and reports nothing done.
bool ORVCompteAdjustOpPrevuesAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    return ORVInCompteLoad(compte, [&] {
        const CPDate today = CPGetDate();
        if (!OptionKeyHeld() && !CPConfirmDialog(kCompteOperationsUndoList, kAdjustOpPrevuesQuestion))
            return false;
        const long todayDay = CPGetDayNumber(today);
        std::vector<std::pair<unsigned int, Operation>> changes;
        Operation op;
        unsigned int position = 0;
        for (bool found = store.GetFirstOperation(&op, &position); found;
             found = store.GetNextOperation(&op, &position)) {
            // Today itself is included, since the result has to lie after this day; operations no
            // longer planned keep their date however old it is.
            if (op.status != kOpPrevue || CPGetDayNumber(op.date) > todayDay)
                continue;
            op.date = today + kCPSecondsPerDay;
            changes.emplace_back(position, op);
        }
        for (auto& [where, changedOp] : changes)
            ModifyOperation(where, changedOp, true);
        return !changes.empty();
    });
}
