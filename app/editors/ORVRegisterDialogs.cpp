/*
 * Builds five modal dialogs from numbered descriptions, fills their items from the caller's
 * arguments, and copies the answers back only once OK has been accepted, so a cancel leaves those
 * arguments as they were. The first three share RunRegisterLoop, which takes one step to run
 * before each wait and one to run on OK. The apply and settling dialogs run their own loops,
 * because changing one item there must tick a box, propose a date or warn about a cheque number.
 * Amounts are shown without their sign and get the total's direction back on the way out.
 */
#include "app/editors/ORVRegisterDialogs.h"

#include <cmath>

#include "app/account/document/ORVChequeBooks.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/account/register/ORVCompteList.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/editors/ORVOperationCombos.h"
#include "app/group/document/ORVDialogPositions.h"
#include "app/group/document/ORVGroupAccess.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"
#include "framework/dialogs/CPStackDialog.h"

namespace {

// The descriptions opened in this file share items 1 and 2 as OK and Cancel. The layout code also
// relies on the two being neighbours, since it moves them as a range.
constexpr short kRegOK = 1;
constexpr short kRegCancel = 2;
constexpr short kRegModesMenu = 15;

// The description's title, then " (", the signed total and ")".
void SetTotalTitle(CPDialog& dialog, double total, const ORVUserDocumentInterface& group)
{
    unsigned char title[256];
    unsigned char part[256];
    dialog.GetTitle(title);
    // The limit of 255 leaves one byte of each 256-byte buffer beyond the characters, so a long
    // title is cut instead of overrunning.
    CPStrConcat(title, CPStrGet(443, 17, part), 255);
    CPStrConcat(title, MacNumToStr(total, part, group.GetDecimals(), group.GetThousands()), 255);
    CPStrConcat(title, static_cast<unsigned char>(')'));
    dialog.SetTitle(title);
}

// Runs the wait loop until OK with valid items (true) or until the default
// handling ends the dialog (false). `before` runs before each wait; `accept`
// may refuse an OK.
template <typename Before, typename Accept>
bool RunRegisterLoop(CPDialog& dialog, Before before, Accept accept)
{
    for (;;) {
        before();
        const short hit = dialog.WaitForAction();
        // Zero or less names no item. Going round again still runs `before`, so enabling is
        // brought up to date even when nothing was hit.
        if (hit <= 0)
            continue;
        if (hit == kRegOK) {
            // The order matters: `accept` copies the answers to the caller, so it must come last,
            // after the button has been found enabled and the items valid. A refused OK leaves the
            // dialog open with what was typed.
            if (dialog.GetItemEnable(kRegOK) && dialog.IsValidDialog() && accept())
                return true;
            continue;
        }
        if (dialog.HandleDefaultAction(hit))
            return false;
    }
}

}  // namespace

// Reconciliation ------------------------------------------------------------------

