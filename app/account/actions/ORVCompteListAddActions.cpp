/*
 * Creates operations and split lines from user entry or by copying selected ones. Each
 * RecordAction opens its dialogs, stores the result through the base class steps such as
 * AddOperation and AddSousOperation, and returns whether anything was added. Those steps give back
 * the position of the new record, and the code reads the record again from that position whenever
 * later steps may have changed it. Cancelling a dialog ends the entry but keeps what was already
 * added.
 */
#include "app/account/actions/ORVCompteListAddActions.h"

#include "app/account/actions/ORVCompteActionLists.h"
#include "app/account/actions/ORVCompteActionSteps.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteRegister.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/application/ORVSmallNotes.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr short kRedoDuplicate = 8;  // "Refaire Dupliquer"
constexpr short kUndoDuplicate = 9;  // "Annuler Dupliquer"

// The question numbers index kCompteQuestionsList, while the suffix below indexes
// kCompteLabelsList, so equal numbers in different lists do not clash.
constexpr short kLiquiditesQuestion = 85;  // "Souhaitez-vous générer l'opération sur les liquidités associée (PEA) ?"
constexpr short kCoursQuestion = 86;       // "Mettre à jour le cours de ^1 ?"
constexpr short kSousOpsMoisQuestion = 99;  // "Mettre à jour le mois des sous-opérations ?"
constexpr short kLiquiditesSuffix = 9;      // " (liquidités)"

// The operation a register line belongs to; false for a group title or an
// unknown type.
bool OperationOfLine(const ListDataItem& line, unsigned int* position)
{
    // The type decides which member of the line's data is read. A remainder line has no split line
    // of its own but still names its operation in `sousOp.op`. When the result is false,
    // `*position` is left untouched.
    const ListDataType type = line.type;
    switch (type) {
        case kListOperation: *position = line.data.op.op; return true;
        case kListSousOperation:
        case kListRemainder: *position = line.data.sousOp.op; return true;
        default: return false;
    }
}

// The split line's label with the first name of month `from` (any case or
// accents) replaced by the name of month `to`, cut to a label's length.
void RenameMonthInLabel(SousOperation& line, unsigned short from, unsigned short to)
{
    // Strings carry their length in byte 0 and positions count from 1. With "Loyer janvier 2" and
    // the name "janvier", `at` is 7: the first 6 characters are kept, the new name is appended,
    // and the rest is taken from 7 + 7 = 14, which is " 2".
    unsigned char label[256];
    ORVReadTextField(line.libelle, label);
    unsigned char fromName[256];
    unsigned char toName[256];
    CPGetMonthName(from, fromName);
    CPGetMonthName(to, toName);
    const short at = CPStrFindSubString(label, fromName, false);
    // A label that does not mention the month stays as the user wrote it.
    if (at == 0)
        return;
    unsigned char renamed[256];
    CPStrCopy(label, 1, renamed, static_cast<short>(at - 1));
    CPStrConcat(renamed, toName, kCompteLibelleMax);
    unsigned char rest[256];
    CPStrCopy(label, static_cast<short>(at + fromName[0]), rest);
    CPStrConcat(renamed, rest, kCompteLibelleMax);
    CPStrCopy(renamed, line.libelle, kCompteLibelleMax);
}

}  // namespace

// New operations

ORVCompteListAddOperationsAction::ORVCompteListAddOperationsAction(ORVCompteRegister& list, bool titres,
                                                                   short predefinedOperation)
    : ORVCompteListAction(kCompteOperationsUndoList, kUndoNewOperations, kCompteOperationsUndoList, kRedoNewOperations,
                          list, false),
      mTitres(titres),
      mOpPredefinie(predefinedOperation)
{
}

