#pragma once
// A modal panel that is its own form, working on a copy of one plain record.
// The application class builds its items in its constructor and moves values
// between them and a record in LoadData(const Data&) and SaveData(Data&);
// the argument-less forms act on the panel's own copy. Made with new, it
// deletes itself when it ends: OK saves into the copy, cancel does nothing.
// A subclass that hands the record on overrides DoOK.

#include "framework/core/CPDialogs.h"
#include "framework/forms/CPFormView.h"

template <class Data>
class CPSimpleFormViewDialog_T : public CPFormViewDialog, public CPFormView {
public:
    // The form fills the panel's window (form id 1, resizing 12).
    CPSimpleFormViewDialog_T(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title,
                             CPWindowPos* position, const Data& data)
        : CPFormViewDialog(supervisor, title, position),
          CPFormView(CPFormViewDialog::GetWindow(), nullptr, 1, 0, 0, -1, -1, 12, nullptr),
          mData(data)
    {
    }
    // Leaves the modal mode while still editing, and takes the form off the
    // window before the items and the window go.
    ~CPSimpleFormViewDialog_T() override
    {
        if (CPFormView::IsEditing())
            if (CPWindow* window = CPFormViewDialog::GetWindow())
                window->StopModalMode();
        DetachFromParent();
    }

    CPWindow* GetWindow() override { return CPFormViewDialog::GetWindow(); }

    // The form first (800 needs a change and valid items), then the window
    // owner.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checkMark) override
    {
        if (CPFormView::GetCommandState(command, enabled, checkMark))
            return true;
        return CPFormViewDialog::GetCommandState(command, enabled, checkMark);
    }
    // 800 OK, 801 cancel, 804 defaults; the others go to the window owner.
    bool DoCommand(unsigned long command) override
    {
        switch (command) {
            case kCPFormOKCommand: DoOK(); return true;
            case kCPFormCancelCommand: DoCancel(); return true;
            case kCPFormDefaultCommand: DoDefault(); return true;
            default: return CPFormViewDialog::DoCommand(command);
        }
    }

    // The form's edition (load, reference, focus, init event), then the
    // window shows, modal.
    void BeginEdition() override
    {
        CPFormView::BeginEdition();
        if (CPWindow* window = GetWindow()) {
            window->Show();
            window->StartModalMode();
        }
    }

    virtual void LoadData(const Data& data) = 0;
    virtual void SaveData(Data& data) = 0;
    void LoadData() override { LoadData(mData); }
    void SaveData() override { SaveData(mData); }
    void RevertData() override { LoadData(); }
    void LoadDefault() override
    {
        const Data defaults{};
        LoadData(defaults);
    }

    // An invalid form is not saved: its reason is shown and the panel stays.
    void DoOK() override
    {
        unsigned char message[256] = {};
        if (!IsValid(message)) {
            CPAlertDialog(message);
            return;
        }
        SaveData();
        delete this;
    }
    void DoCancel() override
    {
        CPFormView::DoCancel();
        delete this;
    }
    void DoDefault() override { CPFormView::DoDefault(); }

    Data& GetData() { return mData; }

protected:
    // The form fits its items, the window the form, and it is centred.
    void FitAndCenter()
    {
        AdjustSize(true);
        if (CPWindow* window = GetWindow()) {
            AdjustWindowSize(*window);
            window->Center();
        }
    }

private:
    Data mData;
};
