/*
 * Runs the editing of one operation: EditOperation fills the items from the record, then loops on
 * item hits until the user gives up or Accept takes the record. A pass goes through RefreshItems,
 * then LeaveAndEnter for the field just left, then the case of the hit item. The Set and Calculate
 * methods carry a change in one item over to the others, using the mMem fields to tell whether
 * something changed. mTarget, mChequier, mTitre and mQuantity hold state that lives outside the
 * items and is read with them in Accept, which works on a copy and assigns it at the end.
 */
#include "app/editors/ORVOperationDialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "app/account/document/ORVChequeBooks.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVOpeningEvents.h"
#include "app/account/document/ORVOperationProviders.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/account/register/ORVCompteList.h"
#include "app/editors/ORVEditorSupport.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVCompteDefaultValues.h"
#include "app/group/document/ORVDialogPositions.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/dialogs/CPStackDialog.h"
#include "framework/languages/CPFormule.h"
#include "framework/languages/CPVariables.h"
#include "framework/core/CPSystemInfo.h"

namespace {

constexpr short kOperationDialogID = 1201;
constexpr short kTypeMenu = 17;
constexpr short kModesMenu = 15;
constexpr short kCategoriesMenu = 16;
constexpr short kMonthsMenu = 14;
constexpr short kStatusMenu = 18;
constexpr short kTiersMenu = 58;
constexpr short kPredefiniesMenu = 20;
constexpr ORVTypeOfCompte kCashCompte = 5;
constexpr ORVTypeOfCompte kNonBankCompte = 7;
// Absolute values below this count as zero, for amounts as well as for the quantity tested by
// SetDialogTitle: a total of 0.00005 is ignored, one of 0.01 is not.
constexpr double kNullMontant = 0.0001;

// Shared by all dialogs of this kind; LeaveAndEnter logs the hits while it is on.
bool gTraceHits = false;

const unsigned char kEmpty[1] = {0};

unsigned char* ListString(short list, short index, unsigned char* out)
{
    return CPStrGet(list, index, out);
}

// Copies a length-prefixed string, cutting it to `max` characters: 9 characters with a max of 7
// give a length byte of 7 and the first 7 characters. `out` needs max + 1 bytes, and no terminator
// is written.
void CopyCut(const unsigned char* text, unsigned char* out, unsigned char max)
{
    const unsigned char length = std::min(text[0], max);
    out[0] = length;
    std::memcpy(out + 1, text + 1, length);
}

}  // namespace

// Returns the former setting, so that a caller can put it back afterwards.
bool ORVSetOperationDialogTrace(bool on)
{
    const bool previous = gTraceHits;
    gTraceHits = on;
    return previous;
}

// The group, the account and the position are kept as pointers, and the menus take the addresses
// of the account's sets, so these must outlive the dialog. The unnamed bool has no effect.
ORVOperationDialog::ORVOperationDialog(ORVUserPreferences* group, ORVCompte* compte, bool, Point* position)
    : CPDialog(kOperationDialogID, nullptr, nullptr, kORVOpOK, kORVOpCancel, 0, 0, 0),
      mGroup(group),
      mCompte(compte),
      mPiece(this, kORVOpPiece, kEmpty, false, 12),
      mLibelle(std::make_unique<ORVOpLibelleTextItem>(this, kORVOpLibelle, kEmpty, true, 99, compte)),
      mDate(this, kORVOpDate),
      mType(this, kORVOpType, 0, kTypeMenu, 0, position, false),
      mMontant(this, kORVOpMontant, kEmpty, false, 255),
      mMontantStatic(this, kORVOpMontantStatic, true),
      mFictive(this, kORVOpFictive, false),
      mSaisieHT(this, kORVOpSaisieHT, false),
      mMode(this, kORVOpMode, 0, kModesMenu, &compte->GetModes(), 0, true, true, true, true, position, false),
      mNoCheque(this, kORVOpNoCheque, kEmpty, false, 7),
      mVirement(this, kORVOpVirement, false),
      mStatus(this, kORVOpStatus, 0, kStatusMenu, 0, position, false),
      mCategorie(this, kORVOpCategorie, 0, kCategoriesMenu, &compte->GetCategories(), 0, true, true, true, true,
                 position, false),
      mMois(this, kORVOpMois, 0, kMonthsMenu, 0, position, false),
      mTiers(this, kORVOpTiers, 0, kTiersMenu, &compte->GetTiers(), 0, true, true, true, true, position, false),
      mDatePointe(this, kORVOpDatePointe),
      mReleve(this, kORVOpReleve, kEmpty, false, 5),
      mPredefinies(this, kORVOpPredefinies, &compte->GetOpPredefinies(), kPredefiniesMenu, 0, false, false, false,
                   false, false),
      mPosition(position)
{
    // The right-hand panel is cut away.
    Rect panel;
    Rect tab;
    GetItemRect(kORVOpPanel, &panel);
    GetItemRect(kORVOpPanelTab, &tab);
    // The width shrinks by the panel and its tab, less 4: a panel 200 wide and a tab 20 wide give
    // -216.
    Resize(static_cast<short>(-(panel.right - panel.left) - (tab.right - tab.left) + 4), 2);
    mDate.SetNotEmpty(true);
    unsigned char title[256];
    // Keeps the window's present title as mBaseTitle until a call with null composes a new one.
    SetDialogTitle(GetTitle(title));
}

ORVOperationDialog::~ORVOperationDialog() = default;

// Register settings ---------------------------------------------------------------

ORVCompteListPrefs ORVOperationDialog::ReadRegisterPrefs() const
{
    return ORVReadRegisterPrefs(mCompte);
}

void ORVOperationDialog::WriteRegisterPrefs(const ORVCompteListPrefs& prefs)
{
    ORVWriteRegisterPrefs(mCompte, prefs);
}

// Items ---------------------------------------------------------------------------

unsigned char* ORVOperationDialog::GetItemText(short item, unsigned char* out)
{
    // A temporary text item is built on the item number, so this also serves items that have no
    // member of their own.
    CPDialogTextItem field(this, item);
    return field.GetText(out);
}

void ORVOperationDialog::SetItemText(short item, const unsigned char* text)
{
    CPDialogTextItem field(this, item);
    field.SetText(text);
}

MontantType ORVOperationDialog::ShownType() const
{
    // Entry 2 is the credit. Any other value, 0 for no entry included, reads as a debit.
    return mType.GetValue() == 2 ? kMontantCredit : kMontantDebit;
}

