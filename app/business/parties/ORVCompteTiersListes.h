#pragma once
// The account's lists of third parties and deals, and the criteria that
// keep the account's lines of one of its third parties or deals (by ID in
// the account's own set, see ORVCompteRecordFilters.h). The two families
// are twins that differ only by their set, the fields they compare and a
// few numbers, so one template of each kind serves both.
//
// Each list is at once the description of its records, the provider of one
// line per record of the account's set (in the set's order, its editing
// through the set) and the viewer; the detail of a line lists the
// account's operations of that record, with a running balance. The list
// views name the group's colour in the colour column, after a swatch of it.

#include "app/account/settings/ORVCompteListes.h"
#include "app/business/records/ORVBusinessDataStructures.h"
#include "app/business/parties/ORVCompteRecordFilters.h"
#include "app/group/lists/ORVUserListViews.h"

class ORVUserPreferences;

// The sub-names of these details (entry 21 + kind of list 376: none).
inline constexpr short kORVCompteAffaireFilterKind = 40;
inline constexpr short kORVCompteTiersFilterKind = 42;

// What tells the two families apart.
struct ORVCompteAffaireRecords {
    static CPResourceSet& Set(ORVCompte& compte);
    static constexpr CPResID Operation::*kOperationField = &Operation::affaire;
    static constexpr CPResID SousOperation::*kSousOperationField = &SousOperation::affaire;
};
struct ORVCompteTiersRecords {
    static CPResourceSet& Set(ORVCompte& compte);
    static constexpr CPResID Operation::*kOperationField = &Operation::tiers;
    static constexpr CPResID SousOperation::*kSousOperationField = &SousOperation::tiers;
};

class ORVCompteAffaireFilterAddOn : public ORVCompteRecordFilterAddOn_T<ORVCompteAffaireRecords> {
public:
    using ORVCompteRecordFilterAddOn_T::ORVCompteRecordFilterAddOn_T;
};
class ORVCompteTiersFilterAddOn : public ORVCompteRecordFilterAddOn_T<ORVCompteTiersRecords> {
public:
    using ORVCompteRecordFilterAddOn_T::ORVCompteRecordFilterAddOn_T;
};

// The deals' filters, then the third parties' twins.
class ORVCompteAffaireDetailFilter
    : public ORVCompteRecordDetailFilter_T<ORVCompteAffaireFilterAddOn, kORVCompteAffaireFilterKind> {
public:
    using ORVCompteRecordDetailFilter_T::ORVCompteRecordDetailFilter_T;
};
class ORVCompteAffairesMonthDetailFilter : public ORVCompteRecordsMonthDetailFilter_T<ORVCompteAffaireFilterAddOn> {
public:
    using ORVCompteRecordsMonthDetailFilter_T::ORVCompteRecordsMonthDetailFilter_T;
};
class ORVCompteAffairesMonthsDetailFilter : public ORVCompteRecordsMonthsDetailFilter_T<ORVCompteAffaireFilterAddOn> {
public:
    using ORVCompteRecordsMonthsDetailFilter_T::ORVCompteRecordsMonthsDetailFilter_T;
};
class ORVCompteAffairesAffaireMonthDetailFilter
    : public ORVCompteRecordMonthDetailFilter_T<ORVCompteAffaireFilterAddOn> {
public:
    using ORVCompteRecordMonthDetailFilter_T::ORVCompteRecordMonthDetailFilter_T;
};
class ORVCompteAffairesAffaireMonthsDetailFilter
    : public ORVCompteRecordMonthsDetailFilter_T<ORVCompteAffaireFilterAddOn> {
public:
    using ORVCompteRecordMonthsDetailFilter_T::ORVCompteRecordMonthsDetailFilter_T;
};
class ORVCompteTiersDetailFilter
    : public ORVCompteRecordDetailFilter_T<ORVCompteTiersFilterAddOn, kORVCompteTiersFilterKind> {
public:
    using ORVCompteRecordDetailFilter_T::ORVCompteRecordDetailFilter_T;
};
class ORVCompteTiersMonthDetailFilter : public ORVCompteRecordsMonthDetailFilter_T<ORVCompteTiersFilterAddOn> {
public:
    using ORVCompteRecordsMonthDetailFilter_T::ORVCompteRecordsMonthDetailFilter_T;
};
class ORVCompteTiersMonthsDetailFilter : public ORVCompteRecordsMonthsDetailFilter_T<ORVCompteTiersFilterAddOn> {
public:
    using ORVCompteRecordsMonthsDetailFilter_T::ORVCompteRecordsMonthsDetailFilter_T;
};
class ORVCompteTiersTiersMonthDetailFilter : public ORVCompteRecordMonthDetailFilter_T<ORVCompteTiersFilterAddOn> {
public:
    using ORVCompteRecordMonthDetailFilter_T::ORVCompteRecordMonthDetailFilter_T;
};
class ORVCompteTiersTiersMonthsDetailFilter : public ORVCompteRecordMonthsDetailFilter_T<ORVCompteTiersFilterAddOn> {
public:
    using ORVCompteRecordMonthsDetailFilter_T::ORVCompteRecordMonthsDetailFilter_T;
};

