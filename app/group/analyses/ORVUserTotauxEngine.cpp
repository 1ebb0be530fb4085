#include "app/group/analyses/ORVUserTotauxEngine.h"

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVUserModule.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVTitre.h"
#include "app/records/ORVUserRecords.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPDialogs.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// "Traitement en cours...", the text of the walks' progress dialog, shown
// after three seconds.
constexpr short kWalkProgressList = 270;
constexpr short kWalkProgressIndex = 11;
constexpr short kWalkProgressDelay = 3;

ORVTotauxModules NoFamily()
{
    return ORVTotauxModules(false, false, false, false, false, false, false, false, false);
}

// The family a group module kind feeds; none for any other kind.
ORVTotauxModules FamilyOfKind(ModuleGlobal kind)
{
    ORVTotauxModules m = NoFamily();
    switch (kind) {
        case 4: m.tresor = true; break;
        case 5: m.categories = true; break;
        case 6: m.filtres = true; break;
        case 7: m.titres = true; break;
        case 8: m.postes = true; break;
        case 16: m.tiers = true; break;
        case 17: m.affaires = true; break;
        case 20: m.ventes = true; break;
        case 21: m.dashboard = true; break;
        default: break;
    }
    return m;
}

ORVTotauxCompteInterface* TotauxSide(ORVGroupCompteInterface& compte)
{
    return ORVUserMemberListeners::TotauxSide(compte);
}

double NetOf(const Operation& op)
{
    return op.montant - op.montantTva;
}
double NetOf(const SousOperation& sous)
{
    return sous.montant - sous.montantTva;
}

}  // namespace

ORVUserTotauxEngine::ORVUserTotauxEngine(ORVUserPreferences& group)
    : mGroup(&group), mDevise(group), mFollowed(group, *this)
{
}

ORVUserTotauxEngine::~ORVUserTotauxEngine() = default;

// --- Set-up -------------------------------------------------------------

void ORVUserTotauxEngine::IUserTotaux()
{
    ORVUserPreferences& g = *mGroup;
    mComptesSet = &g.GetComptes();
    mDevisesSet = &g.GetDevises();
    mCategoriesSet = &g.GetCategories();
    mAffectationsSet = &g.GetAffectations();
    mModesSet = &g.GetModes();
    mFiltersSet = &g.GetFilters();
    mFiltersSetsSet = &g.GetFiltersSets();
    mTitresSet = &g.GetTitres();
    mPostesSet = &g.GetPostes();
    mTiersSet = &g.GetTiers();
    mAffairesSet = &g.GetAffaires();
    mArticlesSet = &g.GetArticles();
    mTVAsSet = &g.GetTVAs();
    mCategoriesIndex.set = mCategoriesSet;
    mTiersIndex.set = mTiersSet;
    mAffairesIndex.set = mAffairesSet;
    ITotaux();
    UpdateTitresItems();
    // A rate change rebuilds the totals inside the currency set's message:
    // the group has to drop its coefficients before, so it listens to its
    // currencies ahead of the engine (reading any coefficient registers it).
    (void)g.GetDeviseCoeff(~DeviseCode(0));
    g.AddListener(this, true);
    for (CPResourceSet* set : {mDevisesSet, mCategoriesSet, mAffectationsSet, mPostesSet,
                               static_cast<CPResourceSet*>(mTitresSet), mFiltersSet, mTiersSet, mAffairesSet,
                               mArticlesSet})
        set->AddListener(this, true);
}

CPResourceSet* ORVUserTotauxEngine::GetTitres()
{
    return mTitresSet;
}

// --- Messages -----------------------------------------------------------

