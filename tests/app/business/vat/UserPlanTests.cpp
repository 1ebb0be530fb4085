// The chart of accounts over a group with two open members ("Ventes.cpt",
// then "Achats.cpt"): its lines and their order, the cells and their marks,
// the bank row, spreading, clearing, deleting and renaming numbers and
// records, and the automatic numbering of the third parties.

#include "app/application/ORVWindow.h"
#include "app/business/vat/ORVProUserPlan.h"
#include "app/records/ORVComptaRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/languages/CPDocMaker.h"
#include "framework/drawing/CPPrint.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "system/MacRoman.h"
#include "system/SystemFeedback.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/business/vat/VatTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace vat_testing;

namespace {

// Counts the alert sounds in an int of the fixture. The object is handed over to
// InstallSystemFeedback, so the count has to live outside it to be read by the tests. No modifier
// key is ever held down.
class PlanBeeps : public SystemFeedback {
public:
    explicit PlanBeeps(int& count) : mCount(&count) {}
    void AlertSound() override { ++*mCount; }
    unsigned short KeyModifiers() override { return 0; }

private:
    int* mCount;
};

// The chart's own window, as the main window frame makes it.
class PlanWindows : public ORVWindowFactory {
public:
    // Returns a new window by raw pointer and keeps nothing of it, so the fixture can swap
    // factories freely.
    CPWindow* MakeWindow(ORVWindowPosSet& positions, short windowID, CPWindowOwner& owner, CPWindowKind kind,
                         const unsigned char* title, long attributes, CPWindowPos* position) override
    {
        return new ORVWindow(positions, windowID, owner, kind, title, attributes, position);
    }
};

// What a test compares of one cell: its text, whether it is drawn in red (the copy differs from
// the group's) and whether it is in italics (left out of the third parties' entries).
struct PlanCell {
    std::string text;
    bool red = false;
    bool italic = false;
};

// Serves the records that have both a type and an account number, categories and third parties.
// VAT rates carry no such type and are filled in by hand in the tests.
template <class Record>
Record PlanRecord(unsigned char type, const std::string& number)
{
    Record record;
    record.type = type;
    SetPascal(record.noCompte, number);
    return record;
}

std::string PlanNumber(const unsigned char* number)
{
    // The first byte is the length: 6 followed by "411001" gives those six characters, and a
    // length of 0 gives an empty string. The bytes are taken as they are, which suits account
    // numbers in plain ASCII.
    return std::string(reinterpret_cast<const char*>(number + 1), number[0]);
}

class UserPlan : public VatFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the group and its two members must exist before a chart
        // is made over them.
        VatFixture::SetUp();
        // The feedback in place is handed back here and kept, then moved back in when the test
        // ends.
        previousFeedback = InstallSystemFeedback(std::make_unique<PlanBeeps>(beeps));
        previousHosts = CPSetHostFactory(&hosts);
        previousWindows = ORVSetWindowFactory(&windows);
    }
    void TearDown() override
    {
        // The view shows the chart's table and the chart is built on the group, so they are undone
        // in that order: detach, view, chart, and the base fixture last. A test without a chart
        // has nothing to detach.
        if (chart)
            chart->SetTableView(nullptr);
        view.reset();
        chart.reset();
        ORVSetWindowFactory(previousWindows);
        CPSetHostFactory(previousHosts);
        InstallSystemFeedback(std::move(previousFeedback));
        VatFixture::TearDown();
    }

    // The chart over the lists as they are, on a table view of its own
    // (the lines down its rows).
    ORVUserPlan& Chart()
    {
        // Built from the lists as they stand, so the tests add their records before calling this.
        // The view is attached before the chart is initialised.
        chart = std::make_unique<ORVUserPlan>(*group);
        view = std::make_unique<CPTableView>(chart->GetTable(), chart->GetTopLeft(), chart->GetColumns(),
                                             chart->GetRows(), nullptr, nullptr, 1, 0, 0, 600, 300, 0);
        view->ITableView();
        chart->SetTableView(view.get());
        chart->IUserPlan(nullptr);
        return *chart;
    }
    // Looks a line up by name, counting from 1, and gives the first match if several share the
    // name. A missing name fails the test and returns 0. Tests ask again after each command, since
    // rebuilding the chart may move its lines.
    int LineOf(const std::string& name) const
    {
        for (unsigned int n = 1; n <= chart->GetNbOfPlanItems(); ++n) {
            ORVPlanItem item;
            chart->GetPlanItem(n, &item);
            if (CPPStringToUtf8(item.name) == name)
                return static_cast<int>(n);
        }
        ADD_FAILURE() << "no line " << name;
        return 0;
    }
    // The cell of that line in table column `column` (1: the group).
    PlanCell Cell(const std::string& name, int column) const
    {
        const int line = LineOf(name);
        ORVUserPlanTable& table = chart->GetTable();
        // The table prepares the line before a cell of it can be read, so this comes ahead of the
        // fetch.
        table.BeforeGettingData(line);
        unsigned char text[256] = {0};
        // Colour and style start as black and plain, so a mark found below was set by the table.
        RGBColor color{0, 0, 0};
        unsigned char face = 0;
        CPHJustif justif = kCPHJustifRight;
        table.GetStringData(line, column, 1, text, &color, &face, &justif);
        // Bit 2 of the text style is italics, tested by itself so that another style set with it
        // does not matter.
        return {CPPStringToUtf8(text), color.red == kCPRedColor.red && color.green == kCPRedColor.green,
                (face & 2) != 0};
    }
    std::vector<std::string> Cells(const std::string& name) const
    {
        // The group, then its two members in the order they were opened.
        return {Cell(name, 1).text, Cell(name, 2).text, Cell(name, 3).text};
    }
    void SelectLine(const std::string& name) { view->GetSelection()->SelectRow(LineOf(name), 0); }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        // The recorded messages are in Mac Roman and are converted so that they compare with the
        // accented UTF-8 literals of the tests.
        for (const auto& shown : dialogs.shown)
            messages.push_back(MacRomanToUtf8(shown.message));
        return messages;
    }

    std::unique_ptr<ORVUserPlan> chart;
    std::unique_ptr<CPTableView> view;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogScope{dialogs};
    ORVRecordingRecordDialogs recordDialogs;
    ORVRecordingRecordDialogs::Scope recordScope{recordDialogs};
    int beeps = 0;
    std::unique_ptr<SystemFeedback> previousFeedback;
    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    PlanWindows windows;
    ORVWindowFactory* previousWindows = nullptr;
};

