// The variable and function choosers and their buttons, over dialogs held
// in memory (they need the formula providers, which this test program
// links).

#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/languages/CPFormule.h"
#include "framework/languages/CPVariables.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the choosers with no window on screen: a script queued in the factory plays the user for
// each dialog that opens, in order of opening. The fixture registers a small formula dialog and
// two fixed providers. One test calls the variable chooser directly; the others press a button
// item of the formula dialog, which opens the chooser and writes the choice into the text field.
// The queue must therefore be filled before any dialog is made.
constexpr int kFormulaDialog = 7401;
constexpr short kField = 3, kVariables = 4, kFunctions = 5;

// Numbers start at 1. The two entries differ in the last flag: the one with true is shown and
// inserted between the bytes C7 and C8, the other as it stands.
class Variables : public CPVariablesProvider {
public:
    Variables() : CPVariablesProvider(nullptr, 2) {}
    short GetNbOfVariables() const override { return 2; }
    void GetVariablesInfos(short n, VariablesInfos* infos) const override
    {
        *infos = n == 1 ? VariablesInfos(PStr("SOLDE"), PStr(""), false)
                        : VariablesInfos(PStr("Date du jour"), PStr("aujourd'hui"), true);
    }
};

class Functions : public CPFunctionsProvider {
public:
    Functions() : CPFunctionsProvider(nullptr, 1) {}
    short GetNbOfFunctions() const override { return 1; }
    // The number is ignored, as there is one function. The chooser's row and the inserted text are
    // both built from these fields.
    void GetFunctionsInfos(short, FunctionInfos* infos) const override
    {
        SetPascal(infos->name, sizeof infos->name, "SOMME");
        SetPascal(infos->syntax, sizeof infos->syntax, "val1;val2..valn");
        SetPascal(infos->help, sizeof infos->help, "Somme des valeurs");
    }
};

class FormulaChoosers : public ::testing::Test, public ListDialogFixture {
protected:
    FormulaChoosers()
    {
        CPDialogDescription d;
        // Must match the number of items listed below.
        d.count = 5;
        d.width = 300;
        d.height = 200;
        d.items = {Item(1, kItemTypeDefaultButton, 210, 160, 80, 20, "OK"),
                   Item(2, kItemTypeCancelButton, 120, 160, 80, 20, "Annuler"),
                   Item(kField, kItemTypeEditText, 10, 10, 200, 20), Item(kVariables, kItemTypeButton, 10, 40, 80, 20),
                   Item(kFunctions, kItemTypeButton, 100, 40, 80, 20)};
        table.Add(kFormulaDialog, d);
    }

    Variables variables;
    Functions functions;
};

TEST_F(FormulaChoosers, TheVariableChooserShowsNamesAndDescriptions)
{
    std::vector<std::string> rows;
    std::vector<bool> editButtons;
    factory.scripts.push_back({[&](CPRecordingDialogHost& h) {
        // Copied out while the dialog is open, for the checks after it has closed.
        rows = h.Item(3)->list->Texts();
        editButtons = {h.Item(4)->IsEnabled(), h.Item(7)->IsEnabled()};
        h.Item(3)->UserDoubleClickRow(1);
    }});
    short index = 0;
    // Room for the longest Pascal string: a length byte and 255 characters.
    unsigned char text[256];
    Point where{-1, -1};
    ASSERT_TRUE(CPChooseVariableDialog(PStr("Variables"), &variables, &index, text, &where, 0, 0));
    // The literals are split after \xC7 because a hex escape takes in all the hex digits that
    // follow, and the D and a of "Date" are such digits.
    EXPECT_EQ(rows, (std::vector<std::string>{"SOLDE",
                                              "\xC7"
                                              "Date du jour\xC8 : aujourd'hui"}));
    EXPECT_EQ(editButtons, (std::vector<bool>{false, false}));
    // Row 1 of the list counts from 0, while the index returned counts from 1 like the provider.
    EXPECT_EQ(index, 2);
    EXPECT_EQ(Bytes(text),
              "\xC7"
              "Date du jour\xC8");
}

TEST_F(FormulaChoosers, TheFunctionButtonSelectsTheArguments)
{
    struct Case {
        bool focused;
        std::string before;
        int caret;
        std::string after;
        int from, to;
    } const cases[] = {
        {false, "ancien", 0, "SOMME(val1;val2..valn)", 6, 21},
        {true, "A+", 2, "A+SOMME(val1;val2..valn)", 8, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused ? "focused" : "not focused");
        std::vector<std::string> rows;
        factory.scripts.push_back({});  // the formula dialog
        factory.scripts.push_back({[&](CPRecordingDialogHost& h) {
            rows = h.Item(3)->list->Texts();
            h.Item(3)->UserDoubleClickRow(0);
        }});
        CPDialog dialog(kFormulaDialog, nullptr, nullptr, 1, 2, 0, 0, 12);
        CPRecordingDialogHost* host = HostOf(dialog);
        CPRecordingDialogItem* field = host->Item(kField);
        field->SetText(c.before);
        field->SetSelection(c.caret, c.caret);
        if (c.focused)
            host->SetActiveControl(field);
        Point where{-1, -1};
        CPFunctionButtonItem button(&dialog, kFunctions, kField, &functions, &where);
        // False is expected even though a function was chosen: the result does not tell whether
        // the field changed.
        EXPECT_FALSE(button.HandleMouseDown());
        EXPECT_EQ(rows, (std::vector<std::string>{"SOMME(val1;val2..valn) : Somme des valeurs"}));
        EXPECT_EQ(field->Text(), c.after);
        int start = 0, end = 0;
        field->GetSelection(&start, &end);
        EXPECT_EQ(start, c.from);
        EXPECT_EQ(end, c.to);
        EXPECT_EQ(c.after.substr(start, end - start), "val1;val2..valn");
    }
}

TEST_F(FormulaChoosers, TheVariableButtonPutsTheBracketedName)
{
    factory.scripts.push_back({});
    factory.scripts.push_back({[](CPRecordingDialogHost& h) { h.Item(3)->UserDoubleClickRow(1); }});
    CPDialog dialog(kFormulaDialog, nullptr, nullptr, 1, 2, 0, 0, 12);
    CPRecordingDialogItem* field = HostOf(dialog)->Item(kField);
    field->SetText("x");
    // Taken after SetText and just before the press, so the difference counts the button's own
    // selection and nothing earlier.
    const int selections = field->selectCount;
    Point where{-1, -1};
    CPVariablesButtonItem button(&dialog, kVariables, kField, &variables, &where);
    EXPECT_FALSE(button.HandleMouseDown());
    EXPECT_EQ(field->Text(),
              "\xC7"
              "Date du jour\xC8");
    EXPECT_EQ(field->selectCount, selections + 1);  // all of it selected
}

}  // namespace
