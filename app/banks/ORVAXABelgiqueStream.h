#pragma once
// Readers of AXA Belgique's two ";"-separated statement exports (read with
// the view's separator): layout 1 with sixteen titles and more columns
// after them, layout 2 with ten titles and a separator after the last.
// Each entry line states the account's balance. The view is the caller's.

#include <string>

#include "framework/core/CPDate.h"

class CPCSVStream;

// The ten titles of AXA Belgique's second layout, which CBC's export shares
// (Mac Roman).
constexpr int kORVBelgianAccountTitles = 10;
const char* const* ORVBelgianAccountTitles();

struct ORVAXABelgique1Header {};
struct ORVAXABelgique2Header {};

struct ORVAXABelgique1Ecriture {
    CPDate date = 0;
    std::string label;  // Mac Roman, at most 255 characters
    double amount = 0;
    double balance = 0;
};
using ORVAXABelgique2Ecriture = ORVAXABelgique1Ecriture;

class ORVAXABelgique1Stream {
public:
    explicit ORVAXABelgique1Stream(CPCSVStream* view);

    // Lets no exception out; the view is left at its start.
    static bool IsGoodStream(CPCSVStream& view);

    bool GetHeader(ORVAXABelgique1Header* header);
    // False at the end of the view and at a line of fewer than ten fields.
    // A date that does not read throws (258, 9), an amount (258, 11).
    bool GetEcriture(ORVAXABelgique1Ecriture* entry);

private:
    CPCSVStream* mView;
    int mLineFields = 17;  // the fields of the last line split at once
};

class ORVAXABelgique2Stream {
public:
    explicit ORVAXABelgique2Stream(CPCSVStream* view);

    static bool IsGoodStream(CPCSVStream& view);

    bool GetHeader(ORVAXABelgique2Header* header);
    // False at the end of the view and at a line that is not eleven fields.
    bool GetEcriture(ORVAXABelgique2Ecriture* entry);

private:
    CPCSVStream* mView;
};
