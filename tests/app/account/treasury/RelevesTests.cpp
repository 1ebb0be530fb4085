// The bank statements: how reconciled operations make statements, the live
// changes, the PDF documents and the rename action, and the table that
// shows them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/treasury/ORVCompteReleves.h"
#include "app/account/treasury/ORVCompteRelevesTable.h"
#include "app/application/ORVWindow.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPControl.h"
#include "framework/persistence/CPFileUtils.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/system/CalendarTestSupport.h"

namespace {

// Checks how the reconciled operations of an account are gathered into statements, and how the
// table, the PDF folder and the rename action show or change them. Feed puts operations in the
// account, Make builds the module over it, and Releve and Numbers call Update before they read, so
// they follow later changes to the account. Cell and Text read what the table shows, and
// StoredNumbers goes back to the operations themselves. Balances run on from the carried-forward
// amount of 1000 that SetUp gives the account. RelevesPopUp holds a bare value, with which a test
// makes the choice that a user would make in a menu.
class RelevesPopUp : public CPMenuControlController {
public:
    RelevesPopUp() : CPMenuControlController(nullptr) {}
    void SetValue(int v) override { value = v; }
    int GetValue() override { return value; }
    unsigned char* SetTitle(unsigned char* text) override { return text; }
    int value = 0;
};

// Hands the module the pop-ups that its display would own. Both may stay null, as in the tests
// that change no currency.
class TestReleves : public ORVCompteReleves {
public:
    using ORVCompteReleves::ORVCompteReleves;
    CPMenuControlController* GetDeviseMenuControl() override { return devisePopUp; }
    CPMenuControlController* GetDocumentPopUpMenuControl() override { return documentPopUp; }
    RelevesPopUp* devisePopUp = nullptr;
    RelevesPopUp* documentPopUp = nullptr;
};

class RelevesWindows : public ORVWindowFactory {
public:
    CPWindow* MakeWindow(ORVWindowPosSet& positions, short windowID, CPWindowOwner& owner, CPWindowKind kind,
                         const unsigned char* title, long attributes, CPWindowPos* position) override
    {
        return new ORVWindow(positions, windowID, owner, kind, title, attributes, position);
    }
};

// One reconciled operation in short form. The year is filled in by Reconciled, so {-100, 5, 3,
// "1"} is a debit of 100 on 5 March 2024 in statement 1.
struct Line {
    double amount;
    unsigned short day, month;
    const char* releve;
    bool fictive = false;
    CPResID mode = 0;
};

class Releves : public CompteFixture {
protected:
    void SetUp() override
    {
        // A fixed zone keeps the day of each operation the same on whatever machine the tests run.
        SetTimeZoneForTesting("Europe/Paris");
        mPreviousHosts = CPSetHostFactory(&hosts);
        CompteFixture::SetUp();
        mPreviousWindows = ORVSetWindowFactory(&windows);
        auto made = MakeCompte("Courant.cpt", "Courant");
        // Set before the account is opened. The first statement opens at this 1000, and the
        // expected balances below are counted from it.
        made->reports = MontantSet(0, 0, 1000);
        compte = Open(std::move(made));
    }
    void TearDown() override
    {
        // The module holds a reference to the account, so it goes before the base class takes the
        // rest down.
        module.reset();
        CompteFixture::TearDown();
        ORVSetWindowFactory(mPreviousWindows);
        CPSetHostFactory(mPreviousHosts);
        SetTimeZoneForTesting("");
    }

