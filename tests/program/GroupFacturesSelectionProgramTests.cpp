// The invoice selection dialog in the running program: the sample group
// holds two invoices; the invoices command (2023) shows their display, its
// "Montrer…" command (6114) opens the selection dialog "Montrer...", where
// the user picks the label row, types a word of one invoice's label and
// confirms: the list keeps that invoice alone and the status line follows.

#include "app/business/invoicing/ORVUserFacturesView.h"
#include "app/business/invoicing/ORVUserFacturesViews.h"
#include "app/business/records/ORVFacturesSelection.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVFactureObject.h"
#include "framework/core/CPDate.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/FacturesDisplaySupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

namespace {

// Answers the selection dialog as a user would: a click on the label row
// of the criteria list, the word typed into the label's field once it
// shows, then "OK". A dialog that does not go that way is cancelled.
class LabelTypedInSelection {
public:
    // The answers come from timer ticks, because the test reads the results as soon as
    // ExecuteCommand returns: the object has to exist before the command runs. mPoll is a member,
    // so the ticks end with the object they call into.
    explicit LabelTypedInSelection(QString word) : mWord(std::move(word))
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Step(); });
        mPoll.start(20);
    }

    std::string title;
    int rows = 0;
    bool typed = false;

private:
    // Counted from 0, so this is the third row of the list.
    static constexpr int kLabelRow = 2;

    static QPushButton* Button(QWidget* dialog, const QString& text)
    {
        // Qt keeps the shortcut mark in a button's text, so "&OK" has to lose its ampersand to
        // match "OK". text() returns a copy, and the button itself keeps its mark.
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == text)
                return button;
        return nullptr;
    }
    // The label's field: the one text field shown and enabled outside a
    // combo box while the label's heading shows.
    static QLineEdit* LabelField(QWidget* dialog)
    {
        bool headed = false;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            headed = headed || (label->isVisible() && label->text() == QStringLiteral("Libellé"));
        if (!headed)
            return nullptr;
        QLineEdit* found = nullptr;
        // An editable combo box holds a QLineEdit as its child, which the parent test leaves out.
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            if (edit->isVisible() && edit->isEnabled() && !qobject_cast<QComboBox*>(edit->parentWidget())) {
                // Two candidates give null rather than a guess: Step then types nothing and the
                // dialog ends up cancelled.
                if (found)
                    return nullptr;
                found = edit;
            }
        return found;
    }

    void Step()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->inherits("QMessageBox"))
            return;
        // The first tick on a dialog only reads it and picks the row; the field is looked for from
        // the next tick on, which gives the dialog time to react to the click.
        if (modal != mDialog) {
            mDialog = modal;
            title = modal->windowTitle().toStdString();
            auto* list = modal->findChild<QTableView*>();
            if (!list) {
                Cancel();
                return;
            }
            rows = list->model()->rowCount();
            // visualRect answers in the viewport's coordinates, so the click goes to the viewport
            // and not to the table itself.
            const QRect cell = list->visualRect(list->model()->index(kLabelRow, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
        // After the typing, a dialog that stays open no longer enters here and falls through to
        // the idle count.
        if (QLineEdit* field = LabelField(modal); field && !typed) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, mWord);
            // Set even when no OK button is found: it tells that the field was reached, not that
            // the dialog was confirmed.
            typed = true;
            if (QPushButton* ok = Button(modal, QStringLiteral("OK")))
                QTest::mouseClick(ok, Qt::LeftButton);
            return;
        }
        // At 20 ms a tick, the 251st idle tick comes after about five seconds. From then on each
        // further idle tick tries to cancel again, until the dialog closes.
        if (++mIdleTicks > 250)
            Cancel();
    }
    void Cancel()
    {
        if (QPushButton* cancel = mDialog ? Button(mDialog, QStringLiteral("Annuler")) : nullptr)
            QTest::mouseClick(cancel, Qt::LeftButton);
    }

    QString mWord;
    QTimer mPoll;
    // Becomes null when the dialog is destroyed, so a later dialog is seen as new even at the same
    // address, and Cancel does nothing without one.
    QPointer<QWidget> mDialog;
    int mIdleTicks = 0;
};

