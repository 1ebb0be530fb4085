/*
 * Checks the items a form can hold: buttons, choices, text fields, lists, boxes, images, tabs and
 * sub-forms. Items are built inside an EventForm, which logs each event with its sender before the
 * normal handling, and tests compare that log with what they expect. The fixture puts in a
 * recording platform, recorded dialogs and fixed number separators, and its destructor puts the
 * platform and separators back. Field tests type a text, ask IsValid for the reason of a refusal,
 * then call EndEditing, which shows that same reason as an alert.
 */
#include "framework/core/CPDate.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/forms/CPFormContainerItems.h"
#include "framework/forms/CPFormListItems.h"
#include "framework/forms/CPFormTextItems.h"
#include "framework/forms/CPFormView.h"
#include "framework/forms/CPFormViewPlatform.h"
#include "system/LocaleFormat.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/forms/CPRecordingFormViewPlatform.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Expected messages are put together from string list 260 itself, so the tests fix which pieces
// appear and in what order. A range refusal, for instance, is piece 8, the minimum, piece 9, the
// maximum, then piece 10.
std::string Entry(short index)
{
    return Bytes(CPString(260, index));
}

// An empty form the tests fill; it notes each event with its item.
class EventForm : public CPFormView {
public:
    EventForm() : CPFormView(nullptr, nullptr, 1, 0, 0, 500, 500, 12, nullptr) {}
    EventForm(CPWindow* window, CPPane* parentPane, unsigned int paneID, long left, long top, long width, long height,
              long resizing, CPFormView* parentForm)
        : CPFormView(window, parentPane, paneID, left, top, width, height, resizing, parentForm)
    {
    }
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override
    {
        // Logged before the base class handles it, so an event raised during that handling would
        // come later in the list.
        events.emplace_back(item, event);
        CPFormView::HandleItemEvent(form, item, event);
    }

    // Grows until a test clears it. The item pointers serve for comparing identity.
    std::vector<std::pair<CPFormViewItem*, CPFormViewEvent>> events;
};

// A form of one integer field of 1 to 12, to be held by a sub-form.
class MonthForm : public EventForm {
public:
    // The one constructor of this class, so a sub-form that builds its inner form must pass this
    // same list of arguments.
    MonthForm(CPWindow* window, CPPane* parentPane, unsigned int paneID, long left, long top, long width, long height,
              long resizing, CPFormView* parentForm)
        : EventForm(window, parentPane, paneID, left, top, width, height, resizing, parentForm)
    {
        // Starts at 3 with limits 1 and 12: typing 4 is a valid change, typing 13 is refused.
        month = new CPFormViewMinMaxLongField(this, this, 3, 1, 12, 5, kCPLeftMargin, kCPTopFirstLine, 60,
                                              kCPSizeDefault, 0);
    }
    CPFormViewMinMaxLongField* month;
};

// Enables whatever command it is asked about and lists those it receives, so a test sees both
// which commands arrived and how many.
class Handler : public CPCommandHandler {
public:
    void BecomeTheTarget() override {}
    bool GetCommandState(unsigned long, bool* enabled, bool*) override
    {
        *enabled = true;
        return true;
    }
    bool DoCommand(unsigned long command) override
    {
        commands.push_back(command);
        return true;
    }
    std::vector<unsigned long> commands;
};

class FormItems : public RecordingHostsTest {
protected:
    // Members are initialised in the order they are declared, so the platform already exists when
    // its address is installed and the previous one is saved.
    FormItems() : mPreviousPlatform(CPSetFormViewPlatform(&platform))
    {
        // A comma is the decimal mark and a no-break space, two bytes in UTF-8, parts the
        // thousands. Texts such as \"2,5\" below depend on this, whatever the machine's own
        // settings.
        SetLocaleSeparatorsForTesting({",", "\xC2\xA0"});
        CPResetSystemSeparatorsForTesting();
    }
    ~FormItems() override
    {
        // Process-wide settings must not reach the next test. The platform is also put back here,
        // before the member it points to is destroyed.
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        CPSetFormViewPlatform(mPreviousPlatform);
    }

    // The messages shown by alerts since the last call.
    std::vector<std::string> Alerts()
    {
        std::vector<std::string> messages;
        for (const auto& shown : dialogs.shown)
            messages.push_back(shown.message);
        // Emptied on each call, so an alert that a test did not expect turns up in its next
        // comparison.
        dialogs.shown.clear();
        return messages;
    }

    static std::string Why(CPFormViewItem& item)
    {
        // Pascal string: the first byte is the length, so zeroes read as an empty message if
        // IsValid writes nothing.
        unsigned char message[256] = {0};
        EXPECT_FALSE(item.IsValid(message));
        return Bytes(message);
    }

    static bool WholeTextSelected(CPTextEntry& field)
    {
        // Starting at -1 makes the check fail if the field reports no selection at all.
        short start = -1;
        short end = -1;
        field.GetSelectionPos(&start, &end);
        unsigned char text[256];
        // The selection must run from 0 to the length byte of the text. An empty field never
        // counts as selected, because end must be above 0.
        return start == 0 && end == field.GetText(text, 255)[0] && end > 0;
    }

    CPRecordingFormViewPlatform platform;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};

