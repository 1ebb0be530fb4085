// The selection-mask editor run through the scripted dialog host: the edit
// loop's reactions to the list, the pop-up and the controls, and each
// criterion's exchange with the mask, summary and controls.
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/totals/ORVRangeCriterionItems.h"
#include "app/totals/ORVSelectionCriterionItems.h"
#include "app/totals/ORVSelectionMaskEditor.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/core/CPStringTables.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"
#include "framework/languages/CPVariables.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "system/LocaleFormat.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The application's entries the editor reads (Mac Roman).
constexpr std::string_view k350[] = {"Montant",   "", "", "D\x8Epense", "", "", "Recette", "", "", "",         "", "",
                                     "",          "", "", "",           "", "", "",        "", "", "Pr\x8Evu", "", "",
                                     "Engag\x8E", "", "", "Point\x8E"};
// Entries are numbered from 1, so list 366 entry 2 is "Libellé" and entry 14 is "Recherche", the
// numbers the tests pass to the criteria. Blank entries hold places: inserting or dropping one
// shifts every later heading. A literal is split after a hex escape wherever the next letter is
// itself a hex digit, as in "pi\x8F" "ce", because the escape would otherwise swallow it.
constexpr std::string_view k366[] = {"",
                                     "Libell\x8E",
                                     "No pi\x8F"
                                     "ce",
                                     "",
                                     "Date",
                                     "Mode",
                                     "No ch\x8F"
                                     "que",
                                     "Cat\x8Egorie",
                                     "",
                                     "Mois",
                                     "Statut",
                                     "Date pointage",
                                     "Relev\x8E",
                                     "Recherche",
                                     "",
                                     "",
                                     "et",
                                     "ou",
                                     "et",
                                     "^1 ^2",
                                     "^1 ^2 et ^3",
                                     ", et recherche dans les sous-op\x8Erations"};
constexpr std::string_view k444[] = {"Mois", "", "", "et"};
// Entry 21 is a template: ^1 is replaced by the direction's name from list 350, which gives
// "Recette TVA" in the expense and receipt test.
constexpr std::string_view k626[] = {"", "", "", "", "", "", "", "", "", "",      "Tiers",
                                     "", "", "", "", "", "", "", "", "", "^1 TVA"};
const CPStringList kLists[] = {{350, k350, static_cast<int>(std::size(k350))},
                               {366, k366, static_cast<int>(std::size(k366))},
                               {444, k444, static_cast<int>(std::size(k444))},
                               {626, k626, static_cast<int>(std::size(k626))}};
const CPStringTable kTable{kLists, std::size(kLists)};

// Turns a C++ string into a Pascal string whose bytes stay valid until the program ends. Each one
// is allocated separately, so growth of the vector moves the owners but not the bytes, and
// pointers returned earlier still hold.
const unsigned char* P(std::string_view text)
{
    static std::vector<std::unique_ptr<PStr>> kept;
    kept.push_back(std::make_unique<PStr>(text));
    return kept.back()->bytes;
}

// An editor that records what the dialog asks of it.
class TestMaskDialog : public ORVSelectionMaskDialog {
public:
    using ORVSelectionMaskDialog::ORVSelectionMaskDialog;
    // The overrides supply no variables and no dictionary and refuse to save or choose a
    // selection, so what the tests observe comes from the base dialog and its criteria.
    void SetCustomSelection() override {}
    void GetCustomSelection() override {}
    CPVariablesProvider* GetVariables() override { return nullptr; }
    CPResourceSet_T<CPNullStruct>* GetDico() override { return nullptr; }
    bool SaveSelection(unsigned char*) override { return false; }
    bool ChooseSelection(short) override { return false; }
};

// Answers "X" with "zz".
class OneVariable : public CPVariablesProvider {
public:
    OneVariable() : CPVariablesProvider(nullptr, short{1}) {}
    bool EvaluateVariable(const unsigned char* name, bool, unsigned char* value) const override
    {
        // Any other name returns false and leaves the value buffer untouched.
        if (Bytes(name) != "X")
            return false;
        CPStrCopy(P("zz"), value);
        return true;
    }
};

using Step = std::function<void(CPRecordingDialogHost&)>;

