#include "app/mainwindow/ORVMainWindowRegistry.h"

#include <utility>

namespace {

ORVMainWindowRegistry* gInstalledRegistry = nullptr;

}  // namespace

void ORVMainWindowRegistry::RegisterDisplays(short first, short last, ORVDisplayMaker maker)
{
    mDisplays.push_back({first, last, std::move(maker)});
}

const ORVDisplayMaker* ORVMainWindowRegistry::FindDisplayMaker(short displayID) const
{
    for (auto range = mDisplays.rbegin(); range != mDisplays.rend(); ++range) {
        if (displayID >= range->first && displayID <= range->last && range->maker)
            return &range->maker;
    }
    return nullptr;
}

void ORVMainWindowRegistry::RegisterDocumentItem(ORVDocumentItemKind kind, ORVDocumentItemMaker maker)
{
    (kind == ORVDocumentItemKind::kGroupItem ? mGroupItem : mCompteItem) = std::move(maker);
}

const ORVDocumentItemMaker* ORVMainWindowRegistry::FindDocumentItemMaker(ORVDocumentItemKind kind) const
{
    const ORVDocumentItemMaker& maker = kind == ORVDocumentItemKind::kGroupItem ? mGroupItem : mCompteItem;
    return maker ? &maker : nullptr;
}

void ORVMainWindowRegistry::RegisterSegmentBar(short mainDisplayID, ORVSegmentBarMaker maker)
{
    for (auto& [id, registered] : mSegmentBars) {
        if (id == mainDisplayID) {
            registered = std::move(maker);
            return;
        }
    }
    mSegmentBars.emplace_back(mainDisplayID, std::move(maker));
}

const ORVSegmentBarMaker* ORVMainWindowRegistry::FindSegmentBarMaker(short mainDisplayID) const
{
    for (const auto& [id, maker] : mSegmentBars) {
        if (id == mainDisplayID && maker)
            return &maker;
    }
    return nullptr;
}

ORVMainWindowRegistry& ORVMainWindowMakers()
{
    static ORVMainWindowRegistry program;
    return gInstalledRegistry ? *gInstalledRegistry : program;
}

ORVMainWindowRegistry* ORVSetMainWindowRegistryForTesting(ORVMainWindowRegistry* registry)
{
    return std::exchange(gInstalledRegistry, registry);
}
