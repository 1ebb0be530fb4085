#pragma once
// The editor of a security (dialog description 1209): its codes, initial
// holding, last quotes and up to eight splits, shown as many rows as are
// used plus one empty row.

#include "app/application/ORVRecordDialogs.h"

class ORVUserDocumentInterface;

// The items of description 1209; split row k (0 to 7) holds its date, old
// and new counts at kORVTitreSplitDate + 6k, kORVTitreSplitFrom + 6k and
// kORVTitreSplitTo + 6k, its items from kORVTitreSplitFirst + 6k to
// kORVTitreSplitLast + 6k.
enum : short {
    kORVTitreOK = 1,
    kORVTitreCancel = 2,
    kORVTitreName = 4,
    kORVTitreISIN = 6,
    kORVTitreSICOVAM = 8,
    kORVTitreQuantity = 11,
    kORVTitrePAMP = 13,
    kORVTitreSolde = 15,
    kORVTitreAchat = 18,
    kORVTitreVente = 20,
    kORVTitreSplitFirst = 22,
    kORVTitreSplitDate = 23,
    kORVTitreSplitFrom = 24,
    kORVTitreSplitTo = 26,
    kORVTitreSplitLast = 27,
    kORVTitreRowItems = 6,
};

// Edits `record` and its `name`, amounts as `group` writes them; with
// `quoteUpdate` the sell quote is ready for typing. OK stores the splits in
// date order and today as the update date. True on OK.
bool ORVRunTitreDialog(const ORVUserDocumentInterface& group, unsigned char* name, Titre* record, bool quoteUpdate);
