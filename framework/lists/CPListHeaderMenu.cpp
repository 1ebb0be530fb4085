/*
 * Builds the layout part of a list's corner menu and carries out what is chosen there. The choice
 * arrives as a bare item number, so HandleHeaderMenuChoice has to count through the same sequence
 * of separators, editor items and layouts that SetupHeaderMenuManager and AddSetItems append. Both
 * must therefore change together, and both must be given the same sets in the same order. The
 * editor dialog saves the header's current columns into the set, while a layout picked from the
 * menu is normally loaded into the header.
 */
#include "framework/lists/CPListHeaderMenu.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPListHeader.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPMenu.h"
#include "system/SystemFeedback.h"

namespace {

constexpr short kLayoutStrings = 284;
constexpr short kOriginalLayout = 1;
constexpr short kQuestions = 270;
constexpr short kAskName = 6;
constexpr short kConfirmDelete = 8;
constexpr short kConfirmModify = 9;
constexpr unsigned char kEllipsis = 0xC9;  // Mac Roman

// Question `index` of list 270 naming the layout.
unsigned char* Question(short index, const unsigned char* layoutName, unsigned char* text)
{
    CPStrGet(kQuestions, index, text);
    CPStrInsertVar(text, 1, layoutName);
    return text;
}

void AddSetItems(CPMenu* menu, CPResourceSet* set)
{
    // A null set adds nothing, not even its separator; HandleHeaderMenuChoice skips it likewise.
    if (!set)
        return;
    menu->AddSeparator(false);
    unsigned char title[256];
    set->GetResourceSetName(title);
    // A length byte cannot count past 255, so a full name goes without its ellipsis.
    if (title[0] < 255)
        title[++title[0]] = kEllipsis;
    menu->AddItem(title, true, false, false, true, false, false);
    if (set->GetResourcesCount() > 0)
        menu->AddResources(*set, false);
}

}  // namespace

std::vector<unsigned int> AddHeaderColumnItems(CPMenu& menu, const CPListHeader& header)
{
    // Skipped columns make menu order differ from header order. With three columns of which the
    // second has no caption, the answer is {1, 3}: the second item stands for column 3.
    std::vector<unsigned int> positions;
    unsigned char caption[256];
    for (unsigned int p = 1; p <= header.GetNbOfColumns(); ++p) {
        CPListHeaderColumnID id = 0;
        bool visible = false;
        caption[0] = 0;
        if (!header.GetColumn(p, &id, &visible, caption))
            continue;
        if (id > 0 && caption[0] > 0) {
            menu.AddItem(caption, true, visible, false);
            positions.push_back(p);
        }
    }
    return positions;
}

void SetupHeaderMenuManager(CPMenu* menu, CPResourceSet* set1, CPResourceSet* set2)
{
    menu->AddSeparator(false);
    unsigned char title[256];
    CPStrGet(kLayoutStrings, kOriginalLayout, title);
    menu->AddItem(title, true, false, false);
    AddSetItems(menu, set1);
    AddSetItems(menu, set2);
}

bool HandleHeaderMenuChoice(CPListHeader& header, CPResourceSet* set1, CPResourceSet* set2, short item,
                            const unsigned char* name, bool* reset, Point* point)
{
    // The key is read before a dialog can open, so it reflects the moment of the choice.
    const bool option = (CPGetKeyModifiers() & kModifierOption) != 0;
    int rest = item - 2;
    if (rest == 0) {
        *reset = true;
        return true;
    }
    *reset = false;
    rest -= 2;  // 0 now stands for the first set's editor item
    // Each set takes up a separator, an editor item and its layouts, hence the step of count + 2.
    // With three layouts in the first set, its editor is item 4, its layouts 5 to 7, and the
    // second set's editor item 9: rest is 5, then 5 - (3 + 2) = 0.
    for (CPResourceSet* set : {set1, set2}) {
        if (!set)
            continue;
        const short count = set->GetResourcesCount();
        // The editor replaces this index with the position of the layout it closed on; a direct
        // choice keeps rest, which already counts layouts from 1.
        short index = static_cast<short>(rest);
        const bool chosen =
            (rest == 0 && EditListHeaderColumns(header, *set, name, &index, point)) || (rest >= 1 && rest <= count);
        if (chosen) {
            const short id = set->GetNthResource(index, true);
            // Refusing the confirmation neither saves nor loads anything, yet the choice still
            // counts as handled.
            if (index > 0 && option) {
                unsigned char layoutName[256];
                unsigned char question[256];
                set->GetResourceName(id, layoutName);
                if (CPConfirmDialog(Question(kConfirmModify, layoutName, question)))
                    header.SaveLayout(*set, id, layoutName);
            } else {
                header.LoadLayout(*set, id);
            }
            return true;
        }
        rest -= count + 2;
    }
    return false;
}

