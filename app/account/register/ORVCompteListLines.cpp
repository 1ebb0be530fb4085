// The register's changes of single lines: an operation added or deleted,
// hidden or shown again, unfolded or folded, a group collapsed or expanded.

#include <vector>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVOperationBookkeeping.h"
#include "app/account/register/ORVCompteList.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupFolders.h"
#include "app/records/ORVUserInterface.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPScrapBook.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr double kRemainderTolerance = 0.0001;
constexpr short kShowTitles = 271;
constexpr short kShowTitle = 16;  // "Montrer..."
constexpr ModelsFolder kRemiseModels = kModelsRemises;
// The classic Mac scrap type for plain text, written without a length byte or a closing zero.
constexpr unsigned int kTextScrap = 'TEXT';

bool IsSplitOrRemainder(ListDataType type)
{
    return type == kListSousOperation || type == kListRemainder;
}

// A gap of exactly the tolerance already counts as a difference, whichever of the two is larger.
bool Differs(double a, double b)
{
    const double d = a - b;
    return d >= kRemainderTolerance || d <= -kRemainderTolerance;
}

// The fields of the first line of a selection.
void FirstOperation(const Operation& op, ApplyRecord* r)
{
    // One line agrees with itself, so every flag starts at 1. The lines that follow can only clear
    // flags, and the values copied below are what they are compared with.
    r->sameLibelle = r->sameDebCred = r->sameStatus = r->sameMode = r->sameTva = r->sameDate = 1;
    r->sameDatePointe = r->sameReleve = r->sameCategorie = r->sameAffectation = r->sameMois = 1;
    r->sameTiers = r->sameAffaire = 1;
    CPStrCopy(op.libelle, r->libelle);
    r->debCred = op.GetMontantType();
    r->status = op.status;
    r->mode = op.mode;
    r->tva = op.tva;
    r->date = op.date;
    r->datePointe = op.datePointe;
    CPStrCopy(op.releve, r->releve);
    r->categorie = op.categorie;
    r->affectation = op.affectation;
    r->mois = op.mois;
    // An id of 0 is not a shared value: when the first operation has none, the flag starts false
    // and stays so, even if every other line has 0 too.
    r->sameVirementId = op.virementId != 0;
    r->virementId = op.virementId;
    r->tiers = op.tiers;
    r->affaire = op.affaire;
}

// The counterpart of FirstOperation for a selection that starts with a split line. Only the fields
// whose flag is set here are copied into the record; the others must not be read from it while
// their flag is 0.
void FirstSousOperation(const SousOperation& line, ApplyRecord* r)
{
    r->sameLibelle = r->sameDebCred = r->sameCategorie = r->sameAffectation = r->sameMois = 1;
    r->sameTiers = r->sameAffaire = 1;
    // These start at 0, and because Keep and KeepText never raise a flag again, no later line can
    // make the record claim a common value for them.
    r->sameStatus = r->sameMode = r->sameTva = r->sameDate = r->sameDatePointe = r->sameReleve = 0;
    r->sameVirementId = 0;
    CPStrCopy(line.libelle, r->libelle);
    r->debCred = line.GetMontantType();
    r->categorie = line.categorie;
    r->affectation = line.affectation;
    r->mois = line.mois;
    r->tiers = line.tiers;
    r->affaire = line.affaire;
}

// Compares with the first line's value, which is enough to know that all agree. For the values 5,
// 5, 7, 5 the flag goes true, true, false, false: once it is false the comparison is not even
// made, so the last 5 does not bring it back.
template <class T>
void Keep(Boolean& same, T value, T other)
{
    same = same && value == other;
}

// The same rule for Pascal strings, which have to be compared by content and not by address.
void KeepText(Boolean& same, const unsigned char* value, const unsigned char* other)
{
    same = same && CPStrEqual(value, other, false);
}

