/*
 * Runs two dialogs, the editor of a scheduled operation and a small instalment plan, on the same
 * scheme: items are built from the caller's values, a loop refreshes what depends on other items
 * and waits for an action, and the caller's variables are written only once OK is accepted. The
 * schedule editor keeps the linked loan in a local copy for the same reason, so leaving without OK
 * changes nothing. Both dialogs translate pop-up entries to time units with one pair of helpers,
 * share one upper bound for numbers and take their place from the same position variable.
 */
#include "app/editors/ORVOpAutomatiqueDialog.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVOperationProviders.h"
#include "app/editors/ORVMonthCombos.h"
#include "app/editors/ORVOperationCombos.h"
#include "app/editors/ORVScheduleItems.h"
#include "app/editors/ORVVariablesButton.h"
#include "app/application/ORVDocumentInterfaces.h"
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

constexpr short kAutoDialogID = 1204;
constexpr short kEchelonDialogID = 1301;
constexpr short kAutoTypeMenu = 17;
constexpr short kAutoModesMenu = 15;
constexpr short kAutoTargetsMenu = 55;
constexpr short kAutoCategoriesMenu = 16;
constexpr short kAutoTiersMenu = 58;
// Upper bound of the number fields. It fits in a short, so the casts from GetLong to short lose
// nothing for a value in range.
constexpr short kAutoMaxCount = 32000;
constexpr short kAutoFirstTab = 1;
constexpr short kAutoOperationTab = 2;

// Entries count from 1 and the first one is the unit of value 3: entry 1 gives 3, entry 2 gives 4.
// The offset must match the one in AutoEntryOfUnit, or a record would change its unit just by
// being opened and accepted.
TimeUnit AutoUnitOfEntry(short entry)
{
    return static_cast<TimeUnit>(entry + 2);
}

// Units below 3 have no entry: a unit of 2 would give entry 0.
short AutoEntryOfUnit(TimeUnit unit)
{
    return static_cast<short>(unit - 2);
}

}  // namespace

