/*
 * Keeps the register's array of lines in step with what the user asked to see: the whole account,
 * a selection or a quick search. Preload fills mLines from one of these sources, inserts the group
 * titles when they are displayed, then publishes the totals and the number of operations. The line
 * readers merge pending lines first, take a line from mLines and fetch its records from the
 * account. Line numbers count from 1 but rows of mListView from 0, so the selection methods
 * convert between the two. Display settings live in mPrefs, and BroadcastPrefs tells listeners
 * which kind of setting changed.
 */
#include "app/account/register/ORVCompteList.h"

#include <cstring>
#include <unordered_set>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteModelObjects.h"
#include "app/account/document/ORVCompteViews.h"
#include "app/account/register/ORVCompteListHeader.h"
#include "app/application/ORVDevisePopUp.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/records/ORVPeriodUtils.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPMenu.h"
#include "framework/ui/CPWindow.h"
#include "platform/services/ResourceMap.h"

namespace {

// Mac Roman.
constexpr unsigned char kHiddenOperationQuestion[] =
    "\x48L'op\x8Eration est masqu\x8E"
    "e, souhaitez-vous afficher toutes les op\x8Erations ?";
// 0x48 is the length byte, 72 characters; the other 2 are that byte itself and the terminating
// null, 74 bytes in all. The literal is split after the last escape of its first half because the
// "e" that follows is a hexadecimal digit and would be read as part of the escape.
static_assert(sizeof kHiddenOperationQuestion == 0x48 + 2);

constexpr int kBusyCursor = 2;
constexpr short kWindowNames = 360;
constexpr short kOwnWindowName = 3;  // "^1 (Liste)"
constexpr short kClosingAlerts = 437;
constexpr short kNegativeCaisse = 34;
constexpr short kNonNullNonBancaire = 35;
constexpr short kMenuItems = 271;
constexpr short kRemoveSelectionItem = 9;  // "Supprimer"
constexpr ORVTypeOfCompte kCaisseCompte = 5;
constexpr ORVTypeOfCompte kNonBancaireCompte = 7;
constexpr double kBalanceTolerance = 0.0001;
constexpr unsigned short kDefaultHeaderSize = 11;
constexpr short kLineHeightMargin = 5;
// The part of the preferences record that SetPrefs takes (the last byte is
// alignment).
constexpr std::size_t kPrefsCopiedBytes = sizeof(ORVCompteListPrefs) - 1;
// Pins the record at 52 bytes, which makes kPrefsCopiedBytes 51. A field that changes the size
// stops the build here, until the range copied by SetPrefs has been looked at again.
static_assert(sizeof(ORVCompteListPrefs) == 52);

}  // namespace

// Construction and destruction ---------------------------------------------------

ORVCompteList::ORVCompteList(ORVCompte& compte) : ORVCompteModule(compte.AsModuleHost(), kModuleID), mCompte(&compte)
{
    mCompte->GetPrefs(&mPrefs);
    mCompte->GetPrefs(&mGroupPrefs);
    mPreviousClickMode = mPrefs.clickMode;
    mHeader = std::make_unique<ORVCompteListHeader>(compte, *this);
    // The account now points to this object from two places. The destructor clears both, each
    // after checking that the pointer still leads here.
    mCompte->SetView(ORVCompteViewSlot::List, this, this);
    mCompte->SetOperationView(this);
}

void ORVCompteList::ModuleEndingWarnings()
{
    WarnOfClosingBalances();
}

// The shown register's settings and every register's column layout go to
// the account; the destructor writes nothing.
void ORVCompteList::ModuleEnding()
{
    if (mCompte->GetCompteList() == this) {
        mCompte->SetPrefs(mPrefs);
        mCompte->SetPrefs(mGroupPrefs);
    }
    mHeader->SaveColumns();
}

void ORVCompteList::AddEndingRecords(std::vector<ResourceWrite>& records)
{
    // Once the module has ended nothing is added, and the caller's list stays as it came.
    if (HasEnded())
        return;
    ORVCompteModule::AddEndingRecords(records);
    records.push_back(mHeader->ColumnsRecord());
}

