/*
 * Settles, reconciles, deletes and transfers the operations behind the register's captured lines.
 * Settling and reconciling go through the loop over unreconciled operations, collect a count and a
 * total, ask the user in a dialog, then build a changed copy of each operation and write it only
 * if the lock rule accepts it. Deleting and transferring walk the captured lines themselves. Each
 * run returns false when the user cancels or when nothing in this account was changed. Settling
 * and reconciling share the helper that books a paid amount and its tax, and every write happens
 * inside a load of the account.
 */
#include "app/account/actions/ORVCompteListReglerActions.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/account/actions/ORVCompteActionLists.h"
#include "app/account/actions/ORVCompteActionSteps.h"
#include "app/account/actions/ORVPaymentFiles.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVStackCompteLoad.h"
#include "app/account/register/ORVCompteRegister.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/persistence/CPResourceSet.h"
#include "system/SystemFeedback.h"

namespace {

// Positions of texts in string lists: the undo and redo numbers go with kCompteRegisterUndoList,
// the two further down with kCompteQuestionsList. Number and quoted text have to stay in step with
// those lists.
constexpr short kRedoVirement = 4;  // "Refaire Virement"
constexpr short kUndoVirement = 5;  // "Annuler Virement"
constexpr short kRedoPointer = 29;  // "Refaire Pointer"
constexpr short kUndoPointer = 30;  // "Annuler Pointer"
constexpr short kRedoRegler = 32;   // "Refaire Régler"
constexpr short kUndoRegler = 33;   // "Annuler Régler"

constexpr short kDeletePointees = 52;  // "Vous ne pouvez pas supprimer des opérations pointées !"
constexpr short kConfirmDelete = 53;   // "Confirmez-vous la suppression d'une ou plusieurs opérations ?"

// The message of a payment file that could not be written, by kind.
unsigned char* FileFailure(ORVTeletransmissionType kind, unsigned char* message)
{
    // The texts are written in Mac Roman bytes, so \x8E is é and \x8F is è. They must stay under
    // 256 bytes, because their length goes into a single byte.
    std::string_view text;
    switch (kind) {
        case kTeletransmissionVirements:
            text =
                "Probl\x8Fme rencontr\x8E lors de la g\x8En\x8Eration du fichier de t\x8El\x8Etransmission de "
                "virements !";
            break;
        case kTeletransmissionPrelevements:
            text =
                "Probl\x8Fme rencontr\x8E lors de la g\x8En\x8Eration du fichier de t\x8El\x8Etransmission de "
                "pr\x8El\x8Fvements !";
            break;
        default:
            text =
                "Probl\x8Fme rencontr\x8E lors de la g\x8En\x8Eration du fichier de t\x8El\x8Etransmission de "
                "LCR !";
            break;
    }
    // Builds a Pascal string: the length in byte 0, the characters from byte 1 on, with no closing
    // zero. The caller's buffer therefore needs one byte more than the text.
    message[0] = static_cast<unsigned char>(text.size());
    std::memcpy(message + 1, text.data(), text.size());
    return message;
}

// Calls `each(line, position, op)` for every captured operation line whose
// operation is not reconciled, in the lines' order.
template <class Each>
void ForEachOpenOperation(ORVCompte& compte, const CPArray_T<ListDataItem>& lines, Each each)
{
    // CPArray_T counts from 1, hence the bounds. The operation is read from the account when its
    // turn comes, so a callback that writes to the account is followed by a fresh read for the
    // next line.
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        ListDataItem line;
        lines.GetArrayItem(index, &line);
        unsigned int position = 0;
        Operation op;
        if (ORVIsOperationLine(line, &position) && compte.GetOperation(position, &op) && op.status != kOpPointee)
            each(line, position, op);
    }
}

bool IsSousOperationLine(const ListDataItem& line, unsigned int* opPosition, unsigned int* linePosition)
{
    // Gives both positions of a split line, its operation's and its own. For any other type of
    // line it returns false and leaves the two outputs untouched.
    const ListDataType type = line.type;
    if (type != kListSousOperation)
        return false;
    *opPosition = line.data.sousOp.op;
    *linePosition = line.data.sousOp.sousOp;
    return true;
}

// How one operation is settled.
enum class Settlement {
    Whole,       // for its own amount
    PaidAmount,  // for the amount paid
    Acompte,     // cut into a down payment, which is settled, and a balance
};