private:
    CPFormViewPlatform* mPreviousPlatform;
};

// Buttons and choices ------------------------------------------------------------------

TEST_F(FormItems, AButtonWithACommandSendsItToItsHandlerAndOneWithoutTellsTheForm)
{
    EventForm form;
    Handler handler;
    auto* command = new CPFormViewButton(&form, &form, &handler, 800, kCPPushButton, CPString("OK"), 1, kCPLeftMargin,
                                         kCPTopFirstLine, kCPSizeDefault, kCPSizeDefault, 0);
    auto* plain = new CPFormViewButton(&form, &form, &handler, 0, kCPPushButton, CPString("?"), 2, kCPLeftAfterPrevious,
                                       kCPTopSameLine, kCPSizeDefault, kCPSizeDefault, 0);
    auto* picture = new CPFormViewImageButton(&form, &form, CPString("plus.png"), false, 3, kCPLeftAfterPrevious,
                                              kCPTopSameLine, 20, 20, 0);
    auto* byDefault = new CPFormViewDefaultButton(&form, &form, CPString("Valider"), 4, kCPLeftAfterPrevious,
                                                  kCPTopSameLine, kCPSizeDefault, kCPSizeDefault, 0);

    // A command other than 0 goes to the handler alone; the form hears nothing of the click.
    EXPECT_TRUE(command->Push());
    EXPECT_EQ(handler.commands, std::vector<unsigned long>{800});
    EXPECT_TRUE(form.events.empty());

    // With command 0 the handler is passed over, even though one was given, and the form gets the
    // event instead.
    EXPECT_TRUE(plain->Push());
    EXPECT_TRUE(picture->Push());
    using Event = std::pair<CPFormViewItem*, CPFormViewEvent>;
    EXPECT_EQ(form.events, (std::vector<Event>{{plain, kCPFormEventButtonClicked}, {picture, 2}}));
    // Still the single 800 from before: neither of the last two clicks reached the handler.
    EXPECT_EQ(handler.commands.size(), 1u);

    EXPECT_TRUE(byDefault->IsDefaultButton());
    EXPECT_FALSE(static_cast<CPRecordingButtonHost&>(*picture->GetCocoaController()).IsBordered());
    // The casts give both pointers one type, without which the element type of the braced list
    // could not be deduced.
    for (CPFormViewItem* button : {static_cast<CPFormViewItem*>(command), static_cast<CPFormViewItem*>(picture)}) {
        button->SetInitialState();
        EXPECT_FALSE(button->IsChanged());
    }
}

TEST_F(FormItems, TurningARadioButtonOnSwitchesItsGroupOff)
{
    EventForm form;
    CPFormViewRadioButton* radios[3];
    // The three share group 1, and only the middle one starts on.
    for (int n = 0; n < 3; ++n)
        radios[n] = new CPFormViewRadioButton(&form, &form, 1, CPString("R"), n == 1, 10 + n, kCPLeftMargin,
                                              kCPTopNextLine, kCPSizeDefault, kCPSizeDefault, 0);
    auto* loner = new CPFormViewRadioButton(&form, &form, 0, CPString("Seul"), true, 20, kCPLeftMargin, kCPTopNextLine,
                                            kCPSizeDefault, kCPSizeDefault, 0);

    // The click turns the middle button off as well, yet the form gets one event, for the clicked
    // button only.
    radios[2]->Click();
    EXPECT_EQ(radios[0]->GetValue(), 0);
    EXPECT_EQ(radios[1]->GetValue(), 0);
    EXPECT_EQ(radios[2]->GetValue(), 1);
    using Event = std::pair<CPFormViewItem*, CPFormViewEvent>;
    EXPECT_EQ(form.events, (std::vector<Event>{{radios[2], kCPFormEventValueChanged}}));
    EXPECT_EQ(loner->GetValue(), 1) << "group 0 is no group";

    form.events.clear();
    // Setting the value in code still switches the group, but sends no event.
    radios[0]->SetValue(1);
    EXPECT_EQ(radios[2]->GetValue(), 0);
    EXPECT_TRUE(form.events.empty());

    radios[0]->SetValue(0);  // switches nothing else
    radios[1]->SetValue(1);
    // The lone button belongs to group 0, so clicking it must leave the button that is on in group
    // 1 alone.
    loner->Click();
    EXPECT_EQ(radios[1]->GetValue(), 1);
}

