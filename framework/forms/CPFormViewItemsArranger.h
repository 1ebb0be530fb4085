#pragma once
// The layout rules of forms. A form is built in code, one item after the
// other; each item receives its left, top, width and height either as plain
// pixels or as one of the placement codes below, which the arranger turns
// into coordinates relative to the items placed before it. The arranger
// keeps the items it placed (and deletes them in RemoveItems(true)), where
// the last one went and the current line, and fits its pane to its items.
//
// Values are pixels of the arranger's pane, top-left origin, 16 bits.

#include "framework/core/CPGeometry.h"

#include <vector>

class CPFormViewItem;
class CPPane;
class CPWindow;

// The kind of an item; it takes part in the spacing rules.
using CPFormViewItemType = unsigned char;
inline constexpr CPFormViewItemType kCPFormItemNone = 0;
inline constexpr CPFormViewItemType kCPFormItemButton = 1;
inline constexpr CPFormViewItemType kCPFormItemRadioButton = 2;
inline constexpr CPFormViewItemType kCPFormItemCheckBox = 3;
inline constexpr CPFormViewItemType kCPFormItemPopUp = 4;
inline constexpr CPFormViewItemType kCPFormItemPullDown = 5;
inline constexpr CPFormViewItemType kCPFormItemStaticText = 6;
inline constexpr CPFormViewItemType kCPFormItemTextField = 7;
inline constexpr CPFormViewItemType kCPFormItemList = 8;
inline constexpr CPFormViewItemType kCPFormItemImage = 9;
inline constexpr CPFormViewItemType kCPFormItemContainer = 10;
inline constexpr CPFormViewItemType kCPFormItemBox = 11;
inline constexpr CPFormViewItemType kCPFormItemTab = 12;
inline constexpr CPFormViewItemType kCPFormItemSubForm = 13;

// Placement codes; any other value is taken as it is.
enum CPFormPlacement : short {
    // Left.
    kCPLeftMargin = -10,          // the horizontal margin
    kCPLeftSameAsPrevious = -11,  // the previous item's left
    kCPLeftAfterPrevious = -12,   // right of the previous item, spaced by kind
    kCPLeftTabAfterPrevious = -13,
    kCPLeftPaneRight = -14,        // the pane's right edge less the margin
    kCPLeftRightOnPrevious = -15,  // right edge on the previous item's right edge
    kCPLeftBeforePrevious = -16,   // left of the previous item, spaced by kind
    kCPLeftCentered = -17,
    // Top.
    kCPTopFirstLine = -10,
    kCPTopFirstLineToo = -13,
    kCPTopSameAsPrevious = -11,
    kCPTopBelowPrevious = -12,
    kCPTopNextLine = -14,
    kCPTopSameLine = -15,
    // Width and height.
    kCPSizeDefault = -10,
    kCPWidthToRightMargin = -11,
    kCPWidthToItemsRight = -12,
    kCPHeightDouble = -11,
};

class CPFormViewItemsArranger {
public:
    explicit CPFormViewItemsArranger(CPFormViewItemsArranger* parent);
    // Destroys the list only: owners call RemoveItems(true) first.
    virtual ~CPFormViewItemsArranger();
    CPFormViewItemsArranger(const CPFormViewItemsArranger&) = delete;
    CPFormViewItemsArranger& operator=(const CPFormViewItemsArranger&) = delete;

    // The pane the items are placed in; null for an item without one.
    virtual CPPane* GetPane() = 0;

    virtual short GetDefaultHMargin() { return 15; }
    virtual short GetDefaultVMargin() { return 15; }
    virtual short GetDefaultFirstLine() { return 5; }
    virtual short GetDefaultLineHeight() { return 32; }
    virtual short GetDefaultHSpaceBetweenItems(CPFormViewItemType previous, CPFormViewItemType next);
    virtual short GetDefaultVSpaceBetweenItems(CPFormViewItemType previous, CPFormViewItemType next);
    virtual short GetDefaultTabBetweenItems(CPFormViewItemType, CPFormViewItemType) { return 30; }
    virtual short GetDefaultItemHeight(CPFormViewItemType type);
    virtual short GetDefaultItemWidth(CPFormViewItemType type);
    // Where an item of that kind stands on a line, so that texts line up.
    virtual short GetDefaultItemVPos(CPFormViewItemType type, short line);

    // Items in creation order; a null item is ignored.
    virtual void AddItem(CPFormViewItem* item);
    // False for null or an item not listed.
    virtual bool RemoveItem(CPFormViewItem* item);
    // Empties the list from the last item, deleting each when asked.
    virtual void RemoveItems(bool deleteItems);
    unsigned int GetNbOfItems() const { return static_cast<unsigned int>(mItems.size()); }
    // 1-based; null outside the list.
    CPFormViewItem* GetNthItem(unsigned int n) const;
    // The first item of that id, at any depth; null when none.
    CPFormViewItem* GetItemByID(unsigned int id) const;

    // The four placement operations, in the order an item calls them.
    virtual short GetItemLeft(CPFormViewItemType type, short left, short width);
    virtual short GetItemTop(CPFormViewItemType type, short top, short height);
    virtual short GetItemWidth(CPFormViewItemType type, short width, short left);
    virtual short GetItemHeight(CPFormViewItemType type, short height, short top);

    void SetLastItemRect(CPFormViewItemType type, const Rect& rect);
    // The pane's position; nothing is recorded for a null pane.
    void SetLastItemRect(CPFormViewItemType type, CPPane* pane);
    CPFormViewItemType GetLastItemType() const { return mLastItemType; }
    const Rect& GetLastItemRect() const { return mLastItemRect; }
    short GetLastTopLine() const { return mLastTopLine; }
    void SetLastTopLine(short line) { mLastTopLine = line; }
    // Moves the current line by whole or partial lines.
    void JumpNextLine(double lines);
    void AddVerticalSpace(short space) { mLastTopLine = static_cast<short>(mLastTopLine + space); }

    // The rectangle of the visible items' panes (direct items only);
    // (0, 0, 0, 0) with none. A hidden first item leaves the origin as one
    // corner.
    virtual void GetAllItemsRect(Rect* rect);
    // The pane grows or shrinks to hold its items, with the margin when
    // asked; a parent arranger then places its next item after it.
    virtual void AdjustWidth(bool addMargin);
    virtual void AdjustHeight(bool addMargin);
    virtual void AdjustSize(bool addMargin);
    // The window keeps its top-left corner and takes the pane's size, 20
    // pixels taller.
    virtual void AdjustWindowSize(CPWindow& window);
    // The style a box placed here takes: the parent's answer, 0 without.
    virtual unsigned char GetBoxType();
    // Enables or disables every control of the items, at every depth.
    virtual void SetEditable(bool editable);
    virtual short GetScale() { return 100; }

protected:
    CPFormViewItemsArranger* GetParentArranger() const { return mParent; }

private:
    void Adjust(bool width, bool height, bool addMargin);
    short PaneWidth();
    short ResolveWidthForLeft(CPFormViewItemType type, short left, short width);

    CPFormViewItemsArranger* mParent;  // not owned
    std::vector<CPFormViewItem*> mItems;
    short mLastTopLine = 0;
    CPFormViewItemType mLastItemType = kCPFormItemNone;
    Rect mLastItemRect;
};
