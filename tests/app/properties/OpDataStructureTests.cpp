/*
 * Checks the descriptions that present an operation, a split line and an operation's remainder as
 * numbered, named properties over packed records. The tests set a struct field or a property, go
 * through a description, and compare the struct's bytes or the text read back. Reference
 * properties also go through the account's lists, so writing a name can add a record there that
 * later reads and writes find. Month, date and amount texts depend on the French calendar,
 * separators and current day that the base fixture sets before each test. The final test runs the
 * properties and conversions on heap copies no larger than the record itself.
 */
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/properties/ORVOpDataStructure.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/properties/OperationPropertyNames.h"
#include "tests/app/properties/PropertiesTestSupport.h"

#include <gtest/gtest.h>

namespace {

// One expected row of a description. The size is that of the described value, not of the stored
// field: a reference counts 256 bytes, the room for its name, although the record holds a 16-bit
// ID.
struct Info {
    short index;
    const char* name;  // Mac Roman
    unsigned int identifier;
    unsigned int type;
    int offset;
    unsigned int size;
};

// Checks all 23 indices, not only the listed ones: an index without a row must come back as
// unknown with offset and size 0, so a property defined by accident fails too. Rows are matched by
// their index and may come in any order.
void ExpectInfos(const CPDataStructure& structure, const std::vector<Info>& expected)
{
    // A wrong count ends this function, since the loop below would then ask for indices the
    // description lacks; the calling test still goes on.
    ASSERT_EQ(structure.GetNbOfProperties(), 23);
    for (short index = 1; index <= 23; ++index) {
        SCOPED_TRACE(index);
        Info want{index, "", kCPUnknownProperty, kCPUnknownProperty, 0, 0};
        for (const Info& e : expected)
            if (e.index == index)
                want = e;
        // Cleared for each index, so that an output the call leaves unset cannot pass with the
        // value of the previous property.
        unsigned int identifier = 0, type = 0, size = 0;
        int offset = 0;
        structure.GetPropertyInfos(index, &identifier, &type, &offset, &size);
        EXPECT_EQ(identifier, want.identifier);
        EXPECT_EQ(type, want.type);
        EXPECT_EQ(offset, want.offset);
        EXPECT_EQ(size, want.size);
        if (want.name[0]) {
            PStr name;
            EXPECT_EQ(Bytes(structure.GetPropertyName(index, name.bytes)), want.name);
        }
    }
}

// The 23 names every description of this family takes.
const auto& kNames = kOperationPropertyNames;

// Google Test builds a new fixture for each test, so changed records and added list entries do not
// reach the next one. The account belongs to the base class and is therefore built before the
// descriptions that take it and destroyed after them.
class OpDataStructureTest : public PropertiesTest {
protected:
    ORVOpDataStructure op{compte};
    ORVSousOpDataStructure sousOp{compte};
    ORVOpCompDataStructure remainder{compte};
    Operation operation;
    SousOperation split;
};

// Property indices, counted from 1. The operation, the split line and the remainder share this
// numbering, so one constant serves all three even where one of them leaves the property
// undefined.
enum : short {
    kDate = 1,
    kLabel = 3,
    kCategory = 5,
    kMonth = 9,
    kCheque = 11,
    kStatus = 12,
    kVatAmount = 14,
    kAmount = 15,
    kCurrency = 17,
    kVoid = 18,
    kSecurity = 21,
};

// The distance between offsets gives the stored width: the amount at 124 takes 8 bytes and the VAT
// rate follows at 132, while the category at 162 leaves only two bytes before the month at 164. A
// change to either record's layout has to be matched here.
TEST_F(OpDataStructureTest, PropertiesAreDescribedAsTheLayoutsHoldThem)
{
    ExpectInfos(op, {
                        {1, kNames[0], 'date', 'date', 18, 4},      {2, kNames[1], 'datP', 'date', 168, 4},
                        {3, kNames[2], 'libl', 'pstr', 22, 100},    {4, kNames[3], 'piec', 'pstr', 236, 13},
                        {5, kNames[4], 'cate', 'pstr', 162, 256},   {6, kNames[5], 'affe', 'pstr', 232, 256},
                        {7, kNames[6], 'tier', 'pstr', 212, 256},   {8, kNames[7], 'affa', 'pstr', 214, 256},
                        {9, kNames[8], 'mois', 'pstr', 164, 256},   {10, kNames[9], 'mode', 'pstr', 152, 256},
                        {11, kNames[10], 'no  ', 'pstr', 154, 8},   {12, kNames[11], 'stat', 'pstr', 166, 256},
                        {13, kNames[12], 'taux', 'pstr', 132, 256}, {14, kNames[13], 'tva ', 'num ', 134, 8},
                        {15, kNames[14], 'mont', 'num ', 124, 8},   {16, kNames[15], 'mntO', 'num ', 220, 8},
                        {17, kNames[16], 'devO', 'code', 216, 4},   {18, kNames[17], 'fict', 'bool', 122, 1},
                        {19, kNames[18], 'rele', 'pstr', 172, 6},   {20, kNames[19], 'tit?', 'bool', 178, 1},
                        {21, kNames[20], 'titr', 'pstr', 180, 256}, {22, kNames[21], 'qty ', 'num ', 182, 8},
                        {23, kNames[22], 'ssop', 'shrt', 142, 2},
                    });
    // Indices 1, 2, 4, 10 to 12 and 18 to 23 are left out and so must be unknown. The offsets are
    // those of the split record: its label starts at 20, the operation's at 22.
    ExpectInfos(sousOp, {
                            {3, kNames[2], 'libl', 'pstr', 20, 100},
                            {5, kNames[4], 'cate', 'pstr', 138, 256},
                            {6, kNames[5], 'affe', 'pstr', 160, 256},
                            {7, kNames[6], 'tier', 'pstr', 144, 256},
                            {8, kNames[7], 'affa', 'pstr', 146, 256},
                            {9, kNames[8], 'mois', 'pstr', 140, 256},
                            {13, kNames[12], 'taux', 'pstr', 128, 256},
                            {14, kNames[13], 'tva ', 'num ', 130, 8},
                            {15, kNames[14], 'mont', 'num ', 120, 8},
                            {16, kNames[15], 'mntO', 'num ', 152, 8},
                            {17, kNames[16], 'devO', 'code', 148, 4},
                        });
    // The remainder reads an operation record, hence the same offsets as the first table, except
    // for the amount: -1 marks a value that is computed and has no place in the record.
    ExpectInfos(remainder, {
                               {3, kNames[2], 'libl', 'pstr', 22, 100},
                               {5, kNames[4], 'cate', 'pstr', 162, 256},
                               {6, kNames[5], 'affe', 'pstr', 232, 256},
                               {7, kNames[6], 'tier', 'pstr', 212, 256},
                               {8, kNames[7], 'affa', 'pstr', 214, 256},
                               {9, kNames[8], 'mois', 'pstr', 164, 256},
                               {13, kNames[12], 'taux', 'pstr', 132, 256},
                               {14, kNames[13], 'tva ', 'num ', 134, 8},
                               {15, kNames[14], 'mont', 'num ', -1, 8},
                           });
    // Undefined properties keep their names, so one column layout serves all.
    for (const CPDataStructure* structure :
         {static_cast<const CPDataStructure*>(&sousOp), static_cast<const CPDataStructure*>(&remainder)}) {
        PStr name;
        EXPECT_EQ(Bytes(structure->GetPropertyName(1, name.bytes)), "Date");
        EXPECT_EQ(Bytes(structure->GetPropertyName(23, name.bytes)), kNames[22]);
    }
}

TEST_F(OpDataStructureTest, PropertiesAreFoundByExactNameAndByIdentifier)
{
    // This description gives index 11 the name that the search below must find at index 4. A
    // search that returned the last match instead of the first would therefore fail for it.
    ORVOpData207Structure op207(compte);
    PStr name;
    EXPECT_EQ(Bytes(op207.GetPropertyName(11, name.bytes)), kNames[3]);
    EXPECT_EQ(Bytes(op207.GetPropertyName(12, name.bytes)), "Statut");

    // Some names here are split into two literals because a hex escape takes in every hex digit
    // after it: with "ce" joined on, \x8F would swallow both letters.
    struct Case {
        const char* name;
        unsigned int index;  // 0: not found
    } cases[] = {{"Date", 1},
                 {"date", 0},
                 {"DATE", 0},
                 {"No pi\x8F"
                  "ce",
                  4},
                 {"No piece", 0},
                 {"Nbr de sous-op\x8Erations", 23},
                 {"", 0}};
    for (const CPDataStructure* structure :
         {static_cast<const CPDataStructure*>(&op), static_cast<const CPDataStructure*>(&op207)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // 99 is not a valid index, so a search that reports success without storing its result
            // is caught. After a failed search the value is not checked, and callers should not
            // count on it.
            unsigned int index = 99;
            EXPECT_EQ(structure->FindPropertyIndex(PStr(c.name), &index), c.index != 0);
            if (c.index) {
                EXPECT_EQ(index, c.index);
            }
        }
    }
    unsigned int index = 0;
    // The computed amount is found by identifier like a stored one. The status code exists for the
    // operation but not for the split line, whose search must fail.
    EXPECT_TRUE(remainder.FindProperty('mont', &index));
    EXPECT_EQ(index, 15u);
    EXPECT_FALSE(sousOp.FindProperty('stat', &index));
}

TEST_F(OpDataStructureTest, MonthsAreReadAndWrittenByTheirFrenchNames)
{
    // Whatever the system's language, exchange files carry French names.
    SetCalendarLocaleForTesting("en_US");
    // Names match whatever their case and with or without accents. The operation and the split
    // line also take the numbers 1 to 12, with spaces around them: " 12 " stores 12. "0", "13" and
    // "7a" are refused without an error and the old month stays.
    struct Case {
        const char* text;
        unsigned short opAndSplit;  // month stored from 5, by the operation and split descriptions
        unsigned short remainder;   // by the remainder description, which reads no digits
    } cases[] = {
        {"janvier", 1, 1}, {"JANVIER", 1, 1}, {"fevrier", 2, 2}, {"F\x8Evrier", 2, 2}, {"aout", 8, 8},      {"7", 7, 5},
        {" 12 ", 12, 5},   {"0", 5, 5},       {"13", 5, 5},      {"7a", 5, 5},         {"Printemps", 5, 5}, {"", 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No text in the table names May, so a 5 found afterwards can only be the old value left
        // in place.
        operation.mois = 5;
        split.mois = 5;
        SetText(op, &operation, kMonth, c.text);
        SetText(sousOp, &split, kMonth, c.text);
        EXPECT_EQ(Val(operation.mois), c.opAndSplit);
        EXPECT_EQ(Val(split.mois), c.opAndSplit);
        // The remainder writes into the same operation record, so the month goes back to 5 first.
        // Otherwise the row "7" would still hold the 7 stored by the operation description, where
        // 5 is expected.
        operation.mois = 5;
        SetText(remainder, &operation, kMonth, c.text);
        EXPECT_EQ(Val(operation.mois), c.remainder);
    }
    // Months outside 1 to 12 read as an empty text. 0 and 13 test both edges, and 0xFFFF tests a
    // value that would be -1 if taken as signed.
    struct Read {
        unsigned short month;
        const char* text;
    } reads[] = {{0, ""},
                 {2, "F\x8Evrier"},
                 {8, "Ao\x9Et"},
                 {12,
                  "D\x8E"
                  "cembre"},
                 {13, ""},
                 {0xFFFF, ""}};
    for (const Read& r : reads) {
        SCOPED_TRACE(r.month);
        operation.mois = r.month;
        split.mois = r.month;
        EXPECT_EQ(GetText(op, &operation, kMonth), r.text);
        EXPECT_EQ(GetText(remainder, &operation, kMonth), r.text);
        EXPECT_EQ(GetText(sousOp, &split, kMonth), r.text);
    }
}

TEST_F(OpDataStructureTest, StatusesAreReadAndWrittenByName)
{
    // Case and accents are ignored here too, but an unknown or empty text does not keep the old
    // value as it does for a month: it stores 1, the status named "Engagé".
    struct Case {
        const char* text;
        OpStatus status;
    } cases[] = {{"pointe", 2}, {"Point\x8E", 2}, {"PR\x83VU", 0}, {"engage", 1}, {"", 1}, {"Annul\x8E", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 0xAA is no known status, so the 1 expected for an unknown text must really have been
        // written.
        operation.status = 0xAA;
        SetText(op, &operation, kStatus, c.text);
        EXPECT_EQ(Val(operation.status), c.status);
    }
    // The position in the array is the stored value: 0, 1 and 2.
    const char* names[] = {"Pr\x8Evu", "Engag\x8E", "Point\x8E"};
    for (OpStatus status = 0; status <= 2; ++status) {
        operation.status = status;
        EXPECT_EQ(GetText(op, &operation, kStatus), names[status]);
    }
    // A status that names none leaves the caller's text as it was.
    operation.status = 5;
    PStr text("avant");
    op.GetProperty(&operation, kStatus, text.bytes);
    EXPECT_EQ(text.Text(), "avant");
}

TEST_F(OpDataStructureTest, ReferencesAreReadAndWrittenByTheNamesOfTheirRecords)
{
    PropertiesCompte::Add(compte.categories, 7, "Loyer");
    operation.categorie = 0;
    SetText(op, &operation, kCategory, "Loyer");
    EXPECT_EQ(Val(operation.categorie), 7);
    EXPECT_EQ(GetText(op, &operation, kCategory), "Loyer");

    // A name the list lacks adds a record of default values under it.
    SetText(op, &operation, kCategory, "Vacances");
    ASSERT_TRUE(compte.categories.ResourceExists(PStr("Vacances")));
    EXPECT_EQ(Val(operation.categorie), compte.categories.GetResourceID(PStr("Vacances")));
    // The buffer is filled with 0x5A before the read, so a byte that GetResource left out would
    // show up in the comparison with a default record.
    Categorie added{}, fresh{};
    std::memset(static_cast<void*>(&added), 0x5A, sizeof added);
    compte.categories.GetResource(operation.categorie, &added);
    EXPECT_EQ(std::memcmp(&added, &fresh, sizeof added), 0);
    EXPECT_EQ(compte.categories.GetResourcesCount(), 2);

    // An empty text clears the reference to 0 and adds no nameless record, so the count stays at
    // 2.
    SetText(op, &operation, kCategory, "");
    EXPECT_EQ(Val(operation.categorie), 0);
    EXPECT_EQ(compte.categories.GetResourcesCount(), 2);

    // An ID whose record has gone from the list reads as an empty text, not as an error.
    operation.categorie = 7;
    compte.categories.RemoveResource(7);
    EXPECT_EQ(GetText(op, &operation, kCategory), "");

    // Every reference property names its own list, in both kinds of line.
    struct Case {
        short index;
        CPResourceSet* set;
        std::size_t opOffset;
        std::size_t splitOffset;  // 0: not a split-line property
    } cases[] = {
        {5, &compte.categories, offsetof(Operation, categorie), offsetof(SousOperation, categorie)},
        {6, &compte.affectations, offsetof(Operation, affectation), offsetof(SousOperation, affectation)},
        {7, &compte.tiers, offsetof(Operation, tiers), offsetof(SousOperation, tiers)},
        {8, &compte.affaires, offsetof(Operation, affaire), offsetof(SousOperation, affaire)},
        {10, &compte.modes, offsetof(Operation, mode), 0},
        {13, &compte.tvas, offsetof(Operation, tva), offsetof(SousOperation, tva)},
        {21, &compte.titres, offsetof(Operation, titre), 0},
    };
    // Each turn writes a name that its list does not hold yet, for instance "Nom 7" for index 7,
    // so the write has to add a record. The ID stored at the given offset must then lead to that
    // name in the expected list, which fails if a property uses another list or another field.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const std::string name = "Nom " + std::to_string(c.index);
        Operation o;
        SetText(op, &o, c.index, name);
        short id = 0;
        // The ID is copied out byte by byte because a field of a packed record may be misaligned
        // for a short.
        std::memcpy(&id, reinterpret_cast<unsigned char*>(&o) + c.opOffset, 2);
        ASSERT_NE(id, 0);
        PStr stored;
        EXPECT_EQ(Bytes(c.set->GetResourceName(id, stored.bytes)), name);
        EXPECT_EQ(GetText(op, &o, c.index), name);
        // Properties 10 and 21 are undefined for the remainder, so it reads them as empty even
        // though the operation holds an ID there.
        EXPECT_EQ(GetText(remainder, &o, c.index), c.index == 10 || c.index == 21 ? "" : name);
        if (c.splitOffset) {
            SousOperation s;
            SetText(sousOp, &s, c.index, name);
            short splitID = 0;
            std::memcpy(&splitID, reinterpret_cast<unsigned char*>(&s) + c.splitOffset, 2);
            EXPECT_EQ(splitID, id);  // found, not added again
        }
    }
}

TEST_F(OpDataStructureTest, SplitLinesAndTheRemainderHaveOnlyTheirOwnProperties)
{
    split.header.creation = 123456;
    const SousOperation before = split;
    EXPECT_EQ(GetText(sousOp, &split, kDate), "");
    // The text is a valid date, so the record stays unchanged because the property is undefined
    // and not because the text is refused. Writing an undefined property does nothing and throws
    // nothing.
    SetText(sousOp, &split, kDate, "01/02/2024");
    SetText(sousOp, &split, kStatus, "Pr\x8Evu");
    EXPECT_EQ(GetText(sousOp, &split, kStatus), "");
    EXPECT_EQ(std::memcmp(&split, &before, sizeof split), 0);

    // The currency code has no text form, in either kind of line.
    operation.deviseOrigine = 'EUR ';
    split.deviseOrigine = 'USD ';
    EXPECT_EQ(GetText(op, &operation, kCurrency), "");
    EXPECT_EQ(GetText(sousOp, &split, kCurrency), "");
    // The record holds another currency than the one written, so that a write that did take effect
    // would be seen.
    SetText(op, &operation, kCurrency, "USD");
    EXPECT_EQ(Val(operation.deviseOrigine), DeviseCode('EUR '));

    // What the split lines leave of the operation; it is never written.
    operation.montant = 100;
    // The remainder is the amount less the split total: 100 - 60 = 40, shown with two decimals and
    // the French comma.
    operation.montantSousOp = 60;
    EXPECT_EQ(GetText(remainder, &operation, kAmount), "40,00");
    const Operation kept = operation;
    SetText(remainder, &operation, kAmount, "12,00");
    // An unreadable amount throws 9 on a stored number, as the VAT amount shows in the next test.
    // Here it must pass silently, since a throw would end the test.
    SetText(remainder, &operation, kAmount, "pas un nombre");
    // The 5 serves twice: as the binary value whose write must be ignored, then as the old content
    // that the read has to replace with 40.
    double value = 5;
    remainder.SetProperty(&operation, kAmount, static_cast<void*>(&value));
    EXPECT_EQ(std::memcmp(&operation, &kept, sizeof operation), 0);
    remainder.GetProperty(&operation, kAmount, static_cast<void*>(&value));
    EXPECT_EQ(value, 40.0);
}

TEST_F(OpDataStructureTest, TextsBooleansDatesAndNumbersFollowTheGenericRules)
{
    // The label field has 100 bytes, one for the Pascal length and 99 for characters, so 120
    // characters are cut to 99. The cheque number has 8 bytes and keeps 7 characters in the same
    // way.
    const std::string label(120, 'x');
    SetText(op, &operation, kLabel, label);
    EXPECT_EQ(GetText(op, &operation, kLabel), label.substr(0, 99));
    SetText(sousOp, &split, kLabel, label);
    EXPECT_EQ(Bytes(split.libelle), label.substr(0, 99));
    SetText(op, &operation, kCheque, "1234567890");
    EXPECT_EQ(Bytes(operation.noCheque), "1234567");

    // Only an empty text and exactly "Non" mean false. Unlike month and status names, the match
    // depends on case, so "non" and "NON" are true, as is any other text tried here.
    struct Bool {
        const char* text;
        Boolean value;
    } bools[] = {{"Non", 0}, {"", 0}, {"non", 1}, {"NON", 1}, {"Oui", 1}, {"x", 1}};
    for (const Bool& b : bools) {
        SCOPED_TRACE(b.text);
        // 7 is neither result, which shows that the setter stores a plain 0 or 1.
        operation.fictive = 7;
        SetText(op, &operation, kVoid, b.text);
        EXPECT_EQ(Val(operation.fictive), b.value);
    }

    // The end of the month in February, on any day of it.
    for (int day : {1, 14, 28}) {
        SetToday(day, 2, 2027);
        SetText(op, &operation, kDate, "F/M/A");
        EXPECT_EQ(CPGetDayOfMonth(operation.date), 28);
        EXPECT_EQ(CPGetMonth(operation.date), 2);
        EXPECT_EQ(CPGetYear(operation.date), 2027);
    }
    // 2028 is a leap year, so the month ends on the 29th. The setter also rewrites the caller's
    // buffer with the date it worked out, and SetText returns that buffer.
    SetToday(29, 2, 2028);
    EXPECT_EQ(SetText(op, &operation, kDate, "F/M/A"), "29/2/2028");

    // A date or an amount that does not read keeps the old value.
    const CPDate date = operation.date;
    // The setters report an unreadable text by throwing a bare short, 9. Comparing the field
    // afterwards shows that it was not altered before the throw.
    EXPECT_EQ(BareCodeOf([&] { SetText(op, &operation, kDate, "31/13/2027"); }), 9);
    EXPECT_EQ(Val(operation.date), date);
    operation.montantTva = 3.5;
    EXPECT_EQ(BareCodeOf([&] { SetText(op, &operation, kVatAmount, "trois"); }), 9);
    EXPECT_EQ(Val(operation.montantTva), 3.5);
    // One decimal is enough on input, while the output has two and no separator between the
    // thousands.
    SetText(op, &operation, kVatAmount, "-1234,5");
    EXPECT_EQ(Val(operation.montantTva), -1234.5);
    EXPECT_EQ(GetText(op, &operation, kVatAmount), "-1234,50");
}

TEST_F(OpDataStructureTest, BinaryMonthAndStatusTouchOnlyTheirOwnBytes)
{
    // Only the first two bytes hold the month, low byte first. The 0xEE bytes behind them are
    // bait: a setter that copied the 256 bytes the description gives as size would spill them over
    // the fields after the month.
    std::vector<unsigned char> value(264, 0xEE);
    value[0] = 3;
    value[1] = 0;
    std::memset(static_cast<void*>(&operation), 0x11, sizeof operation);
    Operation expected = operation;
    expected.mois = 3;
    // The pointer type picks the overload: void* passes a binary value, unsigned char* a Pascal
    // string. The vector's data is unsigned char*, so without the cast these bytes would be taken
    // as text.
    op.SetProperty(&operation, kMonth, static_cast<void*>(value.data()));
    EXPECT_EQ(std::memcmp(&operation, &expected, sizeof operation), 0);
    value[0] = 2;
    expected.status = 2;
    op.SetProperty(&operation, kStatus, static_cast<void*>(value.data()));
    EXPECT_EQ(std::memcmp(&operation, &expected, sizeof operation), 0);

    std::vector<unsigned char> read(264, 0xEE);
    op.GetProperty(&operation, kMonth, static_cast<void*>(read.data()));
    EXPECT_EQ(read[0], 3);
    EXPECT_EQ(read[1], 0);
    // The third byte must be untouched: a binary read of the month gives two bytes, not the
    // described 256.
    EXPECT_EQ(read[2], 0xEE);
    op.GetProperty(&operation, kStatus, static_cast<void*>(read.data()));
    EXPECT_EQ(read[0], 2);
    EXPECT_EQ(read[1], 0);
}

TEST_F(OpDataStructureTest, InPlaceConversionsSwapIdsAndConvertOnlyRealTexts)
{
    // The ID has two different bytes, so that a swap is visible: 0x0102 becomes 0x0201.
    PropertiesCompte::Add(compte.categories, 0x0102, "Caf\x8E");
    operation.categorie = 0x0102;
    operation.mois = 0x0003;
    operation.status = 2;
    operation.sousOpsNbr = 0x0005;
    SetPascal(operation.libelle, "\x8Et\x8E");
    const Operation original = operation;

    op.EndianSwap(&operation);
    EXPECT_EQ(Val(operation.categorie), 0x0201);
    EXPECT_EQ(Val(operation.mois), 0x0300);
    EXPECT_EQ(Val(operation.status), 2);
    EXPECT_EQ(Val(operation.sousOpsNbr), 0x0500);
    EXPECT_EQ(Val(operation.date), CPByteSwap(original.date));
    // Swapping twice must restore every byte, so no field may be swapped by one call and missed by
    // the other.
    op.EndianSwap(&operation);
    EXPECT_EQ(std::memcmp(&operation, &original, sizeof operation), 0);

    // The label is converted; the category keeps its ID and no category is
    // named after a converted text.
    op.MacToWin(&operation);
    EXPECT_EQ(Bytes(operation.libelle), "\xE9t\xE9");
    // The conversion between platforms changes the byte order as well as the texts, which is why
    // the ID 0x0102 now appears as 0x0201.
    EXPECT_EQ(Val(operation.categorie), 0x0201);
    op.WinToMac(&operation);
    EXPECT_EQ(std::memcmp(&operation, &original, sizeof operation), 0);
    EXPECT_EQ(compte.categories.GetResourcesCount(), 1);

    // The remainder's computed amount is not in the record: nothing moves for it.
    operation.montant = 100;
    const Operation withAmount = operation;
    remainder.EndianSwap(&operation);
    remainder.EndianSwap(&operation);
    EXPECT_EQ(std::memcmp(&operation, &withAmount, sizeof operation), 0);
}

TEST_F(OpDataStructureTest, StreamFormCarriesReferencesMonthsAndStatusesAsTexts)
{
    PropertiesCompte::Add(compte.categories, 4, "Loyer");
    PropertiesCompte::Add(compte.modes, 9, "Ch\x8Fque");
    operation.date = CPGetDate(3, 5, 2024);
    operation.categorie = 4;
    operation.mode = 9;
    operation.mois = 11;
    operation.status = 0;
    operation.montant = -812.25;
    SetPascal(operation.libelle, "Loyer de mai");
    const CPDataEncoding encodings[] = {CPDataEncoding(), CPMacPowerPCEncoding(), CPWindowsEncoding()};
    for (const CPDataEncoding& encoding : encodings) {
        CPHandleStream stream(true, true);
        op.DataToStream(&operation, stream, encoding);
        // The marker stands at the end after writing, so it has to go back to the start before the
        // record can be read.
        stream.SetMarker(0, kCPFromStart);
        Operation read;
        // Month and status start from values other than the 11 and 0 written, so a field that the
        // stream did not restore is noticed.
        read.mois = 1;
        read.status = 1;
        op.StreamToData(stream, &read, encoding);
        // Reader and writer must agree on the length of every property in each encoding; leftover
        // bytes mean that they do not.
        EXPECT_EQ(stream.GetRemainingLength(), 0u);
        EXPECT_EQ(Val(read.date), Val(operation.date));
        EXPECT_EQ(Val(read.categorie), 4);
        EXPECT_EQ(Val(read.mode), 9);
        EXPECT_EQ(Val(read.mois), 11);
        EXPECT_EQ(Val(read.status), 0);
        EXPECT_EQ(Val(read.montant), -812.25);
        EXPECT_EQ(Bytes(read.libelle), "Loyer de mai");
    }
    // The names were looked up and matched to the existing records on all three passes; a failed
    // match would have added a record and raised the counts.
    EXPECT_EQ(compte.categories.GetResourcesCount(), 1);
    EXPECT_EQ(compte.modes.GetResourcesCount(), 1);
}

// Every property, binary and text, and every conversion, on a record that
// ends where its allocation ends: the sanitizer build reports any overrun.
template <class Record>
void ExerciseAtTheEndOfItsBuffer(CPDataStructure& structure, const Record& source)
{
    auto buffer = std::make_unique<unsigned char[]>(sizeof(Record));
    void* record = buffer.get();
    std::memcpy(record, &source, sizeof(Record));
    for (short index = 1; index <= structure.GetNbOfProperties(); ++index) {
        SCOPED_TRACE(index);
        // 264 bytes are more than the largest described value of 256, so the value buffer has room
        // for any property.
        std::vector<unsigned char> value(264, 0);
        structure.GetProperty(record, index, static_cast<void*>(value.data()));
        structure.SetProperty(record, index, static_cast<void*>(value.data()));
        PStr text;
        structure.GetProperty(record, index, text.bytes);
        // Only a thrown short is caught, and it must be 9. Any other exception leaves the function
        // and fails the test.
        try {
            structure.SetProperty(record, index, text.bytes);
        } catch (short code) {
            EXPECT_EQ(code, 9);  // a value with no text that reads back (no date)
        }
    }
    // The results of these conversions are not compared: they run one after another on the same
    // bytes, and what counts is which memory they touch.
    structure.EndianSwap(record);
    structure.MacWinSwap(record);
    structure.MacToWin(record);
    structure.WinToMac(record);
    CPHandleStream stream(true, true);
    structure.DataToStream(record, stream, CPMacPowerPCEncoding());
    stream.SetMarker(0, kCPFromStart);
    structure.StreamToData(stream, record, CPMacPowerPCEncoding());
}

TEST_F(OpDataStructureTest, NoPropertyReachesPastTheEndOfItsRecord)
{
    ORVOpData207Structure op207(compte);
    Operation full;
    // With every byte 0xFF, a text claims 255 characters in a field that may hold far fewer, such
    // as the 100-byte label, and IDs and months are out of range. Code that relied on the length
    // byte alone would run past the field.
    std::memset(static_cast<void*>(&full), 0xFF, sizeof full);
    // The numbers and dates get real values again, since eight 0xFF bytes read as a double are not
    // a number.
    full.montant = 10;
    full.montantSousOp = 4;
    full.montantTva = full.montantOrigine = full.quantity = 1;
    full.date = full.datePointe = CPGetDate(1, 1, 2024);
    SousOperation fullSplit;
    std::memset(static_cast<void*>(&fullSplit), 0xFF, sizeof fullSplit);
    fullSplit.montant = fullSplit.montantTva = fullSplit.montantOrigine = 2;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // The first pass uses default records, the second the filled ones, so both empty and
        // extreme contents go through each description.
        Operation o = pass == 0 ? Operation() : full;
        SousOperation s = pass == 0 ? SousOperation() : fullSplit;
        ExerciseAtTheEndOfItsBuffer(op, o);
        ExerciseAtTheEndOfItsBuffer(op207, o);
        ExerciseAtTheEndOfItsBuffer(remainder, o);
        ExerciseAtTheEndOfItsBuffer(sousOp, s);
    }
}

}  // namespace