OpStatus ORVOperationDialog::ShownStatus() const
{
    const short entry = mStatus.GetValue();
    // Menu entries are the status plus one, so entry 3 gives status 2. A value outside 1 to 3
    // reads as kOpEngagee.
    return entry >= 1 && entry <= 3 ? static_cast<OpStatus>(entry - 1) : static_cast<OpStatus>(kOpEngagee);
}

unsigned char* ORVOperationDialog::FormatMontant(double value, unsigned char* out) const
{
    return MacNumToStr(value, out, mGroup->GetDecimals(), mGroup->GetThousands());
}

bool ORVOperationDialog::IsZeroText(const unsigned char* text) const
{
    // The test is on the text, not on a value: empty, a bare zero, or zero written with the
    // group's decimals. A formula that comes to zero, such as 5-5, is not recognised here.
    if (text[0] == 0)
        return true;
    unsigned char zero[256];
    MacNumToStr(0, zero, 0, false);
    if (CPStrEqual(text, zero, true, true))
        return true;
    FormatMontant(0, zero);
    return CPStrEqual(text, zero, true, true);
}

// Layout --------------------------------------------------------------------------

void ORVOperationDialog::LayOut(bool showPiece, bool showTVA)
{
    // Moves are relative to the present positions, so each block sets a flag and runs once per
    // dialog; a second pass would shift the items again. The label moves left by the distance
    // between the two fields and widens by as much: with 90 between them it starts 90 further left
    // and is 90 wider, so its right edge stays put.
    if (!showPiece && !mPieceRemoved) {
        const short dh8 = GetItemsDeltaHPos(kORVOpPieceCaption, kORVOpLibelleCaption);
        const short dh9 = GetItemsDeltaHPos(kORVOpPiece, kORVOpLibelle);
        MoveItem(kORVOpLibelleCaption, static_cast<short>(-dh8), 0);
        MoveItem(kORVOpLibelle, static_cast<short>(-dh9), 0);
        ChangeItemSize(kORVOpLibelle, dh9, 0);
        HideItem(kORVOpPieceCaption);
        HideItem(kORVOpPiece);
        mPieceRemoved = true;
    }
    // This block depends on neither argument and runs at the first call. MoveItems works on ranges
    // of item numbers, so the numbering of the items matters here and in the next block.
    if (!mTiersMoved) {
        const short d = GetItemsDeltaVPos(kORVOpMoisCaption, kORVOpTiersCaption);
        MoveItems(kORVOpTiersCaption, kORVOpPredefinies, 0, static_cast<short>(-d));
        MoveItems(kORVOpOK, kORVOpNext, 0, static_cast<short>(-d));
        Resize(0, static_cast<short>(-d));
        // The three items of each row change places before the affectation row is hidden.
        for (short i = 0; i < 3; ++i)
            SwapItems(static_cast<short>(kORVOpAffectationCaption + i), static_cast<short>(kORVOpTiersCaption + i));
        ShowHideItems(kORVOpAffectationCaption, kORVOpAffectationCaption + 2, false);
        ShowHideItems(kORVOpAffaireCaption, kORVOpAffaireCaption + 2, false);
        mTiersMoved = true;
    }
    if (!showTVA && !mTVARemoved) {
        // The distance is measured after the moves above. The items from the mode caption on, the
        // buttons and the window's height all follow by that same distance.
        const short d = GetItemsDeltaVPos(kORVOpTvaCaption, kORVOpModeCaption);
        MoveItems(kORVOpModeCaption, kORVOpPredefinies, 0, static_cast<short>(-d));
        MoveItems(kORVOpOK, kORVOpNext, 0, static_cast<short>(-d));
        Resize(0, static_cast<short>(-d));
        ShowHideItems(kORVOpTvaCaption, kORVOpSaisieHT, false);
        mTVARemoved = true;
    }
}

// The run -------------------------------------------------------------------------

