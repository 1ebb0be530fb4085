#pragma once
// The data fork of an account file (type 'CPT3', creator 'OrvA'):
//
//   offset                      size        content
//   0                           512         header block: the header record's
//                                           first 381 bytes, then zeros
//   512                         history     256-byte blocks of the operations
//                                           before historiqueDate; never loaded
//   512 + historiqueOffset      256 x n     live area: one operation or one
//                                           split line per block
//   after the live area         18          end block: a block header of type 4
//   after the end block         to the end  the totals image
//
// An open file has neither the end block nor the totals image, and a file
// that was not closed properly has neither either. Blocks are identified by
// their position (the offset of their first byte); they are only appended,
// and a deleted record keeps its block, marked deleted.
//
// Numbers are big-endian, except the currency codes, stored as the 32-bit
// value in little-endian order ('EUR ' reads 20 52 55 45); texts are Mac
// Roman with a length byte; dates count seconds from 1904. The records of
// the file are the finance records themselves (same layouts, same
// conversions); only the blocks that carry them are defined here.

#include <cstddef>

#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDataEncoding.h"

class CPStream;

using ORV3CompteDataHeader = CompteDataHeader;
using ORV3CompteInfos = CompteInfos;
using ORV3Operation = Operation;
using ORV3SousOperation = SousOperation;

inline constexpr unsigned int kORV3CompteFileType = 'CPT3';
inline constexpr unsigned int kORV3CompteCreator = 'OrvA';
// The only version opened; the program versions are written as 9 and never
// checked.
inline constexpr FileVersion kORV3CompteFileVersion = 0;
inline constexpr ApplicationVersion kORV3CompteAppVersion = 9;

inline constexpr unsigned int kORV3CompteHeaderBlocSize = 512;
inline constexpr unsigned int kORV3CompteInfosStoredSize = 381;  // the last pad byte is not written
inline constexpr unsigned int kORV3CompteDataBlocSize = 256;
inline constexpr unsigned int kORV3CompteEndBlocSize = sizeof(ORV3CompteDataHeader);

// The longest texts the file records keep.
inline constexpr unsigned char kORV3LibelleLimit = 99;
inline constexpr unsigned char kORV3NoChequeLimit = 7;
inline constexpr unsigned char kORV3ReleveLimit = 5;
inline constexpr unsigned char kORV3NoPieceLimit = 12;

// The encoding of the data fork: big-endian numbers, Mac Roman, 1904 dates.
struct ORV3CompteEncoding : CPMacPowerPCEncoding {};

#pragma pack(push, 1)

// The header block, as the file holds it.
struct ORV3CompteHeaderBloc {
    unsigned char infos[kORV3CompteInfosStoredSize] = {};
    unsigned char unused[kORV3CompteHeaderBlocSize - kORV3CompteInfosStoredSize] = {};

    // The record, encoded, in the first 381 bytes; the rest zero.
    void Put(const ORV3CompteInfos& record, const CPDataEncoding& encoding = ORV3CompteEncoding());
    // The record decoded from the first 381 bytes (its last pad byte zero).
    ORV3CompteInfos Get(const CPDataEncoding& encoding = ORV3CompteEncoding()) const;
};

// One block of the operation store: an operation in its first 252 bytes or
// a split line in its first 168, the tail zero.
struct ORV3CompteDataBloc {
    unsigned char data[kORV3CompteDataBlocSize] = {};

    void PutOperation(const ORV3Operation& record, const CPDataEncoding& encoding = ORV3CompteEncoding());
    void PutSousOperation(const ORV3SousOperation& record, const CPDataEncoding& encoding = ORV3CompteEncoding());
    // The block header, decoded: its marker and type tell what the block is.
    ORV3CompteDataHeader GetHeader(const CPDataEncoding& encoding = ORV3CompteEncoding()) const;
    ORV3Operation GetOperation(const CPDataEncoding& encoding = ORV3CompteEncoding()) const;
    ORV3SousOperation GetSousOperation(const CPDataEncoding& encoding = ORV3CompteEncoding()) const;
};

// The end block of a closed file: a block header of type 4, data id 0.
struct ORV3CompteEndBloc {
    unsigned char data[kORV3CompteEndBlocSize] = {};

    // Created and modified at `closing`.
    void Put(CPDate closing, const CPDataEncoding& encoding = ORV3CompteEncoding());
    ORV3CompteDataHeader Get(const CPDataEncoding& encoding = ORV3CompteEncoding()) const;
};

#pragma pack(pop)

