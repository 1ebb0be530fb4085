#pragma once
// One bank line downloaded for an account, as the reconciliation module
// keeps it in memory (ORVCompteTel): read from the account's downloaded-data
// file (ORVInternetDataFile.h), its flags carried back to that file by
// markers around its texts. Copied by value into and out of the arrays; all
// fields zero or empty after construction. Texts are length-prefixed Mac
// Roman.

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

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

// `lines` in the order of `less`, lines that tie keeping their order. A
// list already in that order is left as it is; otherwise their places are
// sorted and the records put in place along the permutation's cycles,
// each moved once.
template <class Less>
void ORVSortInternetLines(std::vector<ORVInternetDataItem>& lines, Less less)
{
    if (std::is_sorted(lines.begin(), lines.end(), less))
        return;
    std::vector<std::uint32_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::uint32_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return less(lines[a], lines[b]); });
    // order[i] is the place of the record that goes to i.
    for (std::uint32_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        const ORVInternetDataItem first = lines[start];
        std::uint32_t to = start;
        for (std::uint32_t from = order[to]; from != start; from = order[to]) {
            lines[to] = lines[from];
            order[to] = to;
            to = from;
        }
        lines[to] = first;
        order[to] = to;
    }
}