// A further line keeps each shared flag only where it has the same value.
void NextOperation(const Operation& op, ApplyRecord* r)
{
    KeepText(r->sameLibelle, r->libelle, op.libelle);
    Keep(r->sameDebCred, r->debCred, op.GetMontantType());
    Keep(r->sameStatus, r->status, op.status);
    Keep(r->sameMode, r->mode, op.mode);
    Keep(r->sameDate, r->date, op.date);
    Keep(r->sameDatePointe, r->datePointe, op.datePointe);
    KeepText(r->sameReleve, r->releve, op.releve);
    Keep(r->sameCategorie, r->categorie, op.categorie);
    Keep(r->sameAffectation, r->affectation, op.affectation);
    Keep(r->sameMois, r->mois, op.mois);
    Keep(r->sameVirementId, r->virementId, op.virementId);
    Keep(r->sameTva, r->tva, op.tva);
    Keep(r->sameTiers, r->tiers, op.tiers);
    Keep(r->sameAffaire, r->affaire, op.affaire);
}

void NextSousOperation(const SousOperation& line, ApplyRecord* r)
{
    KeepText(r->sameLibelle, r->libelle, line.libelle);
    Keep(r->sameDebCred, r->debCred, line.GetMontantType());
    Keep(r->sameCategorie, r->categorie, line.categorie);
    Keep(r->sameAffectation, r->affectation, line.affectation);
    Keep(r->sameMois, r->mois, line.mois);
    Keep(r->sameTva, r->tva, line.tva);
    Keep(r->sameTiers, r->tiers, line.tiers);
    Keep(r->sameAffaire, r->affaire, line.affaire);
}

}  // namespace

// The lines of an unfolded operation: one per split line of the account,
// then a remainder line when they do not add up to the operation.
void ORVCompteList::AppendSplitLines(unsigned int opId, std::vector<ListDataItem>& out)
{
    // Everything is read from the store and not from the shown lines, so the store has to hold the
    // current split lines before this is called. Lines are appended to the array given, which lets
    // the callers that rebuild the whole list pass the list under construction.
    ORVCompteStore& store = ORVCompteStoreOf(*mCompte);
    Operation op;
    // An operation without split lines gets no remainder either, although its whole amount would
    // differ from a sum of 0.
    if (!store.GetOperation(opId, &op) || op.sousOpsNbr <= 0)
        return;
    ORVTotauxCompteInterface& walk = ORVCompteTotauxInterfaceOf(*mCompte);
    double sum = 0;
    double sumTva = 0;
    SousOperation sousOp;
    unsigned int position = 0;
    for (bool more = walk.GetFirstSousOperation(op, &sousOp, &position); more;
         more = walk.GetNextSousOperation(op, &sousOp, &position)) {
        ListDataItem line;
        line.type = kListSousOperation;
        // The position given by the walk serves as the split line's id: GetApplyRecord passes it
        // back to the store and FindLine searches by it.
        line.data.sousOp.sousOp = position;
        line.data.sousOp.op = opId;
        out.push_back(line);
        sum += sousOp.montant;
        sumTva += sousOp.montantTva;
    }
    // The amount and its TVA are checked separately, and one of them being off is enough. An
    // operation of 100.00 with splits of 60.00 and 30.00 gets a remainder line for the missing
    // 10.00; with 60.00 and 40.00 and matching TVA it gets none.
    if (Differs(sum, op.montant) || Differs(sumTva, op.montantTva)) {
        ListDataItem remainder;
        remainder.type = kListRemainder;
        // A remainder has no split line of its own, so its id is 0. Together with the operation's
        // id this is the key under which the changes of split lines find it again.
        remainder.data.sousOp.sousOp = 0;
        remainder.data.sousOp.op = opId;
        out.push_back(remainder);
    }
}

unsigned int ORVCompteList::OperationLineAtOrAbove(unsigned int line) const
{
    if (line > mLines.GetNumItems())
        line = mLines.GetNumItems();
    for (; line >= 1; --line) {
        ListDataItem item;
        mLines.GetArrayItem(line, &item);
        if (item.type == kListOperation)
            return line;
    }
    return 0;
}

