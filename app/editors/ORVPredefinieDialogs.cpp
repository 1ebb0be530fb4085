/*
 * Runs two modal dialogs, one editing a predefined operation together with the split lines
 * attached to it, the other editing one predefined split line. Each builds its items from the
 * caller's record, then loops: the boxes and the current page decide what is shown, a hit is
 * awaited and acted on, and the display is worked out afresh. Results go back through the name,
 * record and list parameters, written on OK once validation has passed, so a cancelled run leaves
 * the values it was given. Both use the account's store for the combos and work on blank
 * operations, since a template has no real one behind it.
 */
#include "app/editors/ORVPredefinieDialogs.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVOperationProviders.h"
#include "app/editors/ORVMonthCombos.h"
#include "app/editors/ORVOperationCombos.h"
#include "app/editors/ORVVariablesButton.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVDialogPositions.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogLists.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"
#include "framework/dialogs/CPStackDialog.h"

namespace {

constexpr short kPredDialogID = 1206;
constexpr short kSsPredDialogID = 1207;
// Menu ids handed to the combos; the type, category and third party ones serve both dialogs, so
// changing one affects both.
constexpr short kPredTypeMenu = 17;
constexpr short kPredStatusMenu = 21;
constexpr short kPredModesMenu = 15;
constexpr short kPredTargetsMenu = 55;
constexpr short kPredCategoriesMenu = 16;
constexpr short kPredTiersMenu = 58;
constexpr short kPredAffectationsMenu = 70;
constexpr short kPredTvaMenu = 13;
constexpr short kPredAffairesMenu = 59;
// The page both dialogs open on, compared with the tab item's value to decide what is visible.
constexpr short kPredOperationTab = 1;

}  // namespace

