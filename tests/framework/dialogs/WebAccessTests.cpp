// The web-access commands over pages from a server on this machine: how a
// page is requested, stored and searched, how a failure ends or redirects
// the script, and how form values are set and read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/dialogs/WebAccessTestSupport.h"
#include "tests/system/LocalHttpServer.h"

namespace {

const char* kPage =
    "<html><body><a href=\"/next.html\">Suite</a>"
    "<form name=\"login\" action=\"/login\" method=\"post\">"
    "<input type=\"text\" name=\"user\" value=\"alice\"><input type=\"password\" name=\"pwd\" value=\"pw1\">"
    "</form><table><tr><td>abcdefghijklmnopqrstuvwxy</td><td>Total</td></tr></table></body></html>";

class WebAccessTest : public ::testing::Test {
protected:
    WebAccessTest() : server({{"/page.html", {200, kPage, {}}}, {"/gone.html", {404, "no", {}}}}) {}

    std::string Url(const std::string& path) const { return server.Url(path); }
    // A DOWNLOAD of the page into `page`.
    std::string Download(const std::string& page, const std::string& extra = {}) const
    {
        return "DOWNLOAD\tURL=" + Url("/page.html") + ",PAGE=" + page + extra + "\r";
    }
    std::size_t Asked(const std::string& method) const
    {
        std::size_t count = 0;
        for (const std::string& request : server.Requests())
            count += request.rfind(method + " /page.html", 0) == 0;
        return count;
    }

    LocalHttpServer server;
    TestWebAccess runner;
};

TEST_F(WebAccessTest, TheMethodDecidesTheRequestAndThePageIsStoredOnce)
{
    runner.Run(Download("A"));
    EXPECT_EQ(Asked("GET"), 1u);
    const auto first = runner.Page("a");  // names match without regard to case
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->GetNbOfItems(), 5);

    runner.Run(Download("A", ",METHOD=post"));
    EXPECT_EQ(Asked("POST"), 1u);
    EXPECT_EQ(runner.Page("A"), first) << "a known page is filled again in place";
    EXPECT_EQ(runner.PageCount(), 1u);

    // Another word asks nothing, yet the page is parsed and kept.
    runner.Run(Download("B", ",METHOD=FETCH"));
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_NE(runner.Page("B"), nullptr);
    EXPECT_EQ(runner.PageCount(), 2u);
}

TEST_F(WebAccessTest, AFailedRequestEndsTheLevelOrJumpsAsOnErrorSays)
{
    const std::string gone = "DOWNLOAD\tURL=" + Url("/gone.html") + ",PAGE=P,ONERROR=";
    struct Case {
        std::string onError;
        const char* skipped;
        const char* after;
        std::size_t pages;
    };
    const std::vector<Case> cases = {
        {"RETURN", "(none)", "(none)", 0},   // the level ends with its pages
        {"\"RETURN\"", "(none)", "1", 1},    // a label named RETURN
        {"NOWHERE", "1", "1", 1},            // no such label: the next line
    };
    for (const Case& c : cases) {
        TestWebAccess run;
        run.Run(Download("KEPT") + gone + c.onError + "\rSET\tNAME=SKIPPED,VALUE=1\rLABEL\tNAME=RETURN\r" +
                "SET\tNAME=AFTER,VALUE=1\r");
        EXPECT_EQ(run.Var("SKIPPED"), c.skipped) << c.onError;
        EXPECT_EQ(run.Var("AFTER"), c.after) << c.onError;
        EXPECT_EQ(run.PageCount(), c.pages) << c.onError;
        EXPECT_EQ(run.Page("P"), nullptr) << "a failed request stores nothing";
    }
}

TEST_F(WebAccessTest, SetMarkerFindsItemsAndReadsThem)
{
    struct Case {
        std::string options;
        const char* variable;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"TARGET=LINK,VAR=R", "R", "/next.html"},
        {"TARGET=LINK,GET=TEXT,VAR=R", "R", "Suite"},
        {"TARGET=INPUT,NAME=pwd,VALUE=alice,VAR=R", "R", "pw1"},  // the name wins
        {"TARGET=INPUT,VALUE=alice,VAR=R", "R", "alice"},
        {"TARGET=TABLEDATA,INDEX=2,VAR=R", "R", "Total"},
        {"TARGET=DIV,VAR=R,ONERROR=MISSED", "R", "missed"},  // kind 9: nothing has it
        {"TARGET=LINK,INDEX=0,VAR=R,ONERROR=MISSED", "R", "missed"},
    };
    for (const Case& c : cases) {
        TestWebAccess run;
        run.Run(Download("P") + "SETMARKER\tPAGE=P,ACTION=FINDNEXT," + c.options +
                "\rGOTO\tLABEL=END\rLABEL\tNAME=MISSED\rSET\tNAME=R,VALUE=missed\rLABEL\tNAME=END\r");
        EXPECT_EQ(run.Var(c.variable), c.expected) << c.options;
    }
}

