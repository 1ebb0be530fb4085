#include "tests/framework/core/CPRecordingMenuBarHost.h"

#include "system/MacRoman.h"
#include "system/UnicodeText.h"

#include <algorithm>
#include <cstring>

namespace {

// Command, Shift, Option and Control; the host ignores other bits.
constexpr short kModifierBits = 0x1B00;

std::string FromPascal(const unsigned char* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

// The lower-case form of a Mac Roman character, when Mac Roman has one.
unsigned char LowerCase(unsigned char c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
    const std::string lower = Utf8ToMacRoman(LowerCaseText(MacRomanToUtf8(std::string(1, char(c)))));
    return lower.size() == 1 ? static_cast<unsigned char>(lower[0]) : c;
}

const CPRecordingMenuBarHost::Menu* FindIn(const std::vector<CPRecordingMenuBarHost::Menu>& menus, long ref)
{
    for (const auto& menu : menus) {
        if (menu.ref == ref)
            return &menu;
        if (const auto* found = FindIn(menu.subMenus, ref))
            return found;
    }
    return nullptr;
}

}  // namespace

CPRecordingMenuBarHost::CPRecordingMenuBarHost()
{
    const char* titles[] = {"Fichier",
                            "\203dition",
                            "Fen\x90tres", "Aide"};  // Mac Roman
    for (long k = 1; k <= 4; ++k) {
        Menu menu;
        menu.id = k;
        menu.ref = k;
        menu.title = titles[k - 1];
        mMenus.push_back(menu);
    }
}

std::vector<long> CPRecordingMenuBarHost::MenuIds() const
{
    std::vector<long> ids;
    for (const auto& menu : mMenus)
        ids.push_back(menu.id);
    return ids;
}

const CPRecordingMenuBarHost::Menu* CPRecordingMenuBarHost::Find(long ref) const
{
    return FindIn(mMenus, ref);
}

std::vector<unsigned long> CPRecordingMenuBarHost::Commands(long ref) const
{
    std::vector<unsigned long> commands;
    if (const Menu* menu = Find(ref))
        for (const auto& item : menu->items)
            commands.push_back(item.command);
    return commands;
}

CPRecordingMenuBarHost::Menu* CPRecordingMenuBarHost::FindMenu(long ref)
{
    return const_cast<Menu*>(FindIn(mMenus, ref));
}

CPRecordingMenuBarHost::Item* CPRecordingMenuBarHost::FindItem(long ref, int item)
{
    Menu* menu = FindMenu(ref);
    if (!menu || item < 1 || item > int(menu->items.size()))
        return nullptr;
    return &menu->items[item - 1];
}

int CPRecordingMenuBarHost::TopIndex(long ref) const
{
    for (size_t i = 0; i < mMenus.size(); ++i)
        if (mMenus[i].ref == ref)
            return int(i);
    return -1;
}

int CPRecordingMenuBarHost::NumberOfMenus()
{
    return int(mMenus.size());
}

long CPRecordingMenuBarHost::MenuAtIndex(int index)
{
    return index >= 0 && index < int(mMenus.size()) ? mMenus[index].ref : 0;
}

long CPRecordingMenuBarHost::GetMenuID(long ref)
{
    const int index = TopIndex(ref);
    return index < 0 ? 0 : mMenus[index].id;
}

long CPRecordingMenuBarHost::FreeRef(long from) const
{
    while (FindIn(mMenus, from))
        ++from;
    return from;
}

long CPRecordingMenuBarHost::NextRef()
{
    mLastRef = FreeRef(mLastRef + 1);
    return mLastRef;
}

long CPRecordingMenuBarHost::GetMenuRef(long id)
{
    for (const auto& menu : mMenus)
        if (menu.id == id)
            return menu.ref;
    return 0;
}

long CPRecordingMenuBarHost::AddMenu(const unsigned char* title, long id)
{
    Menu menu;
    menu.id = id;
    menu.ref = NextRef();
    menu.title = FromPascal(title);
    menu.hasBarItem = true;
    mMenus.push_back(menu);
    return menu.ref;
}

long CPRecordingMenuBarHost::InsertMenu(const unsigned char* title, long id, long beforeID)
{
    for (size_t i = 0; i < mMenus.size(); ++i) {
        if (mMenus[i].id != beforeID)
            continue;
        Menu menu;
        menu.id = id;
        menu.ref = NextRef();
        menu.title = FromPascal(title);
        menu.hasBarItem = true;
        mMenus.insert(mMenus.begin() + long(i), menu);
        return menu.ref;
    }
    return 0;
}

bool CPRecordingMenuBarHost::RemoveMenu(long ref)
{
    const int index = TopIndex(ref);
    if (index < 0)
        return false;
    mMenus.erase(mMenus.begin() + index);
    return true;
}

bool CPRecordingMenuBarHost::ClearMenu(long ref)
{
    const int index = TopIndex(ref);
    if (index < 0)
        return false;
    // The sub-menus go with their items.
    mMenus[index].items.clear();
    mMenus[index].subMenus.clear();
    return true;
}

bool CPRecordingMenuBarHost::SetMenuTitle(long ref, const unsigned char* title)
{
    const int index = TopIndex(ref);
    if (index < 0)
        return false;
    mMenus[index].title = FromPascal(title);
    return true;
}

void CPRecordingMenuBarHost::SetMenuEnabled(long ref, bool enabled)
{
    if (Menu* menu = FindMenu(ref); menu && menu->hasBarItem)
        menu->enabled = enabled;
}

long CPRecordingMenuBarHost::AddSubMenu(long parent, const unsigned char* title)
{
    Menu* menu = FindMenu(parent);
    if (!menu)
        return parent * 100 + 1;  // attached nowhere
    ++mItemsMade;
    Menu sub;
    sub.ref = FreeRef(menu->subMenus.empty() ? parent * 100 + 1 : menu->subMenus.back().ref + 1);
    sub.id = sub.ref;
    sub.title = FromPascal(title);
    Item item;
    item.title = sub.title;
    item.subMenu = sub.ref;
    menu->items.push_back(item);
    menu->subMenus.push_back(sub);
    return sub.ref;
}

int CPRecordingMenuBarHost::AddMenuItem(long ref, const unsigned char* title, unsigned long command,
                                        unsigned char shortcut, short modifiers)
{
    Menu* menu = FindMenu(ref);
    if (!menu)
        return -1;
    ++mItemsMade;
    Item item;
    if (!title) {
        item.separator = true;
    } else {
        item.title = FromPascal(title);
        item.command = command;
        item.shortcut = LowerCase(shortcut);
        item.modifiers = shortcut ? static_cast<short>(modifiers & kModifierBits) : 0;
    }
    menu->items.push_back(item);
    return int(menu->items.size());
}

void CPRecordingMenuBarHost::RemoveMenuItem(long ref, int item)
{
    Menu* menu = FindMenu(ref);
    if (!menu || item < 1 || item > int(menu->items.size()))
        return;
    const long subMenu = menu->items[item - 1].subMenu;
    menu->items.erase(menu->items.begin() + (item - 1));
    // A sub-menu goes with its item, as the platform host does.
    if (subMenu)
        std::erase_if(menu->subMenus, [subMenu](const Menu& sub) { return sub.ref == subMenu; });
}

int CPRecordingMenuBarHost::NumberOfMenuItems(long ref)
{
    const Menu* menu = FindMenu(ref);
    return menu ? int(menu->items.size()) : -1;
}

int CPRecordingMenuBarHost::FindMenuItem(long ref, unsigned long command)
{
    if (const Menu* menu = FindMenu(ref))
        for (size_t i = 0; i < menu->items.size(); ++i)
            if (!menu->items[i].separator && !menu->items[i].subMenu && menu->items[i].command == command)
                return int(i) + 1;
    return 0;
}

bool CPRecordingMenuBarHost::FindMenuItem(unsigned long command, long* menu, int* item)
{
    for (const auto& top : mMenus)
        if (const int found = FindMenuItem(top.ref, command)) {
            *menu = top.ref;
            *item = found;
            return true;
        }
    return false;
}

bool CPRecordingMenuBarHost::GetMenuItemName(long menu, int item, unsigned char* out)
{
    const Item* found = FindItem(menu, item);
    if (!found)
        return false;
    const size_t length = std::min<size_t>(found->title.size(), 255);
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, found->title.data(), length);
    return true;
}

bool CPRecordingMenuBarHost::SetMenuItemName(long menu, int item, const unsigned char* name)
{
    Item* found = FindItem(menu, item);
    if (found)
        found->title = FromPascal(name);
    return found != nullptr;
}

void CPRecordingMenuBarHost::SetMenuItem(long ref, int item, unsigned long command, unsigned char shortcut,
                                         short modifiers)
{
    if (Item* found = FindItem(ref, item)) {
        found->command = command;
        found->shortcut = LowerCase(shortcut);
        found->modifiers = shortcut ? static_cast<short>(modifiers & kModifierBits) : 0;
    }
}

bool CPRecordingMenuBarHost::GetMenuItem(long ref, int item, unsigned long* command, unsigned char* shortcut,
                                         short* modifiers)
{
    const Item* found = FindItem(ref, item);
    if (!found)
        return false;
    if (command)
        *command = found->command;
    if (shortcut)
        *shortcut = found->shortcut;
    if (modifiers)
        *modifiers = found->modifiers;
    return true;
}

void CPRecordingMenuBarHost::SetMenuItemEnabled(long ref, int item, bool enabled, bool checked)
{
    if (Item* found = FindItem(ref, item)) {
        found->enabled = enabled;
        found->checked = checked;
    }
}
