/*
 * Carries the criteria of an invoice selection between a mask and the rows of the dialog. MakeRows
 * creates the rows in the constructor, SetSelectionMask fills them from a mask and
 * GetSelectionMask reads them back. The rest builds on this pair: ChooseSelection shows a saved
 * mask, while GetCustomSelection puts the shown criteria aside for SetCustomSelection to bring
 * back. SaveSelection asks for a name and passes it to StoreSelection. The maker at the end builds
 * the dialog only for a group whose selections set has the expected type.
 */
#include "app/business/invoicing/ORVFacturesSelMaskDialog.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVDialogPositions.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/totals/ORVRangeCriterionItems.h"
#include "app/totals/ORVSelectionCriterionItems.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kInvoiceHeadingsList = 366;  // also the name prompt and the replace question
constexpr short kInvoiceCriteriaList = 626;
constexpr short kSelectionNamePrompt = 15;
constexpr short kSelectionReplaceQuestion = 16;

ORVUserFacturesSelSet& InvoiceSelections(ORVUserPreferences& group)
{
    // A cast to a reference throws std::bad_cast when the set is of another type. The maker below
    // tries the same cast on a pointer first, so it never gets that far.
    return dynamic_cast<ORVUserFacturesSelSet&>(ORVUserStoreOf(group).GetFacSelections());
}

// The chosen records of `row` into `list`: none chosen leaves no list, as
// a new mask has.
void TakeChosenIDs(const ORVSelMaskResItem& row, Handle* list)
{
    if (row.GetChosenIDs().GetNumItems() == 0) {
        // The list the mask already holds is released, so that an empty choice does not leave the
        // earlier ids in force. The handle is then set to null, as it would otherwise point to
        // freed memory.
        if (*list != nullptr)
            CPDisposeHandle(*list);
        *list = nullptr;
        return;
    }
    row.GetSelection(list);
}

// A count typed beyond what the mask holds stands at the nearest end
// rather than wrapping round.
short CountBound(std::int64_t value)
{
    // The value is clamped before it is narrowed: 40000 becomes 32767 and -40000 becomes -32768,
    // where a bare cast of 40000 would give -25536.
    return static_cast<short>(std::clamp<std::int64_t>(value, std::numeric_limits<short>::min(),
                                                       std::numeric_limits<short>::max()));
}

}  // namespace

// The base receives the selections set before mGroup is set, so the set is fetched from the
// `group` argument. MakeRows reads mGroup and therefore runs in the body.
ORVFacturesSelMaskDialog::ORVFacturesSelMaskDialog(ORVUserPreferences& group, bool rename, Point* position)
    : ORVFacturesSelMaskDialogBase(InvoiceSelections(group), rename, position), mGroup(&group)
{
    MakeRows();
}

ORVFacturesSelMaskDialog::~ORVFacturesSelMaskDialog() = default;

void ORVFacturesSelMaskDialog::MakeRows()
{
    ORVSelectionListItem& list = GetCriteriaList();
    // New rows belong between StartLoading and EndLoading, as all those here do.
    list.StartLoading();
    // A row is identified by string list and number together: 5 in the headings list is used for
    // this date, 5 in the criteria list for noDevis.
    mRows.date = new ORVSelMaskDateItem(this, kInvoiceHeadingsList, 5, kORVSelDateMenu);
    mRows.numero = new ORVSelMaskNoPieceItem(this, kInvoiceCriteriaList, 2, kORVSelNumberMenu);
    mRows.libelle = new ORVSelMaskLibelleItem(this, kInvoiceHeadingsList, 2);
    mRows.reference = new ORVSelMaskReferenceItem(this, kInvoiceCriteriaList, 1, 0);
    mRows.etat = new ORVSelMaskEtatFactureItem(this, kInvoiceCriteriaList, 3);
    mRows.dateDevis = new ORVSelMaskDateItem(this, kInvoiceCriteriaList, 4, kORVSelDateMenu);
    mRows.noDevis = new ORVSelMaskNoPieceItem(this, kInvoiceCriteriaList, 5, kORVSelNumberMenu);
    mRows.dateBL = new ORVSelMaskDateItem(this, kInvoiceCriteriaList, 6, kORVSelDateMenu);
    mRows.noBL = new ORVSelMaskNoPieceItem(this, kInvoiceCriteriaList, 7, kORVSelNumberMenu);
    mRows.dateFacture = new ORVSelMaskDateItem(this, kInvoiceCriteriaList, 8, kORVSelDateMenu);
    mRows.noFacture = new ORVSelMaskNoPieceItem(this, kInvoiceCriteriaList, 9, kORVSelNumberMenu);
    mRows.totalHT = new ORVSelMaskMontantItem(this, kInvoiceCriteriaList, 14, kORVSelAmountMenu);
    mRows.totalTTC = new ORVSelMaskMontantItem(this, kInvoiceCriteriaList, 15, kORVSelAmountMenu);
    mRows.echeance = new ORVSelMaskDateItem(this, kInvoiceCriteriaList, 16, kORVSelDateMenu);
    mRows.solde = new ORVSelMaskMontantItem(this, kInvoiceCriteriaList, 17, kORVSelAmountMenu);
    mRows.soldee = new ORVSelMaskBoolItem(this, kInvoiceCriteriaList, 18);
    // The count of reminders reads its comparators from the dates' menu.
    mRows.relances = new ORVSelMaskLongItem(this, kInvoiceCriteriaList, 19, kORVSelDateMenu);
    mRows.mois = new ORVSelMaskMonthItem(this, kInvoiceHeadingsList, 10);
    // This row and the next choose among records of the group, so they are given the group's own
    // customer and payment mode sets.
    mRows.tiers = new ORVSelMaskResItem(this, kInvoiceCriteriaList, 11, &ORVUserStoreOf(*mGroup).GetTiers());
    mRows.modes = new ORVSelMaskResItem(this, kInvoiceHeadingsList, 6, &ORVUserStoreOf(*mGroup).GetModes());
    list.EndLoading();
}

