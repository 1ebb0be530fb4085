#pragma once
// A reader of CA's statement text: nine header lines (the account number
// before the first space of line 3, "Ancien Solde :", "Solde au" with the
// balance, the titles), one more line, then one line an entry whose date,
// value date, label, amount and currency are separated by ";". Nothing is
// converted from the Windows character set. The view is the caller's.

#include <cstdint>
#include <string>

#include "framework/core/CPDate.h"

class CPTabCrStream;

struct CAHeader {
    std::string accountNumber;  // at most 127 characters
    long unused = 0;
    double balance = 0;
};

struct CAEcriture {
    CPDate date = 0;
    std::string label;  // at most 127 characters
    double amount = 0;
    std::uint32_t currency = 0;
};

class ORVCAStream {
public:
    explicit ORVCAStream(CPTabCrStream* view);

    // Lets no exception out; the view is left at its start.
    static bool IsCAStream(CPTabCrStream& view);

    // From the view's start; a balance that does not read throws (258, 11).
    // The view is then at the first entry.
    bool GetHeader(CAHeader* header);
    // False at the end of the view and at a line of fewer than four ";".
    bool GetEcriture(CAEcriture* entry);

private:
    // The next line as one text; false when the read reaches the end.
    bool ReadLine(std::string* line);

    CPTabCrStream* mView;
};
