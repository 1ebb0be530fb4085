#include "app/shell/MainController.h"

#include "app/account/datasets/ORVCompteFileType.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/files/ORV6Container.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/shell/ORVCocoaApplication.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/persistence/CPFileUtils.h"

#include <algorithm>
#include <numeric>
#include <string_view>

ORVCocoaApplication* gCocoaApplication = nullptr;

namespace {

constexpr unsigned long kAboutCommand = 1;
constexpr unsigned long kPageSetupCommand = 8;
constexpr unsigned long kPrintCommand = 9;
constexpr unsigned long kCheckUpdateCommand = 9901;
constexpr unsigned long kSupportInfosCommand = 9903;
constexpr unsigned long kPreferencesCommand = 99999;

unsigned long CommandOf(MainController::StandardAction action)
{
    switch (action) {
        case MainController::StandardAction::Preferences: return kPreferencesCommand;
        case MainController::StandardAction::About: return kAboutCommand;
        case MainController::StandardAction::CheckUpdate: return kCheckUpdateCommand;
        case MainController::StandardAction::SupportInfos: return kSupportInfosCommand;
        case MainController::StandardAction::PageLayout: return kPageSetupCommand;
        case MainController::StandardAction::Print: return kPrintCommand;
    }
    return 0;
}

// Why a file the system handed over was not opened, "^1" standing for the
// path as it was given.
constexpr std::string_view kMissingNotOpened = "Impossible d'ouvrir « ^1 » : ce fichier n'existe pas.";
constexpr std::string_view kFolderNotOpened = "Impossible d'ouvrir « ^1 » : c'est un dossier, pas un document.";
constexpr std::string_view kOtherTypeNotOpened =
    "Impossible d'ouvrir « ^1 » : ce n'est ni un groupe de comptes ni un compte.";

void TellNotOpened(std::string_view message, const std::string& utf8Path)
{
    unsigned char text[256];
    unsigned char path[256];
    CPUtf8ToPString(message, text);
    CPUtf8ToPString(utf8Path, path);
    CPStrInsertVar(text, 1, path);
    CPAlertDialog(text);
}

}  // namespace

ORVMainWindow* ORVFrontMainWindow()
{
    return dynamic_cast<ORVMainWindow*>(gFrontMainWindow);
}

MainController::MainController(ApplicationFactory factory) : mFactory(std::move(factory)) {}

// The run's end (Terminate) closed the documents and asked about any that
// could not be written; a controller that goes without it writes and asks
// nothing: the application object goes, its documents as their files are.
MainController::~MainController()
{
    if (!mTerminated && gCocoaApplication) {
#ifndef NDEBUG
        unsigned char text[256];
        CPLog(CPUtf8ToPString("The delegate is deleted before the run ended: nothing closed the documents", text));
#endif
        ORVCocoaApplication* application = gCocoaApplication;
        gCocoaApplication = nullptr;
        delete application;
        CPTakeKeptFailure();
    }
    if (mInstalled) {
        if (QtGetApplicationActions() == this)
            QtSetApplicationActions(nullptr);
        if (QtGetMenuCommandFallback() == this)
            QtSetMenuCommandFallback(nullptr);
    }
}

void MainController::AwakeFromNib(std::function<void()> quit)
{
    if (gCocoaApplication)
        return;
    mQuit = std::move(quit);
    std::unique_ptr<ORVCocoaApplication> application = mFactory ? mFactory() : std::make_unique<ORVCocoaApplication>();
    gCocoaApplication = application.release();
    QtSetApplicationActions(this);
    QtSetMenuCommandFallback(this);
    mInstalled = true;
    gCocoaApplication->Startup();
}

void MainController::PerformStandardAction(StandardAction action)
{
    ORVMainWindow* window = ORVFrontMainWindow();
    if (!window)
        return;
    // What the window throws goes to the menu bar, which tells the user.
    if (action == StandardAction::About)
        window->SelectDisplay(ORVMainWindow::kAboutDisplay, true);
    else
        window->DoCommand(CommandOf(action));
}

bool MainController::ValidateStandardAction(StandardAction action)
{
    if (action == StandardAction::SupportInfos)
        return ValidateMenuItem(kSupportInfosCommand);
    ORVMainWindow* window = ORVFrontMainWindow();
    if (!window)
        return false;
    bool enabled = false;
    bool marked = false;
    try {
        window->GetCommandState(CommandOf(action), &enabled, &marked);
    } catch (...) {
        return false;
    }
    return enabled;
}

bool MainController::ValidateMenuItem(unsigned long tag)
{
    if (!gContainer)
        return false;
    bool enabled = false;
    bool marked = false;
    try {
        return gContainer->GetCommandState(tag, &enabled, &marked) && enabled;
    } catch (...) {
        return false;
    }
}

void MainController::HandleMenuAction(unsigned long tag)
{
    if (!gContainer)
        return;
    // What the container throws goes to the menu bar, which tells the user.
    gContainer->DoCommand(tag);
}

