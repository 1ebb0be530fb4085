/*
 * Declares the currency list as one object that is its own data structure, its own resource
 * provider for the viewer and its own group viewer. Window setup, column headers and cell text are
 * overridden here, while the three hooks that receive a member account have empty bodies. A copy,
 * rename or deletion that reaches those hooks therefore leaves the account as it was.
 */
#pragma once
// The group's currency list window. Currencies are not shared with the
// member accounts: the editor never touches an account.

#include "app/group/lists/ORVUserDataViewer.h"
#include "app/properties/ORVListDataStructures.h"

class ORVUserDevisesListe : public ORVDeviseDataStructure,
                            public CPDataViewerResourceProvider,
                            public ORVUserDataViewer {
public:
    explicit ORVUserDevisesListe(ORVUserListsGroup& group);

    void IDataViewer(CPWindow* window) override;
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override;

    void GetDataRefAsString(unsigned long long ref, unsigned char* name) override;
    void DoCopyToCompte(unsigned long long, const unsigned char*, ORVUserListsCompte&, bool, bool) override {}
    void DoRenameInCompte(unsigned long long, const unsigned char*, const unsigned char*, ORVUserListsCompte&) override
    {
    }
    void DoDeleteFromCompte(const unsigned char*, ORVUserListsCompte&) override {}
};
