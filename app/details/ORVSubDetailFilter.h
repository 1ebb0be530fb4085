#pragma once
// The filter of a sub-detail: the lines of a parent detail that make one
// of its totals (one status, one sign, the lines without VAT or the VAT
// lines). It walks no account: it copies the parent's lines once, with the
// amounts the parent gives them, and is named after the parent with what
// sets it apart. A sub-detail lives under its parent and goes before it.

#include "app/details/ORVDetailFilter.h"

class ORVSubDetailFilter : public ORVDetailFilter {
public:
    // The statuses are the given mask within the parent filter's; the
    // amounts before tax and the split lines follow the parent filter.
    ORVSubDetailFilter(ORVDetail& parent, unsigned short statusMask, MontantType montantType, TvaFilter tvaFilter);

    // Nothing changes the lines once copied.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    unsigned char* GetOwnerName(unsigned char* name) override;
    unsigned char* GetSubName(unsigned char* name) override;
    // Only what differs from the parent filter: statuses, sign, VAT.
    unsigned char* GetFilterName(unsigned char* name) override;
    unsigned char* GetName(unsigned char* name) override;
    // The parent's lines this filter keeps, in one batch.
    void Preload() override;
    DeviseCode GetDevise(ORVCompte& compte) override;

    virtual DeviseCode GetCompteDeviseCode(ORVCompte& compte);
    // Of its status, its sign (never 0) and its VAT part.
    virtual bool ItemIsConcerned(DetailItemType type, OpStatus status, double amount);

    ORVDetail& parentDetail;  // not owned: outlives this filter

private:
    unsigned short mParentStatusMask;
    MontantType mParentMontantType;
    TvaFilter mParentTvaFilter;
};
