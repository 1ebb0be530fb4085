#pragma once
// The account's assignments list: every assignment of one account in a data
// viewer, one line per assignment with its name, objective and colour, in
// the set's order; its editing goes through the account's assignment set.
// Opening a line opens the detail of every operation and split line of the
// assignment, with a running balance.

#include "app/account/settings/ORVCompteListes.h"
#include "app/group/lists/ORVUserListViews.h"

class ORVUserPreferences;

class ORVCompteAffectationsListe : public ORVCompteListe_T<ORVAffectationDataStructure> {
public:
    static constexpr short kWindowID = 1058;
    static constexpr short kPrefsID = 1068;
    static constexpr short kColumnsID = 10024;

    explicit ORVCompteAffectationsListe(ORVCompte& compte);

    // Name, objective and colour shown; the order column hidden.
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override;
    void DoOpenDetail(unsigned int index) override;
    using ORVDataViewer::DoOpenDetail;
};

// Column 3 names the group's colour after a swatch of it; a colour the
// group lacks shows its number and no swatch.
class ORVCompteAffectationsListView : public ORVUserAffectationsListView {
public:
    // The group must outlive the view.
    ORVCompteAffectationsListView(ORVUserPreferences& group, CPDataViewer& viewer, CPPaneContainer* window,
                                  CPPane* parent, unsigned int id, long left, long top, long width, long height,
                                  long resizing, CPListHeader* header);
};
