// The group's tables of deals by category, assignment and third party over
// a member account in memory: their lines are the group's deals alone, a
// deal's lines without a third party go to "Non défini" of the table by
// third party and those without a category to no column of the table by
// category; titles, print format and slots; the settings the last one
// closed leaves to the next.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/group/analyses/ORVUserAffairesSuiviCroise.h"
#include "framework/core/CPDate.h"
#include "system/MacRoman.h"
#include "tests/app/displays/PeriodTableTestSupport.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"
#include "app/group/document/ORVUserModuleRegistry.h"

namespace user_affaires_suivi_croise_testing {

// No currency pop-up, as in a window of its own.
template <class Table>
class Windowless : public Table {
public:
    using Table::Table;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

// The member's entries; the group bears the same names, but for the deal
// only the member knows.
constexpr short kVentes = 1, kLoyer = 2;                        // categories
// These ids are the member's: they go to FakeCompte::AddNamed and into the lines that Add posts.
// The tables are read by name instead, through Row and Column, so the tests do not rely on the
// group numbering its entries the same way.
constexpr short kNord = 1;                                      // assignments
constexpr short kAlpha = 1;                                     // third parties
constexpr short kChantier = 1, kSalon = 2, kOrphanAffaire = 3;  // deals

// Each test starts from a fresh group and one open member account. Lines go in through Add, a
// table is built by Make, and Row, Column and Cell read it back. A table works on the group it was
// constructed with, so it must be gone before TearDown destroys the world; a local of the test
// body always is.
class UserAffairesSuiviCroise : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        world = std::make_unique<EngineGroup>(root);
        ORVUserPreferences& group = *world->group;
        for (const char* name : {"Ventes", "Loyer"})
            group.GetCategories().AddResource(group.GetCategories().GetUniqueID(), PStr(name), Categorie(), nullptr);
        group.GetAffectations().AddResource(group.GetAffectations().GetUniqueID(), PStr("Nord"), Affectation(),
                                            nullptr);
        auto alpha = std::make_unique<UserTiers>();
        // The set returned by GetTiers is cast to its typed form to reach AddResource for
        // UserTiers records. A reference cast throws std::bad_cast if the set is of another type,
        // so a mismatch stops the test here.
        auto& tiers = dynamic_cast<CPResourceSet_T<UserTiers>&>(group.GetTiers());
        tiers.AddResource(tiers.GetUniqueID(), PStr("Alpha"), *alpha, nullptr);
        auto& affaires = dynamic_cast<CPResourceSet_T<UserAffaire>&>(group.GetAffaires());
        for (const char* name : {"Chantier", "Salon"})
            affaires.AddResource(affaires.GetUniqueID(), PStr(name), UserAffaire(), nullptr);
        member = &world->AddMember("Courant");
        FakeCompte::AddNamed(member->GetCategories(), kVentes, "Ventes");
        FakeCompte::AddNamed(member->GetCategories(), kLoyer, "Loyer");
        FakeCompte::AddNamed(member->GetAffectations(), kNord, "Nord");
        FakeCompte::AddNamed(member->GetTiers(), kAlpha, "Alpha");
        FakeCompte::AddNamed(member->GetAffaires(), kChantier, "Chantier");
        FakeCompte::AddNamed(member->GetAffaires(), kSalon, "Salon");
        // The names already in both lists are paired, not doubled: the group had two deals before
        // this call and still has two after it, as the first test checks with three rows, Total
        // included.
        world->Open("Courant");
        // Opening merges the member's lists into the group's: added after.
        FakeCompte::AddNamed(member->GetAffaires(), kOrphanAffaire, "Inconnue");
    }
    void TearDown() override
    {
        // The world was built on the temporary folder's root, so it goes before the base class
        // tears the folder down.
        world.reset();
        TemporaryFolderTest::TearDown();
    }

