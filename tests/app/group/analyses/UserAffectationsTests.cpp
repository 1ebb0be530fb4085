// The group's table by assignment over member accounts in memory: its
// values and objectives from its own totals, the cells it opens, the VAT
// flag and its title, and the commands on the assignments.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/analyses/ORVUserAffectationDetailFilters.h"
#include "app/group/analyses/ORVUserAffectations.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "system/MacRoman.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/displays/PeriodTableTestSupport.h"
#include "tests/app/group/analyses/CellViewTestSupport.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"
#include "tests/app/group/document/ScriptedChooser.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/system/FileSystemTestSupport.h"

namespace user_affectations_testing {

using AffectationsSheet = TestSheet<ORVUserAffectations>;

// The member's ids, used for the lines posted by Spend. The group's own ids are asked for by name
// through GroupID.
constexpr short kChantier = 1, kBureau = 2, kVentes = 3, kPerso = 4;

// The group starts with no assignment of its own and gets its four from the member when the
// account is opened. Tests post lines with Spend, build a sheet with MakeSheet and read it through
// RowOf and Cell; the dialogs a command raises are answered and recorded by the dialogs member.
class UserAffectations : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        world = std::make_unique<EngineGroup>(root);
        member = &world->AddMember("Courant");
        for (const auto& [id, name] : {std::pair<short, const char*>{kChantier, "Chantier"},
                                       {kBureau, "Bureau"},
                                       {kVentes, "Ventes"},
                                       {kPerso, "Perso"}})
            FakeCompte::AddNamed(member->GetAffectations(), id, name);
        // Comes after the four names are added, since opening is what brings the member's list
        // into the group.
        world->Open("Courant");
    }
    void TearDown() override
    {
        // Goes before the folder whose root it was built on. Sheets are locals of the tests and
        // are already destroyed by now.
        world.reset();
        TemporaryFolderTest::TearDown();
    }

    CPResourceSet_T<Affectation>& Set() { return world->group->GetAffectations(); }
    // 0 when the group has no assignment of that name.
    short GroupID(const char* name) { return Set().ResourceExists(PStr(name)) ? Set().GetResourceID(PStr(name)) : 0; }
    // Reads the record, changes one field and writes it back, so its other fields are kept. The
    // name must exist in the group, as GroupID would otherwise give 0 for both calls.
    void SetObjectif(const char* name, double objectif)
    {
        Affectation record;
        Set().GetResource(GroupID(name), &record);
        record.objectif = objectif;
        Set().SetResource(GroupID(name), record);
    }
    // The assignment is the member's id, not the group's. The line has no category and is dated
    // the 15th of the month in 2024, inside the period MakeSheet sets.
    void Spend(double amount, short affectation, unsigned short month, OpStatus status = kOpPointee)
    {
        Operation op = MakeOperation(amount, 0, month, CPGetDate(15, month, 2024), status);
        op.affectation = affectation;
        member->AddAndSend(op);
    }
    // IUserAffectations completes the construction before the sheet is used. The period is then
    // changed through a reference, which announces nothing, so CellsChanged tells the table that
    // its values are out of date.
    std::unique_ptr<AffectationsSheet> MakeSheet(bool registered = true)
    {
        auto sheet = std::make_unique<AffectationsSheet>(*world->group, registered);
        sheet->IUserAffectations(nullptr);
        sheet->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        sheet->GetTable().CellsChanged();
        return sheet;
    }
    static int RowOf(ORVUserAffectations& sheet, short id) { return sheet.GetRows().GetHeaderIndex(id); }
    // Columns 1 to 12 are the months of the period, from January. Column 13 is their total and 14
    // their average; once kBilanObjectifsCommand has been sent, the tests read the objective in 15
    // and the gap in 16.
    static double Cell(ORVUserAffectations& sheet, int row, int column)
    {
        return sheet.GetTable().GetNumData(row, column, 1, nullptr, nullptr, nullptr);
    }

    PeriodTableEnvironment environment;
    std::unique_ptr<EngineGroup> world;
    GroupMemberCompte* member = nullptr;
    CPRecordingDialogs dialogs;
    // Declared after the dialogs it refers to, so it is set up once they exist and ends before
    // they are destroyed.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

