#include "framework/dialogs/CPResourceSetDialogItems.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/persistence/CPResourceSet.h"

#include <functional>

namespace {

constexpr short kCommandList = 273;

// The pop-up's own question before a sort.
const unsigned char kSortWarning[] =
    "\x33"
    "Attention, le tri pr\x8E"
    "c\x8E"
    "dent sera perdu, continuer ?";
static_assert(sizeof(kSortWarning) - 2 == 0x33);

bool ReloadsOn(unsigned int message, unsigned int code)
{
    if (message != kCPResourceMessage)
        return false;
    switch (code) {
        case kCPResourcesLoadingEnds:
        case kCPResourceAdded:
        case kCPResourceRenamed:
        case kCPResourceRemoved:
        case kCPResourcesMovingEnds:
        case kCPResourcesSorted: return true;
        default: return false;
    }
}

// The entry of list 273 with ^1 filled.
unsigned char* CommandText(short index, const unsigned char* value, unsigned char* out)
{
    CPStrGet(kCommandList, index, out);
    if (value != nullptr)
        CPStrInsertVar(out, 1, value);
    return out;
}

// Inserts the present command entries on top of `item`, each at entry 1
// (the item's InsertItem shifts what is recorded), with the separator
// inserted before the first of them so that it ends below all of them.
template <class Item>
void InsertCommands(Item& item, CPResourceSet& set, CPResourceSetCommandEntry& add, CPResourceSetCommandEntry& modify,
                    CPResourceSetCommandEntry& editList, CPResourceSetCommandEntry& sort)
{
    bool separator = false;
    auto insert = [&](CPResourceSetCommandEntry& entry, const unsigned char* text) {
        if (!separator) {
            item.InsertItem(1, nullptr);
            separator = true;
        }
        item.InsertItem(1, text);
        entry.present = true;
        entry.position = 1;
    };
    unsigned char text[256];
    unsigned char name[256];
    if (sort.wanted && set.CanSortResources())
        insert(sort, CommandText(5, nullptr, text));
    if (editList.wanted)
        insert(editList, CommandText(4, set.GetResourceSetName(name), text));
    if (modify.wanted && set.CanChangeResource())
        insert(modify, CommandText(2, nullptr, text));
    if (add.wanted && set.CanAddResource())
        insert(add, CommandText(1, set.GetNewResourceName(name), text));
}

// Removes the command entries (the top ones) and their separator.
template <class Item>
void RemoveCommands(Item& item, CPResourceSetCommandEntry& add, CPResourceSetCommandEntry& modify,
                    CPResourceSetCommandEntry& editList, CPResourceSetCommandEntry& sort)
{
    bool any = false;
    for (CPResourceSetCommandEntry* entry : {&add, &modify, &editList, &sort}) {
        if (entry->present) {
            item.DeleteItem(1);
            entry->present = false;
            entry->position = 0;
            any = true;
        }
    }
    if (any)
        item.DeleteItem(1);
}

void Shift(short n, std::initializer_list<short*> positions)
{
    for (short* position : positions) {
        if (*position > 0 && *position >= n)
            ++*position;
    }
}

// The entry of a record ID, or 0 when the set lacks it.
short EntryOf(CPResourceSet& set, short id, short first)
{
    if (id == 0 || !set.ResourceExists(id))
        return 0;
    return static_cast<short>(first + set.GetResourceIndex(id) - 1);
}

// The record ID at an entry; 0 outside the records.
short IDAt(CPResourceSet& set, short entry, short first)
{
    if (first < 1 || entry < first || entry > first + set.GetResourcesCount() - 1)
        return 0;
    return set.GetNthResource(static_cast<short>(entry - first + 1), true);
}

// What the add entry does: true with the new record's ID.
bool AddRecord(CPResourceSet& set, short* id)
{
    const bool sorted = set.IsSorted();
    unsigned char name[256];
    set.GetNewResourceName(name);
    short position = 0;
    if (!set.AddNewResource(id, name, &position))
        return false;
    if (sorted)
        set.SortResources();
    return true;
}

// The command entries of a pop-up or combo item and what it does when the
// user picks one of them, the record `previousID` at entry `previousEntry`
// being shown before. Answers false when `picked` is no command entry.
struct CommandChoice {
    CPResourceSet& set;
    const CPResourceSetCommandEntry& add;
    const CPResourceSetCommandEntry& modify;
    const CPResourceSetCommandEntry& editList;
    const CPResourceSetCommandEntry& sort;
    bool withEmptyChoice;
    std::function<void(short id)> setValue;
    std::function<void(short entry)> chooseEntry;
    std::function<bool()> confirmSort;

