#pragma once
// A modal dialog made of panes: a list of pane names (item 6), a one-line
// comment (item 5) and the items of the pane shown. The user moves between
// panes by clicking the list; OK ends the dialog and saves every dirty
// pane, Cancel saves nothing. Each pane runs its own part of the modal loop
// while it is shown.
//
// Items: 1 OK, 2 Cancel, 3 restore the pane's defaults (enabled while the
// shown pane has them), 4 revert the pane (enabled while it can and is
// dirty), 5 the comment, 6 the pane list, 7 a separator line. What 3 and 4
// do is the pane's business.
//
// The caller builds the dialog, then the panes (each adds itself), calls
// Display, then ends the dialog and the panes; the dialog owns no pane.
// Showing and hiding a pane's items is left to a derived dialog's hooks;
// a dialog whose panes are described fills them with AppendPaneItems and
// RemovePaneItems.

#include "framework/core/CPCollections.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogLists.h"

class CPPrefsPane;
class CPPrefsDialog;

// One entry of a pane list: a plain value copied into and out of the array.
struct CPPrefsItem {
    CPPrefsItem();
    // The name comes from the pane.
    CPPrefsItem(short id, CPPrefsPane* pane);
    CPPrefsItem(short id, const unsigned char* name);

    // The names compared as text: a sort orders entries by name.
    static std::int64_t sCompareItems(const CPPrefsItem& a, const CPPrefsItem& b, unsigned int, void*);

    short id;
    CPPrefsPane* pane;  // not owned; null in an entry built from a name
    unsigned char name[256];
};

// A growable 1-based array of entries; never written to a stream.
class CPPrefsItemArray : public CPArray_T<CPPrefsItem> {
public:
    CPPrefsItemArray() : CPArray_T<CPPrefsItem>(5) {}
    // The id at a 1-based position; 0 outside the entries.
    short PaneIndexToID(short index) const;
    // The position of the first entry of that id; 0 when none has it.
    short PaneIDtoIndex(short id) const;
};

// The pane list: one row per pane, without keyboard focus.
class CPPrefsListItem : public CPDialogTextListItem {
public:
    explicit CPPrefsListItem(CPPrefsDialog* dialog);

    void DrawLine(CPGraphicEnv* env, std::int64_t r, Rect rect, bool hilite) override;
    // The name of the pane of row + 1; empty when there is none.
    unsigned char* GetStringRow(std::int64_t r, unsigned char* text) override;
    // After a click: true when another pane than the one shown is
    // selected. A click that leaves nothing selected selects the shown
    // pane again, with a beep.
    virtual bool HandleClick();

private:
    CPPrefsDialog* mPrefsDialog;
};

class CPPrefsDialog : public CPDialog {
public:
    static constexpr short kDefaultsItem = 3;
    static constexpr short kRevertItem = 4;
    static constexpr short kCommentItem = 5;
    static constexpr short kPaneListItem = 6;
    static constexpr short kLineItem = 7;

    // Item 1 is the default item, item 2 the cancel item; the third
    // argument is not used. With `sortPanes`, Display lists the panes by
    // name.
    CPPrefsDialog(short dialogID, const unsigned char* title, bool, bool sortPanes);
    ~CPPrefsDialog() override;

    virtual void SetComment(const unsigned char* text);
    // Runs the dialog. On entry `paneID` names the pane shown first (the
    // first one when no pane has that id); on return it holds the id of the
    // pane shown last, or 0 when the first id named none and the user never
    // switched. `data` goes to the first pane that runs.
    virtual void Display(short* paneID, void* data);
    // Appends the pane and its row, then hides its items.
    virtual void AddPane(short prefID, CPPrefsPane* pane);
    // Null outside 1 to the number of panes.
    virtual CPPrefsPane* GetPane(short index);
    // Shows the pane at *index (the first when out of range) and runs it;
    // true when the user picked another pane, whose position it writes
    // back. *ok tells whether the pane ended with OK.
    virtual bool SelectPane(short* index, void* data, bool* ok);
    // Hooks for derived dialogs: whether the pane's items are in place and
    // the pane may run (base: false); the pane stops running; a pane was
    // added.
    virtual bool InstallPane(CPPrefsPane* pane);
    virtual void RemovePane(CPPrefsPane* pane);
    virtual void HidePaneItems(short paneID);
    // The shown pane's position, -1 when none.
    virtual short GetCurrentPane() const { return mCurrentPane; }

    // Enables items 3 and 4 for the shown pane, then one pass.
    short WaitForAction() override;
    // Hit 6 is a click in the pane list.
    bool HandleDefaultAction(short hit) override;

    CPPrefsItemArray& GetPanes() { return mPanes; }
    CPPrefsListItem& GetPaneList() { return mPaneList; }
    bool SortsPanes() const { return mSortPanes; }
    // The number of the dialog's own items, and of the items it has now.
    short GetOwnItemCount() const { return mOwnItemCount; }
    short GetItemCount() const { return mItemCount; }

protected:
    // For the hooks of a derived dialog whose panes are dialog descriptions
    // numbered by their pane id. AppendPaneItems loads the pane's items
    // after those the dialog has and answers the number of the first;
    // RemovePaneItems ends every item after the dialog's own (the pane's
    // wrappers must have ended before).
    short AppendPaneItems(const CPPrefsPane& pane);
    void RemovePaneItems();

private:
    CPPrefsListItem mPaneList;
    CPDialogStaticTextItem mComment;
    CPDialogLineItem mLine;
    CPPrefsItemArray mPanes;
    short mCurrentPane = -1;
    bool mSortPanes;
    short mItemCount;
    // Handed to each pane's Process as the number of the dialog's own items.
    short mOwnItemCount;
};

class CPPrefsPane {
public:
    static constexpr std::size_t kMaxNameLength = 31;

    // The name is cut to 31 characters. Adds itself to the dialog.
    CPPrefsPane(CPPrefsDialog* dialog, short prefID, const unsigned char* name, short paneID, short iconID,
                const unsigned char* comment);
    // The name is entry `prefID` of list `nameList`, the comment entry
    // `commentIndex` of list `commentList`.
    CPPrefsPane(CPPrefsDialog* dialog, short nameList, short prefID, short paneID, short iconID, short commentList,
                short commentIndex);
    virtual ~CPPrefsPane() = default;
    CPPrefsPane(const CPPrefsPane&) = delete;
    CPPrefsPane& operator=(const CPPrefsPane&) = delete;

    virtual bool HasDefaultSettings() { return false; }
    virtual bool CanRevertSettings() { return false; }
    virtual void SetDirty(bool dirty) { mDirty = dirty; }
    virtual bool IsDirty() { return mDirty; }
    virtual void SaveSettings() {}
    // The pane's part of the modal loop; answers the hit that ended it.
    // `ownItems` is the number of the dialog's own items (the pane's come
    // after them).
    virtual short Process(short ownItems, void* data);

    CPPrefsDialog* GetDialog() const { return mDialog; }
    short GetPrefID() const { return mPrefID; }
    short GetPaneID() const { return mPaneID; }
    short GetIconID() const { return mIconID; }
    unsigned char* GetName(unsigned char* out) const;
    unsigned char* GetComment(unsigned char* out) const;
    void SetInited(bool inited) { mInited = inited; }
    bool IsInited() const { return mInited; }

private:
    void Init(const unsigned char* name, const unsigned char* comment);

    CPPrefsDialog* mDialog;
    short mPrefID;
    short mPaneID;
    short mIconID;
    unsigned char mName[kMaxNameLength + 1] = {0};
    unsigned char mComment[256] = {0};
    bool mDirty = false;
    bool mInited = false;
};
