/*
 * Passes menu edits and queries on to a host object, turning length-prefixed titles and item
 * numbers into what the host takes. A constructor either makes that host at once or leaves the
 * menu without one until SetCocoaMenu, so the operations test for it before use. The permanent
 * count gathered while items are added later tells RemoveItems where to cut. The fonts and sizes
 * sub-menus add their items while being constructed and find them again by title.
 */
#include "framework/ui/CPMenu.h"

#include "framework/core/CPMenuDescription.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPControlHosts.h"
#include "framework/ui/CPPane.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

short Short(int value)
{
    return static_cast<short>(value);
}

}  // namespace

// The host receives a reference to a menu whose derived part is not built yet, so a virtual call
// back during construction reaches the CPMenu version.
CPMenu::CPMenu(bool hasTitleItem) : CPNullObject(nullptr, 0), mHasTitleItem(hasTitleItem)
{
    mController = CPGetHostFactory().MakeMenuHost(*this);
}

CPMenu::CPMenu(short menuID, bool, bool hasTitleItem)
    : CPNullObject(nullptr, 0), mMenuID(menuID), mHasTitleItem(hasTitleItem)
{
    mController = CPGetHostFactory().MakeMenuHost(*this);
    mDescription = GetCocoaMenuDescription(menuID);
    // The count comes from the description, not from the platform menu: 5 described items make
    // RemoveItems pass 5 to the host, or 6 with a title item.
    if (mDescription) {
        mController->AddDescription(*mDescription);
        mPermanentCount = Short(static_cast<int>(mDescription->items.size()));
    }
}

// The title item is never counted among the permanent items (RemoveItems
// keeps it on its own), so a menu built over a button's menu starts with
// none.
CPMenu::CPMenu(CPPlatformMenu* platformMenu, bool hasTitleItem) : CPNullObject(nullptr, 0), mHasTitleItem(hasTitleItem)
{
    // A null menu leaves this one without a host; SetCocoaMenu can still make one later.
    if (platformMenu)
        mController = CPGetHostFactory().MakeMenuHost(*this, *platformMenu);
}

CPMenu::CPMenu(bool, bool hasTitleItem) : CPNullObject(nullptr, 0), mHasTitleItem(hasTitleItem) {}

CPMenu::~CPMenu()
{
    // The host was made with a reference to this menu, so that link is cut before the members are
    // destroyed.
    if (mController)
        mController->SetCPMenu(nullptr);
}

short CPMenu::GetMenuID()
{
    return mMenuID;
}

short CPMenu::GetNbOfItems()
{
    if (!mController)
        return 0;
    // A title and 3 items give 3. The lower bound keeps a titled menu whose platform menu is still
    // empty at 0 instead of -1.
    return Short(std::max(0, mController->NbOfItems() - (mHasTitleItem ? 1 : 0)));
}

short CPMenu::AddItem(unsigned char* title, bool enabled, bool checked, bool permanent)
{
    // Goes through the virtual long form, so a class that overrides that one also receives the
    // items added here.
    return AddItem(title, enabled, checked, false, false, false, permanent);
}

short CPMenu::AddItem(unsigned char* title, bool enabled, bool checked, bool bold, bool italic, bool underline,
                      bool permanent)
{
    if (permanent)
        ++mPermanentCount;
    if (!mController)
        return 0;
    return Short(mController->AddItem(CPPascalBytes(title), enabled, checked, 0, bold, italic, underline));
}

short CPMenu::AddSeparator(bool permanent)
{
    if (permanent)
        ++mPermanentCount;
    return mController ? Short(mController->AddSeparator()) : 0;
}

short CPMenu::AddResources(CPResourceSet& set, bool permanent)
{
    const short count = set.GetResourcesCount();
    unsigned char name[256];
    for (short n = 1; n <= count; ++n) {
        // Clearing the length first means a record that writes no name gets an empty title, not
        // the name of the record before it.
        name[0] = 0;
        set.GetNthResource(n, name);
        // Added as not permanent so that AddItem does not count them; the whole number is added
        // once below.
        AddItem(name, true, false, false);
    }
    if (permanent)
        mPermanentCount = Short(mPermanentCount + count);
    return count;
}

