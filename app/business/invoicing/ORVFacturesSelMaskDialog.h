#pragma once
// The invoice selection dialog: the selection-mask editor over the group's
// saved invoice selections, its twenty criteria (dates, numbers, label,
// reference, kind, amounts, due date, balance, settled, reminders, month,
// customer, payment mode) and the criteria that "Tout" puts aside and
// "Personnalisée" brings back. The quote states, deals and assignments of
// a mask are not shown: they stay as the caller's mask holds them.

#include <memory>

#include "app/business/records/ORVFacturesSelection.h"
#include "app/group/business/ORVFacturesSelMask.h"
#include "app/group/lists/ORVUserFacturesSelSet.h"
#include "app/totals/ORVSelectionMaskEditor.h"

class ORVSelMaskBoolItem;
class ORVSelMaskDateItem;
class ORVSelMaskEtatFactureItem;
class ORVSelMaskLibelleItem;
class ORVSelMaskLongItem;
class ORVSelMaskMonthItem;
class ORVSelMaskMontantItem;
class ORVSelMaskNoPieceItem;
class ORVSelMaskReferenceItem;
class ORVSelMaskResItem;
class ORVUserPreferences;

class ORVFacturesSelMaskDialog : public ORVFacturesSelMaskDialogBase {
public:
    // Over the group's saved invoice selections (which must be the group's
    // invoice selections set); `rename` shows "Renommer" instead of
    // "Mémoriser"; `position` (not owned) is where the criteria's choosers
    // show.
    ORVFacturesSelMaskDialog(ORVUserPreferences& group, bool rename, Point* position);
    ~ORVFacturesSelMaskDialog() override;

    // "Personnalisée": the criteria kept aside, shown and forgotten.
    void SetCustomSelection() override;
    // Keeps the criteria shown aside before they are replaced.
    void GetCustomSelection() override;
    // The group's variables, which the label's words are expanded with.
    CPVariablesProvider* GetVariables() override;
    CPResourceSet_T<CPNullStruct>* GetDico() override;
    // Asks a name (a new one proposed) and stores the criteria under it:
    // over the saved selection of that name when the user confirms the
    // replacement, as a new one otherwise. True when stored, with `name`
    // (may be null), the pop-up and the title given the stored name.
    bool SaveSelection(unsigned char* name) override;
    // Shows the saved selection `id`; false, nothing changed, for 0 or a
    // selection the set lacks.
    bool ChooseSelection(short id) override;

    void SetSelectionMask(const ORVFacturesSelMask& mask) override;
    // Writes the shown criteria only; the label's words with the group's
    // variables expanded.
    void GetSelectionMask(ORVFacturesSelMask* mask) override;

    bool HasCustomSelection() const { return mCustom != nullptr; }

private:
    // Made in row order, owned by the base dialog.
    struct Rows {
        ORVSelMaskDateItem* date = nullptr;
        ORVSelMaskNoPieceItem* numero = nullptr;
        ORVSelMaskLibelleItem* libelle = nullptr;
        ORVSelMaskReferenceItem* reference = nullptr;
        ORVSelMaskEtatFactureItem* etat = nullptr;
        ORVSelMaskDateItem* dateDevis = nullptr;
        ORVSelMaskNoPieceItem* noDevis = nullptr;
        ORVSelMaskDateItem* dateBL = nullptr;
        ORVSelMaskNoPieceItem* noBL = nullptr;
        ORVSelMaskDateItem* dateFacture = nullptr;
        ORVSelMaskNoPieceItem* noFacture = nullptr;
        ORVSelMaskMontantItem* totalHT = nullptr;
        ORVSelMaskMontantItem* totalTTC = nullptr;
        ORVSelMaskDateItem* echeance = nullptr;
        ORVSelMaskMontantItem* solde = nullptr;
        ORVSelMaskBoolItem* soldee = nullptr;
        ORVSelMaskLongItem* relances = nullptr;
        ORVSelMaskMonthItem* mois = nullptr;
        ORVSelMaskResItem* tiers = nullptr;
        ORVSelMaskResItem* modes = nullptr;
    };
    void MakeRows();

    ORVUserPreferences* mGroup;  // not owned
    std::unique_ptr<ORVFacturesSelMask> mCustom;
    Rows mRows;
};

// The maker the program installs (ORVSetFacturesSelMaskDialogMaker): the
// dialog over a group of the program, its choosers at the list-choice
// dialogs' place; none for a group without invoice selections.
ORVFacturesSelMaskDialogMaker& ORVTheFacturesSelMaskDialogMaker();
