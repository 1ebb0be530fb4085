// The invoice selection dialog over a group in memory, run through
// scripted dialog hosts: its twenty rows, a mask in and out of them, the
// conditions it does not show carried through, saving under a name, the
// criteria "Tout" puts aside and "Personnalisée" brings back, and the label
// stored with the group's variables expanded.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/business/invoicing/ORVFacturesSelMaskDialog.h"
#include "app/records/ORVCompteRecords.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/dialogs/CPDialogLog.h"
#include "system/MacRoman.h"
#include "tests/app/business/invoicing/InvoicingTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/dialogs/ListTestSupport.h"

namespace {

// Rows of the dialog, from 0.
constexpr short kLabelRow = 2;
// Counted from 0 in the order of the headings checked by the first test, where "Nbr relances"
// stands at index 16; a row inserted above it shifts this number.
constexpr short kRemindersRow = 16;
// Items of the criteria's controls.
constexpr short kLabelField = 9;
// The reminders row is driven through this pair: the comparator is picked in the combo, then the
// bound is typed in the first field.
constexpr short kRangeCombo = 14;
constexpr short kRangeFirstField = 16;
// The first saved selection in the pop-up, after "Tout", "Personnalisée",
// "Supprimer…" and a separator.
constexpr long kFirstSavedEntry = 5;

using Step = ScriptedHostFactory::Step;

// Entries are counted from 1 here and from 0 by the control, hence the shift: the first saved
// selection, entry 5, is set as value 4.
Step Pick(short item, long entry)
{
    return [item, entry](CPRecordingDialogHost& h) { h.Item(item)->UserSetValue(entry - 1); };
}
// Rows are passed on as they are, from 0, without the shift that Pick makes for entries.
Step ClickRow(std::int64_t row)
{
    return [row](CPRecordingDialogHost& h) { h.Item(kORVSelListItem)->UserClickRow(row); };
}
// Types into `item`, then clicks OK.
Step TypeThenOK(short item, const std::string& text)
{
    // The text is captured by copy, because the step runs later, when Run opens the dialog, and a
    // temporary passed as `text` is gone by then.
    return [item, text](CPRecordingDialogHost& h) {
        h.Item(item)->SetText(text);
        h.ButtonClick(*h.Item(kORVSelOKItem));
    };
}

// Gives a new handle at each call, so two masks built from the same ids hold different handles;
// they have to be compared by content, through ListText.
Handle IDList(std::initializer_list<short> ids)
{
    CPArray_T<short> array;
    for (short id : ids)
        array.AddItem(id);
    Handle handle = nullptr;
    array.SaveToHandle(&handle, kCPArrayShortCount);
    return handle;
}

// Tells a null list, "none", from a list without ids, "[]", so a comparison fails when an empty
// list is left where none is expected. IDList({3, 4}) reads back as "[3,4]".
std::string ListText(Handle list)
{
    if (list == nullptr)
        return "none";
    CPArray_T<short> array;
    array.LoadFromHandle(list);
    std::string text = "[";
    // CPArray_T counts its items from 1, so the last one is at GetNumItems() and is the one
    // written without a comma.
    for (unsigned int n = 1; n <= array.GetNumItems(); ++n) {
        short id = 0;
        array.GetArrayItem(n, &id);
        text += std::to_string(id) + (n < array.GetNumItems() ? "," : "");
    }
    return text + "]";
}

// The conditions the dialog shows, in row order, as text; a bound only
// where its comparator reads it.
std::string Shown(const ORVFacturesSelMask& m)
{
    std::ostringstream out;
    // Mode 1 or less prints alone, 4 and 5 print both bounds, and other modes print the first one.
    // {4, 100, 900} gives "4:100-900 " and {6, 120, 0} gives "6:120 ", so a leftover second bound
    // can't make two equal conditions differ.
    const auto range = [&](short mode, const auto& first, const auto& second) {
        out << mode;
        if (mode > 1)
            out << ':' << first;
        if (mode == 4 || mode == 5)
            out << '-' << second;
        out << ' ';
    };
    const auto date = [&](const ORVFacturesSelDateRange& r) { range(r.mode, Bytes(r.first), Bytes(r.second)); };
    const auto number = [&](const ORVFacturesSelNumberRange& r) { range(r.mode, Bytes(r.first), Bytes(r.second)); };
    const auto amount = [&](const ORVFacturesSelAmountRange& r) { range(r.mode, r.minimum, r.maximum); };
    date(m.dateDocument);
    number(m.noDocument);
    // The cast prints the operator as a number, even if its type is as small as a character.
    out << int(m.libelleOperator) << ':' << Bytes(m.libelle) << ' ' << Bytes(m.reference) << ' ';
    out << m.etats[0] << m.etats[1] << m.etats[2] << ' ';
    date(m.dateDevis);
    number(m.noDevis);
    date(m.dateBL);
    number(m.noBL);
    date(m.dateFacture);
    number(m.noFacture);
    amount(m.totalHT);
    amount(m.totalTTC);
    date(m.echeance);
    amount(m.solde);
    out << m.soldee[0] << m.soldee[1] << ' ';
    range(m.relances.mode, m.relances.minimum, m.relances.maximum);
    for (bool month : m.mois)
        out << month;
    // The ids are written out rather than the handles, whose addresses differ between two masks
    // with the same lists.
    out << ' ' << ListText(m.tiers) << ' ' << ListText(m.modes);
    return out.str();
}

// The conditions it does not show.
std::string Hidden(const ORVFacturesSelMask& m)
{
    std::ostringstream out;
    // After SetHidden this ends in "00 [7] [3,4]". Tests take this text before the dialog runs and
    // compare it afterwards.
    out << m.etatsDevis[0] << m.etatsDevis[1] << m.etatsDevis[2] << ' ' << ListText(m.affaires) << ' '
        << ListText(m.affectations);
    return out.str();
}

// Sets up what the dialog needs around it: descriptions, a scripted host, a silent log and a group
// with one "Durand" and one "Virement" record. A test pushes a script into `factory`, calls Run,
// then looks at the mask, `finalName`, `alerts` and the saved selections.
class FacturesSelMaskDialogTest : public InvoicingTest {
protected:
    FacturesSelMaskDialogTest()
    {
        // These settings are global to the program. Each setter hands back the value it replaces,
        // which is kept for the destructor.
        mPreviousDialogs = CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider());
        mPreviousMenus = CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        mPreviousFactory = CPSetDialogHostFactory(&factory);
        mPreviousMaker = ORVSetFacturesSelMaskDialogMaker(&ORVTheFacturesSelMaskDialogMaker());
        // Busy puts the ids of these two records in its lists, so they must exist before a test
        // calls it.
        tiers = AddTiers("Durand");
        Mode mode;
        virement = AddRecord(group->GetModes(), "Virement", &mode, sizeof mode);
    }
    ~FacturesSelMaskDialogTest() override
    {
        // Put back in the reverse order of the constructor. The host factory is a member of this
        // fixture, so leaving it installed would give later tests a pointer to a destroyed object.
        ORVSetFacturesSelMaskDialogMaker(mPreviousMaker);
        CPSetDialogHostFactory(mPreviousFactory);
        CPSetDialogLogSink(mPreviousSink);
        CPSetMenuDescriptionProvider(mPreviousMenus);
        CPSetDialogDescriptionProvider(mPreviousDialogs);
    }

