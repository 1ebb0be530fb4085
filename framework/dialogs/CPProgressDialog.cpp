#include "framework/dialogs/CPProgressDialog.h"

#include "framework/dialogs/CPDialogHost.h"
#include "framework/drawing/CPDrawingPlatform.h"

#include <algorithm>

CPProgressBarDialogItem::CPProgressBarDialogItem(CPDialog* dialog, short item, short value)
    : CPDialogControlItem(dialog, item)
{
    SetValue(value);
}

void CPProgressBarDialogItem::SetValue(short value)
{
    if (CPDialogItemHost* bar = GetCocoaDialogItem())
        bar->SetValue(value);
}

short CPProgressBarDialogItem::GetValue() const
{
    const CPDialogItemHost* bar = GetCocoaDialogItem();
    return bar ? static_cast<short>(bar->GetValue()) : 0;
}

// No default or cancel item, and the description's title.
CPProgressDialog::CPProgressDialog(const unsigned char* text, short value)
    : CPDialog(kDialogID, nullptr, nullptr, 0, 0, 0, 0, 0), mBar(this, kBarItem, value)
{
    SetStaticItemText(kMessageItem, text);
}

void CPProgressDialog::SetValue(short percent)
{
    mBar.SetValue(std::clamp<short>(percent, 0, 100));
    if (mShown)
        Draw();
}

void CPProgressDialog::SetMessage(const unsigned char* text)
{
    SetStaticItemText(kMessageItem, text);
    if (mShown)
        Draw();
}

void CPProgressDialog::Show()
{
    if (mShown)
        return;
    mShown = true;
    CPDialog::Show();
    Draw();
}

void CPProgressDialog::SetCursor(int cursor)
{
    CPSetCursor(cursor);
}