bool ORVRunOpAutomatiqueDialog(ORVUserPreferences* group, ORVCompte* compte, unsigned char* name, OperationAuto* record,
                               CPArray_T<short>&, bool* hasEmprunt, PlacementEmprunt* emprunt)
{
    Point* where = &gEnumerationDialogPos;
    ORVCompteStore& store = ORVCompteStoreOf(*compte);
    // The operation providers take an operation and a schedule has none at hand, so they get a
    // blank one. The schedule's providers are built on them and the dictionary on those, each
    // given a pointer to the one before. Keep this order, and keep them ahead of the dialog so
    // that they are destroyed after its items.
    Operation empty;
    ORVOperationVariables opVariables(compte, &empty);
    ORVOpAutoVariables autoVariables(compte, &opVariables, record);
    ORVDicoVariables dico(compte, &autoVariables);
    ORVOperationFunctions opFunctions(compte, &empty);
    ORVOpAutoFunctions functions(compte, &opFunctions, record);
    // Working copy of the loan. The loan button changes this one, and the caller's is replaced
    // only on OK.
    PlacementEmprunt loan = *emprunt;
    bool linked = *hasEmprunt;
    // Shared with the dictionary button, which is built on this buffer; the loop fills it with the
    // selected text before the button acts.
    unsigned char scratch[256] = {0};

    CPDialog dialog(kAutoDialogID, nullptr, nullptr, kORVAutoOK, kORVAutoCancel, 0, 0, 0);
    CPDialogTextItem nameItem(&dialog, kORVAutoName, name, true, true, 255);
    CPDialogTabItem tabs(&dialog, kORVAutoTabs);
    CPDialogDateTextItem next(&dialog, kORVAutoNext, record->next, false, false);
    next.SetNotEmpty(true);
    CPDialogMinMaxLongTextItem periode(&dialog, kORVAutoPeriode, record->periode, 1, kAutoMaxCount, false);
    CPDialogPopUpItem periodeUnit(&dialog, kORVAutoPeriodeUnit, kORVTimeUnitsMenu,
                                  AutoEntryOfUnit(record->periodeUnit));
    // The boxes start at item 12, which leaves items 12 to 23 for the twelve months before the
    // next item, 24.
    ORVMonthFilterBoxes months(&dialog, kORVAutoJanuary, *record);
    CPDialogCheckBox createBefore(&dialog, kORVAutoCreateBefore, record->createBefore != 0);
    CPDialogMinMaxLongTextItem before(&dialog, kORVAutoBefore, record->before, 1, kAutoMaxCount, false);
    CPDialogPopUpItem beforeUnit(&dialog, kORVAutoBeforeUnit, kORVTimeUnitsMenu, AutoEntryOfUnit(record->beforeUnit));
    // The box says the opposite of the field: ticked means doNotConvert is 0. The OK branch
    // inverts it again.
    CPDialogCheckBox convert(&dialog, kORVAutoConvert, record->doNotConvert == 0);
    CPDialogCheckBox hasDateLimit(&dialog, kORVAutoHasDateLimit, record->hasDateLimit != 0);
    // A date left in a record whose limit is off is not shown; the field then starts at 0.
    CPDialogDateTextItem dateLimit(&dialog, kORVAutoDateLimit, record->hasDateLimit ? record->dateLimit : 0, false,
                                   false);
    CPDialogCheckBox hasNbrLimit(&dialog, kORVAutoHasNbrLimit, record->hasNbrLimit != 0);
    CPDialogMinMaxLongTextItem numberLimit(&dialog, kORVAutoNumberLimit, record->numberLimit, 0, kAutoMaxCount, false);
    CPDialogMinMaxLongTextItem number(&dialog, kORVAutoNumber, record->number, 0, kAutoMaxCount, false);
    // The record counts from 0 and the entries from 1, so a stored 0 selects entry 1, and OK takes
    // the 1 off again.
    ORVDepRecComboItem debCred(&dialog, kORVAutoDebCred, kORVAutoDebCred + 1, kAutoTypeMenu,
                               static_cast<short>(record->debCred + 1), where, false);
    CPDialogTextItem libelle(&dialog, kORVAutoLibelle, record->libelle, false, 255);
    ORVVariablesButtonItem dicoButton(&dialog, kORVAutoDico, kORVAutoLibelle, &dico, &store.GetDico(), scratch,
                                      where);
    CPDialogTextItem montant(&dialog, kORVAutoMontant, record->montant, false, true, 255);
    CPFunctionButtonItem functionButton(&dialog, kORVAutoFunctions, kORVAutoMontant, &functions, where);
    CPResourceSetComboItem mode(&dialog, kORVAutoMode, kORVAutoMode + 1, kAutoModesMenu, &store.GetModes(),
                                record->mode, true, true, true, true, where, false);
    CPResourceSetComboItem virement(&dialog, kORVAutoVirement, kORVAutoVirement + 1, kAutoTargetsMenu,
                                    &store.GetTargets(), record->virement, true, true, true, true, where, false);
    CPResourceSetComboItem categorie(&dialog, kORVAutoCategorie, kORVAutoCategorie + 1, kAutoCategoriesMenu,
                                     &store.GetCategories(), record->categorie, true, true, true, true, where, false);
    ORVOpAutoMonthComboItem mois(&dialog, kORVAutoMois, kORVAutoMois + 1, 0, record->mois, where, false);
    CPResourceSetComboItem tiers(&dialog, kORVAutoTiers, kORVAutoTiers + 1, kAutoTiersMenu, &store.GetTiers(),
                                 record->tiers, true, true, true, true, where, false);
    CPDialogCheckBox fictive(&dialog, kORVAutoFictive, record->fictive != 0);

    // Each tab owns a range of item numbers. Items 61 and 74 lie outside all four ranges, so the
    // tabs do not show or hide them and the loop has to.
    tabs.SetTabItems(1, 6, 35, 0, 0, 0, 0, 0);
    tabs.SetTabItems(2, 36, 60, 0, 0, 0, 0, 0);
    tabs.SetTabItems(3, 62, 71, 0, 0, 0, 0, 0);
    tabs.SetTabItems(4, 72, 73, 0, 0, 0, 0, 0);
    tabs.SetValue(kAutoFirstTab);
    // The same index twice is intended: once the third tab is gone, the former fourth is the
    // third.
    tabs.RemoveTab(3);
    tabs.RemoveTab(3);
    // The third party's combo on the operation's page reads "Tiers": the
    // caption of the page taken away, shown in the place of the
    // assignment's.
    unsigned char caption[256];
    CPDialogControlItem(&dialog, kORVAutoProTiersCaption).GetTitle(caption);
    dialog.SetStaticItemText(kORVAutoTiersCaption, caption);
    dialog.HideItem(kORVAutoProTiersCaption);
    // The window is fitted to what it shows first.
    dialog.HideItem(kORVAutoEmprunt);
    dialog.HideItem(kORVAutoAdd);
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();

    const ORVLoanScheduleItems loanItems{periode, periodeUnit, hasNbrLimit, numberLimit, debCred, montant};
    // Each turn handles one action. A `break` leaves only the switch, so the dialog stays open and
    // the dependent items are refreshed at the top before the next wait.
    for (;;) {
        const bool operationTab = tabs.GetValue() == kAutoOperationTab;
        ORVUpdateDateLimit(hasDateLimit, dateLimit, next.GetDate(false));
        // Convert can be changed only while "create before" is ticked, yet its value is written on
        // OK either way.
        dialog.SetItemEnable(kORVAutoConvert, createBefore.GetValue());
        dialog.ShowHideItem(kORVAutoEmprunt, operationTab);
        dialog.HideItem(kORVAutoAdd);

        const short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        switch (hit) {
            case kORVAutoOK: {
                // Checked page by page, so that the first range with a bad field brings its own
                // page to the front: a fault in items 6 to 35 selects tab 1.
                const struct {
                    short first, last, tab;
                } ranges[] = {{6, 35, 1}, {36, 60, 2}, {62, 71, 3}};
                bool valid = true;
                for (const auto& range : ranges) {
                    if (!dialog.IsValidDialog(range.first, range.last)) {
                        tabs.SetValue(range.tab);
                        valid = false;
                        break;
                    }
                }
                // The name is item 4, outside the ranges above, and is checked by itself.
                if (!valid || !dialog.IsValidDialog(kORVAutoName, kORVAutoName))
                    break;
                unsigned char text[256];
                CPStrCopy(nameItem.GetText(text), name, 255);
                // Starting from the record as it was keeps the fields that have no item here.
                OperationAuto written = *record;
                written.next = next.GetDate(false);
                // Taken from the date just stored, so it must follow that line; a date on the 31st
                // gives 31.
                written.nextDay = CPGetDayOfMonth(written.next);
                written.periode = static_cast<short>(periode.GetLong());
                written.periodeUnit = AutoUnitOfEntry(periodeUnit.GetValue());
                written.createBefore = createBefore.GetValue();
                written.before = static_cast<short>(before.GetLong());
                written.beforeUnit = AutoUnitOfEntry(beforeUnit.GetValue());
                written.doNotConvert = !convert.GetValue();
                written.hasDateLimit = hasDateLimit.GetValue();
                written.dateLimit = dateLimit.GetDate(false);
                written.hasNbrLimit = hasNbrLimit.GetValue();
                written.numberLimit = static_cast<short>(numberLimit.GetLong());
                written.number = static_cast<short>(number.GetLong());
                months.Write(written);
                written.debCred = static_cast<MontantType>(debCred.GetValue() - 1);
                written.fictive = fictive.GetValue();
                CPStrCopy(libelle.GetText(text), written.libelle, 255);
                CPStrCopy(montant.GetText(text), written.montant, 255);
                written.mode = mode.GetValue();
                written.virement = virement.GetValue();
                written.categorie = categorie.GetValue();
                written.mois = mois.GetValue();
                written.tiers = tiers.GetValue();
                *record = written;
                // Without a link the caller's flag and loan are left alone. An existing link is
                // kept too, since the flag began as the caller's and nothing here clears it.
                if (linked) {
                    *hasEmprunt = true;
                    *emprunt = loan;
                }
                return true;
            }
            case kORVAutoTabs:
                // The switch of page comes first, so the value tested below is the new page and
                // the selection goes to a field the user can see.
                dialog.HandleDefaultAction(hit);
                if (tabs.GetValue() == kAutoFirstTab)
                    next.SelectAllText();
                else if (tabs.GetValue() == kAutoOperationTab)
                    libelle.SelectAllText();
                break;
            case kORVAutoCreateBefore:
                // The box changes state in the default action; read before it, the value would be
                // the old one.
                dialog.HandleDefaultAction(hit);
                if (createBefore.GetValue())
                    before.SelectAllText();
                break;
            case kORVAutoHasDateLimit: ORVDateLimitClicked(dialog, hasDateLimit, dateLimit); break;
            case kORVAutoDico:
                // Must come before the default action, in which the button uses the buffer.
                libelle.GetSelectedText(scratch);
                dialog.HandleDefaultAction(hit);
                break;
            case kORVAutoEmprunt:
                // Works on the local loan and on the items, not on the record, so accepting a loan
                // and then cancelling the dialog leaves no trace. A refusal keeps an earlier link.
                if (ORVLinkScheduleToLoan(loan, false, loanItems, ORVUserDocumentOf(*group)))
                    linked = true;
                break;
            default:
                // Cancel has no case of its own and ends here: a true result closes the dialog
                // with nothing written.
                if (dialog.HandleDefaultAction(hit))
                    return false;
                break;
        }
    }
}