TEST_F(FormItems, ChoicesCompareWithTheValueTheyWereBuiltWithUntilTheFirstReference)
{
    EventForm form;
    // Built with value 3 while its menu is still empty; that number is the reference, so the items
    // may be appended afterwards.
    auto* popUp =
        new CPFormViewPopUpButton(&form, &form, 0, 3, 1, kCPLeftMargin, kCPTopFirstLine, 120, kCPSizeDefault, 0);
    for (const char* title : {"Un", "Deux", "Trois", "Quatre"})
        popUp->AppendMenuItem(CPString(title));
    // 2 differs from the 3 it was built with; choosing 3 again brings the item back to unchanged.
    popUp->Choose(2);
    EXPECT_TRUE(popUp->IsChanged());
    popUp->Choose(3);
    EXPECT_FALSE(popUp->IsChanged());
    popUp->Choose(4);
    // Moves the reference from 3 to the current 4, so from here on 4 is unchanged and 1 is a
    // change.
    popUp->SetInitialState();
    EXPECT_FALSE(popUp->IsChanged());
    popUp->Choose(1);
    EXPECT_TRUE(popUp->IsChanged());

    auto* box = new CPFormViewCheckBox(&form, &form, CPString("Actif"), false, 2, kCPLeftMargin, kCPTopNextLine, 100,
                                       kCPSizeDefault, 0);
    // Built off, so one click is a change and a second click undoes it.
    box->Click();
    EXPECT_TRUE(box->IsChanged());
    box->Click();
    EXPECT_FALSE(box->IsChanged());

    auto* pullDown =
        new CPFormViewPullDownButton(&form, &form, 0, 0, 3, kCPLeftMargin, kCPTopNextLine, 120, kCPSizeDefault, 0);
    // The choices and clicks above are not this check's concern; only the pull-down's event should
    // remain.
    form.events.clear();
    pullDown->DoMenuItemAction(1);
    using Event = std::pair<CPFormViewItem*, CPFormViewEvent>;
    EXPECT_EQ(form.events, (std::vector<Event>{{pullDown, kCPFormEventValueChanged}}));
    EXPECT_EQ(form.GetLastItemType(), kCPFormItemPullDown);
}

TEST_F(FormItems, APopUpChoiceTellsTheFormThenLetsItsWindowDisplayItself)
{
    CPWindow window(nullptr);
    struct Watching : EventForm {
        using EventForm::EventForm;
        void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override
        {
            // Takes the flag at the moment the event arrives, which is how the test can tell the
            // order of the two calls.
            autodisplayAtEvent.push_back(platform->Autodisplay(*GetWindow()));
            EventForm::HandleItemEvent(form, item, event);
        }
        CPRecordingFormViewPlatform* platform = nullptr;
        std::vector<std::optional<bool>> autodisplayAtEvent;
    } form(&window, nullptr, 1, 0, 0, 500, 500, 12, nullptr);
    // Set before items are built, since the handler reads through this pointer at the first event.
    form.platform = &platform;
    auto* popUp =
        new CPFormViewPopUpButton(&form, &form, 0, 3, 1, kCPLeftMargin, kCPTopFirstLine, 120, kCPSizeDefault, 0);
    for (const char* title : {"Un", "Deux"})
        popUp->AppendMenuItem(CPString(title));
    form.events.clear();

    popUp->Choose(2);
    using Event = std::pair<CPFormViewItem*, CPFormViewEvent>;
    EXPECT_EQ(form.events, (std::vector<Event>{{popUp, kCPFormEventValueChanged}}));
    // One entry, with no flag set yet: the form was told first. This list is not cleared above, so
    // building the menu must have sent no event either.
    EXPECT_EQ(form.autodisplayAtEvent, std::vector<std::optional<bool>>{std::nullopt});
    // Now the flag is on, so automatic display was turned on after the form had its event.
    EXPECT_EQ(platform.Autodisplay(window), std::optional<bool>(true));
}

// Text fields ------------------------------------------------------------------------------

TEST_F(FormItems, ATextFieldTellsTheFormWhatThePlatformReports)
{
    EventForm form;
    auto* field = new CPFormViewTextField(&form, &form, CPString("Banque"), 1, kCPLeftMargin, kCPTopFirstLine, 150,
                                          kCPSizeDefault, 0);
    unsigned char text[256];
    field->HandleBecomeKeyResponder();
    field->HandleBeginEditing();
    EXPECT_TRUE(field->IsInEditing());
    // The copy fills the buffer that the next call hands over as the final text, so this line has
    // to come first.
    field->HandleTextChanged(CPStrCopy(CPString("banque"), text));
    field->HandleEndEditing(text);
    EXPECT_FALSE(field->IsInEditing());
    std::vector<CPFormViewEvent> events;
    for (const auto& [item, event] : form.events) {
        EXPECT_EQ(item, field);
        events.push_back(event);
    }
    // One event for each of the four Handle calls, in the order they were made.
    EXPECT_EQ(events, (std::vector<CPFormViewEvent>{5, 6, 7, 8}));

    // Case counts; the same text again is no change.
    field->EnterText(CPString("banque"));
    // The reference is the text given at construction, \"Banque\", which differs from this one by
    // its capital alone.
    EXPECT_TRUE(field->IsChanged());
    field->EnterText(CPString("Banque"));
    EXPECT_FALSE(field->IsChanged());
}