// The deals' list: the name, 250 wide, the objective, 120 wide, and the
// colour, 80 wide, on the left, shown on a fresh layout.
class ORVCompteAffairesListe : public ORVCompteListe_T<ORVAffaireDataStructure> {
public:
    static constexpr short kWindowID = 1067;
    static constexpr short kPrefsID = 1079;
    static constexpr short kColumnsID = 10033;
    static constexpr unsigned short kColorColumn = 3;

    explicit ORVCompteAffairesListe(ORVCompte& compte);
    // The detail of the deal at that place of the set's own order, with a
    // running balance, in an account detail window that owns its filter.
    void DoOpenDetail(unsigned int index) override;
    using ORVDataViewer::DoOpenDetail;
};

// The third parties' list: the 48 properties of a third party (its
// address-book ones empty), the identifier, the objective and the colour
// shown on a fresh layout as the deals' three.
class ORVCompteTiersListe : public ORVCompteListe_T<ORVTiersDataStructure> {
public:
    static constexpr short kWindowID = 1069;
    static constexpr short kPrefsID = 1081;
    static constexpr short kColumnsID = 10034;
    static constexpr unsigned short kColorColumn = 44;

    explicit ORVCompteTiersListe(ORVCompte& compte);
    void DoOpenDetail(unsigned int index) override;
    using ORVDataViewer::DoOpenDetail;
};

// No focus ring, lines shaded as the group says; the colour column names
// the group's colour of the cell's number (0 to 31) after a 25-pixel
// swatch of it, and a number the group has no colour for stays as it is,
// without a swatch. Copying lines as text goes through the same names.
template <unsigned short ColorColumn>
class ORVCompteRecordsListView_T : public ORVUserListView {
public:
    // The group must outlive the view.
    ORVCompteRecordsListView_T(ORVUserPreferences& group, CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent,
                               unsigned int id, long left, long top, long width, long height, long resizing,
                               CPListHeader* header);

    void GetLineString(long line, CPListHeaderColumnID column, unsigned char* text) override;
    void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect, CPListHeaderStyle style,
                      bool highlighted) override;

    ORVUserPreferences& GetUserPrefs() const { return *mUserPrefs; }

private:
    ORVUserPreferences* mUserPrefs;  // not owned
};

class ORVCompteAffairesListView : public ORVCompteRecordsListView_T<ORVCompteAffairesListe::kColorColumn> {
public:
    using ORVCompteRecordsListView_T::ORVCompteRecordsListView_T;
};
class ORVCompteTiersListView : public ORVCompteRecordsListView_T<ORVCompteTiersListe::kColorColumn> {
public:
    using ORVCompteRecordsListView_T::ORVCompteRecordsListView_T;
};
