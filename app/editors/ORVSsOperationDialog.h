#pragma once
// The modal editor of one split line of an operation, laid out from dialog
// description 1202: one object serves one undoable action and may run once
// per split line. Each run fills the items from the line, offers label
// completion over the account's split lines, variables in the label,
// predefined split lines and a button that fills in what is left of the
// operation's amount; on acceptance it evaluates the amount and writes the
// line back.

#include <memory>

#include "app/editors/ORVLibelleTextItems.h"
#include "app/editors/ORVOperationCombos.h"
#include "app/editors/ORVVariablesButton.h"
#include "app/records/ORVOperation.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"

class ORVCompte;
class ORVSsOperationFunctions;
class ORVUserPreferences;
struct SousOpPredefinie;

// The items of description 1202.
enum : short {
    kORVSsOpOK = 1,
    kORVSsOpCancel = 2,
    kORVSsOpPredefinies = 3,
    kORVSsOpLibelle = 5,
    kORVSsOpDico = 6,
    kORVSsOpType = 8,
    kORVSsOpMontant = 11,
    kORVSsOpComplement = 12,
    kORVSsOpTvaCaption = 13,
    kORVSsOpSaisieHT = 19,
    kORVSsOpLine = 20,
    kORVSsOpCategorie = 22,
    kORVSsOpMois = 25,
    kORVSsOpAffectationCaption = 27,
    kORVSsOpTiers = 31,
    kORVSsOpAffaireCaption = 33,
    kORVSsOpPredefiniesPopUp = 36,
};

class ORVSsOperationDialog : public CPDialog, public ORVSousOperationFiller {
public:
    // `position` (not owned) is handed to the dialogs this one opens.
    ORVSsOperationDialog(ORVUserPreferences* group, ORVCompte* compte, Point* position);
    ~ORVSsOperationDialog() override;

    // New line, duplicate (the title only), the operation, a predefined
    // split line to apply at once (0: none) and the line, read and written.
    // True on acceptance with the line written; false leaves it as the run
    // found it (a security operation's line loses its VAT at once).
    bool EditSousOperation(bool isNew, bool duplicate, Operation& op, short predefined, SousOperation* line);

    // Fills the items from `line`; `completion` keeps the month and the
    // label's selection.
    void SetSousOperation(Operation& op, SousOperation& line, bool completion) override;
    void SetDialogTitle(bool isNew, bool duplicate);
    // Applies a predefined split line; false when its amount was asked and
    // none was given.
    bool SetSousOpPredefinie(Operation& op, SousOpPredefinie& record, ORVSsOperationFunctions& functions);

    ORVSsOpLibelleTextItem& GetLibelleItem() { return *mLibelle; }

private:
    void LayOut(bool showTVA);
    void Complement(double rest);
    bool ApplyPredefined(short id, Operation& op, SousOperation& line, ORVSsOperationFunctions& functions);
    bool Accept(SousOperation* line, ORVSsOperationFunctions& functions, CPVariablesProvider& variables);
    MontantType ShownType() const;
    unsigned char* FormatMontant(double value, unsigned char* out) const;

    ORVUserPreferences* mGroup;  // not owned
    ORVCompte* mCompte;          // not owned

    std::unique_ptr<ORVSsOpLibelleTextItem> mLibelle;
    std::unique_ptr<ORVVariablesButtonItem> mVariables;  // one a run
    ORVDepRecComboItem mType;
    CPDialogTextItem mMontant;
    CPDialogLineItem mLine;
    CPResourceSetComboItem mCategorie;
    CPMonthsComboItem mMois;
    CPResourceSetComboItem mTiers;
    CPResourceSetPopUpItem mPredefinies;
    Point* mPosition;  // not owned

    bool mTVARemoved = false;
    unsigned char mScratch[256] = {};
    // The line's absolute amount and VAT rate as last shown.
    double mMemAmount = 0;
    short mMemTva = 0;
};
