#pragma once
// The account group tied to its file on disk: the group's name is the file's
// name, enclosures are kept relative to the file, and an opening may record
// the file as the last group of the application. The file class opens the
// stream; this layer owns it.

#include <memory>

#include "app/group/document/ORVUserPreferences.h"
#include "framework/persistence/CPFileUtils.h"

class CMacFileStream;
class ORVMacContainer;

class ORVMacUserPreferences : public ORVUserPreferences {
public:
    // Keeps a copy of the file spec; no stream until the file class opens one.
    ORVMacUserPreferences(ORVGlobalPreferences& global, ORVMacContainer& container,
                          CPPlateformWindowOwnerSupervisor& supervisor, CPFileSpec& file, ORVGroupContext& context);
    ~ORVMacUserPreferences() override;

    // Records the file as the last group when `rememberAsLast`, then runs
    // the group's own initialisation.
    void IUserPreferences(bool newFile, bool b2, bool b3, bool rememberAsLast, bool b5) override;
    // The file's name, extension included.
    unsigned char* GetName(unsigned char* name) const override;
    void GetFileSpec(CPFileSpec* out) const override { *out = mFile; }
    CPFileSpec* GetAliasRelativeFileSpec() override { return &mFile; }

protected:
    ORVGlobalPreferences& GetGlobalPreferences() const { return *mGlobal; }
    ORVMacContainer& GetMacContainer() const { return *mContainer; }

    CPFileSpec mFile;
    std::unique_ptr<CMacFileStream> mStream;

private:
    ORVGlobalPreferences* mGlobal;
    ORVMacContainer* mContainer;
};
