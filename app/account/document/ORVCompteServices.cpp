#include "app/account/document/ORVCompteServices.h"

namespace {

ORVCompteServices* gCompteServices = nullptr;

}  // namespace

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
