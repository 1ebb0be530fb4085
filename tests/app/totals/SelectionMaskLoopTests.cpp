// The editing loop of the typed selection-mask editor, run through the
// scripted dialog host over a small mask of two criteria: the name and the
// saved-selections pop-up at opening, "Renommer", "Supprimer…", "Remise à
// zéro", saved selections chosen, and the mask and the dialog's place on
// each way out.
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/totals/ORVSelectionCriterionItems.h"
#include "app/totals/ORVSelectionMaskEditor.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/core/CPStringTables.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "system/MacRoman.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The texts are Mac Roman, where \x8E is é. "Référence" is split into pieces because a hex escape
// takes every hex digit after it, so \x8E followed directly by f would be read as one larger
// number. Position matters too: "Libellé" and "Référence" stand second and third, matching the 2
// and 3 given to the items below, and the rename question stands sixteenth, so the empty strings
// must stay.
constexpr std::string_view kLoop366[] = {"",   "Libell\x8E", "R\x8E" "f\x8E" "rence", "", "", "", "", "", "", "", "",
                                         "",   "",           "",                      "Nom de la s\x8Election :"};
const CPStringList kLoopLists[] = {{366, kLoop366, static_cast<int>(std::size(kLoop366))}};
const CPStringTable kLoopTable{kLoopLists, std::size(kLoopLists)};

// The mask: the label's words and a reference.
struct LoopMask {
    // Both fields are Pascal strings, a length byte followed by the characters, so they hold at
    // most 255 and 12 characters. The zero length makes a default LoopMask a mask with two empty
    // criteria.
    unsigned char words[256] = {0};
    unsigned char reference[13] = {0};
};

LoopMask MakeMask(const std::string& words, const std::string& reference)
{
    LoopMask mask;
    SetPascal(mask.words, words);
    SetPascal(mask.reference, reference);
    return mask;
}

// An editor over the mask, recording what the loop asks of its slots.
class LoopDialog : public ORVSelectionMaskDialog_T<LoopMask> {
public:
    LoopDialog(CPResourceSet_T<LoopMask>& set, bool named, Point* chooser)
        : ORVSelectionMaskDialog_T<LoopMask>(set, named, chooser),
          mLabel(new ORVSelMaskLibelleItem(this, 366, 2)),
          mReference(new ORVSelMaskReferenceItem(this, 366, 3, 0))
    {
    }
    // The mask stores neither subject nor operator, so the label is always shown with subject 0
    // and kCPSelectionListAll.
    void SetSelectionMask(const LoopMask& mask) override
    {
        mLabel->SetLibelle(0, kCPSelectionListAll, mask.words);
        mReference->SetReference(mask.reference);
    }
    // Counterpart of SetSelectionMask. The subject and operator read from the label go into locals
    // and are dropped, so a mask that makes the round trip keeps just its words and reference.
    void GetSelectionMask(LoopMask* mask) override
    {
        short subject = 0;
        CPSelectionListOperator op = kCPSelectionListAll;
        mLabel->GetLibelle(&subject, &op, mask->words, nullptr);
        mReference->GetReference(mask->reference);
    }
    // These two overrides count calls and touch no criterion, so a test can check that the loop
    // asked, but not that criteria were restored.
    void SetCustomSelection() override { ++setCustom; }
    void GetCustomSelection() override { ++getCustom; }
    CPVariablesProvider* GetVariables() override { return nullptr; }
    CPResourceSet_T<CPNullStruct>* GetDico() override { return nullptr; }
    // Returning false reports that nothing was saved. A null name is recorded as "(none)" so that
    // Bytes is not called on it.
    bool SaveSelection(unsigned char* name) override
    {
        saved.push_back(name != nullptr ? Bytes(name) : "(none)");
        return false;
    }
    // The ID is recorded before the lookup, so a choice that fails still appears in `chosen`. The
    // loaded mask goes through a local into the items and not into the caller's mask, which is why
    // Cancel can still leave that one as it was.
    bool ChooseSelection(short id) override
    {
        chosen.push_back(id);
        if (!GetSelections().ResourceExists(id))
            return false;
        LoopMask mask;
        GetSelections().GetResource(id, &mask);
        SetSelectionMask(mask);
        return true;
    }

