#pragma once
// Real windows on the Qt factory for the window and toolbar tests: an owner
// that records what reaches it (and still closes as the base does), a
// window that counts its deaths, and a fixture that deletes whatever the
// test left alive. Owners and windows may delete each other at any time:
// each clears its own slot in the fixture when it goes.

#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/windows/QtWindowHost.h"

#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/ui/CPWindow.h"
#include "framework/ui/CPWindowOwner.h"
#include "system/PreferencesDomain.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

inline const unsigned char* P(const char* text)
{
    return reinterpret_cast<const unsigned char*>(text);
}

struct Log {
    int ownersDeleted = 0;
    int windowsDeleted = 0;
    int front = 0;
    int back = 0;
    int sizeChanges = 0;
    std::vector<unsigned char> keys;
    std::vector<unsigned long> commands;
    // The text the owner read when the search command ran.
    std::vector<std::string> searches;
};

class TestOwner : public CPWindowOwner {
public:
    TestOwner(CPPlateformWindowOwnerSupervisor& supervisor, Log& log, TestOwner** slot)
        : CPWindowOwner(supervisor), mLog(log), mSlot(slot)
    {
    }
    ~TestOwner() override
    {
        ++mLog.ownersDeleted;
        *mSlot = nullptr;
    }

    bool CloseAsked() override { return refuseClose ? false : CPWindowOwner::CloseAsked(); }
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override
    {
        const auto found = states.find(command);
        if (found == states.end())
            return CPWindowOwner::GetCommandState(command, enabled, checked);
        *enabled = found->second;
        return true;
    }
    bool DoCommand(unsigned long command) override
    {
        mLog.commands.push_back(command);
        if (command == throwOn)
            throw std::runtime_error("command failed");
        if (command == kCPToolbarSearchCommand && GetWindow()) {
            unsigned char text[256];
            GetWindow()->GetToolbarSearchString(text);
            mLog.searches.emplace_back(reinterpret_cast<const char*>(text + 1), text[0]);
            return true;
        }
        if (states.count(command))
            return true;
        return CPWindowOwner::DoCommand(command);  // may delete this owner
    }
    bool HandleKeyDown(unsigned char key, short) override
    {
        mLog.keys.push_back(key);
        return handledKey != 0 && key == handledKey;
    }
    void MovedToFront() override
    {
        ++mLog.front;
        CPWindowOwner::MovedToFront();
    }
    void MovedToBack() override
    {
        ++mLog.back;
        CPWindowOwner::MovedToBack();
    }

    bool refuseClose = false;
    unsigned char handledKey = 0;
    unsigned long throwOn = 0;  // DoCommand throws for it
    // Commands this owner handles, enabled or not.
    std::map<unsigned long, bool> states;

private:
    Log& mLog;
    TestOwner** mSlot;
};

class TestWindow : public CPWindow {
public:
    TestWindow(TestOwner& owner, CPWindowKind kind, long attributes, Log& log, TestWindow** slot)
        : CPWindow(owner, kind,
                   P("\x04"
                     "Test"),
                   attributes, nullptr),
          mLog(log),
          mSlot(slot)
    {
    }
    ~TestWindow() override
    {
        ++mLog.windowsDeleted;
        *mSlot = nullptr;
    }
    void SizeChanged() override
    {
        ++mLog.sizeChanges;
        CPWindow::SizeChanged();
    }

private:
    Log& mLog;
    TestWindow** mSlot;
};

class QtWindowFixture : public ::testing::Test {
protected:
    QtWindowFixture()
        : mPreviousFactory(CPSetHostFactory(&hosts)),
          mPreviousPreferences(InstallPreferencesDomain(MakeMemoryPreferencesDomain()))
    {
    }
    ~QtWindowFixture() override
    {
        for (auto entry = mEntries.rbegin(); entry != mEntries.rend(); ++entry) {
            delete entry->owner;
            delete entry->window;
        }
        CPSetHostFactory(mPreviousFactory);
        InstallPreferencesDomain(std::move(mPreviousPreferences));
        DeleteReleasedWidgets();
    }

    // A window of its own owner; both log into `into` (the fixture's log
    // by default) and live until deleted by each other or the fixture.
    TestWindow* MakeWindow(CPWindowKind kind, long attributes, Log* into = nullptr)
    {
        Log& target = into ? *into : log;
        Entry& entry = mEntries.emplace_back();
        entry.owner = new TestOwner(supervisor, target, &entry.owner);
        entry.window = new TestWindow(*entry.owner, kind, attributes, target, &entry.window);
        entry.owner->SetWindow(entry.window);
        return entry.window;
    }
    static QtWindowHost& HostOf(CPWindow& window) { return *static_cast<QtWindowHost*>(window.GetCocoaController()); }
    static TestOwner& OwnerOf(CPWindow& window) { return *static_cast<TestOwner*>(window.GetWindowOwner()); }
    // A log that outlives every window of the test.
    Log& NewLog() { return mLogs.emplace_back(); }

private:
    // Widgets need the application first.
    bool mApplication = (EnsureQtApplication(), true);

protected:
    QtHostFactory hosts;
    CPPlateformWindowOwnerSupervisor supervisor;
    Log log;

private:
    struct Entry {
        TestOwner* owner = nullptr;
        TestWindow* window = nullptr;
    };
    CPHostFactory* mPreviousFactory;
    std::unique_ptr<PreferencesDomain> mPreviousPreferences;
    std::deque<Log> mLogs;
    std::deque<Entry> mEntries;
};
