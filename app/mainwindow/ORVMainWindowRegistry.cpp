/*
 * Keeps makers by id or kind and hands out pointers to them; it builds nothing itself.
 * Registration has to come first, since a lookup answers null until a non-empty maker fits. The
 * pointers lead into the registry's own storage, so a later registration can invalidate them or
 * change what they point to.
 */
#include "app/mainwindow/ORVMainWindowRegistry.h"

#include <algorithm>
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
    // Goes from the newest registration back: after 100-199 and then 150-150, id 150 gets the
    // second maker. An empty maker is passed over, so it does not hide an older one.
    for (auto range = mDisplays.rbegin(); range != mDisplays.rend(); ++range) {
        if (displayID >= range->first && displayID <= range->last && range->maker)
            return &range->maker;
    }
    return nullptr;
}

std::vector<short> ORVMainWindowRegistry::DisplayIDs() const
{
    std::vector<short> ids;
    // The int counter can go past a last id of 32767; a short could not, and the loop would never
    // end. Overlapping ranges give repeated ids, and unique needs them sorted first.
    for (const DisplayRange& range : mDisplays)
        if (range.maker)
            for (int id = range.first; id <= range.last; ++id)
                ids.push_back(static_cast<short>(id));
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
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
    // A known id keeps its place and changes only its maker, so the order SegmentBarIDs answers
    // stays stable.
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

std::vector<short> ORVMainWindowRegistry::SegmentBarIDs() const
{
    std::vector<short> ids;
    for (const auto& [id, maker] : mSegmentBars)
        if (maker)
            ids.push_back(id);
    return ids;
}

ORVMainWindowRegistry& ORVMainWindowMakers()
{
    static ORVMainWindowRegistry program;
    return gInstalledRegistry ? *gInstalledRegistry : program;
}

ORVMainWindowRegistry* ORVSetMainWindowRegistryForTesting(ORVMainWindowRegistry* registry)
{
    // The registry is not owned. The caller puts the returned pointer back before its own registry
    // is destroyed.
    return std::exchange(gInstalledRegistry, registry);
}
