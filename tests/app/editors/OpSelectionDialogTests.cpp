// The operation selection editor over an account and over the group, run
// through scripted dialog hosts: the saved selections of its pop-up, the
// criteria put aside by "Tout", saving under a name, the options its
// callers give the search criterion and the order of its rows.
#include "app/account/datasets/ORVCompteFiltersSets.h"
#include "app/editors/ORVEditorDialogs.h"
#include "app/editors/ORVOpSelectionMaskDialog.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "tests/app/editors/ScriptedEditorTest.h"

namespace {

// Rows count from 0. Thirteen criteria are listed, as the last test of these shows, and
// "Recherche" closes the list at 12. A criterion added before it moves this number.
constexpr short kSearchRow = 12;
constexpr short kSearchModeCombo = 34;
constexpr short kSearchSplitBox = 36;

class OpSelectionDialog : public ScriptedEditorTest {
protected:
    // A cast to a reference throws std::bad_cast when the set is of another type, so a change of
    // type stops the test here instead of giving a null pointer.
    CPResourceSet_T<ORVSelectionMask>& Saved() const
    {
        return dynamic_cast<CPResourceSet_T<ORVSelectionMask>&>(compte->GetSelections());
    }
    // Puts the selection straight into the account's set, without a dialog, under an ID the set
    // hands out.
    short Save(const std::string& name, const ORVSelectionMask& mask)
    {
        const short id = Saved().GetUniqueID();
        Saved().AddResource(id, PStr(name).bytes, mask, nullptr);
        return id;
    }
    int CountNamed(const std::string& name) const
    {
        // Positions run from 1 to the count inclusive. Names are compared as raw bytes and the
        // result of each comparison, 0 or 1, is added, so duplicates count separately.
        int count = 0;
        for (short n = 1; n <= Saved().GetResourcesCount(); ++n) {
            unsigned char found[256];
            Saved().GetResourceName(Saved().GetNthResource(n, true), found);
            count += Bytes(found) == name;
        }
        return count;
    }
    // The pop-up's entry shown.
    static std::string PopUpShown(CPRecordingDialogHost& h)
    {
        // The value of the pop-up serves as the index of its entry. The title is converted from
        // Mac Roman so that accented entries such as "Personnalisée" compare equal to the UTF-8
        // literals of the tests.
        return MacRomanToUtf8(
            h.Item(kORVSelPopUpItem)->EntryTitle(static_cast<int>(h.Item(kORVSelPopUpItem)->GetValue())));
    }
    // The mask is edited in place, and the four flags go to the dialog in the order of the
    // parameters.
    bool Run(const std::string& name, ORVSelectionMask& mask, bool named = false, bool listModes = false,
             bool splitLines = true, bool forced = false)
    {
        PStr buffer(name);
        const bool accepted =
            ORVRunCompteSelectionDialog(compte.get(), buffer.bytes, &mask, named, listModes, splitLines, forced);
        // Copied whether the dialog was accepted or cancelled, since a selection saved before a
        // cancel still changes the name.
        finalName = Bytes(buffer.bytes);
        return accepted;
    }
    // A mask whose label, prevu and amount mode differ from those of a cleared one ("", true and
    // 1), so that a reset and a restore cannot be confused.
    static ORVSelectionMask Loyer()
    {
        ORVSelectionMask mask;
        SetPascal(mask.libelle, "loyer");
        mask.prevu = false;
        mask.montantMode = 6;
        mask.montantSens = 2;
        mask.montant1 = -500;
        return mask;
    }
    static void ExpectLoyer(const ORVSelectionMask& mask)
    {
        EXPECT_EQ(Bytes(mask.libelle), "loyer");
        EXPECT_FALSE(mask.prevu);
        // Loyer() never sets engage. It must still hold its default, which shows that turning
        // prevu off did not spread to it.
        EXPECT_TRUE(mask.engage);
        EXPECT_EQ(mask.montantMode, 6);
        EXPECT_EQ(mask.montantSens, 2);
        EXPECT_EQ(mask.montant1, -500);
    }

