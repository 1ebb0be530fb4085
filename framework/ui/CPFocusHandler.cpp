/*
 * Tracks the focus in one flag, false until BecomeFocus runs, and leaves every key unhandled.
 */
#include "framework/ui/CPFocusHandler.h"

void CPFocusHandler::BecomeFocus()
{
    mFocused = true;
}

void CPFocusHandler::LooseFocus()
{
    mFocused = false;
}

bool CPFocusHandler::HasFocus()
{
    return mFocused;
}

bool CPFocusHandler::HandleKeyDown(unsigned char, short)
{
    return false;
}
