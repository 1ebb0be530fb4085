#pragma once
// The invoices list's options beside the page set-up: a page break where
// the group of the first sort key changes, and one for the second key,
// two boxes bound to a copy of the module's settings.

#include <memory>

#include "app/records/ORVProPrefs.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPPrintDialogs.h"

class ORVUserFactures;

// Description 1506: OK, cancel, then the two boxes, each caption followed
// here by its sort key's column title.
inline constexpr short kORVFacturesPrintOptions = 1506;

class ORVFacturesPageSetupDialog : public CPPageSetupDialog {
public:
    // Box A takes `rupture1`, box B `rupture2`; each is enabled only for a
    // sort key that makes groups of customers, states, reminders, payment
    // modes, accounts, deals or currencies. The record is not owned.
    ORVFacturesPageSetupDialog(CPPrintFormat& format, ORVUserFacturesPrefs* prefs);
    ~ORVFacturesPageSetupDialog() override;

    // The framework's handling first, then both boxes into the record.
    void HandleItemAction(short item) override;

    static bool BreaksOn(ClassementFactures key);

private:
    ORVUserFacturesPrefs* mPrefs;  // not owned
    std::unique_ptr<CPDialogCheckBox> mBoxes[2];
};

// Runs the options on a copy of the module's settings; on OK the module
// takes the two breaks, the print font and size from the copy (its print
// settings) and the answer is true. Cancel changes nothing.
bool ORVFacturesPrintDialog(ORVUserFactures* module, CPPrintFormat& format);
