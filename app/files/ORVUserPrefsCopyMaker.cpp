#include "app/files/ORVUserPrefsCopyMaker.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "app/application/ORVResourceSets.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/files/ORVCarbonUserSociete.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPResourceSetExchange.h"
#include "system/ByteOrder.h"

namespace {

// The file references of the member accounts are 'FILR' records with, for
// those made here, their path in an 'FSPC' record: a copy without them
// would not find its accounts. Securities records a group file holds go
// across as they are.
constexpr unsigned int kGroupRawTypes[] = {'styl', 'alis', 'FILR', 'FSPC', 'TITR'};

}  // namespace

// Resource forks ---------------------------------------------------------------------------

ORVMacUserPrefsCopyMaker::ORVMacUserPrefsCopyMaker(ORVMacUserPreferences& source, CPDialDialog* progress)
    : ORVUserPrefsCopyMaker(source, progress), mMacSource(source), mSourceStorage(source.GetResourceStorage())
{
}

void ORVMacUserPrefsCopyMaker::Copy(ORVCarbonUserSociete& target, std::uint32_t from, std::uint32_t)
{
    mCarbonTarget = &target;
    mTargetStorage = std::make_unique<MacResourceStorage>(target.GetCarbonResourceStorage().GetResRefnum());
    try {
        ORVUserPrefsCopyMaker::Copy(target, from, 0);
    } catch (...) {
        mTargetStorage.reset();
        throw;
    }
    mTargetStorage.reset();
}

void ORVMacUserPrefsCopyMaker::CopyResources()
{
    if (!mTargetStorage)
        throw CPException(short(-50));  // only within Copy
    std::vector<std::unique_ptr<CPResourceSet>> targets;
    for (const unsigned int type : kGroupRawTypes)
        targets.push_back(std::make_unique<CPResourceSet>(*mTargetStorage, type, kCPVariableSize));
    ORVUserPrefsCopyMaker::CopyResources();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        CPResourceSet source(mSourceStorage, kGroupRawTypes[i], kCPVariableSize);
        CPResourceSetCopyResources(source, *targets[i], false);
    }
}

ORVCarbonUserPrefsCopyMaker::ORVCarbonUserPrefsCopyMaker(ORVCarbonUserSociete& source, CPDialDialog* progress)
    : ORVMacUserPrefsCopyMaker(source, progress)
{
}

// Group file --------------------------------------------------------------------------------

ORV3UserPrefsCopyMaker::ORV3UserPrefsCopyMaker(ORV3UserPreferences& source, CPDialDialog* progress)
    : ORVCarbonUserPrefsCopyMaker(source, progress), mSource3(source), mEncoding(ORVUserFileEncoding())
{
}

void ORV3UserPrefsCopyMaker::Copy(ORV3UserPreferences& target, std::uint32_t from, std::uint32_t historyDate)
{
    mTarget3 = &target;
    mHistoryDate = historyDate;
    mFirstPosition = mCurrentCount = mCount = mEndPosition = 0;
    ORVMacUserPrefsCopyMaker::Copy(target, from, historyDate);

    if (historyDate == 0) {
        target.SetHistory(target.GetHistoriqueDate(), kUserHeaderBlocSize + target.GetHeader().historiqueOffset,
                          target.GetNbOfFactures());
    } else if (mCount == 0) {
        target.SetHistory(0, kUserHeaderBlocSize, target.GetNbOfFactures());
    } else if (mFirstPosition != 0) {
        target.SetHistory(historyDate, mFirstPosition, mCurrentCount);
    } else {
        target.SetHistory(historyDate, mEndPosition, 0);
    }
}

void ORV3UserPrefsCopyMaker::CopyInfos()
{
    mTarget3->CopyHeaderInfos(mSource3);
    ORVCarbonUserPrefsCopyMaker::CopyInfos();
}

void ORV3UserPrefsCopyMaker::CopyResources()
{
    ORVCarbonUserPrefsCopyMaker::CopyResources();
    const std::pair<CPResourceSet*, CPResourceSet*> sets[] = {
        {&mSource3.GetImmobilisations(), &mTarget3->GetImmobilisations()},
        {&mSource3.GetSmallNotesText(), &mTarget3->GetSmallNotesText()},
        {&mSource3.GetSmallNotesStyle(), &mTarget3->GetSmallNotesStyle()},
        {&mSource3.GetSmallNotesInfos(), &mTarget3->GetSmallNotesInfos()},
        {&mSource3.GetModuleDisplayPrefs(), &mTarget3->GetModuleDisplayPrefs()},
    };
    for (const auto& [from, to] : sets)
        CPResourceSetCopyResources(*from, *to, false);
}

