// The mail form in the running program (offscreen): an account's payment
// notices open it through the installed editors, its grab shows the
// recipients' pop-up, "Modifier" and "Envoyer", and "Envoyer" hands the
// mails to the outgoing transport.

#include "app/account/actions/ORVReglementEmails.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/account/register/ORVCompteList.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/editors/ORVEditorDialogs.h"
#include "app/editors/ORVSendMailDialog.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/shell/ORVCocoaApplication.h"
#include "framework/core/CPBridge.h"
#include "framework/internet/CPSendMail.h"
#include "framework/ui/CPWindow.h"
#include "tests/app/shell/ApplicationTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs the whole application with a recording mail transport in place of the installed one, so no
// mail leaves the process and each one sent can be inspected. The fixture swaps the transport in
// during SetUp and restores it in TearDown. Inside the run the test builds an account with two
// operations, each tied to a payee with an address, then opens the modal form. A timer queued
// beforehand drives that form from within its own event loop. What the form showed is copied into
// locals, because the checks come after the application has ended.
class MailRecorder : public CPMailTransport {
public:
    bool Send(const CPMailMessage& mail) override
    {
        to.push_back(mail.to);
        bodies.push_back(mail.body);
        return true;
    }
    // Send appends to both vectors, so the same index in each belongs to the same mail, in sending
    // order.
    std::vector<std::string> to;
    std::vector<std::string> bodies;
};

class MailApplication : public ORVCocoaApplication {
public:
    explicit MailApplication(const CPFileSpec& applicationFile) : ORVCocoaApplication(applicationFile) {}
    // The empty override keeps the base class's version check out of the run.
    void CheckApplicationVersion(bool) override {}
};

class SendMailProgram : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        ORVInstallDialogDescriptions();
        ORVSetRecordDialogs(&ORVGetEditorDialogs());
        // The recorder is a member of this fixture, so the transport it replaces is kept and put
        // back before the recorder is destroyed.
        mPreviousTransport = CPSetMailTransport(&transport);
        groupFolder = root / "Groupes";
        std::filesystem::create_directories(groupFolder);
    }
    void TearDown() override
    {
        CPSetMailTransport(mPreviousTransport);
        ORVSetRecordDialogs(nullptr);
        ApplicationFixture::TearDown();
    }

    // The colours over `area` of the grab: 1 for an empty region.
    static int Colours(const QImage& image, const QRect& area)
    {
        std::set<QRgb> seen;
        // QRect's bottom and right are inclusive: an area with top 5 and height 10 covers rows 5
        // to 14. Clamping to the image keeps pixel() in range, and an area wholly outside gives 0.
        for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
            for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
                seen.insert(image.pixel(x, y));
        return static_cast<int>(seen.size());
    }
    // A missing item, pane or widget, or a hidden widget, gives an empty rectangle, which the test
    // rejects with its isEmpty check. Otherwise the place is relative to `window`, which must be
    // an ancestor of the widget for mapTo to work.
    static QRect RectIn(QWidget* window, CPFormViewItem* item)
    {
        QWidget* widget = item && item->GetPane() ? WidgetOf(*item->GetPane()) : nullptr;
        if (!widget || !widget->isVisible())
            return {};
        return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    }

    MailRecorder transport;
    std::filesystem::path groupFolder;
    std::vector<std::string> alerts;

private:
    CPMailTransport* mPreviousTransport = nullptr;
};

// Stores the payee under its name, with the address inside the record, and returns the new id,
// which the operation keeps as its link to the payee.
short AddTiers(ORVCompte& compte, const char* name, const char* email)
{
    UserTiers tiers;
    CPUtf8ToPString(email, tiers.email);
    unsigned char text[256];
    CPResourceSet& set = compte.GetTiers();
    const short id = set.GetUniqueID();
    set.AddResource(id, CPUtf8ToPString(name, text), &tiers, sizeof tiers, nullptr);
    return id;
}