// The settled form of `stored`: paid on the chosen date with the chosen
// mode and reference, committed.
Operation SettledCopy(ORVCompte& compte, const Operation& stored, const ORVRecordDialogs::ReglementChoices& choices,
                      Settlement settlement)
{
    // Works on a copy, so the caller can hand the stored and the changed form to the lock rule
    // before anything is written. Only PaidAmount alters the amount here; for Acompte the caller
    // sets it.
    Operation copy = stored;
    if (settlement == Settlement::PaidAmount)
        ORVSetPaidAmount(compte, copy, choices.montant);
    copy.datePointe = choices.date;
    // A committed operation is still not reconciled, so the reconciling action can pick it up
    // later.
    copy.status = kOpEngagee;
    copy.mode = choices.mode;
    // The limit is one less than the field's size because the length byte takes the first place.
    CPStrCopy(choices.reference, copy.noCheque, static_cast<short>(sizeof copy.noCheque - 1));
    return copy;
}

}  // namespace

// Books `amount` on the operation and splits it again into net and tax at the operation's own
// rate. With no rate set, or one that no longer exists or cannot be read, only the amount changes
// and the tax amount stays as it was.
void ORVSetPaidAmount(ORVCompte& compte, Operation& op, double amount)
{
    op.montant = amount;
    const short tva = op.tva;
    if (tva == 0 || !compte.GetTVAs().ResourceExists(tva))
        return;
    TauxTVA rate;
    if (!compte.GetTVAs().ReadResource(tva, &rate, sizeof rate))
        return;
    // The amount includes tax, so the net is taken out of it and rounded, and the tax is the
    // remainder; the two thus add up to the amount. With a rate of 20 and two decimals, 100.00
    // gives a net of 83.33 and a tax of 16.67.
    const double net = CPArrondi(amount * 100.0 / (rate.GetTaux() + 100.0), compte.GetDecimals());
    op.montantTva = amount - net;
}

bool ORVCanChangeSousOperations(ORVCompteAction& action, const Operation& op, bool alert)
{
    // The split totals are what a change of split lines moves; a locked
    // operation keeps them.
    Operation changed = op;
    // The lock rule compares two forms of an operation, so a trial copy is made whose split total
    // differs by 1. The copy only serves the question and is not stored.
    changed.montantSousOp = op.montantSousOp + 1.0;
    return action.CanModifyOperation(op, changed, alert);
}

// Settling

ORVCompteListReglerAction::ORVCompteListReglerAction(ORVCompteRegister& list)
    : ORVCompteListAction(kCompteRegisterUndoList, kUndoRegler, kCompteRegisterUndoList, kRedoRegler, list, false)
{
}

