#pragma once
// A sub-resource set is a filtered view of another set, its master: a
// complete resource set whose records are those of the master that a filter
// accepts, in the master's order. Nothing is stored for the view: record
// operations are answered by the master, and only the membership (which
// master records belong, at which view position) is computed, in a member
// table built on demand. The view listens to the master and turns the
// master's 'RSRC' messages into its own. The master must outlive the view.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/persistence/CPResourceSet.h"

// The membership test of a view.
class CPSubResourceSetFilter {
public:
    virtual ~CPSubResourceSetFilter() = default;
    // Whether the record with this name and these native bytes belongs.
    virtual bool IsConcerned(const unsigned char* name, const void* record, unsigned int size) = 0;
};

template <class T>
class CPSubResourceSetFilter_T : public CPSubResourceSetFilter {
public:
    bool IsConcerned(const unsigned char* name, const void* record, unsigned int) override
    {
        return IsConcerned(name, *static_cast<const T*>(record));
    }
    virtual bool IsConcerned(const unsigned char* name, const T& record) = 0;
};

#pragma pack(push, 1)
struct CPSubResourceItem {
    std::int16_t id = 0;
    std::int16_t masterIndex = 0;  // 1-based place in the master's order when the table was built
};
#pragma pack(pop)
static_assert(sizeof(CPSubResourceItem) == 4);
static_assert(offsetof(CPSubResourceItem, masterIndex) == 2);

// The member table. Lookups are linear; the table is rebuilt (every master
// record read once) at the first query after a change.
class CPSubResourceSetArray : public CPArray_T<CPSubResourceItem> {
public:
    explicit CPSubResourceSetArray(CPResourceSet& master) : mMaster(&master) {}
    // The filter is not owned; the table is not built before it is given.
    void SetFilter(CPSubResourceSetFilter& filter) { mFilter = &filter; }

    void CheckArray();
    void BuildArray();
    // The next query rebuilds.
    void UnloadArray() { mBuilt = false; }
    bool FindIndex(short id, short* position, short* masterIndex);
    bool FindIndex(short masterIndex, short* position);
    // Names compare ignoring case and accents.
    bool ResourceExists(const unsigned char* name);
    // The bare short 1 when no member matches.
    short GetResourceID(const unsigned char* name);
    short GetNthResource(short n);
    unsigned char* GetNthResource(short n, unsigned char* name);
    short GetResourceIndex(short id);

private:
    bool FindName(const unsigned char* name, short* id);

    CPResourceSet* mMaster;
    CPSubResourceSetFilter* mFilter = nullptr;
    bool mBuilt = false;
};

// The translation of the master's messages, shared by both forms: the
// member table is brought up to date and `broadcast` sends the view's own
// message. `announceRemoval` passes 'before removal' on for members.
void CPTranslateMasterMessage(CPSubResourceSetArray& members, unsigned int code, void* data,
                              const std::function<bool(short)>& isConcerned,
                              const std::function<void(unsigned int, void*)>& broadcast, bool announceRemoval);

// What both forms of view answer themselves or hand to the master. `Base` is
// CPResourceSet or CPResourceSet_T<T>.
template <class Base>
class CPSubResourceView : public Base, public CPListener {
public:
    using Base::AddResource;
    using Base::GetNthResource;
    using Base::GetResource;
    using Base::GetResourceIndex;
    using Base::GetResourcesCount;
    using Base::GetResourceSize;
    using Base::GetSubResourceIndex;
    using Base::ReadResource;
    using Base::RemoveResource;
    using Base::ResourceExists;
    using Base::SetResource;
    using Base::WriteResource;

    // Membership.
    short GetResourcesCount() override
    {
        mMembers.CheckArray();
        return static_cast<short>(mMembers.GetNumItems());
    }
    bool ResourceExists(short id) override { return mMembers.FindIndex(id, nullptr, nullptr); }
    bool ResourceExists(const unsigned char* name) override { return mMembers.ResourceExists(name); }
    short GetResourceID(const unsigned char* name) override { return mMembers.GetResourceID(name); }
    short GetNthResource(short n, bool) override { return mMembers.GetNthResource(n); }
    unsigned char* GetNthResource(short n, unsigned char* name) override { return mMembers.GetNthResource(n, name); }
    short GetResourceIndex(short id) override { return mMembers.GetResourceIndex(id); }

