#pragma once
// The group's preference blocks: the 35 'PREF' records held in memory from
// the opening to the closing, each at its record's defaults until a stored
// block is read over it, and the two accounting records read and written
// at once. The web-shop key never stays in its block: it is kept in the
// system keyring, under a key made from the group's file.

#include <functional>

#include "app/group/document/ORVUserPrefsBlocks.h"

class ORVUserStore;

class ORVGroupPreferenceBlocks {
public:
    // Tells the group's listeners that a block changed ('USER' `code`, with
    // the caller's record).
    using Announce = std::function<void(unsigned int code, void* record)>;

    // `store` is not owned.
    ORVGroupPreferenceBlocks(ORVUserStore& store, Announce announce);
    ORVGroupPreferenceBlocks(const ORVGroupPreferenceBlocks&) = delete;
    ORVGroupPreferenceBlocks& operator=(const ORVGroupPreferenceBlocks&) = delete;

    // The blocks themselves (the web-shop key's field always empty).
    const ORVUserPrefsBlocks& Blocks() const { return mBlocks; }
    ORVUserPrefsBlocks& Blocks() { return mBlocks; }

    // Reads every block over its defaults; a block not stored keeps what it
    // holds, one stored short keeps the tail of its defaults. A web-shop key
    // the block still holds (an older group) is kept in memory, to go to
    // the keyring at the next save.
    void Load();
    // Writes the 35 blocks under their names; a write failure reaches the
    // caller. The web-shop block is written with an empty key field; only
    // an older group's key that the keyring still refuses stays where that
    // group had it, so that it is not lost.
    void Save();
    // Writes `record` as the block `id` now rather than at the closing; an
    // id that is not a block, or the web-shop block (whose key only Save
    // files), is refused with the bare short 1. The block in memory is left
    // to the caller.
    void Write(short id, const void* record);
    // Whether `id` is one of the 35 blocks (so that what is stored under it
    // is replaced at the next save).
    static bool IsBlockID(short id);

    // Get copies the block into the caller's record and answers it, Set
    // copies the caller's record into the block. The setters of the
    // invoicing, purchases, fixed-assets, activity and scale blocks then
    // announce 'USER' 16, 15, 22, 22 and 23 with the caller's record.
#define ORV_GROUP_BLOCK(Record)       \
    Record* Get(Record* prefs) const; \
    void Set(const Record& prefs);
    ORV_GROUP_BLOCK(ORVUserComptesPrefs)
    ORV_GROUP_BLOCK(ORVUserSoldesPrefs)
    ORV_GROUP_BLOCK(ORVCompteAffectationsPrefs)
    ORV_GROUP_BLOCK(ORVCompteBilanCroisePrefs)
    ORV_GROUP_BLOCK(ORVCompteFiltresPrefs)
    ORV_GROUP_BLOCK(ORVCompteTresorPrefs)
    ORV_GROUP_BLOCK(ORVCompteTitresPrefs)
    ORV_GROUP_BLOCK(ORVUserBudgetPrefs)
    ORV_GROUP_BLOCK(ORVUserEcheancierPrefs)
    ORV_GROUP_BLOCK(ORVUserTiersPrefs)
    ORV_GROUP_BLOCK(ORVUserAffairesPrefs)
    ORV_GROUP_BLOCK(ORVUserImmosPrefs)
    ORV_GROUP_BLOCK(ORVUserPlanPrefs)
    ORV_GROUP_BLOCK(ORVDossierComptableInfos)
    ORV_GROUP_BLOCK(ORVCategoriesReportInfos)
    ORV_GROUP_BLOCK(ORVTiersReportInfos)
    ORV_GROUP_BLOCK(ORVTVAReportInfos)
    ORV_GROUP_BLOCK(ORVHonorairesReportInfos)
    ORV_GROUP_BLOCK(ORVUserTdBPrefs)
    ORV_GROUP_BLOCK(ORVUserAchatsPrefs)
    ORV_GROUP_BLOCK(ORVUserAutoEntActivitePrefs)
    ORV_GROUP_BLOCK(ORVUserAutoEntBaremePrefs)
    ORV_GROUP_BLOCK(ORVLivreComptesInfos)
    ORV_GROUP_BLOCK(ORVUserFacturesPrefs)
    ORV_GROUP_BLOCK(ORVUserVentesParArticlesPrefs)
    ORV_GROUP_BLOCK(ORVUserVentesParClientsPrefs)
    ORV_GROUP_BLOCK(ORVEuroConverterPrefs)
    ORV_GROUP_BLOCK(ORVUserSendSoldesPrefs)
    ORV_GROUP_BLOCK(ORVGraphViewPrefs)
    ORV_GROUP_BLOCK(ORVUserBackupPrefs)
    ORV_GROUP_BLOCK(ORVUserCalculTVAPrefs)
#undef ORV_GROUP_BLOCK

    // The four kinds of balance sheet share one block.
    ORVCompteBilanPrefs* GetBilan(ORVCompteBilanPrefs* prefs) const;
    void SetBilan(const ORVCompteBilanPrefs& prefs);

    // The web-shop block with its key, read from the keyring when first
    // asked for (a keyring that cannot be read leaves it unknown, and the
    // next save then leaves the keyring's entry as it is).
    ORVUserSiteMarchandPrefs* Get(ORVUserSiteMarchandPrefs* prefs) const;
    // Keeps the block's other settings, then files a changed key in the
    // keyring (an empty one is taken out of it). A key the keyring refuses
    // throws a CPException that says so, and the group keeps the key it
    // had. A group of no file keeps the key for the session only.
    void Set(const ORVUserSiteMarchandPrefs& prefs);

    // The accounting export (902) and import (903) settings are not kept in
    // memory: Read answers whether there was a stored record (without one
    // `infos` is left as it is); Write stores it at once, a failure reaching
    // the caller.
    bool Read(ORVExportComptableInfos* infos) const;
    void Write(const ORVExportComptableInfos& infos);
    bool Read(ORVImportComptableInfos* infos) const;
    void Write(const ORVImportComptableInfos& infos);
    bool Read(ORVVirementsInternesInfos* infos) const;
    void Write(const ORVVirementsInternesInfos& infos);

private:
    // The keyring's key of the group's web-shop key; false for a group of
    // no file.
    bool ShopKeyName(unsigned char* key) const;

    ORVUserStore& mStore;
    Announce mAnnounce;
    ORVUserPrefsBlocks mBlocks;
    // The web-shop key, read from the keyring when first asked for; known
    // once read, set or found in an older group's block.
    mutable Str255 mShopKey = {};
    mutable bool mShopKeyKnown = false;
    // The group file's block holds the key (an older group) until it has
    // moved to the keyring.
    bool mShopKeyInBlock = false;
};

// The records that are one of the group's in-memory blocks.
template <class Block>
concept ORVGroupBlock = requires(const ORVGroupPreferenceBlocks& role, ORVGroupPreferenceBlocks& owner, Block* out,
                                 const Block& in)
{
    role.Get(out);
    owner.Set(in);
};