    // The cast is to a reference, so a group with another kind of selection set throws
    // std::bad_cast instead of giving a null to check.
    ORVUserFacturesSelSet& Saved() const { return dynamic_cast<ORVUserFacturesSelSet&>(group->GetFacSelections()); }
    short Save(const std::string& name, const ORVFacturesSelMask& mask)
    {
        const short id = Saved().GetUniqueID();
        // Literals here are UTF-8 while the set takes MacRoman Pascal strings; without the
        // conversion "Impayées" would be stored with two bytes for its "é".
        Saved().AddResource(id, PStr(Utf8ToMacRoman(name)).bytes, mask, nullptr);
        return id;
    }
    std::vector<std::string> SavedNames() const
    {
        std::vector<std::string> names;
        // Positions count from 1 and give an id, by which the name is then read. Tests rely on
        // this order when they take the last name as the one just added.
        for (short n = 1; n <= Saved().GetResourcesCount(); ++n) {
            unsigned char name[256];
            Saved().GetResourceName(Saved().GetNthResource(n, true), name);
            names.push_back(MacRomanToUtf8(Bytes(name)));
        }
        return names;
    }
    ORVFacturesSelMask SavedMask(const std::string& name) const
    {
        ORVFacturesSelMask mask;
        // Goes from the name to the id, then to the mask; the name must be one already saved.
        Saved().GetResource(Saved().GetResourceID(PStr(Utf8ToMacRoman(name)).bytes), &mask);
        return mask;
    }
    // The invoice window's way into the dialog, under `name`.
    bool Run(ORVFacturesSelMask& mask, const std::string& name = "Montrer...")
    {
        // The dialog gets a buffer it can write to, since saving changes the name even when the
        // dialog is then cancelled. `name` goes in without conversion to MacRoman, so it should be
        // plain ASCII.
        PStr buffer(name);
        const bool accepted = ORVFacturesSelectionDialog(group->AsUserDocument(), buffer.bytes, &mask, false);
        finalName = MacRomanToUtf8(Bytes(buffer.bytes));
        return accepted;
    }
    static std::string PopUpShown(CPRecordingDialogHost& h)
    {
        // The value and the entry titles share the same base, so no shift is needed here, unlike
        // in Pick.
        CPRecordingDialogItem& popUp = *h.Item(kORVSelPopUpItem);
        return MacRomanToUtf8(popUp.EntryTitle(static_cast<int>(popUp.GetValue())));
    }
    std::vector<std::string> Messages() const
    {
        // Keeps the request for a name as well as the questions, in the order shown, so a test can
        // check both the texts and their sequence.
        std::vector<std::string> messages;
        for (const auto& shown : alerts.shown)
            messages.push_back(MacRomanToUtf8(shown.message));
        return messages;
    }

