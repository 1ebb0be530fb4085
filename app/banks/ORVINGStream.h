#pragma once
// Readers of ING's ";"-separated statement exports: the French export in
// three layouts told apart by their titles (five columns; fourteen with an
// allocated amount; fourteen with the account's amount and a counter-value),
// and ING Belgium's eleven columns, which name the counterparty's account.
// Each reads a copy of the file kept in memory, in which every run of spaces
// is one space.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/CPDate.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"

// The statement's bytes with their runs of spaces squeezed, and a ";" view
// over them. Never larger than the file, which the loader bounds.
class ORVINGCopy {
public:
    // Copies from the source's start, at most `firstBytes` of it; the source
    // is left where the copy ended.
    explicit ORVINGCopy(CPStream& source, unsigned int firstBytes = UINT32_MAX);
    ORVINGCopy(const ORVINGCopy&) = delete;
    ORVINGCopy& operator=(const ORVINGCopy&) = delete;

    CPCSVStream& View() { return mView; }
    // Nothing is left to read.
    bool AtEnd() { return mView.GetMarker() >= mView.GetLength(); }
    // What was read from the view so far reads the same from a copy of the
    // whole file: the copy is whole, or every read stopped more than a
    // field's window before its end.
    bool ReadAsWhole() { return mWhole || mView.GetMarker() + 256 < mSqueezed.size; }

private:
    struct Squeezed {
        std::unique_ptr<unsigned char[]> bytes;
        unsigned int size = 0;
    };
    static Squeezed Squeeze(CPStream& source, unsigned int firstBytes, bool* whole);

    bool mWhole = false;
    Squeezed mSqueezed;
    CPPtrStream mBytes;
    CPCSVStream mView;
};

struct INGHeader {
    short layout = 1;  // 1, 2 or 3
};

struct INGEcriture {
    CPDate date = 0;
    std::string label;  // at most 255 characters, as read
    double amount = 0;
    std::uint32_t currency = 0;
};

class ORVINGStream {
public:
    // Sets ";" on the source and copies it (its first bytes alone when
    // given: enough for a title line, see ReadAsWhole).
    explicit ORVINGStream(CPCSVStream* source, unsigned int firstBytes = UINT32_MAX);

    // Lets no exception out; the source is left at its start.
    static bool IsINGStream(CPCSVStream& source);

    // The title line of one of the three layouts; a line with the third
    // layout's columns but without the two account columns is none.
    bool GetHeader(INGHeader* header);
    // False at the end of the copy and at a line of the wrong shape. A date
    // that does not read throws (258, 9), an amount (258, 11).
    bool GetEcriture(const INGHeader& header, INGEcriture* entry);

    // The view the entries are read from.
    CPCSVStream& View() { return mCopy.View(); }
    bool ReadAsWhole() { return mCopy.ReadAsWhole(); }

private:
    ORVINGCopy mCopy;
};

struct INGBelgiqueHeader {};
using INGBelgiqueEcriture = INGEcriture;

class ORVINGBelgiqueStream {
public:
    explicit ORVINGBelgiqueStream(CPCSVStream* source, unsigned int firstBytes = UINT32_MAX);

    // Whether the title line is ING Belgium's; lets no exception out, the
    // source is left at its start.
    static bool IsINGBelgiqueStream(CPCSVStream& source);

    bool GetHeader(INGBelgiqueHeader* header);
    // The label is the entry's text, then a space and each further column
    // (an empty one adds the space alone).
    bool GetEcriture(const INGBelgiqueHeader& header, INGBelgiqueEcriture* entry);

    CPCSVStream& View() { return mCopy.View(); }
    bool ReadAsWhole() { return mCopy.ReadAsWhole(); }

private:
    ORVINGCopy mCopy;
};
