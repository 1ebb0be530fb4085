#pragma once
// The hosts of the control panes on Qt widgets (for the sources and tests
// of platform/qt): push buttons, check boxes and radio buttons, segmented
// controls (the standard look and the top-of-view look painted from the
// application's "topOfViewSegmentedControl_*.png" images), pop-up and
// pull-down buttons over a QMenu, and labels.
//
// Each host keeps its control's command and reports the user's action
// through the callback it was made with, only while a pane is bound and
// dropping what the framework throws. Widgets are released, never deleted
// (QtWidgetRelease.h). Texts are Mac Roman.

#include "framework/ui/CPControlHosts.h"
#include "platform/qt/views/CocoaMenuController.h"
#include "platform/qt/bridge/QtHostView.h"
#include "platform/qt/bridge/QtImages.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>
#include <string>

class QString;
class QtSegmentedWidget;

// What every control host does the same way over its widget.
template <class Kind>
class QtControlHost_T : public QtPaneHost_T<Kind> {
public:
    QtControlHost_T(CPPane& pane, QWidget* widget, const CPHostRect& frame)
        : QtPaneHost_T<Kind>(&pane, widget, frame), mWidget(widget)
    {
    }

    void SetCommand(unsigned long command) override { mCommand = command; }
    unsigned long Command() const override { return mCommand; }
    void SetIntValue(int value) override { mInt = value; }
    int IntValue() const override { return mInt; }
    void SetEnabled(bool enabled) override
    {
        if (mWidget)
            mWidget->setEnabled(enabled);
    }
    bool IsEnabled() const override { return mWidget && mWidget->isEnabled(); }
    void SetToolTip(const std::string& text) override;
    void SetFont(bool bold, double size) override;
    // The widget's size hint becomes the frame's size.
    void SizeToFit() override;

    QWidget* Widget() const { return mWidget.data(); }

private:
    QPointer<QWidget> mWidget;
    unsigned long mCommand = 0;
    int mInt = 0;
};

// A QPushButton. Types 1 and 2 make it checkable, showing the on state;
// the mixed state is kept and shown as off. "\r" makes it the default
// button, "\x1b" gives it the Escape shortcut.
class QtButtonHost final : public QtControlHost_T<CPButtonHost> {
public:
    QtButtonHost(CPPane& control, const CPHostRect& frame, const std::string& title, std::function<void()> click);

    void SetStringValue(const std::string& text) override;
    std::string StringValue() const override { return mTitle; }
    void SetButtonType(int type) override;
    int ButtonType() const override { return mType; }
    void SetState(int state) override;
    int State() const override { return mState; }
    void SetKeyEquivalent(const std::string& key) override;
    std::string KeyEquivalent() const override { return mKey; }
    void SetImageName(const std::string& name) override;
    void SetBordered(bool bordered) override;
    void SetBezelStyle(int style) override { mBezel = style; }

    QPushButton* Button() const;
    int BezelStyle() const { return mBezel; }

private:
    void Clicked();

    std::function<void()> mClick;
    std::string mTitle;
    int mType = kCPPlatformMomentaryButton;
    int mState = 0;
    std::string mKey;
    int mBezel = 0;
};

// A QCheckBox, or a QRadioButton that never groups itself with others.
// A check box or radio button is never narrower than its box and title on
// the Qt font: a frame or a title that would cut the title off widens the
// frame (the height stays), so that a form places what follows beyond it.
class QtCheckBoxHost final : public QtControlHost_T<CPControlHost> {
public:
    QtCheckBoxHost(CPPane& control, const CPHostRect& frame, const std::string& title, bool value, bool radio,
                   std::function<void()> valueChanged);

    void SetStringValue(const std::string& text) override;
    void SetFont(bool bold, double size) override;
    std::string StringValue() const override { return mTitle; }
    // 0 unchecked, anything else checked.
    void SetIntValue(int value) override;
    int IntValue() const override;

    QAbstractButton* Button() const;

private:
    void ValueChanged();
    void KeepTitleWidth();

    std::function<void()> mValueChanged;
    std::string mTitle;
};

class QtSegmentedControlHost final : public QtControlHost_T<CPSegmentedControlHost> {
public:
    QtSegmentedControlHost(CPPane& control, const CPHostRect& frame, int selectionMode, int style,
                           std::function<void(short)> selection);

    void SetStringValue(const std::string&) override {}
    std::string StringValue() const override { return std::string(); }
    int SegmentCount() const override;
    void SetSegmentCount(int count) override;
    void SetLabel(const std::string& label, int segment, unsigned long command) override;
    void SetImage(const std::string& imageName, int segment, unsigned long command) override;
    void SetCommandForSegment(unsigned long command, int segment) override;
    unsigned long CommandForSegment(int segment) const override;
    int SelectedSegment() const override { return mSelection.Selected(); }
    void SetSelectedSegment(int segment) override;
    int SelectionMode() const override { return mSelection.Mode(); }
    bool IsTopOfView() const override { return mTopOfView; }

    QtSegmentedWidget* Control() const;
    bool IsSegmentSelected(int segment) const { return mSelection.IsSelected(segment); }
    // Where segment `segment` (0-based) lies in the widget; empty outside.
    QRect SegmentRect(int segment) const;
    // A click on the segment, as the widget reports it.
    void Clicked(int segment);

private:
    CPSegmentSelection mSelection;
    bool mTopOfView;
    std::function<void(short)> mReport;
};

// A push button with a QMenu. A pop-up shows its selected item; a pull-down
// shows its face, the menu's first item, hidden in the menu, which runs
// the face action and is enabled by the face state when the menu opens.
class QtPopUpButtonHost final : public QtControlHost_T<CPPopUpButtonHost> {
public:
    QtPopUpButtonHost(CPPane& control, const CPHostRect& frame, bool pullsDown, std::function<void()> faceAction,
                      std::function<bool()> faceState);
    ~QtPopUpButtonHost() override;

    void SetStringValue(const std::string&) override {}
    // The title the button shows.
    std::string StringValue() const override;
    CPPlatformMenu& Menu() override { return *mPlatformMenu; }
    bool PullsDown() const override { return mPullsDown; }
    int NumberOfItems() const override;
    int SelectedIndex() const override;
    void SelectItemAtIndex(int index) override;
    void SetTitle(const std::string& title) override;
    void SetImageName(const std::string& name) override;

    QPushButton* Button() const;
    QMenu* QtMenu() const;
    QAction* FaceItem() const { return mFace.data(); }

private:
    void Select(QAction* item);
    void ShowFace();
    void FaceChosen();
    void ValidateFace();

    bool mPullsDown;
    std::function<void()> mFaceAction;
    std::function<bool()> mFaceState;
    std::unique_ptr<QtPlatformMenu> mPlatformMenu;
    QPointer<QAction> mFace;
    QPointer<QAction> mSelected;
};

class QtStaticTextHost final : public QtControlHost_T<CPStaticTextHost> {
public:
    QtStaticTextHost(CPPane& control, const CPHostRect& frame);

    void SetStringValue(const std::string& text) override;
    std::string StringValue() const override { return mText; }
    void SetFontSize(int size) override;
    void SetSelectable(bool selectable) override;
    bool IsSelectable() const override;
    void SetWraps(bool wraps) override;
    void SetTextColor(const RGBColor& color) override;

    QLabel* Label() const;

private:
    std::string mText;
};
