#pragma once
// A form: a scrolling view of typed items (CPFormViewItems.h) placed by its
// arranger. An application form derives from it, creates its items in its
// constructor and moves values between them and its data in LoadData,
// SaveData and LoadDefault. The base runs the editing cycle: begin, change
// tracking, validity, OK, cancel and defaults, and answers the states of
// their commands; after every item event it broadcasts 'CMDN' 1 so that
// the buttons follow.
//
// CPFormViewDialog shows one form in a modal window; CPFormViewDialog_T
// builds it for a form class.

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCommand.h"
#include "framework/forms/CPFormViewItems.h"
#include "framework/ui/CPScrollingView.h"
#include "framework/ui/CPWindow.h"
#include "framework/ui/CPWindowOwner.h"

#include <memory>

// The form commands.
inline constexpr unsigned long kCPFormOKCommand = 800;
inline constexpr unsigned long kCPFormCancelCommand = 801;
inline constexpr unsigned long kCPFormDefaultCommand = 804;

class CPFormView : public CPScrollingView,
                   public CPFormViewItemsArranger,
                   public CPCommandHandler,
                   public CPBroadcaster {
public:
    // A dialog's form: no parent pane, left 0, top 0, width and height -1
    // (the whole window), resizing 12, no parent form.
    CPFormView(CPWindow* window, CPPane* parentPane, unsigned int paneID, long left, long top, long width, long height,
               long resizing, CPFormView* parentForm);
    // Deletes every item.
    ~CPFormView() override;

    CPWindow* GetWindow() const { return mWindow; }
    CPFormView* GetParentForm() const { return mParentForm; }
    CPPane* GetPane() override { return this; }

    // Loads the values, records them as the reference, focuses the first
    // field, sends the init event and marks the form as in edition.
    virtual void BeginEdition();
    virtual bool IsEditing() const { return mEditing; }
    // Gives the keyboard to the first text field; the widgets do that, so
    // nothing here.
    virtual void SetFocus() {}
    // The field that takes the keyboard first; null for none.
    virtual void SetFirstTextField(CPFormViewItem* field) { mFirstTextField = field; }
    virtual CPFormViewItem* GetFirstTextField() const { return mFirstTextField; }

    // An application form fills its items from its data, writes them back
    // and puts its defaults in; nothing here.
    virtual void LoadData() {}
    virtual void SaveData() {}
    virtual void LoadDefault() {}

    virtual void SetInitialState();
    virtual void SetChanged();
    virtual bool IsChanged();
    virtual bool ItemsChanged();
    virtual bool IsValid();
    // False at the first invalid item, its reason in `message` (a
    // length-prefixed buffer of 256 bytes the caller gives empty).
    virtual bool IsValid(unsigned char* message);
    virtual void SendInitEvent();
    // Every item event: the parent form hears it too, then 'CMDN' 1 goes
    // out.
    virtual void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event);

    // The bodies of the form commands: OK saves, cancel does nothing, the
    // defaults are put in the items (and written by a later OK only).
    virtual void DoOK() { SaveData(); }
    virtual void DoCancel() {}
    virtual void DoDefault();

    // Where the form's command buttons without a handler of their own send
    // their commands: the dialog that hosts the form, else the form.
    void SetCommandTarget(CPCommandHandler* target) { mCommandTarget = target; }
    CPCommandHandler* GetCommandTarget() { return mCommandTarget ? mCommandTarget : this; }

    // The pane and its scrollable image fit the items.
    void AdjustWidth(bool addMargin) override;
    void AdjustHeight(bool addMargin) override;
    void AdjustSize(bool addMargin) override;

    void BecomeTheTarget() override {}
    // 800 enabled when the form changed and every item is valid; 801 and
    // 804 always; the check mark is never touched. A sub-form answers
    // nothing: its parent answers for it.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checkMark) override;
    bool DoCommand(unsigned long command) override;

    void DrawContents(CPGraphicEnv*, Rect, Rect) override {}

private:
    void FitImage();

    CPWindow* mWindow;        // not owned
    CPFormView* mParentForm;  // not owned
    CPFormViewItem* mFirstTextField = nullptr;
    CPCommandHandler* mCommandTarget = nullptr;  // not owned
    bool mChanged = false;
    bool mEditing = false;
};

// A modal dialog window showing one form; it owns the form and its window.
// It is made with new and deletes itself when it ends (OK, cancel, or the
// window closed).
class CPFormViewDialog : public CPWindowOwner {
public:
    // A panel (window kind 3) with the title (length-prefixed Mac Roman),
    // at the position given or where the platform puts it (null). The
    // window goes with the dialog.
    CPFormViewDialog(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title, CPWindowPos* position);
    // Leaves the modal mode when the form is still in edition; the form is
    // detached and deleted, then the window.
    ~CPFormViewDialog() override;

    CPFormView* GetForm() const { return mForm.get(); }

    // The form's edition, then the window's modal mode.
    virtual void BeginEdition();
    // The form's OK, then the dialog deletes itself. An invalid form is
    // not saved: its reason is shown and the dialog stays open, as it does
    // when saving throws (the exception reaches the caller).
    virtual void DoOK();
    // The form's cancel, then the dialog deletes itself.
    virtual void DoCancel();
    virtual void DoDefault();

    // The form answers first, then the window owner.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checkMark) override;
    // 800 OK, 801 cancel, 804 defaults; the others go to the window owner.
    bool DoCommand(unsigned long command) override;

protected:
    // Takes the form, fits it and its window to its items.
    void SetForm(std::unique_ptr<CPFormView> form);

private:
    std::unique_ptr<CPFormView> mForm;
};

// The dialog for one form class, built in the window as a dialog's form.
template <class Form>
class CPFormViewDialog_T : public CPFormViewDialog {
public:
    CPFormViewDialog_T(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title, CPWindowPos* position)
        : CPFormViewDialog(supervisor, title, position)
    {
        SetForm(std::make_unique<Form>(GetWindow(), nullptr, 1, 0, 0, -1, -1, 12, nullptr));
    }

    Form* GetForm() const { return static_cast<Form*>(CPFormViewDialog::GetForm()); }
};
