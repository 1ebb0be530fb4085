/*
 * Runs short script texts through a TestRunner and reads the variables, labels and trace they
 * leave behind. A script line is a command, a tab and comma-separated NAME=value options.
 * TestRunner.Run gives each text a level of its own, yet variables set by one run stay readable
 * afterwards, so a test can build on an earlier run. Each test makes its own runner, so variables
 * and labels do not pass between tests; the switch for values in the log is global and has to be
 * put back.
 */
#include "tests/framework/languages/ScriptTestSupport.h"

#include "framework/core/CPException.h"

#include <gtest/gtest.h>

namespace {

// Copies the runner's 1-based index array into a vector, keeping its order, so that a test
// compares both the indexes and their sequence.
std::vector<long> Indexes(TestRunner& runner, const std::string& name)
{
    CPArray_T<long> indexes;
    runner.GetVarIndexes(PStr(name), indexes);
    std::vector<long> out;
    for (unsigned int i = 1; i <= indexes.GetNumItems(); ++i) {
        long index = 0;
        indexes.GetArrayItem(i, &index);
        out.push_back(index);
    }
    return out;
}

TEST(ScriptRunner, ElementsOfArrays)
{
    TestRunner runner;
    runner.Run("SET\tNAME=X;3,VALUE=three\rSET\tNAME=X;1,VALUE=one\r");
    EXPECT_EQ(Indexes(runner, "X"), (std::vector<long>{1, 3}));
    unsigned int last = 0;
    ASSERT_TRUE(runner.GetVarLastIndex(PStr("X"), &last));
    EXPECT_EQ(last, 3u);
    // LAST means the highest index, not the latest write: element 1 was set after element 3, and
    // still 3 is read.
    EXPECT_EQ(runner.Var("X;LAST"), "three");
    EXPECT_EQ(runner.Var("X;3"), "three");
    EXPECT_EQ(runner.Var("X"), "");  // elements exist, the plain variable reads empty
    EXPECT_EQ(runner.Var("X;2"), "");
    EXPECT_EQ(runner.Var("Y;LAST"), "(none)");

    // The offset adds one less when writing than when reading; INDEX and
    // OFFSET may name variables.
    runner.Run("SET\tNAME=I,VALUE=1\rSET\tNAME=L;I;2,VALUE=two\r");
    // Writing L;I;2 with I=1 lands on 1+2-1 = 2. Reading L;1;1 looks at 1+1 = 2 and finds it,
    // while L;1;2 looks at 3, which is empty.
    EXPECT_EQ(Indexes(runner, "L"), (std::vector<long>{2}));
    EXPECT_EQ(runner.Var("L;1;1"), "two");
    EXPECT_EQ(runner.Var("L;1;2"), "");
}

TEST(ScriptRunner, ALongTextIsKeptInPieces)
{
    TestRunner runner;
    std::string text;
    for (int i = 0; i < 600; ++i)
        text += char('a' + i % 26);
    CPStackHandle handle(text.data(), long(text.size()));
    ASSERT_TRUE(runner.SetVarAsArray(1, PStr("PAGE"), handle, 255));
    // 600 characters in pieces of 255 make elements of 255, 255 and 90 characters, so the third
    // starts at offset 510.
    EXPECT_EQ(Indexes(runner, "PAGE"), (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(runner.Var("PAGE;1"), text.substr(0, 255));
    EXPECT_EQ(runner.Var("PAGE;3"), text.substr(510));
    // END gives the last 255 characters of the whole text, from offset 345, and so joins the end
    // of piece 2 to piece 3.
    EXPECT_EQ(runner.Var("PAGE;END"), text.substr(600 - 255));

    CPStackHandle empty(0L);
    ASSERT_TRUE(runner.SetVarAsArray(1, PStr("NOTHING"), empty, 100));
    // An empty text still creates element 1, whereas a null handle is refused.
    EXPECT_EQ(Indexes(runner, "NOTHING"), (std::vector<long>{1}));
    EXPECT_FALSE(runner.SetVarAsArray(1, PStr("NULL"), nullptr, 100));
}

TEST(ScriptRunner, DoReturnForgetsOneLevelOnly)
{
    TestRunner runner;
    for (long level = 1; level <= 3; ++level) {
        const std::string name = "V" + std::to_string(level);
        runner.Set(name, "x", level);
        runner.SetLabel(level, PStr("HERE"), level * 10);
    }
    // Level 3 is deeper than 2 and must survive: the variables and labels of the named level go,
    // not those above it.
    EXPECT_TRUE(runner.DoReturn(2));
    EXPECT_EQ(runner.Var("V1"), "x");
    EXPECT_EQ(runner.Var("V2"), "(none)");
    EXPECT_EQ(runner.Var("V3"), "x");
    long marker = 0;
    EXPECT_TRUE(runner.GetLabel(PStr("here"), 1, &marker));
    EXPECT_EQ(marker, 10);
    EXPECT_FALSE(runner.GetLabel(PStr("HERE"), 2, &marker));
    EXPECT_TRUE(runner.GetLabel(PStr("HERE"), 3, &marker));
    EXPECT_EQ(marker, 30);
}

TEST(ScriptRunner, BooleansAndEvaluation)
{
    TestRunner runner;
    runner.Set("FLAG", "YES");
    runner.Set("NAME", "Durand");
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"Oui", true},  {"yes", true}, {"1 fois", true}, {"true", true}, {"<FLAG>", true},
                 {"NON", false}, {"no", false}, {"", false},      {"0", false},   {"<MISSING>", false}};
    for (const auto& c : cases)
        EXPECT_EQ(runner.EvaluateBoolVar(PStr(c.text)), c.value) << c.text;

    unsigned char result[256];
    // Quotes are removed and protect the name inside them, an unknown name keeps its marks, and a
    // known name left unclosed at the end is still replaced.
    EXPECT_EQ(Bytes(runner.EvaluateVar(PStr("M. <NAME>, \"<NAME>\" <NONE> <NAME"), result)),
              "M. Durand, <NAME> <NONE> Durand");
    unsigned char text[256];
    CPStrCopy(PStr("[NAME] [X] [[NAME]"), text);
    // With two opening marks in a row the first stays as plain text and the second starts the
    // name.
    EXPECT_EQ(Bytes(runner.EvaluateStringVars(text, '[', ']')), "Durand [X] [Durand");
}

TEST(ScriptRunner, LabelsAreFoundBeforeTheScriptRuns)
{
    TestRunner runner;
    runner.Run(
        "GOTO\tLABEL=skip\r"
        "SET\tNAME=A,VALUE=not skipped\r"
        "LABEL\tNAME=Skip\r"  // label names ignore case
        "SET\tNAME=B,VALUE=reached");
    EXPECT_EQ(runner.Var("A"), "(none)");
    EXPECT_EQ(runner.Var("B"), "reached");  // the last line had no line end
}

TEST(ScriptRunner, TheLaterOfTwoLabelsWins)
{
    TestRunner runner;
    runner.Run(
        "GOTO\tLABEL=L\r"
        "LABEL\tNAME=L\r"
        "SET\tNAME=FIRST,VALUE=1\r"
        "LABEL\tNAME=l\r"
        "SET\tNAME=SECOND,VALUE=1\r");
    EXPECT_EQ(runner.Var("FIRST"), "(none)");
    EXPECT_EQ(runner.Var("SECOND"), "1");
}

TEST(ScriptRunner, AJumpToAnotherLevelsLabelDoesNothing)
{
    TestRunner runner;
    runner.SetLabel(99, PStr("AWAY"), 0);
    runner.Run("GOTO\tLABEL=AWAY\rSET\tNAME=GOES,VALUE=on\r");
    // The label belongs to level 99 and the script runs at another level, so GOTO finds no target
    // and the next line runs.
    EXPECT_EQ(runner.Var("GOES"), "on");
}

TEST(ScriptRunner, AScriptThatLoopsForeverIsStopped)
{
    TestRunner runner;
    runner.SetJumpLimit(1000);
    try {
        runner.Run("LABEL\tNAME=again\rSET\tNAME=N,VALUE=<N>,INCREMENT=1\rGOTO\tLABEL=again\r");
        FAIL() << "the loop was not stopped";
    } catch (const CPException& e) {
        EXPECT_GT(e.GetErrorStr()[0], 0);
    }
    // The body runs once before the first jump and once after each of the 1000 allowed jumps,
    // which makes 1001; the next jump throws. Variables keep their values after the exception.
    EXPECT_EQ(runner.Var("N"), "1001");

    // A bounded loop under the limit runs to its end.
    runner.Run(
        "SET\tNAME=I,VALUE=0\r"
        "LABEL\tNAME=loop\r"
        "SET\tNAME=I,VALUE=<I>,INCREMENT=1\r"
        "GOTO\tTEST=INF,VALUE1=<I>,VALUE2=500,TRUE=loop\r");
    EXPECT_EQ(runner.Var("I"), "500");
}

TEST(ScriptRunner, LineEndsOfEveryKindRun)
{
    for (const std::string end : {"\r", "\n", "\r\n"}) {
        TestRunner runner;
        runner.Run("SET\tNAME=A,VALUE=1" + end + end + "SET\tNAME=B,VALUE=2" + end);
        EXPECT_EQ(runner.Var("A"), "1");
        EXPECT_EQ(runner.Var("B"), "2");
    }
}

TEST(ScriptRunner, TheTraceShowsCommandsOptionsAndAssignments)
{
    TestRunner runner;
    CPHandleStream log(true, true);
    runner.SetLogStream(&log);
    runner.Run("SET\tNAME=TOTAL,VALUE=\"1 234,50\"\r");
    auto text = [&log] {
        Handle h = log;
        return std::string(*h, std::size_t(CPGetHandleSize(h)));
    };
    // Each option is traced as written, then evaluated in brackets. The quotes keep the comma of 1
    // 234,50 from ending the option.
    EXPECT_EQ(text(),
              "\r\rSCRIPT: SET, NAME=TOTAL [TOTAL], VALUE=\"1 234,50\" [1 234,50]"
              "\rVAR: Name=TOTAL, Value=1 234,50");
}

TEST(ScriptRunner, TheTraceNeverShowsSecrets)
{
    TestRunner runner;
    CPHandleStream log(true, true);
    runner.SetLogStream(&log);
    auto text = [&log] {
        Handle h = log;
        std::string all(*h, std::size_t(CPGetHandleSize(h)));
        // Emptying the log after each reading lets the next comparison see the output of its own
        // run alone.
        log.SetLength(0);
        return all;
    };
    // A value stated before the secret name on its line is hidden too.
    runner.Run("SET\tVALUE=hunter2,NAME=Password\r");
    EXPECT_EQ(text(), "\r\rSCRIPT: SET, VALUE=***, NAME=***\rVAR: Name=Password, Value=***");
    runner.Run("CALLBACK\tURL=x,LOGIN=<Password>\r");
    EXPECT_EQ(text().find("hunter2"), std::string::npos);

    // Outside a debug build no value is written at all.
    CPSetScriptLogWritesValuesForTesting(false);
    runner.Run("SET\tNAME=TOTAL,VALUE=12\r");
    // The switch is global, so it is turned back on before the check, ready for later tests.
    CPSetScriptLogWritesValuesForTesting(true);
    EXPECT_EQ(text(), "\r\rSCRIPT: SET, NAME=***, VALUE=***\rVAR: Name=TOTAL, Value=***");
}

}  // namespace