// Fills each row from its part of the mask. A criterion added to the dialog needs a line here, one
// in GetSelectionMask and a row in MakeRows; with one of them lacking it would not survive being
// put aside and brought back.
void ORVFacturesSelMaskDialog::SetSelectionMask(const ORVFacturesSelMask& mask)
{
    // These three helpers fix the order of a range's parts once for all the rows of a kind.
    const auto dates = [](ORVSelMaskDateItem* row, const ORVFacturesSelDateRange& range) {
        row->SetDate(range.mode, range.first, range.second);
    };
    const auto numbers = [](ORVSelMaskNoPieceItem* row, const ORVFacturesSelNumberRange& range) {
        row->SetNumero(range.mode, range.first, range.second);
    };
    const auto amounts = [](ORVSelMaskMontantItem* row, const ORVFacturesSelAmountRange& range) {
        row->SetMontant(range.mode, range.minimum, range.maximum);
    };
    dates(mRows.date, mask.dateDocument);
    numbers(mRows.numero, mask.noDocument);
    // Despite its name, `spare` is in use: the label row takes it here and gives it back in
    // GetSelectionMask.
    mRows.libelle->SetLibelle(mask.spare, mask.libelleOperator, mask.libelle);
    mRows.reference->SetReference(mask.reference);
    mRows.etat->SetState(mask.etats[0], mask.etats[1], mask.etats[2]);
    dates(mRows.dateDevis, mask.dateDevis);
    numbers(mRows.noDevis, mask.noDevis);
    dates(mRows.dateBL, mask.dateBL);
    numbers(mRows.noBL, mask.noBL);
    dates(mRows.dateFacture, mask.dateFacture);
    numbers(mRows.noFacture, mask.noFacture);
    amounts(mRows.totalHT, mask.totalHT);
    amounts(mRows.totalTTC, mask.totalTTC);
    dates(mRows.echeance, mask.echeance);
    amounts(mRows.solde, mask.solde);
    // The last argument is a constant, not part of the mask, and GetSelectionMask does not ask for
    // it back.
    mRows.soldee->SetState(mask.soldee[0], mask.soldee[1], true);
    mRows.relances->SetLong(mask.relances.mode, mask.relances.minimum, mask.relances.maximum);
    mRows.mois->SetMonths(mask.mois);
    mRows.tiers->SetSelection(mask.tiers);
    mRows.modes->SetSelection(mask.modes);
}

// Mirror of SetSelectionMask, writing into the caller's mask in place. Fields without a row are
// not reset, so what they hold afterwards is what the caller put there.
void ORVFacturesSelMaskDialog::GetSelectionMask(ORVFacturesSelMask* mask)
{
    const auto dates = [](ORVSelMaskDateItem* row, ORVFacturesSelDateRange& range) {
        row->GetDate(&range.mode, range.first, range.second);
    };
    const auto numbers = [](ORVSelMaskNoPieceItem* row, ORVFacturesSelNumberRange& range) {
        row->GetNumero(&range.mode, range.first, range.second);
    };
    const auto amounts = [](ORVSelMaskMontantItem* row, ORVFacturesSelAmountRange& range) {
        row->GetMontant(&range.mode, &range.minimum, &range.maximum);
    };
    dates(mRows.date, mask->dateDocument);
    numbers(mRows.numero, mask->noDocument);
    mRows.libelle->GetLibelle(&mask->spare, &mask->libelleOperator, mask->libelle, GetVariables());
    mRows.reference->GetReference(mask->reference);
    mRows.etat->GetState(&mask->etats[0], &mask->etats[1], &mask->etats[2]);
    dates(mRows.dateDevis, mask->dateDevis);
    numbers(mRows.noDevis, mask->noDevis);
    dates(mRows.dateBL, mask->dateBL);
    numbers(mRows.noBL, mask->noBL);
    dates(mRows.dateFacture, mask->dateFacture);
    numbers(mRows.noFacture, mask->noFacture);
    amounts(mRows.totalHT, mask->totalHT);
    amounts(mRows.totalTTC, mask->totalTTC);
    dates(mRows.echeance, mask->echeance);
    amounts(mRows.solde, mask->solde);
    mRows.soldee->GetState(&mask->soldee[0], &mask->soldee[1], static_cast<bool*>(nullptr));
    // The row gives its bounds as 64-bit values while the mask's are shorter, so they pass through
    // locals and CountBound instead of being written straight into the mask.
    std::int64_t fewest = 0;
    std::int64_t most = 0;
    mRows.relances->GetLong(&mask->relances.mode, &fewest, &most);
    mask->relances.minimum = CountBound(fewest);
    mask->relances.maximum = CountBound(most);
    mRows.mois->GetMonths(mask->mois);
    // The lists are handles held by the mask, so the helper gets their addresses and can release
    // or replace them.
    TakeChosenIDs(*mRows.tiers, &mask->tiers);
    TakeChosenIDs(*mRows.modes, &mask->modes);
}

