/*
 * Runs the typed text fields of a dialog, whose content lives in the native field as text and is
 * parsed again whenever a value is asked for. A key goes through CharFilter, which passes it on,
 * beeps at it or rewrites the text itself. IsValid later judges the whole text and fills the
 * caller's message buffer only when it answers false. Stricter number checks test their own
 * condition, then hand over to the parent class. The completing field also keeps a prefix and the
 * shown entry between keys, and relies on the selection running from the prefix's end to the
 * text's end.
 */
#include "framework/dialogs/CPDialogTextItems.h"

#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogKeys.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/core/CPStringUtils.h"
#include "system/SystemFeedback.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr short kMessageList = 260;
constexpr std::int64_t kOneDay = 86400;
constexpr std::int64_t kOneWeek = 7 * kOneDay;

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

std::string TrimBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // " 12 " starts at index 1 and ends at 2, giving "12"; only spaces are cut, so a tab stays and
    // is later refused as a digit.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An optional "-" then digits, within 64 bits; an empty (or blank) text is
// 0.
bool ParseWholeNumber(const std::string& raw, std::int64_t* value)
{
    const std::string text = TrimBlanks(raw);
    *value = 0;
    if (text.empty())
        return true;
    const bool negative = text[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    if (start == text.size())
        return false;
    // Accumulated negatively so that the lowest value fits.
    std::int64_t result = 0;
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    for (std::size_t i = start; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!IsDigit(c))
            return false;
        const int digit = c - '0';
        // The division rounds towards zero, so this refuses exactly the digits that would
        // overflow: after -922337203685477580, an 8 still fits and gives the lowest value, a 9
        // does not.
        if (result < (lowest + digit) / 10)
            return false;
        result = result * 10 - digit;
    }
    if (!negative) {
        // 9223372036854775808 fits only as a negative; its positive has no place in 64 bits, and
        // negating it would overflow.
        if (result == lowest)
            return false;
        result = -result;
    }
    *value = result;
    return true;
}

unsigned char* WholeNumberText(std::int64_t value, unsigned char* out)
{
    return CPSetPascalBytes(out, std::to_string(value));
}

// Appends entry `index` of list 260 to `message`.
void AppendMessage(unsigned char* message, short index)
{
    unsigned char part[256];
    CPStrConcat(message, CPStrGet(kMessageList, index, part));
}

// The length of month `month` of `year`.
unsigned short DaysInMonth(unsigned short month, unsigned short year)
{
    // Goes from the 1st of the month to its last date and reads the day off that: February 2024
    // gives 29.
    return CPGetDayOfMonth(CPGetLastDayOfMonth(CPGetDate(1, month, year)));
}

// A date of that day, month and year; a day past the month's end is
// brought back to its last day. Throws CPDateOutOfRange outside the dates.
CPDate DateKeepingDay(unsigned short day, unsigned short month, unsigned short year)
{
    // 31 January moved to February 2023 becomes min(31, 28), the 28th.
    return CPGetDate(std::min(day, DaysInMonth(month, year)), month, year);
}

