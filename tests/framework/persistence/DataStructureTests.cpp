/*
 * Checks how a structure description moves values between a raw record in memory and other forms:
 * text, a tagged stream, and the same record converted in place. The fixture sets French
 * separators and a fixed today and clears one shared record, which the tests reach through Get and
 * Set by property numbers that start at 1. The stream tests write, rewind and read back. The last
 * tests do without the fixture: two work on a resource set in memory, where a record goes by its
 * identifier and its name belongs to the set.
 */
#include "framework/core/CPDate.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPStream.h"
#include "system/LocaleFormat.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// French calendar and separators, today 14 March 2024.
class DataStructureTest : public CalendarFixture {
protected:
    void SetUp() override
    {
        CalendarFixture::SetUp();
        SetLocaleSeparatorsForTesting({",", "\xC2\xA0"});
        // The reset follows the change of separators, here as in TearDown and in the locale loop,
        // so that the next amount is parsed with the new pair.
        CPResetSystemSeparatorsForTesting();
        SetToday(14, 3, 2024);
        // Tests set just the fields they need and rely on zero elsewhere; a zero date, for
        // example, reads as an empty text.
        std::memset(&record, 0, sizeof record);
    }
    void TearDown() override
    {
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        CalendarFixture::TearDown();
    }

    std::string Get(short index)
    {
        // A fresh buffer for each read, so that a result cannot be left over from an earlier one.
        PStr text;
        return Bytes(structure.GetProperty(static_cast<void*>(&record), index, text.bytes));
    }
    // Sets from `text` and gives the text as the setter left it.
    std::string Set(short index, const std::string& text)
    {
        // The setter needs a writable copy because it may rewrite the text: "J/M/A" comes back as
        // "14/3/2024".
        PStr buffer(text);
        structure.SetProperty(static_cast<void*>(&record), index, buffer.bytes);
        return buffer.Text();
    }

    TableStructure structure{SampleProperties()};
    Sample record;
};

// Must follow the order of the sample description, starting at 1: kLabel is 7 and kCount 9, the
// numbers the lookup test finds. A property added in the middle shifts the constants after it.
enum : short { kFlag = 1, kLetter, kDate, kKind, kTotal, kAmount, kLabel, kRef, kCount, kColor, kCode };

TEST_F(DataStructureTest, TextFormsReadAndWriteEachType)
{
    struct Case {
        short index;
        std::string text;
        std::string readBack;
    } cases[] = {
        {kFlag, "Oui", "Oui"},
        {kFlag, "Non", "Non"},
        {kFlag, "non", "Oui"},  // only the exact "Non" is false
        {kFlag, "", "Non"},
        {kLetter, "xyz", "x"},
        {kKind, "7", "7"},
        {kKind, "300", "44"},  // kept in one byte
        {kTotal, "-123456", "-123456"},
        {kAmount, "1234,5", "1234,50"},
        {kLabel, "Loyer d'avril", "Loyer d'avril"},
        {kRef, "-12", "-12"},
        {kCount, "70000", "4464"},  // kept in 16 bits
        {kColor, "12", ""},
        {kCode, "ABCD", ""},
        {kDate, "", ""},
        {0, "1", ""},
        {12, "1", ""},
    };
    // The rows share one record, so a row can show a change: the flag still reads "Oui" when the
    // empty text turns it to "Non". 300 keeps its low 8 bits, 300 - 256 = 44, and 70000 its low
    // 16, 70000 - 65536 = 4464. Colour and code have no text form, and 0 and 12 lie just outside
    // the eleven properties; setting these raises nothing and they read as empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Set(c.index, c.text);
        EXPECT_EQ(Get(c.index), c.readBack);
    }
}

