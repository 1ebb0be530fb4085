#pragma once
// Growable arrays with 1-based indices. All items live in one contiguous
// block; the logical capacity grows and shrinks in steps of the block size
// (what callers see through GetCapacity), while the bytes underneath grow
// geometrically so that appending stays amortised.
//
// The stream form and the encoded memory-block form need the data encodings
// of the persistence layer; they are in framework/persistence/CPEncodableArray.h.
// This layer only knows CPDataEncoding by name and passes it to the item hooks.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/core/CPMemory.h"

struct CPDataEncoding;

// The bytes under an array: held with malloc, so that a large block grows
// by being remapped where it stands instead of being copied into fresh
// memory at each doubling. Bytes a resize adds read as zeros.
class CPArrayBytes {
public:
    CPArrayBytes() = default;
    CPArrayBytes(const CPArrayBytes& other);
    CPArrayBytes(CPArrayBytes&& other) noexcept;
    CPArrayBytes& operator=(CPArrayBytes other) noexcept;
    ~CPArrayBytes();

    unsigned char* data() { return mData; }
    const unsigned char* data() const { return mData; }
    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    std::size_t capacity() const { return mCapacity; }
    // Throws std::bad_alloc when the system has no room.
    void resize(std::size_t size);
    // The same, the bytes it grows by left as they are: for a caller that
    // writes them all before reading any.
    void resize_for_overwrite(std::size_t size);
    void shrink_to_fit();

private:
    void Reallocate(std::size_t capacity);

    unsigned char* mData = nullptr;
    std::size_t mSize = 0;
    std::size_t mCapacity = 0;
};

// Width of the count in the memory-block form.
enum CPArraySavedSize : unsigned char {
    kCPArrayLongCount = 0,   // unsigned 32-bit count
    kCPArrayShortCount = 1,  // unsigned 16-bit count
};

// Untyped callbacks; the context is handed through untouched.
// A search predicate returns true to stop at that item.
using CPArraySearchFunc = bool (*)(const void* key, const void* item, unsigned int index, void* context);
// A visitor sets `stop` to end the walk.
using CPArrayVisitFunc = void (*)(void* item, unsigned int index, void* context, bool& stop);
// Negative when the key sorts before the item, zero when equal, positive after.
using CPArrayCompareFunc = std::int64_t (*)(const void* key, const void* item, unsigned int index, void* context);

class CPCollection {
public:
    virtual ~CPCollection() = default;
    virtual unsigned int GetNumItems() const { return mCount; }

protected:
    CPCollection() = default;
    CPCollection(const CPCollection&) = default;
    CPCollection& operator=(const CPCollection&) = default;

    unsigned int mCount = 0;
};

class CPArray : public CPCollection {
public:
    CPArray(unsigned int itemSize, unsigned int blockSize);
    CPArray(const CPArray& other);
    CPArray& operator=(const CPArray& other);
    ~CPArray() override;

    // Copies count, sizes, capacity and items of `other`.
    void Clone(const CPArray& other);

    unsigned int GetItemSize() const { return mItemSize; }
    unsigned int GetItemsSize() const { return mCount * mItemSize; }
    unsigned int GetBlockSize() const { return mBlockSize; }
    unsigned int GetCapacity() const { return mCapacity; }

    virtual void Clear();
    // Returns the previous count; new places are left as the block gives them.
    virtual unsigned int SetNumItems(unsigned int count);
    // The same for a caller that writes every new place before it reads
    // any: the room the block grows by is not cleared first.
    unsigned int SetNumItemsForOverwrite(unsigned int count);
    // Appends `count` items copied from `data`.
    virtual void LoadItems(unsigned int count, const void* data);
    // The same, then DecodeItem on every appended item.
    virtual void LoadItems(unsigned int count, const void* data, const CPDataEncoding& encoding);
    // Appends every item of `other` when the item sizes agree.
    virtual bool LoadArray(const CPArray& other);
    // The items of `other` in place of these, their block taken as it is
    // rather than copied, when the item sizes agree; `other` is left empty
    // with this one's former block. False, nothing changed, otherwise.
    bool TakeItems(CPArray& other);

    // Memory-block form: a count (2 or 4 bytes, deduced from the block size)
    // then the items, in memory order. Loading appends. The bare short 8 is
    // thrown, before anything moves, for a width other than 2 or 4, a stored
    // count larger than the block holds, a block too small for the items or
    // a count above 65535 for a 2-byte width.
    virtual void LoadFromPtr(const void* block, unsigned int size);
    virtual void LoadFromHandle(Handle handle);
    virtual void SaveItems(void* dest) const;
    // The same with every copy passed through EncodeItem; the array is unchanged.
    void SaveEncodedItems(void* dest, const CPDataEncoding& encoding) const;
    virtual void SaveToPtr(void* block, unsigned int size) const;
    // Sizes the handle to GetSaveSize (making one when *handle is null).
    virtual void SaveToHandle(Handle* handle, CPArraySavedSize savedSize) const;
    unsigned int GetSaveSize(CPArraySavedSize savedSize) const;
    // Size of the stream form.
    unsigned int GetPutSize() const { return mCount * mItemSize + 16; }

