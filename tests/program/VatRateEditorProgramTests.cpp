// The VAT rate editor in the running program: the account's VAT rates shown
// in the main window, the edit button opens the rate's dialog on Qt
// widgets, and an assignment that carries no rate leaves 0 in the list.

#include "app/account/displays/ORVMainWindowCompteListeDisplays.h"
#include "app/account/document/ORVCompte.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

namespace {

// Adds a 20 % rate to the sample account, edits it through the dialog as a user would, and
// compares the list's line and the stored record with what they were before. The dialog is modal
// and can hold the click that opens it until it closes, so its answers are queued on timers before
// that click. Results leave the run through locals captured by reference and are checked once the
// run has ended.
class VatRateEditorProgram : public SampleAccountProgramTest {
protected:
    // The visible button of a visible window whose tool tip reads `text`.
    static QAbstractButton* ButtonWithToolTip(const QString& text)
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
                    if (button->isVisible() && button->toolTip() == text)
                        return button;
        return nullptr;
    }
    static QPushButton* ModalButton(QWidget& modal, const QString& title)
    {
        // text() returns a copy, so taking out the '&' that marks a Qt shortcut leaves the button
        // unchanged: "&OK" matches the title "OK".
        for (QPushButton* button : modal.findChildren<QPushButton*>())
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == title)
                return button;
        return nullptr;
    }
};

TEST_F(VatRateEditorProgram, TheEditButtonOfTheAccountsVatRatesOpensTheRateDialog)
{
    std::string before, after;
    QString title;
    QStringList entries;
    bool picked = false;
    // A failed ASSERT inside the lambda leaves only the lambda, so the checks below still run; -1
    // then fails the comparison with 0 instead of passing for a cleared rate.
    double stored = -1;
    short code = 0;
    const int status = Run([&] {
        InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource", "ORVSetDisplayDetailService",
                     "CPSetDialogDescriptionProvider", "CPSetMenuDescriptionProvider", "CPSetApplicationStringTable",
                     "ORVSetRecordDialogs"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        auto& compte = *dynamic_cast<ORVMainWindowCompteDisplay*>(window->GetCurrentDisplay())->GetCompte();
        CPResourceSet& tvas = compte.GetTVAs();
        TauxTVA taux;
        taux.taux = 20;
        unsigned char name[256];
        const short id = tvas.GetUniqueID();
        tvas.AddResource(id, CPUtf8ToPString("TVA 20 %", name), &taux, sizeof taux, nullptr);

        // The list shows as the counterpart of the group's business entry.
        window->SelectDisplay(ORVMainWindowCompteTauxTVADisplay::kDisplayID, false);
        DeliverQueuedEvents();
        auto* display = dynamic_cast<ORVMainWindowCompteTauxTVADisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        display->GetListView()->SetSelection({0});
        display->UserSelectionChanged();
        DeliverQueuedEvents();
        display->GetLineString(1, 2, name);
        before = MacRomanToUtf8(Bytes(name));

        QAbstractButton* edit = ButtonWithToolTip(QStringLiteral("Modifier un taux de TVA"));
        ASSERT_NE(edit, nullptr);
        // Queued before the click, so that it fires in the event loop the dialog runs; code placed
        // after the click could come too late to answer it.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            title = modal->windowTitle();
            for (QComboBox* combo : modal->findChildren<QComboBox*>()) {
                // findText gives -1 for an absent text, and a hidden combo box is given the same
                // -1, so one test skips both.
                const int index = combo->isVisible() ? combo->findText(QStringLiteral("Exports hors CE")) : -1;
                if (index < 0)
                    continue;
                for (int n = 0; n < combo->count(); ++n)
                    entries << combo->itemText(n);
                combo->setCurrentIndex(index);
                // Qt emits activated only for a user's choice, not for setCurrentIndex, so the
                // signal is sent by hand for whatever listens to it.
                emit combo->activated(index);
                picked = true;
            }
            // OK in the next pass, once the rate has gone.
            QTimer::singleShot(0, [] {
                QWidget* next = QApplication::activeModalWidget();
                // The modal window is looked up afresh, as the first one may have gone. Without an
                // OK button it is closed, so that the run does not wait on it for ever.
                if (QPushButton* ok = next ? ModalButton(*next, QStringLiteral("OK")) : nullptr)
                    QTest::mouseClick(ok, Qt::LeftButton);
                else if (next)
                    next->close();
            });
        });
        QTest::mouseClick(edit, Qt::LeftButton);
        DeliverQueuedEvents();
        display->GetLineString(1, 2, name);
        after = MacRomanToUtf8(Bytes(name));
        // Overwrites the local record, which still holds the 20 set above, with the one kept in
        // the account.
        tvas.GetResource(id, &taux, sizeof taux);
        stored = taux.taux;
        code = taux.GetAffectation();
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(title.contains(QStringLiteral("Affectation TVA"))) << title.toStdString();
    EXPECT_TRUE(picked);
    EXPECT_EQ(entries.size(), 20);
    EXPECT_EQ(before.substr(0, 2), "20") << before;
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(code, 10);
    // Fatal, because the next check reads the first character.
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0], '0') << after;
    EXPECT_NE(after, before);
}

}  // namespace
