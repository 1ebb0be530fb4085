#pragma once
// Memory groups for the group exchange files' tests and fuzz target: one
// named like its file, and one whose invoice store takes new invoices, as
// the import adds them.

#include "app/records/ORVFacture.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

class FamilleGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    unsigned char* GetName(unsigned char* name) const override { return SetPascal(name, 256, "Famille.soc"); }
};

template <class Group = MemoryGroup>
class InvoicesGroup : public Group {
public:
    using Group::Group;
    void AddFacture(Facture& facture, unsigned* position, bool) override
    {
        const unsigned next = this->invoices.empty() ? 1 : this->invoices.rbegin()->first + 1;
        this->invoices[next] = facture;
        *position = next;
    }
};
