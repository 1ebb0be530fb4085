#pragma once
// One line of a detail: what the line shows and where its records are
// stored. A line holds no amount and no text: both are read again from its
// account whenever they are needed.

#include <type_traits>

#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPDate.h"

class ORVCompte;

// What a line shows. 0 to 2 and 7 to 9 are the account's summary lines
// (opening balances and capital gains by status), 3 to 6 operation lines.
using DetailItemType = unsigned char;
enum ORVDetailItemType : DetailItemType {
    kORVDetailReportPointe = 0,      // opening balance, reconciled part
    kORVDetailReportEngage = 1,      // opening balance, committed part
    kORVDetailReportPrevu = 2,       // opening balance, planned part
    kORVDetailOperation = 3,         // an operation
    kORVDetailOperationTVA = 4,      // the VAT line of an operation
    kORVDetailSousOperation = 5,     // a split line
    kORVDetailSousOperationTVA = 6,  // the VAT line of a split line
    kORVDetailPlusValuePointe = 7,   // capital gains, reconciled part
    kORVDetailPlusValueEngage = 8,   // capital gains, committed part
    kORVDetailPlusValuePrevu = 9     // capital gains, planned part
};

inline bool ORVIsDetailSummaryLine(DetailItemType type)
{
    return type <= kORVDetailReportPrevu || type >= kORVDetailPlusValuePointe;
}

struct DetailItem {
    DetailItemType type = 0;
    ORVCompte* compte = nullptr;      // the account of the records, not owned
    unsigned int opPosition = 0;      // 0 for a summary line
    unsigned int sousOpPosition = 0;  // 0 unless a split line or its VAT
    CPDate date = 0;                  // the operation's; 0 for a summary line
    OpStatus status = 0;
};
static_assert(std::is_trivially_copyable_v<DetailItem>);
