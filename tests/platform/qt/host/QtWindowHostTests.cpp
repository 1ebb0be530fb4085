// Windows on real top-level widgets: their styles, the close protocol with
// the owner (which deletes itself and its window from inside the widget's
// close handler), the main window, the keys left to the owner and the modal
// chain's nested event loops. Run under the address sanitizer, a late touch
// of a dead owner, window, host or widget fails.

#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/views/QtToolbarHost.h"
#include "platform/qt/windows/QtWindowHost.h"

#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/platform/qt/host/QtWindowTestSupport.h"

#include "system/RunLoop.h"

#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using QtWindowHostTest = QtWindowFixture;

TEST_F(QtWindowHostTest, KindsAndAttributesGiveTheWindowStyle)
{
    struct Case {
        CPWindowKind kind;
        long attributes;
        Qt::WindowType type;
        bool closable, minimisable, resizable;
    };
    const Case cases[] = {
        {4, 0, Qt::Tool, true, false, false},   // a floating tool window that keeps its size
        {4, 0x2, Qt::Tool, true, false, true},  // ... that can be resized
        {1, 14, Qt::Window, true, true, true},  // a main window
        {1, 0, Qt::Window, false, true, false}, {2, 14, Qt::Dialog, false, true, false},  // panels read no attribute
        {3, 14, Qt::Dialog, true, true, false},  // ... but a modal-level panel its close box (a step assistant)
        {3, 1, Qt::Dialog, false, true, false},  // ... when it asks for one (a form dialog does not)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << ", attributes " << c.attributes);
        TestWindow* window = MakeWindow(c.kind, c.attributes);
        QMainWindow* widget = HostOf(*window).Widget();
        ASSERT_NE(widget, nullptr);
        const Qt::WindowFlags flags = widget->windowFlags();
        EXPECT_EQ(widget->windowType(), c.type);
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.closable);
        EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.minimisable);
        // A window that cannot be resized keeps the size it is given, even
        // a new one.
        window->SetPosition(Rect{100, 50, 400, 650});
        EXPECT_EQ(widget->size(), QSize(600, 300));
        EXPECT_EQ(widget->minimumSize() == widget->maximumSize(), !c.resizable);
        EXPECT_EQ(HostOf(*window).IsResizable(), c.resizable);
    }
}

TEST_F(QtWindowHostTest, ContentStartsAt800By500AndFollowsTheWindow)
{
    TestWindow* window = MakeWindow(1, 14);
    Rect frame{};
    window->GetContainerFrame(&frame);
    EXPECT_EQ(frame.right - frame.left, 800);
    EXPECT_EQ(frame.bottom - frame.top, 500);

    window->Show();
    DeleteReleasedWidgets();
    const int sizeChanges = log.sizeChanges;
    window->SetPosition(Rect{60, 40, 360, 640});
    QCoreApplication::sendPostedEvents();  // the layout places the content
    window->GetContainerFrame(&frame);
    EXPECT_EQ(frame.right - frame.left, 600);
    EXPECT_EQ(frame.bottom - frame.top, 300);
    EXPECT_GT(log.sizeChanges, sizeChanges);

    Rect position{};
    window->GetPosition(&position);
    EXPECT_EQ(position.top, 60);
    EXPECT_EQ(position.left, 40);
    EXPECT_EQ(position.bottom, 360);
    EXPECT_EQ(position.right, 640);
}

TEST_F(QtWindowHostTest, ClosingThroughQtDeletesOwnerAndWindowOnceEach)
{
    // The base owner deletes itself; with the flag false the window, left
    // without owner, kills itself after Qt closed it; with the flag true the
    // owner kills it and Qt does not close it a second time.
    for (const bool killOnDelete : {false, true}) {
        SCOPED_TRACE(killOnDelete ? "kill window on delete" : "window left to close");
        Log& counts = NewLog();
        TestWindow* window = MakeWindow(1, 14, &counts);
        window->GetWindowOwner()->KillWindowOnDelete(killOnDelete);
        window->Show();
        QPointer<QMainWindow> widget = HostOf(*window).Widget();
        EXPECT_TRUE(widget->close() != killOnDelete);  // the close event's answer
        EXPECT_EQ(counts.ownersDeleted, 1);
        EXPECT_EQ(counts.windowsDeleted, 1);
        EXPECT_EQ(CPWindow::sModalWindow, nullptr);
        ASSERT_FALSE(widget.isNull());  // released later, not inside its own handler
        EXPECT_FALSE(widget->isVisible());
        DeleteReleasedWidgets();
        EXPECT_TRUE(widget.isNull());
    }
}

