#pragma once
// The colour of a record as its editors show it: a check box "Couleur :"
// and a static text holding the colour's name drawn in that colour; and
// the chooser of the group's named colours both open.

#include "framework/core/CPGeometry.h"
#include "framework/drawing/CPDrawingTypes.h"

class CPDialog;

// A choose-one list of the current group's colours by name, titled "Nom de
// la couleur ?", opened on *colorID at `position`. True when a colour was
// chosen: *colorID, `color` and `name` (256 bytes) then hold it. `key` and
// `modifiers` carry the list's typing navigation (both may be null).
bool ORVUserChooseColorDialog(short* colorID, RGBColor* color, unsigned char* name, unsigned char* key,
                              short* modifiers, Point* position);

// The pair of items `box` and `nameItem` of a dialog over a colour ID.
class ORVColorPair {
public:
    ORVColorPair(CPDialog& dialog, short box, short nameItem, short colorID, Point* position);

    // Before each wait: the box is on while a colour is set.
    void Update();
    // A click on the box or the name: on, the colour goes; off (or the
    // name), the chooser opens. False for any other item.
    bool Handle(short hit);
    short GetColorID() const { return mColorID; }

private:
    void ShowColor(const unsigned char* name, const RGBColor& color);

    CPDialog& mDialog;
    short mBox;
    short mNameItem;
    short mColorID;
    Point* mPosition;
};
