#include "app/totals/ORVSelectionMaskEditor.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/dialogs/CPDialogGroupItems.h"
#include "framework/dialogs/CPDialogKeys.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"
#include "framework/dialogs/CPStackDialog.h"
#include "framework/drawing/CPGraphicEnv.h"

#include <optional>

namespace {

constexpr short kSavedSelectionsMenu = 42;
constexpr short kMaskEditorHeadingsList = 366;
constexpr short kMaskEditorNamePrompt = 15;  // "Nom de la sélection :"
constexpr short kMaskEditorLabelField = 9;
constexpr RGBColor kWhite{65535, 65535, 65535};
constexpr RGBColor kGrey{34734, 34734, 34734};

// The detail groups, each aligned on the label group: first and last item,
// and the item whose top meets item 8's.
struct DetailGroup {
    short first;
    short last;
    short reference;
};
constexpr DetailGroup kDetailGroups[] = {{13, 20, 13}, {21, 23, 21}, {24, 32, 30}, {33, 36, 33}, {37, 39, 37}};

}  // namespace

// The list --------------------------------------------------------------------------

ORVSelectionListItem::ORVSelectionListItem(ORVSelectionMaskDialog* dialog, bool focus)
    : CPDialogListItem(dialog, kORVSelListItem, 0, 12, false, false, true, focus), mMaskDialog(dialog)
{
    SetSelectionMode(1);
    SetCellHeight(kRowHeight);
}

void ORVSelectionListItem::HandleKeyDown(unsigned char key, short modifiers)
{
    if (key == kCPKeyBackspace) {
        mClearAsked = true;
        return;
    }
    CPDialogListItem::HandleKeyDown(key, modifiers);
}

bool ORVSelectionListItem::DoubleClick(std::int64_t)
{
    mMaskDialog->SetDoubleClickPending(true);
    return false;
}

unsigned char* ORVSelectionListItem::GetStringRow(std::int64_t row, unsigned char* text)
{
    ORVSelectionMaskItem* criterion = mMaskDialog->GetCriterion(row);
    if (criterion == nullptr)
        return CPStrClear(text);
    return CPStrCopy(criterion->GetRubriqueStr(), text);
}

void ORVSelectionListItem::DrawLine(CPGraphicEnv* env, std::int64_t row, Rect rect, bool selected)
{
    env->SetForeColor(kWhite);
    env->PaintRect(rect);
    env->ClearGraphicMode();

    unsigned char heading[256];
    unsigned char summary[256] = {0};
    GetStringRow(row, heading);
    ORVSelectionMaskItem* criterion = mMaskDialog->GetCriterion(row);
    if (criterion != nullptr)
        criterion->GetSelectionStr(summary, static_cast<short>(rect.right - 116));
    // A criterion that selects everything has a grey heading.
    if (summary[0] == 0)
        env->SetForeColor(kGrey);

    env->SetTextStyle(0, 12, criterion != nullptr ? criterion->GetStyle() : 0, 1);
    env->DrawLeftString(static_cast<short>(rect.left + 3), static_cast<short>(rect.top + 14), heading);
    env->SetTextFace(0);
    env->DrawLeftString(static_cast<short>(rect.left + 100), static_cast<short>(rect.top + 14), summary);

    env->ClearGraphicMode();
    CPDialogListItem::DrawLine(env, row, rect, selected);
}

// The dialog ------------------------------------------------------------------------

ORVSelectionMaskDialog::ORVSelectionMaskDialog(CPResourceSet& set, bool named, Point* position)
    : CPDialog(kORVSelectionMaskDialogID, nullptr, nullptr, kORVSelOKItem, kORVSelCancelItem, 0, 0, 0),
      mSet(set),
      mPopUp(std::make_unique<CPResourceSetPopUpItem>(this, kORVSelPopUpItem, &set, kSavedSelectionsMenu, 0, false,
                                                      false, false, false, false)),
      mNamed(named),
      mList(std::make_unique<ORVSelectionListItem>(this, true)),
      mDetailBox(std::make_unique<CPDialogGroupBoxItem>(this, kORVSelDetailBoxItem, kORVSelFirstDetailItem,
                                                        kORVSelLastDetailItem)),
      mPosition(position)
{
    mPopUp->CPDialogPopUpItem::SetValue(kORVSelEntryAll);
    ShowHideItem(kORVSelSaveItem, !named);
    ShowHideItem(kORVSelRenameItem, named);

    Rect label{};
    GetItemRect(kORVSelFirstDetailItem, &label);
    for (const DetailGroup& group : kDetailGroups) {
        Rect reference{};
        GetItemRect(group.reference, &reference);
        MoveItems(group.first, group.last, 0, static_cast<short>(label.top - reference.top));
    }
    ShowHideItems(kORVSelFirstDetailItem, kORVSelLastDetailItem, false);
}

