/*
 * Checks how lines of the operation and invoice lists are grouped, matched and stored. The group
 * tests fix the current day, fill an Operation or a FactureHeader, build a group record from it
 * for a given sort key, then look at the resulting key bytes or compare two records through
 * sEqualItems. The record tests fill lines and keys by hand, encode them for a Mac PowerPC or
 * Windows store, read raw bytes at fixed offsets and decode them again. The sort key decides which
 * key bytes mean something, so building, comparing and encoding must agree on it. The expected raw
 * values assume a little-endian machine.
 */
#include "app/records/ORVListItems.h"
#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Suite for the tests that call SetToday. GoogleTest does not let TEST and TEST_F share a suite
// name, so the tests without a fixture go under ListItemRecords.
class ListItems : public CalendarFixture {};

// Compares two records with the static sEqualItems of their own type. The last two arguments stay
// at 0 and nullptr, so the result depends on the records alone.
template <class R>
bool Equal(const R& a, const R& b)
{
    return R::sEqualItems(a, b, 0, nullptr);
}

}  // namespace

TEST_F(ListItems, DateGroupsAgainstToday)
{
    SetToday(15, 3, 2024);
    // Group numbers rise with time, from 1 for the years before last to 14 for the years after
    // next, with 8 for today. The closest description wins: 14 March is also in this month, but it
    // gets 7 for yesterday and not 6, and 16 March gets 9 for tomorrow and not 10.
    struct Case {
        int day, month, year;
        ORVListGroupDateValue group;
    } cases[] = {
        {15, 3, 2024, 8},  {14, 3, 2024, 7},  {13, 3, 2024, 6}, {1, 3, 2024, 6},  {16, 3, 2024, 9},  {17, 3, 2024, 10},
        {31, 3, 2024, 10}, {20, 2, 2024, 5},  {20, 1, 2024, 4}, {1, 4, 2024, 11}, {30, 6, 2024, 12}, {31, 12, 2023, 2},
        {1, 1, 2023, 2},   {31, 12, 2022, 1}, {1, 1, 1990, 1},  {1, 1, 2025, 13}, {1, 1, 2026, 14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDateGroup(CPGetDate(c.day, c.month, c.year)), c.group) << c.day << "/" << c.month << "/" << c.year;
    // Zero stands for no date and has a group of its own, apart from all the dated ones.
    EXPECT_EQ(GetDateGroup(0), 0);
    // The whole of today, from midnight to the last second.
    EXPECT_EQ(GetDateGroup(CPGetDate(15, 3, 2024) - 12 * 3600), 8);
    // CPGetDate gives noon, so adding 12 hours less one second reaches 23:59:59. One second more
    // would be tomorrow, group 9.
    EXPECT_EQ(GetDateGroup(CPGetDate(15, 3, 2024) + 12 * 3600 - 1), 8);

    // The year comes first: on 1 January, 31 December is last year.
    SetToday(1, 1, 2024);
    // 31 December is also yesterday here, but it must get 2 and not 7.
    EXPECT_EQ(GetDateGroup(CPGetDate(31, 12, 2023)), 2);
    // 2 January is in the current year, so the nearness in days counts again and it is tomorrow.
    EXPECT_EQ(GetDateGroup(CPGetDate(2, 1, 2024)), 9);
}

TEST_F(ListItems, SameDateGroup)
{
    SetToday(15, 3, 2024);
    // Groups 1 and 14 each cover many years, so an equal group number is not enough: 2020 and 2021
    // are both group 1 with today in 2024, but they must be kept apart by year. For the groups in
    // between the number alone decides.
    struct Case {
        CPDate a, b;
        bool same;
    } cases[] = {
        {CPGetDate(1, 1, 2020), CPGetDate(31, 12, 2020), true},  // one earlier year
        {CPGetDate(1, 1, 2020), CPGetDate(1, 1, 2021), false},   // two earlier years
        {CPGetDate(1, 1, 2027), CPGetDate(1, 6, 2027), true},
        {CPGetDate(1, 1, 2027), CPGetDate(1, 1, 2028), false},
        {CPGetDate(1, 1, 2023), CPGetDate(30, 11, 2023), true},  // last year, whatever the month
        {CPGetDate(10, 3, 2024), CPGetDate(1, 3, 2024), true},
        {CPGetDate(14, 3, 2024), CPGetDate(13, 3, 2024), false},
        {0, 0, true},
        {0, CPGetDate(15, 3, 2024), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsTheSameDateGroup(c.a, c.b), c.same) << c.a << " " << c.b;
        // The comparison must not depend on the order of its arguments.
        EXPECT_EQ(IsTheSameDateGroup(c.b, c.a), c.same) << c.b << " " << c.a;
    }
}

TEST_F(ListItems, OperationGroupKeys)
{
    SetToday(15, 3, 2024);
    Operation op;
    // Each of the four dates falls in a different group (2, 7, 8 and 9), so a key that read the
    // wrong date would show a wrong number below.
    op.date = CPGetDate(20, 12, 2023);
    op.datePointe = CPGetDate(14, 3, 2024);
    op.header.creation = CPGetDate(15, 3, 2024);
    op.header.modification = CPGetDate(16, 3, 2024);
    op.mois = 1;
    op.status = kOpPointee;
    // Each id is given the number of the sort key that reads it, for example 4 for categorie and
    // 20 for tiers. The loop over the id keys can then expect the key itself as the value.
    op.categorie = 4;
    op.mode = 5;
    op.tva = 10;
    op.virementId = 13;
    op.tiers = 20;
    op.affaire = 21;
    op.affectation = 22;
    op.titre = 24;
    std::memcpy(&op.deviseOrigine, "USD ", 4);
    SetText(op.noCheque, "AB12");
    SetText(op.releve, "R1");

    // Key 6 stores a month with its year. The operation holds only the month number, so the year
    // comes from its date: month 1 with a date of 20 December 2023 gives January 2024. The last
    // argument ends up in extended.
    const ORVCompteListGroupPref month(6, op, false);
    EXPECT_EQ(month.classement, 6);
    EXPECT_EQ(month.extended, 0);
    EXPECT_EQ(+month.data.budget.mois, 1);
    EXPECT_EQ(+month.data.budget.year, 2024);  // January after a December date is next year's

    // Keys whose value fits in one byte: 0, 1, 15 and 16 give the date group of date, datePointe,
    // creation and modification, and 8 gives the status.
    struct ByteCase {
        Classement key;
        unsigned char value;
    } bytes[] = {{0, 2}, {1, 7}, {8, kOpPointee}, {15, 8}, {16, 9}};
    for (const ByteCase& c : bytes)
        EXPECT_EQ(ORVCompteListGroupPref(c.key, op, true).data.dateGroup, c.value) << int(c.key);
    for (Classement key : {4, 5, 10, 13, 20, 21, 22, 24}) {
        const ORVCompteListGroupPref group(key, op, true);
        // The unary plus turns the field into a plain number. EXPECT_EQ takes its arguments by
        // reference, so it then works on a value and not on the field inside the record.
        EXPECT_EQ(+group.data.id, key);
        EXPECT_EQ(std::memcmp(group.data.bytes + 2, "\0\0\0\0\0\0", 6), 0) << int(key);  // unused bytes are 0
    }
    EXPECT_EQ(+ORVCompteListGroupPref(14, op, true).data.devise, +op.deviseOrigine);
    EXPECT_EQ(TextOf(ORVCompteListGroupPref(2, op, true).data.noCheque), "AB12");
    EXPECT_EQ(TextOf(ORVCompteListGroupPref(9, op, true).data.releve), "R1");
    // These sort keys have nothing to group by. The key bytes stay at zero, and equality must
    // refuse them explicitly, because comparing zeros with zeros would put all lines in one group.
    for (Classement key : {3, 7, 11, 12, 17, 18, 19, 23, 25, 26, 27}) {
        const ORVCompteListGroupPref group(key, op, true);
        EXPECT_TRUE(std::all_of(group.data.bytes, group.data.bytes + 8, [](unsigned char b) { return b == 0; }));
        EXPECT_FALSE(Equal(group, group)) << int(key);  // no group key: never the same group
    }
}

TEST_F(ListItems, OperationGroupEquality)
{
    Operation a;
    Operation b;
    SetText(a.noCheque, "ab12");
    SetText(b.noCheque, "AB12");
    // Cheque numbers are compared with case, so "ab12" and "AB12" head two groups.
    EXPECT_FALSE(Equal(ORVCompteListGroupPref(2, a, true), ORVCompteListGroupPref(2, b, true)));
    SetText(b.noCheque, "ab12");
    // One group is folded and the other is not, yet they match: a group must be recognised
    // whatever its extended state.
    EXPECT_TRUE(Equal(ORVCompteListGroupPref(2, a, true), ORVCompteListGroupPref(2, b, false)));  // extended aside
    SetText(a.releve, "é1");
    SetText(b.releve, "e1");
    // Accents count too: "é1" and "e1" are different statements.
    EXPECT_FALSE(Equal(ORVCompteListGroupPref(9, a, true), ORVCompteListGroupPref(9, b, true)));

    a.categorie = b.categorie = 3;
    EXPECT_TRUE(Equal(ORVCompteListGroupPref(4, a, true), ORVCompteListGroupPref(4, b, true)));
    // Records built for two different sort keys do not match, here categorie for key 4 and mode
    // for key 5.
    EXPECT_FALSE(Equal(ORVCompteListGroupPref(4, a, true), ORVCompteListGroupPref(5, b, true)));
    b.categorie = 4;
    EXPECT_FALSE(Equal(ORVCompteListGroupPref(4, a, true), ORVCompteListGroupPref(4, b, true)));

    // Key 6: the same month of different years are different groups.
    a.mois = b.mois = 1;
    // Month 1 after a date of 20 December 2023 means January 2024, the same group as month 1 with
    // a date of 20 January 2024. With a date in January 2023 the year becomes 2023 and the groups
    // differ.
    a.date = CPGetDate(20, 12, 2023);
    b.date = CPGetDate(20, 1, 2024);
    EXPECT_TRUE(Equal(ORVCompteListGroupPref(6, a, true), ORVCompteListGroupPref(6, b, true)));
    b.date = CPGetDate(20, 1, 2023);
    EXPECT_FALSE(Equal(ORVCompteListGroupPref(6, a, true), ORVCompteListGroupPref(6, b, true)));
}

TEST_F(ListItems, InvoiceGroupKeys)
{
    SetToday(15, 3, 2024);
    FactureHeader h;
    // The six dates fall in six different groups (7, 5, 6, 9, 8 and 10), so each date key below
    // can be traced to the field it read.
    h.date = CPGetDate(14, 3, 2024);
    h.date_devis = CPGetDate(20, 2, 2024);
    h.date_bl = CPGetDate(13, 3, 2024);
    h.echeance = CPGetDate(16, 3, 2024);
    h.header.creation = CPGetDate(15, 3, 2024);
    h.header.modification = CPGetDate(17, 3, 2024);
    h.client = 4;
    h.etat = kEtatDevis;
    h.etatDevis = 2;
    h.soldee = 1;
    h.relances = 18;
    h.mode = 20;
    h.compte = 21;
    h.mois = 22;
    h.affaire = 23;
    h.affectation = 30;
    std::memcpy(&h.devise, "CHF ", 4);

    // Key 1 gives 5, the group of date_devis, although date itself would give 7: the document is
    // in the state kEtatDevis. Key 17 holds soldee, and key 19 gives 0 because no reminder date is
    // set, even though relances is 18.
    struct ByteCase {
        ClassementFactures key;
        unsigned char value;
    } bytes[] = {{1, 5}, {7, 5}, {9, 6}, {11, 7}, {13, 8}, {14, 10}, {15, 9}, {17, 1}, {19, 0}};
    for (const ByteCase& c : bytes)
        EXPECT_EQ(ORVFacturesGroupPref(c.key, h, true).key.dateGroup, c.value) << c.key;
    // As with the operations, each id field was set to the number of its own sort key.
    for (ClassementFactures key : {4, 18, 20, 21, 22, 23, 30})
        EXPECT_EQ(+ORVFacturesGroupPref(key, h, true).key.id, key) << key;
    const ORVFacturesGroupPref state(6, h, false);
    // Key 6 keeps two values side by side, the state of the document and the state of the quote.
    EXPECT_EQ(state.key.etats.etat, kEtatDevis);
    EXPECT_EQ(state.key.etats.etatDevis, 2);
    EXPECT_EQ(state.extended, 0);
    EXPECT_EQ(+ORVFacturesGroupPref(26, h, true).key.devise, +h.devise);

    // Key 19: the last reminder sent, and "Sans date" without one.
    FactureHeader none;
    const ORVFacturesGroupPref noReminder(19, none, true);
    EXPECT_EQ(noReminder.key.dateGroup, 0);
    FactureHeader reminded;
    reminded.relance1 = CPGetDate(1, 1, 2020);
    // The first reminder alone would give group 1, as 2020 is long past. The second was sent
    // yesterday and decides, which gives 7.
    reminded.relance2 = CPGetDate(14, 3, 2024);
    EXPECT_EQ(ORVFacturesGroupPref(19, reminded, true).key.dateGroup, 7);
    EXPECT_FALSE(Equal(noReminder, ORVFacturesGroupPref(19, reminded, true)));
    // Two invoices without a reminder share group 0, and extended is again left out of the
    // comparison.
    EXPECT_TRUE(Equal(noReminder, ORVFacturesGroupPref(19, FactureHeader(), false)));

    // Key 6 needs both bytes; keys without a group key are never equal.
    FactureHeader other = h;
    // Only etatDevis changes, from 2 to 3. That separates the two under key 6 but not under key 4,
    // which looks at the client.
    other.etatDevis = 3;
    EXPECT_FALSE(Equal(ORVFacturesGroupPref(6, h, true), ORVFacturesGroupPref(6, other, true)));
    EXPECT_TRUE(Equal(ORVFacturesGroupPref(4, h, true), ORVFacturesGroupPref(4, other, true)));
    EXPECT_FALSE(Equal(ORVFacturesGroupPref(4, h, true), ORVFacturesGroupPref(20, h, true)));
    for (ClassementFactures key : {2, 3, 16, 27, 31})
        EXPECT_FALSE(Equal(ORVFacturesGroupPref(key, h, true), ORVFacturesGroupPref(key, h, true))) << key;
}

TEST(ListItemRecords, LineEquality)
{
    // Builds a line from raw positions: at2 and at6 are the byte offsets in the record where the
    // two numbers go. Writing them through sousOp for all types shows which offset each type
    // compares.
    auto item = [](ListDataType type, OpRefnum at2, OpRefnum at6) {
        ListDataItem i;
        i.type = type;
        i.data.sousOp.sousOp = at2;
        i.data.sousOp.op = at6;
        return i;
    };
    // Types 1, 2 and 4 are matched on the number at offset 2, and type 3 on the one at offset 6.
    // Types 0 and 5 never match, not even with identical contents.
    struct Case {
        ListDataItem a, b;
        bool equal;
    } cases[] = {
        {item(1, 7, 1), item(1, 7, 0), true},  // the unfolded flag aside
        {item(1, 7, 0), item(1, 8, 0), false},
        {item(2, 9, 7), item(2, 9, 8), true},
        {item(4, 7, 0), item(4, 7, 1), true},
        {item(3, 0, 7), item(3, 5, 7), true},  // a remainder line is its operation's
        {item(3, 5, 7), item(3, 5, 8), false},
        {item(1, 7, 0), item(4, 7, 0), false},
        {item(5, 7, 7), item(5, 7, 7), false},
        {item(0, 0, 0), item(0, 0, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Equal(c.a, c.b), c.equal) << int(c.a.type) << "/" << int(c.b.type);

    FacturesDataItem a;
    a.kind = kFacturesDocument;
    a.facture = 12;
    FacturesDataItem b = a;
    // Bytes that carry no meaning must not affect equality.
    b.unused[0] = 9;
    EXPECT_TRUE(Equal(a, b));
    // The same number under another kind is another line: a document 12 is not a group 12.
    b.kind = kFacturesGroup;
    EXPECT_FALSE(Equal(a, b));
    b.facture = 13;
    a.kind = kFacturesGroup;
    EXPECT_FALSE(Equal(a, b));
    // Kind 3 is neither a document nor a group, so even an equal number does not make the lines
    // equal.
    a.kind = b.kind = 3;
    a.facture = b.facture;
    EXPECT_FALSE(Equal(a, b));
}

TEST(ListItemRecords, LinesSwapWhatTheirTypeUses)
{
    ListDataItem op;
    op.type = kListOperation;
    // Four different byte values make any wrong byte order visible.
    op.data.op.op = 0x01020304;
    op.data.op.extended = 1;
    ListDataItem stored = op;
    stored.Encode(CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian32At(RawBytes(stored), 2), 0x01020304u);
    // The flag is a single byte, so it stays at offset 6 with its value whatever the byte order.
    EXPECT_EQ(RawBytes(stored)[6], 1);
    stored.Decode(CPMacPowerPCEncoding());
    EXPECT_TRUE(SameBytes(stored, op));

    // Both types hold two 32-bit numbers, and both of them must be swapped.
    for (ListDataType type : {kListSousOperation, kListRemainder}) {
        ListDataItem sub;
        sub.type = type;
        sub.data.sousOp.sousOp = 0x01020304;
        sub.data.sousOp.op = 0x05060708;
        ListDataItem s = sub;
        s.Encode(CPMacPowerPCEncoding());
        EXPECT_EQ(BigEndian32At(RawBytes(s), 2), 0x01020304u);
        EXPECT_EQ(BigEndian32At(RawBytes(s), 6), 0x05060708u);
        s.Decode(CPMacPowerPCEncoding());
        EXPECT_TRUE(SameBytes(s, sub));
    }

    FacturesDataItem facture;
    facture.kind = kFacturesGroup;
    facture.facture = 0x01020304;
    FacturesDataItem f = facture;
    f.Encode(CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian32At(RawBytes(f), 2), 0x01020304u);
    f.Decode(CPMacPowerPCEncoding());
    EXPECT_TRUE(SameBytes(f, facture));

    // Unknown kinds are copied unchanged.
    ListDataItem unknown;
    unknown.type = 9;
    // The escapes are octal, so "\10" is 8 and the bytes run from 1 to 8. With no two alike, any
    // exchange would show.
    std::memcpy(unknown.data.bytes, "\1\2\3\4\5\6\7\10", 8);
    ListDataItem u = unknown;
    u.Encode(CPMacPowerPCEncoding());
    EXPECT_TRUE(SameBytes(u, unknown));
    FacturesDataItem unknownFacture;
    unknownFacture.kind = 7;
    unknownFacture.facture = 0x01020304;
    FacturesDataItem uf = unknownFacture;
    uf.Encode(CPMacPowerPCEncoding());
    EXPECT_TRUE(SameBytes(uf, unknownFacture));
}

TEST(ListItemRecords, GroupKeysSwapWhatTheirKeyUses)
{
    // Every short key is big-endian in a big-endian store and comes back.
    for (Classement key : {4, 5, 10, 13, 20, 21, 22, 24, 6}) {
        ORVCompteListGroupPref group;
        group.classement = key;
        // Key 6 is the only one here that uses the second number. For the other keys those bytes
        // are not part of the value and must stay untouched: 0x0304 lies in memory as 04 03 and
        // still reads as 0x0403 after encoding.
        group.data.budget.mois = 0x0102;
        group.data.budget.year = 0x0304;
        ORVCompteListGroupPref stored = group;
        stored.Encode(CPMacPowerPCEncoding());
        EXPECT_EQ(BigEndian16At(RawBytes(stored), 2), 0x0102u) << int(key);
        EXPECT_EQ(BigEndian16At(RawBytes(stored), 4), key == 6 ? 0x0304u : 0x0403u) << int(key);
        stored.Decode(CPMacPowerPCEncoding());
        EXPECT_TRUE(SameBytes(stored, group)) << int(key);
    }
    // Bytes, the currency code and keys without a group key stay as they are.
    for (Classement key : {0, 1, 8, 14, 15, 16, 3, 26, 200}) {
        ORVCompteListGroupPref group;
        group.classement = key;
        std::memcpy(group.data.bytes, "\1\2\3\4\5\6\7\10", 8);
        ORVCompteListGroupPref stored = group;
        stored.Encode(CPMacPowerPCEncoding());
        EXPECT_TRUE(SameBytes(stored, group)) << int(key);
    }
    // Texts follow the text encoding, not the byte order.
    ORVCompteListGroupPref cheque;
    cheque.classement = 2;
    // The text starts with its length byte, so the "é" is at index 2. In memory it has its Mac
    // Roman code, which is why the Mac encoding below changes nothing.
    SetText(cheque.data.noCheque, "Né12");
    ORVCompteListGroupPref windows = cheque;
    windows.Encode(CPWindowsEncoding());
    EXPECT_EQ(windows.data.noCheque[2], 0xE9);  // "é" in the Windows encoding
    windows.Decode(CPWindowsEncoding());
    EXPECT_TRUE(SameBytes(windows, cheque));
    ORVCompteListGroupPref bigEndian = cheque;
    bigEndian.Encode(CPMacPowerPCEncoding());
    EXPECT_TRUE(SameBytes(bigEndian, cheque));

    for (ClassementFactures key : {4, 18, 20, 21, 22, 23, 30}) {
        ORVFacturesGroupPref group;
        // The four bytes are the numbers 0x0102 and 0x0304 as a little-endian machine stores them.
        group.classement = key;
        group.key.bytes[0] = 0x02;
        group.key.bytes[1] = 0x01;
        group.key.bytes[2] = 0x04;
        group.key.bytes[3] = 0x03;
        ORVFacturesGroupPref stored = group;
        stored.Encode(CPMacPowerPCEncoding());
        const unsigned char* bytes = RawBytes(stored);
        EXPECT_EQ(bytes[0], key & 0xFF) << key;  // the sort key keeps the machine's order
        EXPECT_EQ(bytes[1], 0) << key;
        EXPECT_EQ(BigEndian16At(bytes, 4), 0x0102u) << key;
        // Key 22 holds two 16-bit numbers and swaps both; the other keys swap only the first.
        EXPECT_EQ(BigEndian16At(bytes, 6), key == 22 ? 0x0304u : 0x0403u) << key;
        stored.Decode(CPMacPowerPCEncoding());
        EXPECT_TRUE(SameBytes(stored, group)) << key;
    }
    // 0x0400 is key 4 with its two bytes exchanged. It must count as an unknown key, so its data
    // is copied without a swap.
    for (ClassementFactures key : {1, 6, 17, 19, 26, 2, 31, 0x0400}) {
        ORVFacturesGroupPref group;
        group.classement = key;
        std::memcpy(group.key.bytes, "\1\2\3\4", 4);
        ORVFacturesGroupPref stored = group;
        stored.Encode(CPMacPowerPCEncoding());
        EXPECT_TRUE(SameBytes(stored, group)) << key;
    }
}

TEST(ListItemRecords, SmallNoteInfosAndApplyRecord)
{
    const ORVSmallNoteInfos defaults;
    EXPECT_EQ(+defaults.position.top, 0);
    EXPECT_EQ(+defaults.position.left, 0);
    EXPECT_EQ(+defaults.position.bottom, 200);
    EXPECT_EQ(+defaults.position.right, 250);
    EXPECT_EQ(+defaults.color, 128);

    ORVSmallNoteInfos note;
    note.position = Rect{0x0102, 0x0304, 0x0506, 0x0708};
    note.color = 0x090A0B0C;
    ExpectRoundTrips(note);
    const ORVSmallNoteInfos stored = Encoded(note, CPMacPowerPCEncoding());
    // The four coordinates follow each other from offset 0, two bytes apart. Each expected value
    // is 0x0202 more than the one before: 0x0102, 0x0304, 0x0506, 0x0708.
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(BigEndian16At(RawBytes(stored), 2 * i), 0x0102u + 0x0202u * i);
    EXPECT_EQ(BigEndian32At(RawBytes(stored), 8), 0x090A0B0Cu);

    const ApplyRecord apply;
    // A new record has all its same... flags off; each one has to be switched on by the caller.
    for (Boolean flag :
         {apply.sameLibelle, apply.sameDebCred, apply.sameStatus, apply.sameMode, apply.sameTva, apply.sameDate,
          apply.sameDatePointe, apply.sameReleve, apply.sameCategorie, apply.sameAffectation, apply.sameMois,
          apply.sameVirementId, apply.sameTiers, apply.sameAffaire})
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(apply.status, 1);
    EXPECT_EQ(apply.mois, 1);
    // A zero length byte makes the text empty, whatever follows it.
    EXPECT_EQ(apply.libelle[0], 0);
    EXPECT_EQ(apply.releve[0], 0);
    EXPECT_EQ(apply.date, 0u);
    EXPECT_EQ(apply.tiers, 0);
}
