/*
 * Drives the text items of a dialog through a recorded edit field and checks keys, validation
 * messages, length limits and completion. Each test puts a wrapper such as CPDialogDateTextItem
 * over a numbered item, then either types through Field(...) or calls the wrapper itself.
 * Field(...).Text() is what the field shows, while the wrapper's getters give what the program
 * reads, and the two can differ. The fixture counts alert sounds, and the expected dates take
 * today as 10 June 2020. Several wrappers may sit on one item at once; the newest is the one in
 * charge.
 */
#include "framework/core/CPDate.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "tests/framework/dialogs/ItemTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TextItems = ItemDialog;

// Reads through the item, so the rules of its class apply, such as the maximum length.
// Field(...).Text() would give the raw content of the field.
std::string Text(const CPDialogTextItem& item)
{
    unsigned char text[256];
    return Bytes(item.GetText(text));
}

// Dates are compared by their parts so that a failure prints as 15/3/2015 and not as a bare
// number. The two operators stand in the same namespace as Day, which is where the test library
// finds them by argument.
struct Day {
    int day, month, year;
};

Day DayOf(CPDate date)
{
    return {CPGetDayOfMonth(date), CPGetMonth(date), CPGetYear(date)};
}

bool operator==(Day a, Day b)
{
    return a.day == b.day && a.month == b.month && a.year == b.year;
}

std::ostream& operator<<(std::ostream& out, Day d)
{
    return out << d.day << "/" << d.month << "/" << d.year;
}

// Tries each code from 1 to 255 on both filters. An accepted key is silent and marks the item as
// changed; a refused one gives one alert sound and leaves the mark alone. The decimal filter takes
// the integer keys plus the point and the comma.
TEST_F(TextItems, NumberFiltersTakeTheirKeysAndRefuseTheRestWithTheAlertSound)
{
    CPDialogLongTextItem integer(dialog.get(), kInteger);
    CPDialogNumTextItem decimal(dialog.get(), kDecimal, 0, 2, false, false);

    // The minus sign is accepted wherever it is typed, as the filter judges one key and not the
    // text. "1-2" can therefore be entered and is refused later, by validation.
    std::vector<unsigned char> integerKeys = {8, 127, '-', 28, 29};
    for (unsigned char c = '0'; c <= '9'; ++c)
        integerKeys.push_back(c);
    std::vector<unsigned char> decimalKeys = integerKeys;
    decimalKeys.push_back('.');
    decimalKeys.push_back(',');

    struct Case {
        const char* what;
        CPDialogTextItem& item;
        std::vector<unsigned char> accepted;
    } cases[] = {{"integer", integer, integerKeys}, {"decimal", decimal, decimalKeys}};
    for (Case& c : cases) {
        // The counter is an int because an unsigned char is always below 256 and the loop would
        // not end.
        for (int key = 1; key < 256; ++key) {
            SCOPED_TRACE(std::string(c.what) + " key " + std::to_string(key));
            // The mark is cleared for each key, or one accepted key would make the refused ones
            // after it look like changes.
            c.item.SetDirty(false);
            const int before = beeps;
            unsigned char typed = static_cast<unsigned char>(key);
            const bool expected = std::find(c.accepted.begin(), c.accepted.end(), typed) != c.accepted.end();
            EXPECT_EQ(c.item.CharFilter(0, &typed), expected);
            EXPECT_EQ(beeps - before, expected ? 0 : 1);
            EXPECT_EQ(c.item.IsDirty(), expected);
        }
    }
    // Typed text goes through the same filter: a refused character keeps
    // the whole insertion out.
    Field(kInteger).SetText("");
    // The 1 alone would pass, but the a is refused and neither is inserted.
    EXPECT_FALSE(Field(kInteger).UserType("1a"));
    EXPECT_EQ(Field(kInteger).Text(), "");
    Field(kDecimal).SetText("");
    EXPECT_TRUE(Field(kDecimal).UserType("1,5"));
    EXPECT_EQ(Field(kDecimal).Text(), "1,5");
}

