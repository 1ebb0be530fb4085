#pragma once
// The form items the user types into: one-line, masked and multi-line text
// fields, and the fields of dates, whole numbers and decimal numbers with
// their checks.
//
// Each field tells its form what the platform reports: the field took the
// keyboard (event 5), editing began (6), the text changed (7), and, when the
// keyboard leaves a one-line field, the end-of-editing check: an invalid
// value is shown in an alert with its reason and the whole text is selected
// (the form hears nothing), a valid one sends event 8. A multi-line field is
// never told that editing began or ended, so it sends 5 and 7 only.
//
// Typing is not restricted: the platform does not ask the fields'
// CharFilter, which answers for a caller that does; the checks (IsValid)
// are what refuses a value. They also decide whether the form's OK and
// apply commands are enabled. Messages come from string list 260; a text
// that is not a number gives the message of the dialogs' number fields.
//
// A field has changed when its text (the first 255 characters, case and
// accents counting), its date (day) or its value differs from the one
// recorded by SetInitialState, or given to the constructor before.

#include "framework/core/CPDate.h"
#include "framework/forms/CPFormViewItems.h"

#include <cstdint>
#include <string>

// A one-line text field. The first one built in a form (typed fields
// included) becomes the form's first text field.
class CPFormViewTextField : public CPTextField, public CPFormViewControlItem {
public:
    // A null text is an empty one.
    CPFormViewTextField(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* text, unsigned int id,
                        long left, long top, long width, long height, long resizing);

    using CPTextField::GetText;
    std::string GetText();  // Mac Roman

    // The user types the field's new text: the form hears of the change.
    void EnterText(const unsigned char* text);
    // The field loses the keyboard: the end-of-editing check. True when the
    // text was valid and the form heard of the end.
    bool EndEditing();

    void HandleBecomeKeyResponder() override;
    void HandleBeginEditing() override;
    bool HandleTextChanged(unsigned char* text) override;
    void HandleEndEditing(unsigned char* text) override;

    void SetInitialState() override;
    bool IsChanged() override;

private:
    CPFormViewTextField(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* text, unsigned int id,
                        const Rect& frame, long resizing);

    unsigned char mReference[256] = {0};
};

// A masked one-line field; it never becomes the form's first text field.
class CPFormViewSecureTextField : public CPSecureTextField, public CPFormViewControlItem {
public:
    CPFormViewSecureTextField(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* text,
                              unsigned int id, long left, long top, long width, long height, long resizing);

    using CPSecureTextField::GetText;
    std::string GetText();  // Mac Roman
    void EnterText(const unsigned char* text);
    bool EndEditing();

    void HandleBecomeKeyResponder() override;
    void HandleBeginEditing() override;
    bool HandleTextChanged(unsigned char* text) override;
    void HandleEndEditing(unsigned char* text) override;

    void SetInitialState() override;
    bool IsChanged() override;

private:
    CPFormViewSecureTextField(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* text,
                              unsigned int id, const Rect& frame, long resizing);

    unsigned char mReference[256] = {0};
};

// A multi-line field. Not a control item: its control stays null, and it
// never becomes the form's first text field.
class CPFormViewEditField : public CPEditField, public CPFormViewItem {
public:
    CPFormViewEditField(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* text, unsigned int id,
                        long left, long top, long width, long height, long resizing);

    // The user types the field's new text.
    void EnterText(const unsigned char* text);

    void HandleBecomeKeyResponder() override;
    void HandleBeginEditing() override;
    bool HandleTextChanged(unsigned char* text) override;
    void HandleEndEditing(unsigned char* text) override;

    void SetInitialState() override;
    bool IsChanged() override;

private:
    CPFormViewEditField(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* text, unsigned int id,
                        const Rect& frame, long resizing);

    unsigned char mReference[256] = {0};
};

// A plain one-line field without text; the arguments are not used.
class CPFormViewPasswordField : public CPFormViewTextField {
public:
    CPFormViewPasswordField(CPFormView* form, CPFormViewItemsArranger* arranger, double value, short decimals,
                            bool thousands, unsigned int id, long left, long top, long width, long height,
                            long resizing);
};

// A date in the system's short form. Limits of 0 are none; the checks
// compare days, not times.
class CPFormViewDateField : public CPFormViewTextField {
public:
    CPFormViewDateField(CPFormView* form, CPFormViewItemsArranger* arranger, CPDate date, unsigned int id, long left,
                        long top, long width, long height, long resizing);

    // Date 0 shows an empty text.
    void SetDate(CPDate date);
    // 0 for an empty text or one that is not a date.
    CPDate GetDate();
    virtual void SetDateMini(CPDate date) { mMinimum = date; }
    virtual void SetDateMaxi(CPDate date) { mMaximum = date; }

