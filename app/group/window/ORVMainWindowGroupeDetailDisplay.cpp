#include "app/group/window/ORVMainWindowGroupeDetailDisplay.h"

#include "app/account/document/ORVCompte.h"
#include "app/details/ORVDetailListHeader.h"
#include "app/group/window/ORVGroupeDisplayParts.h"
#include "app/details/ORVDetailListView.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

#include <vector>

namespace {

constexpr long kStripFollowsWidth = 16;
constexpr long kContentFollowsBoth = 48;
constexpr long kControlKeepsItsPlace = 12;
constexpr short kStripHeight = 34;
constexpr short kDetailPullDownWidth = 46;
constexpr short kDetailDevisesWidth = 80;
constexpr short kNotesMenu = 141;
constexpr short kEnclosuresMenu = 142;
constexpr unsigned long kNoteCommand = 9012;
constexpr unsigned long kEnclosureCommand = 9011;
constexpr unsigned long kDetailDevisesCommand = 9200;
constexpr unsigned long kDetailDefaultColumns = 600;

CPWindow* ShownIn(ORVMainWindow* window)
{
    return window ? window->GetWindow() : nullptr;
}

}  // namespace

ORVMainWindowGroupeDetailDisplay::ORVMainWindowGroupeDetailDisplay(ORVMainWindow* window, short documentID,
                                                                   short displayID, CPContainerView* container,
                                                                   ORVUserPreferences& group, ORVDetailFilter& filter,
                                                                   bool ownsFilter, const char* newWindowHelp)
    : ORVUserDetail(group, group.GetWindowOwnerSupervisor(), &group.GetModelObject(), filter, group.GetDeviseRef(),
                    group.GetDeviseRef(), kTotauxBySign, group.GetWindowPos(), group.GetPageSetup(), ownsFilter),
      ORVMainWindowGroupeDisplay_T<ORVUserDetail>(window, documentID, displayID, container, &group, this),
      mNewWindowHelp(newWindowHelp)
{
    CPWindow* shown = ShownIn(window);
    SetWindow(shown);
    mToolbar = std::make_unique<CPViewToolbarView>(shown, container, 1, 0, 0, -1, kStripHeight, kStripFollowsWidth,
                                                   false);
    mContent = std::make_unique<CPContainerView>(shown, container, 2, 0, kStripHeight, -1, -1, kContentFollowsBoth);
    AddToolbarItems(*mToolbar);
    IDetail(shown, mContent.get(), window ? window->GetBottomView() : nullptr);
}

ORVMainWindowGroupeDetailDisplay::~ORVMainWindowGroupeDetailDisplay()
{
    // The detail's views stand in the content container: they go first.
    for (CPPane** view : {&mTotauxView, &mListView, &mDisplayView}) {
        if (CPPane* pane = *view) {
            *view = nullptr;
            pane->DetachFromParent();
            delete pane;
        }
    }
    mSearchButton = nullptr;
    mWindowButton = nullptr;
    mNotesButton = nullptr;
    mEnclosuresButton = nullptr;
    mDevises = nullptr;
    ORVDetachAndDelete(mToolbar);
    ORVDetachAndDelete(mContent);
}

bool ORVMainWindowGroupeDetailDisplay::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    if (command == kNewSearch || command == kNewWindow) {
        *enabled = true;
        return true;
    }
    return ORVMainWindowGroupeDisplay_T<ORVUserDetail>::GetCommandState(command, enabled, marked);
}

bool ORVMainWindowGroupeDetailDisplay::DoCommand(unsigned long command)
{
    if (command == kNewSearch) {
        DoNewDetail();
        return true;
    }
    if (command == kNewWindow) {
        DoNewWindow();
        return true;
    }
    return ORVMainWindowGroupeDisplay_T<ORVUserDetail>::DoCommand(command);
}

bool ORVMainWindowGroupeDetailDisplay::HandleKeyDown(unsigned char key, short modifiers)
{
    return ORVDetail::HandleKeyDown(key, modifiers);
}

CPControl* ORVMainWindowGroupeDetailDisplay::GetDeviseMenuControl()
{
    return mDevises;
}

CPControl* ORVMainWindowGroupeDetailDisplay::GetNotesPopUpMenuControl()
{
    return mNotesButton;
}

CPControl* ORVMainWindowGroupeDetailDisplay::GetEnclosuresPopUpMenuControl()
{
    return mEnclosuresButton;
}

