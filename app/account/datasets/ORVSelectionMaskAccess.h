#pragma once
// The access through which the record descriptions read and write a saved
// selection mask: it copies the fields and lists of a stored mask into the
// plain record they edit and back, keeping whatever else the stored mask
// holds. Installed at start-up.

#include "app/properties/ORVMaskAccess.h"

// The access over the account's and group's selection mask sets.
ORVMaskAccess& ORVSelectionMaskAccess();
