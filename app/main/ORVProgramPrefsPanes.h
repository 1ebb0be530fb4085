#pragma once
// The pane factory of the group settings the program installs: the business
// panes ("Achats", "Factures", "Site marchand", app/group/assistants) and
// the micro-entrepreneur's (app/business/microenterprise), which makes the
// activity pane and not yet the scales pane.

#include "app/group/assistants/ORVUserPrefsPanes.h"

ORVUserPrefsPaneFactory& ORVTheProgramPrefsPaneFactory();