TEST_F(UserAffectations, TheObjectiveAndGapFollowTheReconciledAmountsAndUnmatchedAmountsShowNowhere)
{
    SetObjectif("Chantier", -1000);
    for (unsigned short month = 1; month <= 12; ++month)
        Spend(-200, kChantier, month);
    auto sheet = MakeSheet();
    // An assignment the group no longer has counts under none.
    Set().RemoveResource(GroupID("Perso"));
    // The totals are rebuilt without Perso before the -77 is posted, so it is a line arriving in
    // live totals that has to be left out, not one met during a rebuild.
    sheet->GetTotaux().Reload();
    Spend(-77, kPerso, 2);
    sheet->DoCommand(kBilanObjectifsCommand);
    const int chantier = RowOf(*sheet, GroupID("Chantier"));
    // Twelve months at -200 give -2400, and -2400 / 12 = -200 for the average. The gap is the
    // average less the objective: -200 - (-1000) = 800.
    EXPECT_DOUBLE_EQ(Cell(*sheet, chantier, 13), -2400);
    EXPECT_DOUBLE_EQ(Cell(*sheet, chantier, 14), -200);
    EXPECT_DOUBLE_EQ(Cell(*sheet, chantier, 15), -1000);
    EXPECT_DOUBLE_EQ(Cell(*sheet, chantier, 16), 800);
    // February's total is Chantier's -200 alone; had the -77 been counted somewhere, it would read
    // -277.
    EXPECT_DOUBLE_EQ(sheet->GetTable().GetNumTotal(2, 1, nullptr, nullptr, nullptr), -200);
    // With this choice of statuses the objective reads 0, so the gap is the average less nothing
    // and equals column 14. The objective stored in the record is not touched.
    sheet->SetShowStatus(true, true, false);
    EXPECT_DOUBLE_EQ(Cell(*sheet, chantier, 15), 0);
    EXPECT_DOUBLE_EQ(Cell(*sheet, chantier, 16), Cell(*sheet, chantier, 14));
    // A literal of four characters has type int, hence the cast to the unsigned type it is
    // compared with.
    EXPECT_EQ(sheet->GetModuleType(), static_cast<unsigned int>('eBiA'));
    EXPECT_EQ(world->group->GetUserAffectations(), sheet.get());
}

TEST_F(UserAffectations, TheTitleAndTheDetailsFollowTheStoredVatFlag)
{
    auto sheet = MakeSheet();
    unsigned char title[256] = {0};
    EXPECT_EQ(Bytes(sheet->GetWindow()->GetName(title)), "Groupe (Suivi des affectations par mois) - HT");
    bool enabled = false, checked = false;
    ASSERT_TRUE(sheet->GetCommandState(kUserDisplayHTCommand, &enabled, &checked));
    EXPECT_TRUE(checked);
    // A detail takes the flag in force when its cell is opened: 0 under HT here, 2 for the one
    // opened after the switch to TTC. That is why the cell is opened again below.
    auto opened = sheet->GetTable().OpenCell(RowOf(*sheet, GroupID("Chantier")), 3, 0, false);
    ASSERT_NE(opened, nullptr);
    // The cast to a reference throws std::bad_cast if the cell opened something other than a
    // detail filter, so a wrong type fails the test.
    EXPECT_EQ(dynamic_cast<ORVDetailFilter&>(*opened).tvaFilter, 0);
    ASSERT_TRUE(sheet->DoCommand(kUserDisplayTTCCommand));
    EXPECT_EQ(Bytes(sheet->GetWindow()->GetName(title)), "Groupe (Suivi des affectations par mois) - TTC");
    EXPECT_TRUE(sheet->GetTotaux().GetTotalTTC());
    opened = sheet->GetTable().OpenCell(RowOf(*sheet, GroupID("Chantier")), 3, 0, false);
    EXPECT_EQ(dynamic_cast<ORVDetailFilter&>(*opened).tvaFilter, 2);
}

TEST_F(UserAffectations, CellsOpenTheirAssignmentOrEveryAssignmentOverTheirMonths)
{
    auto sheet = MakeSheet();
    sheet->DoCommand(kBilanObjectifsCommand);
    ORVUserAffectationsTable& table = sheet->GetTable();
    const int count = Set().GetResourcesCount();
    // With four assignments, row 5 is Total and row 6 adds up the months so far. Its March cell
    // therefore opens January to March over all the assignments, not March alone.
    auto cumul = table.OpenCell(count + 2, 3, 0, false);
    // A plain pointer into what cumul owns, good for as long as cumul is.
    auto* upToMarch = dynamic_cast<ORVUserAffectationsMonthsDetailFilter*>(cumul.get());
    ASSERT_NE(upToMarch, nullptr);
    EXPECT_TRUE(upToMarch->all);
    EXPECT_FALSE(upToMarch->withUndefined);
    EXPECT_EQ(upToMarch->firstMonth, 1);
    EXPECT_EQ(upToMarch->lastMonth, 3);
    EXPECT_EQ(upToMarch->filterKind, kORVUserAffectationFilterKind);
    EXPECT_EQ(table.OpenCell(count + 1, 15, 0, false), nullptr);  // Objectif of the Total row
    EXPECT_EQ(table.OpenCell(count + 1, 16, 0, false), nullptr);  // its Ecart

    sheet->DoCommand(9104);  // mode 5
    const short chantier = GroupID("Chantier");
    auto may = table.OpenCell(RowOf(*sheet, chantier), 5, 3, false);
    auto* twoYearsBefore = dynamic_cast<ORVUserAffectationsAffectationMonthDetailFilter*>(may.get());
    ASSERT_NE(twoYearsBefore, nullptr);
    EXPECT_EQ(twoYearsBefore->month, 5);
    EXPECT_EQ(twoYearsBefore->year, 2022);
    EXPECT_EQ(twoYearsBefore->affectationID, chantier);

    // The objective: a formula, or a beep.
    dialogs.shown.clear();
    // The two answers are used in turn by the two openings of the objective cell. "-100*12" is
    // worked out and stored as -1200; "cent" is no formula, so it beeps and leaves the -1200 in
    // place.
    dialogs.typed = {"-100*12", "cent"};
    // Null is the expected result even when the entry succeeds: this cell edits the record in
    // place and has no detail to open.
    EXPECT_EQ(table.OpenCell(RowOf(*sheet, chantier), 15, 0, false), nullptr);
    Affectation record;
    Set().GetResource(chantier, &record);
    EXPECT_DOUBLE_EQ(record.objectif, -1200);
    table.OpenCell(RowOf(*sheet, chantier), 15, 0, false);
    Set().GetResource(chantier, &record);
    EXPECT_DOUBLE_EQ(record.objectif, -1200);
    // One beep for two entries shows that the formula was taken without one.
    EXPECT_EQ(environment.feedback->beeps, 1);
}

