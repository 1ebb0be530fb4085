#pragma once
// The group's budget items list window: one line per budget item with its
// name, its colour and the categories it groups. A budget item groups
// categories of the group, each category under one budget item at most;
// the budget totals a budget item's operations through them. Budget items
// are the group's own: the member accounts keep no copy of them.

#include "app/group/lists/ORVUserDataViewer.h"
#include "app/group/lists/ORVUserListViews.h"
#include "app/properties/ORVListDataStructures.h"

class ORVUserPreferences;

class ORVUserPostesListe : public ORVPosteDataStructure, public CPDataViewerResourceProvider, public ORVUserDataViewer {
public:
    explicit ORVUserPostesListe(ORVUserPreferences& group);

    void IDataViewer(CPWindow* window) override;
    // Name, colour, then the categories column "Catégories".
    unsigned short GetNbOfHeaders() override { return 3; }
    unsigned short GetNthHeader(unsigned short n) override { return n; }
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override;
    // Column 3: the budget item's categories, "A, B, C".
    unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text) override;
    // A double click in the categories column chooses the categories of
    // the selected budget items.
    bool ClickInLineItem(unsigned int index, short column, Point where, bool doubleClick, short modifiers) override;

    // For each selected budget item, one choice of its categories over the
    // group's; a category chosen leaves the budget item it belonged to.
    void DoSelectSubResources() override;
    // The budget item's operations in a group detail window, once the
    // closed business accounts were offered to open.
    void DoOpenDetail(unsigned int index) override;

    void GetDataRefAsString(unsigned long long ref, unsigned char* name) override;
    void DoCopyToCompte(unsigned long long, const unsigned char*, ORVUserListsCompte&, bool, bool) override {}
    void DoRenameInCompte(unsigned long long, const unsigned char*, const unsigned char*, ORVUserListsCompte&) override
    {
    }
    void DoDeleteFromCompte(const unsigned char*, ORVUserListsCompte&) override {}

private:
    ORVUserPreferences* mGroup;  // not owned
};

// The list: its colour column shows a swatch before the colour's name, or
// the bare number for a colour the group does not hold.
class ORVUserPostesListView : public ORVUserListView {
public:
    ORVUserPostesListView(ORVUserPreferences& group, CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent,
                          unsigned int id, long left, long top, long width, long height, long resizing,
                          CPListHeader* header);

    void GetLineString(long line, CPListHeaderColumnID column, unsigned char* text) override;
    void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect, CPListHeaderStyle style,
                      bool highlighted) override;
};
