// The group's preference blocks.

#include "app/group/document/ORVGroupPreferenceBlocks.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVResourceSets.h"
#include "app/group/document/ORVFileSecrets.h"
#include "app/group/document/ORVMessageLists.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/core/CPPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileUtils.h"

namespace {

// The keyring entries of the group's secrets are filed in this domain.
constexpr const char* kBlocksSecretsDomain = "Orvalis";

using BlockField = void* (*)(ORVUserPrefsBlocks&);

// Makes a plain function out of a member pointer, so that records of different types fit one table
// of BlockField pointers. The type is lost in the void*, so the size in the same row has to go
// with it.
template <auto Member>
void* FieldOfBlock(ORVUserPrefsBlocks& blocks)
{
    return &(blocks.*Member);
}

// One row is what Load, Save, Write and IsBlockID know of a block; a record without a row is
// neither read nor written by them.
struct StoredBlock {
    short id;
    const char* name;  // Mac Roman
    // The record is read and written as raw bytes of this length, so a change to its layout
    // changes what is stored.
    unsigned int size;
    BlockField field;
};

// The operand of sizeof is not evaluated, so no set of blocks is built here; just the member's
// type counts.
template <auto Member>
constexpr unsigned int SizeOfBlock()
{
    return sizeof(ORVUserPrefsBlocks{}.*Member);
}

// The member is named once and gives both size and accessor, so the two cannot point at different
// records.
#define ORV_BLOCK(id, name, member)                                                                     \
    StoredBlock                                                                                         \
    {                                                                                                   \
        id, name, SizeOfBlock<&ORVUserPrefsBlocks::member>(), FieldOfBlock<&ORVUserPrefsBlocks::member> \
    }

// The blocks in the order they are read and written.
const StoredBlock kStoredBlocks[] = {
    ORV_BLOCK(1014, "Identit\x8E", address),
    ORV_BLOCK(1042, "Comptes", comptes),
    ORV_BLOCK(1003, "Soldes globaux", soldes),
    ORV_BLOCK(1008, "Bilan global", bilan),
    ORV_BLOCK(1036, "Affectations globales", affectations),
    ORV_BLOCK(1037, "BilanCroise global", bilanCroise),
    ORV_BLOCK(1013, "Filtres globaux", filtres),
    ORV_BLOCK(1016, "Tr\x8Esorerie globale", tresor),
    ORV_BLOCK(1017, "Portefeuille global", titres),
    ORV_BLOCK(1010, "Budget", budget),
    ORV_BLOCK(1025, "Convertisseur Euro", euroConverter),
    ORV_BLOCK(1035, "Envoi des soldes", sendSoldes),
    ORV_BLOCK(1040, "Backup", backup),
    ORV_BLOCK(1045,
              "Ech\x8E"
              "ancier",
              echeancier),
    ORV_BLOCK(1041, "GrophView", graphView),
    ORV_BLOCK(1021, "Calcul de TVA", calculTVA),
    ORV_BLOCK(1022, "Tiers", tiers),
    ORV_BLOCK(1023, "Affaires", affaires),
    ORV_BLOCK(1024, "Plan comptable", plan),
    ORV_BLOCK(1026, "Tableau de bord", tdb),
    ORV_BLOCK(1059, "Achats", achats),
    ORV_BLOCK(1027, "Factures", factures),
    ORV_BLOCK(1028, "Ventes par articles", ventesParArticles),
    ORV_BLOCK(1086, "Ventes par clients", ventesParClients),
    ORV_BLOCK(1029, "Dossier comptable", dossierComptable),
    ORV_BLOCK(1032, "Totaux par Cat\x8Egories", categoriesReport),
    ORV_BLOCK(1033, "Totaux par Tiers", tiersReport),
    ORV_BLOCK(1034, "Totaux par TVA", tvaReport),
    ORV_BLOCK(1030, "Honoraires", honorairesReport),
    ORV_BLOCK(1031, "Immobilisations", immos),
    ORV_BLOCK(1092, "Synchronisation", synchro),
    ORV_BLOCK(1093, "Site marchand", siteMarchand),
    ORV_BLOCK(1089, "Activit\x8E", autoEntActivite),
    ORV_BLOCK(1090, "Bar\x8Fmes", autoEntBareme),
    ORV_BLOCK(1043, "Livre de comptes", livreComptes),
};

#undef ORV_BLOCK

// Stops the build when a row is added or dropped without a change to this count. It does not
// notice two rows with the same id.
static_assert(std::size(kStoredBlocks) == 35);

}  // namespace

// Reads nothing yet: the blocks hold their defaults until Load is called.
ORVGroupPreferenceBlocks::ORVGroupPreferenceBlocks(ORVUserStore& store, Announce announce)
    : mStore(store), mAnnounce(std::move(announce))
{
}

