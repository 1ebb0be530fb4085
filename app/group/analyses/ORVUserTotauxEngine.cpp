/*
 * Sums the member accounts and the invoices of a group into totals kept in the group's currency
 * and under the group's entry IDs. A preload opens the members and walks them one by one, or on
 * workers, each into a separate MemberTotaux merged back in member order. ListenTo then applies
 * single changes as they are announced, and resets and rebuilds families when a currency changes
 * or an account closes. Amounts pass through mDevise, which holds one account currency at a time,
 * so SetCompteDevise must come before an account's amounts. Invoices feed the sales arrays and,
 * with the operations, the dashboard.
 */
#include "app/account/document/ORVCompteSides.h"
#include "app/group/analyses/ORVUserTotauxEngine.h"

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVUserModule.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVTitre.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "app/totals/ORVSelectionCriteria.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPDialogs.h"
#include "framework/persistence/CPResourceSet.h"
#include "system/Calendar.h"
#include "system/WorkerPool.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// "Traitement en cours...", the text of the walks' progress dialog, shown
// after three seconds.
constexpr short kWalkProgressList = 270;
constexpr short kWalkProgressIndex = 11;
constexpr short kWalkProgressDelay = 3;

// The progress of a walk over the member positions: one step a position,
// whether its account is walked or not, in their order: n × 100 / count
// once position n is done.
class PositionProgress {
public:
    PositionProgress(CPDialDialog& dial, short count) : mDial(dial), mCount(count) {}
    // Every position up to `position` done.
    void Reach(short position)
    {
        // Steps through skipped positions too, so the bar never jumps back. With 3 members it
        // shows 33, 66 and 100. With no member the loop is not entered, which also keeps the
        // division from seeing a zero count.
        while (mDone < position && mDone < mCount) {
            ++mDone;
            mDial.SetValue(short(mDone * 100 / mCount));
        }
    }
    void Finish() { Reach(mCount); }

private:
    CPDialDialog& mDial;
    short mCount;
    short mDone = 0;
};

