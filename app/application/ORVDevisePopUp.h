#pragma once
// The display-currency pop-up of a module's toolbar: its items are the
// current group's currencies in their set's order.

#include "app/records/ORVRecordLayout.h"

class CPMenuControlController;

// Puts the pop-up on the currency's place and titles it with its name (code
// 0, amounts left in the reference currency, shows the reference
// currency); nothing without a pop-up or a group, and the place is kept for
// a code the group does not know.
void ORVSetDevisePopUp(CPMenuControlController* control, DeviseCode code);
// The code of the currency at the pop-up's place; 0 without a pop-up or a
// group.
DeviseCode ORVGetDevisePopUp(CPMenuControlController* control);
