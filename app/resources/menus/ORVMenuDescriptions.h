#pragma once
// The application's menu descriptions, by menu number. The tables are
// generated at build time from data/menus.txt by generate_menus.py; each
// lookup builds a fresh description from them, which the caller may change
// without touching any other.

#include "framework/core/CPMenuDescription.h"

#include <optional>
#include <vector>

// Nothing for a number the tables do not hold.
std::optional<CPMenuDescription> ORVMenuDescription(int menuID);
// The numbers the tables hold, ascending.
std::vector<int> ORVMenuNumbers();

// The provider over these tables; it keeps each description it has handed
// out for the rest of the run, as GetCocoaMenuDescription's callers expect.
CPMenuDescriptionProvider& ORVMenuDescriptionProvider();
// Makes these tables the ones GetCocoaMenuDescription answers from (at
// start-up).
void ORVInstallMenuDescriptions();