    // Name left in the buffer by the last Run().
    std::string finalName;
};

TEST_F(OpSelectionDialog, ThePopUpShowsTheSavedSelectionOfTheNameOrPersonnalisee)
{
    Save("Courses", ORVSelectionMask());
    Save("Loyers", Loyer());
    struct Case {
        std::string name, shown;
    };
    // The second name matches no saved selection: the pop-up falls back to "Personnalisée", but
    // the window keeps "Inconnue" as its title.
    for (const Case& c : {Case{"Loyers", "Loyers"}, Case{"Inconnue", "Personnalisée"}}) {
        SCOPED_TRACE(c.name);
        std::string shown;
        std::string title;
        factory.scripts.push_back({Then(
            [&](CPRecordingDialogHost& h) {
                shown = PopUpShown(h);
                title = h.WindowTitle();
            },
            Press(kORVSelCancelItem))});
        ORVSelectionMask mask;
        EXPECT_FALSE(Run(c.name, mask));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(title, c.name);
    }
}

TEST_F(OpSelectionDialog, ToutClearsTheCriteriaAndPersonnaliseeGivesThemBack)
{
    ORVSelectionMask mask = Loyer();
    std::string afterAll;
    // "Tout" is picked first, then its title is read before "Personnalisée" is picked. The
    // criteria have to be put aside by the first choice, or the second would have nothing to give
    // back.
    factory.scripts.push_back(
        {Pick(kORVSelPopUpItem, kORVSelEntryAll),
         Then([&](CPRecordingDialogHost& h) { afterAll = PopUpShown(h); }, Pick(kORVSelPopUpItem, kORVSelEntryCustom)),
         Press(kORVSelOKItem)});
    // Opened on a name no selection bears, the pop-up shows "Personnalisée".
    ASSERT_TRUE(Run("Essai", mask));
    EXPECT_EQ(afterAll, "Tout");
    ExpectLoyer(mask);

    // "Tout" alone, or "Remise à zéro", leaves a mask that selects
    // everything.
    for (short item : {short{0}, short{kORVSelResetItem}}) {
        SCOPED_TRACE(item);
        // The round before accepted an emptied mask into this variable, so the criteria are set
        // again.
        mask = Loyer();
        // Item 0 stands for picking "Tout" in the pop-up; the other value is a button to press.
        // Both ways must end in the same cleared mask.
        factory.scripts.push_back(
            {item == 0 ? Pick(kORVSelPopUpItem, kORVSelEntryAll) : Press(item), Press(kORVSelOKItem)});
        ASSERT_TRUE(Run("Essai", mask));
        EXPECT_EQ(Bytes(mask.libelle), "");
        EXPECT_TRUE(mask.prevu);
        EXPECT_EQ(mask.montantMode, 1);
    }
}

TEST_F(OpSelectionDialog, SavingUnderAnExistingNameAsksWhetherToReplaceIt)
{
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "added");
        // The account outlives a round of the loop, so what the first one stored would spoil the
        // counts of the second. Removing the first entry until none is left avoids walking a set
        // that shrinks.
        while (Saved().GetResourcesCount() > 0)
            Saved().RemoveResource(Saved().GetNthResource(1, true));
        Save("Courses", ORVSelectionMask());
        alerts.shown.clear();
        alerts.typed = {"Courses"};
        // Answers are used in the order of the questions: the first accepts the name typed, the
        // second says whether to replace.
        alerts.answers = {true, replace};
        std::string title;
        std::string shown;
        ORVSelectionMask mask = Loyer();
        // Saving happens inside the run, and the dialog is then cancelled. Everything checked
        // below must therefore have been done by the save itself.
        factory.scripts.push_back({Press(kORVSelSaveItem), Then(
                                                               [&](CPRecordingDialogHost& h) {
                                                                   title = h.WindowTitle();
                                                                   shown = PopUpShown(h);
                                                               },
                                                               Press(kORVSelCancelItem))});
        EXPECT_FALSE(Run("", mask));
        EXPECT_EQ(Messages(),
                  (std::vector<std::string>{"Nom de la sélection :", "Remplacer la sélection de même nom ?"}));
        // Answered no, a second selection stands beside the first, under
        // the name the set makes unique; it stays after a cancel.
        const std::string stored = replace ? "Courses" : "Courses 1";
        EXPECT_EQ(Saved().GetResourcesCount(), replace ? 1 : 2);
        // One "Courses" remains in both rounds: replaced in place in one, left beside "Courses 1"
        // in the other.
        EXPECT_EQ(CountNamed("Courses"), 1);
        EXPECT_EQ(CountNamed(stored), 1);
        EXPECT_EQ(title, stored);
        EXPECT_EQ(shown, stored);
        EXPECT_EQ(finalName, stored);
        ORVSelectionMask mask2;
        // Read back by name, the stored mask must be the rent one. In the replacing round this
        // shows that the criteria were overwritten, not just the name kept.
        Saved().GetResource(Saved().GetResourceID(PStr(stored).bytes), &mask2);
        ExpectLoyer(mask2);
    }
}

TEST_F(OpSelectionDialog, SelectionsDeletedStayDeletedAfterACancel)
{
    Save("Courses", ORVSelectionMask());
    Save("Loyers", Loyer());
    std::string shown;
    std::size_t offered = 0;
    // Picking the delete entry opens a second dialog within the first, so the second script pushed
    // is played before the first one goes on to its look and its cancel.
    factory.scripts.push_back(
        {Pick(kORVSelPopUpItem, kORVSelEntryDelete),
         Then([&](CPRecordingDialogHost& h) { shown = PopUpShown(h); }, Press(kORVSelCancelItem))});
    factory.scripts.push_back({[&](CPRecordingDialogHost& h) {
        offered = h.Item(3)->list->Texts().size();
        // Rows count from 0, so row 1 is the second selection, "Loyers"; the click on item 1 then
        // confirms.
        h.Item(3)->UserClickRow(1);
        h.ButtonClick(*h.Item(1));
    }});
    ORVSelectionMask mask;
    EXPECT_FALSE(Run("Courses", mask));
    EXPECT_EQ(offered, 2u);
    // The pop-up moves to "Personnalisée" after a deletion, although "Courses", the name the
    // dialog was opened on, is still saved.
    EXPECT_EQ(shown, "Personnalisée");
    EXPECT_EQ(CountNamed("Courses"), 1);
    EXPECT_EQ(CountNamed("Loyers"), 0);
}

