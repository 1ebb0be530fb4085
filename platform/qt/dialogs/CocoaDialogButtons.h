#pragma once
// Push buttons, radio buttons and check boxes of a described dialog on Qt widgets; the rules
// every item follows are in platform/qt/dialogs/QtDialogItems.h.

#include "platform/qt/dialogs/CocoaDialogItem.h"

#include <memory>
#include <string>
#include <vector>

// buttonType 1 answers Return, 2 Escape, any other value neither.
class CocoaDialogButton final : public CocoaDialogItem {
public:
    CocoaDialogButton(CPDialogHost* controller, int index, int type, const std::string& title,
                      CPDialogContainer& container, const Rect& position, int buttonType);
    QPushButton* Button() const;
    int ButtonType() const { return mButtonType; }

private:
    int mButtonType;
};

// Each radio button stands alone: grouping is the wrapper's business. A
// click leaves it on, as a radio button's click does.
class CocoaDialogRadioButton final : public CocoaDialogItem {
public:
    CocoaDialogRadioButton(CPDialogHost* controller, int index, int type, const std::string& title,
                           CPDialogContainer& container, const Rect& position);
    QRadioButton* RadioButton() const;
    void SetValue(long value) override;
    long GetValue() const override;
    bool SettingValue() const { return mSettingValue; }

private:
    bool mSettingValue = false;
};

class CocoaDialogCheckBox final : public CocoaDialogItem {
public:
    CocoaDialogCheckBox(CPDialogHost* controller, int index, int type, const std::string& title,
                        CPDialogContainer& container, const Rect& position);
    QCheckBox* CheckBox() const;
    void SetValue(long value) override;
    long GetValue() const override;
    bool SettingValue() const { return mSettingValue; }

private:
    bool mSettingValue = false;
};
