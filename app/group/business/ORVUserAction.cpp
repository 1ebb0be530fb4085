/*
 * Records each change to a group's documents as it is made, then replays the records backwards for
 * undo and forwards for redo. The three change methods append to one item list, which both replays
 * walk without adding or removing entries, so the same items serve repeated undo and redo. Replays
 * call the group directly rather than those methods, since going through them would record the
 * replay itself as new changes. The data action adds a separate list that replays do not read.
 */
#include "app/group/business/ORVUserAction.h"

#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPException.h"

#include <utility>

namespace {

// The framework's index error.
constexpr short kIndexError = 7;

}  // namespace

ORVUserActionItem::ORVUserActionItem(ORVUserPreferences& group) : facture(group.GetBusinessGroup()) {}

ORVUserAction::ORVUserAction(ORVUserPreferences& group, short undoList, short undoIndex, short redoList,
                             short redoIndex)
    : CPAction(undoList, undoIndex, redoList, redoIndex), mGroup(&group)
{
}

ORVUserAction::~ORVUserAction() = default;

void ORVUserAction::AddFacture(Facture& facture, std::uint32_t* number)
{
    // The copy is taken before the store sees the document.
    ORVUserActionItem item(*mGroup);
    item.facture = facture;
    unsigned int added = 0;
    mGroup->AddFacture(facture, &added, false);
    if (number)
        *number = added;
    // Key 0 means nothing was stored, so there is nothing to undo; the caller still receives the
    // 0.
    if (added == 0)
        return;
    item.kind = kORVUserActionAdded;
    item.number = added;
    mItems.push_back(std::move(item));
}

void ORVUserAction::ModifyFacture(std::uint32_t number, Facture& facture)
{
    ORVUserActionItem item(*mGroup);
    item.kind = kORVUserActionModified;
    item.number = number;
    // Must be read before the next call overwrites it. The item joins the list last, so a store
    // call that throws leaves no record.
    mGroup->GetFacture(number, &item.facture);
    mGroup->ModifyFacture(number, facture);
    mItems.push_back(std::move(item));
}

void ORVUserAction::DeleteFacture(std::uint32_t number)
{
    ORVUserActionItem item(*mGroup);
    item.kind = kORVUserActionDeleted;
    item.number = number;
    mGroup->GetFacture(number, &item.facture);
    mGroup->DeleteFacture(number);
    mItems.push_back(std::move(item));
}

void ORVUserAction::Exchange(ORVUserActionItem& item)
{
    Facture stored(mGroup->GetBusinessGroup());
    mGroup->GetFacture(item.number, &stored);
    // With A in the item and B stored, this stores A and the item then keeps B; the next replay
    // swaps them back.
    mGroup->ModifyFacture(item.number, item.facture);
    item.facture = stored;
}

void ORVUserAction::AddAgain(ORVUserActionItem& item, std::vector<ORVUserActionItem*>& pending)
{
    // The store takes a non-const reference, so it gets a copy and the item stays as recorded.
    Facture copy = item.facture;
    unsigned int added = 0;
    mGroup->AddFacture(copy, &added, false);
    // The items still to replay that name the document under its old key
    // (a change recorded after its addition) follow it to the new one.
    for (ORVUserActionItem* later : pending)
        if (later->number == item.number)
            later->number = added;
    // Set only after the loop, which matches on the old key. If 5 was modified then deleted, undo
    // may re-add it as 9: the pending modification moves from 5 to 9, then this item does.
    item.number = added;
}

bool ORVUserAction::UndoAction()
{
    return ORVInUserPrefsLoad(*mGroup, [&] {
        std::vector<ORVUserActionItem*> pending;
        for (ORVUserActionItem& item : mItems)
            pending.push_back(&item);
        // Taking from the back undoes the newest change first.
        while (!pending.empty()) {
            ORVUserActionItem& item = *pending.back();
            pending.pop_back();
            switch (item.kind) {
                case kORVUserActionAdded: mGroup->DeleteFacture(item.number); break;
                case kORVUserActionModified: Exchange(item); break;
                case kORVUserActionDeleted: AddAgain(item, pending); break;
                default: break;
            }
        }
        return true;
    });
}

bool ORVUserAction::RedoAction()
{
    return ORVInUserPrefsLoad(*mGroup, [&] {
        std::vector<ORVUserActionItem*> pending;
        // Filled in reverse, so taking from the back replays the oldest change first.
        for (auto item = mItems.rbegin(); item != mItems.rend(); ++item)
            pending.push_back(&*item);
        while (!pending.empty()) {
            ORVUserActionItem& item = *pending.back();
            pending.pop_back();
            switch (item.kind) {
                case kORVUserActionAdded: AddAgain(item, pending); break;
                case kORVUserActionModified: Exchange(item); break;
                case kORVUserActionDeleted: mGroup->DeleteFacture(item.number); break;
                default: break;
            }
        }
        return true;
    });
}

void ORVUserDataAction::AddData(const ORVUserActionData& entry)
{
    mData.push_back(entry);
}

short ORVUserDataAction::GetDataNbr() const
{
    return static_cast<short>(mData.size());
}

UserDataType ORVUserDataAction::GetNthData(short n, ORVUserActionData* entry) const
{
    // With three entries, 1 to 3 pass, while 0 and 4 throw before the output is written. Testing
    // for n below 1 first keeps negatives out of the unsigned cast.
    if (n < 1 || static_cast<std::size_t>(n) > mData.size())
        throw CPException(kIndexError);
    *entry = mData[static_cast<std::size_t>(n - 1)];
    return entry->kind;
}