TEST_F(FormItems, OnlyAOneLineFieldBecomesTheFirstTextField)
{
    EventForm form;
    auto* secure =
        new CPFormViewSecureTextField(&form, &form, nullptr, 1, kCPLeftMargin, kCPTopFirstLine, 100, kCPSizeDefault, 0);
    auto* notes = new CPFormViewEditField(&form, &form, CPString("Note"), 2, kCPLeftMargin, kCPTopNextLine, 200, 60, 0);
    // Neither the secure field nor the multi-line one takes the place of first text field, though
    // both were created first.
    EXPECT_EQ(form.GetFirstTextField(), nullptr);
    auto* date = new CPFormViewDateField(&form, &form, 0, 3, kCPLeftMargin, kCPTopNextLine, 80, kCPSizeDefault, 0);
    new CPFormViewTextField(&form, &form, nullptr, 4, kCPLeftMargin, kCPTopNextLine, 80, kCPSizeDefault, 0);
    // The date field took the place and the later text field does not replace it.
    EXPECT_EQ(form.GetFirstTextField(), date);
    EXPECT_EQ(notes->GetControl(), nullptr);
    EXPECT_EQ(secure->GetControl(), secure);

    // A multi-line field reports the change before it is made, and no end.
    notes->HandleBecomeKeyResponder();
    notes->EnterText(CPString("Note longue"));
    // Entering text in a multi-line field adds a single event to the one for becoming key: no
    // begin or end of editing.
    ASSERT_EQ(form.events.size(), 2u);
    EXPECT_EQ(form.events[0].second, kCPFormEventBecameKey);
    EXPECT_EQ(form.events[1].second, kCPFormEventTextChanged);
    EXPECT_TRUE(notes->IsChanged());
}

TEST_F(FormItems, ADateFieldThatMustNotBeEmptyShowsWhyAndOffersToday)
{
    EventForm form;
    auto* date = new CPFormViewDateField(&form, &form, CPGetDate(15, 6, 2024), 1, kCPLeftMargin, kCPTopFirstLine, 80,
                                         kCPSizeDefault, 0);
    date->SetNotEmpty(true);
    date->EnterText(CPString(""));
    form.events.clear();
    // A refused end shows the alert, puts today's date in the field and selects it all, so typing
    // replaces the proposal. The form is not told that editing ended.
    EXPECT_FALSE(date->EndEditing());
    // The escape stops before the t, which is no hexadecimal digit, so it stands for one byte.
    EXPECT_EQ(Alerts(), std::vector<std::string>{"La date doit \x90tre saisie."});
    EXPECT_EQ(CPCompareDates(date->GetDate(), CPGetDate(), false), 0);
    EXPECT_TRUE(WholeTextSelected(*date));
    EXPECT_TRUE(form.events.empty());

    // Blanks are refused with another message than an empty text.
    date->EnterText(CPString("   "));
    EXPECT_FALSE(date->EndEditing());
    EXPECT_EQ(Alerts(), std::vector<std::string>{"La date ne peut \x90tre nulle."});

    // No such day or month exists, so the text cannot be read as a date.
    date->EnterText(CPString("45/13"));
    EXPECT_EQ(Why(*date), Entry(3));

    // Limits compare days and are accepted themselves.
    unsigned char bound[256];
    // Copied into a string because the buffer is used again below for the maximum.
    const std::string minimum = Bytes(CPDateToStr(CPGetDate(1, 1, 2024), bound));
    date->SetDateMini(CPGetDate(1, 1, 2024));
    date->SetDateMaxi(CPGetDate(31, 12, 2024));
    // One day below the minimum; the day after the maximum follows, so both limits are tested at
    // their very edge.
    date->SetDate(CPGetDate(31, 12, 2023));
    EXPECT_EQ(Why(*date), Entry(5) + minimum);
    EXPECT_NE(minimum.back(), '.');
    date->SetDate(CPGetDate(1, 1, 2025));
    EXPECT_EQ(Why(*date), Entry(6) + Bytes(CPDateToStr(CPGetDate(31, 12, 2024), bound)));
    for (CPDate accepted : {CPGetDate(1, 1, 2024), CPGetDate(31, 12, 2024)}) {
        date->SetDate(accepted);
        EXPECT_TRUE(date->EndEditing());
    }
    EXPECT_EQ(form.events.back().second, kCPFormEventEndEditing);
    // The refusals above came from IsValid, which gives its reason without showing an alert, and
    // both limits were accepted.
    EXPECT_TRUE(Alerts().size() == 0);

    // A change is a change of day.
    date->SetDate(CPGetDate(1, 1, 2024));
    // The reference is 1 January 2024. Typing \"1/1/24\" is read as that same day, so a different
    // way of writing it is no change.
    date->SetInitialState();
    date->EnterText(CPString("1/1/24"));
    EXPECT_FALSE(date->IsChanged());
    date->EnterText(CPString("2/1/24"));
    EXPECT_TRUE(date->IsChanged());
}

TEST_F(FormItems, OnlyNumberFieldsLineTheirTextUpOnTheRight)
{
    EventForm form;
    // A braced list is evaluated from first to last, so each field placed on the next line follows
    // the one above it in the table.
    const std::pair<CPFormViewTextField*, CPTextAlignment> cases[] = {
        {new CPFormViewTextField(&form, &form, CPString("a"), 1, kCPLeftMargin, kCPTopFirstLine, 60, kCPSizeDefault,
                                 0),
         CPTextAlignment::left},
        {new CPFormViewDateField(&form, &form, 0, 2, kCPLeftMargin, kCPTopNextLine, 60, kCPSizeDefault, 0),
         CPTextAlignment::left},
        {new CPFormViewLongField(&form, &form, 0, 3, kCPLeftMargin, kCPTopNextLine, 60, kCPSizeDefault, 0),
         CPTextAlignment::right},
        {new CPFormViewMinMaxLongField(&form, &form, 5, 1, 12, 4, kCPLeftMargin, kCPTopNextLine, 60, kCPSizeDefault,
                                       0),
         CPTextAlignment::right},
        {new CPFormViewNumField(&form, &form, 0, 2, false, 5, kCPLeftMargin, kCPTopNextLine, 60, kCPSizeDefault, 0),
         CPTextAlignment::right},
        {new CPFormViewPosNumField(&form, &form, 1, 2, false, 6, kCPLeftMargin, kCPTopNextLine, 60, kCPSizeDefault,
                                   0),
         CPTextAlignment::right},
    };
    int row = 0;
    for (const auto& [field, alignment] : cases)
        EXPECT_EQ(field->GetPlatformTextField()->Alignment(), alignment) << "case " << row++;
}

