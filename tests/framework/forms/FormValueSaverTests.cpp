/*
 * Checks how a saver of form values keeps records by key, exchanges them with the preferences, and
 * stores named archives of the whole table. An in-memory preferences class stands behind the
 * saver, so a test can seed a value, let the saver load or save, and then look at the exact type
 * and bytes that arrived. Values saved by key reach that store after SaveValues or SaveArchives,
 * not before. The byte-level tests fix the archive layout: name, record count, record size, then
 * records of 536 bytes.
 */
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPPreferences.h"
#include "framework/core/CPString.h"
#include "framework/forms/CPFormValueSavers.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace {

std::string Key(const unsigned char* key)
{
    return Bytes(key);
}

std::string Text(const unsigned char* text)
{
    return Bytes(text);
}

// Preferences kept in memory; every write is counted.
class MemoryPreferences : public CPPreferences {
public:
    using Value = std::variant<bool, int, double, std::string, std::vector<unsigned char>>;

    MemoryPreferences() : CPPreferences(CPString("test")) {}

    bool WritePreference(const unsigned char* key, bool value) override { return Put(key, value); }
    bool WritePreference(const unsigned char* key, int value) override { return Put(key, value); }
    bool WritePreference(const unsigned char* key, double value) override { return Put(key, value); }
    bool WritePreference(const unsigned char* key, const unsigned char* text) override { return Put(key, Text(text)); }
    bool WritePreference(const unsigned char* key, const void* bytes, unsigned int size) override
    {
        const auto* begin = static_cast<const unsigned char*>(bytes);
        return Put(key, std::vector<unsigned char>(begin, begin + size));
    }

    bool ReadPreference(const unsigned char* key, bool defaultValue, bool* out) override
    {
        return Get(key, defaultValue, out);
    }
    bool ReadPreference(const unsigned char* key, int defaultValue, int* out) override
    {
        return Get(key, defaultValue, out);
    }
    bool ReadPreference(const unsigned char* key, double defaultValue, double* out) override
    {
        return Get(key, defaultValue, out);
    }
    // The result is a length byte followed by the characters, so out needs room for 256 bytes when
    // the text is at its longest.
    bool ReadPreference(const unsigned char* key, const unsigned char* defaultText, unsigned char* out) override
    {
        std::string text = Text(defaultText);
        // Passing text as both default and result works because Get takes the default by value:
        // the copy is made before *out is written.
        const bool found = Get(key, text, &text);
        out[0] = static_cast<unsigned char>(text.size());
        std::memcpy(out + 1, text.data(), text.size());
        return found;
    }
    // Answers null both for a missing key and for a value of another type, such as a text where
    // bytes are asked.
    Handle ReadPreference(const unsigned char* key) override
    {
        const auto it = values.find(Key(key));
        if (it == values.end() || !std::holds_alternative<std::vector<unsigned char>>(it->second))
            return nullptr;
        const auto& bytes = std::get<std::vector<unsigned char>>(it->second);
        return CPNewHandle(bytes.data(), static_cast<long>(bytes.size()));
    }

    // Open to the tests, which seed and erase entries here directly; such changes do not count as
    // writes.
    std::map<std::string, Value> values;
    int writes = 0;

private:
    bool Put(const unsigned char* key, Value value)
    {
        ++writes;
        values[Key(key)] = std::move(value);
        return true;
    }
    // Sets *out to the default first, so it is defined on both outcomes. The stored type must
    // match T exactly: an int 7 asked for as a double answers false and leaves the default.
    template <class T>
    bool Get(const unsigned char* key, T defaultValue, T* out)
    {
        *out = defaultValue;
        const auto it = values.find(Key(key));
        if (it == values.end() || !std::holds_alternative<T>(it->second))
            return false;
        *out = std::get<T>(it->second);
        return true;
    }
};

// A length-prefixed text that converts to nothing else, so that the two
// SaveToArchive overloads stay apart.
class Pascal {
public:
    // The length must fit in one byte, so text is at most 255 characters. The array beyond the
    // copied characters is left unset.
    explicit Pascal(const char* text)
    {
        mBytes[0] = static_cast<unsigned char>(std::strlen(text));
        std::memcpy(mBytes + 1, text, mBytes[0]);
    }
    operator const unsigned char*() const { return mBytes; }

private:
    unsigned char mBytes[256];
};