// The date a date key asks for, from `date` (a valid date); false for a
// key that is not a date key. Throws CPDateOutOfRange when the result would
// leave the dates.
bool DateForKey(unsigned char key, bool option, CPDate date, CPDate* result)
{
    const unsigned short day = CPGetDayOfMonth(date);
    const unsigned short month = CPGetMonth(date);
    const unsigned short year = CPGetYear(date);
    const auto shifted = [date](std::int64_t seconds) {
        // Summed in 64 bits so that going below 0 or past the largest CPDate is seen instead of
        // wrapping; 0 itself is refused because it stands for no date.
        const std::int64_t moved = std::int64_t{date} + seconds;
        if (moved <= 0 || moved > std::int64_t{std::numeric_limits<CPDate>::max()})
            throw CPDateOutOfRange();
        return static_cast<CPDate>(moved);
    };
    switch (key) {
        case ' ':
        case 'J':
        case 'j': *result = CPGetDate(); return true;
        case 'A':
        case 'a': *result = DateKeepingDay(day, month, CPGetCurrentYear()); return true;
        case 'M':
        case 'm': *result = DateKeepingDay(day, CPGetCurrentMonth(), CPGetCurrentYear()); return true;
        case '+':
        case kCPKeyUpArrow: *result = shifted(option ? kOneWeek : kOneDay); return true;
        case '-':
        case kCPKeyDownArrow: *result = shifted(option ? -kOneWeek : -kOneDay); return true;
        // month % 12 + 1 turns 12 into 1, and then the year moves on too; Option moves a whole
        // year.
        case kCPKeyPageUp:
            if (option)
                *result = DateKeepingDay(day, month, static_cast<unsigned short>(year + 1));
            else
                *result = DateKeepingDay(day, static_cast<unsigned short>(month % 12 + 1),
                                         static_cast<unsigned short>(month == 12 ? year + 1 : year));
            return true;
        // (month + 10) % 12 + 1 steps back without reaching 0: 3 gives 2, and 1 gives 12 with the
        // year before.
        case kCPKeyPageDown:
            if (option)
                *result = DateKeepingDay(day, month, static_cast<unsigned short>(year - 1));
            else
                *result = DateKeepingDay(day, static_cast<unsigned short>((month + 10) % 12 + 1),
                                         static_cast<unsigned short>(month == 1 ? year - 1 : year));
            return true;
        case kCPKeyHome: *result = option ? CPGetDate(1, 1, year) : CPGetDate(1, month, year); return true;
        case kCPKeyEnd:
            *result = option ? CPGetDate(31, 12, year) : CPGetDate(DaysInMonth(month, year), month, year);
            return true;
        default: return false;
    }
}

// The further characters a completion field completes on, besides letters
// and digits.
bool IsCompletionKey(unsigned char key)
{
    if ((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z') || IsDigit(key))
        return true;
    static constexpr unsigned char kOthers[] = {32,  46, 59,  58,  47,  61,  45,  43,  42, 38, 142, 34,  39, 40, 164,
                                                143, 33, 141, 136, 137, 144, 148, 153, 41, 64, 35,  219, 36, 163};
    return std::find(std::begin(kOthers), std::end(kOthers), key) != std::end(kOthers);
}

}  // namespace

bool CPDateForKey(unsigned char key, bool option, CPDate date, CPDate* result)
{
    // CPDateOutOfRange reaches the caller, who must catch it; the date field's CharFilter does so
    // for itself.
    return DateForKey(key, option, date, result);
}

// Plain text ----------------------------------------------------------------------

CPDialogTextItem::CPDialogTextItem(CPDialog* dialog, short item) : CPDialogItem(dialog, item)
{
    SetCanGetFocus(true);
}

CPDialogTextItem::CPDialogTextItem(CPDialog* dialog, short item, const unsigned char* text)
    : CPDialogTextItem(dialog, item)
{
    SetText(text);
}

CPDialogTextItem::CPDialogTextItem(CPDialog* dialog, short item, const unsigned char* text, bool selectAll)
    : CPDialogTextItem(dialog, item, text)
{
    if (selectAll)
        SelectAllText();
}

CPDialogTextItem::CPDialogTextItem(CPDialog* dialog, short item, const unsigned char* text, bool selectAll,
                                   short maxLength)
    : CPDialogTextItem(dialog, item, text, selectAll)
{
    // Set after the text, and SetText does not cut, so a longer starting text stays in the field
    // until HandleMouseDown shortens it.
    mMaxLength = maxLength;
}

CPDialogTextItem::CPDialogTextItem(CPDialog* dialog, short item, const unsigned char* text, bool selectAll,
                                   bool notEmpty, short maxLength)
    : CPDialogTextItem(dialog, item, text, selectAll, maxLength)
{
    mNotEmpty = notEmpty;
}

std::string CPDialogTextItem::FieldText() const
{
    const CPDialogItemHost* field = GetCocoaDialogItem();
    return field ? field->Text() : std::string();
}

void CPDialogTextItem::WriteMessage(unsigned char* message, short index)
{
    CPStrGet(kMessageList, index, message);
}

void CPDialogTextItem::SetText(const unsigned char* text)
{
    if (CPDialogItemHost* field = GetCocoaDialogItem())
        field->SetText(CPPascalBytes(text));
    SetDirty(false);
}

unsigned char* CPDialogTextItem::GetText(unsigned char* out) const
{
    // A negative limit counts as 0; cast straight to std::size_t it would become a huge length.
    return CPSetPascalBytes(out, FieldText(), static_cast<std::size_t>(std::max<short>(mMaxLength, 0)));
}

void CPDialogTextItem::SelectAllText()
{
    if (CPDialogItemHost* field = GetCocoaDialogItem())
        field->SelectText();
}

void CPDialogTextItem::InsertText(const unsigned char* text)
{
    if (CPDialogItemHost* field = GetCocoaDialogItem())
        field->InsertText(CPPascalBytes(text));
}

void CPDialogTextItem::InsertText(unsigned char c)
{
    if (CPDialogItemHost* field = GetCocoaDialogItem())
        field->InsertText(std::string(1, static_cast<char>(c)));
}

void CPDialogTextItem::SelectText(short start, short end)
{
    if (CPDialogItemHost* field = GetCocoaDialogItem())
        field->SetSelection(start, end);
    if (CPDialog* dialog = GetDialog())
        dialog->FocusItemChanged(GetItemNumber());
}

bool CPDialogTextItem::GetSelectionPos(short* start, short* end) const
{
    int from = 0;
    int to = 0;
    // Without a field both ends stay 0. Longer positions are held at 32767 so they fit a short.
    if (const CPDialogItemHost* field = GetCocoaDialogItem())
        field->GetSelection(&from, &to);
    *start = static_cast<short>(std::min(from, 32767));
    *end = static_cast<short>(std::min(to, 32767));
    return true;
}

unsigned char* CPDialogTextItem::GetSelectedText(unsigned char* out) const
{
    short start = 0;
    short end = 0;
    GetSelectionPos(&start, &end);
    const std::string text = FieldText();
    // Both ends are brought inside the text and into order, so substr cannot throw: a selection of
    // 2 to 32000 in 5 characters gives 2 to 5.
    const std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(std::max<short>(start, 0)), text.size());
    const std::size_t to =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max<short>(end, 0)), from, text.size());
    return CPSetPascalBytes(out, text.substr(from, to - from));
}

