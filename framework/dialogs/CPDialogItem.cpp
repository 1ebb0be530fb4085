#include "framework/dialogs/CPDialogItem.h"

#include "framework/dialogs/CPDialog.h"

CPDialogItem::CPDialogItem(CPDialog* dialog, short item) : mDialog(dialog), mItem(item), mPrevious(nullptr)
{
    if (mDialog != nullptr)
        mPrevious = mDialog->SetDialogItem(this, mItem);
}

CPDialogItem::~CPDialogItem()
{
    if (mDialog != nullptr)
        mDialog->SetDialogItem(mPrevious, mItem);
}

void CPDialogItem::Draw(CPGraphicEnv*, Rect) {}

bool CPDialogItem::CharFilter(short, unsigned char*)
{
    return true;
}

void CPDialogItem::UserValueChanged(int) {}
