#pragma once
// A memory group whose invoice store hands out the key after the last one
// and announces each addition and deletion, as the group file does; for the
// imports of the invoices window, their benchmark and their fuzz target.

#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVFactureObject.h"

template <class Group>
class KeyedInvoiceStore : public Group {
public:
    using Group::Group;
    void AddFacture(Facture& facture, unsigned int* position, bool) override
    {
        const unsigned int key = this->invoices.empty() ? 1 : this->invoices.rbegin()->first + 1;
        facture.header.header.dataID = key;
        this->invoices[key] = facture;
        if (position)
            *position = key;
        unsigned int at = key;
        ORVUserPreferences::AddFacture(facture, &at, false);
    }
    void DeleteFacture(unsigned int number) override
    {
        if (this->invoices.count(number) == 0)
            return;
        ORVUserPreferences::DeleteFacture(number);
        this->invoices.erase(number);
    }
};