TEST_F(WebAccessTest, AnArrayIsCutIntoPiecesOfTheGivenSize)
{
    runner.Run(Download("P") + "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=TABLEDATA,ARRAY=A,ARRAYSIZE=10\r" +
               "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=TABLEDATA,ARRAY=Z,ARRAYSIZE=0\r");
    EXPECT_EQ(runner.Var("A", 1), "abcdefghij");
    EXPECT_EQ(runner.Var("A", 2), "klmnopqrst");
    EXPECT_EQ(runner.Var("A", 3), "uvwxy");
    unsigned int last = 0;
    EXPECT_TRUE(runner.GetVarLastIndex(PStr("A"), &last));
    EXPECT_EQ(last, 3u);
    EXPECT_EQ(runner.Var("Z", 1), "Total") << "a size below 1 counts as 255";
}

TEST_F(WebAccessTest, AStoredMarkerBringsThePageBack)
{
    runner.Run(Download("P") + "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=LINK\rGETMARKER\tPAGE=P,MARKER=M\r" +
               "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=TABLEDATA\rSETMARKER\tPAGE=P,ACTION=SET,MARKER=M\r");
    EXPECT_EQ(std::to_string(runner.Page("P")->GetMarker()), runner.Var("M"));
    CPHtmlParserItem item;
    runner.Page("P")->GetItem(runner.Page("P")->GetMarker(), &item);
    EXPECT_EQ(item.fType, kCPHtmlLinkItem);
}

TEST_F(WebAccessTest, FormValuesAreSetAndReadByName)
{
    const std::string longName(40, 'n');
    runner.Run("NEWSESSION\tNAME=S\r"
               "SETINPUT\tSESSION=S,NAME=" +
               longName + ",value=v1\r" + "GETINPUT\tSESSION=S,NAME=" + longName.substr(0, 32) + ",var=R1\r" +
               "SETINPUT\tSESSION=S,NAME=field,VALUE=v2,FROM=NOSUCH\r"
               "GETINPUT\tSESSION=S,NAME=field,VAR=R2\r"
               "GETINPUT\tSESSION=S,name=field,VAR=R3\r");
    EXPECT_EQ(runner.Var("R1"), "v1") << "the first 32 characters name the field";
    EXPECT_EQ(runner.Var("R2"), "v2") << "FROM naming no session sets NAME";
    EXPECT_EQ(runner.Var("R3"), "(none)") << "GETINPUT's NAME counts only in capitals";

    // A session from the page's form takes its inputs; FROM copies them.
    runner.Run(Download("P") + "SETMARKER\tPAGE=P,ACTION=FINDNEXT,TARGET=FORM\rNEWSESSION\tNAME=F,PAGE=P\r" +
               "NEWSESSION\tNAME=T\rSETINPUT\tSESSION=T,FROM=F\rGETINPUT\tSESSION=T,NAME=user,VAR=R4\r");
    EXPECT_EQ(runner.Var("R4"), "alice");
}

TEST_F(WebAccessTest, ASessionStoredAtTwoLevelsIsDeletedOnceWhenNoRecordNamesIt)
{
    auto session = std::make_shared<CPHtmlWebSession>();
    std::weak_ptr<CPHtmlWebSession> watch = session;
    EXPECT_FALSE(runner.SetSession(1, PStr("S"), session));
    EXPECT_FALSE(runner.SetSession(2, PStr("s"), session));
    EXPECT_TRUE(runner.SetSession(2, PStr("S"), session));
    session.reset();
    EXPECT_EQ(runner.SessionCount(), 2u);
    runner.ClearSessions(2);
    EXPECT_FALSE(watch.expired()) << "level 1 still names it";
    runner.ClearSessions(1);
    EXPECT_TRUE(watch.expired());
}

class BrowserRecorder : public TestWebAccess {
public:
    void DisplayURL(const unsigned char* url) override { shown.push_back(Bytes(url)); }
    std::vector<std::string> shown;
};

TEST(WebAccessBrowser, BrowserShowsTheAddressAndCallBackGoesOn)
{
    BrowserRecorder runner;
    runner.Run("BROWSER\tURL=https://bank.example/\rBROWSER\tURL=\rCALLBACK\tA=1\rSET\tNAME=AFTER,VALUE=1\r");
    EXPECT_EQ(runner.shown, std::vector<std::string>{"https://bank.example/"});
    EXPECT_EQ(runner.Var("AFTER"), "1");
}

}  // namespace
