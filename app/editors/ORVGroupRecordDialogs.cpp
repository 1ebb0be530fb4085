/*
 * Runs the modal editors for the records of a group: category, allocation, post, currency and
 * member account, plus the two budget dialogs that pick a function and edit a formula. The record
 * editors fill their items from the caller's name and record, loop on hits, and write both back
 * only once OK is accepted, so a cancelled dialog leaves them as they were. The three editors with
 * a colour go through one shared loop, while the currency editor has its own because it must know
 * which item was hit before. Functions offered for budget formulas come from a factory that has to
 * be installed beforehand; without it only the standard functions are listed.
 */
#include "app/editors/ORVGroupRecordDialogs.h"

#include <cmath>
#include <cstring>

#include "app/account/datasets/ORVCompteFileType.h"
#include "app/editors/ORVColorPair.h"
#include "app/editors/ORVEditorSupport.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVDialogPositions.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVUserRecords.h"
#include "framework/accounting/CPDeviseZoneEuro.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPStackDialog.h"
#include "framework/languages/CPFormule.h"
#include "framework/persistence/CPFileUtils.h"

namespace {

constexpr short kCategorieDialogID = 1002;
constexpr short kAffectationDialogID = 1003;
constexpr short kUserCompteDialogID = 1100;
constexpr short kDeviseDialogID = 1101;
constexpr short kPosteDialogID = 1102;
constexpr short kBudgetApplyDialogID = 1104;
constexpr short kOK = 1;
constexpr short kCancel = 2;

constexpr short kCategorieTypesMenu = 57;
constexpr short kCategorieTypesList = 661;
constexpr short kAppStringsList = 350;
constexpr short kEpargneEntry = 70;
constexpr short kRealiseEntry = 64;
constexpr short kBudgeteEntry = 66;
constexpr short kTextsList = 443;
constexpr short kRefSymbolEntry = 12;
constexpr short kRealiseParensEntry = 13;
constexpr short kBudgeteParensEntry = 14;
constexpr short kDeviseNamesList = 359;
constexpr short kDefaultCodeEntry = 16;
constexpr short kNewDeviseEntry = 17;
constexpr short kLocateList = 270;
constexpr short kLocateEntry = 15;
constexpr short kFunctionsTitleEntry = 12;
// Told when a member's file cannot be referred to from the group file.
constexpr const char* kNoAliasMessage = "Impossible de créer la référence au compte « ^1 » !";
// The rows hidden in the category editor are this high.
constexpr short kCategorieHiddenRows = 80;
// Decides only whether a beep is heard: a reference rate typed as 1.00005 returns to 1 silently,
// one typed as 1.001 returns to 1 with a beep.
constexpr double kRateTolerance = 0.0001;
// First letter in the lowest byte and a space as the fourth character. It is compared with the
// codes the preferences return, so it must keep their byte layout.
constexpr unsigned int kEuroCode = 'E' | ('U' << 8) | ('R' << 16) | (' ' << 24);

// The entry of each row of the category's "Type" pop-up in string list 661
// (0: "Epargne" of list 350).
constexpr short kCategorieTypeTexts[] = {1, 3, 5, 7, 10, 11, 15, 18, 21, 19, 14, 0};

// Turns the record's type and flags into a row of the "Type" pop-up. The tests run in order and
// the first match wins; a record with none of the specific flags falls to the "other" row of its
// type. Type 0 is treated as an expense, and an unknown type shows as a sale. The values returned
// are used as pop-up positions, so they must follow the order of kCategorieTypeTexts.
short CategorieTypeEntry(const Categorie& record)
{
    switch (record.type) {
        case 0:
        case kCategorieDepense:
            if (record.IsAchat())
                return kORVCategorieAchat;
            if (record.IsCotisationSociale())
                return kORVCategorieCotisationSociale;
            if (record.IsTaxeChambre())
                return kORVCategorieTaxeChambre;
            if (record.IsFormationProfessionnelle())
                return kORVCategorieFormation;
            if (record.IsPrelevementLiberatoire())
                return kORVCategoriePrelevement;
            return kORVCategorieAutresDepenses;
        case kCategorieRecette:
            if (record.IsVente())
                return kORVCategorieVente;
            if (record.IsPrestationBIC())
                return kORVCategoriePrestationBIC;
            if (record.IsPrestationBNC())
                return kORVCategoriePrestationBNC;
            if (record.IsHonoraires())
                return kORVCategorieHonoraires;
            return kORVCategorieAutresRecettes;
        case kCategorieEpargne: return kORVCategorieEpargne;
        default: return kORVCategorieVente;
    }
}

// The inverse of CategorieTypeEntry, run on OK even if the pop-up was not touched. A record of
// type 0 without flags therefore shows as "other expenses" and goes through
// ClearType(kCategorieDepense) when confirmed. An entry outside the list changes nothing. A new
// row needs a case here, one in CategorieTypeEntry and its text in kCategorieTypeTexts.
void ApplyCategorieType(short entry, Categorie& record)
{
    switch (entry) {
        case kORVCategorieVente: record.SetVente(); break;
        case kORVCategoriePrestationBIC: record.SetPrestationBIC(); break;
        case kORVCategoriePrestationBNC: record.SetPrestationBNC(); break;
        case kORVCategorieHonoraires: record.SetHonoraires(); break;
        case kORVCategorieAutresRecettes: record.ClearType(kCategorieRecette); break;
        case kORVCategorieAchat: record.SetAchat(); break;
        case kORVCategorieCotisationSociale: record.SetCotisationSociale(); break;
        case kORVCategorieTaxeChambre: record.SetTaxeChambre(); break;
        case kORVCategorieFormation: record.SetFormationProfessionnelle(); break;
        case kORVCategoriePrelevement: record.SetPrelevementLiberatoire(); break;
        case kORVCategorieAutresDepenses: record.ClearType(kCategorieDepense); break;
        case kORVCategorieEpargne: record.ClearType(kCategorieEpargne); break;
        default: break;
    }
}

// The modal loop the three colour editors share: `ok` writes the record
// once the dialog is valid.
template <typename WriteRecord>
bool RunColorEditor(CPDialog& dialog, ORVColorPair& color, WriteRecord ok)
{
    // Stays in scope until the loop has returned, and uses the same stored position as the
    // currency, account and formula dialogs. The position given to the colour editors' callers
    // goes to the colour pair instead, not here.
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();
    color.Update();
    return ORVRunEditorLoop(
        dialog,
        [&](short hit) {
            // True means the hit was dealt with here; other hits are handed back to the shared
            // loop. The colour is redrawn only after a hit the pair has taken.
            if (!color.Handle(hit))
                return false;
            color.Update();
            return true;
        },
        ok);
}

// The factory lives in a function-local static, built on first use, so it can be installed from
// another unit's start-up code whatever the initialisation order. It is empty until
// ORVSetBudgetFunctionsFactory is called.
ORVBudgetFunctionsFactory& BudgetFunctionsFactory()
{
    static ORVBudgetFunctionsFactory factory;
    return factory;
}

// Byte 0 is the length, so it is compared first and then only that many bytes are read; leftovers
// further on in the buffers don't count. The comparison is exact, case included, and two empty
// strings are equal.
bool SamePascal(const unsigned char* a, const unsigned char* b)
{
    return a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0;
}

}  // namespace

