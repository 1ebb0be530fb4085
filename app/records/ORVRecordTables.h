#pragma once
// The conversion tables of the stored records made reachable: each source
// of app/records lists, at its end, every table its records' conversions
// use (each form of a variable part included), under the record's name.
// The layout description's check (tools/) holds them against the records'
// declared rows.

#include "app/records/ORVRecordLayout.h"

#include <cstddef>
#include <span>

// One conversion table of a record.
struct ORVRecordFieldTable {
    const char* record;
    std::size_t size;
    ORVFieldTable fields;
};
#define ORV_RECORD_TABLE(Record, table) (ORVRecordFieldTable{#Record, sizeof(Record), table})
using ORVRecordFieldTables = std::span<const ORVRecordFieldTable>;

// The lists of the sources.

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