    // Every condition the dialog shows set away from its neutral state; the
    // dates as the saved selections give them back.
    ORVFacturesSelMask Busy() const
    {
        // Built anew at each call, with its own list handles, so a test can run the dialog on one
        // copy and compare the result with another. Modes 4 and 5 are the ones given a meaningful
        // second bound, as Shown reads it for those alone.
        ORVFacturesSelMask m;
        m.dateDocument.mode = 4;
        SetPascal(m.dateDocument.first, "01/01/24");
        SetPascal(m.dateDocument.second, "31/12/24");
        m.noDocument.mode = 6;
        SetPascal(m.noDocument.first, "F2024");
        m.libelleOperator = kCPSelectionListAny;
        // The byte is written as an escape because SetPascal gets the text without conversion. The
        // escape ends at "p", which is not a hexadecimal digit; a following letter from a to f
        // would be taken into it.
        SetPascal(m.libelle, "pose\xC2peinture");
        SetPascal(m.reference, "REF-12");
        m.etats[0] = false;
        m.dateDevis.mode = 7;
        SetPascal(m.dateDevis.first, "15/03/24");
        m.noDevis.mode = 2;
        SetPascal(m.noDevis.first, "D12");
        m.dateBL.mode = 6;
        SetPascal(m.dateBL.first, "01/02/24");
        m.noBL.mode = 3;
        SetPascal(m.noBL.first, "B7");
        m.dateFacture.mode = 5;
        SetPascal(m.dateFacture.first, "01/05/24");
        SetPascal(m.dateFacture.second, "31/05/24");
        m.noFacture.mode = 7;
        SetPascal(m.noFacture.first, "12");
        m.totalHT = {4, 100, 900};
        m.totalTTC = {6, 120, 0};
        m.echeance.mode = 7;
        SetPascal(m.echeance.first, "30/06/24");
        m.solde = {7, 50, 0};
        m.soldee[0] = false;
        m.relances = {4, 1, 3};
        // The first and last months are cleared, so a shift by one at either end of the twelve
        // shows in the text.
        m.mois[0] = m.mois[11] = false;
        m.tiers = IDList({tiers});
        m.modes = IDList({virement});
        return m;
    }
    // Quote states, deals and assignments set.
    static void SetHidden(ORVFacturesSelMask& m)
    {
        // Sets the same fields that Hidden prints. A condition added to one of the two must be
        // added to the other, or its loss would go unnoticed.
        m.etatsDevis[1] = m.etatsDevis[2] = false;
        m.affaires = IDList({7});
        m.affectations = IDList({3, 4});
    }

    // Takes one script for each opening of the dialog; a test that runs it twice pushes a second
    // script before the second run.
    ScriptedHostFactory factory;
    // Must stay declared before `alertsScope`, which holds on to it: members are built in this
    // order and destroyed in the reverse one, so the scope ends while the recorder still exists.
    CPRecordingDialogs alerts;
    CPRecordingDialogs::Scope alertsScope{alerts};
    Point where{-1, -1};
    short tiers = 0;
    short virement = 0;
    std::string finalName;

private:
    CPDialogDescriptionProvider* mPreviousDialogs = nullptr;
    CPMenuDescriptionProvider* mPreviousMenus = nullptr;
    CPDialogLogSink mPreviousSink;
    CPDialogHostFactory* mPreviousFactory = nullptr;
    ORVFacturesSelMaskDialogMaker* mPreviousMaker = nullptr;
};

