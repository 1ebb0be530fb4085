#pragma once
// The category-guessing analysis of one account: how well the category of a
// small everyday expense could be guessed from the operations of the past
// year that share its day of the month, day of the week, kind of day and
// month, over a grid of five weights. No command calls it. The account's
// form without arguments writes the grid to a file the user names.

#include "framework/core/CPCollections.h"

class CPTabCrStream;
class ORVCompteStore;
struct TestCategoriesItem;
struct TestCategoriesTotal;

class ORVCategoryAnalysis {
public:
    // The store is not owned.
    explicit ORVCategoryAnalysis(ORVCompteStore& store) : mStore(store) {}
    ORVCategoryAnalysis(const ORVCategoryAnalysis&) = delete;
    ORVCategoryAnalysis& operator=(const ORVCategoryAnalysis&) = delete;

    // The grid of 3125 combinations of weights, as tab-separated lines.
    void TestCategories(CPTabCrStream& out);
    // The scores of the categories for one date, best first (expenses or
    // receipts); the report is optional.
    void TestCategories(bool expense, unsigned int date, double sameDayOfMonth, double sameDayOfWeek,
                        double sameDayKindOfWeek, double sameMonth, double sameSpecialMonth,
                        CPArray_T<TestCategoriesTotal>& totals, CPTabCrStream* report);
    // The matching operations sorted and merged; the report is optional.
    void TestCategories(CPArray_T<TestCategoriesItem>& items, CPTabCrStream* report);

private:
    ORVCompteStore& mStore;
};
