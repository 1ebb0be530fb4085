#include "app/shell/ORVCocoaApplication.h"

#include "app/application/ORVGlobalPreferences.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPWebView.h"

namespace {

// The menus start-up fills, and the descriptions they are filled from.
constexpr long kFileMenu = 1;
constexpr short kFileMenuItems = 129;
constexpr long kEditMenu = 2;
constexpr short kEditMenuItems = 130;

}  // namespace

ORVCocoaApplication::ORVCocoaApplication() : CPNullObject(nullptr, 0) {}

ORVCocoaApplication::ORVCocoaApplication(const CPFileSpec& applicationFile)
    : CPNullObject(nullptr, 0), ORV6Container(applicationFile)
{
}

ORVCocoaApplication::~ORVCocoaApplication()
{
    // The main windows are not owned until now: first to last.
    while (GetNbOfMainWindows() > 0) {
        ORVMainWindowInterface* window = GetMainWindow(1);
        RemoveMainWindow(window);
        if (auto* owner = dynamic_cast<CPWindowOwner*>(window))
            owner->KillWindowOnDelete(true);
        delete window;
    }
    // The documents are closed by the container's destructor, after this.
    if (mMenuBar && gMenuBar == mMenuBar.get())
        gMenuBar = nullptr;
}

void ORVCocoaApplication::Startup()
{
    mMenuBar = std::make_unique<CPMenuBar>();
    gMenuBar = mMenuBar.get();
    ORVFillMenu(*mMenuBar, kFileMenu, kFileMenuItems);
    ORVFillMenu(*mMenuBar, kEditMenu, kEditMenuItems);
    IContainer();
    // Command links run only from the application's own pages.
    CPFileSpec pages;
    std::string pagesPath;
    if (GetDocumentationHTMLFolder(&pages) && CPFileSpecToString(pages, &pagesPath, false))
        CPWebView::SetApplicationPageFolder(pagesPath);
    if (ORVMainWindow::sMainWindowCount == 0)
        new ORVMainWindow(*this, *this);  // owned by its window's life; deleted on close or at teardown
    ORV6Container::Startup();
}

void ORVCocoaApplication::Launched()
{
    // The first start, with no group of an earlier run: the first-accounts
    // assistant. A failure has been reported by then.
    if (gGlobalPrefs && !gGlobalPrefs->HasUserFileSpec()) {
        try {
            LoadUserUserPrefs();
        } catch (short) {
        }
    }
}

bool ORVCocoaApplication::ChangeUserPreferences(CPFileSpec& spec, bool remember, bool imported)
{
    if (ORVMainWindow::sMainWindowCount == 0)
        DoUserNewMainWindow();
    return ORV6Container::ChangeUserPreferences(spec, remember, imported);
}

bool ORVCocoaApplication::CreateCompte(CPFileSpec spec, ORVCompteDocumentInterface** created, bool noGroupUpdate)
{
    const bool done = ORV6Container::CreateCompte(spec, created, noGroupUpdate);
    if (done && ORVMainWindow::sMainWindowCount == 0)
        DoUserNewMainWindow();
    return done;
}

void ORVCocoaApplication::CompteOpenedHere()
{
    if (ORVMainWindow::sMainWindowCount == 0)
        DoUserNewMainWindow();
}

void ORVCocoaApplication::DoUserNewMainWindow()
{
    auto* window = new ORVMainWindow(*this, *this);
    window->SetContext();
}