TEST_F(QtWindowHostTest, AnOwnerThatRefusesKeepsTheWindowOpen)
{
    TestWindow* window = MakeWindow(1, 14);
    static_cast<TestOwner*>(window->GetWindowOwner())->refuseClose = true;
    window->Show();
    QMainWindow* widget = HostOf(*window).Widget();
    EXPECT_FALSE(widget->close());
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(log.ownersDeleted, 0);
    EXPECT_EQ(HostOf(*window).Window(), window);
}

TEST_F(QtWindowHostTest, CommandFourFromTheToolbarClosesTheWindowInsideTheClick)
{
    // The button's own handler loses its window, host and toolbar.
    TestWindow* window = MakeWindow(1, 14);
    window->GetWindowOwner()->KillWindowOnDelete(true);
    window->EnableToolbar(
        reinterpret_cast<const unsigned char*>("\x06"
                                               "Fermer"));
    window->AddToolbarButton(1,
                             P("\x06"
                               "Fermer"),
                             P("\x00"), P("\x00"), 4, true);
    window->SetToolbar();
    window->Show();
    QAction* close = HostOf(*window).Toolbar().ButtonAction("1");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isEnabled());  // command 4 while the owner has a window
    QPointer<QMainWindow> widget = HostOf(*window).Widget();
    close->trigger();
    EXPECT_EQ(log.ownersDeleted, 1);
    EXPECT_EQ(log.windowsDeleted, 1);
    EXPECT_FALSE(widget->isVisible());
    DeleteReleasedWidgets();
    EXPECT_TRUE(widget.isNull());
}

TEST_F(QtWindowHostTest, ActivationMovesOnlyDocumentWindowsToTheFront)
{
    Log& logA = NewLog();
    Log& logB = NewLog();
    Log& logPanel = NewLog();
    TestWindow* a = MakeWindow(1, 14, &logA);
    TestWindow* b = MakeWindow(1, 14, &logB);
    TestWindow* panel = MakeWindow(3, 0, &logPanel);
    for (TestWindow* window : {a, b, panel})
        window->Show();

    QApplication::setActiveWindow(HostOf(*a).Widget());
    EXPECT_EQ(logA.front, 1);
    QApplication::setActiveWindow(HostOf(*b).Widget());
    EXPECT_EQ(logB.front, 1);
    EXPECT_EQ(logB.back, 0);
    EXPECT_EQ(logA.front, 1);
    EXPECT_EQ(logA.back, 1);

    // A panel becoming active leaves the main window as it is.
    QApplication::setActiveWindow(HostOf(*panel).Widget());
    EXPECT_EQ(logPanel.front, 0);
    EXPECT_EQ(logB.back, 0);
    // Back to the main window: it never left.
    QApplication::setActiveWindow(HostOf(*b).Widget());
    EXPECT_EQ(logB.front, 1);
    EXPECT_EQ(logA.front, 1);
}

TEST_F(QtWindowHostTest, KeysTheFocusLeavesGoToTheOwnerInDocumentWindowsOnly)
{
    struct Case {
        CPWindowKind kind;
        unsigned char handled;
        bool consumed;
        std::vector<unsigned char> offered;
    };
    const Case cases[] = {
        {1, 8, true, {8}},   // Backspace reaches the owner as 8
        {1, 0, false, {8}},  // declined: Qt handles it
        {3, 8, false, {}},   // a panel keeps its keys
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind));
        Log& keys = NewLog();
        TestWindow* window = MakeWindow(c.kind, 14, &keys);
        static_cast<TestOwner*>(window->GetWindowOwner())->handledKey = c.handled;
        window->Show();
        // Sent to the content, which has no use for it: Qt passes it up.
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(HostOf(*window).ContentWidget(), &backspace);
        EXPECT_EQ(backspace.isAccepted(), c.consumed);
        EXPECT_EQ(keys.keys, c.offered);
    }
}

// A step of a modal test: it runs, from a timer inside whatever loop runs
// then, as soon as its condition holds.
struct ModalStep {
    std::function<bool()> due;
    std::function<void()> run;
};

// Runs the steps one after the other as they come due, inside an event loop
// of the test's own (as the program's main loop), until all have run and no
// modal run is left. A generous limit is only a fail-safe: it fails the test
// and calls `stopAll`. Answers how many steps ran.
std::size_t RunModalSteps(const std::vector<ModalStep>& steps, const std::function<void()>& stopAll)
{
    QEventLoop outer;
    std::size_t next = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (next < steps.size()) {
            if (steps[next].due())
                steps[next++].run();
        } else if (!InModalRun()) {
            outer.quit();
        }
    });
    poll.start(1);
    QTimer::singleShot(60000, &outer, [&] {
        ADD_FAILURE() << "the modal steps were still going after 60 s, at step " << next;
        stopAll();
        outer.quit();
    });
    outer.exec();
    return next;
}