// The record is read at once and must not be null. The name buffer must have room for a length
// byte and 255 characters, since up to that many are copied back on OK.
bool ORVRunCategorieDialog(unsigned char* name, Categorie* record, bool nameUnselected, short decimals, bool thousands,
                           Point* position)
{
    CPDialog dialog(kCategorieDialogID, nullptr, nullptr, kOK, kCancel, 0, 0, 0);
    CPDialogTextItem nameItem(&dialog, kORVCategorieName, name, !nameUnselected, true, 255);
    CPDialogPopUpItem type(&dialog, kORVCategorieType, kCategorieTypesMenu, 1);
    CPDialogNumTextItem objectif(&dialog, kORVCategorieObjectif, record->objectif, decimals, thousands, false);
    ORVColorPair color(dialog, kORVCategorieColorBox, kORVCategorieColorName, record->colorID, position);

    // Deleting row 1 repeatedly empties the menu, as the rows below move up each time. The rows
    // are then added in table order, which gives them the positions that CategorieTypeEntry and
    // ApplyCategorieType work with.
    while (type.GetNbOfItems() > 0)
        type.DeleteItem(1);
    unsigned char text[256];
    for (const short entry : kCategorieTypeTexts) {
        if (entry == 0)
            CPStrGet(kAppStringsList, kEpargneEntry, text);
        else
            CPStrGet(kCategorieTypesList, entry, text);
        type.AddItem(text);
    }
    // Has to follow the filling of the pop-up, since the row it selects does not exist before.
    type.SetValue(CategorieTypeEntry(*record));
    // No budget item, family, accounting number nor export options here.
    dialog.ShowHideItems(9, 10, false);
    dialog.ShowHideItems(13, 18, false);
    // The two buttons move up by the height of the hidden rows and the window shrinks by the same
    // 80, so their distance from the bottom edge stays the same. This happens before the shared
    // loop shows the dialog.
    dialog.MoveItems(kOK, kCancel, 0, -kCategorieHiddenRows);
    dialog.Resize(0, -kCategorieHiddenRows);

    return RunColorEditor(dialog, color, [&] {
        nameItem.GetText(text);
        CPStrCopy(text, name, 255);
        record->objectif = objectif.GetNum();
        record->colorID = color.GetColorID();
        ApplyCategorieType(type.GetValue(), *record);
    });
}

