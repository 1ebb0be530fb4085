/*
 * Turns the constant dialog tables into descriptions the framework can use. A lookup finds the
 * dialog by binary search, then copies its fields and items into strings and a vector that own
 * their contents. The provider is a thin front for that same lookup, and installing it sends the
 * framework's requests here.
 */
#include "app/resources/dialogs/ORVDialogDescriptions.h"

#include "app/resources/dialogs/ORVDialogTables.h"

#include <algorithm>
#include <string>

namespace {

CPDialogItemDescription ItemOf(const ORVDialogItemData& data)
{
    CPDialogItemDescription item;
    item.index = data.index;
    item.type = data.type;
    item.left = data.left;
    item.top = data.top;
    item.width = data.width;
    item.height = data.height;
    item.title = std::string(data.title);
    item.offset = data.offset;
    item.marks = data.marks;
    item.tab = data.tab;
    item.hOffset = data.hOffset;
    item.vOffset = data.vOffset;
    return item;
}

// count is copied as the table gives it, while itemCount alone decides how many items are read.
CPDialogDescription DescriptionOf(const ORVDialogData& data)
{
    CPDialogDescription description;
    description.title = std::string(data.title);
    description.count = data.count;
    description.left = data.left;
    description.top = data.top;
    description.width = data.width;
    description.height = data.height;
    description.hScale = data.hScale;
    description.vScale = data.vScale;
    description.convert = data.convert;
    description.items.reserve(data.itemCount);
    for (std::size_t i = 0; i < data.itemCount; ++i)
        description.items.push_back(ItemOf(data.items[i]));
    return description;
}

class TablesProvider final : public CPDialogDescriptionProvider {
public:
    std::optional<CPDialogDescription> Description(int dialogID) const override
    {
        return ORVDialogDescription(dialogID);
    }
};

}  // namespace

// Relies on the table being sorted by id. With ids 10, 20 and 30, a search for 15 stops at 20,
// which does not match, and gives nothing.
std::optional<CPDialogDescription> ORVDialogDescription(int dialogID)
{
    const ORVDialogTable& table = ORVDialogDescriptionTable();
    const ORVDialogData* end = table.dialogs + table.count;
    const ORVDialogData* found =
        std::lower_bound(table.dialogs, end, dialogID, [](const ORVDialogData& data, int id) { return data.id < id; });
    // The end test must come first: a number above the last id, or an empty table, leaves found at
    // end, which cannot be read.
    if (found == end || found->id != dialogID)
        return std::nullopt;
    return DescriptionOf(*found);
}

std::vector<int> ORVDialogNumbers()
{
    const ORVDialogTable& table = ORVDialogDescriptionTable();
    std::vector<int> numbers;
    numbers.reserve(table.count);
    for (std::size_t i = 0; i < table.count; ++i)
        numbers.push_back(table.dialogs[i].id);
    return numbers;
}

CPDialogDescriptionProvider& ORVDialogDescriptionProvider()
{
    // Static because the framework is given its address, which must stay valid after this call.
    static TablesProvider provider;
    return provider;
}

void ORVInstallDialogDescriptions()
{
    CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider());
}