// Steps by day, week, month or year keep the day where the target month has it and otherwise stop
// at that month's last day: 31 January 2024 plus a month is 29 February, and 29 February plus a
// year is 28 February 2025. The letters work in either case, as the j and the M below show.
TEST_F(TextItems, DateKeysStepThroughTheCalendarAndNeverMakeAnImpossibleDate)
{
    CPDialogDateTextItem field(dialog.get(), kDate);
    constexpr short kOption = 0x0800;
    struct Case {
        Day from;
        unsigned char key;
        short modifiers;
        Day to;
    } const cases[] = {
        {{15, 3, 2015}, 4, 0, {31, 3, 2015}},          // End
        {{15, 3, 2015}, 4, kOption, {31, 12, 2015}},   // Option-End
        {{15, 2, 2024}, 4, 0, {29, 2, 2024}},          // End of a leap February
        {{15, 3, 2015}, 1, 0, {1, 3, 2015}},           // Home
        {{15, 3, 2015}, 1, kOption, {1, 1, 2015}},     // Option-Home
        {{15, 1, 2015}, 12, 0, {15, 12, 2014}},        // Page Down into the year before
        {{15, 12, 2014}, 11, 0, {15, 1, 2015}},        // Page Up into the year after
        {{31, 1, 2024}, 11, 0, {29, 2, 2024}},         // the day kept, not past the month's end
        {{31, 3, 2015}, 12, 0, {28, 2, 2015}},         //
        {{29, 2, 2024}, 11, kOption, {28, 2, 2025}},   // a year later
        {{29, 2, 2024}, 12, kOption, {28, 2, 2023}},   // a year earlier
        {{15, 3, 2015}, '+', 0, {16, 3, 2015}},        //
        {{28, 2, 2015}, 30, 0, {1, 3, 2015}},          // up arrow
        {{15, 3, 2015}, '+', kOption, {22, 3, 2015}},  //
        {{1, 3, 2015}, '-', 0, {28, 2, 2015}},         //
        {{1, 3, 2015}, 31, kOption, {22, 2, 2015}},    // down arrow
        {{15, 3, 2015}, ' ', 0, {10, 6, 2020}},        // today
        {{15, 3, 2015}, 'j', 0, {10, 6, 2020}},        //
        {{31, 1, 2015}, 'a', 0, {31, 1, 2020}},        // this year
        {{31, 1, 2015}, 'M', 0, {30, 6, 2020}},        // this month, not past its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << int(c.key) << " modifiers " << c.modifiers);
        field.SetDate(CPGetDate(c.from.day, c.from.month, c.from.year));
        // Both counters are read after SetDate, so only what the key itself does is counted.
        const int before = beeps;
        const int selected = Field(kDate).selectCount;
        // False means that the field must not insert the character: the item has already dealt
        // with the key by writing a new date.
        EXPECT_FALSE(Field(kDate).UserKey(c.key, c.modifiers));
        EXPECT_EQ(DayOf(field.GetDate(false)), c.to);
        EXPECT_EQ(beeps, before);
        // The new date is selected whole, and reads as set by the program.
        EXPECT_EQ(Field(kDate).selectCount, selected + 1);
        EXPECT_FALSE(field.IsDirty());
    }

    // Keys on a field without a date start from today.
    field.SetDate(0);
    EXPECT_FALSE(Field(kDate).UserType("+"));
    EXPECT_EQ(DayOf(field.GetDate(false)), (Day{11, 6, 2020}));
    // Text that is no date counts as no date, so Page Down starts from today and gives 10 May.
    Field(kDate).SetText("99/99/99");
    EXPECT_FALSE(Field(kDate).UserKey(12));
    EXPECT_EQ(DayOf(field.GetDate(false)), (Day{10, 5, 2020}));

    // A step out of the dates and a key that is no date key: the alert sound
    // and no change.
    struct Refused {
        // From 5 February 2040 even one day forward is refused, and a longer step is not cut down
        // to the last possible day as it is at the end of a month.
        Day from;
        unsigned char key;
        short modifiers;
    } const refused[] = {{{5, 2, 2040}, 30, 0},      {{5, 2, 2040}, 11, 0},   {{5, 2, 2040}, '+', kOption},
                         {{5, 2, 2040}, 4, kOption}, {{15, 3, 2015}, 'x', 0}, {{15, 3, 2015}, 9, 0}};
    for (const Refused& r : refused) {
        SCOPED_TRACE(testing::Message() << r.from << " key " << int(r.key));
        field.SetDate(CPGetDate(r.from.day, r.from.month, r.from.year));
        const int before = beeps;
        // The result is false for a refused key as well, so the sound and the unchanged date are
        // what tell a refusal from a step.
        EXPECT_FALSE(Field(kDate).UserKey(r.key, r.modifiers));
        EXPECT_EQ(beeps, before + 1);
        EXPECT_EQ(DayOf(field.GetDate(false)), r.from);
    }

    // Typed digit by digit, the date reads as changed by the user.
    field.SetDate(0);
    // These keys return true: the field inserts them itself, which is why the item ends up marked
    // as changed, unlike after a calendar key.
    for (const char* part : {"1", "5", "/", "0", "3", "/", "1", "5"})
        EXPECT_TRUE(Field(kDate).UserType(part));
    EXPECT_TRUE(field.IsDirty());
    EXPECT_EQ(DayOf(field.GetDate(false)), (Day{15, 3, 2015}));
}

