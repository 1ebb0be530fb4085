/*
 * Lets the user pick and order the columns of a text export or a printout. A field is a row of
 * text in one of two lists, and moving it takes the row out of one list and appends it to the
 * other, so the lists themselves hold the choice. Rows count from 0 in the lists but from 1 in
 * AddRubrique and RemoveRubrique. The two Process loops handle the hits that differ between export
 * and print, then pass the rest to HandleColumnsHit and HandleDefaultAction. CPAskTextExport fills
 * the used list, runs the dialog and then asks for a file.
 */
#include "framework/dialogs/CPExportDialogs.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPFrameworkPrompts.h"
#include "framework/dialogs/CPStackDialog.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/drawing/CPPrint.h"
#include "framework/persistence/CPDataStructure.h"

#include <cstring>

namespace {

// The length byte is compared before the characters, so a longer name that merely starts with this
// text is not taken for the empty column.
bool IsEmptyColumn(const unsigned char* text)
{
    const std::size_t n = std::strlen(kCPEmptyColumn);
    return text[0] == n && std::memcmp(text + 1, kCPEmptyColumn, n) == 0;
}

// Writes a length byte and 14 characters, so `out` needs at least 15 bytes.
void EmptyColumnText(unsigned char* out)
{
    const std::size_t n = std::strlen(kCPEmptyColumn);
    out[0] = static_cast<unsigned char>(n);
    std::memcpy(out + 1, kCPEmptyColumn, n);
}

// Appends the text to the list, then selects that row alone and shows it.
void AppendSelected(CPDialogTextListItem& list, const unsigned char* text)
{
    list.AddStringRow(text, false);
    const std::int64_t r = list.GetNbOfRows() - 1;
    list.SelectOneRow(r);
    list.ScrollTo(r);
}

}  // namespace

// CPColumnsList -----------------------------------------------------------------

CPColumnsList::CPColumnsList(CPColumnsDialog* dialog, short item, bool used)
    : CPDialogTextListItem(dialog, item), mColumnsDialog(dialog), mUsed(used)
{
    SetCellHeight(18);
    SetSelectionMode(1);
    // Rows can be dragged in the used list alone, where their order is the order of the columns.
    if (used)
        EnableCellsMove(true);
}

// `r` counts from 0 and the dialog's methods from 1. A row of -1 becomes 0, which they refuse.
bool CPColumnsList::DoubleClick(std::int64_t r)
{
    if (mUsed)
        mColumnsDialog->RemoveRubrique(static_cast<unsigned int>(r + 1));
    else
        mColumnsDialog->AddRubrique(static_cast<unsigned int>(r + 1));
    return false;
}

// CPColumnsDialog ---------------------------------------------------------------

CPColumnsDialog::CPColumnsDialog(short dialogID, const unsigned char* title)
    : CPImExDialog(dialogID, title), mUnusedList(this), mUsedList(this)
{
}

unsigned int CPColumnsDialog::GetNbOfRubriques()
{
    return static_cast<unsigned int>(mUsedList.GetNbOfRows());
}

// `name` needs room for 256 bytes. A number out of range gives an empty name, the same answer as
// for an empty column.
void CPColumnsDialog::GetRubrique(unsigned int n, unsigned char* name, bool* flag)
{
    name[0] = 0;
    *flag = true;
    if (n >= 1 && n <= mUsedList.GetNbOfRows()) {
        mUsedList.GetStringRow(n - 1, name);
        if (IsEmptyColumn(name))
            name[0] = 0;
    }
}

bool CPColumnsDialog::GetRubrique(unsigned char*, unsigned int*, bool*)
{
    return false;
}

// The text is copied out before the row is removed, because the append needs it afterwards. The
// empty column is copied without being removed, so it can be used again.
void CPColumnsDialog::AddRubrique(unsigned int n)
{
    if (n < 1 || n > mUnusedList.GetNbOfRows())
        return;
    unsigned char text[256];
    mUnusedList.GetStringRow(n - 1, text);
    if (!IsEmptyColumn(text))
        mUnusedList.RemoveRow(n - 1);
    AppendSelected(mUsedList, text);
}