void MainController::ApplicationDidBecomeActive()
{
    if (!gCocoaApplication || !gContainer || !gContainer->IsInited() || ORVMainWindow::sMainWindowCount != 0)
        return;
    try {
        gCocoaApplication->DoUserNewMainWindow();
    } catch (...) {
        // A window that could not be made leaves the application as it was.
    }
}

bool MainController::ApplicationShouldHandleReopen(bool)
{
    ApplicationDidBecomeActive();
    return true;
}

bool MainController::ApplicationShouldTerminate()
{
    // The documents are closed and saved while the windows that show them
    // are there, and a failure can be told and tried again; nothing is
    // left to write when the objects go.
    if (gCocoaApplication)
        gCocoaApplication->CloseDocumentsForQuitting();
    // Cleared first, so that nothing reaches a half-deleted object.
    ORVCocoaApplication* application = gCocoaApplication;
    gCocoaApplication = nullptr;
    delete application;
    // The user was asked about the documents; what the objects could not
    // keep as they went (a layout) goes with the program.
    CPTakeKeptFailure();
    return true;
}

void MainController::Terminate()
{
    if (mTerminated)
        return;
    mTerminated = true;
    ApplicationShouldTerminate();
    if (mQuit)
        mQuit();
}

bool MainController::OpenFile(const std::string& utf8Path)
{
    if (!gCocoaApplication)
        return false;
    CPFileSpec spec;
    const bool named = CPFullPathToFileSpec(utf8Path, &spec);
    if (!named || !CPIsFile(spec)) {
        TellNotOpened(named && CPIsFolder(spec) ? kFolderNotOpened : kMissingNotOpened, utf8Path);
        return false;
    }
    bool opened = false;
    try {
        opened = gCocoaApplication->OpenDocument(spec);
    } catch (...) {
        // The application object reported what it could.
        return false;
    }
    // A group or an account reports its own failures; any other file is
    // not one the program opens.
    if (!opened)
        TellNotOpened(kOtherTypeNotOpened, utf8Path);
    return opened;
}

std::vector<bool> MainController::OpenFiles(const std::vector<std::string>& utf8Paths)
{
    const auto namesGroup = [](const std::string& path) {
        CPFileSpec spec;
        return CPFullPathToFileSpec(path, &spec) && CPIsFile(spec) && ORV6Container::IsGroupFile(spec);
    };
    const auto namesCompte = [](const std::string& path) {
        CPFileSpec spec;
        try {
            return CPFullPathToFileSpec(path, &spec) && CPIsFile(spec) && CPGetFileType(spec) == kCompteFileType;
        } catch (...) {
            return false;
        }
    };
    std::vector<std::size_t> order(utf8Paths.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    const auto groupsEnd =
        std::stable_partition(order.begin(), order.end(), [&](std::size_t n) { return namesGroup(utf8Paths[n]); });
    std::vector<bool> opened(utf8Paths.size(), false);
    for (auto n = order.begin(); n != groupsEnd; ++n)
        opened[*n] = OpenFile(utf8Paths[*n]);
    // The groups named could not open and have told why (one held by
    // another instance, one unreadable): the accounts named beside them,
    // which would open into one of them, are left for the user rather
    // than ask for another group or tell the same refusal again.
    const bool groupRefused = groupsEnd != order.begin() && !ORVCurrentUserDocument();
    for (auto n = groupsEnd; n != order.end(); ++n) {
        if (!(groupRefused && namesCompte(utf8Paths[*n])))
            opened[*n] = OpenFile(utf8Paths[*n]);
    }
    return opened;
}

void MainController::ApplicationDidFinishLaunching(bool filesGiven)
{
    if (!gCocoaApplication || filesGiven)
        return;
    try {
        gCocoaApplication->Launched();
    } catch (...) {
        // The application object reported what it could.
    }
}

bool MainController::ValidateApplicationAction(QtApplicationAction action)
{
    switch (action) {
        case QtApplicationAction::Preferences: return ValidateStandardAction(StandardAction::Preferences);
        case QtApplicationAction::About: return ValidateStandardAction(StandardAction::About);
        case QtApplicationAction::CheckUpdate: return ValidateStandardAction(StandardAction::CheckUpdate);
        case QtApplicationAction::SupportInfos: return ValidateStandardAction(StandardAction::SupportInfos);
        case QtApplicationAction::Quit: return true;
    }
    return false;
}

void MainController::DoApplicationAction(QtApplicationAction action)
{
    switch (action) {
        case QtApplicationAction::Preferences: PerformStandardAction(StandardAction::Preferences); break;
        case QtApplicationAction::About: PerformStandardAction(StandardAction::About); break;
        case QtApplicationAction::CheckUpdate: PerformStandardAction(StandardAction::CheckUpdate); break;
        case QtApplicationAction::SupportInfos: PerformStandardAction(StandardAction::SupportInfos); break;
        case QtApplicationAction::Quit: Terminate(); break;
    }
}
