/*
 * Builds the group's VAT statement, a sorted list of periods, from the lines of its accounts and
 * the stored declarations. Each line goes through ChangeLine, which finds its rate and date and
 * adds its amounts to the boxes of one period. Update then walks the periods in order to work out
 * the credit, the declared column, the forecast and the differences carried, so it has to follow a
 * change of lines and come before the final Redraw. ListenTo answers a message by changing single
 * lines or by a full Rebuild. The conversion currency, the search key and the work item are fields
 * shared by these methods.
 */
#include "app/business/vat/ORVUserTVA.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/vat/ORVUserTVATable.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDefines.h"
#include "framework/lists/CPTable.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// The boxes the differences are carried for, and those the forecast
// rounds.
constexpr ORVTVABox kCarriedBoxes[] = {
    kBoxVentes,       kBoxAcquisitionCEE, kBoxAchatPrestationCEE,
    kBoxLivraisonCEE, kBoxExportHorsCEE,  kBoxAutreOpNonImposable,
    kBoxBaseN,        kBoxTvaN,           kBoxBaseR,
    kBoxTvaR,         kBoxBaseNDom,       kBoxTvaNDom,
    kBoxBaseRDom,     kBoxTvaRDom,        kBoxTvaDedImmo,
    kBoxTvaDed,
};
// An index into kCarriedBoxes, so the order of that list matters: the six boxes before it keep
// their unrounded value in the forecast.
constexpr unsigned int kFirstRoundedBox = 6;  // from baseN on

// A declaration's boxes added into the declared column (the VAT of EU
// acquisitions and service purchases is not declared apart).
constexpr ORVTVAField kDeclaredFields[] = {
    offsetof(DeclarationTVA, ventes),
    offsetof(DeclarationTVA, acquisitionCEE),
    offsetof(DeclarationTVA, achatPrestationCEE),
    offsetof(DeclarationTVA, livraisonCEE),
    offsetof(DeclarationTVA, exportHorsCEE),
    offsetof(DeclarationTVA, autreOpNonImposable),
    offsetof(DeclarationTVA, baseN),
    offsetof(DeclarationTVA, tvaN),
    offsetof(DeclarationTVA, baseR),
    offsetof(DeclarationTVA, tvaR),
    offsetof(DeclarationTVA, baseN_dom),
    offsetof(DeclarationTVA, tvaN_dom),
    offsetof(DeclarationTVA, baseR_dom),
    offsetof(DeclarationTVA, tvaR_dom),
    offsetof(DeclarationTVA, tvaDedImmo),
    offsetof(DeclarationTVA, tvaDed),
    offsetof(DeclarationTVA, tvaCredit),
    offsetof(DeclarationTVA, tvaDemandeRemboursement),
};

// Amounts closer to zero than 0.0001 count as nothing, so a tiny residue does not bring up the
// overseas boxes: 0.00005 is ignored, while 0.01 and -0.01 both count.
bool Significant(double amount)
{
    return amount <= -0.0001 || amount >= 0.0001;
}

long TodayNumber()
{
    return CPGetDayNumber(CPGetDate());
}

}  // namespace

ORVUserTVA::ORVUserTVA(ORVUserPreferences& group) : ORVUserModule(group, kORVUserTVAModule, kORVUserTVAPrintFormat)
{
    ORVGroupPreferenceBlocksOf(group).Get(&mPrefs);
    mTableModel = std::make_unique<ORVUserTVATable>(group, *this);
    mColumnHeader = std::make_unique<ORVUserTVAColumns>(*this, *mTableModel);
    mRowHeader = std::make_unique<ORVUserTVARows>(*this, *mTableModel);
    mTopLeft = std::make_unique<ORVUserTVATopLeft>(*this, *mTableModel);
    AttachTable(mTableModel.get(), mColumnHeader.get());
    ORVGroupModuleRegistryOf(group).tva = this;
    // A declaration added, changed, renamed or removed then reaches ListenTo, which rebuilds the
    // statement.
    ORVUserStoreOf(group).GetDeclarationsTVA().AddListener(this, true);
}

// The view is let go first, while the table is still there. The headers, built on the table, are
// destroyed before it.
ORVUserTVA::~ORVUserTVA()
{
    mDOM = false;
    ORVUserPreferences& group = GetUserPrefs();
    SetTableView(nullptr);
    // The registration is cleared only if it still points here, so that another module registered
    // since keeps its place.
    if (ORVGroupModuleRegistryOf(group).tva == this)
        ORVGroupModuleRegistryOf(group).tva = nullptr;
    mTable = nullptr;
    mColumns = nullptr;
    mTopLeft.reset();
    mRowHeader.reset();
    mColumnHeader.reset();
    mTableModel.reset();
}

