#pragma once
// The register of an account file. It keeps its lines from one showing to
// the next: when it goes it hands them to the account's totals, which keep
// them in the totals image of the file, and when it is built again it takes
// them back instead of rebuilding them, re-reading only the operations they
// name for its totals.

#include "app/account/register/ORVCompteList.h"

class ORV3CompteList : public ORVCompteList {
public:
    explicit ORV3CompteList(ORVCompte& compte);
    // Hands the lines to the account's totals.
    ~ORV3CompteList() override;

    // With stored lines: the lines in their stored order and kinds, without
    // selection, sorting or grouping; the totals by status, VAT totals and
    // count of their operations as the account holds them now. A stored
    // line is taken only when the account still holds what it names: an
    // operation line a live operation at its position, a split line a live
    // split line of its live operation, a remainder line a live operation.
    // So an operation line that fails goes with its split and remainder
    // lines. The stored lines are used once. Without stored lines: the
    // register's own preload.
    void Preload() override;
};