// The account's balances as the register closes: a cash account below
// zero, a non-bank account not at zero, each is warned of once.
void ORVCompteList::WarnOfClosingBalances()
{
    unsigned char name[256] = {0};
    mCompte->GetName(name);
    MontantSet balances;
    mCompte->GetSoldesValues(&balances);
    // Index 2 the reconciled balance, 1 committed and reconciled, 0 all.
    const double soldes[3] = {balances.prevu, balances.engage, balances.pointe};
    const ORVTypeOfCompte type = mCompte->GetType();
    short alert = 0;
    // A cash account is judged on its reconciled balance alone, a non-bank account on the whole
    // set through IsNull. The types exclude each other, so at most one alert is shown.
    if (type == kCaisseCompte && soldes[2] < -kBalanceTolerance)
        alert = kNegativeCaisse;
    else if (type == kNonBancaireCompte && !balances.IsNull())
        alert = kNonNullNonBancaire;
    if (alert) {
        unsigned char message[256] = {0};
        CPStrGet(kClosingAlerts, alert, message);
        CPStrInsertVar(message, 1, name);
        CPAlertDialog(message);
    }
}

ORVCompteList::~ORVCompteList()
{
    // Only the account's shown register hands its lines over: one left from
    // an earlier display, deleted later, holds stale ones.
    if (mCompte->GetCompteList() == this) {
        HandLinesOver();
        mCompte->SetView(ORVCompteViewSlot::List, nullptr, nullptr);
    }
    // Tested apart from the list slot, because the two registrations are separate and another view
    // may have taken this one in the meantime.
    if (mCompte->GetOperationView() == this)
        mCompte->SetOperationView(nullptr);
    mHeader.reset();
}

void ORVCompteList::ICompteList(CPWindow* window)
{
    ICompteModule(window);
    // Without a window from the caller, the register titles and shows its own, with the account's
    // name in place of ^1. A window passed in is neither renamed nor shown here.
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            unsigned char title[256] = {0};
            unsigned char name[256] = {0};
            CPStrGet(kWindowNames, kOwnWindowName, title);
            mCompte->GetName(name);
            CPStrInsertVar(title, 1, name);
            own->SetName(title);
            own->LoadPosition();
            own->Show();
        }
    }
    mHeader->CheckColumns();
    mCompte->GetSelections().AddListener(this, true);
    mCompte->GetOpPredefinies().AddListener(this, true);
    mCompte->GetSousOpPredefinies().AddListener(this, true);
    // These four calls fill the pull-downs and check the current colour at once, without waiting
    // for a first change to be announced.
    SelectionsChanged();
    ColorChoiceChanged();
    OpPredefiniesChanged();
    SousOpPredefiniesChanged();
    Preload();
}

// Loading ---------------------------------------------------------------------------

OperationCompareData ORVCompteList::GetCompareData() const
{
    OperationCompareData data;
    data.compte = mCompte;
    data.classement1 = mPrefs.classement1;
    data.ascendant1 = mPrefs.ascendant1 != 0;
    data.classement2 = mPrefs.classement2;
    data.ascendant2 = mPrefs.ascendant2 != 0;
    return data;
}

void ORVCompteList::AddToTotals(const Operation& op, ExtMontantSet* totals, TvaMontant* tva)
{
    // The third argument tells receipts from the rest; an amount of exactly 0 passes false.
    totals->Add(op.status, op.montant, op.montant > 0);
    // An amount of 120 with a montantTva of 20 adds 100 and 20, so the two parts sum to the
    // amount.
    tva->Add(op.montant - op.montantTva, op.montantTva);
}

void ORVCompteList::Preload()
{
    const CPStackRecordClock clock;  // the records read below take one instant
    ExtMontantSet totals;
    totals.Clear();
    TvaMontant tva;
    std::uint64_t count = 0;
    bool changed = true;
    {
        // The block ends the array load before the group titles are inserted and the totals are
        // sent out.
        CPStackArrayLoad load(mLines);
        CPPushCursor(kBusyCursor);
        // Pending lines are dropped, not merged, so a selection that works on the shown operations
        // starts from mLines as it stands.
        mPendingLines.clear();
        // A quick search takes precedence over the other two sources and serves once: the request
        // is cleared as it is taken, and the next Preload goes back to mShowAll or the selection
        // mask.
        if (mQuickSearchPending) {
            mQuickSearchPending = false;
            count = QuickSearch(mLines, GetCompareData(), &totals, &tva);
        } else if (mShowAll) {
            ORVCompteLineOrder order(GetCompareData());
            Operation op;
            unsigned int id = 0;
            for (bool more = mCompte->GetFirstOperation(&op, &id); more; more = mCompte->GetNextOperation(&op, &id)) {
                // The record just read goes along with its line, so its sort keys are made without
                // a second read from the account.
                order.Add(ORVOperationLine(id), &op);
                AddToTotals(op, &totals, &tva);
                ++count;
            }
            order.SortInto(mLines);
        } else {
            changed = LoadSelection(&totals, &tva, &count);
        }
        CPPopCursor();
    }
    // A selection that cannot be converted leaves the lines, the totals and
    // the count as they were.
    if (!changed)
        return;
    // Titles go in after the count was taken, so SetOperationsNbr compares operations with
    // operations.
    if (mPrefs.displayGroups)
        InsertGroups();
    if (mListView)
        mListView->ScrollToBottom();
    SetTotaux(totals);
    SetTvaTotaux(tva);
    SetOperationsNbr(count);
    BroadcastMessage(kORVCompteModuleMessage, kORVCompteModulePreloaded, nullptr);
}

