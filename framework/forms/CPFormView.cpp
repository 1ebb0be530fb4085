/*
 * Runs the editing of a settings form: values are loaded into the items, recorded as a reference,
 * compared with it while the user edits, and saved again. Loading, saving and defaults go down
 * through the sub-forms, while item events climb from a sub-form to its parents. A command goes
 * first to the hosting dialog and falls to the form's own switch when the dialog declines it.
 * Showing, moving, resizing and swapping items come down to one choice: give the installed
 * animator a list of parts, or change the panes at once.
 */
#include "framework/forms/CPFormView.h"

#include "framework/core/CPDialogs.h"
#include "framework/forms/CPFormViewPlatform.h"

#include <algorithm>

namespace {

constexpr short kMinScale = 10;
constexpr short kMaxScale = 1000;
constexpr short kZoomStep = 10;

// The first null pointer ends the list, so entries behind a gap are not seen; optional arguments
// go through NonNull first for that reason.
std::vector<CPFormViewItem*> Listed(CPFormViewItem** items)
{
    std::vector<CPFormViewItem*> list;
    for (; items && *items; ++items)
        list.push_back(*items);
    return list;
}

// Closes the gaps left by absent arguments: (a, null, c) gives {a, c}. The result has no end mark;
// callers that pass it on as a list append the null that Listed stops at.
std::vector<CPFormViewItem*> NonNull(std::initializer_list<CPFormViewItem*> items)
{
    std::vector<CPFormViewItem*> list;
    for (CPFormViewItem* item : items) {
        if (item)
            list.push_back(item);
    }
    return list;
}

// A pane without a platform view gives a default rectangle rather than a failure.
CPHostRect HostFrame(CPPane& pane)
{
    CPHostView* view = pane.GetPlatformPane();
    return view ? view->Frame() : CPHostRect{};
}

// A fade leaves the pane in place: its end frame is the frame it has now, and no start frame is
// set.
CPFormItemAnimation Fade(CPPane& pane, bool in)
{
    CPFormItemAnimation part;
    part.target = &pane;
    part.effect = in ? CPFormItemAnimation::Effect::fadeIn : CPFormItemAnimation::Effect::fadeOut;
    part.endFrame = HostFrame(pane);
    return part;
}

// The changes are added to the frame the pane has at the moment of the call. With x 20 and width
// 100, a dx of 5 and a dwidth of 30 end at x 25 and width 130.
CPFormItemAnimation Frames(CPPane& pane, double dx, double dy, double dwidth, double dheight)
{
    CPFormItemAnimation part;
    part.target = &pane;
    part.hasStartFrame = true;
    part.startFrame = HostFrame(pane);
    part.endFrame = part.startFrame;
    part.endFrame.x += dx;
    part.endFrame.y += dy;
    part.endFrame.width += dwidth;
    part.endFrame.height += dheight;
    return part;
}

// The animator when asked for one and installed; null: act at once.
CPFormItemAnimator* AnimatorFor(bool animate)
{
    return animate ? CPGetFormItemAnimator() : nullptr;
}

}  // namespace

// Form ---------------------------------------------------------------------------

CPFormView::CPFormView(CPWindow* window, CPPane* parentPane, unsigned int paneID, long left, long top, long width,
                       long height, long resizing, CPFormView* parentForm)
    : CPScrollingView(window, parentPane, paneID, left, top, width, height, resizing),
      CPFormViewItemsArranger(nullptr),
      mWindow(window),
      mParentForm(parentForm)
{
    SetLastTopLine(0);
    SetLastItemRect(kCPFormItemNone, Rect{});
}

CPFormView::~CPFormView()
{
    // The derived form's part is already destroyed here, so a virtual call made by an item during
    // its deletion reaches this class's version. The items go in the body, while mSubForms and the
    // other members still exist.
    mEditing = false;
    RemoveItems(true);
}