// Every test gets a fresh dialog on a recording host, with the global providers swapped for the
// test's duration. Tests add criteria, queue passes with Script, then call HandleItemsAction,
// which plays the passes and returns the item that ended the loop.
class MaskEditor : public ::testing::Test {
protected:
    MaskEditor()
    {
        // Each setter hands back the provider it replaces, which the destructor needs to put the
        // globals back for the next test.
        mPreviousDialogs = CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider());
        mPreviousMenus = CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        // The factory's setter returns nothing the fixture uses, so the current factory has to be
        // read before it is replaced.
        mPreviousFactory = &CPGetDialogHostFactory();
        CPSetDialogHostFactory(&factory);
        CPSetApplicationStringTable(&kTable);
        // Amount texts such as "10,00" depend on the decimal comma, so the separators are fixed
        // here instead of following the machine's locale.
        SetLocaleSeparatorsForTesting({",", "\u00A0"});
        CPResetSystemSeparatorsForTesting();
        saved.AddResource(128, PStr("Courses").bytes, TestRecord(), nullptr);
        saved.AddResource(129, PStr("Loisirs").bytes, TestRecord(), nullptr);
        // Built after the factory, descriptions and string table are installed, since the dialog's
        // host comes from the factory. The cast on the next line relies on that host being a
        // recording one.
        dialog = std::make_unique<TestMaskDialog>(saved, false, &where);
        host = static_cast<CPRecordingDialogHost*>(dialog->GetCocoaDialogController());
    }
    ~MaskEditor() override
    {
        // The dialog must go while its factory, providers and string table are still installed.
        // Left to member destruction, it would outlive them, because members are destroyed after
        // this body has run.
        dialog.reset();
        CPSetApplicationStringTable(nullptr);
        CPSetDialogHostFactory(mPreviousFactory);
        CPSetDialogLogSink(mPreviousSink);
        CPSetMenuDescriptionProvider(mPreviousMenus);
        CPSetDialogDescriptionProvider(mPreviousDialogs);
        CPResetSystemSeparatorsForTesting();
    }

    // Scripts the passes of the running edit loop.
    void Script(std::initializer_list<Step> steps)
    {
        // Queues one pass per step; nothing runs until the edit loop does. Each step is copied
        // into its closure because the initializer list is gone by the time the pass is played.
        for (const Step& step : steps) {
            CPRecordingDialogHost* h = host;
            host->ScriptPass([h, step] { step(*h); });
        }
    }
    static Step Press(short item)
    {
        return [item](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(item)); };
    }
    static Step Pick(short item, long entry)
    {
        // Entries are counted from 1 in the tests, while the simulated pop-up control counts from
        // 0, so picking entry 2 sends 1.
        return [item, entry](CPRecordingDialogHost& h) { h.Item(item)->UserSetValue(entry - 1); };
    }
    static Step Then(std::function<void(CPRecordingDialogHost&)> look, Step step)
    {
        // The look runs before the step, so it sees the state left by the previous pass, not the
        // effect of its own step.
        return [look, step](CPRecordingDialogHost& h) {
            look(h);
            step(h);
        };
    }
    CPRecordingDialogList& Rows() const { return *host->Item(kORVSelListItem)->list; }
    // The qualified name bypasses any override in the pop-up's own class and reads the entry as
    // the base pop-up item holds it.
    short PopUpEntry() const { return dialog->GetSelectionsPopUp().CPDialogPopUpItem::GetValue(); }
    // Returns a criterion's summary as fitted to the width. At six units a character, the default
    // of 400 leaves room for 66 characters, so a shortened name is seen only when a test passes a
    // smaller width.
    static std::string Summary(ORVSelectionMaskItem& item, short width = 400)
    {
        // Room for the length byte and the 255 characters a Pascal string can hold.
        unsigned char text[256];
        return Bytes(item.GetSelectionStr(text, width));
    }

    // Declaration order matters from here on: the record set is built on the storage and the scope
    // on the alerts, so each must follow what it refers to.
    CPMemoryResourceStorage storage;
    TestRecordSet saved{storage};
    Point where{40, 50};
    ScriptedHostFactory factory;
    CPRecordingDialogs alerts;
    CPRecordingDialogs::Scope alertScope{alerts};
    std::unique_ptr<TestMaskDialog> dialog;
    CPRecordingDialogHost* host = nullptr;

private:
    CPDialogDescriptionProvider* mPreviousDialogs;
    CPMenuDescriptionProvider* mPreviousMenus;
    CPDialogLogSink mPreviousSink;
    CPDialogHostFactory* mPreviousFactory;
};

// The dialog and the list -------------------------------------------------------------------

