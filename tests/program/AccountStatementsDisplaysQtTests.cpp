// The sample account's bank statements, notes and online statements
// displays in the program on the offscreen platform, each chosen as the
// account's commands choose them: the statements table above the hint, the
// note's text in its view and kept when the display goes, and a downloaded
// line ticked with Return.

#include "app/account/displays/ORVMainWindowCompteInternetDisplay.h"
#include "app/account/displays/ORVMainWindowCompteNotesDisplay.h"
#include "app/account/displays/ORVMainWindowCompteRelevesDisplay.h"
#include "app/account/displays/ORVMainWindowCompteTresoDisplay.h"
#include "app/account/displays/ORVMainWindowCompteWebDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/reconciliation/ORVInternetPaneTree.h"
#include "app/account/treasury/ORVCompteRelevesTable.h"
#include "app/account/treasury/ORVCompteTresorViews.h"
#include "app/application/ORVResourceSets.h"
#include "app/displays/ORVStdListView.h"
#include "app/files/ORV3Compte.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMemory.h"
#include "framework/lists/CPListView.h"
#include "framework/ui/CPTextControls.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/ColumnRowSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <cstdio>
#include <QAbstractItemView>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The tests share one path: SampleAccount installs the displays' rows and opens the account,
// Choose sends an account command and waits for the display of the expected type, and results are
// copied into locals that are checked after Run returns. Copying matters because the displays
// belong to the running program.
class AccountStatementsDisplays : public SampleAccountProgramTest {
protected:
    // The text editor of a text pane, null for none.
    static QWidget* EditorOf(QWidget* pane)
    {
        // Accepts the result of a failed lookup, so callers can chain it without testing first.
        if (!pane)
            return nullptr;
        // The pane may itself be the editor or merely contain it. Children are searched at any
        // depth, plain text editors before rich ones.
        if (qobject_cast<QPlainTextEdit*>(pane) || qobject_cast<QTextEdit*>(pane))
            return pane;
        if (auto* plain = pane->findChild<QPlainTextEdit*>())
            return plain;
        return pane->findChild<QTextEdit*>();
    }
    static QString TextOf(QWidget* pane)
    {
        // No editor and an empty editor both read as an empty string. A test that expects an empty
        // text would have to check EditorOf as well.
        QWidget* editor = EditorOf(pane);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(editor))
            return plain->toPlainText();
        if (auto* rich = qobject_cast<QTextEdit*>(editor))
            return rich->toPlainText();
        return {};
    }
    // How many pixels differ from the top-left one: the light text of a
    // message counts too.
    static int LightInk(const QImage& image)
    {
        // The top-left pixel must be background: if a border or text covers it, nearly the whole
        // image counts as ink.
        const QColor ground = image.pixelColor(0, 0);
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The three channel differences are added up: 15 on each makes 45 and is ignored,
                // 16 on each makes 48 and counts. Small shading passes unnoticed while pale text
                // is still seen.
                if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                        std::abs(c.blue() - ground.blue()) > 45)
                    ++ink;
            }
        return ink;
    }
    // The display the account command chooses, of type D; null when the
    // window shows another.
    template <class D>
    static D* Choose(ORVMainWindow& window, unsigned long command)
    {
        // A refused command ends here at once instead of waiting for a display that was not
        // requested.
        if (!window.DoCommand(command))
            return nullptr;
        // The wait may run out, so its answer is dropped and the cast is made again: the caller
        // gets null if another display is showing, and should test for it before use.
        WaitForEvent([&] { return dynamic_cast<D*>(window.GetCurrentDisplay()) != nullptr; });
        return dynamic_cast<D*>(window.GetCurrentDisplay());
    }
    // The sample account shown in the window, with the displays' rows.
    ORVCompte* SampleAccount(ORVMainWindow** window)
    {
        // The rows go in before the window is made, since the window factory is among them.
        InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource",
                     "ORVMainWindowRegistry::RegisterDisplays 2002-2005 2500"});
        *window = ShowSampleAccount();
        // Two results: the window through the argument and the account as the return value. With
        // no window both are null, so testing the account is enough for the callers.
        return *window ? ORVCompteOf((*window)->GetCompte()) : nullptr;
    }
    // Statement 1 on 5 March (-120) and 2 on 5 April (+300).
    static void AddTwoStatements(ORVCompte& compte)
    {
        // AddOperation is handed this variable both times; neither position is needed here.
        unsigned int position = 0;
        Operation first = Reconciled(-120, "1");
        compte.AddOperation(first, &position, false);
        Operation second = Reconciled(300, "2");
        // Only the reconciliation date moves to 5 April; the operation's own date stays at 5
        // March, as Reconciled set it.
        second.datePointe = CPGetDate(5, 4, 2024);
        compte.AddOperation(second, &position, false);
    }
    // A ticked operation carrying the statement number `releve`, with both of its dates on 5 March
    // 2024.
    static Operation Reconciled(double amount, const char* releve)
    {
        Operation op;
        op.date = CPGetDate(5, 3, 2024);
        op.datePointe = op.date;
        op.montant = amount;
        op.status = kOpPointee;
        SetPascal(op.releve, releve);
        return op;
    }
};

