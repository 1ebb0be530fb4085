/*
 * Builds three form items, an image, a box and a tab view, each of them at once a framework view
 * and a CPFormViewItem. Each public constructor has the arranger turn the requested position into
 * a frame, then delegates to a private constructor that builds the view base from that frame, then
 * the item base, and last attaches the view as the item's pane. Boxes also act as arrangers: each
 * asks its parent for a type, so nesting decides the look. The tab view passes selection changes
 * on to the form.
 */
#include "framework/forms/CPFormContainerItems.h"

#include "framework/forms/CPFormItemPlacement.h"
#include "framework/forms/CPFormView.h"

// Image ---------------------------------------------------------------------------------

CPFormViewImage::CPFormViewImage(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* pictureName,
                                 unsigned int id, long left, long top, long width, long height, long resizing)
    : CPFormViewImage(form, arranger, pictureName, id, Place(arranger, kCPFormItemBox, left, top, width, height),
                      resizing)
{
}

// The frame arrives ready-made because the view base needs all four of its values. Calling Place
// in the public constructor runs it once, before any base exists.
CPFormViewImage::CPFormViewImage(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* pictureName,
                                 unsigned int id, const Rect& frame, long resizing)
    : CPImageView(pictureName, CPFormItemWindow(form), CPFormItemParent(arranger), id, frame.left, frame.top,
                  CPFrameWidth(frame), CPFrameHeight(frame), resizing),
      CPFormViewItem(form, arranger, id, kCPFormItemImage)
{
    // Attach takes this object as the pane, so it has to wait until both bases are constructed.
    // The second argument is null as the image is no control.
    Attach(this, nullptr);
}

// Box -----------------------------------------------------------------------------------

CPFormViewBox::CPFormViewBox(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* title,
                             unsigned int id, long left, long top, long width, long height, long resizing)
    : CPFormViewBox(form, arranger, title, id, Place(arranger, kCPFormItemBox, left, top, width, height), resizing)
{
}

CPFormViewBox::CPFormViewBox(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* title,
                             unsigned int id, const Rect& frame, long resizing)
    : CPBoxView(CPFormItemWindow(form), CPFormItemParent(arranger), id, frame.left, frame.top, CPFrameWidth(frame),
                CPFrameHeight(frame), resizing, arranger ? arranger->GetBoxType() : 0, title),
      CPFormViewItem(form, arranger, id, kCPFormItemBox)
{
    Attach(this, nullptr);
}

// The parent's answer is the type this box was itself given, so the answer here is one step on. In
// a form that answers 0, this box is of type 0 and answers 1; a box inside it is of type 1 and
// answers 2; the next is of type 2 and falls to the default, 0.
unsigned char CPFormViewBox::GetBoxType()
{
    CPFormViewItemsArranger* parent = GetParentArranger();
    if (!parent)
        return 0;
    switch (parent->GetBoxType()) {
        case 0: return 1;
        case 1: return 2;
        default: return 0;
    }
}

// Tab view ------------------------------------------------------------------------------

CPFormViewTab::CPFormViewTab(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, long left, long top,
                             long width, long height, long resizing)
    : CPFormViewTab(form, arranger, id, Place(arranger, kCPFormItemTab, left, top, width, height), resizing)
{
}

CPFormViewTab::CPFormViewTab(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, const Rect& frame,
                             long resizing)
    : CPTabView(CPFormItemWindow(form), CPFormItemParent(arranger), id, frame.left, frame.top, CPFrameWidth(frame),
                CPFrameHeight(frame), resizing),
      CPFormViewItem(form, arranger, id, kCPFormItemTab)
{
    Attach(this, nullptr);
}

// Selection changes that come before editing begins, such as those while the form is being filled,
// send no event.
void CPFormViewTab::HandleSelectionChanged()
{
    if (GetForm() && GetForm()->IsEditing())
        SendEvent(kCPFormEventSelectionChanged);
}
