/*
 * Climbs from the pane's view through its superviews to learn whether it shows, then has that view
 * make the environment.
 */
#include "framework/ui/CPGraphicContextBuilder.h"

#include "framework/drawing/CPGraphicEnv.h"
#include "framework/ui/CPPane.h"
#include "framework/ui/CPPaneHost.h"

namespace {

bool IsShown(const CPHostView& view)
{
    for (const CPHostView* v = &view; v; v = v->Superview())
        if (v->IsHidden())
            return false;
    return true;
}

}  // namespace

CPGraphicContextBuilder::CPGraphicContextBuilder(CPPane* pane)
{
    CPHostView* view = pane ? pane->GetCocoaView() : nullptr;
    // Without a view both members keep their defaults, so CanDraw answers false and the
    // environment is null.
    if (!view)
        return;
    mCanDraw = IsShown(*view);
    mEnv = view->MakeGraphicEnv();
}

CPGraphicContextBuilder::~CPGraphicContextBuilder() = default;