    int setCustom = 0;
    int getCustom = 0;
    std::vector<std::string> saved;
    std::vector<short> chosen;

private:
    ORVSelMaskLibelleItem* mLabel;
    ORVSelMaskReferenceItem* mReference;
};

// Answers the resource chooser with one ID (0: cancelled), recording the
// title.
class OneChoice : public CPResourceChooserService {
public:
    bool ChooseResource(unsigned char* title, CPResourceSet&, short* id, bool, Point*, bool) override
    {
        // Recorded before the answer is looked at, so a cancelled question counts as asked too. On
        // cancel *id is left untouched.
        titles.push_back(Bytes(title));
        if (answer == 0)
            return false;
        *id = answer;
        return true;
    }
    short answer = 0;
    std::vector<std::string> titles;
};

using Step = std::function<void(CPRecordingDialogHost&)>;

class SelectionLoop : public ::testing::Test {
protected:
    // Each CPSet… call whose result is kept returns the provider it replaces, for the destructor
    // to put back. The members declared below, such as `factory`, `chooser` and `set`, are already
    // built when this body runs, so their addresses can be handed out and the two selections saved
    // here.
    SelectionLoop()
    {
        mPreviousDialogs = CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider());
        mPreviousMenus = CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        mPreviousFactory = CPSetDialogHostFactory(&factory);
        mPreviousChooser = CPSetResourceChooserService(&chooser);
        CPSetApplicationStringTable(&kLoopTable);
        courses = Save("Courses", MakeMask("pain", "C1"));
        loisirs = Save("Loisirs", MakeMask("cinema", "L2"));
    }
    // Runs before the members are destroyed, so the global hooks stop pointing at `factory` and
    // `chooser` while both still exist. The string table goes back to null, as no earlier one was
    // kept.
    ~SelectionLoop() override
    {
        CPSetApplicationStringTable(nullptr);
        CPSetResourceChooserService(mPreviousChooser);
        CPSetDialogHostFactory(mPreviousFactory);
        CPSetDialogLogSink(mPreviousSink);
        CPSetMenuDescriptionProvider(mPreviousMenus);
        CPSetDialogDescriptionProvider(mPreviousDialogs);
    }

    // The ID is asked for anew on each call, after the previous selection was added. It must not
    // be 0, because OneChoice takes 0 as a cancelled answer.
    short Save(const std::string& name, const LoopMask& mask)
    {
        const short id = set.GetUniqueID();
        set.AddResource(id, PStr(name).bytes, mask, nullptr);
        return id;
    }
    // Runs the editor on `name` ("" for none) and `mask` through `steps`;
    // `name` takes what the dialog left in it.
    bool Run(std::string& name, LoopMask& mask, std::vector<Step> steps, bool named = false)
    {
        // Queued before the dialog is built, so the script is waiting when a host is asked for.
        factory.scripts.push_back(std::move(steps));
        // Each run has its own dialog, so its counters and `chosen` start empty and are copied to
        // the fixture before it goes. The set, by contrast, carries its changes from one run to
        // the next within a test.
        LoopDialog dialog(set, named, &chooserPlace);
        dialog.SetDialogPosition(&place);
        unsigned char buffer[256];
        SetPascal(buffer, name);
        // An empty name is passed as null, meaning no name at all. The buffer then keeps its empty
        // string, and `name` comes back as "".
        const bool accepted = dialog.EditSelectionMask(name.empty() ? nullptr : buffer, &mask);
        // Read back whether or not the dialog was accepted, since a rename is expected to reach
        // the caller even after Cancel.
        name = Bytes(buffer);
        getCustom = dialog.getCustom;
        setCustom = dialog.setCustom;
        chosen = dialog.chosen;
        return accepted;
    }

    static Step Press(short item)
    {
        // The item is looked up when the step runs, because no host exists yet while the script is
        // being written.
        return [item](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(item)); };
    }
    static Step PickTitled(const std::string& utf8)
    {
        // Entry titles are Mac Roman and are converted before comparing, so tests can write
        // "Supprimer…" as plain UTF-8. The first match is picked and ends the step; FAIL is
        // reached when no title matches.
        return [utf8](CPRecordingDialogHost& h) {
            CPRecordingDialogItem& popUp = *h.Item(kORVSelPopUpItem);
            for (int p = 0; p < popUp.EntryCount(); ++p)
                if (MacRomanToUtf8(popUp.EntryTitle(p)) == utf8)
                    return popUp.UserSetValue(p);
            FAIL() << "no entry " << utf8;
        };
    }
    // The look comes first because the step may close the dialog. Both are captured by value, as
    // the returned Step outlives this call; what a look itself captures by reference must live
    // until Run returns.
    static Step Then(std::function<void(CPRecordingDialogHost&)> look, Step step)
    {
        return [look, step](CPRecordingDialogHost& h) {
            look(h);
            step(h);
        };
    }
    static std::string PopUpShown(CPRecordingDialogHost& h)
    {
        CPRecordingDialogItem& popUp = *h.Item(kORVSelPopUpItem);
        return MacRomanToUtf8(popUp.EntryTitle(static_cast<int>(popUp.GetValue())));
    }
    static void ExpectMask(const LoopMask& mask, const std::string& words, const std::string& reference)
    {
        EXPECT_EQ(Bytes(mask.words), words);
        EXPECT_EQ(Bytes(mask.reference), reference);
    }

    CPMemoryResourceStorage storage;
    // Built on `storage`, so it must be declared after it; members are destroyed in reverse order,
    // and the set goes first.
    CPResourceSet_T<LoopMask> set{storage, 'TSEL'};
    short courses = 0;
    short loisirs = 0;
    // Point takes the vertical coordinate first: this is v = 80, h = 90.
    Point place{80, 90};
    Point chooserPlace{10, 20};
    ScriptedHostFactory factory;
    CPRecordingDialogs alerts;
    CPRecordingDialogs::Scope alertScope{alerts};
    OneChoice chooser;
    int getCustom = 0;
    int setCustom = 0;
    std::vector<short> chosen;

