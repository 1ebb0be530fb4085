#pragma once
// The days and the schedule the tests of the events due at opening are
// written with.

#include <ostream>

#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPDate.h"
#include "tests/framework/core/StringTestSupport.h"

inline CPDate Day(int year, int month, int day)
{
    return CPGetDate(static_cast<unsigned short>(day), static_cast<unsigned short>(month),
                     static_cast<unsigned short>(year));
}

struct Ymd {
    int year, month, day;
    bool operator==(const Ymd&) const = default;
};

inline Ymd YmdOf(CPDate date)
{
    return {CPGetYear(date), CPGetMonth(date), CPGetDayOfMonth(date)};
}

inline void PrintTo(const Ymd& d, std::ostream* os)
{
    *os << d.year << "-" << d.month << "-" << d.day;
}

// A monthly debit of 10 on `next`, committed when due, every month allowed.
inline OperationAuto Schedule(CPDate next, const char* libelle = "Loyer", const char* montant = "10")
{
    OperationAuto schedule;
    schedule.next = next;
    schedule.periode = 1;
    schedule.periodeUnit = kUnitMonth;
    SetPascal(schedule.libelle, libelle);
    SetPascal(schedule.montant, montant);
    schedule.debCred = kMontantDebit;
    return schedule;
}
