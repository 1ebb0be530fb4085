/*
 * Converts account records to and from the fixed-size blocks of the data fork, and reads and
 * writes those blocks at checked positions. On the way out a record is encoded into a zeroed
 * block, which then goes to the stream; on the way in the bytes are copied into a record and
 * decoded there. Decoding does not look at the block's type, so callers read the block header
 * first to choose between operation and split line. Damaged input ends in one exception, raised
 * before the stream is touched.
 */
#include "app/files/ORV3CompteFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <type_traits>

#include "app/files/ORVFileErrors.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPStream.h"

namespace {

[[noreturn]] void RefuseDamagedCompte()
{
    throw CPException(kContainerMessages, kCompteReadProblem);
}

// A length-prefixed text cut to `limit` characters (and to its field), the
// rest of the field zero.
template <std::size_t N>
void LimitText(unsigned char (&text)[N], unsigned char limit)
{
    static_assert(N >= 2);
    // The smallest of the three wins: a length byte of 120 with a limit of 99 gives 99. The stored
    // length is then rewritten and the bytes after the text cleared, so no remains of a longer
    // text stay in the field.
    const std::size_t length = std::min<std::size_t>({text[0], limit, N - 1});
    text[0] = static_cast<unsigned char>(length);
    std::memset(text + 1 + length, 0, N - 1 - length);
}

// The texts of the records as the account file keeps them.
void LimitTexts(Operation& op)
{
    LimitText(op.libelle, kORV3LibelleLimit);
    LimitText(op.noCheque, kORV3NoChequeLimit);
    LimitText(op.releve, kORV3ReleveLimit);
    LimitText(op.noPiece, kORV3NoPieceLimit);
}

void LimitTexts(SousOperation& line)
{
    LimitText(line.libelle, kORV3LibelleLimit);
}

// The record decoded straight into the caller's, which the walks read
// block after block: no copy of the whole record on the way.
template <class Record>
void DecodeInto(const unsigned char* bytes, Record* record, const CPDataEncoding& encoding)
{
    static_assert(std::is_trivially_copyable_v<Record>);
    // `bytes` must have sizeof(Record) readable bytes, 252 for an operation and 168 for a split
    // line. Copying also means the block needs no particular alignment.
    std::memcpy(static_cast<void*>(record), bytes, sizeof(Record));
    record->Decode(encoding);
}

// The record made from its stored bytes, then decoded. It is not
// default-constructed first: a default record reads the clock for dates the
// bytes replace anyway, once for every block read.
template <class Record>
Record DecodeAt(const unsigned char* bytes, const CPDataEncoding& encoding)
{
    static_assert(std::is_trivially_copyable_v<Record>);
    std::array<unsigned char, sizeof(Record)> raw;
    std::memcpy(raw.data(), bytes, sizeof raw);
    auto record = std::bit_cast<Record>(raw);
    record.Decode(encoding);
    return record;
}

// The record comes by value because Encode converts it in place; the caller's stays decoded. The
// smaller size decides what is copied: an operation's 252 bytes leave 4 zeros in a 256-byte block,
// a split line's 168 leave 88, and the header record's 382 lose their last byte in a field of 381.
template <class Record>
void EncodeInto(Record record, unsigned char* bytes, std::size_t size, const CPDataEncoding& encoding)
{
    record.Encode(encoding);
    std::memset(bytes, 0, size);
    std::memcpy(bytes, &record, std::min(size, sizeof record));
}

// The stream's position of a block that must lie whole inside the data.
void SeekWhole(CPStream& stream, unsigned long long position, unsigned int size, unsigned long long dataEnd)
{
    // The sum is made in 64 bits so that a position near the 32-bit limit cannot wrap and pass.
    // With 1000 bytes of data, a block of 256 at 512 ends at 768 and is accepted; one at 768 would
    // end at 1024 and is refused. The INT_MAX bound is there because SetMarker takes an int.
    if (position + size > dataEnd || position > static_cast<unsigned long long>(INT_MAX))
        RefuseDamagedCompte();
    stream.SetMarker(static_cast<int>(position), kCPFromStart);
}

}  // namespace

// Blocks ---------------------------------------------------------------------------

