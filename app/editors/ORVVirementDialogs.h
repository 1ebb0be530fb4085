#pragma once
// The transfer dialogs: the two options of the register's transfer command,
// and the choice of a transfer's destination among the account's transfer
// targets, the accounts of the current group and the open accounts.

#include <vector>

#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPGeometry.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPResourceStorage.h"

class ORVCompte;
class ORVUserPreferences;

inline constexpr short kORVVirementDialogID = 1213;
enum : short { kORVVirementOK = 1, kORVVirementCancel = 2, kORVVirementSameSign = 3, kORVVirementKeepLink = 4 };

// "Transférer les écritures sans changer le montant" and "Conserver un lien
// avec l'opération d'origine": ticking the first unticks and disables the
// second. True on OK with both written; false writes nothing.
bool ORVRunVirementDialog(bool* sameSign, bool* keepLink);

// One destination of the chooser: the target's id (0 for an account that
// is not yet a target), its file (empty for a target whose file cannot be
// found) and the name its row shows.
struct ORVVirementItem {
    CPResID targetID = 0;
    CPFileSpec file;
    unsigned char name[256] = {0};
};

// The destinations offered to `compte`, in list order: its targets (those
// resolved to its own file or to a file already listed left out), then the
// other member files of `group` (may be null), then the other open
// accounts, each file once.
std::vector<ORVVirementItem> ORVVirementCandidates(ORVCompte* compte, ORVUserPreferences* group);

// The chooser titled "Choisissez une destination :", opened at *position
// (may be null; updated when the list closes), its cancel button named "À
// la saisie" with `atEntry`. True with *targetID the chosen target; an
// account that is not yet a target becomes one, named after its file, and
// `name` and `target` (both may be null) receive the new target's name and
// record. False on cancel or when the new target cannot be made.
bool ORVRunChooseVirementDialog(ORVCompte* compte, bool atEntry, short* targetID, unsigned char* name,
                                CompteTarget* target, Point* position);
