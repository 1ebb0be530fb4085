#pragma once
// The application's dialog descriptions, by dialog number. The tables are
// generated at build time from data/dialogs.txt by generate_dialogs.py; each
// lookup builds a fresh description from them, which the caller may change
// without touching any other.

#include "framework/dialogs/CPDialogDescription.h"

#include <optional>
#include <vector>

// Nothing for a number the tables do not hold.
std::optional<CPDialogDescription> ORVDialogDescription(int dialogID);
// The numbers the tables hold, ascending.
std::vector<int> ORVDialogNumbers();

// The provider over these tables.
CPDialogDescriptionProvider& ORVDialogDescriptionProvider();
// Makes these tables the ones GetCocoaDialogDescription answers from (at
// start-up).
void ORVInstallDialogDescriptions();