bool ORVRunPointageDialog(ORVUserPreferences* group, ORVCompte* compte, CPDate date, double total, long count,
                          double* amount, ORVCompteListPrefs* prefs)
{
    const ORVUserDocumentInterface& user = ORVUserDocumentOf(*group);
    enum : short { kDate = 4, kReleve = 6, kDebit = 7, kCredit = 8, kAmount = 9, kTotal = 10, kKeep = 11, kHide = 12 };
    CPDialog dialog(1203, nullptr, nullptr, kRegOK, kRegCancel, 0, 0, 0);
    // Only the magnitude is displayed; the debit or credit caption and the title carry the
    // direction.
    const double shown = std::fabs(total);
    unsigned char text[256];
    // A date kept from an earlier reconciliation wins over the one the caller proposes.
    CPDialogDateTextItem dateItem(&dialog, kDate, prefs->pointageKeepDate ? prefs->pointageDate : date, false, true);
    CPDialogTextItem releve(&dialog, kReleve, prefs->pointageReleve, false, 5);
    CPDialogNumTextItem amountItem(&dialog, kAmount, shown, user.GetDecimals(), user.GetThousands(), false);
    CPDialogStaticTextItem totalItem(&dialog, kTotal,
                                     MacNumToStr(shown, text, user.GetDecimals(), user.GetThousands()), true);
    CPDialogCheckBox keep(&dialog, kKeep, prefs->pointageKeepDate);
    CPDialogCheckBox hide(&dialog, kHide, prefs->pointageRemoveOp);
    // One operation gets an editable amount, several get a fixed total. The amount item is filled
    // in both cases, so it can be read on OK even when hidden: three operations totalling -120.50
    // show 120.50 and give back -120.50.
    dialog.ShowHideItem(kAmount, count == 1);
    dialog.ShowHideItem(kTotal, count > 1);
    dialog.ShowHideItem(kDebit, total < 0);
    dialog.ShowHideItem(kCredit, total >= 0);
    SetTotalTitle(dialog, total, user);
    // Declared after the dialog and therefore destroyed before it, so the dialog still exists when
    // this object goes, on whichever path the function returns.
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();
    const bool accepted = RunRegisterLoop(
        dialog, [] {},
        [&] {
            // From here on the caller's settings are overwritten, which is why this runs only for
            // an accepted OK. The statement goes through the 256-byte buffer and is then cut to
            // the size of its field in the settings.
            releve.GetText(text);
            CPStrCopy(text, prefs->pointageReleve, static_cast<short>(sizeof prefs->pointageReleve - 1));
            prefs->pointageRemoveOp = hide.GetValue();
            prefs->pointageKeepDate = keep.GetValue();
            prefs->pointageDate = dateItem.GetDate(false);
            // An open register is told as well, from the settings just written, so this call must
            // follow the assignments above. With no open register only `prefs` changes, and
            // storing it is left to the caller.
            if (ORVCompteList* list = ORVCompteDocumentOf(*compte).GetCompteList())
                list->SetPointageInfos(prefs->pointageRemoveOp, prefs->pointageKeepDate, prefs->pointageDate,
                                       prefs->pointageReleve);
            // The sign comes from the total and not from what was typed: with a total of -80,
            // typing 50 or -50 gives -50 either way.
            const double typed = std::fabs(amountItem.GetNum());
            *amount = total > 0 ? typed : -typed;
            return true;
        });
    return accepted;
}

// Deposits ------------------------------------------------------------------------