// Lowest byte first: FD FF FF FF reads as 0xFFFFFFFD. The top byte is widened to unsigned before
// its shift, because as a plain int it could be shifted into the sign bit. The caller makes sure
// that at + 3 lies inside the vector.
std::uint32_t Little32(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

// Archives are numbered from 1, so index runs from 1 to GetNbOfArchives().
std::string ArchiveName(CPFormViewDataSaver& saver, int index)
{
    unsigned char name[256];
    return Text(saver.GetNthArchiveName(index, name));
}

}  // namespace

TEST(FormValueSaver, KeysIgnoreCaseAndAccentsAndAnswerTheFieldOfTheKindAsked)
{
    MemoryPreferences prefs;
    prefs.values["Jamais"] = 7.25;
    CPFormViewArrayDataSaver saver(&prefs);

    saver.SaveLongValue(CPString("Taux"), 5);
    EXPECT_EQ(saver.LoadLongValue(CPString("taux"), 0), 5);
    // The literal is split because b is a hexadecimal digit: written in one piece, the escape
    // would run on into the word.
    saver.SaveLongValue(CPString("D\x8E"
                                 "bit"),
                        8);  // "Débit"
    EXPECT_EQ(saver.LoadLongValue(CPString("debit"), 0), 8);
    // Looking a record up under another spelling added nothing to the table.
    EXPECT_EQ(saver.GetNumItems(), 2u);

    // The record exists: its text was never set, so the default is not used.
    unsigned char text[256];
    EXPECT_EQ(Text(saver.LoadStringValue(CPString("Taux"), text,
                                         CPString("d\x8E"
                                                  "faut"))),
              "");

    // A key never saved: the preference, else the default.
    EXPECT_EQ(saver.LoadNumValue(CPString("Jamais"), 2.5), 7.25);
    EXPECT_EQ(saver.LoadNumValue(CPString("Autre"), 2.5), 2.5);
    // A saver accepts a null preferences pointer and then goes straight to the default.
    CPFormViewArrayDataSaver withoutPreferences(nullptr);
    EXPECT_EQ(withoutPreferences.LoadNumValue(CPString("Jamais"), 2.5), 2.5);
    EXPECT_EQ(Text(withoutPreferences.LoadStringValue(CPString("Nom"), text, CPString("x"))), "x");

    // Saving keeps the other fields of the record.
    saver.SaveBoolValue(CPString("TAUX"), true);
    EXPECT_EQ(saver.LoadLongValue(CPString("Taux"), 0), 5);
    EXPECT_TRUE(saver.LoadBoolValue(CPString("Taux"), false));
    EXPECT_EQ(prefs.writes, 0) << "saving by key stays in memory";
}

TEST(FormValueSaver, ValuesGoToThePreferencesAndBackOnlyWhenAsked)
{
    MemoryPreferences prefs;
    CPFormViewArrayDataSaver saver(&prefs);
    saver.SaveStringValue(CPString("Nom"), CPString("Banque"));
    saver.SaveNumValue(CPString("Taux"), 1.5);
    saver.SaveLongValue(CPString("Jours"), 0x1'0000'0007L);  // the low 32 bits stay
    saver.SaveBoolValue(CPString("Actif"), true);
    EXPECT_TRUE(saver.SaveValues());
    EXPECT_EQ(prefs.values.at("Nom"), MemoryPreferences::Value(std::string("Banque")));
    // A variant compares its type as well as its value, so this also proves that the long was
    // stored as an int: 0x100000007 keeps 7.
    EXPECT_EQ(prefs.values.at("Jours"), MemoryPreferences::Value(7));
    EXPECT_EQ(prefs.values.at("Actif"), MemoryPreferences::Value(true));

    prefs.values["Nom"] = std::string("Caisse");
    prefs.values["Taux"] = 2.0;
    saver.LoadValues();
    unsigned char text[256];
    // A null default is enough here: the record exists, so no default is needed.
    EXPECT_EQ(Text(saver.LoadStringValue(CPString("Nom"), text, nullptr)), "Caisse");
    EXPECT_EQ(saver.LoadNumValue(CPString("Taux"), 0), 2.0);
    EXPECT_EQ(saver.LoadLongValue(CPString("Jours"), 0), 7);
    EXPECT_TRUE(saver.LoadBoolValue(CPString("Actif"), false));
}

