#pragma once
// What the account's tables by period share over the tables' common base:
// the group's number format for results, the group's colours for the lines
// and the account's currency in the group, which a display currency
// converts from.

#include "app/records/ORVRecordLayout.h"
#include "framework/lists/CPTable.h"

class ORVCompte;

// The group's decimals for results and its thousands setting; false (both
// left alone) without a group.
bool ORVCompteResultsNumContext(short* decimals, bool* thousands);
// The group's colour of that id; left alone without a group.
void ORVCompteGroupColor(short id, RGBColor* color);
// The account's currency in the current group (its own without a group).
DeviseCode ORVCompteAnalysisDevise(ORVCompte& compte);

template <class Table>
class ORVCompteTable_T : public Table {
public:
    using Table::Table;

    void GetNumContext(short* decimals, bool* thousands) override
    {
        if (!ORVCompteResultsNumContext(decimals, thousands))
            CPTable::GetNumContext(decimals, thousands);
    }

protected:
    void GetColor(short id, RGBColor* color) override { ORVCompteGroupColor(id, color); }
};
