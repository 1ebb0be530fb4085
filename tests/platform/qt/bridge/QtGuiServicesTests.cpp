// The services of system/ that stand on Qt Gui reach it while a GUI
// application runs, though system/ does not link it: the clipboard is the
// system's, the modifiers and the application's state are Qt's, and the
// application's activation raises and focuses its window.

#include "system/Clipboard.h"
#include "system/QtGuiBinding.h"
#include "system/SystemFeedback.h"
#include "system/SystemInfo.h"

#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(QtGuiServices, AreReachedWhileAGuiApplicationRuns)
{
    EnsureQtApplication();
    const QtGuiFunctions* gui = RunningQtGui();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->error, "");

    const std::vector<unsigned char> bytes{'r', 'e', 'l', 'e', 'v', 0xC3, 0xA9};
    GeneralClipboard().Put("application/x-orvalis-test", bytes);
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->data("application/x-orvalis-test"), QByteArray("relev\xC3\xA9"));

    QGuiApplication::clipboard()->setText(QStringLiteral("copié"));
    const std::string copied = "copi\xC3\xA9";
    EXPECT_EQ(GeneralClipboard().Get("text/plain"), std::optional(std::vector<unsigned char>(copied.begin(), copied.end())));
    EXPECT_EQ(GeneralClipboard().Get("application/x-orvalis-test"), std::nullopt);

    EXPECT_EQ(CurrentSystemFeedback().KeyModifiers(), 0);

    QWidget window;
    window.resize(80, 40);
    window.show();
    ActivateApplication();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); }));
    EXPECT_EQ(ApplicationIsActive(), QGuiApplication::applicationState() == Qt::ApplicationActive);
}

}  // namespace