TEST(FormValueSaver, ArchivesAreNamedCopiesOfTheWholeTable)
{
    CPFormViewArrayDataSaver saver(nullptr);
    saver.SaveLongValue(CPString("Taux"), 1);
    EXPECT_EQ(saver.SaveToArchive(Pascal("Essai")), 1);
    EXPECT_EQ(saver.SaveToArchive(Pascal("Autre")), 2);
    // A name already taken overwrites that archive in place and returns its position, so the count
    // stays at 2.
    EXPECT_EQ(saver.SaveToArchive(Pascal("Essai")), 1);
    saver.SaveLongValue(CPString("Taux"), 2);
    // The name match ignores case, yet the archive keeps the spelling of its first save. Archive 1
    // now holds Taux 2, while archive 2 still holds the 1 it was given earlier.
    EXPECT_EQ(saver.SaveToArchive(Pascal("essai")), 1);
    ASSERT_EQ(saver.GetNbOfArchives(), 2);
    EXPECT_EQ(ArchiveName(saver, 1), "Essai");

    // A key saved after the archive is gone once it is loaded.
    saver.SaveLongValue(CPString("Plus tard"), 9);
    saver.LoadFromArchive(2);
    EXPECT_EQ(saver.GetNumItems(), 1u);
    EXPECT_EQ(saver.LoadLongValue(CPString("Plus tard"), -1), -1);
    EXPECT_EQ(saver.LoadLongValue(CPString("Taux"), 0), 1);
    saver.LoadFromArchive(1);
    EXPECT_EQ(saver.LoadLongValue(CPString("Taux"), 0), 2);

    // With two archives the valid positions are 1 and 2; these lie just below, just above and on
    // the negative side.
    for (int bad : {0, 3, -1}) {
        SCOPED_TRACE(bad);
        // Caught by hand rather than with EXPECT_THROW because the error code is checked too.
        try {
            saver.RemoveNthArchive(bad);
            ADD_FAILURE() << "no error";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetError(), 7);
        }
        EXPECT_THROW(saver.LoadFromArchive(bad), CPException);
    }
    EXPECT_EQ(saver.GetNbOfArchives(), 2);
    saver.RemoveNthArchive(1);
    ASSERT_EQ(saver.GetNbOfArchives(), 1);
    EXPECT_EQ(ArchiveName(saver, 1), "Autre");
}

TEST(FormValueSaver, StoredArchivesAreCountedAndByteExact)
{
    MemoryPreferences prefs;
    CPFormViewArrayDataSaver saver(&prefs);
    saver.SaveStringValue(CPString("Nom"), CPString("Un"));
    // Taken while the table holds one record, so the first stored archive has a count of 1 and the
    // next two have 4.
    saver.SaveToArchive(Pascal("Premier"));
    saver.SaveNumValue(CPString("Taux"), -2.5);
    saver.SaveLongValue(CPString("Jours"), -3);
    saver.SaveBoolValue(CPString("Actif"), true);
    saver.SaveToArchive(Pascal("Deux"));
    saver.SaveToArchive(Pascal("Trois"));
    EXPECT_TRUE(saver.SaveArchives(CPString("Calc")));

    EXPECT_EQ(prefs.values.at("Calc_Count"), MemoryPreferences::Value(3));
    // A length byte and 7 characters, the count at 8, the record size at 12 and the record from 16
    // make 552 bytes.
    const auto& first = std::get<std::vector<unsigned char>>(prefs.values.at("Calc_1"));
    ASSERT_EQ(first.size(), 1 + 7 + 8 + 536u);
    EXPECT_EQ(std::string(first.begin(), first.begin() + 8), "\x07Premier");
    EXPECT_EQ(Little32(first, 8), 1u);
    EXPECT_EQ(Little32(first, 12), 536u);
    const std::size_t record = 16;
    EXPECT_EQ(std::string(first.begin() + record, first.begin() + record + 4), "\x03Nom");
    // Offsets inside a record: key at 0, kind at 256, text at 260, number at 520, long at 528,
    // flag at 532. The kind is 1 for a text, 2 for a number, 3 for a long and 4 for a flag.
    EXPECT_EQ(Little32(first, record + 256), 1u);  // text
    EXPECT_EQ(std::string(first.begin() + record + 260, first.begin() + record + 263), "\x02Un");
    // The text ends at 516 and the number starts at 520; the four bytes between them are written
    // as zero.
    EXPECT_EQ(Little32(first, record + 516), 0u);

    // A reference into the map, valid until Calc_2 is erased below; it must not be used after
    // that.
    const auto& second = std::get<std::vector<unsigned char>>(prefs.values.at("Calc_2"));
    ASSERT_EQ(second.size(), 1 + 4 + 8 + 4 * 536u);
    EXPECT_EQ(Little32(second, 5), 4u);
    const std::size_t taux = 13 + 536;  // the second record
    EXPECT_EQ(Little32(second, taux + 256), 2u);
    // -2.5 is -1.25 times 2, which gives 0xC004 in the two highest bytes and zero in the others.
    const unsigned char minusTwoAndAHalf[8] = {0, 0, 0, 0, 0, 0, 0x04, 0xC0};  // IEEE, little-endian
    EXPECT_EQ(std::memcmp(second.data() + taux + 520, minusTwoAndAHalf, 8), 0);
    const std::size_t jours = taux + 536;
    EXPECT_EQ(Little32(second, jours + 256), 3u);
    EXPECT_EQ(Little32(second, jours + 528), 0xFFFFFFFDu);
    const std::size_t actif = jours + 536;
    EXPECT_EQ(Little32(second, actif + 256), 4u);
    EXPECT_EQ(second[actif + 532], 1);
    EXPECT_TRUE(prefs.values.count("Calc_3"));

    // Read back, with the second one missing: the third moves up.
    prefs.values.erase("Calc_2");
    // Calc_Count still says 3, so loading has to pass over the gap rather than stop at it.
    saver.LoadArchives(CPString("Calc"));
    ASSERT_EQ(saver.GetNbOfArchives(), 2);
    EXPECT_EQ(ArchiveName(saver, 1), "Premier");
    EXPECT_EQ(ArchiveName(saver, 2), "Trois");
    saver.LoadFromArchive(2);
    EXPECT_EQ(saver.GetNumItems(), 4u);
    EXPECT_EQ(saver.LoadNumValue(CPString("Taux"), 0), -2.5);
    EXPECT_EQ(saver.LoadLongValue(CPString("Jours"), 0), -3);

    // Loading without preferences still drops the archives held in memory, so the one saved here
    // is gone.
    CPFormViewArrayDataSaver unstored(nullptr);
    unstored.SaveToArchive(Pascal("Seul"));
    unstored.LoadArchives(CPString("Calc"));
    EXPECT_EQ(unstored.GetNbOfArchives(), 0);
}