void CPFormView::BeginEdition()
{
    // The order matters. The reference is taken from the loaded values, so loading comes first;
    // the init event follows the reference, so a SetChanged made by an init handler is not wiped
    // out. Handlers of that event still see IsEditing false.
    LoadData();
    SetInitialState();
    SetFocus();
    SendInitEvent();
    mEditing = true;
}

void CPFormView::SetFocus()
{
    if (mWindow)
        CPGetFormViewPlatform().RecalculateKeyViewLoop(*mWindow);
    // A first field whose control is not a text entry gets no focus, and the sub-forms are not
    // tried in its place.
    if (mFirstTextField) {
        // The field shown selected takes the keys typed next, as a user
        // expects of it (a panel put in an open window gets no focus of
        // its own).
        if (auto* field = dynamic_cast<CPTextEntry*>(mFirstTextField->GetControl())) {
            field->SelectAllText();
            field->TakeKeyboardFocus();
        }
    } else if (!mSubForms.empty()) {
        // Sub-forms are kept in the order they were added, and the first one alone is tried, even
        // when it holds no inner form.
        if (CPFormView* inner = mSubForms.front()->GetSubForm())
            inner->SetFocus();
    }
}

// Sub-forms are reached through this base method: an override that does not call it has to load
// its sub-forms itself. The same holds for SaveData and LoadDefault.
void CPFormView::LoadData()
{
    for (CPFormViewSubForm* subForm : mSubForms) {
        if (CPFormView* inner = subForm->GetSubForm())
            inner->LoadData();
    }
}

void CPFormView::SaveData()
{
    for (CPFormViewSubForm* subForm : mSubForms) {
        CPFormView* inner = subForm->GetSubForm();
        // An inner form that reads as unchanged is skipped along with the forms nested in it.
        if (inner && inner->IsChanged())
            inner->SaveData();
    }
}

void CPFormView::LoadDefault()
{
    for (CPFormViewSubForm* subForm : mSubForms) {
        if (CPFormView* inner = subForm->GetSubForm())
            inner->LoadDefault();
    }
}

void CPFormView::CommandsChanged()
{
    BroadcastMessage(kCPCommandsChangedMessage, kCPCommandStatesChanged, nullptr);
}

void CPFormView::SetInitialState()
{
    // Item positions are 1-based. The items record their values and the flag is cleared before the
    // broadcast, so a listener that asks for the command states at once gets the new ones.
    for (unsigned int n = 1; n <= GetNbOfItems(); ++n)
        GetNthItem(n)->SetInitialState();
    mChanged = false;
    CommandsChanged();
}

void CPFormView::SetChanged()
{
    mChanged = true;
    CommandsChanged();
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

// Goes through the virtual overload, so a subclass that overrides the one with a message changes
// the answer here too; the reason is dropped.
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
    // This item lives on the stack for the length of the call: a handler may look at it but must
    // not keep its address.
    CPFormViewItem bare(this, nullptr, 0, kCPFormItemNone);
    HandleItemEvent(this, &bare, kCPFormEventInit);
    // The count is read once: a sub-form made by an init event waits for
    // the next one.
    const std::size_t count = mSubForms.size();
    // The second test covers a handler that removes sub-forms during the loop, and indexing stays
    // valid when one is added and the vector reallocates. The base HandleItemEvent of an inner
    // form passes the event up again, so a form with two sub-forms that name it as parent hears
    // init three times; an init handler must bear being run again. Deeper sub-forms are not called
    // from here.
    for (std::size_t n = 0; n < count && n < mSubForms.size(); ++n) {
        if (CPFormView* inner = mSubForms[n]->GetSubForm())
            inner->HandleItemEvent(this, &bare, kCPFormEventInit);
    }
}

// The parent is told before this form broadcasts, so from a sub-form two levels down three
// broadcasts go out, the outermost form's first. An override that does not call this one keeps the
// event from the parents and leaves the command buttons as they were.
void CPFormView::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    if (mParentForm)
        mParentForm->HandleItemEvent(form, item, event);
    CommandsChanged();
}