    // Adding and removing: the table keeps the membership from before the
    // change until the master's message arrives.
    void AddResource(short id, const CPDataEncoding& encoding, unsigned char* name, const void* data, unsigned int size,
                     short* position) override
    {
        mMembers.CheckArray();
        mMaster->AddResource(id, encoding, name, data, size, position);
    }
    void RemoveResource(short id, short) override
    {
        mMembers.CheckArray();
        mMaster->RemoveResource(id, mMaster->GetResourceIndex(id));
    }
    void RemoveResource(short id) override { RemoveResource(id, 0); }
    // Whole records are the master's to store: its records may hold more
    // than the view's layout (an item list after the header).
    void AddWholeResource(short id, unsigned char* name, const void* record, unsigned int size) override
    {
        mMembers.CheckArray();
        mMaster->AddWholeResource(id, name, record, size);
    }
    void SetWholeResource(short id, const void* record, unsigned int size) override
    {
        mMaster->SetWholeResource(id, record, size);
    }

    // Record access.
    unsigned int GetResourceSize(short id) override { return mMaster->GetResourceSize(id); }
    unsigned int GetResource(short id, CPDataEncoding* encoding, void* buffer, unsigned int length) override
    {
        return mMaster->GetResource(id, encoding, buffer, length);
    }
    unsigned char* GetResourceName(short id, unsigned char* name) override
    {
        return mMaster->GetResourceName(id, name);
    }
    bool GetResourceColor(short id, RGBColor* color) override { return mMaster->GetResourceColor(id, color); }
    void SetResource(short id, const CPDataEncoding& encoding, const void* data, unsigned int size) override
    {
        mMaster->SetResource(id, encoding, data, size);
    }
    void SetResourceName(short id, unsigned char* name) override { mMaster->SetResourceName(id, name); }
    bool ReadResource(short id, Handle* handle) override { return mMaster->ReadResource(id, handle); }
    void WriteResource(short id, unsigned char* name, Handle handle) override
    {
        mMaster->WriteResource(id, name, handle);
    }
    bool LoadArray(short id, CPArray& array) override { return mMaster->LoadArray(id, array); }
    void SaveArray(short id, unsigned char* name, CPArray& array) override { mMaster->SaveArray(id, name, array); }
    unsigned int MinimumRecordBuffer() override { return mMaster->MinimumRecordBuffer(); }

    // Set-wide data.
    unsigned int GetType() override { return mMaster->GetType(); }
    CPResourceStorage* GetStorage() override { return mMaster->GetStorage(); }
    unsigned long long GetSessionRef() override { return mMaster->GetSessionRef(); }
    unsigned char* GetResourceSetName(unsigned char* name) override { return mMaster->GetResourceSetName(name); }
    unsigned char* GetUndefinedName(unsigned char* name) override { return mMaster->GetUndefinedName(name); }
    unsigned char* GetNewResourceName(unsigned char* name) override { return mMaster->GetNewResourceName(name); }
    bool HasUniqueNames() override { return mMaster->HasUniqueNames(); }
    unsigned char* MakeUniqueName(unsigned char* name) override { return mMaster->MakeUniqueName(name); }
    short GetUniqueID() override { return mMaster->GetUniqueID(); }
    unsigned int GetDefaultSize() override { return mMaster->GetDefaultSize(); }
    void GetDefaultEncoding(CPDataEncoding* encoding) override { mMaster->GetDefaultEncoding(encoding); }
    bool CanAddResource() override { return mMaster->CanAddResource(); }
    bool CanRemoveResource() override { return mMaster->CanRemoveResource(); }
    bool CanRemoveResource(short id) override { return mMaster->CanRemoveResource(id); }
    bool CanChangeResource() override { return mMaster->CanChangeResource(); }
    short GetResourceImportMode() override { return mMaster->GetResourceImportMode(); }
    void StartLoading() override { mMaster->StartLoading(); }
    void EndLoading() override { mMaster->EndLoading(); }

    // The record size and the dirty flag are the master's, copied here too.
    void SetResourceSize(unsigned int size) override
    {
        mMaster->SetResourceSize(size);
        Base::SetResourceSize(size);
    }
    unsigned int GetResourceSize() override
    {
        unsigned int size = mMaster->GetResourceSize();
        Base::SetResourceSize(size);
        return size;
    }
    void SetDirty(bool dirty) override
    {
        mMaster->SetDirty(dirty);
        Base::SetDirty(dirty);
    }
    bool IsDirty() override
    {
        bool dirty = mMaster->IsDirty();
        Base::SetDirty(dirty);
        return dirty;
    }

    // Ordering: positions are the master's.
    bool CanMoveResource() override { return mMaster->CanMoveResource(); }
    void StartMovingResources() override { mMaster->StartMovingResources(); }
    void EndMovingResources() override { mMaster->EndMovingResources(); }
    void MoveResourceTo(short from, short to) override { mMaster->MoveResourceTo(from, to); }
    bool CanSortResources() override { return mMaster->CanSortResources(); }
    void SortResources() override { mMaster->SortResources(); }

