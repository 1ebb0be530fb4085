// The bank web view on the web engine, offscreen: a local page links a
// statement file that a loopback server sends; the click downloads it into
// the run's private folder, and the file is filed into the account's folder
// of downloaded statements for the account chosen.
#include "app/account/reconciliation/ORVCompteWeb.h"
#include "app/group/document/ORVReleveInternetCompte.h"
#include "framework/core/CPBridge.h"
#include "platform/qt/host/QtHostFactory.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QByteArray>
#include <QEventLoop>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The same bytes serve as the HTTP body and as the text the filed statement must equal, 39 of them
// with the three line feeds. A conversion of line ends anywhere on the way would therefore fail
// the comparison.
constexpr const char* kStatement = "OFXHEADER:100\nDATA:OFXSGML\n<OFX></OFX>\n";

// Answers every request on the loopback interface with the statement, on a
// thread of its own, until it goes.
class StatementServer {
public:
    // Listens on a port the kernel picks and starts the thread as the last step. When a socket
    // call fails it returns early: Port() stays 0 and no thread runs, which the destructor allows
    // for.
    StatementServer()
    {
        mSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks for a free port, so that runs side by side do not collide. The number is
        // known only once getsockname below has written it into the same address structure.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (mSocket < 0 || ::bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(mSocket, 4) != 0 || ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        // The port comes back in network byte order and has to be turned round before it goes into
        // the page's link as text.
        mPort = ntohs(address.sin_port);
        mThread = std::thread([this] { Serve(); });
    }
    // The order matters: the flag ends the loop, join waits for it, and only then is the socket
    // closed, so Serve never polls a descriptor that is gone. An idle thread notices the flag
    // within about 50 ms.
    ~StatementServer()
    {
        mStop = true;
        if (mThread.joinable())
            mThread.join();
        if (mSocket >= 0)
            ::close(mSocket);
    }
    int Port() const { return mPort; }
    int Requests() const { return mRequests; }

private:
    void Serve()
    {
        while (!mStop) {
            pollfd waiting{mSocket, POLLIN, 0};
            // The 50 ms limit is what lets the loop see mStop when nobody connects. A timeout (0)
            // and an error (below 0) both just go round again.
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = ::accept(mSocket, nullptr, nullptr);
            if (client < 0)
                continue;
            std::string request;
            char buffer[1024];
            // The headers may arrive in several pieces, so they are gathered until the blank line
            // that ends them. A client that closes early or a failed read leaves the loop too, and
            // is still counted and answered.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            ++mRequests;
            const std::string body = kStatement;
            // The attachment disposition is what makes the engine download the link's target
            // instead of showing it, and it suggests the name releve.ofx. Content-Length is
            // computed from the body, 39 here.
            const std::string answer =
                "HTTP/1.1 200 OK\r\nContent-Type: application/x-ofx\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nContent-Disposition: attachment; filename=\"releve.ofx\"\r\n"
                "Connection: close\r\n\r\n" +
                body;
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int mSocket = -1;
    int mPort = 0;
    // The flag is written by the test's thread and read by the server's, the counter the other way
    // round, hence the atomics.
    std::atomic<bool> mStop{false};
    std::atomic<int> mRequests{0};
    std::thread mThread;
};

// The account's choice of accounts: the account itself; its folder of
// downloaded statements beside its file.
class OneAccountServices : public RecordingCompteServices {
public:
    // Each call is counted, so that the test can tell that one download asks for the accounts
    // exactly once. The answer is always the single account passed in.
    bool ChooseReleveInternetComptes(const CPFileSpec& compteFile, bool,
                                     std::vector<ORVReleveInternetCompte>& targets) override
    {
        ++choices;
        targets = {{compteFile, false, {}}};
        return true;
    }
    // The result says whether the folder exists afterwards, whatever `create` was. The error_code
    // overloads do not throw, so a folder that could not be made shows as false.
    bool GetRelevesInternetFolder(const CPFileSpec& compteFile, CPFileSpec* folder, bool create) override
    {
        *folder = CPFileSpec(DownloadFolder(compteFile));
        std::error_code error;
        if (create)
            fs::create_directories(folder->GetPath(), error);
        return fs::is_directory(folder->GetPath(), error);
    }
    // The name is a Pascal string, its length in byte 0, and is both read and rewritten. Only the
    // extension survives: "releve.ofx" becomes "Relevé principal 1.ofx", the path the test waits
    // for. The given name must contain a dot, since substr cannot start at npos.
    bool GetReleveInternetFileSpec(const CPFileSpec& compteFile, unsigned char* name, CPFileSpec* file) override
    {
        const std::string given(reinterpret_cast<const char*>(name + 1), name[0]);
        const std::string numbered = "Relevé principal 1" + given.substr(given.rfind('.'));
        *file = CPFileSpec(DownloadFolder(compteFile) / numbered);
        name[0] = static_cast<unsigned char>(numbered.size());
        numbered.copy(reinterpret_cast<char*>(name + 1), numbered.size());
        return true;
    }
    int choices = 0;
};

// Runs a nested event loop, so the engine's events are delivered while waiting, and tries the
// condition every 10 ms. The last call of `done` decides the result, whether the condition or the
// time limit ended the loop.
bool WaitUntil(const std::function<bool()>& done, int milliseconds)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(10);
    // With the loop as its receiver, this timer is dropped when the loop goes, so an early success
    // leaves nothing to fire later.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

class CompteWebOnTheEngine : public CompteFixture {};

// The web engine starts once a process, and no other test may start it
// again after: this one runs in a process of its own and reports from there.
TEST_F(CompteWebOnTheEngine, AStatementLinkedFromAPageIsFiledForTheAccount)
{
    // In this style the child starts the test program afresh and runs this test up to the
    // statement below, instead of going on from a bare fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Expectations failing in the child would not reach the parent, so the child gathers its
    // problems as text, prints them to stderr and exits with 0 only if there are none. The empty
    // pattern accepts any output.
    EXPECT_EXIT(
        {
            std::string problems;
            auto check = [&](bool holds, const std::string& what) {
                // A failed check does not stop the run: the later ones still add their lines, and
                // the clean-up at the end is still reached.
                if (!holds)
                    problems += what + "\n";
            };
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-logging");
            qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "data").string()));
            {
                ScopedQtApplication application;
                QtHostFactory hostFactory;
                CPHostFactory* previousHosts = CPSetHostFactory(&hostFactory);
                CPRecordingDialogs dialogs;
                CPRecordingDialogs::Scope dialogScope(dialogs);
                dialogs.answers = {false};
                OneAccountServices services;
                StatementServer server;
                {
                    auto compte = MakeCompte("Courant.cpt");
                    QtTestWindow window;
                    ORVCompteWeb module(*compte);
                    auto view = std::make_unique<ORVCompteWebView>(module, &window, nullptr, 1, 0, 0, 300, 200, 0x30);
                    module.SetWebView(view.get());

                    const fs::path page = root / "banque.html";
                    std::ofstream(page) << "<html><head><script>function clickIt() { "
                                           "document.getElementById('l').click(); }</script></head><body>"
                                           "<a id='l' href='http://127.0.0.1:"
                                        << server.Port() << "/export/releve.ofx?session=ab12'>releve</a></body></html>";
                    unsigned char text[256];
                    view->SetFilePath(CPUtf8ToPString(page.string(), text));
                    check(WaitUntil(
                              [&] {
                                  // The status is a Pascal string, compared byte for byte; 0x8E is
                                  // é in Mac Roman, not UTF-8. Both conditions are needed: loading
                                  // over, and the text that reports it finished.
                                  view->GetStatus(text);
                                  return !view->IsLoading() && std::string(reinterpret_cast<const char*>(text + 1),
                                                                           text[0]) == "Chargement termin\x8E";
                              },
                              20000),
                          "the page did not load");
                    const fs::path filed =
                        RecordingCompteServices::DownloadFolder(compte->file) / "Relevé principal 1.ofx";
                    // The user's click, as the page's script makes it.
                    check(view->CallJavaScriptFunction(CPUtf8ToPString("clickIt", text), nullptr, nullptr, nullptr,
                                                       nullptr, nullptr),
                          "the page's link was not clicked");
                    check(WaitUntil([&] { return fs::exists(filed); }, 20000), "the statement was not filed");
                    check(Read(filed) == kStatement, "the filed statement is not the one sent");
                    check(server.Requests() >= 1, "the loopback server was not asked");
                    check(services.choices == 1,
                          "the accounts were asked " + std::to_string(services.choices) + " times");
                    std::filesystem::path downloads;
                    check(ORVCompteWebDownloadFolder(&downloads), "no private download folder");
                    check(!fs::exists(downloads / "com.orv.releve.ofx"), "the download was left behind");
                    check(view->GetLastDownloadConfirmed(), "the download is not confirmed");
                    check(dialogs.shown.size() == 1, "the reconciliation question did not come once");
                    view.reset();
                    module.SetWebView(nullptr);
                    DeleteReleasedWidgets();
                }
                CPSetHostFactory(previousHosts);
            }
            // The run's download folder, which this process ends without
            // removing (no static clean-up runs past _Exit).
            std::filesystem::path downloads;
            if (ORVCompteWebDownloadFolder(&downloads)) {
                // The error is taken and ignored, so a folder that cannot be removed neither
                // throws nor hides the problems still to be printed.
                std::error_code error;
                std::filesystem::remove_all(downloads, error);
            }
            std::fputs(problems.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
