// The group's cross balance of categories by assignment over member
// accounts in memory: where unknown names count, the VAT choice of the
// three years, the lines' symbols and colours, the title and period
// lengths, renaming and grouping categories, the figures a cell opens, and
// the record shared with the cross tables.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/analyses/ORVUserBilanCroise.h"
#include "app/group/analyses/ORVUserBilanCroiseDetailFilters.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "system/MacRoman.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/displays/PeriodTableTestSupport.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"
#include "tests/app/group/document/ScriptedChooser.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/system/FileSystemTestSupport.h"
#include "app/group/document/ORVUserModuleRegistry.h"

namespace user_bilan_croise_testing {

class Shown : public ORVUserBilanCroise {
public:
    using ORVUserBilanCroise::ORVUserBilanCroise;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

// The member's entries; the group has the same names but "Orphelin" and
// "Ailleurs".
constexpr short kVentes = 1, kLoyer = 2, kCharges = 3, kOrphelin = 9;
constexpr short kNord = 1, kSud = 2, kAilleurs = 9;

// Each test gets a fresh group with three categories and two assignments, and one open member. The
// usual order is Add for the entries, Make for the sheet, then figures read through Cell at rows
// and columns found by name.
class UserBilanCroise : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        world = std::make_unique<EngineGroup>(root);
        ORVUserPreferences& group = *world->group;
        for (const char* name : {"Ventes", "Loyer", "Charges"})
            group.GetCategories().AddResource(group.GetCategories().GetUniqueID(), PStr(name), Categorie(), nullptr);
        for (const char* name : {"Nord", "Sud"})
            group.GetAffectations().AddResource(group.GetAffectations().GetUniqueID(), PStr(name), Affectation(),
                                                nullptr);
        member = &world->AddMember("Courant");
        FakeCompte::AddNamed(member->GetCategories(), kVentes, "Ventes");
        FakeCompte::AddNamed(member->GetCategories(), kLoyer, "Loyer");
        FakeCompte::AddNamed(member->GetCategories(), kCharges, "Charges");
        FakeCompte::AddNamed(member->GetAffectations(), kNord, "Nord");
        FakeCompte::AddNamed(member->GetAffectations(), kSud, "Sud");
        world->Open("Courant");
        world->Check("Courant", 5, true);
        // These two names go to the member alone, after it has been opened and checked, so the
        // group has no record to match them with.
        FakeCompte::AddNamed(member->GetCategories(), kOrphelin, "Orphelin");
        FakeCompte::AddNamed(member->GetAffectations(), kAilleurs, "Ailleurs");
    }
    void TearDown() override
    {
        // The group goes before the folder it was built on, the reverse of SetUp.
        world.reset();
        TemporaryFolderTest::TearDown();
    }

