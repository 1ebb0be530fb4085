#pragma once
// The table of an account's balance sheet: the categories of the sheet's
// rows set run down (its first header, with a Total and a Cumul row), the
// months of the period and the extra columns across (Total, then Moyenne,
// Objectif and Ecart when the sheet shows them). Values come from the
// account's category totals, net of VAT and signed (receipts positive),
// summed over the shown statuses, rounded to the group's decimals for
// results and converted from the account's currency into the sheet's
// display currency; the rest is the balance sheets' common table.

#include <memory>

#include "app/account/analyses/ORVCompteAnalysisTable.h"
#include "app/displays/ORVPeriodTable.h"

class ORVCompte;
class ORVCompteBilan;

class ORVCompteBilanTable : public ORVCompteTable_T<ORVBilanPeriodTable> {
public:
    // Listens to the account, the module and the account's totals.
    ORVCompteBilanTable(ORVCompte& compte, ORVCompteBilan& module);
    ~ORVCompteBilanTable() override;

    // The detail filter of the operations behind line `line` (0: every
    // line) of a cell, net of VAT and without VAT lines, or none: a month
    // after the period, the Ecart column, the extra columns of the Cumul
    // row and the Total row's Objectif open nothing. The Objectif column of
    // a category row edits the category's objective instead when `edit`
    // (see ORVCompteBilanCells.cpp).
    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool edit) override;
    // Asks the monthly objective of the row's category as a formula: its
    // result is stored; a formula that does not evaluate shows its error
    // and leaves the category as it was.
    virtual void EditObjectif(int row, short yearOffset);

protected:
    // The account's currency in the current group.
    DeviseCode GetRowDevise() override;

private:
    ORVCompte* mCompte;      // not owned
    ORVCompteBilan* mSheet;  // not owned
};

// The corner.
class ORVCompteBilanTopLeft : public CPTableTopLeft {
public:
    using CPTableTopLeft::CPTableTopLeft;
};

using ORVCompteBilanColumns = ORVBilanPeriodColumns;
using ORVCompteBilanRows = ORVBilanPeriodRows;
