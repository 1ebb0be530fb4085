/*
 * Checks whether an import's new records and names fit in the account's resource file, and
 * brackets bulk additions so that names are written at a chosen moment. ORVNewNames gathers, for
 * each resource set, the names the set does not hold yet; these become additions that
 * ORVCompteRoomFits weighs together with the records expected later. Names have to be noted before
 * the counts, the fit or the refusal message are asked for.
 */
#include "app/account/document/ORVCompteRoom.h"

#include <algorithm>
#include <cstring>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVStackCompteLoad.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "platform/services/MacResourceStorage.h"
#include "platform/services/MacResources.h"

namespace {

void AlertUtf8(const std::string& text)
{
    unsigned char message[256];
    CPAlertDialog(CPUtf8ToPString(text, message));
}

}  // namespace

bool ORVCompteRoomFits(ORVCompteStore& store, std::span<const ResourceAddition> additions,
                       std::span<const ResourceWrite> writes)
{
    auto* file = dynamic_cast<MacResourceStorage*>(&store.GetResourceStorage());
    // The limits tested here are those of a Mac resource file; any other kind of storage gives a
    // null pointer and is answered with true.
    if (!file)
        return true;
    std::vector<ResourceWrite> later(writes.begin(), writes.end());
    store.AddLaterRecords(later);
    // And the first record of a kind the account holds none of yet (its
    // first note, its first payment mode): no list may count on being the
    // last of the file, whose references alone may reach past the others'.
    later.push_back(ResourceWrite{kResourceTypeNotHeld, 1, 0, 0});
    return ResourcesFit(file->GetResRefnum(), additions, later);
}

namespace {

void InCompteBulk(ORVCompte& compte, const std::function<void()>& adds, bool namesWait)
{
    ORVInCompteLoad(compte, [&] {
        // The holder is made before adds() so that it covers the names added there, and it ends
        // inside the load bracket. If adds() throws, neither Write nor LetWaitForData is reached.
        HeldResourceWrites names(&ORVCompteStoreOf(compte).GetResourceStorage());
        adds();
        if (namesWait)
            names.LetWaitForData();
        else
            names.Write();
    });
}

}  // namespace

void ORVInCompteBulk(ORVCompte& compte, const std::function<void()>& adds)
{
    // The names are written before the bracket's end puts the operations
    // that name them on disk; what they could not write, the undo that
    // follows a failure writes or reports as it goes.
    InCompteBulk(compte, adds, false);
}

void ORVInCompteBulkWaiting(ORVCompte& compte, const std::function<void()>& adds)
{
    InCompteBulk(compte, adds, true);
}

bool ORVSplitLinesFit(std::size_t lines)
{
    if (lines <= kORVMostSplitLines)
        return true;
    AlertUtf8("Impossible d'importer ce fichier : une op\u00E9ration y a " + ORVThousands(lines) +
              " lignes de ventilation, une op\u00E9ration en tient au plus " + ORVThousands(kORVMostSplitLines) + ".");
    return false;
}

std::string ORVThousands(std::size_t value)
{
    unsigned char text[256];
    return CPPStringToUtf8(MacNumToStr(double(value), text, 0, true));
}

// New names ---------------------------------------------------------------------------

void ORVNewNames::Note(CPResourceSet& set, const std::string& name, std::size_t recordSize)
{
    if (name.empty())
        return;
    // The length of a Pascal string is one byte, hence at most 255. Cutting before the duplicate
    // test makes two 300-byte names that share their first 255 bytes count as one.
    const std::string cut = name.substr(0, 255);
    Planned& planned = PlanOf(set, recordSize);
    // Names the set already holds are remembered in seen too, so a repeated name costs no second
    // lookup.
    if (!planned.seen.insert(cut).second)
        return;
    unsigned char text[256];
    text[0] = static_cast<unsigned char>(cut.size());
    std::memcpy(text + 1, cut.data(), cut.size());
    if (!set.ResourceExists(text))
        planned.names.push_back(cut);
}

const std::vector<std::string>& ORVNewNames::Of(CPResourceSet& set) const
{
    // Static, so that the reference returned for a set never noted stays valid.
    static const std::vector<std::string> kNone;
    for (const Planned& planned : mPlanned)
        if (planned.set == &set)
            return planned.names;
    return kNone;
}

std::size_t ORVNewNames::Count() const
{
    std::size_t count = 0;
    for (const Planned& planned : mPlanned)
        count += planned.names.size();
    return count;
}

std::vector<ResourceAddition> ORVNewNames::Additions(const CPResourceSet* limited, std::size_t kept) const
{
    std::vector<ResourceAddition> additions;
    for (const Planned& planned : mPlanned) {
        // The cap applies to the limited set alone; the others count in full.
        const std::size_t count = planned.set == limited ? std::min(kept, planned.names.size()) : planned.names.size();
        ResourceAddition addition;
        addition.type = planned.set->GetType();
        addition.count = count;
        addition.dataBytes = count * planned.recordSize;
        // A name takes a length byte and its text. With a record size of 40, the names A, BC and
        // DEF give 120 data bytes and 2 + 3 + 4 = 9 name bytes.
        for (std::size_t n = 0; n < count; ++n)
            addition.nameBytes += 1 + planned.names[n].size();
        additions.push_back(addition);
    }
    return additions;
}

std::size_t ORVNewNames::NameBytes() const
{
    std::size_t bytes = 0;
    for (const Planned& planned : mPlanned)
        for (const std::string& name : planned.names)
            bytes += 1 + name.size();
    return bytes;
}

bool ORVNewNames::Fit(const CPResourceSet* limited, std::size_t kept) const
{
    return ORVCompteRoomFits(mStore, Additions(limited, kept));
}

std::size_t ORVNewNames::MostThatFit(CPResourceSet& set) const
{
    std::size_t low = 0;
    std::size_t high = Of(set).size();
    while (low < high) {
        // Rounding up keeps the search moving: with low 3 and high 4 the middle is 4, where
        // rounding down would give 3 and loop forever. The search assumes that if some count fits,
        // smaller ones do too. A result of 0 is not itself tested.
        const std::size_t middle = low + (high - low + 1) / 2;
        if (Fit(&set, middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

void ORVNewNames::TellTheyDoNotFit() const
{
    ORVTellNamesDoNotFit(Count(), NameBytes());
}

void ORVTellNamesDoNotFit(std::size_t count, std::size_t bytes)
{
    AlertUtf8("Impossible d'importer ce fichier : ses " + ORVThousands(count) + " noms nouveaux (" +
              ORVThousands(bytes) +
              " octets) ne tiennent pas dans les ressources du compte, dont la liste des noms tient en 64 Ko.");
}

ORVNewNames::Planned& ORVNewNames::PlanOf(CPResourceSet& set, std::size_t recordSize)
{
    for (Planned& planned : mPlanned)
        if (planned.set == &set)
            return planned;
    // The record size of the first note for a set is kept; later sizes for the same set are
    // ignored.
    mPlanned.push_back(Planned{&set, recordSize, {}, {}});
    return mPlanned.back();
}
