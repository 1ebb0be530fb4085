// The fixed-asset register over a group of the tests' own, today being
// 15 June 2024: its closing columns, the values and texts of its cells, the
// total row, the closing-date question, the asset commands on a table view
// with recorded hosts, and its settings kept by the group from one opening
// to the next.

#include "app/application/ORVWindow.h"
#include "app/business/vat/ORVProUserImmos.h"
#include "app/business/vat/ORVProUserImmosWindow.h"
#include "app/group/lists/ORVUserBusinessSets.h"
#include "app/records/ORVUserInterface.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/ui/CPMenu.h"
#include "system/Calendar.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The group's asset set with its editor scripted: each edit is recorded by
// the name it opens on and answered by the next script entry (none left:
// cancelled), which may replace the record and the name.
class ScriptedImmobilisations : public ORVUserImmobilisationsSet {
public:
    using ORVUserImmobilisationsSet::ORVUserImmobilisationsSet;

    // One scripted reply to the editor. An absent record leaves the caller's untouched and an
    // empty name keeps the one the editor opened on, so {Asset(...), ""} confirms new figures
    // under the offered name.
    struct Answer {
        std::optional<Immobilisation> record;
        std::string name;
    };
    // Used up from the front, one entry per edit. With nothing queued an edit counts as cancelled,
    // which lets a test check that the editor opened without changing any asset.
    std::deque<Answer> script;
    std::vector<std::string> edited;

    using ORVUserImmobilisationsSet::EditResource;
    // The name is a Pascal string read on entry and rewritten on exit. The using declaration just
    // above keeps the base's other EditResource overloads visible, since an override would
    // otherwise hide them.
    bool EditResource(unsigned char* name, Immobilisation* record) override
    {
        // Recorded before the script is looked at, so cancelled edits are listed too, and before
        // the name can be replaced, so the list holds the name offered and not the one answered.
        edited.push_back(CPPStringToUtf8(name));
        if (script.empty())
            return false;
        Answer answer = script.front();
        script.pop_front();
        if (answer.record)
            *record = *answer.record;
        if (!answer.name.empty())
            CPUtf8ToPString(answer.name.c_str(), name);
        return true;
    }
};

// The register without a currency menu. The currency is set by calling SetDeviseCode directly, as
// the last test does.
class TestImmos : public ORVUserImmos {
public:
    using ORVUserImmos::ORVUserImmos;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

// 'USER' 22 and the settings it carried.
class SettingsMessages : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        // The data pointer is read as settings for this one message and code, and not when it is
        // null. The settings are copied, so they can still be compared once the register that sent
        // them is destroyed.
        if (message == kORVUserMessage && code == kORVUserActivitePrefsChanged && data)
            sent.push_back(*static_cast<ORVUserImmosPrefs*>(data));
    }
    std::vector<ORVUserImmosPrefs> sent;
};

// Module windows as the main window frame makes them.
class ImmosWindows : public ORVWindowFactory {
public:
    // Builds a real module window and hands it over as a raw pointer; the factory keeps no trace
    // of it.
    CPWindow* MakeWindow(ORVWindowPosSet& positions, short windowID, CPWindowOwner& owner, CPWindowKind kind,
                         const unsigned char* title, long attributes, CPWindowPos* position) override
    {
        return new ORVWindow(positions, windowID, owner, kind, title, attributes, position);
    }
};

// A record with the fields the register's figures depend on. The defaults give a wholly
// professional asset over 60 months, so a straight-line rate of 12 / 60 = 20 % a year. Whatever is
// not set here keeps the record's own default, disposal included.
Immobilisation Asset(ImmobilisationType type, CPDate dateAchat, double montant, double pro = 100, int duree = 60)
{
    Immobilisation immo;
    immo.type = type;
    immo.dateAchat = dateAchat;
    immo.montantAchat = montant;
    immo.pourcentagePro = pro;
    immo.duree = duree;
    return immo;
}