// Same pattern as the category editor without the type: the name, target amount and colour are
// written together in the OK callback. Name and record must both be valid pointers.
bool ORVRunAffectationDialog(unsigned char* name, Affectation* record, short decimals, bool thousands, Point* position)
{
    CPDialog dialog(kAffectationDialogID, nullptr, nullptr, kOK, kCancel, 0, 0, 0);
    CPDialogTextItem nameItem(&dialog, kORVAffectationName, name, true, true, 255);
    CPDialogNumTextItem objectif(&dialog, kORVAffectationObjectif, record->objectif, decimals, thousands, false);
    ORVColorPair color(dialog, kORVAffectationColorBox, kORVAffectationColorName, record->colorID, position);
    return RunColorEditor(dialog, color, [&] {
        unsigned char text[256];
        CPStrCopy(nameItem.GetText(text), name, 255);
        record->objectif = objectif.GetNum();
        record->colorID = color.GetColorID();
    });
}

// Only a name and a colour are edited here, so no number format is passed in.
bool ORVRunPosteDialog(unsigned char* name, Poste* record, Point* position)
{
    CPDialog dialog(kPosteDialogID, nullptr, nullptr, kOK, kCancel, 0, 0, 0);
    CPDialogTextItem nameItem(&dialog, kORVPosteName, name, true, true, 255);
    ORVColorPair color(dialog, kORVPosteColorBox, kORVPosteColorName, record->colorID, position);
    return RunColorEditor(dialog, color, [&] {
        unsigned char text[256];
        CPStrCopy(nameItem.GetText(text), name, 255);
        record->colorID = color.GetColorID();
    });
}

