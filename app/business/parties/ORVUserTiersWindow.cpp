/*
 * Opens the monthly tracking window of a kind of third party or of the deals, or raises the one
 * the group already has. Both functions ask the group first, then pick at compile time the class
 * and the member function that starts it.
 */
#include "app/business/parties/ORVUserTiersWindow.h"

#include "app/business/parties/ORVProUserAffaires.h"
#include "app/business/parties/ORVProUserTiers.h"
#include "app/displays/ORVPeriodSheetWindow.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/ui/CPWindow.h"

namespace {

// True means the kind is handled; what sOpen did is not reported.
template <class Kind, auto Begin>
bool OpenSuiviWindow(ORVUserPreferences& group)
{
    ORVPeriodSheetWindow_T<Kind, Begin>::sOpen(group, true);
    return true;
}

template <class Kind>
bool OpenTiersWindow(ORVUserPreferences& group)
{
    return OpenSuiviWindow<Kind, &ORVUserTiers::IUserTiers>(group);
}

}  // namespace

bool ORVOpenUserTiersWindow(ORVUserPreferences& group, TypeOfTiers kind)
{
    // A registered module without a window still ends here with true, so no second one is created.
    if (ORVUserModule* open = group.GetUserTiers(kind)) {
        if (CPWindow* window = open->GetWindow())
            window->MoveToFront();
        return true;
    }
    switch (kind) {
        case kTiersClient: return OpenTiersWindow<ORVUserClients>(group);
        case kTiersFournisseur: return OpenTiersWindow<ORVUserFournisseurs>(group);
        case kTiersEmploye: return OpenTiersWindow<ORVUserEmployes>(group);
        case kTiersAutre: return OpenTiersWindow<ORVUserAutresTiers>(group);
        case kTiersAssocie: return OpenTiersWindow<ORVUserAssocies>(group);
        // Refused only after the group was asked.
        default: return false;
    }
}

bool ORVOpenUserAffairesWindow(ORVUserPreferences& group)
{
    if (ORVUserModule* open = group.GetUserAffaires()) {
        if (CPWindow* window = open->GetWindow())
            window->MoveToFront();
        return true;
    }
    return OpenSuiviWindow<ORVUserAffaires, &ORVUserAffaires::IUserAffaires>(group);
}
