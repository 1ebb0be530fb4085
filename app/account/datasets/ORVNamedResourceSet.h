#pragma once
// One template for the named record sets of the group and of its accounts.
// Each set is one row of ORVSetTraits: its resource type, the record of the
// owner's order set ('HIER') that keeps its user order or tree, the entries
// of its two names in a string list, whether its names are unique, the
// editor that asks for the name alone, and whether its entries are referred
// to by other records (the owner's ORVSetOwnerHooks then answer the used-by
// test, clear an entry before it goes and hear of an addition). ORVNamedSet_T
// puts a row on one of the framework's set bases; a set class derives from
// it and adds only what is its own (its editor, colours, order of records).
//
// Over a typed base (one with a `Record` type) the template also converts
// the records by their own Encode and Decode, when they have them, and runs
// the added hook after a typed addition; over an untyped base it opens the
// set with records of any length.

#include "app/account/datasets/ORVResourceSetNames.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPUserOrderedResourceSet.h"
#include "platform/services/ResourceMap.h"

#include <memory>
#include <type_traits>
#include <vector>

// The editor's prompt is the set's own name.
inline constexpr short kORVAskWithSetName = -1;

struct ORVSetTraits {
    unsigned int type = 0;
    // The record of the owner's order set that keeps the order; 0 for a set
    // that keeps none there (name order, or no order).
    short orderID = 0;
    // Entries of `namesList`: the set's name and a new record's; 0 leaves
    // the base's.
    short setName = 0;
    short newName = 0;
    int namesList = kResourceSetNamesList;
    bool uniqueNames = true;
    // An editor that asks for the name alone, prompted with this entry of
    // `namesList` or with kORVAskWithSetName; 0 leaves the base's editor.
    short askEntry = 0;
    // Entries that other records refer to: the owner's used-by test and
    // delete hook (ORVSetOwnerHooks) run for them. An entry in use cannot go.
    bool referenced = false;
    // Not 0: what the owner is told after an entry is added.
    long addedCode = 0;
};

// The owner's side of the referenced lists, one specialisation a kind of
// owner:
//   static bool IsUsed(Owner&, unsigned int type, short id);
//   static void ToBeDeleted(Owner&, unsigned int type, short id);
//   static void Added(Owner&, long code);
template <class Owner>
struct ORVSetOwnerHooks;

template <class Base>
inline constexpr bool kORVTypedSetBase = requires
{
    typename Base::Record;
};

template <class Base, class Owner, ORVSetTraits Traits, bool Typed = kORVTypedSetBase<Base>>
class ORVNamedSet_T;

// What every set of a row has, typed or not.
template <class Base, class Owner, ORVSetTraits Traits>
class ORVNamedSet_T<Base, Owner, Traits, false> : public Base {
public:
    static constexpr unsigned int kType = Traits.type;
    static constexpr short kOrderID = Traits.orderID;

    // An ordered set reads its order from the owner's order set.
    ORVNamedSet_T(Owner& owner, CPResourceStorage& storage) requires(Traits.orderID != 0)
        : Base(storage, Traits.type, owner.GetResourcesIndexes(), Traits.orderID), mOwner(&owner)
    {
    }
    ORVNamedSet_T(Owner& owner, CPResourceStorage& storage) requires(Traits.orderID == 0 && kORVTypedSetBase<Base>)
        : Base(storage, Traits.type), mOwner(&owner)
    {
    }
    ORVNamedSet_T(Owner& owner, CPResourceStorage& storage) requires(Traits.orderID == 0 && !kORVTypedSetBase<Base>)
        : Base(storage, Traits.type, kCPVariableSize), mOwner(&owner)
    {
    }
    // A set that never asks its owner anything may have none.
    explicit ORVNamedSet_T(CPResourceStorage& storage) requires(Traits.orderID == 0 && !kORVTypedSetBase<Base> &&
                                                                !Traits.referenced && Traits.addedCode == 0)
        : Base(storage, Traits.type, kCPVariableSize), mOwner(nullptr)
    {
    }
    // Writes nothing: the owner saved the order under the set's own name
    // while the set was whole (ORVSaveSetOrder).
    ~ORVNamedSet_T() override = default;

