/*
 * Changes existing records from the register's selection: it sets operations to their split
 * totals, applies chosen values to many lines, or moves split lines to another operation. Each
 * path reads the stored record, asks whether its lock allows the change, and only then records it
 * through the base class steps. A refused line is skipped and the others go on, and the result
 * tells whether at least one line changed.
 */
#include "app/account/actions/ORVCompteListApplyActions.h"

#include <cmath>
#include <unordered_map>

#include "app/account/actions/ORVCompteActionLists.h"
#include "app/account/actions/ORVCompteActionSteps.h"
#include "app/account/actions/ORVCompteListReglerActions.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVStackCompteLoad.h"
#include "app/account/register/ORVCompteRegister.h"
#include "app/application/ORVRecordDialogs.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kRedoMove = 12;   // "Refaire Déplacer"
constexpr short kUndoMove = 13;   // "Annuler Déplacer"
constexpr short kRedoApply = 2;   // "Refaire Appliquer à"
constexpr short kUndoApply = 3;   // "Annuler Appliquer à"
constexpr short kRedoAjust = 40;  // "Refaire Additionner les sous-opérations"
constexpr short kUndoAjust = 41;  // "Annuler Additionner les sous-opérations"

constexpr short kRecalculateTva = 43;  // "Souhaitez-vous recalculer les montants de TVA ?"

// The amount with the sign the record asks for.
double Signed(double value, const ApplyRecord& record)
{
    // The sign already present does not matter: -30 becomes 30 for a credit, and 30 becomes -30
    // for any other value of `debCred`.
    const MontantType sign = record.debCred;
    return sign == kMontantCredit ? std::fabs(value) : -std::fabs(value);
}

// The fields an operation and a split line share, in the order the record
// gives them: the sign, the label, then the references.
template <typename Record>
void ApplyCommonFields(const ApplyRecord& record, Record& target)
{
    if (record.sameDebCred) {
        target.montant = Signed(target.montant, record);
        target.montantTva = Signed(target.montantTva, record);
        target.montantOrigine = Signed(target.montantOrigine, record);
    }
    if (record.sameLibelle)
        CPStrCopy(record.libelle, target.libelle, kCompteLibelleMax);
}

// Works for both record types because they use the same field names. Setting `tva` here changes
// the code only; the TVA amount stays as it is unless RecalculateTva follows.
template <typename Record>
void ApplyReferences(const ApplyRecord& record, Record& target)
{
    if (record.sameCategorie)
        target.categorie = record.categorie;
    if (record.sameAffectation)
        target.affectation = record.affectation;
    if (record.sameMois)
        target.mois = record.mois;
    if (record.sameTva)
        target.tva = record.tva;
    if (record.sameTiers)
        target.tiers = record.tiers;
    if (record.sameAffaire)
        target.affaire = record.affaire;
}

// Must run after ApplyCommonFields, since it computes from the amount with its final sign. It uses
// the record's TVA code, so it is meant only for a record that applies one; code 0 gives an amount
// of zero.
template <typename Record>
void RecalculateTva(ORVCompte& compte, const ApplyRecord& record, Record& target)
{
    const short tva = record.tva;
    target.montantTva = tva == 0 ? 0.0 : compte.CalculateTVA(target.montant, tva, false);
}

}  // namespace

// Adjusting to the split lines

ORVCompteListAjustTotalAction::ORVCompteListAjustTotalAction(ORVCompteRegister& list)
    : ORVCompteListAction(kCompteRegisterUndoList, kUndoAjust, kCompteRegisterUndoList, kRedoAjust, list, false)
{
}