    // Sub-records and the flat list.
    bool HasSubResources() override { return mMaster->HasSubResources(); }
    CPResourceSet* GetSubResources() override { return mMaster->GetSubResources(); }
    short GetSubResourcesCount(short id) override { return mMaster->GetSubResourcesCount(id); }
    short GetNthSubResource(short id, short n) override { return mMaster->GetNthSubResource(id, n); }
    bool GetSubResourceIndex(short id, short subID, short* position) override
    {
        return mMaster->GetSubResourceIndex(id, subID, position);
    }
    bool SetSupResourceID(short subID, short parentID) override { return mMaster->SetSupResourceID(subID, parentID); }
    bool GetSupResourceID(short subID, short* parentID) override { return mMaster->GetSupResourceID(subID, parentID); }
    bool GetSupResourceIndex(short subID, short* position) override
    {
        return mMaster->GetSupResourceIndex(subID, position);
    }
    short GetResourcesCount(bool withSubs) override { return mMaster->GetResourcesCount(withSubs); }
    short GetNthResource(short n, bool withSubs, bool* isSub) override
    {
        return mMaster->GetNthResource(n, withSubs, isSub);
    }
    short GetResourceIndex(short id, bool withSubs) override { return mMaster->GetResourceIndex(id, withSubs); }
    bool GetSubResourceIndex(short subID, short* position) override
    {
        return mMaster->GetSubResourceIndex(subID, position);
    }

    // Editing is the master's.
    void EditResources(unsigned char* title) override { mMaster->EditResources(title); }
    bool RenameResource(short id, unsigned char* name) override { return mMaster->RenameResource(id, name); }

    // Whether the master's record `id` belongs to the view.
    virtual bool IsConcerned(short id) = 0;

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override
    {
        if (from != static_cast<CPBroadcaster*>(mMaster) || message != kCPResourceMessage)
            return;
        CPTranslateMasterMessage(
            mMembers, code, data, [this](short id) { return IsConcerned(id); },
            [this](unsigned int viewCode, void* viewData) { this->Broadcast(viewCode, viewData); }, AnnouncesRemoval());
    }

protected:
    // The derived view gives the member table its filter part once built.
    template <class... Args>
    explicit CPSubResourceView(CPResourceSet& master, Args&&... baseArguments)
        : Base(std::forward<Args>(baseArguments)...), mMembers(master), mMaster(&master)
    {
        master.AddListener(this, false);
    }

    // The editing operations of the master, with `position` turned into the
    // view's own position of the record concerned (0 when `catchAll` and the
    // record is not a member).
    template <class Edit>
    bool EditThroughMaster(Edit edit, const short* id, short* position, bool catchAll)
    {
        short masterPosition = 0;
        if (!edit(&masterPosition))
            return false;
        if (!position)
            return true;
        if (!catchAll) {
            *position = GetResourceIndex(*id);
            return true;
        }
        try {
            *position = GetResourceIndex(*id);
        } catch (...) {
            *position = 0;
        }
        return true;
    }

    // The untyped view passes 'before removal' on; the typed one does not.
    virtual bool AnnouncesRemoval() { return false; }

    // For a view whose members change with their records (a kind held in
    // the record): the member table brought up to date after each message
    // of the master, so that a record changing membership is known to have
    // been a member (a removal from the view) or not (an addition). During a
    // bulk load it waits for the load's end.
    void KeepMembersCurrent(unsigned int code)
    {
        if (code == kCPResourcesLoadingStarts)
            mMasterLoading = true;
        else if (code == kCPResourcesLoadingEnds)
            mMasterLoading = false;
        if (!mMasterLoading)
            mMembers.CheckArray();
    }

    CPSubResourceSetArray mMembers;
    CPResourceSet* mMaster;

private:
    bool mMasterLoading = false;
};

// The untyped view, over raw record bytes.
class CPSubResourceSet : public CPSubResourceView<CPResourceSet>, public CPSubResourceSetFilter {
public:
    explicit CPSubResourceSet(CPResourceSet& master);

    using CPSubResourceView<CPResourceSet>::IsConcerned;
    bool IsConcerned(short id) override;
    bool IsConcerned(const unsigned char* name, const void* record, unsigned int size) override = 0;

    void GetDefaultResource(short id, void* record) override;
    void AddResource(short id, unsigned char* name, const void* record, unsigned int size, short* position) override;
    void DuplicateResource(short id, short newID, unsigned char* name, const void* record, unsigned int size,
                           short* position) override;
    void GetResource(short id, void* record, unsigned int size) override;
    void SetResource(short id, const void* record, unsigned int size) override;
    void EncodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding) override;
    void DecodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding) override;
    bool ReadResource(short id, void* record, unsigned int size) override;
    void WriteResource(short id, unsigned char* name, const void* record, unsigned int size) override;
    short CompareResources(const unsigned char* name1, const void* record1, unsigned int size1,
                           const unsigned char* name2, const void* record2, unsigned int size2) override;
    bool EditResource(unsigned char* name, void* record, unsigned int size) override;
    bool ChooseResource(unsigned char* title, short* id, bool flag) override;
    bool ChooseAndEditResource(unsigned char* title, short* id, bool flag) override;
    bool AddNewResource(short* id, unsigned char* name, short* position) override;
    bool ModifyResource(short id, unsigned char* name, short* position) override;
    using CPSubResourceView<CPResourceSet>::DuplicateResource;
    bool DuplicateResource(short id, unsigned char* name, bool edit, short* newID, short* position) override;

