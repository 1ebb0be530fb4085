// The account's third parties and deals in the running program: each list
// shown in the main window opens its record's dialog from its edit button,
// and cancelling the dialog leaves the record as it was.

#include "app/account/displays/ORVMainWindowCompteListeDisplays.h"
#include "app/account/document/ORVCompte.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Adds one third party and one deal to the sample account, then sends both through the same
// template helper, which selects a line, clicks the edit button and cancels the modal dialog. The
// helper hands back the dialog's title, or a text starting with "no " that says which stage
// failed. The test body runs inside Run and copies what it reads into locals declared outside it,
// so the checks happen after the program has ended. The records are read again from the account's
// own sets once both dialogs are gone.
class BusinessListsProgram : public SampleAccountProgramTest {
protected:
    static QAbstractButton* ButtonWithToolTip(const QString& text)
    {
        // The button is looked for in whichever top-level windows are visible, and a hidden button
        // with the same tip is passed over. The first match wins.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
                    if (button->isVisible() && button->toolTip() == text)
                        return button;
        return nullptr;
    }
    static QPushButton* ModalButton(QWidget& modal, const QString& title)
    {
        // text() returns a copy, so stripping the mnemonic's ampersand here leaves the button's
        // own label alone; "&Annuler" and "Annuler" both match.
        for (QPushButton* button : modal.findChildren<QPushButton*>())
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == title)
                return button;
        return nullptr;
    }

    // Selects the first line of `display`, presses its button of tool tip
    // `edit` and cancels the dialog that opens; the dialog's title comes back.
    template <class Display>
    static QString CancelEditorOf(ORVMainWindow& window, const QString& edit)
    {
        window.SelectDisplay(Display::kDisplayID, false);
        DeliverQueuedEvents();
        auto* display = dynamic_cast<Display*>(window.GetCurrentDisplay());
        if (display == nullptr)
            return QStringLiteral("no display");
        display->GetListView()->SetSelection({0});
        // The selection was set from code, so the display is told of it explicitly, and the queued
        // events run before the edit button is looked up.
        display->UserSelectionChanged();
        DeliverQueuedEvents();
        QAbstractButton* button = ButtonWithToolTip(edit);
        if (button == nullptr)
            return QStringLiteral("no button");
        // This value survives if no modal window is up when the timer fires. Like the two early
        // returns it starts with "no ", the prefix the test rejects.
        QString title = QStringLiteral("no dialog");
        // The timer has to be armed before the click: a modal dialog holds up mouseClick until it
        // closes, so only something already queued can act from within the dialog's own event
        // loop.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            title = modal->windowTitle();
            // Without a visible "Annuler" the window is closed anyway, since a dialog left open
            // would keep the click below from returning.
            if (QPushButton* cancel = ModalButton(*modal, QStringLiteral("Annuler")))
                QTest::mouseClick(cancel, Qt::LeftButton);
            else
                modal->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        DeliverQueuedEvents();
        return title;
    }
};

TEST_F(BusinessListsProgram, TheAccountsThirdPartiesAndDealsOpenTheirDialogsAndCancelChangesNothing)
{
    QString tiersTitle, affaireTitle;
    std::string nameAfter;
    // The starting values differ from the expected ones, so a run that stops early cannot pass the
    // checks by accident.
    int typeAfter = -1;
    Montant objectifAfter = -1;
    const int status = Run([&] {
        InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource", "ORVSetDisplayDetailService",
                     "CPSetDialogDescriptionProvider", "CPSetMenuDescriptionProvider", "CPSetApplicationStringTable",
                     "ORVSetRecordDialogs"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        auto& compte = *dynamic_cast<ORVMainWindowCompteDisplay*>(window->GetCurrentDisplay())->GetCompte();
        unsigned char name[256];
        auto party = std::make_unique<UserTiers>();
        party->type = kTiersFournisseur;
        // The name goes both into the record's own field and, below, into the resource's name. The
        // final check reads the field, so it has to be filled here.
        CPStrCopy(CPUtf8ToPString("Dupont", name), party->nom);
        CPResourceSet& tiers = compte.GetTiers();
        const short tiersID = tiers.GetUniqueID();
        tiers.AddResource(tiersID, CPUtf8ToPString("Dupont", name), party.get(), sizeof(UserTiers), nullptr);
        UserAffaire deal;
        deal.objectif = 1234;
        CPResourceSet& affaires = compte.GetAffaires();
        const short affaireID = affaires.GetUniqueID();
        affaires.AddResource(affaireID, CPUtf8ToPString("Chantier", name), &deal, sizeof deal, nullptr);

        tiersTitle = CancelEditorOf<ORVMainWindowCompteTiersDisplay>(*window, QStringLiteral("Modifier un tiers"));
        affaireTitle =
            CancelEditorOf<ORVMainWindowCompteAffairesDisplay>(*window, QStringLiteral("Modifier une affaire"));

        // The party is read into a new record rather than the one used to create it, so the name
        // and type compared come from the set.
        auto read = std::make_unique<UserTiers>();
        tiers.GetResource(tiersID, read.get(), sizeof(UserTiers));
        nameAfter = Bytes(read->nom);
        typeAfter = read->type;
        affaires.GetResource(affaireID, &deal, sizeof deal);
        objectifAfter = deal.objectif;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_FALSE(tiersTitle.startsWith(QStringLiteral("no "))) << tiersTitle.toStdString();
    EXPECT_FALSE(affaireTitle.startsWith(QStringLiteral("no "))) << affaireTitle.toStdString();
    // Different titles show that the two edit buttons did not lead to the same dialog.
    EXPECT_NE(tiersTitle, affaireTitle);
    EXPECT_EQ(nameAfter, "Dupont");
    EXPECT_EQ(typeAfter, kTiersFournisseur);
    EXPECT_EQ(objectifAfter, 1234);
}

}  // namespace
