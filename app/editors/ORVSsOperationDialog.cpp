/*
 * Edits a split line through dialog items rather than on the line itself. EditSousOperation builds
 * the formula functions and variable providers for one run, fills the items through
 * SetSousOperation, then loops on item hits until the line is accepted or the dialog ends.
 * Predefined lines, whether from the caller, the chooser or the pop-up, pass through
 * ApplyPredefined into SetSousOpPredefinie, which fills the items. Accept reads the items back and
 * replaces the line in one assignment, once the amount is known. The object outlives a run: the
 * layout change made by LayOut persists, while the variables button is rebuilt each time.
 */
#include "app/editors/ORVSsOperationDialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVOperationProviders.h"
#include "app/editors/ORVEditorSupport.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVDialogPositions.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/dialogs/CPStackDialog.h"
#include "framework/languages/CPFormule.h"
#include "framework/languages/CPVariables.h"

namespace {

constexpr short kSsOperationDialogID = 1202;
constexpr short kSsOpTypeMenu = 17;
constexpr short kSsOpCategoriesMenu = 16;
constexpr short kSsOpMonthsMenu = 14;
constexpr short kSsOpTiersMenu = 58;
constexpr short kSsOpPredefiniesMenu = 27;
constexpr short kSsOpMaxLibelle = 99;

const unsigned char kSsOpEmpty[1] = {0};

}  // namespace

// The account must not be null: its categories, tiers and predefined lines are fetched while the
// members are being built. mVariables stays null here because it needs providers that exist only
// during a run.
ORVSsOperationDialog::ORVSsOperationDialog(ORVUserPreferences* group, ORVCompte* compte, Point* position)
    : CPDialog(kSsOperationDialogID, nullptr, nullptr, kORVSsOpOK, kORVSsOpCancel, 0, 0, 0),
      mGroup(group),
      mCompte(compte),
      mLibelle(std::make_unique<ORVSsOpLibelleTextItem>(this, this, kORVSsOpLibelle, kSsOpEmpty, true, kSsOpMaxLibelle,
                                                        compte)),
      mType(this, kORVSsOpType, 0, kSsOpTypeMenu, 0, position, false),
      mMontant(this, kORVSsOpMontant, kSsOpEmpty, false, 255),
      mLine(this, kORVSsOpLine, true),
      mCategorie(this, kORVSsOpCategorie, 0, kSsOpCategoriesMenu, &compte->GetCategories(), 0, false, false, false,
                 false, position, false),
      mMois(this, kORVSsOpMois, 0, kSsOpMonthsMenu, 0, position, false),
      mTiers(this, kORVSsOpTiers, 0, kSsOpTiersMenu, &compte->GetTiers(), 0, false, false, false, false, position,
             false),
      mPredefinies(this, kORVSsOpPredefiniesPopUp, &compte->GetSousOpPredefinies(), kSsOpPredefiniesMenu, 0, false,
                   false, false, false, false),
      mPosition(position)
{
}

ORVSsOperationDialog::~ORVSsOperationDialog() = default;

// The type item counts from 1, so the setters store the type plus one. Here 2 reads as credit and
// any other value as debit.
MontantType ORVSsOperationDialog::ShownType() const
{
    return mType.GetValue() == 2 ? kMontantCredit : kMontantDebit;
}

unsigned char* ORVSsOperationDialog::FormatMontant(double value, unsigned char* out) const
{
    return MacNumToStr(value, out, mGroup->GetDecimals(), mGroup->GetThousands());
}

void ORVSsOperationDialog::SetDialogTitle(bool isNew, bool duplicate)
{
    unsigned char title[256];
    // A duplicate takes precedence over isNew: it gets string 6 whatever isNew says. Otherwise a
    // new line gets 5 and an existing one 7.
    CPStrGet(443, duplicate ? 6 : isNew ? 5 : 7, title);
    SetTitle(title);
}

