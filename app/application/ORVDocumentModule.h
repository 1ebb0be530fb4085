#pragma once
// What the module bases of a document share (the account's and the
// group's): the window bound to the document's file, and the command chain
// in front of the document's own commands. The document stays each base's
// own: the base passes what it needs.

#include "app/application/ORVModule.h"

class CPFileSpec;

// The document's save command: the module base turns it off, a document's
// module saves its document.
inline constexpr unsigned long kORVDocumentSaveCommand = 18;

// The module's second phase with `window` (null: a window of its own),
// that window tied to `file`, then the module listening to the application
// (`once`: only if it does not already).
void ORVIDocumentModule(ORVModule& module, CPWindow* window, CPFileSpec& file, bool once);

// Save enabled, then the status commands, then the module base's; false for
// any other command, which is the document's.
bool ORVDocumentModuleCommandState(ORVModule& module, unsigned long command, bool* enabled, bool* checked);
// The status commands, then the module base's but for save, which the base
// would stop as disabled and which goes on to the document; false for any
// other command.
bool ORVDoDocumentModuleCommand(ORVModule& module, unsigned long command);
