/*
 * Carries out the user's commands on downloaded bank lines: deleting them, turning them into
 * operations, ticking or dating existing operations against them, and opening notes or attached
 * files. Each action starts by copying the selected lines and operations, and its PerformAction
 * works from those copies. Changes to the lines go through DeleteData and AddData, which journal
 * them, and changes to the ticked total go through ChangeTickedTotal, so that undo, redo and a
 * failure part-way can replay or reverse both. Operations themselves are changed through steps
 * that are not journalled here, such as AddOperation and ModifyOperation.
 */
#include "app/account/reconciliation/ORVCompteTelActions.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/account/actions/ORVCompteActionSteps.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/displays/ORVStdListView.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// The constructors below pass these as list and index pairs, the undo pair before the redo pair.
// The redo index is the odd number of each couple, so swapping two arguments compiles but
// exchanges the two texts.
constexpr short kTelActionsList = 410;
constexpr short kRedoAdd = 1;
constexpr short kUndoAdd = 2;
constexpr short kRedoDelete = 3;
constexpr short kUndoDelete = 4;
constexpr short kRedoPointer = 5;
constexpr short kUndoPointer = 6;
constexpr short kRedoDater = 7;
constexpr short kUndoDater = 8;

constexpr short kTelMessagesList = 353;
constexpr short kSeveralLinesSeveralOps = 17;  // "La somme des montants des opérations n'est pas égale à la somme ..."
constexpr short kOneLineSeveralOps = 18;       // "... n'est pas égale au montant de l'écriture bancaire !"
constexpr short kChangeOpToLines = 19;         // "La somme des montants des écritures bancaires est différente ..."
constexpr short kChangeOpToLine = 20;          // "Le montant de l'écriture bancaire est différent ..."
constexpr short kChangeNumber = 21;            // "Les n° de pièces sont différents. Modifier celui de l'opération ?"
constexpr short kAlreadyAdded = 98;            // "Attention, l'écriture "^1" a déjà été ajoutée !"

constexpr OpStatus kTelPlanned = 0;
constexpr OpStatus kTelCommitted = 1;
constexpr OpStatus kTelReconciled = 2;
// Length-prefixed string: the first byte is the count, here one character.
constexpr unsigned char kStatementMark[] = "\x01@";
// The first byte is the length, 24, and must follow any change of the text. The literal has to be
// split after it: the E that follows is a hexadecimal digit and would otherwise be read as part of
// the escape.
constexpr unsigned char kErrorLabel[] = "\x18"
                                        "Erreur de r\x8F"
                                        "glement sur ";
// Longest number, in characters, that Apply copies into noCheque.
constexpr unsigned char kChequeNumberMax = 7;

template <typename Lines>
ORVInternetDataItem LineAt(Lines& lines, unsigned int position)
{
    // Positions start at 1, unlike list view rows, which start at 0. The result is a copy, so
    // changing it leaves the array as it was.
    ORVInternetDataItem line;
    lines.GetArrayItem(position, &line);
    return line;
}

bool SameSign(double a, double b)
{
    // An amount within the tolerance of zero has no sign here, so 0 against -5 gives false, and so
    // does 0 against 0.
    return (a < -kORVActionTolerance && b < -kORVActionTolerance) || (a > kORVActionTolerance && b > kORVActionTolerance);
}

// A record made for a difference: empty but for its amount, its dates and
// its status.
Operation DifferenceOperation(const ORVInternetDataItem& line, double amount, OpStatus status)
{
    // Both dates and the month come from the bank line, so the difference falls on the same day as
    // the line it explains.
    Operation op;
    op.montant = amount;
    op.date = line.date;
    op.datePointe = line.date;
    op.mois = CPGetMonth(line.date);
    op.status = status;
    return op;
}

}  // namespace

// The journal and the snapshot