void CPFormView::DoApply()
{
    // Saving comes before the new reference: if SaveData throws, the reference is untouched and
    // the form still reads as changed.
    SaveData();
    SetInitialState();
    CommandsChanged();
}

void CPFormView::DoRevert()
{
    LoadData();
    SetInitialState();
    CommandsChanged();
}

void CPFormView::DoDefault()
{
    LoadDefault();
    CommandsChanged();
}

void CPFormView::DoZoomIn()
{
    // The sum is made as an int and capped before it is cut back to a short: 990 goes to 1000, and
    // a further step stays there. SetScale changes the view's scale but not the scrollable image,
    // so AdjustSize has to follow.
    SetScale(static_cast<short>(std::min<int>(GetScale() + kZoomStep, kMaxScale)));
    AdjustSize(true);
}

void CPFormView::DoZoomOut()
{
    SetScale(static_cast<short>(std::max<int>(GetScale() - kZoomStep, kMinScale)));
    AdjustSize(true);
}

// Duplicates are not filtered: a sub-form added twice is loaded twice, and RemoveSubForm takes out
// one entry per call.
void CPFormView::AddSubForm(CPFormViewSubForm* subForm)
{
    if (subForm)
        mSubForms.push_back(subForm);
}

bool CPFormView::RemoveSubForm(CPFormViewSubForm* subForm)
{
    const auto found = std::find(mSubForms.begin(), mSubForms.end(), subForm);
    if (!subForm || found == mSubForms.end())
        return false;
    mSubForms.erase(found);
    return true;
}

// The call goes down into an item whatever its own group, because an item outside the group may
// contain items that belong to it. The exception is recognised by its address, and items without a
// control are passed over.
void CPFormView::SetGroupItemsToOff(short group, CPFormViewItem* except)
{
    for (unsigned int n = 1; n <= GetNbOfItems(); ++n) {
        CPFormViewItem* item = GetNthItem(n);
        if (item->GetGroup() == group && item != except)
            if (CPControl* control = item->GetControl())
                control->SetValue(0);
        item->SetGroupItemsToOff(group, except);
    }
}

// The platform is given a ratio, not the scale itself. From 100 to 150 the ratio is 1.5 / 1.0 =
// 1.5; from 150 to 75 it is 0.75 / 1.5 = 0.5, which brings mZoomFactor to 0.75. An out-of-range
// value is held to the limits after the equality test, so asking for 5 at scale 10 still calls the
// platform, with a ratio of about 1.
void CPFormView::SetScale(short percent)
{
    if (percent == mScale)
        return;
    mScale = std::max(kMinScale, std::min(kMaxScale, percent));
    // Relative to what the view already shows, so that the factors
    // multiply back to the scale.
    const auto ratio = static_cast<float>(mScale / 100.0 / mZoomFactor);
    CPGetFormViewPlatform().ScaleView(*this, ratio);
    mZoomFactor *= ratio;
}

// The four edges are multiplied, so the origin moves with the size: left 10 and right 210 at 150
// per cent become 15 and 315. Fractions are cut off, not rounded: 333 gives 499.
void CPFormView::FitImage()
{
    const float factor = static_cast<float>(mScale / 100.0);
    Rect frame;
    GetFrame(&frame);
    if (mScale != 100) {
        frame.top = static_cast<short>(frame.top * factor);
        frame.left = static_cast<short>(frame.left * factor);
        frame.bottom = static_cast<short>(frame.bottom * factor);
        frame.right = static_cast<short>(frame.right * factor);
    }
    SetImageFrame(frame, true);
}

// The arranger has to go first, since FitImage reads the pane frame it leaves; in the other order
// the image would keep the old size. AdjustHeight and AdjustSize follow the same pattern.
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

