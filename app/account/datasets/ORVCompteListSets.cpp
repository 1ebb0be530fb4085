/*
 * Gives the account's lists their editing dialogs, entry colours, sort orders and the side effects
 * of their changes, on top of the generic sets they derive from. The owner's account operations
 * come from GetSetsAccount, which may be null: dialogs and colours then fall back to defaults or
 * to false, while steps that change other account data go through ORVCompteSetsAccountOf and
 * throw. Where a record has companion data (an alias, a loan, a share of the carried-forward
 * amount), the override reads the stored record before the base class replaces or removes it,
 * because the ID or old amount comes from that record. Third parties are stripped of their
 * address-book link on their way in.
 */
#include "app/account/datasets/ORVCompteListSets.h"

#include <cstddef>
#include <cstring>

#include "app/account/datasets/ORVCompteFileType.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/application/ORVResourceSets.h"
#include "app/business/records/ORVProReferenceDialogs.h"
#include "app/business/records/ORVTiersDialog.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPFileUtils.h"

namespace {

// A list number and the entry within it: 353/29 is the text shown by the file chooser, 351/23 the
// alert for choosing this very account. Both serve ORVCompteTargetsSet::EditResource.
constexpr short kTargetPromptList = 353;
constexpr short kTargetPromptEntry = 29;
constexpr short kTargetAlertList = 351;
constexpr short kTargetSelfEntry = 23;

// The sort rank of a category kind: unknown kinds first, then receipts,
// expenses, savings, and the kind 0 last.
int CategorieRank(TypeOfCategorie type)
{
    // The result is only compared with another rank, so the values matter by their order alone.
    // The default branch catches any kind not named here and puts it before receipts.
    switch (type) {
        case kCategorieRecette: return 1;
        case kCategorieDepense: return 2;
        case kCategorieEpargne: return 3;
        case 0: return 4;
        default: return 0;
    }
}

// Finds the colour through the record's colorID. An ID the set lacks takes the colour of the set's
// default record, so a colour can still be answered for an entry not yet stored.
template <class T, class Set>
bool RecordColor(Set& set, short id, RGBColor* color)
{
    T record{};
    if (set.ResourceExists(id))
        set.GetResource(id, &record);
    else
        set.GetDefaultResource(id, &record);
    return ORVCompteEntryColor(set.GetCompte(), record.colorID, color);
}

// Never returns, which lets callers use their pointer right after the null test that leads here.
[[noreturn]] void RefuseListChange()
{
    unsigned char message[256];
    throw CPException(CPStrCopy(CPString("Ce compte ne peut pas modifier ses listes ici."), message));
}

}  // namespace

// For work that cannot go on without the account: the reference returned is always valid, and a
// missing account throws. Code that merely reads display settings calls GetSetsAccount and tests
// for null instead.
ORVCompteSetsAccount& ORVCompteSetsAccountOf(ORVCompteSetsOwner& compte)
{
    ORVCompteSetsAccount* account = compte.GetSetsAccount();
    if (!account)
        RefuseListChange();
    return *account;
}

// The account itself answers for the uses of its entries. A null account converts to a null
// result, which the hooks below test for.
ORVListEntryUses* ORVCompteSetsOwner::GetListEntryUses() const
{
    return GetSetsAccount();
}

// With nobody to ask, the entry counts as used, the cautious answer before a deletion. The
// description written to `where` is dropped; the caller learns only yes or no.
bool ORVSetOwnerHooks<ORVCompteSetsOwner>::IsUsed(ORVCompteSetsOwner& compte, unsigned int type, short id)
{
    ORVListEntryUses* uses = compte.GetListEntryUses();
    unsigned char where[256] = {0};
    return !uses || uses->ListEntryIsUsed(type, id, where);
}

// Without an account this throws, so the deletion is not announced to no one; Added, by contrast,
// stays silent in that case.
void ORVSetOwnerHooks<ORVCompteSetsOwner>::ToBeDeleted(ORVCompteSetsOwner& compte, unsigned int type, short id)
{
    ORVListEntryUses* uses = compte.GetListEntryUses();
    if (!uses)
        RefuseListChange();
    uses->ListEntryToBeDeleted(type, id);
}

// `code` is a 'CPTE' message code, such as 15 after a category is added.
void ORVSetOwnerHooks<ORVCompteSetsOwner>::Added(ORVCompteSetsOwner& compte, long code)
{
    if (ORVCompteSetsAccount* account = compte.GetSetsAccount())
        account->BroadcastCompteMessage(code);
}

