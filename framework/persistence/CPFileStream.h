#pragma once
// The stream over the data of one file, named by a CPFileSpec, with the
// file's own operations: create, open, close, rename, move, delete, type and
// creator codes, dates.
//
// Failures throw CPException with a classic file-system code (-43 no such
// file, -48 name taken, -54 permission refused or document open elsewhere,
// -39 end of file before the count …), or 11 and 12 for a reference or a
// folder that cannot be used.
//
// A document opened for writing holds a lock beside it until it is closed:
// another stream (in this process or another) then sees it as open and
// cannot open it for writing.

#include "framework/core/CPDate.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPStream.h"

#include <memory>
#include <string>
#include <string_view>

class DocumentLock;

enum CPFileAccess : unsigned char {
    kCPReadAccess = 1,
    kCPWriteAccess = 2,
    kCPReadWriteAccess = 3,
};

class CPFileStream : public CPStream {
public:
    // No file, closed.
    CPFileStream();
    // Closed, on that file.
    explicit CPFileStream(const CPFileSpec& spec);
    // On that file, with an already open file reference (a descriptor).
    CPFileStream(const CPFileSpec& spec, int fileRef);
    // The file of that name inside the folder; closed, or with the reference.
    CPFileStream(const CPFileSpec& folder, const unsigned char* name);
    CPFileStream(const CPFileSpec& folder, const unsigned char* name, int fileRef);
    // An open file reference with no file reference.
    explicit CPFileStream(int fileRef);
    CPFileStream(const CPFileStream&) = delete;
    CPFileStream& operator=(const CPFileStream&) = delete;
    // Closes the file when open; a failure to close is not thrown from here.
    ~CPFileStream() override;

    using CPStream::ReadData;
    using CPStream::WriteData;

    // From the end, the offset counts back from the end.
    void SetMarker(int offset, CPStreamFrom from) override;
    unsigned int GetMarker() override;
    void SetLength(unsigned int length) override;
    unsigned int GetLength() override;
    // Writes the whole count or throws.
    void WriteData(const void* data, unsigned int* count) override;
    // Throws -39 when the file ends before the count (after reporting what
    // was read in *count).
    void ReadData(void* data, unsigned int* count) override;

    // Creates the empty file in its folder (without opening it), deleting an
    // existing one first with `replace`; with `resourceFork`, also its empty
    // resource fork. The codes are recorded when the name does not already
    // tell the type.
    virtual void Create(unsigned int creator, unsigned int type, bool replace, bool resourceFork);
    // True when the file was deleted.
    virtual bool Delete();
    // Returns the file reference, which the stream keeps.
    virtual int Open(CPFileAccess access);
    virtual void Close();
    virtual bool Exists();
    // Whether the file is held open for writing, by this process or another.
    virtual bool IsOpen();
    // A new name in the same folder (Mac Roman, or UTF-8); the reference
    // follows the file.
    virtual void Rename(const unsigned char* name);
    virtual void Rename(std::string_view utf8Name);
    // Into the folder; the reference follows the file.
    virtual void Move(const CPFileSpec& folder);
    virtual bool IsLocked() { return false; }
    virtual bool VolumeIsLocked() { return false; }
    virtual void GetFileSpec(CPFileSpec* spec) const { *spec = mSpec; }
    // Only while closed (throws -47 otherwise).
    virtual void SetFileSpec(const CPFileSpec& spec);
    virtual int GetFileRef() const { return mFileRef; }
    virtual unsigned int GetFileType(bool flag);
    virtual void SetFileType(unsigned int type);
    virtual unsigned int GetFileCreator();
    virtual void SetFileCreator(unsigned int creator);
    virtual CPDate GetCreationDate();
    virtual CPDate GetModificationDate();
    // Type 'TEXT' (resp. 'XML ') or a name ending ".txt" (".xml"), any case.
    virtual bool IsTextFile();
    virtual bool IsXMLFile();
    // The name without its last "." and what follows.
    virtual void GetDisplayName(unsigned char* name);
    void GetDisplayName(std::string* name);

private:
    int64_t Position();
    void Relock(const CPFileSpec& spec);

    CPFileSpec mSpec;
    int mFileRef = -1;
    bool mWritable = false;
    std::unique_ptr<DocumentLock> mLock;
};
