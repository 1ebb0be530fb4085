#include "app/account/actions/ORVCompteListPredefinirActions.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "app/account/actions/ORVCompteActionLists.h"
#include "app/account/datasets/ORVCompteSetsAccount.h"
#include "app/account/document/ORVChequeBooks.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/register/ORVCompteRegister.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVDateOffset.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr short kRedoPredefinir = 34;       // "Refaire Prédéfinir"
constexpr short kUndoPredefinir = 35;       // "Annuler Prédéfinir"
constexpr short kRedoAutomatiser = 36;      // "Refaire Automatiser"
constexpr short kUndoAutomatiser = 37;      // "Annuler Automatiser"
constexpr short kRedoChequeAnnule = 42;     // "Refaire Chèque annulé"
constexpr short kUndoChequeAnnule = 43;     // "Annuler Chèque annulé"
constexpr short kRedoMontantsOrigine = 44;  // "Refaire Rechercher les montants d'origine"
constexpr short kUndoMontantsOrigine = 45;  // "Annuler Rechercher les montants d'origine"

constexpr short kOpPredefinieName = 44;         // "Nom de l'opération prédéfinie ?"
constexpr short kOpPredefinieMontant = 45;      // "Souhaitez-vous que le montant soit défini au moment de la saisie ?"
constexpr short kOpAutomatiqueName = 46;        // "Nom de l'opération automatique ?"
constexpr short kSousOpPredefinieName = 47;     // "Nom de la sous-opération prédéfinie ?"
constexpr short kSousOpPredefinieMontant = 48;  // the same question for a split line
constexpr short kDeviseOrigine = 88;            // "Devise d'origine ?"

constexpr short kAlertsList = 351;
constexpr short kModeSansChequier = 28;   // "Le mode de paiement que vous avez sélectionné n'a pas de chéquier !"
constexpr short kAucunModeChequier = 14;  // "Aucun mode de paiement n'est affecté à un chéquier !"
constexpr short kSelectMode = 15;         // "Sélectionnez le mode"
constexpr short kNamesList = 375;
constexpr short kChequeAnnule = 76;  // "Chèque annulé"

// The register line the first selected line is; false when none is
// selected.
bool FirstSelectedLine(ORVCompteRegister& list, ListDataItem* line)
{
    std::int64_t index = 0;
    if (!list.GetFirstSelectedLine(&index) || index < 0 || index >= std::int64_t(UINT32_MAX))
        return false;
    return list.GetListItem(static_cast<unsigned int>(index + 1), line);
}

// Asks the record's name, preset with `label`; false when cancelled or
// left empty.
bool AskName(short index, const unsigned char* label, CPString& name)
{
    name = label;
    return CPAskDialog(kCompteQuestionsList, index, name) && name.GetLength() > 0;
}

// A template keeps its amount positive, as text, the sign apart.
void SetMontant(ORVCompte& compte, double montant, MontantType* debCred, unsigned char* text)
{
    *debCred = montant >= 0 ? kMontantCredit : kMontantDebit;
    MacNumToStr(std::fabs(montant), text, ORVCompteDecimalsOf(compte), ORVCompteThousandsOf(compte));
}

// Stores `record` under a new id of `set` and `name`, then opens its editor
// on a copy: a confirmed edit is stored (a new name with it), a cancelled
// one leaves the record as added. Answers the id.
template <class T>
CPResID AddAndEdit(CPResourceSet& set, CPString& name, T& record)
{
    const CPResID id = set.GetUniqueID();
    set.AddResource(id, name, &record, sizeof record, nullptr);
    T edited = record;
    // A predefined operation's split lines are listed under its own id,
    // where its set looks for them: the editor's list must go there.
    if constexpr (std::is_same_v<T, OpPredefinie>)
        edited.sousOpsID = id;
    CPString editedName = name;
    if (set.EditResource(editedName, &edited, sizeof edited)) {
        record = edited;
        set.SetResource(id, &record, sizeof record);
        if (editedName.GetLength() > 0 && !CPStrEqual(editedName, name, true)) {
            set.SetResourceName(id, editedName);
            name = editedName;
        }
    }
    return id;
}

// Undo of a made record: removes it while the set still holds it.
bool RemoveRecord(CPResourceSet& set, CPResID id)
{
    if (!set.ResourceExists(id))
        return false;
    set.RemoveResource(id, set.GetResourceIndex(id));
    return true;
}