    unsigned char* GetResourceSetName(unsigned char* name) override
    {
        if constexpr (Traits.setName != 0)
            return CPStrGet(Traits.namesList, Traits.setName, name);
        else
            return Base::GetResourceSetName(name);
    }
    unsigned char* GetNewResourceName(unsigned char* name) override
    {
        if constexpr (Traits.newName != 0)
            return CPStrGet(Traits.namesList, Traits.newName, name);
        else
            return Base::GetNewResourceName(name);
    }
    bool HasUniqueNames() override
    {
        if constexpr (Traits.uniqueNames)
            return Base::HasUniqueNames();
        else
            return false;
    }

    using Base::CanRemoveResource;
    bool CanRemoveResource(short id) override
    {
        if constexpr (Traits.referenced)
            return !ORVSetOwnerHooks<Owner>::IsUsed(*mOwner, Traits.type, id);
        else
            return Base::CanRemoveResource(id);
    }
    using Base::RemoveResource;
    // The owner first clears the entry from everything that refers to it.
    void RemoveResource(short id, short position) override
    {
        if constexpr (Traits.referenced)
            ORVSetOwnerHooks<Owner>::ToBeDeleted(*mOwner, Traits.type, id);
        Base::RemoveResource(id, position);
    }

    using Base::EditResource;
    bool EditResource(unsigned char* name, void* record, unsigned int size) override
    {
        if constexpr (Traits.askEntry != 0 && !kORVTypedSetBase<Base>)
            return AskName(name);
        else
            return Base::EditResource(name, record, size);
    }

protected:
    Owner& GetSetsOwner() const { return *mOwner; }

    bool AskName(unsigned char* name)
    {
        if constexpr (Traits.askEntry == kORVAskWithSetName) {
            unsigned char prompt[256];
            return CPAskDialog(this->GetResourceSetName(prompt), name);
        } else {
            return CPAskDialog(static_cast<short>(Traits.namesList), Traits.askEntry, name);
        }
    }

private:
    Owner* mOwner;  // not owned
};

// The typed records of a row.
template <class Base, class Owner, ORVSetTraits Traits>
class ORVNamedSet_T<Base, Owner, Traits, true> : public ORVNamedSet_T<Base, Owner, Traits, false> {
    using Untyped = ORVNamedSet_T<Base, Owner, Traits, false>;
    using T = typename Base::Record;
    static constexpr bool kConverts = requires(T & record, const CPDataEncoding& encoding)
    {
        record.Encode(encoding);
        record.Decode(encoding);
    };

public:
    using Untyped::Untyped;

