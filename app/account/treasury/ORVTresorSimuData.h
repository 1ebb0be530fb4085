#pragma once
// One line of the treasury's simulation list: an own simulation line of the
// account, one of its scheduled operations or the monthly objective of one
// of its categories, switched on or off for the simulation curve. Items
// live in memory only (the array never encodes them); what is kept with the
// account is the simulations set: the own lines, and for scheduled
// operations and categories an override record holding their state.

#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVDateOffset.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPCollaborators.h"

struct TresorSimuDataItem {
    TresorSimuDataType type = kTresorSimuSimulation;
    bool enabled = false;
    // The simulations set's record of the item: the line itself (kind 0),
    // or the override record of a scheduled operation or a category; 0 while
    // these have none.
    CPResID simulationID = 0;
    Simulation simulation;  // kind 0
    CPResID autoID = 0;     // kind 1
    OperationAuto opAuto;
    CPResID categorieID = 0;  // kind 2
    double objectif = 0;      // the category's monthly objective, as stored
    TimeUnit unit = kUnitWeek;
};

using TresorSimuDataItems = CPBroadcastArray_T<TresorSimuDataItem>;
