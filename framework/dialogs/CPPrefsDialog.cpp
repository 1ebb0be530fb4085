/*
 * Runs a modal dialog one pane at a time. Each pane's constructor enters it in the dialog's array,
 * and the list rows look their names up there, so array position n is list row n - 1. Display
 * calls SelectPane until a pane ends without a switch; SelectPane installs the pane, lets its
 * Process loop on the dialog's WaitForAction and HandleDefaultAction, then removes it. The current
 * pane is set just for that stretch, and both the list's click handling and the enabling of items
 * 3 and 4 depend on it.
 */
#include "framework/dialogs/CPPrefsDialog.h"

#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"

#include <algorithm>
#include <cstring>

// CPPrefsItem -------------------------------------------------------------------

CPPrefsItem::CPPrefsItem() : id(0), pane(nullptr), name{0} {}

CPPrefsItem::CPPrefsItem(short prefID, CPPrefsPane* prefsPane) : id(prefID), pane(prefsPane), name{0}
{
    // An entry built without a pane keeps an empty name.
    if (pane != nullptr)
        pane->GetName(name);
}

CPPrefsItem::CPPrefsItem(short prefID, const unsigned char* text) : id(prefID), pane(nullptr), name{0}
{
    if (text != nullptr)
        CPStrCopy(text, name);
}

std::int64_t CPPrefsItem::sCompareItems(const CPPrefsItem& a, const CPPrefsItem& b, unsigned int, void*)
{
    return CPStrCompare(a.name, b.name);
}

// CPPrefsItemArray --------------------------------------------------------------

short CPPrefsItemArray::PaneIndexToID(short index) const
{
    // The lower bound is tested while the index is still signed, so the conversions to unsigned
    // see positive values alone.
    if (index < 1 || static_cast<unsigned int>(index) > GetNumItems())
        return 0;
    CPPrefsItem item;
    GetArrayItem(static_cast<unsigned int>(index), &item);
    return item.id;
}

short CPPrefsItemArray::PaneIDtoIndex(short id) const
{
    const unsigned int count = GetNumItems();
    for (unsigned int n = 1; n <= count; ++n) {
        CPPrefsItem item;
        GetArrayItem(n, &item);
        if (item.id == id)
            return static_cast<short>(n);
    }
    return 0;
}

// CPPrefsListItem ---------------------------------------------------------------

CPPrefsListItem::CPPrefsListItem(CPPrefsDialog* dialog)
    : CPDialogTextListItem(dialog, CPPrefsDialog::kPaneListItem, 0, 12, false, false, true, false), mPrefsDialog(dialog)
{
    // The dialog must be stored before any row is asked for, since GetStringRow reaches the panes
    // through it.
    SetSelectionMode(0);
    SetCanGetFocus(false);
}

void CPPrefsListItem::DrawLine(CPGraphicEnv* env, std::int64_t r, Rect rect, bool hilite)
{
    // The background is painted before the name, which it would otherwise cover.
    env->SetForeColor(kCPWhiteColor);
    env->PaintRect(rect);
    env->SetForeColor(kCPBlackColor);
    env->SetTextStyle(3, 10, 0, 1);
    unsigned char text[256];
    GetStringRow(r, text);
    env->DrawLeftString(static_cast<short>(rect.left + 3), static_cast<short>(rect.top + 10), text);
    CPDialogListItem::DrawLine(env, r, rect, hilite);
}

unsigned char* CPPrefsListItem::GetStringRow(std::int64_t r, unsigned char* text)
{
    // The bound keeps r + 1 within a short: the last row accepted, 0x7FFE, asks for pane 0x7FFF.
    CPPrefsPane* pane = r >= 0 && r < 0x7FFF ? mPrefsDialog->GetPane(static_cast<short>(r + 1)) : nullptr;
    if (pane == nullptr)
        return CPStrClear(text);
    return pane->GetName(text);
}