void ORVUserTotauxEngine::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message == kORVUserMessage && from == static_cast<CPBroadcaster*>(mGroup)) {
        switch (code) {
            case kORVUserCompteOpened:
                if (data)
                    CompteOpened(*static_cast<ORVGroupCompteInterface*>(data));
                break;
            case kORVUserCompteBeingClosed:
                if (data)
                    CompteClosed(*static_cast<ORVGroupCompteInterface*>(data));
                break;
            case kORVUserModuleChecked:
                if (data) {
                    const auto& change = *static_cast<const ORVUserModuleChecked*>(data);
                    CompteChecked(change.position, change.kind, change.on);
                }
                break;
            case kORVUserFactureAdded:
            case kORVUserFactureModified:
            case kORVUserFactureDeleted: {
                const auto* change = static_cast<const ORVUserFactureChange*>(data);
                if (!change || !change->facture)
                    return;
                if (code == kORVUserFactureAdded)
                    AddFacture(*change->facture, false);
                else if (code == kORVUserFactureDeleted)
                    DeleteFacture(*change->facture);
                else if (change->newFacture)
                    ModifyFacture(*change->facture, *change->newFacture);
                return;
            }
            default: break;
        }
    } else if (message == kCPResourceMessage) {
        for (NameIndex* index : {&mCategoriesIndex, &mTiersIndex, &mAffairesIndex})
            if (from == index->set)
                index->valid = false;
        if (from == mDevisesSet &&
            (code == kCPResourceChanged || code == kCPResourceRenamed || code == kCPResourceRemoved)) {
            Reset();
            Preload();
        } else if ((from == mArticlesSet || from == mTiersSet) && code == kCPResourceRemoved) {
            CheckVentesItems();
        }
    } else if (message == kORVCompteMessage) {
        if (const Member* member = MemberOf(from)) {
            if (code == kORVCompteReportValuesChanged) {
                UpdateReportValues();
            } else if (code == kORVCompteDeviseChanged) {
                Reset();
                Preload();
            } else if (code >= kORVCompteOperationAdded && code <= kORVCompteSousOpDeleted) {
                short position = 0;
                UserCompte entry;
                if (mGroup->GetCompteIndex(member->id, &position) && mGroup->GetCompteInfos(position, &entry)) {
                    SetCompteDevise(member->compte->GetCompteDevise());
                    ApplyCompteChange(*member, entry, code, data);
                    return;
                }
            }
        }
    }
    ORVTotaux::ListenTo(from, message, code, data);
}

void ORVUserTotauxEngine::ApplyCompteChange(const Member& member, const UserCompte& e, unsigned int code, void* data)
{
    ORVTotauxCompteInterface& compte = *member.totaux;
    const bool pro = e.pro != 0;
    if (code <= kORVCompteOperationDeleted) {
        const auto* change = static_cast<const ORVCompteModuleOperation*>(data);
        if (!change || !change->operation)
            return;
        const Operation& op = *change->operation;
        if (code == kORVCompteOperationAdded)
            AddOperation(compte, op, e.bilan, e.filters, e.tresor, e.titres, e.budget, pro, pro, pro, false, false);
        else if (code == kORVCompteOperationDeleted)
            RemoveOperation(compte, op, e.bilan, e.filters, e.tresor, e.titres, e.budget, pro, pro, pro);
        else if (change->changed)
            ModifyOperation(compte, op, *change->changed, e.bilan, e.filters, e.tresor, e.titres, e.budget, pro, pro,
                            pro);
        return;
    }
    const auto* change = static_cast<const ORVCompteModuleSousOperation*>(data);
    if (!change || !change->operation || !change->sousOperation)
        return;
    const Operation& op = *change->operation;
    const SousOperation& sous = *change->sousOperation;
    if (code == kORVCompteSousOpAdded)
        AddSousOperation(compte, op, sous, e.bilan, e.filters, e.budget, pro, pro, pro, false, false);
    else if (code == kORVCompteSousOpDeleted)
        RemoveSousOperation(compte, op, sous, e.bilan, e.filters, e.budget, pro, pro, pro);
    else if (change->changed)
        ModifySousOperation(compte, op, sous, *change->changed, e.bilan, e.filters, e.budget, pro, pro, pro);
}

// --- Member accounts ----------------------------------------------------

