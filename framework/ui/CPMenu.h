#pragma once
// Menus other than the menu bar: the menus of pop-up and pull-down buttons
// and the context menus that panes build and show at a click. The items
// live in the platform menu of the menu's controller (CPMenuHost); the menu
// keeps its number, how many leading items survive a clearing, whether the
// first platform item is a title (a pull-down's face) and the description
// it was built from.
//
// Positions are 1-based. With a title item, CheckItem, UnCheckItem,
// EnableItem, GetItem and SetItem count from the first item below the
// title and GetNbOfItems leaves the title out; RemoveItem, the insertions
// and ChooseItem's answer use the platform menu's own positions, title
// included. A menu without a controller changes nothing but its permanent
// count and its list of sub-menus. Titles are length-prefixed Mac Roman.

#include "framework/core/CPCollections.h"
#include "framework/core/CPGeometry.h"
#include "framework/core/CPModelObject.h"

#include <memory>

class CPMenuHost;
class CPPane;
class CPPlatformMenu;
class CPResourceSet;
class CPSubMenu;
struct CPMenuDescription;

class CPMenu : public CPNullObject {
public:
    // A new, empty platform menu whose items keep the state given them.
    explicit CPMenu(bool hasTitleItem);
    // The same, filled from the menu description of that number (through
    // CPMenuHost::AddDescription); its entries are the permanent items.
    // The first flag has no effect.
    CPMenu(short menuID, bool, bool hasTitleItem);
    // Serves an existing platform menu (a pop-up button's); its items are
    // validated through GetMenuItemState when it opens.
    CPMenu(CPPlatformMenu* platformMenu, bool hasTitleItem);
    // No controller until SetCocoaMenu. The first flag has no effect.
    CPMenu(bool, bool hasTitleItem);
    // Releases the controller; attached sub-menus are left alone.
    ~CPMenu() override;
    CPMenu(const CPMenu&) = delete;
    CPMenu& operator=(const CPMenu&) = delete;

    virtual short GetMenuID();
    // 0 without a controller.
    virtual short GetNbOfItems();
    // Each answers the platform item count after the addition (0 without a
    // controller); the style flags are passed on and items show plain. A
    // permanent item counts as such even without a controller.
    virtual short AddItem(unsigned char* title, bool enabled, bool checked, bool permanent);
    virtual short AddItem(unsigned char* title, bool enabled, bool checked, bool bold, bool italic, bool underline,
                          bool permanent);
    virtual short AddSeparator(bool permanent);
    // One enabled item per record, titled with its name; answers the record
    // count.
    virtual short AddResources(CPResourceSet& set, bool permanent);
    // Before the platform position; never permanent. Answers the item count,
    // or the position without a controller.
    virtual short InsertItem(short position, unsigned char* title, bool enabled, bool checked, bool bold, bool italic,
                             bool underline);
    // At successive positions; answers the position after the last one.
    virtual short InsertResources(short position, CPResourceSet& set);
    virtual short InsertSeparator(short position);
    // Cuts the platform menu back to the title item and the permanent items.
    virtual void RemoveItems();
    virtual void RemoveItem(short position);
    virtual short CheckItem(short item);
    virtual short UnCheckItem(short item);
    virtual void UnCheckAllItems();
    virtual short EnableItem(short item, bool enabled);
    // The buffer is left as it was when there is no such item.
    virtual unsigned char* GetItem(short item, unsigned char* title);
    virtual unsigned char* SetItem(short item, unsigned char* title);
    // Exact comparison, case and diacritics included.
    bool FindMenuItem(unsigned char* title, short* item);
    // The sub-menu must outlive this menu; its number becomes the item's
    // tag. Without a controller the sub-menu is only listed and 1 answered.
    virtual short AddSubMenuItem(unsigned char* title, bool enabled, CPSubMenu& subMenu);
    virtual short InsertSubMenuItem(short position, unsigned char* title, bool enabled, CPSubMenu& subMenu);
    // Shows the menu as a context menu over the pane where the current event
    // happened and waits for the choice: 0 when dismissed; for an item of a
    // sub-menu the position of its parent item, with the parent's tag (the
    // sub-menu's number) and the item's position in the sub-menu; for any
    // other item its position, both outputs 0. Null outputs are allowed; the
    // first argument and the point have no effect.
    virtual short ChooseItem(short, CPPane& pane, Point, short* subMenuTag, short* subItem);
    // Asked by the controller with platform positions: no state known here.
    virtual bool GetMenuItemState(short item, bool* enabled, bool* checked);
    virtual bool DoMenuItemAction(short item);

    // Null without a controller.
    CPPlatformMenu* GetCocoaMenu() const;
    // With a controller, makes it serve that menu; without, makes one over
    // it. Null is ignored.
    void SetCocoaMenu(CPPlatformMenu* platformMenu);
    CPMenuHost* GetMenuHost() const { return mController.get(); }
    short GetPermanentItemCount() const { return mPermanentCount; }
    bool HasTitleItem() const { return mHasTitleItem; }
    const CPMenuDescription* GetDescription() const { return mDescription; }
    // The sub-menus attached while there was no controller.
    const CPObjectArray_T<CPSubMenu>& GetPendingSubMenus() const { return mSubMenus; }

private:
    // Positions of the operations that skip the title item.
    int PlatformPosition(short item) const { return item + (mHasTitleItem ? 1 : 0); }

    short mMenuID = 0;
    CPObjectArray_T<CPSubMenu> mSubMenus{5};
    short mPermanentCount = 0;
    std::unique_ptr<CPMenuHost> mController;
    bool mHasTitleItem;
    const CPMenuDescription* mDescription = nullptr;
};

// A menu to attach to an item of another menu.
class CPSubMenu : public CPMenu {
public:
    CPSubMenu();
    explicit CPSubMenu(short menuID);
};

// Menu numbers of the ready-made sub-menus.
inline constexpr short kCPTextFontsMenuID = 250;
inline constexpr short kCPTextSizesMenuID = 251;
inline constexpr short kCPTextStylesMenuID = 252;

// One item per font family of the platform, in its order.
class CPTextFontsMenu : public CPSubMenu {
public:
    CPTextFontsMenu();
    // Checks the item of the font's family; none when no item has it.
    void SetTextFont(unsigned short font);
    // The font number of item n's title; 0 for an empty title.
    unsigned short GetTextFont(short item);
    unsigned char* GetTextFont(short item, unsigned char* title);
};

// The described sizes, then 9 to 18.
class CPTextSizesMenu : public CPSubMenu {
public:
    CPTextSizesMenu();
    // Checks the first item titled with the size.
    void SetTextSize(unsigned short size);
    // The size written in item n's title; 12 for an empty title.
    unsigned short GetTextSize(short item);
};

// The styles of the description.
class CPTextStylesMenu : public CPSubMenu {
public:
    CPTextStylesMenu();
};
