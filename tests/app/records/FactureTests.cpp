/*
 * Checks the invoice records: the defaults of a new header, the date, number, line total and
 * address lines derived from the fields, the stored bytes, and the order FactureHeader::sCompare
 * gives for its sort keys. Text enters a record through SetText and comes back through
 * CPPStringToUtf8, so accents pass through both conversions. The sort tests hand sCompare a
 * FakeUser with each header, because customer and currency names are looked up in that group's
 * lists.
 */
#include "app/records/ORVFacture.h"
#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/app/records/FakeUser.h"
#include "tests/system/CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Fetches address line n into a buffer filled with 0xEE. The first byte is the text's length, so a
// call that left the buffer alone would give 238 bytes of filler, not an empty string.
// Out-of-range values of n must return true as well.
std::string LineOf(const FactureAddress& address, short n)
{
    unsigned char out[256];
    std::memset(out, 0xEE, sizeof out);
    EXPECT_TRUE(address.GetAddressLine(n, out));
    return CPPStringToUtf8(out);
}

LigneFacture Line(const char* reference)
{
    LigneFacture line;
    SetText(line.reference, reference);
    return line;
}

}  // namespace

TEST(FactureRecords, NewHeaderIsAnInvoiceWhicheverConstructor)
{
    FakeUser group;
    const FactureHeader made[] = {FactureHeader(), FactureHeader(group)};
    for (const FactureHeader& header : made) {
        EXPECT_EQ(header.header.type, kFactureHeaderData);
        EXPECT_EQ(+header.header.marker, 0xA5B1C91Du);
        // Apart from the four defaults, every byte behind the block header is 0.
        FactureHeader expected = header;
        // The copy keeps the block header; all behind it is rebuilt from zeros and four values.
        // memcmp looks at raw bytes, so a constructor that left one padding byte unset would fail
        // here even with every field correct.
        std::memset(reinterpret_cast<unsigned char*>(&expected) + sizeof(UserDataHeader), 0,
                    sizeof expected - sizeof(UserDataHeader));
        expected.etat = 3;
        expected.modalite = 1;
        expected.mois = 1;
        expected.etatDevis = 1;
        EXPECT_EQ(std::memcmp(&header, &expected, sizeof header), 0);
    }
}

// etat chooses the fields: 1 reads date_devis and no_devis, 2 reads date_bl and no_bl, 3 reads
// date and numero. Kinds 0 and 4 still use date, but their number is empty although numero is
// filled.
TEST(FactureRecords, DateAndNumberFollowTheKind)
{
    FactureHeader header;
    header.date = 1000;
    header.date_devis = 2000;
    header.date_bl = 3000;
    SetText(header.numero, "FA2024-00001");  // twelve characters, given whole
    SetText(header.no_devis, "DE-1");
    SetText(header.no_bl, "BL-1");
    struct Case {
        EtatFacture etat;
        CPDate date;
        const char* numero;
    } cases[] = {{0, 1000, ""}, {1, 2000, "DE-1"}, {2, 3000, "BL-1"}, {3, 1000, "FA2024-00001"}, {4, 1000, ""}};
    for (const Case& c : cases) {
        header.etat = c.etat;
        unsigned char out[256];
        EXPECT_EQ(header.GetDate(), c.date) << int(c.etat);
        EXPECT_EQ(CPPStringToUtf8(header.GetNumero(out)), c.numero) << int(c.etat);
    }
}

