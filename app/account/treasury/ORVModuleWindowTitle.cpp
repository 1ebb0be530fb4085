/*
 * Titles a module's own window from a string list entry with the account's name inserted, restores
 * its position and shows it.
 */
#include "app/account/treasury/ORVModuleWindowTitle.h"

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPWindow.h"

void ORVShowOwnModuleWindow(ORVCompteModule& module, ORVCompte& compte, short titleIndex)
{
    CPWindow* window = module.GetWindow();
    // A module without a window leaves nothing to title or show.
    if (!window)
        return;
    unsigned char title[256] = {0};
    unsigned char name[256] = {0};
    CPStrGet(360, titleIndex, title);
    ORVCompteStoreOf(compte).GetName(name);
    CPStrInsertVar(title, 1, name);
    window->SetName(title);
    window->LoadPosition();
    window->Show();
}