// Runs in three stages: ask the user, decide which operations can be settled and check them for
// the payment file, then write. A refusal in the first two stages leaves the account unchanged, so
// there is nothing to take back.
bool ORVCompteListReglerAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    ORVCompteRegister& list = GetRegister();
    const CPArray_T<ListDataItem>& lines = GetCapturedLines();

    long count = 0;
    double total = 0;
    ORVRecordDialogs::ReglementChoices choices;
    ForEachOpenOperation(compte, lines, [&](const ListDataItem&, unsigned int, const Operation& op) {
        ++count;
        total += op.montant;
        // The dialog opens with the first payment mode found among the operations, passing over
        // those that have none.
        if (choices.mode == 0)
            choices.mode = op.mode;
    });
    if (!ORVCompteListReglementDialog(&compte.AsCompteInterface(), count, total, lines, &choices))
        return false;

    // Which operations this run settles is decided before anything changes:
    // not reconciled, and accepted by the lock rule (a refusal names the
    // operation). Only those go into the payment file.
    struct Settled {
        unsigned int position;
        ListDataItem line;
        Settlement settlement;
    };
    std::vector<Settled> settled;
    // The amount typed in the dialog is used only when a single operation is open. With several
    // there is no way to share it out, so each is settled for its own amount.
    const bool single = count == 1;
    ForEachOpenOperation(compte, lines, [&](const ListDataItem& line, unsigned int position, const Operation& stored) {
        Settlement settlement = Settlement::Whole;
        if (single && choices.acompte) {
            if (stored.fictive || stored.isATitre || ORVActionIsZero(stored.montant))
                CPAlertDialog(kCompteLabelsList, kWrongKindOfOperation);
            else
                settlement = Settlement::Acompte;
        } else if (single && !ORVActionIsZero(total - choices.montant)) {
            settlement = Settlement::PaidAmount;
        }
        // This copy is a trial for the lock rule; the one that is written is built again in the
        // settling loop.
        Operation copy = SettledCopy(compte, stored, choices, settlement);
        // The size comes from the dialog and the sign from the stored operation: a down payment of
        // 200 on an operation of -500 is tried as -200.
        if (settlement == Settlement::Acompte)
            copy.montant = std::fabs(choices.montant) * (stored.montant < 0 ? -1.0 : 1.0);
        if (CanModifyOperation(stored, copy, true))
            settled.push_back({position, line, settlement});
    });

    // The payment file and the mails work from register lines, so the lines of the accepted
    // operations are gathered in their own array, in the order of the selection.
    CPArray_T<ListDataItem> settledLines;
    for (const Settled& each : settled)
        settledLines.AddItem(each.line);
    const ORVTeletransmissionType kind = choices.fileKind;
    // The range test relies on the three kinds following each other in the enumeration. It also
    // means that the default case of the switch further down can only be the LCR file.
    const bool makeFile = choices.makeFile && kind >= kTeletransmissionVirements && kind <= kTeletransmissionLCR;
    if (makeFile && !list.CheckForTeletransmission(settledLines, kind, true))
        return false;
    // Reached with an empty list when no operation was open or the lock rule refused each of them.
    if (settled.empty())
        return false;

    std::vector<double> amounts;
    for (const Settled& each : settled) {
        const bool settledHere = ORVInCompteLoad(compte, [&] {
            // The cut comes first, and the operation is read only afterwards: what stands at this
            // position then already has its amount. That is why a down payment is settled as Whole
            // below.
            if (each.settlement == Settlement::Acompte &&
                !AddAcompte(each.position, choices.montant, 0, nullptr, 0, 0, nullptr))
                return false;
            // Read now: an earlier change may have followed on to this one.
            const Operation stored = ORVActionReadOperation(compte, each.position);
            Operation copy =
                SettledCopy(compte, stored, choices,
                            each.settlement == Settlement::PaidAmount ? Settlement::PaidAmount : Settlement::Whole);
            ModifyOperation(each.position, copy, true);
            const double amount = copy.montant;
            // The amounts are kept aside until the payment file is written, so that a run taken
            // back leaves no settlement counted in the register.
            amounts.push_back(amount);
            return true;
        });
        if (!settledHere)
            return false;
    }

    if (makeFile) {
        bool written = false;
        switch (kind) {
            case kTeletransmissionVirements:
                written = list.GenerateVirementsFile(choices.file, settledLines, choices.reference, choices.date);
                break;
            case kTeletransmissionPrelevements:
                written = list.GeneratePrelevementsFile(choices.file, settledLines, choices.reference, choices.date,
                                                        choices.sequence);
                break;
            default:
                // The LCR file takes two dates, today's and the settlement date the user chose;
                // the other kinds take only the chosen one.
                written =
                    list.GenerateLCRFile(choices.file, settledLines, choices.reference, CPGetDate(), choices.date);
                break;
        }
        if (!written) {
            // Operations settled without their payment would be taken for
            // paid: the run is taken back whole.
            unsigned char message[256];
            CPAlertDialog(FileFailure(kind, message));
            // The qualified name calls the base class's undo directly, without going through an
            // override.
            ORVCompteAction::UndoAction();
            return false;
        }
    }
    for (const double amount : amounts)
        list.AddReglement(amount);
    if (choices.sendMails)
        list.DisplaySendReglementsEmailsDialog(settledLines);
    return true;
}

// Reconciling

ORVCompteListPointerAction::ORVCompteListPointerAction(ORVCompteRegister& list)
    : ORVCompteListAction(kCompteRegisterUndoList, kUndoPointer, kCompteRegisterUndoList, kRedoPointer, list, false)
{
}