ORVCompteTelAction::ORVCompteTelAction(short undoList, short undoIndex, short redoList, short redoIndex,
                                       ORVCompteTel& module)
    : ORVCompteAction(undoList, undoIndex, redoList, redoIndex, module.GetCompteDocument()), module(&module)
{
    // The selection is copied at construction, so the loops of the actions are not disturbed when
    // lines leave the shown list or operations move while they run.
    std::vector<long> rows;
    if (CPListView* lines = module.GetDataListView())
        lines->GetSelection(rows);
    for (const long row : rows) {
        // Row 0 is item 1 of the array. Rows outside the array are skipped, since the view and the
        // array are asked separately.
        if (row >= 0 && static_cast<unsigned long>(row) < module.GetShownLines().GetNumItems())
            selectedLines.AddItem(LineAt(module.GetShownLines(), static_cast<unsigned int>(row + 1)));
    }
    rows.clear();
    if (ORVStdListView* ops = module.GetListView())
        ops->GetSelection(rows);
    for (const long row : rows) {
        if (row < 0 || static_cast<unsigned long>(row) >= module.GetOpList().GetNumItems())
            continue;
        ORVStdListData entry;
        module.GetOpList().GetArrayItem(static_cast<unsigned int>(row + 1), &entry);
        selectedOps.AddItem(entry);
    }
}

void ORVCompteTelAction::DeleteData(const ORVInternetDataItem& line)
{
    // The module answers with the line's index, and 0 means there is nothing to journal. Only the
    // index is kept, so undo and redo depend on it still naming the same line.
    if (const unsigned int index = module->DeleteData(line))
        journal.AddItem({kORVTelLineDeleted, static_cast<std::int32_t>(index)});
}

void ORVCompteTelAction::AddData(const ORVInternetDataItem& line)
{
    if (const unsigned int index = module->AddData(line, true))
        journal.AddItem({kORVTelLineAdded, static_cast<std::int32_t>(index)});
}

void ORVCompteTelAction::ChangeTickedTotal(double amount)
{
    // The sum of the changes is kept apart from the module's total, so undo can subtract exactly
    // what this action contributed, even after several operations.
    mTickedChange += amount;
    module->SetTickedTotal(module->GetTickedTotal() + amount);
}

bool ORVCompteTelAction::RecordAction()
{
    try {
        // If a step throws, the lines already changed are put back and the ticked total is
        // corrected before the exception goes on to the caller. Clearing the journal and the sum
        // keeps a later undo from reversing them a second time.
        return PerformAction();
    } catch (...) {
        UndoJournal();
        journal.Clear();
        module->SetTickedTotal(module->GetTickedTotal() - mTickedChange);
        mTickedChange = 0;
        throw;
    }
}

void ORVCompteTelAction::UndoJournal()
{
    if (journal.GetNumItems() == 0)
        return;
    CPStackArrayLoad hold(module->GetShownLines());
    // Goes from the last entry to the first, so each index is used in the state its change left
    // behind. The unsigned counter stops at 1; testing for >= 0 would never end.
    for (unsigned int i = journal.GetNumItems(); i >= 1; --i) {
        ORVCompteTelActionItem item;
        journal.GetArrayItem(i, &item);
        const auto index = static_cast<unsigned int>(item.index);
        if (item.kind == kORVTelLineDeleted)
            module->UndeleteData(index);
        else
            module->AddData(index, false);
    }
}

void ORVCompteTelAction::RedoJournal()
{
    if (journal.GetNumItems() == 0)
        return;
    CPStackArrayLoad hold(module->GetShownLines());
    // Redo looks lines up among all the lines, not the shown ones, because the journal holds the
    // indexes the module returned when the action first ran.
    auto& all = module->GetAllLines();
    for (unsigned int i = 1; i <= journal.GetNumItems(); ++i) {
        ORVCompteTelActionItem item;
        journal.GetArrayItem(i, &item);
        const auto index = static_cast<unsigned int>(item.index);
        // Index 0 or one past the end has no line to fetch, so the entry is passed over.
        if (index == 0 || index > all.GetNumItems())
            continue;
        if (item.kind == kORVTelLineDeleted)
            module->DeleteData(LineAt(all, index));
        else
            module->AddData(index, true);
    }
}

bool ORVCompteTelAction::UndoAction()
{
    // Lines and total go back first, then the base class undoes its part. The selections come last
    // because they are searched for in the lists as they stand after the undo.
    UndoJournal();
    module->SetTickedTotal(module->GetTickedTotal() - mTickedChange);
    const bool undone = ORVCompteAction::UndoAction();
    RestoreSelections();
    return undone;
}

bool ORVCompteTelAction::RedoAction()
{
    RedoJournal();
    // Adds the same sum that UndoAction subtracted. mTickedChange itself is left alone, so undo
    // and redo can alternate any number of times.
    module->SetTickedTotal(module->GetTickedTotal() + mTickedChange);
    return ORVCompteAction::RedoAction();
}

void ORVCompteTelAction::RestoreSelections()
{
    RestoreLineSelection();
    RestoreOperationSelection();
}

