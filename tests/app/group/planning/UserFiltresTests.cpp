// The group's totals per saved filter over a member account in memory:
// its columns and values from the group totals, the rows of the current
// filter sheet, the cells it opens, the selected filter and the commands
// on the sheets and their filters.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/details/ORVUserDetailFilters.h"
#include "app/group/planning/ORVUserFiltres.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPMenu.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/displays/PeriodTableTestSupport.h"
#include "tests/app/group/planning/PlanningTestSupport.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"
#include "tests/app/group/document/ScriptedChooser.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/system/FileSystemTestSupport.h"

namespace user_filtres_testing {

// The display's sheets pop-up and its menu.
class PopUpSheet : public TestSheet<ORVUserFiltres> {
public:
    using TestSheet::TestSheet;
    // Both overrides hand back whatever pointer the test has set. The pointers start null, so
    // sheets made by MakeSheet run without a pop-up.
    CPMenuControlController* GetFiltersSetsMenuControl() override { return sheets; }
    CPMenu* GetFiltersSetPopUpMenu() override { return menu; }
    // Borrowed pointers to controls the test owns. Set them before IUserFiltres, because that call
    // fills the menu and gives the control its first value.
    CPMenuControlController* sheets = nullptr;
    CPMenu* menu = nullptr;
};
using FiltresSheet = PopUpSheet;

// Ids of the two categories in the member "Courant". Other members may use other ids for the same
// name: in GeneratedSheets "Epargne" has its Loyer under 4.
constexpr short kLoyer = 1;
constexpr short kCourses = 2;

// Shared fixture: one group with one open member, "Courant", whose operations feed the totals.
// Tests set up filters and sheets through the Add helpers, book amounts with Spend, then drive a
// sheet and read its cells, its rows and the recorded dialogs.
class UserFiltres : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        // Needs the folder prepared by the base SetUp, so it can't move above that call.
        world = std::make_unique<EngineGroup>(root);
        member = &world->AddMember("Courant");
        FakeCompte::AddNamed(member->GetCategories(), kLoyer, "Loyer");
        FakeCompte::AddNamed(member->GetCategories(), kCourses, "Courses");
        world->Open("Courant");
    }
    void TearDown() override
    {
        // Releases the group while its folder still exists; `member` dangles from here on.
        world.reset();
        TemporaryFolderTest::TearDown();
    }

    ORVUserPreferences& Group() { return *world->group; }
    ORVUserFiltersSet& Filters() { return Group().GetFilters(); }
    ORVUserFiltersSetsSet& Sheets() { return Group().GetFiltersSets(); }
    // Adds a filter with a default mask, which takes in every category these tests spend on. With
    // `sheet` left at 0 no parent is set and the filter stays on the base sheet; otherwise it is
    // moved under that sheet. Returns the id it was given.
    short AddFilter(short id, const char* name, short sheet = 0)
    {
        ORVSelectionMask all;
        Filters().AddResource(id, PStr(name), all, nullptr);
        if (sheet != 0)
            Sheets().SetSupResourceID(id, sheet);
        return id;
    }
    short AddSheet(short id, const char* name)
    {
        Sheets().AddResource(id, PStr(name), nullptr, 0, nullptr);
        return id;
    }
    // Books an operation on the 15th of the given month of 2024. The same month goes in as the
    // operation's own month and in its date, so the two can't disagree about the column the amount
    // lands in.
    void Spend(double amount, short categorie, unsigned short month, OpStatus status = kOpEngagee)
    {
        member->AddAndSend(MakeOperation(amount, categorie, month, CPGetDate(15, month, 2024), status));
    }
    // Builds a sheet over January to December 2024. Column n is therefore month n and column 13 is
    // Total, which the bare column numbers in the tests rely on.
    std::unique_ptr<FiltresSheet> MakeSheet(bool registered = true)
    {
        auto sheet = std::make_unique<FiltresSheet>(Group(), registered);
        sheet->IUserFiltres(nullptr);
        sheet->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        // The period was assigned through a reference, so the table has to be told that its cells
        // are out of date before a test reads them.
        sheet->GetTable().CellsChanged();
        return sheet;
    }
    // Reads the name as the row header shows it, which can differ from the stored one: a generated
    // "[12]Alimentation" comes back as "Alimentation". The buffer starts zeroed so that no stale
    // bytes reach the comparison.
    static std::string RowName(ORVUserFiltres& sheet, int row)
    {
        unsigned char name[256] = {0};
        sheet.GetRows().GetHeaderName(row, name, nullptr, nullptr);
        return Bytes(name);
    }
    // `face` goes straight through to the header call. Callers reset it to 0 beforehand, so that a
    // bold face left by an earlier column isn't mistaken for this one's.
    static std::string ColumnName(ORVUserFiltres& sheet, int column, unsigned char* face)
    {
        unsigned char name[256] = {0};
        sheet.GetColumns().GetHeaderName(column, name, face, nullptr);
        return Bytes(name);
    }
    static double Cell(ORVUserFiltres& sheet, int row, int column)
    {
        return sheet.GetTable().GetNumData(row, column, 1, nullptr, nullptr, nullptr);
    }
    // Lists a sheet's filter ids in their order on the sheet, so a test can check positions as
    // well as membership. Positions count from 1, and sheet 0 asks for the base sheet.
    std::vector<short> SheetFilters(short sheet)
    {
        std::vector<short> ids;
        for (short n = 1, count = Sheets().GetSubResourcesCount(sheet); n <= count; ++n)
            ids.push_back(Sheets().GetNthSubResource(sheet, n));
        return ids;
    }
    // Texts of the alerts and questions in the order shown, leaving out other kinds of dialog. The
    // recording accumulates over a test, so clear `dialogs.shown` first when just the next
    // messages matter.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const CPRecordingDialogs::Shown& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert || shown.kind == CPRecordingDialogs::Kind::Ask)
                texts.push_back(shown.message);
        return texts;
    }

    using SheetView = PlanningSheetView<ORVUserFiltres>;

    // Must stay declared before `feedback` and `dialogs`: members are initialised in declaration
    // order, and both of those are taken from it.
    PlanningEnvironment planning;
    HeldKeysAndBeeps* feedback = planning.feedback;
    CPRecordingDialogs& dialogs = planning.dialogs;
    std::unique_ptr<EngineGroup> world;
    // Owned by `world`.
    GroupMemberCompte* member = nullptr;
};

