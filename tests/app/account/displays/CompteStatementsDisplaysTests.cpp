// The bank statements, notes and online statements displays in a main
// window on the recording hosts: the statements' lower pane for each kind
// of selection and its menus, the jump to the payment modes, the notes'
// pop-up and the text kept when the display goes, and the card pop-up of
// the reconciliation.

#include "app/account/displays/ORVMainWindowCompteInternetDisplay.h"
#include "app/account/displays/ORVMainWindowCompteNotesDisplay.h"
#include "app/account/displays/ORVMainWindowCompteRelevesDisplay.h"
#include "app/account/displays/ORVMainWindowCompteTresoDisplay.h"
#include "app/account/displays/ORVMainWindowCompteWebDisplay.h"
#include "framework/ui/CPTextControls.h"
#include "app/account/reconciliation/ORVInternetPaneTree.h"
#include "app/displays/ORVStdListView.h"
#include "framework/lists/CPListView.h"
#include "app/account/treasury/ORVCompteRelevesTable.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVMainWindowWebDisplay.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPMemory.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "tests/app/account/displays/CompteDisplaysTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Opens the account's statements, notes, reconciliation, web and treasury displays and checks what
// they show, what they store and what their state brings back. Most tests add operations to the
// first account, open a display by its number, change its selection or send a command, then look
// at the lower pane or the window's current display. The last two build sub-displays directly in a
// pane beside a host display. The account's file path lies in a temporary folder made for each
// test and removed after it.
class CompteStatementsDisplaysTest : public CompteFamilyWindowFixture {
protected:
    void RegisterFamily() override { ORVRegisterCompteTreasuryDisplays(registry); }
    void SetUp() override
    {
        CompteFamilyWindowFixture::SetUp();
        // The fixture's own address goes into the name, so two fixtures alive in one process get
        // different folders.
        folder = std::filesystem::temp_directory_path() /
                 ("orv-releves-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(folder);
        first.file = CPFileSpec(folder / "Courant.cpt");
    }
    void TearDown() override
    {
        // The base goes first, so the folder is removed only after the fixture's own teardown has
        // run.
        CompteFamilyWindowFixture::TearDown();
        // With an error code, remove_all reports a failure there instead of throwing, so a folder
        // left behind does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Adds an operation already reconciled on the given statement, with the same day of March 2024
    // for both dates. Reconcile(-30, 3, "1") is a debit of 30 on 3 March, on statement "1".
    void Reconcile(double amount, unsigned short day, const char* releve)
    {
        Operation op;
        op.date = CPGetDate(day, 3, 2024);
        op.datePointe = op.date;
        op.montant = amount;
        op.status = kOpPointee;
        SetPascal(op.releve, releve);
        first.AddMemoryOperation(op);
    }
    // The lower pane after the table's selection changed.
    static ORVMainWindowDisplay* Lower(ORVMainWindowCompteRelevesDisplay& display)
    {
        display.SelectionChanged();
        return display.GetSubDisplay();
    }

    // Notes what the displays ask of the application; the payment modes test reads its list of
    // settings panes.
    RecordingCompteServices services;
    std::filesystem::path folder;
};

TEST_F(CompteStatementsDisplaysTest, TheStatementsPaneFollowsTheSelectionWithTheDocumentTheDetailOrTheChart)
{
    MenuBarScope bar;
    // Two statements, one with a debit and one with a credit, give the table its rows 1 and 2.
    Reconcile(-30, 3, "1");
    Reconcile(80, 10, "2");
    auto* display = Show<ORVMainWindowCompteRelevesDisplay>(2005);
    ASSERT_NE(display, nullptr);
    // No record: the table over two thirds, the hint below.
    const CPHostRect split = FrameOf(display->GetSplitView());
    // Multiplied before it is divided: a height of 500 gives 1000 / 3, so 333.
    EXPECT_EQ(display->GetSplitView()->GetDividerPosition(), static_cast<short>(2 * split.height / 3));
    EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()), nullptr);
    CPTableSelection& selection = *display->GetTableView()->GetSelection();

