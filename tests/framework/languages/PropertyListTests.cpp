/*
 * Checks property lists in memory: typed values in dictionaries and arrays, dates, nested
 * containers, and the conversion of packed records and resource sets to dictionaries and back.
 * Values go in through AddValue or AddDateValue, or through AddData, which picks a conversion by a
 * four-character type code; the getters and GetData bring them back. Tests often preset the
 * receiving variable or record, so that a value left alone can be told from one written. Each test
 * starts with its own list and new root dictionary, under the fixture's French separators and time
 * zone.
 */
#include "framework/core/CPException.h"
#include "framework/languages/CPPropertyList.h"

#include "framework/core/CPDate.h"
#include "framework/core/CPString.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/languages/FormuleTestSupport.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

class PropertyListTest : public FrenchCalendarTest {
protected:
    CPPropertyList list;
    // The root is made by the list, so it must stay declared after it: members are initialised in
    // the order of their declaration.
    CPPlistDictionaryRef root = list.MakeNew();
};

// Packed fields, copied out before comparing.
template <class T>
T Value(T field)
{
    // The test macros take their arguments by reference, which a packed, possibly unaligned field
    // does not allow; the parameter passed by value is an aligned copy.
    return field;
}

TEST_F(PropertyListTest, DictionaryValuesAndTheirGetters)
{
    EXPECT_EQ(list.GetRoot(), root);
    list.AddValue(root, PStr("text"), PStr("Caf\x8E"));
    list.AddValue(root, PStr("short"), short{-3});
    list.AddValue(root, PStr("int"), 70000);
    list.AddValue(root, PStr("double"), 2.75);
    list.AddValue(root, PStr("flag"), true);
    list.AddValue(root, PStr("numeric"), PStr("  12.5 kg"));
    list.AddValue(root, PStr("yes"), PStr("yes"));
    list.AddValue(root, PStr("seven"), PStr("7"));
    list.AddValue(root, PStr("zero"), PStr("0"));
    list.AddValue(root, PStr("long"), PStr(std::string(255, 'x')));

    PStr text("kept");
    EXPECT_TRUE(list.GetDictionaryValue(root, PStr("text"), text));
    EXPECT_EQ(Bytes(text), "Caf\x8E");
    EXPECT_TRUE(list.GetDictionaryValue(root, PStr("long"), text));
    // The text went in with 255 characters and comes back with 254, the most this getter gives.
    EXPECT_EQ(Bytes(text), std::string(254, 'x'));
    PStr untouched("kept");
    EXPECT_FALSE(list.GetDictionaryValue(root, PStr("int"), untouched)) << "a number is not a text";
    EXPECT_FALSE(list.GetDictionaryValue(root, PStr("Text"), untouched)) << "keys keep their case";
    EXPECT_EQ(Bytes(untouched), "kept");

    short s = 99;
    int i = 99;
    EXPECT_TRUE(list.GetDictionaryValue(root, PStr("short"), &s));
    EXPECT_EQ(s, -3);
    EXPECT_TRUE(list.GetDictionaryValue(root, PStr("int"), &s));
    // 70000 does not fit in 16 bits: what remains is 70000 - 65536 = 4464, and the call still
    // succeeds.
    EXPECT_EQ(s, static_cast<short>(70000)) << "cut to the target's width";
    EXPECT_TRUE(list.GetDictionaryValue(root, PStr("double"), &i));
    // The decimals are dropped, not rounded: 2.75 gives 2.
    EXPECT_EQ(i, 2);
    i = 99;
    EXPECT_FALSE(list.GetDictionaryValue(root, PStr("seven"), &i)) << "a text is not a number here";
    EXPECT_EQ(i, 99);

    struct RealCase {
        const char* key;
        bool found;
        double value;
    };
    // Unlike the integer getter, the real getter also reads texts: it skips leading spaces and
    // stops at the first character that is not part of the number, so "  12.5 kg" gives 12.5. A
    // text without a number counts as found and gives 0; only an absent key leaves the -1 in
    // place.
    for (const RealCase& c :
         {RealCase{"double", true, 2.75}, RealCase{"int", true, 70000}, RealCase{"numeric", true, 12.5},
          RealCase{"yes", true, 0}, RealCase{"absent", false, -1}}) {
        double value = -1;
        EXPECT_EQ(list.GetDictionaryValue(root, PStr(c.key), &value), c.found) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }

    struct BoolCase {
        const char* key;
        bool found;
        bool value;
    };
    // A number other than 0 is true, and so are the texts "yes" and "7". Any text that is present
    // counts as found, even "Café", which reads as false; the return value tells about the key and
    // not about the content.
    for (const BoolCase& c : {BoolCase{"flag", true, true}, BoolCase{"double", true, true}, BoolCase{"yes", true, true},
                              BoolCase{"seven", true, true}, BoolCase{"zero", true, false},
                              BoolCase{"text", true, false}, BoolCase{"absent", false, false}}) {
        bool value = false;
        EXPECT_EQ(list.GetDictionaryValue(root, PStr(c.key), &value), c.found) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }

    EXPECT_TRUE(list.HasKey(root, PStr("flag")));
    list.DeleteValue(root, PStr("flag"));
    EXPECT_FALSE(list.HasKey(root, PStr("flag")));
    // The answer is 0 although the key is present, so 0 must not be read as a missing key.
    EXPECT_EQ(list.GetDictionaryValueType(root, PStr("text")), 0u);
}