TEST_F(UserPlan, TheLinesComeInKindOrderAfterTheRecordsOfNoKindAndTwinRecordsMakeOneLine)
{
    CPResourceSet& categories = group->GetCategories();
    AddListRecord(categories, 501, "Loyer", PlanRecord<Categorie>(kCategorieDepense, "613200"));
    // Type 0 for a category, like type 7 for a third party, belongs to no heading, which sends the
    // record to the top of the chart.
    AddListRecord(categories, 502, "Bizarre", PlanRecord<Categorie>(0, "999"));
    AddListRecord(group->GetTiers(), 601, "Martin", PlanRecord<UserTiers>(1, "411001"));
    AddListRecord(group->GetTiers(), 602, "Etrange", PlanRecord<UserTiers>(7, "471"));
    AddListRecord(group->GetTiers(), 603, "Doublon", PlanRecord<UserTiers>(2, "401009"));
    CPResourceSet& rates = group->GetTVAs();
    // The rates are taken out so that their heading stands alone in the expected list. Removing
    // shifts the others down, so the first is removed each time until none is left.
    while (rates.GetResourcesCount() > 0)
        rates.RemoveResource(rates.GetNthResource(1, true));
    // The same name and number in a member as in the group: this must not add a second line.
    AddListRecord(euros->GetCategories(), 501, "Bizarre", PlanRecord<Categorie>(0, "999"));
    ORVUserPlan& plan = Chart();

    std::vector<std::string> lines;
    for (unsigned int n = 1; n <= plan.GetNbOfPlanItems(); ++n) {
        ORVPlanItem item;
        plan.GetPlanItem(n, &item);
        lines.push_back(CPPStringToUtf8(item.name));
    }
    const std::vector<std::string> expected = {
        "Bizarre",          "Etrange",         "Compte de banque",  "Comptes clients",    "Martin",
        "Comptes fournisseurs", "Doublon",     "Employés",          "Comptes associés",   "Comptes autres tiers",
        "Comptes de TVA",   "Comptes de charge", "Loyer",           "Comptes de produit", "Comptes d'épargne"};
    EXPECT_EQ(lines, expected);
    // Ten headings and five records, "Bizarre" counted once although two lists hold it.
    EXPECT_EQ(plan.GetRows().GetNbOfDataHeaders(), 15);
    // A second record of the same name and number makes no second line.
    unsigned char doublon[256];
    CPUtf8ToPString("Doublon", doublon);
    // A new id but the name and number of an existing line, so the id plays no part in telling
    // lines apart.
    plan.AddPlanItem(ORVPlanItem(604, doublon, PlanRecord<UserTiers>(2, "401009")));
    EXPECT_EQ(plan.GetNbOfPlanItems(), 15u);
    plan.AddPlanItem(ORVPlanItem(605, doublon, PlanRecord<UserTiers>(2, "401010")));
    EXPECT_EQ(plan.GetNbOfPlanItems(), 16u) << "another number is another line";
    // The group's own column, then one for each of the two members.
    EXPECT_EQ(plan.GetColumns().GetNbOfDataHeaders(), 3);
    unsigned char name[256];
    EXPECT_EQ(CPPStringToUtf8(plan.GetColumns().GetHeaderName(2, name, nullptr, nullptr)), "Ventes.cpt");

    // A line of no kind: "-" everywhere, and no command changes anything.
    EXPECT_EQ(Cells("Bizarre"), (std::vector<std::string>{"-", "-", "-"}));
    SelectLine("Bizarre");
    // An answer is ready in case the rename asks for a name; the empty dialog list checked further
    // down shows that it does not.
    dialogs.typed = {"Nouveau"};
    for (unsigned long command : {kUserPlanClearCommand, kUserPlanCopyNoCompteCommand,
                                  kUserPlanDuplicateNoCompteCommand, kUserPlanRenameCommand, kUserPlanDeleteCommand})
        EXPECT_TRUE(plan.DoCommand(command)) << command;
    EXPECT_EQ(PlanNumber(ReadListRecord<Categorie>(categories, 502).noCompte), "999");
    EXPECT_EQ(PlanNumber(ReadListRecord<Categorie>(euros->GetCategories(), 501).noCompte), "999");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_GE(beeps, 1) << "renaming it beeps";
    // Still the first line, so the delete and rename commands left it alone too.
    EXPECT_EQ(LineOf("Bizarre"), 1);
}