    // The PDF cell of a statement without document: the message and its
    // button, which attaches one.
    selection.SelectCell(kRelevesColumnPDF, 1, 0);
    auto* message = dynamic_cast<ORVMainWindowMessageWithButtonSubDisplay*>(Lower(*display));
    ASSERT_NE(message, nullptr);
    ASSERT_NE(message->GetButton(), nullptr);
    EXPECT_EQ(message->GetButton()->GetCommand(), kRelevesSetDocumentCommand);
    // With one: the web display of that file.
    std::ofstream(folder / "source.pdf") << "%PDF-1.4";
    ORVReleveItem item;
    // The table is refreshed before row 1 is read from it.
    display->Update();
    ASSERT_TRUE(display->GetReleveItem(1, &item));
    ASSERT_TRUE(display->SetDocument(item, CPFileSpec(folder / "source.pdf")));
    // No new selection is made: the PDF cell of row 1 is still selected, so only the attached
    // document changes the pane.
    EXPECT_NE(dynamic_cast<ORVMainWindowWebDisplay*>(Lower(*display)), nullptr);

    // A date cell: the hint; an amount: its detail, with menu 9000.
    selection.SelectCell(kRelevesColumnDebut, 1, 0);
    EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(Lower(*display)), nullptr);
    selection.SelectCell(kRelevesColumnDebit, 1, 0);
    EXPECT_NE(dynamic_cast<ORVMainWindowDetailSubDisplay*>(Lower(*display)), nullptr);
    // A whole column: its chart and menu 133, gone at the next selection.
    selection.SelectColumn(kRelevesColumnTotal, 0);
    EXPECT_NE(dynamic_cast<ORVMainWindowGraphSubDisplay*>(Lower(*display)), nullptr);
    EXPECT_NE(display->GetSubViewMenu(), 0);
    // Rows: the detail of the first one's "Total".
    selection.SelectRow(2, 0);
    EXPECT_NE(dynamic_cast<ORVMainWindowDetailSubDisplay*>(Lower(*display)), nullptr);
}

TEST_F(CompteStatementsDisplaysTest, ModesOpensThePaymentModesListOfTheSameAccountAndTheStateComesBack)
{
    Reconcile(-30, 3, "1");
    auto* display = Show<ORVMainWindowCompteRelevesDisplay>(2005);
    ASSERT_NE(display, nullptr);
    display->GetTableView()->GetSelection()->SelectRow(1, 0);
    // GetState hands over an object that the caller must free, hence the unique_ptr. It is taken
    // before the command below leaves the display.
    std::unique_ptr<ORVDisplayState> state(display->GetState());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->tableSelection.GetNumItems(), 1u);

    // The jump stays inside the window, so the display's number changes and no settings pane is
    // asked for.
    display->DoCommand(kRelevesShowModesCommand);
    EXPECT_EQ(window->GetDisplayID(), 2905);
    EXPECT_TRUE(services.prefsPanes.empty()) << "no settings dialog";
}

TEST_F(CompteStatementsDisplaysTest, TheNotesPopUpHoldsNoteAndLeavingTheDisplayStoresTheText)
{
    auto* display = Show<ORVMainWindowCompteNotesDisplay>(2500);
    ASSERT_NE(display, nullptr);
    CPMenuButton* popUp = display->GetNotesPopUpMenu();
    ASSERT_NE(popUp, nullptr);
    ASSERT_EQ(popUp->GetNbOfItems(), 1);
    unsigned char title[256] = {0};
    EXPECT_EQ(Bytes(popUp->GetItem(1, title)), "Note");
    bool enabled = false, checked = false;
    for (unsigned long command : {kNotesMenuCommand, kNotesNewCommand, kNotesDeleteCommand, kNotesRenameCommand,
                                  kNotesInsertDateCommand, kNotesInsertTimeCommand}) {
        display->GetCommandState(command, &enabled, &checked);
        EXPECT_TRUE(enabled) << command;
    }
    // Read before leaving, because the display no longer exists when the stored note is looked up.
    const short id = display->GetCurrentNote();
    // The length is given apart from the text: 6 for "edited".
    display->GetNotesView()->SetText("edited", 6);
    window->SelectDisplay(2001, false);
    // The display that was left is deleted on a later tick, not inside SelectDisplay.
    Tick(*window);  // the display left goes
    CPText stored;
    unsigned char name[256] = {0};
    first.GetNote(id, name, stored);  // true only with a style record
    ASSERT_NE(stored.mText, nullptr);
    // The text in a handle has no closing zero, so its length comes from the handle's size.
    EXPECT_EQ(std::string(*stored.mText, static_cast<std::size_t>(CPGetHandleSize(stored.mText))), "edited");
}