// The total is quantity × ((pu − eco) × (1 − remise / 100) + eco), rounded to the decimals asked
// for, so a 100 % discount on two pieces still leaves 2 × 0.5 = 1.00. 0.125 and 2.5 are exact in
// binary and therefore true halves: rounding half to even would give 0.12 and 2.
TEST(FactureRecords, LineTotalDiscountsThePriceNetOfEcoParticipation)
{
    struct Case {
        double pu, quantity, remise, eco;
        short decimals;
        double total;
    } cases[] = {
        {10, 2, 100, 0.5, 2, 1.00},                              // only the eco-participation remains
        {10, 2, 10, 0.5, 2, 18.10},                              // 2 × (9.5 × 0.9 + 0.5)
        {10, 3, 0, 0, 2, 30},        {0.125, 1, 0, 0, 2, 0.13},  // half away from zero, once per line
        {0.125, -1, 0, 0, 2, -0.13}, {2.5, 1, 0, 0, 0, 3},
    };
    for (const Case& c : cases) {
        LigneFacture line;
        line.pu = c.pu;
        line.quantity = c.quantity;
        line.remise = c.remise;
        line.ecoParticipation = c.eco;
        EXPECT_DOUBLE_EQ(line.GetTotalHT(c.decimals), c.total) << c.pu << " x " << c.quantity;
    }
}

// An empty reference or a leading '=' makes a line special, and the word after the sign selects
// the code in upper or lower case. "=XY" is special with code 0, which ordinary articles also get,
// so GetSpecialItem alone cannot tell the two apart.
TEST(FactureRecords, SpecialLines)
{
    struct Case {
        const char* reference;
        bool special;
        short code;
    } cases[] = {
        {"", true, 1},       {"=ZERO", true, 2}, {"=sstot", true, 3}, {"=SsTot", true, 3},
        {"=Total", true, 4}, {"=XY", true, 0},   {"ART-1", false, 0}, {"A=TOTAL", false, 0},
    };
    for (const Case& c : cases) {
        const LigneFacture line = Line(c.reference);
        EXPECT_EQ(line.IsSpecialItem(), c.special) << c.reference;
        EXPECT_EQ(line.GetSpecialItem(), c.code) << c.reference;
    }
}

TEST(FactureRecords, AddressLinesCountOnlyNonEmptyLines)
{
    FactureAddress full;
    SetText(full.societe, "Durand SARL");
    SetText(full.prenom, "Anne");
    SetText(full.nom, "Durand");
    SetText(full.adresse1, "3 rue des Lilas");
    SetText(full.adresse2, "Bât. B");
    SetText(full.cp, "75011");
    SetText(full.ville, "Paris");
    SetText(full.pays, "France");
    const std::vector<std::string> fullLines = {"Durand SARL", "Anne Durand", "3 rue des Lilas",
                                                "Bât. B",      "75011 Paris", "France"};
    for (short n = 1; n <= 6; ++n)
        EXPECT_EQ(LineOf(full, n), fullLines[n - 1]) << n;

    // Empty lines are skipped and the later ones move up. A pair with one half missing carries no
    // stray space: "Anne" and "Paris" stand alone. Three lines remain, so 4 is already past the
    // end here, against 7 for the full address.
    FactureAddress sparse;  // no company, no last name, no second line, no postcode
    SetText(sparse.prenom, "Anne");
    SetText(sparse.adresse1, "3 rue des Lilas");
    SetText(sparse.ville, "Paris");
    EXPECT_EQ(LineOf(sparse, 1), "Anne");
    EXPECT_EQ(LineOf(sparse, 2), "3 rue des Lilas");
    EXPECT_EQ(LineOf(sparse, 3), "Paris");
    // Past the last line, or no line at all: cleared, and still true.
    for (short n : {4, 7, 0, -1})
        EXPECT_EQ(LineOf(sparse, n), "") << n;
    for (short n : {7, 0, -1})
        EXPECT_EQ(LineOf(full, n), "") << n;
    EXPECT_EQ(LineOf(FactureAddress(), 1), "");
}

