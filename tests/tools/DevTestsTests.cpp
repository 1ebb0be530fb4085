// The developer test routines against pages served from this machine: the
// requests the rate readers make, the rate file they leave, the script
// run only from a trusted source, the timed walk over a copy of an account
// and the date check.

#include "tools/ORVDevTests.h"

#include "app/application/ORVGlobalPreferences.h"
#include "framework/languages/CPSimpleScript.h"
#include "system/FileSystem.h"
#include "system/HttpClient.h"
#include "system/TickCount.h"
#include "tests/app/files/DocumentFilesSupport.h"
#include "tests/system/FileSystemTestSupport.h"
#include "tests/system/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Answers = std::map<std::string, LocalHttpServer::Answer>;

// The pages come from the local server over the real transport.
class DevTestsTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        previous = InstallHttpTransport(nullptr);
    }
    void TearDown() override
    {
        InstallHttpTransport(std::move(previous));
        CPSetTrustedScriptSources({});
        SetTickCountSourceForTesting(nullptr);
        TemporaryFolderTest::TearDown();
    }

    // The body of a request the server received.
    static std::string Body(const std::string& request)
    {
        const std::size_t end = request.find("\r\n\r\n");
        return end == std::string::npos ? std::string() : request.substr(end + 4);
    }
    static std::string Head(const std::string& request) { return request.substr(0, request.find("\r\n")); }

    std::unique_ptr<HttpTransport> previous;
    std::ostringstream err;
};

const char* kOuandaQuotes =
    "<html><form action=\"/search\" method=\"get\"><input name=\"q\"></form>"
    "<form action=\"/converter/cc_table\" method=\"post\"></form></html>";

// A heading row, then three rows: the one of two cells is left out.
const char* kOuandaTable =
    "<html><table><tr><td>pub</td><td>a</td><td>b</td></tr></table>"
    "<table><tr><th>Code</th><th>Devise</th><th>Taux</th></tr>"
    "<tr><td>FRF</td><td>Franc</td><td>6,55957</td></tr>"
    "<tr><td>DEM</td><td>Mark</td></tr>"
    "<tr><td>USD</td><td>Dollar <b>US</b></td><td>1,07</td></tr></table></html>";

TEST_F(DevTestsTest, FirstSitePostsItsSecondFormAndWritesTheRowsOfTheSecondTable)
{
    LocalHttpServer server(Answers{{"/converter/cc_quotes?lang=fr", {200, kOuandaQuotes}},
                                   {"/converter/cc_table", {200, kOuandaTable}}});
    const std::filesystem::path file = root / "Devises";
    ASSERT_EQ(TestDevisesOuanda(server.Url(""), file, err), 0) << err.str();

    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(Head(requests[0]), "GET /converter/cc_quotes?lang=fr HTTP/1.1");
    EXPECT_EQ(Head(requests[1]), "POST /converter/cc_table HTTP/1.1");
    // The names keep their quote characters; the form held no input of its own.
    EXPECT_EQ(Body(requests[1]),
              "\"value\"=1&\"date\"=25%2F10%2F99&\"date_fmt\"=normal&\"result\"=1&\"lang\"=fr&\"exch\"=XEU&"
              "\"exch2\"=&\"Currency\"=FRF&\"Currency\"=DEM&\"Currency\"=USD&\"expr2\"=&\"format\"=HTML&"
              "\"dest\"=Obtenir la table\"");
    EXPECT_EQ(Read(file), "Nom\tTaux\tBase\rFranc\t6,55957\t1\rDollar US\t1,07\t1\r");
    EXPECT_EQ(FileTypeCode(file), 'TEXT');
}

TEST_F(DevTestsTest, FirstSiteWithAHeadingRowOnlyOrAFailedPost)
{
    LocalHttpServer server(Answers{
        {"/converter/cc_quotes?lang=fr", {200, kOuandaQuotes}},
        {"/converter/cc_table", {200, "<table></table><table><tr><th>Code</th><th>Taux</th></tr></table>"}}});
    const std::filesystem::path file = root / "Devises";
    ASSERT_EQ(TestDevisesOuanda(server.Url(""), file, err), 0) << err.str();
    EXPECT_EQ(Read(file), "Nom\tTaux\tBase\r");

    // A post answered 500 writes nothing: no new file, and an old one stays.
    server.SetAnswer("/converter/cc_table", {500, "erreur"});
    const std::filesystem::path fresh = root / "Nouveau";
    EXPECT_EQ(TestDevisesOuanda(server.Url(""), fresh, err), 1);
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(TestDevisesOuanda(server.Url(""), file, err), 1);
    EXPECT_EQ(Read(file), "Nom\tTaux\tBase\r");
    EXPECT_NE(err.str().find("a échoué"), std::string::npos) << err.str();

    // A site that does not answer: no form to post, nothing written.
    const std::string closed = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort());
    EXPECT_EQ(TestDevisesOuanda(closed, fresh, err), 1);
    EXPECT_EQ(TestDevisesXE(closed, fresh, err), 1);
    EXPECT_FALSE(std::filesystem::exists(fresh));
}