TEST(FormValueSaver, AnArchiveThatClaimsMoreThanItsBytesLoadsAsItsNameAlone)
{
    CPFormViewArrayDataSaver::ValueTable values;
    CPFormViewArrayDataItem item;
    values.AddItem(item);
    values.AddItem(item);
    const std::vector<unsigned char> whole = CPFormViewArrayDataSaver::EncodeArchive(CPString("Nom"), values);

    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* name;
    };
    std::vector<unsigned char> otherSize = whole;
    // The name fills bytes 0 to 3 and the count 4 to 7, so byte 8 is the low byte of the record
    // size: 536 is 0x218, and this makes it 0x219.
    otherSize[8] = 0x19;  // 537
    const Case cases[] = {
        {"one record short", std::vector<unsigned char>(whole.begin(), whole.end() - 536), "Nom"},
        {"one byte short", std::vector<unsigned char>(whole.begin(), whole.end() - 1), "Nom"},
        {"no count", std::vector<unsigned char>(whole.begin(), whole.begin() + 6), "Nom"},
        {"name cut", std::vector<unsigned char>(whole.begin(), whole.begin() + 3), "No"},
        {"nothing", {}, ""},
        {"another record size", otherSize, "Nom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPFormViewArrayDataSaver::ValueTable read;
        // The table starts with one item, so that a final count of zero shows that decoding
        // empties it even when it fails.
        read.AddItem(item);
        unsigned char name[256];
        CPFormViewArrayDataSaver::DecodeArchive(c.bytes.data(), c.bytes.size(), name, read);
        EXPECT_EQ(Text(name), c.name);
        EXPECT_EQ(read.GetNumItems(), 0u);
    }

    MemoryPreferences prefs;
    prefs.values["Calc_Count"] = 1;
    prefs.values["Calc_1"] = cases[0].bytes;
    CPFormViewArrayDataSaver saver(&prefs);
    // Gives the table a record to lose: the archive without readable records must replace it with
    // an empty table, not leave it in place.
    saver.SaveLongValue(CPString("Taux"), 4);
    saver.LoadArchives(CPString("Calc"));
    ASSERT_EQ(saver.GetNbOfArchives(), 1);
    saver.LoadFromArchive(1);
    EXPECT_EQ(saver.GetNumItems(), 0u);
}
