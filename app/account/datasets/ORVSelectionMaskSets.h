#pragma once
// Sets whose records are edited as selection masks but stored as the
// selection block the mask converts to, in the storage's encoding and with
// the block's own length. Listed records are written by name with the lists
// of the moment and read back into the IDs those names have then, so a
// record moves between files whose lists number the same names otherwise.
//
// The sets declare the length of a mask as their record length and answer
// it for every record; the stored length is the block's. A mask owns its
// lists, so it never moves as bytes: every untyped entry takes the caller's
// record as a mask object, and the conversions convert nothing (the block
// carries its own encoding). A stored block that is not a well-formed
// selection is refused with an error, the caller's mask untouched.

#include <functional>
#include <string_view>
#include <utility>

#include "app/account/datasets/ORVSelectionMask.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPTreeOrderedResourceSet.h"

// The record length the mask sets declare: that of a mask in the stored
// layout of the editors.
inline constexpr unsigned int kORVSelectionMaskRecordSize = 564;

// The code of the error for a stored filter or selection that is not a
// well-formed selection.
inline constexpr short kORVBadStoredSelection = -1;

// Store and read of one record through `set`, whatever its base. `toSelection`
// and `toMask` convert with the owner's lists.
namespace ORVSelectionMaskStore {
// The error of a stored selection, with its text (Mac Roman).
[[noreturn]] void Refuse(std::string_view text);

using ToSelection = bool (*)(const void* owner, const ORVSelectionMask& mask, const CPDataEncoding& encoding,
                             Handle* selection);
using ToMask = bool (*)(const void* owner, Handle selection, const CPDataEncoding& encoding, ORVSelectionMask* mask);

// Converts `mask` and adds it (`add`) or replaces record `id`; an error,
// nothing written, when the mask cannot be converted.
void Store(CPResourceSet& set, const void* owner, ToSelection toSelection, short id, unsigned char* name,
           const ORVSelectionMask& mask, bool add, short* position);
// Reads record `id` with its stored length into `mask`; an error, the mask
// unchanged, when the record is not a well-formed selection.
void Read(CPResourceSet& set, const void* owner, ToMask toMask, short id, ORVSelectionMask* mask);
// The same for a mask of any kind: `makeBlock` makes the selection block
// of the mask in the storage's encoding (false: it cannot), `takeBlock`
// fills the mask from a block already checked whole (false: it cannot, the
// mask then untouched).
using MakeBlock = std::function<bool(const CPDataEncoding& encoding, Handle* selection)>;
using TakeBlock = std::function<bool(Handle selection, const CPDataEncoding& encoding)>;
void StoreBlock(CPResourceSet& set, const MakeBlock& makeBlock, short id, unsigned char* name, bool add,
                short* position);
void ReadBlock(CPResourceSet& set, const TakeBlock& takeBlock, short id);
// A record pointer handed to an untyped entry as a mask: only the typed
// entries' own length is accepted, never a block of bytes.
ORVSelectionMask* AsMask(void* record, unsigned int size);
const ORVSelectionMask* AsMask(const void* record, unsigned int size);
// The user order of a mask set compares names alone: sorting never reads
// the stored criteria.
long long CompareByName(CPResourceSet& set, const CPHierResourceItem& item1, const CPHierResourceItem& item2);
}  // namespace ORVSelectionMaskStore

// `Owner` converts masks: ConvertMaskToSelection and ConvertSelectionToMask
// of ORVSelectionMask take it (an account or a group).
template <class Base, class Owner>
class ORVSelectionMaskSet_T : public Base {
public:
    template <class... Args>
    explicit ORVSelectionMaskSet_T(const Owner& owner, Args&&... args)
        : Base(std::forward<Args>(args)...), mOwner(&owner)
    {
        this->SetResourceSize(kORVSelectionMaskRecordSize);
    }

    using Base::GetResourceSize;
    unsigned int GetResourceSize(short) override { return kORVSelectionMaskRecordSize; }

    // Typed operations.
    using Base::AddResource;
    using Base::CompareResources;
    using Base::DecodeResource;
    using Base::DuplicateResource;
    using Base::EditResource;
    using Base::EncodeResource;
    using Base::GetDefaultResource;
    using Base::GetResource;
    using Base::ReadResource;
    using Base::SetResource;
    using Base::WriteResource;
    void GetDefaultResource(short, ORVSelectionMask* record) override { *record = ORVSelectionMask(); }
    void SetResource(short id, const ORVSelectionMask& record) override
    {
        ORVSelectionMaskStore::Store(*this, mOwner, &ToSelection, id, nullptr, record, false, nullptr);
    }
    void GetResource(short id, ORVSelectionMask* record) override
    {
        ORVSelectionMaskStore::Read(*this, mOwner, &ToMask, id, record);
    }
    void AddResource(short id, unsigned char* name, const ORVSelectionMask& record, short* position) override
    {
        ORVSelectionMaskStore::Store(*this, mOwner, &ToSelection, id, name, record, true, position);
    }
    void DuplicateResource(short, short newID, unsigned char* name, const ORVSelectionMask* record,
                           short* position) override
    {
        AddResource(newID, name, *record, position);
    }
    void EncodeResource(short, ORVSelectionMask*, const CPDataEncoding&) override {}
    void DecodeResource(short, ORVSelectionMask*, const CPDataEncoding&) override {}

