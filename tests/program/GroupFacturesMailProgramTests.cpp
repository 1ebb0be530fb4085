// A document mailed from the invoices display of the running program
// (offscreen): the sample group holds one invoice of a customer with an
// address, its PDF in the group's invoices folder; with its line selected,
// "Envoyer par email…" (command 6126) opens the mail form on the customer,
// and "Envoyer" hands one mail with the PDF to the outgoing transport.

#include "app/editors/ORVSendMailDialog.h"
#include "app/group/business/ORVUserDocuments.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/internet/CPSendMail.h"
#include "framework/lists/CPListView.h"
#include "framework/forms/CPFormTextItems.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPWindow.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/FacturesDisplaySupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Replaces the outgoing transport, so nothing leaves the machine. The three lists grow together,
// one entry per mail: index n in each describes the same mail.
class FacturesMailRecorder : public CPMailTransport {
public:
    bool Send(const CPMailMessage& mail) override
    {
        to.push_back(CPPStringToUtf8(PStr(mail.to)));
        subjects.push_back(CPPStringToUtf8(PStr(mail.subject)));
        // The attachments are read during the call, so the later checks don't depend on the files
        // still existing. A mail without attachments adds an empty list, which keeps the three
        // lists aligned.
        std::vector<std::string> contents;
        if (mail.attachments)
            for (const CPFileSpec& file : *mail.attachments) {
                // Binary mode keeps the bytes unchanged, since they are compared with what the
                // test wrote in the PDF.
                std::ifstream in(file.GetPath(), std::ios::binary);
                contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        files.push_back(contents);
        // Reports the mail as sent, so the program follows its normal path after a delivery.
        return true;
    }
    std::vector<std::string> to;
    std::vector<std::string> subjects;
    std::vector<std::vector<std::string>> files;
};

// Once the mail form is the modal window: notes its recipients, types a
// subject and clicks "Envoyer".
class FacturesMailFormDriver {
public:
    // Polls every 20 ms. Timer events are also delivered inside a modal form's event loop, so the
    // driver can act even when the command that opened the form hasn't returned yet.
    FacturesMailFormDriver()
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Drive(); });
        mPoll.start(20);
    }
    bool sent = false;
    std::vector<std::string> recipients;

private:
    void Drive()
    {
        // Does nothing before a modal window exists or after the form was sent, so a later poll
        // can't click a second time.
        if (sent || !CPWindow::sModalWindow)
            return;
        // Another kind of modal window gives a null form and is left alone until a later poll.
        auto* form = dynamic_cast<ORVSendMailDialog*>(CPWindow::sModalWindow->GetWindowOwner());
        QWidget* widget = form ? WidgetOf(*form) : nullptr;
        // The framework's modal window must also be Qt's active one. Until the form is really on
        // screen, a click might not reach it.
        if (!widget || QApplication::activeModalWidget() != widget->window())
            return;
        // The fields needed are checked before anything is noted or typed, so a form still being
        // built is simply tried again 20 ms later.
        const auto& items = form->GetItems();
        // One recipient stands in a field, more in a pop-up.
        if (!items.subject || !items.send || !(items.recipients || items.recipient))
            return;
        if (items.recipients)
            for (short n = 1; n <= items.recipients->GetNbOfMenuItems(); ++n)
                recipients.push_back(MacRomanToUtf8(items.recipients->GetMenuItemText(n)));
        else
            recipients.push_back(MacRomanToUtf8(items.recipient->GetText()));
        unsigned char subject[256];
        // The subject is typed with a placeholder, which the program must replace by the invoice's
        // number: "Facture <NO FACTURE>" has to leave as "Facture F2024-007".
        items.subject->EnterText(CPUtf8ToPString("Facture <NO FACTURE>", subject));
        auto* send = qobject_cast<QPushButton*>(WidgetOf(*items.send));
        if (!send)
            return;
        // Set before the click, because the click can run the sending and further events before it
        // returns, and a poll in between would otherwise drive the form again.
        sent = true;
        QTest::mouseClick(send, Qt::LeftButton);
    }

    // As a member, the timer stops with the driver, so no poll can reach a driver that is gone.
    QTimer mPoll;
};

class GroupFacturesMailProgram : public GroupProgramTest {
protected:
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        // The previous transport is kept and put back in TearDown before the base class cleans up.
        // The program must not hold a pointer to this fixture's recorder once the test object is
        // destroyed.
        previousTransport = CPSetMailTransport(&transport);
    }
    void TearDown() override
    {
        CPSetMailTransport(previousTransport);
        GroupProgramTest::TearDown();
    }

    FacturesMailRecorder transport;
    CPMailTransport* previousTransport = nullptr;
};