// True means OK was accepted and name, record and sousOps have been rewritten; on false this
// function has written to none of them. sousOps holds the ids of the split lines attached to the
// operation, in and out.
bool ORVRunOpPredefinieDialog(ORVUserPreferences* group, ORVCompte* compte, unsigned char* name, OpPredefinie* record,
                              CPArray_T<short>& sousOps)
{
    Point* where = &gEnumerationDialogPos;
    ORVCompteStore& store = ORVCompteStoreOf(*compte);
    const ORVUserDocumentInterface& document = ORVUserDocumentOf(*group);
    // The variable and function providers take an operation, so they get a blank one. They keep
    // being used by the buttons while the dialog runs, and being declared before it they are
    // destroyed after it.
    Operation empty;
    ORVOperationVariables variables(compte, &empty);
    ORVDicoVariables dico(compte, &variables);
    ORVOperationFunctions functions(compte, &empty);
    // Shared with the label's dictionary button, which receives this buffer at construction; the
    // loop fills it with the selected text just before the button acts.
    unsigned char scratch[256] = {0};
    unsigned char text[256];

    CPDialog dialog(kPredDialogID, nullptr, nullptr, kORVPredOK, kORVPredCancel, 0, 0, 0);
    CPDialogTextItem nameItem(&dialog, kORVPredName, name, true, true, 255);
    CPDialogTabItem tabs(&dialog, kORVPredTabs);
    CPDialogTextItem libelle(&dialog, kORVPredLibelle, record->libelle, false, 255);
    ORVVariablesButtonItem dicoButton(&dialog, kORVPredDico, kORVPredLibelle, &dico, &store.GetDico(), scratch,
                                      where);
    // The box says the date is given in advance, the reverse of the stored flag: askForDate 0
    // ticks it. The amount box below reads askForMontant the same way, and OK negates both again.
    CPDialogCheckBox hasDate(&dialog, kORVPredHasDate, record->askForDate == 0);
    CPDialogDateTextItem date(&dialog, kORVPredDate, record->date, false, false);
    date.SetNotEmpty(record->askForDate == 0);
    CPDialogRectItem dateFrame(&dialog, kORVPredDateFrame, true);
    // Combo entries count from 1 and the stored type from 0, hence the + 1 here and the - 1 on OK:
    // a stored 1 selects entry 2, and 2 - 1 writes 1 back. The status follows the same rule.
    ORVDepRecComboItem debCred(&dialog, kORVPredDebCred, kORVPredDebCred + 1, kPredTypeMenu,
                               static_cast<short>(record->debCred + 1), where, false);
    ORVOpStatusComboItem status(&dialog, kORVPredStatus, kORVPredStatus + 1, kPredStatusMenu,
                                static_cast<short>(record->status + 1), where, false);
    CPDialogCheckBox hasMontant(&dialog, kORVPredHasMontant, record->askForMontant == 0);
    CPDialogTextItem montant(&dialog, kORVPredMontant, record->montant, false, 255);
    CPDialogStaticTextItem zero(&dialog, kORVPredZero,
                                MacNumToStr(0, text, document.GetDecimals(), document.GetThousands()), true);
    CPDialogRectItem montantFrame(&dialog, kORVPredMontantFrame, true);
    CPFunctionButtonItem functionButton(&dialog, kORVPredFunctions, kORVPredMontant, &functions, where);
    CPResourceSetComboItem mode(&dialog, kORVPredMode, kORVPredMode + 1, kPredModesMenu, &store.GetModes(),
                                record->mode, true, true, true, true, where, false);
    CPResourceSetComboItem virement(&dialog, kORVPredVirement, kORVPredVirement + 1, kPredTargetsMenu,
                                    &store.GetTargets(), record->virement, true, true, true, true, where, false);
    CPResourceSetComboItem categorie(&dialog, kORVPredCategorie, kORVPredCategorie + 1, kPredCategoriesMenu,
                                     &store.GetCategories(), record->categorie, true, true, true, true, where, false);
    ORVOpPredMonthComboItem mois(&dialog, kORVPredMois, kORVPredMois + 1, 0, record->mois, where, false);
    CPResourceSetComboItem tiers(&dialog, kORVPredTiers, kORVPredTiers + 1, kPredTiersMenu, &store.GetTiers(),
                                 record->tiers, true, true, true, true, where, false);
    CPDialogCheckBox fictive(&dialog, kORVPredFictive, record->fictive != 0);
    // The list offers the account's whole set of predefined split lines; those belonging to this
    // operation are the marked ones.
    CPResourceSetListItem splitLines(&dialog, &store.GetSousOpPredefinies(), false, nullptr, kORVPredSousOps, false);

    splitLines.EnableMarks(true);
    splitLines.SetSelectionMode(1);
    CPResourceSet& lines = store.GetSousOpPredefinies();
    CPArray_T<short> existing;
    // The array counts from 1. An id of 0, or one whose split line no longer exists, is not
    // marked, and as OK rebuilds sousOps from the marks it then drops out: with 4, 0 and 9 given
    // and 9 deleted, 4 alone is marked, and an OK without other changes returns just 4.
    for (unsigned int n = 1; n <= sousOps.GetNumItems(); ++n) {
        short id = 0;
        sousOps.GetArrayItem(n, &id);
        if (id != 0 && lines.ResourceExists(id))
            existing.AddItem(id);
    }
    splitLines.SetSelection(existing);

    // The item ranges of the pages; the validation on OK repeats the numbers 6 to 38 and 39 to 48,
    // so they must change together.
    tabs.SetTabItems(1, 6, 38, 0, 0, 0, 0, 0);
    tabs.SetTabItems(2, 39, 48, 0, 0, 0, 0, 0);
    tabs.SetTabItems(3, 49, 50, 0, 0, 0, 0, 0);
    tabs.SetValue(kPredOperationTab);
    // Each frame takes the place of its field, so that either one can be shown in the same spot
    // when its box changes.
    dateFrame.SetRectOver(date);
    montantFrame.SetRectOver(montant);
    tabs.RemoveTab(2);
    // The same number is passed again because the page after a removed one moves down: the former
    // page 3 is page 2 by now.
    tabs.RemoveTab(2);
    // The third party's combo reads "Tiers": the caption of the page taken
    // away, in the place of the assignment's.
    unsigned char caption[256];
    CPDialogControlItem(&dialog, kORVPredProTiersCaption).GetTitle(caption);
    dialog.SetStaticItemText(kORVPredTiersCaption, caption);
    dialog.HideItem(kORVPredProTiersCaption);
    // The window is fitted to what it shows first.
    dialog.HideItem(kORVPredAdd);
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();

    for (;;) {
        // Read afresh on each pass. The OK branch writes these same z, m and d, so they must be
        // taken after the last hit was handled and before the next wait.
        const bool t1 = tabs.GetValue() == kPredOperationTab;
        const bool z = fictive.GetValue();
        const bool m = hasMontant.GetValue();
        const bool d = hasDate.GetValue();
        dialog.ShowHideItem(kORVPredTiersCaption, t1);
        dialog.ShowHideItem(kORVPredDate, t1 && d);
        dialog.ShowHideItem(kORVPredDateFrame, t1 && !d);
        // The date is required just while its box is ticked; otherwise an empty one would block OK
        // although the date is to be asked for later.
        date.SetNotEmpty(d);
        // On the first page the amount has three exclusive views: the field when it is given and
        // not fictive, a fixed zero when it is given and fictive, the empty frame when it is to be
        // asked for. With m and z both true, for example, only the zero shows.
        dialog.ShowHideItem(kORVPredMontant, t1 && m && !z);
        dialog.ShowHideItem(kORVPredMontantFrame, t1 && !m);
        dialog.ShowHideItem(kORVPredZero, t1 && m && z);
        // Follows the field's visibility rule, so a hidden amount is not demanded from the user.
        montant.SetNotEmpty(m && !z);
        dialog.SetItemEnable(kORVPredFictive, m);
        dialog.SetItemEnable(kORVPredFunctions, m);
        dialog.HideItem(kORVPredAdd);

        const short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        switch (hit) {
            case kORVPredOK: {
                // Checked page by page, so that the page holding the refused item can be brought
                // forward. Nothing has been written yet, and a break returns to the loop with the
                // entries intact.
                if (!dialog.IsValidDialog(6, 38)) {
                    tabs.SetValue(1);
                    break;
                }
                if (!dialog.IsValidDialog(39, 48)) {
                    tabs.SetValue(2);
                    break;
                }
                // The name is checked by itself, apart from the page ranges, and needs no change
                // of page.
                if (!dialog.IsValidDialog(kORVPredName, kORVPredName))
                    break;
                // Starting from a copy keeps the value of any field that has no item in this
                // dialog, and the caller's record is replaced in one assignment at the end.
                OpPredefinie written = *record;
                CPStrCopy(nameItem.GetText(text), name, 255);
                CPStrCopy(libelle.GetText(text), written.libelle, 255);
                written.debCred = static_cast<MontantType>(debCred.GetValue() - 1);
                written.askForMontant = !m;
                CPStrCopy(montant.GetText(text), written.montant, 255);
                written.fictive = z;
                written.askForDate = !d;
                written.date = date.GetDate(false);
                written.status = static_cast<OpStatus>(status.GetValue() - 1);
                written.mode = mode.GetValue();
                written.virement = virement.GetValue();
                written.categorie = categorie.GetValue();
                written.mois = mois.GetValue();
                written.tiers = tiers.GetValue();
                // Comes after the copy of the amount field because it overrides it: a fictive
                // operation stores zero, formatted with the user's decimals and thousands
                // settings, whatever text the hidden field still holds.
                if (z)
                    MacNumToStr(0, written.montant, document.GetDecimals(), document.GetThousands());
                *record = written;
                CPArray_T<short> marked;
                splitLines.GetSelection(marked);
                // The marks replace the whole list, so unmarking a line detaches it and marking
                // none returns an empty list.
                sousOps.Clear();
                for (unsigned int n = 1; n <= marked.GetNumItems(); ++n) {
                    short id = 0;
                    marked.GetArrayItem(n, &id);
                    sousOps.AddItem(id);
                }
                return true;
            }
            case kORVPredTabs:
                // The default action comes first: it changes the page, and the test below must see
                // the new one.
                dialog.HandleDefaultAction(hit);
                if (tabs.GetValue() == kPredOperationTab)
                    libelle.SelectAllText();
                break;
            case kORVPredDico:
                // The selection has to be in scratch before the default action runs the button,
                // which was given that buffer.
                libelle.GetSelectedText(scratch);
                dialog.HandleDefaultAction(hit);
                break;
            default:
                // A true answer from the default handling ends the run as a refusal; other hits
                // just go round the loop to refresh the display.
                if (dialog.HandleDefaultAction(hit))
                    return false;
                break;
        }
    }
}

