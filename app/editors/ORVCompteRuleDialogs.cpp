/*
 * Runs two modal editors, one for a bank-label rule and one for a line of the treasury simulation.
 * Both fill item wrappers from the record, loop on the item hit, and read the wrappers back only
 * once OK has passed validation. The rule editor cuts `name` into two texts and joins them again
 * on OK. The simulation editor gathers its result in a copy of the record, stores a linked loan
 * under the copy's id, and only then replaces the caller's record.
 */
#include "app/editors/ORVCompteRuleDialogs.h"

#include <algorithm>
#include <cstring>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVOperationProviders.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVResourceSets.h"
#include "app/editors/ORVMonthCombos.h"
#include "app/editors/ORVOperationCombos.h"
#include "app/editors/ORVScheduleItems.h"
#include "app/group/document/ORVDialogPositions.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"
#include "framework/dialogs/CPStackDialog.h"

namespace {

constexpr short kTelLibDialogID = 1212;
constexpr short kSimuDialogID = 1205;
constexpr short kRuleModesMenu = 15;
constexpr short kRuleCategoriesMenu = 16;
constexpr short kRuleTiersMenu = 58;
constexpr short kRuleTypeMenu = 17;
// The same number as kORVTelLibTiersCaption: that caption is hidden along with the rows, then
// shown again on its own.
constexpr short kRuleFirstHidden = 22;
constexpr short kRuleHiddenRowTop = 25;
constexpr unsigned char kRuleSeparator = '\\';
// Below 32767, so a period or a count within this bound survives the cast back to short.
constexpr short kRuleMaxCount = 32000;

// `text` from `from` to `to` (excluded), as a length-prefixed string.
void RulePart(const unsigned char* text, int from, int to, unsigned char* out)
{
    // An empty or reversed range gives an empty string. Offsets count characters from 0, after the
    // length byte, hence the extra 1 in the copy.
    const int length = std::max(0, to - from);
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, text + 1 + from, static_cast<std::size_t>(length));
}

}  // namespace

