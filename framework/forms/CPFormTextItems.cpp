/*
 * Provides the form's text entry fields: plain, masked and multi-line ones, and one-line fields
 * that hold a date, a whole number or a decimal number. The text in the platform field is the only
 * store of the current value; the typed fields format into it and parse it back at each read. A
 * key passes CharFilter first, and when editing ends IsValid judges the whole text: a failure
 * shows an alert and selects the text, a success sends the end event. Each field also keeps a
 * reference value, which SetInitialState renews and IsChanged compares with the present one.
 */
#include "framework/forms/CPFormTextItems.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/dialogs/CPDialogKeys.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/forms/CPFormItemPlacement.h"
#include "framework/forms/CPFormView.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPCopyTextOrEmpty.h"
#include "system/SystemFeedback.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The constants below are positions in this string list; they must stay in step with the resource.
constexpr short kValidationStrings = 260;
constexpr short kDateMissing = 2;
constexpr short kDateIncorrect = 3;
constexpr short kDateNull = 4;
constexpr short kDateBeforeMinimum = 5;
constexpr short kDateAfterMaximum = 6;
constexpr short kValueNull = 7;
// Three pieces set around the two limits: text 8, the minimum, text 9, the maximum, text 10. The
// decimal fields do the same with 14 to 16.
constexpr short kLongBetween = 8;
constexpr short kLongAnd = 9;
constexpr short kLongEnd = 10;
constexpr short kValuePositive = 11;
constexpr short kValuePositiveOrNull = 12;
constexpr short kNumAbove = 13;
constexpr short kNumBetween = 14;
constexpr short kNumAnd = 15;
constexpr short kNumEnd = 16;

// The framework's text parameters are not const; the cast only lets constant texts through to
// them.
unsigned char* Writable(const unsigned char* text)
{
    return const_cast<unsigned char*>(text);
}

// Compares with the plain digit characters, so the answer does not depend on the locale as isdigit
// could.
bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// The reference text of a field: its first 255 characters.
void ReadReference(CPTextEntry& entry, unsigned char* reference)
{
    entry.GetText(reference, 255);
}

// Both texts are cut at 255 characters, so a longer text does not count as changed merely for its
// length.
bool TextDiffers(CPTextEntry& entry, const unsigned char* reference)
{
    unsigned char current[256] = {0};
    entry.GetText(current, 255);
    return !CPStrEqual(reference, current, true, true);
}

// Adds to what the message already holds, so the message must be a valid length-prefixed string on
// entry, and pieces must be appended in reading order.
void AppendMessage(unsigned char* message, short index)
{
    CPStrConcat(message, CPString(kValidationStrings, index));
}

void WriteIncorrectValue(unsigned char* message)
{
    CPStrConcat(message, CPString(kCPDialogIncorrectValueText));
}

// How a text reads as a 32-bit whole number: blanks around it ignored, an
// empty text is 0, an optional "-" then digits.
enum class WholeNumber { number, outOfRange, notNumber };

// The value is 0 for a text that is no number, and the nearest 32-bit limit for one out of range,
// so callers that ignore the answer still get a defined value.
WholeNumber ReadWholeNumber(const std::string& raw, long* value)
{
    *value = 0;
    // Only spaces are skipped; a tab counts as a character that is no digit.
    const std::size_t first = raw.find_first_not_of(' ');
    if (first == std::string::npos)
        return WholeNumber::number;
    // For "  42 " the first non-blank is at 2 and the last at 3, so 3 - 2 + 1 = 2 characters are
    // kept. The text is not empty here, which makes text[0] valid.
    const std::string text = raw.substr(first, raw.find_last_not_of(' ') - first + 1);
    const bool negative = text[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    // A lone "-" has no digits and is no number, unlike a blank text.
    if (start == text.size())
        return WholeNumber::notNumber;
    // The limit is that of 32 bits and not of long, which is wider on some platforms.
    constexpr long long kHighest = std::numeric_limits<std::int32_t>::max();
    long long magnitude = 0;
    bool outOfRange = false;
    for (std::size_t i = start; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!IsDigit(c))
            return WholeNumber::notNumber;
        // The sum stops growing once it is out of range, so it cannot overflow, but the loop goes
        // on checking characters: "99999999999x" is reported as no number, not as out of range.
        if (!outOfRange) {
            magnitude = magnitude * 10 + (c - '0');
            // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is
            // not.
            outOfRange = magnitude > kHighest + (negative ? 1 : 0);
        }
    }
    if (outOfRange) {
        *value = negative ? static_cast<long>(-kHighest - 1) : static_cast<long>(kHighest);
        return WholeNumber::outOfRange;
    }
    *value = static_cast<long>(negative ? -magnitude : magnitude);
    return WholeNumber::number;
}

}  // namespace

