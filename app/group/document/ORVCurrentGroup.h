#pragma once
// The current group as a group document; null when no group is open.

#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVUserInterface.h"

inline ORVUserPreferences* ORVCurrentGroup()
{
    return dynamic_cast<ORVUserPreferences*>(gUserPrefs);
}
