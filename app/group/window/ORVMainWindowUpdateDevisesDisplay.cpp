/*
 * Runs the group's currency update inside a web display of the main window. One object is both
 * display and updater: the constructor gives the display's web view to the updater, and results
 * arrive in DialogClosed. The update command, and an accepted result that asks for the list, both
 * leave by selecting the currencies display. Other commands and results go on to the base classes.
 */
#include "app/group/window/ORVMainWindowUpdateDevisesDisplay.h"

#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"

namespace {

// The blank page the update's rate pages replace.
constexpr unsigned char kUpdateDevisesNoPage[1] = {0};

}  // namespace

ORVMainWindowUpdateDevisesDisplay::ORVMainWindowUpdateDevisesDisplay(ORVMainWindow* window, short documentID,
                                                                     short displayID, CPContainerView* container,
                                                                     ORVUserPreferences& group)
    : ORVMainWindowWebDisplay(window, documentID, displayID, container, ORVGroupWindowOwnerOf(group),
                              kUpdateDevisesNoPage, true),
      ORVUserDevisesUpdater(&group, ORVGroupWindowOwnerOf(group), false)
{
    // Both bases are complete by the time the body runs, so the web view can be handed to the
    // updater.
    DisplayUpdateAssistant(GetWebView());
}

bool ORVMainWindowUpdateDevisesDisplay::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    // The command is enabled without condition and `marked` keeps the caller's value.
    if (command == kORVUserUpdateDevisesCommand) {
        *enabled = true;
        return true;
    }
    return ORVMainWindowWebDisplay::GetCommandState(command, enabled, marked);
}

bool ORVMainWindowUpdateDevisesDisplay::DoCommand(unsigned long command)
{
    // The command counts as handled even without a main window, in which case nothing happens.
    if (command == kORVUserUpdateDevisesCommand) {
        // The window replaces this display: nothing of it is read afterwards.
        if (mMainWindow)
            mMainWindow->SelectDisplay(kDevisesDisplayID, false);
        return true;
    }
    return ORVMainWindowWebDisplay::DoCommand(command);
}

void ORVMainWindowUpdateDevisesDisplay::DialogClosed(long id, ORVUserDevisesUpdateParams& params, bool ok)
{
    // All three conditions are needed: a cancelled assistant with showList set, or an accepted one
    // without it, goes on to the updater. After SelectDisplay this object may be gone, so the
    // method returns at once without touching a member or calling the base.
    if (id == kResultAssistant && ok && params.showList) {
        if (mMainWindow)
            mMainWindow->SelectDisplay(kDevisesDisplayID, false);
        return;
    }
    ORVUserDevisesUpdater::DialogClosed(id, params, ok);
}

void ORVRegisterUpdateDevisesDisplay(ORVMainWindowRegistry& registry)
{
    registry.RegisterDisplays(ORVMainWindowUpdateDevisesDisplay::kDisplayID,
                              ORVMainWindowUpdateDevisesDisplay::kDisplayID,
                              [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
                                  // A request without a group yields no display, because the
                                  // constructor dereferences the group to initialise both bases.
                                  auto* group = ORVUserPreferencesOf(args.group);
                                  if (!group)
                                      return nullptr;
                                  return new ORVMainWindowUpdateDevisesDisplay(&args.window, args.documentID,
                                                                               args.displayID, args.container, *group);
                              });
}