// Each part has its own block so that the first wrapper, with its not-empty rule, is gone before
// the second is made on the same item.
TEST_F(TextItems, DateValidationFollowsItsRulesInOrder)
{
    unsigned char message[256];
    {
        // Empty under the not-empty rule: refused, then shows today, so a
        // second validation passes.
        CPDialogDateTextItem field(dialog.get(), kDate);
        field.SetNotEmpty(true);
        field.SetDate(0);
        EXPECT_FALSE(field.IsValid(message));
        EXPECT_EQ(Bytes(message), Message(2));
        EXPECT_EQ(DayOf(field.GetDate(false)), (Day{10, 6, 2020}));
        EXPECT_TRUE(field.IsValid(message));
    }
    {
        CPDialogDateTextItem field(dialog.get(), kDate, 0, false, false);
        const CPDate minimum = CPGetDate(1, 1, 2015);
        const CPDate maximum = CPGetDate(31, 12, 2015);
        field.SetDateMini(minimum);
        unsigned char bound[256];
        // Empty with only a minimum: refused with the minimum.
        EXPECT_FALSE(field.IsValid(message));
        EXPECT_EQ(Bytes(message), Message(5) + Bytes(CPDateToStr(minimum, bound)));
        // The literal is in Mac Roman, where \x8E is é and \x90 is ê. A hex escape runs on as long
        // as hex digits follow, so a letter from a to f right after one would have to go in a
        // separate literal.
        EXPECT_EQ(Bytes(message), "La date doit \x90tre sup\x8Erieure ou \x8Egale au 01/01/15");

        // The bounds are inclusive: 31 December 2014 is refused and 1 January 2015, the minimum
        // itself, passes. The same field then gets a maximum, which applies from the next
        // validation on.
        field.SetDate(CPGetDate(31, 12, 2014));
        EXPECT_FALSE(field.IsValid(message));
        field.SetDate(CPGetDate(1, 1, 2015));
        EXPECT_TRUE(field.IsValid(message));
        field.SetDateMaxi(maximum);
        field.SetDate(CPGetDate(1, 1, 2016));
        EXPECT_FALSE(field.IsValid(message));
        EXPECT_EQ(Bytes(message), Message(6) + Bytes(CPDateToStr(maximum, bound)));

        // Unreadable text reads as 0, which is below the minimum, yet the message is the one for a
        // bad date. Whether the text is a date is therefore settled before the bounds are looked
        // at.
        Field(kDate).SetText("32/13/15");
        EXPECT_FALSE(field.IsValid(message));
        EXPECT_EQ(Bytes(message), Message(3));
        EXPECT_EQ(field.GetDate(false), 0u);
    }
}

