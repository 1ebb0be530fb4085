// The web pane on the recording host: addresses, link and download policy,
// command links and the pages allowed to use them, statuses and their
// broadcasts, the script bridge, secondary windows and the status strip.

#include "framework/ui/CPWebView.h"

#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/UiTestSupport.h"

#include "framework/core/CPCommand.h"
#include "framework/core/CPPreferences.h"
#include "framework/ui/CPWindow.h"
#include "system/PreferencesDomain.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Enables every command and accepts it, so that whether a command ran depends on the pane alone;
// the list keeps their order and any repeats.
class RecordingHandler : public CPCommandHandler {
public:
    void BecomeTheTarget() override {}
    bool GetCommandState(unsigned long, bool* enabled, bool*) override
    {
        *enabled = true;
        return true;
    }
    bool DoCommand(unsigned long command) override
    {
        commands.push_back(command);
        return true;
    }
    std::vector<unsigned long> commands;
};

// Counts the pane's 'CMDN' 1 broadcasts.
class Counter : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        // Other messages and codes from the pane are ignored, so the counts in the tests are exact
        // numbers of this one broadcast.
        if (message == 'CMDN' && code == 1)
            ++count;
    }
    int count = 0;
};

// Counts the link clicks put to AcceptLinkClick.
class CountingWebView : public CPWebView {
public:
    using CPWebView::CPWebView;
    // Counts, then defers to the base class, so the policy under test stays that of CPWebView.
    bool AcceptLinkClick(const unsigned char* host, const unsigned char* path, const unsigned char* query) override
    {
        ++accepts;
        return CPWebView::AcceptLinkClick(host, path, query);
    }
    int accepts = 0;
};

// Two settings shared by the whole program are replaced for each test: the preferences domain, by
// one held in memory, and the application page folder. Both are put back in the destructor, so
// that no test sees the preferences or pages of another.
class WebViewTest : public RecordingHostsTest {
protected:
    // Installing a domain hands back the one it replaces, which is kept for the destructor to
    // reinstall.
    WebViewTest()
        : mPreferences(InstallPreferencesDomain(MakeMemoryPreferencesDomain())),
          mFolder(std::filesystem::path(::testing::TempDir()) / "orvalis-web-pages")
    {
        std::filesystem::create_directories(mFolder);
        CPWebView::SetApplicationPageFolder(mFolder);
    }
    ~WebViewTest() override
    {
        CPWebView::SetApplicationPageFolder({});
        InstallPreferencesDomain(std::move(mPreferences));
        // The overload taking an error code does not throw on a failed removal; an exception
        // leaving a destructor would end the test program.
        std::error_code error;
        std::filesystem::remove_all(mFolder, error);
    }

    // A page inside the application folder, with no host. The file itself is not created: the
    // tests use its path alone.
    CPWebPageOrigin OwnPage() const { return {true, true, "", (mFolder / "accueil.html").string()}; }
    static CPWebPageOrigin RemotePage(const std::string& host) { return {true, false, host, ""}; }
    // The cast is unchecked and relies on the fixture, under which panes are built on recording
    // hosts.
    static CPRecordingWebViewHost& HostOf(CPWebView& pane)
    {
        return *static_cast<CPRecordingWebViewHost*>(pane.GetWebViewHost());
    }
    static std::string StatusOf(CPWebView& pane)
    {
        // A length byte and up to 255 characters, the largest string the pane can hand back.
        unsigned char status[256];
        pane.GetStatus(status);
        return Bytes(status);
    }

    // The supervisor and the handler are fixture members, so they outlive the panes made in the
    // test bodies, which refer to them.
    CPPlateformWindowOwnerSupervisor supervisor;
    RecordingHandler handler;

private:
    // The domain that was in place before the test, not the one in memory.
    std::unique_ptr<PreferencesDomain> mPreferences;
    std::filesystem::path mFolder;
};

// A command link is known by its path and carries the command number in its query, so following
// this one runs command 12.
const CPWebLink kCommandLink{"", "/pages/callback", "CMD=12"};