    // Index errors throw CPException 7 before anything changes.
    virtual void SetArrayItem(unsigned int index, const void* item);
    virtual void GetArrayItem(unsigned int index, void* item) const;
    virtual void AddItem(const void* item, unsigned int* index = nullptr);
    // Index 0 throws; an index above the count appends.
    virtual void InsertItem(unsigned int index, const void* item);
    virtual void DeleteItem(unsigned int index);
    virtual void MoveItemToIndex(unsigned int from, unsigned int to);
    virtual void SwapItems(unsigned int a, unsigned int b);

    // Per-item stored-form hooks: convert one item image (of this array or a
    // copy of it) to or from an encoding; a plain array leaves it alone.
    virtual void EncodeItem(void* item, const CPDataEncoding& encoding) const;
    virtual void DecodeItem(void* item, const CPDataEncoding& encoding) const;
    void EncodeArray(const CPDataEncoding& encoding);
    void DecodeArray(const CPDataEncoding& encoding);

    virtual bool Search(const void* key, void* context, CPArraySearchFunc func, unsigned int* index) const;
    // False when the visitor stopped the walk.
    virtual bool DoForEachItem(void* context, CPArrayVisitFunc func);
    virtual bool DoForEachItem(void* context, unsigned int from, unsigned int to, CPArrayVisitFunc func);
    // In-place quicksort; every swap goes through SwapItems. False when empty.
    virtual bool SortArray(void* context, CPArrayCompareFunc func);
    virtual void InsertSortedItem(const void* item, void* context, CPArrayCompareFunc func, unsigned int* index);
    // False when the array is empty or the key sorts after every item;
    // otherwise the place of the first item not before the key.
    virtual bool FindSortedItem(const void* key, void* context, CPArrayCompareFunc func, unsigned int* index,
                                bool* exact) const;

    // Replaces the whole content with `count` stored items (the last step of
    // reading the stream form), decoding each when an encoding is given.
    virtual void LoadStoredItems(unsigned int count, const void* items, const CPDataEncoding* encoding);

    // Memory-block form with the byte order of the count chosen by the
    // caller and, given an encoding, every item passed through the item
    // hooks; the persistence layer's encoded forms stand on these.
    void LoadFromBlock(const void* block, unsigned int size, bool swapCount, const CPDataEncoding* encoding);
    void SaveToBlock(void* block, unsigned int size, bool swapCount, const CPDataEncoding* encoding) const;
    void LoadFromHandleBlock(Handle handle, bool swapCount, const CPDataEncoding* encoding);
    void SaveToHandleBlock(Handle* handle, CPArraySavedSize savedSize, bool swapCount,
                           const CPDataEncoding* encoding) const;
    // Address of item `index` (1-based, unchecked), for the typed layers.
    void* ItemAddress(unsigned int index) { return mBlock.data() + std::size_t(index - 1) * mItemSize; }
    const void* ItemAddress(unsigned int index) const { return mBlock.data() + std::size_t(index - 1) * mItemSize; }

protected:
    void CheckIndex(unsigned int index) const;
    // The width of the count that a block of `size` bytes holds: 2 or 4,
    // otherwise throws the bare short 8.
    unsigned int CountWidthOfBlock(unsigned int size) const;
    unsigned int CountWidthForSave(unsigned int size) const;

private:
    void EnsureBlock();
    // The room the block grows by cleared unless `forOverwrite`.
    void SetCapacity(unsigned int capacity, bool forOverwrite = false);
    void GrowForOneMore();
    void AppendItems(unsigned int count, const void* data, bool byBlock);
    bool IsInsideBlock(const void* p) const;

    unsigned int mItemSize;
    unsigned int mBlockSize;
    unsigned int mCapacity = 0;  // 0 while there is no block
    CPArrayBytes mBlock;
};

// Typed view over an array. `Base` is CPArray or one of its subclasses
// (CPBroadcastArray_T uses the broadcasting one).
template <class T, class Base = CPArray>
class CPArray_T : public Base {
public:
    using SearchFunc = bool (*)(const T& key, const T& item, unsigned int index, void* context);
    using VisitFunc = void (*)(T& item, unsigned int index, void* context, bool& stop);
    using CompareFunc = std::int64_t (*)(const T& key, const T& item, unsigned int index, void* context);

    explicit CPArray_T(unsigned int blockSize = 5) : Base(sizeof(T), blockSize) {}

    void SetArrayItem(unsigned int index, const T& item) { Untyped().SetArrayItem(index, &item); }
    void GetArrayItem(unsigned int index, T* item) const { Untyped().GetArrayItem(index, item); }
    void AddItem(const T& item, unsigned int* index = nullptr) { Untyped().AddItem(&item, index); }
    void InsertItem(unsigned int index, const T& item) { Untyped().InsertItem(index, &item); }

    void EncodeItem(void* item, const CPDataEncoding& encoding) const override
    {
        EncodeItem(static_cast<T*>(item), encoding);
    }
    void DecodeItem(void* item, const CPDataEncoding& encoding) const override
    {
        DecodeItem(static_cast<T*>(item), encoding);
    }
    // Typed hooks; CPEncodableArray_T calls the item's own Encode and Decode.
    virtual void EncodeItem(T*, const CPDataEncoding&) const {}
    virtual void DecodeItem(T*, const CPDataEncoding&) const {}

