#pragma once
// The one application object of the program: the concrete container with
// the start-up of this platform (menu bar, first main window), the hooks
// that make sure a main window exists once a document was opened or
// created, the window-owner supervisor role and the factories of detail
// windows. The application delegate makes it and deletes it when the
// program ends.

#include "app/files/ORV6Container.h"
#include "framework/core/CPMenuBar.h"
#include "framework/ui/CPPaneHost.h"

#include <memory>

class ORVCocoaApplication : public CPPlateformWindowOwnerSupervisor, public CPNullObject, public ORV6Container {
public:
    ORVCocoaApplication();
    // Kills and deletes the main windows first to last and lets the menu
    // bar of Startup go; then the container lets go of what is left of its
    // documents (the program's end closed them first).
    ~ORVCocoaApplication() override;

    void BecomeTheTarget() override {}
    // Menus 1 and 2 filled from descriptions 129 and 130, IContainer, then
    // a first main window when none exists (without context).
    void Startup() override;
    // Once start-up is over, when no file was named on the command line:
    // at a first start (no group in the global preferences) the
    // first-accounts assistant.
    virtual void Launched();

    // A main window first when there is none, so that it stays even when
    // the change fails.
    bool ChangeUserPreferences(CPFileSpec& spec, bool remember, bool imported) override;
    // A main window after a successful creation or opening when there is
    // none.
    bool CreateCompte(CPFileSpec spec, ORVCompteDocumentInterface** created, bool noGroupUpdate) override;
    using ORV6Container::CreateCompte;

    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return *this; }
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }

    // A new main window with its remembered context.
    virtual void DoUserNewMainWindow();

protected:
    // For tests: the program's folders beside `applicationFile`.
    explicit ORVCocoaApplication(const CPFileSpec& applicationFile);

    void CompteOpenedHere() override;

private:
    std::unique_ptr<CPMenuBar> mMenuBar;  // what gMenuBar points to after Startup
};