void ORV3CompteHeaderBloc::Put(const ORV3CompteInfos& record, const CPDataEncoding& encoding)
{
    *this = ORV3CompteHeaderBloc();
    EncodeInto(record, infos, sizeof infos, encoding);
}

ORV3CompteInfos ORV3CompteHeaderBloc::Get(const CPDataEncoding& encoding) const
{
    // One byte longer than the stored field, since DecodeAt copies the full 382 bytes of the
    // record; the last stays zero.
    unsigned char bytes[sizeof(ORV3CompteInfos)] = {};
    std::memcpy(bytes, infos, sizeof infos);
    return DecodeAt<ORV3CompteInfos>(bytes, encoding);
}

void ORV3CompteDataBloc::PutOperation(const ORV3Operation& record, const CPDataEncoding& encoding)
{
    EncodeInto(record, data, sizeof data, encoding);
}

void ORV3CompteDataBloc::PutSousOperation(const ORV3SousOperation& record, const CPDataEncoding& encoding)
{
    EncodeInto(record, data, sizeof data, encoding);
}

ORV3CompteDataHeader ORV3CompteDataBloc::GetHeader(const CPDataEncoding& encoding) const
{
    return DecodeAt<ORV3CompteDataHeader>(data, encoding);
}

// The texts come back as stored, uncut. GetHeader must have shown an operation: the bytes of a
// split line would be decoded here without complaint.
ORV3Operation ORV3CompteDataBloc::GetOperation(const CPDataEncoding& encoding) const
{
    return DecodeAt<ORV3Operation>(data, encoding);
}

ORV3SousOperation ORV3CompteDataBloc::GetSousOperation(const CPDataEncoding& encoding) const
{
    return DecodeAt<ORV3SousOperation>(data, encoding);
}

void ORV3CompteEndBloc::Put(CPDate closing, const CPDataEncoding& encoding)
{
    ORV3CompteDataHeader header(kEndOfData);
    // Both dates are set explicitly, as a default header takes its dates from the clock.
    header.creation = closing;
    header.modification = closing;
    EncodeInto(header, data, sizeof data, encoding);
}

ORV3CompteDataHeader ORV3CompteEndBloc::Get(const CPDataEncoding& encoding) const
{
    return DecodeAt<ORV3CompteDataHeader>(data, encoding);
}

// Record conversions ------------------------------------------------------------------

void FromOperation(const Operation& from, ORV3Operation* to)
{
    *to = from;
    // The cut is made on the copy, so the account's own record keeps its full texts.
    LimitTexts(*to);
}

void ToOperation(const ORV3Operation& from, Operation* to)
{
    // The same copy: the stored record and the account's share the layout.
    FromOperation(from, to);
}

// Needs just the 18 header bytes, so it can also read the end block, which has no more than that.
ORV3CompteDataHeader ORV3ReadBlocHeader(const unsigned char* block, const CPDataEncoding& encoding)
{
    return DecodeAt<ORV3CompteDataHeader>(block, encoding);
}

void ORV3ReadOperation(const unsigned char* block, Operation* to, const CPDataEncoding& encoding)
{
    DecodeInto(block, to, encoding);
    LimitTexts(*to);
}

void ORV3ReadSousOperation(const unsigned char* block, SousOperation* to, const CPDataEncoding& encoding)
{
    DecodeInto(block, to, encoding);
    LimitTexts(*to);
}

// A label may come out longer than 99 characters; ORV3LimitTexts brings the record to what
// ORV3ReadOperation gives.
void ORV3DecodeOperation(const unsigned char* block, Operation* to, const CPDataEncoding& encoding)
{
    DecodeInto(block, to, encoding);
}

void ORV3DecodeSousOperation(const unsigned char* block, SousOperation* to, const CPDataEncoding& encoding)
{
    DecodeInto(block, to, encoding);
}

// Harmless on a record already cut: the lengths are then within their limits and the cleared bytes
// are cleared again.
void ORV3LimitTexts(Operation& op)
{
    LimitTexts(op);
}

void ORV3LimitTexts(SousOperation& line)
{
    LimitTexts(line);
}

void FromSousOperation(const SousOperation& from, ORV3SousOperation* to)
{
    *to = from;
    LimitTexts(*to);
}

