#pragma once
// The group's currencies as the currency editors list them: each named by
// its code and its full name, with markers for the reference currency and
// for the currencies the euro replaced, coloured after them. A view over a
// currencies set, which must outlive it; whoever builds it owns it.

#include "app/records/ORVUserRecords.h"
#include "framework/persistence/CPSubResourceSet.h"

class ORVDevisesCustomResourceSet : public CPSubResourceSet_T<Devise> {
public:
    explicit ORVDevisesCustomResourceSet(CPResourceSet_T<Devise>& devises);

    using CPSubResourceSet_T<Devise>::GetResourceName;
    // The master's name (the code); for a currency the master holds, then
    // " (" full name ")", " [Zone Euro]" for a currency the euro replaced
    // and " [Référence]" for ID 1, in that order.
    unsigned char* GetResourceName(short id, unsigned char* name) override;
    // Red for ID 1, else blue for a currency the euro replaced; false,
    // `color` untouched, for any other.
    bool GetResourceColor(short id, RGBColor* color) override;
    using CPSubResourceSet_T<Devise>::IsConcerned;
    // Every currency belongs, in the master's order.
    bool IsConcerned(const unsigned char* name, const Devise& record) override;

private:
    bool IsZoneEuro(short id);

    CPResourceSet_T<Devise>* mDevises;  // not owned
};