bool ORVOperationDialog::EditOperation(bool isNew, bool duplicate, bool statementMode, short predefined,
                                       unsigned int index, Operation* op, bool* again, bool* splitRequest,
                                       short* predefinedList, ORVOperationTicket*, bool*,
                                       CPArray_T<ORVTVAMultipleItem>*, unsigned char* amountText, short* step)
{
    // Returns true once Accept has taken the record, false when the user cancels or declines to
    // name the security. On entry *again says whether splitting is allowed; Accept and the cancel
    // case then overwrite it with their answer. These settings are read once for the whole run.
    const ORVCompteListPrefs prefs = ReadRegisterPrefs();
    ORVOperationVariables variables(mCompte, op);
    ORVDicoVariables dico(mCompte, &variables);
    mScratch[0] = 0;
    // The old button is destroyed first; a plain assignment would build the new one for the same
    // item while the old one still existed. It is rebuilt for each run because it receives the
    // address of this call's `dico`.
    mVariables.reset();
    mVariables = std::make_unique<ORVVariablesButtonItem>(this, kORVOpDico, kORVOpLibelle, &dico, &mCompte->GetDico(),
                                                          mScratch, mPosition);
    CPStackDialogPos placed(this, &gOperationDialogPos);

    const bool vatApplies = mGroup->HasTVA() && mCompte->HasTVA();
    // A record that already carries a voucher number keeps the field visible, whatever the account
    // answers.
    mShowPiece = mCompte->HasNoPiece() || op->noPiece[0] != 0;
    mNew = isNew;
    mDuplicate = duplicate;
    mStatement = statementMode;
    mIsTitre = op->isATitre != 0;
    mTitre = op->titre;
    // The sign of the quantity is carried by the type menu, and mQuantity itself is never
    // negative.
    mQuantity = std::fabs(op->quantity);
    // An existing record dated in March but filed under April counts as set by hand, and
    // CalculateMonth then leaves its month alone.
    mMonthByHand = !isNew && op->mois != CPGetMonth(op->date);
    CPStrCopy(op->releve, mInitialReleve);
    mSaisieHT.SetValue(false);
    LayOut(mShowPiece, vatApplies && !mIsTitre);

    // A security carries no VAT. Accept clears the same two fields again on its copy.
    if (mIsTitre) {
        op->tva = 0;
        op->montantTva = 0;
    }
    if (isNew) {
        const ORVTypeOfCompte type = mCompte->GetType();
        // A new operation on a cash account starts out reconciled, so it needs a reconciliation
        // date at once.
        if (type == kCashCompte) {
            op->status = kOpPointee;
            if (op->datePointe == 0)
                op->datePointe = op->date;
        } else if (type == kNonBankCompte) {
            MontantSet totals;
            mCompte->GetTotauxValues(&totals);
            // The proposed operation brings one of the account's totals to zero. The first total
            // that is not null wins, in this order: with 0 reconciled and 120.50 committed, the
            // record becomes a committed one of -120.50. If all three are null the record stays as
            // it came.
            const struct {
                OpStatus status;
                double total;
            } order[] = {{kOpPointee, totals.pointe}, {kOpEngagee, totals.engage}, {kOpPrevue, totals.prevu}};
            for (const auto& entry : order) {
                if (std::fabs(entry.total) < kNullMontant)
                    continue;
                op->status = entry.status;
                op->montant = -entry.total;
                if (entry.status == kOpPointee && op->datePointe == 0)
                    op->datePointe = op->date;
                break;
            }
        }
    }

    // Taken after the amount proposed above, and unchanged for the rest of the run: RefreshItems
    // decides on it whether the amount may still be edited.
    mRecordMontant = op->montant;
    SetOperation(*op, false, isNew && mShowPiece, amountText, false);
    mLibelle->SetModeAuto(prefs.saisieRapide && isNew && (op->libelle[0] == 0 || statementMode), *op, statementMode);
    Show();

    // Asked after Show, so the chooser appears with the dialog already displayed. Declining ends
    // the run with *again and *splitRequest as the caller passed them.
    if (mIsTitre && mTitre == 0) {
        short chosen = 0;
        if (!ORVCompteChooseTitreDialog(mCompte, &chosen, nullptr, nullptr, mPosition))
            return false;
        mTitre = chosen;
        // Without an answer the quantity is 1, which also makes the operation a credit.
        if (!AskTitreQuantity())
            SetTitreQuantity(1.0);
        mLibelle->SelectAllText();
    }

    // Copied now, because *again is an output as well and is overwritten during the loop.
    const bool splitAllowed = *again;
    short pending = predefined;
    // No field has been entered yet, so the first pass has none to leave.
    short previous = -1;
    for (;;) {
        RefreshItems(isNew, splitAllowed, step != nullptr);
        // A predefined operation passed by the caller is played as if it had been hit, without
        // waiting for the user.
        short hit = pending != 0 ? short{kORVOpPredefinedHit} : WaitForAction();
        // A pass that reports no item (another dialog's ended meanwhile)
        // neither leaves nor enters a field.
        if (hit <= 0)
            continue;
        // The result may differ from what the user hit: -1 drops the action, and kORVOpDate sends
        // the user back to a date that was refused. Predefined hits are not remembered as the
        // previous field, since they are no item the user was in.
        hit = LeaveAndEnter(hit, previous, index);
        if (hit > 0 && hit != kORVOpPredefinedHit)
            previous = hit;
        switch (hit) {
            case kORVOpCancel:
                *again = false;
                *splitRequest = false;
                if (HandleDefaultAction(hit))
                    return false;
                break;
            case kORVOpDico:
                // The selection must be read into mScratch before the button acts, as the button
                // was built on that buffer.
                mLibelle->GetSelectedText(mScratch);
                HandleDefaultAction(hit);
                break;
            case kORVOpType:
                HandleDefaultAction(hit);
                // For a security the menu changes the sign of the quantity, which in turn
                // recomputes the amount and the title. With a quantity of 10, the debit entry
                // gives -10.
                if (mIsTitre)
                    SetTitreQuantity(mType.GetValue() == 2 ? mQuantity : -mQuantity);
                else
                    SetType(ShownType());
                break;
            case kORVOpFictive: {
                unsigned char zero[256];
                // Ticking and unticking both reset the amount to zero.
                mMontant.SetText(FormatMontant(0, zero));
                HandleDefaultAction(hit);
                break;
            }
            case kORVOpQuantity:
                AskTitreQuantity();
                HandleDefaultAction(hit);
                break;
            case kORVOpMode:
                // The menu must act first: its new value is what SetMode then compares with the
                // remembered mode. The status and month cases below keep the same order.
                HandleDefaultAction(hit);
                SetMode(mMode.GetValue(), true);
                break;
            case kORVOpVirement:
                HandleDefaultAction(hit);
                if (mVirement.GetValue()) {
                    short target = 0;
                    // If no target is chosen, mTarget keeps its value and RefreshItems puts the
                    // box back in line with it, so the tick disappears when there was no target.
                    if (mCompte->GetVirementTarget(&target, mPosition, true) && target != 0) {
                        mTarget = target;
                        SetDialogTitle(nullptr);
                    }
                } else {
                    mTarget = 0;
                    SetDialogTitle(nullptr);
                }
                break;
            case kORVOpStatus:
                HandleDefaultAction(hit);
                SetStatus(ShownStatus());
                break;
            case kORVOpMois:
                HandleDefaultAction(hit);
                SetMonth(static_cast<unsigned short>(mMois.GetValue()));
                break;
            case kORVOpOK:
            case kORVOpSplit:
            case kORVOpPrevious:
            case kORVOpNext:
            case kORVOpPredefinies:
            case kORVOpPredefinedHit: {
                // A button greyed by the refresh accepts nothing, Return
                // included.
                const bool button = hit != kORVOpPredefinies && hit != kORVOpPredefinedHit;
                if (button && !GetItemEnable(hit))
                    break;
                const short predefinedID = hit == kORVOpPredefinedHit ? pending : 0;
                // Cleared before Accept runs, so that a refused predefined operation is not played
                // again at the next pass.
                pending = 0;
                if (Accept(hit, predefinedID, splitAllowed, prefs, op, again, splitRequest, predefinedList,
                           amountText, step) == Outcome::kAccepted)
                    return true;
                break;
            }
            default:
                // A hit of -1 set by LeaveAndEnter ends up here and does nothing.
                if (hit > 0 && HandleDefaultAction(hit))
                    return false;
                break;
        }
    }
}

