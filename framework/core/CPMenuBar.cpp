#include "framework/core/CPMenuBar.h"

#include "framework/core/CPCommand.h"
#include "framework/core/CPMenuDescription.h"
#include "system/MacRoman.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

CPMenuBar* gMenuBar = nullptr;

namespace {

CPMenuBarHost* gHost = nullptr;

// What SetMenuItems last loaded into a menu, kept while nothing has changed
// that menu or a sub-menu made for it since: loading the same description
// again would only delete the items and make them anew (a window and then
// its display install the same menus as the window opens).
struct LoadedMenu {
    long ref = 0;
    short description = 0;
    unsigned long descriptionsVersion = 0;
    std::vector<long> menus;  // the menu and the sub-menus made while loading it
};
std::vector<LoadedMenu> gLoadedMenus;

// The menu's content is no longer what a load left there.
void MenuChanged(long ref)
{
    std::erase_if(gLoadedMenus, [ref](const LoadedMenu& loaded) {
        return std::find(loaded.menus.begin(), loaded.menus.end(), ref) != loaded.menus.end();
    });
}

// The descriptions being loaded on the way (which a sub-menu entry never
// follows again) and the sub-menus made so far.
struct MenuLoading {
    std::vector<long> filling;
    std::vector<long> made;
};

// Menus whose id is this or more were added by the program from descriptions.
constexpr long kFirstDescribedMenu = 128;

// A description's text as a length-prefixed Mac Roman string.
void ToPascal(std::string_view utf8, unsigned char* out)
{
    const std::string text = Utf8ToMacRoman(utf8);
    const size_t length = std::min<size_t>(text.size(), 255);
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, text.data(), length);
}

// The first character of a shortcut text in Mac Roman; 0 (no key
// equivalent) for an empty text or a character Mac Roman lacks.
unsigned char FirstCharacter(std::string_view utf8)
{
    if (utf8.empty())
        return 0;
    size_t length = 1;
    while (length < utf8.size() && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80)
        ++length;
    bool lossless = false;
    const std::string character = Utf8ToMacRoman(utf8.substr(0, length), &lossless);
    return lossless && character.size() == 1 ? static_cast<unsigned char>(character[0]) : 0;
}

void Load(CPMenuBar& bar, const CPMenuDescription& menu, long number, long ref, MenuLoading& loading);

// Loads `description` into the menu.
void Load(CPMenuBar& bar, short description, long ref, MenuLoading& loading)
{
    if (const CPMenuDescription* menu = GetCocoaMenuDescription(description))
        Load(bar, *menu, description, ref, loading);
}

void Load(CPMenuBar& bar, const CPMenuDescription& menu, long number, long ref, MenuLoading& loading)
{
    if (ref == 0)
        return;
    std::vector<long>& filling = loading.filling;
    filling.push_back(number);
    unsigned char title[256];
    for (const CPMenuDescriptionItem& entry : menu.items) {
        if (entry.type == "line") {
            ToPascal(entry.title, title);
            bar.AddMenuItem(ref, title, entry.command, FirstCharacter(entry.shortcut),
                            static_cast<short>(entry.modifier));
        } else if (entry.type == "sub") {
            ToPascal(entry.title, title);
            const long sub = bar.AddSubMenu(ref, title);
            if (sub > 0)
                loading.made.push_back(sub);
            const bool looping = std::find(filling.begin(), filling.end(), entry.menu) != filling.end();
            if (sub > 0 && !looping)
                Load(bar, static_cast<short>(entry.menu), sub, loading);
        } else if (entry.type == "sep") {
            title[0] = 0;
            bar.AddMenuItem(ref, title, 0, 0, 0);
        }
    }
    filling.pop_back();
}

}  // namespace

CPMenuBarHost* CPSetMenuBarHost(CPMenuBarHost* host)
{
    CPMenuBarHost* previous = gHost;
    gHost = host;
    gLoadedMenus.clear();
    return previous;
}

CPMenuBarHost* CPGetMenuBarHost()
{
    return gHost;
}

int CPMenuBar::GetNbOfMenus()
{
    return gHost ? gHost->NumberOfMenus() : 0;
}

bool CPMenuBar::GetNthMenu(int n, long* ref)
{
    *ref = gHost && n >= 1 ? gHost->MenuAtIndex(n - 1) : 0;
    return true;
}

long CPMenuBar::GetMenuID(long ref)
{
    return gHost ? gHost->GetMenuID(ref) : 0;
}

bool CPMenuBar::GetMenuByID(long id, long* ref)
{
    const long found = gHost ? gHost->GetMenuRef(id) : 0;
    if (found == 0)
        return false;
    *ref = found;
    return true;
}

long CPMenuBar::AddMenu(const unsigned char* title, long id)
{
    const long ref = gHost ? gHost->AddMenu(title, id) : 0;
    MenuChanged(ref);
    return ref;
}

long CPMenuBar::InsertMenu(const unsigned char* title, long id, long beforeID)
{
    const long ref = gHost ? gHost->InsertMenu(title, id, beforeID) : 0;
    MenuChanged(ref);
    return ref;
}

long CPMenuBar::InsertMenu(short description, long id, long beforeID)
{
    unsigned char title[256];
    GetCocoaMenuTitle(description, title);
    const long ref = InsertMenu(title, id, beforeID);
    LoadCocoaMenu(description, ref);
    return ref;
}

long CPMenuBar::InsertMenu(const CPMenuDescription& menu, long id, long beforeID)
{
    unsigned char title[256];
    ToPascal(menu.title, title);
    const long ref = InsertMenu(title, id, beforeID);
    MenuLoading loading;
    Load(*this, menu, menu.id, ref, loading);
    return ref;
}

