// The group's cross tables over member accounts in memory: which figures
// the cells, the Total line and column hold under the undefined flags, the
// figures a cell opens, the title, the selection's commands and their
// names, and the record the cross tables share.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/group/analyses/ORVUserSuiviCroiseDetailFilters.h"
#include "app/group/analyses/ORVUserSuiviCroiseVariants.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "system/MacRoman.h"
#include "tests/app/displays/PeriodTableTestSupport.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/system/FileSystemTestSupport.h"
#include "app/group/document/ORVUserModuleRegistry.h"

namespace user_suivi_croise_testing {

// The display's part: no currency pop-up, the menu item names kept.
template <class Variant>
class Shown : public Variant {
public:
    using Variant::Variant;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
    // GetCommandState passes a list command's current name through here. Keeping it by command
    // number lets a test read the name without a menu; the name goes back unchanged.
    const unsigned char* SetCommandName(unsigned long command, const unsigned char* name) override
    {
        names[command] = Bytes(name);
        return name;
    }
    std::map<unsigned long, std::string> names;
};

// The member's entries (the group's bear the same names).
constexpr short kVentes = 1, kConseil = 2, kLoyer = 3;  // categories
constexpr short kAlpha = 1, kBeta = 2, kGamma = 3;      // customers, then a supplier
constexpr short kNord = 1, kSud = 2;                    // assignments
// Entries only the member has, added once it is open.
constexpr short kOrphanCategorie = 9, kOrphanTiers = 9;

// The tests share a group with three categories, three third parties and two assignments, and one
// open member with the same names. A test records operations with Add, builds a sheet with Make,
// then reads its figures through Cell. The sheets are locals of the tests, so they are gone before
// TearDown releases the group they were built on.
class UserSuiviCroise : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        world = std::make_unique<EngineGroup>(root);
        ORVUserPreferences& group = *world->group;
        // The type decides which tables show an entry: a receipts table takes Ventes and Conseil
        // but not Loyer.
        for (const auto& [name, type] :
             {std::pair<const char*, TypeOfCategorie>{"Ventes", 2}, {"Conseil", 2}, {"Loyer", 1}}) {
            Categorie categorie;
            categorie.type = type;
            group.GetCategories().AddResource(group.GetCategories().GetUniqueID(), PStr(name), categorie, nullptr);
        }
        for (const auto& [name, type] : {std::pair<const char*, TypeOfTiers>{"Alpha", kTiersClient},
                                         {"Beta", kTiersClient},
                                         {"Gamma", kTiersFournisseur}}) {
            auto tiers = std::make_unique<UserTiers>();
            tiers->type = type;
            Tiers().AddResource(Tiers().GetUniqueID(), PStr(name), *tiers, nullptr);
        }
        for (const char* name : {"Nord", "Sud"})
            group.GetAffectations().AddResource(group.GetAffectations().GetUniqueID(), PStr(name), Affectation(),
                                                nullptr);
        member = &world->AddMember("Courant");
        FakeCompte::AddNamed(member->GetCategories(), kVentes, "Ventes");
        FakeCompte::AddNamed(member->GetCategories(), kConseil, "Conseil");
        FakeCompte::AddNamed(member->GetCategories(), kLoyer, "Loyer");
        FakeCompte::AddNamed(member->GetTiers(), kAlpha, "Alpha");
        FakeCompte::AddNamed(member->GetTiers(), kBeta, "Beta");
        FakeCompte::AddNamed(member->GetTiers(), kGamma, "Gamma");
        FakeCompte::AddNamed(member->GetAffectations(), kNord, "Nord");
        FakeCompte::AddNamed(member->GetAffectations(), kSud, "Sud");
        world->Open("Courant");
        // These follow Open because the names a member bears at that moment are in the group too;
        // added now, they stay without a namesake there.
        FakeCompte::AddNamed(member->GetCategories(), kOrphanCategorie, "Orphelin");
        FakeCompte::AddNamed(member->GetTiers(), kOrphanTiers, "Inconnu");
    }
    void TearDown() override
    {
        world.reset();
        TemporaryFolderTest::TearDown();
    }

    CPResourceSet_T<UserTiers>& Tiers() { return dynamic_cast<CPResourceSet_T<UserTiers>&>(world->group->GetTiers()); }
    // AddAndSend announces the operation, so a sheet already open follows it, while one made later
    // reads it from the account. By default the operation falls in February 2024, inside Make's
    // default period.
    void Add(double amount, short categorie, short tiers, short affectation, unsigned short month = 2,
             unsigned short year = 2024, OpStatus status = kOpPointee)
    {
        Operation op = MakeOperation(amount, categorie, month, CPGetDate(15, month, year), status);
        op.tiers = tiers;
        op.affectation = affectation;
        member->AddAndSend(op);
    }
    template <class Variant>
    std::unique_ptr<Shown<Variant>> Make(bool registered = true, unsigned short firstMonth = 1,
                                         unsigned short lastMonth = 12, unsigned short year = 2024)
    {
        auto sheet = std::make_unique<Shown<Variant>>(*world->group, registered);
        sheet->IUserSuiviCroise(nullptr);
        // The sheet is initialised before its period is replaced, and PeriodChanged must follow:
        // the assignment only writes to the period and does not tell the sheet that its figures
        // and title are out of date.
        sheet->GetPeriod() = CPMonthPeriod(firstMonth, year, lastMonth, year);
        sheet->PeriodChanged();
        return sheet;
    }
    static short IDOf(CPResourceSet& set, const char* name)
    {
        // A missing name gives 0, the id that stands for no entry, so GetResourceID is asked only
        // for names that exist.
        return set.ResourceExists(PStr(name)) ? set.GetResourceID(PStr(name)) : 0;
    }
    static int Row(ORVUserSuiviCroise& sheet, const char* name)
    {
        // The row is found through the entry's id, so a test does not depend on the order in which
        // the list shows its entries.
        return sheet.GetRows().GetHeaderIndex(IDOf(sheet.GetSet1(), name));
    }
    static int Column(ORVUserSuiviCroise& sheet, const char* name)
    {
        return sheet.GetColumns().GetHeaderIndex(IDOf(sheet.GetSet2(), name));
    }
    // The undefined line of either list, then Total.
    static int UndefinedRow(ORVUserSuiviCroise& sheet) { return sheet.GetSet1().GetResourcesCount() + 1; }
    // Only for sheets that show undefined lines: two customers without an undefined column give 3
    // here, which is already the Total column.
    static int UndefinedColumn(ORVUserSuiviCroise& sheet) { return sheet.GetSet2().GetResourcesCount() + 1; }
    // Headers count from 1 and Total comes last. Three categories with an undefined line put it on
    // row 5, two categories without one on row 3.
    static int TotalRow(ORVUserSuiviCroise& sheet) { return sheet.GetRows().GetNbOfHeaders(); }
    static int TotalColumn(ORVUserSuiviCroise& sheet) { return sheet.GetColumns().GetNbOfHeaders(); }
    // The Total row comes from GetNumTotal and the other rows from GetNumData; to both, the Total
    // column is just the last column number. line picks one of the figures stacked in a cell, such
    // as an earlier year in the modes that compare years.
    static double Cell(ORVUserSuiviCroise& sheet, int row, int column, short line = 1)
    {
        if (row == TotalRow(sheet))
            return sheet.GetTable().GetNumTotal(column, line, nullptr, nullptr, nullptr);
        return sheet.GetTable().GetNumData(row, column, line, nullptr, nullptr, nullptr);
    }

    PeriodTableEnvironment environment;
    std::unique_ptr<EngineGroup> world;
    GroupMemberCompte* member = nullptr;
};

