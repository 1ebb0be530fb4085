#pragma once
// Typed wrappers of edit and password fields: plain text with a maximum
// length and a not-empty rule, dates, integers and decimal numbers with key
// filters and range checks, a password, and a field that completes what the
// user types from a list of proposals.
//
// The key filters answer the dialog host's questions about each typed
// character (CharFilter); a refused key plays the alert sound and writes
// nothing. Validation (IsValid) writes its message, from string list 260 or
// the texts of this file, for the dialog to show; the wrappers never show
// alerts themselves.

#include "framework/core/CPDate.h"
#include "framework/dialogs/CPDialogItem.h"

#include <cstdint>
#include <string>

struct RGBColor;

// The message of an integer or decimal field whose text is not a number.
inline constexpr const char* kCPDialogIncorrectValueText = "Cette valeur est incorrecte.";

// The date a date field's key asks for, from `date` (a valid date): space or
// J today, A and M this year's or this month's same day, + and - (arrows) a
// day or with Option a week, page up and down a month or with Option a year,
// home and end the month's or with Option the year's first and last day.
// False for a key that is no date key; throws CPDateOutOfRange when the
// result would leave the dates.
bool CPDateForKey(unsigned char key, bool option, CPDate date, CPDate* result);

class CPDialogTextItem : public CPDialogItem {
public:
    static constexpr short kDefaultMaxLength = 255;

    // The field's text is left as it is.
    CPDialogTextItem(CPDialog* dialog, short item);
    CPDialogTextItem(CPDialog* dialog, short item, const unsigned char* text);
    CPDialogTextItem(CPDialog* dialog, short item, const unsigned char* text, bool selectAll);
    CPDialogTextItem(CPDialog* dialog, short item, const unsigned char* text, bool selectAll, short maxLength);
    CPDialogTextItem(CPDialog* dialog, short item, const unsigned char* text, bool selectAll, bool notEmpty,
                     short maxLength);

    // Clears the changed flag.
    void SetText(const unsigned char* text);
    // The field's text cut to the maximum length.
    virtual unsigned char* GetText(unsigned char* out) const;
    void SelectAllText();
    // Replace the selection (or go in at the insertion point).
    void InsertText(const unsigned char* text);
    void InsertText(unsigned char c);
    // 0-based positions, `end` excluded; an `end` past the text selects to
    // its end (32000 is the usual way to say so). Tells the dialog that the
    // focus item's selection changed.
    void SelectText(short start, short end);
    bool GetSelectionPos(short* start, short* end) const;
    unsigned char* GetSelectedText(unsigned char* out) const;
    void SetColor(const RGBColor& colour);
    void SetStyle(unsigned short, unsigned short) {}

    virtual void SetMaxLength(short maxLength) { mMaxLength = maxLength; }
    virtual void SetNotEmpty(bool notEmpty) { mNotEmpty = notEmpty; }
    short GetMaxLength() const { return mMaxLength; }
    bool GetNotEmpty() const { return mNotEmpty; }

    // Marks the field changed and accepts the key.
    bool CharFilter(short modifiers, unsigned char* key) override;
    // A text longer than the maximum (pasted, or set before the maximum) is
    // cut back to it, with the alert sound. Never ends the dialog.
    bool HandleMouseDown() override;
    // The not-empty rule: a text of blanks only is refused.
    bool IsValid(unsigned char* message) override;

protected:
    // The whole text of the field (Mac Roman), not cut.
    std::string FieldText() const;
    // Writes entry `index` of list 260 into `message`.
    static void WriteMessage(unsigned char* message, short index);

private:
    short mMaxLength = kDefaultMaxLength;
    bool mNotEmpty = false;
};

// Dates as seconds since 1904; 0 is no date (an empty text), and a bound of
// 0 is no bound.
class CPDialogDateTextItem : public CPDialogTextItem {
public:
    // The first flag has no effect.
    CPDialogDateTextItem(CPDialog* dialog, short item, std::uint32_t date, bool, bool selectAll);
    CPDialogDateTextItem(CPDialog* dialog, short item);

    void SetDate(std::uint32_t date);
    // 0 for an empty text or one that is not a date; `fromPreviousMonth` is
    // the parser's.
    std::uint32_t GetDate(bool fromPreviousMonth) const;
    virtual void SetDateMini(std::uint32_t date) { mMinimum = date; }
    virtual void SetDateMaxi(std::uint32_t date) { mMaximum = date; }

    // Digits, the date separator, backspace, delete, left and right are
    // typed. The date keys (space, J, A, M, + - and the arrows, the page
    // keys, Home, End; Option takes larger steps) write a new date, select
    // it and are refused; a date key whose date would leave the range of
    // dates plays the alert sound and changes nothing. Keys on a field
    // without a valid date start from today.
    bool CharFilter(short modifiers, unsigned char* key) override;
    bool IsValid(unsigned char* message) override;

private:
    std::uint32_t mMinimum = 0;
    std::uint32_t mMaximum = 0;
};

// Whole numbers, 64-bit: an optional "-" then digits. An empty text reads
// 0; a text of anything else is refused by IsValid.
class CPDialogLongTextItem : public CPDialogTextItem {
public:
    CPDialogLongTextItem(CPDialog* dialog, short item, std::int64_t value, bool selectAll);
    CPDialogLongTextItem(CPDialog* dialog, short item);

    virtual void SetLong(std::int64_t value);
    // 0 for a text that is not a whole number.
    virtual std::int64_t GetLong() const;

    // Digits, "-", backspace, delete, left and right.
    bool CharFilter(short modifiers, unsigned char* key) override;
    bool IsValid(unsigned char* message) override;

protected:
    // Whether the text is a whole number (or empty), with its value.
    bool ReadLong(std::int64_t* value) const;
};

