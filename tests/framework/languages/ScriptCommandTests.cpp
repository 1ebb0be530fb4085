/*
 * Feeds short scripts, written as C++ strings or files, to a TestRunner and checks what they leave
 * behind: variables, labels, callbacks, dialogs, waits and download requests. In the strings a tab
 * follows the command, commas part the options and a carriage return ends the line. Outcomes are
 * mostly read back with Var, which gives "(none)" for a variable that was not set. Tests that
 * replace the run loop, the HTTP transport or the list of script sources change state shared by
 * the whole program, so they put it back before they end.
 */
#include "tests/framework/languages/ScriptTestSupport.h"

#include "framework/core/CPException.h"
#include "system/HttpClient.h"
#include "system/RunLoop.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/system/FileSystemTestSupport.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(ScriptCommands, SetTransformsItsValue)
{
    // Offsets count from 1 and keep the character they name. OFFSETL=2 starts at "b", and
    // OFFSETR=4 counts f, e, d, Z from the right and ends at Z, the same cut as SHORTEN=3. FROM
    // and TO also keep the text they find, and a FROM that is not found leaves the value whole.
    // The number with a comma is quoted because a bare comma would start a new option. The last
    // case goes one past the largest signed 32-bit integer.
    const struct {
        const char* options;
        const char* result;
    } cases[] = {
        {"VALUE=abcXYZdef,FROM=XYZ", "XYZdef"},
        {"VALUE=abcXYZdef,FROM=xyz", "abcXYZdef"},  // FROM counts case
        {"VALUE=abcXYZdef,TO=c", "abc"},
        {"VALUE=abcXYZdef,FROM=c,TO=Z", "cXYZ"},
        {"VALUE=abcXYZdef,OFFSETL=2,OFFSETR=2", "bcXYZde"},
        {"VALUE=abcXYZdef,offset=4", "XYZdef"},  // option names but NAME ignore case
        {"VALUE=abcXYZdef,OFFSETR=4", "abcXYZ"},
        {"VALUE=abcXYZdef,OFFSETL=20", ""},
        {"VALUE=abcXYZdef,LENGTH=3", "abc"},
        {"VALUE=abcXYZdef,LENGTH=0", ""},
        {"VALUE=abcXYZdef,SHORTEN=3", "abcXYZ"},
        {"VALUE=abcXYZdef,SHORTEN=20", ""},
        {"VALUE=\"1 234,56 EUR\",AS=NUMBER", "1234,56"},
        {"VALUE=le 12/03/2024,AS=date", "12/03/2024"},
        {"VALUE=le 12/03/2024,AS=TEXT", "le 12/03/2024"},
        {"VALUE=41,INCREMENT=1", "42"},
        {"VALUE=41,INCREMENT=10,DECREMENT=1", "50"},
        {"VALUE=2147483647,INCREMENT=1", "2147483648"},
    };
    for (const auto& c : cases) {
        TestRunner runner;
        // A fresh runner for each case keeps an X from an earlier case from passing for this one.
        runner.Run(std::string("SET\tNAME=X,") + c.options + "\r");
        EXPECT_EQ(runner.Var("X"), c.result) << c.options;
    }
}

TEST(ScriptCommands, SetStoresElementsAndNeedsAName)
{
    TestRunner runner;
    // An element can be named in two ways, by ";2" inside NAME or by a separate INDEX option; both
    // are read back below as name;index.
    runner.Run("SET\tNAME=X;2,VALUE=b\rSET\tNAME=Y,INDEX=4,VALUE=d\rSET\tVALUE=lost\rSET\tname=Z,VALUE=z\r");
    EXPECT_EQ(runner.Var("X;2"), "b");
    EXPECT_EQ(runner.Var("Y;4"), "d");
    EXPECT_EQ(runner.Var("Z"), "(none)");  // NAME is compared with case
    CPArray_T<long> indexes;
    EXPECT_FALSE(runner.GetVarIndexes(PStr("lost"), indexes));
}

