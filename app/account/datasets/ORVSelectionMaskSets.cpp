/*
 * Writes a mask to a resource set as a converted block of variable length, and reads it back.
 * Store and Read wrap an owner and its conversion function into a callback, and StoreBlock and
 * ReadBlock do the transfer around that callback. A block that cannot be made or understood ends
 * in Refuse, which throws. The rest gives the filter sheets their names and protects the base
 * sheet.
 */
#include "app/account/datasets/ORVSelectionMaskSets.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "app/account/datasets/ORVResourceSetNames.h"
#include "app/application/ORVResourceSets.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPSelection.h"
#include "framework/core/CPStringUtils.h"

namespace ORVSelectionMaskStore {

void Refuse(std::string_view text)
{
    // A length byte followed by at most 255 characters: a text of 300 bytes is cut to its first
    // 255, which just fills the buffer.
    unsigned char message[256];
    message[0] = static_cast<unsigned char>(std::min<std::size_t>(text.size(), 255));
    std::memcpy(message + 1, text.data(), message[0]);
    throw CPException(kORVBadStoredSelection, message);
}

void StoreBlock(CPResourceSet& set, const MakeBlock& makeBlock, short id, unsigned char* name, bool add,
                short* position)
{
    CPDataEncoding encoding;
    set.GetStorage()->GetEncoding(&encoding);
    Handle converted = nullptr;
    bool done = makeBlock(encoding, &converted);
    // Wrapped before the result is tested, so that a refusal also leaves through this object's
    // scope when a block was made.
    CPStackHandle selection(converted);
    if (!done || !converted)
        Refuse("Les crit\x8Fres ne peuvent pas \x90tre enregistr\x8Es.");
    unsigned int size = static_cast<unsigned int>(CPGetHandleSize(selection));
    // The block's length is not the one the set declares, so this object must stay in place over
    // the set until the transfer is done.
    ORVStackResourceSize anyLength(&set);
    // A handle's block can move when memory is allocated, and the calls below work on a plain
    // pointer to it.
    CPStackHandleLock lock(selection);
    // The qualified calls go to the base set directly, past any override in the set's own class.
    // Only the addition uses `name` and `position`, which is why a replacement may pass null for
    // both.
    if (add)
        set.CPResourceSet::AddResource(id, encoding, name, *selection.operator Handle(), size, position);
    else
        set.CPResourceSet::SetResource(id, encoding, *selection.operator Handle(), size);
}

void ReadBlock(CPResourceSet& set, const TakeBlock& takeBlock, short id)
{
    ORVStackResourceSize anyLength(&set);
    // The qualification matters: the mask sets override GetResourceSize to answer 564 for every
    // record. For a block of 120 bytes the handle, the read and the count below must all work with
    // 120.
    unsigned int size = set.CPResourceSet::GetResourceSize(id);
    CPStackHandle block(static_cast<long>(size));
    CPDataEncoding encoding;
    unsigned int count = 0;
    {
        CPStackHandleLock lock(block);
        count = set.CPResourceSet::GetResource(id, &encoding, *static_cast<Handle>(block), size);
    }
    bool unused = false;
    // The count is tested first, so the validity check never sees a block that was only partly
    // read.
    if (count != size || !IsValidSelection(block, encoding, &unused))
        Refuse("Les crit\x8Fres enregistr\x8Es sont endommag\x8Es.");
    // The block is checked whole: a conversion that still fails leaves the
    // mask as it was and is reported the same way.
    if (!takeBlock(block, encoding))
        Refuse("Les crit\x8Fres enregistr\x8Es sont endommag\x8Es.");
}

void Store(CPResourceSet& set, const void* owner, ToSelection toSelection, short id, unsigned char* name,
           const ORVSelectionMask& mask, bool add, short* position)
{
    // Capturing by reference is enough, because StoreBlock calls the function before it returns
    // and does not keep it.
    StoreBlock(
        set,
        [&](const CPDataEncoding& encoding, Handle* selection) {
            return toSelection(owner, mask, encoding, selection);
        },
        id, name, add, position);
}

void Read(CPResourceSet& set, const void* owner, ToMask toMask, short id, ORVSelectionMask* mask)
{
    ReadBlock(
        set, [&](Handle block, const CPDataEncoding& encoding) { return toMask(owner, block, encoding, mask); }, id);
}

ORVSelectionMask* AsMask(void* record, unsigned int size)
{
    // The cast cannot check what the pointer refers to, so the length stands in for the type:
    // either that of a mask object or the variable-size marker.
    if (record == nullptr || (size != sizeof(ORVSelectionMask) && size != kCPVariableSize))
        CPRefuseRecordBytes();
    return static_cast<ORVSelectionMask*>(record);
}

const ORVSelectionMask* AsMask(const void* record, unsigned int size)
{
    // Removing const selects the other overload, which holds the check; without it this function
    // would call itself endlessly. The result is const again for the caller.
    return AsMask(const_cast<void*>(record), size);
}

long long CompareByName(CPResourceSet& set, const CPHierResourceItem& item1, const CPHierResourceItem& item2)
{
    unsigned char name1[256], name2[256];
    set.GetResourceName(item1.id, name1);
    set.GetResourceName(item2.id, name2);
    return CPStrCompare(name1, name2);
}

}  // namespace ORVSelectionMaskStore

namespace {

// The first three numbers select texts for ResourceSetName, whereas kBaseSheetID is a record id.
constexpr short kSheetsName = 48;
constexpr short kNewSheetName = 49;
constexpr short kBaseSheetName = 50;
constexpr short kBaseSheetID = 0;

}  // namespace

ORVFiltersSetsSetBase::ORVFiltersSetsSetBase(CPResourceStorage& storage, CPResourceSet& orderSet,
                                             CPResourceSet& filters)
    : CPHierarchicResourceSet(storage, kType, orderSet, kOrderID, kCPVariableSize)
{
    SetSubResources(&filters);
}

unsigned char* ORVFiltersSetsSetBase::GetResourceSetName(unsigned char* name)
{
    return ResourceSetName(kSheetsName, name);
}

unsigned char* ORVFiltersSetsSetBase::GetUndefinedName(unsigned char* name)
{
    return ResourceSetName(kBaseSheetName, name);
}

unsigned char* ORVFiltersSetsSetBase::GetNewResourceName(unsigned char* name)
{
    return ResourceSetName(kNewSheetName, name);
}

bool ORVFiltersSetsSetBase::CanRemoveResource(short id)
{
    return id != kBaseSheetID;
}

unsigned char* ORVFiltersSetsSetBase::GetResourceName(short id, unsigned char* name)
{
    // The base sheet's name comes from the program's texts, so a name stored under id 0 is not
    // consulted.
    if (id == kBaseSheetID)
        return GetUndefinedName(name);
    return CPHierarchicResourceSet::GetResourceName(id, name);
}

bool ORVFiltersSetsSetBase::EditResource(unsigned char* name, void*, unsigned int)
{
    unsigned char prompt[256];
    // Only the name can be edited, so the record and its size are ignored. The dialog works
    // directly on the caller's `name`.
    return CPAskDialog(GetResourceSetName(prompt), name);
}
