#include "framework/core/CPMenuBar.h"

CPMenuBar* gMenuBar = nullptr;

namespace {
CPMenuBarHost* gHost = nullptr;
}

CPMenuBarHost* CPSetMenuBarHost(CPMenuBarHost* host)
{
    CPMenuBarHost* previous = gHost;
    gHost = host;
    return previous;
}

bool CPMenuBar::FindMenuItem(unsigned long command, long* menu, int* item)
{
    return gHost && gHost->FindMenuItem(command, menu, item);
}

bool CPMenuBar::GetMenuItemName(long menu, int item, unsigned char* out)
{
    return gHost && gHost->GetMenuItemName(menu, item, out);
}

bool CPMenuBar::SetMenuItemName(long menu, int item, const unsigned char* name)
{
    return gHost && gHost->SetMenuItemName(menu, item, name);
}
