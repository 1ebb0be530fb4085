#pragma once
// What the item views of a form are built with: the window and parent pane
// their arranger gives them, the size of their frame and their plain style.

#include "framework/core/CPGeometry.h"
#include "framework/forms/CPFormView.h"
#include "framework/forms/CPFormViewItemsArranger.h"
#include "framework/ui/CPControl.h"

inline constexpr CPControlStyle kCPFormItemPlainStyle = 0;

// The form's window; null without a form.
inline CPWindow* CPFormItemWindow(CPFormView* form)
{
    return form ? form->GetWindow() : nullptr;
}

// The pane the arranger places its items in; null without an arranger.
inline CPPane* CPFormItemParent(CPFormViewItemsArranger* arranger)
{
    return arranger ? arranger->GetPane() : nullptr;
}

inline long CPFrameWidth(const Rect& r)
{
    return r.right - r.left;
}

inline long CPFrameHeight(const Rect& r)
{
    return r.bottom - r.top;
}