void ORVSsOperationDialog::LayOut(bool showTVA)
{
    ShowHideItems(kORVSsOpAffectationCaption, kORVSsOpAffectationCaption + 2, false);
    ShowHideItems(kORVSsOpAffaireCaption, kORVSsOpAffaireCaption + 2, false);
    // The VAT rows are taken out at most once per object. Without mTVARemoved, a second run would
    // shift the items and shrink the window again.
    if (showTVA || mTVARemoved)
        return;
    // The gap between the type item and the item after the VAT caption serves as the height to
    // close up. With a gap of 24, the items from the VAT caption onwards and the three button
    // items 1 to 3 move up by 24, and the window loses 24 in height.
    const short d = GetItemsDeltaVPos(kORVSsOpType, kORVSsOpTvaCaption + 1);
    MoveItems(kORVSsOpTvaCaption, kORVSsOpPredefiniesPopUp, 0, static_cast<short>(-d));
    MoveItems(kORVSsOpOK, kORVSsOpPredefinies, 0, static_cast<short>(-d));
    Resize(0, static_cast<short>(-d));
    ShowHideItems(kORVSsOpTvaCaption, kORVSsOpSaisieHT, false);
    mTVARemoved = true;
}

// The run -------------------------------------------------------------------------

bool ORVSsOperationDialog::EditSousOperation(bool isNew, bool duplicate, Operation& op, short predefined,
                                             SousOperation* line)
{
    const ORVCompteListPrefs prefs = ORVReadRegisterPrefs(mCompte);
    ORVOperationFunctions opFunctions(mCompte, &op);
    // An existing line's present amount is handed over separately, and 0 for a new line, which has
    // contributed nothing yet.
    ORVSsOperationFunctions functions(&opFunctions, &op, line, isNew ? 0 : line->montant);
    ORVOperationVariables opVariables(mCompte, &op);
    ORVSsOperationVariables variables(&opVariables, &op, line);
    ORVDicoVariables dico(mCompte, &variables);
    mScratch[0] = 0;
    // The button keeps a pointer to dico, a local of this run, so it cannot be reused from an
    // earlier run. The reset comes first because make_unique alone would build the new item while
    // the old one still stood on the same dialog item.
    mVariables.reset();
    mVariables = std::make_unique<ORVVariablesButtonItem>(this, kORVSsOpDico, kORVSsOpLibelle, &dico,
                                                          &mCompte->GetDico(), mScratch, mPosition);
    CPStackDialogPos placed(this, &gSousOperationDialogPos);
    // What the other split lines leave of the operation, fixed for the whole run. For an operation
    // of -100 with splits totalling -70, a new line gets -30; an existing line of -20 gets its own
    // amount back too, so -50.
    const double rest = op.montant - op.montantSousOp + (isNew ? 0 : line->montant);
    const bool vatApplies = mGroup->HasTVA() && mCompte->HasTVA();

    SetDialogTitle(isNew, duplicate);
    LayOut(vatApplies && !op.isATitre);
    if (op.isATitre) {
        line->tva = 0;
        line->montantTva = 0;
    }
    SetSousOperation(op, *line, false);
    // Automatic completion starts only when the preference asks for it, the line is new and its
    // label is empty (a Pascal string of length 0), so a label already present is not completed
    // over.
    mLibelle->SetModeAuto(prefs.saisieRapide && isNew && line->libelle[0] == 0, op, *line);
    Show();

    short pending = predefined;
    short previous = -1;
    for (;;) {
        // A predefined id given by the caller makes the first pass behave as if the predefined
        // button had been hit, without waiting for the user.
        const short hit = pending != 0 ? short{kORVSsOpPredefinies} : WaitForAction();
        if (hit <= 0)
            continue;
        // Moving from the label to another item ends automatic completion. The qualified name
        // reaches the base class's two-argument version, not the one that takes the operation and
        // the line.
        if (previous == kORVSsOpLibelle && hit != kORVSsOpLibelle)
            mLibelle->CPDialogAutoTextItem::SetModeAuto(false, false);
        previous = hit;
        switch (hit) {
            case kORVSsOpOK:
                if (Accept(line, functions, variables))
                    return true;
                break;
            case kORVSsOpPredefinies: {
                // The pending id is cleared before use so that it is applied once; later hits on
                // the button find 0 and open the chooser.
                short id = pending;
                pending = 0;
                if (id == 0 && !ORVCompteChooseSsOpPredefinieDialog(mCompte, &id, nullptr, nullptr, mPosition)) {
                    mLibelle->CPDialogAutoTextItem::SetModeAuto(false, false);
                    break;
                }
                ApplyPredefined(id, op, *line, functions);
                break;
            }
            case kORVSsOpDico:
                // The selection must be in mScratch before the default handling runs, since the
                // variables button holds that buffer and its chooser names a new dictionary word
                // from it.
                mLibelle->GetSelectedText(mScratch);
                HandleDefaultAction(hit);
                break;
            case kORVSsOpComplement: Complement(rest); break;
            case kORVSsOpPredefiniesPopUp:
                if (mPredefinies.GetNbOfItems() > 0) {
                    mPredefinies.HandleMouseDown();
                    const short id = mPredefinies.GetValue();
                    // The choice is read first, then the pop-up goes back to 0 so that it keeps no
                    // selection after the line is applied.
                    mPredefinies.SetValue(0);
                    ApplyPredefined(id, op, *line, functions);
                }
                break;
            default:
                // Cancel has no case of its own and arrives here. When the default handling
                // returns true, the run ends without Accept having written the line.
                if (HandleDefaultAction(hit))
                    return false;
                break;
        }
    }
}

