#pragma once
// The file stream of documents: a file stream over the data of a file N that
// also opens N's resources as a resource file, whose reference number the
// resource-fork storage then uses.
//
// On this system a resource fork has two homes beside N:
//   N.rsrc  the flattened form: a plain file holding the complete resource
//           map. It is what this program writes, so when it exists it holds
//           N's resources.
//   ._N     an AppleDouble file (what macOS writes on foreign disks), whose
//           Finder info gives N's type and creator and whose resource fork
//           entry is N's resource fork proper. It is read when N.rsrc is
//           missing; changes then go to N.rsrc.
// Flattening moves the fork of ._N into N.rsrc (the Finder info stays);
// unflattening moves it back. N's data are never touched by either.
//
// Failures throw CPException: 11 for a file that is not there, 12 for a
// folder that cannot be found, 1 for closing resources that are not open,
// otherwise the file system's or the resource file's code.

#include <vector>

#include "framework/persistence/CPFileStream.h"
#include "platform/services/MacResources.h"

class CMacFileStream : public CPFileStream {
public:
    explicit CMacFileStream(const CPFileSpec& spec);
    CMacFileStream(const CPFileSpec& spec, int fileRef);
    CMacFileStream(const CPFileSpec& spec, int fileRef, ResFileRefNum resourcesRef);
    // Closes the resource file (its failure is not reported), then the data.
    ~CMacFileStream() override;

    // The type from the Finder info, the name's extension, then the content
    // (a document's data blocks tell an account from a group).
    unsigned int GetFileType(bool flag) override;

    // Opens N.rsrc when it exists, else the fork of ._N; write access lets
    // changes reach N.rsrc. The reference is -1 again on failure.
    virtual ResFileRefNum OpenResources(CPFileAccess access);
    virtual void CloseResources();
    virtual ResFileRefNum GetResourcesFileRef() const { return mResourcesRef; }
    // Removes the temporary files a save of this file or of its resource
    // fork left when it was killed before its rename (their exact names
    // only). Called with the document lock held, when no save of ours can
    // be running; one that cannot be removed stays, harmless, for the next
    // opening. The companions are the other files the document's saves
    // write beside it (a header copy, a backup, a side file): theirs and
    // their forks' go too. The numbered backups are saved under a number
    // when their name is taken ("N.cut.2"): the temporaries of each
    // numbered copy go as well.
    void RemoveStaleTemporaries(const std::vector<CPFileSpec>& companions = {},
                                const std::vector<CPFileSpec>& numberedBackups = {});
    // Writes the open resource file's map when it changed, the file staying
    // open; a failure is thrown. Nothing to do without a resource file.
    void WriteResources();
    // The data written never reaches the disk ahead of the records of the
    // resource file it may name: those left waiting for it are written
    // first (a failure is thrown, nothing of the data written).
    using CPFileStream::WriteData;
    void WriteData(const void* data, unsigned int* count) override;
    void SetLength(unsigned int length) override;

    // False when the spec is not an existing file; with `checkFork`, whether
    // ._N holds a resource fork.
    virtual bool HasResources(bool checkFork);
    virtual bool HasResources(const CPFileSpec& spec, bool checkFork);
    // A new file with an empty resource map: N and N.rsrc with `inFork`, the
    // map as the file's own data without.
    virtual void CreateResourcesFile(bool inFork);
    virtual void CreateResourcesFile(const CPFileSpec& spec, bool inFork);
    // The file's resources with `inFork` (as OpenResources reads them), or
    // the map that is the file's own data without.
    virtual ResFileRefNum OpenResourcesFile(CPFileAccess access, bool inFork);
    virtual ResFileRefNum OpenResourcesFile(const CPFileSpec& spec, CPFileAccess access, bool inFork);
    // An empty map in N.rsrc with `inFork` (refused when it exists), or as
    // the data of an empty file without (a file with data is left as it is).
    virtual void CreateResourcesFork(bool inFork);
    // One fork of this file into one fork of the target: the fork of ._N
    // with the flag, the file's data without.
    virtual void CopyResourcesFork(const CPFileSpec& target, bool fromFork, bool toFork);
    // Creates the file with these codes and no resource fork.
    virtual void CreateDataFork(unsigned int creator, unsigned int type);
    // A copy of the data with the same type and creator.
    virtual void CopyDataFork(const CPFileSpec& target);
    // The companion (that name in the same folder, N.rsrc for null) is a
    // file and ._N holds no fork.
    virtual bool IsFlatten(const unsigned char* companionName);
    virtual void FlattenFile(const unsigned char* companionName);
    virtual void UnflattenFile(const unsigned char* companionName);
    // The stream's spec names a folder: every file of its tree with a fork
    // (resp. flattened) whose type is one of the first `count` codes, or any
    // type when `count` is 0. The walk stops at the first failure.
    virtual void FlattenFolder(short count, const unsigned int* types);
    virtual void UnflattenFolder(short count, const unsigned int* types);

private:
    CPFileSpec Spec() const;
    void WriteResourcesBeforeData();
    CPFileSpec CompanionOf(const unsigned char* companionName) const;
    void WalkFolder(bool flatten, short count, const unsigned int* types);

    ResFileRefNum mResourcesRef = kNoResourceFile;
};
