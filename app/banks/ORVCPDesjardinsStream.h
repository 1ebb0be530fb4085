#pragma once
// A reader of Desjardins statements: comma-separated, no header data (the
// file begins with an empty line), then for each entry an empty line and a
// line of 14 fields with the entry's date (year/month/day), transaction
// number, label, amount and running balance. The view is the caller's; the
// reader leaves "," set on it.

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/CPDate.h"

class CPCSVStream;

struct CPDesjardinsHeader {};

struct CPDesjardinsEcriture {
    std::string firstText;   // at most 255 characters
    std::string secondText;  // at most 255
    long number = 0;         // the transaction's
    CPDate date = 0;
    std::string label;  // Mac Roman, at most 255 characters
    double amount = 0;
    double balance = 0;
};

// What a statement's detection keeps of its entries for the load: each
// entry's date, amount, balance and label, the labels one after the other
// in one text rather than each in its own.
struct ORVDesjardinsEntries {
    struct Entry {
        double amount = 0;
        double balance = 0;
        CPDate date = 0;
        unsigned int labelStart = 0;
        unsigned int labelSize = 0;
    };
    std::vector<Entry> entries;
    std::string labels;

    std::string_view Label(const Entry& entry) const
    {
        return std::string_view(labels).substr(entry.labelStart, entry.labelSize);
    }
};

class ORVCPDesjardinsStream {
public:
    explicit ORVCPDesjardinsStream(CPCSVStream* view);

    // A file beginning with an empty line whose entries, up to the first
    // line that is not one, have transaction numbers above 0 and the same
    // first and second texts (case and accents aside). Lets no exception
    // out; the view is left at its start.
    static bool IsGoodStream(CPCSVStream& view);
    // The same, keeping the entries it read in `entries` and the view's
    // position where the reading stopped in `*stop`.
    static bool IsGoodStream(CPCSVStream& view, ORVDesjardinsEntries* entries, unsigned int* stop);

    // True when the first line is empty.
    bool GetHeader(CPDesjardinsHeader* header);
    // False at the end of the view and at lines of another shape. An amount
    // or balance that does not read throws (258, 11).
    bool GetEcriture(CPDesjardinsEcriture* entry);

private:
    // The next entry's fields, 1 to 14, where they stand; false at the end
    // of the view and at a line of another shape.
    bool ReadFields(std::string_view* texts);

    CPCSVStream* mView;
};
