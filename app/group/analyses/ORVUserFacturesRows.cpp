/*
 * Keeps the invoice rows in memory and moves them to and from a marked, versioned stream block.
 * Reading fills a separate array and checks both markers before it replaces the kept rows and
 * raises the valid flag. Taking the rows lowers that flag, so one successful read serves one
 * taker.
 */
#include "app/group/analyses/ORVUserFacturesRows.h"

#include "framework/core/CPException.h"

namespace {

[[noreturn]] void ThrowDamaged()
{
    throw CPException(kORVFacturesRowsErrorList, kORVFacturesRowsErrorIndex);
}

void ExpectMarker(CPStream& stream, std::uint32_t marker, const CPDataEncoding& encoding)
{
    std::uint32_t read = 0;
    stream.ReadLong(&read);
    // Compared after decoding, so one constant serves whichever byte order the encoding uses.
    if (CPDecodeNumber(read, encoding) != marker)
        ThrowDamaged();
}

// The rows' block must hold rows of our size, as many as the stream has
// room for with the end marker behind them; checked before anything is
// allocated or read.
void ExpectRowsBlock(CPStream& stream, const CPDataEncoding& encoding)
{
    std::uint32_t header[2] = {0, 0};
    unsigned int count = sizeof header;
    // Peeking leaves the stream in place: the array's own reader must still find the count and the
    // row size. `count` comes back as the number of bytes obtained.
    stream.PeekData(header, &count);
    if (count != sizeof header)
        throw CPException(kCPStreamEndError);
    // Held in 64 bits because a damaged count could wrap the product below: 0x20000000 rows of 8
    // bytes would give 0 in 32 bits.
    const std::uint64_t rows = CPDecodeNumber(header[0], encoding);
    if (CPDecodeNumber(header[1], encoding) != sizeof(FacturesDataItem))
        ThrowDamaged();
    // The header is still unread, so it counts too: 3 rows need 8 + 24 + 4 = 36 bytes.
    if (sizeof header + rows * sizeof(FacturesDataItem) + 4 > stream.GetRemainingLength())
        ThrowDamaged();
}

}  // namespace

void ORVUserFacturesRows::SetRows(const CPArray& rows)
{
    // The kept rows go first, so `rows` must not be the kept array itself.
    mRows.Clear();
    mRows.LoadArray(rows);
}

bool ORVUserFacturesRows::TakeRows(CPArray_T<FacturesDataItem>** rows)
{
    // On false, `*rows` is left untouched.
    if (!mValid)
        return false;
    *rows = &mRows;
    mValid = false;
    return true;
}

void ORVUserFacturesRows::PutTo(CPStream& stream, const CPDataEncoding& encoding)
{
    // The valid flag is not written; the rows go out whether it is set or not.
    stream.WriteVersion(kORVFacturesRowsVersion, encoding);
    stream.WriteLong(CPEncodeNumber(kORVFacturesRowsStartMarker, encoding));
    mRows.PutTo(stream, encoding);
    stream.WriteLong(CPEncodeNumber(kORVFacturesRowsEndMarker, encoding));
}

void ORVUserFacturesRows::GetFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    unsigned int version = 0;
    stream.ReadVersion(&version, encoding);
    if (version != kORVFacturesRowsVersion)
        throw short(kORVFacturesRowsVersionError);
    ExpectMarker(stream, kORVFacturesRowsStartMarker, encoding);
    ExpectRowsBlock(stream, encoding);
    CPEncodableArray_T<FacturesDataItem> read{5};
    read.GetFrom(stream, encoding);
    ExpectMarker(stream, kORVFacturesRowsEndMarker, encoding);
    mRows.Clear();
    mRows.LoadArray(read);
    mValid = true;
}
