#pragma once
// The sub-displays that a table display shows in its sub-view: the chart of
// a header line (with its toolbar of chart types), a hint text, and a hint
// text with a command button. The table display builds them in the
// container its SetSubView makes and owns them. The detail of a cell, the
// fourth kind, is built by the details (ORVGetDisplayDetailService).

#include "app/displays/ORVGraph.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"

#include <memory>

class CPButton;
class CPControl;
class CPCommandHandler;
class CPMessageView;
class CPSegmentedControl;
class CPViewToolbarView;

class ORVMainWindowGraphSubDisplay : public ORVGraph, public ORVMainWindowDisplay_T<ORVGraph> {
public:
    static constexpr short kToolbarHeight = 34;

    // A toolbar of chart types over the chart, both in `container`, in the
    // main window's window.
    ORVMainWindowGraphSubDisplay(ORVMainWindow* window, short documentID, short displayID, CPContainerView* container,
                                 CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table,
                                 CPTableHeaderKind kind, CPGraphicType type, unsigned char* name,
                                 ORVWindowPosSet& positions);
    // The chart's panes, the chart's container and the toolbar go; the
    // settings went with the display's ending.
    ~ORVMainWindowGraphSubDisplay() override;

    // The six chart types, the current one selected.
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // No chart options control of its own.
    virtual CPControl* GetGraphieOptionsMenuControl() { return nullptr; }
    // The display's menus, "Édition" again, then "Graphique" before menu 3.
    void InstallMenus() override;
    void UninstallMenus() override;

    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    CPContainerView* GetGraphContainer() const { return mGraphContainer.get(); }
    CPSegmentedControl* GetChartTypeControl() const { return mChartTypeControl; }
    long GetSubDisplayGraphMenu() const { return mGraphMenu; }

protected:
    // The chart's settings go to the group.
    void DisplayEnding() override;

private:
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<CPContainerView> mGraphContainer;
    CPSegmentedControl* mChartTypeControl = nullptr;  // the toolbar's
    long mGraphMenu = 0;
};

class ORVMainWindowMessageSubDisplay : public ORVMainWindowDisplay {
public:
    // The message fills `container`.
    ORVMainWindowMessageSubDisplay(ORVMainWindow* window, short documentID, short displayID,
                                   CPContainerView* container, unsigned char* message, unsigned short textSize,
                                   short textStyle);
    ~ORVMainWindowMessageSubDisplay() override;

    CPMessageView* GetMessageView() const { return mMessageView.get(); }
    void SetMessage(const unsigned char* text);

private:
    std::unique_ptr<CPMessageView> mMessageView;
};

class ORVMainWindowMessageWithButtonSubDisplay : public ORVMainWindowMessageSubDisplay {
public:
    static constexpr short kButtonWidth = 240;
    static constexpr short kButtonHeight = 26;

    // The button, centred in the message and `offset` points below its
    // middle, stays centred as the sub-view resizes; a click sends
    // `command` to `handler`.
    ORVMainWindowMessageWithButtonSubDisplay(ORVMainWindow* window, short documentID, short displayID,
                                             CPContainerView* container, unsigned char* message,
                                             unsigned char* buttonTitle, CPCommandHandler* handler,
                                             CPBroadcaster* broadcaster, unsigned long command, short offset,
                                             unsigned short textSize, short textStyle);
    ~ORVMainWindowMessageWithButtonSubDisplay() override;

    CPButton* GetButton() const { return mButton.get(); }

private:
    std::unique_ptr<CPButton> mButton;
};
