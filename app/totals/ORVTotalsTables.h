#pragma once
// The conversion tables of the totals records, one list a source (each
// defined at the end of its source).

#include "app/records/ORVRecordTables.h"

ORVRecordFieldTables ORVTotauxRecordsFieldTables();
ORVRecordFieldTables ORVTitresTotauxFieldTables();
