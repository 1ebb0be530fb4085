#pragma once
// What the main window tests share: recording hosts, the settings in
// memory behind the global preferences, a registry of their own, and
// displays and segment bars that note every call they get in one log.

#include "app/application/ORVGlobalPreferences.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "app/mainwindow/ORVMainWindowItems.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPWindow.h"
#include "tests/app/application/ContainerTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <functional>
#include <string>
#include <vector>

// A display that notes "<id> <call>" for each call of the main window's;
// its state is its `value`, kept in the state's value1.
class RecordingDisplay : public ORVMainWindowDisplay {
public:
    RecordingDisplay(const ORVDisplayMakeArgs& args, std::vector<std::string>& log, std::string name = {})
        : ORVMainWindowDisplay(&args.window, args.documentID, args.displayID, args.container),
          mLog(log),
          mName(std::move(name)),
          mTag(std::to_string(args.displayID))
    {
    }
    ~RecordingDisplay() override { Note("deleted"); }

    void SetDisplayInited() override
    {
        Note("SetDisplayInited");
        ORVMainWindowDisplay::SetDisplayInited();
    }
    void GetName(unsigned char* name) override
    {
        Note("GetName");
        CPUtf8ToPString(mName, name);
    }
    short GetDocumentID() override
    {
        Note("GetDocumentID");
        return ORVMainWindowDisplay::GetDocumentID();
    }
    short GetDisplayID() override
    {
        Note("GetDisplayID");
        return ORVMainWindowDisplay::GetDisplayID();
    }
    long GetStateRef() override
    {
        Note("GetStateRef");
        return stateRef;
    }
    void InstallMenus() override { Note("InstallMenus"); }
    void UninstallMenus() override { Note("UninstallMenus"); }
    void DefaultState() override { Note("DefaultState"); }
    void SetState(ORVDisplayState& state) override
    {
        Note("SetState " + std::to_string(state.value1));
        value = state.value1;
    }
    ORVDisplayState* GetState() override
    {
        Note("GetState");
        if (stateFails)
            throw CPException(short{1}, reinterpret_cast<const unsigned char*>("\x09Sans \x8Etat"));
        if (!keepsState)
            return nullptr;
        auto* state = new ORVDisplayState;
        state->value1 = value;
        return state;
    }
    bool HasSubView() override
    {
        Note("HasSubView");
        return subView;
    }
    bool IsSubViewVisible() override
    {
        Note("IsSubViewVisible");
        return subViewVisible;
    }
    bool DoCommand(unsigned long command) override
    {
        if (!onCommand)
            return false;
        onCommand(command);
        // Still the display's own members after its command moved the
        // window elsewhere.
        Note("command " + std::to_string(command) + " done");
        return true;
    }

    long stateRef = 0;
    bool keepsState = true;
    bool stateFails = false;
    std::int32_t value = 0;
    bool subView = false;
    bool subViewVisible = false;
    std::function<void(unsigned long)> onCommand;

private:
    void Note(const std::string& call) { mLog.push_back(mTag + " " + call); }

    std::vector<std::string>& mLog;
    std::string mName;
    std::string mTag;
};

// A segment bar that notes its selections and its deletion.
class RecordingSegmentBar : public ORVMainWindowSegmentTopView {
public:
    RecordingSegmentBar(const ORVSegmentBarMakeArgs& args, short mainDisplayID, std::vector<std::string>& log)
        : ORVMainWindowSegmentTopView(args.window, mainDisplayID, args.displayID, args.paneWindow, args.parent,
                                      args.paneID, args.left, args.top, args.width, args.height, args.resizing),
          mLog(log)
    {
    }
    ~RecordingSegmentBar() override
    {
        mLog.push_back("bar " + std::to_string(GetMainDisplayID()) + " deleted");
        if (onDelete)
            onDelete();
    }
    void SelectDisplay(short displayID) override
    {
        mLog.push_back("bar " + std::to_string(GetMainDisplayID()) + " shows " + std::to_string(displayID));
    }

    std::function<void()> onDelete;

private:
    std::vector<std::string>& mLog;
};

class MainWindowFixture : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        gGlobalPrefs = &prefs;
        mPreviousRegistry = ORVSetMainWindowRegistryForTesting(&registry);
        ORVMainWindow::sMainWindowCount = 0;
        ORVMainWindow::sMainWindowIndex = 0;
        ORVMainWindow::sMainWindowUserPrefs = nullptr;
    }
    void TearDown() override
    {
        gFrontMainWindow = nullptr;
        ORVSetMainWindowRegistryForTesting(mPreviousRegistry);
        ContainerFixture::TearDown();
    }

    ORVMainWindow* Open() { return new ORVMainWindow(container, supervisor); }
    static CPRecordingWindowHost& WindowHost(ORVMainWindow& window) { return *CPRecordingHostOf(*window.GetWindow()); }
    static CPHostRect FrameOf(CPPane* pane) { return CPRecordingViewOf(*pane)->Frame(); }
    // One idle tick of the window's root pane.
    static void Tick(ORVMainWindow& window) { CPRecordingHostOf(*window.GetContainerView())->FireTimer(); }

    // Displays of those ids are recording displays; the last one made is
    // `made`.
    void RecordDisplays(short first, short last, std::string name = {})
    {
        registry.RegisterDisplays(first, last, [this, name](const ORVDisplayMakeArgs& args) {
            made = new RecordingDisplay(args, log, name);
            return made;
        });
    }
    void RecordSegmentBar(short mainDisplayID)
    {
        registry.RegisterSegmentBar(mainDisplayID, [this, mainDisplayID](const ORVSegmentBarMakeArgs& args) {
            bar = new RecordingSegmentBar(args, mainDisplayID, log);
            return bar;
        });
    }
    RecordingDisplay* Current(ORVMainWindow& window)
    {
        return dynamic_cast<RecordingDisplay*>(window.GetCurrentDisplay());
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = CPSetHostFactory(&hosts);
    TestContainer container;
    CPPlateformWindowOwnerSupervisor supervisor;
    ORV5GlobalPreferences prefs;
    ORVMainWindowRegistry registry;
    std::vector<std::string> log;
    RecordingDisplay* made = nullptr;
    RecordingSegmentBar* bar = nullptr;

public:
    ~MainWindowFixture() override { CPSetHostFactory(previousHosts); }

private:
    ORVMainWindowRegistry* mPreviousRegistry = nullptr;
};