void ORVCompteTelAction::RestoreLineSelection()
{
    if (CPListView* view = module->GetDataListView()) {
        // Lines are found again by id, not by row, since rows may differ after lines were removed
        // or put back. A line no longer shown is simply not selected.
        std::unordered_set<std::int32_t> ids;
        for (unsigned int i = 1; i <= selectedLines.GetNumItems(); ++i)
            ids.insert(LineAt(selectedLines, i).id);
        std::vector<long> rows;
        auto& shown = module->GetShownLines();
        for (unsigned int position = 1; position <= shown.GetNumItems(); ++position) {
            if (ids.count(LineAt(shown, position).id))
                rows.push_back(static_cast<long>(position) - 1);
        }
        view->SetSelection(rows);
    }
}

void ORVCompteTelAction::RestoreOperationSelection()
{
    if (ORVStdListView* view = module->GetListView()) {
        // Several selected entries can belong to one operation, for instance two of its
        // sub-operations, so one key must hold several values. The operation number only narrows
        // the search; sEqualItems decides.
        std::unordered_multimap<unsigned int, ORVStdListData> wanted;
        for (unsigned int i = 1; i <= selectedOps.GetNumItems(); ++i) {
            ORVStdListData entry;
            selectedOps.GetArrayItem(i, &entry);
            wanted.emplace(entry.operation, entry);
        }
        std::vector<long> rows;
        auto& ops = module->GetOpList();
        for (unsigned int position = 1; position <= ops.GetNumItems(); ++position) {
            ORVStdListData entry;
            ops.GetArrayItem(position, &entry);
            const auto [first, last] = wanted.equal_range(entry.operation);
            for (auto it = first; it != last; ++it) {
                if (ORVStdListOwner::sEqualItems(it->second, entry, 0, nullptr)) {
                    rows.push_back(static_cast<long>(position) - 1);
                    // One match is enough; without the break, duplicate entries would push the
                    // same row twice.
                    break;
                }
            }
        }
        view->SetSelection(rows);
    }
}

// Deleting lines

ORVInternetDeleteDataAction::ORVInternetDeleteDataAction(ORVCompteTel& module)
    : ORVCompteTelAction(kTelActionsList, kUndoDelete, kTelActionsList, kRedoDelete, module)
{
}

bool ORVInternetDeleteDataAction::PerformAction()
{
    {
        // The inner block ends the hold before the search for the first valid line starts, so the
        // search runs once the whole batch is gone.
        CPStackArrayLoad hold(module->GetShownLines());
        for (unsigned int i = 1; i <= selectedLines.GetNumItems(); ++i)
            DeleteData(LineAt(selectedLines, i));
    }
    module->DoUserFindFirstValidData(true);
    return selectedLines.GetNumItems() > 0;
}

// Adding operations made from lines

ORVInternetAddDataAction::ORVInternetAddDataAction(ORVCompteTel& module, bool direct)
    : ORVCompteTelAction(kTelActionsList, kUndoAdd, kTelActionsList, kRedoAdd, module), direct(direct)
{
}

bool ORVInternetAddDataAction::PerformAction()
{
    if (selectedLines.GetNumItems() == 0)
        return false;
    ORVCompte& compte = GetCompte();
    Point where = compte.GetEnumerationPos();
    // One dialog serves all the selected lines in turn.
    ORVCompteOperationDialog dialog(ORVCurrentUserDocument(), &compte.AsCompteInterface(), false, &where);
    bool added = false;
    for (unsigned int i = 1; i <= selectedLines.GetNumItems(); ++i) {
        // Cancelling one line stops the rest but keeps what was already added. With three lines
        // and a cancel on the second, the first operation stays and the result is true; a cancel
        // on the first gives false.
        if (!AddLine(LineAt(selectedLines, i), dialog))
            break;
        added = true;
    }
    return added;
}

