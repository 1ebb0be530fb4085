#pragma once
// The copy of an account group into another, open and empty one (save as,
// backup, conversion into another currency): general data, preference
// records, reference lists, then the invoices in date order. The layers
// below add what only a resource fork holds (raw 'styl', 'alis' and 'FILR'
// records) and, for the group file, the reading of the source's invoice
// blocks and the history area of the copy.
//
// A failure of the copy is shown (351/31) and ends as a silent cancel (the
// bare code 0); the target is then not to be kept.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/records/ORVFactureObject.h"
#include "framework/core/CPDataEncoding.h"
#include "platform/services/MacResourceStorage.h"

class CPDialDialog;
class CPResourceStorage;
class ORVUserPreferences;
class ORVMacUserPreferences;
class ORVCarbonUserSociete;
class ORV3UserPreferences;

class ORVUserPrefsCopyMaker {
public:
    ORVUserPrefsCopyMaker(ORVUserPreferences& source, CPDialDialog* progress);
    virtual ~ORVUserPrefsCopyMaker();
    ORVUserPrefsCopyMaker(const ORVUserPrefsCopyMaker&) = delete;
    ORVUserPrefsCopyMaker& operator=(const ORVUserPrefsCopyMaker&) = delete;

    // The whole copy into `target`; `from` goes to the general data (the
    // currency of a conversion), `to` is not used.
    virtual void Copy(ORVUserPreferences& target, std::uint32_t from, std::uint32_t to);
    // The general data: through the installed group copy service, when
    // there is one.
    virtual void CopyInfos();
    // The preference records, the source's current ones.
    virtual void CopyPrefs();
    // The group's reference lists, under the same ids.
    virtual void CopyResources();
    // The invoices, sorted by date (same dates by position), each added to
    // the target under its own id.
    virtual void CopyData();

    virtual bool GetFirstFacture(FactureHeader* header, unsigned* position);
    virtual bool GetNextFacture(FactureHeader* header, unsigned* position);
    virtual bool GetFacture(unsigned position, Facture* facture);
    virtual void AddFacture(Facture& facture, unsigned* position);

protected:
    ORVUserPreferences& mSource;
    ORVUserPreferences* mTarget = nullptr;
    CPDialDialog* mProgress;
    std::uint32_t mFrom = 0;

private:
    void Progress(short value);
};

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
