/*
 * Sets up the list display of the group's directories from one constant record of labels, menu
 * title and pane numbers, and leaves the list's behaviour to the shared list template. The two
 * command methods catch the detail command before the template sees it and pass other commands
 * through. The registration function gives the window registry a maker that yields a display when
 * the arguments carry a group and null otherwise.
 */
#include "app/business/displays/ORVMainWindowGroupeRepertoiresDisplay.h"

#include "app/business/vat/ORVUserTVAListes.h"
#include "app/group/window/ORVMainWindowGroupeListeDisplayDefs.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/group/document/ORVUserPreferencesOf.h"

namespace {

constexpr short kRepertoiresEditItems = 9201;
constexpr unsigned int kRepertoiresToolbarPane = 1;
constexpr unsigned int kRepertoiresListPane = 2;
constexpr unsigned int kRepertoiresColumnsPane = 5;

// The null triple fills the place where the lists of third parties put their mail button, and the
// last null the place of their hint text, so this list has neither.
const ORVGroupeListeDisplayValues kRepertoiresValues{
    {"Ajouter un nouveau répertoire", "Supprimer un répertoire", "Modifier un répertoire", true,
     {nullptr, nullptr, 0}, kRepertoiresColumnsPane},
    kRepertoiresEditItems,
    "Répertoires",
    kRepertoiresToolbarPane,
    kRepertoiresListPane,
    &ORVGroupeListeParts::GroupeView<ORVUserTauxTVAListView>,
    nullptr,
    nullptr};

}  // namespace

ORVMainWindowGroupeRepertoiresDisplay::ORVMainWindowGroupeRepertoiresDisplay(ORVMainWindow* window,
                                                                             short documentID, short displayID,
                                                                             CPContainerView* container,
                                                                             ORVUserPreferences& group)
    : ORVMainWindowGroupeListeDisplay_T(kRepertoiresValues, window, documentID, displayID, container, group)
{
}

bool ORVMainWindowGroupeRepertoiresDisplay::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    // Answering true with the command disabled ends the query here, so the base cannot enable it.
    // The mark is left as the caller set it.
    if (command == kDetailCommand) {
        *enabled = false;
        return true;
    }
    return ORVMainWindowGroupeListeDisplay_T::GetCommandState(command, enabled, marked);
}

bool ORVMainWindowGroupeRepertoiresDisplay::DoCommand(unsigned long command)
{
    // Reported as handled although nothing runs, which keeps the command from the base even when
    // it arrives without a state query. Keep this test in step with the one in GetCommandState.
    if (command == kDetailCommand)
        return true;
    return ORVMainWindowGroupeListeDisplay_T::DoCommand(command);
}

void ORVRegisterGroupeRepertoiresDisplay(ORVMainWindowRegistry& registry)
{
    // First and last are the same id, so the maker answers for that one display.
    registry.RegisterDisplays(ORVMainWindowGroupeRepertoiresDisplay::kDisplayID, ORVMainWindowGroupeRepertoiresDisplay::kDisplayID, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        auto* group = ORVUserPreferencesOf(args.group);
        if (!group)
            return nullptr;
        return new ORVMainWindowGroupeRepertoiresDisplay(&args.window, args.documentID, args.displayID,
                                                         args.container, *group);
    });
}