ORVTotauxModules NoFamily()
{
    // Spelled out flag by flag: a default-built ORVTotauxModules is what CompteOpened passes as
    // the widest choice, so it cannot stand for "none" here.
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

// The families a member joining or leaving group module `kind` changes:
// the family of the kind, and for the kinds that set the business flag
// (12, 13, 25) the families that flag feeds, which no kind names.
ORVTotauxModules FamiliesOfMembership(ModuleGlobal kind)
{
    ORVTotauxModules m = FamilyOfKind(kind);
    // FamilyOfKind gives nothing for these three kinds, so without this line a change of the
    // business flag would leave the third party, deal and dashboard totals as they were.
    if (kind == 12 || kind == 13 || kind == 25)
        m.tiers = m.affaires = m.dashboard = true;
    return m;
}

ORVTotauxCompteInterface* TotauxSide(ORVGroupCompteInterface& compte)
{
    return ORVUserMemberListeners::TotauxSide(compte);
}

double NetOf(const Operation& op)
{
    // The dashboard sums amounts without VAT: 120 with 20 of VAT counts as 100.
    return op.montant - op.montantTva;
}
double NetOf(const SousOperation& sous)
{
    return sous.montant - sous.montantTva;
}

// Whether an amount keyed by an account's entry counts: exactly zero adds
// nothing, and an operation without an entry counts only where "none" has
// a total of its own (`keepNone`).
bool Counts(short id, double amount, bool keepNone)
{
    // The ID tested is the account's, before translation. An entry whose name the group lacks
    // therefore still passes, and is counted under 0 afterwards.
    return amount != 0.0 && (id != 0 || keepNone);
}

// An account's entries of one list as the group's IDs of the same names,
// read once on the calling thread for every entry the list holds; any
// other ID reads 0, as the group engine's lookup gives it.
class GroupIDs {
public:
    void Read(CPResourceSet& accountSet, ORVUserNameIndex& index)
    {
        // One slot for each 16-bit ID, so a lookup is a plain index with no bounds test and
        // negative IDs work too: -2 lands in slot 65534. Slots of IDs the account lacks stay 0.
        mIds.assign(std::size_t(1) << 16, 0);
        for (short n = 1, count = accountSet.GetResourcesCount(); n <= count; ++n) {
            const short id = accountSet.GetNthResource(n, false);
            // ToGroup works on the shared name index, which is why the table is filled on the
            // calling thread; workers later read just the finished vector.
            mIds[std::uint16_t(id)] = index.ToGroup(accountSet, id);
        }
    }
    // A table that was never read, because its family was not asked for, answers 0 for any ID.
    short operator()(short id) const { return mIds.empty() ? 0 : mIds[std::uint16_t(id)]; }
    const std::vector<short>& All() const { return mIds; }
    bool operator==(const GroupIDs& other) const { return mIds == other.mIds; }

private:
    std::vector<short> mIds;  // by the account's ID, as unsigned 16 bits
};

// The families a member's walk on a worker can feed: those whose totals
// add up account by account.
ORVTotauxModules TogetherFamilies(const ORVTotauxModules& m)
{
    // Securities, sales and the dashboard are left out here and are handled on the calling thread.
    // A family added to this list must also be added to the merge list in WalkMembersTogether, or
    // its worker sums would never reach the group.
    return ORVTotauxModules(m.categories, m.filtres, m.tresor, false, m.postes, m.tiers, m.affaires, false, false);
}

ORVTotauxModules Both(const ORVTotauxModules& a, const ORVTotauxModules& b)
{
    return ORVTotauxModules(a.categories && b.categories, a.filtres && b.filtres, a.tresor && b.tresor,
                            a.titres && b.titres, a.postes && b.postes, a.tiers && b.tiers, a.affaires && b.affaires,
                            a.ventes && b.ventes, a.dashboard && b.dashboard);
}

bool AnyFamily(const ORVTotauxModules& m)
{
    return m.categories || m.filtres || m.tresor || m.titres || m.postes || m.tiers || m.affaires || m.ventes ||
           m.dashboard;
}

bool SameFamilies(const ORVTotauxModules& a, const ORVTotauxModules& b)
{
    return a.categories == b.categories && a.filtres == b.filtres && a.tresor == b.tresor && a.titres == b.titres &&
           a.postes == b.postes && a.tiers == b.tiers && a.affaires == b.affaires && a.ventes == b.ventes &&
           a.dashboard == b.dashboard;
}

// A 64-bit digest of a run of bytes, in the order given: four lanes of
// multiply-rotate rounds over 8-byte words, then mixed together. What it
// proves is that two runs differ when their digests do; equal digests of
// different runs are left to chance (one in 2^64).
class Digest {
public:
    void Add(const void* data, std::size_t size)
    {
        // Full 32-byte blocks go to the four lanes, remaining whole words to lane 0, the last
        // bytes to lane 1. 45 bytes make one block, one word and a 5-byte tail.
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t n = 0;
        for (; n + 32 <= size; n += 32)
            for (int lane = 0; lane < 4; ++lane)
                Round(lane, Word(bytes + n + 8 * lane));
        for (; n + 8 <= size; n += 8)
            Round(0, Word(bytes + n));
        std::uint64_t tail = 0;
        if (n < size)
            std::memcpy(&tail, bytes + n, size - n);
        // The tail holds at most 7 bytes, so its top byte is free for the count. A tail of zero
        // bytes thus differs from no tail at all.
        Round(1, tail ^ (std::uint64_t(size - n) << 56));
        // The size of each run goes in as well, so the same bytes cut into other runs give another
        // digest; an empty run still changes the lanes.
        Round(2, size);
        mLength += size;
    }
    template <class T>
    void AddValue(const T& value)
    {
        Add(&value, sizeof value);
    }
    std::uint64_t Value() const
    {
        // Works on a copy of the lanes' contents, so Value leaves the digest unchanged and more
        // could be added after it.
        std::uint64_t h = std::rotl(mLanes[0], 1) + std::rotl(mLanes[1], 7) + std::rotl(mLanes[2], 12) +
                          std::rotl(mLanes[3], 18);
        for (std::uint64_t lane : mLanes)
            h = (h ^ Mixed(0, lane)) * kPrime1 + kPrime4;
        h ^= mLength;
        // The shifts and multiplications spread each bit over the whole word, so that a change in
        // few input bits is not confined to a few output bits.
        h ^= h >> 33;
        h *= kPrime2;
        h ^= h >> 29;
        h *= kPrime3;
        h ^= h >> 32;
        return h;
    }

private:
    static constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
    static constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
    static constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
    static constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;
    static std::uint64_t Word(const unsigned char* at)
    {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, since the bytes may lie at any
        // alignment. The word follows the machine's byte order, so digests are for comparison on
        // the same machine.
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    static std::uint64_t Mixed(std::uint64_t lane, std::uint64_t word)
    {
        return std::rotl(lane + word * kPrime2, 31) * kPrime1;
    }
    void Round(int lane, std::uint64_t word) { mLanes[lane] = Mixed(mLanes[lane], word); }

    std::uint64_t mLanes[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
    std::uint64_t mLength = 0;
};

// Every record of a member's walk as the walk is given them: each
// operation whole, each split line after its operation.
std::uint64_t RecordsDigest(ORVTotauxCompteInterface& compte)
{
    // Records are taken as raw bytes: a change in a field that no total uses also alters the
    // digest. That costs a walk that was not needed, but never lets old totals pass for current
    // ones.
    Digest digest;
    std::uint64_t operations = 0;
    compte.ForEachOperation(
        ORVWalkFields::kWhole,
        [&](const Operation& op) {
            ++operations;
            digest.Add(&op, sizeof op);
        },
        [&](const Operation&, const SousOperation& sous) { digest.Add(&sous, sizeof sous); });
    // The number of operations closes the digest, after the last record has been given.
    digest.AddValue(operations);
    return digest.Value();
}

// Every entry of the account's lists a walk may read (names for the
// group's IDs and the filters' tests, records for the tests that read
// them): order, nesting, names and stored bytes.
std::uint64_t ListsDigest(ORVTotauxCompteInterface& compte)
{
    Digest digest;
    std::vector<unsigned char> bytes;
    for (CPResourceSet* set : {&compte.GetCategories(), &compte.GetModes(), &compte.GetTVAs(), &compte.GetTargets(),
                               &compte.GetTiers(), &compte.GetAffaires(), &compte.GetAffectations(),
                               &compte.GetTitres()}) {
        // Counted with nested entries, as the loop below asks for them; both calls must take the
        // same flag or the positions would not match.
        const short count = set->GetResourcesCount(true);
        digest.AddValue(count);
        for (short n = 1; n <= count; ++n) {
            bool sub = false;
            const short id = set->GetNthResource(n, true, &sub);
            // Zeroed first, so the length byte is 0 should no name be written.
            unsigned char name[256] = {0};
            set->GetResourceName(id, name);
            bytes.resize(set->GetResourceSize(id));
            CPDataEncoding encoding;
            // An empty record is not asked for. Below, the bytes actually read are digested, not
            // the size announced.
            const unsigned int read = bytes.empty() ? 0 : set->GetResource(id, &encoding, bytes.data(), bytes.size());
            digest.AddValue(id);
            digest.AddValue(sub);
            // The first byte is the length of the name, so length plus one covers the byte itself
            // and the text: at most 256 bytes, the size of the buffer.
            digest.Add(name, std::size_t(name[0]) + 1);
            digest.AddValue(encoding);
            digest.Add(bytes.data(), read);
        }
    }
    return digest.Value();
}

// Whether two engines' filters are the same filters: ids, blocks and what
// the walks are told of them.
bool SameFilters(FiltresArray& a, FiltresArray& b)
{
    if (a.GetNumItems() != b.GetNumItems())
        return false;
    // Filters are compared position by position, from 1: the same filters in another order do not
    // count as the same, because the kept sums are merged from a copied array.
    for (unsigned int i = 1; i <= a.GetNumItems(); ++i) {
        const FiltreItem& x = a[i];
        const FiltreItem& y = b[i];
        // For the prepared form and the selection just their presence is compared here, since two
        // engines hold different objects; the selection's contents are compared below.
        if (x.filtre != y.filtre || x.isNew != y.isNew || x.hasSousOpCriteria != y.hasSousOpCriteria ||
            std::memcmp(&x.encoding, &y.encoding, sizeof x.encoding) != 0 || !x.prepared != !y.prepared ||
            !x.selection != !y.selection)
            return false;
        if (x.selection) {
            const auto size = CPGetHandleSize(x.selection);
            // Sizes first, so that the byte comparison never reads past the shorter block.
            if (size != CPGetHandleSize(y.selection) || std::memcmp(*x.selection, *y.selection, size) != 0)
                return false;
        }
    }
    return true;
}

}  // namespace

// --- One member's share of a preload -------------------------------------

struct ORVUserTotauxEngine::OpenMemberAt {
    // Counted from 1 in the group's list. Members that could not be opened leave gaps, so it is
    // not the index in the vector plus one.
    short position;
    ORVGroupCompteInterface* compte;
    ORVTotauxCompteInterface* totaux;
    UserCompte entry;
};

// Totals of one member account made apart, on a worker, keyed as the group
// engine keys them: the account's entries turned into the group's IDs, its
// amounts into the reference currency and its categories into budget items
// by tables and a converter read on the calling thread before, the group's
// filters tested through their prepared forms (only read). During the walk
// it reads the account and nothing of the group, and what it sends no one
// hears: the group engine adds its totals to its own and sends the member's
// 'TOTO' 3.
class ORVUserTotauxEngine::MemberTotaux final : public ORVTotaux {
public:
    // What the member's totals are keyed by: the group's IDs of the
    // account's entries and the budget item of each group category, with
    // the third parties' and deals' VAT switches; read on the calling
    // thread for the families asked.
    struct Keys {
        GroupIDs categories;
        GroupIDs tiers;
        GroupIDs affaires;
        // 0 for a category that is under no budget item; empty when the family was not asked for
        // or the group has no set of budget items.
        std::vector<short> postes;  // by the group's category ID, as unsigned 16 bits
        bool tiersTTC = true;
        bool affairesTTC = true;
        // What the filters' tests and the budget years read besides: the
        // decimals amounts are rounded to, the calendar's settings.
        unsigned short decimals = 2;
        // A generation number: it differs once the calendar settings have changed, which is enough
        // to refuse totals made under the former ones.
        unsigned calendar = 0;

        // Defaulted, so a field added to Keys takes part in the comparison made by Serves without
        // further work. Whatever a walk's result depends on belongs in Keys for that reason.
        bool operator==(const Keys& other) const = default;
    };
    static Keys ReadKeys(ORVUserTotauxEngine& group, ORVTotauxCompteInterface& compte,
                         const ORVTotauxModules& families)
    {
        Keys keys;
        // Budget items are reached through the group's category, so the category table is needed
        // for them even when the category totals are not asked for.
        if (families.categories || families.postes)
            keys.categories.Read(compte.GetCategories(), group.mCategoriesIndex);
        if (families.tiers)
            keys.tiers.Read(compte.GetTiers(), group.mTiersIndex);
        if (families.affaires)
            keys.affaires.Read(compte.GetAffaires(), group.mAffairesIndex);
        if (families.postes && group.mPostesSet) {
            // The budget item of every group category the account can give.
            keys.postes.assign(std::size_t(1) << 16, 0);
            auto readPoste = [&](short category) {
                short poste = 0;
                if (group.mPostesSet->GetSupResourceID(category, &poste))
                    keys.postes[std::uint16_t(category)] = poste;
            };
            // A category whose name the group lacks translates to 0, so slot 0 has to be read like
            // the others for such amounts to follow the group engine's lookup.
            readPoste(0);
            // Walks the translated IDs, not the group's whole list: a group category that no entry
            // of this account leads to is never looked up.
            for (short category : keys.categories.All())
                if (category != 0)
                    readPoste(category);
        }
        keys.tiersTTC = group.GetTiersTTC();
        keys.affairesTTC = group.GetAffairesTTC();
        keys.decimals = ORVSelectionNumDecimals();
        keys.calendar = CalendarSettingsGeneration();
        return keys;
    }

    // On the calling thread: every family of `families` switched on, with
    // the keys read for them.
    MemberTotaux(ORVUserTotauxEngine& group, ORVTotauxCompteInterface& compte, const ORVTotauxModules& families,
                 Keys keys)
        : mGroup(&group), mDevise(group.mDevise), mFamilies(families), mKeys(std::move(keys))
    {
        // mDevise is a copy of the group's converter, so giving it this account's currency does
        // not disturb the group's own.
        mDevise.SetCompteDevise(DeviseOf(compte));
        SetTiersTTC(mKeys.tiersTTC);
        SetAffairesTTC(mKeys.affairesTTC);
        // These are the base class's loads: they switch a family on without the preload that the
        // group engine's overrides add. mGroup is set in the initializer list, before any of them
        // can reach the sets through the getters below.
        if (families.categories)
            LoadBilan();
        if (families.postes)
            LoadBudget();
        if (families.tiers)
            LoadTiers();
        if (families.affaires)
            LoadAffaires();
        if (families.tresor)
            LoadTresor();
        if (families.filtres) {
            LoadFiltres();
            FiltresArray& filtres = group.GetFiltres();
            // The copies go in the group's order, which SameFilters relies on when it compares
            // them later.
            for (unsigned int i = 1; i <= filtres.GetNumItems(); ++i)
                GetFiltres().Insert(filtres[i].CopyForWalk());
        }
    }

    // On the worker.
    void Walk(ORVTotauxCompteInterface& compte) { ORVTotaux::LoadCompte(compte, mFamilies, true, false); }
    const ORVTotauxModules& Families() const { return mFamilies; }

    // The digests of the account's records and lists this walk was made
    // over, when known.
    void SetDigests(std::uint64_t records, std::uint64_t lists)
    {
        mRecords = records;
        mLists = lists;
        // Until this is set Serves answers false, so totals made without digests are never used
        // again.
        mDigested = true;
    }
    // Whether these totals are what a walk of the account would make now,
    // as the group's are (`keys` read for `families`, the group's filters
    // `filtres`), over records and lists of those digests: the totals of
    // an account that needs no conversion, whatever the rates.
    bool Serves(const ORVTotauxModules& families, const Keys& keys, FiltresArray& filtres, std::uint64_t records,
                std::uint64_t lists)
    {
        // Converted totals are refused outright, since they depend on the rate. The filter blocks
        // come last and are compared only when that family is asked for, being the longest test.
        return mDigested && !mDevise.MustConvert() && SameFamilies(families, mFamilies) && keys == mKeys &&
               records == mRecords && lists == mLists && (!families.filtres || SameFilters(filtres, GetFiltres()));
    }

    // The group's sets, for the switches alone: the walk reads none.
    CPResourceSet* GetCategories() override { return mGroup->mCategoriesSet; }
    CPResourceSet* GetAffectations() override { return mGroup->mAffectationsSet; }
    CPResourceSet* GetModes() override { return mGroup->mModesSet; }
    CPResourceSet* GetPostes() override { return mGroup->mPostesSet; }
    CPResourceSet* GetFilters() override { return mGroup->mFiltersSet; }
    // No masks are offered: the filters arrive as copies already made on the calling thread.
    ORVFiltreMasksInterface* GetFiltreMasks() override { return nullptr; }
    CPResourceSet* GetFiltersSets() override { return mGroup->mFiltersSetsSet; }
    CPResourceSet* GetTitres() override { return mGroup->GetTitres(); }
    CPResourceSet* GetTiers() override { return mGroup->mTiersSet; }
    CPResourceSet* GetAffaires() override { return mGroup->mAffairesSet; }
    CPResourceSet* GetTauxTVA() override { return mGroup->mTVAsSet; }
    // The opening balances and the securities stay with the group engine.
    void UpdateReportValues() override {}
    using ORVTotaux::AddToTitreTotaux;
    void AddToTitreTotaux(ORVTotauxCompteInterface&, short, CPDate, OpStatus, bool, double, double, bool) override {}

    void AddOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool categories, bool filtres,
                      bool tresor, bool titres, bool postes, bool tiers, bool affaires, bool dashboard, bool silent,
                      bool pendingFiltersOnly) override
    {
        // An account in the group's currency is passed on without a copy, the quickest path and
        // one that rounds nothing.
        if (!mDevise.MustConvert()) {
            ORVTotaux::AddOperation(compte, op, categories, filtres, tresor, titres, postes, tiers, affaires,
                                    dashboard, silent, pendingFiltersOnly);
            return;
        }
        // Both forms are kept: the original to recognise the operation when its split lines come,
        // the converted one to be used for them.
        mConvertedFrom = op;
        mConverted = op;
        mDevise.Convert(mConverted);
        mHasConverted = true;
        ORVTotaux::AddOperation(compte, mConverted, categories, filtres, tresor, titres, postes, tiers, affaires,
                                dashboard, silent, pendingFiltersOnly);
    }
    void AddSousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                          bool categories, bool filtres, bool postes, bool tiers, bool affaires, bool dashboard,
                          bool silent, bool pendingFiltersOnly) override
    {
        if (!mDevise.MustConvert()) {
            ORVTotaux::AddSousOperation(compte, op, sous, categories, filtres, postes, tiers, affaires, dashboard,
                                        silent, pendingFiltersOnly);
            return;
        }
        // The walk gives the lines right after their operation: its
        // converted copy serves them all.
        if (!mHasConverted || std::memcmp(&op, &mConvertedFrom, sizeof op) != 0) {
            // Reached when a line does not follow its own operation. A mismatch costs one more
            // conversion and changes no result.
            mConvertedFrom = op;
            mConverted = op;
            mDevise.Convert(mConverted);
            mHasConverted = true;
        }
        SousOperation copy = sous;
        mDevise.Convert(copy);
        ORVTotaux::AddSousOperation(compte, mConverted, copy, categories, filtres, postes, tiers, affaires, dashboard,
                                    silent, pendingFiltersOnly);
    }

    void AddToCategoriesTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short categorie, CPDate date,
                               unsigned short month, bool receipt, double amount, bool silent) override
    {
        // Amounts without a category are kept, since "none" has its own category total; the other
        // families below drop them.
        if (Counts(categorie, amount, true))
            ORVTotaux::AddToCategoriesTotaux(compte, status, mKeys.categories(categorie), date, month, receipt, amount,
                                             silent);
    }
    void AddToPostesTotaux(ORVTotauxCompteInterface&, OpStatus status, short categorie, CPDate date,
                           unsigned short month, bool receipt, double amount, bool silent) override
    {
        // Without a table of budget items there is nothing to add to.
        if (!Counts(categorie, amount, false) || mKeys.postes.empty())
            return;
        // Two steps: the account's category 12 may be the group's category 7, which lies under
        // budget item 3, so the amount goes to item 3.
        const short poste = mKeys.postes[std::uint16_t(mKeys.categories(categorie))];
        // Adds to the item's month directly. The base class's AddToPostesTotaux would look the
        // item up in the group's set, which a worker must not touch.
        if (poste != 0)
            AddToPosteMonth(status, poste, date, month, receipt, amount, silent);
    }
    void AddToTiersTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short tiers, CPDate date,
                          unsigned short month, bool receipt, double amount, bool silent) override
    {
        // The account's ID is tested, not the group's: a third party the group does not know is
        // passed on under 0 rather than dropped.
        if (Counts(tiers, amount, false))
            ORVTotaux::AddToTiersTotaux(compte, status, mKeys.tiers(tiers), date, month, receipt, amount, silent);
    }
    void AddToAffaireTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short affaire, CPDate date,
                            unsigned short month, bool receipt, double amount, bool silent) override
    {
        if (Counts(affaire, amount, false))
            ORVTotaux::AddToAffaireTotaux(compte, status, mKeys.affaires(affaire), date, month, receipt, amount, silent);
    }

