#pragma once
// The item objects of a description-driven dialog on Qt widgets (for the
// sources and tests of platform/qt). Each object makes its widget in a
// container view, keeps the item's value in widget terms and reports what
// the user does to its dialog host (CocoaDialogController).
//
// Controls take fixed heights whatever the description says: a button is 32
// high, an edit or password field 22, a pop-up 26, a combo box 28 starting 2
// units above the described top; a static text starts 1 unit lower. Values
// set by the program are never reported; only the user's changes are.
//
// Text typed, pasted, dropped or composed into an edit field or a combo box
// goes through the host's ShouldChangeText, every character of it: one
// refused character refuses the whole insertion. Ctrl stands for the
// Command key.
//
// An item owns its widget and lets it go with QtReleaseWidget; a widget
// reaches its item only while the item lives.

#include "framework/dialogs/CPDialogHost.h"
#include "platform/qt/QtWidgetRelease.h"

#include <QtCore/QPointer>

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

// A view that holds item views: the dialog's content view, a tab page or a
// box's contents. The dialog's content view answers its frame at the
// origin, the others their frame in their parent.
class QtDialogContainer final : public CPDialogContainer {
public:
    QtDialogContainer(QWidget* widget, bool atOrigin);

    QWidget* Widget() const { return mWidget.Get(); }
    CPHostRect Frame() const override;
    void SetFrameSize(double width, double height) override;
    // The direct child widgets, in the order they were made.
    std::vector<Subview> Subviews() const override;

private:
    QtOwnedWidget<QWidget> mWidget;
    bool mAtOrigin;
};

class CocoaDialogItem : public CPDialogItemHost {
public:
    ~CocoaDialogItem() override;

    // The item's top widget; null for a tab item.
    QWidget* View() const { return mView.Get(); }

    Rect GetRect() const override;
    void SetRect(const Rect& r) override;
    void Show() override;
    void Hide() override;
    bool IsHidden() const override;
    void Refresh() override;
    // The view's own enabled state.
    void SetEnabled(bool on) override;
    bool IsEnabled() const override;
    // The caption of a push button, check box or radio button.
    void SetTitle(const std::string& title) override;
    std::string Title() const override;

protected:
    // Takes `view` over and places it at `position` in `container`.
    CocoaDialogItem(CPDialogHost* controller, int index, int type, QWidget* view, CPDialogContainer* container,
                    const Rect& position);

    // True while this item lives: a widget asks after each call into the
    // host, which may end the dialog.
    std::weak_ptr<const bool> Alive() const { return mAlive; }

private:
    QtOwnedWidget<QWidget> mView;
    std::shared_ptr<const bool> mAlive = std::make_shared<const bool>(true);
};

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

// Plain text (never rich text), wrapped, from the top left.
class CocoaDialogStaticText final : public CocoaDialogItem {
public:
    CocoaDialogStaticText(CPDialogHost* controller, int index, int type, const std::string& title,
                          CPDialogContainer& container, const Rect& position);
    QLabel* TextField() const;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetTextGrey(bool grey) override;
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

// Value: the 0-based entry, -1 for none. The entries are filled by the
// pop-up's wrapper; separators are entries that cannot be chosen.
class CocoaDialogPopUp final : public CocoaDialogItem {
public:
    CocoaDialogPopUp(CPDialogHost* controller, int index, int type, CPDialogContainer& container, const Rect& position);
    QComboBox* PopUpButton() const;
    void SetValue(long value) override;
    long GetValue() const override;
    int EntryCount() const override;
    void InsertEntry(int position, const std::string& title) override;
    void InsertSeparator(int position) override;
    void RemoveEntry(int position) override;
    void RemoveAllEntries() override;
    void SetEntryTitle(int position, const std::string& title) override;
    std::string EntryTitle(int position) const override;
    void SetEntryEnabled(int position, bool on) override;
    bool IsEntryEnabled(int position) const override;
    bool SettingValue() const { return mSettingValue; }

private:
    bool mSettingValue = false;
};

// An editable combo box showing 20 entries; a negative value selects the
// first entry.
class CocoaDialogComboBox final : public CocoaDialogItem {
public:
    CocoaDialogComboBox(CPDialogHost* controller, int index, int type, CPDialogContainer& container,
                        const Rect& position);
    QComboBox* ComboBox() const;
    void SetValue(long value) override;
    long GetValue() const override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SelectText() override;
    void GetSelection(int* start, int* end) const override;
    void SetSelection(int start, int end) override;
    void InsertText(const std::string& text) override;
    int EntryCount() const override;
    void InsertEntry(int position, const std::string& title) override;
    void RemoveEntry(int position) override;
    void RemoveAllEntries() override;
    void SetEntryTitle(int position, const std::string& title) override;
    std::string EntryTitle(int position) const override;
    bool SettingValue() const { return mSettingValue; }

