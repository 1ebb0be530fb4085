// The web displays of the home tree: their panes and commands, the link
// policy that sends the program's own sites to the user's browser, the
// command links that only the program's pages may run, and the about page
// that receives the version.

#include "app/displays/ORVHomeDisplays.h"
#include "app/displays/ORVMainWindowWebDisplay.h"
#include "framework/core/CPPreferences.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/ui/CPTextControls.h"
#include "framework/ui/CPViewToolbarView.h"
#include "system/WebBrowser.h"
#include "tests/app/displays/DisplayTestSupport.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"
#include "tests/system/RecordingSystemDoubles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Tests in this fixture work on a real main window whose page views, browser and panels are
// recorders: a test selects a display, drives its page host or commands, then reads back what was
// loaded, handed over or shown. The displays take their addresses from members and preferences, so
// a test sets those first and calls Show afterwards.
class WebDisplay : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        gContainer = &container;
        container.htmlFolder = CPFileSpec(root / "pages");
        std::filesystem::create_directories(root / "pages");
        std::ofstream(root / "pages" / "accueil.html") << "<html></html>";
        CPWebView::SetApplicationPageFolder(root / "pages");
        // Addresses handed to the browser land in `opened`. The browser that was installed before
        // comes back from the call and is kept, because TearDown has to reinstall it for the tests
        // that follow.
        mPreviousBrowser = InstallWebBrowser(std::make_unique<RecordingWebBrowser>(opened));
        // Both callbacks capture the fixture and read `shop` and `declarationSite` when they are
        // called, not when they are registered. Assigning either member therefore affects the next
        // display selected, with no new registration.
        ORVRegisterHomeDisplays(
            registry,
            [this](unsigned char* address) {
                CPUtf8ToPString(shop, address);
                return !shop.empty();
            },
            [this] { return declarationSite; });
        // Opened last, once the container, the page folder, the browser and the registered
        // displays are all in place.
        window = Open();
    }
    void TearDown() override
    {
        // The window goes first, while the browser and page folder it was opened with are still
        // installed.
        delete window;
        InstallWebBrowser(std::move(mPreviousBrowser));
        CPWebView::SetApplicationPageFolder({});
        MainWindowFixture::TearDown();
    }

    // The display shown after selecting `displayID`; null when it is no web
    // display.
    ORVMainWindowWebDisplay* Show(short displayID)
    {
        window->SelectDisplay(displayID, true);
        // The cast also gives null when there is no current display, so a null result covers both
        // an identifier that builds nothing and a display of another class.
        return dynamic_cast<ORVMainWindowWebDisplay*>(window->GetCurrentDisplay());
    }
    static CPRecordingWebViewHost& PageHost(ORVMainWindowWebDisplay& display)
    {
        // Nothing is checked here: the cast holds only because the tests' web views are built on
        // the recording host.
        return static_cast<CPRecordingWebViewHost&>(*display.GetWebView()->GetCocoaController());
    }
    static bool Enabled(ORVMainWindowWebDisplay& display, unsigned long command)
    {
        bool enabled = false;
        bool marked = false;
        // A false return would mean the display does not know the command, which is different from
        // knowing it and having it off. EXPECT is used since ASSERT cannot stand in a function
        // that returns a value.
        EXPECT_TRUE(display.GetCommandState(command, &enabled, &marked)) << command;
        return enabled;
    }
    static void Set(const char* key, const std::string& value)
    {
        // Three buffers, because the name, key and text must all be alive at once during the
        // WritePreference call.
        unsigned char name[256];
        unsigned char keyText[256];
        unsigned char text[256];
        CPPreferences(CPUtf8ToPString("", name))
            .WritePreference(CPUtf8ToPString(key, keyText), CPUtf8ToPString(value, text));
    }
    std::string PageURL(const std::string& page)
    {
        std::string url;
        unsigned char path[256];
        // Asking the container keeps the expected address right wherever the test's root folder
        // lies.
        container.GetHTMLURL(CPUtf8ToPString(page, path), &url);
        return url;
    }

    std::vector<std::string> opened;
    // Empty by default, which makes the callback return false and the shop displays build nothing.
    std::string shop;
    std::string declarationSite = "https://declaration.example/";
    MemberGroup group;
    ORVMainWindow* window = nullptr;

