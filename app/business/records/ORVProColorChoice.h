#pragma once
// The colour of a business record as its dialog shows it: a check box that
// is on while a colour is set and a static text with the colour's name
// drawn in that colour. The chooser is the record-dialog service's.

#include "framework/core/CPGeometry.h"
#include "framework/drawing/CPDrawingTypes.h"

class CPDialog;

class ORVProColorChoice {
public:
    // Shows the name of `colorID` when the current group knows that colour.
    ORVProColorChoice(CPDialog& dialog, short box, short nameItem, short colorID, Point* position);

    // At each pass: the box is on while a colour is set.
    void Update();
    // A click on the box while it is on removes the colour; a click on it
    // while it is off, or on the name, opens the chooser. False, nothing
    // done, for any other item.
    bool Handle(short hit);
    short GetColorID() const { return mColorID; }

private:
    void ShowColor(const unsigned char* name, const RGBColor& color);

    CPDialog& mDialog;
    short mBox;
    short mNameItem;
    short mColorID;
    Point* mPosition;  // not owned
};