// The display flags go to the group as the module ends; the destructor
// writes nothing.
void ORVUserTVA::ModuleEnding()
{
    ORVUserPreferences& group = GetUserPrefs();
    ORVUserCalculTVAPrefs kept;
    // The stored block is read again and four flags replaced in it, so the other settings, such as
    // frequence and encours, stay as the group holds them now.
    ORVGroupPreferenceBlocksOf(group).Get(&kept);
    kept.showDeclarations = mPrefs.showDeclarations;
    kept.showEncours = mPrefs.showEncours;
    kept.previsionnel = mPrefs.previsionnel;
    kept.dom = mPrefs.dom;
    ORVGroupPreferenceBlocksOf(group).Set(kept);
}

// The table attached may be another than mTableModel, which is why Redraw compares the two before
// it asks for the changed periods alone.
void ORVUserTVA::AttachTable(CPTable* table, CPTableHeader* columns)
{
    mTable = table;
    mColumns = columns;
}

ORVUserCalculTVAPrefs* ORVUserTVA::GetPrefs(ORVUserCalculTVAPrefs* prefs) const
{
    *prefs = mPrefs;
    return prefs;
}

unsigned int ORVUserTVA::GetNbOfTVAItems() const
{
    return mItems.GetNumItems();
}

// Indexes run from 1. For 0 or an index past the end it returns false and leaves *item untouched.
bool ORVUserTVA::GetTVAItem(unsigned int index, ORVCalculTVAItem* item) const
{
    const ORVCalculTVAItem* period = PeriodAt(index);
    if (!period)
        return false;
    std::memcpy(static_cast<void*>(item), period, sizeof *item);  // byte for byte, as the table compares them
    return true;
}

const ORVCalculTVAItem* ORVUserTVA::PeriodAt(unsigned int index) const
{
    if (index == 0 || index > mItems.GetNumItems())
        return nullptr;
    return static_cast<const ORVCalculTVAItem*>(mItems.ItemAddress(index));
}

// Unlike PeriodAt this checks nothing: the index must come from an exact search or a loop up to
// GetNumItems(). The reference points into the list, so do not keep it across an insertion or a
// Reset.
ORVCalculTVAItem& ORVUserTVA::Period(unsigned int index)
{
    return *static_cast<ORVCalculTVAItem*>(mItems.ItemAddress(index));
}

void ORVUserTVA::Redraw()
{
    // While ListenTo holds the redraw, the boxes have changed but the columns that Update derives
    // from them have not, so nothing is drawn.
    if (!mTable || mHoldRedraw)
        return;
    // The statement's own table evaluates again only the periods that
    // changed, when nothing else its cells read did.
    if (mTable == mTableModel.get() &&
        mTableModel->RedrawChangedPeriods({mColumns, mRowHeader ? mRowHeader.get() : nullptr}))
        return;
    mTable->CellsChanged();
    if (mColumns)
        mTable->NbOfHeadersChanged(*mColumns);
    // The overseas boxes show once a period holds them.
    if (mTableModel && mRowHeader)
        mTableModel->NbOfHeadersChanged(*mRowHeader);
}

// The periods ---------------------------------------------------------------------------------

ORVCalculTVAItem& ORVUserTVA::PeriodOf(unsigned short year, CPMonth month, unsigned int* index, bool* exists)
{
    // The key and the new item are kept: a new item reads the clock for
    // its empty declarations, which a line's lookup must not pay for.
    mKey.type = mPrefs.frequence;
    mKey.year = year;
    mKey.period = mKey.CalculatePeriod(month);
    // The search can give an index without an exact match, so both its result and this flag must
    // be true before the index is used as a period's.
    bool exact = false;
    *exists = mItems.FindSortedItem(mKey, nullptr, &sCompareTVAItems, index, &exact) && exact;
    if (*exists)
        return Period(*index);
    // There is one mWork for the whole module. The reference stays good until the next search that
    // finds nothing, so a caller must hand the item to Store before it asks for another period.
    mWork = ORVCalculTVAItem(mPrefs.frequence, year, month);
    return mWork;
}

void ORVUserTVA::Store(const ORVCalculTVAItem& item, bool exists)
{
    // A period that exists was changed where it stands.
    if (!exists)
        mItems.InsertSortedItem(item, nullptr, &sCompareTVAItems, nullptr);
}