private:
    ORVUserTotauxEngine* mGroup;  // not owned; only its set pointers are read during the walk
    ORVUserDeviseConverter mDevise;
    ORVTotauxModules mFamilies;
    Keys mKeys;
    std::uint64_t mRecords = 0;
    std::uint64_t mLists = 0;
    // False until SetDigests: mRecords and mLists mean nothing before that.
    bool mDigested = false;
    // The last operation converted, as given and converted.
    Operation mConvertedFrom;
    Operation mConverted;
    // Guards the first comparison with mConvertedFrom, before any operation was converted.
    bool mHasConverted = false;
};

ORVUserTotauxEngine::ORVUserTotauxEngine(ORVUserPreferences& group)
    : mGroup(&group), mDevise(group), mFollowed(group, *this)
{
}

ORVUserTotauxEngine::~ORVUserTotauxEngine() = default;

// --- Set-up -------------------------------------------------------------

void ORVUserTotauxEngine::IUserTotaux()
{
    ORVUserStore& g = ORVUserStoreOf(*mGroup);
    mComptesSet = &g.GetComptes();
    mDevisesSet = &g.GetDevises();
    mCategoriesSet = &g.GetCategories();
    mAffectationsSet = &g.GetAffectations();
    mModesSet = &g.GetModes();
    mFiltersSet = &g.GetFilters();
    mFiltersSetsSet = &g.GetFiltersSets();
    mTitresSet = &ORVUserSetsOwnerOf(*mGroup).GetTitres();
    mPostesSet = &g.GetPostes();
    mTiersSet = &g.GetTiers();
    mAffairesSet = &g.GetAffaires();
    mArticlesSet = &g.GetArticles();
    mTVAsSet = &g.GetTVAs();
    // The name indexes point at the same sets that ListenTo compares its senders with, so a
    // message of one of them finds the index to drop.
    mCategoriesIndex.set = mCategoriesSet;
    mTiersIndex.set = mTiersSet;
    mAffairesIndex.set = mAffairesSet;
    ITotaux();
    UpdateTitresItems();
    // A rate change rebuilds the totals inside the currency set's message:
    // the group has to drop its coefficients before, so it listens to its
    // currencies ahead of the engine (reading any coefficient registers it).
    (void)ORVGroupCurrenciesOf(*mGroup).GetDeviseCoeff(~DeviseCode(0));
    // From here on opened, closed and checked accounts and changed invoices reach ListenTo.
    ORVGroupBroadcasterOf(*mGroup).AddListener(this, true);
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
    // The handled codes differ in how they end: invoice codes return, while account codes leave
    // the switch and reach the base class as well.
    if (message == kORVUserMessage && from == &ORVGroupBroadcasterOf(*mGroup)) {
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
                // A message without its invoice is ignored, and a modification also needs the new
                // version, tested below.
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
        // Any message of a set drops its index, a rename included, since entries are matched by
        // name. This stands before the rebuilds further down, which would otherwise translate
        // through former names.
        for (NameIndex* index : {&mCategoriesIndex, &mTiersIndex, &mAffairesIndex})
            if (from == index->set)
                index->valid = false;
        // The type caches are keyed by group ID and read from the records, so any change in the
        // set may make them wrong.
        if (from == mCategoriesSet)
            mCategorieTypes.clear();
        else if (from == mTiersSet)
            mTiersTypes.clear();
        if (from == mDevisesSet &&
            (code == kCPResourceChanged || code == kCPResourceRenamed || code == kCPResourceRemoved)) {
            // A new rate moves the amounts of the members in other
            // currencies alone: the others' last totals may serve again.
            struct RateChange {
                bool& flag;
                explicit RateChange(bool& f, bool on) : flag(f) { flag = on; }
                // Clears the flag even when Preload throws; left on, later preloads would go on
                // digesting accounts for no rate change.
                ~RateChange() { flag = false; }
            } rateChange(mRateChanging, code == kCPResourceChanged);
            // Reset comes first because a preload adds to what is there: without it each amount
            // would count twice.
            Reset();
            Preload();
        } else if ((from == mArticlesSet || from == mTiersSet) && code == kCPResourceRemoved) {
            // Sales are kept by article and customer, so removing either may leave rows for an
            // entry that is gone.
            CheckVentesItems();
        }
    } else if (message == kORVCompteMessage) {
        // Null for a sender that is not a followed member; its message goes to the base class
        // untouched.
        if (const Member* member = MemberOf(from)) {
            if (code == kORVCompteReportValuesChanged) {
                UpdateReportValues();
            } else if (code == kORVCompteDeviseChanged) {
                Reset();
                Preload();
            } else if (code >= kORVCompteOperationAdded && code <= kORVCompteSousOpDeleted) {
                short position = 0;
                UserCompte entry;
                // The position is found again from the ID for each message, as it is what
                // GetCompteInfos needs and is not kept with the message.
                if (ORVUserDocumentOf(*mGroup).GetCompteIndex(member->id, &position) &&
                    ORVGroupMembersOf(*mGroup).GetCompteInfos(position, &entry)) {
                    // Must precede the change: the add, modify and remove methods convert with
                    // whatever currency was set last.
                    SetCompteDevise(member->compte->GetCompteDevise());
                    ApplyCompteChange(*member, entry, code, data);
                    // Applied here with the member's own flags, so the base class must not see the
                    // message too.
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
    // One business flag stands for three families: it is passed for third parties, deals and the
    // dashboard in the calls below.
    const bool pro = e.pro != 0;
    // Relies on the order of the codes: the operation codes come before the split line codes, and
    // each group has its own data structure behind the pointer.
    if (code <= kORVCompteOperationDeleted) {
        const auto* change = static_cast<const ORVCompteModuleOperation*>(data);
        // Nothing is counted without the record; for a modification the new record is required as
        // well, and the message is ignored when it is missing.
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
    // For a split line the operation is needed too, since the line takes its date and status from
    // it.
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
    // Narrows a choice to what the member takes part in. Asked for treasury and third parties, a
    // member with the treasury flag and no business flag gives treasury alone.
    const bool pro = e.pro != 0;
    return ORVTotauxModules(m.categories && e.bilan, m.filtres && e.filters, m.tresor && e.tresor,
                            m.titres && e.titres, m.postes && e.budget, m.tiers && pro, m.affaires && pro,
                            m.ventes && pro, m.dashboard && pro);
}

bool ORVUserTotauxEngine::AnyAccountFamilyOn(const ORVTotauxModules& m) const
{
    // Sales are absent from the test on purpose of the data flow: they come from the invoices and
    // need no account to be opened or walked.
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
    // Done before any return below, so the list of securities follows the opened accounts even
    // when the account feeds no total.
    UpdateTitresItems();
    short position = 0;
    UserCompte entry;
    ORVGroupMembers& members = ORVGroupMembersOf(*mGroup);
    if (!members.GetCompteIndex(compte, &position) || !members.GetCompteInfos(position, &entry))
        return;
    ORVTotauxCompteInterface* totaux = TotauxSide(compte);
    // With no account family loaded nothing is walked or listened to; the preload of a family does
    // both when it is switched on.
    if (!totaux || !AnyAccountFamilyOn(ORVTotauxModules()))
        return;
    // Off families ignore what they are given. The securities were rebuilt
    // from every open account, this one included, by the list's update.
    ORVTotauxModules choice = AllowedBy(ORVTotauxModules(), entry);
    choice.titres = false;
    // Not silent: each total that moves is announced, since views may already be showing the
    // totals this account joins.
    LoadCompte(*totaux, choice, false, false);
    // Listening starts once the account's amounts are in, so later changes are applied to totals
    // that hold them.
    Listen(compte, *totaux, position);
}

void ORVUserTotauxEngine::CompteClosed(ORVGroupCompteInterface& compte)
{
    // The kept totals are keyed by the address of the account's interface. Another account could
    // later be given the same address, so the entry must go with the account.
    if (ORVTotauxCompteInterface* totaux = TotauxSide(compte))
        mWalkedMembers.erase(totaux);
    UpdateTitresItems();
    short position = 0;
    UserCompte entry;
    ORVGroupMembers& members = ORVGroupMembersOf(*mGroup);
    if (!members.GetCompteIndex(compte, &position) || !members.GetCompteInfos(position, &entry))
        return;
    // The families now switched on. Sales are left out here and set below, because AllowedBy would
    // tie them to the business flag.
    ORVTotauxModules on(IsModuleLoaded(kTotauxCategories), IsModuleLoaded(kTotauxFiltres),
                        IsModuleLoaded(kTotauxTresor), IsModuleLoaded(kTotauxTitres), IsModuleLoaded(kTotauxPostes),
                        IsModuleLoaded(kTotauxTiers), IsModuleLoaded(kTotauxAffaires), false, mTdBLoaded);
    ORVTotauxModules choice = AllowedBy(on, entry);
    choice.ventes = mVentesLoaded;  // whatever the account's flags
    // Before the rebuild, so the closing account can no longer move totals while they are counted
    // again.
    StopListening(compte);
    // Limited to the families this account fed: the others hold nothing of it and need no walk.
    ResetModules(choice);
    PreloadModules(choice);
}

void ORVUserTotauxEngine::CompteChecked(short position, ModuleGlobal kind, bool joined)
{
    UpdateTitresItems();
    ORVGroupCompteInterface* compte = nullptr;
    // Without an interface for this position there is nothing to add or take away.
    if (!ORVGroupMembersOf(*mGroup).GetNthCompte(position, &compte, false) || !compte)
        return;
    if (joined) {
        ORVTotauxCompteInterface* totaux = TotauxSide(*compte);
        if (!totaux)
            return;
        // The securities were rebuilt with the account by the list's update.
        ORVTotauxModules joinedFamilies = FamiliesOfMembership(kind);
        joinedFamilies.titres = false;
        // A member that joins is just added to the totals in place; one that leaves needs the
        // reset and new walk below.
        LoadCompte(*totaux, joinedFamilies, true, false);
        Listen(*compte, *totaux, position);
        return;
    }
    // The account still feeds the families it takes part in: the engine
    // keeps listening to it.
    ORVTotauxModules choice = FamiliesOfMembership(kind);
    // Families that are not loaded are taken out: resetting and preloading them would be work for
    // totals nobody has asked for.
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
    // While the application quits no account is opened and walked for totals that are about to go.
    if (gContainer && gContainer->IsQuitting())
        return;
    // Prepares the families before any member adds to them; the opening positions of the
    // securities are seeded at this stage.
    BeforePreloadModules(m);
    if (AnyAccountFamilyOn(m)) {
        try {
            std::vector<OpenMemberAt> members;
            const short count = ORVUserDocumentOf(*mGroup).GetNbOfComptes();
            for (short n = 1; n <= count; ++n) {
                OpenMemberAt member{n, nullptr, nullptr, UserCompte()};
                // A member that cannot be opened is left out and the others are still counted.
                if (OpenMember(n, &member.compte, &member.totaux, &member.entry))
                    members.push_back(member);
            }
            WalkMembers(m, members);
        } catch (...) {
            // No half-built family stays.
            ResetModules(m);
            throw;
        }
    }
    // The dashboard has two sources: the members' operations, counted above, and the invoices,
    // counted here. Sales have the invoices alone.
    const ORVTotauxModules factures(false, false, false, false, false, false, false, m.ventes && mVentesLoaded,
                                    m.dashboard && mTdBLoaded);
    // Set before the invoices are read, since it is the day their due dates are compared with.
    if (factures.dashboard)
        mTdBDate = mToday();
    if (factures.ventes || factures.dashboard) {
        try {
            PreloadFactures(factures);
        } catch (...) {
            // For the dashboard this also clears what the accounts added above, so it is never
            // left with one of its two halves.
            ResetModules(factures);
            throw;
        }
    }
    // Reached only when each step above succeeded.
    AfterPreloadModules(m);
}

void ORVUserTotauxEngine::WalkMembers(const ORVTotauxModules& m, const std::vector<OpenMemberAt>& members)
{
    // A filter without a prepared form is tested by its account with the
    // block itself: such a walk stays on this thread. Any other walk of
    // several members sums each apart and adds them in their order, on one
    // worker too: sums made the other way, operation after operation, come
    // out otherwise in their last bits, and the totals would then depend
    // on the number of workers.
    bool prepared = true;
    FiltresArray& filtres = GetFiltres();
    // One filter that has a selection but no prepared form is enough to rule the workers out; a
    // filter with no selection does not matter.
    for (unsigned int i = 1; i <= filtres.GetNumItems(); ++i)
        prepared = prepared && (!filtres[i].selection || filtres[i].prepared);
    // Unprepared filters are no obstacle when the filters are not among the families asked. A
    // single member also takes the plain path below.
    if (members.size() > 1 && (prepared || !m.filtres)) {
        WalkMembersTogether(m, members, WorkerCountFor(members.size()));
        return;
    }
    CPDialDialog dial(kWalkProgressList, kWalkProgressIndex, 0, kWalkProgressDelay);
    PositionProgress progress(dial, ORVUserDocumentOf(*mGroup).GetNbOfComptes());
    for (const OpenMemberAt& member : members) {
        // Brings the bar up to the positions that were skipped because their account did not open.
        progress.Reach(short(member.position - 1));
        ORVTotauxModules allowed = AllowedBy(m, member.entry);
        const ORVTotaux* own =
            allowed.categories && IsModuleLoaded(kTotauxCategories) ? OwnCategoriesOf(*member.totaux) : nullptr;
        // The account has already summed its categories, so these are translated and added as
        // sums, and the walk is left with the other families.
        if (own) {
            AddOwnCategories(*member.totaux, *own);
            allowed.categories = false;
        }
        // With no family left the account is not read at all. The message is then sent from here,
        // so that listeners still learn that this member is in.
        if (!own || AnyAccountFamilyOn(allowed))
            LoadCompte(*member.totaux, allowed, true, false);
        else
            BroadcastMessage(kORVTotauxMessage, kTotauxCompteLoaded, member.totaux);
        Listen(*member.compte, *member.totaux, member.position);
        progress.Reach(member.position);
    }
    progress.Finish();
}

void ORVUserTotauxEngine::WalkMembersTogether(const ORVTotauxModules& m, const std::vector<OpenMemberAt>& members,
                                              std::size_t workers)
{
    // In order: tables and digests on the calling thread and workers, one walk per member on
    // workers, one merge per family on workers, then the rest on the calling thread, member by
    // member. Everything that sends messages or uses the shared currency stays in the last step.
    CPDialDialog dial(kWalkProgressList, kWalkProgressIndex, 0, kWalkProgressDelay);
    const ORVTotauxModules on(IsModuleLoaded(kTotauxCategories), IsModuleLoaded(kTotauxFiltres),
                              IsModuleLoaded(kTotauxTresor), IsModuleLoaded(kTotauxTitres),
                              IsModuleLoaded(kTotauxPostes), IsModuleLoaded(kTotauxTiers),
                              IsModuleLoaded(kTotauxAffaires), mVentesLoaded, mTdBLoaded);
    // Made here, each one's tables read from the group's lists and the
    // account's; then only each account is read, by its own worker.
    std::vector<std::shared_ptr<MemberTotaux>> parts(members.size());
    std::vector<MemberTotaux::Keys> keys(members.size());
    // What the workers do for each member; whatever is allowed but missing here is picked up by
    // the last loop.
    std::vector<ORVTotauxModules> together(members.size(), NoFamily());
    // The members whose totals by category are their accounts' own.
    std::vector<const ORVTotaux*> own(members.size(), nullptr);
    // During a rate change, the members in the group's currency: their
    // digests, and the totals of the last rate change that may serve.
    std::vector<char> digested(members.size(), 0);
    // Sized beforehand: each worker writes the element of its own member, so the vector is never
    // resized while they run.
    std::vector<std::uint64_t> records(members.size(), 0);
    std::vector<std::uint64_t> lists(members.size(), 0);
    std::vector<std::shared_ptr<MemberTotaux>> kept(members.size());
    std::vector<char> reused(members.size(), 0);
    for (std::size_t k = 0; k < members.size(); ++k) {
        ORVTotauxCompteInterface& compte = *members[k].totaux;
        const ORVTotauxModules allowed = AllowedBy(m, members[k].entry);
        // Decides where the categories come from: with totals of the account's own, they are taken
        // out of the worker's share just below.
        if (allowed.categories && on.categories)
            own[k] = OwnCategoriesOf(compte);
        together[k] = TogetherFamilies(ORVTotauxModules(
            allowed.categories && on.categories && !own[k], allowed.filtres && on.filtres,
            allowed.tresor && on.tresor, false, allowed.postes && on.postes, allowed.tiers && on.tiers,
            allowed.affaires && on.affaires, false, false));
        if (!AnyFamily(together[k]))
            continue;
        keys[k] = MemberTotaux::ReadKeys(*this, compte, together[k]);
        // A copy, to ask whether this member needs conversion without changing the currency the
        // group's converter is set to.
        ORVUserDeviseConverter devise(mDevise);
        devise.SetCompteDevise(DeviseOf(compte));
        // Members in another currency must be walked again at the new rate, so digesting them
        // would gain nothing.
        if (mRateChanging && !devise.MustConvert()) {
            // Lists that cannot be read through leave the member to its walk.
            try {
                lists[k] = ListsDigest(compte);
                digested[k] = 1;
            } catch (...) {
            }
            // Filled from the second rate change on: the first one digests and walks the members
            // and keeps their totals, the next may find nothing has changed and use them.
            if (auto found = mWalkedMembers.find(&compte); digested[k] && found != mWalkedMembers.end())
                kept[k] = found->second;
        }
    }
    // The records' digests, each on the worker of its member; a member
    // whose records cannot be read is walked, which reports it.
    std::vector<std::exception_ptr> digestFailures(members.size());
    if (std::find(digested.begin(), digested.end(), 1) != digested.end())
        digestFailures = RunOnWorkers(members.size(), workers, [&](std::size_t k) {
            // RecordsDigest reads the account alone, so members can be digested side by side.
            if (digested[k])
                records[k] = RecordsDigest(*members[k].totaux);
        });
    for (std::size_t k = 0; k < members.size(); ++k) {
        if (!AnyFamily(together[k]))
            continue;
        // The failure is not raised here. With its digest marked unknown the member is walked, and
        // its totals are not kept afterwards.
        if (digestFailures[k])
            digested[k] = 0;
        else if (digested[k] && kept[k] &&
                 kept[k]->Serves(together[k], keys[k], GetFiltres(), records[k], lists[k])) {
            // Taken over with the sums it already holds; the reused mark keeps the workers from
            // walking the account into it a second time.
            parts[k] = kept[k];
            reused[k] = 1;
            continue;
        }
        // The keys are moved away here, after Serves has compared them; they must not be read
        // below this point.
        parts[k] = std::make_shared<MemberTotaux>(*this, *members[k].totaux, together[k], std::move(keys[k]));
        if (digested[k])
            parts[k]->SetDigests(records[k], lists[k]);
    }
    kept.clear();
    // Each worker writes to the MemberTotaux of its own member. An exception is kept under the
    // member's index instead of leaving the worker.
    const std::vector<std::exception_ptr> failures = RunOnWorkers(members.size(), workers, [&](std::size_t k) {
        if (parts[k] && !reused[k])
            parts[k]->Walk(*members[k].totaux);
    });
    // In the members' order, as one walk after the other would have
    // reached them: the first failure stops there.
    // The opening balances of the members that take part in the treasury
    // are the same sum whichever member is added: read once, where the last
    // of them is added.
    std::size_t lastTresor = members.size();
    // Stays at members.size() when no member takes part in the treasury, a value k never reaches,
    // so the balances are then not read.
    for (std::size_t k = 0; k < members.size(); ++k)
        if (AllowedBy(m, members[k].entry).tresor)
            lastTresor = k;
    // Each family's totals are apart from the others': each is added up on
    // a worker of its own, member after member in their order (the sums
    // are the same, bit for bit, as adding the members one after the
    // other), up to the first member whose walk failed.
    std::size_t walked = 0;
    // If the third of five walks failed, walked is 2: the first two members are merged and
    // finished, and the last loop raises the failure when it reaches the third.
    while (walked < members.size() && !failures[walked])
        ++walked;
    std::vector<ORVTotauxModules> families;
    for (TotauxModule module : {kTotauxCategories, kTotauxPostes, kTotauxTiers, kTotauxAffaires, kTotauxFiltres,
                                kTotauxTresor})
        families.push_back(ORVTotauxModulesOf(module));
    const std::vector<std::exception_ptr> mergeFailures =
        RunOnWorkers(families.size(), workers, [&](std::size_t f) {
            const ORVTotauxModules& family = families[f];
            // The member order is fixed inside each family's task. Adding floating-point numbers
            // in another order could change the last bits, so this loop must not be split among
            // workers.
            for (std::size_t k = 0; k < walked; ++k) {
                // AddOwnCategories uses the shared category index. Just the task of the categories
                // gets here, so a single thread uses the index while the merges run.
                if (family.categories && own[k])
                    AddOwnCategories(*members[k].totaux, *own[k]);
                else if (parts[k])
                    AddTotauxOf(*parts[k], Both(family, parts[k]->Families()));
            }
        });
    // A failed merge is raised before any member is announced as loaded.
    for (const std::exception_ptr& failure : mergeFailures)
        if (failure)
            std::rethrow_exception(failure);
    PositionProgress progress(dial, ORVUserDocumentOf(*mGroup).GetNbOfComptes());
    for (std::size_t k = 0; k < members.size(); ++k) {
        const OpenMemberAt& member = members[k];
        progress.Reach(short(member.position - 1));
        // Members before the failed one have been finished and are listened to; PreloadModules
        // then resets the families.
        if (failures[k])
            std::rethrow_exception(failures[k]);
        const ORVTotauxModules allowed = AllowedBy(m, member.entry);
        if (k == lastTresor)
            UpdateReportValues();
        // The remaining families are counted through the group's own converter, which may still be
        // set to another member's currency, not least after UpdateReportValues.
        SetCompteDevise(DeviseOf(*member.totaux));
        ORVTotauxModules rest = allowed;
        if (own[k])
            rest.categories = false;
        if (parts[k]) {
            const ORVTotauxModules& done = parts[k]->Families();
            // Takes off what the worker already summed, or those amounts would count twice.
            // Securities, sales and the dashboard are never a worker's and pass through unchanged.
            rest = ORVTotauxModules(rest.categories && !done.categories, allowed.filtres && !done.filtres,
                                    allowed.tresor && !done.tresor, allowed.titres, allowed.postes && !done.postes,
                                    allowed.tiers && !done.tiers, allowed.affaires && !done.affaires, allowed.ventes,
                                    allowed.dashboard);
            // Kept for the next rate change when its digests are known.
            if (digested[k])
                mWalkedMembers[member.totaux] = std::move(parts[k]);
            // Frees the member's sums as soon as they are no longer needed, instead of holding all
            // of them to the end.
            parts[k].reset();
        }
        // Members that were converted, or whose digest failed, have no totals that could serve
        // again; an older entry would just take up memory.
        if (mRateChanging && !digested[k])
            mWalkedMembers.erase(member.totaux);
        if (AnyAccountFamilyOn(rest))
            ORVTotaux::LoadCompte(*member.totaux, rest, true, false);
        else
            BroadcastMessage(kORVTotauxMessage, kTotauxCompteLoaded, member.totaux);
        // Done for each member reached, whether walked, reused or given as sums, so later changes
        // are heard in all cases.
        Listen(*member.compte, *member.totaux, member.position);
        progress.Reach(member.position);
    }
    progress.Finish();
}

const ORVTotaux* ORVUserTotauxEngine::OwnCategoriesOf(ORVTotauxCompteInterface& compte) const
{
    const ORVTotaux* own = compte.OwnWalkedTotaux();
    // The account's totals help only when its own category family is loaded.
    if (!own || !own->IsModuleLoaded(kTotauxCategories))
        return nullptr;
    // Converted amounts are rounded one by one: their sums are not the
    // converted sums.
    ORVUserDeviseConverter devise(mDevise);
    devise.SetCompteDevise(DeviseOf(compte));
    // With two decimals and a rate of 1.1, two amounts of 0.04 convert to 0.04 each, 0.08
    // together, while their sum 0.08 converts to 0.09.
    return devise.MustConvert() ? nullptr : own;
}

void ORVUserTotauxEngine::AddOwnCategories(ORVTotauxCompteInterface& compte, const ORVTotaux& own)
{
    // The walk keys each amount by the group's category of the account's
    // category's name (0 for a name the group lacks, or an ID the account's
    // list lacks), and leaves out exactly zero amounts as the account's
    // totals do.
    GroupIDs ids;
    // Read anew for each call, so the table matches the account's list as it is now.
    ids.Read(compte.GetCategories(), mCategoriesIndex);
    AddCategoriesTotauxOf(own, ids.All());
}

void ORVUserTotauxEngine::LoadBilan()
{
    // The base class switches the family on, then the preload fills it. The order matters: the
    // preload works on loaded families and would pass this one over. The Load methods that follow
    // keep the same two steps.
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
    // Takes in one account for the single family that `kind` feeds; a kind with no family walks
    // for nothing, and an account without a totals side is ignored.
    if (ORVTotauxCompteInterface* totaux = TotauxSide(compte))
        LoadCompte(*totaux, FamilyOfKind(kind), true, pendingFiltersOnly);
}

void ORVUserTotauxEngine::LoadCompte(ORVTotauxCompteInterface& compte, const ORVTotauxModules& modules, bool silent,
                                     bool pendingFiltersOnly)
{
    // Comes before SetCompteDevise below, because it goes through the members and leaves the
    // converter on the currency of the last one it counted.
    if (modules.tresor)
        UpdateReportValues();
    // The securities' opening positions are seeded once per rebuild of the
    // family (BeforePreloadModules): seeding them again here would drop the
    // movements of the accounts already walked.
    SetCompteDevise(DeviseOf(compte));
    // A silent walk changes none of the account's lists nor the group's:
    // each entry's group ID is found once.
    struct Walking {
        ORVUserTotauxEngine& engine;
        explicit Walking(ORVUserTotauxEngine& e, bool silent) : engine(e)
        {
            if (silent) {
                // The tables are recognised by the address of an account's set. They are freed at
                // the start of each silent walk, so that entries found in an earlier one are not
                // taken for current.
                for (WalkGroupIDs& ids : engine.mWalkIDs)
                    ids.set = nullptr;
                engine.mWalkPostes.clear();
            }
            // A walk that announces its changes runs with the flag off: its listeners might change
            // a list in the middle, so each entry is looked up anew.
            engine.mWalking = silent;
        }
        // Also runs when the walk throws, so that later single changes do not go through tables
        // that are no longer kept up.
        ~Walking() { engine.mWalking = false; }
    } walking(*this, silent);
    ORVTotaux::LoadCompte(compte, modules, silent, pendingFiltersOnly);
}

DeviseCode ORVUserTotauxEngine::DeviseOf(ORVTotauxCompteInterface& compte)
{
    auto* member = ORVGroupSideOf(&compte);
    // 0 for an account that has no side towards the group.
    return member ? member->GetCompteDevise() : 0;
}

void ORVUserTotauxEngine::UpdateReportValues()
{
    // Summed again from zero over the members and then set, not added, so it can be called at any
    // time without counting a balance twice.
    MontantSet sum;
    const short count = ORVUserDocumentOf(*mGroup).GetNbOfComptes();
    for (short n = 1; n <= count; ++n) {
        ORVGroupCompteInterface* compte = nullptr;
        ORVTotauxCompteInterface* totaux = nullptr;
        UserCompte entry;
        // Without the treasury flag the account's opening balance stays out, as its operations do.
        if (!OpenMember(n, &compte, &totaux, &entry) || !entry.tresor)
            continue;
        MontantSet report;
        compte->GetReportValues(&report);
        // Each member's three amounts are converted at its own currency. The converter keeps the
        // last one set, so callers must set theirs again afterwards.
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
    const short count = ORVUserDocumentOf(*mGroup).GetNbOfComptes();
    for (short n = 1; n <= count; ++n) {
        ORVGroupCompteInterface* compte = nullptr;
        ORVTotauxCompteInterface* totaux = nullptr;
        UserCompte entry;
        // Members outside the filters are passed over before the progress moves.
        if (!OpenMember(n, &compte, &totaux, &entry) || !entry.filters)
            continue;
        dial.SetValue(short(n * 100 / count));
        // Kind 6 is the filters' family, and the last argument limits the walk to the pending
        // filters, so filters already counted gain nothing twice.
        LoadCompte(*compte, ModuleGlobal(6), true);
    }
    dial.SetValue(100);
    // The base class's step comes last, once the members have all been walked for the pending
    // filters.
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
    // These four fields alone are converted; the rest of the record stays as it was.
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
        // The base class counts the other families; the dashboard's amounts are added here. The
        // operation goes in whole, and each split line later moves its part away: 100 net under
        // the operation's entries, then 50 moved by a line, leaves 50.
        if (dashboard && mTdBLoaded)
            MoveTdB(compte, op, NetOf(op), silent);
        return;
    }
    // The caller's record is const and stays in the account's currency; the converted copy is used
    // from here on.
    Operation copy = op;
    Convert(copy);
    ORVTotaux::AddOperation(compte, copy, categories, filtres, tresor, titres, postes, tiers, affaires, dashboard,
                            silent, pendingFiltersOnly);
    if (dashboard && mTdBLoaded)
        MoveTdB(compte, copy, NetOf(copy), silent);
}

void ORVUserTotauxEngine::ModifyOperation(ORVTotauxCompteInterface& compte, const Operation& oldOp,
                                          const Operation& newOp, bool categories, bool filtres, bool tresor,
                                          bool titres, bool postes, bool tiers, bool affaires, bool dashboard)
{
    // Both versions are converted at the same rate, so what the old one takes out matches what it
    // once put in, as long as the rate has not changed; a rate change rebuilds the totals.
    Operation oldCopy = oldOp;
    Operation newCopy = newOp;
    Convert(oldCopy);
    Convert(newCopy);
    ORVTotaux::ModifyOperation(compte, oldCopy, newCopy, categories, filtres, tresor, titres, postes, tiers, affaires,
                               dashboard);
    if (dashboard && mTdBLoaded) {
        // Only the part the split lines do not cover moves.
        auto uncovered = [](const Operation& op) {
            // For 120 with 20 of VAT, of which the lines cover 60 with 10 of VAT, this gives 60 -
            // 10 = 50. The other 50 sits under the lines' own entries and is moved by the split
            // line methods.
            return (op.montant - op.montantSousOp) - (op.montantTva - op.montantTvaSousOp);
        };
        MoveTdB(compte, oldCopy, -uncovered(oldCopy), false);
        MoveTdB(compte, newCopy, uncovered(newCopy), false);
    }
}

void ORVUserTotauxEngine::RemoveOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool categories,
                                          bool filtres, bool tresor, bool titres, bool postes, bool tiers,
                                          bool affaires, bool dashboard)
{
    Operation copy = op;
    Convert(copy);
    ORVTotaux::RemoveOperation(compte, copy, categories, filtres, tresor, titres, postes, tiers, affaires, dashboard);
    // The mirror of AddOperation: the whole net amount comes out. RemoveSousOperation gives each
    // line's part back to the operation, so together they bring its entries to zero.
    if (dashboard && mTdBLoaded)
        MoveTdB(compte, copy, -NetOf(copy), false);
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
            // A line moves its net amount from the operation's entries to its own: 50 leaves the
            // operation's category and 50 enters the line's, and the total over both is unchanged.
            MoveTdB(compte, op, -NetOf(sous), silent);
            MoveTdB(compte, op, sous, NetOf(sous), silent);
        }
        return;
    }
    // The operation is converted too, although it is not counted again: its entries, date and
    // direction are used with the converted line.
    Operation opCopy = op;
    SousOperation copy = sous;
    Convert(opCopy);
    Convert(copy);
    ORVTotaux::AddSousOperation(compte, opCopy, copy, categories, filtres, postes, tiers, affaires, dashboard, silent,
                                pendingFiltersOnly);
    if (dashboard && mTdBLoaded) {
        MoveTdB(compte, opCopy, -NetOf(copy), silent);
        MoveTdB(compte, opCopy, copy, NetOf(copy), silent);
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
        // Undoes the old line, then applies the new one, in four moves. Going from 50 to 30 gives
        // the operation 50 back and takes 30, so 20 more stays under its own entries.
        MoveTdB(compte, opCopy, NetOf(oldCopy), false);
        MoveTdB(compte, opCopy, oldCopy, -NetOf(oldCopy), false);
        MoveTdB(compte, opCopy, -NetOf(newCopy), false);
        MoveTdB(compte, opCopy, newCopy, NetOf(newCopy), false);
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
        // The reverse of AddSousOperation: the amount goes back to the operation's entries and
        // leaves the line's.
        MoveTdB(compte, opCopy, NetOf(copy), false);
        MoveTdB(compte, opCopy, copy, -NetOf(copy), false);
    }
}

void ORVUserTotauxEngine::MoveTdB(ORVTotauxCompteInterface& compte, const Operation& op, double amount, bool silent)
{
    // The direction comes from the operation's own amount, not from the amount moved. A correction
    // of -50 on a receipt thus lowers the receipts instead of appearing as an expense.
    AddToTdBTotaux(compte, op.status, op.categorie, op.tiers, op.date, op.mois, ORVIsReceipt(op.montant), amount, silent);
}

void ORVUserTotauxEngine::MoveTdB(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                                  double amount, bool silent)
{
    // Status and date are the operation's; category, third party, month and direction are the
    // line's.
    AddToTdBTotaux(compte, op.status, sous.categorie, sous.tiers, op.date, sous.mois, ORVIsReceipt(sous.montant), amount,
                   silent);
}

void ORVUserTotauxEngine::AddToTdBTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short categorie,
                                         short tiers, CPDate date, unsigned short month, bool receipt, double amount,
                                         bool silent)
{
    // Leaves before TdBItemIndex, which would otherwise insert a row for a month that receives
    // nothing.
    if (amount == 0.0 || (categorie == 0 && tiers == 0))
        return;
    const unsigned short year = MonthDateToYear(month, date);
    // The index holds until the next insertion in mTdB, so the item is read, changed and written
    // back at once.
    const unsigned int index = TdBItemIndex(month, year);
    TdBTotalItem item;
    mTdB.GetArrayItem(index, &item);
    if (categorie != 0) {
        // Slot 3 takes each amount that has a category, whatever its type, and the line below adds
        // it to the slot of its type. Slots 4 to 8 do the same for third parties, with 8 for all
        // of them. An operation with both counts in both halves, so the halves must not be added
        // together.
        item.sums[3].Add(status, amount, receipt);
        // A name the group lacks counts as a new record would: an expense.
        const TypeOfCategorie type = CategorieTypeOf(mCategoriesIndex.ToGroup(compte.GetCategories(), categorie));
        // The type comes from a stored record and is used as an index, so its range is tested
        // first.
        if (type >= kCategorieDepense && type <= kCategorieEpargne)
            item.sums[type - 1].Add(status, amount, receipt);
    }
    if (tiers != 0) {
        item.sums[8].Add(status, amount, receipt);
        switch (TiersTypeOf(mTiersIndex.ToGroup(compte.GetTiers(), tiers))) {
            case kTiersClient: item.sums[4].Add(status, amount, receipt); break;
            case kTiersFournisseur: item.sums[5].Add(status, amount, receipt); break;
            case kTiersAssocie: item.sums[6].Add(status, amount, receipt); break;
            case kTiersAutre: item.sums[7].Add(status, amount, receipt); break;
            default: break;  // employees count under every third party only
        }
    }
    mTdB.SetArrayItem(index, item);
    // Listeners are told the month and year that moved, after the row has been written.
    if (!silent) {
        TdBItemChange key(month, year);
        BroadcastMessage(kORVTotauxMessage, kTotauxTdBChanged, &key);
    }
}

TypeOfCategorie ORVUserTotauxEngine::CategorieTypeOf(short group)
{
    // Kept by group ID so that the record is read once; ListenTo empties the cache on any message
    // of the categories' set.
    if (const auto found = mCategorieTypes.find(group); found != mCategorieTypes.end())
        return found->second;
    Categorie record;
    // Skipped for 0 and for an entry that no longer exists: the type is then that of a freshly
    // built record, and it is cached the same way.
    if (group != 0 && mCategoriesSet && mCategoriesSet->ResourceExists(group))
        mCategoriesSet->GetResource(group, &record, sizeof record);
    mCategorieTypes.emplace(group, record.type);
    return record.type;
}

TypeOfTiers ORVUserTotauxEngine::TiersTypeOf(short group)
{
    // Works like CategorieTypeOf, with its own cache emptied by messages of the third parties'
    // set.
    if (const auto found = mTiersTypes.find(group); found != mTiersTypes.end())
        return found->second;
    UserTiers record;
    if (group != 0 && mTiersSet && mTiersSet->ResourceExists(group))
        mTiersSet->GetResource(group, &record, sizeof record);
    mTiersTypes.emplace(group, record.type);
    return record.type;
}

// --- Translation to the group's IDs -------------------------------------

bool ORVUserTotauxEngine::ToGroup(CPResourceSet& accountSet, NameIndex& index, short id, double amount, bool keepNone,
                                  short* group)
{
    // False means the amount is to be left out. True with *group at 0 is another case: the amount
    // counts, but the group has no entry of that name.
    if (!Counts(id, amount, keepNone))
        return false;
    *group = mWalking ? WalkToGroup(accountSet, index, id) : index.ToGroup(accountSet, id);
    return true;
}

short ORVUserTotauxEngine::WalkToGroup(CPResourceSet& accountSet, NameIndex& index, short id)
{
    WalkGroupIDs* table = nullptr;
    // Looks for the table of this set and remembers the first free one on the way. Going on after
    // a free table is needed, as the set may own a later one.
    for (WalkGroupIDs& ids : mWalkIDs) {
        if (ids.set == &accountSet) {
            table = &ids;
            break;
        }
        if (!ids.set && !table)
            table = &ids;
    }
    // All tables belong to other sets: the entry is looked up directly, slower but with the same
    // result.
    if (!table)
        return index.ToGroup(accountSet, id);
    if (table->set != &accountSet) {
        table->set = &accountSet;
        // -1 marks an ID that was not looked up yet. 0 cannot serve for that, being the answer for
        // a name the group lacks.
        table->ids.assign(std::size_t(1) << 16, -1);
    }
    std::int32_t& found = table->ids[std::uint16_t(id)];
    // The reference writes straight into the table, so the next operation with the same entry
    // skips the lookup by name.
    if (found < 0)
        found = index.ToGroup(accountSet, id);
    return short(found);
}

void ORVUserTotauxEngine::AddToCategoriesTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short categorie,
                                                CPDate date, unsigned short month, bool receipt, double amount,
                                                bool silent)
{
    short group = 0;
    // `true` keeps amounts without a category, which have a total of their own; the three methods
    // below pass `false` and drop theirs.
    if (ToGroup(compte.GetCategories(), mCategoriesIndex, categorie, amount, true, &group))
        ORVTotaux::AddToCategoriesTotaux(compte, status, group, date, month, receipt, amount, silent);
}