TEST_F(UserSuiviCroise, WithoutUndefinedLinesTheUnmatchedLinesCountInNoCellAndNoTotal)
{
    Add(100, kVentes, kAlpha, 0);
    Add(50, kConseil, kBeta, 0);
    Add(30, kVentes, 0, 0);                  // no third party
    Add(20, kVentes, kGamma, 0);             // a supplier
    Add(15, kVentes, kOrphanTiers, 0);       // a party the group lacks
    Add(-40, kLoyer, kAlpha, 0);             // an expense
    Add(10, 0, kAlpha, 0);                   // no category
    Add(12, kOrphanCategorie, kAlpha, 0);    // a category the group lacks
    Add(1000, kVentes, kAlpha, 0, 2, 2023);  // out of the period
    auto sheet = Make<ORVUserRecettesClientsSuiviCroise>();
    EXPECT_EQ(sheet->GetSet1().GetResourcesCount(), 2);
    EXPECT_EQ(sheet->GetSet2().GetResourcesCount(), 2);
    EXPECT_EQ(TotalRow(*sheet), 3);
    EXPECT_EQ(TotalColumn(*sheet), 3);
    EXPECT_DOUBLE_EQ(Cell(*sheet, Row(*sheet, "Ventes"), Column(*sheet, "Alpha")), 100);
    EXPECT_DOUBLE_EQ(Cell(*sheet, Row(*sheet, "Conseil"), Column(*sheet, "Beta")), 50);
    // The row adds up its visible cells only: the 30 without third party, the supplier's 20 and
    // the unknown party's 15 stay out.
    EXPECT_DOUBLE_EQ(Cell(*sheet, Row(*sheet, "Ventes"), TotalColumn(*sheet)), 100);
    // Likewise -40, 10 and 12 are recorded under Alpha, but not under a receipts category of the
    // group.
    EXPECT_DOUBLE_EQ(Cell(*sheet, TotalRow(*sheet), Column(*sheet, "Alpha")), 100);
    EXPECT_DOUBLE_EQ(Cell(*sheet, TotalRow(*sheet), TotalColumn(*sheet)), 150);

    // A change of one operation follows at once.
    Add(5, kConseil, kAlpha, 0);
    EXPECT_DOUBLE_EQ(Cell(*sheet, TotalRow(*sheet), TotalColumn(*sheet)), 155);
    // The supplier turned customer: its lines join the table.
    auto gamma = std::make_unique<UserTiers>();
    const short gammaID = IDOf(Tiers(), "Gamma");
    // The whole record is read, changed and written back, so only its type differs.
    Tiers().GetResource(gammaID, gamma.get());
    gamma->type = kTiersClient;
    Tiers().SetResource(gammaID, *gamma);
    // The customers' list follows the type, so the change adds a column to the open sheet.
    EXPECT_EQ(sheet->GetSet2().GetResourcesCount(), 3);
    EXPECT_DOUBLE_EQ(Cell(*sheet, Row(*sheet, "Ventes"), Column(*sheet, "Gamma")), 20);
    // 155 plus Gamma's 20, which was recorded before the change of type.
    EXPECT_DOUBLE_EQ(Cell(*sheet, TotalRow(*sheet), TotalColumn(*sheet)), 175);
}