// The end-of-editing check, the same for every one-line field.
static bool CheckAtEndOfEditing(CPFormViewItem& item, CPTextEntry& entry)
{
    // Starts empty because the IsValid methods append to it. The call is virtual, so each kind of
    // field applies its own rules here. After the alert the text is selected, so that typing
    // replaces it.
    unsigned char message[256] = {0};
    if (!item.IsValid(message)) {
        CPAlertDialog(message);
        entry.SelectAllText();
        return false;
    }
    return true;
}

// One-line text field ----------------------------------------------------------------

CPFormViewTextField::CPFormViewTextField(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* text,
                                         unsigned int id, long left, long top, long width, long height, long resizing)
    : CPFormViewTextField(form, arranger, text, id, Place(arranger, kCPFormItemTextField, left, top, width, height),
                          resizing)
{
}

// The date, number and password fields are built through here as well, with a null text that
// leaves the reference empty.
CPFormViewTextField::CPFormViewTextField(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* text,
                                         unsigned int id, const Rect& frame, long resizing)
    : CPTextField(form, form, 0, CPFormItemWindow(form), CPFormItemParent(arranger), id, frame.left, frame.top,
                  CPFrameWidth(frame), CPFrameHeight(frame), resizing, Writable(text), false, -1, false,
                  kCPFormItemPlainStyle),
      CPFormViewControlItem(form, arranger, id, kCPFormItemTextField)
{
    // A one-line field is both the item's pane and its control, hence `this` twice.
    Attach(this, this);
    CPCopyTextOrEmpty(text, mReference);
    // Only the first such field built for a form is recorded; later ones leave it alone. The
    // masked and multi-line fields do not take part.
    if (form && !form->GetFirstTextField())
        form->SetFirstTextField(this);
}

std::string CPFormViewTextField::GetText()
{
    unsigned char text[256] = {0};
    return CPPascalBytes(CPTextField::GetText(text, 255));
}

// Enters a text as if it had been typed: the text is set first and the change handler called
// after, so whoever receives the event reads the new text. The key filter is not consulted.
void CPFormViewTextField::EnterText(const unsigned char* text)
{
    CPTextField::SetText(Writable(text), -1, false);
    unsigned char now[256] = {0};
    HandleTextChanged(CPTextField::GetText(now, 255));
}

// The end event goes out only for a text that passed the check, so the form can rely on the value
// when it hears of it.
bool CPFormViewTextField::EndEditing()
{
    if (!CheckAtEndOfEditing(*this, *this))
        return false;
    SendEvent(kCPFormEventEndEditing);
    return true;
}

void CPFormViewTextField::HandleBecomeKeyResponder()
{
    CPTextField::HandleBecomeKeyResponder();
    SendEvent(kCPFormEventBecameKey);
}

void CPFormViewTextField::HandleBeginEditing()
{
    CPTextField::HandleBeginEditing();
    SendEvent(kCPFormEventBeginEditing);
}

// The text is not passed on with the event; a listener reads it from the field. Answering true
// accepts the change.
bool CPFormViewTextField::HandleTextChanged(unsigned char*)
{
    SendEvent(kCPFormEventTextChanged);
    return true;
}

void CPFormViewTextField::HandleEndEditing(unsigned char* text)
{
    CPTextField::HandleEndEditing(text);
    // The answer can be ignored: on failure the user has already been alerted and the event held
    // back.
    EndEditing();
}

