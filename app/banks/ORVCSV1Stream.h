#pragma once
// A reader of CSV1 statements: comma-separated, three lines naming the
// account and its balances, five English titles, a spacer line, then one
// line a transaction: its date as day, month abbreviation and year, its
// description, a debit, a credit and the running balance. The view is the
// caller's; the reader leaves "," set on it.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/CPDate.h"

class CPCSVStream;

struct CSV1Header {
    std::string accountName;  // at most 255 characters
};

struct CSV1Ecriture {
    CPDate date = 0;
    std::string label;  // at most 255 characters
    std::uint32_t currency = 0;
    double amount = 0;  // debits negative
    double balance = 0;
};

class ORVCSV1Stream {
public:
    explicit ORVCSV1Stream(CPCSVStream* view);

    // Lets no exception out; the view is left at its start.
    static bool IsCSV1Stream(CPCSVStream& view);

    bool GetHeader(CSV1Header* header);
    // False at the end of the view and at a line that is not five fields or
    // whose date lacks its spaces. A month that is none of the abbreviations
    // throws (258, 9), an amount that does not read (258, 11).
    bool GetEcriture(const CSV1Header& header, CSV1Ecriture* entry);

private:
    // The date of an entry's text, the same as the last time that text was
    // read; false when it lacks its spaces.
    bool EntryDate(std::string_view date, CPDate* out);

    CPCSVStream* mView;
    // The dates of the texts read, each at its text's place: a statement's
    // dates repeat.
    struct DateSlot {
        unsigned char size = 0;  // none when 0
        char text[15];
        CPDate date = 0;
    };
    DateSlot mDates[256];
    unsigned mDatesGeneration = 0;
};