// The key is built from the group's file, so it can change with the file, and it is built anew at
// each use rather than kept.
bool ORVGroupPreferenceBlocks::ShopKeyName(unsigned char* key) const
{
    CPFileSpec file;
    mStore.GetFileSpec(&file);
    return ORVFileSecretKey("ORVSiteMarchand", file, key);
}

void ORVGroupPreferenceBlocks::Load()
{
    // The reads run before the key is looked at, because the key arrives inside the web-shop
    // block.
    ORVUserPreferencesSet& preferences = mStore.GetPreferences();
    for (const StoredBlock& block : kStoredBlocks)
        preferences.ReadResource(block.id, block.field(mBlocks), block.size);
    // The keyring is asked for the key only when it is wanted.
    Str255& stored = mBlocks.siteMarchand.divuKey;
    // `stored` refers to the field inside the block, so the key has to be copied out before that
    // field is cleared below.
    std::copy(std::begin(stored), std::end(stored), std::begin(mShopKey));
    // An empty field does not mean that the group has no key, just that the keyring has yet to be
    // asked; Get does so when needed.
    mShopKeyKnown = stored[0] != 0;
    // The two flags start equal but part later: a key read from the keyring is known without being
    // in the block.
    mShopKeyInBlock = mShopKeyKnown;
    std::fill(std::begin(stored), std::end(stored), 0);
}

// Looks the id up in the table: 1014 answers true, while 902, which has no row, answers false.
bool ORVGroupPreferenceBlocks::IsBlockID(short id)
{
    return std::any_of(std::begin(kStoredBlocks), std::end(kStoredBlocks),
                       [id](const StoredBlock& block) { return block.id == id; });
}

void ORVGroupPreferenceBlocks::Save()
{
    // The block as written: its key field empty. An older group's key moves
    // to the keyring here; while the keyring refuses it, it stays where that
    // group had it, since clearing it would lose it.
    ORVUserSiteMarchandPrefs shop = mBlocks.siteMarchand;
    // Works on the copy `shop`, so a key put back for the file does not appear in the block that
    // Blocks() hands out.
    if (mShopKeyInBlock) {
        unsigned char key[256];
        CPPreferences secrets{CPString(kBlocksSecretsDomain)};
        // For a group of no file the first test fails and the keyring is not called; the key then
        // goes into the written copy, and the flag stays set so that the next save tries again.
        if (ShopKeyName(key) && secrets.WriteSecretPreference(key, mShopKey))
            mShopKeyInBlock = false;
        else
            std::copy(std::begin(mShopKey), std::end(mShopKey), std::begin(shop.divuKey));
    }
    ORVUserPreferencesSet& preferences = mStore.GetPreferences();
    for (const StoredBlock& block : kStoredBlocks) {
        CPString name(block.name);
        // The web-shop row alone is redirected to the prepared copy. It has the same type as the
        // block, so the row's size fits both.
        const void* data = block.id == ORVUserSiteMarchandPrefs::kPrefsID ? &shop : block.field(mBlocks);
        preferences.WriteResource(block.id, name, data, block.size);
    }
}

void ORVGroupPreferenceBlocks::Write(short id, const void* record)
{
    // The web-shop block carries a key that only Save may file.
    const auto block = std::find_if(std::begin(kStoredBlocks), std::end(kStoredBlocks),
                                    [id](const StoredBlock& each) { return each.id == id; });
    // An unknown id has no row to take a name and a size from, so it must be refused before
    // `block` is used. For a known one, `record` has to be of that block's type: block->size bytes
    // are taken from it and the void* allows no check.
    if (block == std::end(kStoredBlocks) || id == ORVUserSiteMarchandPrefs::kPrefsID)
        throw CPException(short(1));
    CPString name(block->name);
    mStore.GetPreferences().WriteResource(block->id, name, record, block->size);
}

// Makes a Get and Set pair picked by the record's type, so a type can serve one block only. Set
// changes memory alone; the file follows at the next Save.
#define ORV_BLOCK_ACCESSORS(Record, member)                    \
    Record* ORVGroupPreferenceBlocks::Get(Record* prefs) const \
    {                                                          \
        *prefs = mBlocks.member;                               \
        return prefs;                                          \
    }                                                          \
    void ORVGroupPreferenceBlocks::Set(const Record& prefs)    \
    {                                                          \
        mBlocks.member = prefs;                                \
    }

