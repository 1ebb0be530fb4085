#pragma once
// The group's currencies named by their full name instead of their code:
// a view over 'DEVI' for the places where the user picks a currency by
// name. It holds no data of its own and follows the currencies set, which
// must outlive it; whoever builds it owns it.

#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/persistence/CPSubResourceSet.h"

class ORVUserMonnaiesSet : public CPSubResourceSet_T<Devise> {
public:
    explicit ORVUserMonnaiesSet(ORVUserDevisesSet& devises);

    using CPSubResourceSet_T<Devise>::GetResourceName;
    // The currency's `monnaie`; empty when there is no such currency.
    unsigned char* GetResourceName(short id, unsigned char* name) override;
    using CPSubResourceSet_T<Devise>::IsConcerned;
    // Every currency belongs.
    bool IsConcerned(const unsigned char* name, const Devise& record) override;

private:
    ORVUserDevisesSet* mDevises;
};
