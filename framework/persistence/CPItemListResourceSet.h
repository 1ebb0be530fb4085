#pragma once
// Records that carry a fixed header and a list of items in one record (a
// schedule with its entries, a budget item with its amounts). The set's
// record size is variable; the typed header operations see the header only
// and keep the items; the operations with an item array read and write the
// whole record. Converting a record to or from a storage's encoding covers
// the items and their count.
//
// Stored record:
//   offset 0          sizeof(T)     the header
//   offset sizeof(T)  2 bytes       item count n (4 in older records: the
//                                   width follows from the remaining size
//                                   modulo sizeof(U))
//   then              n x sizeof(U) the items
// A record of sizeof(T) bytes or fewer has no items; one shorter than the
// header (a damaged file) reads as its bytes over a default header.
// A count that does not fit the bytes after the header is refused with the
// bare short 8, nothing read.

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/CPCollections.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPEncodableArray.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPTreeOrderedResourceSet.h"

// The whole-record logic, over a typed set `Base` of headers T.
template <class Base, class T, class U>
class CPItemListRecords : public Base {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_copyable_v<U>,
                  "headers and items are stored as bytes");

public:
    using Item = U;

    using Base::AddResource;
    using Base::DecodeResource;
    using Base::EncodeResource;
    using Base::GetResource;
    using Base::ReadResource;
    using Base::SetResource;
    using Base::WriteResource;

    // The header hooks and the item hooks; a concrete set gives all four.
    void EncodeResource(short id, T* header, const CPDataEncoding& encoding) override = 0;
    void DecodeResource(short id, T* header, const CPDataEncoding& encoding) override = 0;
    virtual void EncodeResource(short id, U* item, const CPDataEncoding& encoding) = 0;
    virtual void DecodeResource(short id, U* item, const CPDataEncoding& encoding) = 0;

    // The whole record, header then items.
    void EncodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding) override
    {
        Convert(id, record, size, encoding, true);
    }
    void DecodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding) override
    {
        Convert(id, record, size, encoding, false);
    }

    // The header alone: a short stored header keeps the defaults of its tail.
    void GetResource(short id, T* header) override
    {
        std::vector<unsigned char> record = ReadWhole(id);
        *header = T();
        std::memcpy(header, record.data(), std::min(record.size(), sizeof(T)));
    }
    // The header alone: the stored items stay.
    void SetResource(short id, const T& header) override
    {
        std::vector<unsigned char> record = ReadWhole(id);
        if (record.size() < sizeof(T))
            record.resize(sizeof(T));
        std::memcpy(record.data(), &header, sizeof(T));
        this->CPResourceSet::SetResource(id, record.data(), static_cast<unsigned int>(record.size()));
    }

    virtual void AddResource(short id, unsigned char* name, const T& header, const CPArray_T<U>& items, short* position)
    {
        std::vector<unsigned char> record = BuildRecord(header, items);
        this->CPResourceSet::AddResource(id, name, record.data(), static_cast<unsigned int>(record.size()), position);
    }
    virtual void SetResource(short id, const T& header, const CPArray_T<U>& items)
    {
        std::vector<unsigned char> record = BuildRecord(header, items);
        this->CPResourceSet::SetResource(id, record.data(), static_cast<unsigned int>(record.size()));
    }
    virtual void GetResource(short id, T* header, CPArray_T<U>& items)
    {
        std::vector<unsigned char> record = ReadWhole(id);
        *header = T();
        std::memcpy(header, record.data(), std::min(record.size(), sizeof(T)));
        // The stored items are added after those the caller holds.
        LoadItems(record, items);
    }
    virtual bool ReadResource(short id, T* header, CPArray_T<U>& items)
    {
        if (id == 0 || !this->ResourceExists(id))
            return false;
        GetResource(id, header, items);
        return true;
    }
    virtual void WriteResource(short id, unsigned char* name, const T& header, const CPArray_T<U>& items)
    {
        std::vector<unsigned char> record = BuildRecord(header, items);
        Store(id, name, record, false);
    }

    // Whole records (the stored form of a set, copies between sets) keep
    // their items: every byte is stored, never the header alone.
    void AddWholeResource(short id, unsigned char* name, const void* record, unsigned int size) override
    {
        this->CPResourceSet::AddResource(id, name, record, size, nullptr);
    }
    void SetWholeResource(short id, const void* record, unsigned int size) override
    {
        this->CPResourceSet::SetResource(id, record, size);
    }

    bool LoadArray(short id, CPArray& items) override
    {
        items.Clear();
        if (id == 0 || !this->ResourceExists(id))
            return false;
        LoadItems(ReadWhole(id), items);
        return true;
    }
    void SaveArray(short id, unsigned char* name, CPArray& items) override
    {
        T header{};
        if (this->ResourceExists(id))
            GetResource(id, &header);
        std::vector<unsigned char> record = BuildRecord(header, items);
        Store(id, name, record, true);
    }

