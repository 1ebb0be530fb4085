// The web pane of the program, offscreen: the program links no web engine,
// so its first web pane loads the web module from the library folder beside
// the executable, and the pane then shows a local page and answers its
// script like any other; made by the program's factory, which waits for the
// first paint, the pane shows its place first and loads the engine once that
// place was painted. The program's print system does the same with the
// print module on the first question asked of it.

#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/drawing/CPPrintSystem.h"
#include "framework/ui/CPWebView.h"
#include "framework/ui/CPWindow.h"
#include "system/Modules.h"
#include "platform/qt/bridge/QtHostView.h"
#include "platform/qt/host/QtDeferredWebViewHost.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/host/QtModulePrintSystem.h"
#include "tests/program/ProgramRunSupport.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

std::string MappedFiles()
{
    std::ifstream maps("/proc/self/maps");
    return std::string(std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>());
}

// The engine reads these when it starts: no sandbox nor GPU on test
// machines, and its profile in the test's folder.
std::filesystem::path PrepareEngine()
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-logging");
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / ("orvalis-web-module-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "pages");
    return root;
}

// The test's folder, removed once everything after it has gone: the
// engine writes its profile there until the application ends.
struct EngineFolder {
    std::filesystem::path path = PrepareEngine();
    ~EngineFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

class WebPaneModuleTest : public ::testing::Test {
protected:
    WebPaneModuleTest()
    {
        mPreviousData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((mRoot.path / "data").string()));
        mPreviousHosts = CPSetHostFactory(&mHosts);
    }
    ~WebPaneModuleTest() override
    {
        CPSetHostFactory(mPreviousHosts);
        DeleteReleasedWidgets();
        qputenv("XDG_DATA_HOME", mPreviousData);
    }

    EngineFolder mRoot;
    // Then the application, before any widget, and gone with the test: the
    // program's runs make their own.
    ScopedQtApplication mApplication;
    QtHostFactory mHosts;
    QtTestWindow mWindow;
    CPPlateformWindowOwnerSupervisor mSupervisor;

private:
    QByteArray mPreviousData;
    CPHostFactory* mPreviousHosts = nullptr;
};

TEST_F(WebPaneModuleTest, TheFirstWebPaneLoadsTheModuleAndShowsAPage)
{
    const std::string module = ModuleFolder() + "/liborvalis_web.so";
    ASSERT_TRUE(std::filesystem::exists(module)) << module;
    if (MappedFiles().find("liborvalis_web.so") == std::string::npos) {
        // Nothing of the engine is mapped before the first web pane.
        EXPECT_EQ(MappedFiles().find("libQt6WebEngineCore"), std::string::npos);
    }

    auto pane = std::make_unique<CPWebView>(mSupervisor, &mWindow, nullptr, 1, 0, 0, 300, 200, 0x30, nullptr);
    ASSERT_NE(pane->GetWebViewHost(), nullptr);
    const std::string maps = MappedFiles();
    EXPECT_NE(maps.find("liborvalis_web.so"), std::string::npos);
    EXPECT_NE(maps.find("libQt6WebEngineCore"), std::string::npos);

    const std::filesystem::path page = mRoot.path / "pages" / "module.html";
    std::ofstream(page) << "<html><head><title>Module</title><script>window.answer = 'du module';</script></head>"
                           "<body>Page</body></html>";
    pane->SetFilePath(PStr(page.string()).bytes);
    unsigned char status[256] = {0};
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        pane->GetStatus(status);
        if (!pane->IsLoading() && Bytes(status) == "Chargement termin\x8E")
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(Bytes(status), "Chargement termin\x8E");

    unsigned char value[256];
    ASSERT_TRUE(pane->GetJavaScriptVarValue(PStr("answer").bytes, value));
    EXPECT_EQ(Bytes(value), "du module");
    pane.reset();
}

