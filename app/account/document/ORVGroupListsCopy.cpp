#include "app/account/document/ORVGroupListsCopy.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteRoom.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPResourceSetExchange.h"
#include "platform/services/ResourceMap.h"

namespace {

// The payees that fit when the other lists do not, whatever the payees.
constexpr std::size_t kNothingFits = static_cast<std::size_t>(-1);

// A list's missing records, and what the map takes for the first n of
// them, n = 0 to all.
struct Missing {
    ORVGroupList list;
    std::vector<short> ids;
    std::vector<ResourceAddition> weights;
};

Missing MissingOf(const ORVGroupList& list)
{
    Missing missing{list, CPResourceSetMissingByName(list.group, list.compte), {}};
    ResourceAddition weight;
    weight.type = list.compte.GetType();
    missing.weights.push_back(weight);
    unsigned char name[256];
    for (const short id : missing.ids) {
        ++weight.count;
        weight.nameBytes += 1 + list.group.GetResourceName(id, name)[0];
        weight.dataBytes += list.group.GetResourceSize(id);
        missing.weights.push_back(weight);
    }
    return missing;
}

// How many of the missing payees (the last list) the account's file takes
// with every record of the other lists and what the account writes later;
// kNothingFits when those do not fit whatever the payees.
std::size_t PayeesThatFit(ORVCompte& compte, const std::vector<Missing>& lists)
{
    const std::vector<ResourceAddition>& weights = lists.back().weights;
    std::vector<ResourceAddition> additions;
    for (const Missing& missing : lists)
        additions.push_back(missing.weights.back());
    auto fits = [&](const ResourceAddition& payees) {
        additions.back() = payees;
        return ORVCompteRoomFits(ORVCompteStoreOf(compte), additions);
    };
    if (fits(weights.back()))
        return weights.size() - 1;
    if (!fits(weights.front()))
        return kNothingFits;
    // The weights grow with the count: the first that no longer fits, past
    // the count 0, which does.
    const auto first = std::partition_point(weights.begin() + 1, weights.end(), fits);
    return static_cast<std::size_t>(first - weights.begin()) - 1;
}

void TellWhatDidNotFit(ORVCompte& compte, std::size_t payees, std::size_t all)
{
    unsigned char message[256];
    if (payees == kNothingFits) {
        CPUtf8ToPString(
            "Les listes du groupe ne tiennent pas dans les ressources du compte \u00AB ^1 \u00BB : elles "
            "n'y sont pas copi\u00E9es.",
            message);
    } else {
        CPUtf8ToPString(
            "Le compte \u00AB ^1 \u00BB n'a de place que pour ^2 des ^3 tiers du groupe qui lui manquent "
            ": les autres n'y sont pas copi\u00E9s.",
            message);
        unsigned char number[256];
        CPStrInsertVar(message, 2, MacNumToStr(double(payees), number, 0, true));
        CPStrInsertVar(message, 3, MacNumToStr(double(all), number, 0, true));
    }
    unsigned char name[256] = {0};
    compte.GetName(name);
    CPStrInsertVar(message, 1, name);
    CPAlertDialog(message);
}

}  // namespace

void ORVCopyGroupLists(ORVCompte& compte, std::initializer_list<ORVGroupList> others, ORVGroupList payees)
{
    std::vector<Missing> lists;
    for (const ORVGroupList& list : others)
        lists.push_back(MissingOf(list));
    lists.push_back(MissingOf(payees));
    if (std::all_of(lists.begin(), lists.end(), [](const Missing& missing) { return missing.ids.empty(); }))
        return;
    const std::size_t all = lists.back().ids.size();
    const std::size_t fit = PayeesThatFit(compte, lists);
    if (fit != kNothingFits) {
        lists.back().ids.resize(fit);
        ORVInCompteBulkWaiting(compte, [&] {
            for (const Missing& missing : lists)
                CPResourceSetAddResourcesByName(missing.list.group, missing.ids, missing.list.compte);
        });
    }
    if (fit == kNothingFits || fit < all)
        TellWhatDidNotFit(compte, fit, all);
}