void CPDialogTextItem::SetColor(const RGBColor& colour)
{
    if (CPDialogItemHost* field = GetCocoaDialogItem())
        field->SetTextColour(colour.red, colour.green, colour.blue);
}

bool CPDialogTextItem::CharFilter(short modifiers, unsigned char* key)
{
    // Set before the base judges the key, so a key that gets here marks the field changed even if
    // it types nothing, such as Left arrow.
    SetDirty(true);
    return CPDialogItem::CharFilter(modifiers, key);
}

bool CPDialogTextItem::HandleMouseDown()
{
    const std::string text = FieldText();
    // The length limit is enforced here and in GetText, not in CharFilter: with a limit of 10, 12
    // characters beep and are cut to 10.
    if (text.size() > static_cast<std::size_t>(std::max<short>(mMaxLength, 0))) {
        CPBeep();
        unsigned char cut[256];
        // The qualified call matters: a password's own GetText ignores the limit and would put the
        // long text back.
        SetText(CPDialogTextItem::GetText(cut));
    }
    return false;
}

bool CPDialogTextItem::IsValid(unsigned char* message)
{
    if (!mNotEmpty)
        return true;
    unsigned char text[256];
    GetText(text);
    // A text of nothing but spaces counts as empty.
    if (CPStrRemoveSpaces(text)[0] != 0)
        return true;
    WriteMessage(message, 1);
    return false;
}

// Dates ---------------------------------------------------------------------------

CPDialogDateTextItem::CPDialogDateTextItem(CPDialog* dialog, short item, std::uint32_t date, bool, bool selectAll)
    : CPDialogTextItem(dialog, item)
{
    SetDate(date);
    if (selectAll)
        SelectAllText();
}

CPDialogDateTextItem::CPDialogDateTextItem(CPDialog* dialog, short item) : CPDialogTextItem(dialog, item) {}

void CPDialogDateTextItem::SetDate(std::uint32_t date)
{
    unsigned char text[256];
    SetText(CPDateToStr(date, text));
}

std::uint32_t CPDialogDateTextItem::GetDate(bool fromPreviousMonth) const
{
    unsigned char text[256];
    GetText(text);
    if (text[0] == 0)
        return 0;
    CPDate date = 0;
    // An unreadable text answers 0 just like an empty one, which is why IsValid parses the text
    // itself to tell them apart.
    return CPStrToDate(text, &date, fromPreviousMonth) ? date : 0;
}

