#pragma once
// Objects that act on the numeric commands of menu items, toolbar items and
// controls. The application routes a command along its chain of handlers
// until one handles it.

// What panes, forms and documents broadcast (code 1) when the states of
// their commands may have changed: controls and menus ask them again.
inline constexpr unsigned int kCPCommandsChangedMessage = 'CMDN';
inline constexpr unsigned int kCPCommandStatesChanged = 1;

class CPCommandHandler {
public:
    virtual ~CPCommandHandler() = default;

    virtual void BecomeTheTarget() = 0;
    // Renames the command's menu item, when the menu bar has one; returns `name`.
    virtual const unsigned char* SetCommandName(unsigned long command, const unsigned char* name);
    // The command's menu item title into `name` (empty when there is none);
    // returns `name`.
    virtual unsigned char* GetCommandName(unsigned long command, unsigned char* name);
    // True when this handler handles the command; it then sets the flags it knows.
    virtual bool GetCommandState(unsigned long command, bool* enabled, bool* checked) = 0;
    // Performs the command; true when this handler handled it.
    virtual bool DoCommand(unsigned long command) = 0;
    // Performs the command only when its state says it is handled and enabled.
    virtual bool ExecuteCommand(unsigned long command);
    // Views handle keys; the others don't.
    virtual bool HandleKeyDown(unsigned char key, short modifiers);
};

// Sets a current-command variable for a scope and puts its value back after.
class CPStackCurrentCommand {
public:
    CPStackCurrentCommand(unsigned long* variable, unsigned long command);
    ~CPStackCurrentCommand();
    CPStackCurrentCommand(const CPStackCurrentCommand&) = delete;
    CPStackCurrentCommand& operator=(const CPStackCurrentCommand&) = delete;

private:
    unsigned long* mVariable;
    unsigned long mSaved;
};
