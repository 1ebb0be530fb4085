#pragma once

// A new content for a whole file, written to a temporary file in the same
// folder and put in the file's place only by Commit: until then, and
// whatever fails, the file keeps its old bytes, and no half-written file
// ever stands under its name. The replacement keeps the old file's
// permissions.

#include <filesystem>
#include <memory>

class SaveFile {
public:
    explicit SaveFile(const std::filesystem::path& file);
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;
    // Discards the temporary file unless it was committed.
    ~SaveFile();

    // Makes the temporary file; 0 or a classic code (see FileSystem.h).
    int Open();
    bool IsOpen() const;
    // The temporary file's descriptor, open for reading and writing, for the
    // file channel functions of FileSystem.h; -1 when not open.
    int Descriptor() const;
    // Syncs the temporary file and renames it over the file; 0 or a classic
    // code, the file being as it was on failure. Closed afterwards.
    int Commit();
    // Removes the temporary file, leaving the file as it was.
    void Discard();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};
