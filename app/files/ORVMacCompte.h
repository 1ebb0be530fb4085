#pragma once
// The layer of an account that ties it to its file: the file and its name,
// the application container, the streams of the account file and of its
// side file, the account notes and the balances of another account's file.
//
// The side file is the account file's name followed by ".alias.rsrc" in the
// same folder; when it exists, its resource fork holds the account's alias
// records. The streams are made when the file is opened and handed over
// with SetFileStreams; the layer owns them from then on.

#include <memory>

#include "app/account/document/ORVCompte.h"
#include "platform/services/MacFileStream.h"

class ORVMacContainer;

class ORVMacCompte : public ORVCompte {
public:
    // Keeps the container and a copy of the spec; no stream yet.
    ORVMacCompte(ORVMacContainer& container, CPPlateformWindowOwnerSupervisor& supervisor, CPFileSpec& spec);
    // The streams close with the layer.
    ~ORVMacCompte() override;

    // The file's name, which is the account's name everywhere.
    void GetName(unsigned char* name) const override;
    void GetFileSpec(CPFileSpec* out) const override;
    // The account's file, by its path or by another name of the same file.
    bool IsTheSameCompte(const CPFileSpec& spec) const override;
    // Alias records are made relative to the account file itself.
    bool GetAliasRelativeFileSpec(CPFileSpec* out) const override;

    // The closing balances (opening balance + sums, by status) of another
    // account: the open account's when there is one, else those of the
    // header of the closed 'CPT3' file. A missing file or another type
    // answers false silently; a file that cannot be read is reported (the
    // standard error report) and answers false. Never throws.
    bool ReadReportValues(CPFileSpec& file, MontantSet* values) override;

    // Events for a transfer's mirror in a closed account T: one 'VRMT'
    // record of T's resource fork, named by the letter ("A" create, "M"
    // update, "C" convert, "D" delete) and the decimal transfer key, holding
    // the event text. Written only into a 'CPT3' file that is a member of
    // the current group, under T's document lock, and never into the data
    // fork. When T cannot be written the user is told and the answer is
    // false.
    bool PostVirementCreateEventToCompte(CPFileSpec& file, unsigned int position, Operation& op,
                                         bool opposite) override;
    bool PostVirementUpdateEventToCompte(CPFileSpec& file, unsigned int position, Operation& op,
                                         bool opposite) override;
    bool PostVirementConvertEventToCompte(CPFileSpec& file, Operation& op, bool opposite) override;
    bool PostVirementDeleteEventToCompte(CPFileSpec& file, Operation& op) override;
    bool PostVirementKillEventToCompte(CPFileSpec& file, Operation& op) override;


    // The account's preference records, read when the file opens and
    // written when it is saved. Nothing to write at this layer.
    virtual void LoadPreferences() = 0;
    virtual void SavePreferences() {}

    // The account file's stream (both forks); null while the file is not open.
    virtual CMacFileStream* GetFileStream() const { return mDataStream.get(); }

    ORVMacContainer& GetContainer() const { return *mContainer; }
    // The side file of an account file: its name followed by ".alias.rsrc".
    static CPFileSpec GetAliasFileSpec(const CPFileSpec& compteFile);

protected:
    // Takes the streams of the opened file and, when it exists, of the side
    // file (null otherwise), closing those held before.
    virtual void SetFileStreams(std::unique_ptr<CMacFileStream> data, std::unique_ptr<CMacFileStream> side);
    CMacFileStream* GetSideStream() const { return mSideStream.get(); }

private:
    bool PostVirementEvent(CPFileSpec& file, char letter, unsigned int position, Operation& op, bool opposite);
    // False when T is no member account file or has no resource fork;
    // other failures are thrown.
    bool WriteVirementEvent(CPFileSpec& file, char letter, unsigned int position, Operation& op, bool opposite);

    ORVMacContainer* mContainer;  // not owned
    CPFileSpec mFileSpec;
    std::unique_ptr<CMacFileStream> mDataStream;
    std::unique_ptr<CMacFileStream> mSideStream;
};