class CPDialogNotNullLongTextItem : public CPDialogLongTextItem {
public:
    CPDialogNotNullLongTextItem(CPDialog* dialog, short item, std::int64_t value, bool selectAll);
    bool IsValid(unsigned char* message) override;
};

class CPDialogMinMaxLongTextItem : public CPDialogLongTextItem {
public:
    CPDialogMinMaxLongTextItem(CPDialog* dialog, short item, std::int64_t value, std::int64_t minimum,
                               std::int64_t maximum, bool selectAll);
    void SetLimits(std::int64_t minimum, std::int64_t maximum);
    bool IsValid(unsigned char* message) override;

private:
    std::int64_t mMinimum;
    std::int64_t mMaximum;
};

// Decimal numbers in the user's notation. `decimals` as MacNumToStr takes
// it (negative: the fewest that keep the value); `grouping` writes
// thousands separators. The not-empty rule does not apply: an empty text
// reads 0.
class CPDialogNumTextItem : public CPDialogTextItem {
public:
    CPDialogNumTextItem(CPDialog* dialog, short item, double value, short decimals, bool grouping, bool selectAll);

    virtual void SetNum(double value);
    // 0 for a text that is not a number.
    virtual double GetNum() const;
    virtual void SetDecimales(short decimals) { mDecimals = decimals; }
    virtual short GetDecimales() const { return mDecimals; }

    // Digits, "-", "." and "," (whatever the locale), backspace, delete,
    // left and right.
    bool CharFilter(short modifiers, unsigned char* key) override;
    // A text that is not a number is refused.
    bool IsValid(unsigned char* message) override;

protected:
    bool ReadNum(double* value) const;
    // A bound as the field writes its numbers.
    unsigned char* WriteBound(double bound, unsigned char* out) const;

private:
    short mDecimals;
    bool mGrouping;
};

class CPDialogNotNullNumTextItem : public CPDialogNumTextItem {
public:
    using CPDialogNumTextItem::CPDialogNumTextItem;
    bool IsValid(unsigned char* message) override;
};

class CPDialogPosNumTextItem : public CPDialogNumTextItem {
public:
    using CPDialogNumTextItem::CPDialogNumTextItem;
    bool IsValid(unsigned char* message) override;
};

class CPDialogPosOrNullNumTextItem : public CPDialogNumTextItem {
public:
    using CPDialogNumTextItem::CPDialogNumTextItem;
    bool IsValid(unsigned char* message) override;
};

class CPDialogMinNumTextItem : public CPDialogNumTextItem {
public:
    // The value is taken as it is, even below the minimum.
    CPDialogMinNumTextItem(CPDialog* dialog, short item, double value, short decimals, bool grouping, double minimum,
                           bool selectAll);
    // Raises the value to the new minimum when it is below.
    void SetMinValue(double minimum);
    bool IsValid(unsigned char* message) override;

private:
    double mMinimum;
};

class CPDialogMinMaxNumTextItem : public CPDialogNumTextItem {
public:
    CPDialogMinMaxNumTextItem(CPDialog* dialog, short item, double value, short decimals, bool grouping, double minimum,
                              double maximum, bool selectAll);
    bool IsValid(unsigned char* message) override;

private:
    double mMinimum;
    double mMaximum;
};

// Starts empty. GetText gives the whole text, not cut to the maximum.
class CPDialogPasswordItem : public CPDialogTextItem {
public:
    CPDialogPasswordItem(CPDialog* dialog, short item, bool selectAll, short maxLength);
    unsigned char* GetText(unsigned char* out) const override;
};

// A field that completes what the user types. Subclasses give the
// proposals: SetFilter collects those that begin with the typed prefix,
// GetNbOfItems and GetNthItem (1-based) read them. While completion is on,
// a typed character extends the prefix and shows the first proposal with
// its completed part selected; the arrows go through the proposals;
// backspace shortens the prefix. Moving the insertion point away from the
// end of the prefix turns completion off until SetModeAuto(true, ...).
class CPDialogAutoTextItem : public CPDialogTextItem {
public:
    // Completion on.
    CPDialogAutoTextItem(CPDialog* dialog, short item);
    // Completion on only when `text` is empty.
    CPDialogAutoTextItem(CPDialog* dialog, short item, const unsigned char* text);
    CPDialogAutoTextItem(CPDialog* dialog, short item, const unsigned char* text, bool selectAll);
    CPDialogAutoTextItem(CPDialog* dialog, short item, const unsigned char* text, bool selectAll, short maxLength);
    CPDialogAutoTextItem(CPDialog* dialog, short item, const unsigned char* text, bool selectAll, bool notEmpty,
                         short maxLength);

    // `clear` empties the field first when turning completion on.
    virtual void SetModeAuto(bool on, bool clear);
    bool GetModeAuto() const { return mAuto; }
    // The base forgets the shown proposal and finds none.
    virtual bool SetFilter(const unsigned char* prefix);
    virtual short GetNbOfItems();
    virtual unsigned char* GetNthItem(short n, unsigned char* out);
    // Shows the typed prefix alone, the insertion point after it.
    virtual void Clear();
    // Shows proposal n with the part after the prefix selected.
    virtual void DisplayNthItem(short n);
    // The selected text.
    bool GetFilter(unsigned char* out) const;

    short GetShownItem() const { return mShown; }
    const unsigned char* GetPrefix() const { return mPrefix; }

    bool CharFilter(short modifiers, unsigned char* key) override;

protected:
    // The base's filter: marks the field changed and accepts.
    bool AcceptKey(short modifiers, unsigned char* key) { return CPDialogTextItem::CharFilter(modifiers, key); }

private:
    void Init(bool on);

    bool mAuto = true;
    unsigned char mPrefix[256] = {0};
    short mShown = 0;
};