private:
    std::unique_ptr<WebBrowser> mPreviousBrowser;
};

TEST_F(WebDisplay, WithoutToolbarThePageFillsTheDisplayAndTheAddressCommandsAreOff)
{
    ORVMainWindowWebDisplay* display = Show(101);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetToolbar(), nullptr);
    EXPECT_EQ(display->GetAddressField(), nullptr);
    EXPECT_EQ(FrameSides(FrameOf(display->GetWebView())), FrameSides(FrameOf(display->GetContainerView())));
    EXPECT_EQ(PageHost(*display).Loads(), (std::vector<std::string>{PageURL("presentation/index.html")}));

    display->DisplayURL(PStr("https://ailleurs.example/"));
    unsigned char field[256];
    EXPECT_EQ(Bytes(display->GetURLEditField(field)), "");
    EXPECT_FALSE(Enabled(*display, kORVWebGoToAddressCommand));
    EXPECT_FALSE(Enabled(*display, kORVWebOpenInBrowserCommand));
    // The command is off, yet DoCommand still returns true: it is claimed without effect. The
    // empty `opened` on the next line is what proves that nothing happened.
    EXPECT_TRUE(display->DoCommand(kORVWebOpenInBrowserCommand));
    EXPECT_TRUE(opened.empty());

    // The start page is the display's own, not the home page.
    display->GetWebView()->SetURL(PStr("https://ailleurs.example/"));
    ASSERT_TRUE(display->DoCommand(kORVWebStartPageCommand));
    EXPECT_EQ(PageHost(*display).Loads().back(), PageURL("presentation/index.html"));
}

TEST_F(WebDisplay, TheToolbarsAddressGoesToThePageOrToTheBrowser)
{
    ORVMainWindowWebDisplay* display = Show(103);
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->GetToolbar(), nullptr);
    EXPECT_EQ(display->GetToolbar()->GetNbOfItems(), 6u);
    // The page starts at 34, exactly the toolbar's height, so the two neither overlap nor leave a
    // gap.
    EXPECT_EQ(FrameOf(display->GetWebView()).y, 34);
    EXPECT_EQ(FrameOf(display->GetToolbar()).height, 34);

    // The field follows the page being loaded.
    display->GetWebView()->PageLoadingStarted(PStr("https://exemple.example/aide"));
    unsigned char field[256];
    EXPECT_EQ(Bytes(display->GetURLEditField(field)), "https://exemple.example/aide");
    EXPECT_TRUE(Enabled(*display, kORVWebGoToAddressCommand));
    EXPECT_TRUE(Enabled(*display, kORVWebOpenInBrowserCommand));
    ASSERT_TRUE(display->DoCommand(kORVWebOpenInBrowserCommand));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://exemple.example/aide"}));
    ASSERT_TRUE(display->DoCommand(kORVWebGoToAddressCommand));
    EXPECT_EQ(PageHost(*display).Loads().back(), "https://exemple.example/aide");
}

TEST_F(WebDisplay, NoWebDisplayOffersAPrintPreviewNorClosesTheWindow)
{
    for (short id : {1, 2, 101, 103, 405, 901}) {
        ORVMainWindowWebDisplay* display = Show(id);
        ASSERT_NE(display, nullptr) << id;
        EXPECT_FALSE(Enabled(*display, 930)) << id;
        EXPECT_TRUE(Enabled(*display, 9)) << id;
        bool enabled = false;
        bool marked = false;
        // Unlike the two commands above, which the display knows and answers for, closing is not
        // claimed at all: GetCommandState itself returns false, so Enabled cannot be used here.
        EXPECT_FALSE(display->GetCommandState(kCPCloseCommand, &enabled, &marked)) << id;
    }
}

