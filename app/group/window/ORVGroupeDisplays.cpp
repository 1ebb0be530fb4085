#include "app/group/window/ORVGroupeDisplays.h"

#include "app/group/document/ORVUserPreferences.h"
#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "app/group/window/ORVMainWindowGroupeItem.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"

void ORVRegisterGroupeDisplays(ORVMainWindowRegistry& registry)
{
    ORVRegisterGroupeItem(registry);
    ORVRegisterGroupeComptesDisplay(registry);
}

void ORVRegisterGroupeItem(ORVMainWindowRegistry& registry)
{
    registry.RegisterDocumentItem(
        ORVDocumentItemKind::kGroupItem, [](ORVMainWindow& window, ORVMainWindowDisplayView& displays) {
            return new ORVMainWindowGroupeItem(window, displays,
                                               dynamic_cast<ORVUserPreferences*>(window.GetUserPreferences()));
        });
}

void ORVRegisterGroupeComptesDisplay(ORVMainWindowRegistry& registry)
{
    registry.RegisterDisplays(ORVMainWindowGroupeComptesDisplay::kFirstDisplayID,
                              ORVMainWindowGroupeComptesDisplay::kLastDisplayID,
                              [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
                                  auto* group = dynamic_cast<ORVUserPreferences*>(args.group);
                                  if (!group)
                                      return nullptr;
                                  return new ORVMainWindowGroupeComptesDisplay(&args.window, args.documentID,
                                                                               args.displayID, args.container, *group);
                              });
}