TEST_F(FormItems, NumberFieldsRefuseWithTheirReasons)
{
    EventForm form;
    auto* range =
        new CPFormViewMinMaxLongField(&form, &form, 5, 1, 12, 1, kCPLeftMargin, kCPTopFirstLine, 60, kCPSizeDefault, 0);
    auto* whole = new CPFormViewLongField(&form, &form, 0, 2, kCPLeftMargin, kCPTopNextLine, 60, kCPSizeDefault, 0);
    auto* notNullWhole =
        new CPFormViewNotNullLongField(&form, &form, 1, 3, kCPLeftMargin, kCPTopNextLine, 60, kCPSizeDefault, 0);
    auto* positiveWhole =
        new CPFormViewPosLongField(&form, &form, 1, 4, kCPLeftMargin, kCPTopNextLine, 60, kCPSizeDefault, 0);
    auto* number =
        new CPFormViewNumField(&form, &form, 0, 2, false, 5, kCPLeftMargin, kCPTopNextLine, 60, kCPSizeDefault, 0);
    auto* notNull = new CPFormViewNotNullNumField(&form, &form, 1, 2, false, 6, kCPLeftMargin, kCPTopNextLine, 60,
                                                  kCPSizeDefault, 0);
    auto* positive =
        new CPFormViewPosNumField(&form, &form, 1, 2, false, 7, kCPLeftMargin, kCPTopNextLine, 60, kCPSizeDefault, 0);
    auto* positiveOrNull = new CPFormViewPosOrNullNumField(&form, &form, 1, 2, false, 8, kCPLeftMargin, kCPTopNextLine,
                                                           60, kCPSizeDefault, 0);
    // Starts at 5 with a minimum of 2.5 and one decimal, which is why the refusal below writes the
    // limit as \"2,5\".
    auto* minimum = new CPFormViewMinNumField(&form, &form, 5, 2.5, 1, false, 9, kCPLeftMargin, kCPTopNextLine, 60,
                                              kCPSizeDefault, 0);
    // Starts at 5 with limits 0 and 100, two decimals and separated thousands: the limits read
    // \"0,00\" and \"100,00\" in its message.
    auto* percent = new CPFormViewMinMaxNumField(&form, &form, 5, 0, 100, 2, true, 10, kCPLeftMargin, kCPTopNextLine,
                                                 60, kCPSizeDefault, 0);
    const std::string incorrect = "Cette valeur est incorrecte.";

    struct Case {
        CPFormViewTextField* field;
        const char* typed;
        std::string why;  // empty: accepted
    };
    // A text that is no number usually gives the general message, but the strictly positive field
    // answers \"abc\" with its own reason. The whole number field takes -2147483648, the lowest
    // 32-bit value, refuses 99999999999 as too large, and accepts an empty text. Limits themselves
    // are accepted: 1 and 12, 2,5 and 100.
    const Case cases[] = {
        {range, "13", Entry(8) + "1" + Entry(9) + "12" + Entry(10)},
        {range, "12", ""},
        {range, "1", ""},
        {range, "abc", incorrect},
        {whole, "abc", incorrect},
        {whole, "99999999999", incorrect},
        {whole, "-2147483648", ""},
        {whole, "", ""},
        {notNullWhole, "0", Entry(7)},
        {notNullWhole, "x", incorrect},
        {positiveWhole, "-1", Entry(11)},
        {number, "1,5", ""},
        {number, "1x5", incorrect},
        {notNull, "0", Entry(7)},
        {notNull, "zero", incorrect},
        {positive, "abc", Entry(11)},
        {positive, "0,01", ""},
        {positiveOrNull, "-0,5", Entry(12)},
        {positiveOrNull, "abc", incorrect},
        {positiveOrNull, "0", ""},
        {minimum, "2", Entry(13) + "2,5"},
        {minimum, "2,5", ""},
        {percent, "150", Entry(14) + "0,00" + Entry(15) + "100,00" + Entry(16)},
        {percent, "100", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in field " + std::to_string(c.field->GetID()));
        c.field->EnterText(CPString(c.typed));
        // Must stay empty when the text is accepted, as the comparison below also covers that
        // case.
        unsigned char message[256] = {0};
        EXPECT_EQ(c.field->IsValid(message), c.why.empty());
        EXPECT_EQ(Bytes(message), c.why);
        // EndEditing has to agree with IsValid and show its reason exactly once, or show nothing
        // if the value is fine.
        EXPECT_EQ(c.field->EndEditing(), c.why.empty());
        EXPECT_EQ(Alerts(), c.why.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.why});
    }
    EXPECT_EQ(Entry(13).back(), ' ') << "no full stop after a minimum";

    // The same value written otherwise is no change.
    number->SetNum(1.5);
    // The reference is 1.5; \"1,50\" has the same value, and numbers are compared by value rather
    // than by text.
    number->SetInitialState();
    number->EnterText(CPString("1,50"));
    EXPECT_FALSE(number->IsChanged());
    // Still as typed in the last row of the table: a successful end of editing does not rewrite
    // the text. SetNum does, with two decimals and separated thousands.
    EXPECT_EQ(percent->GetText(), "100");
    percent->SetNum(1234.5);
    EXPECT_EQ(percent->GetText(), "1 234,50");
    // The field still holds 2,5 from the table. Raising the minimum above that lifts the value to
    // 3.
    minimum->SetMinValue(3);
    EXPECT_EQ(minimum->GetNum(), 3);
}

