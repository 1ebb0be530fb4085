// The group's sales tables and article catalogue show in the main window
// (its displays of the sales and of the articles, which the window's group
// routing selects): the group's own commands do nothing.

#include "app/group/document/ORVUserPreferences.h"

void ORVUserPreferences::DoUserShowVentesParArticles() {}

void ORVUserPreferences::DoUserShowVentesParClients() {}

void ORVUserPreferences::DoUserShowListeArticles() {}
