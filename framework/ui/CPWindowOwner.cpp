#include "framework/ui/CPWindowOwner.h"

#include "framework/ui/CPWindow.h"

CPWindowOwner::CPWindowOwner(CPPlateformWindowOwnerSupervisor& supervisor)
    : CPPlateformWindowOwner(supervisor), mSupervisor(supervisor)
{
}

CPWindowOwner::~CPWindowOwner()
{
    if (mWindow && mWindow->GetWindowOwner() == this)
        mWindow->SetWindowOwner(nullptr);
    if (mKillWindowOnDelete && mWindow) {
        // Having no owner any more, the window calls nobody back.
        CPWindow* window = mWindow;
        mWindow = nullptr;
        window->Kill();
    }
}

void CPWindowOwner::BecomeTheTarget() {}

bool CPWindowOwner::GetCommandState(unsigned long command, bool* enabled, bool*)
{
    if (command != kCPCloseCommand)
        return false;
    *enabled = mWindow != nullptr;
    return true;
}

bool CPWindowOwner::DoCommand(unsigned long command)
{
    if (command != kCPCloseCommand)
        return false;
    // Whether the platform may still close the window is not used: an
    // owner that closes by command kills its window on delete or closes it
    // in its own CloseAsked.
    CloseAsked();
    return true;
}

CPPlateformWindowOwnerSupervisor& CPWindowOwner::GetSupervisor()
{
    return mSupervisor;
}

void CPWindowOwner::SetWindow(CPWindow* window)
{
    mWindow = window;
}

CPWindow* CPWindowOwner::GetWindow()
{
    return mWindow;
}

void CPWindowOwner::KillWindowOnDelete(bool kill)
{
    mKillWindowOnDelete = kill;
}

bool CPWindowOwner::CloseAsked()
{
    const bool killsWindow = mKillWindowOnDelete;
    delete this;
    return !killsWindow;
}

void CPWindowOwner::WindowClosed()
{
    delete this;
}

void CPWindowOwner::WindowKilled()
{
    if (mWindow && mWindow->IsInFront())
        CleanUpMenus();
    mWindow = nullptr;
}

void CPWindowOwner::MoveToFront()
{
    if (mWindow)
        mWindow->MoveToFront();
}

bool CPWindowOwner::IsInFront()
{
    return false;
}

void CPWindowOwner::MovedToFront()
{
    InstallMenus();
}

void CPWindowOwner::MovedToBack()
{
    CleanUpMenus();
}

void CPWindowOwner::InstallMenus() {}

void CPWindowOwner::CleanUpMenus() {}
