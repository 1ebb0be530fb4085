#pragma once
// The simple item wrappers: drawn items, controls, radio groups, tabs and
// static texts, and the frame that stands in for a disabled edit field.
// Each registers with its dialog as CPDialogItem does.

#include "framework/dialogs/CPDialogItem.h"
#include "framework/drawing/CPDrawingTypes.h"

#include <array>

class CPFileSpec;

// A drawn (user) item. The flag of the constructor has no effect.
class CPDialogCustomItem : public CPDialogItem {
public:
    CPDialogCustomItem(CPDialog* dialog, short item, bool = true);
    // The item's rectangle moved to left 0, top 0.
    virtual Rect* GetDrawingRect(Rect* r) const;
};

// A placeholder that draws nothing.
class CPDialogInvisibleItem : public CPDialogCustomItem {
public:
    CPDialogInvisibleItem(CPDialog* dialog, short item);
};

// An image's place. The framework has no picture support: nothing is
// loaded or drawn, and the image rectangle only follows the item.
class CPDialogImageItem : public CPDialogCustomItem {
public:
    CPDialogImageItem(CPDialog* dialog, short item);
    CPDialogImageItem(CPDialog* dialog, short item, const CPFileSpec& file);
    CPDialogImageItem(CPDialog* dialog, short item, const unsigned char* name);

    // False, nothing written: no image is ever loaded.
    virtual bool GetNativeImageSize(short* width, short* height);
    // In the item's own coordinates.
    virtual Rect* GetImageRect(Rect* r) const;
    virtual void SetImageRect(const Rect& r);

    void SetRect(const Rect& r) override;
    void Move(short dh, short dv) override;
    void Draw(CPGraphicEnv* env, Rect rect) override;

    void SetImage(const CPFileSpec& file);
    void SetImage(const unsigned char* name);
    void ClearImage();

private:
    Rect mImageRect;
};

// A separator line 3 units thick: the item's rectangle is narrowed to its
// top edge when it is wider than high, else to its left edge. Drawn with a
// pen of 0.5 in the 3D dark side colour when `grey`, else in black.
class CPDialogLineItem : public CPDialogCustomItem {
public:
    static constexpr short kThickness = 3;

    CPDialogLineItem(CPDialog* dialog, short item, bool grey);
    bool IsGrey() const { return mGrey; }
    // Draws along the item's own rectangle; `rect` is not used.
    void Draw(CPGraphicEnv* env, Rect rect) override;

private:
    bool mGrey;
};

// A framed rectangle, inset by 1 in the rectangle it is drawn in: grey
// 0xAAAA when `disabled`, 0x8888 otherwise.
class CPDialogRectItem : public CPDialogCustomItem {
public:
    static constexpr RGBColor kDisabledColor{0xAAAA, 0xAAAA, 0xAAAA};
    static constexpr RGBColor kActiveColor{0x8888, 0x8888, 0x8888};

    CPDialogRectItem(CPDialog* dialog, short item, bool disabled);
    bool IsDisabledColour() const { return mDisabledColour; }
    // Takes exactly the other item's rectangle.
    virtual void SetRectOver(const CPDialogItem& other);
    void Draw(CPGraphicEnv* env, Rect rect) override;

private:
    bool mDisabledColour;
};

// A frame laid exactly over edit field `editItem`, shown in its place while
// the field's text is disabled. Ending the wrapper shows both items.
class CPDialogDisabledTextItem : public CPDialogRectItem {
public:
    CPDialogDisabledTextItem(CPDialog* dialog, short item, short editItem);
    ~CPDialogDisabledTextItem() override;

    // True shows the edit field and hides the frame; false the reverse.
    void EnableText(bool enabled);
    short GetEditItem() const { return mEditItem; }

private:
    short mEditItem;
};

// An item with a platform control: enabling reaches the control.
class CPDialogControlItem : public CPDialogItem {
public:
    CPDialogControlItem(CPDialog* dialog, short item);

    void Enable(bool on) override;
    bool IsEnabled() const override;
    // The control's value as text: a button's caption, a field's text.
    void SetTitle(const unsigned char* text);
    unsigned char* GetTitle(unsigned char* out) const;
};

class CPDialogButton : public CPDialogControlItem {
public:
    CPDialogButton(CPDialog* dialog, short item);
    void SetTitle(const unsigned char* text);
    unsigned char* GetTitle(unsigned char* out) const;
};