TEST_F(PropertyListTest, NestedContainersAndKeys)
{
    CPPlistDictionaryRef child = list.AddDictionary(root, PStr("child"), 4);
    list.AddValue(child, PStr("a"), 1);
    // The number given at creation adds no items: this array is made with 2 but starts empty,
    // which is why the dictionary added to it below becomes item 1.
    CPPlistArrayRef array = list.AddArray(root, PStr("array"), 2);
    EXPECT_EQ(list.GetDictionaryDictionary(root, PStr("child")), child);
    EXPECT_EQ(list.GetDictionaryArray(root, PStr("array")), array);
    EXPECT_EQ(list.GetDictionaryArray(root, PStr("child")), nullptr);
    EXPECT_EQ(list.GetDictionaryDictionary(root, PStr("absent")), nullptr);

    CPPlistDictionaryRef shared = list.MakeDictionary(1);
    list.AddDictionary(root, PStr("shared"), shared);
    list.AddDictionary(array, shared);
    // The value is added after the dictionary was placed in both containers, so finding it through
    // the array proves that they hold the same object.
    list.AddValue(shared, PStr("late"), PStr("seen"));
    PStr text;
    EXPECT_TRUE(list.GetDictionaryValue(list.GetArrayDictionary(array, 1), PStr("late"), text))
        << "containers are shared, not copied";

    CPArray_T<unsigned char[256]> keys;
    list.GetDictionaryKeys(root, keys);
    ASSERT_EQ(keys.GetNumItems(), 3u);
    unsigned char key[256];
    keys.GetArrayItem(1, &key);
    EXPECT_EQ(Bytes(key), "array");

    // The array still holds three keys from the call above; they must be replaced and not added
    // to.
    list.GetDictionaryKeys(list.MakeDictionary(0), keys);
    EXPECT_EQ(keys.GetNumItems(), 0u) << "an empty dictionary empties the keys";

    // Null containers answer nothing and change nothing.
    EXPECT_EQ(list.AddDictionary(CPPlistDictionaryRef(), PStr("x"), 1), nullptr);
    EXPECT_EQ(list.GetArrayCount(nullptr), 0);
    EXPECT_FALSE(list.HasKey(nullptr, PStr("x")));
}