TEST_F(WebViewTest, AddressesAreNormalisedOnlyWhenEmptyOrABareScheme)
{
    CPWebView pane(supervisor, nullptr, nullptr, 1, 0, 0, 400, 300, 0, &handler);
    const struct {
        std::string given;
        std::string loaded;
    } cases[] = {{"", "http://"},        {"HTTP:/", "http://"},
                 {"http:/", "http://"},  {"https://banque.example/compte?id=1", "https://banque.example/compte?id=1"},
                 {"http://", "http://"}, {"www.example.org", "www.example.org"}};
    for (const auto& c : cases) {
        pane.SetURL(PStr(c.given).bytes);
        EXPECT_EQ(HostOf(pane).Loads().back(), c.loaded) << c.given;
        unsigned char location[256];
        // The pane remembers the normalised address, not the text it was given.
        pane.GetURL(location);
        EXPECT_EQ(Bytes(location), c.loaded);
        EXPECT_FALSE(pane.LocationIsFile());
    }
    // A file path is loaded as it stands and marks the location as a file, which an address set
    // through SetURL does not.
    pane.SetFilePath(PStr("/tmp/page.html").bytes);
    EXPECT_TRUE(pane.LocationIsFile());
    EXPECT_TRUE(HostOf(pane).LastLoadWasFile());
    EXPECT_EQ(HostOf(pane).Loads().back(), "/tmp/page.html");
}

// The answer has three outcomes: a command link from an allowed page runs and is ignored as a
// link, an ordinary link is used, and a command link from any other page is ignored without
// running.
TEST_F(WebViewTest, CommandLinksRunOnlyFromPagesOfOurOwn)
{
    CPWebView pane(supervisor, nullptr, nullptr, 1, 0, 0, 400, 300, 0, &handler);
    CPRecordingWebViewHost& host = HostOf(pane);

    // An application page: the command runs and the link does not load.
    EXPECT_EQ(host.ClickLink(kCommandLink, OwnPage()), CPWebPolicy::ignore);
    EXPECT_EQ(handler.commands, std::vector<unsigned long>{12});

    // An empty query, or another path, is an ordinary link.
    EXPECT_EQ(host.ClickLink({"", "/pages/callback", ""}, OwnPage()), CPWebPolicy::use);
    // The query holds a command, but the path is not that of a command link, so it is not looked
    // at.
    EXPECT_EQ(host.ClickLink({"", "/pages/index.html", "cmd=12"}, OwnPage()), CPWebPolicy::use);
    EXPECT_EQ(handler.commands.size(), 1u);

    // Pages from elsewhere neither run nor load the link.
    handler.commands.clear();
    CPWebPageOrigin innerFrame = OwnPage();
    // Same file as the allowed page, but shown in an inner frame, which is enough to refuse the
    // command.
    innerFrame.mainFrame = false;
    CPWebPageOrigin outside = OwnPage();
    // The path begins with the page folder and then climbs out of it through "..", so comparing
    // the beginning of the text alone would wrongly accept it.
    outside.filePath = (std::filesystem::path(outside.filePath).parent_path() / ".." / "other.html").string();
    for (const CPWebPageOrigin& origin : {RemotePage("banque.example"), RemotePage(""), innerFrame, outside}) {
        EXPECT_EQ(host.ClickLink(kCommandLink, origin), CPWebPolicy::ignore) << origin.host << origin.filePath;
    }
    // Ignore is also the answer when a command runs, so the empty list is what proves that these
    // were refused.
    EXPECT_TRUE(handler.commands.empty());
}