protected:
    template <class... Args>
    explicit CPItemListRecords(Args&&... arguments) : Base(std::forward<Args>(arguments)...)
    {
        this->SetResourceSize(kCPVariableSize);
    }

private:
    // Converts each item with the set's item hooks.
    class ItemConverter : public CPArray_T<U> {
    public:
        ItemConverter(CPItemListRecords& set, short id) : mSet(&set), mID(id) {}
        using CPArray_T<U>::DecodeItem;
        using CPArray_T<U>::EncodeItem;
        void EncodeItem(U* item, const CPDataEncoding& encoding) const override
        {
            mSet->EncodeResource(mID, item, encoding);
        }
        void DecodeItem(U* item, const CPDataEncoding& encoding) const override
        {
            mSet->DecodeResource(mID, item, encoding);
        }

    private:
        CPItemListRecords* mSet;
        short mID;
    };

    static std::vector<unsigned char> BuildRecord(const T& header, const CPArray& items)
    {
        unsigned int itemsSize = items.GetSaveSize(kCPArrayShortCount);
        std::vector<unsigned char> record(sizeof(T) + itemsSize);
        std::memcpy(record.data(), &header, sizeof(T));
        items.SaveToPtr(record.data() + sizeof(T), itemsSize);
        return record;
    }

    // The whole record in native form; the bare short 1 when it is absent.
    std::vector<unsigned char> ReadWhole(short id)
    {
        unsigned int size = this->GetResourceSize(id);
        std::vector<unsigned char> record(std::max<std::size_t>(size, sizeof(T)));
        this->CPResourceSet::GetResource(id, record.data(), size);
        record.resize(size);
        return record;
    }

    static void LoadItems(const std::vector<unsigned char>& record, CPArray& items)
    {
        if (record.size() > sizeof(T))
            items.LoadFromPtr(record.data() + sizeof(T), static_cast<unsigned int>(record.size() - sizeof(T)));
    }

    // Replaces and renames the record, or adds it.
    void Store(short id, unsigned char* name, std::vector<unsigned char>& record, bool alwaysRename)
    {
        unsigned int size = static_cast<unsigned int>(record.size());
        if (!this->ResourceExists(id)) {
            this->CPResourceSet::AddResource(id, name, record.data(), size, nullptr);
            return;
        }
        this->CPResourceSet::SetResource(id, record.data(), size);
        if (!name)
            return;
        unsigned char current[256];
        if (alwaysRename || !CPStrEqual(name, this->GetResourceName(id, current), false))
            this->SetResourceName(id, name);
    }

    void Convert(short id, void* record, unsigned int size, const CPDataEncoding& encoding, bool encode)
    {
        auto* bytes = static_cast<unsigned char*>(record);
        // The header, through a scratch record when the stored one is shorter.
        T header{};
        std::memcpy(&header, bytes, std::min<std::size_t>(size, sizeof(T)));
        encode ? EncodeResource(id, &header, encoding) : DecodeResource(id, &header, encoding);
        std::memcpy(bytes, &header, std::min<std::size_t>(size, sizeof(T)));
        if (size <= sizeof(T))
            return;
        unsigned char* rest = bytes + sizeof(T);
        unsigned int restSize = size - static_cast<unsigned int>(sizeof(T));
        ItemConverter items(*this, id);
        if (encode) {
            items.LoadFromPtr(rest, restSize);
            CPSaveArrayToPtr(items, rest, restSize, encoding);
        } else {
            CPLoadArrayFromPtr(items, rest, restSize, encoding);
            items.SaveToPtr(rest, restSize);
        }
    }
};

template <class T, class U>
class CPResourceSetArray_T : public CPItemListRecords<CPResourceSet_T<T>, T, U> {
public:
    CPResourceSetArray_T(CPResourceStorage& storage, unsigned int type)
        : CPItemListRecords<CPResourceSet_T<T>, T, U>(storage, type)
    {
    }
};

template <class T, class U>
class CPHierResourceSetArray_T : public CPItemListRecords<CPHierResourceSet_T<T>, T, U> {
    using Records = CPItemListRecords<CPHierResourceSet_T<T>, T, U>;

public:
    CPHierResourceSetArray_T(CPResourceStorage& storage, unsigned int type, CPResourceSet& indexSet, short indexID)
        : Records(storage, type, indexSet, indexID)
    {
    }
};
