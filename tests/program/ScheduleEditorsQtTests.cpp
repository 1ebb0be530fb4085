// The loan calculator and the scheduled-operation editor on Qt widgets
// (offscreen): the amortisation view draws its column titles above its
// rows, the template windows end below their buttons; in the running
// program with its real container, an account's scheduled and predefined
// operations are edited through the installed editors, and the group's
// "Placements & emprunts…" item computes a loan.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/editors/ORVEditorDialogs.h"
#include "app/editors/ORVEmpruntPlacementEditor.h"
#include "app/editors/ORVOpAutomatiqueDialog.h"
#include "app/editors/ORVPredefinieDialogs.h"
#include "app/records/ORVOperationAuto.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/shell/ORVCocoaApplication.h"
#include "platform/qt/dialogs/CocoaDialogItem.h"
#include "platform/qt/dialogs/QtDialogController.h"
#include "platform/qt/dialogs/QtDialogItems.h"
#include "platform/qt/host/QtApplicationRun.h"
#include "system/LocaleFormat.h"
#include "tests/app/shell/ApplicationTestSupport.h"
#include "tests/program/EditorProgramSupport.h"
#include "tests/program/EditorQtSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Drives modal dialogs from inside their own event loops: each run call blocks until its dialog
// closes, so the looks and clicks are queued beforehand with zero-delay timers, and what they saw
// is left in locals that the test checks afterwards. The first tests run a dialog function
// directly, reach its controller through the fixture's factory and address items by number. The
// last one runs the whole program and finds menus and buttons by the text they show. A step must
// therefore be queued before the call or click that it follows up.
class ScheduleEditorsQt : public EditorQtTest {};

// The rectangle of item `n` of the dialog in its window's coordinates;
// empty when it is not shown.
QRect ShownRect(CocoaDialogController& controller, int n)
{
    // The cast gives null both for a missing item and for one of another kind, so either case ends
    // as an empty rectangle instead of a crash.
    auto* item = dynamic_cast<CocoaDialogItem*>(controller.GetDialogItemAtIndex(n));
    QWidget* view = item ? item->View() : nullptr;
    if (view == nullptr || !view->isVisible())
        return {};
    // Mapped to the window, so rectangles of items with different parents can be compared with
    // each other and used as areas of a grab of that window.
    return QRect(view->mapTo(controller.Window(), QPoint(0, 0)), view->size());
}

void Click(CocoaDialogController& controller, int n)
{
    // A fatal assertion returns from this function only: the caller goes on with its next
    // statement.
    auto* button = dynamic_cast<CocoaDialogButton*>(controller.GetDialogItemAtIndex(n));
    ASSERT_NE(button, nullptr) << n;
    QTest::mouseClick(button->Button(), Qt::LeftButton);
}

TEST_F(ScheduleEditorsQt, TheAmortisationViewDrawsItsTitlesAboveItsRows)
{
    PlacementEmprunt loan;
    loan.taux = 10;
    loan.duree = 10;
    QRect header;
    QRect rows;
    QRect summary;
    // These locals are captured by reference in steps that run later. They stay valid because the
    // dialog call below does not return before the last step has clicked OK.
    QImage grab;
    // One step a pass: compute, show the table, look, then OK.
    std::function<void()> look = [&] {
        // The controller is read when the step runs, not when the lambda is made: the dialog comes
        // into being only in the call below.
        CocoaDialogController& controller = *factory.last;
        header = ShownRect(controller, kORVPlemHeader);
        rows = ShownRect(controller, kORVPlemRows);
        summary = ShownRect(controller, kORVPlemSummary);
        // Taken before OK is clicked, while the table is still on screen.
        grab = controller.Window()->grab().toImage();
        Click(controller, kORVPlemOK);
    };
    // The steps are written in the reverse of their running order, since each one names the next.
    std::function<void()> showTable = [&] {
        QTimer::singleShot(0, look);
        Click(*factory.last, kORVPlemTable);
    };
    // Each step queues its successor before it clicks. The click is handled at once, and the
    // successor runs in a later pass of the dialog's loop, when the effect of the click can be
    // seen.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, showTable);
        Click(*factory.last, kORVPlemCompute);
    });
    ASSERT_TRUE(ORVRunEmpruntPlacementDialog(&loan, true, 2, true));
    ASSERT_FALSE(grab.isNull());
    // An item that is not shown gives a default QRect, with top 0 and bottom -1, for which the
    // comparisons below could hold by chance.
    ASSERT_FALSE(header.isEmpty());
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_LE(summary.bottom(), header.top());
    // QRect::bottom() is the last row inside the rectangle: a header with top 100 and height 20
    // has bottom 119. The rows may then start at 118 or lower down, an overlap of two pixel rows
    // at most.
    EXPECT_LE(header.bottom(), rows.top() + 1);
    EXPECT_LT(std::abs(header.left() - rows.left()), 4);
    // The titles and the first rows are drawn: text over the white.
    EXPECT_GT(Colours(grab, header), 2);
    // Only the top 40 pixels of the rows are measured, so lower rows that are off view or blank do
    // not matter.
    EXPECT_GT(Colours(grab, QRect(rows.left(), rows.top(), rows.width(), 40)), 2);
    // The dialog writes its result into the structure it was given. The tolerance is half a
    // hundredth, so the value has to agree with 1321.51 to two decimals.
    EXPECT_NEAR(loan.resultat, 1321.51, 0.005);
}