// The preference holds host names separated by commas. The space after the comma is skipped and
// case does not count: Support.Example admits support.example.
TEST_F(WebViewTest, HostsListedInThePreferenceMayRunCommandLinks)
{
    CPWebView pane(supervisor, nullptr, nullptr, 1, 0, 0, 400, 300, 0, &handler);
    CPPreferences preferences(PStr("").bytes);
    ASSERT_TRUE(
        preferences.WritePreference(PStr(kCPWebCommandHostsKey).bytes, PStr("aide.example, Support.Example").bytes));
    EXPECT_EQ(HostOf(pane).ClickLink(kCommandLink, RemotePage("support.example")), CPWebPolicy::ignore);
    EXPECT_EQ(HostOf(pane).ClickLink(kCommandLink, RemotePage("evil.example")), CPWebPolicy::ignore);
    // Both clicks above answer ignore, so the single 12 is what tells the listed host from the
    // other one.
    EXPECT_EQ(handler.commands, std::vector<unsigned long>{12});
}

// The page is one that may run commands, but with nobody to run them the link is treated as an
// ordinary one.
TEST_F(WebViewTest, WithoutAHandlerACommandLinkLoads)
{
    CPWebView pane(supervisor, nullptr, nullptr, 1, 0, 0, 400, 300, 0, nullptr);
    EXPECT_EQ(HostOf(pane).ClickLink(kCommandLink, OwnPage()), CPWebPolicy::use);
}

// The extension is looked at first, whatever its case and without the query. A link it marks as a
// download does not reach AcceptLinkClick, which is asked about the others, here the pdf.
TEST_F(WebViewTest, DownloadsGoByExtensionAndMimeType)
{
    CountingWebView pane(supervisor, nullptr, nullptr, 1, 0, 0, 400, 300, 0, &handler);
    CPRecordingWebViewHost& host = HostOf(pane);
    EXPECT_EQ(host.ClickLink({"banque.example", "/releve.OFX", ""}, RemotePage("banque.example")),
              CPWebPolicy::download);
    EXPECT_EQ(host.ClickLink({"banque.example", "/a/b.csv", "x=1"}, RemotePage("banque.example")),
              CPWebPolicy::download);
    // Still zero after two downloads: the extension settled both.
    EXPECT_EQ(pane.accepts, 0);
    EXPECT_EQ(host.ClickLink({"banque.example", "/releve.pdf", ""}, RemotePage("banque.example")), CPWebPolicy::use);
    EXPECT_EQ(pane.accepts, 1);

    // Form submissions and reloads are not link clicks: always used.
    EXPECT_EQ(host.Navigate(kCommandLink, RemotePage("evil.example")), CPWebPolicy::use);
    EXPECT_EQ(host.Navigate({"", "/x.csv", ""}, RemotePage("evil.example")), CPWebPolicy::use);
    // The first navigation above carried a command, so this shows that it was loaded without being
    // run.
    EXPECT_TRUE(handler.commands.empty());

    const struct {
        const char* type;
        bool download;
    } types[] = {{"TEXT/PLAIN", true},
                 {"text/csv", true},
                 {"text/xml", true},
                 {"application/x-csv", true},
                 {"text/tab-separated-value", true},
                 {"text/html", false},
                 {"application/pdf", false},
                 {"", false}};
    // The address has no file name, so the type alone decides. TEXT/PLAIN shows that its case does
    // not count.
    for (const auto& t : types)
        EXPECT_EQ(pane.DownloadFile(PStr("http://x/").bytes, PStr(t.type).bytes), t.download) << t.type;
}

