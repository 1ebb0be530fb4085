#pragma once
// The group's saved invoice selections ('FSEL'), in a user order of their
// own. A selection is edited as an invoice selection mask but stored as the
// selection block the mask converts to, in the encoding of the group's
// storage and with the block's own length.
//
// The masks and their conversions belong to the group's business data, a
// floor above this one: they reach the set through the converter the
// program installs. Without a converter the set stores and reads nothing
// and says so with an error; so does a mask that cannot be converted or a
// stored block that is not a well-formed selection, the caller's mask then
// untouched.
//
// A mask owns its lists, so it never moves as bytes: every untyped entry
// takes the caller's record as a mask object. The copies of whole records
// between sets (a group copied, exchanged) move the stored block as it is.

#include <memory>

#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPUserOrderedResourceSet.h"

struct CPDataEncoding;
struct ORVFacturesSelMask;

// The record in 'HIER' that keeps the selections' order.
inline constexpr short kUserFacSelectionsOrderID = 1022;
// The record length the set declares: that of a mask in memory.
inline constexpr unsigned int kUserFacturesSelRecordSize = 872;

// The conversions of invoice selection masks, which the group's business
// data gives.
class ORVFacturesSelConverter {
public:
    virtual ~ORVFacturesSelConverter() = default;
    // A mask with its defaults.
    virtual std::shared_ptr<ORVFacturesSelMask> NewMask() = 0;
    // A new selection block for `mask` in `encoding`, owned by the caller,
    // naming the group's records; false when it cannot be made.
    virtual bool MaskToSelection(const ORVFacturesSelMask& mask, const CPDataEncoding& encoding,
                                 ORVUserSetsOwner& group, Handle* selection) = 0;
    // Fills `mask` from `selection`; false, the mask untouched, when the
    // block cannot be read.
    virtual bool SelectionToMask(Handle selection, const CPDataEncoding& encoding, ORVUserSetsOwner& group,
                                 ORVFacturesSelMask* mask) = 0;
};

// Installs `converter` (not owned; null removes it) and returns the
// previous one.
ORVFacturesSelConverter* ORVSetFacturesSelConverter(ORVFacturesSelConverter* converter);
ORVFacturesSelConverter* ORVGetFacturesSelConverter();

class ORVUserFacturesSelSet : public CPSortableResourceSet {
public:
    static constexpr unsigned int kType = 'FSEL';

    ORVUserFacturesSelSet(ORVUserSetsOwner& group, CPResourceStorage& storage);
    // Writes nothing: its owner saves the order before deleting it.
    ~ORVUserFacturesSelSet() override = default;

    // "Sélection", "Nouvelle sélection".
    unsigned char* GetResourceSetName(unsigned char* name) override;
    unsigned char* GetNewResourceName(unsigned char* name) override;

    // The stored block's length, so that a copy of the record takes it
    // whole; the set's own record length is a mask's.
    using CPSortableResourceSet::GetResourceSize;
    unsigned int GetResourceSize(short id) override;

    // Masks.
    virtual void AddResource(short id, unsigned char* name, const ORVFacturesSelMask& mask, short* position);
    virtual void SetResource(short id, const ORVFacturesSelMask& mask);
    virtual void GetResource(short id, ORVFacturesSelMask* mask);
    // The invoice selection dialog over the saved selection.
    virtual bool EditResource(unsigned char* name, ORVFacturesSelMask* mask);

    // Untyped entries: the record is a mask object.
    using CPSortableResourceSet::AddResource;
    using CPSortableResourceSet::DuplicateResource;
    using CPSortableResourceSet::EditResource;
    using CPSortableResourceSet::GetResource;
    using CPSortableResourceSet::SetResource;
    void GetDefaultResource(short id, void* record) override;
    void AddResource(short id, unsigned char* name, const void* record, unsigned int size,
                     short* position) override;
    void DuplicateResource(short id, short newID, unsigned char* name, const void* record, unsigned int size,
                           short* position) override;
    void GetResource(short id, void* record, unsigned int size) override;
    void SetResource(short id, const void* record, unsigned int size) override;
    bool EditResource(unsigned char* name, void* record, unsigned int size) override;
    // The block carries its own encoding.
    void EncodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding) override;
    void DecodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding) override;
    // A whole record is the stored block, kept byte for byte.
    void AddWholeResource(short id, unsigned char* name, const void* record, unsigned int size) override;
    void SetWholeResource(short id, const void* record, unsigned int size) override;

    // The list commands, over masks the converter makes.
    bool AddNewResource(short* id, unsigned char* name, short* position) override;
    bool ModifyResource(short id, unsigned char* name, short* position) override;
    bool DuplicateResource(short id, unsigned char* name, bool edit, short* newID, short* position) override;

    // By name: sorting never reads the stored criteria.
    short CompareResources(const unsigned char* name1, const void* record1, unsigned int size1,
                           const unsigned char* name2, const void* record2, unsigned int size2) override;
    long long CompareItems(CPHierResourceItem* item1, CPHierResourceItem* item2, short level) override;

private:
    // The installed converter; an error when there is none.
    ORVFacturesSelConverter& Converter();
    std::shared_ptr<ORVFacturesSelMask> NewMask();

    ORVUserSetsOwner* mGroup;  // not owned
};