bool ORVRunRemiseDialog(ORVUserPreferences* group, ORVCompte* compte, double total,
                        ORVRecordDialogs::RemiseChoices* choices)
{
    const ORVUserDocumentInterface& user = ORVUserDocumentOf(*group);
    ORVCompteStore& store = ORVCompteStoreOf(*compte);
    enum : short {
        kNumber = 4,
        kTotal = 6,
        kGroup = 7,
        kLabel = 9,
        kDate = 11,
        kMode = 13,
        kCopyNumber = 15,
        kCopyPiece = 16,
        kDocument = 17
    };
    CPDialog dialog(1307, nullptr, nullptr, kRegOK, kRegCancel, 0, 0, 0);
    unsigned char text[256];
    // The text limits are taken from the sizes of the receiving fields, less one byte, so what can
    // be typed also fits when it is copied back.
    CPDialogTextItem number(&dialog, kNumber, choices->number, true, sizeof choices->number - 1);
    CPDialogStaticTextItem totalItem(&dialog, kTotal,
                                     MacNumToStr(total, text, user.GetDecimals(), user.GetThousands()), true);
    CPDialogCheckBox grouping(&dialog, kGroup, choices->group);
    CPDialogTextItem label(&dialog, kLabel, choices->label, false, sizeof choices->label - 1);
    CPDialogDateTextItem date(&dialog, kDate, choices->date, false, false);
    // This row is hidden below but its item still exists and is read on OK. It starts at 0
    // whatever `choices->mode` held.
    CPResourceSetComboItem mode(&dialog, kMode, 0, kRegModesMenu, &store.GetModes(), 0, true, true, true, true,
                                &gEnumerationDialogPos, false);
    CPDialogCheckBox copyNumber(&dialog, kCopyNumber, choices->copyNoRemise);
    CPDialogCheckBox copyPiece(&dialog, kCopyPiece, choices->copyNoPiece);
    CPDialogCheckBox document(&dialog, kDocument, choices->edit);

    // Items 7 to 14, from the grouping box to the second item of the mode combo, are hidden, and
    // what lies below is pulled up over the gap. If the grouping box and the first copy box are 60
    // apart, OK, Cancel and items 15 to 17 rise by 60 and the window loses 60 in height. The
    // distance has to be measured before anything moves.
    dialog.ShowHideItems(kGroup, kMode + 1, false);
    const short d = dialog.GetItemsDeltaVPos(kGroup, kCopyNumber);
    dialog.MoveItems(kRegOK, kRegCancel, 0, static_cast<short>(-d));
    dialog.MoveItems(kCopyNumber, kDocument, 0, static_cast<short>(-d));
    dialog.Resize(0, static_cast<short>(-d));
    // The label is not editable here, as its item is hidden; it serves as the window's title.
    CPStrCopy(choices->label, text);
    dialog.SetTitle(text);
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();
    return RunRegisterLoop(
        dialog,
        [&] {
            // Run before each wait, so ticking or clearing a box takes effect at once. OK needs
            // the document box or the grouping box, and the grouping box, being hidden, keeps the
            // value it was opened with. Copying the piece number is offered only along with
            // copying the deposit number.
            dialog.SetItemEnable(kRegOK, grouping.GetValue() || document.GetValue());
            dialog.SetItemEnable(kCopyPiece, copyNumber.GetValue());
        },
        [&] {
            CPStrCopy(number.GetText(text), choices->number, static_cast<short>(sizeof choices->number - 1));
            CPStrCopy(label.GetText(text), choices->label, static_cast<short>(sizeof choices->label - 1));
            // The label and date items are hidden but still read, so both come back as their items
            // hold them.
            choices->date = date.GetDate(false);
            choices->mode = mode.GetValue();
            // Set outright and not read from its box, which may have been opened ticked.
            choices->group = false;
            choices->copyNoRemise = copyNumber.GetValue();
            choices->copyNoPiece = copyPiece.GetValue();
            choices->edit = document.GetValue();
            return true;
        });
}

// Grouping ------------------------------------------------------------------------

bool ORVRunGrouperDialog(ORVCompte* compte, unsigned char* label, CPDate* date, short* mode)
{
    ORVCompteStore& store = ORVCompteStoreOf(*compte);
    enum : short { kLabel = 4, kDate = 6, kMode = 8 };
    // Limits both the typing and the copy back, so the caller's `label` needs room for 99
    // characters and one more byte.
    constexpr short kMaxLabel = 99;
    CPDialog dialog(1305, nullptr, nullptr, kRegOK, kRegCancel, 0, 0, 0);
    CPDialogTextItem labelItem(&dialog, kLabel, label, true, kMaxLabel);
    CPDialogDateTextItem dateItem(&dialog, kDate, *date, false, false);
    CPResourceSetComboItem modeItem(&dialog, kMode, 0, kRegModesMenu, &store.GetModes(), *mode, true, true, true,
                                    true, &gEnumerationDialogPos, false);
    unsigned char text[256];
    CPStrCopy(label, text);
    dialog.SetTitle(text);
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();
    return RunRegisterLoop(
        dialog, [] {},
        [&] {
            // `text` held the title until now and is reused; `label` itself is not touched before
            // OK.
            labelItem.GetText(text);
            CPStrCopy(text, label, kMaxLabel);
            *date = dateItem.GetDate(false);
            *mode = modeItem.GetValue();
            return true;
        });
}

