// The "Dico" button and its chooser: what a chosen row inserts into the
// label, and the dictionary's editing from the list.
#include "app/account/document/ORVOperationProviders.h"
#include "tests/app/editors/EditorTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"

namespace {

// These tests drive the button through a scripted dialog factory: Click queues the steps for the
// chooser, then sends the mouse down that opens it. The chooser lists the dictionary's words first
// and the operation's variables after them, so with the two words added in SetUp, rows 0 and 1 are
// words and row 2 is the first variable. Results are read from the label, the dictionary or the
// chooser's own items. The last test goes through the whole operation dialog instead, with one
// script for each of the two dialogs.
class VariablesButton : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The current factory is noted before it is replaced, so that TearDown can put it back.
        mPreviousFactory = &CPGetDialogHostFactory();
        CPSetDialogHostFactory(&factory);
        AddWord(130, "Boulanger");
        AddWord(131, "Plombier");
        variables = std::make_unique<ORVOperationVariables>(compte.get(), &op);
        words = std::make_unique<ORVDicoVariables>(compte.get(), variables.get());
        dialog = std::make_unique<CPDialog>(1201, nullptr, nullptr, 1, 2, 0, 0, 0);
        label = std::make_unique<CPDialogTextItem>(dialog.get(), kORVOpLibelle);
        button = std::make_unique<ORVVariablesButtonItem>(dialog.get(), kORVOpDico, kORVOpLibelle, words.get(),
                                                          &compte->GetDico(), scratch, &where);
    }
    void TearDown() override
    {
        // Objects go in the reverse of the order they were built in, because the button was given
        // the dialog and the words, and the words were given the variables.
        button.reset();
        label.reset();
        dialog.reset();
        words.reset();
        variables.reset();
        // The scripted factory is a member of the fixture, so the global setting must stop
        // referring to it before the fixture is destroyed.
        CPSetDialogHostFactory(mPreviousFactory);
        EditorTest::TearDown();
    }
    void AddWord(short id, const std::string& word)
    {
        // The word is kept as the resource's name; the null struct only fills the place of its
        // data.
        CPNullStruct none;
        compte->GetDico().AddResource(id, PStr(word).bytes, &none, sizeof none, nullptr);
    }
    // Runs the button with these steps scripted into its chooser.
    void Click(std::vector<ScriptedHostFactory::Step> steps)
    {
        // The script must be queued first, since the chooser runs to its end inside
        // HandleMouseDown.
        factory.scripts.push_back(std::move(steps));
        EXPECT_FALSE(button->HandleMouseDown());
    }
    static ScriptedHostFactory::Step Row(std::int64_t r)
    {
        // The row is captured by value because the step runs after Row has returned.
        return [r](CPRecordingDialogHost& h) { h.Item(3)->UserClickRow(r); };
    }
    std::vector<std::string> Words()
    {
        std::vector<std::string> names;
        unsigned char name[256];
        // Resources are numbered from 1, unlike the chooser's rows, which start at 0.
        for (short n = 1; n <= compte->GetDico().GetResourcesCount(); ++n)
            names.push_back(Bytes(compte->GetDico().GetNthResource(n, name)));
        return names;
    }

    ScriptedHostFactory factory;
    Operation op = Op(15, 3, 2026, -5);
    std::unique_ptr<ORVOperationVariables> variables;
    std::unique_ptr<ORVDicoVariables> words;
    // The button is given this buffer as the source of the word to propose; the first test also
    // reads the label back through it.
    unsigned char scratch[256] = {0};
    std::unique_ptr<CPDialog> dialog;
    std::unique_ptr<CPDialogTextItem> label;
    std::unique_ptr<ORVVariablesButtonItem> button;

private:
    CPDialogHostFactory* mPreviousFactory = nullptr;
};

TEST_F(VariablesButton, AWordGoesInBareAndAVariableBetweenGuillemets)
{
    label->SetText(PStr("Paye ").bytes);
    // Equal bounds make an empty selection, here the caret after the five characters of "Paye ",
    // so the word is appended.
    label->SelectText(5, 5);
    Click({Row(1), ::Press(1)});
    EXPECT_EQ(Bytes(label->GetText(scratch)), "Paye Plombier");

    label->SetText(PStr("").bytes);
    Click({Row(2), ::Press(1)});
    VariablesInfos infos;
    // Variables are numbered from 1: row 2 less the two words, plus 1, gives variable 1.
    variables->GetVariablesInfos(1, &infos);
    // 0xC7 and 0xC8 are the opening and closing guillemets in Mac Roman, the encoding of the
    // label's bytes.
    EXPECT_EQ(Bytes(label->GetText(scratch)), "\xC7" + Bytes(infos.name) + "\xC8");
}