bool ORVCompteList::LoadSelection(ExtMontantSet* totals, TvaMontant* tva, std::uint64_t* count)
{
    Handle converted = nullptr;
    const CPDataEncoding encoding;
    const bool ok = ConvertSelection(mSelectionMask, &converted, encoding);
    // Holds the converted selection until the method returns. `admits` reads it through
    // `converted` during the whole switch, so this object must not be given a shorter scope.
    const CPStackHandle selection(converted);
    if (!ok || !converted)
        return false;
    // Stored after the conversion has succeeded; a failed one leaves the former mode beside the
    // former lines.
    mSelectionMode = mSelectionMask.sousOpsState;
    const auto admits = [&](const Operation& op) {
        return OperationIsSelected(&mCompte->AsTotauxCompte(), op, converted, encoding);
    };

    ORVCompteLineOrder order(GetCompareData());
    std::vector<ListDataItem> result;
    Operation op;
    unsigned int id = 0;
    unsigned int line = 0;
    // Mode 1 takes the matches from the whole account, 2 keeps the shown operations that match, 3
    // adds matches to those shown, and 4 removes matches from those shown. Another value leaves
    // `result` empty, which empties the list.
    switch (mSelectionMode) {
        case 1:
            for (bool more = mCompte->GetFirstOperation(&op, &id); more; more = mCompte->GetNextOperation(&op, &id))
                if (admits(op)) {
                    order.Add(ORVOperationLine(id), &op);
                    AddToTotals(op, totals, tva);
                }
            order.SortedLines(result);
            break;
        case 2:
        case 4: {
            // In mode 4 the test turns round: an operation stays when `admits` answers false.
            const bool keepSelected = mSelectionMode == 2;
            for (bool more = GetFirstOperation(&op, &id, &line); more; more = GetNextOperation(&op, &id, &line))
                if (admits(op) == keepSelected) {
                    order.Add(ORVOperationLine(id), &op);
                    AddToTotals(op, totals, tva);
                }
            order.SortedLines(result);
            break;
        }
        case 3: {
            // The lines shown keep their order; each operation added goes to
            // its sorted place among them, after the lines equal to it.
            std::unordered_set<unsigned int> shown;
            std::vector<std::size_t> present;
            // Operations already shown are not tested against the selection in this mode; they
            // stay and count in the totals whether they match or not.
            for (bool more = GetFirstOperation(&op, &id, &line); more; more = GetNextOperation(&op, &id, &line)) {
                shown.insert(id);
                present.push_back(order.Add(ORVOperationLine(id), &op));
                AddToTotals(op, totals, tva);
            }
            std::unordered_set<std::size_t> added;
            // `shown` prevents an operation already in the list from being added a second time.
            for (bool more = mCompte->GetFirstOperation(&op, &id); more; more = mCompte->GetNextOperation(&op, &id))
                if (!shown.contains(id) && admits(op)) {
                    added.insert(order.Add(ORVOperationLine(id), &op));
                    AddToTotals(op, totals, tva);
                }
            std::vector<std::size_t> newOnes;
            // Order also works out the ranks that the merge below compares, so it must come after
            // the last Add and before the first OperationRank.
            for (const std::size_t entry : order.Order())
                if (added.contains(entry))
                    newOnes.push_back(entry);
            result.reserve(present.size() + newOnes.size());
            // Shown operations of ranks 0 and 3 with new ones of ranks 1 and 4 give 0, 1, 3, 4. If
            // the shown lines are out of order, say rank 5 and then 2, a new rank 3 lands before
            // the 5, the first line that outranks it.
            std::size_t next = 0;
            for (const std::size_t entry : present) {
                while (next < newOnes.size() && order.OperationRank(newOnes[next]) < order.OperationRank(entry))
                    result.push_back(order.Line(newOnes[next++]));
                result.push_back(order.Line(entry));
            }
            while (next < newOnes.size())
                result.push_back(order.Line(newOnes[next++]));
            break;
        }
        default: break;
    }
    // `result` holds folded operation lines alone. Split lines and group titles shown before are
    // gone, and its size is the number of operations.
    ORVReplaceLines(mLines, result);
    *count = result.size();
    return true;
}