    // Back to the record chosen before; without one, SetValue(0) could land
    // on a command entry (entry 1 of a pop-up without empty choice), so the
    // entry chosen before comes back.
    void Restore(short previousID, short previousEntry) const
    {
        if (previousID != 0)
            setValue(previousID);
        else
            chooseEntry(previousEntry);
    }

    bool Run(short picked, short previousID, short previousEntry) const
    {
        unsigned char name[256];
        if (add.present && picked == add.position) {
            try {
                short id = 0;
                if (AddRecord(set, &id))
                    setValue(id);
                else
                    chooseEntry(previousEntry);
            } catch (...) {
                chooseEntry(previousEntry);
                CPBeep();
            }
        } else if (modify.present && picked == modify.position) {
            if (previousID == 0) {
                CPBeep();
            } else {
                short position = 0;
                set.GetResourceName(previousID, name);
                set.ModifyResource(previousID, name, &position);
            }
            Restore(previousID, previousEntry);
        } else if (editList.present && picked == editList.position) {
            short id = previousID;
            set.GetResourceSetName(name);
            if (set.ChooseAndEditResource(name, &id, withEmptyChoice))
                setValue(id);
            else
                Restore(previousID, previousEntry);
        } else if (sort.present && picked == sort.position) {
            if (confirmSort())
                set.SortResources();
            Restore(previousID, previousEntry);
        } else {
            return false;
        }
        return true;
    }
};

}  // namespace

// Pop-up ----------------------------------------------------------------------------

CPResourceSetPopUpItem::CPResourceSetPopUpItem(CPDialog* dialog, short item, CPResourceSet* set, short menuID,
                                               short resourceID, bool add, bool modify, bool editList, bool sort,
                                               bool emptyChoice)
    : CPDialogPopUpItem(dialog, item, menuID, 0),
      mSet(set),
      mEmptyChoice(emptyChoice),
      mEmptyChoicePosition(emptyChoice ? 1 : 0)
{
    mAdd.wanted = add;
    mModify.wanted = modify;
    mEditList.wanted = editList;
    mSort.wanted = sort;
    IResourceSetPopUpItem();
    if (resourceID != 0)
        SetValue(resourceID);
}

CPResourceSetPopUpItem::~CPResourceSetPopUpItem()
{
    // Detach first: a broadcast must not reach a half-ended wrapper.
    mSet->RemoveListener(this);
    CPResourceSetPopUpItem::ClearPopUpItem();
}

void CPResourceSetPopUpItem::IResourceSetPopUpItem()
{
    LoadResources();
    mSet->AddListener(this, false);
    SetValue(0);
    SetDirty(false);
}

void CPResourceSetPopUpItem::LoadResources()
{
    const short count = mSet->GetResourcesCount();
    ClearPopUpItem();
    InsertCommands(*this, *mSet, mAdd, mModify, mEditList, mSort);
    mEmptyChoicePosition = mEmptyChoice ? GetNbOfItems() : short{0};
    mFirstResourcePosition = static_cast<short>(GetNbOfItems() + 1);
    unsigned char name[256];
    for (short i = 1; i <= count; ++i)
        AddItem(mSet->GetResourceName(mSet->GetNthResource(i, true), name));
}