// The text typed is stored as the display ends (every road that takes it
// away ends it first); a display deleted without its ending (a teardown)
// stores nothing.
TEST_F(CompteStatementsDisplaysTest, ANotesDisplayStoresTheTypedTextAsItEndsAndNotAsItIsDeleted)
{
    for (const bool ended : {false, true}) {
        // Goes to the register first, so that each pass opens the notes anew.
        window->SelectDisplay(2001, false);
        auto* display = Show<ORVMainWindowCompteNotesDisplay>(2500);
        ASSERT_NE(display, nullptr);
        const short id = display->GetCurrentNote();
        // Each pass types a different text, so what one pass stored cannot be taken for the
        // other's.
        const std::string typed = ended ? "ended" : "deleted";
        display->GetNotesView()->SetText(typed.data(), static_cast<long>(typed.size()));
        if (ended) {
            display->EndModules();
            EXPECT_EQ(window->GetCurrentDisplay(), display) << "ending takes nothing away";
        }
        // Both passes delete the display by hand; the call to EndModules is the only difference
        // between them.
        delete display;
        CPText stored;
        unsigned char name[256] = {0};
        first.GetNote(id, name, stored);
        // A note without text reads as empty, which differs from both typed texts.
        const std::string text =
            stored.mText ? std::string(*stored.mText, static_cast<std::size_t>(CPGetHandleSize(stored.mText))) : "";
        // Compares two truths: the stored text must equal the typed one exactly when the display
        // was ended.
        EXPECT_EQ(text == typed, ended) << typed;
    }
}

// The reconciliation keeps its operations' sort in the account's settings
// as it ends; deleted without its ending (a teardown), it writes nothing.
TEST_F(CompteStatementsDisplaysTest, AReconciliationStoresItsSortAsItEndsAndNotAsItIsDeleted)
{
    ORVCompteInternetPrefs before;
    first.GetPrefs(&before);
    // If the settings already held this sort, the deleted pass would find it there without
    // anything having been written.
    ASSERT_NE(before.classement1, kClassementLibelle);
    // The deleted pass has to come first. The ended pass leaves the new sort in the settings and
    // nothing puts the old one back, so in the other order the deleted pass would find it.
    for (const bool ended : {false, true}) {
        window->SelectDisplay(2001, false);
        auto* display = Show<ORVMainWindowCompteInternetDisplay>(ORVMainWindowCompteInternetDisplay::kDisplayID);
        ASSERT_NE(display, nullptr);
        display->SetClassement(kClassementLibelle, false, kClassementDate, true);
        if (ended)
            display->EndModules();
        delete display;
        ORVCompteInternetPrefs stored;
        first.GetPrefs(&stored);
        EXPECT_EQ(stored.classement1 == kClassementLibelle, ended) << (ended ? "ended" : "deleted");
    }
}

TEST_F(CompteStatementsDisplaysTest, TheCardPopUpComesOnceWithACardViewAndGoesWithTheOperations)
{
    auto* display = Show<ORVMainWindowCompteInternetDisplay>(2004);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetCartesPopUpButton(), nullptr);
    const CPHostRect split = FrameOf(&display->GetPaneTree().GetSplitView());
    // The two lists share the height equally: 600 puts the divider at 300.
    EXPECT_EQ(display->GetPaneTree().GetSplitView().GetDividerPosition(), static_cast<short>(split.height / 2));
    display->ShowEncours();
    CPPopUpButton* popUp = display->GetCartesPopUpButton();
    EXPECT_NE(popUp, nullptr);
    // A second call must keep the same button; a new one would give another pointer or a second
    // pop-up in the toolbar.
    display->ShowEncours();
    EXPECT_EQ(display->GetCartesPopUpButton(), popUp) << "one pop-up";
    display->ShowOperations();
    // The display no longer offers the button, so popUp must not be used from here on.
    EXPECT_EQ(display->GetCartesPopUpButton(), nullptr);

    display->DoUserShowLibellesBancaires();
    EXPECT_EQ(window->GetDisplayID(), 2910);
}

