#pragma once
// The conversion tables of the records of app/records, one list a source
// (each defined at the end of its source), and all of them.

#include "app/records/ORVRecordLayout.h"

#include <vector>

ORVRecordFieldTables ORVAutoEntPrefsFieldTables();
ORVRecordFieldTables ORVBudgetFieldTables();
ORVRecordFieldTables ORVCategorieFieldTables();
ORVRecordFieldTables ORVComptaRecordsFieldTables();
ORVRecordFieldTables ORVCompteDefaultValuesFieldTables();
ORVRecordFieldTables ORVCompteRecordsFieldTables();
ORVRecordFieldTables ORVCompteViewPrefsFieldTables();
ORVRecordFieldTables ORVDisplayPrefsFieldTables();
ORVRecordFieldTables ORVExternLinkFieldTables();
ORVRecordFieldTables ORVFactureFieldTables();
ORVRecordFieldTables ORVImmobilisationFieldTables();
ORVRecordFieldTables ORVListItemsFieldTables();
ORVRecordFieldTables ORVOperationFieldTables();
ORVRecordFieldTables ORVOperationAutoFieldTables();
ORVRecordFieldTables ORVProPrefsFieldTables();
ORVRecordFieldTables ORVTitreFieldTables();
ORVRecordFieldTables ORVUserRecordsFieldTables();
ORVRecordFieldTables ORVUserTiersFieldTables();
ORVRecordFieldTables ORVUserViewPrefsFieldTables();

// Every table above, in the order of the sources.
ORVRecordFieldTables ORVRecordsFieldTables();