bool ORVCompteList::ConvertSelection(const ORVSelectionMask& mask, Handle* selection, const CPDataEncoding& encoding)
{
    return mask.ConvertMaskToSelection(selection, encoding, mCompte->AsCompteInterface());
}

void ORVCompteList::Reset()
{
    mLines.Clear();
    mPendingLines.clear();
    // Group totals are kept per operation named by a title, so they have to go together with the
    // lines they were made from.
    ForgetGroupTotaux();
    ORVCompteModule::Reset();
}

void ORVCompteList::SetOperationsNbr(std::uint64_t count)
{
    // Whether everything is shown follows from the number, not from how the lines were chosen: a
    // selection that admits 120 operations out of 120 turns mShowAll on, and the next Preload then
    // reads the whole account.
    mShowAll = count == mCompte->GetNbOfOperations();
    ORVCompteModule::SetOperationsNbr(count);
}

void ORVCompteList::SetTvaTotaux(const TvaMontant& totals)
{
    mTvaTotaux = totals;
    BroadcastMessage(kORVCompteListMessage, kORVCompteListTvaChanged, &mTvaTotaux);
}

TvaMontant* ORVCompteList::GetTvaTotaux(TvaMontant* out) const
{
    *out = mTvaTotaux;
    return out;
}

void ORVCompteList::ShowAll()
{
    mShowAll = true;
    Preload();
}

void ORVCompteList::ShowSelection(const ORVSelectionMask& mask)
{
    // Must be cleared before Preload, which would otherwise load the whole account without looking
    // at the mask.
    mShowAll = false;
    mSelectionMask = mask;
    Preload();
}

// Enumerations and line readers ---------------------------------------------------

bool ORVCompteList::GetFirstOperation(Operation* op, unsigned int* id, unsigned int* line)
{
    *line = 0;
    return GetNextOperation(op, id, line);
}

bool ORVCompteList::GetNextOperation(Operation* op, unsigned int* id, unsigned int* line)
{
    // Comes before the index is used, as merging may change the lines. `line` holds the last line
    // answered and the search resumes after it, so GetFirstOperation starts from 0; at the end it
    // keeps its value.
    MergePendingLines();
    for (unsigned int index = *line + 1; index <= mLines.GetNumItems(); ++index) {
        ListDataItem item;
        mLines.GetArrayItem(index, &item);
        // Titles, split lines and remainders are passed over, so unfolding an operation does not
        // make it come up again.
        if (item.type != kListOperation)
            continue;
        if (!GetLineData(index, nullptr, op, id, nullptr, nullptr, nullptr, nullptr, nullptr))
            continue;
        *line = index;
        return true;
    }
    return false;
}

bool ORVCompteList::FindOperation(unsigned int id, unsigned int* line)
{
    MergePendingLines();
    const unsigned int total = mLines.GetNumItems();
    if (total == 0)
        return false;
    // The empty array was turned away above, since address 1 needs a first item. The lines are
    // walked in place without copies, so `lines` is valid only while mLines does not change.
    const auto* lines = static_cast<const ListDataItem*>(mLines.ItemAddress(1));
    for (unsigned int index = 0; index < total; ++index)
        if (lines[index].type == kListOperation && lines[index].data.op.op == id) {
            if (line)
                *line = index + 1;
            return true;
        }
    return false;
}

bool ORVCompteList::GetListItem(unsigned int line, ListDataItem* item)
{
    MergePendingLines();
    // Lines run from 1 to GetNumItems; 0 or a number past the end answers false and leaves `item`
    // untouched.
    if (line == 0 || line > mLines.GetNumItems())
        return false;
    mLines.GetArrayItem(line, item);
    return true;
}

// Output pointers may be null. Split and remainder lines answer with the operation they belong to,
// so `opId` is given for the four valid types, `flag` for operations and titles, and `sousOpId`
// for split lines. An output that does not apply to the line keeps its former value, so a caller
// that reads it regardless must set it first.
bool ORVCompteList::GetLineData(unsigned int line, ListDataItem* item, Operation* op, unsigned int* opId,
                                SousOperation* sousOp, unsigned int* sousOpId, bool* flag, double* expenses,
                                double* receipts)
{
    ListDataItem read;
    if (!GetListItem(line, &read))
        return false;
    Operation record;
    Operation* target = op ? op : &record;
    std::uint32_t operation = 0;
    switch (read.type) {
        case kListOperation:
        case kListGroup:
            operation = read.data.op.op;
            if (flag)
                *flag = read.data.op.extended != 0;
            break;
        case kListSousOperation:
        case kListRemainder: operation = read.data.sousOp.op; break;
        default: return false;
    }
    mCompte->GetOperation(operation, target);
    if (opId)
        *opId = operation;
    if (read.type == kListSousOperation) {
        if (sousOpId)
            *sousOpId = read.data.sousOp.sousOp;
        if (sousOp)
            mCompte->GetSousOperation(read.data.sousOp.sousOp, sousOp);
    }
    // The totals are looked up when both pointers are given; one alone is left as it was.
    if (read.type == kListGroup && expenses && receipts)
        GetGroupTotaux(line, expenses, receipts);
    if (item)
        *item = read;
    return true;
}

