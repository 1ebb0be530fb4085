#include "framework/dialogs/CPChooseItemDialogs.h"

#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialogKeys.h"
#include "framework/dialogs/CPDialogListHost.h"
#include "framework/drawing/CPGraphicEnv.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr short kOKItem = 1;
constexpr short kCancelItem = 2;
constexpr short kListItem = 3;
constexpr short kAddItem = 4;
constexpr short kModifyItem = 5;
constexpr short kDuplicateItem = 6;
constexpr short kDeleteItem = 7;

short DialogFor(bool editButtons)
{
    return editButtons ? kCPChooseEditItemDialog : kCPChooseItemDialog;
}

}  // namespace

// CPChooseItemDialog ---------------------------------------------------------------

CPChooseItemDialog::CPChooseItemDialog(const unsigned char* title, const unsigned char* secondButton, bool editButtons)
    : CPDialog(DialogFor(editButtons), nullptr, title, kOKItem, kCancelItem, 0, 0, 0), mEditButtons(editButtons)
{
    if (secondButton != nullptr) {
        if (CPDialogItemHost* button = GetCocoaDialogItem(kCancelItem))
            button->SetTitle(CPPascalBytes(secondButton));
    }
}

bool CPChooseItemDialog::RunChoice(short* hit)
{
    CPDialogListItem* list = GetListItem();
    SetFocusItem(kListItem);
    Show();
    std::int64_t row = 0;
    do {
        SetButtonState(kOKItem, list->GetFirstSelectedRow(&row));
        *hit = WaitForAction();
    } while (!HandleDefaultAction(*hit));
    return *hit == kOKItem || *hit == kListItem;
}

bool CPChooseItemDialog::ChooseOneRow(std::int64_t* row, unsigned char* key, short* modifiers, Point* position)
{
    CPDialogListItem* list = GetListItem();
    mQuitByTab = false;
    mTabModifiers = 0;
    list->SetSelectionMode(1);
    list->QuitOnDoubleClick(true);
    list->SelectOneRow(*row);
    auto* text = dynamic_cast<CPDialogTextListItem*>(list);
    if (text != nullptr)
        text->SetDefaultRow(*row);
    list->ShowSelection();
    if (text != nullptr && key != nullptr)
        text->SetStartupKeyDown(static_cast<char>(*key), modifiers ? *modifiers : 0);
    if (position != nullptr)
        SetPosition(*position);

    short hit = 0;
    const bool accepted = RunChoice(&hit);
    if (position != nullptr)
        *position = GetPosition();
    if (mQuitByTab) {
        if (key != nullptr)
            *key = kCPKeyTab;
        if (modifiers != nullptr)
            *modifiers = mTabModifiers;
    }
    std::int64_t chosen = 0;
    if (!accepted || !list->GetFirstSelectedRow(&chosen))
        return false;
    *row = chosen;
    return true;
}

bool CPChooseItemDialog::ChooseOneItem(short* item, unsigned char* key, short* modifiers, Point* position)
{
    std::int64_t row = ItemToRow(*item);
    if (!ChooseOneRow(&row, key, modifiers, position))
        return false;
    *item = RowToItem(row);
    return true;
}

bool CPChooseItemDialog::ChooseOneItem(short* item, Point* position)
{
    unsigned char key = 0;
    short modifiers = 0;
    return ChooseOneItem(item, &key, &modifiers, position);
}

bool CPChooseItemDialog::ChooseItems(signed char mode, unsigned char* key, short* modifiers, Point* position)
{
    CPDialogListItem* list = GetListItem();
    mQuitByTab = false;
    mTabModifiers = 0;
    list->SetSelectionMode(mode);
    list->QuitOnDoubleClick(true);
    list->ShowSelection();
    if (auto* text = dynamic_cast<CPDialogTextListItem*>(list); text != nullptr && key != nullptr)
        text->SetStartupKeyDown(static_cast<char>(*key), modifiers ? *modifiers : 0);
    if (position != nullptr)
        SetPosition(*position);

    short hit = 0;
    const bool accepted = RunChoice(&hit);
    if (position != nullptr)
        *position = GetPosition();
    if (mQuitByTab) {
        if (key != nullptr)
            *key = kCPKeyTab;
        if (modifiers != nullptr)
            *modifiers = mTabModifiers;
    }
    return accepted;
}