void ORVOperationDialog::RefreshItems(bool isNew, bool splitAllowed, bool hasStep)
{
    const bool reconciled = ShownStatus() == kOpPointee;
    const bool fictive = mFictive.GetValue();
    const bool cashNew = isNew && mCompte->GetType() == kCashCompte;
    // The amount is read-only for a fictive operation, and for a reconciled one whose amount was
    // not null when the dialog opened. A record opened at 50 is locked once it is reconciled,
    // while one opened at 0 can still be given its amount. New cash operations start reconciled
    // and are therefore exempt.
    const bool locked = fictive || (reconciled && std::fabs(mRecordMontant) >= kNullMontant && !cashNew);
    unsigned char text[256];
    mMontant.GetText(text);
    if (locked) {
        unsigned char shown[256];
        if (fictive)
            FormatMontant(0, shown);
        else
            CPStrCopy(text, shown);
        mMontantStatic.SetText(shown);
    }
    ShowHideItem(kORVOpMontantStatic, locked);
    ShowHideItem(kORVOpMontant, !locked);
    // A null amount is accepted only for a fictive operation or a security. The test reads the
    // editable field even while the static one is shown in its place.
    const bool okAllowed = !(IsZeroText(text) && !fictive && !mIsTitre);
    ShowHideItem(kORVOpPointeCaption, reconciled);
    ShowHideItem(kORVOpEstimeeCaption, !reconciled);
    SetItemEnable(kORVOpFictive, !reconciled);
    // The box mirrors mTarget, which can also be set by the payment mode or a predefined
    // operation.
    mVirement.SetValue(mTarget != 0);
    SetItemEnable(kORVOpOK, okAllowed);
    SetItemEnable(kORVOpSplit, splitAllowed && okAllowed);
    SetItemEnable(kORVOpPrevious, hasStep);
    SetItemEnable(kORVOpNext, hasStep);
    mDatePointe.SetNotEmpty(reconciled);
}

short ORVOperationDialog::LeaveAndEnter(short hit, short previous, unsigned int index)
{
    // Cancel is left out, so giving up never triggers a field's check or its alert.
    const auto leaving = [&](short item) { return previous == item && hit != item && hit != kORVOpCancel; };
    if (leaving(kORVOpPiece)) {
        // What was typed may begin a purchase sequence: its next number
        // in full.
        unsigned char typed[256];
        unsigned char proposed[256];
        if (mGroup->GetNextNoPiece(mPiece.GetText(typed), CPGetDate(), proposed))
            mPiece.SetText(proposed);
    }
    if (gTraceHits)
        CPDialogLog("GetDialogItem : " + std::to_string(hit) + ", previous item " + std::to_string(previous));

    // Entering the cheque field applies the payment mode again, which proposes a number if one was
    // put off. SetMode returns at once when nothing has changed since the last time.
    if (hit == kORVOpNoCheque && previous != kORVOpNoCheque) {
        mMode.SetDirty(false);
        SetMode(mMode.GetValue(), true);
    }
    if (leaving(kORVOpNoCheque) && !mStatement) {
        unsigned char number[256];
        mNoCheque.GetText(number);
        // Numbers with fewer than two digits are not looked up: "A7" goes through unchecked, "A12"
        // is compared with the used ones.
        int digits = 0;
        for (int i = 1; i <= number[0]; ++i)
            digits += number[i] >= '0' && number[i] <= '9';
        if (number[0] != 0 && digits >= 2 && mCompte->ChequeBooks().NoChequeIsUsed(number, nullptr, index)) {
            // Every button that accepts the record asks; any other move is
            // only told.
            const bool accepting = hit == kORVOpOK || hit == kORVOpSplit || hit == kORVOpPrevious || hit == kORVOpNext;
            if (accepting) {
                // Answering no turns the button into -1, and the dialog stays open with the number
                // as typed.
                if (!CPConfirmDialog(443, 18))
                    hit = -1;
            } else {
                CPAlertDialog(443, 19);
            }
        }
    }
    if (leaving(kORVOpDate)) {
        const ORVCompteListPrefs prefs = ReadRegisterPrefs();
        // With this preference, text that gives no date or a date later than today is read a
        // second time with the other argument, and a nonzero result replaces the field. This comes
        // before the validity check, which then judges the replaced date.
        if (prefs.dateParDefautPassee) {
            const CPDate read = mDate.GetDate(false);
            if (read == 0 || CPCompareDates(read, CPGetDate(), false) > 0) {
                const CPDate past = mDate.GetDate(true);
                if (past != 0)
                    mDate.SetDate(past);
            }
        }
        unsigned char message[256] = {0};
        if (!mDate.IsValid(message)) {
            CPAlertDialog(message);
            mDate.SelectAllText();
            // Replaces whatever was hit, OK included, so a record with an invalid date cannot be
            // accepted by pressing a button straight from this field.
            hit = kORVOpDate;
        } else {
            const CPDate date = mDate.GetDate(false);
            mDate.SetDate(date);
            // Both values follow the new date, though CalculateMonth spares a month chosen by
            // hand.
            CalculateDatePointe(date);
            CalculateMonth(date);
        }
    }
    // Automatic completion stops once the label is left, or when it is entered from an item with a
    // higher number. Arriving from a lower-numbered item leaves it on.
    if ((previous == kORVOpLibelle && hit != kORVOpLibelle) || (previous > kORVOpLibelle && hit == kORVOpLibelle))
        mLibelle->CPDialogAutoTextItem::SetModeAuto(false, false);
    return hit;
}

short ORVOperationDialog::ApplyPredefined(short hit, short predefinedID, bool splitAllowed, Operation* op,
                                          short* predefinedList)
{
    // Returns -1 to go on editing with the items filled in, or kORVOpSplit when the user agrees to
    // the predefined lines. An empty menu, an unknown id and a refused amount also give -1.
    CPResourceSet& set = mCompte->GetOpPredefinies();
    short id = predefinedID;
    if (hit == kORVOpPredefinies) {
        if (mPredefinies.GetNbOfItems() == 0)
            return -1;
        mPredefinies.HandleMouseDown();
        id = mPredefinies.GetValue();
        // The menu is put back to no entry; from here on the id alone carries the choice.
        mPredefinies.SetValue(0);
    }
    if (id == 0 || !set.ResourceExists(id))
        return -1;
    OpPredefinie record;
    set.GetResource(id, &record, sizeof record);
    // The amount is asked for in a dialog only when split lines may follow; otherwise the user
    // types it in the field.
    if (!SetOpPredefinie(record, splitAllowed && record.sousOpsID != 0))
        return -1;
    short result = -1;
    CPArray_T<short> lines;
    // The question comes last in the chain, so it is put only when there are lines to use.
    if (splitAllowed && record.sousOpsID != 0 &&
        mCompte->OpeningEvents().GetOpPredSousOpsArray(record.sousOpsID, lines) && lines.GetNumItems() > 0 &&
        CPYesOrNotDialog(353, 6)) {
        *predefinedList = id;
        result = kORVOpSplit;
    }
    mLibelle->SetModeAuto(false, *op, mStatement);
    return result;
}