// R tells which way the GOTO of the first line went.
std::string GotoResult(const std::string& gotoOptions)
{
    // With no jump, R becomes "on" and the next GOTO skips both labelled blocks. The "yes" block
    // also needs its own GOTO, or it would run on into "no" and overwrite R. The "no" block can
    // simply fall through to "end".
    TestRunner runner;
    runner.Run("GOTO\t" + gotoOptions +
               "\r"
               "SET\tNAME=R,VALUE=on\rGOTO\tLABEL=end\r"
               "LABEL\tNAME=yes\rSET\tNAME=R,VALUE=yes\rGOTO\tLABEL=end\r"
               "LABEL\tNAME=no\rSET\tNAME=R,VALUE=no\r"
               "LABEL\tNAME=end\r");
    return runner.Var("R");
}

TEST(ScriptCommands, GotoTests)
{
    // "on" means that no jump took place: the label does not exist, or the test failed and no
    // FALSE was given. LABEL serves as the target of a test that holds, as in the NOTEQUAL case. 9
    // against 10 tells integers from text, since as text "9" sorts after "10". An empty VALUE2
    // counts as not contained. The "Cr\x8E" literal is split because the "d" of "dit" is a hex
    // digit and would be taken into the escape.
    const struct {
        const char* options;
        const char* result;
    } cases[] = {
        {"LABEL=yes", "yes"},
        {"LABEL=nowhere", "on"},
        {"TEST=INF,VALUE1=9,VALUE2=10,TRUE=yes,FALSE=no", "yes"},  // as integers
        {"TEST=INFEQUAL,VALUE1=10,VALUE2=10,TRUE=yes,FALSE=no", "yes"},
        {"TEST=SUP,VALUE1=9,VALUE2=10,TRUE=yes,FALSE=no", "no"},
        {"TEST=SUPEQUAL,VALUE1=-3,VALUE2=-3,TRUE=yes,FALSE=no", "yes"},
        {"TEST=EQUAL,VALUE1=ABC,VALUE2=abc,TRUE=yes,FALSE=no", "yes"},
        {"TEST=EQUAL,VALUE1=Cr\x8E"
         "dit,VALUE2=CREDIT,TRUE=yes,FALSE=no",
         "yes"},  // é in Mac Roman
        {"TEST=EQUAL,VALUE1=a,VALUE2=b,TRUE=yes,FALSE=no", "no"},
        {"TEST=EQUAL,VALUE1=a,VALUE2=b,TRUE=yes", "on"},
        {"TEST=NOTEQUAL,VALUE1=a,VALUE2=b,LABEL=yes", "yes"},
        {"TEST=BEGINSWITH,VALUE1=Virement,VALUE2=VIR,TRUE=yes,FALSE=no", "yes"},
        {"TEST=DOESNTBEGINWITH,VALUE1=Virement,VALUE2=VIR,TRUE=yes,FALSE=no", "no"},
        {"TEST=ENDSWITH,VALUE1=releve.qif,VALUE2=QIF,TRUE=yes,FALSE=no", "yes"},
        {"TEST=DOESNTENDWITH,VALUE1=releve.qif,VALUE2=csv,TRUE=yes,FALSE=no", "yes"},
        {"TEST=CONTAINS,VALUE1=Solde: 12,VALUE2=SOLDE,TRUE=yes,FALSE=no", "yes"},
        {"TEST=CONTAINS,VALUE1=abc,VALUE2=,TRUE=yes,FALSE=no", "no"},
        {"TEST=DOESNTCONTAIN,VALUE1=abc,VALUE2=,TRUE=yes,FALSE=no", "yes"},
        {"TEST=equal,VALUE1=a,VALUE2=A,TRUE=yes,FALSE=no", "yes"},  // an unknown test is EQUAL
        {"LABEL=no,TRUE=yes", "yes"},                               // the later target wins
    };
    for (const auto& c : cases)
        EXPECT_EQ(GotoResult(c.options), c.result) << c.options;
}

