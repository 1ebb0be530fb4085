/*
 * Keeps a pop-up menu in step with a resource set: special command items on top, a separator, any
 * fixed items, then the records. Outside callers deal in record ids, while the base class deals in
 * menu positions counted from 1; SetValue and GetValue translate by way of mFirstRecord and
 * mLastFixed. LoadResources builds the menu and sets those two, so it has to run before any
 * translation. Choosing a special item runs its action on the set, which then puts the selection
 * back on a record or on no record, using the id remembered in mCurrent.
 */
#include "framework/ui/CPResourceSetPopUpButton.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// The texts of the special items and the sort confirmation.
constexpr int kSpecialTexts = 273;
// Entries of the text list. New, modify and edit list take a name as their variable; the other
// texts are used as they stand.
constexpr int kNewText = 1;
constexpr int kModifyNoneText = 2;
constexpr int kModifyText = 3;
constexpr int kEditListText = 4;
constexpr int kSortText = 5;
constexpr short kSortConfirmation = 6;

unsigned char* SpecialText(int entry, const unsigned char* variable, unsigned char* out)
{
    // The buffer needs room for a full Pascal string, 256 bytes; a null variable leaves the text
    // without an insertion.
    CPStrGet(kSpecialTexts, entry, out);
    if (variable)
        CPStrInsertVar(out, 1, variable);
    return out;
}

bool ReloadsOn(unsigned int code)
{
    // Loading and moving are listed by their end codes only; a code not listed here leaves the
    // menu as it is.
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

}  // namespace

CPResourceSetPopUpButton::CPResourceSetPopUpButton(CPResourceSet* set, short menu, long options,
                                                   CPCommandHandler* handler, CPBroadcaster* broadcaster,
                                                   unsigned long command, CPPaneContainer* window, CPPane* parent,
                                                   unsigned int paneId, long left, long top, long width, long height,
                                                   long resizing, int value, CPControlStyle style)
    : CPPopUpButton(menu, handler, broadcaster, command, window, parent, paneId, left, top, width, height, resizing,
                    value, style),
      mSet(set)
{
    mSpecial[kNew].wanted = (options & kCPResourceNewItem) != 0;
    mSpecial[kModify].wanted = (options & kCPResourceModifyItem) != 0;
    mSpecial[kEditList].wanted = (options & kCPResourceEditListItem) != 0;
    mSpecial[kSort].wanted = (options & kCPResourceSortItem) != 0;
    // The order matters: SetValue looks the id up among loaded records and needs mFirstRecord,
    // mLastFixed and the modify item. The set must not be null, as it is used unchecked.
    LoadResources();
    mSet->AddListener(this, false);
    SetValue(value);
}

void CPResourceSetPopUpButton::ShiftPositions(short position, short by)
{
    // A recorded position of 0 means not shown and stays 0. An insertion at 2 leaves position 1
    // alone and moves 3 to 4.
    auto shift = [position, by](short& recorded) {
        if (recorded > 0 && recorded >= position)
            recorded = static_cast<short>(recorded + by);
    };
    for (SpecialItem& special : mSpecial)
        shift(special.position);
    shift(mFirstRecord);
    shift(mLastFixed);
}

short CPResourceSetPopUpButton::InsertItem(short position, unsigned char* title, bool enabled, bool checked)
{
    ShiftPositions(position, 1);
    return CPPopUpButton::InsertItem(position, title, enabled, checked, false, false, false);
}

short CPResourceSetPopUpButton::InsertSeparator(short position)
{
    ShiftPositions(position, 1);
    return CPPopUpButton::InsertSeparator(position);
}

short CPResourceSetPopUpButton::InsertResources(short position, CPResourceSet& set)
{
    // One place for each resource of the given set, which has to match the number of items the
    // base class inserts.
    ShiftPositions(position, set.GetResourcesCount());
    return CPPopUpButton::InsertResources(position, set);
}