void ORVFacturesSelMaskDialog::GetCustomSelection()
{
    // Made once, then refreshed each time the criteria are put aside.
    if (!mCustom)
        mCustom = std::make_unique<ORVFacturesSelMask>();
    // When a mask is already kept, it is overwritten, so only the latest criteria put aside can be
    // brought back.
    GetSelectionMask(mCustom.get());
}

// With nothing put aside the rows stay as they are. Otherwise the kept mask is shown first and
// dropped after, which makes HasCustomSelection answer false until criteria are put aside again.
void ORVFacturesSelMaskDialog::SetCustomSelection()
{
    if (!mCustom)
        return;
    SetSelectionMask(*mCustom);
    mCustom.reset();
}

CPVariablesProvider* ORVFacturesSelMaskDialog::GetVariables()
{
    return ORVUserDocumentOf(*mGroup).GetUserVariablesProvider();
}

CPResourceSet_T<CPNullStruct>* ORVFacturesSelMaskDialog::GetDico()
{
    // The cast is on a pointer, so a dictionary of another type gives null and not an exception;
    // callers must allow for null.
    return dynamic_cast<CPResourceSet_T<CPNullStruct>*>(&ORVUserStoreOf(*mGroup).GetDico());
}

bool ORVFacturesSelMaskDialog::ChooseSelection(short id)
{
    ORVUserFacturesSelSet& set = GetSelections();
    // Tested before any row is touched, so a refusal leaves the shown criteria intact.
    if (id == 0 || !set.ResourceExists(id))
        return false;
    ORVFacturesSelMask mask;
    set.GetResource(id, &mask);
    SetSelectionMask(mask);
    return true;
}

bool ORVFacturesSelMaskDialog::SaveSelection(unsigned char* name)
{
    ORVUserFacturesSelSet& set = GetSelections();
    unsigned char answer[256] = {0};
    // The proposed name is written into the same buffer that the prompt then shows and edits.
    set.GetNewResourceName(answer);
    // Cancelling the prompt and accepting an empty name both end here, with nothing stored and
    // `name` untouched.
    if (!CPAskDialog(kInvoiceHeadingsList, kSelectionNamePrompt, answer) || answer[0] == 0)
        return false;

    // The replacement question is handed over as a function, so StoreSelection decides whether it
    // needs asking.
    StoreSelection(answer, [] { return CPConfirmDialog(kInvoiceHeadingsList, kSelectionReplaceQuestion); });
    if (name != nullptr)
        CPStrCopy(answer, name);
    return true;
}

// The maker --------------------------------------------------------------------------

namespace {

// Lets code that knows only the base dialog and the group interface obtain this dialog. The caller
// owns the result and must expect null.
class FacturesSelMaskDialogMaker : public ORVFacturesSelMaskDialogMaker {
public:
    std::unique_ptr<ORVFacturesSelMaskDialogBase> MakeFacturesSelMaskDialog(ORVUserInterface& group,
                                                                            bool editSaved) override
    {
        auto* prefs = ORVUserPreferencesOf(&group);
        // The null test comes first because the cast dereferences `prefs`. Checking the set's type
        // here keeps the constructor's reference cast from throwing.
        if (prefs == nullptr ||
            dynamic_cast<ORVUserFacturesSelSet*>(&ORVUserStoreOf(*prefs).GetFacSelections()) == nullptr)
            return nullptr;
        // The position is passed by address, so the dialog works with the shared variable itself
        // and not with a copy of its value.
        return std::make_unique<ORVFacturesSelMaskDialog>(*prefs, editSaved, &gEnumerationDialogPos);
    }
};

}  // namespace

ORVFacturesSelMaskDialogMaker& ORVTheFacturesSelMaskDialogMaker()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid for whoever installs it.
    static FacturesSelMaskDialogMaker maker;
    return maker;
}
