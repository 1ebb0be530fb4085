// Mail to third parties in the running program (offscreen): the sample
// group's list of every third party (command 2123), two parties with an
// address selected, "Envoyer un email…" (command 603) of a line's
// contextual menu opens the mail form on their recipient texts, and its "Envoyer" hands one
// mail a party to the outgoing transport, the subject's variables replaced,
// then tells "2 mails envoyés.".

#include "app/business/parties/ORVUserListeTiers.h"
#include "app/editors/ORVSendMailDialog.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "framework/internet/CPSendMail.h"
#include "framework/ui/CPWindow.h"
#include "framework/lists/CPDataViewerViews.h"
#include "platform/qt/lists/QtListTableView.h"
#include "platform/qt/lists/QtListViewHost.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "app/group/document/ORVUserPreferencesOf.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Takes the place of the outgoing transport and keeps what it is handed, so no mail leaves the
// test. The two lists grow together: entry n of each belongs to the same mail.
class TiersMailRecorder : public CPMailTransport {
public:
    bool Send(const CPMailMessage& mail) override
    {
        // The recipient and the subject are converted into strings of the recorder's own, so they
        // can still be compared once the mail message is gone.
        to.push_back(CPPStringToUtf8(PStr(mail.to)));
        subjects.push_back(CPPStringToUtf8(PStr(mail.subject)));
        // Reports success, so the caller counts the mail as sent, which the final alert's count of
        // 2 relies on.
        return true;
    }
    std::vector<std::string> to;
    std::vector<std::string> subjects;
};

// The list of every third party shown since `before`, or null.
ORVUserListeAllTiers* TiersMailShownList(const TopLevelWindows& before, QPointer<QWidget>* shown)
{
    // Windows already present in the snapshot are passed over, so a list opened earlier is not
    // mistaken for the one the command opens.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (before.contains(widget) || !widget->isVisible())
            continue;
        // Goes from the Qt widget to its host, from the host to the framework window and from
        // there to the window's owner. A widget without a host, or a window with another kind of
        // owner, is skipped.
        QtWindowHost* host = QtWindowHost::OfWidget(widget);
        CPWindow* window = host ? host->Window() : nullptr;
        if (auto* liste = window ? dynamic_cast<ORVUserListeAllTiers*>(window->GetWindowOwner()) : nullptr) {
            *shown = widget;
            return liste;
        }
    }
    // Null lets the caller ask again on a later event, as the list may not be up yet.
    return nullptr;
}

// Chooses "Envoyer un email…" of the line's menu with a click once it is
// up; then, once the mail form is the modal window, notes its recipients,
// types a subject and clicks "Envoyer".
class TiersMailFormDriver {
public:
    // Polls every 20 ms rather than waiting in line, because timers keep firing while a menu or a
    // modal form runs its own event loop.
    TiersMailFormDriver()
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Drive(); });
        mPoll.start(20);
    }
    bool chosen = false;
    // State of the menu item noted just before the click, so the test can tell a disabled item
    // from a missing one.
    bool itemEnabled = false;
    bool sent = false;
    // Stays at -1 until the form has been found and its recipients counted.
    int recipients = -1;

private:
    // One step per tick: an open menu is dealt with first, then the form. A tick that finds
    // something not ready returns without changing anything and the next one tries again.
    void Drive()
    {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* item : menu->actions())
                if (!chosen && item->text().remove(QLatin1Char('&')) == QString::fromUtf8("Envoyer un email\u2026")) {
                    // Set before the click, which may run further events before it returns, so
                    // that the item is not clicked twice.
                    chosen = true;
                    itemEnabled = item->isEnabled();
                    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
                    return;
                }
            // While a popup is open the form is left alone, even when the item was not found in
            // it.
            return;
        }
        // Once the form has been sent nothing more is done, so a box that follows the sending is
        // not taken for the form.
        if (sent || !CPWindow::sModalWindow)
            return;
        auto* form = dynamic_cast<ORVSendMailDialog*>(CPWindow::sModalWindow->GetWindowOwner());
        QWidget* widget = form ? WidgetOf(*form) : nullptr;
        // The form must also be Qt's active modal window. If another box lies over it, the step
        // waits.
        if (!widget || QApplication::activeModalWidget() != widget->window())
            return;
        const auto& items = form->GetItems();
        if (!items.subject || !items.send || !items.recipients)
            return;
        recipients = items.recipients->GetNbOfMenuItems();
        unsigned char subject[256];
        // The variable is typed as it stands and has to be replaced separately for each mail: a
        // party with a first name gets it after "Bonjour ", one without gets just "Bonjour ".
        items.subject->EnterText(CPUtf8ToPString("Bonjour <PRENOM>", subject));
        auto* send = qobject_cast<QPushButton*>(WidgetOf(*items.send));
        if (!send)
            return;
        // Set before the click for the same reason as chosen: a tick that comes during the sending
        // must not press the button again.
        sent = true;
        QTest::mouseClick(send, Qt::LeftButton);
    }

    // Being a member, the timer stops when the driver is destroyed, so its lambda cannot run on a
    // driver that is gone.
    QTimer mPoll;
};

// Puts the recorder in place for the length of one test.
class TiersMailProgram : public GroupProgramTest {
protected:
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        // The previous transport is kept so that TearDown can put it back.
        previousTransport = CPSetMailTransport(&transport);
    }
    void TearDown() override
    {
        // Restored before the fixture's members are destroyed, otherwise the program would keep a
        // pointer to a dead recorder.
        CPSetMailTransport(previousTransport);
        GroupProgramTest::TearDown();
    }

    TiersMailRecorder transport;
    CPMailTransport* previousTransport = nullptr;
};