// One line: false when the user cancelled its operation.
bool ORVInternetAddDataAction::AddLine(const ORVInternetDataItem& line, ORVCompteOperationDialog& dialog)
{
    ORVCompte& compte = GetCompte();
    ORVCompteInternetPrefs prefs;
    compte.GetPrefs(&prefs);
    Operation op(compte.AsCompteInterface(), false);
    module->DataToOperation(line, op);

    Mode card;
    short cardID = 0;
    // The calls run left to right, so card is filled only if an ID was obtained. Later reads of
    // card must be guarded by hasCard.
    const bool hasCard = module->GetEncoursCarte(&cardID) && module->GetEncoursCarte(&card);
    // Three cases follow: deferred debit, where operations take the deferred date; current card
    // spending, where the date is computed from the preferences; and an ordinary statement, where
    // the line's own date is used.
    if (module->GetDebitDiffere()) {
        op.datePointe = module->GetDeferredDate();
        op.status = kTelReconciled;
        if (hasCard)
            op.mode = cardID;
    } else if (module->GetEncours()) {
        // This is only a warning: once the alert is closed, the line is still turned into an
        // operation.
        if (line.added) {
            unsigned char text[256];
            unsigned char label[256];
            CPStrGet(kTelMessagesList, kAlreadyAdded, text);
            CPStrInsertVar(text, 1, ORVReadTextField(line.label, label));
            CPAlertDialog(text);
        }
        unsigned int pointing = 0;
        // The line's date is the fallback both when the conversion fails and when it succeeds with
        // 0, so datePointe is not set to an empty result.
        op.datePointe =
            compte.PointingDates().DateToDatePointe(line.date, prefs.encoursMode, 0, &pointing) && pointing != 0
                ? pointing
                : line.date;
        if (hasCard)
            op.mode = cardID;
    } else {
        op.datePointe = line.date;
        if (prefs.defaultActionPointer)
            op.status = kTelReconciled;
    }

    ORVOperationEditing editing;
    // In direct mode the operation is stored as prepared, with no dialog here and no request for
    // sub-operations below.
    if (!direct && !ORVEditNewOperation(*this, dialog, editing, 0, op))
        return false;
    // The status is set again after the dialog, so in the two card cases the user's choice there
    // does not count. For an ordinary statement, the status from the dialog or the preference is
    // kept.
    if (module->GetDebitDiffere())
        op.status = kTelReconciled;
    else if (module->GetEncours())
        op.status = kTelCommitted;
    unsigned int position = 0;
    // Fills in position, which the steps below need to find the new operation.
    AddOperation(op, &position);

    if (!direct)
        ORVEditAskedSousOperations(*this, dialog, position, editing);
    ORVFollowOperationVirement(*this, position);
    // Read back from the account because the steps since AddOperation may have changed the stored
    // record; the amount and status used below must be the stored ones.
    op = ORVActionReadOperation(compte, position);

    if (module->GetDebitDiffere()) {
        // The total moves opposite to the operation: an expense of -50 raises it by 50.
        ChangeTickedTotal(-op.montant);
        DeleteData(line);
    } else if (module->GetEncours()) {
        // The line is removed only when a card is known and has no separate statement. Otherwise
        // it goes through AddData, which also covers the case where no card was found.
        if (hasCard && !card.releveSepare)
            DeleteData(line);
        else
            AddData(line);
    } else if (op.status == kTelReconciled || prefs.deleteAfterDater) {
        // If neither condition holds, the line is left untouched and can be used again.
        DeleteData(line);
    }
    return true;
}

// Ticking and dating

// What the comparison of the totals decided.
struct ORVInternetValidateAction::Plan {
    // With both flags false, Apply still dates or ticks the operations but keeps their amounts and
    // numbers.
    bool changeAmount = false;
    bool copyNumber = false;
    double lineTotal = 0;
};

ORVInternetValidateAction::ORVInternetValidateAction(short undoList, short undoIndex, short redoList, short redoIndex,
                                                     ORVCompteTel& module, ORVInternetValidateType type)
    : ORVCompteTelAction(undoList, undoIndex, redoList, redoIndex, module), validateType(type)
{
}

bool ORVInternetValidateAction::PerformAction()
{
    // Both sides are needed: without at least one line and one operation there is nothing to
    // compare.
    if (selectedLines.GetNumItems() == 0 || selectedOps.GetNumItems() == 0)
        return false;
    ORVCompte& compte = GetCompte();
    const short decimals = compte.GetDecimals();
    double lineTotal = 0;
    for (unsigned int i = 1; i <= selectedLines.GetNumItems(); ++i)
        lineTotal += LineAt(selectedLines, i).amount;
    double opTotal = 0;
    for (unsigned int i = 1; i <= selectedOps.GetNumItems(); ++i) {
        ORVStdListData entry;
        selectedOps.GetArrayItem(i, &entry);
        opTotal += ORVActionReadOperation(compte, entry.operation).montant;
    }
    Plan plan;
    // Sums of doubles drift: 0.1 + 0.2 gives 0.30000000000000004. Rounding both totals to the
    // account's decimals keeps such residue from counting as a difference.
    plan.lineTotal = CPArrondi(lineTotal, static_cast<unsigned short>(decimals), true);
    opTotal = CPArrondi(opTotal, static_cast<unsigned short>(decimals), true);
    // PlanDifference is called only when the totals differ. It may ask the user, add operations or
    // fill in the plan; false ends the action before Apply touches the selected operations.
    if (!ORVActionIsZero(plan.lineTotal - opTotal) && !PlanDifference(plan.lineTotal, opTotal, plan))
        return false;
    return Apply(plan);
}