TEST_F(FacturesSelMaskDialogTest, TwentyRowsInOrderAFreshMaskShowsThemAllNeutralAndAMaskComesBackWhole)
{
    ORVFacturesSelMaskDialog dialog(*group, false, &where);
    std::vector<std::string> headings;
    for (std::int64_t r = 0; r < dialog.GetNbOfCriteria(); ++r) {
        unsigned char text[256];
        headings.push_back(MacRomanToUtf8(Bytes(dialog.GetCriteriaList().GetStringRow(r, text))));
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"Date", "Numero", "Libellé", "Référence", "Etat", "Date devis",
                                                  "No devis", "Date BL", "No BL", "Date facture", "No facture",
                                                  "Total HT", "Total TTC", "Echéance", "Solde", "Soldée",
                                                  "Nbr relances", "Mois", "Tiers", "Mode"}));

    const auto summaries = [&] {
        std::vector<std::string> texts;
        for (std::int64_t r = 0; r < dialog.GetNbOfCriteria(); ++r) {
            unsigned char text[256];
            texts.push_back(Bytes(dialog.GetCriterion(r)->GetSelectionStr(text, 400)));
        }
        return texts;
    };
    dialog.SetSelectionMask(Busy());
    for (const std::string& summary : summaries())
        EXPECT_NE(summary, "") << "every row shows its condition";
    // Set after the busy mask on purpose: the empty summaries then show that the rows were
    // cleared, not merely that they were never filled.
    dialog.SetSelectionMask(ORVFacturesSelMask());
    EXPECT_EQ(summaries(), std::vector<std::string>(20, "")) << "a fresh mask selects everything";

    // A mask goes in and out unchanged; what the dialog does not show is
    // left as the receiving mask had it.
    dialog.SetSelectionMask(Busy());
    // Starts with neutral shown conditions and altered hidden ones, so the dialog has to write the
    // former and leave the latter alone.
    ORVFacturesSelMask out;
    SetHidden(out);
    const std::string hidden = Hidden(out);
    dialog.GetSelectionMask(&out);
    EXPECT_EQ(Shown(out), Shown(Busy()));
    EXPECT_EQ(Hidden(out), hidden);
    dialog.SetSelectionMask(ORVFacturesSelMask());
    // `out` still holds the lists of the busy mask from the previous read, so both must go back to
    // null: "none" is expected, and "[]" would fail.
    dialog.GetSelectionMask(&out);
    EXPECT_EQ(Shown(out), Shown(ORVFacturesSelMask())) << "no list is left for no record chosen";
}

TEST_F(FacturesSelMaskDialogTest, AfterOKTheQuoteStatesDealsAndAssignmentsOfTheCallersMaskAreUnchanged)
{
    // "Tout" clears every row shown; OK writes them.
    ORVFacturesSelMask mask = Busy();
    SetHidden(mask);
    const std::string hidden = Hidden(mask);
    factory.scripts.push_back({Pick(kORVSelPopUpItem, kORVSelEntryAll), Press(kORVSelOKItem)});
    ASSERT_TRUE(Run(mask));
    EXPECT_EQ(Shown(mask), Shown(ORVFacturesSelMask()));
    // The mask had both kinds of conditions set before the run, so clearing it as a whole would
    // satisfy the previous check but fail here.
    EXPECT_EQ(Hidden(mask), hidden);

    // A cancel leaves the whole mask as it was.
    ORVFacturesSelMask kept = Busy();
    factory.scripts.push_back({Pick(kORVSelPopUpItem, kORVSelEntryAll), Press(kORVSelCancelItem)});
    EXPECT_FALSE(Run(kept));
    EXPECT_EQ(Shown(kept), Shown(Busy()));
}