bool CPPrefsListItem::HandleClick()
{
    // Rows count from 0 and panes from 1. With pane 3 shown, the shown row is 2; a click that
    // selects row 4 answers true, and SelectPane then turns row 4 into pane 5.
    const std::int64_t shown = mPrefsDialog->GetCurrentPane() - 1;
    HandleMouseDown();
    std::int64_t r = -1;
    if (!GetFirstSelectedRow(&r)) {
        SelectOneRow(shown);
        CPBeep();
        return false;
    }
    return r != shown;
}

// CPPrefsDialog -----------------------------------------------------------------

CPPrefsDialog::CPPrefsDialog(short dialogID, const unsigned char* title, bool, bool sortPanes)
    : CPDialog(dialogID, nullptr, title, 1, 2, 0, 0, 0),
      mPaneList(this),
      mComment(this, kCommentItem, false),
      mLine(this, kLineItem, false),
      mSortPanes(sortPanes),
      mItemCount(GetNbOfItems()),
      mOwnItemCount(GetNbOfItems())
{
}

CPPrefsDialog::~CPPrefsDialog() = default;

void CPPrefsDialog::SetComment(const unsigned char* text)
{
    mComment.SetText(text);
}

void CPPrefsDialog::AddPane(short prefID, CPPrefsPane* pane)
{
    // Runs from the pane's base constructor, so virtual calls on the pane would not yet reach a
    // derived class here. The entry takes its own copy of the name.
    mPanes.AddItem(CPPrefsItem(prefID, pane));
    mPaneList.AddRows(1);
    HidePaneItems(pane->GetPaneID());
}

CPPrefsPane* CPPrefsDialog::GetPane(short index)
{
    if (index < 1 || static_cast<unsigned int>(index) > mPanes.GetNumItems())
        return nullptr;
    CPPrefsItem item;
    mPanes.GetArrayItem(static_cast<unsigned int>(index), &item);
    return item.pane;
}

bool CPPrefsDialog::InstallPane(CPPrefsPane*)
{
    return false;
}

void CPPrefsDialog::RemovePane(CPPrefsPane*) {}

void CPPrefsDialog::HidePaneItems(short) {}

short CPPrefsDialog::AppendPaneItems(const CPPrefsPane& pane)
{
    const short first = AppendDialogItems(pane.GetPaneID());
    mItemCount = GetNbOfItems();
    return first;
}

void CPPrefsDialog::RemovePaneItems()
{
    // Cuts back to the count taken at construction, before any pane's items were appended.
    ShortenDialogItems(mOwnItemCount);
    mItemCount = GetNbOfItems();
}

void CPPrefsDialog::Display(short* paneID, void* data)
{
    // Sorting moves the entries, so it has to come before the id is turned into a position.
    if (mSortPanes)
        mPanes.SortArray(nullptr, &CPPrefsItem::sCompareItems);
    short index = mPanes.PaneIDtoIndex(*paneID);
    SetStyle(3, 9);
    Show();
    const unsigned char empty[1] = {0};
    SetComment(empty);

    bool ok = false;
    if (mPanes.GetNumItems() > 0) {
        try {
            // The loop clears this after the first pane, so a pane reached by a switch gets null.
            void* firstData = data;
            while (SelectPane(&index, firstData, &ok))
                firstData = nullptr;
            *paneID = mPanes.PaneIndexToID(index);
        } catch (...) {
            // A pane that throws ends the dialog as Cancel does: ok is still false, so nothing is
            // saved, and the caller's id keeps its value.
            CPBeep();
        }
    }
    if (!ok)
        return;
    // Goes through all the panes, not just the last one shown, because edits made before a switch
    // are still unsaved. Each save has its own try, so one failure beeps and the rest are still
    // saved.
    const unsigned int count = mPanes.GetNumItems();
    for (unsigned int n = 1; n <= count; ++n) {
        try {
            CPPrefsPane* pane = GetPane(static_cast<short>(n));
            if (pane != nullptr && pane->IsDirty())
                pane->SaveSettings();
        } catch (...) {
            CPBeep();
        }
    }
}

