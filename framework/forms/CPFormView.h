#pragma once
// A form: a scrolling view of typed items (CPFormViewItems.h) placed by its
// arranger. An application form derives from it, creates its items in its
// constructor and moves values between them and its data in LoadData,
// SaveData and LoadDefault. The base runs the editing cycle (begin, change
// tracking, validity, OK, cancel, apply, revert, defaults), answers the
// states of its commands, zooms, and nests: a sub-form's events reach its
// parent form, and the parent answers the commands for it. After every item
// event and every new reference state it broadcasts 'CMDN' 1, so that the
// buttons bound to its commands follow.
//
// CPFormViewDialog shows one form in a modal panel; CPFormViewDialog_T
// builds it for a form class.

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCommand.h"
#include "framework/drawing/CPPrint.h"
#include "framework/forms/CPFormTextItems.h"
#include "framework/forms/CPFormViewItems.h"
#include "framework/ui/CPScrollingView.h"
#include "framework/ui/CPWindow.h"
#include "framework/ui/CPWindowOwner.h"

#include <memory>
#include <vector>

// The form commands.
inline constexpr unsigned long kCPFormPageSetupCommand = 8;
inline constexpr unsigned long kCPFormPrintCommand = 9;
inline constexpr unsigned long kCPFormOKCommand = 800;
inline constexpr unsigned long kCPFormCancelCommand = 801;
inline constexpr unsigned long kCPFormApplyCommand = 802;
inline constexpr unsigned long kCPFormRevertCommand = 803;
inline constexpr unsigned long kCPFormDefaultCommand = 804;
inline constexpr unsigned long kCPFormNextCommand = 805;
inline constexpr unsigned long kCPFormPreviousCommand = 806;
inline constexpr unsigned long kCPFormFirstCommand = 807;
inline constexpr unsigned long kCPFormLastCommand = 808;
inline constexpr unsigned long kCPFormZoomInCommand = 891;
inline constexpr unsigned long kCPFormZoomOutCommand = 892;

class CPFormView : public CPScrollingView,
                   public CPFormViewItemsArranger,
                   public CPCommandHandler,
                   public CPBroadcaster {
public:
    // A dialog's form: no parent pane, left 0, top 0, width and height -1
    // (the whole window), resizing 12, no parent form. A sub-form: in its
    // sub-form item's view, with the outer form as parent form.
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
    // Orders the window's keyboard loop, then selects the whole text of the
    // first text field, else focuses the first sub-form.
    virtual void SetFocus();
    // The field that takes the keyboard first; null for none.
    virtual void SetFirstTextField(CPFormViewItem* field) { mFirstTextField = field; }
    virtual CPFormViewItem* GetFirstTextField() const { return mFirstTextField; }

    // An application form fills its items from its data, writes them back
    // and puts its defaults in; the base passes each to its sub-forms (and
    // saves only the changed ones).
    virtual void LoadData();
    virtual void SaveData();
    virtual void RevertData() { LoadData(); }
    virtual void LoadDefault();

    // The items' current values become the reference; not changed.
    virtual void SetInitialState();
    // Changed until the next reference state, whatever the items say.
    virtual void SetChanged();
    virtual bool IsChanged();
    virtual bool ItemsChanged();
    virtual bool IsValid();
    // False at the first invalid item, its reason in `message` (a
    // length-prefixed buffer of 256 bytes the caller gives empty).
    virtual bool IsValid(unsigned char* message);
    // The init event, to this form and to each sub-form, with this form as
    // the form argument.
    virtual void SendInitEvent();
    // Every item event: the parent form hears it too (with the same form
    // argument), then 'CMDN' 1 goes out.
    virtual void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event);

    // The bodies of the form commands.
    virtual void DoOK() { SaveData(); }
    virtual void DoCancel() {}
    virtual void DoApply();
    virtual void DoRevert();
    // The defaults go into the items only; the reference stays, so the
    // form reads as changed where they differ.
    virtual void DoDefault();
    virtual void DoNext() {}
    virtual void DoPrevious() {}
    virtual void DoFirst() {}
    virtual void DoLast() {}
    virtual void DoZoomIn();
    virtual void DoZoomOut();
    virtual short GetNbOfPanels() { return 1; }
    virtual short GetCurrentPanel() { return 1; }

    virtual void AddSubForm(CPFormViewSubForm* subForm);
    virtual bool RemoveSubForm(CPFormViewSubForm* subForm);
    unsigned int GetNbOfSubForms() const { return static_cast<unsigned int>(mSubForms.size()); }
    // Sets to 0 the controls of the items of that group other than
    // `except`, at every depth.
    virtual void SetGroupItemsToOff(short group, CPFormViewItem* except);

    // The zoom in per cent, held within 10 to 1000; the view is scaled by
    // the platform.
    virtual void SetScale(short percent);
    short GetScale() override { return mScale; }

    // The pane fits the items, then the scrollable image is the pane's
    // frame at the zoom.
    void AdjustWidth(bool addMargin) override;
    void AdjustHeight(bool addMargin) override;
    void AdjustSize(bool addMargin) override;

    // Where the form's commands go first: the dialog that hosts the form
    // takes OK, cancel and defaults itself. Not owned.
    void SetCommandTarget(CPCommandHandler* target) { mCommandTarget = target; }

    void BecomeTheTarget() override {}
    // A sub-form answers nothing: its parent answers for it. 800 and 802
    // need a change and valid items, 803 a change, 805 and 806 another
    // panel; the others are always enabled. The check mark is never
    // touched.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checkMark) override;
    bool DoCommand(unsigned long command) override;

    // Items are panes of their own: the form draws nothing.
    void DrawContents(CPGraphicEnv*, Rect, Rect) override {}

    // Showing, hiding, moving and resizing items, animated when asked and
    // an animator is installed, at once otherwise. Item lists end with a
    // null pointer; a null list is empty.
    virtual void ShowItem(CPFormViewItem* item, bool show, bool animate);
    virtual void MoveItem(CPFormViewItem* item, short dh, short dv, bool animate);
    virtual void ResizeItem(CPFormViewItem* item, short dwidth, short dheight, bool animate);
    virtual void ResizeAndMoveItems(CPFormViewItem** resized, short dwidth, short dheight, CPFormViewItem** moved,
                                    short dh, short dv, bool animate);
    virtual void MoveItems(short dh, short dv, bool animate, CPFormViewItem* item1 = nullptr,
                           CPFormViewItem* item2 = nullptr, CPFormViewItem* item3 = nullptr,
                           CPFormViewItem* item4 = nullptr, CPFormViewItem* item5 = nullptr,
                           CPFormViewItem* item6 = nullptr, CPFormViewItem* item7 = nullptr,
                           CPFormViewItem* item8 = nullptr, CPFormViewItem* item9 = nullptr);
    virtual void ResizeItems(short dwidth, short dheight, bool animate, CPFormViewItem* item1 = nullptr,
                             CPFormViewItem* item2 = nullptr, CPFormViewItem* item3 = nullptr,
                             CPFormViewItem* item4 = nullptr, CPFormViewItem* item5 = nullptr,
                             CPFormViewItem* item6 = nullptr, CPFormViewItem* item7 = nullptr,
                             CPFormViewItem* item8 = nullptr, CPFormViewItem* item9 = nullptr);
    // The one item grows by (dh, dv) and the others move by as much.
    virtual void ResizeItemAndMoveItems(short dh, short dv, bool animate, CPFormViewItem* resized,
                                        CPFormViewItem* moved1 = nullptr, CPFormViewItem* moved2 = nullptr,
                                        CPFormViewItem* moved3 = nullptr, CPFormViewItem* moved4 = nullptr,
                                        CPFormViewItem* moved5 = nullptr, CPFormViewItem* moved6 = nullptr,
                                        CPFormViewItem* moved7 = nullptr, CPFormViewItem* moved8 = nullptr,
                                        CPFormViewItem* moved9 = nullptr);
    virtual void SwapItems(CPFormViewItem** hidden, CPFormViewItem** shown, bool animate);
    virtual void SwapItems(CPFormViewItem* hidden, CPFormViewItem* shown, bool animate);
    // The left (top) of b's pane less a's.
    virtual short GetDeltaHPosBetweenItems(CPFormViewItem* a, CPFormViewItem* b);
    virtual short GetDeltaVPosBetweenItems(CPFormViewItem* a, CPFormViewItem* b);

