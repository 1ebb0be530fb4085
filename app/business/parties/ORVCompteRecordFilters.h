#pragma once
// The criteria that keep an account's lines of one record of one of its own
// lists (a deal, a third party, a VAT rate), and the account's detail
// filters built on them. Inside one account a record is its ID in the
// account's set: two records of the same name are two records. `Records`
// says which set and which operation and split-line fields:
//
//   struct Records {
//       static CPResourceSet& Set(ORVCompte& compte);
//       static constexpr CPResID Operation::*kOperationField = ...;
//       static constexpr CPResID SousOperation::*kSousOperationField = ...;
//   };
//
// A criterion compares the line's field with its ID by plain equality:
// made without a record (ID 0) it keeps exactly the lines that name none,
// and a split line is judged by its own field. It reads the record's name
// for the detail's title and follows the set ('RSRC'); a record the set no
// longer holds keeps its ID, under an empty name.
//
// The members are defined in ORVCompteRecordFiltersDefinitions.h, which
// the source that instantiates a family includes.

#include "app/details/ORVCompteDetailFilters.h"

// The sub-name of the month details (entry 21 + 10 of list 376: none).
inline constexpr short kORVCompteRecordMonthFilterKind = 10;

template <class Records>
class ORVCompteRecordFilterAddOn_T : public ORVDetailFilterAddOn, public CPListener {
public:
    // The lines without a record.
    explicit ORVCompteRecordFilterAddOn_T(ORVCompte& compte);
    // Listens to the account's set, which must outlive the criterion.
    ORVCompteRecordFilterAddOn_T(ORVCompte& compte, short recordID);
    ~ORVCompteRecordFilterAddOn_T() override;
    ORVCompteRecordFilterAddOn_T(const ORVCompteRecordFilterAddOn_T&) = delete;
    ORVCompteRecordFilterAddOn_T& operator=(const ORVCompteRecordFilterAddOn_T&) = delete;

    // ", " when the name holds something, then the record's name; nothing
    // for the lines without a record.
    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;
    bool OperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationTvaIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                     unsigned int sousIndex, const SousOperation& sousOp) override;
    // 'RSRC' from the account's set: the name read again.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    short GetRecordID() const { return recordID; }
    const unsigned char* GetRecordName() const { return recordName; }

    ORVCompte& compte;         // not owned
    CPResourceSet& recordSet;  // not owned: the account's
    short recordID;
    unsigned char recordName[256] = {};

private:
    void ReadRecordName();
};

// The account's lines of one record: every status and amount, amounts with
// VAT and the VAT lines, split parts on their own, sorted on column 2 (the
// date).
template <class AddOn, short Kind>
class ORVCompteRecordDetailFilter_T : public AddOn, public ORVCompteDetailFilter {
public:
    ORVCompteRecordDetailFilter_T(ORVCompte& compte, short recordID);
};

// The lines without a record of one month, or of a span of months.
template <class AddOn>
class ORVCompteRecordsMonthDetailFilter_T : public AddOn, public ORVCompteMonthDetailFilter {
public:
    ORVCompteRecordsMonthDetailFilter_T(ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType,
                                        TvaFilter tvaFilter, unsigned short month, unsigned short year);
};
template <class AddOn>
class ORVCompteRecordsMonthsDetailFilter_T : public AddOn, public ORVCompteMonthsDetailFilter {
public:
    ORVCompteRecordsMonthsDetailFilter_T(ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType,
                                         TvaFilter tvaFilter, unsigned short firstMonth, unsigned short firstYear,
                                         unsigned short lastMonth, unsigned short lastYear);
};

// The lines of one record of one month, or of a span of months.
template <class AddOn>
class ORVCompteRecordMonthDetailFilter_T : public AddOn, public ORVCompteMonthDetailFilter {
public:
    ORVCompteRecordMonthDetailFilter_T(ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType,
                                       TvaFilter tvaFilter, short recordID, unsigned short month, unsigned short year);
};
template <class AddOn>
class ORVCompteRecordMonthsDetailFilter_T : public AddOn, public ORVCompteMonthsDetailFilter {
public:
    ORVCompteRecordMonthsDetailFilter_T(ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType,
                                        TvaFilter tvaFilter, short recordID, unsigned short firstMonth,
                                        unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear);
};
