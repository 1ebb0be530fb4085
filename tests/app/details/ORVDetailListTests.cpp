// The list of a detail over a memory account: the columns its header
// declares and fits to the detail, sorting and the column menu, the texts
// of the cells, the running balance, clicks and the row menu.

#include "app/application/ORVWindow.h"
#include "app/application/ORVSmallNotes.h"
#include "app/details/ORVDetailListHeader.h"
#include "app/details/ORVDetailListView.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVUserRecords.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "framework/ui/CPWindow.h"
#include "system/LocaleFormat.h"
#include "tests/app/details/DetailTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The titles of the last menu an item was chosen from, in UTF-8.
std::vector<std::string> ShownTitles(const CPChoosingHostFactory& hosts)
{
    std::vector<std::string> shown;
    for (const std::string& item : hosts.shownItems) {
        unsigned char title[256];
        // The host records each title without a length byte, so a Pascal string is rebuilt for the
        // conversion. A length byte holds at most 255, hence the cut.
        title[0] = static_cast<unsigned char>(std::min<std::size_t>(item.size(), 255));
        std::copy_n(item.begin(), title[0], title + 1);
        shown.push_back(CPPStringToUtf8(title));
    }
    return shown;
}

// A detail whose commands a test decides: each handled command answers
// the given enabled flag; what runs is logged.
class CommandDetail : public ORVDetail {
public:
    using ORVDetail::ORVDetail;
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override
    {
        // The flag in the map says whether a command is enabled. A disabled command still answers
        // true: it is handled but greyed, which differs from a command the detail does not know.
        const auto found = handled.find(command);
        if (found == handled.end())
            return ORVDetail::GetCommandState(command, enabled, checked);
        *enabled = found->second;
        *checked = false;
        return true;
    }
    bool DoCommand(unsigned long command) override
    {
        // Unlike GetCommandState, this ignores the enabled flag. A disabled command that got this
        // far would be logged, so an empty log proves the list asked for the state first.
        if (!handled.count(command))
            return ORVDetail::DoCommand(command);
        ran.push_back(static_cast<long>(command));
        return true;
    }
    // Editing a line has no command number, so -1 marks it in the log. That is why the log holds
    // signed values.
    void DoUserEditLine() override { ran.push_back(-1); }
    std::map<unsigned long, bool> handled;
    std::vector<long> ran;
};

// The lines of one account, and an opening balance line when asked.
class ListFilter : public ORVDetailFilter {
public:
    ListFilter(ORVCompte& compte, bool ht, bool split, MontantType type = kMontantBoth)
        : ORVDetailFilter(ht, split, kORVStatusAll, type, kTvaFilterTTC), mCompte(compte)
    {
    }
    void Preload() override
    {
        PreloadCompte(mCompte);
        // The line is added after the operations with date 0 and amount 0. Its type puts it first,
        // and the balance it shows is read from the account, so the 0 passed here does not appear.
        // The flag must be set before the detail opens.
        if (withReport)
            detail->AddItemToDetail(kORVDetailReportPointe, &mCompte, 0, 0, 0, 0, kOpPointee, false, true);
    }
    bool withReport = false;

private:
    ORVCompte& mCompte;
};

std::string Utf8(const unsigned char* text)
{
    return CPPStringToUtf8(text);
}

class DetailList : public DetailWindowFixture {
protected:
    void TearDown() override
    {
        // The detail goes before the base fixture takes down its own objects. Deleting a null
        // pointer does nothing, so a test that opened no list is fine.
        delete detail;
        DetailWindowFixture::TearDown();
    }