bool ORVCompteList::GetLineMontant(unsigned int line, double* amount)
{
    ListDataItem item;
    Operation op;
    SousOperation sousOp;
    // Zeroed here because GetLineData writes these two for group titles alone.
    double expenses = 0;
    double receipts = 0;
    if (!GetLineData(line, &item, &op, nullptr, &sousOp, nullptr, nullptr, &expenses, &receipts))
        return false;
    switch (item.type) {
        case kListOperation: *amount = op.montant; break;
        case kListSousOperation: *amount = sousOp.montant; break;
        // The part of the operation its split lines do not cover: an amount of 100 with 70 in
        // montantSousOp leaves 30.
        case kListRemainder: *amount = op.montant - op.montantSousOp; break;
        // GetLineData has refused invalid types, so this is a group title; 50 of receipts and 80
        // of expenses give -30.
        default: *amount = receipts - expenses; break;
    }
    return true;
}

bool ORVCompteList::GetLineType(unsigned int line, ListDataType* type)
{
    ListDataItem item;
    if (!GetListItem(line, &item))
        return false;
    *type = item.type;
    return true;
}

// Both outputs are zeroed first, so a line that is not a title, or a title without kept totals,
// answers 0 and 0.
void ORVCompteList::GetGroupTotaux(unsigned int line, double* expenses, double* receipts)
{
    *expenses = 0;
    *receipts = 0;
    ListDataItem title;
    if (!GetListItem(line, &title) || title.type != kListGroup)
        return;
    // The totals are worked out on first demand and then reused, so drawing many titles does not
    // repeat the work. Code that changes the lines or their amounts has to forget them.
    if (!mGroupTotauxKept)
        KeepGroupTotaux();
    const auto found = mGroupTotaux.find(OpRefnum(title.data.op.op));
    if (found == mGroupTotaux.end())
        return;
    *expenses = found->second.depense;
    *receipts = found->second.recette;
}

// Selection ------------------------------------------------------------------------

void ORVCompteList::SelectedRows(std::vector<long>& rows) const
{
    // Without a list view the answer is an empty selection, and the count and total built on it
    // are 0.
    rows.clear();
    if (mListView)
        mListView->GetSelection(rows);
}

std::uint64_t ORVCompteList::GetUserSelectionNbr()
{
    std::vector<long> rows;
    SelectedRows(rows);
    std::uint64_t count = 0;
    for (const long row : rows) {
        ListDataType type = 0;
        if (GetLineType(static_cast<unsigned int>(row + 1), &type) && type == kListOperation)
            ++count;
    }
    return count;
}

ExtMontant ORVCompteList::GetUserSelectionTotal()
{
    std::vector<long> rows;
    SelectedRows(rows);
    ExtMontant total;
    for (const long row : rows) {
        const unsigned int line = static_cast<unsigned int>(row + 1);
        ListDataItem item;
        // An unfolded title is left out, as the lines under it can be selected themselves and
        // would count twice. A folded title adds its receipts less its expenses.
        if (!GetListItem(line, &item) || (item.type == kListGroup && item.data.op.extended))
            continue;
        double amount = 0;
        if (GetLineMontant(line, &amount))
            total += amount;
    }
    return total;
}

void ORVCompteList::UserSelectionChanged()
{
    BroadcastMessage(kORVCompteListMessage, kORVCompteListSelectionChanged, nullptr);
}

void ORVCompteList::GetSelection(CPArray_T<std::int64_t>& positions)
{
    positions.Clear();
    std::vector<long> rows;
    SelectedRows(rows);
    for (const long row : rows)
        positions.AddItem(std::int64_t(row));
}

void ORVCompteList::GetInvertedSelection(CPArray_T<std::int64_t>& positions)
{
    positions.Clear();
    // With no list view the result is empty, not the full set of lines.
    if (!mListView)
        return;
    std::vector<long> rows;
    mListView->GetInvertedSelection(rows);
    for (const long row : rows)
        positions.AddItem(std::int64_t(row));
}

void ORVCompteList::SelectAllLines(bool select)
{
    if (mListView)
        mListView->SelectAllLines(select);
}

