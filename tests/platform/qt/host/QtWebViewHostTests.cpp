// The web pane on QtWebEngine, offscreen, on local pages of a temporary
// folder (no network): statuses, the script bridge and the border script,
// command links and the pages allowed to run them, downloads and their
// names, script dialogs titled with the page's host, new windows, printing.

#include "platform/qt/web/QtWebViewHost.h"

#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/core/CPCommand.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPWebView.h"
#include "framework/ui/CPWindow.h"
#include "platform/qt/dialogs/QtDialogService.h"
#include "platform/qt/host/QtHostFactory.h"
#include "tests/framework/core/CPRecordingDialogs.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtPrintSupport/QPrinter>
#include <QtWebEngineCore/QWebEngineDownloadRequest>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A printer into a PDF file.
std::unique_ptr<QPrinter> PdfPrinter(const std::filesystem::path& pdf)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdf.string()));
    return printer;
}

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

// Keeps what the host tells of downloads, and may choose their destination.
class DownloadingWebView : public CPWebView {
public:
    using CPWebView::CPWebView;
    void DownloadDidFinish(long, const unsigned char* url) override { finished.push_back(Bytes(url)); }
    void LoadingErrorOccured(const unsigned char* text) override
    {
        errors.push_back(Bytes(text));
        CPWebView::LoadingErrorOccured(text);
    }
    bool GetDownloadDestination(long, const unsigned char*, CPFileSpec* folder, unsigned char* name, bool*) override
    {
        if (destination.empty())
            return false;
        *folder = CPFileSpec(destination.parent_path());
        const std::string file = destination.filename().string();
        name[0] = static_cast<unsigned char>(file.size());
        file.copy(reinterpret_cast<char*>(name + 1), file.size());
        return true;
    }
    CPWebView* OpenNewWebView(const unsigned char* url) override
    {
        opened = CPWebView::OpenNewWebView(url);
        return opened;
    }
    std::vector<std::string> finished;
    std::vector<std::string> errors;  // the loads that failed or were stopped
    std::filesystem::path destination;
    CPWebView* opened = nullptr;
};