// The group in memory, made current: no account and no container.
class UserImmosTest : public ::testing::Test {
protected:
    // Time zone, locale and clock are pinned first, because the "Ce jour" column, the first
    // closing date and the written dates depend on them. The host and window factories are in
    // place before a test opens a register.
    void SetUp() override
    {
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetClockForTesting(LocalInstant(2024, 6, 15, 10, 0, 0));
        ORVInstallApplicationStringTable();
        group = std::make_unique<MemoryGroup>(groupStorage);
        gUserPrefs = &group->AsUserDocument();
        previousHosts = CPSetHostFactory(&hosts);
        previousWindows = ORVSetWindowFactory(&windows);
        immobilisations = std::make_unique<ScriptedImmobilisations>(group->AsSetsOwner(), assetStorage);
    }
    // Undone in dependency order: the register lets go of the view, the view goes before the
    // register whose table it shows, then the asset set, and the group last since the others were
    // built on it. Googletest also runs this after a failed ASSERT, so it must cope with a test
    // that never called Open.
    void TearDown() override
    {
        if (immos)
            immos->SetTableView(nullptr);
        view.reset();
        immos.reset();
        immobilisations.reset();
        ORVSetWindowFactory(previousWindows);
        CPSetHostFactory(previousHosts);
        // Cleared before the group is destroyed, as the global points into it.
        gUserPrefs = nullptr;
        group.reset();
        SetClockForTesting(std::nullopt);
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
    }

    short Add(const char* name, const Immobilisation& immo)
    {
        const short id = immobilisations->GetUniqueID();
        immobilisations->AddResource(id, PStr(name), immo, nullptr);
        return id;
    }

    // The register over the assets as they are, on a table view.
    TestImmos& Open()
    {
        // The view is built on the register's own table, corner, columns and rows. To open a
        // second time in one test, detach and drop the former view first and then the register, as
        // the last test does.
        immos = std::make_unique<TestImmos>(*group, *immobilisations, true);
        view = std::make_unique<CPTableView>(immos->GetTable(), immos->GetTopLeft(), immos->GetColumns(),
                                             immos->GetRows(), nullptr, nullptr, 1, 0, 0, 600, 300, 0);
        view->ITableView();
        immos->SetTableView(view.get());
        immos->IUserImmos(nullptr);
        return *immos;
    }

    // A cell's text and value as the view fetches them, row 0 for the total.
    std::string Text(int row, int column, short line = 1)
    {
        ORVUserImmosRows& rows = immos->GetRows();
        // The total is the last row header: with two assets the rows are 1 and 2, and the total is
        // 3. Row 0 is a shorthand of these tests, translated here before the rows are asked.
        const int index = row == 0 ? rows.GetNbOfHeaders() : row;
        unsigned char text[256] = {0};
        RGBColor color{0, 0, 0};
        unsigned char face = 0;
        CPHJustif justif = kCPHJustifLeft;
        // The fetch is bracketed by the before and after calls with the same index, as one row
        // drawn by itself.
        rows.BeforeGettingData(index);
        rows.GetStringData(index, column, line, text, &color, &face, &justif);
        rows.AfterGettingData(index);
        return CPPStringToUtf8(text);
    }
    double Value(int row, int column, short line = 1)
    {
        ORVUserImmosTable& table = immos->GetTable();
        // Figures are read straight from the table here, without the bracket used by Text, so the
        // buffer has to be brought up to date by hand after a command has made it invalid.
        if (!table.IsBufferValid())
            table.UpdateBuffer();
        return row == 0 ? table.GetNumTotal(column, line, nullptr, nullptr, nullptr)
                        : table.GetNumData(row, column, line, nullptr, nullptr, nullptr);
    }
    std::string Title(int column)
    {
        unsigned char name[256] = {0};
        return CPPStringToUtf8(immos->GetColumns().GetHeaderName(column, name, nullptr, nullptr));
    }
    std::vector<std::string> Clotures()
    {
        std::vector<std::string> dates;
        // Closings are numbered from 1, and closing i stands in table column 5 + i.
        for (int i = 1; i <= immos->GetNbOfClotures(); ++i) {
            unsigned char text[256] = {0};
            dates.push_back(CPPStringToUtf8(CPDateToStr(immos->GetCloture(i), text)));
        }
        return dates;
    }
    bool Enabled(unsigned long command)
    {
        bool enabled = false, checked = false;
        // Two separate checks: the register must know the command at all, or the test fails here,
        // and the result then tells whether it is enabled.
        EXPECT_TRUE(immos->GetCommandState(command, &enabled, &checked));
        return enabled;
    }

    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    CPRecordingDialogs dialogs;
    // Declared after the dialogs it installs, so it is destroyed before them.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    CPMemoryResourceStorage assetStorage;
    std::unique_ptr<ScriptedImmobilisations> immobilisations;
    std::unique_ptr<TestImmos> immos;
    std::unique_ptr<CPTableView> view;
    // Members are destroyed in reverse order, so the factories below would go before the view and
    // the register above. TearDown therefore drops those two itself while the factories still
    // exist.
    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    ImmosWindows windows;
    ORVWindowFactory* previousWindows = nullptr;
};

