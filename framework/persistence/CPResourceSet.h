#pragma once
// A resource set is the table of all records of one four-character type in
// one resource storage. It adds to the bare storage: conversion between the
// native record form and the storage's encoding, versioned reads (a stored
// record shorter than the layout keeps the caller's defaults in its tail),
// unique names, an optional index giving the records an order of their own,
// an optional set of sub-records shown after their parents, 'RSRC'
// broadcasts, a dirty flag and the generic editing operations.
//
// Positions are 1-based ranks in the set's order (the index's when one is
// attached, the storage's otherwise); 0 is never a valid ID or position.
// Names are length-prefixed in 256-byte caller buffers; operations that make
// a name unique write it back into the caller's buffer. A size of -1
// (kCPVariableSize) stands for the set's record size where stated.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPList.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceStorage.h"

struct Point;
struct RGBColor;
class CPResourceSetIndex;

// Record size of sets whose records vary in size.
inline constexpr unsigned int kCPVariableSize = 0xFFFFFFFF;

// The 'RSRC' messages of resource sets. The data of the record codes points
// to the short ID; that of kCPResourceRemoved to the short position given to
// RemoveResource; that of kCPResourceMoved to two shorts (from, to).
inline constexpr unsigned int kCPResourceMessage = 'RSRC';
enum CPResourceMessageCode : unsigned int {
    kCPResourcesReplaced = 1,  // sent by derived sets only
    kCPResourcesLoadingStarts = 2,
    kCPResourcesLoadingEnds = 3,
    kCPResourceAdded = 4,
    kCPResourceChanged = 5,
    kCPResourceRenamed = 6,
    kCPResourceWillRemove = 7,
    kCPResourceRemoved = 8,
    kCPResourcesMovingStarts = 9,
    kCPResourcesMovingEnds = 10,
    kCPResourceMoved = 11,
    kCPResourcesSorted = 12,
};

// A record a set adds with others under a new ID: its name (length-prefixed;
// null for none) and its whole native form, `size` bytes.
struct CPNewResource {
    const unsigned char* name = nullptr;
    const void* record = nullptr;
    unsigned int size = 0;
};

// The records a caller hands to AddNewResources at a time when it has many:
// the blocks that carry them stay small enough to be reused from one batch
// to the next, where one block of thousands of records is new memory each
// time.
inline constexpr std::size_t kCPNewResourcesBatch = 64;

class CPResourceSet : public CPBroadcaster, public CPListRecordSource {
public:
    // Opens `type` in the storage, which must outlive the set.
    CPResourceSet(CPResourceStorage& storage, unsigned int type, unsigned int recordSize);
    ~CPResourceSet() override;
    CPResourceSet(const CPResourceSet&) = delete;
    CPResourceSet& operator=(const CPResourceSet&) = delete;

