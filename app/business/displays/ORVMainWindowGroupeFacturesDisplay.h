#pragma once
// The group's quotes, delivery notes and invoices in a main window
// (displays 3011 and 3012, under the invoices bar): the invoices module's
// list with its corner button below a 34-pixel strip, and the module's
// totals line in the window's bottom band. The strip holds, from the left,
// new invoice, the selections, customers and colours pull-downs, open,
// print, the notes and enclosures pull-downs, mail and, when the web shop
// makes the invoices, its import; from the right the display currency and
// the original columns. The module reads and fills those controls through
// the host operations below. While current, menu 2 holds the invoices'
// edit items and "Factures" stands before menu 3.
//
// A filter another display leaves in the window (SetFacturesDetail) is
// taken once, when this display is shown; otherwise the list comes back as
// the group saved it.

#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/invoicing/ORVUserFacturesMenus.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

#include <memory>

class CPImagePullDownButton;
class CPMenu;
class CPMenuControlController;
class CPViewToolbarView;
class ORVDevisesPopUpButton;
class ORVMainWindowRegistry;
class ORVUserFacturesBottomView;
class ORVUserFacturesDisplayView;
class ORVUserFacturesView;

class ORVMainWindowGroupeFacturesDisplay : public ORVUserFactures,
                                           public ORVMainWindowGroupeDisplay_T<ORVUserFactures> {
public:
    static constexpr short kSectionDisplayID = kORVGroupeFacturesSectionDisplay;
    static constexpr short kDisplayID = kORVGroupeFacturesDisplay;

    ORVMainWindowGroupeFacturesDisplay(ORVMainWindow* window, short documentID, short displayID,
                                       CPContainerView* container, ORVUserPreferences& group);
    // The bottom line, the corner, the list and the strip, then the module.
    ~ORVMainWindowGroupeFacturesDisplay() override;

    // The module's host: the strip's controls and their menus; none for a
    // control the strip does not have.
    CPMenuControlController* GetDeviseMenuControl() override;
    CPMenuControlController* GetNotesPopUpMenuControl() override;
    CPMenuControlController* GetEnclosuresPopUpMenuControl() override;
    CPMenuControlController* GetSelectionsMenuControl() override;
    CPMenu* GetSelectionsMenu() override;
    CPMenuControlController* GetColorsMenuControl() override;
    CPMenu* GetColorsMenu() override;
    CPMenuControlController* GetClientsMenuControl() override;
    CPMenu* GetClientsMenu() override;
    virtual CPMenu* GetDeviseMenu();
    // The strip has neither a new-document nor an actions control.
    virtual CPMenuControlController* GetNewDocumentMenuControl() { return nullptr; }
    virtual CPMenu* GetNewDocumentMenu() { return nullptr; }
    virtual CPMenu* GetNotesPopUpMenu();
    virtual CPMenu* GetEnclosuresPopUpMenu();
    virtual CPMenuControlController* GetActionsMenuControl() { return nullptr; }

    // Eleven controls, twelve with the web shop's import.
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // The group's menus, then the invoices' (menu 2 from their edit items,
    // "Factures" before menu 3); leaving gives menu 2 its plain items back.
    void InstallMenus() override;
    void UninstallMenus() override;
    // A filter left in the window first; else every document with the
    // Option key held, else the list the group saved (every document when
    // none); then the list's end.
    void DefaultState() override;
    // A filter left in the window alone; else the saved list with its
    // scroll position and selection, or every document at that position.
    void SetState(ORVDisplayState& state) override;
    // The list saved with the group, its scroll position and selection.
    ORVDisplayState* GetState() override;

    using ORVMainWindowGroupeDisplay_T<ORVUserFactures>::DoCommand;
    using ORVMainWindowGroupeDisplay_T<ORVUserFactures>::GetCommandState;
    using ORVMainWindowGroupeDisplay_T<ORVUserFactures>::HandleKeyDown;
    using ORVMainWindowGroupeDisplay_T<ORVUserFactures>::GetName;

    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    ORVUserFacturesView* GetList() const { return mList.get(); }
    ORVUserFacturesDisplayView* GetCorner() const { return mCorner.get(); }
    ORVUserFacturesBottomView* GetStatusView() const { return mBottom.get(); }

private:
    // The filter the window holds, shown; false when it holds none.
    bool ShowRequestedDetail();

    ORVUserPreferences& mGroupe;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ORVUserFacturesView> mList;
    std::unique_ptr<ORVUserFacturesDisplayView> mCorner;
    std::unique_ptr<ORVUserFacturesBottomView> mBottom;
    // The strip's controls, which the strip owns.
    ORVDevisesPopUpButton* mDevises = nullptr;
    CPImagePullDownButton* mSelections = nullptr;
    CPImagePullDownButton* mClients = nullptr;
    CPImagePullDownButton* mColors = nullptr;
    CPImagePullDownButton* mNotes = nullptr;
    CPImagePullDownButton* mEnclosures = nullptr;
    // What the module reads the controls through.
    std::unique_ptr<CPMenuControlController> mDevisesControl;
    std::unique_ptr<CPMenuControlController> mSelectionsControl;
    std::unique_ptr<CPMenuControlController> mClientsControl;
    std::unique_ptr<CPMenuControlController> mColorsControl;
    std::unique_ptr<CPMenuControlController> mNotesControl;
    std::unique_ptr<CPMenuControlController> mEnclosuresControl;
    ORVUserFacturesMenus mMenus;
};

// The invoices display's maker for 3011 and 3012.
void ORVRegisterGroupeFacturesDisplay(ORVMainWindowRegistry& registry);