bool CPChooseItemDialog::ChooseItems(signed char mode, Point* position)
{
    unsigned char key = 0;
    short modifiers = 0;
    return ChooseItems(mode, &key, &modifiers, position);
}

bool CPChooseItemDialog::ChooseItems(Handle* items, signed char mode, bool selectAll, unsigned char* key,
                                     short* modifiers, Point* position)
{
    CPDialogListItem* list = GetListItem();
    const std::int64_t rows = list->GetNbOfRows();
    // The mode comes first, so that a multiple selection can be made.
    list->SetSelectionMode(mode);
    list->ClearSelection();
    if (*items != nullptr && CPGetHandleSize(*items) >= 2) {
        const long size = CPGetHandleSize(*items);
        std::int16_t count = 0;
        std::memcpy(&count, **items, 2);
        // Never read past the block on the word of its count.
        const long available = std::min<long>(count < 0 ? 0 : count, (size - 2) / 2);
        if (selectAll && count == rows) {
            list->SelectAll();
        } else {
            for (long i = 0; i < available; ++i) {
                std::int16_t id = 0;
                std::memcpy(&id, **items + 2 + 2 * i, 2);
                list->SelectRow(ItemToRow(id), true);
            }
        }
    }
    if (!ChooseItems(mode, key, modifiers, position))
        return false;

    std::vector<std::int16_t> chosen;
    std::int64_t r = 0;
    for (bool found = list->GetFirstSelectedRow(&r); found; found = list->GetNextSelectedRow(&r))
        chosen.push_back(RowToItem(r));
    // Room for one item a row; the count tells how many are valid.
    const long size = static_cast<long>(rows * 2 + 2);
    try {
        if (*items == nullptr)
            *items = CPNewHandle(size);
        else if (CPGetHandleSize(*items) != size)
            CPSetHandleSize(*items, size);
    } catch (const CPException&) {
        return false;
    }
    if (*items == nullptr || CPGetHandleSize(*items) != size)
        return false;
    const std::int16_t count = static_cast<std::int16_t>(chosen.size());
    std::memcpy(**items, &count, 2);
    if (!chosen.empty())
        std::memcpy(**items + 2, chosen.data(), chosen.size() * 2);
    return true;
}

bool CPChooseItemDialog::ChooseItems(Handle* items, signed char mode, bool selectAll, Point* position)
{
    unsigned char key = 0;
    short modifiers = 0;
    return ChooseItems(items, mode, selectAll, &key, &modifiers, position);
}

bool CPChooseItemDialog::ChooseItems(CPArray_T<short>& items, signed char mode, bool selectAll, unsigned char* key,
                                     short* modifiers, Point* position)
{
    CPDialogListItem* list = GetListItem();
    list->SetSelectionMode(mode);
    list->ClearSelection();
    const unsigned int count = items.GetNumItems();
    if (count > 0) {
        if (selectAll && static_cast<std::int64_t>(count) == list->GetNbOfRows()) {
            list->SelectAll();
        } else {
            for (unsigned int i = 1; i <= count; ++i) {
                short id = 0;
                items.GetArrayItem(i, &id);
                list->SelectRow(ItemToRow(id), true);
            }
        }
    }
    if (!ChooseItems(mode, key, modifiers, position))
        return false;
    items.Clear();
    std::int64_t r = 0;
    for (bool found = list->GetFirstSelectedRow(&r); found; found = list->GetNextSelectedRow(&r)) {
        const short id = RowToItem(r);
        items.AddItem(id);
    }
    return true;
}

bool CPChooseItemDialog::ChooseItems(CPArray_T<short>& items, signed char mode, bool selectAll, Point* position)
{
    unsigned char key = 0;
    short modifiers = 0;
    return ChooseItems(items, mode, selectAll, &key, &modifiers, position);
}