short CPMenu::InsertItem(short position, unsigned char* title, bool enabled, bool checked, bool bold, bool italic,
                         bool underline)
{
    if (!mController)
        return position;
    return Short(mController->InsertItem(CPPascalBytes(title), position, enabled, checked, 0, bold, italic, underline));
}

short CPMenu::InsertResources(short position, CPResourceSet& set)
{
    const short count = set.GetResourcesCount();
    unsigned char name[256];
    for (short n = 1; n <= count; ++n) {
        name[0] = 0;
        set.GetNthResource(n, name);
        // The position advances by one per record, whatever InsertItem answers: 3 records from
        // position 4 go to 4, 5 and 6, and the answer is 7.
        InsertItem(position++, name, true, false, false, false, false);
    }
    return position;
}

short CPMenu::InsertSeparator(short position)
{
    return mController ? Short(mController->InsertSeparatorAtPosition(position)) : position;
}

void CPMenu::RemoveItems()
{
    // The host is given a number of leading items to keep, so permanent items have to be added
    // before temporary ones. With a title and 3 permanent items it is told 4.
    if (mController)
        mController->RemoveItems(mPermanentCount + (mHasTitleItem ? 1 : 0));
}

void CPMenu::RemoveItem(short position)
{
    if (mController)
        mController->RemoveItemAtPosition(position);
}

short CPMenu::CheckItem(short item)
{
    // With a title item, item 2 is platform position 3. The caller gets its own number back, not
    // the shifted one.
    if (mController)
        mController->CheckItem(PlatformPosition(item), true);
    return item;
}

short CPMenu::UnCheckItem(short item)
{
    if (mController)
        mController->CheckItem(PlatformPosition(item), false);
    return item;
}

void CPMenu::UnCheckAllItems()
{
    if (mController)
        mController->UnCheckAllItems();
}

short CPMenu::EnableItem(short item, bool enabled)
{
    if (mController)
        mController->EnableItem(PlatformPosition(item), enabled);
    return item;
}

unsigned char* CPMenu::GetItem(short item, unsigned char* title)
{
    // The title is written only when the host finds the item, which is why callers that test the
    // result set the length byte to 0 beforehand.
    std::string text;
    if (mController && mController->ItemText(PlatformPosition(item), &text))
        CPSetPascalBytes(title, text);
    return title;
}

unsigned char* CPMenu::SetItem(short item, unsigned char* title)
{
    if (mController)
        mController->SetItemText(PlatformPosition(item), CPPascalBytes(title));
    return title;
}

// Reads the titles back one by one and stops at the first match, so of two equal titles the upper
// one wins. Without a match the output item is not written.
bool CPMenu::FindMenuItem(unsigned char* title, short* item)
{
    const short count = GetNbOfItems();
    unsigned char text[256];
    for (short n = 1; n <= count; ++n) {
        text[0] = 0;
        GetItem(n, text);
        // Comparing the length bytes first keeps the byte comparison within both strings. An empty
        // title matches the first item that reads as empty.
        if (text[0] == title[0] && std::memcmp(text + 1, title + 1, title[0]) == 0) {
            *item = n;
            return true;
        }
    }
    return false;
}

short CPMenu::AddSubMenuItem(unsigned char* title, bool enabled, CPSubMenu& subMenu)
{
    CPPlatformMenu* sub = subMenu.GetCocoaMenu();
    // When either menu has no host, the sub-menu is listed instead of attached. With no host here
    // the answer is 0 + 1.
    if (!mController || !sub) {
        mSubMenus.AddObject(&subMenu);
        return Short(GetNbOfItems() + 1);
    }
    return Short(mController->AddSubMenu(*sub, CPPascalBytes(title), enabled, subMenu.GetMenuID()));
}

short CPMenu::InsertSubMenuItem(short position, unsigned char* title, bool enabled, CPSubMenu& subMenu)
{
    CPPlatformMenu* sub = subMenu.GetCocoaMenu();
    if (!mController || !sub)
        return position;
    return Short(mController->InsertSubMenu(*sub, position, CPPascalBytes(title), enabled, subMenu.GetMenuID()));
}