// Makes the present text the reference, so IsChanged answers false until the text differs from it.
void CPFormViewTextField::SetInitialState()
{
    ReadReference(*this, mReference);
}

bool CPFormViewTextField::IsChanged()
{
    return TextDiffers(*this, mReference);
}

// Masked field ----------------------------------------------------------------------

CPFormViewSecureTextField::CPFormViewSecureTextField(CPFormView* form, CPFormViewItemsArranger* arranger,
                                                     const unsigned char* text, unsigned int id, long left, long top,
                                                     long width, long height, long resizing)
    : CPFormViewSecureTextField(form, arranger, text, id,
                                Place(arranger, kCPFormItemTextField, left, top, width, height), resizing)
{
}

// Works as the plain field does, on the masked platform field, but does not offer itself as the
// form's first text field.
CPFormViewSecureTextField::CPFormViewSecureTextField(CPFormView* form, CPFormViewItemsArranger* arranger,
                                                     const unsigned char* text, unsigned int id, const Rect& frame,
                                                     long resizing)
    : CPSecureTextField(form, form, 0, CPFormItemWindow(form), CPFormItemParent(arranger), id, frame.left, frame.top,
                        CPFrameWidth(frame), CPFrameHeight(frame), resizing, Writable(text), false, -1, false,
                        kCPFormItemPlainStyle),
      CPFormViewControlItem(form, arranger, id, kCPFormItemTextField)
{
    Attach(this, this);
    CPCopyTextOrEmpty(text, mReference);
}

std::string CPFormViewSecureTextField::GetText()
{
    unsigned char text[256] = {0};
    return CPPascalBytes(CPSecureTextField::GetText(text, 255));
}

void CPFormViewSecureTextField::EnterText(const unsigned char* text)
{
    CPSecureTextField::SetText(Writable(text), -1, false);
    unsigned char now[256] = {0};
    HandleTextChanged(CPSecureTextField::GetText(now, 255));
}

// The same check and event as in the plain field; the two classes share no base that could hold
// them, so a change to one belongs in the other too.
bool CPFormViewSecureTextField::EndEditing()
{
    if (!CheckAtEndOfEditing(*this, *this))
        return false;
    SendEvent(kCPFormEventEndEditing);
    return true;
}

void CPFormViewSecureTextField::HandleBecomeKeyResponder()
{
    CPSecureTextField::HandleBecomeKeyResponder();
    SendEvent(kCPFormEventBecameKey);
}

void CPFormViewSecureTextField::HandleBeginEditing()
{
    CPSecureTextField::HandleBeginEditing();
    SendEvent(kCPFormEventBeginEditing);
}

bool CPFormViewSecureTextField::HandleTextChanged(unsigned char*)
{
    SendEvent(kCPFormEventTextChanged);
    return true;
}

void CPFormViewSecureTextField::HandleEndEditing(unsigned char* text)
{
    CPSecureTextField::HandleEndEditing(text);
    EndEditing();
}

void CPFormViewSecureTextField::SetInitialState()
{
    ReadReference(*this, mReference);
}

bool CPFormViewSecureTextField::IsChanged()
{
    return TextDiffers(*this, mReference);
}

// Multi-line field ------------------------------------------------------------------

CPFormViewEditField::CPFormViewEditField(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* text,
                                         unsigned int id, long left, long top, long width, long height, long resizing)
    : CPFormViewEditField(form, arranger, text, id, Place(arranger, kCPFormItemTextField, left, top, width, height),
                          resizing)
{
}

// This field is a plain form item and not a control item, so Attach gets no control.
CPFormViewEditField::CPFormViewEditField(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* text,
                                         unsigned int id, const Rect& frame, long resizing)
    : CPEditField(form, form, 0, CPFormItemWindow(form), CPFormItemParent(arranger), id, frame.left, frame.top,
                  CPFrameWidth(frame), CPFrameHeight(frame), resizing, Writable(text), false, -1, false,
                  kCPFormItemPlainStyle),
      CPFormViewItem(form, arranger, id, kCPFormItemTextField)
{
    Attach(this, nullptr);
    CPCopyTextOrEmpty(text, mReference);
}

