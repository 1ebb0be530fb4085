// The invoices module's list: its life and registration, the rebuilds from
// the store (all, selections by mode, detail filters), the running totals,
// the saved list content (record 1060) and its restore with groups, the
// settings and the walk over the document lines.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "app/business/invoicing/ORVUserFacturesHeader.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "system/SystemInfo.h"
#include "tests/app/business/invoicing/InvoicingTestSupport.h"
#include "tests/system/RecordingSystemDoubles.h"

namespace {

FacturesDataItem GroupLine(unsigned int id, bool expanded)
{
    FacturesDataItem item;
    item.kind = kFacturesGroup;
    item.facture = id;
    // The expanded state is kept inside the item, so it is set through SetExpanded and not by
    // writing a field here.
    ORVUserFactures::SetExpanded(item, expanded);
    return item;
}

// Invoices of 10, 20, 30 and 40 dated on the 1st to the 4th of March.
class ListTest : public InvoicingTest {
protected:
    void AddFour()
    {
        for (unsigned int n = 1; n <= 4; ++n)
            Add(n, Invoice(Day(int(n), 3, 2024), 10.0 * n));
    }
    static ORVFacturesSelMask AtLeast(double total, short mode = 1)
    {
        ORVFacturesSelMask mask;
        mask.version = mode;
        // Comparison 6 keeps totals from the value upwards, the value included. The mask's version
        // field carries the mode, which tells how the matches combine with the lines already
        // shown.
        mask.totalTTC = {6, total, 0};
        return mask;
    }
    static ORVFacturesSelMask AtMost(double total, short mode = 1)
    {
        ORVFacturesSelMask mask;
        mask.version = mode;
        // Comparison 7 is the opposite bound and also includes its value: 20 keeps the documents
        // of 10 and 20.
        mask.totalTTC = {7, total, 0};
        return mask;
    }
    std::vector<unsigned char> ListContentRecord()
    {
        Handle record = nullptr;
        // An absent record gives an empty vector, which the tests read as nothing saved.
        if (!group->GetPreferences().ReadResource(kORVFacturesListContentPref, &record) || !record)
            return {};
        CPStackHandle owned(record);
        const auto* bytes = reinterpret_cast<const unsigned char*>(*record);
        // The bytes are copied out, so the result does not depend on the handle, which is owned
        // only until the return.
        return std::vector<unsigned char>(bytes, bytes + CPGetHandleSize(record));
    }
    void WriteListContentRecord(const std::vector<unsigned char>& bytes)
    {
        unsigned char name[256] = {0};
        CPStackHandle handle(bytes.data(), long(bytes.size()));
        group->GetPreferences().WriteResource(kORVFacturesListContentPref, name, static_cast<Handle>(handle));
    }
    bool ShowsAll()
    {
        ORVFacturesSelMask mask;
        // GetSelection answers false when no selection is in force, which is how the module says
        // that it shows every document.
        return !module->GetSelection(&mask);
    }
};

TEST_F(ListTest, AnEmptyStoreShowsNoLineEveryDocumentAndZeroTotals)
{
    Open();
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(ShowsAll());
    // The outputs start at 1, so the zeros below must have been written by the call.
    double ht = 1, ttc = 1, balance = 1;
    long unpaid = 1;
    EXPECT_EQ(module->GetListTotal(&ht, &ttc, &unpaid, &balance), 0);
    EXPECT_EQ(ht, 0);
    EXPECT_EQ(ttc, 0);
    EXPECT_EQ(unpaid, 0);
    EXPECT_EQ(balance, 0);
    EXPECT_EQ(messages.heard, (std::vector<std::string>{"UMOD 2"}));
}

TEST_F(ListTest, TheMainModuleIsTheGroupsUntilItGoesAndWritesItsSettingsBack)
{
    // With false as its second argument the module is opened as an additional one, and the group
    // does not take it as its own.
    Open(true, false);
    EXPECT_EQ(group->GetUserFactures(), nullptr);
    Close();
    Open();
    EXPECT_EQ(group->GetUserFactures(), module.get());
    module->GetPrefs().colorMode = 7;
    // Closing does two things checked below: the group lets go of the module, and the settings
    // changed in it are written to the group.
    Close();
    EXPECT_EQ(group->GetUserFactures(), nullptr);
    ORVUserFacturesPrefs prefs;
    group->GetPrefs(&prefs);
    EXPECT_EQ(prefs.colorMode, 7);
}

TEST_F(ListTest, TotalsCountTheDocumentsShownAndTheUnpaidInvoices)
{
    FactureHeader paid = Invoice(Day(1, 3, 2024), 100);
    paid.total_ht = 80;
    paid.soldee = 1;
    Add(1, paid);
    FactureHeader due = Invoice(Day(2, 3, 2024), 50);
    due.total_ht = 40;
    due.solde = 30;
    Add(2, due);
    FactureHeader quote = Invoice(Day(3, 3, 2024), 7);
    quote.etat = kEtatDevis;
    Add(3, quote);
    Open();
    double ht = 0, ttc = 0, balance = 0;
    long unpaid = 0;
    EXPECT_EQ(module->GetListTotal(&ht, &ttc, &unpaid, &balance), 3);
    // The quote counts in the sums: 80 + 40 + 7 is 127 before tax, and 100 + 50 + 7 is 157 with
    // tax.
    EXPECT_DOUBLE_EQ(ht, 127);
    EXPECT_DOUBLE_EQ(ttc, 157);
    // Document 1 is settled and document 3 is a quote, which leaves document 2. The balance is its
    // remaining 30, not its total of 50.
    EXPECT_EQ(unpaid, 1);
    EXPECT_DOUBLE_EQ(balance, 30);
}

TEST_F(ListTest, ASelectionThatKeepsEveryDocumentSetsShowAllAgain)
{
    AddFour();
    Open();
    module->ShowSelection(AtLeast(25));
    EXPECT_EQ(Lines(), (std::vector<long>{3, 4}));
    EXPECT_FALSE(ShowsAll());
    double ttc = 0;
    // A caller may pass null for each total it does not want. The return value is the number of
    // documents, here those of 30 and 40.
    EXPECT_EQ(module->GetListTotal(nullptr, &ttc, nullptr, nullptr), 2);
    EXPECT_DOUBLE_EQ(ttc, 70);

    module->ShowSelection(AtLeast(0));
    EXPECT_EQ(Lines(), (std::vector<long>{1, 2, 3, 4}));
    // The mask matched all four documents, so the module drops the selection instead of keeping
    // one that excludes nothing.
    EXPECT_TRUE(ShowsAll());
}

TEST_F(ListTest, EachSelectionModeRelatesItsMatchesToTheLinesShown)
{
    AddFour();
    struct Case {
        const char* what;
        ORVFacturesSelMask mask;
        std::vector<long> lines;
    };
    const Case cases[] = {
        {"2 keeps the lines shown that match", AtMost(35, 2), {3}},
        {"3 adds the matches at their places", AtMost(15, 3), {1, 3, 4}},
        {"3 never adds a line twice", AtLeast(30, 3), {3, 4}},
        {"4 removes the matches", AtLeast(35, 4), {3}},
        {"1 takes the whole store", AtMost(25, 1), {1, 2}},
        {"5 is no mode: the list empties", AtLeast(0, 5), {}},
    };
    Open();
    for (const Case& c : cases) {
        // Mode 1 ignores the lines shown, so it restores the same start even after the case that
        // empties the list.
        module->ShowSelection(AtLeast(25));
        ASSERT_EQ(Lines(), (std::vector<long>{3, 4}));
        module->ShowSelection(c.mask);
        EXPECT_EQ(Lines(), c.lines) << c.what;
    }
}

TEST_F(ListTest, ModeThreeKeepsTheShownLinesInTheirOrder)
{
    AddFour();
    Open();
    module->ShowSelection(AtLeast(25));
    // The store changes behind the list: 4 now sorts before 3.
    group->invoices[4].header.date = Day(2, 3, 2024);
    module->ShowSelection(AtMost(15, 3));
    // A fresh sort by date would give 1, 4, 3. Only the added document is placed by the sort; the
    // lines already shown keep their relative order.
    EXPECT_EQ(Lines(), (std::vector<long>{1, 3, 4}));
}

TEST_F(ListTest, AMaskThatCannotBeConvertedLeavesTheLines)
{
    AddFour();
    Open();
    module->ShowSelection(AtLeast(25));
    ORVFacturesSelMask broken = AtLeast(0);
    const unsigned char tooShort[] = {0xFF, 0xFF, 0x01};
    broken.tiers = CPNewHandle(tooShort, sizeof tooShort);
    Handle block = nullptr;
    // This confirms that the mask really fails to convert. Without the check, the test could pass
    // or fail for a reason unrelated to the refusal.
    ASSERT_FALSE(broken.ConvertMaskToSelection(&block, CPDataEncoding(), group->AsSetsOwner()));
    module->ShowSelection(broken);
    // The total condition alone would match all four documents, so seeing 3 and 4 shows that the
    // mask was not applied in part.
    EXPECT_EQ(Lines(), (std::vector<long>{3, 4}));
}

TEST_F(ListTest, ASavedSelectionIsShownByItsIdAndAnUnknownIdChangesNothing)
{
    AddFour();
    Open();
    // The cast to a reference throws if the group hands out another kind of set, so the test stops
    // here instead of working on a wrong type.
    auto& saved = dynamic_cast<ORVUserFacturesSelSet&>(group->GetFacSelections());
    saved.AddResource(128, PStr("Grosses factures"), AtLeast(35), nullptr);
    // The conversion to short chooses the overload that takes the id of a saved selection rather
    // than a mask.
    module->ShowSelection(short(999));
    EXPECT_TRUE(ShowsAll());
    EXPECT_EQ(Lines().size(), 4u);
    module->ShowSelection(short(128));
    EXPECT_EQ(Lines(), (std::vector<long>{4}));
}

// Seven documents around 15 June 2024, 10:00, for the detail filters.
class DetailTest : public ListTest {
protected:
    void SetUp() override
    {
        // The due dates are built from the same fixed clock, so document 1 falls due exactly now
        // and document 2 one unit earlier, the two sides of the overdue limit.
        const CPDate now = CPGetDate();
        FactureHeader h = Invoice(Day(10, 3, 2024), 1);
        h.echeance = now;  // due now: not yet overdue
        h.mois = 2;
        Add(1, h);
        h = Invoice(Day(20, 4, 2024), 2);
        h.echeance = now - 1;
        Add(2, h);
        LigneFacture ligne;
        ligne.article = 5;
        group->invoices[2].lignes.AddItem(ligne);
        h = Invoice(Day(5, 5, 2024), 3);
        h.soldee = 1;
        // This due date is long past, but the invoice is settled, so the overdue filter must leave
        // it out.
        h.echeance = Day(1, 1, 2024);
        h.client = 9;
        Add(3, h);
        // The header is reused from one document to the next, so it is reset here to keep the
        // client and due date of document 3 out of the quote.
        h = FactureHeader();
        h.etat = kEtatDevis;
        h.date_devis = Day(12, 3, 2024);
        SetPascal(h.no_devis, "D4");
        SetPascal(h.no_bl, "BL4");  // a quote never counts as a delivery note
        Add(4, h);
        h = FactureHeader();
        h.etat = kEtatBonLivraison;
        h.date_bl = Day(30, 4, 2024);
        SetPascal(h.no_bl, "BL5");
        Add(5, h);
        // A zero length byte makes the number empty. Document 6 is then a delivery note without a
        // number, which the filter on delivery-note numbers must skip.
        h.no_bl[0] = 0;
        Add(6, h);
        h = Invoice(Day(1, 5, 2024), 7);
        h.soldee = 1;
        // This invoice carries both numbers, so it answers to the quote filter, the delivery-note
        // filter and the one for invoices made from a quote.
        SetPascal(h.no_devis, "D7");
        SetPascal(h.no_bl, "BL7");
        Add(7, h);
        // The module opens last, once all seven documents are in the store.
        Open();
    }
};

TEST_F(DetailTest, EachFilterKeepsWhatItAsksFor)
{
    struct Case {
        const char* what;
        ORVFacturesDetail detail;
        std::vector<long> lines;
    };
    // The values stand in the order of ShowDetail's arguments, and zero or false leaves a
    // condition out. Expected lines are in date order, each document by the date of its own kind:
    // 7 of 1 May comes before 3 of 5 May. The booking month is separate from the date, so document
    // 1, dated in March with mois 2, is found under February.
    const Case cases[] = {
        {"first month only: that month", {0, false, false, false, 0, 0, false, 2024, 3, 0, 0}, {1, 4}},
        {"a range: both end months", {0, false, false, false, 0, 0, false, 2024, 3, 2024, 4}, {1, 4, 2, 5, 6}},
        {"overdue: due strictly before now, unpaid", {0, false, false, true, 0, 0, false, 0, 0, 0, 0}, {2}},
        {"unpaid invoices", {0, false, true, false, 0, 0, false, 0, 0, 0, 0}, {1, 2}},
        {"overdue has no effect with unpaid", {0, false, true, true, 0, 0, false, 0, 0, 0, 0}, {1, 2}},
        {"kind 1: a quote number", {1, false, false, false, 0, 0, false, 0, 0, 0, 0}, {4, 7}},
        {"kind 2: a delivery-note number, never a quote", {2, false, false, false, 0, 0, false, 0, 0, 0, 0}, {5, 7}},
        {"kind 3: invoices", {3, false, false, false, 0, 0, false, 0, 0, 0, 0}, {1, 2, 7, 3}},
        {"invoices from a quote", {3, true, false, false, 0, 0, false, 0, 0, 0, 0}, {7}},
        {"a customer", {0, false, false, false, 0, 9, false, 0, 0, 0, 0}, {3}},
        {"a line of an article", {0, false, false, false, 5, 0, false, 0, 0, 0, 0}, {2}},
        {"the booking month", {0, false, false, false, 0, 0, true, 2024, 2, 0, 0}, {1}},
    };
    for (const Case& c : cases) {
        const ORVFacturesDetail& d = c.detail;
        module->ShowDetail(d.etat, d.fromDevis, d.unpaid, d.overdue, d.article, d.client, d.byMonth, d.firstYear,
                           d.firstMonth, d.lastYear, d.lastMonth);
        EXPECT_EQ(Lines(), c.lines) << c.what;
    }
}

TEST_F(DetailTest, TheDetailAppliesToOneRebuildAndKeepsTheSelection)
{
    module->ShowSelection(AtLeast(3));
    ASSERT_EQ(Lines(), (std::vector<long>{7, 3}));
    module->ShowDetail(3, false, true, false, 0, 0, false, 0, 0, 0, 0);
    // Documents 1 and 2 have totals below 3, so the detail searches the store and not just the
    // lines of the selection.
    EXPECT_EQ(Lines(), (std::vector<long>{1, 2}));
    // Preload rebuilds the list. The detail is not kept for it, so the selection made first
    // applies again.
    module->Preload();
    EXPECT_EQ(Lines(), (std::vector<long>{7, 3}));
}

TEST_F(ListTest, AModuleDeletedWithoutItsEndingWritesNeitherItsListNorItsSettingsNorItsColumns)
{
    AddFour();
    Open();
    module->GetPrefs().colorMode = 7;
    module->ShowSelection(AtMost(20));
    module->SaveListContent();
    view.reset();
    // The objects are destroyed directly, without Close, so the ending that writes to the
    // preferences never runs.
    module.reset();
    ORVUserFacturesPrefs prefs;
    group->GetPrefs(&prefs);
    EXPECT_NE(prefs.colorMode, 7);
    // SaveListContent was called, yet no record exists: it prepares the content, and only the
    // module's ending stores it.
    EXPECT_TRUE(ListContentRecord().empty());
    EXPECT_FALSE(group->GetPreferences().ResourceExists(kORVFacturesColumnsRecord));
}

TEST_F(ListTest, TheSavedRecordHoldsTheLinesByteForByte)
{
    AddFour();
    Open();
    module->ShowSelection(AtMost(20));
    module->SaveListContent();
    Close();
    // Sixteen bytes of header, two entries of 8 bytes and a closing marker of 4 make 36 bytes. The
    // numbers are stored lowest byte first, so a count of 2 reads 2, 0, 0, 0.
    const std::vector<unsigned char> expected = {
        2,    0,    0,    0,    0xE8, 0xB7, 0x6A, 0xAF, 2, 0, 0, 0, 8, 0, 0, 0,  // version, marker, count, size
        1,    0,    1,    0,    0,    0,    0,    0,                             // document 1
        1,    0,    2,    0,    0,    0,    0,    0,                             // document 2
        0x0D, 0x19, 0x3E, 0xD4,
    };
    EXPECT_EQ(ListContentRecord(), expected);
    unsigned char name[256] = {0};
    group->GetPreferences().GetResourceName(kORVFacturesListContentPref, name);
    // The name is compared in its stored Mac Roman form, where octal 216 is the letter é.
    EXPECT_EQ(Bytes(name), "S\216lection des factures");
}

TEST_F(ListTest, TheSavedListComesBackOnceWithoutDeletedDocumentsAndWithItsGroups)
{
    AddFour();
    // Last year and this year: two groups of the date.
    group->invoices[1].header.date = Day(1, 3, 2023);
    Open();
    module->GetPrefs().displayGroups = 1;
    module->ShowSelection(AtMost(35));
    CPBroadcastArray_T<FacturesDataItem>& lines = module->GetLines();
    lines.InsertItem(1, GroupLine(1, true));
    // The first insertion has moved the documents down by one, so index 3 lies between documents 1
    // and 2. The line is flagged as collapsed while its documents are still shown, and that flag
    // is what the restore has to act on.
    lines.InsertItem(3, GroupLine(2, false));
    ASSERT_EQ(Lines(), (std::vector<long>{-1, 1, -2, 2, 3}));
    module->SaveListContent();
    Close();
    // The record already names document 3, so it is the restore that must notice the deletion and
    // leave it out.
    group->invoices[3].header.header.deleted = 1;  // deleted since

    Open();
    module->GetPrefs().displayGroups = 1;
    // LoadStream reads the record and RestoreListContent puts it into the list, so they are needed
    // in this order.
    module->LoadStream();
    messages.heard.clear();
    EXPECT_TRUE(module->RestoreListContent());
    // The collapsed group holds its document back.
    EXPECT_EQ(Lines(), (std::vector<long>{-1, 1, -2}));
    const CPArray_T<FacturesDataItem>& held = module->GetHeldBackLines();
    ASSERT_EQ(held.GetNumItems(), 2u);
    FacturesDataItem item;
    held.GetArrayItem(2, &item);
    EXPECT_EQ(unsigned(item.facture), 2u);
    EXPECT_EQ(module->GetGroupStates().GetNumItems(), 2u);
    // Only document 1 is counted. The held document is in neither the total nor the answers of
    // FindFacture and ShowFacture below.
    EXPECT_EQ(module->GetListTotal(nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(messages.heard, (std::vector<std::string>{"UMOD 2"}));
    EXPECT_FALSE(module->FindFacture(2, nullptr));
    EXPECT_FALSE(module->ShowFacture(2));

    messages.heard.clear();
    // The loaded content is used up by the first restore, so a second one answers false, changes
    // no line and announces nothing.
    EXPECT_FALSE(module->RestoreListContent());
    EXPECT_EQ(Lines(), (std::vector<long>{-1, 1, -2}));
    EXPECT_TRUE(messages.heard.empty());

    // Saving expands the group again, so that its documents are kept.
    module->SaveListContent();
    EXPECT_EQ(Lines(), (std::vector<long>{-1, 1, -2, 2}));
}

TEST_F(ListTest, ADamagedRecordIsIgnoredAndTheListShowsEveryDocument)
{
    AddFour();
    // The undamaged record lists document 1 alone. Each case below starts from a copy of it and
    // damages one property.
    const std::vector<unsigned char> good = {2,    0,    0,    0, 0xE8, 0xB7, 0x6A, 0xAF, 1,    0,    0,    0,
                                             8,    0,    0,    0, 1,    0,    1,    0,    0,    0,    0,    0,
                                             0x0D, 0x19, 0x3E, 0xD4};
    struct Case {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> damage;
    };
    const Case cases[] = {
        {"cut after its count", [](auto& bytes) { bytes.resize(12); }},
        {"another version", [](auto& bytes) { bytes[0] = 3; }},
        {"a wrong start marker", [](auto& bytes) { bytes[4] = 0; }},
        {"a wrong end marker", [](auto& bytes) { bytes.back() = 0; }},
        {"a count past its bytes", [](auto& bytes) { bytes[8] = 200; }},
        {"an entry size other than 8", [](auto& bytes) { bytes[12] = 9; }},
    };
    auto sink = std::make_unique<RecordingSystemLogSink>();
    // The sink's ownership moves into the installer on the next line, so a plain pointer is kept
    // to read what was logged.
    RecordingSystemLogSink* log = sink.get();
    std::unique_ptr<SystemLogSink> previous = InstallSystemLogSink(std::move(sink));
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = good;
        c.damage(bytes);
        WriteListContentRecord(bytes);
        Open();
        // Lines logged while opening are dropped, so the single line expected below comes from
        // LoadStream.
        log->lines.clear();
        EXPECT_NO_THROW(module->LoadStream()) << c.what;
        // Damage is reported by one log line and no exception, so opening the list can go on.
        ASSERT_EQ(log->lines.size(), 1u) << c.what;
        EXPECT_NE(log->lines[0].find("record 1060"), std::string::npos) << log->lines[0];
        EXPECT_FALSE(module->RestoreListContent()) << c.what;
        // A failed restore leaves it to the caller to fill the list, as is done here.
        module->ShowAll();
        EXPECT_EQ(Lines().size(), 4u) << c.what;
        Close();
    }
    // The previous sink goes back in before the test ends, so later tests do not log into this
    // one.
    InstallSystemLogSink(std::move(previous));
    // The good record comes back.
    WriteListContentRecord(good);
    Open();
    module->LoadStream();
    EXPECT_TRUE(module->RestoreListContent());
    // The store holds four documents and the record only one, so this line can only come from the
    // record.
    EXPECT_EQ(Lines(), (std::vector<long>{1}));
}

TEST_F(ListTest, AGroupWhoseTotalsKeepNoLinesLeavesTheSavedRecordAlone)
{
    AddFour();
    const std::vector<unsigned char> saved = {2, 0, 0, 0, 0xE8, 0xB7, 0x6A, 0xAF, 0, 0, 0, 0, 8, 0, 0, 0,
                                              0x0D, 0x19, 0x3E, 0xD4};
    WriteListContentRecord(saved);
    // The engine is removed before the module opens, so the module works with the group's own
    // totals from the start.
    group->engine = nullptr;  // the group's own totals, which keep nothing
    Open();
    module->LoadStream();
    EXPECT_FALSE(module->RestoreListContent());
    module->SaveListContent();
    Close();
    // The record is unchanged byte for byte after both SaveListContent and Close, so a list that
    // could not be read back is not replaced by an empty one.
    EXPECT_EQ(ListContentRecord(), saved);
}

TEST_F(ListTest, OpeningWithADamagedRecordShowsEveryDocumentInItsOwnWindow)
{
    AddFour();
    WriteListContentRecord({2, 0, 0, 0, 0xE8, 0xB7, 0x6A, 0xAF, 7, 0, 0, 0});
    module = std::make_unique<ORVUserFactures>(*group, true);
    // The module is built and started directly here, because the test needs its own opening
    // sequence, with the damaged record already in place and a window of its own.
    EXPECT_NO_THROW(module->IUserFactures(nullptr));
    EXPECT_EQ(Lines().size(), 4u);
    EXPECT_FALSE(module->RestoreListContent());
    // The test stops here if no window was made, since the title is read through this pointer
    // next.
    ASSERT_NE(environment.windows.made, nullptr);
    unsigned char title[256] = {0};
    environment.windows.made->GetName(title);
    EXPECT_EQ(Bytes(title), "Groupe (Factures)");
}

TEST_F(ListTest, SettingsReachTheGroupAndAreAnnounced)
{
    AddFour();
    Open();
    messages.heard.clear();
    module->SetClassement(27, false, 3, true);
    ClassementFactures key1 = 0, key2 = 0;
    // Each flag starts as the opposite of what is expected, so a value left unwritten would fail.
    bool ascending1 = true, ascending2 = false;
    module->GetClassement(&key1, &ascending1, &key2, &ascending2);
    EXPECT_EQ(key1, 27);
    EXPECT_FALSE(ascending1);
    EXPECT_EQ(key2, 3);
    EXPECT_TRUE(ascending2);
    EXPECT_EQ(Lines(), (std::vector<long>{4, 3, 2, 1}));
    // The settings are read back from the group while the module is still open: the setters pass
    // them on at once and do not wait for the ending.
    ORVUserFacturesPrefs stored;
    group->GetPrefs(&stored);
    EXPECT_EQ(stored.classement1, 27);
    EXPECT_EQ(stored.ascendant1, 0);

    module->SetListDisplay(6);
    module->SetPrintParams(true, false, 4, 9);
    module->SetTextSize(10);
    group->GetPrefs(&stored);
    EXPECT_EQ(stored.colorMode, 6);
    EXPECT_EQ(stored.printRupture1, 1);
    EXPECT_EQ(stored.printSize, 9);
    EXPECT_EQ(view->GetLineHeight(), 15);
    EXPECT_EQ(module->GetTextSize(false), 10);
    // Four setters give four messages, in the order of the calls. The opening message was cleared
    // beforehand, so it does not appear here.
    EXPECT_EQ(messages.heard, (std::vector<std::string>{"FACS 1", "FACS 2", "FACS 3", "FACS 2"}));
}

TEST_F(ListTest, TheWalkSkipsGroupLinesAndTheSelectionTotalCountsThem)
{
    AddFour();
    Open();
    module->ShowSelection(AtMost(10));
    CPBroadcastArray_T<FacturesDataItem>& lines = module->GetLines();
    lines.InsertItem(1, GroupLine(1, true));
    FactureHeader header;
    unsigned int id = 0;
    long line = 0;
    ASSERT_TRUE(module->GetFirstFacture(&header, &id, &line));
    EXPECT_EQ(id, 1u);
    // The line returned is the index in the whole list, group lines included, so the only document
    // is at 2 although it is the first found.
    EXPECT_EQ(line, 2);
    EXPECT_FALSE(module->GetNextFacture(&header, &id, &line));

    view->SelectAllLines(true);
    double ht = 0, ttc = 0;
    // Both selected lines are counted, the group line too, but only the document adds to the
    // amounts.
    EXPECT_EQ(module->GetSelectionTotal(&ht, &ttc), 2);
    EXPECT_DOUBLE_EQ(ttc, 10);

    // Removing the document's line leaves the group line alone, so the walk finds nothing and the
    // only valid index is 1. Both 0 and 2 must throw.
    lines.DeleteItem(2);
    EXPECT_FALSE(module->GetFirstFacture(&header, &id, &line));
    FacturesDataItem item;
    EXPECT_THROW(module->GetListItem(0, &item), CPException);
    EXPECT_THROW(module->GetListItem(2, &item), CPException);
}

}  // namespace