// Redo: the record again, under a new id.
template <class T>
CPResID AddAgain(CPResourceSet& set, CPString& name, const T& record)
{
    const CPResID id = set.GetUniqueID();
    set.AddResource(id, name, &record, sizeof record, nullptr);
    return id;
}

}  // namespace

// Predefined operations and split lines

ORVCompteListPredefinirAction::ORVCompteListPredefinirAction(ORVCompteRegister& list)
    : ORVCompteAction(kCompteRegisterUndoList, kUndoPredefinir, kCompteRegisterUndoList, kRedoPredefinir,
                      list.GetCompte()),
      mRegister(&list)
{
}

bool ORVCompteListPredefinirAction::RecordAction()
{
    ListDataItem line;
    if (!FirstSelectedLine(*mRegister, &line))
        return false;
    mKind = line.type;
    switch (mKind) {
        case kListOperation: return MakeOpPredefinie(line.data.op.op);
        case kListSousOperation: return MakeSousOpPredefinie(line.data.sousOp.sousOp);
        default: return false;
    }
}

bool ORVCompteListPredefinirAction::MakeOpPredefinie(unsigned int opPosition)
{
    ORVCompte& compte = GetCompte();
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    Operation op;
    if (!store.GetOperation(opPosition, &op))
        return false;
    unsigned char label[256];
    ORVReadTextField(op.libelle, label);
    if (!AskName(kOpPredefinieName, label, mName))
        return false;

    OpPredefinie& pred = mOpPredefinie;
    CPStrCopy(label, pred.libelle);
    SetMontant(compte, op.montant, &pred.debCred, pred.montant);
    pred.askForMontant = CPYesOrNotDialog(kCompteQuestionsList, kOpPredefinieMontant);
    pred.fictive = 0;
    pred.tva = op.tva;
    pred.askForDate = 1;
    pred.date = op.date;
    pred.status = op.status == kOpPointee ? OpStatus(kOpEngagee) : op.status;
    pred.mode = op.mode;
    pred.categorie = op.categorie;
    pred.affectation = op.affectation;
    pred.tiers = op.tiers;
    pred.affaire = op.affaire;
    pred.mois = kMonthOfDate;
    pred.sousOpsID = 0;
    mRecordID = AddAndEdit(store.GetOpPredefinies(), mName, pred);
    return true;
}

bool ORVCompteListPredefinirAction::MakeSousOpPredefinie(unsigned int linePosition)
{
    ORVCompte& compte = GetCompte();
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    SousOperation line;
    if (!store.GetSousOperation(linePosition, &line))
        return false;
    unsigned char label[256];
    ORVReadTextField(line.libelle, label);
    if (!AskName(kSousOpPredefinieName, label, mName))
        return false;

    SousOpPredefinie& pred = mSousOpPredefinie;
    CPStrCopy(label, pred.libelle);
    SetMontant(compte, line.montant, &pred.debCred, pred.montant);
    pred.askForMontant = CPYesOrNotDialog(kCompteQuestionsList, kSousOpPredefinieMontant);
    pred.tva = line.tva;
    pred.opCategorie = 0;
    pred.categorie = line.categorie;
    pred.opAffectation = 0;
    pred.affectation = line.affectation;
    pred.tiers = line.tiers;
    pred.affaire = line.affaire;
    pred.mois = line.mois;
    // opTiers, opAffaire and opTva keep their default: applied, the template
    // takes those of the operation it is added to.
    mRecordID = AddAndEdit(store.GetSousOpPredefinies(), mName, pred);
    return true;
}

CPResourceSet* ORVCompteListPredefinirAction::KindSet() const
{
    switch (mKind) {
        case kListOperation: return &ORVCompteStoreOf(GetCompte()).GetOpPredefinies();
        case kListSousOperation: return &ORVCompteStoreOf(GetCompte()).GetSousOpPredefinies();
        default: return nullptr;
    }
}

bool ORVCompteListPredefinirAction::UndoAction()
{
    CPResourceSet* set = KindSet();
    if (!set || !set->ResourceExists(mRecordID))
        return false;
    // Removing a predefined operation removes its list of split lines:
    // keep the list for redo.
    mSousOps.Clear();
    CPResourceSet& lists = ORVCompteStoreOf(GetCompte()).GetOpPredSousOps();
    if (mKind == kListOperation && lists.ResourceExists(mRecordID))
        lists.LoadArray(mRecordID, mSousOps);
    return RemoveRecord(*set, mRecordID);
}

