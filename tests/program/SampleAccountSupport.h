#pragma once
// The program run with the sample group of the examples folder, whose one
// account, "Courant", the tests choose in the main window to show its
// register; the program's wiring rows a test installs, the menu bar's
// items, an assistant's screens, and the ink drawn over a region of a grab.

#include "app/account/displays/ORVCompteDisplays.h"
#include "app/application/ORVContainer.h"
#include "app/main/ORVWiring.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "tests/program/ExamplesRunSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class SampleAccountProgramTest : public ExamplesProgramTest {
protected:
    // The sample group, "Exemple" in the examples folder beside the
    // program, with one account, "Courant"; closed again.
    void MakeSampleGroup()
    {
        CPFileSpec group(examples / "Exemple");
        ASSERT_TRUE(gContainer->ChangeUserPreferences(group, false, false));
        ORVCompteDocumentInterface* compte = nullptr;
        CPFileSpec compteFile(examples / "Courant");
        ASSERT_TRUE(gContainer->CreateCompte(compteFile, &compte, false));
        ORVUserDocumentInterface* document = ORVCurrentUserDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_NE(document->AddCompte(compteFile, 0), 0);
        gContainer->CloseAllComptes();
        gContainer->CloseUserPreferences(&gUserPrefs);
    }

    static ORVMainWindow* Window() { return dynamic_cast<ORVMainWindow*>(gFrontMainWindow); }

    // Installs the program's rows of the wiring table named `seams`, as the
    // program does at start.
    static void InstallRows(std::initializer_list<const char*> seams)
    {
        for (const ORVWiringRow& row : ORVWiringTable())
            for (const char* seam : seams)
                if (std::string(row.seam) == seam)
                    row.install();
    }

    // The visible top-level window of that title, or null.
    static QWidget* WindowTitled(const QString& title)
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle() == title)
                return top;
        return nullptr;
    }

    // The visible button of `window` that reads `text`, or null.
    static QAbstractButton* ButtonReading(QWidget* window, const QString& text)
    {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == text)
                return button;
        return nullptr;
    }

    // The item of the visible menu bar, in any menu or sub-menu, whose text
    // is `text`, validated as when its menu opens; null when there is none.
    static QAction* ValidatedMenuBarItem(const QString& text)
    {
        QAction* found = nullptr;
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            emit menu->aboutToShow();
            for (QAction* item : menu->actions()) {
                if (item->menu())
                    walk(item->menu());
                else if (item->text().remove(QLatin1Char('&')) == text)
                    found = item;
            }
        };
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* bar = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
                for (QAction* menu : bar->actions())
                    if (menu->menu())
                        walk(menu->menu());
        return found;
    }

    // The item of the visible menu bar whose text starts with `text`, or null.
    static QAction* MenuBarItem(const QString& text)
    {
        QAction* found = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* bar = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
                for (QAction* menu : bar->actions())
                    if (menu->menu())
                        for (QAction* item : menu->menu()->actions())
                            if (item->text().remove(QLatin1Char('&')).startsWith(text))
                                found = item;
        return found;
    }

    // The item at `path` of the visible menu bar: a menu's title, the titles
    // of the sub-menus under it, then the item's; each menu validated on the
    // way as when the user opens it. Null when there is no such item.
    static QAction* MenuPathItem(std::initializer_list<const char*> path)
    {
        QMenuBar* bar = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
                bar = found;
        return MenuPathItem(bar, path);
    }
    // The same in that menu bar (a window's of its own).
    static QAction* MenuPathItem(QMenuBar* bar, std::initializer_list<const char*> path)
    {
        if (!bar || path.size() < 2)
            return nullptr;
        QList<QAction*> actions = bar->actions();
        QAction* found = nullptr;
        for (const char* title : path) {
            found = nullptr;
            for (QAction* action : actions)
                if (action->isVisible() && action->text().remove(QLatin1Char('&')) == QString::fromUtf8(title))
                    found = action;
            if (!found)
                return nullptr;
            if (QMenu* menu = found->menu()) {
                emit menu->aboutToShow();
                actions = menu->actions();
            }
        }
        return found && !found->menu() ? found : nullptr;
    }

    // The program's main window brought to the front, as a click on it
    // does, with the menus of the display it shows; false, with a failure,
    // when it does not come.
    static bool BringMainWindowToFront()
    {
        QWidget* main = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Orvalis")))
                main = top;
        if (!main) {
            ADD_FAILURE() << "no main window";
            return false;
        }
        main->activateWindow();
        QApplication::setActiveWindow(main);
        if (!WaitForEvent([main] { return QApplication::activeWindow() == main; }))
            return false;
        DeliverQueuedEvents();
        return true;
    }

    // That item chosen, as the user does, and what it queued delivered;
    // false, with a failure, when it is missing or greyed.
    static bool ChooseMenuPath(std::initializer_list<const char*> path)
    {
        std::string named;
        for (const char* title : path)
            named += std::string(named.empty() ? "" : " > ") + title;
        QAction* item = MenuPathItem(path);
        if (!item || !item->isEnabled()) {
            ADD_FAILURE() << named << (item ? ": greyed" : ": no such item in the menu bar");
            return false;
        }
        item->trigger();
        DeliverQueuedEvents();
        return true;
    }

    // The item of the menu bar chosen with `modifiers` held, as the window
    // system reports them while the item is chosen, and what it queued
    // delivered; false when there is no such item.
    static bool ChooseMenuBarItem(const QString& text, Qt::KeyboardModifiers modifiers)
    {
        QAction* item = MenuBarItem(text);
        EXPECT_NE(item, nullptr) << text.toStdString();
        if (!item)
            return false;
        QWindow* window = QApplication::activeWindow() ? QApplication::activeWindow()->windowHandle() : nullptr;
        for (Qt::Key key : {Qt::Key_Alt, Qt::Key_Shift})
            if ((key == Qt::Key_Alt && (modifiers & Qt::AltModifier)) ||
                (key == Qt::Key_Shift && (modifiers & Qt::ShiftModifier)))
                QTest::keyPress(window, key, modifiers);
        item->trigger();
        DeliverQueuedEvents();
        for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Alt})
            if (modifiers != Qt::NoModifier)
                QTest::keyRelease(window, key, Qt::NoModifier);
        return true;
    }

    // The visible widgets of that kind in `window`.
    template <class Widget>
    static QList<Widget*> Visible(QWidget* window)
    {
        QList<Widget*> shown;
        for (Widget* widget : window->findChildren<Widget*>())
            if (widget->isVisible())
                shown.push_back(widget);
        return shown;
    }

    // Whether `window` shows a label reading `text`.
    static bool ShowsText(QWidget* window, const QString& text)
    {
        for (QLabel* label : Visible<QLabel>(window))
            if (label->text() == text)
                return true;
        return false;
    }

    // In the assistant of that title, "Suite" clicked and the heading
    // `next` waited for (an empty heading: until the window has gone).
    static bool GoOn(const QString& title, const QString& next)
    {
        QWidget* window = WindowTitled(title);
        QAbstractButton* suite = window ? ButtonReading(window, QStringLiteral("Suite")) : nullptr;
        if (!suite || !suite->isEnabled())
            return false;
        QTest::mouseClick(suite, Qt::LeftButton);
        return QTest::qWaitFor(
            [&] {
                QWidget* now = WindowTitled(title);
                return next.isEmpty() ? now == nullptr : now && ShowsText(now, next);
            },
            kProgramEventLimitMs);
    }

    // An assistant's title and the steps taken inside its modal run.
    struct AssistantSteps {
        QString title;
        std::function<void()> steps;
    };

    // The steps of each assistant in turn, each taken inside its own modal
    // run. An assistant starts that run a moment after it has come up: a run
    // started under a step (a wait, a file panel) would hold that step until
    // the assistant ends, so each assistant's steps wait for its run to have
    // started. The watch goes on while steps run: the next assistant's steps
    // are taken inside its run even when that run started under a step of
    // the one before (an assistant that opens the next as it ends). `open`,
    // when given, brings the first up once the watch is on (a command that
    // ran the assistant before it returned is covered too). Whether every
    // assistant's steps ran and the last one has ended; false at once when
    // `stop` is given and becomes true (nothing more is to come).
    static bool InAssistantRuns(const std::vector<AssistantSteps>& runs, const std::function<void()>& open = {},
                                const bool* stop = nullptr)
    {
        std::size_t next = 0;  // the assistant whose steps come next
        std::size_t done = 0;
        QPointer<QWidget> previous;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (next >= runs.size())
                return;
            QWidget* window = WindowTitled(runs[next].title);
            if (!window || window == previous || QApplication::activeModalWidget() != window)
                return;
            previous = window;
            const std::size_t step = next++;
            // From a timer of its own, so that the watch goes on meanwhile.
            QTimer::singleShot(0, &poll, [&runs, &done, step] {
                runs[step].steps();
                ++done;
            });
        });
        poll.start(1);
        if (open)
            open();
        return WaitForEvent([&] {
            return (stop && *stop) || (done == runs.size() && WindowTitled(runs.back().title) == nullptr);
        }) && !(stop && *stop);
    }

    static bool InAssistantRun(const QString& title, const std::function<void()>& steps,
                               const std::function<void()>& open = {})
    {
        return InAssistantRuns({{title, steps}}, open);
    }

    // The same, the assistant brought up by the menu bar's item at `path`
    // (ChooseMenuPath); false at once, with its failure, when the item is
    // missing or greyed, rather than after waiting for an assistant that
    // cannot come.
    static bool InAssistantRunFromMenu(const QString& title, const std::function<void()>& steps,
                                       std::initializer_list<const char*> path)
    {
        bool missing = false;
        const bool ran = InAssistantRuns({{title, steps}}, [&] { missing = !ChooseMenuPath(path); }, &missing);
        return ran && !missing;
    }

    // The account's entry of that display in the displays column, clicked;
    // false when the column has no such entry.
    static bool ClickDisplayEntry(ORVMainWindow& window, short displayID)
    {
        ORVMainWindowDisplayView& column = *window.GetDisplayView();
        long ref = 0;
        long line = 0;
        if (!column.FindItemByID(displayID, &ref, &line))
            return false;
        column.ClickInItem(ref, false, 0);
        DeliverQueuedEvents();
        return true;
    }

    // As the program's wiring does at start, the account displays; then
    // the sample group's account chosen in the window. Null, with a
    // failure, when it cannot be chosen.
    ORVMainWindow* ShowSampleAccount()
    {
        ORVRegisterCompteDisplays(ORVMainWindowMakers());
        MakeSampleGroup();
        ORVMainWindow* window = Window();
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true) ||
            !window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, true)) {
            ADD_FAILURE() << "the sample group's account cannot be chosen";
            return nullptr;
        }
        return window;
    }
};

// How many pixels of `area` differ clearly from the colour at its
// top-left corner: the ink drawn there.
inline int InkIn(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    if (inside.isEmpty())
        return 0;
    const QColor ground = image.pixelColor(inside.topLeft());
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                    std::abs(c.blue() - ground.blue()) >
                120)
                ++ink;
        }
    }
    return ink;
}
