/*
 * Edits one payment mode: its name and type, the timing rules for debit and credit, the linked
 * cheque book and transfer target, the card details and the colour. PartsOfType says what the
 * picked type allows, and two ModeSide objects run the debit and credit items, which share one
 * layout. The loop first brings the items into line with the type and rules, then waits for a hit
 * and handles it. OK gathers the values in a copy of the record and stores it whole, so a cancel
 * changes neither record nor name.
 */
#include "app/editors/ORVCompteModeDialog.h"

#include <array>

#include "app/account/document/ORVCompteStore.h"
#include "app/editors/ORVColorPair.h"
#include "app/group/document/ORVDialogPositions.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"
#include "framework/dialogs/CPStackDialog.h"

namespace {

constexpr short kModeDialogID = 1211;
constexpr short kModeRulesMenu = 30;
constexpr short kModeTypesMenu = 31;
constexpr short kModeTargetsMenu = 54;
constexpr short kModeChequiersMenu = 56;
constexpr const char* kLastWorkingDayRule = "Différé le dernier jour ouvré du mois";
constexpr short kGeneralTab = 1;
constexpr short kCardTab = 2;
constexpr short kDefaultDay = 31;
constexpr short kDefaultStopDay = 25;
constexpr short kDefaultDelta = 5;
// Stored as the day of the month to mark the last-working-day rule, which has no mode type of its
// own and is saved as type 2.
constexpr short kLastWorkingDay = -1;
constexpr int kExpiryMonthYearLength = 5;

// What each kind of mode lets the user set: debit and credit rules, a
// cheque book, a transfer target, a card.
struct ModeParts {
    bool debit = true;
    bool credit = true;
    bool chequier = true;
    bool virement = true;
    bool card = true;
};

ModeParts PartsOfType(int type)
{
    switch (type) {
        // The order is debit, credit, cheque book, transfer, card: a cheque has a debit side and a
        // book and nothing else.
        case kModeCheque: return {true, false, true, false, false};
        case kModeCarteCredit: return {true, true, false, false, true};
        case kModeCarteMagasin: return {true, false, false, false, true};
        case kModeVirement: return {true, true, false, true, false};
        case kModeRemise: return {false, true, false, false, false};
        // Types without a case take the initialisers above, so they allow everything.
        default: return {};
    }
}

// One side's items: its box, rule pop-up and the two day fields.
class ModeSide {
public:
    // The other items are found by adding fixed offsets to the box's number, so the debit and
    // credit groups must be numbered alike in the dialog.
    ModeSide(CPDialog& dialog, short box, const ModeTypeInfo& info)
        : mDialog(dialog),
          mBox(box),
          mEnabled(&dialog, box, info.Enabled != 0),
          mRule(&dialog, static_cast<short>(box + kORVModeSideRule), kModeRulesMenu, kORVRuleImmediat),
          mDay(&dialog, static_cast<short>(box + kORVModeSideDay), kDefaultDay, false),
          mStop(&dialog, static_cast<short>(box + kORVModeSideStop), kDefaultStopDay, false)
    {
        unsigned char text[256];
        // This entry is added in code and must be in the pop-up before the SetValue calls below,
        // one of which may select it.
        mRule.AddItem(CPUtf8ToPString(kLastWorkingDayRule, text));
        const bool lastDay = info.ModeType == 2 && info.Types.Differed.MonthDay == kLastWorkingDay;
        // A side that is off opens on the immediate rule, whatever type the record holds for it.
        if (!info.Enabled)
            mRule.SetValue(kORVRuleImmediat);
        else if (lastDay)
            mRule.SetValue(kORVRuleDernierJourOuvre);
        else
            mRule.SetValue(static_cast<short>(info.ModeType + 1));
        if (info.ModeType == 1) {
            mDay.SetLong(info.Types.Delta.DeltaDay);
        } else if (info.ModeType == 2) {
            // The marker -1 is kept out of the day field, which then holds its default of 31,
            // ready for a change to the plain deferred rule.
            if (!lastDay)
                mDay.SetLong(info.Types.Differed.MonthDay);
            mStop.SetLong(info.Types.Differed.StopDay);
        }
        // How far the stop day moves to stand in the day's place.
        mShift = dialog.GetItemsDeltaHPos(Item(kORVModeSideDayLabel), Item(kORVModeSideStopLabel));
    }