// An operation of 100 whose split lines add up to 90 becomes 90, and its TVA follows the split TVA
// in the same way. Operations without split lines are passed over.
bool ORVCompteListAjustTotalAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    const CPArray_T<ListDataItem>& lines = GetCapturedLines();
    bool changed = false;
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        ListDataItem line;
        lines.GetArrayItem(index, &line);
        const ListDataType type = line.type;
        const unsigned int position = line.data.op.op;
        Operation stored;
        // The type is tested first, so `position` is not used for a line that is no operation.
        if (type != kListOperation || !compte.GetOperation(position, &stored) || stored.sousOpsNbr <= 0)
            continue;
        Operation op = stored;
        op.montant = stored.montantSousOp;
        op.montantTva = stored.montantTvaSousOp;
        // The amount now comes from the split lines, so an amount in another currency would no
        // longer correspond to it.
        op.deviseOrigine = 0;
        op.montantOrigine = 0;
        // A locked operation keeps its amounts; the others are still
        // adjusted.
        if (!CanModifyOperation(stored, op, true))
            continue;
        ModifyOperation(position, op, true);
        changed = true;
    }
    return changed;
}

// Applying values

ORVCompteListApplyAction::ORVCompteListApplyAction(ORVCompteRegister& list)
    : ORVCompteListAction(kCompteRegisterUndoList, kUndoApply, kCompteRegisterUndoList, kRedoApply, list, false)
{
}

// Both apply actions end here. The whole pass runs inside ORVInCompteLoad, which hands back the
// lambda's result.
bool ORVCompteListApplyAction::Apply(const ApplyRecord& record)
{
    ORVCompte& compte = GetCompte();
    return ORVInCompteLoad(compte, [&] {
        // Asked once before the loop and only when a TVA code is being applied, so one answer
        // holds for every line.
        const bool recalculate = record.sameTva && CPYesOrNotDialog(kCompteQuestionsList, kRecalculateTva);

        // Whether each operation's split lines may change, asked once.
        std::unordered_map<unsigned int, bool> linesMayChange;
        const CPArray_T<ListDataItem>& lines = GetCapturedLines();
        bool changed = false;
        for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
            ListDataItem line;
            lines.GetArrayItem(index, &line);
            const ListDataType type = line.type;
            if (type == kListOperation) {
                const unsigned int position = line.data.op.op;
                Operation stored;
                if (!compte.GetOperation(position, &stored))
                    continue;
                // All values go into this copy while `stored` stays as it was, so that the lock
                // check can compare the two. If it refuses, none of the values reach this
                // operation, not even those the lock might have allowed alone.
                Operation op = stored;
                ApplyCommonFields(record, op);
                if (record.sameStatus)
                    op.status = record.status;
                if (record.sameMode)
                    op.mode = record.mode;
                if (record.sameDate)
                    op.date = record.date;
                if (record.sameDatePointe)
                    op.datePointe = record.datePointe;
                // One byte of the field holds the length, so the text may take the size less one.
                if (record.sameReleve)
                    CPStrCopy(record.releve, op.releve, static_cast<short>(sizeof op.releve - 1));
                ApplyReferences(record, op);
                if (record.sameVirementId)
                    op.virementId = record.virementId;
                if (recalculate)
                    RecalculateTva(compte, record, op);
                if (!CanModifyOperation(stored, op, true))
                    continue;
                ModifyOperation(position, op, true);
                // Called after the change is recorded, because it is given only the position and
                // so works from the stored operation.
                ORVFollowOperationVirement(*this, position);
                changed = true;
            } else if (type == kListSousOperation) {
                // A split line takes the sign, label, references and TVA. Status, mode, dates,
                // statement and transfer are applied to operations only.
                const unsigned int opPosition = line.data.sousOp.op;
                const unsigned int linePosition = line.data.sousOp.sousOp;
                Operation op;
                SousOperation sousOp;
                if (!compte.GetOperation(opPosition, &op) || !compte.GetSousOperation(linePosition, &sousOp) ||
                    sousOp.header.deleted)
                    continue;
                // A split line follows its operation's lock.
                auto known = linesMayChange.find(opPosition);
                // With three selected lines of one operation, only the first asks; the other two
                // find the answer in the map, and a refusal is not shown again.
                if (known == linesMayChange.end())
                    known = linesMayChange.emplace(opPosition, ORVCanChangeSousOperations(*this, op, true)).first;
                if (!known->second)
                    continue;
                ApplyCommonFields(record, sousOp);
                ApplyReferences(record, sousOp);
                if (recalculate)
                    RecalculateTva(compte, record, sousOp);
                ModifySousOperation(opPosition, sousOp, linePosition, false);
                changed = true;
            }
        }
        return changed;
    });
}

