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

    void SetNbOfItems(unsigned int count);
    short GetNbOfItems() const { return mItemCount; }
    // The kind of the item object of that number, 0 without one.
    short GetItemType(short item) const;
    // The kind's constant name, empty for box kinds and unknown values.
    static unsigned char* GetItemTypeAsString(int kind, unsigned char* out);

    CPDialogHost* GetCocoaDialogController() const { return mController.get(); }
    CPDialogItemHost* GetCocoaDialogItem(short item) const;

    // Window operations.
    unsigned char* SetTitle(unsigned char* text);
    unsigned char* GetTitle(unsigned char* out) const;
    void SetSize(short h, short v);
    void GetSize(short* h, short* v) const;

    int GetDialogID() const { return mDialogID; }
    double GetHScale() const { return mHScale; }
    double GetVScale() const { return mVScale; }
    short GetDefaultItem() const { return static_cast<short>(mDefaultItem); }
    short GetCancelItem() const { return static_cast<short>(mCancelItem); }
    // False once the dialog has begun to end.
    bool HasValidityMarker() const { return mValidityMarker == kCPDialogValidityMarker; }

private:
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
};