// kGoOn keeps the dialog open, kAccepted means *op was written. *again and *splitRequest are set
// from the hit as received, before it is converted: a predefined operation taken with its lines
// leaves *splitRequest false, and the caller finds its id in *predefinedList.
ORVOperationDialog::Outcome ORVOperationDialog::Accept(short hit, short predefinedID, bool splitAllowed,
                                                       const ORVCompteListPrefs& prefs, Operation* op, bool* again,
                                                       bool* splitRequest, short* predefinedList,
                                                       unsigned char* amountText, short* step)
{
    *again = hit == kORVOpSplit || hit == kORVOpPredefinies || hit == kORVOpPredefinedHit;
    *splitRequest = hit == kORVOpSplit;
    // Moving to a neighbour saves this record exactly as OK does; *step tells the caller the
    // direction, -1 or 1.
    if (hit == kORVOpPrevious || hit == kORVOpNext) {
        if (step)
            *step = hit == kORVOpPrevious ? -1 : 1;
        hit = kORVOpOK;
    }
    if (hit == kORVOpPredefinies || hit == kORVOpPredefinedHit)
        hit = ApplyPredefined(hit, predefinedID, splitAllowed, op, predefinedList);
    // A predefined operation without lines stops here: the items are filled and the user goes on
    // editing.
    if (hit != kORVOpOK && hit != kORVOpSplit)
        return Outcome::kGoOn;

    const OpStatus status = ShownStatus();
    const MontantType type = ShownType();
    if (!IsValidDialog())
        return Outcome::kGoOn;

    // The record changes only once everything was accepted.
    Operation record = *op;
    unsigned char text[256];
    // One byte of each field is its length, so a field of 8 bytes takes at most 7 characters.
    CopyCut(mNoCheque.GetText(text), record.noCheque, sizeof record.noCheque - 1);
    CopyCut(mReleve.GetText(text), record.releve, sizeof record.releve - 1);
    record.date = mDate.GetDate(false);
    record.datePointe = mDatePointe.GetDate(false);
    record.fictive = mFictive.GetValue();
    record.mode = mMode.GetValue();
    record.mois = static_cast<CPMonth>(mMois.GetValue());
    record.categorie = mCategorie.GetValue();
    record.status = status;
    record.virementId = mTarget;
    record.tiers = mTiers.GetValue();
    // Without a target, the key of a former transfer must not remain in the record.
    if (record.virementId == 0)
        record.virementKey = 0;
    if (mShowPiece)
        CopyCut(mPiece.GetText(text), record.noPiece, sizeof record.noPiece - 1);

    unsigned char montantText[256];
    mMontant.GetText(montantText);
    if (record.fictive) {
        record.montant = 0;
    } else {
        // The functions get the copy, whose date, mode, category and other fields were filled just
        // above.
        ORVOperationFunctions functions(mCompte, &record);
        double result = 0;
        short error = 0;
        short errorPos = 0;
        short errorLen = 0;
        double typed = 0;
        DeviseCode code = 0;
        // The formula is tried first, so a plain number never reaches the currency branch.
        if (CPEvaluateFormule(montantText, &functions, &result, &error, &errorPos, &errorLen)) {
            record.montant = result;
        } else if (mGroup->FindMontantOrigine(montantText, &typed, &code)) {
            // A number followed by a currency's symbol: its value in the
            // group's reference currency.
            record.montant = mGroup->DeviseToMontant(code, typed);
        } else {
            // The error position counts from 1 and the selection from 0: an error at 3 over 2
            // characters selects from 2 to 4.
            mMontant.SelectText(static_cast<short>(errorPos - 1), static_cast<short>(errorPos - 1 + errorLen));
            CPErrorDialog(error, 351, 22);
            return Outcome::kGoOn;
        }
        // The field is read as an amount on the side shown by the menu: 25 as a debit is stored as
        // -25, and -25 as a debit becomes 25.
        if (type == kMontantDebit)
            record.montant = -record.montant;
    }
    // The text goes back as typed, unevaluated, beside the id of the predefined lines.
    if (predefinedList && *predefinedList != 0 && amountText)
        CPStrCopy(montantText, amountText);
    double typed = 0;
    DeviseCode code = 0;
    // The original amount is kept with its currency and the same sign rule. When that currency is
    // the account's own, the typed figure replaces the converted one, so a debit of 100 is stored
    // as exactly -100 before rounding.
    if (mGroup->FindMontantOrigine(montantText, &typed, &code)) {
        record.montantOrigine = type == kMontantDebit ? -typed : typed;
        record.deviseOrigine = code;
        if (code == mCompte->GetCompteDevise() && !record.fictive)
            record.montant = record.montantOrigine;
    } else {
        record.montantOrigine = 0;
        record.deviseOrigine = 0;
    }

    // No refusal is possible past this point, which is why the cheque book may be changed from
    // here on. A number found in the current book is marked in it; for another number, the user is
    // asked whether the book should follow, unless the operation is merely planned.
    if (mChequier != 0 && mCompte->ChequeBooks().GetNoChequeIndex(mChequier, record.noCheque, nullptr)) {
        mCompte->ChequeBooks().MarkNoCheque(mChequier, record.noCheque, false);
    } else if (mChequier != 0 && record.noCheque[0] != 0 && status != kOpPrevue) {
        if (CPYesOrNotDialog(353, 92))
            mCompte->ChequeBooks().UpdateChequier(mChequier, record.noCheque);
    }

    // An operation not yet reconciled should not fall in a period already reconciled. If the last
    // reconciliation date is 31 March and this one falls on or before it, the user is offered 1
    // April.
    unsigned int last = 0;
    if (prefs.controleDatePointage && status != kOpPointee && mCompte->PointingDates().GetLastDatePointe(&last) &&
        CPCompareDates(record.GetDatePointe(), last, false) <= 0 && CPYesOrNotDialog(353, 93))
        record.datePointe = ORVNextDay(last);

    if (mIsTitre) {
        record.isATitre = 1;
        record.titre = mTitre;
        // The type menu gives the stored quantity its sign back: 10 on the debit side is stored as
        // -10.
        record.quantity = type == kMontantCredit ? mQuantity : -mQuantity;
        record.tva = 0;
        record.montantTva = 0;
    }

    unsigned char libelle[256];
    mLibelle->GetText(libelle);
    // The variables read the copy, so the label is expanded after the other fields are set, and
    // cut to its field after the expansion.
    ORVOperationVariables variables(mCompte, &record);
    CPEvaluateString(libelle, true, variables, kORVVariableOpen, kORVVariableClose);
    CopyCut(libelle, record.libelle, sizeof record.libelle - 1);

    const unsigned short decimals = static_cast<unsigned short>(mGroup->GetDecimals());
    // Rounding comes after the formula and the currency conversion, either of which can yield more
    // decimals than the group keeps.
    record.montant = CPArrondi(record.montant, decimals);
    record.montantOrigine = CPArrondi(record.montantOrigine, decimals);
    record.montantTva = CPArrondi(record.montantTva, decimals);

    // A new statement number becomes the register's current one, which SetStatus proposes for the
    // next reconciliation. The settings are read again here, because `prefs` dates from the start
    // of the run and writing it back could undo later changes.
    if (status == kOpPointee && record.releve[0] != 0 && !CPStrEqual(record.releve, mInitialReleve, false, false)) {
        ORVCompteListPrefs stored = ReadRegisterPrefs();
        CPStrCopy(record.releve, stored.pointageReleve);
        WriteRegisterPrefs(stored);
    }
    // The voucher number counts as used only once the record is written:
    // a refusal above leaves its sequence where it was.
    if (mShowPiece)
        mGroup->ValidateNextNoPiece(record.noPiece, CPGetDate());
    *op = record;
    return Outcome::kAccepted;
}