TEST_F(UserSuiviCroise, TheUndefinedLinesTakeWhatMatchesNoEntryAndTheTotalsTakeEverything)
{
    Add(100, kVentes, 0, kNord);
    Add(-40, kLoyer, 0, 0);
    Add(10, 0, 0, kSud);
    Add(12, kOrphanCategorie, 0, kSud);
    auto result = Make<ORVUserCategoriesAffectationsSuiviCroise>();
    EXPECT_EQ(TotalRow(*result), 5);  // three categories, undefined, Total
    EXPECT_DOUBLE_EQ(Cell(*result, UndefinedRow(*result), Column(*result, "Sud")), 22);
    EXPECT_DOUBLE_EQ(Cell(*result, Row(*result, "Loyer"), UndefinedColumn(*result)), -40);
    // 100 - 40 + 10 + 12: with an undefined line in both lists, nothing is left out.
    EXPECT_DOUBLE_EQ(Cell(*result, TotalRow(*result), TotalColumn(*result)), 82);
    // Only the defined third parties' column list has its undefined column.
    Add(7, kVentes, kOrphanTiers, kNord);
    auto byTiers = Make<ORVUserAffectationsTiersSuiviCroise>();
    // Nord, Sud and Total: the assignments have no undefined row here. The columns are the three
    // third parties, undefined and Total.
    EXPECT_EQ(TotalRow(*byTiers), 3);
    EXPECT_EQ(TotalColumn(*byTiers), 5);
    EXPECT_DOUBLE_EQ(Cell(*byTiers, Row(*byTiers, "Nord"), UndefinedColumn(*byTiers)), 107);
    // Nord's 107 and Sud's 22; the -40 has no assignment, and there is no row to take it.
    EXPECT_DOUBLE_EQ(Cell(*byTiers, TotalRow(*byTiers), TotalColumn(*byTiers)), 129);

    // Modes 4 and 5: the same months one and two years earlier on lines 2
    // and 3, over a period across two years.
    Add(300, kVentes, 0, kNord, 12, 2022);
    Add(200, kVentes, 0, kNord, 1, 2023);
    Add(400, kVentes, 0, kNord, 12, 2021);
    // November 2023 to February 2024 crosses a new year, so the earlier periods must do so too:
    // December and January belong to the same figure although their years differ.
    result->GetPeriod() = CPMonthPeriod(11, 2023, 2, 2024);
    result->PeriodChanged();
    result->DoCommand(kBilanModeFirstCommand + 4);
    const int ventes = Row(*result, "Ventes"), nord = Column(*result, "Nord");
    EXPECT_DOUBLE_EQ(Cell(*result, ventes, nord, 1), 107);
    EXPECT_DOUBLE_EQ(Cell(*result, ventes, nord, 2), 500);
    EXPECT_DOUBLE_EQ(Cell(*result, ventes, nord, 3), 400);
    unsigned char title[256] = {0};
    // The names come out in Mac Roman while the literals here are UTF-8, so an expected text with
    // accents is converted before its bytes are compared.
    EXPECT_EQ(Bytes(result->GetWindow()->GetName(title)),
              Utf8ToMacRoman("Groupe (Suivi du résultat par affectations) - Novembre 2023/Février 2024 - HT"));
}