TEST(ScriptCommands, ScriptVersion)
{
    // AFTER shows whether the run got past the SCRIPT line: VERS=2.0 ends it there, while 1.0 or
    // no VERS at all lets it go on.
    for (const auto& [line, result] : std::vector<std::pair<std::string, std::string>>{
             {"SCRIPT\tVERS=2.0\r", "(none)"}, {"SCRIPT\tVERS=1.0\r", "1"}, {"SCRIPT\r", "1"}}) {
        TestRunner runner;
        runner.Run(line + "SET\tNAME=AFTER,VALUE=1\r");
        EXPECT_EQ(runner.Var("AFTER"), result) << line;
    }
}

TEST(ScriptCommands, CallbackHandsOverItsOptions)
{
    TestRunner runner;
    // X is set before the run so that <X> is already replaced by 12 when the callback receives its
    // options.
    runner.Set("X", "12");
    runner.Run("CALLBACK\tACTION=rate,VALUE=<X>,=ignored\rSET\tNAME=AFTER,VALUE=1\r");
    ASSERT_EQ(runner.callbacks.size(), 1u);
    // The option without a name is dropped, and the two others keep their order in the script.
    EXPECT_EQ(runner.callbacks[0],
              (std::vector<std::pair<std::string, std::string>>{{"ACTION", "rate"}, {"VALUE", "12"}}));
    EXPECT_EQ(runner.Var("AFTER"), "(none)");  // a base runner's CALLBACK ends the script

    // The base runner itself answers true.
    CPSimpleScriptRunner base(nullptr, nullptr);
    auto stream = ScriptStream("CALLBACK\tA=1\rSET\tNAME=AFTER,VALUE=1\r");
    base.ExecuteScript(stream.get(), 1);
    unsigned char value[256];
    long level = 0;
    // GetVar is asked directly here because a plain CPSimpleScriptRunner is under test, without
    // the helpers of TestRunner.
    EXPECT_FALSE(base.GetVar(PStr("AFTER"), &level, value, 0));

    // With the callback now answering false, the same runner goes on to the SET. Its list of
    // callbacks is kept between runs, so this one is at index 1.
    runner.endOnCallBack = false;
    runner.Run("CALLBACK\rSET\tNAME=AFTER,VALUE=1\r");
    EXPECT_TRUE(runner.callbacks[1].empty());
    EXPECT_EQ(runner.Var("AFTER"), "1");
}

TEST(ScriptCommands, DialogsAskAndJump)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    // Same layout as in GotoResult: R stays "on" unless a dialog jumps to "ok" or "cancel", and
    // each block but the last jumps over what follows.
    const std::string labels =
        "SET\tNAME=R,VALUE=on\rGOTO\tLABEL=end\r"
        "LABEL\tNAME=ok\rSET\tNAME=R,VALUE=ok\rGOTO\tLABEL=end\r"
        "LABEL\tNAME=cancel\rSET\tNAME=R,VALUE=cancel\r"
        "LABEL\tNAME=end\r";
    const struct {
        std::string line;
        bool answer;
        const char* result;
    } cases[] = {
        {"CONFIRM\tMESSAGE=Continuer ?,OK=ok,CANCEL=cancel", true, "ok"},
        {"CONFIRM\tMESSAGE=Continuer ?,OK=ok,CANCEL=cancel", false, "cancel"},
        {"YESORNOT\tMESSAGE=Oui ?,OK=ok", false, "on"},
        {"YESORNOT\tMESSAGE=Oui ?,OK=ok", true, "ok"},
        {"CONFIRM\tMESSAGE=,OK=ok", true, "on"},  // no message, no question
    };
    for (const auto& c : cases) {
        // Clearing in each pass means that after the loop the list holds only what the last case
        // showed. That case has an empty message, so the check after the loop expects nothing.
        dialogs.shown.clear();
        dialogs.answers = {c.answer};
        TestRunner runner;
        runner.Run(c.line + "\r" + labels);
        EXPECT_EQ(runner.Var("R"), c.result) << c.line << " " << c.answer;
    }
    EXPECT_TRUE(dialogs.shown.empty());

    TestRunner runner;
    // A value set beforehand makes it visible that a cancelled ASK leaves the variable alone,
    // although the dialog has "typed" ready as its answer.
    runner.Set("NAME", "before", 0);
    dialogs.answers = {false};
    dialogs.typed = {"typed"};
    runner.Run("ASK\tMESSAGE=Nom ?,VAR=NAME,DEFAULT=Durand,CANCEL=cancel\r" + labels);
    EXPECT_EQ(runner.Var("NAME"), "before");
    EXPECT_EQ(runner.Var("R"), "cancel");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The record holds the text the dialog was opened with, here the DEFAULT option, and not what
    // was typed.
    EXPECT_EQ(dialogs.shown[0].answer, "Durand");

    dialogs.answers = {true};
    dialogs.typed = {"Martin"};
    // The same runner is used again, so NAME and R must both change from what the cancelled run
    // left.
    runner.Run("ASK\tMESSAGE=Nom ?,VAR=NAME,OK=ok\r" + labels);
    EXPECT_EQ(runner.Var("NAME"), "Martin");
    EXPECT_EQ(runner.Var("R"), "ok");

    // The two ASK dialogs are still in the list and would upset the count of alerts.
    dialogs.shown.clear();
    // <NAME> still gives Martin, since variables from the previous run can be read in this one. Of
    // the three lines, only the ALERT without any MESSAGE option shows nothing.
    runner.Run("ALERT\tMESSAGE=Total <NAME>\rALERT\tMESSAGE=\rALERT\r");
    ASSERT_EQ(dialogs.shown.size(), 2u);  // an empty message shows; none at all does not
    EXPECT_EQ(dialogs.shown[0].message, "Total Martin");
}