// The four values are read once to fill the items and written together on OK, so a caller sees
// either all of them changed or none.
bool ORVRunEchelonnementDialog(CPDate* firstDate, short* step, TimeUnit* unit, short* count)
{
    CPDialog dialog(kEchelonDialogID, nullptr, nullptr, kORVEchelonOK, kORVEchelonCancel, 0, 0, 0);
    CPDialogDateTextItem date(&dialog, kORVEchelonDate, *firstDate, false, true);
    date.SetNotEmpty(true);
    CPDialogMinMaxLongTextItem stepItem(&dialog, kORVEchelonStep, *step, 1, kAutoMaxCount, false);
    CPDialogPopUpItem unitItem(&dialog, kORVEchelonUnit, kORVTimeUnitsMenu, AutoEntryOfUnit(*unit));
    // The field accepts 0 and 1 although a plan needs two instalments; the test on the OK button
    // is what refuses them.
    CPDialogMinMaxLongTextItem countItem(&dialog, kORVEchelonCount, *count, 0, kAutoMaxCount, false);
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();
    for (;;) {
        // Recomputed after each action. With a date and a step of 1, a count of 2 enables OK and a
        // count of 1 disables it.
        dialog.SetItemEnable(kORVEchelonOK,
                             date.GetDate(false) != 0 && stepItem.GetLong() > 0 && countItem.GetLong() > 1);
        const short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        if (hit == kORVEchelonOK) {
            // An OK that arrives while the button is disabled is ignored, so the values written
            // below have passed the test above.
            if (!dialog.GetItemEnable(kORVEchelonOK))
                continue;
            *firstDate = date.GetDate(false);
            *step = static_cast<short>(stepItem.GetLong());
            *unit = AutoUnitOfEntry(unitItem.GetValue());
            *count = static_cast<short>(countItem.GetLong());
            return true;
        }
        if (hit == kORVEchelonCancel || dialog.HandleDefaultAction(hit))
            return false;
    }
}