bool CPDialogDateTextItem::CharFilter(short modifiers, unsigned char* key)
{
    const unsigned char c = *key;
    // Tested before the date keys, so where the date separator is "-" that key is typed and does
    // not go back a day.
    if (IsDigit(c) || c == kCPKeyBackspace || c == kCPKeyDelete || c == kCPKeyLeftArrow || c == kCPKeyRightArrow ||
        c == static_cast<unsigned char>(CPGetDateSepChar()))
        return CPDialogTextItem::CharFilter(modifiers, key);

    CPDate date = GetDate(false);
    // An empty or unreadable field counts from today, so "+" there gives tomorrow.
    if (date == 0)
        date = CPGetDate();
    try {
        CPDate result = 0;
        // The date is rewritten and the key refused, so that the character is not typed as well.
        if (DateForKey(c, (modifiers & kModifierOption) != 0, date, &result)) {
            SetDate(result);
            SelectAllText();
            return false;
        }
    } catch (const CPDateOutOfRange&) {
        // Past the first or the last date: nothing changes.
    }
    CPBeep();
    return false;
}

bool CPDialogDateTextItem::IsValid(unsigned char* message)
{
    unsigned char text[256];
    GetText(text);
    // An empty required field is refused, but is left holding today's date.
    if (GetNotEmpty() && text[0] == 0) {
        WriteMessage(message, 2);
        SetDate(CPGetDate());
        return false;
    }
    CPDate date = 0;
    // An empty text skips the parse and keeps date at 0, which is no date.
    if (text[0] != 0 && !CPStrToDate(text, &date, false)) {
        WriteMessage(message, 3);
        return false;
    }
    if (GetNotEmpty() && date == 0) {
        WriteMessage(message, 4);
        return false;
    }
    // A bound of 0 is no bound, and a date equal to a bound passes. An empty field fails when
    // there is a minimum, even if it may be empty otherwise; a maximum alone does not stop it.
    unsigned char bound[256];
    // No date is before any minimum.
    if (mMinimum != 0 && (date == 0 || CPCompareDates(date, mMinimum, false) < 0)) {
        WriteMessage(message, 5);
        CPStrConcat(message, CPDateToStr(mMinimum, bound));
        return false;
    }
    if (mMaximum != 0 && date != 0 && CPCompareDates(date, mMaximum, false) > 0) {
        WriteMessage(message, 6);
        CPStrConcat(message, CPDateToStr(mMaximum, bound));
        return false;
    }
    return CPDialogTextItem::IsValid(message);
}

// Whole numbers ---------------------------------------------------------------------

CPDialogLongTextItem::CPDialogLongTextItem(CPDialog* dialog, short item, std::int64_t value, bool selectAll)
    : CPDialogTextItem(dialog, item)
{
    SetLong(value);
    if (selectAll)
        SelectAllText();
}

CPDialogLongTextItem::CPDialogLongTextItem(CPDialog* dialog, short item) : CPDialogTextItem(dialog, item) {}

void CPDialogLongTextItem::SetLong(std::int64_t value)
{
    unsigned char text[256];
    SetText(WholeNumberText(value, text));
}

bool CPDialogLongTextItem::ReadLong(std::int64_t* value) const
{
    unsigned char text[256];
    GetText(text);
    return ParseWholeNumber(CPPascalBytes(text), value);
}

std::int64_t CPDialogLongTextItem::GetLong() const
{
    std::int64_t value = 0;
    // Unreadable text and a typed 0 both answer 0; only IsValid separates them.
    return ReadLong(&value) ? value : 0;
}

bool CPDialogLongTextItem::CharFilter(short modifiers, unsigned char* key)
{
    const unsigned char c = *key;
    // "-" is let through at any place; a text such as "1-2" is refused later by IsValid.
    if (IsDigit(c) || c == kCPKeyBackspace || c == kCPKeyDelete || c == '-' || c == kCPKeyLeftArrow ||
        c == kCPKeyRightArrow)
        return CPDialogTextItem::CharFilter(modifiers, key);
    CPBeep();
    return false;
}

bool CPDialogLongTextItem::IsValid(unsigned char* message)
{
    std::int64_t value = 0;
    if (!ReadLong(&value)) {
        CPSetPascalBytes(message, kCPDialogIncorrectValueText);
        return false;
    }
    // An empty text reads as 0 and gets this far, so the parent's emptiness test still decides on
    // it.
    return CPDialogTextItem::IsValid(message);
}

