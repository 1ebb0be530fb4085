/*
 * Fills the register from its stored lines, else by the inherited preload.
 */
#include "app/files/ORV3CompteList.h"

ORV3CompteList::ORV3CompteList(ORVCompte& compte) : ORVCompteList(compte) {}

void ORV3CompteList::Preload()
{
    if (!RestoreListContent())
        ORVCompteList::Preload();
}