// Filling -------------------------------------------------------------------------

void ORVOperationDialog::SetOperation(Operation& op, bool completion, bool selectPiece,
                                      const unsigned char* amountText, bool)
{
    // When a completion happens in statement mode, the amount, type, status, cheque number and
    // reconciliation fields on display are preserved; the rest still comes from `op`.
    const bool keep = completion && mStatement;
    ORVCompteDefaultValues defaults;
    mCompte->GetDefaultValues(&defaults);
    // These remembered values are what the change rules compare with. Mode 0 makes SetMode see a
    // change for any other mode, and the cheque book is forgotten until it is looked up again.
    mMemAmount = std::fabs(op.montant);
    mMemTva = op.tva;
    mMemStatus = op.status;
    mMemMonth = op.mois;
    mTarget = op.virementId;
    mMemMode = 0;
    mMemType = 0;
    mChequier = 0;

    unsigned char text[256];
    if (op.isATitre) {
        mType.SetItem(1, ListString(375, 7, text));
        mType.SetItem(2, ListString(375, 6, text));
        CPDialogCheckBox(this, kORVOpFictive).SetTitle(ListString(375, 38, text));
        ShowItem(kORVOpQuantity);
        HideItem(kORVOpDico);
        // mTitre must be set before the quantity, which looks up the security's price. The amount
        // computed there is then replaced by the record's own in the block below, unless the
        // display is being kept.
        mTitre = op.titre;
        SetTitreQuantity(op.quantity);
    } else {
        mType.SetItem(1, ListString(375, 8, text));
        mType.SetItem(2, ListString(375, 9, text));
        CPDialogCheckBox(this, kORVOpFictive).SetTitle(ListString(375, 37, text));
        ShowItem(kORVOpDico);
        HideItem(kORVOpQuantity);
    }
    if (!keep) {
        // The sign of the amount decides the side. A null amount gives a credit for a security and
        // the account's default for the rest.
        MontantType type = defaults.debCred;
        if (op.montant > 0)
            type = kMontantCredit;
        else if (op.montant < 0)
            type = kMontantDebit;
        else if (op.isATitre)
            type = kMontantCredit;
        // An amount entered in another currency is shown in that currency, and the stored amount
        // serves when no such text can be made. The value is shown without a sign, since the menu
        // carries it.
        if (op.deviseOrigine == 0 ||
            !mGroup->GetMontantOrigineStr(std::fabs(op.montantOrigine), op.deviseOrigine, text,
                                          mGroup->GetDecimals(), mGroup->GetThousands()))
            FormatMontant(std::fabs(op.montant), text);
        mMontant.SetText(text);
        mType.SetValue(static_cast<short>(type + 1));
        mFictive.SetValue(op.fictive != 0);
        mNoCheque.SetText(op.noCheque);
        mStatus.SetValue(static_cast<short>(op.status + 1));
        mDatePointe.SetDate(op.datePointe);
        mReleve.SetText(op.releve);
    }
    mCategorie.SetValue(op.categorie);
    mTiers.SetValue(op.tiers);
    // A completion keeps the voucher number, the date and the month the user already has on
    // screen.
    if (!completion) {
        mPiece.SetText(op.noPiece);
        mDate.SetDate(op.date);
        mMois.SetValue(static_cast<short>(op.mois));
    }
    // The mode's rules are applied only on the first filling of a new record; otherwise the mode
    // is merely shown and remembered.
    SetMode(op.mode, mNew && !completion);
    mLibelle->GetText(text);
    if (!CPStrEqual(text, op.libelle, true, true))
        mLibelle->SetText(op.libelle);
    if (op.noCheque[0] == 0) {
        // During a completion the cheque number is put off: the flag makes the next SetMode go
        // through even with an unchanged mode.
        if (completion)
            mRecomputeCheque = true;
        else
            CalculateNoCheque();
    }
    SetDialogTitle(nullptr);
    if (!completion) {
        if (selectPiece)
            mPiece.SelectAllText();
        mLibelle->SelectAllText();
    }
    // Comes last, so the caller's text wins over the amount taken from the record.
    if (amountText && amountText[0] != 0)
        mMontant.SetText(amountText);
}

// A given title becomes the base title as it is. Null composes it again from the present state, so
// this is called after a change of target, security or quantity.
void ORVOperationDialog::SetDialogTitle(const unsigned char* title)
{
    if (title) {
        CPStrCopy(title, mBaseTitle);
    } else {
        unsigned char text[256];
        CPResourceSet& titres = mCompte->GetTitres();
        if (mIsTitre && mTitre != 0 && titres.ResourceExists(mTitre)) {
            // The first match wins: a null quantity, then fictive, then credit, with debit as what
            // remains.
            short index = 13;
            if (mQuantity < kNullMontant)
                index = 79;
            else if (mFictive.GetValue())
                index = 78;
            else if (ShownType() == kMontantCredit)
                index = 12;
            ListString(375, index, mBaseTitle);
            MacNumToStr(mQuantity, text, mGroup->GetTitresQtyDecimals(), mGroup->GetThousands());
            CPStrRemoveLeadingDecimals(text);
            CPStrInsertVar(mBaseTitle, 1, text);
            titres.GetResourceName(mTitre, text);
            CPStrInsertVar(mBaseTitle, 2, text);
            mLibelle->GetText(text);
            // An empty label takes the composed title, before any target is appended; a label
            // already filled is never replaced.
            if (text[0] == 0)
                mLibelle->SetText(mBaseTitle);
        } else {
            // The duplicate wording takes precedence over the one for a new operation.
            ListString(443, mDuplicate ? 2 : mNew ? 1 : 3, mBaseTitle);
        }
        // The base text was rebuilt just above, so repeated calls do not pile up suffixes.
        CPResourceSet& targets = mCompte->GetTargets();
        if (mTarget != 0 && targets.ResourceExists(mTarget)) {
            unsigned char suffix[256];
            ListString(443, 4, suffix);
            targets.GetResourceName(mTarget, text);
            CPStrInsertVar(suffix, 1, text);
            CPStrConcat(mBaseTitle, suffix);
        }
    }
    unsigned char shown[256];
    CPStrCopy(mBaseTitle, shown);
    SetTitle(shown);
}