TEST_F(UserSuiviCroise, ListsWithoutEntriesLeaveOnlyTheTotals)
{
    for (CPResourceSet* set : {static_cast<CPResourceSet*>(&world->group->GetCategories()),
                               static_cast<CPResourceSet*>(&world->group->GetTiers())})
        while (set->GetResourcesCount() > 0)
            set->RemoveResource(set->GetNthResource(1, true));
    Add(100, kVentes, kAlpha, 0);
    auto sheet = Make<ORVUserRecettesClientsSuiviCroise>();
    EXPECT_EQ(TotalRow(*sheet), 1);
    EXPECT_EQ(TotalColumn(*sheet), 1);
    // The 100 is still in the account, but its entries have no namesake left and this table has no
    // undefined line to take it.
    EXPECT_DOUBLE_EQ(Cell(*sheet, 1, 1), 0);
}

TEST_F(UserSuiviCroise, AFigureOpensItsEntriesOverTheMonthsStatusesAndAmountsOfItsLine)
{
    // March to May 2024, so the months below stay 3 and 5 in each mode and only the year moves.
    auto sheet = Make<ORVUserCategoriesAffectationsSuiviCroise>(true, 3, 5);
    ORVUserSuiviCroiseTable& table = sheet->GetTable();
    const int ventes = Row(*sheet, "Ventes"), nord = Column(*sheet, "Nord");
    struct Case {
        short mode;
        short line;
        unsigned short firstYear;
        unsigned short statusMask;
        MontantType amounts;
    };
    // Mode 4, line 2: a year earlier; mode 2, line 1: negative amounts;
    // mode 3: the line's own status.
    for (const Case c :
         {Case{4, 2, 2023, 7, kMontantBoth}, Case{5, 3, 2022, 7, kMontantBoth}, Case{2, 1, 2024, 7, kMontantDebit},
          Case{2, 2, 2024, 7, kMontantCredit}, Case{3, 2, 2024, 2, kMontantBoth}, Case{1, 0, 2024, 7, kMontantBoth}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " line " << c.line);
        sheet->SetDisplayMode(c.mode);
        auto opened = table.OpenCell(ventes, nord, c.line, false);
        // The cast shows which kind of filter OpenCell chose, and a null ends the test before the
        // pointer is used.
        auto* cell = dynamic_cast<ORVUserSuiviCroiseCellDetailFilter*>(opened.get());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->firstMonth, 3);
        EXPECT_EQ(cell->lastMonth, 5);
        EXPECT_EQ(cell->firstYear, c.firstYear);
        EXPECT_EQ(cell->statusMask, c.statusMask);
        EXPECT_EQ(cell->montantType, c.amounts);
        EXPECT_EQ(cell->filterKind, kORVUserSuiviCroiseFilterKind);
        EXPECT_EQ(cell->tvaFilter, kTvaFilterHT);
        EXPECT_TRUE(cell->ht);
    }
    // A status switched off lists nothing on its line.
    sheet->SetDisplayMode(3);
    sheet->SetShowStatus(true, false, true);
    // The mask must be 0 and not fall back to 7, which would list operations that the line does
    // not show.
    EXPECT_EQ(dynamic_cast<ORVDetailFilter&>(*table.OpenCell(ventes, nord, 2, false)).statusMask, 0);
    sheet->SetShowStatus(true, true, true);
    sheet->SetDisplayMode(1);

    // The undefined line, the totals and the grand total.
    auto undefined = table.OpenCell(UndefinedRow(*sheet), nord, 0, false);
    auto* undefinedCell = dynamic_cast<ORVUserSuiviCroiseCellDetailFilter*>(undefined.get());
    ASSERT_NE(undefinedCell, nullptr);
    EXPECT_EQ(undefinedCell->id1, 0);
    auto rowTotal = table.OpenCell(ventes, TotalColumn(*sheet), 0, false);
    auto* line = dynamic_cast<ORVUserSuiviCroiseLineTotalDetailFilter*>(rowTotal.get());
    ASSERT_NE(line, nullptr);
    // The addresses are compared: a row's total must use the sheet's own row handler, and a
    // column's total its column handler.
    EXPECT_EQ(&line->lineHandler, &sheet->GetHandler1());
    EXPECT_FALSE(line->defined);
    EXPECT_TRUE(line->undefined);
    auto columnTotal = table.OpenCell(TotalRow(*sheet), nord, 0, false);
    line = dynamic_cast<ORVUserSuiviCroiseLineTotalDetailFilter*>(columnTotal.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(&line->lineHandler, &sheet->GetHandler2());
    auto total = table.OpenCell(TotalRow(*sheet), TotalColumn(*sheet), 0, false);
    EXPECT_NE(dynamic_cast<ORVUserSuiviCroiseTotalDetailFilter*>(total.get()), nullptr);
    // Without undefined lines, the totals take the defined entries only.
    auto byClients = Make<ORVUserRecettesClientsSuiviCroise>();
    auto grand = byClients->GetTable().OpenCell(TotalRow(*byClients), TotalColumn(*byClients), 0, false);
    auto* flags = dynamic_cast<ORVUserSuiviCroiseTotalDetailFilter*>(grand.get());
    ASSERT_NE(flags, nullptr);
    // The flags are the reverse of the table above, in step with a Total that leaves out the
    // unmatched lines.
    EXPECT_TRUE(flags->defined1 && !flags->undefined1 && flags->defined2 && !flags->undefined2);

    // A renamed entry renames the open cell's title.
    unsigned char name[256] = {0};
    auto kept = table.OpenCell(ventes, nord, 0, false);
    EXPECT_EQ(Bytes(dynamic_cast<ORVUserSuiviCroiseCellFilterAddOn&>(*kept).AddToFilterName(name)), "Ventes, Nord");
    world->group->GetCategories().SetResourceName(IDOf(world->group->GetCategories(), "Ventes"), PStr("Chiffre"));
    // A zero length byte empties the string, so that the second title cannot follow the first one
    // in the buffer.
    name[0] = 0;
    EXPECT_EQ(Bytes(dynamic_cast<ORVUserSuiviCroiseCellFilterAddOn&>(*kept).AddToFilterName(name)), "Chiffre, Nord");
}