// During a load each event rewrites the status and broadcasts once. After the load has finished,
// late resource events do neither.
TEST_F(WebViewTest, StatusesFollowTheLoadAndBroadcast)
{
    CPWebView pane(supervisor, nullptr, nullptr, 1, 0, 0, 400, 300, 0, &handler);
    Counter counter;
    pane.AddListener(&counter, false);
    auto Status = [&] { return StatusOf(pane); };

    pane.PageLoadingStarted(PStr("http://a.example/").bytes);
    EXPECT_TRUE(pane.IsLoading());
    EXPECT_EQ(Status(), "Chargement de http://a.example/");
    pane.ResourceLoadingStarted(PStr("http://a.example/s.css").bytes);
    // A resource is awaited when it starts and shown as loading once it has finished.
    EXPECT_EQ(Status(), "Attente de http://a.example/s.css");
    pane.ResourceLoadingFinished(PStr("http://a.example/s.css").bytes);
    EXPECT_EQ(Status(), "Chargement de http://a.example/s.css");
    pane.ResourceLoadingFailed(PStr("introuvable").bytes);
    EXPECT_EQ(Status(), "Erreur lors du chargement de introuvable");
    // Leaving a link empties the status, loading or not.
    pane.MouseOverLink(PStr("http://a.example/b").bytes);
    pane.MouseOverLink(PStr("").bytes);
    EXPECT_EQ(Status(), "");
    // One for each of the six calls so far: the page start, three resource events, then entering
    // and leaving the link.
    EXPECT_EQ(counter.count, 6);

    pane.PageLoadingFinished();
    EXPECT_FALSE(pane.IsLoading());
    // The text is in Mac Roman, where \x8E is an e with an acute accent.
    EXPECT_EQ(Status(), "Chargement termin\x8E");
    // Taken after the end of the load, whose own broadcast is thus left out of the comparison.
    const int afterEnd = counter.count;
    pane.ResourceLoadingStarted(PStr("http://a.example/late.js").bytes);
    pane.ResourceLoadingFinished(PStr("http://a.example/late.js").bytes);
    pane.ResourceLoadingFailed(PStr("late").bytes);
    EXPECT_EQ(Status(), "Chargement termin\x8E");
    EXPECT_EQ(counter.count, afterEnd);

    // A title without title window only broadcasts.
    pane.PageTitleChanged(PStr("Banque").bytes);
    EXPECT_EQ(counter.count, afterEnd + 1);
}

// A load that fails or is stopped ends as a finished one does: the status
// shows the host's text, and the resources still arriving from it change
// nothing. Any later load starts afresh.
TEST_F(WebViewTest, AFailedOrStoppedLoadEndsTheLoadingAndShowsItsText)
{
    CPWebView pane(supervisor, nullptr, nullptr, 1, 0, 0, 400, 300, 0, &handler);
    Counter counter;
    pane.AddListener(&counter, false);
    auto Status = [&] { return StatusOf(pane); };
    // Both texts go through the same pane, so the second round also shows that a new load can
    // start after a failed one.
    for (const char* text : {"Chargement interrompu", "Chargement impossible : le moteur web manque"}) {
        pane.PageLoadingStarted(PStr("http://b.example/").bytes);
        ASSERT_TRUE(pane.IsLoading()) << text;
        // Counted after the start of the load, so that the one extra broadcast can come from the
        // failure alone.
        const int before = counter.count;
        pane.LoadingErrorOccured(PStr(text).bytes);
        EXPECT_FALSE(pane.IsLoading()) << text;
        EXPECT_EQ(Status(), text);
        EXPECT_EQ(counter.count, before + 1) << text;
        pane.ResourceLoadingStarted(PStr("http://b.example/late.js").bytes);
        pane.ResourceLoadingFailed(PStr("late").bytes);
        // The late resource events must leave the failure text in place, or the user would lose
        // the reason.
        EXPECT_EQ(Status(), text);
        EXPECT_EQ(counter.count, before + 1) << text;
    }
    // A failure before any load (the engine could not be made) is told too.
    CPWebView idle(supervisor, nullptr, nullptr, 2, 0, 0, 400, 300, 0, &handler);
    idle.LoadingErrorOccured(PStr("Chargement impossible").bytes);
    EXPECT_EQ(StatusOf(idle), "Chargement impossible");
    EXPECT_FALSE(idle.IsLoading());
}

TEST_F(WebViewTest, AnOverlongStatusIsCutAt255Bytes)
{
    CPWebView pane(supervisor, nullptr, nullptr, 1, 0, 0, 400, 300, 0, &handler);
    // The address is 17 + 238 = 255 bytes, the longest a string with a length byte can hold. With
    // the 14 bytes of "Chargement de " the status would be 269, so its last 14 bytes are dropped.
    const std::string url = "http://a.example/" + std::string(238, 'x');
    pane.PageLoadingStarted(PStr(url).bytes);
    unsigned char status[256];
    pane.GetStatus(status);
    EXPECT_EQ(Bytes(status), ("Chargement de " + url).substr(0, 255));
}