void CPFormViewEditField::EnterText(const unsigned char* text)
{
    // The platform reports an edit of a multi-line field before applying it.
    unsigned char before[256] = {0};
    // A listener that reads the field during this event still finds the old text, whereas in the
    // one-line fields the new one is already there.
    HandleTextChanged(CPEditField::GetText(before, 255));
    CPEditField::SetText(Writable(text), -1, false);
}

void CPFormViewEditField::HandleBecomeKeyResponder()
{
    CPEditField::HandleBecomeKeyResponder();
    SendEvent(kCPFormEventBecameKey);
}

void CPFormViewEditField::HandleBeginEditing()
{
    CPEditField::HandleBeginEditing();
    SendEvent(kCPFormEventBeginEditing);
}

bool CPFormViewEditField::HandleTextChanged(unsigned char*)
{
    SendEvent(kCPFormEventTextChanged);
    return true;
}

void CPFormViewEditField::HandleEndEditing(unsigned char* text)
{
    CPEditField::HandleEndEditing(text);
    // As in the one-line fields, a refused text is alerted and selected and sends no end event.
    if (CheckAtEndOfEditing(*this, *this))
        SendEvent(kCPFormEventEndEditing);
}

void CPFormViewEditField::SetInitialState()
{
    ReadReference(*this, mReference);
}

bool CPFormViewEditField::IsChanged()
{
    return TextDiffers(*this, mReference);
}

// Password ----------------------------------------------------------------------------

CPFormViewPasswordField::CPFormViewPasswordField(CPFormView* form, CPFormViewItemsArranger* arranger, double, short,
                                                 bool, unsigned int id, long left, long top, long width, long height,
                                                 long resizing)
    : CPFormViewTextField(form, arranger, nullptr, id, left, top, width, height, resizing)
{
}

// Dates -------------------------------------------------------------------------------

CPFormViewDateField::CPFormViewDateField(CPFormView* form, CPFormViewItemsArranger* arranger, CPDate date,
                                         unsigned int id, long left, long top, long width, long height, long resizing)
    : CPFormViewTextField(form, arranger, nullptr, id, left, top, width, height, resizing), mReference(date)
{
    // The base was built with no text, so the date is written now. The reference here is a date of
    // its own, separate from the text reference of the base.
    SetDate(date);
}

// Writes straight to the platform field, without calling the change handler as EnterText does.
void CPFormViewDateField::SetDate(CPDate date)
{
    unsigned char text[256] = {0};
    CPTextField::SetText(CPDateToStr(date, text), -1, false);
}

// Date 0 stands for no date, and is also the answer for a text that cannot be read; only IsValid
// tells the two apart.
CPDate CPFormViewDateField::GetDate()
{
    unsigned char text[256] = {0};
    CPTextField::GetText(text, 255);
    CPDate date = 0;
    return CPStrToDate(text, &date, false) ? date : 0;
}

// True lets the key into the text. Digits, editing keys and the system's date separator pass; any
// other key is tried as a shortcut that moves the date.
bool CPFormViewDateField::CharFilter(short modifiers, unsigned char* key)
{
    const unsigned char c = *key;
    if (IsDigit(c) || c == kCPKeyBackspace || c == kCPKeyDelete || c == kCPKeyLeftArrow || c == kCPKeyRightArrow ||
        c == static_cast<unsigned char>(CPGetDateSepChar()))
        return true;
    // A shortcut starts from the date in the field, or from today when the field holds no readable
    // date.
    CPDate date = GetDate();
    if (date == 0)
        date = CPGetDate();
    try {
        CPDate result = 0;
        if (CPDateForKey(c, (modifiers & kModifierOption) != 0, date, &result)) {
            SetDate(result);
            SelectAllText();
            // The shortcut has already replaced the text, so the key itself must not be typed into
            // it as well.
            return false;
        }
    } catch (const CPDateOutOfRange&) {
        // Past the first or the last date: nothing changes.
    }
    // Reached by a key that is no shortcut and by a shortcut that would leave the range of dates.
    CPBeep();
    return false;
}

