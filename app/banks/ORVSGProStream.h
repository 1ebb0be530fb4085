#pragma once
// A reader of the statements SG gives its business customers: a ".csv"
// file in the Windows character set read with the view's separator, five
// header lines (a first text, the account, "CTE ENTR" or "CTE PART", the
// balance's date, the balance and its currency), a line of seven titles,
// then one line an entry with its debit and credit apart. The view is the
// caller's.

#include <cstdint>
#include <string>

#include "framework/core/CPDate.h"

class CPCSVStream;
class CPFileSpec;

// Texts are Mac Roman, trimmed.
struct SGProHeader {
    std::string firstText;      // at most 255 characters
    std::string account;        // at most 255
    std::string secondAccount;  // at most 255
    double balance = 0;
    CPDate date = 0;  // of the balance
    std::uint32_t currency = 0;
};

struct SGProEcriture {
    CPDate date = 0;
    std::string label;  // at most 255 characters
    double amount = 0;  // credit plus debit
    std::uint32_t currency = 0;
};

class ORVSGProStream {
public:
    explicit ORVSGProStream(CPCSVStream* view);

    // A file whose name ends with ".csv" (in any case) and whose header
    // reads; lets no exception out; the view is left at its start.
    static bool IsSGProStream(const CPFileSpec& file, CPCSVStream& view);

    // From the view's start; false at the first line that is not the
    // layout's. A balance date that does not read throws (258, 9), a
    // balance (258, 11). The view is then at the first entry.
    bool GetHeader(SGProHeader* header);
    // False at the end of the view, at an empty line and at a line of the
    // wrong shape; lines whose first field is empty are passed over.
    // `emptyLine` tells the empty line that ends the entries.
    bool GetEcriture(SGProEcriture* entry, bool* emptyLine = nullptr);

private:
    CPCSVStream* mView;
};
