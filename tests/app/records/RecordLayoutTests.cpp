/*
 * Checks the field tables that drive the encoding and decoding of packed records. A small sample
 * record is pushed through the table functions and its bytes are compared with expected ones:
 * swapping, text conversion, date shifting and damaged lengths. The last part decodes the same
 * random bytes twice, once by the tables and once by the written-out decoding or a record's own
 * Decode, and wants identical results. The expected bytes assume a little-endian machine.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "app/records/ORVOperation.h"
#include "app/records/ORVRecordLayout.h"
#include "app/records/ORVRecordTables.h"
#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// A record with one field of every kind.
#pragma pack(push, 1)
struct Sample {
    short count = 0;
    unsigned char text[8] = {};
    // This byte and the next are in no table entry, so the table functions must pass over them. It
    // also lies right behind the text, where it would reveal a write past the field's end.
    unsigned char flag = 0;
    unsigned char pad = 0;
    CPDate when = 0;
    double amount = 0;
    DeviseCode devise = 0;
    short months[3] = {};
};
#pragma pack(pop)
// 2 + 8 + 1 + 1 + 4 + 8 + 4 + 6 bytes. Without the packing, the alignment of the double could add
// bytes at the end.
static_assert(sizeof(Sample) == 34);

// Listed by rising offset, as ORVFieldsFit demands. The months form one entry whose elements are
// swapped one by one.
constexpr ORVField kSampleFields[] = {
    ORV_FIELD(Sample, count, kORVInteger),    ORV_FIELD(Sample, text, kORVText),
    ORV_FIELD(Sample, when, kORVDate),        ORV_FIELD(Sample, amount, kORVDouble),
    ORV_FIELD(Sample, devise, kORVUnswapped), ORV_FIELD(Sample, months, kORVInteger),
};
// Evaluated by the compiler, so a table that does not match the struct stops the build.
static_assert(ORVFieldsFit(kSampleFields, sizeof(Sample)));

Sample MakeSample()
{
    Sample s;
    // The numbers are chosen with unequal bytes, so that a missing or doubled swap changes the
    // record.
    s.count = 0x0102;
    SetPascal(s.text, "Caf\x8E");  // "Café" in Mac Roman
    s.flag = 0x77;
    s.when = 0xC0000001;
    s.amount = -12.5;
    s.devise = 'EUR ';
    s.months[0] = 1;
    s.months[2] = 0x0A0B;
    return s;
}

TEST(RecordLayout, FieldTablesAreChecked)
{
    // Each entry gives offset, size, kind and element size. A field at 10 of 8 bytes ends at 18
    // and overruns a record of 16. Six bytes hold three shorts, but five leave half a short over.
    // A text of one byte has room only for its length.
    struct Case {
        const char* what;
        std::vector<ORVField> fields;
        std::size_t size;
        bool fits;
    } cases[] = {
        {"sound", {{0, 2, kORVInteger, 2}, {2, 8, kORVText, 8}, {10, 4, kORVDate, 4}}, 14, true},
        {"past the end", {{10, 8, kORVDouble, 8}}, 16, false},
        {"overlapping", {{0, 4, kORVInteger, 4}, {2, 2, kORVInteger, 2}}, 8, false},
        {"out of order", {{4, 2, kORVInteger, 2}, {0, 2, kORVInteger, 2}}, 8, false},
        {"three-byte integer", {{0, 3, kORVInteger, 3}}, 4, false},
        {"text without room", {{0, 1, kORVText, 1}}, 4, false},
        {"array of shorts", {{0, 6, kORVInteger, 2}}, 6, true},
        {"ragged array", {{0, 5, kORVInteger, 2}}, 6, false},
        {"double of four bytes", {{0, 4, kORVDouble, 4}}, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ORVFieldsFit(c.fields, c.size), c.fits) << c.what;
}

TEST(RecordLayout, ByteSwapReversesNumbersAndLeavesTheRest)
{
    Sample s = MakeSample();
    // Numbers are reversed element by element, so months turns into 00 01, 00 00, 00 0A 0B and not
    // into six bytes in reverse order.
    ORVByteSwapFields(&s, kSampleFields);
    std::vector<unsigned char> b = BytesOf(s);
    std::vector<unsigned char> expected = {
        0x01, 0x02,                                // count
        4,    'C',  'a',  'f',  0x8E, 0,    0, 0,  // text
        0x77, 0,                                   // flag, pad
        0xC0, 0x00, 0x00, 0x01,                    // when
        0xC0, 0x29, 0,    0,    0,    0,    0, 0,  // -12.5
        ' ',  'R',  'U',  'E',                     // 'EUR ' as the machine holds it
        0x00, 0x01, 0x00, 0x00, 0x0A, 0x0B,        // months
    };
    EXPECT_EQ(b, expected);
    // Swapping is its own inverse, so a second pass must restore the sample, including the bytes
    // that no entry covers.
    ORVByteSwapFields(&s, kSampleFields);
    EXPECT_EQ(BytesOf(s), BytesOf(MakeSample()));
}

TEST(RecordLayout, EncodeAndDecodeRoundTripInTheStoredEncodings)
{
    const struct {
        const char* name;
        CPDataEncoding encoding;
    } presets[] = {
        {"native", CPDataEncoding()},
        {"resource fork", CPMacPowerPCEncoding()},
        {"property list", CPMacIntelEncoding()},
        {"windows", CPWindowsEncoding()},
        {"big-endian windows", CPDataEncoding(kCPBigEndianIntegers, kCPWindowsStrings, kCP1970Dates)},
    };
    for (const auto& preset : presets) {
        Sample s = MakeSample();
        ORVEncodeFields(&s, kSampleFields, preset.encoding);
        // The same record without a date. Zero has to come back as zero, whichever year the
        // encoding counts its dates from.
        Sample zero = MakeSample();
        zero.when = 0;
        ORVEncodeFields(&zero, kSampleFields, preset.encoding);
        EXPECT_EQ(std::memcmp(&s.devise, &zero.devise, 4), 0) << preset.name;
        // The currency must keep the machine's own bytes in each encoding, the big-endian ones
        // included.
        DeviseCode devise = 'EUR ';
        EXPECT_EQ(std::memcmp(&s.devise, &devise, 4), 0) << preset.name;

        ORVDecodeFields(&s, kSampleFields, preset.encoding);
        EXPECT_EQ(BytesOf(s), BytesOf(MakeSample())) << preset.name;
        ORVDecodeFields(&zero, kSampleFields, preset.encoding);
        EXPECT_EQ(zero.when, 0u) << preset.name;
    }
}

TEST(RecordLayout, EncodeConvertsTextsAndDatesBeforeSwapping)
{
    Sample s = MakeSample();
    ORVEncodeFields(&s, kSampleFields, CPDataEncoding(kCPBigEndianIntegers, kCPWindowsStrings, kCP1970Dates));
    EXPECT_EQ(Bytes(s.text), "Caf\xE9");  // é in Windows Latin 1
    CPDate stored;
    // Copied out bytewise, because the encoded field holds swapped bytes in a packed record.
    // Undoing the swap must give the date less the 2082844800 seconds between 1904 and 1970;
    // swapping before subtracting would give another number.
    std::memcpy(&stored, &s.when, 4);
    EXPECT_EQ(CPByteSwap(stored), 0xC0000001u - 2082844800u);
}

TEST(RecordLayout, MultiByteTextsAreCutOnWholeCharacters)
{
    // The field has 8 bytes, one of them the length, which leaves 7. Five letters and a two-byte é
    // fill it exactly; with six letters the é would need an eighth byte and is dropped whole. Four
    // two-byte units need 8 bytes, so three are kept and one byte stays unused.
    struct Case {
        const char* what;
        std::string text;  // Mac Roman
        CPDataStringEncoding encoding;
        std::string stored;
    } cases[] = {
        {"fits in utf-8", "abcde\x8E", kCPUTF8Strings, "abcde\xC3\xA9"},
        {"é would straddle the end", "abcdef\x8E", kCPUTF8Strings, "abcdef"},
        {"three-byte character", "abcde\xDB", kCPUTF8Strings, "abcde"},  // € is E2 82 AC
        {"two-byte units", "abcd", kCPUnicodeStrings, std::string("a\0b\0c\0", 6)},
    };
    for (const Case& c : cases) {
        Sample s;
        SetPascal(s.text, c.text);
        ORVEncodeFields(&s, kSampleFields, CPDataEncoding(kCPLittleEndianIntegers, c.encoding, kCP1904Dates));
        EXPECT_EQ(Bytes(s.text), c.stored) << c.what;
    }
}

TEST(RecordLayout, DamagedLengthIsClampedToTheField)
{
    Sample s = MakeSample();
    // Far more than the 7 bytes that follow. Decoding must cut the length down and not touch the
    // flag behind the text.
    s.text[0] = 200;
    ORVDecodeFields(&s, kSampleFields, CPMacPowerPCEncoding());
    EXPECT_EQ(s.text[0], 7);
    EXPECT_EQ(s.flag, 0x77);

    unsigned char out[256];
    s.text[0] = 255;
    // Reading a text field limits the length by itself, without a decoding pass before it.
    EXPECT_EQ(ORVReadTextField(s.text, sizeof s.text, out)[0], 7);
}

// The written-out decoding of the files' own encoding gives, byte for
// byte, what the tables' decoding gives: for the sample's fields of every
// kind and for the records decoded that way, on random bytes (damaged
// lengths, NaNs and all).
// Random bytes, and a copy of them decoded by `tables` in turn.
template <std::size_t N>
void RandomBytesDecodedByTables(std::mt19937& random, std::initializer_list<ORVFieldTable> tables,
                                unsigned char (&bytes)[N], unsigned char (&byTables)[N])
{
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(random());
    std::memcpy(byTables, bytes, N);
    // The tables work on the same buffer one after the other, so they must not share a field: a
    // number swapped twice would be back where it started.
    for (const ORVFieldTable& table : tables)
        ORVDecodeFields(byTables, table, CPMacPowerPCEncoding());
}

// The fields come twice: as a template argument for the written-out decoding, and as an ordinary
// one for the table-driven decoding it is measured against.
template <const auto& Fields, class Record>
void ExpectBothDecodingsAlike(std::mt19937& random, ORVFieldTable tables)
{
    for (int run = 0; run < 200; ++run) {
        unsigned char bytes[sizeof(Record)];
        unsigned char byTable[sizeof(Record)];
        RandomBytesDecodedByTables(random, {tables}, bytes, byTable);
        ORVDecodeReversedFields<Fields>(bytes);
        ASSERT_EQ(std::memcmp(bytes, byTable, sizeof bytes), 0) << "run " << run;
    }
}

// The tables of a record as its source lists them, by name, in order.
std::vector<ORVFieldTable> TablesOf(const char* record)
{
    // Stays empty for an unknown name, which the caller has to check before it takes the first
    // table.
    std::vector<ORVFieldTable> found;
    for (const ORVRecordFieldTable& table : ORVOperationFieldTables())
        if (std::string(table.record) == record)
            found.push_back(table.fields);
    return found;
}

// A whole record decoded by its Decode and by its tables (the header's,
// then the record's own).
template <class Record>
void ExpectRecordDecodingsAlike(std::mt19937& random, const char* name)
{
    const std::vector<ORVFieldTable> header = TablesOf("CompteDataHeader");
    const std::vector<ORVFieldTable> own = TablesOf(name);
    // These checks leave the function early; without them front() would be called on an empty
    // vector.
    ASSERT_FALSE(header.empty());
    ASSERT_FALSE(own.empty());
    for (int run = 0; run < 200; ++run) {
        unsigned char bytes[sizeof(Record)];
        unsigned char byTable[sizeof(Record)];
        // When the record is the header itself, both lists give the same table. Applying it twice
        // would swap the numbers back, so it runs once.
        if (own.front().data() != header.front().data())
            RandomBytesDecodedByTables(random, {header.front(), own.front()}, bytes, byTable);
        else
            RandomBytesDecodedByTables(random, {own.front()}, bytes, byTable);
        Record record;
        // The random bytes replace what the constructor set, so that Decode starts from exactly
        // the input the tables had.
        std::memcpy(static_cast<void*>(&record), bytes, sizeof bytes);
        record.Decode(CPMacPowerPCEncoding());
        ASSERT_EQ(std::memcmp(&record, byTable, sizeof bytes), 0) << name << ", run " << run;
    }
}

TEST(RecordLayout, TheFilesEncodingDecodesWrittenOutAsByTheTable)
{
    // Reversal serves only when integers, texts and dates all have the files' form. The last two
    // encodings keep big-endian integers and change just the dates or just the texts, and each is
    // enough to rule it out.
    EXPECT_TRUE(ORVDecodesByReversal(CPMacPowerPCEncoding()));
    EXPECT_FALSE(ORVDecodesByReversal(CPMacIntelEncoding()));
    EXPECT_FALSE(ORVDecodesByReversal(CPDataEncoding(kCPBigEndianIntegers, kCPMacRomanStrings, kCP1970Dates)));
    EXPECT_FALSE(ORVDecodesByReversal(CPDataEncoding(kCPBigEndianIntegers, kCPUTF8Strings, kCP1904Dates)));
    // The fixed seed makes a failing run repeatable. The generator is shared by the calls below,
    // so their order decides which bytes each one gets.
    std::mt19937 random(11);
    ExpectBothDecodingsAlike<kSampleFields, Sample>(random, kSampleFields);
    ExpectRecordDecodingsAlike<CompteDataHeader>(random, "CompteDataHeader");
    ExpectRecordDecodingsAlike<Operation>(random, "Operation");
    ExpectRecordDecodingsAlike<SousOperation>(random, "SousOperation");
}

}  // namespace
