#pragma once
// Taking an owned pane out of the pane tree before deleting it.

#include <memory>

template <class Pane>
void ORVDetachAndDelete(std::unique_ptr<Pane>& pane)
{
    if (pane) {
        pane->DetachFromParent();
        pane.reset();
    }
}
