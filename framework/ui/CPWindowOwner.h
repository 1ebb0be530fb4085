#pragma once
// The object behind a window: it validates and runs the window's commands,
// installs its menus while the window is in front and decides what closing
// the window means.
//
// In this base, CloseAsked, WindowClosed and command 4 (close) all end with
// the owner deleted: a caller never touches the owner after them. An owner
// must therefore be made with new when its window may be closed.

#include "framework/core/CPCommand.h"
#include "framework/ui/CPPaneHost.h"

class CPWindow;

// The command that closes the window.
inline constexpr unsigned long kCPCloseCommand = 4;

// The platform half of an owner; it keeps nothing here.
class CPPlateformWindowOwner : public CPPlateformWindowOwnerSupervisor {
public:
    explicit CPPlateformWindowOwner(CPPlateformWindowOwnerSupervisor&) {}
};

class CPWindowOwner : public CPCommandHandler, public CPPlateformWindowOwner {
public:
    // The supervisor (the application) is not owned.
    explicit CPWindowOwner(CPPlateformWindowOwnerSupervisor& supervisor);
    // Cuts the window's link to this owner; kills the window when told to.
    ~CPWindowOwner() override;
    CPWindowOwner(const CPWindowOwner&) = delete;
    CPWindowOwner& operator=(const CPWindowOwner&) = delete;

    // Nothing here.
    void BecomeTheTarget() override;
    // Command 4 is enabled while there is a window; the check mark is left
    // alone. Any other command is not handled here.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    // Command 4 asks to close (CloseAsked) and answers true; the owner is
    // gone afterwards. Any other command is not handled here.
    bool DoCommand(unsigned long command) override;

    virtual CPPlateformWindowOwnerSupervisor& GetSupervisor();
    virtual void SetWindow(CPWindow* window);
    virtual CPWindow* GetWindow();
    // True: deleting the owner kills its window.
    virtual void KillWindowOnDelete(bool kill);
    // The user wants to close the window. Deletes the owner and answers
    // whether the platform may still close the window (false when the
    // window went with the owner).
    virtual bool CloseAsked();
    // The platform window closes: deletes the owner.
    virtual void WindowClosed();
    // The window is being killed: menus are cleaned up when it is in front;
    // the owner has no window afterwards.
    virtual void WindowKilled();
    virtual void MoveToFront();
    // False here.
    virtual bool IsInFront();
    virtual void MovedToFront();
    virtual void MovedToBack();
    // Nothing here; owners with menus of their own fill them in.
    virtual void InstallMenus();
    virtual void CleanUpMenus();

private:
    CPWindow* mWindow = nullptr;  // not owned: its owner kills it
    bool mKillWindowOnDelete = false;
    CPPlateformWindowOwnerSupervisor& mSupervisor;
};