    using Untyped::AddResource;
    void AddResource(short id, unsigned char* name, const T& record, short* position) override
    {
        Base::AddResource(id, name, record, position);
        if constexpr (Traits.addedCode != 0)
            ORVSetOwnerHooks<Owner>::Added(this->GetSetsOwner(), Traits.addedCode);
    }
    using Untyped::EditResource;
    bool EditResource(unsigned char* name, T* record) override
    {
        if constexpr (Traits.askEntry != 0)
            return this->AskName(name);
        else
            return Base::EditResource(name, record);
    }
    using Untyped::DecodeResource;
    using Untyped::EncodeResource;
    void EncodeResource(short id, T* record, const CPDataEncoding& encoding) override
    {
        if constexpr (kConverts)
            record->Encode(encoding);
        else
            Base::EncodeResource(id, record, encoding);
    }
    void DecodeResource(short id, T* record, const CPDataEncoding& encoding) override
    {
        if constexpr (kConverts)
            record->Decode(encoding);
        else
            Base::DecodeResource(id, record, encoding);
    }

protected:
    // AddNewResources in one pass for a set whose typed AddResource does no
    // more than `prepare` does to the record before this one's: the owner
    // hears of each addition once all are there.
    template <class Prepare>
    void AddNewNamedRecordsAtOnce(std::span<const CPNewResource> records, std::vector<short>& ids, Prepare prepare)
    {
        // One by one, each addition told the owner as it is made.
        const std::size_t before = ids.size();
        if (this->AddNewRecordsAtOnce(records, ids, prepare))
            TellOwnerAdded(ids.size() - before);
    }
    // The same for records in their stored form (AddNewStoredRecordsAtOnce,
    // `prepare` working on the stored bytes); false when the set takes them
    // only in their native form.
    template <class Prepare>
    bool AddNewNamedStoredRecordsAtOnce(std::span<const CPNewResource> records, const CPDataEncoding& stored,
                                        std::vector<short>& ids, Prepare prepare)
    {
        const std::size_t before = ids.size();
        if (!this->AddNewStoredRecordsAtOnce(records, stored, ids, prepare))
            return false;
        TellOwnerAdded(ids.size() - before);
        return true;
    }

private:
    // The owner hears of `count` additions made at once.
    void TellOwnerAdded(std::size_t count)
    {
        if constexpr (Traits.addedCode != 0) {
            for (std::size_t k = 0; k < count; ++k)
                ORVSetOwnerHooks<Owner>::Added(this->GetSetsOwner(), Traits.addedCode);
        }
    }
};

// Header-plus-items records (CPItemListResourceSet.h) whose header and items
// are converted by their own Encode and Decode.
template <class Base>
class ORVSelfEncodedItemList_T : public Base {
    using Header = typename Base::Record;
    using Item = typename Base::Item;

public:
    using Base::Base;

    using Base::DecodeResource;
    using Base::EncodeResource;
    void EncodeResource(short, Header* header, const CPDataEncoding& encoding) override { header->Encode(encoding); }
    void DecodeResource(short, Header* header, const CPDataEncoding& encoding) override { header->Decode(encoding); }
    void EncodeResource(short, Item* item, const CPDataEncoding& encoding) override { item->Encode(encoding); }
    void DecodeResource(short, Item* item, const CPDataEncoding& encoding) override { item->Decode(encoding); }
};

// Saves the order of a set that keeps one, for the last time, and throws a
// failure (CPSortableResourceIndex::SaveOrder); nothing for any other set,
// or for none. An owner runs it over its sets, in the order it deletes them,
// before it deletes them: what their destructors would write is written
// where a failure reaches the owner's caller.
template <class Set>
void ORVSaveSetOrder(const std::unique_ptr<Set>& set)
{
    if constexpr (std::is_base_of_v<CPSortableResourceIndex, Set>) {
        if (set)
            set->SaveOrder();
    }
}

// The record ORVSaveSetOrder writes of a set that keeps an order still to be
// saved; nothing for any other set.
template <class Set>
void ORVAddSetOrderRecord(const std::unique_ptr<Set>& set, std::vector<ResourceWrite>& records)
{
    if constexpr (std::is_base_of_v<CPSortableResourceIndex, Set>) {
        unsigned int type = 0;
        short id = 0;
        unsigned char name[256] = {0};
        unsigned int size = 0;
        if (set && set->GetOrderRecord(&type, &id, name, &size))
            records.push_back(ResourceWrite{type, id, name[0] != 0 ? std::size_t(1) + name[0] : 0, size});
    }
}

// The order of a set that keeps one is never saved (an owner whose opening
// failed deletes its sets without writing); nothing for any other set.
template <class Set>
void ORVForgetSetOrder(const std::unique_ptr<Set>& set)
{
    if constexpr (std::is_base_of_v<CPSortableResourceIndex, Set>) {
        if (set)
            set->ForgetOrder();
    }
}