    virtual unsigned int GetType();
    virtual CPResourceStorage* GetStorage();
    virtual unsigned long long GetSessionRef();
    virtual void SetResourceSize(unsigned int size);
    // The record size field, kCPVariableSize included.
    virtual unsigned int GetResourceSize();
    virtual void SetDirty(bool dirty);
    virtual bool IsDirty();
    // "Ressources".
    virtual unsigned char* GetResourceSetName(unsigned char* name);
    virtual short GetResourcesCount();
    // "Non défini".
    virtual unsigned char* GetUndefinedName(unsigned char* name);
    // The storage's answer; throws when the storage has no free ID left.
    virtual short GetUniqueID();
    virtual bool HasUniqueNames();
    // "N", then "N 1" to "N 9", "N 10" to "N 99" and on, the given name cut
    // so the whole stays within 255 characters.
    virtual unsigned char* MakeUniqueName(unsigned char* name);
    // The record size, or 0 for variable sizes.
    virtual unsigned int GetDefaultSize();
    virtual void GetDefaultResource(short id, void* record);
    virtual void GetDefaultEncoding(CPDataEncoding* encoding);
    virtual bool ResourceExists(short id);
    virtual bool ResourceExists(const unsigned char* name);
    virtual bool CanAddResource();
    // "Sans-nom".
    virtual unsigned char* GetNewResourceName(unsigned char* name);
    // A native record; the caller's bytes are never modified.
    virtual void AddResource(short id, unsigned char* name, const void* record, unsigned int size, short* position);
    // Bytes already in `encoding`.
    virtual void AddResource(short id, const CPDataEncoding& encoding, unsigned char* name, const void* data,
                             unsigned int size, short* position);
    // As the native AddResource under `newID`; `id` serves derived sets.
    virtual void DuplicateResource(short id, short newID, unsigned char* name, const void* record, unsigned int size,
                                   short* position);
    virtual bool CanRemoveResource();
    virtual bool CanRemoveResource(short id);
    // Broadcasts kCPResourceWillRemove with the ID, then kCPResourceRemoved
    // with `position`.
    virtual void RemoveResource(short id, short position);
    virtual void RemoveResource(short id);
    virtual unsigned int GetResourceSize(short id);
    // Fill `record` with defaults first: a shorter stored record keeps them
    // in its tail.
    virtual void GetResource(short id, void* record, unsigned int size);
    // Stored bytes, cut to `length` and to the record size; returns the count.
    virtual unsigned int GetResource(short id, CPDataEncoding* encoding, void* buffer, unsigned int length);
    virtual unsigned char* GetResourceName(short id, unsigned char* name);
    virtual short GetResourceID(const unsigned char* name);
    // False: records have no colour by default.
    virtual bool GetResourceColor(short id, RGBColor* color);
    virtual bool CanChangeResource();
    virtual void SetResource(short id, const void* record, unsigned int size);
    virtual void SetResource(short id, const CPDataEncoding& encoding, const void* data, unsigned int size);
    // A name other than the current one is made unique, whatever
    // HasUniqueNames answers, and written back into `name`.
    virtual void SetResourceName(short id, unsigned char* name);
    // Conversion hooks between the native form and an encoding.
    virtual void EncodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding);
    virtual void DecodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding);
    virtual void StartLoading();
    virtual void EndLoading();

    // Reads that answer false instead of throwing.
    virtual bool ReadResource(short id, void* record, unsigned int size);
    virtual bool ReadResource(const unsigned char* name, short* id, void* record, unsigned int size);
    // Sizes *handle (made when null) to the record and fills it.
    virtual bool ReadResource(short id, Handle* handle);
    // Replaces the record (renaming it when the name differs) or adds it.
    // A failure is thrown to the caller.
    virtual void WriteResource(short id, unsigned char* name, const void* record, unsigned int size);
    virtual void WriteResource(short id, unsigned char* name, Handle handle);

    // A whole record in native form, all `size` bytes of it: what the stored
    // form of a set and the copies between sets move. Here the native entries
    // take it, completed with the defaults when shorter than the layout; a set
    // whose records hold more than its typed layout (records with item lists)
    // stores every byte.
    virtual void AddWholeResource(short id, unsigned char* name, const void* record, unsigned int size);
    virtual void SetWholeResource(short id, const void* record, unsigned int size);
    // Replaces the record (renaming it when the name differs, ignoring case
    // and accents) or adds it, through the two above.
    void WriteWholeResource(short id, unsigned char* name, const void* record, unsigned int size);
    // Records added in order, each under the ID GetUniqueID gives it and as
    // AddWholeResource adds it; their IDs are appended to `ids`. Here one by
    // one; a set may add them in one pass when the result is the same.
    virtual void AddNewResources(std::span<const CPNewResource> records, std::vector<short>& ids);
    // The same records in their stored form: the bytes a storage of the
    // `stored` encoding holds, each the whole record. False, and nothing
    // added, for a set that takes them only in their native form (the
    // caller decodes them and calls AddNewResources): here always.
    virtual bool AddNewStoredResources(std::span<const CPNewResource> records, const CPDataEncoding& stored,
                                       std::vector<short>& ids);

    // Arrays kept as records, in the memory-block form with a 16-bit count.
    virtual bool LoadArray(short id, CPArray& array);
    virtual void SaveArray(short id, unsigned char* name, CPArray& array);
    // The bytes of the record SaveArray writes of `array`.
    static unsigned int ArraySaveSize(CPArray& array);

    virtual short GetNthResource(short n, bool useIndex);
    virtual unsigned char* GetNthResource(short n, unsigned char* name);
    // Throws the bare short 1 for an absent record.
    virtual short GetResourceIndex(short id);
    virtual bool CanMoveResource();
    virtual void StartMovingResources();
    virtual void EndMovingResources();
    virtual void MoveResourceTo(short from, short to);
    virtual bool CanSortResources();
    virtual void SortResources();
    virtual bool IsSorted();
    // The names compared, case- and accent-sensitive.
    virtual short CompareResources(const unsigned char* name1, const void* record1, unsigned int size1,
                                   const unsigned char* name2, const void* record2, unsigned int size2);

    virtual void EditResources(unsigned char* title);
    virtual bool ChooseResource(unsigned char* title, short* id, bool flag);
    virtual bool ChooseAndEditResource(unsigned char* title, short* id, bool flag);
    // The record editor of derived sets; false here (no editor).
    virtual bool EditResource(unsigned char* name, void* record, unsigned int size);
    virtual bool AddNewResource(short* id, unsigned char* name, short* position);
    virtual bool ModifyResource(short id, unsigned char* name, short* position);
    virtual bool DuplicateResource(short id, unsigned char* name, bool edit, short* newID, short* position);
    virtual bool RenameResource(short id, unsigned char* name);
    // 0: import matches records by name.
    virtual short GetResourceImportMode();

    // The index attaches itself when it is built; it is not owned.
    virtual void SetIndex(CPResourceSetIndex& index);
    virtual CPResourceSetIndex* GetIndex();
    virtual void LoadIndex();
    virtual void SaveIndex();
    virtual void CheckIndex();

    // Sub-records: the records of another set shown after their parents.
    // The set is not owned; attaching it rebuilds the index.
    virtual void SetSubResources(CPResourceSet* set);
    virtual bool HasSubResources();
    virtual CPResourceSet* GetSubResources();
    virtual short GetSubResourcesCount(short id);
    virtual short GetNthSubResource(short id, short n);
    virtual bool GetSubResourceIndex(short id, short subID, short* position);
    // Moves a sub-record after the last sub-record of `parentID` (0: the
    // group without parent); false when either cannot be found.
    virtual bool SetSupResourceID(short subID, short parentID);
    virtual bool GetSupResourceID(short subID, short* parentID);
    virtual bool GetSupResourceIndex(short subID, short* position);
    // The flat list of records and sub-records.
    virtual short GetResourcesCount(bool withSubs);
    virtual short GetNthResource(short n, bool withSubs, bool* isSub);
    virtual short GetResourceIndex(short id, bool withSubs);
    virtual bool GetSubResourceIndex(short subID, short* position);

    // What a list on screen follows.
    CPBroadcaster* GetListBroadcaster() override;
    unsigned int GetListRecordCount() override;
    unsigned int GetListRecordIndex(short id) override;
    void MoveListRecord(unsigned int from, unsigned int to) override;

    // The fewest bytes a record buffer handed to the native operations must
    // hold: a typed set reads and writes whole records whatever the size.
    virtual unsigned int MinimumRecordBuffer();

    // Zeroes `size` bytes, then puts the defaults in when they fit.
    void FillDefaults(short id, void* record, unsigned int size);

