#pragma once
// The base of the item objects and the views that hold them of a described dialog on Qt widgets; the rules
// every item follows are in platform/qt/dialogs/QtDialogItems.h.

#include "framework/dialogs/CPDialogHost.h"
#include "platform/qt/bridge/QtHostView.h"
#include "platform/qt/bridge/QtWidgetRelease.h"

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
    QWidget* View() const { return mHostView ? mHostView->Widget() : nullptr; }
    // The view over that widget, whose frame follows the item's rectangle;
    // null for a tab item.
    CPHostView* ItemView() override { return mHostView.get(); }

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
    // Buttons by their size hint; a label only while it shows one line.
    void FitTextWidth() override;

protected:
    // Takes `view` over and places it at `position` in `container`.
    CocoaDialogItem(CPDialogHost* controller, int index, int type, QWidget* view, CPDialogContainer* container,
                    const Rect& position);

    // True while this item lives: a widget asks after each call into the
    // host, which may end the dialog.
    std::weak_ptr<const bool> Alive() const { return mAlive; }

private:
    std::unique_ptr<QtHostView> mHostView;
    std::shared_ptr<const bool> mAlive = std::make_shared<const bool>(true);
};
