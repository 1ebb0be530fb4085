/*
 * Fills a main window registry with the business sections in two separate passes, one for the
 * segment bars and one for the displays. The bars go through one template that ties a class's
 * section id to a function able to build it. The displays are left to one registration function
 * per family, each given the same registry. Registering a bar builds none: its constructor runs
 * only when the registered function is called.
 */
#include "app/business/displays/ORVBusinessDisplays.h"

#include "app/business/displays/ORVBusinessSegmentBars.h"
#include "app/business/displays/ORVBusinessTables.h"
#include "app/business/displays/ORVMainWindowGroupeAffairesDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeAffectationsDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeAutresTiersParMoisDisplay.h"
#include "app/business/displays/ORVMainWindowGroupeEncoursDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeLivresDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeRecettesDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeClientsParMoisDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeTableauDeBordDisplay.h"
#include "app/business/displays/ORVMainWindowGroupeTiersDisplays.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"

namespace {

// Bar must offer a static kSectionID and a constructor taking the ten arguments below in that
// order; a class that lacks either fails to compile at its RegisterBar line.
template <class Bar>
void RegisterBar(ORVMainWindowRegistry& registry)
{
    registry.RegisterSegmentBar(Bar::kSectionID, [](const ORVSegmentBarMakeArgs& args) -> ORVMainWindowSegmentTopView* {
        // args.displayID may differ from kSectionID: the bar's constructor works out from it which
        // segment to select. Nothing here keeps or deletes the new bar.
        return new Bar(args.window, args.displayID, args.paneWindow, args.parent, args.paneID, args.left, args.top,
                       args.width, args.height, args.resizing);
    });
}

}  // namespace

void ORVRegisterBusinessSegmentBars(ORVMainWindowRegistry& registry)
{
    // Each line makes its own builder function, so a new section needs its bar class and a line
    // here.
    RegisterBar<ORVMainWindowFacturesSegmentTopView>(registry);
    RegisterBar<ORVMainWindowVentesSegmentTopView>(registry);
    RegisterBar<ORVMainWindowClientsSegmentTopView>(registry);
    RegisterBar<ORVMainWindowFournisseursSegmentTopView>(registry);
    RegisterBar<ORVMainWindowAutresTiersSegmentTopView>(registry);
    RegisterBar<ORVMainWindowAffairesSegmentTopView>(registry);
    RegisterBar<ORVMainWindowAffectationsSegmentTopView>(registry);
    RegisterBar<ORVMainWindowRecettesSegmentTopView>(registry);
    RegisterBar<ORVMainWindowDepensesSegmentTopView>(registry);
    RegisterBar<ORVMainWindowResultatSegmentTopView>(registry);
    RegisterBar<ORVMainWindowBudgetSegmentTopView>(registry);
    // The main window has no display of the closing section, so it never
    // asks for this one.
    RegisterBar<ORVMainWindowClotureSegmentTopView>(registry);
}

void ORVRegisterBusinessDisplays(ORVMainWindowRegistry& registry)
{
    ORVRegisterGroupeTableauDeBordDisplay(registry);
    ORVRegisterGroupeBusinessTables(registry);
    ORVRegisterGroupeTiersDisplays(registry);
    ORVRegisterGroupeAutresTiersParMoisDisplay(registry);
    ORVRegisterGroupeRecettesDisplays(registry);
    ORVRegisterGroupeEncoursDisplays(registry);
    ORVRegisterGroupeAffectationsDisplays(registry);
    ORVRegisterGroupeClientsParMoisDisplays(registry);
    ORVRegisterGroupeAffairesDisplays(registry);
    ORVRegisterGroupeLivresDisplays(registry);
}