TEST_F(PropertyListTest, ArrayValuesAndTheirGetters)
{
    // Items are numbered from 1 in the order they are added: 2.5 is item 1, the empty inner array
    // is item 7, and 0 and 8 are already outside.
    CPPlistArrayRef array = list.MakeArray(8);
    list.AddValue(array, 2.5);
    list.AddValue(array, PStr("y"));
    list.AddValue(array, 1L);
    list.AddValue(array, short{-70});
    list.AddValue(array, PStr("12abc"));
    list.AddValue(array, true);
    list.AddArray(array, 0);
    EXPECT_EQ(list.GetArrayCount(array), 7);
    EXPECT_EQ(list.GetArrayType(array), 0u);

    double d = 0;
    EXPECT_TRUE(list.GetArrayValue(array, 1, &d));
    EXPECT_EQ(d, 2.5);
    bool b = false;
    EXPECT_TRUE(list.GetArrayValue(array, 2, &b));
    EXPECT_TRUE(b);
    // Item 3 is the number 1, yet it reads as false here, whereas the dictionary getter takes a
    // number such as 2.75 as true.
    EXPECT_TRUE(list.GetArrayValue(array, 3, &b));
    EXPECT_FALSE(b) << "only the text Y counts as true";
    long l = 0;
    EXPECT_TRUE(list.GetArrayValue(array, 1, &l));
    EXPECT_EQ(l, 2);
    // The array's integer getter accepts a text and reads its leading digits, "12abc" giving 12;
    // the dictionary's integer getter refuses texts.
    EXPECT_TRUE(list.GetArrayValue(array, 5, &l));
    EXPECT_EQ(l, 12);
    short s = 0;
    EXPECT_TRUE(list.GetArrayValue(array, 4, &s));
    EXPECT_EQ(s, -70);
    PStr text("kept");
    EXPECT_FALSE(list.GetArrayValue(array, 1, text));
    EXPECT_TRUE(list.GetArrayValue(array, 2, text));
    EXPECT_EQ(Bytes(text), "y");
    EXPECT_FALSE(list.GetArrayValue(array, 7, &l)) << "a container has no number";
    EXPECT_NE(list.GetArrayArray(array, 7), nullptr);
    EXPECT_EQ(list.GetArrayDictionary(array, 7), nullptr);

    for (int index : {0, 8, -1}) {
        double untouched = 9;
        EXPECT_FALSE(list.GetArrayValue(array, index, &untouched)) << index;
        EXPECT_EQ(untouched, 9);
    }

    // Deleting outside the range changes nothing. Deleting item 1 moves the others down, so "y"
    // passes from 2 to 1.
    list.DeleteValue(array, 8);
    list.DeleteValue(array, 0);
    EXPECT_EQ(list.GetArrayCount(array), 7);
    list.DeleteValue(array, 1);
    EXPECT_EQ(list.GetArrayCount(array), 6);
    EXPECT_TRUE(list.GetArrayValue(array, 1, text));
    EXPECT_EQ(Bytes(text), "y");
}

TEST_F(PropertyListTest, DatesKeepTheirDay)
{
    // CPGetDate gives noon, since seven hours more make 19:00. The time of day is not kept: the
    // date reads back as noon of the same day.
    const CPDate newYearsEve = CPGetDate(31, 12, 2024) + 7 * 3600 + 25;  // 19:00:25
    list.AddDateValue(root, PStr("date"), newYearsEve);
    list.AddDateValue(root, PStr("none"), 0);
    CPPlistArrayRef array = list.AddArray(root, PStr("dates"), 1);
    list.AddDateValue(array, CPGetDate(1, 3, 2024));
    // An instant a CPDate cannot hold reads as no value.
    root->Set("far", CPPlistDate{4102444800.0});  // 2100
    root->Set("huge", CPPlistDate{1e300});
    root->Set("nan", CPPlistDate{std::nan("")});

    unsigned int date = 1;
    EXPECT_TRUE(list.GetDictionaryDateValue(root, PStr("date"), &date));
    EXPECT_EQ(date, CPGetDate(31, 12, 2024));
    EXPECT_EQ(CPGetDayOfMonth(date), 31);
    EXPECT_TRUE(list.GetDictionaryDateValue(root, PStr("none"), &date));
    EXPECT_EQ(date, 0u) << "no date stays no date";
    EXPECT_TRUE(list.GetArrayDateValue(array, 1, &date));
    EXPECT_EQ(date, CPGetDate(1, 3, 2024));
    // The marker 5 must survive all the refused reads below, which shows that a failed getter
    // writes nothing.
    date = 5;
    for (const char* key : {"far", "huge", "nan"})
        EXPECT_FALSE(list.GetDictionaryDateValue(root, PStr(key), &date)) << key;
    EXPECT_FALSE(list.GetDictionaryDateValue(root, PStr("dates"), &date));
    EXPECT_EQ(date, 5u);
}