bool ORVUserTotauxEngine::OpenMember(short position, ORVGroupCompteInterface** compte,
                                     ORVTotauxCompteInterface** totaux, UserCompte* entry)
{
    return mFollowed.OpenMember(position, compte, totaux, entry);
}

void ORVUserTotauxEngine::Listen(ORVGroupCompteInterface& compte, ORVTotauxCompteInterface& totaux, short position)
{
    mFollowed.Listen(compte, totaux, position);
}

void ORVUserTotauxEngine::StopListening(ORVGroupCompteInterface& compte)
{
    mFollowed.StopListening(compte);
}

const ORVUserTotauxEngine::Member* ORVUserTotauxEngine::MemberOf(CPBroadcaster* from) const
{
    return mFollowed.MemberOf(from);
}

ORVTotauxModules ORVUserTotauxEngine::AllowedBy(const ORVTotauxModules& m, const UserCompte& e)
{
    const bool pro = e.pro != 0;
    return ORVTotauxModules(m.categories && e.bilan, m.filtres && e.filters, m.tresor && e.tresor,
                            m.titres && e.titres, m.postes && e.budget, m.tiers && pro, m.affaires && pro,
                            m.ventes && pro, m.dashboard && pro);
}

bool ORVUserTotauxEngine::AnyAccountFamilyOn(const ORVTotauxModules& m) const
{
    return (m.categories && IsModuleLoaded(kTotauxCategories)) || (m.filtres && IsModuleLoaded(kTotauxFiltres)) ||
           (m.tresor && IsModuleLoaded(kTotauxTresor)) || (m.titres && IsModuleLoaded(kTotauxTitres)) ||
           (m.postes && IsModuleLoaded(kTotauxPostes)) || (m.tiers && IsModuleLoaded(kTotauxTiers)) ||
           (m.affaires && IsModuleLoaded(kTotauxAffaires)) || (m.dashboard && mTdBLoaded);
}

void ORVUserTotauxEngine::UpdateTitresItems()
{
    if (mTitresSet)
        mTitresSet->Update();
}

void ORVUserTotauxEngine::CompteOpened(ORVGroupCompteInterface& compte)
{
    UpdateTitresItems();
    short position = 0;
    UserCompte entry;
    if (!mGroup->GetCompteIndex(compte, &position) || !mGroup->GetCompteInfos(position, &entry))
        return;
    ORVTotauxCompteInterface* totaux = TotauxSide(compte);
    if (!totaux || !AnyAccountFamilyOn(ORVTotauxModules()))
        return;
    // Off families ignore what they are given. The securities were rebuilt
    // from every open account, this one included, by the list's update.
    ORVTotauxModules choice = AllowedBy(ORVTotauxModules(), entry);
    choice.titres = false;
    LoadCompte(*totaux, choice, false, false);
    Listen(compte, *totaux, position);
}

void ORVUserTotauxEngine::CompteClosed(ORVGroupCompteInterface& compte)
{
    UpdateTitresItems();
    short position = 0;
    UserCompte entry;
    if (!mGroup->GetCompteIndex(compte, &position) || !mGroup->GetCompteInfos(position, &entry))
        return;
    ORVTotauxModules on(IsModuleLoaded(kTotauxCategories), IsModuleLoaded(kTotauxFiltres),
                        IsModuleLoaded(kTotauxTresor), IsModuleLoaded(kTotauxTitres), IsModuleLoaded(kTotauxPostes),
                        IsModuleLoaded(kTotauxTiers), IsModuleLoaded(kTotauxAffaires), false, mTdBLoaded);
    ORVTotauxModules choice = AllowedBy(on, entry);
    choice.ventes = mVentesLoaded;  // whatever the account's flags
    StopListening(compte);
    ResetModules(choice);
    PreloadModules(choice);
}

