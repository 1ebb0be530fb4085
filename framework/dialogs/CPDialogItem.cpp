/*
 * Registers the wrapper in its dialog's slot and forwards geometry, visibility, enabling and
 * redrawing to the item object looked up once at construction. Resizing goes through the virtual
 * GetRect and SetRect, so a derived wrapper that overrides them takes part, while Move writes to
 * the item object itself. Move, Hide and Show end in a notification hook that runs even without an
 * item object. Focus questions go to the dialog, and the remaining hooks are neutral defaults for
 * typed items to override.
 */
#include "framework/dialogs/CPDialogItem.h"

#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogHost.h"

CPDialogItem::CPDialogItem(CPDialog* dialog, short item) : mDialog(dialog), mItem(item)
{
    // Without a dialog the members keep their null defaults, which the methods below test before
    // use.
    if (mDialog != nullptr) {
        // Registration comes first: if it throws, the destructor does not run, so no slot is
        // restored for a wrapper that never took one.
        mPrevious = mDialog->SetDialogItem(this, mItem);
        mController = mDialog->GetCocoaDialogController();
        mItemObject = mDialog->GetCocoaDialogItem(mItem);
    }
}

CPDialogItem::~CPDialogItem()
{
    if (mDialog != nullptr)
        mDialog->SetDialogItem(mPrevious, mItem);
}

// `r` must not be null: it is written in either case.
Rect* CPDialogItem::GetRect(Rect* r) const
{
    *r = mItemObject ? mItemObject->GetRect() : Rect{};
    return r;
}

void CPDialogItem::SetRect(const Rect& r)
{
    if (mItemObject)
        mItemObject->SetRect(r);
}

void CPDialogItem::Move(short dh, short dv)
{
    // Straight to the item object: a wrapper that follows SetRect moves
    // itself in its own Move.
    if (mItemObject) {
        Rect r = mItemObject->GetRect();
        CPOffsetRect(r, dh, dv);
        mItemObject->SetRect(r);
    }
    Moved(dh, dv);
}

void CPDialogItem::Moved(short, short) {}

void CPDialogItem::ResizeTo(short width, short height)
{
    Rect r;
    GetRect(&r);
    // Left 10 and width 80 give right 90; the sum is formed as int and narrowed back to short.
    r.right = static_cast<short>(r.left + width);
    r.bottom = static_cast<short>(r.top + height);
    SetRect(r);
}

void CPDialogItem::ResizeBy(short dw, short dh)
{
    Rect r;
    GetRect(&r);
    // Negative amounts shrink: right 90 with `dw` -20 becomes 70.
    r.right = static_cast<short>(r.right + dw);
    r.bottom = static_cast<short>(r.bottom + dh);
    SetRect(r);
}

void CPDialogItem::Hide()
{
    if (mItemObject)
        mItemObject->Hide();
    Hidden();
}

void CPDialogItem::Hidden() {}

void CPDialogItem::Show()
{
    if (mItemObject)
        mItemObject->Show();
    Shown();
}

void CPDialogItem::Shown() {}

void CPDialogItem::ShowHide(bool show)
{
    if (show)
        Show();
    else
        Hide();
}

bool CPDialogItem::IsVisible() const
{
    return true;
}

void CPDialogItem::Activate(bool) {}

bool CPDialogItem::IsActive() const
{
    return mDialog != nullptr && mDialog->IsActive();
}

void CPDialogItem::Enable(bool on)
{
    if (mItemObject)
        mItemObject->SetEnabled(on);
}

bool CPDialogItem::IsEnabled() const
{
    return mItemObject != nullptr && mItemObject->IsEnabled();
}

void CPDialogItem::Draw(CPGraphicEnv*, Rect) {}

void CPDialogItem::Refresh()
{
    if (mItemObject)
        mItemObject->Refresh();
}

bool CPDialogItem::SetFocus()
{
    // The slot must hold a wrapper, this one or a later one of the same number, before the dialog
    // is asked to move the focus.
    if (mDialog == nullptr || mDialog->GetDialogItem(mItem) == nullptr)
        return false;
    return mDialog->SetFocusItem(mItem);
}

bool CPDialogItem::HasFocus() const
{
    // Compared by number, so two live wrappers of one item both answer true.
    return mDialog != nullptr && mDialog->GetFocusItem() == mItem;
}

void CPDialogItem::DrawFocus(CPGraphicEnv*, bool, Rect*) {}

void CPDialogItem::GetFocus() {}

void CPDialogItem::LooseFocus() {}

bool CPDialogItem::CharFilter(short, unsigned char*)
{
    return true;
}

void CPDialogItem::HandleKeyDown(unsigned char, short) {}

bool CPDialogItem::HandleMouseDown()
{
    return false;
}

void CPDialogItem::MouseWheel(Point, bool, long, short) {}

bool CPDialogItem::IsValid(unsigned char*)
{
    return true;
}

void CPDialogItem::UserValueChanged(int) {}

CPHostView* CPDialogItem::GetCocoaDialogItemView() const
{
    return mItemObject ? mItemObject->ItemView() : nullptr;
}