    short Item(short offset) const { return static_cast<short>(mBox + offset); }
    short Rule() const { return mRule.GetValue(); }
    void SetEnabled(bool on) { mEnabled.SetValue(on); }
    // Covers the item numbers from the box through the stop day in one call.
    void EnableItems(bool on) { mDialog.SetItemsEnable(mBox, Item(kORVModeSideStop), on); }
    void SetRule(short rule, short day, short stop)
    {
        mRule.SetValue(rule);
        mDay.SetLong(day);
        // A stop day of 0 means the rule has none, and the field keeps what it held.
        if (stop != 0)
            mStop.SetLong(stop);
    }
    // The stop day stands in the day's place for the last-working-day rule.
    void FollowRule()
    {
        const short rule = Rule();
        // mShown is the rule the present layout was made for. Without this test the items would
        // move again on each turn of the loop.
        if (rule == mShown)
            return;
        // With a shift of 80 the stop day and its label go 80 to the left for the last-working-day
        // rule and 80 back when it is left. Changes between the other rules move nothing. mShown
        // starts on the immediate rule, so a record opened on the last-working-day rule is moved
        // by the first call.
        if (rule == kORVRuleDernierJourOuvre)
            mDialog.MoveItems(Item(kORVModeSideStopLabel), Item(kORVModeSideStop), static_cast<short>(-mShift), 0);
        else if (mShown == kORVRuleDernierJourOuvre)
            mDialog.MoveItems(Item(kORVModeSideStopLabel), Item(kORVModeSideStop), mShift, 0);
        mShown = rule;
    }
    void ShowRuleItems(bool enabled)
    {
        // `enabled` tells whether the mode's type allows this side, not whether its box is on. A
        // relative rule shows the day field with its unit, a deferred one the day and the stop
        // day, the last-working-day rule the stop day alone, and the immediate rule nothing.
        const short rule = Rule();
        const bool relatif = rule == kORVRuleRelatif;
        const bool differe = rule == kORVRuleDiffere;
        mDialog.ShowHideItem(Item(kORVModeSideDays), enabled && relatif);
        mDialog.ShowHideItem(Item(kORVModeSideDayLabel), enabled && differe);
        mDialog.ShowHideItem(Item(kORVModeSideDay), enabled && (relatif || differe));
        const bool stop = differe || rule == kORVRuleDernierJourOuvre;
        mDialog.ShowHideItem(Item(kORVModeSideStopLabel), enabled && stop);
        mDialog.ShowHideItem(Item(kORVModeSideStop), enabled && stop);
    }
    // A pick of the rule: the default handling, and a changed rule turns
    // the side on.
    void RulePicked(short hit)
    {
        const short before = Rule();
        mDialog.HandleDefaultAction(hit);
        // Picking the rule that was already set leaves the box as the user had it.
        if (Rule() != before)
            mEnabled.SetValue(true);
    }
    void Write(ModeTypeInfo& info) const
    {
        info.Enabled = mEnabled.GetValue();
        const short rule = Rule();
        // Handled apart because this rule's position in the pop-up does not lead to a mode type;
        // it becomes type 2 with day -1, which the constructor recognises on the next opening.
        if (rule == kORVRuleDernierJourOuvre) {
            info.ModeType = 2;
            info.Types.Differed.MonthDay = kLastWorkingDay;
            info.Types.Differed.StopDay = static_cast<short>(mStop.GetLong());
            return;
        }
        // Undoes the + 1 of the constructor: entry 2 is type 1. Below, only the values that belong
        // to the type are written, and the others keep what the record held.
        info.ModeType = static_cast<TypeOfDebitCredit>(rule - 1);
        if (info.ModeType == 1) {
            info.Types.Delta.DeltaDay = static_cast<short>(mDay.GetLong());
        } else if (info.ModeType == 2) {
            info.Types.Differed.MonthDay = static_cast<short>(mDay.GetLong());
            info.Types.Differed.StopDay = static_cast<short>(mStop.GetLong());
        }
    }

private:
    CPDialog& mDialog;
    short mBox;
    CPDialogCheckBox mEnabled;
    CPDialogPopUpItem mRule;
    CPDialogLongTextItem mDay;
    CPDialogLongTextItem mStop;
    short mShift = 0;
    short mShown = kORVRuleImmediat;
};

// A combo's pick: the default handling, and a record chosen where there
// was none turns its box on.
void ComboPicked(CPDialog& dialog, CPResourceSetComboItem& combo, CPDialogCheckBox& box, short hit)
{
    const short before = combo.GetValue();
    dialog.HandleDefaultAction(hit);
    // A change from one record to another, or back to none, leaves the box alone.
    if (before == 0 && combo.GetValue() != 0)
        box.SetValue(true);
}

// "12/26" becomes the last day of December 2026.
void CompleteExpiry(CPDialogDateTextItem& expiry)
{
    unsigned char text[256];
    expiry.GetText(text);
    // The first byte is the text's length. Anything longer than five characters is taken as a full
    // date and left as typed.
    if (text[0] > kExpiryMonthYearLength)
        return;
    unsigned char full[256];
    // Puts a day in front so that the field can read a date: "12/26" becomes "1/12/26".
    CPStrConcat(CPStrCopy(CPString("1/"), full), text, 255);
    expiry.SetText(full);
    // Zero stands for no date, and there is then no month whose last day could be set.
    const CPDate first = expiry.GetDate(false);
    if (first != 0)
        expiry.SetDate(CPGetLastDayOfMonth(first));
}

}  // namespace

