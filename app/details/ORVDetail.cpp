/*
 * Builds and runs a window or pane of account lines supplied by an ORVDetailFilter. IDetail makes
 * the views, loads the column layout, then calls Reset and Preload; Preload asks the filter for
 * its lines, sorts them through SettleLines and tells the views. Later single changes come in
 * through AddItemToDetail, RemoveItemFromDetail and ChangeItemInDetail, which adjust the running
 * totals and mLines together. mLines must stay in the order of sCompareDetailItems except while
 * mUnsorted is set, because insertion and repositioning rely on it. Amounts handed in are in the
 * main currency, while LineAmount reads the records in the account's own currency.
 */
#include "app/details/ORVDetail.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/details/ORVDetailFilter.h"
#include "app/details/ORVDetailListHeader.h"
#include "app/details/ORVDetailListView.h"
#include "app/details/ORVDetailViews.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/records/ORVSortKey.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/ui/CPPane.h"
#include "framework/ui/CPWindow.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

constexpr int kDetailStrings = 363;
constexpr int kDetailLayoutName = 2;  // "Par défaut [Détail]"
constexpr int kBusyCursor = 2;
constexpr unsigned short kDefaultHeaderSize = 11;
// A Pascal string: the first byte, 0x0d, is the length 13. The hex escape ends there only because
// L is not a hex digit; a name starting with A to F would be swallowed by it.
constexpr unsigned char kDefaultFontName[] = "\x0dLucida Grande";
constexpr short kLineHeightOverText = 5;
// The list pane: id, place and resizing code.
constexpr unsigned int kListPaneID = 2;
constexpr long kListTop = 35;
constexpr long kListResizing = 48;
// The totals strip over the list and the bar under it.
constexpr unsigned int kTotauxPaneID = 1;
// The same value as kListTop, so the list starts right under the strip; change the two together.
constexpr long kTotauxHeight = 35;
constexpr long kTotauxResizing = 20;
constexpr unsigned int kDisplayPaneID = 3;
constexpr long kDisplaySide = 16;
constexpr long kDisplayResizing = 12;
constexpr unsigned int kBottomPaneID = 4;
constexpr long kBottomHeight = 16;
constexpr long kBottomInPaneResizing = 48;
constexpr long kBottomResizing = 17;
constexpr short kBottomOverList = 3;