TEST_F(UserPlan, TheCellsMarkTheCopiesThatDifferAndOpeningAMissingOneAddsTheRecord)
{
    AddListRecord(group->GetCategories(), 501, "Loyer", PlanRecord<Categorie>(kCategorieDepense, "613200"));
    AddListRecord(euros->GetCategories(), 701, "Loyer", PlanRecord<Categorie>(kCategorieDepense, "613200"));
    Categorie fournitures = PlanRecord<Categorie>(kCategorieDepense, "");
    fournitures.dontExportTiers = 1;
    AddListRecord(group->GetCategories(), 502, "Fournitures", fournitures);
    // The same record is changed after it was stored in the group, so the two members get an
    // income category where the group has an expense.
    fournitures.type = kCategorieRecette;
    AddListRecord(euros->GetCategories(), 702, "Fournitures", fournitures);
    AddListRecord(dollars->GetCategories(), 802, "Fournitures", fournitures);
    TauxTVA rate;
    rate.taux = 20;
    SetPascal(rate.noCompte, "445710");
    AddListRecord(group->GetTVAs(), 601, "TVA 20", rate);
    AddListRecord(euros->GetTVAs(), 901, "TVA 20", rate);
    // The third copy has the same account number but 10 % instead of 20 %, so the red mark comes
    // from the rate alone.
    rate.taux = 10;
    AddListRecord(dollars->GetTVAs(), 902, "TVA 20", rate);
    AddListRecord(group->GetTiers(), 651, "Martin", PlanRecord<UserTiers>(1, ""));
    AddListRecord(euros->GetTiers(), 951, "Martin", PlanRecord<UserTiers>(1, ""));
    Chart();

    // "-" stands for a record the member does not have, while "?" below stands for one that exists
    // without a number.
    EXPECT_EQ(Cells("Loyer"), (std::vector<std::string>{"613200", "613200", "-"}));
    EXPECT_FALSE(Cell("Loyer", 2).red);
    EXPECT_EQ(Cell("Fournitures", 1).text, "?");
    EXPECT_TRUE(Cell("Fournitures", 1).italic) << "left out of the third parties' entries";
    EXPECT_FALSE(Cell("Fournitures", 1).red);
    EXPECT_TRUE(Cell("Fournitures", 2).red) << "another type in the copy";
    EXPECT_FALSE(Cell("TVA 20", 2).red);
    EXPECT_TRUE(Cell("TVA 20", 3).red) << "another rate in the copy";
    EXPECT_EQ(Cells("Martin"), (std::vector<std::string>{"?", "?", "-"}));
    // A heading has no number of its own and stays blank, unlike a missing record.
    EXPECT_EQ(Cell("Comptes de charge", 1).text, "");

    // The missing copy, opened and confirmed: added with the group's number
    // and type, and the chart rebuilt.
    ORVRecordingRecordDialogs::CategorieAnswer confirmed;
    // A Pascal string: the 5 is the length of the name.
    confirmed.name = {5, 'L', 'o', 'y', 'e', 'r'};
    confirmed.categorie = PlanRecord<Categorie>(kCategorieDepense, "613200");
    recordDialogs.categorieAnswers.push_back(confirmed);
    // Column 3 is the second member, where the record is missing. The dialog opens with the
    // group's values, and the confirmed answer queued above is what gets added.
    EXPECT_EQ(chart->GetTable().OpenCell(LineOf("Loyer"), 3, 1, true), nullptr);
    ASSERT_EQ(recordDialogs.categorieDialogs.size(), 1u);
    const Categorie& offered = recordDialogs.categorieDialogs[0].categorie;
    EXPECT_EQ(PlanNumber(offered.noCompte), "613200");
    EXPECT_EQ(+offered.type, kCategorieDepense);
    unsigned char loyer[256];
    CPUtf8ToPString("Loyer", loyer);
    EXPECT_TRUE(dollars->GetCategories().ResourceExists(loyer));
    EXPECT_EQ(Cells("Loyer"), (std::vector<std::string>{"613200", "613200", "613200"}));

    // A heading other than the bank's beeps; Cancel changes nothing.
    const int before = beeps;
    chart->GetTable().OpenCell(LineOf("Comptes de charge"), 2, 1, true);
    EXPECT_EQ(beeps, before + 1);
    // The one queued answer has been used, so this dialog is cancelled and the group's number
    // stays empty.
    chart->GetTable().OpenCell(LineOf("Fournitures"), 1, 1, true);
    EXPECT_EQ(PlanNumber(ReadListRecord<Categorie>(group->GetCategories(), 502).noCompte), "");
}

