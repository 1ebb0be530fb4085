#pragma once
// The lists of an account's reference-list windows: no focus ring, lines
// shaded alternately as the current group's display settings say, and the
// cells of numbered settings shown by name: the kind, debit and credit
// rules, separate statement and colour of a payment mode (the colour as a
// swatch before its name), the period units, kinds and budget months of
// the scheduled and predefined operations and split lines, the budget
// month of a bank-label rule.

#include "app/group/lists/ORVUserListViews.h"
#include "framework/lists/CPDataViewerViews.h"

class ORVCompte;
class ORVUserPreferences;

class ORVCompteDataListView : public CPDataViewerListView {
public:
    // After the account, the arguments of CPDataViewerListView. The account
    // must outlive the view.
    ORVCompteDataListView(ORVCompte& compte, CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent,
                          unsigned int id, long left, long top, long width, long height, long resizing,
                          CPListHeader* header);

    ORVCompte& GetCompte() const { return *mCompte; }

private:
    ORVCompte* mCompte;  // not owned
};

// Column 2 names the mode's kind, 5 and 8 its debit and credit rules, 15
// reads "Oui" for a separate statement and 16 names the group's colour,
// drawn after a swatch of it (a colour the group lacks shows its number).
class ORVCompteModesListView : public ORVUserListView {
public:
    // The group and the account must outlive the view.
    ORVCompteModesListView(ORVUserPreferences& group, ORVCompte& compte, CPDataViewer& viewer, CPPaneContainer* window,
                           CPPane* parent, unsigned int id, long left, long top, long width, long height, long resizing,
                           CPListHeader* header);

    void GetLineString(long line, CPListHeaderColumnID column, unsigned char* text) override;
    void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect, CPListHeaderStyle style,
                      bool highlighted) override;

private:
    ORVCompte* mCompte;  // not owned
};

class ORVCompteChequiersListView : public ORVCompteDataListView {
public:
    using ORVCompteDataListView::ORVCompteDataListView;
};

// Period units (5, 13), the kind (18) and the budget month (25).
class ORVCompteOpAutosListView : public ORVCompteDataListView {
public:
    using ORVCompteDataListView::ORVCompteDataListView;
    void GetLineString(long line, CPListHeaderColumnID column, unsigned char* text) override;
};

// The kind (3) and the budget month (14).
class ORVCompteOpPredsListView : public ORVCompteDataListView {
public:
    using ORVCompteDataListView::ORVCompteDataListView;
    void GetLineString(long line, CPListHeaderColumnID column, unsigned char* text) override;
};

// The kind (3) and the budget month (9).
class ORVCompteSousOpPredsListView : public ORVCompteDataListView {
public:
    using ORVCompteDataListView::ORVCompteDataListView;
    void GetLineString(long line, CPListHeaderColumnID column, unsigned char* text) override;
};

class ORVCompteDestinationsListView : public ORVCompteDataListView {
public:
    using ORVCompteDataListView::ORVCompteDataListView;
};

// The budget month (4), in the rules' own coding.
class ORVCompteLibellesBancairesListView : public ORVCompteDataListView {
public:
    using ORVCompteDataListView::ORVCompteDataListView;
    void GetLineString(long line, CPListHeaderColumnID column, unsigned char* text) override;
};

class ORVCompteSelectionsListView : public ORVCompteDataListView {
public:
    using ORVCompteDataListView::ORVCompteDataListView;
};

class ORVCompteDicoListView : public ORVCompteDataListView {
public:
    using ORVCompteDataListView::ORVCompteDataListView;
};

class ORVCompteTitresListView : public ORVCompteDataListView {
public:
    using ORVCompteDataListView::ORVCompteDataListView;
};