TEST_F(QtWindowHostTest, ModalChainRunsNestedLoopsOneAfterTheOther)
{
    TestWindow* first = MakeWindow(3, 0);
    TestWindow* second = MakeWindow(3, 0);
    QtWindowHost& host1 = HostOf(*first);
    QtWindowHost& host2 = HostOf(*second);

    first->StartModalMode();
    EXPECT_EQ(CPWindow::sModalWindow, first);
    EXPECT_FALSE(host1.IsModalRunning());  // it starts once the event loop runs

    const std::vector<ModalStep> steps = {
        {[&] { return host1.IsModalRunning(); },
         [&] {
             EXPECT_TRUE(InModalRun());
             EXPECT_EQ(host1.Widget()->windowModality(), Qt::ApplicationModal);
             second->StartModalMode();
             EXPECT_EQ(CPWindow::sModalWindow, second);
             EXPECT_TRUE(second->isInModalMode());
             EXPECT_FALSE(first->isInModalMode());
             EXPECT_FALSE(host1.IsModalRunning());
             EXPECT_EQ(host2.Widget()->windowHandle()->transientParent(), host1.Widget()->windowHandle());
             second->StartModalMode();  // twice changes nothing
             EXPECT_EQ(CPWindow::sModalWindow, second);
             EXPECT_FALSE(first->isInModalMode());
         }},
        {[&] { return host2.IsModalRunning(); },
         [&] {
             EXPECT_FALSE(host1.IsModalRunning());
             first->StopModalMode();  // not the current one: nothing
             EXPECT_EQ(CPWindow::sModalWindow, second);
             second->StopModalMode();
             EXPECT_EQ(CPWindow::sModalWindow, first);
             EXPECT_TRUE(first->isInModalMode());
             EXPECT_FALSE(second->isInModalMode());
             EXPECT_EQ(host2.Widget()->windowHandle()->transientParent(), nullptr);
             EXPECT_EQ(host2.Widget()->windowModality(), Qt::NonModal);
         }},
        {[&] { return host1.IsModalRunning(); },
         [&] {
             EXPECT_FALSE(host2.IsModalRunning());
             first->StopModalMode();
             EXPECT_EQ(CPWindow::sModalWindow, nullptr);
             EXPECT_FALSE(first->isInModalMode());
         }},
    };
    EXPECT_EQ(RunModalSteps(steps,
                            [&] {
                                host1.StopModal();
                                host2.StopModal();
                            }),
              steps.size());
    EXPECT_FALSE(host1.IsModalRunning());
    EXPECT_FALSE(host2.IsModalRunning());
    EXPECT_FALSE(InModalRun());
}

TEST_F(QtWindowHostTest, AWindowKilledDuringItsModalRunEndsTheRun)
{
    TestWindow* window = MakeWindow(3, 0);
    window->StartModalMode();
    QtWindowHost* host = &HostOf(*window);
    QPointer<QMainWindow> widget = host->Widget();
    const std::vector<ModalStep> steps = {{[&] { return host->IsModalRunning(); },
                                           [&] {
                                               EXPECT_TRUE(InModalRun());
                                               window->Kill();  // from inside its own run
                                               EXPECT_EQ(CPWindow::sModalWindow, nullptr);
                                           }}};
    EXPECT_EQ(RunModalSteps(steps,
                            [&] {
                                if (log.windowsDeleted == 0)
                                    window->StopModalMode();
                            }),
              1u);
    EXPECT_EQ(log.windowsDeleted, 1);
    EXPECT_FALSE(InModalRun());
    DeleteReleasedWidgets();
    EXPECT_TRUE(widget.isNull());
}