// The position is ignored and the column goes to the end, so a format's columns have to be added
// in their order. A named field whose flag is not set must still exist: it stays among the unused
// ones, and an empty column takes its place.
bool CPColumnsDialog::AddRubrique(unsigned int, unsigned char* name, bool flag)
{
    std::int64_t r = -1;
    // Exact: a field is found by its whole name, whatever the case rules of
    // typing in the list.
    bool found = false;
    if (name[0] != 0) {
        const std::int64_t rows = mUnusedList.GetNbOfRows();
        for (std::int64_t i = 0; i < rows && !found; ++i) {
            unsigned char text[256];
            mUnusedList.GetStringRow(i, text);
            if (text[0] == name[0] && std::memcmp(text + 1, name + 1, name[0]) == 0 && !IsEmptyColumn(text)) {
                r = i;
                found = true;
            }
        }
        if (!found)
            return false;
    }
    // A name that was not found has already returned, so `r` is a valid row here.
    if (name[0] != 0 && flag) {
        mUnusedList.RemoveRow(r);
        mUsedList.AddStringRow(name, false);
    } else {
        unsigned char empty[256];
        EmptyColumnText(empty);
        mUsedList.AddStringRow(empty, false);
    }
    return true;
}

// A valid `n` takes one row off the used list, whether or not it comes back on the other side. The
// loops that call this with 1 until the list is empty depend on that.
void CPColumnsDialog::RemoveRubrique(unsigned int n)
{
    if (n < 1 || n > mUsedList.GetNbOfRows())
        return;
    unsigned char text[256];
    mUsedList.GetStringRow(n - 1, text);
    mUsedList.RemoveRow(n - 1);
    if (!IsEmptyColumn(text))
        AppendSelected(mUnusedList, text);
}

// The base class clears and refills the columns one row at a time, so both lists are put in
// loading state around it. An exception has to end that state in both before it goes on. Fields
// released by the clearing are appended to the unused list, so their order there can change.
bool CPColumnsDialog::SetFormat(const void* data, long length)
{
    mUnusedList.ClearSelection();
    mUsedList.ClearSelection();
    mUnusedList.StartLoading();
    mUsedList.StartLoading();
    bool result = false;
    try {
        result = CPImExDialog::SetFormat(data, length);
    } catch (...) {
        mUnusedList.EndLoading();
        mUsedList.EndLoading();
        throw;
    }
    mUnusedList.EndLoading();
    mUsedList.EndLoading();
    mUnusedList.Refresh();
    mUsedList.Refresh();
    return result;
}

// The answer of GetFirstSelectedRow enables the single moves and the row count enables the moves
// of a whole list; `r` itself is not used.
void CPColumnsDialog::EnableMoveButtons()
{
    std::int64_t r = -1;
    SetItemEnable(7, mUnusedList.GetFirstSelectedRow(&r));
    SetItemEnable(8, mUnusedList.GetNbOfRows() > 0);
    SetItemEnable(5, mUsedList.GetFirstSelectedRow(&r));
    SetItemEnable(6, mUsedList.GetNbOfRows() > 0);
}

// Item 8 is left to the callers, because the export list keeps its empty column while the print
// list is emptied.
bool CPColumnsDialog::HandleColumnsHit(short hit)
{
    std::int64_t r = -1;
    switch (hit) {
        case 5:
            if (mUsedList.GetFirstSelectedRow(&r))
                RemoveRubrique(static_cast<unsigned int>(r + 1));
            return true;
        case 6:
            // Taking row 1 each time appends the fields to the unused list in their column order.
            while (mUsedList.GetNbOfRows() > 0)
                RemoveRubrique(1);
            return true;
        case 7:
            if (mUnusedList.GetFirstSelectedRow(&r))
                AddRubrique(static_cast<unsigned int>(r + 1));
            return true;
        case 11: LoadFormat(); return true;
        case 12: SaveFormat(); return true;
        default: return false;
    }
}

