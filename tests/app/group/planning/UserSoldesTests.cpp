// The group's balances over member accounts in memory: the figures of an
// open account, of a closed one from its member entry and of a protected
// one, the status lines and the colours, the cells that open a detail or a
// register panel, the commands and the settings record.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/details/ORVCompteDetailFilters.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/group/planning/ORVUserSoldes.h"
#include "framework/core/CPBridge.h"
#include "framework/lists/CPTableView.h"
#include "tests/app/group/planning/PlanningTestSupport.h"
#include "tests/app/group/planning/PortfolioTestSupport.h"
#include "app/group/document/ORVUserModuleRegistry.h"

namespace {

// Answers no currency menu control, so the module runs without one and a test sets the currency
// through SetDeviseCode. The inherited constructors keep the group and registration arguments that
// Make passes.
class TestUserSoldes : public ORVUserSoldes {
public:
    using ORVUserSoldes::ORVUserSoldes;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

// An account that records the register panels it is asked to show.
class ListingCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    // Only records the number, so a test can check which panels were asked for and in what order.
    void DoUserShowListe(short list) override { panels.push_back(list); }
    std::vector<short> panels;
};

// Puts member accounts in a group in memory and reads the balances through the module's table. A
// test prepares accounts and entries first, then calls Make. Rows follow the order in which the
// members were added, with the total row after the last one.
class UserSoldes : public PortfolioFixture {
protected:
    // The view refers to the module and is declared after it, so it is destroyed first. Both are
    // held by pointer, so their addresses stay the same when a Made is returned.
    struct Made {
        std::unique_ptr<TestUserSoldes> module;
        std::unique_ptr<PlanningSheetView<TestUserSoldes>> view;
    };
    Made Make(bool registered = true)
    {
        Made made;
        made.module = std::make_unique<TestUserSoldes>(*group, registered);
        made.view = std::make_unique<PlanningSheetView<TestUserSoldes>>(*made.module);
        made.module->ISoldeGlobal(nullptr);
        // Comes last, once the module is initialised and has its view, so that reads start from
        // the accounts as the test prepared them.
        made.module->GetTable().CellsChanged();
        return made;
    }
    static double Cell(TestUserSoldes& module, int row, int column, short line = 1)
    {
        return module.GetTable().GetNumData(row, column, line, nullptr, nullptr, nullptr);
    }
    // The member entry of a closed account with figures of its own.
    void SetEntry(short position, bool solde, bool password, short devise = 1)
    {
        // Starts from the entry the group already holds, so fields not set below keep their
        // values.
        UserCompte entry;
        ASSERT_TRUE(group->GetCompteInfos(position, &entry));
        entry.solde = solde ? 1 : 0;
        entry.hasPassword = password ? 1 : 0;
        entry.devise = devise;
        entry.reports = MontantSet(1, 2, 100);
        entry.sums = MontantSet(-5, -20, -30);
        entry.plusValues = MontantSet(0, 0, 4);
        ASSERT_TRUE(group->SetCompteInfos(position, entry));
    }
    // Whether the cell takes the colour of the group's entry.
    bool HasColor(TestUserSoldes& module, int row, int column, short line, short entry)
    {
        // An unlikely starting colour, different from the zeroes in expected, so a call that sets
        // no colour cannot pass for a match by both being blank.
        RGBColor color{1, 2, 3};
        module.GetTable().GetNumData(row, column, line, &color, nullptr, nullptr);
        RGBColor expected{};
        return group->GetColor(entry, &expected, nullptr) && expected.red == color.red &&
               expected.green == color.green && expected.blue == color.blue;
    }
};

TEST_F(UserSoldes, ClosedAccountsShowTheirEntrysFiguresUnlessProtectedOrLeftOut)
{
    AddDevise(2, "USD", 2);
    auto libre = Member("Libre.cpt", kORVUserSoldesKind);
    auto protege = Member<ListingCompte>("Protege.cpt", kORVUserSoldesKind);
    auto exclu = Member("Exclu.cpt", kORVUserSoldesKind);
    // Positions are looked up while the test still owns the accounts, before any is moved into
    // Open.
    SetEntry(PositionOf(*libre), true, false, 2);  // in dollars
    SetEntry(PositionOf(*protege), true, true);
    SetEntry(PositionOf(*exclu), false, false);
    Made made = Make();
    TestUserSoldes& module = *made.module;
    // Three accounts and the total row.
    ASSERT_EQ(module.GetRows().GetNbOfHeaders(), 4);

    // 100 + 2 + 1 carried forward, in euros at two euros a dollar.
    EXPECT_DOUBLE_EQ(Cell(module, 1, kSoldesColReport), 103 * 2);
    EXPECT_DOUBLE_EQ(Cell(module, 1, kSoldesColSomme), -55 * 2);
    EXPECT_DOUBLE_EQ(Cell(module, 1, kSoldesColTotal), (103 - 55 + 4) * 2);
    // The bank balance counts cleared amounts alone: 74 dollars, or 148 euros.
    EXPECT_DOUBLE_EQ(Cell(module, 1, kSoldesColBanque), (100 - 30 + 4) * 2);
    // The real balance adds the committed amounts to the cleared ones: 74 + 2 - 20 = 56 dollars,
    // or 112 euros.
    EXPECT_DOUBLE_EQ(Cell(module, 1, kSoldesColReel), (100 - 30 + 4 + 2 - 20) * 2);
    EXPECT_DOUBLE_EQ(Cell(module, 1, kSoldesColFinal), (103 - 55 + 4) * 2);
    // Both accounts keep their rows but show zero in every column: row 2 because its entry has a
    // password, row 3 because its entry is marked as left out.
    for (int column = 1; column <= kSoldesColumns; ++column) {
        EXPECT_DOUBLE_EQ(Cell(module, 2, column), 0) << column;
        EXPECT_DOUBLE_EQ(Cell(module, 3, column), 0) << column;
    }
    // The first account alone feeds the total: 103 dollars at 2 make 206.
    EXPECT_DOUBLE_EQ(module.GetTable().GetNumTotal(kSoldesColReport, 1, nullptr, nullptr, nullptr), 206);

    // Once open, the protected account shows its own figures.
    protege->reports = MontantSet(0, 0, 40);
    ListingCompte* open = Open(std::move(protege));
    // Opening an account is followed by an explicit refresh here, unlike the change of
    // carried-forward amounts further down.
    module.GetTable().CellsChanged();
    EXPECT_DOUBLE_EQ(Cell(module, 2, kSoldesColReport), 40);
    EXPECT_DOUBLE_EQ(Cell(module, 2, kSoldesColBanque), 40);
    unsigned char name[256] = {0};
    unsigned char face = 0;
    module.GetRows().GetHeaderName(2, name, &face, nullptr);
    // A bold name marks an open account.
    EXPECT_EQ(face, kCPTableBoldFace);
    // Cleared so that the bold face of row 2 cannot be mistaken for that of row 1.
    face = 0;
    module.GetRows().GetHeaderName(1, name, &face, nullptr);
    EXPECT_NE(face, kCPTableBoldFace);

    // Its carried-forward amounts changed: the cells follow.
    open->SetReportValues(MontantSet(0, 0, 70));
    // No CellsChanged comes before this read: the change made through the account has to reach the
    // table by itself.
    EXPECT_DOUBLE_EQ(Cell(module, 2, kSoldesColReport), 70);
}

TEST_F(UserSoldes, StatusLinesSplitTheFiguresAndEachBalanceStandsOnItsOwnLine)
{
    auto libre = Member("Libre.cpt", kORVUserSoldesKind);
    SetEntry(PositionOf(*libre), true, false);
    Made made = Make();
    TestUserSoldes& module = *made.module;
    // Both start at the opposite of what is expected, so a call that leaves them alone fails.
    bool enabled = false, checked = true;
    ASSERT_TRUE(module.GetCommandState(kUserSoldesStatusLinesCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(checked);
    EXPECT_EQ(made.view->view.GetNbOfLines(), 1);
    module.DoCommand(kUserSoldesStatusLinesCommand);
    EXPECT_TRUE(module.GetShowStatus());
    // One line becomes three, one for each status.
    EXPECT_EQ(made.view->view.GetNbOfLines(), 3);

    EXPECT_DOUBLE_EQ(Cell(module, 1, kSoldesColReport, 1), 100);
    EXPECT_DOUBLE_EQ(Cell(module, 1, kSoldesColReport, 2), 2);
    EXPECT_DOUBLE_EQ(Cell(module, 1, kSoldesColReport, 3), 1);
    struct Case {
        int column;
        short line;  // the one line with a value
        double value;
    };
    for (Case c : {Case{kSoldesColBanque, 1, 74}, Case{kSoldesColReel, 2, 56}, Case{kSoldesColFinal, 3, 52}})
        for (short line = 1; line <= 3; ++line)
            EXPECT_DOUBLE_EQ(Cell(module, 1, c.column, line), line == c.line ? c.value : 0)
                << c.column << " " << line;
    unsigned char name[256] = {0};
    EXPECT_EQ(CPPStringToUtf8(module.GetTable().GetLineName(1, name, nullptr)), "Pointé");
    EXPECT_EQ(module.GetTable().GetLineSymbol(1, nullptr), 0xC3);
    EXPECT_EQ(module.GetTable().GetLineSymbol(3, nullptr), '?');
    // Line colours: the statuses' own.
    EXPECT_TRUE(HasColor(module, 1, kSoldesColReport, 2, 4));
    EXPECT_TRUE(HasColor(module, 1, kSoldesColBanque, 1, 5));

    // The command is a toggle: the second call brings back the single line with its plain name and
    // blank symbol.
    module.DoCommand(kUserSoldesStatusLinesCommand);
    EXPECT_EQ(CPPStringToUtf8(module.GetTable().GetLineName(1, name, nullptr)), "Montant");
    EXPECT_EQ(module.GetTable().GetLineSymbol(1, nullptr), ' ');
}

TEST_F(UserSoldes, ANegativeTotalTakesTheNegativeColourAndZeroThePositiveOne)
{
    auto moins = Member("Moins.cpt", kORVUserSoldesKind);
    auto rien = Member("Rien.cpt", kORVUserSoldesKind);
    // Set before Open, which takes the account over.
    moins->reports = MontantSet(0, 0, -10);
    Open(std::move(moins));
    Open(std::move(rien));
    Made made = Make();
    EXPECT_TRUE(HasColor(*made.module, 1, kSoldesColTotal, 1, 1));
    // Together with the line above, shows that entries 1 and 2 are different colours, without
    // which the match would prove little.
    EXPECT_FALSE(HasColor(*made.module, 1, kSoldesColTotal, 1, 2));
    EXPECT_TRUE(HasColor(*made.module, 2, kSoldesColTotal, 1, 2));
    // The final balance of this row is -10 too, yet it takes entry 3: this column has a colour of
    // its own whatever the sign.
    EXPECT_TRUE(HasColor(*made.module, 1, kSoldesColFinal, 1, 3));
}

TEST_F(UserSoldes, CellsOpenTheirAccountsDetailOrRegisterPanelAndTheTotalRowTheGroupsDetail)
{
    auto ferme = Member("Ferme.cpt", kORVUserSoldesKind);
    auto exclu = Member("Exclu.cpt", kORVUserSoldesKind);
    // This account is opened but takes no part in the balances. It still has row 2, which puts the
    // open account on row 3 and the total on row 4.
    group->CheckModule(PositionOf(*exclu), kORVUserSoldesKind, false);
    auto ouvert = Member<ListingCompte>("Ouvert.cpt", kORVUserSoldesKind);
    Open(std::move(exclu));
    ListingCompte* open = Open(std::move(ouvert));
    Made made = Make();
    ORVUserSoldesTable& table = made.module->GetTable();

    // Compared as a difference, so beeps from the preparation do not matter.
    const int beeps = planning.feedback->beeps;
    // Row 1 is a closed account: there is nothing to open, so the answer is null with one beep.
    EXPECT_EQ(table.OpenCell(1, kSoldesColSomme, 1, false), nullptr);
    EXPECT_EQ(planning.feedback->beeps, beeps + 1);

    EXPECT_EQ(table.OpenCell(3, kSoldesColReport, 1, false), nullptr);
    EXPECT_EQ(table.OpenCell(3, kSoldesColPlusValue, 1, false), nullptr);
    // The carried-forward column asks for panel 1 and the gains column for panel 3. Both answer
    // null because the account shows the panel and no cell viewer is made.
    EXPECT_EQ(open->panels, (std::vector<short>{1, 3}));
    struct Case {
        int column;
        unsigned short mask;
    };
    // Bit 4 is cleared, 2 committed and 1 planned, so each mask matches what its balance adds up:
    // 4 for the bank, 4 + 2 for the real one and all three for the final one.
    for (Case c : {Case{kSoldesColSomme, 7}, Case{kSoldesColTotal, 7}, Case{kSoldesColBanque, 4},
                   Case{kSoldesColReel, 6}, Case{kSoldesColFinal, 7}}) {
        std::unique_ptr<CPCellViewer> cell = table.OpenCell(3, c.column, 1, false);
        auto* filter = dynamic_cast<ORVCompteDetailFilter*>(cell.get());
        ASSERT_NE(filter, nullptr) << c.column;
        // Compares addresses: the filter must refer to this very account and not to a copy.
        EXPECT_EQ(&filter->compte, open);
        EXPECT_EQ(filter->statusMask, c.mask) << c.column;
        EXPECT_EQ(filter->montantType, kMontantBoth);
    }
    // The viewer lives only until the end of this expression, which is enough for a test against
    // null.
    EXPECT_NE(dynamic_cast<ORVCompteSoldeDetailFilter*>(table.OpenCell(3, kSoldesColReel, 1, false).get()), nullptr);
    // With status lines, a figure's line gives its status.
    made.module->SetShowStatus(true);
    std::unique_ptr<CPCellViewer> committed = table.OpenCell(3, kSoldesColSomme, 2, false);
    ASSERT_NE(dynamic_cast<ORVDetailFilter*>(committed.get()), nullptr);
    EXPECT_EQ(dynamic_cast<ORVDetailFilter*>(committed.get())->statusMask, 2);
    made.module->SetShowStatus(false);

    const int total = 4;
    // Panels belong to one account, so on the total row these two columns open nothing.
    EXPECT_EQ(table.OpenCell(total, kSoldesColReport, 1, false), nullptr);
    EXPECT_EQ(table.OpenCell(total, kSoldesColPlusValue, 1, false), nullptr);
    std::unique_ptr<CPCellViewer> bank = table.OpenCell(total, kSoldesColBanque, 1, false);
    auto* groupFilter = dynamic_cast<ORVUserSoldeDetailFilter*>(bank.get());
    ASSERT_NE(groupFilter, nullptr);
    EXPECT_EQ(groupFilter->statusMask, 4);
    // On the total row, movements and balances use different filter types, as they do for a single
    // account.
    EXPECT_NE(dynamic_cast<ORVUserSumDetailFilter*>(table.OpenCell(total, kSoldesColSomme, 1, false).get()), nullptr);
}

TEST_F(UserSoldes, TheSettingsRecordComesBackWithTheDisplayAndTheCurrency)
{
    AddDevise(2, "USD", 2);
    ORVUserSoldesPrefs stored;
    stored.display = 2;
    // Stored before the module exists, since the module takes up its display from the record as it
    // starts.
    group->SetPrefs(stored);
    {
        // The inner block makes sure the module is destroyed before the registry is checked.
        Made made = Make();
        EXPECT_EQ(group->GetModuleRegistry().soldes, made.module.get());
        EXPECT_TRUE(made.module->GetShowStatus());
        EXPECT_EQ(made.view->view.GetNbOfLines(), 3);
        // Turns the status lines off, which is why the record comes back with display 1 and not 2.
        made.module->DoCommand(kUserSoldesStatusLinesCommand);
        made.module->SetDeviseCode(Code("USD"));
        bool enabled = false, checked = false;
        ASSERT_TRUE(made.module->GetCommandState(9200, &enabled, &checked));
        EXPECT_TRUE(enabled);
        EXPECT_EQ(made.module->GetModuleType(), 'eSol');
        // Called while the module still exists, and before the record is read back.
        made.module->Ending();
    }
    // A destroyed module must leave no pointer behind in the registry.
    EXPECT_EQ(group->GetModuleRegistry().soldes, nullptr);
    ORVUserSoldesPrefs read;
    group->GetPrefs(&read);
    EXPECT_EQ(read.display, 1);
    EXPECT_EQ(read.devise, Code("USD"));
}

}  // namespace
