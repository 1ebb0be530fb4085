// The described questions: an integer, an integer within bounds and a
// password, answered through scripted passes of their dialogs.

#include "framework/dialogs/CPAskDialogs.h"

#include "framework/core/CPStringUtils.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Step = ScriptedHostFactory::Step;

// The press on item 1 either ends the pass or, when the dialog refuses the value, leaves it
// waiting for the script's next step. The text is set directly, so the key filter that UserType
// asks plays no part.
Step Type(std::string text)
{
    return [text](CPRecordingDialogHost& h) {
        h.Item(4)->SetText(text);
        h.ButtonClick(*h.Item(1));
    };
}

class AskDialogTest : public ::testing::Test, public ListDialogFixture {
protected:
    AskDialogTest()
    {
        table.Add(901, QuestionDescription("Demander", kItemTypeEditText));
        table.Add(905, QuestionDescription("Mot de passe", kItemTypePasswordText));
    }

    // The question's text and the field's text as the first pass found them.
    Step Look(Step then)
    {
        // The fields are read before `then` runs, since `then` may type over item 4 and end the
        // pass.
        return [this, then](CPRecordingDialogHost& h) {
            question = h.Item(3)->Text();
            field = h.Item(4)->Text();
            title = h.WindowTitle();
            then(h);
        };
    }

    std::string question, field, title;
};

TEST_F(AskDialogTest, TheBoundedQuestionRefusesValuesOutsideItsRangeWithTheRangeMessage)
{
    // 13 is above 12 and 0 is below 1, so both are refused with an alert and the dialog stays up.
    // 12 is the upper bound itself and is accepted.
    factory.scripts.push_back({Look(Type("13")), Type("0"), Type("12")});
    std::int64_t value = 5;
    ASSERT_TRUE(CPAskMinMaxLongDialog(PStr("Nombre de mois :"), &value, 1, 12));
    EXPECT_EQ(value, 12);
    EXPECT_EQ(question, "Nombre de mois :");
    EXPECT_EQ(field, "5");
    EXPECT_EQ(title, "Demander");
    // The alert holds Mac Roman, where ê is one byte instead of the two of UTF-8, so the literal
    // is converted before comparing.
    const std::string range = Utf8ToMacRoman("Cette valeur doit être comprise entre 1 et 12.");
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].message, range);
    EXPECT_EQ(alerts.shown[1].message, range);
}

TEST_F(AskDialogTest, TheIntegerQuestionReadsAWholeSixtyFourBitValue)
{
    // Below the 32-bit minimum of -2147483648, so a value cut to 32 bits on the way would show.
    factory.scripts.push_back({Type("-9000000000")});
    std::int64_t value = 0;
    ASSERT_TRUE(CPAskLongDialog(PStr("Combien ?"), &value));
    EXPECT_EQ(value, -9000000000LL);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(AskDialogTest, TheListFormAsksTheListEntry)
{
    factory.scripts.push_back({Look(Press(1))});
    std::int64_t value = 7;
    ASSERT_TRUE(CPAskLongDialog(283, 2, &value));
    EXPECT_EQ(question, "Fichier pack :");
    EXPECT_EQ(value, 7);
}

TEST_F(AskDialogTest, ThePasswordQuestionGivesTheWholeTypedPassword)
{
    // 46 characters and 150 more make 196 bytes, which the 256-byte buffer holds whole.
    const std::string typed = "un mot de passe bien plus long que huit caract" + std::string(150, 'x');
    factory.scripts.push_back({Look(Type(typed))});
    unsigned char password[256] = {0};
    ASSERT_TRUE(CPRunPasswordDialog(PStr("Mot de passe pour Famille :"), password));
    EXPECT_EQ(Bytes(password), typed);
    EXPECT_EQ(field, "");  // it starts empty
    EXPECT_EQ(title, "Mot de passe");
}

// Whatever was typed, a cancel leaves the caller's value as it was.
TEST_F(AskDialogTest, ACancelledQuestionWritesNothing)
{
    // Captures the bare pointer, which is still good when the step runs later because the callers
    // pass string literals.
    const auto typeThenCancel = [](const char* text) {
        return Step([text](CPRecordingDialogHost& h) {
            h.Item(4)->SetText(text);
            h.ButtonClick(*h.Item(2));
        });
    };
    factory.scripts.push_back({typeThenCancel("42")});
    // 3 lies within 1 to 12, so the cancel alone keeps it from being written.
    factory.scripts.push_back({typeThenCancel("3")});
    factory.scripts.push_back({typeThenCancel("secret")});
    std::int64_t value = 9;
    EXPECT_FALSE(CPAskLongDialog(PStr("?"), &value));
    EXPECT_FALSE(CPAskMinMaxLongDialog(PStr("?"), &value, 1, 12));
    EXPECT_EQ(value, 9);
    unsigned char password[256];
    // A known text shows both an overwritten and an emptied buffer.
    CPStrCopy(PStr("avant"), password);
    EXPECT_FALSE(CPRunPasswordDialog(PStr("?"), password));
    EXPECT_EQ(Bytes(password), "avant");
    EXPECT_TRUE(alerts.shown.empty());
}

}  // namespace