// The totals differ: whether to go on, and how.
bool ORVInternetValidateAction::PlanDifference(double lineTotal, double opTotal, Plan& plan)
{
    const bool severalLines = selectedLines.GetNumItems() > 1;
    const bool severalOps = selectedOps.GetNumItems() > 1;
    // When several operations are selected, a difference cannot be attributed to one of them, so
    // the action is refused. Several lines against one operation can go on, as that operation can
    // take their sum.
    if (severalLines && severalOps) {
        CPAlertDialog(kTelMessagesList, kSeveralLinesSeveralOps);
        return false;
    }
    if (severalOps) {
        CPAlertDialog(kTelMessagesList, kOneLineSeveralOps);
        return false;
    }
    if (severalLines) {
        plan.changeAmount = CPConfirmDialog(kTelMessagesList, kChangeOpToLines);
        return plan.changeAmount;
    }
    const ORVInternetDataItem line = LineAt(selectedLines, 1);
    ORVStdListData entry;
    selectedOps.GetArrayItem(1, &entry);
    switch (validateType) {
        case kORVValidatePointerWithFrais:
            if (!SameSign(lineTotal, opTotal)) {
                CPBeep();
                return false;
            }
            // The fee makes up the gap: a line of -102 against an operation of -100 gives a fee of
            // -2. The plan stays empty, so the selected operation keeps its amount.
            return AddDifference(line, lineTotal - opTotal, true);
        case kORVValidatePointerWithAcompte: {
            // A part payment must have the sign of the operation and be smaller in size. A line of
            // -40 against -100 passes, since -40 is above -100; -120 against -100 is refused with
            // a beep, and so is +40 against -100.
            const bool expensePaidInPart = lineTotal < 0 && opTotal < 0 && lineTotal > opTotal + kORVActionTolerance;
            const bool receiptPaidInPart = lineTotal > 0 && opTotal > 0 && lineTotal < opTotal - kORVActionTolerance;
            if (!(expensePaidInPart || receiptPaidInPart) ||
                !AddAcompte(entry.operation, lineTotal, 0, nullptr, 0, 0, nullptr)) {
                CPBeep();
                return false;
            }
            return true;
        }
        case kORVValidatePointerWithErreur:
            if (!SameSign(lineTotal, opTotal)) {
                CPBeep();
                return false;
            }
            return AddDifference(line, lineTotal - opTotal, false);
        // Plain ticking and dating come here: the operation takes the line's amount if the user
        // agrees, and refusing cancels the whole action.
        default: {
            if (!CPConfirmDialog(kTelMessagesList, kChangeOpToLine))
                return false;
            plan.changeAmount = true;
            const Operation op = ORVActionReadOperation(GetCompte(), entry.operation);
            unsigned char number[256];
            unsigned char cheque[256];
            ORVReadTextField(line.number, number);
            ORVReadTextField(op.noCheque, cheque);
            // Byte 0 holds the length, so it is compared first; std::equal then reads only that
            // many characters from both buffers.
            const bool sameNumber = number[0] == cheque[0] && std::equal(number + 1, number + 1 + number[0], cheque + 1);
            // Answering no here keeps the operation's number but does not stop the action. For
            // deferred debit the question is not asked.
            if (!module->GetDebitDiffere() && !sameNumber)
                plan.copyNumber = CPYesOrNotDialog(kTelMessagesList, kChangeNumber);
            return true;
        }
    }
}