    // The detail in a window of its own, its list made and filled.
    CommandDetail& OpenList(ListFilter* filter, DeviseCode main = 0, DeviseCode shown = 0)
    {
        // Opening again replaces the previous detail, so a reference to the old one, its list or
        // its header is no longer valid. List() and Header() go through the member each time and
        // follow the change.
        delete detail;
        detail = new CommandDetail(supervisor, nullptr, *filter, main, shown, kTotauxByStatus,
                                   compte->GetWindowPos(), compte->GetPageSetup(), true);
        // Construction alone is not enough: this second step makes the list, which List()
        // dereferences without a check.
        detail->IDetail(nullptr, nullptr, nullptr);
        return *detail;
    }
    ORVDetailListView& List() { return *detail->GetListView(); }
    ORVDetailListHeader& Header() { return detail->GetListHeader(); }
    CPRecordingListViewHost& ListHost()
    {
        // The cast is unchecked and relies on the test's host factory having made the controller.
        return *static_cast<CPRecordingListViewHost*>(List().GetCocoaController());
    }
    std::string Cell(long line, CPListHeaderColumnID column)
    {
        unsigned char text[256];
        // The line must be loaded first, because the cell text is read from the records this call
        // caches. Lines count from 1 here.
        List().BeforeDrawingLine(line);
        List().GetLineString(line, column, text);
        return Utf8(text);
    }
    std::vector<CPListHeaderColumnID> Ids(bool visibleOnly)
    {
        std::vector<CPListHeaderColumnID> ids;
        for (unsigned int position = 1; position <= Header().GetNbOfColumns(); ++position) {
            const CPListHeaderColumnID id = Header().ColumnToId(position);
            // The header also holds an entry for its font, which is not a column the user sees, so
            // it is left out of the list.
            if (id != kCPListHeaderFontColumnID && (!visibleOnly || Header().ColumnIsVisible(position)))
                ids.push_back(id);
        }
        return ids;
    }
    bool Visible(CPListHeaderColumnID id) { return Header().ColumnIsVisible(Header().IdToColumn(id)); }
    bool LongClick(CPListHeaderColumnID id, int choice)
    {
        // The choice is the 1-based number of the menu item to pick, and it must be set before the
        // click opens the menu. The click works on hidden columns too, since the position comes
        // from the column's id.
        hosts.nextChoice = choice;
        return Header().LongClick(nullptr, nullptr, Header().IdToColumn(id), Point{0, 0});
    }
    void SaveLayout()
    {
        unsigned char name[256];
        CPStrGet(363, 2, name);
        ORVUserListColumnsSet& layouts = group->GetListColumns();
        // Layouts are found by name. Reusing the id of an existing record replaces it; a new id is
        // taken when there is none yet.
        const short id = layouts.ResourceExists(name) ? layouts.GetResourceID(name) : layouts.GetUniqueID();
        Header().SaveLayout(layouts, id, name);
    }
    DeviseCode AddDevise(short id, const char* code, const char* name, double rate)
    {
        Devise devise;
        // The rate is the worth of one unit in the reference currency: with 1 for the euro and 2
        // for the dollar, 30 euros become 15 dollars.
        devise.taux = rate;
        SetPascal(devise.monnaie, name);
        group->GetDevises().AddResource(id, PStr(code).bytes, &devise, sizeof devise, nullptr);
        return group->DeviseNameToCode(PStr(code).bytes);
    }
    std::vector<DetailItem> Lines()
    {
        std::vector<DetailItem> lines(detail->GetNbOfItems());
        // The vector counts from 0 and the detail from 1.
        for (unsigned int i = 0; i < lines.size(); ++i)
            detail->GetDetailItem(i + 1, &lines[i]);
        return lines;
    }

    // Owned by the fixture: OpenList replaces it and TearDown deletes it.
    CommandDetail* detail = nullptr;
};

// Columns --------------------------------------------------------------------

TEST_F(DetailList, AFreshLayoutOrdersItsColumnsAndShowsTheUsualOnes)
{
    OpenList(new ListFilter(*compte, false, false));
    EXPECT_EQ(Ids(false), (std::vector<CPListHeaderColumnID>{1, 3, 2, 4, 5, 31, 7, 28, 8, 24, 6, 9, 10, 14, 15, 16,
                                                             17, 26, 18, 19, 20, 21, 22, 27, 23}));
    EXPECT_EQ(Ids(true), (std::vector<CPListHeaderColumnID>{2, 4, 7, 28, 8, 24, 9, 10, 20, 23}));
    unsigned char title[256];
    // The header joins a column's name and, in square brackets, what it displays instead: a
    // picture for the note, a shorter title for the date.
    Header().GetColumn(Header().IdToColumn(kOperationFieldNote), title);
    EXPECT_EQ(Utf8(title), "Note [header_note.tiff]");
    Header().GetColumn(Header().IdToColumn(kOperationFieldDate), title);
    EXPECT_EQ(Utf8(title), "Date d'opération [Date]");

    // Every key has its column, and that column sorts on it; the three
    // amount columns share key 7, the margin and the balance have none.
    for (Classement key = 0; key <= kClassementPourcentageTva; ++key) {
        // The search starts from 0xFF, which is no key in this loop, so a call that answers true
        // without writing a key is caught.
        Classement back = 0xFF;
        ASSERT_TRUE(Header().ColumnIdToClassement(Header().ClassementToColumnId(key), &back)) << int(key);
        EXPECT_EQ(back, key);
    }
    // Several columns map to the amount key, so the way back from key to column needs one fixed
    // answer, and that is the plain amount column.
    EXPECT_EQ(Header().ClassementToColumnId(kClassementMontant), kOperationFieldMontant);
    Classement key = 0;
    for (CPListHeaderColumnID id :
         std::vector<CPListHeaderColumnID>{kOperationFieldDepense, kOperationFieldRecette, kOperationFieldMontantTTC}) {
        ASSERT_TRUE(Header().ColumnIdToClassement(id, &key));
        EXPECT_EQ(key, kClassementMontant);
    }
    for (CPListHeaderColumnID id : std::vector<CPListHeaderColumnID>{kDetailColumnMargin, kOperationFieldSolde, 40})
        EXPECT_FALSE(Header().ColumnIdToClassement(id, &key)) << id;
    // A key without a column gives 0, which callers must not take for a column id.
    EXPECT_EQ(Header().ClassementToColumnId(27), 0);
}

