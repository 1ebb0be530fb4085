/*
 * Keeps invoice selections as stored blocks while its callers work with mask objects. The list
 * commands obtain a mask from the installed converter, fill it from storage when a record exists,
 * pass it to the dialog and store it again if the dialog is accepted. Storing and reading go
 * through ORVSelectionMaskStore with a callback that does the conversion. Untyped entries are cast
 * to masks and join the same path, whereas the whole-record methods bypass it and hand raw blocks
 * to the base class. The converter is a global shared by all instances, so it must be installed
 * before any mask is made, stored or read.
 */
#include "app/group/lists/ORVUserFacturesSelSet.h"

#include <vector>

#include "app/account/datasets/ORVResourceSetNames.h"
#include "app/account/datasets/ORVSelectionMaskSets.h"
#include "app/application/ORVResourceSets.h"
#include "app/business/records/ORVFacturesSelection.h"
#include "framework/core/CPException.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kSetName = 36;
constexpr short kNewName = 37;

ORVFacturesSelConverter* gConverter = nullptr;

// Accepts the length of a mask in memory or the variable-size marker: 872 passes, and 871 is
// refused unless it equals that marker.
bool IsMaskSize(unsigned int size)
{
    return size == kUserFacturesSelRecordSize || size == kCPVariableSize;
}

// Checks the pointer and the announced size, then casts without looking at the contents. The
// caller must really hold a live ORVFacturesSelMask there; a stored block would be misread as an
// object.
ORVFacturesSelMask* AsMask(void* record, unsigned int size)
{
    if (record == nullptr || !IsMaskSize(size))
        CPRefuseRecordBytes();
    return static_cast<ORVFacturesSelMask*>(record);
}

const ORVFacturesSelMask* AsMask(const void* record, unsigned int size)
{
    // Removing const selects the void* overload, which holds the checks; with a const pointer this
    // function would call itself. The return type puts const back.
    return AsMask(const_cast<void*>(record), size);
}

}  // namespace

ORVFacturesSelConverter* ORVSetFacturesSelConverter(ORVFacturesSelConverter* converter)
{
    // Returning the old pointer lets a caller install a converter for a while and then put the
    // former one back. Nothing here extends its life, so it must be removed before it is
    // destroyed.
    ORVFacturesSelConverter* previous = gConverter;
    gConverter = converter;
    return previous;
}

ORVFacturesSelConverter* ORVGetFacturesSelConverter()
{
    return gConverter;
}

ORVUserFacturesSelSet::ORVUserFacturesSelSet(ORVUserSetsOwner& group, CPResourceStorage& storage)
    : CPSortableResourceSet(storage, kType, group.GetResourcesIndexes(), kUserFacSelectionsOrderID,
                            kUserFacturesSelRecordSize),
      mGroup(&group)
{
}

unsigned char* ORVUserFacturesSelSet::GetResourceSetName(unsigned char* name)
{
    return ResourceSetName(kSetName, name);
}

unsigned char* ORVUserFacturesSelSet::GetNewResourceName(unsigned char* name)
{
    return ResourceSetName(kNewName, name);
}

unsigned int ORVUserFacturesSelSet::GetResourceSize(short id)
{
    // The constructor declared a fixed length of 872, but a stored block has its own. This must be
    // a named local, since a temporary would be destroyed before the base call it has to cover.
    ORVStackResourceSize anyLength(this);
    return CPSortableResourceSet::GetResourceSize(id);
}

ORVFacturesSelConverter& ORVUserFacturesSelSet::Converter()
{
    // The message is split after \x8E because a hex escape takes in every hex digit that follows,
    // and the "e" of "es" is one. The dereference after this test relies on Refuse not returning.
    if (gConverter == nullptr)
        ORVSelectionMaskStore::Refuse(
            "Les s\x8Elections de factures ne peuvent pas \x90tre lues ni enregistr\x8E"
            "es dans cette version du programme.");
    return *gConverter;
}

std::shared_ptr<ORVFacturesSelMask> ORVUserFacturesSelSet::NewMask()
{
    std::shared_ptr<ORVFacturesSelMask> mask = Converter().NewMask();
    // An empty result from the converter is reported as lack of memory, so callers can dereference
    // the mask without testing it.
    if (!mask)
        throw CPException(kCPMemFullErr);
    return mask;
}

void ORVUserFacturesSelSet::AddResource(short id, unsigned char* name, const ORVFacturesSelMask& mask,
                                        short* position)
{
    // Fetched before StoreBlock so that a missing converter raises its error before any storing
    // starts. The callback captures by reference, the mask included, and so must run within this
    // call.
    ORVFacturesSelConverter& converter = Converter();
    ORVSelectionMaskStore::StoreBlock(
        *this,
        [&](const CPDataEncoding& encoding, Handle* selection) {
            return converter.MaskToSelection(mask, encoding, *mGroup, selection);
        },
        id, name, true, position);
}

void ORVUserFacturesSelSet::SetResource(short id, const ORVFacturesSelMask& mask)
{
    ORVFacturesSelConverter& converter = Converter();
    // Uses the same conversion as adding, but with false and a null name and position: the content
    // is replaced here, and a new name has to be set separately, as ModifyResource does.
    ORVSelectionMaskStore::StoreBlock(
        *this,
        [&](const CPDataEncoding& encoding, Handle* selection) {
            return converter.MaskToSelection(mask, encoding, *mGroup, selection);
        },
        id, nullptr, false, nullptr);
}