    static Operation Reconciled(const Line& line)
    {
        Operation op;
        op.date = CPGetDate(line.day, line.month, 2024);
        op.datePointe = op.date;
        op.mois = line.month;
        op.montant = line.amount;
        // This status is what lets an operation into a statement; the number in releve only says
        // which one.
        op.status = kOpPointee;
        op.fictive = line.fictive;
        op.mode = line.mode;
        SetPascal(op.releve, line.releve);
        return op;
    }
    void Feed(const std::vector<Line>& lines)
    {
        for (const Line& line : lines)
            compte->AddMemoryOperation(Reconciled(line));
    }
    TestReleves& Make()
    {
        module = std::make_unique<TestReleves>(*compte, true);
        module->ICompteReleves(nullptr);
        return *module;
    }
    // Statements count from 1. A number beyond the last one fails the test with that number in the
    // message, and gives back an item as it was first made.
    ORVReleveItem Releve(unsigned int n)
    {
        module->Update();
        ORVReleveItem item;
        EXPECT_TRUE(module->GetReleveItem(n, &item)) << n;
        return item;
    }
    std::vector<std::string> Numbers()
    {
        // The count is read in the loop below, so pending changes must be taken in first.
        module->Update();
        std::vector<std::string> numbers;
        for (unsigned int n = 1; n <= module->GetNbOfReleves(); ++n)
            numbers.push_back(Bytes(Releve(n).releve));
        return numbers;
    }
    double Cell(int releve, int column)
    {
        return module->GetTable().GetNumData(releve, column, 1, nullptr, nullptr, nullptr);
    }
    std::string Text(int releve, int column)
    {
        unsigned char text[256] = {0};
        CPHJustif justif = kCPHJustifLeft;
        // The row is announced before its text is asked for, and both calls must name the same
        // statement.
        module->GetTable().BeforeGettingData(releve);
        module->GetTable().GetStringData(releve, column, 1, text, nullptr, nullptr, &justif);
        return Bytes(text);
    }
    std::filesystem::path Folder() const { return root / "Releves"; }
    // Only a mode with separe set gets a column and a subtotal of its own. The structure is stored
    // as it lies in memory, so the record is exactly sizeof mode bytes long.
    CPResID AddMode(const char* name, bool separe)
    {
        Mode mode;
        mode.releveSepare = separe;
        CPResourceSet& modes = compte->GetModes();
        const short id = modes.GetUniqueID();
        modes.AddResource(id, PStr(name).bytes, &mode, sizeof mode, nullptr);
        return id;
    }
    // Walks the operations in the account's own order, past the module, so a rename that changed
    // only the display would be caught here.
    std::vector<std::string> StoredNumbers()
    {
        std::vector<std::string> numbers;
        Operation op;
        unsigned int position = 0;
        for (bool more = compte->GetFirstOperation(&op, &position); more;
             more = compte->GetNextOperation(&op, &position))
            numbers.push_back(Bytes(op.releve));
        return numbers;
    }

