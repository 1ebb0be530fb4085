#pragma once
// The account's categories list: every category of one account in a data
// viewer, one line per category with its name, kind, objective, colour and
// family, in the set's order; its editing goes through the account's
// category set. Opening a line opens the detail of the category's
// operations and split lines, with a running balance.

#include "app/account/settings/ORVCompteListes.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/details/ORVDetailFilterAddOns.h"
#include "app/group/lists/ORVUserListViews.h"

class ORVUserPreferences;

class ORVCompteCategoriesListe : public ORVCompteListe_T<ORVCategorieDataStructure> {
public:
    static constexpr short kWindowID = 1057;
    static constexpr short kPrefsID = 1067;
    static constexpr short kColumnsID = 10023;

    explicit ORVCompteCategoriesListe(ORVCompte& compte);

    // Column 2 names the category's kind, business kinds included.
    unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text) override;
    void DoOpenDetail(unsigned int index) override;
    using ORVDataViewer::DoOpenDetail;
};

// Column 5 names the group's colour after a swatch of it; a colour the
// group lacks shows its number and no swatch.
class ORVCompteCategoriesListView : public ORVUserCategoriesListView {
public:
    // The group and the account must outlive the view.
    ORVCompteCategoriesListView(ORVUserPreferences& group, ORVCompte& compte, CPDataViewer& viewer,
                                CPPaneContainer* window, CPPane* parent, unsigned int id, long left, long top,
                                long width, long height, long resizing, CPListHeader* header);

    ORVCompte& GetCompte() const { return *mCompte; }

private:
    ORVCompte* mCompte;  // not owned
};

// The operations and split lines of one category of the account, every
// status, amount and VAT line, sorted on the detail's second column.
class ORVCompteCategorieDetailFilter : public ORVCompteCategorieFilterAddOn, public ORVCompteDetailFilter {
public:
    ORVCompteCategorieDetailFilter(ORVCompte& compte, short categorieID);
};
