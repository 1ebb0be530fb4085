#pragma once
// The modal editor of one operation of an account, laid out from dialog
// description 1201: one object serves one undoable action and may run
// several times. Each run fills the items from the record, applies the
// rules between dependent values (cheque numbers, the estimated pointing
// date, the budget month, security quantities, transfers, predefined
// operations, label completion and variables) and, on acceptance, checks
// and writes the record back.

#include <memory>

#include "app/application/ORVRecordDialogs.h"
#include "app/editors/ORVLibelleTextItems.h"
#include "app/editors/ORVOperationCombos.h"
#include "app/editors/ORVVariablesButton.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVOperation.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"

class ORVCompte;
class ORVUserPreferences;
struct OpPredefinie;

// The items of description 1201.
enum : short {
    kORVOpOK = 1,
    kORVOpCancel = 2,
    kORVOpSplit = 3,
    kORVOpPrevious = 4,
    kORVOpNext = 5,
    kORVOpPieceCaption = 6,
    kORVOpPiece = 7,
    kORVOpLibelleCaption = 8,
    kORVOpLibelle = 9,
    kORVOpDico = 10,
    kORVOpDate = 12,
    kORVOpType = 13,
    kORVOpMontant = 16,
    kORVOpMontantStatic = 17,
    kORVOpFictive = 18,
    kORVOpQuantity = 19,
    kORVOpTvaCaption = 20,
    kORVOpSaisieHT = 26,
    kORVOpModeCaption = 27,
    kORVOpMode = 28,
    kORVOpNoCheque = 31,
    kORVOpVirement = 32,
    kORVOpStatus = 35,
    kORVOpCategorie = 38,
    kORVOpMoisCaption = 40,
    kORVOpMois = 41,
    kORVOpAffectationCaption = 43,
    kORVOpTiersCaption = 46,
    kORVOpTiers = 47,
    kORVOpAffaireCaption = 49,
    kORVOpPointeCaption = 53,
    kORVOpEstimeeCaption = 54,
    kORVOpDatePointe = 55,
    kORVOpReleve = 57,
    kORVOpPredefinies = 58,
    kORVOpPanel = 59,
    kORVOpPanelTab = 60,
    kORVOpLastItem = 64,
    // The hit that applies the predefined operation given to the run.
    kORVOpPredefinedHit = 100,
};

// The trace of the items hit ("GetDialogItem : hit, previous item
// previous"), off unless turned on; answers the previous setting.
bool ORVSetOperationDialogTrace(bool on);

class ORVOperationDialog : public CPDialog {
public:
    // `position` (not owned) is handed to every dialog this one opens.
    ORVOperationDialog(ORVUserPreferences* group, ORVCompte* compte, bool, Point* position);
    ~ORVOperationDialog() override;

    // See ORVCompteOperationDialog::EditOperation: new, duplicate, statement
    // mode, a predefined operation to apply at once, the operation's
    // position (0 for a new one), the record, split lines allowed / follow,
    // split editor wanted, the predefined operation whose split lines are to
    // be made, three unused working values, an amount text (in and out) and
    // the step output (-1 or +1 after "<" or ">"). True on acceptance with
    // the record written; false leaves what preparation put into it.
    bool EditOperation(bool isNew, bool duplicate, bool statementMode, short predefined, unsigned int index,
                       Operation* op, bool* again, bool* splitRequest, short* predefinedList, ORVOperationTicket*,
                       bool*, CPArray_T<ORVTVAMultipleItem>*, unsigned char* amountText, short* step);

    // Fills the items from `op`; `completion` keeps the date, the voucher,
    // the month and the typed label (and, in statement mode, the amount,
    // type, status, cheque and pointing fields).
    void SetOperation(Operation& op, bool completion, bool selectPiece, const unsigned char* amountText, bool);
    // A text becomes the base title; null recomputes it. Then the window
    // title is set.
    void SetDialogTitle(const unsigned char* title);

