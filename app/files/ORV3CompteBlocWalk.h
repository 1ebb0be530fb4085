#pragma once
// The walk of a data fork's blocks that serves the closed-file reader and
// the account copy: the fork is read once from offset 512 to its end, and
// every block after that, history and live areas alike, is looked at in
// file order until an end block (type 4) or the last whole block.
//
// Positions are data-fork offsets (the first block is at 512); the position
// before the first block is 256. Only whole blocks inside the bytes read are
// decoded, whatever a stored field says.
//
// The split lines are indexed by operation number in one pass when first
// asked for, so that walking the lines of every operation stays linear.
//
// A large fork is mapped rather than read (ORV3CompteDataArea); a fork cut
// short under the walk by another process makes every later step throw
// "Problèmes de lecture du compte !" (351/8) rather than end early.

#include <cstdint>
#include <vector>

#include "app/files/ORV3CompteDataArea.h"
#include "app/files/ORV3CompteFormat.h"

class ORV3CompteBlocWalk {
public:
    // Reads the fork from offset 512 to its end; a fork shorter than that
    // gives no block.
    void Load(CPStream& stream);

    // The first operation block that is not deleted and carries a number,
    // after `*position`; its position goes to `*position`.
    bool NextOperation(Operation* op, unsigned int* position);
    bool FirstOperation(Operation* op, unsigned int* position);
    // The split lines, not deleted, of the operation numbered `opNumber` (a
    // line keeps the low 16 bits of it).
    bool FirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* position);
    bool NextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* position);
    // The record of the block at `position`; false when that is not a
    // block of that type within the walk.
    bool OperationAt(unsigned int position, Operation* op) const;
    bool SousOperationAt(unsigned int position, SousOperation* line) const;
    // The whole blocks the walk passes over.
    std::size_t BlockCount() const { return mEnd / kORV3CompteDataBlocSize; }

    static constexpr unsigned int kPositionBeforeFirst = kORV3CompteHeaderBlocSize - kORV3CompteDataBlocSize;

private:
    // The buffer offset of the block at `position`, when it is a whole block
    // before the end of the walk.
    bool OffsetOf(unsigned int position, std::size_t* offset) const;
    void CheckWhole() const;
    void IndexLines();

    ORV3CompteDataArea mBuffer;
    std::size_t mEnd = 0;  // the end block's offset, or the last whole block's end
    // The split lines' positions grouped by operation number, in file order
    // within a number: those of number n from mLineStart[n] to
    // mLineStart[n + 1].
    std::vector<std::uint32_t> mLineStart;
    std::vector<std::uint32_t> mLinePositions;
    bool mLinesIndexed = false;
    CPDataEncoding mEncoding = ORV3CompteEncoding();
};