TEST_F(WebDisplay, TheProgramsOwnSitesGoToTheBrowserWithTheLinksScheme)
{
    // The three settings match differently: the product and maker hosts are compared whole, the
    // store host by its beginning. So "ITUNES.example" matches "itunes.", while
    // "calderis.example.org" does not match "calderis.example" and stays in the page.
    Set(kORVWebProductHostKey, "www.orvalis.example");
    Set(kORVWebMakerHostKey, "calderis.example");
    Set(kORVWebStoreHostPrefixKey, "itunes.");
    ORVMainWindowWebDisplay* display = Show(103);
    ASSERT_NE(display, nullptr);
    struct Case {
        CPWebLink link;
        CPWebPolicy policy;
        const char* handed;  // null: nothing handed over
    };
    // Matching ignores case and the accent of the first host, but the address handed over keeps
    // the link's own spelling and scheme. The question mark is added only for a link with a query,
    // as "/achat" with "offre=2" shows against "/contact" without one.
    const Case cases[] = {
        {{"WWW.Orvalís.EXAMPLE", "/achat", "offre=2", "https"},
         CPWebPolicy::ignore,
         "https://WWW.Orvalís.EXAMPLE/achat?offre=2"},
        {{"calderis.example", "/contact", "", "http"}, CPWebPolicy::ignore, "http://calderis.example/contact"},
        {{"ITUNES.example", "", "", "https"}, CPWebPolicy::ignore, "https://ITUNES.example"},
        {{"calderis.example.org", "/", "", "https"}, CPWebPolicy::use, nullptr},
        {{"www.lcl.fr", "/", "", "https"}, CPWebPolicy::use, nullptr},
    };
    const CPWebPageOrigin remote{true, false, "www.lcl.fr", ""};
    for (const Case& c : cases) {
        // Cleared for each case, so that an earlier handover cannot satisfy or spoil a later one.
        opened.clear();
        EXPECT_EQ(PageHost(*display).ClickLink(c.link, remote), c.policy) << c.link.host;
        EXPECT_EQ(opened, c.handed ? std::vector<std::string>{c.handed} : std::vector<std::string>{}) << c.link.host;
    }
}

TEST_F(WebDisplay, CommandLinksRunOnlyFromTheProgramsOwnPages)
{
    ORVMainWindowWebDisplay* display = Show(1);
    ASSERT_NE(display, nullptr);
    const CPWebLink command{"", (root / "pages" / "callback").string(), "cmd=1025", "file"};
    const CPWebPageOrigin remote{true, false, "ailleurs.example", ""};
    const CPWebPageOrigin local{true, true, "", (root / "pages" / "accueil.html").string()};

    // Both clicks answer `ignore`, since the command address is never loaded as a page; only the
    // count of shown panels tells whether the command ran. The remote click comes first, while
    // that count is still zero.
    EXPECT_EQ(PageHost(*display).ClickLink(command, remote), CPWebPolicy::ignore);
    EXPECT_TRUE(panels.shown.empty()) << "a remote page ran the command";
    EXPECT_EQ(PageHost(*display).ClickLink(command, local), CPWebPolicy::ignore);
    EXPECT_EQ(panels.shown.size(), 1u) << "the open panel of command 1025";
}

TEST_F(WebDisplay, TheAboutPageGetsTheVersionThenShowsIt)
{
    ORVMainWindowWebDisplay* display = Show(2);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(PageHost(*display).Loads(), (std::vector<std::string>{PageURL("about.html")}));
    // Defined before the load ends, because the display runs its script from PageLoadingFinished.
    // The log must show the version set before the call, so that the page's function finds it.
    PageHost(*display).DefineFunction("updateContents");
    display->GetWebView()->PageLoadingFinished();
    unsigned char version[256];
    EXPECT_EQ(PageHost(*display).ScriptLog(),
              (std::vector<std::string>{"set version=" + CPPStringToUtf8(CPGetApplicationVersion(version)),
                                        "call updateContents"}));

    // The home page asks nothing of its page.
    ORVMainWindowWebDisplay* home = Show(1);
    ASSERT_NE(home, nullptr);
    home->GetWebView()->PageLoadingFinished();
    EXPECT_TRUE(PageHost(*home).ScriptLog().empty());
    EXPECT_TRUE(home->CanGoHome());
    home->GetWebView()->SetURL(PStr("https://ailleurs.example/"));
    home->DoGoHome();
    EXPECT_EQ(PageHost(*home).Loads().back(), PageURL("accueil.html"));
}