void ORVCompteList::SelectLine(std::int64_t position, bool select)
{
    if (mListView && position >= 0 && position < std::int64_t(mLines.GetNumItems()))
        mListView->SelectLine(long(position), select);
}

void ORVCompteList::SelectOneLine(std::int64_t position)
{
    if (!mListView)
        return;
    // A position out of range, such as -1, clears the selection, whereas SelectLine ignores it.
    if (position >= 0 && position < std::int64_t(mLines.GetNumItems()))
        mListView->SelectOneLine(long(position));
    else
        mListView->SelectAllLines(false);
}

void ORVCompteList::ShowSelection()
{
    if (mListView)
        mListView->ShowSelection();
}

void ORVCompteList::SetUserSelection(const CPArray_T<ListDataItem>& items)
{
    if (!mListView)
        return;
    std::vector<long> rows;
    for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
        ListDataItem line;
        mLines.GetArrayItem(index, &line);
        unsigned int found = 0;
        // Lines are matched by sEqualItems, not by position, so a selection can be found again
        // after the lines have moved. Items that match no line are passed over.
        if (items.Search(line, nullptr, &ListDataItem::sEqualItems, &found))
            rows.push_back(long(index) - 1);
    }
    mListView->SetSelection(rows);
}

bool ORVCompteList::GetFirstSelectedLine(std::int64_t* index)
{
    // The answer is a row, counted from 0; `index` is left alone when nothing is selected.
    long row = 0;
    if (!mListView || !mListView->GetFirstSelectedLine(&row))
        return false;
    *index = row;
    return true;
}

bool ORVCompteList::ShowOperation(unsigned int position, bool)
{
    unsigned int line = 0;
    if (!FindOperation(position, &line)) {
        // Only an operation that is stored can be hidden; asking about any
        // other would show everything for nothing.
        Operation op;
        // The tests run from left to right, so the question comes last and is not asked when
        // everything is already shown.
        if (mShowAll || !mCompte->GetOperation(position, &op) || !CPYesOrNotDialog(kHiddenOperationQuestion))
            return false;
        ShowAll();
        // ShowAll has reloaded the lines, so the place has to be looked up again.
        if (!FindOperation(position, &line))
            return false;
    }
    // FindOperation answers a line counted from 1, SelectOneLine takes a row counted from 0.
    SelectOneLine(std::int64_t(line) - 1);
    ShowSelection();
    return true;
}

// Preferences -----------------------------------------------------------------------

void ORVCompteList::BroadcastPrefs(ORVCompteListCode code)
{
    // Listeners receive the address of mPrefs itself, so a setter has to store its new value
    // before it broadcasts.
    BroadcastMessage(kORVCompteListMessage, code, &mPrefs);
}

void ORVCompteList::SetPrefs(const ORVCompteListPrefs& prefs)
{
    // The last byte of mPrefs keeps its value. The account receives the record at once, whereas
    // the setters below change mPrefs alone and leave the account's copy to ModuleEnding.
    std::memcpy(static_cast<void*>(&mPrefs), &prefs, kPrefsCopiedBytes);
    mCompte->SetPrefs(mPrefs);
}

void ORVCompteList::GetClassement(Classement* key1, bool* ascending1, Classement* key2, bool* ascending2) const
{
    *key1 = mPrefs.classement1;
    *ascending1 = mPrefs.ascendant1 != 0;
    *key2 = mPrefs.classement2;
    *ascending2 = mPrefs.ascendant2 != 0;
}

void ORVCompteList::SetClassement(Classement key1, bool ascending1, Classement key2, bool ascending2)
{
    const CPStackRecordClock clock;
    // The keys go into mPrefs before the sort, because GetCompareData reads them from there.
    mPrefs.classement1 = key1;
    mPrefs.ascendant1 = ascending1;
    mPrefs.classement2 = key2;
    mPrefs.ascendant2 = ascending2;
    // Pending lines are merged so that they are sorted with the rest. Titles depend on the order
    // of the operations, so they come out before the sort and are inserted anew after it.
    MergePendingLines();
    const bool groups = mPrefs.displayGroups != 0;
    if (groups)
        RemoveGroups();
    {
        CPStackArrayLoad load(mLines);
        CPPushCursor(kBusyCursor);
        ORVCompteLineOrder order(GetCompareData());
        for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
            ListDataItem line;
            mLines.GetArrayItem(index, &line);
            // No record is passed, so the order reads each operation from the account, once
            // however many split lines are unfolded under it.
            order.Add(line);
        }
        order.SortInto(mLines);
        CPPopCursor();
    }
    if (groups)
        InsertGroups();
    BroadcastPrefs(kORVCompteListClassementChanged);
}