bool ORVCompteListPointerAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    ORVCompteRegister& list = GetRegister();
    const CPArray_T<ListDataItem>& lines = GetCapturedLines();

    long count = 0;
    double total = 0;
    // The statement that holds them all is dated no earlier than the last
    // of their reconciliation dates: the first one's would date the later
    // ones' reconciliation before they were made.
    CPDate proposed = 0;
    ForEachOpenOperation(compte, lines, [&](const ListDataItem&, unsigned int, const Operation& op) {
        // Dates are compared by day number, not by their stored form. The test on count lets the
        // first operation replace the starting value 0 whatever its date is.
        if (count == 0 || CPGetDayNumber(op.GetDatePointe()) > CPGetDayNumber(proposed))
            proposed = op.GetDatePointe();
        ++count;
        total += op.montant;
    });
    if (count == 0)
        return false;
    double amount = 0;
    // The dialog is handed the register's own preferences, and the loop below reads the statement,
    // the date and the choice to hide from there. The amount comes back separately.
    if (!ORVCompteListPointageDialog(&compte.AsCompteInterface(), proposed, total, count, &amount, &list.GetPrefs()))
        return false;

    bool changed = false;
    ForEachOpenOperation(compte, lines, [&](const ListDataItem&, unsigned int position, const Operation& stored) {
        ORVInCompteLoad(compte, [&] {
            const ORVCompteListPrefs prefs = list.GetPrefs();
            Operation copy = stored;
            // With one operation the total is that operation's amount, so a difference means that
            // the statement shows another figure, which is booked with its tax. With several
            // operations a differing amount changes none of them.
            if (count == 1 && !ORVActionIsZero(total - amount))
                ORVSetPaidAmount(compte, copy, amount);
            const CPDate pointageDate = prefs.pointageDate;
            const CPDate ownDate = stored.date;
            // A preference date of 0 means that each operation is reconciled on its own date.
            copy.datePointe = pointageDate != 0 ? pointageDate : ownDate;
            copy.status = kOpPointee;
            CPStrCopy(prefs.pointageReleve, copy.releve, static_cast<short>(sizeof copy.releve - 1));
            // A refused operation is passed over and the others go on. The run counts as done as
            // soon as one was changed.
            if (!CanModifyOperation(stored, copy, true))
                return;
            ModifyOperation(position, copy, true);
            changed = true;
            if (prefs.pointageRemoveOp)
                list.Hide(position);
        });
    });
    return changed;
}

// Deleting

ORVCompteListDeleteAction::ORVCompteListDeleteAction(ORVCompteRegister& list)
    : ORVCompteListAction(kCompteEditUndoList, kUndoDelete, kCompteEditUndoList, kRedoDelete, list, false)
{
}