TEST_F(PropertyListTest, FieldsRoundTripThroughTheFieldForms)
{
    Sample sample{};
    sample.flag = 1;
    sample.letter = '\x8E';
    sample.date = CPGetDate(15, 6, 2023);
    sample.kind = 200;
    sample.total = -123456;
    sample.amount = 12.5;
    SetPascal(sample.label, "Dupr\x8E");
    sample.ref = 42;
    sample.count = -2;
    sample.code = 'num ';
    // The description drives the loop: each entry gives the key, the type code, and the offset and
    // size of the field in the record, so every described field passes through its own conversion.
    for (const PropertySpec& p : SampleProperties())
        list.AddData(root, p.identifier, p.type, &sample, p.offset, p.size);
    EXPECT_FALSE(list.HasKey(root, PStr("colr"))) << "a type without a form stores nothing";
    EXPECT_TRUE(list.HasKey(root, PStr("ref "))) << "keys are the codes' four characters";

    Sample back{};
    // With every byte at 0x5A, a field that GetData skips is easy to recognise: the two bytes of a
    // colour part then read 0x5A5A.
    std::memset(&back, 0x5A, sizeof back);
    for (const PropertySpec& p : SampleProperties())
        list.GetData(root, p.identifier, p.type, &back, p.offset, p.size);
    EXPECT_EQ(back.flag, 1);
    EXPECT_EQ(back.letter, '\x8E');
    EXPECT_EQ(Value(back.date), Value(sample.date));
    EXPECT_EQ(back.kind, 200);
    EXPECT_EQ(Value(back.total), -123456);
    EXPECT_EQ(Value(back.amount), 12.5);
    EXPECT_EQ(Bytes(back.label), "Dupr\x8E");
    EXPECT_EQ(Value(back.ref), 42);
    EXPECT_EQ(Value(back.count), -2);
    EXPECT_EQ(Value(back.code), static_cast<std::uint32_t>('num '));
    EXPECT_EQ(Value(back.color[0]), 0x5A5A) << "no form, field untouched";
    EXPECT_EQ(Value(back.total), -123456);

    // An enum changes its own byte only; a long text is cut to the field;
    // an absent key leaves the field alone.
    Sample neighbours{};
    // The fill 0x11 surrounds the fields under test, so a write of the wrong width shows in the
    // bytes next to them.
    std::memset(&neighbours, 0x11, sizeof neighbours);
    list.GetData(root, 'kind', 'enum', &neighbours, offsetof(Sample, kind), 1);
    EXPECT_EQ(neighbours.kind, 200);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(&neighbours)[offsetof(Sample, kind) - 1], 0x11);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(&neighbours)[offsetof(Sample, kind) + 1], 0x11);
    list.AddValue(root, PStr("labl"), PStr(std::string(40, 'z')));
    // The field has 32 bytes and the length byte takes one, so 31 of the 40 characters remain. The
    // reference checked below must still hold its fill, which shows that the text did not run over
    // it.
    list.GetData(root, 'labl', 'pstr', &neighbours, offsetof(Sample, label), 32);
    EXPECT_EQ(Bytes(neighbours.label), std::string(31, 'z'));
    EXPECT_EQ(Value(neighbours.ref), 0x1111);
    list.GetData(root, 'none', 'long', &neighbours, offsetof(Sample, total), 4);
    EXPECT_EQ(Value(neighbours.total), 0x11111111);
}

