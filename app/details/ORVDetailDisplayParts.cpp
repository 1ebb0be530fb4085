/*
 * Builds the command strip of a detail shown in a main window, and saves and restores what the
 * user sees there. The strip is filled in two passes around IDetail: AddItems before it,
 * AddListItems after it, because the second pass connects its buttons to the list IDetail has
 * made. The state functions are a pair that meet in ORVDisplayState and hand scroll position and
 * selection to a second pair working on a plain CPListView. Showing an operation in the register
 * leaves the detail, so it comes last in whatever calls it.
 */
#include "app/details/ORVDetailDisplayParts.h"

#include "app/account/document/ORVCompte.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/details/ORVDetail.h"
#include "app/details/ORVDetailFilter.h"
#include "app/details/ORVDetailListHeader.h"
#include "app/details/ORVDetailListView.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPListView.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPViewToolbarView.h"

#include <vector>

namespace {
// Shared by both button makers and the currency pop-up, so a change here affects all the strip's
// controls alike.
constexpr long kButtonKeepsItsPlace = 12;
constexpr short kPullDownButtonWidth = 46;
}  // namespace

CPImageButton* ORVMakeToolbarImageButton(CPViewToolbarView& toolbar, CPPaneContainer* window, unsigned int paneID,
                                         const char* picture, const char* help, unsigned long command,
                                         CPCommandHandler* handler, CPBroadcaster* broadcaster)
{
    // Pascal strings: a length byte, then up to 255 bytes of text, hence 256.
    // "vtb_detail_newWindow.png" starts with the byte 24. Picture and help need a buffer each
    // because both are arguments of the same constructor call; with one buffer the second
    // conversion would overwrite the first.
    unsigned char image[256];
    unsigned char tip[256];
    return new CPImageButton(CPUtf8ToPString(picture, image), CPUtf8ToPString(help, tip), handler, broadcaster, command,
                             window, &toolbar, paneID, 0, CPViewToolbarButtonTop(), CPViewToolbarImageButtonWidth(),
                             CPViewToolbarButtonHeight(), kButtonKeepsItsPlace, kCPMomentaryButton, nullptr, 0);
}

CPImagePullDownButton* ORVMakeToolbarPullDown(CPViewToolbarView& toolbar, CPPaneContainer* window, unsigned int paneID,
                                              const char* picture, const char* help, short menu, unsigned long command,
                                              CPCommandHandler* handler, CPBroadcaster* broadcaster)
{
    unsigned char image[256];
    unsigned char tip[256];
    return new CPImagePullDownButton(CPUtf8ToPString(picture, image), CPUtf8ToPString(help, tip), menu, handler,
                                     broadcaster, command, window, &toolbar, paneID, 0,
                                     CPViewToolbarPullDownButtonTop(), kPullDownButtonWidth,
                                     CPViewToolbarPullDownButtonHeight(), kButtonKeepsItsPlace, 0, 0);
}

// Rows are appended to the state's selection, not put in place of it, so this expects a newly made
// state, as ORVMakeDetailDisplayState gives it.
void ORVStoreListPlace(CPListView& list, ORVDisplayState& state)
{
    state.listScroll = static_cast<std::int32_t>(list.GetScrollPosition());
    std::vector<long> rows;
    list.GetSelection(rows);
    for (long row : rows)
        state.listSelection.AddItem(row);
}

void ORVRestoreListPlace(CPListView& list, const ORVDisplayState& state)
{
    list.ScrollTo(state.listScroll);
    std::vector<long> rows;
    // The state's array counts from 1: with rows 3 and 7 stored, n = 1 reads 3 and n = 2 reads 7.
    // With nothing stored the loop is skipped and an empty selection is set.
    for (unsigned int n = 1; n <= state.listSelection.GetNumItems(); ++n) {
        long row = 0;
        state.listSelection.GetArrayItem(n, &row);
        rows.push_back(row);
    }
    list.SetSelection(rows);
}

// The detail's strip -------------------------------------------------------------------

namespace {

constexpr long kStripFollowsWidth = 16;
constexpr long kAreaFollowsBoth = 48;
// Used twice, as the toolbar's height and as the area's top, so the two stay adjoining when it
// changes.
constexpr short kStripHeight = 34;
constexpr short kDetailDevisesWidth = 80;
constexpr short kNotesMenu = 141;
constexpr short kEnclosuresMenu = 142;
constexpr unsigned long kNoteCommand = 9012;
constexpr unsigned long kEnclosureCommand = 9011;
constexpr unsigned long kDetailDevisesCommand = 9200;
constexpr unsigned long kDetailDefaultColumns = 600;
constexpr short kRegisterDisplay = 2001;

}  // namespace

