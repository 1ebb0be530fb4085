// Windows and window owners on the recording window host: positions, the
// modal chain, the close protocol, commands, keys and the toolbar.

#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/UiTestSupport.h"

#include "framework/ui/CPMenu.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPWindow.h"
#include "framework/ui/CPWindowOwner.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What happened to the owners and windows of a test.
struct Log {
    int ownersDeleted = 0;
    int windowsDeleted = 0;
    int installs = 0;
    int cleanUps = 0;
    // Filled at the top of LoggedOwner::DoCommand, so a command that then throws or is refused by
    // the base owner is listed as well, in order of arrival.
    std::vector<unsigned long> commands;
    // Overwritten by each search command, so it holds the text seen by the latest one.
    std::string searchedDuringCommand;
};

// A window whose front state is chosen by the test and whose destruction is counted. It keeps a
// reference to the log, so the log has to outlive it.
class LoggedWindow : public CPWindow {
public:
    // The base constructor only stores the owner; the owner learns of the window through
    // SetWindow, which MakeOwnerWithWindow calls separately.
    LoggedWindow(CPWindowOwner& owner, Log& log, bool inFront = false)
        : CPWindow(owner, 1, nullptr, 14, nullptr), mLog(log), mInFront(inFront)
    {
    }
    ~LoggedWindow() override { ++mLog.windowsDeleted; }
    bool IsInFront() override { return mInFront; }
    // Replaces the base behaviour and only counts, so a test can tell how often a move or resize
    // was announced.
    void PaneAreaChanged() override { ++areaChanges; }

    int areaChanges = 0;

private:
    Log& mLog;
    bool mInFront;
};

// The base owner's behaviour, logged; it also knows command 100, throws on
// 666 and reads the search text on the search command.
class LoggedOwner : public CPWindowOwner {
public:
    LoggedOwner(CPPlateformWindowOwnerSupervisor& supervisor, Log& log) : CPWindowOwner(supervisor), mLog(log) {}
    ~LoggedOwner() override { ++mLog.ownersDeleted; }

    // Leaves checked alone for its own commands. Command 101 is deliberately absent from the list:
    // it falls through to the base owner, which does not know it, and the toolbar test relies on
    // that to get a disabled button.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override
    {
        if (command == 100 || command == 666 || command == kCPToolbarSearchCommand) {
            *enabled = true;
            return true;
        }
        return CPWindowOwner::GetCommandState(command, enabled, checked);
    }
    bool DoCommand(unsigned long command) override
    {
        // Recorded before anything else happens: command 666 throws below, and the close command
        // can delete this owner inside the base DoCommand, after which mLog must not be reached
        // through it.
        mLog.commands.push_back(command);
        if (command == 666)
            throw CPException(short(1));
        if (command == kCPToolbarSearchCommand) {
            // A length-prefixed string: text[0] is the length and the characters start at text +
            // 1, so 256 bytes hold the longest possible one, 255 characters.
            unsigned char text[256];
            GetWindow()->GetToolbarSearchString(text);
            mLog.searchedDuringCommand.assign(reinterpret_cast<char*>(text + 1), text[0]);
            return true;
        }
        // Command 100 counts as done without asking the base owner; anything else gets the base
        // answer. Nothing may touch a member after that call, since closing can delete the object.
        return command == 100 || CPWindowOwner::DoCommand(command);
    }
    bool HandleKeyDown(unsigned char key, short) override { return key == 8; }
    void InstallMenus() override { ++mLog.installs; }
    void CleanUpMenus() override { ++mLog.cleanUps; }

private:
    Log& mLog;
};

// The supervisor and the log are fixture members, so they are still alive when the owners and
// windows local to a test body are destroyed.
class Windows : public RecordingHostsTest {
protected:
    // An owner with its window, both on the heap as closing deletes them.
    LoggedOwner* MakeOwnerWithWindow(bool inFront = false)
    {
        // The raw pointers are owned by nobody here: a test must either close the window in a way
        // that deletes both, or delete what is left itself.
        auto* owner = new LoggedOwner(supervisor, log);
        owner->SetWindow(new LoggedWindow(*owner, log, inFront));
        return owner;
    }

    CPPlateformWindowOwnerSupervisor supervisor;
    Log log;
};

