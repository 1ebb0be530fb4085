#pragma once
// The handle through which a document keeps one reference to an outside
// file: which storage, which record, which form (CPAliasResource.h). Every
// operation forwards to the alias-resource functions and answers what they
// answer. The storage is not owned and must outlive the object.

#include "framework/persistence/CPResourceStorage.h"

class CPFileSpec;

class CPFileSpecAlias {
public:
    // No record yet (ID 0).
    CPFileSpecAlias(CPResourceStorage& storage, int mode) : mStorage(storage), mMode(mode) {}
    CPFileSpecAlias(CPResourceStorage& storage, short id, int mode) : mStorage(storage), mID(id), mMode(mode) {}

    void SetID(short id) { mID = id; }
    short GetID() const { return mID; }

    // False for ID 0, without asking the storage.
    bool AliasIsPresent();
    // Rewrites the record of the ID, or makes one under a new ID, which the
    // object keeps. `base` is the document's own file (or null).
    bool MakeAlias(CPFileSpec* base, CPFileSpec& file);
    bool UpdateAlias(CPFileSpec* base, CPFileSpec& file);
    // The object keeps its ID.
    bool DeleteAlias();
    bool ResolveAlias(bool askUser, unsigned char* prompt, unsigned int* fileTypes, short typeCount, CPFileSpec* base,
                      CPFileSpec* result);

private:
    CPResourceStorage& mStorage;
    CPResID mID = 0;
    int mMode;
};