// Returns whether the operation was unfolded before the call, not whether the call worked;
// ModifyOperation uses this to restore the state after moving the line. Unfolding an operation
// that is already unfolded removes its split lines and lays them out again from the store, so it
// also serves as a refresh.
bool ORVCompteList::FoldOrUnfold(unsigned int line, bool unfold)
{
    line = OperationLineAtOrAbove(line);
    if (line == 0)
        return false;
    CPStackArrayLoad load(mLines);
    ListDataItem item;
    mLines.GetArrayItem(line, &item);
    const bool wasUnfolded = item.data.op.extended != 0;
    if (wasUnfolded) {
        unsigned int end = line;
        while (end < mLines.GetNumItems()) {
            ListDataItem next;
            mLines.GetArrayItem(end + 1, &next);
            if (!IsSplitOrRemainder(next.type))
                break;
            ++end;
        }
        SpliceLines(line, end - line, {});
    }
    // The item is a copy, so the new state must be written back. The mark is set even when the
    // operation turns out to have no split lines to show.
    item.data.op.extended = unfold;
    mLines.SetArrayItem(line, item);
    if (unfold) {
        std::vector<ListDataItem> split;
        AppendSplitLines(item.data.op.op, split);
        SpliceLines(line, 0, split);
    }
    return wasUnfolded;
}

void ORVCompteList::ExtendOperation(unsigned int line, bool unfold)
{
    FoldOrUnfold(line, unfold);
}

void ORVCompteList::ExtendOperations(bool unfold)
{
    // One pass into a new array: inserting and deleting line by line would
    // move the whole array each time.
    std::vector<ListDataItem> rebuilt;
    rebuilt.reserve(mLines.GetNumItems());
    for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
        ListDataItem item;
        mLines.GetArrayItem(index, &item);
        // Old split and remainder lines are dropped in both directions: folding does not want
        // them, and unfolding appends new ones behind their operation, so keeping them would show
        // them twice.
        if (IsSplitOrRemainder(item.type))
            continue;
        if (item.type == kListOperation) {
            item.data.op.extended = unfold;
            rebuilt.push_back(item);
            if (unfold)
                AppendSplitLines(item.data.op.op, rebuilt);
            continue;
        }
        // Lines of other kinds keep their place between the operations.
        rebuilt.push_back(item);
    }
    CPStackArrayLoad load(mLines);
    ORVReplaceLines(mLines, rebuilt);
}

// The line of a kind (2 a split line by its id, 3 the remainder of an
// operation); 0 when it is not shown.
unsigned int ORVCompteList::FindLine(ListDataType type, std::uint32_t opId, std::uint32_t sousOpId) const
{
    ListDataItem key;
    key.type = type;
    key.data.sousOp.sousOp = sousOpId;
    key.data.sousOp.op = opId;
    unsigned int index = 0;
    // Search reports success apart from the index, so a failed search is turned into 0, which is
    // never a line number because lines count from 1.
    return mLines.Search(key, nullptr, &ListDataItem::sEqualItems, &index) ? index : 0;
}

// Adds the operation to the totals with sign 1 and takes it out with -1, as the net amount and its
// TVA. For an amount of 120 that includes 20 of TVA, it adds 100 and 20, or -100 and -20. An
// operation must be taken out with the values it was added with, which is why ModifyOperation
// subtracts the old record and adds the changed one.
void ORVCompteList::AddTva(const Operation& op, double sign)
{
    TvaMontant tva = mTvaTotaux;
    tva.Add(sign * (op.montant - op.montantTva), sign * op.montantTva);
    SetTvaTotaux(tva);
}

// Relies on the lines already being in the order that GetCompareData describes at this moment; the
// new line is placed by comparison with them.
void ORVCompteList::InsertSorted(const ListDataItem& line)
{
    const CPStackRecordClock clock;
    OperationCompareData data = GetCompareData();
    unsigned int index = 0;
    mLines.InsertSortedItem(line, &data, &ORVCompteList::sCompareItems, &index);
}

void ORVCompteList::SelectOperationAlone(std::uint32_t id)
{
    if (!GetListView())
        return;
    unsigned int line = 0;
    if (!FindOperation(id, &line))
        return;
    SelectOneLine(std::int64_t(line) - 1);
    ShowSelection();
}

