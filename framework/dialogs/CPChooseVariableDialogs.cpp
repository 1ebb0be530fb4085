/*
 * Builds and runs the variable and function choosers and puts the chosen entry into a text field
 * of the calling dialog. Both choosers fill a text list from a 1-based provider in the provider's
 * own order, so list row r stands for entry r + 1, and the chosen entry is read again from the
 * provider once the user accepts. The two button items run a chooser on a click and hand its text
 * to PutIntoTarget, which inserts or replaces depending on the focus.
 */
#include "framework/dialogs/CPChooseItemDialogs.h"

#include "framework/core/CPStringTables.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/languages/CPFormule.h"
#include "framework/languages/CPVariables.h"
#include "framework/core/CPStringUtils.h"

#include <algorithm>
#include <cstring>

namespace {

// Mac Roman guillemets around a bracketed variable.
constexpr char kOpenGuillemet = static_cast<char>(199);
constexpr char kCloseGuillemet = static_cast<char>(200);

std::string FrameworkString(int list, int index)
{
    unsigned char text[256];
    return CPPascalBytes(CocoaGetString(list, index, text));
}

// Whether the dialog's keyboard focus is in item `target`.
bool FocusIn(const CPDialog& dialog, short target)
{
    // Without a host or an active control no item counts as focused, and PutIntoTarget then
    // replaces the whole field.
    const CPDialogHost* host = dialog.GetCocoaDialogController();
    const CPDialogItemHost* active = host ? host->ActiveControl() : nullptr;
    return active != nullptr && active->Index() == target;
}

// Puts `text` into the target field: at the caret when the field has the
// focus, else as its whole text. Then selects [from, to) of the text put
// in, 0-based; a negative `from` selects all of it.
void PutIntoTarget(CPDialog& dialog, short target, const unsigned char* text, int from, int to)
{
    CPDialogTextItem field(&dialog, target);
    if (FocusIn(dialog, target)) {
        // The caret is read before the insertion because the selection is counted from where the
        // new text starts. With start 10 and a range of 4 to 5, characters 14 to 15 end up
        // selected.
        short start = 0;
        short end = 0;
        field.GetSelectionPos(&start, &end);
        field.InsertText(text);
        if (from >= 0)
            field.SelectText(static_cast<short>(start + from), static_cast<short>(start + to));
        return;
    }
    field.SetText(text);
    if (from >= 0)
        field.SelectText(static_cast<short>(from), static_cast<short>(to));
    else
        field.SelectAllText();
}

}  // namespace

// CPChooseVariableDlg -------------------------------------------------------------------

CPChooseVariableDlg::CPChooseVariableDlg(const unsigned char* title, const CPVariablesProvider* provider)
    : CPChooseItemListDialog(title, nullptr, true)
{
    const std::string separator = FrameworkString(262, 7);
    const short count = provider ? provider->GetNbOfVariables() : 0;
    // Each variable gets exactly one row, in order: CPChooseVariableDialog turns the chosen row
    // back into a variable number by adding 1, so a skipped or sorted row would return the wrong
    // variable. A null provider leaves the list empty.
    for (short i = 1; i <= count; ++i) {
        VariablesInfos infos;
        provider->GetVariablesInfos(i, &infos);
        std::string row = CPPascalBytes(infos.name);
        if (infos.flag)
            row = kOpenGuillemet + row + kCloseGuillemet;
        if (infos.help[0] != 0)
            row += separator + CPPascalBytes(infos.help);
        unsigned char text[256];
        CPSetPascalBytes(text, row);
        GetTextList()->AddStringRow(text, false);
    }
}

bool CPChooseVariableDialog(const unsigned char* title, const CPVariablesProvider* provider, short* index,
                            unsigned char* text, Point* position, unsigned char key, short modifiers)
{
    CPChooseVariableDlg chooser(title, provider);
    std::int64_t row = -1;
    // Local copies, since the chooser writes the leaving key and its modifiers back through these
    // pointers. Key 0 becomes a null pointer, so nothing is replayed.
    unsigned char replay = key;
    short replayModifiers = modifiers;
    if (!chooser.ChooseOneRow(&row, key != 0 ? &replay : nullptr, &replayModifiers, position))
        return false;
    VariablesInfos infos;
    provider->GetVariablesInfos(static_cast<short>(row + 1), &infos);
    // The name comes from the provider again because the row's text may also carry the help. Row
    // 2, for example, is variable 3. When the user cancels, neither `index` nor `text` is written.
    std::string name = CPPascalBytes(infos.name);
    if (infos.flag)
        name = kOpenGuillemet + name + kCloseGuillemet;
    *index = static_cast<short>(row + 1);
    CPSetPascalBytes(text, name);
    return true;
}

