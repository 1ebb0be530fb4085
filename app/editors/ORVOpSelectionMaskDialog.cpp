/*
 * Edits a selection mask, the set of criteria that picks operations, on the lists of either the
 * user group or one account. A handler hides which of the two is in use: an entry function makes
 * it, checks that it has saved selections, then builds the matching dialog on it. The dialog
 * variants differ only in the order of their rows. Data goes from the mask to the rows in
 * SetSelectionMask and back in GetSelectionMask, and the saved selections and the custom mask pass
 * through the same pair, so a new criterion must be added to both and to MakeRows.
 */
#include "app/editors/ORVOpSelectionMaskDialog.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVOperationProviders.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVDialogPositions.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/totals/ORVRangeCriterionItems.h"
#include "app/totals/ORVSelectionCriterionItems.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"

namespace {

constexpr short kMaskHeadingsList = 366;
constexpr short kMaskAmountList = 350;
constexpr short kMaskTiersList = 626;
// This prompt and the question below are entries of list 366, which also holds most of the row
// headings.
constexpr short kMaskNamePrompt = 15;
constexpr short kMaskReplaceQuestion = 16;

// Gives null when the set is not really one of selection masks. The entry functions rely on that
// null to refuse to open the dialog.
template <class Set>
CPResourceSet_T<ORVSelectionMask>* AsMaskSet(Set& set)
{
    return dynamic_cast<CPResourceSet_T<ORVSelectionMask>*>(&set);
}

// The same checked cast for the dictionary; callers can get null here too.
template <class Set>
CPResourceSet_T<CPNullStruct>* AsWordSet(Set& set)
{
    return dynamic_cast<CPResourceSet_T<CPNullStruct>*>(&set);
}

}  // namespace

// Handlers --------------------------------------------------------------------------

ORVUserSelectionHandler::ORVUserSelectionHandler(ORVUserPreferences* group) : mGroup(group) {}

// Like the other getters of this handler, gives null without a group instead of dereferencing it.
CPResourceSet* ORVUserSelectionHandler::GetModes()
{
    return mGroup ? &ORVUserStoreOf(*mGroup).GetModes() : nullptr;
}
CPResourceSet* ORVUserSelectionHandler::GetCategories()
{
    return mGroup ? &ORVUserStoreOf(*mGroup).GetCategories() : nullptr;
}
CPResourceSet* ORVUserSelectionHandler::GetAffectations()
{
    return mGroup ? &ORVUserStoreOf(*mGroup).GetAffectations() : nullptr;
}
CPResourceSet_T<CPNullStruct>* ORVUserSelectionHandler::GetDico()
{
    return mGroup ? AsWordSet(ORVUserStoreOf(*mGroup).GetDico()) : nullptr;
}
CPVariablesProvider* ORVUserSelectionHandler::GetVariables()
{
    return mGroup ? ORVUserDocumentOf(*mGroup).GetUserVariablesProvider() : nullptr;
}
CPResourceSet* ORVUserSelectionHandler::GetTiers()
{
    return mGroup ? &ORVUserStoreOf(*mGroup).GetTiers() : nullptr;
}
CPResourceSet* ORVUserSelectionHandler::GetAffaires()
{
    return mGroup ? &ORVUserStoreOf(*mGroup).GetAffaires() : nullptr;
}
CPResourceSet* ORVUserSelectionHandler::GetTauxTva()
{
    return mGroup ? &ORVUserStoreOf(*mGroup).GetTVAs() : nullptr;
}
// Null has two causes here: no group, or a set of another type. The entry function treats both
// alike.
CPResourceSet_T<ORVSelectionMask>* ORVUserSelectionHandler::GetSelections()
{
    return mGroup ? AsMaskSet(ORVUserStoreOf(*mGroup).GetOpSelections()) : nullptr;
}

// The account is passed twice, as the document and as the provider that the dictionary's words are
// put in front of. Unlike the group, it must not be null: the getters dereference it untested.
ORVCompteSelectionHandler::ORVCompteSelectionHandler(ORVCompte* compte)
    : mCompte(compte), mVariables(std::make_unique<ORVDicoVariables>(compte, compte))
{
}

// Defined here rather than in the header because the unique_ptr needs the complete
// ORVDicoVariables to delete it, and the header only declares that class.
ORVCompteSelectionHandler::~ORVCompteSelectionHandler() = default;