TEST_F(DetailList, TheAmountColumnAndTheExpenseAndIncomePairStandForEachOther)
{
    AddOp(*compte, MakeOp(-10, 0, kOpEngagee, 3));
    AddOp(*compte, MakeOp(25, 0, kOpEngagee, 1));
    OpenList(new ListFilter(*compte, false, false));
    ASSERT_TRUE(Visible(kOperationFieldMontant));
    ASSERT_FALSE(Visible(kOperationFieldDepense));

    // Hiding "Montant" in its menu shows the pair.
    EXPECT_FALSE(LongClick(kOperationFieldMontant, 6));
    // Item 6 is "Masque la colonne". The click answers false although the item ran; it answers
    // true when the choice sorts the list.
    EXPECT_FALSE(Visible(kOperationFieldMontant));
    EXPECT_TRUE(Visible(kOperationFieldDepense));
    EXPECT_TRUE(Visible(kOperationFieldRecette));

    // Both keep one width.
    Header().ResizeColumn(Header().IdToColumn(kOperationFieldDepense), 123);
    // The width was set on the expense column and is read back from the income column. The wanted
    // width has to follow too, not just the current one.
    CPListHeaderItem item;
    Header().GetColumn(Header().IdToColumn(kOperationFieldRecette), &item);
    EXPECT_EQ(item.width, 123);
    EXPECT_EQ(item.wantedWidth, 123);

    // Clicking "Recette" sorts by amount, the mark on the amount's column.
    Header().ShortClick(nullptr, nullptr, Header().IdToColumn(kOperationFieldRecette), Point{0, 0});
    Classement sorted = 0;
    bool ascending = false;
    detail->GetClassement(&sorted, &ascending);
    EXPECT_EQ(sorted, kClassementMontant);
    EXPECT_TRUE(ascending);
    // The amount column is hidden at this point and still carries the sort mark, because the sort
    // key maps back to it alone.
    EXPECT_EQ(ListHost().SortId(), kOperationFieldMontant);
    // Ascending order puts -10 first. The expense column shows it without its sign, as the column
    // already says what it is.
    EXPECT_EQ(Cell(1, kOperationFieldDepense), "10,00");

    // The layout as stored: an expenses-only detail still shows "Montant".
    SaveLayout();
    // With a filter on one direction the pair would leave one column empty, so the single amount
    // column takes over. Reopening without that filter brings the pair back, so the change was
    // made for that detail and not in the stored layout.
    OpenList(new ListFilter(*compte, false, false, kMontantDebit));
    EXPECT_TRUE(Visible(kOperationFieldMontant));
    EXPECT_FALSE(Visible(kOperationFieldDepense));
    EXPECT_FALSE(Visible(kOperationFieldRecette));
    OpenList(new ListFilter(*compte, false, false));
    EXPECT_FALSE(Visible(kOperationFieldMontant));
    EXPECT_TRUE(Visible(kOperationFieldRecette));

    // Hiding one of the pair brings "Montant" back.
    EXPECT_FALSE(LongClick(kOperationFieldRecette, 6));
    EXPECT_TRUE(Visible(kOperationFieldMontant));
    EXPECT_FALSE(Visible(kOperationFieldDepense));
    EXPECT_FALSE(Visible(kOperationFieldRecette));
}

