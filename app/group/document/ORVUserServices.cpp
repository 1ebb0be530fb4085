/*
 * Holds one process-wide services pointer; installing hands back the former one, so a caller can
 * restore it.
 */
#include "app/group/document/ORVUserServices.h"

namespace {

ORVUserServices* gServices = nullptr;

}  // namespace

ORVUserServices* ORVSetUserServices(ORVUserServices* services)
{
    ORVUserServices* previous = gServices;
    gServices = services;
    return previous;
}

ORVUserServices* ORVGetUserServices()
{
    return gServices;
}