TEST_F(UserPlan, TheBankRowShowsEachMembersBankAccountAndEditsOnlyThatMembers)
{
    ORVExportComptableInfos infos;
    SetPascal(infos.compteBanque.numero, "512100");
    // Only the first member is given settings; the second has none stored, so its cell shows what
    // default settings hold.
    euros->SetPrefs(infos);
    Chart();
    const std::string bank = "Compte de banque";
    EXPECT_EQ(Cell(bank, 1).text, "");
    EXPECT_EQ(Cell(bank, 2).text, "512100");
    ORVExportComptableInfos defaults;
    EXPECT_EQ(Cell(bank, 3).text, PlanNumber(defaults.compteBanque.numero)) << "the default settings' number";

    dialogs.typed = {"4111111111111111111"};
    chart->GetTable().OpenCell(LineOf(bank), 2, 1, true);
    ORVExportComptableInfos read;
    // GetPrefs tells whether settings are stored, so its false for the other member below proves
    // that the edit was not written there as well.
    ASSERT_TRUE(euros->GetPrefs(&read));
    EXPECT_EQ(PlanNumber(read.compteBanque.numero), "41111111111111") << "cut to 14 characters";
    EXPECT_FALSE(dollars->GetPrefs(&read)) << "the other member keeps no settings";
    EXPECT_EQ(Cell(bank, 2).text, "41111111111111");
    chart->GetTable().OpenCell(LineOf(bank), 1, 1, true);
    // The single dialog is the one of the member's cell. The group has no bank account of its own
    // to edit, and opening its cell raises nothing more.
    EXPECT_EQ(dialogs.shown.size(), 1u) << "nothing asked in the group's column";
}