const char* kXEForm = "<html><form action=\"/ucc/convert.cgi\" method=\"post\"></form></html>";

// Three heading rows after the second table, then the rates; CR and LF in
// the first and third cells go.
const char* kXETable =
    "<html><table><tr><td>pub</td></tr></table><table></table>"
    "<tr><td>Devise</td></tr><tr><td>Euro</td></tr><tr><td>Code</td><td>Nom</td><td>Taux</td></tr>"
    "<tr><td>USD\r\n</td><td>Dollar</td><td>1,0\n7</td></tr>"
    "<tr><td>GBP</td><td>Livre</td></tr>"
    "<tr><td>CHF</td><td>Franc</td><td>1,6\r1</td></tr></html>";

TEST_F(DevTestsTest, SecondSitePostsItsFirstFormAndReadsTheRowsAfterTheThird)
{
    LocalHttpServer server(Answers{{"/ict", {200, kXEForm}}, {"/ucc/convert.cgi", {200, kXETable}}});
    const std::filesystem::path file = root / "Devises";
    ASSERT_EQ(TestDevisesXE(server.Url(""), file, err), 0) << err.str();

    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(Head(requests[0]), "GET /ict HTTP/1.1");
    EXPECT_EQ(Head(requests[1]), "POST /ucc/convert.cgi HTTP/1.1");
    EXPECT_EQ(Body(requests[1]), "\"currency\"=EUR+Euro&\"historical\"=false&\"month\"=01&\"day\"=01&"
                                 "\"year\"=2000&\"template\"=");
    EXPECT_EQ(Read(file), "Nom\tTaux\tBase\rUSD\t1,07\t1\rCHF\t1,61\t1\r");

    // No second table: the first record alone.
    server.SetAnswer("/ucc/convert.cgi", {200, "<html><table><tr><td>a</td><td>b</td><td>c</td></tr></table></html>"});
    ASSERT_EQ(TestDevisesXE(server.Url(""), file, err), 0) << err.str();
    EXPECT_EQ(Read(file), "Nom\tTaux\tBase\r");

    server.SetAnswer("/ucc/convert.cgi", {500, "erreur"});
    EXPECT_EQ(TestDevisesXE(server.Url(""), file, err), 1);
    EXPECT_EQ(Read(file), "Nom\tTaux\tBase\r");
}

// Carries https requests for this machine to the local server in plain
// text, as a TLS front of that server would: the server sees the request,
// the routine an https answer. Nothing else is sent.
class LoopbackTlsFront : public HttpTransport {
public:
    HttpResponse Send(const HttpRequest& request) override
    {
        HttpResponse response;
        const std::string prefix = "https://127.0.0.1:";
        if (request.url.rfind(prefix, 0) != 0) {
            response.error = "not for this machine";
            return response;
        }
        const std::size_t slash = request.url.find('/', prefix.size());
        const int port = std::stoi(request.url.substr(prefix.size(), slash - prefix.size()));
        const std::string path = slash == std::string::npos ? "/" : request.url.substr(slash);
        const int client = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        if (connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(client);
            response.error = "no connection";
            return response;
        }
        const std::string asked = request.method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        send(client, asked.data(), asked.size(), MSG_NOSIGNAL);
        std::string reply;
        char buffer[1024];
        for (ssize_t n; (n = recv(client, buffer, sizeof buffer, 0)) > 0;)
            reply.append(buffer, std::size_t(n));
        close(client);
        response.status = std::stoi(reply.substr(reply.find(' ') + 1, 3));
        response.ok = response.status < 400;
        const std::size_t body = reply.find("\r\n\r\n");
        if (response.ok && body != std::string::npos)
            response.body.assign(reply.begin() + std::ptrdiff_t(body + 4), reply.end());
        response.finalUrl = request.url;
        return response;
    }
};

