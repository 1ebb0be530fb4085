#pragma once
// The records of the category-guessing analysis: the operations that match
// a date, the score of each category, and the outcome of one combination of
// weights.

#include <cstdint>

#include "app/records/ORVOperation.h"

struct TestCategoriesItem {
    unsigned int position = 0;  // in the account's operation walk
    Operation operation;
    std::int32_t count = 1;  // raised when equal items merge

    // By category id, then by label (plain, case-sensitive).
    static int sCompareItems(const TestCategoriesItem& a, const TestCategoriesItem& b);
};

struct TestCategoriesTotal {
    short categorie = 0;
    std::int32_t sameDayOfMonth = 0;
    std::int32_t sameDayOfWeek = 0;
    std::int32_t sameDayKindOfWeek = 0;
    std::int32_t sameMonth = 0;
    double result = 0;

    static int sCompareItems(const TestCategoriesTotal& a, const TestCategoriesTotal& b);
    // Larger results first; equal results compare equal.
    static int sCompareItemsByResult(const TestCategoriesTotal& a, const TestCategoriesTotal& b);
    static int sSearchCategorie(const TestCategoriesTotal& total, short categorie);
};

struct TestCategoriesStat {
    double weights[5] = {0, 0, 0, 0, 0};
    double meanRank = 0;
    std::int32_t worstRank = 0;
    std::int32_t firstHits = 0;
    std::int32_t firstThreeHits = 0;
    std::int32_t evaluated = 0;
    double gapDeviation = 0;
};