// One figure of the register by table column and line within the cell. It carries expected values
// in one test and the sums to compare with the total in another.
struct CellCase {
    int column;
    short line;
    double value;
};

TEST_F(UserImmosTest, ALinearAssetGetsAClosingColumnPerFinancialYearOfItsDepreciationWithItsThreeFigures)
{
    // Over five years from 15 March 2020: depreciation ends on 14 March 2025.
    Add("Voiture", Asset(kImmobilisationLineaire, CPGetDate(15, 3, 2020), 10000));
    Open();
    EXPECT_EQ(Clotures(), (std::vector<std::string>{"31/12/20", "31/12/21", "31/12/22", "31/12/23", "31/12/24",
                                                    "31/12/25"}));
    // Five fixed columns, six closings and four disposal columns. With k closings the disposal
    // date is column 6 + k, its three figures 7 + k, the sale price 8 + k and the gain 9 + k.
    EXPECT_EQ(immos->GetColumns().GetNbOfDataHeaders(), 15);
    EXPECT_EQ(Title(1), "Mise en service");
    EXPECT_EQ(Title(5), "Ce jour");
    EXPECT_EQ(Title(6), "Au 31/12/20");
    EXPECT_EQ(Title(11), "Au 31/12/25");
    EXPECT_EQ(Title(12), "Date cession");
    EXPECT_EQ(Title(15), "Plus-value");
    EXPECT_EQ(Text(1, 1), "15/03/20");
    EXPECT_EQ(Text(1, 3), "Linéaire");

    // Residual value, depreciation of the year, earlier depreciation: days
    // over 365, 292 days in 2020, 167 in 2024 up to today, 73 in 2025.
    const CellCase cases[] = {
        {2, 1, 10000},  {4, 1, 20},       {5, 1, 1484.93}, {5, 2, 915.07}, {5, 3, 7600},
        {6, 1, 8400},   {6, 2, 1600},     {6, 3, 0},       {10, 1, 400},   {10, 2, 2000},
        {10, 3, 7600},  {11, 1, 0},       {11, 2, 400},    {11, 3, 9600},
        // Not disposed of: the disposal columns stay empty.
        {13, 1, 0},     {13, 2, 0},       {14, 1, 0},      {15, 1, 0},
    };
    for (const CellCase& cell : cases) {
        SCOPED_TRACE(testing::Message() << "column " << cell.column << " line " << cell.line);
        // Half a cent of tolerance, as the expected values are rounded. For column 5: 2000 * 167 /
        // 365 = 915.07 for the year, four closings make 1600 + 3 * 2000 = 7600 before it, and
        // 10000 - 7600 - 915.07 leaves 1484.93.
        EXPECT_NEAR(Value(1, cell.column, cell.line), cell.value, 0.005);
    }
    // A disposal date or gain that does not apply is written as nothing, although the gain's value
    // reads as 0 above.
    EXPECT_EQ(Text(1, 12), "");
    EXPECT_EQ(Text(1, 15), "");
    EXPECT_EQ(immos->GetTable().GetLineSymbol(2, nullptr), 'P');
}

TEST_F(UserImmosTest, WithNoAssetTheOneColumnIsTheClosingOfTheCurrentFinancialYear)
{
    Open();
    EXPECT_EQ(Clotures(), std::vector<std::string>{"31/12/24"});
    // The same layout with a single closing: 5 + 1 + 4.
    EXPECT_EQ(immos->GetColumns().GetNbOfDataHeaders(), 10);
}