// A check box; the user's click stands and is taken as the value when the
// dialog handles the hit.
class CPDialogCheckBox : public CPDialogControlItem {
public:
    // Takes the box's current state.
    CPDialogCheckBox(CPDialog* dialog, short item);
    CPDialogCheckBox(CPDialog* dialog, short item, bool value);

    // Sets the box; the item counts as unchanged by the user.
    void SetValue(bool value);
    bool GetValue() const { return mValue; }
    void SwitchValue() { SetValue(!GetValue()); }
    // The user toggled the box (told by the host).
    void ValueChanged(bool state);

    bool HandleMouseDown() override;
    void UserValueChanged(int value) override;

private:
    bool mValue = false;
    bool mPendingValue = false;
    bool mChanged = false;
};

// A radio button of the group of items `first` to `last`: turning one on
// turns the others off.
class CPDialogRadioButton : public CPDialogControlItem {
public:
    CPDialogRadioButton(CPDialog* dialog, short item, short first, short last, bool value);
    // A group of the button alone.
    CPDialogRadioButton(CPDialog* dialog, short item, bool value);

    void SetValue(bool value);
    bool GetValue() const { return mValue; }
    void ValueChanged(bool state);

    // Turns the button on and marks it changed by the user.
    bool HandleMouseDown() override;
    void UserValueChanged(int value) override;

private:
    short mFirst;
    short mLast;
    bool mValue;
    bool mPendingValue;
    bool mChanged = false;
};

// The item range of one tab's page.
struct CPDialogTabPanel {
    bool used = false;
    short first = -1;
    short last = -1;
};

// A tab view; tabs are 1-based, 0 meaning none.
class CPDialogTabItem : public CPDialogControlItem {
public:
    static constexpr short kMaxTabs = 30;

    CPDialogTabItem(CPDialog* dialog, short item);

    short GetNbOfTabs() const;
    void RemoveTab(short tab);
    void SetTab(short tab, const unsigned char* label);
    unsigned char* GetTab(short tab, unsigned char* out) const;
    // Tabs come from the description: these do nothing.
    void InsertTab(const unsigned char* label, short tab);
    void EnableTab(short tab, bool on);
    // Records the item range of tab 1 to 30 (other tabs are ignored); the
    // last five numbers are accepted and not used.
    void SetTabItems(short tab, short first, short last, short, short, short, short, short);
    // CPException 7 outside 1 to 30.
    const CPDialogTabPanel& GetPanel(short tab) const;

    void SetValue(short tab);
    short GetValue() const;
    short GetCurrentTab() const { return mCurrentTab; }

    bool HandleMouseDown() override;
    virtual void TabChanged(short tab);

private:
    std::array<CPDialogTabPanel, kMaxTabs> mPanels{};
    short mCurrentTab = 0;
};

// A static text. Style, size, colour and justification are kept for the
// callers that ask; the platform's field keeps its own look.
class CPDialogStaticTextItem : public CPDialogControlItem {
public:
    CPDialogStaticTextItem(CPDialog* dialog, short item, const unsigned char* text, bool enabled);
    CPDialogStaticTextItem(CPDialog* dialog, short item, bool enabled);

    void IStaticTextItem();
    void SetText(const unsigned char* text);
    // What the field shows.
    unsigned char* GetText(unsigned char* out) const;
    // Grey when false.
    void SetEnabled(bool enabled);
    void SetStyle(unsigned short font, unsigned short size, unsigned char face);
    void SetTextSize(unsigned short size);
    void SetColor(const RGBColor& colour);
    void SetJustification(CPHJustif justification);

    unsigned short GetFont() const { return mFont; }
    unsigned short GetTextSize() const { return mSize; }
    unsigned char GetFace() const { return mFace; }
    const RGBColor& GetColor() const { return mColour; }
    CPHJustif GetJustification() const { return mJustification; }

private:
    unsigned char mText[256] = {0};
    unsigned short mFont = 0;
    unsigned short mSize = 12;
    unsigned char mFace = 0;
    RGBColor mColour{};
    CPHJustif mJustification = kCPHJustifLeft;
    // A new field looks enabled.
    bool mEnabledLook = true;
};

// A static text showing a number.
class CPDialogNumStaticItem : public CPDialogStaticTextItem {
public:
    CPDialogNumStaticItem(CPDialog* dialog, short item, double number, long decimals, bool grouping);
    CPDialogNumStaticItem(CPDialog* dialog, short item);

    void SetNum(double number, long decimals, bool grouping);
    double GetNum() const { return mNumber; }

private:
    double mNumber = 0;
    short mDecimals = 0;
    bool mGrouping = false;
};
