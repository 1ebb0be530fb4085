#pragma once

// The file operations a writer of the user's data goes through: open, read,
// write, set the length, sync, make a temporary file, rename it over a file,
// remove, make a folder, and map. The default answers each with the real file system; a
// test may hand a writer another, which fails where it is told to (a full
// disk, a sync or a rename that fails, a process that dies in the middle of
// a write).
//
// A writer is given its file access (a file stream takes one at its
// making); one that is not takes the current file access of its thread,
// which a FileAccessScope sets for as long as it lives. Nothing here is
// shared between threads.

#include <cstddef>
#include <cstdint>
#include <filesystem>

class FileMapping;

class FileAccess {
public:
    virtual ~FileAccess() = default;

    // Each returns 0 or a classic code of FileSystem.h.
    // `access` is a FileChannelAccess.
    virtual int Open(const std::filesystem::path& file, int access, int* descriptor);
    // A new empty file with a unique hidden name in the folder of `file`,
    // open for reading and writing, made with the permissions a new file
    // gets (those of `file` when it exists).
    virtual int CreateTemporary(const std::filesystem::path& file, std::filesystem::path* temporary, int* descriptor);
    // Releases the descriptor whatever it returns.
    virtual int Close(int descriptor);
    virtual int Read(int descriptor, void* data, std::size_t count, std::size_t* moved);
    // The whole count, or a code with `moved` telling how much went.
    virtual int Write(int descriptor, const void* data, std::size_t count, std::size_t* moved);
    virtual int SetLength(int descriptor, int64_t length);
    // Puts the file's data and length on disk.
    virtual int Sync(int descriptor);
    // Starts putting the data written so far on disk, without waiting, so
    // that the disk's work overlaps what the writer does before its Sync,
    // which still waits for all of it. Only a hint: this default does
    // nothing (a test's file access need not), the real file system's
    // starts the writing back.
    virtual int StartWriteBack(int descriptor);
    // Puts `temporary` in the place of `file` in one rename.
    virtual int ReplaceWith(const std::filesystem::path& temporary, const std::filesystem::path& file);
    // Removes a file (0 when there was none).
    virtual int Remove(const std::filesystem::path& file);
    // Makes a folder and those above it that are missing (0 when it is
    // there already); refused as a write in the folder that would hold it.
    virtual int CreateFolder(const std::filesystem::path& folder);
    // Maps `length` bytes of the open file from `offset` (see FileMapping);
    // false when the system refuses.
    virtual bool Map(FileMapping* mapping, int descriptor, std::uint64_t offset, std::size_t length);
};

// The real file system.
FileAccess& SystemFileAccess();
// The thread's current file access: the innermost FileAccessScope's, else
// the real one.
FileAccess& CurrentFileAccess();

// Makes `access` the thread's current file access while it lives.
class FileAccessScope {
public:
    explicit FileAccessScope(FileAccess& access);
    ~FileAccessScope();
    FileAccessScope(const FileAccessScope&) = delete;
    FileAccessScope& operator=(const FileAccessScope&) = delete;

private:
    FileAccess* mPrevious;
};
