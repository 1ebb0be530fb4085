#pragma once
// The group's lists copied into an account: the records it lacks by name
// (a name it has keeps its own record), weighed against the room of the
// account's resource file before anything is copied, then added inside one
// bulk change of the account, which the group checks once at its end, and
// one write of its file. The other lists are copied whole or not at all; of
// the payees, which an import may bring by thousands, as many as fit. What
// is left out is told once.

#include <initializer_list>

class CPResourceSet;
class ORVCompte;

struct ORVGroupList {
    CPResourceSet& group;
    CPResourceSet& compte;
};

void ORVCopyGroupLists(ORVCompte& compte, std::initializer_list<ORVGroupList> others, ORVGroupList payees);
