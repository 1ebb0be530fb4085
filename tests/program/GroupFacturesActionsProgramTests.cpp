// A new document from the invoices display of the running program: the
// sample group holds one invoice; the invoices command (2023) shows the
// display, the new-document command (6100) opens the invoice dialog, whose
// OK stores the document: the list gains its line, the status line counts
// two documents, and Undo offers nothing (the new document's booking could
// not be undone).

#include "app/business/invoicing/ORVUserFacturesViews.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVFactureObject.h"
#include "framework/core/CPAction.h"
#include "framework/core/CPDate.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/FacturesDisplaySupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/ModalDialogSupport.h"

#include <QWidget>

#include <string>
#include <vector>

namespace {

class GroupFacturesActionsProgram : public GroupProgramTest {
protected:
    // The sample group with one invoice, chosen in the main window.
    ORVMainWindow* OpenGroupWithAnInvoice()
    {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "CPSetDialogDescriptionProvider", "ORVSetGroupeDisplayCommands",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3012", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        // Only the group is used: the invoice is stored there, and the account stays as it was
        // made.
        const auto fill = [](ORVCompteDocumentInterface&, ORVUserPreferences& group, short) {
            Facture facture;
            facture.header.etat = kEtatFacture;
            facture.header.date = CPGetDate(4, 3, 2024);
            SetPascal(facture.header.libelle, "Pose de carrelage");
            // The three amounts are the same 800, so the balance left equals the whole total.
            facture.header.total_ht = facture.header.total_ttc = facture.header.solde = 800;
            unsigned int position = 0;
            group.AddFacture(facture, &position, false);
            // The position starts at 0 and is filled by AddFacture; still 0 means that no invoice
            // was stored, and the filling reports failure.
            return position != 0;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        // Null stands for both failures, no window and a group that cannot be selected, so the
        // caller needs a single check.
        if (window && !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        return window;
    }
};

TEST_F(GroupFacturesActionsProgram, TheNewDocumentCommandAddsALineThroughTheInvoiceDialog)
{
    // The two flags start at the opposite of what is expected, newEnabled false and undoEnabled
    // true, so a run that ends early cannot pass their checks.
    std::vector<std::string> dialogTitles;
    std::string statusBefore, statusAfter;
    unsigned long linesBefore = 0, linesAfter = 0, stored = 0;
    bool newEnabled = false, undoEnabled = true;
    const int code = Run([&] {
        ORVMainWindow* window = OpenGroupWithAnInvoice();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        ORVMainWindowGroupeFacturesDisplay* factures = ShowFacturesDisplay(*window, *group);
        ASSERT_NE(factures, nullptr);
        QWidget* top = FacturesTopOf(*factures);
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(WaitForEvent([&] { return top->isVisible(); }));
        ORVUserFacturesBottomView* bottom = factures->GetStatusView();
        ASSERT_NE(bottom, nullptr);
        // The texts come as Pascal strings in MacRoman: byte 0 holds the length and the characters
        // start at byte 1, so "abc" is stored as 3, a, b, c. Converting to UTF-8 lets accented
        // words be compared with the literals below. The selection text is required by the call
        // but not used.
        const auto status = [bottom] {
            unsigned char shown[256] = {0}, selection[256] = {0};
            bottom->GetStatusTexts(shown, selection);
            return MacRomanToUtf8(std::string(reinterpret_cast<const char*>(shown + 1), shown[0]));
        };
        statusBefore = status();
        linesBefore = factures->GetLines().GetNumItems();

        bool marked = false;
        factures->GetCommandState(6100, &newEnabled, &marked);
        {
            // The answering object must exist before the command runs, since the dialog opens and
            // is confirmed inside ExecuteCommand. Its titles are copied out before the block ends
            // and destroys it.
            ConfirmingModalDialogs confirming;
            factures->ExecuteCommand(6100);
            dialogTitles = confirming.titles;
        }
        DeliverQueuedEvents();
        linesAfter = factures->GetLines().GetNumItems();
        // Asked of the group itself, not of the list, so a line shown without a stored document,
        // or the reverse, is noticed.
        stored = group->GetNbOfFactures();
        statusAfter = status();
        // Undo is queried only now, after the document was created, as its state before would
        // prove nothing.
        factures->GetCommandState(kCPUndoCommand, &undoEnabled, &marked);

        // The invoices display is left first, and the run waits until the group no longer holds
        // its invoices object; only then are the accounts closed and the services cleared.
        window->SelectDisplay(1001, false);
        ASSERT_TRUE(WaitForEvent([&] { return group->GetUserFactures() == nullptr; }));
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(newEnabled);
    // Exactly one title: a further box during the command would raise the count.
    EXPECT_EQ(dialogTitles.size(), 1u) << "the invoice dialog, confirmed";
    EXPECT_EQ(linesBefore, 1u);
    EXPECT_EQ(linesAfter, 2u);
    EXPECT_EQ(stored, 2u);
    // rfind with position 0 can match only at the start, so this is a prefix test. The prefix
    // stops before the accented letter and leaves the singular ending open.
    EXPECT_EQ(statusBefore.rfind("1 pi", 0), 0u) << statusBefore;
    EXPECT_EQ(statusAfter.rfind("2 pièces affichées", 0), 0u) << statusAfter;
    EXPECT_FALSE(undoEnabled) << "a new document is never offered to undo";
}

}  // namespace
