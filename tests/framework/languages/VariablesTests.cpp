/*
 * Checks how names between marks are replaced by values, both in strings of at most 255 characters
 * and in handles of any length. ThroughString and ThroughHandle send the same text through the two
 * entry points, so that one table can show where the results differ. Values come from a chain of
 * providers: Operation answers two names itself and leaves the others to its parent, the standard
 * variables. The expected dates are constants, so the tests rely on the base fixture for a fixed
 * French calendar.
 */
#include "framework/languages/CPVariables.h"

#include "framework/core/CPMemory.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/languages/FormuleTestSupport.h"

#include <string>

namespace {

class VariablesTest : public FrenchCalendarTest {
protected:
    // Operation objects in the tests point to this provider as their parent, so it has to outlive
    // them; as a fixture member it does.
    CPStandardVariables standard;
};

// These are Mac Roman bytes. They are joined to the text with + because a hex escape takes in
// every hex digit after it: written in one literal, the A of Ann would become part of the escape.
// The literals split after \x8E avoid the same trap with the letter e.
const std::string O = "\xC7", C = "\xC8", Q = "\xC0";  // « » ¿

std::string ThroughString(const std::string& text, bool ask, const CPVariablesProvider& provider,
                          unsigned char open = kCPVariableOpen, unsigned char close = kCPVariableClose)
{
    // The evaluation works on this copy, which has room for 255 characters, so the caller's text
    // is not touched.
    PStr buffer(text);
    return Bytes(CPEvaluateString(buffer, ask, provider, open, close));
}

std::string ThroughHandle(const std::string& text, bool ask, const CPVariablesProvider& provider)
{
    CPStackHandle in(text.data(), static_cast<long>(text.size()));
    CPStackHandle out(CPEvaluateHandle(in, ask, provider, kCPVariableOpen, kCPVariableClose));
    // Checked after the call, since the result must come back in another handle and not be built
    // in the given one.
    EXPECT_EQ(std::string(*static_cast<Handle>(in), CPGetHandleSize(in)), text) << "the given text is left as it was";
    return std::string(*static_cast<Handle>(out), CPGetHandleSize(out));
}

// Two expected results are needed because strings and handles treat a name without a closing mark
// differently.
struct Case {
    std::string text;
    std::string asString;
    std::string asHandle;
};

TEST_F(VariablesTest, ReplacesKnownNamesAndKeepsTheOthersAsWritten)
{
    // For an unclosed name the string version acts as if the closing mark stood at the end: a
    // known name is replaced and an unknown one gains the mark. The handle version drops
    // everything from the opening mark on, leaving "Au ".
    const Case cases[] = {
        {"An " + O +
             "Ann\x8E"
             "e" +
             C + ".",
         "An 2024.", "An 2024."},
        {O +
             "ann\x8E"
             "e" +
             C,
         O +
             "ann\x8E"
             "e" +
             C,
         O +
             "ann\x8E"
             "e" +
             C},  // names compare with case
        {O + "Date" + C + " - " + O + "Mois" + C, "12/03/24 - Mars", "12/03/24 - Mars"},
        {O + "Inconnu" + C + "!", O + "Inconnu" + C + "!", O + "Inconnu" + C + "!"},
        {O + "Mo" + O + "is" + C, O + "Mo" + O + "is" + C, O + "Mo" + O + "is" + C},
        {"Au " + O + "Mois", "Au Mars", "Au "},  // unclosed at the end
        {"Au " + O + "Inconnu", "Au " + O + "Inconnu" + C, "Au "},
        {O + Q + "Question?" + C, O + Q + "Question?" + C, O + Q + "Question?" + C},  // asking is off
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThroughString(c.text, false, standard), c.asString) << c.text;
        EXPECT_EQ(ThroughHandle(c.text, false, standard), c.asHandle) << c.text;
    }
}

TEST_F(VariablesTest, AQuestionAsksTheUser)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    dialogs.typed = {"F-042"};
    // The first question is confirmed with the typed text and the second is cancelled, in the
    // order of the two calls below.
    dialogs.answers = {true, false};
    const std::string text = "N\xB0 " + O + Q +
                             "Num\x8E"
                             "ro ?" +
                             C;
    EXPECT_EQ(ThroughString(text, true, standard), "N\xB0 F-042");
    // Cancelling does not restore the variable as written: the question and its marks go and the ¿
    // alone stays.
    EXPECT_EQ(ThroughHandle(text, true, standard), "N\xB0 " + Q);  // cancelled
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, CPRecordingDialogs::Kind::Ask);
    EXPECT_EQ(dialogs.shown[0].message,
              "Num\x8E"
              "ro ?");
    EXPECT_EQ(dialogs.shown[0].answer, "");
}

