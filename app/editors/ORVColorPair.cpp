/*
 * Lets the user pick one of the current group's named colours and keeps a check box and a coloured
 * name in step with the picked ID. A dialog's loop calls Update before it waits and offers the hit
 * to Handle, which clears the ID or opens the chooser; GetColorID gives the result. The group is
 * looked up at the time of use, and without one no colour is shown or chosen.
 */
#include "app/editors/ORVColorPair.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogItems.h"

namespace {

constexpr short kColorTitleList = 353;
constexpr short kColorTitleEntry = 2;

}  // namespace

bool ORVUserChooseColorDialog(short* colorID, RGBColor* color, unsigned char* name, unsigned char* key,
                              short* modifiers, Point* position)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    if (!group || !colorID)
        return false;
    unsigned char title[256];
    CPStrGet(kColorTitleList, kColorTitleEntry, title);
    short id = *colorID;
    unsigned char noKey = 0;
    short noModifiers = 0;
    CPChooseResourceSetDialog chooser(title, nullptr, &ORVUserStoreOf(*group).GetColors(), false, nullptr, false);
    if (!chooser.ChooseOneItem(&id, key ? key : &noKey, modifiers ? modifiers : &noModifiers, position))
        return false;
    RGBColor chosen{};
    unsigned char chosenName[256] = {0};
    // The chooser answers with an ID alone, so the colour and its name are fetched from the
    // group's document.
    ORVUserDocumentOf(*group).GetColor(id, &chosen, chosenName);
    *colorID = id;
    if (color)
        *color = chosen;
    if (name)
        CPStrCopy(chosenName, name);
    return true;
}

ORVColorPair::ORVColorPair(CPDialog& dialog, short box, short nameItem, short colorID, Point* position)
    : mDialog(dialog), mBox(box), mNameItem(nameItem), mColorID(colorID), mPosition(position)
{
    unsigned char name[256] = {0};
    RGBColor color{};
    ORVUserPreferences* group = ORVCurrentGroup();
    // If the ID cannot be looked up the name is left blank, but mColorID is kept and GetColorID
    // still returns it.
    if (mColorID > 0 && group && ORVUserDocumentOf(*group).GetColor(mColorID, &color, name))
        ShowColor(name, color);
    else
        mDialog.SetStaticItemText(mNameItem, name);
}

void ORVColorPair::Update()
{
    // The box follows the ID and not the click, so it goes off again after a chooser opened from
    // it is cancelled.
    CPDialogCheckBox(&mDialog, mBox).SetValue(mColorID > 0);
}

bool ORVColorPair::Handle(short hit)
{
    if (hit != mBox && hit != mNameItem)
        return false;
    // With colour 4 set, a hit on the box sets the ID to 0, while a hit on the name opens the
    // chooser on 4.
    if (hit == mBox && mColorID > 0) {
        mColorID = 0;
        const unsigned char empty[1] = {0};
        mDialog.SetStaticItemText(mNameItem, empty);
        return true;
    }
    short id = mColorID;
    RGBColor color{};
    unsigned char name[256] = {0};
    if (ORVUserChooseColorDialog(&id, &color, name, nullptr, nullptr, mPosition)) {
        mColorID = id;
        ShowColor(name, color);
    }
    // True after a cancel as well: the hit belonged to this pair and the caller has nothing more
    // to do with it.
    return true;
}

void ORVColorPair::ShowColor(const unsigned char* name, const RGBColor& color)
{
    mDialog.SetStaticItemText(mNameItem, name);
    // Without a host item the name is still shown, but its colour is not changed.
    if (CPDialogItemHost* item = mDialog.GetCocoaDialogItem(mNameItem))
        item->SetTextColour(color.red, color.green, color.blue);
}
