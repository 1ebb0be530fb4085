#pragma once
// The base of every display of the open account group in a main window: it
// names itself after the group, keys its saved states by the group, puts
// the "Groupe" menu in the menu bar while it is current and answers the
// group commands that switch the window between the group's displays. The
// same answers serve the account displays through the handler this folder
// installs (ORVInstallGroupeDisplayCommands). The template binds a display
// to the group module of the same object, which gets the commands no
// display level answers and every key.

#include "app/mainwindow/ORVMainWindowDisplay.h"

#include <vector>

#include "app/group/document/ORVGroupCommandTable.h"

class CPCommandHandler;
class ORVMainWindow;
class ORVUserDocumentInterface;

class ORVMainWindowGroupeDisplay : public ORVMainWindowDisplay {
public:
    static constexpr short kGroupeMenu = 1000;
    // The menus of the bar that follow "Groupe": the analyses of
    // "Activité" (description 210) and the bookkeeping and VAT of
    // "Comptabilité", which no description holds.
    static constexpr short kActiviteMenu = kORVGroupeActiviteMenu;
    static constexpr long kComptabiliteMenu = kORVGroupeComptabiliteMenu;

    // A group command and the display it selects; `noDisplay` marks the
    // ids the window has no display for, whose commands select them all
    // the same (the window then shows what it shows for an unknown id).
    // Read from the group's command table.
    struct Route {
        unsigned long command;
        short displayID;
        bool noDisplay;
    };
    // The commands that select a display, in the order of their numbers.
    static const std::vector<Route>& Routes();

    ORVMainWindowGroupeDisplay(ORVMainWindow* window, short documentID, short displayID, CPContainerView* view,
                               ORVUserDocumentInterface* group, CPCommandHandler* handler);

    // The group's name.
    void GetName(unsigned char* name) override;
    // The group, as the window keys the states of its displays.
    long GetStateRef() override;
    // Clears the menu bar, fills "Fichier" and inserts before menu 3
    // "Groupe" (with its deals, assignments and extras), the analyses of
    // "Activité" and the bookkeeping and VAT of "Comptabilité"; "Édition"
    // is left as it is.
    void InstallMenus() override;
    // Removes the three.
    void UninstallMenus() override;
    // The group routing first, then the display base and its sub-display.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;

    // The group routing over a window, which may have no group open (an
    // account display asks it too), as the group's command table routes
    // each command: a routed command is enabled with a group open and
    // marked while its display is selected, and executing one selects its
    // display, group or none; the swallowed ones are reported executed,
    // doing nothing; a few have only their state here and run further down
    // the chain; the commands of the windows the group opens itself go on
    // to the group while their displays have no maker, but the detail of
    // one category, enabled here with a group open and run by the group's
    // handler.
    static bool sGetCommandState(ORVMainWindow* window, unsigned long command, bool* enabled, bool* marked);
    static bool sDoCommand(ORVMainWindow* window, unsigned long command);

    ORVUserDocumentInterface* GetGroupe() const { return mGroupe; }
    CPCommandHandler* GetCommandHandler() const { return mCommandHandler; }
    long GetGroupeMenu() const { return mGroupeMenu; }

protected:
    ORVUserDocumentInterface* mGroupe;  // not owned
    CPCommandHandler* mCommandHandler;  // not owned
    long mGroupeMenu = 0;
    long mActiviteMenu = 0;
    long mComptabiliteMenu = 0;
};

// A group display whose module M is the same object: M is a command
// handler, whose part the base keeps.
template <class M>
class ORVMainWindowGroupeDisplay_T : public ORVMainWindowGroupeDisplay {
public:
    ORVMainWindowGroupeDisplay_T(ORVMainWindow* window, short documentID, short displayID, CPContainerView* view,
                                 ORVUserDocumentInterface* group, M* module)
        : ORVMainWindowGroupeDisplay(window, documentID, displayID, view, group,
                                     static_cast<CPCommandHandler*>(module)),
          mModule(module)
    {
    }

    // The module's own answer is asked by name, not through the virtual
    // table: a display overriding the operation for both faces and calling
    // this one would otherwise come back to itself.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override
    {
        if (ORVMainWindowGroupeDisplay::GetCommandState(command, enabled, marked))
            return true;
        return mModule && mModule->M::GetCommandState(command, enabled, marked);
    }
    bool DoCommand(unsigned long command) override
    {
        if (ORVMainWindowGroupeDisplay::DoCommand(command))
            return true;
        return mModule && mModule->M::DoCommand(command);
    }
    // Keys are the module's alone.
    bool HandleKeyDown(unsigned char key, short modifiers) override
    {
        return mModule && mModule->HandleKeyDown(key, modifiers);
    }
    virtual M* GetModule() const { return mModule; }

private:
    M* mModule;  // the same object: never deleted here
};

// Installs the group routing as the group commands of every display of a
// window (the account displays ask it after their own commands); removing
// it puts back the handler installed before.
void ORVInstallGroupeDisplayCommands();
void ORVRemoveGroupeDisplayCommands();
