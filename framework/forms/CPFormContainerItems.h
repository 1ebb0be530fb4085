#pragma once
// Form items that are views rather than controls: a named picture, a titled
// box whose items are placed inside it, and a tab view whose tabs hold
// items. (The sub-form item is in CPFormViewItems.h.)
//
// Boxes alternate their look with their depth: a box placed in a form is of
// type 0, a box in that box 1, the next 2, then 0 again.

#include "framework/forms/CPFormViewItems.h"
#include "framework/ui/CPStandardViews.h"

// Placed by the rules of a box, reported as an image.
class CPFormViewImage : public CPImageView, public CPFormViewItem {
public:
    CPFormViewImage(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* pictureName,
                    unsigned int id, long left, long top, long width, long height, long resizing);

    CPPane* GetPane() override { return CPFormViewItem::GetPane(); }

private:
    CPFormViewImage(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* pictureName,
                    unsigned int id, const Rect& frame, long resizing);
};

class CPFormViewBox : public CPBoxView, public CPFormViewItem {
public:
    // The box takes the type that the arranger it stands in gives its boxes.
    CPFormViewBox(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* title, unsigned int id,
                  long left, long top, long width, long height, long resizing);

    CPPane* GetPane() override { return CPFormViewItem::GetPane(); }
    // The type of the boxes placed in this one: the next after the type
    // this box was given (0, 1, 2, then 0), 0 without an arranger.
    unsigned char GetBoxType() override;

private:
    CPFormViewBox(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* title, unsigned int id,
                  const Rect& frame, long resizing);
};

// Each pane placed in it becomes a tab of the pane's id; the form hears of
// a tab change (event 4) once editing has begun.
class CPFormViewTab : public CPTabView, public CPFormViewItem {
public:
    CPFormViewTab(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, long left, long top, long width,
                  long height, long resizing);

    CPPane* GetPane() override { return CPFormViewItem::GetPane(); }
    void HandleSelectionChanged() override;

private:
    CPFormViewTab(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, const Rect& frame,
                  long resizing);
};
