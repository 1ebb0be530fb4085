/*
 * Serves four displays with one class: the display id picks a detail filter, and the inherited
 * detail does the rest with it. The filter is needed as an argument of the base constructor,
 * before the object exists, so a free function makes it from the id and the group. Registration
 * gives all four ids the same maker, which passes on the id it was asked for.
 */
#include "app/business/displays/ORVMainWindowGroupeEncoursDisplays.h"

#include "app/business/parties/ORVUserTiersFilters.h"
#include "app/group/analyses/ORVUserCategorieDetailFilters.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"

namespace {

using DisplayBase = ORVMainWindowGroupeDisplay_T<ORVUserDetail>;

// The display's filter, the detail's to delete.
ORVDetailFilter& EncoursFilter(short displayID, ORVUserPreferences& group)
{
    // Receipts have no case of their own: 3086 reaches the default, as would an id outside the
    // four. 3043, for example, gets the suppliers' filter. A new display id needs its case here,
    // or it shows receipts.
    switch (displayID) {
        case ORVMainWindowGroupeEncoursDisplay::kDepensesDisplay:
            return *new ORVUserEncoursDepensesDetailFilter(group, kORVUserProComptesModule);
        case ORVMainWindowGroupeEncoursDisplay::kClientsDisplay:
            return *new ORVUserEncoursClientsDetailFilter(group, kORVUserProComptesModule);
        case ORVMainWindowGroupeEncoursDisplay::kFournisseursDisplay:
            return *new ORVUserEncoursFournisseursDetailFilter(group, kORVUserProComptesModule);
        default: return *new ORVUserEncoursRecettesDetailFilter(group, kORVUserProComptesModule);
    }
}

}  // namespace

ORVMainWindowGroupeEncoursDisplay::ORVMainWindowGroupeEncoursDisplay(ORVMainWindow* window, short documentID,
                                                                     short displayID, CPContainerView* container,
                                                                     ORVUserPreferences& group)
    : ORVMainWindowGroupeDetailDisplay(window, documentID, displayID, container, group,
                                       EncoursFilter(displayID, group), true, nullptr)
{
}

// The qualified call passes over the answer of ORVMainWindowGroupeDetailDisplay, the direct base,
// and goes to the class named by DisplayBase.
bool ORVMainWindowGroupeEncoursDisplay::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    return DisplayBase::GetCommandState(command, enabled, marked);
}

// Passes over the same class as GetCommandState; the two must go together, or a command could be
// enabled by one class and carried out by another.
bool ORVMainWindowGroupeEncoursDisplay::DoCommand(unsigned long command)
{
    return DisplayBase::DoCommand(command);
}

void ORVRegisterGroupeEncoursDisplays(ORVMainWindowRegistry& registry)
{
    const auto make = [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        auto* group = ORVUserPreferencesOf(args.group);
        // The constructor takes the group by reference, so a missing one has to be caught before
        // the call.
        if (!group)
            return nullptr;
        return new ORVMainWindowGroupeEncoursDisplay(&args.window, args.documentID, args.displayID, args.container,
                                                     *group);
    };
    // The ids are not consecutive (3033, 3043, 3086, 3096), so each is registered alone, as both
    // ends of its own entry.
    for (short id : {ORVMainWindowGroupeEncoursDisplay::kClientsDisplay,
                     ORVMainWindowGroupeEncoursDisplay::kFournisseursDisplay,
                     ORVMainWindowGroupeEncoursDisplay::kRecettesDisplay,
                     ORVMainWindowGroupeEncoursDisplay::kDepensesDisplay})
        registry.RegisterDisplays(id, id, make);
}