// Brings the list up to date after a bulk change. The methods that change single lines call it
// first, because their searches and line numbers would otherwise miss operations still waiting in
// mPendingLines. Without waiting lines or unfolds it does nothing.
void ORVCompteList::MergePendingLines()
{
    if (mPendingLines.empty()) {
        UnfoldPendingOperations();
        return;
    }
    const CPStackRecordClock clock;
    std::vector<ListDataItem> pending;
    // The member is emptied before the work starts, so the waiting lines cannot be merged a second
    // time.
    pending.swap(mPendingLines);
    // The new lines sorted among themselves (equal ones in the order they
    // came), then each after the present lines that do not sort after it:
    // the place one insertion after the other would have given.
    ORVCompteLineOrder order(GetCompareData());
    for (const ListDataItem& line : pending)
        order.Add(line);
    order.SortedLines(pending);
    OperationCompareData data = GetCompareData();
    const unsigned int total = mLines.GetNumItems();
    std::vector<unsigned int> places;  // present lines before each new one
    places.reserve(pending.size());
    // Kept from one new line to the next: the new lines are sorted, so none can belong before the
    // place of the one preceding it, and each search covers only the rest of the list.
    unsigned int lo = 0;
    for (const ListDataItem& line : pending) {
        unsigned int hi = total;
        while (lo < hi) {
            const unsigned int mid = lo + (hi - lo) / 2;
            ListDataItem present;
            mLines.GetArrayItem(mid + 1, &present);
            // Going right on equality puts a new line after the present lines equal to it. With
            // present keys 10, 20, 20, 30 and a new 20, the search looks at the third line (lo
            // becomes 3), then at the fourth (hi becomes 3), and the place is 3: after both 20s.
            if (sCompareItems(line, present, 0, &data) >= 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        places.push_back(lo);
    }
    std::vector<ListDataItem> merged;
    merged.reserve(total + pending.size());
    // The address points into the present array and is used only until the lines are replaced
    // below. An empty array has no first item; the pointer is then null and the copied ranges are
    // empty.
    const auto* lines = total ? static_cast<const ListDataItem*>(mLines.ItemAddress(1)) : nullptr;
    unsigned int copied = 0;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        merged.insert(merged.end(), lines + copied, lines + places[i]);
        copied = places[i];
        merged.push_back(pending[i]);
    }
    merged.insert(merged.end(), lines + copied, lines + total);
    {
        CPStackArrayLoad load(mLines);
        ORVReplaceLines(mLines, merged);
    }
    // Unfolding comes after the merge because the operations to unfold may be among the lines just
    // merged.
    UnfoldPendingOperations();
}

void ORVCompteList::UnfoldPendingOperations()
{
    if (mPendingUnfolds.empty())
        return;
    std::unordered_set<std::uint32_t> pending;
    pending.swap(mPendingUnfolds);
    // One pass into a new array: each operation's split lines laid out
    // once, whatever their number.
    std::vector<ListDataItem> rebuilt;
    rebuilt.reserve(mLines.GetNumItems());
    bool changed = false;
    for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
        ListDataItem item;
        mLines.GetArrayItem(index, &item);
        // Copies: the line's fields are packed.
        const std::uint32_t ofLine = item.data.sousOp.op;
        const std::uint32_t operation = item.data.op.op;
        // The old split lines of a waiting operation are left out, since a complete new set
        // follows its operation line.
        if (IsSplitOrRemainder(item.type) && pending.count(ofLine) != 0)
            continue;
        if (item.type == kListOperation && pending.count(operation) != 0) {
            item.data.op.extended = true;
            rebuilt.push_back(item);
            AppendSplitLines(operation, rebuilt);
            changed = true;
            continue;
        }
        rebuilt.push_back(item);
    }
    // None of the waiting operations is shown, so the present lines stay untouched.
    if (!changed)
        return;
    CPStackArrayLoad load(mLines);
    ORVReplaceLines(mLines, rebuilt);
}