// A panel or a message box the user opens before the run has started (a
// quick click, a slow machine) runs a loop of its own. Started inside that
// loop, the run would hold it, and the code that opened the panel, until the
// run ends; the run waits for the panel to return instead. So too when the
// run was asked inside a loop that ended before the panel came up, its loop
// as deep as the panel's.
TEST_F(QtWindowHostTest, AModalDialogOpenedBeforeTheRunStartsReturnsToItsCallerFirst)
{
    for (const bool askedInAnEndedLoop : {false, true}) {
        SCOPED_TRACE(askedInAnEndedLoop ? "asked inside a loop that has ended" : "asked where the dialog opens");
        TestWindow* window = MakeWindow(3, 0);
        QtWindowHost& host = HostOf(*window);
        QDialog dialog;
        bool dueWhileTheDialogRan = false;
        bool dialogReturned = false;
        bool runStartedAfterTheDialog = false;
        const auto ask = [&] {
            window->StartModalMode();
            QTimer* start = host.Widget()->findChild<QTimer*>(QStringLiteral("modalStart"));
            ASSERT_NE(start, nullptr);
            // Once the run's start has come due inside the dialog's loop
            // (the host heard it first), the user closes the dialog.
            QObject::connect(start, &QTimer::timeout, &dialog, [&] {
                if (!dialog.isVisible())
                    return;
                dueWhileTheDialogRan = true;
                dialog.done(QDialog::Accepted);
            });
        };
        const std::vector<ModalStep> steps = {
            // From a timer of its own, so that the steps' timer goes on.
            {[] { return true; },
             [&] {
                 QTimer::singleShot(0, &dialog, [&] {
                     if (askedInAnEndedLoop) {
                         QEventLoop asking;
                         QTimer::singleShot(0, &asking, [&] {
                             ask();
                             asking.quit();
                         });
                         asking.exec();
                     } else {
                         ask();
                     }
                     dialog.exec();
                     dialogReturned = true;
                 });
             }},
            {[&] { return host.IsModalRunning(); },
             [&] {
                 runStartedAfterTheDialog = dialogReturned;
                 window->StopModalMode();
             }},
        };
        EXPECT_EQ(RunModalSteps(steps,
                                [&] {
                                    host.StopModal();
                                    dialog.done(QDialog::Rejected);
                                }),
                  steps.size());
        EXPECT_TRUE(dueWhileTheDialogRan);
        EXPECT_TRUE(dialogReturned);
        EXPECT_TRUE(runStartedAfterTheDialog);
        EXPECT_FALSE(host.IsModalRunning());
        EXPECT_FALSE(InModalRun());
    }
}

TEST_F(QtWindowHostTest, CommandsGoToTheOwnerAndWhatItDoesNotKnowGoesOn)
{
    TestWindow* window = MakeWindow(1, 14);
    QtWindowHost& host = HostOf(*window);
    bool enabled = false;
    bool checked = true;
    EXPECT_TRUE(host.CommandState(4, &enabled, &checked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(checked);
    EXPECT_FALSE(host.CommandState(999, &enabled, &checked));  // on to the application
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(host.DoCommand(999));

    // What the owner throws is told at the host and goes no further; the
    // window goes on.
    OwnerOf(*window).throwOn = 300;
    EXPECT_FALSE(host.DoCommand(300));
    EXPECT_EQ(host.Window(), window);
    EXPECT_TRUE(host.CommandState(4, &enabled, &checked));
    EXPECT_EQ(log.commands, (std::vector<unsigned long>{999, 300}));
}

TEST_F(QtWindowHostTest, FullScreenIsOfferedOnlyWhenEnabled)
{
    TestWindow* window = MakeWindow(1, 14);
    EXPECT_FALSE(window->FullScreenEnabled());
    window->EnableFullScreen(true);
    EXPECT_TRUE(window->FullScreenEnabled());
    QAction* toggle = HostOf(*window).FullScreenAction();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isEnabled());
    window->EnableFullScreen(false);
    EXPECT_FALSE(window->FullScreenEnabled());
    EXPECT_FALSE(toggle->isEnabled());
}

// A place is the content's: one checked against the windows' area leaves
// room above it for the title bar the window system draws, at the screen's
// top as at any other, so the bar stays on the screen within reach.
TEST_F(QtWindowHostTest, APositionCheckedKeepsTheTitleBarOnTheScreen)
{
    TestWindow* shown = MakeWindow(1, 14);
    shown->Show();
    DeleteReleasedWidgets();
    QMainWindow* widget = HostOf(*shown).Widget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->frameGeometry().top() < widget->geometry().top(); }))
        << "the platform draws no frame above the content";
    const int titleBar = widget->geometry().top() - widget->frameGeometry().top();
    const int screenTop = widget->screen()->availableGeometry().top();
    // A window not shown yet takes the frame the shown one has.
    for (TestWindow* window : {shown, MakeWindow(1, 14)}) {
        Rect place{-40, 30, 260, 430};
        window->CheckPosition(&place);
        EXPECT_GE(place.top - titleBar, screenTop);
        EXPECT_EQ(place.bottom - place.top, 300) << "the size stays";
    }
}

TEST_F(QtWindowHostTest, TheFactoryMakesQtWindows)
{
    TestWindow* window = MakeWindow(1, 14);
    EXPECT_NE(dynamic_cast<QtWindowHost*>(window->GetCocoaController()), nullptr);
    EXPECT_EQ(QtWindowHost::OfWidget(HostOf(*window).ContentWidget()), &HostOf(*window));
    unsigned char title[256];
    window->SetName(
        P("\x04"
          "Caf\x8E"));
    EXPECT_EQ(HostOf(*window).Widget()->windowTitle(), QStringLiteral("Café"));
    window->GetName(title);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Caf\x8E");
}

}  // namespace