CPResourceSet* ORVCompteSelectionHandler::GetModes()
{
    return &mCompte->GetModes();
}
CPResourceSet* ORVCompteSelectionHandler::GetCategories()
{
    return &mCompte->GetCategories();
}
CPResourceSet* ORVCompteSelectionHandler::GetAffectations()
{
    return &mCompte->GetAffectations();
}
CPResourceSet_T<CPNullStruct>* ORVCompteSelectionHandler::GetDico()
{
    return AsWordSet(mCompte->GetDico());
}
CPVariablesProvider* ORVCompteSelectionHandler::GetVariables()
{
    return mVariables.get();
}
CPResourceSet* ORVCompteSelectionHandler::GetTiers()
{
    return &mCompte->GetTiers();
}
CPResourceSet* ORVCompteSelectionHandler::GetAffaires()
{
    return &mCompte->GetAffaires();
}
CPResourceSet* ORVCompteSelectionHandler::GetTauxTva()
{
    return &mCompte->GetTVAs();
}
CPResourceSet_T<ORVSelectionMask>* ORVCompteSelectionHandler::GetSelections()
{
    return AsMaskSet(mCompte->GetSelections());
}

// The editor ------------------------------------------------------------------------

ORVOpSelectionMaskDialog::ORVOpSelectionMaskDialog(ORVSelectionHandler_T<ORVSelectionMask>* handler, bool named,
                                                   Point* position)
    : ORVSelectionMaskDialog_T<ORVSelectionMask>(*handler->GetSelections(), named, position), mHandler(handler)
{
    // A fresh name from the set is the first proposal when the user saves.
    GetSelections().GetNewResourceName(mPendingName);
}

ORVOpSelectionMaskDialog::~ORVOpSelectionMaskDialog() = default;

// Creation order is display order, so moving a line moves a row. The heading number goes with the
// criterion and not with its place: without `modeFirst`, the cheque number with heading 7 comes
// before the mode with heading 6. The third party's heading comes from another list.
void ORVOpSelectionMaskDialog::MakeRows(bool modeFirst)
{
    ORVSelectionListItem& list = GetCriteriaList();
    list.StartLoading();
    mRows.libelle = new ORVSelMaskLibelleItem(this, kMaskHeadingsList, 2);
    mRows.noPiece = new ORVSelMaskNoPieceItem(this, kMaskHeadingsList, 3, kORVSelNumberMenu);
    mRows.montant = new ORVSelMaskDepRecItem(this, kORVSelAmountMenu);
    mRows.date = new ORVSelMaskDateItem(this, kMaskHeadingsList, 5, kORVSelDateMenu);
    if (modeFirst)
        mRows.mode = new ORVSelMaskResItem(this, kMaskHeadingsList, 6, mHandler->GetModes());
    mRows.noCheque = new ORVSelMaskNoChequeItem(this, kMaskHeadingsList, 7, kORVSelNumberMenu);
    if (!modeFirst)
        mRows.mode = new ORVSelMaskResItem(this, kMaskHeadingsList, 6, mHandler->GetModes());
    mRows.categorie = new ORVSelMaskResItem(this, kMaskHeadingsList, 8, mHandler->GetCategories());
    mRows.tiers = new ORVSelMaskResItem(this, kMaskTiersList, 11, mHandler->GetTiers());
    mRows.mois = new ORVSelMaskMonthItem(this, kMaskHeadingsList, 10);
    mRows.statut = new ORVSelMaskStatusOpItem(this, kMaskHeadingsList, 11);
    mRows.datePointe = new ORVSelMaskDateItem(this, kMaskHeadingsList, 12, kORVSelReconcileDateMenu);
    mRows.releve = new ORVSelMaskReleveItem(this, kMaskHeadingsList, 13, kORVSelStatementMenu);
    mRows.recherche = new ORVSelMaskSearchItem(this, kMaskHeadingsList, 14);
    list.EndLoading();
}

// Needs the rows from MakeRows, whose pointers are used untested.
void ORVOpSelectionMaskDialog::SetSelectionMask(const ORVSelectionMask& mask, bool forceSplitLines)
{
    mRows.libelle->SetLibelle(mask.libelleMode, static_cast<CPSelectionListOperator>(mask.libelleListOp), mask.libelle);
    mRows.noPiece->SetNumero(mask.noPieceMode, mask.noPiece1, mask.noPiece2);
    mRows.montant->SetMontant(mask.montantSens, mask.montantMode, mask.montant1, mask.montant2);
    mRows.date->SetDate(mask.dateMode, mask.date1, mask.date2);
    mRows.noCheque->SetNumero(mask.noChequeMode, mask.noCheque1, mask.noCheque2);
    mRows.mode->SetSelection(mask.modes.GetHandle());
    mRows.categorie->SetSelection(mask.categories.GetHandle());
    mRows.tiers->SetSelection(mask.tiers.GetHandle());
    mRows.mois->SetMonths(mask.mois);
    mRows.statut->SetState(mask.prevu, mask.engage, mask.pointe);
    mRows.datePointe->SetDate(mask.datePointeMode, mask.datePointe1, mask.datePointe2);
    mRows.releve->SetReleve(mask.releveMode, mask.releve1, mask.releve2);
    mRows.recherche->SetMode(mask.sousOpsState);
    // Either flag turns the search on: a mask with it off and a forced edit still gives on.
    // GetSelectionMask later reads the row's state, not the flag the mask came with.
    mRows.recherche->SetSubOperations(mask.sousOps || forceSplitLines);
}