TEST_F(TextItems, IntegerFieldsReadSixtyFourBitsAndRefuseWhatIsNotAWholeNumber)
{
    unsigned char message[256];
    CPDialogMinMaxLongTextItem month(dialog.get(), kInteger, 0, 1, 12, false);
    // The field is made with 0, outside 1 to 12. The message is put together from three pieces
    // around the two bounds, then compared with the full sentence as well.
    EXPECT_FALSE(month.IsValid(message));
    EXPECT_EQ(Bytes(message), Message(8) + "1" + Message(9) + "12" + Message(10));
    EXPECT_EQ(Bytes(message), "Cette valeur doit \x90tre comprise entre 1 et 12.");
    month.SetLong(12);
    EXPECT_TRUE(month.IsValid(message));

    // The values go past 32 bits and up to both ends of the 64-bit range. One more than the
    // maximum is refused and reads 0, with no wrapping round. SetText bypasses the key filter,
    // which is how "12a" gets in.
    struct Case {
        const char* text;
        bool valid;
        std::int64_t value;
    } const cases[] = {
        {"3000000000", true, 3000000000},
        {"-3000000000", true, -3000000000},
        {"", true, 0},
        {"9223372036854775807", true, INT64_MAX},
        {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0},
        {"1-2", false, 0},
        {"-", false, 0},
        {"12a", false, 0},
        {"--1", false, 0},
    };
    CPDialogLongTextItem field(dialog.get(), kInteger);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Field(kInteger).SetText(c.text);
        EXPECT_EQ(field.GetLong(), c.value);
        // A valid text is expected to leave the message alone, so the previous case's message must
        // be cleared first.
        CPStrClear(message);
        EXPECT_EQ(field.IsValid(message), c.valid);
        EXPECT_EQ(Bytes(message), c.valid ? "" : "Cette valeur est incorrecte.");
    }
    field.SetLong(3000000000);
    EXPECT_EQ(Field(kInteger).Text(), "3000000000");

    // An empty field reads 0 unless the not-empty rule is on.
    Field(kInteger).SetText("");
    // The rule is set on this wrapper only, after the table has shown that an empty field is
    // otherwise valid and reads 0.
    field.SetNotEmpty(true);
    EXPECT_FALSE(field.IsValid(message));
    EXPECT_EQ(Bytes(message), Message(1));

    CPDialogNotNullLongTextItem notNull(dialog.get(), kInteger, 0, false);
    EXPECT_FALSE(notNull.IsValid(message));
    EXPECT_EQ(Bytes(message), Message(7));
    // "1-2" reads 0 as well, but it gets the message for an incorrect value and not the one for a
    // null value: the text is checked before the number.
    Field(kInteger).SetText("1-2");
    EXPECT_FALSE(notNull.IsValid(message));
    EXPECT_EQ(Bytes(message), "Cette valeur est incorrecte.");
}

// Each kind adds its own rule to the same first check. Text that is no number gets the same
// message from each kind tried with it, while an empty text counts as 0: valid for the plain
// field, refused by the not-null one.
TEST_F(TextItems, DecimalFieldsRefuseTextsThatAreNoNumbersWithAMessage)
{
    struct Case {
        const char* what;
        // Each case makes its own wrapper, which goes at the end of the pass, so no rule carries
        // over from one case to the next.
        std::function<std::unique_ptr<CPDialogNumTextItem>()> make;
        const char* text;
        std::string message;  // empty: valid
    };
    CPDialog* d = dialog.get();
    const auto plain = [d] { return std::make_unique<CPDialogNumTextItem>(d, kDecimal, 0, 2, false, false); };
    const auto notNull = [d] { return std::make_unique<CPDialogNotNullNumTextItem>(d, kDecimal, 0, 2, false, false); };
    const auto positive = [d] { return std::make_unique<CPDialogPosNumTextItem>(d, kDecimal, 0, 2, false, false); };
    const auto positiveOrNull = [d] {
        return std::make_unique<CPDialogPosOrNullNumTextItem>(d, kDecimal, 0, 2, false, false);
    };
    // The limit itself is allowed: 9 is refused and 10 passes.
    const auto atLeastTen = [d] {
        return std::make_unique<CPDialogMinNumTextItem>(d, kDecimal, 0, 0, false, 10.0, false);
    };
    const auto tenToTwenty = [d] {
        return std::make_unique<CPDialogMinMaxNumTextItem>(d, kDecimal, 0, 0, false, 10.0, 20.0, false);
    };
    const std::string incorrect = "Cette valeur est incorrecte.";
    const Case cases[] = {
        {"plain", plain, "12", ""},
        {"plain", plain, "", ""},
        {"plain", plain, "abc", incorrect},
        {"not null", notNull, "0", Message(7)},
        {"not null", notNull, "", Message(7)},
        {"not null", notNull, "x", incorrect},
        {"not null", notNull, "3", ""},
        {"positive", positive, "0", Message(11)},
        {"positive", positive, "-2", Message(11)},
        {"positive", positive, "abc", incorrect},
        {"positive or null", positiveOrNull, "0", ""},
        {"positive or null", positiveOrNull, "-2", Message(12)},
        {"minimum", atLeastTen, "9", Message(13) + "10"},
        {"minimum", atLeastTen, "10", ""},
        {"bounds", tenToTwenty, "21", Message(14) + "10" + Message(15) + "20" + Message(16)},
        {"bounds", tenToTwenty, "abc", incorrect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " \"" + c.text + "\"");
        auto field = c.make();
        // The text is set once the wrapper exists, since the wrapper is made with a value of its
        // own. The message starts empty so that a valid case can be compared with "".
        Field(kDecimal).SetText(c.text);
        unsigned char message[256] = {0};
        EXPECT_EQ(field->IsValid(message), c.message.empty());
        EXPECT_EQ(Bytes(message), c.message);
    }
}