TEST_F(UserSuiviCroise, OnlyAWholeEntryEnablesTheEntryCommands)
{
    CPRecordingHostFactory hosts;
    // The recording factory is in place before the view is made, and the inner block destroys the
    // view and the sheet before the former factory comes back.
    CPHostFactory* previous = CPSetHostFactory(&hosts);
    {
        auto sheet = Make<ORVUserCategoriesAffectationsSuiviCroise>();
        CPTableView view(sheet->GetTable(), sheet->GetTopLeft(), sheet->GetColumns(), sheet->GetRows(), nullptr,
                         nullptr, 1, 0, 0, 600, 300, 0);
        view.ITableView();
        sheet->SetTableView(&view);
        // Asks for the four commands and demands that they agree. The result of GetCommandState
        // tells that the sheet knows the command; on tells whether it is available now.
        const auto enabled = [&] {
            bool all = true, any = false;
            for (unsigned long command : {kSuiviCroiseDeleteCommand, kSuiviCroiseEditCommand, kSuiviCroiseRenameCommand,
                                          kSuiviCroiseGroupCommand}) {
                bool on = false, checked = false;
                EXPECT_TRUE(sheet->GetCommandState(command, &on, &checked));
                all = all && on;
                any = any || on;
            }
            EXPECT_EQ(all, any) << "the four commands disagree";
            return all;
        };
        EXPECT_FALSE(enabled());
        view.GetSelection()->SelectRow(Row(*sheet, "Loyer"), 0);
        EXPECT_TRUE(enabled());
        short id = 0;
        EXPECT_TRUE(sheet->GetSelectedResource1(&id));
        EXPECT_EQ(id, IDOf(sheet->GetSet1(), "Loyer"));
        // Selecting a column replaces the selected row, so the commands now concern the second
        // list.
        view.GetSelection()->SelectColumn(Column(*sheet, "Sud"), 0);
        EXPECT_TRUE(enabled());
        EXPECT_FALSE(sheet->Resource1Selected());
        for (int row : {UndefinedRow(*sheet), TotalRow(*sheet)}) {
            view.GetSelection()->SelectRow(row, 0);
            EXPECT_FALSE(enabled()) << "row " << row;
        }
        view.GetSelection()->SelectColumn(TotalColumn(*sheet), 0);
        EXPECT_FALSE(enabled());
        // SelectCell takes the column first, unlike GetNumData. One cell lies on two entries at
        // once, so neither is chosen whole.
        view.GetSelection()->SelectCell(Column(*sheet, "Sud"), Row(*sheet, "Loyer"), 0);
        EXPECT_FALSE(enabled());
        // The sheet was given the view's address, and the view, declared after it, is destroyed
        // before it; it has to be detached while both exist.
        sheet->SetTableView(nullptr);
    }
    // The block above uses no ASSERT, which would return early and leave the local factory
    // installed after its end.
    CPSetHostFactory(previous);
}

