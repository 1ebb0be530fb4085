#pragma once
// The windows following business records by month (the third parties of
// one kind, the deals) in a window of their own, holding a table view over
// their table, for a program without the business displays that host them
// in a main window. The group's registered window of the kind is brought
// to the front instead when it is open.

#include "app/records/ORVUserTiers.h"

class ORVUserPreferences;

// False for a kind outside 1 to 5.
bool ORVOpenUserTiersWindow(ORVUserPreferences& group, TypeOfTiers kind);
// The deal window.
bool ORVOpenUserAffairesWindow(ORVUserPreferences& group);