TEST_F(WebViewTest, ATitleWindowTakesThePageTitle)
{
    CPSubWebViewWindowOwner* owner = new CPSubWebViewWindowOwner(nullptr, supervisor);
    CPWebView pane(supervisor, owner->GetWindow(), nullptr, 1, 0, 0, -1, -1, 0x30, &handler);
    // The page title goes to the window named here; a pane without one merely broadcasts the
    // change.
    pane.SetTitleWindow(owner->GetWindow());
    pane.PageTitleChanged(PStr("Mes comptes").bytes);
    EXPECT_EQ(CPRecordingHostOf(*owner->GetWindow())->Title(), "Mes comptes");
    pane.SetTitleWindow(nullptr);
    delete owner;
}

// A null pointer stands for an argument not given, while an empty string is a real argument and
// must reach the function.
TEST_F(WebViewTest, TheScriptBridgePassesGivenArgumentsOnly)
{
    CPWebView pane(supervisor, nullptr, nullptr, 1, 0, 0, 400, 300, 0, &handler);
    CPRecordingWebViewHost& host = HostOf(pane);
    host.DefineFunction("f");
    EXPECT_TRUE(pane.CallJavaScriptFunction(PStr("f").bytes, PStr("").bytes, nullptr, nullptr, nullptr, nullptr));
    // An assertion, since the next line reads the first call and must not do so on an empty list.
    ASSERT_EQ(host.Calls().size(), 1u);
    EXPECT_EQ(host.Calls()[0].arguments, std::vector<std::string>{""});
    // A function that the page does not define makes the call fail.
    EXPECT_FALSE(pane.CallJavaScriptFunction(PStr("g").bytes, nullptr, nullptr, nullptr, nullptr, nullptr));

    // A string with its length byte first, holding "old". A failed read must leave the caller's
    // buffer as it was.
    unsigned char value[256] = {3, 'o', 'l', 'd'};
    EXPECT_FALSE(pane.GetJavaScriptVarValue(PStr("missing").bytes, value));
    EXPECT_EQ(Bytes(value), "old");
    // The literal is cut after \x8E because a hexadecimal escape takes every hex digit that
    // follows, and the b of "but" is one.
    EXPECT_TRUE(pane.SetJavaScriptVarValue(PStr("v").bytes, PStr("d\x8E"
                                                                 "but")
                                                                .bytes));
    EXPECT_TRUE(pane.GetJavaScriptVarValue(PStr("v").bytes, value));
    EXPECT_EQ(Bytes(value),
              "d\x8E"
              "but");
}

// The new pane sits directly in a window of its own, fills its content and takes the opener's
// command handler. It belongs to that window, so the test does not delete it.
TEST_F(WebViewTest, APageOpeningAWindowGetsAPaneFillingIt)
{
    CPWebView opener(supervisor, nullptr, nullptr, 1, 0, 0, 400, 300, 0, &handler);
    CPWebView* opened = HostOf(opener).OpenWindow();
    ASSERT_NE(opened, nullptr);
    auto* window = dynamic_cast<CPWindow*>(opened->GetParent());
    ASSERT_NE(window, nullptr);
    CPRecordingWindowHost* windowHost = CPRecordingHostOf(*window);
    EXPECT_EQ(windowHost->Kind(), 1);
    EXPECT_EQ(windowHost->Attributes(), 14);
    EXPECT_TRUE(windowHost->IsVisible());
    unsigned int id = 0;
    ASSERT_TRUE(window->GetSubPaneID(*opened, &id));
    EXPECT_EQ(id, 1u);
    // The sizes are compared with the content view rather than with fixed numbers, so the test
    // does not depend on the window's default size.
    const CPHostRect content = windowHost->RecordingContentView().Frame();
    const CPHostRect frame = FrameOf(*opened);
    EXPECT_EQ(frame.width, content.width);
    EXPECT_EQ(frame.height, content.height);
    EXPECT_EQ(opened->GetCommandHandler(), &handler);

    // Closing the window takes the pane and the window with it.
    CPGuardedHost<CPPaneHost> paneHost(opened->GetCocoaController());
    // The guards turn empty when their hosts are destroyed, so the end of both can be checked
    // without touching them. After the close, the opened, window and windowHost pointers no longer
    // point to anything.
    CPGuardedHost<CPWindowHost> windowGuard(windowHost);
    windowHost->UserClose();
    EXPECT_FALSE(paneHost);
    EXPECT_FALSE(windowGuard);

    // The opener does not depend on the window it opened and goes on working after the close.
    opener.SetStatus(PStr("encore l\x88").bytes);
    unsigned char status[256];
    opener.GetStatus(status);
    EXPECT_EQ(Bytes(status), "encore l\x88");
}

