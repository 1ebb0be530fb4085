#pragma once
// A detail shown as a display of a main window: the detail D (the module)
// and the display base Base (built with the detail as its module) are the
// same object. A command strip (new search, new window, notes, enclosures,
// then on the right the display currency and the original columns) stands
// over the detail's area; its status line goes into the window's bottom
// band; the detail's "Édition" and "Détail" menus go with the display. A
// first showing asks for the criteria at once; coming back restores the
// criteria, columns, scroll position and selection. "Voir dans la Liste"
// shows the operation in the account's register of the same window.

#include <memory>
#include <utility>

#include "app/details/ORVDetail.h"
#include "app/details/ORVDetailDisplayParts.h"
#include "app/displays/ORVDocumentInterfaceOf.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPView.h"

class CPContainerView;
class ORVUserDocumentInterface;

template <class D, class Base>
class ORVMainWindowDetailDisplay_T : public D, public Base {
public:
    // The detail built with `detailArgs`, the display base with (window,
    // document, id, container, owner, the detail). `group` gives the
    // currency pop-up and lists the accounts shown in the register.
    template <class Owner, class... DetailArgs>
    ORVMainWindowDetailDisplay_T(ORVMainWindow* window, short documentID, short displayID, CPContainerView* container,
                                 Owner* owner, ORVUserDocumentInterface* group, const char* newWindowHelp,
                                 DetailArgs&&... detailArgs)
        : D(std::forward<DetailArgs>(detailArgs)...),
          Base(window, documentID, displayID, container, ORVDocumentInterfaceOf(owner), this),
          mGroup(group),
          mNewWindowHelp(newWindowHelp)
    {
        CPWindow* shown = window ? window->GetWindow() : nullptr;
        D::SetWindow(shown);
        mStrip = std::make_unique<ORVDetailDisplayStrip>(shown, container);
        AddToolbarItems(*mStrip->GetToolbar());
        D::IDetail(shown, mStrip->GetArea(), window ? window->GetBottomView() : nullptr);
        mStrip->AddListItems(*mStrip->GetToolbar(), shown, *this);
    }
    ~ORVMainWindowDetailDisplay_T() override
    {
        // The detail's views stand in the strip's area: they go first.
        D::DeleteAreaViews();
        mStrip.reset();
    }

    // 4400 and 4401 are always enabled here; the rest goes through the
    // display base, then the detail.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override
    {
        if (ORVDetailDisplayStrip::GetSearchCommandState(command, enabled))
            return true;
        return Base::GetCommandState(command, enabled, marked);
    }
    bool DoCommand(unsigned long command) override
    {
        if (ORVDetailDisplayStrip::DoSearchCommand(*this, command))
            return true;
        return Base::DoCommand(command);
    }
    bool HandleKeyDown(unsigned char key, short modifiers) override { return ORVDetail::HandleKeyDown(key, modifiers); }

    CPControl* GetDeviseMenuControl() override { return mStrip ? mStrip->GetDevisesControl() : nullptr; }
    CPControl* GetNotesPopUpMenuControl() override { return mStrip ? mStrip->GetNotesControl() : nullptr; }
    CPControl* GetEnclosuresPopUpMenuControl() override { return mStrip ? mStrip->GetEnclosuresControl() : nullptr; }
    // The account's register in this window, showing the operation; a
    // beep without a register, nothing for an account the group does not
    // list.
    using ORVDetail::DoUserShowLine;
    void DoUserShowLine(ORVCompte& compte, unsigned int operation) override
    {
        ORVShowOperationInRegister(Base::GetMainWindow(), mGroup, compte, operation);
    }

    void InstallMenus() override
    {
        Base::InstallMenus();
        D::InstallDetailMenus();
    }
    void UninstallMenus() override
    {
        D::RemoveDetailMenus();
        Base::UninstallMenus();
    }
    void AddToolbarItems(CPViewToolbarView& toolbar) override
    {
        if (mStrip)
            mStrip->AddItems(toolbar, D::GetWindow(), *this, mGroup, mNewWindowHelp);
    }
    // The criteria asked at once.
    void DefaultState() override { D::DoNewDetail(); }
    // Criteria, columns, scroll position and selection.
    ORVDisplayState* GetState() override { return ORVMakeDetailDisplayState(*this); }
    void SetState(ORVDisplayState& state) override { ORVRestoreDetailDisplayState(*this, state); }

    CPViewToolbarView* GetToolbar() const { return mStrip ? mStrip->GetToolbar() : nullptr; }
    CPContainerView* GetContent() const { return mStrip ? mStrip->GetArea() : nullptr; }

private:
    ORVUserDocumentInterface* mGroup;  // not owned
    const char* mNewWindowHelp;
    std::unique_ptr<ORVDetailDisplayStrip> mStrip;
};