void ORVUserTotauxEngine::CompteChecked(short position, ModuleGlobal kind, bool joined)
{
    UpdateTitresItems();
    ORVGroupCompteInterface* compte = nullptr;
    if (!mGroup->GetNthCompte(position, &compte, false) || !compte)
        return;
    if (joined) {
        ORVTotauxCompteInterface* totaux = TotauxSide(*compte);
        if (!totaux)
            return;
        // The securities were rebuilt with the account by the list's update.
        if (kind == 7)
            kind = 0;
        LoadCompte(*compte, kind, false);
        Listen(*compte, *totaux, position);
        return;
    }
    // The account still feeds the families it takes part in: the engine
    // keeps listening to it.
    ORVTotauxModules choice = FamilyOfKind(kind);
    choice = ORVTotauxModules(
        choice.categories && IsModuleLoaded(kTotauxCategories), choice.filtres && IsModuleLoaded(kTotauxFiltres),
        choice.tresor && IsModuleLoaded(kTotauxTresor), choice.titres && IsModuleLoaded(kTotauxTitres),
        choice.postes && IsModuleLoaded(kTotauxPostes), choice.tiers && IsModuleLoaded(kTotauxTiers),
        choice.affaires && IsModuleLoaded(kTotauxAffaires), choice.ventes && mVentesLoaded,
        choice.dashboard && mTdBLoaded);
    ResetModules(choice);
    PreloadModules(choice);
}

// --- Modules ------------------------------------------------------------

void ORVUserTotauxEngine::PreloadModules(const ORVTotauxModules& m)
{
    if (gContainer && gContainer->IsQuitting())
        return;
    BeforePreloadModules(m);
    if (AnyAccountFamilyOn(m)) {
        try {
            CPDialDialog dial(kWalkProgressList, kWalkProgressIndex, 0, kWalkProgressDelay);
            const short count = mGroup->GetNbOfComptes();
            for (short n = 1; n <= count; ++n) {
                ORVGroupCompteInterface* compte = nullptr;
                ORVTotauxCompteInterface* totaux = nullptr;
                UserCompte entry;
                if (OpenMember(n, &compte, &totaux, &entry)) {
                    LoadCompte(*totaux, AllowedBy(m, entry), true, false);
                    Listen(*compte, *totaux, n);
                }
                dial.SetValue(short(n * 100 / count));
            }
        } catch (...) {
            // No half-built family stays.
            ResetModules(m);
            throw;
        }
    }
    AfterPreloadModules(m);
}

void ORVUserTotauxEngine::LoadBilan()
{
    ORVTotaux::LoadBilan();
    PreloadModule(kTotauxCategories);
}

void ORVUserTotauxEngine::LoadBudget()
{
    ORVTotaux::LoadBudget();
    PreloadModule(kTotauxPostes);
}

void ORVUserTotauxEngine::LoadFiltres()
{
    ORVTotaux::LoadFiltres();
    PreloadModule(kTotauxFiltres);
}

void ORVUserTotauxEngine::LoadTresor()
{
    ORVTotaux::LoadTresor();
    PreloadModule(kTotauxTresor);
}

void ORVUserTotauxEngine::LoadTiers()
{
    ORVTotaux::LoadTiers();
    PreloadModule(kTotauxTiers);
}

void ORVUserTotauxEngine::LoadAffaires()
{
    ORVTotaux::LoadAffaires();
    PreloadModule(kTotauxAffaires);
}

void ORVUserTotauxEngine::LoadTitres(const CPPeriod& period)
{
    ORVTotaux::LoadTitres(period);
    PreloadModule(kTotauxTitres);
}

void ORVUserTotauxEngine::LoadCompte(ORVGroupCompteInterface& compte, ModuleGlobal kind, bool pendingFiltersOnly)
{
    if (ORVTotauxCompteInterface* totaux = TotauxSide(compte))
        LoadCompte(*totaux, FamilyOfKind(kind), true, pendingFiltersOnly);
}