ORVCompteListApplyDialogAction::ORVCompteListApplyDialogAction(ORVCompteRegister& list) : ORVCompteListApplyAction(list)
{
}

// The record is first filled from the selected lines, then edited in the dialog. If either step
// fails or is cancelled, no line is touched.
bool ORVCompteListApplyDialogAction::RecordAction()
{
    ApplyRecord record;
    if (!GetRegister().GetApplyRecord(GetCapturedLines(), &record))
        return false;
    if (!ORVCompteListApplyDialog(&GetCompte().AsCompteInterface(), &record))
        return false;
    return Apply(record);
}

ORVCompteListApplyRecordAction::ORVCompteListApplyRecordAction(ORVCompteRegister& list, const ApplyRecord& record)
    : ORVCompteListApplyAction(list), mRecord(record)
{
}

// Opens no dialog for the values, which were given at construction, though Apply may still ask
// about the TVA.
bool ORVCompteListApplyRecordAction::RecordAction()
{
    return Apply(mRecord);
}

// Moving split lines

ORVCompteListMoveSousOpsAction::ORVCompteListMoveSousOpsAction(ORVCompteRegister& list,
                                                               const CPArray_T<ListDataItem>& lines,
                                                               unsigned int targetOperation)
    : ORVCompteListAction(kCompteEditUndoList, kUndoMove, kCompteEditUndoList, kRedoMove, list, false),
      mTarget(targetOperation)
{
    // Copies the lines, so the caller's array need not outlive the constructor. The move works
    // from this list and not from the captured selection.
    mMoved.reserve(lines.GetNumItems());
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        ListDataItem line;
        lines.GetArrayItem(index, &line);
        mMoved.push_back(line);
    }
}

bool ORVCompteListMoveSousOpsAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    Operation target;
    if (!compte.GetOperation(mTarget, &target))
        return false;
    // Both operations' split totals change: each follows its lock, asked
    // once.
    std::unordered_map<unsigned int, bool> linesMayChange;
    // Source and target share one map keyed by position, so the target's answer is also asked only
    // once, however many lines go to it.
    auto mayChange = [&](unsigned int position, const Operation& op) {
        auto known = linesMayChange.find(position);
        if (known == linesMayChange.end())
            known = linesMayChange.emplace(position, ORVCanChangeSousOperations(*this, op, true)).first;
        return known->second;
    };
    bool moved = false;
    for (const ListDataItem& line : mMoved) {
        const ListDataType type = line.type;
        const unsigned int source = line.data.sousOp.op;
        const unsigned int linePosition = line.data.sousOp.sousOp;
        // A line already in the target has nowhere to go, and lines other than split lines are
        // ignored.
        if (type != kListSousOperation || source == mTarget)
            continue;
        Operation op;
        SousOperation sousOp;
        if (!compte.GetOperation(source, &op) || !compte.GetSousOperation(linePosition, &sousOp) ||
            sousOp.header.deleted)
            continue;
        // The target is tested first: if it is locked, the sources are not asked about at all.
        if (!mayChange(mTarget, target) || !mayChange(source, op))
            continue;
        // A move is a deletion and an addition, both recorded. `sousOp` was read beforehand, so
        // its content survives the deletion: a line of operation 3 moved to 8 is deleted from 3,
        // then added to 8 from this copy.
        DeleteSousOperation(source, linePosition, false);
        AddSousOperation(mTarget, sousOp, nullptr, false);
        moved = true;
    }
    return moved;
}