TEST_F(DetailList, ChecksFitTheStoredLayoutToTheColumnsAndTheFilter)
{
    OpenList(new ListFilter(*compte, false, false));
    // 5000 is well over the largest width a check accepts, and the reopened list below comes back
    // with 2000. The resize itself goes into the stored layout, so the limit is tested on loading.
    Header().ResizeColumn(Header().IdToColumn(kOperationFieldLibelle), 5000);
    SaveLayout();

    auto* filter = new ListFilter(*compte, false, false);
    // The same column is asked to show and to hide, and hiding wins. These settings must be made
    // before the list opens, since the columns are fitted to the filter then.
    filter->showColumn = kOperationFieldReleve;
    filter->hideColumn = kOperationFieldReleve;
    filter->sortColumn = kOperationFieldDate;
    filter->showSolde = true;
    OpenList(filter);
    CPListHeaderItem item;
    Header().GetColumn(Header().IdToColumn(kOperationFieldLibelle), &item);
    EXPECT_EQ(item.width, 2000);
    EXPECT_EQ(item.wantedWidth, 2000);
    EXPECT_FALSE(Visible(kOperationFieldReleve));
    EXPECT_TRUE(Visible(kOperationFieldSolde));
    Classement sorted = 0;
    bool ascending = true;
    detail->GetClassement(&sorted, &ascending);
    // Naming the date as the filter's sort column gives descending order, where a detail without
    // such a column starts ascending.
    EXPECT_EQ(sorted, kClassementDate);
    EXPECT_FALSE(ascending);
    // A later check leaves the order as it is.
    Header().CheckColumns();
    detail->GetClassement(&sorted, &ascending);
    EXPECT_FALSE(ascending);

    // The column menu: no menu for a column without a key; the current
    // direction checked and disabled.
    EXPECT_FALSE(LongClick(kOperationFieldSolde, 1));
    // The balance column has no sort key and gets no menu, so the choice of item 1 had nothing to
    // act on.
    EXPECT_TRUE(ShownTitles(hosts).empty());
    EXPECT_TRUE(LongClick(kOperationFieldDate, 1));
    ASSERT_EQ(ShownTitles(hosts).size(), 6u);
    EXPECT_EQ(ShownTitles(hosts)[0], "Critère de tri primaire croissant");
    // In the recorded titles a leading "-" stands for a disabled item and "[x]" for a checked one.
    EXPECT_EQ(ShownTitles(hosts)[1], "-[x] Critère de tri primaire décroissant");
    EXPECT_EQ(ShownTitles(hosts)[5], "Masque la colonne");
    detail->GetClassement(&sorted, &ascending);
    // Item 1 is the ascending order, so picking it turns the descending date sort round.
    EXPECT_TRUE(ascending);
}

TEST_F(DetailList, TheDisplayCurrencyColumnFollowsTheCurrencyPickedInItsMenu)
{
    const DeviseCode euro = AddDevise(1, "EUR", "Euro", 1);
    const DeviseCode dollar = AddDevise(2, "USD", "Dollar", 2);
    Operation op = MakeOp(-20);
    op.deviseOrigine = dollar;
    // Converted, -20 euros would give -10,00 dollars. The original amount of -41.5 is far from
    // that, so the cell shows which of the two was used.
    op.montantOrigine = -41.5;
    AddOp(*compte, op);
    AddOp(*compte, MakeOp(-30));
    OpenList(new ListFilter(*compte, false, false), euro, euro);
    // The detail's main and shown currencies are the same here, so a second amount column would
    // repeat the first and stays hidden.
    EXPECT_FALSE(Visible(kOperationFieldMontantDevise));

    // Item 8 on are the group's currencies.
    LongClick(kOperationFieldMontantDevise, 9);
    ASSERT_FALSE(ShownTitles(hosts).empty());
    EXPECT_EQ(ShownTitles(hosts).back(), "Dollar");
    // Items 8 and 9 are the euro and the dollar, in the order they were added. Picking one changes
    // the currency of the detail itself, and the column's title and visibility follow from it.
    EXPECT_EQ(detail->GetDeviseCode(), dollar);
    EXPECT_TRUE(Visible(kOperationFieldMontantDevise));
    unsigned char title[256];
    Header().GetColumn(Header().IdToColumn(kOperationFieldMontantDevise), title);
    EXPECT_EQ(Utf8(title), "Dollar");
    // Entered in dollars: the amount as entered; else converted.
    EXPECT_EQ(Cell(1, kOperationFieldMontantDevise), "-41,50");
    // This operation has no original currency, so its amount is converted: -30 * 1 / 2 = -15.
    EXPECT_EQ(Cell(2, kOperationFieldMontantDevise), "-15,00");

    LongClick(kOperationFieldMontantDevise, 8);
    EXPECT_EQ(detail->GetDeviseCode(), euro);
    // Back on the main currency, the column has nothing of its own to show and is hidden again.
    EXPECT_FALSE(Visible(kOperationFieldMontantDevise));
}

// Cells ----------------------------------------------------------------------

