// The address book of this machine in the running program: the
// "ContactsFolder" preference names a folder with one vCard, Jean Dupont; the sample group
// keeps its "Carnet d'adresses" directory. The group's list of third
// parties (command 2123) opens the dialog of "Durand" on a double click; its
// address-book pop-up searches the directory, the search lists the one
// contact, and OK fills the party's names and address and links it with the
// contact, which the party keeps once its dialog is confirmed (the group
// then asks whether its member accounts follow).

#include "app/business/parties/ORVUserListeTiers.h"
#include "app/records/ORVExternLink.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPPreferences.h"
#include "platform/qt/lists/QtListTableView.h"
#include "platform/qt/lists/QtListViewHost.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "platform/services/MacAppleAddressBook.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "app/group/document/ORVUserPreferencesOf.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The list of third parties whose window came up since `before`, or null. `shown` is written only
// when a list is found, so a caller may repeat the call as the condition of a wait.
ORVUserListeAllTiers* AddressBookTiersListShown(const TopLevelWindows& before, QPointer<QWidget>* shown)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (before.contains(widget) || !widget->isVisible())
            continue;
        QtWindowHost* host = QtWindowHost::OfWidget(widget);
        // From the Qt widget to its host, to the framework's window, to that window's owner. A
        // widget without a host, or a host without a window, gives null and the loop goes on to
        // the next one.
        CPWindow* window = host ? host->Window() : nullptr;
        if (auto* liste = window ? dynamic_cast<ORVUserListeAllTiers*>(window->GetWindowOwner()) : nullptr) {
            *shown = widget;
            return liste;
        }
    }
    return nullptr;
}

// The visible button labelled `text`, or null. The mnemonic mark is taken out of a copy of the
// label, so "&OK" matches "OK" and the button itself keeps its text.
QPushButton* AddressBookDialogButton(QWidget* window, const QString& text)
{
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isVisible() && button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

// Goes the user's way through the party's dialog and the contact search,
// one step a poll, each once the window it needs is the modal one.
class AddressBookSearchByHand {
public:
    // A timer rather than straight calls: a modal dialog runs its own event loop and holds up the
    // test's body, while the timer goes on firing inside that loop.
    AddressBookSearchByHand()
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Step(); });
        mPoll.start(20);
    }

    // Set on success and by Stop() alike. It ends the wait, and the other fields tell how far the
    // steps went.
    bool done = false;
    // The title of the party's dialog before the search and again after it, so that the test can
    // see what the link adds.
    std::string partyTitle, linkedTitle, searchTitle;
    QStringList popUpEntries;
    // Stays -1 when no result line was ever seen.
    int contactsFound = -1;