TEST_F(UserSuiviCroise, TheListCommandsBearTheListsNames)
{
    auto sheet = Make<ORVUserDepensesFournisseursSuiviCroise>();
    bool enabled = false, checked = false;
    for (unsigned long command : {kSuiviCroiseResources1Command, kSuiviCroiseSortResources1Command,
                                  kSuiviCroiseResources2Command, kSuiviCroiseSortResources2Command}) {
        // Asking for the state is also what sets the name, so this loop must run before names is
        // read.
        EXPECT_TRUE(sheet->GetCommandState(command, &enabled, &checked));
        EXPECT_TRUE(enabled);
    }
    EXPECT_EQ(sheet->names[kSuiviCroiseResources1Command], Utf8ToMacRoman("Dépenses"));
    EXPECT_EQ(sheet->names[kSuiviCroiseSortResources1Command], Utf8ToMacRoman("Trier les Dépenses"));
    EXPECT_EQ(sheet->names[kSuiviCroiseResources2Command], "Fournisseurs");
    EXPECT_EQ(sheet->names[kSuiviCroiseSortResources2Command], "Trier les Fournisseurs");
    // A four-character literal is an int, hence the cast before it is compared with an unsigned
    // value.
    EXPECT_EQ(sheet->GetModuleType(), static_cast<unsigned int>('eBiA'));
    EXPECT_EQ(sheet->GetKind(), kORVUserSuiviCroiseKind);
    EXPECT_EQ(sheet->GetModuleID(), 1050);

    // The VAT choice: stored, titled, and followed by the totals.
    unsigned char title[256] = {0};
    EXPECT_EQ(Bytes(sheet->GetWindow()->GetName(title)),
              Utf8ToMacRoman("Groupe (Suivi des dépenses par fournisseurs) - Janvier/Décembre 2024 - HT"));
    ASSERT_TRUE(sheet->DoCommand(kSuiviCroiseTTCCommand));
    EXPECT_TRUE(sheet->GetTotaux(2).GetTotalTTC());
    EXPECT_EQ(Bytes(sheet->GetWindow()->GetName(title)),
              Utf8ToMacRoman("Groupe (Suivi des dépenses par fournisseurs) - Janvier/Décembre 2024 - TTC"));
}