TEST_F(DetailList, CellsReadTheRecordsOfTheirLines)
{
    group->SetTitresQtyDecimals(2);
    compte->SetName("Courant");
    Operation courses = MakeOp(50, 0, kOpPrevue, 1);
    SetPascal(courses.libelle, "Courses");
    SousOperation pain = MakeSousOp(30, 0);
    SetPascal(pain.libelle, "Pain");
    // 30 + 20 covers the operation in full, so the filter lists the two split lines and not the
    // operation. The index is kept to add the operation's line by hand later.
    const unsigned int coursesIndex = AddOp(*compte, courses, {pain, MakeSousOp(20, 0)});
    Operation titre = MakeOp(-120, -20, kOpEngagee, 2);
    titre.isATitre = 1;
    titre.quantity = 12.5;
    titre.note = 4;
    AddOp(*compte, titre);
    AddOp(*compte, MakeOp(-10, -10, kOpPointee, 3));
    auto* filter = new ListFilter(*compte, false, true);
    filter->withReport = true;
    // This is where the 7,00 of the opening line comes from; the line itself was added with an
    // amount of 0.
    compte->reports.pointe = 7;
    OpenList(filter);
    // The filter leaves out an operation its split lines cover; a change
    // can bring it in.
    detail->AddItemToDetail(kORVDetailOperation, compte.get(), coursesIndex, 0, courses.date, 0, kOpPrevue, false,
                            false);
    // The opening balance comes first, then day 1 with the operation before its two split lines,
    // then days 2 and 3. The cases below count their lines in this order, starting from 1.
    const std::vector<int> types{0, 3, 5, 5, 3, 3};
    std::vector<int> shownTypes;
    for (const DetailItem& line : Lines())
        shownTypes.push_back(line.type);
    ASSERT_EQ(shownTypes, types);

    struct Case {
        long line;
        CPListHeaderColumnID column;
        std::string text;
    };
    const Case cases[] = {
        // The opening balance: its caption, no date, no record columns.
        {1, kOperationFieldLibelle, "Report pointé (Courant)"},
        {1, kOperationFieldDate, "--/--/--"},
        {1, kOperationFieldCategorie, ""},
        {1, kOperationFieldMois, ""},
        {1, kOperationFieldRecette, "7,00"},
        {1, kOperationFieldStatus, "√"},
        {1, kOperationFieldCompte, "Courant"},
        // Covered by its split lines: 0, counted as income.
        {2, kOperationFieldMontant, "0,00"},
        {2, kOperationFieldRecette, "0,00"},
        {2, kOperationFieldDepense, ""},
        {2, kOperationFieldStatus, "?"},
        {3, kOperationFieldLibelle, "Courses/Pain"},
        {3, kOperationFieldMontant, "30,00"},
        {3, kOperationFieldNote, ""},
        // A security line with a note and VAT.
        {5, kOperationFieldQuantity, "12,5"},
        {5, kOperationFieldNote, "N"},
        {5, kOperationFieldPourcentageTva, "20,00"},
        {5, kOperationFieldMontantHT, "-100,00"},
        {5, kOperationFieldStatus, "•"},
        {5, kOperationFieldDepense, "120,00"},
        // All VAT: no amount without VAT, no percentage.
        {6, kOperationFieldPourcentageTva, ""},
        {6, kOperationFieldMontantHT, "0,00"},
        {6, kOperationFieldQuantity, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cell(c.line, c.column), c.text) << "line " << c.line << " column " << c.column;

    // The status characters are the Mac Roman ones.
    unsigned char text[256];
    // Cell() converts to UTF-8, which would hide the byte stored, so the raw text is read here: a
    // length of 1 and one character.
    List().BeforeDrawingLine(5);
    List().GetLineString(5, kOperationFieldStatus, text);
    EXPECT_EQ(text[0], 1);
    EXPECT_EQ(text[1], kDetailStatusEngage);
}

TEST_F(DetailList, TheRunningBalanceFollowsTheLinesAndTheirOrder)
{
    const unsigned int a = AddOp(*compte, MakeOp(-10, 0, kOpEngagee, 1));
    AddOp(*compte, MakeOp(25, 0, kOpEngagee, 2));
    AddOp(*compte, MakeOp(-5, 0, kOpEngagee, 3));
    OpenList(new ListFilter(*compte, false, false));
    // Reads the balance cells from top to bottom. It asks for the number of lines on each call, so
    // it follows additions and removals.
    auto balances = [&] {
        std::vector<std::string> shown;
        for (long line = 1; line <= static_cast<long>(detail->GetNbOfItems()); ++line)
            shown.push_back(Cell(line, kOperationFieldSolde));
        return shown;
    };
    EXPECT_EQ(balances(), (std::vector<std::string>{"-10,00", "15,00", "10,00"}));
    detail->SetClassement(kClassementDate, false);
    // Descending order turns the list but not the sum: the balance still builds up from the
    // earliest line, now at the bottom, and the final 10 stands at the top.
    EXPECT_EQ(balances(), (std::vector<std::string>{"10,00", "15,00", "-10,00"}));

    // A line added, then one removed, as the filter hands them over.
    const unsigned int d = AddOp(*compte, MakeOp(100, 0, kOpEngagee, 4));
    detail->AddItemToDetail(kORVDetailOperation, compte.get(), d, 0, CPGetDate(4, 3, 2024), 100, kOpEngagee, false,
                            false);
    EXPECT_EQ(balances(), (std::vector<std::string>{"110,00", "10,00", "15,00", "-10,00"}));
    detail->RemoveItemFromDetail(kORVDetailOperation, compte.get(), a, 0, CPGetDate(1, 3, 2024), -10, kOpEngagee,
                                 false);
    // Without the -10 of day 1, the balance runs 25, then 25 - 5 = 20, then 20 + 100 = 120, read
    // from the bottom up.
    EXPECT_EQ(balances(), (std::vector<std::string>{"120,00", "20,00", "25,00"}));
    detail->SetClassement(kClassementMontant, true);
    // The balance follows the current order, not the dates. By amount the lines are -5, 25 and
    // 100, so it goes -5, 20, 120.
    EXPECT_EQ(balances(), (std::vector<std::string>{"-5,00", "20,00", "120,00"}));
}

// Clicks and selection -------------------------------------------------------

TEST_F(DetailList, DoubleClicksRunTheNoteEnclosureOrEditCommands)
{
    AddOp(*compte, MakeOp(-10));
    OpenList(new ListFilter(*compte, false, false));
    detail->handled = {{9005, true}, {9006, true}, {9007, true}};
    struct Case {
        CPListHeaderColumnID column;
        bool doubleClick;
        short modifiers;
        std::vector<long> ran;
    };
    // The note column runs 9007. The enclosure column chooses by the modifier bit 0x0800: 9005
    // with it, 9006 without. Other columns open the line for editing, logged as -1. A single click
    // runs nothing.
    const Case cases[] = {
        {kOperationFieldNote, true, 0, {9007}},
        {kOperationFieldPieceJointe, true, 0x0800, {9005}},
        {kOperationFieldPieceJointe, true, 0, {9006}},
        {kOperationFieldLibelle, true, 0, {-1}},
        {kOperationFieldNote, false, 0, {}},
    };
    for (const Case& c : cases) {
        detail->ran.clear();
        // Rows count from 0 in clicks, while Cell() counts lines from 1. The answer is true for a
        // single click too, so it means the click was taken and not that a command ran.
        EXPECT_TRUE(List().ClickInLineItem(0, c.column, Point{0, 0}, c.doubleClick, c.modifiers));
        EXPECT_EQ(detail->ran, c.ran) << c.column;
    }
    // A command the detail disables does not run.
    detail->handled[9007] = false;
    detail->ran.clear();
    // The log stays empty because the list asks for the command's state before running it.
    // CommandDetail would have logged the command whatever its flag.
    List().ClickInLineItem(0, kOperationFieldNote, Point{0, 0}, true, 0);
    EXPECT_TRUE(detail->ran.empty());
}

TEST_F(DetailList, TheRowMenuOffersTheCommandsTheDetailHandles)
{
    AddOp(*compte, MakeOp(-10));
    OpenList(new ListFilter(*compte, false, false));
    detail->handled = {{9000, true}, {13, false}, {9001, true}};
    hosts.nextChoice = 1;
    List().LongClickInLine(0, Point{5, 5});
    // Copy is disabled, export (untitled without a menu bar) as the detail
    // answers, "Effacer" greyed with no line selected; the separators stay.
    EXPECT_EQ(ShownTitles(hosts),
              (std::vector<std::string>{"Éditer...", "", "-", "-", "", "-Effacer", "", "Voir dans la Liste"}));
    // The choice was item 1, "Éditer...", and it reaches the detail as command 9000. The other
    // handled commands stay out of the log.
    EXPECT_EQ(detail->ran, std::vector<long>{9000});
}

TEST_F(DetailList, AReSortKeepsTheSameLinesSelected)
{
    for (unsigned short day = 1; day <= 6; ++day)
        AddOp(*compte, MakeOp(day % 2 ? -day : day * 10.0, 0, kOpEngagee, day));
    OpenList(new ListFilter(*compte, false, false));
    List().SetSelection({1, 4});
    CPArray_T<DetailItem> before;
    List().GetUserSelection(before);
    ASSERT_EQ(before.GetNumItems(), 2u);
    std::vector<long> rowsBefore;
    List().GetSelection(rowsBefore);

    Header().ShortClick(nullptr, nullptr, Header().IdToColumn(kOperationFieldMontant), Point{0, 0});
    CPArray_T<DetailItem> after;
    List().GetUserSelection(after);
    std::vector<long> rowsAfter;
    List().GetSelection(rowsAfter);
    // Without this the test would prove little: if the rows had stayed the same, a selection kept
    // by row number would pass as well.
    EXPECT_NE(rowsAfter, rowsBefore);
    ASSERT_EQ(after.GetNumItems(), 2u);
    for (unsigned int i = 1; i <= 2; ++i) {
        DetailItem was;
        before.GetArrayItem(i, &was);
        bool found = false;
        // The selected lines come back in the new row order, so each earlier line is looked for
        // among both instead of at the same index.
        for (unsigned int j = 1; j <= 2; ++j) {
            DetailItem now;
            after.GetArrayItem(j, &now);
            found = found || ORVDetail::sEqualItems(was, now);
        }
        EXPECT_TRUE(found) << i;
    }
}

TEST_F(DetailList, ALineWrittenAsTextReadsItsOwnRecords)
{
    Operation loyer = MakeOp(-500, 0, kOpPointee, 1);
    SetPascal(loyer.libelle, "Loyer");
    AddOp(*compte, loyer);
    Operation salaire = MakeOp(2000, 0, kOpEngagee, 2);
    SetPascal(salaire.libelle, "Salaire");
    AddOp(*compte, salaire);
    compte->SetName("Courant");
    OpenList(new ListFilter(*compte, false, false));
    Header().ShowColumn(Header().IdToColumn(kOperationFieldDate), false);
    // The cache holds line 2; line 1 is written from its own records.
    List().BeforeDrawingLine(2);
    CPHandleStream bytes(true, true);
    CPTabCrStream text(&bytes, false);
    // Rows count from 0 here, so this writes both lines, starting with the one that is not in the
    // cache.
    List().SelectionToTabCrStream({0, 1}, text);
    // Each line has nine fields, the ten default columns less the date, and an empty field still
    // keeps its tab. The month reads "Janvier" although the operations are dated in March, so it
    // comes from a field of the record and not from the date.
    EXPECT_EQ(CPHandleToUtf8(static_cast<Handle>(bytes)),
              "\tLoyer\tCourant\t\t\t\tJanvier\t-500,00\t√\r\n"
              "\tSalaire\tCourant\t\t\t\tJanvier\t2000,00\t•\r\n");
}

TEST_F(DetailList, TheListAndItsHeaderFollowTheGroupAndTheDetail)
{
    // The setting is changed once before the list exists and once after, since the list has to
    // read it when it is made and also follow the group's later messages.
    group->SetColumnsSep(false);
    OpenList(new ListFilter(*compte, false, false));
    EXPECT_FALSE(ListHost().ColumnSeparator());
    EXPECT_FALSE(ListHost().FocusRing());
    group->SetColumnsSep(true);
    EXPECT_TRUE(ListHost().ColumnSeparator());
    // The group's other messages carry no flag: the group itself when it
    // comes to the front or closes, a byte here that no flag holds.
    const unsigned char notAFlag[8] = {248, 248, 248, 248, 248, 248, 248, 248};
    // The cast is needed because a broadcast takes a pointer to data that is not const, while this
    // array is just there to be read.
    for (const unsigned int code : {kORVUserBringToFront, kORVUserIsBeingClosed})
        group->BroadcastMessage(kORVUserMessage, code, const_cast<unsigned char*>(notAFlag));
    EXPECT_TRUE(ListHost().ColumnSeparator());

    // A new font or order resets the platform's columns.
    const int resets = ListHost().ColumnResets();
    detail->SetTextSize(14);
    EXPECT_GT(ListHost().ColumnResets(), resets);
    EXPECT_EQ(ListHost().RowHeight(), 19);
    const int sorted = ListHost().ColumnResets();
    detail->SetClassement(kClassementLibelle, true);
    EXPECT_GT(ListHost().ColumnResets(), sorted);

    unsigned char help[256];
    EXPECT_TRUE(Header().GetColumnHelp(Header().IdToColumn(kOperationFieldNote), kOperationFieldNote, help));
    // The help starts with the column's name on a line of its own, so five characters are enough
    // to recognise the column.
    EXPECT_EQ(Utf8(help).substr(0, 5), "Note\n");
}

TEST_F(DetailList, HelpOverTheNoteColumnIsTheLinesNote)
{
    AddOp(*compte, MakeOp(-10, 0, kOpEngagee, 1));
    const unsigned int noted = AddOp(*compte, MakeOp(-20, 0, kOpEngagee, 2));
    CPText note(PStr("Payer avant le 5").bytes);
    ORVSmallNoteInfos infos;
    // The note is stored through the account before the list opens, and on the second operation,
    // so the first line can serve as the one without a note.
    ASSERT_TRUE(compte->SetNote(kORVNoteOperation, noted, 0, note, infos));
    OpenList(new ListFilter(*compte, false, false));
    const short noteLeft = Header().ColumnOffset(Header().IdToColumn(kOperationFieldNote));
    Rect row{};
    // Rows count from 0 here, so 1 is the second line, the one with the note.
    List().LineToRect(1, &row);
    const short middle = static_cast<short>((row.top + row.bottom) / 2);

    unsigned char text[256];
    Rect area{};
    // A Point holds the vertical coordinate first. Five pixels to the right of the column's left
    // edge is inside the note column.
    EXPECT_TRUE(List().GetHelp(Point{middle, static_cast<short>(noteLeft + 5)}, text, &area));
    EXPECT_EQ(Utf8(text), "Payer avant le 5");
    // The area spans the height of the row, so the help belongs to this line and not to the whole
    // column.
    EXPECT_EQ(area.top, row.top);
    EXPECT_EQ(area.bottom, row.bottom);
    // Elsewhere, or on a line without a note: the list's own help.
    for (const Point where : {Point{middle, static_cast<short>(noteLeft - 5)},
                              Point{static_cast<short>(row.top - 5), static_cast<short>(noteLeft + 5)}}) {
        // The first point is just left of the note column on the same row; the second is in the
        // column but on the row above, which has no note.
        EXPECT_TRUE(List().GetHelp(where, text, &area));
        EXPECT_EQ(Utf8(text), "Liste des opérations et sous opérations constituant le détail.");
    }
}

// Drawing --------------------------------------------------------------------

TEST_F(DetailList, RowsTakeTheColourOfTheirStatusOrOfTheirSign)
{
    AddOp(*compte, MakeOp(-10, 0, kOpPrevue, 1));
    Operation noted = MakeOp(25, 0, kOpPointee, 2);
    noted.note = 3;
    AddOp(*compte, noted);
    OpenList(new ListFilter(*compte, false, false));
    // The colour is set on a scratch recorder and the logged call is returned. The comparison then
    // uses the recorder's own wording, whatever the group's colours are.
    auto colour = [&](short id) {
        RGBColor rgb{};
        EXPECT_TRUE(group->GetColor(id, &rgb, nullptr)) << id;
        CPRecordingGraphicEnv probe;
        probe.SetForeColor(rgb);
        return probe.Log().back();
    };
    // Each call draws into a fresh recorder, so the log holds this row alone. The line must be
    // loaded before it is drawn, as it must be before its text is read.
    auto drawn = [&](long line) {
        CPRecordingGraphicEnv env;
        List().BeforeDrawingLine(line);
        List().DrawLine(&env, line, Rect{0, 0, 17, 800}, false);
        return env.Log();
    };
    auto has = [](const std::vector<std::string>& log, const std::string& call) {
        return std::find(log.begin(), log.end(), call) != log.end();
    };
    auto count = [](const std::vector<std::string>& log, const std::string& prefix) {
        // rfind(prefix, 0) matches at the start of the text only. The logged picture calls go on
        // after the file name, so a comparison of the whole text would not match.
        return std::count_if(log.begin(), log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    };
    // By status: the row, then the status oval, in the status's colour.
    const std::vector<std::string> planned = drawn(1);
    // At least two settings of the colour are expected, one for the row and one for the oval,
    // since the picture or another cell may change it in between.
    EXPECT_GE(std::count(planned.begin(), planned.end(), colour(3)), 2);
    EXPECT_EQ(count(planned, "PaintOval"), 1);
    EXPECT_EQ(count(planned, "DrawPicture(\"smallpicture_prevu.tiff"), 1);
    EXPECT_EQ(count(planned, "DrawPicture(\"smallpicture_note.tiff"), 0);
    const std::vector<std::string> reconciled = drawn(2);
    EXPECT_TRUE(has(reconciled, colour(5)));
    EXPECT_EQ(count(reconciled, "DrawPicture(\"smallpicture_note.tiff"), 1);
    EXPECT_EQ(count(reconciled, "DrawPicture(\"smallpicture_pointe.tiff"), 1);
    // By sign.
    detail->SetDisplayMode(kTotauxBySign);
    // By sign, the expense of -10 takes colour 1 and the income of 25 colour 2. The status no
    // longer counts, although both lines keep the one they had.
    EXPECT_TRUE(has(drawn(1), colour(1)));
    EXPECT_FALSE(has(drawn(1), colour(2)));
    EXPECT_TRUE(has(drawn(2), colour(2)));
}

}  // namespace