void ToSousOperation(const ORV3SousOperation& from, SousOperation* to)
{
    FromSousOperation(from, to);
}

void FromCompteInfos(const CompteInfos& from, ORV3CompteInfos* to)
{
    *to = from;
}

void ToCompteInfos(const ORV3CompteInfos& from, CompteInfos* to)
{
    *to = from;
}

void ORV3CheckCompteInfos(const ORV3CompteInfos& record)
{
    // Expects a decoded record, as ORV3ReadHeaderBloc returns it. Marker and type are tested
    // before the version, so a file that is no account is reported as unreadable rather than as a
    // wrong version.
    if (record.header.marker != kCompteDataMarker || record.header.type != kCompteInfosData)
        RefuseDamagedCompte();
    if (record.fileVersion != kORV3CompteFileVersion)
        throw CPException(kContainerMessages, kCompteVersionRefused);
}

// Positions ---------------------------------------------------------------------------

unsigned int ORV3CompteBlocPosition(CPDataSize historiqueOffset, unsigned int index)
{
    // With 10 history blocks the offset is 2560, and index 3 gives 512 + 2560 + 768 = 3840.
    const unsigned long long position = kORV3CompteHeaderBlocSize + static_cast<unsigned long long>(historiqueOffset) +
                                        static_cast<unsigned long long>(kORV3CompteDataBlocSize) * index;
    if (position > UINT_MAX)
        RefuseDamagedCompte();
    return static_cast<unsigned int>(position);
}

unsigned int ORV3ComptePositionBeforeFirstBloc(CPDataSize historiqueOffset)
{
    // One block short of the first live one, so that a step of 256 lands on it: an offset of 2560
    // gives 2816, and 2816 + 256 = 3072 = 512 + 2560. With no history the result is 256, inside
    // the header block: a starting point for a walk, which ORV3ReadDataBloc would refuse.
    const unsigned long long position = static_cast<unsigned long long>(historiqueOffset) + kORV3CompteDataBlocSize;
    if (position > UINT_MAX)
        RefuseDamagedCompte();
    return static_cast<unsigned int>(position);
}

// Stream reads and writes -----------------------------------------------------------------

ORV3CompteInfos ORV3ReadHeaderBloc(CPStream& stream, const CPDataEncoding& encoding)
{
    ORV3CompteHeaderBloc bloc;
    // A fork shorter than 512 bytes is refused here. The record's content is not judged; that is
    // left to ORV3CheckCompteInfos.
    SeekWhole(stream, 0, sizeof bloc, stream.GetLength());
    stream.ReadData(&bloc, sizeof bloc);
    return bloc.Get(encoding);
}

void ORV3WriteHeaderBloc(CPStream& stream, const ORV3CompteInfos& record, const CPDataEncoding& encoding)
{
    ORV3CompteHeaderBloc bloc;
    bloc.Put(record, encoding);
    stream.SetMarker(0, kCPFromStart);
    stream.WriteData(&bloc, sizeof bloc);
}

ORV3CompteDataBloc ORV3ReadDataBloc(CPStream& stream, unsigned int position, unsigned int dataEnd)
{
    const unsigned int length = stream.GetLength();
    // A dataEnd past the fork is brought back to its length. In a closed file, passing the end of
    // the live area keeps the end block and the totals image from being read as a data block.
    const unsigned int end = dataEnd == 0 ? length : std::min(dataEnd, length);
    if (position < kORV3CompteHeaderBlocSize)
        RefuseDamagedCompte();
    ORV3CompteDataBloc bloc;
    SeekWhole(stream, position, sizeof bloc, end);
    stream.ReadData(&bloc, sizeof bloc);
    return bloc;
}

void ORV3WriteDataBloc(CPStream& stream, unsigned int position, const ORV3CompteDataBloc& bloc)
{
    // Unlike the read, this does not compare the position with the fork's length, since an
    // appended block starts where the data ends.
    if (position < kORV3CompteHeaderBlocSize || position > static_cast<unsigned int>(INT_MAX))
        RefuseDamagedCompte();
    stream.SetMarker(static_cast<int>(position), kCPFromStart);
    stream.WriteData(&bloc, sizeof bloc);
}