void ORVMainWindowGroupeDetailDisplay::DoUserShowLine(ORVCompte& compte, unsigned int operation)
{
    // Selecting the register replaces this display: only these copies are
    // used once it is selected.
    ORVCompteDocumentInterface& account = compte;
    const unsigned int position = operation;
    ORVMainWindow* window = GetMainWindow();
    short compteID = 0;
    short documentID = 0;
    if (!window || !ORVUserDetail::GetGroupe().GetCompteID(account, &compteID) ||
        !window->FindCompteDocumentID(compteID, &documentID))
        return;
    window->SelectDocumentItem(documentID, false, false);
    if (ORVMainWindowDocumentsView* documents = window->GetDocumentsView())
        documents->SelectItemByID(documentID);
    window->SelectDisplay(kRegisterDisplay, false);
    if (account.GetCompteList())
        account.ShowOperation(position, true);
    else
        CPBeep();
}

void ORVMainWindowGroupeDetailDisplay::InstallMenus()
{
    ORVMainWindowGroupeDisplay::InstallMenus();
    InstallDetailMenus();
}

void ORVMainWindowGroupeDetailDisplay::UninstallMenus()
{
    RemoveDetailMenus();
    ORVMainWindowGroupeDisplay::UninstallMenus();
}

void ORVMainWindowGroupeDetailDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPCommandHandler* handler = static_cast<ORVDetail*>(this);
    CPBroadcaster* broadcaster = static_cast<ORVDetail*>(this);
    CPWindow* window = GetWindow();
    const auto button = [&](unsigned int id, const char* picture, const char* help, unsigned long command,
                            CPCommandHandler* target, CPBroadcaster* from) {
        return ORVMakeToolbarImageButton(toolbar, window, id, picture, help, command, target, from);
    };
    const auto pullDown = [&](unsigned int id, const char* picture, const char* help, short menu,
                              unsigned long command) {
        return ORVMakeToolbarPullDown(toolbar, window, id, picture, help, menu, command, handler, GetListView());
    };
    mSearchButton = button(1, "vtb_detail_selection.tiff", "Modifier les critères de recherche", kNewSearch, handler,
                           broadcaster);
    toolbar.AddControl(mSearchButton, kORVViewToolbarLeft);
    mWindowButton = button(2, "vtb_detail_newWindow.png", mNewWindowHelp, kNewWindow, handler, broadcaster);
    toolbar.AddControl(mWindowButton, kORVViewToolbarLeft);
    mNotesButton = pullDown(3, "vtb_smallNote_arrow.tiff", "Associer des notes aux opérations", kNotesMenu,
                            kNoteCommand);
    toolbar.AddControl(mNotesButton, kORVViewToolbarLeft);
    mEnclosuresButton = pullDown(4, "vtb_enclosure_arrow.tiff", "Associer des pièces jointes aux opérations",
                                 kEnclosuresMenu, kEnclosureCommand);
    toolbar.AddControl(mEnclosuresButton, kORVViewToolbarLeft);
    mDevises = new ORVDevisesPopUpButton(ORVUserDetail::GetGroupe(), handler, nullptr, kDetailDevisesCommand, window, &toolbar, 5, 0,
                                         CPViewToolbarPopUpButtonTop(), kDetailDevisesWidth,
                                         CPViewToolbarPopUpButtonHeight(), kControlKeepsItsPlace, 0, 0);
    toolbar.AddControl(mDevises, kORVViewToolbarRight);
    toolbar.AddControl(button(6, "vtb_list_default_columns.tiff", "Présentation d'origine", kDetailDefaultColumns,
                              GetListView(), nullptr),
                       kORVViewToolbarRight);
}

void ORVMainWindowGroupeDetailDisplay::DefaultState()
{
    DoNewDetail();
}

ORVDisplayState* ORVMainWindowGroupeDetailDisplay::GetState()
{
    auto state = std::make_unique<ORVDisplayState>();
    state->listColumns.Clear();
    state->listColumns.LoadArray(GetListHeader().GetColumns());
    if (ORVDetailListView* list = GetListView())
        ORVStoreListPlace(*list, *state);
    state->flag = HasOwnSearch();
    if (HasOwnSearch())
        state->selectionMask = std::make_shared<ORVSelectionMask>(GetSearchMask());
    return state.release();
}

void ORVMainWindowGroupeDetailDisplay::SetState(ORVDisplayState& state)
{
    if (state.flag && state.selectionMask)
        DoNewDetail(*state.selectionMask);
    ORVDetailListHeader& header = GetListHeader();
    header.GetColumns().Clear();
    header.GetColumns().LoadArray(state.listColumns);
    header.CheckColumns();
    if (ORVDetailListView* list = GetListView())
        ORVRestoreListPlace(*list, state);
}

ORVMainWindowGroupeFindDisplay::ORVMainWindowGroupeFindDisplay(ORVMainWindow* window, short documentID,
                                                               short displayID, CPContainerView* container,
                                                               ORVUserPreferences& group, ORVDetailFilter& filter,
                                                               bool ownsFilter)
    : ORVMainWindowGroupeDetailDisplay(window, documentID, displayID, container, group, filter, ownsFilter,
                                       "Ouvrir une nouvelle fenêtre de Recherche")
{
}