TEST_F(OpSelectionDialog, AFilterOffersOnlyTheAccountSearchWithTheSplitLineBox)
{
    // The filters set reaches its editor through the installed dialog service, so the real one is
    // put in place for this test.
    ORVRecordDialogs* previous = ORVSetRecordDialogs(&ORVGetEditorDialogs());
    std::vector<bool> modes;
    bool boxEnabled = false;
    bool saveShown = false;
    factory.scripts.push_back({[](CPRecordingDialogHost& h) { h.Item(kORVSelListItem)->UserClickRow(kSearchRow); },
                               Then(
                                   [&](CPRecordingDialogHost& h) {
                                       for (int e = 0; e < h.Item(kSearchModeCombo)->EntryCount(); ++e)
                                           modes.push_back(h.Item(kSearchModeCombo)->IsEntryEnabled(e));
                                       boxEnabled = h.Item(kSearchSplitBox)->IsEnabled();
                                       saveShown = !h.Item(kORVSelSaveItem)->IsHidden();
                                   },
                                   Press(kORVSelCancelItem))});
    PStr name("Filtre");
    ORVSelectionMask mask;
    EXPECT_FALSE(dynamic_cast<ORVCompteFiltersSet&>(compte->GetFilters()).EditResource(name.bytes, &mask));
    // Put back before the assertion below, which leaves the function when it fails and would
    // otherwise keep the service installed for the tests that follow.
    ORVSetRecordDialogs(previous);
    ASSERT_EQ(modes.size(), 4u);
    // The search modes stay listed with all but the first greyed; they are not removed.
    EXPECT_EQ(modes, (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(boxEnabled);
    EXPECT_TRUE(saveShown);
}

TEST_F(OpSelectionDialog, AForcedSplitLineSearchShowsTheBoxTicked)
{
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "as the mask says");
        ORVSelectionMask mask;
        // The mask says no, so a ticked box in the forced round can come from the flag alone.
        mask.sousOps = false;
        // Neither expected value, so a look that did not run shows as a failure.
        long ticked = -1;
        factory.scripts.push_back({[](CPRecordingDialogHost& h) { h.Item(kORVSelListItem)->UserClickRow(kSearchRow); },
                                   Then([&](CPRecordingDialogHost& h) { ticked = h.Item(kSearchSplitBox)->GetValue(); },
                                        Press(kORVSelOKItem))});
        ASSERT_TRUE(Run("", mask, false, true, true, forced));
        EXPECT_EQ(ticked, forced ? 1 : 0);
        // The forced tick is not just displayed: accepting writes it to the mask, even though the
        // user touched nothing.
        EXPECT_EQ(mask.sousOps, forced);
    }
}

TEST_F(OpSelectionDialog, TheAccountListsNoChequeBeforeModeAndTheGroupAfter)
{
    // Reads the headings from a dialog that is built but never run, so no script is needed.
    const auto headings = [](ORVSelectionMaskDialog& dialog) {
        std::vector<std::string> rows;
        for (std::int64_t r = 0; r < dialog.GetNbOfCriteria(); ++r) {
            unsigned char text[256];
            rows.push_back(MacRomanToUtf8(Bytes(dialog.GetCriteriaList().GetStringRow(r, text))));
        }
        return rows;
    };
    // These seven rows are common to both lists, which differ earlier, at positions 4 and 5.
    const std::vector<std::string> tail{"Catégorie", "Tiers", "Mois", "Statut", "Date pointage", "Relevé", "Recherche"};
    ORVCompteSelectionHandler compteHandler(compte.get());
    ORVCompteSelectionMaskDialog compteDialog(&compteHandler, false, &where);
    std::vector<std::string> expected{"Libellé", "No pièce", "Montant", "Date", "No chèque", "Mode"};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(headings(compteDialog), expected);

    ORVUserSelectionHandler groupHandler(group.get());
    ASSERT_NE(groupHandler.GetSelections(), nullptr);
    ORVUserSelectionMaskDialog groupDialog(&groupHandler, false, &where);
    // Turns the account's order into the group's: "Mode" moves to position 4 and "No chèque" to 5.
    std::swap(expected[4], expected[5]);
    EXPECT_EQ(headings(groupDialog), expected);
}

}  // namespace