void ORVUserTotauxEngine::LoadCompte(ORVTotauxCompteInterface& compte, const ORVTotauxModules& modules, bool silent,
                                     bool pendingFiltersOnly)
{
    if (modules.tresor)
        UpdateReportValues();
    // The securities' opening positions are seeded once per rebuild of the
    // family (BeforePreloadModules): seeding them again here would drop the
    // movements of the accounts already walked.
    SetCompteDevise(DeviseOf(compte));
    ORVTotaux::LoadCompte(compte, modules, silent, pendingFiltersOnly);
}

DeviseCode ORVUserTotauxEngine::DeviseOf(ORVTotauxCompteInterface& compte)
{
    auto* member = dynamic_cast<ORVGroupCompteInterface*>(&compte);
    return member ? member->GetCompteDevise() : 0;
}

void ORVUserTotauxEngine::UpdateReportValues()
{
    MontantSet sum;
    const short count = mGroup->GetNbOfComptes();
    for (short n = 1; n <= count; ++n) {
        ORVGroupCompteInterface* compte = nullptr;
        ORVTotauxCompteInterface* totaux = nullptr;
        UserCompte entry;
        if (!OpenMember(n, &compte, &totaux, &entry) || !entry.tresor)
            continue;
        MontantSet report;
        compte->GetReportValues(&report);
        SetCompteDevise(compte->GetCompteDevise());
        sum.prevu += Convert(report.prevu);
        sum.engage += Convert(report.engage);
        sum.pointe += Convert(report.pointe);
    }
    SetReportValues(sum);
}

void ORVUserTotauxEngine::UpdateFilterItems()
{
    CPDialDialog dial(kWalkProgressList, kWalkProgressIndex, 0, kWalkProgressDelay);
    const short count = mGroup->GetNbOfComptes();
    for (short n = 1; n <= count; ++n) {
        ORVGroupCompteInterface* compte = nullptr;
        ORVTotauxCompteInterface* totaux = nullptr;
        UserCompte entry;
        if (!OpenMember(n, &compte, &totaux, &entry) || !entry.filters)
            continue;
        dial.SetValue(short(n * 100 / count));
        LoadCompte(*compte, ModuleGlobal(6), true);
    }
    dial.SetValue(100);
    ORVTotaux::UpdateFilterItems();
}

// --- Currency -----------------------------------------------------------

void ORVUserTotauxEngine::SetCompteDevise(DeviseCode code)
{
    mDevise.SetCompteDevise(code);
}

bool ORVUserTotauxEngine::MustConvert() const
{
    return mDevise.MustConvert();
}

double ORVUserTotauxEngine::Convert(double amount) const
{
    return mDevise.Convert(amount);
}

void ORVUserTotauxEngine::Convert(Operation& op) const
{
    mDevise.Convert(op);
}

void ORVUserTotauxEngine::Convert(SousOperation& sous) const
{
    mDevise.Convert(sous);
}

void ORVUserTotauxEngine::Convert(Titre& titre) const
{
    titre.initialSolde = Convert(titre.initialSolde);
    titre.initialPAMP = Convert(titre.initialPAMP);
    titre.coursAchat = Convert(titre.coursAchat);
    titre.coursVente = Convert(titre.coursVente);
}

// --- Changes of one operation or split line -----------------------------

void ORVUserTotauxEngine::AddOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool categories,
                                       bool filtres, bool tresor, bool titres, bool postes, bool tiers, bool affaires,
                                       bool dashboard, bool silent, bool pendingFiltersOnly)
{
    if (!MustConvert()) {
        ORVTotaux::AddOperation(compte, op, categories, filtres, tresor, titres, postes, tiers, affaires, dashboard,
                                silent, pendingFiltersOnly);
        if (dashboard && mTdBLoaded)
            MoveTdB(op, NetOf(op), silent);
        return;
    }
    Operation copy = op;
    Convert(copy);
    ORVTotaux::AddOperation(compte, copy, categories, filtres, tresor, titres, postes, tiers, affaires, dashboard,
                            silent, pendingFiltersOnly);
    if (dashboard && mTdBLoaded)
        MoveTdB(copy, NetOf(copy), silent);
}