// The limit of 10 does not shorten the text when the item is made: the field shows all 14
// characters, and the item reads only the first 10. The field itself is cut at the next click,
// with one alert sound, and a click after that finds nothing to cut.
TEST_F(TextItems, TheMaximumLengthCutsWhatIsReadAndWhatIsLeftInTheField)
{
    const PStr fourteen("ABCDEFGHIJKLMN");
    CPDialogTextItem text(dialog.get(), kText, fourteen, false, short{10});
    EXPECT_EQ(Field(kText).Text(), "ABCDEFGHIJKLMN");
    EXPECT_EQ(Text(text), "ABCDEFGHIJ");
    const int before = beeps;
    EXPECT_FALSE(text.HandleMouseDown());
    EXPECT_EQ(beeps, before + 1);
    EXPECT_EQ(Field(kText).Text(), "ABCDEFGHIJ");
    // Within the maximum, nothing happens.
    EXPECT_FALSE(text.HandleMouseDown());
    EXPECT_EQ(beeps, before + 1);

    CPDialogPasswordItem password(dialog.get(), kPassword, false, 10);
    EXPECT_EQ(Field(kPassword).Text(), "");
    Field(kPassword).SetText("ABCDEFGHIJKLMN");
    // Unlike a plain text item, the password is read whole, all 14 characters, until a click
    // shortens it.
    EXPECT_EQ(Text(password), "ABCDEFGHIJKLMN");
    // Yet a click cuts it back to the maximum, as any text field.
    EXPECT_FALSE(password.HandleMouseDown());
    EXPECT_EQ(beeps, before + 2);
    EXPECT_EQ(Text(password), "ABCDEFGHIJ");

    // The not-empty rule ignores blanks.
    unsigned char message[256];
    text.SetNotEmpty(true);
    // Three spaces fill the field but count as empty, so validation refuses them.
    text.SetText(PStr("   "));
    EXPECT_FALSE(text.IsValid(message));
    EXPECT_EQ(Bytes(message), "Cette zone de texte est obligatoire.");
}

// Proposals given in order, those that begin with the prefix.
class Payees : public CPDialogAutoTextItem {
public:
    using CPDialogAutoTextItem::CPDialogAutoTextItem;
    // The order decides what is proposed: both names begin with "Lo", so either "L" or "Lo" brings
    // up Loyer first and Louis second.
    std::vector<std::string> all = {"Loyer", "Louis"};

    // The base is called first so that it takes in the prefix; the matches are then rebuilt from
    // nothing, so none survives from an earlier prefix. The result says whether there is anything
    // to propose.
    bool SetFilter(const unsigned char* prefix) override
    {
        CPDialogAutoTextItem::SetFilter(prefix);
        mFound.clear();
        for (const std::string& payee : all)
            if (CPStrBeginsWith(PStr(payee), prefix, false))
                mFound.push_back(payee);
        return !mFound.empty();
    }
    short GetNbOfItems() override { return static_cast<short>(mFound.size()); }
    // Items are numbered from 1. The checked access throws for 0 or for a number past the last
    // match, where plain indexing would read outside the vector.
    unsigned char* GetNthItem(short n, unsigned char* out) override
    {
        return SetPascal(out, 256, mFound.at(static_cast<std::size_t>(n - 1)));
    }

private:
    std::vector<std::string> mFound;
};