    void Add(double amount, short categorie, short affectation, unsigned short month = 2, unsigned short year = 2024,
             double tva = 0)
    {
        // The month is given twice, once as the entry's own and once in its date, the 15th, so
        // both agree. amount includes tva: 120 with a tva of 20 counts as 100 without VAT.
        Operation op = MakeOperation(amount, categorie, month, CPGetDate(15, month, year), kOpPointee);
        op.affectation = affectation;
        op.montantTva = tva;
        member->AddAndSend(op);
    }
    // registered decides whether the sheet takes the group's cross balance slot; a second sheet
    // made while the first is alive passes false.
    std::unique_ptr<Shown> Make(bool registered = true, unsigned short firstMonth = 1, unsigned short lastMonth = 12,
                                unsigned short year = 2024)
    {
        auto sheet = std::make_unique<Shown>(*world->group, registered);
        sheet->IUserBilanCroise(nullptr);
        // GetPeriod hands out the sheet's own period, so the assignment changes it without the
        // sheet noticing; PeriodChanged must follow to make the sheet act on it.
        sheet->GetPeriod() = CPMonthPeriod(firstMonth, year, lastMonth, year);
        sheet->PeriodChanged();
        return sheet;
    }
    static short IDOf(CPResourceSet& set, const char* name)
    {
        // A name the set lacks gives 0, the id used for no record, so a misspelt name in a test
        // would not stop here.
        return set.ResourceExists(PStr(name)) ? set.GetResourceID(PStr(name)) : 0;
    }
    static int Row(ORVUserBilanCroise& sheet, const char* name)
    {
        return sheet.GetRows().GetHeaderIndex(IDOf(sheet.GetSet1(), name));
    }
    static int Column(ORVUserBilanCroise& sheet, const char* name)
    {
        return sheet.GetColumns().GetHeaderIndex(IDOf(sheet.GetSet2(), name));
    }
    // Headers count from 1: the records, then the undefined entry, then Total. Three categories
    // put the undefined row at 4 and Total at 5.
    static int UndefinedRow(ORVUserBilanCroise& sheet) { return sheet.GetSet1().GetResourcesCount() + 1; }
    static int UndefinedColumn(ORVUserBilanCroise& sheet) { return sheet.GetSet2().GetResourcesCount() + 1; }
    static int TotalRow(ORVUserBilanCroise& sheet) { return sheet.GetRows().GetNbOfHeaders(); }
    static int TotalColumn(ORVUserBilanCroise& sheet) { return sheet.GetColumns().GetNbOfHeaders(); }
    static double Cell(ORVUserBilanCroise& sheet, int row, int column, short line = 1)
    {
        // The Total row is read through its own call, which takes no row; the Total column is an
        // ordinary column for both calls.
        if (row == TotalRow(sheet))
            return sheet.GetTable().GetNumTotal(column, line, nullptr, nullptr, nullptr);
        return sheet.GetTable().GetNumData(row, column, line, nullptr, nullptr, nullptr);
    }
    // A length-prefixed name.
    static std::vector<unsigned char> Bytes1(const std::string& text)
    {
        std::vector<unsigned char> bytes{static_cast<unsigned char>(text.size())};
        bytes.insert(bytes.end(), text.begin(), text.end());
        return bytes;
    }
    static std::string Title(ORVUserBilanCroise& sheet)
    {
        unsigned char title[256] = {0};
        return Bytes(sheet.GetWindow()->GetName(title));
    }