TEST_F(PropertyListTest, BooleansStoredEitherWayReadBackThroughTheFieldForm)
{
    struct Case {
        const char* text;
        unsigned char expected;
    };
    for (const Case& c : {Case{"Oui", 1}, Case{"1", 1}, Case{"yes", 1}, Case{"Non", 0}, Case{"", 0}}) {
        list.AddData(root, 'flag', 'bool', PStr(c.text));
        // Starting from 9 shows that false is really written as 0 and not just left over from
        // before.
        unsigned char field = 9;
        list.GetData(root, 'flag', 'bool', &field, 0, 1);
        EXPECT_EQ(field, c.expected) << c.text;
    }
    // Here the texts are stored as they are, without the conversion of AddData, so it is GetData
    // that has to recognise them as true.
    for (const char* stored : {"y", "O", "1"}) {
        list.AddValue(root, PStr("flag"), PStr(stored));
        unsigned char field = 0;
        list.GetData(root, 'flag', 'bool', &field, 0, 1);
        EXPECT_EQ(field, 1) << stored;
    }
}

TEST_F(PropertyListTest, TextFormsAndAbsentKeys)
{
    struct Case {
        unsigned int type;
        const char* stored;  // given to the text form of AddData
        const char* read;    // what the text form of GetData gives
        const char* absent;  // what it gives for an absent key ("=" for unchanged)
    };
    // Some types come back in one fixed form: "Oui" becomes "Y" and "1234,5" becomes "1234,50",
    // with two decimals and no thousands space. For an absent key the numeric types give a zero
    // and the date an empty text, while characters, codes and texts leave the variable unchanged.
    // The type 'colr' has no text form, so it empties the text even though a value was given.
    const Case cases[] = {
        {'bool', "Oui", "Y", "N"},
        {'char', "x", "x", "="},
        {'code', "TEXT", "TEXT", "="},
        {'date', "31/12/24", "31/12/24", ""},
        {'date', "", "", ""},
        {'enum', "200", "200", "0"},
        {'long', "-123456", "-123456", "0"},
        {'num ', "1234,5", "1234,50", "0,00"},
        {'pstr', "Dupr\x8E", "Dupr\x8E", "="},
        {'rsid', "7", "7", "0"},
        {'shrt', "-2", "-2", "0"},
        {'colr', "1", "", ""},
    };
    for (const Case& c : cases) {
        // A new dictionary for each row keeps the value of one type from being read under the same
        // key by the next.
        CPPlistDictionaryRef dictionary = list.MakeDictionary(1);
        list.AddData(dictionary, 'prop', c.type, PStr(c.stored));
        PStr text("previous");
        list.GetData(dictionary, 'prop', c.type, text);
        EXPECT_EQ(Bytes(text), c.read) << Bytes(CPDataTypeString(c.type));
        PStr absent("previous");
        list.GetData(dictionary, 'none', c.type, absent);
        // The marker is compared as a std::string because comparing two character pointers would
        // compare addresses and not characters.
        EXPECT_EQ(Bytes(absent), std::string(c.absent) == "=" ? "previous" : c.absent)
            << Bytes(CPDataTypeString(c.type));
    }
}

