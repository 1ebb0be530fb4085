/*
 * Keeps the one pointer to the installed services and gives the statement-filing methods their
 * default answers. ORVSetCompteServices swaps the pointer and ORVGetCompteServices reads it; the
 * defaults answer false without touching their arguments.
 */
#include "app/account/document/ORVCompteServices.h"

namespace {

ORVCompteServices* gCompteServices = nullptr;

}  // namespace

// A caller that keeps the returned pointer can put the earlier services back with a second call.
ORVCompteServices* ORVSetCompteServices(ORVCompteServices* services)
{
    ORVCompteServices* previous = gCompteServices;
    gCompteServices = services;
    return previous;
}

ORVCompteServices* ORVGetCompteServices()
{
    return gCompteServices;
}

bool ORVCompteServices::ChooseReleveInternetCompte(const CPFileSpec&, bool, ORVReleveInternetCompte*)
{
    return false;
}

// The list is not emptied, so entries already in it are still there after false.
bool ORVCompteServices::ChooseReleveInternetComptes(const CPFileSpec&, bool, std::vector<ORVReleveInternetCompte>&)
{
    return false;
}

bool ORVCompteServices::ChooseRelevePDFCompte(const CPFileSpec&, CPFileSpec*)
{
    return false;
}

bool ORVCompteServices::GetRelevesInternetFolder(const CPFileSpec&, CPFileSpec*, bool)
{
    return false;
}

bool ORVCompteServices::GetReleveInternetFileSpec(const CPFileSpec&, unsigned char*, CPFileSpec*)
{
    return false;
}

bool ORVCompteServices::GetReleveCarteFileSpec(const CPFileSpec&, const unsigned char*, unsigned char*, CPFileSpec*)
{
    return false;
}

bool ORVCompteServices::SetReleveInternetSolde(const CPFileSpec&, CPDate, double)
{
    return false;
}