    bool Search(const T& key, void* context, SearchFunc func, unsigned int* index) const
    {
        Typed<SearchFunc> typed{func, context};
        return Untyped().Search(&key, &typed, &SearchThunk, index);
    }
    bool SortArray(void* context, CompareFunc func)
    {
        Typed<CompareFunc> typed{func, context};
        return Untyped().SortArray(&typed, &CompareThunk);
    }
    void InsertSortedItem(const T& item, void* context, CompareFunc func, unsigned int* index)
    {
        Typed<CompareFunc> typed{func, context};
        Untyped().InsertSortedItem(&item, &typed, &CompareThunk, index);
    }
    bool FindSortedItem(const T& key, void* context, CompareFunc func, unsigned int* index, bool* exact) const
    {
        Typed<CompareFunc> typed{func, context};
        return Untyped().FindSortedItem(&key, &typed, &CompareThunk, index, exact);
    }
    bool DoForEachItem(void* context, VisitFunc func)
    {
        Typed<VisitFunc> typed{func, context};
        return Untyped().DoForEachItem(&typed, &VisitThunk);
    }
    bool DoForEachItem(void* context, unsigned int from, unsigned int to, VisitFunc func)
    {
        Typed<VisitFunc> typed{func, context};
        return Untyped().DoForEachItem(&typed, from, to, &VisitThunk);
    }

private:
    template <class F>
    struct Typed {
        F func;
        void* context;
    };
    static bool SearchThunk(const void* key, const void* item, unsigned int index, void* context)
    {
        auto* typed = static_cast<Typed<SearchFunc>*>(context);
        return typed->func(*static_cast<const T*>(key), *static_cast<const T*>(item), index, typed->context);
    }
    static std::int64_t CompareThunk(const void* key, const void* item, unsigned int index, void* context)
    {
        auto* typed = static_cast<Typed<CompareFunc>*>(context);
        return typed->func(*static_cast<const T*>(key), *static_cast<const T*>(item), index, typed->context);
    }
    static void VisitThunk(void* item, unsigned int index, void* context, bool& stop)
    {
        auto* typed = static_cast<Typed<VisitFunc>*>(context);
        typed->func(*static_cast<T*>(item), index, typed->context, stop);
    }

    // Calls through the untyped interface so that overrides of subclasses run.
    CPArray& Untyped() { return *this; }
    const CPArray& Untyped() const { return *this; }
};

// Array of object pointers; it never owns what they point to.
class CPObjectArray : public CPArray {
public:
    explicit CPObjectArray(unsigned int blockSize = 5);

    // New places hold null.
    unsigned int SetNumItems(unsigned int count) override;

    void* GetObject(unsigned int index) const;
    void SetObject(unsigned int index, void* object);
    // A null pointer is ignored.
    void AddObject(void* object);
    // False for null or for a pointer already present.
    bool AddUniqueObject(void* object);
    bool FindObject(const void* object, unsigned int* index) const;
    // Deletes the first place holding `object`; false for null or absent.
    bool RemoveObject(const void* object);
    void RemoveObject(unsigned int index);

    using ObjectSearchFunc = bool (*)(const void* key, void* object, unsigned int index, void* context);
    using ObjectVisitFunc = void (*)(void* object, unsigned int index, void* context, bool& stop);
    bool SearchObject(const void* key, void* context, ObjectSearchFunc func, unsigned int* index) const;
    bool DoForEachObject(void* context, ObjectVisitFunc func);
};

template <class T>
class CPObjectArray_T : public CPObjectArray {
public:
    using SearchFunc = bool (*)(const void* key, T* object, unsigned int index, void* context);

    explicit CPObjectArray_T(unsigned int blockSize = 5) : CPObjectArray(blockSize) {}

    T* GetObject(unsigned int index) const { return static_cast<T*>(CPObjectArray::GetObject(index)); }
    void SetObject(unsigned int index, T* object) { CPObjectArray::SetObject(index, object); }
    void AddObject(T* object) { CPObjectArray::AddObject(object); }
    bool AddUniqueObject(T* object) { return CPObjectArray::AddUniqueObject(object); }
    bool FindObject(const T* object, unsigned int* index) const { return CPObjectArray::FindObject(object, index); }
    bool RemoveObject(const T* object) { return CPObjectArray::RemoveObject(object); }
    void RemoveObject(unsigned int index) { CPObjectArray::RemoveObject(index); }
    bool SearchObject(const void* key, void* context, SearchFunc func, unsigned int* index) const
    {
        Typed typed{func, context};
        return CPObjectArray::SearchObject(key, &typed, &SearchThunk, index);
    }

private:
    struct Typed {
        SearchFunc func;
        void* context;
    };
    static bool SearchThunk(const void* key, void* object, unsigned int index, void* context)
    {
        auto* typed = static_cast<Typed*>(context);
        return typed->func(key, static_cast<T*>(object), index, typed->context);
    }
};
