/*
 * Works out whether records about to be added still fit the resource file they go to, before any
 * of them is written. Note gathers the additions per set, with names as they would be stored; Fit
 * regroups them per file and hands each group to ORVGroupRoomFits, which adds the records expected
 * later and leaves the verdict to ResourcesFit. Note must run before the records are added,
 * because an ID its set already holds counts for nothing. Telling the user is a separate step, as
 * Fit only returns false.
 */
#include "app/group/document/ORVGroupRoom.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/group/document/ORVUserStore.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "platform/services/MacResourceStorage.h"
#include "platform/services/MacResources.h"

bool ORVGroupRoomFits(ORVUserStore& store, CPResourceSet& set, std::span<const ResourceAddition> additions)
{
    auto* file = dynamic_cast<MacResourceStorage*>(set.GetStorage());
    auto* groupFile = dynamic_cast<MacResourceStorage*>(&store.GetResourceStorage());
    // A set with no resource file of its own is measured against the group's; only when that is
    // none either does everything fit.
    if (!file)
        file = groupFile;
    if (!file)
        return true;
    std::vector<ResourceWrite> later;
    // The later records go into the group's own file, so a separate file for the set is not
    // charged for them.
    if (file == groupFile)
        store.AddLaterRecords(later);
    // And the first record of a kind the file holds none of yet: no list
    // may count on being the last of the file, whose references alone may
    // reach past the others'.
    later.push_back(ResourceWrite{kResourceTypeNotHeld, 1, 0, 0});
    return ResourcesFit(file->GetResRefnum(), additions, later);
}

// Additions ---------------------------------------------------------------------------

void ORVGroupAdditions::Note(CPResourceSet& set, short id, const unsigned char* name, std::size_t dataBytes)
{
    if (id != 0 && set.ResourceExists(id))
        return;
    auto planned = std::find_if(mPlanned.begin(), mPlanned.end(), [&](const Planned& p) { return p.set == &set; });
    if (planned == mPlanned.end()) {
        mPlanned.push_back(Planned{&set, {}, {}});
        // push_back may move the elements, so the iterator is taken again.
        planned = mPlanned.end() - 1;
        planned->addition.type = set.GetType();
    }
    // A repeated ID stops here, before anything is counted; ID 0 skips the test, so each such call
    // counts as a new record.
    if (id != 0 && !planned->ids.insert(id).second)
        return;
    unsigned char stored[256] = {0};
    if (name && name[0] != 0)
        CPStrCopy(name, stored);
    else
        set.GetNewResourceName(stored);
    if (set.HasUniqueNames())
        set.MakeUniqueName(stored);
    planned->addition.count += 1;
    // A stored name takes its length byte plus its characters: "Loyer" adds 1 + 5 = 6 bytes.
    planned->addition.nameBytes += std::size_t(1) + stored[0];
    planned->addition.dataBytes += dataBytes;
}

std::size_t ORVGroupAdditions::Count() const
{
    std::size_t count = 0;
    for (const Planned& planned : mPlanned)
        count += planned.addition.count;
    return count;
}

std::size_t ORVGroupAdditions::NameBytes() const
{
    std::size_t bytes = 0;
    for (const Planned& planned : mPlanned)
        bytes += planned.addition.nameBytes;
    return bytes;
}

bool ORVGroupAdditions::Fit(ORVUserStore& store) const
{
    // Each file with everything that goes into it: the group's own and,
    // when the payees keep one of their own, theirs.
    const auto fileOf = [&](CPResourceSet* set) {
        // The same fallback as in ORVGroupRoomFits, so that sets are grouped by the very file that
        // will be measured.
        CPResourceStorage* storage = set->GetStorage();
        return dynamic_cast<MacResourceStorage*>(storage) ? storage : &store.GetResourceStorage();
    };
    // Marks the sets already measured. With sets A, B, C where A and C share a file, the first
    // pass asks for A and C together, the second for B, and the third is skipped.
    std::vector<bool> asked(mPlanned.size(), false);
    for (std::size_t n = 0; n < mPlanned.size(); ++n) {
        if (asked[n])
            continue;
        CPResourceStorage* file = fileOf(mPlanned[n].set);
        std::vector<ResourceAddition> additions;
        for (std::size_t k = n; k < mPlanned.size(); ++k)
            if (!asked[k] && fileOf(mPlanned[k].set) == file) {
                asked[k] = true;
                additions.push_back(mPlanned[k].addition);
            }
        // Additions to one file must be asked together: each could fit alone and the sum still be
        // too much. Any set of that file can stand for it here.
        if (!ORVGroupRoomFits(store, *mPlanned[n].set, additions))
            return false;
    }
    return true;
}

void ORVTellGroupRecordsDoNotFit(ORVUserStore& store, std::size_t count, std::size_t bytes)
{
    unsigned char message[256];
    CPUtf8ToPString(
        "Impossible d'importer ce fichier : ses ^1 noms nouveaux (^2 octets) ne tiennent pas dans les "
        "ressources du groupe \u00AB ^3 \u00BB, dont la liste des noms tient en 64 Ko.",
        message);
    // One buffer serves all three values, so each must be inserted before the next overwrites it.
    unsigned char text[256];
    CPStrInsertVar(message, 1, MacNumToStr(double(count), text, 0, true));
    CPStrInsertVar(message, 2, MacNumToStr(double(bytes), text, 0, true));
    CPStrInsertVar(message, 3, store.GetName(text));
    CPAlertDialog(message);
}
