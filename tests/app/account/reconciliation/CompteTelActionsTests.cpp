// The reconciliation module's undoable actions: ticking and dating
// operations against downloaded lines, adding operations made from lines,
// and the journal that undoes and redoes the lines with the operations.

#include "app/account/reconciliation/ORVCompteTelActions.h"
#include "framework/core/CPBridge.h"
#include "system/FileSystem.h"
#include "tests/app/account/reconciliation/ReconciliationListsSupport.h"

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

namespace {

using CompteTelActionsTest = ReconciliationListsTest;

// What the desktop is asked to open (folders and files), in order, while
// in scope; nothing reaches the desktop.
class DesktopOpenings {
public:
    DesktopOpenings()
    {
        // The opener holds a pointer to this very object, so the object must stay at its address
        // for as long as the opener is set. It returns true for each item, so the caller sees an
        // opening that worked.
        SetDesktopOpenerForTesting([this](const std::filesystem::path& item) {
            opened.push_back(item);
            return true;
        });
    }
    // Taking the opener away ends its hold on this object; left set, the next opening would write
    // into a destroyed list.
    ~DesktopOpenings() { SetDesktopOpenerForTesting(nullptr); }
    // A copy would record nothing, as the opener writes to the first object, and its destructor
    // would take that object's opener away.
    DesktopOpenings(const DesktopOpenings&) = delete;
    DesktopOpenings& operator=(const DesktopOpenings&) = delete;
    std::vector<std::filesystem::path> opened;
};

TEST_F(CompteTelActionsTest, TickingALineOfTheSameAmountReconcilesItsOperationAndUndoRedoFollowTheLine)
{
    RecordingCompteTel& tel = Open({Op(-42, kOpEngagee, "", 0, 1), Op(-10, kOpEngagee, "", 0, 2)},
                                   "OPER\t05/06/24\tPRLV A\t-42\t\t\r"
                                   "OPER\t06/06/24\tPRLV B\t-10\t\t\r");
    Select({0}, {0});
    EXPECT_TRUE(tel.DoCommand(kPointer));

    EXPECT_TRUE(dialogs.shown.empty());
    Operation op = Stored(positions[0]);
    // The unary plus makes a plain integer value of the status, so the check compares and prints a
    // number instead of taking a reference to the field.
    EXPECT_EQ(+op.status, kOpPointee);
    EXPECT_EQ(op.datePointe, CPGetDate(5, 6, 2024));
    EXPECT_EQ(Text(op.releve), "@");
    EXPECT_TRUE(AllLines()[0].added);
    EXPECT_EQ(SelectedLines(), std::vector<long>{1});  // the next line to reconcile
    EXPECT_EQ(Listed(), std::vector<unsigned int>{positions[1]});

    ASSERT_TRUE(tel.GetActionHandler().UndoLastAction());
    op = Stored(positions[0]);
    EXPECT_EQ(+op.status, kOpEngagee);
    EXPECT_EQ(Text(op.releve), "");
    EXPECT_FALSE(AllLines()[0].added);
    EXPECT_EQ(SelectedLines(), std::vector<long>{0});

    ASSERT_TRUE(tel.GetActionHandler().RedoLastAction());
    EXPECT_EQ(+Stored(positions[0]).status, kOpPointee);
    EXPECT_TRUE(AllLines()[0].added);
}

// Each case compares the sum of the selected lines with that of the selected operations. Equal
// sums tick at once; unequal ones bring a message that depends on how many of each are selected,
// and here nothing may change after it.
TEST_F(CompteTelActionsTest, TotalsThatDifferAreRefusedOrQuestionedByHowManyLinesAndOperations)
{
    struct Case {
        const char* what;
        std::vector<double> lineAmounts;
        std::vector<double> opAmounts;
        short message;  // 0: none shown
        bool ticked;
    };
    // -30 and -12 make the operation's -42, so the first case ticks without a message. In the
    // others the lines make -50 against operations of -42; with a single operation the module asks
    // whether to change its amount, and the answer here is no.
    const Case cases[] = {
        {"two lines making one operation", {-30, -12}, {-42}, 0, true},
        {"one line, two operations of another total", {-50}, {-30, -12}, 18, false},
        {"two lines, two operations of another total", {-30, -20}, {-30, -12}, 17, false},
        {"two lines against one operation, the change refused", {-30, -20}, {-42}, 19, false},
        {"one line against one operation, the change refused", {-50}, {-42}, 20, false},
    };
    for (const Case& c : cases) {
        Fresh();
        std::vector<Operation> operations;
        std::vector<long> opRows;
        for (std::size_t i = 0; i < c.opAmounts.size(); ++i) {
            operations.push_back(Op(c.opAmounts[i], kOpEngagee, "", 0, static_cast<int>(i + 1)));
            opRows.push_back(static_cast<long>(i));
        }
        std::string records;
        std::vector<long> lineRows;
        for (std::size_t i = 0; i < c.lineAmounts.size(); ++i) {
            records += "OPER\t0" + std::to_string(i + 1) + "/06/24\tL" + std::to_string(i) + "\t" +
                       std::to_string(static_cast<int>(c.lineAmounts[i])) + "\t\t\r";
            lineRows.push_back(static_cast<long>(i));
        }
        RecordingCompteTel& tel = Open(operations, records);
        Select(lineRows, opRows);
        dialogs.shown.clear();
        // Assigned rather than appended: a case that shows no dialog leaves its answer unused, and
        // it must not reach the next case.
        dialogs.answers = {false};
        tel.DoCommand(kPointer);

        if (c.message) {
            ASSERT_EQ(dialogs.shown.size(), 1u) << c.what;
            EXPECT_EQ(dialogs.shown[0].message, Message(353, c.message)) << c.what;
        } else {
            EXPECT_TRUE(dialogs.shown.empty()) << c.what;
        }
        // All or nothing: one operation ticked alone, or an amount already moved from -42 to -50
        // before the refusal, fails here.
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const Operation op = Stored(positions[i]);
            EXPECT_EQ(op.status == kOpPointee, c.ticked) << c.what;
            EXPECT_DOUBLE_EQ(op.montant, c.opAmounts[i]) << c.what;
        }
        for (const ORVInternetDataItem& line : AllLines())
            EXPECT_EQ(line.added, c.ticked) << c.what;
        // A refused command must not leave a step in the journal, or the next undo would seem to
        // do nothing.
        EXPECT_EQ(tel.GetActionHandler().CanUndo(), c.ticked) << c.what;
    }
}