TEST_F(GroupFacturesMailProgram, CommandSixThousandOneHundredTwentySixMailsTheInvoiceWithItsPdf)
{
    // Arbitrary bytes are enough, as the test compares the file's content and never displays it.
    const std::string pdf = "%PDF-1.4 facture F2024-007";
    bool enabled = false;
    std::vector<std::string> formRecipients;
    const int code = Run([&] {
        // Beyond the rows of the other invoice tests, this one needs the dialog descriptions and
        // the record dialogs, because it opens a form.
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "CPSetDialogDescriptionProvider", "ORVSetGroupeDisplayCommands",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3012", "ORVSetUserServices",
                     "ORVSetRecordDialogs"});
        ORVRegisterCompteDisplays(registry);
        const auto fill = [&](ORVCompteDocumentInterface&, ORVUserPreferences& group, short) {
            // The cast is to a reference, so a set of another type throws here instead of giving a
            // null to check.
            auto& tiers = dynamic_cast<CPResourceSet_T<UserTiers>&>(group.GetTiers());
            // A customer already in the sample group under this name is reused; 0 stands for none
            // and leads to a new record with a fresh identifier.
            short client = tiers.ResourceExists(PStr("Durand")) ? tiers.GetResourceID(PStr("Durand")) : 0;
            if (client == 0) {
                UserTiers record;
                CPUtf8ToPString("Jean", record.prenom);
                CPUtf8ToPString("Durand", record.nom);
                SetPascal(record.email, "jean@durand.fr");
                client = tiers.GetUniqueID();
                tiers.AddResource(client, PStr("Durand"), record, nullptr);
            }
            // The group gets an address of its own, different from the customer's, so a mail sent
            // to the wrong one of the two can't pass the recipient check.
            ORVUserAddress address;
            SetPascal(address.email, "compta@exemple.fr");
            group.SetUserAddress(address);
            Facture facture;
            facture.header.etat = kEtatFacture;
            facture.header.date = CPGetDate(4, 3, 2023);
            facture.header.client = client;
            // The number ties three things together: the invoice, the PDF's file name below and
            // the expected subject. Changing it in one place breaks the others.
            SetPascal(facture.header.numero, "F2024-007");
            facture.header.total_ht = facture.header.total_ttc = facture.header.solde = 800;
            unsigned int position = 0;
            group.AddFacture(facture, &position, false);
            CPFileSpec folder;
            // Positions count from 1, so a 0 left after AddFacture means the invoice wasn't
            // stored. Returning false reports the failed preparation to the opening helper.
            if (position == 0 || !ORVUserDocuments(group).GetFacturesFolder(&folder))
                return false;
            // The temporary stream is closed at the end of the statement, so the whole file is
            // written before the program looks for it.
            std::ofstream(folder.GetPath() / "F2024-007.pdf", std::ios::binary) << pdf;
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        ORVMainWindowGroupeFacturesDisplay* factures = ShowFacturesDisplay(*window, *group);
        ASSERT_NE(factures, nullptr);
        QWidget* top = FacturesTopOf(*factures);
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(WaitForEvent([&] { return top->isVisible(); }));
        ASSERT_NE(factures->GetListView(), nullptr);
        ASSERT_EQ(factures->GetLines().GetNumItems(), 1u);
        // SelectLine counts from 0 here, so this is the single line. The command works on the
        // selection, which is why its state is read after this and not before.
        factures->GetListView()->SelectLine(0, true);
        DeliverQueuedEvents();
        bool marked = false;
        factures->GetCommandState(6126, &enabled, &marked);

        // The driver must exist before the command runs: if the command waits for the form to
        // close, nothing after it could start the driver.
        FacturesMailFormDriver driver;
        factures->ExecuteCommand(6126);
        // Both conditions are needed, since the click is noted before the mail reaches the
        // transport.
        ASSERT_TRUE(WaitForEvent([&] { return driver.sent && !transport.to.empty(); }));
        DeliverQueuedEvents();
        formRecipients = driver.recipients;

        window->SelectDisplay(1001, false);
        ASSERT_TRUE(WaitForEvent([&] { return group->GetUserFactures() == nullptr; }));
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(formRecipients, std::vector<std::string>{"Jean Durand <jean@durand.fr>"});
    EXPECT_EQ(transport.to, std::vector<std::string>{"Jean Durand <jean@durand.fr>"});
    EXPECT_EQ(transport.subjects, std::vector<std::string>{"Facture F2024-007"});
    // One mail holding one file, byte for byte the PDF written above; an extra attachment or a
    // second mail would fail as well.
    EXPECT_EQ(transport.files, std::vector<std::vector<std::string>>{{pdf}});
    // An alert is expected in this test, and comparing the whole list rules out an error message
    // beside it. The escaped bytes are the UTF-8 form of "é".
    EXPECT_EQ(alerts, std::vector<std::string>{"Mail envoy\xC3\xA9."});
}

}  // namespace