// The tests run from the text to its meaning: missing, unreadable, null, then the limits. The
// first failure adds its message and ends the check, so only one reason is shown.
bool CPFormViewDateField::IsValid(unsigned char* message)
{
    unsigned char text[256] = {0};
    CPTextField::GetText(text, 255);
    if (IsNotEmpty() && text[0] == 0) {
        // Today's date is put in and selected as a proposal, but the answer is still false, so the
        // user gets to see it before it is accepted.
        SetDate(CPGetDate());
        SelectAllText();
        AppendMessage(message, kDateMissing);
        return false;
    }
    CPDate date = 0;
    if (!CPStrToDate(text, &date, false)) {
        AppendMessage(message, kDateIncorrect);
        return false;
    }
    // A text can be readable and still give date 0; that is refused only where the field must not
    // be empty.
    if (IsNotEmpty() && date == 0) {
        AppendMessage(message, kDateNull);
        return false;
    }
    // A limit of 0 means no limit. The limits themselves are allowed: with a minimum of 1 March, 1
    // March passes and the last day of February fails. No date fails any minimum, but passes any
    // maximum.
    unsigned char bound[256] = {0};
    // No date is before any minimum.
    if (mMinimum != 0 && (date == 0 || CPCompareDates(date, mMinimum, false) < 0)) {
        AppendMessage(message, kDateBeforeMinimum);
        CPStrConcat(message, CPDateToStr(mMinimum, bound));
        return false;
    }
    if (mMaximum != 0 && date != 0 && CPCompareDates(date, mMaximum, false) > 0) {
        AppendMessage(message, kDateAfterMaximum);
        CPStrConcat(message, CPDateToStr(mMaximum, bound));
        return false;
    }
    return CPFormViewItem::IsValid(message);
}

void CPFormViewDateField::SetInitialState()
{
    mReference = GetDate();
}

// Compares dates and not texts, so writing the same date another way is no change.
bool CPFormViewDateField::IsChanged()
{
    return CPCompareDates(mReference, GetDate(), false) != 0;
}

// Whole numbers -------------------------------------------------------------------------

CPFormViewLongField::CPFormViewLongField(CPFormView* form, CPFormViewItemsArranger* arranger, long value,
                                         unsigned int id, long left, long top, long width, long height, long resizing)
    : CPFormViewTextField(form, arranger, nullptr, id, left, top, width, height, resizing), mReference(value)
{
    GetPlatformTextField()->SetAlignment(CPTextAlignment::right);
    SetLong(value);
}

// The value must fit in 32 bits, the range that reading the text back accepts.
void CPFormViewLongField::SetLong(long value)
{
    unsigned char text[256] = {0};
    CPTextField::SetText(CPLongToString(static_cast<std::int32_t>(value), text), -1, false);
}

// "12x" reads as 0 and "3000000000" as 2147483647, so a caller that must tell these from real
// values asks HoldsNumber first.
long CPFormViewLongField::GetLong()
{
    long value = 0;
    ReadWholeNumber(GetText(), &value);
    return value;
}

bool CPFormViewLongField::HoldsNumber()
{
    long value = 0;
    return ReadWholeNumber(GetText(), &value) == WholeNumber::number;
}

// Judges single keys and not their place: "4-2" can be typed, and IsValid refuses it later.
bool CPFormViewLongField::CharFilter(short, unsigned char* key)
{
    const unsigned char c = *key;
    if (IsDigit(c) || c == kCPKeyBackspace || c == kCPKeyDelete || c == '-' || c == kCPKeyLeftArrow ||
        c == kCPKeyRightArrow)
        return true;
    CPBeep();
    return false;
}

bool CPFormViewLongField::IsValid(unsigned char* message)
{
    // A number beyond 32 bits is refused here too, although GetLong would answer a limit for it.
    if (!HoldsNumber()) {
        WriteIncorrectValue(message);
        return false;
    }
    return CPFormViewItem::IsValid(message);
}

void CPFormViewLongField::SetInitialState()
{
    mReference = GetLong();
}

bool CPFormViewLongField::IsChanged()
{
    return GetLong() != mReference;
}