TEST_F(CompteStatementsDisplaysTest, TheReconciliationKeepsBothListsPlacesApartAndShowsAnOperationInTheRegister)
{
    Operation committed;
    committed.date = CPGetDate(3, 3, 2024);
    committed.montant = -20;
    committed.status = kOpEngagee;
    // The ID of the first of two like operations is kept for the jump to the register at the end.
    const unsigned int id = first.AddMemoryOperation(committed);
    first.AddMemoryOperation(committed);
    auto* display = Show<ORVMainWindowCompteInternetDisplay>(2004);
    ASSERT_NE(display, nullptr);
    // Three lines dated 1 to 3 March with amounts of -5, -10 and -15, put straight into the
    // display's data without an import.
    for (unsigned int n = 1; n <= 3; ++n) {
        ORVInternetDataItem line;
        line.kind = kORVInternetLineKind;
        line.id = n;
        line.date = CPGetDate(static_cast<unsigned short>(n), 3, 2024);
        line.amount = -5.0 * n;
        display->GetAllLines().AddItem(line);
    }
    // Comes after the lines are added, so that the lists are filled with them before rows are
    // selected.
    display->LoadData();
    CPListView& lines = display->GetPaneTree().GetDataList();
    CPListView& operations = display->GetPaneTree().GetOpList();
    // The two lists get different rows, 2 and 1, so a state that mixed them up would show.
    lines.SetSelection({2});
    operations.SetSelection({1});
    std::unique_ptr<ORVDisplayState> state(display->GetState());
    ASSERT_NE(state, nullptr);
    // Both selections are moved away, so the rows read after SetState can only come from the
    // state.
    lines.SetSelection({0});
    operations.SetSelection({0});
    display->SetState(*state);
    std::vector<long> rows;
    lines.GetSelection(rows);
    EXPECT_EQ(rows, std::vector<long>{2});
    // Emptied so that the first list's row cannot be counted among the second's.
    rows.clear();
    operations.GetSelection(rows);
    EXPECT_EQ(rows, std::vector<long>{1});

    // "Voir dans la Liste": the register of the same account.
    display->DoUserShowInList(id);
    EXPECT_EQ(window->GetDisplayID(), 2001);
}

TEST_F(CompteStatementsDisplaysTest, TheWebPageKeepsItsAddressFieldToTwoHundredFiftyFiveAndComesBackToTheLastPage)
{
    auto* display = Show<ORVMainWindowCompteWebDisplay>(2003);
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->GetAddressField(), nullptr);
    display->DisplayURL(PStr("https://banque.example/comptes").bytes);
    // A Pascal string: one length byte, then up to 255 characters.
    unsigned char field[256] = {0};
    EXPECT_EQ(Bytes(display->GetURLEditField(field)), "https://banque.example/comptes");
    const std::string longer(300, 'a');
    unsigned char typed[256] = {0};
    // The 300 letters are cut to 255, the most a length byte can tell, and the field must give
    // back all of them.
    SetPascal(typed, 256, longer.substr(0, 255));
    display->GetAddressField()->SetText(typed, 255, false);
    EXPECT_EQ(display->GetURLEditField(field)[0], 255);

    // Command 995 opens the typed address (not kept as the bank's).
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope answering(dialogs);
    // The refusals are queued before the command, since its questions are answered while it runs.
    dialogs.answers = {false, false};
    SetPascal(typed, 256, "https://banque.example/tapee");
    display->GetAddressField()->SetText(typed, 255, false);
    display->DoCommand(995);
    unsigned char shown[256] = {0};
    // Asks the page and not the field, which would hold the typed address even if nothing had been
    // opened.
    display->GetPageView()->GetURL(shown);
    EXPECT_EQ(Bytes(shown), "https://banque.example/tapee");

    // The page shown is kept in the state and opened again.
    display->GetPageView()->SetURL(PStr("https://banque.example/releves").bytes);
    std::unique_ptr<ORVDisplayState> state(display->GetState());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(Bytes(state->text), "https://banque.example/releves");

    // A statement reconciled at once: the account's online statements.
    display->GoToRapprochementInternet();
    EXPECT_EQ(window->GetDisplayID(), 2004);
}

