#pragma once
// The maker of a business display built on the open group, for the
// display ids from `first` to `last`; nothing is made without a group.

#include "app/group/document/ORVGroupAccess.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"

template <class Display>
void ORVRegisterGroupeBusinessDisplay(ORVMainWindowRegistry& registry, short first, short last)
{
    registry.RegisterDisplays(first, last, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        auto* group = ORVUserPreferencesOf(args.group);
        if (!group)
            return nullptr;
        return new Display(&args.window, args.documentID, args.displayID, args.container, *group);
    });
}
