#include "framework/core/CPList.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Record-set messages a list reacts to.
constexpr unsigned int kRecordSetMessage = 'RSRC';
enum : unsigned int {
    kRecordsLoadingStarts = 2,
    kRecordsLoadingEnds = 3,
    kRecordAdded = 4,
    kRecordReplaced = 5,
    kRecordRenamed = 6,
    kRecordRemoved = 8,
    kRecordsMovingStart = 9,
    kRecordsMovingEnd = 10,
    kRecordMoved = 11,
    kRecordsSorted = 12,
};

template <class T>
T ReadValue(const void* data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

}  // namespace

CPList::CPList(CPBroadcastArray* array)
{
    DependUpon(array);
}

CPList::CPList(CPListRecordSource* set)
{
    DependUpon(set);
}

CPBroadcastArray* CPList::DependUpon(CPBroadcastArray* array)
{
    if (array) {
        // Attached once only: following the same array again must not make
        // every message count twice.
        array->AddListener(this, true);
        SetNbOfLines(array->GetNumItems());
    }
    mArray = array;
    mResourceSet = nullptr;
    return array;
}

CPListRecordSource* CPList::DependUpon(CPListRecordSource* set)
{
    if (set) {
        set->GetListBroadcaster()->AddListener(this, true);
        SetNbOfLines(set->GetListRecordCount());
    }
    mResourceSet = set;
    mArray = nullptr;
    return set;
}

bool CPList::GetArray(CPBroadcastArray** array)
{
    *array = mArray;
    return mArray != nullptr;
}

bool CPList::GetResourceSet(CPListRecordSource** set)
{
    *set = mResourceSet;
    return mResourceSet != nullptr;
}

void CPList::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (mArray && from == static_cast<CPBroadcaster*>(mArray) && message == kCPArrayMessage)
        ListenToArray(code, data);
    else if (mResourceSet && from == mResourceSet->GetListBroadcaster() && message == kRecordSetMessage)
        ListenToRecordSet(code, data);
}

void CPList::ListenToArray(unsigned int code, const void* data)
{
    switch (code) {
        case kCPArrayCleared: Clear(); return;
        case kCPArrayLoadingStarts: StartLoading(); return;
        case kCPArrayLoadingEnds: EndLoading(); return;
        case kCPArrayItemMoved:
        case kCPArrayItemsSwapped: LinesChanged(); return;
        default: break;
    }
    if (!data)
        return;
    const auto index = ReadValue<std::uint32_t>(data);
    if (index == 0)
        return;
    switch (code) {
        case kCPArrayItemReplaced: LineChanged(long(index) - 1); break;
        case kCPArrayItemAdded:
        case kCPArrayItemInserted:
            // An insertion past the end carries the index asked for; the item
            // itself went to the end.
            AddLines(1, long(std::min(index, mArray->GetNumItems())) - 1);
            break;
        case kCPArrayItemDeleted: RemoveLines(1, long(index) - 1); break;
        default: break;
    }
}

void CPList::ListenToRecordSet(unsigned int code, const void* data)
{
    switch (code) {
        case kRecordsLoadingStarts: StartLoading(); break;
        case kRecordsLoadingEnds: EndLoading(); break;
        case kRecordAdded:
            if (data) {
                const unsigned int index = mResourceSet->GetListRecordIndex(ReadValue<short>(data));
                if (index > 0)
                    AddLines(1, long(index) - 1);
            }
            break;
        case kRecordRemoved:
            if (data) {
                const unsigned int index = ReadValue<unsigned short>(data);
                if (index > 0)
                    RemoveLines(1, long(index) - 1);
            }
            break;
        case kRecordReplaced:
        case kRecordRenamed:
        case kRecordMoved:
        case kRecordsSorted: LinesChanged(); break;
        case kRecordsMovingStart: StartMovingLines(); break;
        case kRecordsMovingEnd: EndMovingLines(); break;
        default: break;
    }
}

unsigned long CPList::GetNbOfLines()
{
    return 0;
}

unsigned long CPList::SetNbOfLines(unsigned long count)
{
    const long long difference = static_cast<long long>(count) - static_cast<long long>(GetNbOfLines());
    if (difference > 0)
        AddLines(static_cast<unsigned long>(difference), 0);
    else if (difference < 0)
        RemoveLines(static_cast<unsigned long>(-difference), 0);
    return GetNbOfLines();
}

void CPList::Clear()
{
    SetNbOfLines(0);
}

bool CPList::StartLoading()
{
    const bool wasLoading = mLoading;
    mLoading = true;
    return wasLoading;
}

bool CPList::EndLoading()
{
    if (!mLoading)
        return false;
    if (mArray)
        SetNbOfLines(mArray->GetNumItems());
    mLoading = false;
    return true;
}

unsigned long CPList::AddLines(unsigned long count, long)
{
    return GetNbOfLines() + count;
}

unsigned long CPList::RemoveLines(unsigned long count, long)
{
    return GetNbOfLines() - count;
}

bool CPList::CanMoveLines()
{
    return mCanMoveLines;
}

bool CPList::SetCanMoveLines(bool can)
{
    mCanMoveLines = can;
    LinesChanged();
    return can;
}

void CPList::StartMovingLines() {}

void CPList::EndMovingLines() {}

void CPList::MoveLine(long from, long to)
{
    if (mArray)
        mArray->MoveItemToIndex(static_cast<unsigned int>(from + 1), static_cast<unsigned int>(to + 1));
    else if (mResourceSet)
        mResourceSet->MoveListRecord(static_cast<unsigned int>(from + 1), static_cast<unsigned int>(to + 1));
}

bool CPList::CanDragLines()
{
    return mCanDragLines;
}

bool CPList::SetCanDragLines(bool can)
{
    return mCanDragLines = can;
}

bool CPList::CanDropLines()
{
    return mCanDropLines;
}

bool CPList::SetCanDropLines(bool can)
{
    return mCanDropLines = can;
}