void CPResourceSetPopUpItem::ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*)
{
    if (!ReloadsOn(message, code))
        return;
    try {
        LoadResources();
        // The entry number stays; the control shows it again.
        if (CPDialogItemHost* control = GetCocoaControl())
            control->SetValue(ChosenEntry() - 1);
    } catch (...) {
        CPBeep();
    }
}

void CPResourceSetPopUpItem::ClearPopUpItem()
{
    RemoveCommands(*this, mAdd, mModify, mEditList, mSort);
    CPDialogPopUpItem::ClearPopUpItem();
}

void CPResourceSetPopUpItem::InsertItem(short n, const unsigned char* text)
{
    Shift(n, {&mAdd.position, &mModify.position, &mEditList.position, &mSort.position, &mFirstResourcePosition,
              &mEmptyChoicePosition});
    CPDialogPopUpItem::InsertItem(n, text);
}

void CPResourceSetPopUpItem::SetValue(short id)
{
    const short entry = EntryOf(*mSet, id, mFirstResourcePosition);
    if (entry > 0)
        ChooseEntry(entry);
    else
        ChooseEntry(mEmptyChoicePosition > 0 ? mEmptyChoicePosition : short{1});
}

short CPResourceSetPopUpItem::GetValue() const
{
    return IDAt(*mSet, ChosenEntry(), mFirstResourcePosition);
}

short CPResourceSetPopUpItem::GetFirstItem() const
{
    return mEmptyChoice ? mEmptyChoicePosition : mFirstResourcePosition;
}

short CPResourceSetPopUpItem::GetLastItem() const
{
    if (mEmptyChoice)
        return static_cast<short>(mEmptyChoicePosition + mSet->GetResourcesCount());
    return static_cast<short>(mFirstResourcePosition + mSet->GetResourcesCount() - 1);
}

short CPResourceSetPopUpItem::GetBackSpaceItem() const
{
    return GetFirstItem();
}

bool CPResourceSetPopUpItem::HandleMouseDown()
{
    const short previousID = GetValue();
    const short previousEntry = ChosenEntry();
    unsigned char name[256];
    unsigned char text[256];
    if (mModify.present) {
        if (previousID != 0) {
            SetItem(mModify.position, CommandText(3, mSet->GetResourceName(previousID, name), text));
            SetItemEnable(mModify.position, true);
        } else {
            SetItem(mModify.position, CommandText(2, nullptr, text));
            SetItemEnable(mModify.position, false);
        }
    }
    CPDialogPopUpItem::HandleMouseDown();
    const short picked = ChosenEntry();
    const CommandChoice commands{*mSet,
                                 mAdd,
                                 mModify,
                                 mEditList,
                                 mSort,
                                 mEmptyChoicePosition > 0,
                                 [this](short id) { SetValue(id); },
                                 [this](short entry) { ChooseEntry(entry); },
                                 [] { return CPConfirmDialog(kSortWarning); }};
    if (commands.Run(picked, previousID, previousEntry))
        return false;
    if (picked != previousEntry) {
        ChooseEntry(picked);
        SetDirty(true);
    }
    return false;
}

// Combo box -------------------------------------------------------------------------

CPResourceSetComboItem::CPResourceSetComboItem(CPDialog* dialog, short item, short unused, short menuID,
                                               CPResourceSet* set, short resourceID, bool add, bool modify,
                                               bool editList, bool sort, Point* where, bool flag)
    : CPDialogComboItem(dialog, item, unused, menuID, 1, where, flag), mSet(set)
{
    mAdd.wanted = add;
    mModify.wanted = modify;
    mEditList.wanted = editList;
    mSort.wanted = sort;
    LoadResources();
    mSet->AddListener(this, false);
    SetValue(resourceID);
}

CPResourceSetComboItem::~CPResourceSetComboItem()
{
    mSet->RemoveListener(this);
}