// Runs the event loop until `done` or the time is out; the engine's
// messages are served without pause meanwhile.
template <typename Done>
bool WaitUntil(Done done, int milliseconds)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// A local server that answers nothing until told: a page asked of it
// loads until it is stopped or answered.
class WaitingServer {
public:
    WaitingServer() : mSocket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (mSocket < 0 || ::bind(mSocket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(mSocket, 16) != 0 || ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        mUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }
    ~WaitingServer()
    {
        if (mSocket >= 0)
            ::close(mSocket);
    }
    WaitingServer(const WaitingServer&) = delete;
    WaitingServer& operator=(const WaitingServer&) = delete;

    // Empty when the server could not listen.
    const std::string& Url() const { return mUrl; }

    // Takes the first request, serving events meanwhile, and answers it with
    // the page; false when none came.
    bool Answer(const std::string& html)
    {
        int client = -1;
        std::string request;
        const bool asked = WaitUntil(
            [&] {
                if (client < 0)
                    client = ::accept4(mSocket, nullptr, nullptr, SOCK_NONBLOCK);
                char bytes[4096];
                for (ssize_t n; client >= 0 && (n = ::recv(client, bytes, sizeof bytes, 0)) > 0;)
                    request.append(bytes, static_cast<std::size_t>(n));
                return request.find("\r\n\r\n") != std::string::npos;
            },
            10000);
        if (asked) {
            const std::string answer = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                       std::to_string(html.size()) + "\r\nConnection: close\r\n\r\n" + html;
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
        if (client >= 0)
            ::close(client);
        return asked;
    }

private:
    int mSocket;
    std::string mUrl;
};

// The engine runs without sandbox and without GPU on test machines; both
// are read when the first page is made.
bool PrepareEngine()
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-logging");
    EnsureQtApplication();
    return true;
}

// The engine's profile serves every test of the run and goes at its end.
class WebProfileRemoval : public ::testing::Environment {
public:
    void TearDown() override
    {
        std::error_code error;
        std::filesystem::remove_all(std::filesystem::path(::testing::TempDir()) / "orvalis-web-profile", error);
    }
};
::testing::Environment* const kWebProfileRemoval = ::testing::AddGlobalTestEnvironment(new WebProfileRemoval);

class QtWebViewTest : public ::testing::Test {
protected:
    QtWebViewTest()
    {
        mRoot = std::filesystem::path(::testing::TempDir()) /
                ("orvalis-web-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot / "downloads");
        // One folder for every run: the profile outlives the tests.
        QtWebViewHost::SetProfileStoragePath(mRoot.parent_path() / "orvalis-web-profile");
        QtWebViewHost::SetDefaultDownloadFolder(mRoot / "downloads");
        CPWebView::SetApplicationPageFolder(mRoot / "pages");
        mPreviousHosts = CPSetHostFactory(&hosts);
        pane = std::make_unique<DownloadingWebView>(supervisor, &window, nullptr, 1, 0, 0, 300, 200, 0x30, &handler);
    }
    ~QtWebViewTest() override
    {
        pane.reset();
        DeleteReleasedWidgets();
        CPSetHostFactory(mPreviousHosts);
        CPWebView::SetApplicationPageFolder({});
        QtWebViewHost::SetDefaultDownloadFolder({});
        std::error_code error;
        std::filesystem::remove_all(mRoot, error);
    }

    QtWebViewHost& Host() const { return *static_cast<QtWebViewHost*>(pane->GetWebViewHost()); }
    std::string Status() const
    {
        unsigned char status[256];
        pane->GetStatus(status);
        return Bytes(status);
    }
    // Loads a page of the application's folder and waits for its end.
    void LoadPage(const std::string& name, const std::string& html)
    {
        WriteFile(mRoot / "pages" / name, html);
        pane->SetFilePath(PStr((mRoot / "pages" / name).string()).bytes);
        ASSERT_TRUE(WaitForLoad());
    }
    // Loads a page that opens a window of its own: the window's pane, null
    // when none came.
    CPWebView* OpenedWindowPane()
    {
        LoadPage("opener.html", "<html><body>o</body></html>");
        RunScript("window.open('about:blank', '_blank')");
        EXPECT_TRUE(WaitUntil([&] { return pane->opened != nullptr; }, 5000));
        return pane->opened;
    }
    bool WaitForLoad()
    {
        return WaitUntil([&] { return !pane->IsLoading() && Status() == "Chargement termin\x8E"; }, 10000);
    }
    // Runs a script in the page and lets the engine act on it.
    void RunScript(const QString& script)
    {
        bool done = false;
        Host().Page()->runJavaScript(script, [&](const QVariant&) { done = true; });
        EXPECT_TRUE(WaitUntil([&] { return done; }, 5000)) << script.toStdString();
    }
    std::string Variable(const std::string& name)
    {
        unsigned char value[256];
        return pane->GetJavaScriptVarValue(PStr(name).bytes, value) ? Bytes(value) : std::string("<none>");
    }

    // First: the engine and the application before any widget.
    bool mPrepared = PrepareEngine();
    QtHostFactory hosts;
    QtTestWindow window;
    CPPlateformWindowOwnerSupervisor supervisor;
    RecordingHandler handler;
    std::unique_ptr<DownloadingWebView> pane;
    std::filesystem::path mRoot;

private:
    CPHostFactory* mPreviousHosts;
};

TEST_F(QtWebViewTest, ALocalPageLoadsAndTalksThroughTheScriptBridge)
{
    LoadPage("bridge.html",
             "<html><head><title>Pont</title><script>"
             "function f() { window.got = arguments.length + ':' + arguments[0]; }"
             "function borders() { window.bw = document.getElementById('i').style.borderWidth; }"
             "</script></head><body><input id='i'></body></html>");
    EXPECT_EQ(Status(), "Chargement termin\x8E");

    EXPECT_TRUE(pane->CallJavaScriptFunction(PStr("f").bytes, PStr("").bytes, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(Variable("got"), "1:");
    EXPECT_FALSE(pane->CallJavaScriptFunction(PStr("absent").bytes, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(Variable("absent"), "<none>");
    EXPECT_TRUE(pane->SetJavaScriptVarValue(PStr("v").bytes, PStr("d\x8E"
                                                                  "but")
                                                                 .bytes));
    EXPECT_EQ(Variable("v"),
              "d\x8E"
              "but");

    // The border script ran after the load.
    EXPECT_TRUE(pane->CallJavaScriptFunction(PStr("borders").bytes, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(Variable("bw"), "thin");

    RunScript(
        "var p = document.body.appendChild(document.createElement('p')); p.textContent = 'choisi'; "
        "document.getSelection().selectAllChildren(p);");
    EXPECT_TRUE(WaitUntil([&] { return !Host().SelectedText().empty(); }, 3000));
    unsigned char selected[256];
    EXPECT_EQ(Bytes(pane->GetSelectedText(selected)), "choisi");
}

TEST_F(QtWebViewTest, CommandLinksRunFromApplicationPagesOnly)
{
    LoadPage("menu.html", "<html><body><a id='l' href='callback?CMD=12'>go</a></body></html>");
    const QUrl before = Host().Page()->url();
    RunScript("document.getElementById('l').click()");
    EXPECT_TRUE(WaitUntil([&] { return !handler.commands.empty(); }, 3000));
    EXPECT_EQ(handler.commands, std::vector<unsigned long>{12});
    EXPECT_EQ(Host().Page()->url(), before);

    // The same link on a page from another host is neither run nor loaded.
    handler.commands.clear();
    Host().Page()->setHtml("<html><body><a id='l' href='callback?cmd=12'>go</a></body></html>",
                           QUrl("http://banque.example/"));
    ASSERT_TRUE(WaitForLoad());
    // The load signal may still be the first page's on a busy machine.
    ASSERT_TRUE(WaitUntil([&] { return Host().Page()->url().host() == "banque.example"; }, 5000));
    RunScript("document.getElementById('l').click()");
    WaitUntil([] { return false; }, 200);
    // On a busy machine the engine may take seconds to end the refused
    // navigation, the page's address reading empty meanwhile: what counts is
    // that the page stays and that no command ran.
    EXPECT_TRUE(WaitUntil(
        [&] { return !pane->IsLoading() && Host().Page()->url().host() == "banque.example"; }, 20000));
    EXPECT_TRUE(handler.commands.empty());
    EXPECT_EQ(Host().Page()->url().host(), "banque.example");
}

TEST_F(QtWebViewTest, DownloadsNeverReplaceAFileOfTheDefaultFolder)
{
    WriteFile(mRoot / "pages" / "data" / "x.csv", "new;1\n");
    WriteFile(mRoot / "downloads" / "x.csv", "old;0\n");
    LoadPage("links.html", "<html><body><a id='l' href='data/x.csv'>x</a></body></html>");
    const QUrl page = Host().Page()->url();
    RunScript("document.getElementById('l').click()");
    ASSERT_TRUE(WaitUntil([&] { return pane->finished.size() == 1; }, 10000));
    EXPECT_EQ(ReadFile(mRoot / "downloads" / "x (2).csv"), "new;1\n");
    EXPECT_EQ(ReadFile(mRoot / "downloads" / "x.csv"), "old;0\n");
    EXPECT_EQ(Host().Page()->url(), page);

    // A suggested name with a way up lands in the folder under its own name.
    Host().StartDownload(QUrl::fromLocalFile(QString::fromStdString((mRoot / "pages" / "data" / "x.csv").string())),
                         "../../y.csv");
    ASSERT_TRUE(WaitUntil([&] { return pane->finished.size() == 2; }, 10000));
    EXPECT_EQ(ReadFile(mRoot / "downloads" / "y.csv"), "new;1\n");
    EXPECT_FALSE(std::filesystem::exists(mRoot / "y.csv"));
    EXPECT_FALSE(std::filesystem::exists(mRoot.parent_path() / "y.csv"));

    // Nothing is left under a temporary name.
    for (const auto& entry : std::filesystem::directory_iterator(mRoot / "downloads"))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST_F(QtWebViewTest, APlainTextPageIsDownloadedAndThePageGoesBack)
{
    LoadPage("start.html", "<html><body>start</body></html>");
    const QUrl start = Host().Page()->url();
    WriteFile(mRoot / "pages" / "notes.txt", "des notes\n");
    // The pane chooses this destination: its file is replaced.
    pane->destination = mRoot / "chosen" / "notes.txt";
    WriteFile(pane->destination, "ancien\n");
    pane->SetFilePath(PStr((mRoot / "pages" / "notes.txt").string()).bytes);
    ASSERT_TRUE(WaitUntil([&] { return pane->finished.size() == 1; }, 10000));
    EXPECT_EQ(ReadFile(pane->destination), "des notes\n");
    EXPECT_TRUE(WaitUntil([&] { return Host().Page()->url() == start; }, 5000));
}

// Each pane's downloads reach that pane, whichever page the engine
// reports for them.
TEST_F(QtWebViewTest, TwoPanesEachGetTheirOwnDownloads)
{
    auto second = std::make_unique<DownloadingWebView>(supervisor, &window, nullptr, 2, 0, 0, 300, 200, 0x30, &handler);
    second->destination = mRoot / "second" / "x.csv";
    pane->destination = mRoot / "first" / "x.csv";
    WriteFile(mRoot / "pages" / "x.csv", "a;1\n");
    WriteFile(mRoot / "pages" / "y.txt", "b\n");
    LoadPage("start.html", "<html><body>start</body></html>");

    // A file loaded as a page, which the engine downloads or the pane's
    // type rule does, and a file the other pane asks for afterwards.
    second->SetFilePath(PStr((mRoot / "pages" / "x.csv").string()).bytes);
    ASSERT_TRUE(WaitUntil([&] { return second->finished.size() == 1; }, 10000));
    EXPECT_EQ(ReadFile(second->destination), "a;1\n");
    EXPECT_TRUE(pane->finished.empty());

    pane->destination = mRoot / "first" / "y.txt";
    pane->SetFilePath(PStr((mRoot / "pages" / "y.txt").string()).bytes);
    ASSERT_TRUE(WaitUntil([&] { return pane->finished.size() == 1; }, 10000));
    EXPECT_EQ(ReadFile(pane->destination), "b\n");
    EXPECT_EQ(second->finished.size(), 1u);
    second.reset();
    DeleteReleasedWidgets();
}

// A page's own downloads pass no navigation: a link with a download name
// and a file its script made reach the pane showing the page's origin,
// and no pane when two show it.
TEST_F(QtWebViewTest, APageDownloadsItsOwnFilesUnlessTwoPanesShowItsOrigin)
{
    WriteFile(mRoot / "pages" / "data" / "q.csv", "q;1\n");
    LoadPage("own.html", "<html><body><a id='l' href='data/q.csv' download='r.csv'>x</a></body></html>");
    const QString blob =
        "var b = new Blob(['w;2'], {type: 'text/csv'}); var a = document.createElement('a'); "
        "a.href = URL.createObjectURL(b); a.download = 'w.csv'; document.body.appendChild(a); a.click();";
    RunScript("document.getElementById('l').click()");
    ASSERT_TRUE(WaitUntil([&] { return pane->finished.size() == 1; }, 10000));
    RunScript(blob);
    ASSERT_TRUE(WaitUntil([&] { return pane->finished.size() == 2; }, 10000));
    EXPECT_EQ(ReadFile(mRoot / "downloads" / "r.csv"), "q;1\n");
    EXPECT_EQ(ReadFile(mRoot / "downloads" / "w.csv"), "w;2");

    auto second = std::make_unique<DownloadingWebView>(supervisor, &window, nullptr, 2, 0, 0, 300, 200, 0x30, &handler);
    WriteFile(mRoot / "pages" / "other.html", "<html><body>o</body></html>");
    second->SetFilePath(PStr((mRoot / "pages" / "other.html").string()).bytes);
    ASSERT_TRUE(WaitUntil(
        [&] {
            return !second->IsLoading() &&
                   !static_cast<QtWebViewHost*>(second->GetWebViewHost())->Page()->url().isEmpty();
        },
        10000));
    int cancelled = 0;
    QObject receiver;
    QObject::connect(Host().Page()->profile(), &QWebEngineProfile::downloadRequested, &receiver,
                     [&](QWebEngineDownloadRequest* request) {
                         if (request->state() == QWebEngineDownloadRequest::DownloadCancelled)
                             ++cancelled;
                     });
    RunScript(blob);
    ASSERT_TRUE(WaitUntil([&] { return cancelled == 1; }, 10000));
    EXPECT_EQ(pane->finished.size(), 2u);
    EXPECT_TRUE(second->finished.empty());
    second.reset();
    DeleteReleasedWidgets();
}

// The engine reports no page for a download whose page went before the
// request came (a download asked for just before the page moved on). The
// request still reaches the pane that awaits its address; any other, and
// one from a page of no pane, is cancelled.
TEST_F(QtWebViewTest, ADownloadWhosePageWentReachesThePaneAwaitingIt)
{
    // The pane shows a page of another origin than the files.
    Host().Page()->setHtml("<html><body>x</body></html>", QUrl("http://banque.example/"));
    ASSERT_TRUE(WaitForLoad());
    ASSERT_TRUE(WaitUntil([&] { return Host().Page()->url().host() == "banque.example"; }, 5000));
    QWebEngineProfile* profile = Host().Page()->profile();
    struct Case {
        const char* file;
        bool keepPage;
        bool awaited;
    } const cases[] = {{"gone.csv", false, false}, {"other.csv", true, false}, {"awaited.csv", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = mRoot / "pages" / c.file;
        WriteFile(file, "z;9\n");
        const QUrl url = QUrl::fromLocalFile(QString::fromStdString(file.string()));
        // As the pane's page does when it lets a navigation through.
        if (c.awaited) {
            ASSERT_TRUE(Host().AcceptNavigation(url, false, true));
        }
        std::optional<QWebEngineDownloadRequest::DownloadState> state;
        QObject receiver;
        // After the host's own handler, which was connected first.
        QObject::connect(profile, &QWebEngineProfile::downloadRequested, &receiver,
                         [&](QWebEngineDownloadRequest* request) {
                             if (request->url() == url)
                                 state = request->state();
                         });
        auto page = std::make_unique<QWebEnginePage>(profile);
        page->download(url);
        if (!c.keepPage)
            page.reset();
        ASSERT_TRUE(WaitUntil([&] { return state.has_value(); }, 10000));
        if (!c.awaited) {
            EXPECT_EQ(*state, QWebEngineDownloadRequest::DownloadCancelled);
            continue;
        }
        EXPECT_EQ(*state, QWebEngineDownloadRequest::DownloadInProgress);
        ASSERT_TRUE(WaitUntil([&] { return pane->finished.size() == 1; }, 10000));
        EXPECT_EQ(pane->finished.front(), url.toString().toStdString());
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(mRoot / "downloads"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"awaited.csv"});
    EXPECT_EQ(ReadFile(mRoot / "downloads" / "awaited.csv"), "z;9\n");
}

TEST_F(QtWebViewTest, ScriptDialogsNameThePageHost)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    Host().Page()->setHtml("<html><body>x</body></html>", QUrl("http://orvalis.test/page"));
    ASSERT_TRUE(WaitForLoad());
    // The alert's OK, the confirmation cancelled, the first prompt
    // confirmed, the second cancelled.
    dialogs.answers = {true, false, true, false};
    dialogs.typed = {"abc", "zzz"};
    RunScript(
        "alert('Bonjour'); window.c = String(confirm('Sûr ?'));"
        "window.p1 = String(prompt('Nom ?', 'x')); window.p2 = String(prompt('Encore ?', 'y'));");
    ASSERT_EQ(dialogs.shown.size(), 4u);
    for (const auto& shown : dialogs.shown)
        EXPECT_EQ(shown.title, "orvalis.test");
    EXPECT_EQ(dialogs.shown[0].message, "Bonjour");
    EXPECT_EQ(dialogs.shown[2].answer, "x");
    EXPECT_EQ(Variable("c"), "false");
    // A cancelled prompt gives the page no text.
    EXPECT_EQ(Variable("p1"), "abc");
    EXPECT_EQ(Variable("p2"), "null");
}

TEST_F(QtWebViewTest, APageOpensAWindowThatClosesWithItsPane)
{
    CPWebView* opened = OpenedWindowPane();
    ASSERT_NE(opened, nullptr);
    auto* window = dynamic_cast<CPWindow*>(opened->GetParent());
    ASSERT_NE(window, nullptr);
    unsigned int id = 0;
    ASSERT_TRUE(window->GetSubPaneID(*opened, &id));
    EXPECT_EQ(id, 1u);
    EXPECT_TRUE(window->IsVisible());
    const CPHostRect content = window->GetCocoaController()->ContentView().Frame();
    EXPECT_EQ(opened->GetCocoaView()->Frame().width, content.width);
    EXPECT_EQ(opened->GetCocoaView()->Frame().height, content.height);

    // Closing the window's owner takes the pane and the window with it.
    CPGuardedHost<CPPaneHost> openedHost(opened->GetCocoaController());
    CPGuardedHost<CPWindowHost> windowHost(window->GetCocoaController());
    delete window->GetWindowOwner();
    DeleteReleasedWidgets();
    EXPECT_FALSE(openedHost);
    EXPECT_FALSE(windowHost);

    EXPECT_TRUE(pane->SetJavaScriptVarValue(PStr("still").bytes, PStr("here").bytes));
    EXPECT_EQ(Variable("still"), "here");
}

TEST_F(QtWebViewTest, PrintingFitsThePageAtZeroMargins)
{
    LoadPage("print.html", "<html><body><h1>Relev\xC3\xA9</h1></body></html>");
    QPrinter printer(QPrinter::HighResolution);
    const std::filesystem::path pdf = mRoot / "page.pdf";
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(Host().PrintTo(printer));
    EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Point), QMarginsF(0, 0, 0, 0));
    EXPECT_GT(std::filesystem::file_size(pdf), 500u);
    EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");
}

// The wait for the engine's print serves every event: the window may close
// then, taking the pane and its host, or the pane let go of its host. The
// print still ends, into its file, and the view goes once it is done.
TEST_F(QtWebViewTest, APrintEndsWhenItsPaneGoesOrUnbindsDuringIt)
{
    struct Case {
        const char* name;
        bool deletePane;  // else only unbound
    };
    for (const Case& c : {Case{"pane deleted", true}, Case{"host unbound", false}}) {
        SCOPED_TRACE(c.name);
        pane = std::make_unique<DownloadingWebView>(supervisor, &window, nullptr, 1, 0, 0, 300, 200, 0x30, &handler);
        LoadPage("print.html", "<html><body><h1>Relev\xC3\xA9</h1></body></html>");
        const std::filesystem::path pdf = mRoot / (std::string(c.name) + ".pdf");
        const auto printer = PdfPrinter(pdf);
        QtWebViewHost& host = Host();
        CPGuardedHost<QtWebViewHost> guard(&host);
        QPointer<QWebEngineView> view = host.WebView();
        bool left = false;
        // Queued before the print starts: the first event its wait serves.
        QTimer::singleShot(0, [&] {
            if (c.deletePane)
                pane.reset();
            else
                host.SetCPPane(nullptr);
            left = true;
        });
        EXPECT_TRUE(host.PrintTo(*printer));
        EXPECT_TRUE(left);
        EXPECT_GT(std::filesystem::file_size(pdf), 500u);
        EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");
        DeleteReleasedWidgets();
        EXPECT_EQ(bool(guard), !c.deletePane);
        EXPECT_EQ(bool(view), !c.deletePane);
    }
}

// The same through a window of its own: its owner closes it while its
// page prints.
TEST_F(QtWebViewTest, AWindowClosedWhileItsPagePrintsLetsThePrintEnd)
{
    CPWebView* opened = OpenedWindowPane();
    ASSERT_NE(opened, nullptr);
    auto* window = dynamic_cast<CPWindow*>(opened->GetParent());
    ASSERT_NE(window, nullptr);
    auto* host = static_cast<QtWebViewHost*>(opened->GetWebViewHost());
    ASSERT_TRUE(WaitUntil([&] { return !opened->IsLoading(); }, 10000));
    CPGuardedHost<QtWebViewHost> guard(host);
    CPGuardedHost<CPWindowHost> windowHost(window->GetCocoaController());
    QPointer<QWebEngineView> view = host->WebView();
    const std::filesystem::path pdf = mRoot / "window.pdf";
    const auto printer = PdfPrinter(pdf);
    QTimer::singleShot(0, [&] { delete window->GetWindowOwner(); });
    EXPECT_TRUE(host->PrintTo(*printer));
    EXPECT_FALSE(guard);
    EXPECT_FALSE(windowHost);
    EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");
    DeleteReleasedWidgets();
    EXPECT_FALSE(view);
}

// The engine refuses a second print of the page while one runs and tells
// of it only by the first's end.
TEST_F(QtWebViewTest, ASecondPrintDuringTheFirstIsNotPrinted)
{
    LoadPage("print.html", "<html><body><h1>Relev\xC3\xA9</h1></body></html>");
    const auto first = PdfPrinter(mRoot / "first.pdf");
    const auto second = PdfPrinter(mRoot / "second.pdf");
    std::optional<bool> secondPrinted;
    QTimer::singleShot(0, [&] { secondPrinted = Host().PrintTo(*second); });
    EXPECT_TRUE(Host().PrintTo(*first));
    ASSERT_TRUE(secondPrinted.has_value());
    EXPECT_FALSE(*secondPrinted);
    EXPECT_EQ(ReadFile(mRoot / "first.pdf").substr(0, 5), "%PDF-");
    EXPECT_FALSE(std::filesystem::exists(mRoot / "second.pdf"));
}

// The Stop command is there while a page loads, and a page may print
// meanwhile: the stop waits for the end of the print, which is not lost,
// unless another page was asked for after it.
TEST_F(QtWebViewTest, StoppingALoadWhileThePagePrintsStopsItAfterThePrint)
{
    for (const bool thenAnother : {false, true}) {
        SCOPED_TRACE(thenAnother ? "then another page" : "stop only");
        pane = std::make_unique<DownloadingWebView>(supervisor, &window, nullptr, 1, 0, 0, 300, 200, 0x30, &handler);
        LoadPage("print.html", "<html><body><h1>Relev\xC3\xA9</h1></body></html>");
        WaitingServer stopped;
        WaitingServer another;
        ASSERT_FALSE(stopped.Url().empty());
        ASSERT_FALSE(another.Url().empty());
        pane->SetURL(PStr(stopped.Url()).bytes);
        ASSERT_TRUE(WaitUntil([&] { return pane->IsLoading(); }, 5000));
        const std::filesystem::path pdf = mRoot / "stopped.pdf";
        const auto printer = PdfPrinter(pdf);
        bool asked = false;
        QTimer::singleShot(0, [&] {
            pane->DoStopLoading();
            if (thenAnother)
                pane->SetURL(PStr(another.Url()).bytes);
            asked = true;
        });
        EXPECT_TRUE(Host().PrintTo(*printer));
        EXPECT_TRUE(asked);
        EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");
        if (!thenAnother) {
            EXPECT_TRUE(WaitUntil([&] { return !pane->errors.empty(); }, 10000));
            continue;
        }
        // The page asked for after the stop is answered after the print,
        // and shown.
        ASSERT_TRUE(another.Answer("<html><body>suite</body></html>"));
        EXPECT_TRUE(WaitUntil([&] { return Host().Page()->url().toString().toStdString() == another.Url(); }, 10000));
        EXPECT_TRUE(WaitForLoad());
    }
}

// The print panels change the shared printer, which a print may be using:
// while a page prints, neither opens, from its pane or another.
TEST_F(QtWebViewTest, ThePrintPanelsStayClosedWhileAPagePrints)
{
    LoadPage("print.html", "<html><body><h1>Relev\xC3\xA9</h1></body></html>");
    auto other = std::make_unique<DownloadingWebView>(supervisor, &window, nullptr, 2, 0, 0, 300, 200, 0x30, &handler);
    // Every panel that opens is noted and closed at once.
    std::vector<std::string> opened;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened.push_back(modal->metaObject()->className());
            modal->close();
        }
    });
    closer.start(1);
    struct Case {
        const char* name;
        CPWebView* asking;
        void (CPWebView::*panel)();
    } const cases[] = {{"print, same pane", pane.get(), &CPWebView::DoPrint},
                       {"page setup, same pane", pane.get(), &CPWebView::DoPageSetup},
                       {"print, other pane", other.get(), &CPWebView::DoPrint},
                       {"page setup, other pane", other.get(), &CPWebView::DoPageSetup}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path pdf = mRoot / (std::string(c.name) + ".pdf");
        const auto printer = PdfPrinter(pdf);
        bool asked = false;
        QTimer::singleShot(0, [&] {
            (c.asking->*c.panel)();
            asked = true;
        });
        EXPECT_TRUE(Host().PrintTo(*printer));
        EXPECT_TRUE(asked);
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");
    }
    // Once the print is done they open again.
    pane->DoPrint();
    other->DoPageSetup();
    EXPECT_EQ(opened, (std::vector<std::string>{"QPrintDialog", "QPageSetupDialog"}));
    other.reset();
    DeleteReleasedWidgets();
}

TEST(QtDialogServiceTitles, ATitledAlertShowsItsTitle)
{
    EnsureQtApplication();
    QtDialogService service;
    CPDialogService* previous = CPSetDialogService(&service);
    QString title;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            title = modal->windowTitle();
            modal->close();
        }
    });
    CPAlertDialog(PStr("Bonjour").bytes, PStr("banque.example").bytes);
    CPSetDialogService(previous);
    EXPECT_EQ(title, "banque.example");
}

}  // namespace