// Run loop that returns at once, so the test does not really wait. Each call notes the
// milliseconds asked for and whether CPScriptIsWaiting held at that moment, a state that can't be
// seen from outside once Run has returned.
class RecordingRunLoop : public MainRunLoop {
public:
    explicit RecordingRunLoop(std::vector<std::pair<unsigned long, bool>>& waits) : mWaits(waits) {}
    void RunFor(unsigned long milliseconds) override { mWaits.emplace_back(milliseconds, CPScriptIsWaiting()); }

private:
    // Belongs to the test, which must keep the vector alive for as long as this loop can be
    // called.
    std::vector<std::pair<unsigned long, bool>>& mWaits;
};

TEST(ScriptCommands, WaitTurnsTheRunLoopWhileRefusingToClose)
{
    std::vector<std::pair<unsigned long, bool>> waits;
    // Installing hands back the loop that was there before; it has to be kept so that it can be
    // put back after the run.
    auto previous = InstallMainRunLoop(std::make_unique<RecordingRunLoop>(waits));
    TestRunner runner;
    runner.Run("WAIT\tTIME=3\rWAIT\rWAIT\tTIME=-5\r");
    InstallMainRunLoop(std::move(previous));
    // TIME is in seconds, so 3 gives 3000 milliseconds. A missing or negative time becomes 0, yet
    // the loop is still turned once for each WAIT.
    EXPECT_EQ(waits, (std::vector<std::pair<unsigned long, bool>>{{3000, true}, {0, true}, {0, true}}));
    EXPECT_FALSE(CPScriptIsWaiting());
    EXPECT_FALSE(runner.IsWaiting());
}

// Lays out the folders under root. "DESKTOP" is an ordinary sub-folder with the same name as a
// special folder, while "desk" plays the special one, so a test can tell which of the two a script
// reached.
class ScriptFilesTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the lines below need root.
        TemporaryFolderTest::SetUp();
        fs::create_directories(root / "a" / "b");
        fs::create_directories(root / "DESKTOP");
        fs::create_directories(root / "desk");
    }
};

// A runner whose desktop is a folder of the test.
class DesktopRunner : public TestRunner {
public:
    DesktopRunner(const CPFileContainer* container, fs::path desktop) : TestRunner(container), mDesktop(desktop) {}
    bool GetSpecialFolder(const unsigned char* name, CPFileSpec* folder) override
    {
        // Only this exact name is answered here; other names go to the base class.
        if (Bytes(name) != "DESKTOP")
            return TestRunner::GetSpecialFolder(name, folder);
        *folder = CPFileSpec(mDesktop);
        return true;
    }

private:
    fs::path mDesktop;
};

