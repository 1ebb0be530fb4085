/*
 * Ties a check box and a name text to one colour id, where any value above 0 counts as a set
 * colour. Handle changes the id and the text, and the box follows at the next Update.
 */
#include "app/business/records/ORVProColorChoice.h"

#include "app/application/ORVRecordDialogs.h"
#include "app/records/ORVUserInterface.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogItems.h"

ORVProColorChoice::ORVProColorChoice(CPDialog& dialog, short box, short nameItem, short colorID, Point* position)
    : mDialog(dialog), mBox(box), mNameItem(nameItem), mColorID(colorID), mPosition(position)
{
    // The name starts empty, so an id that cannot be looked up shows a blank text. The id itself
    // is kept, and the box will still be on.
    unsigned char name[256] = {0};
    RGBColor color{};
    if (mColorID > 0 && gUserPrefs && gUserPrefs->GetColor(mColorID, &color, name))
        ShowColor(name, color);
    else
        mDialog.SetStaticItemText(mNameItem, name);
}

void ORVProColorChoice::Update()
{
    CPDialogCheckBox(&mDialog, mBox).SetValue(mColorID > 0);
}

bool ORVProColorChoice::Handle(short hit)
{
    if (hit != mBox && hit != mNameItem)
        return false;
    // The box still shows what Update last set: the click is not taken.
    if (hit == mBox && mColorID > 0) {
        mColorID = 0;
        const unsigned char empty[1] = {0};
        mDialog.SetStaticItemText(mNameItem, empty);
        return true;
    }
    short id = mColorID;
    RGBColor color{};
    unsigned char name[256] = {0};
    // The chooser works on copies, so refusing it leaves the current colour alone. The click still
    // counts as handled.
    if (ORVChooseColorDialog(&id, &color, name, mPosition)) {
        mColorID = id;
        ShowColor(name, color);
    }
    return true;
}

void ORVProColorChoice::ShowColor(const unsigned char* name, const RGBColor& color)
{
    mDialog.SetStaticItemText(mNameItem, name);
    if (CPDialogItemHost* item = mDialog.GetCocoaDialogItem(mNameItem))
        item->SetTextColour(color.red, color.green, color.blue);
}