    // As CocoaDialogEditField::KeyCommand, with the combo box's rules.
    bool KeyCommand(QKeyEvent& event);

private:
    bool mSettingValue = false;
};

// From 0 to the maximum given; the value is the bar's.
class CocoaDialogProgressBar final : public CocoaDialogItem {
public:
    CocoaDialogProgressBar(CPDialogHost* controller, int index, int type, long max, CPDialogContainer& container,
                           const Rect& position);
    QProgressBar* ProgressIndicator() const;
    void SetValue(long value) override;
    long GetValue() const override;
};

// Tabs carry the item number of their tab item; every change of the front
// tab that the user makes is reported, none that the program makes.
class CocoaDialogTabView final : public CocoaDialogItem {
public:
    CocoaDialogTabView(CPDialogHost* controller, int index, int type, CPDialogContainer& container,
                       const Rect& position);
    QTabWidget* TabView() const;
    // Appends `page` as a tab titled `title` identified by `tabItem`.
    void AddPage(QWidget* page, const std::string& title, int tabItem);

    int TabCount() const override;
    void RemoveTab(int tab) override;
    void SetTabLabel(int tab, const std::string& label) override;
    std::string TabLabel(int tab) const override;
    void SelectTab(int tab) override;
    int SelectedTab() const override;

private:
    // Set while the program changes the tabs: nothing is reported.
    bool mProgramChange = false;
};

// A tab page: no view of its own, so no rectangle.
class CocoaDialogTabItem final : public CocoaDialogItem {
public:
    // Appends `page` to the tab view registered under `tabIndex`; with none
    // the page stays out of sight, logged.
    CocoaDialogTabItem(CPDialogHost* controller, int index, int type, int tabIndex, QtDialogContainer& page,
                       const std::string& title);
    // The page it stands for.
    QWidget* Page() const { return mPage.data(); }

    Rect GetRect() const override { return Rect{0, 0, 0, 0}; }
    void SetRect(const Rect&) override {}
    void Show() override {}
    void Hide() override {}
    bool IsHidden() const override { return false; }
    void Refresh() override {}

private:
    QPointer<QWidget> mPage;
};

// A titleless group box; the loader installs its contents view.
class CocoaDialogBox final : public CocoaDialogItem {
public:
    CocoaDialogBox(CPDialogHost* controller, int index, int type, CPDialogContainer& container, const Rect& position);
    QGroupBox* Box() const;
    // `content` fills the inside of the frame from now on.
    void InstallContent(QtDialogContainer& content);
};

// Drawn by the item's wrapper through a drawing environment over the whole
// view, (0, 0, height, width).
class CocoaDialogUserItem final : public CocoaDialogItem {
public:
    CocoaDialogUserItem(CPDialogHost* controller, int index, int type, CPDialogContainer& container,
                        const Rect& position);
    QWidget* CustomView() const { return View(); }
    // Called by the view at each paint.
    void Draw(QWidget& view);
};

// The list item (CocoaDialogList) has a header of its own:
// platform/qt/CocoaDialogList.h.