TEST_F(DataStructureTest, ATextIsCutToTheFieldAndNumbersThatDoNotReadLeaveTheRecord)
{
    Set(kLabel, std::string(40, 'a'));
    // The first byte of the field is the length, so the cut must bring it down from 40 to 31 along
    // with the characters.
    EXPECT_EQ(record.label[0], 31);
    EXPECT_EQ(Get(kLabel), std::string(31, 'a'));

    Set(kAmount, "12,5");
    // The whole text is judged before the field is written, so the refusal with error 9 leaves the
    // 12.5 stored just above.
    EXPECT_EQ(BareCode([&] { Set(kAmount, "douze"); }), 9);
    EXPECT_EQ(double(record.amount), 12.5);
}

TEST_F(DataStructureTest, AnAmountFromAFileReadsWithEitherDecimalSignWhateverTheLocale)
{
    // Exchange files hold the writer's decimal sign: "2,50" from a French
    // machine, "2.50" from another one.
    for (const auto& locale : {std::pair<const char*, const char*>{",", "\xC2\xA0"}, {".", ","}}) {
        SCOPED_TRACE(locale.first);
        SetLocaleSeparatorsForTesting({locale.first, locale.second});
        CPResetSystemSeparatorsForTesting();
        for (const char* text : {"2,50", "2.50", " 2,5 "}) {
            Set(kAmount, text);
            EXPECT_EQ(double(record.amount), 2.5) << text;
        }
        // A plain space groups thousands under both locales, although neither of them names it as
        // its separator.
        Set(kAmount, "1 234,5");
        EXPECT_EQ(double(record.amount), 1234.5);
        // Never read in part.
        for (const char* text : {"2,50x", "2-50", "1.234,5", "1,234.5"}) {
            // A trailing letter, a minus inside the number, or both decimal signs at once refuse
            // the whole text, so the field keeps 1234.5 from above instead of a partial 2.5.
            EXPECT_EQ(BareCode([&] { Set(kAmount, text); }), 9) << text;
            EXPECT_EQ(double(record.amount), 1234.5) << text;
        }
    }
}

// F and E give the last day of the month, J and D today's day, M today's month, A and Y today's
// year. The last day depends on the other two parts: in "F/M/A" today gives March 2024, and F then
// stands for 31.
TEST_F(DataStructureTest, DateLettersStandForPartsOfToday)
{
    struct Case {
        std::string text;
        std::string replaced;
        int day, month, year;
    } cases[] = {
        {"F/2/2024", "29/2/2024", 29, 2, 2024}, {"E/2/2023", "28/2/2023", 28, 2, 2023},
        {"F/4/2024", "30/4/2024", 30, 4, 2024}, {"J/M/A", "14/3/2024", 14, 3, 2024},
        {"D/M/Y", "14/3/2024", 14, 3, 2024},    {"F/M/A", "31/3/2024", 31, 3, 2024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Set(kDate, c.text), c.replaced);
        EXPECT_EQ(CPGetDayOfMonth(record.date), c.day);
        EXPECT_EQ(CPGetMonth(record.date), c.month);
        EXPECT_EQ(CPGetYear(record.date), c.year);
    }
    // The record still holds 31 March 2024 from the last row, and a date that cannot exist must
    // leave it so.
    CPDate before = record.date;
    EXPECT_EQ(BareCode([&] { Set(kDate, "32/13/2024"); }), 9);
    EXPECT_EQ(CPDate(record.date), before);
}

// Names compare byte for byte in Mac Roman, where 0x8E is é, so a small l or an e without its
// accent finds nothing.
TEST_F(DataStructureTest, PropertiesAreFoundByExactNameAndByIdentifier)
{
    unsigned int index = 0;
    EXPECT_TRUE(structure.FindPropertyIndex(PStr("Libell\x8E"), &index));
    EXPECT_EQ(index, 7u);
    EXPECT_FALSE(structure.FindPropertyIndex(PStr("libell\x8E"), &index));
    EXPECT_FALSE(structure.FindPropertyIndex(PStr("Libelle"), &index));
    EXPECT_TRUE(structure.FindProperty('cont', &index));
    EXPECT_EQ(index, 9u);
    EXPECT_FALSE(structure.FindProperty('none', &index));

    unsigned int identifier, type, size;
    int offset;
    // An index past the end raises nothing: the four outputs are still filled, with the unknown
    // mark and zeros, so a caller has to look at the identifier.
    structure.GetPropertyInfos(99, &identifier, &type, &offset, &size);
    EXPECT_EQ(identifier, kCPUnknownProperty);
    EXPECT_EQ(type, kCPUnknownProperty);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(size, 0u);
}

