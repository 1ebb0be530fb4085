/*
 * Checks that operation records, their split lines and the account's default values encode to
 * exact bytes, take the right values when created and sort as expected. GoldenOperation and
 * GoldenImage describe one record twice, as fields and as big-endian bytes, and the encoding tests
 * compare the two directly and through a resource set. Encode and Decode convert a record in
 * place, so a test that needs the original afterwards keeps a copy. The creation tests pin today's
 * date and read their defaults from a FakeCompte. The sorting tests run small tables of edits
 * through the sCompare overloads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/records/ORVOperation.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/app/records/FakeCompte.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

namespace {

// Every field set, every text and pad byte behind it zero.
Operation GoldenOperation()
{
    // A value changed here needs the same change in GoldenImage. Whole records are compared byte
    // by byte, so the default constructor must also leave zeros behind each short text.
    Operation op;
    op.header.creation = 0xB2D05E00;
    op.header.modification = 0xB2D05E10;
    op.header.dataID = 42;
    op.date = 0xC1000000;
    SetPascal(op.libelle, "Loyer pay\x8E");  // é in Mac Roman
    op.fictive = 1;
    op.montant = -650.5;
    op.tva = 3;
    op.montantTva = 108.25;
    op.sousOpsNbr = 2;
    op.montantSousOp = -650.5;
    op.mode = 4;
    // Seven digits fill this field: with the length byte they take offsets 154 to 161, and
    // categorie starts at 162.
    SetPascal(op.noCheque, "1234567");
    op.categorie = 0x0105;
    op.mois = 11;
    op.status = 2;
    op.datePointe = 0xC1100000;
    SetPascal(op.releve, "R12");
    op.quantity = 1.0;
    op.virementId = 7;
    op.virementKey = 0x01020304;
    op.virementTargetKey = 0x05060708;
    op.note = 9;
    op.pj = 10;
    op.montantTvaSousOp = 108.25;
    op.tiers = 11;
    op.affaire = 12;
    // A four-character constant is an integer, so its bytes in memory follow the machine. On a
    // little-endian one 'USD ' lies as " DSU", which is what the image holds even in big-endian
    // form.
    op.deviseOrigine = 'USD ';
    op.montantOrigine = -700.0;
    op.facture = 0x00012345;
    op.affectation = 13;
    op.automatique = 14;
    SetPascal(op.noPiece, "P-2010-0001");
    op.pourcentagePerso = 50;
    return op;
}

// The same operation as the resource fork stores it (big-endian, Mac Roman,
// 1904), by offset; every byte not listed is 0.
std::vector<unsigned char> GoldenImage()
{
    // Doubles are written as big-endian IEEE 754. For -650.5, 650.5 is 1.2705078125 × 2^9: the
    // sign bit and the exponent 1023 + 9 = 1032 give C08, the fraction gives 454, hence C0 84 54
    // followed by zeros.
    const std::vector<std::pair<int, std::vector<unsigned char>>> runs = {
        {0, {0xA5, 0xB1, 0xC9, 0x1D, 0x02, 0x00}},              // marker, type, deleted
        {6, {0xB2, 0xD0, 0x5E, 0x00, 0xB2, 0xD0, 0x5E, 0x10}},  // creation, modification
        {14, {0x00, 0x00, 0x00, 0x2A}},                         // dataID
        {18, {0xC1, 0x00, 0x00, 0x00}},                         // date
        {22, {0x0A, 'L', 'o', 'y', 'e', 'r', ' ', 'p', 'a', 'y', 0x8E}},
        {122, {0x01}},                                            // fictive
        {124, {0xC0, 0x84, 0x54, 0x00, 0x00, 0x00, 0x00, 0x00}},  // montant -650.5
        {132, {0x00, 0x03}},                                      // tva
        {134, {0x40, 0x5B, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00}},  // montantTva 108.25
        {142, {0x00, 0x02}},                                      // sousOpsNbr
        {144, {0xC0, 0x84, 0x54, 0x00, 0x00, 0x00, 0x00, 0x00}},  // montantSousOp
        {152, {0x00, 0x04}},                                      // mode
        {154, {0x07, '1', '2', '3', '4', '5', '6', '7'}},         // noCheque
        {162, {0x01, 0x05, 0x00, 0x0B, 0x02}},                    // categorie, mois, status
        {168, {0xC1, 0x10, 0x00, 0x00}},                          // datePointe
        {172, {0x03, 'R', '1', '2'}},                             // releve
        {182, {0x3F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},  // quantity 1.0
        {190, {0x00, 0x07}},                                      // virementId
        {192, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}},  // both keys
        {200, {0x00, 0x09, 0x00, 0x0A}},                          // note, pj
        {204, {0x40, 0x5B, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00}},  // montantTvaSousOp
        {212, {0x00, 0x0B, 0x00, 0x0C}},                          // tiers, affaire
        {216, {' ', 'D', 'S', 'U'}},                              // 'USD ' as the machine holds it
        {220, {0xC0, 0x85, 0xE0, 0x00, 0x00, 0x00, 0x00, 0x00}},  // montantOrigine -700
        {228, {0x00, 0x01, 0x23, 0x45}},                          // facture
        {232, {0x00, 0x0D, 0x00, 0x0E}},                          // affectation, automatique
        {236, {0x0B, 'P', '-', '2', '0', '1', '0', '-', '0', '0', '0', '1'}},
        {250, {0x00, 0x32}},  // pourcentagePerso
    };
    // The last field starts at offset 250 and takes two bytes, which makes the record 252 bytes
    // long. The layout is packed: montant, a double, starts at 124, which is not a multiple of 8.
    std::vector<unsigned char> image(252, 0);
    // std::copy checks no bounds, so each run has to end within the 252 bytes.
    for (const auto& [offset, bytes] : runs)
        std::copy(bytes.begin(), bytes.end(), image.begin() + offset);
    return image;
}

// A set of operations as the account files keep them.
class OperationSet : public CPResourceSet_T<Operation> {
public:
    using CPResourceSet_T<Operation>::CPResourceSet_T;
    using CPResourceSet_T<Operation>::EncodeResource;
    using CPResourceSet_T<Operation>::DecodeResource;
    // Declaring these overrides would hide the base overloads of the same name, which is why the
    // using lines above bring them back. The id plays no part, since every resource of this set
    // has the same record layout.
    void EncodeResource(short, Operation* op, const CPDataEncoding& e) override { op->Encode(e); }
    void DecodeResource(short, Operation* op, const CPDataEncoding& e) override { op->Decode(e); }
};

TEST(CompteDataHeader, BigEndianBeginsWithTheMarker)
{
    CompteDataHeader header(kOperationData);
    // The constructor stamps both dates with the same value. The unary plus passes gtest a copy
    // instead of a reference to a field that sits at an unaligned offset, and makes one-byte
    // fields print as numbers.
    EXPECT_EQ(+header.modification, +header.creation);
    header.Encode(CPMacPowerPCEncoding());
    std::vector<unsigned char> bytes = BytesOf(header);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 5),
              (std::vector<unsigned char>{0xA5, 0xB1, 0xC9, 0x1D, 0x02}));
}

TEST(Operation, ResourceForkImageMatchesTheGoldenBytes)
{
    Operation op = GoldenOperation();
    Operation encoded = op;
    encoded.Encode(CPMacPowerPCEncoding());
    EXPECT_EQ(BytesOf(encoded), GoldenImage());
    encoded.Decode(CPMacPowerPCEncoding());
    // The comparison covers pad bytes as well, so a round trip may not leave anything behind in
    // them.
    EXPECT_EQ(BytesOf(encoded), BytesOf(op));
}

TEST(Operation, ThroughABigEndianResourceSet)
{
    // The encoding belongs to the storage. The set picks it up when adding and reading, so the
    // test itself never calls Encode or Decode.
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    OperationSet set(storage, 'OPER');
    // Resource names are Pascal strings: the first byte is the length, here 2.
    unsigned char name[256] = {2, 'O', 'p'};
    Operation op = GoldenOperation();
    set.AddResource(1, name, op, nullptr);

    std::vector<unsigned char> stored(252);
    CPDataEncoding encoding;
    // GetResource hands out the bytes as stored, still big-endian, and returns their size.
    // ReadResource below goes through DecodeResource and gives a record in the machine's own form.
    ASSERT_EQ(set.GetResource(1, &encoding, stored.data(), 252), 252u);
    EXPECT_EQ(stored, GoldenImage());
    Operation back;
    ASSERT_TRUE(set.ReadResource(1, &back));
    EXPECT_EQ(BytesOf(back), BytesOf(op));
}

TEST(Operation, RoundTripsAndDatesUnderEveryPreset)
{
    const struct {
        const char* name;
        CPDataEncoding encoding;
        // Seconds from 1 January 1904 to 1 January 1970: 66 years with 17 leap days are 24107
        // days, times 86400 is 2082844800. A preset with 1970 dates stores each set date smaller
        // by this amount.
        CPDate dateShift;
    } presets[] = {
        {"native", CPDataEncoding(), 0},
        {"resource fork", CPMacPowerPCEncoding(), 0},
        {"property list", CPMacIntelEncoding(), 0},
        {"windows", CPWindowsEncoding(), 2082844800u},
        {"big-endian windows", CPDataEncoding(kCPBigEndianIntegers, kCPWindowsStrings, kCP1970Dates), 2082844800u},
    };
    for (const auto& preset : presets) {
        Operation op = GoldenOperation();
        // Zero means that no date is set and must stay zero. Subtracting the shift from it would
        // wrap round to a large unsigned value that reads as a real date.
        op.datePointe = 0;
        Operation encoded = op;
        encoded.Encode(preset.encoding);
        // What stays as the machine holds it, whatever the encoding.
        EXPECT_EQ(std::memcmp(&encoded.deviseOrigine, " DSU", 4), 0) << preset.name;
        // A single byte has no byte order, so status can be read directly from the encoded record.
        EXPECT_EQ(+encoded.status, 2) << preset.name;

        // This copy undoes the byte order alone, so that the shifted dates can be read as numbers.
        // The operation's ByteSwap leaves its header out, hence the second call.
        Operation swapped = encoded;
        if (CPNeedByteSwapping(preset.encoding)) {
            swapped.ByteSwap();
            swapped.header.ByteSwap();
        }
        EXPECT_EQ(+swapped.date, +op.date - preset.dateShift) << preset.name;
        EXPECT_EQ(+swapped.header.creation, +op.header.creation - preset.dateShift) << preset.name;
        EXPECT_EQ(+swapped.datePointe, 0u) << preset.name;

        // The amount alone, read from the stored bytes.
        const double montant = op.montant;
        // DecodeMontant takes a pointer to the start of the encoded record and finds the amount
        // itself, without decoding the rest. It has to run before the Decode below, which turns
        // the same bytes back into the machine's form.
        EXPECT_EQ(Operation::DecodeMontant(reinterpret_cast<const unsigned char*>(&encoded), preset.encoding),
                  montant)
            << preset.name;

        encoded.Decode(preset.encoding);
        EXPECT_EQ(BytesOf(encoded), BytesOf(op)) << preset.name;
    }
}

TEST(Operation, WindowsTextsAreConverted)
{
    Operation op = GoldenOperation();
    op.Encode(CPWindowsEncoding());
    // The é is 8E in Mac Roman and E9 in the Windows character set: one byte in both, so the
    // length does not change.
    EXPECT_EQ(Bytes(op.libelle), "Loyer pay\xE9");
}

TEST(Operation, MultiByteLabelIsCutOnWholeCharacters)
{
    Operation op;
    // Each é grows from one byte to two in UTF-8, so 99 characters would need 198 bytes where the
    // field holds 99. Cutting at 99 would split the fiftieth character, so the text ends at 98.
    SetPascal(op.libelle, std::string(99, '\x8E'));  // 99 × é
    op.Encode(CPDataEncoding(kCPLittleEndianIntegers, kCPUTF8Strings, kCP1904Dates));
    ASSERT_EQ(op.libelle[0], 98);  // 49 whole characters of two bytes
    // The text starts at index 1, so its last character lies at 97 and 98. C3 A9 is a complete é.
    EXPECT_EQ(op.libelle[97], 0xC3);
    EXPECT_EQ(op.libelle[98], 0xA9);
}

TEST(Operation, DamagedLengthBytesAreClampedToTheirFields)
{
    // On the heap at its exact size, so a read past the last text shows.
    std::vector<unsigned char> image = GoldenImage();
    // Offset 22 is the length byte of libelle, whose field ends at 121. A length of 200 would
    // reach far into the fields behind it.
    image[22] = 200;
    // The ten real characters end at offset 32. Filling the rest with text gives the clamped label
    // 99 characters, all from its own field.
    std::fill(image.begin() + 33, image.begin() + 122, 'x');
    // The same damage in noPiece, close to the end of the record, where following the length would
    // read past the allocation.
    image[236] = 200;
    auto op = std::make_unique<Operation>();
    std::memcpy(op.get(), image.data(), image.size());
    op->Decode(CPMacPowerPCEncoding());
    EXPECT_EQ(op->libelle[0], 99);
    EXPECT_EQ(Bytes(op->libelle).substr(0, 10), "Loyer pay\x8E");
    EXPECT_EQ(op->noPiece[0], 12);
    EXPECT_EQ(+op->fictive, 1);  // the next field is untouched

    // Decode has already clamped the lengths, so they are damaged again in memory. The padding,
    // the comparison and Encode each have to respect the field size on their own.
    op->noPiece[0] = 250;
    op->noCheque[0] = 250;
    unsigned char out[256];
    EXPECT_EQ(op->GetFilledNoCheque(out)[0], 7);
    Operation other;
    FakeCompte compte;
    // Key 25 compares the piece numbers, so this reads the damaged noPiece against an empty one.
    EXPECT_NE(Operation::sCompare(compte, *op, compte, other, 25), 0);
    op->Encode(CPWindowsEncoding());
    EXPECT_EQ(op->noPiece[0], 12);
}

TEST(SousOperation, LayoutAndRoundTrip)
{
    SousOperation sub;
    // A split line starts with the same 18-byte header as an operation, so its own first field
    // lies at offset 18.
    sub.header.dataID = 1;
    sub.operation = 0x1234;
    SetPascal(sub.libelle, "Part \x8E");
    sub.montant = -12.5;
    sub.deviseOrigine = 'EUR ';
    sub.pourcentagePerso = 7;
    SousOperation encoded = sub;
    encoded.Encode(CPMacPowerPCEncoding());
    std::vector<unsigned char> bytes = BytesOf(encoded);
    EXPECT_EQ(bytes[4], kSousOperationData);
    EXPECT_EQ(bytes[18], 0x12);
    EXPECT_EQ(bytes[19], 0x34);
    // 12.5 is 1.5625 × 2^3: sign and exponent 1023 + 3 give C02, and the fraction .5625 is 9/16,
    // hence C0 29.
    EXPECT_EQ(bytes[120], 0xC0);
    EXPECT_EQ(bytes[121], 0x29);
    EXPECT_EQ(std::string(bytes.begin() + 148, bytes.begin() + 152), " RUE");
    // The percentage takes two bytes, and in big-endian order the small value 7 sits in the second
    // one.
    EXPECT_EQ(bytes[167], 7);
    encoded.Decode(CPMacPowerPCEncoding());
    EXPECT_EQ(BytesOf(encoded), BytesOf(sub));
}

TEST(CompteDefaultValues, DefaultsAndBigEndianImage)
{
    ORVCompteDefaultValues values;
    // Two different bytes, so that a missed swap shows in the image. The other values come from
    // the constructor, among them a 16-bit -2, stored as FF FE.
    values.tvaRec = 0x0102;
    ORVCompteDefaultValues encoded = values;
    encoded.Encode(CPMacPowerPCEncoding());
    EXPECT_EQ(BytesOf(encoded), (std::vector<unsigned char>{0, 1, 0, 0, 0, 0, 0xFF, 0xFE, 0, 0, 0x01, 0x02, 0, 0}));
    encoded.Decode(CPMacPowerPCEncoding());
    EXPECT_EQ(BytesOf(encoded), BytesOf(values));
}

class NewRecords : public CalendarFixture {};

TEST_F(NewRecords, BudgetMonthFollowsTheAccountsRule)
{
    const struct {
        // A rule from 1 to 12 is a fixed month. -3 gives the month before today's and -1 the one
        // after, both wrapping at the year's end: January gives 12, December gives 1. The other
        // rules listed, 0, -2 and 13, give the current month.
        DefaultMonth rule;
        int today;
        CPMonth expected;
    } cases[] = {
        {-3, 1, 12}, {-3, 6, 5}, {-1, 12, 1}, {-1, 6, 7}, {0, 7, 7}, {-2, 7, 7}, {13, 7, 7}, {4, 7, 4}, {12, 1, 12},
    };
    FakeCompte compte;
    for (const auto& c : cases) {
        // The day is the 15th, so the result depends on the month and not on how long a month is.
        SetToday(15, c.today, 2010);
        compte.defaults.mois = c.rule;
        EXPECT_EQ(+Operation(compte, false).mois, c.expected) << c.rule << " in month " << c.today;
    }
}

TEST_F(NewRecords, OperationTakesTheAccountsDefaults)
{
    SetToday(3, 2, 2010);
    FakeCompte compte;
    compte.defaults.mode = 4;
    compte.defaults.categorie = 5;
    compte.defaults.affectation = 6;
    compte.defaults.status = 0;
    compte.defaults.tvaDep = 7;
    compte.defaults.tvaRec = 8;

    // The constructor reads the account's defaults at this moment, so they must be set first.
    // Passing true gives a record with isATitre set.
    Operation expense(compte, true);
    EXPECT_EQ(+expense.tva, 7);
    EXPECT_EQ(+expense.mode, 4);
    EXPECT_EQ(+expense.categorie, 5);
    EXPECT_EQ(+expense.affectation, 6);
    EXPECT_EQ(+expense.status, 0);
    EXPECT_EQ(+expense.isATitre, 1);
    EXPECT_EQ(+expense.quantity, 1.0);
    EXPECT_EQ(+expense.header.type, kOperationData);
    EXPECT_EQ(+expense.header.marker, kCompteDataMarker);
    EXPECT_EQ(CPGetDayOfMonth(expense.date), 3);

    // With debCred at 1 the new operation takes its tva from tvaRec, 8, where the one above took
    // tvaDep, 7.
    compte.defaults.debCred = 1;
    EXPECT_EQ(+Operation(compte, false).tva, 8);
}

TEST_F(NewRecords, SplitLineCopiesItsOperation)
{
    Operation op;
    // The number needs more than 16 bits on purpose, because a split line keeps its parent's
    // dataID in a 16-bit field: 0x12345 becomes 0x2345.
    op.header.dataID = 0x12345;
    op.sousOpsNbr = 2;
    op.categorie = 3;
    op.mois = 4;
    op.tva = 5;
    op.tiers = 6;
    op.affaire = 7;
    op.affectation = 8;
    op.note = 9;
    op.deviseOrigine = 'USD ';
    SousOperation sub(op);
    EXPECT_EQ(+sub.operation, 0x2345);  // the low 16 bits, as stored files keep them
    // The new line is numbered one past the operation's current count: 2 + 1 = 3.
    EXPECT_EQ(+sub.header.dataID, 3u);
    EXPECT_EQ(+sub.header.type, kSousOperationData);
    EXPECT_EQ(+sub.categorie, 3);
    EXPECT_EQ(+sub.mois, 4);
    EXPECT_EQ(+sub.tva, 5);
    EXPECT_EQ(+sub.tiers, 6);
    EXPECT_EQ(+sub.affaire, 7);
    EXPECT_EQ(+sub.affectation, 8);
    // The note and the original currency are not taken over from the operation, though both are
    // set on it above.
    EXPECT_EQ(+sub.note, 0);
    EXPECT_EQ(+sub.deviseOrigine, 0u);
}

TEST_F(NewRecords, MonthDateToYear)
{
    // The year is the one that puts the budget month nearest the date. For January 2010, month 7
    // lies six ahead and stays in 2010, while month 8 lies seven ahead and goes to 2009. January
    // budgeted from December 2009 goes to 2010.
    const struct {
        unsigned short mois;
        int day, month, year;
        unsigned short expected;
    } cases[] = {
        {1, 15, 12, 2009, 2010}, {12, 15, 1, 2010, 2009}, {7, 15, 1, 2010, 2010},
        {8, 15, 1, 2010, 2009},  {6, 20, 6, 2010, 2010},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonthDateToYear(c.mois, CPGetDate(c.day, c.month, c.year)), c.expected)
            << c.mois << " " << c.day << "/" << c.month << "/" << c.year;
}

TEST(Operation, FilledNumbers)
{
    Operation op;
    SetPascal(op.noCheque, "42");
    SetPascal(op.releve, "7");
    unsigned char out[256];
    // Numbers are padded on the left with spaces, to 7 characters here and 5 for the statement.
    // Compared as text, they then sort by value as long as they are plain digits.
    EXPECT_EQ(Bytes(op.GetFilledNoCheque(out)), "     42");
    EXPECT_EQ(Bytes(op.GetFilledReleve(out)), "    7");
    // With datePointe at zero the operation's own date is returned. Sort key 1 in OperationKeys
    // relies on this rule too.
    EXPECT_EQ(op.GetDatePointe(), +op.date);
    op.datePointe = 5;
    EXPECT_EQ(op.GetDatePointe(), 5u);
}

TEST(Operation, AmountOrderPutsSmallExpensesFirst)
{
    // Negative amounts come first, ordered by size without the sign, then zero and the positive
    // ones. Plain numeric order would start with -10.
    std::vector<double> amounts = {-1, -10, 0, 3, -5, 7};
    std::stable_sort(amounts.begin(), amounts.end(), [](double a, double b) { return Operation::sCompare(a, b) < 0; });
    EXPECT_EQ(amounts, (std::vector<double>{-1, -5, -10, 0, 3, 7}));
    EXPECT_EQ(Operation::sCompare(2.5, 2.5), 0);
}

class SortKeys : public CalendarFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, before names are added. Category 1 is "Alimentation"
        // in alpha but "Voyages" in beta, which lets a case show which account a name was looked
        // up in.
        CalendarFixture::SetUp();
        FakeCompte::AddNamed(alpha.GetCategories(), 1, "Alimentation");
        FakeCompte::AddNamed(alpha.GetCategories(), 2, "Banque");
        FakeCompte::AddNamed(beta.GetCategories(), 1, "Voyages");
        FakeCompte::AddNamed(alpha.GetModes(), 1, "Carte");
        FakeCompte::AddNamed(alpha.GetModes(), 2, "Ch\x8Fque");
    }
    FakeCompte alpha{"Alpha"};
    FakeCompte beta{"Beta"};
};

TEST_F(SortKeys, OperationKeys)
{
    using Edit = std::function<void(Operation&)>;
    auto day = [](int d) { return CPGetDate(d, 3, 2010); };
    // Each case edits two default operations and gives the expected sign. For the net amount, 120
    // - 20 = 100 comes before 110 - 0 = 110; for the vat rate, 20 on 100 comes after 10 on 100.
    const struct {
        const char* what;
        Classement key;
        Edit a, b;
        int sign;
        // Set only where the second operation belongs to beta. The other cases leave it out and
        // use alpha for both sides.
        bool accountsDiffer = false;
    } cases[] = {
        {"earlier day first", 0, [&](Operation& o) { o.date = day(1); }, [&](Operation& o) { o.date = day(2); }, -1},
        {"same day, other hour", 0, [&](Operation& o) { o.date = day(1); },
         [&](Operation& o) { o.date = day(1) + 3600; }, 0},
        {"unreconciled uses its date", 1, [&](Operation& o) { o.date = day(5); },
         [&](Operation& o) { o.date = day(1), o.datePointe = day(9); }, -1},
        {"cheque 42 before 1234", 2, [](Operation& o) { SetPascal(o.noCheque, "42"); },
         [](Operation& o) { SetPascal(o.noCheque, "1234"); }, -1},
        {"label", 3, [](Operation& o) { SetPascal(o.libelle, "abc"); },
         [](Operation& o) { SetPascal(o.libelle, "abd"); }, -1},
        {"missing category first", 4, [](Operation& o) { o.categorie = 99; }, [](Operation& o) { o.categorie = 2; },
         -1},
        {"no category first", 4, [](Operation& o) { o.categorie = 0; }, [](Operation& o) { o.categorie = 1; }, -1},
        {"missing and none are equal", 4, [](Operation& o) { o.categorie = 0; }, [](Operation& o) { o.categorie = 99; },
         0},
        {"categories by name", 4, [](Operation& o) { o.categorie = 2; }, [](Operation& o) { o.categorie = 1; }, 1},
        {"names from each side's account", 4, [](Operation& o) { o.categorie = 1; },
         [](Operation& o) { o.categorie = 1; }, -1, true},
        {"modes by name", 5, [](Operation& o) { o.mode = 1; }, [](Operation& o) { o.mode = 2; }, -1},
        {"budget year before month", 6, [&](Operation& o) { o.mois = 12, o.date = CPGetDate(15, 12, 2009); },
         [&](Operation& o) { o.mois = 1, o.date = CPGetDate(15, 12, 2009); }, -1},
        {"amount", 7, [](Operation& o) { o.montant = -1; }, [](Operation& o) { o.montant = -10; }, -1},
        {"reconciled first", 8, [](Operation& o) { o.status = 2; }, [](Operation& o) { o.status = 1; }, -1},
        {"committed before planned", 8, [](Operation& o) { o.status = 1; }, [](Operation& o) { o.status = 0; }, -1},
        {"statement 7 before 12", 9, [](Operation& o) { SetPascal(o.releve, "7"); },
         [](Operation& o) { SetPascal(o.releve, "12"); }, -1},
        {"net amount", 12, [](Operation& o) { o.montant = 120, o.montantTva = 20; },
         [](Operation& o) { o.montant = 110, o.montantTva = 0; }, -1},
        {"quantity only of securities", 17, [](Operation& o) { o.quantity = 5; },
         [](Operation& o) { o.isATitre = 1, o.quantity = 2; }, -1},
        {"no note first", 18, [](Operation& o) { o.note = 0; }, [](Operation& o) { o.note = 4; }, -1},
        {"account names", 23, [](Operation&) {}, [](Operation&) {}, -1, true},
        {"piece number", 25, [](Operation& o) { SetPascal(o.noPiece, "B"); },
         [](Operation& o) { SetPascal(o.noPiece, "A"); }, 1},
        {"vat rate without net amount is 0", 26, [](Operation& o) { o.montant = 20, o.montantTva = 20; },
         [](Operation& o) { o.montant = 0; }, 0},
        {"vat rate", 26, [](Operation& o) { o.montant = 120, o.montantTva = 20; },
         [](Operation& o) { o.montant = 110, o.montantTva = 10; }, 1},
        {"keys past 26 are equal", 27, [](Operation& o) { o.montant = -5; }, [](Operation& o) { o.montant = 5; }, 0},
        {"key 255 is equal", 255, [&](Operation& o) { o.date = day(1); }, [&](Operation& o) { o.date = day(9); }, 0},
    };
    // Only the sign is compared, since the size of the result carries no meaning. Running each
    // case with the sides swapped catches a comparison that is not symmetric, which a sort could
    // not work with.
    for (const auto& c : cases) {
        Operation a;
        Operation b;
        c.a(a);
        c.b(b);
        const FakeCompte& compteB = c.accountsDiffer ? beta : alpha;
        EXPECT_EQ(Sign(Operation::sCompare(alpha, a, compteB, b, c.key)), c.sign) << c.what;
        EXPECT_EQ(Sign(Operation::sCompare(compteB, b, alpha, a, c.key)), -c.sign) << c.what << " (reversed)";
    }
}

TEST_F(SortKeys, SplitLineKeys)
{
    // The operations and their lines are given opposite orders: by amount opB comes before opA,
    // but line a comes before line b. A key that read the wrong one of the two would show the
    // wrong sign.
    Operation opA;
    Operation opB;
    opA.montant = -100;
    opB.montant = -50;
    opA.date = CPGetDate(1, 3, 2010);
    opB.date = CPGetDate(2, 3, 2010);
    SetPascal(opB.libelle, "a");
    SousOperation a(opA);
    SousOperation b(opB);
    // These amounts must be set after construction, as the lines are built from the operations.
    a.montant = -1;
    b.montant = -30;
    SetPascal(a.libelle, "z");
    SetPascal(b.libelle, "b");

    const struct {
        const char* what;
        Classement key;
        int lines;          // split line against split line
        // Here opB stands for itself, with its own amount and label. For key 7 that is -1 against
        // -50, for key 3 "z" against "a".
        int lineAgainstOp;  // a against opB itself
    } cases[] = {
        {"own amounts", 7, -1, -1},
        {"operations' amounts (other currency column)", 14, 1, 1},
        {"operations' dates", 0, -1, -1},
        {"own labels", 3, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(SousOperation::sCompare(alpha, opA, a, alpha, opB, b, c.key)), c.lines) << c.what;
        long against = SousOperation::sCompare(alpha, opA, a, alpha, opB, c.key);
        EXPECT_EQ(Sign(against), c.lineAgainstOp) << c.what;
        // The overload with the operation on the left must return the exact negative of the other
        // one, not just the opposite sign.
        EXPECT_EQ(SousOperation::sCompare(alpha, opB, alpha, opA, a, c.key), -against) << c.what;
    }
}

TEST(SousOperation, EqualityOfContent)
{
    // The edited copies are compared with this record, so each case differs from it in just the
    // fields its edit touches.
    SousOperation base;
    SetPascal(base.libelle, "Essence");
    base.montant = -40;
    base.categorie = 3;
    const struct {
        const char* what;
        // Amounts count as equal within a small tolerance: a difference of 0.00005 passes and
        // 0.0002 does not. Labels are compared exactly, so a change of case is enough to make
        // lines differ.
        std::function<void(SousOperation&)> edit;
        bool equal;
    } cases[] = {
        {"same", [](SousOperation&) {}, true},
        {"header, note and attachment ignored",
         [](SousOperation& s) { s.header.dataID = 9, s.note = 1, s.pj = 2, s.pieceJointe = 1; }, true},
        {"amount within the tolerance", [](SousOperation& s) { s.montant += 0.00005; }, true},
        {"amount apart", [](SousOperation& s) { s.montant += 0.0002; }, false},
        {"label case", [](SousOperation& s) { SetPascal(s.libelle, "essence"); }, false},
        {"currency", [](SousOperation& s) { s.deviseOrigine = 'EUR '; }, false},
        {"category", [](SousOperation& s) { s.categorie = 4; }, false},
        {"percentage", [](SousOperation& s) { s.pourcentagePerso = 1; }, false},
    };
    for (const auto& c : cases) {
        SousOperation other = base;
        c.edit(other);
        EXPECT_EQ(SousOperation::sEqual(base, other), c.equal) << c.what;
    }
}

}  // namespace
