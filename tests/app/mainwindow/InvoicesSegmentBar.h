#pragma once
// The invoices family's segment bar as the business displays make it: two
// tabs, "Devis / BL / Factures" (3012, shown for the family's main display
// 3011) and "Articles" (3013).

#include "app/mainwindow/ORVMainWindowItems.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "framework/core/CPBridge.h"

class InvoicesSegmentBar : public ORVMainWindowSegmentTopView {
public:
    explicit InvoicesSegmentBar(const ORVSegmentBarMakeArgs& args)
        : ORVMainWindowSegmentTopView(args.window, 3011, args.displayID == 3011 ? 3012 : args.displayID,
                                      args.paneWindow, args.parent, args.paneID, args.left, args.top, args.width,
                                      args.height, args.resizing)
    {
        unsigned char title[256];
        AddDisplay(CPUtf8ToPString("Devis / BL / Factures", title), 3012);
        AddDisplay(CPUtf8ToPString("Articles", title), 3013);
        SelectDisplay(mDisplayID);
    }
};