// The table ----------------------------------------------------------------------------

TEST_F(UserFiltres, ASheetWithoutFiltersShowsTheTotalAndCumulRowsWhoseCellsOpenNothingAndSaySo)
{
    AddFilter(1, "Tout");  // on the base sheet
    // The filter "Tout" stays on sheet 0, so sheet 10 has nothing to sum although the member has
    // spent 40 in March.
    const short empty = AddSheet(10, "Vide");
    Spend(-40, kLoyer, 3);
    auto sheet = MakeSheet();
    sheet->SelectFiltersSet(empty);
    // With no filter rows, Total is row 1 and Cumul is row 2.
    EXPECT_EQ(sheet->GetRows().GetNbOfHeaders(), 2);
    // Column 3 is March, where the -40 lies. Zero here shows that the totals add up the sheet's
    // filters and not the member's operations.
    EXPECT_EQ(sheet->GetTable().GetNumTotal(3, 1, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(sheet->GetTable().GetNumCumul(3, 1, nullptr, nullptr, nullptr), 0);
    // Covers both summary rows, in a month column and in the Total column: four cells, which must
    // all refuse to open.
    for (int row : {1, 2})
        for (int column : {3, 13}) {
            // Cleared on each turn, so the comparison below proves one message per cell and not a
            // running list.
            dialogs.shown.clear();
            EXPECT_EQ(sheet->GetTable().OpenCell(row, column, 1, false), nullptr);
            EXPECT_EQ(Messages(), std::vector<std::string>{"Impossible d'obtenir le d\x8etail de sommes de filtres, "
                                                           "d\x8esol\x8e !"});
        }

    // The base sheet: the filter's row, then Total (-40) and Cumul.
    sheet->SelectFiltersSet(0);
    ASSERT_EQ(sheet->GetRows().GetNbOfHeaders(), 3);
    EXPECT_EQ(Cell(*sheet, 1, 3), -40);
    EXPECT_EQ(sheet->GetTable().GetNumTotal(13, 1, nullptr, nullptr, nullptr), -40);
    dialogs.shown.clear();
    // A month cell of a filter row opens the detail for one month, while its Total cell opens the
    // detail over the months. The cast tells the two viewers apart.
    std::unique_ptr<CPCellViewer> opened = sheet->GetTable().OpenCell(1, 3, 0, false);
    EXPECT_NE(dynamic_cast<ORVUserFiltresFiltreMonthDetailFilter*>(opened.get()), nullptr);
    // The assignment destroys the first viewer before the second one is examined.
    opened = sheet->GetTable().OpenCell(1, 13, 0, false);
    EXPECT_NE(dynamic_cast<ORVUserFiltresFiltreMonthsDetailFilter*>(opened.get()), nullptr);
    // Cells that do open must not show the refusal message.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(UserFiltres, TheAverageDividesTheTotalByTheMonthsStatusByStatusBeforeTheShownStatusesAreSummed)
{
    AddFilter(1, "Tout");
    // Two statuses in two months, with amounts that divide evenly by 12, so the averages can be
    // compared exactly.
    Spend(-120, kLoyer, 3, kOpEngagee);
    Spend(-36, kCourses, 4, kOpPrevue);
    auto sheet = MakeSheet();
    // Twelve months and Total; the average column is off until the command below turns it on.
    EXPECT_EQ(sheet->GetColumns().GetNbOfHeaders(), 13);
    // Switches the average on, which adds column 14 after Total.
    sheet->DoCommand(kBilanObjectifsCommand);
    EXPECT_TRUE(sheet->GetShowAverage());
    ASSERT_EQ(sheet->GetColumns().GetNbOfHeaders(), 14);
    unsigned char face = 0;
    EXPECT_EQ(ColumnName(*sheet, 13, &face), "Total");
    EXPECT_EQ(face, kCPTableBoldFace);
    // Reset, or the bold face just read for Total would still be there if the call left it alone.
    face = 0;
    EXPECT_EQ(ColumnName(*sheet, 14, &face), "Moyenne");
    EXPECT_EQ(face, 0);

    EXPECT_EQ(Cell(*sheet, 1, 13), -156);
    // -120 / 12 = -10 for one status and -36 / 12 = -3 for the other; summed, they give -13.
    EXPECT_EQ(Cell(*sheet, 1, 14), -13);
    // Only the committed amounts shown: the committed average alone.
    sheet->SetShowStatus(false, true, false);
    EXPECT_EQ(Cell(*sheet, 1, 14), -10);
    // The Total row follows the shown statuses as the filter's own cell does: with one filter it
    // equals that cell.
    EXPECT_EQ(sheet->GetTable().GetNumTotal(14, 1, nullptr, nullptr, nullptr), -10);
    // A running sum has no meaning under Total or the average, so the Cumul row gives 0 in columns
    // 13 and 14.
    EXPECT_EQ(sheet->GetTable().GetNumCumul(13, 1, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(sheet->GetTable().GetNumCumul(14, 1, nullptr, nullptr, nullptr), 0);
    // April's Cumul still carries March's -120. April's own -36 has the hidden status and doesn't
    // count, otherwise this would be -156.
    EXPECT_EQ(sheet->GetTable().GetNumCumul(4, 1, nullptr, nullptr, nullptr), -120);
    // Bold only under Total.
    face = 0;
    sheet->GetTable().GetNumData(1, 14, 1, nullptr, &face, nullptr);
    EXPECT_EQ(face, 0);
    sheet->GetTable().GetNumData(1, 13, 1, nullptr, &face, nullptr);
    EXPECT_EQ(face, kCPTableBoldFace);
}

TEST_F(UserFiltres, AGeneratedNameShowsWithoutItsBracketedIdAndItsDeletionConfirmsWithThatName)
{
    // The first name has a complete bracketed number in front and loses it on display. The second
    // has a bracket that never closes and must be shown whole.
    AddFilter(12, "[12]Alimentation");
    AddFilter(13, "[abc");
    auto sheet = MakeSheet();
    std::vector<std::string> rows = {RowName(*sheet, 1), RowName(*sheet, 2)};
    // Sorted because the order of the two rows isn't what is tested. "Alimentation" comes first
    // since 'A' precedes '[' in byte order.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"Alimentation", "[abc"}));

    SheetView shown(*sheet);
    // The row is looked up from the filter's id, so the test doesn't depend on where that filter
    // was placed.
    const int row = sheet->GetRows().GetHeaderIndex(12);
    shown.view.GetSelection()->SelectRow(row, 0);
    // Refused first: the filter must survive and stay selected, since the second command deletes
    // it with no new selection.
    dialogs.answers = {false};
    sheet->DoCommand(kFiltresDeleteFilterCommand);
    ASSERT_EQ(Messages(), std::vector<std::string>{"Supprimer le filtre Alimentation ?"});
    EXPECT_TRUE(Filters().ResourceExists(12));
    dialogs.answers = {true};
    sheet->DoCommand(kFiltresDeleteFilterCommand);
    EXPECT_FALSE(Filters().ResourceExists(12));
    // The remaining filter "[abc", then Total and Cumul.
    EXPECT_EQ(sheet->GetRows().GetNbOfHeaders(), 3);
}

TEST_F(UserFiltres, TransposedAWholeColumnDesignatesAFilterAndAWholeRowNone)
{
    AddFilter(1, "Loyers");
    AddFilter(2, "Courses");
    auto sheet = MakeSheet();
    SheetView shown(*sheet);
    short index = 0;
    // A whole row stands for a filter while filters are the rows; rows 1 and 2 are the filters, so
    // row 2 gives index 2.
    shown.view.GetSelection()->SelectRow(2, 0);
    ASSERT_TRUE(sheet->GetSelectedFilterIndex(&index));
    EXPECT_EQ(index, 2);

    shown.view.DoSwapRowsAndColumns();
    ASSERT_EQ(shown.view.GetMainHeaderKind(), kCPTableColumnHeaderKind);
    // After the swap, rows are months. Row 1 is selected in full yet names no filter, so the
    // selection must be read according to the orientation and not by row alone.
    shown.view.GetSelection()->SelectRow(1, 0);
    EXPECT_FALSE(sheet->FilterSelected());
    shown.view.GetSelection()->SelectColumn(2, 0);
    ASSERT_TRUE(sheet->GetSelectedFilterIndex(&index));
    EXPECT_EQ(index, 2);
    // The Total column is no filter.
    shown.view.GetSelection()->SelectColumn(3, 0);
    EXPECT_FALSE(sheet->FilterSelected());
}

TEST_F(UserFiltres, ACellChosenInTheViewOpensItsFiltersMonthInEitherOrientationAndTheTotalRowSaysWhyNot)
{
    AddFilter(1, "Tout");
    Spend(-40, kLoyer, 3);
    auto sheet = MakeSheet();
    SheetView shown(*sheet);
    // The view hands the cell in the order of its first header.
    for (bool swapped : {false, true}) {
        // The view is shared by both turns, so the single swap on the second one is enough to
        // transpose it.
        if (swapped)
            shown.view.DoSwapRowsAndColumns();
        dialogs.shown.clear();
        // The same three positions serve both orientations. For the filter's March cell the view
        // gets (3, 1) at first and (1, 3) once swapped.
        const int march = 3;
        const int filterRow = 1;
        const int totalRow = 2;
        const auto view = [&](int row) {
            return swapped ? shown.view.ViewCell(row, march, 0, false) : shown.view.ViewCell(march, row, 0, false);
        };
        EXPECT_NE(view(filterRow), 0) << "swapped " << swapped;
        EXPECT_TRUE(dialogs.shown.empty());
        // With one filter, index 2 is Total. The view reports 0 for a cell that opens nothing, and
        // the explanation must appear just once.
        EXPECT_EQ(view(totalRow), 0);
        EXPECT_EQ(Messages().size(), 1u);
    }
}

// The sheets ------------------------------------------------------------------------------

TEST_F(UserFiltres, AStoredSheetThatIsGoneSelectsTheBaseSheetAndSoDoesTheCurrentSheetsRemoval)
{
    AddSheet(10, "Maison");
    AddFilter(1, "Loyers", 10);
    AddFilter(2, "Courses");
    // The preferences are read, changed in one field and written back, which leaves their other
    // fields as they were. This has to happen before MakeSheet, as the sheet picks up its stored
    // set when it starts.
    ORVCompteFiltresPrefs prefs;
    Group().GetPrefs(&prefs);
    prefs.setID = 33;  // no such sheet
    Group().SetPrefs(prefs);
    auto sheet = MakeSheet();
    EXPECT_EQ(sheet->GetSetID(), 0);
    // "Courses" is the filter on the base sheet, so the rows follow the fallback as well as the
    // id.
    EXPECT_EQ(RowName(*sheet, 1), "Courses");
    // The stored sheet alone changes the rows.
    sheet->SetSetID(10);
    EXPECT_EQ(RowName(*sheet, 1), "Loyers");

    sheet->SelectFiltersSet(10);
    EXPECT_EQ(sheet->GetSetID(), 10);
    EXPECT_EQ(RowName(*sheet, 1), "Loyers");
    // Another window of the group removes the sheet.
    Sheets().RemoveResource(10);
    // The removal went through the group's set and not through this sheet, which must notice it
    // and fall back to sheet 0 with that sheet's rows.
    EXPECT_EQ(sheet->GetSetID(), 0);
    EXPECT_EQ(RowName(*sheet, 1), "Courses");
    // The stored set is read back once the sheet has ended and been destroyed. It must hold the
    // fallback 0 and neither the removed 10 nor the missing 33.
    sheet->Ending();
    sheet.reset();
    Group().GetPrefs(&prefs);
    EXPECT_EQ(prefs.setID, 0);
}

TEST_F(UserFiltres, SheetNamesMustBeNewAndNotEmptyAndADeletedSheetTakesItsFilters)
{
    AddSheet(10, "Maison");
    AddSheet(11, "Voiture");
    AddFilter(1, "Loyers", 10);
    AddFilter(2, "Travaux", 10);
    AddFilter(3, "Courses");
    auto sheet = MakeSheet();
    sheet->SelectFiltersSet(10);
    dialogs.shown.clear();

    // Its own name, then an empty one, then a new name.
    dialogs.typed = {"Maison", "", "Logement"};
    // One command asks three times: a refused name brings an alert and then the question again,
    // until a usable name is typed. The sheet's own current name counts as already taken.
    sheet->DoCommand(kFiltresRenameSetCommand);
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Renommer la feuille de filtres :", "Nom de feuille de filtres d\x8ej\x88 existant !",
                              "Renommer la feuille de filtres :", "Nom de feuille de filtres incorrect !",
                              "Renommer la feuille de filtres :"}));
    // Entries 0, 2 and 4 are the questions, 1 and 3 the alerts. `answer` holds the text offered in
    // the field, so each repeated question starts from the name just refused: "Maison", then the
    // empty one.
    EXPECT_EQ(dialogs.shown[2].answer, "Maison");
    EXPECT_EQ(dialogs.shown[4].answer, "");
    unsigned char name[256] = {0};
    EXPECT_EQ(Bytes(Sheets().GetResourceName(10, name)), "Logement");
    // Renaming keeps the sheet's id, so it stays the current one.
    EXPECT_EQ(sheet->GetSetID(), 10);

    dialogs.shown.clear();
    dialogs.answers = {true};
    sheet->DoCommand(kFiltresDeleteSetCommand);
    EXPECT_FALSE(Sheets().ResourceExists(10));
    // Filters 1 and 2 were on the sheet and go with it. Filter 3 is on the base sheet and must be
    // left alone.
    EXPECT_FALSE(Filters().ResourceExists(1));
    EXPECT_FALSE(Filters().ResourceExists(2));
    EXPECT_TRUE(Filters().ResourceExists(3));
    EXPECT_EQ(sheet->GetSetID(), 0);
    // The base sheet is never deleted.
    dialogs.shown.clear();
    // The current sheet is now 0. The refusal is a single alert, with no confirmation question
    // before it.
    sheet->DoCmdDeleteFiltersSet();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Vous ne pouvez supprimer la feuille de filtres de base !"});

    // A new sheet becomes current.
    dialogs.typed = {"Vacances"};
    dialogs.answers = {true};
    sheet->DoCommand(kFiltresNewSetCommand);
    const short made = Sheets().GetResourceID(PStr("Vacances"));
    ASSERT_NE(made, 0);
    EXPECT_EQ(sheet->GetSetID(), made);
}

TEST_F(UserFiltres, TheSheetsPopUpListsTheBaseSheetThenTheNamedSheetsAndItsItemsChooseOrManageThem)
{
    AddSheet(10, "Maison");
    AddSheet(11, "Voiture");
    AddFilter(1, "Loyers", 10);
    AddFilter(2, "Essence", 11);
    // Built by hand and not through MakeSheet, because the control and menu have to be attached
    // before IUserFiltres runs.
    auto sheet = std::make_unique<FiltresSheet>(Group(), true);
    DevisePopUp control;
    CPMenu menu(false);
    unsigned char item[256] = {0};
    // The menu arrives with its three commands as items 1 to 3, and the sheet appends its own
    // items after them.
    for (const char* name : {"Nouvelle feuille", "Supprimer la feuille", "Renommer la feuille"})
        menu.AddItem(PStr(name), true, false, true);
    sheet->sheets = &control;
    sheet->menu = &menu;
    sheet->IUserFiltres(nullptr);
    // Three commands, one item in between, then the base sheet at 5, "Maison" at 6 and "Voiture"
    // at 7. Item numbers in these tests depend on this layout.
    ASSERT_EQ(menu.GetNbOfItems(), 7);
    EXPECT_EQ(Bytes(menu.GetItem(5, item)), "Feuille de base");
    EXPECT_EQ(Bytes(menu.GetItem(7, item)), "Voiture");
    // The base sheet is current, so its item is the one checked in the control.
    EXPECT_EQ(control.value, 5);

    // The command reads the chosen item from the control's value, so setting it stands in for the
    // user's pick.
    control.value = 7;
    sheet->DoCommand(kFiltresMenuSelectCommand);
    EXPECT_EQ(sheet->GetSetID(), 11);
    EXPECT_EQ(sheet->GetMenuSet(), 11);
    EXPECT_EQ(control.title, "Voiture");
    EXPECT_EQ(RowName(*sheet, 1), "Essence");
    control.value = 5;
    sheet->DoCommand(kFiltresMenuSelectCommand);
    EXPECT_EQ(sheet->GetSetID(), 0);

    // Item 1 makes a new sheet, which the refilled menu lists.
    control.value = 1;
    dialogs.typed = {"Vacances"};
    sheet->DoCommand(kFiltresMenuSelectCommand);
    // The new sheet is appended as item 8 and becomes current, so the control moves from the
    // command's item 1 to it.
    EXPECT_EQ(menu.GetNbOfItems(), 8);
    EXPECT_EQ(Bytes(menu.GetItem(8, item)), "Vacances");
    EXPECT_EQ(control.value, 8);
    sheet->Ending();
    sheet.reset();
    ORVCompteFiltresPrefs prefs;
    Group().GetPrefs(&prefs);
    // The last sheet chosen is what the preferences keep once the window has gone.
    EXPECT_EQ(prefs.setID, Sheets().GetResourceID(PStr("Vacances")));
}

TEST_F(UserFiltres, ASheetChosenFromThePopUpEmptiesTheTableSelectionTheBaseSheetToo)
{
    AddSheet(10, "Maison");
    AddSheet(11, "Voiture");
    AddFilter(1, "Loyers", 10);
    AddFilter(2, "Essence", 11);
    // Gives the base sheet a filter too, so row 1 is a filter row on whichever sheet is shown.
    AddFilter(3, "Tout");
    auto sheet = std::make_unique<FiltresSheet>(Group(), true);
    DevisePopUp control;
    CPMenu menu(false);
    for (const char* name : {"Nouvelle feuille", "Supprimer la feuille", "Renommer la feuille"})
        menu.AddItem(PStr(name), true, false, true);
    sheet->sheets = &control;
    sheet->menu = &menu;
    sheet->IUserFiltres(nullptr);
    SheetView shown(*sheet);
    // From "Voiture" to "Maison", then from "Maison" to the base sheet.
    control.value = 7;
    sheet->DoCommand(kFiltresMenuSelectCommand);
    // Starting from item 7, each turn moves to a different sheet: 10 through item 6, then 0
    // through item 5. The second covers the zero id, which must clear the selection just like a
    // named sheet.
    for (const auto& [item, setID] : {std::pair<int, short>{6, 10}, {5, 0}}) {
        shown.view.GetSelection()->SelectRow(1, 0);
        // Without a selection in place beforehand, the empty one expected below would prove
        // nothing.
        ASSERT_TRUE(shown.view.GetSelection()->RowIsSelected(1));
        control.value = item;
        sheet->DoCommand(kFiltresMenuSelectCommand);
        EXPECT_EQ(sheet->GetSetID(), setID);
        EXPECT_EQ(shown.view.GetSelection()->GetNbOfItems(), 0) << "sheet " << setID;
    }
}

// The filters ------------------------------------------------------------------------------

TEST_F(UserFiltres, ANewFilterComesFirstInTheCurrentSheetAndACopyToItsOwnSheetComesFirstKeepingTheSelection)
{
    AddSheet(10, "Maison");
    AddFilter(1, "Loyers", 10);
    AddFilter(2, "Courses");
    auto sheet = MakeSheet();
    ORVRecordingRecordDialogs editors;
    ORVRecordingRecordDialogs::Scope editorsScope(editors);
    // One acceptance for the first editor. The second new filter finds none left, which counts as
    // a cancel.
    editors.selectionAnswers = {true};
    dialogs.typed = {"Essence"};
    sheet->DoCommand(kFiltresNewFilterCommand);
    const short essence = Filters().GetResourceID(PStr("Essence"));
    ASSERT_NE(essence, 0);
    // The new filter goes ahead of filter 2 on the base sheet, the current one; sheet 10 is
    // untouched.
    EXPECT_EQ(SheetFilters(0), (std::vector<short>{essence, 2}));
    EXPECT_EQ(SheetFilters(10), std::vector<short>{1});

    // Cancelled in the editor: nothing is added.
    dialogs.typed = {"Rien"};
    sheet->DoCommand(kFiltresNewFilterCommand);
    EXPECT_FALSE(Filters().ResourceExists(PStr("Rien")));

    // The copy of "Eau" to its own sheet: first there; the selection
    // stays on the row it was on.
    AddFilter(4, "Eau", 10);
    sheet->SelectFiltersSet(10);
    SheetView shown(*sheet);
    // Row 2 is "Eau", added after "Loyers", and is therefore the filter to copy.
    shown.view.GetSelection()->SelectRow(2, 0);
    ScriptedChooser chooser;
    chooser.picks = {10};
    sheet->DoCommand(kFiltresDuplicateToCommand);
    EXPECT_EQ(chooser.prompts, std::vector<std::string>{"S\x8electionnez une feuille :"});
    const std::vector<short> maison = SheetFilters(10);
    // The sheet goes from {1, 4} to {copy, 1, 4}.
    ASSERT_EQ(maison.size(), 3u);
    EXPECT_EQ(maison[1], 1);
    EXPECT_EQ(maison[2], 4);
    unsigned char name[256] = {0};
    // The copy gets a number after its name, which keeps it apart from the original on the same
    // sheet.
    EXPECT_EQ(Bytes(Filters().GetResourceName(maison[0], name)), "Eau 1");
    // The selection keeps its row number and not its filter: row 2 held "Eau" before the copy and
    // holds "Loyers" after it.
    EXPECT_TRUE(shown.view.GetSelection()->RowIsSelected(2));
    EXPECT_EQ(sheet->GetSetID(), 10);
}

TEST_F(UserFiltres, MovingTheFirstFilterUpOrTheLastDownBeepsAndOtherwiseSwapsItWithItsNeighbour)
{
    AddSheet(10, "Maison");
    AddFilter(1, "A", 10);
    AddFilter(2, "B", 10);
    AddFilter(3, "C", 10);
    auto sheet = MakeSheet();
    sheet->SelectFiltersSet(10);
    SheetView shown(*sheet);
    shown.view.GetSelection()->SelectRow(1, 0);
    // Row 1 has no neighbour above, so the command beeps and changes nothing. The next order
    // checked, {2, 1, 3}, comes from the move down alone.
    sheet->DoCommand(kFiltresMoveUpCommand);
    EXPECT_EQ(feedback->beeps, 1);
    sheet->DoCommand(kFiltresMoveDownCommand);
    EXPECT_EQ(SheetFilters(10), (std::vector<short>{2, 1, 3}));
    // The selection follows the moved filter, which lets the next command move filter 1 again
    // without selecting it anew.
    EXPECT_TRUE(shown.view.GetSelection()->RowIsSelected(2));
    sheet->DoCommand(kFiltresMoveDownCommand);
    EXPECT_EQ(SheetFilters(10), (std::vector<short>{2, 3, 1}));
    // Filter 1 is now last: a second beep, and the order stays {2, 3, 1}.
    sheet->DoCommand(kFiltresMoveDownCommand);
    EXPECT_EQ(feedback->beeps, 2);
    EXPECT_EQ(SheetFilters(10), (std::vector<short>{2, 3, 1}));
}

// The generated sheets ------------------------------------------------------------------------

// Members "Courant" (open) and "Epargne" (closed) each with their own ids
// for the group's names, and "Autre", which has no "Chantier".
class GeneratedSheets : public UserFiltres {
protected:
    void SetUp() override
    {
        UserFiltres::SetUp();
        // The open member's Loyer and Courses are the group's already.
        FakeCompte::AddNamed(Group().GetCategories(), kTravaux, "Travaux");
        FakeCompte::AddNamed(Group().GetCategories(), kVacances, "Vacances");
        // Ids differ on purpose between the group and its members: "Chantier" is 20 for the group,
        // 5 in "Courant" and 8 in "Epargne", while 5 in "Autre" is "Bureau". Matching by raw id
        // instead of by name would give wrong sheets.
        FakeCompte::AddNamed(Group().GetAffectations(), kChantier, "Chantier");
        FakeCompte::AddNamed(Group().GetAffectations(), kBureau, "Bureau");
        FakeCompte::AddNamed(member->GetAffectations(), 5, "Chantier");
        epargne = &world->AddMember("Epargne");
        FakeCompte::AddNamed(epargne->GetCategories(), 3, "Travaux");
        FakeCompte::AddNamed(epargne->GetCategories(), 4, "Loyer");
        FakeCompte::AddNamed(epargne->GetAffectations(), 8, "Chantier");
        autre = &world->AddMember("Autre");
        FakeCompte::AddNamed(autre->GetCategories(), 34, "Vacances");
        FakeCompte::AddNamed(autre->GetAffectations(), 5, "Bureau");
    }
    // An operation in March 2024 with a fixed amount; the generated sheets depend on its category
    // and assignment, given here as the member's own ids.
    static Operation Assigned(short categorie, short affectation)
    {
        Operation op = MakeOperation(-10, categorie, 3, CPGetDate(3, 3, 2024));
        op.affectation = affectation;
        return op;
    }
    // A line of a split operation with its own category and assignment, so lines can differ from
    // each other and from the operation they belong to.
    static SousOperation Line(const Operation& op, short categorie, short affectation)
    {
        SousOperation line = MakeLine(op, -5, categorie);
        line.affectation = affectation;
        return line;
    }
    std::string Name(short filter)
    {
        unsigned char name[256] = {0};
        return Bytes(Filters().GetResourceName(filter, name));
    }
    ORVSelectionMask Mask(short filter)
    {
        ORVSelectionMask mask;
        Filters().GetResource(filter, &mask);
        return mask;
    }

    // Gives the group's id for a category name, or 0 if the group has none, checking that the name
    // exists before asking for its id.
    short GroupCategorie(const char* name)
    {
        return Group().GetCategories().ResourceExists(PStr(name)) ? Group().GetCategories().GetResourceID(PStr(name))
                                                                  : 0;
    }

    static constexpr short kTravaux = 33;
    static constexpr short kVacances = 34;
    static constexpr short kChantier = 20;
    static constexpr short kBureau = 21;
    GroupMemberCompte* epargne = nullptr;
    GroupMemberCompte* autre = nullptr;
};

TEST_F(GeneratedSheets, AnAssignmentsSheetListsTheGroupsCategoriesInFirstUseOrderOpeningTheClosedMembers)
{
    // Courant: Courses, then its split line's Loyer; an unassigned Travaux
    // line and an operation of no assignment add nothing.
    const Operation split = Assigned(kCourses, 5);
    // The second Courses line repeats a category already met and must not give a second filter.
    member->Add(split, {Line(split, kLoyer, 5), Line(split, kCourses, 5), Line(split, 9, 0)});
    member->Add(Assigned(kLoyer, 0));
    // Epargne, closed: Travaux, and Loyer again under its own id.
    epargne->Add(Assigned(4, 8));
    epargne->Add(Assigned(3, 8));
    // Autre: its 5 is "Bureau", not the Courant's "Chantier".
    autre->Add(Assigned(34, 5));
    auto sheet = MakeSheet();
    ScriptedChooser chooser;
    // The chooser works with the group's ids, so this is 20 and not the 5 that "Courant" uses.
    chooser.picks = {kChantier};
    dialogs.shown.clear();
    dialogs.typed = {"Suivi chantier"};
    sheet->DoCommand(kFiltresNewAffectationSetCommand);

    EXPECT_EQ(chooser.prompts, std::vector<std::string>{"Pour quellle affectation ?"});
    ASSERT_FALSE(dialogs.shown.empty());
    // The name field is first filled with the chosen assignment's name; the typed "Suivi chantier"
    // then replaces it.
    EXPECT_EQ(dialogs.shown[0].answer, "Chantier");
    const short made =
        Sheets().ResourceExists(PStr("Suivi chantier")) ? Sheets().GetResourceID(PStr("Suivi chantier")) : 0;
    ASSERT_NE(made, 0);
    EXPECT_EQ(sheet->GetSetID(), made);
    const std::vector<short> filters = SheetFilters(made);
    ASSERT_EQ(filters.size(), 3u);
    ASSERT_NE(GroupCategorie("Courses"), 0);
    // "Courant" gives Courses then Loyer. In "Epargne" id 4 is Loyer again and adds nothing, and
    // id 3 is Travaux, which becomes the group's 33. "Autre" has no "Chantier", so Vacances is
    // absent.
    const std::vector<short> categories{GroupCategorie("Courses"), GroupCategorie("Loyer"), kTravaux};
    for (std::size_t n = 0; n < filters.size(); ++n) {
        SCOPED_TRACE(n);
        // Each filter pairs one category with the chosen assignment, both as group ids.
        EXPECT_EQ(Mask(filters[n]).categories.GetIds(), std::vector<short>{categories[n]});
        EXPECT_EQ(Mask(filters[n]).affectations.GetIds(), std::vector<short>{kChantier});
    }
    // The stored name carries the filter's own id in brackets; the rows show it without.
    EXPECT_EQ(Name(filters[0]), "[" + std::to_string(filters[0]) + "]Courses");
    EXPECT_EQ(RowName(*sheet, 2), "Loyer");
    EXPECT_EQ(RowName(*sheet, 3), "Travaux");
    // The closed members were opened for the walk and stay open.
    ORVGroupCompteInterface* open = nullptr;
    EXPECT_TRUE(Group().GetNthCompte(world->Position("Epargne"), &open, false));
    // "Autre" is open as well, though it gave the sheet no filter.
    EXPECT_TRUE(Group().GetNthCompte(world->Position("Autre"), &open, false));
}

TEST_F(GeneratedSheets, ACategorysSheetListsAssignmentsAndTwoSheetsKeepTheirFiltersForOneRecordApart)
{
    member->Add(Assigned(kCourses, 5));
    autre->Add(Assigned(34, 5));
    auto sheet = MakeSheet();
    ScriptedChooser chooser;
    // The same category is picked twice, for two sheets with different names.
    chooser.picks = {GroupCategorie("Courses"), GroupCategorie("Courses")};
    dialogs.typed = {"Courses", "Courses 2"};
    sheet->DoCmdNewCategorieFiltersSet();
    sheet->DoCmdNewCategorieFiltersSet();
    EXPECT_EQ(chooser.prompts, std::vector<std::string>(2, "Pour quellle cat\x8egorie ?"));
    const short first = Sheets().GetResourceID(PStr("Courses"));
    const short second = Sheets().GetResourceID(PStr("Courses 2"));
    ASSERT_EQ(SheetFilters(first).size(), 1u);
    ASSERT_EQ(SheetFilters(second).size(), 1u);
    const short a = SheetFilters(first)[0];
    const short b = SheetFilters(second)[0];
    // Both filters stand for "Chantier" under "Courses". The id in front keeps their stored names
    // different, so the second sheet gets a filter of its own instead of sharing the first's.
    EXPECT_NE(a, b);
    EXPECT_EQ(Name(a), "[" + std::to_string(a) + "]Chantier");
    EXPECT_EQ(Name(b), "[" + std::to_string(b) + "]Chantier");
    EXPECT_EQ(Mask(b).categories.GetIds(), std::vector<short>{GroupCategorie("Courses")});
    EXPECT_EQ(Mask(b).affectations.GetIds(), std::vector<short>{kChantier});
    // The second sheet is now current, and its row shows the plain name.
    EXPECT_EQ(RowName(*sheet, 1), "Chantier");
}

TEST_F(GeneratedSheets, NothingFoundOrACancelMakesNoSheet)
{
    member->Add(Assigned(kCourses, 0));
    auto sheet = MakeSheet();
    // Counts taken beforehand, so that even a sheet or filter left over from an abandoned attempt
    // would show.
    const short sheets = Sheets().GetResourcesCount();
    const std::size_t filters = Filters().GetResourcesCount();
    ScriptedChooser chooser;
    // Nothing assigned to "Bureau"; Travaux under no assignment; then a
    // cancelled choice, then a cancelled name.
    chooser.picks = {kBureau, kTravaux, 0, kChantier};
    dialogs.shown.clear();
    // Names for the first two attempts. The third stops at the chooser before any name is needed,
    // and the fourth has its name dialog cancelled by the answer set just before it.
    dialogs.typed = {"B", "T"};
    sheet->DoCmdNewAffectationFiltersSet();
    sheet->DoCmdNewCategorieFiltersSet();
    sheet->DoCmdNewAffectationFiltersSet();
    dialogs.answers = {false};
    sheet->DoCmdNewAffectationFiltersSet();
    // Alerts alone are kept, since the name questions are recorded in the same list. The two
    // cancelled attempts must add no alert.
    std::vector<std::string> alerts;
    for (const CPRecordingDialogs::Shown& shown : dialogs.shown)
        if (shown.kind == CPRecordingDialogs::Kind::Alert)
            alerts.push_back(shown.message);
    // The literals are split after \x8e because a hexadecimal escape takes in every hex digit that
    // follows: the 'e' of "e pour" would otherwise become part of it.
    EXPECT_EQ(alerts, (std::vector<std::string>{"Aucune cat\x8egorie de d\x8epense ou de revenu n'a \x8et\x8e trouv\x8e"
                                                "e pour cette affectation.",
                                                "Aucune affectation n'a \x8et\x8e trouv\x8e"
                                                "e pour cette cat\x8egorie."}));
    EXPECT_EQ(Sheets().GetResourcesCount(), sheets);
    EXPECT_EQ(static_cast<std::size_t>(Filters().GetResourcesCount()), filters);
    // With no sheet made, the current one is still the base sheet.
    EXPECT_EQ(sheet->GetSetID(), 0);
}

}  // namespace user_filtres_testing
