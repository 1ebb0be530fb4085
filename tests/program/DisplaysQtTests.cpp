// The displays of the display framework in the program, on the offscreen
// platform: the program starts on its own home page, read from the pages
// beside it; the about page receives the program's version; and a print
// preview display shows its page, white and framed, with the report's
// header written inside it.

#include "app/displays/ORVPageBands.h"
#include "app/displays/ORVMainWindowWebDisplay.h"
#include "app/displays/ORVPrintPreviewDisplay.h"
#include "app/main/ORVWiring.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/drawing/CPPrint.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "app/application/ORVResourceSets.h"
#include "framework/ui/CPView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "platform/qt/windows/QtApplicationMenu.h"
#include "tests/app/shell/ApplicationTestSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QEventLoop>
#include <QTest>
#include <QImage>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

class PagesApplication : public ORVCocoaApplication {
public:
    explicit PagesApplication(const CPFileSpec& applicationFile) : ORVCocoaApplication(applicationFile) {}
    void CheckApplicationVersion(bool) override {}
};

// A one-page report: the standard header and footer in their bands.
class HeaderReport : public CPPrintable {
public:
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override
    {
        Rect header{};
        Rect footer{};
        ORVGetDefaultHeaderRect(r, &header);
        ORVGetDefaultFooterRect(r, &footer);
        ORVPrintDefaultHeader(doc, page, env, header, PStr("Relev\x8E des comptes"), nullptr);
        ORVPrintDefaultFooter(doc, page, env, footer);
    }
};

class ReportDisplay : public ORVMainWindowPrintPreviewDisplay {
public:
    ReportDisplay(const ORVDisplayMakeArgs& args, CPLifeControler& life, CPPrintable& report,
                  ORVWindowPosSet& positions)
        : ORVMainWindowPrintPreviewDisplay(&args.window, args.documentID, args.displayID, args.container,
                                           args.window.GetSupervisor(), life, &report, CPPrintFormat(),
                                           CPString("Relev\x8E"), positions)
    {
        IPrintPreview(args.window.GetWindow(),
                      new CPContainerView(args.window.GetWindow(), args.container, 1, 0, 0, -1, -1, 48), true);
    }
};

// Runs the loop until `done` holds or the fail-safe limit has gone; whether
// it held. The engine's first start is slow on a loaded machine.
bool WaitFor(const std::function<bool()>& done)
{
    return WaitForEvent(done);
}

bool Loaded(ORVMainWindowWebDisplay& display)
{
    unsigned char status[256] = {0};
    display.GetWebView()->GetStatus(status);
    return !display.GetWebView()->IsLoading() && Bytes(status) == "Chargement termin\x8E";
}

class DisplaysInTheProgram : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        // The engine runs without sandbox nor GPU, its profile in the test's
        // folder.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-logging");
        mPreviousData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "data").string()));
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        const char* pages = std::getenv("ORV_PAGES");
        ASSERT_NE(pages, nullptr) << "ORV_PAGES names the program's pages";
        pagesFolder = root / "bin" / "Documentation" / "Documentation HTML";
        std::filesystem::create_directories(pagesFolder.parent_path());
        std::filesystem::copy(pages, pagesFolder, std::filesystem::copy_options::recursive);
        mPreviousRegistry = ORVSetMainWindowRegistryForTesting(&registry);
    }
    void TearDown() override
    {
        ORVSetMainWindowRegistryForTesting(mPreviousRegistry);
        qputenv("XDG_DATA_HOME", mPreviousData);
        ApplicationFixture::TearDown();
    }

    int Run(const std::function<void(ORVMainWindow&)>& started)
    {
        return RunOnFrontMainWindow(
            [this] { return std::make_unique<PagesApplication>(CPFileSpec(root / "bin" / "orvalis")); }, started, alerts);
    }

    // The program's own row of the wiring table fills the registry. The web
    // engine starts once a process: only one test shows web pages.
    static void RegisterHomeDisplays()
    {
        for (const ORVWiringRow& row : ORVWiringTable()) {
            if (std::string(row.seam).rfind("ORVMainWindowRegistry::RegisterDisplays 1-2,", 0) == 0)
                row.install();
        }
    }

    std::filesystem::path pagesFolder;
    ORVMainWindowRegistry registry;
    std::vector<std::string> alerts;

private:
    QByteArray mPreviousData;
    ORVMainWindowRegistry* mPreviousRegistry = nullptr;
};