void CPResourceSetComboItem::LoadResources()
{
    const short count = mSet->GetResourcesCount();
    ClearComboItem();
    InsertCommands(*this, *mSet, mAdd, mModify, mEditList, mSort);
    // The last fixed entry means no record; without fixed entries nothing
    // does, and the combo box shows no entry while undefined.
    mUndefinedPosition = GetNbOfFixedItems() > 0 ? GetNbOfItems() : short{0};
    mFirstResourcePosition = static_cast<short>(GetNbOfItems() + 1);
    unsigned char name[256];
    for (short i = 1; i <= count; ++i)
        AddItem(mSet->GetResourceName(mSet->GetNthResource(i, true), name));
}

void CPResourceSetComboItem::ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*)
{
    if (!ReloadsOn(message, code))
        return;
    try {
        LoadResources();
        if (CPDialogItemHost* control = GetCocoaControl())
            control->SetValue(ChosenEntry() - 1);
    } catch (...) {
        CPBeep();
    }
}

short CPResourceSetComboItem::GetLastItem() const
{
    return static_cast<short>(mUndefinedPosition + mSet->GetResourcesCount());
}

void CPResourceSetComboItem::ClearComboItem()
{
    RemoveCommands(*this, mAdd, mModify, mEditList, mSort);
    CPDialogComboItem::ClearComboItem();
    mUndefinedPosition = 0;
    mFirstResourcePosition = 0;
}

void CPResourceSetComboItem::InsertItem(short n, const unsigned char* text)
{
    Shift(n, {&mAdd.position, &mModify.position, &mEditList.position, &mSort.position, &mFirstResourcePosition,
              &mUndefinedPosition});
    CPDialogComboItem::InsertItem(n, text);
}

bool CPResourceSetComboItem::ChooseItem(short* n, short* modifiers, unsigned char* key)
{
    short id = IDAt(*mSet, *n, mFirstResourcePosition);
    unsigned char title[256];
    mSet->GetResourceSetName(title);
    CPChooseResourceSetDialog chooser(title, nullptr, mSet, true, nullptr, false);
    if (!chooser.ChooseOneItem(&id, key, modifiers, GetChooserPosition()))
        return false;
    if (id != 0 && mSet->ResourceExists(id))
        *n = EntryOf(*mSet, id, mFirstResourcePosition);
    else if (id != 0)
        *n = mFirstResourcePosition;
    else
        *n = mUndefinedPosition >= 1 ? mUndefinedPosition : mFirstResourcePosition;
    return true;
}

void CPResourceSetComboItem::SetValue(short id)
{
    const short entry = EntryOf(*mSet, id, mFirstResourcePosition);
    ChooseEntry(entry > 0 ? entry : mUndefinedPosition);
}

short CPResourceSetComboItem::GetValue() const
{
    return IDAt(*mSet, ChosenEntry(), mFirstResourcePosition);
}

bool CPResourceSetComboItem::IsUndefined() const
{
    return ChosenEntry() == mUndefinedPosition;
}

void CPResourceSetComboItem::SetUndefined(bool undefined)
{
    if (IsUndefined() != undefined)
        ChooseEntry(undefined ? mUndefinedPosition : short{1});
}

bool CPResourceSetComboItem::HandleMouseDown()
{
    const short previousID = GetValue();
    const short previousEntry = ChosenEntry();
    unsigned char name[256];
    unsigned char text[256];
    // A combo box entry cannot be disabled: only the title changes.
    if (mModify.present) {
        if (previousID != 0)
            SetItem(mModify.position, CommandText(3, mSet->GetResourceName(previousID, name), text));
        else
            SetItem(mModify.position, CommandText(2, nullptr, text));
    }
    CPDialogComboItem::HandleMouseDown();
    const short picked = ChosenEntry();
    const CommandChoice commands{*mSet,
                                 mAdd,
                                 mModify,
                                 mEditList,
                                 mSort,
                                 mUndefinedPosition > 0,
                                 [this](short id) { SetValue(id); },
                                 [this](short entry) { ChooseEntry(entry); },
                                 [] { return CPConfirmDialog(kCommandList, 6); }};
    if (commands.Run(picked, previousID, previousEntry))
        return false;
    if (picked != previousEntry) {
        ValueChanged(picked);
        Select();
    }
    return false;
}
