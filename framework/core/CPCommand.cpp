/*
 * Default command behaviour: names are read and written through the command's menu bar item,
 * looked up on each call, and execution first asks the handler's own state.
 */
#include "framework/core/CPCommand.h"

#include "framework/core/CPMenuBar.h"

const unsigned char* CPCommandHandler::SetCommandName(unsigned long command, const unsigned char* name)
{
    long menu = 0;
    int item = 0;
    if (gMenuBar && gMenuBar->FindMenuItem(command, &menu, &item))
        gMenuBar->SetMenuItemName(menu, item, name);
    return name;
}

unsigned char* CPCommandHandler::GetCommandName(unsigned long command, unsigned char* name)
{
    name[0] = 0;
    long menu = 0;
    int item = 0;
    // When the title can't be read the length byte is cleared again, whatever the call left in the
    // buffer.
    if (gMenuBar && gMenuBar->FindMenuItem(command, &menu, &item) && !gMenuBar->GetMenuItemName(menu, item, name))
        name[0] = 0;
    return name;
}

bool CPCommandHandler::ExecuteCommand(unsigned long command)
{
    bool enabled = false;
    bool checked = false;
    // A handler that claims the command but leaves enabled unset blocks it.
    if (GetCommandState(command, &enabled, &checked) && enabled)
        return DoCommand(command);
    return false;
}

bool CPCommandHandler::HandleKeyDown(unsigned char, short)
{
    return false;
}

CPStackCurrentCommand::CPStackCurrentCommand(unsigned long* variable, unsigned long command)
    : mVariable(variable), mSaved(*variable)
{
    *mVariable = command;
}

CPStackCurrentCommand::~CPStackCurrentCommand()
{
    *mVariable = mSaved;
}
