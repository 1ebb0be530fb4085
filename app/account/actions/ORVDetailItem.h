#pragma once
// One line of a detail window, as the actions on detail lines read it: what
// the line shows and where its records are stored. The detail windows fill
// it; the actions only read these fields.

#include <type_traits>

class ORVCompte;

enum ORVDetailItemType : short {
    kORVDetailOperation = 3,        // an operation
    kORVDetailOperationTVA = 4,     // the VAT line of an operation
    kORVDetailSousOperation = 5,    // a split line
    kORVDetailSousOperationTVA = 6  // the VAT line of a split line
};

struct DetailItem {
    short type = 0;
    ORVCompte* compte = nullptr;  // the account of the records, not owned
    unsigned int opPosition = 0;
    unsigned int sousOpPosition = 0;  // 0 for an operation's lines
};
static_assert(std::is_trivially_copyable_v<DetailItem>);