protected:
    void Broadcast(unsigned int code, void* data = nullptr);
    // The IDs of `count` new records, as GetUniqueID would give them one
    // after another with each record added in between; empty when the
    // storage gives them only one at a time. Throws as GetUniqueID does when
    // the storage has too few left.
    std::vector<short> NewResourceIDs(std::size_t count);
    // Native records of the set's record size, each as the native
    // AddResource adds it under its ID in `ids` (its name made unique,
    // encoded, indexed, then 'RSRC' kCPResourceAdded): the storage given
    // them all in one call, the index told of them in order after it, and
    // the broadcasts made once they are all there.
    void AddResourcesAtOnce(std::span<const short> ids, std::span<const CPNewResource> records);
    // The same for records already in the storage's encoding.
    void AddStoredResourcesAtOnce(std::span<const short> ids, std::span<const CPNewResource> records);
    // The index's answer, or the bare short 1 without index.
    CPResourceSetIndex& RequireIndex() const;

private:
    void AddRecordsAtOnce(std::span<const short> ids, std::span<const CPNewResource> records, bool alreadyEncoded);
    // -1 becomes the record size, and 0 when that is -1 too.
    unsigned int ResolveSize(unsigned int size) const;
    void AddNativeResource(short id, unsigned char* name, const void* record, unsigned int size, short* position);
    std::vector<unsigned char> ReadForEditing(short id, unsigned int* size);
    // `size` bytes of `record` in a block the native entries may read whole:
    // at least MinimumRecordBuffer() bytes, a shorter record completed with
    // the defaults.
    std::vector<unsigned char> CompleteRecord(short id, const void* record, unsigned int size);
    // Whether the storage holds `id`; false when it cannot answer.
    bool StorageHolds(short id);
    // MakeUniqueName's numbering, over the names `taken` answers for.
    template <class Taken>
    static unsigned char* NumberName(unsigned char* name, Taken taken);

    CPResourceStorage* mStorage;
    CPResourceSetIndex* mIndex = nullptr;
    CPResourceSet* mSubResources = nullptr;
    unsigned long long mSessionRef;
    unsigned int mType;
    unsigned int mRecordSize;
    bool mDirty = false;
};