// The form shows an unsigned amount with a separate type: a rest of -30 becomes 30 with debit, and
// a rest of 0 counts as credit.
void ORVSsOperationDialog::Complement(double rest)
{
    unsigned char text[256];
    mMontant.SetText(FormatMontant(std::fabs(rest), text));
    mType.SetValue(static_cast<short>((rest >= 0 ? kMontantCredit : kMontantDebit) + 1));
}

bool ORVSsOperationDialog::ApplyPredefined(short id, Operation& op, SousOperation& line,
                                           ORVSsOperationFunctions& functions)
{
    CPResourceSet& set = mCompte->GetSousOpPredefinies();
    bool applied = false;
    // An id of 0, or one no longer in the set, applies nothing, but automatic completion is still
    // switched off below.
    if (id != 0 && set.ResourceExists(id)) {
        SousOpPredefinie record;
        set.GetResource(id, &record, sizeof record);
        applied = SetSousOpPredefinie(op, record, functions);
    }
    mLibelle->SetModeAuto(false, op, line);
    return applied;
}

bool ORVSsOperationDialog::Accept(SousOperation* line, ORVSsOperationFunctions& functions,
                                  CPVariablesProvider& variables)
{
    if (!IsValidDialog())
        return false;
    const MontantType type = ShownType();
    unsigned char text[256];
    mMontant.GetText(text);
    double amount = 0;
    short error = 0;
    short errorPos = 0;
    short errorLen = 0;
    double typed = 0;
    DeviseCode code = 0;
    // The currency is looked for before the formula is evaluated, because a number followed by a
    // symbol may fail as a formula and still be a valid amount.
    const bool inCurrency = mGroup->FindMontantOrigine(text, &typed, &code);
    if (!CPEvaluateFormule(text, &functions, &amount, &error, &errorPos, &errorLen)) {
        if (!inCurrency) {
            // The error position counts from 1 and the selection from 0: position 4 with length 2
            // selects 3 to 5.
            mMontant.SelectText(static_cast<short>(errorPos - 1), static_cast<short>(errorPos - 1 + errorLen));
            CPErrorDialog(error, 443, 8);
            return false;
        }
        // A number followed by a currency's symbol: its value in the
        // group's reference currency.
        amount = mGroup->DeviseToMontant(code, typed);
    }
    if (!inCurrency) {
        typed = 0;
        code = 0;
    }
    // An amount typed in the account's own currency is kept as typed, which avoids a detour
    // through the reference currency: 50 stays 50.
    if (inCurrency && code == mCompte->GetCompteDevise())
        amount = typed;

    // Working on a copy keeps the fields this form does not set, and leaves the caller's line
    // alone until everything is ready.
    SousOperation record = *line;
    // The sign comes from the type item: 25 with debit is stored as -25, and the original amount
    // follows the same rule.
    record.montant = type == kMontantDebit ? -amount : amount;
    record.montantOrigine = type == kMontantDebit ? -typed : typed;
    record.montantTva = 0;
    record.deviseOrigine = code;
    record.categorie = mCategorie.GetValue();
    record.mois = static_cast<CPMonth>(mMois.GetValue());
    record.tiers = mTiers.GetValue();
    unsigned char libelle[256];
    mLibelle->GetText(libelle);
    CPEvaluateString(libelle, true, variables, kORVVariableOpen, kORVVariableClose);
    // Expanding the variables can make the label longer than the field allowed, so it is cut to
    // the record's capacity, less the length byte.
    const unsigned char length = std::min<unsigned char>(libelle[0], sizeof record.libelle - 1);
    record.libelle[0] = length;
    std::memcpy(record.libelle + 1, libelle + 1, length);
    const auto decimals = static_cast<unsigned short>(mGroup->GetDecimals());
    record.montant = CPArrondi(record.montant, decimals);
    record.montantOrigine = CPArrondi(record.montantOrigine, decimals);
    record.montantTva = CPArrondi(record.montantTva, decimals);
    *line = record;
    return true;
}