TEST_F(ScheduleEditorsQt, TheTemplateWindowsEndBelowTheirButtons)
{
    // The buttons the dialogs hide (a description keeps them far below)
    // leave no empty band under the button row.
    struct Seen {
        QRect window, ok;
    };
    // Call this just before the dialog is run, as the run blocks. The timer keeps a reference to
    // `seen`, which must outlive the dialog.
    auto lookThenCancel = [this](Seen& seen) {
        QTimer::singleShot(0, [this, &seen] {
            CocoaDialogController& controller = *factory.last;
            seen.window = controller.Window()->rect();
            // Item 1 is measured and item 2 clicked to leave; the same two numbers serve both
            // template dialogs.
            seen.ok = ShownRect(controller, 1);
            Click(controller, 2);
        });
    };
    unsigned char name[256];
    SetPascal(name, "Loyer");
    // The cast is not checked at run time: it relies on the fixture's account being an ORVCompte.
    auto* account = static_cast<ORVCompte*>(compte.get());
    Seen schedule;
    lookThenCancel(schedule);
    OperationAuto record;
    CPArray_T<short> ids;
    bool linked = false;
    PlacementEmprunt loan;
    // False is the answer expected after leaving by item 2, and it also shows that the queued step
    // reached the dialog.
    EXPECT_FALSE(ORVRunOpAutomatiqueDialog(group.get(), account, name, &record, ids, &linked, &loan));
    Seen predefined;
    lookThenCancel(predefined);
    OpPredefinie operation;
    EXPECT_FALSE(ORVRunOpPredefinieDialog(group.get(), account, name, &operation, ids));
    for (const Seen* seen : {&schedule, &predefined}) {
        ASSERT_FALSE(seen->ok.isEmpty());
        // Both bottoms are in the window's coordinates, so their difference is the band under the
        // OK button. With a button 24 pixels high the band must stay under 72.
        EXPECT_LT(seen->window.bottom() - seen->ok.bottom(), 3 * seen->ok.height());
    }
}

// The running program ---------------------------------------------------------------

class ScheduleEditorsProgram : public EditorProgramTest {
protected:
    int Run(const std::function<void()>& started) { return RunProgram(started); }

    // The main window's "Fichier" menu.
    static QMenu* FileMenu()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Hidden windows are passed over, and a window without a menu bar yields an empty list
            // of titles. QAction::text() returns a copy, so taking out the shortcut's ampersand
            // does not alter the menu.
            auto* bar = widget->isVisible() ? widget->findChild<QMenuBar*>() : nullptr;
            for (QAction* title : bar ? bar->actions() : QList<QAction*>())
                if (title->menu() && title->text().remove(QLatin1Char('&')) == QStringLiteral("Fichier"))
                    return title->menu();
        }
        return nullptr;
    }
    static QStringList ModalTexts()
    {
        // The list is empty when no modal window is up. Hidden labels are left out, so a text
        // found here is one the user could see.
        QStringList texts;
        if (QWidget* modal = QApplication::activeModalWidget())
            for (QLabel* label : modal->findChildren<QLabel*>())
                if (label->isVisible())
                    texts << label->text();
        return texts;
    }
};

