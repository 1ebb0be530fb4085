#pragma once
// The application's numbered string lists, looked up through CPStrGet once
// installed.

#include "framework/core/CPStringTables.h"

const CPStringTable& ORVApplicationStringTable();

// Makes the application's lists the ones CPStrGet answers (at start-up).
void ORVInstallApplicationStringTable();