// Amounts arrive in the currency of mCompteDevise with the VAT included, and are converted, then
// turned into whole millionths. A sale of 120 with 20 of VAT, with no change of currency, has a
// base of 100: at the normal rate 100 goes to kBoxVentes and to kBoxBaseN, and 20 to kBoxTvaN.
void ORVUserTVA::AddTVAItem(const TauxTVA& rate, CPDate date, double amount, double tva, bool noRedraw)
{
    ORVUserDocumentInterface& group = ORVUserDocumentOf(GetUserPrefs());
    const std::int64_t vat = ORVTVAMillionths(group.DeviseToMontant(mCompteDevise, tva));
    const std::int64_t base = ORVTVAMillionths(group.DeviseToMontant(mCompteDevise, amount)) - vat;
    unsigned int index = 0;
    bool exists = false;
    ORVCalculTVAItem& item = PeriodOf(CPGetYear(date), CPGetMonth(date), &index, &exists);
    switch (rate.affectation) {
        case kTVAVentes:
            item.AddToBox(kBoxVentes, base);
            switch (rate.typeOfTaux) {
                case kTVATauxNormal: item.AddToBox(kBoxBaseN, base), item.AddToBox(kBoxTvaN, vat); break;
                case kTVATauxReduit: item.AddToBox(kBoxBaseR, base), item.AddToBox(kBoxTvaR, vat); break;
                case kTVATauxNormalDOM: item.AddToBox(kBoxBaseNDom, base), item.AddToBox(kBoxTvaNDom, vat); break;
                case kTVATauxReduitDOM: item.AddToBox(kBoxBaseRDom, base), item.AddToBox(kBoxTvaRDom, vat); break;
                // With another type of rate the base still counts in kBoxVentes, but in no box by
                // rate.
                default: break;
            }
            break;
        case kTVALivraisonCEE: item.AddToBox(kBoxLivraisonCEE, base); break;
        case kTVAExportHorsCEE: item.AddToBox(kBoxExportHorsCEE, base); break;
        case kTVAAutreOpNonImposable: item.AddToBox(kBoxAutreOpNonImposable, base); break;
        // A purchase is a debit, so its VAT comes in negative: -20 adds 20 to the deductible VAT.
        // Its base goes into no box.
        case kTVAAchats: item.AddToBox(rate.immobilisation ? kBoxTvaDedImmo : kBoxTvaDed, -vat); break;
        case kTVAAcquisitionCEE:
        case kTVAAchatPrestationCEE: {
            // Reverse charge: the VAT is worked out from the base and is both
            // due and deductible.
            const std::int64_t t = std::llround(-static_cast<double>(base) * rate.taux / 100);
            // For example, a purchase of 1000 without VAT has a base of -1000, and a taux of 20
            // gives t = 200. The base boxes gain 1000, and the same 200 goes once to the VAT due
            // and once to the VAT deductible, so the two cancel out.
            const bool acquisition = rate.affectation == kTVAAcquisitionCEE;
            item.AddToBox(acquisition ? kBoxAcquisitionCEE : kBoxAchatPrestationCEE, -base);
            item.AddToBox(acquisition ? kBoxTvaAcquisitionCEE : kBoxTvaAchatPrestationCEE, t);
            if (rate.typeOfTaux == kTVATauxReduit)
                item.AddToBox(kBoxBaseR, -base), item.AddToBox(kBoxTvaR, t);
            else
                item.AddToBox(kBoxBaseN, -base), item.AddToBox(kBoxTvaN, t);
            item.AddToBox(rate.immobilisation ? kBoxTvaDedImmo : kBoxTvaDed, t);
            (acquisition ? item.hasAcquisitionCEE : item.hasAchatPrestationCEE) = true;
            break;
        }
        default: break;
    }
    Store(item, exists);
    if (!noRedraw)
        Redraw();
}

// Removing is adding with both signs turned. The rate and date must be those the line was added
// with, or the amounts come out of another box or period. A period whose boxes return to zero
// stays in the list.
void ORVUserTVA::RemoveTVAItem(const TauxTVA& rate, CPDate date, double amount, double tva)
{
    AddTVAItem(rate, date, -amount, -tva, false);
}