// Answers "Tiers" with a text that looks like a variable, and "Long" with
// 200 characters; everything else goes to the standard variables.
class Operation : public CPVariablesProvider {
public:
    explicit Operation(CPVariablesProvider* parent) : CPVariablesProvider(parent, 2) {}
    bool EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const override
    {
        const std::string n = Bytes(name);
        if (n == "Tiers" || n == "Long") {
            const std::string v = n == "Tiers" ? O + "Date" + C : std::string(200, 'x');
            PStr text(v);
            // Copies the full 256 bytes, length byte included, so the caller's buffer must be that
            // large whatever the length of the value.
            std::copy(text.bytes, text.bytes + 256, value);
            return true;
        }
        // The base class passes the name on to the parent, which is how the chain continues.
        return CPVariablesProvider::EvaluateVariable(name, ask, value);
    }
};

TEST_F(VariablesTest, ChainedProvidersAndValuesThatAreNotScannedAgain)
{
    Operation operation(&standard);
    EXPECT_EQ(ThroughString(O + "Tiers" + C + " " + O +
                                "Ann\x8E"
                                "e" +
                                C,
                            false, operation),
              O + "Date" + C + " 2024");
    // The value of Tiers looks like a variable itself, but replaced text is not scanned again, so
    // the marks around Date remain.
    EXPECT_EQ(ThroughHandle(O + "Tiers" + C, false, operation), O + "Date" + C);
    EXPECT_EQ(ThroughString("<Ann\x8E"
                            "e> <Tiers>",
                            false, operation, '<', '>'),
              "2024 " + O + "Date" + C);

    // A string keeps its first 255 characters; a handle has no limit.
    const std::string two = O + "Long" + C + O + "Long" + C;
    // Two values of 200 characters make 400; the string stops at 255, in the middle of the second
    // one.
    EXPECT_EQ(ThroughString(two, false, operation), std::string(255, 'x'));
    EXPECT_EQ(ThroughHandle(two, false, operation), std::string(400, 'x'));

    // An unknown name longer than a string comes back whole from a handle.
    const std::string longName = O + std::string(300, 'n') + C;
    EXPECT_EQ(ThroughHandle(longName, false, operation), longName);
}

TEST_F(VariablesTest, DescriptionsOfTheChain)
{
    EXPECT_EQ(standard.GetNbOfVariables(), 4);
    Operation operation(&standard);
    EXPECT_EQ(operation.GetNbOfVariables(), 6);

    VariablesInfos infos;
    // The provider's own 2 variables come first, then the 4 of the parent. Position 5 is therefore
    // the parent's third.
    operation.GetVariablesInfos(5, &infos);
    EXPECT_EQ(Bytes(infos.name),
              "Ann\x8E"
              "e");
    EXPECT_EQ(Bytes(infos.help),
              "Ann\x8E"
              "e courante");
    EXPECT_TRUE(infos.flag);
    for (short n : {0, 1, 7}) {  // 1: no descriptions of its own
        // Filled beforehand, so that the checks prove the fields are cleared for a position
        // without a description, not merely left alone.
        VariablesInfos empty(PStr("x"), PStr("y"), true);
        operation.GetVariablesInfos(n, &empty);
        EXPECT_EQ(Bytes(empty.name), "") << n;
        EXPECT_EQ(Bytes(empty.help), "") << n;
        EXPECT_FALSE(empty.flag) << n;
    }
    standard.GetVariablesInfos(5, &infos);
    EXPECT_EQ(Bytes(infos.name), "");

    struct Split {
        const char* text;
        const char* name;
        const char* help;
    };
    // The first bar ends the name and a second one ends the help. Both parts are cut to 31
    // characters, and without a bar the text serves as name and help alike.
    const Split splits[] = {
        {"Date|Date courante", "Date", "Date courante"},
        {"Nom|aide|suite", "Nom", "aide"},
        {"Nom|une aide bien trop longue pour le choix", "Nom", "une aide bien trop longue pour "},
        {"sans barre et bien trop longue pour un nom", "sans barre et bien trop longue ",
         "sans barre et bien trop longue "},
    };
    for (const Split& s : splits) {
        CPStrToVariableInfo(PStr(s.text), &infos);
        EXPECT_EQ(Bytes(infos.name), s.name) << s.text;
        EXPECT_EQ(Bytes(infos.help), s.help) << s.text;
    }

    EXPECT_TRUE(CPVarCompare(PStr("Mois"), kCPStandardVariablesList, 2));
    EXPECT_FALSE(CPVarCompare(PStr("mois"), kCPStandardVariablesList, 2));
    EXPECT_FALSE(CPVarCompare(PStr("Annee"), kCPStandardVariablesList, 3));  // diacritics count
    EXPECT_TRUE(CPVarCompare(PStr("Nom"), PStr("Nom")));
}

}  // namespace