TEST_F(MaskEditor, AMaskThatSelectsEverythingGreysEveryHeadingButTheSearch)
{
    CPMemoryResourceStorage refs;
    TestRecordSet modes{refs};
    // Constructing a criterion on the dialog is enough to add it as the next row, so the order of
    // these lines fixes the row numbers, from 0 for the label to 10 for the search.
    new ORVSelMaskLibelleItem(dialog.get(), 366, 2);
    new ORVSelMaskNoPieceItem(dialog.get(), 366, 3, kORVSelNumberMenu);
    new ORVSelMaskDepRecItem(dialog.get(), kORVSelAmountMenu);
    new ORVSelMaskDateItem(dialog.get(), 366, 5, kORVSelDateMenu);
    new ORVSelMaskResItem(dialog.get(), 366, 6, &modes);
    new ORVSelMaskMonthItem(dialog.get(), 366, 10);
    new ORVSelMaskStatusOpItem(dialog.get(), 366, 11);
    new ORVSelMaskReleveItem(dialog.get(), 366, 13, kORVSelStatementMenu);
    new ORVSelMaskLongItem(dialog.get(), 366, 12, kORVSelDateMenu);
    new ORVSelMaskReferenceItem(dialog.get(), 366, 2, 0);
    const auto* search = new ORVSelMaskSearchItem(dialog.get(), 366, 14);
    ASSERT_EQ(Rows().Count(), 11);

    for (std::int64_t row = 0; row < 11; ++row) {
        SCOPED_TRACE(row);
        // A new environment for each row keeps the recorded calls of one row from being taken for
        // those of another.
        CPRecordingGraphicEnv env;
        dialog->GetCriteriaList().DrawLine(&env, row, Rect{0, 0, 18, 550}, false);
        const bool isSearch = dialog->GetCriterion(row) == search;
        // A row draws two texts, the heading first and the summary second, at x = 100. An
        // unrestricted criterion has an empty summary; the search has one even by default.
        const auto texts = env.Calls({"DrawLeftString"});
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1] == "DrawLeftString(100,14,\"\")", !isSearch) << texts[1];
        // The colour the heading is drawn in.
        std::string colour;
        // Keeps the last colour or mode call before the first text, which is the one in force when
        // the heading is drawn. Calls after that belong to the summary and must not count.
        for (const std::string& call : env.Calls({"SetForeColor", "ClearGraphicMode", "DrawLeftString"})) {
            if (call.rfind("DrawLeftString", 0) == 0)
                break;
            colour = call;
        }
        EXPECT_EQ(colour == "SetForeColor((34734,34734,34734))", !isSearch) << colour;
    }
    CPRecordingGraphicEnv env;
    dialog->GetCriteriaList().DrawLine(&env, 10, Rect{0, 0, 18, 550}, false);
    EXPECT_EQ(env.Calls({"DrawLeftString"})[0], "DrawLeftString(3,14,\"Recherche\")");
}

TEST_F(MaskEditor, AThirtyThirdCriterionIsRefusedAndNothingIsRegistered)
{
    // Thirty-two is the limit. The next constructor throws error 7 and must do so before it
    // touches either the criteria or the list, hence the two counts checked afterwards.
    for (int n = 0; n < 32; ++n)
        new ORVSelMaskLibelleItem(dialog.get(), 366, 2);
    try {
        new ORVSelMaskLibelleItem(dialog.get(), 366, 2);
        FAIL() << "a 33rd criterion was taken";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetError(), 7);
    }
    EXPECT_EQ(dialog->GetNbOfCriteria(), 32);
    EXPECT_EQ(Rows().Count(), 32);
    // The missing item numbers take operations without effect.
    dialog->ShowHideItems(15, 15, true);
    dialog->MoveItems(25, 29, 3, 3);
}

TEST_F(MaskEditor, BackspaceInTheListClearsTheCriterionAndKeepsThePopUp)
{
    auto* label = new ORVSelMaskLibelleItem(dialog.get(), 366, 2);
    // Byte 0xC2 stands between the words in the form that callers pass in. The literal is split
    // after it because the following "b" is a hex digit.
    label->SetLibelle(0, kCPSelectionListAny,
                      P("a\xC2"
                        "b"));
    dialog->GetCriteriaList().SelectOneRow(0);
    // The pop-up is put on the custom entry beforehand, so the check at the end can tell that
    // clearing a criterion does not move it back to the entry for everything.
    dialog->SetCustomEntry();

    std::string fieldAfterClear;
    // Key 8 is Backspace. The field is read in the second pass, once the loop has dealt with the
    // key, and Cancel then ends the loop.
    Script({[](CPRecordingDialogHost& h) { h.Item(kORVSelListItem)->UserListKey(8); },
            Then([&](CPRecordingDialogHost& h) { fieldAfterClear = h.Item(9)->Text(); }, Press(kORVSelCancelItem))});
    // Drops refreshes recorded during the setup, so that row 0 found in the list afterwards must
    // have been redrawn by the loop.
    Rows().refreshedRows.clear();
    EXPECT_EQ(label->HandleItemsAction(), kORVSelCancelItem);

    EXPECT_EQ(fieldAfterClear, "");
    EXPECT_EQ(Bytes(label->GetWords()), "");
    EXPECT_EQ(label->GetOperator(), kCPSelectionListAny);
    EXPECT_NE(std::find(Rows().refreshedRows.begin(), Rows().refreshedRows.end(), 0), Rows().refreshedRows.end());
    EXPECT_EQ(PopUpEntry(), kORVSelEntryCustom);
    // The label's controls are gone with their loop.
    EXPECT_TRUE(host->Item(9)->IsHidden());
}