ORVDetailDisplayStrip::ORVDetailDisplayStrip(CPWindow* shown, CPContainerView* container)
    : mToolbar(
          std::make_unique<CPViewToolbarView>(shown, container, 1, 0, 0, -1, kStripHeight, kStripFollowsWidth, false)),
      mArea(std::make_unique<CPContainerView>(shown, container, 2, 0, kStripHeight, -1, -1, kAreaFollowsBoth))
{
}

ORVDetailDisplayStrip::~ORVDetailDisplayStrip()
{
    // The controls were made inside the toolbar and are not owned through these pointers, so they
    // are cleared before it goes and the getters cannot hand out a dead control. The explicit
    // deletions fix the order as well: left to themselves, the members would be destroyed in
    // reverse, the area before the strip.
    mSearchButton = nullptr;
    mWindowButton = nullptr;
    mNotesButton = nullptr;
    mEnclosuresButton = nullptr;
    mDevises = nullptr;
    ORVDetachAndDelete(mToolbar);
    ORVDetachAndDelete(mArea);
}

void ORVDetailDisplayStrip::AddItems(CPViewToolbarView& toolbar, CPWindow* shown, ORVDetail& detail,
                                     ORVUserDocumentInterface* group, const char* newWindowHelp)
{
    CPCommandHandler* handler = &detail;
    // With the search buttons, panes 1 and 2 are theirs and 3 and 4 belong to the pull-downs of
    // AddListItems, which leaves 5 for the pop-up.
    const unsigned int devisesPane = newWindowHelp ? 5 : 1;
    mColumnsPane = newWindowHelp ? 6 : 4;
    if (newWindowHelp) {
        CPBroadcaster* broadcaster = &detail;
        mSearchButton = ORVMakeToolbarImageButton(toolbar, shown, 1, "vtb_detail_selection.tiff",
                                                  "Modifier les critères de recherche", kNewSearch, handler,
                                                  broadcaster);
        toolbar.AddControl(mSearchButton, kORVViewToolbarLeft);
        mWindowButton = ORVMakeToolbarImageButton(toolbar, shown, 2, "vtb_detail_newWindow.png", newWindowHelp,
                                                  kNewWindow, handler, broadcaster);
        toolbar.AddControl(mWindowButton, kORVViewToolbarLeft);
    }
    // The pop-up takes the group by reference, so without a group it is not made and
    // GetDevisesControl returns null.
    if (group) {
        mDevises = new ORVDevisesPopUpButton(*group, handler, nullptr, kDetailDevisesCommand, shown, &toolbar,
                                             devisesPane, 0, CPViewToolbarPopUpButtonTop(), kDetailDevisesWidth,
                                             CPViewToolbarPopUpButtonHeight(), kButtonKeepsItsPlace, 0, 0);
        toolbar.AddControl(mDevises, kORVViewToolbarRight);
    }
}

void ORVDetailDisplayStrip::AddListItems(CPViewToolbarView& toolbar, CPWindow* shown, ORVDetail& detail)
{
    CPCommandHandler* handler = &detail;
    // Read only now because the list is the broadcaster of both pull-downs and the handler of the
    // columns button; earlier there would be no list to connect.
    ORVDetailListView* list = detail.GetListView();
    // Added after the search buttons and the currency pop-up, they stand to
    // their right and to its left.
    mNotesButton = ORVMakeToolbarPullDown(toolbar, shown, 3, "vtb_smallNote_arrow.tiff",
                                          "Associer des notes aux opérations", kNotesMenu, kNoteCommand, handler, list);
    toolbar.AddControl(mNotesButton, kORVViewToolbarLeft);
    mEnclosuresButton = ORVMakeToolbarPullDown(toolbar, shown, 4, "vtb_enclosure_arrow.tiff",
                                               "Associer des pièces jointes aux opérations", kEnclosuresMenu,
                                               kEnclosureCommand, handler, list);
    toolbar.AddControl(mEnclosuresButton, kORVViewToolbarLeft);
    toolbar.AddControl(ORVMakeToolbarImageButton(toolbar, shown, mColumnsPane, "vtb_list_default_columns.tiff",
                                                 "Présentation d'origine", kDetailDefaultColumns, list, nullptr),
                       kORVViewToolbarRight);
}