void ORVCompteList::AddOperation(std::uint32_t id, Operation& op)
{
    if (mBulkLoading) {
        // Merged at once when the bulk change ends: one insertion each
        // would move the lines after it every time.
        mPendingLines.push_back(ORVOperationLine(id));
        // The totals count the operation at once, although its line waits for the merge, so the
        // merge itself must not add to them.
        AddTva(op, 1);
    } else {
        MergePendingLines();
        unsigned int added = 0;
        // The line's move is told to the view; any other way of putting the
        // operation in is not.
        TellingEdits telling(*this);
        {
            CPStackArrayLoad load(mLines);
            bool unfolded = false;
            // A null old record stands for an operation that was not there before. When the single
            // move is not possible, the line is inserted in the full sorted list below.
            if (MoveOperationLine(id, nullptr, &op, &unfolded, &added)) {
                AddTva(op, 1);
            } else {
                telling.Stop();
                added = 0;
            }
        }
        if (added != 0) {
            SelectOneLine(std::int64_t(added) - 1);
            // An operation that already has a line does not get a second one.
            ShowSelection();
        } else if (!FindOperation(id, nullptr)) {
            {
                CPStackArrayLoad load(mLines);
                // Lives only in this inner block, as does the array load: both have ended before
                // SelectOperationAlone looks up the line, so the number it finds is the final one.
                ORVStackShowGroups groups(this, false);
                InsertSorted(ORVOperationLine(id));
                AddTva(op, 1);
            }
            SelectOperationAlone(id);
        }
        ORVCompteModule::AddOperation(id, op);
        return;
    }
    ORVCompteModule::AddOperation(id, op);
}

// Tries to move the operation's line in one step; failing that, it removes the line and inserts it
// again at its new sorted place. Either way the old values leave the TVA totals, the changed ones
// enter them once, and the operation ends up as the only selected line.
void ORVCompteList::ModifyOperation(std::uint32_t id, Operation& old, Operation& changed)
{
    MergePendingLines();
    unsigned int moved = 0;
    TellingEdits telling(*this);
    {
        CPStackArrayLoad load(mLines);
        bool unfolded = false;
        if (MoveOperationLine(id, &old, &changed, &unfolded, &moved)) {
            AddTva(old, -1);
        } else {
            telling.Stop();
            moved = 0;
            ORVStackShowGroups groups(this, false);
            unsigned int line = 0;
            while (FindOperation(id, &line)) {
                // The fold must stand first in this expression: with unfolded in front, a true
                // value would skip the call and leave split lines behind without their operation.
                // Folding first also means that the deletion below removes just one line.
                unfolded = FoldOrUnfold(line, false) || unfolded;
                mLines.DeleteItem(line);
                AddTva(old, -1);
            }
            InsertSorted(ORVOperationLine(id));
            // The split lines went with the old line, so they are laid out again at the new place,
            // which has to be looked up because the insertion chose it.
            if (unfolded && FindOperation(id, &line))
                FoldOrUnfold(line, true);
        }
        AddTva(changed, 1);
    }
    if (moved != 0) {
        SelectOneLine(std::int64_t(moved) - 1);
        ShowSelection();
    } else {
        SelectOperationAlone(id);
    }
    ORVCompteModule::ModifyOperation(id, old, changed);
}

void ORVCompteList::DeleteOperation(std::uint32_t id, Operation& op)
{
    MergePendingLines();
    std::vector<long> selected;
    // Read before anything is removed, while the rows still match the lines; the new selection is
    // computed from them below.
    SelectedRows(selected);
    const unsigned int before = mLines.GetNumItems();
    TellingEdits telling(*this);
    {
        CPStackArrayLoad load(mLines);
        unsigned int at = 0;
        bool unfolded = false;
        if (MoveOperationLine(id, &op, nullptr, &unfolded, &at)) {
            AddTva(op, -1);
            // The other selected lines stay selected where they went.
            if (mListView) {
                const long removed = long(before - mLines.GetNumItems());
                std::vector<long> rows;
                for (const long row : selected) {
                    if (row + 1 < long(at))
                        rows.push_back(row);
                    else if (row + 1 >= long(at) + removed)
                        rows.push_back(row - removed);
                }
                mListView->SetSelection(rows);
            }
        } else {
            telling.Stop();
            ORVStackShowGroups groups(this, false);
            unsigned int line = 0;
            while (FindOperation(id, &line)) {
                FoldOrUnfold(line, false);
                mLines.DeleteItem(line);
                AddTva(op, -1);
            }
        }
    }
    ORVCompteModule::DeleteOperation(id, op);
}