// The item keeps a typed prefix and shows the proposal's remaining letters as the selection. Calls
// that return false are keys it handled by rewriting the field; those that return true were left
// to the field.
TEST_F(TextItems, CompletionProposesGoesThroughAndForgetsProposals)
{
    Payees field(dialog.get(), kAuto);
    CPRecordingDialogItem& edit = Field(kAuto);
    const auto selection = [&edit] {
        int start = 0, end = 0;
        edit.GetSelection(&start, &end);
        return std::make_pair(start, end);
    };

    EXPECT_FALSE(edit.UserType("L"));
    EXPECT_EQ(edit.Text(), "Loyer");
    // One typed letter stays outside the selection and the four proposed ones, 1 to 5, are inside
    // it.
    EXPECT_EQ(selection(), std::make_pair(1, 5));
    unsigned char selected[256];
    field.GetFilter(selected);
    EXPECT_EQ(Bytes(selected), "oyer");

    EXPECT_FALSE(edit.UserKey(31));
    EXPECT_EQ(edit.Text(), "Louis");
    // The arrows go round: down from Louis, the last, returns to Loyer, and up from Loyer goes to
    // Louis again. The typed prefix stays "L" throughout, so the selection still starts at 1.
    EXPECT_FALSE(edit.UserKey(31));
    EXPECT_EQ(edit.Text(), "Loyer");
    EXPECT_FALSE(edit.UserKey(30));
    EXPECT_EQ(edit.Text(), "Louis");
    EXPECT_EQ(selection(), std::make_pair(1, 5));

    // Backspace takes the proposal and the typed L.
    EXPECT_FALSE(edit.UserKey(8));
    EXPECT_EQ(edit.Text(), "");
    EXPECT_EQ(Bytes(field.GetPrefix()), "");

    // A key with no proposal leaves exactly the typed prefix.
    EXPECT_FALSE(edit.UserType("L"));
    // "Lx" matches no name, so the old proposal goes, the caret sits after the two typed letters
    // and the shown item is 0, meaning none.
    EXPECT_FALSE(edit.UserType("x"));
    EXPECT_EQ(edit.Text(), "Lx");
    EXPECT_EQ(selection(), std::make_pair(2, 2));
    EXPECT_EQ(field.GetShownItem(), 0);
    // Without a proposal shown, backspace is the field's own.
    EXPECT_TRUE(edit.UserKey(8));
    EXPECT_EQ(edit.Text(), "L");
    EXPECT_FALSE(edit.UserType("o"));
    EXPECT_EQ(edit.Text(), "Loyer");
    EXPECT_TRUE(field.GetModeAuto());
}

TEST_F(TextItems, TypingAwayFromTheCompletionPointTurnsCompletionOff)
{
    Payees field(dialog.get(), kAuto);
    CPRecordingDialogItem& edit = Field(kAuto);
    EXPECT_FALSE(edit.UserType("L"));
    EXPECT_EQ(edit.Text(), "Loyer");
    // The completion point is the selection from 1 to 5. With the caret at 2 instead, the key goes
    // to the field as ordinary typing, and the item takes it as a sign that the user is writing a
    // text of their own.
    edit.SetSelection(2, 2);  // a click between "o" and "y"
    EXPECT_TRUE(edit.UserType("z"));
    EXPECT_EQ(edit.Text(), "Lozyer");
    EXPECT_FALSE(field.GetModeAuto());
    EXPECT_TRUE(field.IsDirty());
    // From now on keys are typed as they come.
    edit.SetSelection(0, 6);
    EXPECT_TRUE(edit.UserType("L"));
    EXPECT_EQ(edit.Text(), "L");

    // Turned on again, with the field emptied.
    field.SetModeAuto(true, true);
    EXPECT_EQ(edit.Text(), "");
    EXPECT_FALSE(edit.UserType("L"));
    EXPECT_EQ(edit.Text(), "Loyer");

    // A field made with a text starts without completion.
    Payees filled(dialog.get(), kAuto, PStr("Banque"));
    EXPECT_FALSE(filled.GetModeAuto());
}

// A new wrapper takes over the item and its destructor gives the item back to the one it covered.
// This holds when wrappers end in the reverse order of their making, as locals do, and the tests
// above that put several fields on one item depend on it.
TEST_F(TextItems, WrappersNestAndPutThePreviousOneBack)
{
    CPDialogTextItem outer(dialog.get(), kText);
    {
        CPDialogLongTextItem inner(dialog.get(), kText, 5, false);
        EXPECT_EQ(dialog->GetDialogItem(kText), &inner);
    }
    EXPECT_EQ(dialog->GetDialogItem(kText), &outer);
    EXPECT_TRUE(outer.CanGetFocus());
}

}  // namespace