// The month given, not the month of the date, picks the period; MonthDateToYear works out the year
// from the two. An amount of -500 adds 500 to kBoxTvaReversee, and a refund of 300 adds 300 to
// kBoxTvaRemboursee.
void ORVUserTVA::AddPaymentItem(const TauxTVA&, CPDate date, CPMonth month, double amount, bool isPayment,
                                bool noRedraw)
{
    const std::int64_t converted =
        ORVTVAMillionths(ORVUserDocumentOf(GetUserPrefs()).DeviseToMontant(mCompteDevise, amount));
    unsigned int index = 0;
    bool exists = false;
    ORVCalculTVAItem& item = PeriodOf(MonthDateToYear(month, date), month, &index, &exists);
    // A payment is a debit: its box grows as the amount goes down.
    if (isPayment)
        item.AddToBox(kBoxTvaReversee, -converted);
    else
        item.AddToBox(kBoxTvaRemboursee, converted);
    Store(item, exists);
    if (!noRedraw)
        Redraw();
}

// isPayment must describe the amount before its sign is turned. Worked out again from -amount, it
// would choose the other box and leave the first one unchanged.
void ORVUserTVA::RemovePaymentItem(const TauxTVA& rate, CPDate date, CPMonth month, double amount, bool isPayment)
{
    AddPaymentItem(rate, date, month, -amount, isPayment, false);
}

// The lines ------------------------------------------------------------------------------------

bool ORVUserTVA::ReadRate(ORVCompte& compte, short id, TauxTVA* rate)
{
    // An id of 0, or one the account's rates no longer hold, makes ChangeLine skip the line: it
    // counts in no period.
    if (id == 0)
        return false;
    CPResourceSet& set = ORVCompteStoreOf(compte).GetTVAs();
    if (!set.ResourceExists(id))
        return false;
    set.GetResource(id, rate, sizeof(TauxTVA));
    return true;
}

// Whole operations and split parts, added or removed, all pass through here; sign is 1 to add and
// -1 to remove. The removing branches take no noRedraw and ask for a redraw each time, which
// mHoldRedraw can stop.
void ORVUserTVA::ChangeLine(ORVCompte& compte, const Operation& op, short tva, double montant, double montantTva,
                            CPMonth mois, int sign, bool noRedraw)
{
    TauxTVA rate;
    if (!ReadRate(compte, tva, &rate))
        return;
    // A payment is placed by the month of its line and skips ORVTVADate. Zero or less is a
    // payment, above zero a refund; removal makes the same test on the same amount and so reaches
    // the same box.
    if (rate.affectation == kTVAPaiement) {
        if (sign > 0)
            AddPaymentItem(rate, op.date, mois, montant, montant <= 0, noRedraw);
        else
            RemovePaymentItem(rate, op.date, mois, montant, montant <= 0);
        return;
    }
    CPDate date = 0;
    // This gives the date that decides the period, or refuses the line. It has to answer the same
    // at removal as it did at adding, or the line would leave a period it never entered.
    if (!ORVTVADate(rate, op, mPrefs.tvaSurDebits != 0, mPrefs.previsionnel != 0, &date))
        return;
    if (sign > 0)
        AddTVAItem(rate, date, montant, montantTva, noRedraw);
    else
        RemoveTVAItem(rate, date, montant, montantTva);
}

// An operation's own line is the part its split parts do not cover, for a
// payment as for any other rate: the split parts come as lines of their own.
void ORVUserTVA::AddOperation(ORVCompte& compte, unsigned int, const Operation& op, bool noRedraw)
{
    // An operation of 300 with 120 in split parts counts 180 here at its own rate; the 120 comes
    // in through AddSousOperation.
    ChangeLine(compte, op, op.tva, op.montant - op.montantSousOp, op.montantTva - op.montantTvaSousOp, op.mois, 1,
               noRedraw);
}

void ORVUserTVA::DeleteOperation(ORVCompte& compte, unsigned int, const Operation& op)
{
    ChangeLine(compte, op, op.tva, op.montant - op.montantSousOp, op.montantTva - op.montantTvaSousOp, op.mois, -1,
               false);
}

void ORVUserTVA::ModifyOperation(ORVCompte& compte, unsigned int index, const Operation& oldOp, const Operation& newOp)
{
    // The old record goes out with its own rate, date and amounts before the new one comes in, so
    // a change of date or rate moves the line to its new period or box.
    DeleteOperation(compte, index, oldOp);
    AddOperation(compte, index, newOp, false);
}

void ORVUserTVA::AddSousOperation(ORVCompte& compte, unsigned int, const Operation& op, unsigned int,
                                  const SousOperation& sousOp, bool noRedraw)
{
    // A split part has its own rate, amounts and month, but its date and the rest of what
    // ORVTVADate looks at come from the operation that holds it.
    ChangeLine(compte, op, sousOp.tva, sousOp.montant, sousOp.montantTva, sousOp.mois, 1, noRedraw);
}