// The fee operation (through the dialog), or the two error operations.
bool ORVInternetValidateAction::AddDifference(const ORVInternetDataItem& line, double amount, bool withDialog)
{
    ORVCompte& compte = GetCompte();
    // While card spending is still current, the difference is only committed; otherwise it counts
    // as reconciled at once.
    const OpStatus status = module->GetEncours() ? kTelCommitted : kTelReconciled;
    Operation fee = DifferenceOperation(line, amount, status);
    unsigned int position = 0;
    if (withDialog) {
        Point where = compte.GetEnumerationPos();
        ORVCompteOperationDialog dialog(ORVCurrentUserDocument(), &compte.AsCompteInterface(), false, &where);
        ORVOperationEditing editing;
        // A cancel here makes PlanDifference return false, so the selected operation is neither
        // ticked nor changed.
        if (!ORVEditNewOperation(*this, dialog, editing, 0, fee))
            return false;
        AddOperation(fee, &position);
        ORVFollowOperationVirement(*this, position);
        return true;
    }
    ORVStdListData entry;
    selectedOps.GetArrayItem(1, &entry);
    const Operation ticked = ORVActionReadOperation(compte, entry.operation);
    unsigned char label[256];
    unsigned char text[256];
    CPStrCopy(kErrorLabel, label);
    // The label is the fixed prefix followed by the ticked operation's own label, limited to what
    // the libelle field can hold.
    CPStrConcat(label, ORVReadTextField(ticked.libelle, text), static_cast<short>(sizeof(Libelle) - 1));
    CPStrCopy(label, fee.libelle, static_cast<short>(sizeof(Libelle) - 1));
    fee.tiers = ticked.tiers;
    AddOperation(fee, &position);
    // The two records cancel out: for a line of -102 against -100, one of -2 takes the status
    // chosen above and one of +2 stays planned. The account's overall sum is unchanged while the
    // bank's figure is matched.
    Operation back = fee;
    back.montant = -amount;
    back.status = kTelPlanned;
    AddOperation(back, &position);
    return true;
}

bool ORVInternetValidateAction::Apply(const Plan& plan)
{
    ORVCompte& compte = GetCompte();
    ORVCompteInternetPrefs prefs;
    compte.GetPrefs(&prefs);
    const short decimals = compte.GetDecimals();
    // With several lines selected, the first one supplies the date and number for all the
    // operations.
    const ORVInternetDataItem line = LineAt(selectedLines, 1);
    bool changed = false;
    for (unsigned int i = 1; i <= selectedOps.GetNumItems(); ++i) {
        ORVStdListData entry;
        selectedOps.GetArrayItem(i, &entry);
        Operation op = ORVActionReadOperation(compte, entry.operation);
        // Ticking sets the reconciled status; dating changes only datePointe and leaves the status
        // alone. When ticking current card spending, the existing datePointe is kept.
        if (Pointer()) {
            if (module->GetDebitDiffere()) {
                op.datePointe = module->GetDeferredDate();
                ChangeTickedTotal(-op.montant);
            } else if (!module->GetEncours()) {
                op.datePointe = line.date;
            }
            op.status = kTelReconciled;
        } else if (module->GetEncours()) {
            unsigned int pointing = 0;
            op.datePointe =
                compte.PointingDates().DateToDatePointe(line.date, prefs.encoursMode, 0, &pointing) && pointing != 0
                    ? pointing
                    : line.date;
        } else if (!module->GetDebitDiffere()) {
            op.datePointe = line.date;
        }
        // Reached only with a single selected operation, because PlanDifference refuses several
        // when the totals differ. Assigning the whole line total is therefore not repeated over
        // many records.
        if (plan.changeAmount) {
            op.montant = plan.lineTotal;
            TauxTVA rate;
            if (op.tva != 0 && compte.GetTVAs().ReadResource(op.tva, &rate, sizeof rate))
                op.montantTva = op.montant - CPArrondi(op.montant * 100.0 / (rate.GetTaux() + 100.0),
                                                       static_cast<unsigned short>(decimals), false);
        }
        if (plan.copyNumber) {
            unsigned char number[256];
            ORVReadTextField(line.number, number);
            // Lowering the length byte cuts the text: 123456789 is stored as 1234567.
            if (number[0] > kChequeNumberMax)
                number[0] = kChequeNumberMax;
            CPStrCopy(number, op.noCheque, kChequeNumberMax);
        }
        // Every operation handled here gets the mark, whether it was ticked or only dated.
        CPStrCopy(kStatementMark, op.releve, static_cast<short>(sizeof(Releve) - 1));
        ModifyOperation(entry.operation, op, true);
        changed = true;
    }
    // The lines count as dealt with after ticking, or after dating if the preference says so.
    // Otherwise they stay as they are, and the search moves on to the next candidate instead of
    // starting again from the first.
    if (Pointer() || prefs.deleteAfterDater) {
        {
            CPStackArrayLoad hold(module->GetShownLines());
            for (unsigned int i = 1; i <= selectedLines.GetNumItems(); ++i)
                AddData(LineAt(selectedLines, i));
        }
        module->DoUserFindFirstValidData(true);
    } else {
        // The dated operations may have moved in the list: the search for
        // the line's next operation starts from them.
        RestoreOperationSelection();
        module->DoUserFindNextValidData(true);
    }
    return changed || GetJournalSize() > 0;
}