// Filling -------------------------------------------------------------------------

void ORVSsOperationDialog::SetSousOperation(Operation& op, SousOperation& line, bool completion)
{
    mMemAmount = std::fabs(line.montant);
    mMemTva = line.tva;
    MontantType type = line.montant >= 0 ? kMontantCredit : kMontantDebit;
    // A zero amount carries no sign, so the operation decides: a zero line in an operation of -80
    // shows debit. An operation of 0 also gives debit, unless it is a security operation, which
    // gives credit.
    if (line.montant == 0)
        type = op.montant > 0 || (op.isATitre && op.montant >= 0) ? kMontantCredit : kMontantDebit;
    unsigned char text[256];
    // A line entered in another currency shows its original amount; the plain amount is the
    // fallback when there is no such currency or it cannot be formatted.
    if (line.deviseOrigine == 0 || !mGroup->GetMontantOrigineStr(std::fabs(line.montantOrigine), line.deviseOrigine,
                                                                 text, mGroup->GetDecimals(), mGroup->GetThousands()))
        FormatMontant(std::fabs(line.montant), text);
    mMontant.SetText(text);
    mLibelle->GetText(text);
    // The label is rewritten only when it differs, so a completion does not disturb text that
    // already matches.
    if (!CPStrEqual(text, line.libelle, true, true))
        mLibelle->SetText(line.libelle);
    mType.SetValue(static_cast<short>(type + 1));
    mCategorie.SetValue(line.categorie);
    if (!completion)
        mMois.SetValue(static_cast<short>(line.mois));
    mTiers.SetValue(line.tiers);
    if (!completion)
        mLibelle->SelectAllText();
}

bool ORVSsOperationDialog::SetSousOpPredefinie(Operation& op, SousOpPredefinie& record, ORVSsOperationFunctions&)
{
    unsigned char amount[256] = {0};
    // The amount stays text here and is evaluated in Accept. If it has to be asked for and none is
    // given, the return comes before any item has changed.
    if (!record.askForMontant) {
        CPStrCopy(record.montant, amount);
    } else if (!CPAskDialog(353, 4, amount) || amount[0] == 0) {
        CPBeep();
        return false;
    }
    MontantType type = op.montant > 0 ? kMontantCredit : kMontantDebit;
    if (record.debCred == kMontantDebit || record.debCred == kMontantCredit)
        type = record.debCred;
    const auto rule = static_cast<unsigned short>(record.mois);
    // Rules 65533 to 65535 are the negative values -3 to -1 held in 16 unsigned bits: 65535 -
    // 65536 gives -1, which is resolved against the operation's month. Smaller values are used as
    // the month itself.
    const unsigned short month = rule >= 65533 ? ORVRelativeMonth(static_cast<short>(rule - 65536), op.mois) : rule;

    mType.SetValue(static_cast<short>(type + 1));
    mMontant.SetText(amount);
    mMois.SetValue(static_cast<short>(month));
    mCategorie.SetValue(record.opCategorie ? op.categorie : record.categorie);
    mTiers.SetValue(record.opTiers ? op.tiers : record.tiers);
    mMemTva = record.tva;

    unsigned char libelle[256];
    CPStrCopy(record.libelle, libelle);
    ORVDicoVariables words(mCompte, mCompte);
    CPEvaluateString(libelle, true, words, kORVVariableOpen, kORVVariableClose);
    // Room for the length byte and the 99 characters of kSsOpMaxLibelle; the two sizes must change
    // together.
    unsigned char cut[100];
    CPStrCopy(libelle, cut, kSsOpMaxLibelle);
    mLibelle->SetText(cut);
    mLibelle->SelectAllText();
    return true;
}
