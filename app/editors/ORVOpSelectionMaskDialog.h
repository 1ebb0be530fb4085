#pragma once
// The operation selection editor: the selection-mask editor over the
// reference lists of an account or of the current group, its thirteen
// criteria, the saved selections of its pop-up and the custom mask that
// "Tout" puts aside and "Personnalisée" brings back.

#include <memory>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/totals/ORVSelectionMaskEditor.h"

class ORVCompte;
class ORVDicoVariables;
class ORVSelMaskDateItem;
class ORVSelMaskDepRecItem;
class ORVSelMaskLibelleItem;
class ORVSelMaskMonthItem;
class ORVSelMaskNoChequeItem;
class ORVSelMaskNoPieceItem;
class ORVSelMaskReleveItem;
class ORVSelMaskResItem;
class ORVSelMaskSearchItem;
class ORVSelMaskStatusOpItem;
class ORVUserPreferences;

// The reference lists of the group (null: none).
class ORVUserSelectionHandler : public ORVSelectionHandler_T<ORVSelectionMask> {
public:
    explicit ORVUserSelectionHandler(ORVUserPreferences* group);
    CPResourceSet* GetModes() override;
    CPResourceSet* GetCategories() override;
    CPResourceSet* GetAffectations() override;
    CPResourceSet_T<CPNullStruct>* GetDico() override;
    // The group itself; none without a group.
    CPVariablesProvider* GetVariables() override;
    CPResourceSet* GetTiers() override;
    CPResourceSet* GetAffaires() override;
    CPResourceSet* GetTauxTva() override;
    CPResourceSet_T<ORVSelectionMask>* GetSelections() override;

private:
    ORVUserPreferences* mGroup;
};

// The reference lists of an account; its variables are the dictionary's
// words in front of the account's own variables.
class ORVCompteSelectionHandler : public ORVSelectionHandler_T<ORVSelectionMask> {
public:
    explicit ORVCompteSelectionHandler(ORVCompte* compte);
    ~ORVCompteSelectionHandler() override;
    CPResourceSet* GetModes() override;
    CPResourceSet* GetCategories() override;
    CPResourceSet* GetAffectations() override;
    CPResourceSet_T<CPNullStruct>* GetDico() override;
    CPVariablesProvider* GetVariables() override;
    CPResourceSet* GetTiers() override;
    CPResourceSet* GetAffaires() override;
    CPResourceSet* GetTauxTva() override;
    CPResourceSet_T<ORVSelectionMask>* GetSelections() override;

private:
    ORVCompte* mCompte;
    std::unique_ptr<ORVDicoVariables> mVariables;
};

class ORVOpSelectionMaskDialog : public ORVSelectionMaskDialog_T<ORVSelectionMask> {
public:
    // The handler (not owned) gives the saved selections, which must exist.
    ORVOpSelectionMaskDialog(ORVSelectionHandler_T<ORVSelectionMask>* handler, bool named, Point* position);
    ~ORVOpSelectionMaskDialog() override;

    void SetCustomSelection() override;
    void GetCustomSelection() override;
    CPVariablesProvider* GetVariables() override;
    CPResourceSet_T<CPNullStruct>* GetDico() override;
    // Asks a name (the pending one first) and stores the criteria under it:
    // over the saved selection of that name when the user answers yes to
    // the replace question, as a new one otherwise (under the name the set
    // gives it, unique among its names). True when stored, with `name` (may
    // be null) and the title given the stored name.
    bool SaveSelection(unsigned char* name) override;
    // Loads the saved selection `id` into the criteria and takes its name;
    // false, nothing changed, for 0 or a selection the set lacks.
    bool ChooseSelection(short id) override;
    // Every criterion from `mask`; the split-line search is on when the
    // mask's flag or `forceSplitLines` is.
    virtual void SetSelectionMask(const ORVSelectionMask& mask, bool forceSplitLines);
    // With the split-line search forced as the running edit asks.
    void SetSelectionMask(const ORVSelectionMask& mask) override;
    void GetSelectionMask(ORVSelectionMask* mask) override;
    // Runs the dialog over `mask` and the name of the saved selection
    // (`name`, read and written; the title when not empty), placed at the
    // operation dialogs' place. `listModes` offers the list modes of the
    // search, `splitLines` enables its split-line box. True on OK with the
    // mask written.
    virtual bool EditSelectionMask(unsigned char* name, ORVSelectionMask* mask, bool listModes, bool splitLines,
                                   bool forceSplitLines);
    using ORVSelectionMaskDialog_T<ORVSelectionMask>::EditSelectionMask;

    bool HasCustomSelection() const { return mCustom != nullptr; }
    const unsigned char* GetPendingName() const { return mPendingName; }

protected:
    // Made by the variants' constructors, in row order, while the list loads.
    struct Rows {
        ORVSelMaskLibelleItem* libelle = nullptr;
        ORVSelMaskNoPieceItem* noPiece = nullptr;
        ORVSelMaskDepRecItem* montant = nullptr;
        ORVSelMaskDateItem* date = nullptr;
        ORVSelMaskNoChequeItem* noCheque = nullptr;
        ORVSelMaskResItem* mode = nullptr;
        ORVSelMaskResItem* categorie = nullptr;
        ORVSelMaskResItem* tiers = nullptr;
        ORVSelMaskMonthItem* mois = nullptr;
        ORVSelMaskStatusOpItem* statut = nullptr;
        ORVSelMaskDateItem* datePointe = nullptr;
        ORVSelMaskReleveItem* releve = nullptr;
        ORVSelMaskSearchItem* recherche = nullptr;
    };
    // The thirteen rows, "Mode" before "No chèque" when `modeFirst`.
    void MakeRows(bool modeFirst);

    // "Supprimer…" offers several saved selections at once.
    void DeleteSelections() override;

private:
    ORVSelectionHandler_T<ORVSelectionMask>* mHandler;
    std::unique_ptr<ORVSelectionMask> mCustom;
    bool mForceSplitLines = false;
    unsigned char mPendingName[256] = {0};
    Rows mRows;
};

class ORVUserSelectionMaskDialog : public ORVOpSelectionMaskDialog {
public:
    ORVUserSelectionMaskDialog(ORVSelectionHandler_T<ORVSelectionMask>* handler, bool named, Point* position);
};

class ORVCompteSelectionMaskDialog : public ORVOpSelectionMaskDialog {
public:
    ORVCompteSelectionMaskDialog(ORVSelectionHandler_T<ORVSelectionMask>* handler, bool named, Point* position);
};

// The entries: the editor over the group's or the account's lists, on the
// selection `name` (must be given) and `mask`, with the four flags in the
// order rename mode, list modes, split-line box enabled, split-line search
// forced. True on OK.
bool ORVRunUserSelectionDialog(ORVUserPreferences* group, unsigned char* name, ORVSelectionMask* mask, bool named,
                               bool listModes, bool splitLines, bool forceSplitLines);
bool ORVRunCompteSelectionDialog(ORVCompte* compte, unsigned char* name, ORVSelectionMask* mask, bool named,
                                 bool listModes, bool splitLines, bool forceSplitLines);