TEST_F(UserImmosTest, TheShareTheMethodAndTheStartOfDepreciationShapeTheCells)
{
    Add("Bureau", Asset(kImmobilisationLineaire, CPGetDate(15, 3, 2020), 10000, 50));
    // Declining over five years, bought next year: 1.75 times 20 %, and no
    // depreciation yet today.
    Add("Machine", Asset(kImmobilisationDegressif, CPGetDate(15, 1, 2025), 8000));
    Open();
    // The amount column shows the professional share, 50 % of 10000, and not the price paid.
    EXPECT_NEAR(Value(1, 2), 5000, 1e-9);
    EXPECT_EQ(Text(2, 3), "Dégressif");
    EXPECT_NEAR(Value(2, 4), 35, 1e-9);
    // All three lines are 0, the residual value included: an asset that has not begun to
    // depreciate today does not show its full price as residual.
    for (short line = 1; line <= 3; ++line)
        EXPECT_EQ(Value(2, 5, line), 0) << line;
    // The first closing of its depreciation holds it.
    const int first2025 = 5 + 6;
    // The closings start with the older asset, at 31/12/20 in column 6, so the sixth of them,
    // 31/12/25, is column 11.
    EXPECT_EQ(Title(first2025), "Au 31/12/25");
    EXPECT_GT(Value(2, first2025, 2), 0);
}

TEST_F(UserImmosTest, ADisposedAssetShowsItsDisposalAndTheGainAgainstItsResidualValueAtTheShare)
{
    // Half professional and sold for 3000, so both the depreciation and the sale price must be
    // halved before the gain is worked out.
    Immobilisation sold = Asset(kImmobilisationLineaire, CPGetDate(15, 3, 2020), 10000, 50);
    sold.sortie = 1;
    sold.dateSortie = CPGetDate(30, 6, 2023);
    sold.montantCession = 3000;
    Add("Camion", sold);
    Open();
    // Read from the register, since the disposal columns stand after however many closings it
    // shows.
    const int k = immos->GetNbOfClotures();
    EXPECT_EQ(Text(1, 6 + k), "30/06/23");
    // On a base of 5,000: 800 in 2020, 1,000 a year, 493.15 for the 180 days
    // of 2023 before the disposal.
    EXPECT_NEAR(Value(1, 7 + k, 1), 1706.85, 0.005);
    // 1000 * 180 / 365, counting 1 January to 29 June: the day of the disposal itself is left out.
    EXPECT_NEAR(Value(1, 7 + k, 2), 493.15, 0.005);
    // The years closed before the disposal: 800 + 1000 + 1000. The residual value above is then
    // 5000 - 2800 - 493.15.
    EXPECT_NEAR(Value(1, 7 + k, 3), 2800, 0.005);
    EXPECT_NEAR(Value(1, 8 + k), 1500, 1e-9);
    // Half the sale price less the residual value, here a loss of 206.85: the sign must come
    // through.
    EXPECT_NEAR(Value(1, 9 + k), 1500 - 1706.85, 0.005);
}

TEST_F(UserImmosTest, TheTotalRowSumsTheFiguresAndLeavesDatesMethodAndRateEmpty)
{
    Add("Voiture", Asset(kImmobilisationLineaire, CPGetDate(15, 3, 2020), 10000));
    Immobilisation sold = Asset(kImmobilisationLineaire, CPGetDate(15, 3, 2020), 10000, 50);
    sold.sortie = 1;
    sold.dateSortie = CPGetDate(30, 6, 2023);
    sold.montantCession = 3000;
    Add("Camion", sold);
    Open();
    const int k = immos->GetNbOfClotures();
    std::vector<CellCase> sums;
    // Each amount column is summed over its three lines from the two asset rows. Dates, method and
    // rate are skipped because adding them up means nothing.
    for (int column = 2; column <= 9 + k; ++column)
        for (short line = 1; line <= 3; ++line)
            if (column != kImmosColMethode && column != kImmosColTaux && column != 6 + k)
                sums.push_back({column, line, Value(1, column, line) + Value(2, column, line)});
    for (const CellCase& cell : sums) {
        SCOPED_TRACE(testing::Message() << "column " << cell.column << " line " << cell.line);
        EXPECT_NEAR(Value(0, cell.column, cell.line), cell.value, 1e-6);
    }
    // 10000 for the first asset and 5000 for the half share of the second, so the total adds
    // shares and not prices.
    EXPECT_NEAR(Value(0, 2), 15000, 1e-9);
    EXPECT_NEAR(Value(0, 8 + k), 1500, 1e-9);
    for (int column : {1, 3, 4, 6 + k})
        EXPECT_EQ(Text(0, column), "") << column;
    EXPECT_NE(Text(0, 2), "");
}

