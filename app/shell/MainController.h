#pragma once
// The application delegate: it makes the application object and starts it,
// answers the application's standard menu items, takes the menu commands
// that no window takes, opens a main window when the application becomes
// active with none left, opens the files the system hands over and deletes
// the application object when the program ends.
//
// This class holds the decisions and names no Qt type; the platform's run
// loop calls it through CPApplicationDelegate, so tests drive it without a
// display.

#include "framework/ui/CPApplicationDelegate.h"
#include "platform/qt/windows/QtApplicationMenu.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ORVCocoaApplication;
class ORVMainWindow;

class MainController : public CPApplicationDelegate, public QtApplicationActions, public QtMenuCommandFallback {
public:
    using ApplicationFactory = std::function<std::unique_ptr<ORVCocoaApplication>()>;

    // The items of the application menu the delegate answers, with the
    // commands the front main window is sent (the about item selects the
    // about display and is validated by command 1).
    enum class StandardAction { Preferences, About, CheckUpdate, SupportInfos, PageLayout, Print };

    // `factory` makes the application object; null makes the real one.
    explicit MainController(ApplicationFactory factory = {});
    // Uninstalls itself from the menu bar host. Writes and asks nothing: a
    // run not ended through Terminate has its application object let go,
    // its documents as their files are (logged in a debug build).
    ~MainController() override;
    MainController(const MainController&) = delete;
    MainController& operator=(const MainController&) = delete;

    // Once, before the first activation: makes the application object
    // (gCocoaApplication), installs this delegate's answers in the menu bar
    // host and runs the object's Startup; `quit` ends the run (Terminate).
    void AwakeFromNib(std::function<void()> quit) override;

    // Nothing without a front main window; what the window throws is let
    // through to the menu bar host, which tells the user.
    void PerformStandardAction(StandardAction action);
    // Whether the item is enabled: the front main window's state of its
    // command (false without one), but the support information, which the
    // container validates.
    bool ValidateStandardAction(StandardAction action);

    // Menu commands that no window took: the container's (what it throws is
    // let through to the menu bar host, which tells the user); a command it
    // does not know (or no container) is disabled.
    bool ValidateMenuItem(unsigned long tag);
    void HandleMenuAction(unsigned long tag);

    // Once the application object is initialised and no main window is
    // left, a new main window with its remembered context.
    void ApplicationDidBecomeActive() override;
    // The same; always true.
    bool ApplicationShouldHandleReopen(bool hasVisibleWindows);

    // Closes the documents (the user is asked about any that cannot be
    // written: try again, or quit without saving), then deletes the
    // application object (its main windows, then what is left of its
    // documents); always true.
    bool ApplicationShouldTerminate();
    // The end of the run, once: the application object goes, then the
    // quit handler of AwakeFromNib stops the event loop.
    void Terminate() override;
    bool IsTerminated() const override { return mTerminated; }

    // A file the system (or the command line) asks to open: false for what
    // is not an existing file; otherwise the application object's answer.
    // What is not opened for want of a file (nothing there, a folder) or for
    // its type is told in an alert; a group or an account tells its own
    // failures.
    bool OpenFile(const std::string& utf8Path) override;
    // The groups among the files first, each kept in its place among them,
    // then the rest: an account opens into the current group, which may be
    // named after it.
    std::vector<bool> OpenFiles(const std::vector<std::string>& utf8Paths) override;
    // The application object's first-start step (Launched), which the
    // files of the command line, when there are any, stand in for.
    void ApplicationDidFinishLaunching(bool filesGiven) override;

    // The menu bar host's application items and fallback.
    bool ValidateApplicationAction(QtApplicationAction action) override;
    void DoApplicationAction(QtApplicationAction action) override;
    bool ValidateMenuCommand(unsigned long command) override { return ValidateMenuItem(command); }
    void HandleMenuCommand(unsigned long command) override { HandleMenuAction(command); }

private:
    ApplicationFactory mFactory;
    std::function<void()> mQuit;
    bool mInstalled = false;
    bool mTerminated = false;
};

// The application object, owned by the delegate from AwakeFromNib to the
// end of the run; null before and after.
extern ORVCocoaApplication* gCocoaApplication;
// The front main window as a main window, null when there is none.
ORVMainWindow* ORVFrontMainWindow();
