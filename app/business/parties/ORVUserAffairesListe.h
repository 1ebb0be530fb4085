#pragma once
// The group's deal list: one editable line per deal (its name, monthly
// objective and colour), the group list editor's add, modify, duplicate,
// rename, merge, sort and delete carried into the member accounts, and the
// detail of a deal's operations.

#include "app/business/records/ORVBusinessDataStructures.h"
#include "app/group/lists/ORVUserDataViewer.h"
#include "app/group/lists/ORVUserListViews.h"
#include "app/group/lists/ORVUserResourceHandlers.h"

class ORVUserPreferences;

class ORVUserAffairesListe : public ORVAffaireDataStructure,
                             public ORVUserAffairesHandler,
                             public ORVUserDataViewerResourceHandlerProvider,
                             public ORVUserDataViewer {
public:
    // Over the group's deals; the group must outlive the list.
    explicit ORVUserAffairesListe(ORVUserListsGroup& group);

    // The list as its own provider and description, lines that may be
    // dragged, the window titled "<group> (Liste des affaires)".
    void IDataViewer(CPWindow* window) override;
    // A fresh layout shows "Nom" alone, sharing the free width; "Couleur"
    // is 80 wide.
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override;
    // The colour by its name when the group has it, else its number.
    unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text) override;
    // As for the third parties: the new name, a merge confirmed, then the
    // members on request; the group's rename stays in the group.
    bool RenameLine(unsigned long long ref) override;
    void GetDataRefAsString(unsigned long long ref, unsigned char* name) override;
    void DoCopyToCompte(unsigned long long ref, const unsigned char* name, ORVUserListsCompte& compte, bool add,
                        bool overwrite) override;
    // The member's deal of the old name takes the new one, or, when the
    // member has a deal of the new name, its operations and split lines go
    // there.
    void DoRenameInCompte(unsigned long long ref, const unsigned char* oldName, const unsigned char* newName,
                          ORVUserListsCompte& compte) override;
    void DoDeleteFromCompte(const unsigned char* name, ORVUserListsCompte& compte) override;
    // The deal's operations and VAT lines in the business members, every
    // status, with a running balance.
    void DoOpenDetail(unsigned int index) override;
    using ORVDataViewer::DoOpenDetail;

    // The colour id of the deal on that data index; 0 for none.
    short GetColorID(unsigned int index) const;
    ORVUserPreferences& GetGroup() const { return *mGroup; }

private:
    ORVUserPreferences* mGroup;  // not owned
};

// The lines of the deal list: a swatch of the deal's colour before its
// name on screen.
class ORVUserAffairesListView : public ORVUserListView {
public:
    // The viewer is an ORVUserAffairesListe; the group must outlive the view.
    ORVUserAffairesListView(ORVUserPreferences& group, CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent,
                            unsigned int id, long left, long top, long width, long height, long resizing,
                            CPListHeader* header);

    void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect, CPListHeaderStyle style,
                      bool highlighted) override;
};
