/*
 * Shows an account's filter sheets as a table under a toolbar, with one object serving as both
 * display and module. Construction runs in two phases split by mBuilt: while the table is being
 * built, a choice of sheet goes to the module alone, and afterwards it also resets the sub-view,
 * refreshes the controls and updates the sidebar. Explanations from the module are held in
 * mMessage until the sub-view is made. A single registered factory covers the whole range of
 * display numbers.
 */
#include "app/account/displays/ORVMainWindowCompteFiltresDisplay.h"

#include <utility>

#include "app/account/displays/ORVCompteDisplays.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr ORVCompteTableDisplayValues kFiltresValues{1009, 2600, 2601, 1, 0};
constexpr short kSetsLocalMenu = 144;
constexpr short kSetsWidth = 150;
constexpr long kFiltresKeepsItsPlace = 12;

}  // namespace

ORVMainWindowCompteFiltresDisplay::ORVMainWindowCompteFiltresDisplay(ORVMainWindow* window, short documentID,
                                                                     short displayID, CPContainerView* container,
                                                                     ORVCompte& compte, short setID)
    : ORVMainWindowCompteTableDisplay_T<ORVCompteFiltres>(kFiltresValues, window, documentID, displayID, container,
                                                          compte, true)
{
    // Build is called here and not from a base constructor, where virtual calls would not yet
    // reach this class's overrides such as AddToolbarItems and InitModule. The flag is set only
    // after it returns.
    Build();
    mBuilt = true;
    // The entry chosen in the sidebar decides the sheet, the stored one
    // only when they agree.
    if (GetCurrentSetID() != setID)
        SelectFiltersSet(setID);
}

// The controller was made from the pop-up's platform control, so it is let go before the base
// class's part of the display is torn down.
ORVMainWindowCompteFiltresDisplay::~ORVMainWindowCompteFiltresDisplay()
{
    // The toolbar deletes the pop-up with its other controls.
    mSetsControl.reset();
    mSets = nullptr;
}

void ORVMainWindowCompteFiltresDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPWindow* shown = mMainWindow ? mMainWindow->GetWindow() : nullptr;
    // Handler and broadcaster are this same object seen as its module, so the controls send their
    // commands to the module and listen to its broadcasts.
    CPCommandHandler* handler = static_cast<ORVCompteFiltres*>(this);
    CPBroadcaster* refresh = static_cast<ORVCompteFiltres*>(this);
    mSets = new CPPopUpButton(kSetsLocalMenu, handler, refresh, kFiltresMenuSelectCommand, shown, &toolbar, 1, 0,
                              CPViewToolbarPullDownButtonTop(), kSetsWidth, CPViewToolbarPullDownButtonHeight(),
                              kFiltresKeepsItsPlace, 0, 0);
    toolbar.AddControl(mSets, kORVViewToolbarLeft);
    // The controller wraps the control inside the pop-up, so the pop-up has to exist first.
    mSetsControl = std::make_unique<CPMenuControlController>(mSets->GetPlatformMenuControl());
    // Pane 1 is the pop-up's. The five filter buttons take 3 to 7, which leaves 8 free for the
    // period; one more button in the table would run into 8, and the two numbers passed below
    // would have to move.
    unsigned int pane = 3;
    for (const ORVFiltresButton& item : kORVFiltresButtons) {
        // Each buffer holds a Pascal string: one length byte and up to 255 characters.
        unsigned char image[256];
        unsigned char help[256];
        auto* button = new CPImageButton(CPUtf8ToPString(item.image, image), CPUtf8ToPString(item.help, help), handler,
                                         refresh, item.command, shown, &toolbar, pane++, 0, CPViewToolbarButtonTop(),
                                         CPViewToolbarImageButtonWidth(), CPViewToolbarButtonHeight(),
                                         kFiltresKeepsItsPlace, kCPMomentaryButton, nullptr, 0);
        toolbar.AddControl(button, kORVViewToolbarLeft);
    }
    AddPeriodAndCurrencyItems(toolbar, handler, 8);
    AddTableSizesItem(toolbar, 11);
}

void ORVMainWindowCompteFiltresDisplay::SelectionChanged()
{
    static_cast<ORVCompteFiltres*>(this)->BroadcastMessage(kCPCommandsChangedMessage, 1, nullptr);
    ORVMainWindowCompteTableDisplay_T<ORVCompteFiltres>::SelectionChanged();
}

ORVMainWindowDisplay* ORVMainWindowCompteFiltresDisplay::MakeSubView(short subViewID, CPContainerView& container)
{
    // Clearing comes first, so that an explanation left by an earlier drill-down is not shown for
    // this one. DrillDown can fill the message again through DisplayMessage before it returns
    // null.
    CPStrClear(mMessage);
    if (ORVMainWindowDisplay* made = DrillDown(subViewID))
        return made;
    return MakeMessage(container, mMessage);
}

void ORVMainWindowCompteFiltresDisplay::DisplayMessage(unsigned char* text)
{
    // The source comes first and the destination second. The text is only stored here; MakeSubView
    // passes it on when there is no display to show.
    CPStrCopy(text, mMessage);
}

void ORVMainWindowCompteFiltresDisplay::SelectFiltersSet(short id)
{
    if (!mBuilt) {
        // The module's own opening: the display shows what it chose.
        ORVCompteFiltres::SelectFiltersSet(id);
        return;
    }
    // The sub-view is reset before the sheet changes, so that nothing drilled down from the old
    // sheet stays below the new one.
    SetSubView(0, true);
    ORVCompteFiltres::SelectFiltersSet(id);
    SelectionChanged();
    // The number is read back from the module, since the sheet it shows may differ from the one
    // asked for. The base sheet gives n = 0 and display 2201; a sheet at index 3 gives 2204.
    const short shown = GetCurrentSetID();
    const short n = shown != 0 ? GetFiltersSetsSet().GetResourceIndex(shown) : 0;
    if (mMainWindow)
        mMainWindow->RefreshSubDisplayList(kBaseDisplayID, static_cast<short>(kBaseDisplayID + n));
}

void ORVRegisterCompteFiltresDisplays(ORVMainWindowRegistry& registry)
{
    // The sheet comes from args.filterSet and not from the display number, so one factory serves
    // the whole range. The range ends at 2299, which is index 98. Without an account no display is
    // made, as the constructor needs a reference to one.
    registry.RegisterDisplays(
        ORVMainWindowCompteFiltresDisplay::kBaseDisplayID, ORVMainWindowCompteFiltresDisplay::kLastDisplayID,
        [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
            ORVCompte* compte = ORVCompteOf(args.compte);
            if (!compte)
                return nullptr;
            return new ORVMainWindowCompteFiltresDisplay(&args.window, args.documentID, args.displayID, args.container,
                                                         *compte, args.filterSet);
        });
}
