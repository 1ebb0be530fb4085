#pragma once
// A stream that reads another a window of bytes at a time: a long file is
// walked line by line, and gone over again, without being held whole nor
// asked for each line. It only reads; the stream under it is the caller's
// and must keep its length while it is read.

#include <optional>
#include <string>

#include "framework/persistence/CPStream.h"

class CPFileSpec;

class CPBufferedReadStream : public CPStream {
public:
    static constexpr unsigned int kDefaultWindow = 1u << 20;

    explicit CPBufferedReadStream(CPStream& source, unsigned int window = kDefaultWindow);
    CPBufferedReadStream(const CPBufferedReadStream&) = delete;
    CPBufferedReadStream& operator=(const CPBufferedReadStream&) = delete;

    using CPStream::ReadData;
    using CPStream::WriteData;

    // Anywhere from 0 to the length; the source is read only when bytes are.
    void SetMarker(int offset, CPStreamFrom from) override;
    unsigned int GetMarker() override { return mPosition; }
    unsigned int GetLength() override { return mLength; }
    // Nothing is written: both throw CPException(kCPStreamEndError).
    void SetLength(unsigned int length) override;
    void WriteData(const void* data, unsigned int* count) override;
    // Throws kCPStreamEndError when the stream ends before the count (after
    // reporting what was read in *count).
    void ReadData(void* data, unsigned int* count) override;

private:
    // The window made to start at `position`.
    void Fill(unsigned int position);

    CPStream& mSource;
    unsigned int mLength;
    unsigned int mPosition = 0;
    std::string mWindow;
    unsigned int mWindowStart = 0;  // where the window's bytes start in the source
    unsigned int mWindowSize;       // its room
};

// Makes `reader` read `source`, the open stream of the file an import reads;
// false, after the alert "Impossible d'importer ce fichier ! (<name> : plus
// de 4 Go)", for a file of 4 GB or more, beyond what a stream can address.
bool CPReadImportWindows(std::optional<CPBufferedReadStream>& reader, CPStream& source, const CPFileSpec& file);