TEST_F(UserImmosTest, TheClosingDateQuestionRebuildsTheColumnsAndRefusesAnUnreadableAnswer)
{
    Add("Voiture", Asset(kImmobilisationLineaire, CPGetDate(15, 3, 2020), 10000));
    Open();
    // The text the recorded dialog will give as the user's answer to the next question.
    dialogs.typed = {"30/06/2024"};
    immos->DoCommand(kImmosFinExerciceCommand);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(CPPStringToUtf8(PStr(dialogs.shown.back().message).bytes),
              "Veuillez entrer la date d'arrêt des comptes :");
    // The question offers the closing date in force, here the end of the calendar year as no other
    // has been chosen yet.
    EXPECT_EQ(dialogs.shown.back().answer, "31/12/24");
    EXPECT_EQ(Clotures(), (std::vector<std::string>{"30/06/20", "30/06/21", "30/06/22", "30/06/23", "30/06/24",
                                                    "30/06/25"}));
    EXPECT_EQ(Title(6), "Au 30/06/20");

    // A text that is not wholly a date changes nothing, and says so.
    for (const char* typed : {"31/02/2024", "bientôt", "", "30/06/2024 soir"}) {
        SCOPED_TRACE(typed);
        // Emptied on each round so that the count below covers this attempt alone: the question,
        // then the alert.
        dialogs.shown.clear();
        dialogs.typed = {typed};
        immos->DoCommand(kImmosFinExerciceCommand);
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].kind, CPRecordingDialogs::Kind::Alert);
        EXPECT_EQ(CPPStringToUtf8(PStr(dialogs.shown[1].message).bytes), "Date incorrecte !");
        // The closing accepted before the loop is still in force, so a refused answer does not
        // fall back to 31 December either.
        EXPECT_EQ(Clotures().front(), "30/06/20");
    }
    // Cancelled: nothing either.
    dialogs.answers = {false};
    // A valid date, so that the columns staying as they are can be put down to the cancel and not
    // to the text.
    dialogs.typed = {"31/03/2024"};
    immos->DoCommand(kImmosFinExerciceCommand);
    EXPECT_EQ(Clotures().front(), "30/06/20");
}

TEST_F(UserImmosTest, AClosingOn29FebruaryFallsOnThe28thInOtherYears)
{
    Add("Voiture", Asset(kImmobilisationLineaire, CPGetDate(15, 3, 2020), 10000));
    Open();
    dialogs.typed = {"29/02/2024"};
    immos->DoCommand(kImmosFinExerciceCommand);
    // The asset starts on 15 March 2020, after the closing of that February, so its first column
    // is 2021. It ends on 14 March 2025, past 28/02/25, which calls for one more closing in 2026.
    EXPECT_EQ(Clotures(), (std::vector<std::string>{"28/02/21", "28/02/22", "28/02/23", "29/02/24", "28/02/25",
                                                    "28/02/26"}));
    // The figures of a closing column end on that closing.
    double periode = 0, anterieur = 0, residuel = 0;
    // The expected value comes from the record itself, asked at the third closing, 28/02/23, with
    // the register's own financial year end of 29 February. Column 8 is 5 + 3.
    ASSERT_TRUE(Asset(kImmobilisationLineaire, CPGetDate(15, 3, 2020), 10000)
                    .GetAmortissement(CPGetDate(28, 2, 2023), immos->GetFinExercice(), &periode, &anterieur,
                                      &residuel));
    EXPECT_NEAR(Value(1, 8, 1), residuel, 1e-9);
}

TEST_F(UserImmosTest, ADepreciationPastWhatADateHoldsStopsTheColumnsAtTheLastClosingAndSaysSo)
{
    Open();
    // Put into service in 2038 over ten years.
    immobilisations->script.push_back({Asset(kImmobilisationLineaire, CPGetDate(1, 7, 2038), 10000, 100, 120), ""});
    // The scripted editor confirms the asset, and the register rebuilds its columns inside this
    // command, which is when the limit is met.
    immos->DoCommand(kImmosNewCommand);
    ASSERT_EQ(immos->GetNbOfImmos(), 1);
    EXPECT_FALSE(immos->ShowsEveryCloture());
    // The asset would need closings up to 2048, but 31/12/40 is past the last date allowed, so the
    // year before is the last column.
    EXPECT_EQ(Clotures().back(), "31/12/39");
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(CPPStringToUtf8(PStr(dialogs.shown.back().message).bytes), "Date hors limites (du 1/1/1904 au 5/2/2040)");
    // The last closing covers the whole of 2039: 10000 over ten years gives 1000.
    EXPECT_NEAR(Value(1, 5 + immos->GetNbOfClotures(), 2), 1000, 0.005);
}