short CPChooseItemDialog::WaitForAction()
{
    CPDialogListItem* list = GetListItem();
    std::int64_t row = 0;
    const bool selected = list->GetFirstSelectedRow(&row);
    if (mEditButtons) {
        SetButtonState(kAddItem, CanAddItem());
        SetButtonState(kModifyItem, selected && CanModifyItem(row));
        SetButtonState(kDuplicateItem, selected && CanDuplicateItem(row));
        SetButtonState(kDeleteItem, selected && CanDeleteItem(row));
    }
    for (;;) {
        const short hit = CPDialog::WaitForAction();
        if (!mEditButtons || hit < kAddItem || hit > kDeleteItem)
            return hit;
        if (hit == kAddItem)
            AddItem();
        else if (selected && hit == kModifyItem)
            ModifyItem(row);
        else if (selected && hit == kDuplicateItem)
            DuplicateItem(row);
        else if (selected && hit == kDeleteItem)
            DeleteItem(row);
        // The list changed under the buttons: let the caller's loop ask
        // again, with states that follow the new selection.
        return -1;
    }
}

bool CPChooseItemDialog::FilterProc(unsigned char key, short modifiers, short* item)
{
    if (key != kCPKeyTab)
        return false;
    std::int64_t row = 0;
    if (GetListItem()->GetFirstSelectedRow(&row)) {
        mQuitByTab = true;
        mTabModifiers = modifiers;
    }
    *item = kOKItem;
    return true;
}

// CPChooseItemListDialog --------------------------------------------------------------

CPChooseItemListDialog::CPChooseItemListDialog(const unsigned char* title, const unsigned char* secondButton,
                                               bool editButtons)
    : CPChooseItemDialog(title, secondButton, editButtons),
      mList(std::make_unique<CPDialogTextListItem>(this, kListItem, 0, 12, false, false, true, true))
{
}

CPChooseItemListDialog::~CPChooseItemListDialog() = default;

// CPChooseMonthDialog -----------------------------------------------------------------

CPChooseMonthDialog::CPChooseMonthDialog(const unsigned char* title, const unsigned char* secondButton)
    : CPChooseItemListDialog(title, secondButton, false)
{
    unsigned char name[256];
    for (unsigned short month = 1; month <= 12; ++month)
        GetTextList()->AddStringRow(CPGetMonthName(month, name), false);
}

bool CPChooseMonthDialog::ChooseMonths(bool* months, signed char mode, bool keepAll, unsigned char* key,
                                       short* modifiers, Point* position)
{
    CPDialogListItem* list = GetListItem();
    list->SetSelectionMode(mode);
    list->ClearSelection();
    const bool all = std::all_of(months, months + 12, [](bool flag) { return flag; });
    if (!all || keepAll) {
        for (int m = 0; m < 12; ++m)
            if (months[m])
                list->SelectRow(m, true);
    }
    if (!ChooseItems(mode, key, modifiers, position))
        return false;
    for (int m = 0; m < 12; ++m)
        months[m] = list->IsSelected(m);
    return true;
}

// CPChooseResourceSetDialog --------------------------------------------------------------

CPChooseResourceSetDialog::CPChooseResourceSetDialog(const unsigned char* title, const unsigned char* secondButton,
                                                     CPResourceSet* set, bool extraRow, const unsigned char* extraName,
                                                     bool editButtons)
    : CPChooseItemDialog(title, secondButton, editButtons),
      mSet(set),
      mExtraRow(extraRow),
      mList(std::make_unique<CPResourceSetListItem>(this, set, extraRow, extraName, kListItem, true))
{
}

CPChooseResourceSetDialog::~CPChooseResourceSetDialog() = default;

Point* CPChooseResourceSetDialog::SharedPosition()
{
    static Point position{-1, -1};
    return &position;
}

std::int64_t CPChooseResourceSetDialog::ItemToRow(short id)
{
    if (id == 0 || !mSet->ResourceExists(id))
        return 0;
    return mList->PositionRow(mSet->GetResourceIndex(id));
}

short CPChooseResourceSetDialog::RowToItem(std::int64_t row)
{
    if (mExtraRow && row == 0)
        return 0;
    const std::int64_t position = row - (mExtraRow ? 1 : 0) + 1;
    if (position < 1 || position > mSet->GetResourcesCount())
        return 0;
    return mSet->GetNthResource(static_cast<short>(position), true);
}