TEST_F(FormItems, KeyFiltersAnswerForTheCallerThatAsks)
{
    EventForm form;
    auto* date = new CPFormViewDateField(&form, &form, CPGetDate(31, 1, 2024), 1, kCPLeftMargin, kCPTopFirstLine, 80,
                                         kCPSizeDefault, 0);
    auto* whole = new CPFormViewLongField(&form, &form, 0, 2, kCPLeftMargin, kCPTopNextLine, 60, kCPSizeDefault, 0);
    auto* number =
        new CPFormViewNumField(&form, &form, 0, 2, false, 3, kCPLeftMargin, kCPTopNextLine, 60, kCPSizeDefault, 0);
    // The key is the lambda's own copy, so a filter that writes through the pointer affects
    // nothing outside this call.
    const auto accepts = [](CPTextEntry& field, unsigned char key, short modifiers = 0) {
        return field.CharFilter(modifiers, &key);
    };
    // 8 is the backspace character; editing keys must pass the filter along with digits and the
    // minus sign.
    EXPECT_TRUE(accepts(*whole, '7') && accepts(*whole, '-') && accepts(*whole, 8) && accepts(*whole, 29));
    EXPECT_FALSE(accepts(*whole, ',') || accepts(*whole, 'a'));
    // Both the comma and the point pass, although the comma is the decimal mark here, while the e
    // of an exponent does not.
    EXPECT_TRUE(accepts(*number, ',') && accepts(*number, '.') && accepts(*number, 127));
    EXPECT_FALSE(accepts(*number, 'e'));
    EXPECT_TRUE(accepts(*date, '/') && accepts(*date, '3'));
    EXPECT_FALSE(accepts(*date, 'x'));
    EXPECT_EQ(date->GetDate(), CPGetDate(31, 1, 2024)) << "a refused key changes nothing";

    constexpr short option = 0x0800;
    struct Case {
        unsigned char key;
        short modifiers;
        CPDate from;
        CPDate to;
    };
    // Month and year steps keep the day where the target month has it, otherwise they take its
    // last day. 31 January becomes 29 February in the leap year 2024, and 29 February 2024 becomes
    // 28 February 2025. A step may also cross into another year: 28 December plus 7 days is 4
    // January.
    const Case cases[] = {
        {11, 0, CPGetDate(31, 1, 2024), CPGetDate(29, 2, 2024)},       // next month, kept within it
        {12, 0, CPGetDate(15, 1, 2024), CPGetDate(15, 12, 2023)},      // previous month
        {11, option, CPGetDate(29, 2, 2024), CPGetDate(28, 2, 2025)},  // next year
        {1, 0, CPGetDate(15, 5, 2024), CPGetDate(1, 5, 2024)},         // Home
        {4, option, CPGetDate(15, 5, 2024), CPGetDate(31, 12, 2024)},  // End of the year
        {30, option, CPGetDate(28, 12, 2024), CPGetDate(4, 1, 2025)},  // a week later
        {'-', 0, CPGetDate(1, 3, 2024), CPGetDate(29, 2, 2024)},       // a day earlier
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.key));
        date->SetDate(c.from);
        // The field has already acted on the key, so refusing it keeps the character from being
        // typed into the date as well.
        EXPECT_FALSE(accepts(*date, c.key, c.modifiers)) << "the key itself is refused";
        EXPECT_EQ(CPCompareDates(date->GetDate(), c.to, false), 0);
        // The new date is left selected, ready to be replaced by typing.
        EXPECT_TRUE(WholeTextSelected(*date));
    }

    // Out of the range of dates: nothing changes.
    date->SetDate(CPGetDate(1, 1, 2040));
    // A year later would be 1 January 2041, beyond the range, so the step is dropped whole; the
    // key is refused as before.
    EXPECT_FALSE(accepts(*date, 11, option));
    EXPECT_EQ(CPCompareDates(date->GetDate(), CPGetDate(1, 1, 2040), false), 0);
}

// Lists ------------------------------------------------------------------------------------

