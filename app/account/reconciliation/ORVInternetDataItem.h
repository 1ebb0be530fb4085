#pragma once
// One bank line downloaded for an account, as the reconciliation module
// sees it (ORVCompteTel): read from the account's downloaded-data file
// (ORVInternetDataFile.h), its flags carried back to that file by markers
// around its texts. Copied by value into and out of the arrays of lines,
// which hold it packed (ORVInternetLines.h); all fields zero or empty after
// construction. Texts are length-prefixed Mac Roman.

#include <cstdint>

#include "framework/core/CPDate.h"

inline constexpr std::uint32_t kORVInternetLineKind = 'OPER';  // a line of the account's statement
inline constexpr std::uint32_t kORVInternetCardKind = 'ECCB';  // a card-outstanding line

inline constexpr unsigned char kORVInternetNumberMax = 20;
inline constexpr unsigned char kORVInternetLabelMax = 128;

struct ORVInternetDataItem {
    bool deleted = false;    // gone from the views; the next rewrite drops its record
    bool marked = false;     // card lines: dealt with in the card views
    bool forgotten = false;  // shown, but skipped by the search for the next line
    bool added = false;      // an operation was made of it
    std::int32_t id = 0;     // its record's byte position in the file when last read
    std::uint32_t kind = 0;  // kORVInternetLineKind or kORVInternetCardKind
    CPDate date = 0;
    double amount = 0;                                      // expenses below 0
    unsigned char number[kORVInternetNumberMax + 1] = {0};  // piece or cheque number; card number for card lines
    unsigned char label[kORVInternetLabelMax + 1] = {0};
    unsigned char label2[kORVInternetLabelMax + 1] = {0};
};
