#pragma once
// The observer pair through which every change travels. A broadcaster sends
// each message (a four-character family, a code and a pointer to data owned
// by the sender for the duration of the call) to its listeners in the order
// they were added; each listener keeps the broadcasters it is attached to, so
// either side may be destroyed first.

#include "framework/core/CPCollections.h"
#include "framework/core/CPException.h"

class CPBroadcaster;

class CPListener {
public:
    CPListener();
    CPListener(const CPListener&) = delete;
    CPListener& operator=(const CPListener&) = delete;
    // Detaches from every broadcaster still attached.
    virtual ~CPListener();

    // Must tolerate any family and code it does not know.
    virtual void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) = 0;

    // Kept in step by the broadcaster's side.
    void AddBroadcaster(CPBroadcaster* broadcaster);
    void RemoveBroadcaster(CPBroadcaster* broadcaster);
    void RemoveBroadcasters();

private:
    void DetachAll() noexcept;

    CPObjectArray_T<CPBroadcaster> mBroadcasters;  // once per attachment
};

class CPBroadcaster {
public:
    CPBroadcaster();
    CPBroadcaster(const CPBroadcaster&) = delete;
    CPBroadcaster& operator=(const CPBroadcaster&) = delete;
    virtual ~CPBroadcaster();

    // With `unique` and `listener` already there: nothing, returns true.
    // Otherwise attaches it (once more) and returns false.
    bool AddListener(CPListener* listener, bool unique);
    void RemoveListener(CPListener* listener);
    bool IsListening(const CPListener* listener) const;
    void RemoveListeners();

    // Every listener hears the message, even after one of them has failed;
    // what the first one that failed threw then reaches the caller, so that
    // the failure is told where the change started. A caller that may not
    // throw (a destructor) catches it.
    void BroadcastMessage(unsigned int message, unsigned int code, void* data);

    // The flag is kept for callers that switch it around bulk copies; messages
    // go out whatever its value.
    void StartBroadcasting() { mBroadcasting = true; }
    void StopBroadcasting() { mBroadcasting = false; }
    bool SetBroadcasting(bool on);
    bool IsBroadcasting() const { return mBroadcasting; }

    // Removes the places emptied during a broadcast.
    void CleanUpListeners();

private:
    struct BroadcastFrame;

    CPObjectArray_T<CPListener> mListeners;  // a place may be null during a broadcast
    bool mBroadcasting = true;
    bool mInBroadcast = false;
    bool mCleanUpNeeded = false;
    BroadcastFrame* mInnermostFrame = nullptr;
};

// 'ARAY' message codes of broadcasting arrays. The data of the item codes
// points to the 1-based index as an unsigned 32-bit value; that of moves and
// swaps to two consecutive unsigned 32-bit indices (first, second).
inline constexpr unsigned int kCPArrayMessage = 'ARAY';
enum CPArrayMessageCode : unsigned int {
    kCPArrayWillClear = 1,
    kCPArrayCleared = 2,
    kCPArrayLoadingStarts = 3,
    kCPArrayLoadingEnds = 4,
    kCPArrayItemReplaced = 5,
    kCPArrayItemAdded = 6,
    kCPArrayItemInserted = 7,  // the index asked for, which may exceed the count
    kCPArrayItemDeleted = 8,
    kCPArrayItemMoved = 9,
    kCPArrayItemsSwapped = 10,
};

// A growable array that reports every change of its items with 'ARAY'.
class CPBroadcastArray : public CPArray, public CPBroadcaster {
public:
    explicit CPBroadcastArray(unsigned int itemSize, unsigned int blockSize = 5);
    // A copy has the items of the source and no listeners.
    CPBroadcastArray(const CPBroadcastArray& other);
    // Keeps its listeners; they see the copy as one load (3, then 4).
    CPBroadcastArray& operator=(const CPBroadcastArray& other);
    CPBroadcastArray& operator=(const CPArray& other);

    // Returns whether loading was already on.
    bool StartLoading();
    // Returns whether loading was on.
    bool EndLoading();
    bool IsLoading() const { return mLoading; }

    void Clear() override;
    void LoadItems(unsigned int count, const void* data) override;
    void LoadItems(unsigned int count, const void* data, const CPDataEncoding& encoding) override;
    void LoadStoredItems(unsigned int count, const void* items, const CPDataEncoding* encoding) override;
    void SetArrayItem(unsigned int index, const void* item) override;
    void AddItem(const void* item, unsigned int* index = nullptr) override;
    void InsertItem(unsigned int index, const void* item) override;
    void DeleteItem(unsigned int index) override;
    void MoveItemToIndex(unsigned int from, unsigned int to) override;
    void SwapItems(unsigned int a, unsigned int b) override;

private:
    void BroadcastIndex(unsigned int code, unsigned int index);
    void BroadcastPair(unsigned int code, unsigned int first, unsigned int second);

    bool mLoading = false;
};

template <class T>
class CPBroadcastArray_T : public CPArray_T<T, CPBroadcastArray> {
public:
    explicit CPBroadcastArray_T(unsigned int blockSize = 5) : CPArray_T<T, CPBroadcastArray>(blockSize) {}
};

// Scoped bulk load: listeners hear 'loading starts' once when it begins and
// 'loading ends' once when the outermost guard ends.
class CPStackArrayLoad {
public:
    explicit CPStackArrayLoad(CPBroadcastArray& array) : mArray(array), mWasLoading(array.StartLoading()) {}
    // A listener's failure is kept for the user (CPKeepFailure): a
    // destructor throws nothing.
    ~CPStackArrayLoad()
    {
        if (!mWasLoading)
            CPKeepingFailures([this] { mArray.EndLoading(); });
    }
    CPStackArrayLoad(const CPStackArrayLoad&) = delete;
    CPStackArrayLoad& operator=(const CPStackArrayLoad&) = delete;

private:
    CPBroadcastArray& mArray;
    bool mWasLoading;
};