// The fee is the line less the operation, -105 - (-100) = -5, and is booked as an operation of its
// own: the one ticked keeps its -100 and the two together make the line.
TEST_F(CompteTelActionsTest, FeesAreProposedForTheDifferenceOfTheSameSignOnly)
{
    RecordingCompteTel& tel = Open({Op(-100, kOpEngagee, "", 0, 1), Op(100, kOpEngagee, "", 0, 2)},
                                   "OPER\t05/06/24\tCB MAGASIN\t-105\t\t\r"
                                   "OPER\t06/06/24\tREMISE\t-100\t\t\r");
    Select({0}, {0});
    // An empty answer accepts the dialog as it was filled in; std::nullopt would cancel it.
    recordDialogs.operationAnswers.push_back(ORVRecordingRecordDialogs::OperationAnswer{});
    tel.DoCommand(kFrais);

    ASSERT_EQ(recordDialogs.operationDialogs.size(), 1u);
    EXPECT_DOUBLE_EQ(recordDialogs.operationDialogs[0].op.montant, -5);
    const std::vector<Operation> all = AllOperations();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_DOUBLE_EQ(all[2].montant, -5);
    EXPECT_EQ(+all[2].status, kOpPointee);
    EXPECT_EQ(all[2].datePointe, CPGetDate(5, 6, 2024));
    EXPECT_EQ(+Stored(positions[0]).status, kOpPointee);
    EXPECT_DOUBLE_EQ(Stored(positions[0]).montant, -100);

    // A line of -100 against a receipt of +100: a beep and nothing else.
    Select({1}, {0});
    // The first operation was ticked and has left the list, so row 0, selected above, is the
    // receipt of +100.
    ASSERT_EQ(Listed(), std::vector<unsigned int>{positions[1]});
    const int before = beeps;
    tel.DoCommand(kFrais);
    EXPECT_EQ(beeps, before + 1);
    EXPECT_EQ(recordDialogs.operationDialogs.size(), 1u);
    EXPECT_EQ(AllOperations().size(), 3u);
    EXPECT_EQ(+Stored(positions[1]).status, kOpEngagee);
}