TEST_F(FormItems, ATextListKeepsItsRowsSortedAndFindsWhereATextGoes)
{
    EventForm form;
    auto* list =
        new CPFormViewSimpleTextList(&form, &form, CPString("Nom"), 1, kCPLeftMargin, kCPTopFirstLine, 200, 100, 0);
    EXPECT_EQ(list->GetType(), kCPFormItemList);
    EXPECT_EQ(list->GetNbOfColumns(), 1u);
    // The answer is the row, counted from 0, where the text was placed. B goes to 0, A then takes
    // 0 and pushes B to 1, C goes to 2, and a second B goes to 2, just before C.
    EXPECT_EQ(list->AddStringRow(CPString("B"), true), 0);
    EXPECT_EQ(list->AddStringRow(CPString("A"), true), 0);
    EXPECT_EQ(list->AddStringRow(CPString("C"), true), 2);
    EXPECT_EQ(list->AddStringRow(CPString("B"), true), 2) << "after the equal row";
    EXPECT_EQ(list->AddStringRow(CPString("a"), true), 4) << "a plain comparison: lower case sorts last";
    EXPECT_EQ(list->GetNbOfRows(), 5);

    unsigned char text[256];
    std::string rows;
    for (long line = 1; line <= 6; ++line) {
        list->GetLineString(line, 1, text);
        rows += Bytes(text) + ",";
    }
    EXPECT_EQ(rows, "A,B,B,C,a,,");

    list->Clear();
    EXPECT_EQ(list->GetNbOfStringRows(), 0u);
    EXPECT_EQ(list->GetNbOfRows(), 0);
    list->AddStringRow(CPString("A"), true);
    list->AddStringRow(CPString("B"), true);
    // A value no search here can return, so a search that writes nothing is noticed.
    long row = 9;
    // An inexact search gives the first row that does not sort before the text: \"Ab\" falls
    // between A and B, so row 1.
    EXPECT_TRUE(list->FindStringRow(CPString("Ab"), &row, false));
    EXPECT_EQ(row, 1);
    row = 9;
    EXPECT_FALSE(list->FindStringRow(CPString("Ab"), &row, true));
    // Everything sorts before Z, so even the inexact search fails, and the 9 stays.
    EXPECT_FALSE(list->FindStringRow(CPString("Z"), &row, false));
    EXPECT_EQ(row, 9);
    EXPECT_TRUE(list->FindStringRow(CPString("B"), &row, true));
    EXPECT_EQ(row, 1);

    // A row past the end is accepted: the answer repeats the 7 asked for, but the text lands at
    // the end, in row 2.
    EXPECT_EQ(list->InsertStringRow(CPString("Z"), 7), 7);
    EXPECT_EQ(Bytes(list->GetStringRow(2, text)), "Z");
    list->SetStringRow(0, CPString("0"));
    EXPECT_EQ(Bytes(list->GetStringRow(0, text)), "0");
    // Replacing needs an existing row: with three rows, 3 is one too far. Inserting refuses
    // negative rows, and neither failure changes the row count.
    EXPECT_THROW(list->SetStringRow(3, CPString("x")), CPException);
    EXPECT_THROW(list->InsertStringRow(CPString("x"), -1), CPException);
    EXPECT_EQ(list->GetNbOfRows(), 3);
}

TEST_F(FormItems, AListSelectsOneOrSeveralRowsAndTellsTheFormOnceEditing)
{
    EventForm form;
    auto* list =
        new CPFormViewSimpleTextList(&form, &form, CPString("Nom"), 1, kCPLeftMargin, kCPTopFirstLine, 200, 100, 0);
    for (const char* name : {"A", "B", "C"})
        list->AddStringRow(CPString(name), false);

    // Modes 0 and 2 both let row 2 join row 0 in the selection.
    for (signed char mode : {0, 2}) {
        list->SetSelectionMode(mode);
        // The second pass must not count rows still selected from the first.
        list->ClearSelection();
        list->SelectRow(0, true);
        list->SelectRow(2, true);
        long row = -1;
        std::vector<long> selected;
        for (bool more = list->GetFirstSelectedRow(&row); more; more = list->GetNextSelectedRow(&row))
            selected.push_back(row);
        EXPECT_EQ(selected, (std::vector<long>{0, 2})) << int(mode);
    }
    list->SetSelectionMode(1);
    // Rows 0 and 2 were selected until now. In mode 1 a single row remains, so the search for a
    // next one fails.
    list->SelectRow(1, true);
    long row = -1;
    EXPECT_TRUE(list->GetFirstSelectedRow(&row));
    EXPECT_EQ(row, 1);
    EXPECT_FALSE(list->GetNextSelectedRow(&row));
    EXPECT_TRUE(form.events.empty()) << "no event before editing begins";

    form.BeginEdition();
    // Drops whatever BeginEdition may have logged, so that only the selection below counts.
    form.events.clear();
    list->SelectOneRow(2);
    using Event = std::pair<CPFormViewItem*, CPFormViewEvent>;
    EXPECT_EQ(form.events, (std::vector<Event>{{list, kCPFormEventSelectionChanged}}));
}

// Views ------------------------------------------------------------------------------------