TEST_F(AccountStatementsDisplays, TheStatementsShowTheirTableAboveTheHintAndTheirCommandPicksTheDisplay)
{
    // Values the checks at the end refuse, so an ASSERT that leaves the run early cannot let the
    // test pass.
    bool isStatements = false;
    unsigned int statements = 0;
    bool hintBelow = false;
    int tableInk = 0;
    int hintInk = 0;
    const int code = Run([&] {
        ORVMainWindow* window = nullptr;
        ORVCompte* compte = SampleAccount(&window);
        ASSERT_NE(compte, nullptr);
        AddTwoStatements(*compte);

        // "Relevés bancaires", as its account command chooses it.
        auto* display = Choose<ORVMainWindowCompteRelevesDisplay>(*window, 1103);
        isStatements = display != nullptr;
        ASSERT_NE(display, nullptr);
        // Called after the two operations went in, so the table is counted from the account's
        // present contents: numbers "1" and "2" make two statements.
        display->Update();
        statements = display->GetNbOfReleves();
        hintBelow = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()) != nullptr;

        QWidget* table = WidgetOf(*display->GetTableView());
        // The container is tested before WidgetOf dereferences it; a missing one ends in the
        // ASSERT below rather than in a crash.
        QWidget* lower = display->GetSubViewContainer() ? WidgetOf(*display->GetSubViewContainer()) : nullptr;
        ASSERT_NE(table, nullptr);
        ASSERT_NE(lower, nullptr);
        const QImage tableImage = table->grab().toImage();
        const QImage hintImage = lower->grab().toImage();
        tableImage.save(QString::fromStdString(TestOutputPath("statements-table.png")));
        hintImage.save(QString::fromStdString(TestOutputPath("statements-hint.png")));
        // Two measures on purpose: InkIn for the table, and LightInk for the hint, whose pale text
        // is judged by its difference from the background.
        tableInk = InkIn(tableImage, tableImage.rect());
        hintInk = LightInk(hintImage);
        // The table lies above the lower pane.
        EXPECT_LT(table->mapToGlobal(QPoint(0, 0)).y(), lower->mapToGlobal(QPoint(0, 0)).y());
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(isStatements);
    EXPECT_EQ(statements, 2u);
    EXPECT_TRUE(hintBelow);
    EXPECT_GT(tableInk, 50);
    EXPECT_GT(hintInk, 50);
}

TEST_F(AccountStatementsDisplays, AStatementWithItsPDFReadsOuiUnderPDFInTheTable)
{
    std::string pdfCell;
    std::string otherCell;
    const int code = Run([&] {
        // The statement folders, beside the account file, as the group's
        // exchange services will give them.
        RecordingCompteServices services;
        // `services` is declared ahead of the window and the display, so it is there for the whole
        // of the lambda, including the SetDocument call that files the PDF.
        ORVMainWindow* window = nullptr;
        ORVCompte* compte = SampleAccount(&window);
        ASSERT_NE(compte, nullptr);
        AddTwoStatements(*compte);
        auto* display = Choose<ORVMainWindowCompteRelevesDisplay>(*window, 1103);
        ASSERT_NE(display, nullptr);
        CPFileSpec file;
        compte->GetFileSpec(&file);
        // Placed in the account file's own folder, whose path comes from the open document and not
        // from a constant.
        const std::filesystem::path source = file.GetPath().parent_path() / "releve-1.pdf";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before SetDocument is given it.
        std::ofstream(source) << "%PDF-1.4";
        display->Update();
        ORVReleveItem item;
        // Statement 1 receives the document and statement 2 is left without one, so the second row
        // shows that "Oui" is not written everywhere.
        ASSERT_TRUE(display->GetReleveItem(1, &item));
        ASSERT_TRUE(display->SetDocument(item, CPFileSpec(source)));
        DeliverQueuedEvents();
        QWidget* pane = WidgetOf(*display->GetTableView());
        ASSERT_NE(pane, nullptr);
        display->GetTableView()->ScrollBy(4, 0);  // the PDF column in sight
        DeliverQueuedEvents();
        pane->grab().save(QString::fromStdString(TestOutputPath("statements-pdf.png")));
        // What the table view draws in the PDF column of each row.
        const auto cell = [&](int row) {
            // A Pascal string buffer: its first byte is the length. Zeroed, it reads as empty if
            // GetStringData writes nothing.
            unsigned char text[256] = {0};
            CPHJustif justif = kCPHJustifLeft;
            // The table is told which row comes next before its cell is asked for, and this is
            // done afresh for each row.
            display->GetTable().BeforeGettingData(row);
            display->GetTable().GetStringData(row, kRelevesColumnPDF, 1, text, nullptr, nullptr, &justif);
            return Bytes(text);
        };
        pdfCell = cell(1);
        otherCell = cell(2);
        // The filed copy and the source are both removed, so the account's folder does not carry
        // them into another run.
        std::filesystem::remove_all(file.GetPath().parent_path() / "Releves");
        std::filesystem::remove(source);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(pdfCell, "Oui");
    EXPECT_EQ(otherCell, "");
}

TEST_F(AccountStatementsDisplays, TheTreasuryCurveShowsOverItsHintFromTheAccountsCommand)
{
    // The display's type, its lower pane and the drawn curve are checked separately, so a failure
    // tells which of them is missing.
    bool isTreasury = false;
    int curveInk = 0;
    const int code = Run([&] {
        ORVMainWindow* window = nullptr;
        ORVCompte* compte = SampleAccount(&window);
        ASSERT_NE(compte, nullptr);
        auto* display = Choose<ORVMainWindowCompteTresoDisplay>(*window, 1101);
        isTreasury = display != nullptr;
        ASSERT_NE(display, nullptr);
        EXPECT_NE(display->GetSubDisplay(), nullptr) << "the detail of the cursor's day";
        QWidget* curve = WidgetOf(*display->GetTresorMainView());
        ASSERT_NE(curve, nullptr);
        const QImage image = curve->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("treasury-curve.png")));
        // Measured by difference from the background, so the colour of the curve does not matter.
        curveInk = LightInk(image);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(isTreasury);
    EXPECT_GT(curveInk, 50);
}

TEST_F(AccountStatementsDisplays, TheTreasuryTakesTheAccountsSavedLayoutWithTheDividerAtFiftyAtLeast)
{
    short divider = 0;
    bool collapsed = false;
    bool hint = false;
    short storedDivider = 0;
    const int code = Run([&] {
        ORVMainWindow* window = nullptr;
        // The saved layouts are reached through ORV3Compte, so the cast is required; an account of
        // another class fails the ASSERT.
        auto* compte = dynamic_cast<ORV3Compte*>(SampleAccount(&window));
        ASSERT_NE(compte, nullptr);
        // Left with the lower pane hidden and the divider at 20.
        ORVModuleDisplayPrefs prefs;
        // Written before the display is chosen, because the display takes its layout when it comes
        // up; a later write would not be seen by this test.
        prefs.showSecondPane = 0;
        prefs.dividerPos = 20;
        unsigned char noName[1] = {0};
        compte->GetModuleDisplayPrefs().WriteResource(ORVCompteTresor::kModuleID, noName, prefs);
        auto* display = Choose<ORVMainWindowCompteTresoDisplay>(*window, 1101);
        ASSERT_NE(display, nullptr);
        // 20 was stored, and 50 is expected here: the lower limit applies as the layout is taken,
        // not just when the user drags the divider.
        divider = display->GetSplitView()->GetDividerPosition();
        collapsed = display->GetSplitView()->IsSubViewCollapsed(2);
        hint = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()) != nullptr;
        // Leaving writes the layout back.
        window->SelectDisplay(2001, false);
        DeliverQueuedEvents();
        ORVModuleDisplayPrefs stored;
        compte->GetModuleDisplayPrefs().ReadResource(ORVCompteTresor::kModuleID, &stored);
        storedDivider = static_cast<short>(stored.dividerPos);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(divider, 50);
    EXPECT_TRUE(collapsed);
    EXPECT_TRUE(hint) << "collapsed: the hint, not the detail";
    EXPECT_EQ(storedDivider, 50);
}

TEST_F(AccountStatementsDisplays, TheOnlineStatementsHideTheirOperationsAsSavedAndTheWindowsCommandsShowAndHideThem)
{
    // -1 marks the stored flags as never read, so that 0, a meaningful value for a hidden pane,
    // cannot be reached by accident.
    bool collapsed = false;
    short divider = 0;
    int lowerHeight = -1;
    bool shownAgain = false;
    int shownHeight = 0;
    int storedFlag = -1;
    bool hiddenByCommand = false;
    int storedAfterHiding = -1;
    const int code = Run([&] {
        ORVMainWindow* window = nullptr;
        auto* compte = dynamic_cast<ORV3Compte*>(SampleAccount(&window));
        ASSERT_NE(compte, nullptr);
        // Left with the operations hidden and no divider of its own.
        ORVModuleDisplayPrefs prefs;
        prefs.showSecondPane = 0;
        // A position below the limit, like the 20 in the treasury test, but negative: it must come
        // back as 50 too.
        prefs.dividerPos = -1;
        unsigned char noName[1] = {0};
        compte->GetModuleDisplayPrefs().WriteResource(ORVCompteTel::kModuleID, noName, prefs);
        auto* display = Choose<ORVMainWindowCompteInternetDisplay>(*window, 1102);
        ASSERT_NE(display, nullptr);
        ORVMainWindowSplitView& split = display->GetPaneTree().GetSplitView();
        collapsed = split.IsSubViewCollapsed(2);
        divider = split.GetDividerPosition();
        QWidget* lower = WidgetOf(display->GetPaneTree().GetOpList());
        ASSERT_NE(lower, nullptr);
        // A hidden widget can keep its former height, so the height counts only when the list is
        // visible within its window.
        lowerHeight = lower->isVisibleTo(lower->window()) ? lower->height() : 0;
        // "Deux vues" of the window shows them again.
        ASSERT_TRUE(window->DoCommand(980));
        DeliverQueuedEvents();
        // The split view and the display must agree: the first tells the pane's real state, the
        // second what the display reports for the window's commands.
        shownAgain = !split.IsSubViewCollapsed(2) && display->IsSubViewVisible();
        shownHeight = lower->isVisibleTo(lower->window()) ? lower->height() : 0;
        // Leaving the display is what writes the flag, so it is read only after this change and
        // its events.
        window->SelectDisplay(2001, false);
        DeliverQueuedEvents();
        ORVModuleDisplayPrefs stored;
        compte->GetModuleDisplayPrefs().ReadResource(ORVCompteTel::kModuleID, &stored);
        storedFlag = stored.showSecondPane;
        // "Une vue" hides them, and leaving keeps that.
        display = Choose<ORVMainWindowCompteInternetDisplay>(*window, 1102);
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(window->DoCommand(981));
        DeliverQueuedEvents();
        hiddenByCommand = display->GetPaneTree().GetSplitView().IsSubViewCollapsed(2);
        window->SelectDisplay(2001, false);
        DeliverQueuedEvents();
        // The same record is read over, so the 1 from the first departure must be replaced by 0
        // for the last check to hold.
        compte->GetModuleDisplayPrefs().ReadResource(ORVCompteTel::kModuleID, &stored);
        storedAfterHiding = stored.showSecondPane;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(collapsed);
    EXPECT_EQ(divider, 50) << "a divider below 50 comes back at 50";
    EXPECT_LE(lowerHeight, 1) << "nothing of the list shows";
    EXPECT_TRUE(shownAgain);
    EXPECT_GT(shownHeight, 20);
    EXPECT_EQ(storedFlag, 1);
    EXPECT_TRUE(hiddenByCommand);
    EXPECT_EQ(storedAfterHiding, 0);
}

// The web engine starts once a process and cannot start again after its
// application is gone: this test runs the program in a process of its own
// and reports from there.
TEST_F(AccountStatementsDisplays, TheBanksWebPageOpensFromTheAccountsCommandWithItsAddressField)
{
    // In this style the child process starts the test binary again and runs this one test, instead
    // of carrying on from a fork of a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child, whose variables the parent cannot see. The findings
    // therefore travel as an exit code, 0 when no problem was noted, with the reasons printed on
    // stderr.
    EXPECT_EXIT(
        {
            bool isWeb = false;
            bool hasField = false;
            const int code = Run([&] {
                ORVMainWindow* window = nullptr;
                ORVCompte* compte = SampleAccount(&window);
                // Plain tests for null take the place of ASSERTs here: a failure leaves the flags
                // false, and the child turns them into messages and exit code 1.
                auto* display = compte ? Choose<ORVMainWindowCompteWebDisplay>(*window, 1121) : nullptr;
                isWeb = display != nullptr;
                if (!display)
                    return;
                // Two conditions in order: the display must have an address field, and that field
                // must have a widget behind it.
                hasField = display->GetAddressField() != nullptr && WidgetOf(*display->GetAddressField()) != nullptr;
                // The web display is left, and its events delivered, while the program is still
                // running.
                window->SelectDisplay(2001, false);
                DeliverQueuedEvents();
            });
            std::string problems;
            if (code != 0)
                problems += "the run ended with " + std::to_string(code) + "\n";
            if (!isWeb)
                problems += "the account's command shows no web display\n";
            if (!hasField)
                problems += "the web display has no address field\n";
            std::fputs(problems.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(AccountStatementsDisplays, TheNotesShowTheNoteAndLeavingTheDisplayStoresTheEditedText)
{
    std::string shown;
    std::string stored;
    bool isNotes = false;
    const int code = Run([&] {
        ORVMainWindow* window = nullptr;
        ORVCompte* compte = SampleAccount(&window);
        ASSERT_NE(compte, nullptr);
        CPText note;
        const std::string text = "Agence de Lyon";
        // The handle holds the bare characters with no closing zero; its size alone gives the
        // length, here 14.
        note.mText = CPNewHandle(text.data(), static_cast<long>(text.size()));
        // The id is obtained once and kept: the edited text has to be found under the same one.
        const short id = compte->GetCompteNotesText().GetUniqueID();
        compte->SetNote(id, PStr("Banque").bytes, note);

        auto* display = Choose<ORVMainWindowCompteNotesDisplay>(*window, 1108);
        isNotes = display != nullptr;
        ASSERT_NE(display, nullptr);
        QWidget* view = WidgetOf(*display->GetNotesView());
        shown = TextOf(view).toStdString();
        view->grab().save(QString::fromStdString(TestOutputPath("notes-view.png")));

        // Typed into the view, then another display: the text is kept.
        QWidget* editor = EditorOf(view);
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        // Selects the whole note so that the typing replaces it. Without this the old text would
        // remain beside the new one and the comparison would fail.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "Agence de Paris");
        // Nothing saves the text explicitly: changing display has to do it.
        window->SelectDisplay(2001, false);
        const auto storedText = [&] {
            CPText after;
            unsigned char name[256] = {0};
            compte->GetNote(id, name, after);
            // The length comes from the handle's size, since the text has no terminator; a note
            // without a handle reads as empty.
            return after.mText ? std::string(*after.mText, static_cast<std::size_t>(CPGetHandleSize(after.mText)))
                               : std::string();
        };
        // Polls the account's stored note, not the view. It is read once more afterwards, so if
        // the wait runs out the failure shows the text that was really stored.
        WaitForEvent([&] { return storedText() == "Agence de Paris"; });
        stored = storedText();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(isNotes);
    EXPECT_EQ(shown, "Agence de Lyon");
    EXPECT_EQ(stored, "Agence de Paris");
}

// A note typed is kept on every road that takes its display away: another
// display chosen in the column, the accounts closed from the menu, its
// main window closed while another stays open; shown again (the account
// reopened from the documents column), it reads as typed.
TEST_F(AccountStatementsDisplays, ANoteTypedIsThereAgainAfterAnotherDisplayTheAccountsOrItsWindowClosed)
{
    enum class Away { AnotherDisplay, AccountsClosed, WindowClosed };
    struct Road {
        const char* name;
        const char* typed;
        Away away;
    };
    // Each road types a different text, so a note left by the previous road cannot pass for the
    // new one.
    const Road roads[] = {
        {"another display chosen", "Agence de Paris", Away::AnotherDisplay},
        {"the accounts closed", "Agence de Nantes", Away::AccountsClosed},
        {"its window closed beside another", "Agence de Lille", Away::WindowClosed},
    };
    std::vector<std::string> shownAgain;
    const int code = Run([&] {
        ORVMainWindow* window = nullptr;
        ASSERT_NE(SampleAccount(&window), nullptr);
        // Goes through the displays' column as a user would. It gives null when the entry cannot
        // be clicked or the notes do not appear.
        const auto showNotes = [](ORVMainWindow& in) -> ORVMainWindowCompteNotesDisplay* {
            if (!ClickDisplayEntry(in, ORVMainWindowCompteNotesDisplay::kDisplayID))
                return nullptr;
            WaitForEvent([&] { return dynamic_cast<ORVMainWindowCompteNotesDisplay*>(in.GetCurrentDisplay()); });
            return dynamic_cast<ORVMainWindowCompteNotesDisplay*>(in.GetCurrentDisplay());
        };
        // True once the window has an account: the click alone is not enough, since the document
        // may open after it.
        const auto chooseTheAccount = [](ORVMainWindow& in) {
            return ClickColumnRow(*in.GetDocumentsView(), "Courant") &&
                   WaitForEvent([&] { return in.GetCompte() != nullptr; });
        };
        for (const Road& road : roads) {
            SCOPED_TRACE(road.name);
            // The window that receives the typing: the first one, except on the last road, where
            // it is the second window.
            ORVMainWindow* typedIn = window;
            if (road.away == Away::WindowClosed) {
                // The first window leaves the notes before the second one opens, so the note is
                // being edited in the second window alone.
                ASSERT_TRUE(ClickDisplayEntry(*window, 2001));
                ASSERT_TRUE(ChooseMenuPath({"Fichier", "Nouvelle fenêtre principale"}));
                // Window() must give a window, and one other than the first: the old one would
                // satisfy a plain test for null.
                ASSERT_TRUE(WaitForEvent([&] { return Window() && Window() != window; }));
                typedIn = Window();
                ASSERT_TRUE(chooseTheAccount(*typedIn));
            }
            ORVMainWindowCompteNotesDisplay* display = showNotes(*typedIn);
            ASSERT_NE(display, nullptr);
            QWidget* editor = EditorOf(WidgetOf(*display->GetNotesView()));
            ASSERT_NE(editor, nullptr);
            editor->setFocus();
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, road.typed);
            switch (road.away) {
                case Away::AnotherDisplay:
                    // The entry is clicked and the new display awaited, so the notes have truly
                    // gone before they are asked for again.
                    ASSERT_TRUE(ClickDisplayEntry(*window, 2001));
                    ASSERT_TRUE(WaitForEvent([&] { return window->GetDisplayID() == 2001; }));
                    break;
                case Away::AccountsClosed:
                    ASSERT_TRUE(ChooseMenuPath({"Fichier", "Fermer les comptes"}));
                    ASSERT_TRUE(WaitForEvent([&] { return window->GetCompte() == nullptr; }));
                    // Closing the accounts leaves the window without one, so the account is chosen
                    // again before its notes can be shown.
                    ASSERT_TRUE(chooseTheAccount(*window));
                    break;
                case Away::WindowClosed:
                    ASSERT_TRUE(ChooseMenuPath({"Fichier", "Fermer"}));
                    // A count of 1 means that the second window is gone and the first remains.
                    // `typedIn` must not be used after this point.
                    ASSERT_TRUE(WaitForEvent([] { return ORVMainWindow::sMainWindowCount == 1; }));
                    break;
            }
            // Always the first window, which on the last road never held the typing: the text can
            // reach it only through the account.
            display = showNotes(*window);
            ASSERT_NE(display, nullptr);
            shownAgain.push_back(TextOf(WidgetOf(*display->GetNotesView())).toStdString());
        }
    });
    EXPECT_EQ(code, 0);
    // If a road stops early the vector is shorter than three, and the comparison fails.
    EXPECT_EQ(shownAgain, (std::vector<std::string>{roads[0].typed, roads[1].typed, roads[2].typed}));
}

TEST_F(AccountStatementsDisplays, ADownloadedLineSelectedAndReturnTicksTheOperation)
{
    bool isInternet = false;
    // Neither expected value is kOpPrevue, so an unfinished run fails on both checks.
    OpStatus before = kOpPrevue;
    OpStatus after = kOpPrevue;
    unsigned int selectedLines = 0;
    unsigned int selectedOperation = 0;
    const int code = Run([&] {
        ORVMainWindow* window = nullptr;
        ORVCompte* compte = SampleAccount(&window);
        ASSERT_NE(compte, nullptr);
        Operation committed;
        // The same date, amount and label as the downloaded line below, so that the search has one
        // evident operation to find.
        committed.date = CPGetDate(3, 6, 2024);
        committed.montant = -842.5;
        committed.status = kOpEngagee;
        SetPascal(committed.libelle, "PRLV EDF");
        // Receives the place of the new operation, which is used twice below to read its status.
        unsigned int position = 0;
        compte->AddOperation(committed, &position, false);

        // "Rapprochement Internet", as its account command chooses it; the
        // module starts after its pane tree, so the lists have their
        // columns. A line comes in as a loaded statement brings it.
        auto* display = Choose<ORVMainWindowCompteInternetDisplay>(*window, 1102);
        isInternet = display != nullptr;
        ASSERT_NE(display, nullptr);
        ORVInternetDataItem line;
        line.kind = kORVInternetLineKind;
        line.id = 1;
        line.date = CPGetDate(3, 6, 2024);
        line.amount = -842.5;
        SetPascal(line.label, "PRLV EDF");
        // The line joins the display's full set first; LoadData then brings it into the lists. In
        // the other order the list would not yet have it to click.
        display->GetAllLines().AddItem(line);
        display->LoadData();
        DeliverQueuedEvents();
        Operation stored;
        // This fills a copy, so it does not follow later changes and has to be read again after
        // the key press.
        compte->GetOperation(position, &stored);
        before = stored.status;
        // The user clicks the line, has its operation found ("Chercher",
        // Command-F), then presses Return in the list.
        QWidget* pane = WidgetOf(display->GetPaneTree().GetDataList());
        // The widget may be the item view itself or a container around it; both are accepted.
        auto* list = qobject_cast<QAbstractItemView*>(pane);
        if (!list && pane)
            list = pane->findChild<QAbstractItemView*>();
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->model()->rowCount(), 1);
        // First row, second column: the centre of that cell is where the click goes.
        const QModelIndex index = list->model()->index(0, 1);
        // Mouse events of an item view are received by its viewport, hence the target here,
        // whereas the Return key below goes to the view itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
        DeliverQueuedEvents();
        // Finding the operation comes between the click and Return: it selects the counterpart in
        // the lower list, and the tick needs both selections.
        ASSERT_TRUE(window->DoCommand(3404));
        DeliverQueuedEvents();
        std::vector<long> rows;
        display->GetPaneTree().GetDataList().GetSelection(rows);
        selectedLines = static_cast<unsigned int>(rows.size());
        // Emptied between the two lists so that lines selected above cannot be counted as
        // operations below.
        rows.clear();
        display->GetPaneTree().GetOpList().GetSelection(rows);
        selectedOperation = static_cast<unsigned int>(rows.size());
        QTest::keyClick(list, Qt::Key_Return);
        DeliverQueuedEvents();
        compte->GetOperation(position, &stored);
        after = stored.status;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(isInternet);
    EXPECT_EQ(before, kOpEngagee);
    EXPECT_EQ(selectedLines, 1u);
    EXPECT_NE(selectedOperation, 0u);
    EXPECT_EQ(after, kOpPointee);
}

}  // namespace