// Checks the whole selection first, asks once, then deletes in two passes: operations with all
// their split lines, then split lines whose operation stays. With operation A, its line a1 and
// line b1 of B selected, the first pass deletes A and marks a1, and the second deletes b1 alone.
bool ORVCompteListDeleteAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    CPArray_T<ListDataItem>& captured = CapturedLines();
    // The lines are copied because the captured array is emptied and refilled at the end, while
    // the passes still need the full selection and its indexes.
    std::vector<ListDataItem> lines;
    lines.reserve(captured.GetNumItems());
    for (unsigned int index = 1; index <= captured.GetNumItems(); ++index) {
        ListDataItem line;
        captured.GetArrayItem(index, &line);
        lines.push_back(line);
    }

    // The selected split lines of each operation, met in one pass: a large
    // selection stays linear.
    std::unordered_map<unsigned int, std::vector<std::size_t>> linesOfOperation;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        unsigned int opPosition = 0, linePosition = 0;
        unsigned int position = 0;
        if (IsSousOperationLine(lines[index], &opPosition, &linePosition))
            linesOfOperation[opPosition].push_back(index);
        else if (ORVIsOperationLine(lines[index], &position)) {
            Operation op;
            // One reconciled operation stops the whole deletion, before the question is asked and
            // before anything is touched.
            if (compte.GetOperation(position, &op) && op.status == kOpPointee) {
                CPAlertDialog(kCompteQuestionsList, kDeletePointees);
                return false;
            }
        }
    }
    if (!CPConfirmDialog(kCompteQuestionsList, kConfirmDelete))
        return false;

    return ORVInCompteLoad(compte, [&] {
        // Runs parallel to `lines`, and is what keeps a split line already gone with its operation
        // out of the second pass. The positions in `lines` were captured beforehand, so both
        // passes rely on a deletion not renumbering what remains.
        std::vector<bool> removed(lines.size(), false);
        // Operations whose split lines stay: locked, or already refused.
        std::unordered_set<unsigned int> kept;
        std::unordered_set<unsigned int> accepted;
        bool deleted = false;
        for (std::size_t index = 0; index < lines.size(); ++index) {
            unsigned int position = 0;
            Operation op;
            if (!ORVIsOperationLine(lines[index], &position) || !compte.GetOperation(position, &op))
                continue;
            if (!CanDeleteOperation(op, true)) {
                // Its split lines follow its lock, selected or not.
                kept.insert(position);
                continue;
            }
            // Its selected split lines go with it, each once: the deletion of
            // the operation takes all its lines, in the account's order, so
            // that undo brings them back in that order.
            const auto own = linesOfOperation.find(position);
            if (own != linesOfOperation.end())
                for (const std::size_t lineIndex : own->second)
                    removed[lineIndex] = true;
            // The transfer side is handled while the operation still stands at its position, hence
            // before the deletion.
            compte.HandleOperationVirementDelete(position, op, true, true);
            DeleteOperation(position);
            removed[index] = true;
            deleted = true;
        }

        // Split lines of operations not deleted: each follows its operation's
        // lock, asked once per operation.
        for (std::size_t index = 0; index < lines.size(); ++index) {
            unsigned int opPosition = 0, linePosition = 0;
            if (removed[index] || !IsSousOperationLine(lines[index], &opPosition, &linePosition) ||
                kept.contains(opPosition))
                continue;
            Operation op;
            SousOperation line;
            // A line already marked as deleted is passed over, so it is not deleted a second time.
            if (!compte.GetOperation(opPosition, &op) || !compte.GetSousOperation(linePosition, &line) ||
                line.header.deleted)
                continue;
            if (!accepted.contains(opPosition)) {
                if (!ORVCanChangeSousOperations(*this, op, true)) {
                    kept.insert(opPosition);
                    continue;
                }
                accepted.insert(opPosition);
            }
            DeleteSousOperation(opPosition, linePosition, false);
            removed[index] = true;
            deleted = true;
        }

        // What remains is selected again on undo.
        captured.Clear();
        for (std::size_t index = 0; index < lines.size(); ++index)
            if (!removed[index])
                captured.AddItem(lines[index]);
        return deleted;
    });
}

// Transfers

ORVCompteListVirementAction::ORVCompteListVirementAction(ORVCompteRegister& list)
    : ORVCompteListAction(kCompteRegisterUndoList, kUndoVirement, kCompteRegisterUndoList, kRedoVirement, list, false),
      mSameSign((CPGetKeyModifiers() & kModifierOption) != 0)
{
}

// Makes a counterpart in the chosen account for each selected operation. The dialog starts from
// the sign choice taken from the Option key when the action was created, and works on a local copy
// of it.
bool ORVCompteListVirementAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    bool sameSign = mSameSign;
    bool link = true;
    if (!ORVCompteVirementDialog(&sameSign, &link))
        return false;
    // Linked operations have opposite signs, so choosing the same sign drops the link whatever the
    // dialog returned.
    if (sameSign)
        link = false;
    short target = 0;
    Point where = compte.GetEnumerationPos();
    if (!compte.GetVirementTarget(&target, &where, true))
        return false;

    return ORVInCompteLoad(compte, [&] {
        const CPArray_T<ListDataItem>& lines = GetCapturedLines();
        bool changed = false;
        for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
            ListDataItem line;
            lines.GetArrayItem(index, &line);
            unsigned int position = 0;
            Operation stored;
            if (!ORVIsOperationLine(line, &position) || !compte.GetOperation(position, &stored))
                continue;
            Operation op = stored;
            op.virementId = target;
            // The old key is cleared along with the new target, so the operation does not carry a
            // key that belonged to an earlier transfer.
            op.virementKey = 0;
            // A linked operation is written back: one the lock refuses gets no
            // counterpart either.
            if (link && !CanModifyOperation(stored, op, true))
                continue;
            // The call gets the address of the copy, so what it sets there is stored by the write
            // that follows. Without a link this account's operation is not written and `changed`
            // stays false, so the run returns false.
            if (compte.HandleOperationVirement(position, &op, !sameSign, false, false, true) && link) {
                ModifyOperation(position, op, true);
                changed = true;
            }
        }
        return changed;
    });
}