bool CPChooseFunctionDialog(const unsigned char* title, const CPFunctionsProvider* provider, short* index,
                            unsigned char* text, Point* position, unsigned char key, short modifiers)
{
    CPChooseItemListDialog chooser(title, nullptr, false);
    const std::string open = FrameworkString(262, 8);
    const std::string close = FrameworkString(262, 9);
    const short count = provider ? provider->GetNbOfFunctions() : 0;
    unsigned char row[256];
    for (short i = 1; i <= count; ++i) {
        FunctionInfos infos{};
        provider->GetFunctionsInfos(i, &infos);
        // The row shows name, syntax and help together, while the text returned below holds the
        // name and syntax only, joined by other strings of the same list.
        CPSetPascalBytes(
            row, CPPascalBytes(infos.name) + open + CPPascalBytes(infos.syntax) + close + CPPascalBytes(infos.help));
        chooser.GetTextList()->AddStringRow(row, false);
    }
    std::int64_t chosen = -1;
    unsigned char replay = key;
    short replayModifiers = modifiers;
    if (!chooser.ChooseOneRow(&chosen, key != 0 ? &replay : nullptr, &replayModifiers, position))
        return false;
    FunctionInfos infos{};
    provider->GetFunctionsInfos(static_cast<short>(chosen + 1), &infos);
    *index = static_cast<short>(chosen + 1);
    CPSetPascalBytes(text, CPPascalBytes(infos.name) + FrameworkString(262, 10) + CPPascalBytes(infos.syntax) +
                               FrameworkString(262, 11));
    return true;
}

// Buttons ------------------------------------------------------------------------------------

CPVariablesButtonItem::CPVariablesButtonItem(CPDialog* dialog, short item, short target,
                                             const CPVariablesProvider* provider, Point* position)
    : CPDialogControlItem(dialog, item), mTarget(target), mProvider(provider), mPosition(position)
{
}

// Handles the click by running the chooser to its end. False tells CPDialog::HandleDefaultAction
// to keep the dialog open, whether or not a variable was chosen.
bool CPVariablesButtonItem::HandleMouseDown()
{
    unsigned char title[256];
    CocoaGetString(270, 13, title);
    short index = 0;
    unsigned char text[256];
    if (CPChooseVariableDialog(title, mProvider, &index, text, mPosition, 0, 0))
        PutIntoTarget(*GetDialog(), mTarget, text, -1, -1);
    return false;
}

// The provider and the position are kept as pointers, so both must outlive the button. The same
// Point goes to the chooser at each click, which carries the chooser's place from one opening to
// the next.
CPFunctionButtonItem::CPFunctionButtonItem(CPDialog* dialog, short item, short target,
                                           const CPFunctionsProvider* provider, Point* position)
    : CPDialogControlItem(dialog, item), mTarget(target), mProvider(provider), mPosition(position)
{
}

bool CPFunctionButtonItem::HandleMouseDown()
{
    unsigned char title[256];
    CocoaGetString(270, 12, title);
    short index = 0;
    unsigned char text[256];
    if (!CPChooseFunctionDialog(title, mProvider, &index, text, mPosition, 0, 0))
        return false;
    // Offsets are 0-based in the text without its length byte. For "ABS(x)" the parentheses are at
    // 3 and 5, so the range is 4 to 5 and "x" is selected. `from` is never negative here, so
    // PutIntoTarget selects a range in both of its branches.
    const std::string inserted = CPPascalBytes(text);
    const std::size_t open = inserted.find('(');
    const std::size_t close = inserted.find(')');
    // The part between the parentheses is selected, ready to be typed over.
    const int from = open == std::string::npos ? 0 : static_cast<int>(open) + 1;
    const int to = close == std::string::npos ? 254 : static_cast<int>(close);
    PutIntoTarget(*GetDialog(), mTarget, text, from, to);
    return false;
}
