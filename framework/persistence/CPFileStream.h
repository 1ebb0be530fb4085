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
//
// Replacing a file is a whole-file write: Create with `replace` leaves an
// existing file as it is, the stream next opened for writing writes to a
// temporary file beside it, and only a successful Close puts that in the
// file's place (with fresh codes and resource fork). After a failed write,
// or when the stream is destroyed while an exception is in flight, the old
// file stays untouched.
//
// Every read, write, sync and rename goes through the stream's file access
// (system/FileAccess.h): the one it was given, else the thread's current
// one at each operation.

#include "framework/core/CPDate.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPStream.h"
#include "system/FileAccess.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DocumentLock;
class SaveFile;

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
    // A replacement is given up when an exception is in flight.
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
    // Puts what was written on disk (data and length) before returning.
    virtual void Flush();
    // Starts putting what was written so far on disk without waiting, so
    // that the disk works while the caller goes on: Flush and Close still
    // wait for it all, and tell a failure of it if their own sync does not.
    void StartWriteBack();
    // The writes since the last Flush need not reach the disk: a crash
    // that loses any of them leaves the file sound (the caller answers for
    // it), so Close does not put them there. A later write is put there
    // as any other.
    void LetUnsyncedWritesGo() { mUnsynced = false; }
    bool HasUnsyncedWrites() const { return mUnsynced; }

    // Creates the empty file in its folder (without opening it); with
    // `resourceFork`, also its empty resource fork. The codes are recorded
    // when the name does not already tell the type. With `replace`, an
    // existing file is replaced as described above (by an empty one when the
    // stream is never opened for writing).
    virtual void Create(unsigned int creator, unsigned int type, bool replace, bool resourceFork);
    // True when the file was deleted.
    virtual bool Delete();
    // Returns the file reference, which the stream keeps.
    virtual int Open(CPFileAccess access);
    // Throws the failure of an earlier write when the stream was replacing
    // its file: the file then keeps its old content.
    virtual void Close();
    virtual bool Exists();
    // Whether the file is held open for writing, by this process or another.
    virtual bool IsOpen();
    // A new name in the same folder (Mac Roman, or UTF-8); the reference
    // follows the file. Refused (-47) while a replacement is being written.
    virtual void Rename(const unsigned char* name);
    virtual void Rename(std::string_view utf8Name);
    // Into the folder; the reference follows the file. Refused (-47) while a
    // replacement is being written.
    virtual void Move(const CPFileSpec& folder);
    virtual bool IsLocked() { return false; }
    virtual bool VolumeIsLocked() { return false; }
    virtual void GetFileSpec(CPFileSpec* spec) const { *spec = mSpec; }
    // Only while closed (throws -47 otherwise); a replacement the stream
    // never wrote is carried out first.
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
    // The file access the stream goes through now; one given is kept, and
    // is changed only while closed (throws -47 otherwise).
    FileAccess& GetFileAccess() const { return mAccess ? *mAccess : CurrentFileAccess(); }
    void UseFileAccess(FileAccess& access);

private:
    // What Create asked of a replacement, done once the new data are in place.
    struct PendingReplacement {
        unsigned int creator = 0;
        unsigned int type = 0;
        bool resourceFork = false;
    };

    int64_t Position();
    void Relock(const CPFileSpec& spec);
    void CheckWrite(int code);
    void FinishFile(unsigned int creator, unsigned int type, bool resourceFork);
    void CommitReplacement();
    void CarryOutUnwrittenReplacement();
    std::unique_ptr<SaveFile> MakeSaveFile() const;

    CPFileSpec mSpec;
    FileAccess* mAccess = nullptr;  // none given: the thread's current one
    int mFileRef = -1;
    bool mWritable = false;
    // Written since the last sync: Close syncs. A reference given open may
    // hold writes made before.
    bool mUnsynced = false;
    // A failure of the writing back started, told by the next sync.
    int mWriteBackFailure = 0;
    std::unique_ptr<DocumentLock> mLock;
    std::optional<PendingReplacement> mPendingReplacement;
    // While open for a replacement: the temporary file written in its place,
    // and the first write failure (0 for none), which forbids the commit.
    std::unique_ptr<SaveFile> mReplacement;
    int mReplacementFailure = 0;
    // Exceptions in flight when the replacement began: more of them at
    // destruction mean an error is unwinding through the writer.
    int mExceptionsInFlight = 0;
};
