/*
 * Declares the list window as one object made of four bases, so that the viewer can use the object
 * itself as its data provider and data structure. The overrides adapt the viewer's generic
 * requests to the assignments set.
 */
#pragma once
// The group's assignment list window: the group's assignments, with the
// assignment description's columns and the assignment handler's checks and
// questions; assignments are shared with the member accounts.

#include "app/group/lists/ORVUserDataViewer.h"
#include "app/group/lists/ORVUserResourceHandlers.h"
#include "app/properties/ORVListDataStructures.h"

// The base order matters: the provider is constructed with references to the structure and the
// handler, which must therefore come before it.
class ORVUserAffectationsListe : public ORVAffectationDataStructure,
                                 public ORVUserAffectationHandler,
                                 public ORVUserDataViewerResourceHandlerProvider,
                                 public ORVUserDataViewer {
public:
    explicit ORVUserAffectationsListe(ORVUserListsGroup& group);

    void IDataViewer(CPWindow* window) override;
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override;

    void GetDataRefAsString(unsigned long long ref, unsigned char* name) override;
    void DoCopyToCompte(unsigned long long ref, const unsigned char* name, ORVUserListsCompte& compte, bool add,
                        bool overwrite) override;
    void DoRenameInCompte(unsigned long long ref, const unsigned char* oldName, const unsigned char* newName,
                          ORVUserListsCompte& compte) override;
    void DoDeleteFromCompte(const unsigned char* name, ORVUserListsCompte& compte) override;
    bool RenameLine(unsigned long long ref) override;
    // Takes a position in the list, unlike the methods above that take a reference holding the
    // resource ID.
    void DoOpenDetail(unsigned int index) override;
};
