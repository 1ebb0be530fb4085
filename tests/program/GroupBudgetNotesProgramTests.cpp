// The notes of the group's budget cells in the running program: the sample
// group's budget shown, one cell chosen, the strip's note button opens the
// cell's note window; a text typed there and the window closed, the group
// closed and chosen again: the cell's note window shows the text; the
// strip's remove button clears the note.

#include "app/application/ORVSmallNotes.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/planning/ORVUserBudget.h"
#include "app/group/window/ORVMainWindowGroupeBudgetDisplay.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPText.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <string>

namespace group_budget_notes {

// Follows one cell's note from the button that opens it to the group that stores it, through a
// closing and reopening of the group, to its removal. ShowBudget brings up the display with the
// cell chosen, ClickStripButton presses the real buttons, and NoteWindow finds the window they
// open. StoredNote asks the group directly, so what the window shows and what is kept are checked
// apart. The month and year here serve both to choose the cell and to form the note's key, so the
// two must stay in step. The group and display pointers are fetched again after the reopening.
constexpr unsigned short kMarch = 3;
constexpr unsigned short kYear = 2024;

class GroupBudgetNotesProgram : public GroupProgramTest {
protected:
    // Used before and after the reopening, so it sets period and selection anew each time. It
    // returns null if there is no display, if the command is refused, or if another display comes
    // up.
    static ORVMainWindowGroupeBudgetDisplay* ShowBudget(ORVMainWindow& window)
    {
        if (!window.GetCurrentDisplay() || !window.GetCurrentDisplay()->DoCommand(kBudgetWindowCommand))
            return nullptr;
        DeliverQueuedEvents();
        auto* display = dynamic_cast<ORVMainWindowGroupeBudgetDisplay*>(window.GetCurrentDisplay());
        if (!display)
            return nullptr;
        // The period has to start in January for kMarch to serve as a column number too: column 3
        // is then March.
        display->GetPeriod() = CPMonthPeriod(1, kYear, 12, kYear);
        display->PeriodChanged();
        display->GetTable().CellsChanged();
        // The first item's March.
        display->GetTableView()->GetSelection()->SelectCell(kMarch, 1, 0);
        display->GetTableView()->SelectionChanged();
        DeliverQueuedEvents();
        return display;
    }
    // Clicks the strip's control `index` (5 opens the note, 6 removes it).
    static bool ClickStripButton(ORVMainWindowGroupeBudgetDisplay& display, unsigned int index)
    {
        CPViewToolbarViewItem item;
        // A missing or disabled control gives false without a click, so the test stops at the
        // button itself and not later at a note window that did not open.
        if (!display.GetToolbar()->GetItem(index, &item) || !item.control->IsEnabled())
            return false;
        auto* view = dynamic_cast<QtHostView*>(item.control->GetCocoaView());
        QWidget* widget = view ? view->Widget() : nullptr;
        // The control's widget may be the button or merely contain it; both are tried.
        auto* button = widget ? qobject_cast<QAbstractButton*>(widget) : nullptr;
        if (!button)
            button = widget ? widget->findChild<QAbstractButton*>() : nullptr;
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        DeliverQueuedEvents();
        return true;
    }
    // The visible note window (a top-level window holding a text view but
    // no menu bar), or null.
    static QWidget* NoteWindow()
    {
        // The window is recognised by its title, which starts with the name of the budget item.
        // Renaming "Loyer" in the test means changing this prefix as well.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Loyer-")) &&
                top->findChild<QTextEdit*>())
                return top;
        return nullptr;
    }
    // Whether a note exists is told through `has`; the returned text is not meant to answer that.
    static std::string StoredNote(ORVUserPreferences& group, short poste, bool* has)
    {
        CPText text;
        ORVSmallNoteInfos infos;
        *has = group.GetNote(kORVBudgetNoteKind, std::uint32_t(poste), ORVBudgetNoteKey(kMarch, kYear), text, infos);
        // A length byte and up to 255 characters: ample for the 20 characters of the test's note.
        unsigned char shown[256] = {0};
        return Bytes(text.GetAsString(shown));
    }
};