private:
    // The tabs tell the party's dialog from the search's, whichever title either one bears.
    static bool IsPartyDialog(QWidget* modal) { return !modal->findChildren<QTabWidget*>().isEmpty(); }

    // One stage at a time: 0 chooses the search in the party's dialog, 1 presses "Chercher", 2
    // selects the first contact, 3 confirms the search, 4 confirms the party. A return that leaves
    // mStage as it was means "not ready yet": the next poll, 20 ms later, tries the same stage
    // again.
    void Step()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // A message box is not a window of the sequence: the stage waits until it has gone.
        if (!modal || done || modal->inherits("QMessageBox"))
            return;
        switch (mStage) {
        case 0:
            if (!IsPartyDialog(modal))
                return;
            partyTitle = modal->windowTitle().toStdString();
            mParty = modal;
            for (QComboBox* combo : modal->findChildren<QComboBox*>()) {
                // findText gives -1 for a combo box without this entry, so the address-book pop-up
                // is found by what it offers and not by its place in the dialog.
                const int index = combo->findText(QStringLiteral("Recherche dans Carnet d'adresses..."));
                if (index < 0)
                    continue;
                // Copied before the choice is made; the test later looks for the "Ajouter" entry
                // among them.
                for (int n = 0; n < combo->count(); ++n)
                    popUpEntries << combo->itemText(n);
                // Moved on before the choice is queued, so that the next poll does not choose a
                // second time.
                mStage = 1;
                // Chosen from the main loop: the search it opens runs a loop
                // of its own, in which this poll goes on.
                QPointer<QComboBox> box(combo);
                // With the combo box as context, the call is dropped if the box is destroyed
                // first.
                QTimer::singleShot(0, combo, [box, index] {
                    // Setting the index from code does not emit activated(), which Qt keeps for a
                    // choice by the user, so the signal is emitted by hand.
                    box->setCurrentIndex(index);
                    emit box->activated(index);
                });
                return;
            }
            // No combo box of the dialog offers the search.
            Stop(modal);
            return;
        case 1:
            // Until the queued choice has opened the search, the party's dialog is still the modal
            // one.
            if (IsPartyDialog(modal))
                return;
            searchTitle = modal->windowTitle().toStdString();
            if (QPushButton* search = AddressBookDialogButton(modal, QStringLiteral("Chercher"))) {
                // The stage changes before the click, here and below: a poll that runs while the
                // click is being handled then finds the next stage and does not press again.
                mStage = 2;
                QTest::mouseClick(search, Qt::LeftButton);
                return;
            }
            Stop(modal);
            return;
        case 2: {
            auto* table = modal->findChild<QTableView*>();
            // The results may come after the click; an empty table means another poll.
            if (!table || table->model()->rowCount() == 0)
                return;
            contactsFound = table->model()->rowCount();
            const QRect row = table->visualRect(table->model()->index(0, 0));
            // The viewport takes the mouse events of an item view, and visualRect gives the row in
            // the viewport's coordinates.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
            mStage = 3;
            return;
        }
        case 3:
            // A disabled OK is waited for and not taken for a failure, since the selection may not
            // have reached the button yet.
            if (QPushButton* ok = AddressBookDialogButton(modal, QStringLiteral("OK")); ok && ok->isEnabled()) {
                mStage = 4;
                QTest::mouseClick(ok, Qt::LeftButton);
            }
            return;
        case 4:
            // The search is still the modal window until it closes. The same party dialog must
            // come back, not merely one with tabs.
            if (modal != mParty)
                return;
            // Read before OK, while the dialog is still there to be asked.
            linkedTitle = modal->windowTitle().toStdString();
            if (QPushButton* ok = AddressBookDialogButton(modal, QStringLiteral("OK"))) {
                done = true;
                QTest::mouseClick(ok, Qt::LeftButton);
                return;
            }
            Stop(modal);
            return;
        default:
            return;
        }
    }
    // A window that is not what the step expects: closed, and the test
    // fails on what it did not see.
    void Stop(QWidget* modal)
    {
        // Set first, so that polls during the close do nothing.
        done = true;
        modal->close();
    }

    QTimer mPoll;
    // Cleared by Qt if the dialog is destroyed; stage 4 then matches no modal window.
    QPointer<QWidget> mParty;
    int mStage = 0;
};

class GroupTiersAddressBookProgram : public GroupProgramTest {};