static_assert(sizeof(ORV3CompteHeaderBloc) == kORV3CompteHeaderBlocSize);
static_assert(offsetof(ORV3CompteHeaderBloc, unused) == 381);
static_assert(sizeof(ORV3CompteInfos) == kORV3CompteInfosStoredSize + 1);
static_assert(offsetof(ORV3CompteInfos, devise) == 360);
static_assert(sizeof(ORV3CompteDataBloc) == kORV3CompteDataBlocSize);
static_assert(sizeof(ORV3Operation) == 252);
static_assert(sizeof(ORV3SousOperation) == 168);
static_assert(sizeof(ORV3CompteEndBloc) == 18);

// The bytes an operation and a split line fill in their block.
inline constexpr unsigned int kORV3OperationBytes = sizeof(ORV3Operation);
inline constexpr unsigned int kORV3SousOperationBytes = sizeof(ORV3SousOperation);

// The sets of the resource fork the file layer opens itself: the third
// parties and the deals the account's operations name.
inline constexpr unsigned int kORV3TiersSetType = 'CLFO';
inline constexpr unsigned int kORV3AffairesSetType = 'AFFA';

// Record conversions between the account's records and the file's: every
// field one for one, the texts cut to 99 (label), 7 (cheque), 5 (statement)
// and 12 (piece number) characters, the password whole.
void FromOperation(const Operation& from, ORV3Operation* to);
void ToOperation(const ORV3Operation& from, Operation* to);
void FromSousOperation(const SousOperation& from, ORV3SousOperation* to);
void ToSousOperation(const ORV3SousOperation& from, SousOperation* to);
void FromCompteInfos(const CompteInfos& from, ORV3CompteInfos* to);
// The header or the record of the block whose bytes start at `block` (its
// 18 header bytes, an operation's 252, a split line's 168), decoded and converted as ToOperation and
// ToSousOperation do: the readers of an area already in memory.
ORV3CompteDataHeader ORV3ReadBlocHeader(const unsigned char* block,
                                        const CPDataEncoding& encoding = ORV3CompteEncoding());
void ORV3ReadOperation(const unsigned char* block, Operation* to,
                       const CPDataEncoding& encoding = ORV3CompteEncoding());
void ORV3ReadSousOperation(const unsigned char* block, SousOperation* to,
                           const CPDataEncoding& encoding = ORV3CompteEncoding());
// The same, every field decoded but the texts left as the block holds them
// (their lengths within their fields): for the walks that read no text,
// and for the check, which rewrites a record as it read it.
void ORV3DecodeOperation(const unsigned char* block, Operation* to,
                         const CPDataEncoding& encoding = ORV3CompteEncoding());
void ORV3DecodeSousOperation(const unsigned char* block, SousOperation* to,
                             const CPDataEncoding& encoding = ORV3CompteEncoding());
// The texts of a record decoded so, cut as ORV3ReadOperation and
// ORV3ReadSousOperation cut them.
void ORV3LimitTexts(Operation& op);
void ORV3LimitTexts(SousOperation& line);
void ToCompteInfos(const ORV3CompteInfos& from, CompteInfos* to);

// Refuses a header record that is not an account's: a wrong marker or block
// type with "Problèmes de lecture du compte !" (351/8), another file version
// with "Impossible d'ouvrir cette version de compte !" (351/11).
void ORV3CheckCompteInfos(const ORV3CompteInfos& record);

// Positions. The block at index i of the live area, and the position before
// the first live block, where a walk of the store starts. Both throw
// (CPException 351/8) when the position would not fit 32 bits.
unsigned int ORV3CompteBlocPosition(CPDataSize historiqueOffset, unsigned int index);
unsigned int ORV3ComptePositionBeforeFirstBloc(CPDataSize historiqueOffset);

// Whole-block reads and writes at a position of the data fork. A read needs
// the whole block inside the first `dataEnd` bytes (the stream's length when
// 0): a fork cut inside the header or inside a block, or a position inside
// the header block, is refused with "Problèmes de lecture du compte !"
// (351/8) and nothing is read.
ORV3CompteInfos ORV3ReadHeaderBloc(CPStream& stream, const CPDataEncoding& encoding = ORV3CompteEncoding());
void ORV3WriteHeaderBloc(CPStream& stream, const ORV3CompteInfos& record,
                         const CPDataEncoding& encoding = ORV3CompteEncoding());
ORV3CompteDataBloc ORV3ReadDataBloc(CPStream& stream, unsigned int position, unsigned int dataEnd = 0);
void ORV3WriteDataBloc(CPStream& stream, unsigned int position, const ORV3CompteDataBloc& bloc);