// Applying values to a selection ----------------------------------------------------

bool ORVRunApplyDialog(ORVCompte* compte, ApplyRecord* record)
{
    ORVCompteStore& store = ORVCompteStoreOf(*compte);
    // Item numbers of the description. A combo takes two consecutive numbers, its own and the
    // next, which is why the code below also tests or moves number + 1. The assignment row has no
    // item object, as it is never shown.
    enum : short {
        kLibelleBox = 3,
        kLibelle = 4,
        kDateBox = 5,
        kDate = 6,
        kPointeBox = 7,
        kPointe = 8,
        kReleveBox = 9,
        kReleve = 10,
        kTypeBox = 11,
        kType = 12,
        kCategorieBox = 14,
        kCategorie = 15,
        kModeBox = 17,
        kMode = 18,
        kVirementBox = 20,
        kVirement = 21,
        kStatusBox = 23,
        kStatus = 24,
        kAffectationBox = 26,
        kMoisBox = 29,
        kMois = 30,
        kTiersBox = 32,
        kTiers = 33,
        kTvaBox = 35,
        kLastItem = 40
    };
    constexpr short kTypeMenu = 17;
    constexpr short kCategoriesMenu = 16;
    constexpr short kTargetsMenu = 55;
    constexpr short kStatusMenu = 18;
    constexpr short kMonthsMenu = 14;
    constexpr short kTiersMenu = 58;
    const unsigned char empty[1] = {0};
    Point* where = &gEnumerationDialogPos;

    CPDialog dialog(1304, nullptr, nullptr, kRegOK, kRegCancel, 0, 0, 0);
    CPDialogCheckBox libelleBox(&dialog, kLibelleBox, false);
    // On entry a `same` flag means that the selected lines agree on the value. Where they differ
    // the item opens empty, or at 0 for a combo, so that one line's value is not taken for a
    // common one.
    CPDialogTextItem libelle(&dialog, kLibelle, record->sameLibelle ? record->libelle : empty, true, 255);
    CPDialogCheckBox dateBox(&dialog, kDateBox, false);
    CPDialogDateTextItem date(&dialog, kDate, record->sameDate ? record->date : 0, false, false);
    CPDialogCheckBox pointeBox(&dialog, kPointeBox, false);
    CPDialogDateTextItem pointe(&dialog, kPointe, record->sameDatePointe ? record->datePointe : 0, false, false);
    CPDialogCheckBox releveBox(&dialog, kReleveBox, false);
    CPDialogTextItem releve(&dialog, kReleve, record->sameReleve ? record->releve : empty, false,
                            sizeof record->releve - 1);
    CPDialogCheckBox typeBox(&dialog, kTypeBox, false);
    // The combo counts from 1 and uses 0 for no choice, while the record's type counts from 0,
    // hence the shift: a type of 1 opens on choice 2. The status combo works the same way, and
    // both are shifted back on OK.
    ORVDepRecComboItem type(&dialog, kType, 0, kTypeMenu, record->sameDebCred ? short(record->debCred + 1) : short{0},
                            where, false);
    CPDialogCheckBox categorieBox(&dialog, kCategorieBox, false);
    CPResourceSetComboItem categorie(&dialog, kCategorie, 0, kCategoriesMenu, &store.GetCategories(),
                                     record->sameCategorie ? record->categorie : short{0}, true, true, true, true,
                                     where, false);
    CPDialogCheckBox modeBox(&dialog, kModeBox, false);
    CPResourceSetComboItem mode(&dialog, kMode, 0, kRegModesMenu, &store.GetModes(),
                                record->sameMode ? record->mode : short{0}, true, true, true, true, where, false);
    CPDialogCheckBox virementBox(&dialog, kVirementBox, false);
    CPResourceSetComboItem virement(&dialog, kVirement, 0, kTargetsMenu, &store.GetTargets(),
                                    record->sameVirementId ? record->virementId : short{0}, true, true, true, true,
                                    where, false);
    CPDialogCheckBox statusBox(&dialog, kStatusBox, false);
    ORVOpStatusComboItem status(&dialog, kStatus, 0, kStatusMenu,
                                record->sameStatus ? short(record->status + 1) : short{0}, where, false);
    CPDialogCheckBox moisBox(&dialog, kMoisBox, false);
    CPMonthsComboItem mois(&dialog, kMois, 0, kMonthsMenu, record->sameMois ? short(record->mois) : short{0}, where,
                           false);
    CPDialogCheckBox tiersBox(&dialog, kTiersBox, false);
    CPResourceSetComboItem tiers(&dialog, kTiers, 0, kTiersMenu, &store.GetTiers(),
                                 record->sameTiers ? record->tiers : short{0}, true, true, true, true, where, false);
    // For these three sets a bare 0 would read as a real answer, so differing lines are marked as
    // undefined instead. The loop lifts the mark once the matching box is ticked.
    if (!record->sameMode)
        mode.SetUndefined(true);
    if (!record->sameCategorie)
        categorie.SetUndefined(true);
    if (!record->sameVirementId)
        virement.SetUndefined(true);

    // The third party's row takes the place of the assignment's; the rows
    // below go.
    const short d = dialog.GetItemsDeltaVPos(kMoisBox, kTvaBox);
    // With rows 24 apart, the month and VAT boxes are 48 apart, so the third party climbs two rows
    // and lands on the assignment's.
    dialog.MoveItems(kTiersBox, kTiers + 1, 0, static_cast<short>(-d));
    dialog.ShowHideItems(kTvaBox, kLastItem, false);
    dialog.ShowHideItems(kAffectationBox, kAffectationBox + 2, false);
    // One and a half times a two-row distance makes three rows: in the same example the buttons
    // rise by 72 and the window shrinks by 72.
    const auto d15 = static_cast<short>(d * 3 / 2);
    dialog.MoveItems(kRegOK, kRegCancel, 0, static_cast<short>(-d15));
    dialog.Resize(0, static_cast<short>(-d15));
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();

    struct Pair {
        CPDialogComboItem& combo;
        CPDialogCheckBox& box;
        short popUp;
    };
    // Pairs a combo with the box that says whether its value is applied, so the loop can treat
    // them alike. The third party is handled apart, after the loop over these pairs.
    Pair combos[] = {{type, typeBox, kType},       {mode, modeBox, kMode},
                     {mois, moisBox, kMois},       {categorie, categorieBox, kCategorie},
                     {status, statusBox, kStatus}, {virement, virementBox, kVirement}};
    struct Field {
        CPDialogTextItem& text;
        CPDialogCheckBox& box;
    };
    Field fields[] = {{libelle, libelleBox}, {date, dateBox}, {pointe, pointeBox}, {releve, releveBox}};

    for (;;) {
        for (Pair& pair : combos) {
            // Change marks are cleared before each wait, so a mark found afterwards comes from the
            // action just returned and not from an earlier one.
            pair.combo.SetDirty(false);
            if (pair.box.GetValue() && pair.combo.IsUndefined())
                pair.combo.SetUndefined(false);
        }
        // A date may stay empty as long as its box is clear; once ticked, the date is required.
        // This must be set before the wait, because OK checks validity straight after it.
        date.SetNotEmpty(dateBox.GetValue());
        pointe.SetNotEmpty(pointeBox.GetValue());
        for (Field& field : fields)
            field.text.SetDirty(false);

        const short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        if (hit == kRegOK) {
            // An OK with invalid items changes nothing and goes round again; a valid one leaves
            // the loop for the copying below.
            if (!dialog.IsValidDialog())
                continue;
            break;
        }
        if (dialog.HandleDefaultAction(hit))
            return false;
        // Typing in a field ticks its box, so the user need not do it. Emptying the field does not
        // clear the box again.
        for (Field& field : fields)
            if (hit == field.text.GetItemNumber() && field.text.IsDirty())
                field.box.SetValue(true);
        for (Pair& pair : combos) {
            // The hit may come from either of the combo's two items.
            if (hit != pair.popUp && hit != pair.popUp + 1)
                continue;
            // The transfer target's box follows the change mark both ways: an action that leaves
            // the target unchanged clears the box. The other pairs only ever get ticked here.
            if (pair.popUp == kVirement)
                pair.box.SetValue(pair.combo.IsDirty());
            else if (pair.combo.IsDirty())
                pair.box.SetValue(true);
        }
        if (hit == kTiers || hit == kTiers + 1)
            tiersBox.SetValue(tiers.IsDirty());
    }

    unsigned char text[256];
    // The flags change meaning from here: they now say that a value is to be applied. Most values
    // are copied whether or not their box is ticked, so the caller must look at the flag before
    // using one.
    record->sameLibelle = libelleBox.GetValue();
    CPStrCopy(libelle.GetText(text), record->libelle, 255);
    record->sameDebCred = typeBox.GetValue();
    // Choice 0 has no matching type, so the record keeps the one it had; choice 2 gives type 1.
    // The status below follows the same rule.
    if (type.GetValue() > 0)
        record->debCred = static_cast<MontantType>(type.GetValue() - 1);
    record->sameMode = modeBox.GetValue();
    record->mode = mode.GetValue();
    record->sameMois = moisBox.GetValue();
    record->mois = static_cast<CPMonth>(mois.GetValue());
    record->sameCategorie = categorieBox.GetValue();
    record->categorie = categorie.GetValue();
    record->sameStatus = statusBox.GetValue();
    if (status.GetValue() > 0)
        record->status = static_cast<OpStatus>(status.GetValue() - 1);
    // Under this register setting, a date that reads as 0 or falls after today is read again with
    // the other reading mode and put back in the item. It has to happen before the record's date
    // is taken, since that line reads the item afresh.
    if (dateBox.GetValue() && ORVReadRegisterPrefs(compte).dateParDefautPassee) {
        const CPDate read = date.GetDate(false);
        if (read == 0 || CPCompareDates(read, CPGetDate(), false) > 0)
            date.SetDate(date.GetDate(true));
    }
    record->sameDate = dateBox.GetValue();
    record->date = date.GetDate(false);
    record->sameDatePointe = pointeBox.GetValue();
    record->datePointe = pointe.GetDate(false);
    record->sameReleve = releveBox.GetValue();
    CPStrCopy(releve.GetText(text), record->releve, static_cast<short>(sizeof record->releve - 1));
    record->sameVirementId = virementBox.GetValue();
    record->virementId = virement.GetValue();
    record->sameTiers = tiersBox.GetValue();
    record->tiers = tiers.GetValue();
    return true;
}