bool CPChooseResourceSetDialog::CanAddItem()
{
    return mSet->CanAddResource();
}

void CPChooseResourceSetDialog::AddItem()
{
    unsigned char name[256];
    mSet->GetNewResourceName(name);
    short id = 0;
    short position = 0;
    mSet->AddNewResource(&id, name, &position);
}

// The extra row stands for no record: there is nothing to modify,
// duplicate or delete there.
bool CPChooseResourceSetDialog::CanModifyItem(std::int64_t row)
{
    return RowToItem(row) != 0;
}

void CPChooseResourceSetDialog::ModifyItem(std::int64_t row)
{
    const short id = RowToItem(row);
    if (id == 0)
        return;
    unsigned char name[256];
    mSet->GetResourceName(id, name);
    short position = 0;
    mSet->ModifyResource(id, name, &position);
}

bool CPChooseResourceSetDialog::CanDuplicateItem(std::int64_t row)
{
    return RowToItem(row) != 0 && mSet->CanAddResource();
}

void CPChooseResourceSetDialog::DuplicateItem(std::int64_t row)
{
    const short id = RowToItem(row);
    if (id == 0)
        return;
    unsigned char name[256];
    mSet->GetResourceName(id, name);
    short newID = 0;
    short position = 0;
    mSet->DuplicateResource(id, name, true, &newID, &position);
}

bool CPChooseResourceSetDialog::CanDeleteItem(std::int64_t row)
{
    const short id = RowToItem(row);
    return id != 0 && mSet->CanRemoveResource(id);
}

void CPChooseResourceSetDialog::DeleteItem(std::int64_t row)
{
    const short id = RowToItem(row);
    if (id == 0)
        return;
    mSet->RemoveResource(id, mSet->GetResourceIndex(id));
}

// Free functions ---------------------------------------------------------------------------

bool CPChooseResources(const unsigned char* title, CPResourceSet& set, CPArray_T<short>& ids, bool extraRow,
                       Point* position)
{
    CPChooseResourceSetDialog chooser(title, nullptr, &set, extraRow, nullptr, false);
    return chooser.ChooseItems(ids, 0, true, position);
}

void CPDisplayResources(const unsigned char* title, CPResourceSet& set, Point* position)
{
    CPChooseResourceSetDialog chooser(title, nullptr, &set, false, nullptr, false);
    chooser.ChooseItems(0, position);
}

namespace {

class DialogResourceChooser final : public CPResourceChooserService {
public:
    bool ChooseResource(unsigned char* title, CPResourceSet& set, short* id, bool flag, Point* position,
                        bool editable) override
    {
        CPChooseResourceSetDialog chooser(title, nullptr, &set, flag, nullptr, editable);
        return chooser.ChooseOneItem(id, position);
    }
};

}  // namespace

CPResourceChooserService& CPDialogResourceChooser()
{
    static DialogResourceChooser chooser;
    return chooser;
}