TEST_F(ScheduleEditorsProgram, AnAccountsScheduleIsEditedAndALoanComputedThroughTheInstalledEditors)
{
    // Everything the expectations at the end need is declared out here. A fatal assertion in the
    // lambda leaves only the lambda, and the values not yet set then keep their failing defaults.
    bool installed = false;
    bool edited = false;
    bool stored = false;
    OperationAuto read;
    bool modelEdited = false;
    short modelMonth = 0;
    bool actionEnabled = false;
    QStringList loanTexts;
    const int code = Run([&] {
        installed = ORVHasRecordDialogs();
        CPFileSpec groupFile(groupFolder / "Famille");
        ASSERT_TRUE(gContainer->ChangeUserPreferences(groupFile, false, false));
        ORVCompteDocumentInterface* document = nullptr;
        CPFileSpec compteFile(groupFolder / "Courant");
        ASSERT_TRUE(gContainer->CreateCompte(compteFile, &document, false));
        auto* compte = ORVCompteOf(document);
        ASSERT_NE(compte, nullptr);

        // The scheduled operation: its editor comes up, the user confirms.
        OperationAuto record;
        record.next = CPGetDate(15, 3, 2026);
        // The month starts at 0 so that the value found after the edit shows what the editor made
        // of it; the 15 of the date above is checked at the end as the day.
        record.mois = 0;
        SetPascal(record.montant, "100");
        unsigned char name[256];
        SetPascal(name, "Loyer");
        CPResourceSet& autos = compte->GetOpAutomatiques();
        const short id = autos.GetUniqueID();
        // The record is stored under the same name that EditResource is given below.
        autos.AddResource(id, name, &record, sizeof record, nullptr);
        // Queued before EditResource, which returns only once the editor has closed. The button is
        // looked up when the timer fires, as it does not exist yet.
        QTimer::singleShot(0, [] {
            if (QPushButton* ok = ModalButton(QStringLiteral("OK")))
                QTest::mouseClick(ok, Qt::LeftButton);
        });
        edited = autos.EditResource(name, &record, sizeof record);
        stored = record.mois == kMonthOfDate;
        // Copied out, since `record` ends with the lambda.
        read = record;

        // A predefined operation the same way.
        OpPredefinie model;
        // The same 0 as in the scheduled operation, with another outcome: there it becomes
        // kMonthOfDate, here -1.
        model.mois = 0;
        SetPascal(model.montant, "10");
        SetPascal(name, "Courses");
        CPResourceSet& models = compte->GetOpPredefinies();
        models.AddResource(models.GetUniqueID(), name, &model, sizeof model, nullptr);
        QTimer::singleShot(0, [] {
            if (QPushButton* ok = ModalButton(QStringLiteral("OK")))
                QTest::mouseClick(ok, Qt::LeftButton);
        });
        modelEdited = models.EditResource(name, &model, sizeof model);
        modelMonth = model.mois;

        // The group's loan calculator from "Fichier", once the user has
        // looked at the menu.
        QMenu* file = FileMenu();
        ASSERT_NE(file, nullptr);
        // popup() returns at once, unlike exec(), and emits aboutToShow, on which a menu can bring
        // its items up to date. The events this queued are delivered before the menu is hidden.
        file->popup(QPoint(0, 0));
        DeliverQueuedEvents();
        file->hide();
        QAction* action = nullptr;
        // The menu is looked up again, so nothing rests on the earlier pointer after those events.
        // In a Qt menu text "&&" stands for a literal ampersand: "Placements && emprunts…" becomes
        // "Placements & emprunts…" here, whereas removing every ampersand, as FileMenu does, would
        // lose the one in the name.
        if ((file = FileMenu()))
            for (QAction* item : file->actions())
                if (item->text().replace(QStringLiteral("&&"), QStringLiteral("&")) ==
                    QStringLiteral("Placements & emprunts…"))
                    action = item;
        ASSERT_NE(action, nullptr);
        actionEnabled = action->isEnabled();
        QTimer::singleShot(0, [&] {
            QPushButton* compute = ModalButton(QStringLiteral("Calculer"));
            ASSERT_NE(compute, nullptr);
            // Queued before the click on "Calculer", so it reads the labels after the computation,
            // and before OK takes them away with the dialog.
            QTimer::singleShot(0, [&] {
                loanTexts = ModalTexts();
                if (QPushButton* ok = ModalButton(QStringLiteral("OK")))
                    QTest::mouseClick(ok, Qt::LeftButton);
            });
            QTest::mouseClick(compute, Qt::LeftButton);
        });
        // Returns once the calculator has been closed by the inner step, so the accounts and the
        // group are closed with no dialog left open.
        action->trigger();
        gContainer->CloseAllComptes();
        gContainer->CloseUserPreferences(&gUserPrefs);
    });
    EXPECT_EQ(code, 0);
    // The message is evaluated only on failure, when the list has a first alert to show.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(installed);
    EXPECT_TRUE(edited);
    EXPECT_TRUE(stored) << "the month of 0 is stored as the current month";
    // The unary plus passes an int copy, which gtest prints as a number even if the field is a
    // character type.
    EXPECT_EQ(+read.nextDay, 15);
    EXPECT_TRUE(modelEdited);
    EXPECT_EQ(modelMonth, -1) << "a template's month of 0 is stored as the month after";
    EXPECT_TRUE(actionEnabled);
    // QStringList::contains compares whole strings, so one label must read exactly this, decimal
    // comma included; on failure the labels seen are listed.
    EXPECT_TRUE(loanTexts.contains(QStringLiteral("Mensualité : 924,89"))) << loanTexts.join(" | ").toStdString();
}

}  // namespace