TEST_F(UserImmosTest, TheAssetCommandsFollowTheSelectedRowAndTheCellsOpenTheEditor)
{
    Add("Voiture", Asset(kImmobilisationLineaire, CPGetDate(15, 3, 2020), 10000));
    Add("Camion", Asset(kImmobilisationLineaire, CPGetDate(15, 3, 2022), 10000));
    Open();
    for (unsigned long command : {kImmosEditCommand, kImmosRenameCommand, kImmosDeleteCommand})
        EXPECT_FALSE(Enabled(command)) << command;
    // One selected cell is not enough for the commands that act on an asset; they want its whole
    // row. Creating one needs no selection.
    view->GetSelection()->SelectCell(5, 1, 0);
    EXPECT_FALSE(Enabled(kImmosDeleteCommand));
    EXPECT_TRUE(Enabled(kImmosNewCommand));

    // Any cell of an asset opens its editor; the total row nothing.
    immos->GetTable().OpenCell(2, 7, 3, false);
    immos->GetTable().OpenCell(3, 2, 1, true);
    // With an empty script both openings would have come back cancelled, yet each would be listed.
    // One name shows that row 3, the total, never reached the editor.
    EXPECT_EQ(immobilisations->edited, std::vector<std::string>{"Camion"});

    view->GetSelection()->SelectRow(1, 0);
    for (unsigned long command : {kImmosEditCommand, kImmosRenameCommand, kImmosDeleteCommand})
        EXPECT_TRUE(Enabled(command)) << command;
    // Declined, then confirmed.
    dialogs.answers = {false, true};
    // The first answer refuses and the asset stays with its row still selected, so the same
    // command can be given again without selecting anew.
    immos->DoCommand(kImmosDeleteCommand);
    EXPECT_EQ(immos->GetNbOfImmos(), 2);
    immos->DoCommand(kImmosDeleteCommand);
    // One question per attempt, which also shows that nothing before them raised a dialog.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(CPPStringToUtf8(PStr(dialogs.shown[1].message).bytes), "Supprimer l'immobilisation Voiture ?");
    ASSERT_EQ(immos->GetNbOfImmos(), 1);
    // The columns follow the asset left, from 2022 to 2027.
    EXPECT_EQ(Clotures().front(), "31/12/22");
    EXPECT_EQ(Clotures().back(), "31/12/27");
    EXPECT_EQ(immos->GetRows().GetNbOfDataHeaders(), 1);

    // A new asset, named as the set names them, through the editor.
    immobilisations->script.push_back({Asset(kImmobilisationLineaire, CPGetDate(1, 1, 2019), 500), ""});
    immos->DoCommand(kImmosNewCommand);
    EXPECT_EQ(immobilisations->edited.back(), "Nouvelle immobilisation");
    EXPECT_EQ(immos->GetNbOfImmos(), 2);
    // The new asset is older than the one left, so the columns now start earlier, at the end of
    // 2019.
    EXPECT_EQ(Clotures().front(), "31/12/19");
}