TEST_F(GroupTiersAddressBookProgram, TheDialogOfAGroupPartyFindsAContactOfTheMachinesAddressBook)
{
    // Under the test's root folder, and removed at the end of the test.
    const std::filesystem::path contacts = root / "Contacts de test";
    std::filesystem::create_directories(contacts);
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before anything reads it. Binary mode keeps the CR LF line ends as written.
    std::ofstream(contacts / "dupont.vcf", std::ios::binary)
        << "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:u-dupont\r\nN:Dupont;Jean;;;\r\nFN:Jean Dupont\r\n"
           "ADR;TYPE=WORK:;;1 rue Neuve;Lyon;;69001;France\r\nEND:VCARD\r\n";
    PStr folderKey(kContactsFolderKey);

    // Copied out of the records during the run, since the accounts are closed by the time the
    // expectations below read them.
    std::string nom, prenom, ville, personID, directory;
    short linkType = 0;
    bool linkedToTheDirectory = false;
    const int code = Run([&] {
        // Written before the group opens. A failed ASSERT in here leaves the lambda, not the
        // test's body.
        ASSERT_TRUE(CPPreferences(folderKey).WritePathPreference(folderKey, contacts));
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetWindowFactory", "ORVSetUserServices", "CPSetDialogDescriptionProvider",
                     "CPSetMenuDescriptionProvider", "CPSetApplicationStringTable", "ORVSetRecordDialogs",
                     "ORVSetProAddressBookService"});
        ORVRegisterCompteDisplays(registry);
        // Adds "Durand" if the group lacks him, so that a second call makes no duplicate.
        const auto fill = [&](ORVCompteDocumentInterface&, ORVUserPreferences& group, short) {
            auto& tiers = dynamic_cast<CPResourceSet_T<UserTiers>&>(group.GetTiers());
            PStr name("Durand");
            if (!tiers.ResourceExists(name))
                tiers.AddResource(tiers.GetUniqueID(), name, UserTiers(), nullptr);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        auto& tiers = dynamic_cast<CPResourceSet_T<UserTiers>&>(group->GetTiers());
        const short durand = tiers.GetResourceID(PStr("Durand"));
        ASSERT_NE(durand, 0);

        // Taken before the command, so that the list's window is the one not in it.
        const TopLevelWindows windows;
        window->DoCommand(2123);
        QPointer<QWidget> shown;
        ORVUserListeAllTiers* liste = nullptr;
        ASSERT_TRUE(WaitForEvent([&] { return (liste = AddressBookTiersListShown(windows, &shown)) != nullptr; }));
        CPDataViewerListView* list = liste->GetDataListView();
        ASSERT_NE(list, nullptr);
        QtListTableView& table = *static_cast<QtListViewHost*>(list->GetCocoaController())->Table();
        int row = -1;
        for (int r = 0; r < table.model()->rowCount(); ++r)
            if (liste->ListToDataIndex(r + 1) == static_cast<unsigned int>(tiers.GetResourceIndex(durand)))
                row = r;
        ASSERT_GE(row, 0);

        // Made before the double click, so that its poll is already running when the dialog opens.
        AddressBookSearchByHand hand;
        const QRect line = table.visualRect(table.model()->index(row, 0));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, line.center());
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, line.center());
        QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, line.center());
        // `done` is set just before the last OK is pressed, so the second half of the condition
        // waits for the dialogs to be gone.
        ASSERT_TRUE(WaitForEvent([&] { return hand.done && QApplication::activeModalWidget() == nullptr; }));
        DeliverQueuedEvents();

        UserTiers after{};
        tiers.GetResource(durand, &after);
        nom = CPPStringToUtf8(after.nom);
        prenom = CPPStringToUtf8(after.prenom);
        ville = CPPStringToUtf8(after.facturation.ville);
        // A Pascal string, the length in its first byte; zeroed, it reads as empty.
        unsigned char id[256] = {0};
        if (after.GetPersonExternID(group->GetExternIDs(), id))
            personID = CPPStringToUtf8(id);
        CPResourceSet& links = group->GetExternLinks();
        // The ID 0 stands for no link. The name of the link's resource is the directory's name,
        // its record holds the type.
        if (after.externLinkID != 0 && links.ResourceExists(after.externLinkID)) {
            unsigned char name[256] = {0};
            links.GetResourceName(after.externLinkID, name);
            directory = CPPStringToUtf8(name);
            ORVExternLink link;
            links.ReadResource(after.externLinkID, &link, sizeof link);
            linkType = link.type;
            linkedToTheDirectory = true;
        }

        shown->close();
        DeliverQueuedEvents();
        // Back to the home document first, so that the group is not the selected document when its
        // accounts close.
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        // Removed so that the folder's name does not outlive the test.
        CPPreferences(folderKey).RemovePreference(folderKey);
        ASSERT_FALSE(hand.popUpEntries.isEmpty());
        EXPECT_TRUE(hand.popUpEntries.contains(QStringLiteral("Ajouter à Carnet d'adresses")))
            << hand.popUpEntries.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(hand.searchTitle, "Recherche dans Carnet d'adresses...");
        EXPECT_EQ(hand.contactsFound, 1);
        // A party titled "X" before the search must be titled "X (Carnet d'adresses)" after it.
        EXPECT_EQ(hand.linkedTitle, hand.partyTitle + " (Carnet d'adresses)");
    });
    EXPECT_EQ(code, 0);
    // The party changed: the group asks whether its member accounts follow.
    EXPECT_EQ(alerts, std::vector<std::string>{"Voulez-vous mettre à jour des comptes du groupe ?"});
    // From the card's "N:Dupont;Jean", family name first. The town is the fourth part of ADR: two
    // empty ones, "1 rue Neuve", then "Lyon".
    EXPECT_EQ(nom, "Dupont");
    EXPECT_EQ(prenom, "Jean");
    EXPECT_EQ(ville, "Lyon");
    // The card's UID, by which the party finds its contact again.
    EXPECT_EQ(personID, "u-dupont");
    EXPECT_TRUE(linkedToTheDirectory);
    EXPECT_EQ(directory, "Carnet d'adresses");
    EXPECT_EQ(linkType, kExternLinkMachine);
    std::filesystem::remove_all(contacts);
}

}  // namespace