void ORVUserTVA::DeleteSousOperation(ORVCompte& compte, unsigned int, const Operation& op, unsigned int,
                                     const SousOperation& sousOp)
{
    ChangeLine(compte, op, sousOp.tva, sousOp.montant, sousOp.montantTva, sousOp.mois, -1, false);
}

void ORVUserTVA::ModifySousOperation(ORVCompte& compte, unsigned int opIndex, const Operation& op, unsigned int index,
                                     const SousOperation& oldSousOp, const SousOperation& newSousOp)
{
    DeleteSousOperation(compte, opIndex, op, index, oldSousOp);
    AddSousOperation(compte, opIndex, op, index, newSousOp, false);
}

// Loading --------------------------------------------------------------------------------------

void ORVUserTVA::UseCompteDevise(ORVCompte& compte)
{
    // AddTVAItem and AddPaymentItem convert from this one field, shared by all the accounts, so it
    // must be set for an account before any of its lines is added or removed.
    mCompteDevise = ORVCompteStoreOf(compte).GetCompteDevise();
    mCompteDeviseID = ORVUserDocumentOf(GetUserPrefs()).DeviseCodeToId(mCompteDevise);
}

void ORVUserTVA::PreloadCompte(ORVGroupCompteInterface& member)
{
    auto* compte = ORVCompteOf(&member);
    // Skipping an account being closed keeps a Rebuild that runs meanwhile from loading it again.
    if (!compte || member.IsBeingClosed())
        return;
    UseCompteDevise(*compte);
    ORVCompteStore& store = ORVCompteStoreOf(*compte);
    ORVCompteModuleHost& host = ORVCompteModuleHostOf(*compte);
    Operation op;
    unsigned int index = 0;
    for (bool more = store.GetFirstOperation(&op, &index); more; more = store.GetNextOperation(&op, &index)) {
        // Loading draws nothing line by line. The caller runs Update and Redraw once the lines are
        // in, as CompteOpened and Preload do.
        AddOperation(*compte, index, op, true);
        if (op.sousOpsNbr <= 0)
            continue;
        SousOperation sousOp;
        unsigned int sousIndex = 0;
        for (bool line = host.GetFirstSousOperation(op, &sousOp, &sousIndex); line;
             line = host.GetNextSousOperation(op, &sousOp, &sousIndex))
            AddSousOperation(*compte, index, op, sousIndex, sousOp, true);
    }
    member.GetBroadcaster().AddListener(this, true);
    store.GetTVAs().AddListener(this, true);
    // An account already listed is not listed twice. The member's id is kept rather than its
    // position, and ListenTo looks the position up again from the id at each message.
    if (std::none_of(mComptes.begin(), mComptes.end(), [&](const Loaded& l) { return l.compte == compte; })) {
        ORVUserPreferences& group = GetUserPrefs();
        short position = 0;
        short id = 0;
        if (ORVGroupMembersOf(group).GetCompteIndex(member, &position) &&
            ORVUserDocumentOf(group).GetNthCompte(position, &id))
            mComptes.push_back({compte, id});
    }
}

void ORVUserTVA::UnLoadCompte(ORVCompte& compte)
{
    // Listening stops before the rebuild. The account's amounts are not taken out line by line:
    // all the periods are emptied and the accounts loaded again.
    ORVCompteBroadcasterOf(compte).RemoveListener(this);
    ORVCompteStoreOf(compte).GetTVAs().RemoveListener(this);
    std::erase_if(mComptes, [&](const Loaded& l) { return l.compte == &compte; });
    Rebuild();
}

void ORVUserTVA::CompteOpened(ORVGroupCompteInterface& compte)
{
    // Just the new account's lines are read. The boxes of the others stand, while Update works out
    // the derived columns again for every period.
    PreloadCompte(compte);
    Update();
    Redraw();
}

void ORVUserTVA::CompteClosed(ORVGroupCompteInterface& compte)
{
    if (auto* account = ORVCompteOf(&compte))
        UnLoadCompte(*account);
}

void ORVUserTVA::Preload()
{
    // The day is noted before the lines are read. If midnight passes during the loading, the older
    // day is kept, and with the forecast on the next change of a line rebuilds.
    mPreloadDay = TodayNumber();
    ORVUserModule::Preload();
    Update();
    Redraw();
}

void ORVUserTVA::Reset()
{
    mItems.SetNumItems(0);
    // Until accounts are loaded again, LoadedCompte finds none and account messages are ignored.
    mComptes.clear();
    ORVUserModule::Reset();
    AdjustNbOfLines();
}

void ORVUserTVA::Rebuild()
{
    Reset();
    Preload();
}

// Update ---------------------------------------------------------------------------------------

