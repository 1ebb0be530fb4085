#pragma once
// The stored forms of arrays that need a data encoding.
//
// Stream form, integers in the encoding's byte order:
//   offset 0  4 bytes  item count (unsigned)
//   offset 4  4 bytes  item size in bytes (unsigned)
//   offset 8           count x item size bytes of items, each passed
//                      through the array's EncodeItem when the encoding is
//                      not the native one
//
// Encoded memory-block form: the memory-block form of CPArray (a 2- or
// 4-byte count deduced from the block size, then the items) with the count
// in the encoding's byte order and every item passed through
// EncodeItem/DecodeItem.

#include "framework/core/CPCollections.h"
#include "framework/persistence/CPDataUtils.h"
#include "framework/persistence/CPStream.h"

// Writes the stream form; the array itself is left unchanged.
void CPPutArrayTo(const CPArray& array, CPStream& stream, const CPDataEncoding& encoding);
// Replaces the array's items with those of the stream form. A stored item
// size other than the array's leaves the array empty and skips exactly the
// stored items, so what follows in the stream reads correctly. A stream that
// ends early throws CPException(kCPStreamEndError) and the array keeps its
// items.
void CPGetArrayFrom(CPArray& array, CPStream& stream, const CPDataEncoding& encoding);

// Loading appends; a count width other than 2 or 4 bytes throws the bare
// short 8, as does a count that claims more items than the block holds.
void CPLoadArrayFromPtr(CPArray& array, const void* block, unsigned int size, const CPDataEncoding& encoding);
void CPSaveArrayToPtr(const CPArray& array, void* block, unsigned int size, const CPDataEncoding& encoding);
// Nothing for a null handle.
void CPLoadArrayFromHandle(CPArray& array, Handle handle, const CPDataEncoding& encoding);
// Sizes *handle to the array's GetSaveSize, making one when it is null.
void CPSaveArrayToHandle(const CPArray& array, Handle* handle, CPArraySavedSize savedSize,
                         const CPDataEncoding& encoding);

// An array of persistent records: its items convert themselves with their
// own Encode(encoding) and Decode(encoding), and the array writes itself to
// a stream in the stream form above.
template <class T>
class CPEncodableArray_T : public CPArray_T<T>, public CPPersistent {
public:
    explicit CPEncodableArray_T(unsigned int blockSize = 5) : CPArray_T<T>(blockSize) {}

    using CPArray_T<T>::EncodeItem;
    using CPArray_T<T>::DecodeItem;
    void EncodeItem(T* item, const CPDataEncoding& encoding) const override { item->Encode(encoding); }
    void DecodeItem(T* item, const CPDataEncoding& encoding) const override { item->Decode(encoding); }

    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override { CPGetArrayFrom(*this, stream, encoding); }
    void PutTo(CPStream& stream, const CPDataEncoding& encoding) override { CPPutArrayTo(*this, stream, encoding); }
};