// These setters tell no one. The announcing pairs further down assign first and announce second,
// so a listener that reads the block back finds the new values.
ORV_BLOCK_ACCESSORS(ORVUserComptesPrefs, comptes)
ORV_BLOCK_ACCESSORS(ORVUserSoldesPrefs, soldes)
ORV_BLOCK_ACCESSORS(ORVCompteAffectationsPrefs, affectations)
ORV_BLOCK_ACCESSORS(ORVCompteBilanCroisePrefs, bilanCroise)
ORV_BLOCK_ACCESSORS(ORVCompteFiltresPrefs, filtres)
ORV_BLOCK_ACCESSORS(ORVCompteTresorPrefs, tresor)
ORV_BLOCK_ACCESSORS(ORVCompteTitresPrefs, titres)
ORV_BLOCK_ACCESSORS(ORVUserBudgetPrefs, budget)
ORV_BLOCK_ACCESSORS(ORVUserEcheancierPrefs, echeancier)
ORV_BLOCK_ACCESSORS(ORVUserTiersPrefs, tiers)
ORV_BLOCK_ACCESSORS(ORVUserAffairesPrefs, affaires)
ORV_BLOCK_ACCESSORS(ORVUserPlanPrefs, plan)
ORV_BLOCK_ACCESSORS(ORVDossierComptableInfos, dossierComptable)
ORV_BLOCK_ACCESSORS(ORVCategoriesReportInfos, categoriesReport)
ORV_BLOCK_ACCESSORS(ORVTiersReportInfos, tiersReport)
ORV_BLOCK_ACCESSORS(ORVTVAReportInfos, tvaReport)
ORV_BLOCK_ACCESSORS(ORVHonorairesReportInfos, honorairesReport)
ORV_BLOCK_ACCESSORS(ORVUserTdBPrefs, tdb)
ORV_BLOCK_ACCESSORS(ORVLivreComptesInfos, livreComptes)
ORV_BLOCK_ACCESSORS(ORVUserVentesParArticlesPrefs, ventesParArticles)
ORV_BLOCK_ACCESSORS(ORVUserVentesParClientsPrefs, ventesParClients)
ORV_BLOCK_ACCESSORS(ORVEuroConverterPrefs, euroConverter)
ORV_BLOCK_ACCESSORS(ORVUserSendSoldesPrefs, sendSoldes)
ORV_BLOCK_ACCESSORS(ORVGraphViewPrefs, graphView)
ORV_BLOCK_ACCESSORS(ORVUserBackupPrefs, backup)
ORV_BLOCK_ACCESSORS(ORVUserCalculTVAPrefs, calculTVA)

#undef ORV_BLOCK_ACCESSORS

// The blocks whose change is announced.
#define ORV_ANNOUNCED_BLOCK_ACCESSORS(Record, member, code)    \
    Record* ORVGroupPreferenceBlocks::Get(Record* prefs) const \
    {                                                          \
        *prefs = mBlocks.member;                               \
        return prefs;                                          \
    }                                                          \
    void ORVGroupPreferenceBlocks::Set(const Record& prefs)    \
    {                                                          \
        mBlocks.member = prefs;                                \
        mAnnounce(code, const_cast<Record*>(&prefs));          \
    }

ORV_ANNOUNCED_BLOCK_ACCESSORS(ORVUserImmosPrefs, immos, kORVUserActivitePrefsChanged)
ORV_ANNOUNCED_BLOCK_ACCESSORS(ORVUserAchatsPrefs, achats, kORVUserAchatsPrefsChanged)
ORV_ANNOUNCED_BLOCK_ACCESSORS(ORVUserAutoEntActivitePrefs, autoEntActivite, kORVUserActivitePrefsChanged)
ORV_ANNOUNCED_BLOCK_ACCESSORS(ORVUserAutoEntBaremePrefs, autoEntBareme, kORVUserBaremePrefsChanged)
ORV_ANNOUNCED_BLOCK_ACCESSORS(ORVUserFacturesPrefs, factures, kORVUserFacturesPrefsChanged)

#undef ORV_ANNOUNCED_BLOCK_ACCESSORS

ORVCompteBilanPrefs* ORVGroupPreferenceBlocks::GetBilan(ORVCompteBilanPrefs* prefs) const
{
    *prefs = mBlocks.bilan;
    // Answers the caller's own pointer, so the call can stand inside an expression.
    return prefs;
}

void ORVGroupPreferenceBlocks::SetBilan(const ORVCompteBilanPrefs& prefs)
{
    // Changes memory without an announcement; Save stores it as block 1008.
    mBlocks.bilan = prefs;
}

ORVUserSiteMarchandPrefs* ORVGroupPreferenceBlocks::Get(ORVUserSiteMarchandPrefs* prefs) const
{
    // Once the key is known, later calls do not go back to the keyring. The key and its flag are
    // mutable because this lookup happens in a const method.
    if (!mShopKeyKnown) {
        unsigned char key[256];
        std::string error;
        // Three cases settle the key: the group has no file, the keyring gave a key, or it gave
        // none and no error, which is taken as having no key. A failed read with an error text
        // leaves it unknown, so the next Get asks again.
        mShopKeyKnown = !ShopKeyName(key) ||
                        CPPreferences(CPString(kBlocksSecretsDomain)).ReadSecretPreference(key, mShopKey, &error) ||
                        error.empty();
    }
    *prefs = mBlocks.siteMarchand;
    // Must follow the copy of the block, whose empty key field would otherwise overwrite the key.
    std::copy(std::begin(mShopKey), std::end(mShopKey), std::begin(prefs->divuKey));
    return prefs;
}