// The strip listens to the pane it was given: a new status there asks for a redraw, and one on
// another pane does not.
TEST_F(WebViewTest, TheStatusStripRedrawsForItsPaneOnly)
{
    CPWebView pane(supervisor, nullptr, nullptr, 1, 0, 0, 400, 300, 0, &handler);
    CPWebView other(supervisor, nullptr, nullptr, 2, 0, 0, 400, 300, 0, &handler);
    CPWebStatusView strip(pane, nullptr, nullptr, 3, 0, 300, 400, 20, 0, false);
    CPRecordingView* view = CPRecordingViewOf(strip);
    // Starts from a clear flag, so that a redraw asked for while the strip was being built is not
    // mistaken for an answer to a status.
    view->ClearNeedsDisplay();
    other.SetStatus(PStr("autre").bytes);
    EXPECT_FALSE(view->NeedsDisplay());
    pane.SetStatus(PStr("Chargement de x").bytes);
    EXPECT_TRUE(view->NeedsDisplay());

    CPRecordingGraphicEnv env;
    // The rectangle starts at 10, 20 instead of 0, 0, so text placed without regard to it would
    // land elsewhere.
    strip.DrawContents(&env, Rect{10, 20, 30, 420}, Rect{10, 20, 30, 420});
    EXPECT_EQ(env.GetTextSize(), 10);
    EXPECT_EQ(env.GetTextFace(), 0);
    EXPECT_EQ(env.GetForeColor().red, 0);
    const std::vector<std::string> drawn = env.Calls({"DrawLeftString"});
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], "DrawLeftString(26,24,\"Chargement de x\")");
}

// What follows the last slash or backslash is kept, then leading and trailing dots and control
// characters go, while accented letters stay. When nothing is left, as with "/etc/", which ends on
// its slash, the name is "download".
TEST(WebDownloadNames, SuggestedNamesBecomePlainFileNames)
{
    const struct {
        const char* suggested;
        const char* name;
    } cases[] = {{"../../x.csv", "x.csv"},
                 {"..\\..\\x.csv", "x.csv"},
                 {".bashrc", "bashrc"},
                 {"..", "download"},
                 {"", "download"},
                 {"/etc/", "download"},
                 {"rele\x01"
                  "ve.ofx",
                  "releve.ofx"},
                 {"Relev\xC3\xA9 mai.qif", "Relev\xC3\xA9 mai.qif"},
                 {"a.csv.", "a.csv"}};
    for (const auto& c : cases)
        EXPECT_EQ(CPWebSafeFileName(c.suggested), c.name) << c.suggested;
    // The first try keeps the plain name; numbers show from 2 on.
    EXPECT_EQ(CPWebNumberedFileName("x.csv", 1), "x.csv");
    EXPECT_EQ(CPWebNumberedFileName("x.csv", 2), "x (2).csv");
    // The number goes before the last extension only, so that the file keeps its type; a name
    // without extension gets it at the end.
    EXPECT_EQ(CPWebNumberedFileName("archive.tar.gz", 3), "archive.tar (3).gz");
    EXPECT_EQ(CPWebNumberedFileName("releve", 2), "releve (2)");
}

}  // namespace