// Overwrites only the fields that have a row; the rest of `mask` keeps its values.
void ORVOpSelectionMaskDialog::GetSelectionMask(ORVSelectionMask* mask)
{
    // The row writes through a pointer to the enum type, while the mask keeps the operator in a
    // field that SetSelectionMask has to cast back, hence the local.
    CPSelectionListOperator op = kCPSelectionListAny;
    mRows.libelle->GetLibelle(&mask->libelleMode, &op, mask->libelle, GetVariables());
    mask->libelleListOp = op;
    mRows.noPiece->GetNumero(&mask->noPieceMode, mask->noPiece1, mask->noPiece2);
    mRows.montant->GetMontant(&mask->montantSens, &mask->montantMode, &mask->montant1, &mask->montant2);
    mRows.date->GetDate(&mask->dateMode, mask->date1, mask->date2);
    mRows.noCheque->GetNumero(&mask->noChequeMode, mask->noCheque1, mask->noCheque2);
    // The handle starts at null for each row, so a row that gives none cannot pass on the one of
    // the row before. The list then takes the handle through Adopt.
    const auto ids = [](ORVSelMaskResItem* row, ORVSelectionList& list) {
        Handle handle = nullptr;
        row->GetSelection(&handle);
        list.Adopt(handle);
    };
    ids(mRows.mode, mask->modes);
    ids(mRows.categorie, mask->categories);
    ids(mRows.tiers, mask->tiers);
    mRows.mois->GetMonths(mask->mois);
    mRows.statut->GetState(&mask->prevu, &mask->engage, &mask->pointe);
    mRows.datePointe->GetDate(&mask->datePointeMode, mask->datePointe1, mask->datePointe2);
    mRows.releve->GetReleve(&mask->releveMode, mask->releve1, mask->releve2);
    mask->sousOpsState = mRows.recherche->GetMode();
    mask->sousOps = mRows.recherche->GetSubOperations();
}

// Despite the name, this puts the current criteria aside. A second call reuses the mask and
// overwrites what it held.
void ORVOpSelectionMaskDialog::GetCustomSelection()
{
    if (!mCustom)
        mCustom = std::make_unique<ORVSelectionMask>();
    GetSelectionMask(mCustom.get());
}

// Brings the criteria back and drops the copy, so calling it again without a new
// GetCustomSelection does nothing. The reset must come last, as the rows are loaded from that
// copy.
void ORVOpSelectionMaskDialog::SetCustomSelection()
{
    if (!mCustom)
        return;
    // Not forced: the mask put aside already carries the state its search row had.
    SetSelectionMask(*mCustom, false);
    mCustom.reset();
}

CPVariablesProvider* ORVOpSelectionMaskDialog::GetVariables()
{
    return mHandler->GetVariables();
}

CPResourceSet_T<CPNullStruct>* ORVOpSelectionMaskDialog::GetDico()
{
    return mHandler->GetDico();
}

bool ORVOpSelectionMaskDialog::ChooseSelection(short id)
{
    CPResourceSet_T<ORVSelectionMask>& set = GetSelections();
    // Tested before anything is loaded, so a refusal leaves both the criteria and the pending name
    // as they were.
    if (id == 0 || !set.ResourceExists(id))
        return false;
    ORVSelectionMask mask;
    set.GetResource(id, &mask);
    // A saved selection shows its own split-line flag, even during an edit that forces the search.
    SetSelectionMask(mask, false);
    set.GetResourceName(id, mPendingName);
    return true;
}

