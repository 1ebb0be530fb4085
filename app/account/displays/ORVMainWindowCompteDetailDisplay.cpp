#include "app/account/displays/ORVMainWindowCompteDetailDisplay.h"

#include "app/account/displays/ORVCompteDisplays.h"
#include "app/account/document/ORVCompte.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/details/ORVDetailFilter.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"

ORVMainWindowCompteDetailDisplay::ORVMainWindowCompteDetailDisplay(ORVMainWindow* window, short documentID,
                                                                   short displayID, CPContainerView* container,
                                                                   ORVCompte& compte, ORVDetailFilter& filter,
                                                                   ListTotauxViewMode mode, bool ownsFilter)
    : ORVMainWindowDetailDisplay_T(window, documentID, displayID, container, &compte, ORVCurrentUserDocument(),
                                   "Ouvrir une nouvelle fenêtre de Détail", compte, compte.GetWindowOwnerSupervisor(),
                                   &compte.GetModelObject(), filter, compte.GetCompteDevise(), compte.GetCompteDevise(),
                                   mode, compte.GetWindowPos(), compte.GetPageSetup(), ownsFilter)
{
}

void ORVMainWindowCompteDetailDisplay::FilterMustDie()
{
    if (mMainWindow && mMainWindow->HoldsLeftDisplay(*this))
        return;
    if (mMainWindow)
        mMainWindow->RemoveDisplay(*this);
    delete this;
}

void ORVRegisterCompteDetailDisplay(ORVMainWindowRegistry& registry)
{
    constexpr short id = ORVMainWindowCompteDetailDisplay::kDisplayID;
    registry.RegisterDisplays(id, id, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        ORVCompte* compte = ORVCompteOf(args.compte);
        if (!compte)
            return nullptr;
        // The display's detail owns it from its construction.
        ORVDetailFilter& owned = ORVMakePlainDetailFilter(true);
        return new ORVMainWindowCompteDetailDisplay(&args.window, args.documentID, args.displayID, args.container,
                                                    *compte, owned, kTotauxBySign, true);
    });
}