void CPMenuBar::RemoveMenu(long ref)
{
    MenuChanged(ref);
    if (gHost)
        gHost->RemoveMenu(ref);
}

void CPMenuBar::ClearMenuBar()
{
    int n = 1;
    while (n <= GetNbOfMenus()) {
        long ref = 0;
        GetNthMenu(n, &ref);
        if (GetMenuID(ref) >= kFirstDescribedMenu)
            RemoveMenu(ref);
        else
            ++n;
    }
}

void CPMenuBar::GetCocoaMenuTitle(short description, unsigned char* title)
{
    title[0] = 0;
    if (const CPMenuDescription* menu = GetCocoaMenuDescription(description))
        ToPascal(menu->title, title);
}

void CPMenuBar::LoadCocoaMenu(short description, long ref)
{
    MenuLoading loading;
    Load(*this, description, ref, loading);
}

void CPMenuBar::SetMenuItems(long ref, short description)
{
    const unsigned long version = CPMenuDescriptionsVersion();
    const auto same = [&](const LoadedMenu& loaded) {
        return loaded.ref == ref && loaded.description == description && loaded.descriptionsVersion == version;
    };
    if (ref != 0 && gHost && std::any_of(gLoadedMenus.begin(), gLoadedMenus.end(), same))
        return;
    ClearMenu(ref);
    MenuLoading loading;
    Load(*this, description, ref, loading);
    if (ref == 0 || !gHost)
        return;
    LoadedMenu loaded{ref, description, version, std::move(loading.made)};
    loaded.menus.push_back(ref);
    gLoadedMenus.push_back(std::move(loaded));
}

void CPMenuBar::AddMenuItems(long ref, short description)
{
    LoadCocoaMenu(description, ref);
}

void CPMenuBar::ClearMenu(long ref)
{
    MenuChanged(ref);
    if (gHost)
        gHost->ClearMenu(ref);
}

void CPMenuBar::SetMenuEnabled(long ref, bool enabled)
{
    MenuChanged(ref);
    if (gHost)
        gHost->SetMenuEnabled(ref, enabled);
}

void CPMenuBar::SetMenuTitle(long ref, const unsigned char* title)
{
    MenuChanged(ref);
    if (gHost)
        gHost->SetMenuTitle(ref, title);
}

long CPMenuBar::AddSubMenu(long ref, const unsigned char* title)
{
    MenuChanged(ref);
    return gHost ? gHost->AddSubMenu(ref, title) : 0;
}

long CPMenuBar::AddSubMenu(long ref, const unsigned char* title, short description)
{
    // The new sub-menu's reference, so that a caller can reach it.
    const long sub = AddSubMenu(ref, title);
    if (sub > 0)
        LoadCocoaMenu(description, sub);
    return sub;
}

int CPMenuBar::AddMenuItem(long ref, const unsigned char* title, unsigned long command, unsigned char shortcut,
                           short modifiers)
{
    MenuChanged(ref);
    if (!gHost)
        return -1;
    const int position = title[0] == 0 ? gHost->AddMenuItem(ref, nullptr, 0, 0, 0)
                                       : gHost->AddMenuItem(ref, title, command, shortcut, modifiers);
    return position < 0 ? -1 : position - 1;
}

void CPMenuBar::RemoveMenuItem(long ref, int n)
{
    MenuChanged(ref);
    if (gHost)
        gHost->RemoveMenuItem(ref, n);
}

int CPMenuBar::GetNbOfMenuItems(long ref)
{
    return gHost ? gHost->NumberOfMenuItems(ref) : -1;
}

bool CPMenuBar::FindMenuItem(long ref, unsigned long command, int* n)
{
    const int found = gHost ? gHost->FindMenuItem(ref, command) : 0;
    if (found <= 0)
        return false;
    *n = found;
    return true;
}

bool CPMenuBar::FindMenuItem(unsigned long command, long* ref, int* n)
{
    return gHost && gHost->FindMenuItem(command, ref, n);
}

bool CPMenuBar::GetMenuItemName(long ref, int n, unsigned char* title)
{
    return gHost && gHost->GetMenuItemName(ref, n, title);
}

bool CPMenuBar::SetMenuItemName(long ref, int n, const unsigned char* title)
{
    MenuChanged(ref);
    return gHost && gHost->SetMenuItemName(ref, n, title);
}

void CPMenuBar::SetMenuItem(long ref, int n, unsigned long command, unsigned char shortcut, short modifiers)
{
    MenuChanged(ref);
    if (gHost)
        gHost->SetMenuItem(ref, n, command, shortcut, modifiers);
}

void CPMenuBar::GetMenuItem(long ref, int n, unsigned long* command, unsigned char* shortcut, short* modifiers)
{
    if (gHost)
        gHost->GetMenuItem(ref, n, command, shortcut, modifiers);
}

void CPMenuBar::SetMenuItemEnabled(long ref, int n, bool enabled, bool checked)
{
    MenuChanged(ref);
    if (gHost)
        gHost->SetMenuItemEnabled(ref, n, enabled, checked);
}

void CPMenuBar::UpdateMenuItems(CPCommandHandler& handler)
{
    const int menus = GetNbOfMenus();
    for (int m = 1; m <= menus; ++m) {
        long ref = 0;
        GetNthMenu(m, &ref);
        bool anyEnabled = false;
        const int items = GetNbOfMenuItems(ref);
        for (int n = 1; n <= items; ++n) {
            unsigned long command = 0;
            GetMenuItem(ref, n, &command, nullptr, nullptr);
            bool enabled = false;
            bool checked = false;
            if (handler.GetCommandState(command, &enabled, &checked)) {
                SetMenuItemEnabled(ref, n, enabled, checked);
                anyEnabled = anyEnabled || enabled;
            }
        }
        if (anyEnabled)
            SetMenuEnabled(ref, true);
    }
}
