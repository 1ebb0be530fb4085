// The groups of the invoices list, on the 20th of March 2025: group lines
// turned on and off, the runs of documents they head by the first sort key
// (dates by their place relative to today), collapsing and expanding with
// the states remembered by group key, titles and totals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/CPException.h"
#include "system/MacRoman.h"
#include "tests/app/business/invoicing/InvoicingTestSupport.h"

namespace {

// Text comes back from the module as a length byte followed by Mac Roman characters. Converting it
// to UTF-8 lets the tests compare with plain literals such as "Année 2019".
std::string GroupText(const unsigned char* text)
{
    return MacRomanToUtf8(Bytes(text));
}

class FacturesGroups : public InvoicingTest {
protected:
    // The clock is fixed before any test opens the module, since titles such as "Hier" are worked
    // out against today. With another day the same five dates would fall into other groups.
    FacturesGroups() { SetClockForTesting(LocalInstant(2025, 3, 20, 10, 0, 0)); }

    // The module over the store, sorted by `key` newest or greatest first.
    ORVUserFactures& OpenSorted(ClassementFactures key)
    {
        ORVUserFactures& m = Open();
        // The arguments are the first key, its ascending flag, the second key and its flag.
        // Sorting has to come before InsertGroups, which heads runs of neighbouring lines and
        // reads the first key.
        m.SetClassement(key, false, 1, false);
        return m;
    }
    // The titles of the group lines, in list order.
    std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        CPBroadcastArray_T<FacturesDataItem>& lines = module->GetLines();
        // The line array counts from 1, so the loop runs up to and including GetNumItems.
        for (unsigned int i = 1; i <= lines.GetNumItems(); ++i) {
            FacturesDataItem item;
            lines.GetArrayItem(i, &item);
            // 256 bytes hold the longest such string: one length byte and 255 characters.
            unsigned char title[256];
            if (item.kind == kFacturesGroup)
                titles.push_back(GroupText(module->GetGroupTitle(item, title)));
        }
        return titles;
    }
    long GroupIndex(unsigned int id)
    {
        long index = 0;
        EXPECT_TRUE(module->FindGroup(id, &index)) << id;
        return index;
    }
    // Documents of today, yesterday, the 5th, 2019 and 2018 (ids 1 to 5).
    void AddFiveDates()
    {
        // The ids follow the dates from newest to oldest, so a descending date sort reads 1 to 5.
        // Each amount is 100 times the id, so a total tells which document was counted.
        Add(1, Invoice(Day(20, 3, 2025), 100));
        Add(2, Invoice(Day(19, 3, 2025), 200));
        Add(3, Invoice(Day(5, 3, 2025), 300));
        Add(4, Invoice(Day(10, 6, 2019), 400));
        Add(5, Invoice(Day(10, 6, 2018), 500));
    }
};

