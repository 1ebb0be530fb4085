// Labels and entry fields over their recording hosts.

#include "framework/ui/CPTextControls.h"

#include "framework/drawing/CPDrawingTypes.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/ControlTestSupport.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records the texts its events carry.
template <class Field>
class Watched : public Field {
public:
    using Field::Field;

    bool HandleTextChanged(unsigned char* text) override
    {
        changes.push_back(FromPString(text));
        return Field::HandleTextChanged(text);
    }
    void HandleEndEditing(unsigned char* text) override
    {
        ends.push_back(FromPString(text));
        Field::HandleEndEditing(text);
    }

    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

class TextControlsTest : public RecordingHostsTest {
protected:
    template <class Field = CPTextField>
    std::unique_ptr<Watched<Field>> Make(const char* text = nullptr, short maxLength = -1, bool selectAll = false)
    {
        PString initial(text ? text : "");
        return std::make_unique<Watched<Field>>(&handler, nullptr, 90, nullptr, nullptr, 1, 0, 0, 120, 22, 0,
                                                text ? static_cast<unsigned char*>(initial) : nullptr, selectAll,
                                                maxLength, false, 0);
    }
    static CPRecordingTextEntryHost& Host(CPPane& field) { return *CPRecordingTextEntryHostOf(field); }
    static std::string Text(CPTextEntry& field, short max = 255)
    {
        unsigned char text[256];
        return FromPString(field.GetText(text, max));
    }