    CPRecordingHostFactory hosts;
    RelevesWindows windows;
    MemoryCompte* compte = nullptr;
    RecordingCompteServices services;
    std::unique_ptr<TestReleves> module;

private:
    ORVWindowFactory* mPreviousWindows = nullptr;
    CPHostFactory* mPreviousHosts = nullptr;
};

TEST_F(Releves, WithoutReconciledOperationOneStatementQuestionMarkHoldsTheCarriedForwardAmount)
{
    Feed({{-50, 3, 3, "1", true}});  // fictive: never counted
    // Planned and not reconciled, so it must stay out of the balance just as the fictive one does.
    compte->AddMemoryOperation([] {
        Operation planned;
        planned.montant = -20;
        planned.status = kOpPrevue;
        return planned;
    }());
    Make();
    // An account without a reconciled operation still has one statement, so the carried-forward
    // amount has a row to stand in.
    ASSERT_EQ(Numbers(), std::vector<std::string>{"?"});
    const ORVReleveItem item = Releve(1);
    EXPECT_EQ(item.firstDate, 0u);
    EXPECT_EQ(item.lastDate, 0u);
    EXPECT_EQ(item.soldeInitial, 1000);
    EXPECT_EQ(item.soldeFinal, 1000);
    EXPECT_EQ(item.count, 0u);
    // The zero date shows as an empty cell and not as some first day of the calendar.
    EXPECT_EQ(Text(1, kRelevesColumnDebut), "");
    EXPECT_EQ(Cell(1, kRelevesColumnSoldeInitial), Cell(1, kRelevesColumnSoldeFinal));
}

TEST_F(Releves, RunsOfOneNumberInDateOrderMakeTheStatementsEachOpeningAtThePreviousClose)
{
    // Fed out of date order on purpose. By date, the credit of 200 comes first, then the two lines
    // of statement 2, then the debit of 100, which finds statement 1 already interrupted and
    // starts a third run.
    Feed({{-100, 5, 3, "1"}, {200, 3, 3, "1"}, {-30, 4, 3, "2"}, {0, 4, 3, "2"}, {12, 6, 3, "12"}, {13, 6, 3, "012"},
          {1, 7, 3, "a"}, {2, 7, 3, "A"}});
    Make();
    // 3 March (1), 4 March (2), 5 March (1): three statements; 12 and 012,
    // a and A stay apart (bytes order them: "0" < "1", "A" < "a").
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "1", "012", "12", "A", "a"}));
    const ORVReleveItem first = Releve(1), second = Releve(2), third = Releve(3);
    EXPECT_EQ(first.soldeInitial, 1000);
    // 1000 + 200 = 1200. The debit of 100 bears the same number but belongs to the third
    // statement.
    EXPECT_EQ(first.soldeFinal, 1200);
    EXPECT_EQ(first.credits, 200);
    EXPECT_EQ(second.soldeInitial, 1200);
    EXPECT_EQ(second.soldeFinal, 1170);
    // Debits are kept as positive amounts: the operation of -30 gives 30.
    EXPECT_EQ(second.debits, 30);
    EXPECT_EQ(second.credits, 0);
    EXPECT_EQ(second.count, 2u);  // the zero amount counts, adds nothing
    EXPECT_EQ(third.soldeInitial, 1170);
    EXPECT_EQ(third.debits, 100);
    EXPECT_TRUE(CPAreSameDates(third.firstDate, CPGetDate(5, 3, 2024), false));
    EXPECT_TRUE(CPAreSameDates(second.lastDate, CPGetDate(4, 3, 2024), false));
    // 1098 in all, whatever the number of statements in between: each operation is counted once.
    EXPECT_EQ(Releve(7).soldeFinal, 1000 + 200 - 30 - 100 + 12 + 13 + 1 + 2);
}

TEST_F(Releves, LiveChangesRebuildOnceAtTheNextReadAndFictiveOperationsNeverCount)
{
    Feed({{-10.50, 3, 3, "1"}, {-10.20, 3, 3, "1"}});
    Make();
    ASSERT_EQ(Releve(1).debits, 20.70);
    // Deleting one of the two of that day leaves exactly the other.
    compte->DeleteOperation(1);
    // Operation 1 is the debit of 10.50, the first one fed, so 1000 - 10.20 = 989.80 remains. The
    // amounts have no exact binary form, hence the comparison with a tolerance.
    EXPECT_DOUBLE_EQ(Releve(1).soldeFinal, 1000 - 10.20);
    EXPECT_EQ(Releve(1).count, 1u);

    // A fictive operation added, changed and deleted changes nothing.
    Operation fictive = Reconciled({-999, 3, 3, "1", true});
    unsigned int position = 0;
    // Fills in the position at which the operation was stored, which the deletion below needs.
    compte->AddOperation(fictive, &position, false);
    EXPECT_EQ(Releve(1).count, 1u);
    compte->DeleteOperation(position);
    EXPECT_EQ(Releve(1).count, 1u);

    // A reconciled one added in the middle of the run lands in sorted place.
    Operation later = Reconciled({5, 2, 3, "0"});
    compte->AddOperation(later, &position, false);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"0", "1"}));
    // The new operation of 2 March comes before the others, so statement 1 opens at 1000 + 5 =
    // 1005.
    EXPECT_EQ(Releve(2).soldeInitial, 1005);

    // Changing its number and un-reconciling it follow the record.
    Operation changed = later;
    // No longer reconciled, the operation leaves its statement, and a statement without operations
    // disappears.
    changed.status = kOpEngagee;
    compte->ModifyOperation(position, changed);
    EXPECT_EQ(Numbers(), std::vector<std::string>{"1"});

    // The carried-forward amount moves every balance.
    compte->SetReportValues(MontantSet(0, 0, 500));
    // The new amount replaces the 1000 and is not added to it.
    EXPECT_DOUBLE_EQ(Releve(1).soldeInitial, 500);
}