bool CPPrefsDialog::SelectPane(short* index, void* data, bool* ok)
{
    // The fallback to pane 1 stays in this local. The caller's index remains 0 for an unknown id,
    // which is how Display comes to answer id 0 if there is no switch.
    short shown = *index;
    if (shown < 1 || static_cast<unsigned int>(shown) > mPanes.GetNumItems())
        shown = 1;
    mPaneList.SelectOneRow(shown - 1);
    mPaneList.ShowSelection();
    CPPrefsPane* pane = GetPane(shown);
    // A refused pane leaves before it becomes current and without touching *ok, which Display
    // started as false.
    if (pane == nullptr || !InstallPane(pane))
        return false;

    mCurrentPane = shown;
    unsigned char comment[256];
    SetComment(pane->GetComment(comment));
    short hit = 0;
    try {
        hit = pane->Process(mOwnItemCount, data);
    } catch (...) {
        // The pane is taken out and the current position reset before the exception goes on to
        // Display, just as on the normal way out.
        RemovePane(pane);
        mCurrentPane = -1;
        throw;
    }
    bool switched = false;
    std::int64_t r = -1;
    // Hit 6 comes back after the list has changed its selection, so the selected row is the pane
    // to show next.
    if (hit == kPaneListItem && mPaneList.GetFirstSelectedRow(&r)) {
        *index = static_cast<short>(r + 1);
        switched = true;
    }
    RemovePane(pane);
    mCurrentPane = -1;
    *ok = hit == 1;
    return switched;
}

short CPPrefsDialog::WaitForAction()
{
    // Checked again on each pass, so the revert item follows the pane's dirty state as the user
    // edits. Between panes the position is -1, GetPane answers null and both items are left alone.
    if (CPPrefsPane* pane = GetPane(mCurrentPane)) {
        SetItemEnable(kDefaultsItem, pane->HasDefaultSettings());
        SetItemEnable(kRevertItem, pane->CanRevertSettings() && pane->IsDirty());
    }
    return CPDialog::WaitForAction();
}

bool CPPrefsDialog::HandleDefaultAction(short hit)
{
    // A click on the row already shown answers false, which keeps the pane's loop going.
    if (hit == kPaneListItem)
        return mPaneList.HandleClick();
    return CPDialog::HandleDefaultAction(hit);
}

// CPPrefsPane -------------------------------------------------------------------

CPPrefsPane::CPPrefsPane(CPPrefsDialog* dialog, short prefID, const unsigned char* name, short paneID, short iconID,
                         const unsigned char* comment)
    : mDialog(dialog), mPrefID(prefID), mPaneID(paneID), mIconID(iconID)
{
    Init(name, comment);
}

CPPrefsPane::CPPrefsPane(CPPrefsDialog* dialog, short nameList, short prefID, short paneID, short iconID,
                         short commentList, short commentIndex)
    : mDialog(dialog), mPrefID(prefID), mPaneID(paneID), mIconID(iconID)
{
    unsigned char name[256];
    unsigned char comment[256];
    CPStrGet(nameList, prefID, name);
    CPStrGet(commentList, commentIndex, comment);
    Init(name, comment);
}

void CPPrefsPane::Init(const unsigned char* name, const unsigned char* comment)
{
    // A null name or comment leaves the zeroed field, an empty string.
    if (name != nullptr)
        CPStrCopy(name, mName, static_cast<short>(kMaxNameLength));
    if (comment != nullptr)
        CPStrCopy(comment, mComment);
    // Must come last: AddPane copies the name and reads the pane id, so both have to be set by
    // now.
    mDialog->AddPane(mPrefID, this);
}

short CPPrefsPane::Process(short, void*)
{
    // Hits that the dialog does not count as final are dropped here; a pane with controls of its
    // own overrides this to act on them.
    for (;;) {
        const short hit = mDialog->WaitForAction();
        if (mDialog->HandleDefaultAction(hit))
            return hit;
    }
}

unsigned char* CPPrefsPane::GetName(unsigned char* out) const
{
    return CPStrCopy(mName, out);
}

unsigned char* CPPrefsPane::GetComment(unsigned char* out) const
{
    return CPStrCopy(mComment, out);
}