// Thrown by the untyped entries of a typed set whose records own resources
// and so cannot be moved as bytes: such a set must override them.
[[noreturn]] void CPRefuseRecordBytes();

// A set of records of type T: a packed record with a default constructor.
// The untyped operations reach the typed ones, which a concrete set
// overrides (EncodeResource and DecodeResource call the record's own
// conversions). The typed operations call the CPResourceSet implementations
// directly, so overriding a typed operation changes both entries.
template <class T>
class CPResourceSet_T : public CPResourceSet {
public:
    using Record = T;

    CPResourceSet_T(CPResourceStorage& storage, unsigned int type) : CPResourceSet(storage, type, sizeof(T)) {}

    using CPResourceSet::AddResource;
    using CPResourceSet::CompareResources;
    using CPResourceSet::DecodeResource;
    using CPResourceSet::DuplicateResource;
    using CPResourceSet::EditResource;
    using CPResourceSet::EncodeResource;
    using CPResourceSet::GetDefaultResource;
    using CPResourceSet::GetResource;
    using CPResourceSet::ReadResource;
    using CPResourceSet::SetResource;
    using CPResourceSet::WriteResource;

    // Untyped entries routed to the typed operations. A buffer shorter than
    // T (a record of an older, shorter layout) goes through a scratch record
    // made of its bytes over the set's default, and only its own bytes are
    // read or written back. The byte paths exist for records that can be
    // copied as bytes; a set of records that own resources overrides every
    // untyped entry with real objects.
    void GetDefaultResource(short id, void* record) override { GetDefaultResource(id, static_cast<T*>(record)); }
    void AddResource(short id, unsigned char* name, const void* record, unsigned int size, short* position) override
    {
        WithRecord(id, record, size, [&](const T& typed) { AddResource(id, name, typed, position); });
    }
    void DuplicateResource(short id, short newID, unsigned char* name, const void* record, unsigned int size,
                           short* position) override
    {
        WithRecord(id, record, size, [&](const T& typed) { DuplicateResource(id, newID, name, &typed, position); });
    }
    void GetResource(short id, void* record, unsigned int size) override
    {
        WithBuffer(id, record, size, [&](T* typed) { GetResource(id, typed); });
    }
    void SetResource(short id, const void* record, unsigned int size) override
    {
        WithRecord(id, record, size, [&](const T& typed) { SetResource(id, typed); });
    }
    bool ReadResource(short id, void* record, unsigned int size) override
    {
        bool found = false;
        WithBuffer(id, record, size, [&](T* typed) { found = ReadResource(id, typed); });
        return found;
    }
    bool ReadResource(const unsigned char* name, short* id, void* record, unsigned int size) override
    {
        bool found = false;
        WithBuffer(0, record, size, [&](T* typed) { found = ReadResource(name, id, typed); });
        return found;
    }
    void WriteResource(short id, unsigned char* name, const void* record, unsigned int size) override
    {
        WithRecord(id, record, size, [&](const T& typed) { WriteResource(id, name, typed); });
    }
    short CompareResources(const unsigned char* name1, const void* record1, unsigned int size1,
                           const unsigned char* name2, const void* record2, unsigned int size2) override
    {
        short result = 0;
        WithRecord(0, record1, size1, [&](const T& typed1) {
            WithRecord(0, record2, size2,
                       [&](const T& typed2) { result = CompareResources(name1, typed1, name2, typed2); });
        });
        return result;
    }
    bool EditResource(unsigned char* name, void* record, unsigned int size) override
    {
        bool edited = false;
        WithBuffer(0, record, size, [&](T* typed) { edited = EditResource(name, typed); });
        return edited;
    }
    // Conversions of a block shorter than T work the same way.
    void EncodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding) override
    {
        WithBuffer(id, record, size, [&](T* typed) { EncodeResource(id, typed, encoding); });
    }
    void DecodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding) override
    {
        WithBuffer(id, record, size, [&](T* typed) { DecodeResource(id, typed, encoding); });
    }

    // Typed operations.
    virtual void GetDefaultResource(short, T* record) { *record = T(); }
    virtual void SetResource(short id, const T& record) { CPResourceSet::SetResource(id, &record, sizeof(T)); }
    virtual void SetResource(short id, const CPDataEncoding& encoding, const T& record)
    {
        CPResourceSet::SetResource(id, encoding, &record, sizeof(T));
    }
    virtual void GetResource(short id, T* record) { CPResourceSet::GetResource(id, record, sizeof(T)); }
    virtual unsigned int GetResource(short id, CPDataEncoding* encoding, T* record)
    {
        return CPResourceSet::GetResource(id, encoding, record, sizeof(T));
    }
    virtual void AddResource(short id, unsigned char* name, const T& record, short* position)
    {
        CPResourceSet::AddResource(id, name, &record, sizeof(T), position);
    }
    virtual void DuplicateResource(short id, short newID, unsigned char* name, const T* record, short* position)
    {
        CPResourceSet::DuplicateResource(id, newID, name, record, sizeof(T), position);
    }
    virtual bool ReadResource(short id, T* record) { return CPResourceSet::ReadResource(id, record, sizeof(T)); }
    virtual bool ReadResource(const unsigned char* name, short* id, T* record)
    {
        return CPResourceSet::ReadResource(name, id, record, sizeof(T));
    }
    virtual void WriteResource(short id, unsigned char* name, const T& record)
    {
        CPResourceSet::WriteResource(id, name, &record, sizeof(T));
    }
    virtual bool EditResource(unsigned char* name, T* record)
    {
        return CPResourceSet::EditResource(name, record, sizeof(T));
    }
    virtual void EncodeResource(short, T*, const CPDataEncoding&) {}
    virtual void DecodeResource(short, T*, const CPDataEncoding&) {}
    virtual short CompareResources(const unsigned char* name1, const T& record1, const unsigned char* name2,
                                   const T& record2)
    {
        return CPResourceSet::CompareResources(name1, &record1, sizeof(T), name2, &record2, sizeof(T));
    }

    // The editing operations over a default-constructed T.
    bool AddNewResource(short* id, unsigned char* name, short* position) override;
    bool ModifyResource(short id, unsigned char* name, short* position) override;
    bool DuplicateResource(short id, unsigned char* name, bool edit, short* newID, short* position) override;
    bool RenameResource(short id, unsigned char* name) override { return CPResourceSet::RenameResource(id, name); }

    unsigned int MinimumRecordBuffer() override
    {
        return std::max<unsigned int>(sizeof(T), CPResourceSet::MinimumRecordBuffer());
    }