// The subclasses leave a text that is not a whole number to the base, so
// that it gets the message of such a text rather than one about 0.

bool CPFormViewNotNullLongField::IsValid(unsigned char* message)
{
    // An empty field counts as the number 0, so it is refused with this message.
    if (HoldsNumber() && GetLong() == 0) {
        AppendMessage(message, kValueNull);
        return false;
    }
    return CPFormViewLongField::IsValid(message);
}

bool CPFormViewPosLongField::IsValid(unsigned char* message)
{
    // Refuses 0, and therefore an empty field, as well as negative numbers.
    if (HoldsNumber() && GetLong() <= 0) {
        AppendMessage(message, kValuePositive);
        return false;
    }
    return CPFormViewLongField::IsValid(message);
}

CPFormViewMinMaxLongField::CPFormViewMinMaxLongField(CPFormView* form, CPFormViewItemsArranger* arranger, int value,
                                                     int min, int max, unsigned int id, long left, long top, long width,
                                                     long height, long resizing)
    : CPFormViewLongField(form, arranger, value, id, left, top, width, height, resizing), mMin(min), mMax(max)
{
}

// Only stores the limits; a number already in the field is left as it is and judged at the next
// check.
void CPFormViewMinMaxLongField::SetLimits(int min, int max)
{
    mMin = min;
    mMax = max;
}

bool CPFormViewMinMaxLongField::IsValid(unsigned char* message)
{
    // Both limits are allowed: with 1 and 10, the numbers 1 and 10 pass, 0 and 11 fail.
    if (HoldsNumber() && (GetLong() < mMin || GetLong() > mMax)) {
        // One buffer serves both limits, since the first is appended to the message before the
        // second is written.
        unsigned char number[256] = {0};
        AppendMessage(message, kLongBetween);
        CPStrConcat(message, CPLongToString(mMin, number));
        AppendMessage(message, kLongAnd);
        CPStrConcat(message, CPLongToString(mMax, number));
        AppendMessage(message, kLongEnd);
        return false;
    }
    return CPFormViewLongField::IsValid(message);
}

// Decimal numbers ----------------------------------------------------------------------

CPFormViewNumField::CPFormViewNumField(CPFormView* form, CPFormViewItemsArranger* arranger, double value,
                                       short decimals, bool thousands, unsigned int id, long left, long top, long width,
                                       long height, long resizing)
    : CPFormViewTextField(form, arranger, nullptr, id, left, top, width, height, resizing),
      mDecimals(decimals),
      mThousands(thousands),
      mReference(value)
{
    GetPlatformTextField()->SetAlignment(CPTextAlignment::right);
    SetNum(value);
}

// The field's own decimals and thousands settings are used for its value and for the limits in its
// messages, so both look alike.
unsigned char* CPFormViewNumField::WriteNumber(double value, unsigned char* out) const
{
    return MacNumToStr(value, out, mDecimals, mThousands);
}

void CPFormViewNumField::SetNum(double value)
{
    unsigned char text[256] = {0};
    CPTextField::SetText(WriteNumber(value, text), -1, false);
}

bool CPFormViewNumField::HoldsNumber()
{
    unsigned char text[256] = {0};
    CPTextField::GetText(text, 255);
    double value = 0;
    return MacStrToNum(text, &value);
}

// Answers 0 for a text that is no number; the checks below either ask HoldsNumber first or allow
// for that 0.
double CPFormViewNumField::GetNum()
{
    unsigned char text[256] = {0};
    CPTextField::GetText(text, 255);
    double value = 0;
    return MacStrToNum(text, &value) ? value : 0;
}

// Both the point and the comma pass, whichever one the number format uses; whether the whole text
// makes sense is left to IsValid.
bool CPFormViewNumField::CharFilter(short, unsigned char* key)
{
    const unsigned char c = *key;
    if (IsDigit(c) || c == '-' || c == kCPKeyBackspace || c == kCPKeyDelete || c == kCPKeyLeftArrow ||
        c == kCPKeyRightArrow || c == '.' || c == ',')
        return true;
    CPBeep();
    return false;
}