TEST_F(VariablesButton, OnAVariableRowTheEditingButtonsAreDisabled)
{
    std::vector<bool> onWord;
    std::vector<bool> onVariable;
    const auto look = [](std::vector<bool>& into) {
        return [&into](CPRecordingDialogHost& h) {
            for (short item = 5; item <= 7; ++item)
                into.push_back(h.Item(item)->IsEnabled());
        };
    };
    Click({Row(0), look(onWord), Row(2), look(onVariable), ::Press(2)});
    EXPECT_EQ(onWord, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(onVariable, (std::vector<bool>{false, false, false}));
}

TEST_F(VariablesButton, AddProposesTheSelectionAndDeleteRemovesTheRow)
{
    // No label selection is made here; filling the buffer by hand stands for it.
    CPStrCopy(PStr("Garagiste").bytes, scratch);
    std::vector<std::string> rowsAfterAdd;
    std::vector<std::string> rowsAfterDelete;
    const auto rows = [](std::vector<std::string>& into) {
        return [&into](CPRecordingDialogHost& h) {
            CPRecordingDialogList& list = *h.Item(3)->list;
            // After the deletion, row 2 is already a variable, so only the first two entries are
            // compared then.
            for (std::int64_t r = 0; r < 3; ++r)
                into.push_back(list.GetRow(r).data);
        };
    };
    // Row 0 is chosen before the deletion, which therefore removes "Boulanger". Leaving with item
    // 2 inserts nothing, yet both changes to the dictionary remain.
    Click({::Press(4), rows(rowsAfterAdd), Row(0), ::Press(7), rows(rowsAfterDelete), ::Press(2)});
    EXPECT_EQ(Words(), (std::vector<std::string>{"Plombier", "Garagiste"}));
    EXPECT_EQ(rowsAfterAdd, (std::vector<std::string>{"Boulanger", "Plombier", "Garagiste"}));
    EXPECT_EQ(rowsAfterDelete[0], "Plombier");
    EXPECT_EQ(rowsAfterDelete[1], "Garagiste");
}

}  // namespace

namespace {

// In the operation dialog, the label's selection at the click is what
// "Ajouter" proposes, and the chosen word replaces that selection.
TEST_F(EditorTest, TheDicoButtonOffersTheLabelsSelectionAsANewWord)
{
    ScriptedHostFactory factory;
    CPDialogHostFactory* previousFactory = &CPGetDialogHostFactory();
    CPSetDialogHostFactory(&factory);
    const auto selectGarage = [](CPRecordingDialogHost& h) {
        h.Item(kORVOpLibelle)->SetText("Chez Garage Dupont");
        // The bounds are offsets with the end excluded: 5 to 11 covers exactly "Garage" in "Chez
        // Garage Dupont".
        h.Item(kORVOpLibelle)->SetSelection(5, 11);
    };
    std::string label;
    // Scripts are taken in the order the dialogs open, so the operation dialog's comes before the
    // chooser's. The label is read just before Cancel, while its dialog still exists.
    factory.scripts.push_back({Then(selectGarage, Press(kORVOpDico)),
                               Then([&](CPRecordingDialogHost& h) { label = h.Item(kORVOpLibelle)->Text(); },
                                    Press(kORVOpCancel))});
    CPNullStruct none;
    compte->GetDico().AddResource(130, PStr("Atelier").bytes, &none, sizeof none, nullptr);
    // The chooser: "Ajouter", then the first word chosen.
    factory.scripts.push_back({::Press(4), [](CPRecordingDialogHost& h) { h.Item(3)->UserClickRow(0); }, ::Press(1)});
    ORVOperationDialog dialog(group.get(), compte.get(), false, &where);
    Operation op = Op(10, 3, 2026, -5);
    bool again = false;
    bool split = false;
    short list = 0;
    dialog.EditOperation(true, false, false, 0, 0, &op, &again, &split, &list, nullptr, nullptr, nullptr, nullptr,
                         nullptr);
    // The factory is a local, so the previous one is restored before the first ASSERT, which could
    // leave the test early with the global still referring to it.
    CPSetDialogHostFactory(previousFactory);
    unsigned char name[256];
    ASSERT_EQ(compte->GetDico().GetResourcesCount(), 2);
    // The added word comes second, after "Atelier", so choosing row 0 inserts a different word
    // from the one just added and the label shows which was used.
    EXPECT_EQ(Bytes(compte->GetDico().GetNthResource(2, name)), "Garage");
    EXPECT_EQ(label, "Chez Atelier Dupont");
}

}  // namespace
