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
#include "framework/core/CPCommand.h"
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
    void DisplayEnding() override { Note("ended"); }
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

// A command target that notes the commands it runs; it enables them all,
// or, with `only` set, that command alone while `on`.
class NotingTarget : public CPCommandHandler {
public:
    void BecomeTheTarget() override {}
    bool GetCommandState(unsigned long command, bool* enabled, bool*) override
    {
        *enabled = only == 0 || (command == only && on);
        return true;
    }
    bool DoCommand(unsigned long command) override
    {
        commands.push_back(command);
        return true;
    }
    unsigned long only = 0;
    bool on = false;
    std::vector<unsigned long> commands;
};

// A document item that notes its calls in the log as "<tag> <call>".
class RecordingDocumentItem : public ORVMainWindowDocumentItem {
public:
    RecordingDocumentItem(ORVMainWindow& window, ORVMainWindowDisplayView& displays, std::vector<std::string>& log,
                          std::string tag)
        : ORVMainWindowDocumentItem(window, displays), mLog(log), mTag(std::move(tag))
    {
    }
    ~RecordingDocumentItem() override { mLog.push_back(mTag + " deleted"); }
    void Install(bool selectDisplay, short previousDocumentID, short currentDisplayID) override
    {
        mLog.push_back(mTag + " Install " + std::to_string(selectDisplay) + " " + std::to_string(previousDocumentID) +
                       " " + std::to_string(currentDisplayID));
    }
    void Uninstall() override { mLog.push_back(mTag + " Uninstall"); }

private:
    std::vector<std::string>& mLog;
    std::string mTag;
};

// A group whose members are listed in `members`: a member whose file is
// missing does not resolve; an open member has its account. Removing a
// member broadcasts 'USER' 6 as the real group does.
class MemberGroup : public TestGroup {
public:
    struct Member {
        short id;
        std::string file;  // empty: the file cannot be found
        ORVCompteDocumentInterface* compte = nullptr;
        bool linkedInvoices = false;
    };

    unsigned char* GetName(unsigned char* name) const override { return CPUtf8ToPString(name_, name); }
    short GetNbOfComptes() override { return static_cast<short>(members.size()); }
    bool GetNthCompte(short position, short* id) override
    {
        if (!Holds(position))
            return false;
        *id = members[position - 1].id;
        return true;
    }
    bool GetNthCompte(short position, CPFileSpec* file, bool ask) override
    {
        asked.push_back(ask);
        if (!Holds(position) || members[position - 1].file.empty())
            return false;
        *file = CPFileSpec(members[position - 1].file);
        return true;
    }
    bool GetNthCompte(short position, ORVCompteDocumentInterface** compte, bool) override
    {
        if (!Holds(position) || !members[position - 1].compte)
            return false;
        *compte = members[position - 1].compte;
        return true;
    }
    bool GetCompteIndex(short id, short* position) override
    {
        for (std::size_t n = 0; n < members.size(); ++n) {
            if (members[n].id == id) {
                *position = static_cast<short>(n + 1);
                return true;
            }
        }
        return false;
    }
    bool GetCompteID(ORVCompteDocumentInterface& compte, short* id) override
    {
        for (const Member& member : members) {
            if (member.compte == &compte) {
                *id = member.id;
                return true;
            }
        }
        return false;
    }
    ORVCompteDocumentInterface* OpenCompte(short position, bool, bool) override
    {
        opened.push_back(position);
        return Holds(position) ? members[position - 1].compte : nullptr;
    }
    bool CanDeleteCompte(short id) override
    {
        short position = 0;
        return !GetCompteIndex(id, &position) || !members[position - 1].linkedInvoices;
    }
    void RemoveCompte(short position, bool detachInvoices) override
    {
        removed.emplace_back(position, detachInvoices);
        short id = members[position - 1].id;
        members.erase(members.begin() + (position - 1));
        BroadcastMessage(kORVUserMessage, kORVUserCompteRemoved, &id);
    }

    std::string name_ = "Famille";
    std::vector<Member> members;
    std::vector<bool> asked;             // the `ask` of each file question
    std::vector<short> opened;           // the positions OpenCompte was asked
    std::vector<std::pair<short, bool>> removed;

private:
    bool Holds(short position) const { return position >= 1 && position <= static_cast<short>(members.size()); }
};

// An account that broadcasts, as the real ones do.
class BroadcastingCompte : public TestCompte, public CPBroadcaster {
public:
    explicit BroadcastingCompte(std::string name) : TestCompte(std::move(name), nullptr) {}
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
    // Group and account items are recording items tagged "group" and
    // "compte <its account's name>".
    void RecordDocumentItems()
    {
        registry.RegisterDocumentItem(ORVDocumentItemKind::kGroupItem,
                                      [this](ORVMainWindow& window, ORVMainWindowDisplayView& displays) {
                                          return new RecordingDocumentItem(window, displays, log, "group");
                                      });
        registry.RegisterDocumentItem(ORVDocumentItemKind::kCompteItem,
                                      [this](ORVMainWindow& window, ORVMainWindowDisplayView& displays) {
                                          unsigned char name[256] = {0};
                                          if (window.GetCompte())
                                              window.GetCompte()->GetName(name);
                                          return new RecordingDocumentItem(window, displays, log,
                                                                           "compte " + CPPStringToUtf8(name));
                                      });
    }
    // The rows of a column as "<id> <text>", one level deeper indented by
    // two spaces, separators as "-".
    static std::vector<std::string> Rows(CPHierarchicView& column)
    {
        std::vector<std::string> rows;
        for (long line = 1; line <= column.GetNbOfItems(); ++line) {
            CPHierarchicViewItem item;
            long level = 0;
            column.GetNthItem(line, &item, &level, nullptr, nullptr);
            std::string text(2 * static_cast<std::size_t>(level), ' ');
            rows.push_back(item.id == 0 && item.name[0] == 0 ? text + "-"
                                                             : text + std::to_string(item.id) + " " +
                                                                   CPPStringToUtf8(item.name));
        }
        return rows;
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
