#pragma once
// The cross-platform modal dialog, built from a numbered dialog description.
//
// The dialog reads its description into one CDDialogItemInfos per item, has
// its host make one item object per described item and sizes and titles the
// window. Items are then addressed by number, 1 to the item count; typed
// wrappers (CPDialogItem) register in the slot of their number.

#include "framework/core/CPCollections.h"
#include "framework/core/CPGeometry.h"
#include "framework/core/CPModelObject.h"
#include "framework/dialogs/CPDialogDescription.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogItem.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

class CPGraphicEnv;

// One described item as read. A fresh record is all zero: no number, no
// kind, empty title, no flags.
struct CDDialogItemInfos {
    // The header of an item of a classic item list (handle, bounds, kind,
    // data length); only the classic reader fills it.
    unsigned char classicItem[14];
    short itemIndex;               // "index"
    short itemType;                // "type"
    Rect itemRect;                 // description units
    unsigned char itemTitle[256];  // Mac Roman, length byte first
    short tabNumber;               // "tab"
    short labelOffset;             // "offset"
    short pageHOffset;             // "hOffset"
    short pageVOffset;             // "vOffset"
    bool hasMarks;                 // "marks"
    bool skipItem;                 // set while loading: no item object is made
};

static_assert(sizeof(CDDialogItemInfos) == 292);
static_assert(offsetof(CDDialogItemInfos, itemIndex) == 14);
static_assert(offsetof(CDDialogItemInfos, itemRect) == 18);
static_assert(offsetof(CDDialogItemInfos, itemTitle) == 26);
static_assert(offsetof(CDDialogItemInfos, tabNumber) == 282);
static_assert(offsetof(CDDialogItemInfos, hasMarks) == 290);

// The fixed value of a live dialog's validity marker.
inline constexpr std::int32_t kCPDialogValidityMarker = 0x43504467;

// Accepted by the constructor and not used.
using CPDialogFilterProc = void*;

class CPDialog : public CPNullObject {
public:
    // `title` null takes the description's; `defaultItem` and `cancelItem`
    // are taken only when greater than 0. The last three arguments are not
    // used.
    CPDialog(short dialogID, CPDialogFilterProc filter, const unsigned char* title, short defaultItem, short cancelItem,
             short, unsigned short, unsigned short);
    ~CPDialog() override;
    CPDialog(const CPDialog&) = delete;
    CPDialog& operator=(const CPDialog&) = delete;

    // Stores the wrapper in the slot of `item` and answers the previous one;
    // CPException 7 for a number outside 1 to the item count.
    virtual CPDialogItem* SetDialogItem(CPDialogItem* wrapper, short item);
    // Null outside 1 to the item count.
    virtual CPDialogItem* GetDialogItem(short item);

    // Classic item lists are not read on this system: answers nothing.
    virtual void ReadCarbonDITL(int dialogID, unsigned char* title, Rect* rect, CPArray_T<CDDialogItemInfos>* infos);
    // A missing description reads as one with every key absent.
    virtual void ReadCocoaDialogDescription(const CPDialogDescription* description, unsigned char* title, Rect* rect,
                                            bool* convert, CPArray_T<CDDialogItemInfos>* infos);
    virtual void LoadCocoaDialogItems(CPArray_T<CDDialogItemInfos>& infos, bool convert);
    // The created item object, or null for kinds without one.
    virtual CPDialogItemHost* LoadCocoaDialogItem(CDDialogItemInfos& info, CPDialogContainer* container,
                                                  CPDialogContainer* boxContent, CPDialogContainer* tabPage,
                                                  const unsigned char* tabTitle);
    // Fits the content view and the window around the items.
    virtual void AutoResizeDialog();
    // Widens the items whose text the platform's font cuts off (within
    // their container), then grows the window, width and height apart,
    // until it holds every shown control of the content view but user
    // items, by AutoResizeDialog's margins; never shrinks it. The described size is thus the least a
    // window gets, and no button lies out of reach. Show and the first pass
    // of an unshown dialog call it.
    void GrowWindowToItems();

    // Loads the items of description `dialogID` after the dialog's items,
    // numbered on from there (an end of page names its tab view by the new
    // number too), in that description's own scale; answers the number of
    // the first. A missing description appends nothing.
    short AppendDialogItems(short dialogID);
    // Ends the item objects numbered above `count` and keeps `count` slots.
    // A std::logic_error, with nothing ended, while a wrapper still holds
    // one of those slots.
    void ShortenDialogItems(short count);

    void SetNbOfItems(unsigned int count);
    short GetNbOfItems() const { return mItemCount; }
    // The kind of the item object of that number, 0 without one.
    short GetItemType(short item) const;
    // The kind's constant name, empty for box kinds and unknown values.
    static unsigned char* GetItemTypeAsString(int kind, unsigned char* out);

    CPDialogHost* GetCocoaDialogController() const { return mController.get(); }
    CPDialogItemHost* GetCocoaDialogItem(short item) const;
    // The view of that item object; null without an item object or a view.
    CPHostView* GetCocoaDialogItemView(short item) const;

