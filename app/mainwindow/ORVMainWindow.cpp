#include "app/mainwindow/ORVMainWindow.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVWindow.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/ui/CPWindow.h"

#include <string>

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

// "Orvalis", then "version <v>" when the program has a version.
std::string ProgramName()
{
    unsigned char version[256];
    CPGetApplicationVersion(version);
    std::string name = "Orvalis";
    if (version[0] != 0)
        name += " version " + CPPStringToUtf8(version);
    return name;
}

void TellAbout()
{
    unsigned char text[256];
    CPMessageDialog(CPUtf8ToPString(ProgramName() + "\nGestion financière des particuliers, des indépendants et des petites entreprises.", text));
}

// What the assistance asks first: the program and the system it runs on.
void TellSupportInformation()
{
    unsigned char system[256];
    unsigned char systemVersion[256];
    CPGetSystemName(system);
    CPGetSystemVersion(systemVersion);
    const std::string information = "Informations pour l'assistance :\n" + ProgramName() + "\nSystème : " +
                                    CPPStringToUtf8(system) + " " + CPPStringToUtf8(systemVersion);
    unsigned char text[256];
    CPMessageDialog(CPUtf8ToPString(information, text));
}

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
    // The window has no pane for its displays yet: the about and support
    // information are shown in a message meanwhile.
    if (displayID == kAboutDisplay)
        TellAbout();
    else if (displayID == kSupportDisplay)
        TellSupportInformation();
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