// `enabled` is written without a null test, so the caller must supply it; it is left alone when
// the answer is false.
bool CPFormView::GetCommandState(unsigned long command, bool* enabled, bool*)
{
    if (mParentForm)
        return false;
    switch (command) {
        case kCPFormOKCommand:
        case kCPFormApplyCommand:
            // Validity is only asked of a changed form.
            *enabled = IsChanged() && IsValid();
            return true;
        case kCPFormRevertCommand: *enabled = IsChanged(); return true;
        // Panels count from 1. On panel 2 of 3 both next and previous are enabled; with the base's
        // single panel neither is.
        case kCPFormNextCommand: *enabled = GetCurrentPanel() < GetNbOfPanels(); return true;
        case kCPFormPreviousCommand: *enabled = GetCurrentPanel() > 1; return true;
        case kCPFormPageSetupCommand:
        case kCPFormPrintCommand:
        case kCPFormCancelCommand:
        case kCPFormDefaultCommand:
        case kCPFormFirstCommand:
        case kCPFormLastCommand:
        case kCPFormZoomInCommand:
        case kCPFormZoomOutCommand: *enabled = true; return true;
        default: return false;
    }
}

bool CPFormView::DoCommand(unsigned long command)
{
    // A sub-form refuses commands here as it does in GetCommandState. The state is not checked in
    // this method: a command that arrives is carried out, so asking first is up to the sender.
    if (mParentForm)
        return false;
    // The host may end with the command (a dialog after OK): nothing of
    // this form is touched after it.
    if (mCommandTarget && mCommandTarget->DoCommand(command))
        return true;
    switch (command) {
        case kCPFormPageSetupCommand:
            // The format is kept in the form, so the object used for page set-up is the one later
            // prints use.
            if (!mPrintFormat)
                mPrintFormat = std::make_unique<CPPrintFormat>();
            mPrintFormat->PageSetup();
            return true;
        case kCPFormPrintCommand: {
            if (!mPrintFormat)
                mPrintFormat = std::make_unique<CPPrintFormat>();
            CPPrintHandler printing(*this, *mPrintFormat);
            printing.PrintDocument(true);
            return true;
        }
        case kCPFormOKCommand: DoOK(); return true;
        case kCPFormCancelCommand: DoCancel(); return true;
        case kCPFormApplyCommand: DoApply(); return true;
        case kCPFormRevertCommand: DoRevert(); return true;
        case kCPFormDefaultCommand: DoDefault(); return true;
        case kCPFormNextCommand: DoNext(); return true;
        case kCPFormPreviousCommand: DoPrevious(); return true;
        case kCPFormFirstCommand: DoFirst(); return true;
        case kCPFormLastCommand: DoLast(); return true;
        case kCPFormZoomInCommand: DoZoomIn(); return true;
        case kCPFormZoomOutCommand: DoZoomOut(); return true;
        default: return false;
    }
}

// Item display -------------------------------------------------------------------

void CPFormView::ShowItem(CPFormViewItem* item, bool show, bool animate)
{
    CPPane* pane = item ? item->GetPane() : nullptr;
    if (!pane)
        return;
    // When animated, the pane's own Show is not called: the fade part is all the animator
    // receives, and the final visibility is left to it. Without an animator the change is
    // immediate.
    if (CPFormItemAnimator* animator = AnimatorFor(animate))
        animator->Animate({Fade(*pane, show)});
    else
        pane->Show(show);
}

void CPFormView::MoveItem(CPFormViewItem* item, short dh, short dv, bool animate)
{
    CPPane* pane = item ? item->GetPane() : nullptr;
    if (!pane)
        return;
    if (CPFormItemAnimator* animator = AnimatorFor(animate))
        animator->Animate({Frames(*pane, dh, dv, 0, 0)});
    else
        pane->MoveBy(dh, dv, true);
}

void CPFormView::ResizeItem(CPFormViewItem* item, short dwidth, short dheight, bool animate)
{
    CPPane* pane = item ? item->GetPane() : nullptr;
    if (!pane)
        return;
    if (CPFormItemAnimator* animator = AnimatorFor(animate))
        animator->Animate({Frames(*pane, 0, 0, dwidth, dheight)});
    else
        pane->ResizeBy(dwidth, dheight, true);
}