bool ORVCompteListPredefinirAction::RedoAction()
{
    CPResourceSet* set = KindSet();
    if (!set)
        return false;
    if (mKind != kListOperation) {
        mRecordID = AddAgain(*set, mName, mSousOpPredefinie);
        return true;
    }
    OpPredefinie record = mOpPredefinie;
    const CPResID id = set->GetUniqueID();
    record.sousOpsID = id;
    if (mSousOps.GetNumItems() > 0)
        ORVCompteStoreOf(GetCompte()).GetOpPredSousOps().SaveArray(id, mName, mSousOps);
    set->AddResource(id, mName, &record, sizeof record, nullptr);
    mRecordID = id;
    return true;
}

// Scheduled operations

ORVCompteListAutomatiserAction::ORVCompteListAutomatiserAction(ORVCompteRegister& list)
    : ORVCompteAction(kCompteRegisterUndoList, kUndoAutomatiser, kCompteRegisterUndoList, kRedoAutomatiser,
                      list.GetCompte()),
      mRegister(&list)
{
}

bool ORVCompteListAutomatiserAction::RecordAction()
{
    ListDataItem line;
    if (!FirstSelectedLine(*mRegister, &line) || line.type != kListOperation)
        return false;
    ORVCompte& compte = GetCompte();
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    Operation op;
    if (!store.GetOperation(line.data.op.op, &op))
        return false;
    unsigned char label[256];
    ORVReadTextField(op.libelle, label);
    if (!AskName(kOpAutomatiqueName, label, mName))
        return false;

    OperationAuto& scheduled = mOperationAuto;
    scheduled.next = DateOffset(op.date, 1, kUnitMonth);
    scheduled.periode = 1;
    scheduled.periodeUnit = kUnitMonth;
    scheduled.createBefore = 1;
    scheduled.before = 2;
    scheduled.beforeUnit = kUnitWeek;
    CPStrCopy(label, scheduled.libelle);
    SetMontant(compte, op.montant, &scheduled.debCred, scheduled.montant);
    scheduled.tva = op.tva;
    scheduled.mode = op.mode;
    scheduled.categorie = op.categorie;
    scheduled.affectation = op.affectation;
    scheduled.tiers = op.tiers;
    scheduled.affaire = op.affaire;
    scheduled.mois = kMonthOfDate;
    mRecordID = AddAndEdit(store.GetOpAutomatiques(), mName, scheduled);
    return true;
}

bool ORVCompteListAutomatiserAction::UndoAction()
{
    return RemoveRecord(ORVCompteStoreOf(GetCompte()).GetOpAutomatiques(), mRecordID);
}

bool ORVCompteListAutomatiserAction::RedoAction()
{
    mRecordID = AddAgain(ORVCompteStoreOf(GetCompte()).GetOpAutomatiques(), mName, mOperationAuto);
    return true;
}

// Cancelled cheques

ORVModeWithChequierSet::ORVModeWithChequierSet(CPResourceSet_T<Mode>& modes) : CPSubResourceSet_T<Mode>(modes) {}

bool ORVModeWithChequierSet::IsConcerned(const unsigned char*, const Mode& mode)
{
    return mode.askForChequier || mode.chequierID != 0;
}

ORVCompteListChequeAnnuleAction::ORVCompteListChequeAnnuleAction(ORVCompteRegister& list)
    : ORVCompteAction(kCompteRegisterUndoList, kUndoChequeAnnule, kCompteRegisterUndoList, kRedoChequeAnnule,
                      list.GetCompte())
{
}

bool ORVCompteListChequeAnnuleAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    Operation op(ORVCompteInterfaceOf(compte), false);
    auto* modes = dynamic_cast<CPResourceSet_T<Mode>*>(&store.GetModes());
    if (!modes)
        throw CPException(short(1));  // an account's modes are always typed

    short modeID = 0;
    Point where = ORVCompteSetsAccountOf(compte).GetEnumerationPos();
    {
        ORVModeWithChequierSet chequeModes(*modes);
        const short count = chequeModes.GetResourcesCount();
        if (count == 0) {
            CPAlertDialog(kCompteLabelsList, kAucunModeChequier);
            return false;
        }
        if (count == 1) {
            modeID = chequeModes.GetNthResource(1, false);
        } else {
            unsigned char prompt[256];
            CPStrGet(kCompteLabelsList, kSelectMode, prompt);
            if (!CPChooseResource(prompt, chequeModes, &modeID, false, &where))
                return false;
        }
    }
    Mode mode;
    if (!store.GetModes().ReadResource(modeID, &mode, sizeof mode))
        return false;
    if (!mode.askForChequier && mode.chequierID == 0) {
        CPAlertDialog(kAlertsList, kModeSansChequier);
        return false;
    }
    short chequier = 0;
    if (!ORVChequeBooksOf(compte).GetNextNoCheque(modeID, &chequier, op.noCheque, &where))
        return false;
    // A used-up book answers a mark instead of one of its numbers: there is
    // no cheque left to cancel.
    if (!ORVChequeBooksOf(compte).GetNoChequeIndex(chequier, op.noCheque, nullptr))
        return false;

    unsigned char label[256];
    CPStrGet(kNamesList, kChequeAnnule, label);
    CPStrCopy(label, op.libelle, kCompteLibelleMax);
    op.fictive = 1;
    op.mode = modeID;
    op.status = kOpPointee;
    op.datePointe = op.date;
    op.categorie = 0;
    op.affectation = 0;
    // The lock date is asked first: a refused cheque uses no number.
    if (!CanAddOperation(op, true))
        return false;
    ORVChequeBooksOf(compte).MarkNoCheque(chequier, op.noCheque, false);
    unsigned int position = 0;
    AddOperation(op, &position);
    return true;
}

// Origin amounts

ORVCompteListFindOriginalMontantAction::ORVCompteListFindOriginalMontantAction(ORVCompteRegister& list)
    : ORVCompteListAction(kCompteRegisterUndoList, kUndoMontantsOrigine, kCompteRegisterUndoList, kRedoMontantsOrigine,
                          list, false)
{
}

bool ORVCompteListFindOriginalMontantAction::FindMontantOriginal(double& amount, DeviseCode currencyCode,
                                                                 double* result)
{
    const auto* group = ORVUserPreferencesOf(gUserPrefs);
    if (!group)
        return false;
    const ORVCompteStore& store = ORVCompteStoreOf(GetCompte());
    return group->CalculateMontantOrigine(amount, currencyCode, store.GetCompteDevise(), result);
}

bool ORVCompteListFindOriginalMontantAction::RecordAction()
{
    auto* group = ORVUserPreferencesOf(gUserPrefs);
    if (!group)
        return false;
    ORVCompte& compte = GetCompte();
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    unsigned char prompt[256];
    CPStrGet(kCompteQuestionsList, kDeviseOrigine, prompt);
    Point where = ORVCompteSetsAccountOf(compte).GetEnumerationPos();
    short deviseID = 0;
    if (!CPChooseResource(prompt, group->GetDevises(), &deviseID, false, &where))
        return false;
    const DeviseCode code = group->DeviseIdToCode(deviseID);
    const auto decimals = static_cast<unsigned short>(group->GetDecimals());

    bool changed = false;
    const CPArray_T<ListDataItem>& captured = GetCapturedLines();
    for (unsigned int index = 1; index <= captured.GetNumItems(); ++index) {
        ListDataItem line;
        captured.GetArrayItem(index, &line);
        const ListDataType type = line.type;
        if (type == kListOperation) {
            const unsigned int position = line.data.op.op;
            Operation op;
            if (!store.GetOperation(position, &op))
                continue;
            double montant = op.montant;
            double origine = 0;
            if (!FindMontantOriginal(montant, code, &origine))
                continue;
            Operation updated = op;
            updated.montantOrigine = CPArrondi(origine, decimals, false);
            updated.deviseOrigine = code;
            if (!CanModifyOperation(op, updated, true))
                continue;
            ModifyOperation(position, updated, true);
            changed = true;
        } else if (type == kListSousOperation) {
            const unsigned int position = line.data.sousOp.op;
            const unsigned int linePosition = line.data.sousOp.sousOp;
            Operation op;
            SousOperation sousOp;
            if (!store.GetOperation(position, &op) || !store.GetSousOperation(linePosition, &sousOp))
                continue;
            double montant = sousOp.montant;
            double origine = 0;
            if (!FindMontantOriginal(montant, code, &origine))
                continue;
            sousOp.montantOrigine = CPArrondi(origine, decimals, false);
            sousOp.deviseOrigine = code;
            // A split line is held by its operation's lock.
            if (!CanModifyOperation(op, op, true))
                continue;
            ModifySousOperation(position, sousOp, linePosition, false);
            changed = true;
        }
    }
    return changed;
}