private:
    CPDialogDescriptionProvider* mPreviousDialogs;
    CPMenuDescriptionProvider* mPreviousMenus;
    CPDialogLogSink mPreviousSink;
    CPDialogHostFactory* mPreviousFactory;
    CPResourceChooserService* mPreviousChooser;
};

TEST_F(SelectionLoop, TheNameGivesTheTitleAndThePopUpShowsItsSavedSelectionOrPersonnalisee)
{
    struct Case {
        std::string name, shown;
    };
    // The mask below matches neither saved selection, so the entry shown must come from the name
    // alone: "Loisirs" is shown although its own criteria are "cinema" and "L2", and no name gives
    // "Tout" although the mask is not empty.
    for (const Case& c : {Case{"Loisirs", "Loisirs"}, Case{"Inconnue", "Personnalisée"}, Case{"", "Tout"}}) {
        SCOPED_TRACE(c.name);
        std::string shown;
        std::string title;
        int labelSelected = 0;
        std::vector<std::int64_t> rows;
        LoopMask mask = MakeMask("loyer", "R9");
        std::string name = c.name;
        EXPECT_FALSE(Run(name, mask,
                         {Then(
                             [&](CPRecordingDialogHost& h) {
                                 shown = PopUpShown(h);
                                 title = h.WindowTitle();
                                 labelSelected = h.Item(9)->selectCount;
                                 rows = h.Item(kORVSelListItem)->list->SelectedRows();
                             },
                             Press(kORVSelCancelItem))}));
        EXPECT_EQ(shown, c.shown);
        if (!c.name.empty()) {
            EXPECT_EQ(title, c.name);
        }
        // The criteria show the caller's mask, the first row selected and
        // the label's text ready to be typed over.
        EXPECT_GT(labelSelected, 0);
        EXPECT_EQ(rows, std::vector<std::int64_t>{0});
        ExpectMask(mask, "loyer", "R9");
    }
}

