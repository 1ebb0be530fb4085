#pragma once
// The group file layer's copies of a group (ORVUserPrefsCopyMaker makes the
// whole copy): the layers add what only a resource fork holds (the raw
// 'styl', 'alis', 'FILR', 'FSPC' and securities' 'TITR' records) and, for
// the group file, its fixed assets, sticky notes and module display
// settings, the reading of the source's invoice blocks and the history area
// of the copy.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/group/interchange/ORVUserPrefsCopyMaker.h"
#include "app/records/ORVFactureObject.h"
#include "framework/core/CPDataEncoding.h"
#include "platform/services/MacResourceStorage.h"

class CPDialDialog;
class CPResourceStorage;
class ORVMacUserPreferences;
class ORVCarbonUserSociete;
class ORV3UserPreferences;

class ORVMacUserPrefsCopyMaker : public ORVUserPrefsCopyMaker {
public:
    ORVMacUserPrefsCopyMaker(ORVMacUserPreferences& source, CPDialDialog* progress);

    // Copies the raw resource records too.
    void CopyResources() override;
    // The base copy, with a storage over the target's resource fork for the
    // time of the copy.
    virtual void Copy(ORVCarbonUserSociete& target, std::uint32_t from, std::uint32_t to);
    using ORVUserPrefsCopyMaker::Copy;

protected:
    ORVMacUserPreferences& mMacSource;
    CPResourceStorage& mSourceStorage;
    ORVCarbonUserSociete* mCarbonTarget = nullptr;
    std::unique_ptr<MacResourceStorage> mTargetStorage;
};

class ORVCarbonUserPrefsCopyMaker : public ORVMacUserPrefsCopyMaker {
public:
    ORVCarbonUserPrefsCopyMaker(ORVCarbonUserSociete& source, CPDialDialog* progress);
};

class ORV3UserPrefsCopyMaker : public ORVCarbonUserPrefsCopyMaker {
public:
    ORV3UserPrefsCopyMaker(ORV3UserPreferences& source, CPDialDialog* progress);

    // The copy, then (when `historyDate` is not 0) the target's history:
    // the invoices dated before it stay out of its live area.
    virtual void Copy(ORV3UserPreferences& target, std::uint32_t from, std::uint32_t historyDate);
    using ORVMacUserPrefsCopyMaker::Copy;

    // The general data of the header record, then the base's.
    void CopyInfos() override;
    // The base's, then the fixed assets ('IMMO'), the sticky notes ('NotT',
    // 'NotS', 'NotI') and the module display settings ('MODD') as they are.
    void CopyResources() override;
    // The source's invoices from its data fork, history area included.
    bool GetFirstFacture(FactureHeader* header, unsigned* position) override;
    bool GetNextFacture(FactureHeader* header, unsigned* position) override;
    bool GetFacture(unsigned position, Facture* facture) override;
    // The base add, noting where the invoices of the live area begin.
    void AddFacture(Facture& facture, unsigned* position) override;

private:
    ORV3UserPreferences& mSource3;
    ORV3UserPreferences* mTarget3 = nullptr;
    std::vector<std::uint8_t> mBlocks;  // the source's data fork from 2048
    // The item blocks of each invoice of mBlocks, in block order.
    std::unordered_map<DataID, std::vector<std::uint32_t>> mItems;
    CPDataEncoding mEncoding;
    std::uint32_t mHistoryDate = 0;
    std::uint32_t mFirstPosition = 0;  // the first copied invoice on or after the date
    std::uint32_t mCurrentCount = 0;   // the copied invoices on or after the date
    std::uint32_t mCount = 0;          // all copied invoices
    std::uint32_t mEndPosition = 0;    // after the last copied invoice's blocks
};
