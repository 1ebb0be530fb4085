/*
 * Joins the field tables listed by the record sources into one list, built on the first call and
 * kept for the life of the process.
 */
#include "app/records/ORVRecordTables.h"

#include <vector>

ORVRecordFieldTables ORVRecordsFieldTables()
{
    static const std::vector<ORVRecordFieldTable> kAll = [] {
        std::vector<ORVRecordFieldTable> all;
        for (ORVRecordFieldTables (*source)() :
             {&ORVAutoEntPrefsFieldTables, &ORVBudgetFieldTables, &ORVCategorieFieldTables,
              &ORVComptaRecordsFieldTables, &ORVCompteDefaultValuesFieldTables, &ORVCompteRecordsFieldTables,
              &ORVCompteViewPrefsFieldTables, &ORVDisplayPrefsFieldTables, &ORVExternLinkFieldTables,
              &ORVFactureFieldTables, &ORVImmobilisationFieldTables, &ORVListItemsFieldTables, &ORVOperationFieldTables,
              &ORVOperationAutoFieldTables, &ORVProPrefsFieldTables, &ORVTitreFieldTables, &ORVUserRecordsFieldTables,
              &ORVUserTiersFieldTables, &ORVUserViewPrefsFieldTables}) {
            const ORVRecordFieldTables tables = source();
            // Copies the entries only: names and field spans still point into each source's own
            // storage, which must last as long as this list.
            all.insert(all.end(), tables.begin(), tables.end());
        }
        return all;
    }();
    return kAll;
}
