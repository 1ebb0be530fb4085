// The invoices list's count of the documents it shows, which answers
// FindFacture without a walk: after every way the lines change (through
// the array itself and through the module's rebuilds, hides, deletes,
// changes and group lines) it agrees with a walk of the lines, and a
// document added next is found, put in once and selected where a walk
// finds it.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "app/business/invoicing/ORVFacturesLineArray.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "tests/app/business/invoicing/InvoicingTestSupport.h"

namespace {

FacturesDataItem LineOf(FacturesDataKind kind, unsigned int id)
{
    // The second and last fields stay zero, so a line made here differs from another only by its
    // kind and id.
    return {kind, 0, id, {}};
}

// The first document line of `id` as a search of the lines finds it, 0
// for none.
unsigned int Walked(const CPArray_T<FacturesDataItem, CPBroadcastArray>& lines, unsigned int id)
{
    // The parameter is the base array type, so this search cannot use the count under test and
    // gives an independent answer. The search index counts from 1, which leaves 0 free to mean no
    // line.
    unsigned int index = 0;
    return lines.Search(LineOf(kFacturesDocument, id), nullptr, &FacturesDataItem::sEqualItems, &index) ? index : 0;
}

unsigned int WalkedCount(const CPArray_T<FacturesDataItem, CPBroadcastArray>& lines, unsigned int id)
{
    // Only document lines count. In the starting lines document 3 also has a group line, and its
    // count must still be 1.
    unsigned int count = 0;
    for (unsigned int i = 1; i <= lines.GetNumItems(); ++i) {
        FacturesDataItem item;
        lines.GetArrayItem(i, &item);
        count += item.kind == kFacturesDocument && item.facture == id ? 1 : 0;
    }
    return count;
}

void ExpectArrayAgrees(const ORVFacturesLineArray& lines, const char* what)
{
    // CountAgrees is the array's own check; the loop then compares its answers with the walks.
    EXPECT_TRUE(lines.CountAgrees()) << what;
    // Ids 0 to 9 cover every id the cases put in, and ids that are absent must answer 0. The
    // highest comes from the renumbering, where 4 becomes 9.
    for (unsigned int id = 0; id <= 9; ++id) {
        EXPECT_EQ(lines.CountDocumentLines(id), WalkedCount(lines, id)) << what << ", document " << id;
        EXPECT_EQ(lines.FindDocumentLine(id), Walked(lines, id)) << what << ", document " << id;
    }
}

void RenumberOddLines(FacturesDataItem& item, unsigned int index, void*, bool&)
{
    // Among the starting lines this turns document 1 into 6, 3 into 8 and 4 into 9. The visitor
    // changes the items through a reference, without SetArrayItem, so the count has to follow that
    // path too.
    if (index % 2 == 1)
        item.facture += 5;
}

std::int64_t ByDocument(const FacturesDataItem& key, const FacturesDataItem& item, unsigned int, void*)
{
    // Both ids are widened before the subtraction, so a smaller key gives a negative result
    // instead of wrapping: 2 against 4 gives -2. The kind is ignored, and a group line ties with a
    // document line of the same id.
    return std::int64_t(key.facture) - std::int64_t(item.facture);
}

TEST(FacturesLineArray, EveryChangeOfTheLinesKeepsTheCountOfTheDocumentsShown)
{
    // Documents 1 to 4, document 2 twice, and a group line of document 3.
    const std::vector<FacturesDataItem> start = {LineOf(kFacturesDocument, 1), LineOf(kFacturesGroup, 3),
                                                 LineOf(kFacturesDocument, 3), LineOf(kFacturesDocument, 2),
                                                 LineOf(kFacturesDocument, 4), LineOf(kFacturesDocument, 2)};
    // Of these two documents, 7 is new to the starting lines and 1 is already there, so appending
    // them must both start a count and raise one.
    CPArray_T<FacturesDataItem> other{5};
    other.AddItem(LineOf(kFacturesDocument, 7));
    other.AddItem(LineOf(kFacturesDocument, 1));
    Handle saved = nullptr;
    other.SaveToHandle(&saved, kCPArrayLongCount);
    // This owner stays in scope until the end of the test, because the case that appends a block
    // reads through the saved handle inside the loop below.
    CPStackHandle ownedSaved(saved);

    struct Case {
        const char* what;
        // Each change receives an array freshly loaded with the six starting lines, so no case
        // depends on the one before it. The indexes in the cases refer to that starting order.
        std::function<void(ORVFacturesLineArray&)> change;
    };
    const Case cases[] = {
        {"as loaded", [](ORVFacturesLineArray&) {}},
        {"cleared", [](ORVFacturesLineArray& l) { l.Clear(); }},
        {"cut short", [](ORVFacturesLineArray& l) { l.SetNumItems(3); }},
        {"items appended", [&](ORVFacturesLineArray& l) { l.LoadItems(2, start.data()); }},
        {"items appended and decoded",
         [&](ORVFacturesLineArray& l) { l.LoadItems(2, start.data() + 2, CPDataEncoding()); }},
        {"an array appended", [&](ORVFacturesLineArray& l) { l.LoadArray(other); }},
        {"a block appended", [&](ORVFacturesLineArray& l) { l.LoadFromHandle(saved); }},
        {"stored items in place of all", [&](ORVFacturesLineArray& l) { l.LoadStoredItems(2, start.data(), nullptr); }},
        {"a copy assigned", [&](ORVFacturesLineArray& l) { l = other; }},
        {"a document line made a group line", [](ORVFacturesLineArray& l) { l.SetArrayItem(3, LineOf(kFacturesGroup, 3)); }},
        {"a group line made a document line", [](ORVFacturesLineArray& l) { l.SetArrayItem(2, LineOf(kFacturesDocument, 9)); }},
        {"one duplicate replaced", [](ORVFacturesLineArray& l) { l.SetArrayItem(4, LineOf(kFacturesDocument, 5)); }},
        {"a line added", [](ORVFacturesLineArray& l) { l.AddItem(LineOf(kFacturesDocument, 6)); }},
        {"a line put first", [](ORVFacturesLineArray& l) { l.InsertItem(1, LineOf(kFacturesDocument, 4)); }},
        {"a line put past the end", [](ORVFacturesLineArray& l) { l.InsertItem(40, LineOf(kFacturesDocument, 8)); }},
        {"a duplicate taken out", [](ORVFacturesLineArray& l) { l.DeleteItem(6); }},
        {"the group line taken out", [](ORVFacturesLineArray& l) { l.DeleteItem(2); }},
        {"a line put at its sorted place",
         [](ORVFacturesLineArray& l) { l.InsertSortedItem(LineOf(kFacturesDocument, 0), nullptr, &ByDocument, nullptr); }},
        {"lines renumbered by a visitor", [](ORVFacturesLineArray& l) { l.DoForEachItem(nullptr, &RenumberOddLines); }},
        {"lines sorted, moved and swapped",
         [](ORVFacturesLineArray& l) {
             // Reordering leaves every count alone but moves the first line of a document, so a
             // remembered position would be wrong here even though the counts still agree.
             l.SortArray(nullptr, &ByDocument);
             l.MoveItemToIndex(1, 5);
             l.SwapItems(2, 6);
         }},
        {"a change refused for its index",
         [](ORVFacturesLineArray& l) {
             // The three calls must throw and leave the count untouched. Index 99 lies past the
             // six lines and 0 lies before the first; InsertItem differs by taking an index past
             // the end, as the case with 40 shows, but not 0.
             EXPECT_THROW(l.SetArrayItem(99, LineOf(kFacturesDocument, 1)), CPException);
             EXPECT_THROW(l.DeleteItem(0), CPException);
             EXPECT_THROW(l.InsertItem(0, LineOf(kFacturesDocument, 1)), CPException);
         }},
    };
    for (const Case& c : cases) {
        ORVFacturesLineArray lines{5};
        lines.LoadItems(static_cast<unsigned int>(start.size()), start.data());
        c.change(lines);
        ExpectArrayAgrees(lines, c.what);
        // The line put in last is found where it is, even among others.
        lines.InsertItem(1, LineOf(kFacturesDocument, 9));
        // Document 9 now stands both first and last, and in two cases also in between.
        // FindDocumentLine must answer 1, the first of them, and not the line added last.
        lines.AddItem(LineOf(kFacturesDocument, 9));
        ExpectArrayAgrees(lines, c.what);
    }
}

// Six invoices of 10 to 60, one every third day of March 2025; document 2
// is labelled "Peinture" for the quick search.
class FacturesLineCount : public InvoicingTest {
protected:
    // Today lies in 2025, so the five invoices of March 2025 and the one moved to 2024 fall under
    // different date groups.
    FacturesLineCount() { SetClockForTesting(LocalInstant(2025, 3, 20, 10, 0, 0)); }

