#pragma once
// The register of an account file. It keeps its lines from one showing to
// the next: when it goes (as the account's shown register) it hands them to
// the account's totals, which keep them in the totals image of the file,
// and when it is built again it takes them back instead of rebuilding them,
// re-reading only the operations they name for its totals.

#include "app/account/register/ORVCompteList.h"

class ORV3CompteList : public ORVCompteList {
public:
    explicit ORV3CompteList(ORVCompte& compte);

    // With stored lines: the register's restore (ORVCompteList::
    // RestoreListContent): the stored lines in their order and kinds, the
    // totals by status, VAT totals and count of their operations as the
    // account holds them now, a stored line taken only when the account
    // still holds what it names (an operation line that fails goes with its
    // split and remainder lines), and the operations they leave out that
    // came since in their sorted places. The stored lines are used once.
    // Without stored lines: the register's own preload.
    void Preload() override;
};