// Same contract as the operation's dialog: true with name and record written, false without a
// write by this function.
bool ORVRunSousOpPredefinieDialog(ORVCompte* compte, unsigned char* name, SousOpPredefinie* record)
{
    Point* where = &gEnumerationDialogPos;
    ORVCompteStore& store = ORVCompteStoreOf(*compte);
    Operation empty;
    SousOperation emptyLine;
    // The providers are stacked: those of the line wrap those of the operation, and the dictionary
    // is built on the line's. Each keeps to the order of declaration, the inner one first.
    ORVOperationVariables opVariables(compte, &empty);
    ORVSsOperationVariables lineVariables(&opVariables, &empty, &emptyLine);
    ORVDicoVariables dico(compte, &lineVariables);
    ORVOperationFunctions opFunctions(compte, &empty);
    ORVSsOperationFunctions functions(&opFunctions, &empty, &emptyLine, emptyLine.montant);
    unsigned char scratch[256] = {0};
    // kMontantNeither marks a line without a type of its own. Its box starts unticked, and since
    // the combo needs some entry it is set to 1, a value that OK ignores unless the box gets
    // ticked.
    const bool ownType = record->debCred != kMontantNeither;

    CPDialog dialog(kSsPredDialogID, nullptr, nullptr, kORVSsPredOK, kORVSsPredCancel, 0, 0, 0);
    CPDialogTextItem nameItem(&dialog, kORVSsPredName, name, true, true, 255);
    CPDialogTabItem tabs(&dialog, kORVSsPredTabs);
    CPDialogTextItem libelle(&dialog, kORVSsPredLibelle, record->libelle, false, 255);
    ORVVariablesButtonItem dicoButton(&dialog, kORVSsPredDico, kORVSsPredLibelle, &dico, &store.GetDico(), scratch,
                                      where);
    CPDialogCheckBox hasType(&dialog, kORVSsPredHasType, ownType);
    ORVDepRecComboItem type(&dialog, kORVSsPredType, kORVSsPredType + 1, kPredTypeMenu,
                            ownType ? static_cast<short>(record->debCred + 1) : short{1}, where, false);
    ORVSsOpPredMonthComboItem mois(&dialog, kORVSsPredMois, kORVSsPredMois + 1, 0, record->mois, where, false);
    CPDialogCheckBox hasMontant(&dialog, kORVSsPredHasMontant, record->askForMontant == 0);
    CPDialogTextItem montant(&dialog, kORVSsPredMontant, record->montant, false, 255);
    CPFunctionButtonItem functionButton(&dialog, kORVSsPredFunctions, kORVSsPredMontant, &functions, where);
    CPDialogRectItem typeFrame(&dialog, kORVSsPredTypeFrame, true);
    CPDialogRectItem montantFrame(&dialog, kORVSsPredMontantFrame, true);

    // The op flags are the reverse of their boxes: opCategorie 0 ticks the box and shows the
    // combo, anything else leaves it unticked. The four pairs below work alike.
    CPDialogCheckBox hasCategorie(&dialog, kORVSsPredHasCategorie, record->opCategorie == 0);
    CPResourceSetComboItem categorie(&dialog, kORVSsPredCategorie, kORVSsPredCategorie + 1, kPredCategoriesMenu,
                                     &store.GetCategories(), record->categorie, true, true, true, true, where, false);
    CPDialogCheckBox hasAffectation(&dialog, kORVSsPredHasAffectation, record->opAffectation == 0);
    CPResourceSetComboItem affectation(&dialog, kORVSsPredAffectation, kORVSsPredAffectation + 1, kPredAffectationsMenu,
                                       &store.GetAffectations(), record->affectation, true, true, true, true, where,
                                       false);
    CPDialogCheckBox hasTva(&dialog, kORVSsPredHasTva, record->opTva == 0);
    CPResourceSetComboItem tva(&dialog, kORVSsPredTva, kORVSsPredTva + 1, kPredTvaMenu, &store.GetTVAs(), record->tva,
                               true, true, true, true, where, false);
    CPDialogCheckBox hasTiers(&dialog, kORVSsPredHasTiers, record->opTiers == 0);
    CPResourceSetComboItem tiers(&dialog, kORVSsPredTiers, kORVSsPredTiers + 1, kPredTiersMenu, &store.GetTiers(),
                                 record->tiers, true, true, true, true, where, false);
    CPDialogCheckBox hasAffaire(&dialog, kORVSsPredHasAffaire, record->opAffaire == 0);
    CPResourceSetComboItem affaire(&dialog, kORVSsPredAffaire, kORVSsPredAffaire + 1, kPredAffairesMenu,
                                   &store.GetAffaires(), record->affaire, true, true, true, true, where, false);

    tabs.SetTabItems(1, 6, 28, 0, 0, 0, 0, 0);
    tabs.SetTabItems(2, 29, 41, 0, 0, 0, 0, 0);
    tabs.SetValue(kPredOperationTab);
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();

    // Ties a box to the combo it governs and to their page, so that display, focus and clicks
    // follow one rule for each pair. It holds references, so the items must outlive the table.
    struct Choice {
        CPDialogCheckBox& box;
        CPResourceSetComboItem& combo;
        short tab;
    };
    // Order matters on the second page: the first ticked entry gets the focus. A new pair needs a
    // row here besides its items, its page range and its lines in the OK branch. Type and amount
    // are handled separately.
    Choice choices[] = {{hasCategorie, categorie, 1},
                        {hasAffectation, affectation, 1},
                        {hasTva, tva, 2},
                        {hasTiers, tiers, 2},
                        {hasAffaire, affaire, 2}};
    for (;;) {
        const short tab = tabs.GetValue();
        const bool t1 = tab == kPredOperationTab;
        dialog.ShowHideItems(kORVSsPredType, kORVSsPredType + 1, t1 && hasType.GetValue());
        dialog.ShowHideItem(kORVSsPredTypeFrame, t1 && !hasType.GetValue());
        dialog.ShowHideItem(kORVSsPredMontant, t1 && hasMontant.GetValue());
        dialog.ShowHideItem(kORVSsPredMontantFrame, t1 && !hasMontant.GetValue());
        dialog.SetItemEnable(kORVSsPredFunctions, t1 && hasMontant.GetValue());
        for (const Choice& c : choices) {
            // Relies on the numbering of the dialog's items: combo n and its companion n + 1 show
            // when the box is ticked, item n - 1 takes their place when it is not. Away from the
            // pair's page both conditions fail and all three are hidden.
            const short item = c.combo.GetItemNumber();
            dialog.ShowHideItems(item, static_cast<short>(item + 1), tab == c.tab && c.box.GetValue());
            dialog.ShowHideItem(static_cast<short>(item - 1), tab == c.tab && !c.box.GetValue());
        }

        const short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        if (hit == kORVSsPredOK) {
            // The whole dialog is checked in one call here, without changing page; a refusal goes
            // back to the loop with nothing written.
            if (!dialog.IsValidDialog())
                continue;
            unsigned char text[256];
            SousOpPredefinie written = *record;
            CPStrCopy(nameItem.GetText(text), name, 255);
            CPStrCopy(libelle.GetText(text), written.libelle, 255);
            CPStrCopy(montant.GetText(text), written.montant, 255);
            // An unticked box overrides whatever the combo holds: the type entry 2 gives 1 when
            // ticked, kMontantNeither when not.
            written.debCred = hasType.GetValue() ? static_cast<MontantType>(type.GetValue() - 1) : kMontantNeither;
            written.askForMontant = !hasMontant.GetValue();
            // The flag and the combo's value are stored separately. The value is written even when
            // the box is unticked, so the choice is there again if the box is ticked in a later
            // run.
            written.opCategorie = !hasCategorie.GetValue();
            written.categorie = categorie.GetValue();
            written.opAffectation = !hasAffectation.GetValue();
            written.affectation = affectation.GetValue();
            written.mois = mois.GetValue();
            written.opTva = !hasTva.GetValue();
            written.tva = tva.GetValue();
            written.opTiers = !hasTiers.GetValue();
            written.tiers = tiers.GetValue();
            written.opAffaire = !hasAffaire.GetValue();
            written.affaire = affaire.GetValue();
            *record = written;
            return true;
        }
        if (hit == kORVSsPredTabs) {
            dialog.HandleDefaultAction(hit);
            if (tabs.GetValue() == kPredOperationTab) {
                libelle.SelectAllText();
            } else {
                // On the second page the focus goes to the first combo in use: with third party
                // and affaire ticked but not VAT, the third party's. If none is ticked it falls
                // back to the name, which both pages share.
                bool focused = false;
                for (const Choice& c : choices) {
                    if (c.tab == 2 && c.box.GetValue()) {
                        c.combo.Select();
                        focused = true;
                        break;
                    }
                }
                if (!focused)
                    nameItem.SelectAllText();
            }
            continue;
        }
        if (hit == kORVSsPredDico) {
            libelle.GetSelectedText(scratch);
            dialog.HandleDefaultAction(hit);
            continue;
        }
        // Set once a pair has dealt with the hit, so the default handling at the end of the loop
        // does not process the same click a second time.
        bool handled = false;
        for (const Choice& c : choices) {
            const short box = c.box.GetItemNumber();
            if (hit == box + 1) {
                // The text beside the box stands for it: a click ticks or
                // unticks it and leaves the focus where it is.
                c.box.SwitchValue();
                handled = true;
            } else if (hit == box) {
                // The box must change state first, as the focus moves to the combo just when the
                // click has ticked it. First page combos do not take the focus.
                dialog.HandleDefaultAction(hit);
                if (c.tab == 2 && c.box.GetValue())
                    c.combo.Select();
                handled = true;
            }
        }
        // Reached by the hits outside the table, such as the type and amount boxes; a true answer
        // closes the dialog without writing the record.
        if (!handled && dialog.HandleDefaultAction(hit))
            return false;
    }
}