// Each pass of the loop enters one operation. Cancelling the operation editor leaves before
// anything is added; cancelling the split line editor comes after the operation is stored, so its
// follow-ups still run and only then does the loop end.
bool ORVCompteListAddOperationsAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    ORVCompteInterface& account = compte.AsCompteInterface();
    Point where = compte.GetEnumerationPos();
    ORVCompteOperationDialog dialog(ORVCurrentUserDocument(), &account, false, &where);
    bool added = false;

    for (;;) {
        Operation op(account, mTitres);
        ORVOperationEditing editing;
        bool confirmed = ORVEditNewOperation(*this, dialog, editing, mOpPredefinie, op);
        // Cleared after the first editor, so that the next passes start from a plain operation.
        mOpPredefinie = 0;
        if (!confirmed)
            break;

        unsigned int position = 0;
        AddOperation(op, &position);
        added = true;
        confirmed = ORVEditAskedSousOperations(*this, dialog, position, editing);

        // The follow-ups work on the record as stored, split totals included.
        ORVFollowOperationVirement(*this, position);
        // FollowTitre tests the transfer link and the amounts, so it needs the record as it stands
        // after the split lines and the transfer step, not the one the editor filled in.
        compte.GetOperation(position, &op);
        FollowTitre(op);
        if (!confirmed)
            break;
    }
    return added;
}

// Takes one of two ways. If the user accepts the cash counterpart, it is added and the method
// ends; if that question is refused or does not apply, the quotes of the security may be updated
// instead.
void ORVCompteListAddOperationsAction::FollowTitre(Operation& op)
{
    if (!op.isATitre)
        return;
    ORVCompte& compte = GetCompte();
    // The tests run from left to right, so the user is asked only when the operation has no
    // transfer and the account has a cash side.
    if (op.virementId == 0 && compte.HasLiquidites() && CPYesOrNotDialog(kCompteQuestionsList, kLiquiditesQuestion)) {
        // The same record becomes its cash counterpart, a further new
        // operation with nothing of the first one's links or split lines.
        Operation cash = op;
        unsigned char label[256];
        ORVReadTextField(cash.libelle, label);
        unsigned char suffix[256];
        CPStrConcat(label, CPStrGet(kCompteLabelsList, kLiquiditesSuffix, suffix), kCompteLibelleMax);
        CPStrCopy(label, cash.libelle, kCompteLibelleMax);
        cash.isATitre = 0;
        cash.titre = 0;
        cash.quantity = 0;
        // The counterpart moves the opposite way: a securities amount of 1000 gives a cash amount
        // of -1000, and its TVA is reversed with it.
        cash.montant = -cash.montant;
        cash.montantTva = -cash.montantTva;
        cash.sousOpsNbr = 0;
        cash.montantSousOp = 0;
        cash.montantTvaSousOp = 0;
        cash.note = 0;
        cash.pj = 0;
        AddOperation(cash, nullptr);
        return;
    }

    // No price without a quantity: the quotes stay as they are.
    if (ORVActionIsZero(op.quantity))
        return;
    CPResourceSet& titres = compte.GetTitres();
    // A security that is not among the account's resources has no quotes to update.
    if (!titres.ResourceExists(op.titre))
        return;
    Titre titre;
    titres.GetResource(op.titre, &titre, sizeof titre);
    // The price has no sign, whatever the signs of amount and quantity: -500 for 10 gives 50. The
    // zero quantity was ruled out above, so the division is defined.
    const double price = std::fabs(op.montant / op.quantity);
    const double buy = titre.coursAchat;
    const double sell = titre.coursVente;
    // A zero amount would give a quote of zero, so it is not offered as a price.
    if (op.montant == 0 || price == buy)
        return;
    unsigned char name[256];
    titres.GetResourceName(op.titre, name);
    unsigned char question[256];
    CPStrGet(kCompteQuestionsList, kCoursQuestion, question);
    CPStrInsertVar(question, 1, name);
    if (!CPYesOrNotDialog(question))
        return;
    // The sign of the amount chooses the quote that takes the price: the purchase quote when
    // positive, the sale quote when negative.
    if (op.montant > 0) {
        // Without a gap between the quotes, or with a zero divisor, there is no ratio to keep, and
        // both take the price.
        if (ORVActionIsZero(buy - sell) || ORVActionIsZero(buy)) {
            titre.coursAchat = titre.coursVente = price;
        } else {
            // The other quote moves in proportion. With quotes of 50 and 48 and a price of 55, the
            // sale quote becomes 55 * 48 / 50 = 52.8 and the purchase quote 55.
            titre.coursVente = price * sell / buy;
            titre.coursAchat = price;
        }
    } else {
        if (ORVActionIsZero(buy - sell) || ORVActionIsZero(sell)) {
            titre.coursAchat = titre.coursVente = price;
        } else {
            // The same proportion the other way round: with quotes of 50 and 48 and a price of 45,
            // the purchase quote becomes 45 * 50 / 48 = 46.875.
            titre.coursAchat = price * buy / sell;
            titre.coursVente = price;
        }
    }
    // Not recorded: undo leaves the quotes as they are.
    titres.SetResource(op.titre, &titre, sizeof titre);
}