    // Untyped entries: the record is a mask object.
    void GetDefaultResource(short id, void* record) override
    {
        GetDefaultResource(id, static_cast<ORVSelectionMask*>(record));
    }
    void AddResource(short id, unsigned char* name, const void* record, unsigned int size, short* position) override
    {
        AddResource(id, name, *ORVSelectionMaskStore::AsMask(record, size), position);
    }
    void DuplicateResource(short id, short newID, unsigned char* name, const void* record, unsigned int size,
                           short* position) override
    {
        DuplicateResource(id, newID, name, ORVSelectionMaskStore::AsMask(record, size), position);
    }
    void GetResource(short id, void* record, unsigned int size) override
    {
        GetResource(id, ORVSelectionMaskStore::AsMask(record, size));
    }
    void SetResource(short id, const void* record, unsigned int size) override
    {
        SetResource(id, *ORVSelectionMaskStore::AsMask(record, size));
    }
    bool ReadResource(short id, void* record, unsigned int size) override
    {
        return ReadResource(id, ORVSelectionMaskStore::AsMask(record, size));
    }
    bool ReadResource(const unsigned char* name, short* id, void* record, unsigned int size) override
    {
        return ReadResource(name, id, ORVSelectionMaskStore::AsMask(record, size));
    }
    void WriteResource(short id, unsigned char* name, const void* record, unsigned int size) override
    {
        WriteResource(id, name, *ORVSelectionMaskStore::AsMask(record, size));
    }
    short CompareResources(const unsigned char* name1, const void* record1, unsigned int size1,
                           const unsigned char* name2, const void* record2, unsigned int size2) override
    {
        return this->CompareResources(name1, *ORVSelectionMaskStore::AsMask(record1, size1), name2,
                                      *ORVSelectionMaskStore::AsMask(record2, size2));
    }
    bool EditResource(unsigned char* name, void* record, unsigned int size) override
    {
        return EditResource(name, ORVSelectionMaskStore::AsMask(record, size));
    }
    void EncodeResource(short, void*, unsigned int, const CPDataEncoding&) override {}
    void DecodeResource(short, void*, unsigned int, const CPDataEncoding&) override {}

protected:
    const Owner& GetOwner() const { return *mOwner; }

private:
    static bool ToSelection(const void* owner, const ORVSelectionMask& mask, const CPDataEncoding& encoding,
                            Handle* selection)
    {
        return mask.ConvertMaskToSelection(selection, encoding, *static_cast<const Owner*>(owner));
    }
    static bool ToMask(const void* owner, Handle selection, const CPDataEncoding& encoding, ORVSelectionMask* mask)
    {
        return mask->ConvertSelectionToMask(selection, encoding, *static_cast<const Owner*>(owner));
    }

    const Owner* mOwner;  // not owned
};

// The filter sheets of a group or an account ('FLTS'): a tree whose
// sub-records are the filters. A sheet is its name and its place; its records
// have any length. Sheet 0 is the base sheet: it holds the filters under no
// other sheet, always bears the name "Feuille de base" and cannot be removed.
class ORVFiltersSetsSetBase : public CPHierarchicResourceSet {
public:
    static constexpr unsigned int kType = 'FLTS';
    static constexpr short kOrderID = 1015;

    // The filters become the sheets' sub-records; when that fails, the set
    // is not built and the error goes to the caller.
    ORVFiltersSetsSetBase(CPResourceStorage& storage, CPResourceSet& orderSet, CPResourceSet& filters);

    unsigned char* GetResourceSetName(unsigned char* name) override;
    unsigned char* GetUndefinedName(unsigned char* name) override;
    unsigned char* GetNewResourceName(unsigned char* name) override;
    using CPHierarchicResourceSet::CanRemoveResource;
    bool CanRemoveResource(short id) override;
    unsigned char* GetResourceName(short id, unsigned char* name) override;
    // Asks for the sheet's name, prompted with the set's name.
    bool EditResource(unsigned char* name, void* record, unsigned int size) override;
};