ORVSelectionMaskDialog::~ORVSelectionMaskDialog()
{
    // Each criterion's destructor empties its slot.
    for (std::int64_t row = 0; row < kMaxCriteria; ++row)
        delete mCriteria[static_cast<std::size_t>(row)];
    mDetailBox.reset();
    mList.reset();
    mPopUp.reset();
}

void ORVSelectionMaskDialog::RefreshCell(std::int64_t row)
{
    mList->RefreshCell(row);
}

void ORVSelectionMaskDialog::InvalDetailRect(CPGraphicEnv* env)
{
    Rect box{};
    GetItemRect(kORVSelDetailBoxItem, &box);
    if (env != nullptr)
        env->EraseRect(box);
}

std::unique_ptr<CPDialogItem> ORVSelectionMaskDialog::MakeVariablesButton(short item, short field, unsigned char*)
{
    return std::make_unique<CPVariablesButtonItem>(this, item, field, GetVariables(), mPosition);
}

bool ORVSelectionMaskDialog::FilterProc(unsigned char key, short modifiers, short* item)
{
    if (key == kCPKeyBackspace) {
        mList->HandleKeyDown(key, modifiers);
        *item = kORVSelListItem;
        return true;
    }
    return CPDialog::FilterProc(key, modifiers, item);
}

void ORVSelectionMaskDialog::SetCustomEntry()
{
    mPopUp->CPDialogPopUpItem::SetValue(kORVSelEntryCustom);
}

std::int64_t ORVSelectionMaskDialog::RegisterCriterion(ORVSelectionMaskItem* criterion)
{
    if (mCount >= kMaxCriteria)
        throw CPException(7);
    const std::int64_t row = mCount++;
    mCriteria[static_cast<std::size_t>(row)] = criterion;
    mList->AddRows(1);
    return row;
}

void ORVSelectionMaskDialog::UnregisterCriterion(std::int64_t row)
{
    if (row >= 0 && row < kMaxCriteria)
        mCriteria[static_cast<std::size_t>(row)] = nullptr;
}

ORVSelectionMaskItem* ORVSelectionMaskDialog::GetCriterion(std::int64_t row) const
{
    if (row < 0 || row >= mCount)
        return nullptr;
    return mCriteria[static_cast<std::size_t>(row)];
}

// The editing loop ------------------------------------------------------------------

void ORVSelectionMaskDialog::ShowSelectionName(const unsigned char* name)
{
    unsigned char title[256];
    CPStrCopy(name, title);
    SetTitle(title);
}

void ORVSelectionMaskDialog::RefreshCriteria()
{
    for (std::int64_t row = 0; row < GetNbOfCriteria(); ++row)
        RefreshCell(row);
}

void ORVSelectionMaskDialog::ClearSelection()
{
    GetCustomSelection();
    for (std::int64_t row = 0; row < GetNbOfCriteria(); ++row)
        if (ORVSelectionMaskItem* criterion = GetCriterion(row))
            criterion->Clear();
    RefreshCriteria();
    mPopUp->CPDialogPopUpItem::SetValue(kORVSelEntryAll);
}

void ORVSelectionMaskDialog::DeleteSelections()
{
    unsigned char title[256];
    mSet.GetResourceSetName(title);
    short id = 0;
    if (CPChooseResource(title, mSet, &id, false, mPosition) && id != 0 && mSet.ResourceExists(id))
        mSet.RemoveResource(id);
    SetCustomEntry();
}

void ORVSelectionMaskDialog::RenameSelection(unsigned char* name)
{
    unsigned char answer[256];
    CPStrCopy(name, answer);
    if (!CPAskDialog(kMaskEditorHeadingsList, kMaskEditorNamePrompt, answer) || answer[0] == 0)
        return;
    CPStrCopy(answer, name);
    ShowSelectionName(name);
}

void ORVSelectionMaskDialog::HandleSelectionsPopUp()
{
    const short entry = mPopUp->CPDialogPopUpItem::GetValue();
    if (entry == kORVSelEntryAll) {
        ClearSelection();
    } else if (entry == kORVSelEntryCustom) {
        // The slot loads the kept custom mask, when there is one, and
        // forgets it.
        SetCustomSelection();
        RefreshCriteria();
    } else if (entry == kORVSelEntryDelete) {
        DeleteSelections();
    } else if (const short id = mPopUp->GetValue(); id != 0) {
        GetCustomSelection();
        if (ChooseSelection(id))
            RefreshCriteria();
    }
}

