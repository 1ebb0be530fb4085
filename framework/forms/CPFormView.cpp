#include "framework/forms/CPFormView.h"

#include "framework/core/CPDialogs.h"

// Form ---------------------------------------------------------------------------

CPFormView::CPFormView(CPWindow* window, CPPane* parentPane, unsigned int paneID, long left, long top, long width,
                       long height, long resizing, CPFormView* parentForm)
    : CPScrollingView(window, parentPane, paneID, left, top, width, height, resizing),
      CPFormViewItemsArranger(nullptr),
      mWindow(window),
      mParentForm(parentForm)
{
}

CPFormView::~CPFormView()
{
    mEditing = false;
    RemoveItems(true);
}

void CPFormView::BeginEdition()
{
    LoadData();
    SetInitialState();
    SetFocus();
    SendInitEvent();
    mEditing = true;
}

void CPFormView::SetInitialState()
{
    for (unsigned int n = 1; n <= GetNbOfItems(); ++n)
        GetNthItem(n)->SetInitialState();
    mChanged = false;
    BroadcastMessage(kCPCommandsChangedMessage, 1, nullptr);
}

void CPFormView::SetChanged()
{
    mChanged = true;
    BroadcastMessage(kCPCommandsChangedMessage, 1, nullptr);
}

bool CPFormView::IsChanged()
{
    return mChanged || ItemsChanged();
}

bool CPFormView::ItemsChanged()
{
    for (unsigned int n = 1; n <= GetNbOfItems(); ++n) {
        if (GetNthItem(n)->IsChanged())
            return true;
    }
    return false;
}

bool CPFormView::IsValid()
{
    unsigned char message[256] = {};
    return IsValid(message);
}

bool CPFormView::IsValid(unsigned char* message)
{
    for (unsigned int n = 1; n <= GetNbOfItems(); ++n) {
        if (!GetNthItem(n)->IsValid(message))
            return false;
    }
    return true;
}

void CPFormView::SendInitEvent()
{
    CPFormViewItem bare(this, nullptr, 0, kCPFormItemNone);
    HandleItemEvent(this, &bare, kCPFormEventInit);
}

void CPFormView::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    if (mParentForm)
        mParentForm->HandleItemEvent(form, item, event);
    BroadcastMessage(kCPCommandsChangedMessage, 1, nullptr);
}

void CPFormView::DoDefault()
{
    LoadDefault();
    BroadcastMessage(kCPCommandsChangedMessage, 1, nullptr);
}

void CPFormView::FitImage()
{
    Rect frame;
    GetFrame(&frame);
    SetImageFrame(frame, true);
}

void CPFormView::AdjustWidth(bool addMargin)
{
    CPFormViewItemsArranger::AdjustWidth(addMargin);
    FitImage();
}

void CPFormView::AdjustHeight(bool addMargin)
{
    CPFormViewItemsArranger::AdjustHeight(addMargin);
    FitImage();
}

void CPFormView::AdjustSize(bool addMargin)
{
    CPFormViewItemsArranger::AdjustSize(addMargin);
    FitImage();
}

bool CPFormView::GetCommandState(unsigned long command, bool* enabled, bool*)
{
    if (mParentForm)
        return false;
    switch (command) {
        case kCPFormOKCommand:
            // Validity is only asked of a changed form.
            *enabled = IsChanged() && IsValid();
            return true;
        case kCPFormCancelCommand:
        case kCPFormDefaultCommand: *enabled = true; return true;
        default: return false;
    }
}

bool CPFormView::DoCommand(unsigned long command)
{
    if (mParentForm)
        return false;
    switch (command) {
        case kCPFormOKCommand: DoOK(); return true;
        case kCPFormCancelCommand: DoCancel(); return true;
        case kCPFormDefaultCommand: DoDefault(); return true;
        default: return false;
    }
}

// Dialog -------------------------------------------------------------------------

namespace {

constexpr CPWindowKind kPanelWindow = 3;

}  // namespace

CPFormViewDialog::CPFormViewDialog(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title,
                                   CPWindowPos* position)
    : CPWindowOwner(supervisor)
{
    SetWindow(new CPWindow(*this, kPanelWindow, title, 1, position));
    KillWindowOnDelete(true);
}

CPFormViewDialog::~CPFormViewDialog()
{
    if (mForm) {
        if (mForm->IsEditing())
            if (CPWindow* window = GetWindow())
                window->StopModalMode();
        mForm->DetachFromParent();
        mForm.reset();
    }
}

void CPFormViewDialog::SetForm(std::unique_ptr<CPFormView> form)
{
    mForm = std::move(form);
    mForm->SetCommandTarget(this);
    mForm->AdjustSize(true);
    if (CPWindow* window = GetWindow())
        mForm->AdjustWindowSize(*window);
}

void CPFormViewDialog::BeginEdition()
{
    if (mForm)
        mForm->BeginEdition();
    if (CPWindow* window = GetWindow()) {
        window->Show();
        window->StartModalMode();
    }
}

void CPFormViewDialog::DoOK()
{
    if (mForm) {
        // Reached without asking the command's state first: an invalid
        // form is not saved, the user is told why and the dialog stays.
        unsigned char message[256] = {};
        if (!mForm->IsValid(message)) {
            CPAlertDialog(message);
            return;
        }
        mForm->DoOK();
    }
    delete this;
}

void CPFormViewDialog::DoCancel()
{
    if (mForm)
        mForm->DoCancel();
    delete this;
}

void CPFormViewDialog::DoDefault()
{
    if (mForm)
        mForm->DoDefault();
}

bool CPFormViewDialog::GetCommandState(unsigned long command, bool* enabled, bool* checkMark)
{
    if (mForm && mForm->GetCommandState(command, enabled, checkMark))
        return true;
    return CPWindowOwner::GetCommandState(command, enabled, checkMark);
}

bool CPFormViewDialog::DoCommand(unsigned long command)
{
    switch (command) {
        case kCPFormOKCommand: DoOK(); return true;
        case kCPFormCancelCommand: DoCancel(); return true;
        case kCPFormDefaultCommand: DoDefault(); return true;
        default: return CPWindowOwner::DoCommand(command);
    }
}