void ORVUserTVA::Update()
{
    ORVUserPreferences& group = GetUserPrefs();
    CPResourceSet& declarations = ORVUserStoreOf(group).GetDeclarationsTVA();
    const short count = declarations.GetResourcesCount();
    // A negative number of decimals would become a huge unsigned value, so it is taken as 0.
    const unsigned short decimals =
        static_cast<unsigned short>(std::max<short>(ORVUserDocumentOf(group).GetDecimals(), 0));
    const unsigned short currentYear = CPGetCurrentYear();
    const unsigned short currentMonth = CPGetCurrentMonth();

    // Gives false for an id of 0 or a resource that is not there, and the loops below pass over
    // that declaration.
    auto readDeclaration = [&](short n, short* id, DeclarationTVA* declaration) {
        *id = declarations.GetNthResource(n, true);
        if (*id == 0 || !declarations.ResourceExists(*id))
            return false;
        declarations.GetResource(*id, declaration, sizeof(DeclarationTVA));
        return true;
    };
    auto find = [&](const DeclarationTVA& declaration, unsigned int* index) {
        mKey.year = declaration.annee;
        mKey.period = declaration.periode;
        bool exact = false;
        return mItems.FindSortedItem(mKey, nullptr, &sCompareTVAItems, index, &exact) && exact;
    };
    // Made once: an empty declaration reads the clock, and so would every
    // item made in the loops. The periods are worked on where they stand.
    const DeclarationTVA empty;

    // 1. The first stored declaration of a period links it: the one its
    // commands change ("Déclaration…", the difference not carried), so
    // the flag shown is the flag toggled.
    for (unsigned int i = 1, n = mItems.GetNumItems(); i <= n; ++i)
        Period(i).declarationID = 0;
    for (short n = 1; n <= count; ++n) {
        short id = 0;
        DeclarationTVA declaration = empty;
        unsigned int index = 0;
        if (!readDeclaration(n, &id, &declaration) || !find(declaration, &index))
            continue;
        ORVCalculTVAItem& item = Period(index);
        // A second declaration of the same period leaves this link alone, but its boxes are still
        // added in step 3.
        if (item.declarationID == 0)
            item.declarationID = id;
    }

    // 2. The computed column carries its own credit.
    mDOM = false;
    // The first period starts from the encours setting, and each period's credit to carry becomes
    // the credit of the next. This depends on the list being in order of time.
    Montant credit = mPrefs.encours;
    for (unsigned int i = 1, n = mItems.GetNumItems(); i <= n; ++i) {
        ORVCalculTVAItem& item = Period(i);
        DeclarationTVA linked = empty;
        if (item.declarationID != 0 && declarations.ResourceExists(item.declarationID))
            declarations.GetResource(item.declarationID, &linked, sizeof(DeclarationTVA));
        item.computed.tvaCredit = credit;
        // Account lines never fill this box, so the refund asked for comes from the linked
        // declaration; without one it keeps the value of an empty declaration.
        item.computed.tvaDemandeRemboursement = linked.tvaDemandeRemboursement;
        item.computed.Calculate(false);
        credit = item.computed.tvaCreditAReporter;
        // Update runs again and again on the same items, and step 3 adds to the declared column:
        // without this clearing the declarations would count twice.
        item.declared = empty;
        item.outstanding = empty;
        // The period that holds today is a forecast too; earlier periods of the same year are not.
        item.forecast =
            mPrefs.previsionnel && (item.year > currentYear ||
                                    (item.year == currentYear && item.period >= item.CalculatePeriod(currentMonth)));
        const DeclarationTVA& c = item.computed;
        // One period with an overseas amount, positive or negative, sets the flag for the whole
        // statement.
        if (Significant(c.baseN_dom) || Significant(c.tvaN_dom) || Significant(c.baseR_dom) || Significant(c.tvaR_dom))
            mDOM = true;
    }

    // 3. The declared column: the stored declarations of each period, added.
    for (short n = 1; n <= count; ++n) {
        short id = 0;
        DeclarationTVA declaration = empty;
        if (!readDeclaration(n, &id, &declaration))
            continue;
        unsigned int index = 0;
        const bool exists = find(declaration, &index);
        // A declaration for a period without any account line gets an item of its own, prepared in
        // mWork and inserted by Store. The list can grow here, which is why step 4 reads its
        // length again.
        ORVCalculTVAItem& item = exists ? Period(index) : mWork;
        if (!exists) {
            item = ORVCalculTVAItem();
            item.type = mPrefs.frequence;
            item.year = declaration.annee;
            item.period = declaration.periode;
            // Step 1 found no period to link this declaration to, so the link is made here, and
            // the test below then takes its flag.
            item.declarationID = id;
        }
        // Boxes are added from all the declarations of a period, but this flag comes from the
        // linked one alone.
        if (id == item.declarationID)
            item.declared.doNotReportEcart = declaration.doNotReportEcart;
        for (const ORVTVAField field : kDeclaredFields)
            ORVTVASet(item.declared, field, ORVTVAGet(item.declared, field) + ORVTVAGet(declaration, field));
        item.declared.tvaAcquisitionCEE = 0;
        item.declared.tvaAchatPrestationCEE = 0;
        // The totals are worked out again after each declaration added, so with two in one period
        // the last run covers both.
        item.declared.Calculate(true);
        Store(item, exists);
    }

    // 4. The forecast, and the differences carried until a declaration
    // closes them. The differences are summed exactly.
    credit = mPrefs.encours;
    // One running sum per box, in millionths, indexed by ORVTVABox and not by the place in
    // kCarriedBoxes.
    std::int64_t carried[kORVTVABoxCount] = {};
    std::int64_t carriedCredit = 0;
    bool reset = false;
    for (unsigned int i = 1, n = mItems.GetNumItems(); i <= n; ++i) {
        ORVCalculTVAItem& item = Period(i);
        // A forecast period overwrites these boxes with the computed amount plus the difference
        // still carried. With 500 computed and 100 carried it declares 600, and the sum below
        // falls to 100 + 500 - 600 = 0.
        if (mPrefs.previsionnel && item.forecast) {
            DeclarationTVA& d = item.declared;
            d.annee = item.year;
            d.periode = item.period;
            for (unsigned int b = 0; b < std::size(kCarriedBoxes); ++b) {
                const ORVTVABox box = kCarriedBoxes[b];
                const ORVTVAField field = ORVTVABoxField(box);
                double value = ORVTVAFromMillionths(ORVTVAMillionths(ORVTVAGet(item.computed, field)) + carried[box]);
                // What the rounding takes off is not lost: it stays in the carried sum and enters
                // the next period. With no decimals, 100.4 declares 100 and carries 0.4.
                if (b >= kFirstRoundedBox)
                    value = CPArrondi(value, decimals);
                // No box is forecast below zero. With 50 computed and -80 carried it declares 0,
                // and -30 stays carried.
                ORVTVASet(d, field, value < 0 ? 0 : value);
            }
            d.tvaAcquisitionCEE = 0;
            d.tvaAchatPrestationCEE = 0;
            d.tvaCredit = credit;
            d.Calculate(true);
        }
        // The flag read at the end of one period acts in the next turn of the loop, so the period
        // that closes the differences still shows its own.
        if (reset) {
            std::fill(std::begin(carried), std::end(carried), 0);
            carriedCredit = 0;
            reset = false;
        }
        for (const ORVTVABox box : kCarriedBoxes) {
            const ORVTVAField field = ORVTVABoxField(box);
            // The difference adds up from period to period. With 1000 computed and 900 declared,
            // 100 is outstanding; if the next period has 500 computed and 600 declared, it shows
            // 0.
            carried[box] +=
                ORVTVAMillionths(ORVTVAGet(item.computed, field)) - ORVTVAMillionths(ORVTVAGet(item.declared, field));
            ORVTVASet(item.outstanding, field, ORVTVAFromMillionths(carried[box]));
        }
        // Here credit is what the previous period's declared column left to carry, not the
        // computed credit of step 2. If 200 was left and 150 is declared, 50 is added to the
        // outstanding credit.
        carriedCredit += ORVTVAMillionths(credit) - ORVTVAMillionths(item.declared.tvaCredit);
        item.outstanding.tvaCredit = ORVTVAFromMillionths(carriedCredit);
        credit = item.declared.tvaCreditAReporter;
        reset = item.declared.doNotReportEcart != 0;
    }
}