TEST_F(UserPlan, SpreadingPassesOverMissingCopiesAndDuplicatingMakesThemWithTheDefaults)
{
    TauxTVA rate;
    rate.taux = 5.5;
    rate.typeOfTaux = 2;
    SetPascal(rate.noCompte, "445712");
    AddListRecord(group->GetTVAs(), 601, "TVA 5,5", rate);
    // Setting the length byte to 0 empties the number. The first member thus has the rate without
    // a number, and the second does not have it at all.
    rate.noCompte[0] = 0;
    AddListRecord(euros->GetTVAs(), 901, "TVA 5,5", rate);
    ORVUserPlan& plan = Chart();
    SelectLine("TVA 5,5");
    // Copying fills in the copies that exist, so the first member gets 445712, and the member
    // without the record stays at "-".
    EXPECT_TRUE(plan.DoCommand(kUserPlanCopyNoCompteCommand));
    EXPECT_EQ(Cells("TVA 5,5"), (std::vector<std::string>{"445712", "445712", "-"}));

    SelectLine("TVA 5,5");
    EXPECT_TRUE(plan.DoCommand(kUserPlanDuplicateNoCompteCommand));
    unsigned char name[256];
    CPUtf8ToPString("TVA 5,5", name);
    // The lookup by name gives 0 when there is no such record, so a value other than 0 proves that
    // the record was made.
    const short made = ORVPlanRecordID(dollars->GetTVAs(), name);
    ASSERT_NE(made, 0);
    const TauxTVA copy = ReadListRecord<TauxTVA>(dollars->GetTVAs(), made);
    EXPECT_EQ(PlanNumber(copy.noCompte), "445712");
    // Only the number is carried over to a record made this way; the 5.5 of the group is not. The
    // unary plus passes a plain value to the macro, which takes its arguments by reference,
    // instead of the field itself.
    EXPECT_DOUBLE_EQ(+copy.taux, +TauxTVA().taux) << "the other fields of a new rate";
    EXPECT_EQ(Cell("TVA 5,5", 3).text, "445712");
    EXPECT_TRUE(Cell("TVA 5,5", 3).red) << "the group's rate is not the default one";
}