    PeriodTableEnvironment environment;
    std::unique_ptr<EngineGroup> world;
    GroupMemberCompte* member = nullptr;
    CPRecordingDialogs dialogs;
    // Must stay below dialogs: members are destroyed in reverse order, so the scope ends while the
    // object it refers to still exists.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

TEST_F(UserBilanCroise, NamesTheGroupLacksCountInTheUndefinedRowAndColumn)
{
    Add(100, kVentes, kNord);
    Add(-40, kLoyer, kSud);
    Add(12, kOrphelin, kSud);    // a category the group lacks
    Add(7, 0, kNord);            // no category
    Add(-9, kLoyer, kAilleurs);  // an assignment the group lacks
    Add(3, kVentes, 0);          // no assignment
    // Outside the sheet's year; if it were counted, the Ventes total below would be 1103 instead
    // of 103.
    Add(1000, kVentes, kNord, 2, 2023);
    auto sheet = Make();
    EXPECT_EQ(TotalRow(*sheet), 5);     // three categories, undefined, Total
    EXPECT_EQ(TotalColumn(*sheet), 4);  // two assignments, undefined, Total
    EXPECT_DOUBLE_EQ(Cell(*sheet, Row(*sheet, "Ventes"), Column(*sheet, "Nord")), 100);
    EXPECT_DOUBLE_EQ(Cell(*sheet, UndefinedRow(*sheet), Column(*sheet, "Sud")), 12);
    EXPECT_DOUBLE_EQ(Cell(*sheet, UndefinedRow(*sheet), Column(*sheet, "Nord")), 7);
    EXPECT_DOUBLE_EQ(Cell(*sheet, Row(*sheet, "Loyer"), UndefinedColumn(*sheet)), -9);
    EXPECT_DOUBLE_EQ(Cell(*sheet, Row(*sheet, "Ventes"), UndefinedColumn(*sheet)), 3);
    EXPECT_DOUBLE_EQ(Cell(*sheet, Row(*sheet, "Ventes"), TotalColumn(*sheet)), 103);
    // 100 - 40 + 12 + 7 - 9 + 3 = 73: lines without a known name count in the totals too.
    EXPECT_DOUBLE_EQ(Cell(*sheet, TotalRow(*sheet), TotalColumn(*sheet)), 73);

    // Without assignments the undefined and Total columns remain, and
    // every line of a category counts in its undefined column.
    ORVUserAffectationsSet& affectations = world->group->GetAffectations();
    // Removal shifts the rest down, so taking the first one until none is left empties the set;
    // the count must be read again at every turn.
    while (affectations.GetResourcesCount() > 0)
        affectations.RemoveResource(affectations.GetNthResource(1, true));
    auto bare = Make(false);
    EXPECT_EQ(TotalColumn(*bare), 2);
    // Nord has gone from the group, so its 100 joins the 3 that had no assignment.
    EXPECT_DOUBLE_EQ(Cell(*bare, Row(*bare, "Ventes"), 1), 103);
    EXPECT_DOUBLE_EQ(Cell(*bare, Row(*bare, "Ventes"), 2), 103);
}

TEST_F(UserBilanCroise, WithoutVATEveryYearOfModeFourExcludesIt)
{
    Add(120, kVentes, kNord, 2, 2024, 20);
    Add(60, kVentes, kNord, 2, 2023, 10);
    auto sheet = Make();
    sheet->DoCommand(kBilanModeFirstCommand + 3);
    const int ventes = Row(*sheet, "Ventes"), nord = Column(*sheet, "Nord");
    ASSERT_TRUE(sheet->DoCommand(kSuiviCroiseHTCommand));
    EXPECT_FALSE(sheet->GetDisplayTTC());
    // 120 - 20 = 100 and 60 - 10 = 50: the switch reaches the totals of both years, not just those
    // of the sheet's own.
    EXPECT_DOUBLE_EQ(Cell(*sheet, ventes, nord, 1), 100);
    EXPECT_DOUBLE_EQ(Cell(*sheet, ventes, nord, 2), 50);
    ASSERT_TRUE(sheet->DoCommand(kSuiviCroiseTTCCommand));
    EXPECT_DOUBLE_EQ(Cell(*sheet, ventes, nord, 1), 120);
    EXPECT_DOUBLE_EQ(Cell(*sheet, ventes, nord, 2), 60);
}

TEST_F(UserBilanCroise, LinesBearTheirModesSymbolsAndColours)
{
    auto sheet = Make();
    ORVUserBilanCroiseTable& table = sheet->GetTable();
    RGBColor recette{}, depense{}, color{};
    world->group->GetColor(2, &recette, nullptr);
    world->group->GetColor(1, &depense, nullptr);
    // Were the two colours equal, the checks below would pass whichever one the table chose.
    ASSERT_FALSE(recette.red == depense.red && recette.green == depense.green && recette.blue == depense.blue);
    // Zero takes the colour of receipts; an amount must be below zero, here -0.5, to take that of
    // expenses.
    table.SetupCellStyle(1, 0, &color, nullptr, nullptr);
    EXPECT_TRUE(color.red == recette.red && color.green == recette.green && color.blue == recette.blue);
    table.SetupCellStyle(1, -0.5, &color, nullptr, nullptr);
    EXPECT_TRUE(color.red == depense.red && color.green == depense.green && color.blue == depense.blue);
    sheet->DoCommand(kBilanModeFirstCommand + 1);
    EXPECT_EQ(table.GetLineSymbol(1, &color), 'D');
    EXPECT_EQ(table.GetLineSymbol(2, &color), 'R');
    sheet->DoCommand(kBilanModeFirstCommand + 4);
    EXPECT_EQ(table.GetLineSymbol(3, &color), '2');

    // 9107 shows the stored flag and changes nothing.
    bool enabled = false, checked = true;
    // Both flags start at the opposite of what is expected, so the checks show that the call wrote
    // them.
    ASSERT_TRUE(sheet->GetCommandState(kBilanObjectifsCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(checked);
    // A sheet reads the shared record when it is constructed, so the old one is closed, the record
    // changed and a new sheet made.
    sheet->Ending();
    sheet.reset();
    ORVCompteBilanCroisePrefs prefs;
    // Read first, so that setting one field keeps the others; the mode saved by the closed sheet
    // is among them and is checked at the end.
    world->group->GetPrefs(&prefs);
    prefs.showObjectifs = 1;
    world->group->SetPrefs(prefs);
    sheet = Make();
    ASSERT_TRUE(sheet->GetCommandState(kBilanObjectifsCommand, &enabled, &checked));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(sheet->DoCommand(kBilanObjectifsCommand));
    ASSERT_TRUE(sheet->GetCommandState(kBilanObjectifsCommand, &enabled, &checked));
    EXPECT_TRUE(checked);
    EXPECT_EQ(sheet->GetDisplayMode(), 5);
}

TEST_F(UserBilanCroise, ThePeriodAcrossTwoYearsTitlesTheWindowAndLengthsKeepItsFirstMonth)
{
    world->group->groupName = "Famille";
    auto sheet = Make();
    // A period across two years writes the year after both months; one within a single year writes
    // it once, at the end.
    sheet->GetPeriod() = CPMonthPeriod(11, 2023, 2, 2024);
    sheet->PeriodChanged();
    EXPECT_EQ(Title(*sheet), Utf8ToMacRoman("Famille (Suivi croisé) - Novembre 2023/Février 2024"));
    sheet->GetPeriod() = CPMonthPeriod(3, 2024, 5, 2024);
    sheet->PeriodChanged();
    EXPECT_EQ(Title(*sheet), Utf8ToMacRoman("Famille (Suivi croisé) - Mars/Mai 2024"));
    // Back to a November start, so that the lengths below run past the end of the year.
    sheet->GetPeriod() = CPMonthPeriod(11, 2023, 2, 2024);
    sheet->PeriodChanged();
    // From November 2023 the commands give 3, 6, 9, 12 and 24 months, the first month included: 3
    // months end in January 2024. Each command starts from the period the previous one left, which
    // works as the first month does not move.
    const struct {
        unsigned long command;
        unsigned short lastMonth, lastYear;
    } cases[] = {{9110, 1, 2024}, {9111, 4, 2024}, {9112, 7, 2024}, {9113, 10, 2024}, {9114, 10, 2025}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(sheet->DoCommand(c.command));
        unsigned short month = 0, year = 0;
        sheet->GetPeriod().GetBeginMonthYear(&month, &year);
        EXPECT_EQ(month, 11);
        EXPECT_EQ(year, 2023);
        sheet->GetPeriod().GetEndMonthYear(&month, &year);
        EXPECT_EQ(month, c.lastMonth);
        EXPECT_EQ(year, c.lastYear);
        bool enabled = false, checked = false;
        ASSERT_TRUE(sheet->GetCommandState(c.command, &enabled, &checked));
        EXPECT_TRUE(checked);
    }
    EXPECT_EQ(sheet->GetTotaux(2).GetTotalTTC(), sheet->GetDisplayTTC());
}

TEST_F(UserBilanCroise, RenamingToAnotherCategoryAsksAndGroupingMergesTheMembersLines)
{
    Add(100, kVentes, kNord);
    Add(-40, kCharges, kNord);
    Add(-10, kLoyer, kNord);
    CPRecordingHostFactory hosts;
    CPHostFactory* previous = CPSetHostFactory(&hosts);
    // The factory is global, so the previous one is put back at the end even when an ASSERT leaves
    // the test early. The pointer owns nothing: its deleter is the restoring step. It stands
    // outside the block, so the sheet and the view are gone before it runs.
    const std::unique_ptr<CPHostFactory, void (*)(CPHostFactory*)> restore(previous, [](CPHostFactory* p) {
        CPSetHostFactory(p);
    });
    {
        auto sheet = Make();
        CPTableView view(sheet->GetTable(), sheet->GetTopLeft(), sheet->GetColumns(), sheet->GetRows(), nullptr,
                         nullptr, 1, 0, 0, 600, 300, 0);
        view.ITableView();
        sheet->SetTableView(&view);
        // The view is a local object declared after the sheet and so destroyed before it; this
        // guard, declared last, unbinds it first, or the sheet would keep a pointer to a dead
        // view.
        const std::unique_ptr<Shown, void (*)(Shown*)> unbind(sheet.get(), [](Shown* s) { s->SetTableView(nullptr); });
        CPResourceSet& categories = world->group->GetCategories();
        const short loyer = IDOf(categories, "Loyer"), charges = IDOf(categories, "Charges");
        const int nord = Column(*sheet, "Nord");
        EXPECT_DOUBLE_EQ(Cell(*sheet, Row(*sheet, "Loyer"), nord), -10);
        EXPECT_DOUBLE_EQ(Cell(*sheet, Row(*sheet, "Charges"), nord), -40);

        view.GetSelection()->SelectRow(Row(*sheet, "Charges"), 0);
        dialogs.shown.clear();
        dialogs.typed = {"Loyer"};
        // true accepts the typed name and false refuses the merge, which must leave both
        // categories and the figures as they were.
        dialogs.answers = {true, false};
        ASSERT_TRUE(sheet->DoCommand(kSuiviCroiseRenameCommand));
        std::vector<std::string> asked;
        for (const auto& shown : dialogs.shown)
            if (shown.kind != CPRecordingDialogs::Kind::Progress)
                asked.push_back(shown.message);
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0], Utf8ToMacRoman("Nouveau nom pour la catégorie ?"));
        EXPECT_EQ(asked[1],
                  Utf8ToMacRoman("Attention, la catégorie existe déjà, regrouper les deux catégories ensemble ?"));
        EXPECT_TRUE(categories.ResourceExists(charges));
        EXPECT_TRUE(categories.ResourceExists(loyer));
        EXPECT_TRUE(member->GetCategories().ResourceExists(PStr("Charges")));
        EXPECT_DOUBLE_EQ(Cell(*sheet, Row(*sheet, "Charges"), nord), -40);

        view.GetSelection()->SelectRow(Row(*sheet, "Loyer"), 0);
        // The command modifier adds the row to the selection instead of replacing it, so both
        // categories are grouped.
        view.GetSelection()->SelectRow(Row(*sheet, "Charges"), kModifierCommand);
        ScriptedChooser chooser;
        // The picked category is the one that stays: Charges goes into Loyer, not the other way
        // round.
        chooser.picks = {loyer};
        dialogs.answers.clear();
        ASSERT_TRUE(sheet->DoCommand(kSuiviCroiseGroupCommand));
        EXPECT_FALSE(categories.ResourceExists(charges));
        EXPECT_TRUE(categories.ResourceExists(loyer));
        // The member merged its own "Charges" into its "Loyer": a removal
        // alone would have kept it, and its lines would have fallen into
        // the undefined row.
        EXPECT_FALSE(member->GetCategories().ResourceExists(kCharges));
        EXPECT_TRUE(member->GetCategories().ResourceExists(kLoyer));
        EXPECT_EQ(TotalRow(*sheet), 4);  // Ventes, Loyer, undefined, Total
        // -10 - 40 = -50, and the column's total, 100 - 50 = 50, is the same as before grouping.
        EXPECT_DOUBLE_EQ(Cell(*sheet, Row(*sheet, "Loyer"), nord), -50);
        EXPECT_DOUBLE_EQ(Cell(*sheet, UndefinedRow(*sheet), nord), 0);
        EXPECT_DOUBLE_EQ(Cell(*sheet, TotalRow(*sheet), nord), 50);
    }
}

TEST_F(UserBilanCroise, DeletingAndEditingWhileTheTableIsOpenKeepTheOthersFigures)
{
    Add(100, kVentes, kNord);
    Add(-40, kLoyer, kSud);
    ORVUserPreferences& group = *world->group;
    // Divers and Est have no entries, so they can be deleted without changing a figure.
    group.GetCategories().AddResource(group.GetCategories().GetUniqueID(), PStr("Divers"), Categorie(), nullptr);
    group.GetAffectations().AddResource(group.GetAffectations().GetUniqueID(), PStr("Est"), Affectation(), nullptr);
    CPRecordingHostFactory hosts;
    CPHostFactory* previous = CPSetHostFactory(&hosts);
    const std::unique_ptr<CPHostFactory, void (*)(CPHostFactory*)> restore(previous, [](CPHostFactory* p) {
        CPSetHostFactory(p);
    });
    ORVRecordingRecordDialogs records;
    ORVRecordingRecordDialogs::Scope recordsScope(records);
    auto sheet = Make();
    CPTableView view(sheet->GetTable(), sheet->GetTopLeft(), sheet->GetColumns(), sheet->GetRows(), nullptr, nullptr,
                     1, 0, 0, 600, 300, 0);
    view.ITableView();
    sheet->SetTableView(&view);
    const std::unique_ptr<Shown, void (*)(Shown*)> unbind(sheet.get(), [](Shown* s) { s->SetTableView(nullptr); });
    CPResourceSet& categories = group.GetCategories();
    CPResourceSet& affectations = group.GetAffectations();
    // Rows and columns are looked up by name at each call, since a deletion shifts the indexes of
    // those after it. The total is 100 - 40 = 60.
    const auto figures = [&] {
        EXPECT_DOUBLE_EQ(Cell(*sheet, Row(*sheet, "Ventes"), Column(*sheet, "Nord")), 100);
        EXPECT_DOUBLE_EQ(Cell(*sheet, Row(*sheet, "Loyer"), Column(*sheet, "Sud")), -40);
        EXPECT_DOUBLE_EQ(Cell(*sheet, TotalRow(*sheet), TotalColumn(*sheet)), 60);
    };
    // dialogs.shown is never cleared in this test, so this takes the latest message that is not a
    // progress one, or an empty string if there is none.
    const auto lastMessage = [&] {
        std::string last;
        for (const auto& shown : dialogs.shown)
            if (shown.kind != CPRecordingDialogs::Kind::Progress)
                last = shown.message;
        return last;
    };
    // Four categories, undefined and Total make 6 rows; three assignments, undefined and Total
    // make 5 columns.
    EXPECT_EQ(TotalRow(*sheet), 6);
    EXPECT_EQ(TotalColumn(*sheet), 5);
    figures();

    // A category in use stays, told where.
    world->group->categoriesInUse = {IDOf(categories, "Loyer")};
    view.GetSelection()->SelectRow(Row(*sheet, "Loyer"), 0);
    ASSERT_TRUE(sheet->DoCommand(kSuiviCroiseDeleteCommand));
    EXPECT_EQ(lastMessage(), Utf8ToMacRoman("Impossible de supprimer cette catégorie, elle est utilisée dans Groupe !"));
    EXPECT_TRUE(categories.ResourceExists(PStr("Loyer")));
    EXPECT_EQ(TotalRow(*sheet), 6);
    figures();

    // One not in use asks, and "no" keeps it; "yes" takes its row away.
    view.GetSelection()->SelectRow(Row(*sheet, "Divers"), 0);
    dialogs.answers = {false};
    ASSERT_TRUE(sheet->DoCommand(kSuiviCroiseDeleteCommand));
    EXPECT_EQ(lastMessage(), Utf8ToMacRoman("Confirmez-vous la suppression de Divers ?"));
    EXPECT_TRUE(categories.ResourceExists(PStr("Divers")));
    dialogs.answers = {true};
    // Refusing leaves the row selected, so the command can be repeated on Divers without selecting
    // it again.
    ASSERT_TRUE(sheet->DoCommand(kSuiviCroiseDeleteCommand));
    EXPECT_FALSE(categories.ResourceExists(PStr("Divers")));
    EXPECT_EQ(TotalRow(*sheet), 5);
    figures();

    // The same for an assignment, chosen by its column.
    world->group->affectationsInUse = {IDOf(affectations, "Sud")};
    // The selection decides what is deleted: a row means a category, a column an assignment.
    view.GetSelection()->SelectColumn(Column(*sheet, "Sud"), 0);
    ASSERT_TRUE(sheet->DoCommand(kSuiviCroiseDeleteCommand));
    EXPECT_EQ(lastMessage(),
              Utf8ToMacRoman("Impossible de supprimer cette affectation, elle est utilisée dans Groupe !"));
    EXPECT_TRUE(affectations.ResourceExists(PStr("Sud")));
    view.GetSelection()->SelectColumn(Column(*sheet, "Est"), 0);
    dialogs.answers = {true};
    ASSERT_TRUE(sheet->DoCommand(kSuiviCroiseDeleteCommand));
    EXPECT_EQ(lastMessage(), Utf8ToMacRoman("Confirmez-vous la suppression de Est ?"));
    EXPECT_FALSE(affectations.ResourceExists(PStr("Est")));
    EXPECT_EQ(TotalColumn(*sheet), 4);
    figures();

    // Editing opens the record's editor on it; what it stores leaves the
    // figures, and a cancel changes nothing.
    view.GetSelection()->SelectColumn(Column(*sheet, "Nord"), 0);
    Affectation objective;
    objective.objectif = 250;
    records.affectationAnswers = {ORVRecordingRecordDialogs::AffectationAnswer{Bytes1("Nord"), objective}};
    ASSERT_TRUE(sheet->DoCommand(kSuiviCroiseEditCommand));
    ASSERT_EQ(records.affectationDialogs.size(), 1u);
    EXPECT_EQ(records.affectationDialogs[0].name, Bytes1("Nord"));
    Affectation stored;
    group.GetAffectations().GetResource(IDOf(affectations, "Nord"), &stored);
    EXPECT_DOUBLE_EQ(stored.objectif, 250);
    figures();
    view.GetSelection()->SelectRow(Row(*sheet, "Ventes"), 0);
    Categorie recette;
    recette.type = kCategorieRecette;
    // The first edit gets nullopt, a cancel, and the second a real answer, so the stored type must
    // differ from kCategorieRecette after one and equal it after the other.
    records.categorieAnswers = {std::nullopt,
                                ORVRecordingRecordDialogs::CategorieAnswer{Bytes1("Ventes"), recette, 0, 0}};
    ASSERT_TRUE(sheet->DoCommand(kSuiviCroiseEditCommand));
    Categorie kept;
    group.GetCategories().GetResource(IDOf(categories, "Ventes"), &kept);
    // Unary plus turns both sides into plain integers, so they compare and print as numbers.
    EXPECT_NE(+kept.type, +kCategorieRecette);
    ASSERT_TRUE(sheet->DoCommand(kSuiviCroiseEditCommand));
    group.GetCategories().GetResource(IDOf(categories, "Ventes"), &kept);
    EXPECT_EQ(+kept.type, +kCategorieRecette);
    EXPECT_EQ(records.categorieDialogs.size(), 2u);
    figures();

    // A new name given in the editor reaches the member's copy: its lines
    // stay in the column, which bears the new name.
    view.GetSelection()->SelectColumn(Column(*sheet, "Nord"), 0);
    records.affectationAnswers = {ORVRecordingRecordDialogs::AffectationAnswer{Bytes1("Ouest"), objective}};
    ASSERT_TRUE(sheet->DoCommand(kSuiviCroiseEditCommand));
    EXPECT_FALSE(affectations.ResourceExists(PStr("Nord")));
    EXPECT_TRUE(member->GetAffectations().ResourceExists(PStr("Ouest")));
    EXPECT_FALSE(member->GetAffectations().ResourceExists(PStr("Nord")));
    EXPECT_DOUBLE_EQ(Cell(*sheet, Row(*sheet, "Ventes"), Column(*sheet, "Ouest")), 100);
    // Had the member kept the name Nord, its 100 would have moved here.
    EXPECT_DOUBLE_EQ(Cell(*sheet, Row(*sheet, "Ventes"), UndefinedColumn(*sheet)), 0);
}

TEST_F(UserBilanCroise, EachFigureOpensItsDetailOverItsLinesMonthsAndStatuses)
{
    // No entries are added: the test looks at the filters a cell builds, not at figures. A period
    // shorter than a year lets the months be checked.
    auto sheet = Make(true, 3, 5);
    ORVUserBilanCroiseTable& table = sheet->GetTable();
    const int ventes = Row(*sheet, "Ventes"), nord = Column(*sheet, "Nord");
    const short ventesID = IDOf(sheet->GetSet1(), "Ventes"), nordID = IDOf(sheet->GetSet2(), "Nord");

    auto pair = table.OpenCell(ventes, nord, 0, false);
    // The class of the filter tells which detail was chosen, so the cast is the check and a null
    // means the wrong kind.
    auto* cell = dynamic_cast<ORVUserBilanCroiseDetailFilter*>(pair.get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->categorieID, ventesID);
    EXPECT_EQ(cell->affectationID, nordID);
    EXPECT_EQ(cell->filterKind, kORVUserSuiviCroiseFilterKind);
    // The undefined row in Nord's column opens Nord's whole column.
    for (int row : {UndefinedRow(*sheet), TotalRow(*sheet)}) {
        auto opened = table.OpenCell(row, nord, 0, false);
        auto* column = dynamic_cast<ORVUserBilanCroiseAffectationDetailFilter*>(opened.get());
        ASSERT_NE(column, nullptr) << row;
        EXPECT_EQ(column->affectationID, nordID);
    }
    for (int column : {UndefinedColumn(*sheet), TotalColumn(*sheet)}) {
        auto opened = table.OpenCell(ventes, column, 0, false);
        auto* row = dynamic_cast<ORVUserBilanCroiseCategorieDetailFilter*>(opened.get());
        ASSERT_NE(row, nullptr) << column;
        EXPECT_EQ(row->categorieID, ventesID);
    }
    // With neither a category nor an assignment there is nothing to narrow by, so everything
    // opens.
    auto crossing = table.OpenCell(UndefinedRow(*sheet), UndefinedColumn(*sheet), 0, false);
    EXPECT_NE(dynamic_cast<ORVUserBilanCroiseTotalDetailFilter*>(crossing.get()), nullptr);

    struct Case {
        short mode, line;
        unsigned short firstYear, statusMask;
        MontantType amounts;
    };
    for (const Case c : {Case{3, 2, 2024, 2, kMontantBoth}, Case{5, 3, 2022, 7, kMontantBoth},
                         Case{2, 1, 2024, 7, kMontantDebit}, Case{4, 2, 2023, 7, kMontantBoth}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " line " << c.line);
        sheet->SetDisplayMode(c.mode);
        auto opened = table.OpenCell(ventes, nord, c.line, false);
        // A cast to a reference throws when the class is wrong, which fails the test instead of
        // going on with a null pointer.
        auto& filter = dynamic_cast<ORVUserMonthsDetailFilter&>(*opened);
        EXPECT_EQ(filter.firstMonth, 3);
        EXPECT_EQ(filter.lastMonth, 5);
        EXPECT_EQ(filter.firstYear, c.firstYear);
        EXPECT_EQ(filter.lastYear, c.firstYear);
        EXPECT_EQ(filter.statusMask, c.statusMask);
        EXPECT_EQ(filter.montantType, c.amounts);
    }
    sheet->SetDisplayMode(3);
    sheet->SetShowStatus(true, false, true);
    EXPECT_EQ(dynamic_cast<ORVDetailFilter&>(*table.OpenCell(ventes, nord, 2, false)).statusMask, 0);
}

TEST_F(UserBilanCroise, TheCrossBalanceTakesItsSlotAndSharesTheCrossTablesRecord)
{
    ORVUserModuleRegistry& registry = world->group->GetModuleRegistry();
    {
        auto sheet = Make(true, 1, 3);
        EXPECT_EQ(world->group->GetUserBilanCroise(), sheet.get());
        EXPECT_EQ(sheet->GetModuleType(), static_cast<unsigned int>('eBiA'));
        EXPECT_EQ(sheet->GetKind(), 24);
        EXPECT_EQ(sheet->GetModuleID(), 1035);
        // The totals must work on the group's own set, not a copy, so addresses are compared.
        EXPECT_EQ(&sheet->GetTotaux().GetHandler1().GetUserResourceSet(),
                  static_cast<CPResourceSet*>(&world->group->GetCategories()));
        // These choices are made to be found again: TTC, mode 3 from + 2, and the period ending in
        // month 3. Ending comes before the sheet is destroyed, and the slot is empty afterwards.
        sheet->DoCommand(kSuiviCroiseTTCCommand);
        sheet->DoCommand(kBilanModeFirstCommand + 2);
        sheet->Ending();
    }
    EXPECT_EQ(registry.bilanCroise, nullptr);
    // A cross table opens where the cross balance closed.
    auto next = std::make_unique<Shown>(*world->group, false);
    // next gets neither IUserBilanCroise nor a period, so what it shows comes from the record,
    // read during construction.
    EXPECT_TRUE(next->GetDisplayTTC());
    EXPECT_EQ(next->GetDisplayMode(), 3);
    unsigned short month = 0, year = 0;
    next->GetPeriod().GetEndMonthYear(&month, &year);
    EXPECT_EQ(month, 3);
    EXPECT_EQ(registry.bilanCroise, nullptr);
    ORVCompteBilanCroisePrefs stored;
    world->group->GetPrefs(&stored);
    EXPECT_EQ(stored.displayMode, 3);
    EXPECT_EQ(stored.display_ttc, 1);
}

}  // namespace user_bilan_croise_testing