bool ORVSelectionMaskDialog::RunSelectionLoop(unsigned char* name, const std::function<void()>& load,
                                              const std::function<void()>& store)
{
    std::optional<CPStackDialogPos> placed;
    if (mDialogPosition != nullptr)
        placed.emplace(this, mDialogPosition);
    const bool named = name != nullptr && name[0] != 0;
    if (named) {
        ShowSelectionName(name);
        if (mSet.ResourceExists(name))
            mPopUp->SetValue(mSet.GetResourceID(name));
        else
            SetCustomEntry();
    }
    load();
    if (CPDialogItemHost* label = GetCocoaDialogItem(kMaskEditorLabelField))
        label->SelectText();
    mList->SelectOneRow(0);
    Show();

    for (;;) {
        short hit = 0;
        std::int64_t row = 0;
        ORVSelectionMaskItem* criterion = mList->GetFirstSelectedRow(&row) ? GetCriterion(row) : nullptr;
        if (criterion != nullptr) {
            hit = criterion->HandleItemsAction();
            RefreshItem(kORVSelDetailBoxItem);
        } else {
            hit = WaitForAction();
            if (hit == kORVSelPopUpItem)
                mPopUp->HandleMouseDown();
        }
        switch (hit) {
            case kORVSelOKItem:
                if (IsValidDialog()) {
                    store();
                    return true;
                }
                break;
            case kORVSelCancelItem: return false;
            case kORVSelSaveItem: SaveSelection(name); break;
            case kORVSelRenameItem:
                if (name != nullptr && name[0] != 0)
                    RenameSelection(name);
                break;
            case kORVSelPopUpItem: HandleSelectionsPopUp(); break;
            case kORVSelResetItem: ClearSelection(); break;
            default:
                // The list takes its clicks here (a double-click is kept
                // for the next criterion's loop) and never ends the dialog.
                if (hit > 0 && HandleDefaultAction(hit))
                    return false;
                break;
        }
    }
}

// The base criterion ----------------------------------------------------------------

ORVSelectionMaskItem::ORVSelectionMaskItem(ORVSelectionMaskDialog* dialog, short list, short index, unsigned char style)
    : mDialog(dialog), mStyle(style), mRow(static_cast<short>(dialog->RegisterCriterion(this)))
{
    CPStrGet(list, index, mHeading);
}

ORVSelectionMaskItem::~ORVSelectionMaskItem()
{
    mDialog->UnregisterCriterion(mRow);
}

unsigned char* ORVSelectionMaskItem::GetRubriqueStr()
{
    return mHeading;
}

unsigned char* ORVSelectionMaskItem::GetSelectionStr(unsigned char* text, short)
{
    return CPStrClear(text);
}

short ORVSelectionMaskItem::HandleItemsAction()
{
    return RunEditLoop([](ORVSelActions) {});
}

short ORVSelectionMaskItem::RunEditLoop(const std::function<void(ORVSelActions)>& after)
{
    short hit = 0;
    for (;;) {
        const ORVSelActions result = HandleItemsAction(&hit);
        after(result);
        if (result != kORVSelActionCleared)
            RefreshRow();
        if (result == kORVSelActionEnd)
            return hit;
    }
}

ORVSelActions ORVSelectionMaskItem::HandleItemsAction(short* hit)
{
    ORVSelectionListItem& list = mDialog->GetCriteriaList();
    for (;;) {
        UpdateItems();
        if (mDialog->IsDoubleClickPending()) {
            DoubleClick();
            mDialog->SetDoubleClickPending(false);
        }
        list.ResetClear();
        *hit = mDialog->WaitForAction();

        switch (*hit) {
            case kORVSelOKItem:
                if (mDialog->IsValidDialog())
                    return kORVSelActionEnd;
                continue;
            case kORVSelCancelItem:
            case kORVSelSaveItem:
            case kORVSelRenameItem:
            case kORVSelResetItem: return kORVSelActionEnd;
            case kORVSelListItem: {
                if (list.ClearAsked()) {
                    Clear();
                    RefreshRow();
                    return kORVSelActionCleared;
                }
                mDialog->HandleDefaultAction(kORVSelListItem);
                std::int64_t row = 0;
                if (!list.GetFirstSelectedRow(&row)) {
                    list.SelectOneRow(mRow);
                    row = mRow;
                }
                if (row == mRow)
                    continue;
                if (mDialog->IsValidDialog()) {
                    RefreshRow();
                    return kORVSelActionEnd;
                }
                list.SelectOneRow(mRow);
                continue;
            }
            case kORVSelPopUpItem: {
                CPResourceSetPopUpItem& popUp = mDialog->GetSelectionsPopUp();
                const short before = popUp.CPDialogPopUpItem::GetValue();
                popUp.HandleMouseDown();
                const bool changed = popUp.IsDirty() && popUp.CPDialogPopUpItem::GetValue() != before;
                popUp.SetDirty(false);
                if (changed)
                    return kORVSelActionEnd;
                continue;
            }
            default:
                if (*hit != -1)
                    mDialog->SetCustomEntry();
                if (HandleItemAction(*hit))
                    return kORVSelActionEnd;
                RefreshRow();
                return kORVSelActionChanged;
        }
    }
}

bool ORVSelectionMaskItem::HandleItemAction(short hit)
{
    return mDialog->HandleDefaultAction(hit);
}
