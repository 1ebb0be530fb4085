#include "app/files/ORV3CompteCopyMaker.h"

#include "app/account/document/ORVCompteMessages.h"
#include "app/application/ORVResourceSets.h"
#include "app/files/ORV3Compte.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPResourceSetExchange.h"

namespace {

constexpr unsigned int kNoteTypes[] = {'NotT', 'NotS', 'NotI'};
// Copied whole from fork to fork: the account notes' texts and their styles,
// the aliases and the file references. (The texts go with their styles: a
// copy without them, a new history date above all, would lose the notes.)
constexpr unsigned int kCompteRawTypes[] = {'TEXT', 'styl', 'alis', 'FILR'};
constexpr short kParamError = -50;

// Switches the target's broadcasting off for the copy and back on however
// the copy ends.
class BroadcastingOff {
public:
    explicit BroadcastingOff(ORVCompte& target) : mTarget(target) { mTarget.SetBroadcasting(false); }
    ~BroadcastingOff() { mTarget.SetBroadcasting(true); }
    BroadcastingOff(const BroadcastingOff&) = delete;
    BroadcastingOff& operator=(const BroadcastingOff&) = delete;

private:
    ORVCompte& mTarget;
};

}  // namespace

// Mac layer ------------------------------------------------------------------------------------

ORVMacCompteCopyMaker::ORVMacCompteCopyMaker(ORVMacCompte& source, CPDialDialog* progress)
    : ORVCompteCopyMaker(source, progress), mMacSource(source)
{
}

ORVMacCompteCopyMaker::~ORVMacCompteCopyMaker() = default;

void ORVMacCompteCopyMaker::Copy(ORVCarbonCompte& target, unsigned int devise, unsigned int historyDate)
{
    mTargetStorage = std::make_unique<MacResourceStorage>(target.GetCarbonResourceStorage().GetResRefnum());
    try {
        ORVCompteCopyMaker::Copy(target, devise, historyDate);
    } catch (...) {
        mTargetStorage.reset();
        throw;
    }
    mTargetStorage.reset();
}

void ORVMacCompteCopyMaker::AddOperation(Operation& op, unsigned int* position)
{
    ORVCompteCopyMaker::AddOperation(op, position);
    if (op.note == 0)
        return;
    if (!mTargetStorage || !mSourceStorage)
        throw CPException(kParamError);  // only within Copy
    for (const unsigned int type : kNoteTypes) {
        CPResourceSet from(*mSourceStorage, type, kCPVariableSize);
        CPResourceSet to(*mTargetStorage, type, kCPVariableSize);
        CPResourceSetCopyResource(from, op.note, to);
    }
}

void ORVMacCompteCopyMaker::CopyResources()
{
    if (!mTargetStorage || !mSourceStorage)
        throw CPException(kParamError);  // only within Copy
    ORVCompteCopyMaker::CopyResources();
    for (const unsigned int type : kCompteRawTypes) {
        CPResourceSet from(*mSourceStorage, type, kCPVariableSize);
        CPResourceSet to(*mTargetStorage, type, kCPVariableSize);
        CPResourceSetCopyResources(from, to, false);
    }
}

// Carbon layer ----------------------------------------------------------------------------------

ORVCarbonCompteCopyMaker::ORVCarbonCompteCopyMaker(ORVCarbonCompte& source, CPDialDialog* progress)
    : ORVMacCompteCopyMaker(source, progress)
{
    const CMacFileStream* stream = source.GetFileStream();
    mSourceFork = std::make_unique<MacResourceStorage>(stream ? stream->GetResourcesFileRef() : kNoResourceFile);
    SetSourceStorage(mSourceFork.get());
}

ORVCarbonCompteCopyMaker::~ORVCarbonCompteCopyMaker() = default;

// Account file ----------------------------------------------------------------------------------

ORV3CompteCopyMaker::ORV3CompteCopyMaker(ORV3Compte& source, CPDialDialog* progress)
    : ORVCarbonCompteCopyMaker(source, progress), mSource3(source)
{
}

void ORV3CompteCopyMaker::Copy(ORV3Compte& target, unsigned int devise, unsigned int historyDate)
{
    mTarget3 = &target;
    // The whole copy is one bulk change of the target, put on disk as it
    // ends rather than store by store; the bracket is opened while the
    // target still broadcasts, so that its store hears it.
    target.BroadcastMessage(kORVCompteMessage, kORVCompteLoadStarts, nullptr);
    try {
        CopyInBulk(target, devise, historyDate);
    } catch (...) {
        try {
            target.SetBroadcasting(true);
            target.BroadcastMessage(kORVCompteMessage, kORVCompteLoadEnds, nullptr);
        } catch (...) {
            // The copy's own failure is the one reported.
        }
        throw;
    }
    target.BroadcastMessage(kORVCompteMessage, kORVCompteLoadEnds, nullptr);
    target.MarkForReload();
    if (devise != 0)
        mSource3.MarkConverted();
}

