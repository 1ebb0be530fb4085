#pragma once
// Menu descriptions: numbered menus as the menu tables hand them out, read by
// the menu bar, the menus and the pop-up menus. The tables are a provider
// installed at start-up; tests install fixtures. Texts are UTF-8 as the
// tables are written; readers convert them where they need Mac Roman.

#include <map>
#include <string>
#include <vector>

// One entry of a menu. An absent value reads as empty or 0.
struct CPMenuDescriptionItem {
    long index = 0;
    // "line" (a command), "sep" (a separator) or "sub" (a sub-menu); the menu
    // bar skips any other type, an empty one included.
    std::string type;
    std::string title;
    unsigned long command = 0;
    // Only its first character is used; empty means no key equivalent.
    std::string shortcut;
    // 0x100 Command, 0x200 Shift, 0x800 Option, 0x1000 Control.
    long modifier = 0;
    // For "sub": the description that fills the sub-menu.
    long menu = 0;
};

struct CPMenuDescription {
    std::string title;
    long id = 0;
    long count = 0;
    std::vector<CPMenuDescriptionItem> items;
};

class CPMenuDescriptionProvider {
public:
    virtual ~CPMenuDescriptionProvider() = default;
    // Null when there is no description of that id; the provider keeps it,
    // unchanged while the provider is installed.
    virtual const CPMenuDescription* GetMenuDescription(int menuId) = 0;
};

// Installs `provider` (not owned; null removes it) and returns the previous one.
CPMenuDescriptionProvider* CPSetMenuDescriptionProvider(CPMenuDescriptionProvider* provider);

// The description of that id, or null when there is none or no provider is
// installed. The caller does not own it.
const CPMenuDescription* GetCocoaMenuDescription(int menuId);

// A count that changes whenever the descriptions read may have: a provider
// installed, or a table's description added or replaced.
unsigned long CPMenuDescriptionsVersion();

// Descriptions held in memory, by id.
class CPMenuDescriptionTable : public CPMenuDescriptionProvider {
public:
    // Replaces a description of the same id.
    void Add(CPMenuDescription description);
    const CPMenuDescription* GetMenuDescription(int menuId) override;

private:
    std::map<long, CPMenuDescription> mDescriptions;
};