protected:
    // AddNewResources in one pass, for a set whose typed AddResource does
    // no more than `prepare` does to the record before the base adds it:
    // each record read as the untyped AddResource reads it, prepared, then
    // all added at once. One by one when the storage cannot give the IDs at
    // once; false then.
    template <class Prepare>
    bool AddNewRecordsAtOnce(std::span<const CPNewResource> records, std::vector<short>& ids, Prepare prepare)
    {
        if constexpr (std::is_trivially_copyable_v<T>) {
            std::vector<short> given = NewResourceIDs(records.size());
            if (given.empty() && !records.empty()) {
                CPResourceSet::AddNewResources(records, ids);
                return false;
            }
            std::vector<T> typed;
            typed.reserve(records.size());
            std::vector<CPNewResource> whole(records.size());
            for (std::size_t k = 0; k < records.size(); ++k) {
                WithRecord(given[k], records[k].record, records[k].size,
                           [&](const T& record) { typed.push_back(record); });
                prepare(typed.back());
                whole[k] = CPNewResource{records[k].name, &typed.back(), sizeof(T)};
            }
            AddResourcesAtOnce(given, whole);
            ids.insert(ids.end(), given.begin(), given.end());
            return true;
        } else {
            CPResourceSet::AddNewResources(records, ids);
            return false;
        }
    }

    // AddNewStoredResources in one pass, for a set whose typed AddResource
    // does no more than `prepare` does to the stored bytes of the record
    // (clearing fields: a zero reads as zero in every encoding) before the
    // base adds it. False, nothing added, unless the records are whole, in
    // the set's own stored encoding, and the storage gives the IDs at once.
    template <class Prepare>
    bool AddNewStoredRecordsAtOnce(std::span<const CPNewResource> records, const CPDataEncoding& stored,
                                   std::vector<short>& ids, Prepare prepare)
    {
        if constexpr (std::is_trivially_copyable_v<T>) {
            CPDataEncoding own;
            GetStorage()->GetEncoding(&own);
            if (std::memcmp(&own, &stored, sizeof own) != 0)
                return false;
            for (const CPNewResource& record : records)
                if (record.size != sizeof(T))
                    return false;
            std::vector<short> given = NewResourceIDs(records.size());
            if (given.empty())
                return records.empty();
            const auto bytes = std::make_unique_for_overwrite<unsigned char[]>(records.size() * sizeof(T));
            std::vector<CPNewResource> whole(records.size());
            for (std::size_t k = 0; k < records.size(); ++k) {
                unsigned char* copy = bytes.get() + k * sizeof(T);
                std::memcpy(copy, records[k].record, sizeof(T));
                prepare(copy);
                whole[k] = CPNewResource{records[k].name, copy, sizeof(T)};
            }
            AddStoredResourcesAtOnce(given, whole);
            ids.insert(ids.end(), given.begin(), given.end());
            return true;
        } else {
            return false;
        }
    }

