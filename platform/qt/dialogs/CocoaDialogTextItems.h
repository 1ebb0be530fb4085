#pragma once
// Static texts and one-line edit and password fields of a described dialog on Qt widgets; the rules
// every item follows are in platform/qt/dialogs/QtDialogItems.h.

#include "platform/qt/dialogs/CocoaDialogItem.h"

#include <memory>
#include <string>
#include <vector>

// Plain text (never rich text), wrapped, from the top left.
class CocoaDialogStaticText final : public CocoaDialogItem {
public:
    CocoaDialogStaticText(CPDialogHost* controller, int index, int type, const std::string& title,
                          CPDialogContainer& container, const Rect& position);
    QLabel* TextField() const;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetTextGrey(bool grey) override;
    void SetTextJustification(CPHJustif justification) override;
};

// A one-line text field: its text in Mac Roman, selected whole with the focus.
class CocoaDialogLineField : public CocoaDialogItem {
public:
    QLineEdit* TextField() const;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SelectText() override;
    void GetSelection(int* start, int* end) const override;
    void SetSelection(int start, int end) override;
    void InsertText(const std::string& text) override;
    void SetTextColour(unsigned short red, unsigned short green, unsigned short blue) override;

protected:
    using CocoaDialogItem::CocoaDialogItem;
};

class CocoaDialogEditField final : public CocoaDialogLineField {
public:
    CocoaDialogEditField(CPDialogHost* controller, int index, int type, const std::string& title,
                         CPDialogContainer& container, const Rect& position);

    // A key that is not typed text (see the .cpp); true when it was dealt
    // with here and the field must not perform it.
    bool KeyCommand(QKeyEvent& event);
};

// The platform's own editing: no key filter, no key commands.
class CocoaDialogPasswordField final : public CocoaDialogLineField {
public:
    CocoaDialogPasswordField(CPDialogHost* controller, int index, int type, const std::string& title,
                             CPDialogContainer& container, const Rect& position);
};