void ORVUserTotauxEngine::AddToPostesTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short categorie,
                                            CPDate date, unsigned short month, bool receipt, double amount, bool silent)
{
    short group = 0;
    if (!ToGroup(compte.GetCategories(), mCategoriesIndex, categorie, amount, false, &group))
        return;
    // Outside a silent walk the base class finds the budget item itself, so a change in the budget
    // tree takes effect at once.
    if (!mWalking || !mPostesSet) {
        ORVTotaux::AddToPostesTotaux(compte, status, group, date, month, receipt, amount, silent);
        return;
    }
    // A silent walk changes no budget item: each category's is found once
    // (the lookup walks the whole tree of budget items).
    if (mWalkPostes.empty())
        mWalkPostes.assign(std::size_t(1) << 16, -1);
    // -1 not looked up yet, 0 under no budget item, otherwise the item. Keeping the 0 saves
    // walking the tree again for categories outside the budget.
    std::int32_t& poste = mWalkPostes[std::uint16_t(group)];
    if (poste < 0) {
        short found = 0;
        poste = mPostesSet->GetSupResourceID(group, &found) ? found : 0;
    }
    if (poste != 0)
        AddToPosteMonth(status, short(poste), date, month, receipt, amount, silent);
}

void ORVUserTotauxEngine::AddToTiersTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short tiers, CPDate date,
                                           unsigned short month, bool receipt, double amount, bool silent)
{
    short group = 0;
    // The ID handed on is the group's; from here the base class no longer deals with the account's
    // numbering.
    if (ToGroup(compte.GetTiers(), mTiersIndex, tiers, amount, false, &group))
        ORVTotaux::AddToTiersTotaux(compte, status, group, date, month, receipt, amount, silent);
}