TEST_F(CompteStatementsDisplaysTest, TheTreasuryShowsTheDetailOfTheCursorsDayAndTheHintWithoutItsMenuWhenCollapsed)
{
    MenuBarScope bar;
    auto* display = Show<ORVMainWindowCompteTresoDisplay>(2002);
    ASSERT_NE(display, nullptr);
    const CPHostRect split = FrameOf(display->GetSplitView());
    // The reverse of the statements display: the upper part takes one third, so a height of 600
    // puts the divider at 200.
    EXPECT_EQ(display->GetSplitView()->GetDividerPosition(), static_cast<short>(split.height / 3));
    // The cursor starts on today: its detail is below.
    EXPECT_NE(dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay()), nullptr);

    // A clicked day: its detail below, with menu 9000.
    display->SetSelection(CPGetDate(10, 3, 2024), 0);
    display->SelectionChanged();
    EXPECT_NE(dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay()), nullptr);
    EXPECT_NE(display->GetSubViewMenu(), 0);
    // The simulation: its list below, opened whatever the pane was, and
    // the detail's menu gone; hidden again, the detail comes back.
    display->GetSplitView()->CollapseSubView(2, false);
    display->ShowSimulation(true);
    EXPECT_NE(display->GetSimuListView(), nullptr);
    // The simulation's list is not a sub-display: while it stands in the lower pane, GetSubDisplay
    // returns null.
    EXPECT_EQ(display->GetSubDisplay(), nullptr);
    EXPECT_TRUE(display->IsSubViewVisible());
    display->ShowSimulation(false);
    EXPECT_EQ(display->GetSimuListView(), nullptr);
    EXPECT_NE(dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay()), nullptr);
    EXPECT_NE(display->GetSubViewMenu(), 0);
    // Collapsed: the hint, and the detail's menu goes with it.
    display->GetSplitView()->CollapseSubView(2, false);
    EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()), nullptr);
    EXPECT_EQ(display->GetSubViewMenu(), 0);
    // Shown again: the detail of the selection comes back.
    display->GetSplitView()->UncollapseSubView(2, false);
    EXPECT_NE(dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay()), nullptr);
}

TEST_F(CompteStatementsDisplaysTest, TheTreasurySubDisplayBuildsInAHostsPaneWithTheHostsItemsFirstAndKeepsItsPlace)
{
    MenuBarScope bar;
    window->SelectDocumentItem(1001, false, true);
    ORVMainWindowDisplay* host = window->GetCurrentDisplay();
    ASSERT_NE(host, nullptr);
    // Declared outside the inner block, so the pane outlives the sub-display built in it.
    CPContainerView pane(nullptr, window->GetContainerView(), 77, 0, 0, 800, 500, 48);
    {
        ORVMainWindowCompteTresoSubDisplay sub(window, 1001, 0, &pane, &first, host);
        EXPECT_EQ(sub.GetToolbar()->GetNbOfItems(), 6u);
        sub.SetSelection(CPGetDate(10, 3, 2024), CPGetDate(20, 3, 2024));
        std::unique_ptr<ORVDisplayState> state(sub.GetState());
        ASSERT_NE(state, nullptr);
        // Moves to another day, so the period found afterwards can only have been restored by
        // SetState.
        sub.SetSelection(CPGetDate(1, 1, 2024), 0);
        sub.SetState(*state);
        CPDate from = 0;
        CPDate to = 0;
        EXPECT_TRUE(sub.GetSelection(&from, &to));
        EXPECT_TRUE(CPAreSameDates(from, CPGetDate(10, 3, 2024), false));
        EXPECT_TRUE(CPAreSameDates(to, CPGetDate(20, 3, 2024), false));
        // The two calls go in pairs, while the sub-display still exists and the menu bar's scope
        // is open.
        sub.InstallMenus();
        sub.UninstallMenus();
    }
}

TEST_F(CompteStatementsDisplaysTest, TheWebSubDisplayHasNoReadersAndKeepsItsPageInTheSubDisplayPart)
{
    MenuBarScope bar;
    window->SelectDocumentItem(1001, false, true);
    ORVMainWindowDisplay* host = window->GetCurrentDisplay();
    CPContainerView pane(nullptr, window->GetContainerView(), 78, 0, 0, 800, 500, 48);
    {
        ORVMainWindowCompteWebSubDisplay sub(window, 1001, 0, &pane, &first, host);
        // Arrows, home, remember, reload, stop, field, larger, smaller, browser.
        EXPECT_EQ(sub.GetToolbar()->GetNbOfItems(), 9u);
        sub.DisplayURL(PStr("https://banque.example/").bytes);
        unsigned char field[256] = {0};
        EXPECT_EQ(Bytes(sub.GetURLEditField(field)), "https://banque.example/");
        std::unique_ptr<ORVDisplayState> state(sub.GetState());
        ASSERT_NE(state, nullptr);
        // The full web display keeps its address in this same text. Here the first byte, the
        // length, must be 0, so the sub-display's page does not overwrite what belongs to the
        // host.
        EXPECT_EQ(state->text[0], 0) << "the display part stays the host's";
        // Installing and removing the menus must also work for a sub-display that is not the
        // window's current display.
        sub.InstallMenus();
        sub.UninstallMenus();
    }
}

}  // namespace