void ORV3CompteCopyMaker::CopyInBulk(ORV3Compte& target, unsigned int devise, unsigned int historyDate)
{
    BroadcastingOff quiet(target);
    MontantSet source;
    mSource3.GetTotauxValues(&source);
    mLiveStart = 0;
    mLiveSums.Clear();
    mLiveCount = 0;
    mEnd = 0;
    mSums.Clear();
    mCount = 0;
    mHistoryDate = historyDate;
    if (mSource3.GetHistoriqueDate() != historyDate) {
        CPFileSpec none;
        mSource3.SetReportLink(false, none);
    }

    ORVMacCompteCopyMaker::Copy(target, devise, historyDate);
    if (historyDate != 0) {
        if (mCount == 0) {
            target.SetCopyHistory(0, kORV3CompteHeaderBlocSize, 0, MontantSet());
        } else if (mLiveStart != 0) {
            target.SetCopyHistory(historyDate, mLiveStart, mLiveCount, mLiveSums);
        } else {
            // Everything added is history: its split lines included, which
            // follow the last operation.
            const auto end = static_cast<std::uint32_t>(kORV3CompteHeaderBlocSize + target.GetInfos().historiqueOffset +
                                                        target.GetDataArea().size());
            target.SetCopyHistory(historyDate, end, 0, MontantSet());
        }
    }

    // The target's balance at every status is the source's, converted.
    MontantSet totals;
    MontantSet report;
    target.GetTotauxValues(&totals);
    target.GetReportValues(&report);
    report = MontantSet(ConvertToDevise(source.prevu) - totals.prevu + report.prevu,
                        ConvertToDevise(source.engage) - totals.engage + report.engage,
                        ConvertToDevise(source.pointe) - totals.pointe + report.pointe);
    target.SetReportValues(report);
}

void ORV3CompteCopyMaker::CopyPrefs()
{
    mTarget3->TakePreferences(mSource3);
    CopyShownPrefs();
}

void ORV3CompteCopyMaker::CopyResources()
{
    ORVCarbonCompteCopyMaker::CopyResources();
    CPResourceSetCopyResources(mSource3.GetTablePrefs(), mTarget3->GetTablePrefs(), false);
}

void ORV3CompteCopyMaker::CopyInfos()
{
    mTarget3->CopyHeaderInfos(mSource3, mDevise);
}

bool ORV3CompteCopyMaker::GetFirstOperation(Operation* op, unsigned int* position)
{
    CMacFileStream* stream = mSource3.GetFileStream();
    if (!stream)
        throw CPException(kParamError);
    // The walk reads the source's file, which must hold all its stores.
    mSource3.WriteHeldBlocks();
    mWalk.Load(*stream);
    // The copy adds no more blocks than the walk holds.
    if (mTarget3)
        mTarget3->ExpectBlocks(mWalk.BlockCount());
    return mWalk.FirstOperation(op, position);
}

bool ORV3CompteCopyMaker::GetNextOperation(Operation* op, unsigned int* position)
{
    return mWalk.NextOperation(op, position);
}

bool ORV3CompteCopyMaker::GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition)
{
    return mWalk.FirstSousOperation(opNumber, line, linePosition);
}

bool ORV3CompteCopyMaker::GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition)
{
    return mWalk.NextSousOperation(opNumber, line, linePosition);
}

bool ORV3CompteCopyMaker::GetOperation(unsigned int position, Operation* op)
{
    return mWalk.OperationAt(position, op);
}

bool ORV3CompteCopyMaker::GetSousOperation(unsigned int linePosition, SousOperation* line)
{
    return mWalk.SousOperationAt(linePosition, line);
}

void ORV3CompteCopyMaker::AddOperation(Operation& op, unsigned int* position)
{
    ORVMacCompteCopyMaker::AddOperation(op, position);
    if (op.date >= mHistoryDate) {
        if (mLiveStart == 0)
            mLiveStart = *position;
        mLiveSums.Add(op.status, op.montant);
        ++mLiveCount;
    }
    mEnd = *position + kORV3CompteDataBlocSize;
    mSums.Add(op.status, op.montant);
    ++mCount;
}