// Two ways to settle a line that differs from its operation. A deposit cuts -100 into the -40
// paid, ticked, and the -60 still to come. An error keeps the operation whole and books the
// difference twice, once with each sign.
TEST_F(CompteTelActionsTest, ADepositSplitsTheOperationAndAnErrorBooksTheDifferenceTwice)
{
    RecordingCompteTel& tel = Open({Op(-100, kOpEngagee, "", 0, 1)}, "OPER\t05/06/24\tPRLV\t-40\t\t\r");
    Select({0}, {0});
    tel.DoCommand(kAcompte);
    std::vector<Operation> all = AllOperations();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_DOUBLE_EQ(all[0].montant, -40);
    EXPECT_EQ(+all[0].status, kOpPointee);
    EXPECT_DOUBLE_EQ(all[1].montant, -60);
    EXPECT_NE(+all[1].status, kOpPointee);

    Fresh();
    Operation shop = Op(-100, kOpEngagee, "", 7, 1);
    SetPascal(shop.libelle, "Magasin");
    RecordingCompteTel& other = Open({shop}, "OPER\t05/06/24\tCB\t-105\t\t\r");
    Select({0}, {0});
    other.DoCommand(kErreur);
    all = AllOperations();
    // The line's -105 is -100 and -5, both ticked. The +5 is only kOpPrevue and offsets the -5, so
    // the three together still make -100.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(+all[0].status, kOpPointee);
    EXPECT_DOUBLE_EQ(all[0].montant, -100);
    unsigned char expected[256];
    CPUtf8ToPString("Erreur de règlement sur Magasin", expected);
    // Both tuples must have the same type for the braced list to be deduced, hence 5.0 beside -5.0
    // and two values of one status type.
    for (const auto& [op, amount, status] : {std::tuple{all[1], -5.0, kOpPointee}, std::tuple{all[2], 5.0, kOpPrevue}}) {
        EXPECT_DOUBLE_EQ(op.montant, amount);
        EXPECT_EQ(+op.status, status);
        EXPECT_EQ(Text(op.libelle), Text(expected));
        EXPECT_EQ(op.tiers, 7);
        EXPECT_EQ(op.datePointe, CPGetDate(5, 6, 2024));
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

// As with ticking, the date and the "@" are written, but the status stays kOpEngagee and the line
// is not marked added, so it can still be matched. The selection moves on all the same.
TEST_F(CompteTelActionsTest, DatingSetsTheReconciliationDateOnlyAndKeepsTheLineACandidate)
{
    // Set before Open(), because the module reads the settings as it starts.
    SetInternetPrefs(false, false);
    RecordingCompteTel& tel = Open({Op(-42, kOpEngagee, "", 0, 1), Op(-10, kOpEngagee, "", 0, 2)},
                                   "OPER\t05/06/24\tPRLV A\t-42\t\t\r"
                                   "OPER\t06/06/24\tPRLV B\t-10\t\t\r");
    Select({0}, {0});
    tel.DoCommand(kDater);
    const Operation op = Stored(positions[0]);
    EXPECT_EQ(+op.status, kOpEngagee);
    EXPECT_EQ(op.datePointe, CPGetDate(5, 6, 2024));
    EXPECT_EQ(Text(op.releve), "@");
    EXPECT_FALSE(AllLines()[0].added);
    EXPECT_EQ(SelectedLines(), std::vector<long>{1});
}

TEST_F(CompteTelActionsTest, AddingStopsAtACancelledDialogAndKeepsWhatWasAdded)
{
    SetInternetPrefs(true, false);
    RecordingCompteTel& tel = Open({},
                                   "OPER\t05/06/24\tVIR A\t-42\t\t\r"
                                   "OPER\t06/06/24\tVIR B\t-10\t\t\r");
    Select({0, 1}, {});
    // Two lines, two dialogs: the first is accepted as proposed and the second is cancelled. The
    // cancel ends the run but does not take back the addition before it.
    recordDialogs.operationAnswers = {ORVRecordingRecordDialogs::OperationAnswer{}, std::nullopt};
    tel.DoCommand(kAdd);

    EXPECT_EQ(recordDialogs.operationDialogs.size(), 2u);
    const std::vector<Operation> all = AllOperations();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_DOUBLE_EQ(all[0].montant, -42);
    EXPECT_EQ(+all[0].status, kOpPointee);
    EXPECT_EQ(all[0].datePointe, CPGetDate(5, 6, 2024));
    EXPECT_TRUE(tel.GetActionHandler().CanUndo());
    EXPECT_TRUE(AllLines()[0].deleted);  // reconciled: the line goes
    EXPECT_FALSE(AllLines()[1].deleted);

    ASSERT_TRUE(tel.GetActionHandler().UndoLastAction());
    EXPECT_TRUE(AllOperations().empty());
    EXPECT_FALSE(AllLines()[0].deleted);
    EXPECT_EQ(tel.GetShownLines().GetNumItems(), 2u);
}

TEST_F(CompteTelActionsTest, ALineAlreadyAddedInTheCardViewIsAddedAgainAfterAWarning)
{
    const CPResID card = AddMode(kModeCarteCredit, false);
    RecordingCompteTel& tel = Open({}, "ECCB\t10/06/24\tACHAT\t-60\t\t\r");
    // The card and the view are set before LoadData(), which fills the shown lines for them; among
    // the bank's operations an ECCB line would not be shown.
    tel.SetEncoursCarte(card, false);
    tel.ShowCards(true);
    tel.LoadData();
    ASSERT_EQ(tel.GetShownLines().GetNumItems(), 1u);
    tel.AddData(1u, true);
    Select({0}, {});
    recordDialogs.operationAnswers = {ORVRecordingRecordDialogs::OperationAnswer{}};
    tel.DoCommand(kAdd);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    // A hexadecimal escape takes in every hexadecimal digit that follows it, so the literal is cut
    // before the c and the e; before j, t or a space no cut is needed.
    EXPECT_EQ(dialogs.shown[0].message, "Attention, l'\x8E" "criture \"ACHAT\" a d\x8Ej\x88 \x8Et\x8E ajout\x8E" "e !");
    const std::vector<Operation> all = AllOperations();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(+all[0].status, kOpEngagee);
    EXPECT_EQ(all[0].mode, card);
}

TEST_F(CompteTelActionsTest, TickingADeferredDebitTakesTheAmountOffTheTotalAndUndoPutsItBack)
{
    const CPResID card = AddMode(kModeCarteCredit, false);
    RecordingCompteTel& tel =
        Open({Op(-60, kOpEngagee, "", 0, 10, card)}, "ECCB\t10/06/24\tACHAT\t-60\t\t\r");
    tel.SetEncoursCarte(card, false);
    tel.ShowCards(true);
    // The deferred debit needs both flags, card view and deferred, and LoadData() after them, as
    // the lines are picked for the view.
    tel.SetViewFlags(true, true);
    tel.LoadData();
    ASSERT_EQ(tel.GetShownLines().GetNumItems(), 1u);
    ASSERT_EQ(Listed(), std::vector<unsigned int>{positions[0]});
    // Ticking takes the purchase off this total: -100 - (-60) = -40. Undo must put the -60 back
    // and redo take it off again.
    tel.SetTickedTotal(-100);
    Select({0}, {0});
    tel.DoCommand(kPointer);
    EXPECT_EQ(+Stored(positions[0]).status, kOpPointee);
    EXPECT_DOUBLE_EQ(tel.GetTickedTotal(), -40);

    ASSERT_TRUE(tel.GetActionHandler().UndoLastAction());
    EXPECT_EQ(+Stored(positions[0]).status, kOpEngagee);
    EXPECT_DOUBLE_EQ(tel.GetTickedTotal(), -100);
    ASSERT_TRUE(tel.GetActionHandler().RedoLastAction());
    EXPECT_DOUBLE_EQ(tel.GetTickedTotal(), -40);
    tel.SetViewFlags(false, false);
}

// The shown lines are sorted by keys made once a line: every order of
// the columns, either way, is the order a comparison of the lines gives.
TEST_F(CompteTelActionsTest, EverySortOfTheShownLinesIsTheOrderTheirComparisonGives)
{
    // The lines are full of ties: three on 10 June, three of -42, three numbered 7, two without a
    // number, and two labels that differ only in case. 31/12/23 has the highest day but is the
    // earliest date.
    RecordingCompteTel& tel = Open({},
                                   "OPER\t10/06/24\tVIR A\t-42\t12\t\r"
                                   "OPER\t01/06/24\tVIR B\t-10\t7\t\r"
                                   "OPER\t10/06/24\tvir a\t-42\t7\t\r"
                                   "OPER\t31/12/23\tCB\t15,5\t\t\r"
                                   "OPER\t01/01/24\tVIR B\t-10\t12\t\r"
                                   "OPER\t10/06/24\tCB\t0\t3\t\r"
                                   "OPER\t29/02/24\tPRLV\t-42\t\t\r"
                                   "OPER\t01/06/24\tAVOIR\t10\t7\t\r");
    tel.LoadData();
    ASSERT_EQ(tel.GetShownLines().GetNumItems(), 8u);
    const short columns[] = {kORVInternetColDate, kORVInternetColNumber, kORVInternetColLabel,
                             kORVInternetColMontant, kORVInternetColEmpty};
    for (short first : columns)
        for (short second : columns)
            for (int ways = 0; ways < 4; ++ways) {
                // Bit 0 of ways is the direction of the first column and bit 1 that of the second:
                // 2 is first descending, second ascending. This call alone must sort the lines, as
                // LoadData() is not called again.
                tel.SetDataSort(first, ways & 1, second, ways & 2);
                std::vector<ORVInternetDataItem> shown;
                for (unsigned int index = 1; index <= tel.GetShownLines().GetNumItems(); ++index) {
                    ORVInternetDataItem line;
                    tel.GetShownLines().GetArrayItem(index, &line);
                    shown.push_back(line);
                }
                // std::sort does not keep equal elements in place, so the two orders are sure to
                // agree only where the comparison tells any two lines apart, down to its last
                // tie-break.
                std::vector<ORVInternetDataItem> expected = shown;
                std::sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
                    return ORVCompteTel::sCompareData(a, b, 0, &tel) < 0;
                });
                std::vector<std::int32_t> shownIds, expectedIds;
                for (std::size_t n = 0; n < shown.size(); ++n) {
                    shownIds.push_back(shown[n].id);
                    expectedIds.push_back(expected[n].id);
                }
                EXPECT_EQ(shownIds, expectedIds) << first << " " << second << " " << ways;
            }
}