void ORVCompteList::SetSoldesDisplay(short mode)
{
    mPrefs.soldesMode = mode;
    BroadcastPrefs(kORVCompteListSoldesChanged);
}

void ORVCompteList::SetListDisplay(ColorMode mode)
{
    mPrefs.colorMode = mode;
    ColorChoiceChanged();
    BroadcastPrefs(kORVCompteListDisplayChanged);
}

void ORVCompteList::SetTotauxDisplay(bool shown, ListTotauxViewMode mode)
{
    mPrefs.showTotaux = shown;
    mPrefs.showMode = mode;
    BroadcastPrefs(kORVCompteListTotauxChanged);
}

void ORVCompteList::SetPrintParams(bool rupture1, bool rupture2, short printFont, short printSize, bool printTotaux)
{
    mPrefs.rupture1 = rupture1;
    mPrefs.rupture2 = rupture2;
    mPrefs.printFont = printFont;
    mPrefs.printSize = printSize;
    mPrefs.printTotaux = printTotaux;
    BroadcastPrefs(kORVCompteListPrintChanged);
}

void ORVCompteList::DoUserPageSetup()
{
    // Refusing the register's own dialog also cancels the general page setup; when no record
    // dialogs are installed, the general one opens directly.
    if (ORVHasRecordDialogs() && !ORVCompteListPrintDialog(this, static_cast<CPPrintFormat&>(*this)))
        return;
    ORVCompteModule::DoUserPageSetup();
}

void ORVCompteList::SetReglementInfos(bool keepDate, CPDate date)
{
    // These are the same two fields that SetPointageInfos writes, so the later call of the two
    // decides the date for both.
    mPrefs.pointageKeepDate = keepDate;
    mPrefs.pointageDate = date;
    BroadcastPrefs(kORVCompteListPointageChanged);
}

void ORVCompteList::SetPointageInfos(bool removeOp, bool keepDate, CPDate date, const unsigned char* releve)
{
    mPrefs.pointageRemoveOp = removeOp;
    mPrefs.pointageKeepDate = keepDate;
    mPrefs.pointageDate = date;
    // The limit is one less than the size of the field, which leaves room for the length byte.
    CPStrCopy(releve, mPrefs.pointageReleve, short(sizeof mPrefs.pointageReleve - 1));
    BroadcastPrefs(kORVCompteListPointageChanged);
}

void ORVCompteList::SetTextFont(unsigned short font)
{
    mTextFont = font;
    unsigned char name[256] = {0};
    CPImpGetTextFontName(font, name);
    // The header keeps its own text size, or takes 11 if it has none, and changes its font alone.
    // SetTextSize does the reverse.
    mHeader->SetTextFontAndSize(CPImpGetTextFont(name), mHeader->GetTextSize(kDefaultHeaderSize));
    BroadcastPrefs(kORVCompteListDisplayChanged);
}

void ORVCompteList::SetTextFont(const unsigned char* name)
{
    SetTextFont(CPImpGetTextFont(name));
}

void ORVCompteList::SetTextSize(unsigned short size)
{
    mTextSize = size;
    static constexpr unsigned char kDefaultFontName[] = "\x0DLucida Grande";
    mHeader->SetTextFontAndSize(mHeader->GetTextFont(CPImpGetTextFont(kDefaultFontName)), size);
    if (mListView)
        mListView->SetLineHeight(short(size + kLineHeightMargin));
    BroadcastPrefs(kORVCompteListDisplayChanged);
}

// Currency -------------------------------------------------------------------------

unsigned int ORVCompteList::GetDeviseCode()
{
    return mPrefs.devise;
}

void ORVCompteList::SetDeviseCode(unsigned int code)
{
    // A code of 0 is kept as 0 in the preferences, though the pull-down then shows the account's
    // currency.
    mPrefs.devise = code;
    ORVCompteModule::SetDeviseCode(code);
    SetMenuDevise(code);
}

void ORVCompteList::SetMenuDevise(DeviseCode code)
{
    // No display currency: the amounts are the account's own, in its
    // currency.
    ORVSetDevisePopUp(GetDeviseMenuControl(), code != 0 ? code : mCompte->GetCompteDevise());
}

DeviseCode ORVCompteList::GetMenuDevise()
{
    return ORVGetDevisePopUp(GetDeviseMenuControl());
}

// Pull-downs ------------------------------------------------------------------------

void ORVCompteList::SelectionsChanged()
{
    CPMenu* menu = GetSelectionsMenu();
    if (!menu)
        return;
    menu->RemoveItems();
    CPResourceSet& selections = mCompte->GetSelections();
    // With no stored selection, neither the separators nor the item that removes one is added.
    if (selections.GetResourcesCount() < 1)
        return;
    menu->AddSeparator(false);
    menu->AddResources(selections, false);
    menu->AddSeparator(false);
    unsigned char remove[256] = {0};
    CPStrGet(kMenuItems, kRemoveSelectionItem, remove);
    menu->AddItem(remove, true, false, false);
}

