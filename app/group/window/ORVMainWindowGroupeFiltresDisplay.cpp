/*
 * Shows a group's totals per filter as a table in a main window, with a strip of controls and a
 * hint or drill-down below. Choosing another sheet resets the lower part, switches the module,
 * empties a selection that belonged to the old sheet and tells the window which entry to mark. A
 * change of selection first has the strip's buttons refreshed, then chooses the sub-view. When a
 * drill-down is refused, the text passed to DisplayMessage goes into the hint.
 */
#include "app/group/window/ORVMainWindowGroupeFiltresDisplay.h"

#include "app/details/ORVDetailDisplayParts.h"
#include "app/displays/ORVTableSubViews.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"
#include "app/group/document/ORVUserPreferencesOf.h"

namespace {

constexpr ORVGroupeTableDisplayValues kGroupeFiltresValues{kORVUserFiltresPrintFormat, 5200, 5201, 34};
constexpr short kGroupeSetsLocalMenu = 144;
constexpr short kGroupeSetsWidth = 150;
constexpr long kGroupeFiltresKeepsItsPlace = 12;

}  // namespace

ORVMainWindowGroupeFiltresDisplay::ORVMainWindowGroupeFiltresDisplay(ORVMainWindow* window, short documentID,
                                                                     short displayID, CPContainerView* container,
                                                                     ORVUserPreferences& group, short setID)
    : ORVMainWindowGroupeTableDisplay_T<ORVUserFiltres>(kGroupeFiltresValues, window, documentID, displayID,
                                                        container, group, true)
{
    // mBuilt stays false during Build, so a sheet the module chooses while opening takes the short
    // way through SelectFiltersSet and leaves sub-view, selection and display list alone. Build is
    // called here because virtual calls reach this class's overrides only once the base
    // constructor is done.
    Build();
    mBuilt = true;
    if (setID != 0)
        SelectFiltersSet(setID);
}

ORVMainWindowGroupeFiltresDisplay::~ORVMainWindowGroupeFiltresDisplay()
{
    // The strip deletes the pop-up with its other controls.
    mSetsControl.reset();
    mSets = nullptr;
}

CPMenu* ORVMainWindowGroupeFiltresDisplay::GetFiltersSetPopUpMenu()
{
    // The pop-up button is itself the menu; null until AddToolbarItems has made it.
    return mSets;
}

void ORVMainWindowGroupeFiltresDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPWindow* shown = GetWindow();
    CPCommandHandler* handler = static_cast<ORVUserFiltres*>(this);
    // SelectionChanged broadcasts from this same module base, so the filter buttons given this
    // broadcaster hear it.
    CPBroadcaster* refresh = static_cast<ORVUserFiltres*>(this);
    mSets = new CPPopUpButton(kGroupeSetsLocalMenu, handler, nullptr, kFiltresMenuSelectCommand, shown, &toolbar, 1, 0,
                              CPViewToolbarPullDownButtonTop(), kGroupeSetsWidth, CPViewToolbarPullDownButtonHeight(),
                              kGroupeFiltresKeepsItsPlace, 0, 0);
    toolbar.AddControl(mSets, kORVViewToolbarLeft);
    mSetsControl = std::make_unique<CPMenuControlController>(mSets->GetPlatformMenuControl());
    // One pane number per button, from 3 up: five buttons take 3 to 7, and a sixth would get 8,
    // the number handed to the period items below.
    unsigned int pane = 3;
    for (const ORVFiltresButton& item : kORVFiltresButtons)
        toolbar.AddControl(ORVMakeToolbarImageButton(toolbar, shown, pane++, item.image, item.help, item.command,
                                                     handler, refresh),
                           kORVViewToolbarLeft);
    AddPeriodAndCurrencyItems(toolbar, 8);
    AddTableSizesItem(toolbar, 11);
}

void ORVMainWindowGroupeFiltresDisplay::SelectionChanged()
{
    static_cast<ORVUserFiltres*>(this)->BroadcastMessage(kCPCommandsChangedMessage, 1, nullptr);
    ChooseSubView();
}

ORVMainWindowDisplay* ORVMainWindowGroupeFiltresDisplay::MakeSubView(short subViewID, CPContainerView& container)
{
    // Emptied before the drill-down, which may fill it through DisplayMessage; otherwise the
    // reason for an earlier refusal would show under a new selection.
    CPStrClear(mMessage);
    if (ORVMainWindowDisplay* made = DrillDown(subViewID))
        return made;
    return ORVMakeTableHint(mMainWindow, mDocumentID, container, mMessage);
}

void ORVMainWindowGroupeFiltresDisplay::DisplayMessage(unsigned char* text)
{
    CPStrCopy(text, mMessage);
}

void ORVMainWindowGroupeFiltresDisplay::SelectFiltersSet(short id)
{
    if (!mBuilt) {
        // The module's own opening: the display shows what it chose.
        ORVUserFiltres::SelectFiltersSet(id);
        return;
    }
    // The hint replaces the detail before the sheet changes, so no detail of the old sheet stays
    // up during the switch.
    SetSubView(0, true);
    const short before = GetSetID();
    ORVUserFiltres::SelectFiltersSet(id);
    // Cells chosen in another sheet stand for none of this one's: the hint
    // shows, not the detail of whatever row now stands there.
    if (GetSetID() != before && mTable)
        if (CPTableSelection* selection = mTable->GetSelection())
            selection->ClearSelection();
    SelectionChanged();
    // Read back from the module instead of taken from id, so the entry marked is that of the sheet
    // it really holds. A sheet at place 3 gives 1301 + 3 = 1304; no sheet gives 1301 itself.
    const short shown = GetSetID();
    const short n = shown != 0 ? GetFiltersSets().GetResourceIndex(shown) : 0;
    if (mMainWindow)
        mMainWindow->RefreshSubDisplayList(kBaseDisplayID, static_cast<short>(kBaseDisplayID + n));
}

void ORVRegisterGroupeFiltresDisplays(ORVMainWindowRegistry& registry)
{
    // One maker serves the whole range of ids; the sheet to open comes from filterSet, where 0
    // keeps the one Build opened.
    registry.RegisterDisplays(ORVMainWindowGroupeFiltresDisplay::kBaseDisplayID,
                              ORVMainWindowGroupeFiltresDisplay::kLastDisplayID,
                              [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
                                  auto* group = ORVUserPreferencesOf(args.group);
                                  if (!group)
                                      return nullptr;
                                  return new ORVMainWindowGroupeFiltresDisplay(&args.window, args.documentID,
                                                                               args.displayID, args.container, *group,
                                                                               args.filterSet);
                              });
}
