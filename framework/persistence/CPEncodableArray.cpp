#include "framework/persistence/CPEncodableArray.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/core/CPException.h"

namespace {

void SkipBytes(CPStream& stream, std::uint64_t count)
{
    unsigned char scrap[4096];
    while (count > 0) {
        const auto chunk = static_cast<unsigned int>(std::min<std::uint64_t>(count, sizeof scrap));
        stream.ReadData(scrap, chunk);
        count -= chunk;
    }
}

}  // namespace

void CPPutArrayTo(const CPArray& array, CPStream& stream, const CPDataEncoding& encoding)
{
    const std::uint32_t count = array.GetNumItems();
    stream.WriteLong(CPEncodeNumber(count, encoding));
    stream.WriteLong(CPEncodeNumber(std::uint32_t(array.GetItemSize()), encoding));
    if (count == 0)
        return;
    const unsigned int size = array.GetItemsSize();
    if (CPNeedEncoding(encoding)) {
        std::vector<unsigned char> items(size);
        array.SaveEncodedItems(items.data(), encoding);
        stream.WriteData(items.data(), size);
    } else
        stream.WriteData(array.ItemAddress(1), size);
}

void CPGetArrayFrom(CPArray& array, CPStream& stream, const CPDataEncoding& encoding)
{
    std::uint32_t count = 0;
    std::uint32_t itemSize = 0;
    stream.ReadLong(&count);
    stream.ReadLong(&itemSize);
    count = CPDecodeNumber(count, encoding);
    itemSize = CPDecodeNumber(itemSize, encoding);
    const std::uint64_t bytes = std::uint64_t(count) * itemSize;
    // Refused before anything is allocated on the word of the stored count.
    if (bytes > stream.GetRemainingLength())
        throw CPException(kCPStreamEndError);
    if (itemSize != array.GetItemSize()) {
        SkipBytes(stream, bytes);
        array.LoadStoredItems(0, nullptr, nullptr);
        return;
    }
    std::vector<unsigned char> items(bytes);
    if (bytes > 0)
        stream.ReadData(items.data(), static_cast<unsigned int>(bytes));
    array.LoadStoredItems(count, items.data(), CPNeedEncoding(encoding) ? &encoding : nullptr);
}

void CPLoadArrayFromPtr(CPArray& array, const void* block, unsigned int size, const CPDataEncoding& encoding)
{
    array.LoadFromBlock(block, size, CPNeedByteSwapping(encoding), &encoding);
}

void CPSaveArrayToPtr(const CPArray& array, void* block, unsigned int size, const CPDataEncoding& encoding)
{
    array.SaveToBlock(block, size, CPNeedByteSwapping(encoding), &encoding);
}

void CPLoadArrayFromHandle(CPArray& array, Handle handle, const CPDataEncoding& encoding)
{
    array.LoadFromHandleBlock(handle, CPNeedByteSwapping(encoding), &encoding);
}

void CPSaveArrayToHandle(const CPArray& array, Handle* handle, CPArraySavedSize savedSize,
                         const CPDataEncoding& encoding)
{
    array.SaveToHandleBlock(handle, savedSize, CPNeedByteSwapping(encoding), &encoding);
}