// Messages -------------------------------------------------------------------------------------

const ORVUserTVA::Loaded* ORVUserTVA::LoadedCompte(CPBroadcaster* sender) const
{
    // Accounts are matched by the address of their broadcaster. The pointer returned goes into
    // mComptes and is lost when a Rebuild clears that list.
    for (const Loaded& loaded : mComptes)
        if (&ORVCompteBroadcasterOf(*loaded.compte) == sender)
            return &loaded;
    return nullptr;
}

void ORVUserTVA::RouteChange(ORVCompte& compte, unsigned int code, void* data)
{
    ORVRouteCompteChange(*this, compte, code, data);
}

// Tells whether the account's store already shows the change announced. Without data it answers
// true, so after its rebuild the caller applies nothing more.
bool ORVUserTVA::IsWritten(ORVCompte& compte, unsigned int code, void* data)
{
    if (!data)
        return true;
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // Codes up to this one carry an operation's record, and later ones a split part's. The caller
    // passes line changes alone, so no other kind of data gets here.
    if (code <= kORVCompteOperationDeleted) {
        const auto* record = static_cast<ORVCompteModuleOperation*>(data);
        Operation stored;
        // A record still stored but marked deleted counts as absent.
        const bool holds = ORVCompteStoreOf(compte).GetOperation(record->id, &stored) && !stored.header.deleted;
        switch (code) {
            case kORVCompteOperationAdded: return holds;
            case kORVCompteOperationDeleted: return !holds;
            // For a modification, the record carried is compared as the state before it: a store
            // that still equals it byte for byte has not been written yet. A record that is gone,
            // or no record to compare, counts as written.
            default: return !record->operation || !holds || !same(stored, *record->operation);
        }
    }
    const auto* record = static_cast<ORVCompteModuleSousOperation*>(data);
    SousOperation stored;
    const bool holds =
        ORVCompteStoreOf(compte).GetSousOperation(record->sousOperationID, &stored) && !stored.header.deleted;
    switch (code) {
        case kORVCompteSousOpAdded: return holds;
        case kORVCompteSousOpDeleted: return !holds;
        default: return !record->sousOperation || !holds || !same(stored, *record->sousOperation);
    }
}