bool CPFormViewNumField::IsValid(unsigned char* message)
{
    if (!HoldsNumber()) {
        WriteIncorrectValue(message);
        return false;
    }
    return CPFormViewItem::IsValid(message);
}

// The reference is the number read back from the text, so it has gone through the same conversion
// as the one IsChanged compares it with.
void CPFormViewNumField::SetInitialState()
{
    mReference = GetNum();
}

bool CPFormViewNumField::IsChanged()
{
    return GetNum() != mReference;
}

bool CPFormViewNotNullNumField::IsValid(unsigned char* message)
{
    // Without HoldsNumber an unreadable text, read as 0, would be reported as a null value instead
    // of an incorrect one.
    if (HoldsNumber() && GetNum() == 0) {
        AppendMessage(message, kValueNull);
        return false;
    }
    return CPFormViewNumField::IsValid(message);
}

// A text that is not a number reads 0, which is not above 0.
bool CPFormViewPosNumField::IsValid(unsigned char* message)
{
    if (GetNum() <= 0) {
        AppendMessage(message, kValuePositive);
        return false;
    }
    return CPFormViewNumField::IsValid(message);
}

bool CPFormViewPosOrNullNumField::IsValid(unsigned char* message)
{
    // An unreadable text reads 0 and passes this test; the base then refuses it as an incorrect
    // value.
    if (GetNum() < 0) {
        AppendMessage(message, kValuePositiveOrNull);
        return false;
    }
    return CPFormViewNumField::IsValid(message);
}

CPFormViewMinNumField::CPFormViewMinNumField(CPFormView* form, CPFormViewItemsArranger* arranger, double value,
                                             double min, short decimals, bool thousands, unsigned int id, long left,
                                             long top, long width, long height, long resizing)
    : CPFormViewNumField(form, arranger, value, decimals, thousands, id, left, top, width, height, resizing), mMin(min)
{
}

// Raises the number in the field when it falls below the new minimum: with 5, a 3 becomes 5 and an
// 8 stays. An unreadable text reads 0, so a minimum above 0 replaces it as well.
void CPFormViewMinNumField::SetMinValue(double min)
{
    mMin = min;
    if (GetNum() < min)
        SetNum(min);
}

bool CPFormViewMinNumField::IsValid(unsigned char* message)
{
    // The minimum itself is allowed. An unreadable text counts as 0: with a minimum of 1 it gets
    // this message, with a minimum of 0 it goes on to the base and is refused there as incorrect.
    if (GetNum() < mMin) {
        unsigned char bound[256] = {0};
        AppendMessage(message, kNumAbove);
        CPStrConcat(message, WriteNumber(mMin, bound));
        return false;
    }
    return CPFormViewNumField::IsValid(message);
}

CPFormViewMinMaxNumField::CPFormViewMinMaxNumField(CPFormView* form, CPFormViewItemsArranger* arranger, double value,
                                                   double min, double max, short decimals, bool thousands,
                                                   unsigned int id, long left, long top, long width, long height,
                                                   long resizing)
    : CPFormViewNumField(form, arranger, value, decimals, thousands, id, left, top, width, height, resizing),
      mMin(min),
      mMax(max)
{
}

// Unlike SetMinValue, leaves the number in the field alone, even when it now lies outside the
// limits.
void CPFormViewMinMaxNumField::SetLimits(double min, double max)
{
    mMin = min;
    mMax = max;
}

bool CPFormViewMinMaxNumField::IsValid(unsigned char* message)
{
    const double value = GetNum();
    // Both limits are allowed: between 0.5 and 2, the values 0.5 and 2 pass and 2.1 fails. An
    // unreadable text, taken as 0, gets the message about the limits here; where 0 lies within
    // them, the base refuses it.
    if (value < mMin || value > mMax) {
        unsigned char bound[256] = {0};
        AppendMessage(message, kNumBetween);
        CPStrConcat(message, WriteNumber(mMin, bound));
        AppendMessage(message, kNumAnd);
        CPStrConcat(message, WriteNumber(mMax, bound));
        AppendMessage(message, kNumEnd);
        return false;
    }
    return CPFormViewNumField::IsValid(message);
}