bool ORVDetailDisplayStrip::GetSearchCommandState(unsigned long command, bool* enabled)
{
    // For another command `enabled` is left untouched, so the caller can go on to ask elsewhere.
    if (command != kNewSearch && command != kNewWindow)
        return false;
    *enabled = true;
    return true;
}

bool ORVDetailDisplayStrip::DoSearchCommand(ORVDetail& detail, unsigned long command)
{
    if (command == kNewSearch)
        detail.DoNewDetail();
    else if (command == kNewWindow)
        detail.DoNewWindow();
    else
        return false;
    return true;
}

// The three getters are defined here because turning a button pointer into a CPControl pointer
// needs the full class, which the header only declares. Each returns null until its control has
// been added.
CPControl* ORVDetailDisplayStrip::GetDevisesControl() const
{
    return mDevises;
}

CPControl* ORVDetailDisplayStrip::GetNotesControl() const
{
    return mNotesButton;
}

CPControl* ORVDetailDisplayStrip::GetEnclosuresControl() const
{
    return mEnclosuresButton;
}

ORVDetailFilter& ORVMakePlainDetailFilter(bool sousOpsSeparees)
{
    constexpr unsigned short kEveryStatus = 7;
    constexpr MontantType kBothSigns = 2;
    constexpr TvaFilter kEveryVat = 2;
    // Allocated with new although returned as a reference, so it must be deleted or handed to a
    // detail that is told it owns its filter.
    return *new ORVDetailFilter(false, sousOpsSeparees, kEveryStatus, kBothSigns, kEveryVat);
}

// The detail's state -------------------------------------------------------------------

ORVDisplayState* ORVMakeDetailDisplayState(ORVDetail& detail)
{
    // Held by a unique_ptr while it is filled, so an exception on the way frees it; ownership
    // passes to the caller only at the release.
    auto state = std::make_unique<ORVDisplayState>();
    state->listColumns.Clear();
    state->listColumns.LoadArray(detail.GetListHeader().GetColumns());
    if (ORVDetailListView* list = detail.GetListView())
        ORVStoreListPlace(*list, *state);
    state->flag = detail.HasOwnSearch();
    if (detail.HasOwnSearch())
        state->selectionMask = std::make_shared<ORVSelectionMask>(detail.GetSearchMask());
    return state.release();
}

// The order matters. The search comes first because it decides which lines the list holds, and the
// stored selection is made of row numbers: restored before the search, rows 3 and 7 could end up
// on other lines. The list's place therefore comes last, after the columns too.
void ORVRestoreDetailDisplayState(ORVDetail& detail, ORVDisplayState& state)
{
    // The mask is only set for a detail with its own search, so both are tested before it is
    // dereferenced.
    if (state.flag && state.selectionMask)
        detail.DoNewDetail(*state.selectionMask);
    ORVDetailListHeader& header = detail.GetListHeader();
    header.GetColumns().Clear();
    header.GetColumns().LoadArray(state.listColumns);
    header.CheckColumns();
    if (ORVDetailListView* list = detail.GetListView())
        ORVRestoreListPlace(*list, state);
}

// The register -------------------------------------------------------------------------

bool ORVShowOperationInRegister(ORVMainWindow* window, ORVUserDocumentInterface* group, ORVCompte& account,
                                unsigned int operation)
{
    ORVCompteDocumentInterface& compte = account.AsDocument();
    short compteID = 0;
    short documentID = 0;
    // The order of the tests counts: GetCompteID fills compteID, which FindCompteDocumentID then
    // turns into the documentID used below. Everything that can refuse is checked here, before the
    // window is changed.
    if (!window || !group || !group->GetCompteID(compte, &compteID) ||
        !window->FindCompteDocumentID(compteID, &documentID))
        return false;
    window->SelectDocumentItem(documentID, false, false);
    if (ORVMainWindowDocumentsView* documents = window->GetDocumentsView())
        documents->SelectItemByID(documentID);
    window->SelectDisplay(kRegisterDisplay, false);
    // The display that asked may be gone from here on.
    if (account.GetOperationView())
        compte.ShowOperation(operation, true);
    else
        CPBeep();
    return true;
}
