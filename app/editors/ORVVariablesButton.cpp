/*
 * Lets the user pick a variable from a list and inserts it into a text item of the owning dialog,
 * with the dictionary's words editable in that same list. HandleMouseDown runs the chooser and
 * turns the chosen row into text. The edit methods change only the CPResourceSet; its messages
 * come back to ListenTo, which brings the rows into line. This relies on the dictionary's words
 * occupying the first rows, in the set's order.
 */
#include "app/editors/ORVVariablesButton.h"

#include <string>

#include "framework/core/CPStringTables.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/languages/CPVariables.h"
#include "framework/persistence/CPResourceSet.h"

// ORVVariablesButtonItem -------------------------------------------------------

ORVVariablesButtonItem::ORVVariablesButtonItem(CPDialog* dialog, short item, short target,
                                               CPVariablesProvider* provider, CPResourceSet* dico,
                                               unsigned char* scratch, Point* position)
    : CPVariablesButtonItem(dialog, item, target, provider, position),
      mOwner(dialog),
      mTarget(target),
      mProvider(provider),
      mDico(dico),
      mScratch(scratch),
      mPosition(position)
{
}

ORVVariablesButtonItem::~ORVVariablesButtonItem() = default;

bool ORVVariablesButtonItem::HandleMouseDown()
{
    unsigned char title[256];
    CocoaGetString(270, 13, title);
    ORVChooseVariableDialog chooser(title, mProvider, mDico, mScratch);
    std::int64_t row = -1;
    short modifiers = 0;
    if (!chooser.ChooseOneRow(&row, nullptr, &modifiers, mPosition) || row < 0)
        return false;
    VariablesInfos infos;
    // Rows count from 0 and the provider's entries from 1, so row 0 asks for entry 1.
    mProvider->GetVariablesInfos(static_cast<short>(row + 1), &infos);
    std::string name = CPPascalBytes(infos.name);
    // Flagged entries go in between the opening and closing marks, which the label evaluation
    // looks for when it replaces variables. The others are inserted bare.
    if (infos.flag)
        name = static_cast<char>(kORVVariableOpen) + name + static_cast<char>(kORVVariableClose);
    unsigned char text[256];
    CPSetPascalBytes(text, name);
    CPDialogTextItem field(mOwner, mTarget);
    field.InsertText(text);
    return false;
}

// ORVChooseVariableDialog ------------------------------------------------------

ORVChooseVariableDialog::ORVChooseVariableDialog(const unsigned char* title, CPVariablesProvider* provider,
                                                 CPResourceSet* dico, unsigned char* scratch)
    : CPChooseVariableDlg(title, provider), mDico(dico), mScratch(scratch)
{
    if (mDico)
        mDico->AddListener(this, true);
}

// The chooser must leave the set's listeners before it goes, as the dictionary outlives it and
// would go on sending it messages.
ORVChooseVariableDialog::~ORVChooseVariableDialog()
{
    if (mDico)
        mDico->RemoveListener(this);
}

// With 3 words, rows 0 to 2 can be edited and row 3 onwards cannot. Without a dictionary no row is
// a word.
bool ORVChooseVariableDialog::IsWordRow(std::int64_t row) const
{
    return mDico && row >= 0 && row < mDico->GetResourcesCount();
}

bool ORVChooseVariableDialog::CanAddItem()
{
    return mDico && mDico->CanAddResource();
}

// Call only after CanAddItem has returned true, since mDico is used unchecked; the other edit
// methods depend on their own checks in the same way. The proposed name is whatever the button's
// owner left in the scratch buffer.
void ORVChooseVariableDialog::AddItem()
{
    unsigned char name[256];
    CPStrCopy(mScratch, name);
    short id = 0;
    short position = 0;
    mDico->AddNewResource(&id, name, &position);
}

bool ORVChooseVariableDialog::CanModifyItem(std::int64_t row)
{
    return mDico && mDico->CanChangeResource() && IsWordRow(row);
}

void ORVChooseVariableDialog::ModifyItem(std::int64_t row)
{
    unsigned char name[256];
    const short id = mDico->GetNthResource(static_cast<short>(row + 1), true);
    mDico->GetResourceName(id, name);
    short position = 0;
    mDico->ModifyResource(id, name, &position);
}

bool ORVChooseVariableDialog::CanDuplicateItem(std::int64_t row)
{
    return mDico && mDico->CanAddResource() && IsWordRow(row);
}

void ORVChooseVariableDialog::DuplicateItem(std::int64_t row)
{
    unsigned char name[256];
    const short id = mDico->GetNthResource(static_cast<short>(row + 1), true);
    mDico->GetResourceName(id, name);
    short newID = 0;
    short position = 0;
    mDico->DuplicateResource(id, name, true, &newID, &position);
}

bool ORVChooseVariableDialog::CanDeleteItem(std::int64_t row)
{
    return mDico && mDico->CanRemoveResource() && IsWordRow(row);
}

void ORVChooseVariableDialog::DeleteItem(std::int64_t row)
{
    // The set needs both the word's id and its position, counted from 1; the row itself disappears
    // when the removal message arrives.
    const short id = mDico->GetNthResource(static_cast<short>(row + 1), true);
    mDico->RemoveResource(id, static_cast<short>(row + 1));
}

void ORVChooseVariableDialog::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message != kCPResourceMessage || from != mDico || !data)
        return;
    CPDialogTextListItem* list = GetTextList();
    try {
        unsigned char name[256];
        switch (code) {
            case kCPResourceAdded: {
                // For an added, changed or renamed word the data is its id, from which the
                // position is looked up.
                const short id = *static_cast<short*>(data);
                const short index = mDico->GetResourceIndex(id);
                mDico->GetResourceName(id, name);
                // The set's positions count from 1 and the list's rows from 0: a word at position
                // 4 goes in at row 3, and is then selected and scrolled into view.
                list->InsertStringRow(name, index - 1);
                list->SelectOneRow(index - 1);
                list->ShowSelection();
                break;
            }
            case kCPResourceChanged:
            case kCPResourceRenamed: {
                const short id = *static_cast<short*>(data);
                const short index = mDico->GetResourceIndex(id);
                mDico->GetResourceName(id, name);
                list->SetStringRow(index - 1, name);
                break;
            }
            // Here the data is read as the position the word had, not as an id: position 2 removes
            // row 1.
            case kCPResourceRemoved: list->RemoveRow(*static_cast<short*>(data) - 1); break;
            default: return;
        }
        list->Refresh();
    } catch (short) {
        // A word gone before its message arrived (the set's "no such
        // record"): the list is only a view of the dictionary, which stays
        // as it is.
    }
}
