// The main windows and the other windows of the application: the lists the
// windows keep themselves in, the front window and the re-fitting of every
// window after a change of screen.

#include "app/application/ORVContainer.h"
#include "app/application/ORVWindow.h"
#include "framework/ui/CPWindow.h"

namespace {

// Where a window's corner is brought back to, from the area's corner, and
// how far inside the area it may lie before it is.
constexpr int kLeftMargin = 2;
constexpr int kTopMargin = 24;
constexpr int kFarBand = 100;

// Brings one side of a window into the band of the area (see
// ScreenAreaChanged); true when it moved.
bool FitSide(short& nearEdge, short& farEdge, short areaNear, short areaFar, int margin)
{
    const int target = areaNear + margin;
    if (nearEdge >= target && nearEdge <= areaNear + kFarBand)
        return false;
    const int shift = target - nearEdge;
    nearEdge = static_cast<short>(target);
    // The size stays unless the far edge lies near the area's far side.
    if (farEdge < areaFar - kFarBand)
        farEdge = static_cast<short>(farEdge + shift);
    return true;
}

}  // namespace

// Main windows -----------------------------------------------------------------

bool ORVContainer::AddMainWindow(ORVMainWindowInterface* window)
{
    return mMainWindows.AddUniqueObject(window);
}

bool ORVContainer::RemoveMainWindow(ORVMainWindowInterface* window)
{
    return mMainWindows.RemoveObject(window);
}

void ORVContainer::SelectMainWindowsDocumentItem(short item)
{
    // A window may come or go while it selects: the count is read anew.
    for (unsigned int i = 1; i <= mMainWindows.GetNumItems(); ++i) {
        if (ORVMainWindowInterface* window = mMainWindows.GetObject(i))
            window->SelectDocumentItem(item, false, true);
    }
}

// Other windows --------------------------------------------------------------------

short ORVContainer::GetNbOfWindows() const
{
    return static_cast<short>(mWindows.GetNumItems());
}

void ORVContainer::AddWindow(ORVWindow& window)
{
    CPWindow* entry = &window;
    if (mWindows.FindObject(entry, nullptr))
        return;
    if (!window.IsUserWindow() || mWindows.GetNumItems() == 0) {
        mWindows.AddObject(entry);
    } else if (!mWindows.GetObject(1)) {
        mWindows.SetObject(1, entry);
    } else {
        // The window in entry 1 stays listed, to be closed and re-fitted
        // with the others.
        mWindows.InsertItem(1, &entry);
    }
}

void ORVContainer::RemoveWindow(ORVWindow& window)
{
    CPWindow* entry = &window;
    if (mFrontWindow == entry)
        mFrontWindow = nullptr;
    unsigned int index = 0;
    if (!mWindows.FindObject(entry, &index))
        return;
    if (index == 1 && window.IsUserWindow())
        mWindows.SetObject(1, nullptr);
    else
        mWindows.RemoveObject(index);
}

void ORVContainer::CloseAllWindows()
{
    while (mWindows.GetNumItems() > 0) {
        CPWindow* window = mWindows.GetObject(1);
        if (!window) {
            mWindows.RemoveObject(1u);
            continue;
        }
        window->Kill();
        // A window that did not unlist itself is gone all the same: only
        // its address is compared.
        if (mWindows.GetNumItems() > 0 && mWindows.GetObject(1) == window)
            mWindows.RemoveObject(1u);
        if (mFrontWindow == window)
            mFrontWindow = nullptr;
    }
}

void ORVContainer::WindowToFront(CPWindow& window)
{
    mFrontWindow = &window;
}

void ORVContainer::WindowToBack(CPWindow& window)
{
    if (mFrontWindow == &window)
        mFrontWindow = nullptr;
}

bool ORVContainer::HasVisibleWindows() const
{
    return GetNbrOfVisibleWindows() > 0;
}

short ORVContainer::GetNbrOfVisibleWindows() const
{
    short visible = 0;
    for (unsigned int i = 1; i <= mWindows.GetNumItems(); ++i) {
        CPWindow* window = mWindows.GetObject(i);
        if (window && window->IsVisible())
            ++visible;
    }
    return visible;
}

void ORVContainer::ScreenAreaChanged()
{
    for (unsigned int i = 1; i <= mWindows.GetNumItems(); ++i) {
        CPWindow* window = mWindows.GetObject(i);
        if (!window)
            continue;
        CPWindowPos position{};
        Rect area{};
        window->GetPosition(&position);
        window->GetWindowsArea(&area);
        const bool across = FitSide(position.left, position.right, area.left, area.right, kLeftMargin);
        const bool down = FitSide(position.top, position.bottom, area.top, area.bottom, kTopMargin);
        if (across || down)
            window->SetPosition(position);
    }
}

void ORVContainer::SetWindow(short index, CPWindow& window)
{
    mWindows.SetObject(static_cast<unsigned int>(index), &window);
}

CPWindow* ORVContainer::GetWindow(short index) const
{
    return mWindows.GetObject(static_cast<unsigned int>(index));
}
