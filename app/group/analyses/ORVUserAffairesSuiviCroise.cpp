/*
 * Maps a kind of deal table to its slot among the group's registered cross tables and returns the
 * table found there, or null when there is none.
 */
#include "app/group/analyses/ORVUserAffairesSuiviCroise.h"

#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserPreferences.h"

namespace {

int SlotOfAffairesTable(ORVUserSuiviAffairesKind kind)
{
    switch (kind) {
        case ORVUserSuiviAffairesKind::Categories: return kSuiviCroiseAffairesCategories;
        case ORVUserSuiviAffairesKind::Affectations: return kSuiviCroiseAffairesAffectations;
        case ORVUserSuiviAffairesKind::Tiers: return kSuiviCroiseAffairesTiers;
    }
    return -1;
}

}  // namespace

ORVUserSuiviCroise* ORVGetUserAffairesSuiviCroise(ORVUserPreferences& group, ORVUserSuiviAffairesKind kind)
{
    const int slot = SlotOfAffairesTable(kind);
    // The -1 has to stop here: cast to size_t, it would index far past the slots.
    if (slot < 0)
        return nullptr;
    return dynamic_cast<ORVUserSuiviCroise*>(group.GetModuleRegistry().suiviCroise[static_cast<size_t>(slot)]);
}