// Without a column that orders them the shown lines go by their records'
// places in the file, a few lines or many, their places close or far apart
// (the held lines go by date, which the file's order does not follow).
TEST_F(CompteTelActionsTest, WithoutAnOrderingColumnTheShownLinesGoByTheirPlaceInTheFile)
{
    struct Case {
        int lines;
        std::size_t padding;  // bytes of an unread record after every tenth line
    };
    // 700 lines with 300 bytes after each tenth add 21,000 bytes to the file; 3000 lines with 4000
    // bytes add 1,200,000, so places in it no longer fit in 16 bits.
    for (const Case c : {Case{40, 0}, Case{700, 0}, Case{700, 300}, Case{3000, 4000}}) {
        std::string data;
        for (int n = 0; n < c.lines; ++n) {
            // The dates jump about: L0 is 1/1, L1 is 8/2, L11 is 22/12 and L12 is 1/1 again. The
            // day is 1, 8, 15 or 22, which exists in every month.
            data += "OPER\t" + std::to_string(1 + (n * 7) % 28) + "/" + std::to_string(1 + n % 12) + "/24\tL" +
                    std::to_string(n) + "\t-" + std::to_string(n) + "\t\t\r";
            if (n % 10 == 0 && c.padding != 0)
                data += "XXXX\t" + std::string(c.padding, 'p') + "\r";
        }
        Fresh();
        RecordingCompteTel& tel = Open({}, data);
        tel.SetDataSort(kORVInternetColEmpty, true, kORVInternetColEmpty, true);
        tel.LoadData();
        ASSERT_EQ(tel.GetShownLines().GetNumItems(), static_cast<unsigned int>(c.lines)) << c.lines;
        std::vector<std::int32_t> ids;
        for (unsigned int index = 1; index <= tel.GetShownLines().GetNumItems(); ++index)
            ids.push_back(tel.GetShownLines().GetLine(index).id);
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << c.lines << " " << c.padding;
        // is_sorted lets equal neighbours pass; with this check the ids are strictly rising, so no
        // line is shown twice.
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << c.lines << " " << c.padding;
        EXPECT_EQ(Text(tel.GetShownLines().GetLine(1).label), "L0");
        EXPECT_EQ(Text(tel.GetShownLines().GetLine(c.lines).label), "L" + std::to_string(c.lines - 1));
    }
}

