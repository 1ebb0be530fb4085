#include "app/account/actions/ORVCompteListGrouperActions.h"

#include <cmath>
#include <vector>

#include "app/account/actions/ORVCompteActionLists.h"
#include "app/account/actions/ORVCompteActionSteps.h"
#include "app/account/actions/ORVCompteGroupSteps.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/account/document/ORVStackCompteLoad.h"
#include "app/account/register/ORVCompteRegister.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/records/ORVDateOffset.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kRedoGrouper = 38;        // "Refaire Grouper en sous-opérations"
constexpr short kUndoGrouper = 39;        // "Annuler Grouper en sous-opérations"
constexpr short kRedoAcompte = 46;        // "Refaire Séparer en acompte et solde"
constexpr short kUndoAcompte = 47;        // "Annuler Séparer en acompte et solde"
constexpr short kRedoEchelonnement = 48;  // "Refaire Paiement échelonné"
constexpr short kUndoEchelonnement = 49;  // "Annuler Paiement échelonné"

constexpr short kMixedPointees = 49;  // "Impossible de grouper des opérations pointées avec d'autres non pointées !"
constexpr short kGroupLabel = 50;     // "Groupement d'opérations"
constexpr short kGroupSeparator = 13;   // "/"
constexpr short kAcompteQuestion = 16;  // "Montant de l'acompte ?"
constexpr short kErrorsList = 258;
constexpr short kWrongAmount = 11;  // "Montant incorrect !"

// The bank date of a group dated `date` with payment mode `mode`: the
// mode's rule for the total's direction, or the date itself.
CPDate GroupBankDate(ORVCompte& compte, CPDate date, short mode, double total)
{
    unsigned int bankDate = date;
    const MontantType kind = total >= 0 ? kMontantCredit : kMontantDebit;
    if (!ORVPointingDatesOf(compte).DateToDatePointe(date, mode, kind, &bankDate) || bankDate == 0)
        bankDate = date;
    return bankDate;
}

// The operation of the first captured line when it can be cut in two: an
// operation line whose operation is not reconciled, fictive, on a security
// or of a null amount. `position` and `op` receive the first line's
// operation whenever it is an operation line.
bool SplittableFirstOperation(ORVCompte& compte, const CPArray_T<ListDataItem>& captured, unsigned int* position,
                              Operation* op)
{
    ListDataItem line;
    captured.GetArrayItem(1, &line);
    if (line.type != kListOperation)
        return false;
    *position = line.data.op.op;
    if (!ORVCompteStoreOf(compte).GetOperation(*position, op))
        return false;
    return op->status != kOpPointee && !op->fictive && !op->isATitre && !ORVActionIsZero(op->montant);
}

}  // namespace

// Grouping

ORVCompteListGrouperAction::ORVCompteListGrouperAction(ORVCompteRegister& list)
    : ORVCompteListAction(kCompteRegisterUndoList, kUndoGrouper, kCompteRegisterUndoList, kRedoGrouper, list, false)
{
}