// The web engine starts once a process, and no other test may start it
// again after: this one runs the program in a process of its own and
// reports from there.
TEST_F(DisplaysInTheProgram, TheProgramStartsOnItsOwnHomePageAndTheAboutPageShowsTheVersion)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RegisterHomeDisplays();
            std::string problems;
            auto check = [&](bool holds, const std::string& what) {
                if (!holds)
                    problems += what + "\n";
            };
            const int code = Run([&](ORVMainWindow& window) {
                auto* home = dynamic_cast<ORVMainWindowWelcomeDisplay*>(window.GetCurrentDisplay());
                check(home != nullptr && window.GetDisplayID() == 1, "the window does not show its home page");
                if (!home || !WaitFor([&] { return Loaded(*home); }))
                    return check(false, "the home page did not load");
                unsigned char text[256];
                home->GetWebView()->GetURL(text);
                const std::string address = Bytes(text);
                check(address == "file://" + std::string(QUrl::toPercentEncoding(
                                                 QString::fromStdString((pagesFolder / "accueil.html").string()), "/")),
                      "the home page is " + address);
                // The page's heading, reached by its id.
                check(home->GetWebView()->GetJavaScriptVarValue(PStr("welcome"), text) &&
                          Bytes(text) == "[object HTMLHeadingElement]",
                      "the home page has no heading");

                // "À propos d'Orvalis…", as the application menu sends it.
                QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::About);
                auto* about = dynamic_cast<ORVMainWindowAboutDisplay*>(window.GetCurrentDisplay());
                if (!about || !WaitFor([&] { return Loaded(*about); }))
                    return check(false, "the about page did not load");
                // The build's version, a number and no empty text.
                unsigned char version[256];
                text[0] = 0;
                check(about->GetWebView()->GetJavaScriptVarValue(PStr("version"), text) &&
                          Bytes(text) == Bytes(CPGetApplicationVersion(version)) &&
                          std::regex_match(Bytes(text), std::regex(R"(\d+\.\d+\.\d+)")),
                      "the about page lacks the version: \"" + Bytes(text) + "\"");
            });
            check(code == 0, "the run ended with " + std::to_string(code));
            check(alerts.empty(), "an alert came");
            std::fputs(problems.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(DisplaysInTheProgram, APreviewDisplayShowsAWhiteFramedPageWithItsHeaderInside)
{
    CPLifeControler life;
    HeaderReport report;
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    ORVWindowPosSet positions{storage};
    ReportDisplay* made = nullptr;
    registry.RegisterDisplays(200, 200, [&](const ORVDisplayMakeArgs& args) {
        made = new ReportDisplay(args, life, report, positions);
        return static_cast<ORVMainWindowDisplay*>(made);
    });
    QImage image;
    const int code = Run([&](ORVMainWindow& window) {
        window.SelectDisplay(200, false);
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->GetNbOfPages(), 1);
        made->ZoomTo(0);
        auto* view = dynamic_cast<QtHostView*>(made->GetHostPane()->GetCocoaView());
        ASSERT_NE(view, nullptr);
        // Grabbed once the page shows (its white), after the zoom's layout.
        WaitForEvent([&] {
            image = view->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) == qRgb(255, 255, 255))
                        return true;
            return false;
        });
        window.SelectDisplay(201, false);
    });
    EXPECT_EQ(code, 0);
    ASSERT_FALSE(image.isNull());

    // The page: the bounding box of the white pixels.
    QRect page;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                page |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(page.isEmpty());
    ASSERT_GT(page.width(), 100);
    ASSERT_GT(page.height(), 100);
    // Framed: a line darker than the grey around runs along each side.
    const int around = qGray(image.pixel(image.width() - 5, image.height() - 5));
    const QPoint steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const QPoint sides[] = {{page.left(), page.center().y()},
                            {page.right(), page.center().y()},
                            {page.center().x(), page.top()},
                            {page.center().x(), page.bottom()}};
    for (int side = 0; side < 4; ++side) {
        int darkest = 255;
        for (int distance = 1; distance <= 3; ++distance)
            darkest = std::min(darkest, qGray(image.pixel(sides[side] + steps[side] * distance)));
        EXPECT_LT(darkest, around - 5) << "side " << side;
    }
    // The header's text, centred in the page's top tenth; the footer's in its
    // bottom tenth.
    for (const bool top : {true, false}) {
        const int first = top ? page.top() : page.bottom() - page.height() / 10;
        int inkLeft = page.right();
        int inkRight = page.left();
        for (int y = first; y < first + page.height() / 10; ++y) {
            for (int x = page.left(); x <= page.right(); ++x) {
                if (qGray(image.pixel(x, y)) < 160) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
            }
        }
        ASSERT_LT(inkLeft, inkRight) << (top ? "no header text" : "no footer text");
        EXPECT_NEAR((inkLeft + inkRight) / 2.0, page.center().x(), page.width() / 10.0);
    }
}

}  // namespace