// A number property is a number as a whole or it is refused with its
// message, never stored nor read as 0 or as the number it starts with.
TEST_F(PropertyListTest, ANumberPropertyThatIsNoNumberIsRefused)
{
    unsigned char prefix[256];
    // The expected message is taken from the program's own strings, so the test does not depend on
    // its wording, only on the key and the refused text added after it.
    const std::string refused = Bytes(CPStrGet(258, 11, prefix));
    for (const char* text : {"12a", "1,2,3", "--1", "1e3"}) {
        SCOPED_TRACE(text);
        CPPlistDictionaryRef dictionary = list.MakeDictionary(1);
        // The exception is caught by hand because its message is checked too; without an
        // exception, ADD_FAILURE marks the test as failed.
        try {
            list.AddData(dictionary, 'amnt', 'num ', PStr(text));
            ADD_FAILURE() << "stored";
        } catch (const CPException& error) {
            EXPECT_EQ(Bytes(error.GetErrorStr()), refused + " (amnt : \xC7" + text + "\xC8)");
        }
        // The refusal must come before anything is stored, so no key may be left behind.
        EXPECT_FALSE(list.HasKey(dictionary, PStr("amnt")));
    }
    // Stored as a text by someone else: read neither into a field nor as a
    // text; the field keeps what it held.
    for (const char* stored : {"12a", "", "douze"}) {
        SCOPED_TRACE(stored);
        list.AddValue(root, PStr("amnt"), PStr(stored));
        double field = 7;
        // The 'num ' form is stricter than the plain real getter: that one reads "  12.5 kg" as
        // 12.5, while here "12a" throws, and so does an empty text.
        EXPECT_THROW(list.GetData(root, 'amnt', 'num ', &field, 0, sizeof field), CPException);
        EXPECT_EQ(field, 7);
        PStr text("previous");
        EXPECT_THROW(list.GetData(root, 'amnt', 'num ', text), CPException);
    }
    // A text that is a number as a whole reads as that number.
    list.AddValue(root, PStr("amnt"), PStr(" -12.5 "));
    double field = 7;
    list.GetData(root, 'amnt', 'num ', &field, 0, sizeof field);
    EXPECT_EQ(field, -12.5);
}

TEST_F(PropertyListTest, WholeRecordsRoundTripThroughTheirDescription)
{
    TableStructure description(SampleProperties());
    // The second pass uses a false flag and no date, values that are all zero and could be lost on
    // the way if they were taken for missing ones.
    for (const unsigned char flag : {1, 0}) {
        Sample sample{};
        sample.flag = flag;
        sample.letter = 'q';
        sample.date = flag ? CPGetDate(15, 6, 2023) : 0;
        sample.kind = 3;
        sample.total = 99;
        sample.amount = -4.25;
        SetPascal(sample.label, "Martin");
        sample.ref = 5;
        sample.count = 6;
        sample.color[0] = 0x1234;
        CPPlistDictionaryRef dictionary = list.MakeDictionary(12);
        list.AddData(dictionary, &sample, description);

        Sample back{};
        // The receiving record starts with the opposite flag and another date, so both must really
        // be overwritten, also by 0. The colour keeps its own value because its type is not
        // converted.
        back.flag = !flag;
        back.date = CPGetDate(1, 1, 2020);
        back.color[0] = 0x4321;
        list.GetData(dictionary, &back, description);
        EXPECT_EQ(back.flag, flag);
        EXPECT_EQ(back.letter, 'q');
        EXPECT_EQ(Value(back.date), Value(sample.date)) << "a record without a date keeps none";
        EXPECT_EQ(back.kind, 3);
        EXPECT_EQ(Value(back.total), 99);
        EXPECT_EQ(Value(back.amount), -4.25);
        EXPECT_EQ(Bytes(back.label), "Martin");
        EXPECT_EQ(Value(back.ref), 5);
        EXPECT_EQ(Value(back.count), 6);
        EXPECT_EQ(Value(back.color[0]), 0x4321) << "a type without a text form is not set";
    }
}