    void Fill()
    {
        // The cases delete and change stored documents, so the store is rebuilt from nothing for
        // each.
        group->invoices.clear();
        for (unsigned int n = 1; n <= 6; ++n)
            Add(n, Invoice(Day(int(3 * n), 3, 2025), 10.0 * n));
        group->invoices[1].header.date = Day(3, 3, 2024);  // last year's: a second date group
        SetPascal(group->invoices[2].header.libelle, "Peinture");
    }
    const ORVFacturesLineArray& Shown() const { return module->GetLines(); }
    unsigned int FirstGroupLine() const
    {
        // The answer is the list index, counted from 1, or 0 when no group line is shown. The
        // cases call it after InsertGroups, when there is at least one.
        for (unsigned int i = 1; i <= Shown().GetNumItems(); ++i) {
            FacturesDataItem item;
            Shown().GetArrayItem(i, &item);
            if (item.kind == kFacturesGroup)
                return i;
        }
        return 0;
    }
    // FindFacture and ShowFacture answer for every document as a walk of
    // the lines does.
    void ExpectModuleAgrees(const char* what)
    {
        EXPECT_TRUE(Shown().CountAgrees()) << what;
        // Ids 1 to 6 are the invoices of Fill and 10 is the one announced later. 7 to 9 do not
        // exist, so a false answer is checked in every case.
        for (unsigned int id = 1; id <= 10; ++id) {
            const unsigned int walked = Walked(Shown(), id);
            unsigned int index = 0;
            EXPECT_EQ(module->FindFacture(id, &index), walked != 0) << what << ", document " << id;
            EXPECT_EQ(module->FindFacture(id, nullptr), walked != 0) << what << ", document " << id;
            if (walked != 0) {
                EXPECT_EQ(index, walked) << what << ", document " << id;
                EXPECT_TRUE(module->ShowFacture(id)) << what << ", document " << id;
                EXPECT_EQ(view->Selected(), (std::vector<long>{long(walked) - 1})) << what << ", document " << id;
            } else {
                EXPECT_FALSE(module->ShowFacture(id)) << what << ", document " << id;
            }
        }
    }
};

TEST_F(FacturesLineCount, AfterEveryChangeOfTheListADocumentAddedIsFoundOnceAndSelectedWhereItIs)
{
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"every document", [] {}},
        {"a resort", [this] { module->SetClassement(27, false, 3, true); }},
        {"a selection", [this] {
             ORVFacturesSelMask mask;
             mask.version = 1;
             // Comparison 6 keeps totals of at least the value, so 30 leaves documents 3 to 6.
             mask.totalTTC = {6, 30, 0};
             module->ShowSelection(mask);
         }},
        {"a selection adding its matches among the lines", [this] {
             // Two lines are hidden first so that the selection has something to add. Mode 3 with
             // totals of at most 10 brings back document 1, while document 5 at 50 stays out.
             module->Hide(1);
             module->Hide(5);
             ORVFacturesSelMask mask;
             mask.version = 3;
             mask.totalTTC = {7, 10, 0};
             module->ShowSelection(mask);
         }},
        {"a quick search", [this] { module->SetQuickSearch(PStr("Peinture")); }},
        {"a detail", [this] {
             module->ShowDetail(kEtatFacture, false, false, false, 0, 0, false, 0, 0, 0, 0);
         }},
        {"a document hidden", [this] { module->Hide(2); }},
        {"a document hidden and shown again", [this] {
             module->Hide(2);
             module->Show(2);
         }},
        {"a document deleted", [this] {
             Facture& gone = group->invoices[3];
             // The record is marked as deleted but stays in the store, and the module is told
             // afterwards with a reference to it.
             gone.header.header.deleted = 1;
             module->DeleteFacture(3, gone);
         }},
        {"a document changed", [this] {
             // The first is a copy that keeps the old header, the second refers to the stored
             // document. Were both references, the module would be given the same dates before and
             // after.
             Facture before = group->invoices[4];
             Facture& after = group->invoices[4];
             // The date moves from 12 March to 1 January, so the line has to change its place in
             // the list.
             after.header.date = Day(1, 1, 2025);
             module->ModifyFacture(4, before, after);
         }},
        {"group lines", [this] {
             // InsertGroups heads runs of equal first keys, so the list is put in date order
             // before it is called.
             module->SetClassement(1, false, 1, false);
             module->InsertGroups();
         }},
        {"a group collapsed", [this] {
             module->SetClassement(1, false, 1, false);
             module->InsertGroups();
             module->CollapseGroup(FirstGroupLine(), true);
         }},
        {"a group collapsed and expanded", [this] {
             module->SetClassement(1, false, 1, false);
             module->InsertGroups();
             module->CollapseGroup(FirstGroupLine(), true);
             // Collapsing removes only the lines below the group line, so the second search for
             // the first group line finds the one just collapsed.
             module->ExpandGroup(FirstGroupLine(), true);
         }},
        {"group lines taken out", [this] {
             module->SetClassement(1, false, 1, false);
             module->InsertGroups();
             module->CollapseGroup(FirstGroupLine(), true);
             // The groups are taken out while one of them is collapsed, so the held documents have
             // to be accounted for as well as those shown.
             module->RemoveGroups();
         }},
        {"the saved list restored", [this] {
             module->Hide(6);
             // The content reaches the preferences when the module closes, so a new module has to
             // be opened and load it before the restore can succeed.
             module->SaveListContent();
             Close();
             Open();
             module->LoadStream();
             EXPECT_TRUE(module->RestoreListContent());
         }},
        {"a line set by hand", [this] { module->SetListItem(2, LineOf(kFacturesGroup, 2)); }},
        {"the module reset", [this] { module->Reset(); }},
    };
    for (const Case& c : cases) {
        // The module is closed before Fill empties the store, so no open list refers to documents
        // that are about to go.
        Close();
        Fill();
        Open();
        c.change();
        ExpectModuleAgrees(c.what);

        // The store announces a new document: its line goes in once, at
        // its sorted place, and is selected there.
        Facture& added = group->invoices[10];
        // The date falls between document 3 on the 9th and document 4 on the 12th, so in a list
        // sorted by date the new line belongs in the middle, not at an end.
        added.header = Invoice(Day(10, 3, 2025), 15);
        added.header.header.dataID = 10;
        module->AddFacture(10, added);
        // The new line goes in whatever the list was narrowed to. After the quick search for
        // "Peinture", document 10 has no such label and is still expected once.
        EXPECT_EQ(WalkedCount(Shown(), 10), 1u) << c.what;
        EXPECT_EQ(view->Selected(), (std::vector<long>{long(Walked(Shown(), 10)) - 1})) << c.what;
        module->AddFacture(10, added);
        EXPECT_EQ(WalkedCount(Shown(), 10), 1u) << c.what << ": announced twice, shown once";
        ExpectModuleAgrees(c.what);
    }
}

}  // namespace
