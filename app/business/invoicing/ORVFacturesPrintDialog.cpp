/*
 * Adds two page-break boxes to the page set-up dialog and hands the result to the invoices module.
 * The constructor fills the boxes from a settings record, HandleItemAction writes them back to it
 * after each item action, and ORVFacturesPrintDialog supplies that record as a copy, which reaches
 * the module only once the dialog is accepted.
 */
#include "app/business/invoicing/ORVFacturesPrintDialog.h"

#include "app/business/invoicing/ORVUserFactures.h"
#include "framework/core/CPStringUtils.h"

namespace {

// String list 637: the column titles, by column id.
constexpr short kFacturesBreakKeyTitles = 637;

void AppendFacturesKeyTitle(CPDialogCheckBox& box, ClassementFactures key)
{
    unsigned char caption[256] = {0};
    unsigned char name[256] = {0};
    box.GetTitle(caption);
    CPStrGet(kFacturesBreakKeyTitles, static_cast<short>(key), name);
    CPStrConcat(caption, name);
    box.SetTitle(caption);
}

}  // namespace

bool ORVFacturesPageSetupDialog::BreaksOn(ClassementFactures key)
{
    switch (key) {
        case 4:   // customer
        case 6:   // state
        case 18:  // reminders
        case 20:  // payment mode
        case 21:  // account
        case 23:  // deal
        case 26:  // currency
            return true;
        default: return false;
    }
}

ORVFacturesPageSetupDialog::ORVFacturesPageSetupDialog(CPPrintFormat& format, ORVUserFacturesPrefs* prefs)
    : CPPageSetupDialog(format, kORVFacturesPrintOptions, nullptr), mPrefs(prefs)
{
    // Both boxes then stay null, which HandleItemAction tests before reading them.
    if (GetFirstCustomItem() == 0)
        return;  // no description: nothing of ours to show
    const bool values[2] = {prefs->rupture1 != 0, prefs->rupture2 != 0};
    const ClassementFactures keys[2] = {prefs->classement1, prefs->classement2};
    for (short n = 0; n < 2; ++n) {
        // Custom items count from 1, so box 0 is custom item 1 and box 1 is custom item 2.
        mBoxes[n] = std::make_unique<CPDialogCheckBox>(this, CustomToDialogItem(static_cast<short>(n + 1)), values[n]);
        // Disabling a box does not clear the value it was given, and HandleItemAction reads both
        // boxes whether enabled or not.
        mBoxes[n]->Enable(BreaksOn(keys[n]));
        AppendFacturesKeyTitle(*mBoxes[n], keys[n]);
    }
}

ORVFacturesPageSetupDialog::~ORVFacturesPageSetupDialog() = default;

void ORVFacturesPageSetupDialog::HandleItemAction(short item)
{
    CPPageSetupDialog::HandleItemAction(item);
    // The two boxes are made together, so testing the first is enough.
    if (!mBoxes[0])
        return;
    mPrefs->rupture1 = mBoxes[0]->GetValue();
    mPrefs->rupture2 = mBoxes[1]->GetValue();
}

bool ORVFacturesPrintDialog(ORVUserFactures* module, CPPrintFormat& format)
{
    if (!module)
        return false;
    ORVUserFacturesPrefs copy = module->GetPrefs();
    CPPageSetupDialog_T<ORVFacturesPageSetupDialog, ORVUserFacturesPrefs> dialog(format, &copy);
    if (!dialog.Display())
        return false;
    // Only these four settings are passed on; anything else changed in the copy is dropped with
    // it.
    module->SetPrintParams(copy.rupture1, copy.rupture2, copy.printFont, copy.printSize);
    return true;
}
