#include "app/account/displays/ORVCompteDisplays.h"

#include "app/account/displays/ORVMainWindowCompteItem.h"
#include "app/account/document/ORVCompte.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"

ORVCompte* ORVCompteOf(ORVCompteDocumentInterface* compte)
{
    return dynamic_cast<ORVCompte*>(compte);
}

void ORVRegisterCompteDisplays(ORVMainWindowRegistry& registry)
{
    registry.RegisterDocumentItem(ORVDocumentItemKind::kCompteItem,
                                  [](ORVMainWindow& window, ORVMainWindowDisplayView& displays) {
                                      return new ORVMainWindowCompteItem(window, displays,
                                                                         ORVCompteOf(window.GetCompte()));
                                  });
}