TEST_F(CompteTelActionsTest, AnAdditionThatFailsHalfWayLeavesTheLinesAndOperationsAsTheyWere)
{
    SetInternetPrefs(true, false);
    RecordingCompteTel& tel = Open({},
                                   "OPER\t10/06/24\tVIR A\t-42\t\t\r"
                                   "OPER\t01/06/24\tVIR B\t-10\t\t\r");
    // The later line first, so that the second addition meets the lock.
    short key1 = 0, key2 = 0;
    bool ascending1 = true, ascending2 = true;
    tel.GetDataSort(&key1, &ascending1, &key2, &ascending2);
    // Both directions are turned, whatever the current columns are, to bring 10 June above 1 June;
    // the assertion on the first line confirms it.
    tel.SetDataSort(key1, !ascending1, key2, !ascending2);
    tel.LoadData();
    ASSERT_EQ(tel.GetShownLines().GetNumItems(), 2u);
    ORVInternetDataItem first;
    tel.GetShownLines().GetArrayItem(1, &first);
    ASSERT_EQ(first.date, CPGetDate(10, 6, 2024));
    // Between the two dates: 10 June is after the lock and can be added, 1 June is before it and
    // is refused.
    compte->lockDate = CPGetDate(5, 6, 2024);
    Select({0, 1}, {});
    tel.DoCommand(kAddDirect);

    // The first line's addition had gone through, so it must be taken back with the second: no
    // operation, no deleted line and no journal step.
    EXPECT_TRUE(AllOperations().empty());
    for (const ORVInternetDataItem& line : AllLines())
        EXPECT_FALSE(line.deleted);
    EXPECT_EQ(tel.GetShownLines().GetNumItems(), 2u);
    EXPECT_FALSE(tel.GetActionHandler().CanUndo());
    EXPECT_FALSE(dialogs.shown.empty());  // the refusal is reported
}

