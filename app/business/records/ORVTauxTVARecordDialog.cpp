/*
 * Edits one VAT rate in a modal dialog and converts between menu entries and assignment codes. The
 * editor works on a copy of the rate: a pass of its loop puts the code of the chosen entry into
 * that copy, shows either the rate field or a fixed zero, and waits. OK writes the copy back once
 * the fields are valid.
 */
#include "app/business/records/ORVTauxTVARecordDialog.h"

#include <iterator>
#include <optional>

#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPStackDialog.h"

namespace {

constexpr short kTauxTVADialogID = 1500;
constexpr short kAffectationsMenu = 32;
constexpr short kAcquisitionsCE = 5;         // `affectation` of EC acquisitions
constexpr short kPrestationsCE = 8;          // and of EC purchases of services
// Indexed by entry - 1. Menu order is not code order: entry 9 has code 12 and entry 13 has code 9,
// so the two must be converted and not mixed.
constexpr short kMenuCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 9, 16, 17, 18, 19, 10, 11, 22};

// Whether the rate's assignment carries a rate of its own.
bool CarriesRate(const TauxTVA& taux)
{
    return taux.HasTVA() || taux.affectation == kAcquisitionsCE || taux.affectation == kPrestationsCE;
}

}  // namespace

short ORVTauxTVAMenuCode(short entry)
{
    // The 0 returned for a value outside the menu is what the dialog's loop takes as nothing
    // chosen.
    if (entry < 1 || entry > static_cast<short>(std::size(kMenuCodes)))
        return 0;
    return kMenuCodes[entry - 1];
}

short ORVTauxTVAMenuEntry(short code)
{
    for (short entry = 1; entry <= static_cast<short>(std::size(kMenuCodes)); ++entry)
        if (kMenuCodes[entry - 1] == code)
            return entry;
    return 0;
}

bool ORVRunTauxTVADialog(unsigned char* name, TauxTVA* taux, bool selectNoCompte, short decimals, bool thousands,
                         Point* position)
{
    if (!name || !taux)
        return false;
    CPDialog dialog(kTauxTVADialogID, nullptr, nullptr, kORVTauxTVAOK, kORVTauxTVACancel, 0, 0, 0);
    CPDialogTextItem nameItem(&dialog, kORVTauxTVAName, name, !selectNoCompte, true, 255);
    unsigned char text[256];
    CPDialogTextItem noCompte(&dialog, kORVTauxTVANoCompte, ORVReadTextField(taux->noCompte, text), selectNoCompte,
                              false, 14);
    CPDialogMinMaxNumTextItem rate(&dialog, kORVTauxTVATaux, taux->taux, decimals, thousands, 0, 100, false);
    CPDialogNumStaticItem zero(&dialog, kORVTauxTVAZero, 0, decimals, thousands);
    TauxTVA working = *taux;
    const short entry = ORVTauxTVAMenuEntry(working.GetAffectation());
    CPDialogPopUpItem affectation(&dialog, kORVTauxTVAAffectation, kAffectationsMenu, entry);
    if (entry == 0)
        affectation.SetValue(0);  // shows none, not the first entry
    // Declared after the dialog, so it is destroyed before it on either return.
    std::optional<CPStackDialogPos> placed;
    if (position)
        placed.emplace(&dialog, position);
    dialog.Show();

    for (;;) {
        // A rate whose code has no entry keeps its assignment until one is
        // picked.
        if (const short code = ORVTauxTVAMenuCode(affectation.GetValue()))
            working.SetAffectation(code);
        // Worked out again on each pass, because picking another assignment is itself an action
        // that brings the loop round before OK.
        const bool carries = CarriesRate(working);
        dialog.ShowHideItem(kORVTauxTVATaux, carries);
        dialog.ShowHideItem(kORVTauxTVAZero, !carries);

        const short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        if (hit == kORVTauxTVAOK) {
            if (!dialog.IsValidDialog())
                continue;
            CPStrCopy(nameItem.GetText(text), name, 255);
            // The rate field is hidden, not cleared, so switching to an assignment without a rate
            // and back keeps the typed number. It is dropped here if the final assignment carries
            // none.
            working.taux = carries ? rate.GetNum() : 0;
            CPStrCopy(noCompte.GetText(text), working.noCompte, 14);
            *taux = working;
            return true;
        }
        if (dialog.HandleDefaultAction(hit))
            return false;
    }
}
