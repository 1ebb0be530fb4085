#pragma once
// The application's numbered string lists (350 to 665), looked up through
// CPStrGet once installed. The table is generated at build time from
// data/lists.txt and data/settings.txt by generate_strings.py.

#include "framework/core/CPStringTables.h"

const CPStringTable& ORVApplicationStringTable();

// Makes the application's lists the ones CPStrGet answers (at start-up).
void ORVInstallApplicationStringTable();
