#pragma once
// A reader of People's Bank's tab-separated statements: a title block
// ("Transaction Details of People's Bank Account", the account's number, name
// and period, two more lines, the column titles), then one line an entry:
// its date year-month-day, a debit mark, the amount, the running balance, a
// reference and the label. Blank lines between entries are passed over.
// Texts are taken as read and trimmed; the view is the caller's.

#include <string>

#include "framework/core/CPDate.h"

class CPTabCrStream;

struct PeoplesBankHeader {};

struct PeoplesBankEcriture {
    CPDate date = 0;
    std::string label;      // at most 255 characters
    std::string reference;  // at most 11
    double amount = 0;      // negative for a debit
    double balance = 0;     // after this entry
};

class ORVPeoplesBankStream {
public:
    explicit ORVPeoplesBankStream(CPTabCrStream* view);

    // Lets no exception out; the view is left at its start.
    static bool IsGoodStream(CPTabCrStream& view);

    // The title block; the view is then at the first entry.
    bool GetHeader(PeoplesBankHeader* header);
    // False at the end of the view and at a line that has not seven fields.
    // A date that does not read throws (258, 9), an amount (258, 11).
    bool GetEcriture(PeoplesBankEcriture* entry);

private:
    CPTabCrStream* mView;
};