void ORVUserTotauxEngine::ModifyOperation(ORVTotauxCompteInterface& compte, const Operation& oldOp,
                                          const Operation& newOp, bool categories, bool filtres, bool tresor,
                                          bool titres, bool postes, bool tiers, bool affaires, bool dashboard)
{
    Operation oldCopy = oldOp;
    Operation newCopy = newOp;
    Convert(oldCopy);
    Convert(newCopy);
    ORVTotaux::ModifyOperation(compte, oldCopy, newCopy, categories, filtres, tresor, titres, postes, tiers, affaires,
                               dashboard);
    if (dashboard && mTdBLoaded) {
        // Only the part the split lines do not cover moves.
        auto uncovered = [](const Operation& op) {
            return (op.montant - op.montantSousOp) - (op.montantTva - op.montantTvaSousOp);
        };
        MoveTdB(oldCopy, -uncovered(oldCopy), false);
        MoveTdB(newCopy, uncovered(newCopy), false);
    }
}

void ORVUserTotauxEngine::RemoveOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool categories,
                                          bool filtres, bool tresor, bool titres, bool postes, bool tiers,
                                          bool affaires, bool dashboard)
{
    Operation copy = op;
    Convert(copy);
    ORVTotaux::RemoveOperation(compte, copy, categories, filtres, tresor, titres, postes, tiers, affaires, dashboard);
    if (dashboard && mTdBLoaded)
        MoveTdB(copy, -NetOf(copy), false);
}

void ORVUserTotauxEngine::AddSousOperation(ORVTotauxCompteInterface& compte, const Operation& op,
                                           const SousOperation& sous, bool categories, bool filtres, bool postes,
                                           bool tiers, bool affaires, bool dashboard, bool silent,
                                           bool pendingFiltersOnly)
{
    if (!MustConvert()) {
        ORVTotaux::AddSousOperation(compte, op, sous, categories, filtres, postes, tiers, affaires, dashboard, silent,
                                    pendingFiltersOnly);
        if (dashboard && mTdBLoaded) {
            MoveTdB(op, -NetOf(sous), silent);
            MoveTdB(op, sous, NetOf(sous), silent);
        }
        return;
    }
    Operation opCopy = op;
    SousOperation copy = sous;
    Convert(opCopy);
    Convert(copy);
    ORVTotaux::AddSousOperation(compte, opCopy, copy, categories, filtres, postes, tiers, affaires, dashboard, silent,
                                pendingFiltersOnly);
    if (dashboard && mTdBLoaded) {
        MoveTdB(opCopy, -NetOf(copy), silent);
        MoveTdB(opCopy, copy, NetOf(copy), silent);
    }
}

void ORVUserTotauxEngine::ModifySousOperation(ORVTotauxCompteInterface& compte, const Operation& op,
                                              const SousOperation& oldSous, const SousOperation& newSous,
                                              bool categories, bool filtres, bool postes, bool tiers, bool affaires,
                                              bool dashboard)
{
    Operation opCopy = op;
    SousOperation oldCopy = oldSous;
    SousOperation newCopy = newSous;
    Convert(opCopy);
    Convert(oldCopy);
    Convert(newCopy);
    ORVTotaux::ModifySousOperation(compte, opCopy, oldCopy, newCopy, categories, filtres, postes, tiers, affaires,
                                   dashboard);
    if (dashboard && mTdBLoaded) {
        MoveTdB(opCopy, NetOf(oldCopy), false);
        MoveTdB(opCopy, oldCopy, -NetOf(oldCopy), false);
        MoveTdB(opCopy, -NetOf(newCopy), false);
        MoveTdB(opCopy, newCopy, NetOf(newCopy), false);
    }
}