// The two lists should not share an item. When animated, both of its parts would be computed from
// the present frame, and neither end frame would hold the move and the resize together.
void CPFormView::ResizeAndMoveItems(CPFormViewItem** resized, short dwidth, short dheight, CPFormViewItem** moved,
                                    short dh, short dv, bool animate)
{
    const std::vector<CPFormViewItem*> toResize = Listed(resized);
    const std::vector<CPFormViewItem*> toMove = Listed(moved);
    if (CPFormItemAnimator* animator = AnimatorFor(animate)) {
        std::vector<CPFormItemAnimation> parts;
        for (CPFormViewItem* item : toResize)
            if (CPPane* pane = item->GetPane())
                parts.push_back(Frames(*pane, 0, 0, dwidth, dheight));
        for (CPFormViewItem* item : toMove)
            if (CPPane* pane = item->GetPane())
                parts.push_back(Frames(*pane, dh, dv, 0, 0));
        // The parts go out in one call, so the animator gets the resizes and moves as a single
        // set; with no pane to act on it is not called.
        if (!parts.empty())
            animator->Animate(parts);
        return;
    }
    for (CPFormViewItem* item : toResize)
        if (CPPane* pane = item->GetPane())
            pane->ResizeBy(dwidth, dheight, true);
    for (CPFormViewItem* item : toMove)
        if (CPPane* pane = item->GetPane())
            pane->MoveBy(dh, dv, true);
}

void CPFormView::MoveItems(short dh, short dv, bool animate, CPFormViewItem* item1, CPFormViewItem* item2,
                           CPFormViewItem* item3, CPFormViewItem* item4, CPFormViewItem* item5, CPFormViewItem* item6,
                           CPFormViewItem* item7, CPFormViewItem* item8, CPFormViewItem* item9)
{
    std::vector<CPFormViewItem*> moved = NonNull({item1, item2, item3, item4, item5, item6, item7, item8, item9});
    // The end mark is added even when no item was given, so the list passed on is valid and simply
    // empty.
    moved.push_back(nullptr);
    ResizeAndMoveItems(nullptr, 0, 0, moved.data(), dh, dv, animate);
}

void CPFormView::ResizeItems(short dwidth, short dheight, bool animate, CPFormViewItem* item1, CPFormViewItem* item2,
                             CPFormViewItem* item3, CPFormViewItem* item4, CPFormViewItem* item5, CPFormViewItem* item6,
                             CPFormViewItem* item7, CPFormViewItem* item8, CPFormViewItem* item9)
{
    std::vector<CPFormViewItem*> resized = NonNull({item1, item2, item3, item4, item5, item6, item7, item8, item9});
    resized.push_back(nullptr);
    ResizeAndMoveItems(resized.data(), dwidth, dheight, nullptr, 0, 0, animate);
}

void CPFormView::ResizeItemAndMoveItems(short dh, short dv, bool animate, CPFormViewItem* resized,
                                        CPFormViewItem* moved1, CPFormViewItem* moved2, CPFormViewItem* moved3,
                                        CPFormViewItem* moved4, CPFormViewItem* moved5, CPFormViewItem* moved6,
                                        CPFormViewItem* moved7, CPFormViewItem* moved8, CPFormViewItem* moved9)
{
    // A null `resized` makes this list empty, and the other items still move.
    CPFormViewItem* grown[] = {resized, nullptr};
    std::vector<CPFormViewItem*> moved =
        NonNull({moved1, moved2, moved3, moved4, moved5, moved6, moved7, moved8, moved9});
    moved.push_back(nullptr);
    ResizeAndMoveItems(grown, dh, dv, moved.data(), dh, dv, animate);
}

