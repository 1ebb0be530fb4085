#pragma once
// The first 20 bytes of every totals-view preference record of the group
// and of the accounts (third parties, deals, dashboard, balance sheet,
// filters, budget): currency, shown statuses, one view flag, display mode
// and period. A record derives from it and adds its own tail; its
// conversions call these first, then convert their own fields.
//
// Conversions: the two dates of `period` are moved to the date origin;
// `ByteSwap` swaps `displayMode` and the two dates; `devise` is never
// swapped.

#include <cstddef>

#include "app/records/ORVCategorie.h"
#include "app/records/ORVRecordLayout.h"

#pragma pack(push, 1)

struct ORVTotalsViewLayout {
    DeviseCode devise = 0;  // 0: the group's reference currency is shown
    Boolean showPrevu = 1;
    Boolean showEngage = 1;
    Boolean showPointe = 1;
    Boolean showCumul = 1;  // running totals
    // One byte, named after what each view uses it for.
    union {
        Boolean showObjectifs = 0;  // targets
        Boolean showAverage;
        Boolean showMoyenne;  // averages
    };
    unsigned char pad1 = 0;
    short displayMode = 1;
    PeriodRec period;  // 1 January to 31 December of the current year

    ORVTotalsViewLayout();

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

#pragma pack(pop)

static_assert(sizeof(ORVTotalsViewLayout) == 20);
static_assert(offsetof(ORVTotalsViewLayout, showPrevu) == 4);
static_assert(offsetof(ORVTotalsViewLayout, showObjectifs) == 8);
static_assert(offsetof(ORVTotalsViewLayout, displayMode) == 10);
static_assert(offsetof(ORVTotalsViewLayout, period) == 12);