TEST_F(MaskEditor, AnotherRowClickedWhileAFieldIsInvalidKeepsTheRow)
{
    auto* date = new ORVSelMaskDateItem(dialog.get(), 366, 5, kORVSelDateMenu);
    new ORVSelMaskLibelleItem(dialog.get(), 366, 2);
    // "zz" is accepted when set from code; it is checked when the user tries to leave the field.
    date->SetDate(2, P("zz"), P(""));
    dialog->GetCriteriaList().SelectOneRow(0);

    std::vector<std::int64_t> selectedAfterRefusal;
    // The first click on row 1 is refused: one alert appears, the selection goes back to row 0 and
    // the loop goes on. The second pass records that, corrects the field and clicks again, which
    // ends the loop with the list as the item hit.
    Script({[](CPRecordingDialogHost& h) { h.Item(kORVSelListItem)->UserClickRow(1); },
            Then([&](CPRecordingDialogHost&) { selectedAfterRefusal = Rows().SelectedRows(); },
                 [](CPRecordingDialogHost& h) {
                     h.Item(16)->SetText("Date()");
                     h.Item(kORVSelListItem)->UserClickRow(1);
                 })});
    EXPECT_EQ(date->HandleItemsAction(), kORVSelListItem);

    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "Erreur d'appel de fonction\xCA!");
    EXPECT_EQ(selectedAfterRefusal, (std::vector<std::int64_t>{0}));
    // Once valid, the row change ends the loop with the field read back.
    EXPECT_EQ(Rows().SelectedRows(), (std::vector<std::int64_t>{1}));
    short comparator = 0;
    unsigned char first[256];
    unsigned char second[256];
    date->GetDate(&comparator, first, second);
    EXPECT_EQ(Bytes(first), "Date()");
}

TEST_F(MaskEditor, ThePopUpEndsTheLoopOnlyWhenItsEntryChanges)
{
    auto* label = new ORVSelMaskLibelleItem(dialog.get(), 366, 2);
    dialog->GetCriteriaList().SelectOneRow(0);
    int passes = 0;
    const auto count = [&](CPRecordingDialogHost&) { ++passes; };
    // The pop-up already shows the entry for everything, so the first pick changes nothing and the
    // loop goes on to a second pass. The second pick changes the entry and ends the loop, which
    // gives two passes.
    Script({Then(count, Pick(kORVSelPopUpItem, kORVSelEntryAll)),
            Then(count, Pick(kORVSelPopUpItem, kORVSelEntryCustom))});
    EXPECT_EQ(label->HandleItemsAction(), kORVSelPopUpItem);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(PopUpEntry(), kORVSelEntryCustom);
    // The change has been consumed by the time the loop returns; a flag left set would make the
    // same pick count again.
    EXPECT_FALSE(dialog->GetSelectionsPopUp().IsDirty());
}

TEST_F(MaskEditor, OnlyARealHitOnAControlMarksTheSelectionCustom)
{
    auto* label = new ORVSelMaskLibelleItem(dialog.get(), 366, 2);
    dialog->GetCriteriaList().SelectOneRow(0);
    short entryAfterNothing = 0;
    // The first pass ends on a quit code and not on an item, so the pop-up must still show its old
    // entry when the second pass looks. Pressing item 11 there is a real hit and turns the entry
    // to custom.
    Script({[](CPRecordingDialogHost& h) { h.DidReceiveQuit(-1002); },
            Then([&](CPRecordingDialogHost&) { entryAfterNothing = PopUpEntry(); }, Press(11)),
            Press(kORVSelCancelItem)});
    label->HandleItemsAction();
    EXPECT_EQ(entryAfterNothing, kORVSelEntryAll);
    EXPECT_EQ(PopUpEntry(), kORVSelEntryCustom);
}

TEST_F(MaskEditor, ADoubleClickActsAtTheNextPass)
{
    auto* label = new ORVSelMaskLibelleItem(dialog.get(), 366, 2);
    dialog->GetCriteriaList().SelectOneRow(0);
    int selectsBefore = 0;
    int selectsAfter = 0;
    // The count is taken before the double click and again at the start of the next pass. The
    // difference of one shows that the click was kept pending and then selected field 9, once.
    Script({Then([&](CPRecordingDialogHost& h) { selectsBefore = h.Item(9)->selectCount; },
                 [](CPRecordingDialogHost& h) { h.Item(kORVSelListItem)->UserDoubleClickRow(0); }),
            Then([&](CPRecordingDialogHost& h) { selectsAfter = h.Item(9)->selectCount; }, Press(kORVSelCancelItem))});
    EXPECT_EQ(label->HandleItemsAction(), kORVSelCancelItem);
    EXPECT_EQ(selectsAfter, selectsBefore + 1);
    EXPECT_FALSE(dialog->IsDoubleClickPending());
}

// Label, list and state criteria ----------------------------------------------------------------

