#pragma once
// The editors of the group's reference records: categories (dialog
// description 1002), assignments (1003), budget items (1102), currencies
// (1101) and the group's entries for its member accounts (1100); and the
// two dialogs that help to write a budget formula (1104 and the function
// chooser). Each answers true on OK with the name and the record written,
// false leaving both as they were.

#include <functional>
#include <memory>

#include "app/application/ORVRecordDialogs.h"

class CPFunctionsProvider;
class ORVUserPreferences;

// The items of description 1002.
enum : short {
    kORVCategorieOK = 1,
    kORVCategorieCancel = 2,
    kORVCategorieName = 4,
    kORVCategorieType = 6,
    kORVCategorieObjectif = 8,
    kORVCategorieColorBox = 11,
    kORVCategorieColorName = 12,
};
// The entries of its "Type" pop-up.
enum : short {
    kORVCategorieVente = 1,
    kORVCategoriePrestationBIC,
    kORVCategoriePrestationBNC,
    kORVCategorieHonoraires,
    kORVCategorieAutresRecettes,
    kORVCategorieAchat,
    kORVCategorieCotisationSociale,
    kORVCategorieTaxeChambre,
    kORVCategorieFormation,
    kORVCategoriePrelevement,
    kORVCategorieAutresDepenses,
    kORVCategorieEpargne,
};
// The items of descriptions 1003 and 1102.
enum : short {
    kORVAffectationName = 4,
    kORVAffectationObjectif = 6,
    kORVAffectationColorBox = 7,
    kORVAffectationColorName = 8,
    kORVPosteName = 4,
    kORVPosteColorBox = 5,
    kORVPosteColorName = 6,
};
// The items of description 1101.
enum : short {
    kORVDeviseName = 4,
    kORVDeviseSymbol = 7,
    kORVDeviseMonnaie = 9,
    kORVDeviseTaux = 11,
    kORVDeviseRefSymbol = 12,
    kORVDeviseBase = 13,
    kORVDeviseOwnSymbol = 14,
};
// The items of description 1100.
enum : short {
    kORVUserCompteFile = 3,
    kORVUserCompteSolde = 5,
    kORVUserCompteTresor,
    kORVUserCompteBilan,
    kORVUserCompteFilters,
    kORVUserCompteTitres,
    kORVUserCompteBudget,
    kORVUserCompteEcheancier,
    kORVUserCompteSave,
};
// The items of description 1104.
enum : short {
    kORVBudgetApplyFormula = 4,
    kORVBudgetApplyFunctions = 5,
    kORVBudgetApplyRealise = 6,
    kORVBudgetApplyBudgete = 7,
};

// The category's name (its text selected unless `nameUnselected`),
// objective, colour and kind (the special business kinds set their
// accounting number); amounts with `decimals` and digit grouping when
// `thousands`, the colour chooser at `position`.
bool ORVRunCategorieDialog(unsigned char* name, Categorie* record, bool nameUnselected, short decimals, bool thousands,
                           Point* position);
bool ORVRunAffectationDialog(unsigned char* name, Affectation* record, short decimals, bool thousands, Point* position);
bool ORVRunPosteDialog(unsigned char* name, Poste* record, Point* position);
// A currency of `group` under its code `name`: the reference currency and
// the former euro-zone currencies take their fixed rates whatever is typed.
bool ORVRunDeviseDialog(ORVUserPreferences& group, unsigned char* name, Devise* record, bool thousands);
// A member account's entry: its file is found first (asking the user where
// it is, or which file it is for an entry without one); false, showing no
// dialog, when none is found or chosen. On OK the entry's alias follows the
// file and the name becomes the file's; when no alias can be made the user
// is told and the answer is false, the entry unchanged.
bool ORVRunUserCompteDialog(ORVUserPreferences& group, unsigned char* name, CPFileSpec* groupFile, UserCompte* record);

// The budget formula functions, made in front of the given chain by the
// group's budget (a factory that subsystem installs; null removes it).
using ORVBudgetFunctionsFactory = std::function<std::unique_ptr<CPFunctionsProvider>(CPFunctionsProvider* parent)>;
void ORVSetBudgetFunctionsFactory(ORVBudgetFunctionsFactory factory);
bool ORVHasBudgetFunctionsFactory();

// The function chooser over the standard functions and the budget's: true
// when one was chosen, `text` (256 bytes) then holding its call text.
bool ORVUserBudgetChooseFunctionDialog(unsigned char* text);
// The formula of a budget item (at most 255 characters, not empty), with
// buttons that insert a function, "Réalisé()" or "Budgété()". True on OK.
bool ORVUserBudgetApplyDialog(unsigned char* formula);
