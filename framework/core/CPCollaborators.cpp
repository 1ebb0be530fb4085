/*
 * Delivers messages from broadcasters to listeners, and reports the changes of an array as such
 * messages. An attachment is recorded on both sides: AddListener and RemoveListener change the
 * broadcaster's list, then have the listener change its own, so either side can tell the other
 * when it is destroyed. BroadcastMessage walks the list by index and copes with nested broadcasts,
 * removals and the broadcaster's own destruction from inside a listener. CPBroadcastArray wraps
 * the CPArray operations: single item changes are announced after the base call, bulk loads
 * between a start and an end message.
 */
#include "framework/core/CPCollaborators.h"

#include <exception>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------
// Listener

CPListener::CPListener() : mBroadcasters(5) {}

CPListener::~CPListener()
{
    DetachAll();
}

void CPListener::AddBroadcaster(CPBroadcaster* broadcaster)
{
    // Changes this side only; an attachment starts at CPBroadcaster::AddListener, which calls
    // this.
    mBroadcasters.AddObject(broadcaster);
}

void CPListener::RemoveBroadcaster(CPBroadcaster* broadcaster)
{
    mBroadcasters.RemoveObject(broadcaster);
}

void CPListener::RemoveBroadcasters()
{
    DetachAll();
}

// Each RemoveListener also takes the broadcaster off our list, so the list
// shrinks at every step; an error ends the loop.
void CPListener::DetachAll() noexcept
{
    try {
        while (mBroadcasters.GetNumItems() > 0) {
            CPBroadcaster* broadcaster = mBroadcasters.GetObject(1);
            if (broadcaster)
                broadcaster->RemoveListener(this);
            else
                mBroadcasters.RemoveObject(1u);
        }
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------
// Broadcaster

// One running BroadcastMessage. The broadcaster marks every running frame
// when it is destroyed, so that a listener may delete it from inside
// ListenTo without the loop touching freed memory.
struct CPBroadcaster::BroadcastFrame {
    BroadcastFrame* outer;
    bool destroyed = false;
};

CPBroadcaster::CPBroadcaster() : mListeners(5) {}

CPBroadcaster::~CPBroadcaster()
{
    // All frames are marked, not just the innermost: when broadcasts are nested, the outer loops
    // also come back to an object that is gone.
    for (BroadcastFrame* frame = mInnermostFrame; frame; frame = frame->outer)
        frame->destroyed = true;
    for (unsigned int i = 1; i <= mListeners.GetNumItems(); ++i) {
        if (CPListener* listener = mListeners.GetObject(i)) {
            try {
                // Tells the listener directly; going through RemoveListener would change
                // mListeners under this index loop.
                listener->RemoveBroadcaster(this);
            } catch (...) {
            }
        }
    }
}

bool CPBroadcaster::AddListener(CPListener* listener, bool unique)
{
    if (!listener)
        return false;
    // The result only tells whether the listener was already there; null also gives false.
    if (unique && IsListening(listener))
        return true;
    mListeners.AddObject(listener);
    listener->AddBroadcaster(this);
    return false;
}

void CPBroadcaster::RemoveListener(CPListener* listener)
{
    if (!listener)
        return;
    if (mInBroadcast) {
        // The running loop walks the places by index: empty the place now,
        // remove it when the outermost broadcast ends.
        unsigned int index = 0;
        if (mListeners.FindObject(listener, &index))
            mListeners.SetObject(index, nullptr);
        mCleanUpNeeded = true;
    } else {
        mListeners.RemoveObject(listener);
    }
    // DetachAll relies on this call: it takes the entry off the listener's list and lets that loop
    // come to its end.
    listener->RemoveBroadcaster(this);
}

bool CPBroadcaster::IsListening(const CPListener* listener) const
{
    return listener && mListeners.FindObject(listener, nullptr);
}

void CPBroadcaster::RemoveListeners()
{
    // Works from a copy because RemoveListener changes mListeners. A listener attached twice is in
    // the copy twice and is removed twice.
    std::vector<CPListener*> listeners;
    for (unsigned int i = 1; i <= mListeners.GetNumItems(); ++i)
        if (CPListener* listener = mListeners.GetObject(i))
            listeners.push_back(listener);
    for (CPListener* listener : listeners)
        RemoveListener(listener);
}

bool CPBroadcaster::SetBroadcasting(bool on)
{
    return std::exchange(mBroadcasting, on);
}

void CPBroadcaster::CleanUpListeners()
{
    // Backwards, so that a removal shifts only places already checked.
    for (unsigned int i = mListeners.GetNumItems(); i >= 1; --i)
        if (!mListeners.GetObject(i))
            mListeners.RemoveObject(i);
    mCleanUpNeeded = false;
}

void CPBroadcaster::BroadcastMessage(unsigned int message, unsigned int code, void* data)
{
    // Nobody to tell: nothing to do (a clean-up owed waits for the next).
    if (mListeners.GetNumItems() == 0)
        return;
    // The frame lives on this call's stack and links to the broadcast it is nested in, if there is
    // one.
    BroadcastFrame frame{mInnermostFrame};
    mInnermostFrame = &frame;
    // A nested broadcast finds true here and puts true back, so only the outermost one cleans up.
    const bool wasInBroadcast = std::exchange(mInBroadcast, true);
    // A listener that fails keeps none of the others from hearing the
    // message; the first failure goes on to the sender once they all have.
    std::exception_ptr failure;
    // The count is read again at every step: listeners added meanwhile are
    // served in this same broadcast.
    for (unsigned int i = 1; i <= mListeners.GetNumItems(); ++i) {
        CPListener* listener = mListeners.GetObject(i);
        if (!listener)
            continue;
        try {
            listener->ListenTo(this, message, code, data);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        // Once the broadcaster is destroyed its members are gone: only locals are used from here,
        // and neither mInnermostFrame nor mInBroadcast is put back.
        if (frame.destroyed) {
            if (failure)
                std::rethrow_exception(failure);
            return;
        }
    }
    mInnermostFrame = frame.outer;
    mInBroadcast = wasInBroadcast;
    if (!wasInBroadcast && mCleanUpNeeded)
        CleanUpListeners();
    if (failure)
        std::rethrow_exception(failure);
}

// ---------------------------------------------------------------------------
// Broadcasting array

CPBroadcastArray::CPBroadcastArray(unsigned int itemSize, unsigned int blockSize) : CPArray(itemSize, blockSize) {}

CPBroadcastArray::CPBroadcastArray(const CPBroadcastArray& other) : CPArray(other), CPBroadcaster() {}

CPBroadcastArray& CPBroadcastArray::operator=(const CPBroadcastArray& other)
{
    return *this = static_cast<const CPArray&>(other);
}

CPBroadcastArray& CPBroadcastArray::operator=(const CPArray& other)
{
    if (this != &other) {
        // The inner scope ends the load before the return. Assigning an array to itself sends no
        // message.
        CPStackArrayLoad load(*this);
        CPArray::operator=(other);
    }
    return *this;
}

bool CPBroadcastArray::StartLoading()
{
    if (mLoading)
        return true;
    // Set before the message goes out, so a listener that starts a load in reply gets true and
    // causes no second start message.
    mLoading = true;
    BroadcastMessage(kCPArrayMessage, kCPArrayLoadingStarts, nullptr);
    return false;
}

bool CPBroadcastArray::EndLoading()
{
    if (!mLoading)
        return false;
    // Cleared first for the same reason: a listener may start a new load while it hears of this
    // end.
    mLoading = false;
    BroadcastMessage(kCPArrayMessage, kCPArrayLoadingEnds, nullptr);
    return true;
}

void CPBroadcastArray::BroadcastIndex(unsigned int code, unsigned int index)
{
    std::uint32_t data = index;
    BroadcastMessage(kCPArrayMessage, code, &data);
}

void CPBroadcastArray::BroadcastPair(unsigned int code, unsigned int first, unsigned int second)
{
    std::uint32_t data[2] = {first, second};
    BroadcastMessage(kCPArrayMessage, code, data);
}

void CPBroadcastArray::Clear()
{
    // Sent while the items are still there, so that listeners can look at them one last time.
    BroadcastMessage(kCPArrayMessage, kCPArrayWillClear, nullptr);
    CPArray::Clear();
    BroadcastMessage(kCPArrayMessage, kCPArrayCleared, nullptr);
}

void CPBroadcastArray::LoadItems(unsigned int count, const void* data)
{
    // The guard also ends the load when the base call throws.
    CPStackArrayLoad load(*this);
    CPArray::LoadItems(count, data);
}

void CPBroadcastArray::LoadItems(unsigned int count, const void* data, const CPDataEncoding& encoding)
{
    CPStackArrayLoad load(*this);
    CPArray::LoadItems(count, data, encoding);
}

void CPBroadcastArray::LoadStoredItems(unsigned int count, const void* items, const CPDataEncoding* encoding)
{
    // The base function calls the virtual Clear, so listeners hear 3, 1, 2 and then 4.
    CPStackArrayLoad load(*this);
    CPArray::LoadStoredItems(count, items, encoding);
}

void CPBroadcastArray::SetArrayItem(unsigned int index, const void* item)
{
    // The base call comes first: if it throws on a bad index, no change is announced.
    CPArray::SetArrayItem(index, item);
    BroadcastIndex(kCPArrayItemReplaced, index);
}

void CPBroadcastArray::AddItem(const void* item, unsigned int* index)
{
    // A local receives the place because the caller's index may be null while the message needs
    // it.
    unsigned int added = 0;
    CPArray::AddItem(item, &added);
    if (index)
        *index = added;
    BroadcastIndex(kCPArrayItemAdded, added);
}

void CPBroadcastArray::InsertItem(unsigned int index, const void* item)
{
    CPArray::InsertItem(index, item);
    BroadcastIndex(kCPArrayItemInserted, index);
}

void CPBroadcastArray::DeleteItem(unsigned int index)
{
    CPArray::DeleteItem(index);
    BroadcastIndex(kCPArrayItemDeleted, index);
}

void CPBroadcastArray::MoveItemToIndex(unsigned int from, unsigned int to)
{
    // The indices are checked even when both are equal, but then nothing moves and nothing is
    // sent.
    CPArray::MoveItemToIndex(from, to);
    if (from != to)
        BroadcastPair(kCPArrayItemMoved, from, to);
}

void CPBroadcastArray::SwapItems(unsigned int a, unsigned int b)
{
    CPArray::SwapItems(a, b);
    if (a != b)
        BroadcastPair(kCPArrayItemsSwapped, a, b);
}