TEST_F(Windows, CheckPositionKeepsTheWindowOnScreen)
{
    CPWindow window(nullptr);
    // Without a platform window there is no area to check against.
    Rect unchanged{900, 1500, 1200, 1900};
    window.CheckPosition(&unchanged);
    EXPECT_EQ(unchanged.left, 1500);

    LoggedOwner owner(supervisor, log);
    LoggedWindow hosted(owner, log);
    // The host rectangle is x, y, width, height while Rect is top, left, bottom, right: the bottom
    // is 22 + 856 = 878 and the right edge 0 + 1440.
    CPRecordingHostOf(hosted)->SetWindowsArea(CPHostRect{0, 22, 1440, 856});  // (22, 0, 878, 1440)
    Rect area;
    hosted.GetWindowsArea(&area);
    EXPECT_EQ((std::vector<short>{area.top, area.left, area.bottom, area.right}),
              (std::vector<short>{22, 0, 878, 1440}));

    struct Case {
        Rect in;
        Rect out;
    };
    // At least 4 pixels must stay inside the area, and the size is kept when moving. In the first
    // case the top is limited to 878 - 4 = 874 and the left to 1440 - 4 = 1436; adding the height
    // of 300 and the width of 400 gives 1174 and 1836. In the second the right edge is brought to
    // 0 + 4, so the left becomes 4 - 400 = -396. The last case feeds the first result back in: a
    // corrected position must not move again.
    const Case cases[] = {
        {{900, 1500, 1200, 1900}, {874, 1436, 1174, 1836}},  // beyond the right and bottom
        {{0, -500, 300, -100}, {22, -396, 322, 4}},          // left of the area and under the menu bar
        {{100, 200, 140, 260}, {100, 200, 300, 500}},        // too small: 300 x 200 from its corner
        {{100, 200, 600, 900}, {100, 200, 600, 900}},        // inside: unchanged
        {{874, 1436, 1174, 1836}, {874, 1436, 1174, 1836}},  // 4 pixels inside is enough
    };
    for (const Case& c : cases) {
        // CheckPosition corrects the rectangle in place, so it works on a copy and the case keeps
        // its input for the failure message.
        Rect r = c.in;
        hosted.CheckPosition(&r);
        EXPECT_EQ((std::vector<short>{r.top, r.left, r.bottom, r.right}),
                  (std::vector<short>{c.out.top, c.out.left, c.out.bottom, c.out.right}))
            << c.in.top << "," << c.in.left;
    }

    // A saved position keeps its last four values.
    CPWindowPos pos{900, 1500, 1200, 1900, {1, 2, 3, 4}};
    hosted.CheckPosition(&pos);
    EXPECT_EQ((std::vector<short>{pos.top, pos.left, pos.bottom, pos.right, pos.extra[0], pos.extra[3]}),
              (std::vector<short>{874, 1436, 1174, 1836, 1, 4}));
}

TEST_F(Windows, PositionsAreScreenRectanglesOfTheWindowFrame)
{
    LoggedOwner owner(supervisor, log);
    LoggedWindow window(owner, log);
    // Top 50, left 20, bottom 450 and right 620 become x 20, y 50, width 620 - 20 = 600 and height
    // 450 - 50 = 400.
    window.SetPosition(Rect{50, 20, 450, 620});
    const CPHostRect frame = CPRecordingHostOf(window)->Frame();
    EXPECT_EQ((std::vector<double>{frame.x, frame.y, frame.width, frame.height}),
              (std::vector<double>{20, 50, 600, 400}));

    // The sevens are there to show that GetPosition fills in the four edges and leaves the extra
    // values as the caller had them.
    CPWindowPos pos{0, 0, 0, 0, {7, 7, 7, 7}};
    window.GetPosition(&pos);
    EXPECT_EQ((std::vector<short>{pos.top, pos.left, pos.bottom, pos.right, pos.extra[0]}),
              (std::vector<short>{50, 20, 450, 620, 7}));

    // The content follows, and the window hears of it.
    Rect content;
    // The container frame is in the window's own coordinates, so it starts at 0, 0 whatever the
    // position on screen.
    window.GetContainerFrame(&content);
    EXPECT_EQ((std::vector<short>{content.top, content.left, content.bottom, content.right}),
              (std::vector<short>{0, 0, 400, 600}));
    // One SetPosition gives exactly one notice; reading the position or the frame adds none.
    EXPECT_EQ(window.areaChanges, 1);
}

TEST_F(Windows, TheConstructorSetsTitleAndPositionButDoesNotShow)
{
    LoggedOwner owner(supervisor, log);
    CPWindowPos pos{40, 10, 240, 310, {}};
    // The literal is split after the length byte because a hex escape takes as many hex digits as
    // follow: written in one piece, the C of the title would become part of the number.
    const unsigned char title[] =
        "\x07"
        "Comptes";
    CPWindow window(owner, 4, title, 0, &pos);
    CPRecordingWindowHost* host = CPRecordingHostOf(window);
    EXPECT_EQ(host->Kind(), 4);
    EXPECT_EQ(host->Attributes(), 0);
    EXPECT_EQ(host->Title(), "Comptes");
    EXPECT_EQ(host->Frame().y, 40);
    EXPECT_FALSE(window.IsVisible());
    // Stored without calling the owner back.
    EXPECT_EQ(window.GetWindowOwner(), &owner);
    // This constructor links one way only. Code that needs the owner to find its window has to
    // call SetWindow as well.
    EXPECT_EQ(owner.GetWindow(), nullptr);

    unsigned char back[256];
    // GetName fills the caller's buffer and also returns it, which is why the result can be
    // compared directly.
    EXPECT_EQ(Bytes(window.GetName(back)), "Comptes");
    window.Show();
    EXPECT_TRUE(window.IsVisible());
}