void ORVUserFacturesSelSet::GetResource(short id, ORVFacturesSelMask* mask)
{
    ORVFacturesSelConverter& converter = Converter();
    ORVSelectionMaskStore::ReadBlock(
        *this,
        [&](Handle selection, const CPDataEncoding& encoding) {
            // The callback's result tells the store whether the block could be converted, and the
            // mask is filled directly in the caller's object.
            return converter.SelectionToMask(selection, encoding, *mGroup, mask);
        },
        id);
}

bool ORVUserFacturesSelSet::EditResource(unsigned char* name, ORVFacturesSelMask* mask)
{
    ORVUserInterface* group = mGroup->GetBusinessGroup();
    // With no business group the dialog is not opened and the result is false, which the list
    // commands treat exactly like a cancelled edit.
    return group != nullptr && ORVFacturesSelectionDialog(*group, name, mask, true);
}

void ORVUserFacturesSelSet::GetDefaultResource(short, void*)
{
    // A mask's defaults are the business data's: NewMask.
    CPRefuseRecordBytes();
}

void ORVUserFacturesSelSet::AddResource(short id, unsigned char* name, const void* record, unsigned int size,
                                        short* position)
{
    AddResource(id, name, *AsMask(record, size), position);
}

void ORVUserFacturesSelSet::DuplicateResource(short, short newID, unsigned char* name, const void* record,
                                              unsigned int size, short* position)
{
    // The source id is not needed, because the record passed in is already the mask to copy;
    // duplicating is then adding under the new id.
    AddResource(newID, name, *AsMask(record, size), position);
}

void ORVUserFacturesSelSet::GetResource(short id, void* record, unsigned int size)
{
    GetResource(id, AsMask(record, size));
}

void ORVUserFacturesSelSet::SetResource(short id, const void* record, unsigned int size)
{
    SetResource(id, *AsMask(record, size));
}

bool ORVUserFacturesSelSet::EditResource(unsigned char* name, void* record, unsigned int size)
{
    return EditResource(name, AsMask(record, size));
}

void ORVUserFacturesSelSet::EncodeResource(short, void*, unsigned int, const CPDataEncoding&) {}

void ORVUserFacturesSelSet::DecodeResource(short, void*, unsigned int, const CPDataEncoding&) {}

void ORVUserFacturesSelSet::AddWholeResource(short id, unsigned char* name, const void* record, unsigned int size)
{
    CPDataEncoding native;
    ORVStackResourceSize anyLength(this);
    // The qualified call goes straight to the base class. The AddResource overrides of this class
    // would take these stored bytes for a mask object and convert them.
    CPSortableResourceSet::AddResource(id, native, name, record, size, nullptr);
}

void ORVUserFacturesSelSet::SetWholeResource(short id, const void* record, unsigned int size)
{
    CPDataEncoding native;
    ORVStackResourceSize anyLength(this);
    CPSortableResourceSet::SetResource(id, native, record, size);
}

bool ORVUserFacturesSelSet::AddNewResource(short* id, unsigned char* name, short* position)
{
    std::shared_ptr<ORVFacturesSelMask> mask = NewMask();
    const short newID = GetUniqueID();
    MakeUniqueName(name);
    // Nothing is stored until the dialog is accepted. On a cancel *id keeps its value, though the
    // name buffer may already have been changed by MakeUniqueName.
    if (!EditResource(name, mask.get()))
        return false;
    *id = newID;
    AddResource(newID, name, *mask, position);
    return true;
}

bool ORVUserFacturesSelSet::ModifyResource(short id, unsigned char* name, short* position)
{
    if (!ResourceExists(id))
        return false;
    std::shared_ptr<ORVFacturesSelMask> mask = NewMask();
    GetResource(id, mask.get());
    GetResourceName(id, name);
    if (!EditResource(name, mask.get()))
        return false;
    SetResource(id, *mask);
    // Content first, then name, then position: the index is looked up once both writes are done.
    // If that lookup throws, the position becomes 0 and the call still succeeds, since the change
    // is already stored.
    SetResourceName(id, name);
    if (position) {
        try {
            *position = GetResourceIndex(id);
        } catch (...) {
            *position = 0;
        }
    }
    return true;
}

bool ORVUserFacturesSelSet::DuplicateResource(short id, unsigned char* name, bool edit, short* newID,
                                              short* position)
{
    if (!ResourceExists(id))
        return false;
    std::shared_ptr<ORVFacturesSelMask> mask = NewMask();
    GetResource(id, mask.get());
    MakeUniqueName(name);
    // Without edit the copy is stored directly and no dialog appears. With it, a refusal returns
    // before an id is taken, leaving *newID unchanged.
    if (edit && !EditResource(name, mask.get()))
        return false;
    *newID = GetUniqueID();
    AddResource(*newID, name, *mask, position);
    return true;
}

short ORVUserFacturesSelSet::CompareResources(const unsigned char* name1, const void*, unsigned int,
                                              const unsigned char* name2, const void*, unsigned int)
{
    // The record arguments are unnamed and unread, so two selections compare by name whatever
    // their criteria.
    return CPStrCompare(name1, name2);
}

long long ORVUserFacturesSelSet::CompareItems(CPHierResourceItem* item1, CPHierResourceItem* item2, short)
{
    return ORVSelectionMaskStore::CompareByName(*this, *item1, *item2);
}
