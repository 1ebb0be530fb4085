#pragma once
// The account's list of VAT rates: each rate of the account's set one
// line, in the set's order, its editing through the set; the detail of a
// line lists the account's operations and split parts at that rate, with a
// running balance.
//
// Inside one account a rate is its ID: two rates of the same name are two
// rates. The criterion reads the rate's name for the detail's title and
// follows the account's set ('RSRC'); a rate the set no longer holds keeps
// its lines, matched by ID, under an empty name.

#include "app/account/settings/ORVCompteListViews.h"
#include "app/account/settings/ORVCompteListes.h"
#include "app/business/parties/ORVCompteRecordFilters.h"
#include "app/properties/ORVTauxTVADataStructure.h"

class ORVUserPreferences;

// The sub-names of these details (entry 21 + kind of list 376: none).
inline constexpr short kORVCompteTauxTVAFilterKind = 41;
inline constexpr short kORVCompteTauxTVAMonthFilterKind = kORVCompteRecordMonthFilterKind;

// The account's rates by ID, split lines by their own rate.
struct ORVCompteTauxTVARecords {
    static CPResourceSet& Set(ORVCompte& compte);
    static constexpr CPResID Operation::*kOperationField = &Operation::tva;
    static constexpr CPResID SousOperation::*kSousOperationField = &SousOperation::tva;
};

class ORVCompteTauxTVAFilterAddOn : public ORVCompteRecordFilterAddOn_T<ORVCompteTauxTVARecords> {
public:
    using ORVCompteRecordFilterAddOn_T::ORVCompteRecordFilterAddOn_T;
    const unsigned char* GetTauxName() const { return GetRecordName(); }
};

// The operations at one VAT rate: every status and amount, amounts with
// VAT and the VAT lines, split parts on their own, sorted on column 2.
class ORVCompteTauxTVADetailFilter
    : public ORVCompteRecordDetailFilter_T<ORVCompteTauxTVAFilterAddOn, kORVCompteTauxTVAFilterKind> {
public:
    using ORVCompteRecordDetailFilter_T::ORVCompteRecordDetailFilter_T;
};

// The lines without rate of one month, or of a span of months.
class ORVCompteTauxTVAMonthDetailFilter : public ORVCompteRecordsMonthDetailFilter_T<ORVCompteTauxTVAFilterAddOn> {
public:
    using ORVCompteRecordsMonthDetailFilter_T::ORVCompteRecordsMonthDetailFilter_T;
};
class ORVCompteTauxTVAMonthsDetailFilter : public ORVCompteRecordsMonthsDetailFilter_T<ORVCompteTauxTVAFilterAddOn> {
public:
    using ORVCompteRecordsMonthsDetailFilter_T::ORVCompteRecordsMonthsDetailFilter_T;
};

// The lines at one rate of one month, or of a span of months.
class ORVCompteTauxTVATauxTVAMonthDetailFilter
    : public ORVCompteRecordMonthDetailFilter_T<ORVCompteTauxTVAFilterAddOn> {
public:
    using ORVCompteRecordMonthDetailFilter_T::ORVCompteRecordMonthDetailFilter_T;
};
class ORVCompteTauxTVATauxTVAMonthsDetailFilter
    : public ORVCompteRecordMonthsDetailFilter_T<ORVCompteTauxTVAFilterAddOn> {
public:
    using ORVCompteRecordMonthsDetailFilter_T::ORVCompteRecordMonthsDetailFilter_T;
};

class ORVCompteTauxTVAListe : public ORVCompteListe_T<ORVTauxTVADataStructure> {
public:
    static constexpr short kWindowID = 1068;
    static constexpr short kPrefsID = 1080;
    static constexpr short kColumnsID = 10035;

    explicit ORVCompteTauxTVAListe(ORVCompte& compte);
    // The detail of the rate at that line of the set's order, with a
    // running balance, in an account detail window that owns its filter.
    void DoOpenDetail(unsigned int index) override;
    using ORVDataViewer::DoOpenDetail;
};

// Lines shaded as the group's display settings say.
class ORVCompteTauxTVAListView : public ORVCompteDataListView {
public:
    // The group and the account must outlive the view.
    ORVCompteTauxTVAListView(ORVUserPreferences& group, ORVCompte& compte, CPDataViewer& viewer,
                             CPPaneContainer* window, CPPane* parent, unsigned int id, long left, long top, long width,
                             long height, long resizing, CPListHeader* header);

    ORVUserPreferences& GetGroup() const { return *mGroup; }

private:
    ORVUserPreferences* mGroup;  // not owned
};