TEST_F(Windows, ZoomOnlyActsWhenTheWishDiffers)
{
    LoggedOwner owner(supervisor, log);
    LoggedWindow window(owner, log);
    CPRecordingWindowHost* host = CPRecordingHostOf(window);
    // The platform zoom is a toggle, so Zoom has to compare the wish with the current state first;
    // without that, this call would zoom a window that was asked to stay unzoomed.
    window.Zoom(false);
    EXPECT_FALSE(host->IsZoomed());
    window.Zoom(true);
    EXPECT_TRUE(host->IsZoomed());
    window.Zoom(true);  // a second toggle would unzoom it
    EXPECT_TRUE(host->IsZoomed());
    window.Zoom(false);
    EXPECT_FALSE(host->IsZoomed());
}

TEST_F(Windows, TheModalChain)
{
    // The owners are declared before the windows, so the windows are destroyed first and never
    // outlive the owner they refer to.
    LoggedOwner ownerA(supervisor, log), ownerB(supervisor, log);
    LoggedWindow a(ownerA, log), b(ownerB, log);
    CPRecordingWindowHost* hostA = CPRecordingHostOf(a);
    CPRecordingWindowHost* hostB = CPRecordingHostOf(b);

    a.StartModalMode();
    // The second start must not add another level: at the end of the test a single stop of this
    // window is enough to empty the chain.
    a.StartModalMode();  // changes nothing
    EXPECT_EQ(CPWindow::sModalWindow, &a);
    EXPECT_TRUE(hostA->IsModalRunning());

    // Starting a second window suspends the first instead of ending it. Only the newest window
    // runs modally, and its host remembers the one to come back to.
    b.StartModalMode();
    EXPECT_EQ(CPWindow::sModalWindow, &b);
    EXPECT_TRUE(b.isInModalMode());
    EXPECT_FALSE(a.isInModalMode());
    EXPECT_FALSE(hostA->IsModalRunning());
    EXPECT_TRUE(hostB->IsModalRunning());
    EXPECT_EQ(hostB->ModalParent(), hostA);

    // Only the window at the head of the chain can be stopped. If this call took the first window
    // out, stopping the second would have nothing to return to.
    a.StopModalMode();  // not the current one: nothing
    EXPECT_EQ(CPWindow::sModalWindow, &b);

    // Stopping the head makes its modal parent current again, restarts that parent's platform
    // session and clears the link, so the stopped window can be used in another chain.
    b.StopModalMode();
    EXPECT_EQ(CPWindow::sModalWindow, &a);
    EXPECT_TRUE(a.isInModalMode());
    EXPECT_FALSE(b.isInModalMode());
    EXPECT_TRUE(hostA->IsModalRunning());
    EXPECT_FALSE(hostB->IsModalRunning());
    EXPECT_EQ(hostB->ModalParent(), nullptr);

    a.StopModalMode();
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
    EXPECT_FALSE(a.isInModalMode());
    EXPECT_FALSE(hostA->IsModalRunning());
}

TEST_F(Windows, ADeletedWindowLeavesTheModalChain)
{
    LoggedOwner owner(supervisor, log);
    LoggedWindow a(owner, log), c(owner, log);
    // On the heap, unlike its neighbours, so that it can be destroyed while the chain still runs
    // through it.
    auto* b = new LoggedWindow(owner, log);
    a.StartModalMode();
    b->StartModalMode();
    c.StartModalMode();
    delete b;  // in the middle: c now comes back to a
    // The chain a, b, c has become a, c: the dying window hands its own parent to the window above
    // it. Otherwise the stop below would return to a deleted window.
    EXPECT_EQ(CPRecordingHostOf(c)->ModalParent(), CPRecordingHostOf(a));
    c.StopModalMode();
    EXPECT_EQ(CPWindow::sModalWindow, &a);

    auto* d = new LoggedWindow(owner, log);
    d->StartModalMode();
    // Destroying the head has the same effect as stopping it first, including the restart of the
    // parent's platform session.
    delete d;  // the current one: a is modal again
    EXPECT_EQ(CPWindow::sModalWindow, &a);
    EXPECT_TRUE(CPRecordingHostOf(a)->IsModalRunning());
    a.StopModalMode();
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
}