TEST_F(DevTestsTest, TheRateScriptRunsOnlyFromATrustedSource)
{
    LocalHttpServer server(Answers{});
    InstallHttpTransport(std::make_unique<LoopbackTlsFront>());
    const std::string address = "https://127.0.0.1:" + std::to_string(server.Port());
    // The script's own request shows that it ran, with the web commands.
    server.SetAnswer("/orv/scripts/3.1.0/devises.txt",
                     {200, "DOWNLOAD\tURL=" + address + "/orv/taux.html,PAGE=TAUX\r"});
    server.SetAnswer("/orv/taux.html", {200, "<html></html>"});

    // Not trusted: nothing is asked.
    CPSetTrustedScriptSources({"https://scripts.example.org/"});
    EXPECT_EQ(TestDevisesScript(address, err), 1);
    EXPECT_TRUE(server.Requested().empty());
    EXPECT_NE(err.str().find("source de scripts autorisée"), std::string::npos) << err.str();

    CPSetTrustedScriptSources({address + "/orv/scripts/"});
    EXPECT_EQ(TestDevisesScript(address, err), 0) << err.str();
    EXPECT_EQ(server.Requested(), (std::vector<std::string>{"/orv/scripts/3.1.0/devises.txt", "/orv/taux.html"}));

    // The command takes the sources from the user's settings (this test's
    // own home).
    ORV5GlobalPreferences prefs;
    const std::vector<std::string> saved = prefs.GetTrustedScriptSources();
    const char* line[] = {"orvalis-devtest", "script", address.c_str()};
    std::ostringstream out;
    ASSERT_TRUE(prefs.SetTrustedScriptSources({}));
    EXPECT_EQ(ORVDevTestMain(3, line, out, err), 1);
    EXPECT_EQ(server.Requested().size(), 2u);
    ASSERT_TRUE(prefs.SetTrustedScriptSources({address + "/orv/"}));
    EXPECT_EQ(ORVDevTestMain(3, line, out, err), 0) << err.str();
    EXPECT_EQ(server.Requested().size(), 4u);
    prefs.SetTrustedScriptSources(saved);
}

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = ReadBytes(entry.path());
    return files;
}

TEST_F(DevTestsTest, TheSpeedTestWalksACopyOfTheAccountAndPrintsTheTicksWhole)
{
    const CPFileSpec file(root / "Compte");
    WriteCompteFileBlocks(file, 2000, [](unsigned int n, ORV3Operation& op, std::vector<ORV3SousOperation>& lines) {
        op.montant = double(n % 97) - 40.0;
        if (n % 4 == 0) {
            lines.resize(1);
            lines[0].montant = op.montant;
        }
    });
    const std::map<std::string, std::string> before = Snapshot(root);
    ASSERT_GE(before.size(), 2u) << "the account and its resource fork";
    // Each read of the clock 40,000 ticks after the one before: the walk
    // between the two reads of the test takes 40,000, more than a signed
    // 16-bit code holds.
    SetTickCountSourceForTesting([n = std::uint32_t(0)]() mutable { return 1000 + 40000 * n++; });
    std::ostringstream out;
    ASSERT_EQ(SpeedTest(file.GetPath(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "Test de vitesse : 2000 opérations, 500 sous-opérations, 40000 ticks (666666 ms)\n");
    EXPECT_EQ(Snapshot(root), before) << "the user's file was opened or written";
    EXPECT_FALSE(std::filesystem::exists(LockFilePath(file.GetPath())));

    EXPECT_EQ(SpeedTest(root / "absent", out, err), 1);
}

TEST(DevTestsDates, TheDateCheckIsSilentAndTheCallbackAnswersZero)
{
    EXPECT_EQ(CheckDates(), std::vector<std::string>{});
    EXPECT_EQ(MyURLCallbackProc(nullptr, nullptr), 0);
    std::ostringstream out, err;
    const char* dates[] = {"orvalis-devtest", "dates"};
    EXPECT_EQ(ORVDevTestMain(2, dates, out, err), 0);
    EXPECT_EQ(out.str() + err.str(), "");
}

TEST(DevTestsMain, AWrongCommandLineIsRefusedWithTheUsage)
{
    const std::vector<std::vector<const char*>> lines = {
        {"orvalis-devtest", "ouanda", "https://site"}, {"orvalis-devtest", "speed"},
        {"orvalis-devtest", "dates", "x"},            {"orvalis-devtest", "xe", "", "file"},
        {"orvalis-devtest", "other"},
    };
    for (const auto& line : lines) {
        std::ostringstream out, err;
        EXPECT_EQ(ORVDevTestMain(int(line.size()), line.data(), out, err), 2) << line[1];
        EXPECT_NE(err.str().find("usage: orvalis-devtest"), std::string::npos) << line[1];
        EXPECT_EQ(out.str(), "");
    }
}

}  // namespace
