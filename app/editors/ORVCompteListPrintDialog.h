#pragma once
// The register's print options in the page set-up: the printing of totals
// and a break with subtotals on each of the register's two sort keys, three
// boxes bound to a register settings record.

#include <memory>

#include "app/records/ORVCompteViewPrefs.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPPrintDialogs.h"

class ORVCompteList;

// Description 1306: OK, cancel, "Imprimer les totaux", then "Sous-totaux
// par " twice, each followed here by its sort key's name.
inline constexpr short kORVCompteListPrintOptions = 1306;

class ORVCompteListPageSetupDialog : public CPPageSetupDialog {
public:
    // Box 1 takes `printTotaux`, boxes 2 and 3 `rupture1` and `rupture2`,
    // enabled only for the sort keys that break into groups. The record is
    // not owned.
    ORVCompteListPageSetupDialog(CPPrintFormat& format, ORVCompteListPrefs* prefs);
    ~ORVCompteListPageSetupDialog() override;

    // The framework's handling first, then the three boxes into the record.
    void HandleItemAction(short item) override;

    // Whether a sort key breaks into groups: category, mode, month, third
    // party, deal, assignment or security.
    static bool BreaksOn(Classement key);

private:
    ORVCompteListPrefs* mPrefs;  // not owned
    std::unique_ptr<CPDialogCheckBox> mBoxes[3];
};

// Runs the page set-up on a copy of the register's settings; on OK the
// register takes the breaks, the font and size and the totals flag from the
// copy and the answer is true. Cancel keeps the register's settings.
bool ORVRunCompteListPrintDialog(ORVCompteList* list, CPPrintFormat& format);