void ORVUserTotauxEngine::AddToAffaireTotaux(ORVTotauxCompteInterface& compte, OpStatus status, short affaire,
                                             CPDate date, unsigned short month, bool receipt, double amount,
                                             bool silent)
{
    short group = 0;
    // Same path as the third parties, through the deals' set and index.
    if (ToGroup(compte.GetAffaires(), mAffairesIndex, affaire, amount, false, &group))
        ORVTotaux::AddToAffaireTotaux(compte, status, group, date, month, receipt, amount, silent);
}

// --- Securities ---------------------------------------------------------

bool ORVUserTotauxEngine::LoadTitreInitialValues(short titre, Titre& record, TitreTotalItem* item)
{
    ORVCompteInterface* holder = nullptr;
    short id = 0;
    // A group security belongs to one account's own security. When that account cannot be found
    // the values are not loaded and the caller is told so.
    if (!mTitresSet || !mTitresSet->GetTitreInfos(titre, &holder, &id) || !holder)
        return false;
    auto* member = ORVGroupSideOf(holder);
    // Set from the holder and not left as it was: this can be called while the converter is on
    // another member's currency.
    SetCompteDevise(member ? member->GetCompteDevise() : 0);
    // The record is converted in a copy, so the caller's stays in the account's currency and is
    // not converted twice if it is used again.
    Titre copy = record;
    Convert(copy);
    return ORVTotaux::LoadTitreInitialValues(titre, copy, item);
}