TEST_F(FacturesGroups, ShowGroupsAnswersTheFlagAsItWasAndActsOnlyOnAChange)
{
    AddFiveDates();
    OpenSorted(1);
    module->InsertGroups();
    const std::vector<long> grouped = Lines();
    // Five documents, each alone in its group, give five group lines and five document lines.
    ASSERT_EQ(grouped.size(), 10u);

    EXPECT_TRUE(module->ShowGroups(true)) << "on by default";
    EXPECT_EQ(Lines(), grouped);
    // The answer is the state before the call: the first switch off returns true, its repeat
    // returns false and leaves the lines as they are, and the switch back on returns false again.
    EXPECT_TRUE(module->ShowGroups(false));
    EXPECT_EQ(Lines(), (std::vector<long>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(module->ShowGroups(false));
    EXPECT_EQ(Lines(), (std::vector<long>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(module->ShowGroups(true));
    EXPECT_EQ(Lines(), grouped);
}

TEST_F(FacturesGroups, DatesGroupByTheirPlaceAgainstTodayAndEqualKeysShareTheirState)
{
    AddFiveDates();
    OpenSorted(1);
    module->InsertGroups();
    // Lines() gives a group line as the negative of its id and a document as its plain id, so -3,
    // 3 is the group headed by document 3 with that document below it.
    EXPECT_EQ(Lines(), (std::vector<long>{-1, 1, -2, 2, -3, 3, -4, 4, -5, 5}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Aujourd'hui", "Hier", "Ces derniers jours", "Année 2019",
                                                  "Année 2018"}));

    // 2019 and 2018 are both "an earlier year": collapsing one is
    // remembered for the other.
    module->CollapseGroup(static_cast<unsigned int>(GroupIndex(4)), true);
    // Only document 4 leaves. Group 5 has the same key but stays open for now, because the
    // remembered state is applied when the groups are built, not to group lines already in the
    // list.
    EXPECT_EQ(Lines(), (std::vector<long>{-1, 1, -2, 2, -3, 3, -4, -5, 5}));
    module->ShowGroups(false);
    EXPECT_EQ(Lines(), (std::vector<long>{1, 2, 3, 4, 5}));
    module->ShowGroups(true);
    // Rebuilding looks up each group's state by key, so the one state recorded for an earlier year
    // now closes both -4 and -5.
    EXPECT_EQ(Lines(), (std::vector<long>{-1, 1, -2, 2, -3, 3, -4, -5}));
    std::vector<long> held;
    for (unsigned int i = 1; i <= module->GetHeldBackLines().GetNumItems(); ++i) {
        FacturesDataItem item;
        module->GetHeldBackLines().GetArrayItem(i, &item);
        held.push_back(item.kind == kFacturesGroup ? -long(item.facture) : long(item.facture));
    }
    // Each held run starts with a copy of its group line, followed by the documents taken out. The
    // copy is what ties the documents to the line they must return to.
    EXPECT_EQ(held, (std::vector<long>{-4, 4, -5, 5}));

    // Expanding puts the documents back after their line.
    module->ExpandGroup(static_cast<unsigned int>(GroupIndex(5)), true);
    EXPECT_EQ(Lines(), (std::vector<long>{-1, 1, -2, 2, -3, 3, -4, -5, 5}));
}

TEST_F(FacturesGroups, KeysWithoutGroupsLeaveTheLinesAndEmptyTheHeldBackLines)
{
    AddFiveDates();
    for (ClassementFactures key : {ClassementFactures(2), ClassementFactures(10)}) {
        SCOPED_TRACE(key);
        OpenSorted(1);
        module->InsertGroups();
        module->CollapseGroup(1, true);
        ASSERT_GT(module->GetHeldBackLines().GetNumItems(), 0u);
        const std::vector<long> before = Lines();
        // The key is written straight into the settings because SetClassement would rebuild the
        // list. InsertGroups thus meets grouped lines under a key that has no groups.
        module->GetPrefs().classement1 = key;
        module->InsertGroups();
        EXPECT_EQ(Lines(), before);
        // The held run of today's group is dropped while the lines stay, so document 1 is in
        // neither array after this call.
        EXPECT_EQ(module->GetHeldBackLines().GetNumItems(), 0u);
        // The next pass opens a new module. Closing writes the settings back to the group, the
        // changed key among them, which is why each pass sets key 1 again through OpenSorted.
        Close();
    }
}

TEST_F(FacturesGroups, RemindersStatesAndListsOfGroupLinesOnly)
{
    // Never reminded: "Sans date"; reminded yesterday: "Hier".
    FactureHeader reminded = Invoice(Day(1, 3, 2025));
    reminded.relance1 = Day(19, 3, 2025);
    Add(1, reminded);
    Add(2, Invoice(Day(2, 3, 2025)));
    // Key 19 groups by the reminder date, not the invoice date. Descending order puts the dated
    // reminder ahead of the document that has none.
    OpenSorted(19);
    module->InsertGroups();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Hier", "Sans date"}));
    Close();

    // Quotes in progress and accepted make one group; its state is kept
    // under the state of its first quote.
    group->invoices.clear();
    FactureHeader enCours = Invoice(Day(3, 3, 2025));
    enCours.etat = kEtatDevis;
    enCours.etatDevis = 1;
    // The accepted quote is a copy of the one in progress, so the two differ only in etatDevis and
    // tie on their date.
    FactureHeader accepte = enCours;
    accepte.etatDevis = 2;
    Add(1, Invoice(Day(1, 3, 2025)));
    Add(2, accepte);
    Add(3, enCours);
    OpenSorted(6);
    module->InsertGroups();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Facture", "Devis"}));
    const std::vector<long> lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    // The lines are a group line, the invoice, a group line and two quotes. Subscript 3 of the
    // vector, counted from 0, is the first quote; the test reads it here and so assumes no order
    // between the two.
    const unsigned int firstQuote = static_cast<unsigned int>(lines[3]);
    // Index 3 of the list, counted from 1, is the group line of the quotes.
    module->CollapseGroup(3, true);
    ASSERT_EQ(module->GetGroupStates().GetNumItems(), 1u);
    ORVFacturesGroupPref state;
    module->GetGroupStates().GetArrayItem(1, &state);
    EXPECT_EQ(state.key.etats.etat, kEtatDevis);
    // The expected value is read from the store for whichever quote came first, since either
    // etatDevis may stand in the recorded key.
    EXPECT_EQ(state.key.etats.etatDevis, group->invoices[firstQuote].header.etatDevis);
    EXPECT_EQ(state.extended, 0);
    Close();

    // Group lines alone start no group.
    OpenSorted(1);
    CPBroadcastArray_T<FacturesDataItem>& shown = module->GetLines();
    // The lines are replaced by hand with two group lines and no document, a content that sorting
    // and grouping the store would not give.
    shown.Clear();
    for (unsigned int id : {7u, 8u}) {
        FacturesDataItem item;
        item.kind = kFacturesGroup;
        item.facture = id;
        ORVUserFactures::SetExpanded(item, true);
        shown.AddItem(item);
    }
    module->InsertGroups();
    // The two lines survive as they were, and no third one is added, since there is no document to
    // head.
    EXPECT_EQ(Lines(), (std::vector<long>{-7, -8}));
}

TEST_F(FacturesGroups, CollapsingExpandingAndTotalsAtTheirEdges)
{
    AddFiveDates();
    // The tax is set directly in the store before the module opens. It differs from the other two
    // amounts, so a total put in the wrong output would show.
    group->invoices[4].header.total_tva = 40;
    group->invoices[5].header.total_tva = 50;
    OpenSorted(1);
    module->InsertGroups();
    const unsigned int earlier = static_cast<unsigned int>(GroupIndex(4));
    module->CollapseGroup(earlier, true);
    const unsigned int heldBefore = module->GetHeldBackLines().GetNumItems();
    const std::vector<long> linesBefore = Lines();

    module->CollapseGroup(earlier, true);
    EXPECT_EQ(module->GetHeldBackLines().GetNumItems(), heldBefore) << "already collapsed";
    EXPECT_EQ(Lines(), linesBefore);

    // The totals start at -1, a value no group here can sum to, so an output left unwritten cannot
    // pass.
    double ht = -1, tva = -1, ttc = -1;
    module->GetGroupTotaux(earlier, &ht, &tva, &ttc);
    // No line shows document 4 while its group is collapsed, yet the group's total still counts
    // it.
    EXPECT_DOUBLE_EQ(ht, 400);
    EXPECT_DOUBLE_EQ(tva, 40);
    EXPECT_DOUBLE_EQ(ttc, 400);
    module->GetGroupTotaux(static_cast<unsigned int>(GroupIndex(5)), &ht, &tva, &ttc);
    EXPECT_DOUBLE_EQ(ht, 500) << "an expanded group sums its shown documents";
    module->GetGroupTotaux(2, &ht, &tva, &ttc);
    EXPECT_EQ(std::vector<double>({ht, tva, ttc}), std::vector<double>({0, 0, 0})) << "a document line";
    // Nine lines are left, so 0 and 100 lie outside the valid range of 1 to 9. Bad indexes throw,
    // whereas a valid index of a document line gives zeros.
    EXPECT_THROW(module->GetGroupTotaux(0, &ht, &tva, &ttc), CPException);
    EXPECT_THROW(module->GetGroupTotaux(100, &ht, &tva, &ttc), CPException);

    // Without remembering, a collapsed group is held back once more.
    module->CollapseGroup(earlier, false);
    // No document follows the line any more, so the new run consists of the group line alone: two
    // held lines become three.
    EXPECT_EQ(module->GetHeldBackLines().GetNumItems(), heldBefore + 1);
    EXPECT_EQ(Lines(), linesBefore);

    // A collapsed line whose copy is missing only takes its flag and state.
    CPBroadcastArray_T<FacturesDataItem>& shown = module->GetLines();
    FacturesDataItem line;
    shown.GetArrayItem(1, &line);
    // The flag is cleared by hand on today's line, without CollapseGroup, so nothing is held for
    // it and document 1 is still shown.
    ORVUserFactures::SetExpanded(line, false);
    // GetArrayItem filled a local copy, so the changed flag reaches the list only through this
    // call.
    shown.SetArrayItem(1, line);
    const unsigned int states = module->GetGroupStates().GetNumItems();
    module->ExpandGroup(1, true);
    shown.GetArrayItem(1, &line);
    EXPECT_TRUE(ORVUserFactures::IsExpanded(line));
    EXPECT_EQ(Lines(), linesBefore);
    // One state existed, for the earlier years. Today's key had none, so remembering the expansion
    // adds an entry instead of changing one.
    EXPECT_EQ(module->GetGroupStates().GetNumItems(), states + 1) << "today's group recorded";

    long index = 0;
    EXPECT_TRUE(module->FindGroup(2, &index));
    EXPECT_EQ(index, 3);
    // A caller that only asks whether the group exists may pass a null index.
    EXPECT_FALSE(module->FindGroup(99, nullptr));
}

TEST_F(FacturesGroups, TitlesOfDateValuesAndOfCurrencies)
{
    unsigned char title[256];
    // The first argument picks the wording and the date supplies the year where the title shows
    // one: 14 with a date in 2031 gives "Année 2031", although that lies after today, and 15 gives
    // an empty title.
    EXPECT_EQ(GroupText(ORVUserFactures::GetDateGroupTitle(3, Day(1, 1, 2025), title)), "Cette année");
    EXPECT_EQ(GroupText(ORVUserFactures::GetDateGroupTitle(15, Day(1, 1, 2025), title)), "");
    EXPECT_EQ(GroupText(ORVUserFactures::GetDateGroupTitle(14, Day(1, 1, 2031), title)), "Année 2031");

    Devise dollar;
    SetPascal(dollar.monnaie, "Dollar");
    // The currency must be registered before DeviseNameToCode can turn "USD" into the code kept in
    // the header. The group title then shows the currency's own name, "Dollar", and not "USD".
    group->GetDevises().AddResource(2, PStr("USD"), dollar, nullptr);
    FactureHeader header = Invoice(Day(1, 3, 2025));
    header.devise = group->DeviseNameToCode(PStr("USD"));
    Add(1, header);
    OpenSorted(26);
    module->InsertGroups();
    EXPECT_EQ(Titles(), std::vector<std::string>{"Dollar"});
    FacturesDataItem document;
    module->GetLines().GetArrayItem(2, &document);
    EXPECT_EQ(GroupText(module->GetGroupTitle(document, title)), "") << "a document line has no title";
}

}  // namespace
