#include "app/group/document/ORVGroupRoom.h"

#include <vector>

#include "app/group/document/ORVUserStore.h"
#include "framework/persistence/CPResourceSet.h"
#include "platform/services/MacResourceStorage.h"
#include "platform/services/MacResources.h"

bool ORVGroupRoomFits(ORVUserStore& store, CPResourceSet& set, std::span<const ResourceAddition> additions)
{
    auto* file = dynamic_cast<MacResourceStorage*>(set.GetStorage());
    auto* groupFile = dynamic_cast<MacResourceStorage*>(&store.GetResourceStorage());
    if (!file)
        file = groupFile;
    if (!file)
        return true;
    std::vector<ResourceWrite> later;
    if (file == groupFile)
        store.AddLaterRecords(later);
    // And the first record of a kind the file holds none of yet: no list
    // may count on being the last of the file, whose references alone may
    // reach past the others'.
    later.push_back(ResourceWrite{kResourceTypeNotHeld, 1, 0, 0});
    return ResourcesFit(file->GetResRefnum(), additions, later);
}