    // Posts one line to the member, dated the 15th of the month in 2024 and so inside Make's
    // default period. An id of 0 means none: Add(40, kChantier, 0, 0, 0) has a deal but no
    // category, third party or assignment.
    void Add(double amount, short affaire, short categorie, short tiers, short affectation, unsigned short month = 2)
    {
        Operation op = MakeOperation(amount, categorie, month, CPGetDate(15, month, 2024), kOpPointee);
        op.affaire = affaire;
        op.tiers = tiers;
        op.affectation = affectation;
        member->AddAndSend(op);
    }
    // The order matters: construction, IUserSuiviCroise, the period, then PeriodChanged. GetPeriod
    // returns a reference, so assigning to it tells the table nothing; PeriodChanged is what makes
    // it take up the new months.
    template <class Table>
    std::unique_ptr<Windowless<Table>> Make(bool registered = true, unsigned short lastMonth = 12)
    {
        auto table = std::make_unique<Windowless<Table>>(*world->group, registered);
        table->IUserSuiviCroise(nullptr);
        table->GetPeriod() = CPMonthPeriod(1, 2024, lastMonth, 2024);
        table->PeriodChanged();
        return table;
    }
    // Goes from the name to its id in the set of deals, then from the id to the header's index.
    // Look the index up again after the list of deals changes.
    static int Row(ORVUserSuiviCroise& table, const char* name)
    {
        return table.GetRows().GetHeaderIndex(table.GetSet1().GetResourceID(PStr(name)));
    }
    // The second set depends on the table: categories, assignments or third parties. "Non défini"
    // and Total are headers without an entry in it, so they are reached by position, not by this
    // lookup.
    static int Column(ORVUserSuiviCroise& table, const char* name)
    {
        return table.GetColumns().GetHeaderIndex(table.GetSet2().GetResourceID(PStr(name)));
    }
    // Headers count from 1 and Total comes last, so its index equals their number. For the rows
    // Chantier, Salon and Total, that is 3.
    static int TotalColumn(ORVUserSuiviCroise& table) { return table.GetColumns().GetNbOfHeaders(); }
    static int TotalRow(ORVUserSuiviCroise& table) { return table.GetRows().GetNbOfHeaders(); }
    // Amounts of the Total row come from GetNumTotal, which is asked by column alone; the other
    // rows go through GetNumData. Total row with Total column therefore gives the grand total.
    static double Cell(ORVUserSuiviCroise& table, int row, int column)
    {
        if (row == TotalRow(table))
            return table.GetTable().GetNumTotal(column, 1, nullptr, nullptr, nullptr);
        return table.GetTable().GetNumData(row, column, 1, nullptr, nullptr, nullptr);
    }
    // The name comes back as a Pascal string in Mac Roman, length byte first, hence the 256 bytes
    // for at most 255 characters. It is converted to compare with accented UTF-8 literals.
    static std::string Title(ORVUserSuiviCroise& table)
    {
        unsigned char title[256] = {0};
        return MacRomanToUtf8(Bytes(table.GetWindow()->GetName(title)));
    }

    // Declared before the world, so it is built first and destroyed last.
    PeriodTableEnvironment environment;
    std::unique_ptr<EngineGroup> world;
    // Owned by the world, and dangling once that is reset.
    GroupMemberCompte* member = nullptr;
};