// Settling -------------------------------------------------------------------------

bool ORVRunReglementDialog(ORVUserPreferences* group, ORVCompte* compte, long count, double total,
                           ORVRecordDialogs::ReglementChoices* choices)
{
    const ORVUserDocumentInterface& user = ORVUserDocumentOf(*group);
    ORVCompteStore& store = ORVCompteStoreOf(*compte);
    enum : short {
        kDate = 4,
        kKeep = 5,
        kMode = 7,
        kNumber = 10,
        kWhole = 11,
        kAcompte = 12,
        kAmount = 13,
        kTotal = 14,
        kPointe = 16,
        kFile = 17,
        kMails = 18
    };
    const unsigned char empty[1] = {0};
    // A copy taken at opening, used only for the proposed date; on OK the settings are read again
    // if they have to be stored from here.
    const ORVCompteListPrefs prefs = ORVReadRegisterPrefs(compte);
    const double absolute = std::fabs(total);
    unsigned char text[256];

    CPDialog dialog(1300, nullptr, nullptr, kRegOK, kRegCancel, 0, 0, 0);
    CPDialogDateTextItem date(&dialog, kDate, prefs.pointageKeepDate ? prefs.pointageDate : CPGetDate(), false, true);
    CPDialogCheckBox keep(&dialog, kKeep, prefs.pointageKeepDate != 0);
    CPResourceSetComboItem mode(&dialog, kMode, 0, kRegModesMenu, &store.GetModes(), choices->mode, true, true, true,
                                true, &gEnumerationDialogPos, false);
    CPDialogTextItem number(&dialog, kNumber, empty, false, 7);
    // The two buttons form one group, given by its first and last item, and open on payment in
    // full.
    CPDialogRadioButton whole(&dialog, kWhole, kWhole, kAcompte, true);
    CPDialogRadioButton acompte(&dialog, kAcompte, kWhole, kAcompte, false);
    CPDialogNumTextItem amount(&dialog, kAmount, absolute, user.GetDecimals(), user.GetThousands(), false);
    CPDialogStaticTextItem totalItem(&dialog, kTotal,
                                     MacNumToStr(absolute, text, user.GetDecimals(), user.GetThousands()), true);
    // Opens empty; the first pass of the loop fills in an estimate when a mode is set.
    CPDialogDateTextItem pointe(&dialog, kPointe, 0, false, false);
    CPDialogCheckBox file(&dialog, kFile, false);
    CPDialogCheckBox mails(&dialog, kMails, false);
    // These two boxes are clear and cannot be ticked, so the values read from them on OK are
    // false.
    dialog.SetItemEnable(kFile, false);
    dialog.SetItemEnable(kMails, false);
    // A down payment and an editable amount make sense for a single operation only; for several
    // the fixed total is shown instead.
    dialog.SetItemEnable(kAcompte, count == 1);
    dialog.ShowHideItem(kAmount, count == 1);
    dialog.ShowHideItem(kTotal, count > 1);
    SetTotalTitle(dialog, total, user);
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();

    // What the loop remembers between passes: the cheque book that supplied the proposed number (0
    // for none), the mode and date the proposals were made for, and the last item hit.
    short chequier = 0;
    short shownMode = 0;
    CPDate shownDate = 0;
    bool firstPass = true;
    short previous = -1;
    for (;;) {
        const short currentMode = mode.GetValue();
        const CPDate currentDate = date.GetDate(false);
        // The pointing date and the cheque number depend on the mode and the payment date, so they
        // are proposed again only when one of those changes; otherwise each keystroke would
        // overwrite what the user typed. The first pass is forced, because a mode of 0 would match
        // the initial value.
        if (firstPass || currentMode != shownMode || currentDate != shownDate) {
            firstPass = false;
            shownMode = currentMode;
            shownDate = currentDate;
            unsigned int estimated = 0;
            // Without a mode, or when no estimate can be made, the pointing date stays as it is.
            // The sign of the total picks the credit or debit rule.
            if (currentMode != 0 &&
                ORVPointingDatesOf(*compte).DateToDatePointe(currentDate, currentMode,
                                                         total >= 0 ? kMontantCredit : kMontantDebit, &estimated))
                pointe.SetDate(estimated);
            unsigned char next[256] = {0};
            short book = 0;
            // A mode that yields a cheque book proposes its next number, moved past those already
            // used. Any other mode clears the number and forgets the book, so OK will not touch a
            // book that belongs to the mode chosen before.
            if (ORVChequeBooksOf(*compte).GetNextNoCheque(currentMode, &book, next, &gEnumerationDialogPos)) {
                chequier = book;
                ORVSkipUsedNoCheques(compte, chequier, next);
                number.SetText(next);
            } else {
                chequier = 0;
                number.SetText(empty);
            }
        }

        short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        // Checked when the user leaves the number item, except to cancel. GetText fills `text`
        // before NoChequeIsUsed reads it, so the order of the conditions matters.
        if (previous == kNumber && hit != kNumber && hit != kRegCancel && number.GetText(text)[0] != 0 &&
            ORVChequeBooksOf(*compte).NoChequeIsUsed(text, nullptr, 0)) {
            // On OK a number already in use needs a confirmation, and refusing it turns the hit
            // into -1, which keeps the dialog open. `previous` then still names the number item,
            // so the next OK asks again. Moving to another item only brings a warning.
            if (hit == kRegOK) {
                if (!CPConfirmDialog(443, 18))
                    hit = -1;
            } else {
                CPAlertDialog(443, 19);
            }
        }
        // On leaving the payment date, a valid entry is written back from its parsed value; an
        // invalid one is left as typed for the user to correct.
        if (previous == kDate && hit != kDate) {
            unsigned char message[256] = {0};
            if (date.IsValid(message))
                date.SetDate(date.GetDate(false));
        }
        if (hit <= 0)
            continue;
        // Recorded only for a real item, so an empty wait or a refused cheque number does not
        // count as leaving the item.
        previous = hit;

        if (hit == kRegOK) {
            if (!dialog.IsValidDialog())
                continue;
            CPDate pointing = pointe.GetDate(false);
            number.GetText(text);
            // A number belonging to the book is marked there. Another number, if not empty, is
            // passed to the book only if the user agrees. This happens before the function
            // returns, so the book has already changed when the caller starts settling.
            if (chequier != 0 && ORVChequeBooksOf(*compte).GetNoChequeIndex(chequier, text, nullptr)) {
                ORVChequeBooksOf(*compte).MarkNoCheque(chequier, text, false);
            } else if (chequier != 0 && text[0] != 0 && CPYesOrNotDialog(353, 92)) {
                ORVChequeBooksOf(*compte).UpdateChequier(chequier, text);
            }
            unsigned int last = 0;
            // If the last pointed date is the same as or later than the estimate, the user may
            // move to the day after it: with 10 March pointed and 8 March estimated, agreeing
            // gives 11 March. Declining keeps the estimate.
            if (ORVPointingDatesOf(*compte).GetLastDatePointe(&last) && CPCompareDates(last, pointing, false) >= 0 &&
                CPYesOrNotDialog(353, 93))
                pointing = ORVNextDay(last);
            choices->mode = shownMode;
            CPStrCopy(text, choices->reference, static_cast<short>(sizeof choices->reference - 1));
            choices->acompte = acompte.GetValue();
            // This is the pointing date, not the payment date, which goes only to the register's
            // settings below.
            choices->date = pointing;
            choices->makeFile = file.GetValue();
            choices->fileKind = 0;
            choices->file = CPFileSpec();
            choices->sendMails = mails.GetValue();
            // The typed amount counts for one operation only; for several the full total is used.
            // With a total of -200 and 50 typed, the result is -50.
            const double paid = count == 1 ? std::fabs(amount.GetNum()) : absolute;
            choices->montant = total > 0 ? paid : -paid;
            if (ORVCompteList* list = ORVCompteDocumentOf(*compte).GetCompteList()) {
                list->SetReglementInfos(keep.GetValue(), shownDate);
            } else {
                // With no open register to tell, the stored settings are read afresh and written
                // back with only these two fields changed, so the others survive.
                ORVCompteListPrefs stored = ORVReadRegisterPrefs(compte);
                stored.pointageKeepDate = keep.GetValue();
                stored.pointageDate = shownDate;
                ORVWriteRegisterPrefs(compte, stored);
            }
            return true;
        }
        if (dialog.HandleDefaultAction(hit))
            return false;
        // Clearing the keep box goes back to today's date. The next pass then sees the change and
        // renews the proposals.
        if (hit == kKeep && !keep.GetValue())
            date.SetDate(CPGetDate());
    }
}