// `name` is read as a length-prefixed string and rewritten with up to 255 characters, so the
// caller's buffer needs 256 bytes.
bool ORVRunTelLibelleDialog(ORVCompte* compte, unsigned char* name, LibelleTelematique* record)
{
    Point* where = &gEnumerationDialogPos;
    ORVCompteStore& store = ORVCompteStoreOf(*compte);
    // The name: the beginning of the bank label, a backslash, the word.
    unsigned char begin[256];
    unsigned char word[256];
    // The search covers just the characters that the length byte counts. The first backslash is
    // the divider, so a later one stays part of the word.
    const auto* separator = static_cast<const unsigned char*>(std::memchr(name + 1, kRuleSeparator, name[0]));
    // For `VIR\SALAIRE` (11 characters) the split is 3: the beginning is characters 0 to 3
    // excluded, the word 4 to 11 excluded. Without a backslash the whole name is the beginning and
    // the word is empty.
    const int split = separator ? static_cast<int>(separator - (name + 1)) : name[0];
    RulePart(name, 0, split, begin);
    RulePart(name, separator ? split + 1 : name[0], name[0], word);

    CPDialog dialog(kTelLibDialogID, nullptr, nullptr, kORVTelLibOK, kORVTelLibCancel, 0, 0, 0);
    CPDialogTextItem beginItem(&dialog, kORVTelLibBegin, begin, true, true, 255);
    CPDialogTextItem wordItem(&dialog, kORVTelLibWord, word, false, 255);
    CPDialogTextItem libelle(&dialog, kORVTelLibLibelle, record->libelle, false, 255);
    // A combo takes two consecutive items, here 11 and 12, so the numbering of the description
    // must keep each pair together.
    CPResourceSetComboItem mode(&dialog, kORVTelLibMode, kORVTelLibMode + 1, kRuleModesMenu, &store.GetModes(),
                                record->mode, true, true, true, true, where, false);
    ORVCompteTelLibMonthItem mois(&dialog, kORVTelLibMois, kORVTelLibMois + 1, 0, record->mois, where, false);
    CPResourceSetComboItem categorie(&dialog, kORVTelLibCategorie, kORVTelLibCategorie + 1, kRuleCategoriesMenu,
                                     &store.GetCategories(), record->categorie, true, true, true, true, where, false);
    CPResourceSetComboItem tiers(&dialog, kORVTelLibTiers, kORVTelLibTiers + 1, kRuleTiersMenu, &store.GetTiers(),
                                 record->tiers, true, true, true, true, where, false);

    // The rows below the third party's go, and the buttons and the bottom
    // edge come up by their height.
    dialog.ShowHideItems(kRuleFirstHidden, kORVTelLibLast, false);
    // The distance is measured between two items that stay where they are; the move below touches
    // only OK and Cancel.
    const short d = dialog.GetItemsDeltaVPos(kORVTelLibAffectationCaption, kRuleHiddenRowTop);
    // Negative, so that the move and the resize go upwards. The cast drops the fraction: a
    // distance of 25 gives -32.5, then -32.
    const auto up = static_cast<short>(-1.3 * d);
    dialog.MoveItems(kORVTelLibOK, kORVTelLibCancel, 0, up);
    dialog.Resize(0, up);
    // The third party's caption was hidden with items 22 to 30. It trades places with the
    // assignment caption, which is then hidden in its turn, so one caption of the two remains.
    dialog.ShowItem(kORVTelLibAffectationCaption);
    dialog.SwapItems(kORVTelLibAffectationCaption, kORVTelLibTiersCaption);
    dialog.HideItem(kORVTelLibAffectationCaption);
    dialog.ShowItem(kORVTelLibTiersCaption);
    // Set up after the resize and before the dialog shows. It lives until the function returns, by
    // OK or by cancel.
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();

    for (;;) {
        const short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        if (hit == kORVTelLibOK) {
            if (!dialog.IsValidDialog())
                continue;
            unsigned char text[256];
            unsigned char joined[256];
            CPStrCopy(beginItem.GetText(text), joined, 255);
            // The backslash is added even when the word is empty: `VIR` is stored as `VIR\`, which
            // the split above reads back as `VIR` and an empty word.
            CPStrConcat(joined, kRuleSeparator);
            // `text` can be reused here because the beginning has already been copied into
            // `joined`.
            CPStrConcat(joined, wordItem.GetText(text), 255);
            CPStrCopy(joined, name, 255);
            CPStrCopy(libelle.GetText(text), record->libelle, 255);
            record->mode = mode.GetValue();
            record->mois = mois.GetValue();
            record->categorie = categorie.GetValue();
            record->tiers = tiers.GetValue();
            return true;
        }
        // The record has not been touched at this point, since its fields are assigned in the OK
        // branch alone.
        if (dialog.HandleDefaultAction(hit))
            return false;
    }
}

