#pragma once
// An application object whose container answers a few commands and notes
// its start-up, its commands and its end; and a fixture with empty
// settings, the application's strings, recording dialogs and panels, and
// menu descriptions 129 and 130 as fixtures.

#include "app/mainwindow/ORVMainWindow.h"
#include "app/shell/ORVCocoaApplication.h"
#include "framework/core/CPMenuDescription.h"
#include "tests/app/application/ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// A main window that notes when it goes.
class NotingMainWindow : public ORVMainWindow {
public:
    NotingMainWindow(ORVCocoaApplication& application, std::string name, std::vector<std::string>& log)
        : ORVMainWindow(application, application), mName(std::move(name)), mLog(log)
    {
    }
    ~NotingMainWindow() override { mLog.push_back(mName + " deleted"); }

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

class RecordingApplication : public ORVCocoaApplication {
public:
    RecordingApplication(const CPFileSpec& applicationFile, std::vector<std::string>& log)
        : ORVCocoaApplication(applicationFile), mLog(log)
    {
    }
    ~RecordingApplication() override { mLog.push_back("application deleted"); }

    // False: IContainer only makes this the application object, which then
    // never says it is initialised.
    bool initialise = true;
    // IContainer makes a main window of its own.
    bool windowDuringInit = false;
    // The commands the container knows, and those it enables.
    std::set<unsigned long> known{1, 42, 43, 9901, 9903, 99999};
    std::set<unsigned long> enabled{1, 42, 9901, 9903, 99999};

    void IContainer() override
    {
        long ref = 0;
        const int items = gMenuBar && gMenuBar->GetMenuByID(1, &ref) ? gMenuBar->GetNbOfMenuItems(ref) : -1;
        mLog.push_back("IContainer with " + std::to_string(items) + " items in menu 1 and " +
                       std::to_string(ORVMainWindow::sMainWindowCount) + " main windows");
        if (!initialise) {
            gContainer = this;
            return;
        }
        ORVCocoaApplication::IContainer();
        if (windowDuringInit)
            new ORVMainWindow(*this, *this);
    }
    void CheckApplicationVersion(bool) override { mLog.push_back("update check"); }
    bool GetCommandState(unsigned long command, bool* on, bool*) override
    {
        if (!known.count(command))
            return false;
        *on = enabled.count(command) != 0;
        return true;
    }
    bool DoCommand(unsigned long command) override
    {
        mLog.push_back("command " + std::to_string(command));
        return known.count(command) != 0;
    }
    ORVUserDocumentPtr OpenUserPreferences(CPFileSpec* spec, bool*) override
    {
        mLog.push_back("open group " + spec->GetPath().filename().string() + " with " +
                       std::to_string(ORVMainWindow::sMainWindowCount) + " main windows");
        return nullptr;
    }

private:
    std::vector<std::string>& mLog;
};

// Menu 129 (for menu 1) and 130 (for menu 2), as the tables would give them.
inline CPMenuDescriptionTable MakeStartupMenus()
{
    CPMenuDescriptionTable table;
    CPMenuDescription file{"Fichier", 129, 2, {}};
    file.items.push_back({1, "line", "Nouveau compte", 2, "N", 0x100, 0});
    file.items.push_back({2, "line", "Ouvrir un compte…", 3, "O", 0x100, 0});
    table.Add(file);
    CPMenuDescription edit{"Édition", 130, 1, {}};
    edit.items.push_back({1, "line", "Copier", 14, "C", 0x100, 0});
    table.Add(edit);
    return table;
}

class ApplicationFixture : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        std::filesystem::create_directories(root / "bin");
        mPreviousMenus = CPSetMenuDescriptionProvider(&menus);
    }
    void TearDown() override
    {
        CPSetMenuDescriptionProvider(mPreviousMenus);
        gFrontMainWindow = nullptr;
        ContainerFixture::TearDown();
    }

    // Makes a recording application and keeps it in `made`.
    std::unique_ptr<ORVCocoaApplication> MakeApplication()
    {
        auto application = std::make_unique<RecordingApplication>(CPFileSpec(root / "bin" / "orvalis"), log);
        made = application.get();
        if (configure)
            configure(*application);
        return application;
    }

    std::vector<std::string> log;
    RecordingApplication* made = nullptr;
    std::function<void(RecordingApplication&)> configure;
    CPMenuDescriptionTable menus = MakeStartupMenus();

private:
    CPMenuDescriptionProvider* mPreviousMenus = nullptr;
};
