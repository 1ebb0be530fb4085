/*
 * Builds a criterion that keeps the account's lines carrying one record's number, and the detail
 * filters that join it to an account filter. The Records parameter supplies the set and the two
 * member pointers that the tests compare, so the same bodies serve more than one family. The
 * criterion keeps a copy of the record's name and reads it again when the set broadcasts a change.
 * Each filter derives from both the criterion and an account filter, and registers itself as its
 * own add-on once both bases are built.
 */
#pragma once
// The members of the account's record criteria and filters
// (ORVCompteRecordFilters.h), for the source that instantiates a family.

#include "app/business/parties/ORVCompteRecordFilters.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace orv_compte_record_filters {

// The five filter constructors below all pass this to their account filter, so changing it changes
// every detail of every family.
inline constexpr bool kSplitLinesApart = true;
inline constexpr short kDateColumn = 2;

}  // namespace orv_compte_record_filters

template <class Records>
ORVCompteRecordFilterAddOn_T<Records>::ORVCompteRecordFilterAddOn_T(ORVCompte& compte)
    : ORVCompteRecordFilterAddOn_T(compte, 0)
{
}

template <class Records>
ORVCompteRecordFilterAddOn_T<Records>::ORVCompteRecordFilterAddOn_T(ORVCompte& compte, short recordID)
    : compte(compte), recordSet(Records::Set(compte)), recordID(recordID)
{
    // The name is read before listening starts, so the criterion has it from the outset; ListenTo
    // takes care of later changes.
    ReadRecordName();
    recordSet.AddListener(this, true);
}

// The listener's base detaches it from the set.
template <class Records>
ORVCompteRecordFilterAddOn_T<Records>::~ORVCompteRecordFilterAddOn_T() = default;

template <class Records>
void ORVCompteRecordFilterAddOn_T<Records>::ReadRecordName()
{
    // A length byte of 0 is an empty Pascal string: record 0 and a number absent from the set both
    // end here with no name, and a reread drops the name of a record that has gone.
    recordName[0] = 0;
    if (recordID != 0 && recordSet.ResourceExists(recordID))
        recordSet.GetResourceName(recordID, recordName);
}

template <class Records>
void ORVCompteRecordFilterAddOn_T<Records>::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int, void*)
{
    // Record 0 has no name to refresh. The cast compares addresses of the same CPBroadcaster base,
    // which need not sit at the start of the set object.
    if (recordID != 0 && message == kCPResourceMessage && from == static_cast<CPBroadcaster*>(&recordSet))
        ReadRecordName();
}

// Extends the name in place and returns it. "May" with a record named "Roof" becomes "May, Roof",
// while an empty name becomes "Roof" without the separator. Record 0 leaves the name as it came.
template <class Records>
unsigned char* ORVCompteRecordFilterAddOn_T<Records>::AddToFilterName(unsigned char* name)
{
    if (recordID == 0)
        return name;
    if (name[0] > 0)
        CPStrConcat(name, CPString(", "));
    return CPStrConcat(name, recordName);
}

template <class Records>
bool ORVCompteRecordFilterAddOn_T<Records>::OperationIsConcerned(ORVTotauxCompteInterface&, unsigned int,
                                                                 const Operation& op)
{
    // The family's member pointer chooses the field. With recordID 0 this keeps the operations
    // whose field is 0.
    return op.*Records::kOperationField == recordID;
}

template <class Records>
bool ORVCompteRecordFilterAddOn_T<Records>::SousOperationIsConcerned(ORVTotauxCompteInterface&, unsigned int,
                                                                     const Operation&, unsigned int,
                                                                     const SousOperation& sousOp)
{
    // A split line is judged by its own field alone, whatever its parent operation holds.
    return sousOp.*Records::kSousOperationField == recordID;
}

template <class Records>
bool ORVCompteRecordFilterAddOn_T<Records>::OperationTvaIsConcerned(ORVTotauxCompteInterface&, unsigned int,
                                                                    const Operation& op)
{
    // Same test as OperationIsConcerned; the two must change together if both are to keep the same
    // operations.
    return op.*Records::kOperationField == recordID;
}

template <class Records>
bool ORVCompteRecordFilterAddOn_T<Records>::SousOperationTvaIsConcerned(ORVTotauxCompteInterface&, unsigned int,
                                                                        const Operation&, unsigned int,
                                                                        const SousOperation& sousOp)
{
    return sousOp.*Records::kSousOperationField == recordID;
}

// The filters: the criterion first, then the account filter, whose kind the
// criterion's replaces.

template <class AddOn, short Kind>
ORVCompteRecordDetailFilter_T<AddOn, Kind>::ORVCompteRecordDetailFilter_T(ORVCompte& compte, short recordID)
    : AddOn(compte, recordID),
      ORVCompteDetailFilter(compte, false, orv_compte_record_filters::kSplitLinesApart, kORVStatusAll, kMontantBoth,
                            kTvaFilterTTC)
{
    filterKind = Kind;
    SetSortColumn(orv_compte_record_filters::kDateColumn);
    // The object hands itself over as criterion, which has to wait for the body, when both bases
    // are constructed.
    SetFilterAddOn(this);
}

// The criterion is built without a record, hence with number 0: it compares the field with 0 and
// adds nothing to the filter's name. The account filter holds the month.
template <class AddOn>
ORVCompteRecordsMonthDetailFilter_T<AddOn>::ORVCompteRecordsMonthDetailFilter_T(
    ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    unsigned short month, unsigned short year)
    : AddOn(compte),
      ORVCompteMonthDetailFilter(compte, ht, orv_compte_record_filters::kSplitLinesApart, statusMask, montantType,
                                 tvaFilter, month, year)
{
    filterKind = kORVCompteRecordMonthFilterKind;
    SetFilterAddOn(this);
}

template <class AddOn>
ORVCompteRecordsMonthsDetailFilter_T<AddOn>::ORVCompteRecordsMonthsDetailFilter_T(
    ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter,
    unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear)
    : AddOn(compte),
      ORVCompteMonthsDetailFilter(compte, ht, orv_compte_record_filters::kSplitLinesApart, statusMask, montantType,
                                  tvaFilter, firstMonth, firstYear, lastMonth, lastYear)
{
    filterKind = kORVCompteRecordMonthFilterKind;
    SetFilterAddOn(this);
}

// Unlike the filters above that take no record, this one passes recordID on, so the criterion
// compares with that record and adds its name.
template <class AddOn>
ORVCompteRecordMonthDetailFilter_T<AddOn>::ORVCompteRecordMonthDetailFilter_T(ORVCompte& compte, bool ht,
                                                                              unsigned short statusMask,
                                                                              MontantType montantType,
                                                                              TvaFilter tvaFilter, short recordID,
                                                                              unsigned short month, unsigned short year)
    : AddOn(compte, recordID),
      ORVCompteMonthDetailFilter(compte, ht, orv_compte_record_filters::kSplitLinesApart, statusMask, montantType,
                                 tvaFilter, month, year)
{
    filterKind = kORVCompteRecordMonthFilterKind;
    SetFilterAddOn(this);
}

template <class AddOn>
ORVCompteRecordMonthsDetailFilter_T<AddOn>::ORVCompteRecordMonthsDetailFilter_T(
    ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter, short recordID,
    unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear)
    : AddOn(compte, recordID),
      ORVCompteMonthsDetailFilter(compte, ht, orv_compte_record_filters::kSplitLinesApart, statusMask, montantType,
                                  tvaFilter, firstMonth, firstYear, lastMonth, lastYear)
{
    filterKind = kORVCompteRecordMonthFilterKind;
    SetFilterAddOn(this);
}