void ORVUserTotauxEngine::AddToTitreTotaux(ORVTotauxCompteInterface& compte, short titre, CPDate date, OpStatus status,
                                           bool achat, double quantity, double amount, bool silent)
{
    // The securities list knows the account by its member side.
    auto* member = ORVGroupSideOf(&compte);
    short group = 0;
    // A security the group's list does not hold adds nothing.
    if (!mTitresSet || !member || !mTitresSet->GetTitreID(*member, titre, &group))
        return;
    // Both IDs go on: the account's, to name the security in the account, and the group's, to name
    // the total.
    ORVTotaux::AddToTitreTotaux(compte, titre, group, date, status, achat, quantity, amount, silent);
}

void ORVUserTotauxEngine::AddToTitreTotaux(ORVTotauxCompteInterface& compte, short totalTitre, Titre& record,
                                           CPDate date, OpStatus status, bool achat, double quantity, double amount,
                                           bool silent)
{
    // A copy again, since the record is received by reference and belongs to the caller.
    Titre copy = record;
    Convert(copy);
    ORVTotaux::AddToTitreTotaux(compte, totalTitre, copy, date, status, achat, quantity, amount, silent);
}

void ORVUserTotauxEngine::GetTitrePeriodTotal(const CPPeriod& period, short titre, TitreTotalValues* out)
{
    ORVCompteInterface* holder = nullptr;
    short id = 0;
    // *out is left as the caller set it when the holder is not found, so it should be initialised
    // before the call.
    if (!mTitresSet || !mTitresSet->GetTitreInfos(titre, &holder, &id) || !holder)
        return;
    auto* member = ORVGroupSideOf(holder);
    ORVTotauxCompteInterface* totaux = member ? TotauxSide(*member) : nullptr;
    if (!totaux)
        return;
    // Worked out from the holding account, hence its interface and its own ID `id` beside the
    // group's `titre`.
    ORVTotaux::GetTitrePeriodTotal(*totaux, period, id, titre, out);
}

