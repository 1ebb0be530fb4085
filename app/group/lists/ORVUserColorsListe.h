#pragma once
// The group's named colours list window: the name and a swatch of each
// colour. Colours are not shared with the member accounts.

#include "app/group/lists/ORVUserDataViewer.h"
#include "app/properties/ORVListDataStructures.h"

class ORVUserColorsListe : public ORVColorDataStructure, public CPDataViewerResourceProvider, public ORVUserDataViewer {
public:
    explicit ORVUserColorsListe(ORVUserListsGroup& group);

    void IDataViewer(CPWindow* window) override;
    // Exactly two columns: the name, and the swatch titled "Couleur".
    unsigned short GetNbOfHeaders() override { return 2; }
    unsigned short GetNthHeader(unsigned short n) override { return n; }
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override;

    void GetDataRefAsString(unsigned long long ref, unsigned char* name) override;
    void DoCopyToCompte(unsigned long long, const unsigned char*, ORVUserListsCompte&, bool, bool) override {}
    void DoRenameInCompte(unsigned long long, const unsigned char*, const unsigned char*, ORVUserListsCompte&) override
    {
    }
    void DoDeleteFromCompte(const unsigned char*, ORVUserListsCompte&) override {}

private:
    ORVUserListsGroup* mGroup;  // not owned
};