TEST_F(FacturesSelMaskDialogTest, PersonnaliseeAfterToutShowsTheEarlierCriteriaAgain)
{
    ORVFacturesSelMask mask = Busy();
    std::string afterAll, afterCustom;
    // Written out as lambdas because the pop-up's title has to be read between two choices. They
    // capture locals by reference, which holds as Run plays the script before it returns.
    factory.scripts.push_back(
        {Pick(kORVSelPopUpItem, kORVSelEntryAll),
         [&](CPRecordingDialogHost& h) {
             afterAll = PopUpShown(h);
             h.Item(kORVSelPopUpItem)->UserSetValue(kORVSelEntryCustom - 1);
         },
         [&](CPRecordingDialogHost& h) {
             afterCustom = PopUpShown(h);
             h.ButtonClick(*h.Item(kORVSelOKItem));
         }});
    ASSERT_TRUE(Run(mask));
    EXPECT_EQ(afterAll, "Tout");
    EXPECT_EQ(afterCustom, "Personnalisée");
    EXPECT_EQ(Shown(mask), Shown(Busy()));

    // Choosing a saved selection puts the criteria aside the same way.
    ORVFacturesSelMask durand;
    durand.tiers = IDList({tiers});
    // Nothing was saved before, so this becomes entry 5 of the pop-up, the one picked below.
    Save("Durand", durand);
    mask = Busy();
    factory.scripts.push_back({Pick(kORVSelPopUpItem, kFirstSavedEntry),
                               [&](CPRecordingDialogHost& h) {
                                   afterAll = PopUpShown(h);
                                   h.Item(kORVSelPopUpItem)->UserSetValue(kORVSelEntryCustom - 1);
                               },
                               Press(kORVSelOKItem)});
    ASSERT_TRUE(Run(mask));
    EXPECT_EQ(afterAll, "Durand");
    EXPECT_EQ(Shown(mask), Shown(Busy()));

    // The saved selection chosen alone is what OK gives.
    mask = Busy();
    // The same choice as before, without the return to "Personnalisée". The mask goes in busy, so
    // OK must also reset the conditions that the saved selection leaves neutral.
    factory.scripts.push_back({Pick(kORVSelPopUpItem, kFirstSavedEntry), Press(kORVSelOKItem)});
    ASSERT_TRUE(Run(mask));
    EXPECT_EQ(Shown(mask), Shown(durand));
}

TEST_F(FacturesSelMaskDialogTest, SavingUnderAnExistingNameReplacesItWhenConfirmedAndAddsASecondOtherwise)
{
    for (bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "replaced" : "added");
        // Removes the first one until none is left, as the positions move down after each removal.
        // The second pass needs this, since it finds the selection left by the first.
        while (Saved().GetResourcesCount() > 0)
            Saved().RemoveResource(Saved().GetNthResource(1, true));
        Save("Impayées", ORVFacturesSelMask());
        alerts.shown.clear();
        alerts.typed = {Utf8ToMacRoman("Impayées")};
        // Answers are used in order: the first confirms the name, the second replies to the
        // question about replacing.
        alerts.answers = {true, replace};
        std::string title, shown;
        ORVFacturesSelMask mask = Busy();
        factory.scripts.push_back({Press(kORVSelSaveItem), [&](CPRecordingDialogHost& h) {
                                       title = MacRomanToUtf8(h.WindowTitle());
                                       shown = PopUpShown(h);
                                       h.ButtonClick(*h.Item(kORVSelCancelItem));
                                   }});
        EXPECT_FALSE(Run(mask));
        EXPECT_EQ(Messages(),
                  (std::vector<std::string>{"Nom de la sélection :", "Remplacer la sélection de même nom ?"}));
        ASSERT_FALSE(alerts.shown.empty());
        EXPECT_EQ(MacRomanToUtf8(alerts.shown[0].answer), "Nouvelle sélection") << "a new name is proposed";
        // Stored at once: a cancel keeps it.
        const std::vector<std::string> names = SavedNames();
        // One name when replaced, as the old entry is taken over, and two when added. With one
        // name, front and back are the same, so the checks on the last name serve both cases.
        ASSERT_EQ(names.size(), replace ? 1u : 2u);
        EXPECT_EQ(names.front(), "Impayées");
        EXPECT_EQ(title, names.back());
        EXPECT_EQ(shown, names.back());
        EXPECT_EQ(finalName, names.back());
        ORVFacturesSelMask stored;
        // Positions count from 1, so the number of names is the position of the last one. The
        // entry first held a neutral mask, so finding the busy one proves that its content was
        // replaced too.
        Saved().GetResource(Saved().GetNthResource(static_cast<short>(names.size()), true), &stored);
        EXPECT_EQ(Shown(stored), Shown(Busy()));
    }

    // A cancelled or empty name stores nothing and leaves the title.
    for (bool confirmed : {false, true}) {
        alerts.shown.clear();
        alerts.typed = {""};
        // A single answer is given, since the question about replacing must not follow when there
        // is no name to store.
        alerts.answers = {confirmed};
        std::string title;
        ORVFacturesSelMask mask;
        factory.scripts.push_back({Press(kORVSelSaveItem), [&](CPRecordingDialogHost& h) {
                                       title = h.WindowTitle();
                                       h.ButtonClick(*h.Item(kORVSelCancelItem));
                                   }});
        EXPECT_FALSE(Run(mask));
        // The two are those left by the last pass of the loop above, the one that adds, so the
        // order of its cases matters here.
        EXPECT_EQ(SavedNames().size(), 2u);
        EXPECT_EQ(title, "Montrer...");
    }
}