// New split lines

ORVCompteListAddSsOperationAction::ORVCompteListAddSsOperationAction(ORVCompteRegister& list, short predefinedSousOp)
    : ORVCompteListAction(kCompteOperationsUndoList, kUndoNewSousOperations, kCompteOperationsUndoList,
                          kRedoNewSousOperations, list, false),
      mSousOpPredefinie(predefinedSousOp)
{
}

// Only the first captured line counts. It may be an operation, one of its split lines or its
// remainder; the new lines go to the operation behind it, and a group title gives nothing to add
// to.
bool ORVCompteListAddSsOperationAction::RecordAction()
{
    const CPArray_T<ListDataItem>& lines = GetCapturedLines();
    if (lines.GetNumItems() == 0)
        return false;
    ListDataItem first;
    lines.GetArrayItem(1, &first);
    unsigned int position = 0;
    if (!OperationOfLine(first, &position))
        return false;
    ORVCompte& compte = GetCompte();
    Operation op;
    if (!compte.GetOperation(position, &op))
        return false;
    // New split lines change their operation's split totals, which a
    // locked operation keeps: it takes none (the user is told why).
    Operation withLines = op;
    // This trial record is never stored. The 1.0 only makes the split total differ from that of
    // `op`, so that CanModifyOperation judges a change of that total before any dialog opens.
    withLines.montantSousOp = op.montantSousOp + 1.0;
    if (!CanModifyOperation(op, withLines, true))
        return false;

    ORVCompteInterface& account = compte.AsCompteInterface();
    Point where = compte.GetEnumerationPos();
    bool added = false;
    for (;;) {
        ORVCompteSsOperationDialog dialog(ORVCurrentUserDocument(), &account, &where);
        // Read again on each pass, because the line added just before has changed the split totals
        // from which the next line is preset.
        compte.GetOperation(position, &op);
        SousOperation line(op);
        ORVPresetUnsplit(op, line);
        if (!dialog.EditSousOperation(true, false, op, mSousOpPredefinie, &line))
            break;
        mSousOpPredefinie = 0;
        AddSousOperation(position, line, nullptr, false);
        added = true;
    }
    // Done once for the whole operation when entry is over, and skipped if no line was added.
    if (added)
        ORVAlignSousOperationsTva(*this, position);
    return added;
}

// Duplication

ORVCompteListDuplicateAction::ORVCompteListDuplicateAction(ORVCompteRegister& list)
    : ORVCompteListAction(kCompteEditUndoList, kUndoDuplicate, kCompteEditUndoList, kRedoDuplicate, list, false)
{
}

