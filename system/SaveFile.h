#pragma once

// A new content for a whole file, written to a temporary file in the same
// folder and put in the file's place only by Commit: until then, and
// whatever fails, the file keeps its old bytes, and no half-written file
// ever stands under its name. The replacement keeps the old file's
// permissions. Every step goes through the file access it is given, else
// through the thread's current one at that step (see FileAccess.h).

#include <filesystem>

class FileAccess;

class SaveFile {
public:
    explicit SaveFile(const std::filesystem::path& file);
    SaveFile(const std::filesystem::path& file, FileAccess& access);
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;
    // Discards the temporary file unless it was committed.
    ~SaveFile();

    // Makes the temporary file; 0 or a classic code (see FileSystem.h).
    int Open();
    bool IsOpen() const { return mDescriptor != -1; }
    // The temporary file's descriptor, open for reading and writing, for the
    // operations of the file access; -1 when not open.
    int Descriptor() const { return mDescriptor; }
    FileAccess& Access() const;
    // Syncs the temporary file and renames it over the file; 0 or a classic
    // code, the file being as it was and the temporary file gone on failure.
    // Closed afterwards.
    int Commit();
    // Removes the temporary file, leaving the file as it was.
    void Discard();

private:
    std::filesystem::path mFile;
    std::filesystem::path mTemporary;
    FileAccess* mAccess = nullptr;
    int mDescriptor = -1;
};