TEST_F(UserPlan, ClearingALineGoesOnPastTheMembersThatLackTheRecord)
{
    AddListRecord(group->GetCategories(), 501, "Loyer", PlanRecord<Categorie>(kCategorieDepense, "613200"));
    AddListRecord(euros->GetCategories(), 701, "Loyer", PlanRecord<Categorie>(kCategorieDepense, "613200"));
    ORVUserPlan& plan = Chart();
    SelectLine("Loyer");
    bool enabled = false, checked = false;
    ASSERT_TRUE(plan.GetCommandState(kUserPlanClearCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);
    plan.DoCommand(kUserPlanClearCommand);
    // The member without the record is passed over and stays at "-", not "?": clearing creates
    // nothing.
    EXPECT_EQ(Cells("Loyer"), (std::vector<std::string>{"?", "?", "-"})) << "the group and the first member cleared";
}

TEST_F(UserPlan, DeletingKeepsARecordInUseAndRenamingOntoAnExistingNameAsksFirst)
{
    AddListRecord(group->GetTiers(), 651, "Durand", PlanRecord<UserTiers>(1, "411001"));
    AddListRecord(euros->GetTiers(), 951, "Durand", PlanRecord<UserTiers>(1, "411001"));
    AddListRecord(dollars->GetTiers(), 952, "Durand", PlanRecord<UserTiers>(1, "411001"));
    AddListRecord(group->GetTiers(), 652, "Petit", PlanRecord<UserTiers>(1, "411002"));
    AddListRecord(group->GetTiers(), 653, "Dupont", PlanRecord<UserTiers>(1, "411003"));
    AddListRecord(group->GetTiers(), 654, "Martin", PlanRecord<UserTiers>(1, "411004"));
    Operation used = MakeOp(-50, 0, kOpEngagee);
    // The operation refers to the third party by its id in the second member, which is what makes
    // that copy, and no other, impossible to remove.
    used.tiers = 952;
    AddOp(*dollars, used);
    ORVUserPlan& plan = Chart();

    SelectLine("Durand");
    plan.DoCommand(kUserPlanDeleteCommand);
    const std::vector<std::string> messages = Messages();
    ASSERT_FALSE(messages.empty());
    // The message names the member where the record is used. Deleting goes member by member, so
    // the unused copy in the other one is removed all the same.
    EXPECT_EQ(messages[0], "Impossible de supprimer ce tiers, il est utilisé dans Achats.cpt !");
    EXPECT_TRUE(dollars->GetTiers().ResourceExists(952)) << "in use: kept";
    EXPECT_FALSE(euros->GetTiers().ResourceExists(951)) << "unused there: removed";
    SelectLine("Petit");
    plan.DoCommand(kUserPlanDeleteCommand);
    // In the group alone and used nowhere, so it goes without being kept back.
    EXPECT_FALSE(group->GetTiers().ResourceExists(652));

    // An empty name changes nothing; onto an existing name, the question
    // first, then the two merged.
    dialogs.typed = {""};
    SelectLine("Dupont");
    plan.DoCommand(kUserPlanRenameCommand);
    EXPECT_TRUE(group->GetTiers().ResourceExists(653));
    // The number of dialogs so far, against which the second rename must show new ones.
    const std::size_t asked = dialogs.shown.size();
    dialogs.typed = {"Martin"};
    dialogs.answers = {true, false};  // the name given, the merge refused
    SelectLine("Dupont");
    plan.DoCommand(kUserPlanRenameCommand);
    // Refusing the merge keeps both records, even though the new name itself had been confirmed.
    EXPECT_TRUE(group->GetTiers().ResourceExists(653)) << "refused";
    EXPECT_EQ(MacRomanToUtf8(dialogs.shown.back().message),
              "Attention, le nouveau tiers existe déjà, regrouper les deux tiers ensemble ?");
    EXPECT_GT(dialogs.shown.size(), asked);
    dialogs.typed = {"Martin"};
    // The answers are used in order: the first confirms the name typed, the second accepts the
    // merge.
    dialogs.answers = {true, true};
    SelectLine("Dupont");
    plan.DoCommand(kUserPlanRenameCommand);
    // The record renamed is the one that disappears; the one already bearing the name stays under
    // its own id.
    EXPECT_FALSE(group->GetTiers().ResourceExists(653)) << "merged into Martin";
    EXPECT_TRUE(group->GetTiers().ResourceExists(654));
}

TEST_F(UserPlan, AClosingMemberShowsAsMissingAndTheTransposedViewSelectsTheSameLines)
{
    // Pointers to the sets, as a vector cannot hold references. The record has the same id in all
    // three lists.
    for (CPResourceSet* set : std::vector<CPResourceSet*>{&group->GetCategories(), &euros->GetCategories(),
                                                         &dollars->GetCategories()})
        AddListRecord(*set, 501, "Loyer", PlanRecord<Categorie>(kCategorieDepense, "613200"));
    ORVUserPlan& plan = Chart();
    EXPECT_EQ(Cells("Loyer"), (std::vector<std::string>{"613200", "613200", "613200"}));

    // The lines along the columns: a selected column is a line.
    view->DoSwapRowsAndColumns();
    ASSERT_EQ(view->GetMainHeaderKind(), kCPTableColumnHeaderKind);
    view->GetSelection()->SelectColumn(LineOf("Loyer"), 0);
    EXPECT_TRUE(plan.LineSelected());
    EXPECT_FALSE(plan.CompteSelected());
    // Row 3 is now the second member. The index returned counts from 0 with the group, so the
    // group is 0 and the two members 1 and 2.
    view->GetSelection()->SelectRow(3, 0);
    short column = 0;
    ASSERT_TRUE(plan.GetSelectedCompteIndex(&column));
    EXPECT_EQ(column, 2) << "the second member";
    // The column comes first and then the row: the line of "Loyer" for the first member, which is
    // index 1.
    view->GetSelection()->SelectCell(LineOf("Loyer"), 2, 0);
    unsigned int line = 0;
    ASSERT_TRUE(plan.GetSelectedItemIndex(&line, &column));
    EXPECT_EQ(static_cast<int>(line), LineOf("Loyer"));
    EXPECT_EQ(column, 1);
    plan.DoCommand(kUserPlanClearCommand);
    // With one cell selected, clearing touches that member alone, whereas with a whole line
    // selected it goes through the group and the members.
    EXPECT_EQ(Cells("Loyer"), (std::vector<std::string>{"613200", "?", "613200"})) << "that cell only";

    // A member closing: its column stays, its cells show the record missing.
    dollars->BroadcastIsBeingClosed();
    EXPECT_EQ(plan.GetColumns().GetNbOfDataHeaders(), 3);
    EXPECT_EQ(Cell("Loyer", 3).text, "-");
    delete dollars;  // it left the open accounts: the test closes it
    // Cleared so that nothing afterwards, the fixture's own cleanup included, is left with a
    // pointer to the destroyed member.
    dollars = nullptr;
}

TEST_F(UserPlan, ThePrintedChartHasTheGroupsNameAboveItsLines)
{
    AddListRecord(group->GetCategories(), 501, "Loyer", PlanRecord<Categorie>(kCategorieDepense, "613200"));
    ORVUserPlan& plan = Chart();
    const Rect pageRect{0, 0, 800, 600};
    short across = 0, down = 0;
    bool acrossFirst = false;
    // The chart is divided into pages for this rectangle first, and the same rectangle is then
    // used for printing the first page.
    plan.Paginate(pageRect, &across, &down, &acrossFirst);
    ASSERT_GE(down, 1);
    CPPrintFormat format;
    // The print objects refer to one another, from handler to session to document to page, so they
    // are declared in that order and destroyed in the reverse one.
    CPPrintHandler handler(plan, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage page(session, doc, format, 1, 1, 1);
    CPRecordingGraphicEnv env;
    plan.PrintContents(doc, page, &env, pageRect);
    unsigned char name[256] = {0};
    group->GetName(name);
    const std::string groupName = CPPStringToUtf8(name);
    int headerAt = -1, loyerAt = -1;
    // Each recorded call is a line of text such as DrawLeftString(h,v,"..."), so the position has
    // to be read back out of it.
    for (const std::string& call : env.Calls({"DrawLeftString"})) {
        const std::string utf8 = MacRomanToUtf8(call);
        int h = 0, v = 0;
        // A call whose two coordinates cannot be read is passed over and does not count as a
        // position.
        if (std::sscanf(utf8.c_str(), "DrawLeftString(%d,%d,", &h, &v) != 2)
            continue;
        // Only the opening quote is matched, so the header is found even if more text follows the
        // group's name. The first match is kept.
        if (utf8.find("\"" + groupName) != std::string::npos && headerAt < 0)
            headerAt = v;
        if (utf8.find("\"Loyer\"") != std::string::npos)
            loyerAt = v;
    }
    EXPECT_GE(headerAt, 0) << groupName;
    // Vertical positions grow down the page, so the larger value is the lower one. Both start at
    // -1, so a line that was never printed fails here.
    EXPECT_GT(loyerAt, headerAt) << "the lines below the header";
}

TEST_F(UserPlan, AutomaticNumberingFollowsTheHighestNumberOfEachKind)
{
    struct Party {
        const char* name;
        unsigned char type;
        const char* number;
    };
    // One set of third parties and what numbering must make of it. The expected numbers may cover
    // just some of the parties, but each name listed must be among them, as its id is looked up by
    // name. The refused names are those the command returns.
    struct Case {
        const char* title;
        std::vector<Party> parties;
        std::map<std::string, std::string> expected;
        std::vector<std::string> refused;
    };
    // Numbers are a root and a suffix. In the second case the lengths 8 and 7 average 7.5 and give
    // 8, the highest suffix is 12, so the next is 411 and 00013. Type 5 gets no number and is not
    // refused either. In the last case the suffix after 41199999999999 would need a fifteenth
    // character, so "C" is refused.
    const Case cases[] = {
        {"no numbered customer", {{"A", 1, ""}, {"B", 1, ""}}, {{"A", "411001"}, {"B", "411002"}}, {}},
        {"the average length and the highest suffix",
         {{"A", 1, "41100007"}, {"B", 1, "4110012"}, {"C", 1, ""}},
         {{"A", "41100007"}, {"B", "4110012"}, {"C", "41100013"}},
         {}},
        {"a suffix of nines does not count", {{"A", 1, "411999"}, {"B", 1, "411002"}, {"C", 1, ""}}, {{"C", "411003"}}, {}},
        {"a root alone is no number", {{"A", 1, "411"}}, {{"A", "411001"}}, {}},
        {"another root, and the suppliers start again",
         {{"A", 1, "C00123"}, {"B", 1, ""}, {"F", 2, ""}, {"E", 3, ""}, {"P", 5, ""}},
         {{"B", "C00124"}, {"F", "401001"}, {"E", "421001"}, {"P", ""}},
         {}},
        {"a number past 14 characters is not written",
         {{"A", 1, "41199999999998"}, {"B", 1, ""}, {"C", 1, ""}},
         {{"B", "41199999999999"}, {"C", ""}},
         {"C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CPResourceSet& tiers = group->GetTiers();
        // The group's list is emptied between cases, as a number left from the case before would
        // count towards the highest.
        while (tiers.GetResourcesCount() > 0)
            tiers.RemoveResource(tiers.GetNthResource(1, true));
        short id = 700;
        // The ids given by the test, kept by name so that each record can be read again after the
        // numbering.
        std::map<std::string, short> ids;
        for (const Party& party : c.parties) {
            AddListRecord(tiers, ++id, party.name, PlanRecord<UserTiers>(party.type, party.number));
            ids[party.name] = id;
        }
        // A new chart for each case, made once the parties are in the list. It needs no table view
        // to do the numbering.
        ORVUserPlan plan(*group);
        dialogs.shown.clear();
        // The names come back in the order of the list, and an empty result means that nothing was
        // turned down.
        EXPECT_EQ(plan.DoCmdNumerotationAuto(), c.refused);
        for (const auto& [name, number] : c.expected)
            EXPECT_EQ(PlanNumber(ReadListRecord<UserTiers>(tiers, ids[name]).noCompte), number) << name;
        EXPECT_EQ(dialogs.shown.empty(), c.refused.empty()) << "the user is told of the parties left unnumbered";
    }
}

}  // namespace