// First reduces the selection to the lines worth copying, then copies them in order. For operation
// 5, a split line of 5 and a split line of 7, it keeps operation 5 and the line of 7.
bool ORVCompteListDuplicateAction::RecordAction()
{
    // Operations and split lines only; a split line of an operation copied
    // just before goes with it already.
    CPArray_T<ListDataItem>& lines = CapturedLines();
    std::vector<ListDataItem> kept;
    bool haveOperation = false;
    OpRefnum lastOperation = 0;
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        ListDataItem line;
        lines.GetArrayItem(index, &line);
        const ListDataType type = line.type;
        if (type == kListOperation) {
            haveOperation = true;
            lastOperation = line.data.op.op;
            kept.push_back(line);
        } else if (type == kListSousOperation) {
            const OpRefnum owner = line.data.sousOp.op;
            // DuplicateOperation copies all the split lines of its operation, so keeping this one
            // too would copy it twice. `haveOperation` tells "no operation yet" from a real
            // position 0.
            if (!haveOperation || owner != lastOperation)
                kept.push_back(line);
        }
    }
    // The captured selection is replaced by the reduced one, so group titles and remainders are
    // gone from it as well.
    lines.Clear();
    for (const ListDataItem& line : kept)
        lines.AddItem(line);

    bool added = false;
    // The positions were captured before the first copy, so the loop relies on added records not
    // shifting existing ones.
    for (const ListDataItem& line : kept) {
        const ListDataType type = line.type;
        const bool goOn = type == kListOperation
                              ? DuplicateOperation(line.data.op.op, &added)
                              : DuplicateSousOperation(line.data.sousOp.op, line.data.sousOp.sousOp, &added);
        if (!goOn)
            break;
    }
    return added;
}

// Edits the copy first, then stores it, then gives it its note, file, split lines and transfer,
// all of which need its position. A source that can't be read is skipped with true, so the
// remaining lines still get their turn.
bool ORVCompteListDuplicateAction::DuplicateOperation(unsigned int position, bool* added)
{
    ORVCompte& compte = GetCompte();
    ORVCompteInterface& account = compte.AsCompteInterface();
    Operation source;
    if (!compte.GetOperation(position, &source))
        return true;
    // Kept because the user may change the month in the editor; the difference later shifts the
    // split lines.
    const unsigned short oldMois = source.mois;

    Operation copy = source;
    copy.header.dataID = 0;
    copy.date = CPGetDate();
    copy.mois = CPGetMonth(copy.date);
    // The copy has no split lines yet, so its count and totals start from zero.
    copy.sousOpsNbr = 0;
    copy.montantSousOp = 0;
    copy.montantTvaSousOp = 0;
    // The link belongs to the source's transfer. The copy gets its own handling at the end.
    copy.virementId = 0;
    copy.virementKey = 0;
    copy.virementTargetKey = 0;
    copy.note = 0;
    copy.pj = 0;
    std::memset(copy.noPiece, 0, sizeof copy.noPiece);
    std::memset(copy.noCheque, 0, sizeof copy.noCheque);
    std::memset(copy.releve, 0, sizeof copy.releve);
    if (copy.status == kOpPointee) {
        // The copy is not reconciled: it keeps no reconciliation date either,
        // which would date it in the balances and the lock rule.
        copy.status = kOpEngagee;
        copy.datePointe = 0;
    }

    Point where = compte.GetEnumerationPos();
    ORVCompteOperationDialog dialog(ORVCurrentUserDocument(), &account, false, &where);
    ORVOperationEditing editing;
    bool confirmed = editing.Edit(dialog, true, true, 0, 0, copy, nullptr);
    // A refused entry comes back in the editor with the user's values still in `copy`, until it is
    // accepted or cancelled.
    while (confirmed && !CanAddOperation(copy, true))
        confirmed = editing.Edit(dialog, true, true, 0, 0, copy, nullptr);
    if (!confirmed)
        return false;

    unsigned int copyPosition = 0;
    AddOperation(copy, &copyPosition);
    *added = true;

    // The note and the attached file are copied as resources of their own.
    bool linked = false;
    CPText note;
    ORVSmallNoteInfos infos;
    if (source.note != 0 && compte.GetNote(kORVNoteOperation, position, 0, note, infos))
        linked = compte.SetNote(kORVNoteOperation, copyPosition, 0, note, infos) || linked;
    CPFileSpec file;
    if (source.pj != 0 && compte.GetEnclosure(position, &file, false, nullptr, nullptr, -1)) {
        compte.SetEnclosure(copyPosition, file);
        linked = true;
    }
    if (linked) {
        // Recorded as it now is, so that a redo brings the links back.
        compte.GetOperation(copyPosition, &copy);
        ModifyOperation(copyPosition, copy, true);
    }

    // The source's lines are all gathered before any copy is added, so the walk through them is
    // not disturbed by new records.
    std::vector<SousOperation> sousOps;
    SousOperation line;
    unsigned int linePosition = 0;
    for (bool found = compte.GetFirstSousOperation(source, &line, &linePosition); found;
         found = compte.GetNextSousOperation(source, &line, &linePosition))
        sousOps.push_back(line);
    if (!sousOps.empty()) {
        // From December to January the shift is 1 - 12 + 12 = 1, so a line in month 12 goes to 13
        // and wraps to 1. From February to June it is 4, and a line in month 11 goes to 15, then
        // 3. If the user declines, it stays 0 and months and labels are kept.
        int shift = 0;
        if (copy.mois != oldMois && CPYesOrNotDialog(kCompteQuestionsList, kSousOpsMoisQuestion)) {
            shift = int(copy.mois) - int(oldMois);
            if (copy.mois < oldMois)
                shift += 12;
        }
        for (SousOperation& sousOp : sousOps) {
            // A note or a file belongs to one record: the copy shares none.
            sousOp.note = 0;
            sousOp.pj = 0;
            if (shift != 0) {
                const unsigned short from = sousOp.mois;
                int to = int(from) + shift;
                if (to < 1)
                    to += 12;
                if (to > 12)
                    to -= 12;
                sousOp.mois = static_cast<CPMonth>(to);
                // Only months 1 to 12 have a name to look for in the label.
                if (from >= 1 && from <= 12)
                    RenameMonthInLabel(sousOp, from, static_cast<unsigned short>(to));
            }
            AddSousOperation(copyPosition, sousOp, nullptr, true);
        }
    }

    // Comes last, so that the transfer is handled with the split lines in place. The result is
    // recorded only when the call reports true.
    compte.GetOperation(copyPosition, &copy);
    if (compte.HandleOperationVirement(copyPosition, &copy, true, false, true, true))
        ModifyOperation(copyPosition, copy, true);
    return true;
}

