#pragma once
// What the editors share: the register settings, the next day, relative
// months and the search of a free cheque number.

#include <functional>

#include "app/records/ORVCompteViewPrefs.h"
#include "framework/core/CPDate.h"

class CPDialog;
class ORVCompte;

// The modal loop of a shown editor whose item 1 is OK: `handle` takes the
// hits it knows (true when it did), OK validates the dialog and then calls
// `accept`, which ends the loop with true; the cancel item ends it with
// false, any other hit gets the default handling.
bool ORVRunEditorLoop(CPDialog& dialog, const std::function<bool(short hit)>& handle,
                      const std::function<void()>& accept);

// The register settings: from the account's open register when there is
// one, otherwise from the account; written back the same way.
ORVCompteListPrefs ORVReadRegisterPrefs(ORVCompte* compte);
void ORVWriteRegisterPrefs(ORVCompte* compte, const ORVCompteListPrefs& prefs);

// The calendar day after `date`, at the time of day CPGetDate gives.
CPDate ORVNextDay(CPDate date);

// A relative month rule (-3 the month before, -2 the same, -1 the month
// after) applied to `month`; 0 for a rule that gives none.
unsigned short ORVRelativeMonth(short rule, unsigned short month);

// Skips the numbers of `chequier` that operations already carry, from
// `number` on (each one marked used in the book), stopping when the book
// refuses or after 501 numbers; `number` is the first one free.
void ORVSkipUsedNoCheques(ORVCompte* compte, short chequier, unsigned char* number);