    // The change rules.
    void SetType(MontantType type);
    void SetMode(short mode, bool apply);
    void SetStatus(OpStatus status);
    void SetMonth(unsigned short month);
    void CalculateDatePointe(unsigned int date);
    void CalculateNoCheque();
    void CalculateMonth(unsigned int date);

    // Securities: the quantity asked (false when cancelled) and applied.
    bool AskTitreQuantity();
    void SetTitreQuantity(double quantity);
    // Applies a predefined operation; false when its amount was asked and
    // the user gave none.
    bool SetOpPredefinie(OpPredefinie& record, bool ask);
    // No multi-rate VAT is shown here.
    bool DisplayTVAMultiplesDialog(CPArray_T<ORVTVAMultipleItem>&, void*) { return false; }

    ORVOpLibelleTextItem& GetLibelleItem() { return *mLibelle; }
    bool MonthChosenByHand() const { return mMonthByHand; }

private:
    enum class Outcome { kGoOn, kAccepted };

    ORVCompteListPrefs ReadRegisterPrefs() const;
    void WriteRegisterPrefs(const ORVCompteListPrefs& prefs);
    void LayOut(bool showPiece, bool showTVA);
    void RefreshItems(bool isNew, bool splitAllowed, bool hasStep);
    short LeaveAndEnter(short hit, short previous, unsigned int index);
    Outcome Accept(short hit, short predefinedID, bool splitAllowed, const ORVCompteListPrefs& prefs, Operation* op,
                   bool* again, bool* splitRequest, short* predefinedList, unsigned char* amountText, short* step);
    // Hits 58 and 100: the predefined operation chosen or given is applied;
    // answers the hit acceptance goes on with (3 when its split lines are
    // to be made at once, else -1).
    short ApplyPredefined(short hit, short predefinedID, bool splitAllowed, Operation* op, short* predefinedList);
    bool IsZeroText(const unsigned char* text) const;
    unsigned char* FormatMontant(double value, unsigned char* out) const;
    unsigned char* GetItemText(short item, unsigned char* out);
    void SetItemText(short item, const unsigned char* text);
    MontantType ShownType() const;
    OpStatus ShownStatus() const;

    ORVUserPreferences* mGroup;  // not owned
    ORVCompte* mCompte;          // not owned

    CPDialogTextItem mPiece;
    std::unique_ptr<ORVOpLibelleTextItem> mLibelle;
    std::unique_ptr<ORVVariablesButtonItem> mVariables;  // one a run
    CPDialogDateTextItem mDate;
    ORVDepRecComboItem mType;
    CPDialogTextItem mMontant;
    CPDialogStaticTextItem mMontantStatic;
    CPDialogCheckBox mFictive;
    CPDialogCheckBox mSaisieHT;
    CPResourceSetComboItem mMode;
    CPDialogTextItem mNoCheque;
    CPDialogCheckBox mVirement;
    ORVOpStatusComboItem mStatus;
    CPResourceSetComboItem mCategorie;
    CPMonthsComboItem mMois;
    CPResourceSetComboItem mTiers;
    CPDialogDateTextItem mDatePointe;
    CPDialogTextItem mReleve;
    CPResourceSetPopUpItem mPredefinies;

    bool mNew = false;
    bool mDuplicate = false;
    bool mStatement = false;
    bool mPieceRemoved = false;
    bool mTVARemoved = false;
    bool mTiersMoved = false;
    bool mShowPiece = false;
    unsigned char mBaseTitle[256] = {};
    unsigned char mScratch[256] = {};
    unsigned char mInitialReleve[256] = {};

    // What the change rules compare against.
    double mMemAmount = 0;
    short mMemMode = 0;
    MontantType mMemType = 2;
    OpStatus mMemStatus = 255;
    short mMemTva = 0;
    unsigned short mMemMonth = 0;
    bool mRecomputeCheque = false;
    short mChequier = 0;
    short mTarget = 0;
    bool mIsTitre = false;
    short mTitre = 0;
    double mQuantity = 0;
    bool mMonthByHand = false;
    // The record's amount as the run began: a reconciled one is locked.
    double mRecordMontant = 0;
    Point* mPosition;  // not owned
};