// The settings are written as a table ends; one deleted without its
// ending (a teardown) writes nothing.
TEST_F(UserSuiviCroise, TheCrossTableEndedLastLeavesItsSettingsToTheNext)
{
    // The quarter's table is made first but ends last, so the December and TTC written by the
    // year's table are replaced by the quarter's March and HT.
    auto quarter = Make<ORVUserRecettesAffectationsSuiviCroise>(true, 1, 3);
    auto year = Make<ORVUserDepensesAffairesSuiviCroise>(true, 1, 12);
    ORVUserModuleRegistry& registry = world->group->GetModuleRegistry();
    // The registry has a slot for each kind of table and points to the open sheet without owning
    // it; the slot must be null again once the sheet is deleted.
    EXPECT_EQ(registry.suiviCroise[kSuiviCroiseRecettesAffectations], quarter.get());
    EXPECT_EQ(registry.suiviCroise[kSuiviCroiseDepensesAffaires], year.get());
    year->DoCommand(kSuiviCroiseTTCCommand);
    year->Ending();
    year.reset();
    quarter->Ending();
    quarter.reset();
    EXPECT_EQ(registry.suiviCroise[kSuiviCroiseRecettesAffectations], nullptr);
    EXPECT_EQ(registry.suiviCroise[kSuiviCroiseDepensesAffaires], nullptr);
    auto deleted = Make<ORVUserDepensesAffairesSuiviCroise>(true, 1, 12);
    // TTC is chosen here so that, if deleting wrote the record, the next table would show it.
    deleted->DoCommand(kSuiviCroiseTTCCommand);
    deleted.reset();
    EXPECT_EQ(registry.suiviCroise[kSuiviCroiseDepensesAffaires], nullptr);
    // Built directly because Make sets a period of its own, which would hide the one read from the
    // record.
    auto next = std::make_unique<Shown<ORVUserAffectationsCategoriesSuiviCroise>>(*world->group, false);
    unsigned short month = 0, lastYear = 0;
    next->GetPeriod().GetEndMonthYear(&month, &lastYear);
    EXPECT_EQ(month, 3);
    EXPECT_FALSE(next->GetDisplayTTC());
    // An unregistered table neither takes a slot nor writes the record.
    next->GetPeriod() = CPMonthPeriod(1, 2024, 6, 2024);
    EXPECT_EQ(registry.suiviCroise[kSuiviCroiseAffectationsCategories], nullptr);
    // The period now ends in June: had this table written it, the month read back below would be 6
    // instead of 3.
    next->Ending();
    next.reset();
    ORVCompteBilanCroisePrefs stored;
    world->group->GetPrefs(&stored);
    CPMonthPeriod period;
    period.SetEndDate(stored.period.end);
    period.GetEndMonthYear(&month, &lastYear);
    EXPECT_EQ(month, 3);
}