// The engine is mapped once a process: this test runs in a process of its
// own, where nothing has mapped it yet.
TEST_F(WebPaneModuleTest, APaneMadeBeforeTheEngineShowsItsPlaceAndLoadsTheEngineOnceThatPlaceWasPainted)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string problems;
            auto check = [&](bool holds, const std::string& what) {
                if (!holds)
                    problems += what + "\n";
            };
            auto engineMapped = [] { return MappedFiles().find("libQt6WebEngineCore") != std::string::npos; };
            mHosts.SetWebEngineAfterFirstPaint(true);
            check(!ModuleLoaded("web") && !engineMapped(), "the engine was mapped before the first pane");

            auto pane = std::make_unique<CPWebView>(mSupervisor, &mWindow, nullptr, 1, 0, 0, 300, 200, 0x30, nullptr);
            auto* host = dynamic_cast<QtDeferredWebViewHost*>(pane->GetWebViewHost());
            check(host != nullptr, "the pane's host does not wait for the paint");
            const std::filesystem::path page = mRoot.path / "pages" / "deferred.html";
            std::ofstream(page) << "<html><head><title>Plus tard</title><script>window.answer = 'plus tard';"
                                   "</script></head><body>Page</body></html>";
            pane->SetFilePath(PStr(page.string()).bytes);
            // The page waits, and says so; no script runs on a page not there.
            unsigned char status[256] = {0};
            pane->GetStatus(status);
            check(pane->IsLoading() && Bytes(status) == "Chargement de file://" + page.string(),
                  "the waiting page's status is \"" + Bytes(status) + "\"");
            unsigned char value[256] = {0};
            check(!pane->GetJavaScriptVarValue(PStr("answer").bytes, value), "a script ran before the engine");
            check(!engineMapped(), "the engine was mapped before the pane's place was painted");

            // Shown: the place paints, the engine loads one event later and
            // the page with it, inside the place.
            mWindow.Widget()->show();
            check(WaitForEvent([&] { return host && host->IsPlacePainted(); }), "the place was never painted");
            const bool loaded = WaitForEvent([&] {
                pane->GetStatus(status);
                return !pane->IsLoading() && Bytes(status) == "Chargement termin\x8E";
            });
            check(loaded, "the page did not load: \"" + Bytes(status) + "\"");
            check(engineMapped() && MappedFiles().find("liborvalis_web.so") != std::string::npos,
                  "the engine is not mapped after the page loaded");
            CPWebViewHost* engine = host ? host->EngineHost() : nullptr;
            const QWidget* place = static_cast<QtHostView*>(pane->GetCocoaView())->Widget();
            check(engine && static_cast<QtHostView&>(engine->View()).Widget()->parentWidget() == place,
                  "the engine's view is not in the pane's place");
            check(pane->GetJavaScriptVarValue(PStr("answer").bytes, value) && Bytes(value) == "plus tard",
                  "the page's script did not answer");
            pane.reset();
            std::fputs(problems.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The child ends at once, so its own folder, named after its process, is
    // left to this side to take away.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(::testing::TempDir(), error)) {
        if (entry.path().filename().string().rfind("orvalis-web-module-", 0) == 0 && entry.path() != mRoot.path)
            std::filesystem::remove_all(entry.path(), error);
    }
}

TEST(PrintModule, TheFirstSessionLoadsTheModule)
{
    ScopedQtApplication application;
    const std::string module = ModuleFolder() + "/liborvalis_print.so";
    ASSERT_TRUE(std::filesystem::exists(module)) << module;

    QtModulePrintSystem system;
    const std::unique_ptr<CPPrintSystemSession> session = system.CreateSession();
    EXPECT_TRUE(session) << system.LoadError();
    EXPECT_EQ(system.LoadError(), "");
    const std::string maps = MappedFiles();
    EXPECT_NE(maps.find(module), std::string::npos);
    EXPECT_NE(maps.find("libQt6PrintSupport"), std::string::npos);
}

}  // namespace
