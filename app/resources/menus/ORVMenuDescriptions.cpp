/*
 * Turns the constant menu tables into descriptions for the framework. The free lookup searches the
 * table and builds a new copy at each call, while the provider calls it once for each menu found
 * and then answers from its own map. Installing the provider sends the framework's requests
 * through that map.
 */
#include "app/resources/menus/ORVMenuDescriptions.h"

#include "app/resources/menus/ORVMenuTables.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace {

const char* TypeOf(ORVMenuItemKind kind)
{
    switch (kind) {
        case ORVMenuItemKind::Line: return "line";
        case ORVMenuItemKind::Separator: return "sep";
        case ORVMenuItemKind::SubMenu: return "sub";
        case ORVMenuItemKind::Entry: break;
    }
    return "";  // a list entry has no type
}

// index is the item's position counted from 1, which the table does not hold. The command widens
// to long before it loses its sign, so -1 becomes the largest unsigned long.
CPMenuDescriptionItem ItemOf(const ORVMenuItemData& data, long index)
{
    CPMenuDescriptionItem item;
    item.index = index;
    item.type = TypeOf(data.kind);
    item.title = std::string(data.title);
    // Commands are signed in the tables; the readers carry them unsigned.
    item.command = static_cast<unsigned long>(static_cast<long>(data.command));
    item.shortcut = std::string(data.shortcut);
    item.modifier = data.modifier;
    item.menu = data.menu;
    return item;
}

CPMenuDescription DescriptionOf(const ORVMenuData& data)
{
    CPMenuDescription description;
    description.title = std::string(data.title);
    description.id = data.id;
    description.count = data.count;
    description.items.reserve(data.itemCount);
    for (std::size_t i = 0; i < data.itemCount; ++i)
        description.items.push_back(ItemOf(data.items[i], static_cast<long>(i + 1)));
    return description;
}

// Builds each description once, on its first request, and keeps it: the
// framework's readers hold the address they are given.
class TablesProvider final : public CPMenuDescriptionProvider {
public:
    // A map never moves its elements when others are added, so addresses already returned stay
    // valid; a vector would break them, as would erasing an entry. Unknown numbers are not
    // remembered and are searched for again at each request.
    const CPMenuDescription* GetMenuDescription(int menuID) override
    {
        const auto kept = mBuilt.find(menuID);
        if (kept != mBuilt.end())
            return &kept->second;
        std::optional<CPMenuDescription> description = ORVMenuDescription(menuID);
        if (!description)
            return nullptr;
        return &mBuilt.emplace(menuID, std::move(*description)).first->second;
    }

private:
    std::map<int, CPMenuDescription> mBuilt;
};

}  // namespace

// Searches by number, by which the table is sorted, and not by id, which differs from it for a few
// menus.
std::optional<CPMenuDescription> ORVMenuDescription(int menuID)
{
    const ORVMenuTable& table = ORVMenuDescriptionTable();
    const ORVMenuData* end = table.menus + table.count;
    const ORVMenuData* found =
        std::lower_bound(table.menus, end, menuID, [](const ORVMenuData& data, int id) { return data.number < id; });
    // When the number is above the last one, found is end and must not be read, hence the order of
    // the two tests.
    if (found == end || found->number != menuID)
        return std::nullopt;
    return DescriptionOf(*found);
}

std::vector<int> ORVMenuNumbers()
{
    const ORVMenuTable& table = ORVMenuDescriptionTable();
    std::vector<int> numbers;
    numbers.reserve(table.count);
    for (std::size_t i = 0; i < table.count; ++i)
        numbers.push_back(table.menus[i].number);
    return numbers;
}

CPMenuDescriptionProvider& ORVMenuDescriptionProvider()
{
    // The kept descriptions live in this object, so it has to last as long as the pointers it gave
    // out.
    static TablesProvider provider;
    return provider;
}

void ORVInstallMenuDescriptions()
{
    CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
}