void ORVCompteList::FillPredefinies(CPMenu* menu, CPResourceSet& set)
{
    if (!menu)
        return;
    menu->RemoveItems();
    if (set.GetResourcesCount() < 1)
        return;
    // GetPredefinie turns a menu value back into a record by this layout, one separator and then
    // the records in the order of the set. An item added ahead of them would shift its count.
    menu->AddSeparator(false);
    menu->AddResources(set, false);
}

void ORVCompteList::OpPredefiniesChanged()
{
    FillPredefinies(GetNewOpMenu(), mCompte->GetOpPredefinies());
}

void ORVCompteList::SousOpPredefiniesChanged()
{
    FillPredefinies(GetNewSousOpMenu(), mCompte->GetSousOpPredefinies());
}

short ORVCompteList::GetPredefinie(CPMenuControlController* control, CPResourceSet& set)
{
    if (!control)
        return 0;
    // The pull-down's permanent item comes first (value 1), then a
    // separator, then the records.
    const int value = control->GetValue();
    if (value < 2)
        return 0;
    // The control is put back before the range test, so a choice is used up even when it leads to
    // no record.
    control->SetValue(0);
    // Value 3 is the first record, position 1. Value 2, the separator, gives position 0 and is
    // refused below.
    const int position = value - 2;
    if (position < 1 || position > set.GetResourcesCount())
        return 0;
    return set.GetNthResource(short(position), true);
}

short ORVCompteList::GetOpPredefinie()
{
    return GetPredefinie(GetNewOpMenuControl(), mCompte->GetOpPredefinies());
}

short ORVCompteList::GetSousOpPredefinie()
{
    return GetPredefinie(GetNewSousOpMenuControl(), mCompte->GetSousOpPredefinies());
}

int ORVCompteList::TakePopUpAction(CPMenuControlController* control)
{
    if (!control)
        return 0;
    const int value = control->GetValue();
    // Putting the value back to -1 means one choice is reported once; a caller that needs it again
    // must keep the answer.
    control->SetValue(-1);
    return value;
}

int ORVCompteList::GetNotesPopUpAction()
{
    return TakePopUpAction(GetNotesPopUpMenuControl());
}

int ORVCompteList::GetEnclosuresPopUpAction()
{
    return TakePopUpAction(GetEnclosuresPopUpMenuControl());
}

void ORVCompteList::ColorChoiceChanged()
{
    CPMenu* menu = GetColorsMenu();
    if (!menu)
        return;
    // The checks are all removed first because the previous colour mode is not known here.
    menu->UnCheckAllItems();
    menu->CheckItem(ORVOperationColor2MenuItem(mPrefs.colorMode));
}

void ORVCompteList::ShowPanel(short panel)
{
    if (mSoldesView)
        mSoldesView->SetCurrentPanel(panel);
}

bool ORVCompteList::GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** model)
{
    // Positions count the shown operations from 1, leaving out titles and split lines: position 3
    // is the third operation on display, not the third in the account.
    if (type == kOperationsModelType && position >= 1) {
        ORVCompteSubModelFactory* factory = ORVGetCompteSubModelFactory();
        Operation op;
        unsigned int id = 0;
        unsigned int line = 0;
        unsigned int n = 0;
        for (bool more = GetFirstOperation(&op, &id, &line); factory && more;
             more = GetNextOperation(&op, &id, &line)) {
            if (++n < position)
                continue;
            if (std::unique_ptr<CPModelObject> node = factory->MakeOperation(*mCompte, id)) {
                *model = node.release();  // the caller's
                return true;
            }
            // Reached when the factory made no object for the operation; the search stops and the
            // base class answers, as it does for a position past the last operation.
            break;
        }
    }
    return ORVCompteModule::GetSubModelByAbsolutePosition(type, position, model);
}

// Settling, payment files and deposits ---------------------------------------------

void ORVCompteList::AddReglement(double amount)
{
    // A running sum: amounts of opposite sign cancel, so 100 followed by -40 leaves 60.
    mReglementTotal += amount;
}

void ORVCompteList::SetReglementLines(const CPArray_T<ListDataItem>& lines)
{
    mMailLines = lines;
}

void ORVGetRemainderLabel(unsigned char* text)
{
    // The label is entry 4 of the same string list that holds the closing alerts.
    CPStrGet(kClosingAlerts, 4, text);
}
