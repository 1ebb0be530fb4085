// The sending of balances in the running program: on the sample group's
// accounts list, the send command is enabled and opens the send-balances
// assistant on its method step, whose four radio buttons are drawn with
// the saved method's on; Quitter ends it and the group's settings are as
// they were.

#include "app/group/document/ORVUserExchangeServices.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVUserViewPrefs.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QRadioButton>
#include <QTest>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives the send-balances assistant from its menu command to its Quitter button, inside a real
// run of the application. The test installs the exchange service, stores a known sending method in
// the group, triggers the command and inspects the assistant while it is open. It then reads the
// group's settings again and compares them with what it stored. Findings go into locals that start
// out as failures, so a step that is never reached shows up in the checks after the run. TearDown
// removes the service before the base fixture is taken down.
class SendSoldesProgram : public GroupProgramTest {
protected:
    void TearDown() override
    {
        ORVSetUserExchangeService(nullptr);
        GroupProgramTest::TearDown();
    }
};

TEST_F(SendSoldesProgram, TheAccountsListsSendCommandOpensTheMethodStepAndQuitterSavesNothing)
{
    const QString title = QStringLiteral("Envoyer les soldes");
    bool enabled = false;
    bool ended = false;
    bool heading = false;
    bool grabbed = false;
    std::vector<std::string> radios;
    std::vector<std::string> checked;
    int inked = 0;
    bool unchanged = false;
    const int code = Run([&] {
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        InstallRows({"ORVSetUserExchangeService"});
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        ORVUserSendSoldesPrefs before;
        // A known choice, stored before the command is triggered, settles which radio button
        // should be on: the calendar one, last of the four.
        before.sendMethod = kSendSoldesCalendar;
        group->SetPrefs(before);
        DeliverQueuedEvents();

        QAction* item = MenuBarItem(QStringLiteral("Envoyer les soldes"));
        ASSERT_NE(item, nullptr);
        enabled = item->isEnabled();
        item->trigger();
        ended = InAssistantRun(title, [&] {
            QWidget* assistant = WindowTitled(title);
            heading = ShowsText(assistant, QStringLiteral("Où que vous soyez, gardez un oeil sur vos soldes !"));
            const QImage grab = assistant->grab().toImage();
            const QString png = QString::fromStdString(TestOutputPath("send_soldes_assistant.png"));
            grabbed = grab.save(png, "PNG");
            // Ink is measured on the file read back, so the saved picture is the very one that is
            // checked; PNG is lossless, so its pixels match the grab.
            const QImage saved(png);
            for (QRadioButton* radio : Visible<QRadioButton>(assistant)) {
                radios.push_back(radio->text().toStdString());
                if (radio->isChecked())
                    checked.push_back(radio->text().toStdString());
                // The comparison adds 1 or 0: a button with 21 inked pixels counts, one with 20
                // does not, and four drawn buttons give 4.
                inked += InkIn(saved, QRect(radio->mapTo(assistant, QPoint(0, 0)), radio->size())) > 20;
            }
            QAbstractButton* quit = ButtonReading(assistant, QStringLiteral("Quitter"));
            ASSERT_NE(quit, nullptr);
            QTest::mouseClick(quit, Qt::LeftButton);
        });
        ORVUserSendSoldesPrefs after;
        group->GetPrefs(&after);
        // Comparing the whole record catches a change to any setting, not just to the sending
        // method.
        unchanged = std::memcmp(&before, &after, sizeof before) == 0;
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(enabled) << "the send command is offered";
    EXPECT_TRUE(ended);
    EXPECT_TRUE(heading);
    EXPECT_TRUE(grabbed);
    const std::vector<std::string> expected = {"Envoi vers votre iPhone ou iPod touch (via \"Soldes ORV\")",
                                               "Envoi par email",
                                               "Envoi par une fiche du Carnet d'adresses (AddressBook)",
                                               "Envoi par une tâche du calendrier (iCal)"};
    EXPECT_EQ(radios, expected);
    // A list of exactly one text shows both that the saved method is on and that no other button
    // is.
    EXPECT_EQ(checked, std::vector<std::string>{"Envoi par une tâche du calendrier (iCal)"});
    EXPECT_EQ(inked, 4) << "each radio button is drawn";
    EXPECT_TRUE(unchanged) << "Quitter saves nothing";
}

}  // namespace