TEST_F(Releves, SeparatedModesGetTheirSubtotalsAndTheirColumnAfterPDF)
{
    const CPResID carte = AddMode("Carte", true);
    const CPResID cheque = AddMode("Chèque", false);
    Feed({{-40, 3, 3, "1", false, carte}, {-15, 3, 3, "1", false, carte}, {-7, 3, 3, "1", false, cheque},
          {-3, 4, 3, "2", false, cheque}});
    Make();
    ORVCompteRelevesColumns& columns = module->GetColumns();
    // Eight fixed columns, the last one PDF, and one for "Carte". "Chèque" gets none, as its flag
    // is off.
    ASSERT_EQ(columns.GetNbOfDataHeaders(), 9);
    unsigned char name[256] = {0};
    EXPECT_EQ(Bytes(columns.GetHeaderName(9, name, nullptr, nullptr)), "Carte");
    EXPECT_EQ(Bytes(columns.GetHeaderName(8, name, nullptr, nullptr)), "PDF");
    // -40 - 15 = -55, with its sign, unlike the debit column. The cheque of -7 in the same
    // statement stays out.
    EXPECT_EQ(Cell(1, 9), -55);
    ORVReleveSepareItem subtotal;
    // False tells an absent subtotal from one that comes to zero; the cell shows 0 in either case.
    EXPECT_FALSE(module->GetReleveSepareItem(2, 1, &subtotal));  // no card in statement 2
    EXPECT_EQ(Cell(2, 9), 0);

    // Clearing the flag takes the column away.
    Mode mode;
    compte->GetModes().GetResource(carte, &mode, sizeof mode);
    mode.releveSepare = 0;
    compte->GetModes().SetResource(carte, &mode, sizeof mode);
    // Writing the record was enough: the columns follow the change of the mode without a call on
    // the module.
    EXPECT_EQ(columns.GetNbOfDataHeaders(), 8);
    module->Update();
    EXPECT_FALSE(module->GetReleveSepareItem(1, 1, &subtotal));
}

TEST_F(Releves, TheTableShowsCreditsOnlyAsNoDebitAndATotalOfTheCredits)
{
    Feed({{300, 3, 3, "7"}, {20, 4, 3, "7"}});
    Make();
    EXPECT_EQ(Cell(1, kRelevesColumnDebit), 0);
    EXPECT_EQ(Cell(1, kRelevesColumnCredit), 320);
    // With no debit in the statement, the total is the sum of the credits, 300 + 20 = 320.
    EXPECT_EQ(Cell(1, kRelevesColumnTotal), 320);
    EXPECT_EQ(Cell(1, kRelevesColumnSoldeFinal), 1320);
    // The expected text comes from the same date function, so the test fixes the day, 4 March, and
    // not the way it is written.
    EXPECT_EQ(Text(1, kRelevesColumnFin), Bytes(CPDateToStr(CPGetDate(4, 3, 2024), PStr("").bytes)));
    unsigned char name[256] = {0};
    EXPECT_EQ(Bytes(module->GetRows().GetHeaderName(1, name, nullptr, nullptr)), "7");
}