TEST_F(UserSuiviCroise, EachTableCrossesItsListsUnderItsTitle)
{
    using Maker = std::function<std::unique_ptr<ORVUserSuiviCroise>()>;
    // Variant is deduced from the type of a null pointer that is never dereferenced. Each case
    // stores a function, and its sheet is made only when the loop calls it.
    const auto make = [this]<class Variant>(Variant*) -> Maker {
        // The sheet is unregistered, so it takes no slot; release hands it to a pointer of the
        // common base, which gives all the makers one return type.
        return [this] { return std::unique_ptr<ORVUserSuiviCroise>(Make<Variant>(false).release()); };
    };
    // The titles are spelled out and not put together from the list names: the tables with the
    // categories as rows speak of the résultat instead.
    const struct {
        Maker make;
        const char* rows;
        const char* columns;
        const char* title;
    } cases[] = {
        {make((ORVUserAffectationsCategoriesSuiviCroise*)nullptr), "Affectations", "Catégories",
         "Suivi des affectations par catégories"},
        {make((ORVUserAffectationsAffairesSuiviCroise*)nullptr), "Affectations", "Affaires",
         "Suivi des affectations par affaires"},
        {make((ORVUserAffectationsTiersSuiviCroise*)nullptr), "Affectations", "Tiers",
         "Suivi des affectations par tiers"},
        {make((ORVUserRecettesAffectationsSuiviCroise*)nullptr), "Recettes", "Affectations",
         "Suivi des recettes par affectations"},
        {make((ORVUserRecettesAffairesSuiviCroise*)nullptr), "Recettes", "Affaires", "Suivi des recettes par affaires"},
        {make((ORVUserRecettesClientsSuiviCroise*)nullptr), "Recettes", "Clients", "Suivi des recettes par clients"},
        {make((ORVUserDepensesAffectationsSuiviCroise*)nullptr), "Dépenses", "Affectations",
         "Suivi des dépenses par affectations"},
        {make((ORVUserDepensesAffairesSuiviCroise*)nullptr), "Dépenses", "Affaires", "Suivi des dépenses par affaires"},
        {make((ORVUserDepensesFournisseursSuiviCroise*)nullptr), "Dépenses", "Fournisseurs",
         "Suivi des dépenses par fournisseurs"},
        {make((ORVUserCategoriesAffectationsSuiviCroise*)nullptr), "Catégories", "Affectations",
         "Suivi du résultat par affectations"},
        {make((ORVUserCategoriesAffairesSuiviCroise*)nullptr), "Catégories", "Affaires",
         "Suivi du résultat par affaires"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Each sheet lives for one pass, so no two of these tables are open together.
        auto sheet = c.make();
        unsigned char name[256] = {0};
        EXPECT_EQ(Bytes(sheet->GetHandler1().GetResourcesName(name)), Utf8ToMacRoman(c.rows));
        EXPECT_EQ(Bytes(sheet->GetHandler2().GetResourcesName(name)), Utf8ToMacRoman(c.columns));
        EXPECT_EQ(Bytes(sheet->GetWindow()->GetName(name)),
                  Utf8ToMacRoman(std::string("Groupe (") + c.title + ") - Janvier/Décembre 2024 - HT"));
    }
}

}  // namespace user_suivi_croise_testing