void ORVCompteList::AddSousOperation(std::uint32_t opID, Operation& op, std::uint32_t id, SousOperation& sousOp)
{
    if (mBulkLoading) {
        // Laid out once when the bulk change ends: unfolding the operation
        // at each line would lay out all its lines each time.
        mPendingUnfolds.insert(opID);
        ORVCompteModule::AddSousOperation(opID, op, id, sousOp);
        return;
    }
    MergePendingLines();
    unsigned int line = 0;
    if (!FindOperation(opID, &line))
        return;
    // Lays out all split lines of the operation again, which brings in the new one and adds or
    // drops the remainder as the sums require. This reads the store, so the new split line must be
    // there already.
    FoldOrUnfold(line, true);
    ORVCompteModule::AddSousOperation(opID, op, id, sousOp);
}

void ORVCompteList::ModifySousOperation(std::uint32_t opID, Operation& op, std::uint32_t id, SousOperation& old,
                                        SousOperation& changed)
{
    MergePendingLines();
    {
        CPStackArrayLoad load(mLines);
        unsigned int line = 0;
        if (FindOperation(opID, &line)) {
            ListDataItem item;
            mLines.GetArrayItem(line, &item);
            mLines.SetArrayItem(line, item);
        }
        // The operation still holds the split lines' sums before the change.
        const double rest = (op.montant - op.montantSousOp) - (changed.montant - old.montant);
        const double restTva = (op.montantTva - op.montantTvaSousOp) - (changed.montantTva - old.montantTva);
        const bool balanced = !Differs(rest, 0) && !Differs(restTva, 0);
        if (const unsigned int remainder = FindLine(kListRemainder, opID, 0)) {
            if (balanced) {
                mLines.DeleteItem(remainder);
            } else {
                ListDataItem item;
                mLines.GetArrayItem(remainder, &item);
                mLines.SetArrayItem(remainder, item);
            }
        } else if (!balanced) {
            ListDataItem item;
            item.type = kListRemainder;
            item.data.sousOp.sousOp = 0;
            item.data.sousOp.op = opID;
            InsertSorted(item);
        }
        if (const unsigned int split = FindLine(kListSousOperation, opID, id)) {
            ListDataItem item;
            mLines.GetArrayItem(split, &item);
            mLines.SetArrayItem(split, item);
        }
    }
    ORVCompteModule::ModifySousOperation(opID, op, id, old, changed);
}

void ORVCompteList::DeleteSousOperation(std::uint32_t opID, Operation& op, std::uint32_t id, SousOperation& sousOp)
{
    MergePendingLines();
    {
        CPStackArrayLoad load(mLines);
        if (const unsigned int split = FindLine(kListSousOperation, opID, id))
            mLines.DeleteItem(split);
        // Here the sums are compared as they stand, with no correction for the deleted line,
        // unlike in ModifySousOperation.
        const bool balanced = !Differs(op.montant, op.montantSousOp) && !Differs(op.montantTva, op.montantTvaSousOp);
        // The count is tested as well as the balance: after the only split of 60 in an operation
        // of 100 is deleted, the sums differ, but an operation without splits shows no remainder.
        if (op.sousOpsNbr == 0 || balanced)
            if (const unsigned int remainder = FindLine(kListRemainder, opID, 0))
                mLines.DeleteItem(remainder);
    }
    ORVCompteModule::DeleteSousOperation(opID, op, id, sousOp);
}

// The argument is the operation's id, in spite of its name. Hiding goes through DeleteOperation,
// so the TVA totals lose the operation too. With mShowAll false, GetSelection reports from then on
// that the register shows a selection.
void ORVCompteList::Hide(unsigned int opPosition)
{
    Operation op;
    if (!FindOperation(opPosition, nullptr) || !ORVCompteStoreOf(*mCompte).GetOperation(opPosition, &op))
        return;
    DeleteOperation(opPosition, op);
    mShowAll = false;
}

// Does nothing for an operation that is already shown or that the store cannot give. Otherwise the
// line comes back through AddOperation, which adds it to the TVA totals again.
void ORVCompteList::Show(unsigned int opPosition, bool unfold)
{
    Operation op;
    if (FindOperation(opPosition, nullptr) || !ORVCompteStoreOf(*mCompte).GetOperation(opPosition, &op))
        return;
    AddOperation(opPosition, op);
    unsigned int line = 0;
    if (unfold && FindOperation(opPosition, &line))
        FoldOrUnfold(line, true);
}