TEST_F(WebDisplay, EachSiteIsAnHttpsAddressAndTheMakersComesFromItsSetting)
{
    for (short id = 302; id <= 303; ++id) {
        ORVMainWindowWebDisplay* display = Show(id);
        ASSERT_NE(display, nullptr) << id;
        ASSERT_EQ(PageHost(*display).Loads().size(), 1u);
        EXPECT_EQ(PageHost(*display).Loads()[0].rfind("https://", 0), 0u) << id;
    }
    // Collects the 17 addresses from 401 to 417, so that two identifiers leading to the same site
    // are caught.
    std::vector<std::string> banks;
    for (short id = 401; id <= 417; ++id) {
        ORVMainWindowWebDisplay* display = Show(id);
        ASSERT_NE(display, nullptr) << id;
        ASSERT_NE(display->GetToolbar(), nullptr) << id;
        const std::string address = PageHost(*display).Loads().at(0);
        EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
        EXPECT_EQ(std::find(banks.begin(), banks.end(), address), banks.end()) << address << " twice";
        banks.push_back(address);
    }

    // Must come before the host is set. Once it is, selecting 301 again builds the display, with
    // the scheme and a final slash added around "calderis.example".
    EXPECT_EQ(Show(301), nullptr) << "no maker's site while its host is not set";
    Set(kORVWebMakerHostKey, "calderis.example");
    ORVMainWindowWebDisplay* maker = Show(301);
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(PageHost(*maker).Loads(), (std::vector<std::string>{"https://calderis.example/"}));

    EXPECT_EQ(PageHost(*Show(302)).Loads(), (std::vector<std::string>{"https://declaration.example/"}));
    // Display 302 was shown just before, yet selecting it again now gives null: the setting is
    // read at each selection.
    declarationSite.clear();
    EXPECT_EQ(Show(302), nullptr) << "no declaration site while its setting is empty";
}

TEST_F(WebDisplay, TheSupportPageIsTheLocalOneWithoutASupportAddress)
{
    ORVMainWindowWebDisplay* display = Show(901);
    // The cast checks the class and the presence of a display in one step, as a null pointer casts
    // to null.
    ASSERT_NE(dynamic_cast<ORVMainWindowSupportDisplay*>(display), nullptr);
    EXPECT_EQ(PageHost(*display).Loads(), (std::vector<std::string>{PageURL("noconnection.html")}));

    // The missing manuals build nothing.
    EXPECT_EQ(Show(102), nullptr);
    EXPECT_EQ(Show(106), nullptr);
}

TEST_F(WebDisplay, TheWebShopShowsTheGroupsAddressAndItsLoginPage)
{
    window->SetUserPreferences(&group, true);
    EXPECT_EQ(Show(3151), nullptr) << "no address, no display";
    shop = "https://boutique.example";
    ORVMainWindowWebDisplay* site = Show(3151);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(PageHost(*site).Loads(), (std::vector<std::string>{"https://boutique.example"}));
    ORVMainWindowWebDisplay* login = Show(3152);
    ASSERT_NE(login, nullptr);
    // The login page is the shop's address with "/login" appended; the shop's own page above uses
    // the address unchanged, with no slash added.
    EXPECT_EQ(PageHost(*login).Loads(), (std::vector<std::string>{"https://boutique.example/login"}));
    // Takes the group back from the window before TearDown deletes it.
    window->SetUserPreferences(nullptr, true);
}

}  // namespace
