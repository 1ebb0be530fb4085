#pragma once
// Forms over one record. CPFormViewWithData_T keeps a record by value (made
// by the record's default constructor) and moves it in and out of its items
// through LoadData(Data&) and SaveData(Data*); its argument-less load, save
// and revert act on the held record, its defaults on a freshly built one,
// which leaves the held record as it was. CPFormViewWithDataOwner_T adds the
// object whose record is edited (not owned): the pane's constructor fills
// the held record from it, its SaveData hands the record back to it.
// CPFormViewDialogWithDataOwner_T is the modal dialog of one form class
// built on an owner, the dialog as its command handler.

#include "framework/forms/CPFormView.h"

#include <memory>

template <class Data>
class CPFormViewWithData_T : public CPFormView {
public:
    using CPFormView::CPFormView;

    // Shows a record in the items.
    virtual void LoadData(Data& data) = 0;
    // Writes the items into the record and hands it on.
    virtual void SaveData(Data* data) = 0;

    void LoadData() override { LoadData(mData); }
    void SaveData() override { SaveData(&mData); }
    // After a save the held record holds the saved values.
    void RevertData() override { LoadData(mData); }
    void LoadDefault() override
    {
        Data defaults{};
        LoadData(defaults);
    }

    Data& GetData() { return mData; }

protected:
    Data mData{};
};

template <class Owner, class Data>
class CPFormViewWithDataOwner_T : public CPFormViewWithData_T<Data> {
public:
    CPFormViewWithDataOwner_T(Owner& owner, CPWindow* window, CPPane* parentPane, unsigned int paneID, long left,
                              long top, long width, long height, long resizing, CPFormView* parentForm)
        : CPFormViewWithData_T<Data>(window, parentPane, paneID, left, top, width, height, resizing, parentForm),
          mOwner(owner)
    {
    }

    Owner& GetOwner() const { return mOwner; }

private:
    Owner& mOwner;  // not owned
};

// The form is built in the dialog's window as a dialog's form (id 1 at its
// origin, the whole window, resizing 12, no parent form) with the owner and
// the dialog as the handler of its buttons' commands; the form and the
// window are fitted to its items. The dialog is made with new and deletes
// itself when it ends, as every form dialog does.
template <class Owner, class Form>
class CPFormViewDialogWithDataOwner_T : public CPFormViewDialog {
public:
    CPFormViewDialogWithDataOwner_T(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title,
                                    CPWindowPos* position, Owner& owner)
        : CPFormViewDialog(supervisor, title, position), mOwner(owner)
    {
        SetForm(std::make_unique<Form>(owner, this, GetWindow(), nullptr, 1, 0, 0, -1, -1, 12, nullptr));
    }

    Form* GetForm() const { return static_cast<Form*>(CPFormViewDialog::GetForm()); }
    Owner& GetOwner() const { return mOwner; }

private:
    Owner& mOwner;  // not owned
};