// Selections and finding -------------------------------------------------------------

void ORVCompteList::ShowSelection(short savedSelection)
{
    // A selection that is not stored leaves the shown lines as they are.
    CPResourceSet& selections = ORVCompteStoreOf(*mCompte).GetSelections();
    if (!selections.ResourceExists(savedSelection))
        return;
    ORVSelectionMask mask;
    try {
        // The mask sets take a mask object through their untyped entry.
        selections.GetResource(savedSelection, &mask, sizeof mask);
    } catch (const CPException&) {
        return;  // a damaged selection shows nothing new
    }
    ShowSelection(mask);
}

bool ORVCompteList::EditSelectionMask(ORVSelectionMask* mask, short titleList, short titleIndex)
{
    unsigned char title[256] = {0};
    CPStrGet(titleList, titleIndex, title);
    return ORVCompteSelectionDialog(&ORVCompteInterfaceOf(*mCompte), title, mask, false, true, true, false);
}

void ORVCompteList::AskSelection()
{
    // The dialog works on a copy, so the register's own mask is unchanged when it returns false.
    ORVSelectionMask mask = mSelectionMask;
    if (EditSelectionMask(&mask, kShowTitles, kShowTitle))
        ShowSelection(mask);
}

// The mask is filled in either way; the result tells whether it is in force, and is false while
// all operations are shown.
bool ORVCompteList::GetSelection(ORVSelectionMask* mask) const
{
    *mask = mSelectionMask;
    return !mShowAll;
}

// The mask is kept so that FindNext can go on later with the same criteria.
void ORVCompteList::Find(const ORVSelectionMask& mask)
{
    mFindMask = mask;
    mFindDefined = true;
    FindNext(0, true);
}

void ORVCompteList::FindNext(unsigned int line, bool fromStart)
{
    Handle converted = nullptr;
    const CPDataEncoding encoding;
    const bool ok = ConvertSelection(mFindMask, &converted, encoding);
    // Takes the handle before the result is tested, so that its destructor runs on each way out,
    // including the return from inside the loop.
    const CPStackHandle selection(converted);
    if (ok && converted) {
        Operation op;
        unsigned int id = 0;
        // Moves along with the search: GetNextOperation leaves in it the line of the operation it
        // returned, and that line is selected on a match.
        unsigned int at = fromStart ? 0 : line;
        for (bool more = GetNextOperation(&op, &id, &at); more; more = GetNextOperation(&op, &id, &at))
            if (OperationIsSelected(&ORVCompteTotauxInterfaceOf(*mCompte), op, converted, encoding)) {
                SelectOneLine(std::int64_t(at) - 1);
                ShowSelection();
                return;
            }
    }
    // Reached when the mask could not be converted or nothing more matches. The selection stays
    // where it was, and the search does not start again from the top.
    CPBeep();
}

// Fields common to lines -------------------------------------------------------------

bool ORVCompteList::GetApplyRecord(const CPArray_T<ListDataItem>& items, ApplyRecord* record)
{
    // With nothing selected the record is left unfilled, so callers must check the result before
    // reading it.
    if (items.GetNumItems() == 0)
        return false;
    ORVCompteStore& store = ORVCompteStoreOf(*mCompte);
    for (unsigned int index = 1; index <= items.GetNumItems(); ++index) {
        ListDataItem item;
        items.GetArrayItem(index, &item);
        Operation op;
        SousOperation sousOp;
        if (item.type == kListOperation) {
            store.GetOperation(item.data.op.op, &op);
            // The first line sets the values and the flags; the later ones only narrow the flags.
            if (index == 1)
                FirstOperation(op, record);
            else
                NextOperation(op, record);
        } else if (item.type == kListSousOperation) {
            store.GetSousOperation(item.data.sousOp.sousOp, &sousOp);
            if (index == 1)
                FirstSousOperation(sousOp, record);
            else
                NextSousOperation(sousOp, record);
        }
    }
    return true;
}

void ORVCompteList::DoApplyRecordAction(const ApplyRecord& record)
{
    // Without an action maker the request is dropped silently.
    if (ORVCompteListActionMaker* maker = ORVGetCompteListActionMaker())
        GetActionHandler().PostToDoAction(maker->MakeApplyRecordAction(*this, record));
}

