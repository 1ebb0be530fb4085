// The developer test routines against pages served from this machine: the
// requests the rate readers make, the rate file they leave, the script
// run only from a trusted source, the timed walk over a copy of an account
// and the date check.

#include "tools/ORVDevTests.h"

#include "framework/languages/CPSimpleScript.h"
#include "system/FileSystem.h"
#include "system/HttpClient.h"
#include "system/TickCount.h"
#include "tests/app/files/DocumentFilesSupport.h"
#include "tests/system/FileSystemTestSupport.h"
#include "tests/system/LocalHttpServer.h"

#include <gtest/gtest.h>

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

}  // namespace