CPDialogNotNullLongTextItem::CPDialogNotNullLongTextItem(CPDialog* dialog, short item, std::int64_t value,
                                                         bool selectAll)
    : CPDialogLongTextItem(dialog, item, value, selectAll)
{
}

bool CPDialogNotNullLongTextItem::IsValid(unsigned char* message)
{
    std::int64_t value = 0;
    // An empty text counts as 0 and is refused. An unreadable one skips this test and gets the
    // parent's message.
    if (ReadLong(&value) && value == 0) {
        WriteMessage(message, 7);
        return false;
    }
    return CPDialogLongTextItem::IsValid(message);
}

// The starting value is shown even when it lies outside the limits; they are checked only in
// IsValid.
CPDialogMinMaxLongTextItem::CPDialogMinMaxLongTextItem(CPDialog* dialog, short item, std::int64_t value,
                                                       std::int64_t minimum, std::int64_t maximum, bool selectAll)
    : CPDialogLongTextItem(dialog, item, value, selectAll), mMinimum(minimum), mMaximum(maximum)
{
}

void CPDialogMinMaxLongTextItem::SetLimits(std::int64_t minimum, std::int64_t maximum)
{
    // The text is not adjusted to new limits, unlike in CPDialogMinNumTextItem::SetMinValue.
    mMinimum = minimum;
    mMaximum = maximum;
}

bool CPDialogMinMaxLongTextItem::IsValid(unsigned char* message)
{
    std::int64_t value = 0;
    // Both limits are themselves allowed: 1 to 10 refuses 0 and 11. The message is built in order
    // from entry 8, the minimum, entry 9, the maximum and entry 10, and bound can be reused
    // because its text is appended before it is overwritten.
    if (ReadLong(&value) && (value < mMinimum || value > mMaximum)) {
        unsigned char bound[256];
        WriteMessage(message, 8);
        CPStrConcat(message, WholeNumberText(mMinimum, bound));
        AppendMessage(message, 9);
        CPStrConcat(message, WholeNumberText(mMaximum, bound));
        AppendMessage(message, 10);
        return false;
    }
    return CPDialogLongTextItem::IsValid(message);
}

// Decimal numbers -------------------------------------------------------------------

CPDialogNumTextItem::CPDialogNumTextItem(CPDialog* dialog, short item, double value, short decimals, bool grouping,
                                         bool selectAll)
    : CPDialogTextItem(dialog, item), mDecimals(decimals), mGrouping(grouping)
{
    SetNum(value);
    if (selectAll)
        SelectAllText();
}

void CPDialogNumTextItem::SetNum(double value)
{
    unsigned char text[256];
    SetText(MacNumToStr(value, text, mDecimals, mGrouping));
}

bool CPDialogNumTextItem::ReadNum(double* value) const
{
    unsigned char text[256];
    GetText(text);
    *value = 0;
    // Blank text counts as a readable 0, so CPDialogNumTextItem::IsValid accepts an empty field.
    if (CPStrRemoveSpaces(text)[0] == 0)
        return true;
    return MacStrToNum(text, value);
}

double CPDialogNumTextItem::GetNum() const
{
    double value = 0;
    return ReadNum(&value) ? value : 0;
}

unsigned char* CPDialogNumTextItem::WriteBound(double bound, unsigned char* out) const
{
    return MacNumToStr(bound, out, mDecimals, mGrouping);
}

bool CPDialogNumTextItem::CharFilter(short modifiers, unsigned char* key)
{
    const unsigned char c = *key;
    if (IsDigit(c) || c == '-' || c == kCPKeyBackspace || c == kCPKeyDelete || c == kCPKeyLeftArrow ||
        c == kCPKeyRightArrow || c == '.' || c == ',')
        return CPDialogTextItem::CharFilter(modifiers, key);
    CPBeep();
    return false;
}

bool CPDialogNumTextItem::IsValid(unsigned char* message)
{
    double value = 0;
    if (ReadNum(&value))
        return true;
    CPSetPascalBytes(message, kCPDialogIncorrectValueText);
    return false;
}

// The subclasses refuse a text that is not a number first, with the decimal
// field's own message, rather than read it as 0.

bool CPDialogNotNullNumTextItem::IsValid(unsigned char* message)
{
    double value = 0;
    // An empty field reads as 0 and is refused too.
    if (ReadNum(&value) && value == 0) {
        WriteMessage(message, 7);
        return false;
    }
    return CPDialogNumTextItem::IsValid(message);
}

