/*
 * Declines every request: installers and the query answer false, and removal answers 0.
 */
#include "framework/core/CPNotification.h"

bool CPInstallNotification(const unsigned char*, unsigned int)
{
    return false;
}

bool CPInstallNotification(unsigned int)
{
    return false;
}

bool CPHasNotification()
{
    return false;
}

short CPRemoveNotification()
{
    return 0;
}
