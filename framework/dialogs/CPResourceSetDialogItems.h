#pragma once
// A pop-up and a combo box that list the records of a resource set by name,
// after their fixed entries. Optional command entries on top (add a record,
// modify the chosen one, open the set's chooser and editor, sort the set)
// are carried out through the set's own editing operations, and the entries
// follow the set's 'RSRC' broadcasts. Program code reads and sets the choice
// as a record ID (0: no record). The set must outlive the wrapper.
//
// From the top: add, modify, edit list, sort (those present), a separator
// (an empty entry in the combo box), the fixed entries, the records.

#include "framework/core/CPCollaborators.h"
#include "framework/dialogs/CPDialogPopUpItems.h"

class CPResourceSet;

// One optional command entry: asked for, shown, and where (1-based; 0 when
// absent).
struct CPResourceSetCommandEntry {
    bool wanted = false;
    bool present = false;
    short position = 0;
};

class CPResourceSetPopUpItem : public CPDialogPopUpItem, public CPListener {
public:
    // With `emptyChoice`, the last fixed entry stands for no record.
    // `resourceID` not 0 is chosen.
    CPResourceSetPopUpItem(CPDialog* dialog, short item, CPResourceSet* set, short menuID, short resourceID, bool add,
                           bool modify, bool editList, bool sort, bool emptyChoice);
    ~CPResourceSetPopUpItem() override;

    void IResourceSetPopUpItem();
    // Rebuilds the command entries and the records.
    virtual void LoadResources();
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // Carries out a picked command entry; never ends the dialog.
    bool HandleMouseDown() override;
    // Removes the command entries, their separator and the records.
    void ClearPopUpItem() override;
    // Recorded positions at or after n move down one.
    void InsertItem(short n, const unsigned char* text) override;
    // A record ID: an ID the set lacks chooses the empty choice (entry 1
    // without one).
    void SetValue(short id) override;
    // The chosen record's ID; 0 for any entry outside the records.
    short GetValue() const override;
    using CPDialogPopUpItem::GetValue;
    short GetFirstItem() const override;
    short GetLastItem() const override;
    short GetBackSpaceItem() const override;

    CPResourceSet* GetResourceSet() const { return mSet; }
    const CPResourceSetCommandEntry& GetAddEntry() const { return mAdd; }
    const CPResourceSetCommandEntry& GetModifyEntry() const { return mModify; }
    const CPResourceSetCommandEntry& GetEditListEntry() const { return mEditList; }
    const CPResourceSetCommandEntry& GetSortEntry() const { return mSort; }
    short GetEmptyChoicePosition() const { return mEmptyChoicePosition; }
    short GetFirstResourcePosition() const { return mFirstResourcePosition; }

private:
    // The chosen entry number, kept across a rebuild.
    short ChosenEntry() const { return CPDialogPopUpItem::GetValue(); }
    void ChooseEntry(short entry) { CPDialogPopUpItem::SetValue(entry); }

    CPResourceSet* mSet;
    CPResourceSetCommandEntry mAdd, mModify, mEditList, mSort;
    bool mEmptyChoice;
    short mEmptyChoicePosition;
    short mFirstResourcePosition = 1;
};

class CPResourceSetComboItem : public CPDialogComboItem, public CPListener {
public:
    // `where` (not owned) is where the resource chooser opens, and gets its
    // last position back. The third and the last arguments have no effect.
    CPResourceSetComboItem(CPDialog* dialog, short item, short, short menuID, CPResourceSet* set, short resourceID,
                           bool add, bool modify, bool editList, bool sort, Point* where, bool);
    ~CPResourceSetComboItem() override;

    virtual void LoadResources();
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    bool HandleMouseDown() override;
    short GetFirstItem() const override { return mUndefinedPosition; }
    short GetLastItem() const override;
    short GetBackSpaceItem() const override { return mUndefinedPosition; }
    void ClearComboItem() override;
    void InsertItem(short n, const unsigned char* text) override;
    // A typed key opens the resource chooser over the set; true when the
    // user confirmed it (*n is then the chosen entry).
    bool ChooseItem(short* n, short* modifiers, unsigned char* key) override;
    // Record IDs, as for the pop-up; the fallback is the undefined entry.
    void SetValue(short id) override;
    short GetValue() const override;
    bool IsUndefined() const override;
    void SetUndefined(bool undefined) override;

    CPResourceSet* GetResourceSet() const { return mSet; }
    const CPResourceSetCommandEntry& GetModifyEntry() const { return mModify; }
    short GetUndefinedPosition() const { return mUndefinedPosition; }
    short GetFirstResourcePosition() const { return mFirstResourcePosition; }

private:
    short ChosenEntry() const { return CPDialogComboItem::GetValue(); }
    void ChooseEntry(short entry) { CPDialogComboItem::SetValue(entry); }

    CPResourceSet* mSet;
    CPResourceSetCommandEntry mAdd, mModify, mEditList, mSort;
    short mUndefinedPosition = 1;
    short mFirstResourcePosition = 1;
};
