#include "app/mainwindow/ORVMainWindow.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVWindow.h"
#include "framework/core/CPBridge.h"
#include "framework/ui/CPWindow.h"

int ORVMainWindow::sMainWindowCount = 0;

namespace {

constexpr unsigned long kSupportInfosCommand = 9903;
constexpr short kHomeDocument = 1;
constexpr short kHomeDisplay = 1;

// Module windows, placed where they were last.
class ModuleWindowFactory : public ORVWindowFactory {
public:
    CPWindow* MakeWindow(ORVWindowPosSet& positions, short windowID, CPWindowOwner& owner, CPWindowKind kind,
                         const unsigned char* title, long attributes, CPWindowPos* position) override
    {
        auto* window = new ORVWindow(positions, windowID, owner, kind, title, attributes, position);
        window->LoadPosition();
        return window;
    }
};

}  // namespace

void ORVInstallWindowFactory()
{
    static ModuleWindowFactory factory;
    if (!ORVGetWindowFactory())
        ORVSetWindowFactory(&factory);
}

ORVMainWindow::ORVMainWindow(ORVContainer& container, CPPlateformWindowOwnerSupervisor& supervisor)
    : CPWindowOwner(supervisor), mContainer(container)
{
    ++sMainWindowCount;
    ORVInstallWindowFactory();
    unsigned char title[256];
    CPUtf8ToPString("Orvalis", title);
    // The window keeps its owner without telling it: the owner takes it.
    auto* window = new CPWindow(*this, kWindowKind, title, kWindowAttributes, nullptr);
    SetWindow(window);
    KillWindowOnDelete(true);
    mContainer.AddMainWindow(this);
    gFrontMainWindow = this;
    window->Show();
}

ORVMainWindow::~ORVMainWindow()
{
    --sMainWindowCount;
    mContainer.RemoveMainWindow(this);
    if (gFrontMainWindow == this)
        gFrontMainWindow = nullptr;
}

void ORVMainWindow::SetContext()
{
    if (gUserPrefs)
        SelectDocumentItem(kHomeDocument, true, true);
}

void ORVMainWindow::SelectDocumentItem(short item, bool, bool)
{
    mDocumentItem = item;
}

void ORVMainWindow::SelectDisplay(short displayID, bool)
{
    mDisplayID = displayID;
}

void ORVMainWindow::GoHome()
{
    SelectDocumentItem(kHomeDocument, false, true);
    SelectDisplay(kHomeDisplay, false);
}

void ORVMainWindow::GoAssistance()
{
    GoHome();
    SelectDisplay(kSupportDisplay, false);
}

bool ORVMainWindow::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (command == kCPCloseCommand || command == kSupportInfosCommand) {
        *enabled = true;
        return true;
    }
    return mContainer.GetCommandState(command, enabled, checked);
}

bool ORVMainWindow::DoCommand(unsigned long command)
{
    if (command == kCPCloseCommand) {
        // The window and this owner are gone afterwards.
        CloseAsked();
        return true;
    }
    if (command == kSupportInfosCommand) {
        GoAssistance();
        return true;
    }
    // Not handed back here, whatever the container sends to the front main
    // window.
    return mContainer.DoCommandFrom(*this, command);
}

void ORVMainWindow::MovedToFront()
{
    gFrontMainWindow = this;
    CPWindowOwner::MovedToFront();
}

bool ORVMainWindow::IsInFront()
{
    return gFrontMainWindow == this;
}