TEST_F(ScriptFilesTest, IncludeSharesTheLevelAndDoTakesANewOne)
{
    Write(root / "lib.scr", "LABEL\tNAME=shared\rSET\tNAME=FROM_LIB,VALUE=1\r");
    Write(root / "a" / "b" / "deep.scr", "SET\tNAME=DEEP,VALUE=1\r");
    Write(root / "DESKTOP" / "sub.scr", "SET\tNAME=SUB,VALUE=1\r");
    Write(root / "desk" / "special.scr", "SET\tNAME=SPECIAL,VALUE=1\r");
    const CPFileContainer container{CPFileSpec(root)};
    DesktopRunner runner(&container, root / "desk");

    // Run returns the level the script ran at, needed below to look up the label. The two FOLDER
    // options of the DO line add up, leading to a/b/deep.scr.
    const long level = runner.Run(
        "INCLUDE\tFILE=lib.scr\r"
        "DO\tFOLDER=a,FOLDER=b,SCRIPT=deep.scr\r"
        "INCLUDE\tFOLDER=DESKTOP,FILE=special.scr\r"
        "INCLUDE\tFOLDER=\"DESKTOP\",FILE=sub.scr\r");
    EXPECT_EQ(runner.Var("FROM_LIB"), "1");
    EXPECT_EQ(runner.Var("DEEP"), "1");
    EXPECT_EQ(runner.Var("SPECIAL"), "1");  // the special name, on the raw value
    EXPECT_EQ(runner.Var("SUB"), "1");      // quoted: the sub-folder of that name
    long marker = 0;
    // The label is defined in lib.scr but found at the caller's level, which shows that INCLUDE
    // opens no level of its own.
    EXPECT_TRUE(runner.GetLabel(PStr("shared"), level, &marker));  // joined the including level
    long deepLevel = 0;
    unsigned char value[256];
    // GetVar also reports the level at which it found the variable. DO must have run its script at
    // a higher one than the caller's.
    runner.GetVar(PStr("DEEP"), &deepLevel, value, 0);
    EXPECT_GT(deepLevel, level);
}

TEST_F(ScriptFilesTest, NamesFromAScriptStayInsideItsFolders)
{
    Write(root / "a" / "inner.scr", "SET\tNAME=IN,VALUE=1\r");
    fs::create_directories(root / "a" / "c");
    // The container is a/c while inner.scr lies one folder up, in a. The file does exist, so a
    // path that climbed out would run it and set IN.
    const CPFileContainer container{CPFileSpec(root / "a" / "c")};
    // Four ways out of the folder: ".." in the file name, ".." as a folder, an absolute path, and
    // ".." behind another part in a quoted folder name.
    for (const char* line : {"INCLUDE\tFILE=../inner.scr\r", "INCLUDE\tFOLDER=..,FILE=inner.scr\r",
                             "DO\tSCRIPT=/etc/hostname\r", "INCLUDE\tFOLDER=\"x/..\",FILE=inner.scr\r"}) {
        TestRunner runner(&container);
        try {
            runner.Run(line);
            ADD_FAILURE() << "accepted: " << line;
        } catch (const CPException& e) {
            // The number matters as well as the type, because a script that is merely missing
            // throws CPException too.
            EXPECT_EQ(e.GetError(), 11) << line;
        }
        EXPECT_EQ(runner.Var("IN"), "(none)");
    }
}

TEST_F(ScriptFilesTest, AMissingScriptEndsTheRun)
{
    const CPFileContainer container{CPFileSpec(root)};
    TestRunner runner(&container);
    // The exception leaves Run itself, so the SET on the next line is not reached. A script
    // started by name, as below, fails in the same way.
    EXPECT_THROW(runner.Run("INCLUDE\tFILE=missing.scr\rSET\tNAME=AFTER,VALUE=1\r"), CPException);
    EXPECT_EQ(runner.Var("AFTER"), "(none)");
    EXPECT_THROW(runner.ExecuteScript(PStr("missing.scr")), CPException);
}