TEST_F(Windows, SheetsAndFullScreenGoToThePlatformWindow)
{
    LoggedOwner owner(supervisor, log);
    LoggedWindow parent(owner, log), sheet(owner, log);
    // A sheet is modal to one parent window only and is recorded on the sheet's host, as
    // SheetParent, not as a modal parent.
    sheet.StartWindowModalMode(&parent);
    EXPECT_EQ(CPRecordingHostOf(sheet)->SheetParent(), CPRecordingHostOf(parent));
    sheet.StopWindowModalMode();
    EXPECT_EQ(CPRecordingHostOf(sheet)->SheetParent(), nullptr);

    EXPECT_FALSE(sheet.FullScreenEnabled());
    sheet.EnableFullScreen(true);
    EXPECT_TRUE(sheet.FullScreenEnabled());
    sheet.EnableFullScreen(false);
    EXPECT_FALSE(sheet.FullScreenEnabled());

    // Without a platform window nothing answers.
    CPWindow bare(nullptr);
    // Must be accepted quietly, and the wish is not remembered either: the query that follows
    // still answers false.
    bare.EnableFullScreen(true);
    EXPECT_FALSE(bare.FullScreenEnabled());
    EXPECT_EQ(bare.GetCocoaView(), nullptr);
}

TEST_F(Windows, CommandFourIsTheOnlyCommandOfTheBaseOwner)
{
    CPWindowOwner owner(supervisor);
    // Both start as true so that a value written by the owner can be told from one it left alone.
    bool enabled = true, checked = true;
    ASSERT_TRUE(owner.GetCommandState(kCPCloseCommand, &enabled, &checked));
    EXPECT_FALSE(enabled);  // no window
    EXPECT_TRUE(checked);   // left alone

    // Unlike the constructor that takes a title and a position, this one makes the link in both
    // directions, which is what enables the close command below.
    CPWindow window(owner, nullptr);  // links itself through SetWindow
    EXPECT_EQ(owner.GetWindow(), &window);
    ASSERT_TRUE(owner.GetCommandState(kCPCloseCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);

    // False from GetCommandState means the command is unknown, which is different from a known but
    // disabled command: that returns true with enabled set to false.
    for (unsigned long command : {1ul, 3ul, 5ul, 9201ul}) {
        EXPECT_FALSE(owner.GetCommandState(command, &enabled, &checked)) << command;
        EXPECT_FALSE(owner.DoCommand(command)) << command;
    }
    EXPECT_EQ(&owner.GetSupervisor(), &supervisor);
}

TEST_F(Windows, DeletingAnOwnerLeavesItsWindowUnlessToldToKillIt)
{
    LoggedOwner* owner = MakeOwnerWithWindow();
    CPWindow* window = owner->GetWindow();
    // Fetched while the owner is still there, because the test goes on to act through the host
    // after the owner is gone.
    CPRecordingWindowHost* host = CPRecordingHostOf(*window);
    // By default the destructor only cuts the link. The window must forget its owner here, or the
    // later close would call into freed memory.
    delete owner;
    EXPECT_EQ(log.windowsDeleted, 0);
    EXPECT_EQ(window->GetWindowOwner(), nullptr);
    // A later close kills it without calling any owner.
    EXPECT_TRUE(host->UserClose());
    EXPECT_EQ(log.windowsDeleted, 1);
    EXPECT_EQ(log.ownersDeleted, 1);
    // No menus are cleaned up, since there was no owner left to ask when the window closed.
    EXPECT_EQ(log.cleanUps, 0);

    owner = MakeOwnerWithWindow();
    // Now the owner's destructor takes the window along, and the total goes from 1 to 2.
    owner->KillWindowOnDelete(true);
    delete owner;
    EXPECT_EQ(log.windowsDeleted, 2);

    // With the flag and no window, nothing else happens.
    owner = new LoggedOwner(supervisor, log);
    owner->KillWindowOnDelete(true);
    delete owner;
    EXPECT_EQ(log.windowsDeleted, 2);
    // Three owners but two windows: the last owner never had one.
    EXPECT_EQ(log.ownersDeleted, 3);
}

TEST_F(Windows, AKilledWindowCleansUpMenusOnlyWhenInFront)
{
    for (bool inFront : {false, true}) {
        // The log adds up over both passes, so each pass compares with a copy taken at its start.
        Log before = log;
        LoggedOwner* owner = MakeOwnerWithWindow(inFront);
        // Kill deletes the window but not the owner, whose pointer is reset on the way. The front
        // state is asked while the window is still a LoggedWindow; once its destructor has
        // finished, the override could no longer answer.
        owner->GetWindow()->Kill();
        EXPECT_EQ(owner->GetWindow(), nullptr);
        EXPECT_EQ(log.cleanUps - before.cleanUps, inFront ? 1 : 0);
        EXPECT_EQ(log.windowsDeleted - before.windowsDeleted, 1);
        // Still needed after Kill; the window count was checked before it, so the owner's
        // destructor cannot hide a missing deletion.
        delete owner;
    }
}

TEST_F(Windows, ClosingByTheUserDeletesOwnerAndWindowOnceEach)
{
    // The flag changes who deletes the window, not how often. Without it the owner goes first and
    // the window is deleted by the close itself; with it the owner's destructor does both.
    for (bool killOnDelete : {false, true}) {
        Log before = log;
        LoggedOwner* owner = MakeOwnerWithWindow();
        owner->KillWindowOnDelete(killOnDelete);
        // Taken before the close because neither the owner nor its window can be asked afterwards.
        CPRecordingWindowHost* host = CPRecordingHostOf(*owner->GetWindow());
        // With the flag the window went with the owner: the platform must
        // not close it a second time.
        EXPECT_EQ(host->UserClose(), !killOnDelete);
        EXPECT_EQ(log.ownersDeleted - before.ownersDeleted, 1) << killOnDelete;
        EXPECT_EQ(log.windowsDeleted - before.windowsDeleted, 1) << killOnDelete;
    }

    // An ownerless window closes itself.
    LoggedOwner* owner = MakeOwnerWithWindow();
    CPRecordingWindowHost* host = CPRecordingHostOf(*owner->GetWindow());
    delete owner;
    EXPECT_TRUE(host->UserClose());
    // One window from each of the two passes above, and this one.
    EXPECT_EQ(log.windowsDeleted, 3);
}

TEST_F(Windows, CommandFourFromTheMenuClosesAndTouchesNothingAfter)
{
    LoggedOwner* owner = MakeOwnerWithWindow();
    // With the flag set, the whole chain of objects the command travelled through is deleted while
    // DoCommand is still on the stack, so the way back to the host may not use the window or the
    // owner.
    owner->KillWindowOnDelete(true);
    CPRecordingWindowHost* host = CPRecordingHostOf(*owner->GetWindow());
    // True although the handler's objects are gone: the result has to travel back as a plain
    // value.
    EXPECT_TRUE(host->ChooseMenuCommand(kCPCloseCommand));
    EXPECT_EQ(log.ownersDeleted, 1);
    EXPECT_EQ(log.windowsDeleted, 1);
}

TEST_F(Windows, TheHostRoutesCommandsAndKeysToTheOwner)
{
    LoggedOwner* owner = MakeOwnerWithWindow();
    CPWindow* window = owner->GetWindow();
    CPRecordingWindowHost* host = CPRecordingHostOf(*window);

    // Set to true so that the false found below is known to have been written by the query, even
    // for a command nobody claims.
    bool enabled = true, checked = true;
    // Unknown to the owner: not handled, so the application gets its turn.
    EXPECT_FALSE(CPHostWindowCommandState(*window, 555, &enabled, &checked));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(host->ChooseMenuCommand(555));

    EXPECT_TRUE(host->ChooseMenuCommand(100));
    // A throwing command is not handled and the window stays usable.
    EXPECT_FALSE(host->ChooseMenuCommand(666));
    EXPECT_TRUE(host->ChooseMenuCommand(100));
    // Command 555 is missing, so an unclaimed command never got as far as DoCommand, while 666 was
    // recorded before it threw.
    EXPECT_EQ(log.commands, (std::vector<unsigned long>{100, 666, 100}));

    EXPECT_TRUE(host->PressKey(8, 0));  // Backspace, used by the owner
    EXPECT_FALSE(host->PressKey('a', 0));

    // With no owner even the close command, which any base owner knows, and the key accepted a
    // moment ago find nobody to answer.
    window->SetWindowOwner(nullptr);
    EXPECT_FALSE(CPHostWindowCommandState(*window, kCPCloseCommand, &enabled, &checked));
    EXPECT_FALSE(host->PressKey(8, 0));
    delete owner;
    // The window no longer belongs to the deleted owner, so it has to be removed on its own.
    window->Kill();
}

// An owner whose command 100 and every key fail as told; command 101 first
// closes the window, which deletes the owner, and then fails.
class FailingOwner : public CPWindowOwner {
public:
    // The function is held by reference, so a test can build the owner once and change the failure
    // between actions. It must outlive the owner.
    FailingOwner(CPPlateformWindowOwnerSupervisor& supervisor, const std::function<void()>& fail)
        : CPWindowOwner(supervisor), mFail(fail)
    {
    }

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override
    {
        // Both failing commands have to be reported as enabled, because the host does not send a
        // command that the owner does not claim.
        if (command == 100 || command == 101) {
            *enabled = true;
            return true;
        }
        return CPWindowOwner::GetCommandState(command, enabled, checked);
    }
    bool DoCommand(unsigned long command) override
    {
        if (command == 101) {
            // A local copy, since mFail is a member and may not be read once the object is
            // deleted.
            const std::function<void()> fail = mFail;
            // The flag makes the owner's destructor take the window too, so the failure comes when
            // both are gone.
            KillWindowOnDelete(true);
            delete this;
            // From here on only locals may be used; the exception leaves a member function whose
            // object no longer exists.
            fail();
            return true;
        }
        if (command == 100) {
            mFail();
            return true;
        }
        return CPWindowOwner::DoCommand(command);
    }
    bool HandleKeyDown(unsigned char, short) override
    {
        mFail();
        return true;
    }

private:
    const std::function<void()>& mFail;
};

class FailingMenu : public CPMenu {
public:
    explicit FailingMenu(const std::function<void()>& fail) : CPMenu(false), mFail(fail) {}
    bool DoMenuItemAction(short) override
    {
        mFail();
        return true;
    }

private:
    const std::function<void()>& mFail;
};

// A menu command, a key and a pop-up menu's item are where a user action
// starts: what their handler throws is told once, the way the program tells
// errors; a cancellation tells nothing. A command that closed its window
// before failing is told too, and nothing it deleted is touched.
TEST_F(Windows, WhatACommandAKeyOrAPopUpItemThrowsIsToldOnce)
{
    CPRecordingDialogs dialogs;
    // Error messages are recorded instead of displayed for as long as this scope lives.
    CPRecordingDialogs::Scope scope{dialogs};
    // Does nothing at first. The owner and the menu both refer to this variable, so assigning to
    // it later changes what both of them throw.
    std::function<void()> fail = [] {};
    auto* owner = new FailingOwner(supervisor, fail);
    owner->SetWindow(new CPWindow(*owner, 1, nullptr, 14, nullptr));
    CPRecordingWindowHost* host = CPRecordingHostOf(*owner->GetWindow());
    FailingMenu menu(fail);
    menu.AddItem(PString("Supprimer"), true, false, false);
    CPView view(nullptr, nullptr, 1, 0, 0, 100, 100, 0);

    // A code with its own text is told with that text, a bare code with the general sentence, and
    // an exception of another kind with the general sentence and no code. Code 0 is a cancellation
    // in either form and expects an empty list. The bare codes are thrown as short, because a
    // handler for short does not catch an int.
    const struct {
        const char* what;
        std::function<void()> toThrow;
        std::vector<std::string> told;
    } cases[] = {
        {"a refusal with its text", [] { throw CPException(short(-43), PString("Le fichier est introuvable")); },
         {"Erreur : -43, Le fichier est introuvable"}},
        {"a bare code", [] { throw short(7); }, {"Erreur : 7, Une erreur est intervenue\xCA!"}},
        {"anything else", [] { throw std::runtime_error("refusé"); }, {"Une erreur est intervenue\xCA!"}},
        {"a cancellation", [] { throw CPException(0); }, {}},
        {"a bare cancellation", [] { throw short(0); }, {}},
    };
    // The three ways in share the same cases: a difference between them would mean that one of
    // them reports errors differently.
    const struct {
        const char* road;
        std::function<void()> take;
    } roads[] = {
        {"menu command", [&] { host->ChooseMenuCommand(100); }},
        {"key", [&] { host->PressKey('x', 0x100); }},
        {"pop-up menu item",
         [&] {
             // Sets up the user's choice beforehand, as ChooseItem displays the menu and returns
             // only when an item has been picked.
             CPRecordingMenuHostOf(menu)->ChooseOnDisplay(1);
             // The chosen item is still returned when its action threw, so the caller learns of
             // the choice in both situations.
             EXPECT_EQ(menu.ChooseItem(0, view, Point{}, nullptr, nullptr), 1);
         }},
    };
    auto told = [&] {
        std::vector<std::string> messages;
        for (const CPRecordingDialogs::Shown& shown : dialogs.shown)
            messages.push_back(shown.message);
        // Emptied on each reading, so every action is judged by its own messages and a message
        // told twice shows up as two entries.
        dialogs.shown.clear();
        return messages;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fail = c.toThrow;
        for (const auto& road : roads) {
            SCOPED_TRACE(road.road);
            road.take();
            EXPECT_EQ(told(), c.told);
        }
    }
    // The counterpart of the loop above: handlers that succeed must not produce a message.
    fail = [] {};
    for (const auto& road : roads)
        road.take();
    EXPECT_EQ(told(), std::vector<std::string>{});

    // This goes last because command 101 deletes the owner and the window, after which the earlier
    // roads to them are unusable.
    fail = cases[0].toThrow;
    EXPECT_FALSE(host->ChooseMenuCommand(101));
    EXPECT_EQ(told(), cases[0].told);
}

TEST_F(Windows, ActivationReachesOnlyTheOwnWindowsOwner)
{
    // A second log keeps the two owners apart; with a shared one, a call that reached the wrong
    // owner would not show.
    Log logB;
    LoggedOwner* a = MakeOwnerWithWindow();
    auto* b = new LoggedOwner(supervisor, logB);
    b->SetWindow(new LoggedWindow(*b, logB));

    CPRecordingHostOf(*a->GetWindow())->Activate();
    CPRecordingHostOf(*b->GetWindow())->Deactivate();
    // The first owner only installed its menus and the second only cleaned up, so neither heard of
    // the other window's change.
    EXPECT_EQ((std::vector<int>{log.installs, log.cleanUps, logB.installs, logB.cleanUps}),
              (std::vector<int>{1, 0, 0, 1}));

    a->KillWindowOnDelete(true);
    b->KillWindowOnDelete(true);
    delete a;
    delete b;
}

TEST_F(Windows, AWindowLetsGoOfItsPanesWhenItDies)
{
    LoggedOwner owner(supervisor, log);
    auto* window = new LoggedWindow(owner, log);
    // A size of -1 means up to the edge of the content. Starting at 10 in a content 800 wide
    // leaves 790, and after the resize to 1000 it leaves 990.
    CPView view(window, nullptr, 1, 10, 10, -1, -1, 0x30);
    EXPECT_EQ(FrameOf(view).width, 790);  // runs to the content's edge
    window->SetPosition(Rect{0, 0, 600, 1000});
    EXPECT_EQ(FrameOf(view).width, 990);  // follows the content
    // The view is a local variable and outlives the window, so the window has to detach it rather
    // than delete it. A parent pointer left behind would dangle when the view is destroyed later.
    delete window;
    EXPECT_EQ(view.GetParent(), nullptr);
    EXPECT_EQ(CPRecordingViewOf(view)->Superview(), nullptr);
    EXPECT_EQ(owner.GetWindow(), nullptr);
}

// Gives each toolbar test a linked owner and window and removes both afterwards, so the test
// bodies delete nothing.
class Toolbar : public Windows {
protected:
    Toolbar()
    {
        owner = MakeOwnerWithWindow();
        window = owner->GetWindow();
        host = CPRecordingHostOf(*window);
    }
    // Runs before the members of the base fixture are destroyed, so the log is still there for the
    // two destructors that count into it.
    ~Toolbar() override
    {
        owner->KillWindowOnDelete(true);
        delete owner;
    }

    LoggedOwner* owner;
    CPWindow* window;
    CPRecordingWindowHost* host;
};

TEST_F(Toolbar, ItemsJoinTheAllowedSetAndTheDefaultSetWhenVisible)
{
    const unsigned char title[] =
        "\x06"
        "Budget";
    window->SetName(title);
    // Without a name of its own the toolbar takes the window's title as identifier, so the title
    // has to be set before this call.
    window->EnableToolbar(nullptr);  // saved under the title
    window->AddToolbarButton(12, (const unsigned char*)"\x04" "Imprimer", (const unsigned char*)"\x00",
                             (const unsigned char*)"\x05" "print", 100, true);
    // An item added as not visible can be chosen by the user when customising but is not shown at
    // first: it is in the allowed set and missing from the default one.
    window->AddToolbarButton(13, (const unsigned char*)"\x05" "Cache", (const unsigned char*)"\x00",
                             (const unsigned char*)"\x00", 101, false);
    window->AddToolbarSpace(true);
    // Comes after the items have been added, and installs the toolbar in the window.
    window->SetToolbar();

    EXPECT_EQ(host->ToolbarIdentifier(), "Budget");
    EXPECT_TRUE(host->IsToolbarInstalled());
    // Items are known to the platform by their number written as text, so 12 becomes "12".
    EXPECT_EQ(host->AllowedToolbarItems(),
              (std::vector<std::string>{"12", "13", CPRecordingWindowHost::kFlexibleSpace}));
    EXPECT_EQ(host->DefaultToolbarItems(), (std::vector<std::string>{"12", CPRecordingWindowHost::kFlexibleSpace}));
    EXPECT_EQ(host->FindToolbarItem("12")->iconName, "print");

    // Validation by the owner's command states; use sends the command.
    EXPECT_TRUE(host->IsToolbarItemEnabled("12"));
    // Its command 101 is unknown to LoggedOwner, and an unknown command leaves the button
    // disabled.
    EXPECT_FALSE(host->IsToolbarItemEnabled("13"));
    EXPECT_TRUE(host->ClickToolbarButton("12"));
    EXPECT_EQ(log.commands, (std::vector<unsigned long>{100}));
}

TEST_F(Toolbar, SegmentsCountFromOneAndCarryTheirCommands)
{
    const unsigned char name[] =
        "\x04"
        "Vues";
    window->EnableToolbar(name);
    window->AddToolbarSegmentedControl(20, name, nullptr, 2, kCPSegmentSelectOne, 120, true);
    // Segments are filled in the order of the calls, labels and images alike: this is the first
    // one and sends 100, the image below is the second and would send 666.
    window->AddLabelToSegmentedControl(20, (const unsigned char*)"\x01" "A", 100);
    window->AddImageToSegmentedControl(20, (const unsigned char*)"\x03" "b.png", 666);
    // An unknown number is ignored: it neither fails nor creates an item, as the last lookup
    // shows.
    window->AddLabelToSegmentedControl(99, (const unsigned char*)"\x01" "X", 1);  // no such control
    // Segments count from 1 here and from 0 in the recorded item, so 1 is read back as
    // selectedSegment 0, and disabling segment 2 shows up in segments[1].
    window->SelectSegmentedControlSegment(20, 1);
    window->EnableSegmentedControlSegment(20, 2, false);

    const auto* item = host->FindToolbarItem("20");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->selectedSegment, 0);
    ASSERT_EQ(item->segments.size(), 2u);
    EXPECT_FALSE(item->segments[1].enabled);
    EXPECT_EQ(host->FindToolbarItem("99"), nullptr);

    // The click counts from 1 as well: it sends 100, the command of the first segment.
    EXPECT_TRUE(host->ClickSegment("20", 1));
    EXPECT_EQ(log.commands, (std::vector<unsigned long>{100}));
}

