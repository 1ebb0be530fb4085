// The group's sales tables and article catalogue, each opened by the
// layers above in a window of its own for as long as no main-window
// display hosts them.

#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVUserPreferences.h"

void ORVUserPreferences::DoUserShowVentesParArticles()
{
    if (ORVUserCommandServices* services = ORVGetUserCommandServices())
        services->OpenUserVentes(*this, false);
}

void ORVUserPreferences::DoUserShowVentesParClients()
{
    if (ORVUserCommandServices* services = ORVGetUserCommandServices())
        services->OpenUserVentes(*this, true);
}

void ORVUserPreferences::DoUserShowListeArticles()
{
    if (ORVUserCommandServices* services = ORVGetUserCommandServices())
        services->OpenUserListe(*this, ORVUserListeKind::Articles);
}
