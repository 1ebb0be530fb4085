#pragma once
// The host of a CPWindow on a Qt top-level widget (for the sources and tests
// of platform/qt).
//
// Kinds: 2 a panel, 3 a panel that stays above the other windows, 4 a
// floating tool window (always closable), any other a document window; the
// attribute bits 0x2, 0x4 and 0x10 make a document or tool window
// resizable, closable and minimisable (panels read none). A window that is
// not resizable keeps its size. The content view fills the window below
// its toolbar and starts at 800 x 500. Document windows carry a menu bar
// showing the application's menus (CocoaMenuBar) when one is shared.
//
// The window reports closing (the owner decides through the close
// protocol), becoming the main window (document windows only: a panel that
// becomes active leaves the main window as it is), keys its focused widget
// left unhandled (document windows only) and the commands routed to it. A
// modal run is a nested event loop started 0.1 s after RunModal, and only
// once every modal loop that began meanwhile (a panel, a message box) has
// returned; timers of the program wait while it runs (ModalRun). Everything that calls into the
// framework may lose this host on the way: the widget's handlers hold it
// guarded, and the widget is released with deleteLater.

#include "framework/ui/CPPaneHost.h"
#include "platform/qt/bridge/QtHostView.h"
#include "platform/qt/bridge/QtWidgetRelease.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QMainWindow>

#include <memory>
#include <string>

class QEventLoop;
class QMenuBar;
class QTimer;
class QtToolbarHost;

class QtWindowHost final : public CPWindowHost {
public:
    QtWindowHost(CPWindow& window, CPWindowKind kind, long attributes);
    ~QtWindowHost() override;

    CPHostView& ContentView() override { return mContent; }
    CPWindow* Window() const override { return mWindow; }
    void SetCPWindow(CPWindow* window) override;

    void SetTitle(const std::string& title) override;
    std::string Title() const override;
    void Show() override;
    bool IsVisible() const override;
    bool IsZoomed() const override;
    void ToggleZoom() override;
    void Center() override;
    void SetMinimumSize(double width, double height) override;
    CPHostRect Frame() const override;
    void SetFrame(const CPHostRect& frame) override;
    CPHostRect WindowsArea() const override;

    void RunModal() override;
    void StopModal() override;
    void SetModalParent(CPWindowHost* parent) override;
    void BeginSheet(CPWindowHost& parent) override;
    void EndSheet() override;

    void EnableFullScreen(bool enabled) override;
    bool FullScreenEnabled() const override { return mFullScreenEnabled; }

    void PrepareToolbar(const std::string& identifier) override;
    void InstallToolbar() override;
    void ShowToolbar(bool shown) override;
    void CustomizeToolbar() override;
    void AddToolbarButton(const std::string& identifier, const std::string& name, const std::string& toolTip,
                          const std::string& iconName, unsigned long command, bool visible) override;
    void AddToolbarSearch(const std::string& identifier, const std::string& name, unsigned long command,
                          bool visible) override;
    void EnableSearchMenu() override;
    std::string SearchString() const override;
    void SetSearchString(const std::string& text) override;
    void ClearSearchString() override;
    void AddToolbarPopUp(const std::string& identifier, const std::string& name, unsigned long command,
                         bool visible) override;
    void ClearToolbarPopUpItems(const std::string& identifier) override;
    void AddToolbarPopUpItem(const std::string& identifier, const std::string& title) override;
    int ToolbarPopUpSelection(const std::string& identifier) const override;
    void AddToolbarSegmentedControl(const std::string& identifier, const std::string& name, int segmentCount,
                                    int selectionMode, int width, bool visible) override;
    void AddSegmentedControlLabel(const std::string& identifier, const std::string& label,
                                  unsigned long command) override;
    void AddSegmentedControlImage(const std::string& identifier, const std::string& imageName,
                                  unsigned long command) override;
    void EnableSegmentedControl(const std::string& identifier, bool enabled) override;
    void EnableSegmentedControlSegment(const std::string& identifier, int segment, bool enabled) override;
    void SelectSegmentedControlSegment(const std::string& identifier, int segment) override;
    void AddToolbarSpace(bool visible) override;

    // The route of the window's commands, for the menus and the toolbar:
    // the owner's validation (false when not handled there, so that the
    // command goes on to the application), and its DoCommand, after which
    // the toolbar is validated again. This host may be gone when DoCommand
    // returns.
    bool CommandState(unsigned long command, bool* enabled, bool* checked);
    bool DoCommand(unsigned long command);
    // Validates the toolbar on the next pass of the event loop, once however
    // often it is asked meanwhile.
    void ScheduleValidation();

    // The host of a window's widget (or of the window holding a widget);
    // null for a widget of no hosted window.
    static QtWindowHost* OfWidget(const QWidget* widget);

    // Null once Qt deleted it.
    QMainWindow* Widget() const { return mWidget.Get(); }
    // The window's menu bar; null for panels and tool windows, and when no
    // menu bar was shared as the window was made.
    QMenuBar* MenuBar() const;
    QWidget* ContentWidget() const { return mContent.Widget(); }
    QtToolbarHost& Toolbar() { return *mToolbar; }
    CPWindowKind Kind() const { return mKind; }
    bool IsDocumentWindow() const;
    bool IsResizable() const { return mResizable; }
    bool IsClosable() const { return mClosable; }
    bool IsMinimisable() const { return mMinimisable; }
    bool IsModalRunning() const { return mModalLoop != nullptr; }
    bool IsSheet() const { return mSheet; }
    // The toggle the window offers while full screen is enabled.
    QAction* FullScreenAction() const { return mFullScreenAction.data(); }

private:
    friend class QtWindowWidget;

    void Activated();
    void Unbind();
    void StartModalRun();
    void SetModality(Qt::WindowModality modality);
    void ApplySizeLimits();

    CPWindowKind mKind;
    bool mResizable;
    bool mClosable;
    bool mMinimisable;
    // Before the content, which goes first and releases its own widget.
    QtOwnedWidget<QMainWindow> mWidget;
    CPWindow* mWindow;  // not owned
    double mMinimumWidth = 0;
    double mMinimumHeight = 0;
    QtHostView mContent;
    std::unique_ptr<QtToolbarHost> mToolbar;
    QPointer<QTimer> mModalStart;          // its object name: "modalStart"
    int mModalRequestLevel = 1;            // the event loops running when the run was asked
    QPointer<QWidget> mModalRequestAbove;  // the modal window in front then, if any
    QEventLoop* mModalLoop = nullptr;      // on the stack of the modal run
    bool mSheet = false;
    bool mFullScreenEnabled = false;
    QPointer<QAction> mFullScreenAction;
    bool mValidationPending = false;
};