TEST_F(GroupBudgetNotesProgram, ACellsNoteTypedInItsWindowIsKeptWithTheGroupAndItsRemoveButtonClearsIt)
{
    std::string title;
    std::string typedBack;
    bool storedAtClose = false;
    std::string stored;
    bool keptAfterReopening = false;
    std::string kept;
    std::string shownAgain;
    bool markedAfterReopening = false;
    // These start at the opposite of what is expected, so that a removal that was not reached
    // fails the checks.
    bool afterRemoval = true;
    bool markedAfterRemoval = true;
    short noteAfterRemoval = -1;
    const int code = Run([&] {
        InstallRows({"ORVSetUserServices", "ORVSetSmallNoteWindows", "ORVSetDisplayDetailService",
                     "CPSetLocalMenuItemSource", "ORVMainWindowRegistry::RegisterDisplays 1207 1301-1399 3110-3111"});
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        CPArray_T<BudgetItem> months(5);
        // The identifier is kept because the note is looked up with it again after the group has
        // been reopened.
        const short poste = group->GetPostes().GetUniqueID();
        group->GetPostes().AddResource(poste, PStr("Loyer"), Poste(), months, nullptr);
        DeliverQueuedEvents();

        ORVMainWindowGroupeBudgetDisplay* display = ShowBudget(*window);
        ASSERT_NE(display, nullptr);
        // Makes sure that the window found after the click is the one the click opened.
        ASSERT_EQ(NoteWindow(), nullptr);
        ASSERT_TRUE(ClickStripButton(*display, 5));
        QWidget* note = NoteWindow();
        ASSERT_NE(note, nullptr) << DescribeProgramWindows();
        title = note->windowTitle().toStdString();
        auto* edit = note->findChild<QTextEdit*>();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("Relancer le bailleur"));
        // Read before the window is closed, after which the text view must not be used.
        typedBack = edit->toPlainText().toStdString();
        // There is no separate saving step: closing the window is what stores the note, so the
        // group is asked only afterwards.
        note->close();
        DeliverQueuedEvents();
        stored = StoredNote(*group, poste, &storedAtClose);

        // The group closed, then chosen again.
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        // The window goes to the home document before the group is closed. From here on the old
        // `group` and `display` must not be used; both are set again below.
        gContainer->CloseUserPreferences(&gUserPrefs);
        DeliverQueuedEvents();
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        DeliverQueuedEvents();
        group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        kept = StoredNote(*group, poste, &keptAfterReopening);
        display = ShowBudget(*window);
        ASSERT_NE(display, nullptr);
        // Column first, then row. The mark is read before the note window is opened again, so it
        // comes from the stored note alone.
        markedAfterReopening = display->GetTable().HasSmallNote(kMarch, 1);
        ASSERT_TRUE(ClickStripButton(*display, 5));
        note = NoteWindow();
        ASSERT_NE(note, nullptr) << DescribeProgramWindows();
        // The text view needs no null check, as NoteWindow returns only windows that hold one.
        shownAgain = note->findChild<QTextEdit*>()->toPlainText().toStdString();

        // Removed: the window goes and the cell has no note.
        ASSERT_TRUE(ClickStripButton(*display, 6));
        EXPECT_EQ(NoteWindow(), nullptr);
        StoredNote(*group, poste, &afterRemoval);
        PosteExtraItem extra(kMarch, kYear);
        // If no record is found the value stays -1 and the check for 0 fails: the month's record
        // is expected to remain, with its note number back to 0.
        if (group->GetBudgetExtra(poste, kMarch, kYear, &extra))
            noteAfterRemoval = extra.note;
        markedAfterRemoval = display->GetTable().HasSmallNote(kMarch, 1);
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        ORVSetSmallNoteWindows(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    // rfind with position 0 looks at the start only, so this asks whether the title begins with
    // "Loyer-".
    EXPECT_EQ(0u, title.rfind("Loyer-", 0)) << title;
    EXPECT_EQ("Relancer le bailleur", typedBack);
    EXPECT_TRUE(storedAtClose);
    EXPECT_EQ(std::string("Relancer le bailleur"), stored);
    EXPECT_TRUE(keptAfterReopening) << "the note is kept with the group";
    EXPECT_EQ(std::string("Relancer le bailleur"), kept);
    EXPECT_TRUE(markedAfterReopening);
    EXPECT_EQ("Relancer le bailleur", shownAgain);
    EXPECT_FALSE(afterRemoval);
    EXPECT_EQ(0, noteAfterRemoval);
    EXPECT_FALSE(markedAfterRemoval);
}

}  // namespace group_budget_notes