short CPMenu::ChooseItem(short, CPPane& pane, Point, short* subMenuTag, short* subItem)
{
    // Both outputs are cleared before the menu opens, so every early return leaves them 0.
    if (subMenuTag)
        *subMenuTag = 0;
    if (subItem)
        *subItem = 0;
    CPMenuChoice choice;
    if (!mController || !mController->DisplayMenu(pane.GetCocoaView(), &choice))
        return 0;
    // A parent position of 0 marks an item of this menu itself. If item 5 carries the sub-menu
    // numbered 250 and its second item is chosen, the answer is 5, the tag 250 and the sub-item 2.
    if (choice.parentPosition == 0)
        return Short(choice.position);
    if (subMenuTag)
        *subMenuTag = static_cast<short>(choice.parentTag);
    if (subItem)
        *subItem = Short(choice.position);
    return Short(choice.parentPosition);
}

bool CPMenu::GetMenuItemState(short, bool*, bool*)
{
    // False tells the caller that the outputs were not filled in; CPMenuButton overrides this with
    // a real answer.
    return false;
}

bool CPMenu::DoMenuItemAction(short)
{
    return false;
}

CPPlatformMenu* CPMenu::GetCocoaMenu() const
{
    return mController ? &mController->PlatformMenu() : nullptr;
}

void CPMenu::SetCocoaMenu(CPPlatformMenu* platformMenu)
{
    if (!platformMenu)
        return;
    // An existing host is kept and pointed at the new menu, so pointers from GetMenuHost stay
    // valid.
    if (mController)
        mController->SetPlatformMenu(*platformMenu);
    else
        mController = CPGetHostFactory().MakeMenuHost(*this, *platformMenu);
}

// ---------------------------------------------------------------------------

CPSubMenu::CPSubMenu() : CPMenu(false) {}

// Sub-menus have no title item, so their item numbers equal the platform positions.
CPSubMenu::CPSubMenu(short menuID) : CPMenu(menuID, false, false) {}

// Described items, if there are any, come first. The families are added as not permanent, so
// RemoveItems takes them out again.
CPTextFontsMenu::CPTextFontsMenu() : CPSubMenu(kCPTextFontsMenuID)
{
    unsigned char title[256];
    for (const std::string& family : CPGetHostFactory().AvailableFontFamilies()) {
        CPSetPascalBytes(title, family);
        AddItem(title, true, false, false);
    }
}

void CPTextFontsMenu::SetTextFont(unsigned short font)
{
    // Clearing all marks first means a font without an item leaves the menu with nothing checked.
    UnCheckAllItems();
    unsigned char name[256];
    name[0] = 0;
    CPImpGetTextFontName(font, name);
    short item = 0;
    // An empty name is not searched for, since it would match an item with an empty title.
    if (name[0] != 0 && FindMenuItem(name, &item))
        CheckItem(item);
}

unsigned short CPTextFontsMenu::GetTextFont(short item)
{
    unsigned char title[256];
    title[0] = 0;
    // An item that does not exist leaves the title empty and so gives 0 as well.
    GetItem(item, title);
    return title[0] == 0 ? 0 : CPImpGetTextFont(title);
}

unsigned char* CPTextFontsMenu::GetTextFont(short item, unsigned char* title)
{
    return GetItem(item, title);
}

CPTextSizesMenu::CPTextSizesMenu() : CPSubMenu(kCPTextSizesMenuID)
{
    unsigned char title[256];
    for (int size = 9; size <= 18; ++size) {
        // SetTextSize searches by text, so these decimal titles have to agree with the names
        // CPImpGetTextSizeName writes. With no described items, "12" is item 4.
        CPSetPascalBytes(title, std::to_string(size));
        AddItem(title, true, false, false);
    }
}

void CPTextSizesMenu::SetTextSize(unsigned short size)
{
    UnCheckAllItems();
    unsigned char name[256];
    name[0] = 0;
    CPImpGetTextSizeName(size, name);
    short item = 0;
    if (name[0] != 0 && FindMenuItem(name, &item))
        CheckItem(item);
}

unsigned short CPTextSizesMenu::GetTextSize(short item)
{
    unsigned char title[256];
    title[0] = 0;
    GetItem(item, title);
    // A number without an item also ends up here with an empty title, and so gives 12.
    return title[0] == 0 ? 12 : CPImpGetTextSize(title);
}

// Adds nothing of its own, so without a description the menu starts empty.
CPTextStylesMenu::CPTextStylesMenu() : CPSubMenu(kCPTextStylesMenuID) {}