TEST_F(UserAffectations, ACellChosenInTheViewOpensItsAssignmentsMonthInEitherOrientation)
{
    CPRecordingHostFactory hosts;
    // The recording hosts are installed before the view is built and the previous factory is put
    // back after the inner block, so the sheet and the view live entirely under the recording one.
    CPHostFactory* previous = CPSetHostFactory(&hosts);
    {
        auto sheet = MakeSheet();
        CellChoosingTableView view(sheet->GetTable(), sheet->GetTopLeft(), sheet->GetColumns(), sheet->GetRows());
        sheet->SetTableView(&view);
        short affectation = 0;
        unsigned short month = 0;
        // Called while Choose runs, with the viewer the cell opened. The ids are copied out at
        // once, so the viewer is not needed afterwards.
        view.seen = [&](CPCellViewer& viewer) {
            if (auto* opened = dynamic_cast<ORVUserAffectationsAffectationMonthDetailFilter*>(&viewer)) {
                affectation = opened->affectationID;
                month = opened->month;
            }
        };
        for (bool swapped : {false, true}) {
            // Swaps the view once, on the second pass; Choose then passes row and column the other
            // way round, so the same assignment and month must come out.
            if (swapped)
                view.DoSwapRowsAndColumns();
            for (const auto& [name, chosenMonth] : {std::pair<const char*, int>{"Chantier", 5}, {"Ventes", 3}}) {
                // Cleared before each choice, so that a cell which opens nothing cannot pass on
                // the values of the one before.
                affectation = 0;
                month = 0;
                EXPECT_NE(view.Choose(chosenMonth, RowOf(*sheet, GroupID(name)), 0, swapped), 0)
                    << name << " swapped " << swapped;
                EXPECT_EQ(affectation, GroupID(name)) << name << " swapped " << swapped;
                EXPECT_EQ(month, chosenMonth) << name << " swapped " << swapped;
            }
        }
        // The view was declared after the sheet and is destroyed first, so the sheet must let go
        // of it here.
        sheet->SetTableView(nullptr);
    }
    CPSetHostFactory(previous);
}