ORVInternetDaterAction::ORVInternetDaterAction(ORVCompteTel& module)
    : ORVInternetValidateAction(kTelActionsList, kUndoDater, kTelActionsList, kRedoDater, module, kORVValidateDater)
{
}
// This action and the three after it share the same undo and redo texts. They differ in the type
// they pass, which PlanDifference consults when a single line and a single operation disagree on
// the amount.
ORVInternetPointerAction::ORVInternetPointerAction(ORVCompteTel& module)
    : ORVInternetValidateAction(kTelActionsList, kUndoPointer, kTelActionsList, kRedoPointer, module,
                                kORVValidatePointer)
{
}
ORVInternetPointerWithFraisAction::ORVInternetPointerWithFraisAction(ORVCompteTel& module)
    : ORVInternetValidateAction(kTelActionsList, kUndoPointer, kTelActionsList, kRedoPointer, module,
                                kORVValidatePointerWithFrais)
{
}
ORVInternetPointerWithAcompteAction::ORVInternetPointerWithAcompteAction(ORVCompteTel& module)
    : ORVInternetValidateAction(kTelActionsList, kUndoPointer, kTelActionsList, kRedoPointer, module,
                                kORVValidatePointerWithAcompte)
{
}
ORVInternetPointerWithErreurAction::ORVInternetPointerWithErreurAction(ORVCompteTel& module)
    : ORVInternetValidateAction(kTelActionsList, kUndoPointer, kTelActionsList, kRedoPointer, module,
                                kORVValidatePointerWithErreur)
{
}

// Notes and attached files

ORVInternetShowNoteAction::ORVInternetShowNoteAction(ORVCompteTel& module) : ORVCompteTelAction(0, 0, 0, 0, module) {}

bool ORVInternetShowNoteAction::PerformAction()
{
    // An entry may be a whole operation or one of its sub-operations, and each kind has its own
    // EditNote overload. Entries of another type are skipped.
    for (unsigned int i = 1; i <= selectedOps.GetNumItems(); ++i) {
        ORVStdListData entry;
        selectedOps.GetArrayItem(i, &entry);
        if (entry.type == kORVStdListOperation)
            GetCompte().EditNote(entry.operation);
        else if (entry.type == kORVStdListSousOperation)
            GetCompte().EditNote(entry.operation, entry.sousOperation);
    }
    // False is returned even when notes were opened: this method adds nothing to the line journal,
    // and the constructor gives no undo or redo text.
    return false;
}

ORVInternetShowEnclosureAction::ORVInternetShowEnclosureAction(ORVCompteTel& module, bool open)
    : ORVCompteTelAction(0, 0, 0, 0, module), open(open)
{
}

bool ORVInternetShowEnclosureAction::PerformAction()
{
    for (unsigned int i = 1; i <= selectedOps.GetNumItems(); ++i) {
        ORVStdListData entry;
        selectedOps.GetArrayItem(i, &entry);
        CPFileSpec file;
        bool found = false;
        if (entry.type == kORVStdListOperation)
            found = GetCompte().GetEnclosure(entry.operation, &file, false, nullptr, nullptr, 0);
        else if (entry.type == kORVStdListSousOperation)
            found = GetCompte().GetEnclosure(entry.operation, entry.sousOperation, &file, false, nullptr, nullptr, 0);
        // An entry without a file does not stop the loop; the remaining ones are still tried.
        if (!found)
            continue;
        CPShowFile(file);
        // The file is shown in both variants, and opening it comes in addition.
        if (open)
            CPOpenFile(file, false, true);
    }
    return false;
}

ORVInternetOpenEnclosureAction::ORVInternetOpenEnclosureAction(ORVCompteTel& module)
    : ORVInternetShowEnclosureAction(module, true)
{
}