// The loan is edited in a local copy and reaches the account's loans only from the OK branch, so
// cancelling leaves the set as it was.
bool ORVRunSimulationDialog(ORVUserPreferences* group, ORVCompte* compte, unsigned char* name, Simulation* record)
{
    Point* where = &gEnumerationDialogPos;
    Operation empty;
    // `opFunctions` is given the address of `empty`, and `functions` that of `opFunctions`. All
    // are declared before the button that uses them and so are destroyed after it.
    ORVOperationFunctions opFunctions(compte, &empty);
    ORVSimulationFunctions functions(compte, &opFunctions, record);
    ORVPlacementEmpruntSet& loans = ORVCompteStoreOf(*compte).GetPlacementsEmprunts();
    PlacementEmprunt loan;
    bool accepted = false;

    CPDialog dialog(kSimuDialogID, nullptr, nullptr, kORVSimuOK, kORVSimuCancel, 0, 0, 0);
    CPDialogTextItem nameItem(&dialog, kORVSimuName, name, true, true, 255);
    CPDialogDateTextItem next(&dialog, kORVSimuNext, record->next, false, false);
    CPDialogMinMaxLongTextItem periode(&dialog, kORVSimuPeriode, record->periode, 1, kRuleMaxCount, false);
    // The pop-up's entry is the stored unit less 2, and OK adds the 2 back: a unit of 3 shows as
    // entry 1 and is written as 3 again. Change both places together.
    CPDialogPopUpItem periodeUnit(&dialog, kORVSimuPeriodeUnit, kORVTimeUnitsMenu,
                                  static_cast<short>(record->periodeUnit - 2));
    ORVMonthFilterBoxes months(&dialog, kORVSimuJanuary, *record);
    CPDialogCheckBox hasDateLimit(&dialog, kORVSimuHasDateLimit, record->hasDateLimit != 0);
    CPDialogDateTextItem dateLimit(&dialog, kORVSimuDateLimit, record->dateLimit, false, false);
    CPDialogCheckBox hasNbrLimit(&dialog, kORVSimuHasNbrLimit, record->hasNbrLimit != 0);
    CPDialogMinMaxLongTextItem numberLimit(&dialog, kORVSimuNumberLimit, record->numberLimit, 0, kRuleMaxCount, false);
    // Shifted by one the other way: a stored 0 is entry 1 of the combo, and OK subtracts the 1.
    ORVDepRecComboItem debCred(&dialog, kORVSimuDebCred, kORVSimuDebCred + 1, kRuleTypeMenu,
                               static_cast<short>(record->debCred + 1), where, false);
    CPDialogTextItem montant(&dialog, kORVSimuMontant, record->montant, false, true, 255);
    CPFunctionButtonItem functionButton(&dialog, kORVSimuFunctions, kORVSimuMontant, &functions, where);
    // An id whose loan no longer exists leaves `loan` at its default value. The id itself is kept,
    // and a loan accepted later is written under it.
    if (record->placementEmpruntID != 0 && loans.ResourceExists(record->placementEmpruntID))
        loans.GetResource(record->placementEmpruntID, &loan);
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();

    // The items handed over for a loan to fill. The dates, the months and the name are not among
    // them.
    const ORVLoanScheduleItems loanItems{periode, periodeUnit, hasNbrLimit, numberLimit, debCred, montant};
    for (;;) {
        // Run before each wait, so the limit date follows whatever the last action did to the next
        // date or to the box.
        ORVUpdateDateLimit(hasDateLimit, dateLimit, next.GetDate(false));

        const short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        switch (hit) {
            case kORVSimuOK: {
                // This break leaves the switch, not the loop: the dialog stays open with the texts
                // as typed.
                if (!dialog.IsValidDialog())
                    break;
                unsigned char text[256];
                unsigned char newName[256];
                // Starting from the record keeps the fields that have no item in the dialog, among
                // them `placementEmpruntID`.
                Simulation written = *record;
                CPStrCopy(nameItem.GetText(text), newName, 255);
                written.next = next.GetDate(false);
                // Derived from the date just read, so the two must be written together: 31 January
                // gives 31.
                written.nextDay = CPGetDayOfMonth(written.next);
                written.periode = static_cast<short>(periode.GetLong());
                written.periodeUnit = static_cast<TimeUnit>(periodeUnit.GetValue() + 2);
                written.hasDateLimit = hasDateLimit.GetValue();
                written.dateLimit = dateLimit.GetDate(false);
                written.hasNbrLimit = hasNbrLimit.GetValue();
                written.numberLimit = static_cast<short>(numberLimit.GetLong());
                months.Write(written);
                written.debCred = static_cast<MontantType>(debCred.GetValue() - 1);
                CPStrCopy(montant.GetText(text), written.montant, 255);
                // Without an accepted loan the set is not written, even if the line already has a
                // loan and its name has changed.
                if (accepted) {
                    // A new id is taken only now, so a cancelled dialog uses none up. A line that
                    // already has one overwrites its loan in place.
                    if (written.placementEmpruntID == 0)
                        written.placementEmpruntID = loans.GetUniqueID();
                    loans.WriteResource(written.placementEmpruntID, newName, loan);
                }
                CPStrCopy(newName, name);
                *record = written;
                return true;
            }
            case kORVSimuHasDateLimit: ORVDateLimitClicked(dialog, hasDateLimit, dateLimit); break;
            case kORVSimuEmprunt:
                // Once set, the flag stays set: opening the loan again and getting false does not
                // undo an earlier acceptance.
                if (ORVLinkScheduleToLoan(loan, true, loanItems, ORVUserDocumentOf(*group)))
                    accepted = true;
                break;
            default:
                if (dialog.HandleDefaultAction(hit))
                    return false;
                break;
        }
    }
}