TEST_F(UserAffectations, RenamingDeletingAndJoiningAskAndMergeThroughTheGroup)
{
    // The memory group answers the integrity question: Bureau is used (the
    // group's own test of its members is the group document's).
    world->group->affectationsInUse.insert(GroupID("Bureau"));
    CPRecordingHostFactory hosts;
    CPHostFactory* previous = CPSetHostFactory(&hosts);
    {
        auto sheet = MakeSheet();
        CPTableView view(sheet->GetTable(), sheet->GetTopLeft(), sheet->GetColumns(), sheet->GetRows(), nullptr,
                         nullptr, 1, 0, 0, 600, 300, 0);
        view.ITableView();
        sheet->SetTableView(&view);
        // The first name replaces the selection and the following ones are added to it with the
        // command modifier. Rows are looked up by name at each call because they shift when
        // assignments are joined or removed.
        const auto select = [&](std::initializer_list<const char*> names) {
            bool first = true;
            for (const char* name : names) {
                view.GetSelection()->SelectRow(RowOf(*sheet, GroupID(name)), first ? 0 : kModifierCommand);
                first = false;
            }
        };
        // Its own name: the join is asked, nothing changes.
        select({"Chantier"});
        // Forgets the earlier dialogs, so the count below covers this command alone: the prompt
        // for the name, then the question about joining.
        dialogs.shown.clear();
        dialogs.typed = {"Chantier"};
        dialogs.answers = {true, true};
        sheet->DoCommand(kUserSheetRenameCommand);
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].message, Utf8ToMacRoman("Attention, cette affectation existe déjà, regrouper les "
                                                           "deux affectations ensemble ?"));
        EXPECT_NE(GroupID("Chantier"), 0);
        EXPECT_EQ(Set().GetResourcesCount(), 4);

        // Used: refused, naming where.
        select({"Bureau"});
        dialogs.shown.clear();
        sheet->DoCommand(kUserSheetDeleteCommand);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        // Byte 8E is é in Mac Roman. The literal is cut after it because the next letter, e, is
        // also a hexadecimal digit and would be read as part of the escape.
        EXPECT_EQ(dialogs.shown[0].message,
                  "Impossible de supprimer cette affectation, elle est utilis\x8E"
                  "e dans Groupe !");
        EXPECT_NE(GroupID("Bureau"), 0);

        // Three joined into one of them: the other two go, and the member's
        // own assignments merge too.
        select({"Chantier", "Bureau", "Ventes"});
        ScriptedChooser chooser;
        // The pick is a group id and one of the three selected, so that assignment survives.
        // Bureau is still marked as used: this stops its deletion above but not its joining into
        // another.
        chooser.picks = {GroupID("Chantier")};
        sheet->DoCommand(kUserSheetGroupCommand);
        EXPECT_EQ(GroupID("Bureau"), 0);
        EXPECT_EQ(GroupID("Ventes"), 0);
        EXPECT_NE(GroupID("Chantier"), 0);
        // Checked by the member's own id, to show that the merge went beyond the group's list.
        EXPECT_FALSE(member->GetAffectations().ResourceExists(kVentes));
        // One chosen outside the selection: all the selected go.
        select({"Chantier"});
        // Perso is not in the selection, so Chantier goes into it. The group went from four
        // assignments to two with the first join, and is left with one here.
        chooser.picks = {GroupID("Perso")};
        sheet->DoCommand(kUserSheetGroupCommand);
        EXPECT_EQ(GroupID("Chantier"), 0);
        EXPECT_EQ(Set().GetResourcesCount(), 1);
        sheet->SetTableView(nullptr);
    }
    CPSetHostFactory(previous);
}

TEST_F(UserAffectations, ANewNameGivenInTheEditorReachesTheMembersCopyAndKeepsItsLinesInTheRow)
{
    Spend(-300, kChantier, 3);
    CPRecordingHostFactory hosts;
    CPHostFactory* previous = CPSetHostFactory(&hosts);
    {
        ORVRecordingRecordDialogs records;
        ORVRecordingRecordDialogs::Scope recordsScope(records);
        auto sheet = MakeSheet();
        CPTableView view(sheet->GetTable(), sheet->GetTopLeft(), sheet->GetColumns(), sheet->GetRows(), nullptr,
                         nullptr, 1, 0, 0, 600, 300, 0);
        view.ITableView();
        sheet->SetTableView(&view);
        // Kept from before the renaming: the entry must still have this id under its new name, and
        // the row is found by it at the end.
        const short chantier = GroupID("Chantier");
        view.GetSelection()->SelectRow(RowOf(*sheet, chantier), 0);
        // A Pascal string whose first byte, 7, is the length of "Atelier". The literal is in two
        // parts because A is a hexadecimal digit and would otherwise be read as part of the
        // escape.
        const std::string atelier = "\x07" "Atelier";
        records.affectationAnswers = {ORVRecordingRecordDialogs::AffectationAnswer{
            std::vector<unsigned char>(atelier.begin(), atelier.end()), Affectation()}};
        sheet->DoCommand(kUserSheetEditCommand);
        ASSERT_EQ(records.affectationDialogs.size(), 1u);
        EXPECT_EQ(GroupID("Chantier"), 0);
        EXPECT_EQ(GroupID("Atelier"), chantier);
        // The editor alone would have renamed the group's entry and left the
        // member's copy, whose lines would then have counted under none.
        EXPECT_TRUE(member->GetAffectations().ResourceExists(PStr("Atelier")));
        EXPECT_FALSE(member->GetAffectations().ResourceExists(PStr("Chantier")));
        // The totals are rebuilt from the member's lines after the renaming, so the -300 can be
        // found in the row only if the member's assignment still matches the group's.
        sheet->GetTotaux().Reload();
        sheet->GetTable().CellsChanged();
        EXPECT_DOUBLE_EQ(Cell(*sheet, RowOf(*sheet, chantier), 13), -300);
        sheet->SetTableView(nullptr);
    }
    CPSetHostFactory(previous);
}

}  // namespace user_affectations_testing