TEST_F(MaskEditor, LabelOperatorTravelsAsByte194)
{
    auto* label = new ORVSelMaskLibelleItem(dialog.get(), 366, 2);
    // The separator byte is stored as the sign of the operator, '&' for all words and '|' for any,
    // and turned back into 0xC2 by GetLibelle. The operator therefore travels beside the text and
    // not inside it.
    label->SetLibelle(0, kCPSelectionListAll,
                      P("pain\xC2"
                        "vin"));
    EXPECT_EQ(Bytes(label->GetWords()), "pain&vin");
    unsigned char words[256];
    // Starts at the opposite of the expected value, so the later check fails if GetLibelle leaves
    // it unwritten.
    CPSelectionListOperator op = kCPSelectionListAny;
    label->GetLibelle(nullptr, &op, words, nullptr);
    EXPECT_EQ(Bytes(words), "pain\xC2vin");
    EXPECT_EQ(op, kCPSelectionListAll);

    // "ou" in the pop-up turns the '&' into '|'.
    dialog->GetCriteriaList().SelectOneRow(0);
    std::string field;
    std::string button;
    // Entry 2 of pop-up 10 is "ou". The next pass must find the field rewritten from "pain&vin" to
    // "pain|vin" and button 11 retitled to match; the text handed out is the same as before, and
    // the operator carries the difference.
    Script({Pick(10, 2), Then(
                             [&](CPRecordingDialogHost& h) {
                                 field = h.Item(9)->Text();
                                 button = h.Item(11)->Title();
                             },
                             Press(kORVSelOKItem))});
    EXPECT_EQ(label->HandleItemsAction(), kORVSelOKItem);
    EXPECT_EQ(field, "pain|vin");
    EXPECT_EQ(button, "ou");
    EXPECT_EQ(label->GetOperator(), kCPSelectionListAny);
    label->GetLibelle(nullptr, &op, words, nullptr);
    EXPECT_EQ(Bytes(words), "pain\xC2vin");

    // Variables are expanded on the way out.
    label->SetLibelle(0, kCPSelectionListAny, P("\xC7X\xC8|vin"));
    // The name is marked by the Mac Roman guillemets 0xC7 and 0xC8, which are stripped before the
    // provider is asked for "X". Its answer "zz" replaces the marked name, and '|' leaves as 0xC2.
    OneVariable variables;
    label->GetLibelle(nullptr, &op, words, &variables);
    EXPECT_EQ(Bytes(words), "zz\xC2vin");

    label->Clear();
    EXPECT_EQ(Bytes(label->GetWords()), "");
    EXPECT_EQ(label->GetOperator(), kCPSelectionListAny);
}