// Entry 1 of the currency set is the reference, whose rate and base are both held at 1. The name
// serves as the currency's code, which is why its field takes three characters at most. `name` is
// both the key used to recognise the reference and the output written on OK.
bool ORVRunDeviseDialog(ORVUserPreferences& group, unsigned char* name, Devise* record, bool thousands)
{
    const DeviseCode refCode = group.GetDeviseRef();
    unsigned char refName[256] = {0};
    ORVUserDevisesSet& devises = group.GetDevises();
    // The existence test comes first, so the name of entry 1 is not asked for when the set has
    // none.
    const bool isRef = devises.ResourceExists(1) && SamePascal(devises.GetResourceName(1, refName), name);

    unsigned char shown[256];
    unsigned char text[256];
    CPStrCopy(name, shown, 255);
    // A currency still carrying the placeholder name for new entries shows a default code instead.
    // Only the displayed copy changes; the caller's name stays as it is until OK.
    if (SamePascal(name, CPStrGet(kDeviseNamesList, kNewDeviseEntry, text)))
        CPStrGet(kDeviseNamesList, kDefaultCodeEntry, shown);

    CPDialog dialog(kDeviseDialogID, nullptr, nullptr, kOK, kCancel, 0, 0, 0);
    CPDialogTextItem nameItem(&dialog, kORVDeviseName, shown, true, true, 3);
    // One byte of the record's string type holds the length, so the field accepts sizeof minus 1
    // characters, the same limit as the copy back on OK.
    CPDialogTextItem symbol(&dialog, kORVDeviseSymbol, record->symbol, false, sizeof(DevSymbol) - 1);
    CPDialogTextItem monnaie(&dialog, kORVDeviseMonnaie, record->monnaie, false, sizeof(Monnaie) - 1);
    CPDialogNumTextItem taux(&dialog, kORVDeviseTaux, record->taux, 5, thousands, false);
    // The base is stored as a double but edited as a whole number, so it is rounded to the
    // nearest: 99.6 would show as 100.
    CPDialogNotNullLongTextItem base(&dialog, kORVDeviseBase, static_cast<std::int64_t>(std::llround(record->base)),
                                     false);
    unsigned char refSymbol[256];
    unsigned char line[256];
    CPStrInsertVar(CPStrGet(kTextsList, kRefSymbolEntry, line), 1, group.GetDeviseSymbol(short{1}, refSymbol));
    dialog.SetStaticItemText(kORVDeviseRefSymbol, line);
    const unsigned char empty[1] = {0};
    dialog.SetStaticItemText(kORVDeviseOwnSymbol, empty);

    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();
    short previous = 0;
    for (;;) {
        const short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        // Runs on each positive hit before anything else is decided, so the label follows what is
        // typed in the symbol field.
        dialog.SetStaticItemText(kORVDeviseOwnSymbol, symbol.GetText(text));
        // A previous hit in the rate field and a current one elsewhere means that the user has
        // just left it. The reference's rate is then put back to 1 in the field, whether or not it
        // was far enough off to beep. OK also counts as leaving, so this runs before the values
        // are read.
        if (isRef && previous == kORVDeviseTaux && hit != kORVDeviseTaux) {
            if (std::fabs(taux.GetNum() - 1.0) > kRateTolerance)
                CPBeep();
            taux.SetNum(1.0);
        }
        // Same rule for the base, compared exactly because it is a whole number.
        if (isRef && previous == kORVDeviseBase && hit != kORVDeviseBase && base.GetLong() != 1) {
            CPBeep();
            base.SetLong(1);
        }
        // Must come after both checks, which need the item of the hit before this one.
        previous = hit;
        if (hit == kOK) {
            nameItem.GetText(text);
            const DeviseCode code = group.DeviseNameToCode(text);
            // A dialog that is not valid stays open with nothing written; the name, record and
            // return value are only touched past this point.
            if (!dialog.IsValidDialog())
                continue;
            CPStrCopy(text, name, 3);
            CPStrCopy(monnaie.GetText(text), record->monnaie, sizeof(Monnaie) - 1);
            CPStrCopy(symbol.GetText(text), record->symbol, sizeof(DevSymbol) - 1);
            double rate = 0;
            // Between the euro and a currency of its zone the fixed rate replaces whatever was
            // typed, with a base of 1. The direction depends on which side is the reference: for a
            // rate of 4, the record gets 0.25 when the euro is the reference and 4 when the record
            // is the euro. These cases are tested before the plain reference and the typed values.
            if (refCode == kEuroCode && CPIsDeviseZoneEuro(code, &rate)) {
                record->taux = 1.0 / rate;
                record->base = 1;
            } else if (code == kEuroCode && CPIsDeviseZoneEuro(refCode, &rate)) {
                record->taux = rate;
                record->base = 1;
            } else if (isRef) {
                record->taux = 1;
                record->base = 1;
            } else {
                record->taux = taux.GetNum();
                record->base = static_cast<double>(base.GetLong());
            }
            return true;
        }
        if (dialog.HandleDefaultAction(hit))
            return false;
    }
}

// An alias of 0 marks a new member, whose file the user is asked to choose; otherwise the existing
// alias is resolved to its file first. If either step fails, the function returns false without
// opening the dialog. The member's name is not typed: it is taken from the file on OK.
bool ORVRunUserCompteDialog(ORVUserPreferences& group, unsigned char* name, CPFileSpec* groupFile, UserCompte* record)
{
    CPFileSpec file;
    const bool hadAlias = record->alias != 0;
    if (hadAlias) {
        unsigned char prompt[256];
        CPStrInsertVar(CPStrGet(kLocateList, kLocateEntry, prompt), 1, name);
        unsigned int types[1] = {kCompteFileType};
        if (!group.ResolveAliasResource(record->alias, true, prompt, types, 1, groupFile, &file))
            return false;
    } else if (!group.ChooseNewCompte(&file)) {
        return false;
    }

    unsigned char title[256] = {0};
    CPGetFileName(file, title, true);
    CPDialog dialog(kUserCompteDialogID, nullptr, title, kOK, kCancel, 0, 0, 0);
    CPDialogCheckBox solde(&dialog, kORVUserCompteSolde, record->solde != 0);
    CPDialogCheckBox tresor(&dialog, kORVUserCompteTresor, record->tresor != 0);
    CPDialogCheckBox bilan(&dialog, kORVUserCompteBilan, record->bilan != 0);
    CPDialogCheckBox filters(&dialog, kORVUserCompteFilters, record->filters != 0);
    CPDialogCheckBox titres(&dialog, kORVUserCompteTitres, record->titres != 0);
    CPDialogCheckBox budget(&dialog, kORVUserCompteBudget, record->budget != 0);
    CPDialogCheckBox echeancier(&dialog, kORVUserCompteEcheancier, record->echeancier != 0);
    CPDialogCheckBox save(&dialog, kORVUserCompteSave, record->save != 0);
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();
    // Tells a failed alias apart from a cancelled dialog, since the OK callback returns no result
    // of its own. It changes only inside that callback.
    bool linked = true;
    const bool accepted = ORVRunEditorLoop(
        dialog,
        [&](short hit) {
            if (hit != kORVUserCompteFile)
                return false;
            CPFileSpec other;
            // The choice goes into a separate spec, so giving up on it keeps the current file and
            // title. The alias is not touched until OK.
            if (group.ChooseNewCompte(&other)) {
                file = other;
                CPGetFileName(file, title, true);
                dialog.SetTitle(title);
            }
            return true;
        },
        [&] {
            // The alias number is worked on in a local copy and reaches the record only if the
            // update or creation succeeds. On failure the callback leaves before writing the
            // record or the name.
            short alias = record->alias;
            linked = hadAlias ? group.UpdateAliasResource(alias, groupFile, file)
                              : group.MakeAliasResource(groupFile, file, &alias);
            if (!linked)
                return;
            // Starting from a copy of the record keeps the fields that have no check box here, and
            // the record is then replaced in one assignment.
            UserCompte written = *record;
            written.alias = alias;
            written.solde = solde.GetValue();
            written.tresor = tresor.GetValue();
            written.bilan = bilan.GetValue();
            written.filters = filters.GetValue();
            written.titres = titres.GetValue();
            written.budget = budget.GetValue();
            written.echeancier = echeancier.GetValue();
            written.save = save.GetValue();
            *record = written;
            CPGetFileName(file, name, true);
        });
    if (accepted && !linked) {
        // A member whose file cannot be found is worth nothing: the entry
        // stays as it was.
        unsigned char message[256];
        // The title holds the name of the file last chosen, which may differ from the member's
        // current name.
        CPStrInsertVar(CPUtf8ToPString(kNoAliasMessage, message), 1, title);
        CPAlertDialog(message);
        return false;
    }
    return accepted;
}