void CPFormView::SwapItems(CPFormViewItem** hidden, CPFormViewItem** shown, bool animate)
{
    // At least one list should have entries for this to have an effect; a null list gives a swap
    // that just shows or just hides. At once, the hiding is done before the showing; animated, the
    // fades go out together.
    const std::vector<CPFormViewItem*> toHide = Listed(hidden);
    const std::vector<CPFormViewItem*> toShow = Listed(shown);
    if (CPFormItemAnimator* animator = AnimatorFor(animate)) {
        std::vector<CPFormItemAnimation> parts;
        for (CPFormViewItem* item : toHide)
            if (CPPane* pane = item->GetPane())
                parts.push_back(Fade(*pane, false));
        for (CPFormViewItem* item : toShow)
            if (CPPane* pane = item->GetPane())
                parts.push_back(Fade(*pane, true));
        if (!parts.empty())
            animator->Animate(parts);
        return;
    }
    for (CPFormViewItem* item : toHide)
        if (CPPane* pane = item->GetPane())
            pane->Show(false);
    for (CPFormViewItem* item : toShow)
        if (CPPane* pane = item->GetPane())
            pane->Show(true);
}

void CPFormView::SwapItems(CPFormViewItem* hidden, CPFormViewItem* shown, bool animate)
{
    CPFormViewItem* hiddenList[] = {hidden, nullptr};
    CPFormViewItem* shownList[] = {shown, nullptr};
    SwapItems(hiddenList, shownList, animate);
}

// Neither item may be null. The sign suits MoveItem: with a at 20 and b at 140 the answer is 120,
// the dh that brings a to b's left edge.
short CPFormView::GetDeltaHPosBetweenItems(CPFormViewItem* a, CPFormViewItem* b)
{
    return static_cast<short>(b->GetLeft() - a->GetLeft());
}

short CPFormView::GetDeltaVPosBetweenItems(CPFormViewItem* a, CPFormViewItem* b)
{
    return static_cast<short>(b->GetTop() - a->GetTop());
}

// Dialog -------------------------------------------------------------------------

namespace {

constexpr CPWindowKind kPanelWindow = 3;

}  // namespace

CPFormViewDialog::CPFormViewDialog(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title,
                                   CPWindowPos* position)
    : CPWindowOwner(supervisor)
{
    // The window is made here because CPFormViewDialog_T passes GetWindow() to the form it builds
    // as soon as this constructor is done.
    SetWindow(new CPWindow(*this, kPanelWindow, title, 1, position));
    KillWindowOnDelete(true);
}

CPFormViewDialog::~CPFormViewDialog()
{
    if (mForm) {
        // The modal mode is left first, while the form can still say whether editing began. The
        // form is then detached before it is deleted, and this happens in the body because the
        // form refers to the window, which the base class disposes of later.
        if (mForm->IsEditing())
            if (CPWindow* window = GetWindow())
                window->StopModalMode();
        mForm->DetachFromParent();
        mForm.reset();
    }
}

void CPFormViewDialog::SetForm(std::unique_ptr<CPFormView> form)
{
    // The form must not be null. It is sized before the window, whose size is taken from it, and
    // with the dialog as command target an OK sent to the form comes to DoOK here.
    mForm = std::move(form);
    mForm->SetCommandTarget(this);
    mForm->AdjustSize(true);
    if (CPWindow* window = GetWindow())
        mForm->AdjustWindowSize(*window);
}

void CPFormViewDialog::BeginEdition()
{
    // The values are loaded and the first field is selected before the window appears.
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
    // Must stay the last statement: the members are gone after it, and a caller may not use the
    // dialog again unless it knows that the form was refused.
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

// OK and cancel may have deleted the dialog by the time they return, so a constant is returned and
// no member is read. Form commands not listed here, such as apply or zoom, go back to the form's
// own switch when the window owner declines them.
bool CPFormViewDialog::DoCommand(unsigned long command)
{
    switch (command) {
        case kCPFormOKCommand: DoOK(); return true;
        case kCPFormCancelCommand: DoCancel(); return true;
        case kCPFormDefaultCommand: DoDefault(); return true;
        default: return CPWindowOwner::DoCommand(command);
    }
}
