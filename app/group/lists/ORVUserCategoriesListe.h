#pragma once
// The group's category list windows: all categories, and the receipt,
// expense and savings categories, each kind editor being at the same time
// the kind view of the group's categories it shows. The lines are the
// categories of one set, the columns the category description's, the
// group's checks and questions those of the category handler; categories
// are shared with the member accounts.

#include "app/group/lists/ORVUserCategoryKindSets.h"
#include "app/group/lists/ORVUserDataViewer.h"
#include "app/group/lists/ORVUserResourceHandlers.h"
#include "app/properties/ORVListDataStructures.h"

// The text of a category's kind, business kinds included (string list,
// entry), the first that holds; false for a kind it does not know.
bool ORVCategorieKindText(const Categorie& categorie, short* list, short* entry);

class ORVUserCategoriesListe : public ORVCategorieDataStructure,
                               public ORVUserCategorieHandler,
                               public ORVUserDataViewerResourceHandlerProvider,
                               public ORVUserDataViewer {
public:
    // `set` must outlive the editor.
    ORVUserCategoriesListe(ORVUserListsGroup& group, CPResourceSet_T<Categorie>& set, short windowID, short prefsID,
                           short columnsID);

    void IDataViewer(CPWindow* window) override;
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override;
    // Column 2 names the category's kind, business kinds included.
    unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text) override;

    void GetDataRefAsString(unsigned long long ref, unsigned char* name) override;
    void DoCopyToCompte(unsigned long long ref, const unsigned char* name, ORVUserListsCompte& compte, bool add,
                        bool overwrite) override;
    void DoRenameInCompte(unsigned long long ref, const unsigned char* oldName, const unsigned char* newName,
                          ORVUserListsCompte& compte) override;
    void DoDeleteFromCompte(const unsigned char* name, ORVUserListsCompte& compte) override;
    // Asks the new name; the group's rename reaches every member.
    bool RenameLine(unsigned long long ref) override;
    // Offers to open the closed business accounts first.
    void DoOpenDetail(unsigned int index) override;

protected:
    // Names the window with the entry `index` of the titles (list 360),
    // "^1" standing for the group's name.
    void SetWindowTitle(short index);

private:
    CPResourceSet_T<Categorie>* mCategories;  // not owned
};

class ORVUserListeAllCategories : public ORVUserCategoriesListe {
public:
    explicit ORVUserListeAllCategories(ORVUserListsGroup& group);
    void IDataViewer(CPWindow* window) override;
};

class ORVUserListeRecettes : public ORVUserRecettesCategoriesSet, public ORVUserCategoriesListe {
public:
    explicit ORVUserListeRecettes(ORVUserListsGroup& group);
    void IDataViewer(CPWindow* window) override;
};

class ORVUserListeDepenses : public ORVUserDepensesCategoriesSet, public ORVUserCategoriesListe {
public:
    explicit ORVUserListeDepenses(ORVUserListsGroup& group);
    void IDataViewer(CPWindow* window) override;
};

class ORVUserListeEpargne : public ORVUserEpargneCategoriesSet, public ORVUserCategoriesListe {
public:
    explicit ORVUserListeEpargne(ORVUserListsGroup& group);
    void IDataViewer(CPWindow* window) override;
};