TEST_F(ScriptFilesTest, AScriptIncludingItselfIsStopped)
{
    Write(root / "self.scr", "INCLUDE\tFILE=self.scr\r");
    const CPFileContainer container{CPFileSpec(root)};
    TestRunner runner(&container);
    // The file includes itself without condition, so only a stop made by the runner can end this
    // run; it must come as an exception.
    EXPECT_THROW(runner.ExecuteScript(PStr("self.scr")), CPException);
}

TEST_F(ScriptFilesTest, ScriptsRunFromAPack)
{
    Write(root / "a" / "main.scr", "INCLUDE\tFOLDER=b,FILE=part.scr\rSET\tNAME=MAIN,VALUE=1\r");
    Write(root / "a" / "b" / "part.scr", "SET\tNAME=PART,VALUE=1\r");
    const fs::path file = root / "scripts.pack";
    // The pack is built from folder "a", so main.scr sits at its top and "b" is a folder inside
    // it, as FOLDER=b expects.
    ASSERT_TRUE(CPMakeFilesPack(CPFileSpec(root / "a"), CPFileSpec(file), 0, 0));
    CPFilesPack pack(CPFileSpec(file), 64);
    const CPFileContainer container(&pack, 0);
    TestRunner runner(&container);
    runner.ExecuteScript(PStr("main.scr"));
    EXPECT_EQ(runner.Var("MAIN"), "1");
    EXPECT_EQ(runner.Var("PART"), "1");
    // Items are numbered from 1, so the last index is the count itself.
    for (short i = 1; i <= pack.GetItemCount(); ++i)
        EXPECT_EQ(pack.GetItem(i).lockCount, 0);  // every entry given back

    // Differs from a container on disk, where a missing script throws.
    runner.ExecuteScript(PStr("absent.scr"));  // a missing entry is an empty script
}

// Answers https requests from a table instead of the network. A request for
// a "/moved" script is redirected to `redirectTarget`, through the caller's
// rule as the network transport does.
class FakeTransport : public HttpTransport {
public:
    explicit FakeTransport(std::vector<std::string>& asked) : mAsked(asked) {}
    // Must not contain "/moved" itself: Send would then redirect to the same address again and
    // again.
    std::string redirectTarget;

    HttpResponse Send(const HttpRequest& request) override
    {
        // Noted before anything is decided, so a redirected request leaves two entries when it is
        // followed and one when it is refused.
        mAsked.push_back(request.url);
        if (request.url.find("/moved") != std::string::npos) {
            // A request that carries no rule is refused as well, so a caller that forgets to pass
            // one can't have its redirect followed.
            if (!request.allowRedirect || !request.allowRedirect(redirectTarget)) {
                HttpResponse refused;
                refused.status = 302;
                refused.error = "redirect refused";
                return refused;
            }
            // Copying the request keeps its allowRedirect rule, so a further redirect would be
            // checked too.
            HttpRequest next = request;
            next.url = redirectTarget;
            return Send(next);
        }
        HttpResponse response;
        const std::string& url = request.url;
        if (url.ends_with("/rates.scr")) {
            response.ok = true;
            response.status = 200;
            const std::string body = "SET\tNAME=RATE,VALUE=1.08\r";
            response.body.assign(body.begin(), body.end());
        } else {
            response.status = 404;
        }
        return response;
    }

private:
    std::vector<std::string>& mAsked;
};

