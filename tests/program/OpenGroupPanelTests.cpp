// The program with its real menu tables and container, on the offscreen
// platform: "Ouvrir un groupe de comptes…" opens Qt's open panel, and
// cancelling it changes nothing.

#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/main/ORVWiring.h"
#include "app/shell/MainController.h"
#include "platform/qt/windows/QtApplicationMenu.h"
#include "platform/qt/host/QtApplicationRun.h"
#include "tests/app/shell/ApplicationTestSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

// The real container; only the update check, which would go on line, is
// left out.
class OfflineApplication : public ORVCocoaApplication {
public:
    explicit OfflineApplication(const CPFileSpec& applicationFile) : ORVCocoaApplication(applicationFile) {}
    void CheckApplicationVersion(bool) override {}
};

class OpenGroupPanelTest : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    }

    int Run(std::function<void(MainController&)> started)
    {
        RequireNoQtApplication();
        char name[] = "orvalis";
        char* argv[] = {name, nullptr};
        int argc = 1;
        MainController controller(
            [this] { return std::make_unique<OfflineApplication>(CPFileSpec(root / "bin" / "orvalis")); });
        const int code = QtRunApplication(argc, argv, controller, ORVQtHostSteps(), [&] { started(controller); });
        LeaveNoModalWindow();
        return code;
    }

    static QAction* FindAction(const QString& title)
    {
        for (QWidget* widget : QApplication::allWidgets()) {
            for (QAction* action : widget->actions()) {
                if (action->text().remove(QLatin1Char('&')).startsWith(title))
                    return action;
            }
        }
        return nullptr;
    }

    static int VisibleMainWindows()
    {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowType() == Qt::Window)
                ++count;
        }
        return count;
    }
};

TEST_F(OpenGroupPanelTest, OpeningAGroupShowsTheOpenPanelAndCancellingChangesNothing)
{
    bool found = false;
    bool sawPanel = false;
    std::string button;
    int alerts = 0;
    int windowsAfter = -1;
    const int code = Run([&](MainController&) {
        // Should something stay up, the test ends the run, and fails.
        StartProgramRunFailSafe();
        // The window comes to front and fills its menus first.
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, kProgramEventLimitMs));
        QAction* open = FindAction(QStringLiteral("Ouvrir un groupe de comptes…"));
        found = open != nullptr;
        if (open != nullptr) {
            // The panel's button is read and the panel cancelled; any alert
            // that comes up is noted and closed.
            FilePanelCancel panel(
                [&](QFileDialog& shown) { button = shown.labelText(QFileDialog::Accept).toStdString(); }, 20);
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    ++alerts;
                    box->reject();
                }
            });
            watch.start(20);
            open->trigger();
            EXPECT_TRUE(QTest::qWaitFor([&] { return panel.Seen() && QApplication::activeModalWidget() == nullptr; },
                                        kProgramEventLimitMs));
            sawPanel = panel.Seen();
            // An alert the command would post after the panel comes up here,
            // and the watch closes and counts it.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            watch.stop();
        }
        windowsAfter = VisibleMainWindows();
        QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
    });
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(found) << "no menu item opens a group";
    EXPECT_TRUE(sawPanel);
    EXPECT_EQ(button, "Ouvrir");
    EXPECT_EQ(alerts, 0);
    EXPECT_EQ(windowsAfter, 1);
}

}  // namespace