class GroupFacturesSelectionProgram : public GroupProgramTest {
protected:
    // The sample group with two invoices, chosen in the main window.
    ORVMainWindow* OpenGroupWithTwoInvoices()
    {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "CPSetDialogDescriptionProvider", "CPSetSelectionService",
                     "ORVSetFacturesSelConverter", "ORVSetFacturesSelMaskDialogMaker", "ORVSetGroupeDisplayCommands",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3012", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        const auto fill = [](ORVCompteDocumentInterface&, ORVUserPreferences& group, short) {
            // Both invoices have the same state, date and amounts, so the label alone can tell
            // them apart; "carrelage" occurs only in the first.
            for (const char* label : {"Pose de carrelage", "Peinture du salon"}) {
                Facture facture;
                facture.header.etat = kEtatFacture;
                facture.header.date = CPGetDate(4, 3, 2024);
                SetPascal(facture.header.libelle, label);
                facture.header.total_ht = facture.header.total_ttc = facture.header.solde = 800;
                unsigned int position = 0;
                group.AddFacture(facture, &position, false);
                if (position == 0)
                    return false;
            }
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        if (window && !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        return window;
    }
};

TEST_F(GroupFacturesSelectionProgram, MontrerNarrowsTheListToTheInvoicesOfTheLabelTyped)
{
    std::string title, statusBefore, statusAfter, kept;
    int rows = 0;
    bool typed = false, enabled = false;
    unsigned long linesBefore = 0, linesAfter = 0;
    // A failed ASSERT inside leaves only this lambda. The checks after Run still look at the
    // values gathered so far, which is why these are declared outside with defaults.
    const int code = Run([&] {
        // Read before the group is opened, since OpenGroupWithTwoInvoices installs a maker of its
        // own; the last line of the lambda puts this one back.
        ORVFacturesSelMaskDialogMaker* previousMaker = ORVGetFacturesSelMaskDialogMaker();
        ORVMainWindow* window = OpenGroupWithTwoInvoices();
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
        // The text is a Pascal string in Mac Roman: its length in byte 0, its characters from byte
        // 1. It is converted to UTF-8 to compare with the accented literals below.
        const auto status = [bottom] {
            unsigned char shown[256] = {0}, selection[256] = {0};
            bottom->GetStatusTexts(shown, selection);
            return MacRomanToUtf8(std::string(reinterpret_cast<const char*>(shown + 1), shown[0]));
        };
        statusBefore = status();
        linesBefore = factures->GetLines().GetNumItems();

        bool marked = false;
        factures->GetCommandState(6114, &enabled, &marked);
        {
            // The block keeps the simulated user alive just for the command; its findings are
            // copied out before it goes, and no later dialog is answered.
            LabelTypedInSelection user(QStringLiteral("carrelage"));
            factures->ExecuteCommand(6114);
            title = user.title;
            rows = user.rows;
            typed = user.typed;
        }
        DeliverQueuedEvents();
        linesAfter = factures->GetLines().GetNumItems();
        statusAfter = status();
        // With another count, kept stays empty and its check fails too. Array items are numbered
        // from 1.
        if (linesAfter == 1) {
            FacturesDataItem item;
            factures->GetLines().GetArrayItem(1, &item);
            FactureHeader header;
            if (group->GetFacture(item.facture, &header))
                kept = Bytes(header.libelle);
        }

        // The display is left first, and the group must have let go of it before the home document
        // is chosen and the accounts are closed.
        window->SelectDisplay(1001, false);
        ASSERT_TRUE(WaitForEvent([&] { return group->GetUserFactures() == nullptr; }));
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
        ORVSetFacturesSelMaskDialogMaker(previousMaker);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(enabled) << "\"Montrer…\" is always enabled";
    EXPECT_EQ(title, "Montrer...");
    EXPECT_EQ(rows, 20) << "the twenty criteria";
    EXPECT_TRUE(typed) << "the label's field showed once its row was picked";
    EXPECT_EQ(linesBefore, 2u);
    EXPECT_EQ(linesAfter, 1u);
    EXPECT_EQ(kept, "Pose de carrelage");
    // rfind with position 0 only tries the start of the text, so this checks a prefix and leaves
    // the rest of the status line open. The wording goes from plural to singular with the count.
    EXPECT_EQ(statusBefore.rfind("2 pièces affichées", 0), 0u) << statusBefore;
    EXPECT_EQ(statusAfter.rfind("1 pièce affichée", 0), 0u) << statusAfter;
}

}  // namespace