TEST_F(Releves, TheDisplayCurrencyConvertsEveryAmountAndTheStatementsStayInTheAccountsCurrency)
{
    // Stores a currency in the group and gives back the code under which the group knows it. The
    // code is not the record's id, so tests compare with what is returned.
    const auto addDevise = [&](short id, const char* code, const char* name, double rate) {
        Devise devise;
        devise.taux = rate;
        SetPascal(devise.monnaie, name);
        group->GetDevises().AddResource(id, PStr(code).bytes, &devise, sizeof devise, nullptr);
        return group->DeviseNameToCode(PStr(code).bytes);
    };
    addDevise(1, "EUR", "Euro", 1);
    // The second currency, hence the pop-up value 2 below.
    const DeviseCode dollar = addDevise(2, "USD", "Dollar", 2);
    Feed({{-30, 3, 3, "1"}});
    Make();
    RelevesPopUp popUp;
    module->devisePopUp = &popUp;
    popUp.value = 2;
    // The command reads the new currency from the pop-up, so its value must be set before.
    ASSERT_TRUE(module->DoCommand(kRelevesDeviseCommand));
    EXPECT_EQ(module->GetDeviseCode(), dollar);
    // Amounts are divided by the rate: 30 / 2 = 15, and 1000 / 2 = 500 for the opening balance.
    EXPECT_EQ(Cell(1, kRelevesColumnDebit), 15);
    EXPECT_EQ(Cell(1, kRelevesColumnSoldeInitial), 500);
    // Only the table converts. The statement item keeps the account's amount, so changing the
    // currency twice cannot convert it twice.
    EXPECT_EQ(Releve(1).soldeInitial, 1000);
}

TEST_F(Releves, TheChosenCurrencyReachesTheAccountAtTheEndingAndNotWhenDeletedWithoutIt)
{
    Devise devise;
    devise.taux = 2;
    SetPascal(devise.monnaie, "Dollar");
    group->GetDevises().AddResource(2, PStr("USD").bytes, &devise, sizeof devise, nullptr);
    const DeviseCode dollar = group->DeviseNameToCode(PStr("USD").bytes);
    ORVCompteRelevesPrefs stored;
    compte->GetPrefs(&stored);
    const unsigned int before = stored.devise;
    // If the dollar were stored from the start, both rounds below would pass without proving
    // anything.
    ASSERT_NE(before, dollar);
    RelevesPopUp popUp;
    // The round without ending comes first, while the stored currency is still the earlier one.
    for (const bool ended : {false, true}) {
        SCOPED_TRACE(ended);
        Make();
        module->devisePopUp = &popUp;
        module->SetDeviseCode(dollar);
        if (ended)
            module->Ending();
        // The module is gone before the settings are read, so a write made by its destruction
        // would show as well.
        module.reset();
        compte->GetPrefs(&stored);
        EXPECT_EQ(stored.devise, ended ? dollar : before);
    }
}

TEST_F(Releves, OpeningACellGivesTheOperationsBehindIt)
{
    Feed({{-30, 3, 3, "1"}, {-5, 4, 3, "1"}, {80, 10, 3, "2"}});
    Make();
    ORVCompteRelevesTable& table = module->GetTable();
    // The opening balance of the first statement: the reconciled
    // operations up to the day before its first day.
    auto opened = table.OpenCell(1, kRelevesColumnSoldeInitial, 1, false);
    // The type of the filter tells which kind of list the cell opens; the cast gives null for
    // another one.
    auto* cash = dynamic_cast<ORVCompteTresorDetailFilter*>(opened.get());
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->statusMask, 4);
    // Statement 2 holds a credit only, yet its debit cell opens: the filter describes what to look
    // for and does not depend on finding it.
    auto debits = table.OpenCell(2, kRelevesColumnDebit, 1, false);
    auto* statement = dynamic_cast<ORVCompteReleveDateDetailFilter*>(debits.get());
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(Bytes(statement->releve), "2");
    EXPECT_EQ(statement->montantType, kMontantDebit);
    // A date has no operations behind it, so the cell opens nothing.
    EXPECT_EQ(table.OpenCell(1, kRelevesColumnDebut, 1, false), nullptr);
    EXPECT_EQ(table.OpenCell(3, kRelevesColumnTotal, 1, false), nullptr);  // beyond the statements
}

