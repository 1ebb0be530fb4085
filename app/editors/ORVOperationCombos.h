#pragma once
// The key-filtered combos of the operation editors, and the choosers of a
// security and of a predefined operation.

#include "framework/core/CPGeometry.h"
#include "framework/dialogs/CPDialogPopUpItems.h"

class ORVCompteStore;

// Expense or receipt (entries 1 and 2): "+", "A", "R" choose the receipt,
// "-", "D", "V" the expense, in either case.
class ORVDepRecComboItem : public CPDialogComboItem {
public:
    using CPDialogComboItem::CPDialogComboItem;
    bool CharFilter(short modifiers, unsigned char* key) override;
};

// Planned, committed, reconciled (entries 1 to 3): "P", "E", "T" in either
// case.
class ORVOpStatusComboItem : public CPDialogComboItem {
public:
    using CPDialogComboItem::CPDialogComboItem;
    bool CharFilter(short modifiers, unsigned char* key) override;
};

// The resource chooser over the account's securities or predefined
// operations, titled with the set's name, without editing. *id is 0 first;
// true with *id and `name` (may be null) set when a record was chosen.
bool ORVCompteChooseTitreDialog(ORVCompteStore* compte, short* id, unsigned char* name, short* extra, Point* position);
bool ORVCompteChooseOpPredefinieDialog(ORVCompteStore* compte, short* id, unsigned char* name, short* extra,
                                       Point* position);
// The same over the account's predefined split lines.
bool ORVCompteChooseSsOpPredefinieDialog(ORVCompteStore* compte, short* id, unsigned char* name, short* extra,
                                         Point* position);
