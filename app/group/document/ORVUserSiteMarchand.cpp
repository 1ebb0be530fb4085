/*
 * Runs the shop download between reading and storing the group's settings, storing them on success
 * and on exception alike.
 */
#include "app/group/document/ORVUserSiteMarchand.h"

#include <algorithm>
#include <iterator>

#include "app/business/records/ORVProDownloadDIVU.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVProPrefs.h"

bool ORVUserDoDIVU(ORVUserPreferences& group, ORVUserFactures* window)
{
    ORVUserSiteMarchandPrefs shop;
    group.GetPrefs(&shop);
    const auto keep = [&] {
        group.SetPrefs(shop);
        // The wipe comes after SetPrefs, which would otherwise be handed a zeroed key.
        std::fill(std::begin(shop.divuKey), std::end(shop.divuKey), 0);
    };
    bool done = false;
    try {
        done = ORVProDownloadDIVUData(group, &shop, window, false);
    } catch (...) {
        keep();
        throw;
    }
    keep();
    return done;
}
