// The amount nodes and the year, month and treasury-date nodes over the
// totals engine.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/properties/nodes/ORVMontantModelObjects.h"
#include "app/properties/nodes/ORVPeriodModelObjects.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/properties/nodes/ModelNodeTestSupport.h"
#include "tests/app/totals/TotauxTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

namespace {

// The category and the budget item that holds it have different numbers, so using one for the
// other would show up in the totals.
constexpr short kCourses = 7;
constexpr short kPosteMaison = 20;

// An amount property read into a double; NaN when the node answers false.
double AmountOrNaN(CPModelObject& node, unsigned int code)
{
    double amount = 0;
    long cell = CPModelCellOf(&amount);
    // The condition runs before either result is chosen, so the amount is read after the node has
    // filled it. NaN equals no number, so a refused read cannot pass for an expected amount, not
    // even zero.
    return node.GetObjectProperty(code, cell) ? amount : std::nan("");
}

std::unique_ptr<CPModelObject> Object(CPModelObject& node, unsigned int code)
{
    CPModelObject* out = nullptr;
    // This overload hands out an object and not a cell. The same code can answer one and refuse
    // the other: 'drpT' gives an amount but no object.
    if (!node.GetObjectProperty(code, &out))
        return nullptr;
    return std::unique_ptr<CPModelObject>(out);
}

// The generic codes a node answers, as a text of their initials.
std::string GenericAnswers(CPModelObject& node)
{
    std::string answered;
    unsigned char name[256];
    long cell = CPModelCellOf(name);
    if (node.GetObjectProperty(kCPObjectNameProperty, cell))
        answered += 'n';
    // Cleared because it still holds the address of the name buffer, and the next two codes are
    // asked for without one.
    cell = 0;
    if (node.GetObjectProperty(kCPObjectIndexProperty, cell))
        answered += 'x';
    if (node.GetObjectProperty(kCPObjectIDProperty, cell))
        answered += 'i';
    return answered;
}

}  // namespace

TEST(AmountNodes, ReadTheirCopiesByCodeAndTakeNoWrite)
{
    CPTempModelObject root(nullptr, 'root');
    ORVMontantPrevEngPointe three(&root, MontantSet(10.0, -3.0, 5.0));
    EXPECT_EQ(three.GetObjectType(), 0u);
    EXPECT_EQ(AmountOrNaN(three, 'pepP'), 10.0);
    EXPECT_EQ(AmountOrNaN(three, 'pepE'), -3.0);
    EXPECT_EQ(AmountOrNaN(three, 'pepT'), 5.0);
    // 10 - 3 + 5 gives 12: the amounts are added with their signs.
    EXPECT_EQ(AmountOrNaN(three, kORVPrevEngPointeSumProperty), 12.0);
    // Pins the last byte of the code, which lies outside ASCII.
    EXPECT_EQ(kORVPrevEngPointeSumProperty & 0xFF, 0xB7u);
    EXPECT_TRUE(std::isnan(AmountOrNaN(three, 'drTo')));
    long none = 0;
    EXPECT_FALSE(three.GetObjectProperty('pepP', none)) << "no buffer to read into";

    ORVMontantDepRec depRec(&root, ExtMontant(100.0, 40.0));
    // The expense is a positive 40 here and is subtracted: 100 - 40 gives 60. The three-part sets
    // below hold expenses as negative amounts and add them.
    EXPECT_EQ(AmountOrNaN(depRec, 'drTo'), 60.0);
    EXPECT_EQ(AmountOrNaN(depRec, 'drRe'), 100.0);
    EXPECT_EQ(AmountOrNaN(depRec, 'drDe'), 40.0);

    ExtMontantSet set;
    set.depense = MontantSet(-1.0, -2.0, -4.0);
    set.recette = MontantSet(8.0, 16.0, 32.0);
    auto parent = std::make_unique<ORVMontantDepRecPrevEngPointe>(&root, set);
    // The expenses come to -7 and the receipts to 56, and their signed sum is 49.
    EXPECT_EQ(AmountOrNaN(*parent, 'drpT'), 49.0);
    auto depenses = Object(*parent, 'drpD');
    auto recettes = Object(*parent, 'drpR');
    EXPECT_EQ(Object(*parent, 'drpT'), nullptr);
    // The parent goes before its children are read, which shows that they hold their own amounts
    // and do not look them up through it.
    parent.reset();
    ASSERT_TRUE(depenses && recettes);
    EXPECT_EQ(AmountOrNaN(*depenses, 'pepP'), -1.0) << "still readable once its parent is gone";
    EXPECT_EQ(AmountOrNaN(*recettes, kORVPrevEngPointeSumProperty), 56.0);

    double value = 1.0;
    // A valid buffer, so the refused writes below are not due to a missing value.
    const long cell = CPModelCellOf(&value);
    for (CPModelObject* node :
         {static_cast<CPModelObject*>(&three), static_cast<CPModelObject*>(&depRec), depenses.get()}) {
        EXPECT_EQ(GenericAnswers(*node), "");
        EXPECT_FALSE(node->SetObjectProperty('pepP', cell));
        // Each of the two codes can be read on at least one of these nodes; being readable does
        // not make it writable.
        EXPECT_FALSE(node->SetObjectProperty('drDe', cell));
        EXPECT_EQ(Name(*node), "");
    }
}