// Replaces the previous factory; passing an empty one brings back the standard functions alone.
void ORVSetBudgetFunctionsFactory(ORVBudgetFunctionsFactory factory)
{
    BudgetFunctionsFactory() = std::move(factory);
}

bool ORVHasBudgetFunctionsFactory()
{
    return static_cast<bool>(BudgetFunctionsFactory());
}

// A new provider is built for each call and dropped on return. If there is no factory, or it
// returns null, the standard functions are used directly. The selected index is local, so each
// call starts from 0.
bool ORVUserBudgetChooseFunctionDialog(unsigned char* text)
{
    CPStandardFunctions standard;
    // Declared after `standard` so that it is destroyed first: the factory receives a pointer to
    // `standard`, which must outlive what it builds.
    std::unique_ptr<CPFunctionsProvider> budget;
    if (BudgetFunctionsFactory())
        budget = BudgetFunctionsFactory()(&standard);
    CPFunctionsProvider* chain = budget ? budget.get() : &standard;
    unsigned char title[256];
    CPStrGet(kLocateList, kFunctionsTitleEntry, title);
    short index = 0;
    return CPChooseFunctionDialog(title, chain, &index, text, &gEnumerationDialogPos, 0, 0);
}

// Edits the formula in a copy held by the text item. The function, actual and budgeted buttons
// insert text into it, and the caller's string, which needs room for 255 characters and a length
// byte, is replaced only on OK.
bool ORVUserBudgetApplyDialog(unsigned char* formula)
{
    CPDialog dialog(kBudgetApplyDialogID, nullptr, nullptr, kOK, kCancel, 0, 0, 0);
    CPDialogTextItem formulaItem(&dialog, kORVBudgetApplyFormula, formula, true, true, 255);
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();
    unsigned char text[256];
    unsigned char parens[256];
    return ORVRunEditorLoop(
        dialog,
        [&](short hit) {
            if (hit == kORVBudgetApplyFunctions) {
                // A cancelled choice inserts nothing, but the hit still counts as handled.
                if (ORVUserBudgetChooseFunctionDialog(text))
                    formulaItem.InsertText(text);
                return true;
            }
            if (hit != kORVBudgetApplyRealise && hit != kORVBudgetApplyBudgete)
                return false;
            const bool realise = hit == kORVBudgetApplyRealise;
            // The inserted text is joined from two string resources, the word and then its
            // parenthesised part, cut at 255 characters to fit the Pascal string. The flag picks
            // both halves, so they always belong to the same button.
            CPStrGet(kAppStringsList, realise ? kRealiseEntry : kBudgeteEntry, text);
            CPStrConcat(text, CPStrGet(kTextsList, realise ? kRealiseParensEntry : kBudgeteParensEntry, parens), 255);
            formulaItem.InsertText(text);
            return true;
        },
        [&] { CPStrCopy(formulaItem.GetText(text), formula, 255); });
}