// Gives values that show a conversion: 513 is 0x0201, whose two bytes differ, -70000 does not fit
// in 16 bits, and é has another code in Windows characters. The record is cleared first, so that
// padding and the unused end of the label are equal when whole records are compared with memcmp.
Sample FilledSample()
{
    Sample s;
    std::memset(&s, 0, sizeof s);
    s.flag = 1;
    s.letter = static_cast<char>(0x8E);  // é
    s.date = CPGetDate(15, 6, 2021);
    s.kind = 200;
    s.total = -70000;
    s.amount = 1234.56;
    s.label[0] = 5;
    std::memcpy(s.label + 1, "\x8Et\x8E !", 5);
    s.ref = -3;
    s.count = 513;
    s.color[0] = 0x1234;
    s.code = 'ABCD';
    return s;
}

TEST_F(DataStructureTest, StreamFormRoundTripsInEveryEncoding)
{
    // The last encoding mixes Mac byte order with Windows strings and dates, which shows that the
    // three choices act independently.
    const CPDataEncoding encodings[] = {CPDataEncoding(), CPMacPowerPCEncoding(), CPWindowsEncoding(),
                                        CPDataEncoding(kCPBigEndianIntegers, kCPWindowsStrings, kCP1970Dates)};
    for (const CPDataEncoding& encoding : encodings) {
        // Packs the three choices into one number, so that a failure tells which encoding was in
        // use.
        SCOPED_TRACE(int(encoding.fIntegerEncoding) * 100 + encoding.fStringEncoding * 10 + encoding.fDateEncoding);
        Sample original = FilledSample();
        CPHandleStream stream(true, true);
        structure.DataToStream(&original, stream, encoding);
        stream.SetMarker(0, kCPFromStart);
        Sample read;
        std::memset(&read, 0, sizeof read);
        structure.StreamToData(stream, &read, encoding);
        // Types without a stream value ('colr', 'code') are not carried.
        original.color[0] = 0;
        original.code = 0;
        EXPECT_EQ(std::memcmp(&read, &original, sizeof read), 0);
        // The reader must stop exactly at the end of the record, or whatever follows it in a
        // larger stream would be misread.
        EXPECT_EQ(stream.GetRemainingLength(), 0u);
    }
}

TEST_F(DataStructureTest, StreamFormLayoutInBigEndian)
{
    // A row gives name, identifier, type, offset in the record and size.
    TableStructure two({{"A", 'shrt', 'shrt', 0, 2}, {"B", 'date', 'date', 2, 4}});
    unsigned char rec[6] = {0x02, 0x01, 0, 0, 0, 0};
    CPDate date = 3000000000u;
    // The date lies at offset 2, which is not aligned for four bytes, so it is copied rather than
    // assigned through a pointer.
    std::memcpy(rec + 2, &date, 4);
    CPHandleStream stream(true, true);
    two.DataToStream(rec, stream, CPWindowsEncoding());
    two.DataToStream(rec, stream, CPMacPowerPCEncoding());
    std::vector<unsigned char> bytes(stream.GetLength());
    stream.SetMarker(0, kCPFromStart);
    stream.ReadData(bytes.data(), unsigned(bytes.size()));
    // One record takes 26 bytes: the count (4), then for each property its identifier and type (8)
    // and its value, 2 for the short and 4 for the date. The short value thus starts at 12, the
    // date at 22, and the second record at 26.
    ASSERT_EQ(bytes.size(), 2u * (4 + 8 + 2 + 8 + 4));
    // Little-endian, 1970 dates: the count, codes as they lie in memory.
    unsigned int code = 'shrt';
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 4), (std::vector<unsigned char>{2, 0, 0, 0}));
    EXPECT_EQ(std::memcmp(bytes.data() + 4, &code, 4), 0);
    EXPECT_EQ(bytes[12], 0x02);
    std::uint32_t stored;
    std::memcpy(&stored, bytes.data() + 22, 4);
    EXPECT_EQ(stored, 3000000000u - 2082844800u);
    // Big-endian: the count and values swapped, the codes not.
    const unsigned char* big = bytes.data() + 26;
    EXPECT_EQ(std::vector<unsigned char>(big, big + 4), (std::vector<unsigned char>{0, 0, 0, 2}));
    EXPECT_EQ(std::memcmp(big + 4, &code, 4), 0);
    EXPECT_EQ(big[12], 0x01);
    EXPECT_EQ(big[13], 0x02);
}

