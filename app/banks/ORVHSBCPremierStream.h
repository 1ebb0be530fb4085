#pragma once
// A reader of the transactions HSBC Premier exports: comma-separated, a
// line naming the bank and the service, a line not read, ten English
// titles, then one line of ten fields a transaction, its date month first.
// The view's separator and quoting flag are given back when the reader
// goes. The view is the caller's.

#include <string>

#include "app/banks/ORVBankFields.h"
#include "framework/core/CPDate.h"

class CPCSVStream;

struct ORVHSBCPremierHeader {};

struct ORVHSBCPremierEcriture {
    CPDate date = 0;
    std::string label;  // as written, at most 255 characters
    double amount = 0;
};

class ORVHSBCPremierStream {
public:
    explicit ORVHSBCPremierStream(CPCSVStream* view);
    virtual ~ORVHSBCPremierStream() = default;

    // Lets no exception out; the view is left at its start.
    static bool IsGoodStream(CPCSVStream& view);

    bool GetHeader(ORVHSBCPremierHeader* header);
    // False at the end of the view and at a line that is not ten fields. A
    // date not written MM/DD/YYYY throws (258, 9), an amount that does not
    // read (258, 11).
    bool GetEcriture(ORVHSBCPremierEcriture* entry);

private:
    CPCSVStream* mView;
    ORVBankSeparator mSeparator;
};