TEST(AmountNodes, TreasuryDateAddsItsDateToTheThreeAmounts)
{
    CPTempModelObject root(nullptr, 'root');
    // Larger than the biggest signed 32-bit number, 2,147,483,647, so a date passed through a
    // signed int would come back changed.
    const CPDate date = 3'500'000'000u;
    ORVTresorDateModelObject node(&root, date, MontantSet(1.0, 2.0, 4.0));
    long cell = 0;
    ASSERT_TRUE(node.GetObjectProperty('Date', cell));
    EXPECT_EQ(cell, static_cast<long>(date));
    unsigned int index = 0;
    ASSERT_TRUE(node.GetObjectIndex(&index));
    // The index is the date itself, not a rank among the dates.
    EXPECT_EQ(index, date);
    EXPECT_EQ(AmountOrNaN(node, kORVPrevEngPointeSumProperty), 7.0);
    EXPECT_EQ(GenericAnswers(node), "");
    EXPECT_FALSE(node.SetObjectProperty('Date', cell));
}

// The engine over one account's categories, with one budget item holding
// the category.
class PeriodNodes : public CalendarFixture {
protected:
    PeriodNodes()
    {
        FakeCompte::AddNamed(compte.GetCategories(), kCourses, "Courses");
        Poste poste;
        // A Pascal string: the first byte gives the length, 6 for "Maison". The hex escape ends
        // there because M is not a hex digit.
        unsigned char maison[] = "\x06Maison";
        budget.AddResource(kPosteMaison, maison, poste, nullptr);
        // Puts the category under the budget item, so that amounts booked on the category count in
        // the item's totals. This is done before the engine loads the budget.
        budget.SetSupResourceID(kCourses, kPosteMaison);
        engine.ITotaux();
        engine.LoadBilan();
        engine.LoadBudget();
    }

    FakeTotauxCompte compte;
    CPMemoryResourceStorage budgetStorage;
    CPResourceSet budgetIndex{budgetStorage, 'INDX', kCPVariableSize};
    FakeBudgetSet budget{budgetStorage, budgetIndex, compte.GetCategories()};
    // Declared after the account and the budget because it keeps using both: they are built before
    // it and destroyed after it.
    TestTotaux engine{{&compte}, &budget};
    CPTempModelObject root{nullptr, 'root'};
    const CPDate march2010 = CPGetDate(15, 3, 2010);
};

TEST_F(PeriodNodes, CategoryYearNamesItsMonthsAndReadsTheirTotals)
{
    // Two amounts for the same month with different signs and statuses: -40 engaged and 100
    // cleared, which makes the month's total 60.
    engine.AddToCategoriesTotaux(compte, kOpEngagee, kCourses, march2010, 3, false, -40.0, true);
    engine.AddToCategoriesTotaux(compte, kOpPointee, kCourses, march2010, 3, true, 100.0, true);
    ORVBilanYearModelObject year(&root, 2010, kCourses, &engine);
    EXPECT_EQ(Name(year), "2010");
    unsigned int index = 0;
    ASSERT_TRUE(year.GetObjectIndex(&index));
    EXPECT_EQ(index, 2010u);
    long cell = 0;
    ASSERT_TRUE(year.GetObjectProperty('Anne', cell));
    EXPECT_EQ(cell, 2010);
    // The count is 12 for each kind of month, even for the kinds this year refuses to make, so a
    // count does not promise that the months can be reached.
    for (unsigned int kind : {'MoiB', 'MoiD', 'MoiF'}) {
        unsigned int count = 0;
        ASSERT_TRUE(year.GetSubModelCount(kind, &count));
        EXPECT_EQ(count, 12u);
    }
    unsigned int count = 0;
    EXPECT_FALSE(year.GetSubModelCount('AnnB', &count));
    EXPECT_EQ(Sub(year, 'MoiF', 3), nullptr) << "a category year has category months only";

    auto march = Sub(year, 'MoiB', 3);
    ASSERT_TRUE(march);
    EXPECT_EQ(march->GetObjectType(), 0u);
    EXPECT_EQ(Name(*march), "Mars");
    EXPECT_EQ(AmountOrNaN(*march, 'drpT'), 60.0);
    auto depenses = Object(*march, 'drpD');
    ASSERT_TRUE(depenses);
    // The engaged part of the expenses holds the -40 alone; the 100 went to the receipts.
    EXPECT_EQ(AmountOrNaN(*depenses, 'pepE'), -40.0);
    cell = 0;
    ASSERT_TRUE(march->GetObjectProperty('Mois', cell));
    EXPECT_EQ(cell, 3);
    ASSERT_TRUE(march->GetObjectProperty('Anne', cell));
    EXPECT_EQ(cell, 2010);
    march.reset();
    EXPECT_EQ(AmountOrNaN(*depenses, 'pepE'), -40.0) << "the month's copy outlives it";

    // By name: case and accents ignored, the first match taken by position.
    struct Case {
        // The escape in the accented name stops before the v, which is not a hex digit. The last
        // two names check that a near miss and an empty name find no month.
        const char* name;
        unsigned int month;  // 0: none
    } cases[] = {{"mars", 3}, {"MARS", 3}, {"Mars", 3}, {"fevrier", 2}, {"F\x8Evrier", 2}, {"Marz", 0}, {"", 0}};
    for (const Case& c : cases) {
        auto found = Named(year, 'MoiB', c.name);
        if (c.month == 0) {
            EXPECT_EQ(found, nullptr) << c.name;
            continue;
        }
        ASSERT_TRUE(found) << c.name;
        unsigned int month = 0;
        ASSERT_TRUE(found->GetObjectIndex(&month));
        EXPECT_EQ(month, c.month) << c.name;
    }
    EXPECT_EQ(AmountOrNaN(*Named(year, 'MoiB', "mars"), 'drpT'), 60.0);
    EXPECT_EQ(Named(year, 'MoiF', "mars"), nullptr) << "the name is found, the kind is not this year's";
    EXPECT_EQ(Named(year, 'AnnB', "mars"), nullptr);

    // A month outside the year is made all the same, empty.
    auto thirteenth = Sub(year, 'MoiB', 13);
    ASSERT_TRUE(thirteenth);
    EXPECT_EQ(Name(*thirteenth), "");
    EXPECT_EQ(AmountOrNaN(*thirteenth, 'drpT'), 0.0);
    // 0x10003 is 65539, and cut down to 16 bits it would be 3, so a node that narrowed the number
    // too early would hand out March.
    EXPECT_EQ(Sub(year, 'MoiB', 0x10003), nullptr) << "no month wraps into another";

    // The generic property codes go unanswered although GetObjectIndex and GetObjectName both work
    // on the same node.
    EXPECT_EQ(GenericAnswers(year), "");
    EXPECT_EQ(GenericAnswers(*Sub(year, 'MoiB', 3)), "");
    cell = 2011;
    EXPECT_FALSE(year.SetObjectProperty('Anne', cell));
    EXPECT_FALSE(year.DeleteMySelf());
    CPModelObject* made = nullptr;
    EXPECT_FALSE(year.MakeNewObject('MoiB', &made));
}