TEST_F(DataStructureTest, StreamReaderKeepsOnlyKnownPropertiesOfTheSameType)
{
    // Written by a description with one more property and another type for
    // 'totl'; read by the sample description.
    TableStructure writer({{"X", 'xtra', 'long', 0, 4},
                           {"T", 'totl', 'shrt', 4, 2},
                           {"N", 'cont', 'shrt', 6, 2},
                           {"L", 'labl', 'pstr', 8, 10}});
    // In memory order: 16 for 'xtra', 5 for 'totl', 0x2A = 42 for 'cont', then a string of length
    // 3, "abc".
    unsigned char source[18] = {0x10, 0, 0, 0, 0x05, 0, 0x2A, 0, 3, 'a', 'b', 'c'};
    CPHandleStream stream(true, true);
    writer.DataToStream(source, stream, CPMacPowerPCEncoding());
    // Its four bytes are equal, so it reads the same in either byte order. It comes back intact
    // only if the reader steps over the values it drops by their exact size.
    stream.WriteLong(0x7A7A7A7A);  // what follows the record
    stream.SetMarker(0, kCPFromStart);

    record.total = 99;
    structure.StreamToData(stream, &record, CPMacPowerPCEncoding());
    // The short 5 was stored under 'totl', but the type differs from the reader's own, so the
    // value is dropped and 99 stays.
    EXPECT_EQ(int(record.total), 99);
    EXPECT_EQ(int(record.count), 42);
    EXPECT_EQ(Get(kLabel), "abc");
    unsigned int next = 0;
    stream.ReadLong(&next);
    EXPECT_EQ(next, 0x7A7A7A7Au);
}

TEST_F(DataStructureTest, InPlaceConversions)
{
    Sample s = FilledSample();
    Sample original = s;
    structure.EndianSwap(&s);
    EXPECT_EQ(int(s.total), CPByteSwap(std::int32_t(original.total)));
    EXPECT_EQ(CPDate(s.date), CPByteSwap(CPDate(original.date)));
    EXPECT_EQ(short(s.ref), CPByteSwap(short(original.ref)));
    EXPECT_EQ(short(s.count), CPByteSwap(short(original.count)));
    EXPECT_EQ(int(s.color[0]), 0x3412);
    // Amounts, four-character codes and strings keep their bytes; integers, dates and colour
    // components are swapped.
    EXPECT_EQ(double(s.amount), double(original.amount));
    EXPECT_EQ(unsigned(s.code), unsigned(original.code));
    EXPECT_EQ(std::memcmp(s.label, original.label, sizeof s.label), 0);
    // Swapping is its own inverse, so a second pass must give back the first record to the byte.
    structure.EndianSwap(&s);
    EXPECT_EQ(std::memcmp(&s, &original, sizeof s), 0);

    structure.MacToWin(&s);
    EXPECT_EQ(int(s.total), CPByteSwap(std::int32_t(original.total)));
    EXPECT_EQ(s.label[1], 0xE9);  // é in Windows characters
    structure.WinToMac(&s);
    EXPECT_EQ(std::memcmp(&s, &original, sizeof s), 0);
}

