#pragma once
// The group's payment-mode list window, shared with the member accounts
// through the payment-mode handler. Only a mode's name ever reaches an
// account: the accounts keep their own settings, and a mode copied into an
// account keeps no cheque book, transfer account or card of the group's.

#include "app/group/lists/ORVUserDataViewer.h"
#include "app/group/lists/ORVUserResourceHandlers.h"
#include "app/properties/ORVModeDataStructures.h"

class ORVUserModesListe : public ORVUserModeDataStructure,
                          public ORVUserModeHandler,
                          public ORVUserDataViewerResourceHandlerProvider,
                          public ORVUserDataViewer {
public:
    explicit ORVUserModesListe(ORVUserListsGroup& group);

    // The name is the window's only data column.
    short GetNbOfProperties() const override { return 1; }

    void IDataViewer(CPWindow* window) override;
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override;

    void GetDataRefAsString(unsigned long long ref, unsigned char* name) override;
    // The account's mode found under the former name, or under the mode's
    // name, takes the name only; `overwrite` is not looked at.
    void DoCopyToCompte(unsigned long long ref, const unsigned char* name, ORVUserListsCompte& compte, bool add,
                        bool overwrite) override;
    void DoRenameInCompte(unsigned long long ref, const unsigned char* oldName, const unsigned char* newName,
                          ORVUserListsCompte& compte) override;
    void DoDeleteFromCompte(const unsigned char* name, ORVUserListsCompte& compte) override;
    bool RenameLine(unsigned long long ref) override;
};