bool EditListHeaderColumns(CPListHeader& header, CPResourceSet& set, const unsigned char* name, short* index,
                           Point* point)
{
    unsigned char title[256];
    set.GetResourceSetName(title);
    CPEditListHeaderColumnsDialog editor(title, header, set, name, point);
    short id = 0;
    // The editor can delete layouts while it is open, so the answered ID is checked against the
    // set before it is turned into a position. On false, `index` is left as it was.
    if (!editor.ChooseOneItem(&id, point) || id == 0 || !set.ResourceExists(id))
        return false;
    *index = set.GetResourceIndex(id);
    return true;
}

// The name is kept as a pointer, so the caller's string must outlive the dialog.
CPEditListHeaderColumnsDialog::CPEditListHeaderColumnsDialog(const unsigned char* title, CPListHeader& header,
                                                             CPResourceSet& set, const unsigned char* name, Point*)
    : CPChooseResourceSetDialog(title, nullptr, &set, false, nullptr, true), mHeader(header), mSet(set), mName(name)
{
}

void CPEditListHeaderColumnsDialog::AddItem()
{
    unsigned char layoutName[256];
    if (mName)
        CPStrCopy(mName, layoutName);
    else
        mSet.GetNewResourceName(layoutName);
    if (!CPAskDialog(kQuestions, kAskName, layoutName))
        return;
    // A name already in the set reuses that layout's ID, so the save below overwrites it instead
    // of adding a second layout of that name.
    short id = mSet.ResourceExists(layoutName) ? mSet.GetResourceID(layoutName) : 0;
    if (id == 0) {
        id = mSet.GetUniqueID();
        short position = 0;
        // The record is added empty, and SaveLayout then fills it.
        mSet.AddResource(id, layoutName, nullptr, 0, &position);
    }
    mHeader.SaveLayout(mSet, id, layoutName);
}

void CPEditListHeaderColumnsDialog::ModifyItem(std::int64_t row)
{
    const short id = RowToItem(row);
    if (id == 0 || !mSet.ResourceExists(id))
        return;
    unsigned char layoutName[256];
    unsigned char question[256];
    mSet.GetResourceName(id, layoutName);
    if (CPConfirmDialog(Question(kConfirmModify, layoutName, question)))
        mHeader.SaveLayout(mSet, id, layoutName);
}

void CPEditListHeaderColumnsDialog::DuplicateItem(std::int64_t row)
{
    const short id = RowToItem(row);
    if (id == 0 || !mSet.ResourceExists(id))
        return;
    unsigned char layoutName[256];
    mSet.GetResourceName(id, layoutName);
    if (mSet.HasUniqueNames())
        mSet.MakeUniqueName(layoutName);
    if (!CPAskDialog(kQuestions, kAskName, layoutName))
        return;
    short newID = 0;
    short position = 0;
    // The copy keeps only the new name and ID: its contents are replaced by the header's current
    // columns.
    if (mSet.DuplicateResource(id, layoutName, false, &newID, &position))
        mHeader.SaveLayout(mSet, newID, layoutName);
}

void CPEditListHeaderColumnsDialog::DeleteItem(std::int64_t row)
{
    const short id = RowToItem(row);
    if (id == 0 || !mSet.ResourceExists(id))
        return;
    unsigned char layoutName[256];
    unsigned char question[256];
    mSet.GetResourceName(id, layoutName);
    if (CPConfirmDialog(Question(kConfirmDelete, layoutName, question)))
        mSet.RemoveResource(id, mSet.GetResourceIndex(id));
}