void CPResourceSetPopUpButton::ShowSpecial(Special special, unsigned char* title, bool* separatorShown)
{
    // The first special item brings the separator with it; later items go in above and push it
    // down.
    if (!*separatorShown) {
        InsertSeparator(1);
        *separatorShown = true;
    }
    InsertItem(1, title, true, false);
    // Recorded after the insertion, because InsertItem shifts what is already recorded and would
    // move this entry to 2.
    mSpecial[special].present = true;
    mSpecial[special].position = 1;
}

void CPResourceSetPopUpButton::LoadResources()
{
    RemoveItems();
    bool separatorShown = false;
    unsigned char text[256];
    unsigned char name[256];
    // From the bottom up, each at the top: the order ends new, modify, edit
    // list, sort.
    if (mSpecial[kSort].wanted && mSet->CanSortResources())
        ShowSpecial(kSort, SpecialText(kSortText, nullptr, text), &separatorShown);
    if (mSpecial[kEditList].wanted) {
        // An empty Pascal string, in case the set writes no name.
        name[0] = 0;
        mSet->GetResourceSetName(name);
        ShowSpecial(kEditList, SpecialText(kEditListText, name, text), &separatorShown);
    }
    // Starts with the text for no choice; SetValue puts in the name of the chosen record.
    if (mSpecial[kModify].wanted && mSet->CanChangeResource())
        ShowSpecial(kModify, SpecialText(kModifyNoneText, nullptr, text), &separatorShown);
    if (mSpecial[kNew].wanted && mSet->CanAddResource()) {
        name[0] = 0;
        mSet->GetNewResourceName(name);
        ShowSpecial(kNew, SpecialText(kNewText, name, text), &separatorShown);
    }
    // Counted before the records are added. With all four special items, the separator and nothing
    // else, mLastFixed is 5 and the first record is at 6.
    mLastFixed = GetNbOfItems();
    mFirstRecord = static_cast<short>(mLastFixed + 1);
    AddResources(*mSet, false);
}

void CPResourceSetPopUpButton::RemoveItems()
{
    bool anyShown = false;
    for (SpecialItem& special : mSpecial) {
        if (!special.present)
            continue;
        // The special items fill the top of the menu, so removing item 1 once for each one shown
        // clears them, whatever their order in the array.
        RemoveItem(1);
        special.present = false;
        special.position = 0;
        anyShown = true;
    }
    // The separator has now moved up to position 1; it exists only if a special item was shown.
    if (anyShown)
        RemoveItem(1);
    CPPopUpButton::RemoveItems();
}

short CPResourceSetPopUpButton::GetFirstItem()
{
    // The position just before the records, which SetValue also selects for no record.
    return mLastFixed;
}

short CPResourceSetPopUpButton::GetLastItem()
{
    // Record n sits at mLastFixed + n: with mLastFixed 5 and three records, the last is at 8.
    return static_cast<short>(mLastFixed + mSet->GetResourcesCount());
}

short CPResourceSetPopUpButton::GetBackSpaceItem()
{
    return mLastFixed;
}

void CPResourceSetPopUpButton::SetValue(int id)
{
    const short record = static_cast<short>(id);
    // Comparing with the untruncated id keeps 65537 from passing as record 1. Zero and unknown ids
    // select no record.
    if (record != 0 && record == id && mSet->ResourceExists(record)) {
        // Indexes count from 1: with mFirstRecord 6, index 3 gives position 8. The base version is
        // called because it takes a position, not an id.
        CPPopUpButton::SetValue(mFirstRecord + mSet->GetResourceIndex(record) - 1);
        mCurrent = record;
    } else {
        CPPopUpButton::SetValue(mLastFixed);
        mCurrent = 0;
    }
    if (!mSpecial[kModify].present)
        return;
    // The modify item follows the choice: it names the current record, or is disabled when there
    // is none.
    const short position = mSpecial[kModify].position;
    unsigned char text[256];
    if (mCurrent != 0) {
        unsigned char name[256];
        name[0] = 0;
        mSet->GetResourceName(mCurrent, name);
        SetItem(position, SpecialText(kModifyText, name, text));
        EnableItem(position, true);
    } else {
        SetItem(position, SpecialText(kModifyNoneText, nullptr, text));
        EnableItem(position, false);
    }
}

