#pragma once
// The copy of an account file into another account file. The generic copy
// (ORVCompteCopyMaker) rebuilds the target; the layers here add what a
// resource fork holds (sticky notes, raw 'TEXT', 'styl', 'alis' and 'FILR'
// records), point the copy at the right forks, and, for the 'CPT3' file,
// walk the source's blocks (history and live areas) and lay out the
// target's history area.
//
// Whatever becomes of the copy, the target's broadcasting is switched back
// on before Copy returns or throws.

#include <cstdint>
#include <memory>

#include "app/account/interchange/ORVCompteCopyMaker.h"
#include "app/files/ORV3CompteBlocWalk.h"
#include "app/records/ORVMontant.h"
#include "platform/services/MacResourceStorage.h"

class ORVMacCompte;
class ORVCarbonCompte;
class ORV3Compte;

class ORVMacCompteCopyMaker : public ORVCompteCopyMaker {
public:
    ORVMacCompteCopyMaker(ORVMacCompte& source, CPDialDialog* progress);
    ~ORVMacCompteCopyMaker() override;

    // The generic copy with a storage on the target's resource fork.
    virtual void Copy(ORVCarbonCompte& target, unsigned int devise, unsigned int historyDate);
    using ORVCompteCopyMaker::Copy;
    // The generic add, then the operation's sticky note ('NotT', 'NotS',
    // 'NotI' records of its note id).
    void AddOperation(Operation& op, unsigned int* position) override;
    // The reference lists, then the raw 'TEXT', 'styl', 'alis' and 'FILR' records.
    void CopyResources() override;

protected:
    void SetSourceStorage(CPResourceStorage* storage) { mSourceStorage = storage; }

private:
    ORVMacCompte& mMacSource;
    std::unique_ptr<MacResourceStorage> mTargetStorage;
    CPResourceStorage* mSourceStorage = nullptr;  // given by the layer above, not owned
};

class ORVCarbonCompteCopyMaker : public ORVMacCompteCopyMaker {
public:
    // Reads the source's records through a storage of its own on the
    // source's resource fork.
    ORVCarbonCompteCopyMaker(ORVCarbonCompte& source, CPDialDialog* progress);
    ~ORVCarbonCompteCopyMaker() override;

private:
    std::unique_ptr<MacResourceStorage> mSourceFork;
};

class ORV3CompteCopyMaker : public ORVCarbonCompteCopyMaker {
public:
    ORV3CompteCopyMaker(ORV3Compte& source, CPDialDialog* progress);

    // The copy into an open, empty account file. The operations before
    // `historyDate` (0: none) become the target's history area; the
    // target's opening balance is set so that its balance at every status
    // equals the source's, converted. With a currency, the source is marked
    // converted.
    virtual void Copy(ORV3Compte& target, unsigned int devise, unsigned int historyDate);
    using ORVCarbonCompteCopyMaker::Copy;

    // The source's preference records as it holds them now, its unsaved
    // settings included, and its open views' settings as they show them.
    void CopyPrefs() override;
    // The generic sets and the resource fork's, then the table settings
    // that only the account file keeps.
    void CopyResources() override;
    void CopyInfos() override;
    // The source's blocks, history and live areas, as the file holds them.
    bool GetFirstOperation(Operation* op, unsigned int* position) override;
    bool GetNextOperation(Operation* op, unsigned int* position) override;
    bool GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition) override;
    bool GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition) override;
    bool GetOperation(unsigned int position, Operation* op) override;
    bool GetSousOperation(unsigned int linePosition, SousOperation* line) override;
    // Adds, and keeps the history bookkeeping: the first live position,
    // the live and overall counts and sums, the end of what was added.
    void AddOperation(Operation& op, unsigned int* position) override;

private:
    // The copy proper, broadcasting off, inside the target's bulk change.
    void CopyInBulk(ORV3Compte& target, unsigned int devise, unsigned int historyDate);

    ORV3Compte& mSource3;
    ORV3Compte* mTarget3 = nullptr;
    ORV3CompteBlocWalk mWalk;
    CPDate mHistoryDate = 0;
    std::uint32_t mLiveStart = 0;
    MontantSet mLiveSums;
    unsigned int mLiveCount = 0;
    std::uint32_t mEnd = 0;
    MontantSet mSums;
    unsigned int mCount = 0;
};