TEST_F(MaskEditor, ResourceSummaryNamesMissingAndUndefinedEntriesAndShrinksEveryName)
{
    CPMemoryResourceStorage refs;
    TestRecordSet set{refs};
    set.AddResource(128, PStr("Alphabetique").bytes, TestRecord(), nullptr);
    set.AddResource(129, PStr("Betamaxxxxx").bytes, TestRecord(), nullptr);
    auto* res = new ORVSelMaskResItem(dialog.get(), 366, 6, &set);
    EXPECT_EQ(Summary(*res), "");

    // One case of each kind: 129 exists and shows its name, 999 has no record and shows "?", and 0
    // stands for the undefined entry and shows the set's own name for it.
    CPArray_T<short> ids;
    for (short id : {short{129}, short{999}, short{0}})
        ids.AddItem(id);
    Handle h = nullptr;
    ids.SaveToHandle(&h, kCPArrayShortCount);
    res->SetSelection(h);
    unsigned char undefined[256];
    EXPECT_EQ(Summary(*res), "Betamaxxxxx,?," + Bytes(set.GetUndefinedName(undefined)));

    // Six units a character: every name is cut alike until the text fits.
    ids.Clear();
    ids.AddItem(short{128});
    ids.AddItem(short{129});
    ids.SaveToHandle(&h, kCPArrayShortCount);
    res->SetSelection(h);
    // The handle is disposed before the summaries are read, so the criterion must work from its
    // own copy of the identifiers.
    CPDisposeHandle(h);
    struct Case {
        // The full text has 24 characters, 144 units, and fits in 200. For 60, four letters a name
        // give 9 characters, 54 units, while five would give 66. One letter a name is the floor,
        // kept at width 1 even though "A,B" needs 18.
        short width;
        const char* summary;
    } const cases[] = {{200, "Alphabetique,Betamaxxxxx"}, {60, "Alph,Beta"}, {1, "A,B"}};
    for (const Case& c : cases)
        EXPECT_EQ(Summary(*res, c.width), c.summary) << c.width;

    // Keys in the summary field: a letter opens the chooser positioned by
    // it and goes nowhere; Backspace clears the criterion.
    dialog->GetCriteriaList().SelectOneRow(0);
    std::vector<std::int64_t> positioned;
    std::string afterLetter;
    // This script belongs to the next dialog opened, the chooser, where item 3 is the list, item 1
    // accepts and item 2 cancels. It must be queued before the key that opens the chooser is
    // typed.
    factory.scripts.push_back({[&](CPRecordingDialogHost& ch) {
        positioned = ch.Item(3)->list->SelectedRows();
        ch.ButtonClick(*ch.Item(2));
    }});
    Script({[&](CPRecordingDialogHost& h) {
                // False means the letter is not entered in the field. The chooser runs and is
                // cancelled inside this call, so the text read next must still be the old summary.
                EXPECT_FALSE(h.Item(22)->UserType("b"));
                afterLetter = h.Item(22)->Text();
                h.Item(22)->UserKey(8);
                h.ButtonClick(*h.Item(kORVSelCancelItem));
            },
            Press(kORVSelCancelItem)});
    res->HandleItemsAction();
    // Row 2 is "Betamaxxxxx", the name that starts with the typed "b".
    EXPECT_EQ(positioned, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(afterLetter, "Alphabetique,Betamaxxxxx");
    EXPECT_EQ(res->GetChosenIDs().GetNumItems(), 0u);

    // Every record and the empty row chosen: the choice is emptied.
    factory.scripts.push_back({[](CPRecordingDialogHost& ch) { ch.Item(3)->list->SelectAll(); },
                               [](CPRecordingDialogHost& ch) { ch.ButtonClick(*ch.Item(1)); }});
    // Choosing everything restricts nothing, so it is stored like a criterion never set: no
    // identifiers and an empty summary.
    res->ChooseItems(0, 0);
    EXPECT_EQ(res->GetChosenIDs().GetNumItems(), 0u);
    EXPECT_EQ(Summary(*res), "");
}

TEST_F(MaskEditor, MonthAndStateSummaries)
{
    auto* months = new ORVSelMaskMonthItem(dialog.get(), 366, 10);
    std::array<bool, 12> none{};
    // No month at all is a restriction that nothing meets and shows "-", whereas Clear lifts the
    // restriction and shows an empty summary.
    months->SetMonths(none.data());
    EXPECT_EQ(Summary(*months), "-");
    months->Clear();
    EXPECT_EQ(Summary(*months), "");

    auto* status = new ORVSelMaskStatusOpItem(dialog.get(), 366, 11);
    // GetState returns whether the criterion restricts anything. All three flags set do not, and
    // give an empty summary; no flag set does, and gives "-".
    struct Case {
        bool flags[3];
        const char* summary;
        bool restricts;
    } const cases[] = {{{false, false, true}, "Point\x8E", true},
                       {{true, false, true}, "Pr\x8Evu, Point\x8E", true},
                       {{false, false, false}, "-", true},
                       {{true, true, true}, "", false}};
    for (const Case& c : cases) {
        status->SetState(c.flags[0], c.flags[1], c.flags[2]);
        EXPECT_EQ(Summary(*status), c.summary);
        // Null is accepted for flags the caller does not want. The cast gives the first argument a
        // type, which a bare nullptr would not do when choosing between overloads.
        EXPECT_EQ(status->GetState(static_cast<bool*>(nullptr), nullptr, nullptr), c.restricts);
    }

    auto* yesNo = new ORVSelMaskBoolItem(dialog.get(), 366, 11);
    // The third flag has no say in a yes/no criterion: it is passed as false but reads back as
    // true, and with the first two set nothing is restricted.
    yesNo->SetState(true, true, false);
    bool third = false;
    EXPECT_FALSE(yesNo->GetState(nullptr, nullptr, &third));
    EXPECT_TRUE(third);
    EXPECT_EQ(Summary(*yesNo), "");
}

TEST_F(MaskEditor, SearchOffersTheListModesOnlyWhenAskedAndBackspaceTurnsSplitLinesOff)
{
    auto* search = new ORVSelMaskSearchItem(dialog.get(), 366, 14);
    EXPECT_EQ(Summary(*search), "dans le compte, et recherche dans les sous-op\x8Erations");
    search->SetSplitLinesSwitch(false);
    dialog->GetCriteriaList().SelectOneRow(0);
    std::vector<bool> offered;
    bool checkEnabled = true;
    // The offered modes and the check box are read before Backspace is sent, so they show the
    // effect of the switch alone: the first mode stays available, the other three and item 36 do
    // not.
    Script({Then(
                [&](CPRecordingDialogHost& h) {
                    for (const auto& entry : h.Item(34)->entries)
                        offered.push_back(entry.enabled);
                    checkEnabled = h.Item(36)->IsEnabled();
                },
                [](CPRecordingDialogHost& h) { h.Item(kORVSelListItem)->UserListKey(8); }),
            Press(kORVSelCancelItem)});
    search->HandleItemsAction();
    EXPECT_EQ(offered, (std::vector<bool>{true, false, false, false}));
    EXPECT_FALSE(checkEnabled);
    EXPECT_EQ(search->GetMode(), 1);
    EXPECT_FALSE(search->GetSubOperations());
    EXPECT_EQ(Summary(*search), "dans le compte");
    // Clear and Backspace differ here: Clear brings back the default, with sub-operations
    // searched, while Backspace turns that search off.
    search->Clear();
    EXPECT_TRUE(search->GetSubOperations());
}

// Range criteria -------------------------------------------------------------------------------

TEST_F(MaskEditor, TheComparatorEnablesTheBoundFields)
{
    auto* amount = new ORVSelMaskMontantItem(dialog.get(), 366, 2, kORVSelAmountMenu);
    dialog->GetCriteriaList().SelectOneRow(0);
    struct Shown {
        bool first, second, et;
    };
    std::vector<Shown> seen;
    const auto look = [&](CPRecordingDialogHost& h) {
        seen.push_back({!h.Item(16)->IsHidden(), !h.Item(19)->IsHidden(), !h.Item(18)->grey});
    };
    std::vector<Step> steps;
    // Each look precedes its pick, so seen[0] is the initial state and seen[c] the state after
    // comparator c; a last look before Cancel collects the eighth.
    for (long c = 1; c <= 7; ++c)
        steps.push_back(Then(look, Pick(14, c)));
    steps.push_back(Then(look, Press(kORVSelCancelItem)));
    for (const Step& step : steps) {
        // Script takes an initializer list and cannot accept a vector built in a loop, so the
        // passes are queued here in the same way.
        CPRecordingDialogHost* hh = host;
        host->ScriptPass([hh, step] { step(*hh); });
    }
    amount->HandleItemsAction();
    ASSERT_EQ(seen.size(), 8u);
    // Comparator 1 needs no bound, 4 and 5 need two, and 2, 3, 6 and 7 need the first alone. The
    // "et" between the fields is greyed and not hidden, and follows the second field.
    const Shown expected[] = {{false, false, false}, {false, false, false}, {true, false, false}, {true, false, false},
                              {true, true, true},    {true, true, true},    {true, false, false}, {true, false, false}};
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].first, expected[i].first);
        EXPECT_EQ(seen[i].second, expected[i].second);
        EXPECT_EQ(seen[i].et, expected[i].et);
    }
    // The last comparator picked stays although Cancel ended the loop: the loop itself takes
    // nothing back.
    EXPECT_EQ(amount->GetComparator(), 7);
}