void ORVUserTotauxEngine::GetTitrePeriodFisc(const CPPeriod& period, short titre, double* plusValue,
                                             float* plusValuePercent, double* beginPAMP, double* endPAMP,
                                             bool showPrevu, bool showEngage, bool showPointe)
{
    ORVCompteInterface* holder = nullptr;
    short id = 0;
    // As above, the results keep the caller's values when the security has no holder.
    if (!mTitresSet || !mTitresSet->GetTitreInfos(titre, &holder, &id) || !holder)
        return;
    auto* member = ORVGroupSideOf(holder);
    ORVTotauxCompteInterface* totaux = member ? TotauxSide(*member) : nullptr;
    if (!totaux)
        return;
    ORVTotaux::GetTitrePeriodFisc(*totaux, period, id, titre, plusValue, plusValuePercent, beginPAMP, endPAMP,
                                  showPrevu, showEngage, showPointe);
    // The figures come out in the account's currency and are converted once at the end. The
    // percentage is a ratio and is the same in any currency, so it is not converted.
    SetCompteDevise(member->GetCompteDevise());
    *plusValue = Convert(*plusValue);
    *beginPAMP = Convert(*beginPAMP);
    *endPAMP = Convert(*endPAMP);
}

DeviseCode ORVUserTotauxEngine::GetTitreDeviseCode(short titre)
{
    ORVCompteInterface* holder = nullptr;
    short id = 0;
    // 0 also when the holding account is unknown, the same value as for an account without a group
    // side.
    if (!mTitresSet || !mTitresSet->GetTitreInfos(titre, &holder, &id) || !holder)
        return 0;
    auto* member = ORVGroupSideOf(holder);
    return member ? member->GetCompteDevise() : 0;
}

// --- Saved filters ------------------------------------------------------

Handle ORVUserTotauxEngine::ConvertMaskToSelection(CPResourceSet& masks, short filtre, CPResourceSet*, CPResourceSet*,
                                                   CPResourceSet*, CPResourceSet*, CPResourceSet*,
                                                   const CPDataEncoding& encoding)
{
    // The five sets of the signature go unused: the group's document is handed over instead.
    return ORVMaskToSelection(masks, filtre, encoding, ORVUserDocumentOf(*mGroup));
}

bool ORVUserTotauxEngine::RemoveSousOperationCriteria(Handle selection, const CPDataEncoding& encoding)
{
    // The leading :: calls the free function of the same name; without it the method would call
    // itself.
    return ::RemoveSousOperationCriteria(selection, encoding);
}

std::unique_ptr<ORVPreparedSelection> ORVUserTotauxEngine::PrepareSelection(Handle selection,
                                                                            const CPDataEncoding& encoding)
{
    return ::PrepareSelection(selection, encoding);
}

// --- The invoices window's kept rows ------------------------------------

void ORVUserTotauxEngine::SetPreloadFacturesArray(CPBroadcastArray_T<FacturesDataItem>& rows)
{
    mFacturesRows.SetRows(rows);
}

bool ORVUserTotauxEngine::GetPreloadFacturesArray(CPArray_T<FacturesDataItem>** rows)
{
    return mFacturesRows.TakeRows(rows);
}

void ORVUserTotauxEngine::PutTo(CPStream& stream, const CPDataEncoding& encoding)
{
    mFacturesRows.PutTo(stream, encoding);
}

void ORVUserTotauxEngine::GetFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    mFacturesRows.GetFrom(stream, encoding);
}

// --- Sales --------------------------------------------------------------

void ORVUserTotauxEngine::ResetModules(const ORVTotauxModules& modules)
{
    // Empties the arrays but leaves mVentesLoaded and mTdBLoaded alone, so the preload that
    // follows still knows which families to fill.
    if (modules.ventes) {
        mVentesArticles.Clear();
        mVentesClients.Clear();
    }
    if (modules.dashboard)
        mTdB.Clear();
    ORVUserTotaux::ResetModules(modules);
}

void ORVUserTotauxEngine::LoadVentes()
{
    // Set before the preload, which skips sales while the flag is off. The reset between them
    // keeps rows already present from being counted twice.
    mVentesLoaded = true;
    ResetModule(kTotauxVentes);
    PreloadModule(kTotauxVentes);
}

void ORVUserTotauxEngine::PreloadFactures(const ORVTotauxModules& modules)
{
    FactureHeader header;
    unsigned int position = 0;
    Facture facture;
    ORVUserStore& store = ORVUserStoreOf(*mGroup);
    // Goes by the headers, and reads a whole invoice only when its lines are wanted. Silent
    // throughout, as the arrays are being filled and not changed.
    for (bool more = store.GetFirstFacture(&header, &position); more;
         more = store.GetNextFacture(&header, &position)) {
        // Only a document in state 3 has sales: the others are not read.
        if (modules.ventes && header.etat == kEtatFacture && store.GetFacture(position, &facture))
            AddFactureLines(facture, 1, true);
        // The dashboard needs nothing beyond the header, so it also takes the documents whose
        // lines were not read.
        if (modules.dashboard)
            AddToTdBTotaux(header, true, true);
    }
}

void ORVUserTotauxEngine::AddFactureLines(const Facture& facture, double sign, bool silent)
{
    // Tested here as well as in the preload, for the calls made on a single change: a document
    // that becomes an invoice has no lines to take out of its old version and all of them to add
    // from its new one.
    if (facture.header.etat != kEtatFacture)
        return;
    const CPDate date = facture.GetDate();
    const unsigned short month = facture.header.mois;
    LigneFacture line;
    for (unsigned int i = 1; i <= facture.lignes.GetNumItems(); ++i) {
        facture.lignes.GetArrayItem(i, &line);
        // The discount is a percentage: a price of 50 with 10 off gives 50 × 90 / 100 = 45, and a
        // quantity of 3 adds 135.
        const double unitAmount = line.pu * (100 - line.remise) / 100;
        // The sign goes on the quantity alone. The amount is quantity times price, so it changes
        // sign with it; a sign on both would cancel out.
        AddToVenteParArticlesTotaux(line.article, date, month, sign * line.quantity, unitAmount, silent);
        AddToVenteParClientsTotaux(facture.header.client, date, month, sign * line.quantity, unitAmount, silent);
    }
}

void ORVUserTotauxEngine::AddFacture(Facture& facture, bool)
{
    // When the family is not loaded nothing is done: its first use counts all the invoices, this
    // one included.
    if (mVentesLoaded)
        AddFactureLines(facture, 1, false);
    if (mTdBLoaded)
        AddToTdBTotaux(facture, true, false);
}

void ORVUserTotauxEngine::ModifyFacture(Facture& oldFacture, Facture& newFacture)
{
    if (mVentesLoaded) {
        // Takes the old version out under its own month, customer and articles, then adds the new
        // one, so a document moved from March to April leaves March and enters April.
        AddFactureLines(oldFacture, -1, false);
        AddFactureLines(newFacture, 1, false);
    }
    if (mTdBLoaded) {
        AddToTdBTotaux(oldFacture, false, false);
        AddToTdBTotaux(newFacture, true, false);
    }
}

void ORVUserTotauxEngine::DeleteFacture(Facture& facture)
{
    if (mVentesLoaded)
        AddFactureLines(facture, -1, false);
    // The header is taken out with the same rules that put it in, by the same method and the
    // opposite sign.
    if (mTdBLoaded)
        AddToTdBTotaux(facture, false, false);
}

void ORVUserTotauxEngine::AddToVentes(CPArray_T<VentesTotalItem>& array, short id, CPDate date, unsigned short month,
                                      double quantity, double unitAmount, bool silent)
{
    // One row per entry, month and year. The year is worked out from the sales month together with
    // the date, as the month alone does not give it.
    VentesTotalItem key(month, MonthDateToYear(month, date), id);
    const double amount = quantity * unitAmount;
    // An article given free has no amount but still counts its quantity, so both must be zero to
    // leave.
    if (quantity == 0.0 && amount == 0.0)
        return;
    unsigned int index = 0;
    bool exact = false;
    // The array is kept sorted by the same comparison that searches it; adding rows in another way
    // than the insertion below would break the search.
    if (array.FindSortedItem(key, nullptr, &sCompareVentesTotalItem, &index, &exact) && exact) {
        VentesTotalItem item;
        array.GetArrayItem(index, &item);
        item.quantity += quantity;
        item.amount += amount;
        array.SetArrayItem(index, item);
    } else {
        key.quantity = quantity;
        key.amount = amount;
        array.InsertSortedItem(key, nullptr, &sCompareVentesTotalItem, &index);
    }
    // Sent after the row is stored, so a listener that reads the totals back gets the new figures.
    if (!silent) {
        VentesItemChange change(key.month, key.year, key.id);
        BroadcastMessage(kORVTotauxMessage, kTotauxVentesChanged, &change);
    }
}

void ORVUserTotauxEngine::AddToVenteParArticlesTotaux(short article, CPDate date, unsigned short month,
                                                      double quantity, double unitAmount, bool silent)
{
    AddToVentes(mVentesArticles, article, date, month, quantity, unitAmount, silent);
}