bool ORVCompteEntryColor(ORVCompteSetsOwner& compte, short colorID, RGBColor* color)
{
    // Negative IDs are refused along with 0, and `color` is left untouched on this path and when
    // there is no account.
    if (colorID <= 0)
        return false;
    ORVCompteSetsAccount* account = compte.GetSetsAccount();
    return account && account->GetColor(colorID, color);
}

// 'CATE'

bool ORVCompteCategoriesSet::EditResource(unsigned char* name, Categorie* record)
{
    ORVCompteSetsAccount* account = GetCompte().GetSetsAccount();
    // The dialog is given these two by address, but they end with this call: what the caller gets
    // back is in `name` and `record`.
    short posteID = 0;
    short familyID = 0;
    // Without an account the dialog opens with a zero position, two decimals and no thousands
    // setting. The other dialogs here use the same fallbacks.
    Point position = account ? account->GetEnumerationPos() : Point{};
    return ORVCategorieDialog(name, record, false, nullptr, &posteID, false, nullptr, &familyID, false,
                              account ? account->GetDecimals() : 2, account && account->GetThousands(), &position);
}

bool ORVCompteCategoriesSet::GetResourceColor(short id, RGBColor* color)
{
    return RecordColor<Categorie>(*this, id, color);
}

short ORVCompteCategoriesSet::CompareResources(const unsigned char* name1, const Categorie& record1,
                                               const unsigned char* name2, const Categorie& record2)
{
    // Names decide only between entries of equal rank: a receipt (1) comes before a savings
    // category (3) whatever they are called.
    const int rank1 = CategorieRank(record1.type);
    const int rank2 = CategorieRank(record2.type);
    if (rank1 != rank2)
        return rank1 < rank2 ? -1 : 1;
    return CPStrCompare(name1, name2);
}

// 'AFFE'

bool ORVCompteAffectationsSet::EditResource(unsigned char* name, Affectation* record)
{
    ORVCompteSetsAccount* account = GetCompte().GetSetsAccount();
    Point position = account ? account->GetEnumerationPos() : Point{};
    return ORVAffectationDialog(name, record, account ? account->GetDecimals() : 2, account && account->GetThousands(),
                                &position);
}

bool ORVCompteAffectationsSet::GetResourceColor(short id, RGBColor* color)
{
    return RecordColor<Affectation>(*this, id, color);
}

// 'MODE'

bool ORVCompteModesSet::EditResource(unsigned char* name, Mode* record)
{
    ORVCompteSetsAccount* account = GetCompte().GetSetsAccount();
    Point position = account ? account->GetEnumerationPos() : Point{};
    return ORVCompteModeDialog(&GetCompte(), name, record, account ? account->GetDecimals() : 2,
                               account && account->GetThousands(), &position);
}

bool ORVCompteModesSet::GetResourceColor(short id, RGBColor* color)
{
    return RecordColor<Mode>(*this, id, color);
}

// 'CHQS'

bool ORVCompteChequiersSet::EditResource(unsigned char* name, Chequier* record)
{
    return ORVCompteChequierDialog(name, record);
}

// 'TVA '

bool ORVCompteTauxTVASet::EditResource(unsigned char* name, TauxTVA* record)
{
    ORVCompteSetsAccount* account = GetCompte().GetSetsAccount();
    Point position = account ? account->GetEnumerationPos() : Point{};
    return ORVTauxTVADialog(name, record, false, account ? account->GetDecimals() : 2,
                            account && account->GetThousands(), &position);
}

// 'DEST'

void ORVCompteTargetsSet::RemoveResource(short id, short position)
{
    ORVCompteSetsAccount& account = ORVCompteSetsAccountOf(GetCompte());
    CompteTarget target{};
    // The alias ID is held in the record, so it is read before the base class removes it. An
    // `aliasID` of 0 means no alias, and a target the set lacks goes straight to the base call.
    if (ResourceExists(id)) {
        GetResource(id, &target);
        if (target.aliasID != 0 && account.AliasIsPresent(target.aliasID))
            account.DeleteAlias(target.aliasID);
    }
    ORVCompteSet_T::RemoveResource(id, position);
}