TEST_F(FacturesSelMaskDialogTest, TheLabelIsStoredWithTheGroupsVariablesExpanded)
{
    ORVUserAddress address;
    SetPascal(address.town, "Lyon");
    // Set before the dialog runs, since the town it holds is what "«Ville»" expands to.
    group->SetUserAddress(address);
    // «Ville», as typed with the "Dico" button.
    const std::string typed = Utf8ToMacRoman("chantier «Ville»");

    ORVFacturesSelMask mask;
    factory.scripts.push_back({ClickRow(kLabelRow), TypeThenOK(kLabelField, typed)});
    ASSERT_TRUE(Run(mask));
    EXPECT_EQ(Bytes(mask.libelle), "chantier Lyon");

    // Saved the same way.
    alerts.typed = {"Lyon"};
    // One answer is enough: no selection is called "Lyon" yet, so there is nothing to replace.
    alerts.answers = {true};
    factory.scripts.push_back({ClickRow(kLabelRow),
                               [typed](CPRecordingDialogHost& h) {
                                   h.Item(kLabelField)->SetText(typed);
                                   h.ButtonClick(*h.Item(kORVSelSaveItem));
                               },
                               Press(kORVSelCancelItem)});
    ORVFacturesSelMask other;
    EXPECT_FALSE(Run(other));
    // Read from the saved set, because the cancel leaves nothing to look for in the caller's mask.
    EXPECT_EQ(Bytes(SavedMask("Lyon").libelle), "chantier Lyon");
}

TEST_F(FacturesSelMaskDialogTest, ACountOfRemindersBeyondWhatTheMaskHoldsStandsAtItsEnd)
{
    struct Case {
        const char* typed;
        short stored;
    };
    // The bounds are those of a short. A plain narrowing would wrap instead, with 70000 becoming
    // 4464 and -70000 becoming -4464, so the expected values tell the two apart.
    for (const Case& c : {Case{"2", 2}, Case{"70000", 32767}, Case{"-70000", -32768}}) {
        SCOPED_TRACE(c.typed);
        ORVFacturesSelMask mask;
        // The combo's entry, counted from 1, is the mode that gets stored: entry 6 is set as value
        // 5 and comes back as mode 6.
        factory.scripts.push_back({ClickRow(kRemindersRow), Pick(kRangeCombo, 6), TypeThenOK(kRangeFirstField, c.typed)});
        ASSERT_TRUE(Run(mask));
        EXPECT_EQ(mask.relances.mode, 6);
        EXPECT_EQ(mask.relances.minimum, c.stored);
    }
}

TEST_F(FacturesSelMaskDialogTest, ASavedSelectionIsEditedWithRenommerInPlaceOfMemoriser)
{
    ORVFacturesSelMask durand;
    durand.tiers = IDList({tiers});
    const short id = Save("Durand", durand);
    // Each starts at the opposite of what is expected, so the test fails if the script never runs.
    bool renameShown = false, saveShown = true;
    std::string shown;
    factory.scripts.push_back({[&](CPRecordingDialogHost& h) {
        renameShown = !h.Item(kORVSelRenameItem)->IsHidden();
        saveShown = !h.Item(kORVSelSaveItem)->IsHidden();
        shown = PopUpShown(h);
        h.ButtonClick(*h.Item(kORVSelCancelItem));
    }});
    PStr name("Durand");
    ORVFacturesSelMask mask;
    Saved().GetResource(id, &mask);
    // Goes through the saved set's own editing call instead of Run. It returns false because the
    // script cancels.
    EXPECT_FALSE(Saved().EditResource(name.bytes, &mask));
    EXPECT_TRUE(renameShown);
    EXPECT_FALSE(saveShown);
    EXPECT_EQ(shown, "Durand");
}

}  // namespace