bool ORVCompteListGrouperAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    ORVCompteRegister& list = GetRegister();

    // Only the operation lines are kept, for good: undo selects them alone.
    CPArray_T<ListDataItem>& captured = CapturedLines();
    std::vector<ListDataItem> kept;
    std::vector<unsigned int> positions;
    std::vector<Operation> operations;
    for (unsigned int index = 1; index <= captured.GetNumItems(); ++index) {
        ListDataItem line;
        captured.GetArrayItem(index, &line);
        const unsigned int position = line.data.op.op;
        Operation op;
        if (line.type != kListOperation || !ORVCompteStoreOf(compte).GetOperation(position, &op))
            continue;
        kept.push_back(line);
        positions.push_back(position);
        operations.push_back(op);
    }
    captured.Clear();
    for (const ListDataItem& line : kept)
        captured.AddItem(line);
    if (operations.empty())
        return false;

    Operation group;
    CPStrGet(kCompteQuestionsList, kGroupLabel, group.libelle);
    // The mode the operations share, else none.
    short mode = operations.front().mode;
    for (const Operation& op : operations)
        if (op.mode != mode) {
            mode = 0;
            break;
        }
    // An operation that already has split lines gives the group its label,
    // date and mode (the last such one); alone, it becomes the group.
    unsigned int withLines = 0;
    std::size_t reused = 0;
    for (std::size_t index = 0; index < operations.size(); ++index) {
        const Operation& op = operations[index];
        if (op.sousOpsNbr <= 0)
            continue;
        CPStrCopy(op.libelle, group.libelle, kCompteLibelleMax);
        mode = op.mode;
        group.date = op.date;
        ++withLines;
        reused = index;
    }
    const bool reuse = withLines == 1;

    double total = 0;
    double totalTva = 0;
    bool anyPointee = false;
    bool anyOther = false;
    ORVBudgetMonthAverage months;
    for (const Operation& op : operations) {
        (op.status == kOpPointee ? anyPointee : anyOther) = true;
        total += op.montant;
        totalTva += op.montantTva;
        months.Add(op);
    }
    if (anyPointee && anyOther) {
        CPAlertDialog(kCompteQuestionsList, kMixedPointees);
        return false;
    }

    unsigned char label[256];
    CPStrCopy(group.libelle, label, kCompteLibelleMax);
    CPDate date = group.date;
    if (!ORVCompteListGrouperDialog(&ORVCompteInterfaceOf(compte), long(operations.size()), total, label, &date, &mode))
        return false;

    // What the group becomes, and the operations that go into it.
    std::vector<unsigned int> grouped;
    for (std::size_t index = 0; index < positions.size(); ++index)
        if (!reuse || index != reused)
            grouped.push_back(positions[index]);
    Operation target = reuse ? operations[reused] : group;
    CPStrCopy(label, target.libelle, kCompteLibelleMax);
    target.date = date;
    target.mode = mode;
    target.montant = total;
    target.montantTva = totalTva;
    if (!reuse) {
        target.status = anyPointee ? kOpPointee : kOpEngagee;
        target.mois = months.GetMonth();
    }
    if (!reuse || target.status != kOpPointee)
        target.datePointe = GroupBankDate(compte, date, mode, total);

    // Every lock is asked before anything changes: a refusal leaves the
    // account as it was. A reused group is asked with the split totals the
    // lines of the others will give it.
    std::vector<ORVOperationChange> toModify;
    if (reuse) {
        ORVOperationChange change{positions[reused], target};
        for (std::size_t index = 0; index < operations.size(); ++index)
            if (index != reused) {
                change.changed.montantSousOp = change.changed.montantSousOp + operations[index].montant;
                change.changed.montantTvaSousOp = change.changed.montantTvaSousOp + operations[index].montantTva;
            }
        toModify.push_back(change);
    }
    if (!ORVCanGroupOperations(*this, grouped, toModify, reuse ? nullptr : &target))
        return false;

    unsigned int groupPosition = 0;
    {
        ORVInCompteLoad(compte, [&] {
            if (reuse) {
                groupPosition = positions[reused];
                ModifyOperation(groupPosition, target, true);
            } else
                AddOperation(target, &groupPosition);
            ORVAddGroupSousOperations(*this, groupPosition, grouped, kGroupSeparator);
            ORVDeleteGroupedOperations(*this, grouped);
        });
    }

    unsigned int line = 0;
    if (list.FindOperation(groupPosition, &line)) {
        list.SelectOneLine(std::int64_t(line) - 1);
        list.ShowSelection();
    }
    return GetNbOfItems() > 0;
}

// Down payment

ORVCompteListAcompteAction::ORVCompteListAcompteAction(ORVCompteRegister& list)
    : ORVCompteListAction(kCompteRegisterUndoList, kUndoAcompte, kCompteRegisterUndoList, kRedoAcompte, list, false)
{
}

