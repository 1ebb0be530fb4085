#pragma once
// The application's numbered string lists (350 to 665) and the program's own
// (700 to 799), looked up through CPStrGet once installed. The table is
// generated at build time from data/lists.txt and data/settings.txt by
// generate_strings.py.

#include "framework/core/CPStringTables.h"

// The program's own messages: the payment files' checks (1 to 28), the
// account's commands (29 to 33) and the SEPA identifiers (34 to 36).
inline constexpr short kOwnMessagesList = 700;

const CPStringTable& ORVApplicationStringTable();

// Makes the application's lists the ones CPStrGet answers (at start-up).
void ORVInstallApplicationStringTable();