// CPExportDialog ----------------------------------------------------------------

Point CPExportDialog::sDialogPosition = {-1, -1};

// The empty column must be the first unused row: item 8 in Process counts on it, and fields moved
// back are appended after it.
CPExportDialog::CPExportDialog(const unsigned char* title)
    : CPColumnsDialog(kCPExportDialog, title), mCheckBox(this, 13)
{
    unsigned char empty[256];
    EmptyColumnText(empty);
    mUnusedList.AddStringRow(empty, false);
}

void CPExportDialog::ForceFirstLineState(bool flag)
{
    // The member has to be set as well as the check box, since Process copies it into the box at
    // each pass.
    mColumnNames = flag;
    mCheckBox.SetValue(flag);
    mCheckBox.Enable(false);
}

// Runs until the user exports or leaves. Item 1 ends it with true once IsValidDialog agrees; a
// true answer from HandleDefaultAction ends it with false.
bool CPExportDialog::Process()
{
    CPStackDialogPos position(this, &sDialogPosition);
    SetTitle(mTitle);
    Show();
    for (;;) {
        mCheckBox.SetValue(mColumnNames);
        EnableMoveButtons();
        const short hit = WaitForAction();
        if (hit == 1) {
            if (IsValidDialog())
                return true;
            continue;
        }
        // With the rows empty, A, B, row 2 is taken twice and one row is left. Were the empty
        // column in row 2, the count would never fall and the loop would not end.
        if (hit == 8) {
            // Every field; the empty column, first, stays.
            while (mUnusedList.GetNbOfRows() > 1)
                AddRubrique(2);
            continue;
        }
        if (HandleColumnsHit(hit))
            continue;
        const bool accepted = HandleDefaultAction(hit);
        // Read after the default handling, so that the next pass does not overwrite the user's
        // choice with the old value.
        mColumnNames = mCheckBox.GetValue();
        if (accepted)
            return false;
    }
}

// CPImExPrintDialog -------------------------------------------------------------

Point CPImExPrintDialog::sDialogPosition = {-1, -1};

// With a null title, the base constructor reads the dialog's own title into mTitle.
CPImExPrintDialog::CPImExPrintDialog(CPPrintFormat* format)
    : CPColumnsDialog(kCPImExPrintDialog, nullptr), mFormat(format)
{
}

bool CPImExPrintDialog::Process()
{
    CPStackDialogPos position(this, &sDialogPosition);
    Show();
    for (;;) {
        EnableMoveButtons();
        const short hit = WaitForAction();
        if (hit == 1) {
            if (IsValidDialog())
                return true;
            continue;
        }
        if (hit == 8) {
            // This list must not hold the empty column, which AddRubrique leaves in place: the
            // loop would never end.
            while (mUnusedList.GetNbOfRows() > 0)
                AddRubrique(1);
            continue;
        }
        if (hit == 13) {
            if (mFormat)
                mFormat->PageSetup();
            continue;
        }
        if (HandleColumnsHit(hit))
            continue;
        if (HandleDefaultAction(hit))
            return false;
    }
}

// The properties go straight into the used list, so all of them are exported unless the user moves
// some out. They are appended to whatever rows the dialog already has there. If the dialog is
// cancelled, `file` and `replace` are left untouched.
bool CPAskTextExport(CPExportDialog& dialog, CPDataStructure& structure, unsigned char* defaultName, CPFileSpec* file,
                     bool* replace)
{
    unsigned char name[256];
    const short n = structure.GetNbOfProperties();
    for (short i = 1; i <= n; ++i)
        dialog.GetUsedList()->AddStringRow(structure.GetPropertyName(i, name), false);
    if (!dialog.Process())
        return false;
    // Framework prompts, entry 17: where to save the exported text.
    unsigned char prompt[256];
    CPStrGet(kCPFrameworkPromptList, 17, prompt);
    return CPStandardSaveFile(prompt, defaultName, nullptr, kCPTextFileType, file, replace, nullptr);
}