bool ORVCompteListAcompteAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    CPStackArrayLoad bulk(GetRegister().GetLines());
    const CPArray_T<ListDataItem>& captured = GetCapturedLines();
    if (captured.GetNumItems() == 0)
        return false;
    unsigned int position = 0;
    Operation op;
    if (!SplittableFirstOperation(compte, captured, &position, &op)) {
        CPAlertDialog(kCompteLabelsList, kWrongKindOfOperation);
        return false;
    }

    unsigned char answer[256];
    MacNumToStr(0, answer, ORVCompteDecimalsOf(compte), ORVCompteThousandsOf(compte));
    if (!CPAskDialog(kCompteLabelsList, kAcompteQuestion, answer))
        return false;
    // An amount that is nothing at the group's decimals is no down payment.
    const auto decimals = static_cast<unsigned short>(ORVCompteDecimalsOf(compte));
    double amount = 0;
    const bool number = MacStrToNum(answer, &amount);
    if (!number || CPArrondi(std::fabs(amount), decimals, true) == 0) {
        CPAlertDialog(kErrorsList, kWrongAmount);
        return false;
    }
    return AddAcompte(position, amount, 0, nullptr, 0, 0, nullptr);
}

// Instalments

ORVCompteListEchelonnementAction::ORVCompteListEchelonnementAction(ORVCompteRegister& list)
    : ORVCompteListAction(kCompteRegisterUndoList, kUndoEchelonnement, kCompteRegisterUndoList, kRedoEchelonnement,
                          list, false),
      mFirstDate(CPGetDate()),
      mUnit(kUnitMonth)
{
}

ORVCompteListEchelonnementAction::~ORVCompteListEchelonnementAction() = default;

bool ORVCompteListEchelonnementAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    CPStackArrayLoad bulk(GetRegister().GetLines());
    const CPArray_T<ListDataItem>& captured = GetCapturedLines();
    if (captured.GetNumItems() == 0)
        return false;
    if (!SplittableFirstOperation(compte, captured, &mOperation, &mCopy)) {
        CPAlertDialog(kCompteLabelsList, kWrongKindOfOperation);
        return false;
    }
    if (!ORVCompteEchelonnementDialog(&ORVCompteInterfaceOf(compte), &mFirstDate, &mStep, &mUnit, &mCount))
        return false;
    // One instalment is the operation as it is: nothing to record.
    if (mCount < 2)
        return false;
    return Split();
}

bool ORVCompteListEchelonnementAction::UndoAction()
{
    if (mSplits)
        mSplits->UndoAction();
    return ORVCompteListAction::UndoAction();
}

bool ORVCompteListEchelonnementAction::RedoAction()
{
    CPStackArrayLoad bulk(GetRegister().GetLines());
    Split();
    return true;
}

bool ORVCompteListEchelonnementAction::Split()
{
    ORVCompte& compte = GetCompte();
    // The splits undone so far are forgotten.
    mSplits = std::make_unique<ORVCompteAction>(mUndoList, mUndoIndex, mRedoList, mRedoIndex, compte);
    const Operation op = ORVActionReadOperation(compte, mOperation);
    const double amount =
        CPArrondi(double(op.montant) / mCount, static_cast<unsigned short>(ORVCompteDecimalsOf(compte)), true);
    unsigned char label[256];
    CPStrCopy(mCopy.libelle, label, kCompteLibelleMax);
    unsigned int current = mOperation;
    CPDate date = mFirstDate;
    try {
        for (short number = 2; number <= mCount; ++number) {
            // A split refused leaves the current operation to the next.
            mSplits->AddAcompte(current, amount, date, label, number, mCount, &current);
            if (number < mCount)
                date = DateOffset(date, mStep, mUnit);
        }
    } catch (...) {
        if (mSplits->GetNbOfItems() > 0)
            mSplits->UndoAction();
        mSplits.reset();
        throw;
    }
    return mSplits->GetNbOfItems() > 0;
}