    // Digits, the date separator, backspace, delete, left and right are
    // accepted. The date keys (Home, End, the page keys, up and down, "+",
    // "-", space, J, A, M; Option takes the larger steps) show the new date
    // selected and are refused; a month or year step keeps the day but not
    // past the month's end; a step out of the dates beeps and changes
    // nothing. Other keys beep and are refused.
    bool CharFilter(short modifiers, unsigned char* key) override;
    // An empty field that must not be shows today's date, selected, and is
    // refused.
    bool IsValid(unsigned char* message) override;
    void SetInitialState() override;
    bool IsChanged() override;

private:
    CPDate mReference;
    CPDate mMinimum = 0;
    CPDate mMaximum = 0;
};

// A whole number of 32 bits, as decimal digits with an optional minus
// sign; blanks around it are ignored and an empty text reads 0. A text
// that is not such a number, or lies outside 32 bits, is refused.
class CPFormViewLongField : public CPFormViewTextField {
public:
    CPFormViewLongField(CPFormView* form, CPFormViewItemsArranger* arranger, long value, unsigned int id, long left,
                        long top, long width, long height, long resizing);

    void SetLong(long value);
    // The text's number, held to the 32-bit range; 0 when the text is no
    // number at all.
    long GetLong();
    // Whether the text reads as a 32-bit whole number.
    bool HoldsNumber();

    // Digits, backspace, delete, "-", left and right; other keys beep.
    bool CharFilter(short modifiers, unsigned char* key) override;
    bool IsValid(unsigned char* message) override;
    void SetInitialState() override;
    bool IsChanged() override;

private:
    long mReference;
};

class CPFormViewNotNullLongField : public CPFormViewLongField {
public:
    using CPFormViewLongField::CPFormViewLongField;
    bool IsValid(unsigned char* message) override;
};

class CPFormViewPosLongField : public CPFormViewLongField {
public:
    using CPFormViewLongField::CPFormViewLongField;
    bool IsValid(unsigned char* message) override;
};

// A whole number within limits, both included.
class CPFormViewMinMaxLongField : public CPFormViewLongField {
public:
    CPFormViewMinMaxLongField(CPFormView* form, CPFormViewItemsArranger* arranger, int value, int min, int max,
                              unsigned int id, long left, long top, long width, long height, long resizing);
    void SetLimits(int min, int max);
    bool IsValid(unsigned char* message) override;

private:
    int mMin;
    int mMax;
};

// A decimal number in the user's notation, shown with `decimals` decimals
// (negative: the fewest that keep the value) and grouped digits when
// `thousands`. An empty text reads 0; a text that is not a number reads 0
// and is refused.
class CPFormViewNumField : public CPFormViewTextField {
public:
    CPFormViewNumField(CPFormView* form, CPFormViewItemsArranger* arranger, double value, short decimals,
                       bool thousands, unsigned int id, long left, long top, long width, long height, long resizing);

    void SetNum(double value);
    double GetNum();
    // Whether the text reads as a number.
    bool HoldsNumber();
    // Acts at the next SetNum.
    void SetDecimales(short decimals) { mDecimals = decimals; }
    short GetDecimales() const { return mDecimals; }

    // "-", digits, backspace, delete, left, right, "." and ","; other keys
    // beep.
    bool CharFilter(short modifiers, unsigned char* key) override;
    bool IsValid(unsigned char* message) override;
    void SetInitialState() override;
    bool IsChanged() override;

protected:
    // A number as the field writes its own.
    unsigned char* WriteNumber(double value, unsigned char* out) const;

private:
    short mDecimals;
    bool mThousands;
    double mReference;
};

class CPFormViewNotNullNumField : public CPFormViewNumField {
public:
    using CPFormViewNumField::CPFormViewNumField;
    bool IsValid(unsigned char* message) override;
};

// Above 0; a text that is not a number reads 0 and is refused as such.
class CPFormViewPosNumField : public CPFormViewNumField {
public:
    using CPFormViewNumField::CPFormViewNumField;
    bool IsValid(unsigned char* message) override;
};

class CPFormViewPosOrNullNumField : public CPFormViewNumField {
public:
    using CPFormViewNumField::CPFormViewNumField;
    bool IsValid(unsigned char* message) override;
};

// The minimum itself is accepted.
class CPFormViewMinNumField : public CPFormViewNumField {
public:
    // The value is shown as it is, even below the minimum.
    CPFormViewMinNumField(CPFormView* form, CPFormViewItemsArranger* arranger, double value, double min, short decimals,
                          bool thousands, unsigned int id, long left, long top, long width, long height, long resizing);
    // Shows the minimum when the value is below it.
    void SetMinValue(double min);
    bool IsValid(unsigned char* message) override;

private:
    double mMin;
};

class CPFormViewMinMaxNumField : public CPFormViewNumField {
public:
    CPFormViewMinMaxNumField(CPFormView* form, CPFormViewItemsArranger* arranger, double value, double min, double max,
                             short decimals, bool thousands, unsigned int id, long left, long top, long width,
                             long height, long resizing);
    void SetLimits(double min, double max);
    bool IsValid(unsigned char* message) override;

private:
    double mMin;
    double mMax;
};