// The copy joins the same operation as its source. A missing or deleted source is skipped with
// true; only a cancelled dialog returns false. The note is copied, but an attached file is not.
bool ORVCompteListDuplicateAction::DuplicateSousOperation(unsigned int opPosition, unsigned int linePosition,
                                                          bool* added)
{
    ORVCompte& compte = GetCompte();
    ORVCompteInterface& account = compte.AsCompteInterface();
    Operation op;
    SousOperation source;
    if (!compte.GetOperation(opPosition, &op) || !compte.GetSousOperation(linePosition, &source) ||
        source.header.deleted)
        return true;

    SousOperation copy = source;
    copy.note = 0;
    copy.pj = 0;
    Point where = compte.GetEnumerationPos();
    ORVCompteSsOperationDialog dialog(ORVCurrentUserDocument(), &account, &where);
    if (!dialog.EditSousOperation(true, true, op, 0, &copy))
        return false;
    unsigned int copyPosition = 0;
    AddSousOperation(opPosition, copy, &copyPosition, false);
    *added = true;

    CPText note;
    ORVSmallNoteInfos infos;
    if (source.note != 0 && compte.GetNote(kORVNoteSousOperation, opPosition, linePosition, note, infos) &&
        compte.SetNote(kORVNoteSousOperation, opPosition, copyPosition, note, infos)) {
        // Recorded as it now is, so that a redo brings the link back.
        compte.GetSousOperation(copyPosition, &copy);
        ModifySousOperation(opPosition, copy, copyPosition, false);
    }
    return true;
}
