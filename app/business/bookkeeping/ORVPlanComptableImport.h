#pragma once
// The chart of accounts read from the accountant's file and merged into a
// group's categories, VAT rates and third parties.
//
// The whole file is read before anything is merged: a line that breaks its
// layout throws (its CPException names the line) and the group is left as
// it was. Each account is then filed by the first digits of its number:
// expense, income and fixed-asset accounts become categories, VAT accounts
// VAT rates (when asked), customer and supplier accounts third parties. A
// record already there is found by its accounting number, case and
// diacritics ignored, and is updated only when asked. A label's "/" become
// "-". An account without a label makes no record and renames none.

#include <functional>
#include <vector>

#include "framework/accounting/CPComptaCompte.h"
#include "framework/accounting/CPComptaExport.h"

class CPImExStructure;
class CPResourceSet;
class CPStream;

// Every account of the file, in file order, into `accounts`; false (and
// nothing read) when the layout refuses the file. Layout 6 reads the
// columns given and passes over a first line of column names when the
// columns say the file has one. `progress`, when given, hears the count of
// accounts read after each one.
bool ORVReadPlanComptable(CPPlanComptableFormat format, CPStream& file, const CPImExStructure* columns,
                          std::vector<CPComptaCompte>& accounts,
                          const std::function<void(std::size_t)>& progress = nullptr);

// The sets the chart goes into: 'CATG' of Categorie, 'CLFO' of UserTiers
// and 'TVA ' of TauxTVA records.
struct ORVPlanComptableSets {
    CPResourceSet& categories;
    CPResourceSet& tiers;
    CPResourceSet& tvas;
};

// Merges the accounts in order. `update` replaces a found category or VAT
// rate with a new one of the account's kind and number (its other fields
// back to their defaults) and renames it, and renames a found third party;
// `createTva` lets VAT accounts make or update rates. `progress`, when
// given, hears the count of accounts merged after each one.
void ORVMergePlanComptable(const std::vector<CPComptaCompte>& accounts, bool update, bool createTva,
                           const ORVPlanComptableSets& sets,
                           const std::function<void(std::size_t)>& progress = nullptr);