void ORVUserTotauxEngine::RemoveSousOperation(ORVTotauxCompteInterface& compte, const Operation& op,
                                              const SousOperation& sous, bool categories, bool filtres, bool postes,
                                              bool tiers, bool affaires, bool dashboard)
{
    Operation opCopy = op;
    SousOperation copy = sous;
    Convert(opCopy);
    Convert(copy);
    ORVTotaux::RemoveSousOperation(compte, opCopy, copy, categories, filtres, postes, tiers, affaires, dashboard);
    if (dashboard && mTdBLoaded) {
        MoveTdB(opCopy, NetOf(copy), false);
        MoveTdB(opCopy, copy, -NetOf(copy), false);
    }
}

void ORVUserTotauxEngine::MoveTdB(const Operation& op, double amount, bool silent)
{
    AddToTdBTotaux(op.status, op.categorie, op.tiers, op.date, op.mois, ORVIsReceipt(op.montant), amount, silent);
}

void ORVUserTotauxEngine::MoveTdB(const Operation& op, const SousOperation& sous, double amount, bool silent)
{
    AddToTdBTotaux(op.status, sous.categorie, sous.tiers, op.date, sous.mois, ORVIsReceipt(sous.montant), amount,
                   silent);
}

void ORVUserTotauxEngine::AddToTdBTotaux(OpStatus, short, short, CPDate, unsigned short, bool, double, bool) {}

// --- Translation to the group's IDs -------------------------------------

bool ORVUserTotauxEngine::ToGroup(CPResourceSet& accountSet, NameIndex& index, short id, double amount, bool keepNone,
                                  short* group)
{
    // Exactly zero adds nothing; an operation without an entry counts only
    // where "none" has a total of its own.
    if (amount == 0.0 || (id == 0 && !keepNone))
        return false;
    *group = index.ToGroup(accountSet, id);
    return true;
}

void ORVUserTotauxEngine::AddToCategoriesTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short categorie,
                                                CPDate date, unsigned short month, bool receipt, double amount,
                                                bool silent)
{
    short group = 0;
    if (ToGroup(compte.GetCategories(), mCategoriesIndex, categorie, amount, true, &group))
        ORVTotaux::AddToCategoriesTotaux(compte, status, group, date, month, receipt, amount, silent);
}

void ORVUserTotauxEngine::AddToPostesTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short categorie,
                                            CPDate date, unsigned short month, bool receipt, double amount, bool silent)
{
    short group = 0;
    if (ToGroup(compte.GetCategories(), mCategoriesIndex, categorie, amount, false, &group))
        ORVTotaux::AddToPostesTotaux(compte, status, group, date, month, receipt, amount, silent);
}

void ORVUserTotauxEngine::AddToTiersTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short tiers, CPDate date,
                                           unsigned short month, bool receipt, double amount, bool silent)
{
    short group = 0;
    if (ToGroup(compte.GetTiers(), mTiersIndex, tiers, amount, false, &group))
        ORVTotaux::AddToTiersTotaux(compte, status, group, date, month, receipt, amount, silent);
}

void ORVUserTotauxEngine::AddToAffaireTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short affaire,
                                             CPDate date, unsigned short month, bool receipt, double amount,
                                             bool silent)
{
    short group = 0;
    if (ToGroup(compte.GetAffaires(), mAffairesIndex, affaire, amount, false, &group))
        ORVTotaux::AddToAffaireTotaux(compte, status, group, date, month, receipt, amount, silent);
}

// --- Securities ---------------------------------------------------------

bool ORVUserTotauxEngine::LoadTitreInitialValues(short titre, Titre& record, TitreTotalItem* item)
{
    ORVCompteInterface* holder = nullptr;
    short id = 0;
    if (!mTitresSet || !mTitresSet->GetTitreInfos(titre, &holder, &id) || !holder)
        return false;
    auto* member = dynamic_cast<ORVGroupCompteInterface*>(holder);
    SetCompteDevise(member ? member->GetCompteDevise() : 0);
    Titre copy = record;
    Convert(copy);
    return ORVTotaux::LoadTitreInitialValues(titre, copy, item);
}