TEST_F(UserAffairesSuiviCroise, EachTableCrossesTheGroupsDealsWithItsListUnderItsTitle)
{
    using Maker = std::function<std::unique_ptr<ORVUserSuiviCroise>()>;
    // The argument is a null pointer used for its type alone: the lambda deduces Table from it and
    // never dereferences it. The Maker it returns builds the table when its case runs, not when
    // the array is filled.
    const auto make = [this]<class Table>(Table*) -> Maker {
        return [this] { return std::unique_ptr<ORVUserSuiviCroise>(Make<Table>().release()); };
    };
    // The header counts follow from SetUp: Ventes, Loyer and Total make 3; Nord and Total make 2;
    // Alpha, "Non défini" and Total make 3.
    const struct {
        Maker make;
        const char* columns;
        int columnHeaders;  // the entries, "Non défini" where there is one, Total
        ORVUserSuiviCroiseSlot slot;
        const char* title;
    } cases[] = {
        {make((ORVUserAffairesCategoriesSuiviCroise*)nullptr), "Catégories", 3, kSuiviCroiseAffairesCategories,
         "Groupe (Suivi des affaires par catégories) - Janvier/Décembre 2024 - HT"},
        {make((ORVUserAffairesAffectationsSuiviCroise*)nullptr), "Affectations", 2, kSuiviCroiseAffairesAffectations,
         "Groupe (Suivi des affaires par affectations) - Janvier/Décembre 2024 - HT"},
        {make((ORVUserAffairesTiersSuiviCroise*)nullptr), "Tiers", 3, kSuiviCroiseAffairesTiers,
         "Groupe (Suivi des affaires par tiers) - Janvier/Décembre 2024 - HT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::unique_ptr<ORVUserSuiviCroise> table = c.make();
        unsigned char name[256] = {0};
        EXPECT_EQ(MacRomanToUtf8(Bytes(table->GetHandler1().GetResourcesName(name))), "Affaires");
        // Emptying the length byte keeps the first handler's name from being taken for the
        // second's.
        name[0] = 0;
        EXPECT_EQ(MacRomanToUtf8(Bytes(table->GetHandler2().GetResourcesName(name))), c.columns);
        // The addresses are compared: the rows come from the group's own set, not from a copy of
        // it.
        EXPECT_EQ(&table->GetSet1(), &world->group->GetAffaires());
        EXPECT_EQ(TotalRow(*table), 3) << "the group's two deals and Total";
        EXPECT_EQ(TotalColumn(*table), c.columnHeaders);
        EXPECT_EQ(Title(*table), c.title);
        EXPECT_EQ(table->GetModuleID(), 1023) << "the deal window's print format";
        EXPECT_EQ(table->GetKind(), kORVUserSuiviCroiseKind);
        EXPECT_EQ(world->group->GetModuleRegistry().suiviCroise[c.slot], table.get());
        // The test owns the table and the registry merely points to it, so destroying the table
        // has to empty the slot, or the group would be left with a dangling pointer.
        table.reset();
        EXPECT_EQ(world->group->GetModuleRegistry().suiviCroise[c.slot], nullptr);
    }
}

TEST_F(UserAffairesSuiviCroise, ADealsLinesWithoutThirdPartyAreUndefinedAndWithoutCategoryInNoColumn)
{
    Add(100, kChantier, kVentes, kAlpha, kNord);
    Add(40, kChantier, 0, 0, 0);                      // a deal, and nothing else
    Add(-25, kSalon, kLoyer, 0, kNord);               // a deal without third party
    Add(500, 0, kVentes, kAlpha, kNord);              // no deal
    Add(70, kOrphanAffaire, kVentes, kAlpha, kNord);  // a deal only the member knows

    auto byTiers = Make<ORVUserAffairesTiersSuiviCroise>();
    // "Non défini" stands just before Total: of the three columns here it is the second.
    const int undefined = TotalColumn(*byTiers) - 1;
    unsigned char name[256] = {0};
    EXPECT_EQ(MacRomanToUtf8(Bytes(byTiers->GetColumns().GetHeaderName(undefined, name, nullptr, nullptr))),
              "Non défini");
    EXPECT_DOUBLE_EQ(Cell(*byTiers, Row(*byTiers, "Chantier"), Column(*byTiers, "Alpha")), 100);
    EXPECT_DOUBLE_EQ(Cell(*byTiers, Row(*byTiers, "Chantier"), undefined), 40);
    EXPECT_DOUBLE_EQ(Cell(*byTiers, Row(*byTiers, "Salon"), undefined), -25);
    // 100 + 40 - 25 = 115. The 500 has no deal, and the 70 names a deal the group does not have
    // yet.
    EXPECT_DOUBLE_EQ(Cell(*byTiers, TotalRow(*byTiers), TotalColumn(*byTiers)), 115)
        << "neither the lines without deal nor the member's own deal count";

    auto byCategory = Make<ORVUserAffairesCategoriesSuiviCroise>();
    const int chantier = Row(*byCategory, "Chantier");
    EXPECT_DOUBLE_EQ(Cell(*byCategory, chantier, Column(*byCategory, "Ventes")), 100);
    EXPECT_DOUBLE_EQ(Cell(*byCategory, chantier, Column(*byCategory, "Loyer")), 0);
    // The same row adds up to 140 in the table by third party, where the 40 has a column to go to.
    EXPECT_DOUBLE_EQ(Cell(*byCategory, chantier, TotalColumn(*byCategory)), 100)
        << "the line without category counts in no column";
    EXPECT_DOUBLE_EQ(Cell(*byCategory, Row(*byCategory, "Salon"), Column(*byCategory, "Loyer")), -25);
    // 100 - 25 = 75.
    EXPECT_DOUBLE_EQ(Cell(*byCategory, TotalRow(*byCategory), TotalColumn(*byCategory)), 75);

    auto byAffectation = Make<ORVUserAffairesAffectationsSuiviCroise>();
    // The 100 and the -25 both bear Nord; the 40 has no assignment, so it is left out here too.
    EXPECT_DOUBLE_EQ(Cell(*byAffectation, TotalRow(*byAffectation), TotalColumn(*byAffectation)), 75);

    // A deal the group takes in gets its line.
    auto& affaires = dynamic_cast<CPResourceSet_T<UserAffaire>&>(world->group->GetAffaires());
    // The table by third party is already open and no line is posted again: the 70 sent earlier
    // counts as soon as a deal of the group bears the name the member gave it.
    affaires.AddResource(affaires.GetUniqueID(), PStr("Inconnue"), UserAffaire(), nullptr);
    EXPECT_EQ(TotalRow(*byTiers), 4);
    EXPECT_DOUBLE_EQ(Cell(*byTiers, Row(*byTiers, "Inconnue"), Column(*byTiers, "Alpha")), 70);
}

TEST_F(UserAffairesSuiviCroise, TheTableByCategoryClosedLastLeavesItsPeriodToTheTableByAssignment)
{
    auto byCategory = Make<ORVUserAffairesCategoriesSuiviCroise>(true, 12);
    // Differs from the full year set by Make at both ends, so the months read below can be told
    // from it.
    byCategory->GetPeriod() = CPMonthPeriod(4, 2024, 9, 2024);
    byCategory->PeriodChanged();
    // The table is ended and destroyed before the next is built, so the period has to pass through
    // what the group keeps, not through a table still open.
    byCategory->Ending();
    byCategory.reset();
    // Built without Make, which would overwrite the very period this test reads: what is seen here
    // is what the constructor took up.
    auto byAffectation = std::make_unique<Windowless<ORVUserAffairesAffectationsSuiviCroise>>(*world->group, true);
    unsigned short first = 0, last = 0, year = 0;
    byAffectation->GetPeriod().GetBeginMonthYear(&first, &year);
    byAffectation->GetPeriod().GetEndMonthYear(&last, &year);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 9);
    byAffectation.reset();

    // An unregistered table takes no slot and stores nothing.
    auto unregistered = std::make_unique<Windowless<ORVUserAffairesTiersSuiviCroise>>(*world->group, false);
    EXPECT_EQ(world->group->GetModuleRegistry().suiviCroise[kSuiviCroiseAffairesTiers], nullptr);
    EXPECT_EQ(ORVGetUserAffairesSuiviCroise(*world->group, ORVUserSuiviAffairesKind::Tiers), nullptr);
    // Ends in February, where the registered tables ended in September, so the stored end month
    // tells which of them wrote it.
    unregistered->GetPeriod() = CPMonthPeriod(1, 2024, 2, 2024);
    unregistered->Ending();
    unregistered.reset();
    ORVCompteBilanCroisePrefs stored;
    world->group->GetPrefs(&stored);
    CPMonthPeriod period;
    // The preferences hold the end as a date, which the period turns back into a month. A 2 here
    // would mean that the unregistered table had stored its settings.
    period.SetEndDate(stored.period.end);
    period.GetEndMonthYear(&last, &year);
    EXPECT_EQ(last, 9);
}

}  // namespace user_affaires_suivi_croise_testing