TEST_F(Toolbar, PopUpsSendTheirCommandAndTellTheChosenEntry)
{
    window->EnableToolbar(nullptr);
    window->AddToolbarPopUp(30, (const unsigned char*)"\x06" "Compte", nullptr, 100, true);
    window->AddToolbarPopUpItem(30, (const unsigned char*)"\x01" "A");
    window->AddToolbarPopUpItem(30, (const unsigned char*)"\x01" "B");
    // The first entry is selected as soon as there are entries, before the user has chosen
    // anything.
    EXPECT_EQ(window->GetToolbarPopUpSelection(30), 1);
    // The command belongs to the pop-up as a whole and not to an entry, so the owner has to ask
    // for the selection to learn which one was chosen.
    EXPECT_TRUE(host->ChooseToolbarPopUpItem("30", 2));
    EXPECT_EQ(window->GetToolbarPopUpSelection(30), 2);
    EXPECT_EQ(log.commands, (std::vector<unsigned long>{100}));
    window->ClearToolbarPopUpItems(30);
    // Entries count from 1, which leaves 0 to say that nothing is selected.
    EXPECT_EQ(window->GetToolbarPopUpSelection(30), 0);
}

TEST_F(Toolbar, TheSearchedTextIsStoredBeforeTheSearchCommandRuns)
{
    window->EnableToolbar(nullptr);
    window->AddToolbarSearch(40, (const unsigned char*)"\x09" "Recherche", nullptr, 7, true);
    window->EnableRecentSearchMenu();
    EXPECT_TRUE(host->IsToolbarItemEnabled("40"));  // the search command's state

    host->TypeInSearchField("loyer");
    // Typing alone must not search; only the confirmation sends the command.
    EXPECT_EQ(log.commands.size(), 0u);
    EXPECT_TRUE(host->ConfirmSearch());
    EXPECT_EQ(log.commands, (std::vector<unsigned long>{kCPToolbarSearchCommand}));
    // The owner reads this text inside DoCommand, so it proves that the text was stored before the
    // command was sent and not after.
    EXPECT_EQ(log.searchedDuringCommand, "loyer");

    // The caller's text is left as it is; the field shows it, the searched
    // text does not change.
    unsigned char shown[] =
        "\x04"
        "gaz!";
    window->SetToolbarSearchString(shown);
    EXPECT_EQ(Bytes(shown), "gaz!");
    EXPECT_EQ(host->SearchFieldText(), "gaz!");
    // Filled with another text first, so that a call which wrote nothing could not pass for a
    // correct answer.
    unsigned char searched[256] = {3, 'x', 'y', 'z'};
    window->GetToolbarSearchString(searched);
    EXPECT_EQ(Bytes(searched), "loyer");

    // "Tout montrer" empties field and text, then searches.
    EXPECT_TRUE(host->ShowAllSearches());
    EXPECT_EQ(host->SearchFieldText(), "");
    // The earlier text was replaced by an empty one, so the field was emptied before the command
    // ran.
    EXPECT_EQ(log.searchedDuringCommand, "");
    // One command from the confirmation and one from showing everything; setting the field from
    // the program sent none.
    EXPECT_EQ(log.commands.size(), 2u);
}

}  // namespace
