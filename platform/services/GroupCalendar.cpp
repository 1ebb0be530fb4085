/*
 * Gives both calendar features the same calendar class and item key.
 */
#include "platform/services/GroupCalendar.h"

#include "platform/services/MacAppleCalendarStoreCalendar.h"

std::unique_ptr<CPCalendar> MakeGroupCalendar(const unsigned char* groupName)
{
    // A Pascal string: the leading byte counts the 7 characters of X-ORVID.
    static const unsigned char kIdKey[] = "\x07X-ORVID";
    return std::make_unique<MacAppleCalendarStoreCalendar>(groupName, kIdKey);
}