// Change rules --------------------------------------------------------------------

void ORVOperationDialog::SetType(MontantType type)
{
    // Returning here protects a reconciliation date typed by hand from being recomputed. Below,
    // the menu is set before the Calculate methods run, because they read the type from it.
    if (type == mMemType)
        return;
    mType.SetValue(static_cast<short>(type + 1));
    unsigned char number[256];
    if (mNoCheque.GetText(number)[0] == 0)
        CalculateNoCheque();
    CalculateDatePointe(mDate.GetDate(false));
    mMemType = type;
}

void ORVOperationDialog::SetMode(short mode, bool apply)
{
    mMode.SetValue(mode);
    const OpStatus status = ShownStatus();
    const MontantType type = ShownType();
    // Status and type count too, since both decide whether a cheque number is due.
    if (mode == mMemMode && status == mMemStatus && type == mMemType && !mRecomputeCheque)
        return;
    if (apply) {
        CalculateDatePointe(mDate.GetDate(false));
        unsigned char number[256];
        short chequier = 0;
        // This lookup serves to find the book for the mode. CalculateNoCheque then takes the
        // number from that book, passing over used ones.
        if (status != kOpPrevue && type == kMontantDebit &&
            mCompte->ChequeBooks().GetNextNoCheque(mode, &chequier, number, mPosition)) {
            mChequier = chequier;
            CalculateNoCheque();
        } else {
            mChequier = 0;
            // A mode without a cheque book clears the number, except in statement mode, where it
            // is left alone.
            if (!mStatement)
                mNoCheque.SetText(kEmpty);
        }
        short target = 0;
        // A mode that names no transfer target leaves the present one in place.
        if (mCompte->GetVirementTarget(mode, &target, mPosition, true) && target != 0) {
            mTarget = target;
            SetDialogTitle(nullptr);
        }
    }
    mMemMode = mode;
    mRecomputeCheque = false;
}

void ORVOperationDialog::SetStatus(OpStatus status)
{
    // The menu is set next, ahead of CalculateNoCheque, which gives no number while a planned
    // status is shown. mMemStatus changes last because the tests below need the former status.
    if (status == mMemStatus)
        return;
    mStatus.SetValue(static_cast<short>(status + 1));
    unsigned char text[256];
    if (mMemStatus == kOpPrevue && status != kOpPrevue && mNoCheque.GetText(text)[0] == 0)
        CalculateNoCheque();
    // On the way back to planned, the number is withdrawn only if it is still the book's next one;
    // a different number, such as one typed by hand, stays.
    if (status == kOpPrevue && mMemStatus != kOpPrevue && mChequier != 0) {
        unsigned char next[256];
        if (mCompte->ChequeBooks().GetNextNoCheque(mChequier, next) &&
            CPStrEqual(mNoCheque.GetText(text), next, true, true))
            mNoCheque.SetText(kEmpty);
    }
    if (status == kOpPrevue || status == kOpEngagee) {
        if (mDate.GetText(text)[0] == 0) {
            mDate.SetDate(CPGetDate());
            mDate.SelectAllText();
        }
    } else if (status == kOpPointee) {
        // Reconciling fills in what is empty: the statement number last stored in the register
        // settings, and the operation's date if it is valid. Text already present is kept.
        if (mReleve.GetText(text)[0] == 0) {
            const ORVCompteListPrefs prefs = ReadRegisterPrefs();
            mReleve.SetText(prefs.pointageReleve);
        }
        if (mDatePointe.GetText(text)[0] == 0) {
            unsigned char message[256] = {0};
            if (mDate.IsValid(message))
                mDatePointe.SetDate(mDate.GetDate(false));
            mDatePointe.SelectAllText();
        }
    }
    mMemStatus = status;
}

void ORVOperationDialog::SetMonth(unsigned short month)
{
    // Choosing a month other than the last one recorded stops CalculateMonth for the rest of the
    // run; choosing the same one changes nothing.
    if (month != mMemMonth)
        mMonthByHand = true;
}

void ORVOperationDialog::CalculateDatePointe(unsigned int date)
{
    // Before reconciliation, the account's rule for the mode and type gives the date, or the
    // operation's own date when no rule applies. Once reconciled, the date follows only on a cash
    // account. In the other cases, statement mode among them, the field is left alone.
    const OpStatus status = ShownStatus();
    if (status != kOpPointee && !mStatement) {
        unsigned int pointe = date;
        if (!mCompte->PointingDates().DateToDatePointe(date, mMode.GetValue(), ShownType(), &pointe))
            pointe = date;
        mDatePointe.SetDate(pointe);
    } else if (status == kOpPointee && mCompte->GetType() == kCashCompte) {
        mDatePointe.SetDate(date);
    }
}

void ORVOperationDialog::CalculateNoCheque()
{
    // Credits and planned operations take no cheque number.
    if (ShownStatus() == kOpPrevue || ShownType() == kMontantCredit)
        return;
    unsigned char number[256] = {0};
    bool found = false;
    // Until a book is known the payment mode selects it, and mChequier keeps it for the following
    // calls and for Accept. A known book is asked directly, and its used numbers are skipped.
    if (mChequier == 0) {
        short chequier = 0;
        if (mCompte->ChequeBooks().GetNextNoCheque(mMode.GetValue(), &chequier, number, mPosition)) {
            mChequier = chequier;
            found = true;
        }
    } else if (mCompte->ChequeBooks().GetNextNoCheque(mChequier, number)) {
        found = true;
        ORVSkipUsedNoCheques(mCompte, mChequier, number);
    }
    if (!found)
        return;
    unsigned char shown[256];
    // In statement mode a number already shown is kept, and the proposal fills an empty field
    // only.
    if (!mStatement || mNoCheque.GetText(shown)[0] == 0)
        mNoCheque.SetText(number);
}

