#include "app/group/analyses/ORVUserAffairesSuiviCroise.h"

#include "app/displays/ORVPeriodSheetWindow.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/ui/CPWindow.h"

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

template <class Table>
bool OpenAffairesSuiviCroise(ORVUserPreferences& group)
{
    ORVPeriodSheetWindow_T<Table, &ORVUserSuiviCroise::IUserSuiviCroise>::sOpen(group, true);
    return true;
}

}  // namespace

ORVUserSuiviCroise* ORVGetUserAffairesSuiviCroise(ORVUserPreferences& group, ORVUserSuiviAffairesKind kind)
{
    const int slot = SlotOfAffairesTable(kind);
    if (slot < 0)
        return nullptr;
    return dynamic_cast<ORVUserSuiviCroise*>(group.GetModuleRegistry().suiviCroise[static_cast<size_t>(slot)]);
}

bool ORVOpenUserAffairesSuiviCroiseWindow(ORVUserPreferences& group, ORVUserSuiviAffairesKind kind)
{
    if (ORVUserSuiviCroise* open = ORVGetUserAffairesSuiviCroise(group, kind)) {
        if (CPWindow* window = open->GetWindow())
            window->MoveToFront();
        return true;
    }
    switch (kind) {
        case ORVUserSuiviAffairesKind::Categories:
            return OpenAffairesSuiviCroise<ORVUserAffairesCategoriesSuiviCroise>(group);
        case ORVUserSuiviAffairesKind::Affectations:
            return OpenAffairesSuiviCroise<ORVUserAffairesAffectationsSuiviCroise>(group);
        case ORVUserSuiviAffairesKind::Tiers: return OpenAffairesSuiviCroise<ORVUserAffairesTiersSuiviCroise>(group);
    }
    return false;
}