// Answers false on a cancel or when no alias can be made; in both cases `record` is unchanged. The
// account is required from the start, since its own file and aliases are needed throughout.
bool ORVCompteTargetsSet::EditResource(unsigned char* name, CompteTarget* record)
{
    ORVCompteSetsAccount& account = ORVCompteSetsAccountOf(GetCompte());
    CPFileSpec own;
    account.GetFileSpec(&own);
    unsigned int types[1] = {kCompteFileType};
    const bool hasAlias = record->aliasID != 0 && account.AliasIsPresent(record->aliasID);
    // The chooser opens at the present target when its alias resolves, otherwise at this account's
    // file. The reset after a failure discards whatever the attempt may have left in `start`.
    CPFileSpec start = own;
    if (hasAlias && !account.ResolveAlias(record->aliasID, &start))
        start = own;
    // The alias is written only once an acceptable file is chosen: a refused
    // choice followed by a cancel leaves the target as it was.
    CPFileSpec chosen;
    // Ends only on a cancel or on a file of another account; choosing this account shows the alert
    // and asks again.
    for (;;) {
        unsigned char prompt[256];
        CPStrGet(kTargetPromptList, kTargetPromptEntry, prompt);
        if (!CPStandardChooseFile(prompt, &start, types, 1, false, nullptr, &chosen, nullptr))
            return false;
        if (!account.IsTheSameCompte(chosen))
            break;
        CPAlertDialog(kTargetAlertList, kTargetSelfEntry);
    }
    // An existing alias is redirected under its own ID, so `record` needs no change. A new one
    // gets its ID in a local first, and `record` takes it only after MakeAlias succeeds.
    if (hasAlias) {
        account.UpdateAlias(record->aliasID, chosen);
    } else {
        short aliasID = 0;
        if (!account.MakeAlias(chosen, &aliasID))
            return false;
        record->aliasID = aliasID;
    }
    return CPGetFileName(chosen, name, true);
}

// 'SPDF'

bool ORVCompteSsOpPredsSet::EditResource(unsigned char* name, SousOpPredefinie* record)
{
    return ORVCompteSousOpPredefinieDialog(&GetCompte(), name, record);
}

// 'TITR'

void ORVCompteTitresSet::MoveReport(double delta)
{
    // A zero change returns before the account is asked for, so a security with no opening value
    // can be stored even where the owner has no account operations.
    if (delta == 0)
        return;
    ORVCompteSetsAccount& account = ORVCompteSetsAccountOf(GetCompte());
    MontantSet report;
    account.GetReportValues(&report);
    report.pointe += delta;
    account.SetReportValues(report);
}

void ORVCompteTitresSet::AddResource(short id, unsigned char* name, const Titre& record, short* position)
{
    ORVCompteSet_T::AddResource(id, name, record, position);
    MoveReport(record.initialSolde);
}

void ORVCompteTitresSet::SetResource(short id, const Titre& record)
{
    // The old value must be read before the write replaces it. Only the difference moves the
    // amount: an opening value going from 100 to 150 adds 50. An ID not yet stored counts as an
    // addition, with its full value.
    Titre old{};
    const bool existed = ResourceExists(id);
    if (existed)
        GetResource(id, &old);
    ORVCompteSet_T::SetResource(id, record);
    if (existed)
        MoveReport(record.initialSolde - old.initialSolde);
    else
        MoveReport(record.initialSolde);
}

void ORVCompteTitresSet::RemoveResource(short id, short position)
{
    // Read before removal, then taken back out: removing a security opened at 150 moves the amount
    // by -150.
    Titre old{};
    GetResource(id, &old);
    ORVCompteSet_T::RemoveResource(id, position);
    MoveReport(-old.initialSolde);
}

bool ORVCompteTitresSet::EditResource(unsigned char* name, Titre* record)
{
    return ORVCompteTitreDialog(&GetCompte(), name, record, false);
}

// 'LIBM'

bool ORVCompteLibellesSet::EditResource(unsigned char* name, LibelleTelematique* record)
{
    return ORVCompteTelLibelleDialog(&GetCompte(), name, record);
}

// 'SIMU'

void ORVCompteSimulationsSet::RemoveResource(short id, short position)
{
    // Asking for the account first means that a missing one throws while the simulation is still
    // stored. The record is read next because it holds the loan's ID, needed after the removal.
    ORVCompteSetsAccount& account = ORVCompteSetsAccountOf(GetCompte());
    Simulation simulation{};
    GetResource(id, &simulation);
    CPResourceSet::RemoveResource(id, position);
    ORVPlacementEmpruntSet& emprunts = account.GetPlacementsEmprunts();
    if (simulation.placementEmpruntID != 0 && emprunts.ResourceExists(simulation.placementEmpruntID))
        emprunts.RemoveResource(simulation.placementEmpruntID);
}