TEST_F(Releves, DocumentsLiveInTheFolderUnderTheirNumberAndASlashCannotLeaveIt)
{
    // Both numbers hold a slash, and the second would lead two folders up if it were used as a
    // path.
    Feed({{-30, 3, 3, "1/2"}, {-5, 4, 3, "../.."}});
    Make();
    Write(root / "source.pdf", "%PDF-1.4");
    EXPECT_FALSE(module->HasDocument(Releve(1)));
    ASSERT_TRUE(module->SetDocument(Releve(1), CPFileSpec(root / "source.pdf")));
    // The slash becomes a colon, so "1/2" is one file name inside the folder and not a folder
    // named 1.
    EXPECT_TRUE(std::filesystem::exists(Folder() / "1:2.pdf"));
    EXPECT_TRUE(module->HasDocument(Releve(1)));
    EXPECT_EQ(Text(1, kRelevesColumnPDF), "Oui");
    // Statement 2 has no document yet. The cell is left empty and does not say no.
    EXPECT_EQ(Text(2, kRelevesColumnPDF), "");
    ASSERT_TRUE(module->SetDocument(Releve(2), CPFileSpec(root / "source.pdf")));
    // "../.." becomes "..:..", and with ".pdf" added gives this name, which still lies in the
    // folder.
    EXPECT_TRUE(std::filesystem::exists(Folder() / "..:...pdf"));

    // A second attachment keeps the first file.
    Write(root / "other.pdf", "other");
    EXPECT_FALSE(module->SetDocument(Releve(1), CPFileSpec(root / "other.pdf")));
    EXPECT_EQ(Read(Folder() / "1:2.pdf"), "%PDF-1.4");
    EXPECT_TRUE(module->RemoveDocument(Releve(1)));
    EXPECT_FALSE(module->HasDocument(Releve(1)));
    // Nothing is left to remove, and the result says so.
    EXPECT_FALSE(module->RemoveDocument(Releve(1)));
}

// Starts each test with statement "4", made of two operations and a PDF document, and statement
// "5", made of one operation without a document. That gives a rename two operations and a file to
// move, and a neighbour that must not change.
class RelevesRename : public Releves {
protected:
    void SetUp() override
    {
        Releves::SetUp();
        Feed({{-30, 3, 3, "4"}, {-5, 4, 3, "4"}, {80, 10, 3, "5"}});
        Make();
        Write(root / "source.pdf", "%PDF-1.4");
        ASSERT_TRUE(module->SetDocument(Releve(1), CPFileSpec(root / "source.pdf")));
    }
    // Posts the action directly, without the question that the command asks. False means that the
    // action was refused.
    bool Rename(const std::string& answer)
    {
        ORVReleveItem item = Releve(1);
        unsigned char number[256] = {0};
        // Cut to five characters, the length to which the command cuts a typed number too.
        SetPascal(number, 256, answer.substr(0, 5));
        return module->GetActionHandler().PostToDoAction(
            std::make_unique<ORVCompteRelevesSetAction>(*module, item, number));
    }

    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope{dialogs};
};