int CPResourceSetPopUpButton::GetValue()
{
    const int position = CPPopUpButton::GetValue();
    // Special items, the separator and fixed items are not records, so they give 0, as does a
    // position past the last record.
    if (position < mFirstRecord)
        return 0;
    const int index = position - mFirstRecord + 1;
    if (index > mSet->GetResourcesCount())
        return 0;
    return mSet->GetNthResource(static_cast<short>(index), true);
}

void CPResourceSetPopUpButton::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // The menu is rebuilt before the base class handles the message, and only for messages from
    // this button's own set.
    if (message == kCPResourceMessage && from == static_cast<CPBroadcaster*>(mSet) && ReloadsOn(code))
        LoadResources();
    CPPopUpButton::ListenTo(from, message, code, data);
}

bool CPResourceSetPopUpButton::IsSpecialAt(Special special, short position) const
{
    return mSpecial[special].present && mSpecial[special].position == position;
}

bool CPResourceSetPopUpButton::DoMenuItemAction(short item)
{
    // The raw position is needed here, since this class's GetValue gives 0 for special items. The
    // actions move the selection off the special item before the base class carries on.
    const short position = static_cast<short>(CPPopUpButton::GetValue());
    if (IsSpecialAt(kNew, position))
        CreateRecord();
    else if (IsSpecialAt(kModify, position))
        ModifyRecord();
    else if (IsSpecialAt(kEditList, position))
        EditList();
    else if (IsSpecialAt(kSort, position))
        SortRecords();
    return CPPopUpButton::DoMenuItemAction(item);
}

void CPResourceSetPopUpButton::CreateRecord()
{
    try {
        short id = mCurrent;
        // Read before the add, so it tells whether the list was sorted without the new record.
        const bool sorted = mSet->IsSorted();
        unsigned char name[256];
        name[0] = 0;
        mSet->GetNewResourceName(name);
        short position = 0;
        if (mSet->AddNewResource(&id, name, &position)) {
            if (sorted)
                mSet->SortResources();
            // Selected after sorting, because the record's index, and so its position, may have
            // changed.
            SetValue(id);
        } else {
            SetValue(mCurrent);
        }
    } catch (...) {
        // The record could not be made: the previous choice comes back.
        SetValue(mCurrent);
        CPBeep();
    }
}

void CPResourceSetPopUpButton::ModifyRecord()
{
    if (mCurrent == 0) {
        CPBeep();
    } else {
        unsigned char name[256];
        name[0] = 0;
        mSet->GetResourceName(mCurrent, name);
        short position = 0;
        mSet->ModifyResource(mCurrent, name, &position);
    }
    // Moves the selection back from the modify item and renews its text, as the record may have a
    // new name.
    SetValue(mCurrent);
}

void CPResourceSetPopUpButton::EditList()
{
    // The set works on a copy, so mCurrent still holds the old choice if the dialog returns false.
    short id = mCurrent;
    unsigned char title[256];
    title[0] = 0;
    mSet->GetResourceSetName(title);
    if (mSet->ChooseAndEditResource(title, &id, mLastFixed > 0))
        SetValue(id);
    else
        SetValue(mCurrent);
}

void CPResourceSetPopUpButton::SortRecords()
{
    if (CPConfirmDialog(kSpecialTexts, kSortConfirmation))
        mSet->SortResources();
    // Needed whether or not the user agreed: the selection is still on the sort item, and sorting
    // may have moved the record.
    SetValue(mCurrent);
}
