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
#include "app/details/ORVCompteDetailFilters.h"
#include "app/properties/ORVTauxTVADataStructure.h"

class ORVUserPreferences;

// The sub-names of these details (entry 21 + kind of list 376: none).
inline constexpr short kORVCompteTauxTVAFilterKind = 41;
inline constexpr short kORVCompteTauxTVAMonthFilterKind = 10;

class ORVCompteTauxTVAFilterAddOn : public ORVDetailFilterAddOn, public CPListener {
public:
    // The lines without rate.
    explicit ORVCompteTauxTVAFilterAddOn(ORVCompte& compte);
    ORVCompteTauxTVAFilterAddOn(ORVCompte& compte, short tauxID);
    ~ORVCompteTauxTVAFilterAddOn() override;

    // ", " and the rate's name, for a rate chosen.
    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                                  const SousOperation& sousOp) override;
    bool OperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool SousOperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op,
                                     unsigned int sousIndex, const SousOperation& sousOp) override;
    // 'RSRC' from the account's rates: the name read again.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    const unsigned char* GetTauxName() const { return tauxName; }

    ORVCompte& compte;        // not owned
    CPResourceSet& tauxSet;   // not owned: the account's
    short tauxID;
    unsigned char tauxName[256] = {};

private:
    void ReadTauxName();
};

// The operations at one VAT rate: every status and amount, amounts with
// VAT and the VAT lines, split parts on their own, sorted on column 2.
class ORVCompteTauxTVADetailFilter : public ORVCompteTauxTVAFilterAddOn, public ORVCompteDetailFilter {
public:
    ORVCompteTauxTVADetailFilter(ORVCompte& compte, short tauxID);
};

// The lines without rate of one month, or of a span of months.
class ORVCompteTauxTVAMonthDetailFilter : public ORVCompteTauxTVAFilterAddOn, public ORVCompteMonthDetailFilter {
public:
    ORVCompteTauxTVAMonthDetailFilter(ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType,
                                      TvaFilter tvaFilter, unsigned short month, unsigned short year);
};

class ORVCompteTauxTVAMonthsDetailFilter : public ORVCompteTauxTVAFilterAddOn, public ORVCompteMonthsDetailFilter {
public:
    ORVCompteTauxTVAMonthsDetailFilter(ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType,
                                       TvaFilter tvaFilter, unsigned short firstMonth, unsigned short firstYear,
                                       unsigned short lastMonth, unsigned short lastYear);
};

// The lines at one rate of one month, or of a span of months.
class ORVCompteTauxTVATauxTVAMonthDetailFilter : public ORVCompteTauxTVAFilterAddOn,
                                                 public ORVCompteMonthDetailFilter {
public:
    ORVCompteTauxTVATauxTVAMonthDetailFilter(ORVCompte& compte, bool ht, unsigned short statusMask,
                                             MontantType montantType, TvaFilter tvaFilter, short tauxID,
                                             unsigned short month, unsigned short year);
};

class ORVCompteTauxTVATauxTVAMonthsDetailFilter : public ORVCompteTauxTVAFilterAddOn,
                                                  public ORVCompteMonthsDetailFilter {
public:
    ORVCompteTauxTVATauxTVAMonthsDetailFilter(ORVCompte& compte, bool ht, unsigned short statusMask,
                                              MontantType montantType, TvaFilter tvaFilter, short tauxID,
                                              unsigned short firstMonth, unsigned short firstYear,
                                              unsigned short lastMonth, unsigned short lastYear);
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
