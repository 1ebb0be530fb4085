/*
 * Holds the single pointer through which the register reaches its installed services, and makes
 * file names by copying a text and replacing unsuitable characters in place.
 */
#include "app/account/register/ORVCompteListServices.h"

#include <algorithm>

#include "framework/core/CPStringUtils.h"

namespace {

ORVCompteListServices* gListServices = nullptr;

}  // namespace

ORVCompteListServices* ORVSetCompteListServices(ORVCompteListServices* services)
{
    ORVCompteListServices* previous = gListServices;
    gListServices = services;
    return previous;
}

ORVCompteListServices* ORVGetCompteListServices()
{
    return gListServices;
}

unsigned char* ORVProposedFileName(const unsigned char* text, unsigned char* name, short maxLength)
{
    // The length is held in one byte: a limit of 300 becomes 255, a negative one 0.
    CPStrCopy(text, name, static_cast<short>(std::clamp<short>(maxLength, 0, 255)));
    for (int index = 1; index <= name[0]; ++index)
        if (name[index] == '/' || name[index] == ':' || name[index] < 0x20 || name[index] == 0x7F)
            name[index] = '-';
    return name;
}