bool CPDialogPosNumTextItem::IsValid(unsigned char* message)
{
    double value = 0;
    if (ReadNum(&value) && value <= 0) {
        WriteMessage(message, 11);
        return false;
    }
    return CPDialogNumTextItem::IsValid(message);
}

bool CPDialogPosOrNullNumTextItem::IsValid(unsigned char* message)
{
    double value = 0;
    // 0 and the empty field pass; only a negative number is stopped.
    if (ReadNum(&value) && value < 0) {
        WriteMessage(message, 12);
        return false;
    }
    return CPDialogNumTextItem::IsValid(message);
}

CPDialogMinNumTextItem::CPDialogMinNumTextItem(CPDialog* dialog, short item, double value, short decimals,
                                               bool grouping, double minimum, bool selectAll)
    : CPDialogNumTextItem(dialog, item, value, decimals, grouping, selectAll), mMinimum(minimum)
{
}

void CPDialogMinNumTextItem::SetMinValue(double minimum)
{
    mMinimum = minimum;
    // Raises a text below the new minimum; an unreadable one counts as 0, so a minimum of 5
    // replaces it with 5 and a minimum of -5 leaves it.
    if (GetNum() < minimum)
        SetNum(minimum);
}

bool CPDialogMinNumTextItem::IsValid(unsigned char* message)
{
    double value = 0;
    if (ReadNum(&value) && value < mMinimum) {
        unsigned char bound[256];
        WriteMessage(message, 13);
        CPStrConcat(message, WriteBound(mMinimum, bound));
        return false;
    }
    return CPDialogNumTextItem::IsValid(message);
}

CPDialogMinMaxNumTextItem::CPDialogMinMaxNumTextItem(CPDialog* dialog, short item, double value, short decimals,
                                                     bool grouping, double minimum, double maximum, bool selectAll)
    : CPDialogNumTextItem(dialog, item, value, decimals, grouping, selectAll), mMinimum(minimum), mMaximum(maximum)
{
}

bool CPDialogMinMaxNumTextItem::IsValid(unsigned char* message)
{
    double value = 0;
    if (ReadNum(&value) && (value < mMinimum || value > mMaximum)) {
        unsigned char bound[256];
        WriteMessage(message, 14);
        CPStrConcat(message, WriteBound(mMinimum, bound));
        AppendMessage(message, 15);
        CPStrConcat(message, WriteBound(mMaximum, bound));
        AppendMessage(message, 16);
        return false;
    }
    return CPDialogNumTextItem::IsValid(message);
}

// Password ----------------------------------------------------------------------------

CPDialogPasswordItem::CPDialogPasswordItem(CPDialog* dialog, short item, bool selectAll, short maxLength)
    : CPDialogTextItem(dialog, item, reinterpret_cast<const unsigned char*>(""), selectAll, maxLength)
{
}

unsigned char* CPDialogPasswordItem::GetText(unsigned char* out) const
{
    // Answers the text without the cut to mMaxLength that the base makes.
    return CPSetPascalBytes(out, FieldText());
}

// Completion ----------------------------------------------------------------------------

CPDialogAutoTextItem::CPDialogAutoTextItem(CPDialog* dialog, short item) : CPDialogTextItem(dialog, item)
{
    Init(true);
}

CPDialogAutoTextItem::CPDialogAutoTextItem(CPDialog* dialog, short item, const unsigned char* text)
    : CPDialogTextItem(dialog, item, text)
{
    // Completion starts only in an empty field; one that begins with text is edited plainly until
    // SetModeAuto turns it on.
    Init(text == nullptr || text[0] == 0);
}

CPDialogAutoTextItem::CPDialogAutoTextItem(CPDialog* dialog, short item, const unsigned char* text, bool selectAll)
    : CPDialogTextItem(dialog, item, text, selectAll)
{
    Init(text == nullptr || text[0] == 0);
}

CPDialogAutoTextItem::CPDialogAutoTextItem(CPDialog* dialog, short item, const unsigned char* text, bool selectAll,
                                           short maxLength)
    : CPDialogTextItem(dialog, item, text, selectAll, maxLength)
{
    Init(text == nullptr || text[0] == 0);
}