TEST_F(PeriodNodes, BudgetMonthReadsAndWritesTheBudgetedValueLive)
{
    // Booked on the category but read below through the budget item, so it tests the link between
    // them as well as the total.
    engine.AddToPostesTotaux(compte, kOpPrevue, kCourses, march2010, 3, false, -25.0, true);
    ORVBudgetYearModelObject year(&root, 2010, kPosteMaison, &engine);
    auto march = Sub(year, 'MoiD', 3);
    ASSERT_TRUE(march);
    EXPECT_EQ(AmountOrNaN(*march, 'drpT'), -25.0);
    EXPECT_EQ(AmountOrNaN(*march, 'Bdgt'), 0.0) << "nothing budgeted yet";

    double budgeted = 250.0;
    // The budgeted value goes through the node to the engine, where the next month stays at 0 and
    // a newly made node for March reads the same 250.
    ASSERT_TRUE(march->SetObjectProperty('Bdgt', CPModelCellOf(&budgeted)));
    EXPECT_EQ(AmountOrNaN(*march, 'Bdgt'), 250.0);
    EXPECT_EQ(engine.GetBudgetValue(kPosteMaison, 3, 2010), 250.0) << "stored with the budget item";
    EXPECT_EQ(engine.GetBudgetValue(kPosteMaison, 4, 2010), 0.0);
    EXPECT_EQ(AmountOrNaN(*Sub(year, 'MoiD', 3), 'Bdgt'), 250.0);

    long cell = 4;
    EXPECT_FALSE(march->SetObjectProperty('Mois', cell));
    cell = 2011;
    EXPECT_FALSE(march->SetObjectProperty('Anne', cell));
    // A zero cell stands for a missing address, so it is refused and not taken as a budget of 0.
    EXPECT_FALSE(march->SetObjectProperty('Bdgt', 0L)) << "no value given";
    EXPECT_EQ(GenericAnswers(*march), "");

    // The other branches' months take no budget.
    ORVFiltresYearModelObject filtres(&root, 2010, 1, &engine);
    // The same kind of month that a category year refuses is the right one for a filter year.
    auto filtreMonth = Sub(filtres, 'MoiF', 3);
    ASSERT_TRUE(filtreMonth);
    EXPECT_EQ(AmountOrNaN(*filtreMonth, 'drpT'), 0.0);
    EXPECT_FALSE(filtreMonth->SetObjectProperty('Bdgt', CPModelCellOf(&budgeted)));
    // NaN means the read was refused: this month has no budget at all, unlike a budget month,
    // which answers 0 when nothing is set.
    EXPECT_TRUE(std::isnan(AmountOrNaN(*filtreMonth, 'Bdgt')));
}
