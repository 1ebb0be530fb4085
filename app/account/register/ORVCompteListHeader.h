#pragma once
// The column header of an account's register: the register owns it, and it
// keeps the font and size of the register's lines.

#include "framework/lists/CPListHeader.h"

class ORVCompte;
class ORVCompteList;

class ORVCompteListHeader : public CPListHeader {
public:
    ORVCompteListHeader(ORVCompte& compte, ORVCompteList& list);

    // The register's list view; null while it has none.
    CPListView* GetList() override;

private:
    ORVCompte* mCompte;    // not owned
    ORVCompteList* mList;  // the owner
};
