#pragma once
// A reader of the HSBC statement export marked "HSBC2XLS" on its first
// line: ";"-separated, then one line of four fields an entry (date, label,
// debit, credit), amounts with a point before the decimals and commas
// between thousands. The view's separator and quoting flag are given back
// when the reader goes. The view is the caller's.

#include <string>

#include "app/banks/ORVBankFields.h"
#include "framework/core/CPDate.h"

class CPCSVStream;

struct ORVHSBC2XLSHeader {};

struct ORVHSBC2XLSEcriture {
    CPDate date = 0;
    std::string label;  // as written, at most 255 characters
    double amount = 0;  // credit minus debit
};

class ORVHSBC2XLSStream {
public:
    explicit ORVHSBC2XLSStream(CPCSVStream* view);
    virtual ~ORVHSBC2XLSStream() = default;

    // Lets no exception out; the view is left at its start.
    static bool IsGoodStream(CPCSVStream& view);

    bool GetHeader(ORVHSBC2XLSHeader* header);
    // False at the end of the view and at a line that is not four fields. A
    // date that does not read throws (258, 9), an amount (258, 11).
    bool GetEcriture(ORVHSBC2XLSEcriture* entry);

private:
    CPCSVStream* mView;
    ORVBankSeparator mSeparator;
};
