// The record-dialog service's editors of the group's reference records and
// of an account's cheque books, securities and payment modes.
#include "app/account/document/ORVCompteAccess.h"
#include "app/business/records/ORVTauxTVARecordDialog.h"
#include "app/editors/ORVChequierDialogs.h"
#include "app/editors/ORVColorPair.h"
#include "app/editors/ORVCompteModeDialog.h"
#include "app/editors/ORVCompteTitreDialog.h"
#include "app/editors/ORVEditorDialogs.h"
#include "app/editors/ORVGroupRecordDialogs.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"

bool ORVEditorDialogs::EditDevise(unsigned char* name, Devise* devise, bool thousands)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    // The group is dereferenced for the call, so its null test has to stay on the left of the &&.
    return group && ORVRunDeviseDialog(*group, name, devise, thousands);
}

bool ORVEditorDialogs::EditUserCompte(ORVUserDocumentInterface* group, unsigned char* name, CPFileSpec* groupFile,
                                      UserCompte* compte)
{
    // This editor works on the group it is given, not on the current one. `groupFile` is required
    // as well: a null one gives false without a dialog, while `name` and `compte` are passed on
    // untested.
    auto* preferences = ORVUserPreferencesOf(group);
    return preferences && groupFile && ORVRunUserCompteDialog(*preferences, name, groupFile, compte);
}

bool ORVEditorDialogs::EditCategorie(unsigned char* name, Categorie* categorie, bool, CPResourceSet*, short*, bool,
                                     CPResourceSet*, short*, bool nameUnselected, short decimals, bool thousands,
                                     Point* position)
{
    // The six unnamed parameters, `hasPoste` to `familyID` in the declaration, are not used, so
    // the caller's `posteID` and `familyID` come back as they were. Amounts follow the caller's
    // `decimals` and `thousands`.
    return ORVRunCategorieDialog(name, categorie, nameUnselected, decimals, thousands, position);
}

bool ORVEditorDialogs::EditAffectation(unsigned char* name, Affectation* affectation, short decimals, bool thousands,
                                       Point* position)
{
    return ORVRunAffectationDialog(name, affectation, decimals, thousands, position);
}

bool ORVEditorDialogs::EditPoste(unsigned char* name, Poste* poste, Point* position)
{
    return ORVRunPosteDialog(name, poste, position);
}

bool ORVEditorDialogs::EditBudgetFormula(unsigned char* formula)
{
    return ORVUserBudgetApplyDialog(formula);
}

bool ORVEditorDialogs::EditCompteMode(ORVCompteInterface* compte, unsigned char* name, Mode* mode, short, bool,
                                      Point* position)
{
    auto* account = ORVCompteOf(compte);
    // The dialog takes the account's store, reached by dereferencing `account`, hence the tests
    // before it. The unnamed short and bool are the decimals and thousands of the declaration,
    // which this dialog is not given.
    return account && ORVCurrentGroup() && ORVRunModeDialog(ORVCompteStoreOf(*account), name, mode, position);
}

bool ORVEditorDialogs::EditCompteChequier(unsigned char* name, Chequier* chequier)
{
    return ORVRunChequierDialog(name, chequier);
}

bool ORVEditorDialogs::ChooseCompteChequier(ORVCompteInterface* compte, bool atEntry, short* chequierID,
                                            unsigned char* key, short* modifiers, Point* position)
{
    auto* account = ORVCompteOf(compte);
    // `chequierID`, `key` and `modifiers` are handed straight through, so they keep the caller's
    // values when no account is found.
    return account &&
           ORVRunChooseChequierDialog(ORVCompteStoreOf(*account), atEntry, chequierID, key, modifiers, position);
}

bool ORVEditorDialogs::EditCompteTitre(ORVCompteInterface* compte, unsigned char* name, Titre* titre, bool quoteUpdate)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    // The account is tested but not passed: the dialog gets the group's document, by which it
    // writes amounts, and works on the caller's `titre` directly.
    return ORVCompteOf(compte) && group && ORVRunTitreDialog(ORVUserDocumentOf(*group), name, titre, quoteUpdate);
}

bool ORVEditorDialogs::ChooseColor(short* colorID, RGBColor* color, unsigned char* name, Point* position)
{
    // The service's own parameters have no counterpart for the fourth and fifth arguments, which
    // go as null; `position` must stay behind them.
    return ORVUserChooseColorDialog(colorID, color, name, nullptr, nullptr, position);
}

bool ORVEditorDialogs::EditTauxTVA(unsigned char* name, TauxTVA* taux, bool selectNoCompte, short decimals,
                                   bool thousands, Point* position)
{
    return ORVRunTauxTVADialog(name, taux, selectNoCompte, decimals, thousands, position);
}