void ORVGroupPreferenceBlocks::Set(const ORVUserSiteMarchandPrefs& prefs)
{
    // The other settings are the user's whatever the keyring answers.
    mBlocks.siteMarchand = prefs;
    // The assignment above brought the caller's key into the block; it is taken out before
    // anything below can return or throw.
    std::fill(std::begin(mBlocks.siteMarchand.divuKey), std::end(mBlocks.siteMarchand.divuKey), 0);
    // A key that could not be read stays unknown while none is given.
    const unsigned char* given = prefs.divuKey;
    // Compares the length byte and the characters: for "abc" that is 4 bytes, and a key of another
    // length already differs at the first. While the key is unknown an empty one counts as
    // unchanged, so handing back a record from a failed read does not remove the keyring's entry.
    const bool unchanged = mShopKeyKnown ? std::equal(given, given + given[0] + 1, mShopKey) : given[0] == 0;
    if (unchanged)
        return;
    unsigned char key[256];
    if (ShopKeyName(key)) {
        CPPreferences secrets{CPString(kBlocksSecretsDomain)};
        std::string error;
        // An empty key removes the entry instead of storing an empty secret.
        const bool filed = given[0] > 0 ? secrets.WriteSecretPreference(key, given, &error)
                                        : secrets.RemoveSecretPreference(key, &error);
        if (!filed) {
            // Never kept in the group's file instead: the user is told.
            unsigned char text[256];
            CPUtf8ToPString("Le trousseau refuse la clé du site marchand : " + error, text);
            // Thrown before mShopKey and its flags are touched, so the earlier key stays in force
            // although the other settings have changed.
            throw CPException(short(1), text);
        }
    }
    // A group of no file keeps the key for the session only. Either way an
    // older block's copy is stale now and goes at the next save.
    std::copy(given, given + given[0] + 1, std::begin(mShopKey));
    // Clears what a longer key left behind: with "abc" over "abcdef", bytes 0 to 3 are copied and
    // 4 to 255 zeroed. Get copies the whole array out, so the rest would go along.
    std::fill(std::begin(mShopKey) + given[0] + 1, std::end(mShopKey), 0);
    mShopKeyKnown = true;
    // Without this the next Save would still treat the key as an older block's and file it again.
    mShopKeyInBlock = false;
}

bool ORVGroupPreferenceBlocks::Read(ORVExportComptableInfos* infos) const
{
    // This record has no row in the table, so Load and Save pass it by and each call goes to the
    // store.
    return mStore.GetPreferences().ReadResource(ORVExportComptableInfos::kPrefsID, infos, sizeof *infos);
}

void ORVGroupPreferenceBlocks::Write(const ORVExportComptableInfos& infos)
{
    // The stored name is looked up by list and index, unlike the blocks' names, which are spelled
    // out in the table.
    CPString name(ORVExportComptableInfos::kPrefsNameList, ORVExportComptableInfos::kPrefsNameIndex);
    mStore.GetPreferences().WriteResource(ORVExportComptableInfos::kPrefsID, name, &infos, sizeof infos);
}

bool ORVGroupPreferenceBlocks::Read(ORVImportComptableInfos* infos) const
{
    // The import settings have an id of their own, so they are read and stored apart from the
    // export ones.
    return mStore.GetPreferences().ReadResource(ORVImportComptableInfos::kPrefsID, infos, sizeof *infos);
}

void ORVGroupPreferenceBlocks::Write(const ORVImportComptableInfos& infos)
{
    CPString name(ORVImportComptableInfos::kPrefsNameList, ORVImportComptableInfos::kPrefsNameIndex);
    mStore.GetPreferences().WriteResource(ORVImportComptableInfos::kPrefsID, name, &infos, sizeof infos);
}

bool ORVGroupPreferenceBlocks::Read(ORVVirementsInternesInfos* infos) const
{
    return mStore.GetPreferences().ReadResource(ORVVirementsInternesInfos::kPrefsID, infos, sizeof *infos);
}

void ORVGroupPreferenceBlocks::Write(const ORVVirementsInternesInfos& infos)
{
    // A string_view need not end in a zero byte, so the name is passed with its length.
    constexpr std::string_view kName = ORVVirementsInternesInfos::kPrefsName;
    CPString name(kName.data(), static_cast<short>(kName.size()));
    mStore.GetPreferences().WriteResource(ORVVirementsInternesInfos::kPrefsID, name, &infos, sizeof infos);
}