private:
    void FitImage();
    void CommandsChanged();

    CPWindow* mWindow;                          // not owned
    CPFormView* mParentForm;                    // not owned
    std::vector<CPFormViewSubForm*> mSubForms;  // not owned
    bool mChanged = false;
    CPFormViewItem* mFirstTextField = nullptr;  // not owned
    bool mEditing = false;
    short mScale = 100;
    float mZoomFactor = 1.0f;
    CPCommandHandler* mCommandTarget = nullptr;   // not owned
    std::unique_ptr<CPPrintFormat> mPrintFormat;  // made at the first page set-up or print
};

// A sub-form item that owns its pane: the pane a subclass hands it is made
// in the item's view (pane id 1 at its origin, the whole view, resizing 12,
// the outer form as parent form), fitted, and the view takes its size; the
// pane is detached from the item, then deleted, before the item goes.
template <class Pane>
class CPFormViewPaneSubForm_T : public CPFormViewSubForm {
public:
    ~CPFormViewPaneSubForm_T() override
    {
        if (mForm)
            mForm->DetachFromParent();
    }

    Pane* GetSubForm() override { return mForm.get(); }
    // The pane with its own type, for the owner that loads and saves it.
    Pane* GetTemplateSubForm() { return mForm.get(); }

protected:
    using CPFormViewSubForm::CPFormViewSubForm;
    void Hold(std::unique_ptr<Pane> pane)
    {
        mForm = std::move(pane);
        FitToSubForm();
    }

private:
    std::unique_ptr<Pane> mForm;
};

// The sub-form item of one pane class built on an owner object, which the
// pane receives first. With one argument, CPFormViewSubForm_T<Form> makes
// its inner form without an owner.
template <class Owner, class Pane = void>
class CPFormViewSubForm_T : public CPFormViewPaneSubForm_T<Pane> {
public:
    CPFormViewSubForm_T(Owner& owner, CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, long left,
                        long top, long width, long height, long resizing)
        : CPFormViewPaneSubForm_T<Pane>(form, arranger, id, left, top, width, height, resizing)
    {
        this->Hold(std::make_unique<Pane>(owner, form ? form->GetWindow() : nullptr, this, 1, 0, 0, -1, -1, 12, form));
    }
};

template <class Form>
class CPFormViewSubForm_T<Form, void> : public CPFormViewPaneSubForm_T<Form> {
public:
    CPFormViewSubForm_T(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id, long left, long top,
                        long width, long height, long resizing)
        : CPFormViewPaneSubForm_T<Form>(form, arranger, id, left, top, width, height, resizing)
    {
        this->Hold(std::make_unique<Form>(form ? form->GetWindow() : nullptr, this, 1, 0, 0, -1, -1, 12, form));
    }
};

// A modal panel showing one form; it owns the form and its window. It is
// made with new and deletes itself when it ends (OK, cancel, or the window
// closed).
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
