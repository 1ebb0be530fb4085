#pragma once
// The group's directories list: one line per link to an outside address
// book, added, modified, duplicated, renamed and deleted in the group
// alone (nothing of a directory reaches the member accounts). Its columns
// are the link's description, which never carries the password.

#include "app/business/records/ORVBusinessDataStructures.h"
#include "app/group/lists/ORVUserDataViewer.h"
#include "framework/lists/CPDataViewerDataProvider.h"

class ORVUserPreferences;

class ORVUserListeRepertoires : public ORVExternLinkDataStructure,
                                public CPDataViewerResourceProvider,
                                public ORVUserDataViewer {
public:
    // Over the group's links; the group must outlive the list.
    explicit ORVUserListeRepertoires(ORVUserListsGroup& group);

    // The list as its own provider and description, lines that may be
    // dragged; no title of its own.
    void IDataViewer(CPWindow* window) override;
    // A fresh layout shows "Nom" alone.
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override;

    void DoCopyToCompte(unsigned long long, const unsigned char*, ORVUserListsCompte&, bool, bool) override {}
    void DoRenameInCompte(unsigned long long, const unsigned char*, const unsigned char*, ORVUserListsCompte&) override
    {
    }
    void DoDeleteFromCompte(const unsigned char*, ORVUserListsCompte&) override {}
    void GetDataRefAsString(unsigned long long, unsigned char* name) override { name[0] = 0; }

    ORVUserPreferences& GetGroup() const { return *mGroup; }

private:
    ORVUserPreferences* mGroup;  // not owned
};