void ORVUserTVA::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    ORVUserPreferences& group = GetUserPrefs();
    if (mTableView && sender == static_cast<CPBroadcaster*>(mTableView) && message == kCPTableViewMessage) {
        if (code == kCPTableViewSelectionChanged)
            SelectionChanged();
        return;
    }
    if (message == kORVCompteMessage) {
        const Loaded* loaded = LoadedCompte(sender);
        short position = 0;
        // An account being closed, or one for which this module is not checked in the group,
        // changes nothing in the statement.
        if (!loaded || ORVCompteGroupMemberOf(*loaded->compte).IsBeingClosed() ||
            !ORVUserDocumentOf(group).GetCompteIndex(loaded->memberID, &position) ||
            !ORVGroupMembersOf(group).ModuleIsChecked(position, kORVUserTVAModule))
            return;
        // The account's pointer is copied out because the Rebuild below clears mComptes, after
        // which loaded may no longer be used.
        ORVCompte* compte = loaded->compte;
        // The range test needs the codes of operations and split parts to follow one another
        // without a gap.
        const bool lineChange = code >= kORVCompteOperationAdded && code <= kORVCompteSousOpDeleted;
        if (lineChange && mPrefs.previsionnel && TodayNumber() != mPreloadDay) {
            // A forecast line went into the period of the day it was loaded
            // on; removing it with today's date would take it out of
            // another period. Rebuild from the records as they are now, then
            // apply the change when the account has not written it yet (a
            // split part's change is announced before it is written).
            const bool written = IsWritten(*compte, code, data);
            Rebuild();
            // A change already written was read by the rebuild, and applying it again would count
            // it twice. Otherwise the code goes on, with mPreloadDay now up to date.
            if (written)
                return;
        }
        // A Rebuild leaves mCompteDevise at the last account it loaded, so the currency is set
        // again for this one before its line is converted.
        UseCompteDevise(*compte);
        if (lineChange) {
            // The table is redrawn once, after Update.
            mHoldRedraw = true;
            RouteChange(*compte, code, data);
            mHoldRedraw = false;
        }
        // Account messages other than line changes come here too: no box changes, but the derived
        // columns are worked out again.
        Update();
        Redraw();
        return;
    }
    if (message == kCPResourceMessage) {
        const bool declarationsChanged = sender == &ORVUserStoreOf(group).GetDeclarationsTVA() &&
                                         (code == kCPResourceAdded || code == kCPResourceChanged ||
                                          code == kCPResourceRenamed || code == kCPResourceRemoved);
        // The periods hold amounts already converted, without the original ones, so a change to a
        // currency means reading all the lines again.
        const bool devisesChanged =
            sender == static_cast<CPBroadcaster*>(&ORVUserStoreOf(group).GetDevises()) &&
            (code == kCPResourceChanged || code == kCPResourceRenamed || code == kCPResourceRemoved);
        if (declarationsChanged || devisesChanged)
            Rebuild();
    }
    ORVUserModule::ListenTo(sender, message, code, data);
}