// Click modes --------------------------------------------------------------------------

void ORVCompteList::SetListClickMode(ListClickMode mode)
{
    // Stored before the cursor and the listeners are told, because the message carries the address
    // of this field and both may ask for the new mode.
    mPrefs.clickMode = mode;
    if (mListView)
        mListView->CursorChanged();
    BroadcastMessage(kORVCompteListMessage, kORVCompteListClickModeChanged, &mPrefs.clickMode);
    BroadcastMessage(kCPCommandsChangedMessage, kCPCommandStatesChanged, nullptr);
}

ExtMontant ORVCompteList::GetListClickTotal()
{
    ExtMontant total;
    switch (mPrefs.clickMode) {
        case 0: total = ORVBookkeepingOf(*mCompte).EditionTotal(); break;
        case 1: total = ORVBookkeepingOf(*mCompte).PointageTotal(); break;
        case 2: total = GetUserSelectionTotal(); break;
        case 4: total = mReglementTotal; break;
        // Mode 3 ends here with an untouched total: its figure is a number of lines, not an
        // amount, and CopyListClickTotal reads it separately.
        default: break;
    }
    return total;
}

void ORVCompteList::ClearListClickTotal()
{
    switch (mPrefs.clickMode) {
        case 0: ORVBookkeepingOf(*mCompte).EditionTotal().Clear(); break;
        case 1: ORVBookkeepingOf(*mCompte).PointageTotal().Clear(); break;
        case 2:
        // The figures of modes 2 and 3 come from the selected lines, so clearing them means
        // deselecting everything.
        case 3: SelectAllLines(false); break;
        case 4: ClearReglementTotal(); break;
        default: break;
    }
    // The mode itself has not changed; the message is sent so that listeners read the total again.
    BroadcastMessage(kORVCompteListMessage, kORVCompteListClickModeChanged, &mPrefs.clickMode);
}

void ORVCompteList::CopyListClickTotal()
{
    unsigned char text[256] = {0};
    // A count of lines is written without decimals or thousands separators, whatever the
    // preferences say.
    if (mPrefs.clickMode == 3) {
        MacNumToStr(double(GetUserSelectionNbr()), text, 0, false);
    } else {
        // Without user preferences, amounts are written with two decimals and no thousands
        // separators.
        const short decimals = gUserPrefs ? gUserPrefs->GetDecimals() : 2;
        const bool thousands = gUserPrefs && gUserPrefs->GetThousands();
        MacNumToStr(double(GetListClickTotal()), text, decimals, thousands);
    }
    // The text is a Pascal string: its first byte is the length and the characters follow. "125"
    // is stored as 3, '1', '2', '5', and only the three characters go to the scrap.
    CPPutToScrap(kTextScrap, text + 1, text[0]);
}

// What the register's actions reach through other floors -----------------------------

bool ORVCompteList::CheckForTeletransmission(const CPArray_T<ListDataItem>&, std::uint8_t, bool)
{
    return false;
}

bool ORVCompteList::GenerateVirementsFile(const CPFileSpec&, const CPArray_T<ListDataItem>&, const unsigned char*,
                                          CPDate)
{
    return false;
}

bool ORVCompteList::GeneratePrelevementsFile(const CPFileSpec&, const CPArray_T<ListDataItem>&, const unsigned char*,
                                             CPDate, std::uint8_t)
{
    return false;
}

bool ORVCompteList::GenerateLCRFile(const CPFileSpec&, const CPArray_T<ListDataItem>&, const unsigned char*, CPDate,
                                    CPDate)
{
    return false;
}

bool ORVCompteList::DisplaySendReglementsEmailsDialog(const CPArray_T<ListDataItem>&)
{
    return false;
}

bool ORVCompteList::GetRemiseFileSpec(CPFileSpec* model)
{
    ORVUserPreferences* group = ORVUserPreferencesOf(gUserPrefs);
    // Without preferences the result is false and the model is not touched; otherwise the result
    // is that of the file choice.
    return group && ORVGroupFoldersOf(*group).ChooseModelFile(kRemiseModels, model, true, true,
                                                              ORVUserDocumentOf(*group).GetEnumerationPos());
}