TEST(FactureRecords, EmptinessAndEquality)
{
    FactureAddress a;
    EXPECT_TRUE(a.IsEmpty());
    SetText(a.pays, "France");
    EXPECT_FALSE(a.IsEmpty());
    FactureAddress b = a;
    EXPECT_TRUE(a == b);
    SetText(b.pays, "FRANCE");
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    SetText(b.pays, "Francé");
    EXPECT_FALSE(a == b);

    FactureExtra extra;
    EXPECT_TRUE(extra.IsEmpty());
    SetText(extra.commentaire4, "Merci");
    EXPECT_FALSE(extra.IsEmpty());

    ORVUserAddress user;
    EXPECT_TRUE(user.IsEmpty());
    SetText(user.codeAPE, "6201Z");
    EXPECT_FALSE(user.IsEmpty());
}

TEST(FactureRecords, RecordsRoundTripAndSwapTheirNumbers)
{
    FactureHeader header;
    header.date = 3'400'000'000u;
    SetText(header.numero, "FA-é");
    SetText(header.libelle, "Prestation de décembre");
    header.client = 0x0102;
    std::memcpy(&header.devise, "EUR ", 4);
    header.total_ttc = 1200.5;
    header.relances = 2;
    header.relance2 = 3'400'100'000u;
    header.operation = 0x01020304;
    header.mois = 12;
    header.regimeTva = 0x0506;
    ExpectRoundTrips(header);
    // This encoding stores numbers high byte first; 0x0102 left unswapped would read as 0x0201.
    // The offsets pin the stored layout: a field added or widened ahead of one of them makes the
    // checks fail.
    const FactureHeader storedHeader = Encoded(header, CPMacPowerPCEncoding());
    const unsigned char* bytes = RawBytes(storedHeader);
    EXPECT_EQ(BigEndian32At(bytes, 0), 0xA5B1C91Du);
    EXPECT_EQ(BigEndian32At(bytes, 18), 3'400'000'000u);
    EXPECT_EQ(BigEndian16At(bytes, 150), 0x0102u);
    EXPECT_EQ(std::memcmp(bytes + 190, "EUR ", 4), 0);  // never swapped
    EXPECT_EQ(BigEndian32At(bytes, 250), 0x01020304u);
    EXPECT_EQ(BigEndian16At(bytes, 260), 12u);
    EXPECT_EQ(BigEndian16At(bytes, 270), 0x0506u);

    LigneFacture line = Line("ART-é");
    line.facture = 0x01020304;
    line.article = 7;
    line.quantity = 2;
    line.pu = 10;
    line.tauxTVA = 0x0203;
    line.ecoParticipation = 0.5;
    ExpectRoundTrips(line);
    const LigneFacture storedLine = Encoded(line, CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian32At(RawBytes(storedLine), 18), 0x01020304u);
    EXPECT_EQ(BigEndian16At(RawBytes(storedLine), 162), 0x0203u);
    // Offset 164 is no multiple of 8, so the double is copied out rather than read through a
    // pointer. Swapping it back to 0.5 presumes a little-endian host.
    double eco;
    std::memcpy(&eco, RawBytes(storedLine) + 164, 8);
    EXPECT_EQ(CPByteSwap(eco), 0.5);

    FactureExtra extra;
    SetText(extra.nii, "FR12345678901");
    SetText(extra.commentaire2, "Réglé à réception");
    ExpectRoundTrips(extra);

    FactureAddress address;
    SetText(address.ville, "Orléans");
    SetText(address.pays, "France");
    ExpectRoundTrips(address);

    ORVUserAddress user;
    SetText(user.company, "Atelier Zoé");
    SetText(user.email, "zoe@example.fr");
    SetText(user.codeAPE, "6201Z");
    ExpectRoundTrips(user);
}

class FactureSort : public CalendarFixture {};

// Ascending order of a key: each value sorts before every later one and
// equals itself.
void ExpectAscending(FakeUser& group, const std::vector<FactureHeader>& headers, ClassementFactures key)
{
    for (std::size_t i = 0; i < headers.size(); ++i) {
        EXPECT_EQ(FactureHeader::sCompare(group, headers[i], group, headers[i], key), 0) << key << ": " << i;
        // Taking all pairs, not just neighbours, also catches an order that is not transitive; the
        // swapped call catches one that is not symmetric. Six headers give 6 + 15 × 2 = 36
        // comparisons.
        for (std::size_t j = i + 1; j < headers.size(); ++j) {
            EXPECT_LT(FactureHeader::sCompare(group, headers[i], group, headers[j], key), 0) << key << ": " << i << j;
            EXPECT_GT(FactureHeader::sCompare(group, headers[j], group, headers[i], key), 0) << key << ": " << j << i;
        }
    }
}

TEST_F(FactureSort, AmountKeysPutDebitsFirstBySize)
{
    FakeUser group;
    for (ClassementFactures key : {16, 27, 28, 29}) {
        std::vector<FactureHeader> headers;
        // Negative amounts come first by growing size, then zero and the positive ones. A plain
        // numeric order would open with −10.
        for (double amount : {-1.0, -5.0, -10.0, 0.0, 3.0, 7.0}) {
            FactureHeader h;
            switch (key) {
                case 16: h.solde = amount; break;
                case 27: h.total_ht = amount; break;
                case 28: h.total_tva = amount; break;
                default: h.total_ttc = amount; break;
            }
            headers.push_back(h);
        }
        ExpectAscending(group, headers, key);
    }
}

TEST_F(FactureSort, DateKeys)
{
    FakeUser group;
    // CPGetDate takes day, month, year. Both moments fall on 10 March 2024, nine hours apart, so
    // keys that compare by day find them equal and keys that compare to the second do not.
    const CPDate morning = CPGetDate(10, 3, 2024) - 3 * 3600;
    const CPDate evening = CPGetDate(10, 3, 2024) + 6 * 3600;
    FactureHeader a;
    FactureHeader b;
    a.date = morning;
    b.date = evening;
    EXPECT_EQ(FactureHeader::sCompare(group, a, group, b, 1), 0);  // by day
    EXPECT_EQ(FactureHeader::sCompare(group, a, group, b, 11), 0);
    a.echeance = morning;
    b.echeance = evening;
    EXPECT_LT(FactureHeader::sCompare(group, a, group, b, 15), 0);  // to the second
    a.header.creation = evening;
    b.header.creation = morning;
    EXPECT_GT(FactureHeader::sCompare(group, a, group, b, 13), 0);

    // Key 1 takes each document's own date by kind.
    FactureHeader quote;
    quote.etat = kEtatDevis;
    quote.date = CPGetDate(1, 1, 2030);
    quote.date_devis = CPGetDate(1, 1, 2020);
    FactureHeader invoice;
    invoice.date = CPGetDate(1, 1, 2024);
    EXPECT_LT(FactureHeader::sCompare(group, quote, group, invoice, 1), 0);

    // Key 19: the last reminder sent; none sorts first.
    std::vector<FactureHeader> reminders(4);
    // The dates that count are 1 February, 5 February and 1 March 2024, after the header with
    // none. Sorted by first reminder, the last header with its 1 January 2023 would come too
    // early. The relances counter stays 0, so the key works from the dates.
    reminders[1].relance1 = CPGetDate(1, 2, 2024);
    reminders[2].relance1 = CPGetDate(1, 1, 2024);
    reminders[2].relance2 = CPGetDate(5, 2, 2024);
    reminders[3].relance1 = CPGetDate(1, 1, 2023);
    reminders[3].relance2 = CPGetDate(2, 1, 2023);
    reminders[3].relance3 = CPGetDate(1, 3, 2024);
    ExpectAscending(group, reminders, 19);
}

TEST_F(FactureSort, StateAndFlagKeys)
{
    FakeUser group;
    FactureHeader quoteA;
    quoteA.etat = kEtatDevis;
    quoteA.etatDevis = 3;
    FactureHeader quoteB = quoteA;
    quoteB.etatDevis = 2;
    FactureHeader invoice;
    invoice.etatDevis = 1;
    // The invoice's etatDevis of 1 is lower than either quote's, yet it sorts after both: etat is
    // compared first, and etatDevis decides here between the two quotes.
    EXPECT_GT(FactureHeader::sCompare(group, quoteA, group, quoteB, 6), 0);   // by etatDevis
    EXPECT_LT(FactureHeader::sCompare(group, quoteA, group, invoice, 6), 0);  // by etat
    EXPECT_GT(FactureHeader::sCompare(group, invoice, group, quoteB, 6), 0);

    std::vector<FactureHeader> flags(2);
    flags[1].soldee = 1;
    flags[1].note = 5;
    flags[1].pj = 9;
    flags[1].relances = 3;
    flags[1].mois = 4;
    for (ClassementFactures key : {17, 24, 25, 18, 22})
        ExpectAscending(group, flags, key);

    // Keys 30, 31 and unknown keys leave the order to the list.
    FactureHeader other;
    other.date = 5;
    other.total_ttc = 9;
    SetText(other.numero, "Z");
    for (ClassementFactures key : {0, 30, 31, 99})
        EXPECT_EQ(FactureHeader::sCompare(group, invoice, group, other, key), 0) << key;
}

TEST_F(FactureSort, TextAndReferenceKeys)
{
    FakeUser groupA;
    FakeUser groupB;
    // Id 1 stands for Martin in one group and Bernard in the other. Comparing ids, or looking both
    // up in one group, would give 0 where the first check expects Martin after Bernard.
    FakeUser::AddNamed(groupA.GetTiers(), 1, "Martin");
    FakeUser::AddNamed(groupB.GetTiers(), 1, "Bernard");
    FakeUser::AddNamed(groupB.GetTiers(), 2, "Zola");
    FactureHeader a;
    FactureHeader b;
    a.client = 1;
    b.client = 1;
    // Each header names its customer in its own group.
    EXPECT_GT(FactureHeader::sCompare(groupA, a, groupB, b, 4), 0);
    b.client = 2;
    EXPECT_LT(FactureHeader::sCompare(groupA, a, groupB, b, 4), 0);
    // None, or an id without a record, sorts first.
    b.client = 7;
    EXPECT_GT(FactureHeader::sCompare(groupA, a, groupB, b, 4), 0);
    EXPECT_EQ(FactureHeader::sCompare(groupB, b, groupB, FactureHeader(), 4), 0);

    // Currencies by the codes their lists hold; a code not in its list is none.
    FakeUser::AddNamed(groupA.GetDevises(), 1, "EUR");
    FakeUser::AddNamed(groupA.GetDevises(), 2, "CHF");
    // The header's code is padded with a space to four characters and matches the three-letter
    // name in the list. EUR has the lower id but sorts after CHF, so the codes decide.
    a.devise = 'EUR ';
    b.devise = 'CHF ';
    EXPECT_GT(FactureHeader::sCompare(groupA, a, groupA, b, 26), 0);
    // USD is not in this group's list, so it counts as no currency and sorts first; comparing the
    // raw codes would put EUR before USD.
    b.devise = 'USD ';
    EXPECT_GT(FactureHeader::sCompare(groupA, a, groupA, b, 26), 0);
    EXPECT_EQ(FactureHeader::sCompare(groupA, b, groupA, FactureHeader(), 26), 0);

    // Numbers compare as text: "F2" comes after "F10" because '2' is above '1'. The "A1" has no
    // effect while b is an invoice.
    SetText(a.numero, "F2");
    SetText(b.numero, "F10");
    SetText(b.no_devis, "A1");
    EXPECT_GT(FactureHeader::sCompare(groupA, a, groupA, b, 2), 0);
    EXPECT_GT(FactureHeader::sCompare(groupA, a, groupA, b, 12), 0);
    b.etat = kEtatDevis;  // key 2 now reads the quote number
    SetText(a.numero, "A0");
    EXPECT_LT(FactureHeader::sCompare(groupA, a, groupA, b, 2), 0);
}