TEST_F(MaskEditor, AmountSummaryAndExpenseRanges)
{
    auto* amount = new ORVSelMaskMontantItem(dialog.get(), 366, 2, kORVSelAmountMenu);
    amount->SetMontant(4, 10, 50);
    EXPECT_EQ(Summary(*amount), "compris(e) entre 10,00 et 50,00");
    // Comparator 2 uses the first bound, so the 50 does not appear in the summary.
    amount->SetMontant(2, 10, 50);
    EXPECT_EQ(Summary(*amount), "\x8Egal(e) \x88 10,00");

    auto* expense = new ORVSelMaskDepRecItem(dialog.get(), kORVSelAmountMenu);
    // Expenses are negative outside and positive in the editor, and dropping the sign reverses the
    // order: -50 to -10 becomes 10 to 50. GetMontant swaps and negates again, so callers get back
    // -50 and -10.
    expense->SetMontant(2, 4, -50, -10);
    EXPECT_EQ(Bytes(expense->GetRubriqueStr()), "D\x8Epense");
    EXPECT_EQ(Summary(*expense), "compris(e) entre 10,00 et 50,00");
    short direction = 0;
    short comparator = 0;
    double first = 0;
    double second = 0;
    expense->GetMontant(&direction, &comparator, &first, &second);
    EXPECT_EQ(direction, 2);
    EXPECT_EQ(comparator, 4);
    EXPECT_EQ(first, -50);
    EXPECT_EQ(second, -10);

    // The editor shows positive amounts.
    dialog->GetCriteriaList().SelectOneRow(1);
    std::string shown[2];
    Script({Then(
        [&](CPRecordingDialogHost& h) {
            shown[0] = h.Item(28)->Text();
            shown[1] = h.Item(31)->Text();
        },
        Press(kORVSelCancelItem))});
    expense->HandleItemsAction();
    EXPECT_EQ(shown[0], "10,00");
    EXPECT_EQ(shown[1], "50,00");

    // With a single bound there is nothing to swap: -10 must come back as the first value and not
    // exchange places with the unused 0.
    expense->SetMontant(2, 2, -10, 0);
    expense->GetMontant(&direction, &comparator, &first, &second);
    EXPECT_EQ(first, -10);

    auto* receiptTva = new ORVSelMaskDepRecTvaItem(dialog.get(), kORVSelAmountMenu);
    // Direction 3 is the receipt. Comparator 1 sets no bound, so the zeros have no effect, and the
    // heading still names the direction.
    receiptTva->SetMontant(3, 1, 0, 0);
    EXPECT_EQ(Bytes(receiptTva->GetRubriqueStr()), "Recette TVA");
}

TEST_F(MaskEditor, BackspaceOnADirectionAmountBringsBackMontantButClearKeepsTheDirection)
{
    auto* expense = new ORVSelMaskDepRecItem(dialog.get(), kORVSelAmountMenu);
    expense->SetMontant(2, 2, -10, 0);
    // Clear resets the comparator to 1 and leaves direction 2, so the heading remains "Dépense".
    expense->Clear();
    EXPECT_EQ(expense->GetDirection(), 2);
    EXPECT_EQ(expense->GetComparator(), 1);

    // The range is set again so that Backspace has something to clear. Unlike Clear, it also
    // returns the direction to 1, and the heading with it.
    expense->SetMontant(2, 2, -10, 0);
    dialog->GetCriteriaList().SelectOneRow(0);
    Script({[](CPRecordingDialogHost& h) { h.Item(kORVSelListItem)->UserListKey(8); }, Press(kORVSelCancelItem)});
    expense->HandleItemsAction();
    EXPECT_EQ(expense->GetDirection(), 1);
    EXPECT_EQ(Bytes(expense->GetRubriqueStr()), "Montant");
    EXPECT_EQ(Summary(*expense), "");
}