TEST_F(SendMailProgram, PaymentNoticesOpenTheFormWhichSendsThroughTheTransport)
{
    bool opened = false;
    // A failed ASSERT inside a lambda leaves only that lambda. This flag stays false if the timer
    // never ran or found no form, so the outer test still fails.
    bool formSeen = false;
    QImage grab;
    QRect recipients, modifier, envoyer;
    const int code = RunProgramClosingAlerts(
        {}, [this] { return std::make_unique<MailApplication>(CPFileSpec(root / "bin" / "orvalis")); },
        [&](MainController&) {
            StartProgramRunFailSafe();
            CPFileSpec groupFile(groupFolder / "Famille");
            ASSERT_TRUE(gContainer->ChangeUserPreferences(groupFile, false, false));
            ORVCompteDocumentInterface* document = nullptr;
            ASSERT_TRUE(gContainer->CreateCompte(CPFileSpec(groupFolder / "Courant"), &document, false));
            auto* compte = ORVCompteOf(document);
            ASSERT_NE(compte, nullptr);

            CPArray_T<ListDataItem> lines{5};
            int n = 0;
            for (const char* email : {"jean@exemple.fr", "paul@exemple.fr"}) {
                Operation op;
                CPUtf8ToPString("Facture", op.libelle);
                // The increment happens here, before the payee is chosen below: the first pass
                // gives -10 with "Dupont", the second -20 with "Martin".
                op.montant = -10.0 * ++n;
                op.tiers = AddTiers(*compte, n == 1 ? "Dupont" : "Martin", email);
                unsigned int position = 0;
                compte->AddOperation(op, &position, false);
                ListDataItem item;
                item.type = kListOperation;
                item.data.op.op = position;
                lines.AddItem(item);
            }
            auto list = std::make_unique<ORVCompteList>(*compte);

            // Once the form is up: a look, a subject, then "Envoyer".
            QTimer::singleShot(0, [&] {
                ORVSendMailDialog* form =
                    CPWindow::sModalWindow ? dynamic_cast<ORVSendMailDialog*>(CPWindow::sModalWindow->GetWindowOwner())
                                           : nullptr;
                ASSERT_NE(form, nullptr);
                formSeen = true;
                QWidget* window = WidgetOf(*form);
                ASSERT_NE(window, nullptr);
                // The rectangles and the grab must share one origin, so both use the top-level
                // window rather than the form's own widget.
                window = window->window();
                const auto& items = form->GetItems();
                recipients = RectIn(window, items.recipients);
                modifier = RectIn(window, items.editRecipient);
                envoyer = RectIn(window, items.send);
                // Taken before any click or typing, so the picture matches the rectangles measured
                // just above.
                grab = window->grab().toImage();
                ASSERT_NE(items.copy, nullptr);
                items.copy->Click();  // no copy to the (empty) sender
                unsigned char subject[256];
                items.subject->EnterText(CPUtf8ToPString("Avis de r\xC3\xA8glement", subject));
                auto* send = qobject_cast<QPushButton*>(WidgetOf(*items.send));
                ASSERT_NE(send, nullptr);
                // A real mouse event on the Qt button exercises the path from widget to form,
                // which a direct call would bypass.
                QTest::mouseClick(send, Qt::LeftButton);
            });
            opened = DisplaySendReglementsEmailsDialog(*list, lines);
            // Waits until both mails have reached the recorder before the account they come from
            // is closed.
            WaitForEvent([&] { return !(transport.to.size() < 2); });
            DeliverQueuedEvents();
            // The list was built on the account by reference, so it goes before the accounts are
            // closed.
            list.reset();
            gContainer->CloseAllComptes();
            gContainer->CloseUserPreferences(&gUserPrefs);
            QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
        },
        alerts);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(opened);
    ASSERT_TRUE(formSeen);
    ASSERT_FALSE(grab.isNull());
    for (const QRect& region : {recipients, modifier, envoyer}) {
        ASSERT_FALSE(region.isEmpty());
        EXPECT_TRUE(grab.rect().contains(region));
        // A region filled with one flat colour counts 1, so more than one means something was
        // painted there.
        EXPECT_GT(Colours(grab, region), 1) << "drawn";
    }
    // Comparing whole vectors checks the number of mails and their order, which is that of the
    // lines, as well as the addresses.
    EXPECT_EQ(transport.to, (std::vector<std::string>{"Dupont <jean@exemple.fr>", "Martin <paul@exemple.fr>"}));
    EXPECT_EQ(alerts, std::vector<std::string>{"2 mails envoyés."});
}

}  // namespace