TEST_F(TiersMailProgram, CommandSixHundredThreeMailsTheSelectedPartiesThroughTheForm)
{
    // The starting values are the opposite of those expected, so a run that stops early fails the
    // checks instead of passing them.
    bool enabledWithout = true, enabledWith = false, itemEnabled = false, formSent = false;
    int formRecipients = -1;
    const int code = Run([&] {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetWindowFactory", "ORVSetUserServices", "CPSetDialogDescriptionProvider",
                     "CPSetMenuDescriptionProvider", "CPSetApplicationStringTable", "ORVSetRecordDialogs"});
        ORVRegisterCompteDisplays(registry);
        struct Party {
            const char *name, *prenom, *nom, *email;
        };
        const auto fill = [&](ORVCompteDocumentInterface&, ORVUserPreferences& group, short) {
            auto& tiers = dynamic_cast<CPResourceSet_T<UserTiers>&>(group.GetTiers());
            // Two parties with a mail address, the second without a first name, and a third with
            // no address, which is left out of the selection.
            for (const Party& party : {Party{"Durand", "Jean", "Durand", "jean@durand.fr"},
                                       Party{"Martin SA", "", "Martin", "paul@martin.fr"},
                                       Party{"Petit", "", "Petit", ""}}) {
                // Lets the filling run more than once on the same group without adding a party
                // twice.
                if (tiers.ResourceExists(PStr(party.name)))
                    continue;
                UserTiers record;
                CPUtf8ToPString(party.prenom, record.prenom);
                CPUtf8ToPString(party.nom, record.nom);
                SetPascal(record.email, party.email);
                tiers.AddResource(tiers.GetUniqueID(), PStr(party.name), record, nullptr);
            }
            ORVUserAddress address;
            SetPascal(address.email, "compta@exemple.fr");
            group.SetUserAddress(address);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        auto& tiers = group->GetTiers();

        // The snapshot has to be taken before the command, or the new list would count as already
        // open.
        const TopLevelWindows windows;
        window->DoCommand(2123);
        QPointer<QWidget> shown;
        ORVUserListeAllTiers* liste = nullptr;
        ASSERT_TRUE(WaitForEvent([&] { return (liste = TiersMailShownList(windows, &shown)) != nullptr; }));
        shown->activateWindow();
        DeliverQueuedEvents();
        // Read before anything is selected: the command must be disabled here and enabled after
        // the selection below.
        liste->GetCommandState(603, &enabledWithout, nullptr);

        CPArray_T<unsigned int> selection;
        // The selection holds positions in the data, found from the name through the resource's
        // number, not lines of the displayed list.
        for (const char* name : {"Durand", "Martin SA"})
            selection.AddItem(static_cast<unsigned int>(tiers.GetResourceIndex(tiers.GetResourceID(PStr(name)))));
        liste->SetUserSelection(selection);
        DeliverQueuedEvents();
        liste->GetCommandState(603, &enabledWith, nullptr);

        // A right click on the first selected line, as the user asks for
        // the line's menu.
        CPDataViewerListView* list = liste->GetDataListView();
        ASSERT_NE(list, nullptr);
        QtListTableView& table = *static_cast<QtListViewHost*>(list->GetCocoaController())->Table();
        unsigned int first = 0;
        selection.GetArrayItem(1, &first);
        int row = -1;
        for (int r = 0; r < table.model()->rowCount(); ++r)
            if (liste->ListToDataIndex(r + 1) == first)
                row = r;
        ASSERT_GE(row, 0);
        // The row must be scrolled into view first, because the click goes to the position of its
        // rectangle in the viewport.
        table.scrollTo(table.model()->index(row, 0));
        DeliverQueuedEvents();
        // Created before the right click, since the menu may hold the control flow while it is
        // open and the driver is what chooses its item.
        TiersMailFormDriver driver;
        QTest::mouseClick(table.viewport(), Qt::RightButton, Qt::NoModifier,
                          table.visualRect(table.model()->index(row, 0)).center());
        // Both conditions are needed: sent becomes true just before the button is clicked, when no
        // mail has been handed over yet.
        ASSERT_TRUE(WaitForEvent([&] { return driver.sent && transport.to.size() >= 2; }));
        DeliverQueuedEvents();
        itemEnabled = driver.itemEnabled;
        formSent = driver.sent;
        formRecipients = driver.recipients;

        shown->close();
        DeliverQueuedEvents();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(enabledWithout);
    EXPECT_TRUE(enabledWith);
    EXPECT_TRUE(itemEnabled);
    EXPECT_TRUE(formSent);
    EXPECT_EQ(formRecipients, 2);
    // The first name and nom form the displayed name. Without a first name nom stands alone, with
    // no leading space, and the name the party is filed under is not used.
    EXPECT_EQ(transport.to, (std::vector<std::string>{"Jean Durand <jean@durand.fr>", "Martin <paul@martin.fr>"}));
    // The second subject keeps its trailing space, as the variable is replaced by an empty first
    // name.
    EXPECT_EQ(transport.subjects, (std::vector<std::string>{"Bonjour Jean", "Bonjour "}));
    EXPECT_EQ(alerts, std::vector<std::string>{"2 mails envoy\xC3\xA9s."});
}

}  // namespace
