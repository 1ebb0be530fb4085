#pragma once
// The group's lists of VAT rates and of VAT returns, each a group list
// editor over one set of the group with the record's description for
// columns. The rates are shared with the member accounts, found there by
// name: an added or changed rate is copied into the chosen members, a
// renamed one renamed there (or merged into the member's rate already
// bearing the new name), a removed one removed from the members that do
// not use it; a line's detail lists the members' operations at the rate.
// The returns stay inside the group.

#include "app/business/records/ORVBusinessDataStructures.h"
#include "app/group/lists/ORVUserDataViewer.h"
#include "app/properties/ORVTauxTVADataStructure.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/lists/CPDataViewerViews.h"

class ORVUserPreferences;

class ORVUserTauxTVAListe : public ORVTauxTVADataStructure,
                            public CPDataViewerResourceProvider,
                            public ORVUserDataViewer {
public:
    static constexpr short kWindowID = 1070;
    static constexpr short kPrefsID = 1082;
    static constexpr short kColumnsID = 10036;

    // Over the group's rates; the group must outlive the list.
    explicit ORVUserTauxTVAListe(ORVUserListsGroup& group);

    // The list as its own provider and description, then lines may be
    // dragged to a new place.
    void IDataViewer(CPWindow* window) override;
    // "Nom" (250 wide) and "Taux" shown in a fresh layout, the others
    // hidden; "Tri" keeps the provider's description.
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override;
    unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text) override;

    // The member receives the group's rate (found under `name` first).
    void DoCopyToCompte(unsigned long long ref, const unsigned char* name, ORVUserListsCompte& compte, bool add,
                        bool overwrite) override;
    // The member's rate of the old name takes the new one; when the member
    // has a rate of the new name already, the old rate's operations and
    // split lines move to it and the old rate stays as it is.
    void DoRenameInCompte(unsigned long long ref, const unsigned char* oldName, const unsigned char* newName,
                          ORVUserListsCompte& compte) override;
    // The member's rate of that name goes unless an operation or a split
    // line uses it.
    void DoDeleteFromCompte(const unsigned char* name, ORVUserListsCompte& compte) override;
    // The rate's name; the buffer as it was when the group has no such rate.
    void GetDataRefAsString(unsigned long long ref, unsigned char* name) override;
    // The rate's operations and VAT lines in every member, every status and
    // date, with a running balance, through the group's detail service.
    void DoOpenDetail(unsigned int index) override;
    using ORVDataViewer::DoOpenDetail;

    ORVUserPreferences& GetGroup() const { return *mGroup; }

private:
    ORVUserPreferences* mGroup;  // not owned
};

class ORVUserDeclarationsTVAListe : public ORVDeclarationTVADataStructure,
                                    public CPDataViewerResourceProvider,
                                    public ORVUserDataViewer {
public:
    static constexpr short kWindowID = 1077;
    static constexpr short kPrefsID = 1091;
    static constexpr short kColumnsID = 10042;

    explicit ORVUserDeclarationsTVAListe(ORVUserListsGroup& group);

    void IDataViewer(CPWindow* window) override;
    // "Nom" (250 wide), "Année" (wide enough for its title) and "Période"
    // shown in a fresh layout.
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override;
    unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text) override;
    // "Déclaration de TVA", as its menu item reads: the set keeps in the
    // file the unaccented name it has always had.
    unsigned char* GetName(unsigned char* name) override;

    // The returns never reach the members.
    void DoCopyToCompte(unsigned long long, const unsigned char*, ORVUserListsCompte&, bool, bool) override {}
    void DoRenameInCompte(unsigned long long, const unsigned char*, const unsigned char*,
                          ORVUserListsCompte&) override
    {
    }
    void DoDeleteFromCompte(const unsigned char*, ORVUserListsCompte&) override {}
    void GetDataRefAsString(unsigned long long, unsigned char* name) override { name[0] = 0; }
};

// The lines of the two lists: no focus ring, shaded as the current group's
// display settings say.
class ORVUserTauxTVAListView : public CPDataViewerListView {
public:
    // The group must outlive the view.
    ORVUserTauxTVAListView(ORVUserPreferences& group, CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent,
                           unsigned int id, long left, long top, long width, long height, long resizing,
                           CPListHeader* header);

    ORVUserPreferences& GetGroup() const { return *mGroup; }

private:
    ORVUserPreferences* mGroup;  // not owned
};

class ORVUserDeclarationsTVAListeView : public CPDataViewerListView {
public:
    ORVUserDeclarationsTVAListeView(ORVUserPreferences& group, CPDataViewer& viewer, CPPaneContainer* window,
                                    CPPane* parent, unsigned int id, long left, long top, long width, long height,
                                    long resizing, CPListHeader* header);

    ORVUserPreferences& GetGroup() const { return *mGroup; }

private:
    ORVUserPreferences* mGroup;  // not owned
};