// The busy cursor for a scope.
class BusyCursor {
public:
    BusyCursor() { CPPushCursor(kBusyCursor); }
    // Runs during unwinding as well, so a throw while sorting or loading still gives the previous
    // cursor back.
    ~BusyCursor() { CPPopCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// A double as a number whose order is the doubles' order, -0 being 0.
std::int64_t OrderedBits(double value)
{
    // The bits of a negative double grow as its value falls, so they are inverted, while the
    // others get the top bit set. For -2, -1 and 1 that gives 0x3FFF..., 0x400F... and 0xBFF0...,
    // already in order as unsigned numbers.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value);
    const std::uint64_t sign = std::uint64_t{1} << 63;
    const std::uint64_t ordered = (bits & sign) ? ~bits : bits | sign;
    // Flipping the top bit turns the unsigned order into the same order for signed numbers: 1
    // becomes positive again and -1 negative.
    return static_cast<std::int64_t>(ordered ^ sign);
}

double AtStatusOf(const MontantSet& values, DetailItemType type)
{
    // Meant for summary lines only: any remainder other than 0 and 1 gives the planned amount, so
    // LineAmount tests the type before it calls this.
    switch (type % 7) {  // 0 and 7 reconciled, 1 and 8 committed, 2 and 9 planned
        case 0: return values.pointe;
        case 1: return values.engage;
        default: return values.prevu;
    }
}

std::int64_t CompareKeys(const ORVSortKey& a, const ORVSortKey& b)
{
    const int order = a.Bytes().compare(b.Bytes());
    // Reduced to -1, 0 or 1, so sCompareDetailItems can negate it for a descending order.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

// The list header gets *this while the members declared after it are still uninitialised, so its
// constructor may keep the reference but must not read them through it.
ORVDetail::ORVDetail(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
                     DeviseCode mainCurrency, DeviseCode displayCurrency, ListTotauxViewMode mode,
                     ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, bool ownsFilter)
    : ORVModule(supervisor, model, kDetailModuleID, positions, pageSetups),
      mModel(model),
      mMainDevise(mainCurrency),
      mFilter(&filter),
      mOwnsFilter(ownsFilter),
      mListHeader(std::make_unique<ORVDetailListHeader>(*this)),
      mDisplayMode(mode)
{
    // The qualified call runs the base version alone; unqualified, it would run this class's
    // override, which also updates the currency pop-up.
    ORVModule::SetDeviseCode(displayCurrency);
    // Last, once the detail is whole.
    mFilter->SetDetail(this);
}

ORVDetail::~ORVDetail()
{
    // What lives under this detail (its sub-details, each closing its own
    // first) goes while the detail is still whole.
    DeleteAllDependants();
    // The views go before the list header, since the list was given a plain pointer to it.
    DeleteView(mDisplayView);
    DeleteView(mListView);
    DeleteView(mTotauxView);
    DeleteView(mBottomView);
    if (mOwnsFilter) {
        // The filter must not reach back into a detail that is going.
        mFilter->SetDetail(nullptr);
        delete mFilter;
    } else if (mFilter->GetDetail() == this) {
        // A shared filter may have been handed to another detail since; its link is cleared only
        // while it still points here.
        mFilter->SetDetail(nullptr);
    }
    // Released by hand, while the lines and totals declared before it still exist.
    mListHeader.reset();
}

void ORVDetail::DeleteView(CPPane*& view)
{
    // An empty slot is skipped, so this may be called for views that were never made or are
    // already gone.
    if (!view)
        return;
    view->DetachFromParent();
    delete view;
    // The slot itself is passed by reference, so no dangling pointer stays in the member. mList is
    // not touched here: it is cleared when the list unregisters through SetListView.
    view = nullptr;
}

// Set-up ---------------------------------------------------------------------

void ORVDetail::IDetail(CPWindow* window, CPPane* parent, CPPane* bottom)
{
    IModule(window);
    mParentPane = parent;
    mBottomPane = bottom;
    // The result of new is not kept here or below, because each view registers itself in its slot,
    // from which DeleteView later frees it. The tests on the slots keep a view that is already
    // there.
    if (!mTotauxView)
        new ORVDetailTotauxView(*this, GetWindow(), parent, kTotauxPaneID, 0, 0, -1, kTotauxHeight, kTotauxResizing);
    if (!mListView)
        new ORVDetailListView(*this, GetWindow(), parent, kListPaneID, 0, kListTop, -1, -1, kListResizing,
                              mListHeader.get());
    // Needs mList, which the list sets as it registers, so it must come after the list.
    if (!mDisplayView && mList)
        new ORVDetailDisplayView(*this, *mList, GetWindow(), parent, kDisplayPaneID, 0, 0, kDisplaySide, kDisplaySide,
                                 kDisplayResizing);
    // A given bottom pane takes the bar whole; otherwise the bar is cut out of the list's own
    // height.
    if (!mBottomView && bottom) {
        new ORVDetailBottomView(*this, GetWindow(), bottom, kBottomPaneID, 0, 0, -1, kBottomHeight,
                                kBottomInPaneResizing, false);
    } else if (!mBottomView) {
        auto* bar = new ORVDetailBottomView(*this, GetWindow(), parent, kBottomPaneID, 0, kBottomHeight, -1,
                                            kBottomHeight, kBottomResizing, false);
        // The list must shrink before the bar is placed, since the bar's position is worked out
        // from the new height. With v at 35 and a height of 300, the list drops to 284 and the bar
        // goes to 35 + 284 - 3 = 316.
        mListView->ResizeBy(0, short(-kBottomHeight), false);
        short h = 0, v = 0;
        mListView->GetPosition(&h, &v);
        bar->MoveTo(h, short(v + mListView->GetHeight() - kBottomOverList), false);
    }
    // Emptied before LoadPreferences, so that a missing or refused layout leaves CheckColumns with
    // no columns from an earlier call.
    mListHeader->ClearColumns();
    LoadPreferences();
    if (!OwnsWindow()) {
        // A window handed in is left as it is.
    } else if (CPWindow* own = GetWindow()) {
        unsigned char title[256];
        own->SetName(GetName(title));
        // Without a stored position the window is zoomed instead. Either way it is placed before
        // it is shown, so it does not jump.
        if (!own->LoadPosition())
            own->Zoom(true);
        own->Show();
    }
    // Preload only adds to what is there, so without this a second IDetail would list and total
    // the lines twice.
    Reset();
    Preload();
}

CPResourceSet* ORVDetail::GetColumns()
{
    ORVUserSetsOwner* owner = ORVCurrentGroupSets();
    return owner ? &owner->GetListColumns() : nullptr;
}

void ORVDetail::LoadPreferences()
{
    CPResourceSet* set = GetColumns();
    unsigned char name[256];
    CPStrGet(kDetailStrings, kDetailLayoutName, name);
    // Without a current group there is no set: the default columns are then used but not saved.
    if (set && set->ResourceExists(name)) {
        // Only a thrown short is absorbed; an exception of another type leaves LoadPreferences and
        // IDetail.
        try {
            mListHeader->LoadLayout(*set, set->GetResourceID(name));
        } catch (short) {
            // A record the header refuses leaves the columns it had.
        }
        // Runs whether the layout was read or refused, so both paths end with checked columns.
        mListHeader->CheckColumns();
        return;
    }
    // None yet: the default columns, kept under that name for the details
    // that follow.
    mListHeader->CheckColumns();
    if (set)
        mListHeader->SaveLayout(*set, set->GetUniqueID(), name);
}

void ORVDetail::SetListView(ORVDetailListView* list)
{
    // Two pointers to one object: mList gives the list's own calls, mListView is the pane slot
    // DeleteView works on. Set them together, and pass null to clear both.
    mList = list;
    mListView = list;
}

void ORVDetail::SavePreferences() {}

// Reached here, not in the destructor: there a derived detail's settings
// would be out of reach, and a destructor writes nothing.
void ORVDetail::ModuleEnding()
{
    SavePreferences();
}

// Names ----------------------------------------------------------------------

unsigned char* ORVDetail::GetOwnerName(unsigned char* name)
{
    return mFilter->GetOwnerName(name);
}

unsigned char* ORVDetail::GetSubName(unsigned char* name)
{
    return mFilter->GetSubName(name);
}

unsigned char* ORVDetail::GetFilterName(unsigned char* name)
{
    return mFilter->GetFilterName(name);
}

unsigned char* ORVDetail::GetName(unsigned char* name)
{
    return mFilter->GetName(name);
}

// Lines ----------------------------------------------------------------------

DetailItemType ORVDetail::GetDetailItemType(unsigned int index) const
{
    DetailItem line;
    GetDetailItem(index, &line);
    return line.type;
}

// Amounts are not stored in the lines: each call reads the account's records again through the
// line's indices, so the result follows the records and the filter's current settings.
double ORVDetail::LineAmount(const DetailItem& line, bool* positive, bool* vat)
{
    *vat = line.type == kORVDetailOperationTVA || line.type == kORVDetailSousOperationTVA;
    // Summary lines have no operation behind them. Types up to kORVDetailReportPrevu take the
    // account's opening balances, the later ones its capital gains.
    if (ORVIsDetailSummaryLine(line.type)) {
        MontantSet values;
        if (line.compte) {
            if (line.type <= kORVDetailReportPrevu)
                ORVCompteStoreOf(*line.compte).GetReportValues(&values);
            else
                ORVCompteGroupMemberOf(*line.compte).GetPlusValues(&values);
        }
        const double amount = AtStatusOf(values, line.type);
        *positive = amount >= 0;
        // Unlike the operation lines below, a summary amount of zero simply counts as a receipt.
        return amount;
    }
    Operation op;
    SousOperation sousOp;
    if (line.compte) {
        ORVCompteStore& store = ORVCompteStoreOf(*line.compte);
        store.GetOperation(line.opPosition, &op);
        // The parent operation is read for split lines too, because the sign of a zero amount is
        // taken from it further down.
        if (line.type == kORVDetailSousOperation || line.type == kORVDetailSousOperationTVA)
            store.GetSousOperation(line.sousOpPosition, &sousOp);
    }
    double amount = 0;
    switch (line.type) {
        case kORVDetailOperation: amount = mFilter->OperationLineAmount(op); break;
        case kORVDetailOperationTVA: amount = mFilter->OperationTvaAmount(op); break;
        case kORVDetailSousOperation: amount = mFilter->SousOperationLineAmount(sousOp); break;
        default: amount = sousOp.montantTva; break;
    }
    // A zero amount has no sign of its own, so the operation's record decides: its VAT for an
    // operation's VAT line, its amount for the rest. A split line showing 0 under an operation of
    // -50 therefore counts as an expense.
    if (amount != 0)
        *positive = amount > 0;
    else
        *positive = (line.type == kORVDetailOperationTVA ? op.montantTva : op.montant) >= 0;
    return amount;
}

double ORVDetail::GetDetailItemInfos(const DetailItem& line, double* amount, bool* positive, bool* vat)
{
    *amount = LineAmount(line, positive, vat);
    if (!line.compte)
        return *amount;
    // Two currencies leave this method: *amount stays in the account's, the returned value is
    // converted for display. A line without an account has nothing to convert from and returns the
    // same number twice.
    return LocalDeviseToDevise(ORVCompteDocumentOf(*line.compte), *amount, 0, 0);
}

void ORVDetail::AddToTotals(OpStatus status, double amount, bool positive, bool vat)
{
    // The side is chosen by the flag and not by the sign of the amount, which lets callers take an
    // amount off the side it was added to.
    mTotaux.Add(status, amount, positive);
    if (vat)
        mTvaTotaux.Add(0, amount);
    else
        mTvaTotaux.Add(amount, 0);
}

void ORVDetail::AddItemToDetail(DetailItemType type, ORVCompte* compte, unsigned int opPosition,
                                unsigned int sousOpPosition, CPDate date, double amount, OpStatus status, bool vat,
                                bool quiet)
{
    DetailItem line{type, compte, opPosition, sousOpPosition, date, status};
    AddToTotals(status, amount, amount > 0, vat);
    // Appending keeps a large load cheap: one sort at the end replaces a search and a shift for
    // every line. A quiet line outside a batch takes the sorted path below, without a message.
    if (quiet && mLines.IsLoading()) {
        // A batch of lines is sorted once, when it ends (SettleLines).
        mLines.AddItem(line);
        mUnsorted = true;
        return;
    }
    // InsertSortedItem needs an ordered array, so lines still waiting from a batch are sorted
    // first.
    SettleLines();
    unsigned int index = 0;
    mLines.InsertSortedItem(line, this, &sCompareDetailItems, &index);
    if (!quiet)
        BroadcastMessage(kORVDetailMessage, kORVDetailItemAdded, &line);
}

void ORVDetail::RemoveItemFromDetail(DetailItemType type, ORVCompte* compte, unsigned int opPosition,
                                     unsigned int sousOpPosition, CPDate date, double amount, OpStatus status, bool vat)
{
    unsigned int index = 0;
    // A line that is not listed leaves the totals alone; taking its amount off would unbalance
    // them.
    if (!FindItemInDetail(type, compte, opPosition, sousOpPosition, &index))
        return;
    mLines.DeleteItem(index);
    // The flag comes from the original amount: a receipt of 80 goes in as -80 with positive true.
    // The sign of -80 would book it under expenses and leave the receipts too high.
    AddToTotals(status, -amount, amount > 0, vat);
    // Rebuilt from the arguments, as the array's copy is gone. It lives on the stack, so a
    // listener must not keep the pointer.
    DetailItem line{type, compte, opPosition, sousOpPosition, date, status};
    BroadcastMessage(kORVDetailMessage, kORVDetailItemRemoved, &line);
}

void ORVDetail::ChangeItemInDetail(const DetailItem& oldLine, double oldAmount, const DetailItem& newLine,
                                   double newAmount, bool vat)
{
    // The binary search below gives a wrong place in an unsorted array.
    SettleLines();
    unsigned int from = 0;
    if (!FindItemInDetail(oldLine.type, oldLine.compte, oldLine.opPosition, oldLine.sousOpPosition, &from)) {
        AddItemToDetail(newLine.type, newLine.compte, newLine.opPosition, newLine.sousOpPosition, newLine.date,
                        newAmount, newLine.status, vat, false);
        return;
    }
    // Old and new are booked separately, since the status or the side may differ. A change from
    // -30 to 20 takes -30 off the expenses and adds 20 to the receipts.
    AddToTotals(oldLine.status, -oldAmount, oldAmount > 0, vat);
    AddToTotals(newLine.status, newAmount, newAmount > 0, vat);
    // The place among the other lines, after those that do not sort after
    // it, as a sorted insertion finds it; only the lines in between move.
    const unsigned int others = mLines.GetNumItems() - 1;
    unsigned int low = 0;
    unsigned int high = others;
    while (low < high) {
        const unsigned int middle = low + (high - low) / 2;
        // Maps the 0-based rank among the other lines to a 1-based array index, stepping over the
        // line being moved. With from = 2, rank 0 is index 1 and rank 1 is index 3.
        const unsigned int at = middle + 1 < from ? middle + 1 : middle + 2;
        if (sCompareDetailItems(newLine, *static_cast<const DetailItem*>(mLines.ItemAddress(at)), at, this) >= 0)
            low = middle + 1;
        else
            high = middle;
    }
    mLines.SetArrayItem(from, newLine);
    // low counts the lines that stay in front, so the new index is low + 1. For dates 10, 20, 30,
    // 40, 50 with the second becoming 45, the search ends at low = 3 and the line lands at index
    // 4, between 40 and 50.
    mLines.MoveItemToIndex(from, low + 1);
    // Both messages go out after the move, so a listener told of the removal already finds the new
    // line in the array. The copy is there because the message data is not const.
    DetailItem sent = oldLine;
    BroadcastMessage(kORVDetailMessage, kORVDetailItemRemoved, &sent);
    sent = newLine;
    BroadcastMessage(kORVDetailMessage, kORVDetailItemAdded, &sent);
}

bool ORVDetail::FindItemInDetail(DetailItemType type, ORVCompte* compte, unsigned int opPosition,
                                 unsigned int sousOpPosition, unsigned int* index)
{
    // The date and status are filled with 0 because sSearchDetailItems does not compare them; a
    // line is found even after either has changed.
    const DetailItem key{type, compte, opPosition, sousOpPosition, 0, 0};
    return mLines.Search(key, nullptr, &sSearchDetailItems, index);
}

bool ORVDetail::sSearchDetailItems(const DetailItem& a, const DetailItem& b, unsigned int, void*)
{
    return a.type == b.type && a.compte == b.compte && a.opPosition == b.opPosition &&
           a.sousOpPosition == b.sousOpPosition;
}

bool ORVDetail::sEqualItems(const DetailItem& a, const DetailItem& b)
{
    return sSearchDetailItems(a, b, 0, nullptr) && a.date == b.date && a.status == b.status;
}

// Order ----------------------------------------------------------------------

namespace {

// The key of a line for the detail's order: the opening balances first by
// type, then the operation lines by the sort key and then by type (an
// operation before its VAT and its split lines), then the capital gains by
// type. Both the sorted insertion and the whole sort compare these keys,
// so the two always agree.
void AddDetailLineKey(ORVDetail& detail, const DetailItem& line, Classement key, ORVSortKey& out)
{
    // The first number puts each line in one of three blocks: 0 for opening balances, 1 for
    // operation lines, 2 for capital gains. The chosen sort key only works inside block 1.
    if (ORVIsDetailSummaryLine(line.type)) {
        out.AddNumber(line.type <= kORVDetailReportPrevu ? 0 : 2);
        out.AddNumber(line.type);
        return;
    }
    out.AddNumber(1);
    switch (key) {
        case kClassementDate: out.AddDay(line.date); break;
        case kClassementStatus: out.AddNumber(line.status); break;
        case kClassementMontant:
        case kClassementMontantTva:
        case kClassementMontantHT: {
            double amount = 0;
            bool positive = false;
            bool vat = false;
            detail.GetDetailItemInfos(line, &amount, &positive, &vat);
            // The key takes whole numbers; OrderedBits keeps the fractions, so 1.25 still sorts
            // before 1.5, where a plain cast would make them equal.
            out.AddNumber(OrderedBits(amount));
            break;
        }
        default: {
            // A line without an account has no record to read and is ordered by its type alone.
            if (!line.compte)
                break;
            ORVCompteStore& store = ORVCompteStoreOf(*line.compte);
            Operation op;
            store.GetOperation(line.opPosition, &op);
            if (line.type == kORVDetailSousOperation || line.type == kORVDetailSousOperationTVA) {
                SousOperation sousOp;
                store.GetSousOperation(line.sousOpPosition, &sousOp);
                SousOperation::sAddSortKey(ORVCompteInterfaceOf(*line.compte), op, sousOp, key, out);
            } else {
                Operation::sAddSortKey(ORVCompteInterfaceOf(*line.compte), op, key, out);
            }
            break;
        }
    }
    // Settles ties: the lines of one operation share its date or status, and the type then sets
    // their order.
    out.AddNumber(line.type);
}

}  // namespace

std::int64_t ORVDetail::sCompareDetailItems(const DetailItem& a, const DetailItem& b, unsigned int, void* context)
{
    // The context must have been a pointer to ORVDetail when it became void*; a base class pointer
    // could hold a different address.
    auto& detail = *static_cast<ORVDetail*>(context);
    ORVSortKey keyA;
    ORVSortKey keyB;
    AddDetailLineKey(detail, a, detail.mClassement, keyA);
    AddDetailLineKey(detail, b, detail.mClassement, keyB);
    const std::int64_t order = CompareKeys(keyA, keyB);
    // The whole key is reversed, blocks included: in descending order the capital gains come first
    // and the opening balances last.
    return detail.mAscending ? order : -order;
}

void ORVDetail::GetClassement(Classement* key, bool* ascending) const
{
    *key = mClassement;
    *ascending = mAscending;
}

void ORVDetail::SortLines()
{
    // Each line's key is made once; the lines are then put back in place
    // without array messages.
    mUnsorted = false;
    const unsigned int count = mLines.GetNumItems();
    // Sorting works on a copy, since writing straight into mLines would overwrite lines not yet
    // moved.
    std::vector<DetailItem> lines(count);
    for (unsigned int i = 0; i < count; ++i)
        mLines.GetArrayItem(i + 1, &lines[i]);
    // order[i] is the old 0-based place of the line that belongs at place i. Keys other than the
    // date and status read account records, so building each once matters on long lists.
    std::vector<std::size_t> order = ORVSortedOrder(
        count, [&](std::size_t i, ORVSortKey& out) { AddDetailLineKey(*this, lines[i], mClassement, out); });
    if (!mAscending)
        std::reverse(order.begin(), order.end());
    // ItemAddress counts from 1, the vectors from 0.
    for (unsigned int i = 0; i < count; ++i)
        *static_cast<DetailItem*>(mLines.ItemAddress(i + 1)) = lines[order[i]];
}

void ORVDetail::SettleLines()
{
    if (mUnsorted)
        SortLines();
}

void ORVDetail::SetClassement(Classement key, bool ascending)
{
    mClassement = key;
    mAscending = ascending;
    {
        // The inner scope ends before the broadcast, so the cursor is back to normal when the
        // views react.
        BusyCursor busy;
        SortLines();
    }
    Classement sent = key;
    BroadcastMessage(kORVDetailMessage, kORVDetailClassementChanged, &sent);
}

// Totals and currencies ------------------------------------------------------

DeviseCode ORVDetail::GetCompteDeviseCode(ORVCompte& compte)
{
    return mFilter->GetDevise(compte);
}

DeviseCode ORVDetail::MainDeviseOrReference()
{
    // A code of 0 means no currency was named. The result can itself be 0 when there is no current
    // group either.
    if (mMainDevise != 0)
        return mMainDevise;
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    return group ? group->GetDeviseRef() : 0;
}

double ORVDetail::ToMainDevise(ORVCompte& compte, double amount)
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    if (!group)
        return amount;
    // The source currency is the first one known: the filter's for that account, then the
    // account's own, then the group's reference.
    DeviseCode from = GetCompteDeviseCode(compte);
    if (from == 0)
        from = ORVCompteStoreOf(compte).GetCompteDevise();
    if (from == 0)
        from = group->GetDeviseRef();
    const DeviseCode to = MainDeviseOrReference();
    // Equal currencies skip the two conversions, which could otherwise bring in rounding
    // differences.
    if (from == to)
        return amount;
    return group->MontantToDevise(to, group->DeviseToMontant(from, amount));
}

void ORVDetail::UpdateTotaux()
{
    // Both totals must start from nothing, as the loop adds every line again.
    mTotaux.Clear();
    mTvaTotaux = TvaMontant();
    const unsigned int count = mLines.GetNumItems();
    for (unsigned int i = 1; i <= count; ++i) {
        DetailItem line;
        mLines.GetArrayItem(i, &line);
        bool positive = false;
        bool vat = false;
        double amount = LineAmount(line, &positive, &vat);
        // Converted before it is added, because lines of accounts in different currencies feed the
        // same totals.
        if (line.compte)
            amount = ToMainDevise(*line.compte, amount);
        AddToTotals(line.status, amount, positive, vat);
    }
}

// Display --------------------------------------------------------------------

void ORVDetail::SetDisplayMode(ListTotauxViewMode mode)
{
    mDisplayMode = mode;
    BroadcastMessage(kORVDetailMessage, kORVDetailDisplayModeChanged, &mode);
}

void ORVDetail::SetShowTotaux(bool show)
{
    // The move is relative, so asking twice for the same state must not shift the views twice.
    if (mTotauxView && show != mShowTotaux) {
        // One less than the height: a strip of 35 moves the views by 34.
        const short h = static_cast<short>(mTotauxView->GetHeight() - 1);
        const short by = show ? h : static_cast<short>(-h);
        if (show)
            mTotauxView->Show();
        else
            mTotauxView->Hide();
        for (CPPane* view : {mTopView, mColumnHeaderView, mDisplayView})
            if (view)
                view->MoveBy(0, by, true);
        if (mListView) {
            mListView->MoveBy(0, by, true);
            // The opposite of the move, so the bottom edge stays put: hiding a strip of 35 takes a
            // list from top 35, height 300 to top 1, height 334.
            mListView->ResizeBy(0, static_cast<short>(-by), true);
        }
    }
    // Recorded even without a totals view, so GetShowTotaux answers what was last asked.
    mShowTotaux = show;
}

void ORVDetail::SetTextFont(unsigned short font)
{
    unsigned char name[256];
    CPImpGetTextFontName(font, name);
    mTextFont = font;
    mListHeader->SetTextFontName(name, mListHeader->GetTextSize(kDefaultHeaderSize));
    BroadcastMessage(kORVDetailMessage, kORVDetailTextChanged, nullptr);
}

void ORVDetail::SetTextFont(const unsigned char* fontName)
{
    mTextFont = CPImpGetTextFont(fontName);
    mListHeader->SetTextFontName(fontName, mListHeader->GetTextSize(kDefaultHeaderSize));
    BroadcastMessage(kORVDetailMessage, kORVDetailTextChanged, nullptr);
}

unsigned short ORVDetail::GetTextFont(bool) const
{
    return mTextFont;
}

void ORVDetail::SetTextSize(unsigned short size)
{
    mTextSize = size;
    unsigned char name[256];
    mListHeader->GetTextFontName(name);
    // name[0] is the length byte; zero means the header has no font name yet, and the default is
    // written with the size.
    mListHeader->SetTextFontName(name[0] != 0 ? name : kDefaultFontName, size);
    // The line height follows the text: size 12 gives lines of 17.
    if (mList)
        mList->SetLineHeight(static_cast<short>(size + kLineHeightOverText));
    BroadcastMessage(kORVDetailMessage, kORVDetailTextChanged, nullptr);
}

unsigned short ORVDetail::GetTextSize(bool) const
{
    return mTextSize;
}

// This getter and those below read the filter at each call, so after ReplaceFilter they answer for
// the new one.
MontantType ORVDetail::GetTypeFilter() const
{
    return mFilter->montantType;
}

bool ORVDetail::GetShowSolde() const
{
    return mFilter->showSolde;
}

bool ORVDetail::GetShowComptes() const
{
    return mFilter->showComptes;
}

short ORVDetail::GetShowColumn() const
{
    return mFilter->showColumn;
}

short ORVDetail::GetHideColumn() const
{
    return mFilter->hideColumn;
}

short ORVDetail::GetSortColumn() const
{
    return mFilter->sortColumn;
}

// Life -----------------------------------------------------------------------

void ORVDetail::Reset()
{
    // Sends no 'DETL' message; IDetail and ReplaceFilter follow it with Preload, whose message
    // covers both steps.
    mTotaux.Clear();
    mTvaTotaux = TvaMontant();
    mLines.Clear();
    mUnsorted = false;
}

void ORVDetail::Preload()
{
    {
        BusyCursor busy;
        mFilter->Preload();
        // Sorts what the filter appended before the message goes out, so listeners find the lines
        // in order.
        SettleLines();
    }
    BroadcastMessage(kORVDetailMessage, kORVDetailPreloaded, nullptr);
}

void ORVDetail::ReplaceFilter(ORVDetailFilter& filter)
{
    // The old filter is let go first, so the argument must not be the filter already held: an
    // owned one would be deleted and then used again.
    if (mOwnsFilter) {
        mFilter->SetDetail(nullptr);
        delete mFilter;
    } else if (mFilter->GetDetail() == this) {
        mFilter->SetDetail(nullptr);
    }
    mFilter = &filter;
    // Ownership passes here even if the previous filter was shared, so the new one must have been
    // made with new and not be deleted elsewhere.
    mOwnsFilter = true;
    mFilter->SetDetail(this);
    Reset();
    Preload();
}

void ORVDetail::FilterMustDie()
{
    // Only valid for a detail made with new; the destructor also closes its sub-details and views.
    delete this;
}

void ORVDetail::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    ORVModule::ListenTo(sender, message, code, data);
}