bool ORVRunModeDialog(ORVCompteStore& compte, unsigned char* name, Mode* record, Point* position)
{
    unsigned char text[256];
    CPDialog dialog(kModeDialogID, nullptr, nullptr, kORVModeOK, kORVModeCancel, 0, 0, 0);
    CPDialogTextItem nameItem(&dialog, kORVModeName, name, true, true, 255);
    CPDialogTabItem tabs(&dialog, kORVModeTabs);
    // Pop-up entries count from 1 and types from 0, hence the + 1 here and the - 1 wherever the
    // value is read.
    CPDialogPopUpItem type(&dialog, kORVModeType, kModeTypesMenu, static_cast<short>(record->type + 1));
    ModeSide debit(dialog, kORVModeDebit, record->debitModeType);
    ModeSide credit(dialog, kORVModeCredit, record->creditModeType);
    // Box and combo together hold three states: box off is no cheque book, box on with a book is
    // that book, and box on with no book means the book is asked for. The transfer target below
    // works the same way.
    CPDialogCheckBox hasChequier(&dialog, kORVModeChequier, record->askForChequier || record->chequierID != 0);
    CPResourceSetComboItem chequier(&dialog, kORVModeChequier + 1, kORVModeChequier + 2, kModeChequiersMenu,
                                    &compte.GetChequiers(), record->askForChequier ? 0 : record->chequierID, true, true,
                                    true, true, position, false);
    CPDialogCheckBox hasVirement(&dialog, kORVModeVirement, record->askForVirement || record->virementID != 0);
    CPResourceSetComboItem virement(&dialog, kORVModeVirement + 1, kORVModeVirement + 2, kModeTargetsMenu,
                                    &compte.GetTargets(), record->askForVirement ? 0 : record->virementID, true, true,
                                    true, true, position, false);
    CPDialogTextItem titulaire(&dialog, kORVModeTitulaire, record->titulaireCarte, false,
                               sizeof(CPComptaTitulaireCarte) - 1);
    CPDialogTextItem noCarte(&dialog, kORVModeNoCarte, record->noCarte, false, sizeof(CPComptaNoCarte) - 1);
    CPDialogDateTextItem expiry(&dialog, kORVModeExpiration, record->expirationCarte, false, false);
    CPDialogCheckBox releve(&dialog, kORVModeReleveSepare, record->releveSepare != 0);
    CPDialogTextItem noAppel(&dialog, kORVModeNoAppel, record->noAppelCarte, false, sizeof(CPComptaNoAppelCarte) - 1);
    ORVColorPair color(dialog, kORVModeColorBox, kORVModeColorName, record->colorID, position);

    tabs.SetTabItems(kGeneralTab, kORVModeType, kORVModeGeneralLast, 0, 0, 0, 0, 0);
    tabs.SetTabItems(kCardTab, kORVModeTitulaire - 1, kORVModeCardLast, 0, 0, 0, 0, 0);
    tabs.SetValue(kGeneralTab);
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();

    // Matches no type, so the first turn enables and disables the items for the type the record
    // came with.
    int lastType = -1;
    short previous = 0;
    // `first` protects the stored values: on the first turn the type counts as changed, but no box
    // or rule is reset. A `continue` also passes through the step that turns it off.
    for (bool first = true;; first = false) {
        int current = type.GetValue() - 1;
        ModeParts parts = PartsOfType(current);
        const bool typeChanged = current != lastType;
        if (typeChanged) {
            debit.EnableItems(parts.debit);
            credit.EnableItems(parts.credit);
            dialog.SetItemsEnable(kORVModeChequier, kORVModeChequier + 2, parts.chequier);
            dialog.SetItemsEnable(kORVModeVirement, kORVModeVirement + 2, parts.virement);
            // A new type switches its sides on or off, so a cheque turns debit on and credit off.
            // kModeAutres allows both sides, and the boxes stay as they were.
            if (current != kModeAutres && !first) {
                debit.SetEnabled(parts.debit);
                credit.SetEnabled(parts.credit);
            }
            lastType = current;
        }
        // The usual settings of a type are filled in only when the user has just picked it in the
        // pop-up; they replace the rules and days entered before.
        if (typeChanged && !first && previous == kORVModeType) {
            hasChequier.SetValue(parts.chequier && current != kModeAutres);
            hasVirement.SetValue(parts.virement && current != kModeAutres);
            switch (current) {
                case kModeCheque:
                    // A relative rule of 5 days; the 0 leaves the stop day's field as it is.
                    debit.SetRule(kORVRuleRelatif, kDefaultDelta, 0);
                    releve.SetValue(false);
                    break;
                // Both sides are deferred with day 31 and stop day 25. The separate statement box
                // is left alone here, while the other types with a case set it.
                case kModeCarteCredit:
                    debit.SetRule(kORVRuleDiffere, kDefaultDay, kDefaultStopDay);
                    credit.SetRule(kORVRuleDiffere, kDefaultDay, kDefaultStopDay);
                    break;
                case kModeCarteMagasin:
                    debit.SetRule(kORVRuleDiffere, kDefaultDay, kDefaultStopDay);
                    releve.SetValue(true);
                    break;
                case kModeVirement:
                    debit.SetRule(kORVRuleRelatif, kDefaultDelta, 0);
                    credit.SetRule(kORVRuleRelatif, kDefaultDelta, 0);
                    releve.SetValue(false);
                    break;
                case kModeRemise:
                    credit.SetRule(kORVRuleRelatif, kDefaultDelta, 0);
                    releve.SetValue(false);
                    break;
                default: break;
            }
            current = type.GetValue() - 1;
            parts = PartsOfType(current);
        }
        // Comes after the defaults above, which may have changed the rule, and before the items
        // are shown, so that they appear in their right place.
        debit.FollowRule();
        credit.FollowRule();
        tabs.EnableTab(kCardTab, parts.card);
        dialog.SetItemsEnable(kORVModeTitulaire - 1, kORVModeNoAppel, parts.card);
        // Showing rule items while the card tab is in front would put them on top of it. When the
        // general tab comes back, this turn of the loop hides the ones its rule does not use.
        if (tabs.GetValue() == kGeneralTab) {
            debit.ShowRuleItems(parts.debit);
            credit.ShowRuleItems(parts.credit);
        }
        color.Update();

        const short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        // Done on leaving the field and before the hit is handled, so that typing 12/26 and
        // pressing OK at once still stores the end of the month.
        if (previous == kORVModeExpiration && hit != kORVModeExpiration)
            CompleteExpiry(expiry);
        previous = hit;
        // A hit on the colour's box or name is finished here and must not reach the default
        // handling below.
        if (color.Handle(hit))
            continue;
        switch (hit) {
            case kORVModeTabs:
                dialog.HandleDefaultAction(hit);
                if (tabs.GetValue() == kGeneralTab)
                    nameItem.SelectAllText();
                else
                    titulaire.SelectAllText();
                break;
            case kORVModeDebit + kORVModeSideRule: debit.RulePicked(hit); break;
            case kORVModeCredit + kORVModeSideRule: credit.RulePicked(hit); break;
            // A combo is made of two dialog items, and a hit on either one is treated as a pick.
            case kORVModeChequier + 1:
            case kORVModeChequier + 2: ComboPicked(dialog, chequier, hasChequier, hit); break;
            case kORVModeVirement + 1:
            case kORVModeVirement + 2: ComboPicked(dialog, virement, hasVirement, hit); break;
            case kORVModeOK: {
                // An invalid field keeps the dialog open, and nothing has been written yet.
                if (!dialog.IsValidDialog())
                    break;
                // Starting from the stored record keeps the values that have no item in this
                // dialog.
                Mode written = *record;
                written.type = static_cast<TypeOfMode>(type.GetValue() - 1);
                debit.Write(written.debitModeType);
                credit.Write(written.creditModeType);
                // With the box on, book 5 gives no asking and ID 5, and an empty combo gives
                // asking and ID 0. With the box off both are cleared, even if the combo still
                // shows a book.
                written.askForChequier = hasChequier.GetValue() && chequier.GetValue() == 0;
                written.chequierID = hasChequier.GetValue() ? chequier.GetValue() : short{0};
                written.askForVirement = hasVirement.GetValue() && virement.GetValue() == 0;
                written.virementID = hasVirement.GetValue() ? virement.GetValue() : short{0};
                written.releveSepare = releve.GetValue();
                written.expirationCarte = expiry.GetDate(false);
                // `text` is shared by these copies, and each limit is one less than the field's
                // size to leave room for the length byte.
                CPStrCopy(titulaire.GetText(text), written.titulaireCarte, sizeof(CPComptaTitulaireCarte) - 1);
                CPStrCopy(noCarte.GetText(text), written.noCarte, sizeof(CPComptaNoCarte) - 1);
                CPStrCopy(noAppel.GetText(text), written.noAppelCarte, sizeof(CPComptaNoAppelCarte) - 1);
                written.colorID = color.GetColorID();
                CPStrCopy(nameItem.GetText(text), name, 255);
                *record = written;
                return true;
            }
            default:
                // True means that the default handling has ended the dialog without OK; otherwise
                // the loop goes on.
                if (dialog.HandleDefaultAction(hit))
                    return false;
                break;
        }
    }
}
