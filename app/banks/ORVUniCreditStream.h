#pragma once
// A reader of UniCredit's statement export: ";"-separated, eight French
// titles (written with "_" for "é"), then one line an entry with its date,
// a label in three parts, its amount and its currency. The view is the
// caller's; the reader leaves ";" set on it.

#include <cstdint>
#include <string>

#include "framework/core/CPDate.h"

class CPCSVStream;

struct ORVUniCreditHeader {};

struct ORVUniCreditEcriture {
    CPDate date = 0;
    std::string label;  // the parts joined by spaces, at most 255 characters
    std::uint32_t currency = 0;
    double amount = 0;
};

class ORVUniCreditStream {
public:
    explicit ORVUniCreditStream(CPCSVStream* view);

    // Lets no exception out; the view is left at its start.
    static bool IsUniCreditStream(CPCSVStream& view);

    bool GetHeader(ORVUniCreditHeader* header);
    // False at the end of the view and at a line of fewer than eight
    // fields; fields after the eighth are passed over. A date that does not
    // read throws (258, 9), an amount (258, 11).
    bool GetEcriture(const ORVUniCreditHeader& header, ORVUniCreditEcriture* entry);

private:
    CPCSVStream* mView;
};
