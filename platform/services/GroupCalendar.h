#pragma once
// The calendar of an account group, as both calendar features use it (the
// group schedule and the sending of balances): the group's calendar in the
// calendar store, items keyed by "X-ORVID". The caller opens, uses, closes
// and deletes it.

#include "framework/ui/CPCalendar.h"

#include <memory>

std::unique_ptr<CPCalendar> MakeGroupCalendar(const unsigned char* groupName);
