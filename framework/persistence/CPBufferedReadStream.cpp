/*
 * Copies a source stream into memory one window at a time and answers reads from that copy.
 * SetMarker only moves mPosition; ReadData calls Fill when the position leaves the window, and
 * Fill alone moves the source's marker and reads from it. The length is asked once, on
 * construction, and bounds the positions reached later. CPReadImportWindows builds the reader and
 * turns a file-bounds error into an alert and a false answer.
 */
#include "framework/persistence/CPBufferedReadStream.h"

#include <algorithm>
#include <cstring>

#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileUtils.h"
#include "system/FileSystem.h"

namespace {

// "Impossible d'importer ce fichier !"
constexpr short kCannotImportFile = 20;

}  // namespace

CPBufferedReadStream::CPBufferedReadStream(CPStream& source, unsigned int window)
    : mSource(source), mLength(source.GetLength()), mWindowSize(std::max(window, 1u))
{
}

void CPBufferedReadStream::SetMarker(int offset, CPStreamFrom from)
{
    // Worked out in 64 bits so that a target past either end is clamped, not wrapped. An end
    // offset counts backwards: with a length of 100, 10 gives 90 and 200 gives 0.
    long long target = 0;
    switch (from) {
        case kCPFromStart: target = offset; break;
        case kCPFromEnd: target = static_cast<long long>(mLength) - offset; break;
        case kCPFromMarker: target = static_cast<long long>(mPosition) + offset; break;
        default: return;
    }
    mPosition = static_cast<unsigned int>(std::clamp<long long>(target, 0, mLength));
}

void CPBufferedReadStream::SetLength(unsigned int)
{
    throw CPException(kCPStreamEndError);
}

void CPBufferedReadStream::WriteData(const void*, unsigned int* count)
{
    *count = 0;
    throw CPException(kCPStreamEndError);
}

void CPBufferedReadStream::Fill(unsigned int position)
{
    // `position` must be below mLength, as ReadData checks; past it the unsigned subtraction would
    // wrap.
    const unsigned int size = std::min(mWindowSize, mLength - position);
    mWindow.resize(size);
    mWindowStart = position;
    mSource.SetMarker(static_cast<int>(position), kCPFromStart);
    unsigned int count = size;
    if (size != 0)
        mSource.ReadData(mWindow.data(), &count);
    mWindow.resize(count);
}

void CPBufferedReadStream::ReadData(void* data, unsigned int* count)
{
    const unsigned int asked = *count;
    auto* out = static_cast<unsigned char*>(data);
    unsigned int moved = 0;
    // With a window of 10 bytes, 8 asked at position 5 may come as 5 from one window and 3 from
    // the next.
    while (moved < asked && mPosition < mLength) {
        if (mPosition < mWindowStart || mPosition >= mWindowStart + mWindow.size()) {
            Fill(mPosition);
            // Without this stop, a source that yields nothing before its stated length would keep
            // the loop going forever.
            if (mWindow.empty())
                break;
        }
        const unsigned int offset = mPosition - mWindowStart;
        const unsigned int piece =
            std::min<unsigned int>(asked - moved, static_cast<unsigned int>(mWindow.size()) - offset);
        std::memcpy(out + moved, mWindow.data() + offset, piece);
        moved += piece;
        mPosition += piece;
    }
    *count = moved;
    if (moved < asked)
        throw CPException(kCPStreamEndError);
}

bool CPReadImportWindows(std::optional<CPBufferedReadStream>& reader, CPStream& source, const CPFileSpec& file)
{
    try {
        reader.emplace(source);
        return true;
    } catch (const CPException& error) {
        // Raised by GetLength in the reader's constructor; other errors go on to the caller.
        if (error.GetError() != static_cast<short>(kFileBoundsError))
            throw;
    }
    unsigned char text[256];
    const std::string message = CPPascalBytes(CPStrGet(kCPFrameworkErrorList, kCannotImportFile, text)) + " (" +
                                file.GetPath().filename().string() + " : plus de 4 Go)";
    CPAlertDialog(CPSetPascalBytes(text, message));
    return false;
}