bool ORVOpSelectionMaskDialog::SaveSelection(unsigned char* name)
{
    CPResourceSet_T<ORVSelectionMask>& set = GetSelections();
    if (mPendingName[0] == 0)
        set.GetNewResourceName(mPendingName);
    // The user edits a copy, so cancelling does not lose the pending name. An empty answer counts
    // as a cancel.
    unsigned char answer[256];
    CPStrCopy(mPendingName, answer);
    if (!CPAskDialog(kMaskHeadingsList, kMaskNamePrompt, answer) || answer[0] == 0)
        return false;

    // The replace question is passed as a function, leaving it to StoreSelection to ask it.
    StoreSelection(answer, [] { return CPYesOrNotDialog(kMaskHeadingsList, kMaskReplaceQuestion); });
    // Copied only after storing, so the name kept is the one in `answer` once StoreSelection is
    // done.
    CPStrCopy(answer, mPendingName);
    if (name != nullptr)
        CPStrCopy(answer, name);
    return true;
}

void ORVOpSelectionMaskDialog::DeleteSelections()
{
    CPResourceSet_T<ORVSelectionMask>& set = GetSelections();
    unsigned char title[256];
    set.GetResourceSetName(title);
    CPArray_T<short> ids;
    if (CPChooseResources(title, set, ids, false, GetChooserPosition())) {
        // Array items count from 1, and an empty choice skips the loop. The existence test lets an
        // id that is no longer in the set pass without a removal.
        for (unsigned int n = 1; n <= ids.GetNumItems(); ++n) {
            short id = 0;
            ids.GetArrayItem(n, &id);
            if (set.ResourceExists(id))
                set.RemoveResource(id);
        }
    }
    // Also reached when the chooser is cancelled, so the pop-up is set to its custom entry in
    // either case.
    SetCustomEntry();
}

void ORVOpSelectionMaskDialog::SetSelectionMask(const ORVSelectionMask& mask)
{
    SetSelectionMask(mask, mForceSplitLines);
}

// Sets up the search row and the forced flag before the base's edit runs, since the one-argument
// SetSelectionMask reads that flag when it loads a mask. The flag stays set until the next call.
bool ORVOpSelectionMaskDialog::EditSelectionMask(unsigned char* name, ORVSelectionMask* mask, bool listModes,
                                                 bool splitLines, bool forceSplitLines)
{
    mRows.recherche->SetListModes(listModes);
    mRows.recherche->SetSplitLinesSwitch(splitLines);
    mForceSplitLines = forceSplitLines;
    SetDialogPosition(&gOperationDialogPos);
    // This is the base's two-argument overload. The using declaration in the class makes it
    // visible; without it the five-argument version would hide it.
    return EditSelectionMask(name, mask);
}

ORVUserSelectionMaskDialog::ORVUserSelectionMaskDialog(ORVSelectionHandler_T<ORVSelectionMask>* handler, bool named,
                                                       Point* position)
    : ORVOpSelectionMaskDialog(handler, named, position)
{
    // The rows must exist before EditSelectionMask is called, as it uses the search row at once.
    MakeRows(true);
}

ORVCompteSelectionMaskDialog::ORVCompteSelectionMaskDialog(ORVSelectionHandler_T<ORVSelectionMask>* handler, bool named,
                                                           Point* position)
    : ORVOpSelectionMaskDialog(handler, named, position)
{
    MakeRows(false);
}

// Entries ---------------------------------------------------------------------------

bool ORVRunUserSelectionDialog(ORVUserPreferences* group, unsigned char* name, ORVSelectionMask* mask, bool named,
                               bool listModes, bool splitLines, bool forceSplitLines)
{
    // Declared before the dialog, which keeps a plain pointer to it, so the handler is destroyed
    // last.
    ORVUserSelectionHandler handler(group);
    // A null group ends here, since its handler has no selections. The test must precede the
    // dialog, whose constructor dereferences the set.
    if (handler.GetSelections() == nullptr || mask == nullptr)
        return false;
    ORVUserSelectionMaskDialog dialog(&handler, named, &gOperationDialogPos);
    return dialog.EditSelectionMask(name, mask, listModes, splitLines, forceSplitLines);
}

bool ORVRunCompteSelectionDialog(ORVCompte* compte, unsigned char* name, ORVSelectionMask* mask, bool named,
                                 bool listModes, bool splitLines, bool forceSplitLines)
{
    ORVCompteSelectionHandler handler(compte);
    // Catches a set of the wrong type or a missing mask, but not a null account, which the handler
    // has already used by then.
    if (handler.GetSelections() == nullptr || mask == nullptr)
        return false;
    ORVCompteSelectionMaskDialog dialog(&handler, named, &gOperationDialogPos);
    return dialog.EditSelectionMask(name, mask, listModes, splitLines, forceSplitLines);
}