private:
    // Whether a caller's buffer of `size` bytes holds a whole record;
    // kCPVariableSize stands for the record size.
    static bool HoldsRecord(unsigned int size) { return size == kCPVariableSize || size >= sizeof(T); }

    // `use` reads the caller's record as a T.
    template <class Use>
    void WithRecord(short id, const void* record, unsigned int size, Use use)
    {
        if constexpr (std::is_trivially_copyable_v<T>) {
            if (HoldsRecord(size)) {
                // The record's bytes as they are: no default record made
                // first (a record's defaults may read the clock) for
                // bytes that cover it whole.
                alignas(T) unsigned char whole[sizeof(T)];
                std::memcpy(whole, record, sizeof(T));
                use(*std::launder(reinterpret_cast<const T*>(whole)));
                return;
            }
            T scratch{};
            GetDefaultResource(id, &scratch);
            if (size > 0)
                std::memcpy(&scratch, record, size);
            use(scratch);
        } else {
            RefuseBytes();
        }
    }

    // `use` reads and writes the caller's buffer as a T; a shorter buffer
    // keeps its own bytes as the start of the scratch record and gets back
    // only those.
    template <class Use>
    void WithBuffer(short id, void* record, unsigned int size, Use use)
    {
        if constexpr (std::is_trivially_copyable_v<T>) {
            if (HoldsRecord(size)) {
                use(static_cast<T*>(record));
                return;
            }
            T scratch{};
            GetDefaultResource(id, &scratch);
            if (size > 0)
                std::memcpy(&scratch, record, size);
            use(&scratch);
            if (size > 0)
                std::memcpy(record, &scratch, size);
        } else {
            RefuseBytes();
        }
    }

    [[noreturn]] static void RefuseBytes() { CPRefuseRecordBytes(); }
};

template <class T>
bool CPResourceSet_T<T>::AddNewResource(short* id, unsigned char* name, short* position)
{
    short newID = GetUniqueID();
    T record{};
    GetDefaultResource(newID, &record);
    if (HasUniqueNames())
        MakeUniqueName(name);
    if (!EditResource(name, &record))
        return false;
    *id = newID;
    AddResource(newID, name, record, position);
    return true;
}

template <class T>
bool CPResourceSet_T<T>::ModifyResource(short id, unsigned char* name, short* position)
{
    if (!ResourceExists(id))
        return false;
    T record{};
    GetResource(id, &record);
    unsigned char current[256];
    GetResourceName(id, current);
    CPStrCopy(current, name);
    if (!EditResource(name, &record))
        return false;
    SetResource(id, record);
    if (!CPStrEqual(name, current, false))
        SetResourceName(id, name);
    short index = GetResourceIndex(id);
    if (position)
        *position = index;
    return true;
}

template <class T>
bool CPResourceSet_T<T>::DuplicateResource(short id, unsigned char* name, bool edit, short* newID, short* position)
{
    if (!ResourceExists(id))
        return false;
    T record{};
    GetResource(id, &record);
    if (HasUniqueNames())
        MakeUniqueName(name);
    if (edit && !EditResource(name, &record))
        return false;
    *newID = GetUniqueID();
    DuplicateResource(id, *newID, name, &record, position);
    return true;
}

// The resource choosers are drawn by a higher layer, which installs its
// service at start-up. Without one, nothing is chosen.
class CPResourceChooserService {
public:
    virtual ~CPResourceChooserService() = default;
    // `editable` enables the buttons that add, modify, duplicate and delete.
    virtual bool ChooseResource(unsigned char* title, CPResourceSet& set, short* id, bool flag, Point* position,
                                bool editable) = 0;
};

// Installs `service` (not owned; null removes it) and returns the previous one.
CPResourceChooserService* CPSetResourceChooserService(CPResourceChooserService* service);