TEST_F(CompteTelActionsTest, NotesAndEnclosuresGoToEachSelectedOperationAndSplitLineAndLeaveNothingToUndo)
{
    NotingCompte& noting = UseNotingCompte();
    RecordingCompteTel& tel = Open({Op(-42)}, "OPER\t05/06/24\tPRLV\t-42\t\t\r");
    const unsigned int op = positions[0];
    constexpr unsigned int kSplitLine = 7;
    ORVStdListData line;
    // The split line is put into the list by hand after the operation: row 0 is the operation and
    // row 1 its split line, so the selection {0, 1} takes both.
    line.type = kORVStdListSousOperation;
    line.operation = op;
    line.sousOperation = kSplitLine;
    tel.GetOpList().AddItem(line);
    Select({0}, {0, 1});

    tel.DoCommand(kOpenNote);
    // A record is the operation and its split line, with 0 for the operation itself.
    EXPECT_EQ(noting.notes, (std::vector<NotingCompte::Record>{{op, 0}, {op, kSplitLine}}));

    const std::filesystem::path invoice = root / "Factures" / "facture.pdf";
    const std::filesystem::path receipt = root / "Tickets" / "ticket.pdf";
    for (const auto& file : {invoice, receipt}) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "pdf";
    }
    noting.enclosures = {{{op, 0}, invoice}, {{op, kSplitLine}, receipt}};
    DesktopOpenings desktop;
    tel.DoCommand(kShowEnclosure);
    EXPECT_EQ(desktop.opened, (std::vector<std::filesystem::path>{invoice.parent_path(), receipt.parent_path()}));
    using Ask = std::pair<NotingCompte::Record, bool>;
    EXPECT_EQ(noting.enclosureAsks, (std::vector<Ask>{{{op, 0}, false}, {{op, kSplitLine}, false}}));

    // Opening shows each file's folder and opens the file; a record whose
    // enclosure is not found is passed over.
    desktop.opened.clear();
    // Only the split line's enclosure is left, and it gives two openings: its folder, then the
    // file.
    noting.enclosures.erase({op, 0});
    tel.DoCommand(kOpenEnclosure);
    EXPECT_EQ(desktop.opened, (std::vector<std::filesystem::path>{receipt.parent_path(), receipt}));

    EXPECT_FALSE(tel.GetActionHandler().CanUndo());
    EXPECT_EQ(AllOperations().size(), 1u);
}

}  // namespace