TEST_F(MaskEditor, TextBoundsKeepTheUnusedSecondBoundAndBackspaceEmptiesBoth)
{
    auto* statement = new ORVSelMaskReleveItem(dialog.get(), 366, 13, kORVSelStatementMenu);
    statement->SetReleve(4, P("1"), P("9"));
    // Comparator 2 has one bound, so the "7" is ignored and the "9" from the earlier range stays,
    // ready for a return to a two-bound comparator.
    statement->SetReleve(2, P("5"), P("7"));
    short comparator = 0;
    unsigned char first[256];
    unsigned char second[256];
    statement->GetReleve(&comparator, first, second);
    EXPECT_EQ(comparator, 2);
    EXPECT_EQ(Bytes(first), "5");
    EXPECT_EQ(Bytes(second), "9");
    // At most five characters.
    statement->SetReleve(4, P("1234567"), P("9"));
    statement->GetReleve(&comparator, first, second);
    EXPECT_EQ(Bytes(first), "12345");

    dialog->GetCriteriaList().SelectOneRow(0);
    std::string fields[2];
    // Backspace also empties the second bound, which a change of comparator would have kept, and
    // sets the comparator back to 1.
    Script({[](CPRecordingDialogHost& h) { h.Item(kORVSelListItem)->UserListKey(8); },
            Then(
                [&](CPRecordingDialogHost& h) {
                    fields[0] = h.Item(16)->Text();
                    fields[1] = h.Item(19)->Text();
                },
                Press(kORVSelCancelItem))});
    statement->HandleItemsAction();
    EXPECT_EQ(fields[0], "");
    EXPECT_EQ(fields[1], "");
    statement->GetReleve(&comparator, first, second);
    EXPECT_EQ(comparator, 1);
    EXPECT_EQ(Bytes(first), "");
    EXPECT_EQ(Bytes(second), "");
}

// The date field ---------------------------------------------------------------------------------

TEST_F(MaskEditor, ALetterInADateFieldOpensTheFunctionChooser)
{
    CPDialogTextDateItem field(dialog.get(), 16, P(""), false, 31, &where);
    std::vector<std::int64_t> preselected;
    // Queued before the letter is typed, since the chooser opens and closes within that keystroke.
    // The row is read before the button is clicked, so it is the one preselected by the letter.
    factory.scripts.push_back({[&](CPRecordingDialogHost& ch) {
        preselected = ch.Item(3)->list->SelectedRows();
        ch.ButtonClick(*ch.Item(1));
    }});
    // False because the chosen function's text takes the place of the letter, which must not be
    // entered as well.
    EXPECT_FALSE(host->Item(16)->UserType("f"));
    // "FinM" is the first function at "F".
    EXPECT_EQ(preselected, (std::vector<std::int64_t>{5}));
    const std::string text = host->Item(16)->Text();
    ASSERT_EQ(text.rfind("FinM(", 0), 0u) << text;
    int start = 0;
    int end = 0;
    host->Item(16)->GetSelection(&start, &end);
    // "FinM(" has five characters, so the selection runs from just after the bracket up to the
    // closing one, and typing replaces the argument.
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, static_cast<int>(text.find(')')));

    // When the chooser is cancelled, the keystroke goes through after all, and the "f" is entered
    // in upper case.
    factory.scripts.push_back({[](CPRecordingDialogHost& ch) { ch.ButtonClick(*ch.Item(2)); }});
    host->Item(16)->SetText("");
    EXPECT_TRUE(host->Item(16)->UserType("f"));
    EXPECT_EQ(host->Item(16)->Text(), "F");
}

TEST_F(MaskEditor, ADateFieldTakesEmptyDatesAndFormulasAndRefusesTheRest)
{
    CPDialogTextDateItem field(dialog.get(), 16, P(""), false, 31, &where);
    // An empty field counts as valid, and a formula may add or subtract days, as in "Date()-30".
    // An unknown name and an unclosed bracket each have their own message, where \xCA is the Mac
    // Roman non-breaking space before "!".
    struct Case {
        const char* text;
        bool valid;
        const char* message;
    } const cases[] = {{"", true, ""},
                       {"DebM()", true, ""},
                       {"Date()-30", true, ""},
                       {"zz", false, "Erreur d'appel de fonction\xCA!"},
                       {"(1", false,
                        "Erreur de parenth\x8F"
                        "ses\xCA!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        host->Item(16)->SetText(c.text);
        // Zeroed for each case, so a valid text that writes no message reads as an empty string
        // and cannot show the message of the case before.
        unsigned char message[256] = {0};
        EXPECT_EQ(field.IsValid(message), c.valid);
        EXPECT_EQ(Bytes(message), c.message);
    }
}

}  // namespace