TEST_F(PropertyListTest, ModifiedDataStoresOnlyRealChanges)
{
    TableStructure description(SampleProperties());
    Sample previous{};
    SetPascal(previous.label, "dupont");
    previous.total = 10;
    // The record starts as an exact copy, so the only differences are those made below.
    Sample record = previous;
    SetPascal(record.label, "Dupont");  // a case change alone
    CPPlistDictionaryRef dictionary = list.MakeDictionary(12);
    list.AddModifiedData(dictionary, &record, &previous, description);
    // Texts are compared without regard to case, so "dupont" and "Dupont" count as equal and the
    // dictionary stays empty.
    EXPECT_EQ(dictionary->Count(), 0u);

    record.total = 11;
    SetPascal(record.label, "Durand");
    list.AddModifiedData(dictionary, &record, &previous, description);
    // Only the total, 10 against 11, and the label, "dupont" against "Durand", differ; the other
    // fields are equal and get no key.
    EXPECT_EQ(dictionary->Count(), 2u);
    PStr text;
    EXPECT_TRUE(list.GetDictionaryValue(dictionary, PStr("labl"), text));
    EXPECT_EQ(Bytes(text), "Durand");
    int total = 0;
    EXPECT_TRUE(list.GetDictionaryValue(dictionary, PStr("totl"), &total));
    EXPECT_EQ(total, 11);
}

TEST_F(PropertyListTest, ResourceSetsGiveOneDictionaryPerRecord)
{
    // The set is built on the storage and the description on the set, so this order of declaration
    // matters: they are destroyed in reverse, each before what it relies on.
    CPMemoryResourceStorage storage;
    EntrySet set(storage, 'CATE');
    EntryStructure description(&set);
    Entry food = MakeEntry(120, 3, "courses");
    Entry rent = MakeEntry(-800, 0, "loyer");
    set.AddResource(5, PStr("Alimentation"), &food, sizeof food, nullptr);
    set.AddResource(2, PStr("Loyer"), &rent, sizeof rent, nullptr);

    list.AddResourceSet(root, description, PStr("categories"));
    // Without a name the array goes under the set's own name. Both calls describe the same
    // records, so the two arrays must be equal.
    list.AddResourceSet(root, description, nullptr);
    unsigned char setName[256];
    set.GetResourceSetName(setName);
    CPPlistArrayRef named = list.GetDictionaryArray(root, PStr("categories"));
    CPPlistArrayRef byDefault = list.GetDictionaryArray(root, setName);
    ASSERT_TRUE(named);
    ASSERT_TRUE(byDefault);
    EXPECT_TRUE(CPPlistEqual(named, byDefault));
    ASSERT_EQ(list.GetArrayCount(named), 2);

    // The dictionaries follow the order in which the records were added, not their numbers: 5 came
    // first, so item 2 is record 2.
    CPPlistDictionaryRef second = list.GetArrayDictionary(named, 2);
    short id = 0;
    EXPECT_TRUE(list.GetDictionaryValue(second, PStr("id"), &id));
    EXPECT_EQ(id, 2);
    PStr text;
    EXPECT_TRUE(list.GetDictionaryValue(second, PStr("name"), text));
    EXPECT_EQ(Bytes(text), "Loyer");
    int amount = 0;
    EXPECT_TRUE(list.GetDictionaryValue(second, PStr("amnt"), &amount));
    EXPECT_EQ(amount, -800);
    EXPECT_TRUE(list.GetDictionaryValue(second, PStr("note"), text));
    EXPECT_EQ(Bytes(text), "loyer");

    // And back into the set through the description.
    set.SetResource(2, MakeEntry(0, 0, "effac\x8E"));
    // With this description the data argument points to a resource number and not to a record:
    // GetData writes into record 2 of the set itself, and the result is fetched from the set.
    short target = 2;
    list.GetData(second, &target, description);
    Entry restored;
    set.GetResource(2, &restored);
    EXPECT_EQ(Value(restored.amount), -800);
    EXPECT_EQ(Bytes(restored.note), "loyer");
}

}  // namespace
