#pragma once
// A reader of the statements BNP gives its business customers: tab-
// separated text, four header lines (two free fields, the account's
// currency, the balance and its date, "Opération du"), a line of five
// titles, then one line of five fields an entry with its debit and credit
// apart. The view is the caller's.

#include <cstdint>
#include <string>

#include "framework/core/CPDate.h"

class CPTabCrStream;

struct ORVBNPProHeader {
    std::uint32_t currency = 0;  // kept, not used
    CPDate date = 0;             // of the balance
    double balance = 0;
};

struct ORVBNPProEcriture {
    CPDate date = 0;
    std::string label;  // Mac Roman, at most 255 characters
    double amount = 0;  // credit minus debit
};

class ORVBNPProStream {
public:
    explicit ORVBNPProStream(CPTabCrStream* view);

    // Lets no exception out; the view is left at its start.
    static bool IsGoodStream(CPTabCrStream& view);

    // From the view's start; false at the first line that is not the
    // layout's. A balance date that does not read throws (258, 9), a
    // balance (258, 11). The view is then at the first entry.
    bool GetHeader(ORVBNPProHeader* header);
    // False at the end of the view and at a line that is not five fields.
    bool GetEcriture(ORVBNPProEcriture* entry);

private:
    CPTabCrStream* mView;
};