    // The modal loop. The caller shows the dialog, then takes hits from
    // WaitForAction until HandleDefaultAction accepts one; hit 1 accepts
    // the dialog, any other cancels it.
    //
    // One pass: the number of the item hit, 1 for Return, 2 for Escape, -1
    // when there is nothing to handle (the platform's continue code, or a
    // pass of another dialog completed meanwhile). A pass the platform
    // stopped or aborted answers the cancel item (2 without one), which
    // HandleDefaultAction then takes as the end.
    virtual short WaitForAction();
    // Whether the hit ends the dialog: a registered wrapper decides through
    // HandleMouseDown, else the item's kind (the default button after
    // validation, the cancel button at once).
    virtual bool HandleDefaultAction(short hit);
    // Whether the platform stopped or aborted the last pass (the program
    // told to quit under the dialog): every later pass ends the same way at
    // once, so a caller that refuses the cancel item's hit in some state
    // (no cancel offered, a cancel it turns down) ends the dialog on it all
    // the same, else it would ask again for ever.
    bool PassAborted() const { return mPassAborted; }
    virtual bool IsValidDialog();
    // Items `first` to `last`, both included; the first refusal is shown in
    // an alert, an edit field's text is selected, and the answer is false.
    virtual bool IsValidDialog(short first, short last);
    // Asked by a dialog list for keys other than Return and Escape: true
    // ends the pass with *item as the code, false leaves the key to the
    // list. The base takes no key.
    virtual bool FilterProc(unsigned char key, short modifiers, short* item);

    void SetDefaultItem(short item) { mDefaultItem = item; }
    void SetCancelItem(short item) { mCancelItem = item; }
    bool HasDefaultItem() const { return mDefaultItem != -1; }
    bool HasCancelItem() const { return mCancelItem != -1; }
    short GetDefaultItem() const { return static_cast<short>(mDefaultItem); }
    short GetCancelItem() const { return static_cast<short>(mCancelItem); }

    // Focus. The platform owns the keyboard focus; the dialog moves it only
    // by asking for the next focus item, which ends the running pass with
    // that item's number.
    bool FindNextFocusItem(short* item, bool backwards);
    short SetNextFocusItem(short item);
    short GetNextFocusItem() const { return mNextFocusItem; }
    virtual bool SetFocusItem(short item);
    virtual bool FocusItemChanged(short item);
    virtual short GetFocusItem() const { return -1; }
    bool HasFocusItem() const { return GetFocusItem() > 0; }
    virtual bool ClearFocus() { return true; }

    // Items by number: the registered wrapper acts, else a temporary one of
    // the base kind. CPException 7 for a number outside 1 to the item count
    // where a temporary wrapper is needed.
    bool CanGetFocus(short item);
    bool GetItemEnable(short item);
    bool GetButtonState(short item) { return GetItemEnable(item); }
    void SetItemEnable(short item, bool on);
    void SetButtonState(short item, bool on);
    void HideItem(short item);
    void ShowItem(short item);
    void ShowHideItem(short item, bool show);
    Rect* GetItemRect(short item, Rect* r);
    void SetItemRect(short item, Rect r);
    void MoveItem(short item, short dh, short dv);
    void SetStaticItemText(short item, const unsigned char* text);
    void SetItemsEnable(short first, short last, bool on);
    void ShowHideItems(short first, short last, bool show);
    void MoveItems(short first, short last, short dh, short dv);
    void ActivateItems();
    void DeactivateItems();
    void ChangeItemSize(short item, short dh, short dv);
    void SetItemSize(short item, short width, short height);
    void GetItemsDeltaPos(short a, short b, short* dh, short* dv);
    short GetItemsDeltaHPos(short a, short b);
    short GetItemsDeltaVPos(short a, short b);
    void SwapItems(short a, short b);
    void RefreshItem(short item);
    virtual void PushButton(short) {}
    virtual void MouseWheel(Point, bool, long, short) {}

    // Window operations. Show grows the window first (GrowWindowToItems).
    virtual void Show();
    virtual void Hide() {}
    virtual void Draw() {}
    virtual bool IsActive() const { return true; }
    virtual void Refresh();
    virtual void SetStyle(unsigned short, unsigned short) {}
    unsigned char* SetTitle(unsigned char* text);
    unsigned char* GetTitle(unsigned char* out) const;
    // (-1, -1) centres the window; any other point places its top-left
    // corner there, kept within reach on the screen as windows are.
    virtual void SetPosition(Point p);
    Point GetPosition() const;
    void SetSize(short h, short v);
    void GetSize(short* h, short* v) const;
    void Resize(short dh, short dv);
    // Made on first use, owned by the dialog; null when the host can make
    // none.
    CPGraphicEnv* GetGraphicContext();

    int GetDialogID() const { return mDialogID; }
    double GetHScale() const { return mHScale; }
    double GetVScale() const { return mVScale; }
    // False once the dialog has begun to end.
    bool HasValidityMarker() const { return mValidityMarker == kCPDialogValidityMarker; }

private:
    // Whether a pass of some dialog's modal loop completed since the
    // current pass began; shared by all dialogs, so that a pass interrupted
    // by a nested dialog answers nothing.
    static bool sActionHandled;

    double mHScale = 1.0;
    double mVScale = 1.0;
    std::int32_t mValidityMarker = kCPDialogValidityMarker;
    int mDialogID;
    short mItemCount = 0;
    CPObjectArray_T<CPDialogItem> mItems;
    std::unique_ptr<CPGraphicEnv> mGraphicEnv;
    std::unique_ptr<CPDialogHost> mController;
    int mDefaultItem = -1;
    int mCancelItem = -1;
    short mNextFocusItem = -1;
    // The item objects made on the content view, by number; null where a
    // later entry of that number went into a page or a box.
    std::map<int, CPDialogItemHost*> mContentItems;
    bool mShown = false;
    // The last pass was stopped or aborted by the platform: its hit ends the
    // dialog, cancelled, whatever the item.
    bool mPassAborted = false;
};
