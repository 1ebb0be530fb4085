#pragma once
// The base of every display of one account in a main window: it names
// itself after the account, keys its saved state by the account, puts the
// group and account menus in the menu bar and answers the account commands
// that switch between the account's displays. The templates bind such a
// display to the module of the same object, which gets the commands no
// display level answers.

#include "app/mainwindow/ORVMainWindowDisplay.h"

class ORVCompte;
class ORVMainWindow;

// The commands the group's displays answer in every display of a window
// (the group window installs them). Until installed, none is answered.
class ORVGroupeDisplayCommands {
public:
    virtual ~ORVGroupeDisplayCommands() = default;
    virtual bool GetCommandState(ORVMainWindow& window, unsigned long command, bool* enabled, bool* marked) = 0;
    virtual bool DoCommand(ORVMainWindow& window, unsigned long command) = 0;
};
// Installs the handler (null: none); answers the one installed before.
ORVGroupeDisplayCommands* ORVSetGroupeDisplayCommands(ORVGroupeDisplayCommands* commands);
ORVGroupeDisplayCommands* ORVGetGroupeDisplayCommands();

class ORVMainWindowCompteDisplay : public ORVMainWindowDisplay {
public:
    // Menus inserted by every account display, before menu 3.
    static constexpr short kGroupeMenu = 1000;
    static constexpr short kCompteMenu = 2000;
    static constexpr short kSuivisMenu = 212;

    ORVMainWindowCompteDisplay(ORVMainWindow* window, short documentID, short displayID, CPContainerView* view,
                               ORVCompte* account);

    // The account's name.
    void GetName(unsigned char* name) override;
    // Clears the menu bar, fills "Fichier" and "Édition" and inserts menus
    // 1000 and 2000 before menu 3.
    void InstallMenus() override;
    // Removes menus 2000 and 1000.
    void UninstallMenus() override;
    // The account, as the window keys the states of its displays.
    long GetStateRef() override;
    // The account commands 1100 to 1121 select the account's displays; the
    // account's own File commands that the group also answers (1027, 1033,
    // 1034) go to the account; others go to the group displays' commands,
    // then to the base.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;
    // Selects the group's document, unless it is selected already.
    virtual void GoBackToGroupe();

    ORVCompte* GetCompte() const { return mCompte; }
    // The display an account command shows, 0 for none.
    static short CommandDisplay(unsigned long command);

protected:
    ORVCompte* mCompte;
    long mGroupeMenu = 0;
    long mCompteMenu = 0;
    long mSuivisMenu = 0;
};

// An account display whose module M is the same object.
template <class M>
class ORVMainWindowCompteDisplay_T : public ORVMainWindowCompteDisplay {
public:
    ORVMainWindowCompteDisplay_T(ORVMainWindow* window, short documentID, short displayID, CPContainerView* view,
                                 ORVCompte* account, M* module)
        : ORVMainWindowCompteDisplay(window, documentID, displayID, view, account), mModule(module)
    {
    }

    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override
    {
        if (ORVMainWindowCompteDisplay::GetCommandState(command, enabled, marked))
            return true;
        return mModule->M::GetCommandState(command, enabled, marked);
    }
    bool DoCommand(unsigned long command) override
    {
        if (ORVMainWindowCompteDisplay::DoCommand(command))
            return true;
        return mModule->M::DoCommand(command);
    }
    bool HandleKeyDown(unsigned char key, short modifiers) override { return mModule->HandleKeyDown(key, modifiers); }
    virtual M* GetModule() const { return mModule; }

private:
    M* mModule;  // the same object: never deleted here
};

// An account display living in the sub-view of a host display.
template <class M>
class ORVMainWindowCompteSubDisplay_T : public ORVMainWindowCompteDisplay_T<M> {
public:
    ORVMainWindowCompteSubDisplay_T(ORVMainWindow* window, short documentID, short displayID, CPContainerView* view,
                                    ORVCompte* account, ORVMainWindowDisplay* host, M* module)
        : ORVMainWindowCompteDisplay_T<M>(window, documentID, displayID, view, account, module), mHost(host)
    {
    }
    ORVMainWindowDisplay* GetHostDisplay() const { return mHost; }

protected:
    ORVMainWindowDisplay* mHost;  // not owned
};