TEST_F(UserImmosTest, AnAssetIsRenamedFromItsCommandOrFromTheMenuOfItsRowHeader)
{
    Add("Voiture", Asset(kImmobilisationLineaire, CPGetDate(15, 3, 2020), 10000));
    Add("Camion", Asset(kImmobilisationLineaire, CPGetDate(15, 3, 2022), 10000));
    Open();
    view->GetSelection()->SelectRow(2, 0);
    dialogs.typed = {"Fourgon"};
    immos->DoCommand(kImmosRenameCommand);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(CPPStringToUtf8(PStr(dialogs.shown[0].message).bytes), "Veuillez indiquer le nom\u00a0:");
    EXPECT_EQ(dialogs.shown[0].answer, "Camion");
    unsigned char name[256] = {0};
    EXPECT_EQ(CPPStringToUtf8(immos->GetRows().GetHeaderName(2, name, nullptr, nullptr)), "Fourgon");

    // The register's pane: an asset's row header offers "Renommer…" last,
    // the total's does not.
    immos->SetTableView(nullptr);
    view.reset();
    ORVUserImmosTableView pane(*immos, group->GetTablePrefs(), nullptr, nullptr, 1, 0, 0, 600, 300, 0);
    pane.ITableView();
    immos->SetTableView(&pane);
    // The pane lives on this test's stack while the register belongs to the fixture. Declared
    // after the pane, this guard is destroyed before it, so the register drops its pointer in time
    // even when an ASSERT leaves the test early.
    struct Detach {
        ORVUserImmos& register_;
        ~Detach() { register_.SetTableView(nullptr); }
    } detach{*immos};
    CPTableHeaderView& rows = *pane.GetHeaderView(kCPTableRowHeaderKind);
    CPMenu totalMenu(false);
    // Row 3 is the total, as there are two assets. AddMenuItems returns how many items it added,
    // and the index of the last one is the rename item chosen below.
    const short totalItems = pane.AddMenuItems(rows, 3, totalMenu);
    CPMenu assetMenu(false);
    const short items = pane.AddMenuItems(rows, 1, assetMenu);
    EXPECT_EQ(totalItems, items - 2) << "no separator and no item for the total";
    unsigned char title[256] = {0};
    EXPECT_EQ(CPPStringToUtf8(assetMenu.GetItem(items, title)), "Renommer…");
    dialogs.shown.clear();
    dialogs.typed = {"Berline"};
    pane.HandleMenuItem(rows, 1, false, assetMenu, 0, items);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].answer, "Voiture");
    EXPECT_EQ(CPPStringToUtf8(immos->GetRows().GetHeaderName(1, name, nullptr, nullptr)), "Berline");
}

TEST_F(UserImmosTest, TheClosingDateAndTheCurrencyComeBackWithTheGroup)
{
    auto& devises = group->GetDevises();
    devises.AddResource(1, PStr("EUR"), Devise(), nullptr);
    Devise dollar;
    // Two dollars to the unit of the group, so an amount of 10000 is shown as 5000 while the rate
    // column keeps its 20 %.
    dollar.taux = 2;
    devises.AddResource(2, PStr("USD"), dollar, nullptr);
    const DeviseCode usd = group->DeviseNameToCode(PStr("USD"));
    Add("Voiture", Asset(kImmobilisationLineaire, CPGetDate(15, 3, 2020), 10000));
    Open();
    dialogs.typed = {"30/06/2024"};
    immos->DoCommand(kImmosFinExerciceCommand);
    immos->SetDeviseCode(usd);
    EXPECT_NEAR(Value(1, 2), 5000, 1e-9);
    EXPECT_NEAR(Value(1, kImmosColTaux), 20, 1e-9);

    SettingsMessages messages;
    group->AddListener(&messages, true);
    // Ending sends the settings on. The listener was added just before, and exactly one message is
    // expected from here through to the register's destruction.
    immos->Ending();
    immos->SetTableView(nullptr);
    view.reset();
    immos.reset();
    ASSERT_EQ(messages.sent.size(), 1u);
    EXPECT_EQ(messages.sent[0].devise, usd);
    EXPECT_EQ(group->GetUserImmos(), nullptr);

    // The set was made on the group as its owner, so it goes before the group does. The assets
    // stay in assetStorage, which is why none is added again after the reopening.
    immobilisations.reset();
    group->Close();
    // Cleared first, as the old group is destroyed by the next assignment, once the new one has
    // been built over the same storage.
    gUserPrefs = nullptr;
    group = std::make_unique<MemoryGroup>(groupStorage);
    group->LoadPreferences();
    gUserPrefs = &group->AsUserDocument();
    immobilisations = std::make_unique<ScriptedImmobilisations>(group->AsSetsOwner(), assetStorage);
    Open();
    // The pointer was null after the first register went, so the group follows whichever register
    // is open.
    EXPECT_EQ(group->GetUserImmos(), immos.get());
    EXPECT_EQ(immos->GetDeviseCode(), usd);
    // The stored 30 June closing and not the calendar default of the first opening.
    EXPECT_EQ(Clotures().front(), "30/06/20");
}

}  // namespace