    ScriptedHandler handler;
};

TEST_F(TextControlsTest, CommandGoesOnConfirmationOrOnEveryChange)
{
    auto field = Make();
    Host(*field).Focus();
    Host(*field).Type("ab");
    EXPECT_TRUE(handler.done.empty());
    Host(*field).Return();
    EXPECT_EQ(std::vector<unsigned long>{90}, handler.done);

    field->SetSendCommandOnValidation(false);
    Host(*field).Type("cd");
    EXPECT_EQ((std::vector<unsigned long>{90, 90, 90}), handler.done);
    Host(*field).Return();
    EXPECT_EQ(3u, handler.done.size());
}

TEST_F(TextControlsTest, MandatoryFieldRefusesOnlyTextsOfSpaces)
{
    struct Case {
        const char* text;
        bool valid;
    };
    for (const Case& c : {Case{"   ", false}, Case{"", false}, Case{" a ", true}, Case{"\t", true}}) {
        auto field = Make(c.text);
        unsigned char message[256] = {0};
        EXPECT_TRUE(field->TextIsValid(message)) << "not mandatory: " << c.text;
        field->SetNotEmpty(true);
        EXPECT_EQ(c.valid, field->TextIsValid(message)) << '"' << c.text << '"';
        EXPECT_EQ(c.valid ? "" : "Cette zone de texte est obligatoire.", FromPString(message));
    }
}

TEST_F(TextControlsTest, TextSelectionAndMaximumLength)
{
    auto field = Make("abcdef", 10);
    EXPECT_EQ("abc", Text(*field, 3));
    EXPECT_EQ("", Text(*field, 0));

    field->SetText(PString("uvwxyz"), -1, true);
    EXPECT_EQ(10, field->GetMaxLength());
    EXPECT_EQ(10, Host(*field).MaxLength());
    short start = -1, end = -1;
    ASSERT_TRUE(field->GetSelectionPos(&start, &end));
    EXPECT_EQ(0, start);
    EXPECT_EQ(6, end);

    field->SelectText(2, 5);
    ASSERT_TRUE(field->GetSelectionPos(&start, &end));
    EXPECT_EQ(2, start);
    EXPECT_EQ(5, end);
    unsigned char selected[256];
    EXPECT_EQ("wxy", FromPString(field->GetSelectedText(selected)));
    field->InsertText('-');
    EXPECT_EQ("uv-z", Text(*field));

    field->ClearText();
    EXPECT_EQ("", Text(*field));
    EXPECT_EQ(10, field->GetMaxLength());
}

TEST_F(TextControlsTest, ConstructorSelectsTheWholeInitialText)
{
    auto field = Make("abcd", -1, true);
    EXPECT_EQ(255, field->GetMaxLength());
    short start = -1, end = -1;
    field->GetSelectionPos(&start, &end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(4, end);
}

TEST_F(TextControlsTest, OneLineFieldStopsTypingAndPastingAtItsMaximum)
{
    auto field = Make(nullptr, 3);
    Host(*field).Focus();
    EXPECT_EQ(3, Host(*field).Type("abcdef"));
    EXPECT_EQ("abc", Text(*field));
    EXPECT_FALSE(Host(*field).Paste("x"));
    EXPECT_EQ((std::vector<std::string>{"a", "ab", "abc"}), field->changes);

    // A text the program sets stays whole; the user may still shorten it.
    field->SetText(PString("abcdef"), -1, false);
    EXPECT_EQ("abcdef", Text(*field));
    Host(*field).SelectText(0, 2);
    EXPECT_TRUE(Host(*field).Paste("z"));
    EXPECT_EQ("zcdef", Text(*field));

    // The edit field has no limit.
    auto edit = Make<CPEditField>(nullptr, 3);
    EXPECT_EQ(6, Host(*edit).Type("abcdef"));
}

TEST_F(TextControlsTest, ChangesCarryTheTextAfterTheChangeAndEndingCarriesTheFinalText)
{
    auto field = Make("ab");
    auto edit = Make<CPEditField>("ab");
    for (CPRecordingTextEntryHost* host : {&Host(*field), &Host(*edit)}) {
        host->Focus();
        host->Type("c");
        host->Leave();
    }
    EXPECT_EQ(std::vector<std::string>{"abc"}, field->changes);
    EXPECT_EQ(std::vector<std::string>{"abc"}, field->ends);
    EXPECT_FALSE(field->IsInEditing());
    EXPECT_EQ(std::vector<std::string>{"abc"}, edit->changes);
    EXPECT_TRUE(edit->ends.empty());  // the editor reports changes only
}

TEST_F(TextControlsTest, OnlyTheEditedFieldHearsItsChanges)
{
    auto first = Make();
    auto second = Make<CPSecureTextField>();
    Host(*second).Focus();
    EXPECT_TRUE(second->IsEditing());
    EXPECT_FALSE(first->IsEditing());
    Host(*second).Type("x");
    EXPECT_TRUE(first->changes.empty());
    EXPECT_EQ(std::vector<std::string>{"x"}, second->changes);
    EXPECT_EQ(CPTextEntryKind::secureField, Host(*second).Kind());
}

TEST_F(TextControlsTest, EditCommandsFollowTheSelection)
{
    auto field = Make("abc");
    CPRecordingTextEntryHost& host = Host(*field);
    struct Case {
        unsigned long command;
        bool enabled;
    };
    for (const Case& c : {Case{kCPEditCutCommand, false}, Case{kCPEditCopyCommand, false},
                          Case{kCPEditClearCommand, false}, Case{kCPEditSelectAllCommand, true}}) {
        bool enabled = !c.enabled;
        ASSERT_TRUE(host.EditCommandState(c.command, &enabled)) << c.command;
        EXPECT_EQ(c.enabled, enabled) << c.command;
    }
    bool enabled = true;
    EXPECT_FALSE(host.EditCommandState(17, &enabled));

    field->SelectText(1, 3);
    ASSERT_TRUE(host.DoEditCommand(kCPEditCutCommand));
    EXPECT_EQ("a", Text(*field));
    EXPECT_EQ("bc", hosts.Clipboard());
    ASSERT_TRUE(host.DoEditCommand(kCPEditUndoCommand));
    EXPECT_EQ("abc", Text(*field));
}

TEST_F(TextControlsTest, EditFieldExchangesItsWholeTextAsAHandle)
{
    auto edit = Make<CPEditField>();
    Handle empty = edit->GetText();
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0, CPGetHandleSize(empty));
    CPDisposeHandle(empty);

    const std::string longText = std::string(300, 'x') + "\r" + "fin";
    CPStackHandle bytes(longText.data(), static_cast<long>(longText.size()));
    edit->SetText(static_cast<Handle>(bytes), -1, false);
    Handle whole = edit->GetText();
    ASSERT_EQ(static_cast<long>(longText.size()), CPGetHandleSize(whole));
    EXPECT_EQ(longText, std::string(*whole, longText.size()));
    CPDisposeHandle(whole);
    EXPECT_EQ(std::string(255, 'x'), Text(*edit));
}

TEST_F(TextControlsTest, StaticTextShowsItsTextColourAndSize)
{
    CPStaticText label(&handler, nullptr, 0, nullptr, nullptr, 1, 0, 0, 10, 16, 0, PString("Solde"), 0);
    CPRecordingStaticTextHost& host = *CPRecordingStaticTextHostOf(label);
    EXPECT_EQ("Solde", host.StringValue());
    EXPECT_EQ(1, host.Fittings());

    label.SetTextColor(RGBColor{65535, 0, 32768});
    EXPECT_DOUBLE_EQ(65535.0 / 65536.0, host.TextColor().red);
    EXPECT_DOUBLE_EQ(0.0, host.TextColor().green);
    EXPECT_DOUBLE_EQ(0.5, host.TextColor().blue);

    label.SetTextSize(10, false);
    EXPECT_DOUBLE_EQ(10, host.FontSize());
    label.SetWraps(true);
    EXPECT_TRUE(host.Wraps());
    label.SetSelectable(true);
    EXPECT_TRUE(label.IsSelectable());
}

}  // namespace