TEST_F(SelectionLoop, RenommerAsksANewNameOnlyForANamedSelectionAndKeepsTheOldOneForAnEmptyAnswer)
{
    struct Case {
        std::string name;   // "" for none
        std::string typed;  // what the user types in the question
        bool confirmed;
        std::string after;  // the name the caller finds
        bool asked;
    };
    // In order: no name, so no question even though an answer is ready; an empty answer confirmed;
    // a new name cancelled; a new name confirmed.
    const Case cases[] = {{"", "Autre", true, "", false},
                          {"Courses", "", true, "Courses", true},
                          {"Courses", "Achats", false, "Courses", true},
                          {"Courses", "Achats", true, "Achats", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.typed);
        // `alerts` lives for the whole test, so the record is cleared and the answers replaced for
        // each case. The first case leaves its answer unused.
        alerts.shown.clear();
        alerts.typed = {c.typed};
        alerts.answers = {c.confirmed};
        std::string title;
        LoopMask mask;
        std::string name = c.name;
        // The editor itself is cancelled in every case, yet "Achats" must still reach the caller:
        // Cancel does not undo a confirmed rename.
        EXPECT_FALSE(Run(name, mask,
                         {Press(kORVSelRenameItem),
                          Then([&](CPRecordingDialogHost& h) { title = h.WindowTitle(); }, Press(kORVSelCancelItem))},
                         true));
        EXPECT_EQ(name, c.after);
        // An ASSERT, because shown[0] is read next and must exist.
        ASSERT_EQ(alerts.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(MacRomanToUtf8(alerts.shown[0].message), "Nom de la sélection :");
            // Pre-filled with the current name.
            EXPECT_EQ(alerts.shown[0].answer, "Courses");
            EXPECT_EQ(title, c.after);
        }
        // The saved selection itself keeps its name.
        EXPECT_TRUE(set.ResourceExists(PStr("Courses").bytes));
    }
}

TEST_F(SelectionLoop, DeletingASavedSelectionKeepsTheCriteriaAndShowsPersonnalisee)
{
    // The cancelled answer has to come first: the second pass deletes "Courses" from the set both
    // passes share. The braces in short{0} give both values the same type, which the list needs.
    for (short answer : {short{0}, courses}) {
        SCOPED_TRACE(answer);
        chooser.answer = answer;
        chooser.titles.clear();
        std::string shown;
        LoopMask mask = MakeMask("pain", "C1");
        std::string name = "Courses";
        ASSERT_TRUE(Run(name, mask,
                        {PickTitled("Supprimer…"),
                         Then([&](CPRecordingDialogHost& h) { shown = PopUpShown(h); }, Press(kORVSelOKItem))}));
        EXPECT_EQ(chooser.titles.size(), 1u);
        // Expected after a cancelled chooser too, when "Courses" still exists and its criteria are
        // unchanged.
        EXPECT_EQ(shown, "Personnalisée");
        EXPECT_EQ(set.ResourceExists(courses), answer == 0);
        EXPECT_TRUE(set.ResourceExists(loisirs));
        ExpectMask(mask, "pain", "C1");
    }
}