TEST(ResourceStructure, PropertyOneIsTheRecordNameKeptByTheSet)
{
    CPMemoryResourceStorage storage;
    EntrySet set(storage);
    set.AddResource(5, PStr("Loyer"), MakeEntry(0, 0, ""), nullptr);
    EntryStructure structure(&set);

    unsigned int identifier, type, size;
    int offset;
    structure.GetPropertyInfos(1, &identifier, &type, &offset, &size);
    EXPECT_EQ(identifier, unsigned('name'));
    EXPECT_EQ(type, kCPPStringProperty);
    // The name does not lie in the record, hence the offset of -1. The size of 256 is that of a
    // length byte and 255 characters.
    EXPECT_EQ(offset, -1);
    EXPECT_EQ(size, 256u);
    PStr name;
    EXPECT_EQ(Bytes(structure.GetPropertyName(1, name)), "Nom");

    // For the name property the untyped pointer leads to the resource identifier, a short, and not
    // to an entry. A pointer to an entry would have its first bytes taken for an identifier.
    short id = 5;
    EXPECT_EQ(Bytes(structure.GetProperty(static_cast<void*>(&id), 1, name.bytes)), "Loyer");
    structure.SetProperty(static_cast<void*>(&id), 1, PStr("Charges").bytes);
    EXPECT_EQ(Bytes(set.GetResourceName(5, name)), "Charges");
    short missing = 9;
    // The buffer still holds "Charges" from the check above, so the empty result is no leftover.
    EXPECT_EQ(Bytes(structure.GetProperty(static_cast<void*>(&missing), 1, name.bytes)), "");
}

TEST(ResourceStructure, RecordsOfASetByName)
{
    CPMemoryResourceStorage storage;
    EntrySet set(storage);
    set.AddResource(5, PStr("Loyer"), MakeEntry(1, 2, "x"), nullptr);
    // No properties are needed: these calls go between a name and an identifier through the set
    // alone.
    TableStructure structure({});

    short id = -1;
    PStr name("Loyer");
    structure.SetProperty(set, name.bytes, &id, false, nullptr);
    EXPECT_EQ(id, 5);
    PStr other("Eau");
    // Without leave to create, an unknown name gives identifier 0 and adds nothing, and no default
    // record is needed.
    structure.SetProperty(set, other.bytes, &id, false, nullptr);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(set.GetResourcesCount(), 1);

    Entry defaults = MakeEntry(77, 0, "");
    // With leave to create, the new record starts as a copy of the defaults, as the amount of 77
    // shows.
    structure.SetProperty(set, other.bytes, &id, true, &defaults);
    ASSERT_NE(id, 0);
    Entry added;
    set.GetResource(id, &added);
    EXPECT_EQ(int(added.amount), 77);
    PStr read;
    EXPECT_EQ(Bytes(structure.GetProperty(set, id, read.bytes)), "Eau");
    EXPECT_EQ(Bytes(structure.GetProperty(set, short(99), read.bytes)), "");
    PStr empty;
    // An empty name gives 0 even when creation is allowed.
    structure.SetProperty(set, empty.bytes, &id, true, &defaults);
    EXPECT_EQ(id, 0);
}

TEST(DataPropertyAccessor, ForwardsToItsProperty)
{
    TableStructure structure(SampleProperties());
    CPDataPropertyAccessor accessor(structure, 9);
    Sample s{};
    EXPECT_EQ(accessor.GetType(), kCPShortProperty);
    EXPECT_EQ(accessor.GetSize(), 2u);
    accessor.SetProperty(&s, PStr("321"));
    // Receives the raw value, so it must have the two bytes that GetSize reports.
    short value = 0;
    accessor.GetValue(&s, &value);
    EXPECT_EQ(value, 321);
}

}  // namespace
