#pragma once
// The layer of an account that gives it its resource storages: the storage
// of the account file's resource fork, on which every set of the account is
// made, and the storage of the side file's fork, which keeps the account's
// alias records when the side file exists. Both start without a resource
// file and follow the streams handed to the layer.

#include "app/files/ORVMacCompte.h"
#include "platform/services/MacResourceStorage.h"

class ORVCarbonCompte : public ORVMacCompte {
public:
    ORVCarbonCompte(ORVMacContainer& container, CPPlateformWindowOwnerSupervisor& supervisor, CPFileSpec& spec);
    // The storages go before the streams of the layer below.
    ~ORVCarbonCompte() override;

    CPResourceStorage& GetResourceStorage() const override { return mResourceStorage; }
    virtual MacResourceStorage& GetCarbonResourceStorage() const { return mResourceStorage; }
    // The side file's storage when the side file is open, else the
    // resource storage.
    CPResourceStorage& GetAliasHandler() const override;
    int GetAliasVersion() const override { return 1; }

    // Removes the resource 'vers' 2 of the account file's fork when it is
    // there, and writes the fork; a failure is thrown.
    void SavePreferences() override;

protected:
    // Writes the changed maps of both streams' resource files; a failure is
    // thrown.
    void WriteResourceFiles();
    // Points the storages at the resource files of the new streams.
    void SetFileStreams(std::unique_ptr<CMacFileStream> data, std::unique_ptr<CMacFileStream> side) override;

private:
    mutable MacResourceStorage mResourceStorage;
    mutable MacResourceStorage mSideStorage;
};
