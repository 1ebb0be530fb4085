#pragma once
// A pop-up button listing the records of a resource set by name, whose
// value is the id of the chosen record. Above the records it keeps the
// fixed items of its local menu (the one that stands for no record, such as
// "Non définie") and, when asked for and the set allows them, four special
// items: create a record, modify the chosen one, edit the whole list, sort
// the list; a separator follows them. It reloads itself whenever the set
// announces that its records changed. Any choice, special items included,
// ends with the control's command sent to its handler.
//
// Positions are 1-based platform positions of the menu.

#include "framework/ui/CPMenuControls.h"

class CPResourceSet;

// Options of the constructor.
inline constexpr long kCPResourceNewItem = 0x02;
inline constexpr long kCPResourceModifyItem = 0x04;
inline constexpr long kCPResourceEditListItem = 0x08;
inline constexpr long kCPResourceSortItem = 0x10;

class CPResourceSetPopUpButton : public CPPopUpButton {
public:
    // `set` must outlive the control, which listens to it; `value` is the
    // id of the record shown first (0: none).
    CPResourceSetPopUpButton(CPResourceSet* set, short menu, long options, CPCommandHandler* handler,
                             CPBroadcaster* broadcaster, unsigned long command, CPPaneContainer* window, CPPane* parent,
                             unsigned int paneId, long left, long top, long width, long height, long resizing,
                             int value, CPControlStyle style);

    // Selects the record of that id and makes it the current record;
    // another id selects the item standing for no record.
    void SetValue(int id) override;
    // The id of the selected record; 0 for any other item.
    int GetValue() override;
    using CPPopUpButton::GetValue;
    // Reloads on the set's 'RSRC' codes 3, 4, 6, 8, 10 and 12; then the
    // control's own handling.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    bool DoMenuItemAction(short item) override;

    // Takes the special items and the records out, keeping the fixed items.
    void RemoveItems() override;
    // Rebuilds the special items and the records; the selection and the
    // current record are left to the owner's next SetValue.
    virtual void LoadResources();
    // Each shifts the recorded positions at or after `position`.
    virtual short InsertItem(short position, unsigned char* title, bool enabled, bool checked);
    using CPPopUpButton::InsertItem;
    short InsertResources(short position, CPResourceSet& set) override;
    short InsertSeparator(short position) override;
    // The item standing for no record.
    virtual short GetFirstItem();
    // The last record's position.
    virtual short GetLastItem();
    virtual short GetBackSpaceItem();

    short GetCurrentRecord() const { return mCurrent; }
    short GetFirstRecordPosition() const { return mFirstRecord; }
    // 0 when the special item is not in the menu.
    short GetNewItemPosition() const { return mSpecial[kNew].position; }
    short GetModifyItemPosition() const { return mSpecial[kModify].position; }
    short GetEditListItemPosition() const { return mSpecial[kEditList].position; }
    short GetSortItemPosition() const { return mSpecial[kSort].position; }

private:
    enum Special { kNew, kModify, kEditList, kSort, kSpecialCount };
    struct SpecialItem {
        bool wanted = false;
        bool present = false;
        short position = 0;
    };

    void ShiftPositions(short position, short by);
    bool IsSpecialAt(Special special, short position) const;
    void ShowSpecial(Special special, unsigned char* title, bool* separatorShown);
    void CreateRecord();
    void ModifyRecord();
    void EditList();
    void SortRecords();

    CPResourceSet* mSet;
    short mCurrent = 0;
    SpecialItem mSpecial[kSpecialCount];
    short mLastFixed = 1;
    short mFirstRecord = 1;
};