TEST_F(RelevesRename, ARenameMovesTheOperationsAndTheDocumentAndUndoAndRedoFollow)
{
    ASSERT_TRUE(Rename("4b"));
    // Both operations of the statement take the new number; the one of statement 5 keeps its own.
    EXPECT_EQ(StoredNumbers(), (std::vector<std::string>{"4b", "4b", "5"}));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "4b.pdf"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "4.pdf"));
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"4b", "5"}));

    CPActionHandler& actions = module->GetActionHandler();
    // Undoing puts back the numbers and the file name together, as one without the other would
    // part the statement from its document.
    ASSERT_TRUE(actions.UndoLastAction());
    EXPECT_EQ(StoredNumbers(), (std::vector<std::string>{"4", "4", "5"}));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "4.pdf"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "4b.pdf"));
    ASSERT_TRUE(actions.RedoLastAction());
    EXPECT_EQ(StoredNumbers(), (std::vector<std::string>{"4b", "4b", "5"}));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "4b.pdf"));
}

TEST_F(RelevesRename, ARenameOntoAnExistingDocumentIsRefusedWithNothingChanged)
{
    // Written straight into the folder, not attached through the module: the file being there is
    // enough to refuse the rename.
    Write(Folder() / "5.pdf", "five");
    dialogs.shown.clear();
    EXPECT_FALSE(Rename("5"));
    // The operations must keep "4" as well. Had they been renamed before the file was found to be
    // in the way, they would now point at the other document.
    EXPECT_EQ(StoredNumbers(), (std::vector<std::string>{"4", "4", "5"}));
    EXPECT_EQ(Read(Folder() / "4.pdf"), "%PDF-1.4");
    EXPECT_EQ(Read(Folder() / "5.pdf"), "five");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message.find("5.pdf"), std::string::npos) << dialogs.shown[0].message;
}

TEST_F(RelevesRename, TheCommandRenamesTheSelectedStatementCutToFiveAndTheQuestionMarkRenamesNothing)
{
    {
        CPTableView view(module->GetTable(), module->GetTopLeft(), module->GetColumns(), module->GetRows(), nullptr,
                         nullptr, 1, 0, 0, 600, 300, 0);
        view.ITableView();
        module->SetTableView(&view);
        bool enabled = true, checked = false;
        // Nothing selected: nothing asked.
        ASSERT_TRUE(module->GetCommandState(kRelevesRenameCommand, &enabled, &checked));
        EXPECT_FALSE(enabled);
        // The command counts as handled even with nothing to do, hence true with no question
        // shown.
        EXPECT_TRUE(module->DoCommand(kRelevesRenameCommand));
        EXPECT_TRUE(dialogs.shown.empty());

        view.GetSelection()->SelectRow(1, 0);
        ASSERT_TRUE(module->GetCommandState(kRelevesSetDocumentCommand, &enabled, &checked));
        EXPECT_TRUE(enabled);
        // Nine characters typed, of which the first five are kept, in the operations and in the
        // document's name alike.
        dialogs.typed.push_back("123456789");
        EXPECT_TRUE(module->DoCommand(kRelevesRenameCommand));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].answer, "4");  // the current number filled in
        EXPECT_EQ(StoredNumbers(), (std::vector<std::string>{"12345", "12345", "5"}));
        EXPECT_TRUE(std::filesystem::exists(Folder() / "12345.pdf"));

        // A cancelled question renames nothing.
        dialogs.answers.push_back(false);
        EXPECT_TRUE(module->DoCommand(kRelevesRenameCommand));
        EXPECT_EQ(StoredNumbers(), (std::vector<std::string>{"12345", "12345", "5"}));
        // The view ends with this block while the module lives on, so the module must let go of it
        // first.
        module->SetTableView(nullptr);
    }
    // The placeholder of an account without reconciled operation renames
    // nothing and leaves nothing to undo.
    ORVReleveItem placeholder;
    // Made by hand with the placeholder's number, as this account has reconciled operations and
    // shows no "?" of its own.
    SetPascal(placeholder.releve, "?");
    EXPECT_FALSE(module->GetActionHandler().PostToDoAction(
        std::make_unique<ORVCompteRelevesSetAction>(*module, placeholder, PStr("x").bytes)));
}

}  // namespace