namespace {

// A list of choices shows this many rows at most before it scrolls.
constexpr std::int64_t kMostChoicesShown = 12;
// The question takes the list's width, or up to this to keep to fewer lines.
constexpr short kWidestQuestion = 480;

// The question in the window above the list, the list sized to show its
// rows whole (up to a dozen of them) with no text cut, and the buttons
// under it, on its right; the window follows.
void LayOutChoice(CPChooseItemListDialog& chooser, const unsigned char* prompt, std::int64_t rows)
{
    Rect list, ok, cancel;
    chooser.GetItemRect(kListItem, &list);
    chooser.GetItemRect(kOKItem, &ok);
    chooser.GetItemRect(kCancelItem, &cancel);

    short width = static_cast<short>(list.right - list.left);
    short listHeight = static_cast<short>(list.bottom - list.top);
    CPDialogItemHost* host = chooser.GetCocoaDialogItem(kListItem);
    double fitWidth = 0, fitHeight = 0;
    if (host && host->AsList() &&
        host->AsList()->FittingSize(std::min(rows, kMostChoicesShown), &fitWidth, &fitHeight)) {
        width = std::max(width, static_cast<short>(std::ceil(fitWidth)));
        listHeight = static_cast<short>(std::ceil(fitHeight));
    }

    // The question's lines, from its width in the dialog's font, with room
    // to spare for the platform's own.
    const bool asks = prompt != nullptr && prompt[0] != 0;
    short lines = asks ? 2 : 0;
    if (CPGraphicEnv* env = asks ? chooser.GetGraphicContext() : nullptr) {
        const int textWidth = env->GetStringWidth(prompt) * 5 / 4;
        width = std::max(width, static_cast<short>(std::min<int>(textWidth, kWidestQuestion)));
        lines = static_cast<short>(std::clamp(textWidth / std::max<int>(width, 1) + 1, 1, 4));
    }
    const short lineHeight = static_cast<short>(std::lround(16 * chooser.GetVScale()));
    const short gap = static_cast<short>(std::lround(8 * chooser.GetVScale()));

    short listTop = list.top;
    if (asks) {
        CPArray_T<CDDialogItemInfos> infos;
        CDDialogItemInfos question{};
        const short item = static_cast<short>(chooser.GetNbOfItems() + 1);
        question.itemIndex = item;
        question.itemType = kItemTypeStaticText;
        question.itemRect = Rect{0, 0, 1, 1};
        CPStrCopy(prompt, question.itemTitle);
        infos.AddItem(question);
        chooser.SetNbOfItems(static_cast<unsigned int>(item));
        chooser.LoadCocoaDialogItems(infos, false);
        const short questionBottom = static_cast<short>(list.top + lines * lineHeight);
        chooser.SetItemRect(item, Rect{list.top, list.left, questionBottom, static_cast<short>(list.left + width)});
        listTop = static_cast<short>(questionBottom + gap);
    }

    const short listBottom = static_cast<short>(listTop + listHeight);
    chooser.SetItemRect(kListItem, Rect{listTop, list.left, listBottom, static_cast<short>(list.left + width)});
    const short dh = static_cast<short>(list.left + width - list.right);
    const short dv = static_cast<short>(listBottom - list.bottom);
    chooser.MoveItem(kOKItem, dh, dv);
    chooser.MoveItem(kCancelItem, dh, dv);
    // The window around them, with the list's margin on the right and the
    // room its frame takes below, as the window grows to its items.
    const short right = static_cast<short>(std::max<int>({list.left + width, ok.right + dh, cancel.right + dh}));
    const short bottom = static_cast<short>(std::max(ok.bottom, cancel.bottom) + dv);
    chooser.SetSize(static_cast<short>(right + list.left), static_cast<short>(bottom + 30));
    // A window the platform keeps wider (for its title) gives its width to
    // the list and the question.
    short windowWidth = 0, windowHeight = 0;
    chooser.GetSize(&windowWidth, &windowHeight);
    const short extra = static_cast<short>(windowWidth - (right + list.left));
    if (extra <= 0)
        return;
    for (const short item : {kListItem, static_cast<short>(asks ? chooser.GetNbOfItems() : 0)})
        if (item > 0)
            chooser.ChangeItemSize(item, extra, 0);
    chooser.MoveItem(kOKItem, extra, 0);
    chooser.MoveItem(kCancelItem, extra, 0);
}

}  // namespace

bool CPChooseItemInListDialog(const unsigned char* prompt, const std::vector<std::string>& rows, const Point* position,
                              int* chosen)
{
    if (rows.empty())
        return false;
    CPChooseItemListDialog chooser(prompt, nullptr, false);
    unsigned char text[256];
    for (const std::string& row : rows) {
        CPSetPascalBytes(text, row);
        chooser.GetTextList()->AddStringRow(text, false);
    }
    LayOutChoice(chooser, prompt, static_cast<std::int64_t>(rows.size()));
    Point where = position ? *position : Point{-1, -1};
    // The row the caller names is the one the list opens on.
    std::int64_t row = *chosen >= 0 && static_cast<std::size_t>(*chosen) < rows.size() ? *chosen : -1;
    if (!chooser.ChooseOneRow(&row, nullptr, nullptr, &where))
        return false;
    *chosen = static_cast<int>(row);
    return true;
}
