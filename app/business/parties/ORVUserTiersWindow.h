#pragma once
// The window of third parties of one kind in a window of its own, holding a
// table view over its table, for a program without the business displays
// that host it in a main window. The group's registered window of the kind
// is brought to the front instead when it is open.

#include "app/records/ORVUserTiers.h"

class ORVUserPreferences;

// False for a kind outside 1 to 5.
bool ORVOpenUserTiersWindow(ORVUserPreferences& group, TypeOfTiers kind);