void ORVOperationDialog::CalculateMonth(unsigned int date)
{
    if (mMonthByHand || date == 0)
        return;
    ORVCompteDefaultValues defaults;
    mCompte->GetDefaultValues(&defaults);
    const unsigned short month = ORVRelativeMonth(defaults.mois, CPGetMonth(date));
    // A result outside 1 to 12 leaves the month as it is. mMemMonth follows the computed value, so
    // selecting that same month is not taken for a choice by hand.
    if (month >= 1 && month <= 12) {
        mMois.SetValue(static_cast<short>(month));
        mMemMonth = month;
    }
}

// Securities ----------------------------------------------------------------------

void ORVOperationDialog::SetTitreQuantity(double quantity)
{
    // The sign gives the side: -5 becomes a debit of 5, and 0 counts as a debit.
    const MontantType type = quantity > 0 ? kMontantCredit : kMontantDebit;
    mQuantity = std::fabs(quantity);
    SetType(type);
    CPResourceSet& titres = mCompte->GetTitres();
    if (mTitre != 0 && titres.ResourceExists(mTitre)) {
        Titre titre;
        titres.GetResource(mTitre, &titre, sizeof titre);
        // The amount is the quantity at the price for that side: -10 at a coursVente of 12.5 shows
        // 125 as a debit. A reconciled operation keeps its amount.
        if (ShownStatus() != kOpPointee) {
            unsigned char text[256];
            const double cours = type == kMontantDebit ? titre.coursVente : titre.coursAchat;
            FormatMontant(std::fabs(quantity * cours), text);
            CPStrRemoveLeadingDecimals(text);
            mMontant.SetText(text);
            mMontant.SelectAllText();
        }
        SetDialogTitle(nullptr);
    } else {
        unsigned char title[256];
        // Without a known security the window gets a generic title directly, and mBaseTitle is not
        // touched.
        SetTitle(ListString(375, quantity > 0 ? 10 : 11, title));
    }
}

// Asks again until the answer reads as a number. The sign of the answer sets the side, so -3 gives
// a debit of 3. Refusing returns false with the quantity and the items unchanged.
bool ORVOperationDialog::AskTitreQuantity()
{
    for (;;) {
        unsigned char answer[256];
        MacNumToStr(mQuantity, answer, mGroup->GetTitresQtyDecimals(), mGroup->GetThousands());
        CPStrRemoveLeadingDecimals(answer);
        if (!CPAskDialog(353, 7, answer))
            return false;
        double value = 0;
        if (MacStrToNum(answer, &value)) {
            SetTitreQuantity(value);
            return true;
        }
        CPAlertDialog(351, 9);
    }
}

// Predefined operations -----------------------------------------------------------

bool ORVOperationDialog::SetOpPredefinie(OpPredefinie& record, bool ask)
{
    CPDate date = record.date;
    // No dialog asks for the date: today's, or in statement mode the one shown, is put in and then
    // selected for the user to change.
    if (record.askForDate)
        date = mStatement ? mDate.GetDate(false) : CPGetDate();

    unsigned char amount[256] = {0};
    // An amount to be asked for is requested here if `ask` is set, and otherwise stays empty for
    // the user to type. The refusal returns before any item is changed, so the dialog stays as it
    // was.
    if (mStatement || !record.askForMontant) {
        CPStrCopy(record.montant, amount);
    } else if (ask) {
        if (!CPAskDialog(353, 4, amount) || amount[0] == 0) {
            CPBeep();
            return false;
        }
    }
    // The month is reinterpreted as an unsigned 16-bit value: 65535 gives -1 and 65533 gives -3,
    // relative to the date's month. Smaller values are taken as the month itself.
    const auto rule = static_cast<unsigned short>(record.mois);
    unsigned short month = 0;
    if (rule >= 65533)
        month = ORVRelativeMonth(static_cast<short>(rule - 65536), CPGetMonth(date));
    else
        month = rule;

    if (!mStatement) {
        // The former side is remembered, so a later SetType with the new one still sees a change.
        // A status shown as reconciled is not replaced by the record's.
        const MontantType before = ShownType();
        if (record.debCred == kMontantDebit || record.debCred == kMontantCredit)
            mType.SetValue(static_cast<short>(record.debCred + 1));
        mMontant.SetText(amount);
        if (ShownStatus() != kOpPointee)
            mStatus.SetValue(static_cast<short>(record.status + 1));
        mMemType = before;
    }
    mDate.SetDate(date);
    mFictive.SetValue(record.fictive != 0);
    mMode.SetValue(record.mode);
    mMois.SetValue(static_cast<short>(month));
    mCategorie.SetValue(record.categorie);
    mTiers.SetValue(record.tiers);
    // The items were set directly rather than through SetMode and SetStatus, so the remembered
    // values are aligned by hand to keep those rules from firing for this change.
    mMemMode = record.mode;
    mMemStatus = record.status;
    mMemTva = record.tva;
    // The former book must be dropped and the new mode already shown, so that CalculateNoCheque
    // looks up the book that goes with this mode.
    mChequier = 0;
    mTarget = 0;
    mNoCheque.SetText(kEmpty);
    CalculateNoCheque();
    if (!mStatement)
        CalculateDatePointe(date);

    unsigned char libelle[256];
    CPStrCopy(record.libelle, libelle);
    ORVDicoVariables words(mCompte, mCompte);
    CPEvaluateString(libelle, true, words, kORVVariableOpen, kORVVariableClose);
    // One length byte and 99 characters, which is also the limit given to the label item.
    unsigned char cut[100];
    CopyCut(libelle, cut, 99);
    mLibelle->SetText(cut);

    short target = record.virement;
    // The record's own target comes first; the payment mode is consulted only when it has none.
    if (target == 0 && !mCompte->GetVirementTarget(record.mode, &target, mPosition, true))
        target = 0;
    mTarget = target;
    SetDialogTitle(nullptr);

    // The selection lands on what is left to fill in: the date before the amount, and the label
    // when neither is asked for.
    if (record.askForDate)
        mDate.SelectAllText();
    else if (record.askForMontant && !mStatement)
        mMontant.SelectAllText();
    else
        mLibelle->SelectAllText();
    return true;
}