void ORVUserTotauxEngine::AddToTitreTotaux(ORVTotauxCompteInterface& compte, short titre, CPDate date, OpStatus status,
                                           bool achat, double quantity, double amount, bool silent)
{
    // The securities list knows the account by its member side.
    auto* member = dynamic_cast<ORVGroupCompteInterface*>(&compte);
    short group = 0;
    if (!mTitresSet || !member || !mTitresSet->GetTitreID(*member, titre, &group))
        return;
    ORVTotaux::AddToTitreTotaux(compte, titre, group, date, status, achat, quantity, amount, silent);
}

void ORVUserTotauxEngine::AddToTitreTotaux(ORVTotauxCompteInterface& compte, short totalTitre, Titre& record,
                                           CPDate date, OpStatus status, bool achat, double quantity, double amount,
                                           bool silent)
{
    Titre copy = record;
    Convert(copy);
    ORVTotaux::AddToTitreTotaux(compte, totalTitre, copy, date, status, achat, quantity, amount, silent);
}

void ORVUserTotauxEngine::GetTitrePeriodTotal(const CPPeriod& period, short titre, TitreTotalValues* out)
{
    ORVCompteInterface* holder = nullptr;
    short id = 0;
    if (!mTitresSet || !mTitresSet->GetTitreInfos(titre, &holder, &id) || !holder)
        return;
    auto* member = dynamic_cast<ORVGroupCompteInterface*>(holder);
    ORVTotauxCompteInterface* totaux = member ? TotauxSide(*member) : nullptr;
    if (!totaux)
        return;
    ORVTotaux::GetTitrePeriodTotal(*totaux, period, id, titre, out);
}

void ORVUserTotauxEngine::GetTitrePeriodFisc(const CPPeriod& period, short titre, double* plusValue,
                                             float* plusValuePercent, double* beginPAMP, double* endPAMP,
                                             bool showPrevu, bool showEngage, bool showPointe)
{
    ORVCompteInterface* holder = nullptr;
    short id = 0;
    if (!mTitresSet || !mTitresSet->GetTitreInfos(titre, &holder, &id) || !holder)
        return;
    auto* member = dynamic_cast<ORVGroupCompteInterface*>(holder);
    ORVTotauxCompteInterface* totaux = member ? TotauxSide(*member) : nullptr;
    if (!totaux)
        return;
    ORVTotaux::GetTitrePeriodFisc(*totaux, period, id, titre, plusValue, plusValuePercent, beginPAMP, endPAMP,
                                  showPrevu, showEngage, showPointe);
    SetCompteDevise(member->GetCompteDevise());
    *plusValue = Convert(*plusValue);
    *beginPAMP = Convert(*beginPAMP);
    *endPAMP = Convert(*endPAMP);
}

DeviseCode ORVUserTotauxEngine::GetTitreDeviseCode(short titre)
{
    ORVCompteInterface* holder = nullptr;
    short id = 0;
    if (!mTitresSet || !mTitresSet->GetTitreInfos(titre, &holder, &id) || !holder)
        return 0;
    auto* member = dynamic_cast<ORVGroupCompteInterface*>(holder);
    return member ? member->GetCompteDevise() : 0;
}

// --- Saved filters ------------------------------------------------------

Handle ORVUserTotauxEngine::ConvertMaskToSelection(CPResourceSet& masks, short filtre, CPResourceSet*, CPResourceSet*,
                                                   CPResourceSet*, CPResourceSet*, CPResourceSet*,
                                                   const CPDataEncoding& encoding)
{
    return ORVMaskToSelection(masks, filtre, encoding, static_cast<const ORVUserDocumentInterface&>(*mGroup));
}

bool ORVUserTotauxEngine::RemoveSousOperationCriteria(Handle selection, const CPDataEncoding& encoding)
{
    return ::RemoveSousOperationCriteria(selection, encoding);
}

std::unique_ptr<ORVPreparedSelection> ORVUserTotauxEngine::PrepareSelection(Handle selection,
                                                                            const CPDataEncoding& encoding)
{
    return ::PrepareSelection(selection, encoding);
}