protected:
    bool AnnouncesRemoval() override { return true; }
};

// The typed view, over records of type T; a concrete view implements
// IsConcerned(name, record).
template <class T>
class CPSubResourceSet_T : public CPSubResourceView<CPResourceSet_T<T>>, public CPSubResourceSetFilter_T<T> {
    using View = CPSubResourceView<CPResourceSet_T<T>>;

public:
    explicit CPSubResourceSet_T(CPResourceSet_T<T>& master)
        : View(master, *master.GetStorage(), master.GetType()), mTypedMaster(&master)
    {
        this->mMembers.SetFilter(*this);
    }

    using View::IsConcerned;
    using CPSubResourceSetFilter_T<T>::IsConcerned;
    bool IsConcerned(short id) override
    {
        T record{};
        mTypedMaster->GetResource(id, &record);
        unsigned char name[256];
        mTypedMaster->GetResourceName(id, name);
        return IsConcerned(name, record);
    }

    using View::AddResource;
    using View::DuplicateResource;
    using View::GetResource;
    using View::ReadResource;
    using View::SetResource;
    using View::WriteResource;

    // Typed operations, answered by the master.
    void GetDefaultResource(short id, T* record) override { mTypedMaster->GetDefaultResource(id, record); }
    void SetResource(short id, const T& record) override { mTypedMaster->SetResource(id, record); }
    void SetResource(short id, const CPDataEncoding& encoding, const T& record) override
    {
        mTypedMaster->SetResource(id, encoding, record);
    }
    void GetResource(short id, T* record) override { mTypedMaster->GetResource(id, record); }
    unsigned int GetResource(short id, CPDataEncoding* encoding, T* record) override
    {
        return mTypedMaster->GetResource(id, encoding, record);
    }
    void AddResource(short id, unsigned char* name, const T& record, short* position) override
    {
        this->mMembers.CheckArray();
        mTypedMaster->AddResource(id, name, record, position);
    }
    void DuplicateResource(short id, short newID, unsigned char* name, const T* record, short* position) override
    {
        this->mMembers.CheckArray();
        mTypedMaster->DuplicateResource(id, newID, name, record, position);
    }
    bool ReadResource(short id, T* record) override { return mTypedMaster->ReadResource(id, record); }
    void WriteResource(short id, unsigned char* name, const T& record) override
    {
        mTypedMaster->WriteResource(id, name, record);
    }
    bool EditResource(unsigned char* name, T* record) override { return mTypedMaster->EditResource(name, record); }
    // A whole record is converted by the master, items included.
    void EncodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding) override
    {
        mTypedMaster->EncodeResource(id, record, size, encoding);
    }
    void DecodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding) override
    {
        mTypedMaster->DecodeResource(id, record, size, encoding);
    }
    void EncodeResource(short id, T* record, const CPDataEncoding& encoding) override
    {
        mTypedMaster->EncodeResource(id, record, encoding);
    }
    void DecodeResource(short id, T* record, const CPDataEncoding& encoding) override
    {
        mTypedMaster->DecodeResource(id, record, encoding);
    }
    short CompareResources(const unsigned char* name1, const T& record1, const unsigned char* name2,
                           const T& record2) override
    {
        return mTypedMaster->CompareResources(name1, record1, name2, record2);
    }

    // The master edits; the position is the view's, 0 for a non-member.
    bool AddNewResource(short* id, unsigned char* name, short* position) override
    {
        return this->EditThroughMaster([&](short* p) { return mTypedMaster->AddNewResource(id, name, p); }, id,
                                       position, true);
    }
    bool ModifyResource(short id, unsigned char* name, short* position) override
    {
        return this->EditThroughMaster([&](short* p) { return mTypedMaster->ModifyResource(id, name, p); }, &id,
                                       position, true);
    }
    bool DuplicateResource(short id, unsigned char* name, bool edit, short* newID, short* position) override
    {
        return this->EditThroughMaster(
            [&](short* p) { return mTypedMaster->DuplicateResource(id, name, edit, newID, p); }, newID, position, true);
    }

private:
    CPResourceSet_T<T>* mTypedMaster;
};
