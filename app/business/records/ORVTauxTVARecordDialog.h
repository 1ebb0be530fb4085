#pragma once
// The modal editor of one VAT rate on dialog 1500: its name, its combined
// assignment (the 20 entries of menu 32), the rate (shown as 0 and stored as
// 0 for an assignment that carries none) and its accounting number. The
// record-dialog service's ORVTauxTVADialog opens it.

#include "framework/core/CPGeometry.h"

struct TauxTVA;

enum ORVTauxTVADialogItem : short {
    kORVTauxTVAOK = 1,
    kORVTauxTVACancel = 2,
    kORVTauxTVAName = 4,
    kORVTauxTVAAffectation = 5,
    kORVTauxTVATaux = 7,
    kORVTauxTVAZero = 8,
    kORVTauxTVANoCompte = 11,
};

// The assignment code of each entry of menu 32 (entries 1 to 20), and the
// entry of a code (0 for the codes that have none: 20, 21 and 23).
short ORVTauxTVAMenuCode(short entry);
short ORVTauxTVAMenuEntry(short code);

// Edits `name` (at most 255 characters) and `taux`; true after OK with both
// written, false leaving them as they were. `selectNoCompte` selects the
// accounting number at opening instead of the name; the rate is written
// with `decimals` and `thousands`; the dialog opens at *position and keeps
// where it was left (null: centred). A rate whose code has no entry opens
// with none chosen and keeps its assignment until the user picks one.
bool ORVRunTauxTVADialog(unsigned char* name, TauxTVA* taux, bool selectNoCompte, short decimals, bool thousands,
                         Point* position);
