/*
 * Tells the main window registry how to build the group's entry and displays. A registration of
 * displays gives a range of display numbers and a maker without captures, which works only from
 * the arguments handed to it when a display is wanted. The makers here first resolve the group and
 * return null when there is none, otherwise a new display. Where a range covers two classes, the
 * maker chooses by display number.
 */
#include "app/group/window/ORVGroupeDisplays.h"

#include "app/details/ORVDetailDisplayParts.h"
#include "app/details/ORVDetailFilter.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "app/group/window/ORVMainWindowGroupeDetailDisplay.h"
#include "app/group/window/ORVMainWindowGroupeEcheancierDisplay.h"
#include "app/group/window/ORVMainWindowGroupeItem.h"
#include "app/group/window/ORVMainWindowUserTresoDisplay.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"

#include <memory>

// Settings, reference lists and exchange rates have registration functions of their own, which are
// not called from here.
void ORVRegisterGroupeDisplays(ORVMainWindowRegistry& registry)
{
    ORVRegisterGroupeItem(registry);
    ORVRegisterGroupeComptesDisplay(registry);
    ORVRegisterGroupeDetailDisplays(registry);
    ORVRegisterGroupeBudgetDisplays(registry);
    ORVRegisterGroupeFiltresDisplays(registry);
    ORVRegisterGroupePlanningDisplays(registry);
}

void ORVRegisterGroupeItem(ORVMainWindowRegistry& registry)
{
    // The item is keyed by kind and not by display number, and the group is looked up from the
    // window at the moment the item is made.
    registry.RegisterDocumentItem(
        ORVDocumentItemKind::kGroupItem, [](ORVMainWindow& window, ORVMainWindowDisplayView& displays) {
            return new ORVMainWindowGroupeItem(window, displays, ORVUserPreferencesOf(window.GetUserPreferences()));
        });
}

void ORVRegisterGroupeComptesDisplay(ORVMainWindowRegistry& registry)
{
    // One class serves 1001 to 1003. The number asked for is passed on and decides which segment
    // is selected at first: 1002 gives the second one.
    registry.RegisterDisplays(ORVMainWindowGroupeComptesDisplay::kFirstDisplayID,
                              ORVMainWindowGroupeComptesDisplay::kLastDisplayID,
                              [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
                                  auto* group = ORVUserPreferencesOf(args.group);
                                  if (!group)
                                      return nullptr;
                                  return new ORVMainWindowGroupeComptesDisplay(&args.window, args.documentID,
                                                                               args.displayID, args.container, *group);
                              });
}

void ORVRegisterGroupeDetailDisplays(ORVMainWindowRegistry& registry)
{
    // Over a filter that chooses no line until a search is made, split
    // lines apart for the detail and whole operations for the search.
    registry.RegisterDisplays(ORVMainWindowGroupeDetailDisplay::kDisplayID, ORVMainWindowGroupeFindDisplay::kDisplayID,
                              [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
                                  // Tested before the filter is made, so a missing group leaves no
                                  // filter without an owner.
                                  auto* group = ORVUserPreferencesOf(args.group);
                                  if (!group)
                                      return nullptr;
                                  // The range holds just 1500 and 1501, so what is not the search
                                  // is the detail. The flag picks both the filter's mode and the
                                  // class.
                                  const bool find = args.displayID == ORVMainWindowGroupeFindDisplay::kDisplayID;
                                  // The display's detail owns it from its construction.
                                  ORVDetailFilter& owned =
                                      ORVMakePlainDetailFilter(!find);
                                  // The cast gives the conditional operator the common base as its
                                  // type, and the other branch converts to it.
                                  ORVMainWindowDisplay* made =
                                      find ? static_cast<ORVMainWindowDisplay*>(new ORVMainWindowGroupeFindDisplay(
                                                 &args.window, args.documentID, args.displayID, args.container, *group,
                                                 owned, true))
                                           : new ORVMainWindowGroupeDetailDisplay(&args.window, args.documentID,
                                                                                  args.displayID, args.container,
                                                                                  *group, owned, true);
                                  return made;
                              });
}

void ORVRegisterGroupePlanningDisplays(ORVMainWindowRegistry& registry)
{
    registry.RegisterDisplays(ORVMainWindowGroupeEcheancierDisplay::kDisplayID,
                              ORVMainWindowUserTresoDisplay::kDisplayID,
                              [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
                                  auto* group = ORVUserPreferencesOf(args.group);
                                  if (!group)
                                      return nullptr;
                                  // The range runs from 1004 to 1005: 1005 gives the treasury and
                                  // 1004 falls through to the schedule.
                                  if (args.displayID == ORVMainWindowUserTresoDisplay::kDisplayID)
                                      return new ORVMainWindowUserTresoDisplay(&args.window, args.documentID,
                                                                               args.displayID, args.container, *group);
                                  return new ORVMainWindowGroupeEcheancierDisplay(&args.window, args.documentID,
                                                                                  args.displayID, args.container,
                                                                                  *group);
                              });
}