TEST_F(FormItems, BoxesTakeTheirLookFromTheirDepth)
{
    EventForm form;
    CPFormViewItemsArranger* holder = &form;
    std::vector<int> types;
    for (int depth = 0; depth < 4; ++depth) {
        // Each box goes inside the one before it and is 20 smaller both ways: 300, 280, 260, 240.
        auto* box = new CPFormViewBox(&form, holder, CPString("Bo\x8Ete"), 10 + depth, 5, 5, 300 - 20 * depth,
                                      300 - 20 * depth, 0);
        types.push_back(static_cast<CPRecordingBoxViewHost&>(*box->GetCocoaController()).Type());
        holder = box;
    }
    // The look changes with each level down to the third box; the fourth has the first look again.
    EXPECT_EQ(types, (std::vector<int>{0, 1, 2, 0}));

    CPFormViewBox loose(&form, nullptr, nullptr, 20, 0, 0, 50, 50, 0);
    auto* inLoose = new CPFormViewBox(&form, &loose, nullptr, 21, 0, 0, 20, 20, 0);
    // A box directly inside another box got 1 above. Here the outer box has no holder, so the
    // chain never reaches the form, and the inner one gets 0.
    EXPECT_EQ(static_cast<CPRecordingBoxViewHost&>(*inLoose->GetCocoaController()).Type(), 0);
}

TEST_F(FormItems, AnImageIsPlacedAsABoxButCountsAsAnImage)
{
    EventForm form;
    auto* box = new CPFormViewBox(&form, &form, nullptr, 1, kCPLeftMargin, kCPTopFirstLine, 100, 40, 0);
    auto* image =
        new CPFormViewImage(&form, &form, CPString("logo.png"), 2, kCPLeftMargin, kCPTopBelowPrevious, 100, 40, 0);
    // For its own placement the image counts as a box, so the gap is 5, but it is recorded as an
    // image.
    EXPECT_EQ(image->GetTop() - box->GetBottom(), 5) << "spaced as a box after a box";
    EXPECT_EQ(image->GetType(), kCPFormItemImage);
    EXPECT_EQ(form.GetLastItemType(), kCPFormItemImage);
    // The next box therefore finds an image above it and keeps a gap of 15.
    auto* after = new CPFormViewBox(&form, &form, nullptr, 3, kCPLeftMargin, kCPTopBelowPrevious, 100, 40, 0);
    EXPECT_EQ(after->GetTop() - image->GetBottom(), 15) << "an image before it, not a box";
}

TEST_F(FormItems, ATabChangeReachesTheFormOnlyOnceEditing)
{
    EventForm form;
    auto* tabs = new CPFormViewTab(&form, &form, 1, kCPLeftMargin, kCPTopFirstLine, 300, 200, 0);
    new CPFormViewContainerItem(&form, tabs, 10, 0, 0, 100, 100, 0);
    new CPFormViewContainerItem(&form, tabs, 11, 0, 0, 100, 100, 0);
    ASSERT_EQ(tabs->GetNbOfTabItems(), 2);
    // Chosen by its identifier, 11, not by its position among the two tabs.
    tabs->SelectTabItem(11);
    tabs->HandleSelectionChanged();
    EXPECT_TRUE(form.events.empty());

    form.BeginEdition();
    form.events.clear();
    // The same call that was silent before BeginEdition now sends exactly one event.
    tabs->HandleSelectionChanged();
    using Event = std::pair<CPFormViewItem*, CPFormViewEvent>;
    EXPECT_EQ(form.events, (std::vector<Event>{{tabs, kCPFormEventSelectionChanged}}));
}

TEST_F(FormItems, ASubFormFitsItsItemsAndAnswersForItsInnerForm)
{
    EventForm form;
    auto* sub = new CPFormViewSubForm_T<MonthForm>(&form, &form, 1, kCPLeftMargin, kCPTopFirstLine, 300, 80, 0);
    MonthForm& inner = *sub->GetSubForm();
    Rect before;
    sub->GetPosition(&before);
    // Top 20 plus height 100 puts its bottom at 120, below the sub-form's own height of 80.
    new CPFormViewContainerItem(&form, sub, 2, 0, 20, 50, 100, 0);
    sub->AdjustHeight(false);
    Rect after;
    sub->GetPosition(&after);
    EXPECT_EQ(after.top, before.top);
    // The height grew from 80 to the 120 its item needs, while the top and the width stayed.
    EXPECT_EQ(after.bottom - after.top, 120);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    // The form's last line follows the new bottom, so an item added next is placed from there and
    // not from the old one.
    EXPECT_EQ(form.GetLastTopLine(), after.bottom);

    // Also sets the reference of the inner field, at 3, which is why typing 4 there makes the
    // sub-form itself count as changed.
    sub->SetInitialState();
    EXPECT_FALSE(sub->IsChanged());
    inner.month->EnterText(CPString("4"));
    EXPECT_TRUE(sub->IsChanged());
    inner.month->EnterText(CPString("13"));
    unsigned char message[256] = {0};
    EXPECT_FALSE(sub->IsValid(message));
    // The reason comes unaltered from the inner month field, which refuses 13 for its range of 1
    // to 12.
    EXPECT_EQ(Bytes(message), Entry(8) + "1" + Entry(9) + "12" + Entry(10));
    EXPECT_FALSE(sub->AcceptFocus());
}

}  // namespace
