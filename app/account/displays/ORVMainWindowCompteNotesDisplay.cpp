/*
 * Joins the account's notes module to a pane of the main window and gives it its controls. The
 * constructor makes the toolbar, the text view and the toolbar's controls, and starts the module
 * last, once all of them exist. The controls send their commands to the module, and
 * GetNotesPopUpMenu hands it the pop-up. ModuleEnding stores the text being edited, so it has to
 * run before the destructor deletes the text view.
 */
#include "app/account/displays/ORVMainWindowCompteNotesDisplay.h"

#include <iterator>

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr long kNoteFollowsWidth = 16;
constexpr long kNoteFollowsBoth = 48;
constexpr long kNoteKeepsItsPlace = 12;
// Both the toolbar's height and the text view's top: the toolbar takes 0 to 34 and the text starts
// at 34, so the two must change together.
constexpr short kNoteToolbarHeight = 34;
constexpr short kNotePopUpWidth = 200;
constexpr short kNoteEditItems = 130;

struct NoteNoteButton {
    const char* image;
    const char* toolTip;
    const char* title;
    unsigned long command;
};
// The order here is the order in which the buttons are added and numbered: the first gets pane 2,
// after the pop-up's 1, and the last gets pane 6.
constexpr NoteNoteButton kNoteNoteButtons[] = {
    {"vtb_add.tiff", "Ajouter une nouvelle note", nullptr, kNotesNewCommand},
    {"vtb_remove.tiff", "Supprimer la note", nullptr, kNotesDeleteCommand},
    {"vtb_label.tiff", "Renommer la note", "Renommer", kNotesRenameCommand},
    {"vtb_calendar.tiff", "Insérer la date courante", nullptr, kNotesInsertDateCommand},
    {"vtb_clock.tiff", "Insérer l'heure courante", nullptr, kNotesInsertTimeCommand},
};

}  // namespace

ORVMainWindowCompteNotesDisplay::ORVMainWindowCompteNotesDisplay(ORVMainWindow* window, short documentID,
                                                                 short displayID, CPContainerView* container,
                                                                 ORVCompte* account, int)
    : ORVCompteNotes(*account),
      ORVMainWindowCompteDisplay_T<ORVCompteNotes>(window, documentID, displayID, container, account, this)
{
    CPWindow* shown = ORVDisplayWindowOf(window);
    SetWindow(shown);
    mToolbar = std::make_unique<CPViewToolbarView>(shown, container, 21, 0, 0, -1, kNoteToolbarHeight, kNoteFollowsWidth,
                                                   false);
    mTextView = std::make_unique<ORVNotesView>(*account, *this, shown, container, 1, 0, kNoteToolbarHeight, -1, -1,
                                               kNoteFollowsBoth);
    AddToolbarItems(*mToolbar);
    ICompteNotes(shown);
}

ORVMainWindowCompteNotesDisplay::~ORVMainWindowCompteNotesDisplay()
{
    ORVRemoveMenu(mNotesMenu);
    // The text view was built with a reference to this object, so it goes while the notes module
    // is still whole.
    ORVDetachAndDelete(mTextView);
    // The toolbar owns the pop-up, so the pointer is only cleared; deleting it here as well would
    // free it twice.
    mPopUp = nullptr;
    ORVDetachAndDelete(mToolbar);
}

void ORVMainWindowCompteNotesDisplay::ModuleEnding()
{
    ORVCompteNotes::ModuleEnding();
    // The write comes last, so a failure in it cannot keep the module's own ending from having
    // run.
    SaveNote();
}

CPMenuButton* ORVMainWindowCompteNotesDisplay::GetNotesPopUpMenu()
{
    return mPopUp;
}

void ORVMainWindowCompteNotesDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPPaneContainer* window = ORVDisplayWindowOf(mMainWindow);
    // Both casts go through ORVCompteNotes, so commands reach the notes module and not the
    // display's other base.
    CPCommandHandler* module = static_cast<ORVCompteNotes*>(this);
    CPBroadcaster* broadcaster = static_cast<ORVCompteNotes*>(this);
    mPopUp = new CPPopUpButton(module, nullptr, kNotesMenuCommand, window, &toolbar, 1, 0,
                               CPViewToolbarPopUpButtonTop(), kNotePopUpWidth, CPViewToolbarPopUpButtonHeight(),
                               kNoteKeepsItsPlace, 0, 0);
    toolbar.AddControl(mPopUp, kORVViewToolbarLeft);
    unsigned char image[256];
    unsigned char toolTip[256];
    unsigned char title[256];
    unsigned int pane = 2;
    for (const NoteNoteButton& item : kNoteNoteButtons) {
        auto* button = new CPImageButton(
            CPUtf8ToPString(item.image, image), CPUtf8ToPString(item.toolTip, toolTip), module, broadcaster,
            item.command, window, &toolbar, pane++, 0, CPViewToolbarButtonTop(), CPViewToolbarImageButtonWidth(),
            CPViewToolbarButtonHeight(), kNoteKeepsItsPlace, kCPMomentaryButton,
            item.title ? CPUtf8ToPString(item.title, title) : nullptr, 0);
        toolbar.AddControl(button, kORVViewToolbarLeft);
    }
}

void ORVMainWindowCompteNotesDisplay::InstallMenus()
{
    ORVMainWindowCompteDisplay::InstallMenus();
    mNotesMenu = ORVInsertDisplayMenus(kNoteEditItems, kNotesMenu);
}

void ORVMainWindowCompteNotesDisplay::UninstallMenus()
{
    // The reverse of InstallMenus: the "Notes" menu was added after the base's menus and goes
    // before them.
    ORVRemoveDisplayMenus(mNotesMenu);
    ORVMainWindowCompteDisplay::UninstallMenus();
}
