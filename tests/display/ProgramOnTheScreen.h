#pragma once
// The program as the display tests run it. Every test starts on the home
// page, as a user's session does: the main window shows it, a web page,
// and the web engine it loads chooses how the window's drawing reaches the
// screen (through a texture), which changes how every window's picture is
// flushed and repainted. The engine starts once a process: each test runs
// the program once. The main window's columns are clicked through the
// server, as the user's mouse does.

#include "app/displays/ORVMainWindowWebDisplay.h"
#include "app/main/ORVWiring.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "framework/ui/CPWebView.h"
#include "tests/display/ScreenSupport.h"
#include "tests/program/ColumnRowSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QTest>
#include <QTreeView>
#include <QtGlobal>

#include <cstdlib>
#include <filesystem>
#include <string>

// The pages beside the program under `root`, the engine's settings for a
// virtual display, and the home displays installed in the registry the
// test's main windows make displays from, as the program does at start.
inline void PrepareTheHomePage(const std::filesystem::path& root)
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-logging");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "data").string()));
    const char* pages = std::getenv("ORV_PAGES");
    ASSERT_NE(pages, nullptr) << "ORV_PAGES names the program's pages";
    const std::filesystem::path folder = root / "bin" / "Documentation" / "Documentation HTML";
    std::filesystem::create_directories(folder.parent_path());
    std::filesystem::copy(pages, folder, std::filesystem::copy_options::recursive);
    for (const ORVWiringRow& row : ORVWiringTable())
        if (std::string(row.seam).rfind("ORVMainWindowRegistry::RegisterDisplays 1-2,", 0) == 0)
            row.install();
}

// The home page of the front main window loaded in the web engine; false
// with a failure when it does not show or does not come.
inline bool HomePageLoaded()
{
    auto* main = dynamic_cast<ORVMainWindow*>(gFrontMainWindow);
    auto* home = main ? dynamic_cast<ORVMainWindowWebDisplay*>(main->GetCurrentDisplay()) : nullptr;
    if (!home) {
        ADD_FAILURE() << "the program does not start on its home page";
        return false;
    }
    return WaitForEvent([home] {
        unsigned char status[256] = {0};
        home->GetWebView()->GetStatus(status);
        return !home->GetWebView()->IsLoading() &&
               std::string(reinterpret_cast<const char*>(status + 1), status[0]) == "Chargement termin\x8E";
    });
}

// The row of that text in a column of the main window (the documents or
// displays column) clicked through the server; false, with a failure, when
// the column has no such row.
inline bool ClickColumnRowOnTheScreen(CPPane& column, const QString& text)
{
    auto* tree = qobject_cast<QTreeView*>(WidgetOf(column));
    const QModelIndex row = tree ? ShowColumnRow(*tree, text) : QModelIndex();
    if (!row.isValid()) {
        ADD_FAILURE() << "no row " << text.toStdString() << " in the column";
        return false;
    }
    // Where the row stands once the column has laid out its opened heading.
    DeliverQueuedEvents();
    return ClickOnTheScreen(*tree->viewport(), tree->visualRect(row).center());
}

// The program's main window: the visible window titled with the program's
// name; null when there is none.
inline QWidget* MainWindowOnTheScreen()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Orvalis")))
            return top;
    return nullptr;
}

// The window brought to the front as a user does it, by a click on its
// title bar through the server: false, with a failure, when it does not
// stand in front, active, with the program's keyboard.
inline bool BringToFrontOnTheScreen(QWidget& window)
{
    if (!ClickTitleBarOnTheScreen(window))
        return false;
    if (!InFrontOnTheScreen(window) ||
        !QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, kScreenLimitMs)) {
        ADD_FAILURE() << "\"" << window.windowTitle().toStdString() << "\" did not come to the front; "
                      << DescribeStacking();
        return false;
    }
    DeliverQueuedEvents();
    return true;
}