TEST_F(SelectionLoop, ToutAndRemiseAZeroClearEveryCriterionAndShowTout)
{
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "Remise à zéro" : "Tout");
        std::string shown;
        LoopMask mask = MakeMask("loyer", "R9");
        // A name with no saved selection opens on "Personnalisée", so there are custom criteria to
        // keep aside when they are cleared.
        std::string name = "Inconnue";
        ASSERT_TRUE(Run(name, mask,
                        {reset ? Press(kORVSelResetItem) : PickTitled("Tout"),
                         Then([&](CPRecordingDialogHost& h) { shown = PopUpShown(h); }, Press(kORVSelOKItem))}));
        EXPECT_EQ(shown, "Tout");
        ExpectMask(mask, "", "");
        // The criteria were first offered to be kept aside.
        EXPECT_EQ(getCustom, 1);
    }
    // "Personnalisée" asks for the criteria kept aside.
    LoopMask mask;
    std::string name;
    EXPECT_FALSE(Run(name, mask, {PickTitled("Personnalisée"), Press(kORVSelCancelItem)}));
    EXPECT_EQ(setCustom, 1);
}

TEST_F(SelectionLoop, ASavedSelectionChosenLoadsOnOKAndLeavesTheMaskAfterCancel)
{
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Annuler");
        std::string field;
        LoopMask mask = MakeMask("loyer", "R9");
        std::string name = "Inconnue";
        // Cancel must return false and OK true, so `accept` doubles as the expected result.
        EXPECT_EQ(Run(name, mask,
                      {PickTitled("Loisirs"),
                       Then([&](CPRecordingDialogHost& h) { field = h.Item(9)->Text(); },
                            Press(accept ? kORVSelOKItem : kORVSelCancelItem))}),
                  accept);
        // One entry, so the selection was loaded once, with the ID stored under "Loisirs".
        EXPECT_EQ(chosen, std::vector<short>{loisirs});
        EXPECT_EQ(getCustom, 1);
        // The criteria show the selection at once.
        EXPECT_EQ(field, "cinema");
        if (accept)
            ExpectMask(mask, "cinema", "L2");
        else
            ExpectMask(mask, "loyer", "R9");
    }
}

TEST_F(SelectionLoop, TheDialogOpensAtItsPlaceAndStoresWhereItWasLeftOnEveryWayOut)
{
    struct Case {
        const char* what;
        Step out;
        bool accepted;
    };
    const Case cases[] = {{"OK", Press(kORVSelOKItem), true},
                          {"Annuler", Press(kORVSelCancelItem), false},
                          {"Escape", [](CPRecordingDialogHost& h) { h.DidReceiveEscape(); }, false}};
    // Shifts the places for each case, opening at v = 80, 81, 82 and leaving at v = 300, 301, 302,
    // so a position left over from the previous case cannot pass.
    short n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place = Point{static_cast<short>(80 + n), 90};
        // Copied because the dialog writes its last position into `place` during Run.
        const Point opened = place;
        const Point moved{static_cast<short>(300 + n), static_cast<short>(200 + n)};
        ++n;
        Point seen{};
        LoopMask mask = MakeMask("loyer", "R9");
        std::string name = "Courses";
        // "Save" is pressed first and the second step still finds the dialog open, so saving is
        // not a way out. That step notes where the window opened, moves it, then leaves by the way
        // under test.
        EXPECT_EQ(Run(name, mask,
                      {Press(kORVSelSaveItem), Then(
                                                   [&](CPRecordingDialogHost& h) {
                                                       // The frame's y goes first to match Point's order,
                                                       // while SetWindowOrigin takes the horizontal value
                                                       // first. In the first case the window moves to x =
                                                       // 200, y = 300, and `place` must end as v = 300, h =
                                                       // 200.
                                                       seen = Point{static_cast<short>(h.WindowFrame().y),
                                                                    static_cast<short>(h.WindowFrame().x)};
                                                       h.SetWindowOrigin(moved.h, moved.v);
                                                   },
                                                   c.out)}),
                  c.accepted);
        EXPECT_EQ(seen.h, opened.h);
        EXPECT_EQ(seen.v, opened.v);
        EXPECT_EQ(place.h, moved.h);
        EXPECT_EQ(place.v, moved.v);
    }
}

}  // namespace