bool ORVCompteSimulationsSet::EditResource(unsigned char* name, Simulation* record)
{
    return ORVCompteSimulationDialog(&GetCompte(), name, record);
}

// 'CLFO'

namespace {

// Applied to a copy by SetResource and AddResource, and handed to the batch addition to run on its
// records.
void ClearLink(UserTiers& record)
{
    record.externLinkID = 0;
    record.personExternID = 0;
    record.companyExternID = 0;
}

// The same over the record's stored bytes, which keep the fields where
// the record has them.
void ClearStoredLink(unsigned char* stored)
{
    // Zero bytes are zero in either byte order, so the stored record can be cleared without
    // decoding it. This holds as long as each of the three fields is a CPResID.
    for (const std::size_t at : {offsetof(UserTiers, externLinkID), offsetof(UserTiers, personExternID),
                                 offsetof(UserTiers, companyExternID)})
        std::memset(stored + at, 0, sizeof(CPResID));
}

}  // namespace

void ORVCompteTiersSet::SetResource(short id, const UserTiers& record)
{
    // The caller's record is const and keeps its link; only this copy is cleared and stored.
    auto copy = std::make_unique<UserTiers>(record);
    ClearLink(*copy);
    ORVCompteSet_T::SetResource(id, *copy);
}

void ORVCompteTiersSet::AddResource(short id, unsigned char* name, const UserTiers& record, short* position)
{
    auto copy = std::make_unique<UserTiers>(record);
    ClearLink(*copy);
    ORVCompteSet_T::AddResource(id, name, *copy, position);
}

void ORVCompteTiersSet::AddNewResources(std::span<const CPNewResource> records, std::vector<short>& ids)
{
    // ClearLink is passed along so that a batch obeys the same rule as single additions. The
    // stored-bytes version below passes ClearStoredLink instead and returns the base's answer.
    AddNewNamedRecordsAtOnce(records, ids, ClearLink);
}

bool ORVCompteTiersSet::AddNewStoredResources(std::span<const CPNewResource> records, const CPDataEncoding& stored,
                                              std::vector<short>& ids)
{
    return AddNewNamedStoredRecordsAtOnce(records, stored, ids, ClearStoredLink);
}

bool ORVCompteTiersSet::GetResourceColor(short id, RGBColor* color)
{
    // A missing ID keeps the colour of a newly built record; unlike RecordColor, the set's default
    // record is not consulted.
    UserTiers record;
    if (ResourceExists(id))
        GetResource(id, &record);
    return ORVCompteEntryColor(GetCompte(), record.colorID, color);
}

bool ORVCompteTiersSet::EditResource(unsigned char* name, UserTiers* record)
{
    // The dialog takes the preferences by reference, so without them the edit ends as if
    // cancelled.
    if (gUserPrefs == nullptr)
        return false;
    ORVCompteSetsAccount* account = GetCompte().GetSetsAccount();
    Point position = account ? account->GetEnumerationPos() : Point{};
    return ORVTiersDialog(*gUserPrefs, name, record, false, nullptr, nullptr, false,
                          account ? account->GetDecimals() : 2, account && account->GetThousands(), &position);
}

short ORVCompteTiersSet::CompareResources(const unsigned char* name1, const UserTiers& record1,
                                          const unsigned char* name2, const UserTiers& record2)
{
    const int rank1 = ORVTiersKindRank(record1.type);
    const int rank2 = ORVTiersKindRank(record2.type);
    // Only the sign counts: a negative difference puts the first party ahead. Equal ranks fall
    // through to the names.
    if (rank1 != rank2)
        return static_cast<short>(rank1 - rank2);
    return CPStrCompare(name1, name2);
}

// 'AFFA'

bool ORVCompteAffairesSet::GetResourceColor(short id, RGBColor* color)
{
    // Falls back for a missing ID as the third parties do, to a newly built record.
    UserAffaire record;
    if (ResourceExists(id))
        GetResource(id, &record);
    return ORVCompteEntryColor(GetCompte(), record.colorID, color);
}

bool ORVCompteAffairesSet::EditResource(unsigned char* name, UserAffaire* record)
{
    ORVCompteSetsAccount* account = GetCompte().GetSetsAccount();
    Point position = account ? account->GetEnumerationPos() : Point{};
    return ORVAffaireDialog(name, record, account ? account->GetDecimals() : 2, account && account->GetThousands(),
                            &position);
}
