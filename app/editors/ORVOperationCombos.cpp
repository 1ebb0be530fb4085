/*
 * Lets a typed letter pick an entry in two combo boxes, and lets the user choose a record from one
 * of the account's resource sets. Both CharFilter overrides hand their known keys to
 * ChooseComboEntry and pass other keys to the base class. The three choosers differ only in the
 * set they take from the account; ChooseInSet does the work for them.
 */
#include "app/editors/ORVOperationCombos.h"

#include "app/account/document/ORVCompteStore.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Chooses `entry` and swallows the key.
bool ChooseComboEntry(CPDialogComboItem& combo, short entry)
{
    combo.SetValue(entry);
    return false;
}

// Returns true only with a nonzero id. On refusal *id is 0 and `name` is left untouched, so a
// caller must test the result before reading the name.
bool ChooseInSet(CPResourceSet& set, short* id, unsigned char* name, Point* position)
{
    *id = 0;
    unsigned char title[256];
    set.GetResourceSetName(title);
    short chosen = 0;
    // A dialog that was confirmed without a record (id 0) counts as a refusal.
    if (!CPChooseResource(title, set, &chosen, false, position) || chosen == 0)
        return false;
    *id = chosen;
    if (name)
        set.GetResourceName(chosen, name);
    return true;
}

}  // namespace

bool ORVDepRecComboItem::CharFilter(short modifiers, unsigned char* key)
{
    switch (*key) {
        case '+': case 'A': case 'R': case 'a': case 'r': return ChooseComboEntry(*this, 2);
        case '-': case 'D': case 'V': case 'd': case 'v': return ChooseComboEntry(*this, 1);
        default: return CPDialogComboItem::CharFilter(modifiers, key);
    }
}

bool ORVOpStatusComboItem::CharFilter(short modifiers, unsigned char* key)
{
    switch (*key) {
        case 'P': case 'p': return ChooseComboEntry(*this, 1);
        case 'E': case 'e': return ChooseComboEntry(*this, 2);
        case 'T': case 't': return ChooseComboEntry(*this, 3);
        default: return CPDialogComboItem::CharFilter(modifiers, key);
    }
}

bool ORVCompteChooseTitreDialog(ORVCompteStore* compte, short* id, unsigned char* name, short*, Point* position)
{
    return ChooseInSet(compte->GetTitres(), id, name, position);
}

bool ORVCompteChooseOpPredefinieDialog(ORVCompteStore* compte, short* id, unsigned char* name, short*, Point* position)
{
    return ChooseInSet(compte->GetOpPredefinies(), id, name, position);
}

bool ORVCompteChooseSsOpPredefinieDialog(ORVCompteStore* compte, short* id, unsigned char* name, short*,
                                         Point* position)
{
    return ChooseInSet(compte->GetSousOpPredefinies(), id, name, position);
}