TEST(ScriptReferences, DownloadedScriptsComeOnlyFromTrustedHttpsSources)
{
    std::vector<std::string> asked;
    auto previous = InstallHttpTransport(std::make_unique<FakeTransport>(asked));
    CPSetTrustedScriptSources({"https://scripts.example.org/v1/"});

    // The script name is added straight to this address, giving ".../v1/rates.scr", the first
    // entry expected in asked.
    const CPFileContainer trusted{PStr("https://scripts.example.org/v1/")};
    TestRunner runner(&trusted);
    runner.ExecuteScript(PStr("rates.scr"));
    EXPECT_EQ(runner.Var("RATE"), "1.08");
    runner.ExecuteScript(PStr("gone.scr"));  // a failed download runs as an empty script

    // Each address differs from the listed one in a single part: the scheme, the host, then the
    // path.
    for (const char* address :
         {"http://scripts.example.org/v1/", "https://elsewhere.example.org/v1/", "https://scripts.example.org/v2/"}) {
        const CPFileContainer container{PStr(address)};
        TestRunner refused(&container);
        try {
            refused.ExecuteScript(PStr("rates.scr"));
            ADD_FAILURE() << "ran from " << address;
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetError(), 11);
        }
        EXPECT_EQ(refused.Var("RATE"), "(none)");
    }
    // Only the two requests from the listed source appear, so the three others were turned down
    // before anything was sent.
    EXPECT_EQ(asked, (std::vector<std::string>{"https://scripts.example.org/v1/rates.scr",
                                               "https://scripts.example.org/v1/gone.scr"}));

    // With an empty list even the address that ran above is refused, as soon as the reference is
    // built.
    CPSetTrustedScriptSources({});
    EXPECT_THROW(CPSimpleScriptRef(PStr("https://scripts.example.org/v1/rates.scr")), CPException);
    InstallHttpTransport(std::move(previous));
}

TEST(ScriptReferences, ATrustedSourceCannotRedirectToAnAddressThatIsNotTrusted)
{
    std::vector<std::string> asked;
    auto fake = std::make_unique<FakeTransport>(asked);
    // Ownership moves to the installed transport on the next line; this pointer lets the test
    // change redirectTarget afterwards and is valid only while that transport exists.
    FakeTransport* transport = fake.get();
    auto previous = InstallHttpTransport(std::move(fake));
    CPSetTrustedScriptSources({"https://scripts.example.org/v1/", "https://mirror.example.org/"});
    const CPFileContainer trusted{PStr("https://scripts.example.org/v1/")};

    transport->redirectTarget = "https://mirror.example.org/rates.scr";  // trusted as well
    TestRunner followed(&trusted);
    followed.ExecuteScript(PStr("moved.scr"));
    EXPECT_EQ(followed.Var("RATE"), "1.08");

    // Each target breaks one condition: a host that is not listed, http instead of https, or a
    // path outside /v1/ on a listed host.
    for (const char* target : {"https://elsewhere.example.net/rates.scr", "http://scripts.example.org/v1/rates.scr",
                               "https://scripts.example.org/v2/rates.scr"}) {
        SCOPED_TRACE(target);
        transport->redirectTarget = target;
        // The entries of the earlier runs have to go, since the check below compares the whole
        // list.
        asked.clear();
        TestRunner refused(&trusted);
        try {
            refused.ExecuteScript(PStr("moved.scr"));
            ADD_FAILURE() << "ran from " << target;
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetError(), 11);
        }
        EXPECT_EQ(refused.Var("RATE"), "(none)");
        // Only the first address was requested; the refused target was not contacted.
        EXPECT_EQ(asked, std::vector<std::string>{"https://scripts.example.org/v1/moved.scr"});
    }

    CPSetTrustedScriptSources({});
    InstallHttpTransport(std::move(previous));
}

TEST(ScriptReferences, TrustedAddressesEndAtAPathBoundary)
{
    CPSetTrustedScriptSources({"https://bank.example.fr", "https://cdn.example.org/scripts/"});
    const struct {
        const char* address;
        bool trusted;
    } cases[] = {
        {"https://bank.example.fr/a.scr", true},           {"https://bank.example.fr?x=1", true},
        {"https://bank.example.fr.evil.org/a.scr", false}, {"https://bank.example.fr@evil.org/a.scr", false},
        {"https://cdn.example.org/scripts/x/y.scr", true}, {"https://cdn.example.org/scripts/../private/y.scr", false},
        {"https://cdn.example.org/other.scr", false},      {"http://bank.example.fr/a.scr", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPIsTrustedScriptAddress(PStr(c.address)), c.trusted) << c.address;
    // The list is global and would otherwise carry over into later tests.
    CPSetTrustedScriptSources({});
}

}  // namespace