void ORVUserTotauxEngine::AddToVenteParClientsTotaux(short client, CPDate date, unsigned short month,
                                                     double quantity, double unitAmount, bool silent)
{
    AddToVentes(mVentesClients, client, date, month, quantity, unitAmount, silent);
}

void ORVUserTotauxEngine::CheckVentesItems()
{
    if (!mVentesLoaded)
        LoadVentes();
    auto drop = [](CPArray_T<VentesTotalItem>& array, auto gone) {
        VentesTotalItem item;
        // The index moves on only when nothing was deleted, because a deletion brings the next row
        // to the same place.
        for (unsigned int i = 1; i <= array.GetNumItems();) {
            array.GetArrayItem(i, &item);
            // Sales under no article or customer (0) are not tested for existence, as 0 is no
            // entry that could have been removed.
            if ((item.amount > -0.0001 && item.amount < 0.0001) || (item.id != 0 && gone(item.id)))
                array.DeleteItem(i);
            else
                ++i;
        }
    };
    drop(mVentesArticles, [this](short id) { return !mArticlesSet || !mArticlesSet->ResourceExists(id); });
    // A customer is a third party of the customers' kind.
    drop(mVentesClients, [this](short id) {
        // Existence is tested first, so the record is read only for a third party that is still
        // there.
        if (!mTiersSet || !mTiersSet->ResourceExists(id))
            return true;
        UserTiers party;
        mTiersSet->GetResource(id, &party, sizeof party);
        return party.type != kTiersClient;
    });
}

void ORVUserTotauxEngine::GetVentes(CPArray_T<VentesTotalItem>& array, short id, unsigned short month,
                                    unsigned short year, double* amount, double* quantity)
{
    // The sales are counted at their first use: this can walk all the invoices.
    if (!mVentesLoaded)
        LoadVentes();
    *amount = 0;
    *quantity = 0;
    unsigned int index = 0;
    bool exact = false;
    // Needs an exact match: a search may also give the place where the row would stand, which
    // holds another month or entry. Without one both results stay 0.
    if (array.FindSortedItem(VentesTotalItem(month, year, id), nullptr, &sCompareVentesTotalItem, &index, &exact) &&
        exact) {
        VentesTotalItem item;
        array.GetArrayItem(index, &item);
        *amount = item.amount;
        *quantity = item.quantity;
    }
}

void ORVUserTotauxEngine::GetVentesParArticlesTotaux(short article, unsigned short month, unsigned short year,
                                                     double* amount, double* quantity)
{
    GetVentes(mVentesArticles, article, month, year, amount, quantity);
}

void ORVUserTotauxEngine::GetVentesParClientsTotaux(short client, unsigned short month, unsigned short year,
                                                    double* amount, double* quantity)
{
    GetVentes(mVentesClients, client, month, year, amount, quantity);
}

void ORVUserTotauxEngine::VentesToArray(CPArray_T<VentesTotalItem>& array, short id, unsigned short firstMonth,
                                        unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear,
                                        CPArray_T<VentesTotalItem>& out, double* amount, double* quantity)
{
    if (!mVentesLoaded)
        LoadVentes();
    // Taken after the possible load above, which fills the array.
    const unsigned int count = array.GetNumItems();
    out.Clear();
    *amount = 0;
    *quantity = 0;
    unsigned int index = 0;
    bool exact = false;
    bool walk = array.FindSortedItem(VentesTotalItem(firstMonth, firstYear, id), nullptr, &sCompareVentesTotalItem,
                                     &index, &exact);
    unsigned short month = firstMonth;
    unsigned short year = firstYear;
    // Gives one row for each month of the span. With rows stored for January and March, a span of
    // January to March gives the January row, an empty February and the March row. A span that
    // ends before it starts gives no row.
    while (year < lastYear || (year == lastYear && month <= lastMonth)) {
        VentesTotalItem item;
        if (walk)
            array.GetArrayItem(index, &item);
        // The stored row is compared with the month wanted. When it is for a later month or
        // another entry the index stays put, so the row is there when its month comes. This relies
        // on the rows of an entry standing together in order of time.
        if (walk && item.id == id && item.year == year && item.month == month) {
            out.AddItem(item);
            *amount += item.amount;
            *quantity += item.quantity;
            // Stops reading at the last row; the months left are filled with empty ones.
            walk = ++index <= count;
        } else {
            out.AddItem(VentesTotalItem(month, year, id));
        }
        // After December comes January of the next year: 12/2023 is followed by 1/2024.
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

void ORVUserTotauxEngine::VentesParArticlesTotauxToArray(short article, unsigned short firstMonth,
                                                         unsigned short firstYear, unsigned short lastMonth,
                                                         unsigned short lastYear, CPArray_T<VentesTotalItem>& out,
                                                         double* amount, double* quantity)
{
    VentesToArray(mVentesArticles, article, firstMonth, firstYear, lastMonth, lastYear, out, amount, quantity);
}

void ORVUserTotauxEngine::VentesParClientsTotauxToArray(short client, unsigned short firstMonth,
                                                        unsigned short firstYear, unsigned short lastMonth,
                                                        unsigned short lastYear, CPArray_T<VentesTotalItem>& out,
                                                        double* amount, double* quantity)
{
    VentesToArray(mVentesClients, client, firstMonth, firstYear, lastMonth, lastYear, out, amount, quantity);
}

// --- Dashboard ----------------------------------------------------------

void ORVUserTotauxEngine::LoadTdB()
{
    // Same order as for the sales: the flag first, because PreloadModules tests it, then the
    // reset, then the count over both accounts and invoices.
    mTdBLoaded = true;
    ResetModule(kTotauxDashboard);
    PreloadModule(kTotauxDashboard);
}

unsigned int ORVUserTotauxEngine::TdBItemIndex(unsigned short month, unsigned short year)
{
    const TdBTotalItem key(month, year);
    unsigned int index = 0;
    bool exact = false;
    // Otherwise a new empty row is inserted, so the index returned always has a row behind it. The
    // insertion moves later rows, and indexes taken before it no longer hold.
    if (mTdB.FindSortedItem(key, nullptr, &sCompareTdBTotalItem, &index, &exact) && exact)
        return index;
    mTdB.InsertSortedItem(key, nullptr, &sCompareTdBTotalItem, &index);
    return index;
}

void ORVUserTotauxEngine::AddToTdBTotaux(const Facture& facture, bool add, bool silent)
{
    AddToTdBTotaux(facture.header, add, silent);
}

void ORVUserTotauxEngine::AddToTdBTotaux(const FactureHeader& header, bool add, bool silent)
{
    const double sign = add ? 1 : -1;
    // The counters and the amounts move with the same sign, so a removal undoes the addition made
    // with the same header.
    const std::int64_t count = add ? 1 : -1;
    // Applies one change to the month of a given date. The invoice and its quote can fall in
    // different months, hence a date for each call.
    auto change = [&](CPDate date, auto apply) {
        // The month is that of the calendar date, while the sales use the header's own month: the
        // two families may place one invoice in different months.
        const unsigned short month = static_cast<unsigned short>(CPGetMonth(date));
        const unsigned short year = static_cast<unsigned short>(CPGetYear(date));
        const unsigned int index = TdBItemIndex(month, year);
        TdBTotalItem item;
        mTdB.GetArrayItem(index, &item);
        apply(item);
        mTdB.SetArrayItem(index, item);
        if (!silent) {
            TdBItemChange key(month, year);
            BroadcastMessage(kORVTotauxMessage, kTotauxTdBChanged, &key);
        }
    };
    if (header.etat == kEtatFacture) {
        change(header.date, [&](TdBTotalItem& item) {
            item.factures += count;
            item.facturesAmount += sign * header.total_ht;
        });
        // An unpaid invoice counts with its remaining balance, not its total: of 500 with 200
        // paid, 500 goes to the invoices and 300 to the unpaid ones.
        if (!header.soldee) {
            // An invoice due on the very day of mTdBDate is not late. The day is the one taken by
            // the preload, so adding and removing between two preloads judge the invoice alike.
            const bool late = CPCompareDates(mTdBDate, header.echeance, false) > 0;
            // Goes under the month of the invoice's date, not of its due date, beside the invoice
            // it belongs to.
            change(header.date, [&](TdBTotalItem& item) {
                item.impayes += count;
                item.impayesAmount += sign * header.solde;
                if (late) {
                    item.retards += count;
                    item.retardsAmount += sign * header.solde;
                }
            });
        }
    }
    // The first byte of the number is its length: a quote counts when it has a number and a date.
    if (header.no_devis[0] != 0 && header.date_devis != 0) {
        change(header.date_devis, [&](TdBTotalItem& item) {
            item.devis += count;
            item.devisAmount += sign * header.total_ht;
            // A quote of March invoiced in May counts as quote and as converted quote in March,
            // and as invoice in May, so the conversion rate of a month compares quotes of the same
            // month.
            if (header.etat == kEtatFacture) {
                item.devisConvertis += count;
                item.devisConvertisAmount += sign * header.total_ht;
            }
        });
    }
}

void ORVUserTotauxEngine::GetTdBTotaux(unsigned short month, unsigned short year, TdBTotalItem* out)
{
    // Counted at its first use, like the sales, which walks accounts and invoices.
    if (!mTdBLoaded)
        LoadTdB();
    *out = TdBTotalItem(month, year);
    unsigned int index = 0;
    bool exact = false;
    // A month without a row keeps the empty item set above. The search inserts nothing, unlike
    // TdBItemIndex, so reading never changes the array.
    if (mTdB.FindSortedItem(TdBTotalItem(month, year), nullptr, &sCompareTdBTotalItem, &index, &exact) && exact)
        mTdB.GetArrayItem(index, out);
}

void ORVUserTotauxEngine::TdBTotauxToArray(unsigned short firstMonth, unsigned short firstYear,
                                           unsigned short lastMonth, unsigned short lastYear,
                                           CPArray_T<TdBTotalItem>& out, TdBTotalItem* total)
{
    if (!mTdBLoaded)
        LoadTdB();
    // Taken after the load, which may add rows.
    const unsigned int count = mTdB.GetNumItems();
    out.Clear();
    *total = TdBTotalItem();
    unsigned int index = 0;
    bool exact = false;
    bool walk = mTdB.FindSortedItem(TdBTotalItem(firstMonth, firstYear), nullptr, &sCompareTdBTotalItem, &index,
                                    &exact);
    unsigned short month = firstMonth;
    unsigned short year = firstYear;
    // Fills the span in the way VentesToArray does: a stored row where there is one, an empty one
    // elsewhere, so the caller gets a row for each month.
    while (year < lastYear || (year == lastYear && month <= lastMonth)) {
        TdBTotalItem item;
        if (walk)
            mTdB.GetArrayItem(index, &item);
        // A row of a later month waits at the same index until the loop reaches its month.
        if (walk && item.year == year && item.month == month) {
            out.AddItem(item);
            *total = *total + item;
            // Past the last stored row nothing more is read and the remaining months come out
            // empty.
            walk = ++index <= count;
        } else {
            out.AddItem(TdBTotalItem(month, year));
        }
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}
