// The program's run on the offscreen platform: start-up shows one window,
// files on the command line are opened once start-up is over, and the run
// ends with 0 through the terminate path when the user quits or closes the
// last window.

#include "app/main/ORVWiring.h"
#include "app/shell/MainController.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/ui/CPPaneHost.h"
#include "platform/qt/windows/QtApplicationMenu.h"
#include "platform/qt/host/QtApplicationRun.h"
#include "platform/qt/dialogs/QtDialogController.h"
#include "platform/qt/host/QtHostFactory.h"
#include "tests/app/shell/ApplicationTestSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <stdexcept>

namespace {

class ApplicationMainTest : public ApplicationFixture {
protected:
    int Run(std::vector<std::string> arguments, std::function<void(MainController&)> started)
    {
        return RunProgramClosingAlerts(
            std::move(arguments), [this] { return MakeApplication(); }, started, alerts);
    }

    std::vector<std::string> alerts;

    static std::vector<QWidget*> VisibleWindows()
    {
        std::vector<QWidget*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowType() == Qt::Window)
                windows.push_back(widget);
        }
        return windows;
    }
};

TEST_F(ApplicationMainTest, StartUpShowsOneOrvalisWindowAndQuittingExitsWithZero)
{
    int windowsSeen = -1;
    std::string title;
    std::string desktopFile;
    QImage windowIcon;
    bool qtHosts = false;
    const int code = Run({}, [&](MainController&) {
        qtHosts = dynamic_cast<QtHostFactory*>(&CPGetHostFactory()) != nullptr &&
                  dynamic_cast<QtDialogHostFactory*>(&CPGetDialogHostFactory()) != nullptr;
        const auto windows = VisibleWindows();
        windowsSeen = static_cast<int>(windows.size());
        if (!windows.empty()) {
            title = windows.front()->windowTitle().toStdString();
            windowIcon = windows.front()->windowIcon().pixmap(512, 512).toImage();
        }
        desktopFile = QGuiApplication::desktopFileName().toStdString();
        QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(qtHosts) << "panes and dialogs are shown by the Qt hosts";
    EXPECT_EQ(windowsSeen, 1);
    EXPECT_EQ(title, "Orvalis Mirolda");
    // The desktop entry it is installed with, and the icon the icon theme's
    // sizes are made from.
    EXPECT_EQ(desktopFile, "org.orvalis.Orvalis");
    const QImage programIcon(QStringLiteral(":/images/orvalis.png"));
    ASSERT_FALSE(programIcon.isNull());
    EXPECT_EQ(windowIcon.convertToFormat(QImage::Format_ARGB32), programIcon.convertToFormat(QImage::Format_ARGB32));
    // The run takes its hosts away: a pane made now fails loudly instead of
    // being kept in memory where nobody sees it.
    EXPECT_THROW(CPGetHostFactory(), std::logic_error);
    EXPECT_THROW(CPGetDialogHostFactory(), std::logic_error);
    EXPECT_EQ(log.back(), "application deleted");
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 0);
    EXPECT_EQ(gCocoaApplication, nullptr);
}

TEST_F(ApplicationMainTest, ClosingTheLastWindowEndsTheRunThroughTheTerminatePath)
{
    bool closed = false;
    const int code = Run({}, [&](MainController&) {
        const auto windows = VisibleWindows();
        ASSERT_EQ(windows.size(), 1u);
        closed = windows.front()->close();
        // Should the close not end the run, the test ends it, and fails.
        StartProgramRunFailSafe();
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(closed) << "the window went with its owner";
    EXPECT_EQ(log.back(), "application deleted");
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 0);
}

TEST_F(ApplicationMainTest, CtrlQInTheMainWindowEndsTheRun)
{
    const int code = Run({}, [&](MainController&) {
        const auto windows = VisibleWindows();
        ASSERT_EQ(windows.size(), 1u);
        QApplication::setActiveWindow(windows.front());
        QTest::keyClick(windows.front(), Qt::Key_Q, Qt::ControlModifier);
        // Should the key not end the run, the test ends it, and fails.
        StartProgramRunFailSafe();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(log.back(), "application deleted");
}

TEST_F(ApplicationMainTest, FilesOnTheCommandLineAreOpenedAfterStartUp)
{
    Write(root / "Groupe", "group");
    CPSetFileType(Spec("Groupe"), 'SOC3');
    std::vector<std::string> seenAtStart;
    const int code = Run({(root / "Absent").string(), (root / "Groupe").string()}, [&](MainController& controller) {
        seenAtStart = log;
        controller.Terminate();
    });
    // The path that is not there is told, then the group is opened.
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(code, 0);
    ASSERT_GE(seenAtStart.size(), 3u);
    EXPECT_EQ(seenAtStart.front().rfind("IContainer", 0), 0u);
    EXPECT_EQ(seenAtStart.back(), "open group Groupe with 1 main windows");
}

}  // namespace
