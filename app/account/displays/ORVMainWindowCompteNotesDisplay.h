#pragma once
// The notes of an account shown in a main window ("Notes", display 2500):
// the notes module with a toolbar (the pop-up of note names and the new,
// delete, rename, date and time buttons) above the text of the note shown,
// and a "Notes" menu. The display keeps no state: coming back shows the
// note the module left. Leaving it stores the text being edited.

#include <memory>

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/account/treasury/ORVCompteNotes.h"

class CPImageButton;
class CPPopUpButton;
class CPViewToolbarView;

class ORVMainWindowCompteNotesDisplay : public ORVCompteNotes, public ORVMainWindowCompteDisplay_T<ORVCompteNotes> {
public:
    static constexpr short kDisplayID = 2500;
    static constexpr short kNotesMenu = 2700;

    ORVMainWindowCompteNotesDisplay(ORVMainWindow* window, short documentID, short displayID,
                                    CPContainerView* container, ORVCompte* account, int unused = 0);
    // Writes nothing: the note shown was stored as the display ended.
    ~ORVMainWindowCompteNotesDisplay() override;

    CPMenuButton* GetNotesPopUpMenu() override;
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    void InstallMenus() override;
    void UninstallMenus() override;
    ORVDisplayState* GetState() override { return nullptr; }
    void SetState(ORVDisplayState&) override {}

    using ORVCompteNotes::DoCommand;
    using ORVCompteNotes::GetCommandState;
    using ORVMainWindowCompteDisplay_T<ORVCompteNotes>::GetName;
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    ORVNotesView* GetNotesView() const { return mTextView.get(); }
    long GetNotesMenu() const { return mNotesMenu; }

protected:
    // The note shown is stored, on every road that ends the display (a
    // switch of displays, its account or group closing, the window or the
    // program closing); a failed write reaches whoever ends it.
    void ModuleEnding() override;

private:
    std::unique_ptr<CPViewToolbarView> mToolbar;
    CPPopUpButton* mPopUp = nullptr;  // the toolbar's
    std::unique_ptr<ORVNotesView> mTextView;
    long mNotesMenu = 0;
};