CPDialogAutoTextItem::CPDialogAutoTextItem(CPDialog* dialog, short item, const unsigned char* text, bool selectAll,
                                           bool notEmpty, short maxLength)
    : CPDialogTextItem(dialog, item, text, selectAll, notEmpty, maxLength)
{
    Init(text == nullptr || text[0] == 0);
}

void CPDialogAutoTextItem::Init(bool on)
{
    mAuto = on;
    mPrefix[0] = 0;
    mShown = 0;
}

void CPDialogAutoTextItem::SetModeAuto(bool on, bool clear)
{
    // Turning on forgets the old prefix and shown entry; turning off keeps them and ignores clear.
    if (on) {
        if (clear)
            SetText(reinterpret_cast<const unsigned char*>(""));
        mPrefix[0] = 0;
        mShown = 0;
    }
    mAuto = on;
}

bool CPDialogAutoTextItem::SetFilter(const unsigned char*)
{
    // The base has no entries to offer, so the answer is false and CharFilter shows the prefix
    // alone.
    mShown = 0;
    return false;
}

short CPDialogAutoTextItem::GetNbOfItems()
{
    return 0;
}

unsigned char* CPDialogAutoTextItem::GetNthItem(short, unsigned char* out)
{
    return CPStrClear(out);
}

void CPDialogAutoTextItem::Clear()
{
    SetText(mPrefix);
    // The end of 32000 lies beyond any Pascal text and so means up to the end.
    SelectText(mPrefix[0], 32000);
}

void CPDialogAutoTextItem::DisplayNthItem(short n)
{
    mShown = n;
    unsigned char text[256];
    SetText(GetNthItem(n, text));
    // Only what follows the prefix is selected, so the next character typed takes its place: for
    // "Pa" and "Paris", "ris" is selected.
    SelectText(mPrefix[0], 32000);
}

bool CPDialogAutoTextItem::GetFilter(unsigned char* out) const
{
    // Answers the selected text, not mPrefix.
    GetSelectedText(out);
    return true;
}

bool CPDialogAutoTextItem::CharFilter(short modifiers, unsigned char* key)
{
    if (!mAuto)
        return AcceptKey(modifiers, key);

    const unsigned char c = *key;
    if (c == kCPKeyUpArrow || c == kCPKeyDownArrow) {
        const short count = GetNbOfItems();
        // Arrows step only while an entry is shown, and wrap: of 3 entries, Up from 1 shows 3 and
        // Down from 3 shows 1. The >= also covers a list that has become shorter.
        if (mShown > 0 && count > 0) {
            if (c == kCPKeyUpArrow)
                DisplayNthItem(mShown == 1 ? count : static_cast<short>(mShown - 1));
            else
                DisplayNthItem(mShown >= count ? short{1} : static_cast<short>(mShown + 1));
        }
        return false;
    }

    AcceptKey(modifiers, key);
    unsigned char text[256];
    GetText(text);
    // Characters deleted by the user shorten the prefix.
    if (text[0] < mPrefix[0] && CPStrBeginsWith(mPrefix, text, true))
        CPStrCopy(text, mPrefix);

    short start = 0;
    short end = 0;
    GetSelectionPos(&start, &end);
    // Completion goes on only while the selection is exactly the part after the prefix. With
    // prefix "Pa" and text "Paris" that is 2 to 5; a caret moved elsewhere ends it until
    // SetModeAuto, and the key is left to the field.
    if (start != mPrefix[0] || end != text[0]) {
        mAuto = false;
        return true;
    }

    if (IsCompletionKey(c)) {
        // The prefix is taken again from the text, so it follows the entry's capitals: typed "pa",
        // shown "Paris", then "r" gives "Par".
        CPStrCopy(text, mPrefix, start);
        if (mPrefix[0] < 255)
            CPStrConcat(mPrefix, c);
        if (SetFilter(mPrefix))
            DisplayNthItem(1);
        else
            Clear();
        // The text already contains the key, so the field must not insert it again.
        return false;
    }
    if (c == kCPKeyBackspace) {
        // Nothing is left to shorten: the field handles the key, and the length byte must not wrap
        // from 0 to 255.
        if (mPrefix[0] == 0)
            return true;
        --mPrefix[0];
        // With an entry shown, "Par" over "Paris" becomes plain "Pa", already written, so the key
        // is refused. With none shown the field deletes the character itself, matching the
        // shortened prefix.
        if (mShown > 0) {
            Clear();
            return false;
        }
        return true;
    }
    return true;
}
