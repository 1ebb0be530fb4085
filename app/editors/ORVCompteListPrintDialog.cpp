/*
 * Adds three check boxes to the page set-up and ties them to a settings record.
 * ORVRunCompteListPrintDialog gives the dialog a copy of the register's settings, the dialog
 * updates that copy as items are used, and the register receives the result only once Display
 * answers true. A cancel therefore has nothing to undo.
 */
#include "app/editors/ORVCompteListPrintDialog.h"

#include "app/account/register/ORVCompteList.h"
#include "app/editors/ORVEditorDialogs.h"
#include "framework/core/CPStringUtils.h"

namespace {

// String list 399: the sort keys' names, entry code + 1.
constexpr int kSortKeyNames = 399;

// Appends the key's name to the box's caption from the description.
void AppendKeyName(CPDialogCheckBox& box, Classement key)
{
    unsigned char caption[256] = {0};
    unsigned char name[256] = {0};
    // The name is added to whatever caption the box has now, so a second call on the same box
    // would add it twice.
    box.GetTitle(caption);
    CPStrGet(kSortKeyNames, key + 1, name);
    CPStrConcat(caption, name);
    box.SetTitle(caption);
}

}  // namespace

bool ORVCompteListPageSetupDialog::BreaksOn(Classement key)
{
    switch (key) {
        case kClassementCategorie:
        case kClassementMode:
        case kClassementMois:
        case kClassementTiers:
        case kClassementAffaire:
        case kClassementAffectation:
        case kClassementTitre: return true;
        default: return false;
    }
}

ORVCompteListPageSetupDialog::ORVCompteListPageSetupDialog(CPPrintFormat& format, ORVCompteListPrefs* prefs)
    : CPPageSetupDialog(format, kORVCompteListPrintOptions, nullptr), mPrefs(prefs)
{
    // The boxes then stay null, which is what HandleItemAction tests before it reads them.
    if (GetFirstCustomItem() == 0)
        return;  // no description: nothing of ours to show
    const bool values[3] = {prefs->printTotaux != 0, prefs->rupture1 != 0, prefs->rupture2 != 0};
    for (short n = 0; n < 3; ++n)
        mBoxes[n] = std::make_unique<CPDialogCheckBox>(this, CustomToDialogItem(static_cast<short>(n + 1)), values[n]);
    const Classement keys[2] = {prefs->classement1, prefs->classement2};
    for (int n = 0; n < 2; ++n) {
        // Box 0 is the totals box, so sort key n belongs to box n + 1.
        CPDialogCheckBox& box = *mBoxes[n + 1];
        // Disabling does not clear the value set above, so a stored break is written back
        // unchanged for a key that cannot break.
        box.Enable(BreaksOn(keys[n]));
        AppendKeyName(box, keys[n]);
    }
}

ORVCompteListPageSetupDialog::~ORVCompteListPageSetupDialog() = default;

void ORVCompteListPageSetupDialog::HandleItemAction(short item)
{
    CPPageSetupDialog::HandleItemAction(item);
    if (!mBoxes[0])
        return;
    // Read after the base class has handled the item, so a value changed by that handling is the
    // one recorded.
    mPrefs->printTotaux = mBoxes[0]->GetValue();
    mPrefs->rupture1 = mBoxes[1]->GetValue();
    mPrefs->rupture2 = mBoxes[2]->GetValue();
}

bool ORVRunCompteListPrintDialog(ORVCompteList* list, CPPrintFormat& format)
{
    if (!list)
        return false;
    // Declared before the dialog because the dialog keeps a pointer to it and must be destroyed
    // first.
    ORVCompteListPrefs copy = list->GetPrefs();
    CPPageSetupDialog_T<ORVCompteListPageSetupDialog, ORVCompteListPrefs> dialog(format, &copy);
    if (!dialog.Display())
        return false;
    list->SetPrintParams(copy.rupture1, copy.rupture2, copy.printFont, copy.printSize, copy.printTotaux);
    return true;
}

bool ORVEditorDialogs::EditCompteListPrintOptions(ORVCompteList* list, CPPrintFormat& format)
{
    return ORVRunCompteListPrintDialog(list, format);
}