bool ORV3UserPrefsCopyMaker::GetFirstFacture(FactureHeader* header, unsigned* position)
{
    const std::vector<std::uint8_t> fork = mSource3.ReadDataFork();
    mBlocks.assign(fork.begin() + std::min<std::size_t>(fork.size(), kUserHeaderBlocSize), fork.end());
    // Whole blocks only, up to an end block; every block must be one.
    mItems.clear();
    std::size_t end = 0;
    for (; end + kUserDataBlocSize <= mBlocks.size(); end += kUserDataBlocSize) {
        const std::uint8_t* block = mBlocks.data() + end;
        if (!ORVHasUserDataMarker(block))
            throw CPException(short(603), short(3));
        const UserDataHeader h = ORVReadUserBlocHeader(block);
        if (h.type == kUserEndOfData)
            break;
        if (h.deleted == 0 && h.type >= kFactureFacturationData && h.type <= kLigneFactureData)
            mItems[ByteOrder::ReadBig32(block + offsetof(ORV3UserDataItemBloc, facture))].push_back(
                static_cast<std::uint32_t>(end));
    }
    mBlocks.resize(end);
    *position = kUserHeaderBlocSize - kUserDataBlocSize;
    return GetNextFacture(header, position);
}

bool ORV3UserPrefsCopyMaker::GetNextFacture(FactureHeader* header, unsigned* position)
{
    for (std::size_t index = std::size_t(*position) - kUserHeaderBlocSize + kUserDataBlocSize;
         index + kUserDataBlocSize <= mBlocks.size(); index += kUserDataBlocSize) {
        const UserDataHeader h = ORVReadUserBlocHeader(mBlocks.data() + index);
        if (h.deleted != 0 || h.type != kFactureHeaderData)
            continue;
        std::memcpy(header, mBlocks.data() + index, sizeof *header);
        header->Decode(mEncoding);
        *position = static_cast<unsigned>(index + kUserHeaderBlocSize);
        return true;
    }
    return false;
}

bool ORV3UserPrefsCopyMaker::GetFacture(unsigned position, Facture* facture)
{
    if (position < kUserHeaderBlocSize || (position - kUserHeaderBlocSize) % kUserDataBlocSize != 0 ||
        std::size_t(position - kUserHeaderBlocSize) + kUserDataBlocSize > mBlocks.size())
        return false;
    const std::uint8_t* block = mBlocks.data() + (position - kUserHeaderBlocSize);
    facture->lignes.Clear();
    std::memcpy(&facture->header, block, sizeof facture->header);
    facture->header.Decode(mEncoding);
    facture->header.hasLivraison = 0;
    const auto found = mItems.find(DataID(facture->header.header.dataID));
    if (found == mItems.end())
        return true;
    for (const std::uint32_t index : found->second) {
        const std::uint8_t* item = mBlocks.data() + index;
        const std::uint8_t* record = item + kUserItemRecordOffset;
        switch (ORVReadUserBlocHeader(item).type) {
            case kFactureFacturationData:
                std::memcpy(&facture->facturation, record, sizeof facture->facturation);
                facture->facturation.Decode(mEncoding);
                break;
            case kFactureLivraisonData:
                std::memcpy(&facture->livraison, record, sizeof facture->livraison);
                facture->livraison.Decode(mEncoding);
                facture->header.hasLivraison = 1;
                break;
            case kFactureExtraData:
                std::memcpy(&facture->extra, record, sizeof facture->extra);
                facture->extra.Decode(mEncoding);
                break;
            case kLigneFactureData: {
                LigneFacture ligne;
                std::memcpy(&ligne, record, sizeof ligne);
                ligne.Decode(mEncoding);
                facture->lignes.AddItem(ligne);
                break;
            }
            default: break;
        }
    }
    return true;
}

void ORV3UserPrefsCopyMaker::AddFacture(Facture& facture, unsigned* position)
{
    ORVCarbonUserPrefsCopyMaker::AddFacture(facture, position);
    if (facture.GetDate() >= mHistoryDate) {
        if (mFirstPosition == 0)
            mFirstPosition = *position;
        ++mCurrentCount;
    }
    // The end of what is written: an invoice's items follow its header, so
    // the history must end after them, not after the header.
    mEndPosition = kUserHeaderBlocSize + mTarget3->GetHeader().historiqueOffset +
                   static_cast<std::uint32_t>(mTarget3->GetLiveArea().size());
    ++mCount;
}
